// The cash closing of a point-of-sale shift of 10,000 card receipts on the local server: loading it
// (two read batches, the computed totals) and consolidating it (the accounts of every receipt, the
// postings and the employee expense, one batch). Run by hand with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Financeiro.h"
#include "finance/caixa/FechamentoCaixa.h"
#include "platform/data/DataSet.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

// The benchmark works under a company code of its own, which main hands over for removal at the
// end.
constexpr std::int64_t kEmpresa = 990170;
constexpr int kRecibos = 10000;

class Sessao : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  // Code that asks the session for its company gets the benchmark's one, the same under which
  // Turno seeds its shifts.
  std::int64_t IDEmpresa() const override { return kEmpresa; }
};

struct Ambiente {
  explicit Ambiente(const qvtest::ServerEnv& e) : env(e), con(e, "qv_finance_caixa_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    // An empty notifier, so a message raised during a run neither waits for anyone nor adds to the
    // measured time.
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string&, const std::string&) {});
    qv::datamodel::RegistraMapeamento();
    qv::finance::RegistraClassesFinanceiro();
    sessao = std::make_unique<Sessao>(con.sessao->servidor_);
    const std::string k = std::to_string(kEmpresa);
    // A company row that is already there is kept and used, so the insert doesn't fail on it.
    qvtest::ownerSql(env, "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + k +
                              ", 'BENCH', 1) ON CONFLICT DO NOTHING");
    const auto contas = qvtest::ownerSql(
        env, "INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', 'S', " + k +
                 ") RETURNING con_cd_conta");
    conta = std::stoll(contas[0][0]);
  }
  // The destructor's body runs before the members are destroyed, so the global pointer is cleared
  // while the connection it points into still exists.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }

  // Each call seeds another shift and returns its code.
  std::int64_t Turno() {
    return std::stoll(qvtest::ownerSql(env, "SELECT caixa.semeia_turno_pdv(" + std::to_string(kEmpresa) + ", " +
                                                std::to_string(kRecibos) + ")")[0][0]);
  }

  const qvtest::ServerEnv& env;
  // Declared before the session, which is built from this connection's server and is destroyed
  // before it.
  qvnettest::ConexaoTeste con;
  std::unique_ptr<Sessao> sessao;
  std::int64_t conta = 0;
};

std::unique_ptr<Ambiente> ambiente;

// The environment is built on first use and shared by both benchmarks. Without a server the
// benchmark is marked as skipped with an error, and the caller must return on null.
Ambiente* Prepara(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return nullptr;
  }
  if (!ambiente) ambiente = std::make_unique<Ambiente>(*env);
  return ambiente.get();
}

void BM_CarregaTurno10000Recibos(benchmark::State& state) {
  if (!Prepara(state)) return;
  const auto codigo = ambiente->Turno();
  // Loading doesn't consolidate the shift, so one seeded shift serves all iterations. The object
  // is new each time, which puts its construction and destruction into the measurement.
  for (auto _ : state) {
    qv::finance::caixa::TurnoCaixa t;
    t.CarregaCaixa(codigo);
    benchmark::DoNotOptimize(t.cartao.RecordCount());
  }
  state.counters["recibos"] = kRecibos;
}

void BM_ConsolidaTurno10000Recibos(benchmark::State& state) {
  if (!Prepara(state)) return;
  for (auto _ : state) {
    // A consolidated shift can't be consolidated again, so every iteration needs a fresh one.
    // Seeding, loading and filling in the accounts happen with the clock stopped; Grava is timed,
    // and so is the destruction of the shift object.
    state.PauseTiming();
    qv::finance::caixa::TurnoCaixa t;
    t.CarregaCaixa(ambiente->Turno());
    const std::int64_t c = ambiente->conta;
    for (qv::data::DataSet* ds : {&t.cartao, &t.cheque, &t.notas, &t.carteiras, &t.transferencias, &t.despesa}) {
      for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName("CODPLANOCONTA").SetValue(1);
        ds->FieldByName("CODCENTROCUSTO").SetValue(1);
        // The lists don't all have the same account field, so each name is looked up and skipped
        // when absent, whereas FieldByName above is used for fields every list must have.
        if (auto* f = ds->FindField("CODCONTAMOVIMENTO")) f->SetValue(c);
        if (auto* f = ds->FindField("CONTA")) f->SetValue(c);
        ds->Post();
      }
    }
    t.conferencia.Edit();
    for (const char* campo : {"CODPLANOCONTA", "CODCENTROCUSTO"}) t.conferencia.FieldByName(campo).SetValue(1);
    t.conferencia.FieldByName("CODCONTARECEB").SetValue(c);
    t.conferencia.Post();
    t.SetConferido("DINHEIRO", *qv::data::Currency::Parse("110"));
    state.ResumeTiming();
    t.Grava(true);
  }
  state.counters["recibos"] = kRecibos;
}

}  // namespace

BENCHMARK(BM_CarregaTurno10000Recibos)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);
// One iteration per repetition means one seeded shift for each of the five repetitions, and only
// the aggregates over them are reported.
BENCHMARK(BM_ConsolidaTurno10000Recibos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  // The company's rows go when the program ends (its network is the seed's and stays); a row left fails
  // the program.
  qvtest::apagaEmpresaAoSair(kEmpresa, 0);
  // Registered before the run starts, so the shared environment is released by the end hook and
  // not left to the destruction of globals.
  qvbench::AoFim().push_back([] { ambiente.reset(); });
  return qvbench::Executa(argc, argv);
}
