#pragma once
// TForm_Cadastro_Conta: "Cadastro Contas", the company's cash boxes and bank accounts with, for an
// account that issues bank slips, its slip settings and its automatic accounting codes, saved as
// the account's items.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qv::finance {

class TForm_Cadastro_Conta : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Conta(QWidget* parent = nullptr);
  ~TForm_Cadastro_Conta() override;

  bool AntesDePesquisar() override;
  void AposPesquisar() override;
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Editando() override;
  void InsereItem() override;
  void AlteraItem() override;
  void Incluir() override;
  void Gravar() override;

  // The check boxes of the main page, as a click on them.
  void cxDBCheckBox1Click(bool bancaria);
  void chkGeraBoletoPropertiesChange(bool gera);
  // The typed clearing code (Enter in the bank edit).
  void SelecionaBanco(const QString& compensacao, bool botao = false);
  // The accounting-chart entry by its typed code, or picked (`botao`, or a code no entry has).
  void PesquisaPlanoContasContabil(const QString& codigo, bool botao = false);
  // The financial institution by the supplier's typed code, or picked.
  void SelecionaInstituicaoFinanceira(const QString& codigo, bool botao = false);

  void ExibeDadosBancarios(bool v);
  void ExibeAbasBoleto(bool v);
  void CarregaModuloBancario();

  QComboBox* FiltroStatus() const { return cmbFiltroStatus_; }
  bool AbasBoletoVisiveis() const;
  qv::data::DataSet cdsBoleto;
  qv::data::DataSet cdsLancamento;
  qv::data::DataSet cdsEspecieTitulo, cdsTipoOcorrencia, cdsTipoMora, cdsTipoMulta, cdsTipoCarteira, cdsTipoDesconto,
      cdsTipoCobranca;

 private:
  void PreparaItens();
  void PreencheItens(bool antigos);
  // Clears the bank-dependent settings and writes the payment place for the bank.
  void ReiniciaBoleto();
  bool NomeRepetido();
  void ValidaBancoBoleto();

  QComboBox* cmbFiltroStatus_ = nullptr;
  QCheckBox* chkGeraBoleto_ = nullptr;
  QCheckBox* chkBancaria_ = nullptr;
  QGroupBox* grpBanco_ = nullptr;
  QWidget* tabCedente_ = nullptr;
  QWidget* tabTitulo_ = nullptr;
  QWidget* tabLancamento_ = nullptr;
  QLineEdit* edtCodBanco_ = nullptr;
  QLabel* imgInfCarteira_ = nullptr;
  QLabel* imgHelpJurosMora_ = nullptr;
  QLabel* imgHelpMulta_ = nullptr;
  QLabel* imgHelpDesconto_ = nullptr;
  bool carregando_ = false;
};

}  // namespace qv::finance
