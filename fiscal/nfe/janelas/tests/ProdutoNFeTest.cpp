// The item look-up's rules without a server: the price by kind of operation, price table and
// promotion in force, the item CFOP towards another state, the service exceptions, the combo split
// whose discounts add up exactly and the stock the panel shows beside the item.
#include "fiscal/nfe/janelas/ProdutoNFe.h"

#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/calc/Aliquotas.h"

#include <gtest/gtest.h>

namespace qv::nfe {
namespace teste_produto {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using enum qv::data::TFieldType;

// Both helpers dereference what Parse gives without a test, so the text passed in must be a valid
// amount.
Variant C(const char* v) { return Variant(*Currency::Parse(v)); }
Currency M(const char* v) { return *Currency::Parse(v); }

// Opens the row for editing only when the data set is browsing; a row just appended is filled as
// it stands. Nothing is posted here, so that is left to the caller.
void Poe(DataSet& cds, std::initializer_list<std::pair<const char*, Variant>> campos) {
  if (cds.State() == qv::data::DataSetState::dsBrowse) cds.Edit();
  for (const auto& [c, v] : campos) cds.FieldByName(c).SetValue(v);
}

// Holds a posted header, the CFOP, stock location and product tables and one open item. A field
// changed by a test stays changed until that test ends, so its later steps run on what the earlier
// ones left.
class ProdutoNFeTest : public ::testing::Test {
 public:
  void SetUp() override {
    qv::datamodel::RegistraMapeamento();
    d.CriaDataSets();
    d.cdsDados.Append();
    Poe(d.cdsDados, {{"TIPOOPERACAO", Variant(1)}, {"FINALIDADENOTA", Variant(1)}, {"CODCFOP", Variant(600)},
                     {"ALTERAESTOQUE", Variant("S")}, {"LOCALESTOQUE", Variant(2)}});
    d.cdsDados.Post();

    for (auto [n, t] : {std::pair{"CODIGO", ftInteger}, {"CFOP", ftString}, {"TIPOOPERACAO", ftString},
                        {"ALTERAESTOQUE", ftString}, {"MOVIMENTAESTOQUE", ftString}})
      cfops.AddFieldDef(n, t, 10);
    cfops.CreateDataSet();
    struct Linha {
      int codigo;
      const char* cfop;
      const char* tipo;
      const char* altera;
    };
    // The rows make a wrong pick visible. 600 and 601 differ in ALTERAESTOQUE, so the item's flag
    // tells which of them it came from. 5.405 has its counterpart in 6.403, not in a 6.405, and
    // 5.949 has none. 604, 605 and 370 are priced at cost.
    for (const auto& l : {Linha{600, "5.102", "V", "S"}, Linha{601, "6.102", "V", "N"}, Linha{602, "6.403", "V", "S"},
                          Linha{603, "5.405", "V", "N"}, Linha{604, "5.949", "T", "S"}, Linha{605, "5.202", "D", "S"},
                          Linha{370, "5.927", "S", "S"}}) {
      cfops.Append();
      Poe(cfops, {{"CODIGO", Variant(l.codigo)}, {"CFOP", Variant(l.cfop)}, {"TIPOOPERACAO", Variant(l.tipo)},
                  {"ALTERAESTOQUE", Variant(l.altera)}, {"MOVIMENTAESTOQUE", Variant("S")}});
      cfops.Post();
    }
    locais.AddFieldDef("CODIGO", ftInteger);
    locais.AddFieldDef("PRINCIPAL", ftString, 1);
    locais.CreateDataSet();
    for (auto [c, p] : {std::pair{1, "S"}, {2, "N"}}) {
      locais.Append();
      Poe(locais, {{"CODIGO", Variant(c)}, {"PRINCIPAL", Variant(p)}});
      locais.Post();
    }

    for (auto [n, t] : {std::pair{"CODIGO", ftInteger}, {"CODIGOEXTERNO", ftInteger}, {"DESCRICAO", ftString},
                        {"PRECO", ftCurrency}, {"CUSTO", ftCurrency}, {"CODCFOPSAIDA", ftInteger},
                        {"CFOPSAIDA", ftString}, {"CODUNIDADESAIDA", ftInteger}, {"CODORIGEMCSTSAIDA", ftInteger},
                        {"CODCSTSAIDA", ftInteger}, {"ALIQUOTAICMS", ftFloat}, {"GRADE", ftString},
                        {"INICIOPROMOCAO", ftDate}, {"FINALPROMOCAO", ftDate}, {"VALOR_PROMOCIONAL", ftFloat},
                        {"VALOR_APRAZO", ftFloat}, {"CODTIPO", ftInteger}, {"ALIQUOTAISS", ftFloat},
                        {"UNIDADETRIBUTADA", ftInteger}, {"QUANTIDADETRIBUTADA", ftFloat}, {"PESO", ftFloat}})
      produto.AddFieldDef(n, t, 40);
    produto.CreateDataSet();
    produto.Append();
    Poe(produto, {{"CODIGO", Variant(7)}, {"CODIGOEXTERNO", Variant(70)}, {"DESCRICAO", Variant("CANETA")},
                  {"PRECO", C("10")}, {"CUSTO", C("6")}, {"CODCFOPSAIDA", Variant(600)}, {"CFOPSAIDA", Variant("5.102")},
                  {"CODUNIDADESAIDA", Variant(3)}, {"CODORIGEMCSTSAIDA", Variant(1)}, {"CODCSTSAIDA", Variant(4)},
                  {"ALIQUOTAICMS", Variant(18.0)}, {"GRADE", Variant("N")}, {"CODTIPO", Variant(0)},
                  {"PESO", Variant(0.5)}});
    produto.Post();

    ctx.EmpresaUF = "SP";
    // A fixed day keeps the promotion cases independent of the machine's clock.
    ctx.Hoje = Date(2026, 12, 18);
    NovoItem();
  }

  // Leaves the new item unposted. With a quantity of 2 the totals are twice the unit figures: a
  // cost of 4 gives 8, a weight of 0.5 gives 1.
  void NovoItem() {
    d.cdsItens.Append();
    Poe(d.cdsItens, {{"CONTROLEITEM", Variant(d.cdsItens.RecordCount() + 1)}, {"QUANTIDADE", C("2")}});
  }
  ExibicaoProdutoNFe Preenche(const GradeEscolhida* grade = nullptr) {
    return PreencheItemProduto(d, produto, cfops, locais, ctx, grade);
  }
  Currency Unitario() { return d.cdsItens.FieldByName("VALORUNITARIO").AsCurrency(); }
  std::int64_t Cfop() { return d.cdsItens.FieldByName("CODCFOP").AsInteger(); }

  TDadosNFe d;
  DataSet cfops, locais, produto;
  ContextoProdutoNFe ctx;
};

// Each case fills the same open item again, so the price left by the case before has to be
// overwritten. The price starts from the product's 10, a term price above zero replaces it when a
// table is chosen, and a promotion in force counts only when it is lower.
TEST_F(ProdutoNFeTest, PriceByKindOfOperationTableAndPromotionInForce) {
  struct Caso {
    const char* nome;
    int cfopNota;
    int tabela;
    const char* aprazo;
    std::optional<Date> inicio, fim;
    const char* promocional;
    const char* esperado;
  };
  const Date ontem(2026, 12, 17), amanha(2026, 12, 19), passado(2026, 11, 30);
  // A promotion of 8 beats the price of 10 but not a term price of 7. An end date alone does not
  // put a promotion in force. The transport case has a term price of 9.5 and a running promotion
  // of 8 and still gets the cost of 6.
  for (const auto& c : {
           Caso{"sale price", 600, 0, "0", {}, {}, "0", "10"},
           Caso{"price table's term price", 600, 5, "9.5", {}, {}, "0", "9.5"},
           Caso{"product missing from the table", 600, 5, "0", {}, {}, "0", "10"},
           Caso{"promotion in force below", 600, 0, "0", ontem, amanha, "8", "8"},
           Caso{"promotion above the table price", 600, 5, "7", ontem, amanha, "8", "7"},
           Caso{"expired promotion", 600, 0, "0", Date(2026, 11, 1), passado, "8", "10"},
           Caso{"promotion not started", 600, 0, "0", amanha, Date(2027, 1, 5), "8", "10"},
           Caso{"promotion without a start", 600, 0, "0", {}, amanha, "8", "10"},
           Caso{"transport CFOP at cost", 604, 5, "9.5", ontem, amanha, "8", "6"},
           Caso{"return CFOP at cost", 605, 0, "0", {}, {}, "0", "6"},
           Caso{"cost-price CFOP at cost", 370, 0, "0", {}, {}, "0", "6"},
       }) {
    Poe(d.cdsDados, {{"CODCFOP", Variant(c.cfopNota)}, {"CODIGOPRODUTOPRECO", Variant(c.tabela)}});
    d.cdsDados.Post();
    Poe(produto, {{"VALOR_APRAZO", C(c.aprazo)}, {"VALOR_PROMOCIONAL", C(c.promocional)},
                  {"INICIOPROMOCAO", c.inicio ? Variant(*c.inicio) : Variant::Null()},
                  {"FINALPROMOCAO", c.fim ? Variant(*c.fim) : Variant::Null()}});
    produto.Post();
    const auto mostra = Preenche();
    EXPECT_EQ(Unitario(), M(c.esperado)) << c.nome;
    EXPECT_EQ(mostra.VendaAtual, M("10")) << c.nome;
    EXPECT_EQ(mostra.CustoAtual, M("6")) << c.nome;
  }
  // A grade's price and cost replace the product's.
  GradeEscolhida g{12, "AZUL", M("4"), M("11")};
  // The last case left the cost CFOP 370 in the header; under it the grade's price of 11 would not
  // reach the item.
  Poe(d.cdsDados, {{"CODCFOP", Variant(600)}, {"CODIGOPRODUTOPRECO", Variant(0)}});
  d.cdsDados.Post();
  Poe(produto, {{"INICIOPROMOCAO", Variant::Null()}});
  produto.Post();
  const auto mostra = Preenche(&g);
  EXPECT_EQ(Unitario(), M("11"));
  EXPECT_EQ(mostra.CustoAtual, M("4"));
  EXPECT_EQ(d.cdsItens.FieldByName("GRADE").AsInteger(), 12);
  EXPECT_EQ(d.cdsItens.FieldByName("GRADEDESCRICAO").AsString(), "AZUL");
  EXPECT_EQ(d.cdsItens.FieldByName("VALORCUSTOTOTAL").AsCurrency(), M("8"));
}

TEST_F(ProdutoNFeTest, ItemCfopStockFlagsAndRateTowardsAnotherState) {
  // cfopTexto leads the search for the counterpart, not cfopProduto: in the last case the code is
  // still 600, whose counterpart 601 exists, yet the missing 6.949 leaves the item with the note's
  // CFOP.
  struct Caso {
    const char* uf;
    int cfopProduto;
    const char* cfopTexto;
    int esperado;
    const char* altera;
    const char* aliquota;
  };
  for (const auto& c : {
           Caso{"SP", 600, "5.102", 600, "S", "18"},  // the note's CFOP: the header's stock flag
           Caso{"RJ", 600, "5.102", 601, "N", "12"},  // 6.102 and its own flag; SP→RJ 12 %
           Caso{"BA", 603, "5.405", 602, "S", "7"},   // 5.405 turns into 6.403
           Caso{"RJ", 600, "5.949", 600, "S", "12"},  // no 6.949 row: the note's CFOP
       }) {
    // Inside SP the rate is the product's own 18; towards another state it is the rate between the
    // two, even when the item keeps the note's CFOP.
    ctx.UFDestinatario = c.uf;
    Poe(produto, {{"CODCFOPSAIDA", Variant(c.cfopProduto)}, {"CFOPSAIDA", Variant(c.cfopTexto)}});
    produto.Post();
    Preenche();
    EXPECT_EQ(Cfop(), c.esperado) << c.uf << " " << c.cfopTexto;
    EXPECT_EQ(d.cdsItens.FieldByName("ALTERAESTOQUE").AsString(), c.altera) << c.cfopTexto;
    EXPECT_EQ(d.cdsItens.FieldByName("ALIQUOTAICMS").AsCurrency(), M(c.aliquota)) << c.uf;
    EXPECT_EQ(d.cdsItens.FieldByName("LOCALESTOQUE").AsInteger(), 2);
  }
  // The states' table the calculation uses sets the rate, not the built-in one.
  auto tabela = std::make_shared<calc::TabelaAliquotasUF>();
  // RJ is still the recipient's state from the last case, so the built-in table would give 12
  // where 10 is expected.
  ASSERT_TRUE(tabela->DefineInterestadual("SP", "RJ", M("10")));
  ctx.Aliquotas = tabela;
  Preenche();
  EXPECT_EQ(d.cdsItens.FieldByName("ALIQUOTAICMS").AsCurrency(), M("10"));
  ctx.Aliquotas = nullptr;
  // An entry note's list holds entry CFOPs only: towards another state it keeps the note's.
  Poe(d.cdsDados, {{"TIPOOPERACAO", Variant(0)}, {"LOCALESTOQUE", Variant(9)}});
  d.cdsDados.Post();
  ctx.UFDestinatario = "RJ";
  Preenche();
  EXPECT_EQ(Cfop(), 600);
  EXPECT_EQ(d.cdsItens.FieldByName("LOCALESTOQUE").AsInteger(), 1);  // unknown location: the principal
}

TEST_F(ProdutoNFeTest, ServiceAndTaxableUnit) {
  Poe(produto, {{"CODTIPO", Variant(9)}, {"ALIQUOTAISS", Variant(5.0)}, {"UNIDADETRIBUTADA", Variant(8)},
                {"QUANTIDADETRIBUTADA", Variant(12.0)}});
  produto.Post();
  Preenche();
  const auto& i = d.cdsItens;
  // The product still carries CST 4, origin 1 and 18 % ICMS; for a service the look-up puts zeros
  // in their place.
  EXPECT_EQ(i.FieldByName("CODCST").AsInteger(), 0);
  EXPECT_EQ(i.FieldByName("CODCSTORIGEM").AsInteger(), 0);
  EXPECT_EQ(i.FieldByName("ALIQUOTAICMS").AsCurrency(), Currency());
  EXPECT_EQ(i.FieldByName("ALIQUOTAISS").AsCurrency(), M("5"));
  EXPECT_EQ(i.FieldByName("CODUNIDADE").AsInteger(), 3);
  // The taxable unit stays apart from the sale unit 3, and its quantity is 2 sold x 12 = 24.
  EXPECT_EQ(i.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 8);
  EXPECT_EQ(i.FieldByName("QUANTIDADETRIBUTADA").AsCurrency(), M("24"));
  EXPECT_EQ(i.FieldByName("PESOITEM").AsCurrency(), M("1"));
}

TEST_F(ProdutoNFeTest, ComboDiscountsAddUpExactlyAndKeepTheGrossTotal) {
  DataSet combo;
  for (auto [n, t] : {std::pair{"CODIGO", ftInteger}, {"CODIGOEXTERNO", ftInteger}, {"DESCRICAO", ftString},
                      {"PRECO", ftCurrency}, {"QUANTIDADEUSO", ftFloat}, {"CODUNIDADESAIDA", ftInteger},
                      {"CFOPSAIDA", ftString}, {"QUANTIDADETRIBUTADA", ftFloat}, {"UNIDADETRIBUTADA", ftString},
                      {"CODUNIDADETRIBUTADA", ftInteger}})
    combo.AddFieldDef(n, t, 40);
  combo.CreateDataSet();
  // Three equal parts make every share a third, which has to be rounded. Their prices sum to 9 and
  // not to the combo's 10, so each unit price is scaled: 10 x 3 / 9 = 3.3333.
  for (auto [c, preco, uso] : {std::tuple{21, "3", 1.0}, {22, "3", 1.0}, {23, "3", 1.0}}) {
    combo.Append();
    Poe(combo, {{"CODIGO", Variant(c)}, {"CODIGOEXTERNO", Variant(c * 10)}, {"DESCRICAO", Variant("PARTE")},
                {"PRECO", C(preco)}, {"QUANTIDADEUSO", Variant(uso)}, {"CODUNIDADESAIDA", Variant(3)},
                {"CFOPSAIDA", Variant("5.102")}});
    // The last part is taxed by the box of 6 (unit 5; the view's text of it beside the code).
    if (c == 23)
      Poe(combo, {{"QUANTIDADETRIBUTADA", Variant(6.0)}, {"UNIDADETRIBUTADA", Variant("CX")},
                  {"CODUNIDADETRIBUTADA", Variant(5)}});
    combo.Post();
  }
  Preenche();
  // 2 x 10.00 with 1.00 off: 5 % of each 6.6666 component, the residual on the last.
  Poe(d.cdsItens, {{"VALORDESCONTO", C("1")}});
  InsereDadosProdutoCombo(d, combo, cfops, locais, ctx);
  // Three rows in all: the combo's own item does not stay beside its parts, where it would count
  // twice.
  ASSERT_EQ(d.cdsItens.RecordCount(), 3);
  Currency descontos, bruto;
  for (d.cdsItens.First(); !d.cdsItens.Eof(); d.cdsItens.Next()) {
    descontos += d.cdsItens.FieldByName("VALORDESCONTO").AsCurrency();
    bruto += (d.cdsItens.FieldByName("QUANTIDADE").AsCurrency() * d.cdsItens.FieldByName("VALORUNITARIO").AsCurrency());
    EXPECT_EQ(d.cdsItens.FieldByName("CODCFOP").AsInteger(), 600);
  }
  EXPECT_EQ(descontos, M("1"));
  // Each part gives 2 x 3.3333 = 6.6666 and the sum is 19.9998, hence a tolerance here and none
  // for the discounts.
  EXPECT_NEAR(bruto.ToDouble(), 20.0, 0.001);
  d.cdsItens.Last();
  // 5 % of 6.6666 is rounded to 0.33 on the first two parts; the last takes the rest, 1 - 0.66 =
  // 0.34.
  EXPECT_EQ(d.cdsItens.FieldByName("VALORDESCONTO").AsCurrency(), M("0.34"));
  EXPECT_EQ(d.cdsItens.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 5);
  EXPECT_EQ(d.cdsItens.FieldByName("QUANTIDADETRIBUTADA").AsCurrency(),
            d.cdsItens.FieldByName("QUANTIDADE").AsCurrency() * M("6"));
  d.cdsItens.First();
  EXPECT_EQ(d.cdsItens.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 3) << "no taxable unit: the sale unit";
}

TEST_F(ProdutoNFeTest, LocalStockLessWhatTheNoteAlreadyTakes) {
  // Two posted items of the product at location 2 hold 3 units; the one being written is not counted.
  for (const char* q : {"1", "2"}) {
    // Each item is posted and another opened after it, so the loop ends with an open item of
    // quantity 2, the one that must not count.
    Poe(d.cdsItens, {{"CODPRODUTO", Variant(7)}, {"LOCALESTOQUE", Variant(2)}, {"ALTERAESTOQUE", Variant("S")},
                     {"QUANTIDADE", C(q)}});
    d.cdsItens.Post();
    NovoItem();
  }
  Poe(d.cdsItens, {{"CODPRODUTO", Variant(7)}, {"LOCALESTOQUE", Variant(2)}});
  DataSet estoque;
  for (auto n : {"CODIGOLOCALESTOQUE", "QUANTIDADEFISCAL", "QUANTIDADERESERVA", "QUANTIDADECONSIGNACAO"})
    estoque.AddFieldDef(n, ftFloat);
  estoque.CreateDataSet();
  // Reserved and consigned units are not free: location 2 has 12 - 1 - 1 = 10, location 1 has 5.
  for (auto [l, f, r, c] : {std::tuple{2.0, 12.0, 1.0, 1.0}, {1.0, 5.0, 0.0, 0.0}}) {
    estoque.Append();
    Poe(estoque, {{"CODIGOLOCALESTOQUE", Variant(l)}, {"QUANTIDADEFISCAL", Variant(f)},
                  {"QUANTIDADERESERVA", Variant(r)}, {"QUANTIDADECONSIGNACAO", Variant(c)}});
    estoque.Post();
  }
  bool achou = false;
  // 10 free less the 3 of the posted items is 7; counting the open item too would give 5.
  EXPECT_EQ(EstoqueLocalNFe(estoque, d, achou), 7.0);
  EXPECT_TRUE(achou);
  EXPECT_EQ(EstoqueTotalNFe(estoque), 15.0);
  // On an entry note the same 3 units come in and are added: 10 + 3 = 13.
  Poe(d.cdsDados, {{"TIPOOPERACAO", Variant(0)}});
  d.cdsDados.Post();
  EXPECT_EQ(EstoqueLocalNFe(estoque, d, achou), 13.0);
  // No stock row exists for location 5: the answer is 0, and achou tells that apart from a
  // location that has run out.
  Poe(d.cdsItens, {{"LOCALESTOQUE", Variant(5)}});
  EXPECT_EQ(EstoqueLocalNFe(estoque, d, achou), 0.0);
  EXPECT_FALSE(achou);
}

}  // namespace teste_produto
}  // namespace qv::nfe
