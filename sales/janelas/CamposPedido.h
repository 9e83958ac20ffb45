#pragma once
// The order window's small conversions between its datasets and its widgets, which its units share.

#include <QString>

#include <string>

#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"

namespace qv::vendas::pedido_detail {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert;
}
// A field's amount, zero when null.
inline qv::data::Currency Moeda(const qv::data::Field& f) { return f.IsNull() ? qv::data::Currency() : f.AsCurrency(); }
inline QString Dinheiro(qv::data::Currency v) { return Q(v.Formata(2)); }

}  // namespace qv::vendas::pedido_detail
