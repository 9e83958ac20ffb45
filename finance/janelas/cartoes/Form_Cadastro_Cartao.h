#pragma once
// TForm_Cadastro_Cartao: "Recebimento em Cartões", the card instalments the acquirers owe: typed by
// hand, selected per administrator and received in one batch net of the fee, received on their due
// date all at once, or written off with a justification.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/receber/RecebimentoCartao.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qv::finance {

class TForm_Cadastro_Cartao : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Cartao(QWidget* parent = nullptr);
  ~TForm_Cadastro_Cartao() override;

  bool AntesDePesquisar() override;
  void AposPesquisar() override;
  bool Pesquisar() override;
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Gravar() override;
  void Incluir() override;
  void CancelaEdicao() override;
  bool Excluir() override;
  void cxPageControl1Change() override;

  // Space on the grid: selects or unselects the focused card.
  void MarcaAtual();
  void MarcaTodosDaAdministradora();
  void LimparRegistrosSelecionados();
  // "Receber": the receipt page for the selected cards.
  void AbreRecebimento();
  // The receipt grid's editable values, as the user types them.
  void EditaRecebido(int linha, qv::data::Currency valor);
  void EditaComissao(int linha, qv::data::Currency taxa);
  void AplicaEmTodos();
  void LimpaAplicarEmTodos();
  void RecebeBomPara();
  void BaixaCartaoSelecionado();
  // The administrator typed by its code (Enter in the code box).
  void SelecionaAdministradora(const QString& codigo);
  // Leaving the instalment count: refused above the administrator's limit.
  void ValidaQuantidadeParcelas();

  int QtdSelecionados() const { return vQtdSelecionados_; }
  bool Recebendo() const { return vRecebendo_; }
  const std::vector<receber::LinhaRecebivel>& Recebimento() const { return recebimento_; }
  qv::data::Currency TotalReceber() const;
  QString TextoTotalReceber() const;
  QString TextoTotalSelecionado() const;
  QCheckBox* FiltroStatus() const { return chkStatus_; }
  QComboBox* StatusValor() const { return cbStatus_; }
  QCheckBox* FiltroAdministradora() const { return chkAdministradora_; }
  QComboBox* AdministradoraValor() const { return cbAdministradora_; }
  QCheckBox* FiltroBomPara() const { return chkBomPara_; }
  QLineEdit* NumeroRemessa() const { return edtNumeroRemessa_; }
  QLineEdit* ValorComissao() const { return edtValorComissao_; }
  QComboBox* CentroCustoAplicar() const { return lcbCentrodeCusto_; }
  // The chart entry "Aplicar em todos" sets (as the chart picker leaves it).
  void SetPlanoContaAplicar(std::int64_t codigo, const QString& codigoPlano, const QString& nome);
  QTableWidget* GradeRecebimento() const { return grRecebimento_; }

 protected:
  void FormShow() override;

 private:
  void SetQtdSelecionados(int n);
  void AtualizaTotais();
  void MostraRecebimento();
  void MostraTotalRecebimento();
  void LimpaRecebimento();
  void LimpaSelecao();

  std::map<std::int64_t, std::string> marcado_;  // card code -> administrator name
  int vQtdSelecionados_ = 0;
  std::int64_t vCodigoCartao_ = 0;  // the selection's administrator
  bool vRecebendo_ = false;
  bool filtroAdmAtivo_ = false;
  bool preenchendo_ = false;
  qv::data::Currency totalReceber_, totalSelecionado_;
  std::vector<receber::LinhaRecebivel> recebimento_;
  std::int64_t planoAplicar_ = 0;
  std::int64_t parcelasValidas_ = 0;  // put back when a typed count exceeds the limit

  qv::data::DataSet cdsCentros_, cdsPlanos_, cdsAdministradoras_;
  QCheckBox* chkStatus_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QCheckBox* chkBomPara_ = nullptr;
  QDateEdit* dtBomParaInicio_ = nullptr;
  QDateEdit* dtBomParaFim_ = nullptr;
  QCheckBox* chkAdministradora_ = nullptr;
  QComboBox* cbAdministradora_ = nullptr;
  QCheckBox* chkMovimento_ = nullptr;
  QDateEdit* dtMovimentoInicio_ = nullptr;
  QDateEdit* dtMovimentoFim_ = nullptr;
  QToolButton* btReceber_ = nullptr;
  QToolButton* btExcluir_ = nullptr;
  QLabel* lblTotalReceber_ = nullptr;
  QLabel* lblTotalSelecionado_ = nullptr;
  QWidget* grupoTotais_ = nullptr;
  QLineEdit* edtQuantidadeParcelas_ = nullptr;
  QLineEdit* edtCodAdministradora_ = nullptr;

  QWidget* tabRecebimentos_ = nullptr;
  QLineEdit* edtTotalReceber_ = nullptr;
  QLineEdit* edtPercentualComissao_ = nullptr;
  QLineEdit* edtTotalSelecionado_ = nullptr;
  QLineEdit* edtNumeroRemessa_ = nullptr;
  QComboBox* lcbCentrodeCusto_ = nullptr;
  QLineEdit* edtCodPlanoConta_ = nullptr;
  QLineEdit* edtNomePlanoConta_ = nullptr;
  QDateEdit* dedtDataRecebimento_ = nullptr;
  QLineEdit* edtValorComissao_ = nullptr;
  QTableWidget* grRecebimento_ = nullptr;
};

}  // namespace qv::finance
