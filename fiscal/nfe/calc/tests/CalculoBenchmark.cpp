// A 990-item NF-e computed as the builders do: every item recalculated, then the note's totals with
// freight, insurance and a spread discount.
#include "fiscal/nfe/calc/TotaisNota.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

namespace qv::nfe::calc {
namespace {

// Each item depends on its index k alone, with no random draw, so runs stay comparable. Raw money
// counts ten-thousandths: item 1 has quantity 2.0001 at 12.3493, fractions that give the rounding
// real work.
Nota Nota990(const Contexto& ctx) {
  Nota n;
  n.cabecalho.CODCFOP = 242;
  n.cabecalho.UFDESTINATARIO = "RJ";
  n.cabecalho.IDDEST = 2;
  n.cabecalho.INDFINAL = 1;
  n.cabecalho.INDIEDEST = 9;
  n.cabecalho.TOTALFRETE = Currency::FromInt(1234);
  n.cabecalho.TOTALSEGURO = Currency::FromInt(321);
  n.cabecalho.TOTALDESCONTO = Currency::FromInt(500);
  n.cabecalho.DESCONTORATEADO = true;
  for (int k = 0; k < 990; ++k) {
    Item i;
    i.QUANTIDADE = Currency::FromRaw((k % 17 + 1) * 10000LL + k % 7);
    i.VALORUNITARIO = Currency::FromRaw(123456 + k * 37LL);
    // Over the 990 items, 248 get code 2, 248 get code 3 and the other 494 get code 1, so the time
    // doesn't rest on a single CST.
    i.CODCST = (k % 4 == 0) ? 2 : (k % 4 == 1 ? 3 : 1);
    i.PERCENTUALREDBC = Currency::FromInt(60);
    i.ALIQUOTAICMS = Currency::FromInt(12);
    i.MODBCST = 4;
    i.MVA = Currency::FromRaw(403300);
    i.PERCENTFCP = Currency::FromInt(2);
    i.PERCENTFCPUFDESTINO = Currency::FromInt(2);
    i.IPI = Currency::FromInt(5);
    i.IPIPERCENTUAL = true;
    i.CODCSTPIS = i.CODCSTCOFINS = 1;
    i.PERCDESCMXM = Currency::FromInt(10);
    i.IMPOSTOFEDERAL = Currency::FromRaw(134500);
    i.IMPOSTOESTADUAL = Currency::FromInt(18);
    i.CODCFOP = 377;
    n.itens.push_back(i);
  }
  return n;
}

void BM_Nota990Itens(benchmark::State& state) {
  Contexto ctx;
  ctx.UFDestinatario = "RJ";
  ctx.TipoContribuente = 'N';
  ctx.AliquotaPis = Currency::FromRaw(16500);
  ctx.AliquotaCofins = Currency::FromRaw(76000);
  const Nota entrada = Nota990(ctx);
  for (auto _ : state) {
    // A fresh copy gives each iteration the same starting note; its cost is part of the measured
    // time.
    Nota n = entrada;
    // The items go first, because the totals are taken from their recalculated values.
    for (auto& item : n.itens) item = RecalculaItem(std::move(item), n.cabecalho, ctx);
    n = CalculaTotais(std::move(n), ctx);
    // Keeps the compiler from discarding a calculation whose result nothing else reads.
    benchmark::DoNotOptimize(n.cabecalho.TOTALNOTA);
  }
}
BENCHMARK(BM_Nota990Itens)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::nfe::calc

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
