#pragma once

// Lets the NF-e component drive one of the DANFE/DANFCe printouts. The component only knows its
// own printout interface; the printouts already depend on the engine, so the bridge lives here and
// the engine never has to know a report class.
#include "engines/nfe/ZIRoNFe.h"

namespace printouts {

class TZIRoDFeDANFeReport;

class TZIRoNFeDANFEAdapter : public nfe::IZIRoNFeDANFE {
 public:
  // ARelatorio is not owned and must outlive the adapter.
  explicit TZIRoNFeDANFEAdapter(TZIRoDFeDANFeReport& ARelatorio);
  // Unlinks itself from a component that still points at it, so the component never calls a
  // destroyed printout.
  ~TZIRoNFeDANFEAdapter() override;
  TZIRoNFeDANFEAdapter(const TZIRoNFeDANFEAdapter&) = delete;
  TZIRoNFeDANFEAdapter& operator=(const TZIRoNFeDANFEAdapter&) = delete;

  TZIRoDFeDANFeReport& Relatorio() const { return relatorio_; }

  void VincularZIRoNFe(TNFeImpressaoFonte* AFonte) override;
  dfeConversao::TpcnTipoImpressao TipoDANFE() const override;
  std::string ArquivoPDF() const override;
  void ImprimirDANFE(const nfe::TNFe* ANFe) override;
  void ImprimirDANFECancelado(const nfe::TNFe* ANFe) override;
  void ImprimirDANFEResumido(const nfe::TNFe* ANFe) override;
  void ImprimirDANFEPDF(const nfe::TNFe* ANFe) override;
  void ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe) override;
  void ImprimirDANFEResumidoPDF(const nfe::TNFe* ANFe) override;
  void ImprimirDANFEResumidoPDF(std::ostream* AStream, const nfe::TNFe* ANFe) override;
  void ImprimirEVENTO(const nfe::TNFe* ANFe) override;
  void ImprimirEVENTOPDF(const nfe::TNFe* ANFe) override;
  void ImprimirINUTILIZACAO(const nfe::TNFe* ANFe) override;
  void ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe) override;

 private:
  TZIRoDFeDANFeReport& relatorio_;
  nfe::TZIRoNFe* componente_ = nullptr;
};

}  // namespace printouts
