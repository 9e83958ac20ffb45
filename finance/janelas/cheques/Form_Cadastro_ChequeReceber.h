#pragma once
// TForm_Cadastro_ChequeReceber: "Cadastro de Cheques à Receber", the cheques the company holds:
// typed and corrected, marked (open ones or custodied ones, never both) for one operation on all
// of them (deposit, custody, payment to a supplier, discount; or the receipt of custodied money),
// written off, or given a receipt.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/pagar/ChequeReceber.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace qv::finance {

class SeletorFiltro;
class PessoaCheque;

class TForm_Cadastro_ChequeReceber : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_ChequeReceber(QWidget* parent = nullptr);
  ~TForm_Cadastro_ChequeReceber() override;

  bool Pesquisar() override;
  bool AntesDePesquisar() override;
  void AposPesquisar() override;
  std::string ColunasTotaisPesquisa() const override;
  void TotaisPesquisa(const qv::data::DataSet& contagemETotais) override;
  void Inserindo() override;
  bool ValidaStatus() override;
  bool DepoisDeDeEditar() override;
  void Gravar() override;
  void CancelaEdicao() override;
  bool Excluir() override;

  void MarcaAtual();
  // "Receber": the custodied cheques' money, or the operation page for open ones.
  void Receber();
  void EmitirRecibo();
  // The operation chosen on the page ('D', 'C', 'F', 'T') and what its panel holds.
  void SelecionaOperacao(char tipo);
  OperacaoCheques OperacaoDaPagina() const;
  // Fills the chosen panel as the user would (lists by code, chart entries and supplier by key).
  void PreencheOperacao(const OperacaoCheques& op);
  // Leaving the rate: the net shown.
  void AtualizaLiquido();
  void PesquisaFornecedor(const QString& codigo);

  int QtdSelecionados() const { return static_cast<int>(marcados_.size()); }
  bool Recebendo() const { return vRecebendo_; }
  bool Custodiado() const { return custodiado_; }
  QString TextoTotalReceber() const;
  QString TextoTotalSelecionado() const;
  QString ValorTotalPagina() const;
  QString ValorLiquidoPagina() const;
  QLineEdit* Fornecedor() const { return edtFornecedor_; }

  // The customer and bank filters of the search panel.
  SeletorFiltro& FiltroCliente() const { return *cliente_; }
  SeletorFiltro& FiltroBanco() const { return *banco_; }

 protected:
  void FormShow() override;

 private:
  std::unique_ptr<SeletorFiltro> cliente_, banco_;
  std::unique_ptr<PessoaCheque> pessoa_;
  void MostraSomas();
  void SaiOperacao();
  QWidget* PainelPlano(const std::string& chave, const char* tipo);
  void PoePlano(const std::string& chave, std::int64_t codigo, const QString& codigoPlano, const QString& nome);

  std::map<std::int64_t, std::string> marcados_;
  bool custodiado_ = false;
  bool vRecebendo_ = false;
  qv::data::Currency valorTotal_;
  qv::data::Currency total_, totalSelecionado_;
  std::int64_t fornecedor_ = 0;
  // The chart entries of the panels by their role ("D", "C", "FC", "FP", "T", "TJ").
  std::map<std::string, std::int64_t> planos_;
  std::map<std::string, std::pair<QLineEdit*, QLineEdit*>> camposPlano_;

  qv::data::DataSet cdsContas_, cdsCentros_;
  QToolButton* btReceber_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QWidget* grupoValores_ = nullptr;

  QWidget* tabOperacao_ = nullptr;
  QComboBox* cbOperacao_ = nullptr;
  QStackedWidget* paineis_ = nullptr;
  std::map<char, QDateEdit*> datas_;
  std::map<char, QComboBox*> contas_;
  std::map<char, QComboBox*> centros_;
  QLineEdit* edtFornecedor_ = nullptr;
  QLineEdit* edtNomeFornecedor_ = nullptr;
  QLineEdit* edtTaxa_ = nullptr;
  QWidget* linhaPlanoJuros_ = nullptr;
  QLabel* lblQtd_ = nullptr;
  QLabel* lblValorTotal_ = nullptr;
  QLabel* lblLiquido_ = nullptr;
};

}  // namespace qv::finance
