/*
 * Calls the server's two official-table operations and hands back their JSON answers. Both methods
 * send through the inherited post and pass the result to one helper, which checks the status,
 * parses the body and refuses anything but an object. They differ in when a request may be
 * repeated.
 */
#include "app/cadastros/TabelasOficiais.h"

#include "core/net/ControleServidorAntigo.h"
#include "platform/data/Base64.h"
#include "platform/text/JsonExterno.h"

namespace qv::app {

namespace detail_tabelas {

nlohmann::json Resposta(const qv::core::TRESTResponse& r) {
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  auto corpo = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString, qv::text::kJsonSemLimiteDeTamanho);
  // An array or a bare value is refused as well, so callers can look up keys in the result
  // straight away.
  if (!corpo.is_object()) throw std::runtime_error("Resposta inválida do servidor de aplicação.");
  return corpo;
}

}  // namespace detail_tabelas

nlohmann::json TServicoTabelasOficiais::Lista() {
  return detail_tabelas::Resposta(post("tabelas/lista", "{}", {}, qv::core::TRepeticao::Idempotente));
}

// The content goes as Base64 because JSON text must be valid UTF-8 and dump() throws on other
// bytes.
nlohmann::json TServicoTabelasOficiais::Carrega(const std::string& tabela, const std::string& nomeArquivo,
                                                const std::string& conteudo) {
  // Sent again only when it never reached the server: a load that ran is not run twice.
  return detail_tabelas::Resposta(post("tabelas/carga",
                                       nlohmann::json{{"tabela", tabela},
                                                      {"arquivo", nomeArquivo},
                                                      {"conteudo", qv::data::base64::Encode(conteudo)}}
                                           .dump(),
                                       {}, qv::core::TRepeticao::SemEnvio));
}

}  // namespace qv::app
