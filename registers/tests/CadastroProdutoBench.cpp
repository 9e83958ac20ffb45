// The product register's search (the three-argument pesquisaprodutos) over 100,000 products of one
// network on the local server: by part of the description (also over 10,000 and 1,000,000; by a word
// every product holds over 100,000 and 1,000,000; and right after a network's 30,000 or 100,000
// products are written), by code and with no filter, as the window runs it. The argument is the page the window reads (with the count of the whole search); 0
// reads the whole list at once. And the window's first page with no filter over 100,000 and
// 1,000,000 products (and 10,000: flat from one to the other), each size a network of its own. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env).
#include <benchmark/benchmark.h>

#include "platform/data/DataSet.h"
#include "registers/Produto.h"
#include "registers/tests/AmbienteBench.h"
#include "reports/Consulta.h"
#include "core/data/PaginaPesquisa.h"
#include "tests/support/BenchVizinhos.h"

namespace {

constexpr std::int64_t kRede = 990011;
constexpr std::int64_t kRedeMilhao = 990012;

template <std::int64_t Rede, std::int64_t Produtos>
void Semeia(qv::core::TDAOConexao& dao) {
  qvbench::SemeiaVizinhos();
  qv::data::DataSet ds;
  dao.SQLOpenExecute("SELECT count(*) FROM produto WHERE pro_cd_rede = " + std::to_string(Rede), ds, "Bench");
  if (ds.Fields(0).AsInteger() >= Produtos) return;
  const std::string r = std::to_string(Rede);
  dao.AbreTransacaoWeb();
  qvbench::CriaRedeEmpresa(Rede);
  dao.SQLOpenExecute("INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('GERAL', " + r + ", " +
                         r + ")",
                     true, nullptr, "Bench");
  dao.ComiteWeb("Bench");
  // As the schema owner: the application server's statement time limit is for the program's work.
  qvtest::ownerSql(*qvtest::serverEnv(),
      "INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
      "pro_ds_codigobarras, pro_ds_referencia, pro_cd_grupo, pro_vl_preco, pro_vl_custo, pro_cd_tipo, "
      "pro_dt_cadastro, pro_cd_unidademedidaentrada, pro_cd_unidademedidasaida, pro_vl_fator, pro_cd_cfopentrada, "
      "pro_cd_cfopsaida, pro_cd_origemcstentrada, pro_cd_origemcstsaida, pro_cd_cstentrada, pro_vl_aliquotaicms, "
      "pro_cd_ncm, pro_fl_fatormultdiv, pro_vl_percentreducaobc, pro_fl_producaoautomatica) "
      "SELECT g, 'PRODUTO ' || g || CASE WHEN g % 7 = 0 THEN ' GELADO' ELSE ' NATURAL' END, "
      "CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, " + r + ", " + r +
          ", lpad(g::text, 13, '7'), 'REF' || g, (SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + r +
          " LIMIT 1), 10 + g % 50, 4, 0, CURRENT_DATE, 1, 1, 1, 1, 242, 1, 1, 1, 18, 1, 'M', 0, 'N' "
          "FROM generate_series(1, " + std::to_string(Produtos) + ") g");
  // As a database in use would have them: the planner's figures of the tables just filled. Only
  // their owner may take them (the server's role is refused with a warning, and the planner then
  // scans the whole network for a first page).
  qvtest::ownerSql(*qvtest::serverEnv(), "ANALYZE produto");
}

constexpr std::int64_t kRedeDezMil = 990013;

// The network of a size and its seed: the searches that grow with the register run at three.
struct Tamanho {
  std::int64_t rede;
  qvbench::Semeadura semeia;
};
Tamanho TamanhoDe(std::int64_t produtos) {
  if (produtos >= 1000000) return {kRedeMilhao, &Semeia<kRedeMilhao, 1000000>};
  if (produtos >= 100000) return {kRede, &Semeia<kRede, 100000>};
  return {kRedeDezMil, &Semeia<kRedeDezMil, 10000>};
}

// Over 100,000 products, the argument the page; or, with `pagina`, over as many as the argument.
template <class Filtros>
void Pesquisa(benchmark::State& state, Filtros filtros, int pagina = 0) {
  const Tamanho t = TamanhoDe(pagina > 0 ? state.range(0) : 100000);
  if (!qvbench::Prepara(state, t.rede, t.semeia)) return;
  if (pagina == 0) pagina = static_cast<int>(state.range(0));
  std::int64_t linhas = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    qv::reports::TConsulta q;
    filtros(q);
    q.SetFiltroView("ATIVO", qv::core::ftString, qv::core::tcIgual, "S");
    q.SetFiltroView("REDE", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(t.rede));
    qv::data::DataSet ds;
    qv::core::PosicaoPagina inicio;
    if (pagina > 0)
      total = q.PaginaProduto(ds, "", 0, pagina, inicio).quantidade;
    else
      q.PesquisaProduto(ds, "", 0);
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["total"] = static_cast<double>(total);
}

// By part of the description as the window asks it (through the trigram index), over as many
// products as the argument, the window's first page.
void BM_PesquisaProdutoPorDescricao(benchmark::State& state) {
  Pesquisa(
      state,
      [](qv::reports::TConsulta& q) { q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "DESCRICAO", "PRODUTO 4242"); },
      qv::registers::kProdutosPorPagina);
}
void BM_PesquisaProdutoPorCodigo(benchmark::State& state) {
  Pesquisa(state, [](qv::reports::TConsulta& q) {
    q.SetFiltroView("CODIGOEXTERNO", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(std::int64_t{4242}));
  });
}
void BM_PesquisaProdutoSemFiltro(benchmark::State& state) {
  Pesquisa(state, [](qv::reports::TConsulta&) {});
}

// The window's first page with no filter but the active ones, over as many products as the argument.
void BM_PrimeiraPaginaProdutos(benchmark::State& state) {
  const Tamanho t = TamanhoDe(state.range(0));
  const std::int64_t rede = t.rede;
  if (!qvbench::Prepara(state, rede, t.semeia)) return;
  std::int64_t linhas = 0, total = 0;
  for (auto _ : state) {
    qv::reports::TConsulta q;
    q.SetFiltroView("ATIVO", qv::core::ftString, qv::core::tcIgual, "S");
    q.SetFiltroView("REDE", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(rede));
    qv::data::DataSet ds;
    qv::core::PosicaoPagina inicio;
    total = q.PaginaProduto(ds, "", 0, qv::registers::kProdutosPorPagina, inicio).quantidade;
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["total"] = static_cast<double>(total);
}

// By a word every product holds, over as many products as the argument: the first page read in the
// list's order, each row tested, never the matches collected first.
void BM_PesquisaProdutoPorPalavraDeTodos(benchmark::State& state) {
  Pesquisa(
      state, [](qv::reports::TConsulta& q) { q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "DESCRICAO", "PRODUTO"); },
      qv::registers::kProdutosPorPagina);
}

// Right after a network's products are written through the program in one request (an import), by
// a word every product holds ("PRODUTO") and by one a few hold ("PRODUTO 4242"), the register's first
// page over as many products as the argument. Each repetition writes a network of its own, untimed.
std::int64_t produtosNovos = 0;
void GravaProdutosNovos(qv::core::TDAOConexao& dao) {
  const std::int64_t rede = qvbench::RedeEmGravacao();
  const std::string r = std::to_string(rede);
  qvbench::CriaRedeEmpresa(rede);
  dao.AbreTransacaoWeb();
  dao.SQLOpenExecute("INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
                     "pro_ds_codigobarras, pro_ds_referencia, pro_vl_preco, pro_vl_custo) "
                     "SELECT g, 'PRODUTO ' || g || CASE WHEN g % 7 = 0 THEN ' GELADO' ELSE ' NATURAL' END, "
                     "CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, " + r + ", " + r +
                         ", lpad(g::text, 13, '7'), 'REF' || g, 10 + g % 50, 4 FROM generate_series(1, " +
                         std::to_string(produtosNovos) + ") g",
                     true, nullptr, "Bench");
  if (!dao.ComiteWeb("Bench")) throw std::runtime_error("the network's products were not written");
}
void PesquisaLogoAposGravar(benchmark::State& state, const char* texto) {
  produtosNovos = qvbench::Tamanho(state.range(0));
  std::int64_t linhas = 0, total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* a = qvbench::RedeNova(state, 990400, &GravaProdutosNovos);
    if (!a) break;
    state.ResumeTiming();
    qv::reports::TConsulta q;
    q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "DESCRICAO", texto);
    q.SetFiltroView("ATIVO", qv::core::ftString, qv::core::tcIgual, "S");
    q.SetFiltroView("REDE", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(a->rede));
    qv::data::DataSet ds;
    qv::core::PosicaoPagina inicio;
    total = q.PaginaProduto(ds, "", 0, qv::registers::kProdutosPorPagina, inicio).quantidade;
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["total"] = static_cast<double>(total);
}
void BM_PesquisaLogoAposGravarPalavraDeTodos(benchmark::State& state) { PesquisaLogoAposGravar(state, "PRODUTO"); }

// Words of every frequency among a network's N products (the first argument), by the second
// (qvbench::PalavraDeFrequencia): one product, 1,111 far into the list's order, one in seven
// ("GELADO"), every product.
std::string PalavraDeFrequencia(std::int64_t produtos, std::int64_t frequencia) {
  return qvbench::PalavraDeFrequencia("PRODUTO", "GELADO", produtos, frequencia);
}
// The window's first page (with its count) by a word of each frequency, over a network of as many
// products as the first argument, analysed, beside the neighbours' million.
void BM_PesquisaProdutoPorFrequencia(benchmark::State& state) {
  const std::string palavra = PalavraDeFrequencia(state.range(0), state.range(1));
  Pesquisa(
      state, [&](qv::reports::TConsulta& q) { q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "DESCRICAO", palavra); },
      qv::registers::kProdutosPorPagina);
}
// The same right after the network's products are written, before anything analyses them.
void BM_PesquisaLogoAposGravarPorFrequencia(benchmark::State& state) {
  const std::string palavra = PalavraDeFrequencia(state.range(0), state.range(1));
  PesquisaLogoAposGravar(state, palavra.c_str());
}
void BM_PesquisaLogoAposGravarPalavraDePoucos(benchmark::State& state) { PesquisaLogoAposGravar(state, "PRODUTO 4242"); }

}  // namespace

BENCHMARK(BM_PesquisaProdutoPorPalavraDeTodos)->UseRealTime()->Arg(1000000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaLogoAposGravarPalavraDeTodos)->UseRealTime()->Arg(100000)->Arg(30000)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaLogoAposGravarPalavraDePoucos)->UseRealTime()->Arg(100000)->Arg(30000)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoPorFrequencia)->UseRealTime()->ArgNames({"produtos", "frequencia"})
    ->ArgsProduct({{1000000, 100000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaLogoAposGravarPorFrequencia)->UseRealTime()->ArgNames({"produtos", "frequencia"})
    ->ArgsProduct({{100000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoPorDescricao)->UseRealTime()->Arg(1000000)->Arg(100000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoPorCodigo)->UseRealTime()
    ->Arg(qv::registers::kProdutosPorPagina)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoSemFiltro)->UseRealTime()
    ->Arg(qv::registers::kProdutosPorPagina)->Arg(500)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrimeiraPaginaProdutos)->UseRealTime()->Arg(1000000)->Arg(100000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Roda(argc, argv); }
