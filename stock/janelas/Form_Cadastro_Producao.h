#pragma once
// TForm_Cadastro_Producao: "Produção", the productions of composite products: the search with its status,
// number and date filters; a production's produced rows, each with the inputs it consumes, edited while it
// waits ("G"); and the actions on the selected production: "Produzir", "Cancelar", "Clonar" and "Gerar
// Etiqueta". Saving a waiting production moves no stock; producing and cancelling do, in the record's batch.

#include <cstdint>
#include <functional>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace qv::estoque {

class TForm_Cadastro_Producao : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Producao(QWidget* parent = nullptr);
  ~TForm_Cadastro_Producao() override;

  // The label window filled with a production's produced products; installed by the registers' windows,
  // which own the label window.
  using AbreEtiquetas = std::function<void(std::int64_t producao)>;
  static void SetAbreEtiquetas(AbreEtiquetas abre);

  qv::data::DataSet cdsProducaoProduto;
  qv::data::DataSet cdsProducaoProdutoItem;
  qv::data::DataSet cdsLocalEstoque;
  qv::data::DataSet cdsLocalEstoqueInsumo;

  bool Pesquisar() override;
  void Inserindo() override;
  void Editando() override;
  bool DepoisDeDeEditar() override;
  bool ValidaStatus() override;
  bool Excluir() override;
  void InsereItem() override;
  void AlteraItem() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;
  void cxPageControl1Change() override;

  // ---- search panel ----
  void chkFiltrarNumeroClick();

  // ---- rows ----
  void IncluiProduto();
  void AlteraProduto();
  void ExcluiProduto();
  void SalvaProduto();
  void CancelaProduto();
  // Enter in the code (non-blank) or the look-up button (empty code).
  void PesquisaProdutoComposto(const QString& codigo);
  void RecalculaQuantidadeInsumos();

  // ---- inputs ----
  void IncluiInsumo();
  void AlteraInsumo();
  void ExcluiInsumo();
  void SalvaInsumo();
  void CancelaInsumo();
  void PesquisaInsumo(const QString& codigo);
  void PesquisaLoteInsumo();
  void SelecionaQuantidadeTotal();
  void SelecionaQuantidadeUnitaria();
  void CalculaQuantidadeInsumo();

  // ---- actions on the selected production ----
  void GeraProducao();
  void CancelaProducao();
  void ClonarProducao();
  void ImprimeEtiqueta();

  // The row editor page is shown (else the rows page).
  bool EditandoLinha() const;
  // The input editor is open inside the row editor.
  bool EditandoInsumo() const;

 protected:
  void FormShow() override;

 private:
  void MontaPesquisa();
  QWidget* MontaPaginaLinhas();
  QWidget* MontaPaginaLinha();
  void MostraPaginaLinhas();
  void MostraPaginaLinha();
  void ExibeEdicaoInsumo(bool exibe);
  void FiltraInsumos(std::int64_t controle);
  void AtualizaControle();
  void CarregaDaProducao(const qv::core::TClasseBase& producao);
  void PreencheRegistro();
  void CalculaCustoProduto();
  void CalculaLinha();
  void CalculaInsumo();
  void LeLinha();
  void LeInsumo();
  void MostraEstoqueInsumo();
  void MostraCabecalho();
  std::int64_t LocalPrincipal();
  bool LinhaAberta() const;
  bool InsumoAberto() const;
  std::int64_t LinhaControle() const;
  double QuantidadeLinha() const;
  std::int64_t LinhaSelecionadaPesquisa() const;
  void SelecionaLocal(QComboBox* combo, std::int64_t local);

  bool lendo_ = false;
  QRadioButton* rdgTodas_ = nullptr;
  QRadioButton* rdgG_ = nullptr;
  QRadioButton* rdgA_ = nullptr;
  QRadioButton* rdgC_ = nullptr;
  QWidget* rdgFiltroSITUACAO_ = nullptr;
  QCheckBox* chkFiltrarNumero_ = nullptr;
  QLineEdit* edtFiltroNumero_ = nullptr;
  QGroupBox* grupoData_ = nullptr;
  QCheckBox* chkFiltrarEmissao_ = nullptr;
  QDateEdit* dtpInicio_ = nullptr;
  QDateEdit* dtpFim_ = nullptr;
  QWidget* ferramentas_ = nullptr;

  QStackedWidget* paginas_ = nullptr;
  QWidget* tabDadosProducao_ = nullptr;
  QWidget* tabDadosProducaoItem_ = nullptr;
  QLineEdit* edtCodigo_ = nullptr;
  QLineEdit* edtDataProducao_ = nullptr;
  QLineEdit* edtDataAutorizacao_ = nullptr;
  QLabel* lblDataAutorizacao_ = nullptr;
  QLineEdit* edtStatus_ = nullptr;
  QGroupBox* gbCancelado_ = nullptr;
  QLineEdit* edtDataCancelamento_ = nullptr;
  QLineEdit* edtMotivo_ = nullptr;
  QTableView* cxGrid2_ = nullptr;

  QGroupBox* gbProduto_ = nullptr;
  QWidget* gbProdutoBotoes_ = nullptr;
  QLineEdit* edtProduto_ = nullptr;
  QToolButton* btnPesquisaProduto_ = nullptr;
  QLineEdit* edtNomeProduto_ = nullptr;
  QLineEdit* edtCustoUnitario_ = nullptr;
  QLineEdit* edtCustoTotal_ = nullptr;
  QDoubleSpinBox* dbEditQuantidadeProduto_ = nullptr;
  QDateEdit* dtpFabricacao_ = nullptr;
  QComboBox* cmbEstoque_ = nullptr;
  QSpinBox* edtDiasValidade_ = nullptr;
  QLineEdit* edtLote_ = nullptr;
  QLineEdit* edtDataValidade_ = nullptr;
  QGroupBox* gbInsumos_ = nullptr;
  QTableView* cxGrid3_ = nullptr;
  QGroupBox* gbItem_ = nullptr;
  QWidget* gbItemBotoes_ = nullptr;
  QLineEdit* edtCodigoProdutoInsumo_ = nullptr;
  QToolButton* btnPesquisaInsumo_ = nullptr;
  QLineEdit* edtNomeInsumo_ = nullptr;
  QComboBox* dblEstoqueInsumo_ = nullptr;
  QCheckBox* cbQuantidade_ = nullptr;
  QCheckBox* cbQuantidadeUnitaria_ = nullptr;
  QDoubleSpinBox* dbEditQuantidade_ = nullptr;
  QDoubleSpinBox* dbEditQuantidadeUnitaria_ = nullptr;
  QLineEdit* edtCustoInsumo_ = nullptr;
  QLineEdit* edtCustoTotalInsumo_ = nullptr;
  QLineEdit* edtQuantidadeEstoque_ = nullptr;
  QLineEdit* edtProdutoloteitem_ = nullptr;
  QLineEdit* edtFornecedorLote_ = nullptr;
  QLineEdit* edtFabricacaoLote_ = nullptr;
  QLineEdit* edtValidadeLote_ = nullptr;

  qv::data::DataSet cdsProduto_tipo;
  qv::data::DataSet cdsComboUnidadeMedida;
};

}  // namespace qv::estoque
