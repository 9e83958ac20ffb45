/*
 * Names the month's sets of documents, items, analytic rows and participants, and measures how
 * long a generation spends querying and writing. Each set is requested through the snapshot's
 * `conjunto`; the later ones first request the set they derive from, so analytic rows pull in
 * items, which pull in documents. The latest timings sit in one process-wide record shared under a
 * mutex.
 */
#include "server/taxfiles/TaxFileGenerator.h"

#include "platform/data/DateTime.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace qvserver {

namespace {
std::mutex mutexTempos;
TemposGeracao ultimos;
using Relogio = std::chrono::steady_clock;
double Segundos(Relogio::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

// Time spent inside `row` counts as writing and the remainder as querying: 10 s in total with 4 s
// in the callback adds 4 to `escrita` and 6 to `consultas`. Both accumulate across calls, and an
// exception adds nothing to either.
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

std::string SnapshotCronometrado::conjunto(const std::string& nome, const std::string& funcao,
                                          const std::string& origem) {
  const auto inicio = Relogio::now();
  std::string de = s_.conjunto(nome, funcao, origem);
  tempos_.consultas += Segundos(Relogio::now() - inicio);
  return de;
}

// `rfind` from position 0 can match only at the start, making this a prefix test.
bool DaGeracao(const std::string& de) { return de.rfind("pg_temp.", 0) == 0; }

std::string DocumentosDoMes(Snapshot& s, const std::string& periodo) {
  return s.conjunto("documentos", "escrituracao.documentos(" + periodo + ")");
}

namespace {
// What a set is filled from: `de(tabela)` over the generation's table of the set it is computed from,
// or the month's own function (`funcao`) where the generation holds no such table.
std::string Origem(const std::string& tabela, const std::string& de) {
  return DaGeracao(tabela) ? "SELECT * FROM escrituracao." + de + "('" + tabela + "')" : std::string();
}
}  // namespace

std::string ItensDoMes(Snapshot& s, const std::string& periodo) {
  return s.conjunto("itens", "escrituracao.itens(" + periodo + ")", Origem(DocumentosDoMes(s, periodo), "itens_de"));
}

std::string AnaliticoDoMes(Snapshot& s, const std::string& periodo) {
  return s.conjunto("analitico", "escrituracao.analitico(" + periodo + ")", Origem(ItensDoMes(s, periodo), "analitico_de"));
}

std::string ParticipantesDoMes(Snapshot& s, const std::string& periodo) {
  return s.conjunto("participantes", "escrituracao.participantes(" + periodo + ")",
                    Origem(DocumentosDoMes(s, periodo), "participantes_de"));
}

TemposGeracao UltimosTempos() {
  std::lock_guard l(mutexTempos);
  return ultimos;
}

// Replaces the previous record whole rather than adding to it.
void RegistraTempos(const TemposGeracao& t) {
  std::lock_guard l(mutexTempos);
  ultimos = t;
}

std::string TaxFileRequest::primeiroDia() const { return qv::data::Date(ano, mes, 1).ToIso(); }
// Stepping back from the next month's first day handles month lengths and leap years: 2024-02 goes
// to 2024-03-01, then 2024-02-29.
std::string TaxFileRequest::ultimoDia() const { return qv::data::Date(ano, mes, 1).AddMeses(1).AddDias(-1).ToIso(); }

}  // namespace qvserver
