#pragma once
// The operations of the bulk change of clients' monthly-fee and annuity data, applied to one row
// of the change grid (its fields named as the client record's).

#include <string>

namespace qv::data {
class DataSet;
}

namespace qv::registers {

enum class TTipoDadosAlteracao { Mensalidade = 0, Anuidade = 1 };

// The value the user gave the operation: the "Sim/Não" choice, a day or month, or an amount.
struct TValorAlteracao {
  std::string simNao = "S";
  int numero = 1;
  double valor = 0;
};

// Monthly fee: 0 generate, 1 due day, 2 fixed value, 3 add an amount, 4 add a percentage.
// Annuity: 0 generate, 1 due month, 2 due day, 3 fixed value, 4 add an amount, 5 add a percentage.
// Writes the current row (in edit); true when a value changed.
bool AplicaAlteracaoMensalidadeAnuidade(qv::data::DataSet& cds, TTipoDadosAlteracao tipo, int item,
                                        const TValorAlteracao& valor);

// old + amount (rounded to 4 places), rounded to cents by the ABNT rule.
double AcrescimoEmValor(double antigo, double acrescimo);
// old + old × percentage / 100 (that share rounded by the ABNT rule), the sum rounded likewise.
double AcrescimoEmPercentual(double antigo, double percentual);

}  // namespace qv::registers
