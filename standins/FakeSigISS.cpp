/*
 * Answers SOAP calls for issuing, querying and cancelling notes. Each call is parsed, its
 * operation is taken from the first element inside Body, and the action and the issuer's
 * credentials are checked before a note is touched. Issued notes stay in notas_, where queries and
 * cancellations find them by number, so a GerarNota has to come first. Each call, accepted or
 * refused, adds one line to eventos_, and mutex_ covers both lists.
 */
#include "standins/FakeSigISS.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// `corpo` goes in as it stands, so callers pass finished XML with its text already escaped.
// GerarNota, for instance, is answered inside ns1:GerarNotaResponse.
std::string RespostaSg(const std::string& operacao, const std::string& corpo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body><ns1:" + operacao +
         "Response xmlns:ns1=\"urn:sigiss_ws\">" + corpo + "</ns1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Escapes only the value; `tag` and `tipo` are written raw and must be valid names. The xsi prefix
// is bound by the envelope in RespostaSg, so the fragment has no meaning outside it.
std::string TSg(const std::string& tag, const std::string& v, const char* tipo = "xsd:string") {
  return "<" + tag + " xsi:type=\"" + tipo + "\">" + x::Escapar(v) + "</" + tag + ">";
}

// Holds exactly one item, matching the fixed [1] in arrayType; a second item would need that count
// changed too. Success uses the same list, with id "0".
std::string Erros(const std::string& id, const std::string& erro, const std::string& processo) {
  return "<DescricaoErros xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"tns:tcEstruturaDescricaoErros[1]\">"
         "<item xsi:type=\"tns:tcEstruturaDescricaoErros\">" + TSg("id", id) + TSg("DescricaoProcesso", processo) +
         TSg("DescricaoErro", erro) + "</item></DescricaoErros>";
}

// A reply text as the service writes it: a company name with a bare "&".
const char* const kRazao = "Oficina & Cia";

}  // namespace

ServicoSigISS::ServicoSigISS(std::string acao, std::string ccm, std::string cnpj, std::string senha,
                             std::string esquemas)
    : acao_(std::move(acao)), ccm_(std::move(ccm)), cnpj_(std::move(cnpj)), senha_(std::move(senha)),
      esquemas_(std::move(esquemas)) {}

// Returns a copy made under the lock, so the caller can read it while other calls add events.
std::vector<std::string> ServicoSigISS::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

// `rejeita` and `mensagem` act only on GerarNota, and only once the note has passed its schema.
// Queries and cancellations ignore them.
std::string ServicoSigISS::Atende(const std::string& acao, const std::string& corpo, bool rejeita,
                                  const std::string& mensagem) {
  // env owns the parsed tree, and raiz, m and cred merely point into it, so it has to live until
  // the answer is built.
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* m = x::Primeiro(x::Filho(raiz, "Body"));
  // "Erro" stands in when there is no operation element, so that the refusal still has a name for
  // its response.
  const std::string nome = m ? reinterpret_cast<const char*>(m->name) : "Erro";
  // Held until the return. The lambdas below change eventos_ relying on this lock, and calling
  // Eventos() from here would deadlock, since the mutex is not recursive.
  std::lock_guard l(mutex_);
  // The errors' list, where the answer has one, beside the result inside the operation's response.
  const auto resultado = [&](const std::string& corpoRetorno, const std::string& erros = {}) {
    return RespostaSg(nome, "<RetornoNota xsi:type=\"tns:tcRetornoNota\">" + corpoRetorno + "</RetornoNota>" + erros);
  };
  // Logs the refusal and builds its answer in one go, so it belongs directly in a return; calling
  // it twice would log two events.
  const auto recusa = [&](const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return RespostaSg(nome, "<RetornoNota xsi:type=\"tns:tcRetornoNota\">" + TSg("Resultado", "0", "xsd:int") +
                                "</RetornoNota>" + Erros("E1", texto, "Nota nao processada"));
  };
  if (!m) return recusa("Requisicao invalida");
  // Version 1.03's query keeps the older operation's action.
  const std::string operacao = nome == "ConsultarNfseServicoPrestado" ? "ConsultarNotaPrestador" : nome;
  // SOAP 1.1 gives the action as a URI, quoted or not: the service reads the URI.
  const std::string uri = acao.size() >= 2 && acao.front() == '"' && acao.back() == '"' ? acao.substr(1, acao.size() - 2) : acao;
  // With acao_ "urn:a", a GerarNota must arrive as urn:a#GerarNota, with or without quotes. The
  // refusal repeats the action as received, quotes included.
  if (uri != acao_ + "#" + operacao) return recusa("Acao desconhecida: " + acao);
  // The credentials sit in DescricaoRps, DadosPrestador, DadosCancelaNota or the 1.03 groups.
  xmlNode* cred = nullptr;
  // The first listed group that holds a cnpj wins. A ccm is compared only if that group carries
  // one, while cnpj and senha must match.
  for (const char* g : {"DescricaoRps", "DadosPrestador", "DadosCancelaNota", "DescricaoCancelaNota",
                        "ConsultarNfseServicoPrestadoEnvio"})
    if (!cred && x::Filho(m, g) && x::Filho(x::Filho(m, g), "cnpj")) cred = x::Filho(m, g);
  // Applied to both sides of the comparison, so "12.345/0001" and "123450001" count as equal.
  const auto digitos = [](const std::string& t) {
    std::string d;
    for (char ch : t)
      if (ch >= '0' && ch <= '9') d += ch;
    return d;
  };
  // The issue sends the CNPJ's digits, the other calls the CNPJ as the issuer typed it.
  if (!cred || digitos(x::Texto(x::Filho(cred, "cnpj"))) != digitos(cnpj_) || x::Texto(x::Filho(cred, "senha")) != senha_ ||
      (x::Filho(cred, "ccm") && x::Texto(x::Filho(cred, "ccm")) != ccm_))
    return recusa("Prestador ou senha invalidos");
  if (nome == "GerarNota") {
    xmlNode* d = x::Filho(m, "DescricaoRps");
    // The note alone as a document of its own, with the namespaces it holds from the envelope declared on it.
    x::Doc nota(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    // A deep copy is needed: setting m itself as root would unlink it from env's tree, which d and
    // cred still point into. nota then owns the copy.
    xmlDocSetRootElement(nota.get(), xmlDocCopyNode(m, nota.get(), 1));
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, nota.get(), xmlDocGetRootElement(nota.get()), 0, 0);
    // Copies the bytes out before xmlBufferFree releases the memory they sit in.
    const std::string doc(reinterpret_cast<const char*>(xmlBufferContent(buf)));
    xmlBufferFree(buf);
    // A cpf in DescricaoRps selects the 1.03 schema; without one the note is checked against 1.00.
    const char* esquema = x::Filho(d, "cpf") ? "GerarNota-103.xsd" : "GerarNota-100.xsd";
    if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, doc, esquema); !f.empty())
      return recusa("Nota fora do layout: " + f);
    if (rejeita) return recusa(mensagem);
    // Numbers follow the list's size: with two notes stored the next is "3". Cancelling only sets
    // a flag and removes nothing, so numbers never repeat.
    const std::string numero = std::to_string(notas_.size() + 1);
    notas_.push_back({numero, x::Texto(x::Filho(d, "rps_num")), false});
    eventos_.push_back("nota " + numero + " " + notas_.back().rps);
    return resultado(TSg("Resultado", "1", "xsd:int") + TSg("Nota", numero, "xsd:int") + TSg("autenticidade", "AUT" + numero) +
                         TSg("LinkImpressao", "https://sigiss.example.test/nota?n=" + numero + "&c=AUT" + numero),
                     Erros("0", "Sem erros", "Nota gerada"));
  }
  // In a CancelarNota, a cpf beside the credentials marks version 1.03, which decides below where
  // the reason is read.
  const bool v103 = x::Filho(m, "ConsultarNfseServicoPrestadoEnvio") || (nome == "CancelarNota" && x::Filho(cred, "cpf"));
  std::string numero;
  // The number's place depends on the operation and version. A missing one leaves an empty string,
  // which matches no note because numbering starts at 1.
  if (nome == "ConsultarNotaPrestador") numero = x::Texto(x::Filho(m, "Nota"));
  else if (nome == "ConsultarNfseServicoPrestado") numero = x::Texto(x::Filho(cred, "numero_nfse"));
  else if (x::Filho(m, "DescricaoCancelaNota")) numero = x::Texto(x::Filho(x::Filho(m, "DescricaoCancelaNota"), "nota"));
  else numero = x::Texto(x::Filho(cred, "nota"));
  // The pointer stays valid because nothing is added to notas_ after this point while the lock is
  // held.
  Emitida* achada = nullptr;
  for (auto& n : notas_)
    if (n.numero == numero) achada = &n;
  if (!achada) return recusa("Nota nao encontrada");
  if (nome == "ConsultarNotaPrestador") {
    eventos_.push_back("consulta " + numero);
    // prestador_razao is written by hand because TSg would escape the bare "&" in kRazao. Value
    // and date are fixed, whatever the issued note said.
    return RespostaSg(nome, "<DadosNota xsi:type=\"tns:tcDadosNota\">" + TSg("nota", numero) + TSg("num_rps", achada->rps) +
                                TSg("autenticidade", "AUT" + numero) +
                                TSg("StatusNFe", achada->cancelada ? "Cancelada" : "Ativa") +
                                "<prestador_razao xsi:type=\"xsd:string\">" + kRazao + "</prestador_razao>" +
                                TSg("dt_conversao", "05-Jan-2026 10:32") + TSg("valor", "250.00") + TSg("ISSRetido", "NAO") +
                                TSg("LinkImpressao", "https://sigiss.example.test/nota?n=" + numero) + "</DadosNota>");
  }
  if (nome == "ConsultarNfseServicoPrestado") {
    eventos_.push_back("consulta " + numero);
    // This version reports the state as a code, "2" for cancelled and "1" for active, where the
    // older query uses words.
    return RespostaSg(nome, "<RetornoNota><EspelhoNfse><Nfse><IdentificacaoNfse>" + TSg("Numero", numero) +
                                TSg("CodigoVerificacao", "AUT" + numero) + TSg("StatusNfse", achada->cancelada ? "2" : "1") +
                                TSg("DataEmissao", "2026-01-05") + "</IdentificacaoNfse><DadosNfse>" +
                                TSg("RpsNumero", achada->rps) + TSg("ValorServicos", "250.00") +
                                "</DadosNfse></Nfse></EspelhoNfse></RetornoNota>");
  }
  // Cancelled notes stay in the list, so a second cancellation gets this answer rather than "Nota
  // nao encontrada".
  if (achada->cancelada) return recusa("Nota ja cancelada");
  xmlNode* c = x::Filho(m, "DescricaoCancelaNota");
  if (!c) c = x::Filho(m, "DadosCancelaNota");
  const std::string razao = v103 ? x::Texto(x::Filho(c, "cod_cancelamento")) : x::Texto(x::Filho(c, "motivo"));
  // Refused before the flag changes, so a cancellation without a reason leaves the note active.
  if (razao.empty()) return recusa("Motivo nao informado");
  achada->cancelada = true;
  eventos_.push_back("cancela " + numero + " " + razao);
  return resultado(TSg("Resultado", "1", "xsd:int") + TSg("Nota", numero, "xsd:int"));
}

}  // namespace qvfakes
