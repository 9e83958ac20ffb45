#pragma once
// Converters between datasets and plain (non-mapped) model classes: TConverteDataSet turns rows
// into JSON (a caller that reads the result includes <nlohmann/json.hpp> itself);
// TObjectToClientDataSet<T> copies the public properties of a model class, described by its
// Reflect<T> trait, to and from a dataset row.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/base/Tipos.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"

namespace qv::core {

struct TConverteDataSet {
  // One JSON object per row, members named as the fields. Only the last row's object is returned
  // (null for an empty dataset): that is what the callers receive. An unsupported field type
  // raises "Tipo de dado não suportado: <type>".
  static nlohmann::ordered_json Converte(qv::data::DataSet& cds);
  // The first `n` integers of a JSON array (numbers, or texts holding one); 0 where the array is
  // shorter, an element is neither, or the text is not an array.
  static std::vector<std::int64_t> Inteiros(std::string_view json, std::size_t n);
};

// A property of a model class: its name and how to read and write it as a Variant.
template <class T>
struct PropriedadeReflect {
  std::string nome;
  std::function<Variant(const T&)> le;
  std::function<void(T&, const Variant&)> grava;
};

// Each model class used with TObjectToClientDataSet specialises this with its property list:
//   template <> struct Reflect<TModelo> { static std::vector<PropriedadeReflect<TModelo>> Propriedades(); };
template <class T>
struct Reflect;

template <class T>
struct TObjectToClientDataSet {
  // Appends one row with every property that has a same-named field (names compared ignoring case);
  // a value that does not convert leaves its field empty. Posts when a field was set, else cancels.
  static void Add(const T* obj, qv::data::DataSet& cds) {
    if (!obj || !cds.Active()) return;
    cds.Append();
    bool algum = false;
    for (const auto& p : Reflect<T>::Propriedades()) {
      auto* f = cds.FindField(p.nome);
      if (!f) continue;
      try {
        f->SetValue(p.le(*obj));
        algum = true;
      } catch (const std::exception&) {
        f->Clear();
      }
    }
    if (algum) cds.Post();
    else cds.Cancel();
  }
  // A default-constructed T with the properties that have a same-named field in the current row.
  static T New(const qv::data::DataSet& cds) {
    T obj{};
    for (const auto& p : Reflect<T>::Propriedades())
      if (const auto* f = cds.FindField(p.nome)) p.grava(obj, f->Value());
    return obj;
  }
};

}  // namespace qv::core
