#include "core/data/AvisoCadastro.h"

#include "platform/data/OrigemDados.h"

#include <atomic>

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
std::map<std::string, std::uint64_t, std::less<>>& Versoes() {
  static std::map<std::string, std::uint64_t, std::less<>> v;
  return v;
}
std::atomic<std::uint64_t> versaoGeral{0};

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
    const auto it = Versoes().find(classe);
    if (it == Versoes().end()) Versoes().emplace(std::string(classe), 1);
    else ++it->second;
    ++versaoGeral;
    for (const auto& [id, a] : Assinaturas())
      if (a.classe == classe) chamar.push_back(a.aoMudar);
  }
  for (const auto& f : chamar) f();
}

std::uint64_t VersaoCadastro(std::string_view classe) {
  std::lock_guard l(Trava());
  const auto it = Versoes().find(classe);
  return it == Versoes().end() ? 0 : it->second;
}

std::uint64_t VersaoCadastros() { return versaoGeral; }

std::vector<qv::data::DataSet*> ReleListasVelhas() {
  std::vector<qv::data::DataSet*> lidas;
  for (const auto& o : qv::data::Origens())
    if (VersaoCadastro(o.fonte) > o.versao && qv::data::ReleOrigem(*o.dados)) lidas.push_back(o.dados);
  return lidas;
}

}  // namespace qv::core
