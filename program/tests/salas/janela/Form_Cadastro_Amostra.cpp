/*
 * Builds a plain Qt widget titled "Amostras" with one label in a vertical layout, its children
 * owned through Qt's parent links.
 */
#include "program/tests/salas/janela/Form_Cadastro_Amostra.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv::amostra {

TForm_Cadastro_Amostra::TForm_Cadastro_Amostra(QWidget* dono) : QWidget(dono) {
  setObjectName(QStringLiteral("Form_Cadastro_Amostra"));
  setWindowTitle(QStringLiteral("Amostras"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Amostras"), this));
}

}  // namespace qv::amostra
