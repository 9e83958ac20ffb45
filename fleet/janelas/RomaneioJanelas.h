#pragma once
// What the load-list window and its pick dialog share: the company's routes by name for the route
// filters, and the issue-date filter that takes in the whole last day.

class QComboBox;
class QDateEdit;

namespace qv::data {
class DataSet;
}
namespace qv::reports {
class TConsulta;
}

#include <cstdint>

namespace qv::frota {

// The logged company's routes (CODIGO, ROTA), by name.
void CarregaRotas(qv::data::DataSet& cds);
// A drop-down over those routes, nothing chosen.
QComboBox* ComboRotas(const qv::data::DataSet& rotas);
// The chosen route's key; 0 when none is chosen.
std::int64_t RotaEscolhida(const QComboBox* combo);
// DATAEMISSAO from the first day's start to the last day's 23:59:59.
void FiltroPeriodo(qv::reports::TConsulta& q, const QDateEdit* inicio, const QDateEdit* fim);

}  // namespace qv::frota
