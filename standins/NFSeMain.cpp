// The municipal NFS-e service stand-in as a program of its own, for scripts/run: loopback HTTPS, the
// routes of one personality file. Ends on SIGTERM or SIGINT.
#include "standins/FakeNFSe.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> a;
  for (int i = 1; i + 1 < argc; i += 2) a[argv[i]] = argv[i + 1];
  for (const char* k : {"--cert", "--chave", "--clientes", "--personalidade", "--porta"})
    if (!a.count(k)) {
      std::fprintf(stderr, "uso: quorvane-fake-nfse --cert C --chave K --clientes CA --personalidade INI --porta N "
                           "[--aliquotas-ibscbs CSV]\n");
      return 2;
    }
  qvfakes::FakeNFSe fake(a["--cert"], a["--chave"], a["--clientes"]);
  // The national platform's rates of the IBS and the CBS: the installation's table (optional).
  if (a.count("--aliquotas-ibscbs")) fake.aliquotasIbsCbs(a["--aliquotas-ibscbs"]);
  std::string erro;
  if (!fake.carregaPersonalidade(a["--personalidade"], erro)) {
    std::fprintf(stderr, "quorvane-fake-nfse: %s\n", erro.c_str());
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  const int porta = fake.start("127.0.0.1", std::atoi(a["--porta"].c_str()));
  std::printf("fake NFS-e listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
