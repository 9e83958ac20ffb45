#pragma once
// The small field helpers of the inbound-invoice window's datasets (state, typed reads and writes),
// shared by the window's translation units, and the item columns that only an imported supplier
// file fills (they exist in the window alone).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/Tipos.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

namespace qv::compras::campos {

// The window's name for its rights, and its header tab, which every part opens on a refusal.
inline constexpr const char* kJanela = "Form_Cadastro_NotasEntrada";
inline constexpr const char* kAbaNota = "Dados da Nota Fiscal";

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

inline bool EmEdicao(const DataSet& ds) {
  return ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert;
}
inline void Posta(DataSet& ds) {
  if (EmEdicao(ds)) ds.Post();
}
inline void Edita(DataSet& ds) {
  if (!EmEdicao(ds)) ds.Edit();
}
inline std::int64_t Int(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f ? f->Value().TryInt64().value_or(0) : 0;
}
inline std::string Txt(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? std::string(qv::text::Apara(f->AsString())) : std::string();
}
inline Currency Moeda(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  if (!f || f->IsNull()) return {};
  return Currency::Parse(f->Value().AsString()).value_or(Currency::FromDouble(f->AsFloat()));
}
inline void Poe(DataSet& ds, std::string_view campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}
inline void PoeMoeda(DataSet& ds, std::string_view campo, Currency v) { Poe(ds, campo, Variant(v)); }

// The supplier's own values of an imported item, kept beside the company's so that unlinking and
// undoing a CST change can return to them.
inline constexpr std::pair<const char*, qv::core::TFieldType> kCamposXmlItem[] = {
    {"NOMEPRODUTOXML", qv::core::ftString}, {"CODIGOBARRASXML", qv::core::ftString},
    {"NCMXML", qv::core::ftString},         {"CODNCMXML", qv::core::ftInteger},
    {"ATUALIZANCM", qv::core::ftString},    {"UNIDADEXML", qv::core::ftString},
    {"CESTXML", qv::core::ftString},        {"CODPROFORNECEDOR", qv::core::ftString},
    {"ANPXML", qv::core::ftString},         {"CFOPXML", qv::core::ftInteger},
    {"ORIGEMCSTXML", qv::core::ftString},   {"CSTXML", qv::core::ftString},
    {"CSOSNXML", qv::core::ftString},       {"CSTPISXML", qv::core::ftString},
    {"CSTCOFINSXML", qv::core::ftString},   {"CODANVISAXML", qv::core::ftString},
    {"PRECOMAXIMOXML", qv::core::ftFloat},
};

}  // namespace qv::compras::campos
