// The CT-e window's search over 100,000 and 1,000,000 documents of one company on the local server: its first
// page as the window opens it (the last 15 days of the configured environment) and by number. Run
// by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>

#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/cte/janelas/PesquisaCTe.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"
#include "core/data/PaginaPesquisa.h"

namespace {

// The documents of a size under a company of their own (one for 1,000,000, one for 100,000), seeded
// when the company holds fewer (none, or a seed cut short): under scripts/bench once, into the run's
// template, whose copy the program then reads; by hand once per program, the company taken away when
// it ends. No case writes a document, so every case and repetition reads the same rows.
int EmpresaDe(std::int64_t quantos) { return quantos >= 1000000 ? 998400 : 998401; }

struct Conhecimentos {
  Conhecimentos(const qvtest::ServerEnv& env, std::int64_t quantos)
      : con(env, "qv_cte_pesquisa_bench"), empresa(EmpresaDe(quantos)) {
    static std::set<int> aoSair;
    if (aoSair.insert(empresa).second) qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
      std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
    });
    qv::datamodel::RegistraMapeamento();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    const std::string e = std::to_string(empresa);
    // The small mode's seed is a hundredth of the size.
    const std::int64_t semear = qvbench::Tamanho(quantos);
    if (std::stoll(qvtest::ownerSql(env, "SELECT count(*) FROM cte WHERE cte_cd_empresa = " + e).at(0).at(0)) >= semear)
      return;
    // Processed documents among them: the owner's road with the guard off for this delete alone.
    qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM cte WHERE cte_cd_empresa = " + e);
    Dono({"DELETE FROM pessoa WHERE pes_cd_empresa = " + e});
    // As the schema owner: the application server's statement time limit is for the program's work.
    // Numbers are given here: the trigger that finds a free number per row is left out. The
    // documents go to the persons made here alone, whatever another run left under this company.
    Dono({"ALTER TABLE cte DISABLE TRIGGER cte_numero_livre; "
          "WITH p AS (INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa) "
          "SELECT g, 'CLIENTE ' || g, " + e + ", " + e + " FROM generate_series(1, 2000) g "
          "RETURNING pes_cd_pessoa, pes_cd_codigo_externo) "
          "INSERT INTO cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, cte_fl_status, "
          "cte_cd_tpcte, cte_vl_vfrete, cte_cd_rem, cte_cd_dest) "
          "SELECT " + e + ", 2, 1, g, LOCALTIMESTAMP - (g % 365) * interval '1 day', 'G', g % 4, 10 + g % 990, "
          "p.pes_cd_pessoa, p.pes_cd_pessoa FROM generate_series(1, " + std::to_string(semear) +
              ") g JOIN p ON p.pes_cd_codigo_externo = 1 + g % 2000",
          "ALTER TABLE cte ENABLE TRIGGER cte_numero_livre", "ANALYZE cte", "ANALYZE pessoa"});
  }
  ~Conhecimentos() {
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  void Dono(std::initializer_list<std::string> sqls) {
    for (const auto& sql : sqls) qvtest::ownerSql(*qvtest::serverEnv(), sql);
  }
  qvnettest::ConexaoTeste con;
  int empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

void Busca(benchmark::State& state, bool porNumero) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Conhecimentos c(*env, state.range(0));
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    qv::cte::FiltroPesquisaCTe f;
    if (porNumero) {
      f.numero = 54321;
    } else {
      const auto hoje = qv::data::Date::Hoje();
      f.emissaoInicio = hoje.AddDias(-15);
      f.emissaoFim = hoje;
    }
    qv::data::DataSet cds;
    qv::core::PosicaoPagina inicio;
    const auto total = qv::cte::PaginaPesquisaCTe(f, 2, cds, 500, inicio);
    state.counters["linhas"] = cds.RecordCount();
    state.counters["total"] = static_cast<double>(total.quantidade);
  }
}
void BM_PesquisaCTePrimeiraPagina(benchmark::State& state) { Busca(state, false); }
void BM_PesquisaCTePorNumero(benchmark::State& state) { Busca(state, true); }
BENCHMARK(BM_PesquisaCTePrimeiraPagina)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaCTePorNumero)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
