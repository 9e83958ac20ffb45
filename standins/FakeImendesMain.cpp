// The tax-classification service's stand-in for local runs: scripts/run starts it on loopback and
// points [Imendes] Url at it. Usage: quorvane-fake-imendes PORT LOGIN SENHA
// A few products of the development seed get rules, so an audit on a fresh install has answers.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "standins/FakeImendes.h"

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: quorvane-fake-imendes PORT LOGIN SENHA\n");
    return 2;
  }
  qvfakes::FakeImendes fake(argv[2], argv[3]);
  fake.setLista("HISTORICOACESSO",
                R"([{"metodo":"RegrasFiscais","data":"2026-12-01T10:00:00","requisicoes":1,"enviados":3,"retornados":2,"msg":"OK"}])");
  fake.setLista("ALTERADOS", R"([{"codigo":"1","dtultcons":"2026-11-20T09:00:00","dtrev":"2026-12-02T08:00:00"}])");
  fake.setLista("DESCRPRODUTOS", R"([{"id":101,"descricao":"CERVEJA LATA 350ML","ean":"7891234567895"}])");
  fake.setDevolvidos(
      R"([{"descricao":"PRODUTO SEM DESCRICAO","codigo":"7890000000000","dtinclusao":"2026-12-01T10:00:00","dtdevolucao":"2026-12-02T10:00:00","motivodevolucao":"DI","id":1}])");
  // Every product has the canned beer's rule: the codes a development install sends are its keys.
  fake.setRegraDeTodos({});
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-imendes: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake Imendes listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  return 0;
}
