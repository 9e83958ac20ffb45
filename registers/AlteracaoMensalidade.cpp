/*
 * Applies one bulk-change operation to the current row: the item number is mapped to a common
 * operation, the new value is worked out, and the field is written only if it differs.
 */
#include "registers/AlteracaoMensalidade.h"

#include "core/base/API.h"
#include "platform/data/DataSet.h"

namespace qv::registers {

using qv::core::API;
using qv::data::Variant;

double AcrescimoEmValor(double antigo, double acrescimo) { return API::Arredonda(antigo + API::RoundTo5(acrescimo, -4)); }

// The share is rounded before it is added: 33.33 at 10 % gives 3.333, so 3.33, and the result is
// 36.66.
double AcrescimoEmPercentual(double antigo, double percentual) {
  return API::Arredonda(antigo + API::Arredonda(antigo * percentual / 100.0));
}

bool AplicaAlteracaoMensalidadeAnuidade(qv::data::DataSet& cds, TTipoDadosAlteracao tipo, int item,
                                        const TValorAlteracao& v) {
  const bool mensal = tipo == TTipoDadosAlteracao::Mensalidade;
  const char* campoGera = mensal ? "GERAMENSALIDADE" : "GERAANUIDADE";
  const char* campoDia = mensal ? "DIAMESMENSALIDADE" : "DIAMESANUIDADE";
  const char* campoValor = mensal ? "VALORMENSALIDADE" : "VALORANUIDADE";
  // The annuity has the due month as its item 1: the others move one place down.
  const int operacao = mensal ? item : (item == 1 ? 10 : item > 1 ? item - 1 : item);
  // An equal value leaves the row untouched and answers false, which is how the caller learns that
  // nothing changed.
  auto escreve = [&](const char* campo, const Variant& novo) {
    auto& f = cds.FieldByName(campo);
    if (Variant::Compare(f.Value(), novo) == 0) return false;
    f.SetValue(novo);
    return true;
  };
  const double antigo = cds.FieldByName(campoValor).AsFloat();
  switch (operacao) {
    case 0: return escreve(campoGera, Variant(v.simNao));
    case 1: return escreve(campoDia, Variant(v.numero));
    // A fixed value keeps four decimal places, while the two increases below come back rounded to
    // cents.
    case 2: return escreve(campoValor, Variant(API::RoundTo5(v.valor, -4)));
    case 3: return escreve(campoValor, Variant(AcrescimoEmValor(antigo, v.valor)));
    case 4: return escreve(campoValor, Variant(AcrescimoEmPercentual(antigo, v.valor)));
    case 10: return escreve("MESVENCIMENTOANUIDADE", Variant(v.numero));
    default: return false;
  }
}

}  // namespace qv::registers
