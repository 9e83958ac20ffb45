#pragma once
// The two small dialogs of the inbound-invoice window: "Totais", the header totals beside what the
// items add up to, shown when a save finds them apart; and "Forma de Pagamento", the payment form
// offered at save time when the company asks for one.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataSet.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::compras {

class TForm_Input_TotalizadorNotaEntrada : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_TotalizadorNotaEntrada(QWidget* parent = nullptr);
  ~TForm_Input_TotalizadorNotaEntrada() override;

  // DESCRICAO, VALOR and VALORITEM (hidden until MostraValorItem).
  qv::data::DataSet cdsTotais;
  void Adiciona(const std::string& descricao, const qv::data::Currency& valor,
                const qv::data::Currency* valorItem = nullptr);
  void MostraValorItem(bool mostra);
  QTableView* Grid() const { return grid_; }

 private:
  QTableView* grid_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

class TForm_Input_Forma_Pagamento_NotaEntrada : public QDialog {
  Q_OBJECT

 public:
  // `tipos`: the window's payment types (CODIGO, DESCRICAO); the first is preselected.
  TForm_Input_Forma_Pagamento_NotaEntrada(const qv::data::DataSet& tipos, QWidget* parent = nullptr);

  bool InseriuFormaPagamento = false;
  std::string CodigoFormaPagamento;
  void SetInseriuFormaPagamento(bool v) { InseriuFormaPagamento = v; }
  void SetCodigoFormaPagamento(std::string v) { CodigoFormaPagamento = std::move(v); }

  void SetValorTotalNota(const QString& texto);
  QComboBox* FormaPagamento() const { return cbForma_; }
  QLineEdit* ValorTotalNota() const { return edValor_; }
  void btnGravarClick();
  void btnCancelarClick();

 private:
  std::vector<std::string> codigos_;
  QComboBox* cbForma_ = nullptr;
  QLineEdit* edValor_ = nullptr;
};

// "Desvincular Produtos": the invoice's items linked through stored links, marked with the space
// bar; "&Desvincular" hands the marked ones back to the window, whose save removes their links.
class TForm_Input_Desvincula_Produto_NotaEntrada : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_Desvincula_Produto_NotaEntrada(QWidget* parent = nullptr);
  ~TForm_Input_Desvincula_Produto_NotaEntrada() override;

  // MARCADO, CONTROLEITEM, CODIGOEXTERNOPRODUTO, NOMEPRODUTO, CODPRODUTO, CODFORNECEDOR and the
  // supplier's code of the item.
  qv::data::DataSet cdsProdutos;
  // One unmarked row per item of `pCds` linked through a stored link (`pCds` left unfiltered).
  void AbasteceDataSetProduto(qv::data::DataSet& pCds, std::int64_t pCodFornecedor);
  // The marked rows as (item, supplier code) in `Desvinculados`; true when there is one.
  bool DesvinculaProdutos();
  bool ProdutosDesvinculados = false;
  std::vector<std::pair<std::int64_t, std::string>> Desvinculados;

  void MarcaTodos(bool marcado);
  // The space bar: the current row's mark toggled, then the next row.
  void MarcaLinha();
  void btnDesvincularClick();
  void btnCancelarClick();
  QTableView* Grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QTableView* grid_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::compras
