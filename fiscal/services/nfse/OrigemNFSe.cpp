/*
 * Keeps the registered origin kinds in one list and writes or clears a note's key in the document
 * it came from. Both writes get the record from RegistroDe, read it, set the field the kind names
 * and update it, with the kind's wait text showing.
 */
#include "fiscal/services/nfse/OrigemNFSe.h"

#include <algorithm>
#include <string>

#include "core/data/ClasseBase.h"
#include "platform/data/Variant.h"
#include "platform/ui/UiService.h"

namespace qv::servicos {

namespace {

// Built on first use, so a kind registered during static initialisation already finds the list.
std::vector<TipoOrigemNFSe>& Origens() {
  static std::vector<TipoOrigemNFSe> o;
  return o;
}

// The origin's record: the one its room gave, else a plain record of its table.
std::unique_ptr<qv::core::TClasseBase> RegistroDe(const DescricaoOrigemNFSe& o) {
  if (o.fabrica) return o.fabrica();
  return std::make_unique<qv::core::TClasseBase>(o.classe);
}

}  // namespace

TipoOrigemNFSe RegistraOrigemNFSe(const DescricaoOrigemNFSe& origem) {
  auto& o = Origens();
  // Addresses are compared, not contents: two equal descriptions at different addresses are two
  // kinds.
  if (std::find(o.begin(), o.end(), &origem) == o.end()) o.push_back(&origem);
  return &origem;
}

const std::vector<TipoOrigemNFSe>& OrigensNFSe() { return Origens(); }

bool MarcaOrigemNFSe(const OrigemNFSe& origem, std::int64_t nota) {
  qv::ui::EsperaAberta aguarde(origem.tipo->espera);
  const auto documento = RegistroDe(*origem.tipo);
  if (origem.codigo <= 0 || !documento->Read(std::to_string(origem.codigo))) return false;
  documento->SetCampo(origem.tipo->campoNota, qv::data::Variant(nota));
  documento->Atualiza();
  return documento->Ferro().empty();
}

void LiberaOrigemNFSe(TipoOrigemNFSe tipo, std::int64_t nota) {
  qv::ui::EsperaAberta aguarde(tipo->esperaLibera);
  const auto documento = RegistroDe(*tipo);
  documento->SetFiltro(tipo->campoNota, qv::core::tcIgual, qv::data::Variant(nota));
  // Finding no document is a normal end, not an error.
  if (!documento->Read() || documento->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  documento->SetCampo(tipo->campoNota, qv::data::Variant(0));
  documento->Atualiza();
}

}  // namespace qv::servicos
