// "Gerar Perda de Todos Produtos" at size: a loss of every product of a 100,000-product code range
// with free stock, read and stored in one batch on the local server. Run by hand with the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DateTime.h"
#include "stock/Producao.h"
#include "stock/movimentos/ProdutoPerda.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr long kCodigoBase = 7000000;
constexpr int kProdutos = 100000;

void BM_GerarPerdaTodosProdutos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvnettest::ConexaoTeste con(*env, "qv_perda_bench");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::datamodel::RegistraMapeamento();
  qv::estoque::RegistraClassesEstoque();
  auto owner = [&](const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  };
  // Company 1 (the fake session's): a location of its own and 100,000 products with stock in it.
  std::string local = owner("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_ds_descricao = 'BENCH PERDA'");
  if (local.empty())
    local = owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                  "VALUES ('BENCH PERDA', 'N', 1, 'S') RETURNING loe_cd_local_estoque");
  const std::string ini = std::to_string(kCodigoBase + 1), fim = std::to_string(kCodigoBase + kProdutos);
  if (owner("SELECT count(*) FROM produto WHERE pro_cd_codigo_externo BETWEEN " + ini + " AND " + fim) == "0") {
    owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_vl_custo, pro_cd_codigo_externo, pro_cd_rede) SELECT "
          "'BENCH ' || g, 0, (g % 50) + 1, g, 1 FROM generate_series(" + ini + ", " + fim + ") g");
    owner("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
          "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
          "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT pro_cd_produto, " + local +
          ", (pro_cd_codigo_externo % 9) + 1, 7, 0, current_date, 1, 1, 0, 1, 1 FROM produto WHERE "
          "pro_cd_codigo_externo BETWEEN " + ini + " AND " + fim);
    owner("ANALYZE produto; ANALYZE estoque; ANALYZE produto_perda");
  }
  int geradas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    owner("DELETE FROM produto_perda WHERE prp_cd_empresa = 1 AND prp_ds_motivo = 'BENCH'");
    state.ResumeTiming();
    geradas = qv::estoque::perdas::GerarPerdaTodosProdutos(kCodigoBase + 1, kCodigoBase + kProdutos,
                                                           qv::data::Date::Hoje(), "BENCH");
  }
  state.counters["perdas"] = geradas;
  qv::core::TDAOConexao::SetInstancia(nullptr);
}

}  // namespace

BENCHMARK(BM_GerarPerdaTodosProdutos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
