/*
 * Keeps one process-wide session pointer that any thread may read; without a session the three id
 * helpers fall back to 0, while SessaoAtiva raises.
 */
#include "core/net/Sessao.h"

#include <atomic>

#include "core/base/Erros.h"

namespace qv::core {

namespace detail_sessao {
std::atomic<ISessao*> registrada{nullptr};
}

void SetSessao(ISessao* sessao) { detail_sessao::registrada = sessao; }

ISessao* Sessao() { return detail_sessao::registrada; }

ISessao& SessaoAtiva() {
  // Read once, so the pointer checked is the one returned even if another thread registers
  // meanwhile.
  ISessao* s = detail_sessao::registrada;
  if (!s) throw AppError("Sessão não iniciada", "Nenhum servidor foi selecionado");
  return *s;
}

std::int64_t EmpresaLogada() {
  const ISessao* s = Sessao();
  return s ? s->IDEmpresa() : 0;
}

std::int64_t UsuarioLogado() {
  const ISessao* s = Sessao();
  return s ? s->IDUsuario() : 0;
}

std::int64_t MaquinaLogada() {
  const ISessao* s = Sessao();
  return s ? s->IDmaquina() : 0;
}

}  // namespace qv::core
