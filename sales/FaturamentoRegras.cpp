/*
 * Splits a receipt total into instalments, places their due dates and decides whether the totals
 * or the credit balance allow it to be written. Every function works from its arguments alone,
 * with no shared state, so calls may come in any order. Amounts and dates come back as separate
 * vectors that match by index when built with the same count.
 */
#include "sales/FaturamentoRegras.h"

#include <algorithm>

namespace qv::vendas::faturamento {

namespace {

constexpr std::int64_t kCentavo = Currency::kEscala / 100;

// Steps an impossible day back to the month's last: 31 in April gives 30. The stop at 28 ends the
// loop even if the month itself is invalid.
Date DiaNoMes(int ano, int mes, int dia) {
  while (!Date::Valida(ano, mes, dia) && dia > 28) --dia;
  return Date(ano, mes, dia);
}

Date MesSeguinte(Date d, int dia) {
  const int mes = d.Mes() == 12 ? 1 : d.Mes() + 1;
  const int ano = d.Mes() == 12 ? d.Ano() + 1 : d.Ano();
  return DiaNoMes(ano, mes, dia);
}

}  // namespace

std::vector<Currency> ParcelasTruncadas(Currency total, int n) {
  n = std::max(n, 1);
  // Truncated toward zero at the cent, as the screens always did.
  const std::int64_t parcela = total.Raw() / n / kCentavo * kCentavo;
  std::vector<Currency> r(static_cast<std::size_t>(n), Currency::FromRaw(parcela));
  // Taking the remainder here keeps the sum exact: 100.00 in 3 gives 33.33, 33.33 and 33.34.
  r.back() = total - Currency::FromRaw(parcela * (n - 1));
  return r;
}

std::vector<Date> VencimentosCartao(Date bomPara, int dias, int n) {
  std::vector<Date> r;
  for (int i = 0; i < std::max(n, 1); ++i) r.push_back(bomPara.AddDias(i * dias));
  return r;
}

std::vector<Date> VencimentosCrediario(Date primeiro, int dias, int n) {
  std::vector<Date> r{primeiro};
  for (int i = 1; i < n; ++i) r.push_back(dias == 0 ? r.back().AddMeses(1) : r.back().AddDias(dias));
  return r;
}

Date PrimeiroVencimento(const PrazoCrediario& prazo, Date dataTitulo, Date hoje, Date atual) {
  if (prazo.previsaoPrimeira == 0) return dataTitulo.AddDias(prazo.diasPrimeira);
  if (prazo.previsaoPrimeira != 1) return atual;
  const int d = prazo.diaMesEspecifico;
  if (d == 0) return MesSeguinte(hoje, 1);
  if (d < dataTitulo.Dia()) return MesSeguinte(hoje, d);
  return DiaNoMes(hoje.Ano(), hoje.Mes(), d);
}

int ParcelasPermitidas(int pedidas, int permitidas) {
  if (pedidas < 1) return 1;
  // A limit of 0 or less means no limit: 12 asked stays 12, but becomes 6 under a limit of 6.
  return permitidas > 0 && pedidas > permitidas ? permitidas : pedidas;
}

std::string_view CodigoCartao(std::string_view tipoCartaoUltimo) { return tipoCartaoUltimo == "C" ? "03" : "04"; }

Currency Restante(Currency total, Currency recebido) {
  const Currency r = (total - recebido).Arredonda(2);
  return r < 0 ? Currency() : r;
}

std::string RecusaTotais(Currency total, Currency recebido, std::string_view recebidoMaior,
                         std::string_view existemRestantes) {
  // Must be tested first, because Restante turns an excess into zero. This comparison is
  // unrounded, while a shortfall that rounds to zero cents passes.
  if (total < recebido) return std::string(recebidoMaior);
  if (Restante(total, recebido) > 0) return std::string(existemRestantes);
  return {};
}

bool LimiteAceita(bool ilimitado, Currency saldo, Currency valor) { return ilimitado || saldo >= valor; }

std::string MensagemLimite(Currency saldo, Currency valor) {
  const std::string brancos(13, ' ');
  return "Saldo do cliente é menor que o valor apresentado. Operação não pode ser concluída!\r" + brancos +
         "\rSaldo Cliente:  R$" + saldo.Formata(2) + "\r" + brancos + "\rValor Informado: R$" + valor.Formata(2);
}

// `i` is printed as given, so callers count from 1.
std::string NumeroTituloParcela(std::string_view numero, int i, int n) {
  return std::string(numero) + "-" + std::to_string(i) + "/" + std::to_string(n);
}

}  // namespace qv::vendas::faturamento
