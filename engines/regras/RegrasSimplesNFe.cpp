/*
 * Refuses notes whose Simples Nacional fields disagree with the issuer's regime, with the items or
 * with their own arithmetic. The small predicates at the top read the CRT, the regime and each
 * item's activity and CST, and the table's rows combine them, so a change to one predicate moves
 * several rules at once. Rows with no path judge the note as a whole, and the others judge one
 * item at a time. PagoNoDas lends the same item test to code outside, starting from the IBSCBS
 * group instead of the item.
 */
#include "engines/regras/RegrasSimplesNFe.h"

#include "engines/regras/RegrasApoio.h"
#include "engines/regras/RegrasIbsCbs.h"
#include "platform/data/Currency.h"

#include <string>

namespace dfe::regras {

using qv::data::Currency;
using qv::data::Int128;
using namespace apoio;

namespace tabela_simples {

std::string Crt(D d) { return d.Texto("n:emit/n:CRT"); }
std::string Regime(D d) { return d.Texto("n:emit/n:tpRegimeIBSCBS"); }
bool Modelo(D d) { return Um(Ide(d, "mod"), {"55", "65"}); }
// Whether the issuer's notes of the day carry the Simples' fields: CRT 1, 2 and 4 from 4 January 2027.
bool DoSimples(D d) {
  // The day is the first ten characters of dhEmi, so "2027-01-04T10:00:00-03:00" counts by its own
  // local date, with no time zone conversion.
  return Modelo(d) && Um(Crt(d), {"1", "2", "4"}) && ibscbs::Devido(Ide(d, "dhEmi").substr(0, 10), Crt(d));
}
bool NoDas(D d) { return Regime(d) == "1"; }
bool Sublimite(D d) { return Regime(d) == "2"; }
// False for regime 3 as for a missing field, so neither leaves an item to the DAS.
bool ComDas(D d) { return NoDas(d) || Sublimite(d); }

std::string Atividade(D d, No det) { return d.Texto("n:prod/n:cAtivSN", det); }
// An item whose taxes the DAS pays, under the regime: revenue of the Simples (not 90) under a CST that
// taxes (its gIBSCBS asked).
bool DoDas(D d, No det) {
  // Only "90" takes the item out: an item with no activity still counts as the DAS's, so it breaks
  // 1203 without also breaking 1206.
  if (!ComDas(d) || Atividade(d, det) == "90" || !d.Tem("n:imposto/n:IBSCBS", det)) return false;
  const ibscbs::Cst* c = ibscbs::CstDe(d.Texto("n:imposto/n:IBSCBS/n:CST", det));
  // A CST the table lacks gives null and so false; gTribSN under such a CST is then refused by
  // 1206.
  return c && c->gIBSCBS;
}

// The item's revenue (LC 123/2006, art. 3, § 1): the goods' value less the unconditional discount, with
// freight, insurance and other charges billed.
Currency Receita(D d, No det) {
  return d.Valor("n:prod/n:vProd", det) - d.Valor("n:prod/n:vDesc", det) + d.Valor("n:prod/n:vFrete", det) +
         d.Valor("n:prod/n:vSeg", det) + d.Valor("n:prod/n:vOutro", det);
}
// Both raw values carry the scale, hence kEscala twice in the divisor, and 100 for the percentage.
// The product is taken in 128 bits before the division. A base of 1000.00 at 0.0288 gives 0.288,
// rounded to 0.29.
Currency Percentual(Currency base, Currency p) {
  return Currency::ArredondaAbnt(static_cast<Int128>(base.Raw()) * p.Raw(),
                                 static_cast<Int128>(100) * Currency::kEscala * Currency::kEscala, 2);
}
// A share's value against the item's revenue at its rate, with a cent's tolerance.
bool ParcelaErrada(D d, No det, const char* grupo, const char* aliquota, const char* valor) {
  const std::string g = std::string("n:imposto/n:IBSCBS/n:gTribSN/") + grupo + "/";
  // The path without its final slash is the group itself. An absent group is no error here, which
  // lets 1209 and 1210 run over every item.
  if (!d.Tem(g.substr(0, g.size() - 1).c_str(), det)) return false;
  // The rate is the note's own, so this checks the multiplication and not the rate: on 1000.00, a
  // rate of 0.0500 expects 0.50.
  const Currency esperado = Percentual(Receita(d, det), d.Valor((g + aliquota).c_str(), det));
  return ibscbs::Difere(esperado, d.Valor((g + valor).c_str(), det));
}

}  // namespace tabela_simples

namespace simples {

bool PagoNoDas(const Documento& d, No g) {
  // The group's item is the det above IBSCBS and imposto.
  const auto det = d.Nos("../..", g);
  // Regime 2 is left out because its IBS stays in gIBSCBS, which must then be present.
  return !det.empty() && tabela_simples::NoDas(d) && tabela_simples::DoDas(d, det.front());
}

}  // namespace simples

const std::vector<Regra>& RegrasSimplesNFe() {
  using namespace tabela_simples;
  // Built once, on the first call, and returned by reference.
  static const std::vector<Regra> t = {
      // ---- the issuer's regime ----
      {1200, "Rejeição: Regime do IBS/CBS do emitente do Simples Nacional não informado (tpRegimeIBSCBS)", 0, nullptr,
       [](D d, C, No) { return DoSimples(d) && Regime(d).empty(); }},
      {1201, "Rejeição: Regime do IBS/CBS informado indevidamente (emitente fora do Simples Nacional ou nota anterior a "
             "04/01/2027)",
       0, nullptr, [](D d, C, No) { return !Regime(d).empty() && !DoSimples(d); }},
      {1202, "Rejeição: Regime do IBS/CBS incompatível com o CRT do emitente", 0, nullptr,
       [](D d, C, No) { return DoSimples(d) && ((Sublimite(d) && Crt(d) != "2") || (NoDas(d) && Crt(d) == "2")); }},

      // ---- the items ----
      {1203, "Rejeição: Atividade do item no Simples Nacional (cAtivSN) não informada", 0, "n:det",
       [](D d, C, No det) { return DoSimples(d) && ComDas(d) && Atividade(d, det).empty(); }},
      {1204, "Rejeição: Atividade do item no Simples Nacional (cAtivSN) informada indevidamente", 0, "n:det",
       [](D d, C, No det) { return !Atividade(d, det).empty() && Regime(d).empty(); }},
      {1205, "Rejeição: Grupo do IBS/CBS recolhido no DAS (gTribSN) não informado", 0, "n:det",
       [](D d, C, No det) { return DoDas(d, det) && !d.Tem("n:imposto/n:IBSCBS/n:gTribSN", det); }},
      {1206, "Rejeição: Grupo do IBS/CBS recolhido no DAS (gTribSN) informado indevidamente", 0, "n:det",
       [](D d, C, No det) { return d.Tem("n:imposto/n:IBSCBS/n:gTribSN", det) && !DoDas(d, det); }},
      {1207, "Rejeição: Tributação regular informada para o IBS/CBS recolhido no DAS", 0, "n:det",
       [](D d, C, No det) {
         if (!DoDas(d, det)) return false;
         // Under regime 1 the whole regular group is refused; under regime 2 only its gCBS, since
         // the IBS is still paid there.
         return NoDas(d) ? d.Tem("n:imposto/n:IBSCBS/n:gIBSCBS", det) : d.Tem("n:imposto/n:IBSCBS/n:gIBSCBS/n:gCBS", det);
       }},
      {1208, "Rejeição: Grupos do IBS e da CBS no DAS (gIBSSN, gCBSSN) incompatíveis com o regime do emitente", 0,
       "n:det[n:imposto/n:IBSCBS/n:gTribSN]",
       [](D d, C, No det) {
         const bool ibs = d.Tem("n:imposto/n:IBSCBS/n:gTribSN/n:gIBSSN", det);
         const bool cbs = d.Tem("n:imposto/n:IBSCBS/n:gTribSN/n:gCBSSN", det);
         // The CBS share is needed in both regimes, the IBS share under regime 1 and no other.
         // With regime 2, a gIBSSN makes ibs true against a false NoDas and is refused.
         return ComDas(d) && (!cbs || ibs != NoDas(d));
       }},
      {1209, "Rejeição: Valor do IBS no DAS difere do calculado", 0, "n:det",
       [](D d, C, No det) { return ParcelaErrada(d, det, "n:gIBSSN", "n:pIBSSN", "n:vIBSSN"); }},
      {1210, "Rejeição: Valor da CBS no DAS difere do calculado", 0, "n:det",
       [](D d, C, No det) { return ParcelaErrada(d, det, "n:gCBSSN", "n:pCBSSN", "n:vCBSSN"); }},

      // ---- the totals against the items ----
      {1211, "Rejeição: Total do IBS/CBS recolhido no DAS não informado", 0, nullptr,
       [](D d, C, No) { return d.Tem("n:det/n:imposto/n:IBSCBS/n:gTribSN") && !d.Tem("n:total/n:IBSCBSTot/n:gTribSN"); }},
      {1212, "Rejeição: Total do IBS/CBS recolhido no DAS informado indevidamente", 0, nullptr,
       [](D d, C, No) { return !d.Tem("n:det/n:imposto/n:IBSCBS/n:gTribSN") && d.Tem("n:total/n:IBSCBSTot/n:gTribSN"); }},
      {1213, "Rejeição: Total do IBS no DAS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // Without the total group 1211 answers alone. The comparison is exact, unlike the items'
         // own.
         return d.Tem("n:total/n:IBSCBSTot/n:gTribSN") &&
                d.Valor("n:total/n:IBSCBSTot/n:gTribSN/n:vIBSSN") != d.Soma("n:det/n:imposto/n:IBSCBS/n:gTribSN/n:gIBSSN/n:vIBSSN");
       }},
      {1214, "Rejeição: Total da CBS no DAS difere da soma dos itens", 0, nullptr,
       [](D d, C, No) {
         // A cent tolerated on an item must reach the total: 10.94 where 10.93 was due passes
         // 1210, but the total must then say 10.94.
         return d.Tem("n:total/n:IBSCBSTot/n:gTribSN") &&
                d.Valor("n:total/n:IBSCBSTot/n:gTribSN/n:vCBSSN") != d.Soma("n:det/n:imposto/n:IBSCBS/n:gTribSN/n:gCBSSN/n:vCBSSN");
       }},
  };
  return t;
}

}  // namespace dfe::regras
