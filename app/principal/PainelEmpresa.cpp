/*
 * Keeps the full name and CNPJ and refits the label from them at construction, on new data and on
 * each resize, so a cut name grows back when the panel widens.
 */
#include "app/principal/PainelEmpresa.h"

#include <QResizeEvent>

#include <algorithm>

namespace qv::app {

PainelEmpresa::PainelEmpresa(QWidget* parent) : QLabel(parent) { Mostra(); }

void PainelEmpresa::SetEmpresa(const QString& nome, const QString& cnpj) {
  nome_ = nome;
  cnpj_ = cnpj;
  Mostra();
}

void PainelEmpresa::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  Mostra();
}

void PainelEmpresa::Mostra() {
  if (nome_.isEmpty() && cnpj_.isEmpty()) {
    setText(QStringLiteral("Empresa:"));
    return;
  }
  const QString inicio = QStringLiteral("Empresa: ");
  const QString fim = cnpj_.isEmpty() ? QString() : QStringLiteral(" - ") + cnpj_;
  const QString inteiro = inicio + nome_ + fim;
  const QFontMetrics fm = fontMetrics();
  // Room left for the name: in a 600 px panel without margin, fixed text of 200 px leaves 400; a
  // negative result is taken as 0 below.
  const int livre = contentsRect().width() - 2 * margin() - fm.horizontalAdvance(inicio + fim);
  const QString texto = fm.horizontalAdvance(inteiro) <= contentsRect().width() - 2 * margin()
                            ? inteiro
                            : inicio + fm.elidedText(nome_, Qt::ElideRight, std::max(0, livre)) + fim;
  if (text() != texto) setText(texto);
  setToolTip(texto == inteiro ? QString() : inteiro);
  setAccessibleName(inteiro);
}

}  // namespace qv::app
