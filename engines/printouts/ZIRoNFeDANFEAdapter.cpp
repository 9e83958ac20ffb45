/*
 * Passes print requests from the NF-e component on to one report object, which does the actual
 * work. VincularZIRoNFe sets up the link: the report receives the source to read from, and the
 * adapter keeps the component so that its destructor can withdraw itself. The printing methods
 * hand their arguments over unchanged, null pointers included.
 */
#include "engines/printouts/ZIRoNFeDANFEAdapter.h"

#include "engines/printouts/ZIRoDFeDANFeReport.h"

namespace printouts {

TZIRoNFeDANFEAdapter::TZIRoNFeDANFEAdapter(TZIRoDFeDANFeReport& ARelatorio) : relatorio_(ARelatorio) {}

TZIRoNFeDANFEAdapter::~TZIRoNFeDANFEAdapter() {
  // Only a component that still points here is cleared; one that has since been given another
  // printout keeps it. The component is read at this point, so it must still exist unless a later
  // VincularZIRoNFe call replaced it.
  if (componente_ && componente_->DANFE() == this) componente_->SetDANFE(nullptr);
}

void TZIRoNFeDANFEAdapter::VincularZIRoNFe(TNFeImpressaoFonte* AFonte) {
  // The component links through its source interface; remember it as a component only when it
  // is one, so that the adapter can unlink itself later.
  componente_ = dynamic_cast<nfe::TZIRoNFe*>(AFonte);
  // The report takes the source even when the cast above gave null, so a source that is not a
  // component can still feed it.
  relatorio_.SetZIRoNFe(AFonte);
}

dfeConversao::TpcnTipoImpressao TZIRoNFeDANFEAdapter::TipoDANFE() const { return relatorio_.TipoDANFE(); }
std::string TZIRoNFeDANFEAdapter::ArquivoPDF() const { return relatorio_.ArquivoPDF(); }

void TZIRoNFeDANFEAdapter::ImprimirDANFE(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFE(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirDANFECancelado(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFECancelado(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirDANFEResumido(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFEResumido(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirDANFEPDF(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFEPDF(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  relatorio_.ImprimirDANFEPDF(AStream, ANFe);
}
void TZIRoNFeDANFEAdapter::ImprimirDANFEResumidoPDF(const nfe::TNFe* ANFe) {
  relatorio_.ImprimirDANFEResumidoPDF(ANFe);
}
void TZIRoNFeDANFEAdapter::ImprimirDANFEResumidoPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  relatorio_.ImprimirDANFEResumidoPDF(AStream, ANFe);
}
void TZIRoNFeDANFEAdapter::ImprimirEVENTO(const nfe::TNFe* ANFe) { relatorio_.ImprimirEVENTO(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirEVENTOPDF(const nfe::TNFe* ANFe) { relatorio_.ImprimirEVENTOPDF(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirINUTILIZACAO(const nfe::TNFe* ANFe) { relatorio_.ImprimirINUTILIZACAO(ANFe); }
void TZIRoNFeDANFEAdapter::ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe) {
  relatorio_.ImprimirINUTILIZACAOPDF(ANFe);
}

}  // namespace printouts
