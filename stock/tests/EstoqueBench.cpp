// The stock ledgers at size: 1,000-line batches of manual lines committed on the local server on
// an empty ledger and on one of 1,000,000 lines over 100,000 products (balances kept by the
// triggers), a product's balance per location, and the whole balance check. Run by hand with the
// "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env), or through
// scripts/bench, which runs each benchmark in a process of its own, in this order.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "stock/ControleEstoque.h"
#include "stock/Producao.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr long kProdutoBase = 90000000;
constexpr int kProdutos = 100000;
constexpr int kLinhas = 1000000;

struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_stock_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::estoque::RegistraClassesEstoque();
  }
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }

  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  // The benchmark's own location of company 1 (the fake session's).
  long Local() {
    std::string l = Owner("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_ds_descricao = 'BENCH ESTOQUE'");
    if (l.empty())
      l = Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                "VALUES ('BENCH ESTOQUE', 'N', 1, 'S') RETURNING loe_cd_local_estoque");
    return std::stol(l);
  }
  long LinhasNoRazao() { return std::stol(Owner("SELECT count(*) FROM estoque_movimento")); }
  // 1,000,000 lines over 100,000 products, through the balance triggers, 100,000 per statement.
  void Semeia(long local) {
    for (long feitas = LinhasNoRazao(); feitas < kLinhas; feitas += 100000)
      Owner("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
            "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, "
            "esm_cd_maquina, esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT " +
            std::to_string(kProdutoBase) + " + g % " + std::to_string(kProdutos) + ", " + std::to_string(local) +
            ", (g % 7) - 3, 7, 0, current_date, 1, 1, 0, 1, 1 FROM generate_series(1, 100000) g");
    Owner("ANALYZE estoque_movimento");
    Owner("ANALYZE estoque");
  }
};

void LoteDeMil(benchmark::State& state, bool cheio) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  const long local = a.Local();
  if (cheio) a.Semeia(local);
  auto& gw = qv::core::GatewaySQL();
  long n = 0;
  for (auto _ : state) {
    gw.AbreTransacaoWeb();
    for (int i = 0; i < 1000; ++i, ++n)
      qv::estoque::TControleEstoque::BaixaEstoque(
          qv::estoque::TEstoqueManual{kProdutoBase + (n * 97) % kProdutos, local, 1.0});
    const auto t0 = std::chrono::steady_clock::now();
    if (!gw.ComiteWeb("TControleEstoque")) state.SkipWithError("commit failed");
    const std::chrono::duration<double, std::milli> commit = std::chrono::steady_clock::now() - t0;
    state.counters["commit_ms"] = commit.count();
  }
  state.counters["linhas_no_razao"] = static_cast<double>(a.LinhasNoRazao());
}

void BM_LoteDeMilLinhasRazaoVazio(benchmark::State& state) { LoteDeMil(state, false); }
void BM_LoteDeMilLinhasRazaoComUmMilhao(benchmark::State& state) { LoteDeMil(state, true); }

void BM_SaldoDoProdutoPorLocal(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  a.Semeia(a.Local());
  long n = 0;
  for (auto _ : state) {
    qv::core::TClasseBase saldo("TEstoque");
    saldo.SetFiltro("CODPRODUTO", qv::core::tcIgual, kProdutoBase + (n++ * 7919) % kProdutos);
    qv::data::DataSet ds;
    saldo.BDToClientDataset(ds);
    benchmark::DoNotOptimize(ds.RecordCount());
  }
}

void BM_VerificaSaldosEstoque(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  a.Semeia(a.Local());
  for (auto _ : state) {
    const auto diferencas = a.Owner("SELECT count(*) FROM verifica_saldos_estoque()");
    state.counters["diferencas"] = std::stod(diferencas);
  }
}

}  // namespace

BENCHMARK(BM_LoteDeMilLinhasRazaoVazio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoteDeMilLinhasRazaoComUmMilhao)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaldoDoProdutoPorLocal)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_VerificaSaldosEstoque)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
