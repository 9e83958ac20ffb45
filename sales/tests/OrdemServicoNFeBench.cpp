// "Gerar NF-e" of a billed service order of 300 product lines through the NF-e window's building
// protocol: the order and its lines with their products' tax data read, 300 items computed by the
// tax kernel, the totals. Run by hand, offscreen, with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "reports/Consulta.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/janelas/JanelasVendas.h"
#include "stock/tests/AmbienteJanelasBench.h"
#include "tests/support/TestEnv.h"

namespace {

// The order's amounts are literals worked out for this count: 300 x 10 less a discount of 10 gives
// the header's 2990, and 10 / 300 = 0.0333 is each line's share. A change here needs new amounts
// in those inserts.
constexpr int kLinhas = 300;

// Prepares one billed order and the windows that turn it into a note. The inserts follow their
// keys: person, bem, products, order, then the lines that refer to them all.
struct Ambiente : qv::estoque::teste::AmbienteJanelasBench {
  explicit Ambiente(const qvtest::ServerEnv& servidor)
      : AmbienteJanelasBench(servidor, "qv_os_nfe_bench", 970000,
                             {{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"}}) {
    qv::vendas::RegistraJanelasVendas();
    qv::nfe::RegistraJanelasNFe();
    // Answers 2 for every document type, the same environment the row inserted below is filed
    // under.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    Dono("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
         "VALUES (" + e + ", 2, 55, 1, 10)");
    // Marked both as client and as employee because the order names this person as recipient and
    // as the one responsible.
    const std::string cliente = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                     "pes_cd_empresa, pes_fl_cliente, pes_fl_funcionario) VALUES ('CLIENTE BENCH', 1, " +
                                     e + ", " + e + ", 'S', 'S') RETURNING pes_cd_pessoa");
    const std::string bem = Dono("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                                 "VALUES ('BENCH OS', " + e + ", " + cliente + ", 0) RETURNING bem_cd_bem");
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, pro_cd_unidademedidasaida, "
         "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, pro_vl_aliquotaicms, pro_cd_cstpissaida, "
         "pro_cd_cstcofinssaida, pro_vl_percentreducaobc, pro_fl_perredbczerada) SELECT 'PRODUTO ' || g, g, 10, 4, " +
         e + ", 'S', 0, 'N', 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N' FROM generate_series(1, " + std::to_string(kLinhas) +
         ") g");
    // The order must count as billed, which status F with financial status R gives it; an open one
    // is refused a note.
    ordem = Dono("INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, "
                 "ors_cd_responsavel, ors_cd_bem, ors_dt_emissao, ors_dt_entrega, ors_fl_status, "
                 "ors_fl_statusfinanceiro, ors_vl_produtos, ors_vl_servico, ors_vl_valorliquido) VALUES (1, " + e +
                 ", " + cliente + ", " + cliente + ", " + bem + ", current_date, current_date, 'F', 'R', 2990, 0, "
                 "2990) RETURNING ors_cd_ordem_servico");
    // Takes one line from each product, with the product's external code 1 to 300 as the line's
    // order. The net value is 10 - 0.0333 = 9.9667.
    Dono("INSERT INTO ordem_servico_produtos (osp_cd_ordem_servico, osp_cd_ordem, osp_cd_produto, osp_ds_nomeproduto, "
         "osp_vl_quantidade, osp_vl_valorunitario, osp_vl_valorliquido, osp_vl_custounitario, osp_vl_custototal, "
         "osp_vl_desconto_os, osp_cd_responsavel) SELECT " + ordem + ", pro_cd_codigo_externo, pro_cd_produto, "
         "pro_ds_nome, 1, 10, 9.9667, 4, 4, 0.0333, " + cliente + " FROM produto WHERE pro_cd_rede = " + e);
  }
  ~Ambiente() {
    qv::core::gui::API::FechaAllForms();
    qv::reports::TConsulta::SetFonteAmbiente({});
  }
  std::string ordem;
};

void BM_NFeDeOrdemServicoDe300Linhas(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // One order for every repetition; the process ends with it.
  static Ambiente& a = *new Ambiente(*env);
  for (auto _ : state) {
    state.PauseTiming();
    auto* ordens = new qv::vendas::TForm_Cadastro_OrdemServico;
    // The window closes once the note is built and Qt then deletes it, so ordens must not be used
    // after GerarNFeOrdemServico.
    ordens->setAttribute(Qt::WA_DeleteOnClose);
    ordens->Pesquisar();
    // The action works on the list's current row, so the order has to be located after the search
    // has filled the list.
    ordens->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(std::stoll(a.ordem))});
    state.ResumeTiming();
    // The note is built but not saved, so the order gets no link to it and the same order can
    // serve all five repetitions.
    ordens->GerarNFeOrdemServico();
    state.PauseTiming();
    QApplication::processEvents();
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<qv::nfe::TForm_Cadastro_NFe*>(w)) {
        state.counters["itens"] = n->cdsItens.RecordCount();
        // Ends the editing state of the unsaved note, so that the next repetition does not meet a
        // note still being entered.
        n->Incluindo = n->Alterando = false;
      }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NFeDeOrdemServicoDe300Linhas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
