#pragma once

// The CF-e receipt ("extrato") of the SAT engine: the base with its options and document
// selection, and the roll geometry of the report form. The layouts live in TSATExtratoPdf.
#include "engines/core/DFeDateTime.h"
#include "engines/printouts/DFeReport.h"
#include "engines/sat/SATExtratoLink.h"

#include <iosfwd>
#include <string>

namespace printouts {

enum TSATExtratoFiltro { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };
enum TSATExtratoLayOut { lCompleto, lResumido, lCancelamento };

class TSATExtratoClass : public TDFeReport, public sat::TSATExtratoLink {
 public:
  TSATExtratoClass();

  bool ImprimeQRCode = true;
  bool ImprimeMsgOlhoNoImposto = true;
  bool ImprimeCPFNaoInformado = true;
  // Encoded image bytes; a logo file that loads replaces them.
  std::string PictureLogo;
  TSATExtratoFiltro Filtro = fiNenhum;
  std::string MsgAppQRCode;
  bool ImprimeEmUmaLinha = true;
  bool ImprimeDescAcrescItem = true;
  bool ImprimeCodigoEan = false;
  bool ImprimeQRCodeLateral = true;
  bool ImprimeLogoLateral = true;

  std::string GetSeparadorPathPDF(const std::string& aPath) const override;

  void ImprimirExtrato(const sat::TCFe* ACFe = nullptr) override;
  void ImprimirExtratoResumido(const sat::TCFe* ACFe = nullptr) override;
  void ImprimirExtratoCancelamento(const sat::TCFe* ACFe = nullptr, const sat::TCFeCanc* ACFeCanc = nullptr) override;
  // The PDF goes into the stream: Filtro is fiPDF for this print only.
  virtual void ImprimirExtrato(std::ostream& AStream, const sat::TCFe* ACFe = nullptr);
  virtual void ImprimirExtratoResumido(std::ostream& AStream, const sat::TCFe* ACFe = nullptr);
  virtual void ImprimirExtratoCancelamento(std::ostream& AStream, const sat::TCFe* ACFe = nullptr,
                                           const sat::TCFeCanc* ACFeCanc = nullptr);

  // key|yyyymmddhhnnss|0.00|consumer|signature
  static std::string CalcularConteudoQRCode(const std::string& ID, const std::string& CPF_CNPJ,
                                            const std::string& AssinaturaQRCODE, double ValorTotal,
                                            dfe::TDateTime DataHora);

  const sat::TCFe* CFe() const { return FCFe; }
  const sat::TCFeCanc* CFeCanc() const { return FCFeCanc; }
  TSATExtratoLayOut LayOut() const { return FLayOut; }

 protected:
  void SetDocumentos(TSATExtratoLayOut ALayOut, const sat::TCFe* ACFe, const sat::TCFeCanc* ACFeCanc);
  std::ostream* FStream = nullptr;

 private:
  const sat::TCFe* FCFe = nullptr;
  const sat::TCFeCanc* FCFeCanc = nullptr;
  TSATExtratoLayOut FLayOut = lCompleto;
};

class TSATExtratoReportClass : public TSATExtratoClass {
 public:
  TSATExtratoReportClass();

  int LarguraBobina = 302;  // px at 96 dpi
  int EspacoFinal = 0;
  int LogoWidth = 77;
  int LogoHeigth = 50;
  bool LogoStretch = false;
  bool LogoAutoSize = true;
  bool LogoCenter = true;
  bool LogoVisible = true;
};

}  // namespace printouts
