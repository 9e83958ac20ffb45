#include "stock/janelas/JanelasEstoque.h"

#include "core/gui/RegistroJanelas.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "stock/Producao.h"
#include "stock/janelas/Form_AlteraEstoque.h"
#include "stock/janelas/Form_Cadastro_Fechamento_Estoque.h"
#include "stock/janelas/Form_Cadastro_Fechamento_Inventario.h"
#include "stock/janelas/Form_Cadastro_Producao.h"
#include "stock/janelas/Form_Movimento_Contagem_Estoque.h"
#include "stock/janelas/Form_Movimento_ControleUsoConsumo.h"
#include "stock/janelas/Form_Movimento_Pre_Contagem.h"

namespace qv::estoque {

void RegistraJanelasEstoque() {
  RegistraClassesEstoque();
  RegistraEfeitosEstoqueNFe();
  // The product window fills its rows before showing it.
  qv::core::gui::TRegistroJanelas::Registra<TForm_AlteraEstoque>("TForm_AlteraEstoque", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Estoque>("TForm_Cadastro_Fechamento_Estoque");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Inventario>("TForm_Cadastro_Fechamento_Inventario");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Producao>("TForm_Cadastro_Producao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Contagem_Estoque>("TForm_Movimento_Contagem_Estoque");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Pre_Contagem>("TForm_Movimento_Pre_Contagem");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_ControleUsoConsumo>("TForm_Movimento_ControleUsoConsumo");
}

}  // namespace qv::estoque
