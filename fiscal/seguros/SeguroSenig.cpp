/*
 * Calls the Senig SOAP service and reads the result by position in the XML tree. Chama picks the
 * operation, wraps the document in an envelope, unescapes the answer, logs it and walks down to
 * the node holding the protocol and the status. Status 100 is success. Any other status raises the
 * insurer's message for a cancellation, while an endorsement puts it in `retorno` and returns
 * false.
 */
#include "fiscal/seguros/Seguradoras.h"

#include "core/base/Erros.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <string_view>

namespace qv::seguros {

namespace detail_senig {

// `xml` is taken by value because it is edited before being placed in the envelope.
std::string Envelope(const char* operacao, std::string xml, const std::string& cnpj, const std::string& numero) {
  // An XML declaration may stand only at the very start of a document, so it cannot remain inside
  // the envelope. Only this exact spelling is removed.
  qv::text::TrocaTodos(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "");
  return std::string(
             "<soapenv:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
             "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
             "xmlns:urn=\"urn:WebAppAverbaIntf-IWebAppAverba\"><soapenv:Header/><soapenv:Body><urn:") +
         operacao + " soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
         "<fFileSend xsi:type=\"xsd:string\">" + xml + "</fFileSend><cCNPJ xsi:type=\"xsd:string\">" + cnpj +
         "</cCNPJ><cNumCTE xsi:type=\"xsd:string\">" + numero + "</cNumCTE></urn:" + operacao +
         "></soapenv:Body></soapenv:Envelope>";
}

// Turns a missing node into the invalid answer error, so each step down the tree can be chained
// without its own null test.
const qv::text::NoXml& No(const qv::text::NoXml* n) {
  if (!n) throw qv::core::AppError("Seguro: Senig\r\nResposta inválida da seguradora.");
  return *n;
}

}  // namespace detail_senig

bool TSeguroSenig::Chama(bool cancelamento) {
  // The same name goes into the SOAPAction header and the body element, so the two cannot
  // disagree.
  const char* operacao = cancelamento ? "EnviaXMLCANRet" : "EnviaXMLRet";
  qv::platform::HttpHeaders h{{"Content-Type", "text/xml; charset=utf-8"},
                              {"SOAPAction", std::string("urn:WebAppAverbaIntf-IWebAppAverba#") + operacao},
                              {"Accept", "text/xml"}};
  const auto& r = Executa("Senig", enderecos_.senig, detail_senig::Envelope(operacao, XML, CNPJ, NUMERO), std::move(h));
  // The answer carries the insurer's document escaped inside the SOAP return: turned back into markup.
  std::string texto = r.body;
  qv::text::TrocaTodos(texto, "&lt;", "<");
  qv::text::TrocaTodos(texto, "&gt;", ">");
  // Once unescaped, the inner document's declaration would sit in the middle of the outer one and
  // make the whole text malformed, so it is removed before parsing.
  qv::text::TrocaTodos(texto, "<?xml version=\"1.0\"?>", "");
  qv::text::TrocaTodos(texto, "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "");
  if (cancelamento) GravaLog("Cancelamento", "Senig_Canc_" + chave, texto, ".xml");
  else GravaLog("Averbacao", "Senig_" + chave, texto, ".xml");
  // An endorsement stops on another status. A cancellation goes on, so one answered with 500 is
  // judged by its body.
  if (!cancelamento && r.status != 200 && r.status != 201) throw qv::core::AppError("Seguro: Senig\r\n" + TextoStatus(r.status));
  // A blank answer is a plain false; without this it would reach the parser.
  if (texto.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  qv::text::NoXml doc;
  try {
    doc = qv::text::LeXmlExterno(texto, "A resposta da seguradora");
  } catch (const qv::text::XmlExternoInvalido&) {
    throw qv::core::AppError("Seguro: Senig\r\nResposta inválida da seguradora.");
  }
  // The insurer's result sits seven first children down from the document (the root is the first).
  const qv::text::NoXml* r7 = &doc;
  // `doc` is already the root, the first of the seven, so six steps remain. `r7` points inside
  // `doc`, which must stay alive and unchanged while it is used.
  for (int i = 0; i < 6; ++i) r7 = &detail_senig::No(r7->Filho(0));
  // The third child holds the message first and the status code second; the protocol is the second
  // child of `r7`, read only on success.
  const auto& situacao = detail_senig::No(r7->Filho(2));
  const std::string mensagem = detail_senig::No(situacao.Filho(0)).texto;
  // The code has to read as an integer; text that does not is an invalid answer, not a refusal.
  const auto lido = qv::text::LeInteiro<int>(detail_senig::No(situacao.Filho(1)).texto);
  if (!lido) throw qv::core::AppError("Seguro: Senig\r\nResposta inválida da seguradora.");
  const int status = *lido;
  if (status == 100) {
    protocolo = detail_senig::No(r7->Filho(1)).texto;
    retorno = cancelamento ? "Seguro: Senig\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: " + protocolo
                           : "Seguro Senig\r\nStatus: Averbação realizada com Sucesso!\r\nProtocolo:" + protocolo;
    return true;
  }
  if (cancelamento) throw qv::core::AppError(mensagem);
  retorno = mensagem;
  return false;
}

}  // namespace qv::seguros
