/*
 * Holds one Qt editor as a member and derives another class straight from Qt's.
 */
#pragma once
#include <QDateTimeEdit>

class Periodo : public QWidget {
  QDateEdit inicio_;
};
class MeuEditor : public QDateTimeEdit {};
