#pragma once
// TForm_Grafico_VendasPorHorario: the chart of "Vendas Por Horário". A list of the products of the
// run on the left (by name, then key) and, for the selected one, a chart of its value sold, cost
// and quantity over the sale time, in the diagram the selector chooses; "Imprimir" previews the
// chart on Letter paper under its title, with the company's name and CNPJ as footnote.
#include "platform/data/DataSet.h"

#include <QWidget>

class QComboBox;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QTableWidget;

class QChartView;

namespace qv::reports {

class TForm_Grafico_VendasPorHorario : public QWidget {
  Q_OBJECT
 public:
  // The diagrams the selector offers, in its order.
  enum class Diagrama { Colunas, Barras, Linhas, Areas };

  explicit TForm_Grafico_VendasPorHorario(QWidget* parent = nullptr);
  ~TForm_Grafico_VendasPorHorario() override;

  // Copies the product rows and lists each product once, the first by name selected.
  void Carrega(const qv::data::DataSet& dados);
  void SelecionaProduto(int linha);
  void SetDiagrama(Diagrama d);

  // Letter paper with 12.7 mm margins.
  static void PreparaImpressora(QPrinter& impressora);
  // The title, the chart and the company's footnote on one page of `impressora`.
  void Imprime(QPrinter& impressora);

  qv::data::DataSet cdsLista;
  qv::data::DataSet cdsRelatorio;

 private:
  void MontaGrafico();
  void cxButton1Click();

  QTableWidget* grdLista = nullptr;
  QComboBox* cbTipoGrafico = nullptr;
  QPushButton* cxButton1 = nullptr;
  QChartView* chvGrafico = nullptr;
  Diagrama diagrama_ = Diagrama::Colunas;
};

}  // namespace qv::reports
