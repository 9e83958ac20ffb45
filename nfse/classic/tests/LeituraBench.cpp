// Reading an ABRASF v2 batch reply of 1,000 notes note by note, as the reply readers do: each note's
// CompNfse text into a fresh note and reader. The counter "por_nota" is the time of one note.
#include "nfse/classic/NFSeR.h"
#include "platform/text/Arquivo.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> NotasDoLote() {
  const auto amostra = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/abrasf-v2-nfse.xml");
  if (!amostra) throw std::runtime_error("amostra ausente");
  const std::size_t ini = amostra->find("<CompNfse>");
  const std::size_t fim = amostra->find("</CompNfse>") + std::string("</CompNfse>").size();
  const std::string nota = amostra->substr(ini, fim - ini);
  std::string lote = "<ConsultarLoteRpsResposta><ListaNfse>";
  for (int i = 1; i <= 1000; ++i) {
    std::string n = nota;
    n.replace(n.find("202400000456"), 12, std::to_string(202400000000 + i));
    lote += n;
  }
  lote += "</ListaNfse></ConsultarLoteRpsResposta>";
  // The reply cut into its notes.
  std::vector<std::string> notas;
  for (std::size_t p = 0; (p = lote.find("<CompNfse>", p)) != std::string::npos;) {
    const std::size_t f = lote.find("</CompNfse>", p) + std::string("</CompNfse>").size();
    notas.push_back(lote.substr(p, f - p));
    p = f;
  }
  return notas;
}

void LoteAbrasfV2NotaANota(benchmark::State& state) {
  const std::vector<std::string> notas = NotasDoLote();
  for (auto _ : state) {
    for (const std::string& texto : notas) {
      nfse::classic::TNFSe nfse;
      nfse::classic::TNFSeR leitor(nfse);
      leitor.Leitor.Arquivo = texto;
      leitor.Provedor = nfse::classic::proABRASFv2;
      benchmark::DoNotOptimize(leitor.LerXml());
    }
  }
  state.counters["por_nota"] = benchmark::Counter(static_cast<double>(notas.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(LoteAbrasfV2NotaANota)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
