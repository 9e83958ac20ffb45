/*
 * Answers a SOAP call whose header and message arrive as escaped XML inside two arguments, issuing
 * a note or cancelling one. Atende parses three documents, the envelope and the two inside it, and
 * lets the message's root element decide the operation, the expected header, the schema and the
 * name of the answer. Issued notes stay in a list under the mutex, and a cancellation has to
 * present the number and the key given at issue.
 */
#include "standins/FakeCTAConsult.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

const std::string kNsCTAConsult = "http://www.ctaconsult.com/nfse";

// The inner document is escaped whole, XML declaration included, so a client parses the envelope
// first and then parses the text of its return element.
std::string RespostaCc(const std::string& documento) {
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:executarResponse "
         "xmlns:ns2=\"http://wsnfselote.ctaconsult.com/\"><return>" +
         x::Escapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + documento) +
         "</return></ns2:executarResponse></soap:Body></soap:Envelope>";
}

std::string Erro(const std::string& codigo, const std::string& descricao) {
  return "<erro><codigo>" + x::Escapar(codigo) + "</codigo><descricao>" + x::Escapar(descricao) + "</descricao></erro>";
}

// A missing node gives an empty name, so comparisons with an expected element name simply fail
// when a document could not be read.
std::string Nome(xmlNode* no) { return no ? reinterpret_cast<const char*>(no->name) : ""; }

}  // namespace

ServicoCTAConsult::ServicoCTAConsult(std::string token, std::string esquemas)
    : token_(std::move(token)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoCTAConsult::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoCTAConsult::Atende(const std::string& corpo, bool rejeita, const std::string& codigo,
                                      const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = x::Primeiro(x::Filho(raiz, "Body"));
  const std::string cabecalhoTexto = x::Texto(x::Filho(op, "arg0")), msgTexto = x::Texto(x::Filho(op, "arg1"));
  x::Doc cabecalho = x::Ler(cabecalhoTexto), msg = x::Ler(msgTexto);
  xmlNode* cab = cabecalho ? xmlDocGetRootElement(cabecalho.get()) : nullptr;
  xmlNode* m = msg ? xmlDocGetRootElement(msg.get()) : nullptr;
  // An unreadable message has no root name, so it counts as an emission and its refusal comes back
  // as retornoNfseLote.
  const bool cancela = Nome(m) == "cancelamentoNfseLote";
  const std::string retorno = cancela ? "retornoCancelamentoNfseLote" : "retornoNfseLote";
  // Parsing above touches only local data, so the lock starts here, before recusa or the notes can
  // be used.
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaCc("<" + retorno + " xmlns=\"" + kNsCTAConsult + "\"><codigoStatus>2</codigoStatus><erros>" +
                      Erro("E1", motivo) + "</erros></" + retorno + ">");
  };
  // Everything below relies on both m and cab being present, so this test stays ahead of the
  // header and schema checks.
  if (Nome(op) != "executar" || !m || !cab) return recusa("Requisicao invalida");
  if (Nome(cab) != (cancela ? "cabecalhoCancelamentoNfseLote" : "cabecalhoNfseLote") ||
      x::Texto(x::Filho(cab, "versao")) != "1.00")
    return recusa("Cabecalho invalido");
  const std::string ambiente = x::Texto(x::Filho(cab, "ambiente"));
  if (ambiente != "1" && ambiente != "2") return recusa("Ambiente invalido");
  const std::string esquema = cancela ? "CancelamentoNFSe_v1.00.xsd" : "RecepcaoNFSe_v1.00.xsd";
  // The schema is applied to the unescaped text of arg1 alone, and before the token is compared,
  // so a message that breaks the layout is refused for that even when its token is wrong.
  if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, msgTexto, esquema); !f.empty())
    return recusa("Mensagem fora do layout: " + f);
  if (x::Texto(x::Filho(x::Filho(m, "autenticacao"), "token")) != token_) return recusa("Token invalido");

  if (!cancela) {
    const std::string numero = std::to_string(notas_.size() + 1);
    // A scripted rejection quotes a protocol and number but stores no note and records no event.
    // If the very first request is rejected it answers P1 and number 1, and the next accepted one
    // receives number 1 again.
    if (rejeita)
      return RespostaCc("<" + retorno + " xmlns=\"" + kNsCTAConsult + "\"><protocolo>P" + numero +
                        "</protocolo><codigoStatus>2</codigoStatus><numeroNota>" + numero + "</numeroNota><erros>" +
                        Erro(codigo, mensagem) + Erro("E99", "Nota nao gerada") + "</erros></" + retorno + ">");
    // The key derives from the number, so the third note is 3 with key CH3, the value its
    // cancellation must send.
    notas_.push_back({numero, "CH" + numero});
    eventos_.push_back("nota " + numero + " " + x::Texto(x::Filho(x::Filho(m, "tomador"), "razaoSocial")));
    return RespostaCc("<" + retorno + " xmlns=\"" + kNsCTAConsult + "\"><protocolo>P" + numero +
                      "</protocolo><codigoStatus>1</codigoStatus><numeroNota>" + numero +
                      "</numeroNota><chaveSeguranca>CH" + numero +
                      "</chaveSeguranca><linkPdfNota>https://nfse.example.test/pdf?n=" + numero + "&amp;c=CH" +
                      numero + "</linkPdfNota></" + retorno + ">");
  }
  const std::string numero = x::Texto(x::Filho(m, "numeroNota"));
  for (auto& n : notas_)
    if (n.numero == numero) {
      // The key is compared before the state, so a wrong key on a cancelled note reports the key
      // and not the earlier cancellation.
      if (n.chave != x::Texto(x::Filho(m, "chaveSeguranca"))) return recusa("Chave de seguranca nao confere");
      if (n.cancelada) return recusa("Nota ja cancelada");
      n.cancelada = true;
      eventos_.push_back("cancela " + numero);
      return RespostaCc("<" + retorno + " xmlns=\"" + kNsCTAConsult + "\"><protocolo>C" + numero +
                        "</protocolo><codigoStatus>1</codigoStatus></" + retorno + ">");
    }
  return recusa("Nota " + numero + " nao encontrada");
}

}  // namespace qvfakes
