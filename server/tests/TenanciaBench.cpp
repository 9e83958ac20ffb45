// What the row rules cost a large report statement: the same statement, on the same rows, run as the
// schema owner (whom the rules let through) and as the program's role under its company's rules,
// side by side in one process. Two companies in two networks hold 200,000 order lines each, so the
// rules have the other company's rows to keep out. Run by hand with the "db" fixture's environment.
#include "platform/text/Texto.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Dados {
  std::int64_t empresa = 0;
  std::string curvaAbc, itensPorProduto, estoque;
};

// Seeded once per process: for each company, 1,000 products of its network, 20,000 orders of May 2024
// with 10 lines each, and the stock of its products in one place.
std::unique_ptr<Dados> dados;

const Dados* Prepara(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env || env->sqlDsn.empty()) {
    state.SkipWithError("no server environment with the program's role");
    return nullptr;
  }
  if (dados) return dados.get();
  auto d = std::make_unique<Dados>();
  d->empresa = 950000 + qvtest::uniqueNumber(2);
  qvtest::apagaEmpresaAoSair(d->empresa, d->empresa);
  qvtest::apagaEmpresaAoSair(d->empresa + 1, d->empresa + 1);
  for (const std::int64_t empresa : {d->empresa, d->empresa + 1}) {
    const std::string e = std::to_string(empresa);
    qvtest::ownerSql(*env, "INSERT INTO rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'BENCH'); "
                           "INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'BENCH', " + e + "); "
                           "INSERT INTO local_estoque (loe_cd_empresa, loe_ds_descricao) VALUES (" + e + ", 'BENCH')");
    qvtest::ownerSql(*env, "INSERT INTO produto (pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_cd_codigo_externo) "
                           "SELECT 'PRODUTO ' || i, " + e + ", " + e + ", i FROM generate_series(1, 1000) i");
    qvtest::ownerSql(*env, "INSERT INTO pedido (ped_cd_empresa, ped_fl_status, ped_dt_emissao, ped_cd_tipodocumento) "
                           "SELECT " + e + ", 'N', DATE '2024-05-01' + (i % 31), 0 FROM generate_series(1, 20000) i");
    qvtest::ownerSql(
        *env, "INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
              "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_fl_cancelado) "
              "SELECT p.ped_cd_pedido, o, (SELECT array_agg(pro_cd_produto ORDER BY pro_cd_produto) FROM produto WHERE pro_cd_rede = " +
              e + ")[1 + (p.ped_cd_pedido * 10 + o) % 1000], 1, 1, 1, 0.4, 0.4, 'N' FROM pedido p CROSS JOIN generate_series(1, 10) o "
              "WHERE p.ped_cd_empresa = " + e);
    qvtest::ownerSql(*env, "INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) SELECT "
                           "pro_cd_produto, (SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e +
                           "), 10 FROM produto WHERE pro_cd_rede = " + e);
  }
  qvtest::ownerSql(*env, "ANALYZE pedido; ANALYZE pedido_item; ANALYZE produto; ANALYZE estoque");
  const std::string e = std::to_string(d->empresa);
  // The statement "Curva Abc Produto" issues (reportwindows/janelas/tests/data/TForm_Rel_CurvaAcbProdutoPedido.sql).
  d->curvaAbc =
      "SELECT CODIPRODUTO, CODIEXPRODUTO, NOMEPRODUTO, COALESCE( SUM( TOTALLIQUID ) / NULLIF( SUM( QUANTIDAD ) , 0 ) , 0 ) "
      "AS VALORMEDIO, SUM( QUANTIDAD ) AS QUANTIDADE, SUM( TOTALLIQUID ) AS TOTALLIQUIDO, MAX( TOTALGERAL ) AS TOTALGERAL, "
      "SUM( CAST( ( TOTALLIQUID - QUANTIDAD * CUSTOUNITARIO ) AS NUMERIC(18,2) ) ) AS LUCRO, SUM( COALESCE( CAST( "
      "TOTALLIQUID / NULLIF( TOTALGERAL , 0 ) * 100 AS NUMERIC(18,2) ) , 0 ) ) AS PORCENTAGEM FROM ( SELECT "
      "produto.pro_cd_produto AS CODIPRODUTO , produto.pro_cd_codigo_externo AS CODIEXPRODUTO , produto.pro_ds_nome AS "
      "NOMEPRODUTO , COALESCE( pedido_item.pei_vl_custounitario , 0 ) AS CUSTOUNITARIO , SUM( COALESCE( "
      "pedido_item.pei_vl_quantidade , 0 ) ) AS QUANTIDAD , SUM( CASE WHEN pedido.ped_cd_tipodocumento = 2 THEN COALESCE( "
      "pedido_item.pei_vl_valorliquido , 0 ) - COALESCE( pedido_item.pei_vl_desconto_pedido , 0 ) ELSE COALESCE( "
      "pedido_item.pei_vl_valorliquido , 0 ) END ) AS TOTALLIQUID , ( SELECT SUM( CASE WHEN pedido.ped_cd_tipodocumento = "
      "2 THEN COALESCE( pedido_item.pei_vl_valorliquido , 0 ) - COALESCE( pedido_item.pei_vl_desconto_pedido , 0 ) ELSE "
      "COALESCE( pedido_item.pei_vl_valorliquido , 0 ) END ) FROM pedido_item INNER JOIN pedido ON pedido.ped_cd_pedido "
      "= pedido_item.pei_cd_pedido WHERE pedido.ped_fl_status = 'N' AND pedido_item.pei_fl_cancelado = 'N' AND "
      "pedido.ped_dt_emissao BETWEEN '01/05/2024' AND '31/05/2024' AND pedido.ped_cd_empresa = '" + e + "' ) AS TOTALGERAL "
      "FROM produto INNER JOIN pedido_item ON pedido_item.pei_cd_produto = produto.pro_cd_produto INNER JOIN pedido ON "
      "pedido.ped_cd_pedido = pedido_item.pei_cd_pedido WHERE pedido.ped_fl_status = 'N' AND pedido_item.pei_fl_cancelado "
      "= 'N' AND pedido.ped_dt_emissao BETWEEN '01/05/2024' AND '31/05/2024' AND pedido.ped_cd_empresa = '" + e + "' "
      "GROUP BY 1, 2, 3, 4 ) TABELA GROUP BY CODIPRODUTO, CODIEXPRODUTO, NOMEPRODUTO ORDER BY PORCENTAGEM DESC, CODIEXPRODUTO";
  // Every order line of the month with its order and product, as the item reports read them.
  d->itensPorProduto =
      "SELECT pedido.ped_cd_pedido, pedido.ped_dt_emissao, produto.pro_ds_nome, pedido_item.pei_vl_quantidade, "
      "pedido_item.pei_vl_valorliquido FROM pedido_item INNER JOIN pedido ON pedido.ped_cd_pedido = "
      "pedido_item.pei_cd_pedido INNER JOIN produto ON produto.pro_cd_produto = pedido_item.pei_cd_produto WHERE "
      "pedido.ped_dt_emissao BETWEEN '01/05/2024' AND '31/05/2024' AND pedido.ped_cd_empresa = " + e +
      " ORDER BY pedido.ped_cd_pedido, pedido_item.pei_cd_ordem";
  // The stock of every product of the company's places.
  d->estoque = "SELECT produto.pro_cd_codigo_externo, produto.pro_ds_nome, local_estoque.loe_ds_descricao, "
               "estoque.est_vl_quantidade FROM estoque INNER JOIN produto ON produto.pro_cd_produto = estoque.est_cd_produto "
               "INNER JOIN local_estoque ON local_estoque.loe_cd_local_estoque = estoque.est_cd_local_estoque WHERE "
               "local_estoque.loe_cd_empresa = " + e + " ORDER BY 1";
  dados = std::move(d);
  return dados.get();
}

// One statement per iteration on a connection of the role, with the session's settings as the server
// gives them; the rows are read whole, as the server reads them to answer.
void Mede(benchmark::State& state, bool programa, const std::string Dados::*sql) {
  const Dados* d = Prepara(state);
  if (!d) return;
  const auto* env = qvtest::serverEnv();
  PGconn* c = PQconnectdb((programa ? env->sqlDsn : env->pgDsn).c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    PQfinish(c);
    return state.SkipWithError("no connection");
  }
  const std::string e = std::to_string(d->empresa);
  PQclear(PQexec(c, ("SET DateStyle = 'ISO, DMY'; SET quorvane.empresa = '" + e + "'; SET quorvane.rede = '" + e +
                     "'; SET quorvane.usuario = '0'; SET quorvane.sessao = '" + qvtest::sessaoGravada(*env, d->empresa, d->empresa) +
                     "'").c_str()));
  int linhas = 0;
  for (auto _ : state) {
    PGresult* r = PQexec(c, (d->*sql).c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
      break;
    }
    linhas = PQntuples(r);
    PQclear(r);
  }
  PQfinish(c);
  state.counters["linhas"] = linhas;
}

void BM_CurvaAbcProduto200000Itens_Dono(benchmark::State& s) { Mede(s, false, &Dados::curvaAbc); }
void BM_CurvaAbcProduto200000Itens_Programa(benchmark::State& s) { Mede(s, true, &Dados::curvaAbc); }
void BM_ItensPedido200000_Dono(benchmark::State& s) { Mede(s, false, &Dados::itensPorProduto); }
void BM_ItensPedido200000_Programa(benchmark::State& s) { Mede(s, true, &Dados::itensPorProduto); }
void BM_Estoque1000Produtos_Dono(benchmark::State& s) { Mede(s, false, &Dados::estoque); }
void BM_Estoque1000Produtos_Programa(benchmark::State& s) { Mede(s, true, &Dados::estoque); }

// What drawing a key costs a row written: 10,000 rows by their key column's default, on a table of
// the owner's drawing a sequence's count (0, as keys were drawn before) or drawn by the database from
// the row's network's count (1, the owner's own writes); and 10,000 brands of network 1 as the
// program's role, the key drawn from its session's network and the table's own trigger included (2),
// rolled back. The counter is per row.
void BM_Inserir10000PeloPadrao(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env || env->sqlDsn.empty()) return state.SkipWithError("no server environment with the program's role");
  const bool programa = state.range(0) == 2;
  PGconn* c = PQconnectdb((programa ? env->sqlDsn : env->pgDsn).c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    PQfinish(c);
    return state.SkipWithError("no connection");
  }
  const std::string tabela =
      state.range(0) == 0
          ? "CREATE TEMP TABLE chaves (id bigint PRIMARY KEY DEFAULT nextval('public.pedido_ped_cd_pedido_seq'), empresa bigint, n int)"
          : "CREATE TEMP TABLE chaves (id bigint PRIMARY KEY DEFAULT public.chave_tirada_pelo_banco(), empresa bigint, n int); "
            "CREATE TRIGGER zz_chave_da_rede BEFORE INSERT OR UPDATE OF id ON chaves FOR EACH ROW EXECUTE FUNCTION "
            "sigilo.chave_da_rede('id', 'E', 'empresa')";
  PQclear(PQexec(c, programa ? ("SET quorvane.empresa = '1'; SET quorvane.rede = '1'; SET quorvane.usuario = '0'; SET "
                                "quorvane.sessao = '" + qv::text::Sha256Hex(qvtest::loggedSession(*env)) + "'").c_str()
                             : tabela.c_str()));
  const std::string insere = programa ? "BEGIN; INSERT INTO public.marca (mar_ds_marca, mar_cd_rede) SELECT 'BENCH', 1 FROM "
                                        "generate_series(1, 10000); ROLLBACK"
                                      : "BEGIN; INSERT INTO chaves (empresa, n) SELECT 1, g FROM generate_series(1, 10000) g; ROLLBACK";
  for (auto _ : state) {
    PGresult* r = PQexec(c, insere.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
      break;
    }
    PQclear(r);
  }
  PQfinish(c);
  state.counters["por_linha"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Inserir10000PeloPadrao)->ArgName("rede_programa")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK(BM_CurvaAbcProduto200000Itens_Dono)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_CurvaAbcProduto200000Itens_Programa)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ItensPedido200000_Dono)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ItensPedido200000_Programa)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_Estoque1000Produtos_Dono)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_Estoque1000Produtos_Programa)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
// The two companies and their networks go when the program ends; a row left fails the program.
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
