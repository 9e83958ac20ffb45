#pragma once
// The cheques to pay printed on the company's cheque printer: the printing goes through the report
// renderer (Qt's printing), so it sits with the windows and the cheque records stay widget-free.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::finance {

// Prints the cheques on the company's cheque printer, by cheque date and payee. For the ordinary
// printer the layout (the 13 positions of the settings) is written to `arquivoLayout` under
// [Formato] "001" and every cheque is laid out as bank "001". Without a model or a port the
// user is told so and nothing is printed.
void ImprimeChequesContinuo(const std::vector<std::int64_t>& codigos, const std::string& arquivoLayout);

}  // namespace qv::finance
