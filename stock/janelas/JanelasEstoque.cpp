/*
 * Connects the stock windows to the rest of the program in one start-up call. Two constant tables
 * describe the ribbon buttons and the user rights, and the registration function hands them over
 * together with the window classes. It also installs two callbacks: one lets the product window
 * open the stock alteration dialog, the other lets the production window open the label window.
 * Windows are found by their class name as text, so the strings in the tables and in the
 * registrations have to agree.
 */
#include "stock/janelas/JanelasEstoque.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include <cstdint>
#include <vector>

#include <QDialog>
#include <QString>

#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "registers/janelas/AlteracaoEstoqueProduto.h"
#include "registers/janelas/Form_Utilitario_Etiqueta.h"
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

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {390, "tabMovimento", "", "Produção", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Producao"},
    {470, "tabMovimento", "", "Controle Uso e Consumo", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_ControleUsoConsumo"},
    {510, "tabMovimento", "", "Contagem de Estoque", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Contagem_Estoque"},
    {530, "tabMovimento", "", "Pré Contagem", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Pre_Contagem"},
    {870, "tabDocumentoFiscais", "Estoque", "Fechamento Estoque", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Fechamento_Estoque"},
    {880, "tabDocumentoFiscais", "Estoque", "Fechamento Inventário", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Fechamento_Inventario"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Movimentos", 211, "Produção", "Form_Cadastro_Producao", 1, "Consultar"},
    {"Movimentos", 211, "Produção", "Form_Cadastro_Producao", 2, "Inserir"},
    {"Movimentos", 211, "Produção", "Form_Cadastro_Producao", 3, "Alterar"},
    {"Movimentos", 211, "Produção", "Form_Cadastro_Producao", 4, "Excluir"},
    {"Movimentos", 211, "Produção", "Form_Cadastro_Producao", 5, "Imprimir"},
    {"Movimentos", 211, "Produção", "Form_Cadastro_Producao", 6, "Autorizar"},
    {"Movimentos", 216, "Controle Uso e Consumo", "Form_Movimento_ControleUsoConsumo", 1, "Consultar"},
    {"Movimentos", 216, "Controle Uso e Consumo", "Form_Movimento_ControleUsoConsumo", 2, "Inserir"},
    {"Movimentos", 216, "Controle Uso e Consumo", "Form_Movimento_ControleUsoConsumo", 3, "Alterar"},
    {"Movimentos", 216, "Controle Uso e Consumo", "Form_Movimento_ControleUsoConsumo", 4, "Excluir"},
    {"Movimentos", 216, "Controle Uso e Consumo", "Form_Movimento_ControleUsoConsumo", 5, "Imprimir"},
    {"Movimentos", 220, "Contagem de Estoque", "Form_Movimento_Contagem_Estoque", 1, "Consultar"},
    {"Movimentos", 220, "Contagem de Estoque", "Form_Movimento_Contagem_Estoque", 2, "Inserir"},
    {"Movimentos", 220, "Contagem de Estoque", "Form_Movimento_Contagem_Estoque", 3, "Alterar"},
    {"Movimentos", 220, "Contagem de Estoque", "Form_Movimento_Contagem_Estoque", 4, "Excluir"},
    {"Movimentos", 223, "Pré Contagem de Estoque", "Form_Movimento_Pre_Contagem", 1, "Consultar"},
    {"Movimentos", 223, "Pré Contagem de Estoque", "Form_Movimento_Pre_Contagem", 2, "Inserir"},
    {"Movimentos", 223, "Pré Contagem de Estoque", "Form_Movimento_Pre_Contagem", 3, "Alterar"},
    {"Movimentos", 223, "Pré Contagem de Estoque", "Form_Movimento_Pre_Contagem", 4, "Excluir"},
    {"Documentos Fiscais", 514, "Fechamento Estoque", "Form_Cadastro_Fechamento_Estoque", 1, "Consultar"},
    {"Documentos Fiscais", 514, "Fechamento Estoque", "Form_Cadastro_Fechamento_Estoque", 2, "Inserir"},
    {"Documentos Fiscais", 514, "Fechamento Estoque", "Form_Cadastro_Fechamento_Estoque", 3, "Alterar"},
    {"Documentos Fiscais", 514, "Fechamento Estoque", "Form_Cadastro_Fechamento_Estoque", 4, "Excluir"},
    {"Documentos Fiscais", 514, "Fechamento Estoque", "Form_Cadastro_Fechamento_Estoque", 5, "Imprimir"},
    {"Documentos Fiscais", 515, "Fechamento Inventário", "Form_Cadastro_Fechamento_Inventario", 1, "Consultar"},
    {"Documentos Fiscais", 515, "Fechamento Inventário", "Form_Cadastro_Fechamento_Inventario", 2, "Inserir"},
    {"Documentos Fiscais", 515, "Fechamento Inventário", "Form_Cadastro_Fechamento_Inventario", 3, "Alterar"},
    {"Documentos Fiscais", 515, "Fechamento Inventário", "Form_Cadastro_Fechamento_Inventario", 4, "Excluir"},
    {"Documentos Fiscais", 515, "Fechamento Inventário", "Form_Cadastro_Fechamento_Inventario", 5, "Imprimir"},
};

}  // namespace

// Has to run before a button opens one of these windows by name. The callbacks it installs capture
// nothing, so they hold no reference to a window or to local data that could expire.
void RegistraJanelasEstoque() {
  // Each button in the table names its window by the same text used in the registrations below.
  // Renaming a class means changing both places: "TForm_Cadastro_Producao", for example, stands in
  // the button at position 390 and in a Registra call.
  qv::app::RegistraComandos(kComandosDaSala);
  // The rights table names windows without the leading T that the button table uses. Each window
  // has rights 1 to 4; right 5, printing, is absent for the two counting windows, and right 6
  // exists only for production.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesEstoque();
  RegistraEfeitosEstoqueNFe();
  // The product window fills its rows before showing it.
  qv::core::gui::TRegistroJanelas::Registra<TForm_AlteraEstoque>("TForm_AlteraEstoque", false);
  // This code already depends on the registers' headers, so the product window reaches the dialog
  // through a callback instead of including a stock window itself.
  qv::registers::SetAlteraEstoqueFiscal(
      [](QWidget* pai, const std::vector<qv::registers::LocalAlteracaoEstoque>& locais) {
        // The dialog lives on the stack and is gone when the callback returns, so nothing may keep
        // a pointer to it. It is opened for the fiscal kind of stock.
        TForm_AlteraEstoque dialogo(pai, TTipoEstoque::teFiscal);
        // The rows go in before exec, which blocks until the user closes the dialog. An empty
        // `locais` would open it without rows added here.
        for (const auto& l : locais)
          dialogo.AdicionaLocal(l.produto, l.local, QString::fromStdString(l.descricao), l.atual);
        // Only an accepted dialog gives true; cancelling or closing it gives false.
        return dialogo.exec() == QDialog::Accepted;
      });
  // The production window labels its produced products through the registers' label window.
  TForm_Cadastro_Producao::SetAbreEtiquetas([](std::int64_t producao) {
    // Starts as null and is filled by CriaForm, so it may be used only after the check below has
    // passed.
    qv::registers::TForm_Utilitario_Etiqueta* janela = nullptr;
    // The window is requested by its registered name. On a false answer the callback ends with no
    // search and no message of its own.
    if (!qv::core::gui::API::CriaForm(janela, "TForm_Utilitario_Etiqueta")) return;
    // repaint draws at once, whereas update would wait for the event loop; the window is therefore
    // painted before the search below occupies the thread.
    janela->repaint();
    // Passes on the production's code, from which the label window looks up the products to label.
    janela->PesquisaProdutoProducao(producao);
  });
  // From here on the default second argument is used, unlike the false given for
  // TForm_AlteraEstoque above. That dialog also has no button in the table, while each window
  // registered below has one.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Estoque>("TForm_Cadastro_Fechamento_Estoque");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Inventario>("TForm_Cadastro_Fechamento_Inventario");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Producao>("TForm_Cadastro_Producao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Contagem_Estoque>("TForm_Movimento_Contagem_Estoque");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Pre_Contagem>("TForm_Movimento_Pre_Contagem");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_ControleUsoConsumo>("TForm_Movimento_ControleUsoConsumo");
}

}  // namespace qv::estoque
