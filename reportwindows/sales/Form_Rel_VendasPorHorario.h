#pragma once
// TForm_Rel_VendasPorHorario: "Vendas Por Horário", the company's sales of a period by time of day
// per product and sale time, as one total per hour, or order by order inside each hour. The
// definition's dialog with what no filter kind covers: the slot size beside its unit, and the
// chart window of a "Gráfico" run, which the next run and "Voltar" free.
#include "reports/framework/Form_Rel_Declarativo.h"

#include <QPointer>

class QSpinBox;

namespace qv::data {
class DataSet;
}

namespace qv::reports {

class TForm_Grafico_VendasPorHorario;

class TForm_Rel_VendasPorHorario : public TForm_Rel_Declarativo {
 public:
  TForm_Rel_VendasPorHorario(const ReportDef& def, QWidget* parent = nullptr);

  void LimpaFiltro() override;
  void Consultar() override;

  // The slot size in minutes while "Filtrar Grupo de Horários" is ticked (the size, times 60 for
  // "HORAS"); 0 while it is not.
  int MinutosAgrupamento() const;
  // The chart window of the last "Gráfico" run while it lives.
  TForm_Grafico_VendasPorHorario* Grafico() const { return grafico_.data(); }
  // A chart window over the product rows, handed to the hub's report panel.
  void MostraGrafico(const qv::data::DataSet& dados);

 private:
  QSpinBox* sedtAgrupahorario = nullptr;
  QPointer<TForm_Grafico_VendasPorHorario> grafico_;
};

}  // namespace qv::reports
