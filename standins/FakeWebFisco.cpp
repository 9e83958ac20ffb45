#include "standins/FakeWebFisco.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

const std::string kPrfTeste = "00.000.000/0000-00";
const std::string kTestes[] = {"11.111.111/0001-91", "22.222.222/0001-91"};

std::string RespostaWf(const std::string& operacao, const std::string& item) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><ns1:" + operacao +
         "Response xmlns:ns1=\"urn:server.issqn\"><return xsi:type=\"tns:" + operacao + "Retorno\"><item>" + item +
         "</item></return></ns1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string Okk(const std::string& texto) { return "<okk xsi:type=\"xsd:string\">" + texto + "</okk>"; }

}  // namespace

ServicoWebFisco::ServicoWebFisco(std::string usuario, std::string senha, std::string esquemas)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoWebFisco::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoWebFisco::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                    const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* m = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = m ? reinterpret_cast<const char*>(m->name) : "erro";
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaWf(nome, Okk(x::Escapar(motivo)));
  };
  if (!m) return recusa("Requisicao invalida");
  if (x::Texto(x::Filho(m, "usuario")) != usuario_ || x::Texto(x::Filho(m, "pass")) != senha_)
    return recusa("Usuario ou senha invalidos");
  const std::string prf = x::Texto(x::Filho(m, "prf")), usr = x::Texto(x::Filho(m, "usr"));

  if (nome == "EnvNfe") {
    const bool homologacao = acao.ends_with("/wsnfe_teste_homologacao.php/EnvNfe");
    if (!homologacao && !acao.ends_with("/wsnfeenvia.php/EnvNfe")) return recusa("Acao desconhecida: " + acao);
    const bool numerosDeTeste = prf == kPrfTeste && (usr == kTestes[0] || usr == kTestes[1]);
    if (homologacao != numerosDeTeste)
      return recusa(homologacao ? "Homologacao aceita apenas o contribuinte de teste"
                                : "Contribuinte de teste em producao");
    for (xmlNode* c = m->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && !xmlHasProp(c, reinterpret_cast<const xmlChar*>("type")))
        return recusa(std::string("Elemento sem tipo: ") + reinterpret_cast<const char*>(c->name));
    // The record as the service's parser sees it, with the envelope's prefixes.
    const std::size_t ini = corpo.find("<EnvNfe"), fim = corpo.find("</EnvNfe>");
    if (ini == std::string::npos || fim == std::string::npos) return recusa("Registro ilegivel");
    std::string registro = corpo.substr(ini, fim + 9 - ini);
    registro.insert(7, " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
    if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, registro, "EnvNfe.xsd"); !falha.empty())
      return recusa("Registro fora do layout: " + falha);
    if (rejeita) return recusa(mensagem);
    const std::string rps = x::Texto(x::Filho(m, "ctr"));
    notas_.push_back({std::to_string(notas_.size() + 1), rps, false});
    eventos_.push_back("nota " + rps + (homologacao ? " homologacao" : " producao"));
    return RespostaWf(nome, Okk("OK"));
  }
  const std::string ctr = x::Texto(x::Filho(m, "ctr")), tipo = x::Texto(x::Filho(m, "tipo"));
  Nota* achada = nullptr;
  for (auto& n : notas_)
    if ((tipo == "2" ? n.rps : n.numero) == ctr) achada = &n;
  if (!achada) return recusa("Nota nao encontrada");
  const std::string link = "https://nfe.example.test/nfe.php?n=" + achada->numero + "&amp;c=AUT" + achada->numero;
  if (nome == "ConsultaNfe") {
    const auto t = [](const char* tag, const std::string& v) {
      return std::string("<") + tag + " xsi:type=\"xsd:string\">" + v + "</" + tag + ">";
    };
    return RespostaWf(nome, Okk("OK") + t("nfenumero", achada->numero) + t("nfedata", "2026-01-05") +
                                t("nfehora", "10:32:00") + t("nfeautenticacao", "AUT" + achada->numero) +
                                t("nfestatus", achada->cancelada ? "SIM" : "NAO") + t("nfenumerorps", achada->rps) +
                                t("nfelink", link) + t("nfevalor", "100.00") + t("nfeitemserv1", "14.01") +
                                t("nfealiqserv1", "2.00") + t("nfevalserv1", "100.00") +
                                t("nfedescricaoservicos", "Conserto"));
  }
  if (nome == "CancelaNfe") {
    if (x::Texto(x::Filho(m, "obs")).empty()) return recusa("Motivo nao informado");
    if (achada->cancelada) return recusa("Nota ja cancelada");
    achada->cancelada = true;
    eventos_.push_back("cancela " + achada->numero);
    return RespostaWf(nome, Okk(link));
  }
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
