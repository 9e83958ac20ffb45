#pragma once
// The arithmetic of the receipt screens, apart from any window or server so it is checked by
// tables: the instalment split (truncated, the last takes the rest), the card and crediário due
// dates, the first due date of a payment term, the payment codes of the lines, the running
// remainder with its refusals and the credit-limit test.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::vendas::faturamento {

using qv::data::Currency;
using qv::data::Date;

// n instalments of `total`: total / n truncated to cents for the first n-1, the rest on the last.
// n below 1 counts as 1.
std::vector<Currency> ParcelasTruncadas(Currency total, int n);

// Card instalments: the first on `bomPara`, each next `dias` days after the one before.
std::vector<Date> VencimentosCartao(Date bomPara, int dias, int n);
// Crediário: the first on `primeiro`, each next `dias` days later, or one calendar month later when
// `dias` is 0 (a day the month lacks becomes its last day, and the next step starts from there).
std::vector<Date> VencimentosCrediario(Date primeiro, int dias, int n);

// The payment term fields that place the first due date.
struct PrazoCrediario {
  int previsaoPrimeira = 0;  // 0: days after the title date; 1: a day of the month
  int diasPrimeira = 0;
  int diaMesEspecifico = 0;  // 0 with previsaoPrimeira 1: the 1st of next month
};
// The first due date of a title dated `dataTitulo`, entered `hoje`; `atual` when the term names no
// rule. A fixed day the month lacks (29 to 31) becomes the month's last day.
Date PrimeiroVencimento(const PrazoCrediario& prazo, Date dataTitulo, Date hoje, Date atual);
// The instalment count a term allows: 0 becomes 1, above the term's limit becomes the limit.
int ParcelasPermitidas(int pedidas, int permitidas);

// NF-e payment code of the card line: "03" when the last card read is a credit card, else "04".
std::string_view CodigoCartao(std::string_view tipoCartaoUltimo);

// What is still to receive, rounded to cents and never below zero.
Currency Restante(Currency total, Currency recebido);
inline constexpr std::string_view kRecebidoMaior = "Total recebido maior do que o valor total do pedido.";
inline constexpr std::string_view kExistemRestantes = "Existem valores restantes. Não é possível receber pedido!";
// The refusal of a receipt by its totals, or empty when it may be written; the texts name the document.
std::string RecusaTotais(Currency total, Currency recebido, std::string_view recebidoMaior = kRecebidoMaior,
                         std::string_view existemRestantes = kExistemRestantes);

// Whether a crediário of `valor` fits the customer's credit: unlimited, or a balance not below it.
bool LimiteAceita(bool ilimitado, Currency saldo, Currency valor);
// The refusal shown when it does not.
std::string MensagemLimite(Currency saldo, Currency valor);

// Number and description of crediário instalment i of n: "PED123-1/3",
// "REFERENTE AO PEDIDO PED123-1/3".
std::string NumeroTituloParcela(std::string_view numero, int i, int n);

}  // namespace qv::vendas::faturamento
