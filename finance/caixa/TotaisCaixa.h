#pragma once
// The figures of a cash shift's closing, by payment kind, in money: the conferred (counted) totals,
// the computed totals the server derives from the shift's records, and their differences. Pure
// arithmetic at four decimals, nothing rounded, so the closing window, its registers, the
// consolidation and the tests share one set of rules.

#include <string_view>

#include "platform/data/Currency.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance::caixa {

using qv::data::Currency;

// One row of totals by kind. DINHEIRO is cash in hand (conferred) and ESPECIE the computed cash in
// hand; the other kinds have the same meaning in every row.
struct TotaisCaixa {
  Currency dinheiro, especie, cartao, cheque, notas, sangria, suprimento, despesa, valeFuncionario, creditoUso,
      carteiraDigital, transferenciaBancaria;

  // Reads the same-named fields of the current row (missing fields count 0; DESPESAS stands in for
  // DESPESA in the difference row).
  static TotaisCaixa DoRegistro(const qv::data::DataSet& ds);
  // Writes every kind the dataset has a field for into its current row (the dataset must be in edit
  // or insert state).
  void NoRegistro(qv::data::DataSet& ds) const;
};

// Conferred TOTAL: counted cash and every kind, supplies taken off.
Currency TotalConferencia(const TotaisCaixa& c);
// Cash sales: what was counted plus what left the drawer, less what came in.
Currency VendasDinheiro(const TotaisCaixa& c);
// Computed total, on the computed cash in hand.
Currency TotalApurado(const TotaisCaixa& f);
// Conferred minus computed by kind; cash against ESPECIE; withdrawals by kind, supplies and expenses 0.
TotaisCaixa Diferenca(const TotaisCaixa& conferencia, const TotaisCaixa& apurado);
// The difference total charged to or credited to the operator. The voucher difference is charged on
// its own, so it stays out of this total (it would otherwise cancel its own charge).
Currency TotalDiferenca(const TotaisCaixa& d);
// The same sum with the voucher difference, as the window's difference total shows it.
Currency TotalDiferencaExibida(const TotaisCaixa& d);

// The payment kinds of the closing's registers.
enum class Especie { Cartao, Cheque, Notas, CarteiraDigital, Despesa, Sangria, Suprimento };

// The computed figures after a register saved (`sinal` +1) or wrote off (`sinal` -1) an amount:
// the kind's computed total moves by it and the cash in hand the other way, except for supplies,
// which put cash in.
void AjustaApurado(TotaisCaixa& apurado, Especie especie, Currency valor, int sinal);
// The field of the computed totals that holds the kind ("CARTAO", "DESPESA", ...).
std::string_view CampoEspecie(Especie especie);

}  // namespace qv::finance::caixa
