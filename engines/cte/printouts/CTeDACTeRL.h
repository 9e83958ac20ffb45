#pragma once
// TCTeDACTeRL: the working CT-e printout. It chooses the DACTE layout by TamanhoPapel (A5, or
// portrait A4), names the PDF files, pairs each event with the document of its key, and prints,
// previews or writes the DACTE, the events and the number voiding.

#include "engines/cte/printouts/CTeDACTEClass.h"

#include <vector>

namespace printouts {

class TCTeDACTeRL : public TCTeDACTEClass {
 public:
  TCTeDACTeRL();

  bool PrintDialog = true;

  void ImprimirDACTe(const cte::TCTe* ACTe = nullptr) override;
  void ImprimirDACTePDF(const cte::TCTe* ACTe = nullptr) override;
  // Every document of the call into one PDF on the stream (the portrait layout).
  void ImprimirDACTePDF(std::ostream* AStream, const cte::TCTe* ACTe = nullptr) override;
  void ImprimirEVENTO(const cte::TCTe* ACTe = nullptr) override;
  void ImprimirEVENTOPDF(const cte::TCTe* ACTe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream* AStream, const cte::TCTe* ACTe = nullptr) override;
  void ImprimirINUTILIZACAO(const cte::TCTe* ACTe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(const cte::TCTe* ACTe = nullptr) override;

 private:
  using ParEvento = Par<cte::TInfEventoCollectionItem, cte::TCTe>;
  std::vector<const cte::TCTe*> Documentos(const cte::TCTe* ACTe) const;
  std::vector<ParEvento> ParesEventos(const cte::TCTe* ACTe) const;
};

}  // namespace printouts
