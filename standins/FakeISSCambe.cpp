/*
 * Issues a note as soon as a declaration arrives and lists notes by number range, both answered
 * with the same mirror. The login in the SOAP header is checked before the operation is looked at.
 * Notes and events share one mutex, held from that check until the answer is built.
 */
#include "standins/FakeISSCambe.h"

#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// Only the root carries the ns2 prefix; the content is placed inside as finished markup, without a
// namespace.
std::string RespostaCb(const std::string& raiz, const std::string& conteudo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><ns2:" + raiz + " xmlns:ns2=\"http://nfse.cambe.pr.gov.br/nfse-ws/xmlschema/v1_0\">" + conteudo +
         "</ns2:" + raiz + "></soap:Body></soap:Envelope>";
}

}  // namespace

ServicoISSCambe::ServicoISSCambe(std::string usuario, std::string senha, std::string cnpj)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), cnpj_(std::move(cnpj)) {}

std::vector<std::string> ServicoISSCambe::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoISSCambe::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  // The login is the first entry under Header, whatever its name. If the body does not parse, its
  // fields read as empty.
  xmlNode* auth = x::Primeiro(x::Filho(raiz, "Header"));
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "erro";
  // Any operation other than the query, an unknown one included, is answered under the
  // generation's response name.
  const std::string resposta = nome == "ConsultarNFSeRequest" ? "ConsultarNFSeResponse" : "GeracaoNFSeResponse";
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaCb(resposta, "<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>" + x::Escapar(motivo) +
                                    "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>");
  };
  if (x::Texto(x::Filho(auth, "username")) != usuario_ || x::Texto(x::Filho(auth, "password")) != senha_ ||
      x::Texto(x::Filho(auth, "CNPJ")) != cnpj_)
    return recusa("Usuario ou senha invalidos");
  // The code derives from the number, so note 3 shows CB3 both as its code and in its link and no
  // code needs storing.
  const auto espelho = [](const Nota& n) {
    return "<DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>" + n.numero + "</numero><codigoVerificacao>CB" +
           n.numero + "</codigoVerificacao><linkImpressao>https://cambe.example.test/nfse?n=" + n.numero +
           "&amp;c=CB" + n.numero + "</linkImpressao><dataEmissao>2026-01-05T10:32:00</dataEmissao><anoCompetencia>2026"
           "</anoCompetencia><mesCompetencia>1</mesCompetencia></identificacaoNFSe><demaisDados><servicoValor>" +
           n.valor + "</servicoValor><aliquota>0.02</aliquota><ISSRetido>false</ISSRetido></demaisDados></NFSe>"
           "</EspelhoXML></DadosNFSe>";
  };
  if (nome == "GeracaoNFSeRequest") {
    xmlNode* d = x::Filho(op, "declaracaoPrestacaoServico");
    if (!d) return recusa("Declaracao ausente");
    // Comes after the declaration is known to be present and before it is kept, so a scripted
    // refusal uses up no number.
    if (rejeita) return recusa(mensagem);
    const std::string rps = x::Texto(x::Filho(x::Filho(d, "RPS"), "RPSNumero"));
    // Notes are never removed, so the size plus one is the next number: the first is 1, and
    // numbers have no gaps.
    notas_.push_back({std::to_string(notas_.size() + 1), rps, x::Texto(x::Filho(x::Filho(d, "demaisDados"), "servicoValor"))});
    eventos_.push_back("nota " + rps);
    return RespostaCb(resposta, "<ListaDadosNFSeInfo>" + espelho(notas_.back()) + "</ListaDadosNFSeInfo>");
  }
  if (nome == "ConsultarNFSeRequest") {
    xmlNode* f = x::Filho(op, "faixaNumero");
    const std::string de = x::Texto(x::Filho(f, "numeroInicial")), ate = x::Texto(x::Filho(f, "numeroFinal"));
    eventos_.push_back("consulta " + de + " " + ate);
    std::string r;
    // Both ends of the range are included. Numbers are compared as integers because as text "10"
    // would sort before "9".
    for (const auto& n : notas_)
      if (std::stoi(n.numero) >= std::stoi(de) && std::stoi(n.numero) <= std::stoi(ate)) r += espelho(n);
    // An empty range is refused, leaving two events: the query, then the refusal.
    return r.empty() ? recusa("Nenhuma NFS-e na faixa") : RespostaCb(resposta, "<ListaDadosNFSeInfo>" + r + "</ListaDadosNFSeInfo>");
  }
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
