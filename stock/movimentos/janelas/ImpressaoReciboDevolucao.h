#pragma once
// The receipt of a credited return with the returned products (header of the company, the credit
// in figures and words, one shaded row per product, place, date and signature), and the choice the
// user makes after a save or a reprint: the plain receipt window, this one, or none.

#include <string>

#include "platform/report/Report.h"
#include "stock/movimentos/ReciboDevolucao.h"

class QWidget;

namespace qv::estoque {

struct EmpresaRecibo {
  std::string RAZAO, CNPJ, IE, CIDADE;
  std::string endereco;  // ENDERECO Nº NUMERO, BAIRRO, CIDADE, UF
};
EmpresaRecibo EmpresaLogadaRecibo();

report::Report MontaReciboDevolucao(const ReciboDevolucao& r, const EmpresaRecibo& empresa);

// "Qual operação você deseja executar?" with the three buttons; `arquivoPdf` prints the report with
// items to that file instead of the printer (tests, and a workstation without printer).
void OfereceImpressaoRecibo(QWidget* pai, const ReciboDevolucao& r, const std::string& arquivoPdf = {});

}  // namespace qv::estoque
