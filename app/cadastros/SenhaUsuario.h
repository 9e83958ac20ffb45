#pragma once
// Sets a user's login or cancellation password through the application server's login resource.
// The logged user's own login and password go with it: the server checks them and that user's
// "Alterar" on "Usuários" before it stores the new password's hash.

#include <cstdint>
#include <string>

namespace qv::app {

class TSenhaUsuario {
 public:
  enum class Tipo { Acesso, Cancelamento };
  // Raises with a Portuguese text when the server refuses (wrong own password, no grant, unknown
  // user, blank password) or cannot be reached.
  static void Define(std::int64_t pEmpresa, const std::string& pLogin, const std::string& pSenha, Tipo pTipo,
                     const std::string& pLoginLogado, const std::string& pSenhaLogado);

  static inline const char* const kMsgSenhaLogado = "Senha do usuário logado incorreta.";
  static inline const char* const kMsgSemPermissao = "O usuário logado não tem permissão para alterar usuários.";
};

}  // namespace qv::app
