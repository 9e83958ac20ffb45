#include "fiscal/cte/modelo/OrigemCTe.h"

#include <algorithm>
#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/Variant.h"
#include "platform/ui/UiService.h"

namespace qv::cte {

namespace {

std::vector<TipoOrigemCTe>& Origens() {
  static std::vector<TipoOrigemCTe> o;
  return o;
}

// Only the link column is written, as the delete clears it: the rest of the document is its room's.
void GravaLigacao(TipoOrigemCTe tipo, std::int64_t valor, const char* coluna, std::int64_t chave) {
  qv::core::GatewaySQL().Executa(std::string("UPDATE ") + tipo->tabela + " SET " + tipo->colunaCTe + " = " +
                                     std::to_string(valor) + " WHERE " + coluna + " = " + std::to_string(chave),
                                 tipo->classe);
}

}  // namespace

TipoOrigemCTe RegistraOrigemCTe(const DescricaoOrigemCTe& origem) {
  auto& o = Origens();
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

void LiberaOrigensCTe(const qv::core::TClasseBase& cte) {
  for (TipoOrigemCTe tipo : Origens()) {
    const auto& campo = cte.GetCampo(tipo->campoNoCTe);
    const auto codigo = static_cast<std::int64_t>(
        qv::data::ParseNumero(campo.IsEmptyOrNull() ? "" : campo.AsString()).value_or(0));
    if (codigo <= 0 || !tipo->fabrica) continue;
    qv::ui::EsperaAberta espera(tipo->esperaLibera);
    const auto documento = tipo->fabrica();
    if (!documento->Read(std::to_string(codigo)) || documento->GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
      continue;
    documento->SetCampo(tipo->campoCTe, qv::data::Variant(0));
    documento->Atualiza();
  }
}

}  // namespace qv::cte
