// The person window's search over 10,000, 100,000 and 1,000,000 persons of one network on the local server,
// as the window reads it: its first page of 500 with the count up to its limit, with no filter
// but the active ones, by part of a name, by a word every person holds, by part of a phone and by
// shared tags; the first page right after a network's 30,000 or 100,000 persons are written; and the list read
// on page after page to its 10,000th person, as the user scrolls. Each size is a network of its
// own, seeded once (a later run reuses it). Run by hand with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include "core/data/PaginaPesquisa.h"
#include "platform/data/DataSet.h"
#include "registers/tests/AmbienteBench.h"
#include "reports/Consulta.h"
#include "tests/support/BenchVizinhos.h"

namespace {

// The page the person window reads.
constexpr int kPorPagina = 500;

std::int64_t RedeDe(std::int64_t pessoas) { return pessoas >= 1000000 ? 990002 : pessoas >= 100000 ? 990001 : 990004; }

template <std::int64_t Pessoas>
void Semeia(qv::core::TDAOConexao& dao) {
  qvbench::SemeiaVizinhos();
  const std::string r = std::to_string(RedeDe(Pessoas));
  qv::data::DataSet ds;
  dao.SQLOpenExecute("SELECT count(*) FROM pessoa WHERE pes_cd_rede = " + r, ds, "Bench");
  if (ds.Fields(0).AsInteger() >= Pessoas) return;
  const auto& env = *qvtest::serverEnv();
  // As the schema owner: the application server's statement time limit is for the program's work.
  qvtest::ownerSql(env, "DELETE FROM pessoa_juridica WHERE pju_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa "
                        "WHERE pes_cd_rede = " + r + ")");
  qvtest::ownerSql(env, "DELETE FROM pessoa WHERE pes_cd_rede = " + r);
  qvtest::ownerSql(
      env, "INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
           "pes_fl_cliente, pes_fl_tipopessoa, pes_ds_telefone1, pes_ds_celular1, pes_tx_tag, pes_ds_razao_pesquisa) "
           "SELECT g, n, " + r + ", " + r +
               ", CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, 'S', 'J', '(27)3' || lpad((g % 1000)::text, 3, '0') || "
               "'-' || lpad(g::text, 4, '0'), '(27)9' || lpad(g::text, 8, '0'), "
               "CASE g % 5 WHEN 0 THEN 'VIP,OURO' WHEN 1 THEN 'PRATA' ELSE '' END, n || ' LTDA' "
               "FROM generate_series(1, " + std::to_string(Pessoas) + ") g, "
               "LATERAL (SELECT 'PESSOA ' || g || CASE WHEN g % 7 = 0 THEN ' SILVA' ELSE ' SOUZA' END AS n) nome");
  // The person rows already hold the company name the trigger would copy onto them: a million
  // updates of rows under their trigram indexes were most of the seed's time.
  qvtest::ownerSql(env, "ALTER TABLE pessoa_juridica DISABLE TRIGGER pessoa_nomes_pesquisa; "
                        "INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) SELECT "
                        "pes_cd_pessoa, lpad(pes_cd_codigo_externo::text, 14, '0'), pes_ds_razao_pesquisa FROM pessoa "
                        "WHERE pes_cd_rede = " + r + "; ALTER TABLE pessoa_juridica ENABLE TRIGGER pessoa_nomes_pesquisa");
  // As a database in use would have them: the planner's figures of the tables just filled. Only
  // their owner may take them (the server's role is refused with a warning, and the planner then
  // scans the whole network for a first page).
  qvtest::ownerSql(env, "VACUUM ANALYZE pessoa");
  qvtest::ownerSql(env, "VACUUM ANALYZE pessoa_juridica");
}

bool Prepara(benchmark::State& state) {
  const std::int64_t pessoas = state.range(0);
  return qvbench::Prepara(state, RedeDe(pessoas),
                          pessoas >= 1000000 ? &Semeia<1000000> : pessoas >= 100000 ? &Semeia<100000> : &Semeia<10000>);
}

// The window's own filters: the network, not deleted, active.
void FiltrosDaJanela(qv::reports::TConsulta& q, std::int64_t rede) {
  q.SetFiltroView("ATIVA", qv::core::ftString, qv::core::tcIgual, "S");
  q.SetFiltroView("REDE", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(rede));
  q.SetFiltroView("EXCLUIDO", qv::core::ftString, qv::core::tcDiferente, "S");
}

// `contem`: the window's search by part of a name or phone, through the persons' trigram index.
void Pesquisa(benchmark::State& state, const char* coluna, qv::core::TComparacao tipo, const char* valor,
              bool contem = false) {
  if (!Prepara(state)) return;
  const std::int64_t rede = RedeDe(state.range(0));
  std::int64_t linhas = 0, total = 0;
  for (auto _ : state) {
    qv::reports::TConsulta q;
    if (contem) q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", coluna, valor);
    else if (coluna) q.SetFiltroView(coluna, qv::core::ftString, tipo, valor);
    FiltrosDaJanela(q, rede);
    qv::data::DataSet ds;
    qv::core::PosicaoPagina inicio;
    total = q.PaginaPessoa(ds, kPorPagina, inicio).quantidade;
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["total"] = static_cast<double>(total);
}

void BM_PesquisaPessoaAtivas(benchmark::State& state) { Pesquisa(state, nullptr, qv::core::tcIgual, nullptr); }
void BM_PesquisaPessoaPorNome(benchmark::State& state) {
  Pesquisa(state, "NOMES", qv::core::tcLike, "PESSOA 4242", true);
}
// By a word every person holds: the first page read in the list's order, each row tested, never the
// matches collected first.
void BM_PesquisaPessoaPorPalavraDeTodas(benchmark::State& state) { Pesquisa(state, "NOMES", qv::core::tcLike, "PESSOA", true); }
void BM_PesquisaPessoaPorTelefone(benchmark::State& state) {
  Pesquisa(state, "TELEFONES", qv::core::tcLike, "900042424", true);
}
void BM_PesquisaPessoaPorTags(benchmark::State& state) {
  Pesquisa(state, "string_to_array(Tags, ',')", qv::core::tcinArray, "{\"PRATA\"}");
}

// Right after a network's persons are written through the program in one request (an import), by a
// word every person holds ("PESSOA") and by one a few hold ("PESSOA 4242"), the window's first page
// over as many persons as the argument. Each repetition writes a network of its own, untimed.
std::int64_t pessoasNovas = 0;
void GravaPessoasNovas(qv::core::TDAOConexao& dao) {
  const std::int64_t rede = qvbench::RedeEmGravacao();
  const std::string r = std::to_string(rede);
  qvbench::CriaRedeEmpresa(rede);
  dao.AbreTransacaoWeb();
  dao.SQLOpenExecute("INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
                     "pes_fl_cliente, pes_fl_tipopessoa, pes_ds_telefone1, pes_ds_celular1, pes_tx_tag) "
                     "SELECT g, 'PESSOA ' || g || CASE WHEN g % 7 = 0 THEN ' SILVA' ELSE ' SOUZA' END, " + r + ", " + r +
                         ", CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, 'S', 'J', '(27)3' || lpad((g % 1000)::text, 3, '0') "
                         "|| '-' || lpad(g::text, 4, '0'), '(27)9' || lpad(g::text, 8, '0'), "
                         "CASE g % 5 WHEN 0 THEN 'VIP,OURO' WHEN 1 THEN 'PRATA' ELSE '' END FROM generate_series(1, " +
                         std::to_string(pessoasNovas) + ") g",
                     true, nullptr, "Bench");
  if (!dao.ComiteWeb("Bench")) throw std::runtime_error("the network's persons were not written");
}
void PesquisaLogoAposGravar(benchmark::State& state, const char* texto) {
  pessoasNovas = qvbench::Tamanho(state.range(0));
  std::int64_t linhas = 0, total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* a = qvbench::RedeNova(state, 990410, &GravaPessoasNovas);
    if (!a) break;
    state.ResumeTiming();
    qv::reports::TConsulta q;
    q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", "NOMES", texto);
    FiltrosDaJanela(q, a->rede);
    qv::data::DataSet ds;
    qv::core::PosicaoPagina inicio;
    total = q.PaginaPessoa(ds, kPorPagina, inicio).quantidade;
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["total"] = static_cast<double>(total);
}
void BM_PesquisaLogoAposGravarPalavraDeTodas(benchmark::State& state) { PesquisaLogoAposGravar(state, "PESSOA"); }
void BM_PesquisaLogoAposGravarPalavraDePoucas(benchmark::State& state) { PesquisaLogoAposGravar(state, "PESSOA 4242"); }

// Words of every frequency among a network's N persons (the first argument), by the second
// (qvbench::PalavraDeFrequencia): one person, 1,111 far into the list's order, one in seven
// ("SILVA"), every person.
std::string PalavraDeFrequencia(std::int64_t pessoas, std::int64_t frequencia) {
  return qvbench::PalavraDeFrequencia("PESSOA", "SILVA", pessoas, frequencia);
}
// The window's first page (with its count) by a word of each frequency, beside the neighbours' million.
void BM_PesquisaPessoaPorFrequencia(benchmark::State& state) {
  const std::string palavra = PalavraDeFrequencia(state.range(0), state.range(1));
  Pesquisa(state, "NOMES", qv::core::tcLike, palavra.c_str(), true);
}
// The same right after the network's persons are written, before anything analyses them.
void BM_PesquisaLogoAposGravarPorFrequencia(benchmark::State& state) {
  const std::string palavra = PalavraDeFrequencia(state.range(0), state.range(1));
  PesquisaLogoAposGravar(state, palavra.c_str());
}

// From the search to the 10,000th person on the list, a page at a time as the scroll bar asks, each
// page appended to the list as the window appends it.
void BM_RolagemAteDezMilPessoas(benchmark::State& state) {
  if (!Prepara(state)) return;
  const std::int64_t rede = RedeDe(state.range(0));
  for (auto _ : state) {
    qv::reports::TConsulta q;
    FiltrosDaJanela(q, rede);
    qv::core::PosicaoPagina posicao;
    qv::data::DataSet lista;
    q.PaginaPessoa(lista, kPorPagina, posicao);
    while (lista.RecordCount() < 10000) {
      qv::data::DataSet pagina;
      pagina.CopyFrom(lista, false);
      q.PaginaPessoa(pagina, kPorPagina, posicao);
      if (pagina.IsEmpty()) return state.SkipWithError("the list stopped short of 10,000");
      lista.AppendRecordsFrom(pagina);
    }
    state.counters["linhas"] = lista.RecordCount();
  }
}

// Registered size by size: the cases of one network run one after another, so its environment (a
// login and the seed's check) is made once a size, not again at every case that changes network.
const bool registrados = [] {
  using Caso = void (*)(benchmark::State&);
  const std::pair<const char*, Caso> pesquisas[] = {{"BM_PesquisaPessoaAtivas", &BM_PesquisaPessoaAtivas},
                                                    {"BM_PesquisaPessoaPorNome", &BM_PesquisaPessoaPorNome},
                                                    {"BM_PesquisaPessoaPorPalavraDeTodas", &BM_PesquisaPessoaPorPalavraDeTodas},
                                                    {"BM_PesquisaPessoaPorTelefone", &BM_PesquisaPessoaPorTelefone},
                                                    {"BM_PesquisaPessoaPorTags", &BM_PesquisaPessoaPorTags}};
  for (const std::int64_t pessoas : {1000000, 100000, 10000}) {
    for (const auto& [nome, caso] : pesquisas)
      benchmark::RegisterBenchmark(nome, caso)->Arg(pessoas)->UseRealTime()->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    if (pessoas >= 100000)
      benchmark::RegisterBenchmark("BM_PesquisaPessoaPorFrequencia", &BM_PesquisaPessoaPorFrequencia)
          ->ArgNames({"pessoas", "frequencia"})->ArgsProduct({{pessoas}, {0, 1, 2, 3}})->UseRealTime()
          ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    if (pessoas == 1000000)
      benchmark::RegisterBenchmark("BM_RolagemAteDezMilPessoas", &BM_RolagemAteDezMilPessoas)->Arg(pessoas)
          ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  }
  for (const auto& [nome, caso] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
           {"BM_PesquisaLogoAposGravarPalavraDeTodas", &BM_PesquisaLogoAposGravarPalavraDeTodas},
           {"BM_PesquisaLogoAposGravarPalavraDePoucas", &BM_PesquisaLogoAposGravarPalavraDePoucas}})
    benchmark::RegisterBenchmark(nome, caso)->Arg(100000)->Arg(30000)->UseRealTime()->Unit(benchmark::kMillisecond)
        ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_PesquisaLogoAposGravarPorFrequencia", &BM_PesquisaLogoAposGravarPorFrequencia)
      ->ArgNames({"pessoas", "frequencia"})->ArgsProduct({{100000}, {0, 1, 2, 3}})->UseRealTime()
      ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  return true;
}();

}  // namespace

int main(int argc, char** argv) { return qvbench::Roda(argc, argv); }
