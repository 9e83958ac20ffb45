/*
 * Keeps the registry of origin kinds and writes, clears or releases the link from an origin's
 * document to its CT-e. Marking and the delete's release update the link column directly, while a
 * cancellation goes through the document's record. Both releases walk the registry, so they reach
 * only kinds registered beforehand.
 */
#include "fiscal/cte/modelo/OrigemCTe.h"

#include <algorithm>
#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/Variant.h"
#include "platform/ui/UiService.h"

namespace qv::cte {

namespace {

// Built on first use, so a kind may register during static initialisation, whatever the order of
// the source files.
std::vector<TipoOrigemCTe>& Origens() {
  static std::vector<TipoOrigemCTe> o;
  return o;
}

// Only the link column is written, as the delete clears it: the rest of the document is its room's.
void GravaLigacao(TipoOrigemCTe tipo, std::int64_t valor, const char* coluna, std::int64_t chave) {
  // Marking document 7 with CT-e 15 sets the link to 15 where the key is 7; releasing sets it to 0
  // where the link is 15.
  qv::core::GatewaySQL().Executa(std::string("UPDATE ") + tipo->tabela + " SET " + tipo->colunaCTe + " = " +
                                     std::to_string(valor) + " WHERE " + coluna + " = " + std::to_string(chave),
                                 tipo->classe);
}

// The origin's record: the one its room gave, else a plain record of its table.
std::unique_ptr<qv::core::TClasseBase> RegistroDe(const DescricaoOrigemCTe& o) {
  if (o.fabrica) return o.fabrica();
  return std::make_unique<qv::core::TClasseBase>(o.classe);
}

}  // namespace

TipoOrigemCTe RegistraOrigemCTe(const DescricaoOrigemCTe& origem) {
  auto& o = Origens();
  // Kinds are compared by address: a copy with equal contents would count as another kind.
  if (std::find(o.begin(), o.end(), &origem) == o.end()) o.push_back(&origem);
  return &origem;
}

const std::vector<TipoOrigemCTe>& OrigensCTe() { return Origens(); }

void MarcaOrigemCTe(const OrigemCTe& origem, std::int64_t cte) {
  if (!origem.Existe()) return;
  qv::ui::EsperaAberta espera(origem.tipo->espera);
  GravaLigacao(origem.tipo, cte, origem.tipo->colunaCodigo, origem.codigo);
}

void SoltaOrigensCTe(std::int64_t cte) {
  for (TipoOrigemCTe tipo : Origens()) GravaLigacao(tipo, 0, tipo->colunaCTe, cte);
}

void LiberaOrigensCTe(std::int64_t cte) {
  for (TipoOrigemCTe tipo : Origens()) {
    const auto documento = RegistroDe(*tipo);
    documento->SetFiltro(tipo->campoCTe, qv::core::tcIgual, qv::data::Variant(cte));
    // A free document's link is 0, so a key of zero or less must not match one. The wait text
    // appears only once a document is found.
    if (cte <= 0 || !documento->Read() || documento->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) continue;
    qv::ui::EsperaAberta espera(tipo->esperaLibera);
    documento->SetCampo(tipo->campoCTe, qv::data::Variant(0));
    documento->Atualiza();
  }
}

}  // namespace qv::cte
