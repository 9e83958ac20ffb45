// The slip window's search over a company with 100,000 stored slips: from the user's "search" to
// the list shown with its totals.
// Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include "finance/boletos/tests/CarteiraBench.h"
#include "finance/janelas/boletos/Form_Boleto.h"
#include "platform/ui/FakeUiService.h"

namespace {

using qv::finance::boletos::teste::Boletos;
using qv::finance::boletos::teste::Carteira;

void BM_PesquisaDeBoletosGuardados(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira carteira(*env, 1000);
  Boletos boletos(carteira);
  // The thousand generated slips copied until the company has the number asked.
  const std::string e = std::to_string(carteira.empresa);
  const auto copias = state.range(0) / 1000 - 1;
  carteira.Owner(
      "DO $$ DECLARE c text; BEGIN SELECT string_agg(quote_ident(column_name), ', ') INTO c FROM "
      "information_schema.columns WHERE table_schema = 'financeiro' AND table_name = 'boleto' AND column_name <> "
      "'bol_cd_boleto'; EXECUTE format('INSERT INTO financeiro.boleto (bol_cd_boleto, %s) SELECT (SELECT "
      "max(bol_cd_boleto) FROM financeiro.boleto) + row_number() OVER (), %s FROM financeiro.boleto, "
      "generate_series(1, " + std::to_string(copias) + ") WHERE bol_cd_empresa = " + e + "', c, c); END $$");
  carteira.Owner("ANALYZE financeiro.boleto, titulo_receber, pessoa");
  auto ui = std::make_unique<qv::ui::FakeUiService>();
  auto anterior = qv::ui::setService(std::move(ui));
  {
    qv::finance::boletos::TForm_Boleto janela;
    janela.resize(1024, 640);
    for (auto _ : state) {
      janela.btnNovaPesquisaClick();
      state.PauseTiming();
      state.counters["boletos"] = static_cast<double>(janela.cdsPesquisa.RecordCount());
      state.ResumeTiming();
    }
  }
  qv::ui::setService(std::move(anterior));
}
BENCHMARK(BM_PesquisaDeBoletosGuardados)->Arg(100000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
