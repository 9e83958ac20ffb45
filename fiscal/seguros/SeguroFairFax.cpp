/*
 * Sends the document to FairFax in a single request, with no login: the token goes in a header and
 * the XML inside a small JSON body. Enviar and Cancelar share Averba, where the flag changes the
 * log's name and the text of `retorno` but not the request. Success returns true with `protocolo`
 * filled; a refusal raises.
 */
#include "fiscal/seguros/Seguradoras.h"

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::seguros {

bool TSeguroFairFax::Averba(bool cancelamento) {
  // Compared by digits alone, so "11.222.333/0001-81" matches "11222333000181". Without the test
  // for empty, a blank company would equal a blank setting and go to homologation.
  const bool teste = !enderecos_.cnpjEmpresaTeste.empty() &&
                     qv::text::SoDigitos(cnpjEmpresa) == qv::text::SoDigitos(enderecos_.cnpjEmpresaTeste);
  const char* caminho = TipoDocumento == TDocumento::tdMDfe  ? "/v2/averba/mdfe/3.0"
                        : TipoDocumento == TDocumento::tdNFe ? "/v2/averba/nfe/4.0"
                                                             : "/v2/averba/cte/3.0";
  qv::platform::HttpHeaders h{{"Api-Token", usuario}, {"Content-Type", "application/json"}, {"Accept", "application/json"}};
  // `Xml` comes escaped for a JSON string, so it goes in as it is.
  const auto& r = Executa("FairFax", (teste ? enderecos_.fairfaxHomologacao : enderecos_.fairfax) + caminho,
                          "{\"raw_xml\": \"" + Xml + "\"}", std::move(h));
  GravaLog("Averbacao", (cancelamento ? "FairFax_Canc_" : "FairFax_Env_") + chave, MascaraSegredos(r.body), ".xml");
  // Parsed before the status is judged because an error answer may carry its reason in "mensagem";
  // a body that is no JSON falls through to the status text.
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  if (r.status != 200 && r.status != 201) {
    if (j.is_object() && j.contains("mensagem")) throw qv::core::AppError(j["mensagem"].dump());
    throw qv::core::AppError("Seguro: FairFax\r\n" + TextoStatus(r.status));
  }
  if (!j.is_object() || !j.contains("protocolo")) throw qv::core::AppError("Valor 'protocolo' não encontrado");
  // A numeric protocol is kept as its digits: 987 becomes "987".
  protocolo = j["protocolo"].is_string() ? j["protocolo"].get<std::string>() : j["protocolo"].dump();
  retorno = cancelamento ? "Seguro: FairFax\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: " + protocolo
                         : "Seguro: FairFax\r\nStatus: Averbação realizada com Sucesso!\r\nProtocolo: " + protocolo;
  return true;
}

}  // namespace qv::seguros
