#pragma once
// TForm_Movimento_ReimpressaoRecibo: "Reimpressão de Recibo", the receipts of earlier commission
// payments by payment date (and seller), printed again one per listed payment.

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::finance {

class TForm_Movimento_ReimpressaoRecibo : public QWidget {
  Q_OBJECT
 public:
  // `vendedores`: the commission window's sellers (NOME, CODIGO), read into the window's own list.
  explicit TForm_Movimento_ReimpressaoRecibo(qv::data::DataSet& vendedores, QWidget* parent = nullptr);
  ~TForm_Movimento_ReimpressaoRecibo() override;

  bool Pesquisar();
  // The receipts of the listed payments, in list order.
  std::vector<TDadosRecibo> Recibos();
  void SalvaPdf(const std::string& arquivo);
  void Imprimir();
  // Payment dates reset to the last fortnight.
  void ReiniciaDatas();

  qv::data::DataSet& Lista() { return cdsRecibos_; }
  QCheckBox* FiltrarVendedor() const { return chkVendedor_; }
  QComboBox* Vendedor() const { return cbVendedor_; }
  QDateEdit* Inicio() const { return dtInicio_; }
  QDateEdit* Fim() const { return dtFim_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::vector<report::Report> Monta();

  qv::data::DataSet cdsRecibos_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QCheckBox* chkVendedor_ = nullptr;
  QComboBox* cbVendedor_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QTableView* grid_ = nullptr;
};

}  // namespace qv::finance
