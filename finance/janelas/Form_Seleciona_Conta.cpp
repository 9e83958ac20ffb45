/*
 * Asks for one account through a combo box filled once, in the constructor, and leaves the answer
 * in the public Codigo and RespostaForm for the caller to read after the window closes. FormCreate
 * has to run last in the constructor, as it fills the box created there. Each button sets
 * RespostaForm before it ends the dialog, so the answer is in place when a modal call returns.
 */
#include "finance/janelas/Form_Seleciona_Conta.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/gui/ListasCadastro.h"
#include "finance/Conta.h"

namespace qv::finance {

TForm_Seleciona_Conta::TForm_Seleciona_Conta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Seleciona_Conta"));
  setWindowTitle(QStringLiteral("Selecione a Conta"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Selecione a Conta"), this));
  cmbConta_ = new QComboBox(this);
  cmbConta_->setObjectName(QStringLiteral("cmbConta"));
  cmbConta_->setMinimumWidth(360);
  layout->addWidget(cmbConta_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  confirmar->setObjectName(QStringLiteral("cxButton2"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("cxButton1"));
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(confirmar, &QPushButton::clicked, this, [this] { cxButton2Click(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { cxButton1Click(); });
  FormCreate();
}

void TForm_Seleciona_Conta::FormCreate() {
  TConta filtro;
  filtro.SetFiltro("GERABOLETO", qv::core::tcIgual, "S");
  filtro.SetFiltro("ATIVO", qv::core::tcIgual, "S");
  filtro.SetFiltro("CONTABANCARIA", qv::core::tcIgual, "S");
  filtro.BDToList(cdsContas_);
  qv::core::gui::ListaNaCaixa(cmbConta_, cdsContas_);
  if (cmbConta_->count() > 0) cmbConta_->setCurrentIndex(0);
}

void TForm_Seleciona_Conta::cxButton2Click() {
  RespostaForm = qv::core::TRespostaForm::rfConfirma;
  // An empty box has index -1 and gives 0, although the answer is still rfConfirma, so a caller
  // has to test Codigo as well.
  Codigo = cmbConta_->currentIndex() >= 0 ? cmbConta_->currentData().toLongLong() : 0;
  accept();
}

void TForm_Seleciona_Conta::cxButton1Click() {
  // Codigo keeps its value, which is 0 unless an earlier confirmation filled it.
  RespostaForm = qv::core::TRespostaForm::rfCancelar;
  reject();
}

}  // namespace qv::finance
