// A batch query answering 1,000 notes for a list of 1,000 RPS: the reply read and every note merged into
// its RPS entry, as the batch query does after its call (no file saved). The counter "por_nota" is the
// time of one note.
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeServicos.h"
#include "nfse/classic/NotasFiscais.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using namespace nfse::classic;

// Sizes the reply, the RPS list, the final check and the counter alike, so they stay in step when
// it changes.
constexpr int kNotas = 1000;

// Cuts one CompNfse group out of the sample file and repeats it inside a batch reply, so the notes
// have realistic size and content.
std::string Resposta() {
  const auto amostra = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/abrasf-v2-nfse.xml");
  if (!amostra) throw std::runtime_error("amostra ausente");
  const std::size_t ini = amostra->find("<CompNfse>");
  // The end lies past the closing tag, so the piece can be repeated as it stands.
  const std::size_t fim = amostra->find("</CompNfse>") + std::string("</CompNfse>").size();
  const std::string nota = amostra->substr(ini, fim - ini);
  std::string lote = "<ConsultarLoteRpsResposta><NumeroLote>9</NumeroLote><Protocolo>P9</Protocolo>"
                     "<Situacao>4</Situacao><ListaNfse>";
  for (int i = 1; i <= kNotas; ++i) {
    std::string n = nota;
    // Gives copy i its own numbers: for i = 7 the long number becomes 202400000007 and the Numero
    // 00.123 becomes 7, the number that entry 7 of the list gets.
    qv::text::TrocaTodos(n, "202400000456", std::to_string(202400000000 + i));
    qv::text::TrocaTodos(n, "<Numero>00.123</Numero>", "<Numero>" + std::to_string(i) + "</Numero>");
    lote += n;
  }
  return lote + "</ListaNfse></ConsultarLoteRpsResposta>";
}

void LeituraEIncorporacaoDoLote(benchmark::State& state) {
  TMotorNFSeClassico c;
  TGeralConfNFSe& g = c.Configuracoes().Geral();
  g.PathIniCidades = NFSE_ARQINI;
  g.PathIniProvedor = NFSE_ARQINI;
  g.SetCodigoMunicipio(4314902);
  c.Configuracoes().Arquivos().Salvar = false;
  const std::string resposta = Resposta();
  for (auto _ : state) {
    // Merging changes the entries, so the list is rebuilt for each iteration, with the clock
    // stopped.
    state.PauseTiming();
    c.NotasFiscais().Clear();
    for (int i = 1; i <= kNotas; ++i) {
      TNFSe& n = c.NotasFiscais().Add().NFSe();
      n.IdentificacaoRps.Numero = std::to_string(i);
      n.IdentificacaoRps.Serie = "A1";
    }
    TNFSeConsultarLoteRPS& consulta = c.ConsLote();
    consulta.RetWS = resposta;
    // What the call's preparation sets before its reply is read.
    consulta.Provedor = g.Provedor();
    consulta.Layout = LayNfseConsultaLote;
    state.ResumeTiming();
    benchmark::DoNotOptimize(consulta.IncorporarNotasRetornadas());
  }
  // A count above 1,000 would mean notes were appended instead of merged into their entries.
  if (c.NotasFiscais().Count() != kNotas || !c.NotasFiscais().Items(kNotas - 1).Confirmada)
    state.SkipWithError("as notas não foram incorporadas às suas entradas");
  // The rate flag multiplies by the iterations and divides by the time, and the inversion turns
  // notes per second into seconds per note: 50 ms per iteration shows as 50 microseconds.
  state.counters["por_nota"] = benchmark::Counter(kNotas, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(LeituraEIncorporacaoDoLote)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
