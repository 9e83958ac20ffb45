/*
 * Offers a list of vehicles and hands the choice back through the dataset itself: the row that is
 * current when the dialog is accepted is the answer. The constructor creates the empty table and
 * binds the grid to it, so the caller adds rows after construction and before showing. Cancelling
 * leaves no rows, which tells the caller that nothing was chosen.
 */
#include "fiscal/nfe/janelas/Form_Input_Veiculos_Transportador_NFe.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"

namespace qv::nfe {

TForm_Input_Veiculos_Transportador_NFe::TForm_Input_Veiculos_Transportador_NFe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Veiculos_Transportador_NFe"));
  setWindowTitle(QStringLiteral("Seleção de Veículos"));
  setModal(true);
  auto& d = cdsVeiculoTransportadorNF;
  d.AddFieldDef("PLACA", qv::core::ftString, 10);
  d.AddFieldDef("DESCRICAO", qv::core::ftString, 50);
  d.AddFieldDef("UF", qv::core::ftString, 2);
  d.CreateDataSet();
  // Labels can be set only now, because the fields are looked up after CreateDataSet has built the
  // table.
  d.FieldByName("PLACA").DisplayLabel = "Placa";
  d.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  auto* v = new QVBoxLayout(this);
  // UF stays out of the grid but remains in the row, so the state comes along with the chosen
  // plate.
  grid_ = qv::core::gui::GradeLeitura("grVeiculos", d, modelo_, {"PLACA", "DESCRICAO"});
  // A double click takes the vehicle, as "Confirmar" does.
  connect(grid_, &QTableView::doubleClicked, this, [this] { btnConfirmarClick(); });
  v->addWidget(grid_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"));
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  confirmar->setDefault(true);
  connect(confirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
  auto* cancelar = new QPushButton(QStringLiteral("C&ancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(cancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  v->addLayout(botoes);
  resize(460, 300);
}

// Runs while the grid, the model and the dataset all still exist; members and child widgets are
// destroyed after this body.
TForm_Input_Veiculos_Transportador_NFe::~TForm_Input_Veiculos_Transportador_NFe() {
  qv::core::gui::DesligaEditores(this);
}

// The dataset is left untouched, since its cursor carries the choice.
void TForm_Input_Veiculos_Transportador_NFe::btnConfirmarClick() { accept(); }

void TForm_Input_Veiculos_Transportador_NFe::btnCancelarClick() {
  cdsVeiculoTransportadorNF.EmptyDataSet();
  reject();
}

}  // namespace qv::nfe
