// A service order of 300 lines (200 products, 100 services) saved as its window saves it, keys
// reserved in one call and header and lines in one batch, then read back with its lines in one
// request; and the order window's first search over 50,000 orders. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "sales/OrdemServico.h"
#include "sales/Pedido.h"
#include "stock/Producao.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::data::Currency;
using qv::data::Variant;
// These counts drive both the rows built and the check after reading them back. The 300 in the
// benchmark's name does not follow them.
constexpr int kProdutos = 200;
constexpr int kServicos = 100;

// Holds the connection and the keys of the rows that the measured orders point to. One person
// serves as client, as the one responsible and as the owner of the bem, so a single insert covers
// all three. As both benchmarks build it before their loops, none of this is timed.
struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  std::int64_t produto = 0, servico = 0, pessoa = 0, bem = 0;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_sales_os_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::estoque::RegistraClassesEstoque();
    qv::vendas::RegistraClassesVendas();
    // Company 1 is the fake session's.
    produto = std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_rede) VALUES "
                               "('BENCH OS', 0, 'N', 1) RETURNING pro_cd_produto"));
    servico = std::stoll(Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_empresa, tse_fl_issretido) VALUES "
                               "('BENCH OS', 1, 'N') RETURNING tse_cd_servico"));
    pessoa = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('BENCH OS', 1) RETURNING pes_cd_pessoa"));
    // Comes after the person, whose new key it stores as its client.
    bem = std::stoll(Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                           "VALUES ('BENCH OS', 1, " + std::to_string(pessoa) + ", 0) RETURNING bem_cd_bem"));
  }
  // Clears the instance first, since con and the DAO it owns are destroyed right after this body.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  // Builds n lines of either class with one loop. Any name other than TOrdemServicoProduto is
  // handled as a service, so classe must be one of the two line classes.
  void Linhas(qv::data::DataSet& cds, const char* classe, int n) {
    // string_view compares the characters; a plain == between two char pointers would compare
    // addresses.
    const bool doProduto = std::string_view(classe) == "TOrdemServicoProduto";
    qv::core::TClasseBase(classe).CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    for (int k = 1; k <= n; ++k) {
      cds.Append();
      cds.FieldByName("ORDEMITEM").SetValue(Variant(k));
      cds.FieldByName(doProduto ? "CODPRODUTO" : "CODSERVICO").SetValue(Variant(doProduto ? produto : servico));
      cds.FieldByName(doProduto ? "NOMEPRODUTO" : "DESCRICAOSERVICO").SetValue(Variant("BENCH OS"));
      cds.FieldByName(doProduto ? "CODRESPPRODUTO" : "CODRESPSERVICO").SetValue(Variant(pessoa));
      cds.FieldByName("QUANTIDADE").SetValue(Variant(1.0 + k % 3));
      for (const char* f : {"VALORUNITARIO", "VALORLIQUIDO"}) cds.FieldByName(f).SetValue(Variant(Currency::FromInt(10)));
      cds.FieldByName("DESCONTOOS").SetValue(Variant(*Currency::Parse("0.0333")));
      // Cost belongs to the product lines; service lines are built without these two fields.
      if (doProduto)
        for (const char* f : {"CUSTOUNITARIO", "VALORCUSTOTAL"}) cds.FieldByName(f).SetValue(Variant(Currency()));
      cds.Post();
    }
  }
};

void BM_GravaELeOrdemServicoDe300Linhas(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  auto& gw = qv::core::GatewaySQL();
  for (auto _ : state) {
    // The window would already hold its rows when the user saves, so building them is kept off the
    // clock.
    state.PauseTiming();
    qv::data::DataSet produtos, servicos;
    a.Linhas(produtos, "TOrdemServicoProduto", kProdutos);
    a.Linhas(servicos, "TOrdemServicoServico", kServicos);
    state.ResumeTiming();
    qv::vendas::TOrdemServico o;
    for (const char* f : {"CODDESTINATARIO", "CODRESPONSAVEL"}) o.SetCampo(f, Variant(a.pessoa));
    o.SetCampo("CODBEM", Variant(a.bem));
    o.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    o.SetCampo("DATAENTREGA", qv::data::Date::Hoje());
    o.SetCampo("STATUS", Variant("A"));
    o.SetCampo("STATUSFINANCEIRO", Variant("N"));
    for (const char* f : {"VALORBRUTO", "VALORLIQUIDO", "VALORPRODUTOS", "VALORSERVICOS"})
      o.SetCampo(f, Currency::FromInt(10));
    // One batch takes the header and both sets of lines. Each preencheItens call names its line
    // class and comes before Insere, so that the lines are there when the record is written.
    gw.AbreTransacaoWeb();
    o.preencheItens("TOrdemServicoProduto", produtos);
    o.preencheItens("TOrdemServicoServico", servicos);
    o.Insere();
    if (!gw.ComiteWeb("TOrdemServico")) state.SkipWithError("save failed");
    // A second record reads the order by its key, so the counts below come from the server and not
    // from what o still holds. The read is part of the measured time.
    qv::vendas::TOrdemServico lida;
    lida.Read(o.GetCampo("CODIGO").AsString());
    // A read that lost lines would look fast, so the run is marked as an error unless 200 products
    // and 100 services came back.
    if (lida.ListaProdutosOS.size() != kProdutos || lida.ListaServicosOS.size() != kServicos)
      state.SkipWithError("lines not read back");
  }
}

// The window's first search (every order of the company) over 50,000 orders of the fake session's
// company, with their clients and vehicles.
void BM_PrimeiraPesquisaDe50000Ordens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  // Numbered here: the server's numbering of one order at a time is not what is measured.
  a.Owner("INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, ors_cd_bem, "
          "ors_dt_emissao, ors_dt_entrega, ors_fl_status, ors_fl_statusfinanceiro, ors_vl_produtos, ors_vl_servico, "
          "ors_vl_valorliquido) SELECT 1000000 + g, 1, " + std::to_string(a.pessoa) + ", " + std::to_string(a.bem) +
          ", DATE '2026-01-01' + (g % 360), DATE '2026-01-03' + (g % 360), CASE WHEN g % 3 = 0 THEN 'F' ELSE 'A' END, "
          "'N', 10, 20, 30 FROM generate_series(1, 50000) g");
  for (auto _ : state) {
    qv::data::DataSet cds;
    qv::vendas::PesquisaOrdensServico({}, cds);
    // The list may also hold orders that were in company 1 before, hence at least 50,000 and not
    // exactly that many.
    if (cds.RecordCount() < 50000) state.SkipWithError("orders missing from the list");
  }
  // The bem was made for this run, so the delete takes just the orders inserted above. Without it
  // the next repetition would search 100,000 orders, the one after 150,000, and the timings would
  // climb.
  a.Owner("DELETE FROM ordem_servico WHERE ors_cd_bem = " + std::to_string(a.bem));
}

}  // namespace

// One search per repetition: each of the five enters the function again, inserts its own 50,000
// orders and deletes them, all outside the timed loop.
BENCHMARK(BM_PrimeiraPesquisaDe50000Ordens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
// Five repetitions of three iterations make 15 orders saved and read back, and the report gives
// their aggregates instead of single runs.
BENCHMARK(BM_GravaELeOrdemServicoDe300Linhas)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
