/*
 * Makes Qt's date and time editors directly: by new, by make_unique, as locals and as statics.
 */
#include "janelas/Plantada.h"

void Monta(QWidget* pai) {
  auto* vencimento = new QDateEdit(QDate::currentDate(), pai);
  auto hora = std::make_unique<QTimeEdit>();
  QDateTimeEdit quando;
  static QDateEdit inicio, fim;
  if (pai) { QTimeEdit saida(pai); }
}
