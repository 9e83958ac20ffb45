/*
 * Splits a total into instalments, checks payment values against the note's total and sums receipt
 * payments by code, each function working on its arguments alone. Divisions go through Exato, so a
 * value is rounded once, at the end.
 */
#include "fiscal/nfe/calc/Faturamento.h"

#include "fiscal/nfe/calc/Exato.h"

#include <cstdio>
#include <stdexcept>

namespace qv::nfe::calc {

std::vector<Duplicata> GeraDuplicatas(Currency total, int parcelas, std::chrono::sys_days primeiroVencimento,
                                      int dias) {
  if (parcelas <= 0) throw std::invalid_argument("Número de parcela inválido!");
  const Currency valor = (Exato(total) / parcelas).Arredonda();
  std::vector<Duplicata> duplicatas;
  duplicatas.reserve(parcelas);
  for (int i = 1; i <= parcelas; ++i) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "%03d", i);
    duplicatas.push_back({numero, primeiroVencimento + std::chrono::days((i - 1) * dias), valor});
  }
  // The difference may have either sign: 100.00 in 3 gives 33.33 twice and 33.34, while 200.00 in
  // 3 gives 66.67 twice and 66.66.
  duplicatas.back().VALORDUPLICATA += Exato(total).Arredonda() - (Exato(valor) * parcelas).Arredonda();
  return duplicatas;
}

Currency CalculaValorLiquidoFatura(Currency original, Currency desconto) {
  return (Exato(original) - desconto).Arredonda();
}

bool CalculaTotalNotaFormaPagamento(const std::vector<Currency>& valores, Currency totalNota) {
  Currency soma;
  for (const auto& v : valores) soma += v;
  return soma == totalNota;
}

std::vector<FormaPagamento> AgrupaFormasPagamentoNFCe(const std::vector<PagamentoCupom>& linhas) {
  std::vector<FormaPagamento> formas;
  // The pointer leads into formas, so it must be used before the next push_back, which may move
  // the elements.
  const auto forma = [&](const std::string& codigo) -> FormaPagamento* {
    for (auto& f : formas)
      if (f.TIPOPAGAMENTO == codigo) return &f;
    return nullptr;
  };
  for (const auto& l : linhas) {
    if (l.TIPO == "T") continue;
    std::string codigo = l.TIPOPAGAMENTO;
    if (codigo == "99" && l.TIPO == "P") codigo = "17";
    if (codigo == "99" && l.TIPO == "R") codigo = "05";
    if (auto* f = forma(codigo))
      f->VALOR += l.VALOR;
    else
      formas.push_back({codigo, l.VALOR});
  }
  // Change needs a second pass because the cash line may come after it in the list; without a "01"
  // form it is left out.
  for (const auto& l : linhas)
    if (auto* dinheiro = forma("01"); dinheiro && l.TIPO == "T") dinheiro->VALOR -= l.VALOR;
  return formas;
}

}  // namespace qv::nfe::calc
