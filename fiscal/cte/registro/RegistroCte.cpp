// The CT-e records' classes made known by name; this names the CT-e OS records too, so it stands above both.
#include "core/data/RegistroClasses.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/CteOS.h"

namespace qv::cte {

void RegistraClassesCte() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TCte>("TCte");
  TRegistroClasses::Registra<TCteInutilizado>("TCteInutilizado");
  TRegistroClasses::Registra<TCTeAquaviario>("TCTeAquaviario");
  TRegistroClasses::Registra<TCTeAquaviarioContainer>("TCTeAquaviarioContainer");
  TRegistroClasses::Registra<TCTeOS>("TCTeOS");
  TRegistroClasses::Registra<TCTeCartaDeCorrecao>("TCTeCartaDeCorrecao");
  TRegistroClasses::Registra<TCteOSCartaDeCorrecao>("TCteOSCartaDeCorrecao");
}

}  // namespace qv::cte
