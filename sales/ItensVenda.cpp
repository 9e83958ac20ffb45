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
using qv::data::Variant;

namespace {

std::shared_ptr<TClasseBase> ItemDaLinha(std::string_view classeItem, const qv::data::DataSet& cds) {
  std::shared_ptr<TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(classeItem);
  item->ClientDatasetToObjeto(cds);
  return item;
}

}  // namespace

void PreencheItensVenda(TClasseBase& mestre, std::string_view classeItem, qv::data::DataSet& cds,
                        std::string_view campoLigacao, std::string_view erro) {
  if (mestre.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    const auto chave = mestre.PegaFaixaGenerator(1);
    if (!chave.empty() && chave.front() > 0) mestre.SetCampo("CODIGO", chave.front());
  }
  if (!cds.IsEmpty()) {
    std::vector<std::pair<std::int64_t, int>> semChave;
    cds.First();
    while (!cds.Eof()) {
      // Rows without an order of their own keep the dataset's.
      const auto* ordem = cds.FindField("ORDEMITEM");
      if (cds.FieldByName("CODIGO").AsInteger() <= 0)
        semChave.emplace_back(ordem ? ordem->AsInteger() : cds.RecNo(), cds.RecNo());
      cds.Next();
    }
    if (!semChave.empty()) {
      std::sort(semChave.begin(), semChave.end());
      auto gerador = qv::core::TRegistroClasses::CriaOuGenerica(classeItem);
      const auto chaves = gerador->PegaFaixaGenerator(static_cast<int>(semChave.size()));
      for (std::size_t k = 0; k < semChave.size() && k < chaves.size(); ++k) {
        if (chaves[k] <= 0) continue;
        cds.SetRecNo(semChave[k].second);
        cds.Edit();
        cds.FieldByName("CODIGO").SetValue(Variant(chaves[k]));
        cds.Post();
      }
    }
  }
  mestre.LimpaItens();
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
  mestre.LimpaItensOld();
  cds.First();
  while (!cds.Eof()) {
    mestre.AddItemOld(ItemDaLinha(classeItem, cds));
    cds.Next();
  }
}

}  // namespace qv::vendas
