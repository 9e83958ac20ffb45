#pragma once
// "Pesquisa Pedidos": the company's normal orders that no load list carries, to pick those of one
// route for a new list. The first order marked fixes the route; an order of another route is
// unmarked again with a warning; with none marked the route is free again. "&Exportar" hands the
// marked orders back in order-number order.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::frota {

class TForm_Pesquisa_PedidoRomaneio : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Pesquisa_PedidoRomaneio(QWidget* parent = nullptr);
  ~TForm_Pesquisa_PedidoRomaneio() override;

  void Pesquisar();
  // Space on the current order: marks or unmarks it.
  void MarcaAtual();
  void MarcarTodos();
  void DesmarcarTodos();
  void Exportar();
  void Cancelar();

  // The route the marked orders fix (0 while none is marked), and how many are marked.
  std::int64_t CodigoRota = 0;
  int QtdSelecionados = 0;
  // What "&Exportar" hands back: the orders' keys and their numbers ("101, 102").
  std::vector<std::int64_t> CodigosPedidos;
  std::string NumerosPedidos;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsRota;
  QCheckBox* chkData = nullptr;
  QDateEdit* edtInicio = nullptr;
  QDateEdit* edtFim = nullptr;
  QCheckBox* chkRota = nullptr;
  QComboBox* cmbRota = nullptr;
  QComboBox* cmbFiltrar = nullptr;
  qv::core::gui::TButtonEdit* edtFiltro = nullptr;
  QComboBox* cmbFinanceiro = nullptr;
  QComboBox* cmbPedido = nullptr;
  QCheckBox* chkNfce = nullptr;
  QTableView* grdPedidos = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Marca(bool marcado);
  void LimpaSelecao(bool avisaVazia);
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::frota
