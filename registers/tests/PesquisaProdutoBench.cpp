// The "Pesquisa Produto" search over 100,000 active products of one network on the local server:
// by part of the description, by barcode, by shared tags and with no filter, with the filters the
// window sets. The argument is the page the window reads (with the count of the whole search); 0
// reads the whole list at once. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/data/DataSet.h"
#include "registers/Produto.h"
#include "registers/tests/AmbienteBench.h"
#include "reports/Consulta.h"
#include "core/data/PaginaPesquisa.h"

namespace {

constexpr std::int64_t kRede = 990003;

void Semeia(qv::core::TDAOConexao& dao) {
  const std::string r = std::to_string(kRede);
  qv::data::DataSet ds;
  dao.SQLOpenExecute("SELECT count(*) FROM produto WHERE pro_cd_rede = " + r, ds, "Bench");
  if (ds.Fields(0).AsInteger() >= 100000) return;
  qvbench::CriaRedeEmpresa(kRede);
  // In slices, each in its own batch, with the users' codes given (numbering each row on its own
  // reads the network's highest code every time).
  const std::int64_t feitos = ds.Fields(0).AsInteger();
  for (std::int64_t de = feitos + 1; de <= 100000; de += 5000) {
    const std::string ate = std::to_string(std::min<std::int64_t>(de + 4999, 100000));
    dao.AbreTransacaoWeb();
    dao.SQLOpenExecute(
        "INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, pro_ds_tag, "
        "pro_ds_codigobarras, pro_ds_referencia, pro_vl_preco, pro_vl_custo) "
        "SELECT g, 'PRODUTO ' || g || CASE WHEN g % 7 = 0 THEN ' AZUL' ELSE ' VERDE' END, "
        "CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, " + r + ", " + r +
            ", CASE g % 5 WHEN 0 THEN 'VIP,OURO' WHEN 1 THEN 'PRATA' ELSE '' END, '789' || lpad(g::text, 10, '0'), "
            "'REF' || g, 10 + g % 50, 5 FROM generate_series(" + std::to_string(de) + ", " + ate + ") g",
        true, nullptr, "Bench");
    dao.ComiteWeb("Bench");
  }
  dao.AbreTransacaoWeb();
  dao.ComiteWeb("Bench");
  // As a database in use would have them: the planner's figures of the tables just filled. Only
  // their owner may take them (the server's role is refused with a warning, and the planner then
  // scans the whole network for a first page).
  qvtest::ownerSql(*qvtest::serverEnv(), "ANALYZE produto");
}

// As the window's BuscarDados: active products, then the chosen filter.
// `contem`: by a part of the column, as the window asks it (through the trigram index).
void Pesquisa(benchmark::State& state, const char* coluna, qv::core::TComparacao tipo, const char* valor,
              bool contem = false) {
  if (!qvbench::Prepara(state, kRede, Semeia, true)) return;
  std::int64_t linhas = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    qv::reports::TConsulta q;
    q.SetFiltroView("ATIVO", qv::core::ftString, qv::core::tcIgual, "S");
    if (contem) q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", coluna, valor);
    else if (coluna) q.SetFiltroView(coluna, qv::core::ftString, tipo, valor);
    qv::data::DataSet ds;
    const int pagina = static_cast<int>(state.range(0));
    qv::core::PosicaoPagina inicio;
    if (pagina > 0)
      total = q.PaginaProdutoNfe(ds, pagina, inicio).quantidade;
    else
      q.PesquisaProdutoNfe(ds);
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["total"] = static_cast<double>(total);
}

void BM_PesquisaProdutoPorDescricao(benchmark::State& state) {
  Pesquisa(state, "DESCRICAO", qv::core::tcLike, "PRODUTO 4242", true);
}
void BM_PesquisaProdutoPorCodigoBarras(benchmark::State& state) {
  Pesquisa(state, "CODBARRAS", qv::core::tcLike, "7890000042421", true);
}
void BM_PesquisaProdutoPorTags(benchmark::State& state) {
  Pesquisa(state, "string_to_array(Tags, ',')", qv::core::tcinArray, "{\"PRATA\"}");
}
void BM_PesquisaProdutoSemFiltro(benchmark::State& state) { Pesquisa(state, nullptr, qv::core::tcIgual, ""); }

}  // namespace

BENCHMARK(BM_PesquisaProdutoPorDescricao)->UseRealTime()
    ->Arg(qv::registers::kProdutosPorPagina)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoPorCodigoBarras)->UseRealTime()
    ->Arg(qv::registers::kProdutosPorPagina)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoPorTags)->UseRealTime()
    ->Arg(qv::registers::kProdutosPorPagina)->Arg(500)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaProdutoSemFiltro)->UseRealTime()
    ->Arg(qv::registers::kProdutosPorPagina)->Arg(500)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Roda(argc, argv); }
