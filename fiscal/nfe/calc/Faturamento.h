#pragma once
// The invoice of an NF-e: equal instalments with due dates, the net invoice value and the check that the
// payment lines add up to the note's total.

#include "platform/data/Currency.h"

#include <chrono>
#include <string>
#include <vector>

namespace qv::nfe::calc {

using qv::data::Currency;

struct Duplicata {
  std::string NUMERODUPLICATA;  // "001", "002", ...
  std::chrono::sys_days DATAVENCIMENTO;
  Currency VALORDUPLICATA;
  bool operator==(const Duplicata&) const = default;
};

// `parcelas` instalments of the rounded total / parcelas, due every `dias` days from the first; the last
// takes the rounding difference, so the instalments add up to the rounded total. Throws
// std::invalid_argument("Número de parcela inválido!") for parcelas <= 0.
std::vector<Duplicata> GeraDuplicatas(Currency total, int parcelas, std::chrono::sys_days primeiroVencimento, int dias);

Currency CalculaValorLiquidoFatura(Currency original, Currency desconto);

// The payment lines add up to the note's total, compared exactly.
bool CalculaTotalNotaFormaPagamento(const std::vector<Currency>& valores, Currency totalNota);

// A payment line of an order behind a consumer receipt: kind letter ("T" change, "P", "R", ...), the
// layout's payment code and the value.
struct PagamentoCupom {
  std::string TIPO;
  std::string TIPOPAGAMENTO;
  Currency VALOR;
};
struct FormaPagamento {
  std::string TIPOPAGAMENTO;
  Currency VALOR;
  bool operator==(const FormaPagamento&) const = default;
};
// The payment forms of an NF-e over receipts: the lines summed per payment code in order of appearance
// ("99" of kind "P" as "17", of kind "R" as "05"), then the change lines taken from cash ("01").
std::vector<FormaPagamento> AgrupaFormasPagamentoNFCe(const std::vector<PagamentoCupom>& linhas);

}  // namespace qv::nfe::calc
