#pragma once
// Label templates of our own: a JSON file that holds the paper, the margins, the labels across
// it and the elements of one label (texts, fields of the print rows or of the company row, barcodes, lines and boxes),
// in millimetres. It is read into a data-bound report whose detail band is the label, so labels
// print through the one painter. Templates of other report engines are not read: loading one
// fails with a text that says so.

#include <string>

#include "platform/report/DataReport.h"

namespace report {

// Elements whose field starts with this list the nutrition rows of the label's product, one line
// per row, each its height below the one before (the file says "nutricional": true).
inline constexpr const char* kCampoNutricional = "dbImpressaoNutricional.";

// Raises std::runtime_error with a Portuguese text when the file cannot be read or is not one.
DataReport LeModeloEtiqueta(const std::string& arquivo);
// Raises std::runtime_error when the file cannot be written.
void GravaModeloEtiqueta(const DataReport& etiqueta, const std::string& arquivo);

}  // namespace report
