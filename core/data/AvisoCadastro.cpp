/*
 * Counts the writes of each class and reads again the lists whose count has moved on.
 * ListaDoCadastro notes the count with the dataset's origin, AvisaCadastro raises it, and
 * ReleListasVelhas compares the two.
 */
#include "core/data/AvisoCadastro.h"

#include "platform/data/OrigemDados.h"

#include <atomic>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qv::core {

namespace {

std::mutex& Trava() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::uint64_t, std::less<>>& Versoes() {
  static std::map<std::string, std::uint64_t, std::less<>> v;
  return v;
}
std::atomic<std::uint64_t> versaoGeral{0};

}  // namespace

void AvisaCadastro(std::string_view classe) {
  std::lock_guard l(Trava());
  const auto it = Versoes().find(classe);
  if (it == Versoes().end()) Versoes().emplace(std::string(classe), 1);
  else ++it->second;
  ++versaoGeral;
}

std::uint64_t VersaoCadastro(std::string_view classe) {
  std::lock_guard l(Trava());
  const auto it = Versoes().find(classe);
  return it == Versoes().end() ? 0 : it->second;
}

std::uint64_t VersaoCadastros() { return versaoGeral; }

// A list noted at version 3 is read again once its class stands at 4. The lock is free again
// before the reread starts, so a fill may ask for versions itself.
std::vector<qv::data::DataSet*> ReleListasVelhas() {
  std::vector<qv::data::DataSet*> lidas;
  for (const auto& o : qv::data::Origens())
    if (VersaoCadastro(o.fonte) > o.versao && qv::data::ReleOrigem(*o.dados)) lidas.push_back(o.dados);
  return lidas;
}

void ListaDoCadastro(qv::data::DataSet& ds, std::string classe, std::function<void(qv::data::DataSet&)> enche) {
  // The version before the fill: a write while it reads leaves the list stale, to be read again.
  const std::uint64_t versao = VersaoCadastro(classe);
  enche(ds);
  // Refilling goes through ListaDoCadastro again, so the origin is noted anew with the current
  // version.
  auto denovo = [classe, enche](qv::data::DataSet& d) { ListaDoCadastro(d, classe, enche); };
  qv::data::DefineOrigem(ds, std::move(classe), versao, std::move(denovo));
}

}  // namespace qv::core
