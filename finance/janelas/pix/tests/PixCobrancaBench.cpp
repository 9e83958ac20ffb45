// The "Pix Cobrança" window's search of 1,000 bills from the web API's fake on loopback: five
// pages of 200 asked, read and put into the grid, as the window's "&Pesquisa" does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <QDate>

#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "finance/janelas/pix/Form_PixCobranca.h"
#include "platform/ui/FakeUiService.h"
#include "standins/FakeWebApiTovanel.h"
#include "standins/Fakes.h"

namespace {

// Times CarregaCobrancas against a loopback fake holding 1,000 bills issued and due today. The
// address, the session and the bills are in place before the window is built, and the filter is
// taken once, so the timed loop holds just the search and a read of the record count. A final
// count other than 1,000 turns the run into an error instead of a time.
void BM_PixCobranca_1000ContasNaGrade(benchmark::State& state) {
  qv::ui::ScopedFakeUi ui;
  qvfakes::FakeWebApi api{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  auto rede = qv::core::ConfiguracaoRedeAtual();
  rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  qv::core::SetConfiguracaoRede(rede);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  for (int i = 0; i < 1000; ++i) {
    qvfakes::TovanelBill b;
    b.billId = i + 1;
    b.transaction = "tx-" + std::to_string(i);
    b.name = "CLIENTE " + std::to_string(i % 50);
    // Customers repeat every 50 bills: i = 0, 50 and 100 share one name and one identification,
    // which gives 50 customers with 20 bills each.
    b.identification = std::to_string(10000000000LL + i % 50);
    b.number = "NF-" + std::to_string(i);
    b.value = 10 + i;
    b.date = hoje + "T10:00:00";
    b.dueDate = hoje;
    api.tovanel().add(b);
  }
  qv::finance::pix::TForm_PixCobranca janela;
  const auto filtro = janela.MontaFiltro();
  for (auto _ : state) {
    janela.CarregaCobrancas(filtro);
    benchmark::DoNotOptimize(janela.cdsDados.RecordCount());
  }
  if (janela.cdsDados.RecordCount() != 1000) state.SkipWithError("the grid did not get the 1,000 bills");
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PixCobranca_1000ContasNaGrade)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
