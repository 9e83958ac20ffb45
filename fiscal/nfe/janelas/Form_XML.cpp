/*
 * Shows a text in a read-only, unwrapped box and copies all of it to the clipboard. The window
 * does not fill the box itself: the caller does so through mmoXml().
 */
#include "fiscal/nfe/janelas/Form_XML.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv::nfe {

TForm_XML::TForm_XML(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_XML"));
  setWindowTitle(QStringLiteral("XML"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  mmoXml_ = new QPlainTextEdit;
  mmoXml_->setObjectName(QStringLiteral("mmoXml"));
  mmoXml_->setReadOnly(true);
  mmoXml_->setLineWrapMode(QPlainTextEdit::NoWrap);
  v->addWidget(mmoXml_, 1);
  auto* h = new QHBoxLayout;
  lblCopiado_ = new QLabel(QStringLiteral("Copiado ..."));
  lblCopiado_->setObjectName(QStringLiteral("lblCopiado"));
  lblCopiado_->setVisible(false);
  h->addWidget(lblCopiado_);
  h->addStretch(1);
  auto* copiar = new QPushButton(QStringLiteral("Copiar"));
  copiar->setObjectName(QStringLiteral("btnCopiar"));
  auto* fechar = new QPushButton(QStringLiteral("Fechar"));
  fechar->setObjectName(QStringLiteral("btnFechar"));
  h->addWidget(copiar);
  h->addWidget(fechar);
  v->addLayout(h);
  connect(copiar, &QPushButton::clicked, this, [this] { btnCopiarClick(); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  resize(900, 600);
}

void TForm_XML::btnCopiarClick() {
  // The selection only shows the user what was copied; the clipboard gets its text from
  // toPlainText().
  mmoXml_->selectAll();
  if (auto* c = QGuiApplication::clipboard()) c->setText(mmoXml_->toPlainText());
  lblCopiado_->setVisible(true);
  // The label is the timer's context object, so if the window is destroyed within the two seconds
  // the call is dropped and no dead pointer is touched.
  QTimer::singleShot(2000, lblCopiado_, [l = lblCopiado_] { l->setVisible(false); });
}

// isVisibleTo answers for the label's own state relative to the dialog, so the result holds even
// while the dialog itself is not on screen.
bool TForm_XML::CopiadoVisivel() const { return lblCopiado_->isVisibleTo(const_cast<TForm_XML*>(this)); }

}  // namespace qv::nfe
