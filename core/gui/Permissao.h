#pragma once
// The permission check the windows ask before opening or changing anything. The session layer
// installs the real check; until one is installed every action is refused.

#include <memory>
#include <string_view>

namespace qv::core::gui {

class IPermissao {
 public:
  virtual ~IPermissao() = default;
  // True when the logged-in user may run `pNomeAcao` on window `pNomeForm`; with
  // `pExibeMensagem` a refusal shows the check's own message.
  virtual bool VerificaPermissao(std::string_view pNomeForm, std::string_view pNomeAcao, bool pExibeMensagem) = 0;
};

// Installs the check; returns the previous one. nullptr leaves none (everything refused).
std::shared_ptr<IPermissao> SetPermissao(std::shared_ptr<IPermissao> p);
std::shared_ptr<IPermissao> Permissao();
bool VerificaPermissao(std::string_view pNomeForm, std::string_view pNomeAcao, bool pExibeMensagem);

}  // namespace qv::core::gui
