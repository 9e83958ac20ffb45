#pragma once
// The closing of one point-of-sale cash shift: its records (shift, computed totals, conference,
// differences, expenses, withdrawals and supplies), the working datasets through which a closing
// is conferred, its consolidation into the money accounts and the reversal of a consolidation.
// The point-of-sale program writes the shifts; this system confers, adjusts and posts them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "finance/caixa/TotaisCaixa.h"
#include "platform/data/DataSet.h"

namespace qv::finance::caixa {

class TCaixa : public qv::core::TClasseBase {
 public:
  TCaixa();
};

class TFechamentoCaixa : public qv::core::TClasseBase {
 public:
  TFechamentoCaixa();
  void AntesDeInserir() override;
  // The server's computed totals of the shift copied into the same-named fields of `ds`'s current
  // row (appended when empty), posted.
  static void MontaFechamentoCaixa(qv::data::DataSet& ds, std::int64_t codCaixa);
};

class TConferenciaCaixa : public qv::core::TClasseBase {
 public:
  TConferenciaCaixa();
  void AntesDeInserir() override;
  void AntesDeAtualizar() override;
};

class TDiferencaCaixa : public qv::core::TClasseBase {
 public:
  TDiferencaCaixa();
};

// Expenses, withdrawals and supplies of a shift share one layout: STATUS 'C' from the point of sale,
// 'W' from this system, 'B' written off.
class TMovimentoCaixa : public qv::core::TClasseBase {
 public:
  explicit TMovimentoCaixa(std::string_view classe) : TClasseBase(classe) {}
};

// The per-kind lists of a shift, as the closing's datasets hold them.
enum class Relacao { Cartao, Cheque, Despesa, Notas, Sangria, Suprimento, CreditoUso, CarteiraDigital, Transferencia };

// A refusal of the consolidation: its message and the register tab to show (empty: none).
struct RecusaConsolidacao {
  std::string mensagem;
  std::string aba;
  // The message as shown: with the tab where the missing field is, named as its tab reads.
  std::string Texto() const;
};

// One shift loaded for conference.
class TurnoCaixa {
 public:
  TurnoCaixa();
  TurnoCaixa(const TurnoCaixa&) = delete;
  TurnoCaixa& operator=(const TurnoCaixa&) = delete;

  // Loads the shift in two read batches (its rows, then its lists), builds the conference row on a
  // first load and refetches the computed totals while the shift is not consolidated. A shift still
  // open is refused ("Caixa Aberto").
  void CarregaCaixa(std::int64_t codigo);
  bool Carregado() const { return !dados.IsEmpty(); }
  std::int64_t Codigo() const;
  bool Consolidado() const;
  // The operator's employee, 0 when the operator's user has none.
  std::int64_t Funcionario() const;

  TotaisCaixa Conferencia() const { return TotaisCaixa::DoRegistro(conferencia); }
  TotaisCaixa Apurado() const { return TotaisCaixa::DoRegistro(fechamento); }
  TotaisCaixa Diferencas() const { return TotaisCaixa::DoRegistro(diferenca); }
  // Sets one conferred kind ("DINHEIRO", "CARTAO", ...) and recomputes the differences.
  void SetConferido(std::string_view campo, qv::data::Currency valor);

  // The differences, conferred minus computed, into the difference row.
  void CalculaDiferenca();
  // The conferred withdrawals, supplies and expenses: the sums of the rows not written off.
  void TotalizaMovimentos();
  qv::data::Currency TotalizaSangrias();
  qv::data::Currency TotalizaSuprimentos();
  qv::data::Currency TotalizaDespesas();

  // The checks of "Consolidar", in order; nothing when the shift may be consolidated.
  std::optional<RecusaConsolidacao> VerificaConsolidacao() const;
  // Saves the conference, differences, computed totals and the accounts typed in the registers in
  // one batch; with `consolidar` the shift is marked consolidated and its money posted in the same
  // batch, and the shift is loaded again. A failure stores nothing and leaves the loaded marks as
  // they were. Returns a warning for the user, empty when none (live transfers that do not add up
  // to the conferred transfers).
  std::string Grava(bool consolidar);
  // The part of every save that runs inside its open batch, after the shift record: conference,
  // differences and computed totals against their snapshots, the accounts typed in the registers
  // and, with `consolidar`, the postings and the operator's differences. Returns Grava's warning.
  std::string GravaFechamento(bool consolidar);

  // Reverses the consolidation of a shift in one batch (movements countered, marks 'N', employee
  // expenses deleted or countered with their titles written off).
  static void Estorna(std::int64_t codigo);

  // The computed totals after a register saved or wrote off an amount, then the dependent figures.
  void AjustaApurado(Especie especie, qv::data::Currency valor, int sinal);

  qv::data::DataSet dados, conferencia, conferenciaOld, fechamento, fechamentoOld, diferenca, diferencaOld;
  qv::data::DataSet cartao, cheque, notas, carteiras, transferencias, creditoUso, despesa, sangria, suprimento;

  qv::data::DataSet& Lista(Relacao r);
  // Queues (inside a read batch) or runs the search of `obj` into `ds`, with every mapped field.
  static void Le(qv::core::TClasseBase& obj, qv::data::DataSet& ds);
  // Queues (inside a read batch) or runs the query of one list of a shift into `ds`.
  static void CarregaRelacao(Relacao r, std::int64_t codCaixa, qv::data::DataSet& ds);

 private:
  void CarregaRegistros(std::int64_t codigo);
  void DefineContasCarteiras();
  void Snapshots();
  void CriaConferencia();
  void RecalculaFechamento();
  // The per-kind account writers, in the order GravaFechamento runs them: the accounts typed in a
  // register's rows go to the rows' own records; expenses also post their money when consolidating.
  void GravaContasNotas();
  void GravaContasCartao();
  void GravaContasCheque();
  void GravaDespesas(bool consolidar);
  void GravaContasCarteiraDigital();
  void GravaContasTransferencia();
  void GravaContasRelacao(Relacao relacao, const char* classe, const std::vector<std::string>& campos, bool soAbertos);
  void Lanca(char tipo, qv::data::Currency valor, const qv::core::Variant& data, std::int64_t conta,
             char tipoDocumento, std::int64_t documento, std::int64_t plano, std::int64_t centro,
             const std::string& descricao);
  std::string Descricao(const char* prefixo, const std::string& referencia) const;
};

}  // namespace qv::finance::caixa
