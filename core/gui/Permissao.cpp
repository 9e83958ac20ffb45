/*
 * Keeps one process-wide permission check behind a mutex; a query copies its pointer under the
 * lock, then asks it with the lock released.
 */
#include "core/gui/Permissao.h"

#include <mutex>
#include <string>

#include "core/base/Log.h"

namespace qv::core::gui {

namespace detail_permissao {
std::mutex mutex;
std::shared_ptr<IPermissao> instalada;
}  // namespace detail_permissao

std::shared_ptr<IPermissao> SetPermissao(std::shared_ptr<IPermissao> p) {
  std::lock_guard lock(detail_permissao::mutex);
  // After the swap `p` holds the previous check, null on the first install.
  std::swap(detail_permissao::instalada, p);
  return p;
}

std::shared_ptr<IPermissao> Permissao() {
  std::lock_guard lock(detail_permissao::mutex);
  return detail_permissao::instalada;
}

bool VerificaPermissao(std::string_view pNomeForm, std::string_view pNomeAcao, bool pExibeMensagem) {
  // This copy keeps the check alive through the call even if another thread replaces it meanwhile.
  auto p = Permissao();
  if (!p) {
    // No check installed means no session: refuse rather than open everything.
    Log::Escreve(Log::Prefixo(TGeral), "Permissão recusada sem verificador instalado: " + std::string(pNomeForm) +
                                           " / " + std::string(pNomeAcao));
    return false;
  }
  return p->VerificaPermissao(pNomeForm, pNomeAcao, pExibeMensagem);
}

}  // namespace qv::core::gui
