#include "sales/ItensVenda.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/net/LoteConsulta.h"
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
  std::vector<std::pair<std::int64_t, int>> semChave;
  if (!cds.IsEmpty()) {
    cds.First();
    while (!cds.Eof()) {
      // Rows without an order of their own keep the dataset's.
      const auto* ordem = cds.FindField("ORDEMITEM");
      if (cds.FieldByName("CODIGO").AsInteger() <= 0)
        semChave.emplace_back(ordem ? ordem->AsInteger() : cds.RecNo(), cds.RecNo());
      cds.Next();
    }
    std::sort(semChave.begin(), semChave.end());
  }
  // The document's key and its rows' keys are reserved in one request.
  std::vector<std::int64_t> chaveMestre, chaves;
  auto gerador = qv::core::TRegistroClasses::CriaOuGenerica(classeItem);
  qv::core::EmUmPedido([&] {
    if (mestre.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) mestre.PegaFaixaGenerator(1, chaveMestre);
    if (!semChave.empty()) gerador->PegaFaixaGenerator(static_cast<int>(semChave.size()), chaves);
  });
  if (!chaveMestre.empty() && chaveMestre.front() > 0) mestre.SetCampo("CODIGO", chaveMestre.front());
  for (std::size_t k = 0; k < semChave.size() && k < chaves.size(); ++k) {
    if (chaves[k] <= 0) continue;
    cds.SetRecNo(semChave[k].second);
    cds.Edit();
    cds.FieldByName("CODIGO").SetValue(Variant(chaves[k]));
    cds.Post();
  }
  TiraItensDaClasse(mestre, classeItem, false);
  cds.DisableControls();
  cds.First();
  while (!cds.Eof()) {
    auto item = ItemDaLinha(classeItem, cds);
    if (mestre.GetCampo("CODIGO").TryInt64().value_or(0) > 0) item->SetCampo(campoLigacao, mestre.GetCampo("CODIGO"));
    if (!item->Valida()) {
      cds.EnableControls();
      std::string detalhe;
      for (const auto& e : item->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
      throw qv::core::AppError(std::string(erro), detalhe);
    }
    mestre.AddItem(item);
    cds.Next();
  }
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
