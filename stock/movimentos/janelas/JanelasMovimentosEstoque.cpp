/*
 * Makes the loss, return and transfer windows reachable from the main program by handing ribbon
 * commands, rights and window classes to their registries. A ribbon row carries the window's class
 * name as text, and that same text is the key the class is registered under, so the two spellings
 * have to stay identical. The rights rows use the name without its leading T. The remittance-note
 * picker has no ribbon row and no rights here. The last step connects the NF-e window to these
 * movements.
 */
#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/RegistroJanelas.h"
#include "stock/movimentos/janelas/NFeDeMovimento.h"
#include "stock/movimentos/janelas/Form_Movimento_Devolucao_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_Perda_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_TransferenciaEstoque.h"
#include "stock/movimentos/janelas/Form_SelecionaNotaRemessa.h"

namespace qv::estoque {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {440, "tabMovimento", "", "Perda de Produto", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Perda_Produto"},
    {480, "tabMovimento", "", "Transferência de Estoque", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_TransferenciaEstoque"},
    {490, "tabMovimento", "", "Devolução de Produto", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Devolucao_Produto"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Movimentos", 214, "Perda de Produto", "Form_Movimento_Perda_Produto", 1, "Consultar"},
    {"Movimentos", 214, "Perda de Produto", "Form_Movimento_Perda_Produto", 2, "Inserir"},
    {"Movimentos", 214, "Perda de Produto", "Form_Movimento_Perda_Produto", 3, "Alterar"},
    {"Movimentos", 214, "Perda de Produto", "Form_Movimento_Perda_Produto", 4, "Excluir"},
    {"Movimentos", 218, "Transferência de Estoque", "Form_Movimento_TransferenciaEstoque", 1, "Consultar"},
    {"Movimentos", 218, "Transferência de Estoque", "Form_Movimento_TransferenciaEstoque", 2, "Inserir"},
    {"Movimentos", 219, "Devolução de Produto", "Form_Movimento_Devolucao_Produto", 1, "Consultar"},
    {"Movimentos", 219, "Devolução de Produto", "Form_Movimento_Devolucao_Produto", 2, "Inserir"},
    {"Movimentos", 219, "Devolução de Produto", "Form_Movimento_Devolucao_Produto", 3, "Alterar"},
    {"Movimentos", 219, "Devolução de Produto", "Form_Movimento_Devolucao_Produto", 4, "Excluir"},
    {"Movimentos", 219, "Devolução de Produto", "Form_Movimento_Devolucao_Produto", 5, "Reimprimir Recibo"},
};

}  // namespace

// The window tests call this in each SetUp, so it can run more than once in a process; a
// registration added here has to bear being repeated.
void RegistraJanelasMovimentosEstoque() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The template argument picks the class to build and the string is its look-up key. The compiler
  // does not compare them, so renaming a class means changing the string here and in its ribbon
  // row.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Perda_Produto>("TForm_Movimento_Perda_Produto");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Devolucao_Produto>("TForm_Movimento_Devolucao_Produto");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_TransferenciaEstoque>(
      "TForm_Movimento_TransferenciaEstoque");
  // The NF-e window fills its product and supplier before showing it.
  qv::core::gui::TRegistroJanelas::Registra<TForm_SelecionaNotaRemessa>("TForm_SelecionaNotaRemessa", false);
  // GerarNFe of the loss window relies on this opener to take its note onward.
  InstalaNFeDeMovimento();
}

}  // namespace qv::estoque
