// The NF-e window's rules on its datasets, without a server: the list's texts, the refusals of the
// save and of the item save, the item numbering with the sub-rows that follow their item, and the
// totals computed through the tax kernel.
#include "fiscal/nfe/modelo/DadosNFe.h"

#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/janelas/ReferenciasNFe.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::nfe {
namespace {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

// The text uses a dot for the decimals ("12.5") and must parse, since the result of Parse is
// dereferenced at once.
Variant C(const char* v) { return Variant(*Currency::Parse(v)); }

// Helpers and datasets are public because the lambdas of the case tables reach them through a
// DadosNFeTest&; protected members could not be used that way from the classes TEST_F derives.
class DadosNFeTest : public ::testing::Test {
 public:
  // Leaves one posted header row, which the tests then edit in place. CODCFOP holds a record code,
  // not the fiscal number: 242 stands for 5.101 here, and the tests switch to 306 for a return and
  // 310 for an operation without payment.
  void SetUp() override {
    qv::datamodel::RegistraMapeamento();
    d.CriaDataSets();
    d.cdsDados.Append();
    Poe(d.cdsDados, {{"TIPOOPERACAO", Variant(1)}, {"FINALIDADENOTA", Variant(1)}, {"CODCFOP", Variant(242)},
                     {"TOTALNOTA", C("100")}, {"INFORMACAOCOMPLEMENTAR", Variant("")}});
    d.cdsDados.Post();
  }

  // Opens an edit only from browse, so after an Append it goes on filling the new row. It never
  // posts: the caller does, or the row stays in edit, as the header does in several tests.
  static void Poe(DataSet& cds, std::initializer_list<std::pair<const char*, Variant>> campos) {
    if (cds.State() == qv::data::DataSetState::dsBrowse) cds.Edit();
    for (const auto& [c, v] : campos) cds.FieldByName(c).SetValue(v);
  }

  // A good item of 1 x 100.00 in CFOP 5.101, CST 00, number n.
  void Item(int n, const char* quantidade = "1") {
    // Codes derive from n so that a row can be recognised later: item 1 has product 11 and
    // external code 101, the number the refusal messages print. ALIQUOTAICMS and CODCSOSN are left
    // unset; the cases that depend on them fill them in.
    d.cdsItens.Append();
    Poe(d.cdsItens, {{"CONTROLEITEM", Variant(n)}, {"CODPRODUTO", Variant(10 + n)}, {"NOMEPRODUTO", Variant("PRODUTO")},
                     {"CODIGOEXTERNOPRODUTO", Variant(100 + n)}, {"CODCFOP", Variant(242)}, {"CODUNIDADE", Variant(1)},
                     {"QUANTIDADE", C(quantidade)}, {"VALORUNITARIO", C("100")}, {"CODCST", Variant(1)},
                     {"CODCSTORIGEM", Variant(1)}, {"CODCSTPIS", Variant(1)}, {"CODCSTCOFINS", Variant(1)},
                     {"ALTERAESTOQUE", Variant("S")}, {"TIPO", Variant(0)}});
    d.cdsItens.Post();
  }
  void Pagamento(const char* tipo, const char* valor) {
    d.cdsFormaPagamento.Append();
    Poe(d.cdsFormaPagamento, {{"TIPOPAGAMENTO", Variant(tipo)}, {"VALOR", C(valor)}});
    d.cdsFormaPagamento.Post();
  }
  // campoItem names the column that ties the row to its item, because the sub-datasets differ:
  // CONTROLE for lots, CONTROLENFEITEM for import and export, CONTROLEITEM for vehicles. Without a
  // quantity the QUANTIDADE field is not touched, so it need not exist in that dataset.
  void Sub(DataSet& cds, const char* campoItem, int item, const char* quantidade = nullptr) {
    cds.Append();
    cds.FieldByName(campoItem).SetValue(Variant(item));
    if (quantidade) cds.FieldByName("QUANTIDADE").SetValue(C(quantidade));
    cds.Post();
  }
  // Reads in the dataset's own order and puts a space after every value, hence the trailing space
  // in the expected strings. It leaves the cursor past the last row, so position it again before
  // editing.
  std::string Numeros(DataSet& cds, const char* campo) {
    std::string s;
    for (cds.First(); !cds.Eof(); cds.Next()) s += cds.FieldByName(campo).AsString() + " ";
    return s;
  }

  TDadosNFe d;
};

TEST(TextosListaNFe, StatusKindAndOriginNumber) {
  struct Status {
    const char* letra;
    const char* texto;
    CorStatusNFe cor;
  };
  // Lower-case "a" must read like "A", and a letter without a text of its own, or an empty one,
  // falls back to "Não Processada" in black.
  for (const auto& s : {Status{"C", "Cancelada", CorStatusNFe::Vermelho}, Status{"A", "Autorizada", CorStatusNFe::Verde},
                        Status{"X", "Enviada", CorStatusNFe::Verde}, Status{"a", "Autorizada", CorStatusNFe::Verde},
                        Status{"D", "Denegada", CorStatusNFe::Preto}, Status{"G", "Não Processada", CorStatusNFe::Preto},
                        Status{"I", "Não Processada", CorStatusNFe::Preto}, Status{"", "Não Processada", CorStatusNFe::Preto}}) {
    EXPECT_EQ(TextoStatusNFe(s.letra), s.texto) << s.letra;
    EXPECT_EQ(CorDoStatusNFe(s.letra), s.cor) << s.letra;
  }
  // Every purpose of finNFe (NT 2025.002-RTC, field B25: 1 normal, 2 complementar, 3 ajuste, 4
  // devolução, 5 nota de crédito, 6 nota de débito) by its name; 5 read "Inutilização", a status.
  const std::pair<int, const char*> finalidades[] = {{1, "Normal"},    {2, "Complementar"},    {3, "Ajuste"},
                                                     {4, "Devolução"}, {5, "Nota de crédito"}, {6, "Nota de débito"}};
  // Fatal on purpose: the loop below indexes the list by code, and a shorter list would be read
  // out of bounds.
  ASSERT_EQ(FinalidadesNFe().size(), std::size(finalidades));
  for (const auto& [codigo, nome] : finalidades) {
    EXPECT_EQ(TextoTipoNFe(Variant(codigo)), nome) << codigo;
    // The list is positional, purpose n at index n - 1, so inserting or reordering a name shifts
    // the codes that follow.
    EXPECT_EQ(FinalidadesNFe()[static_cast<std::size_t>(codigo - 1)], nome) << codigo;
  }
  // Codes outside 1 to 6 keep their number in the text instead of coming out blank.
  EXPECT_EQ(TextoTipoNFe(Variant(7)), "7 - Não identificado");
  EXPECT_EQ(TextoTipoNFe(Variant(0)), "0 - Não identificado");

  // Characters 26 to 34 of the key are the referenced number.
  EXPECT_EQ(NumeroDocOrigem("35261212345678000199550010000012341000012345").AsInt64(), 1234);
  // Here the nine characters are "ABC000123": a slice that is not a number gives 0, whereas a
  // blank key gives null.
  EXPECT_EQ(NumeroDocOrigem("3526121234567800019955001ABC000123100001234").AsInt64(), 0);
  EXPECT_TRUE(NumeroDocOrigem("").IsEmptyOrNull());
  EXPECT_TRUE(NumeroDocOrigem("   ").IsEmptyOrNull());
}

// Each refusal of the save with its message, kind and tab; the first rule that fails wins.
TEST_F(DadosNFeTest, SaveRefusalsInOrderWithTheirTabs) {
  struct Caso {
    const char* nome;
    std::function<void(DadosNFeTest&, ContextoNFe&)> prepara;
    const char* texto;  // nullptr: accepted
    const char* aba;
  };
  const Caso casos[] = {
      {"sem itens", [](DadosNFeTest&, ContextoNFe&) {}, "NFe sem itens!", "Dados dos Itens"},
      {"exterior sem cst 41",
       [](DadosNFeTest& t, ContextoNFe& c) {
         // The item's CST is 00, so a recipient abroad is refused. There is no payment line
         // either, which shows that this rule runs before the payment one.
         t.Item(1);
         c.UFDestinatario = "EX";
       },
       "Nota para cliente do exterior: o CST deve ser o não tributado (41).O(s) seguinte(s) produto(s) estão sem cst não "
       "tributado:\n101 - PRODUTO\n",
       ""},
      {"exterior simples sem csosn 300",
       [](DadosNFeTest& t, ContextoNFe& c) {
         // Lower-case "ex" must match as well, and TipoImposto 3 moves the check from the CST to
         // the CSOSN, which Item leaves unset.
         t.Item(1);
         c.UFDestinatario = "ex";
         c.TipoImposto = 3;
       },
       "Nota para cliente do exterior: o CSOSN deve ser o não tributado (300).O(s) seguinte(s) produto(s) estão sem csosn "
       "não tributado:\n101 - PRODUTO\n",
       ""},
      {"duplicatas um centavo a menos",
       [](DadosNFeTest& t, ContextoNFe&) {
         // The duplicates give 99.99 against an invoice of 100.00: one cent is enough to refuse.
         // The payment is missing too, so the duplicates are compared first.
         t.Item(1);
         Poe(t.d.cdsDados, {{"VALORLIQUIDOFATURA", C("100")}});
         t.d.cdsDuplicata.Append();
         Poe(t.d.cdsDuplicata, {{"VALORDUPLICATA", C("99.99")}});
         t.d.cdsDuplicata.Post();
       },
       "Valor da fatura não confere com valor das duplicatas lançadas!", "Dados Faturamento"},
      {"sem forma de pagamento", [](DadosNFeTest& t, ContextoNFe&) { t.Item(1); }, "NFe sem forma de pagamento!",
       "Dados Forma Pagamento"},
      {"pagamento diverge do total",
       [](DadosNFeTest& t, ContextoNFe&) {
         // 60 + 39.99 = 99.99 against a TOTALNOTA of 100. The message parts its lines with a bare
         // \r and shows the amounts in Brazilian format.
         t.Item(1);
         t.Pagamento("01", "60");
         t.Pagamento("03", "39.99");
       },
       "Total da NF-e diverge da soma das formas de pagamento.\rTotal Nota: R$ 100,00\rTotal Forma Pagamento: R$ "
       "99,99",
       "Dados Forma Pagamento"},
      {"cfop da nota em nenhum item",
       [](DadosNFeTest& t, ContextoNFe&) {
         // The payment matches the total so that the earlier rules pass and the CFOP rule is
         // reached: the header moves to 243 while the item stays at 242.
         t.Item(1);
         t.Pagamento("01", "100");
         Poe(t.d.cdsDados, {{"CODCFOP", Variant(243)}});
       },
       "Cfop da nota não está presente em nenhum dos itens!", "Dados da Nota"},
      {"aceita",
       [](DadosNFeTest& t, ContextoNFe&) {
         t.Item(1);
         t.Pagamento("01", "60");
         t.Pagamento("17", "40");
       },
       nullptr, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Wipes the rows of the previous case along with the header from SetUp, which is why the
    // header is added again. The check may itself change the datasets, so cases must not share
    // them.
    d.EsvaziaDataSets();
    d.cdsDados.Append();
    Poe(d.cdsDados, {{"TIPOOPERACAO", Variant(1)}, {"FINALIDADENOTA", Variant(1)}, {"CODCFOP", Variant(242)},
                     {"TOTALNOTA", C("100")}});
    d.cdsDados.Post();
    ContextoNFe ctx;
    c.prepara(*this, ctx);
    const auto r = ConfereGravacaoNFe(d, ctx);
    if (!c.texto) {
      EXPECT_FALSE(r) << r->texto;
      continue;
    }
    // Fatal because r is dereferenced next; a case wrongly accepted therefore ends the test and
    // the later cases do not run.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, c.texto);
    EXPECT_EQ(r->aba, c.aba);
  }
}

// ConfereGravacaoNFe does more than check: for such a CFOP it rewrites the datasets. The 50 in
// duplicates against an invoice of 100 would otherwise be refused, so they are dropped rather than
// compared.
TEST_F(DadosNFeTest, NoPaymentCfopsGetTheNinetyLineAndLoseTheirDuplicates) {
  Item(1);
  Poe(d.cdsDados, {{"CODCFOP", Variant(310)}, {"VALORLIQUIDOFATURA", C("100")}});  // 5.9xx with no payment
  // The item takes the header's CFOP as well, or the rule that the note's CFOP must be present in
  // some item would refuse the save.
  d.cdsItens.Edit();
  d.cdsItens.FieldByName("CODCFOP").SetValue(Variant(310));
  d.cdsItens.Post();
  d.cdsDuplicata.Append();
  Poe(d.cdsDuplicata, {{"VALORDUPLICATA", C("50")}});
  d.cdsDuplicata.Post();
  Pagamento("01", "100");
  ASSERT_FALSE(ConfereGravacaoNFe(d, {}));
  EXPECT_TRUE(d.cdsDuplicata.IsEmpty());
  // The line of 100 is replaced, not joined by a second one. The remaining line is worth zero
  // against a note total of 100, and the save is still accepted.
  ASSERT_EQ(d.cdsFormaPagamento.RecordCount(), 1);
  d.cdsFormaPagamento.First();
  EXPECT_EQ(d.cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString(), "90");
  EXPECT_EQ(d.cdsFormaPagamento.FieldByName("VALOR").AsCurrency(), Currency());
}

TEST_F(DadosNFeTest, ReturnFinalityTextsAndTheFiveThousandLimit) {
  // A return CFOP takes finality 4, the IPI sentence, and needs a referenced document.
  Poe(d.cdsDados, {{"CODCFOP", Variant(306)}, {"TOTALIPI", C("12.5")}});
  // The steps of this test share one header row, so what a step writes is the next one's starting
  // point unless it is reset.
  auto r = CompletaGravacaoNFe(d, {});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->texto, "NF-e com CFOP de devolução sem NF-e referenciada!");
  EXPECT_EQ(r->aba, "NFe Referenciada");
  // Finality and sentence are already written although the save was refused, so a refusal does not
  // mean the header is unchanged.
  EXPECT_EQ(d.cdsDados.FieldByName("FINALIDADENOTA").AsInteger(), 4);
  EXPECT_EQ(d.cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(), "\nValor Ipi Devolução: R$ 12,50");

  // Back to a sale: the references go and the finality is normal again.
  d.cdsNFeReferenciada.Append();
  d.cdsNFeReferenciada.FieldByName("CHAVENFEREFERENCIADA").SetValue(Variant(std::string(44, '1')));
  d.cdsNFeReferenciada.Post();
  // The text is cleared because the refused call above left its IPI sentence there. TOTALIPI stays
  // at 12.5, yet no such sentence comes back in the later texts, since 242 is not a return CFOP.
  Poe(d.cdsDados, {{"CODCFOP", Variant(242)}, {"INFORMACAOCOMPLEMENTAR", Variant("")}, {"NUMEROFATURA", Variant("7")}});
  EXPECT_FALSE(CompletaGravacaoNFe(d, {}));
  EXPECT_TRUE(d.cdsNFeReferenciada.IsEmpty());
  EXPECT_EQ(d.cdsDados.FieldByName("FINALIDADENOTA").AsInteger(), 1);
  EXPECT_EQ(d.cdsDados.FieldByName("INDICADORPAGAMENTO").AsInteger(), 1);

  // Simples Nacional: the old credit sentence is replaced by the current one, amounts in pt-BR.
  TextosGravacaoNFe t;
  // The old sentence has no rate, so it is recognised despite its different wording. The user's
  // "OBS" before it is kept and the new sentence starts on its own line; 1234.5 and 2.5 come out
  // as 1.234,50 and 2,50%.
  t.SimplesNacional = true;
  t.CreditoSimples = *Currency::Parse("1234.5");
  t.AliquotaSimples = *Currency::Parse("2.5");
  Poe(d.cdsDados,
      {{"INFORMACAOCOMPLEMENTAR", Variant("OBS Permite crédito do ICMS no valor de R$ 1,00, nos termos do Art. 23, "
                                          "da LC nº 123/06.")}});
  EXPECT_FALSE(CompletaGravacaoNFe(d, t));
  EXPECT_EQ(d.cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(),
            "OBS\nPermite crédito do ICMS no valor de R$ 1.234,50, correspondente à alíquota de 2,50%, nos termos do "
            "Art. 23, da LC nº 123/06. ");

  // 5000 characters pass, 5001 do not (counted as characters, not bytes).
  Poe(d.cdsDados, {{"INFORMACAOCOMPLEMENTAR", Variant(std::string(2500, 'a') + [] {
                     std::string s;
                     for (int i = 0; i < 2500; ++i) s += "é";
                     return s;
                   }())}});
  // 2500 "a" and 2500 "é" are 5000 characters but 7500 bytes in UTF-8, so a limit counted in bytes
  // would refuse this text.
  EXPECT_FALSE(CompletaGravacaoNFe(d, {}));
  Poe(d.cdsDados, {{"INFORMACAOCOMPLEMENTAR", Variant(std::string(5001, 'a'))}});
  r = CompletaGravacaoNFe(d, {});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->aba, "Inf. Adicionais / Obs");
}

TEST_F(DadosNFeTest, ItemSaveRefusals) {
  // Three outcomes: nullptr is accepted, a text is a refusal with that message, and "" is a
  // refusal without a message, for when the user has already answered no to the question.
  struct Caso {
    const char* nome;
    std::function<void(DadosNFeTest&, ContextoNFe&, double&)> prepara;
    const char* texto;
  };
  // A service with every ISS box filled but the one named (nullptr: all filled), at a rate.
  auto servico = [](DadosNFeTest& t, const char* vazio, const char* aliquota) {
    // Turns item 1 into a service by TIPO 9. CODCST goes to 0, which the accepted service cases
    // show is no obstacle for a service.
    t.d.cdsItens.Edit();
    Poe(t.d.cdsItens, {{"TIPO", Variant(9)}, {"CODCST", Variant(0)}});
    // The box under test gets null, not zero, because zero counts as filled: the other boxes hold
    // 0 and pass. The rate alone takes the given value, as a rate of 0 leads to the question.
    for (const char* c : {"VALORBCISS", "VALORDEDUCAOISS", "VALORDESCINCISS", "VALORDESCCONDISS", "VALOROUTROSISS",
                          "ALIQUOTAISS", "VALORISSRET"})
      t.d.cdsItens.FieldByName(c).SetValue(vazio && std::string(vazio) == c ? Variant::Null()
                                           : std::string(c) == "ALIQUOTAISS" ? C(aliquota)
                                                                             : C("0"));
    t.d.cdsItens.Post();
  };
  const Caso casos[] = {
      {"serviço sem base",
       [servico](DadosNFeTest& t, ContextoNFe&, double&) { servico(t, "VALORBCISS", "5"); },
       "Favor preencher base de cálculo iss do produto! "},
      {"serviço sem desconto condicional",
       [servico](DadosNFeTest& t, ContextoNFe&, double&) { servico(t, "VALORDESCCONDISS", "5"); },
       "Favor preencher desconto condicional iss do produto! "},
      {"serviço sem retenção",
       [servico](DadosNFeTest& t, ContextoNFe&, double&) { servico(t, "VALORISSRET", "5"); },
       "Favor preencher ret iss do produto! "},
      {"serviço a 0 % recusado na pergunta",
       [servico](DadosNFeTest& t, ContextoNFe& c, double&) {
         servico(t, nullptr, "0");
         c.ConfirmaSemAliquota = [] { return false; };
       },
       ""},
      {"serviço a 0 % confirmado",
       [servico](DadosNFeTest& t, ContextoNFe& c, double&) {
         servico(t, nullptr, "0");
         c.ConfirmaSemAliquota = [] { return true; };
       },
       nullptr},
      {"serviço a 5 % sem pergunta",
       [servico](DadosNFeTest& t, ContextoNFe& c, double&) {
         // The callback records a failure if it is called at all; the return value is there just
         // to satisfy its signature.
         servico(t, nullptr, "5");
         c.ConfirmaSemAliquota = [] { ADD_FAILURE() << "asked"; return false; };
       },
       nullptr},
      {"icms aberto sem alíquota",
       [](DadosNFeTest& t, ContextoNFe& c, double&) {
         // With the ICMS rate open to the user, null is refused outright, while 0 in the next case
         // is put to the user as a question.
         c.AliquotaIcmsAberta = true;
         t.d.cdsItens.Edit();
         t.d.cdsItens.FieldByName("ALIQUOTAICMS").SetValue(Variant::Null());
         t.d.cdsItens.Post();
       },
       "Favor preencher alíquota do produto! "},
      {"icms aberto a 0 % recusado na pergunta",
       [](DadosNFeTest& t, ContextoNFe& c, double&) {
         c.AliquotaIcmsAberta = true;
         t.d.cdsItens.Edit();
         t.d.cdsItens.FieldByName("ALIQUOTAICMS").SetValue(C("0"));
         t.d.cdsItens.Post();
         c.ConfirmaSemAliquota = [] { return false; };
       },
       ""},
      {"icms do cálculo a 0 % sem pergunta",
       [](DadosNFeTest& t, ContextoNFe& c, double&) {
         // The same rate of 0, but with AliquotaIcmsAberta left at its default: the rate then
         // comes from the calculation and nobody is asked.
         t.d.cdsItens.Edit();
         t.d.cdsItens.FieldByName("ALIQUOTAICMS").SetValue(C("0"));
         t.d.cdsItens.Post();
         c.ConfirmaSemAliquota = [] { ADD_FAILURE() << "asked"; return false; };
       },
       nullptr},
      {"estoque negativo",
       [](DadosNFeTest&, ContextoNFe& c, double& estoque) {
         // 0.5 in stock cannot cover the item's quantity of 1. The message shows the current
         // stock, 0,50, not the shortfall. The next case passes at -3 because the default context
         // allows negative stock.
         c.PermiteEstoqueNegativo = false;
         estoque = 0.5;
       },
       "Sistema bloqueado para venda de produtos com estoque negativo.\r\nEstoque Atual do produto 0,50"},
      {"estoque negativo permitido",
       [](DadosNFeTest&, ContextoNFe&, double& estoque) { estoque = -3; }, nullptr},
      {"exterior cst",
       [](DadosNFeTest&, ContextoNFe& c, double&) { c.UFDestinatario = "EX"; },
       "Nota para cliente do exterior: o CST deve ser o não tributado (41)!"},
      {"exterior csosn 300",
       [](DadosNFeTest& t, ContextoNFe& c, double&) {
         c.UFDestinatario = "EX";
         c.TipoImposto = 3;
         Poe(t.d.cdsItens, {{"CODCSOSN", Variant(2)}});
         t.d.cdsItens.Post();
       },
       "Nota para cliente do exterior: o CSOSN deve ser o não tributado (300)!"},
      {"csosn 900 não contribuinte",
       [](DadosNFeTest& t, ContextoNFe& c, double&) {
         // The refusal needs the three together: TipoImposto 3, recipient type 'N' and a CODCSOSN
         // of 10, the record code for CSOSN 900.
         c.TipoImposto = 3;
         c.TipoContribuente = 'N';
         Poe(t.d.cdsItens, {{"CODCSOSN", Variant(10)}});
         t.d.cdsItens.Post();
       },
       "CSOSN incompatível na operação com destinatário não contribuinte"},
      {"lotes diferentes da quantidade",
       [](DadosNFeTest& t, ContextoNFe&, double&) {
         // Together the lots make 1.0, exactly the item's quantity, so the refusal proves that
         // lots are summed per item: item 1 has just 0.6 of its own.
         t.Sub(t.d.cdsItemRastreabilidade, "CONTROLE", 1, "0.6");
         t.Sub(t.d.cdsItemRastreabilidade, "CONTROLE", 2, "0.4");  // another item's lot
       },
       "Quantidade lançada no lote diferente da quantidade lançada no produto. "},
      {"lotes iguais à quantidade",
       [](DadosNFeTest& t, ContextoNFe&, double&) {
         t.Sub(t.d.cdsItemRastreabilidade, "CONTROLE", 1, "0.6");
         t.Sub(t.d.cdsItemRastreabilidade, "CONTROLE", 1, "0.4");
       },
       nullptr},
      {"campos obrigatórios",
       [](DadosNFeTest& t, ContextoNFe&, double&) {
         // Unlike the other rules, which stop at the first failure, the required fields are
         // collected, so three faults give one message with three lines.
         Poe(t.d.cdsItens, {{"CODCFOP", Variant(0)}, {"QUANTIDADE", C("0")}, {"CODCSTPIS", Variant(0)}});
         t.d.cdsItens.Post();
       },
       "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Cfop produto. \n\r\n - Quantidade "
       "produto. \n\r\n - Cst Pis produto. \n\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clearing these two is enough, as they are the datasets the cases change; the header from
    // SetUp stays as it was.
    d.cdsItens.EmptyDataSet();
    d.cdsItemRastreabilidade.EmptyDataSet();
    Item(1);
    ContextoNFe ctx;
    // Well above the quantity of 1, so the stock rule stays quiet unless a case lowers it. The
    // case gets it by reference for that purpose.
    double estoque = 10;
    c.prepara(*this, ctx, estoque);
    // The check is given no item number, so the cursor must be on the item to judge.
    d.cdsItens.First();
    const auto r = ConfereItemNFe(d, ctx, estoque);
    if (!c.texto) {
      EXPECT_FALSE(r) << r->texto;
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, c.texto);
  }
}

TEST_F(DadosNFeTest, DeletingAnItemRenumbersAndMovesItsSubRows) {
  for (int i = 1; i <= 3; ++i) {
    Item(i);
    Sub(d.cdsItemRastreabilidade, "CONTROLE", i, "1");
    Sub(d.cdsItemImportacao, "CONTROLENFEITEM", i);
    Sub(d.cdsItemImportacaoAdicao, "CONTROLENFEITEM", i);
    Sub(d.cdsItemExportacao, "CONTROLENFEITEM", i);
    Sub(d.cdsItemVeiculosNovos, "CONTROLEITEM", i);
  }
  // ExcluiItem takes no argument and removes the row under the cursor, so the test moves to item 2
  // first.
  d.cdsItens.First();
  d.cdsItens.Next();
  d.ExcluiItem();
  EXPECT_EQ(Numeros(d.cdsItens, "CONTROLEITEM"), "1 2 ");
  // The numbers alone would read "1 2" whichever item went; products 11 and 13 show that the
  // second was removed and the third became number 2.
  EXPECT_EQ(Numeros(d.cdsItens, "CODPRODUTO"), "11 13 ");
  EXPECT_EQ(Numeros(d.cdsItemRastreabilidade, "CONTROLE"), "1 2 ");
  for (auto* cds : {&d.cdsItemImportacao, &d.cdsItemImportacaoAdicao, &d.cdsItemExportacao})
    EXPECT_EQ(Numeros(*cds, "CONTROLENFEITEM"), "1 2 ");
  EXPECT_EQ(Numeros(d.cdsItemVeiculosNovos, "CONTROLEITEM"), "1 2 ");
}

TEST_F(DadosNFeTest, InstalmentsFromTheInvoiceTheLastTakesTheRounding) {
  Poe(d.cdsDados, {{"VALORLIQUIDOFATURA", C("100")}});
  d.cdsDados.Post();
  // 100 / 3 rounds to 33.33, and the last instalment takes 100 - 66.66 = 33.34. The first falls
  // due on the given date and the interval counts days, not months: 10/01 plus 30 is 09/02, plus
  // 30 is 11/03.
  d.GeraDuplicatas(3, qv::data::Date(2027, 1, 10), 30);
  std::string s;
  for (d.cdsDuplicata.First(); !d.cdsDuplicata.Eof(); d.cdsDuplicata.Next())
    s += d.cdsDuplicata.FieldByName("NUMERODUPLICATA").AsString() + " " +
         d.cdsDuplicata.FieldByName("DATAVENCIMENTO").AsDate().ToString() + " " +
         d.cdsDuplicata.FieldByName("VALORDUPLICATA").AsCurrency().Formata(2) + "; ";
  EXPECT_EQ(s, "001 10/01/2027 33,33; 002 09/02/2027 33,33; 003 11/03/2027 33,34; ");
  // The instalments add up to the invoice, so the save's duplicate check passes.
  Item(1);
  Pagamento("01", "100");
  EXPECT_FALSE(ConfereGravacaoNFe(d, {}));
}

TEST_F(DadosNFeTest, FreightSpreadOverTwoItemsThroughTheKernel) {
  d.cdsItens.Append();
  Poe(d.cdsItens, {{"CONTROLEITEM", Variant(1)}, {"CODCFOP", Variant(242)}, {"QUANTIDADE", C("1")},
                   {"VALORUNITARIO", C("100")}, {"CODCST", Variant(1)}, {"ALIQUOTAICMS", C("18")}});
  // The first row has not been posted: the two rows expected below rely on Append storing the
  // pending one.
  d.cdsItens.Append();
  Poe(d.cdsItens, {{"CONTROLEITEM", Variant(2)}, {"CODCFOP", Variant(242)}, {"QUANTIDADE", C("3")},
                   {"VALORUNITARIO", C("100")}, {"CODCST", Variant(1)}, {"ALIQUOTAICMS", C("18")}});
  d.cdsItens.Post();
  Poe(d.cdsDados, {{"TOTALFRETE", C("10")}});
  qv::nfe::calc::Contexto ctx;
  EXPECT_EQ(CalculaTotaisDataSets(d.cdsDados, d.cdsItens, ctx), "");
  // Freight is shared by item value, 100 and 300 out of 400, so 10 splits into 2.50 and 7.50 and
  // enters the ICMS base: 102.50 and 307.50. At 18 % that is 18.45 + 55.35 = 73.80, and the note
  // totals 400 + 10 = 410.
  EXPECT_EQ(Numeros(d.cdsItens, "VALORBCICMS"), "102.5 307.5 ");
  EXPECT_EQ(Numeros(d.cdsItens, "VALORFRETE"), "2.5 7.5 ");
  EXPECT_EQ(d.cdsDados.FieldByName("TOTALICMS").AsCurrency().ToString(), "73.8");
  EXPECT_EQ(d.cdsDados.FieldByName("TOTALNOTA").AsCurrency().ToString(), "410");
  // Computing again changes nothing.
  EXPECT_EQ(CalculaTotaisDataSets(d.cdsDados, d.cdsItens, ctx), "");
  // The results must not feed the next run: freight added again to the stored total would turn 410
  // into 420.
  EXPECT_EQ(Numeros(d.cdsItens, "VALORBCICMS"), "102.5 307.5 ");
  EXPECT_EQ(d.cdsDados.FieldByName("TOTALNOTA").AsCurrency().ToString(), "410");
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

// A list that mixes kinds feeds each builder only the documents of its own kind.
TEST_F(DadosNFeTest, EachBuilderTakesOnlyTheReferencesOfItsKind) {
  // Kinds are interleaved so that filtering and order both show: 31 and 32 stay in list order
  // around the 2. The last entry is of the right kind but has document 0, and it must be left out.
  const struct {
    int tipo;
    std::int64_t documento;
  } refs[] = {{1, 501}, {3, 31}, {2, 7}, {3, 32}, {3, 0}};
  for (const auto& r : refs) {
    d.cdsNFeReferenciada.Append();
    Poe(d.cdsNFeReferenciada, {{"CHAVENFEREFERENCIADA", Variant(std::string(44, '1'))},
                               {"TIPODOCUMENTO", Variant(r.tipo)}, {"CODIGODOCUMENTOREF", Variant(r.documento)}});
    d.cdsNFeReferenciada.Post();
  }
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(TReferenciasNFe::Documentos(d.cdsNFeReferenciada, trNFCe), (V{31, 32}));
  EXPECT_EQ(TReferenciasNFe::Documentos(d.cdsNFeReferenciada, trNotaEntrada), (V{7}));
  EXPECT_EQ(TReferenciasNFe::Documentos(d.cdsNFeReferenciada, trNFe), (V{501}));
}

}  // namespace
}  // namespace qv::nfe
