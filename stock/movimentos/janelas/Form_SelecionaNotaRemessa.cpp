/*
 * Lets the user pick one remittance note of a product from a grid. The caller sets codigoproduto
 * and codigofornecedor, calls carreganotas to fill cdsNotas, and then runs the dialog. The grid
 * shows that same data set through modelo_, so the row the user stands on is also the set's
 * current row, and that is how the choice gets back to the caller.
 */
#include "stock/movimentos/janelas/Form_SelecionaNotaRemessa.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::estoque {

using qv::core::ftDate;
using qv::core::ftFloat;
using qv::core::ftInteger;
using qv::core::ftString;

TForm_SelecionaNotaRemessa::TForm_SelecionaNotaRemessa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_SelecionaNotaRemessa"));
  setWindowTitle(QStringLiteral("Notas Remessa"));
  resize(640, 320);
  // The fields are defined before the model and the grid are attached to the set. TOTAL is
  // declared with the others, but carreganotas works it out row by row.
  qv::core::gui::DefineGrade(cdsNotas, {{"PRODUTO", ftInteger, 0, "Produto", false},
                                        {"CODNOTA", ftInteger, 0, "Código Nota", false},
                                        {"NUMERONOTA", ftInteger, 0, "Nota"},
                                        {"DATAEMISSAO", ftDate, 0, "Emissão", false},
                                        {"CODLOCALESTOQUE", ftInteger, 0, "Local", false},
                                        {"DESCRICAOLOCALESTOQUE", ftString, 60, "Estoque"},
                                        {"QDENTRADA", ftFloat, 0, "Entrada"},
                                        {"QDSAIDA", ftFloat, 0, "Saída"},
                                        {"TOTAL", ftFloat, 0, "Total"}});
  auto* l = new QVBoxLayout(this);
  grade_ = new QTableView(this);
  grade_->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsNotas);
  qv::core::gui::LigaGrid(grade_, modelo_.get());
  grade_->verticalHeader()->setVisible(false);
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  l->addWidget(grade_, 1);
  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton(QStringLiteral("Confirmar"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnConfirmar"));
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancelar"));
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double click confirms the row directly. With no rows there is no note to hand back, so the
  // click is ignored.
  connect(grade_, &QTableView::doubleClicked, this, [this] {
    if (!cdsNotas.IsEmpty()) accept();
  });
  l->addWidget(botoes);
}

// The model is detached while both ends still exist. Members are destroyed in reverse order,
// modelo_ before cdsNotas, and the grid, being a child widget, goes later in the base class
// destructor.
TForm_SelecionaNotaRemessa::~TForm_SelecionaNotaRemessa() { modelo_->Desliga(); }

bool TForm_SelecionaNotaRemessa::carreganotas() {
  cdsNotas.EmptyDataSet();
  qv::reports::TConsulta().EstoqueProdutoDeposito(codigoproduto, codigofornecedor, cdsNotas);
  // The server leaves out notes whose goods all went back; what remains is entry less exit.
  for (cdsNotas.First(); !cdsNotas.Eof(); cdsNotas.Next()) {
    cdsNotas.Edit();
    cdsNotas.FieldByName("TOTAL").SetValue(cdsNotas.FieldByName("QDENTRADA").AsFloat() -
                                           cdsNotas.FieldByName("QDSAIDA").AsFloat());
    cdsNotas.Post();
  }
  // The filter tests the TOTAL that the loop has just posted: 10 in and 4 out leaves 6 and the
  // note is listed, while 10 in and 10 out leaves 0 and it is hidden.
  cdsNotas.SetFilter([](const qv::data::Registro& r) { return r["TOTAL"].AsDouble() != 0; });
  cdsNotas.SetFiltered(true);
  // Back to the first visible row, because the loop left the cursor at the end and the current row
  // counts as the choice.
  cdsNotas.First();
  qv::ui::service().closeWait();
  return !cdsNotas.IsEmpty();
}

}  // namespace qv::estoque
