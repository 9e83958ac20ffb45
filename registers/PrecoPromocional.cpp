#include "registers/PrecoPromocional.h"

#include "core/base/API.h"

#include <algorithm>
#include <utility>

namespace qv::registers {

namespace promocao_detail {

// A daily window as one or two spans of milliseconds of the day.
std::vector<std::pair<int, int>> Trechos(const qv::data::Time& inicio, const qv::data::Time& fim) {
  constexpr int kFimDoDia = 24 * 3600 * 1000 - 1;
  if (fim.Ms() >= inicio.Ms()) return {{inicio.Ms(), fim.Ms()}};
  return {{inicio.Ms(), kFimDoDia}, {0, fim.Ms()}};
}

}  // namespace promocao_detail

bool PeriodosPromocaoSeSobrepoem(const TPeriodoPromocao& a, const TPeriodoPromocao& b) {
  if (std::max(a.inicio, b.inicio) > std::min(a.fim, b.fim)) return false;
  for (const auto& [ia, fa] : promocao_detail::Trechos(a.horaInicio, a.horaFim))
    for (const auto& [ib, fb] : promocao_detail::Trechos(b.horaInicio, b.horaFim))
      if (std::max(ia, ib) <= std::min(fa, fb)) return true;
  return false;
}

double ValorPromocionalCalculado(double preco, double valor, bool percentual) {
  return percentual ? qv::core::API::Arredonda(preco - preco * valor / 100.0) : valor;
}

bool PeriodoPromocaoJaLancado(const TPeriodoPromocao& novo, const std::vector<TPeriodoPromocao>& gravados) {
  return std::any_of(gravados.begin(), gravados.end(),
                     [&](const TPeriodoPromocao& g) { return PeriodosPromocaoSeSobrepoem(novo, g); });
}

}  // namespace qv::registers
