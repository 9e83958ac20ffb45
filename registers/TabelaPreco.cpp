/*
 * Computes an adjusted price from a fixed table of six adjustment kinds. Each table row says which
 * base to use, whether the value is a percentage and which sign applies, so one formula serves all
 * of them. The grid text and the calculation both find a row by its code, which ties the table's
 * order to the codes.
 */
#include "registers/TabelaPreco.h"

#include "core/base/Erros.h"

namespace qv::registers {

// The row of code n must stand at position n - 1, because both functions below index by code
// instead of searching.
const std::array<TTipoAjustePreco, 6>& TiposAjustePreco() {
  static const std::array<TTipoAjustePreco, 6> tipos{{
      {1, "Desconto Sobre o Preço. Em Percentual.", "Desc. (%) sobre o preço", false, true, -1},
      {2, "Acréscimo Sobre o Preço. Em Percentual.", "Acres. (%) sobre o preço", false, true, +1},
      {3, "Acréscimo Sobre o Custo. Em Percentual.", "Acres. (%) sobre o custo", true, true, +1},
      {4, "Acréscimo Fixo Sobre o Preço. Em Valor (R$).", "Acres. (R$) fixo sobre o preço", false, false, +1},
      {5, "Decréscimo Fixo Sobre o Preço. Em Valor (R$).", "Decrés. (R$) fixo sobre o preço", false, false, -1},
      {6, "Acréscimo Fixo Sobre o Custo. Em Valor (R$).", "Acres. (R$) fixo sobre o custo", true, false, +1},
  }};
  return tipos;
}

std::string TextoTipoAjuste(long long codigo) {
  if (codigo == 0) return " - ";
  if (codigo >= 1 && codigo <= 6) return TiposAjustePreco()[static_cast<std::size_t>(codigo - 1)].textoGrade;
  return std::to_string(codigo);
}

double CalculaAjustePreco(int tipo, double valorAtual, double custoAtual, double v) {
  if (tipo < 1 || tipo > 6) throw qv::core::AppError("Atenção", "Tipo de ajuste inválido!");
  const TTipoAjustePreco& t = TiposAjustePreco()[static_cast<std::size_t>(tipo - 1)];
  if (v < 0) throw qv::core::AppError("Atenção", "O valor do ajuste não pode ser negativo!");
  // The general check for a negative price would also stop this for a positive base, but with a
  // message that does not mention the 100% limit.
  if (t.percentual && t.sinal < 0 && v > 100)
    throw qv::core::AppError("Atenção", "O desconto não pode ser maior que 100%!");
  const double base = t.sobreCusto ? custoAtual : valorAtual;
  // Kind 1 on a price of 50 with v = 10 gives 50 - 50 * 10 / 100 = 45; kind 6 on a cost of 30 with
  // v = 5 gives 35, whatever the current price. No rounding is done here.
  const double novo = base + t.sinal * (t.percentual ? base * v / 100.0 : v);
  // A price table never holds a negative price.
  if (novo < 0) throw qv::core::AppError("Atenção", "O ajuste deixaria o preço negativo!");
  return novo;
}

}  // namespace qv::registers
