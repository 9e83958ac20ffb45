#pragma once
// TThreadAbertura: the opening's worker. In one pass it checks the version, loads the server
// list, probes the server, refreshes the cached auxiliary tables and has the auxiliary-tables
// module created. Every change to the splash window runs on the GUI thread.

#include <atomic>
#include <cstdint>
#include <functional>

#include "app/abertura/AtualizacaoVersao.h"
#include "core/base/ThreadPadrao.h"

namespace qv::app {

class IProgressoAbertura;
class TSistema;

class TThreadAbertura : public qv::core::TThreadPadrao {
 public:
  struct Ganchos {
    TAtualizacaoVersao::Ganchos versao;  // download and hand-over of the version check
    std::function<std::int64_t()> contaNcm;  // expected NCM rows; default: counted on the server
  };

  TThreadAbertura(IProgressoAbertura& pProgressBar, TSistema* sessao, Ganchos ganchos = {});
  ~TThreadAbertura() override;

  // An installer was started: the program must end.
  bool Atualizou() const { return FAtualizou; }

  bool VerificaServidores();
  bool VerificaStatusServidor();

 protected:
  void Consulta() override;

 private:
  // One GUI request: advance the bar and, with a text, show it.
  void Progresso(int avanco, const std::string& texto);
  void MostraErro(const std::string& texto);

  IProgressoAbertura& FProgressBar;
  TSistema* sessao_;
  Ganchos ganchos_;
  std::atomic<bool> FAtualizou{false};
};

}  // namespace qv::app
