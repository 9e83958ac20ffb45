/*
 * Table-driven GoogleTest checks of the per-item tax calculations of a Brazilian electronic
 * invoice (NF-e). A case bundles a name, a lambda that changes a fresh base sale, the function
 * under test and the expected item fields, and Roda feeds such cases to teste::Confere. St and
 * Partilha build cases on top of that base for tax substitution and for the interstate split. The
 * last three tests call the functions directly, because they chain several calls or check a plain
 * return value. The calculations read fields that earlier ones fill in, so many cases type those
 * inputs by hand to test one step alone.
 */
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/Aliquotas.h"

#include "fiscal/nfe/calc/tests/Casos.h"

namespace qv::nfe::calc {
namespace {

using teste::C;
using teste::Caso;

// A sale of 1000.00 with 50.00 freight at 18 %, CST 00, national goods, inside SP, company under the
// presumed-profit regime.
struct Base {
  // Defaults that matter to a case but are not assigned in the constructor come from these types
  // themselves. The seller's state is one: the cases are written as sales from SP and only one of
  // them sets EmpresaUF.
  Item item;
  Cabecalho cab;
  Contexto ctx;
  Base() {
    item.QUANTIDADE = C("1");
    // Unit price and total agree because the quantity is 1. Nothing here ties them together
    // afterwards, so a case that changes quantity or price leaves VALORTOTAL at 1000 unless it
    // sets that too.
    item.VALORUNITARIO = item.VALORTOTAL = C("1000");
    item.VALORFRETE = C("50");
    item.ALIQUOTAICMS = C("18");
    // CODCST is a table code, not the CST digits: the cases pair 1 with CST 00, 3 with 20, 4 with
    // 30, 5 with 40, 8 with 51, 9 with 60 and 11 with 90. CODCSOSN works the same way: 1 is 101, 2
    // is 102, 4 is 201, 5 is 202 and 10 is 900.
    item.CODCST = 1;
    // The item and the header each carry a CFOP code, and cases override them separately: the
    // Simples special CFOP cases change the item's, the approximate tax on a return changes the
    // header's.
    item.CODCFOP = 242;
    cab.UFDESTINATARIO = "SP";
    cab.CODCFOP = 242;
    // Company rates for PIS and COFINS, which apply where the item brings no rate of its own.
    // Several PIS/COFINS cases rely on this by leaving the item's rates unset.
    ctx.AliquotaPis = C("1.65");
    ctx.AliquotaCofins = C("7.6");
  }
};

// Builds a new Base inside the loop, so that what one case writes to the item, header or context
// cannot leak into the next and the order of cases does not matter.
void Roda(const std::vector<Caso>& casos) {
  for (const auto& caso : casos) {
    Base b;
    teste::Confere(caso, b.item, b.cab, b.ctx);
  }
}

// The full base is 1000 + 50 freight = 1050, and 18 % of it is 189. A reduction touches the goods
// only: keeping 30 % gives 300 + 50 = 350, ICMS 63, and the 700 taken off is booked as exempt.
// With the zero-reduction flag just the freight is left, 50 at 18 % = 9.
TEST(ImpostosItemTest, Icms) {
  const auto icms = CalculaValorIcms;
  // When a typed base is kept, the rest of the full base goes to VALOROUTROS: 1050 - 800 = 250,
  // and for CSOSN 900 1050 - 500 = 550. CST 30 and CST 60 book the goods value without freight,
  // 1000, while CSOSN 900 on the special CFOP books the whole 1050.
  Roda({
      {"CST 00",
       [](Item&, Cabecalho&, Contexto&) {},
       icms,
       {{&Item::VALORBCICMS, "1050"}, {&Item::VALORICMS, "189"}, {&Item::VALOROUTROS, "0"}}},
      {"CST 20 keeping 30 %",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 3, i.PERCENTUALREDBC = C("30"); },
       icms,
       {{&Item::VALORBCICMS, "350"}, {&Item::VALORICMS, "63"}, {&Item::VALORISENTO, "700"}}},
      {"zero-reduction flag",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 3, i.PERREDUCAOZERADA = true; },
       icms,
       {{&Item::VALORBCICMS, "50"}, {&Item::VALORICMS, "9"}, {&Item::VALORISENTO, "1000"}}},
      {"typed base stays with the option",
       [](Item& i, Cabecalho&, Contexto& c) { i.VALORBCICMS = C("800"), c.permiteeditarbasecalculo = true; },
       icms,
       {{&Item::VALORBCICMS, "800"}, {&Item::VALORICMS, "144"}, {&Item::VALOROUTROS, "250"}}},
      {"typed base recomputed without it",
       [](Item& i, Cabecalho&, Contexto&) { i.VALORBCICMS = C("800"); },
       icms,
       {{&Item::VALORBCICMS, "1050"}, {&Item::VALORICMS, "189"}}},
      {"typed base stays on a complementary note",
       [](Item& i, Cabecalho& h, Contexto&) { i.VALORBCICMS = C("800"), h.FINALIDADENOTA = 2; },
       icms,
       {{&Item::VALORBCICMS, "800"}, {&Item::VALORICMS, "144"}}},
      {"service keeps its base",
       [](Item& i, Cabecalho&, Contexto&) {
         // The base and the ICMS of a service survive, but VALOROUTROS is seeded with 5 to prove
         // that it is reset to zero.
         i.TIPO = 9, i.VALORBCICMS = C("10"), i.VALORICMS = C("1.8"), i.VALOROUTROS = C("5");
       },
       icms,
       {{&Item::VALORBCICMS, "10"}, {&Item::VALORICMS, "1.8"}, {&Item::VALOROUTROS, "0"}, {&Item::VALORISENTO, "0"}}},
      {"CST 51 deferral",
       [](Item& i, Cabecalho&, Contexto&) {
         // ICMS before deferral is 1000 x 18 % = 180. The deferred part, 33.33 % of it, is 59.994
         // and rounds to 59.99; the amount due is the difference, 120.01, so both parts add up to
         // 180 again. The typed base of 1000 stays without the editing option, and 1050 - 1000 =
         // 50 goes to other values.
         i.CODCST = 8, i.VALORBCICMS = C("1000"), i.PERCENTDIFERIMENTO = C("33.33");
       },
       icms,
       {{&Item::VALORICMSOP, "180"},
        {&Item::VALORICMSDIFERIDO, "59.99"},
        {&Item::VALORICMS, "120.01"},
        {&Item::VALOROUTROS, "50"}}},
      {"CST 30",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 4, i.VALORBCICMS = C("9"); },
       icms,
       {{&Item::VALORBCICMS, "0"}, {&Item::VALORICMS, "0"}, {&Item::VALORISENTO, "1000"}}},
      {"CST 60",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 9; },
       icms,
       {{&Item::VALORBCICMS, "0"}, {&Item::VALORICMS, "0"}, {&Item::VALOROUTROS, "1000"}}},
      {"outside the total touches nothing",
       [](Item& i, Cabecalho&, Contexto&) { i.INDICADORTOTAL = 0, i.VALOROUTROS = C("7"), i.VALORBCICMS = C("3"); },
       icms,
       {{&Item::VALOROUTROS, "7"}, {&Item::VALORBCICMS, "3"}, {&Item::VALORICMS, "0"}}},
      {"CSOSN 900 on a Simples special CFOP",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 3, i.CODCSOSN = 10, i.CODCFOP = 18; },
       icms,
       {{&Item::VALORICMS, "0"}, {&Item::VALOROUTROS, "1050"}}},
      {"CSOSN 202 on a Simples special CFOP",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 3, i.CODCSOSN = 5, i.CODCFOP = 18; },
       icms,
       {{&Item::VALORISENTO, "1000"}, {&Item::VALOROUTROS, "0"}}},
      {"CSOSN 900 with base and rate",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 3, i.CODCSOSN = 10, i.VALORBCICMS = C("500"); },
       icms,
       {{&Item::VALORICMS, "90"}, {&Item::VALOROUTROS, "550"}}},
      // MEI issues under the Simples Nacional rules: CSOSN 102 books the value as other, no ICMS.
      {"MEI, CSOSN 102",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 4, i.CODCSOSN = 2, i.CODCST = 0; },
       icms,
       {{&Item::VALORICMS, "0"}, {&Item::VALOROUTROS, "1000"}, {&Item::VALORBCICMS, "0"}}},
  });
}

// PR at 19.5 % with an FCP of 1 %, and 10 % from SP to RJ, as a server's table could hold them.
std::shared_ptr<const TabelaAliquotasUF> TabelaPR() {
  // Built through a non-const pointer, as the Define calls change the table, then handed out as a
  // pointer to const.
  auto t = std::make_shared<TabelaAliquotasUF>();
  // The table is partial on purpose for the cases that use it: RJ has no row of its own and SP to
  // PR has no pair. The expected results therefore still show 20 % inside RJ and 12 % from SP to
  // PR, the rates used without a table.
  t->DefineEstado("PR", C("19.5"), C("1"));
  t->DefineInterestadual("SP", "RJ", C("10"));
  return t;
}

// Substitution with an MVA of 40 % on 1000.00, no freight, sold from SP.
Caso St(std::string nome, std::function<void(Item&, Cabecalho&, Contexto&)> prepara, teste::Esperado esperado) {
  // The inner lambda captures prepara by value because it runs later, from Roda, when this
  // function's parameters no longer exist.
  return {std::move(nome),
          [prepara](Item& i, Cabecalho& h, Contexto& c) {
            // MODBCST 4 is the modality that computes the base from the MVA. The freight is zeroed
            // so that the pre-ST base is exactly 1000.
            i.CODCST = 2, i.VALORFRETE = C("0"), i.MODBCST = 4, i.MVA = C("40"), h.UFDESTINATARIO = "RJ";
            // Must run after the defaults above: a case such as SP to SP works by overwriting the
            // RJ destination that was just set.
            prepara(i, h, c);
          },
          CalculaValorICMSST, std::move(esperado)};
}

// Between states the MVA is adjusted as (1 + MVA) x (1 - interstate rate) / (1 - destination rate)
// - 1. For SP to RJ that is 1.4 x 0.88 / 0.80 = 1.54, hence 54 %. The base is 1540, 20 % of it is
// 308, and less the own ICMS of 120 the ST is 188.
TEST(ImpostosItemTest, IcmsStAtTheDestinationRateOverTheAdjustedMva) {
  // A lower interstate rate raises the ST twice, through a higher adjusted MVA and a smaller
  // deduction: at 4 % the base is 1680 and the ST 336 - 40 = 296. Origins follow a table code one
  // above the origin digit, so CODCSTORIGEM 2 is origin 1. Under Simples the MVA stays at 40 %,
  // giving 280 - 120 = 160. IPI enters both sides: 1100 x 1.4 = 1540 at 18 % is 277.2, less 198. A
  // reduction to 60 % also scales the deducted ICMS: 151.2 - 108 = 43.2.
  Roda({
      St("SP to RJ", [](Item&, Cabecalho&, Contexto&) {},
         {{&Item::MVAAJUSTADO, "54"},
          {&Item::ALIQUOTAICMSST, "20"},
          {&Item::VALORBCICMSST, "1540"},
          {&Item::VALORICMSST, "188"}}),
      St("SP to RJ, the product's ST rate 20", [](Item& i, Cabecalho&, Contexto&) { i.ALIQUOTAICMSST = C("20"); },
         {{&Item::MVAAJUSTADO, "54"}, {&Item::VALORBCICMSST, "1540"}, {&Item::VALORICMSST, "188"}}),
      // The pair's rate from the server's table: the own ICMS at 10 % and the MVA adjusted by it.
      St("SP to RJ at the table's 10 %", [](Item&, Cabecalho&, Contexto& c) { c.Aliquotas = TabelaPR(); },
         {{&Item::MVAAJUSTADO, "57.5"}, {&Item::VALORBCICMSST, "1575"}, {&Item::VALORICMSST, "215"}}),
      St("SP to SP", [](Item&, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "SP"; },
         {{&Item::MVAAJUSTADO, "40"}, {&Item::VALORBCICMSST, "1400"}, {&Item::VALORICMSST, "72"}}),
      St("imported origin 1 takes 4 %", [](Item& i, Cabecalho&, Contexto&) { i.CODCSTORIGEM = 2; },
         {{&Item::MVAAJUSTADO, "68"}, {&Item::VALORBCICMSST, "1680"}, {&Item::VALORICMSST, "296"}}),
      St("origin 8 takes 4 %", [](Item& i, Cabecalho&, Contexto&) { i.CODCSTORIGEM = 9; },
         {{&Item::MVAAJUSTADO, "68"}, {&Item::VALORICMSST, "296"}}),
      St("origin 5 takes the states' 12 %", [](Item& i, Cabecalho&, Contexto&) { i.CODCSTORIGEM = 6; },
         {{&Item::MVAAJUSTADO, "54"}, {&Item::VALORICMSST, "188"}}),
      St("typed interstate rate 7", [](Item& i, Cabecalho&, Contexto&) { i.ALIQUOTAICMSINTER = C("7"); },
         {{&Item::MVAAJUSTADO, "62.75"}, {&Item::VALORBCICMSST, "1627.5"}, {&Item::VALORICMSST, "255.5"}}),
      St("typed base, listed-price modality",
         [](Item& i, Cabecalho& h, Contexto&) {
           // With a modality other than the MVA one the typed base is used as it stands: 1500 x 18
           // % = 270, less the own ICMS of 180, leaves 90.
           h.UFDESTINATARIO = "SP", i.MODBCST = 0, i.VALORBCICMSST = C("1500"), i.ALIQUOTAICMSST = C("18");
         },
         {{&Item::VALORICMSST, "90"}, {&Item::VALORBCICMSST, "1500"}}),
      St("Simples, CSOSN 201, SP to RJ",
         [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 3, i.CODCST = 0, i.CODCSOSN = 4; },
         {{&Item::MVAAJUSTADO, "40"}, {&Item::VALORBCICMSST, "1400"}, {&Item::VALORICMSST, "160"}}),
      St("IPI in the pre-ST base",
         [](Item& i, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "SP", i.VALORIPI = C("100"); },
         {{&Item::VALORBCICMSST, "1540"}, {&Item::VALORICMSST, "79.2"}}),
      St("ST reduced to 60 %",
         [](Item& i, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "SP", i.PERCENTUALREDBCST = C("60"); },
         {{&Item::VALORBCICMSST, "840"}, {&Item::VALORICMSST, "43.2"}}),
      St("no MVA, option off",
         [](Item& i, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "SP", i.MVA = C("0"), i.VALORBCICMSST = C("5"); },
         {{&Item::VALORBCICMSST, "0"}, {&Item::VALORICMSST, "0"}}),
      St("CST 00 carries no ST", [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 1, i.VALORBCICMSST = C("5"); },
         {{&Item::MVAAJUSTADO, "0"}, {&Item::VALORBCICMSST, "0"}, {&Item::VALORICMSST, "0"}}),
  });
}

// FCP is taken on bases already present on the item, VALORBCICMS for the own part and
// VALORBCICMSST for the ST part, so the ICMS and ST steps have to come first in a real
// calculation. Where no own FCP is due, the percentage is cleared along with the amount.
TEST(ImpostosItemTest, Fcp) {
  const auto fcp = CalculaValorFCP;
  Roda({
      {"own FCP",
       [](Item& i, Cabecalho&, Contexto&) { i.VALORBCICMS = C("1000"), i.PERCENTFCP = C("2"); },
       fcp,
       {{&Item::VALORBCFCP, "1000"}, {&Item::VALORICMSFCP, "20"}}},
      {"FCP-ST",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 2, i.VALORBCICMSST = C("1400"), i.PERCENTFCPST = C("2"); },
       fcp,
       {{&Item::VALORBCFCPST, "1400"}, {&Item::VALORICMSFCPST, "28"}}},
      {"no own FCP under MEI",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 4, i.VALORBCICMS = C("1000"), i.PERCENTFCP = C("2"); },
       fcp,
       {{&Item::VALORICMSFCP, "0"}, {&Item::PERCENTFCP, "0"}}},
      {"FCP-ST of a CSOSN 201",
       [](Item& i, Cabecalho&, Contexto& c) {
         // CODCST is still 1 from Base, a code without ST. The 5 expected, 1 % of 500, shows that
         // under TipoImposto 3 the CSOSN decides.
         c.TipoImposto = 3, i.CODCSOSN = 4, i.VALORBCICMSST = C("500"), i.PERCENTFCPST = C("1");
       },
       fcp,
       {{&Item::VALORICMSFCPST, "5"}}},
      {"non-taxpayer in another state",
       [](Item& i, Cabecalho&, Contexto& c) {
         // The destination is set in the context here, while the header still says SP. Both FCP
         // amounts must come out zero although CODCST 2 and the typed bases would otherwise
         // produce 20 and 28.
         c.TipoContribuente = 'N', c.UFDestinatario = "RJ", i.CODCST = 2, i.VALORBCICMS = C("1000"),
         i.PERCENTFCP = C("2"), i.VALORBCICMSST = C("1400"), i.PERCENTFCPST = C("2");
       },
       fcp,
       {{&Item::VALORICMSFCP, "0"}, {&Item::PERCENTFCP, "0"}, {&Item::VALORICMSFCPST, "0"}}},
  });
}

// A sale to a final consumer without state registration in another state.
Caso Partilha(std::string nome, std::function<void(Item&, Cabecalho&, Contexto&)> prepara, teste::Esperado e) {
  return {std::move(nome),
          [prepara](Item& i, Cabecalho& h, Contexto& c) {
            // The conditions for sharing: another state (IDDEST 2), final consumer (INDFINAL 1)
            // and no state registration (INDIEDEST 9). The base is typed since the ICMS step does
            // not run here. The year picks the split between the two states, so cases on the
            // transition years override it through prepara.
            i.VALORBCICMS = C("1000"), h.IDDEST = 2, h.INDFINAL = 1, h.INDIEDEST = 9, h.ANOEMISSAO = 2026;
            c.TipoContribuente = 'N';
            prepara(i, h, c);
          },
          CalculaValorPartilhaIcms, std::move(e)};
}

// The amount shared is the base times the gap between the destination's internal rate and the
// interstate rate. RJ to SP gives 1000 x (18 - 12) % = 60, all of it to the destination in 2019.
// SP to BA has 110 to share, split 60/40 in 2017 into 66 and 44.
TEST(ImpostosItemTest, InterstateSharingForEveryState) {
  // The destination's FCP is computed apart and does not reduce the shared ICMS: to RJ, 8 % gives
  // 80 and 2 % FCP gives 20. With the table, PR's internal rate of 19.5 % less 12 % gives 75, and
  // its FCP of 1 % gives 10.
  Roda({
      Partilha(
          "RJ company to SP, 2019",
          [](Item&, Cabecalho& h, Contexto& c) { c.EmpresaUF = "RJ", h.UFDESTINATARIO = "SP", h.ANOEMISSAO = 2019; },
          {{&Item::VALORICMSUFDEST, "60"},
           {&Item::VALORICMSUFREMET, "0"},
           {&Item::PERCENTICMSINTERPART, "100"},
           {&Item::PERCENTICMSUFDESTINO, "18"},
           {&Item::PERCENTICMSINTER, "12"}}),
      Partilha("SP to BA, 2017", [](Item&, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "BA", h.ANOEMISSAO = 2017; },
               {{&Item::VALORICMSUFDEST, "66"}, {&Item::VALORICMSUFREMET, "44"}}),
      Partilha("SP to PR", [](Item&, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "PR"; },
               {{&Item::VALORICMSUFDEST, "50"}, {&Item::VALORBCUFDESTINO, "1000"}}),
      Partilha(
          "SP to RJ with the destination's FCP",
          [](Item& i, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "RJ", i.PERCENTFCPUFDESTINO = C("2"); },
          {{&Item::VALORICMSUFDEST, "80"}, {&Item::VALORBCFCPUFDESTINO, "1000"}, {&Item::VALORFCPUFDESTINO, "20"}}),
      // The states' table from the server: a raised internal rate and the state's FCP where the
      // product brings none of its own.
      Partilha("SP to PR by the server's table",
               [](Item&, Cabecalho& h, Contexto& c) { h.UFDESTINATARIO = "PR", c.Aliquotas = TabelaPR(); },
               {{&Item::PERCENTICMSUFDESTINO, "19.5"},
                {&Item::PERCENTICMSINTER, "12"},
                {&Item::VALORICMSUFDEST, "75"},
                {&Item::PERCENTFCPUFDESTINO, "1"},
                {&Item::VALORFCPUFDESTINO, "10"}}),
      Partilha("the product's FCP of the destination over the state's",
               [](Item& i, Cabecalho& h, Contexto& c) {
                 // Both sources of the FCP are present, 1 % from the table and 2 % from the
                 // product. The product's must win, so the amount is 20 and not 10.
                 h.UFDESTINATARIO = "PR", c.Aliquotas = TabelaPR(), i.PERCENTFCPUFDESTINO = C("2");
               },
               {{&Item::PERCENTFCPUFDESTINO, "2"}, {&Item::VALORFCPUFDESTINO, "20"}}),
      Partilha("a taxpayer recipient has no sharing",
               [](Item& i, Cabecalho& h, Contexto&) {
                 // INDIEDEST 1 is enough to switch sharing off, even with TipoContribuente still
                 // 'N'. The seeded 3 proves that an old amount is cleared rather than left behind.
                 h.UFDESTINATARIO = "RJ", h.INDIEDEST = 1, i.VALORICMSUFDEST = C("3");
               },
               {{&Item::VALORICMSUFDEST, "0"}, {&Item::VALORBCUFDESTINO, "0"}}),
      Partilha("outside the total",
               [](Item& i, Cabecalho& h, Contexto&) { h.UFDESTINATARIO = "RJ", i.INDICADORTOTAL = 0; },
               {{&Item::VALORICMSUFDEST, "0"}}),
  });
}

// The single-phase rate is an amount per unit, not a percentage: 100 units x 1.4 = 140.
TEST(ImpostosItemTest, OtherItemTaxes) {
  Roda({
      {"single-phase fuel",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 12, i.QUANTIDADE = C("100"), i.ALIQUOTAADREM = C("1.4"); },
       CalculaValorICMSMonofasico,
       {{&Item::BCMONORET, "100"}, {&Item::VALORICMSMONORET, "140"}}},
      {"ISS",
       [](Item& i, Cabecalho&, Contexto&) {
         // Deductions leave the base before the rate applies: 500 - 100 = 400, and 5 % of that is
         // 20.
         i.VALORTOTAL = C("500"), i.VALORFRETE = C("0"), i.VALORDEDUCAOISS = C("100"), i.ALIQUOTAISS = C("5");
       },
       CalculaValorISS,
       {{&Item::VALORBCISS, "400"}, {&Item::VALORISS, "20"}}},
      {"IPI at 10 % on one base",
       [](Item& i, Cabecalho&, Contexto&) {
         // VALORTOTAL is left at 1000, so a base of 29 can only come from unit price and quantity:
         // 10 x 3 - 3 discount + 2 freight. 10 % of it is 2.9.
         i.VALORUNITARIO = C("10"), i.QUANTIDADE = C("3"), i.VALORDESCONTO = C("3"), i.VALORFRETE = C("2"),
         i.IPI = C("10"), i.IPIPERCENTUAL = true;
       },
       CalculaValorIpi,
       {{&Item::VALORBCIPI, "29"}, {&Item::VALORIPI, "2.9"}}},
      {"IPI as an amount",
       [](Item& i, Cabecalho&, Contexto&) { i.IPI = C("5"); },
       CalculaValorIpi,
       {{&Item::VALORIPI, "5"}, {&Item::VALORBCIPI, "0"}}},
      {"PIS/COFINS CST 01 without the ICMS",
       [](Item& i, Cabecalho& h, Contexto&) {
         // The freight of 50 is not part of this base: 1000 - 180 = 820. The item has no rates, so
         // the company's apply: 1.65 % gives 13.53 and 7.6 % gives 62.32.
         i.CODCSTPIS = i.CODCSTCOFINS = 1, i.VALORICMS = C("180"), h.REMOVEICMSBCPISCOFINS = true;
       },
       CalculaValoresPisCofins,
       {{&Item::VALORBCPIS, "820"},
        {&Item::VALORPIS, "13.53"},
        {&Item::VALORBCCOFINS, "820"},
        {&Item::VALORCOFINS, "62.32"}}},
      {"PIS/COFINS CST 03 per unit",
       [](Item& i, Cabecalho&, Contexto& c) {
         // Taxed by quantity, with no percentage base. The PIS amount per unit comes from the
         // context and is copied to the item, 3 x 0.1 = 0.3, while the COFINS one is already on
         // the item, 3 x 0.5 = 1.5.
         i.CODCSTPIS = i.CODCSTCOFINS = 3, i.QUANTIDADE = C("3"), c.ValorUnidadePis = C("0.1"),
         i.VALORALIQPRODCOFINS = C("0.5");
       },
       CalculaValoresPisCofins,
       {{&Item::QUANTBCPRODPIS, "3"},
        {&Item::VALORALIQPRODPIS, "0.1"},
        {&Item::VALORPIS, "0.3"},
        {&Item::VALORBCPIS, "0"},
        {&Item::QUANTBCPRODCOFINS, "3"},
        {&Item::VALORCOFINS, "1.5"}}},
      {"PIS/COFINS CST 06",
       [](Item& i, Cabecalho&, Contexto&) {
         // The typed base and rate must be wiped for this CST; otherwise the item would carry a
         // PIS base beside a zero tax. CST 05 differs: it takes the company rate but still yields
         // no amount.
         i.CODCSTPIS = i.CODCSTCOFINS = 6, i.VALORBCPIS = C("9"), i.ALIQUOTAPIS = C("1");
       },
       CalculaValoresPisCofins,
       {{&Item::VALORBCPIS, "0"}, {&Item::ALIQUOTAPIS, "0"}, {&Item::VALORPIS, "0"}, {&Item::VALORCOFINS, "0"}}},
      {"PIS/COFINS CST 05 take the company rate",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCSTPIS = i.CODCSTCOFINS = 5; },
       CalculaValoresPisCofins,
       {{&Item::ALIQUOTAPIS, "1.65"}, {&Item::VALORPIS, "0"}, {&Item::ALIQUOTACOFINS, "7.6"}}},
      {"PIS/COFINS outside the total",
       [](Item& i, Cabecalho&, Contexto&) {
         // The two taxes differ outside the total: the PIS rate is cleared, the typed COFINS rate
         // of 3 stays. Merging both into one shared path would change one of these results.
         i.INDICADORTOTAL = 0, i.CODCSTPIS = i.CODCSTCOFINS = 1, i.ALIQUOTAPIS = C("1"), i.ALIQUOTACOFINS = C("3"),
         i.VALORPIS = C("2");
       },
       CalculaValoresPisCofins,
       {{&Item::ALIQUOTAPIS, "0"}, {&Item::VALORPIS, "0"}, {&Item::ALIQUOTACOFINS, "3"}}},
      {"approximate tax",
       [](Item& i, Cabecalho&, Contexto&) {
         // The federal and state percentages are added and applied to the item total: 13.45 + 18 =
         // 31.45 % of 100.
         i.VALORTOTAL = C("100"), i.IMPOSTOFEDERAL = C("13.45"), i.IMPOSTOESTADUAL = C("18");
       },
       CalculaValorImpostoItem,
       {{&Item::VALORIMPOSTOITEM, "31.45"}}},
      {"no approximate tax on a return",
       [](Item& i, Cabecalho& h, Contexto&) { h.CODCFOP = 18, i.IMPOSTOFEDERAL = C("10"); },
       CalculaValorImpostoItem,
       {{&Item::VALORIMPOSTOITEM, "0"}}},
  });
}

// AplicaRegrasCampos clears fields that the CST or CSOSN does not carry. Cases seed a field with a
// nonzero value, so a zero afterwards means it was really cleared, and neighbouring cases check
// that permitted fields survive.
TEST(ImpostosItemTest, FieldRulesClearWhatTheCodeDoesNotCarry) {
  const auto regras = AplicaRegrasCampos;
  // The ST rate outlives the MVA when the modality is not the MVA one, so the two are cleared by
  // separate rules. The Simples credit of 12.5 is 1.25 % of 1000, freight left out. The last case
  // runs ValidaInformacoesIcms instead and expects the ICMS and PIS/COFINS results together, with
  // the ICMS not taken out of the PIS/COFINS base: 16.5 is 1.65 % of the full 1000.
  Roda({
      {"CST 40 clears the ICMS",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 5, i.VALORBCICMS = C("9"), i.PERCENTUALREDBC = C("30"); },
       regras,
       {{&Item::ALIQUOTAICMS, "0"}, {&Item::VALORBCICMS, "0"}, {&Item::PERCENTUALREDBC, "0"}}},
      {"CST 90 keeps the ICMS but no reduction or deferral",
       [](Item& i, Cabecalho&, Contexto&) {
         i.CODCST = 11, i.PERCENTUALREDBC = C("30"), i.PERCENTDIFERIMENTO = C("5");
       },
       regras,
       {{&Item::ALIQUOTAICMS, "18"}, {&Item::PERCENTUALREDBC, "0"}, {&Item::PERCENTDIFERIMENTO, "0"}}},
      {"CST 51 keeps both",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 8, i.PERCENTUALREDBC = C("30"), i.PERCENTDIFERIMENTO = C("5"); },
       regras,
       {{&Item::PERCENTUALREDBC, "30"}, {&Item::PERCENTDIFERIMENTO, "5"}}},
      {"CST 60 keeps the effective ICMS",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 9, i.VALORICMSEFETIVO = C("4"); },
       regras,
       {{&Item::VALORICMSEFETIVO, "4"}}},
      {"ST fields of a CST without ST",
       [](Item& i, Cabecalho&, Contexto&) { i.MVA = C("40"), i.ALIQUOTAICMSST = C("18"), i.VALORBCICMSST = C("9"); },
       regras,
       {{&Item::MVA, "0"}, {&Item::ALIQUOTAICMSST, "0"}, {&Item::VALORBCICMSST, "0"}}},
      {"MVA only for the MVA modality",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCST = 2, i.MODBCST = 0, i.MVA = C("40"), i.ALIQUOTAICMSST = C("18"); },
       regras,
       {{&Item::MVA, "0"}, {&Item::ALIQUOTAICMSST, "18"}}},
      {"Simples credit of a CSOSN 101",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 3, c.aliquotasupersimples = C("1.25"), i.CODCSOSN = 1; },
       regras,
       {{&Item::ALIQUOTACREDITOSIMPLES, "1.25"}, {&Item::VALORCREDITOICMSSIMPLES, "12.5"}, {&Item::ALIQUOTAICMS, "0"}}},
      {"no Simples credit on a CSOSN 102",
       [](Item& i, Cabecalho&, Contexto& c) {
         // The context offers a credit rate and the item holds an old credit of 3, yet both fields
         // must end at zero because CSOSN 102 grants none.
         c.TipoImposto = 3, c.aliquotasupersimples = C("1.25"), i.CODCSOSN = 2, i.VALORCREDITOICMSSIMPLES = C("3");
       },
       regras,
       {{&Item::ALIQUOTACREDITOSIMPLES, "0"}, {&Item::VALORCREDITOICMSSIMPLES, "0"}}},
      {"CSOSN 900 keeps rate and reduction",
       [](Item& i, Cabecalho&, Contexto& c) { c.TipoImposto = 4, i.CODCSOSN = 10, i.PERCENTUALREDBC = C("60"); },
       regras,
       {{&Item::ALIQUOTAICMS, "18"}, {&Item::PERCENTUALREDBC, "60"}}},
      {"the whole recalculation",
       [](Item& i, Cabecalho&, Contexto&) { i.CODCSTPIS = i.CODCSTCOFINS = 1; },
       ValidaInformacoesIcms,
       {{&Item::VALORBCICMS, "1050"},
        {&Item::VALORICMS, "189"},
        {&Item::VALORPIS, "16.5"},
        {&Item::VALORCOFINS, "76"}}},
  });
}

// Unlike the ICMS, which leaves an item outside the total untouched, these four calculations must
// reset their amounts to zero.
TEST(ImpostosItemTest, OutsideTheTotalTheOtherTaxesAreZero) {
  Base b;
  Item i = b.item;
  i.INDICADORTOTAL = 0;
  i.IPI = C("10");
  i.IPIPERCENTUAL = true;
  // Nonzero leftovers, so that a function returning early without resetting its amount would fail
  // the checks below.
  i.VALORIPI = i.VALORPIS = i.VALORICMSFCP = i.VALORIMPOSTOITEM = C("1");
  i.CODCSTPIS = 1;
  i.IMPOSTOFEDERAL = C("10");
  // Each function returns the changed item, so its result has to be assigned back; the next call
  // then works on what the previous one left.
  i = CalculaValorIpi(i, b.cab, b.ctx);
  i = CalculaValorPis(i, b.cab, b.ctx);
  i = CalculaValorFCP(i, b.cab, b.ctx);
  i = CalculaValorImpostoItem(i, b.cab, b.ctx);
  EXPECT_EQ(i.VALORIPI, C("0"));
  EXPECT_EQ(i.VALORPIS, C("0"));
  EXPECT_EQ(i.VALORICMSFCP, C("0"));
  EXPECT_EQ(i.VALORIMPOSTOITEM, C("0"));
}

TEST(ImpostosItemTest, MaximumDiscount) {
  // Hides the Caso imported from teste inside this test, since these rows check a bool and need no
  // item, header or context.
  struct Caso {
    const char* desconto;
    bool percentual;
    const char* quantidade;
    const char* unitario;
    bool aceito;
  };
  // Zero totals do not all behave alike: with quantity 0 a discount of 5 is accepted, but with a
  // price of 0 and quantity 1 only the zero discount passes and 1 is refused.
  const Caso casos[] = {
      {"10", true, "1", "100", true},      {"10.01", true, "1", "100", false}, {"5", false, "3", "16.66", false},
      {"4.99", false, "3", "16.66", true}, {"5", false, "0", "10", true},      {"0", false, "1", "0", true},
      {"1", false, "1", "0", false},
  };
  for (const auto& c : casos) {
    Item i;
    i.PERCDESCMXM = C("10");
    i.DESCONTO = C(c.desconto);
    i.DESCONTOPERCENTUAL = c.percentual;
    i.QUANTIDADE = C(c.quantidade);
    i.VALORUNITARIO = C(c.unitario);
    // The streamed text identifies the failing row, which the loop would otherwise hide.
    EXPECT_EQ(ValidaPercDescontoMaximo(i), c.aceito) << c.desconto << " on " << c.quantidade << " x " << c.unitario;
  }
}

TEST(ImpostosItemTest, SimplesCreditOfTheNoteCountsCsosn101201And900) {
  std::vector<Item> itens(4);
  // Table codes for CSOSN 101, 102, 201 and 900, in that order.
  const int csosn[] = {1, 2, 4, 10};
  // The 102 item gets a credit as well, so the sum has to filter by code and not merely add what
  // is there.
  for (int k = 0; k < 4; ++k) itens[k].CODCSOSN = csosn[k], itens[k].VALORCREDITOICMSSIMPLES = C("1.5");
  // Three of the four items count, 3 x 1.5 = 4.5; including the 102 would give 6.
  EXPECT_EQ(CalculaValorAproveitamentoCreditoSuperSimples(itens), C("4.5"));
}

}  // namespace
}  // namespace qv::nfe::calc
