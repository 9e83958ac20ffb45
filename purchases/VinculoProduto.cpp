#include "purchases/VinculoProduto.h"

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
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (Texto(itens, "INSEREVINCULOPRODUTO") != "S") continue;
    TVinculoproduto v;
    v.SetCampo("CODIGO", v.PegaFaixaGenerator(1).front());
    v.SetCampo("CODPESSOA", fornecedor);
    v.SetCampo("CODPRODUTO", itens.FieldByName("CODPRODUTO").Value());
    v.SetCampo("CODPRODUTOFORNECEDOR", Variant(Texto(itens, "CODPRODFORNECEDOR")));
    const auto* fator = itens.FindField("FATOR");
    v.SetCampo("FATORFORNECEDOR", fator && !fator->IsNull() && fator->AsFloat() > 0 ? fator->Value() : Variant(1.0));
    const std::string multdiv = Texto(itens, "FATORMULTDIV");
    v.SetCampo("FATORMULTDIVFORNECEDOR", Variant(multdiv == "D" ? "D" : "M"));
    if (const std::string barras = Texto(itens, "CODIGOBARRASXML"); !barras.empty())
      v.SetCampo("CODIGOBARRASVINCULO", Variant(barras));
    v.Insere();
  }
  itens.First();
}

bool TVinculoproduto::Desvincula(std::int64_t fornecedor, const std::string& codigoFornecedor) {
  TVinculoproduto v;
  v.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(fornecedor));
  v.SetFiltro("CODPRODUTOFORNECEDOR", qv::core::tcIgual, Variant(codigoFornecedor));
  if (!v.Read()) return false;
  return v.Apagar();
}

}  // namespace qv::compras
