// A thousand movements to one account in one batch, the balance trigger included, committed on the
// local server; and the statement window's search over an account of 100,000 movements (the whole
// search's count and total, then its first page). Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env).
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/data/GatewaySQL.h"
#include "core/data/PaginaPesquisa.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Conta.h"
#include "finance/ContaMovimento.h"
#include "finance/Financeiro.h"
#include "platform/data/DataSet.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

static void BM_MilMovimentosNumLote(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvnettest::ConexaoTeste con(*env, "qv_finance_bench");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::datamodel::RegistraMapeamento();
  qv::finance::RegistraClassesFinanceiro();
  qv::finance::TConta conta;
  conta.SetCampo("DESCRICAO", "BENCH");
  conta.SetCampo("ATIVO", "S");
  conta.SetCampo("CONTABANCARIA", "N");
  conta.SetCampo("GERABOLETO", "N");
  conta.Insere();
  const auto codConta = conta.GetCampo("CODIGO").AsInt64();
  const auto valor = *qv::data::Currency::Parse("1.25");
  auto& gw = qv::core::GatewaySQL();
  for (auto _ : state) {
    qv::finance::TContaMovimento chaves;
    const auto codigos = chaves.PegaFaixaGenerator(1000);
    gw.AbreTransacaoWeb();
    for (auto codigo : codigos) {
      qv::finance::TContaMovimento m;
      m.SetCampo("CODIGO", codigo);
      m.SetCampo("CODCONTA", codConta);
      m.SetCampo("TIPO", "C");
      m.SetCampo("VALOR", valor);
      m.SetCampo("DATA", qv::data::Date(2026, 12, 18));
      m.SetCampo("DESCRICAO", "LANCAMENTO DE TESTE");
      m.SetCampo("TIPODOCUMENTO", "I");
      m.SetCampo("CODDOCUMENTO", 0);
      m.SetCampo("CODCENTROCUSTO", 1);
      m.SetCampo("CODPLANOCONTAS", 1);
      m.Insere();
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (!gw.ComiteWeb("TContaMovimento")) state.SkipWithError("commit failed");
    const std::chrono::duration<double, std::milli> commit = std::chrono::steady_clock::now() - t0;
    state.counters["commit_ms"] = commit.count();
  }
  qv::data::DataSet ds;
  con.dao->SQLOpenExecute("SELECT con_vl_saldo_atual FROM conta WHERE con_cd_conta = " + std::to_string(codConta), ds,
                          "Bench");
  state.counters["saldo"] = ds.Fields(0).AsCurrency().ToDouble();
  gw.AbreTransacaoWeb();
  con.dao->SQLOpenExecute("DELETE FROM conta_movimento WHERE com_cd_conta = " + std::to_string(codConta), true, nullptr,
                          "Bench");
  con.dao->SQLOpenExecute("DELETE FROM conta WHERE con_cd_conta = " + std::to_string(codConta), true, nullptr, "Bench");
  gw.ComiteWeb("Bench");
  qv::core::TDAOConexao::SetInstancia(nullptr);
}
BENCHMARK(BM_MilMovimentosNumLote)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The statement as its window reads it: the account's movements of the year, counted and summed
// over the whole search, and the 500 latest of them.
static void BM_ExtratoCemMilMovimentos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // Seeded as the schema owner before the program connects (the trigger switch waits for every
  // open use of the table), in one statement with the row triggers off: the balance is not what
  // is measured, and 100,000 updates of one account row take minutes.
  const auto linha = qvtest::ownerSql(*env, "INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, "
                                            "con_fl_gera_boleto) VALUES ('EXTRATO BENCH', 'S', 'N', 'N') "
                                            "RETURNING con_cd_conta");
  const std::string c = linha.at(0).at(0);
  // With the row triggers off the rows take no key from their network's keys either: they are given
  // keys past the table's highest, which the run takes away after it.
  qvtest::ownerSql(*env, "ALTER TABLE conta_movimento DISABLE TRIGGER USER; "
                         "INSERT INTO conta_movimento (com_cd_conta_movimento, com_cd_conta, com_fl_tipo, com_vl_conta_movimento, "
                         "com_dt_conta_movimento, com_ds_conta_movimento, com_fl_doc_origem, com_cd_doc_origem, "
                         "com_cd_centro_custo, com_cd_plano_contas, com_cd_usuario, com_fl_estornado, com_cd_empresa) "
                         "SELECT (SELECT coalesce(max(com_cd_conta_movimento), 0) FROM conta_movimento) + g, " + c +
                         ", CASE WHEN g % 3 = 0 THEN 'D' ELSE 'C' END, 1 + g % 100, "
                         "DATE '2026-01-01' + g % 365, 'MOVIMENTO ' || g, 'I', 0, 1, 1, 1, "
                         "CASE WHEN g % 50 = 0 THEN 'S' ELSE 'N' END, 1 FROM generate_series(1, 100000) g; "
                         "ALTER TABLE conta_movimento ENABLE TRIGGER USER");
  qvtest::ownerSql(*env, "VACUUM ANALYZE conta_movimento");
  std::int64_t quantidade = 0, linhas = 0;
  {
    qvnettest::ConexaoTeste con(*env, "qv_finance_extrato_bench");
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::finance::RegistraClassesFinanceiro();
    for (auto _ : state) {
      qv::finance::TContaMovimento m;
      m.SetFiltro("CODCONTA", qv::core::tcIgual, qv::core::Variant(static_cast<std::int64_t>(std::stoll(c))));
      m.SetFiltro("DATA", qv::core::tcBetween, qv::data::Date(2026, 1, 1), qv::data::Date(2026, 12, 31));
      qv::data::DataSet ds;
      using enum qv::data::TFieldType;
      const std::pair<const char*, qv::core::TFieldType> campos[] = {
          {"CODIGO", ftInteger},     {"CODIGOEXTERNO", ftInteger}, {"DATA", ftDate},
          {"DESCRICAO", ftString},   {"TIPO", ftString},           {"VALOR", ftCurrency},
          {"ESTORNADO", ftString},   {"CODIGOPLANO", ftString},    {"NOMEPLANOCONTA", ftString},
          {"NOMECENTROCUSTO", ftString}};
      for (const auto& [nome, tipo] : campos) ds.AddFieldDef(nome, tipo, tipo == ftString ? 60 : 0);
      ds.CreateDataSet();
      const std::string sql = qv::core::SqlPesquisa(m, ds);
      qv::data::DataSet totais;
      qv::core::GatewaySQL().Consulta(
          qv::core::SqlSobrePesquisa("count(*), COALESCE(sum(CASE WHEN ESTORNADO = 'N' THEN CASE WHEN TIPO = 'C' THEN "
                                     "VALOR ELSE -VALOR END END), 0)",
                                     sql, ds),
          qv::core::DestinoSQL(totais), "Bench");
      quantidade = totais.Fields(0).AsInteger();
      qv::core::GatewaySQL().Consulta(qv::core::SqlPaginaApos(sql, ds, {"DATA DESC", "CODIGO DESC"}, {}, 500),
                                      qv::core::DestinoSQL(ds), "Bench");
      linhas = ds.RecordCount();
    }
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  state.counters["movimentos"] = static_cast<double>(quantidade);
  state.counters["linhas"] = static_cast<double>(linhas);
  qvtest::ownerSql(*env, "ALTER TABLE conta_movimento DISABLE TRIGGER USER; "
                         "DELETE FROM conta_movimento WHERE com_cd_conta = " + c + "; "
                         "ALTER TABLE conta_movimento ENABLE TRIGGER USER; "
                         "DELETE FROM conta WHERE con_cd_conta = " + c);
}
BENCHMARK(BM_ExtratoCemMilMovimentos)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
