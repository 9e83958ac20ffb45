#include "core/data/Vigencia.h"

namespace qv::core {

bool ForaDeVigencia(const qv::data::Variant& fim) {
  if (fim.IsEmptyOrNull()) return false;
  return fim.AsDate() < qv::data::Date::Hoje();
}

bool AntesDaVigencia(const qv::data::Variant& inicio) {
  if (inicio.IsEmptyOrNull()) return false;
  return inicio.AsDate() > qv::data::Date::Hoje();
}

void OcultaForaDeVigencia(qv::data::DataSet& lista) {
  // A list still waiting for its answer (a read queued in a batch) has no fields yet: the rule
  // goes on and looks for the columns when the rows come.
  if (lista.HasFields() && !lista.FindField(kCampoFimVigencia) && !lista.FindField(kCampoInicioVigencia)) return;
  lista.SetOcultas([](const qv::data::Registro& r) {
    return (r.Tem(kCampoFimVigencia) && ForaDeVigencia(r[kCampoFimVigencia])) ||
           (r.Tem(kCampoInicioVigencia) && AntesDaVigencia(r[kCampoInicioVigencia]));
  });
}

}  // namespace qv::core
