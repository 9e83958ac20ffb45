// The ICMS group of an item: the one layout variant that the flat ICMS record of the model
// stands for, chosen by CST or CSOSN, the issuer's regime and the layout version.
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/NFeWUtil.h"

#include <string_view>

namespace nfe {

namespace detail_nfewicms {

// Turns a forcing option into a yes or no for the environment of the note. fgtSomenteProducao with
// tpAmb taHomologacao gives false, while fgtSempre gives true in either environment. Forcar938 and
// Forcar906 both settle their answer here.
bool ForcarPorAmbiente(TForcarGeracaoTag opcao, TpcnTipoAmbiente tpAmb) {
  switch (opcao) {
    case TForcarGeracaoTag::fgtSempre: return true;
    case TForcarGeracaoTag::fgtSomenteProducao: return tpAmb == TpcnTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return tpAmb == TpcnTipoAmbiente::taHomologacao;
    case TForcarGeracaoTag::fgtNunca: return false;
  }
  // Reached just when opcao holds a number outside the four enumerators; such a value forces
  // nothing.
  return false;
}

// Gives the ending of the variant's element name, which GerarICMS puts after "ICMS". Several codes
// can share one ending, so it does not identify the CST; the CST field inside the group does that.
// A new enumerator needs a case here and another in the switch of GerarICMS.
std::string SufixoGrupoCST(TpcnCSTIcms cst, bool versao4) {
  switch (cst) {
    case TpcnCSTIcms::cst00: return "00";
    case TpcnCSTIcms::cst10: return "10";
    case TpcnCSTIcms::cst20: return "20";
    case TpcnCSTIcms::cst30: return "30";
    // CST 40, 41 and 50 share one group: an item with CST 41 goes into ICMS40, and its CST field
    // tells it from the other two.
    case TpcnCSTIcms::cst40:
    case TpcnCSTIcms::cst41:
    case TpcnCSTIcms::cst50: return "40";
    case TpcnCSTIcms::cst51: return "51";
    case TpcnCSTIcms::cst60: return "60";
    case TpcnCSTIcms::cst70: return "70";
    case TpcnCSTIcms::cst80: return "80";
    case TpcnCSTIcms::cst81: return "81";
    case TpcnCSTIcms::cst90: return "90";
    case TpcnCSTIcms::cstPart10:
    case TpcnCSTIcms::cstPart90: return "Part";
    case TpcnCSTIcms::cstRep41: return "ST";
    // The one code whose group depends on the layout: ICMSST when versao4 is true, ICMS60
    // otherwise. GerarICMS fills the group through its cstRep60 case either way, not through the
    // one for cst60.
    case TpcnCSTIcms::cstRep60: return versao4 ? "ST" : "60";
    case TpcnCSTIcms::cst02: return "02";
    case TpcnCSTIcms::cst15: return "15";
    case TpcnCSTIcms::cst53: return "53";
    case TpcnCSTIcms::cst61: return "61";
    default: return "";
  }
}

// The fields' names in the national layout, shown in the field writer's alerts.
std::string_view Descricao(std::string_view tag) {
  struct Nome {
    std::string_view tag;
    std::string_view descricao;
  };
  // Keyed by the exact tag that is written, case included. The array is static and its views point
  // at string literals, so the view returned stays valid after the call.
  static constexpr Nome kNomes[] = {
      {"orig", "Origem da mercadoria"},
      {"CST", "Tributação do ICMS"},
      {"CSOSN", "Código de Situação da Operação – Simples Nacional"},
      {"modBC", "Modalidade de determinação da BC do ICMS"},
      {"pRedBC", "Percentual de redução da BC"},
      {"cBenefRBC", "Código de Benefício Fiscal na UF aplicado ao item"},
      {"vBC", "Valor da BC do ICMS"},
      {"pICMS", "Alíquota do imposto"},
      {"vICMS", "Valor do ICMS"},
      {"vICMSOp", "Valor do ICMS da Operação"},
      {"pDif", "Percentual do diferimento"},
      {"vICMSDif", "Valor do ICMS diferido"},
      {"vBCFCP", "Valor da Base de Cálculo do FCP"},
      {"pFCP", "Percentual do Fundo de Combate à Pobreza (FCP)"},
      {"vFCP", "Valor do Fundo de Combate à Pobreza (FCP)"},
      {"pFCPDif", "Percentual do diferimento do ICMS relativo ao FCP"},
      {"vFCPDif", "Valor do ICMS relativo ao FCP diferido"},
      {"vFCPEfet", "Valor efetivo do ICMS relativo ao FCP"},
      {"modBCST", "Modalidade de determinação da BC do ICMS ST"},
      {"pMVAST", "Percentual da margem de valor Adicionado do ICMS ST"},
      {"pRedBCST", "Percentual da Redução de BC do ICMS ST"},
      {"vBCST", "Valor da BC do ICMS ST"},
      {"pICMSST", "Alíquota do imposto do ICMS ST"},
      {"vICMSST", "Valor do ICMS ST"},
      {"vBCFCPST", "Valor da Base de Cálculo do FCP retido por Substituição Tributária"},
      {"pFCPST", "Percentual do FCP retido por Substituição Tributária"},
      {"vFCPST", "Valor do FCP retido por Substituição Tributária"},
      {"UFST", "UF para qual é devido o ICMS ST"},
      {"pBCOp", "Percentual da BC operação própria"},
      {"vBCSTRet", "Valor da BC do ICMS ST retido"},
      {"pST", "Alíquota suportada pelo Consumidor Final"},
      {"vICMSSubstituto", "Valor do ICMS próprio do Substituto"},
      {"vICMSSTRet", "Valor do ICMS ST retido"},
      {"vBCFCPSTRet", "Valor da Base de Cálculo do FCP retido anteriormente por ST"},
      {"pFCPSTRet", "Percentual do FCP retido anteriormente por Substituição Tributária"},
      {"vFCPSTRet", "Valor do FCP retido por Substituição Tributária"},
      {"vBCSTDest", "Valor da BC do ICMS ST da UF destino"},
      {"vICMSSTDest", "Valor do ICMS ST da UF destino"},
      {"vICMSDeson", "Valor do ICMS desonerado"},
      {"motDesICMS", "Motivo da desoneração do ICMS"},
      {"indDeduzDeson", "Indica se o valor do ICMS desonerado é deduzido"},
      {"vICMSSTDeson", "Valor do ICMS-ST desonerado"},
      {"motDesICMSST", "Motivo da desoneração do ICMS-ST"},
      {"pRedBCEfet", "Percentual de redução da base de cálculo efetiva"},
      {"vBCEfet", "Valor da base de cálculo efetiva"},
      {"pICMSEfet", "Alíquota do ICMS efetiva"},
      {"vICMSEfet", "Valor do ICMS efetivo"},
      {"pCredSN", "Alíquota aplicável de cálculo do crédito (Simples Nacional)"},
      {"vCredICMSSN", "Valor crédito do ICMS que pode ser aproveitado"},
      {"qBCMono", "Quantidade tributada"},
      {"adRemICMS", "Alíquota ad rem do imposto"},
      {"vICMSMono", "Valor do ICMS próprio"},
      {"qBCMonoReten", "Quantidade tributada sujeita a retenção"},
      {"adRemICMSReten", "Alíquota ad rem do imposto com retenção"},
      {"vICMSMonoReten", "Valor do ICMS com retenção"},
      {"pRedAdRem", "Percentual de redução do valor da alíquota ad rem do ICMS"},
      {"motRedAdRem", "Motivo da redução do ad rem"},
      {"vICMSMonoOp", "Valor do ICMS da operação"},
      {"vICMSMonoDif", "Valor do ICMS diferido"},
      {"qBCMonoRet", "Quantidade tributada retida anteriormente"},
      {"adRemICMSRet", "Alíquota ad rem do imposto retido anteriormente"},
      {"vICMSMonoRet", "Valor do ICMS retido anteriormente"},
  };
  // A linear scan that ends at the first match, so a tag listed twice would show its first text.
  for (const Nome& n : kNomes)
    if (n.tag == tag) return n.descricao;
  // A tag missing from the table yields an empty description, not an error. A new field therefore
  // needs its row here for its alerts to carry a name.
  return {};
}

}  // namespace detail_nfewicms

// Has two effects in GerarICMS: temRetido becomes true even when the retained values are zero, and
// blocoRetido makes vICMSSubstituto mandatory. The Rep41 and Rep60 case also takes the occurrence
// of pST from it.
bool TNFeW::Forcar938() const {
  return detail_nfewicms::ForcarPorAmbiente(FOpcoes.ForcarGerarTagRejeicao938, FNFe.Ide.tpAmb);
}

bool TNFeW::Forcar906() const {
  // The forcing of the effective-rate fields applies to sales to a final consumer alone; for
  // another buyer even fgtSempre gives false.
  if (FNFe.Ide.indFinal != TpcnConsumidorFinal::cfConsumidorFinal) return false;
  return detail_nfewicms::ForcarPorAmbiente(FOpcoes.ForcarGerarTagRejeicao906, FNFe.Ide.tpAmb);
}

// Writes the ICMS element of item i: opens the outer group, picks the CST or the CSOSN branch,
// writes that variant's fields in sequence and closes both groups. The index goes straight to Det
// without a check, so the caller must pass an existing item. The lambdas below hold the field
// blocks that variants share; the order of calls is the order of the elements, which the national
// schema fixes.
void TNFeW::GerarICMS(int i) {
  const TICMS& ic = FNFe.Det[i].Imposto.ICMS;
  const bool v4 = V(4.00);
  const bool v310 = V(3.10);

  using detail_nfewicms::Descricao;
  // The wrappers up to texto look the description up by tag, so a call site gives just the id,
  // tag, value and occurrence. Occurrence 1 marks a mandatory field and 0 an optional one.
  const auto valor = [this](std::string_view id, std::string_view tag, Currency v, int ocor) {
    Valor(id, tag, v, ocor, Descricao(tag));
  };
  const auto taxa = [this](std::string_view id, std::string_view tag, Currency v, int ocor) {
    Taxa(id, tag, v, ocor, Descricao(tag));
  };
  // A percentage in the two-decimal format, for the few fields that do not go through Taxa: pRedBC
  // in Part10, pRedAdRem, and pMVAST when blocoST is asked for it.
  const auto taxa2 = [this](std::string_view id, std::string_view tag, Currency v, int ocor) {
    Dec(TpcnTipoCampo::tcDe2, id, tag, 1, 5, ocor, v, Descricao(tag));
  };
  const auto quant = [this](std::string_view id, std::string_view tag, Currency v, int ocor) {
    Dec(TpcnTipoCampo::tcDe4, id, tag, 1, 15, ocor, v, Descricao(tag));
  };
  // Shares the four-decimal format of quant but allows a size of 5 where quant allows 15, since a
  // rate per unit is much shorter than a quantity.
  const auto adRem = [this](std::string_view id, std::string_view tag, Currency v, int ocor) {
    Dec(TpcnTipoCampo::tcDe4, id, tag, 1, 5, ocor, v, Descricao(tag));
  };
  const auto texto = [this](std::string_view id, std::string_view tag, int min, int max, int ocor, const std::string& v) {
    Campo(TpcnTipoCampo::tcStr, id, tag, min, max, ocor, v, Descricao(tag));
  };

  const auto modBC = [&]() { texto("N13", "modBC", 1, 1, 1, modBCToStr(ic.modBC)); };
  // The substitution block shared by the CST and CSOSN variants. Modality, base, rate and value
  // are mandatory, margin and base reduction optional. mvaDesviante changes just the format of
  // pMVAST, and the shared case of CST 90 and Part90 is the one caller that passes true.
  const auto blocoST = [&](bool mvaDesviante) {
    texto("N18", "modBCST", 1, 1, 1, modBCSTToStr(ic.modBCST));
    if (mvaDesviante)
      taxa2("N19", "pMVAST", ic.pMVAST, 0);
    else
      taxa("N19", "pMVAST", ic.pMVAST, 0);
    taxa("N20", "pRedBCST", ic.pRedBCST, 0);
    valor("N21", "vBCST", ic.vBCST, 1);
    taxa("N22", "pICMSST", ic.pICMSST, 1);
    valor("N23", "vICMSST", ic.vICMSST, 1);
  };
  const auto trioFCP = [&](int ocor) {
    // One positive value brings in the whole trio. With pFCP 2 and the other two zero, the three
    // fields are still handed over, with the occurrence the caller chose: 0 for CST 90 and 1 for
    // the other callers.
    if (ic.vBCFCP > 0 || ic.pFCP > 0 || ic.vFCP > 0) {
      valor("N17a", "vBCFCP", ic.vBCFCP, ocor);
      taxa("N17b", "pFCP", ic.pFCP, ocor);
      valor("N17c", "vFCP", ic.vFCP, ocor);
    }
  };
  const auto trioFCPST = [&](int ocor) {
    if (ic.vBCFCPST > 0 || ic.pFCPST > 0 || ic.vFCPST > 0) {
      valor("N23a", "vBCFCPST", ic.vBCFCPST, ocor);
      taxa("N23b", "pFCPST", ic.pFCPST, ocor);
      valor("N23d", "vFCPST", ic.vFCPST, ocor);
    }
  };
  const auto trioFCPSTRet = [&](int ocor) {
    // Same all-or-nothing test for the amounts retained earlier. CST 60 and CSOSN 500 pass 1; the
    // Rep41 and Rep60 case passes 0.
    if (ic.vBCFCPSTRet > 0 || ic.pFCPSTRet > 0 || ic.vFCPSTRet > 0) {
      valor("N27a", "vBCFCPSTRet", ic.vBCFCPSTRet, ocor);
      taxa("N27b", "pFCPSTRet", ic.pFCPSTRet, ocor);
      valor("N27d", "vFCPSTRet", ic.vFCPSTRet, ocor);
    }
  };
  const auto desoneracao = [&]() {
    // The relieved amount alone decides: a motDesICMS set beside a zero vICMSDeson writes nothing.
    // Once the amount is positive, the reason becomes mandatory too.
    if (ic.vICMSDeson > 0) {
      valor("N28a", "vICMSDeson", ic.vICMSDeson, 1);
      texto("N28", "motDesICMS", 1, 2, 1, motDesICMSToStr(ic.motDesICMS));
      if (v4) texto("N28b", "indDeduzDeson", 1, 1, 0, TIndicadorExToStr(ic.indDeduzDeson));
    }
  };
  const auto desoneracaoST = [&]() {
    // The version test sits inside this block, so callers need no guard of their own, unlike
    // desoneracao, whose callers test the layout first.
    if (v4 && ic.vICMSSTDeson > 0) {
      valor("N33a", "vICMSSTDeson", ic.vICMSSTDeson, 1);
      texto("N33b", "motDesICMSST", 1, 2, 1, motDesICMSToStr(ic.motDesICMSST));
    }
  };
  const auto blocoEfetivo = [&]() {
    // One positive value or the 906 forcing writes the four fields together as mandatory. With the
    // option at fgtSempre and a final consumer, an item whose four values are zero still gets the
    // block.
    if (ic.pRedBCEfet > 0 || ic.vBCEfet > 0 || ic.pICMSEfet > 0 || ic.vICMSEfet > 0 || Forcar906()) {
      taxa("N34", "pRedBCEfet", ic.pRedBCEfet, 1);
      valor("N35", "vBCEfet", ic.vBCEfet, 1);
      taxa("N36", "pICMSEfet", ic.pICMSEfet, 1);
      valor("N37", "vICMSEfet", ic.vICMSEfet, 1);
    }
  };
  // ocorrenciaPST < 0 keeps pST mandatory; the substitute's own ICMS is mandatory only under 938.
  const auto blocoRetido = [&](int ocorrenciaPST) {
    valor("N26", "vBCSTRet", ic.vBCSTRet, 1);
    if (v4) {
      // The occurrence goes to the writer as received: callers pass 1, except Rep41 and Rep60,
      // which pass 0 unless Forcar938 holds.
      taxa("N26a", "pST", ic.pST, ocorrenciaPST);
      valor("N26b", "vICMSSubstituto", ic.vICMSSubstituto, Forcar938() ? 1 : 0);
    }
    valor("N27", "vICMSSTRet", ic.vICMSSTRet, 1);
  };
  const auto temRetido = [&]() {
    // Decides for CST 60 and CSOSN 500 whether blocoRetido runs at all, because its base and value
    // are mandatory once it starts. Rep41 and Rep60 skip this test and write the block regardless.
    return ic.vBCSTRet > 0 || ic.pST > 0 || ic.vICMSSubstituto > 0 || ic.vICMSSTRet > 0 || Forcar938();
  };
  const auto pBCOpUFST = [&]() {
    // Either value brings in both fields, as mandatory. The percentage is compared with a default
    // Currency, so it counts as set whenever it differs from zero.
    if (!ic.UFST.empty() || ic.pBCOp != Currency()) {
      taxa("N25", "pBCOp", ic.pBCOp, 1);
      texto("N24", "UFST", 2, 2, 1, ic.UFST);
    }
  };

  Grupo("ICMS", "N01");
  // The four CSTs of single-phase fuel taxation have no CSOSN counterpart in the switch below. An
  // issuer under Simples with CST 61 therefore gets ICMS61 and not an ICMSSN group.
  const bool combustivel = ic.CST == TpcnCSTIcms::cst02 || ic.CST == TpcnCSTIcms::cst15 ||
                           ic.CST == TpcnCSTIcms::cst53 || ic.CST == TpcnCSTIcms::cst61;
  if (combustivel || !CRTSimples(FNFe.Emit.CRT)) {
    // Kept in a variable because the closing call after the switch must repeat exactly the name
    // opened here.
    const std::string grupo = "ICMS" + detail_nfewicms::SufixoGrupoCST(ic.CST, v4);
    Grupo(grupo, "N" + CSTICMSToTagPosStr(ic.CST));
    texto("N11", "orig", 1, 1, 1, OrigToStr(ic.orig));
    texto("N12", "CST", 2, 2, 1, CSTICMSToStr(ic.CST));
    switch (ic.CST) {
      case TpcnCSTIcms::cst00:
        modBC();
        valor("N15", "vBC", ic.vBC, 1);
        taxa("N16", "pICMS", ic.pICMS, 1);
        valor("N17", "vICMS", ic.vICMS, 1);
        // This variant has no vBCFCP, so trioFCP cannot serve. The base is left out of the test as
        // well: vBCFCP 100 with pFCP and vFCP zero writes nothing.
        if (v4 && (ic.pFCP > 0 || ic.vFCP > 0)) {
          taxa("N17b", "pFCP", ic.pFCP, 1);
          valor("N17c", "vFCP", ic.vFCP, 1);
        }
        break;
      case TpcnCSTIcms::cst10:
        modBC();
        valor("N15", "vBC", ic.vBC, 1);
        taxa("N16", "pICMS", ic.pICMS, 1);
        valor("N17", "vICMS", ic.vICMS, 1);
        if (v4) trioFCP(1);
        blocoST(false);
        if (v4) trioFCPST(1);
        desoneracaoST();
        break;
      case TpcnCSTIcms::cstPart10:
        modBC();
        valor("N15", "vBC", ic.vBC, 1);
        // Here the reduction follows the base, is optional and has two decimals; in CST 20 it
        // comes before the base, is mandatory and goes through taxa.
        taxa2("N14", "pRedBC", ic.pRedBC, 0);
        taxa("N16", "pICMS", ic.pICMS, 1);
        valor("N17", "vICMS", ic.vICMS, 1);
        blocoST(false);
        if (v4) trioFCPST(1);
        pBCOpUFST();
        break;
      case TpcnCSTIcms::cst20:
        modBC();
        taxa("N14", "pRedBC", ic.pRedBC, 1);
        valor("N15", "vBC", ic.vBC, 1);
        taxa("N16", "pICMS", ic.pICMS, 1);
        valor("N17", "vICMS", ic.vICMS, 1);
        if (v4) trioFCP(1);
        if (v310) desoneracao();
        break;
      case TpcnCSTIcms::cst30:
        // CST 30 starts with the substitution block: modBC, vBC, pICMS and vICMS of the own
        // operation have no place in this variant.
        blocoST(false);
        if (v4) trioFCPST(1);
        if (v310) desoneracao();
        break;
      case TpcnCSTIcms::cst40:
      case TpcnCSTIcms::cst41:
      case TpcnCSTIcms::cst50:
        // Without v310 the relieved amount travels in vICMS, and the reason, limited to one
        // character, follows just when that amount is positive. With v310 the fields of
        // desoneracao take over.
        if (!v310) {
          valor("N17", "vICMS", ic.vICMS, 0);
          if (ic.vICMS > 0) texto("N28", "motDesICMS", 1, 1, 0, motDesICMSToStr(ic.motDesICMS));
        } else {
          desoneracao();
        }
        break;
      case TpcnCSTIcms::cst51:
        // modBC is dropped when the model says dbiNenhum, while base, rate and amounts below stay
        // mandatory. A fully deferred item thus still hands over its zero values.
        if (ic.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum) modBC();
        taxa("N14", "pRedBC", ic.pRedBC, 1);
        texto("N14a", "cBenefRBC", 8, 10, 0, ic.cBenefRBC);
        valor("N15", "vBC", ic.vBC, 1);
        taxa("N16", "pICMS", ic.pICMS, 1);
        valor("N16a", "vICMSOp", ic.vICMSOp, 1);
        // Called directly because no wrapper has this four-decimal format with size 7; CST 53
        // writes the same tag with size 15 and as optional.
        Dec(TpcnTipoCampo::tcDe4, "N16b", "pDif", 1, 7, 1, ic.pDif, Descricao("pDif"));
        valor("N16c", "vICMSDif", ic.vICMSDif, 1);
        valor("N17", "vICMS", ic.vICMS, 1);
        if (v4) {
          trioFCP(1);
          // An effective value alone is enough: with vFCPEfet 5 and the other two zero, pFCPDif
          // and vFCPDif go out as mandatory beside it.
          if (ic.pFCPDif > 0 || ic.vFCPDif > 0 || ic.vFCPEfet > 0) {
            taxa("N17d", "pFCPDif", ic.pFCPDif, 1);
            valor("N17e", "vFCPDif", ic.vFCPDif, 1);
            valor("N17f", "vFCPEfet", ic.vFCPEfet, 0);
          }
        }
        break;
      case TpcnCSTIcms::cst60:
        if (V(2.00)) {
          // With no retained value and no forcing, the block is skipped, which can leave the group
          // with just orig and CST.
          if (temRetido()) blocoRetido(1);
          if (v4) {
            trioFCPSTRet(1);
            blocoEfetivo();
          }
        } else {
          valor("N21", "vBCST", ic.vBCST, 1);
          valor("N23", "vICMSST", ic.vICMSST, 1);
        }
        break;
      case TpcnCSTIcms::cst70:
        modBC();
        taxa("N14", "pRedBC", ic.pRedBC, 1);
        valor("N15", "vBC", ic.vBC, 1);
        taxa("N16", "pICMS", ic.pICMS, 1);
        valor("N17", "vICMS", ic.vICMS, 1);
        if (v4) trioFCP(1);
        blocoST(false);
        if (v4) trioFCPST(1);
        if (V(3.00)) desoneracao();
        desoneracaoST();
        break;
      case TpcnCSTIcms::cst90:
      case TpcnCSTIcms::cstPart90: {
        const bool part = ic.CST == TpcnCSTIcms::cstPart90;
        // In CST 90 and Part90 the own-operation half and the substitution half are independent,
        // each opened by its base or its value. With vBC and vICMS zero and vICMSST 12, just the
        // second half is written; a rate alone opens neither.
        if (ic.vBC > 0 || ic.vICMS > 0) {
          modBC();
          valor("N15", "vBC", ic.vBC, 1);
          taxa("N14", "pRedBC", ic.pRedBC, 0);
          taxa("N16", "pICMS", ic.pICMS, 1);
          valor("N17", "vICMS", ic.vICMS, 1);
          if (v4 && !part) trioFCP(0);
        }
        if (ic.vBCST > 0 || ic.vICMSST > 0) {
          blocoST(true);
          if (v4) trioFCPST(0);
        }
        // The endings exclude each other: Part90 closes with the share of the own operation and
        // the UF of the substitution tax, plain 90 with the two relief blocks.
        if (part) {
          pBCOpUFST();
        } else {
          if (v310) desoneracao();
          desoneracaoST();
        }
        break;
      }
      case TpcnCSTIcms::cstRep41:
      case TpcnCSTIcms::cstRep60:
        // No temRetido test here: retained base and value, and the destination UF's base and value
        // further down, are mandatory in this variant even when they are zero.
        blocoRetido(Forcar938() ? 1 : 0);
        trioFCPSTRet(0);
        valor("N31", "vBCSTDest", ic.vBCSTDest, 1);
        valor("N32", "vICMSSTDest", ic.vICMSSTDest, 1);
        blocoEfetivo();
        break;
      case TpcnCSTIcms::cst02:
        quant("N37a", "qBCMono", ic.qBCMono, 0);
        adRem("N38", "adRemICMS", ic.adRemICMS, 1);
        valor("N39", "vICMSMono", ic.vICMSMono, 1);
        break;
      case TpcnCSTIcms::cst15:
        quant("N37a", "qBCMono", ic.qBCMono, 0);
        adRem("N38", "adRemICMS", ic.adRemICMS, 1);
        valor("N39", "vICMSMono", ic.vICMSMono, 1);
        quant("N39a", "qBCMonoReten", ic.qBCMonoReten, 0);
        adRem("N40", "adRemICMSReten", ic.adRemICMSReten, 1);
        valor("N41", "vICMSMonoReten", ic.vICMSMonoReten, 1);
        // The reason for the reduction has meaning just beside a percentage, so both are written
        // as mandatory or neither is.
        if (ic.pRedAdRem != Currency()) {
          taxa2("N42", "pRedAdRem", ic.pRedAdRem, 1);
          texto("N43", "motRedAdRem", 1, 1, 1, MotRedAdRemToStr(ic.motRedAdRem));
        }
        break;
      case TpcnCSTIcms::cst53:
        // Every field of CST 53 is optional, unlike CST 02, 15 and 61, where rate and value are
        // mandatory and the quantities optional.
        quant("N37a", "qBCMono", ic.qBCMono, 0);
        adRem("N38", "adRemICMS", ic.adRemICMS, 0);
        valor("N39a", "vICMSMonoOp", ic.vICMSMonoOp, 0);
        Dec(TpcnTipoCampo::tcDe4, "N39b", "pDif", 1, 15, 0, ic.pDif, Descricao("pDif"));
        valor("N39c", "vICMSMonoDif", ic.vICMSMonoDif, 0);
        valor("N39", "vICMSMono", ic.vICMSMono, 0);
        break;
      case TpcnCSTIcms::cst61:
        quant("N39a", "qBCMonoRet", ic.qBCMonoRet, 0);
        adRem("N39b", "adRemICMSRet", ic.adRemICMSRet, 1);
        valor("N39c", "vICMSMonoRet", ic.vICMSMonoRet, 1);
        break;
      default:
        break;
    }
    Grupo("/" + grupo);
  } else {
    const std::string grupo = "ICMSSN" + CSOSNIcmsToGrupoStr(ic.CSOSN);
    Grupo(grupo, "N" + CSOSNIcmsToTagPosStr(ic.CSOSN));
    texto("N11", "orig", 1, 1, 1, OrigToStr(ic.orig));
    texto("N12a", "CSOSN", 3, 3, 1, CSOSNIcmsToStr(ic.CSOSN));
    // The credit under Simples, both fields mandatory. CSOSN 101 and 201 write it unconditionally,
    // 900 just with a positive pCredSN; a credit amount without a rate is not written there.
    const auto credito = [&]() {
      taxa("N29", "pCredSN", ic.pCredSN, 1);
      valor("N30", "vCredICMSSN", ic.vCredICMSSN, 1);
    };
    switch (ic.CSOSN) {
      case TpcnCSOSNIcms::csosn101:
        credito();
        break;
      case TpcnCSOSNIcms::csosn201:
        blocoST(false);
        if (v4) trioFCPST(1);
        credito();
        break;
      case TpcnCSOSNIcms::csosn202:
      case TpcnCSOSNIcms::csosn203:
        blocoST(false);
        if (v4) trioFCPST(1);
        break;
      case TpcnCSOSNIcms::csosn500:
        if (temRetido()) blocoRetido(1);
        if (v4) {
          trioFCPSTRet(1);
          blocoEfetivo();
        }
        break;
      case TpcnCSOSNIcms::csosn900:
        if (ic.vBC > 0 || ic.vICMS > 0) {
          modBC();
          valor("N15", "vBC", ic.vBC, 1);
          taxa("N14", "pRedBC", ic.pRedBC, 0);
          taxa("N16", "pICMS", ic.pICMS, 1);
          valor("N17", "vICMS", ic.vICMS, 1);
        }
        if (ic.vBCST > 0 || ic.vICMSST > 0) blocoST(false);
        if (v4) trioFCPST(1);
        if (ic.pCredSN > 0) credito();
        break;
      // A CSOSN with no case above is complete with orig and CSOSN, which were written before the
      // switch.
      default:
        break;
    }
    Grupo("/" + grupo);
  }
  Grupo("/ICMS");
}

}  // namespace nfe
