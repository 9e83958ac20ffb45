/*
 * Turns one password change into a JSON request, posts it to the server and turns a refusal into
 * an AppError with a text fit to show. Define builds the body, sends it through the controller and
 * service declared here, and deals with statuses 403 and 404 itself before the shared response
 * check sees the rest. It keeps no state between calls.
 */
#include "app/cadastros/SenhaUsuario.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/base/Erros.h"
#include "core/net/ControleBase.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/ServicoBase.h"
#include "platform/text/JsonExterno.h"

namespace qv::app {

namespace senhausuario_detail {

class TServicoSenha : public qv::core::TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  qv::core::TRESTResponse define(const std::string& corpo) { return post("login/senha/administrador", corpo); }
};

class TControleSenha : public qv::core::TControleBase<TServicoSenha> {};

}  // namespace senhausuario_detail

void TSenhaUsuario::Define(std::int64_t pEmpresa, const std::string& pLogin, const std::string& pSenha, Tipo pTipo,
                           const std::string& pLoginLogado, const std::string& pSenhaLogado) {
  using namespace senhausuario_detail;
  TControleSenha controle;
  const nlohmann::json pedido{{"empresa", pEmpresa},
                              {"login", pLogin},
                              {"senha", pSenha},
                              {"tipo", pTipo == Tipo::Cancelamento ? "cancelamento" : "acesso"},
                              {"administrador", {{"login", pLoginLogado}, {"senha", pSenhaLogado}}}};
  const auto r = controle.Servico().define(pedido.dump());
  // A 403 stands for two refusals, told apart by whether the "erro" text contains "senha". The
  // is_object() test comes first because value() throws on anything but an object; such a body
  // gets the no-permission text.
  if (r.ResponseCode == 403) {
    auto corpo = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
    const bool senha = corpo.is_object() && corpo.value("erro", "").find("senha") != std::string::npos;
    throw qv::core::AppError(senha ? kMsgSenhaLogado : kMsgSemPermissao);
  }
  if (r.ResponseCode == 404) throw qv::core::AppError("Usuário não encontrado no servidor.");
  // Runs last, so that the two statuses with texts of their own don't get the general treatment.
  qv::core::TControleServidorAntigo::VerificaResposta(r);
}

}  // namespace qv::app
