#pragma once
// The generators of the tax files the program asks the server for ("sintegra", "SpedFiscal",
// "Spedcontribuicoes"): each writes its file from the company's period, read through one snapshot
// of the extraction functions of schema `escrituracao`. A generator that cannot build a register
// its layout requires raises GenerationRefused naming what is missing (the answer is 422).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "server/Database.h"

namespace qvserver {

// What a request asked for, its segments read and checked.
struct TaxFileRequest {
  std::int64_t empresa = 0;
  int mes = 0, ano = 0;
  int finalidade = 0;
  std::int64_t fechamento = 0;  // the inventory closing; 0 or less for none
  int motivoInventario = 0;
  std::int64_t usuario = 0, maquina = 0;
  int ambiente = 1;             // the documents' environment (1 production)

  std::string primeiroDia() const;  // "yyyy-mm-dd"
  std::string ultimoDia() const;
};

class GenerationRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a generation's time went: waiting for its statements' rows (PostgreSQL, the wire, libpq)
// and turning them into lines (the generator's own work, inside each row's handling).
struct TemposGeracao {
  double consultas = 0, escrita = 0;  // seconds
};
// The reads of a generation through `s`, their time kept in `tempos`.
class SnapshotCronometrado : public Snapshot {
 public:
  SnapshotCronometrado(Snapshot& s, TemposGeracao& tempos) : s_(s), tempos_(tempos) {}
  void query(const std::string& sql, const std::function<void(const RowView&)>& row) override;
  std::string conjunto(const std::string& nome, const std::string& funcao, const std::string& origem) override;

 private:
  Snapshot& s_;
  TemposGeracao& tempos_;
};
// The month's rows the files read in more than one statement, as FROM items (Snapshot::conjunto):
// `periodo` is the functions' arguments ("empresa, inicio, fim, ambiente"). Asked at the start of a
// generation, each is a temporary table made there; asked again anywhere in it, the same table; asked
// first after the generation has read, the function's call. The analytic lines are summed from the
// items' table where the generation holds one.
std::string DocumentosDoMes(Snapshot& s, const std::string& periodo);
std::string ItensDoMes(Snapshot& s, const std::string& periodo);
std::string AnaliticoDoMes(Snapshot& s, const std::string& periodo);
std::string ParticipantesDoMes(Snapshot& s, const std::string& periodo);
// Whether the FROM item a *DoMes function answered is a table of the generation (read as often as
// needed) rather than the month's function (computed again at each reading).
bool DaGeracao(const std::string& de);

// The times of the last generation this process finished (read by the benchmarks).
TemposGeracao UltimosTempos();
void RegistraTempos(const TemposGeracao& t);

class TaxFileGenerator {
 public:
  virtual ~TaxFileGenerator() = default;
  // Appends the file's text (UTF-8, every line ended by CR LF) to `out`.
  virtual void generate(const TaxFileRequest& request, Snapshot& snapshot, std::string& out) = 0;
};

}  // namespace qvserver
