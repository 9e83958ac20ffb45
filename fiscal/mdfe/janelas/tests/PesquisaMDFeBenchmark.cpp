// The manifest window's searches on the local server: its list over 100,000 manifests of one
// company (as it opens, on the last two days and today; the last 15 days; one number) and its NF-e picker over 100,000 NF-e of the company
// (the last 15 days). Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the
// build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::data::Variant;

// Holds one seeded company. The constructor sets process-wide state (connection, notifier,
// environment source) and the destructor clears the connection and the environment source, so a
// second object alive at the same time would lose its own settings when the first one ends.
struct Documentos {
  explicit Documentos(const qvtest::ServerEnv& env)
      : con(env, "qv_mdfe_pesquisa_bench"), empresa(qvnettest::NovaEmpresa(970000)) {
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    // A raw pointer into con: the destructor clears it before con itself is destroyed, or the
    // global would dangle.
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
      std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
    });
    qv::datamodel::RegistraMapeamento();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    // Whatever document is asked about, the answer is 2, the value the seeded rows carry and
    // Pesquisa filters by.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    // Dates repeat every 365 numbers, so a day holds 273 or 274 manifests: offsets of 0 to 15 days
    // cover 4,383 rows, offsets of 0 to 2 cover 821. The people go in first because the NF-e
    // insert joins them by external code (g = 2000 gives code 1, and each of the 2,000 clients
    // gets 50 NF-e); without them the join would insert nothing. ANALYZE comes last so that the
    // planner has statistics of the loaded tables.
    const std::string e = std::to_string(empresa);
    // As the schema owner: the application server's statement time limit is for the program's work.
    Dono({"INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_cliente) "
          "SELECT g, 'CLIENTE ' || g, " + e + ", " + e + ", 'S' FROM generate_series(1, 2000) g",
          "INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_cd_serie, mdf_cd_nmdfe, mdf_dt_dhemi, mdf_fl_status) "
          "SELECT " + e + ", 2, 1, g, LOCALTIMESTAMP - (g % 365) * interval '1 day', 'N' "
          "FROM generate_series(1, 100000) g",
          "ALTER TABLE nfe DISABLE TRIGGER nfe_numero_livre; "
          "INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_modelo, nfe_cd_numeronfe, "
          "nfe_dt_dhemi, nfe_dt_dhsaient, nfe_fl_status, nfe_cd_finalidadenf, nfe_cd_tipooperacaonf, "
          "nfe_vl_totalnota, nfe_cd_destinatario) "
          "SELECT " + e + ", 2, 1, 55, g, LOCALTIMESTAMP - (g % 365) * interval '1 day', LOCALTIMESTAMP, 'G', 1, 1, "
          "10 + g % 990, p.pes_cd_pessoa FROM generate_series(1, 100000) g JOIN pessoa p ON p.pes_cd_empresa = " +
              e + " AND p.pes_cd_codigo_externo = 1 + g % 2000",
          "ALTER TABLE nfe ENABLE TRIGGER nfe_numero_livre", "ANALYZE mdfe", "ANALYZE nfe", "ANALYZE pessoa"});
  }
  ~Documentos() {
    const std::string e = std::to_string(empresa);
    // Processed documents among them: the owner's road with the guard off for this delete alone.
    qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM mdfe WHERE mdf_cd_empresa = " + e +
                                                        "; DELETE FROM nfe WHERE nfe_cd_empresa = " + e);
    // After the NF-e, whose recipient column holds the ids of these people.
    Dono({"DELETE FROM pessoa WHERE pes_cd_empresa = " + e});
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  // Runs the texts one at a time in list order, which the seeding relies on.
  void Dono(std::initializer_list<std::string> sqls) {
    for (const auto& sql : sqls) qvtest::ownerSql(*qvtest::serverEnv(), sql);
  }
  // Declared before sessao, so it is built first and destroyed last: the session works on this
  // connection's server object.
  qvnettest::ConexaoTeste con;
  int empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

// The first three go through pesquisaMDFE and differ in their filter; the last runs the NF-e
// picker's query.
enum class Busca { ManifestosIniciais, ManifestosDoPeriodo, ManifestoPorNumero, NFeDoPeriodo };

// Seeded once for every case and repetition of the program, taken away when it ends (main).
std::unique_ptr<Documentos>& Semeados() {
  // Empty until the first case that finds a server fills it. Callers get the pointer itself by
  // reference, so Pesquisa can fill it and main can empty it.
  static std::unique_ptr<Documentos> d;
  return d;
}

void Pesquisa(benchmark::State& state, Busca busca) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // Seeding happens before the state loop, so its cost stays out of the measured time whichever
  // case runs first.
  if (!Semeados()) Semeados() = std::make_unique<Documentos>(*env);
  Documentos& d = *Semeados();
  const auto hoje = qv::data::Date::Hoje();
  // A new query and data set on each pass, so no filter or row carries over; building and
  // destroying them is part of the measured time.
  for (auto _ : state) {
    qv::reports::TConsulta q;
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(d.empresa));
    q.SetFiltroView("AMBIENTE", qv::core::ftInteger, qv::core::tcIgual, Variant(2));
    // Number 54321 is among the seeded 1 to 100,000 and is dated 301 days back (54321 % 365), so
    // this case has to go without the date filter to find it.
    if (busca == Busca::ManifestoPorNumero)
      q.SetFiltroView("NUMERO", qv::core::ftInteger, qv::core::tcIgual, Variant(54321));
    else
      q.SetFiltroView(busca == Busca::NFeDoPeriodo ? "DATAEMISSAO" : "DATAHORAEMISSAO", qv::core::ftDate,
                      qv::core::tcBetween, Variant(hoje.AddDias(busca == Busca::ManifestosIniciais ? -2 : -15)),
                      Variant(hoje));
    qv::data::DataSet cds;
    if (busca == Busca::NFeDoPeriodo) q.PesquisaInclusaoVariasNFes_MDFe(cds);
    else q.pesquisaMDFE(cds);
    // Overwritten on each pass, so the report carries the last pass's count; a zero there would
    // mean that an empty search was timed.
    state.counters["linhas"] = cds.RecordCount();
  }
}
void BM_PesquisaMDFeAoAbrir(benchmark::State& s) { Pesquisa(s, Busca::ManifestosIniciais); }
void BM_PesquisaMDFeDoPeriodo(benchmark::State& s) { Pesquisa(s, Busca::ManifestosDoPeriodo); }
void BM_PesquisaMDFePorNumero(benchmark::State& s) { Pesquisa(s, Busca::ManifestoPorNumero); }
void BM_SeletorNFeDoPeriodo(benchmark::State& s) { Pesquisa(s, Busca::NFeDoPeriodo); }
// Three searches in each of five repetitions make 15, reported as aggregates without the single
// runs. The fixed count keeps the library from choosing its own number of iterations.
BENCHMARK(BM_PesquisaMDFeAoAbrir)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaMDFeDoPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaMDFePorNumero)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SeletorNFeDoPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // The hook must be in place before Executa runs the cases. If none of them seeded anything, the
  // pointer is empty and the reset does nothing.
  qvbench::AoFim().push_back([] { Semeados().reset(); });
  return qvbench::Executa(argc, argv);
}
