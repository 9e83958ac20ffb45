// The Pix provider's stand-in for local runs: scripts/run starts it on loopback and points the
// program's [Tovanel] Url at it. Usage: quorvane-fake-tovanel [--pagador] PORT [ACCOUNT CNPJ [PIXKEY]]
// With --pagador a QR code's transaction waits for its payer (POST pagador/pix with the payload the QR
// code carries); without it the first query approves it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "standins/FakeTovanel.h"

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  const bool pagador = argc > 1 && std::string(argv[1]) == "--pagador";
  if (pagador) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvane-fake-tovanel [--pagador] PORT [ACCOUNT CNPJ [PIXKEY]]\n");
    return 2;
  }
  qvfakes::FakeTovanel fake(argc > 2 ? argv[2] : "", argc > 3 ? argv[3] : "", argc > 4 ? argv[4] : "");
  if (pagador) fake.waitForPayer();
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-tovanel: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake Tovanel listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
