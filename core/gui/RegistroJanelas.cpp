/*
 * Keeps one process-wide table from class name to factory behind one mutex. Look-ups hand out
 * copies, so a caller runs a factory after the lock is released, and that factory may use the
 * registry itself.
 */
#include "core/gui/RegistroJanelas.h"

#include <map>
#include <mutex>

namespace qv::core::gui {

namespace detail_janelas {
// Built on first use, so a registration made during static initialisation finds the mutex and the
// table ready whatever the order of the source files.
std::mutex& mutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, TRegistroJanelas::Entrada, std::less<>>& tabela() {
  static std::map<std::string, TRegistroJanelas::Entrada, std::less<>> t;
  return t;
}
}  // namespace detail_janelas

void TRegistroJanelas::Registra(std::string nomeClasse, Fabrica fabrica, bool mostraAoCriar) {
  std::lock_guard lock(detail_janelas::mutex());
  detail_janelas::tabela()[std::move(nomeClasse)] = Entrada{std::move(fabrica), mostraAoCriar};
}

void TRegistroJanelas::Remove(std::string_view nomeClasse) {
  std::lock_guard lock(detail_janelas::mutex());
  auto& t = detail_janelas::tabela();
  // std::less<> lets find take the string_view without building a std::string.
  if (auto it = t.find(nomeClasse); it != t.end()) t.erase(it);
}

bool TRegistroJanelas::Registrada(std::string_view nomeClasse) { return Busca(nomeClasse).has_value(); }

std::optional<TRegistroJanelas::Entrada> TRegistroJanelas::Busca(std::string_view nomeClasse) {
  std::lock_guard lock(detail_janelas::mutex());
  auto& t = detail_janelas::tabela();
  auto it = t.find(nomeClasse);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> TRegistroJanelas::Nomes() {
  std::lock_guard lock(detail_janelas::mutex());
  std::vector<std::string> r;
  for (const auto& [nome, _] : detail_janelas::tabela()) r.push_back(nome);
  return r;
}

std::string NomeJanela(std::string_view nomeClasse) {
  // Drops one "T" at most: "TTela" gives "Tela".
  if (!nomeClasse.empty() && nomeClasse.front() == 'T') nomeClasse.remove_prefix(1);
  return std::string(nomeClasse);
}

}  // namespace qv::core::gui
