#include "purchases/janelas/DialogosNotaEntrada.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::compras {

using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Variant;

TForm_Input_TotalizadorNotaEntrada::TForm_Input_TotalizadorNotaEntrada(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_TotalizadorNotaEntrada"));
  setWindowTitle(QStringLiteral("Totais"));
  resize(620, 420);
  qv::core::gui::DefineGrade(cdsTotais, {{"DESCRICAO", qv::core::ftString, 60, "Descrição"},
                                         {"VALOR", qv::core::ftCurrency, 0, "Valor"},
                                         {"VALORITEM", qv::core::ftCurrency, 0, "Valor Item"}});
  auto* v = new QVBoxLayout(this);
  grid_ = new QTableView;
  grid_->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsTotais);
  qv::core::gui::LigaGrid(grid_, modelo_.get());
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(grid_, 1);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"));
  fechar->setObjectName(QStringLiteral("btnFechar"));
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  h->addWidget(fechar);
  v->addLayout(h);
  MostraValorItem(false);
}

TForm_Input_TotalizadorNotaEntrada::~TForm_Input_TotalizadorNotaEntrada() { modelo_->Desliga(); }

void TForm_Input_TotalizadorNotaEntrada::Adiciona(const std::string& descricao, const Currency& valor,
                                                  const Currency* valorItem) {
  cdsTotais.Append();
  cdsTotais.FieldByName("DESCRICAO").SetValue(Variant(descricao));
  cdsTotais.FieldByName("VALOR").SetValue(Variant(valor));
  if (valorItem) cdsTotais.FieldByName("VALORITEM").SetValue(Variant(*valorItem));
  cdsTotais.Post();
}

void TForm_Input_TotalizadorNotaEntrada::MostraValorItem(bool mostra) {
  const int c = modelo_->ColunaDoCampo("VALORITEM");
  if (c < 0) return;
  grid_->setColumnHidden(c, !mostra);
  if (mostra) grid_->setColumnWidth(0, 337);
}

TForm_Input_Forma_Pagamento_NotaEntrada::TForm_Input_Forma_Pagamento_NotaEntrada(const qv::data::DataSet& tipos,
                                                                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Forma_Pagamento_NotaEntrada"));
  setWindowTitle(QStringLiteral("Forma de Pagamento"));
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Dados"));
  auto* f = new QFormLayout(grupo);
  cbForma_ = new QComboBox;
  cbForma_->setObjectName(QStringLiteral("lcbFormaPagamento"));
  auto& lista = const_cast<qv::data::DataSet&>(tipos);
  for (lista.First(); !lista.Eof(); lista.Next()) {
    codigos_.push_back(lista.FieldByName("CODIGO").AsString());
    cbForma_->addItem(qv::core::gui::QStr(lista.FieldByName("DESCRICAO").AsString()));
  }
  lista.First();
  if (cbForma_->count() > 0) cbForma_->setCurrentIndex(0);
  edValor_ = new QLineEdit;
  edValor_->setObjectName(QStringLiteral("edValorTotalNota"));
  edValor_->setReadOnly(true);
  f->addRow(QStringLiteral("Forma de Pagamento"), cbForma_);
  f->addRow(QStringLiteral("Valor Total Nota"), edValor_);
  v->addWidget(grupo);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  auto* gravar = new QPushButton(QStringLiteral("Gravar"));
  gravar->setObjectName(QStringLiteral("btnGravar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(gravar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnGravarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnCancelarClick(); }); });
  h->addWidget(gravar);
  h->addWidget(cancelar);
  v->addLayout(h);
}

void TForm_Input_Forma_Pagamento_NotaEntrada::SetValorTotalNota(const QString& texto) { edValor_->setText(texto.toUpper()); }

void TForm_Input_Forma_Pagamento_NotaEntrada::btnGravarClick() {
  if (!API::Mensagem("Deseja realmente confirmar a operação?", qv::core::TmConfirma)) return;
  const int i = cbForma_->currentIndex();
  SetInseriuFormaPagamento(i >= 0);
  if (i >= 0) SetCodigoFormaPagamento(codigos_[static_cast<std::size_t>(i)]);
  accept();
}

void TForm_Input_Forma_Pagamento_NotaEntrada::btnCancelarClick() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", qv::core::TmConfirma)) return;
  reject();
}

}  // namespace qv::compras
