// Each layout of its own writing 1,000 RPS from the note model through its element table (the writer's
// checks and alerts included): the median of five runs per layout.
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/proprio/NFSeW_EL.h"
#include "nfse/provider/proprio/NFSeW_IPM.h"
#include "nfse/provider/proprio/NFSeW_Infisc.h"
#include "nfse/provider/proprio/Equiplano.h"
#include "nfse/provider/proprio/GeisWeb.h"
#include "nfse/provider/proprio/Giap.h"
#include "nfse/provider/proprio/Governa.h"
#include "nfse/provider/proprio/ISSBarueri.h"
#include "nfse/provider/proprio/ISSCambe.h"
#include "nfse/provider/proprio/WebFisco.h"
#include "nfse/provider/proprio/NFSeSmarAPD.h"
#include "nfse/provider/proprio/RLZ.h"
#include "nfse/provider/proprio/Agili.h"
#include "nfse/provider/proprio/AssessorPublico.h"
#include "nfse/provider/proprio/CTA.h"
#include "nfse/provider/proprio/CTAConsult.h"
#include "nfse/provider/proprio/eGoverneISS.h"
#include "nfse/provider/proprio/SoftPlan.h"
#include "nfse/provider/proprio/Conam.h"
#include "nfse/provider/proprio/SigISSWeb.h"
#include "nfse/provider/proprio/ISSDSF.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

namespace {

using namespace nfse::provider;
using qv::data::Currency;

// Builds note i in a fixed pattern: i = 0 gives RPS 1 worth 100, i = 999 gives RPS 1000 worth
// 1099. Every field depends on i alone, so each layout is measured on the same input.
TNFSe Nota(int i) {
  TNFSe n;
  n.IdentificacaoRps.Numero = std::to_string(i + 1);
  n.IdentificacaoRps.Serie = "1";
  // One fixed date for both fields, not the clock, keeps the written text the same from run to
  // run.
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Servico.Valores.ValorServicos = Currency::FromInt(100 + i);
  n.Servico.Valores.Aliquota = 2;
  n.Servico.CodigoMunicipio = "4205407";
  n.Servico.ItemListaServico = "14.01";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.Endereco.CodigoMunicipio = "4205407";
  n.Prestador.Endereco.UF = "SC";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.RazaoSocial = "Cliente & Filhos";
  n.Tomador.Endereco.CodigoMunicipio = "4205407";
  n.Tomador.Endereco.UF = "SC";
  // New() hands back the item held in the note's own list, so it is filled in place. With quantity
  // 1, its unit price equals the service value set above and the totals agree.
  auto& item = n.Servico.ItemServico.New();
  item.CodMunPrestacao = "4205407";
  item.ItemListaServico = item.CodLCServ = "14.01";
  item.CodServ = "1401";
  item.Descricao = "Conserto";
  item.Quantidade = 1;
  item.Aliquota = 2;
  item.ValorUnitario = Currency::FromInt(100 + i);
  return n;
}

// W is a layout's writer: it must be constructible from the provider and a note, and offer
// GerarXml, Document().Xml() and ConteudoTxt(). One iteration is 1,000 notes, so a reported 5 ms
// means 5 microseconds a note.
template <class W>
void Escrever1000Rps(benchmark::State& state) {
  // The component, its provider and the notes are made before the timed loop and stay out of the
  // figures. prov is a reference obtained from comp, so comp has to outlive every writer.
  nfsex_base::ComponenteBase comp;
  auto& prov = comp.Selecionar();
  std::vector<TNFSe> notas;
  for (int i = 0; i < 1000; ++i) notas.push_back(Nota(i));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (auto& n : notas) {
      // A new writer for each note, so its construction counts in the time and no note starts from
      // another's document.
      W w(prov, n);
      w.GerarXml();
      // Both outputs are added up because a layout may produce XML or plain text; taking them also
      // puts the cost of fetching the finished document in the measurement.
      bytes += w.Document().Xml().size() + w.ConteudoTxt().size();
    }
    // Makes the sum count as used; otherwise the compiler could drop work whose result nobody
    // reads.
    benchmark::DoNotOptimize(bytes);
  }
}

// Repetitions(5) with aggregates only prints the median and the other statistics instead of five
// separate lines. The explicit name replaces the template's own and is what a benchmark filter
// matches.
BENCHMARK(Escrever1000Rps<TNFSeW_IPM>)->Name("IPM/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_EL>)->Name("EL/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_Infisc>)->Name("Infisc/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_Infisc101>)->Name("Infisc 1.01/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
// Nome has to be a string literal, since it is joined to "/1000 RPS" by literal concatenation:
// "Giap" gives "Giap/1000 RPS". The expansion brings its own semicolon, so the uses below have
// none.
#define QV_BENCH_LAYOUT(W, Nome)                                                                            \
  BENCHMARK(Escrever1000Rps<W>)->Name(Nome "/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)     \
      ->ReportAggregatesOnly(true);
QV_BENCH_LAYOUT(TNFSeW_Equiplano, "Equiplano")
QV_BENCH_LAYOUT(TNFSeW_WebFisco, "WebFisco")
QV_BENCH_LAYOUT(TNFSeW_GeisWeb, "GeisWeb")
QV_BENCH_LAYOUT(TNFSeW_Giap, "Giap")
QV_BENCH_LAYOUT(TNFSeW_Governa, "Governa")
QV_BENCH_LAYOUT(TNFSeW_ISSBarueri, "ISSBarueri")
QV_BENCH_LAYOUT(TNFSeW_ISSCambe, "ISSCambe")
#undef QV_BENCH_LAYOUT
BENCHMARK(Escrever1000Rps<TNFSeW_SmarAPD>)->Name("SmarAPD/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_RLZ>)->Name("RLZ/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_Agili>)->Name("Agili/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_AssessorPublico>)->Name("AssessorPublico/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_eGoverneISS>)->Name("eGoverneISS/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_CTAConsult>)->Name("CTAConsult/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_CTA200>)->Name("CTA/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_SoftPlan>)->Name("SoftPlan/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_Conam>)->Name("Conam/1000 RPS")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Escrever1000Rps<TNFSeW_SigISSWeb>)->Name("SigISSWeb/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// Siat writes with ISSDSF's writer: one run stands for both.
BENCHMARK(Escrever1000Rps<TNFSeW_ISSDSF>)->Name("ISSDSF and Siat/1000 RPS")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The benchmarks above register themselves during static initialization, so they are already known
// when the shared runner receives the command line.
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
