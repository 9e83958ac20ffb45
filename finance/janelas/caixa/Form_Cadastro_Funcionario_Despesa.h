#pragma once
// TForm_Cadastro_Funcionario_Despesa: "Cadastro Despesas Funcionário", the employees' vouchers and
// shift differences: list, entry, edit, deletion, and the settlement of one employee's marked open
// expenses into a payable or receivable title ("Gerar Financeiro").

#include <cstdint>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace qv::finance {

class TForm_Cadastro_Funcionario_Despesa : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Funcionario_Despesa(QWidget* parent = nullptr);
  ~TForm_Cadastro_Funcionario_Despesa() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Incluir() override;
  void Gravar() override;
  bool Excluir() override;

  // Space on the current row: marks or unmarks it under the selection rules.
  void MarcaDesmarca();
  void GerarFinanceiro();
  int QtdSelecionados() const { return qtdSelecionados_; }
  // The employee typed by external code in the edit tab (Enter).
  void PesquisaFuncionario();

 private:
  int qtdSelecionados_ = 0;
  std::int64_t funcionarioSelecionado_ = 0;
  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QCheckBox* chkFuncionario_ = nullptr;
  QLineEdit* edtFuncionarioFiltro_ = nullptr;
  QRadioButton* rbGerou_ = nullptr;
  QRadioButton* rbNaoGerou_ = nullptr;
  QRadioButton* rbEstornados_ = nullptr;
  QRadioButton* rbNaoEstornados_ = nullptr;
  QLineEdit* edtCodFuncionario_ = nullptr;
  QLineEdit* edtNomeFuncionario_ = nullptr;
};

}  // namespace qv::finance
