#pragma once
// TForm_Utilitario_Etiqueta: "Etiqueta", the list of products to label (scanned one after the
// other, a range of codes, an inbound invoice, a production or the products re-priced in a
// period) and its printing with the built-in layout through the report viewer; and
// TForm_Input_Periodo_Alteracao_Preco, the period of the price changes.

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "platform/data/DataSet.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::registers {

class TForm_Designer_Etiqueta;

class TForm_Input_Periodo_Alteracao_Preco : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Periodo_Alteracao_Preco(QWidget* parent = nullptr);
  bool FiltraDados = false;
  qv::data::Date DataInicioFiltro;
  qv::data::Date DataFimFiltro;
  QDateEdit* edtInicio = nullptr;
  QDateEdit* edtFim = nullptr;
  void btnFiltrarClick();
};

class TForm_Utilitario_Etiqueta : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Utilitario_Etiqueta(QWidget* parent = nullptr);
  ~TForm_Utilitario_Etiqueta() override;

  // The callers of other windows: the list becomes the invoice's or the production's items.
  void PesquisaProdutoNotaEntrada(std::int64_t notaEntrada, bool etiquetaPorUnidade);
  void PesquisaProdutoProducao(std::int64_t producao);

  // The template the labels print with; empty: the built-in label.
  void SelecionaModelo(const std::string& arquivo);
  // The designer on the built-in label ("&Nova Etiqueta") or on the chosen template
  // ("&Modificar Etiqueta"), with the test data.
  TForm_Designer_Etiqueta* CriaDesigner(bool modificar);
  void AbreDesigner(bool modificar);
  void btnAdicionarClick();
  void btnCancelarClick();
  void btnExcluirClick();
  void btnImprimirClick();
  void btnAdicionarAlteracaoPrecoClick();
  void ModoInclusao(bool incluindo);
  void ConfiguraTipoPesquisa();
  // Enter in the search field, the code editor, the range end and the quantity.
  void EnterPesquisa();
  void EnterCodigo();
  void EnterFaixaFinal();
  void EnterQuantidade();
  void SalvaItem();
  // Toggles the current row's mark and moves to the next row (Space in the grid).
  void MarcaLinha();
  bool Incluindo() const { return incluindo_; }

  qv::data::DataSet cdsprodutosetiqueta;
  QTableView* grProdutosEtiqueta = nullptr;
  QLineEdit* edtbtnModeloSelecionadoEtiqueta = nullptr;
  QButtonGroup* rgTipo = nullptr;
  QGroupBox* gbDadosProduto = nullptr;
  QLineEdit* edtFaixaInicialPesquisa = nullptr;
  QLineEdit* edtFaixaFinalPesquisa = nullptr;
  QLineEdit* edtbtnCodExProduto = nullptr;
  QToolButton* btnPesquisaProduto = nullptr;
  QCheckBox* cbSalvarQuantidadeUnica = nullptr;
  QLineEdit* edtQuantidadeProduto = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void PesquisaProduto(const std::string& texto, int tipo, bool botaoPesquisa);
  bool EscolheGrade();
  bool AdicionaFaixa();
  void NovaLinha();
  double Quantidade() const;

  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  bool incluindo_ = false;
  std::string arquivoModelo_;
};

}  // namespace qv::registers
