#pragma once
// The program's entry: one running instance, the splash window, the server gate, the opening, and
// then the window that follows it. Returns the process exit code.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/abertura/ThreadAbertura.h"

namespace qv::app {

class TForm_Splash;

struct OpcoesEntrada {
  std::vector<std::string> argumentos;  // the command line without the program's path
  std::filesystem::path pastaTrava;     // folder of the single-instance lock; empty: the user's runtime folder
  TThreadAbertura::Ganchos ganchos;
  // Runs once the splash window exists (tests watch it from here).
  std::function<void(TForm_Splash&)> aoCriarSplash;
  // What follows a good opening; the default shows the window saying the opening is complete and
  // runs the event loop until it is closed.
  std::function<int()> aposAbertura;
};

int ExecutaEntrada(const OpcoesEntrada& opcoes);

// The endpoints and credentials of this installation: Conf/Servicos.ini, completed by the files
// the local server's set-up leaves in Conf (servidor.credencial, servidor-ca.pem); with them the
// deployment's defaults of the same file (its [Configuracao] section).
void CarregaConfiguracaoRede();

}  // namespace qv::app
