/*
 * Keeps one process-wide table from a dataset's address to its origin, with every access to the
 * table made under Trava. DefineOrigem adds or replaces an entry, ReleOrigem runs the reader
 * stored in it and Esquece drops it. The address is the key, so an entry must be dropped before
 * its dataset's memory is reused.
 */
#include "platform/data/OrigemDados.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace qv::data {

namespace {

struct Origem {
  std::string fonte;
  std::uint64_t versao = 0;
  std::uint64_t ordem = 0;
  std::function<void(DataSet&)> releitura;
};

std::mutex& Trava() {
  static std::mutex m;
  return m;
}
std::map<const DataSet*, Origem>& Tabela() {
  static std::map<const DataSet*, Origem> t;
  return t;
}
// Every dataset's edit asks; without a single origin it asks nothing more.
std::atomic<bool> haOrigens{false};
std::uint64_t proxima = 1;

}  // namespace

void DefineOrigem(DataSet& ds, std::string fonte, std::uint64_t versao, std::function<void(DataSet&)> releitura) {
  std::lock_guard l(Trava());
  // Setting an origin again takes a new number, which moves the dataset to the end of Origens.
  Tabela()[&ds] = Origem{std::move(fonte), versao, proxima++, std::move(releitura)};
  haOrigens = true;
}

std::vector<OrigemDados> Origens() {
  std::vector<std::pair<std::uint64_t, OrigemDados>> v;
  {
    std::lock_guard l(Trava());
    for (const auto& [ds, o] : Tabela()) v.push_back({o.ordem, OrigemDados{const_cast<DataSet*>(ds), o.fonte, o.versao}});
  }
  // The map runs in address order; the numbers restore the order in which origins were set.
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<OrigemDados> r;
  r.reserve(v.size());
  for (auto& [ordem, o] : v) r.push_back(std::move(o));
  return r;
}

bool ReleOrigem(DataSet& ds) {
  std::function<void(DataSet&)> releitura;
  {
    std::lock_guard l(Trava());
    const auto it = Tabela().find(&ds);
    if (it == Tabela().end() || !it->second.releitura) return false;
    // The function is copied because the read may replace the table entry that holds it, and the
    // mutex cannot be locked twice by one thread.
    releitura = it->second.releitura;
  }
  // Outside the lock: the read sets the origin again.
  releitura(ds);
  return true;
}

namespace detail_origem {

void Esquece(const DataSet* ds) {
  if (!haOrigens) return;
  std::lock_guard l(Trava());
  Tabela().erase(ds);
}

}  // namespace detail_origem

}  // namespace qv::data
