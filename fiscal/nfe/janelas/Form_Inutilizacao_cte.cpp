/*
 * Collects a year, a series, a number range and a justification, and closes with OK only once they
 * pass validation. Salvar checks the raw texts and sets saida before accepting; Faixa then
 * converts the same widgets into numbers, so it is meant to be read after a successful Salvar and
 * while the dialog still exists. An event filter on the four numeric fields turns Enter and Escape
 * into focus moves.
 */
#include "fiscal/nfe/janelas/Form_Inutilizacao_cte.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::gui::API;
using enum qv::core::TMensagem;

TForm_Inutilizacao_cte::TForm_Inutilizacao_cte(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Inutilizacao_cte"));
  setWindowTitle(QStringLiteral("Inutilizar Ct-e"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto campo = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    // The pattern also matches an empty text, so the validator keeps out anything but digits while
    // Salvar has to check for missing values.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->installEventFilter(this);
    return e;
  };
  medtAno = campo("medtAno", 2);
  // Two digits with a leading zero: 2007 gives 7 and then "07", which meets the length check in
  // Salvar.
  medtAno->setText(QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0')));
  medtSerie = campo("medtSerie", 3);
  medtNumInicial = campo("medtNumInicial", 9);
  medtNumFinal = campo("medtNumFinal", 9);
  // This box gets no event filter, so Enter still starts a new line in the text.
  mmoJustificativa = new QPlainTextEdit;
  mmoJustificativa->setObjectName(QStringLiteral("mmoJustificativa"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Ano")), 0, 0);
  g->addWidget(medtAno, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Série")), 0, 2);
  g->addWidget(medtSerie, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Numeração inicial")), 1, 0);
  g->addWidget(medtNumInicial, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Numeração Final")), 1, 2);
  g->addWidget(medtNumFinal, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Justificativa")), 2, 0, 1, 4);
  g->addWidget(mmoJustificativa, 3, 0, 1, 4);
  auto* salvar = new QPushButton(QStringLiteral("Salvar"));
  salvar->setObjectName(QStringLiteral("btnSalvar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  g->addWidget(salvar, 4, 2);
  g->addWidget(cancelar, 4, 3);
  connect(salvar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Salvar(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(460, 280);
}

// Returning true consumes the key. Otherwise the dialog would also handle it, with Enter able to
// press a button and Escape closing the window.
bool TForm_Inutilizacao_cte::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (k == Qt::Key_Escape) {
      focusPreviousChild();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, e);
}

// The first group of errors is gathered and shown in one message, so the user can correct them
// together; the order of the range is tested only after these pass.
bool TForm_Inutilizacao_cte::Salvar() {
  QStringList erros;
  if (medtAno->text().size() != 2) erros << QStringLiteral("Preencha o ano com 2 dígitos.");
  if (medtSerie->text().isEmpty()) erros << QStringLiteral("Preencha a série.");
  if (medtNumInicial->text().isEmpty()) erros << QStringLiteral("Preencha o número inicial.");
  if (medtNumFinal->text().isEmpty()) erros << QStringLiteral("Preencha o número final.");
  // Both ends count: 1 to 10000 is 10000 numbers and passes, 1 to 10001 is refused. A backward
  // range such as 20 to 10 gives -9, passes here and is caught by the later test.
  if (!medtNumInicial->text().isEmpty() && !medtNumFinal->text().isEmpty() &&
      medtNumFinal->text().toLongLong() - medtNumInicial->text().toLongLong() + 1 > 10000)
    erros << QStringLiteral("Quantidade máxima de numeração a inutilizar ultrapassa o limite (10.000 números).");
  if (mmoJustificativa->toPlainText().size() < 15)
    erros << QStringLiteral("A Justificativa deve conter no mínimo 15 caracteres .");
  if (!erros.isEmpty()) {
    API::Mensagem("Erro na Validação \n" + erros.join(QLatin1Char('\n')).toStdString(), TmErro);
    return false;
  }
  // A range that runs backwards is no range.
  if (medtNumFinal->text().toLongLong() < medtNumInicial->text().toLongLong()) {
    API::Mensagem("Erro na Validação \nO número final deve ser maior ou igual ao número inicial.", TmErro);
    return false;
  }
  // Set before accept, so it already holds when the modal call returns; the cancel button leaves
  // it alone.
  saida = true;
  accept();
  return true;
}

// The year stays as typed, so "07" becomes 7 and not 2007. Nine digits at most fit an int, and an
// empty field would read as 0, which Salvar rules out beforehand.
TFaixaInutilizacao TForm_Inutilizacao_cte::Faixa() const {
  TFaixaInutilizacao f;
  f.ano = medtAno->text().toInt();
  f.serie = medtSerie->text().toInt();
  f.inicial = medtNumInicial->text().toInt();
  f.final_ = medtNumFinal->text().toInt();
  f.justificativa = mmoJustificativa->toPlainText().toStdString();
  return f;
}

}  // namespace qv::nfe
