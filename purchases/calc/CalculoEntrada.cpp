#include "purchases/calc/CalculoEntrada.h"

#include "fiscal/nfe/calc/Exato.h"

namespace qv::compras::calc {

using qv::nfe::calc::Exato;
using qv::nfe::calc::kCem;
using qv::nfe::calc::kZero;
using qv::nfe::calc::Percentual;

Currency QuantidadeEntrada(Currency quantidade, char fatorMultDiv, Currency fator) {
  const Currency f = fator > 0 ? fator : Currency::FromInt(1);
  if (fatorMultDiv == 'D') return (Exato(quantidade) / Exato(f)).Quatro();
  return (Exato(quantidade) * Exato(f)).Quatro();
}

ValoresItem CalculaValoresItem(Currency quantidade, Currency valorUnitario, Currency desconto, bool percentual) {
  const Exato bruto = Exato(quantidade) * Exato(valorUnitario);
  ValoresItem v;
  v.VALORDESCONTO = percentual ? (bruto * Exato(desconto) / kCem).Arredonda() : Exato(desconto).Arredonda();
  v.VALORTOTAL = bruto.Arredonda();
  v.VALORTOTALLIQUIDO = (bruto - Exato(v.VALORDESCONTO)).Arredonda();
  return v;
}

Icms CalculaIcmsDigitado(int cst, Currency base, Currency aliquota, Currency percentualRedBc, Currency liquido) {
  switch (cst) {
    case 1: case 2: case 3: case 10: case 11: break;
    default: return {};
  }
  if (base > 0) return {base, Percentual(aliquota, base)};
  if (percentualRedBc > 0 && liquido > 0) {
    const Currency b = Percentual(percentualRedBc, liquido);
    return {b, Percentual(aliquota, b)};
  }
  return {base, kZero};
}

StCusto AjustaIcmsStCusto(bool viaXml, int cst, Currency stOriginal, Currency fcpStOriginal, Currency quantidade,
                          bool reverte) {
  StCusto r;
  if (cst != 9 && cst != 11) return r;
  if (!(stOriginal > 0)) return r;
  r.zeraSt = !reverte;
  if (!viaXml || !(quantidade > 0)) return r;
  const Currency soma = stOriginal + fcpStOriginal;
  const Currency sinal = Currency::FromInt(reverte ? -1 : 1);
  r.valorUnitario = (Exato(soma) / Exato(quantidade)).Arredonda() * sinal;
  r.total = soma * sinal;
  r.totalSt = -stOriginal * sinal;
  r.totalFcpSt = -fcpStOriginal * sinal;
  return r;
}

Currency CalculaPercentual(Currency aliquota, Currency base) { return base > 0 ? Percentual(aliquota, base) : kZero; }

Currency CalculaIpi(Currency ipi, bool percentual, Currency valorBruto) {
  return percentual ? Percentual(ipi, valorBruto) : Exato(ipi).Arredonda();
}

PisCofins CalculaPisCofins(int cst, Currency baseDigitada, Currency aliquotaDigitada, Currency liquido,
                           Currency aliquotaEmpresa) {
  if (cst == 0 || (cst >= 26 && cst <= 30)) return {};
  PisCofins r = (cst == 32 || cst == 33) ? PisCofins{baseDigitada, aliquotaDigitada, kZero}
                                         : PisCofins{liquido, aliquotaEmpresa, kZero};
  if (!(r.base > 0)) return {};
  r.valor = Percentual(r.aliquota, r.base);
  return r;
}

std::optional<Currency> CustoItem(Currency liquido, Currency frete, Currency seguro, Currency ipi, Currency outras,
                                  Currency st, Currency quantidadeEntrada) {
  if (quantidadeEntrada == 0) return std::nullopt;
  return (Exato(liquido + frete + seguro + ipi + outras + st) / Exato(quantidadeEntrada)).Quatro();
}

std::optional<Currency> MarkupCalculado(Currency venda, Currency custo) {
  if (custo == 0) return std::nullopt;
  return ((Exato(venda) / Exato(custo) - Exato(1)) * kCem).Arredonda();
}

std::optional<Livros> CalculaLivrosFiscais(int cst, Currency total, Currency baseIcms, Currency percentualRedBc) {
  switch (cst) {
    case 3: case 10: return Livros{percentualRedBc > 0 ? total - baseIcms : total, kZero};
    case 4: case 5: return Livros{total, kZero};
    case 6: case 7: case 8: case 9: case 11: return Livros{kZero, total};
    default: return std::nullopt;
  }
}

Currency ComposicaoTotal(const TotaisNota& t) {
  return t.produtos + t.st + t.fcpSt + t.frete + t.seguro + t.outras + t.ipi - (t.desconto + t.desoneracao);
}

bool ComparaTotalNota(const TotaisNota& t) { return ComposicaoTotal(t) == t.nota; }

std::vector<Divergencia> ComparaTotaisItens(const TotaisNota& c, const TotaisNota& i) {
  const std::pair<const char*, Currency TotaisNota::*> linhas[] = {
      {"Bc Icms", &TotaisNota::bcIcms},        {"Valor Icms", &TotaisNota::icms},
      {"Valor BC Icms ST", &TotaisNota::bcIcmsSt}, {"Valor Icms ST", &TotaisNota::st},
      {"Valor Frete", &TotaisNota::frete},     {"Valor Seguro", &TotaisNota::seguro},
      {"Valor Desconto", &TotaisNota::desconto}, {"Valor Despesas", &TotaisNota::outras},
      {"Valor IPI", &TotaisNota::ipi},         {"Valor Produtos", &TotaisNota::produtos},
      {"Valor FCP", &TotaisNota::fcp},         {"Valor FCP ST", &TotaisNota::fcpSt},
      {"Valor ICMS Desoneração", &TotaisNota::desoneracao}};
  std::vector<Divergencia> r;
  for (const auto& [texto, campo] : linhas)
    if (!(c.*campo == i.*campo)) r.push_back({texto, c.*campo, i.*campo});
  return r;
}

std::string ValoresNegativos(const TotaisNota& t) {
  const std::pair<Currency TotaisNota::*, const char*> linhas[] = {
      {&TotaisNota::nota, " - Valor total da nota. "},
      {&TotaisNota::produtos, " - Valor total dos produtos. "},
      {&TotaisNota::desconto, " - Valor total do desconto. "},
      {&TotaisNota::st, " - Valor total do icms de st. "},
      {&TotaisNota::frete, " - Valor total do frete. "},
      {&TotaisNota::seguro, " - Valor total do seguro. "},
      {&TotaisNota::outras, " - Valor total de outras despesas. "},
      {&TotaisNota::ipi, " - Valor total do ipi. "},
      {&TotaisNota::fcpSt, " - Valor total do fcp de st. "},
      {&TotaisNota::desoneracao, " - Valor total do icms desonerado. "},
      {&TotaisNota::bcIcms, " - Valor total da base de cálculo icms. "},
      {&TotaisNota::icms, " - Valor total do icms. "}};
  std::string r;
  for (const auto& [campo, texto] : linhas)
    if (t.*campo < 0) r += std::string(texto) + "\r\n";
  return r;
}

std::chrono::year_month_day VencimentoParcela(std::chrono::year_month_day primeiro, int k) {
  using namespace std::chrono;
  const year_month ym = year_month(primeiro.year(), primeiro.month()) + months(k);
  const day ultimo = year_month_day_last(ym.year(), month_day_last(ym.month())).day();
  return year_month_day(ym.year(), ym.month(), primeiro.day() > ultimo ? ultimo : primeiro.day());
}

bool MesFechado(std::chrono::year_month_day ultimoFechamento, std::chrono::year_month_day entrada) {
  using namespace std::chrono;
  return year_month(ultimoFechamento.year(), ultimoFechamento.month()) >= year_month(entrada.year(), entrada.month());
}

}  // namespace qv::compras::calc
