/*
 * Records which sale, cancellation and layout a receipt print is about and builds the text of its
 * QR code. The print methods here draw nothing: they go through SetDocumentos, and a derived class
 * renders afterwards from CFe, CFeCanc and LayOut. The documents are held as plain pointers, so
 * they must live until that rendering ends.
 */
#include "engines/printouts/SATExtratoClass.h"

#include "engines/sat/MotorSAT.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace printouts {

TSATExtratoClass::TSATExtratoClass() { FormularioContinuo = true; }

std::string TSATExtratoClass::GetSeparadorPathPDF(const std::string& aPath) const {
  return IncluirDelimitador(aPath) + "SAT";
}

void TSATExtratoClass::SetDocumentos(TSATExtratoLayOut ALayOut, const sat::TCFe* ACFe,
                                         const sat::TCFeCanc* ACFeCanc) {
  // The engine is asked for lazily: a caller that passes its own documents needs no MotorSAT.
  auto sat = [this]() -> sat::TMotorSAT& {
    if (!MotorSAT()) throw sat::ESATErro("Componente MotorSAT não atribuído");
    return *MotorSAT();
  };
  FCFe = ACFe ? ACFe : &sat().CFe();
  // Other layouts leave the cancellation pointer as it was, so read CFeCanc only under
  // lCancelamento.
  if (ALayOut == lCancelamento) FCFeCanc = ACFeCanc ? ACFeCanc : &sat().CFeCanc();
  FLayOut = ALayOut;
  // A message already present is kept, whether set by the caller or by an earlier print.
  if (MsgAppQRCode.empty())
    MsgAppQRCode = std::string("Consulte o QR Code pelo aplicativo  \"") +
                   (FCFe->ide.cUF == 35 ? "De olho na nota" : "Sua Nota Tem Valor") +
                   "\", disponível na AppStore (Apple) e PlayStore (Android)";
}

void TSATExtratoClass::ImprimirExtrato(const sat::TCFe* ACFe) { SetDocumentos(lCompleto, ACFe, nullptr); }
void TSATExtratoClass::ImprimirExtratoResumido(const sat::TCFe* ACFe) { SetDocumentos(lResumido, ACFe, nullptr); }
void TSATExtratoClass::ImprimirExtratoCancelamento(const sat::TCFe* ACFe, const sat::TCFeCanc* ACFeCanc) {
  SetDocumentos(lCancelamento, ACFe, ACFeCanc);
}
void TSATExtratoClass::ImprimirExtrato(std::ostream& AStream, const sat::TCFe* ACFe) {
  // The stream is only noted here; the derived class writes to it and clears it.
  FStream = &AStream;
  SetDocumentos(lCompleto, ACFe, nullptr);
}
void TSATExtratoClass::ImprimirExtratoResumido(std::ostream& AStream, const sat::TCFe* ACFe) {
  FStream = &AStream;
  SetDocumentos(lResumido, ACFe, nullptr);
}
void TSATExtratoClass::ImprimirExtratoCancelamento(std::ostream& AStream, const sat::TCFe* ACFe,
                                                       const sat::TCFeCanc* ACFeCanc) {
  FStream = &AStream;
  SetDocumentos(lCancelamento, ACFe, ACFeCanc);
}

std::string TSATExtratoClass::CalcularConteudoQRCode(const std::string& ID, const std::string& CPF_CNPJ,
                                                         const std::string& AssinaturaQRCODE, double ValorTotal,
                                                         dfe::TDateTime DataHora) {
  char total[64];
  // The small nudge makes halves round away from zero: 2.675 is stored slightly below its value
  // and would print as "2.67", but with 1e-9 added it gives "2.68".
  std::snprintf(total, sizeof total, "%.2f", ValorTotal + (ValorTotal >= 0 ? 1e-9 : -1e-9));
  std::string t(total);
  // printf follows the C locale's mark, which the program may have changed.
  for (char& c : t)
    if (c == ',') c = '.';
  return ID + "|" + dfe::FormatDateTime("yyyymmddhhnnss", DataHora) + "|" + t + "|" +
         std::string(qv::text::Apara(CPF_CNPJ)) + "|" + AssinaturaQRCODE;
}

TSATExtratoReportClass::TSATExtratoReportClass() {
  SetMargemInferior(4.0);
  SetMargemSuperior(2.0);
  SetMargemEsquerda(2.0);
  SetMargemDireita(2.0);
}

}  // namespace printouts
