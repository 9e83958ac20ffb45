#pragma once
// TCTeDACTEClass: the CT-e printout on the printout base: the settings the DACTE layouts
// read, the link with the CT-e component whose documents, events and voiding it prints, the PDF
// sub-folder of the first loaded document, and the eight print operations, which a working
// printout (TCTeDACTeRL) implements.

#include "engines/cte/printouts/CTeImpressaoFonte.h"
#include "engines/core/DFeConversao.h"
#include "engines/printouts/dfe/DfePrintoutComponent.h"

#include <iosfwd>
#include <string>

namespace printouts {

class TCTeDACTEClass : public DfePrintoutComponent {
 public:
  TCTeDACTEClass();
  ~TCTeDACTEClass() override;

  TCTeImpressaoFonte* MotorCTE() const { return motorCTe_; }
  // The component this printout prints for (not owned); null unlinks.
  void SetMotorCTE(TCTeImpressaoFonte* v) { motorCTe_ = v; }

  bool ImprimirHoraSaida = false;
  std::string ImprimirHoraSaida_Hora;
  dfeConversao::TpcnTipoImpressao TipoDACTE = dfeConversao::tiSemGeracao;
  dfeConversao::TpcnTamanhoPapel TamanhoPapel = dfeConversao::tpA4;
  std::string Protocolo;
  bool Cancelada = false;
  bool ExibeResumoCanhoto = false;
  bool EPECEnviado = false;
  dfeConversao::TPosRecibo PosCanhoto = dfeConversao::prCabecalho;
  dfeConversao::TPosReciboLayout PosCanhotoLayout = dfeConversao::prlPadrao;
  bool ImprimeDescPorc = false;
  // The national CT-e portal's address in the second consultation line.
  std::string EnderecoPortalNacional = "www.cte.fazenda.gov.br/portal";

  // A missing CT-e means every loaded one for the DACTE, none for the others.
  virtual void ImprimirDACTe(const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirDACTePDF(const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirDACTePDF(std::ostream* AStream, const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirEVENTO(const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirEVENTOPDF(const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirEVENTOPDF(std::ostream* AStream, const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirINUTILIZACAO(const cte::TCTe* ACTe = nullptr);
  virtual void ImprimirINUTILIZACAOPDF(const cte::TCTe* ACTe = nullptr);

  std::string GetSeparadorPathPDF(const std::string& aPath) const override;

 protected:
  // The linked component; raises ECTeException when there is none.
  const TCTeImpressaoFonte& Fonte() const;

 private:
  TCTeImpressaoFonte* motorCTe_ = nullptr;
};

}  // namespace printouts
