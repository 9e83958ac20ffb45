// The transfer NF-e built from 300 marked transfer records through the NF-e window's building
// protocol, as "Gerar NF-e de transferência" does it: the records read, 300 items computed by the
// tax kernel, the totals. Run by hand, offscreen, with the "db" fixture's environment.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "purchases/NotaEntrada.h"
#include "purchases/janelas/Form_Movimento_Produto_Transferencia_NotaEntrada.h"
#include "purchases/janelas/JanelasCompras.h"
#include "reports/Consulta.h"
#include "stock/tests/AmbienteJanelasBench.h"
#include "tests/support/TestEnv.h"

namespace {

// Sets the number of products seeded; the invoice items and transfer records are selected from
// those, so they follow it.
constexpr int kRegistros = 300;

// Seeds the chain the transfer window reads: products, one inbound invoice with an item per
// product, and a transfer record per item.
struct Ambiente : qv::estoque::teste::AmbienteJanelasBench {
  explicit Ambiente(const qvtest::ServerEnv& servidor)
      : AmbienteJanelasBench(servidor, "qv_transferencia_nfe_bench", 970000,
                      {{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"}}) {
    qv::compras::RegistraJanelasCompras();
    qv::nfe::RegistraJanelasNFe();
    // Fixes the document environment at 2, the same value the nfe_inutilizada row below is stored
    // with.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    const std::string n = std::to_string(kRegistros);
    Dono("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
         "VALUES (" + e + ", 2, 55, 1, 10)");
    const std::string fornecedor = Dono("INSERT INTO pessoa (pes_ds_nome, pes_fl_fornecedor, pes_cd_rede) VALUES ('FORNECEDOR BENCH', "
                                        "'S', 1) RETURNING pes_cd_pessoa");
    // The series g supplies both the name and the external code, 1 to 300. The company's code is
    // stored as pro_cd_rede, and the item insert below finds the products by it.
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_unidademedidasaida, pro_cd_origemcstsaida, "
         "pro_cd_cstsaida, pro_cd_csosn, pro_vl_aliquotaicms, pro_cd_cstpissaida, pro_cd_cstcofinssaida) SELECT "
         "'PRODUTO ' || g, g, 10, 4, " + e + ", 'S', 0, 'N', 1, 1, 1, 1, 18, 1, 1 FROM generate_series(1, " + n + ") g");
    const std::string nota = Dono("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_fornecedor, "
                                  "nen_dt_emissao) VALUES (" + e + ", 9001, " + fornecedor +
                                  ", current_date) RETURNING nen_cd_nota_entrada");
    // The external code becomes the item's control number, which keeps the numbers distinct within
    // the invoice. Each item has 5 units at 4, hence the net total of 20.
    Dono("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_unidade, "
         "nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_vl_totalliquido, nei_cd_cfop, nei_cd_cstorigem, "
         "nei_pc_icms) SELECT " + nota + ", p.pro_cd_codigo_externo, p.pro_cd_produto, 1, 5, 5, 4, 20, 2, 1, 0 "
         "FROM produto p WHERE p.pro_cd_rede = " + e);
    // Transfers 2 of the 5 units at the same unit value of 4, linked back by invoice and control
    // number.
    Dono("INSERT INTO produto_transferencia_notaentrada (pte_cd_produto, pte_qt_quantidade, pte_vl_unitario, "
         "pte_dt_emissao, pte_cd_nota_entrada, pte_cd_controle_item, pte_cd_empresa) SELECT nei_cd_produto, 2, 4, "
         "current_date, nei_cd_nota_entrada, nei_cd_controleitem, " + e + " FROM notaentrada_item WHERE "
         "nei_cd_nota_entrada = " + nota);
  }
  ~Ambiente() {
    qv::core::gui::API::FechaAllForms();
    qv::reports::TConsulta::SetFonteAmbiente({});
  }
};

void BM_NFeDeTransferenciaDe300Registros(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // A function-level static, so the repetitions share one seeded database. The seeding runs before
  // the loop and stays out of the measured time.
  static Ambiente& a = *new Ambiente(*env);
  (void)a;
  for (auto _ : state) {
    // Opening the window, searching and marking the records are preparation; the clock covers
    // GerarNFe alone.
    state.PauseTiming();
    auto* j = new qv::compras::TForm_Movimento_Produto_Transferencia_NotaEntrada;
    j->PesquisaTransferencia();
    j->MarcarTodos();
    state.ResumeTiming();
    j->GerarNFe();
    state.PauseTiming();
    // Lets pending Qt events run while the clock is stopped, before the NF-e window is looked for.
    QApplication::processEvents();
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<qv::nfe::TForm_Cadastro_NFe*>(w)) {
        // Reports the row count beside the time, so a run that built fewer items than expected is
        // not mistaken for a faster one.
        state.counters["itens"] = n->cdsItens.RecordCount();
        n->Incluindo = n->Alterando = false;
      }
    // The clock must be running again when the iteration ends, because the library stops it itself
    // after the loop.
    state.ResumeTiming();
  }
}
// One iteration per repetition means one generated NF-e per sample; the report shows the
// aggregates of the five samples, in milliseconds.
BENCHMARK(BM_NFeDeTransferenciaDe300Registros)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
