// A Simples Nacional company's fields of the NF-e writer from 4 January 2027, as Nota Técnica 2026.005
// names them: the issuer's regime of the IBS and the CBS after its CRT (emit/tpRegimeIBSCBS), the item's
// activity in the Simples' annexes (prod/cAtivSN), the taxes the DAS pays after the item's gIBSCBS
// (IBSCBS/gTribSN with gIBSSN and gCBSSN) and their totals (IBSCBSTot/gTribSN). The note's text and
// package are not among the official files the project holds: the identifiers beside each field are
// the project's, in the numbering of the groups they join.
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/NFeWUtil.h"

namespace nfe {

namespace linhas {

struct Simples {
  dfe::DfeCampo tpRegimeIBSCBS, cAtivSN, pIBSSN, vIBSSN, pCBSSN, vCBSSN, vIBSSNTot, vCBSSNTot;
};
inline constexpr Simples kSimples{
    .tpRegimeIBSCBS = {"C21a", "tpRegimeIBSCBS", tcInt, 1, 1, 1, "Regime do IBS e da CBS do Simples Nacional"},
    .cAtivSN = {"I17c", "cAtivSN", tcStr, 2, 2, 1, "Atividade do item nos anexos do Simples Nacional"},
    .pIBSSN = {"UB132", "pIBSSN", tcDe4, 1, 8, 1, "Alíquota do IBS no DAS"},
    .vIBSSN = {"UB133", "vIBSSN", tcDe2, 1, 15, 1, "Valor do IBS no DAS"},
    .pCBSSN = {"UB135", "pCBSSN", tcDe4, 1, 8, 1, "Alíquota da CBS no DAS"},
    .vCBSSN = {"UB136", "vCBSSN", tcDe2, 1, 15, 1, "Valor da CBS no DAS"},
    .vIBSSNTot = {"W59i", "vIBSSN", tcDe2, 1, 15, 1, "Total do IBS no DAS"},
    .vCBSSNTot = {"W59j", "vCBSSN", tcDe2, 1, 15, 1, "Total da CBS no DAS"}};

}  // namespace linhas

void TNFeW::GerarRegimeIBSCBS() {
  if (FNFe.Emit.tpRegimeIBSCBS > 0) Escreve(linhas::kSimples.tpRegimeIBSCBS, FNFe.Emit.tpRegimeIBSCBS);
}

void TNFeW::GerarAtivSN(int i) {
  const std::string& a = FNFe.Det[i].Prod.cAtivSN;
  if (!a.empty()) Escreve(linhas::kSimples.cAtivSN, a);
}

void TNFeW::GerarTribSN(int i) {
  constexpr const linhas::Simples& campos = linhas::kSimples;
  const TIBSCBS& t = FNFe.Det[i].Imposto.IBSCBS;
  if (!t.temTribSN) return;
  Grupo("gTribSN", "UB130");
  if (t.temIBSSN) {
    Grupo("gIBSSN", "UB131");
    Escreve(campos.pIBSSN, dfe::Variant(t.pIBSSN));
    Escreve(campos.vIBSSN, dfe::Variant(t.vIBSSN));
    Grupo("/gIBSSN");
  }
  if (t.temCBSSN) {
    Grupo("gCBSSN", "UB134");
    Escreve(campos.pCBSSN, dfe::Variant(t.pCBSSN));
    Escreve(campos.vCBSSN, dfe::Variant(t.vCBSSN));
    Grupo("/gCBSSN");
  }
  Grupo("/gTribSN");
}

void TNFeW::GerarTotalTribSN() {
  const TIBSCBSTot& x = FNFe.Total.IBSCBSTot;
  if (!x.temTribSN) return;
  Grupo("gTribSN", "W59h");
  Escreve(linhas::kSimples.vIBSSNTot, dfe::Variant(x.vIBSSN));
  Escreve(linhas::kSimples.vCBSSNTot, dfe::Variant(x.vCBSSN));
  Grupo("/gTribSN");
}

}  // namespace nfe
