// The e-commerce platform's stand-in for local runs: scripts/run starts it on loopback and points
// the development company's Tray settings at it, so the integration can be tried on a fresh install.
// Usage: quorvane-fake-tray PORT CONSUMER_KEY CONSUMER_SECRET CODE [ORDERS_FOLDER]
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "standins/FakeTray.h"

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: quorvane-fake-tray PORT CONSUMER_KEY CONSUMER_SECRET CODE [ORDERS_FOLDER]\n");
    return 2;
  }
  qvfakes::FakeTray fake;
  fake.aceitaCredenciais(argv[2], argv[3], argv[4]);
  if (argc > 5) fake.carregaPedidos(argv[5]);
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-tray: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake e-commerce platform listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
