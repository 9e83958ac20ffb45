/*
 * Gives each link class its name through the TClasseBase constructor and registers the six classes
 * under those same names, so that code holding only a name can refer to them.
 */
#include "integrations/ecommerce/VinculosTray.h"

#include "core/data/RegistroClasses.h"

namespace qv::ecommerce {

TGrupoTray::TGrupoTray() : TClasseBase("TGrupoTray") {}
TSubGrupoTray::TSubGrupoTray() : TClasseBase("TSubGrupoTray") {}
TProdutoTray::TProdutoTray() : TClasseBase("TProdutoTray") {}
TPessoaTray::TPessoaTray() : TClasseBase("TPessoaTray") {}
TPedidoTray::TPedidoTray() : TClasseBase("TPedidoTray") {}
TPedidoStatusAndamentoTray::TPedidoStatusAndamentoTray() : TClasseBase("TPedidoStatusAndamentoTray") {}

// Each string must stay equal to the one its constructor passes above, so a renamed class changes
// in both places.
void RegistraClassesEcommerce() {
  qv::core::TRegistroClasses::Registra<TGrupoTray>("TGrupoTray");
  qv::core::TRegistroClasses::Registra<TSubGrupoTray>("TSubGrupoTray");
  qv::core::TRegistroClasses::Registra<TProdutoTray>("TProdutoTray");
  qv::core::TRegistroClasses::Registra<TPessoaTray>("TPessoaTray");
  qv::core::TRegistroClasses::Registra<TPedidoTray>("TPedidoTray");
  qv::core::TRegistroClasses::Registra<TPedidoStatusAndamentoTray>("TPedidoStatusAndamentoTray");
}

}  // namespace qv::ecommerce
