// A typed inbound invoice of 500 items saved as the window saves it (item keys reserved in one call,
// header, items, lots and the stock lines in one batch), and the window's list over 100,000 invoices
// of one company. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "purchases/NotaEntrada.h"
#include "stock/Producao.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"
#include "platform/text/Numero.h"

namespace {

using qv::data::Date;
using qv::data::Variant;
// Also sets CONTROLEITEM, which runs from 1 to 500 in each note.
constexpr int kItens = 500;
constexpr int kNotas = 100000;

// Rows and connection that one benchmark call works with. The constructor makes its connection the
// one TDAOConexao hands out and the destructor clears it, so two of these must not overlap: the
// first to end would leave the other without an instance.
struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  std::int64_t produto = 0, fornecedor = 0, local = 0;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_compras_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::estoque::RegistraClassesEstoque();
    qv::compras::RegistraClassesCompras();
    // Owner gives an empty text when no row comes back, and std::stoll throws on that, so a failed
    // insert ends the setup instead of leaving key 0 in use.
    local = std::stoll(Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, "
                             "loe_fl_ativo) VALUES ('BENCH ENTRADA', 'N', 1, 'S') RETURNING loe_cd_local_estoque"));
    produto = std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_fator, "
                               "pro_cd_rede) VALUES ('BENCH ENTRADA', 0, 'N', 1, 1) RETURNING pro_cd_produto"));
    fornecedor = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('BENCH FORNECEDOR', 1) RETURNING pes_cd_pessoa"));
  }
  // The body runs before con is destroyed, so the instance is cleared while the object it points
  // to still exists.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  // The caller must change numero for each note. It restarts at 1 in each call of the benchmark,
  // but the supplier is inserted anew with each Ambiente, so number, series and supplier do not
  // repeat.
  void Cabecalho(qv::compras::TNotaEntrada& n, int numero) {
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERONF", numero}, {"MODELONOTA", 1}, {"SERIENOTA", 1}, {"SUBSERIENOTA", 0},
             {"DATAEMISSAO", Date::Hoje()}, {"DATAENTRADA", Date::Hoje()}, {"CODCFOP", 1}, {"SITUACAOFRETE", 0},
             {"ALTERAESTOQUE", "S"}, {"LOCALESTOQUE", local}, {"CODFORNECEDOR", fornecedor},
             {"TOTALFCPSTRET", 0.0}})
      n.SetCampo(campo, v);
  }
  // Fills cds with new items (CODIGO 0) of the one product, each 2 × 3.00 = 6.00. The fields have
  // to be defined before CreateDataSet, and the rows can be appended only after it.
  void Itens(qv::data::DataSet& cds) {
    qv::core::TClasseBase("TNotaEntradaItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    for (int k = 1; k <= kItens; ++k) {
      cds.Append();
      for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"CODIGO", 0}, {"CONTROLEITEM", k}, {"CODPRODUTO", produto}, {"CODCFOP", 1}, {"CODUNIDADE", 1},
               {"QUANTIDADE", 2.0}, {"QUANTIDADEENTRADA", 2.0}, {"VALORUNITARIO", 3.0}, {"VALORTOTALLIQUIDO", 6.0},
               {"CODCSTORIGEM", 1}, {"ALIQUOTAICMS", 0.0}, {"ALTERAESTOQUE", "S"}, {"LOCALESTOQUE", 0}})
        cds.FieldByName(campo).SetValue(v);
      cds.Post();
    }
  }
};

void BM_GravaNotaEntradaDe500Itens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  auto& gw = qv::core::GatewaySQL();
  int numero = 0;
  for (auto _ : state) {
    // Building the 500 rows stays out of the measured time. They are built again for each save
    // because a save leaves the items' keys in the rows, and a second save of them would be an
    // update.
    state.PauseTiming();
    qv::data::DataSet itens;
    a.Itens(itens);
    state.ResumeTiming();
    qv::compras::TNotaEntrada n;
    a.Cabecalho(n, ++numero);
    gw.AbreTransacaoWeb();
    // The note takes its key before the items are filled in and Insere runs; ComiteWeb then closes
    // the transaction, so the time covers key requests and the commit too.
    n.SetCampo("CODIGO", n.PegaFaixaGenerator(1).front());
    n.preencheItensItens("TNotaEntradaItem", itens, {});
    n.Insere();
    if (!gw.ComiteWeb("TNotaEntrada")) state.SkipWithError("save failed");
  }
  // The product is new in this Ambiente, so the count covers the saves of this call alone. A text
  // that is not a number counts as 0.
  state.counters["movimentos"] = qv::text::LeNumero(
      a.Owner("SELECT count(*) FROM estoque_movimento WHERE esm_cd_produto = " + std::to_string(a.produto)))
                                     .value_or(0);
}

void BM_ListaNotasEntradaPrimeiraPagina(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  // 100,000 invoices of company 1 spread over ten years, written straight into the table.
  a.Owner("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
          "nen_dt_emissao, nen_cd_modelo, nen_cd_subserie, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque, "
          "nen_cd_usuario, nen_vl_fcpstret, nen_vl_nota) SELECT 1, 1000000 + g, 1, " + std::to_string(a.fornecedor) +
          ", current_date - (g % 3650), current_date - (g % 3650), 55, 0, 1, 0, 'N', 1, 0, g FROM "
          "generate_series(1, " + std::to_string(kNotas) + ") g");
  // Refreshes the planner's statistics after the bulk insert, so the timed query is not planned on
  // those of the table before it.
  a.Owner("ANALYZE nota_entrada");
  qv::compras::TNotaEntrada::FiltroPesquisa f;
  // Today and the 15 days before it hold 447 of the inserted rows: 27 for today and 28 for each
  // earlier day.
  f.inicio = Date::Hoje().AddDias(-15);
  f.fim = Date::Hoje();
  for (auto _ : state) {
    qv::data::DataSet cds;
    qv::compras::TNotaEntrada::PesquisaNotas(f, cds);
    benchmark::DoNotOptimize(cds.RecordCount());
  }
}

}  // namespace

// Each repetition calls the function again with its own Ambiente, and only the aggregates over the
// three are reported.
BENCHMARK(BM_GravaNotaEntradaDe500Itens)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaNotasEntradaPrimeiraPagina)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
