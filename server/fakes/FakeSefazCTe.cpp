/*
 * Answers CT-e event messages with a retEventoCTe text. instala gives FakeSefaz a table whose
 * handler calls evento; that method pulls fields out by regular expression, checks the detail
 * group against its schema, then runs the rules in order, the first failure fixing the cStat.
 * Authorised keys, registered Ids, the scripted code and the counters are shared by callers and
 * requests, and are touched under mutex_. A key must reach autoriza before its event for the rules
 * to answer 135.
 */
#include "server/fakes/FakeSefazCTe.h"

#include <ctime>
#include <regex>
#include <utility>

namespace qvfakes {

namespace ctedetail {

constexpr const char* kNsCTe = "http://www.portalfiscal.inf.br/cte";

// Finds the first element of exactly this name that holds only text; empty when there is none. The
// blank required before attributes keeps longer names from matching.
std::string campoCTe(const std::string& s, const std::string& tag) {
  const std::regex re("<" + tag + "(?:\\s[^>]*)?>([^<]*)</" + tag + ">");
  std::smatch m;
  return std::regex_search(s, m, re) ? m.str(1) : std::string();
}

std::string atributoCTe(const std::string& s, const std::string& tag, const std::string& nome) {
  const std::regex re("<" + tag + "\\s[^>]*" + nome + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(s, m, re) ? m.str(1) : std::string();
}

// The clock goes back three hours and is read as UTC, so the fixed -03:00 holds in any machine
// time zone: 15:00 UTC gives 12:00:00-03:00.
std::string agoraCTe() {
  std::time_t t = std::time(nullptr) - 3 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[40];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
  return b;
}

// The authority's own check of a key: 44 digits whose last is the modulus-11 digit of the others.
bool chaveConfereCTe(const std::string& chave) {
  if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos) return false;
  int soma = 0, peso = 2;
  for (int i = 42; i >= 0; --i) {
    soma += (chave[static_cast<std::size_t>(i)] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // Remainders 0 and 1 both give digit 0, since 11 less either has two digits; a sum of 652 leaves
  // 3 and gives 8.
  const int resto = soma % 11;
  const int dv = resto < 2 ? 0 : 11 - resto;
  return chave[43] - '0' == dv;
}

struct GrupoEvento {
  const char* tpEvento;
  const char* grupo;
};
// The group names both the detail's element and its schema file: a row with evCancCTe needs
// evCancCTe_v4.00.xsd in the package.
constexpr GrupoEvento kGrupos[] = {
    {"110110", "evCCeCTe"},        {"110111", "evCancCTe"},       {"110113", "evEPECCTe"},
    {"110160", "evRegMultimodal"}, {"610110", "evPrestDesacordo"}, {"610111", "evCancPrestDesacordo"},
    {"110170", "evGTV"},           {"110180", "evCECTe"},          {"110181", "evCancCECTe"},
    {"110190", "evIECTe"},         {"110191", "evCancIECTe"},
};

const char* grupoDoTipoCTe(const std::string& tpEvento) {
  for (const GrupoEvento& g : kGrupos)
    if (tpEvento == g.tpEvento) return g.grupo;
  return nullptr;
}

std::string textoStatusCTe(int cStat) {
  switch (cStat) {
    case 135: return "Evento registrado e vinculado a CT-e";
    case 136: return "Evento registrado, mas não vinculado a CT-e";
    case 225: return "Rejeição: Falha no Schema XML do CT-e";
    case 236: return "Rejeição: Chave de Acesso com dígito verificador inválido";
    case 252: return "Rejeição: Ambiente informado diverge do Ambiente de recebimento";
    case 297: return "Rejeição: Assinatura difere do calculado";
    case 628:
      return "Rejeição: Erro Atributo ID do evento não corresponde a concatenação dos campos (“ID” + tpEvento + "
             "chCTe + nSeqEvento)";
    case 630: return "Rejeição: Falha no Schema XML específico para o evento";
    case 631: return "Rejeição: Duplicidade de evento";
    default: return "Rejeição: código " + std::to_string(cStat);
  }
}

}  // namespace ctedetail

using namespace ctedetail;

AutoridadeCTe::AutoridadeCTe(std::string pacote) : pacote_(std::move(pacote)) {}

void AutoridadeCTe::autoriza(const std::string& chave) {
  std::lock_guard l(mutex_);
  autorizadas_.insert(chave);
}

void AutoridadeCTe::defineResultadoEvento(int cStat) {
  std::lock_guard l(mutex_);
  resultado_ = cStat;
}

int AutoridadeCTe::eventos() const {
  std::lock_guard l(mutex_);
  return eventos_;
}

// Reached only by a message that passed the event schema and whose signature verifies.
std::string AutoridadeCTe::evento(const std::string& corpo) {
  const std::string tpEvento = campoCTe(corpo, "tpEvento");
  const std::string chave = campoCTe(corpo, "chCTe");
  const std::string nSeq = campoCTe(corpo, "nSeqEvento");
  const std::string id = atributoCTe(corpo, "infEvento", "Id");
  int cStat = 0;
  if (const char* grupo = grupoDoTipoCTe(tpEvento)) {
    // The detail against its own schema, with the namespace it inherits.
    const std::string abre = std::string("<") + grupo + ">";
    const auto a = corpo.find(abre);
    const auto b = corpo.find(std::string("</") + grupo + ">");
    // The closing tag is three characters longer than the name: for evCancCTe, 9 + 3 = 12 past b.
    // A missing tag leaves the detail empty, refused as 630.
    std::string detalhe = a == std::string::npos || b == std::string::npos
                              ? std::string()
                              : corpo.substr(a, b + std::string(grupo).size() + 3 - a);
    // The offset falls just before the end of the opening tag. Cut out of the message, the
    // fragment has lost the declaration made by its ancestors.
    if (!detalhe.empty()) detalhe.insert(1 + std::string(grupo).size(), std::string(" xmlns=\"") + kNsCTe + "\"");
    FakeSefaz::Kind k{.mensagemElem = grupo, .docElem = "-", .schemaFolder = pacote_,
                      .schemaArquivo = std::string(grupo) + "_v4.00.xsd"};
    std::string motivo;
    if (detalhe.empty() || FakeSefaz::confereRecepcao(k, detalhe, motivo) != 0) cStat = 630;
  }
  // Padded for the Id comparison only: type 110111 with sequence 1 needs ID110111, the key, then
  // 001. The answer repeats nSeq as received.
  std::string seq = nSeq;
  while (seq.size() < 3) seq.insert(0, "0");
  std::string nProt;
  {
    // One lock spans the duplicate test and the registration, so two copies arriving together
    // cannot both be registered. Refused events are counted too.
    std::lock_guard l(mutex_);
    ++eventos_;
    if (cStat == 0 && !chaveConfereCTe(chave)) cStat = 236;
    if (cStat == 0 && id != "ID" + tpEvento + chave + seq) cStat = 628;
    if (cStat == 0 && campoCTe(corpo, "tpAmb") != "2") cStat = 252;
    if (cStat == 0 && registrados_.count(id)) cStat = 631;
    // Only an event that passed the rules above uses up the scripted code; a refused one leaves it
    // for a later event.
    if (cStat == 0 && resultado_ != 0) cStat = std::exchange(resultado_, 0);
    if (cStat == 0) cStat = autorizadas_.count(chave) ? 135 : 136;
    // A scripted 135 or 136 registers the event as well; after any other code the Id stays free to
    // be sent again.
    if (cStat == 135 || cStat == 136) {
      nProt = std::to_string(++protocolo_);
      registrados_[id] = nProt;
    }
  }
  // An empty nProt marks a refusal: the Id becomes ID0 and the key, event and protocol fields are
  // left out.
  return std::string("<retEventoCTe versao=\"4.00\" xmlns=\"") + kNsCTe + "\"><infEvento Id=\"ID" +
         (nProt.empty() ? std::string("0") : nProt) + "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic>"
         "<cOrgao>" + campoCTe(corpo, "cOrgao") + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
         textoStatusCTe(cStat) + "</xMotivo>" +
         (nProt.empty() ? std::string()
                        : "<chCTe>" + chave + "</chCTe><tpEvento>" + tpEvento + "</tpEvento><xEvento>" +
                              campoCTe(corpo, "descEvento") + "</xEvento><nSeqEvento>" + nSeq +
                              "</nSeqEvento><dhRegEvento>" + agoraCTe() + "</dhRegEvento><nProt>" + nProt +
                              "</nProt>") +
         "</infEvento></retEventoCTe>";
}

void AutoridadeCTe::instala(FakeSefaz& sefaz) {
  FakeSefaz::Kind k{.caminho = "cte", .ns = kNsCTe, .resultElem = "cteRecepcaoEventoResult",
                    .mensagemElem = "eventoCTe", .docElem = "eventoCTe", .infElem = "infEvento",
                    .schemaFolder = pacote_, .schemaArquivo = "eventoCTe_v4.00.xsd"};
  // The handler holds a pointer to this object, which must outlive the table's use.
  k.servicos["CTeRecepcaoEventoV4"] = [this](const std::string& corpo) -> std::optional<std::string> {
    return evento(corpo);
  };
  k.recepcoes = {"CTeRecepcaoEventoV4"};
  k.recusa = [](int cStat, const std::string&) {
    return std::string("<retEventoCTe versao=\"4.00\" xmlns=\"") + kNsCTe +
           "\"><infEvento><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cOrgao>35</cOrgao><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + textoStatusCTe(cStat) + "</xMotivo></infEvento></retEventoCTe>";
  };
  sefaz.serve(std::move(k));
}

}  // namespace qvfakes
