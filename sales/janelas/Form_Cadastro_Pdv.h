#pragma once
// TForm_Cadastro_Pdv: "Cadastro Ponto de Venda (PDV)", the company's checkout terminals: a name of at
// least three characters and whether the terminal is a cash register. Terminals are never deleted;
// their settings document is edited in "Configuração de Pdv".

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::vendas {

class TForm_Cadastro_Pdv : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Pdv(QWidget* parent = nullptr);
  ~TForm_Cadastro_Pdv() override;

  void Inserindo() override;
  void AposPesquisar() override;
  void Incluir() override;
  void Gravar() override;
  // At least three characters once the leading blanks are gone; otherwise says so.
  bool ValidaDescricaoPdv();
};

}  // namespace qv::vendas
