#include "stock/DocumentoComItens.h"

namespace qv::estoque {

using qv::core::TClasseBase;

TDocumentoComItens::TDocumentoComItens(std::string_view classe, std::string_view classeItem, std::string_view ligacao,
                                       qv::core::andares::OndeChamada onde)
    : TClasseBase(classe, onde), classeItem_(classeItem), ligacao_(ligacao), onde_(onde) {}

void TDocumentoComItens::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // A number not typed is the database's to give (the company's next one): a zero would be kept as typed.
  if (CampoExiste("CODIGOEXTERNO") && GetCampo("CODIGOEXTERNO").TryInt64().value_or(0) <= 0)
    SetCampo("CODIGOEXTERNO", qv::core::Variant::Null());
}

void TDocumentoComItens::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  LimpaItens();
  LimpaItensOld();
  for (int vez = 0; vez < 2; ++vez) {
    TClasseBase busca(classeItem_, onde_);
    busca.SetFiltro(ligacao_, qv::core::tcIgual, GetCampo("CODIGO"));
    for (auto& item : busca.BDToList()) vez == 0 ? AddItem(item) : AddItemOld(item);
  }
}

void TDocumentoComItens::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  for (const auto& item : ItensOld()) item->Apagar();
}

void TDocumentoComItens::Insere(std::string_view, std::string_view) {
  // The key comes from the class's sequence before the insert, so the items can be written with it.
  if (GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
    if (const auto chave = PegaFaixaGenerator(1); !chave.empty() && chave.front() > 0) SetCampo("CODIGO", chave.front());
  TClasseBase::Insere("CODIGO", ligacao_);
}

void TDocumentoComItens::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", ligacao_); }

TDocumentoClasse TDocumentoComItens::ParaEstoque() const {
  TDocumentoClasse d(*this);
  d.ComLista(kItens, Itens()).ComLista(kItensOld, ItensOld());
  return d;
}

}  // namespace qv::estoque
