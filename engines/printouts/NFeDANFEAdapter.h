#pragma once

// Lets the NF-e component drive one of the DANFE/DANFCe printouts. The component only knows its
// own printout interface; the printouts already depend on the engine, so the bridge lives here and
// the engine never has to know a report class.
#include "engines/nfe/MotorNFe.h"

namespace printouts {

class TDFeDANFeReport;

class TNFeDANFEAdapter : public nfe::INFeDANFE {
 public:
  // ARelatorio is not owned and must outlive the adapter.
  explicit TNFeDANFEAdapter(TDFeDANFeReport& ARelatorio);
  // Unlinks itself from a component that still points at it, so the component never calls a
  // destroyed printout.
  ~TNFeDANFEAdapter() override;
  TNFeDANFEAdapter(const TNFeDANFEAdapter&) = delete;
  TNFeDANFEAdapter& operator=(const TNFeDANFEAdapter&) = delete;

  TDFeDANFeReport& Relatorio() const { return relatorio_; }

  void VincularMotorNFe(TNFeImpressaoFonte* AFonte) override;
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
  TDFeDANFeReport& relatorio_;
  nfe::TMotorNFe* componente_ = nullptr;
};

}  // namespace printouts
