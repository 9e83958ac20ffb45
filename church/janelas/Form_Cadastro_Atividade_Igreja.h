#pragma once
// "Cadastro de Atividades": the church's ministries and tasks members take part in, on the base
// register window.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::igreja {

class TForm_Cadastro_Atividade_Igreja : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Atividade_Igreja(QWidget* parent = nullptr);
  ~TForm_Cadastro_Atividade_Igreja() override;

 protected:
  void Inserindo() override;
  void Editando() override;
};

}  // namespace qv::igreja
