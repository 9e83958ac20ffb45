// How long the unifier takes with big files: a head office's and a branch's EFD-Contribuições of
// 300,000 lines each (participants, items, notes with their items, receipts without contribution)
// joined into one file on disk. The anchor reads both files' bytes into their lines, the least any
// unifier must do with them.

#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

#include "platform/text/Arquivo.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace qv::taxfiles::unifier;

// A file of about `linhas` lines of the establishment `cnpj`.
std::string Arquivo(const std::string& nome, const std::string& cnpj, int linhas) {
  std::string t = "|0000|006|0|||01032024|31032024|" + nome + "|" + cnpj + "|SP|3550308||00|2|\r\n|0001|0|\r\n";
  t += "|0110|1|1|1||\r\n|0140||" + nome + "|" + cnpj + "|SP|ISENTO|3550308|||\r\n";
  const int cadastros = linhas / 20;
  for (int i = 0; i < cadastros; ++i) {
    const std::string n = std::to_string(i);
    t += "|0150|C" + n + "|CLIENTE " + n + "|01058|22222222000100|||3550308||RUA " + n + "|1||CENTRO|\r\n";
    t += "|0200|P" + n + "|PRODUTO " + n + "|789" + n + "|||00|22030000||22||18|\r\n";
  }
  t += "|0190|UN|UNIDADE|\r\n|0990|0|\r\n|C001|0|\r\n|C010|" + cnpj + "|2|\r\n";
  int escritas = 6 + 2 * cadastros;
  for (int i = 0; escritas < linhas - 10; ++i, escritas += 3) {
    const std::string n = std::to_string(i);
    const std::string c = std::to_string(i % cadastros);
    t += "|C100|1|0|C" + c + "|55|00|1|" + n + "||05032024|05032024|100,00|0|0|100,00|0|0|0|0|0|0|0|0|1,65|7,60|0|0|\r\n";
    t += "|C170|1|P" + c + "||1|UN|100|0|0|000|5102||0|0|0|0|0|0|0|||0|0|0|01|100|1,65|||1,65|01|100|7,6|||7,6||\r\n";
    t += "|C175|5102|100|0|01|100|1,65|||1,65|01|100|7,6|||7,6|||\r\n";
  }
  t += "|C990|0|\r\n|M001|0|\r\n|M400|06|0|4.1.01||\r\n|M410|999|100,00|4.1.01||\r\n|M990|0|\r\n";
  return t;
}

void Unificar300Mil(benchmark::State& state) {
  const fs::path pasta = fs::temp_directory_path() / ("unificador-bench-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const std::string m = Arquivo("MATRIZ LTDA", "11111111000100", 300000);
  const std::string f = Arquivo("FILIAL LTDA", "11111111000280", 300000);
  qv::text::GravaArquivo(pasta / "m.txt", m);
  qv::text::GravaArquivo(pasta / "f.txt", f);
  TUnificadorSpedContribuicoes u;
  TExecucaoUnificacao x;
  x.arquivoMatriz = pasta / "m.txt";
  x.arquivoFilial = pasta / "f.txt";
  x.pasta = pasta / "saida";
  x.agora.tm_mday = 15;
  x.agora.tm_mon = 2;
  x.agora.tm_year = 124;
  x.confirma = [](const std::string&) { return true; };
  qvbench::MedirIntercaladoComAncora(
      state,
      [&] {
        benchmark::DoNotOptimize(LinhasDoArquivo(*qv::text::LeArquivo(x.arquivoMatriz)));
        benchmark::DoNotOptimize(LinhasDoArquivo(*qv::text::LeArquivo(x.arquivoFilial)));
      },
      [&] {
        if (UnificaSped(u, x).empty()) state.SkipWithError("o arquivo unificado não foi gravado");
      });
  fs::remove_all(pasta);
}

BENCHMARK(Unificar300Mil)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
