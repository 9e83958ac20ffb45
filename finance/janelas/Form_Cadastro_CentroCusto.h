#pragma once
// TForm_Cadastro_CentroCusto: "Cadastro de Centro de Custo", the register of the company's cost
// centres on the base register window.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::finance {

class TForm_Cadastro_CentroCusto : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_CentroCusto(QWidget* parent = nullptr);
  ~TForm_Cadastro_CentroCusto() override;

 protected:
  void Inserindo() override;
};

}  // namespace qv::finance
