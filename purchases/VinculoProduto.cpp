#include "purchases/VinculoProduto.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

namespace qv::compras {

using qv::core::TListaObjetos;
using qv::data::Variant;

namespace {

std::string Texto(const qv::data::DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? std::string(qv::text::Apara(f->AsString())) : std::string();
}

}  // namespace

TVinculoproduto::TVinculoproduto() : TClasseBase("TVinculoproduto") {}

TListaObjetos TVinculoproduto::VinculosFornecedor(std::int64_t fornecedor) {
  TVinculoproduto filtro;
  filtro.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(fornecedor));
  filtro.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  TListaObjetos lista;
  filtro.BDToList(lista);
  return lista;
}

std::vector<calc::VinculoFornecedor> TVinculoproduto::ParaLocalizacao(const TListaObjetos& vinculos) {
  std::vector<calc::VinculoFornecedor> r;
  r.reserve(vinculos.size());
  for (const auto& v : vinculos)
    r.push_back({v->GetCampo("CODPRODUTOFORNECEDOR").AsString(),
                 v->GetCampo("CODIGOBARRASVINCULO").IsEmptyOrNull() ? std::string()
                                                                    : v->GetCampo("CODIGOBARRASVINCULO").AsString()});
  return r;
}

void TVinculoproduto::GravaVinculos(std::int64_t fornecedor, qv::data::DataSet& itens) {
  // The supplier's stored links by supplier code, read once when an item needs them: a code linked
  // again on this invoice replaces its old link (one link per code), the same link is not written
  // twice, and a stored link whose factor the item changed takes the item's.
  std::map<std::string, std::shared_ptr<TClasseBase>> guardados;
  bool lidos = false;
  auto guardado = [&](const std::string& codigo) -> std::shared_ptr<TClasseBase> {
    if (!lidos) {
      TVinculoproduto filtro;
      filtro.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(fornecedor));
      for (auto& v : filtro.BDToList())
        guardados.emplace(std::string(qv::text::Apara(v->GetCampo("CODPRODUTOFORNECEDOR").AsString())), v);
      lidos = true;
    }
    const auto it = guardados.find(codigo);
    return it == guardados.end() ? nullptr : it->second;
  };
  std::vector<std::unique_ptr<TVinculoproduto>> novos;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // An item still waiting for its product has nothing to link.
    const auto* produto = itens.FindField("CODPRODUTO");
    if (!produto || produto->Value().TryInt64().value_or(0) <= 0) continue;
    const std::string codigo = Texto(itens, "CODPRODFORNECEDOR");
    const auto* fator = itens.FindField("FATOR");
    const double fatorItem = fator && !fator->IsNull() && fator->AsFloat() > 0 ? fator->AsFloat() : 1.0;
    const std::string multdiv = Texto(itens, "FATORMULTDIV") == "D" ? "D" : "M";
    if (Texto(itens, "INSEREVINCULOPRODUTO") != "S") {
      // Linked through a stored link: only a changed factor is written back.
      if (codigo.empty() || !itens.FindField("LOCALIZADOVINCULO") || Texto(itens, "LOCALIZADOVINCULO") != "S") continue;
      auto v = guardado(codigo);
      if (!v || v->GetCampo("CODPRODUTO").TryInt64() != produto->Value().TryInt64()) continue;
      if (std::abs(v->GetCampo("FATORFORNECEDOR").AsDouble() - fatorItem) < 1e-9 &&
          std::string(qv::text::Apara(v->GetCampo("FATORMULTDIVFORNECEDOR").AsString())) == multdiv)
        continue;
      v->SetCampo("FATORFORNECEDOR", Variant(fatorItem));
      v->SetCampo("FATORMULTDIVFORNECEDOR", Variant(multdiv));
      v->Atualiza();
      continue;
    }
    if (auto v = guardado(codigo)) {
      if (v->GetCampo("CODPRODUTO").TryInt64() == produto->Value().TryInt64()) continue;
      v->Apagar();
      guardados.erase(codigo);
    }
    auto& v = *novos.emplace_back(std::make_unique<TVinculoproduto>());
    v.SetCampo("CODPESSOA", fornecedor);
    v.SetCampo("CODPRODUTO", produto->Value());
    v.SetCampo("CODPRODUTOFORNECEDOR", Variant(codigo));
    v.SetCampo("FATORFORNECEDOR", Variant(fatorItem));
    v.SetCampo("FATORMULTDIVFORNECEDOR", Variant(multdiv));
    if (const std::string barras = Texto(itens, "CODIGOBARRASXML"); !barras.empty())
      v.SetCampo("CODIGOBARRASVINCULO", Variant(barras));
  }
  itens.First();
  if (novos.empty()) return;
  // The new links' keys are drawn in the batch's own request, with its writes.
  for (auto& v : novos) v->Insere();
}

bool TVinculoproduto::Desvincula(std::int64_t fornecedor, const std::string& codigoFornecedor) {
  TVinculoproduto v;
  v.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(fornecedor));
  v.SetFiltro("CODPRODUTOFORNECEDOR", qv::core::tcIgual, Variant(codigoFornecedor));
  if (!v.Read()) return false;
  return v.Apagar();
}

}  // namespace qv::compras
