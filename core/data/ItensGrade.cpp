/*
 * Carries a record's items from the server or from grid rows into objects. Reading queues one
 * filtered select per list inside a single EmUmPedido; the grid walks turn each row into an object
 * through ItemDaLinha. ItensDaGrade passes each object through ValidaItem before the master takes
 * it, while ItensOldDaGrade skips that check. Both walks move the dataset's own cursor and do not
 * put it back on the row it was on.
 */
#include "core/data/ItensGrade.h"

#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/LoteConsulta.h"
#include "platform/data/DataSet.h"

namespace qv::core {

namespace {

std::shared_ptr<TClasseBase> ItemDaLinha(std::string_view classe, qv::data::DataSet& cds) {
  std::shared_ptr<TClasseBase> item = TRegistroClasses::CriaOuGenerica(classe);
  item->ClientDatasetToObjeto(cds);
  return item;
}

}  // namespace

void LeListasEmUmPedido(const std::vector<std::pair<std::string_view, TListaObjetos*>>& listas,
                        std::string_view ligacao, const qv::data::Variant& codigo) {
  // The readers hold the queued reads' targets until the request is answered.
  std::vector<std::unique_ptr<TClasseBase>> leitores;
  EmUmPedido([&] {
    for (const auto& [classe, lista] : listas) {
      lista->clear();
      auto& leitor = leitores.emplace_back(std::make_unique<TClasseBase>(classe));
      leitor->SetFiltro(ligacao, tcIgual, codigo, {}, true);
      leitor->BDToList(*lista);
    }
  });
}

void ValidaItem(TClasseBase& item, std::string_view erro, std::string_view ligacaoPendente) {
  if (item.Valida()) return;
  // The pending link's error is recognised by its text: an entry equal to that field's Descricao
  // is dropped and the others are joined by line breaks. When it was the only entry nothing is
  // raised, and the item passes although Valida returned false.
  const TCampos* pendente = ligacaoPendente.empty() ? nullptr : item.CampoByName(ligacaoPendente);
  std::string erros;
  for (const auto& e : item.Erro())
    if (!pendente || e != pendente->Descricao()) erros += (erros.empty() ? "" : "\r\n") + e;
  if (!erros.empty()) throw AppError(std::string(erro), erros);
}

void ItensOldDaGrade(std::string_view classe, qv::data::DataSet& cds, TListaObjetos& destino) {
  for (cds.First(); !cds.Eof(); cds.Next()) destino.push_back(ItemDaLinha(classe, cds));
}

void ItensDaGrade(TClasseBase& mestre, std::string_view classe, qv::data::DataSet& cds, std::string_view ligacao,
                  std::string_view erro) {
  // A CODIGO that yields no integer counts as 0, which selects the pending-link path below.
  const std::int64_t codigo = mestre.GetCampo("CODIGO").TryInt64().value_or(0);
  cds.DisableControls();
  try {
    for (cds.First(); !cds.Eof(); cds.Next()) {
      auto item = ItemDaLinha(classe, cds);
      if (codigo > 0) item->SetCampo(ligacao, qv::data::Variant(codigo));
      // A new record's key is drawn when it is written, and its items are bound to it then.
      ValidaItem(*item, erro, codigo > 0 ? std::string_view() : ligacao);
      mestre.AddItem(std::move(item));
    }
  } catch (...) {
    cds.EnableControls();
    throw;
  }
  cds.EnableControls();
}

// Null and 0 both count as no key. A key already present is kept, so calling this again on a keyed
// record draws nothing.
void ChaveSeFalta(TClasseBase& o) {
  if (o.GetCampo("CODIGO").TryInt64().value_or(0) == 0)
    o.SetCampo("CODIGO", o.ChaveNova());
}

void CopiaCampos(const TClasseBase& de, TClasseBase& para) {
  for (const auto& c : de.Campos()) para.SetCampo(c.NomeCampo(), de.GetCampo(c.NomeCampo()));
}

}  // namespace qv::core
