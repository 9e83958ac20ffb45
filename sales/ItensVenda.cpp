#include "sales/ItensVenda.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "platform/data/DataSet.h"

namespace qv::vendas {

using qv::core::TClasseBase;
using qv::core::TListaObjetos;
using qv::data::Variant;

namespace {

std::shared_ptr<TClasseBase> ItemDaLinha(std::string_view classeItem, const qv::data::DataSet& cds) {
  std::shared_ptr<TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(classeItem);
  item->ClientDatasetToObjeto(cds);
  return item;
}

// Drops the items of `classeItem` only: a document with lines of two classes fills each in its turn.
void TiraItensDaClasse(TClasseBase& mestre, std::string_view classeItem, bool antigos) {
  const TListaObjetos outros = [&] {
    TListaObjetos r;
    for (const auto& i : antigos ? mestre.ItensOld() : mestre.Itens())
      if (i && i->NomeClasse() != classeItem) r.push_back(i);
    return r;
  }();
  if (antigos) mestre.LimpaItensOld();
  else mestre.LimpaItens();
  for (const auto& i : outros) antigos ? mestre.AddItemOld(i) : mestre.AddItem(i);
}

}  // namespace

void PreencheItensVenda(TClasseBase& mestre, std::string_view classeItem, qv::data::DataSet& cds,
                        std::string_view campoLigacao, std::string_view erro) {
  // The items go in their order: the keys the server draws for them in the save's own request
  // follow it, as the rows' order does.
  std::vector<std::pair<std::int64_t, int>> linhas;
  if (!cds.IsEmpty()) {
    cds.First();
    while (!cds.Eof()) {
      // Rows without an order of their own keep the dataset's.
      const auto* ordem = cds.FindField("ORDEMITEM");
      linhas.emplace_back(ordem ? ordem->AsInteger() : cds.RecNo(), cds.RecNo());
      cds.Next();
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  const bool mestreComChave = mestre.GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  const qv::core::TCampos* ligacao = nullptr;
  TiraItensDaClasse(mestre, classeItem, false);
  cds.DisableControls();
  for (const auto& [ordem, recno] : linhas) {
    cds.SetRecNo(recno);
    auto item = ItemDaLinha(classeItem, cds);
    if (mestreComChave) item->SetCampo(campoLigacao, mestre.GetCampo("CODIGO"));
    ligacao = item->CampoByName(campoLigacao);
    if (!item->Valida()) {
      // A new document's key is drawn when it is saved, and its items bound to it then.
      std::vector<std::string> erros = item->Erro();
      if (!mestreComChave && ligacao)
        erros.erase(std::remove(erros.begin(), erros.end(), ligacao->Descricao()), erros.end());
      if (!erros.empty()) {
        cds.EnableControls();
        std::string detalhe;
        for (const auto& e : erros) detalhe += (detalhe.empty() ? "" : "\r") + e;
        throw qv::core::AppError(std::string(erro), detalhe);
      }
    }
    // The row shows the key the server draws for its item once the save is committed.
    if (cds.FieldByName("CODIGO").AsInteger() <= 0)
      item->AoReceberChave([&cds, recno = recno](std::int64_t k) {
        if (!cds.Active() || recno < 1 || recno > cds.RecordCount()) return;
        const int onde = cds.RecNo();
        cds.SetRecNo(recno);
        cds.Edit();
        cds.FieldByName("CODIGO").SetValue(Variant(k));
        cds.Post();
        if (onde > 0) cds.SetRecNo(onde);
      });
    mestre.AddItem(item);
  }
  cds.First();
  cds.EnableControls();
}

void PreencheItensOldVenda(TClasseBase& mestre, std::string_view classeItem, qv::data::DataSet& cds) {
  TiraItensDaClasse(mestre, classeItem, true);
  cds.First();
  while (!cds.Eof()) {
    mestre.AddItemOld(ItemDaLinha(classeItem, cds));
    cds.Next();
  }
}

}  // namespace qv::vendas
