#pragma once

// The DANFCe: the roll-paper receipt of an NFC-e with its access key, consultation address and
// QR code, and the shorter receipt of a cancelled NFC-e.
#include "engines/printouts/NFeDANFCEClass.h"
#include "platform/report/Report.h"

namespace printouts {

class TNFeDANFCePdf : public TNFeDANFCEClass {
 public:
  TNFeDANFCePdf();
  std::string NomeClasse() const override { return "TNFeDANFCePdf"; }

  report::Font FonteLinhaItem;
  int TamanhoLogoHeight = 50;
  int TamanhoLogoWidth = 77;

  void ImprimirDANFE(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEResumido(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFECancelado(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEPDF(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEResumidoPDF(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirDANFEResumidoPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirEVENTO(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirEVENTOPDF(const nfe::TNFe* ANFe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream* AStream, const nfe::TNFe* ANFe = nullptr) override;

  // The sale receipt (summary: without item lines) and the cancellation receipt of one note.
  report::Report MontarVenda(const nfe::TNFe& nota, bool resumido) const;
  report::Report MontarCancelamento(const nfe::TNFe& nota) const;
  // Paper width in millimetres of LarguraBobina pixels (96 per inch), rounded half to even.
  int LarguraPapelMM() const;
  // The issuer's address line of the receipts.
  std::string MontarEnderecoEmitente(const nfe::TNFe& nota) const;
  // The QR text: the note's own, else the one the NF-e component builds.
  std::string TextoQRCode(const nfe::TNFe& nota) const;

 private:
  const nfe::TNFe& DefinirNFe(const nfe::TNFe* ANFe) const;
  void ImprimirRelatorio(const nfe::TNFe& nota, bool cancelamento, bool resumido, bool pdf, std::ostream* stream);
};

}  // namespace printouts
