#include "app/abertura/ControleAbertura.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include "app/abertura/Progresso.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"

namespace qv::app {

namespace detail_controle {

// Serves the GUI thread's events until `continua` turns false. The worker wakes this loop with an
// empty request when it ends, so the wait sleeps instead of spinning.
template <class F>
void Bombeia(F&& continua) {
  while (continua()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace detail_controle

bool TControleAbertura::Inicializa_Sistema(IProgressoAbertura& pProgressBar, const std::vector<std::string>& argumentos,
                                           std::unique_ptr<TSistema>& sessao, TThreadAbertura::Ganchos ganchos) {
  pProgressBar.SetTexto("Inicializando do sistema ...");
  pProgressBar.SetPosicao(1);
  pProgressBar.Repinta();

  sessao = std::make_unique<TSistema>(argumentos);
  TSistema::SetInstancia(sessao.get());
  qv::core::SetSessao(sessao.get());
  pProgressBar.SetPosicao(pProgressBar.Posicao() + 5);

  auto thread = std::make_unique<TThreadAbertura>(pProgressBar, sessao.get(), std::move(ganchos));
  QCoreApplication* app = QCoreApplication::instance();
  thread->SetAoTerminar([app] {
    if (app) QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
  });
  thread->Start();

  // The thread is always freed, also when the error below leaves: first let it finish while its
  // requests to this thread are still served.
  struct Libera {
    std::unique_ptr<TThreadAbertura>& t;
    ~Libera() {
      detail_controle::Bombeia([&] { return t->ExecutandoThread(); });
      t.reset();
    }
  } libera{thread};

  detail_controle::Bombeia([&] { return thread->ExecutandoThread() && !thread->Erro(); });
  const std::string erro = thread->MsgErro();
  if (!thread->Erro()) {
    QCoreApplication::processEvents();
  } else if (!erro.empty()) {
    pProgressBar.MostraErro(erro);
    QCoreApplication::processEvents();
    qv::core::API::raiseException(erro);
  }
  detail_controle::Bombeia([&] { return thread->ExecutandoThread(); });
  if (thread->Atualizou()) return false;
  return erro.empty();
}

}  // namespace qv::app
