// The note list at batch size: a returned batch of 1,000 CompNfse cut into notes and read by the test
// provider's reader, and 1,000 notes through their INI text form and back. Run by hand; the medians go in
// the work note.
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Lote(int n) {
  std::string r = "<ListaNfse>";
  for (int i = 1; i <= n; ++i) {
    const std::string s = std::to_string(i);
    r += "<CompNfse><Nfse><InfNfse><Numero>" + s + "</Numero><Discriminacao>Servico " + s +
         "</Discriminacao></InfNfse></Nfse></CompNfse>";
  }
  return r + "</ListaNfse>";
}

void LoteDeMilNotas(benchmark::State& state) {
  const std::string lote = Lote(1000);
  for (auto _ : state) {
    nfsex_base::ComponenteBase comp;
    comp.Selecionar();
    if (!comp.NotasFiscais().LoadFromLoteNfse(lote) || comp.NotasFiscais().Count() != 1000)
      state.SkipWithError("lote não lido");
    benchmark::DoNotOptimize(comp.NotasFiscais()[999].NFSe().IdentificacaoRps.Numero);
  }
}
BENCHMARK(LoteDeMilNotas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// 1,000 notes of three items each: written to their INI text and read back into new notes.
void IdaEVoltaIniDeMilNotas(benchmark::State& state) {
  nfsex_base::ComponenteBase comp;
  comp.Selecionar();
  auto& lista = comp.NotasFiscais();
  for (int i = 1; i <= 1000; ++i) {
    auto& n = lista.New().NFSe();
    n.IdentificacaoRps.Numero = std::to_string(i);
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
    n.Tomador.RazaoSocial = "Tomador " + std::to_string(i);
    for (int k = 0; k < 3; ++k) {
      auto& it = n.Servico.ItemServico.New();
      it.Descricao = "Item";
      it.ValorTotal = qv::data::Currency::FromInt(10 + k);
    }
  }
  for (auto _ : state) {
    nfsex_base::ComponenteBase destino;
    destino.Selecionar();
    for (std::size_t i = 0; i < 1000; ++i) destino.NotasFiscais().LoadFromIni(lista[i].GerarNFSeIni());
    if (destino.NotasFiscais()[999].NFSe().Servico.ItemServico.Count() != 3) state.SkipWithError("ida e volta falhou");
  }
}
BENCHMARK(IdaEVoltaIniDeMilNotas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
