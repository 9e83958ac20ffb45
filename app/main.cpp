// The quorvane program.
#include <string>
#include <vector>

#include "app/abertura/Entrada.h"
#include "app/principal/Form_Principal.h"
#include "platform/ui/ErrorGuard.h"

int main(int argc, char** argv) {
  qv::ui::GuardedApplication app(argc, argv);
  qv::app::OpcoesEntrada opcoes;
  for (int i = 1; i < argc; ++i) opcoes.argumentos.emplace_back(argv[i]);
  opcoes.aposAbertura = [] { return qv::app::ExecutaPrincipal(); };
  return qv::app::ExecutaEntrada(opcoes);
}
