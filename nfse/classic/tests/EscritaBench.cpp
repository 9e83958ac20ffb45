// Each municipal layout's writer writing 1,000 RPS of one note, the number changing from RPS to RPS, with
// one writer as the batch builders keep it. The counter "por_rps" is the time of one RPS.
#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSeW.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace nfse::classic;

// One note shared by all the layouts, so their times compare like with like. It is filled once,
// before the timed loop.
void Preencher(TNFSe& n) {
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDate(2024, 5, 11);
  n.Prestador.InscricaoMunicipal = "12345";
  n.PrestadorServico.Endereco.Endereco = "Rua do Prestador";
  n.PrestadorServico.Endereco.xMunicipio = "Florianopolis";
  n.PrestadorServico.Endereco.CodigoMunicipio = "4205407";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "44555666000199";
  n.Tomador.RazaoSocial = "Tomadora & Filhos Ltda";
  n.Tomador.Endereco.CodigoMunicipio = "4205407";
  n.Servico.Valores.ValorServicos = Currency::FromDouble(1000);
  n.Servico.Valores.ValorDeducoes = Currency::FromDouble(100);
  n.Servico.Valores.Aliquota = 2.5;
  n.Servico.ItemListaServico = "14.01";
  n.Servico.Discriminacao = "Revisao;Troca de oleo";
  // Three items of 1.5 x 200 make 900, which equals the services of 1000 less the deduction of
  // 100.
  for (int i = 0; i < 3; ++i) {
    TItemServicoCollectionItem& item = n.Servico.ItemServico.New();
    item.Descricao = "Revisao";
    item.Quantidade = Currency::FromDouble(1.5);
    item.ValorUnitario = Currency::FromDouble(200);
  }
}

// The writer is bound to nfse and reads it at each GerarXml, so changing the note between calls is
// enough, and nfse must outlive w.
void MilRps(benchmark::State& state, TnfseProvedor provedor) {
  TNFSe nfse;
  Preencher(nfse);
  TNFSeW w(nfse);
  w.SetLayOutXML(Tracos(provedor).layout);
  w.NFSeWClass().Provedor = provedor;
  for (auto _ : state) {
    // The 1000 here and the 1000 in the counter must change together, or the time per RPS comes
    // out wrong.
    for (int i = 1; i <= 1000; ++i) {
      // Building the number is inside the timed region, so its small cost counts in the result.
      nfse.IdentificacaoRps.Numero = std::to_string(i);
      // Keeps the alerts of one RPS from carrying over into the next.
      w.NFSeWClass().Gerador.ListaDeAlertas.clear();
      // Keeps the compiler from discarding the result of the write.
      benchmark::DoNotOptimize(w.GerarXml());
    }
  }
  // The rate flag multiplies by the iterations and divides by the time; the invert flag turns
  // items per second into seconds per item. An iteration of 50 ms gives 20,000 RPS per second,
  // reported as 50 microseconds.
  state.counters["por_rps"] = benchmark::Counter(
      1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The second argument only names the benchmark; the third is the provider, from which MilRps looks
// up the layout. This line runs 3 repetitions where the others run 5, and only the aggregates are
// printed, not the single runs.
BENCHMARK_CAPTURE(MilRps, AbrasfV1, proGINFES)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, Giap, proGiap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, Governa, proGoverna)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, CONAM, proCONAM)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, SigISS, proSigIss)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, AssessorPublico, proAssessorPublico)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, GeisWeb, proGeisWeb)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, EGoverneISS, proEgoverneISS)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, IPM, proIPM)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, Lencois, proLencois)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, WebFisco, proWebFisco)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, SMARAPD, proSMARAPD)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, Equiplano, proEquiplano)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, SaoPaulo, proSP)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, EL, proEL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, Infisc, proInfisc)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MilRps, Agili, proAgili)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Passes the command line to the project's own runner, whose result becomes the exit code.
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
