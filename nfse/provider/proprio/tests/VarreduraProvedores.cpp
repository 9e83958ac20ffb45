// The sweep of every provider's readers over long answers: the first unit of each provider of the table (the
// fuzz target's numbering; every version of each with "todas"), each of its answer readers and its document
// reader, each of four shapes a hostile or broken
// system could answer with, at the size asked, read once through the fuzz target's own entry (so under the
// same sanitizers as its replay). It prints the runs, the readers that took longest and the total time;
// a crash or a sanitizer's report ends it, as in the fuzz target. Each unit as it starts goes to the error
// output with the memory the process holds, so a run that ends (or is ended) midway says where. The table's
// units live as long as the process and each keeps its last answers, some 25 MiB a unit at 1 MiB under the
// sanitizers: all 1,039 in one process would hold some 25 GiB, so "todas" is taken in ranges of units,
// each its own process.
//
//   quorvane_nfse_varredura [BYTES [todas [FIRST_UNIT [UNITS]]]]     1 MiB by default
#include "nfse/provider/proprio/tests/UnidadesNumeradas.h"
#include "tests/support/TextoRepetido.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

namespace {

struct Forma {
  const char* nome;
  std::string texto;
};

// One element's text as long as the answer (an answer whose message quotes a whole document), the same
// message repeated (a long list of errors), an element opened again and again and never closed (a cut or
// hostile answer), and a JSON answer of a long list.
std::vector<Forma> Formas(std::size_t tamanho) {
  const std::string envelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
  const std::string mensagem =
      "<MensagemRetorno><Codigo>E160</Codigo><Mensagem>Arquivo em desacordo com o XML Schema</Mensagem>"
      "<Correcao>Verifique</Correcao></MensagemRetorno>";
  return {
      {"texto", envelope + "<return><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>" +
                    std::string(tamanho, 'x') +
                    "</Mensagem></MensagemRetorno></ListaMensagemRetorno></return></soap:Body></soap:Envelope>"},
      {"repetido", envelope + "<return><ListaMensagemRetorno>" + qvteste::TextoRepetido(mensagem, tamanho) +
                       "</ListaMensagemRetorno></return></soap:Body></soap:Envelope>"},
      {"aberto", envelope + qvteste::TextoRepetido("<return><Mensagem>", tamanho)},
      {"json", "{\"Erros\":[" +
                   qvteste::TextoRepetido(R"({"Codigo":"E1","Descricao":"recusado","Correcao":"x"},)", tamanho) +
                   R"({"Codigo":"E2"}],"message":")" + std::string(1024, 'y') + "\"}"},
  };
}

// The process's resident memory, from Linux's /proc/self/statm (its second field, in pages).
long MiBResidentes() {
  long paginas = 0, residentes = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return residentes * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t tamanho = argc > 1 ? static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10)) : 1u << 20;
  const auto& unidades = qvnfseteste::Unidades();
  // The answers' readers and the document reader: what the target's third byte picks.
  constexpr std::size_t kLeituras = 15;
  const auto formas = Formas(tamanho);
  struct Tempo {
    double ms;
    std::size_t unidade, leitura;
    const char* forma;
  };
  std::vector<Tempo> tempos;
  const auto inicio = std::chrono::steady_clock::now();
  const bool todas = argc > 2 && std::string(argv[2]) == "todas";
  const std::size_t primeira = argc > 3 ? static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10)) : 0;
  const std::size_t ate = argc > 4 ? std::min<std::size_t>(unidades.size(), primeira + std::strtoull(argv[4], nullptr, 10))
                                   : unidades.size();
  std::vector<bool> visto(4096, false);
  std::size_t provedores = 0;
  for (std::size_t u = primeira; u < ate; ++u) {
    const auto p = static_cast<std::size_t>(unidades[u].provedor);
    if (!todas && p < visto.size() && visto[p]) continue;
    if (p < visto.size() && !visto[p]) ++provedores;
    if (p < visto.size()) visto[p] = true;
    std::fprintf(stderr, "unit %zu (provider %zu, version %d): %ld MiB resident\n", u, p,
                 static_cast<int>(unidades[u].versao), MiBResidentes());
    for (std::size_t l = 0; l < kLeituras; ++l) {
      for (const Forma& f : formas) {
        std::string entrada{static_cast<char>(u >> 8), static_cast<char>(u & 0xff), static_cast<char>(l)};
        entrada += f.texto;
        const auto t0 = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(entrada.data()), entrada.size());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        tempos.push_back({ms, u, l, f.nome});
      }
    }
  }
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.ms > b.ms; });
  std::printf("%zu providers (%zu units) x %zu readers x %zu shapes of %zu bytes: %zu runs in %.1f s\n", provedores,
              tempos.size() / (kLeituras * formas.size()), kLeituras, formas.size(), tamanho, tempos.size(), total);
  for (std::size_t i = 0; i < tempos.size() && i < 10; ++i)
    std::printf("  %9.1f ms  unit %3zu (provider %d, version %d) reader %2zu shape %s\n", tempos[i].ms,
                tempos[i].unidade, static_cast<int>(unidades[tempos[i].unidade].provedor),
                static_cast<int>(unidades[tempos[i].unidade].versao), tempos[i].leitura, tempos[i].forma);
  return 0;
}
