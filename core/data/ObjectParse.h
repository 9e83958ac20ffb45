#pragma once
// TObjectParse<T>: copies between domain objects, datasets and lists of one domain class T (a
// TClasseBase with a default constructor).

#include <memory>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/DataSet.h"

namespace qv::core {

template <class T>
struct TObjectParse {
  using Lista = std::vector<std::shared_ptr<T>>;

  // Every mapped value into `destino`; its old values stay as they were.
  static void ObjectClone(const T& origem, T& destino) {
    for (const auto& c : origem.Campos()) destino.SetCampo(c.NomeCampo(), c.Valor());
  }
  static std::unique_ptr<T> ObjectClone(const T& origem) {
    auto novo = std::make_unique<T>();
    ObjectClone(origem, *novo);
    return novo;
  }

  // Appends one row (the dataset is not emptied first).
  static void ObjectToClientDataSet(const T& obj, qv::data::DataSet& cds) {
    cds.Append();
    for (const auto& c : obj.Campos())
      if (auto* f = cds.FindField(c.NomeCampo())) f->SetValue(c.Valor().IsEmpty() ? Variant::Null() : c.Valor());
    cds.Post();
  }

  // One new T per visible row, from the first row to the end.
  static void ClientDatasetToList(qv::data::DataSet& cds, Lista& lista) {
    if (!cds.Active()) return;
    for (cds.First(); !cds.Eof(); cds.Next()) {
      auto obj = std::make_shared<T>();
      obj->ClientDatasetToObjeto(cds, false);
      lista.push_back(std::move(obj));
    }
  }
  static Lista ClientDatasetToList(qv::data::DataSet& cds) {
    Lista lista;
    ClientDatasetToList(cds, lista);
    return lista;
  }

  // Empties the dataset and appends one row per object.
  static void ListToClientDataset(const Lista& lista, qv::data::DataSet& cds) {
    TClasseBase::ListToClientDataSet(TListaObjetos(lista.begin(), lista.end()), cds);
  }

  static bool ClientDatasetToObjeto(const qv::data::DataSet& cds, T& obj, bool pPreencheOld = false) {
    return obj.ClientDatasetToObjeto(cds, pPreencheOld);
  }
  static bool ClientDataSetToObject(const qv::data::DataSet& cds, T& obj, bool pPreencheOld = false) {
    return obj.ClientDatasetToObjeto(cds, pPreencheOld);
  }

  // Appends the current row of `origem` to `destino`, field by same name.
  static void ClientDataCloneRegistro(const qv::data::DataSet& origem, qv::data::DataSet& destino) {
    destino.Append();
    for (int i = 0; i < origem.FieldCount(); ++i) {
      const auto& f = origem.Fields(i);
      if (auto* d = destino.FindField(f.FieldName())) d->SetValue(f.Value());
    }
    destino.Post();
  }
  // The field definitions (and presentation) of `origem`, without rows.
  static void ClientDataCloneCampos(const qv::data::DataSet& origem, qv::data::DataSet& destino) {
    destino.CopyFrom(origem, false);
  }

  // The rows `consulta`'s filters select, as objects of T.
  static Lista BDToList(T& consulta) {
    Lista lista;
    for (auto& obj : consulta.BDToList()) {
      if (auto t = std::dynamic_pointer_cast<T>(obj)) {
        lista.push_back(std::move(t));
      } else {
        auto novo = std::make_shared<T>();
        novo->CarregaLinha([&] {
          std::vector<Variant> v;
          for (const auto& c : obj->Campos()) v.push_back(c.Valor());
          return v;
        }(), true);
        novo->SetCamposCarregados(true);
        lista.push_back(std::move(novo));
      }
    }
    return lista;
  }
};

}  // namespace qv::core
