/*
 * Resets a cancellation in two steps: Clear empties the lasting fields, then leaves the
 * per-document ones to ClearSessao.
 */
#include "engines/sat/CFeCanc.h"

#include "engines/sat/CFeComum.h"

namespace sat {

void TCFeCanc::Clear() {
  // Cleared field by field: assigning a fresh infCFe would also wipe its dhEmi.
  infCFe.versao = Currency();
  infCFe.ID.clear();
  infCFe.chCanc.clear();
  ide.cUF = 0;
  ide.modelo = 0;
  ide.nserieSAT = 0;
  ide.numeroCaixa = 0;
  ide.CNPJ.clear();
  ide.signAC.clear();
  Emit = canc::TEmit();
  ClearSessao();
}

void TCFeCanc::ClearSessao() {
  FXMLOriginal.clear();
  NomeArquivo.clear();
  ide.cNF = 0;
  ide.nCFe = 0;
  ide.dhEmi = 0;
  ide.cDV = 0;
  ide.assinaturaQRCODE.clear();
  Dest = canc::TDest();
  Total = canc::TTotal();
  InfAdic.obsFisco.Clear();
  signature.Clear();
}

}  // namespace sat
