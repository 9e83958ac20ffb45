/*
 * Plays the CT-e authority on top of a FakeSefaz, which does the transport. instala registers a
 * table per path, and each service builds its answer as text and hands it to responde, which may
 * spoil it with a fault set beforehand. Documents accepted by recepcao or lote leave a record per
 * key, which consulta reads and evento extends or cancels; lote also leaves a receipt for
 * retRecepcao. That state sits behind mutex_, and a method that calls another locking method does
 * so without holding the lock.
 */
#include "standins/FakeSefazCTe.h"

#include "engines/regras/RegrasNFe.h"
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>
#include <thread>
#include <utility>

namespace qvfakes {

namespace ctedetail {

// Namespace of the messages, and also the stem of the service namespaces that confereEnvelope
// builds by adding /wsdl/ and the service name.
constexpr const char* kNsCTe = "http://www.portalfiscal.inf.br/cte";

// The text of the first element of that name that holds only text (a scan: the authority reads
// many fields of every message, and a pattern built per field cost more than the rules).
std::string campoCTe(const std::string& s, const std::string& tag) {
  // Only unprefixed names are found, and the text comes back raw, with entities undecoded. An
  // empty result means either no such element or an empty one.
  const std::string abre = "<" + tag, fecha = "</" + tag + ">";
  for (auto p = s.find(abre); p != std::string::npos; p = s.find(abre, p + 1)) {
    const auto depois = p + abre.size();
    if (depois >= s.size()) break;
    const char c = s[depois];
    // The character after the name must end it, or "nCT" would stop at <nCTIni> and read the wrong
    // field.
    if (c != '>' && c != ' ' && c != '\t' && c != '\r' && c != '\n') continue;
    const auto fim = s.find('>', depois);
    if (fim == std::string::npos) break;
    // A self-closed element has no text of its own; going on would read whatever follows it.
    if (s[fim - 1] == '/') continue;
    const auto texto = s.find('<', fim + 1);
    if (texto == std::string::npos) break;
    // The next markup after the text must be this element's closing tag. An element with children
    // fails here and the scan moves on to the next one of that name.
    if (s.compare(texto, fecha.size(), fecha) == 0) return s.substr(fim + 1, texto - fim - 1);
  }
  return {};
}

// Reads an attribute from an unprefixed tag, with its value in double quotes; empty when absent.
// Both names go into the pattern unescaped, so they must be plain names without regex characters.
std::string atributoCTe(const std::string& s, const std::string& tag, const std::string& nome) {
  const std::regex re("<" + tag + "\\s[^>]*" + nome + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(s, m, re) ? m.str(1) : std::string();
}

std::string agoraCTe() {
  // The clock is shifted by three hours and then formatted as UTC, so the text does not depend on
  // the machine's time zone: 12:00:00 UTC becomes 09:00:00-03:00.
  std::time_t t = std::time(nullptr) - 3 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[40];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
  return b;
}

// The authority's own check of a key: 44 digits whose last is the modulus-11 digit of the others.
bool chaveConfereCTe(const std::string& chave) {
  // This must come first: the loop below indexes position 42 and subtracts '0', which only makes
  // sense for 44 plain digits.
  if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos) return false;
  int soma = 0, peso = 2;
  // Weights run 2 to 9 from the right and start over. For 35 followed by 41 zeros, the 3 has
  // weight 4 and the 5 weight 3: 12 + 15 = 27, remainder 5, so the last digit must be 6.
  for (int i = 42; i >= 0; --i) {
    soma += (chave[static_cast<std::size_t>(i)] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
  const int dv = resto < 2 ? 0 : 11 - resto;
  return chave[43] - '0' == dv;
}

// Links an event type to the element that holds its detail. The element name is also the stem of
// its schema file, as in evCancCTe_v4.00.xsd, so the two must keep the same spelling.
struct GrupoEvento {
  const char* tpEvento;
  const char* grupo;
};
constexpr GrupoEvento kGrupos[] = {
    {"110110", "evCCeCTe"},        {"110111", "evCancCTe"},       {"110113", "evEPECCTe"},
    {"110160", "evRegMultimodal"}, {"610110", "evPrestDesacordo"}, {"610111", "evCancPrestDesacordo"},
    {"110170", "evGTV"},           {"110180", "evCECTe"},          {"110181", "evCancCECTe"},
    {"110190", "evIECTe"},         {"110191", "evCancIECTe"},
};

// Returns nullptr for a type outside the table, and evento then has no detail schema to apply.
const char* grupoDoTipoCTe(const std::string& tpEvento) {
  for (const GrupoEvento& g : kGrupos)
    if (tpEvento == g.tpEvento) return g.grupo;
  return nullptr;
}

// A code without a text of its own still gets an answer, so a test may script any number: 539
// gives "Rejeição: código 539".
std::string textoStatusCTe(int cStat) {
  switch (cStat) {
    case 135: return "Evento registrado e vinculado a CT-e";
    case 136: return "Evento registrado, mas não vinculado a CT-e";
    case 225: return "Rejeição: Falha no Schema XML do CT-e";
    case 236: return "Rejeição: Chave de Acesso com dígito verificador inválido";
    case 252: return "Rejeição: Ambiente informado diverge do Ambiente de recebimento";
    case 297: return "Rejeição: Assinatura difere do calculado";
    case 100: return "Autorizado o uso do CT-e";
    case 101: return "Cancelamento de CT-e homologado";
    case 102: return "Inutilização de número homologado";
    case 103: return "Lote recebido com sucesso";
    case 104: return "Lote processado";
    case 105: return "Lote em processamento";
    case 106: return "Lote não localizado";
    case 107: return "Serviço em Operação";
    case 113: return "Serviço em Operação. Aviso: a contingência SVC será desativada em breve";
    case 137: return "Nenhum documento localizado para o destinatário";
    case 138: return "Documento localizado para o destinatário";
    case 204: return "Rejeição: Duplicidade de CT-e";
    case 217: return "Rejeição: CT-e não consta na base de dados da SEFAZ";
    case 218: return "Rejeição: CT-e já está cancelado na base de dados da SEFAZ";
    case 242: return "Rejeição: Elemento cteCabecMsg inexistente no SOAP Header";
    case 243: return "Rejeição: XML Mal Formado";
    case 244: return "Rejeição: Falha na descompactação da área de dados";
    case 253: return "Rejeição: Digito Verificador da chave de acesso composta inválida";
    case 409: return "Rejeição: Campo cUF inexistente no elemento cteCabecMsg do SOAP Header";
    case 410: return "Rejeição: UF informada no campo cUF não é atendida pelo WebService";
    case 516: return "Rejeição: Falha no schema XML – inexiste a tag raiz esperada para a mensagem";
    case 517: return "Rejeição: Cabeçalho SOAP não esperado na versão 4.00 do leiaute";
    case 628:
      return "Rejeição: Erro Atributo ID do evento não corresponde a concatenação dos campos (“ID” + tpEvento + "
             "chCTe + nSeqEvento)";
    case 630: return "Rejeição: Falha no Schema XML específico para o evento";
    case 631: return "Rejeição: Duplicidade de evento";
    default: return "Rejeição: código " + std::to_string(cStat);
  }
}

// The services whose envelope carries the header: the 3.00 ones that are neither synchronous nor
// events nor GTV-e.
bool comCabecalho(const std::string& servico) {
  // The comparison is exact and case matters: CteRecepcaoOS carries the header, CTeRecepcaoOSV4
  // does not.
  for (const char* s : {"CteStatusServico", "CteRecepcao", "CteRetRecepcao", "CteConsulta", "CteInutilizacao",
                        "CteRecepcaoOS"})
    if (servico == s) return true;
  return false;
}

// The element of that local name with any prefix, whole; empty when absent.
std::string elementoCTe(const std::string& s, const std::string& tag) {
  // The back reference makes the closing tag repeat the opening one's prefix, and the class after
  // the name keeps "CTe" from matching <CTeOS>. [\s\S] is used because a dot would stop at a line
  // break. The match ends at the first closing tag of that name.
  const std::regex re("<((?:\\w+:)?" + tag + ")[\\s>][\\s\\S]*?</\\1>");
  std::smatch m;
  return std::regex_search(s, m, re) ? m.str(0) : std::string();
}

// The common shape of a reply. `extra` is inserted as markup after cUF, unescaped, so it must
// already be well-formed XML.
std::string retornoCTe(const std::string& raiz, const std::string& versao, int cStat, const std::string& extra = {}) {
  return "<" + raiz + " versao=\"" + versao + "\" xmlns=\"" + kNsCTe +
         "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cStat>" + std::to_string(cStat) +
         "</cStat><xMotivo>" + textoStatusCTe(cStat) + "</xMotivo><cUF>35</cUF>" + extra + "</" + raiz + ">";
}

// Pads with zeros to fifteen digits: 42 becomes 000000000000042.
std::string nsu15(long long n) {
  char b[32];
  std::snprintf(b, sizeof b, "%015lld", n);
  return b;
}

}  // namespace ctedetail

using namespace ctedetail;

AutoridadeCTe::AutoridadeCTe(std::string pacote) : pacote_(std::move(pacote)) {}

// Makes a key known to events only: evento answers 135 for it instead of 136. It gets no record in
// chaves_, so situacao still gives 0 and consulta 217.
void AutoridadeCTe::autoriza(const std::string& chave) {
  std::lock_guard l(mutex_);
  autorizadas_.insert(chave);
}

// Applies to one event: evento takes the code and resets it to 0, but only once an event has
// passed the checks that come before it.
void AutoridadeCTe::defineResultadoEvento(int cStat) {
  std::lock_guard l(mutex_);
  resultado_ = cStat;
}

// Counts the events that reached evento, including those it refused. An event turned away earlier,
// for its schema, signature or envelope, is not counted.
int AutoridadeCTe::eventos() const {
  std::lock_guard l(mutex_);
  return eventos_;
}

// Unlike an event's scripted code, this one stays for the number until it is set to 0 or esquece
// runs.
void AutoridadeCTe::defineResultado(int nCT, int cStat) {
  std::lock_guard l(mutex_);
  if (cStat == 0)
    resultados_.erase(nCT);
  else
    resultados_[nCT] = cStat;
}

void AutoridadeCTe::defineStatusServico(int cStat) {
  std::lock_guard l(mutex_);
  statusServico_ = cStat;
}

// How many times a receipt answers "in processing" before its result. lote copies the value into
// each new receipt, so a change affects later batches only.
void AutoridadeCTe::defineProcessando(int vezes) {
  std::lock_guard l(mutex_);
  vezesProcessando_ = vezes;
}

// Arms a fault for the next answer that goes through responde. A second call before then replaces
// the first, and `ms` matters only for Falha::Demora.
void AutoridadeCTe::defineFalha(Falha f, int ms) {
  std::lock_guard l(mutex_);
  falha_ = f;
  demoraMs_ = ms;
}

// 0 for an unknown key, otherwise the code it was registered with, or 101 once an event cancelled
// it.
int AutoridadeCTe::situacao(const std::string& chave) const {
  std::lock_guard l(mutex_);
  const auto it = chaves_.find(chave);
  return it == chaves_.end() ? 0 : it->second.cStat;
}

std::string AutoridadeCTe::protocolo(const std::string& chave) const {
  std::lock_guard l(mutex_);
  const auto it = chaves_.find(chave);
  return it == chaves_.end() ? std::string() : it->second.nProt;
}

// Numbers only grow and documents are appended under the lock, so the list stays in NSU order, as
// distribuicao sends it.
long long AutoridadeCTe::distribui(const std::string& schema, const std::string& xml) {
  std::lock_guard l(mutex_);
  distribuidos_.push_back({++seqNSU_, {schema, xml}});
  return seqNSU_;
}

// Returns a copy taken under the lock, so a test can go through it while further requests are
// being recorded.
std::vector<AutoridadeCTe::Pedido> AutoridadeCTe::pedidos() const {
  std::lock_guard l(mutex_);
  return pedidos_;
}

// The protocol, receipt and NSU sequences are left alone, so a number given before is not given
// again. The event count goes on too; a test that shares the object should compare it with its
// value at the start.
void AutoridadeCTe::esquece() {
  std::lock_guard l(mutex_);
  pedidos_.clear();
  autorizadas_.clear();
  registrados_.clear();
  chaves_.clear();
  resultados_.clear();
  recibos_.clear();
  processando_.clear();
  distribuidos_.clear();
  resultado_ = 0;
  vezesProcessando_ = 1;
  statusServico_ = 107;
  falha_ = Falha::Nenhuma;
  demoraMs_ = 0;
}

// Gets the finished answer, so the work behind it is already done: a document whose reply is lost
// to Erro500 stays authorised, and sending it again is answered 204 as a duplicate.
std::optional<std::string> AutoridadeCTe::responde(std::string resposta) {
  Falha f;
  int ms;
  {
    std::lock_guard l(mutex_);
    // Taking the fault and clearing it in one locked step gives it to a single answer, even with
    // requests in parallel. The block ends before the sleep below so that a delayed answer does
    // not hold up the others.
    f = std::exchange(falha_, Falha::Nenhuma);
    ms = demoraMs_;
  }
  switch (f) {
    // No value makes the server drop the request with a 500, while the empty string of the next
    // case is an answer whose result has no content.
    case Falha::Erro500: return std::nullopt;
    case Falha::SemResultado: return std::string();
    case Falha::Demora: std::this_thread::sleep_for(std::chrono::milliseconds(ms)); break;
    case Falha::ProtocoloIncompleto:
      for (const char* tag : {"verAplic", "dhRecbto", "digVal", "dhRegEvento"}) {
        // The search starts at the protocol or, failing that, at the event's reply, so the
        // verAplic of an enclosing reply stays. In a receipt with several protocols, only the
        // first occurrence of each tag after that point is removed.
        std::size_t prot = resposta.find("<protCTe");
        if (prot == std::string::npos) prot = resposta.find("<retEventoCTe");
        const std::size_t a = prot == std::string::npos ? prot : resposta.find(std::string("<") + tag + ">", prot);
        const std::size_t b = a == std::string::npos ? a : resposta.find(std::string("</") + tag + ">", a);
        // The closing tag is the name plus three characters, so for digVal the cut runs 9
        // characters past the start of </digVal>. A tag that is not there leaves b at npos and the
        // text untouched.
        if (b != std::string::npos) resposta.erase(a, b + std::char_traits<char>::length(tag) + 3 - a);
      }
      break;
    case Falha::Nenhuma: break;
  }
  return resposta;
}

// Returns 0 when the envelope is acceptable, and then leaves `motivo` untouched. The header is
// judged before the body, so a message wrong in both gets the header's code.
int AutoridadeCTe::confereEnvelope(const std::string& servico, const std::string& corpo, std::string& motivo) const {
  const std::string cabecalho = elementoCTe(corpo, "cteCabecMsg");
  int cStat = 0;
  if (comCabecalho(servico)) {
    // versaoDados counts as part of having a header: without it the answer is 242 even if cUF is
    // missing as well.
    if (cabecalho.empty() || campoCTe(cabecalho, "versaoDados").empty()) cStat = 242;
    else if (campoCTe(cabecalho, "cUF").empty()) cStat = 409;
  } else if (!cabecalho.empty()) {
    cStat = 517;
  }
  const std::string corpoElem = servico == "CTeDistribuicaoDFe" ? "cteDistDFeInteresse" : "cteDadosMsg";
  // The body element must declare the namespace of the very service called, so a message for one
  // service posted to another is refused. The national event service is the exception: it expects
  // the namespace of CTeRecepcaoEventoV4.
  if (cStat == 0 && atributoCTe(corpo, corpoElem, "xmlns") != std::string(kNsCTe) + "/wsdl/" +
                                                                 (servico == "CTeRecepcaoEventoAN" ? "CTeRecepcaoEventoV4" : servico))
    cStat = 516;
  if (cStat) motivo = textoStatusCTe(cStat);
  return cStat;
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
    // The detail is cut out whole, closing tag included (name plus three characters). If either
    // tag is not found it stays empty and is refused with 630 below.
    std::string detalhe = a == std::string::npos || b == std::string::npos
                              ? std::string()
                              : corpo.substr(a, b + std::string(grupo).size() + 3 - a);
    // Cut from its event, the detail loses the namespace it inherited and would not match its
    // schema. The declaration goes right after the name: for evCancCTe at offset 10, just before
    // the ">".
    if (!detalhe.empty()) detalhe.insert(1 + std::string(grupo).size(), std::string(" xmlns=\"") + kNsCTe + "\"");
    // No XML element can be named "-", so the detail is checked as a message without any signed
    // document in it.
    FakeSefaz::Kind k{.mensagemElem = grupo, .docElem = "-", .schemaFolder = pacote_,
                      .schemaArquivo = std::string(grupo) + "_v4.00.xsd"};
    std::string motivo;
    if (detalhe.empty() || FakeSefaz::confereRecepcao(k, detalhe, motivo) != 0) cStat = 630;
  }
  // The Id uses three digits for the sequence, so "1" becomes "001". A full Id is then 2 + 6 + 44
  // + 3 = 55 characters.
  std::string seq = nSeq;
  while (seq.size() < 3) seq.insert(0, "0");
  std::string nProt, resposta;
  const std::string dhRegistro = agoraCTe();
  // Held to the end of the method: the duplicate check and the registration have to be one step,
  // and the iterator into chaves_ is used until the last lines.
  std::lock_guard l(mutex_);
  ++eventos_;
  // From here the first failing check sets the code and the later ones are skipped, so their order
  // decides the answer when an event breaks several.
  if (cStat == 0 && !chaveConfereCTe(chave)) cStat = 236;
  if (cStat == 0 && id != "ID" + tpEvento + chave + seq) cStat = 628;
  if (cStat == 0 && campoCTe(corpo, "tpAmb") != "2") cStat = 252;
  if (cStat == 0 && registrados_.count(id)) cStat = 631;
  // Consumed only by an event that passed everything above. A scripted 135 or 136 is treated as a
  // real registration and gets a protocol.
  if (cStat == 0 && resultado_ != 0) cStat = std::exchange(resultado_, 0);
  const auto conhecida = chaves_.find(chave);
  if (cStat == 0) cStat = autorizadas_.count(chave) || conhecida != chaves_.end() ? 135 : 136;
  if (cStat == 135 || cStat == 136) {
    // Only a registered event takes a protocol and occupies its Id, so a refused one can be sent
    // again with the same Id without being a duplicate.
    nProt = std::to_string(++protocolo_);
    registrados_[id] = nProt;
  }
  // A refusal has no protocol: its Id is "ID0" and the fields from chCTe to nProt are left out.
  resposta = std::string("<retEventoCTe versao=\"4.00\" xmlns=\"") + kNsCTe + "\"><infEvento Id=\"ID" +
             (nProt.empty() ? std::string("0") : nProt) + "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic>"
             "<cOrgao>" + campoCTe(corpo, "cOrgao") + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
             textoStatusCTe(cStat) + "</xMotivo>" +
             (nProt.empty() ? std::string()
                            : "<chCTe>" + chave + "</chCTe><tpEvento>" + tpEvento + "</tpEvento><xEvento>" +
                                  campoCTe(corpo, "descEvento") + "</xEvento><nSeqEvento>" + nSeq +
                                  "</nSeqEvento><dhRegEvento>" + dhRegistro + "</dhRegEvento><nProt>" + nProt +
                                  "</nProt>") +
             "</infEvento></retEventoCTe>";
  // A linked event is kept with its key, as the consult lists it; a cancellation cancels the key.
  if (cStat == 135 && conhecida != chaves_.end()) {
    // The lookup must have succeeded as well as the code being 135, since a key given through
    // autoriza, or a scripted 135, gets that code without a record to write to.
    const std::string ev = elementoCTe(corpo, "eventoCTe");
    conhecida->second.eventos.push_back(std::string("<procEventoCTe versao=\"4.00\" xmlns=\"") + kNsCTe + "\">" + ev +
                                        resposta + "</procEventoCTe>");
    // From now on consulta answers 101 for the key, and sending the document again gives 218
    // instead of 204.
    if (tpEvento == "110111") {
      conhecida->second.cStat = 101;
      conhecida->second.nProtCanc = nProt;
      conhecida->second.dhCanc = dhRegistro;
    }
  }
  return resposta;
}

std::string AutoridadeCTe::status(const std::string& servico, const std::string& corpo) {
  const bool v4 = servico == "CTeStatusServicoV4";
  std::string motivo;
  int cStat = confereEnvelope(servico, corpo, motivo);
  // The two versions spell the request's root differently too, and the match is case-sensitive.
  const std::string mensagem = elementoCTe(corpo, v4 ? "consStatServCTe" : "consStatServCte");
  if (cStat == 0 && v4) {
    FakeSefaz::Kind k{.mensagemElem = "consStatServCTe", .docElem = "-", .schemaFolder = pacote_,
                      .schemaArquivo = "consStatServCTe_v4.00.xsd"};
    if (FakeSefaz::confereRecepcao(k, mensagem, motivo) != 0) cStat = 225;
  }
  if (cStat == 0 && mensagem.empty()) cStat = 516;
  // The scripted service status is given only to a well-formed query; a bad one keeps its own
  // rejection.
  if (cStat == 0) {
    std::lock_guard l(mutex_);
    cStat = statusServico_;
  }
  // The 3.00 answer keeps the old spelling of its root.
  const std::string raiz = v4 ? "retConsStatServCTe" : "retConsStatServCte";
  return "<" + raiz + " versao=\"" + (v4 ? "4.00" : "3.00") + "\" xmlns=\"" + kNsCTe +
         "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
         textoStatusCTe(cStat) + "</xMotivo><cUF>35</cUF><dhRecbto>" + agoraCTe() + "</dhRecbto><tMed>1</tMed></" + raiz +
         ">";
}

// Returns 0 when the document is authorised, otherwise the code of the rejection or denial.
// protCTe is filled in either case, and lote relies on that. Takes the lock itself.
int AutoridadeCTe::autorizaDocumento(const std::string& doc, const std::string& versao, std::string& protCTe,
                                     std::string& motivo) {
  const std::string id = atributoCTe(doc, "infCte", "Id");
  // A proper Id is three letters and the 44-digit key, 47 characters in all. With any other length
  // the key is left empty.
  const std::string chave = id.size() == 47 ? id.substr(3) : std::string();
  // The published rules, in the authority's order: the first one the document breaks is the answer.
  int cStat = 0;
  std::string regra;
  {
    const auto cte = dfe::regras::DocumentoCTe(doc);
    dfe::regras::Contexto ctx;
    ctx.recebimento = static_cast<long long>(std::time(nullptr));
    ctx.ambiente = 2;
    if (const auto r = dfe::regras::Confere(dfe::regras::RegrasCTe(), cte, ctx, false); !r.empty()) {
      cStat = r.front().codigo;
      regra = r.front().motivo;
    }
  }
  std::lock_guard l(mutex_);
  if (cStat == 0) {
    // Scripts go by document number, whatever the series, and apply only to a document that broke
    // no rule. Since the duplicate check below needs the code to be still 0, a scripted 100
    // authorises a key again and replaces its protocol.
    const auto it = resultados_.find(std::atoi(campoCTe(doc, "nCT").c_str()));
    if (it != resultados_.end()) cStat = it->second;
  }
  if (cStat == 0) {
    const auto it = chaves_.find(chave);
    // A key on record is a duplicate whether it was authorised or denied; only a cancelled one has
    // a code of its own.
    if (it != chaves_.end()) cStat = it->second.cStat == 101 ? 218 : 204;
  }
  const std::string dh = agoraCTe();
  std::string nProt;
  // A denial is registered under a protocol as an authorisation is, and a consult answers it.
  const bool denegado = cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302 || cStat == 303;
  if (cStat == 0 || cStat == 100 || denegado) {
    if (!denegado) cStat = 100;
    nProt = std::to_string(++protocolo_);
  }
  // The broken rule's own text goes out, as it is more precise than the general text for the code.
  motivo = regra.empty() ? textoStatusCTe(cStat) : regra;
  protCTe = "<protCTe versao=\"" + versao + "\"><infProt" + (nProt.empty() ? std::string() : " Id=\"CTe" + nProt + "\"") +
            "><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><chCTe>" + chave + "</chCTe><dhRecbto>" + dh +
            "</dhRecbto>" +
            (nProt.empty() ? std::string()
                           : "<nProt>" + nProt + "</nProt><digVal>" + campoCTe(doc, "DigestValue") + "</digVal>") +
            "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protCTe>";
  if (cStat == 100 || denegado) {
    // Creates the record, or overwrites the one of a key authorised again; events already listed
    // in it stay.
    Chave& c = chaves_[chave];
    c.cStat = cStat;
    c.nProt = nProt;
    c.digVal = campoCTe(doc, "DigestValue");
    c.dhRecbto = dh;
    c.protCTe = protCTe;
    // A denial is on record but must not look like success to the caller, so its code is returned
    // while an authorisation gives 0.
    return denegado ? cStat : 0;
  }
  return cStat;
}

std::string AutoridadeCTe::recepcao(const std::string& servico, const std::string& corpo) {
  // The service's name decides the rest: CTeRecepcaoOSV4 gives version 4.00, root CTeOS and reply
  // retCTeOS, while CteRecepcaoSinc gives 3.00, CTe and retCTe.
  const bool v4 = servico.size() > 2 && servico.compare(servico.size() - 2, 2, "V4") == 0;
  const bool os = servico.find("OS") != std::string::npos, gtve = servico.find("GTVe") != std::string::npos;
  const std::string raiz = os ? "CTeOS" : gtve ? "GTVe" : "CTe";
  const std::string resposta = os ? "retCTeOS" : gtve ? "retGTVe" : "retCTe";
  const std::string versao = v4 ? "4.00" : "3.00";
  std::string motivo;
  if (const int e = confereEnvelope(servico, corpo, motivo)) return retornoCTe(resposta, versao, e);
  std::string doc;
  // The 3.00 OS service is the one here that carries its document as plain XML; the others send it
  // compressed inside cteDadosMsg.
  if (os && !v4) {
    doc = elementoCTe(corpo, raiz);
  } else {
    // gzip and Base64: a text that is neither is refused as the real service refuses it.
    const auto bin = qv::data::base64::Decode(campoCTe(corpo, "cteDadosMsg"));
    try {
      doc = bin ? qv::platform::DescompactarGZip(*bin, 4u << 20) : std::string();
    } catch (const std::exception&) {
      // Broken gzip ends up like bad Base64, as an empty document, so both get 244 instead of an
      // exception leaving the service.
      doc.clear();
    }
    if (doc.empty()) return retornoCTe(resposta, versao, 244);
  }
  {
    // In a block of its own because autorizaDocumento takes the lock later on.
    std::lock_guard l(mutex_);
    const auto it = resultados_.find(std::atoi(campoCTe(doc, "nCT").c_str()));
    // The empty string tells the service in instala to drop the request. Nothing has been
    // registered at this point, so the same document can be sent again without being a duplicate.
    if (it != resultados_.end() && it->second == kSemResposta) return {};
  }
  if (v4) {
    FakeSefaz::Kind k{.ns = kNsCTe, .mensagemElem = raiz, .docElem = raiz, .infElem = "infCte", .schemaFolder = pacote_,
                      .schemaArquivo = os ? "cteOS_v4.00.xsd" : gtve ? "GTVe_v4.00.xsd" : "cte_v4.00.xsd"};
    if (const int e = FakeSefaz::confereRecepcao(k, doc, motivo)) return retornoCTe(resposta, versao, e);
  } else if (elementoCTe(doc, raiz).empty() || !FakeSefaz::assinaturaValida(doc, "infCte", kNsCTe)) {
    // The 3.00 documents are not held to a schema: the expected root and a valid signature over
    // infCte are enough to reach the rules.
    return retornoCTe(resposta, versao, elementoCTe(doc, raiz).empty() ? 225 : 297);
  }
  std::string protCTe;
  const int rejeicao = autorizaDocumento(doc, versao, protCTe, motivo);
  // A denial comes with its protocol; a rejection without one.
  if (rejeicao) return retornoCTe(resposta, versao, rejeicao, protCTe.find("<nProt>") != std::string::npos ? protCTe : "");
  return retornoCTe(resposta, versao, 100, protCTe);
}

std::string AutoridadeCTe::lote(const std::string& corpo) {
  std::string motivo;
  if (const int e = confereEnvelope("CteRecepcao", corpo, motivo)) return retornoCTe("retEnviCte", "3.00", e);
  const std::string envi = elementoCTe(corpo, "enviCTe");
  if (envi.empty() || campoCTe(envi, "idLote").empty()) return retornoCTe("retEnviCte", "3.00", 225);
  std::vector<std::string> protocolos;
  // Each document is judged by itself and gets a protocol in batch order. One without a closing
  // tag ends the walk, and those before it keep their results.
  for (std::size_t p = envi.find("<CTe"); p != std::string::npos; p = envi.find("<CTe", p + 4)) {
    const auto f = envi.find("</CTe>", p);
    if (f == std::string::npos) break;
    const std::string doc = envi.substr(p, f + 6 - p);
    std::string prot;
    // A bad signature rejects this document alone; the batch is still accepted and the rejection
    // comes with the receipt.
    if (!FakeSefaz::assinaturaValida(doc, "infCte", kNsCTe)) {
      prot = "<protCTe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><chCTe>" +
             atributoCTe(doc, "infCte", "Id").substr(3) + "</chCTe><dhRecbto>" + agoraCTe() +
             "</dhRecbto><cStat>297</cStat><xMotivo>" + textoStatusCTe(297) + "</xMotivo></infProt></protCTe>";
    } else {
      // The returned code is not needed, since prot already carries the outcome. The document is
      // registered now, before its receipt is ever queried.
      autorizaDocumento(doc, "3.00", prot, motivo);
    }
    protocolos.push_back(prot);
  }
  // Locked only after the loop, because autorizaDocumento locks for each document.
  std::lock_guard l(mutex_);
  const std::string nRec = std::to_string(++seqRecibo_);
  recibos_[nRec] = protocolos;
  processando_[nRec] = vezesProcessando_;
  return retornoCTe("retEnviCte", "3.00", 103,
                    "<infRec><nRec>" + nRec + "</nRec><dhRecbto>" + agoraCTe() + "</dhRecbto><tMed>1</tMed></infRec>");
}

std::string AutoridadeCTe::retRecepcao(const std::string& corpo) {
  std::string motivo;
  // This reply needs its own shape because nRec stands before cStat, which retornoCTe cannot
  // produce.
  const auto resposta = [](int cStat, const std::string& nRec, const std::string& protocolos) {
    return std::string("<retConsReciCTe versao=\"3.00\" xmlns=\"") + kNsCTe +
           "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><nRec>" + nRec + "</nRec><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + textoStatusCTe(cStat) + "</xMotivo><cUF>35</cUF>" +
           protocolos + "</retConsReciCTe>";
  };
  // Read before the envelope is checked so that a refusal can also name the receipt asked for.
  const std::string nRec = campoCTe(corpo, "nRec");
  if (const int e = confereEnvelope("CteRetRecepcao", corpo, motivo)) return resposta(e, nRec, {});
  std::lock_guard l(mutex_);
  const auto it = recibos_.find(nRec);
  if (it == recibos_.end()) return resposta(106, nRec, {});
  // Compares first and then counts down: with a count of 1, the first query sees 1 and answers
  // 105, the second sees 0 and answers 104. The receipt is kept, so later queries get the
  // protocols again.
  if (processando_[nRec]-- > 0) return resposta(105, nRec, {});
  std::string protocolos;
  for (const std::string& p : it->second) protocolos += p;
  return resposta(104, nRec, protocolos);
}

std::string AutoridadeCTe::consulta(const std::string& servico, const std::string& corpo) {
  const bool v4 = servico == "CTeConsultaV4";
  const std::string versao = v4 ? "4.00" : "3.00";
  std::string motivo;
  if (const int e = confereEnvelope(servico, corpo, motivo)) return retornoCTe("retConsSitCTe", versao, e);
  const std::string mensagem = elementoCTe(corpo, "consSitCTe");
  if (v4) {
    FakeSefaz::Kind k{.mensagemElem = "consSitCTe", .docElem = "-", .schemaFolder = pacote_,
                      .schemaArquivo = "consSitCTe_v4.00.xsd"};
    if (FakeSefaz::confereRecepcao(k, mensagem, motivo) != 0) return retornoCTe("retConsSitCTe", versao, 225);
  }
  const std::string chave = campoCTe(mensagem, "chCTe");
  // The key's form is checked before the lookup, so a mistyped key gets 236 and only a valid
  // unknown one gets 217. A 3.00 message without a key also ends here.
  if (!chaveConfereCTe(chave)) return retornoCTe("retConsSitCTe", versao, 236);
  std::lock_guard l(mutex_);
  const auto it = chaves_.find(chave);
  if (it == chaves_.end()) return retornoCTe("retConsSitCTe", versao, 217);
  std::string eventos;
  for (const std::string& e : it->second.eventos) eventos += e;
  // The 3.00 answer of a cancelled key carries the cancellation's own group too.
  const std::string canc =
      v4 || it->second.cStat != 101
          ? std::string()
          : "<retCancCTe versao=\"3.00\"><infCanc Id=\"ID" + it->second.nProtCanc +
                "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cStat>101</cStat><xMotivo>" +
                textoStatusCTe(101) + "</xMotivo><cUF>35</cUF><chCTe>" + chave + "</chCTe><dhRecbto>" +
                it->second.dhCanc + "</dhRecbto><nProt>" + it->second.nProtCanc + "</nProt></infCanc></retCancCTe>";
  // The outer cStat is the key's present status, while the stored protocol goes out as it was
  // issued. A cancelled key therefore shows 101 outside and its original result within protCTe.
  return "<retConsSitCTe versao=\"" + versao + "\" xmlns=\"" + kNsCTe +
         "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cStat>" + std::to_string(it->second.cStat) +
         "</cStat><xMotivo>" + textoStatusCTe(it->second.cStat) + "</xMotivo><cUF>35</cUF>" + it->second.protCTe +
         canc + eventos + "</retConsSitCTe>";
}

std::string AutoridadeCTe::inutilizacao(const std::string& corpo) {
  std::string motivo;
  if (const int e = confereEnvelope("CteInutilizacao", corpo, motivo)) return retornoCTe("retInutCTe", "3.00", e);
  const std::string inut = elementoCTe(corpo, "inutCTe");
  if (inut.empty() || !FakeSefaz::assinaturaValida(inut, "infInut", kNsCTe))
    return retornoCTe("retInutCTe", "3.00", inut.empty() ? 225 : 297);
  std::string nProt;
  {
    // Only the protocol number comes from shared state. The range is echoed in the answer and not
    // kept.
    std::lock_guard l(mutex_);
    nProt = std::to_string(++protocolo_);
  }
  std::string campos;
  // Copies the request's fields back in the order listed; one missing from the request comes out
  // as an empty element.
  for (const char* c : {"ano", "CNPJ", "mod", "serie", "nCTIni", "nCTFin"})
    campos += std::string("<") + c + ">" + campoCTe(inut, c) + "</" + c + ">";
  return std::string("<retInutCTe versao=\"3.00\" xmlns=\"") + kNsCTe + "\"><infInut Id=\"ID" + nProt +
         "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cStat>102</cStat><xMotivo>" + textoStatusCTe(102) +
         "</xMotivo><cUF>35</cUF>" + campos + "<dhRecbto>" + agoraCTe() + "</dhRecbto><nProt>" + nProt +
         "</nProt></infInut></retInutCTe>";
}

std::string AutoridadeCTe::distribuicao(const std::string& corpo) {
  std::string motivo;
  const auto resposta = [](int cStat, long long ult, long long maior, const std::string& docs) {
    return std::string("<retDistDFeInt versao=\"1.00\" xmlns=\"") + kNsCTe +
           "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + textoStatusCTe(cStat) + "</xMotivo><dhResp>" + agoraCTe() + "</dhResp><ultNSU>" +
           nsu15(ult) + "</ultNSU><maxNSU>" + nsu15(maior) + "</maxNSU>" +
           (docs.empty() ? std::string() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>") + "</retDistDFeInt>";
  };
  // A refused envelope is answered with both NSU values at zero, before any document is looked at.
  if (const int e = confereEnvelope("CTeDistribuicaoDFe", corpo, motivo)) return resposta(e, 0, 0, {});
  // An NSU element asks for that one document; without it, ultNSU asks for everything after it.
  // The two names cannot be confused, as campoCTe matches from the opening "<".
  const std::string ult = campoCTe(corpo, "ultNSU"), nsu = campoCTe(corpo, "NSU");
  const long long desde = std::atoll(ult.c_str());
  const long long um = std::atoll(nsu.c_str());
  std::lock_guard l(mutex_);
  std::string docs;
  long long ultimo = desde;
  for (const auto& [n, d] : distribuidos_) {
    // With ultNSU 5, documents from 6 on are sent; with NSU 5, only number 5.
    if (nsu.empty() ? n <= desde : n != um) continue;
    docs += "<docZip NSU=\"" + nsu15(n) + "\" schema=\"" + d.first + "\">" +
            qv::data::base64::Encode(FakeSefaz::comprime(d.second)) + "</docZip>";
    // Starts at the number asked, so when nothing is newer the caller gets its own ultNSU back and
    // does not lose its place.
    ultimo = std::max(ultimo, n);
  }
  return resposta(docs.empty() ? 137 : 138, ultimo, seqNSU_, docs);
}

// The base shared by the tables. Without a list of receptions the server checks no message
// beforehand, so a service on such a table has to do its own checks.
FakeSefaz::Kind AutoridadeCTe::tabela(const std::string& caminho, const std::string& resultElem) {
  FakeSefaz::Kind k{.caminho = caminho, .ns = kNsCTe, .resultElem = resultElem, .schemaFolder = pacote_};
  k.observa = [this](const std::string& servico, const std::string& tipo, const std::string& acao,
                     const std::string& corpo) {
    // Runs before the service and lets go of the lock on return, so requests that are later
    // refused or dropped are recorded too.
    std::lock_guard l(mutex_);
    pedidos_.push_back({servico, tipo, acao, corpo});
  };
  return k;
}

// The services keep a pointer to this object, so it must stay alive and in place for as long as
// `sefaz` may call them.
void AutoridadeCTe::instala(FakeSefaz& sefaz) {
  // The event table is the one whose messages the server itself checks for schema and signature,
  // and evento depends on that. The message, document and signed group set below drive the check.
  FakeSefaz::Kind k = tabela("cte", "cteRecepcaoEventoResult");
  k.mensagemElem = "eventoCTe";
  k.docElem = "eventoCTe";
  k.infElem = "infEvento";
  k.schemaArquivo = "eventoCTe_v4.00.xsd";
  // The national events (EPEC) come to their own address, to the same rules.
  for (const char* s : {"CTeRecepcaoEventoV4", "CTeRecepcaoEventoAN"}) {
    // Capturing `s` by value keeps a pointer to a string literal, which remains valid after the
    // loop ends.
    k.servicos[s] = [this, s](const std::string& corpo) -> std::optional<std::string> {
      std::string motivo;
      if (const int e = confereEnvelope(s, corpo, motivo))
        return responde(std::string("<retEventoCTe versao=\"4.00\" xmlns=\"") + kNsCTe +
                        "\"><infEvento><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cOrgao>35</cOrgao><cStat>" +
                        std::to_string(e) + "</cStat><xMotivo>" + motivo + "</xMotivo></infEvento></retEventoCTe>");
      return responde(evento(corpo));
    };
    k.recepcoes.insert(s);
  }
  // Answers for the server's own check, with the text taken from the code. It does not pass
  // through responde, so an armed fault waits for the next answer.
  k.recusa = [](int cStat, const std::string&) {
    return std::string("<retEventoCTe versao=\"4.00\" xmlns=\"") + kNsCTe +
           "\"><infEvento><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-CTe-1.0</verAplic><cOrgao>35</cOrgao><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + textoStatusCTe(cStat) + "</xMotivo></infEvento></retEventoCTe>";
  };
  sefaz.serve(std::move(k));

  // A table has a single result element, so services whose replies are wrapped differently need a
  // path each, while both versions of a service share one.
  FakeSefaz::Kind sta = tabela("cte_status", "cteStatusServicoCTResult");
  for (const char* s : {"CTeStatusServicoV4", "CteStatusServico"})
    sta.servicos[s] = [this, s](const std::string& c) { return responde(status(s, c)); };
  sefaz.serve(std::move(sta));

  FakeSefaz::Kind rec = tabela("cte_recepcao", "cteRecepcaoResult");
  for (const char* s : {"CTeRecepcaoSincV4", "CTeRecepcaoOSV4", "CTeRecepcaoGTVeV4", "CteRecepcaoSinc", "CteRecepcaoOS",
                        "CTeRecepcaoGTVe"})
    rec.servicos[s] = [this, s](const std::string& c) -> std::optional<std::string> {
      std::string r = recepcao(s, c);
      // A dropped request skips responde, so a fault set earlier is still there for the next
      // answer.
      if (r.empty()) return std::nullopt;
      return responde(std::move(r));
    };
  sefaz.serve(std::move(rec));

  FakeSefaz::Kind lot = tabela("cte_lote", "cteRecepcaoLoteResult");
  lot.servicos["CteRecepcao"] = [this](const std::string& c) { return responde(lote(c)); };
  sefaz.serve(std::move(lot));

  FakeSefaz::Kind ret = tabela("cte_retrecepcao", "cteRetRecepcaoResult");
  ret.servicos["CteRetRecepcao"] = [this](const std::string& c) { return responde(retRecepcao(c)); };
  sefaz.serve(std::move(ret));

  FakeSefaz::Kind con = tabela("cte_consulta", "cteConsultaCTResult");
  for (const char* s : {"CTeConsultaV4", "CteConsulta"})
    con.servicos[s] = [this, s](const std::string& c) { return responde(consulta(s, c)); };
  sefaz.serve(std::move(con));

  FakeSefaz::Kind inu = tabela("cte_inutilizacao", "cteInutilizacaoCTResult");
  inu.servicos["CteInutilizacao"] = [this](const std::string& c) { return responde(inutilizacao(c)); };
  sefaz.serve(std::move(inu));

  FakeSefaz::Kind dist = tabela("cte_dist", "cteDistDFeInteresseResult");
  dist.servicos["CTeDistribuicaoDFe"] = [this](const std::string& c) { return responde(distribuicao(c)); };
  sefaz.serve(std::move(dist));
}

}  // namespace qvfakes
