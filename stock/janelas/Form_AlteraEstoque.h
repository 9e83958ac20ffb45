#pragma once
// TForm_AlteraEstoque ("Altera Estoque"): the user types a product's new quantity per stock
// location; saving writes one manual ledger line per changed location (the difference), in the
// fiscal ledger or in the reserve ledger. The caller fills CDSESTOQUE before showing it.

#include <memory>

#include <QDialog>

#include "core/base/Tipos.h"

class QDoubleSpinBox;
class QTableWidget;
class QToolButton;

namespace qv::data {
class DataSet;
}

namespace qv::estoque {

enum class TTipoEstoque { teFiscal, teReserva };

class TForm_AlteraEstoque : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_AlteraEstoque(QWidget* parent = nullptr, TTipoEstoque pTipoEstoque = TTipoEstoque::teFiscal);
  ~TForm_AlteraEstoque() override;

  TTipoEstoque TipoEstoque() const { return tipoEstoque_; }
  // PRODUTO, ESTOQUE, ESTOQUEDESCRICAO, QUANTITADEATUAL, QUANTIDADE; one row per location.
  qv::data::DataSet& CDSESTOQUE() { return *cds_; }
  // Adds a row with both quantities equal to the current one.
  void AdicionaLocal(std::int64_t produto, std::int64_t estoque, const QString& descricao, double atual);

  // The "Nova Quantidade" editor of a row (tests type through it).
  QDoubleSpinBox* EditorQuantidade(int linha) const;

 public slots:
  void btnSalvarClick();
  void btnCancelarClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  TTipoEstoque tipoEstoque_;
  std::unique_ptr<qv::data::DataSet> cds_;
  QTableWidget* grade_ = nullptr;
  bool montada_ = false;
};

}  // namespace qv::estoque
