// The stock ledgers at size: 1,000-line batches of manual lines committed on the local server on
// an empty ledger and on one of 1,000,000 lines over 100,000 products (balances kept by the
// triggers), a product's balance per location, the whole balance check, a month's closing query over
// 100,000 products and 1,000,000 lines spread over three months, and 20,000 products of a pre-count turned
// into 34 counts in one batch. Run by hand with the
// "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env), or through
// scripts/bench. The ledger's million lines are seeded once into the run's template (this program's
// seeding run); the batch on an empty ledger is a program of its own (QV_RAZAO_VAZIO), on a copy of
// the template without them. The small mode seeds a fiftieth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "stock/ConversaoPreContagem.h"
#include "stock/ControleEstoque.h"
#include "stock/FechamentoEstoque.h"
#include "stock/Producao.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"
#include "platform/text/Numero.h"

namespace {

// Keys of the lines Semeia writes. The range ends at 90,099,999 at full size, below
// kProdutoFechamento, so the two seeds never share a product.
constexpr long kProdutoBase = 90000000;
const int kProdutos = qvbench::Tamanho(100000, 2000);
// Both seeds add whole statements of kLote lines, so this stays a multiple of kLote: 10 statements
// of 100,000 at full size, 2 of 10,000 in the small mode. Any other ratio would overshoot the
// total.
const int kLinhas = qvbench::Tamanho(1000000, 20000);
// Of the pre-count.
const int kItensPreContagem = qvbench::Tamanho(20000, 400);
// Lines per statement of the seed.
const int kLote = qvbench::Tamanho(100000, 10000);
// Registered products of the closing and conversion benchmarks.
constexpr long kProdutoFechamento = 91000000;

// What every benchmark here starts from: a connection installed as the program's global one, the
// mapping and the stock classes. It has to outlive the measured loop, since the stock classes find
// their connection through that global instance.
struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_stock_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::estoque::RegistraClassesEstoque();
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while `con`
  // still owns the connection, and nothing is left pointing at a dead one.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }

  // Runs outside the program's connection, as the schema owner. Gives the first column of the
  // first row, and an empty string when there is no row, which the location look-ups below take as
  // "not there yet".
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  // The benchmark's own location of company 1 (the fake session's).
  long Local() {
    // Looked up by its description before it is inserted, so later benchmarks and later runs on
    // the same database keep using one location.
    std::string l = Owner("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_ds_descricao = 'BENCH ESTOQUE'");
    if (l.empty())
      l = Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                "VALUES ('BENCH ESTOQUE', 'N', 1, 'S') RETURNING loe_cd_local_estoque");
    return std::stol(l);
  }
  long LinhasNoRazao() { return std::stol(Owner("SELECT count(*) FROM estoque_movimento")); }
  // 1,000,000 lines over 100,000 products, through the balance triggers, 100,000 per statement; the
  // template's, when the program runs on a copy of it.
  void Semeia(long local) {
    // Counts the whole ledger, lines of other locations included, and only the shortfall is
    // inserted: from 300,000 lines, seven statements follow. Once the total is reached the call
    // costs one count, so each benchmark can call it.
    const long antes = LinhasNoRazao();
    if (antes >= kLinhas) return;
    // At full size each statement gives every product one line, with quantities from -3 to 3. For
    // g = 8 that is product 90,000,008 with 8 % 7 - 3 = -2, and ten statements leave it a balance
    // of -20.
    for (long feitas = antes; feitas < kLinhas; feitas += kLote)
      Owner("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
            "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, "
            "esm_cd_maquina, esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT " +
            std::to_string(kProdutoBase) + " + g % " + std::to_string(kProdutos) + ", " + std::to_string(local) +
            ", (g % 7) - 3, 7, 0, current_date, 1, 1, 0, 1, 1 FROM generate_series(1, " + std::to_string(kLote) + ") g");
    // Fresh planner statistics after the bulk insert, for the ledger and for the balances its
    // triggers filled; without them the measured queries could be planned for a nearly empty
    // table.
    Owner("ANALYZE estoque_movimento");
    Owner("ANALYZE estoque");
  }
  // The closing's own location: 100,000 registered products and 1,000,000 lines dated over the last
  // three months.
  long SemeiaFechamento() {
    std::string l = Owner("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_ds_descricao = 'BENCH CONTAGEM'");
    if (l.empty())
      l = Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                "VALUES ('BENCH CONTAGEM', 'N', 1, 'S') RETURNING loe_cd_local_estoque");
    // generate_series includes both ends, hence kProdutos - 1: the keys are exactly those `g %
    // kProdutos` yields in the lines below. Products already registered are left as they are.
    Owner("INSERT INTO produto (pro_cd_produto, pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, "
          "pro_cd_codigo_externo, pro_cd_rede) SELECT " + std::to_string(kProdutoFechamento) + " + g, 'BENCH ' || g, 0, "
          "'N', 1, " + std::to_string(kProdutoFechamento) + " + g, 1 FROM generate_series(0, " + std::to_string(kProdutos - 1) +
          ") g ON CONFLICT DO NOTHING");
    // Unlike Semeia, this counts only the lines of its own location, so the million lines of the
    // other seed do not make it stop early.
    const std::string onde = " FROM estoque_movimento WHERE esm_cd_local_estoque = " + l;
    const long antes = std::stol(Owner("SELECT count(*)" + onde));
    if (antes >= kLinhas) return std::stol(l);
    // `g % 90` dates the lines from today back to 89 days ago. For g = 95: product 91,000,095,
    // quantity 95 % 7 - 3 = 1, dated five days ago.
    for (long feitas = antes; feitas < kLinhas; feitas += kLote)
      Owner("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
            "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, "
            "esm_cd_maquina, esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT " +
            std::to_string(kProdutoFechamento) + " + g % " + std::to_string(kProdutos) + ", " + l +
            ", (g % 7) - 3, 7, 0, current_date - (g % 90), 1, 1, 0, 1, 1 FROM generate_series(1, " + std::to_string(kLote) +
            ") g");
    Owner("ANALYZE estoque_movimento");
    Owner("ANALYZE produto");
    return std::stol(l);
  }
};

// Shared by the empty and the full ledger; `cheio` decides whether Semeia runs first. The seeding
// run stops before the loop, as the seeded rows are all it is for. The iteration time covers
// building and committing the batch, while commit_ms holds the commit alone, of the last
// iteration.
void LoteDeMil(benchmark::State& state, bool cheio) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  const long local = a.Local();
  if (cheio) a.Semeia(local);
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  auto& gw = qv::core::GatewaySQL();
  long n = 0;
  for (auto _ : state) {
    gw.AbreTransacaoWeb();
    // `n` runs on across iterations. 97 shares no factor with 100,000 or 2,000, so the thousand
    // lines of a batch fall on a thousand different products: 0, 97, 194 and so on, with n = 1031
    // wrapping round to 7.
    for (int i = 0; i < 1000; ++i, ++n)
      qv::estoque::TControleEstoque::BaixaEstoque(
          qv::estoque::TEstoqueManual{kProdutoBase + (n * 97) % kProdutos, local, 1.0});
    const auto t0 = std::chrono::steady_clock::now();
    if (!gw.ComiteWeb("TControleEstoque")) state.SkipWithError("commit failed");
    const std::chrono::duration<double, std::milli> commit = std::chrono::steady_clock::now() - t0;
    state.counters["commit_ms"] = commit.count();
  }
  // Counted after the loop, outside the measured time. It includes the lines just committed, which
  // nothing removes, so each repetition starts on a slightly longer ledger than the one before.
  state.counters["linhas_no_razao"] = static_cast<double>(a.LinhasNoRazao());
}

#ifdef QV_RAZAO_VAZIO
void BM_LoteDeMilLinhasRazaoVazio(benchmark::State& state) { LoteDeMil(state, false); }
#else
void BM_LoteDeMilLinhasRazaoComUmMilhao(benchmark::State& state) { LoteDeMil(state, true); }

// Reads the balance through the mapped class, as the program does, filtered by product alone, so
// one row per location comes back. Building the object and the data set is part of the time.
void BM_SaldoDoProdutoPorLocal(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  a.Semeia(a.Local());
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  long n = 0;
  for (auto _ : state) {
    qv::core::TClasseBase saldo("TEstoque");
    // Steps of 7919 spread the reads over the key range instead of walking neighbouring rows:
    // offsets 0, 7919, 15838, and 2947 at the fourteenth.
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
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    // Called without a company, so every balance is checked against its ledger. A difference does
    // not fail the benchmark; it shows in the counter.
    const auto diferencas = a.Owner("SELECT count(*) FROM verifica_saldos_estoque()");
    state.counters["diferencas"] = qv::text::LeNumero(diferencas).value_or(0);
  }
}

void BM_ConsultaFechamentoEstoque(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  a.SemeiaFechamento();
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  // The same day of last month, which lies inside the 90 days the seed covers, counted from the
  // day it was seeded.
  const auto mes = qv::data::Date::Hoje().AddMeses(-1);
  for (auto _ : state) {
    qv::data::DataSet itens;
    qv::estoque::TFechamentoEstoque::GeraItensFechamento(itens, mes);
    state.counters["linhas"] = itens.RecordCount();
  }
}

void BM_PreContagemEmContagens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  const long local = a.SemeiaFechamento();
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    // Each iteration converts a pre-count of its own. Writing its header and items is kept out of
    // the time, which covers the conversion alone.
    state.PauseTiming();
    const auto pre = std::stoll(a.Owner(
        "INSERT INTO pre_contagem (prc_cd_empresa, prc_cd_codigo_externo, prc_ds_descricao, prc_cd_responsavel, "
        "prc_dt_data_inclusao, prc_dt_data_pre_contagem, prc_fl_status, prc_cd_local_estoque) VALUES (1, 0, "
        "'BENCH', 1, current_date, current_date, 'A', '" + std::to_string(local) + "') RETURNING prc_cd_pre_contagem"));
    // Takes the first kItensPreContagem products of SemeiaFechamento. That number must not exceed
    // kProdutos, or items would name unregistered products.
    a.Owner("INSERT INTO pre_contagem_item (pri_cd_pre_contagem, pri_cd_produto, pri_vl_quantidade) SELECT " +
            std::to_string(pre) + ", " + std::to_string(kProdutoFechamento) + " + g, 1 FROM generate_series(0, " +
            std::to_string(kItensPreContagem - 1) + ") g");
    state.ResumeTiming();
    const auto contagens = qv::estoque::ConvertePreContagemParaContagem({{pre}, {}, 1, local});
    state.counters["contagens"] = static_cast<double>(contagens.size());
  }
}

#endif

}  // namespace

#ifdef QV_RAZAO_VAZIO
BENCHMARK(BM_LoteDeMilLinhasRazaoVazio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
#else
// The iterations are fixed because each one adds 1,000 lines: three by three repetitions add
// 9,000, where a count chosen by the library would grow the ledger unpredictably.
BENCHMARK(BM_LoteDeMilLinhasRazaoComUmMilhao)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaldoDoProdutoPorLocal)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_VerificaSaldosEstoque)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Benchmarks run in the order registered. The two that use SemeiaFechamento stay after those that
// use Semeia, whose count of the whole ledger would otherwise be met by the closing's lines.
BENCHMARK(BM_ConsultaFechamentoEstoque)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PreContagemEmContagens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
#endif

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
