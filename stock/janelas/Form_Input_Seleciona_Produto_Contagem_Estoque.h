#pragma once
// TForm_Input_Seleciona_Produto_Contagem_Estoque ("Seleciona Produto"): a barcode or reference that
// matches several products lets the counter pick the one in hand.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::estoque {

class TForm_Input_Seleciona_Produto_Contagem_Estoque : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Seleciona_Produto_Contagem_Estoque(QWidget* parent = nullptr);
  ~TForm_Input_Seleciona_Produto_Contagem_Estoque() override;

  // The rows of a product look-up (CODIGO, CODIGOEXTERNO, DESCRICAO, CODIGOBARRAS, CODUNIDADESAIDA,
  // PRECO; the missing ones stay empty), the first current.
  void Carrega(qv::data::DataSet& achados);

  bool ProdutoSelecionado() const { return selecionado_; }
  std::int64_t CodigoProduto() const { return codigo_; }
  QTableView* Grade() const { return grade_; }

  qv::data::DataSet cdsProduto;

  void Confirmar();
  void Cancelar();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QTableView* grade_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  bool selecionado_ = false;
  std::int64_t codigo_ = 0;
};

}  // namespace qv::estoque
