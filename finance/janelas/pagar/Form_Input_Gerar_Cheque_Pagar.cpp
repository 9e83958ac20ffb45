/*
 * Collects the data of a cheque that pays a title and writes it through GravaChequePagarDoTitulo.
 * CarregaTitulo comes first: it remembers the title and fills the form from it. The payee and the
 * bank are typed as public codes, and the two lookups turn them into the internal codes
 * codFavorecido_ and codBanco_, where 0 means not found. Salvar checks those codes and the
 * remaining fields, and the dialog closes as accepted only when it returns true.
 */
#include "finance/janelas/pagar/Form_Input_Gerar_Cheque_Pagar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/pagar/ChequePagar.h"
#include "finance/pagar/PagamentoTituloPagar.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Date;
using enum qv::core::TMensagem;

namespace {

QDate ParaQ(Date d) { return QDate(d.Ano(), d.Mes(), d.Dia()); }
Date DeQ(const QDate& d) { return Date(d.year(), d.month(), d.day()); }

}  // namespace

// Builds the form and connects it. The editors are created without a parent; the layouts hand them
// over to the dialog, which then deletes them. Their object names matter, since Campo finds line
// edits by name.
TForm_Input_Gerar_Cheque_Pagar::TForm_Input_Gerar_Cheque_Pagar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Gerar_Cheque_Pagar"));
  setWindowTitle(QStringLiteral("Dados Cheque a Pagar"));
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Dados do Cheque"));
  auto* form = new QFormLayout(grupo);
  auto linha = [](const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  auto data = [](const char* nome) { return EditorData(QString::fromLatin1(nome), QDate::currentDate()); };
  codFavorecidoEd_ = linha("edtCodFavorecido");
  nomeFavorecido_ = new QLabel;
  nomeFavorecido_->setObjectName(QStringLiteral("lblNomeFavorecido"));
  auto* linhaFavorecido = new QWidget;
  auto* favorecido = new QHBoxLayout(linhaFavorecido);
  favorecido->setContentsMargins(0, 0, 0, 0);
  codFavorecidoEd_->setMaximumWidth(90);
  favorecido->addWidget(codFavorecidoEd_);
  favorecido->addWidget(nomeFavorecido_, 1);
  form->addRow(QStringLiteral("Favorecido"), linhaFavorecido);
  tipoPessoa_ = new QComboBox;
  tipoPessoa_->setObjectName(QStringLiteral("cbTipoPessoa"));
  // The letter stored with each item is what Salvar writes. The order matters as well, because
  // PesquisaFavorecido selects by position: 0 for F, 1 for J.
  tipoPessoa_->addItem(QStringLiteral("Física"), QStringLiteral("F"));
  tipoPessoa_->addItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
  form->addRow(QStringLiteral("Tipo de Pessoa"), tipoPessoa_);
  cpfCnpj_ = linha("edtCpfCnpj");
  cpfCnpj_->setMaxLength(20);
  form->addRow(QStringLiteral("CPF/CNPJ"), cpfCnpj_);
  movimento_ = data("edtMovimento");
  form->addRow(QStringLiteral("Data de Movimento"), movimento_);
  terceiro_ = new QCheckBox(QStringLiteral("Cheque de Terceiros"));
  terceiro_->setObjectName(QStringLiteral("chkTerceiro"));
  form->addRow(QString(), terceiro_);
  emissor_ = linha("edtEmissor");
  emissor_->setMaxLength(60);
  form->addRow(QStringLiteral("Emissor"), emissor_);
  banco_ = linha("edtBanco");
  banco_->setMaximumWidth(90);
  nomeBanco_ = new QLabel;
  nomeBanco_->setObjectName(QStringLiteral("lblNomeBanco"));
  auto* linhaBanco = new QWidget;
  auto* bancoLinha = new QHBoxLayout(linhaBanco);
  bancoLinha->setContentsMargins(0, 0, 0, 0);
  bancoLinha->addWidget(banco_);
  bancoLinha->addWidget(nomeBanco_, 1);
  form->addRow(QStringLiteral("Banco"), linhaBanco);
  agencia_ = linha("edtAgencia");
  agencia_->setMaxLength(8);
  form->addRow(QStringLiteral("Agência"), agencia_);
  conta_ = linha("edtConta");
  conta_->setMaxLength(10);
  form->addRow(QStringLiteral("Nº da Conta"), conta_);
  bomPara_ = data("edtBomPara");
  form->addRow(QStringLiteral("Bom para"), bomPara_);
  valor_ = linha("edtValor");
  form->addRow(QStringLiteral("Valor"), valor_);
  numero_ = linha("edtNumeroCheque");
  numero_->setMaxLength(10);
  form->addRow(QStringLiteral("Nº do Cheque"), numero_);
  observacao_ = new QPlainTextEdit;
  observacao_->setObjectName(QStringLiteral("memObservacao"));
  observacao_->setFixedHeight(70);
  form->addRow(QStringLiteral("Observação"), observacao_);
  layout->addWidget(grupo);
  layout->addStretch(1);
  // Keeps these two container rows at their natural height, so that they do not grow when the
  // dialog does.
  for (auto* linhaComNome : {linhaFavorecido, linhaBanco})
    linhaComNome->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* salvar = new QPushButton(QStringLiteral("&Salvar"));
  salvar->setObjectName(QStringLiteral("btnSalvar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(salvar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(salvar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // If Salvar returns false or throws, accept() is not reached and the dialog stays open with
      // what was typed.
      if (Salvar()) accept();
    });
  });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    salvo_ = false;
    reject();
  });
  // Fires on Enter and when the field loses focus. Text that is not a number converts to 0, which
  // the lookup treats as not found.
  connect(codFavorecidoEd_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] { PesquisaFavorecido(codFavorecidoEd_->text().trimmed().toLongLong()); });
  });
  // The bank number is passed as text, so leading zeros survive: "001" does not turn into 1.
  connect(banco_, &QLineEdit::editingFinished, this,
          [this] { qv::ui::guarded([this] { PesquisaBanco(banco_->text().trimmed().toStdString()); }); });
  resize(560, 560);
}

TForm_Input_Gerar_Cheque_Pagar::~TForm_Input_Gerar_Cheque_Pagar() = default;

// Returns null when no line edit has that name; the check box, the labels and the note are not
// found this way.
QLineEdit* TForm_Input_Gerar_Cheque_Pagar::Campo(const char* nome) const {
  return findChild<QLineEdit*>(QString::fromLatin1(nome));
}

// Fills the form from the title and remembers its code for Salvar. A title that cannot be read
// throws before any field is touched.
void TForm_Input_Gerar_Cheque_Pagar::CarregaTitulo(std::int64_t codTitulo) {
  TTituloPagar t;
  if (!t.Read(std::to_string(codTitulo))) throw qv::core::AppError("Título não localizado.");
  codTitulo_ = codTitulo;
  const Date hoje = Date::Hoje();
  const Date vencimento = t.GetCampo("VENCIMENTO").AsDate();
  // The cheque is never proposed for a past day: a title due on the 10th and opened on the 15th
  // gives the 15th, while one due on the 20th keeps the 20th.
  bomPara_->setDate(ParaQ(vencimento < hoje ? hoje : vencimento));
  movimento_->setDate(ParaQ(hoje));
  // This is only a proposal: Salvar parses the text again, so the amount can be changed.
  valor_->setText(QString::fromStdString(t.GetCampo("VALOR").AsCurrency().Formata(2)));
  observacao_->setPlainText(QString::fromStdString("Ref. Título a Pagar de Número: " +
                                                   t.GetCampo("NUMEROTITULO").AsString() + "\r\n" +
                                                   "Com Descrição: " + t.GetCampo("DESCRICAO").AsString() + "\r\n" +
                                                   "Fornecedor: " + t.GetCampo("NOMEFORNECEDOR").AsString()));
  codFavorecidoEd_->setText(QString::number(t.GetCampo("CODEXFORNECEDOR").AsInt64()));
  // setText does not emit editingFinished, so the lookup has to be called here.
  PesquisaFavorecido(t.GetCampo("CODEXFORNECEDOR").AsInt64());
}

// Finds a supplier by external code and keeps the internal one. On success the person type,
// document and issuer are filled from the record, and the result says whether it was found.
bool TForm_Input_Gerar_Cheque_Pagar::PesquisaFavorecido(std::int64_t codigoExterno) {
  auto pessoa = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoExterno));
  pessoa->SetFiltro("FORNECEDOR", qv::core::tcIgual, "S");
  // The code is tested first, so an empty or invalid entry does not reach the server.
  const bool achou = codigoExterno > 0 && pessoa->Read();
  // A miss resets the code to 0; otherwise Salvar would go on using the payee found before.
  codFavorecido_ = achou ? pessoa->GetCampo("CODIGO").AsInt64() : 0;
  nomeFavorecido_->setText(achou ? QString::fromStdString(pessoa->GetCampo("NOME").AsString()) : QString());
  // Type and document are locked while they come from a record and open for typing when there is
  // none.
  tipoPessoa_->setEnabled(!achou);
  cpfCnpj_->setReadOnly(achou);
  if (!achou) {
    tipoPessoa_->setCurrentIndex(0);
    return false;
  }
  const std::string tipo = pessoa->GetCampo("TIPOPESSOA").AsString();
  tipoPessoa_->setCurrentIndex(tipo == "J" ? 1 : 0);
  // Proposes the payee as issuer, but the field stays editable. A new successful lookup overwrites
  // what was typed there.
  emissor_->setText(nomeFavorecido_->text());
  const char* documento = tipo == "F" ? "CPF" : "CNPJ";
  // A record without that document field empties the box instead of asking for a field it does not
  // have.
  cpfCnpj_->setText(pessoa->CampoExiste(documento) ? QString::fromStdString(pessoa->GetCampo(documento).AsString())
                                                   : QString());
  return true;
}

// Same pattern as the payee: the bank is searched by its number, the internal code is kept for
// Salvar, and a miss clears both the code and the name shown.
bool TForm_Input_Gerar_Cheque_Pagar::PesquisaBanco(const std::string& compensacao) {
  auto banco = qv::core::TRegistroClasses::CriaOuGenerica("TBanco");
  banco->SetFiltro("NUMERO", qv::core::tcIgual, compensacao);
  const bool achou = !compensacao.empty() && banco->Read();
  codBanco_ = achou ? banco->GetCampo("CODIGO").AsInt64() : 0;
  nomeBanco_->setText(achou ? QString::fromStdString(banco->GetCampo("NOME").AsString()) : QString());
  return achou;
}

// Checks everything before writing and returns false, with a warning, if something is missing.
// Errors from the write itself come out as exceptions.
bool TForm_Input_Gerar_Cheque_Pagar::Salvar() {
  // Text that is not an amount becomes zero, and the value check below then reports it.
  const Currency valor = Currency::Parse(valor_->text().toStdString()).value_or(Currency());
  std::string faltam;
  // Gathers every failure instead of stopping at the first. With no bank and no cheque number, the
  // one message lists both " - Banco. " and " - Nº do Cheque. ".
  auto falta = [&](bool condicao, const char* texto) {
    if (condicao) faltam += std::string(texto) + "\r\n";
  };
  // Tests the code found and not the text typed, so a supplier number that matched nobody counts
  // as missing. The bank is tested in the same way.
  falta(codFavorecido_ == 0, " - Favorecido. ");
  falta(emissor_->text().trimmed().isEmpty(), " - Nome Emissor. ");
  falta(codBanco_ == 0, " - Banco. ");
  falta(agencia_->text().trimmed().isEmpty(), " - Agência. ");
  falta(conta_->text().trimmed().isEmpty(), " - Nº da Conta. ");
  falta(numero_->text().trimmed().isEmpty(), " - Nº do Cheque. ");
  // Refuses zero and negative amounts alike.
  falta(!(valor > 0), " - Valor. ");
  if (!faltam.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam, TmAdvertencia);
    return false;
  }
  TChequePagar cheque;
  // The cheque receives the internal code, not the external one on the screen; CODBANCO below
  // follows the same rule.
  cheque.SetCampo("CODFAVORECIDO", codFavorecido_);
  cheque.SetCampo("TIPOPESSOA", tipoPessoa_->currentData().toString().toStdString());
  cheque.SetCampo("CNPJ_CPF", cpfCnpj_->text().toStdString());
  cheque.SetCampo("MOVIMENTO", DeQ(movimento_->date()));
  cheque.SetCampo("CHEQUETERCEIRO", terceiro_->isChecked() ? "S" : "N");
  cheque.SetCampo("NOMEEMISSOR", emissor_->text().trimmed().toStdString());
  cheque.SetCampo("CODBANCO", codBanco_);
  cheque.SetCampo("AGENCIA", agencia_->text().trimmed().toStdString());
  cheque.SetCampo("CONTA", conta_->text().trimmed().toStdString());
  cheque.SetCampo("BOMPARA", DeQ(bomPara_->date()));
  cheque.SetCampo("VALOR", valor);
  cheque.SetCampo("NUMEROCHEQUE", numero_->text().trimmed().toStdString());
  cheque.SetCampo("OBSERVACAO", observacao_->toPlainText().toStdString());
  cheque.SetCampo("STATUS", "A");
  cheque.SetCampo("TIPODOCUMENTO", 1);
  // Opened only after the checks, so the warning above does not appear together with a wait
  // notice.
  const qv::core::gui::EsperaAberta espera("Gravando, aguarde...");
  // Relies on the title code stored by CarregaTitulo, which links the cheque to what it pays.
  GravaChequePagarDoTitulo(cheque, codTitulo_);
  // Set only once the write has returned, so a failed one does not mark the cheque as saved.
  salvo_ = true;
  return true;
}

}  // namespace qv::finance
