/*
 * Does the arithmetic and the code conversions for entering a purchase invoice: quantities, item
 * values, taxes, cost, markup, note totals, due dates and CFOP keys. The functions keep no state
 * and reach no database, so a result depends only on the arguments. Money comes in as Currency,
 * products and quotients are worked out in Exato, and rounding is applied where a result is
 * produced, by Quatro or Arredonda. Where a calculation doesn't apply, the functions answer zeros,
 * an empty optional, 0 or -1 instead of throwing.
 */
#include "purchases/calc/CalculoEntrada.h"

#include "fiscal/nfe/calc/Exato.h"

namespace qv::compras::calc {

using qv::nfe::calc::Exato;
using qv::nfe::calc::kCem;
using qv::nfe::calc::kZero;
using qv::nfe::calc::Percentual;

Currency QuantidadeEntrada(Currency quantidade, char fatorMultDiv, Currency fator) {
  // A missing or negative factor counts as 1, which also keeps the division below from meeting a
  // zero. With a factor of 12, 'D' turns 120 into 10, and any other letter turns 10 into 120.
  const Currency f = fator > 0 ? fator : Currency::FromInt(1);
  if (fatorMultDiv == 'D') return (Exato(quantidade) / Exato(f)).Quatro();
  return (Exato(quantidade) * Exato(f)).Quatro();
}

ValoresItem CalculaValoresItem(Currency quantidade, Currency valorUnitario, Currency desconto, bool percentual) {
  const Exato bruto = Exato(quantidade) * Exato(valorUnitario);
  ValoresItem v;
  // The discount is rounded before it is subtracted, so the net value agrees with the discount
  // shown. For 10 units at 5.00 with 10 percent off, the discount is 5.00, the total 50.00 and the
  // net 45.00.
  v.VALORDESCONTO = percentual ? (bruto * Exato(desconto) / kCem).Arredonda() : Exato(desconto).Arredonda();
  v.VALORTOTAL = bruto.Arredonda();
  v.VALORTOTALLIQUIDO = (bruto - Exato(v.VALORDESCONTO)).Arredonda();
  return v;
}

Icms CalculaIcmsDigitado(int cst, Currency base, Currency aliquota, Currency percentualRedBc, Currency liquido) {
  switch (cst) {
    // Only these keys carry a typed ICMS; for the others the typed base and rate are ignored and
    // the result is the default one.
    case 1: case 2: case 3: case 10: case 11: break;
    default: return {};
  }
  // A typed base wins over the one derived from the reduction percentage.
  if (base > 0) return {base, Percentual(aliquota, base)};
  if (percentualRedBc > 0 && liquido > 0) {
    // The percentage is the share of the net value that is taxed, not the share removed: 60 on a
    // net of 200 gives a base of 120, and a rate of 18 then gives 21.60.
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
  // Set before the XML and quantity tests, so a typed invoice also gets this flag even though its
  // amounts stay at their defaults.
  r.zeraSt = !reverte;
  if (!viaXml || !(quantidade > 0)) return r;
  const Currency soma = stOriginal + fcpStOriginal;
  const Currency sinal = Currency::FromInt(reverte ? -1 : 1);
  // The unit value is rounded before the sign is applied, so reversing takes back exactly what was
  // added. With an ST of 10, an FCP ST of 2 and a quantity of 4, the unit value rises by 3 and the
  // total by 12, while the ST totals fall by 10 and 2; `reverte` flips all four signs.
  r.valorUnitario = (Exato(soma) / Exato(quantidade)).Arredonda() * sinal;
  r.total = soma * sinal;
  r.totalSt = -stOriginal * sinal;
  r.totalFcpSt = -fcpStOriginal * sinal;
  return r;
}

Currency CalculaPercentual(Currency aliquota, Currency base) { return base > 0 ? Percentual(aliquota, base) : kZero; }

Currency CalculaIpi(Currency ipi, bool percentual, Currency valorBruto) {
  // `ipi` is a rate over the gross value or an amount already in money, depending on `percentual`.
  return percentual ? Percentual(ipi, valorBruto) : Exato(ipi).Arredonda();
}

PisCofins CalculaPisCofins(int cst, Currency baseDigitada, Currency aliquotaDigitada, Currency liquido,
                           Currency aliquotaEmpresa) {
  // These keys give no contribution at all. Keys 32 and 33 use the typed base and rate, and the
  // remaining ones use the item's net value with the company's rate.
  if (cst == 0 || (cst >= 26 && cst <= 30)) return {};
  PisCofins r = (cst == 32 || cst == 33) ? PisCofins{baseDigitada, aliquotaDigitada, kZero}
                                         : PisCofins{liquido, aliquotaEmpresa, kZero};
  // Without a positive base the rate is dropped too, so the whole result is zero.
  if (!(r.base > 0)) return {};
  r.valor = Percentual(r.aliquota, r.base);
  return r;
}

std::optional<Currency> CustoItem(Currency liquido, Currency frete, Currency seguro, Currency ipi, Currency outras,
                                  Currency st, Currency quantidadeEntrada) {
  // No cost exists for a zero quantity, and the empty answer keeps that apart from a cost of 0.
  // Otherwise a net of 100 plus 20 of charges over 10 units gives 12.0000.
  if (quantidadeEntrada == 0) return std::nullopt;
  return (Exato(liquido + frete + seguro + ipi + outras + st) / Exato(quantidadeEntrada)).Quatro();
}

std::optional<Currency> MarkupCalculado(Currency venda, Currency custo) {
  // An empty answer means the markup can't be computed, unlike a real markup of 0, which is what a
  // sale price equal to the cost gives.
  if (custo == 0) return std::nullopt;
  return ((Exato(venda) / Exato(custo) - Exato(1)) * kCem).Arredonda();
}

std::optional<Livros> CalculaLivrosFiscais(int cst, Currency total, Currency baseIcms, Currency percentualRedBc) {
  switch (cst) {
    // With a reduced base, only the part left outside the ICMS base goes to the first value: a
    // total of 100 with a base of 60 gives 40. Without a reduction the whole total goes there.
    case 3: case 10: return Livros{percentualRedBc > 0 ? total - baseIcms : total, kZero};
    case 4: case 5: return Livros{total, kZero};
    case 6: case 7: case 8: case 9: case 11: return Livros{kZero, total};
    default: return std::nullopt;
  }
}

Currency ComposicaoTotal(const TotaisNota& t) {
  // Products of 100 with 10 of ST, 5 of freight and 8 of discount make 107. The exempted ICMS is
  // subtracted just like the discount.
  return t.produtos + t.st + t.fcpSt + t.frete + t.seguro + t.outras + t.ipi - (t.desconto + t.desoneracao);
}

// The match is exact, so a difference of one cent already fails.
bool ComparaTotalNota(const TotaisNota& t) { return ComposicaoTotal(t) == t.nota; }

std::vector<Divergencia> ComparaTotaisItens(const TotaisNota& c, const TotaisNota& i) {
  // Each label is tied to a member pointer, so one loop compares every pair and the table's order
  // is the order of the answer. The note's total is not in the table; ComparaTotalNota is the
  // check for it.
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
  // Each negative total adds its own line; zero is accepted, and an empty text means none was
  // negative.
  for (const auto& [campo, texto] : linhas)
    if (t.*campo < 0) r += std::string(texto) + "\r\n";
  return r;
}

std::chrono::year_month_day VencimentoParcela(std::chrono::year_month_day primeiro, int k) {
  using namespace std::chrono;
  // The month is counted from the first due date, not from the previous instalment, so a short
  // month doesn't shift the later ones. Starting on 31 January, k = 1 falls on the last day of
  // February and k = 2 on 31 March again.
  const year_month ym = year_month(primeiro.year(), primeiro.month()) + months(k);
  const day ultimo = year_month_day_last(ym.year(), month_day_last(ym.month())).day();
  return year_month_day(ym.year(), ym.month(), primeiro.day() > ultimo ? ultimo : primeiro.day());
}

bool MesFechado(std::chrono::year_month_day ultimoFechamento, std::chrono::year_month_day entrada) {
  using namespace std::chrono;
  // Days are ignored: a closing dated 10 March closes all of March and every month before it.
  return year_month(ultimoFechamento.year(), ultimoFechamento.month()) >= year_month(entrada.year(), entrada.month());
}

namespace {

// A run of supplier keys [de, ate] and where it lands: `para` + offset when it maps key by key,
// `para` for all of it otherwise.
struct FaixaCfop {
  int de, ate, para;
  bool umAUm;
};
// The ranges are ascending and cover 1 to 528 with no gap or overlap, so each key has exactly one
// row; keep that when editing. Conversion runs in both directions but can't always be undone: 9
// goes to 242, while 242 goes to 2.
constexpr FaixaCfop kConversaoCfop[] = {
    {1, 2, 242, true}, {3, 3, 250, false}, {4, 4, 252, false}, {5, 7, 255, true}, {8, 8, 259, false},
    {9, 9, 242, false}, {10, 10, 260, false}, {11, 12, 262, true}, {13, 13, 242, false}, {14, 16, 264, true},
    {17, 17, 242, false}, {18, 19, 269, true}, {20, 21, 270, false}, {22, 26, 271, true}, {27, 33, 277, true},
    {34, 39, 285, true}, {40, 45, 292, true}, {46, 46, 300, false}, {47, 49, 302, false}, {50, 53, 304, true},
    {54, 56, 310, true}, {57, 57, 242, false}, {58, 67, 316, true}, {68, 68, 242, false}, {69, 69, 326, false},
    {70, 72, 328, true}, {73, 79, 335, true}, {80, 105, 344, true}, {106, 111, 373, true},
    {112, 112, 387, false}, {113, 113, 389, false}, {114, 116, 392, true}, {117, 117, 396, false},
    {118, 118, 378, false}, {119, 119, 397, false}, {120, 121, 399, true}, {122, 122, 378, false},
    {123, 125, 401, true}, {126, 126, 378, false}, {127, 128, 406, true}, {129, 130, 407, false},
    {131, 135, 408, true}, {136, 142, 414, true}, {143, 148, 422, true}, {149, 154, 429, true},
    {155, 155, 437, false}, {156, 158, 439, false}, {159, 162, 441, true}, {163, 165, 447, true},
    {166, 167, 451, false}, {168, 178, 452, true}, {179, 185, 467, true}, {186, 210, 476, true},
    {211, 216, 502, true}, {217, 217, 507, false}, {218, 223, 510, true}, {224, 226, 517, true},
    {227, 232, 507, false}, {233, 237, 521, true}, {238, 239, 507, false}, {240, 241, 527, true},
    {242, 249, 2, false}, {250, 250, 3, false}, {251, 251, 1, false}, {252, 254, 4, false}, {255, 257, 5, true},
    {258, 258, 2, false}, {259, 259, 8, false}, {260, 260, 10, false}, {261, 261, 1, false},
    {262, 263, 11, true}, {264, 266, 14, true}, {267, 268, 15, false}, {269, 270, 18, true},
    {271, 275, 22, true}, {276, 276, 19, false}, {277, 283, 27, true}, {284, 284, 29, false},
    {285, 290, 34, true}, {291, 291, 36, false}, {292, 297, 40, true}, {298, 299, 42, false},
    {300, 303, 47, false}, {304, 307, 50, true}, {308, 309, 53, false}, {310, 312, 54, true},
    {313, 313, 20, false}, {314, 314, 83, false}, {315, 315, 19, false}, {316, 325, 58, true},
    {326, 326, 69, false}, {327, 327, 66, false}, {328, 330, 70, true}, {331, 333, 71, false},
    {334, 334, 78, false}, {335, 341, 73, true}, {342, 343, 79, false}, {344, 369, 80, true},
    {370, 372, 109, false}, {373, 376, 106, true}, {377, 382, 111, false}, {383, 384, 102, false},
    {385, 386, 111, false}, {387, 387, 112, false}, {388, 388, 110, false}, {389, 391, 113, false},
    {392, 394, 114, true}, {395, 395, 112, false}, {396, 396, 117, false}, {397, 397, 119, false},
    {398, 398, 110, false}, {399, 400, 120, true}, {401, 403, 123, true}, {404, 405, 124, false},
    {406, 407, 127, true}, {408, 412, 131, true}, {413, 413, 128, false}, {414, 420, 136, true},
    {421, 421, 138, false}, {422, 427, 143, true}, {428, 428, 145, false}, {429, 434, 149, true},
    {435, 436, 151, false}, {437, 439, 156, false}, {440, 440, 121, false}, {441, 444, 159, true},
    {445, 446, 162, false}, {447, 449, 163, true}, {450, 450, 189, false}, {451, 451, 166, false},
    {452, 462, 168, true}, {463, 465, 177, false}, {466, 466, 184, false}, {467, 473, 179, true},
    {474, 475, 185, false}, {476, 500, 186, true}, {501, 501, 214, false}, {502, 507, 211, true},
    {508, 509, 216, false}, {510, 516, 218, true}, {517, 519, 224, true}, {520, 520, 222, false},
    {521, 526, 233, true}, {527, 528, 240, true}};

}  // namespace

int ConverteCfopEntrada(int codigoCfop) {
  for (const auto& f : kConversaoCfop)
    if (codigoCfop >= f.de && codigoCfop <= f.ate) return f.umAUm ? f.para + (codigoCfop - f.de) : f.para;
  // Reached only for keys outside the table, so 0 means there is no conversion.
  return 0;
}

int LocalizaVinculo(const std::vector<VinculoFornecedor>& vinculos, std::string_view codigoFornecedor,
                    std::string_view codigoBarras, bool comparaCodigoBarras) {
  // An empty barcode on the item turns the pair comparison off, and the supplier code alone then
  // decides.
  const bool porPar = comparaCodigoBarras && !codigoBarras.empty();
  for (std::size_t i = 0; i < vinculos.size(); ++i) {
    const auto& v = vinculos[i];
    if (v.CODPRODUTOFORNECEDOR != codigoFornecedor) continue;
    if (porPar && v.CODIGOBARRASVINCULO != codigoBarras) continue;
    // The first match wins, so the order of `vinculos` matters, and the answer is an index into
    // that same list.
    return static_cast<int>(i);
  }
  return -1;
}

std::string CfopComPonto(std::string_view cfop) {
  // "5102" becomes "5.102"; text of any other length, including one already dotted, comes back as
  // it is.
  if (cfop.size() != 4) return std::string(cfop);
  return std::string(cfop.substr(0, 1)) + "." + std::string(cfop.substr(1));
}

int OrigemEntrada(int origemFornecedor, int tipoImposto) {
  // For tax type 3 the supplier's origin is kept. For the others, 1 becomes 2 and 6 becomes 7, and
  // the remaining origins pass through.
  if (tipoImposto == 3) return origemFornecedor;
  if (origemFornecedor == 1) return 2;
  if (origemFornecedor == 6) return 7;
  return origemFornecedor;
}

IpiEntrada IpiXml(Currency vIpi, Currency quantidade, int tipoImposto, int tipoEmpresa) {
  // For tax type 3 or a nonzero company type, the whole IPI goes to the third value and the first
  // two stay zero.
  if (tipoImposto == 3 || tipoEmpresa != 0) return {kZero, kZero, vIpi};
  // An IPI of 30 over 4 units gives 7.50 each. With no quantity the unit value is zero, but the
  // IPI total is still returned.
  const Currency unitario = quantidade > 0 ? (Exato(vIpi) / Exato(quantidade)).Arredonda() : kZero;
  return {unitario, vIpi, kZero};
}

std::optional<StRetidoXml> StRetido(int cst, const GrupoIcmsXml& i) {
  // Key 9 takes the retained and destination ST fields, while key 2 has only a base and an ST
  // value, so its other values are zero.
  if (cst == 9) return StRetidoXml{i.vBCSTRet, i.pST, i.vICMSSubstituto, i.vICMSSTRet, i.vBCSTDest, i.vICMSSTDest};
  if (cst == 2) return StRetidoXml{i.vBCST, kZero, kZero, i.vICMSST, kZero, kZero};
  return std::nullopt;
}

std::optional<AjusteCreditoSimples> CreditoSimplesES(int tipoImposto, std::string_view ufEmpresa, Currency pCredSN,
                                                     Currency vCredICMSSN, Currency liquido) {
  // All three conditions must hold: tax type 2, a company in ES and a credit rate above 0.
  if (tipoImposto != 2 || ufEmpresa != "ES" || !(pCredSN > 0)) return std::nullopt;
  return AjusteCreditoSimples{116, "ES10000107", liquido, pCredSN, vCredICMSSN, kZero};
}

ParteIbsCbs CalculaParteIbsCbs(Currency base, ParteIbsCbs p) {
  // The reduction cuts the rate, not the base: a rate of 10 reduced by 60 percent becomes 4.0000.
  // It must come first, since the deferral and the value both use it.
  p.efetiva = p.reducao > kZero ? (Exato(p.aliquota) * (kCem - p.reducao) / kCem).Quatro() : p.aliquota;
  p.diferimento = (Exato(base) * p.efetiva / kCem * p.percDiferimento / kCem).Arredonda();
  // On a base of 1000 at an effective rate of 4, the tax is 40. A deferral of 25 percent removes
  // 10, leaving 30 before any returned amount is taken off.
  p.valor = Percentual(p.efetiva, base) - p.diferimento - p.devolvido;
  return p;
}

}  // namespace qv::compras::calc
