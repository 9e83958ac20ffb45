// The local state authority as a program of its own, for scripts/run: homologation only, every
// answer by the rules (no scripted outcomes). --schemas is the NF-e's schema folder; each other
// kind served takes its own as --schemas-<path>. Ends on SIGTERM or SIGINT.
#include "standins/FakeSefaz.h"
#include "standins/FakeSefazMDFe.h"
#include "standins/FakeSefazCTe.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> a;
  for (int i = 1; i + 1 < argc; i += 2) a[argv[i]] = argv[i + 1];
  for (const char* k : {"--cert", "--chave", "--clientes", "--schemas", "--porta"})
    if (!a.count(k)) {
      std::fprintf(stderr, "uso: quorvane-sefaz --cert C --chave K --clientes CA --schemas PASTA --porta N "
                           "[--schemas-<caminho> PASTA]...\n");
      return 2;
    }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  qvfakes::FakeSefaz sefaz(a["--cert"], a["--chave"], a["--clientes"], a["--schemas"]);
  // The MDF-e services beside the NF-e's when their package is given.
  qvfakes::FakeSefazMDFe mdfe(a.count("--schemas-mdfe") ? a["--schemas-mdfe"] : std::string());
  if (a.count("--schemas-mdfe")) sefaz.serve(mdfe.tabela());
  // The CT-e events beside the NF-e, checked against the CT-e package.
  std::unique_ptr<qvfakes::AutoridadeCTe> cte;
  if (a.count("--schemas-cte")) {
    cte = std::make_unique<qvfakes::AutoridadeCTe>(a["--schemas-cte"]);
    cte->instala(sefaz);
  }
  if (std::string erro; !sefaz.aplicaPastasSchemas(a, erro)) {
    std::fprintf(stderr, "quorvane-sefaz: %s\n", erro.c_str());
    return 2;
  }
  const int porta = sefaz.start("127.0.0.1", std::stoi(a["--porta"]));
  std::printf("listening on 127.0.0.1:%d\n", porta);
  std::fflush(stdout);
  while (!parar) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  sefaz.stop();
  return 0;
}
