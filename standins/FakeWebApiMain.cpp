// The maker's web API stand-in for local runs: scripts/run starts it on loopback and points the
// program's [WebApi] Url at it, so the reports it renders answer in a development install.
// Usage: quorvane-fake-webapi PORT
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
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvane-fake-webapi PORT\n");
    return 2;
  }
  qvfakes::FakeWebApi fake({});
  fake.acceptEveryLogin();
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-webapi: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake web API listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
