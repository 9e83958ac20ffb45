/*
 * The base printout rejects its five print operations by throwing an exception that carries the
 * operation's name, so a derived class must override the ones it offers. What works here is the
 * link: Fonte reaches the component, and the PDF folder follows its first manifest.
 */
#include "engines/mdfe/printouts/MDFeDAMDFeClass.h"

#include "engines/mdfe/MDFeException.h"

namespace printouts {

namespace {

[[noreturn]] void NaoImplementado(const std::string& operacao) { throw EDFeException(operacao); }

}  // namespace

TMDFeDAMDFeClass::TMDFeDAMDFeClass() = default;
TMDFeDAMDFeClass::~TMDFeDAMDFeClass() = default;

void TMDFeDAMDFeClass::ImprimirDAMDFe(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirDAMDFe"); }
void TMDFeDAMDFeClass::ImprimirDAMDFePDF(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirDAMDFePDF"); }
void TMDFeDAMDFeClass::ImprimirDAMDFePDF(std::ostream*, const pmdfeMDFe::TMDFe*) {
  NaoImplementado("ImprimirDAMDFePDF");
}
void TMDFeDAMDFeClass::ImprimirEVENTO(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirEVENTO"); }
void TMDFeDAMDFeClass::ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirEVENTOPDF"); }

const TMDFeImpressaoFonte& TMDFeDAMDFeClass::Fonte() const {
  if (!motorMDFe_) throw mdfe::EMDFeException("Componente MotorMDFe não atribuído");
  return *motorMDFe_;
}

// Manifest 0 decides the sub-folder, so with no component or an empty one there is nothing to ask
// and the path comes back unchanged.
std::string TMDFeDAMDFeClass::GetSeparadorPathPDF(const std::string& aPath) const {
  if (!motorMDFe_ || motorMDFe_->DocumentosCount() < 1) return aPath;
  return motorMDFe_->PathPDFSeparado(aPath, motorMDFe_->Documento(0), "MDFe");
}

}  // namespace printouts
