#pragma once
// The consignment window's printouts: the consignment sheet, the payment receipt through the shared
// receipt window, and the rental contracts whose terms come from the company configuration with
// their @-placeholders filled from the document.
#include <string>

#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

class TForm_Cadastro_Consignacao;

// The terms with every placeholder replaced in one pass, case-sensitive, by the values of the
// contract row as text: what a value holds (an "@" word, markup) is never read again. The common
// placeholders for every kind; the fitting, pick-up and observation ones and the customer's name for
// kind "A" only.
std::string PreencheTermoContrato(const std::string& termos, const qv::data::DataSet& contrato,
                                  bool aluguelRoupa);

// The consignment sheet over its print rows.
report::Report MontaImpressaoConsignacao(const qv::data::DataSet& cdsimpressao);
// The contract over its rows, the filled terms printed once; `assinatura` the signature image's
// bytes (empty: no image).
report::Report MontaContratoConsignacao(const qv::data::DataSet& cdscontrato, bool aluguelRoupa,
                                        const std::string& termos, const std::string& assinatura);

// "Imprimir", "Imprimir Recibo" and "Contrato" on the selected document.
void ImprimeConsignacao(TForm_Cadastro_Consignacao& janela);
void ImprimeReciboConsignacao(TForm_Cadastro_Consignacao& janela);
void ImprimeContratoConsignacao(TForm_Cadastro_Consignacao& janela);

}  // namespace qv::vendas
