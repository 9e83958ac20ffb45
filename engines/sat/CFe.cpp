/*
 * Resets a sale at two depths, the full reset ending in the per-sale one, and splits one stored
 * issue moment into its date and its time.
 */
#include "engines/sat/CFe.h"

#include "engines/sat/CFeComum.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace sat {

dfe::TDateTime TMomentoEmissao::dEmi() const { return std::floor(dhEmi); }
dfe::TDateTime TMomentoEmissao::hEmi() const { return dhEmi - std::floor(dhEmi); }
// The whole part counts days and the fraction is the time: 45000.75 given date 45001 becomes
// 45001.75.
void TMomentoEmissao::SetdEmi(dfe::TDateTime data) { dhEmi = std::floor(data) + hEmi(); }
void TMomentoEmissao::SethEmi(dfe::TDateTime hora) { dhEmi = dEmi() + (hora - std::floor(hora)); }

void Tide::ClearSessao() {
  cNF = 0;
  nCFe = 0;
  dhEmi = 0;
  cDV = 0;
  assinaturaQRCODE.clear();
}

void TCFe::Clear() {
  infCFe.Clear();
  ide.Clear();
  Emit.Clear();
  ClearSessao();
}

void TCFe::ClearSessao() {
  FXMLOriginal.clear();
  NomeArquivo.clear();
  ide.ClearSessao();
  Dest = TDest();
  Entrega = TEntrega();
  Det.Clear();
  Total = TTotal();
  Pagto.Clear();
  InfAdic.infCpl.clear();
  InfAdic.obsFisco.Clear();
  obsFisco.Clear();
  signature.Clear();
}


}  // namespace sat
