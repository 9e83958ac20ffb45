#pragma once
// The permission check of tests that exercise windows and not their access rights: every action of
// every window is allowed.

#include "core/gui/Permissao.h"

namespace qv::core::gui::teste {

class PermiteTudo : public IPermissao {
 public:
  bool VerificaPermissao(std::string_view, std::string_view, bool) override { return true; }
};

}  // namespace qv::core::gui::teste
