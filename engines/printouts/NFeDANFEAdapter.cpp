#include "engines/printouts/NFeDANFEAdapter.h"

#include "engines/printouts/DFeDANFeReport.h"

namespace printouts {

TNFeDANFEAdapter::TNFeDANFEAdapter(TDFeDANFeReport& ARelatorio) : relatorio_(ARelatorio) {}

TNFeDANFEAdapter::~TNFeDANFEAdapter() {
  if (componente_ && componente_->DANFE() == this) componente_->SetDANFE(nullptr);
}

void TNFeDANFEAdapter::VincularMotorNFe(TNFeImpressaoFonte* AFonte) {
  // The component links through its source interface; remember it as a component only when it
  // is one, so that the adapter can unlink itself later.
  componente_ = dynamic_cast<nfe::TMotorNFe*>(AFonte);
  relatorio_.SetMotorNFe(AFonte);
}

dfeConversao::TpcnTipoImpressao TNFeDANFEAdapter::TipoDANFE() const { return relatorio_.TipoDANFE(); }
std::string TNFeDANFEAdapter::ArquivoPDF() const { return relatorio_.ArquivoPDF(); }

void TNFeDANFEAdapter::ImprimirDANFE(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFE(ANFe); }
void TNFeDANFEAdapter::ImprimirDANFECancelado(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFECancelado(ANFe); }
void TNFeDANFEAdapter::ImprimirDANFEResumido(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFEResumido(ANFe); }
void TNFeDANFEAdapter::ImprimirDANFEPDF(const nfe::TNFe* ANFe) { relatorio_.ImprimirDANFEPDF(ANFe); }
void TNFeDANFEAdapter::ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  relatorio_.ImprimirDANFEPDF(AStream, ANFe);
}
void TNFeDANFEAdapter::ImprimirDANFEResumidoPDF(const nfe::TNFe* ANFe) {
  relatorio_.ImprimirDANFEResumidoPDF(ANFe);
}
void TNFeDANFEAdapter::ImprimirDANFEResumidoPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  relatorio_.ImprimirDANFEResumidoPDF(AStream, ANFe);
}
void TNFeDANFEAdapter::ImprimirEVENTO(const nfe::TNFe* ANFe) { relatorio_.ImprimirEVENTO(ANFe); }
void TNFeDANFEAdapter::ImprimirEVENTOPDF(const nfe::TNFe* ANFe) { relatorio_.ImprimirEVENTOPDF(ANFe); }
void TNFeDANFEAdapter::ImprimirINUTILIZACAO(const nfe::TNFe* ANFe) { relatorio_.ImprimirINUTILIZACAO(ANFe); }
void TNFeDANFEAdapter::ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe) {
  relatorio_.ImprimirINUTILIZACAOPDF(ANFe);
}

}  // namespace printouts
