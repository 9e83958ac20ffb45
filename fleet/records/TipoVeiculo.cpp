/*
 * Turns the axles of a vehicle type into the codes of its tyre positions. The rows overload of
 * PosicoesDoTipo reads numbers from the records and passes them to the other, which sorts them and
 * joins what PosicoesDoEixo gives for each axle.
 */
#include "fleet/records/TipoVeiculo.h"

#include <algorithm>

#include "core/base/Erros.h"
#include "platform/text/Inteiro.h"

namespace qv::frota {

TTipoVeiculo::TTipoVeiculo() : TClasseBase("TTipoVeiculo") {}
TEixoVeiculo::TEixoVeiculo() : TClasseBase("TEixoVeiculo") {}
TTipoEixo::TTipoEixo() : TClasseBase("TTipoEixo") {}

std::vector<std::string> LadosDoEixo(int tipoEixo) {
  switch (tipoEixo) {
    case TTipoEixo::kSimples: return {"EE", "DE"};
    case TTipoEixo::kDuplo: return {"EE", "EI", "DI", "DE"};
    // The spare carrier's two places hold spare tyres.
    case TTipoEixo::kEstepe: return {"EI", "DI"};
    // An unknown kind adds no positions and raises nothing, though its axle order is still
    // checked.
    default: return {};
  }
}

std::vector<std::string> PosicoesDoEixo(int ordem, int tipoEixo) {
  if (ordem < 1 || ordem > 99)
    throw qv::core::AppError("Eixo inválido", "A ordem do eixo deve estar entre 1 e 99: " + std::to_string(ordem));
  std::vector<std::string> r;
  for (const auto& lado : LadosDoEixo(tipoEixo)) r.push_back(std::to_string(ordem) + lado);
  return r;
}

std::vector<std::string> PosicoesDoTipo(std::vector<EixoDoTipo> eixos) {
  // Sorts its own copy. Axles given as 2 double, 1 single come out as 1EE, 1DE, 2EE, 2EI, 2DI,
  // 2DE.
  std::stable_sort(eixos.begin(), eixos.end(), [](const auto& a, const auto& b) { return a.ordem < b.ordem; });
  std::vector<std::string> r;
  for (const auto& e : eixos) {
    auto p = PosicoesDoEixo(e.ordem, e.tipoEixo);
    r.insert(r.end(), p.begin(), p.end());
  }
  return r;
}

std::vector<std::string> PosicoesDoTipo(const qv::core::TListaObjetos& eixos) {
  std::vector<EixoDoTipo> v;
  // A missing order becomes 0, which PosicoesDoEixo refuses; a missing kind becomes 0 and gives no
  // positions.
  for (const auto& e : eixos)
    if (e)
      v.push_back({qv::text::Estreito<int>(e->GetCampo("ORDEM").TryInt64().value_or(0), "ORDEM"),
                   qv::text::Estreito<int>(e->GetCampo("CODEIXO").TryInt64().value_or(0), "CODEIXO")});
  return PosicoesDoTipo(std::move(v));
}

}  // namespace qv::frota
