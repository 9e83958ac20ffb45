#pragma once
// The bridge between the window's datasets and the tax kernel: an item row becomes the kernel's
// item and back, the header row its header, field by field under the same names. The window and
// the builders that fill a note through it compute every figure this way, never on their own.

#include "fiscal/nfe/calc/Calculo.h"

namespace qv::data {
class DataSet;
}

namespace qv::nfe {

// The current row of `itens` as the kernel's item; fields the dataset lacks keep their default.
calc::Item ItemDaLinha(const qv::data::DataSet& itens);
// Writes the kernel's item into the current row (put into edit when browsing; not posted).
void LinhaDoItem(const calc::Item& item, qv::data::DataSet& itens);
calc::Cabecalho CabecalhoDaLinha(const qv::data::DataSet& dados);
void LinhaDoCabecalho(const calc::Cabecalho& cab, qv::data::DataSet& dados);

// Every item recalculated and the totals of the note (freight, insurance and discount spread over
// the items) written back into both datasets, rows posted. The refusal text of a header discount
// the items cannot take, or empty.
// `indIEDest`: the recipient's state-registration indicator (IndicadorIEDestinatario), which the header
// row does not hold.
std::string CalculaTotaisDataSets(qv::data::DataSet& dados, qv::data::DataSet& itens, const calc::Contexto& ctx,
                                  int indIEDest = 1);

}  // namespace qv::nfe
