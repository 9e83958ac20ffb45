#pragma once
// The printing of shelf labels: the rows the label templates print (`dbImpressao`, each product
// as many times as its labels) and the built-in 100 × 70 mm layout, one label per page, bound to
// those rows and to the company row.

#include <memory>
#include <string>

#include "platform/report/DataReport.h"

namespace qv::data {
class DataSet;
}

namespace qv::registers {

// Each row of the label list, in the list's order, repeated by QUANTIDADETIQUETA; a fraction of a
// label is a whole label (2.6 prints 3), none or less prints nothing.
void MontaDadosImpressao(const qv::data::DataSet& lista, qv::data::DataSet& dbImpressao);

// The built-in label: description, price, the promotion when there is one, code, entry date and
// the barcode (EAN-13 when the barcode is a valid one, else Code 39).
report::DataReport EtiquetaPadrao();

// The layout of a template file of ours, or the built-in one for an empty path; a file that is
// not one of our templates raises AppError with the reason.
report::DataReport ModeloOuPadrao(const std::string& arquivo);

// The keys of the list's products that have nutrition facts, as "(k1, k2)"; empty when none has.
std::string ChavesNutricionais(const qv::data::DataSet& lista);

// Binds the layout's nutrition elements to `nutricional` (CODPRODUTO, DESCRICAO, VALORNUTRICIONAL,
// VALORPERCENTNUTRICIONAL): each label lists its product's rows in their order, one line per row;
// a product without rows shows none. The layout keeps the rows alive.
void LigaNutricional(report::DataReport& modelo, std::shared_ptr<const report::IRowSource> nutricional);

// The list's labels laid out with a layout (the built-in one when none is given) and the company
// row given (may be null).
report::Report MontaEtiquetas(const qv::data::DataSet& lista, const report::IRowSource* empresa,
                              const report::DataReport& modelo);
report::Report MontaEtiquetas(const qv::data::DataSet& lista, const report::IRowSource* empresa);

}  // namespace qv::registers
