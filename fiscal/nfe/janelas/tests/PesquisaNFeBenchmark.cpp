// The NF-e window's search over 100,000 and 1,000,000 notes of one company on the local server, the
// page of 500 the window reads with its count, as the window opens it (the last two days of the
// configured environment) and by number; and the 990th item of a note with its totals computed
// through the kernel bridge. Run by hand with the "db" fixture's
// environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>

#include "core/data/PaginaPesquisa.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::core::Variant;

// The notes of a size under a company of their own (one for 1,000,000, one for 100,000), seeded when
// the company holds fewer (none, or a seed cut short): under scripts/bench once, into the run's
// template, whose copy the program then reads; by hand once per program, the company taken away
// when it ends. No case writes a note, so every case reads the same rows.
int EmpresaDe(std::int64_t quantas) { return quantas >= 1000000 ? 998300 : 998301; }

struct Notas {
  Notas(const qvtest::ServerEnv& env, std::int64_t quantas)
      : con(env, "qv_nfe_pesquisa_bench"), empresa(EmpresaDe(quantas)), quantas(quantas) {
    static std::set<int> aoSair;
    if (aoSair.insert(empresa).second) qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
      std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
    });
    qv::datamodel::RegistraMapeamento();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    // The small mode's seed is a hundredth of the size.
    const std::int64_t semear = qvbench::Tamanho(quantas);
    if (std::stoll(qvtest::ownerSql(env, "SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + e).at(0).at(0)) >= semear)
      return;
    Dono({"DELETE FROM nfe WHERE nfe_cd_empresa = " + e, "DELETE FROM pessoa WHERE pes_cd_empresa = " + e});
    // As the schema owner: the application server's statement time limit is for the program's work.
    // Numbers are given here: the trigger that finds a free number per row is left out. The notes
    // go to the persons made here alone, whatever another run left under this company.
    Dono({"ALTER TABLE nfe DISABLE TRIGGER nfe_numero_livre; "
             "WITH p AS (INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, "
             "pes_fl_cliente) SELECT g, 'CLIENTE ' || g, " + e + ", " + e + ", 'S' FROM generate_series(1, 2000) g "
             "RETURNING pes_cd_pessoa, pes_cd_codigo_externo) "
             "INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_modelo, nfe_cd_numeronfe, "
             "nfe_dt_dhemi, nfe_dt_dhsaient, nfe_fl_status, nfe_cd_finalidadenf, nfe_cd_tipooperacaonf, "
             "nfe_vl_totalnota, nfe_cd_destinatario) "
             "SELECT " + e + ", 2, 1, 55, g, LOCALTIMESTAMP - (g % 365) * interval '1 day', LOCALTIMESTAMP, 'G', 1, 1, "
             "10 + g % 990, p.pes_cd_pessoa FROM generate_series(1, " + std::to_string(semear) +
                 ") g JOIN p ON p.pes_cd_codigo_externo = 1 + g % 2000",
         "ALTER TABLE nfe ENABLE TRIGGER nfe_numero_livre",
         // A stored table has its statistics; without them the planner sorts every note of the company.
         "ANALYZE nfe", "ANALYZE pessoa"});
  }
  ~Notas() {
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  void Dono(std::initializer_list<std::string> sqls) {
    for (const auto& sql : sqls) qvtest::ownerSql(*qvtest::serverEnv(), sql);
  }
  qvnettest::ConexaoTeste con;
  int empresa;
  std::int64_t quantas;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

// The notes of the size asked, made once for every repetition of a case (Google Benchmark calls
// the case again for each), and again when another size is asked.
std::unique_ptr<Notas>& NotasAtuais() {
  static std::unique_ptr<Notas> notas;
  return notas;
}
Notas& NotasDe(const qvtest::ServerEnv& env, std::int64_t quantas) {
  auto& n = NotasAtuais();
  if (n && n->quantas != quantas) n.reset();
  if (!n) n = std::make_unique<Notas>(env, quantas);
  return *n;
}

void Busca(benchmark::State& state, bool porNumero) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Notas& n = NotasDe(*env, state.range(0));
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    qv::reports::TConsulta q;
    if (porNumero) {
      q.SetFiltroView("NUMERO", qv::core::ftInteger, qv::core::tcIgual, Variant(54321));
    } else {
      const auto hoje = qv::data::Date::Hoje();
      q.SetFiltroView("DATAHORAEMISAO", qv::core::ftDate, qv::core::tcBetween, Variant(hoje.AddDias(-2)),
                      Variant(hoje));
    }
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(n.empresa));
    q.SetFiltroView("AMBIENTE", qv::core::ftInteger, qv::core::tcIgual, Variant(2));
    // The window's page (its statement, the count up to its limit), as Pesquisar reads it.
    qv::data::DataSet cds;
    qv::core::PosicaoPagina inicio;
    const auto total = q.PaginaNFe(cds, 500, inicio);
    state.counters["pagina"] = cds.RecordCount();
    state.counters["total"] = static_cast<double>(total.quantidade);
  }
}
void BM_PesquisaNFeUltimosDias(benchmark::State& state) { Busca(state, false); }
void BM_PesquisaNFePorNumero(benchmark::State& state) { Busca(state, true); }
BENCHMARK(BM_PesquisaNFeUltimosDias)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaNFePorNumero)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The 990th item appended to a note of 989 and the totals of all 990 computed again, as the item
// save does.
void BM_Item990ComTotais(benchmark::State& state) {
  if (qvtest::seedingRun()) return state.SkipWithError("nothing to seed");
  qv::datamodel::RegistraMapeamento();
  qv::nfe::TDadosNFe d;
  d.CriaDataSets();
  d.cdsDados.Append();
  d.cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
  d.cdsDados.FieldByName("TOTALFRETE").SetValue(Variant(qv::data::Currency::FromInt(10)));
  d.cdsDados.Post();
  auto item = [&](int n) {
    d.cdsItens.Append();
    d.cdsItens.FieldByName("CONTROLEITEM").SetValue(Variant(n));
    d.cdsItens.FieldByName("CODCFOP").SetValue(Variant(242));
    d.cdsItens.FieldByName("CODCST").SetValue(Variant(1));
    d.cdsItens.FieldByName("QUANTIDADE").SetValue(Variant(qv::data::Currency::FromInt(1 + n % 7)));
    d.cdsItens.FieldByName("VALORUNITARIO").SetValue(Variant(qv::data::Currency::FromInt(10 + n % 90)));
    d.cdsItens.FieldByName("ALIQUOTAICMS").SetValue(Variant(qv::data::Currency::FromInt(18)));
    d.cdsItens.Post();
  };
  for (int i = 1; i < 990; ++i) item(i);
  qv::nfe::calc::Contexto ctx;
  for (auto _ : state) {
    state.PauseTiming();
    if (d.cdsItens.RecordCount() == 990) {
      d.cdsItens.Last();
      d.cdsItens.Delete();
    }
    state.ResumeTiming();
    item(990);
    benchmark::DoNotOptimize(qv::nfe::CalculaTotaisDataSets(d.cdsDados, d.cdsItens, ctx));
  }
}
BENCHMARK(BM_Item990ComTotais)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qvbench::AoFim().push_back([] { NotasAtuais().reset(); });
  return qvbench::Executa(argc, argv);
}
