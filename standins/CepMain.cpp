// The postal-code service's stand-in for local runs: scripts/run starts it on loopback and points
// the program's [Cep] Url at it. Usage: quorvane-fake-cep PORT FAIXAS.csv MUNICIPIOS.csv
// A code of the ranges file answers its municipality, named as the IBGE table names it; any other
// code answers as the service answers a code it does not know.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <unistd.h>

#include "standins/Fakes.h"

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: quorvane-fake-cep PORT FAIXAS.csv MUNICIPIOS.csv\n");
    return 2;
  }
  qvfakes::FakeCep fake;
  int faixas = 0;
  try {
    faixas = fake.carregaFaixas(argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-fake-cep: %s\n", e.what());
    return 1;
  }
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-cep: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake CEP listening on port %d (%d ranges)\n", porta, faixas);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
