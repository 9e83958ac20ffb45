#pragma once
// TMDFeDAMDFeRL: the working MDF-e printout. It names the PDF files, pairs each event with
// the manifest of its key, and prints, previews or writes the DAMDFE and the events.

#include "engines/mdfe/printouts/MDFeDAMDFeClass.h"

#include <vector>

namespace printouts {

class TMDFeDAMDFeRL : public TMDFeDAMDFeClass {
 public:
  TMDFeDAMDFeRL();

  bool PrintDialog = true;

  void ImprimirDAMDFe(const pmdfeMDFe::TMDFe* AMDFe = nullptr) override;
  void ImprimirDAMDFePDF(const pmdfeMDFe::TMDFe* AMDFe = nullptr) override;
  // Every manifest of the call into one PDF on the stream.
  void ImprimirDAMDFePDF(std::ostream* AStream, const pmdfeMDFe::TMDFe* AMDFe = nullptr) override;
  void ImprimirEVENTO(const pmdfeMDFe::TMDFe* AMDFe = nullptr) override;
  void ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe* AMDFe = nullptr) override;

 private:
  using ParEvento = Par<mdfe::TInfEventoCollectionItem, pmdfeMDFe::TMDFe>;
  std::vector<const pmdfeMDFe::TMDFe*> Documentos(const pmdfeMDFe::TMDFe* AMDFe) const;
  std::vector<ParEvento> ParesEventos(const pmdfeMDFe::TMDFe* AMDFe, bool pdf) const;
};

}  // namespace printouts
