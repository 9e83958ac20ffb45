#include "registers/PrecoVenda.h"

#include "core/base/Erros.h"
#include "registers/Produto.h"

#include <string>

namespace qv::registers {

using qv::data::Currency;

TPrecoVenda CalculaPrecoVenda(Currency novoPreco, Currency custo) {
  if (custo == 0) return {novoPreco, Currency::FromInt(100), novoPreco};
  // The quotient is taken whole before it becomes a percentage, so the markup keeps four decimals.
  const double markup = (novoPreco.ToDouble() / custo.ToDouble() - 1.0) * 100.0;
  return {novoPreco, Currency::FromDouble(markup), novoPreco - custo};
}

void AtualizaPrecoVendaProduto(std::int64_t codigo, Currency novoPreco) {
  // A price of 0 would put the product on sale for nothing.
  if (novoPreco <= 0) throw qv::core::AppError("Atenção", "O novo valor de venda deve ser maior que zero!");
  TProduto produto;
  produto.SetCarregaSubClasses(false);
  if (codigo <= 0 || !produto.Read(std::to_string(codigo))) throw qv::core::AppError("Atenção", "Produto não encontrado!");
  const double custo = produto.GetCampo("CUSTO").TryDouble().value_or(0);
  const TPrecoVenda p = CalculaPrecoVenda(novoPreco, Currency::FromDouble(custo));
  produto.SetCampo("PRECO", p.preco);
  produto.SetCampo("MARKUP", p.markup);
  produto.SetCampo("VALORLUCROBRUTO", p.lucroBruto);
  produto.SetValidada(true);
  produto.Atualiza();  // the record's own hook keeps the price it replaces in VALORVENDAANTERIOR
}

}  // namespace qv::registers
