/*
 * Pure calculations over amounts, dates and texts, with no shared state but the table of month
 * names. Schedules lean on DiaNoMes to keep a wanted day inside its month, and on a separate rule
 * that holds days above 28 to 28 February, leap years included. Amounts are split so that the last
 * instalment absorbs the rounding.
 */
#include "finance/receber/Parcelamento.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/data/CurrencyAbnt.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

namespace qv::finance::receber {

namespace {

// The position gives the month number less one, so the order matters to both RetornaMesFiltro and
// NomeMes.
constexpr std::array<const char*, 12> kMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Steps to the first of the next month and back one day, so leap years come out right: February
// 2024 gives 29.
int DiasNoMes(int ano, int mes) {
  return Date(ano, mes, 1).AddMeses(1).AddDias(-1).Dia();
}

std::string MesAno(Date d) { return d.Formata("mm/yyyy"); }

}  // namespace

std::vector<Currency> DivideEmParcelas(Currency total, int n) {
  n = std::max(n, 1);
  const Currency parcela = qv::data::ArredondaAbnt(total, n);
  std::vector<Currency> parcelas(static_cast<std::size_t>(n), parcela);
  // The remainder goes here: if 100.00 in 3 rounds to 33.33 each, the last is 100.00 - 66.66 =
  // 33.34.
  parcelas.back() = total - parcela * (n - 1);
  return parcelas;
}

// Each date is derived from the one before, not from the base. Day 31 from a January 2025 base
// with n = 3 gives 31 January, 28 February and 28 March, as the last date is not moved back to day
// 31. An empty base date or n below 1 gives an empty list.
std::vector<Date> VencimentosParcelas(Date base, int n, bool diaFixo, int dia) {
  std::vector<Date> datas;
  if (n < 1 || base.IsZero()) return datas;
  auto fevereiro28 = [&](Date d) { return dia >= 29 && d.Mes() == 2 ? Date(d.Ano(), 2, 28) : d; };
  datas.push_back(diaFixo ? fevereiro28(DiaNoMes(base.Ano(), base.Mes(), dia)) : base);
  for (int i = 2; i <= n; ++i) {
    const Date anterior = datas.back();
    if (!diaFixo) {
      datas.push_back(anterior.AddDias(30));
      continue;
    }
    Date d = anterior.AddMeses(1);
    if (i < n) {
      if (dia >= 29 && d.Mes() == 2) {
        d = Date(d.Ano(), 2, 28);
      } else if (d.Dia() < dia && d.Mes() != 2) {
        d = DiaNoMes(d.Ano(), d.Mes(), dia);
      }
    }
    datas.push_back(d);
  }
  return datas;
}

int RetornaMesFiltro(std::string_view mes) {
  const std::string_view m = qv::text::Apara(mes);
  // The match is exact, so case and accents count: "março" or "Marco" gives 0.
  for (std::size_t i = 0; i < kMeses.size(); ++i)
    if (m == kMeses[i]) return static_cast<int>(i) + 1;
  return 0;
}

std::string NomeMes(int mes) { return mes >= 1 && mes <= 12 ? kMeses[static_cast<std::size_t>(mes - 1)] : ""; }

// A day below 1 becomes 1.
Date DiaNoMes(int ano, int mes, int dia) { return Date(ano, mes, std::clamp(dia, 1, DiasNoMes(ano, mes))); }

int AnoMensalidade(int mes, Date hoje) { return mes >= hoje.Mes() ? hoje.Ano() : hoje.Ano() + 1; }

std::string NumeroMensalidade(std::int64_t codigoExterno, Date vencimento) {
  return std::to_string(codigoExterno) + "-" + MesAno(vencimento);
}

std::string DescricaoMensalidade(Date vencimento) {
  return qv::text::Maiusculas("MENSAL.  - REF." + NomeMes(vencimento.Mes()) + "/" + vencimento.Formata("yyyy"));
}

std::vector<Date> VencimentosAnuidade(int mes, int dia, int ano) {
  std::vector<Date> datas;
  for (int i = 0; i < 12; ++i) {
    // The month advances before it is used, so the plan month itself comes last: plan month 12 of
    // 2025 gives January to December 2026.
    if (++mes > 12) {
      mes = 1;
      ++ano;
    }
    datas.push_back(DiaNoMes(ano, mes, mes == 2 && dia > 28 ? 28 : dia));
  }
  return datas;
}

std::string NumeroAnuidade(Date vencimento) { return "ANU-" + MesAno(vencimento); }

std::string DescricaoAnuidade(Date vencimento) { return "ANUIDADE  - REF. " + MesAno(vencimento); }

Currency AcrescimoRenegociacao(Currency valor, std::string_view texto) {
  std::string t(qv::text::Apara(texto));
  const bool percentual = !t.empty() && t.back() == '%';
  if (percentual) t.pop_back();
  const auto lido = Currency::Parse(t);
  // Unreadable text returns the same zero as a typed 0, so the caller cannot tell them apart.
  if (!lido) return {};
  if (!percentual) return *lido;
  // rate x value / 100, rounded once.
  using qv::data::Int128;
  // Both raw values carry the scale, hence kEscala twice in the divisor: 20% of 150.00 gives
  // 30.00. The product is widened first so it has room before the division.
  return Currency::ArredondaAbnt(static_cast<Int128>(lido->Raw()) * valor.Raw(),
                                 static_cast<Int128>(100) * Currency::kEscala * Currency::kEscala);
}

Currency ValorRestante(Currency total, const std::vector<Currency>& parcelas) {
  Currency soma;
  for (const auto& p : parcelas) soma += p;
  return total > soma ? total - soma : Currency();
}

bool SomaConfere(Currency total, const std::vector<Currency>& parcelas) {
  Currency soma;
  for (const auto& p : parcelas) soma += p;
  return qv::data::ArredondaAbnt(soma) == qv::data::ArredondaAbnt(total);
}

std::string NumeroParcela(std::string_view numero, int parcela, int total) {
  return qv::data::utf8::Truncate(std::string(numero) + "-" + std::to_string(parcela) + "/" + std::to_string(total), 20);
}

}  // namespace qv::finance::receber
