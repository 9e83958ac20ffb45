/*
 * Lets the user pick which orders to take out of a trip sheet and leaves the choice in two fields
 * for the caller; it removes nothing itself. The constructor loads the sheet's orders into
 * cdsPedidos, Space or the clear button changes their MARCADO flags, and Remover turns the flags
 * into CodigosRemover and NumerosFicam before accepting. The fields mean something only after an
 * accepted dialog, since Cancelar empties both.
 */
#include "fleet/janelas/Form_Input_RemoverPedidoRomaneio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/net/Sessao.h"
#include "fleet/janelas/RomaneioJanelas.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Variant;

// The orders are read during construction, so the sheet's code is a constructor argument and the
// list is ready before the dialog is shown.
TForm_Input_RemoverPedidoRomaneio::TForm_Input_RemoverPedidoRomaneio(std::int64_t codigoRomaneio, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_RemoverPedidoRomaneio"));
  setWindowTitle(QStringLiteral("Remover Pedido Romaneio"));
  resize(640, 420);
  qv::core::gui::DefineGrade(cdsPedidos, {{"MARCADO", qv::core::ftString, 1, "Marcado"},
                                          {"CODIGOROMANEIO", qv::core::ftInteger, 0, "Romaneio", false},
                                          {"CODIGOPEDIDO", qv::core::ftInteger, 0, "Pedido", false},
                                          {"CODEMPRESA", qv::core::ftInteger, 0, "Empresa", false},
                                          {"NUMEROPEDIDO", qv::core::ftInteger, 0, "Número"},
                                          {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"}});
  cdsPedidos.FieldByName("MARCADO").SimNao = true;
  auto* raiz = new QVBoxLayout(this);
  grdPedidos = qv::core::gui::GradeLeitura("grdPedidos", cdsPedidos, modelo_,
                                           {"MARCADO", "NUMEROPEDIDO", "NOMEDESTINATARIO"});
  // Space goes to the focused grid, not to the dialog, so it has to be caught by a filter on the
  // grid.
  grdPedidos->installEventFilter(this);
  raiz->addWidget(grdPedidos, 1);
  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto, void (TForm_Input_RemoverPedidoRomaneio::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    // Buttons in a QDialog are auto-default, so Enter could press one, Remover included; this
    // turns that off.
    b->setAutoDefault(false);
    botoes->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  botao("btnDesmarcarTodos", "&Desmarcar Todos", &TForm_Input_RemoverPedidoRomaneio::DesmarcarTodos);
  botoes->addStretch();
  botao("btnRemover", "&Remover", &TForm_Input_RemoverPedidoRomaneio::Remover);
  botao("btnCancelar", "&Cancelar", &TForm_Input_RemoverPedidoRomaneio::Cancelar);
  raiz->addLayout(botoes);

  qv::ui::guarded([&] {
    qv::ui::EsperaAberta espera("Pesquisando Pedido vinculado ao romaneio.");
    qv::reports::TConsulta q;
    // Both conditions apply together: the order must belong to this sheet and to the logged-in
    // company.
    q.SetFiltroView("CODIGOROMANEIO", qv::core::ftInteger, qv::core::tcIgual, Variant(codigoRomaneio));
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
    qv::data::DataSet lidos;
    q.pesquisaRemovePedidoRomaneio(lidos);
    PreenchePorPosicao(lidos, cdsPedidos, true);
    if (!cdsPedidos.IsEmpty()) cdsPedidos.Last();
  });
}

TForm_Input_RemoverPedidoRomaneio::~TForm_Input_RemoverPedidoRomaneio() {
  if (modelo_) modelo_->Desliga();
}

// Returning true consumes Space so the grid does not act on it too; all other events take the
// normal path.
bool TForm_Input_RemoverPedidoRomaneio::eventFilter(QObject* o, QEvent* e) {
  if (o == grdPedidos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] { MarcaAtual(); });
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Flips the current order and steps down, so repeated Space presses work through the list. With 3
// rows, record 3 is not below the count, so the cursor stays there and another press undoes the
// mark.
void TForm_Input_RemoverPedidoRomaneio::MarcaAtual() {
  if (cdsPedidos.IsEmpty()) return;
  const bool marcar = cdsPedidos.FieldByName("MARCADO").AsString() != "S";
  cdsPedidos.Edit();
  cdsPedidos.FieldByName("MARCADO").SetValue(Variant(marcar ? "S" : "N"));
  cdsPedidos.Post();
  if (cdsPedidos.RecNo() < cdsPedidos.RecordCount()) cdsPedidos.Next();
}

void TForm_Input_RemoverPedidoRomaneio::DesmarcarTodos() {
  if (cdsPedidos.IsEmpty()) {
    API::Mensagem("Não há pedido para remover da seleção!", TMensagem::TmAdvertencia);
    return;
  }
  qv::ui::EsperaAberta espera("Limpando registros selecionados.");
  const int atual = cdsPedidos.RecNo();
  for (cdsPedidos.First(); !cdsPedidos.Eof(); cdsPedidos.Next())
    if (cdsPedidos.FieldByName("MARCADO").AsString() == "S") {
      cdsPedidos.Edit();
      cdsPedidos.FieldByName("MARCADO").SetValue(Variant("N"));
      cdsPedidos.Post();
    }
  // The loop leaves the cursor past the end; this returns it to the user's row, and the focus then
  // goes back to the grid so that Space works again.
  if (atual > 0) cdsPedidos.SetRecNo(atual);
  grdPedidos->setFocus();
}

// Counts first and collects afterwards, so a refused selection leaves the result fields untouched.
// A sheet must keep at least one order: 3 marked out of 3 is refused, 2 out of 3 goes on.
void TForm_Input_RemoverPedidoRomaneio::Remover() {
  int marcados = 0;
  for (cdsPedidos.First(); !cdsPedidos.Eof(); cdsPedidos.Next())
    if (cdsPedidos.FieldByName("MARCADO").AsString() == "S") ++marcados;
  // The first test matters for an empty list, where 0 equals 0; that case falls through to the
  // message asking for a selection.
  if (marcados > 0 && marcados == cdsPedidos.RecordCount()) {
    API::Mensagem("Não é permitido remover todos os pedidos do romaneio selecionado. Para remover todos basta "
                  "excluir o romaneio selecionado!",
                  TMensagem::TmAdvertencia);
    return;
  }
  // An attempt with nothing marked has already filled NumerosFicam while the dialog stayed open,
  // so without this the next attempt would append to the old text.
  CodigosRemover.clear();
  NumerosFicam.clear();
  {
    qv::ui::EsperaAberta espera("Exportando Pedido(s) para remoção.");
    // Unmarked orders go into a text list by number, marked ones into a vector by internal code.
    // With orders 10, 11 and 12 and only 11 marked, NumerosFicam becomes "10, 12" and
    // CodigosRemover holds the code of 11.
    for (cdsPedidos.First(); !cdsPedidos.Eof(); cdsPedidos.Next()) {
      if (cdsPedidos.FieldByName("MARCADO").AsString() == "S")
        CodigosRemover.push_back(cdsPedidos.FieldByName("CODIGOPEDIDO").AsInteger());
      else
        NumerosFicam += (NumerosFicam.empty() ? "" : ", ") + cdsPedidos.FieldByName("NUMEROPEDIDO").AsString();
    }
  }
  if (CodigosRemover.empty()) {
    API::Mensagem("É necessário selecionar pelo menos um pedido!", TMensagem::TmAdvertencia);
    return;
  }
  accept();
}

// Wipes the marks as well as both results, so a caller that looks at the fields after a cancel
// finds them empty.
void TForm_Input_RemoverPedidoRomaneio::Cancelar() {
  for (cdsPedidos.First(); !cdsPedidos.Eof(); cdsPedidos.Next())
    if (cdsPedidos.FieldByName("MARCADO").AsString() == "S") {
      cdsPedidos.Edit();
      cdsPedidos.FieldByName("MARCADO").SetValue(Variant("N"));
      cdsPedidos.Post();
    }
  CodigosRemover.clear();
  NumerosFicam.clear();
  reject();
}

}  // namespace qv::frota
