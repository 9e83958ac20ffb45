// The service order on the local application server: products and services saved with it in one
// batch and read back in one request, a line of each kind swapped, the order deleted whole, the
// number the server's, the NF-e read without lines, other companies' orders unseen, a failing save
// storing nothing, and an asset serviced by an order kept from deletion.
#include "sales/OrdemServico.h"

#include <functional>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/tests/GatewayGravador.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "sales/Pedido.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas {
namespace {

using qv::core::GatewaySQL;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;

// Records, for each select, whether it went in a read batch.
class GravadorLote : public qv::core::teste::GatewayGravador {
 public:
  // Notes the batch state before handing the select on, so entry n of emLote belongs to the n-th
  // select. The sink is moved into the base call and must not be used after it.
  void Consulta(const std::string& sql, qv::core::DestinoSQL d, std::string_view c) override {
    emLote.push_back(EmTransacaoConsulta());
    GatewayGravador::Consulta(sql, std::move(d), c);
  }
  std::vector<bool> emLote;
};

// Adds a client, a technician and an asset to what the base fixture sets up, which is the least a
// service order header needs here. Helpers insert supporting rows through Owner and send orders
// through the classes under test, so expected values don't depend on the code being checked.
class OrdemServicoTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // checked here. Without this the inserts below would run on a fixture that was never made
    // ready.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesVendas();
    cliente_ = Pessoa("CLIENTE OS " + std::to_string(empresa_));
    tecnico_ = Pessoa("TECNICO OS");
    bem_ = Bem(empresa_, cliente_);
  }

  // Takes the network from the session, so the session must already exist. The key comes back as
  // text from RETURNING and is parsed.
  std::int64_t Pessoa(const std::string& nome) {
    return std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('" + nome + "', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
  }
  // The company is a parameter, unlike in Servico, because some tests need an asset that belongs
  // to another company.
  std::int64_t Bem(std::int64_t empresa, std::int64_t cliente) {
    return std::stoll(Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                            "VALUES ('MOTO', " + std::to_string(empresa) + ", " + std::to_string(cliente) +
                            ", 1) RETURNING bem_cd_bem"));
  }
  std::int64_t Servico(const std::string& nome) {
    return std::stoll(Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_empresa, tse_fl_issretido) VALUES ('" +
                            nome + "', " + std::to_string(empresa_) + ", 'N') RETURNING tse_cd_servico"));
  }

  // The window's line datasets: (product or service, quantity, price) rows in order.
  static void Linhas(DataSet& cds, const char* classe, std::vector<std::tuple<std::int64_t, double, const char*>> l,
                     std::int64_t tecnico) {
    // Both line kinds share this loop and differ only in column names. Any class name other than
    // the exact product one is treated as a service.
    const bool produto = std::string_view(classe) == "TOrdemServicoProduto";
    // The fields must be defined before CreateDataSet, and the dataset created before the first
    // Append. With an empty list the caller still gets a usable dataset with no rows.
    qv::core::TClasseBase(classe).CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    int ordem = 0;
    for (auto [codigo, q, vu] : l) {
      // The price must be a text Currency::Parse accepts, since its result is dereferenced without
      // a check.
      const Currency v = *Currency::Parse(vu);
      cds.Append();
      // Incremented before use, so lines are numbered from 1: the first row gets ORDEMITEM 1 and
      // the text "LINHA 1".
      cds.FieldByName("ORDEMITEM").SetValue(Variant(++ordem));
      cds.FieldByName(produto ? "CODPRODUTO" : "CODSERVICO").SetValue(Variant(codigo));
      cds.FieldByName(produto ? "NOMEPRODUTO" : "DESCRICAOSERVICO").SetValue(Variant("LINHA " + std::to_string(ordem)));
      cds.FieldByName("QUANTIDADE").SetValue(Variant(q));
      cds.FieldByName("VALORUNITARIO").SetValue(Variant(v));
      cds.FieldByName("VALORLIQUIDO").SetValue(Variant(v));
      // Four decimals on purpose: a column or conversion that kept only two would turn 0.1234 into
      // 0.12 and show up in the texts Guardadas builds.
      cds.FieldByName("DESCONTOOS").SetValue(Variant(*Currency::Parse("0.1234")));
      cds.FieldByName(produto ? "CODRESPPRODUTO" : "CODRESPSERVICO").SetValue(Variant(tecnico));
      // The cost columns are set on product lines only, with an explicit zero rather than null.
      if (produto) {
        cds.FieldByName("CUSTOUNITARIO").SetValue(Variant(Currency()));
        cds.FieldByName("VALORCUSTOTAL").SetValue(Variant(Currency()));
      }
      cds.Post();
    }
  }

  // Fills the header without company or order number, which the tests expect the save to supply.
  // Tests that need another client, asset, date or status set it after this call, as an earlier
  // value would be overwritten.
  void Cabecalho(TOrdemServico& o) {
    o.SetCampo("CODDESTINATARIO", cliente_);
    o.SetCampo("CODRESPONSAVEL", tecnico_);
    o.SetCampo("CODBEM", bem_);
    o.SetCampo("DATAEMISSAO", qv::data::Date(2026, 12, 29));
    o.SetCampo("DATAENTREGA", qv::data::Date(2026, 12, 30));
    o.SetCampo("STATUS", "A");
    o.SetCampo("STATUSFINANCEIRO", "N");
    // The four totals are a fixed 10 and are not derived from the lines, so no test here may rely
    // on them matching.
    for (const char* v : {"VALORBRUTO", "VALORLIQUIDO", "VALORPRODUTOS", "VALORSERVICOS"})
      o.SetCampo(v, Currency::FromInt(10));
  }

  // Saves the way the window does: the batch is opened first, then lines and header are handed
  // over, and the commit sends them together. Both datasets are passed even when one has no rows.
  void Grava(TOrdemServico& o, DataSet& produtos, DataSet& servicos, bool novo) {
    GatewaySQL().AbreTransacaoWeb();
    try {
      o.preencheItens("TOrdemServicoProduto", produtos);
      o.preencheItens("TOrdemServicoServico", servicos);
      // Insere is for a new order. Atualiza needs an object that was read before, with its old
      // lines given through preencheItensOld if lines were swapped.
      novo ? o.Insere() : o.Atualiza();
      GatewaySQL().ComiteWeb("TOrdemServico");
    } catch (...) {
      // Drops the open batch so it can't leak into the next save. The bare throw then passes on
      // the same exception with its type intact, which the catch for AppError in the failing-line
      // test depends on.
      GatewaySQL().RollbackWeb();
      throw;
    }
  }

  // Gives the stored lines as one text, for example "17:1:0.1234 18:2:0.1234" for products 17 and
  // 18: code, position, share. The ORDER BY makes it comparable. A line with a null in any of the
  // three parts drops out, since the concatenation is null and string_agg skips nulls.
  std::string Guardadas(const char* tabela, const char* prefixo, const char* coluna, std::int64_t ordem) {
    const std::string p(prefixo);
    return Valor("SELECT string_agg(" + p + "_cd_" + coluna + "::text || ':' || " + p + "_cd_ordem || ':' || " + p +
                 "_vl_desconto_os::text, ' ' ORDER BY " + p + "_cd_ordem) FROM " + tabela + " WHERE " + p +
                 "_cd_ordem_servico = " + std::to_string(ordem));
  }
  std::string ProdutosGuardados(std::int64_t o) { return Guardadas("ordem_servico_produtos", "osp", "produto", o); }
  std::string ServicosGuardados(std::int64_t o) { return Guardadas("ordem_servico_servico", "oss", "servico", o); }

  std::int64_t cliente_ = 0, tecnico_ = 0, bem_ = 0;
};

// One order goes through its whole life here, and each stage works on what the one before stored:
// insert, read, swap two lines, delete.
TEST_F(OrdemServicoTest, SavedWholeInOneBatchReadInOneRequestEditedLineByLineAndDeletedWhole) {
  const auto a = NovoProduto("OLEO"), b = NovoProduto("FILTRO"), c = NovoProduto("VELA");
  const auto s1 = Servico("TROCA DE OLEO"), s2 = Servico("REVISAO");
  DataSet produtos, servicos;
  Linhas(produtos, "TOrdemServicoProduto", {{a, 2, "35.50"}, {b, 1, "12.00"}}, tecnico_);
  Linhas(servicos, "TOrdemServicoServico", {{s1, 1, "80.00"}}, tecnico_);
  TOrdemServico nova;
  Cabecalho(nova);
  Grava(nova, produtos, servicos, true);
  // The key is read from the same object that was saved, so the save must have put the server's
  // key back into it.
  const auto codigo = nova.GetCampo("CODIGO").AsInt64();
  ASSERT_GT(codigo, 0);
  EXPECT_EQ(ProdutosGuardados(codigo), std::to_string(a) + ":1:0.1234 " + std::to_string(b) + ":2:0.1234")
      << "the order's share keeps its four decimals";
  EXPECT_EQ(ServicosGuardados(codigo), std::to_string(s1) + ":1:0.1234");
  // Cabecalho never sets the company, so a match shows that it was filled in during the save.
  EXPECT_EQ(Valor("SELECT ors_cd_empresa FROM ordem_servico WHERE ors_cd_ordem_servico = " + std::to_string(codigo)),
            std::to_string(empresa_));

  // Created after the save, so that emLote holds only the selects of the Read below.
  GravadorLote gravador;
  TOrdemServico lida;
  ASSERT_TRUE(lida.Read(std::to_string(codigo)));
  ASSERT_EQ(lida.ListaProdutosOS.size(), 2u);
  ASSERT_EQ(lida.ListaServicosOS.size(), 1u);
  // Linhas never sets this column, so a positive value can't come from the rows built above.
  EXPECT_EQ(lida.ListaProdutosOS[0]->GetCampo("CODIGOEXTERNOPRODUTO").AsInt64() > 0, true);
  // The line keeps its own description, "LINHA 1", and not the registered service name "TROCA DE
  // OLEO".
  EXPECT_EQ(lida.ListaServicosOS[0]->GetCampo("DESCRICAOSERVICO").AsString(), "LINHA 1");
  EXPECT_EQ(lida.GetCampo("DESCRICAOBEM").AsString(), "MOTO");
  // Fatal on purpose: the indexing that follows would run past the end with fewer than three
  // entries.
  ASSERT_EQ(gravador.emLote.size(), 3u) << "the header, then both line lists";
  EXPECT_FALSE(gravador.emLote[0]);
  EXPECT_TRUE(gravador.emLote[1]);
  EXPECT_TRUE(gravador.emLote[2]) << "the two line lists travel in one request";

  // The window's datasets as loaded: one product and the service swapped for others.
  DataSet p2, s2ds;
  qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(p2, true);
  qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(s2ds, true);
  p2.CreateDataSet();
  s2ds.CreateDataSet();
  qv::core::TClasseBase::ListToClientDataSet(lida.ListaProdutosOS, p2);
  qv::core::TClasseBase::ListToClientDataSet(lida.ListaServicosOS, s2ds);
  // Must come before the edits below: the datasets still hold the lines as loaded, and once a row
  // is changed its old key and product are no longer in them.
  lida.preencheItensOld("TOrdemServicoProduto", p2);
  lida.preencheItensOld("TOrdemServicoServico", s2ds);
  // Two product lines and one service line, kept together in one list.
  EXPECT_EQ(lida.ItensOldOrdemServico().size(), 3u);
  // The last row is the second product, b. Clearing CODIGO makes the row count as a new line,
  // while its position 2 and share 0.1234 stay, so the stored text should end in c with
  // ":2:0.1234".
  p2.Last();
  p2.Edit();
  p2.FieldByName("CODIGO").SetValue(Variant());
  p2.FieldByName("CODPRODUTO").SetValue(Variant(c));
  p2.Post();
  s2ds.First();
  s2ds.Edit();
  s2ds.FieldByName("CODIGO").SetValue(Variant());
  s2ds.FieldByName("CODSERVICO").SetValue(Variant(s2));
  s2ds.Post();
  // Saves through the same object that received the old lines; a freshly read one would not have
  // them.
  Grava(lida, p2, s2ds, false);
  // Also shows that the old line is gone: had b been left in the table, the text would hold a
  // third entry.
  EXPECT_EQ(ProdutosGuardados(codigo), std::to_string(a) + ":1:0.1234 " + std::to_string(c) + ":2:0.1234");
  EXPECT_EQ(ServicosGuardados(codigo), std::to_string(s2) + ":1:0.1234");

  // A receipt line as billing writes it goes with the order too.
  Owner("INSERT INTO ordem_servico_pagamento (orp_cd_ordem_servico, orp_cd_ordem, orp_vl_valor_pago, "
        "orp_ds_tipopagamento) VALUES (" + std::to_string(codigo) + ", 1, 10, '01')");
  TOrdemServico apagada;
  ASSERT_TRUE(apagada.Read(std::to_string(codigo)));
  EXPECT_TRUE(apagada.Apagar());
  // Each entry is a table name with the start of its WHERE clause; the loop adds " = " and the
  // key. Owner does the counting, so the check doesn't go through the order classes.
  for (const char* resto : {"ordem_servico_produtos WHERE osp_cd_ordem_servico", "ordem_servico_servico WHERE "
                            "oss_cd_ordem_servico", "ordem_servico_pagamento WHERE orp_cd_ordem_servico"})
    EXPECT_EQ(Owner("SELECT count(*) FROM " + std::string(resto) + " = " + std::to_string(codigo)), "0") << resto;
}

TEST_F(OrdemServicoTest, TheServerNumbersEachCompanysOrdersAndKeepsTheNumberOnEdit) {
  const auto s = Servico("MAO DE OBRA");
  DataSet vazio, servicos;
  Linhas(vazio, "TOrdemServicoProduto", {}, tecnico_);
  Linhas(servicos, "TOrdemServicoServico", {{s, 1, "10.00"}}, tecnico_);
  std::vector<std::int64_t> codigos;
  for (int i = 0; i < 2; ++i) {
    TOrdemServico o;
    Cabecalho(o);
    o.SetCampo("NUMEROORDEMSERVICO", Variant());
    DataSet copia;
    // Each order saves its own copy with the line key cleared, so both rounds start from the same
    // line without a key.
    copia.CopyFrom(servicos, true);
    copia.First();
    copia.Edit();
    copia.FieldByName("CODIGO").SetValue(Variant());
    copia.Post();
    Grava(o, vazio, copia, true);
    codigos.push_back(o.GetCampo("CODIGO").AsInt64());
  }
  auto numero = [&](std::int64_t k) {
    return Valor("SELECT ors_cd_numero_ordem_servico FROM ordem_servico WHERE ors_cd_ordem_servico = " +
                 std::to_string(k));
  };
  // Holds only because the fixture's company has no orders before this test.
  EXPECT_EQ(numero(codigos[0]), "1") << "a company's first order";
  EXPECT_EQ(numero(codigos[1]), "2");
  // An order of another company starts its own count.
  const auto outra = qv::estoque::teste::NovaEmpresa();
  const auto bemOutra = Bem(outra, cliente_);
  // The insert leaves the number column out and bypasses TOrdemServico, so the number must come
  // from the database itself. The result has the form "1:57", number then key, and is split at the
  // colon further down.
  const auto deOutra = Owner("INSERT INTO ordem_servico (ors_cd_empresa, ors_cd_destinatario, ors_cd_bem, "
                             "ors_dt_emissao, ors_fl_status, ors_fl_statusfinanceiro, ors_vl_valorliquido) VALUES (" +
                             std::to_string(outra) + ", " + std::to_string(cliente_) + ", " +
                             std::to_string(bemOutra) + ", DATE '2026-12-29', 'A', 'N', 5) RETURNING "
                             "ors_cd_numero_ordem_servico || ':' || ors_cd_ordem_servico");
  // The colon is part of the comparison, so that 10 or 12 would not pass as 1.
  EXPECT_EQ(deOutra.substr(0, 2), "1:");
  // An edit that tries to write another number keeps the one the server gave.
  TOrdemServico editada;
  ASSERT_TRUE(editada.Read(std::to_string(codigos[1])));
  // The number 1 already belongs to the first order, so accepting it would give the company two
  // orders with the same number. This Atualiza runs without the batch that Grava opens.
  editada.SetCampo("NUMEROORDEMSERVICO", 1);
  editada.SetCampo("OBSERVACAO", "TROCA NUMERO");
  editada.Atualiza();
  EXPECT_EQ(numero(codigos[1]), "2");

  // Other companies' orders are never read nor listed, whatever the filter says.
  const std::string chaveOutra = deOutra.substr(deOutra.find(':') + 1);
  TOrdemServico alheia;
  // Another company's key gives false, like a row that isn't there, and not an exception.
  EXPECT_FALSE(alheia.Read(chaveOutra));
  qv::core::TClasseBase lista("TOrdemServico");
  // Asks for the other company outright. The order inserted above would match, so an empty list
  // shows that the company restriction holds on top of the caller's filter.
  lista.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(outra));
  EXPECT_TRUE(lista.BDToList().empty());
  TOrdemServico minhas;
  qv::core::TListaObjetos todas;
  minhas.BDToList(todas);
  // Just the two orders from the loop, with no filter set.
  EXPECT_EQ(todas.size(), 2u);
}

TEST_F(OrdemServicoTest, TheNFeReadTakesTheHeaderOnlyAndAFailingLineStoresNothing) {
  const auto a = NovoProduto("PNEU");
  DataSet produtos, vazio;
  Linhas(produtos, "TOrdemServicoProduto", {{a, 4, "250.00"}}, tecnico_);
  Linhas(vazio, "TOrdemServicoServico", {}, tecnico_);
  TOrdemServico o;
  Cabecalho(o);
  Grava(o, produtos, vazio, true);
  const auto codigo = o.GetCampo("CODIGO").AsString();

  GravadorLote gravador;
  TOrdemServico importacao;
  // Has to be set before Read, because it decides whether the line lists are fetched at all.
  importacao.OSImportacao = true;
  ASSERT_TRUE(importacao.Read(codigo));
  EXPECT_TRUE(importacao.ListaProdutosOS.empty());
  EXPECT_TRUE(importacao.ListaServicosOS.empty());
  // A normal read of an order takes three selects, as the first test shows; here only the header's
  // remains.
  EXPECT_EQ(gravador.consultas.size(), 1u) << "no line is read";
  // The NF-e's own projection of the lines carries the product's register name.
  qv::core::TClasseBase itens("TOrdemServicoProdutoImportacao");
  itens.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, Variant(std::stoll(codigo)));
  const auto lidos = itens.BDToList();
  ASSERT_EQ(lidos.size(), 1u);
  // The line was saved with NOMEPRODUTO "LINHA 1", so "PNEU" can only come from the product's own
  // record.
  EXPECT_EQ(lidos[0]->GetCampo("NOMEPRODUTO").AsString(), "PNEU");

  // A line without its technician stops the save before anything is written.
  const auto antes = Owner("SELECT count(*) FROM ordem_servico WHERE ors_cd_empresa = " + std::to_string(empresa_));
  DataSet semTecnico, servicos;
  // The 0 is only a filler for the technician; the row is edited next to make it null, which is
  // the case under test.
  Linhas(semTecnico, "TOrdemServicoProduto", {{a, 1, "250.00"}}, 0);
  semTecnico.First();
  semTecnico.Edit();
  semTecnico.FieldByName("CODRESPPRODUTO").SetValue(Variant());
  semTecnico.Post();
  Linhas(servicos, "TOrdemServicoServico", {}, tecnico_);
  TOrdemServico falha;
  Cabecalho(falha);
  try {
    Grava(falha, semTecnico, servicos, true);
    // ADD_FAILURE doesn't leave the test, so the count below is still compared and tells whether
    // something was stored.
    ADD_FAILURE() << "a line without its technician was saved";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(std::string(e.what()).find("Erro no preenchimento da Ordem de Serviço"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Owner("SELECT count(*) FROM ordem_servico WHERE ors_cd_empresa = " + std::to_string(empresa_)), antes);
  // A header the server refuses (an asset that does not exist) takes its lines back with it.
  DataSet boas;
  Linhas(boas, "TOrdemServicoProduto", {{a, 1, "250.00"}}, tecnico_);
  TOrdemServico semBem;
  Cabecalho(semBem);
  // Relies on no asset having this key. The lines are valid, so the refusal comes from the header
  // alone.
  semBem.SetCampo("CODBEM", 999999999);
  EXPECT_THROW(Grava(semBem, boas, servicos, true), std::exception);
  mensagens_.clear();
  EXPECT_EQ(Owner("SELECT count(*) FROM ordem_servico WHERE ors_cd_empresa = " + std::to_string(empresa_)), antes);
  // The failed order has no known key, so the search is for lines whose order doesn't exist,
  // across the whole table.
  EXPECT_EQ(Owner("SELECT count(*) FROM ordem_servico_produtos WHERE osp_cd_ordem_servico NOT IN "
                  "(SELECT ors_cd_ordem_servico FROM ordem_servico)"),
            "0");
}

TEST_F(OrdemServicoTest, AnAssetAnOrderServicedIsNotDeleted) {
  DataSet vazio, servicos;
  Linhas(vazio, "TOrdemServicoProduto", {}, tecnico_);
  Linhas(servicos, "TOrdemServicoServico", {{Servico("AJUSTE"), 1, "5.00"}}, tecnico_);
  TOrdemServico o;
  Cabecalho(o);
  Grava(o, vazio, servicos, true);
  qv::core::TClasseBase bem("TBem");
  ASSERT_TRUE(bem.Read(std::to_string(bem_)));
  EXPECT_THROW(bem.Apagar(), std::exception);
  // The reason for the refusal is looked for in mensagens_, as the exception's type and text are
  // left open. It is cleared afterwards so the expected message isn't carried along.
  EXPECT_NE(mensagens_.find(std::string(kBemUtilizadoEmOrdemServico)), std::string::npos) << mensagens_;
  mensagens_.clear();
  EXPECT_EQ(Owner("SELECT count(*) FROM bem WHERE bem_cd_bem = " + std::to_string(bem_)), "1");
}

// The search list's filters, as the window hands them over: every order of the company, a number
// alone whatever else is set, the client and plate contained, the status, and the two date ranges.
TEST_F(OrdemServicoTest, TheSearchListFollowsItsFilters) {
  using qv::data::Date;
  const auto s = Servico("LAVAGEM");
  const auto outroCliente = Pessoa("JOAO FROTA");
  // Inserted directly because Bem sets no plate, and the plate filter needs one.
  const auto carro = std::stoll(Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, "
                                      "bem_cd_tipobem, bem_ds_placaveiculo) VALUES ('CARRO', " +
                                      std::to_string(empresa_) + ", " + std::to_string(outroCliente) +
                                      ", 1, 'QWE4R56') RETURNING bem_cd_bem"));
  struct Nova {
    std::int64_t cliente, bem;
    Date emissao, entrega;
    const char* status;
  };
  // Saved in this order, they get the numbers 1, 2 and 3 that the expected texts use. The dates
  // fall on the edges of the ranges tested below, so a range that left out its first or last day
  // would fail.
  const Nova novas[] = {{cliente_, bem_, Date(2026, 12, 1), Date(2026, 12, 3), "A"},
                        {outroCliente, carro, Date(2026, 12, 10), Date(2026, 12, 20), "F"},
                        {cliente_, bem_, Date(2026, 12, 15), Date(2026, 12, 16), "A"}};
  for (const auto& n : novas) {
    DataSet vazio, servicos;
    Linhas(vazio, "TOrdemServicoProduto", {}, tecnico_);
    Linhas(servicos, "TOrdemServicoServico", {{s, 1, "30.00"}}, tecnico_);
    TOrdemServico o;
    Cabecalho(o);
    // After Cabecalho, which sets these same fields to the fixture's values.
    o.SetCampo("CODDESTINATARIO", n.cliente);
    o.SetCampo("CODBEM", n.bem);
    o.SetCampo("DATAEMISSAO", n.emissao);
    o.SetCampo("DATAENTREGA", n.entrega);
    o.SetCampo("STATUS", n.status);
    Grava(o, vazio, servicos, true);
  }
  // Another company's order for the same client, open and issued on the first order's date. It
  // would match several cases if the search didn't keep to its own company.
  Owner("INSERT INTO ordem_servico (ors_cd_empresa, ors_cd_destinatario, ors_cd_bem, ors_dt_emissao, ors_fl_status, "
        "ors_fl_statusfinanceiro, ors_vl_valorliquido) VALUES (" + std::to_string(qv::estoque::teste::NovaEmpresa()) +
        ", " + std::to_string(cliente_) + ", " + std::to_string(Bem(empresa_, cliente_)) +
        ", DATE '2026-12-01', 'A', 'N', 1)");

  // Joins the numbers in the order the search returns them, so the cases check sorting as well. No
  // match gives an empty text.
  auto lista = [](FiltroOrdemServico f) {
    DataSet cds;
    PesquisaOrdensServico(f, cds);
    std::string r;
    for (cds.First(); !cds.Eof(); cds.Next())
      r += (r.empty() ? "" : " ") + cds.FieldByName("NUMEROORDEMSERVICO").AsString();
    return r;
  };
  struct Caso {
    const char* nome;
    FiltroOrdemServico filtro;
    const char* numeros;
  };
  // In the number case, order 2 is finished and its client isn't "NINGUEM", so it is found only if
  // the other filters are ignored. In the last case, order 2 is in the range but finished and
  // order 1 is open but issued on the 1st, which leaves 3.
  const Caso casos[] = {
      {"every order of the company", {}, "1 2 3"},
      {"the number alone", {.numero = 2, .destinatario = "NINGUEM", .status = 'A'}, "2"},
      {"client contained", {.destinatario = "FROTA"}, "2"},
      {"plate contained", {.placa = "WE4"}, "2"},
      {"open ones", {.status = 'A'}, "1 3"},
      {"finished ones", {.status = 'F'}, "2"},
      {"issued in a range", {.emissaoInicio = Date(2026, 12, 10), .emissaoFim = Date(2026, 12, 15)}, "2 3"},
      {"delivered in a range", {.entregaInicio = Date(2026, 12, 3), .entregaFim = Date(2026, 12, 16)}, "1 3"},
      {"open and issued in a range",
       {.status = 'A', .emissaoInicio = Date(2026, 12, 10), .emissaoFim = Date(2026, 12, 31)},
       "3"},
  };
  for (const auto& c : casos) EXPECT_EQ(lista(c.filtro), c.numeros) << c.nome;

  DataSet cds;
  PesquisaOrdensServico({.numero = 2}, cds);
  ASSERT_EQ(cds.RecordCount(), 1);
  // Plate and client name belong to other tables, so the search must bring them along with the
  // order.
  EXPECT_EQ(cds.FieldByName("PLACAVEICULOBEM").AsString(), "QWE4R56");
  EXPECT_EQ(cds.FieldByName("NOMEDESTINATARIO").AsString(), "JOAO FROTA");
  EXPECT_EQ(cds.FieldByName("CODNFEGERADA").AsInteger(), 0) << "no NF-e reads 0";
}

// Finish, reopen and delete check the order as read with their warnings, and again in their
// batch: an order another workstation changed between the read and the write is left as it is.
TEST_F(OrdemServicoTest, FinishReopenAndDeleteFollowTheOrdersStateAlsoWhenAnotherStationChangedIt) {
  const auto s = Servico("ALINHAMENTO");
  // Gives the key of a new open order, not yet received, whose state reads "AN". Each call makes a
  // separate order.
  auto nova = [&] {
    DataSet vazio, servicos;
    Linhas(vazio, "TOrdemServicoProduto", {}, tecnico_);
    Linhas(servicos, "TOrdemServicoServico", {{s, 1, "40.00"}}, tecnico_);
    TOrdemServico o;
    Cabecalho(o);
    Grava(o, vazio, servicos, true);
    return o.GetCampo("CODIGO").AsInt64();
  };
  // Two letters, status then financial status, with '-' for a null status. An order that no longer
  // exists gives an empty text.
  auto estado = [&](std::int64_t k) {
    return Owner("SELECT coalesce(ors_fl_status, '-') || ors_fl_statusfinanceiro FROM ordem_servico WHERE "
                 "ors_cd_ordem_servico = " + std::to_string(k));
  };
  // Returns the warning, or "-" if the action went through, which matches none of the expected
  // texts. Exceptions other than AppError pass through and fail the test.
  auto aviso = [](const std::function<void()>& acao) {
    try {
      acao();
    } catch (const qv::core::AppError& e) {
      return e.Detalhe();
    }
    return std::string("-");
  };
  const auto k = nova();
  EXPECT_EQ(aviso([&] { ReabreOrdemServico(k); }), "Ordem de serviço aberta. Não é possível Reabrir.");
  FinalizaOrdemServico(k);
  EXPECT_EQ(estado(k), "FN");
  EXPECT_EQ(aviso([&] { FinalizaOrdemServico(k); }), "Ordem de serviço já finalizada.");
  EXPECT_EQ(aviso([&] { ExcluiOrdemServico(k); }), "Ordem de serviço já finalizada. Exclusão não permitida.");
  ReabreOrdemServico(k);
  EXPECT_EQ(estado(k), "AN");
  // Set directly in the table to reach the finished and received state, which has its own warning,
  // different from that of an open order.
  Owner("UPDATE ordem_servico SET ors_fl_status = 'F', ors_fl_statusfinanceiro = 'R' WHERE ors_cd_ordem_servico = " +
        std::to_string(k));
  EXPECT_EQ(aviso([&] { ReabreOrdemServico(k); }), "Ordem de serviço já faturada. Não é possível Reabrir.");

  // Another workstation finishes the order between this one's read and its batch.
  const auto outra = nova();
  {
    qv::core::teste::GatewayGravador gravador;
    // Runs after the order was read as open and before the batch is committed, so the first check
    // passes and only the one inside the batch can stop the delete.
    gravador.antesDoComite = [&] {
      Owner("UPDATE ordem_servico SET ors_fl_status = 'F' WHERE ors_cd_ordem_servico = " + std::to_string(outra));
    };
    EXPECT_THROW(ExcluiOrdemServico(outra), std::exception);
  }
  // The refusal from inside the batch is looked for in mensagens_, while those found on reading
  // were taken from the exception's Detalhe.
  EXPECT_NE(mensagens_.find("Ordem de serviço já finalizada. Exclusão não permitida."), std::string::npos) << mensagens_;
  mensagens_.clear();
  EXPECT_EQ(estado(outra), "FN") << "the finished order is kept";
  {
    qv::core::teste::GatewayGravador gravador;
    // Reopened before the hook is set, so that FinalizaOrdemServico reads an open order and meets
    // the change only at commit.
    Owner("UPDATE ordem_servico SET ors_fl_status = 'A' WHERE ors_cd_ordem_servico = " + std::to_string(outra));
    gravador.antesDoComite = [&] {
      Owner("UPDATE ordem_servico SET ors_fl_status = 'F' WHERE ors_cd_ordem_servico = " + std::to_string(outra));
    };
    EXPECT_THROW(FinalizaOrdemServico(outra), std::exception);
  }
  mensagens_.clear();

  // An open order is deleted with its lines; a key that is gone does nothing.
  Owner("UPDATE ordem_servico SET ors_fl_status = 'A' WHERE ors_cd_ordem_servico = " + std::to_string(outra));
  // The recorder and its hook ended with the block above, so nothing changes the order between
  // read and delete this time.
  ExcluiOrdemServico(outra);
  EXPECT_EQ(estado(outra), "");
  EXPECT_EQ(Owner("SELECT count(*) FROM ordem_servico_servico WHERE oss_cd_ordem_servico = " + std::to_string(outra)),
            "0");
  EXPECT_NO_THROW(FinalizaOrdemServico(outra));
}

// A plain TEST without the fixture: these functions work on their arguments alone and need no
// server.
TEST(OrdemServicoTextos, StatusTextsAndOverdueDelivery) {
  using qv::data::Date;
  // Lower case is accepted for "A", and an unknown or empty status gives "Nenhum".
  const std::pair<const char*, const char*> status[] = {{"A", "Aberta"}, {"a", "Aberta"}, {"F", "Finalizada"},
                                                        {"C", "Nenhum"}, {"", "Nenhum"}};
  for (const auto& [valor, texto] : status) EXPECT_EQ(TextoStatusOrdemServico(valor), texto) << valor;
  const std::pair<const char*, const char*> financeiro[] = {{"N", "Não Recebida"}, {"R", "Recebida"}, {"B", "Nenhum"}};
  for (const auto& [valor, texto] : financeiro) EXPECT_EQ(TextoStatusFinanceiroOrdemServico(valor), texto) << valor;
  // Today is passed in, so the results don't depend on the clock.
  const Date hoje(2026, 12, 29);
  EXPECT_TRUE(EntregaAtrasada(Date(2026, 12, 28), "N", hoje));
  // Only "R" stops an order from being overdue; an unknown financial status such as "B" still
  // counts as not received.
  EXPECT_TRUE(EntregaAtrasada(Date(2026, 12, 28), "B", hoje));
  EXPECT_FALSE(EntregaAtrasada(Date(2026, 12, 28), "R", hoje)) << "received: no longer overdue";
  EXPECT_FALSE(EntregaAtrasada(hoje, "N", hoje)) << "due today is not late yet";
  // An order without a delivery date is never late.
  EXPECT_FALSE(EntregaAtrasada(Date(), "N", hoje));
}

}  // namespace
}  // namespace qv::vendas
