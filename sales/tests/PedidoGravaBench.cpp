// An order of 500 items saved as the window saves it: keys of the items reserved in one call, the
// header and items in one batch; then the flag change that writes its 500 reserve lines, the update
// and the lines committed together. Run by hand with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "sales/Pedido.h"
#include "stock/Producao.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"
#include "platform/text/Numero.h"

namespace {

using qv::data::Variant;
constexpr int kItens = 500;

struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  long produto = 0;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_sales_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::estoque::RegistraClassesEstoque();
    qv::vendas::RegistraClassesVendas();
    // Company 1 is the fake session's; the reserve goes to its principal location.
    if (Owner("SELECT count(*) FROM local_estoque WHERE loe_cd_empresa = 1 AND loe_fl_principal = 'S'") == "0")
      Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
            "VALUES ('BENCH PEDIDO', 'S', 1, 'S')");
    produto = std::stol(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_rede) VALUES "
                              "('BENCH PEDIDO', 0, 'N', 1) RETURNING pro_cd_produto"));
  }
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  void Itens(qv::data::DataSet& cds) {
    qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    for (int k = 1; k <= kItens; ++k) {
      cds.Append();
      cds.FieldByName("ORDEMITEM").SetValue(Variant(k));
      cds.FieldByName("CODPRODUTO").SetValue(Variant(static_cast<std::int64_t>(produto)));
      cds.FieldByName("QUANTIDADE").SetValue(Variant(1.0 + k % 3));
      for (const char* f : {"VALORUNITARIO", "VALORLIQUIDO", "CUSTOUNITARIO", "VALORCUSTOTAL"})
        cds.FieldByName(f).SetValue(Variant(qv::data::Currency::FromInt(10)));
      cds.FieldByName("CANCELADO").SetValue(Variant("N"));
      cds.FieldByName("ALTERA_ESTOQUE").SetValue(Variant("N"));
      cds.Post();
    }
  }
};

void BM_GravaPedidoDe500ItensComReserva(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  auto& gw = qv::core::GatewaySQL();
  for (auto _ : state) {
    state.PauseTiming();
    qv::data::DataSet itens;
    a.Itens(itens);
    state.ResumeTiming();
    qv::vendas::TPedido p;
    for (const char* f : {"CODDESTINATARIO", "CODVENDEDOR"}) p.SetCampo(f, Variant(1));
    p.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    for (const char* f : {"STATUS", "STATUSFINANCEIRO", "GERARESTOQUEAOSALVAR"}) p.SetCampo(f, Variant("N"));
    p.SetCampo("VALORBRUTO", qv::data::Currency::FromInt(10));
    p.SetCampo("VALORLIQUIDO", qv::data::Currency::FromInt(10));
    gw.AbreTransacaoWeb();
    p.preencheItens("TPedidoItem", itens);
    p.Insere();
    if (!gw.ComiteWeb("TPedido")) state.SkipWithError("save failed");
    // Reserve without billing: the flag flips and the 500 reserve lines go with the update.
    qv::vendas::TPedido lido;
    lido.Read(p.GetCampo("CODIGO").AsString());
    lido.SetCampo("GERARESTOQUEAOSALVAR", Variant("S"));
    gw.AbreTransacaoWeb();
    lido.Atualiza();
    if (gw.EmTransacao()) gw.ComiteWeb("TPedido");
  }
  state.counters["linhas_reserva"] =
      qv::text::LeNumero(a.Owner("SELECT count(*) FROM estoque_movimento_reserva WHERE emr_cd_produto = " +
                        std::to_string(a.produto)))
          .value_or(0);
}

}  // namespace

BENCHMARK(BM_GravaPedidoDe500ItensComReserva)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
