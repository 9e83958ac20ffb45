#pragma once
// "Cadastro Rota": the company's delivery routes. A route that a person or an order still names
// is not deleted: the window says which persons, or how many orders.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::frota {

class TForm_Cadastro_Rota : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Rota(QWidget* parent = nullptr);
  ~TForm_Cadastro_Rota() override;

 protected:
  void Inserindo() override;
  void Editando() override;
  bool Excluir() override;

 private:
  void FocaNome();
};

}  // namespace qv::frota
