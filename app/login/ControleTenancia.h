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
  // Asks the server in use, which the caller has made tenant 1's (TControleEmpresa::SelecionaServidor).
  int ObtemCodigoTentancia();
};

}  // namespace qv::app
