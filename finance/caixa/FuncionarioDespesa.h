#pragma once
// TFuncionarioDespesa: an amount booked for (credit) or against (debit) an employee: a voucher or
// advance, or the shortage or surplus of a point-of-sale shift. A selection of one employee's open
// expenses is settled into one title: payable when the employee is owed the net sum, receivable when
// the employee owes it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance::caixa {

// CODTIPODESPESA and CREDITODEBITO values.
inline constexpr int kVale = 1;         // "Vale Funcionário"
inline constexpr int kQuebraCaixa = 2;  // "Quebra/Crédito Caixa"
inline constexpr int kCredito = 0;
inline constexpr int kDebito = 1;
// TIPOTITULOGERADO values.
inline constexpr int kTituloReceber = 1;
inline constexpr int kTituloPagar = 2;

class TFuncionarioDespesa : public qv::core::TClasseBase {
 public:
  TFuncionarioDespesa();
  void AntesDeInserir() override;
};

// One marked expense as the settlement needs it.
struct DespesaMarcada {
  std::int64_t codigo = 0;
  std::int64_t funcionario = 0;
  int creditoDebito = kCredito;
  qv::data::Currency valor;
};

// Credits minus debits.
qv::data::Currency SaldoDespesas(const std::vector<DespesaMarcada>& despesas);
// The employee's name as a title's description carries it: up to 40 characters whole, else the
// first 35 and "...".
std::string NomeNoTitulo(std::string_view nome);

struct TituloGerado {
  int tipo = 0;  // kTituloPagar or kTituloReceber
  std::int64_t codigo = 0;
  qv::data::Currency valor;
};

// Settles the expenses into one title in one batch: the employee becomes client and supplier, the
// title is inserted and the expenses marked with it. Expenses of another employee, already settled
// or reversed, or a zero net sum are refused before anything is written.
TituloGerado GerarFinanceiro(const std::vector<DespesaMarcada>& despesas, const std::string& nomeFuncionario);

// Refusals of a deletion: an expense of a shift or one already settled.
void ValidaExclusaoDespesa(std::int64_t codCaixa, std::string_view gerouFinanceiro);

// The cash closing's employee expense of a shift, inserted in the caller's batch.
void InsereDespesaCaixa(std::int64_t funcionario, std::int64_t caixa, int tipo, int creditoDebito,
                        qv::data::Date movimento, qv::data::Currency valor);
// Undoes one expense of a reversed shift in the caller's batch: deleted when no title was made from
// it; otherwise its open title is written off, the expense is marked reversed and countered.
void EstornaDespesaFuncionario(const qv::core::TClasseBase& despesa);

}  // namespace qv::finance::caixa
