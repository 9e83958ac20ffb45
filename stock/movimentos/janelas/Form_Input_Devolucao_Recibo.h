#pragma once
// TForm_Input_Devolucao_Recibo ("Reimpressão de Recibo Devolução de Produtos "): finds stored
// receipts of credited returns by period (and customer) or number, prints one again from its JSON,
// or discards it.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QStackedWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::estoque {

class TForm_Input_Devolucao_Recibo : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Devolucao_Recibo(QWidget* parent = nullptr);
  ~TForm_Input_Devolucao_Recibo() override;

  qv::data::DataSet cdsPesquisa;
  // Prints to this PDF file instead of the printer.
  std::string arquivoPdf;

  void PesquisaDevolucaoRecibo();
  void Imprimir();
  void Excluir();
  void SetTipoFiltro(int indice);
  void SetNumero(const QString& numero);

 private:
  QComboBox* tipoFiltro_ = nullptr;
  QStackedWidget* paginas_ = nullptr;
  QDateEdit* inicio_ = nullptr;
  QDateEdit* fim_ = nullptr;
  QLineEdit* cliente_ = nullptr;
  QLineEdit* numero_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::estoque
