/*
 * Puts the purchases module within reach of the rest of the application by handing its ribbon
 * commands, permission entries, data classes and windows to the shared registries.
 * RegistraJanelasCompras is the one entry point: it passes on the two constant tables, then the
 * classes, then each window type under a text name. That name ties the parts together, because a
 * command row holds only text and the window type is known only here. The permission rows use the
 * same names without the leading T.
 */
#include "purchases/janelas/JanelasCompras.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/RegistroJanelas.h"
#include "purchases/NotaEntrada.h"
#include "purchases/janelas/Form_Cadastro_MDe.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/janelas/Form_Input_Divergencia_PedidoCompra_NotaEntrada.h"
#include "purchases/janelas/Form_Movimento_Pedido_Compra.h"
#include "purchases/janelas/Form_Movimento_Produto_Transferencia_NotaEntrada.h"

namespace qv::compras {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {500, "tabMovimento", "", "Pedido de Compra", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Pedido_Compra"},
    {520, "tabMovimento", "", "Transferência Produto Via Nota", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Produto_Transferencia_NotaEntrada"},
    {710, "tabDocumentoFiscais", "Entrada", "Nota Fiscal (Mod 01 - 55)", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_NotasEntrada"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Movimentos", 221, "Pedido de Compra", "Form_Movimento_Pedido_Compra", 1, "Consultar"},
    {"Movimentos", 221, "Pedido de Compra", "Form_Movimento_Pedido_Compra", 2, "Inserir"},
    {"Movimentos", 221, "Pedido de Compra", "Form_Movimento_Pedido_Compra", 3, "Alterar"},
    {"Movimentos", 221, "Pedido de Compra", "Form_Movimento_Pedido_Compra", 4, "Excluir"},
    {"Movimentos", 222, "Transferência Produto Via Nota", "Form_Movimento_Produto_Transferencia_NotaEntrada", 1, "Consultar"},
    {"Movimentos", 222, "Transferência Produto Via Nota", "Form_Movimento_Produto_Transferencia_NotaEntrada", 2, "Inserir"},
    {"Movimentos", 222, "Transferência Produto Via Nota", "Form_Movimento_Produto_Transferencia_NotaEntrada", 3, "Alterar"},
    {"Movimentos", 222, "Transferência Produto Via Nota", "Form_Movimento_Produto_Transferencia_NotaEntrada", 4, "Excluir"},
    {"Documentos Fiscais", 501, "Entrada NF-e", "Form_Cadastro_NotasEntrada", 1, "Consultar"},
    {"Documentos Fiscais", 501, "Entrada NF-e", "Form_Cadastro_NotasEntrada", 2, "Inserir"},
    {"Documentos Fiscais", 501, "Entrada NF-e", "Form_Cadastro_NotasEntrada", 3, "Alterar"},
    {"Documentos Fiscais", 501, "Entrada NF-e", "Form_Cadastro_NotasEntrada", 4, "Excluir"},
    {"Documentos Fiscais", 501, "Entrada NF-e", "Form_Cadastro_NotasEntrada", 5, "Opções Fiscais"},
    {"Documentos Fiscais", 501, "Entrada NF-e", "Form_Cadastro_NotasEntrada", 6, "Imprimir"},
    {"Documentos Fiscais", 510, "Manifestação NF-e", "Form_Cadastro_MDe", 1, "Consultar"},
};

}  // namespace

void RegistraJanelasCompras() {
  // Both tables are constexpr at namespace scope, so they last for the whole run and their rows
  // stay valid after this function returns.
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesCompras();
  // The text must equal the last column of the matching row in kComandosDaSala, letter for letter.
  // The compiler checks the type but not the string, so a renamed window has to be changed in both
  // places.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NotasEntrada>("TForm_Cadastro_NotasEntrada");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Pedido_Compra>("TForm_Movimento_Pedido_Compra");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Produto_Transferencia_NotaEntrada>(
      "TForm_Movimento_Produto_Transferencia_NotaEntrada");
  // This window has no row in either table above: no ribbon button and no right of its own come
  // from here.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_Divergencia_PedidoCompra_NotaEntrada>(
      "TForm_Input_Divergencia_PedidoCompra_NotaEntrada");
  // Unlike the window before it, this one has a right, code 510 with "Consultar" alone, but still
  // no ribbon button in kComandosDaSala.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_MDe>("TForm_Cadastro_MDe");
}

}  // namespace qv::compras
