#include "integrations/ecommerce/VinculosTray.h"

#include "core/data/RegistroClasses.h"

namespace qv::ecommerce {

TGrupoTray::TGrupoTray() : TClasseBase("TGrupoTray") {}
TSubGrupoTray::TSubGrupoTray() : TClasseBase("TSubGrupoTray") {}
TProdutoTray::TProdutoTray() : TClasseBase("TProdutoTray") {}

void RegistraClassesEcommerce() {
  qv::core::TRegistroClasses::Registra<TGrupoTray>("TGrupoTray");
  qv::core::TRegistroClasses::Registra<TSubGrupoTray>("TSubGrupoTray");
  qv::core::TRegistroClasses::Registra<TProdutoTray>("TProdutoTray");
}

}  // namespace qv::ecommerce
