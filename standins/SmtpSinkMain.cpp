// The mail sink of the "db" fixture and of scripts/run: the server sends its recovery codes here,
// and each message lands as a file in the folder given, where the tests (or the developer) read it.
// On any free port, or on the one given. Ends on SIGTERM or SIGINT.
#include "standins/Fakes.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  const int porta = argc == 3 ? std::atoi(argv[2]) : 0;
  if ((argc != 2 && argc != 3) || porta < 0 || porta > 65535) {
    std::fprintf(stderr, "uso: quorvane-smtp-sink PASTA [PORTA]\n");
    return 2;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  qvfakes::FakeSmtp smtp(argv[1]);
  std::printf("listening on 127.0.0.1:%d\n", smtp.start(porta));
  std::fflush(stdout);
  while (!parar) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  smtp.stop();
  return 0;
}
