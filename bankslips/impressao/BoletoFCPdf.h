#pragma once
// The slip printout on the report renderer: the eleven layouts to the printer, the preview, PDF (a file or a
// stream), HTML and JPEG. The layouts and the rules that turn a title into printed text live in the form
// (BoletoFCPdfFr.h); this class drives one print.

#include "bankslips/BoletoFCClass.h"

namespace report {
struct Report;
}

namespace qv::boleto {

class TBoletoFCPdf : public TBoletoFCClass {
 public:
  void Imprimir() override;
  // PDF only: "Impressão por Stream apenas para o Filtro PDF." otherwise.
  void Imprimir(std::ostream* AStream) override;

  // The report of the current layout with a band set per title, as it prints (checks of Imprimir included).
  report::Report MontarRelatorio();

 private:
  void Executar(std::ostream* AStream);
};

}  // namespace qv::boleto
