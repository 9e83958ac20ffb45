/*
 * Holds the link to the component and leaves printing to derived classes: each of the five print
 * operations throws with its own name until it is overridden. The component's address is kept, not
 * a copy, so it has to outlive any use of the reference Fonte returns.
 */
#include "engines/mdfe/printouts/ZIRoMDFeDAMDFeClass.h"

#include "engines/mdfe/ZIRoMDFeException.h"

namespace printouts {

namespace {

[[noreturn]] void NaoImplementado(const std::string& operacao) { throw EZIRoDFeException(operacao); }

}  // namespace

TZIRoMDFeDAMDFeClass::TZIRoMDFeDAMDFeClass() = default;
TZIRoMDFeDAMDFeClass::~TZIRoMDFeDAMDFeClass() = default;

void TZIRoMDFeDAMDFeClass::ImprimirDAMDFe(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirDAMDFe"); }
void TZIRoMDFeDAMDFeClass::ImprimirDAMDFePDF(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirDAMDFePDF"); }
void TZIRoMDFeDAMDFeClass::ImprimirDAMDFePDF(std::ostream*, const pmdfeMDFe::TMDFe*) {
  NaoImplementado("ImprimirDAMDFePDF");
}
void TZIRoMDFeDAMDFeClass::ImprimirEVENTO(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirEVENTO"); }
void TZIRoMDFeDAMDFeClass::ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe*) { NaoImplementado("ImprimirEVENTOPDF"); }

// Code that cannot work without a component goes through here and gets an exception in place of a
// null pointer.
const TMDFeImpressaoFonte& TZIRoMDFeDAMDFeClass::Fonte() const {
  if (!ziRoMDFe_) throw mdfe::EZIRoMDFeException("Componente ZIRoMDFe não atribuído");
  return *ziRoMDFe_;
}

// Unlike Fonte, this tolerates a missing link: the path is returned as given, as it is when there
// is no first manifest to derive a folder from.
std::string TZIRoMDFeDAMDFeClass::GetSeparadorPathPDF(const std::string& aPath) const {
  if (!ziRoMDFe_ || ziRoMDFe_->DocumentosCount() < 1) return aPath;
  return ziRoMDFe_->PathPDFSeparado(aPath, ziRoMDFe_->Documento(0), "MDFe");
}

}  // namespace printouts
