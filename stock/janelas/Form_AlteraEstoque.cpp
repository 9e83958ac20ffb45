/*
 * Lets the user type a new quantity for each stock location of a product and books only the
 * differences. The rows live in cds_: AdicionaLocal gives both quantities the same value, FormShow
 * builds one grid row with an editor per record, and each editor writes back to its own record.
 * btnSalvarClick then compares the two quantities and sends the difference to the fiscal or the
 * reserve ledger, as tipoEstoque_ says. The rows have to be in cds_ before the dialog is shown,
 * because showing it builds the grid.
 */
#include "stock/janelas/Form_AlteraEstoque.h"

#include <functional>

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "stock/ControleEstoque.h"
#include "stock/ControleEstoqueReserva.h"

namespace qv::estoque {

using qv::data::TFieldType;

namespace {

// The quantity editor: Enter goes on to the next row's quantity.
class CampoQuantidade : public QDoubleSpinBox {
 public:
  CampoQuantidade(QWidget* parent, std::function<void()> proximo)
      : QDoubleSpinBox(parent), proximo_(std::move(proximo)) {}

 protected:
  // The base class goes first because on Enter it turns the typed text into the value; only then
  // does the focus move on. The main Enter and the keypad Enter arrive as different keys, so both
  // are tested.
  void keyPressEvent(QKeyEvent* e) override {
    QDoubleSpinBox::keyPressEvent(e);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) proximo_();
  }

 private:
  std::function<void()> proximo_;
};

}  // namespace

TForm_AlteraEstoque::TForm_AlteraEstoque(QWidget* parent, TTipoEstoque pTipoEstoque)
    : QDialog(parent), tipoEstoque_(pTipoEstoque), cds_(std::make_unique<qv::data::DataSet>()) {
  setObjectName(QStringLiteral("Form_AlteraEstoque"));
  setWindowTitle(QStringLiteral("Altera Estoque"));
  setModal(true);
  resize(560, 360);
  auto* layout = new QVBoxLayout(this);
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1Tab1"));
  auto* linhaFaixa = new QHBoxLayout(faixa);
  linhaFaixa->setContentsMargins(0, 0, 0, 0);
  auto* acoes = new qv::ui::RibbonGroup(QStringLiteral("Ações"), faixa);
  auto* salvar = acoes->addButton(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  auto* cancelar = acoes->addButton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
  linhaFaixa->addWidget(acoes);
  linhaFaixa->addStretch(1);
  layout->addWidget(faixa);
  grade_ = new QTableWidget(0, 3, this);
  grade_->setObjectName(QStringLiteral("cxGrid1"));
  grade_->setHorizontalHeaderLabels({QStringLiteral("Estoque"), QStringLiteral("Quant. Atual"),
                                     QStringLiteral("Nova Quantidade")});
  grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
  grade_->setColumnWidth(2, 150);
  grade_->verticalHeader()->setVisible(false);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(grade_, 1);
  connect(salvar, &QToolButton::clicked, this, [this] { btnSalvarClick(); });
  connect(cancelar, &QToolButton::clicked, this, [this] { btnCancelarClick(); });

  // QUANTITADEATUAL stays as the starting point and QUANTIDADE takes what is typed; saving works
  // on the difference of the two. The index on ESTOQUE fixes the row order, and since the editors
  // do not touch that field, a record keeps its number while they are in use.
  cds_->AddFieldDef("PRODUTO", TFieldType::ftInteger);
  cds_->AddFieldDef("ESTOQUE", TFieldType::ftInteger);
  cds_->AddFieldDef("ESTOQUEDESCRICAO", TFieldType::ftString, 60);
  cds_->AddFieldDef("QUANTITADEATUAL", TFieldType::ftFloat);
  cds_->AddFieldDef("QUANTIDADE", TFieldType::ftFloat);
  cds_->CreateDataSet();
  cds_->SetIndexFieldNames("ESTOQUE");
}

// Defined here because the header only forward-declares DataSet, and unique_ptr needs the full
// type to delete it.
TForm_AlteraEstoque::~TForm_AlteraEstoque() = default;

void TForm_AlteraEstoque::AdicionaLocal(std::int64_t produto, std::int64_t estoque, const QString& descricao,
                                        double atual) {
  cds_->Append();
  cds_->FieldByName("PRODUTO").SetValue(produto);
  cds_->FieldByName("ESTOQUE").SetValue(estoque);
  cds_->FieldByName("ESTOQUEDESCRICAO").SetValue(descricao.toStdString());
  cds_->FieldByName("QUANTITADEATUAL").SetValue(atual);
  cds_->FieldByName("QUANTIDADE").SetValue(atual);
  cds_->Post();
  // The grid no longer matches the records, so the next show builds it again.
  montada_ = false;
}

QDoubleSpinBox* TForm_AlteraEstoque::EditorQuantidade(int linha) const {
  // Null for a row that does not exist, which is how Enter on the last row finds nowhere to go and
  // leaves the focus alone.
  return qobject_cast<QDoubleSpinBox*>(grade_->cellWidget(linha, 2));
}

void TForm_AlteraEstoque::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// One row per dataset row; the quantity editor cannot go below 0 for the fiscal stock nor above 0
// for the reserve.
void TForm_AlteraEstoque::FormShow() {
  // A dialog can be shown more than once; without the flag a second show would build new editors
  // over the ones in use.
  if (montada_) return;
  montada_ = true;
  grade_->setRowCount(cds_->RecordCount());
  int linha = 0;
  for (cds_->First(); !cds_->Eof(); cds_->Next(), ++linha) {
    auto* nome = new QTableWidgetItem(QString::fromStdString(cds_->FieldByName("ESTOQUEDESCRICAO").AsString()));
    nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
    grade_->setItem(linha, 0, nome);
    auto* atual = new QTableWidgetItem(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                           .toString(cds_->FieldByName("QUANTITADEATUAL").AsFloat(), 'f', 2));
    atual->setFlags(atual->flags() & ~Qt::ItemIsEditable);
    atual->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade_->setItem(linha, 1, atual);
    auto* editor = new CampoQuantidade(grade_, [this, linha] {
      if (auto* proximo = EditorQuantidade(linha + 1)) proximo->setFocus();
    });
    editor->setObjectName(QStringLiteral("QUANTIDADE_%1").arg(linha));
    editor->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    editor->setDecimals(2);
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setAlignment(Qt::AlignRight);
    editor->setStyleSheet(QStringLiteral("QDoubleSpinBox { background: white; color: black; }"));
    const bool fiscal = tipoEstoque_ == TTipoEstoque::teFiscal;
    editor->setRange(fiscal ? 0 : -1e9, fiscal ? 1e9 : 0);
    // The value is set before valueChanged is connected. The editor rounds to 2 decimals, so a
    // stored 1.234 shows as 1.23; connected earlier, that rounding would be written back and saved
    // as a change of -0.004.
    editor->setValue(cds_->FieldByName("QUANTIDADE").AsFloat());
    // Editors can be used in any order, so each keeps its record number and returns to that record
    // before writing.
    const int recNo = cds_->RecNo();
    connect(editor, &QDoubleSpinBox::valueChanged, this, [this, recNo](double v) {
      cds_->SetRecNo(recNo);
      cds_->Edit();
      cds_->FieldByName("QUANTIDADE").SetValue(v);
      cds_->Post();
    });
    grade_->setCellWidget(linha, 2, editor);
  }
  cds_->First();
  if (auto* primeiro = EditorQuantidade(0)) primeiro->setFocus();
}

void TForm_AlteraEstoque::btnSalvarClick() {
  auto* ui = &qv::ui::service();
  ui->showWait(QStringLiteral("Ajustando Estoque"), true);
  grade_->setEnabled(false);
  // A failure comes back as false instead of an exception, so the wait notice is closed and the
  // grid enabled again either way.
  const bool salvou = qv::ui::guarded([&] {
    // Every changed line in one batch; an unchanged grid sends nothing.
    qv::core::EmLote(tipoEstoque_ == TTipoEstoque::teFiscal ? "TControleEstoque" : "TControleEstoqueReserva", [&] {
      for (cds_->First(); !cds_->Eof(); cds_->Next()) {
        const double atual = cds_->FieldByName("QUANTITADEATUAL").AsFloat();
        const double nova = cds_->FieldByName("QUANTIDADE").AsFloat();
        // Comparing doubles exactly works here because an untouched row still holds the same value
        // twice. Going from 10 to 7.5 writes -2.5; in the reserve, where the editor allows 0 or
        // below, going from -4 to -6 writes -2.
        if (nova == atual) continue;
        const auto produto = cds_->FieldByName("PRODUTO").AsInteger();
        const auto estoque = cds_->FieldByName("ESTOQUE").AsInteger();
        if (tipoEstoque_ == TTipoEstoque::teFiscal)
          TControleEstoque::BaixaEstoque(TEstoqueManual{produto, estoque, nova - atual});
        else
          TControleEstoqueReserva::BaixaEstoque(TEstoqueReservaManual{produto, estoque, nova - atual});
      }
    });
  });
  ui->closeWait();
  grade_->setEnabled(true);
  // A failed save keeps the dialog open (its error already shown); an unchanged one closes as saved.
  if (salvou) accept();
}

void TForm_AlteraEstoque::btnCancelarClick() { reject(); }

}  // namespace qv::estoque
