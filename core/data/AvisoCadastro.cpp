#include "core/data/AvisoCadastro.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qv::core {

namespace {

struct Assinatura {
  std::string classe;
  std::function<void()> aoMudar;
};

std::mutex& Trava() {
  static std::mutex m;
  return m;
}
std::map<AssinaturaCadastro, Assinatura>& Assinaturas() {
  static std::map<AssinaturaCadastro, Assinatura> a;
  return a;
}
AssinaturaCadastro proxima = 1;

}  // namespace

AssinaturaCadastro AssinaCadastro(std::string classe, std::function<void()> aoMudar) {
  std::lock_guard l(Trava());
  const AssinaturaCadastro id = proxima++;
  Assinaturas().emplace(id, Assinatura{std::move(classe), std::move(aoMudar)});
  return id;
}

void CancelaAssinaturaCadastro(AssinaturaCadastro id) {
  std::lock_guard l(Trava());
  Assinaturas().erase(id);
}

void AvisaCadastro(std::string_view classe) {
  // Called outside the lock: a subscriber may subscribe or cancel in turn.
  std::vector<std::function<void()>> chamar;
  {
    std::lock_guard l(Trava());
    for (const auto& [id, a] : Assinaturas())
      if (a.classe == classe) chamar.push_back(a.aoMudar);
  }
  for (const auto& f : chamar) f();
}

}  // namespace qv::core
