/*
 * Fills combo lists with types supplied by a provider registered for the whole process.
 * SetProvedorTiposTovanel has to run before a TCarregaCombosTovanel is constructed, since the
 * object keeps the provider it finds then. The four public fillers differ only in the provider
 * method they hand to Preenche, and they return the object so that calls can be chained.
 */
#include "app/cadastros/CarregaCombosTovanel.h"

#include <cstdio>
#include <mutex>

#include "platform/data/DataSet.h"

namespace qv::app {

namespace tovanel_detail {

// A local static is built on first use, so registering a provider during static initialization
// also works.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<IProvedorTiposTovanel>& Provedor() {
  static std::shared_ptr<IProvedorTiposTovanel> p;
  return p;
}

}  // namespace tovanel_detail

// Returns the previous provider, so a caller can put it back later; the swap also keeps its
// destructor from running under the lock.
std::shared_ptr<IProvedorTiposTovanel> SetProvedorTiposTovanel(std::shared_ptr<IProvedorTiposTovanel> p) {
  std::lock_guard l(tovanel_detail::Mutex());
  std::swap(p, tovanel_detail::Provedor());
  return p;
}

TCarregaCombosTovanel::TCarregaCombosTovanel() {
  std::lock_guard l(tovanel_detail::Mutex());
  // The shared copy keeps the provider alive if another one is registered meanwhile.
  provedor_ = tovanel_detail::Provedor();
}

// Id 3 gives "03 " and the description; ids of three or more digits are not cut.
std::string TCarregaCombosTovanel::Item(const TTipoTovanel& t) {
  char id[16];
  std::snprintf(id, sizeof id, "%02d", t.Id);
  return std::string(id) + " " + t.Descricao;
}

void TCarregaCombosTovanel::CriaLista(qv::data::DataSet& lista) {
  // An active dataset keeps its own structure, so it must already have both fields.
  if (lista.Active()) return;
  lista.AddFieldDef("CODIGO", qv::data::TFieldType::ftString, 250);
  lista.AddFieldDef("DESCRICAO", qv::data::TFieldType::ftString, 250);
  lista.CreateDataSet();
}

TCarregaCombosTovanel& TCarregaCombosTovanel::Preenche(qv::data::DataSet& lista,
                                                       std::vector<TTipoTovanel> (IProvedorTiposTovanel::*tipo)()) {
  CriaLista(lista);
  lista.EmptyDataSet();
  // Without a provider the list is left created and empty.
  if (!provedor_) return *this;
  for (const auto& t : ((*provedor_).*tipo)()) {
    lista.Append();
    // Both fields get the same text, so the code field holds number and description together.
    lista.FieldByName("CODIGO").SetAsString(Item(t));
    lista.FieldByName("DESCRICAO").SetAsString(Item(t));
    lista.Post();
  }
  lista.First();
  return *this;
}

TCarregaCombosTovanel& TCarregaCombosTovanel::Multa(qv::data::DataSet& l) {
  return Preenche(l, &IProvedorTiposTovanel::CarregaComboMulta);
}
TCarregaCombosTovanel& TCarregaCombosTovanel::Juros(qv::data::DataSet& l) {
  return Preenche(l, &IProvedorTiposTovanel::CarregaComboJuros);
}
TCarregaCombosTovanel& TCarregaCombosTovanel::Reducao(qv::data::DataSet& l) {
  return Preenche(l, &IProvedorTiposTovanel::CarregaComboReducao);
}
TCarregaCombosTovanel& TCarregaCombosTovanel::Desconto(qv::data::DataSet& l) {
  return Preenche(l, &IProvedorTiposTovanel::CarregaComboDesconto);
}

}  // namespace qv::app
