// The quotation record on the local application server: numbers per company from the server's
// counter and unique, header and items saved in one batch and reopened with their own items only,
// item rows kept, removed and added, a quotation without a seller refused, the search list's filters,
// the stock check per quotation, and the order made from it capturing it and its delete reopening it.
#include "sales/Orcamento.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "sales/Pedido.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas {
namespace {

using qv::core::GatewaySQL;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;

// Saves quotations through the record class and checks them by reading them back, by the search
// list or by plain SQL. Itens fills an item dataset, Novo saves it under a new header and returns
// the key, and Produtos shows what the table then holds. SetUp makes the client and seller that
// Novo uses. Several tests expect numbers counted from 1, so they depend on the fixture giving
// them a company that has no quotations yet.
class OrcamentoTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A failed assertion or a skip in the base SetUp returns from that function alone, so without
    // this check the lines below would go on with a fixture that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesVendas();
    RegistraClassesOrcamento();
    // The company's key in the name ties it to this fixture's client; the reopening test compares
    // the whole name.
    cliente_ = Pessoa("CLIENTE ORCAMENTO " + std::to_string(empresa_));
    vendedor_ = Pessoa("VENDEDOR ORCAMENTO");
  }

  std::int64_t Pessoa(const std::string& nome) {
    return std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('" + nome + "', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
  }

  // The window's item dataset with (product, quantity, price) rows in order.
  static void Itens(DataSet& cds, std::vector<std::tuple<std::int64_t, double, const char*>> linhas) {
    qv::core::TClasseBase("TOrcamentoItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    int ordem = 0;
    for (auto [produto, q, vu] : linhas) {
      cds.Append();
      // Order numbers start at 1 and follow the order of the list, whatever the products' keys
      // are.
      cds.FieldByName("ORDEMITEM").SetValue(Variant(++ordem));
      cds.FieldByName("CODPRODUTO").SetValue(Variant(produto));
      cds.FieldByName("QUANTIDADE").SetValue(Variant(q));
      cds.FieldByName("VALORUNITARIO").SetValue(Variant(*Currency::Parse(vu)));
      // The net value repeats the unit price and ignores the quantity: {a, 3, "19.99"} stores
      // 19.99, not 59.97. A test that needs line totals can't take them from here.
      cds.FieldByName("VALORLIQUIDO").SetValue(Variant(*Currency::Parse(vu)));
      cds.FieldByName("CUSTOUNITARIO").SetValue(Variant(Currency()));
      cds.FieldByName("VALORCUSTOTAL").SetValue(Variant(Currency()));
      cds.FieldByName("PERCENTUALREDBC").SetValue(Variant(0.0));
      cds.Post();
    }
  }

  // A seller of -1 means the fixture's own, 0 leaves CODVENDEDOR unset so that a test can provoke
  // the refusal, and a positive key is used as given. On failure the batch is rolled back and the
  // exception goes on to the test.
  std::int64_t Novo(DataSet& itens, std::int64_t vendedor = -1, const char* status = "A") {
    TOrcamento o;
    // The client is read from cliente_ at the time of the call, which lets the search test swap it
    // for a single quotation.
    o.SetCampo("CODDESTINATARIO", cliente_);
    if (vendedor != 0) o.SetCampo("CODVENDEDOR", vendedor < 0 ? vendedor_ : vendedor);
    // The date is fixed because the search test's range ends on this very day and must still
    // include it.
    o.SetCampo("DATAEMISSAO", qv::data::Date(2026, 12, 18));
    o.SetCampo("STATUS", status);
    o.SetCampo("AVISTAAPRAZO", 1);
    o.SetCampo("VALORBRUTO", Currency::FromInt(10));
    o.SetCampo("VALORLIQUIDO", Currency::FromInt(10));
    GatewaySQL().AbreTransacaoWeb();
    try {
      o.preencheItens("TOrcamentoItem", itens);
      o.Insere();
      GatewaySQL().ComiteWeb("TOrcamento");
    } catch (...) {
      // The gateway is shared by later saves, so a batch that failed halfway is closed here before
      // the exception leaves.
      GatewaySQL().RollbackWeb();
      throw;
    }
    return o.GetCampo("CODIGO").AsInt64();
  }

  // Gives "product:order" pairs sorted by order, such as "12:1 15:2", straight from the table, so
  // the check does not lean on the record class that wrote them.
  std::string Produtos(std::int64_t orcamento) {
    return Valor("SELECT string_agg(ori_cd_produto::text || ':' || ori_cd_ordem, ' ' ORDER BY ori_cd_ordem) "
                 "FROM orcamento_item WHERE ori_cd_orcamento = " + std::to_string(orcamento));
  }

  std::int64_t cliente_ = 0, vendedor_ = 0;
};

TEST_F(OrcamentoTest, NumbersRunPerCompanyFromTheCounterAndStayUnique) {
  EXPECT_EQ(TOrcamento::GetNumeroOrcamento(), 1) << "a company without quotations starts at 1";
  const std::string outra = std::to_string(qv::estoque::teste::NovaEmpresa());
  // Plain SQL puts in 57 for this company and 900 for another. The next number must be 57 + 1 =
  // 58, which shows that it passes numbers already taken here and ignores the other company's.
  Owner("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento) VALUES (" + std::to_string(empresa_) +
        ", 57), (" + outra + ", 900)");
  EXPECT_EQ(TOrcamento::GetNumeroOrcamento(), 58);
  // This insert does not go through TOrcamento, so the refusal of the repeated number has to come
  // from the database itself.
  EXPECT_THROW(Owner("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento) VALUES (" +
                     std::to_string(empresa_) + ", 57)"),
               std::exception);
  // The earlier column name follows the new one for readers written against it.
  EXPECT_EQ(Valor("SELECT max(orc_cd_numero) FROM orcamento WHERE orc_cd_empresa = " + std::to_string(empresa_)), "57");
}

TEST_F(OrcamentoTest, SavedWithItsItemsReopenedAloneAndEditedRowByRow) {
  const auto a = NovoProduto("A"), b = NovoProduto("B"), c = NovoProduto("C");
  // The base reduction is required of an item, as the product register requires it.
  Owner("UPDATE produto SET pro_vl_percentreducaobc = 0 WHERE pro_cd_produto IN (" + std::to_string(a) + ", " +
        std::to_string(b) + ", " + std::to_string(c) + ")");
  DataSet itens, outros;
  Itens(itens, {{a, 3, "19.99"}, {b, 1, "5.00"}});
  Itens(outros, {{c, 1, "1.00"}});
  const auto codigo = Novo(itens);
  // This second quotation gives the read below foreign items that it could wrongly pick up.
  Novo(outros);
  ASSERT_GT(codigo, 0);
  // After the save the caller's dataset carries the items' keys, so they can be compared without
  // another read.
  itens.First();
  const auto k1 = itens.FieldByName("CODIGO").AsInteger();
  itens.Next();
  EXPECT_EQ(itens.FieldByName("CODIGO").AsInteger(), k1 + 1) << "keys of one range, in item order";

  TOrcamento lido;
  ASSERT_TRUE(lido.Read(std::to_string(codigo)));
  EXPECT_EQ(lido.GetCampo("CODEMPRESA").AsInt64(), empresa_);
  EXPECT_EQ(lido.GetCampo("STATUS").AsString(), "A");
  ASSERT_EQ(lido.ListItem().size(), 2u) << "items of another quotation never appear";
  EXPECT_EQ(lido.GetCampo("NOMEDESTINATARIO").AsString(), "CLIENTE ORCAMENTO " + std::to_string(empresa_));

  // Edit as the window does: drop the first row, keep the second, add one.
  DataSet cds;
  qv::core::TClasseBase("TOrcamentoItem").CriaCamposCDS(cds, true);
  cds.CreateDataSet();
  qv::core::TClasseBase::ListToClientDataSet(lido.ListItem(), cds);
  // The rows are recorded as they were read, so this must come before the edits. preencheItens
  // later hands over the edited rows, and the save needs both states to know which row was
  // removed, kept or added.
  lido.preencheItensOld("TOrcamentoItem", cds);
  cds.First();
  cds.Delete();
  // With a's row gone, the cursor goes back to b's, which moves from order 2 to 1. The row for c
  // is then added as 2, hence the expected "b:1 c:2".
  cds.First();
  cds.Edit();
  cds.FieldByName("ORDEMITEM").SetValue(Variant(1));
  cds.Post();
  cds.Append();
  cds.FieldByName("ORDEMITEM").SetValue(Variant(2));
  cds.FieldByName("CODPRODUTO").SetValue(Variant(c));
  cds.FieldByName("QUANTIDADE").SetValue(Variant(2.0));
  for (const char* f : {"VALORUNITARIO", "VALORLIQUIDO", "CUSTOUNITARIO", "VALORCUSTOTAL"})
    cds.FieldByName(f).SetValue(Variant(Currency::FromInt(1)));
  cds.FieldByName("PERCENTUALREDBC").SetValue(Variant(0.0));
  cds.Post();
  GatewaySQL().AbreTransacaoWeb();
  lido.preencheItens("TOrcamentoItem", cds);
  lido.Atualiza();
  GatewaySQL().ComiteWeb("TOrcamento");
  EXPECT_EQ(Produtos(codigo), std::to_string(b) + ":1 " + std::to_string(c) + ":2");

  // Another company never finds it.
  sessao_->empresa = qv::estoque::teste::NovaEmpresa();
  // The key is the same and exists, but the session now belongs to a new company, so Read must
  // answer false.
  TOrcamento alheio;
  EXPECT_FALSE(alheio.Read(std::to_string(codigo)));
}

TEST_F(OrcamentoTest, WithoutASellerNothingIsWrittenWithoutTermOrAddressItIs) {
  const auto a = NovoProduto("A");
  DataSet itens;
  Itens(itens, {{a, 1, "2.00"}});
  // ADD_FAILURE reports a save that goes through. An exception of another type is not caught here
  // and fails the test as well.
  try {
    Novo(itens, 0);
    ADD_FAILURE() << "saved without a seller";
  } catch (const qv::core::AppError& e) {
    // Message and detail are joined so that the checks hold whichever of the two carries the list
    // of fields.
    const std::string texto = std::string(e.what()) + " " + e.Detalhe();
    EXPECT_NE(texto.find("Obrigatório(s) preenchimento do(s) Campo(s):\r"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Código Vendedor"), std::string::npos) << texto;
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM orcamento WHERE orc_cd_empresa = " + std::to_string(empresa_)), "0");
  // The same dataset is saved again, so the refused attempt must have left its rows usable.
  EXPECT_GT(Novo(itens), 0) << "payment term and delivery address are optional";
}

TEST_F(OrcamentoTest, SearchListFiltersByNumberNameStatusAndDate) {
  const auto a = NovoProduto("A");
  DataSet i1, i2, i3;
  Itens(i1, {{a, 1, "1.00"}});
  Itens(i2, {{a, 1, "1.00"}});
  Itens(i3, {{a, 1, "1.00"}});
  // Three quotations are told apart by one trait or two: 2 has status C, and 3 has another client
  // and, after the update below, a date in November.
  Novo(i1);
  Novo(i2, -1, "C");
  const auto outroCliente = cliente_;
  cliente_ = Pessoa("OUTRA PESSOA");
  Novo(i3);
  cliente_ = outroCliente;
  Owner("UPDATE orcamento SET orc_dt_emissao = DATE '2026-11-01' WHERE orc_cd_numeroorcamento = 3 AND "
        "orc_cd_empresa = " + std::to_string(empresa_));

  // Joins the numbers in the order the list returns them, so the expectations check its sorting as
  // well as its filters. An empty list gives an empty string.
  auto numeros = [](const FiltroOrcamento& f) {
    DataSet ds;
    PesquisaOrcamentos(f, ds);
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += (r.empty() ? "" : " ") + ds.FieldByName("NUMEROORCAMENTO").AsString();
    return r;
  };
  EXPECT_EQ(numeros({}), "1 2 3");
  EXPECT_EQ(numeros({.status = 'A'}), "1 3");
  EXPECT_EQ(numeros({.status = 'C'}), "2");
  EXPECT_EQ(numeros({.numero = 2, .status = 'A'}), "2") << "the number ignores the status";
  // The text spans the space inside "OUTRA PESSOA", so a match on the start of the name or of a
  // word would miss it.
  EXPECT_EQ(numeros({.destinatario = "RA PES"}), "3") << "a contains-match on the name";
  EXPECT_EQ(numeros({.emissaoInicio = qv::data::Date(2026, 12, 16), .emissaoFim = qv::data::Date(2026, 12, 18)}),
            "1 2");
}

TEST_F(OrcamentoTest, StockCheckListsWhatEachQuotationLeaves) {
  const auto a = NovoProduto("A"), b = NovoProduto("B");
  Owner("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + std::to_string(a) +
        ", " + std::to_string(principal_) + ", 5), (" + std::to_string(b) + ", " + std::to_string(principal_) +
        ", 10)");
  DataSet itens;
  // Product a stands on two rows, and the check must add them: 3 + 4 = 7 against 5 in stock leaves
  // -2. Product b leaves 10 - 2 = 8.
  Itens(itens, {{a, 3, "1.00"}, {a, 4, "1.00"}, {b, 2, "1.00"}});
  const auto codigo = Novo(itens);
  qv::reports::TConsulta q;
  q.SetFiltroView("CODORCAMENTO", qv::core::ftInteger, qv::core::tcIgual, Variant(codigo));
  // Keeping remainders below zero drops b, whose 8 is enough, and leaves a alone.
  q.SetFiltroView("TOTALRESTESTOQUE", qv::core::ftFloat, qv::core::tcMenorQue, Variant(0.0));
  DataSet ds;
  ASSERT_TRUE(q.VerificaEstoqueProdutoOrcamento(ds));
  ASSERT_EQ(ds.RecordCount(), 1) << "only the product short of stock";
  EXPECT_EQ(ds.FieldByName("NOMEDOPRODUTO").AsString(), "A");
  EXPECT_DOUBLE_EQ(ds.FieldByName("QUANTITEM").AsFloat(), 7);
  EXPECT_DOUBLE_EQ(ds.FieldByName("TOTALRESTESTOQUE").AsFloat(), -2);
}

TEST_F(OrcamentoTest, TheOrderMadeFromItCapturesItAndItsDeleteReopensIt) {
  const auto a = NovoProduto("A");
  DataSet itens;
  Itens(itens, {{a, 1, "1.00"}});
  const auto codigo = Novo(itens);

  TPedido pedido;
  pedido.SetCampo("CODDESTINATARIO", cliente_);
  pedido.SetCampo("CODVENDEDOR", vendedor_);
  pedido.SetCampo("DATAEMISSAO", qv::data::Date(2026, 12, 18));
  pedido.SetCampo("STATUS", "N");
  pedido.SetCampo("STATUSFINANCEIRO", "N");
  pedido.SetCampo("GERARESTOQUEAOSALVAR", "N");
  pedido.SetCampo("VALORBRUTO", Currency::FromInt(1));
  pedido.SetCampo("VALORLIQUIDO", Currency::FromInt(1));
  DataSet vazio;
  qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(vazio, true);
  // The capture does not depend on the order's lines, so an open dataset with the right columns
  // and no rows is enough.
  vazio.CreateDataSet();
  GatewaySQL().AbreTransacaoWeb();
  pedido.preencheItens("TPedidoItem", vazio);
  pedido.Insere();
  // Called between Insere, after which the order's key can be read, and ComiteWeb, so that the
  // order and the quotation's new state are saved in one batch.
  CapturaOrcamento(codigo, pedido.GetCampo("CODIGO").AsInt64());
  GatewaySQL().ComiteWeb("TPedido");
  const std::string chave = std::to_string(codigo);
  EXPECT_EQ(Valor("SELECT orc_fl_status || ' ' || orc_cd_codpedido FROM orcamento WHERE orc_cd_orcamento = " + chave),
            "C " + pedido.GetCampo("CODIGO").AsString());
  DataSet lista;
  // The quotation is the company's first, so its number is 1. The list must show the order's
  // number, not the key stored in orc_cd_codpedido.
  PesquisaOrcamentos({.numero = 1}, lista);
  EXPECT_EQ(lista.FieldByName("NUMEROPEDIDO").AsInteger(), pedido.GetCampo("NUMEROPEDIDO").AsInt64());

  // The order is read into a second record, so the delete works from stored values and not from
  // what the insert left in memory.
  TPedido apagar;
  ASSERT_TRUE(apagar.Read(pedido.GetCampo("CODIGO").AsString()));
  apagar.Apagar();
  // The link goes back to 0 and not to NULL: in SQL a NULL would turn the whole joined text into
  // NULL.
  EXPECT_EQ(Valor("SELECT orc_fl_status || ' ' || orc_cd_codpedido FROM orcamento WHERE orc_cd_orcamento = " + chave),
            "A 0");
}

}  // namespace
}  // namespace qv::vendas
