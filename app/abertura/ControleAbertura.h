#pragma once
// TControleAbertura: creates the session and runs the opening worker to its end while the GUI
// thread keeps the splash window alive and serves the worker's requests.

#include <memory>
#include <string>
#include <vector>

#include "app/abertura/ThreadAbertura.h"

namespace qv::app {

class IProgressoAbertura;
class TSistema;

class TControleAbertura {
 public:
  // Creates the session into `sessao` (registered as the program's session) and runs the worker.
  // True when the opening ended without an error text; false when an installer was started (the
  // program must then end). A worker error with a text turns the bar red and raises that text.
  static bool Inicializa_Sistema(IProgressoAbertura& pProgressBar, const std::vector<std::string>& argumentos,
                                 std::unique_ptr<TSistema>& sessao, TThreadAbertura::Ganchos ganchos = {});
};

}  // namespace qv::app
