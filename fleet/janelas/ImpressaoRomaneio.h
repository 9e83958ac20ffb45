#pragma once
// The load list's two printouts: the list for loading (header, clients, route, the orders with
// their NF-e, the products with their quantities and weights, signatures) and the delivery check
// list (one line per order, by client, with a blank column for the delivery time).

#include <functional>
#include <string>

#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::frota {

// From the rows of TConsulta::ImprimirRomaneio; `observacao` empty hides the observation block.
report::Report ImpressaoRomaneio(const qv::data::DataSet& linhas, const std::string& observacao);
// From the rows of TConsulta::ImprimirRomaneioConferencia.
report::Report ImpressaoConferenciaEntrega(const qv::data::DataSet& linhas);

// Where a printout goes: the preview; a test puts its own to keep the document.
std::function<void(const report::Report&)>& SaidaImpressaoRomaneio();

}  // namespace qv::frota
