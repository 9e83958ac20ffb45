#pragma once

// The CF-e receipt on the banded report renderer: the full and summary sale receipts and the
// cancellation receipt, to the printer, the preview, a PDF or HTML file, or a PDF stream.
#include "engines/printouts/SATExtratoClass.h"
#include "platform/report/Report.h"

#include <functional>

namespace printouts {

class TSATExtratoPdf : public TSATExtratoReportClass {
 public:
  using TSATExtratoReportClass::ImprimirExtrato;
  using TSATExtratoReportClass::ImprimirExtratoCancelamento;
  using TSATExtratoReportClass::ImprimirExtratoResumido;

  void ImprimirExtrato(const sat::TCFe* ACFe = nullptr) override;
  void ImprimirExtratoResumido(const sat::TCFe* ACFe = nullptr) override;
  void ImprimirExtratoCancelamento(const sat::TCFe* ACFe = nullptr, const sat::TCFeCanc* ACFeCanc = nullptr) override;
  void ImprimirExtrato(std::ostream& AStream, const sat::TCFe* ACFe = nullptr) override;
  void ImprimirExtratoResumido(std::ostream& AStream, const sat::TCFe* ACFe = nullptr) override;
  void ImprimirExtratoCancelamento(std::ostream& AStream, const sat::TCFe* ACFe = nullptr,
                                   const sat::TCFeCanc* ACFeCanc = nullptr) override;

  // rlVenda (full or summary) and rlCancelamento of the selected documents.
  report::Report rlVenda(const sat::TCFe& cfe, bool resumido) const;
  report::Report rlCancelamento(const sat::TCFe& cfe, const sat::TCFeCanc& canc) const;
  // LarguraBobina in millimetres, rounded: 302 gives 80.
  int LarguraPapelMM() const;
  // Characters of "*" that fit the item memo, less 2.
  int LarguraLinhaItem() const;
  // The two-line item's second line: "|" turned into runs of blanks that fill `largura`.
  static std::string JustificarLinha(const std::string& texto, int largura);

 private:
  report::Report NovoRelatorio(const std::string& titulo) const;
  void Imprimir();
  void ComStream(std::ostream& AStream, const std::function<void()>& imprimir);
};

}  // namespace printouts
