/*
 * Asks for one payment date and one account and keeps them for the caller to read after the dialog
 * closes. Confirmar copies the widgets into data_ and conta_ only when an account is chosen;
 * Cancelar resets both to zero once the user agrees. An account of 0 therefore means that nothing
 * was confirmed.
 */
#include "finance/janelas/pagar/Form_DataPagamento_Conta_TituloPagar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/ListasCadastro.h"
#include "platform/data/DataSet.h"

namespace qv::finance {

using qv::core::gui::API;
using enum qv::core::TMensagem;

TForm_DataPagamento_Conta_TituloPagar::TForm_DataPagamento_Conta_TituloPagar(qv::data::DataSet& contas,
                                                                             QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_DataPagamento_Conta_TituloPagar"));
  setWindowTitle(QStringLiteral("Informações Pagamento"));
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Dados"));
  auto* form = new QFormLayout(grupo);
  dataPagamento_ = new qv::core::gui::DateEdit(QDate::currentDate());
  dataPagamento_->setObjectName(QStringLiteral("dedtDataPagamento"));
  dataPagamento_->setCalendarPopup(true);
  dataPagamento_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  contas_ = new QComboBox;
  contas_->setObjectName(QStringLiteral("lcbContaPagamento"));
  // The blank entry goes in first, so no account is chosen until the user picks one. Its code 0 is
  // what Confirmar refuses.
  contas_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  qv::core::gui::ListaNaCaixa(contas_, contas);
  form->addRow(QStringLiteral("Data Pagamento Títulos"), dataPagamento_);
  form->addRow(QStringLiteral("Conta de Pagamento"), contas_);
  layout->addWidget(grupo);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"));
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  auto* cancelar = new QPushButton(QStringLiteral("Ca&ncelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(confirmar, &QPushButton::clicked, this, &TForm_DataPagamento_Conta_TituloPagar::Confirmar);
  connect(cancelar, &QPushButton::clicked, this, &TForm_DataPagamento_Conta_TituloPagar::Cancelar);
}

void TForm_DataPagamento_Conta_TituloPagar::Confirmar() {
  // Also covers a box with no current item, whose empty data converts to 0.
  if (contas_->currentData().toLongLong() <= 0) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Conta de Pagamento. \r\n",
                  TmAdvertencia);
    return;
  }
  const QDate d = dataPagamento_->date();
  // Both values are stored before accept() closes the dialog, so they are ready when the caller
  // continues.
  data_ = qv::data::Date(d.year(), d.month(), d.day());
  conta_ = contas_->currentData().toLongLong();
  accept();
}

// Answering no leaves the dialog open with its contents. Esc goes straight to QDialog's reject
// without this question; data_ and conta_ then still hold the zeros they started with, unless
// something was confirmed earlier.
void TForm_DataPagamento_Conta_TituloPagar::Cancelar() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  data_ = {};
  conta_ = 0;
  reject();
}

}  // namespace qv::finance
