// A per-product commission table of QV_BENCH_PRODUTOS products (20,000 unless built with another)
// edited as the window edits it: the rows listed, a percentage replicated over all of them, and the
// save of the changed rows in one batch. Run by hand with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#ifndef QV_BENCH_PRODUTOS
#define QV_BENCH_PRODUTOS 20000
#endif

#include <string>

#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "sales/Comissao.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::data::Variant;
constexpr int kProdutos = QV_BENCH_PRODUTOS;

// The DAO inside con is published as the process-wide instance, so the destructor must clear it.
// Its body runs before the members are destroyed, which means the global pointer is gone before
// the connection it points to.
struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  std::string tabela;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_sales_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::vendas::RegistraClassesComissao();
    // Company 1 is the fake session's.
    const auto funcao = Owner("INSERT INTO funcao (fuc_ds_nome, fuc_cd_empresa) VALUES ('BENCH', 1) RETURNING fuc_cd_funcao");
    tabela = Owner("INSERT INTO comissao_dados (cod_cd_comissao_dados, cod_ds_descricao, cod_cd_funcao, "
                   "cod_cd_comissao_tipo, cod_cd_empresa) VALUES (nextval('comissao_dados_cod_cd_comissao_dados_seq'), "
                   "'BENCH', " + funcao + ", 2, 1) RETURNING cod_cd_comissao_dados");
    // One statement creates the products and feeds their codes to the commission rows, both
    // percentages starting at 1, so the first replication at 2.5 already differs from what is
    // stored.
    Owner("WITH p AS (INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_fl_ativo, "
          "pro_cd_rede) SELECT 'BENCH ' || g, 0, 'N', 'S', 1 FROM generate_series(1, " + std::to_string(kProdutos) +
          ") g RETURNING pro_cd_produto) INSERT INTO comissao_dados_produto (cdp_cd_comissao_dados, cdp_cd_produto, "
          "cdp_vl_percent_avista, cdp_vl_percent_aprazo) SELECT " + tabela + ", pro_cd_produto, 1, 1 FROM p");
  }
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  // Gives the first column of the first row as text, ready to be joined into the next SQL, or an
  // empty string when the statement returns no row.
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
};

void BM_ReplicaEGravaComissao(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  double percentual = 2.5;
  for (auto _ : state) {
    // Listing the products and reading the table stay off the clock; the time measured is the
    // replication plus the save.
    state.PauseTiming();
    qv::data::DataSet produtos, cabecalho;
    qv::vendas::ListaProdutosComissao(produtos, 1, std::stoll(a.tabela), {});
    qv::vendas::TComissaoDados tabela;
    tabela.Read(cabecalho, a.tabela);
    state.ResumeTiming();
    const auto r = qv::vendas::ReplicaComissoes(produtos, percentual, percentual, {});
    qv::vendas::GravaComissao(tabela, cabecalho, produtos, {*r.replicacao});
    // The percentage moves on each pass (2.5, 3.0, 3.5), because replicating the value saved by
    // the pass before would leave no changed rows to write.
    percentual += 0.5;
  }
  state.counters["produtos"] = kProdutos;
}

}  // namespace

BENCHMARK(BM_ReplicaEGravaComissao)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
