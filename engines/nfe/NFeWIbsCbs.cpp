// The consumption-tax reform's groups of the NF-e writer (Nota Técnica 2025.002-RTC, package 010e's
// DFeTiposBasicos_v1.00.xsd): a line's IS and IBSCBS, its vItem and referenced document, the note's
// ISTot, IBSCBSTot and vNFTot, and the government purchase of the identification. The schema's types
// hold every number's form: values with two decimals, rates and quantities with four.
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/NFeWUtil.h"

#include <string>
#include <tuple>

namespace nfe {

namespace linhas {

// One field descriptor per element of an item. The order of the members matters: the designated
// initializers of kIbsCbs must follow it, or the table does not compile. A member left out there
// would compile as an empty descriptor, so declare and fill a new field together.
struct IbsCbs {
  dfe::DfeCampo CSTIS, cClassTribIS, vBCIS, pIS, vIS, CST, cClassTrib, indDoacao, vBC, pIBSUF, pIBSMun, pCBS, pDif,
      vDif, vDevTrib, pRedAliq, pAliqEfet, vIBSUF, vIBSMun, vIBS, vCBS, CSTReg, cClassTribReg, pAliqEfetRegIBSUF,
      vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun, pAliqEfetRegCBS, vTribRegCBS, pAliqIBSUF, vTribIBSUF,
      pAliqIBSMun, vTribIBSMun, pAliqCBS, vTribCBS, qBCMono, adRemIBS, adRemCBS, vIBSMono, vCBSMono, vTotIBSMonoItem,
      vTotCBSMonoItem, vIBSTransf, vCBSTransf, competApur, vIBSAjuste, vCBSAjuste, vIBSEstCred, vCBSEstCred, vBCCredPres,
      cCredPres, pCredPres, vCredPres, vCredPresCondSusItem, vItem, chaveAcesso, nItemRef;
};
// The columns are id, tag, type, least size, greatest size, occurrence and description. Where one
// tag appears in several groups, the member name differs from the tag: vIBS, vIBSTransf and
// vIBSAjuste all write vIBS, with different ids and texts. Renaming a member is harmless to the
// XML; changing the second column is not.
inline constexpr IbsCbs kIbsCbs{
    .CSTIS = {"UB02", "CSTIS", tcStr, 3, 3, 1, "CST do Imposto Seletivo"},
    .cClassTribIS = {"UB03", "cClassTribIS", tcStr, 6, 6, 1, "Classificação Tributária do Imposto Seletivo"},
    .vBCIS = {"UB05", "vBCIS", tcDe2, 1, 15, 1, "Base de Cálculo do Imposto Seletivo"},
    .pIS = {"UB06", "pIS", tcDe4, 1, 8, 1, "Alíquota do Imposto Seletivo"},
    .vIS = {"UB11", "vIS", tcDe2, 1, 15, 1, "Valor do Imposto Seletivo"},
    .CST = {"UB13", "CST", tcStr, 3, 3, 1, "CST do IBS e da CBS"},
    .cClassTrib = {"UB14", "cClassTrib", tcStr, 6, 6, 1, "Classificação Tributária do IBS e da CBS"},
    .indDoacao = {"UB14a", "indDoacao", tcStr, 1, 1, 1, "Indicador de doação"},
    .vBC = {"UB16", "vBC", tcDe2, 1, 15, 1, "Base de cálculo do IBS e da CBS"},
    .pIBSUF = {"UB18", "pIBSUF", tcDe4, 1, 8, 1, "Alíquota do IBS da UF"},
    .pIBSMun = {"UB37", "pIBSMun", tcDe4, 1, 8, 1, "Alíquota do IBS do Município"},
    .pCBS = {"UB56", "pCBS", tcDe4, 1, 8, 1, "Alíquota da CBS"},
    .pDif = {"UB22", "pDif", tcDe4, 1, 8, 1, "Percentual do diferimento"},
    .vDif = {"UB23", "vDif", tcDe2, 1, 15, 1, "Valor do diferimento"},
    .vDevTrib = {"UB25", "vDevTrib", tcDe2, 1, 15, 1, "Valor do tributo devolvido"},
    .pRedAliq = {"UB27", "pRedAliq", tcDe4, 1, 8, 1, "Percentual da redução de alíquota"},
    .pAliqEfet = {"UB28", "pAliqEfet", tcDe4, 1, 8, 1, "Alíquota efetiva"},
    .vIBSUF = {"UB35", "vIBSUF", tcDe2, 1, 15, 1, "Valor do IBS da UF"},
    .vIBSMun = {"UB54", "vIBSMun", tcDe2, 1, 15, 1, "Valor do IBS do Município"},
    .vIBS = {"UB54a", "vIBS", tcDe2, 1, 15, 1, "Valor do IBS"},
    .vCBS = {"UB67", "vCBS", tcDe2, 1, 15, 1, "Valor da CBS"},
    .CSTReg = {"UB69", "CSTReg", tcStr, 3, 3, 1, "CST da tributação regular"},
    .cClassTribReg = {"UB70", "cClassTribReg", tcStr, 6, 6, 1, "Classificação da tributação regular"},
    .pAliqEfetRegIBSUF = {"UB71", "pAliqEfetRegIBSUF", tcDe4, 1, 8, 1, "Alíquota regular do IBS da UF"},
    .vTribRegIBSUF = {"UB72", "vTribRegIBSUF", tcDe2, 1, 15, 1, "Valor regular do IBS da UF"},
    .pAliqEfetRegIBSMun = {"UB72a", "pAliqEfetRegIBSMun", tcDe4, 1, 8, 1, "Alíquota regular do IBS do Município"},
    .vTribRegIBSMun = {"UB72b", "vTribRegIBSMun", tcDe2, 1, 15, 1, "Valor regular do IBS do Município"},
    .pAliqEfetRegCBS = {"UB72c", "pAliqEfetRegCBS", tcDe4, 1, 8, 1, "Alíquota regular da CBS"},
    .vTribRegCBS = {"UB72d", "vTribRegCBS", tcDe2, 1, 15, 1, "Valor regular da CBS"},
    .pAliqIBSUF = {"UB82b", "pAliqIBSUF", tcDe4, 1, 8, 1, "Alíquota do IBS da UF na compra governamental"},
    .vTribIBSUF = {"UB82c", "vTribIBSUF", tcDe2, 1, 15, 1, "IBS da UF na compra governamental"},
    .pAliqIBSMun = {"UB82d", "pAliqIBSMun", tcDe4, 1, 8, 1, "Alíquota do IBS do Município na compra governamental"},
    .vTribIBSMun = {"UB82e", "vTribIBSMun", tcDe2, 1, 15, 1, "IBS do Município na compra governamental"},
    .pAliqCBS = {"UB82f", "pAliqCBS", tcDe4, 1, 8, 1, "Alíquota da CBS na compra governamental"},
    .vTribCBS = {"UB82g", "vTribCBS", tcDe2, 1, 15, 1, "CBS na compra governamental"},
    .qBCMono = {"UB85", "qBCMono", tcDe4, 1, 16, 1, "Quantidade tributada na monofasia"},
    .adRemIBS = {"UB86", "adRemIBS", tcDe4, 1, 8, 1, "Alíquota ad rem do IBS"},
    .adRemCBS = {"UB87", "adRemCBS", tcDe4, 1, 8, 1, "Alíquota ad rem da CBS"},
    .vIBSMono = {"UB88", "vIBSMono", tcDe2, 1, 15, 1, "Valor do IBS monofásico"},
    .vCBSMono = {"UB89", "vCBSMono", tcDe2, 1, 15, 1, "Valor da CBS monofásica"},
    .vTotIBSMonoItem = {"UB104", "vTotIBSMonoItem", tcDe2, 1, 15, 1, "Total do IBS monofásico do item"},
    .vTotCBSMonoItem = {"UB105", "vTotCBSMonoItem", tcDe2, 1, 15, 1, "Total da CBS monofásica do item"},
    .vIBSTransf = {"UB107", "vIBS", tcDe2, 1, 15, 1, "Valor do IBS a transferir"},
    .vCBSTransf = {"UB108", "vCBS", tcDe2, 1, 15, 1, "Valor da CBS a transferir"},
    .competApur = {"UB113", "competApur", tcStr, 7, 7, 1, "Ano e mês do período de apuração"},
    .vIBSAjuste = {"UB114", "vIBS", tcDe2, 1, 15, 1, "Valor do IBS do ajuste"},
    .vCBSAjuste = {"UB115", "vCBS", tcDe2, 1, 15, 1, "Valor da CBS do ajuste"},
    .vIBSEstCred = {"UB117", "vIBSEstCred", tcDe2, 1, 15, 1, "Valor do IBS a estornar"},
    .vCBSEstCred = {"UB118", "vCBSEstCred", tcDe2, 1, 15, 1, "Valor da CBS a estornar"},
    .vBCCredPres = {"UB121", "vBCCredPres", tcDe2, 1, 15, 1, "Base do crédito presumido da operação"},
    .cCredPres = {"UB122", "cCredPres", tcStr, 2, 2, 1, "Código do crédito presumido"},
    .pCredPres = {"UB124", "pCredPres", tcDe4, 1, 8, 1, "Percentual do crédito presumido"},
    .vCredPres = {"UB125", "vCredPres", tcDe2, 1, 15, 1, "Valor do crédito presumido"},
    .vCredPresCondSusItem = {"UB126", "vCredPresCondSus", tcDe2, 1, 15, 1,
                             "Valor do crédito presumido em condição suspensiva"},
    .vItem = {"VB01", "vItem", tcDe2, 1, 15, 1, "Valor total do item"},
    .chaveAcesso = {"VC02", "chaveAcesso", tcEsp, 44, 44, 1, "Chave de acesso do DF-e referenciado"},
    .nItemRef = {"VC03", "nItem", tcInt, 1, 3, 0, "Item do documento referenciado"}};

// The descriptors for the note's totals, and also those of the identification: government purchase
// and type of debit or credit note. The same rule of order between members and initializers holds
// as for IbsCbs.
struct TotalIbsCbs {
  dfe::DfeCampo vIS, vBCIBSCBS, vDif, vDevTrib, vIBSUF, vIBSMun, vIBS, vCredPres, vCredPresCondSus, vCBS, vIBSMono,
      vCBSMono, vIBSMonoReten, vCBSMonoReten, vIBSMonoRet, vCBSMonoRet, vIBSEstCred, vCBSEstCred, vNFTot, tpEnteGov,
      pRedutor, tpOperGov, tpNFDebito, tpNFCredito;
};
// vDif and vDevTrib have one row each, though GerarTotalIBSCBS writes them for UF, Município and
// CBS alike. The id is therefore W38 or W39 in all three places, and the enclosing group tells
// them apart. vCredPres and vCredPresCondSus are likewise shared by the IBS and CBS totals.
inline constexpr TotalIbsCbs kTotalIbsCbs{
    .vIS = {"W33", "vIS", tcDe2, 1, 15, 1, "Total do Imposto Seletivo"},
    .vBCIBSCBS = {"W35", "vBCIBSCBS", tcDe2, 1, 15, 1, "Total da BC do IBS e da CBS"},
    .vDif = {"W38", "vDif", tcDe2, 1, 15, 1, "Total do diferimento"},
    .vDevTrib = {"W39", "vDevTrib", tcDe2, 1, 15, 1, "Total do tributo devolvido"},
    .vIBSUF = {"W41", "vIBSUF", tcDe2, 1, 15, 1, "Total do IBS da UF"},
    .vIBSMun = {"W46", "vIBSMun", tcDe2, 1, 15, 1, "Total do IBS do Município"},
    .vIBS = {"W47", "vIBS", tcDe2, 1, 15, 1, "Total do IBS"},
    .vCredPres = {"W48", "vCredPres", tcDe2, 1, 15, 1, "Total do crédito presumido"},
    .vCredPresCondSus = {"W49", "vCredPresCondSus", tcDe2, 1, 15, 1, "Total do crédito presumido em condição suspensiva"},
    .vCBS = {"W56", "vCBS", tcDe2, 1, 15, 1, "Total da CBS"},
    .vIBSMono = {"W58", "vIBSMono", tcDe2, 1, 15, 1, "Total do IBS monofásico"},
    .vCBSMono = {"W59", "vCBSMono", tcDe2, 1, 15, 1, "Total da CBS monofásica"},
    .vIBSMonoReten = {"W59a", "vIBSMonoReten", tcDe2, 1, 15, 1, "Total do IBS monofásico sujeito a retenção"},
    .vCBSMonoReten = {"W59b", "vCBSMonoReten", tcDe2, 1, 15, 1, "Total da CBS monofásica sujeita a retenção"},
    .vIBSMonoRet = {"W59c", "vIBSMonoRet", tcDe2, 1, 15, 1, "Total do IBS monofásico retido anteriormente"},
    .vCBSMonoRet = {"W59d", "vCBSMonoRet", tcDe2, 1, 15, 1, "Total da CBS monofásica retida anteriormente"},
    .vIBSEstCred = {"W59f", "vIBSEstCred", tcDe2, 1, 15, 1, "Total do IBS estornado"},
    .vCBSEstCred = {"W59g", "vCBSEstCred", tcDe2, 1, 15, 1, "Total da CBS estornada"},
    .vNFTot = {"W60", "vNFTot", tcDe2, 1, 15, 1, "Valor total da NF-e com IBS / CBS / IS"},
    .tpEnteGov = {"B32", "tpEnteGov", tcInt, 1, 1, 1, "Tipo de ente governamental"},
    .pRedutor = {"B33", "pRedutor", tcDe4, 1, 8, 1, "Percentual de redução de alíquota em compra governamental"},
    .tpOperGov = {"B34", "tpOperGov", tcInt, 1, 1, 1, "Tipo de operação com o ente governamental"},
    .tpNFDebito = {"B25.1", "tpNFDebito", tcStr, 2, 2, 1, "Tipo de Nota de Débito"},
    .tpNFCredito = {"B25.2", "tpNFCredito", tcStr, 2, 2, 1, "Tipo de Nota de Crédito"}};

}  // namespace linhas

namespace {

// Pads to the two characters that tpNFDebito and tpNFCredito require: 3 becomes "03" and 12 stays
// "12". It suits 0 to 99; a negative value would come out as "0-1", but both callers test for a
// positive number first.
std::string DoisDigitos(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// True for a debit note of any type and for a credit note of any type except 3. A credit note
// whose type is still 0 therefore counts as true, and so the type must be set before this is
// asked.
bool TNFeW::NotaSoIbsCbs() const {
  const TIde& ide = FNFe.Ide;
  return (ide.finNFe == fnCredito && ide.tpNFCredito != 3) || ide.finNFe == fnDebito;
}

// Zero means that no type was given, and the element is left out. The two tests are independent of
// each other and of finNFe, so keeping to one type per note is up to whoever fills the model.
void TNFeW::GerarTiposNotaCreditoDebito() {
  constexpr const linhas::TotalIbsCbs& campos = linhas::kTotalIbsCbs;
  const TIde& ide = FNFe.Ide;
  if (ide.tpNFDebito > 0) Escreve(campos.tpNFDebito, DoisDigitos(ide.tpNFDebito));
  if (ide.tpNFCredito > 0) Escreve(campos.tpNFCredito, DoisDigitos(ide.tpNFCredito));
}

void TNFeW::GerarCompraGov() {
  constexpr const linhas::TotalIbsCbs& campos = linhas::kTotalIbsCbs;
  const TIde& ide = FNFe.Ide;
  // tpEnteGov is the switch for the whole group: while it is 0, a pRedutor or tpOperGov in the
  // model is ignored.
  if (ide.tpEnteGov == 0) return;
  Grupo("gCompraGov", "B31");
  Escreve(campos.tpEnteGov, ide.tpEnteGov);
  Escreve(campos.pRedutor, dfe::Variant(ide.pRedutor));
  // The element is mandatory once the group is open, so an unset type falls back to 1 rather than
  // going out as 0.
  Escreve(campos.tpOperGov, ide.tpOperGov > 0 ? ide.tpOperGov : 1);
  Grupo("/gCompraGov");
}

void TNFeW::GerarIS(int i) {
  constexpr const linhas::IbsCbs& campos = linhas::kIbsCbs;
  const TISNFe& is = FNFe.Det[i].Imposto.IS;
  // An empty CSTIS means the item has no selective tax, and no IS element is opened. The index i
  // must be an existing item, as in the other methods that take one.
  if (is.CSTIS.empty()) return;
  Grupo("IS", "UB01");
  Escreve(campos.CSTIS, is.CSTIS);
  Escreve(campos.cClassTribIS, is.cClassTribIS);
  // Base, rate and amount stand or fall together by the flag and not by their size: with
  // temValores true, zeros are handed over as mandatory fields; with it false, the group ends
  // after the classification.
  if (is.temValores) {
    Escreve(campos.vBCIS, dfe::Variant(is.vBCIS));
    Escreve(campos.pIS, dfe::Variant(is.pIS));
    Escreve(campos.vIS, dfe::Variant(is.vIS));
  }
  Grupo("/IS");
}

// Writes one of the three equally shaped shares: UF, Município or CBS. The caller supplies what
// differs, that is the group, its id and the descriptors of rate and amount; the inner groups use
// the same rows for all three. GerarIBSCBS calls it inside an open gIBSCBS.
void TNFeW::GerarParteIBSCBS(const char* grupo, const char* id, const dfe::DfeCampo& aliquota,
                             const dfe::DfeCampo& valor, const TIBSCBSParte& p) {
  constexpr const linhas::IbsCbs& campos = linhas::kIbsCbs;
  Grupo(grupo, id);
  Escreve(aliquota, dfe::Variant(p.p));
  // The inner groups depend on flags in the model, not on amounts, so a deferral of zero can still
  // be declared. Their order, gDif, gDevTrib, gRed, is the order of the elements in the XML.
  if (p.temDif) {
    Grupo("gDif");
    Escreve(campos.pDif, dfe::Variant(p.pDif));
    Escreve(campos.vDif, dfe::Variant(p.vDif));
    Grupo("/gDif");
  }
  if (p.temDevTrib) {
    Grupo("gDevTrib");
    Escreve(campos.vDevTrib, dfe::Variant(p.vDevTrib));
    Grupo("/gDevTrib");
  }
  if (p.temRed) {
    Grupo("gRed");
    Escreve(campos.pRedAliq, dfe::Variant(p.pRedAliq));
    Escreve(campos.pAliqEfet, dfe::Variant(p.pAliqEfet));
    Grupo("/gRed");
  }
  // The amount comes after the optional groups although its rate came before them. It is written
  // as the model holds it: nothing here applies the deferral or the reduction to it.
  Escreve(valor, dfe::Variant(p.v));
  // The std::string is needed because grupo is a plain char pointer, and two of those cannot be
  // joined with +.
  Grupo(std::string("/") + grupo);
}

// Writes an item's IBSCBS element in the order the schema sets: classification, at most one of the
// alternative groups chosen by t.grupo, the part of GerarTribSN, then credit reversal and presumed
// credit. It calculates nothing, so amounts, totals and flags must agree in the model before the
// call.
void TNFeW::GerarIBSCBS(int i) {
  constexpr const linhas::IbsCbs& campos = linhas::kIbsCbs;
  const TIBSCBS& t = FNFe.Det[i].Imposto.IBSCBS;
  // The CST decides for the whole element: when it is empty, even a filled group or a set flag
  // below writes nothing.
  if (t.CST.empty()) return;
  Grupo("IBSCBS", "UB12");
  Escreve(campos.CST, t.CST);
  Escreve(campos.cClassTrib, t.cClassTrib);
  // The indicator has no negative form here: "1" when set, no element at all otherwise.
  if (t.indDoacao) Escreve(campos.indDoacao, std::string("1"));
  // t.grupo picks the alternative, and data left in the other structures is ignored. With Nenhum
  // the element holds the classification and whatever the steps after the switch add.
  switch (t.grupo) {
    case TGrupoIBSCBS::IBSCBS: {
      const TgIBSCBS& g = t.gIBSCBS;
      Grupo("gIBSCBS", "UB15");
      Escreve(campos.vBC, dfe::Variant(g.vBC));
      GerarParteIBSCBS("gIBSUF", "UB17", campos.pIBSUF, campos.vIBSUF, g.gIBSUF);
      GerarParteIBSCBS("gIBSMun", "UB36", campos.pIBSMun, campos.vIBSMun, g.gIBSMun);
      // The IBS amount of the item stands between the Município share and the CBS. It comes from
      // the model and is not added up here from the two shares just written.
      Escreve(campos.vIBS, dfe::Variant(g.vIBS));
      // CBS can be absent, governed by its own flag, whereas the UF and Município shares are
      // unconditional in this alternative.
      if (g.temCBS) GerarParteIBSCBS("gCBS", "UB55", campos.pCBS, campos.vCBS, g.gCBS);
      // The flag covers eight fields at once: with it set, the regular CST and classification and
      // the three pairs of rate and amount are all handed over as mandatory.
      if (g.temTribRegular) {
        const TgTribRegular& r = g.gTribRegular;
        Grupo("gTribRegular", "UB68");
        Escreve(campos.CSTReg, r.CSTReg);
        Escreve(campos.cClassTribReg, r.cClassTribReg);
        Escreve(campos.pAliqEfetRegIBSUF, dfe::Variant(r.pAliqEfetRegIBSUF));
        Escreve(campos.vTribRegIBSUF, dfe::Variant(r.vTribRegIBSUF));
        Escreve(campos.pAliqEfetRegIBSMun, dfe::Variant(r.pAliqEfetRegIBSMun));
        Escreve(campos.vTribRegIBSMun, dfe::Variant(r.vTribRegIBSMun));
        Escreve(campos.pAliqEfetRegCBS, dfe::Variant(r.pAliqEfetRegCBS));
        Escreve(campos.vTribRegCBS, dfe::Variant(r.vTribRegCBS));
        Grupo("/gTribRegular");
      }
      // Independent of GerarCompraGov: this group follows the item's own flag, so the model must
      // set it on the items as well as tpEnteGov on the note.
      if (g.temTribCompraGov) {
        const TgTribCompraGov& c = g.gTribCompraGov;
        Grupo("gTribCompraGov", "UB82a");
        Escreve(campos.pAliqIBSUF, dfe::Variant(c.pAliqIBSUF));
        Escreve(campos.vTribIBSUF, dfe::Variant(c.vTribIBSUF));
        Escreve(campos.pAliqIBSMun, dfe::Variant(c.pAliqIBSMun));
        Escreve(campos.vTribIBSMun, dfe::Variant(c.vTribIBSMun));
        Escreve(campos.pAliqCBS, dfe::Variant(c.pAliqCBS));
        Escreve(campos.vTribCBS, dfe::Variant(c.vTribCBS));
        Grupo("/gTribCompraGov");
      }
      Grupo("/gIBSCBS");
      break;
    }
    case TGrupoIBSCBS::Mono: {
      const TgIBSCBSMono& m = t.gIBSCBSMono;
      Grupo("gIBSCBSMono", "UB84");
      // Each kind writes its own group, its fields named after it.
      const char* grupo = m.tipo == TMonofasia::Padrao ? "gMonoPadrao" : m.tipo == TMonofasia::Retencao ? "gMonoReten" : "gMonoRet";
      // The suffix completes the tags: Retencao gives qBCMonoReten and adRemIBSReten, the
      // remaining kind qBCMonoRet and adRemIBSRet, and Padrao leaves them bare. Since the tag is
      // built at run time, these fields go through Campo instead of a table row.
      const std::string sufixo = m.tipo == TMonofasia::Padrao ? "" : m.tipo == TMonofasia::Retencao ? "Reten" : "Ret";
      Grupo(grupo);
      Campo(tcDe4, "UB85", "qBCMono" + sufixo, 1, 16, 1, dfe::Variant(m.qBC), "Quantidade tributada na monofasia");
      Campo(tcDe4, "UB86", "adRemIBS" + sufixo, 1, 8, 1, dfe::Variant(m.adRemIBS), "Alíquota ad rem do IBS");
      // The kinds differ in order as well as in names. Padrao writes both rates and then both
      // amounts; the other two finish IBS with rate and amount before CBS starts. Merging the
      // branches would put elements out of sequence.
      if (m.tipo == TMonofasia::Padrao) {
        Campo(tcDe4, "UB87", "adRemCBS", 1, 8, 1, dfe::Variant(m.adRemCBS), "Alíquota ad rem da CBS");
        Campo(tcDe2, "UB88", "vIBSMono", 1, 15, 1, dfe::Variant(m.vIBS), "Valor do IBS monofásico");
        Campo(tcDe2, "UB89", "vCBSMono", 1, 15, 1, dfe::Variant(m.vCBS), "Valor da CBS monofásica");
      } else {
        Campo(tcDe2, "UB93", "vIBSMono" + sufixo, 1, 15, 1, dfe::Variant(m.vIBS), "Valor do IBS monofásico");
        Campo(tcDe4, "UB93a", "adRemCBS" + sufixo, 1, 8, 1, dfe::Variant(m.adRemCBS), "Alíquota ad rem da CBS");
        Campo(tcDe2, "UB93b", "vCBSMono" + sufixo, 1, 15, 1, dfe::Variant(m.vCBS), "Valor da CBS monofásica");
      }
      Grupo(std::string("/") + grupo);
      // The item's totals lie outside the group of the kind but inside gIBSCBSMono, so that group
      // has to be closed first.
      Escreve(campos.vTotIBSMonoItem, dfe::Variant(m.vTotIBSMonoItem));
      Escreve(campos.vTotCBSMonoItem, dfe::Variant(m.vTotCBSMonoItem));
      Grupo("/gIBSCBSMono");
      break;
    }
    case TGrupoIBSCBS::TransfCred:
      Grupo("gTransfCred", "UB106");
      // These rows write the tags vIBS and vCBS. Using campos.vIBS instead would give the same
      // element but attach the wrong id and description to its alerts.
      Escreve(campos.vIBSTransf, dfe::Variant(t.gTransfCred.vIBS));
      Escreve(campos.vCBSTransf, dfe::Variant(t.gTransfCred.vCBS));
      Grupo("/gTransfCred");
      break;
    case TGrupoIBSCBS::AjusteCompet:
      Grupo("gAjusteCompet", "UB112");
      // The period is passed on as the text the model holds; its descriptor asks for exactly seven
      // characters.
      Escreve(campos.competApur, t.gAjusteCompet.competApur);
      Escreve(campos.vIBSAjuste, dfe::Variant(t.gAjusteCompet.vIBS));
      Escreve(campos.vCBSAjuste, dfe::Variant(t.gAjusteCompet.vCBS));
      Grupo("/gAjusteCompet");
      break;
    case TGrupoIBSCBS::Nenhum: break;
  }
  // Runs for every alternative, Nenhum included. Its place matters: whatever it writes lands after
  // the alternative group and before gEstornoCred.
  GerarTribSN(i);
  // The reversal does not depend on t.grupo, so it can accompany any alternative or stand without
  // one.
  if (t.temEstornoCred) {
    Grupo("gEstornoCred", "UB116");
    Escreve(campos.vIBSEstCred, dfe::Variant(t.gEstornoCred.vIBSEstCred));
    Escreve(campos.vCBSEstCred, dfe::Variant(t.gEstornoCred.vCBSEstCred));
    Grupo("/gEstornoCred");
  }
  if (t.temCredPresOper) {
    const TgCredPresOper& c = t.gCredPresOper;
    Grupo("gCredPresOper", "UB120");
    Escreve(campos.vBCCredPres, dfe::Variant(c.vBCCredPres));
    Escreve(campos.cCredPres, c.cCredPres);
    // Walks IBS and then CBS through one body. The braced list needs both tuples to have the same
    // type, so the IBS and CBS fields in the model must keep matching types; changing one side
    // alone stops this from compiling.
    for (const auto& [tem, grupo, p, v, condSus] :
         {std::tuple{c.temIBS, "gIBSCredPres", c.pCredPresIBS, c.vCredPresIBS, c.condSusIBS},
          std::tuple{c.temCBS, "gCBSCredPres", c.pCredPresCBS, c.vCredPresCBS, c.condSusCBS}}) {
      if (!tem) continue;
      Grupo(grupo);
      Escreve(campos.pCredPres, dfe::Variant(p));
      // One amount goes out under one of two tags: with condSusIBS true, gIBSCredPres carries
      // vCredPresCondSus, otherwise vCredPres. The two cannot appear together in the same group.
      Escreve(condSus ? campos.vCredPresCondSusItem : campos.vCredPres, dfe::Variant(v));
      Grupo(std::string("/") + grupo);
    }
    Grupo("/gCredPresOper");
  }
  Grupo("/IBSCBS");
}

void TNFeW::GerarDetFim(int i) {
  constexpr const linhas::IbsCbs& campos = linhas::kIbsCbs;
  const TDetCollectionItem& det = FNFe.Det[i];
  // The flag and not the amount decides, so an item worth zero can still state its vItem.
  if (det.temVItem) Escreve(campos.vItem, dfe::Variant(det.vItem));
  // The key governs the reference: without it, an item number in the model is ignored.
  if (!det.DFeReferenciadoChave.empty()) {
    Grupo("DFeReferenciado", "VC01");
    Escreve(campos.chaveAcesso, det.DFeReferenciadoChave);
    // The number is optional, and zero stands for no particular item of the referenced document.
    if (det.DFeReferenciadoItem > 0) Escreve(campos.nItemRef, det.DFeReferenciadoItem);
    Grupo("/DFeReferenciado");
  }
}

// Writes the note's totals in sequence: ISTot, IBSCBSTot, vNFTot. Each has its own flag, so one
// can appear without the others. The sums are taken as given, and nothing here compares them with
// the items.
void TNFeW::GerarTotalIBSCBS() {
  constexpr const linhas::TotalIbsCbs& campos = linhas::kTotalIbsCbs;
  const TTotal& t = FNFe.Total;
  if (t.temISTot) {
    Grupo("ISTot", "W31");
    Escreve(campos.vIS, dfe::Variant(t.vIS));
    Grupo("/ISTot");
  }
  if (t.temIBSCBSTot) {
    const TIBSCBSTot& x = t.IBSCBSTot;
    Grupo("IBSCBSTot", "W34");
    Escreve(campos.vBCIBSCBS, dfe::Variant(x.vBCIBSCBS));
    // Opening gIBS commits to both inner groups: UF and Município are written together with their
    // mandatory fields, even if one of them has nothing to report.
    if (x.temIBS) {
      Grupo("gIBS", "W36");
      Grupo("gIBSUF", "W37");
      Escreve(campos.vDif, dfe::Variant(x.vDifUF));
      Escreve(campos.vDevTrib, dfe::Variant(x.vDevTribUF));
      Escreve(campos.vIBSUF, dfe::Variant(x.vIBSUF));
      Grupo("/gIBSUF");
      Grupo("gIBSMun", "W42");
      // The same rows as in gIBSUF, now with the Município amounts. Swapping a value between the
      // two groups would still give well-formed XML, so check the suffix of the model field when
      // editing.
      Escreve(campos.vDif, dfe::Variant(x.vDifMun));
      Escreve(campos.vDevTrib, dfe::Variant(x.vDevTribMun));
      Escreve(campos.vIBSMun, dfe::Variant(x.vIBSMun));
      Grupo("/gIBSMun");
      Escreve(campos.vIBS, dfe::Variant(x.vIBS));
      Escreve(campos.vCredPres, dfe::Variant(x.vCredPresIBS));
      Escreve(campos.vCredPresCondSus, dfe::Variant(x.vCredPresCondSusIBS));
      Grupo("/gIBS");
    }
    // CBS has no inner level: deferral, refund and total sit directly in gCBS, followed by the
    // same two presumed-credit fields that close gIBS.
    if (x.temCBS) {
      Grupo("gCBS", "W50");
      Escreve(campos.vDif, dfe::Variant(x.vDifCBS));
      Escreve(campos.vDevTrib, dfe::Variant(x.vDevTribCBS));
      Escreve(campos.vCBS, dfe::Variant(x.vCBS));
      Escreve(campos.vCredPres, dfe::Variant(x.vCredPresCBS));
      Escreve(campos.vCredPresCondSus, dfe::Variant(x.vCredPresCondSusCBS));
      Grupo("/gCBS");
    }
    // One flag covers the six single-phase totals: normal, subject to retention and retained
    // earlier, each as an IBS and CBS pair. A note with just one kind still hands over the other
    // pairs as mandatory fields.
    if (x.temMono) {
      Grupo("gMono", "W57");
      Escreve(campos.vIBSMono, dfe::Variant(x.vIBSMono));
      Escreve(campos.vCBSMono, dfe::Variant(x.vCBSMono));
      Escreve(campos.vIBSMonoReten, dfe::Variant(x.vIBSMonoReten));
      Escreve(campos.vCBSMonoReten, dfe::Variant(x.vCBSMonoReten));
      Escreve(campos.vIBSMonoRet, dfe::Variant(x.vIBSMonoRet));
      Escreve(campos.vCBSMonoRet, dfe::Variant(x.vCBSMonoRet));
      Grupo("/gMono");
    }
    // The sum of the reversals, with rows of its own (W59f, W59g) although the tags match those of
    // the item's gEstornoCred.
    if (x.temEstornoCred) {
      Grupo("gEstornoCred", "W59e");
      Escreve(campos.vIBSEstCred, dfe::Variant(x.vIBSEstCred));
      Escreve(campos.vCBSEstCred, dfe::Variant(x.vCBSEstCred));
      Grupo("/gEstornoCred");
    }
    // Called before the closing tag so that what it writes falls inside IBSCBSTot; without
    // temIBSCBSTot it is not called at all.
    GerarTotalTribSN();
    Grupo("/IBSCBSTot");
  }
  // Lies outside IBSCBSTot and has to follow it, but does not depend on it: a note with just
  // temVNFTot set writes this field alone.
  if (t.temVNFTot) Escreve(campos.vNFTot, dfe::Variant(t.vNFTot));
}

}  // namespace nfe
