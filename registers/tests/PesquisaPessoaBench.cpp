// The person search over 100,000 persons of one network on the local server: by part of a name,
// by part of a phone and by shared tags, as the person window runs it. Run by hand with the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include "platform/data/DataSet.h"
#include "registers/tests/AmbienteBench.h"
#include "reports/Consulta.h"

namespace {

constexpr std::int64_t kRede = 990001;

void Semeia(qv::core::TDAOConexao& dao) {
  qv::data::DataSet ds;
  dao.SQLOpenExecute("SELECT count(*) FROM pessoa WHERE pes_cd_rede = " + std::to_string(kRede), ds, "Bench");
  if (ds.Fields(0).AsInteger() >= 100000) return;
  dao.AbreTransacaoWeb();
  const std::string r = std::to_string(kRede);
  dao.SQLOpenExecute(
      "INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
      "pes_fl_cliente, pes_fl_tipopessoa, pes_ds_telefone1, pes_ds_celular1, pes_tx_tag) "
      "SELECT g, 'PESSOA ' || g || CASE WHEN g % 7 = 0 THEN ' SILVA' ELSE ' SOUZA' END, " + r + ", " + r +
          ", CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, 'S', 'J', '(27)3' || lpad((g % 1000)::text, 3, '0') || "
          "'-' || lpad(g::text, 4, '0'), '(27)9' || lpad(g::text, 8, '0'), "
          "CASE g % 5 WHEN 0 THEN 'VIP,OURO' WHEN 1 THEN 'PRATA' ELSE '' END FROM generate_series(1, 100000) g",
      true, nullptr, "Bench");
  dao.SQLOpenExecute(
      "INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) SELECT pes_cd_pessoa, "
      "lpad(pes_cd_codigo_externo::text, 14, '0'), pes_ds_nome || ' LTDA' FROM pessoa WHERE pes_cd_rede = " + r,
      true, nullptr, "Bench");
  dao.ComiteWeb("Bench");
  // As a database in use would have them: the planner's figures of the tables just filled. Only
  // their owner may take them (the server's role is refused with a warning, and the planner then
  // scans the whole network for a first page).
  qvtest::ownerSql(*qvtest::serverEnv(), "ANALYZE pessoa");
  qvtest::ownerSql(*qvtest::serverEnv(), "ANALYZE pessoa_juridica");
}

void Pesquisa(benchmark::State& state, const char* coluna, qv::core::TComparacao tipo, const char* valor) {
  if (!qvbench::Prepara(state, kRede, Semeia)) return;
  std::int64_t linhas = 0;
  for (auto _ : state) {
    qv::reports::TConsulta q;
    q.SetFiltroView(coluna, qv::core::ftString, tipo, valor);
    q.SetFiltroView("ATIVA", qv::core::ftString, qv::core::tcIgual, "S");
    q.SetFiltroView("REDE", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(kRede));
    qv::data::DataSet ds;
    q.PesquisaPessoa(ds);
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}

void BM_PesquisaPessoaPorNome(benchmark::State& state) {
  Pesquisa(state, "concat(NOME,FANTASIA,RAZAO)::varchar", qv::core::tcLike, "PESSOA 4242");
}
void BM_PesquisaPessoaPorTelefone(benchmark::State& state) {
  Pesquisa(state, "TELEFONES", qv::core::tcLike, "900042424");
}
void BM_PesquisaPessoaPorTags(benchmark::State& state) {
  Pesquisa(state, "string_to_array(Tags, ',')", qv::core::tcinArray, "{\"PRATA\"}");
}

}  // namespace

BENCHMARK(BM_PesquisaPessoaPorNome)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaPessoaPorTelefone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaPessoaPorTags)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Roda(argc, argv); }
