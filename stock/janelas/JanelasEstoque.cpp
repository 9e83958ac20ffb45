#include "stock/janelas/JanelasEstoque.h"

#include "core/gui/RegistroJanelas.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "stock/Producao.h"
#include "stock/janelas/Form_AlteraEstoque.h"

namespace qv::estoque {

void RegistraJanelasEstoque() {
  RegistraClassesEstoque();
  RegistraEfeitosEstoqueNFe();
  // The product window fills its rows before showing it.
  qv::core::gui::TRegistroJanelas::Registra<TForm_AlteraEstoque>("TForm_AlteraEstoque", false);
}

}  // namespace qv::estoque
