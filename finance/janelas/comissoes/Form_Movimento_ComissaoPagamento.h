#pragma once
// TForm_Movimento_ComissaoPagamento: "Movimentação de comissão", the sellers' recorded commissions:
// generated for a period (previewed, then recorded by the server), listed by seller, period and
// status, marked a whole document at a time, paid with one account movement (and the seller's
// receipt), or deleted while open.

#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/pagar/ComissaoPagamento.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::finance {

class TForm_Movimento_ReimpressaoRecibo;

class TForm_Movimento_ComissaoPagamento : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Movimento_ComissaoPagamento(QWidget* parent = nullptr);
  ~TForm_Movimento_ComissaoPagamento() override;

  bool Pesquisar() override;
  bool Excluir() override;

  // Space on the list: every row of the focused row's document flips with it.
  void MarcaAtual();
  void MarcaTodos();
  void DesmarcaTodos();
  void PagarComissao();
  // "Reimpressão de Recibo": the reprint window, opened modally (nothing while entries are marked).
  TForm_Movimento_ReimpressaoRecibo* ReimprimeRecibo();

  // Generation: "&Gerar Comissão" opens the preview of a period, "Gerar" fills it from the
  // server's computation, "&Salvar" has the server record the period.
  void Novo() override;
  void Incluir() override;
  void CancelaEdicao() override;
  void GerarPreview();
  void RemoverDados(bool pergunta = true);
  void SetPeriodo(qv::data::Date inicio, qv::data::Date fim);
  void SetMensal(bool mensal);
  void SetMesAno(int mes, int ano);
  qv::data::DataSet& Preview() { return cdsPreview_; }
  QString TextoTotalLiquido() const;
  QString TextoTotalComissao() const;
  QCheckBox* FiltrarVendedor() const { return chkFiltrarVendedor_; }
  QComboBox* VendedorGeracao() const { return cbVendedorGeracao_; }

  int QtdSelecionados() const { return qtdSelecionados_; }
  QString TextoSelecionado() const;
  QString TextoConsultado() const;
  QComboBox* Vendedor() const { return cbVendedor_; }
  QComboBox* StatusComissao() const { return cbStatus_; }
  QCheckBox* FiltroEmissao() const { return chkEmissao_; }
  // "Filtro Data Pagamento": its group, shown for the paid entries only, its switch and dates.
  QWidget* GrupoPagamento() const { return grpPagamento_; }
  QCheckBox* FiltroPagamento() const { return chkPagamento_; }
  QDateEdit* InicioPagamento() const { return dtPagInicio_; }
  QDateEdit* FimPagamento() const { return dtPagFim_; }

 private:
  std::vector<ComissaoMarcada> Marcadas();
  void AtualizaTotais();
  void MontaGeracao();
  void MostraGruposGeracao(bool gerando);
  void AtualizaTotaisGeracao();
  void AplicaMes();
  void MostraVendedores();

  int qtdSelecionados_ = 0;
  qv::data::Currency selecionado_, consultado_;
  qv::data::DataSet cdsVendedores_;
  QComboBox* cbVendedor_ = nullptr;
  QCheckBox* chkEmissao_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QWidget* grpPagamento_ = nullptr;
  QCheckBox* chkPagamento_ = nullptr;
  QDateEdit* dtPagInicio_ = nullptr;
  QDateEdit* dtPagFim_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QLabel* lblConsultado_ = nullptr;

  qv::data::DataSet cdsPreview_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPreview_;
  qv::data::Currency totalLiquido_, totalComissao_;
  QWidget* grpOpcoes_ = nullptr;
  QWidget* grpTotais_ = nullptr;
  QWidget* grpGerada_ = nullptr;
  QLabel* lblTotalLiquido_ = nullptr;
  QLabel* lblTotalComissao_ = nullptr;
  QLabel* lblRodapeComissao_ = nullptr;
  QLabel* lblRodapeLiquido_ = nullptr;
  QDateEdit* dtInicialGeracao_ = nullptr;
  QDateEdit* dtFinalGeracao_ = nullptr;
  QCheckBox* chkMensal_ = nullptr;
  QComboBox* cbMes_ = nullptr;
  QSpinBox* spAno_ = nullptr;
  QCheckBox* chkFiltrarVendedor_ = nullptr;
  QComboBox* cbVendedorGeracao_ = nullptr;
  QRadioButton* rbPedido_ = nullptr;
  QRadioButton* rbAluguel_ = nullptr;
  QTableView* gridPreview_ = nullptr;
  QWidget* paginaGeracao_ = nullptr;
};

}  // namespace qv::finance
