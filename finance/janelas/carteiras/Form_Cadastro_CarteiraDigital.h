#pragma once
// TForm_Cadastro_CarteiraDigital: "Cadastro Carteiras Digitais", the payments taken through PicPay
// or Mercado Pago that the wallet service still owes: typed or corrected by hand, marked and
// received net of the configured fee into the wallet account, or written off with a justification.

#include <cstdint>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/receber/RecebimentoCartao.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qv::finance {

class TForm_Cadastro_CarteiraDigital : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_CarteiraDigital(QWidget* parent = nullptr);
  ~TForm_Cadastro_CarteiraDigital() override;

  bool Pesquisar() override;
  void AposPesquisar() override;
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Gravar() override;
  void CancelaEdicao() override;
  bool Excluir() override;
  void cxPageControl1Change() override;

  // Space on the grid.
  void MarcaAtual();
  void LimparRegistrosSelecionados();
  // "Receber".
  void PreparaRecebimento();
  // "Aplicar": cost centre and chart entry on every receipt row.
  void btnAplicarClick();
  void BaixaCarteira();
  // The chart entry the "Aplicar em todos" group (or the record page) takes, as the picker leaves it.
  void SetPlanoContaAplicar(std::int64_t codigo, const QString& codigoPlano, const QString& nome);
  void SetPlanoContaRegistro(std::int64_t codigo, const QString& codigoPlano, const QString& nome);

  int QtdSelecionados() const { return qtdSelecionados_; }
  bool Recebendo() const { return recebendo_; }
  const std::vector<receber::LinhaRecebivel>& Recebimento() const { return recebimento_; }
  QString TextoTotalReceber() const;
  QString TextoTotalSelecionado() const;
  QString TotalReceberPagina() const;
  QString TotalSelecionadoPagina() const;
  QCheckBox* FiltroStatus() const { return chkStatus_; }
  QCheckBox* FiltroData() const { return chkData_; }
  QComboBox* CentroCustoAplicar() const { return lcbCentroCustoAplicar_; }

 protected:
  void FormShow() override;

 private:
  void SetQtdSelecionados(int n);
  void AtualizaTotais();
  void MostraRecebimento();
  void LimpaRecebimento();

  int qtdSelecionados_ = 0;
  bool recebendo_ = false;
  std::vector<receber::LinhaRecebivel> recebimento_;
  std::int64_t planoAplicar_ = 0;

  qv::data::DataSet cdsCentros_, cdsPlanos_, cdsTipos_;
  QCheckBox* chkStatus_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QToolButton* btReceber_ = nullptr;
  QToolButton* btExcluir_ = nullptr;
  QWidget* grupoTotais_ = nullptr;
  QLabel* lblTotalReceber_ = nullptr;
  QLabel* lblTotalSelecionado_ = nullptr;
  QLineEdit* edtCodigoPlano_ = nullptr;
  QLineEdit* edtNomePlano_ = nullptr;

  QWidget* tabRecebimento_ = nullptr;
  QLineEdit* edtTotalReceber_ = nullptr;
  QLineEdit* edtPercentualComissao_ = nullptr;
  QLineEdit* edtTotalSelecionado_ = nullptr;
  QComboBox* lcbCentroCustoAplicar_ = nullptr;
  QLineEdit* edtCodPlanoContaAplicar_ = nullptr;
  QLineEdit* edtNomePlanoContaAplicar_ = nullptr;
  QTableWidget* grRecebimento_ = nullptr;
};

}  // namespace qv::finance
