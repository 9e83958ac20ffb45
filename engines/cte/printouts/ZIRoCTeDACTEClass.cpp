/*
 * Supplies the base behaviour of the DACTE printout: each print operation throws EZIRoDFeException
 * carrying the operation's name, while the two remaining methods work on the linked document
 * source. Fonte demands that link; GetSeparadorPathPDF does without it and returns the path
 * unchanged.
 */
#include "engines/cte/printouts/ZIRoCTeDACTEClass.h"

#include "engines/cte/ZIRoCTeException.h"

namespace printouts {

namespace {

// Being noreturn, it lets the callers end without any result.
[[noreturn]] void GeraErroNaoImplementado(const std::string& operacao) { throw EZIRoDFeException(operacao); }

}  // namespace

TZIRoCTeDACTEClass::TZIRoCTeDACTEClass() = default;
TZIRoCTeDACTEClass::~TZIRoCTeDACTEClass() = default;

void TZIRoCTeDACTEClass::ImprimirDACTe(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirDACTE"); }
void TZIRoCTeDACTEClass::ImprimirDACTePDF(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirDACTEPDF"); }
void TZIRoCTeDACTEClass::ImprimirDACTePDF(std::ostream*, const cte::TCTe*) { GeraErroNaoImplementado("ImprimirDACTEPDF"); }
void TZIRoCTeDACTEClass::ImprimirEVENTO(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirEVENTO"); }
void TZIRoCTeDACTEClass::ImprimirEVENTOPDF(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirEVENTOPDF"); }
void TZIRoCTeDACTEClass::ImprimirEVENTOPDF(std::ostream*, const cte::TCTe*) { GeraErroNaoImplementado("ImprimirEVENTOPDF"); }
void TZIRoCTeDACTEClass::ImprimirINUTILIZACAO(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirINUTILIZACAO"); }
void TZIRoCTeDACTEClass::ImprimirINUTILIZACAOPDF(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirINUTILIZACAOPDF"); }

// Throws when nothing is linked, so callers need no null check.
const TCTeImpressaoFonte& TZIRoCTeDACTEClass::Fonte() const {
  if (!ziRoCTe_) throw cte::EZIRoCTeException("Componente ZIRoCTe não atribuído");
  return *ziRoCTe_;
}

std::string TZIRoCTeDACTEClass::GetSeparadorPathPDF(const std::string& aPath) const {
  // Without a first document there is no issuer or model to separate by.
  if (!ziRoCTe_ || ziRoCTe_->DocumentosCount() < 1) return aPath;
  const cte::TCTe& c = ziRoCTe_->Documento(0);
  std::string literal;
  // Model 57 gives CTe and 67 CTeOS; 0 asks the source for the name, and any other model leaves
  // the literal empty.
  if (c.ide.modelo == 57) literal = "CTe";
  else if (c.ide.modelo == 67) literal = "CTeOS";
  else if (c.ide.modelo == 0) literal = ziRoCTe_->GetNomeModeloDFe();
  return ziRoCTe_->PathPDFSeparado(aPath, c, literal);
}

}  // namespace printouts
