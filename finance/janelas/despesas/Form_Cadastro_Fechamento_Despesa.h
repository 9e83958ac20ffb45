#pragma once
// TForm_Cadastro_Fechamento_Despesa: "Fechamento de Despesa", the company's monthly expense
// closings: months generated from the server's figures, saved together, or deleted.

#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/pagar/FechamentoDespesa.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace qv::finance {

class TForm_Cadastro_Fechamento_Despesa : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Fechamento_Despesa(QWidget* parent = nullptr);
  ~TForm_Cadastro_Fechamento_Despesa() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Incluir() override;
  void CancelaEdicao() override;

  // "Gerar Dados" for the chosen month and year.
  void GerarDados();
  void SetMesAno(int mes, int ano);
  int Mes() const;
  int Ano() const;
  const std::vector<FechamentoMes>& Pendentes() const { return pendentes_; }
  QString TextoPercentual() const;

 private:
  void MostraTotalizadores();

  std::vector<FechamentoMes> pendentes_;
  QComboBox* cbMes_ = nullptr;
  QSpinBox* edAno_ = nullptr;
  QLabel* lblRecebimento_ = nullptr;
  QLabel* lblPagamento_ = nullptr;
  QLabel* lblPercentual_ = nullptr;
};

}  // namespace qv::finance
