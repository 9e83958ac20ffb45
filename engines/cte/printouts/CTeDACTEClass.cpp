/*
 * Supplies the fallback behaviour of the CT-e printout: print operations that raise an error until
 * a derived class overrides them, and access to the linked component. Fonte insists on that link,
 * while GetSeparadorPathPDF copes without it.
 */
#include "engines/cte/printouts/CTeDACTEClass.h"

#include "engines/cte/CTeException.h"

namespace printouts {

namespace {

// The text is the whole error message, so the caller sees just the name of the operation.
[[noreturn]] void GeraErroNaoImplementado(const std::string& operacao) { throw EDFeException(operacao); }

}  // namespace

TCTeDACTEClass::TCTeDACTEClass() = default;
TCTeDACTEClass::~TCTeDACTEClass() = default;

void TCTeDACTEClass::ImprimirDACTe(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirDACTE"); }
void TCTeDACTEClass::ImprimirDACTePDF(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirDACTEPDF"); }
void TCTeDACTEClass::ImprimirDACTePDF(std::ostream*, const cte::TCTe*) { GeraErroNaoImplementado("ImprimirDACTEPDF"); }
void TCTeDACTEClass::ImprimirEVENTO(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirEVENTO"); }
void TCTeDACTEClass::ImprimirEVENTOPDF(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirEVENTOPDF"); }
void TCTeDACTEClass::ImprimirEVENTOPDF(std::ostream*, const cte::TCTe*) { GeraErroNaoImplementado("ImprimirEVENTOPDF"); }
void TCTeDACTEClass::ImprimirINUTILIZACAO(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirINUTILIZACAO"); }
void TCTeDACTEClass::ImprimirINUTILIZACAOPDF(const cte::TCTe*) { GeraErroNaoImplementado("ImprimirINUTILIZACAOPDF"); }

const TCTeImpressaoFonte& TCTeDACTEClass::Fonte() const {
  if (!motorCTe_) throw cte::ECTeException("Componente MotorCTe não atribuído");
  return *motorCTe_;
}

std::string TCTeDACTEClass::GetSeparadorPathPDF(const std::string& aPath) const {
  // With no component or no loaded document there is nothing to derive a sub-folder from, so the
  // path comes back unchanged.
  if (!motorCTe_ || motorCTe_->DocumentosCount() < 1) return aPath;
  const cte::TCTe& c = motorCTe_->Documento(0);
  std::string literal;
  // Model 57 gives "CTe" and 67 gives "CTeOS"; 0, a document whose model is not filled in, takes
  // the component's own name. For any other model the literal stays empty and is passed on that
  // way.
  if (c.ide.modelo == 57) literal = "CTe";
  else if (c.ide.modelo == 67) literal = "CTeOS";
  else if (c.ide.modelo == 0) literal = motorCTe_->GetNomeModeloDFe();
  return motorCTe_->PathPDFSeparado(aPath, c, literal);
}

}  // namespace printouts
