// The CNPJ services' stand-in for local runs: the public CNPJ web service and the Receita Federal's
// enquiry with its captcha (the picture reads QV7K2). scripts/run starts it on loopback and points the
// program's [Cnpj] Url at it. Usage: quorvane-fake-cnpj PORT FOLDER (the folder's {cnpj}.json answer).
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "standins/Fakes.h"

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quorvane-fake-cnpj PORT FOLDER\n");
    return 2;
  }
  qvfakes::FakeCnpj fake(argv[2]);
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-cnpj: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake CNPJ listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
