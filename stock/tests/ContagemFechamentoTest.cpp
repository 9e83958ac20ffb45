// Counts, pre-counts and their conversion, monthly closings, use-and-consumption withdrawals and the
// production actions against the local application server and PostgreSQL.
#include "stock/ContagemEstoque.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "stock/ControleEstoque.h"
#include "stock/EfeitosOrigensNFe.h"
#include "stock/ControleUsoConsumo.h"
#include "stock/ConversaoPreContagem.h"
#include "stock/FechamentoEstoque.h"
#include "stock/FechamentoInventario.h"
#include "stock/ItensContagem.h"
#include "stock/PreContagem.h"
#include "stock/Producao.h"
#include "stock/tests/EstoqueTeste.h"
#include "platform/text/Numero.h"
#include "stock/OrigensNFeEstoque.h"

namespace qv::estoque::teste {
namespace {

using qv::core::AppError;
using qv::core::TFieldType;
using qv::data::DataSet;
using qv::data::Date;

// The note `nota` of that direction (0 entry, 1 exit) built from the count, as its save marks it.
std::unique_ptr<qv::nfe::TNFe> NotaDaContagem(std::int64_t nota, int tipoOperacao) {
  // The note lives in memory only and carries just three fields: its key, its direction and the
  // flag that says it came from a count. No Insere follows, so a test can pick a key such as 700
  // freely.
  auto nfe = std::make_unique<qv::nfe::TNFe>();
  nfe->SetCampo("CODIGO", qv::data::Variant(nota));
  nfe->SetCampo("TIPOOPERACAO", qv::data::Variant(tipoOperacao));
  nfe->SetCampo("NFEVIACONTAGEMESTOQUE", qv::data::Variant("S"));
  return nfe;
}
// Links one count to the note. The direction decides which side of the count is taken: 1 fills
// con_cd_nfetiposaida, 0 fills con_cd_nfetipoentrada, and a successful link leaves the count in
// status J.
void MarcaNFe(std::int64_t contagem, int tipoOperacao, std::int64_t nota) {
  qv::nfe::MarcaOrigemNFe(*NotaDaContagem(nota, tipoOperacao), {qv::estoque::OrigemNFeContagemEstoque(), {contagem}});
}

// The columns the count routines read and fill by name. SalvaLinhaContagem writes QUANTIDADE and
// AbasteceValoresAjusteItens writes QUANTIDADEAJUSTE, so both must be defined before
// CreateDataSet.
void CriaLinhas(DataSet& ds) {
  for (const char* c : {"CODPRODUTO", "CODIGOEXPRODUTO", "CODUNIDADESAIDA"}) ds.AddFieldDef(c, TFieldType::ftInteger);
  ds.AddFieldDef("NOMEPRODUTO", TFieldType::ftString, 120);
  ds.AddFieldDef("QUANTIDADE", TFieldType::ftFloat);
  ds.AddFieldDef("QUANTIDADEAJUSTE", TFieldType::ftFloat);
  ds.CreateDataSet();
}

// Prints a whole quantity without decimals, 10.0 as "10", so a row of figures can be compared as
// one text.
std::string Numero(double v) { return qv::text::NumeroGeral(v, 6); }

// Finds the product's line and reads one of its quantities. The search moves the cursor of ds, and
// a product without a line is reported as a failure without ending the test.
double Quantidade(DataSet& ds, std::int64_t produto, const char* campo = "QUANTIDADE") {
  EXPECT_TRUE(ds.Locate("CODPRODUTO", {qv::data::Variant(produto)}));
  return ds.FieldByName(campo).AsFloat();
}

// The third argument of SalvaLinhaContagem chooses between adding to the product's line (true) and
// replacing its quantity (false). The fourth marks a scan, which counts as one unit whatever
// quantity the line carries.
TEST(ItensContagemTest, AScanAddsToTheProductsLineAndAnAlterationReplacesIt) {
  DataSet itens;
  CriaLinhas(itens);
  // p carries quantity 0, so the 3 expected after three scans can come only from the scans
  // themselves.
  const LinhaDigitada p{7, 107, "PARAFUSO", 1, 0}, q{8, 108, "PORCA", 1, 2};
  for (int scan = 0; scan < 3; ++scan) SalvaLinhaContagem(itens, p, true, true);
  EXPECT_EQ(Quantidade(itens, 7), 3);
  // The typed quantities add up, 2 + 3 = 5; the alteration further down then sets 4 instead of
  // making it 9. Both products keep a single line throughout, hence the two records at the end.
  SalvaLinhaContagem(itens, q, true, false);
  SalvaLinhaContagem(itens, {8, 108, "PORCA", 1, 3}, true, false);
  EXPECT_EQ(Quantidade(itens, 8), 5);
  SalvaLinhaContagem(itens, {8, 108, "PORCA", 1, 4}, false, false);
  EXPECT_EQ(Quantidade(itens, 8), 4);
  EXPECT_EQ(itens.RecordCount(), 2);
}

// Product 7 is in the count with 3 and has 10 in stock, so it ends at 13. Product 9 is only in the
// stock list: it gains a line of its own, and its -4 enters as 0 and not as a negative count.
TEST(ItensContagemTest, TheTotalStockAddsCurrentQuantitiesWithNegativesAsZero) {
  DataSet itens, estoque;
  CriaLinhas(itens);
  SalvaLinhaContagem(itens, {7, 107, "PARAFUSO", 1, 3}, true, false);
  for (const char* c : {"CODIGO", "CODEXPRODUTO"}) estoque.AddFieldDef(c, TFieldType::ftInteger);
  estoque.AddFieldDef("DESCRICAO", TFieldType::ftString, 80);
  estoque.AddFieldDef("QUANTIDADEATUAL", TFieldType::ftFloat);
  estoque.CreateDataSet();
  estoque.AppendRecords({{7, 107, "PARAFUSO", 10.0}, {9, 109, "ARRUELA", -4.0}});
  SomaEstoqueTotal(itens, estoque);
  EXPECT_EQ(Quantidade(itens, 7), 13);
  EXPECT_EQ(Quantidade(itens, 9), 0);
}

// The setting arrives as text. Surrounding spaces are accepted, but the rest must be a whole
// number from 1 to 600: "15x" is not read as 15, and 700 falls back to 600 like an empty value
// does.
TEST(ItensContagemTest, TheItemLimitIsOneTo600Else600) {
  for (const auto& [valor, limite] : std::vector<std::pair<const char*, int>>{
           {"", 600}, {"0", 600}, {"700", 600}, {"muitos", 600}, {"15x", 600}, {"-3", 600}, {"150", 150},
           {" 150 ", 150}, {"1", 1}, {"600", 600}})
    EXPECT_EQ(TContagemEstoque::MaximoItensPermitido(valor), limite) << valor;
}

TEST(FechamentoEstoqueRegrasTest, LineFormulasAndTheMonthChain) {
  DataSet itens;
  TFechamentoEstoque::CriaItens(itens);
  itens.Append();
  for (const auto& [c, v] : std::vector<std::pair<const char*, double>>{
           {"INICIAL", 10}, {"ENTRADAS", 5}, {"SAIDAS", -3}, {"POSPERIODO", 2}, {"ATUAL", 12}})
    itens.FieldByName(c).SetValue(v);
  itens.Post();
  // Recalculates the current line from its five inputs. SAIDAS is already negative, so the month's
  // stock is 10 + 5 - 3 = 12; adding the 2 moved after the period gives APURADA 14, and AJUSTADA
  // is 14 less the current 12, that is 2.
  TFechamentoEstoque::CalculaLinha(itens);
  EXPECT_EQ(itens.FieldByName("ESTOQUEMENSAL").AsFloat(), 12);
  EXPECT_EQ(itens.FieldByName("APURADA").AsFloat(), 14);
  EXPECT_EQ(itens.FieldByName("AJUSTADA").AsFloat(), 2);

  // After April's closing, May may be closed once it has ended: on 1 June (stored as 31 May), not on 1 May.
  const Date maio = TFechamentoEstoque::ProximoMes(Date(2026, 4, 30));
  // ProximoMes keeps the day of the month, so 30 April leads to 30 May and not to the month's end.
  // UltimoDiaDoMes is the separate step that turns it into the 31st.
  EXPECT_EQ(maio, Date(2026, 5, 30));
  EXPECT_EQ(TFechamentoEstoque::UltimoDiaDoMes(maio), Date(2026, 5, 31));
  EXPECT_TRUE(TFechamentoEstoque::MesEncerrado(maio, Date(2026, 6, 1)));
  EXPECT_FALSE(TFechamentoEstoque::MesEncerrado(maio, Date(2026, 5, 1)));
  // On its own last day a month still counts as running; it can be closed from the next day on.
  EXPECT_FALSE(TFechamentoEstoque::MesEncerrado(maio, Date(2026, 5, 31)));
  // A day that the next month lacks is cut to that month's last day, here 29 February of a leap
  // year.
  EXPECT_EQ(TFechamentoEstoque::ProximoMes(Date(2028, 1, 31)), Date(2028, 2, 29));
}

TEST(ProducaoRegrasTest, QuantitiesCostsAndJustifications) {
  // The unit quantity is the line's quantity divided by the quantity produced, 3 / 2 = 1.5. A zero
  // line quantity gives 1, and a zero produced quantity, which cannot divide, returns the third
  // argument.
  EXPECT_EQ(TProducao::QuantidadeUnitaria(3, 2, 0), 1.5);
  EXPECT_EQ(TProducao::QuantidadeUnitaria(0, 2, 0), 1);
  EXPECT_EQ(TProducao::QuantidadeUnitaria(3, 0, 0.7), 0.7);
  // 15.555 / 2 is 7.7775, rounded to cents as 7.78. With nothing produced the third argument is
  // returned as it stands, 4.5 below.
  EXPECT_DOUBLE_EQ(TProducao::CustoLinha(10.00 + 5.555, 2, 0), 7.78);
  EXPECT_EQ(TProducao::CustoLinha(15.555, 0, 4.5), 4.5);
  // The length is measured after trimming: 14 letters with four spaces around them make 18
  // characters and are still refused. Both limits, 15 and 120, are accepted.
  for (const auto& [tamanho, aceita] : std::vector<std::pair<int, bool>>{{14, false}, {15, true}, {120, true}, {121, false}})
    EXPECT_EQ(TProducao::RecusaJustificativa("  " + std::string(static_cast<std::size_t>(tamanho), 'x') + "  ").empty(),
              aceita)
        << tamanho;
  // Characters, not bytes: fifteen accented letters are enough.
  std::string acentos;
  for (int i = 0; i < 15; ++i) acentos += "ç";
  EXPECT_EQ(TProducao::RecusaJustificativa(acentos), "");
  // The status is matched without regard to case, as the small "a" shows. An empty answer means
  // that changes are allowed, which of these three holds for G only. The texts are compared
  // exactly, including the space that ends the first one.
  EXPECT_EQ(TProducao::ValidaStatus("a"), "Esta produção está Autorizado, não é possível realizar alterações. ");
  EXPECT_EQ(TProducao::ValidaStatus("C"), "Esta produção está Cancelada, não é possível realizar alterações.");
  EXPECT_EQ(TProducao::ValidaStatus("G"), "");
}

// Fixture for the tests that need the database. It adds a responsible person to the base fixture,
// builders for stored counts and pre-counts, and helpers that turn a state or a refusal into text,
// so a test can compare a whole outcome at once.
class ContagemFechamentoTest : public EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A fatal failure or a skip inside the base SetUp returns only from that function. Without
    // this check the next statement would use a session that may not have been made.
    if (HasFatalFailure() || IsSkipped()) return;
    // Created in the session's own network. Counts, pre-counts, conversions and withdrawals in
    // these tests name this person.
    responsavel_ = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('CONFERENTE', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
  }
  void TearDown() override {
    // Runs after every test of this fixture, so a test that leaves differences behind fails even
    // when its own checks pass. It must come before the base TearDown, while the connection is
    // still held; dao_ is empty when SetUp stopped early.
    if (dao_) {
      EXPECT_EQ(Diferencas(), "");
    }
    EstoqueDbTest::TearDown();
  }

  // Stores a count dated 5 December 2026 for the principal location and returns its key. The
  // products given must exist already; a status other than the open "A" can be passed for a count
  // that should start further along.
  std::int64_t NovaContagem(std::vector<std::pair<std::int64_t, double>> itens, const char* status = "A") {
    TContagemEstoque c;
    c.SetCampo("DESCRICAO", "BALANCO");
    c.SetCampo("CODRESPONSAVEL", responsavel_);
    c.SetCampo("DATACONTAGEM", Date(2026, 12, 5));
    c.SetCampo("STATUS", status);
    c.SetCampo("CODEMPRESA", empresa_);
    c.SetCampo("CODLOCALESTOQUE", std::to_string(principal_));
    for (auto [p, q] : itens) {
      auto item = std::make_shared<qv::core::TClasseBase>("TContagemEstoqueItem");
      item->SetCampo("CODPRODUTO", p);
      item->SetCampo("QUANTIDADE", q);
      c.AddItem(item);
    }
    // The key is drawn from the generator before Insere, because the caller needs it to find the
    // stored count again.
    c.SetCampo("CODIGO", c.PegaFaixaGenerator(1).front());
    c.Insere();
    return c.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // A pre-count of the principal location written as the schema owner, with its lines.
  std::int64_t NovaPreContagem(int codigoExterno, const std::string& linhasSql) {
    // The key comes back through RETURNING. If the insert gave no row, stoll would throw on the
    // empty text and the test would end here instead of going on with a wrong key.
    const auto codigo = std::stoll(Owner(
        "INSERT INTO pre_contagem (prc_cd_empresa, prc_cd_codigo_externo, prc_ds_descricao, prc_cd_responsavel, "
        "prc_dt_data_inclusao, prc_dt_data_pre_contagem, prc_fl_status, prc_cd_local_estoque) VALUES (" +
        std::to_string(empresa_) + ", " + std::to_string(codigoExterno) + ", 'PRATELEIRA', " +
        std::to_string(responsavel_) + ", current_date, current_date, 'A', '" + std::to_string(principal_) +
        "') RETURNING prc_cd_pre_contagem"));
    // linhasSql is a SELECT of two columns, product then quantity, named by position through the
    // alias. Several lines are joined with UNION ALL, and a SELECT over produto can give thousands
    // at once.
    Owner("INSERT INTO pre_contagem_item (pri_cd_pre_contagem, pri_cd_produto, pri_vl_quantidade) SELECT " +
          std::to_string(codigo) + ", produto, quantidade FROM (" + linhasSql + ") l(produto, quantidade)");
    return codigo;
  }

  std::string Status(std::int64_t preContagem) {
    // Gives the status and the pre-count it was converted into, such as "C/57". A pre-count that
    // was never converted has a null there and reads "A/", while one that was converted and freed
    // again reads "A/0".
    return Valor("SELECT prc_fl_status || '/' || coalesce(prc_cd_pre_contagem_convertida, '') FROM pre_contagem "
                 "WHERE prc_cd_pre_contagem = " + std::to_string(preContagem));
  }

  // The external codes are needed only for a conversion into a new pre-count, whose description
  // lists them; a conversion into counts leaves them empty.
  OrigemConversao Origem(std::vector<std::int64_t> codigos, std::vector<std::int64_t> externos = {}) {
    return {std::move(codigos), std::move(externos), responsavel_, principal_};
  }

  // Returns the message of an AppError, or "aceito" when the action ends normally. Other
  // exceptions are not caught, so a database error cannot pass for a refusal with a reason.
  std::string Recusa(const std::function<void()>& acao) {
    try {
      acao();
    } catch (const AppError& e) {
      return e.Mensagem();
    }
    return "aceito";
  }

  std::int64_t responsavel_ = 0;
};

TEST_F(ContagemFechamentoTest, TheAdjustmentIsTheCountLessTheLedgerOfTheLocation) {
  const auto a = NovoProduto("A"), b = NovoProduto("B"), c = NovoProduto("C");
  const auto outro = NovoLocal("DEPOSITO", "N");
  // Without a location, Lancamento posts to the principal one. Product b therefore has no movement
  // there, only the 50 in the other location.
  Lancamento(a, -3, Date(2026, 12, 1));
  Lancamento(c, 10, Date(2026, 12, 1));
  Lancamento(b, 50, Date(2026, 12, 1), outro);  // another location's stock plays no part
  DataSet itens;
  CriaLinhas(itens);
  for (auto [p, q] : std::vector<std::pair<std::int64_t, double>>{{a, 5}, {b, 4}, {c, 2}})
    SalvaLinhaContagem(itens, {p, 0, "P", 1, q}, true, false);
  // Adjustment is count less ledger: a gives 5 - (-3) = 8, b gives 4 - 0 = 4 and c gives 2 - 10 =
  // -8. A negative ledger makes the adjustment larger than the count itself.
  TContagemEstoque::AbasteceValoresAjusteItens(itens, principal_);
  EXPECT_EQ(Quantidade(itens, a, "QUANTIDADEAJUSTE"), 8);
  EXPECT_EQ(Quantidade(itens, b, "QUANTIDADEAJUSTE"), 4);
  EXPECT_EQ(Quantidade(itens, c, "QUANTIDADEAJUSTE"), -8);
}

TEST_F(ContagemFechamentoTest, TheInitialStockIsGeneratedOnceAndRefusedWithTheReasons) {
  const auto p = NovoProduto("P"), q = NovoProduto("Q");
  const auto primeira = NovaContagem({{p, 4}, {q, 1.5}});
  // Three counts, one for each ground of refusal: the first generates the initial stock, the
  // second comes too late, and the third already has an entry note and so counts as adjusted.
  const auto segunda = NovaContagem({{p, 1}});
  const auto ajustada = NovaContagem({{q, 1}});
  MarcaNFe(ajustada, 0, 901);

  EXPECT_EQ(Recusa([&] { TContagemEstoque::GerarEstoqueInicial(primeira); }), "aceito");
  // Origin type 11 marks the movements made by the initial stock. Movimentos joins the quantities
  // with spaces, so a second generation would show here as "4 4".
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 11"), "4");
  EXPECT_EQ(Movimentos(q, " AND esm_cd_tipo_doc_origem = 11"), "1.5");
  EXPECT_EQ(Recusa([&] { TContagemEstoque::GerarEstoqueInicial(primeira); }),
            "Contagem já gerou estoque inicial. Não é possível gerar novamente!");
  EXPECT_EQ(Recusa([&] { TContagemEstoque::GerarEstoqueInicial(ajustada); }),
            "Contagem já gerou ajuste. Não é possível gerar estoque inicial!");
  EXPECT_EQ(Recusa([&] { TContagemEstoque::GerarEstoqueInicial(segunda); }),
            "Já existe uma contagem que gerou estoque inicial. Não é possível gerar novamente!");
  // Two workstations past the checks at once: the table takes one count in "G" per company.
  TContagemEstoque corrida;
  // Sets the status directly through the record and so passes by the checks of
  // GerarEstoqueInicial. What refuses it is the database, which is the only guard left when two
  // stations act at the same moment.
  ASSERT_TRUE(corrida.Read(std::to_string(segunda)));
  corrida.SetCampo("STATUS", "G");
  EXPECT_THROW(corrida.Atualiza(), std::exception);
  // No filter on the origin this time: the refused second count, which holds 1 of the same
  // product, has left no movement of any kind.
  EXPECT_EQ(Movimentos(p), "4");

  Owner("INSERT INTO estoque_fechamento (esf_dt_inclusao, esf_dt_data, esf_cd_empresa) VALUES (current_date, "
        "'2026-10-31', " + std::to_string(empresa_) + ")");
  // The first count is still in "G", yet the reason is now the closing and no longer the earlier
  // count. The closing is therefore tested before the search for another generated count.
  EXPECT_EQ(Recusa([&] { TContagemEstoque::GerarEstoqueInicial(segunda); }),
            "Empresa já apresenta fechamento de estoque. Não é possível gerar estoque inicial!");
}

TEST_F(ContagemFechamentoTest, ACountTakesOneNFeOfEachKindAndGetsThemBackOneByOne) {
  const auto c = NovaContagem({{NovoProduto("P"), 1}});
  // Reads as status, entry note, slash, exit note: "J701/700". In SQL a null in any part would
  // make the whole text null, so "A0/0" also shows that a freed side is set to 0.
  const auto estado = [&] {
    return Valor("SELECT con_fl_status || con_cd_nfetipoentrada || '/' || con_cd_nfetiposaida FROM "
                 "contagem_estoque WHERE con_cd_contagem_estoque = " + std::to_string(c));
  };
  MarcaNFe(c, 1, 700);
  MarcaNFe(c, 1, 700);  // the same NF-e saved again
  MarcaNFe(c, 0, 701);
  // The exit side already holds 700. The same note may be saved again, but a different one is
  // refused, and the next check shows that the failed attempt changed neither side.
  EXPECT_THROW(MarcaNFe(c, 1, 702), std::exception);
  EXPECT_EQ(estado(), "J701/700");
  // Cancelling the exit note frees its side only; the entry one then opens the count again.
  LiberaOrigensNFe(*NotaDaContagem(700, 1));
  EXPECT_EQ(estado(), "J701/0");
  LiberaOrigensNFe(*NotaDaContagem(701, 0));
  EXPECT_EQ(estado(), "A0/0");
  // A count freed on both sides takes a new note, here with only the exit side filled.
  MarcaNFe(c, 1, 703);
  EXPECT_EQ(estado(), "J0/703");
}

TEST_F(ContagemFechamentoTest, PreCountsAreSummedPerProductIntoACount) {
  const auto p = NovoProduto("P"), q = NovoProduto("Q");
  Lancamento(p, 5, Date(2026, 12, 1));
  // Builds one line for NovaPreContagem as a SELECT of product and quantity.
  const auto s = [&](std::int64_t prod, double qt) { return "SELECT " + std::to_string(prod) + ", " + qv::text::NumeroGeral(qt); };
  const auto a = NovaPreContagem(1, s(p, 2) + " UNION ALL " + s(q, 1));
  const auto b = NovaPreContagem(2, s(p, 3));
  const auto c = NovaPreContagem(3, s(p, 4));
  // P appears in three pre-counts, 2 + 3 + 4 = 9, and Q in one. The conversion also works out the
  // adjustments: P has 5 in the ledger, so 9 - 5 = 4, and Q has none, so its adjustment is its
  // full count of 1.
  const auto contagens = ConvertePreContagemParaContagem(Origem({a, b, c}));
  ASSERT_EQ(contagens.size(), 1u);
  TContagemEstoque lida;
  ASSERT_TRUE(lida.Read(std::to_string(contagens[0])));
  EXPECT_EQ(lida.GetCampo("DESCRICAO").AsString(), "CONVERSÃO PRÉ CONTAGEM: 1");
  EXPECT_EQ(lida.GetCampo("STATUS").AsString(), "A");
  EXPECT_EQ(lida.GetCampo("CODLOCALESTOQUE").AsString(), std::to_string(principal_));
  ASSERT_EQ(lida.GetItensCount(), 2);
  for (const auto& i : lida.Itens()) {
    // The lines are told apart by product, so the test does not depend on the order in which they
    // are read.
    const bool deP = i->GetCampo("CODPRODUTO").TryInt64() == p;
    EXPECT_EQ(i->GetCampo("QUANTIDADE").TryDouble(), deP ? 9 : 1);
    EXPECT_EQ(i->GetCampo("QUANTIDADEAJUSTE").TryDouble(), deP ? 4 : 1);
  }
  // A pre-count that became a count goes to status G; one merged into a new pre-count goes to C,
  // as a later test shows.
  for (auto pc : {a, b, c}) EXPECT_EQ(Status(pc).substr(0, 1), "G");
}

TEST_F(ContagemFechamentoTest, ManyProductsBecomeCountsOf600InOneBatchOrNothing) {
  // Tests beside this one take keys of the same sequence meanwhile: the 1250 products are found by their
  // names, not by a range of keys.
  const std::string nome = "LOTE " + std::to_string(empresa_) + " ";
  // The company's key is part of the name, which keeps these products apart from those of a test
  // running at the same time. 1250 is two full counts of 600 and a rest of 50.
  Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, pro_cd_rede) SELECT '" +
        nome + "' || g, 0, 'N', 0, " + std::to_string(sessao_->IDRede()) + " FROM generate_series(1, 1250) g");
  const std::string deste = "FROM produto WHERE pro_ds_nome LIKE '" + nome + "%'";
  // The product with the highest key is the one used to make the third count fail, and the one
  // that appears in both pre-counts.
  const auto ultimo = std::stoll(Owner("SELECT max(pro_cd_produto) " + deste));
  const std::string todos = "SELECT pro_cd_produto, 1 " + deste;
  const auto a = NovaPreContagem(10, todos);
  const auto b = NovaPreContagem(11, "SELECT " + std::to_string(ultimo) + ", 2");
  auto contagensDaEmpresa = [&] {
    return Valor("SELECT count(*) FROM contagem_estoque WHERE con_cd_empresa = " + std::to_string(empresa_));
  };

  // A statement failing in the third count leaves no count and the pre-counts open.
  const std::string gatilho = "qv_falha_" + std::to_string(empresa_);
  // The trigger raises an error for this one product only, so inserts by other tests into the same
  // table go through. The company in its name avoids a clash between two runs.
  Owner("CREATE FUNCTION " + gatilho + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.coi_cd_produto = " +
        std::to_string(ultimo) + " THEN RAISE EXCEPTION 'falha de teste'; END IF; RETURN NEW; END $$; "
        "CREATE TRIGGER " + gatilho + " BEFORE INSERT ON contagem_estoque_item FOR EACH ROW EXECUTE FUNCTION " +
        gatilho + "()");
  // By the time the last product is reached, two counts of 600 have already been built. The checks
  // below show that they are undone too and that the pre-count is still open.
  EXPECT_THROW(ConvertePreContagemParaContagem(Origem({a, b})), std::exception);
  // The trigger goes first because it depends on the function. Both must be gone before the second
  // attempt, which would otherwise meet the same error.
  Owner("DROP TRIGGER " + gatilho + " ON contagem_estoque_item; DROP FUNCTION " + gatilho + "()");
  EXPECT_EQ(contagensDaEmpresa(), "0");
  EXPECT_EQ(Status(a).substr(0, 1), "A");

  // The same two pre-counts are used again, which works only because the failed attempt left them
  // in status A.
  const auto contagens = ConvertePreContagemParaContagem(Origem({a, b}));
  ASSERT_EQ(contagens.size(), 3u);
  std::string linhas;
  for (std::size_t i = 0; i < contagens.size(); ++i) {
    linhas += Valor("SELECT con_ds_descricao || ' ' || (SELECT count(*) FROM contagem_estoque_item WHERE "
                    "coi_cd_contagem_estoque = c.con_cd_contagem_estoque) FROM contagem_estoque c WHERE "
                    "con_cd_contagem_estoque = " + std::to_string(contagens[i])) + "\n";
  }
  // The 600, 600 and 50 lines add up to 1250 and not 1251: the second pre-count's product is
  // already in the first, so it raises that line to 1 + 2 = 3 instead of adding a new one. The
  // number in the description is the count's place in the batch.
  EXPECT_EQ(linhas, "CONVERSÃO PRÉ CONTAGEM: 1 600\nCONVERSÃO PRÉ CONTAGEM: 2 600\nCONVERSÃO PRÉ CONTAGEM: 3 50\n");
  EXPECT_EQ(Valor("SELECT coi_vl_quantidade::float8 FROM contagem_estoque_item WHERE coi_cd_produto = " +
                  std::to_string(ultimo)),
            "3");
  EXPECT_EQ(Status(a).substr(0, 1), "G");
  EXPECT_EQ(Status(b).substr(0, 1), "G");
}

TEST_F(ContagemFechamentoTest, PreCountsBecomeANewPreCountAndAreFreedWhenItIsDeleted) {
  const auto p = NovoProduto("P");
  const auto s = "SELECT " + std::to_string(p) + ", ";
  const auto a = NovaPreContagem(12, s + "2");
  const auto b = NovaPreContagem(15, s + "3.5");
  const auto livre = NovaPreContagem(16, s + "1");
  // Takes both sets of codes in the same order: the keys select the pre-counts, the external codes
  // 12 and 15 appear in the description. The quantities are summed as 2 + 3.5 = 5.5.
  const auto nova = ConvertePreContagemParaNovaPreContagem(Origem({a, b}, {12, 15}));
  TPreContagem lida;
  ASSERT_TRUE(lida.Read(std::to_string(nova)));
  EXPECT_EQ(lida.GetCampo("DESCRICAO").AsString(), "CONVERSÃO PRÉ CONTAGEM Nº: 12, 15");
  EXPECT_EQ(lida.GetCampo("STATUS").AsString(), "A");
  ASSERT_EQ(lida.GetItensCount(), 1);
  EXPECT_EQ(lida.Itens()[0]->GetCampo("QUANTIDADE").TryDouble(), 5.5);
  EXPECT_EQ(Status(a), "C/" + std::to_string(nova));
  EXPECT_EQ(Status(b), "C/" + std::to_string(nova));

  // Deleting the merged pre-count gives its sources back. They return to "A" with the link set to
  // 0, while the third one, never part of the conversion, keeps its null link.
  lida.Apagar();
  EXPECT_EQ(Status(a), "A/0");
  EXPECT_EQ(Status(b), "A/0");
  EXPECT_EQ(Status(livre), "A/");
}

TEST_F(ContagemFechamentoTest, MonthsAreClosedInAChainWithTheirAdjustments) {
  const auto p = NovoProduto("P"), q = NovoProduto("Q");
  // The movements fall before, within and after October, so each column of the line has its own
  // source: 10 initial, 5 in, 3 out and 2 after the period.
  Lancamento(p, 10, Date(2026, 9, 10));
  Lancamento(p, 5, Date(2026, 10, 5));
  Lancamento(p, -3, Date(2026, 10, 20));
  Lancamento(p, 2, Date(2026, 11, 2));
  Lancamento(q, 1, Date(2026, 11, 3));
  qv::data::DataSet itens;
  const Date outubro(2026, 10, 1);
  TFechamentoEstoque::GeraItensFechamento(itens, outubro);
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(p)}));
  std::string linha;
  for (const char* c : {"INICIAL", "ENTRADAS", "SAIDAS", "POSPERIODO", "ATUAL", "ESTOQUEMENSAL", "APURADA", "AJUSTADA"})
    linha += Numero(itens.FieldByName(c).AsFloat()) + " ";
  // The ledger gives 10 + 5 - 3 = 12 for the month; 12 + 2 equals the current 14, so nothing needs
  // adjusting.
  EXPECT_EQ(linha, "10 5 -3 2 14 12 14 0 ");
  EXPECT_EQ(itens.FieldByName("CODESTOQUE").AsInteger(), principal_);

  // The first closing's initial quantity is typed: 12 where the ledger says 10 asks for +2.
  itens.Edit();
  itens.FieldByName("INICIAL").SetValue(12.0);
  // Called while the line is still being edited, so the new result is posted together with the
  // typed quantity. Now 12 + 5 - 3 + 2 = 16, which is 2 above the current 14.
  TFechamentoEstoque::CalculaLinha(itens);
  itens.Post();
  EXPECT_EQ(itens.FieldByName("AJUSTADA").AsFloat(), 2);
  // Lines generated for October cannot be saved as another month.
  EXPECT_THROW(TFechamentoEstoque::Grava(itens, Date(2026, 9, 1), outubro), AppError);
  // The second argument is the month to save and the third the month the lines were generated for;
  // the two must agree. Any day of the month will do, as the closing is stored under its last day.
  const auto out = TFechamentoEstoque::Grava(itens, outubro, outubro);
  EXPECT_EQ(Valor("SELECT to_char(esf_dt_data, 'DD/MM/YYYY') FROM estoque_fechamento WHERE esf_cd_estoque_fechamento = " +
                  std::to_string(out)),
            "31/10/2026");
  // Origin type 4 marks the movements of a closing. The adjustment of 2 is posted to the ledger,
  // so the current stock of P rises from 14 to 16.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 4"), "2");
  // Q moved only after October: its line still has quantities and is stored.
  EXPECT_EQ(Valor("SELECT count(*) FROM estoque_fechamento_item WHERE esf_cd_estoque_fechamento = " +
                  std::to_string(out)),
            "2");

  // November follows October (the server's date is in December); its initial quantity is October's stock.
  TFechamentoEstoque::GeraItensFechamento(itens, Date(2026, 11, 30));
  // November starts from October's closed 14, typed correction included. Adding the 2 of 2
  // November gives 16, which equals the current stock after the adjustment, so no new one is due.
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(p)}));
  EXPECT_EQ(itens.FieldByName("INICIAL").AsFloat(), 14);
  EXPECT_EQ(itens.FieldByName("AJUSTADA").AsFloat(), 0);
  // A month that has not ended, or one that skips the chain, is refused.
  EXPECT_EQ(Recusa([&] { TFechamentoEstoque::Grava(itens, Date(2026, 12, 1), Date(2026, 12, 1)); }),
            "Não é possível gerar fechamento de estoque para esse período");
  const auto nov = TFechamentoEstoque::Grava(itens, Date(2026, 11, 30), Date(2026, 11, 30));

  EXPECT_EQ(Recusa([&] { TFechamentoEstoque::Exclui(out); }), "Somente poderá ser excluído o último fechamento");
  // The closings go in reverse order, newest first, because each one is the base of the next.
  TFechamentoEstoque::Exclui(nov);
  TFechamentoEstoque::Exclui(out);
  // Deleting October does not remove its movement but posts the opposite one, -2. November had no
  // adjustment and adds nothing here, and the stock is back at 10 + 5 - 3 + 2 = 14.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 4"), "2 -2");
  EXPECT_EQ(Fiscal(p), 14);
}

TEST_F(ContagemFechamentoTest, UseAndConsumptionWithdrawalsAreCheckedPerLocation) {
  const auto p = NovoProduto("P"), semEstoque = NovoProduto("S");
  const auto outro = NovoLocal("ALMOXARIFADO", "N");
  // Use and consumption has a ledger of its own, which must be filled directly for these tests: 10
  // in the principal location and 1 in the other.
  GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, principal_, 10, 0, 0, qv::data::Variant(Date(2026, 12, 1)));
  GravaLinhaSimples("TEstoqueMovimentoUsoConsumo", p, outro, 1, 0, 0, qv::data::Variant(Date(2026, 12, 1)));
  EXPECT_TRUE(TControleUsoConsumo::PossuiEstoque(p));
  EXPECT_FALSE(TControleUsoConsumo::PossuiEstoque(semEstoque));
  using R = TControleUsoConsumo::Retirada;
  // The first list holds the withdrawals asked for, the second those the document already has
  // stored. An empty answer means accepted.
  const auto valida = [](std::vector<R> l, std::vector<R> c = {}) { return TControleUsoConsumo::ValidaRetiradas(l, c); };
  EXPECT_EQ(valida({{p, principal_, 10}}), "");
  // Lines of the same product and location are added before the comparison: 6 + 5 = 11 is more
  // than 10, although each line alone would fit. The next case asks 2 where only 1 lies, and the
  // stock of the principal location does not help.
  EXPECT_EQ(valida({{p, principal_, 6}, {p, principal_, 5}}), "Quantidade inválida!");
  EXPECT_EQ(valida({{p, outro, 2}}), "Quantidade inválida!");
  EXPECT_EQ(valida({{p, principal_, 0}}), "Quantidade inválida!");
  EXPECT_EQ(valida({{0, principal_, 1}}), "Produto não encontrado!");

  TControleUsoConsumo doc;
  doc.SetCampo("DESCRICAO", "LIMPEZA");
  doc.SetCampo("RETIRADOPOR", responsavel_);
  doc.SetCampo("USUARIO", 1);
  doc.SetCampo("DATAINCLUSAO", Date(2026, 12, 10));
  auto item = std::make_shared<qv::core::TClasseBase>("TControleUsoConsumoProduto");
  item->SetCampo("CODPRODUTO", p);
  item->SetCampo("QUANTIDADE", 2.0);
  item->SetCampo("LOCALESTOQUE", principal_);
  doc.AddItem(item);
  // Saving the document posts the withdrawal, so 8 of the 10 are left in the principal location.
  doc.Insere();
  const auto codigo = doc.GetCampo("CODIGO").AsString();
  TControleUsoConsumo lido;
  ASSERT_TRUE(lido.Read(codigo));
  // The document's own 2 count as available again when it is edited: 8 left + 2 allow 10.
  EXPECT_EQ(valida({{p, principal_, 10}}, {{p, principal_, 2}}), "");
  // The same request without the document's own lines is refused, since only 8 are left.
  EXPECT_EQ(valida({{p, principal_, 10}}), "Quantidade inválida!");
  lido.Itens()[0]->SetCampo("QUANTIDADE", 3.0);
  lido.Atualiza();
  // An edit does not change the posted movement: it returns the old 2 and then withdraws 3. The
  // ledger keeps the whole history.
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p, " AND emu_cd_tipo_doc_origem = 1"), "-2 2 -3");
  // The document is read again so that the deletion works from the stored 3; it then returns them,
  // and the location is back at 10.
  ASSERT_TRUE(lido.Read(codigo));
  lido.Apagar();
  EXPECT_EQ(Linhas("estoque_movimento_uso_consumo", "emu", p, " AND emu_cd_tipo_doc_origem = 1"), "-2 2 -3 3");
  EXPECT_EQ(TControleUsoConsumo::EstoqueLocal(p, principal_), 10);
}

TEST_F(ContagemFechamentoTest, AProductionIsProducedOnceAndCancelledWithAJustification) {
  // The finished product has SAL in its registered composition, but this production lists FARINHA
  // instead. The movements follow the lines of the production.
  const auto insumo = NovoProduto("FARINHA"), composto = NovoProduto("PAO", {{NovoProduto("SAL"), 1}});
  TProducao p;
  // G is the waiting status, in which a production can still be changed.
  p.SetCampo("STATUS", "G");
  p.SetCampo("DATACADASTRO", Date(2026, 12, 10));
  p.SetCampo("TIPODOCUMENTO", 0);
  auto linha = std::make_shared<qv::core::TClasseBase>("TProducaoProduto");
  linha->SetCampo("CODPRODUTO", composto);
  linha->SetCampo("QUANTIDADE", 2.0);
  linha->SetCampo("CUSTOUNITARIO", TProducao::CustoLinha(10.00 + 5.555, 2, 0));
  linha->SetCampo("LOCALESTOQUE", principal_);
  auto i = std::make_shared<qv::core::TClasseBase>("TProducaoProdutoItem");
  i->SetCampo("CODPRODUTO", insumo);
  i->SetCampo("QUANTIDADE", 3.0);
  i->SetCampo("QUANTIDADEUNITARIA", TProducao::QuantidadeUnitaria(3, 2, 0));
  i->SetCampo("LOCALESTOQUE", principal_);
  i->SetCampo("PERMITEALTERAR", "S");
  linha->AddItem(i);
  p.ListaProducaoProduto.push_back(linha);
  p.Insere();
  const auto codigo = p.GetCampo("CODIGO").TryInt64().value_or(0);
  // Saving a waiting production moves no stock; that happens only in Produzir.
  EXPECT_EQ(Movimentos(composto), "");

  std::string faltas;
  // Produzir hands the list of missing materials to the callback and lets it decide. Here the
  // answer is no: the call returns false and the production stays as it was.
  EXPECT_FALSE(TProducao::Produzir(codigo, [&](const std::string& f) {
    faltas = f;
    return false;
  }));
  EXPECT_EQ(faltas, "\r\nCod: " + std::to_string(insumo) + " - FARINHA Quantidade: 3,00");
  EXPECT_EQ(Movimentos(composto), "");

  // Two workstations that read the waiting production: the second authorisation is refused.
  TProducao outra;
  // Read before the production goes through, so this copy still believes that it is waiting.
  ASSERT_TRUE(outra.Read(std::to_string(codigo)));
  outra.CarregaProdutos();
  // Going on in spite of the shortage is allowed, and takes the ingredient to -3. The stale copy's
  // update is then refused, so the finished product enters once, as the single "2" shows.
  EXPECT_TRUE(TProducao::Produzir(codigo, [](const std::string&) { return true; }));
  outra.SetCampo("STATUS", "A");
  outra.SetCampo("DATAAUTORIZACAO", Date::Hoje());
  EXPECT_THROW(outra.Atualiza(), std::exception);
  EXPECT_EQ(Movimentos(composto, " AND esm_cd_tipo_doc_origem = 5"), "2");
  EXPECT_EQ(Movimentos(insumo, " AND esm_cd_tipo_doc_origem = 5"), "-3");
  // Producing also writes the line's unit cost, (10.00 + 5.555) / 2 rounded to 7.78, to the
  // finished product.
  EXPECT_EQ(Valor("SELECT pro_vl_custo::float8 FROM produto WHERE pro_cd_produto = " + std::to_string(composto)),
            "7.78");
  EXPECT_EQ(Recusa([&] { TProducao::Produzir(codigo, [](const std::string&) { return true; }); }),
            "Esta produção está Autorizado, não é possível realizar alterações. ");

  // This text has 14 characters, one short of the minimum.
  EXPECT_EQ(Recusa([&] { TProducao::Cancelar(codigo, "CURTO DEMAIS!!"); }),
            "É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento");
  // 120 characters is the longest text accepted. It is passed with spaces around it and must be
  // stored without them.
  const std::string motivo(120, 'M');
  EXPECT_TRUE(TProducao::Cancelar(codigo, "  " + motivo + " "));
  // A second cancellation answers false and throws nothing. The checks below find one reversal for
  // each product, not two.
  EXPECT_FALSE(TProducao::Cancelar(codigo, motivo));
  EXPECT_EQ(Valor("SELECT prd_ds_motivo FROM producao WHERE prd_cd_prd = " + std::to_string(codigo)), motivo);
  EXPECT_EQ(Movimentos(composto, " AND esm_cd_tipo_doc_origem = 5"), "2 -2");
  EXPECT_EQ(Movimentos(insumo, " AND esm_cd_tipo_doc_origem = 5"), "-3 3");
}

// ---------------------------------------------------------------- inventory

// Inventory lines (product, month quantity, unit cost, current quantity), their base costs as generated.
void LinhasInventario(DataSet& itens, std::vector<std::tuple<std::int64_t, double, double, double>> linhas) {
  // CriaItens starts the lines afresh, so a test can call this helper repeatedly on the same data
  // set and find only the latest lines in it.
  TFechamentoInventario::CriaItens(itens);
  for (auto [p, q, c, atual] : linhas) {
    itens.Append();
    itens.FieldByName("CODPRODUTO").SetValue(qv::data::Variant(p));
    itens.FieldByName("ESTOQUEMENSAL").SetValue(qv::data::Variant(q));
    itens.FieldByName("VALORCUSTO").SetValue(qv::data::Variant(c));
    // Kept apart from VALORCUSTO, which a proposal overwrites. This is the cost a further proposal
    // starts from.
    itens.FieldByName("CUSTOORIGINALITEM").SetValue(qv::data::Variant(c));
    itens.FieldByName("ATUAL").SetValue(qv::data::Variant(atual));
    itens.FieldByName("VALORVENDA").SetValue(qv::data::Variant(qv::data::Currency::FromInt(1)));
    itens.Post();
    TFechamentoInventario::CalculaLinha(itens);
  }
}
std::string Custos(DataSet& itens) {
  // Passes the costs through Currency, so the comparison is not disturbed by the fractions of a
  // double. The loop leaves the cursor at the end.
  std::string r;
  for (itens.First(); !itens.Eof(); itens.Next())
    r += (r.empty() ? "" : " ") + qv::data::Currency::FromDouble(itens.FieldByName("VALORCUSTO").AsFloat()).ToString();
  return r;
}

TEST_F(ContagemFechamentoTest, TheInventoryCostProposalScalesPositiveLinesAndCorrectsTheCentsFromTheLast) {
  using qv::data::Currency;
  DataSet itens;
  // Scaled exactly: no correction; zero and negative quantities are left alone.
  LinhasInventario(itens, {{1, 2, 10, 0}, {2, 3, 5, 0}, {3, 0, 7, 0}, {4, -1, 4, 0}});
  // The second argument is the total wanted, the third the total the lines had: 70 / 35 doubles
  // the costs 10 and 5, and 2 x 20 + 3 x 10 = 70. The return value is the total reached, which
  // need not be the one asked for.
  EXPECT_EQ(TFechamentoInventario::PropoeCustoTotal(itens, Currency::FromInt(70), Currency::FromInt(35)),
            Currency::FromInt(70));
  EXPECT_EQ(Custos(itens), "20 10 7 4");
  // The base stays the generated costs: a second proposal starts from them again.
  EXPECT_EQ(TFechamentoInventario::PropoeCustoTotal(itens, Currency::FromInt(35), Currency::FromInt(35)),
            Currency::FromInt(35));
  // Starting from the doubled costs, the factor 35 / 35 would have left 20 and 10 in place.
  EXPECT_EQ(Custos(itens), "10 5 7 4");
  // 116.67 % gives 7.02 for 7.00: the last line gives a cent a unit (6.99), the line before cannot
  // take back a third of a cent, and the difference stays.
  LinhasInventario(itens, {{1, 3, 1, 0}, {2, 3, 1, 0}});
  // The lines come to 3 x 1.17 + 3 x 1.16 = 3.51 + 3.48 = 6.99, and that is what is returned
  // instead of the 7 asked for.
  EXPECT_EQ(TFechamentoInventario::PropoeCustoTotal(itens, Currency::FromInt(7), Currency::FromInt(6)),
            *Currency::Parse("6.99"));
  EXPECT_EQ(Custos(itens), "1.17 1.16");

  // The only line with a quantity has a negative cost, so no positive line is there to carry the
  // proposal.
  LinhasInventario(itens, {{1, 2, -1, 0}});
  EXPECT_THROW(TFechamentoInventario::PropoeCustoTotal(itens, Currency::FromInt(5), Currency::FromInt(5)), AppError);
  // With a quantity of 0 there is nothing to spread the total over. This is refused for a base of
  // zero, which could give no factor, and for a base of 5 as well.
  for (auto base : {Currency(), Currency::FromInt(5)}) {
    LinhasInventario(itens, {{1, 0, 3, 1}});
    EXPECT_THROW(TFechamentoInventario::PropoeCustoTotal(itens, Currency::FromInt(5), base), AppError);
  }
}

TEST_F(ContagemFechamentoTest, ZeroingNegativeQuantitiesTakesTheirTotalsOutOfTheInventoryTotal) {
  using qv::data::Currency;
  DataSet itens;
  LinhasInventario(itens, {{1, 2, 10, 0}, {2, -1, 4, 0}, {3, -2, 1.5, 0}});
  // 2 x 10 - 1 x 4 - 2 x 1.5 = 13: negative quantities lower the total.
  const Currency total = TFechamentoInventario::Total(itens);
  EXPECT_EQ(total, Currency::FromInt(13));
  // The condition picks the lines to set to zero. Their totals, -4 and -3, are taken out of the
  // total passed in, 13 + 4 + 3 = 20, and a full recount must give the same figure.
  EXPECT_EQ(TFechamentoInventario::ZeraQuantidades(
                itens, [](DataSet& d) { return d.FieldByName("ESTOQUEMENSAL").AsFloat() < 0; }, total),
            Currency::FromInt(20));
  EXPECT_EQ(TFechamentoInventario::Total(itens), Currency::FromInt(20));
  EXPECT_EQ(TFechamentoInventario::RecusaGravar(itens), "");
  // Two separate grounds for refusing to save: a negative cost with a positive quantity here, and
  // a negative quantity with a positive cost below.
  LinhasInventario(itens, {{1, 2, -10, 0}});
  EXPECT_EQ(TFechamentoInventario::RecusaGravar(itens), "Existe(m) produto(s) com valor de custo negativo. Favor Verificar!");
  LinhasInventario(itens, {{1, -2, 10, 0}});
  EXPECT_EQ(TFechamentoInventario::RecusaGravar(itens),
            "Existe(m) produto(s) com o estoque mensal negativo. Favor Verificar!");
}

TEST_F(ContagemFechamentoTest, AnInventoryIsStoredAtMonthEndWithItsLinesAndReplacedWhole) {
  const auto a = NovoProduto("A"), b = NovoProduto("B"), c = NovoProduto("C");
  DataSet itens;
  // c has no stock either way: left out.
  LinhasInventario(itens, {{a, 2, 1.255, 2}, {b, 0, 3, 4}, {c, 0, 9, 0}});
  // Key 0 asks for a new inventory. The third argument may be any day of the month, and the last
  // one is the current date, here after the month's end.
  const auto codigo = TFechamentoInventario::Grava(itens, 0, Date(2026, 10, 7), Date(2026, 11, 2));
  // Joins the date, the total and the lines, sorted by product, into one text. b had nothing in
  // the month but has 4 now, so its line is stored with 0.
  const auto estado = [&] {
    const std::string k = std::to_string(codigo);
    return Valor("SELECT (SELECT esi_dt_data || ' ' || trim_scale(esi_vl_custototal::numeric) FROM estoque_inventario "
                 "WHERE esi_cd_estoque_inventario = " + k + ") || ' ' || (SELECT string_agg(efi_cd_produto || ':' || "
                 "trim_scale(efi_vl_quantidadeperiodo::numeric), ',' ORDER BY efi_cd_produto) FROM "
                 "estoque_inventario_item WHERE efi_cd_estoque_inventario = " + k + ")");
  };
  // 2 x 1.255 = 2.51.
  EXPECT_EQ(estado(), "2026-10-31 2.51 " + std::to_string(a) + ":2," + std::to_string(b) + ":0");
  // A second new inventory for October is refused; with the key of the existing one, as below, the
  // same month is accepted.
  EXPECT_THROW(TFechamentoInventario::Grava(itens, 0, Date(2026, 10, 1), Date::Hoje()), AppError);
  // Edited: its lines are the ones saved now, the total theirs.
  LinhasInventario(itens, {{b, 5, 2, 4}});
  // The same key comes back, and a's line is gone because the new list does not contain it. The
  // total is recalculated as 5 x 2 = 10.
  EXPECT_EQ(TFechamentoInventario::Grava(itens, codigo, Date(2026, 10, 31), Date::Hoje()), codigo);
  EXPECT_EQ(estado(), "2026-10-31 10 " + std::to_string(b) + ":5");
}

}  // namespace
}  // namespace qv::estoque::teste
