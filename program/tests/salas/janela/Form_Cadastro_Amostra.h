#pragma once
// The samples register of a room made for the test: the smallest window the ribbon can open.

#include <QWidget>

namespace qv::amostra {

class TForm_Cadastro_Amostra : public QWidget {
 public:
  explicit TForm_Cadastro_Amostra(QWidget* dono = nullptr);
};

}  // namespace qv::amostra
