#pragma once
#include <cstdint>
#include <vector>
// TForm_Movimento_Produto_Transferencia_NotaEntrada ("Transfêrencia Produto Por Nota Entrada"): the
// list tab holds the transfer records (search, marks, deletion, the transfer NF-e of the marked
// ones); the data tab finds an inbound invoice and takes, per item, the quantity to pass on.

#include <memory>

#include "purchases/ProdutoTransferenciaNotaEntrada.h"
#include "platform/data/DataSet.h"
#include "stock/movimentos/janelas/JanelaMovimento.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {
struct TNFeEmMontagem;
}

namespace qv::compras {

class TForm_Movimento_Produto_Transferencia_NotaEntrada : public qv::estoque::JanelaMovimento {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Produto_Transferencia_NotaEntrada(QWidget* parent = nullptr);
  ~TForm_Movimento_Produto_Transferencia_NotaEntrada() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsItem;
  qv::data::DataSet cdsComboUnidadeMedida;
  bool Incluindo = false;

  void PesquisaTransferencia();
  // "Gerou NF-e": 0 Todos, 1 Sim, 2 Não; the date filter.
  void FiltraGerouNFe(int indice);
  void FiltraData(bool ligado);
  void BT_INSERIRClick();
  void SetNumeroNota(const QString& numero);
  bool InformaFornecedor(const QString& codigo);
  void PesquisaDocumento();
  // "Quant. Transf." of an item row (0-based); false (and the cell back to 0) when refused.
  bool SetQuantidadeTransf(int linha, double quantidade);
  // Whether the row's unit takes decimals.
  bool UnidadeFracionada(int linha) const;
  void btnSalvarClick();
  void Cancelar();
  void AlternaMarca();
  void MarcarTodos();
  void DesmarcarTodos();
  void BT_EXCLUIRClick();
  void GerarNFe();

 private:
  std::int64_t fornecedor_ = 0;
  bool ajustando_ = false;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
  QComboBox* gerouNFe_ = nullptr;
  Periodo periodo_;
  std::vector<std::pair<QCheckBox*, QLineEdit*>> filtrosProduto_;
  QWidget* filtros_ = nullptr;
  QTableView* gradePesquisa_ = nullptr;
  QTableView* gradeItens_ = nullptr;
  QLineEdit* numeroNota_ = nullptr;
  QLineEdit* fornecedorCodigo_ = nullptr;
  QLabel* fornecedorNome_ = nullptr;
  QToolButton *btnInserir_ = nullptr, *btnExcluir_ = nullptr, *btnMarcar_ = nullptr, *btnDesmarcar_ = nullptr,
              *btnPesquisar_ = nullptr, *btnOpcoes_ = nullptr, *btnSalvar_ = nullptr, *btnCancelar_ = nullptr;
};


}  // namespace qv::compras
