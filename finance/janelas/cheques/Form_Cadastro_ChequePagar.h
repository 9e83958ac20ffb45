#pragma once
// TForm_Cadastro_ChequePagar: "Cadastro de Cheques à Pagar", the cheques the company issues:
// typed, corrected or cloned; marked (one bank at a time) and paid in one batch from an account,
// written off with a justification, or printed on the cheque printer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace qv::finance {

class SeletorFiltro;
class PessoaCheque;

class TForm_Cadastro_ChequePagar : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_ChequePagar(QWidget* parent = nullptr);
  ~TForm_Cadastro_ChequePagar() override;

  bool AntesDePesquisar() override;
  void AposPesquisar() override;
  std::string ColunasTotaisPesquisa() const override;
  void TotaisPesquisa(const qv::data::DataSet& contagemETotais) override;
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Gravar() override;
  void CancelaEdicao() override;
  bool Excluir() override;

  // Space on the grid.
  void MarcaAtual();
  // "Pagar": the payment page for the marked cheques.
  void AbrePagamento();
  void Clonar();
  void ImprimirFormularioContinuo();
  // The payee and the bank by their codes (Enter in the code boxes).
  void PesquisaFavorecido(const QString& codigo);
  void PesquisaBanco(const QString& codigo);
  void SetPlanoContaPagamento(std::int64_t codigo, const QString& codigoPlano, const QString& nome);
  void SetPagamento(const QDate& data, std::int64_t conta, std::int64_t centro);

  int QtdSelecionado() const { return static_cast<int>(marcado_.size()); }
  bool PagarCheque() const { return pagarCheque_; }
  QString TextoTotalPagar() const;
  QString TextoTotalSelecionado() const;
  QString ValorTotalPagamento() const;
  QComboBox* Status() const { return cbStatus_; }
  QCheckBox* FiltroMovimento() const { return chkMovimento_; }
  QCheckBox* FiltroNumero() const { return chkNumero_; }
  QLineEdit* NumeroFiltro() const { return edtNumero_; }
  QCheckBox* FiltroValor() const { return chkValor_; }
  QLineEdit* ValorFiltro() const { return edtValor_; }
  // The layout file the ordinary cheque printer reads; Conf/Sistema.ini unless a test sets another.
  void SetArquivoLayout(std::string caminho) { arquivoLayout_ = std::move(caminho); }

  // The payee filter of the search panel.
  SeletorFiltro& FiltroFavorecido() const { return *favorecido_; }

 protected:
  void FormShow() override;

 private:
  std::unique_ptr<SeletorFiltro> favorecido_;
  std::unique_ptr<PessoaCheque> pessoa_;
  void MostraSomas();
  void AtualizaBotoes();
  std::vector<std::int64_t> Marcados() const;
  void SaiPagamento();

  std::map<std::int64_t, std::string> marcado_;  // cheque code -> bank name
  bool pagarCheque_ = false;
  std::int64_t planoPagamento_ = 0;
  std::string arquivoLayout_;

  qv::data::DataSet cdsCentros_, cdsContas_;
  QComboBox* cbStatus_ = nullptr;
  QCheckBox* chkMovimento_ = nullptr;
  QDateEdit* dtMovimentoInicio_ = nullptr;
  QDateEdit* dtMovimentoFim_ = nullptr;
  QCheckBox* chkBomPara_ = nullptr;
  QDateEdit* dtBomParaInicio_ = nullptr;
  QDateEdit* dtBomParaFim_ = nullptr;
  QCheckBox* chkValor_ = nullptr;
  QLineEdit* edtValor_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QToolButton* btPagar_ = nullptr;
  QToolButton* btExcluir_ = nullptr;
  QLabel* lblTotalPagar_ = nullptr;
  QLabel* lblTotalSelecionado_ = nullptr;
  QWidget* grupoValores_ = nullptr;

  QWidget* tabPagamento_ = nullptr;
  QDateEdit* dtPagamento_ = nullptr;
  QComboBox* cbConta_ = nullptr;
  QComboBox* cbCentro_ = nullptr;
  QLineEdit* edtCodPlano_ = nullptr;
  QLineEdit* edtNomePlano_ = nullptr;
  QLabel* lblQtdCheques_ = nullptr;
  QLabel* lblValorTotal_ = nullptr;
  qv::data::Currency totalPagar_, totalSelecionado_;
};

}  // namespace qv::finance
