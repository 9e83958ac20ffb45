#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"

#include "core/gui/RegistroJanelas.h"
#include "stock/movimentos/janelas/NFeDeMovimento.h"
#include "stock/movimentos/janelas/Form_Movimento_Devolucao_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_Perda_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_TransferenciaEstoque.h"
#include "stock/movimentos/janelas/Form_SelecionaNotaRemessa.h"

namespace qv::estoque {

void RegistraJanelasMovimentosEstoque() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Perda_Produto>("TForm_Movimento_Perda_Produto");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Devolucao_Produto>("TForm_Movimento_Devolucao_Produto");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_TransferenciaEstoque>(
      "TForm_Movimento_TransferenciaEstoque");
  // The NF-e window fills its product and supplier before showing it.
  qv::core::gui::TRegistroJanelas::Registra<TForm_SelecionaNotaRemessa>("TForm_SelecionaNotaRemessa", false);
  InstalaNFeDeMovimento();
}

}  // namespace qv::estoque
