// One NF-e filled from 20 received orders of 25 items each through the NF-e window's building
// protocol, as "Gerar NFe Varios Pedidos" does it: the two queries, 500 items computed by the tax
// kernel, the totals. Run by hand, offscreen, with the "db" fixture's environment (QV_TESTENV_FILE
// or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "reports/Consulta.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/JanelasVendas.h"
#include "sales/janelas/PedidoNFe.h"
#include "stock/tests/AmbienteJanelasBench.h"
#include "tests/support/TestEnv.h"

namespace {

// With kItens this gives 20 x 25 = 500 order items. The order totals (250) and payments (255) in
// the fixture are literals worked out for 25 items at 10 each, and the benchmark's name carries
// both sizes, so a change here has to reach them too.
constexpr int kPedidos = 20;
constexpr int kItens = 25;

// Seeds the database in dependency order: the client's generated key goes into the orders, and the
// items and payments are then selected from the stored orders.
struct Ambiente : qv::estoque::teste::AmbienteJanelasBench {
  explicit Ambiente(const qvtest::ServerEnv& servidor)
      : AmbienteJanelasBench(servidor, "qv_pedido_nfe_bench", 960000,
                      {{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"}}) {
    qv::vendas::RegistraJanelasVendas();
    qv::nfe::RegistraJanelasNFe();
    // Environment 2 has to match the nfe_inutilizada row below, which is stored for the same
    // environment.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    // Number 10 marks series 1 of model 55 as in use, so the note takes 11 without the numbering
    // dialog, which nobody would answer in an unattended run.
    Dono("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
         "VALUES (" + e + ", 2, 55, 1, 10)");
    const std::string cliente = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                     "pes_cd_empresa, pes_fl_cliente) VALUES ('CLIENTE BENCH', 1, " + e + ", " + e +
                                     ", 'S') RETURNING pes_cd_pessoa");
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, pro_cd_unidademedidasaida, "
         "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, pro_vl_aliquotaicms, pro_cd_cstpissaida, "
         "pro_cd_cstcofinssaida, pro_vl_percentreducaobc, pro_fl_perredbczerada) SELECT 'PRODUTO ' || g, g, 10, 4, " +
         e + ", 'S', 0, 'N', 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N' FROM generate_series(1, " + std::to_string(kItens) +
         ") g");
    // Status 'N', financial status 'R' and document type 0 make each order billable: not
    // cancelled, received and not yet tied to a fiscal document. All share one recipient, as a
    // joint note requires.
    Dono("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_dt_emissao, "
         "ped_cd_vendedor, ped_cd_operador, ped_fl_status, ped_fl_statusfinanceiro, ped_cd_tipodocumento, "
         "ped_vl_valorbruto, ped_vl_valorliquido, ped_cd_tipopedido, ped_vl_frete) SELECT " + e + ", g, " + cliente +
         ", current_date, " + cliente + ", 1, 'N', 'R', 0, 250, 250, 0, 5 FROM generate_series(1, " +
         std::to_string(kPedidos) + ") g");
    // The join pairs every order of the company with every product of its network, and the
    // product's external code, 1 to 25, doubles as the item's position.
    Dono("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
         "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_fl_cancelado, "
         "pei_fl_alteraestoque, pei_vl_pesototal) SELECT p.ped_cd_pedido, pr.pro_cd_codigo_externo, pr.pro_cd_produto, "
         "1, 10, 10, 4, 4, 'N', 'S', 0.5 FROM pedido p JOIN produto pr ON pr.pro_cd_rede = " + e +
         " WHERE p.ped_cd_empresa = " + e);
    // 250 of items plus 5 of freight, so the payment covers the order's whole value.
    Dono("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipopagamento, ppa_vl_valor) SELECT "
         "ped_cd_pedido, 1, '01', 255 FROM pedido WHERE ped_cd_empresa = " + e);
    std::vector<std::int64_t> k;
    for (const auto& l : qvtest::ownerSql(env, "SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e +
                                                   " ORDER BY 1"))
      k.push_back(std::stoll(l.at(0)));
    codigos = qv::nfe::ListaDeCodigos(k);
  }
  ~Ambiente() {
    qv::core::gui::API::FechaAllForms();
    qv::reports::TConsulta::SetFonteAmbiente({});
  }
  std::string codigos;
};

void BM_NFeDe20PedidosDe25Itens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // One set of orders for every repetition; the process ends with it.
  static Ambiente& a = *new Ambiente(*env);
  // Only the building call is timed; opening the order window, its search and the cleanup fall in
  // the paused stretches.
  for (auto _ : state) {
    state.PauseTiming();
    auto* pedidos = new qv::vendas::TForm_Cadastro_Pedido;
    pedidos->setAttribute(Qt::WA_DeleteOnClose);
    pedidos->Pesquisar();
    state.ResumeTiming();
    qv::vendas::GerarNFeVariosPedidos(*pedidos, a.codigos);
    state.PauseTiming();
    QApplication::processEvents();
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<qv::nfe::TForm_Cadastro_NFe*>(w)) {
        // Items are not merged by product, so a complete build reports 500.
        state.counters["itens"] = n->cdsItens.RecordCount();
        // Ends the editing state without saving. The next repetition then meets no note in
        // progress to ask about, and the orders stay unbilled and can be used again.
        n->Incluindo = n->Alterando = false;
      }
    state.ResumeTiming();
  }
}
// One iteration per repetition means each sample is one whole note; only the statistics over the
// five are printed.
BENCHMARK(BM_NFeDe20PedidosDe25Itens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
