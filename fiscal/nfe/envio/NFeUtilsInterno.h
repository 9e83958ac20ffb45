#pragma once
// Helpers the driver's source files share (not for use outside the driver).

#include "fiscal/nfe/envio/NFeUtils.h"
#include "platform/ui/UiService.h"

#include <string>
#include <string_view>

namespace qv::nfe::utils_detail {

QString Q(const std::string& s);
void Informa(const std::string& texto);
std::string CampoEmpresa(std::string_view campo);
std::int64_t Codigo(const TNFe& n);
TNFeUtils::TComplementador& Complementador();

// The wait screen, closed on every way out.
struct Espera {
  Espera(const std::string& texto, bool topo) { qv::ui::service().showWait(Q(texto), topo); }
  ~Espera() { Fecha(); }
  void Fecha() { qv::ui::service().closeWait(); }
};

}  // namespace qv::nfe::utils_detail
