#include "core/net/Notificador.h"

#include <mutex>

#include "core/base/Log.h"

namespace qv::core {

namespace detail_notificador {
std::mutex mutex;
Notificador notificador;
ExibidorBalao balao;
}  // namespace detail_notificador

void SetNotificador(Notificador n) {
  std::lock_guard lock(detail_notificador::mutex);
  detail_notificador::notificador = std::move(n);
}

void Notifica(TMensagem tipo, const std::string& mensagem, const std::string& detalhe) {
  Notificador n;
  {
    std::lock_guard lock(detail_notificador::mutex);
    n = detail_notificador::notificador;
  }
  if (n) {
    n(tipo, mensagem, detalhe);
    return;
  }
  Log::Escreve(Log::Prefixo(TGeral), detalhe.empty() ? mensagem : mensagem + " - " + detalhe);
}

void SetExibidorBalao(ExibidorBalao e) {
  std::lock_guard lock(detail_notificador::mutex);
  detail_notificador::balao = std::move(e);
}

void ExibeBalao(const std::string& mensagem, const std::string& path, TMensagem tipo) {
  ExibidorBalao b;
  {
    std::lock_guard lock(detail_notificador::mutex);
    b = detail_notificador::balao;
  }
  if (b) b(tipo, mensagem, path);
}

}  // namespace qv::core
