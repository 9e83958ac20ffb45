#pragma once
// TControleTenancia: asks the central server (tenant 1) for the tenant of a new customer.

#include "core/net/ControleBase.h"
#include "core/net/ServicoBase.h"

namespace qv::app {

class TServicoTenancia : public qv::core::TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  // The body is the tenant code as a decimal integer; anything else raises.
  int ObtemCodigoTentancia();
};

class TControleTenancia : public qv::core::TControleBase<TServicoTenancia> {
 public:
  // Selects the server of tenant 1 first (see TControleEmpresa::SelecionaServidor).
  int ObtemCodigoTentancia();
};

}  // namespace qv::app
