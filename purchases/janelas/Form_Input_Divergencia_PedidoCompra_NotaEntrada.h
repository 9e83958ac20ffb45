#pragma once
// TForm_Input_Divergencia_PedidoCompra_NotaEntrada ("Divergências Pedido de Compra X Nota Entrada"):
// the items of a supplier's NF-e that cite a purchase order (xPed, nItemPed) set against that
// order's items, quantity by quantity. The supplier XML import calls ComparaPedidoCompraNota and
// goes on only when it answers true; the inbound-invoice window's "Comparar" only shows it.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QLabel;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::compras {

// One item of the supplier's NF-e as the comparison reads it.
struct ItemNotaPedidoCompra {
  std::string xPed;
  std::string nItemPed;
  std::string xProd;
  double qCom = 0;
};

// One row of the comparison; QUANTPEDCOMPRA is empty when the order has no such item.
struct LinhaComparacaoPedido {
  std::int64_t PEDCOMPRANOTA = 0;
  std::int64_t CONTROLEPEDCOMPRANOTA = 0;
  std::string NOMEPRODNOTA;
  double QUANTNOTA = 0;
  std::optional<double> QUANTPEDCOMPRA;
};

// The items of the first NF-e of the file; raises when the file cannot be read as an NF-e.
std::vector<ItemNotaPedidoCompra> ItensPedidoCompraDoXml(const std::string& path);

namespace divergencia {
// The rows of the items that cite an order (a text that is no number counts as 0), by item number.
std::vector<LinhaComparacaoPedido> LinhasDaNota(const std::vector<ItemNotaPedidoCompra>& itens);
// The order of the first row read through `pedido` (order number → rows PEDIDOCOMPRA, CONTROLE,
// QUANTIDADE): quantities set on the rows of the same item, items no row cites appended as
// " Produto Não Localizado " with 0.
void CarregaPedido(std::vector<LinhaComparacaoPedido>& linhas, qv::data::DataSet& pedido);
// True when every row's invoice quantity equals the order's (an empty one counts as 0).
bool QuantidadesConferem(const std::vector<LinhaComparacaoPedido>& linhas);
}  // namespace divergencia

class TForm_Input_Divergencia_PedidoCompra_NotaEntrada : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Divergencia_PedidoCompra_NotaEntrada(QWidget* parent = nullptr);
  ~TForm_Input_Divergencia_PedidoCompra_NotaEntrada() override;

  // The XML file given by the caller; empty makes the dialog ask for one when shown.
  std::string ChaveAcesso;
  std::string pCaminhoArquivoXml;
  bool DadosCompativeis = true;
  qv::data::DataSet cdsDados;

  // From a file, or from items already read; true when an item cites an order and the order side
  // was loaded. "Nenhum Pedido de Compra encontrado!" when none cites one.
  bool GeraDadosComparacao(const std::string& arquivo);
  bool GeraDadosComparacao(const std::vector<ItemNotaPedidoCompra>& itens);
  void CarregaDadosPedidoCompra();
  bool ValidaQuantidadeNotaPedidoCompra() const;
  // What the dialog does once painted: the path, the comparison and the warning.
  void Inicia();
  QTableView* Grade() const { return grade_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MostraLinhas();
  std::vector<LinhaComparacaoPedido> linhas_;
  bool iniciado_ = false;
  QLabel* arquivo_ = nullptr;
  QTableView* grade_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

// The supplier XML import's use: true when no item cites an order or the quantities agree (after
// the dialog, shown to `pai`, was closed); false stops the import.
bool ComparaPedidoCompraNota(const std::vector<ItemNotaPedidoCompra>& itens, const std::string& arquivo, QWidget* pai);

}  // namespace qv::compras
