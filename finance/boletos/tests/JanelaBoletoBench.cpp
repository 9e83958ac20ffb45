// The slip window's search over a company with 5,000, 100,000 and 1,000,000 stored slips: from the
// user's "search" to the first page shown with the whole search's count and totals, and on to the
// 10,000th slip.
// Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include "finance/boletos/tests/CarteiraBench.h"
#include "finance/janelas/boletos/Form_Boleto.h"
#include "platform/ui/FakeUiService.h"

namespace {

using qv::finance::boletos::teste::Boletos;
using qv::finance::boletos::teste::Carteira;

// The company's slips grown to `quantos` by copying the thousand generated ones, the tables
// vacuumed and their statistics taken once loaded.
void Copia(Carteira& carteira, std::int64_t quantos) {
  const std::string e = std::to_string(carteira.empresa);
  carteira.Owner(
      "DO $$ DECLARE c text; BEGIN SELECT string_agg(quote_ident(column_name), ', ') INTO c FROM "
      "information_schema.columns WHERE table_schema = 'financeiro' AND table_name = 'boleto' AND column_name <> "
      "'bol_cd_boleto'; EXECUTE format('INSERT INTO financeiro.boleto (bol_cd_boleto, %s) SELECT (SELECT "
      "max(bol_cd_boleto) FROM financeiro.boleto) + row_number() OVER (), %s FROM financeiro.boleto, "
      "generate_series(1, " + std::to_string(quantos / 1000 - 1) + ") WHERE bol_cd_empresa = " + e + "', c, c); END $$");
  // The slips' codes go on from the copies, as new slips would be numbered after them.
  carteira.Owner("SELECT setval(pg_get_serial_sequence('financeiro.boleto', 'bol_cd_boleto'), "
                 "(SELECT max(bol_cd_boleto) FROM financeiro.boleto))");
  // VACUUM as well: an earlier case's company, deleted, leaves its slips as dead rows every scan
  // would walk.
  carteira.Owner("VACUUM ANALYZE financeiro.boleto, titulo_receber, pessoa");
}

// Each case with a company of its own, set up and taken away within the case: no case sees
// another's slips or session.
template <typename Mede>
void ComJanela(benchmark::State& state, Mede mede) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira carteira(*env, 1000);
  Boletos boletos(carteira);
  Copia(carteira, state.range(0));
  auto ui = std::make_unique<qv::ui::FakeUiService>();
  auto anterior = qv::ui::setService(std::move(ui));
  {
    qv::finance::boletos::TForm_Boleto janela;
    janela.resize(1024, 640);
    mede(janela);
  }
  qv::ui::setService(std::move(anterior));
}

void BM_PesquisaDeBoletosGuardados(benchmark::State& state) {
  ComJanela(state, [&](qv::finance::boletos::TForm_Boleto& janela) {
    for (auto _ : state) {
      janela.btnNovaPesquisaClick();
      state.PauseTiming();
      state.counters["exibidos"] = static_cast<double>(janela.cdsPesquisa.RecordCount());
      state.ResumeTiming();
    }
  });
}
// Three searches of one company: a repetition would seed its million slips again.
BENCHMARK(BM_PesquisaDeBoletosGuardados)->Arg(1000000)->Arg(100000)->Arg(5000)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// From the search to the 10,000th slip shown, page by page as the user scrolls.
void BM_RolagemAteDezMilBoletos(benchmark::State& state) {
  ComJanela(state, [&](qv::finance::boletos::TForm_Boleto& janela) {
    for (auto _ : state) {
      janela.btnNovaPesquisaClick();
      while (janela.cdsPesquisa.RecordCount() < 10000) {
        const int antes = janela.cdsPesquisa.RecordCount();
        janela.MaisBoletos();
        if (janela.cdsPesquisa.RecordCount() == antes) return state.SkipWithError("the list stopped short of 10,000");
      }
    }
  });
}
BENCHMARK(BM_RolagemAteDezMilBoletos)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
