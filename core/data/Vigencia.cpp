#include "core/data/Vigencia.h"

namespace qv::core {

bool ForaDeVigencia(const qv::data::Variant& fim) {
  if (fim.IsEmptyOrNull()) return false;
  return fim.AsDate() < qv::data::Date::Hoje();
}

void OcultaForaDeVigencia(qv::data::DataSet& lista) {
  if (!lista.FindField(kCampoFimVigencia)) return;
  lista.SetOcultas([](const qv::data::Registro& r) { return ForaDeVigencia(r[kCampoFimVigencia]); });
}

}  // namespace qv::core
