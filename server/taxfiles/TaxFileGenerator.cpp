#include "server/taxfiles/TaxFileGenerator.h"

#include "platform/data/DateTime.h"

#include <chrono>
#include <mutex>

namespace qvserver {

namespace {
std::mutex mutexTempos;
TemposGeracao ultimos;
using Relogio = std::chrono::steady_clock;
double Segundos(Relogio::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

void SnapshotCronometrado::query(const std::string& sql, const std::function<void(const RowView&)>& row) {
  Relogio::duration escrita{};
  const auto inicio = Relogio::now();
  s_.query(sql, [&](const RowView& v) {
    const auto a = Relogio::now();
    row(v);
    escrita += Relogio::now() - a;
  });
  tempos_.escrita += Segundos(escrita);
  tempos_.consultas += Segundos(Relogio::now() - inicio - escrita);
}

TemposGeracao UltimosTempos() {
  std::lock_guard l(mutexTempos);
  return ultimos;
}

void RegistraTempos(const TemposGeracao& t) {
  std::lock_guard l(mutexTempos);
  ultimos = t;
}

std::string TaxFileRequest::primeiroDia() const { return qv::data::Date(ano, mes, 1).ToIso(); }
std::string TaxFileRequest::ultimoDia() const { return qv::data::Date(ano, mes, 1).AddMeses(1).AddDias(-1).ToIso(); }

}  // namespace qvserver
