#pragma once
// The taxes of a service invoice over the NFS-e window's datasets: the ISS, PIS, COFINS and net
// value of the current service line, and the note's totals from all its lines. Values are doubles
// in the datasets; the money read from them takes its currency reading (four places, halves to
// even) and is worked as Currency. Each tax is rounded once, by NBR 5891, where the note keeps it:
// the ISS to cents, PIS and COFINS to four places; the header is the exact sum of its lines.

#include <cstdint>
#include <functional>

#include "platform/data/Currency.h"

namespace qv::data {
class DataSet;
}

namespace qv::servicos {

// Currency reading of a double: to the nearest ten-thousandth, halves to even.
qv::data::Currency LeituraMoeda(double valor);

// PIS of the current line (in edit or insert state already).
void CalculaValorPIS(qv::data::DataSet& itens);
// COFINS of the current line (in edit or insert state already).
void CalculaValorCofins(qv::data::DataSet& itens);
// ISS base and value, PIS, COFINS and net value of the current line.
void CalculaValorServicoNFSe(qv::data::DataSet& itens);
// The lines' totals into the header row; a header without a key takes `novaChave()` once there
// is a line, and every line is given the header's key. Posts the lines and the header.
void CalculaTotalNFSe(qv::data::DataSet& dados, qv::data::DataSet& itens,
                      const std::function<std::int64_t()>& novaChave);

}  // namespace qv::servicos
