#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"

#include "core/gui/RegistroJanelas.h"
#include "stock/movimentos/janelas/Form_Movimento_Devolucao_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_Perda_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_TransferenciaEstoque.h"

namespace qv::estoque {

void RegistraJanelasMovimentosEstoque() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Perda_Produto>("TForm_Movimento_Perda_Produto");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Devolucao_Produto>("TForm_Movimento_Devolucao_Produto");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_TransferenciaEstoque>(
      "TForm_Movimento_TransferenciaEstoque");
}

}  // namespace qv::estoque
