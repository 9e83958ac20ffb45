#pragma once
// The service entry window's small steps over its datasets and the company's PIS and COFINS rates, which the
// window's units share.

#include "app/sessao/Sistema.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/Variant.h"

#include <cstdint>
#include <string>

namespace qv::servicos::entrada_detail {

// A field's value, or 0 (empty) when the dataset has no such field or it is null.
inline double Num(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
inline std::int64_t Int(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
inline std::string Txt(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f ? f->AsString() : std::string();
}
inline void Poe(qv::data::DataSet& ds, const char* campo, const qv::data::Variant& v) {
  ds.FieldByName(campo).SetValue(v);
}
inline void Dinheiro(qv::data::DataSet& ds, const char* campo, double v) {
  Poe(ds, campo, qv::data::Variant(qv::data::Currency::FromDouble(v)));
}
inline bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert;
}
inline double AliquotaPis() {
  return qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->AliquotaPis() : 0;
}
inline double AliquotaCofins() {
  return qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->AliquotaCofins() : 0;
}

}  // namespace qv::servicos::entrada_detail
