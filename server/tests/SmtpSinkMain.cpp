// The mail sink of the "db" fixture: the server under test sends its recovery codes here, and each
// message lands as a file in the folder given, where the tests read it. Ends on SIGTERM or SIGINT.
#include "server/fakes/Fakes.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: quorvane-smtp-sink PASTA\n");
    return 2;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  qvfakes::FakeSmtp smtp(argv[1]);
  std::printf("listening on 127.0.0.1:%d\n", smtp.start());
  std::fflush(stdout);
  while (!parar) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  smtp.stop();
  return 0;
}
