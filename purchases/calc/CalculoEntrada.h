#pragma once
// The arithmetic of an inbound invoice's items, titles and totals: pure rules on the platform's money
// type with the shared rounding, no Qt, no server. The window keeps the state guards and calls these.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Currency.h"

namespace qv::compras::calc {

using qv::data::Currency;

// The quantity that enters stock: the invoiced quantity multiplied ('M') or divided ('D') by the
// product's entry factor, to four decimals. A factor below zero counts as 1; a factor of zero also
// counts as 1, since neither multiplying nor dividing by it leaves a quantity to book.
Currency QuantidadeEntrada(Currency quantidade, char fatorMultDiv, Currency fator);

// The values of a typed item: the discount is a percentage of quantity × unit value or an amount.
struct ValoresItem {
  Currency VALORTOTAL;
  Currency VALORDESCONTO;
  Currency VALORTOTALLIQUIDO;
  bool operator==(const ValoresItem&) const = default;
};
ValoresItem CalculaValoresItem(Currency quantidade, Currency valorUnitario, Currency desconto, bool percentual);

// Typed ICMS. `cst` is the CST register key; only keys 1, 2, 3, 10 and 11 carry ICMS. A typed base
// gives rate × base; without a base, a reduction share on the net value gives the base (the share
// kept: 40 % of 100 is 40.00) and its ICMS.
struct Icms {
  Currency VALORBCICMS;
  Currency VALORICMS;
  bool operator==(const Icms&) const = default;
};
Icms CalculaIcmsDigitado(int cst, Currency base, Currency aliquota, Currency percentualRedBc, Currency liquido);

// ST taken into cost (CST keys 9 and 11 with ST): on an XML item the supplier's ST and FCP-ST move
// into the unit value and the totals; every invoice then clears the item's ST fields. `reverte` undoes
// it when the CST returns to the supplier's.
struct StCusto {
  Currency valorUnitario;    // change of VALORUNITARIO
  Currency total;            // change of VALORTOTAL / VALORTOTALLIQUIDO and of the products total
  Currency totalSt;          // change of the header's ST total
  Currency totalFcpSt;       // change of the header's FCP-ST total
  bool zeraSt = false;       // the item's ST fields become 0
  bool operator==(const StCusto&) const = default;
};
StCusto AjustaIcmsStCusto(bool viaXml, int cst, Currency stOriginal, Currency fcpStOriginal, Currency quantidade,
                          bool reverte = false);

// A rate of a base, rounded; nothing without a base.
Currency CalculaPercentual(Currency aliquota, Currency base);
// IPI of a typed item: a percentage of the gross value or an amount.
Currency CalculaIpi(Currency ipi, bool percentual, Currency valorBruto);

// PIS or COFINS of an item by its CST register key: 32 and 33 keep the typed base and rate; 26 to 30
// and 0 carry nothing; any other key takes the net value as base and the company's rate. A negative
// base carries nothing.
struct PisCofins {
  Currency base;
  Currency aliquota;
  Currency valor;
  bool operator==(const PisCofins&) const = default;
};
PisCofins CalculaPisCofins(int cst, Currency baseDigitada, Currency aliquotaDigitada, Currency liquido,
                           Currency aliquotaEmpresa);

// Unit cost of the item as shown: (net + freight + insurance + IPI + other + ST) / entry quantity;
// nothing for a zero quantity.
std::optional<Currency> CustoItem(Currency liquido, Currency frete, Currency seguro, Currency ipi, Currency outras,
                                  Currency st, Currency quantidadeEntrada);
// (sale / cost − 1) × 100; nothing for a zero cost.
std::optional<Currency> MarkupCalculado(Currency venda, Currency custo);

// Exempt and other amounts of the fiscal books by CST key; other keys leave the item's amounts as
// they are (nothing returned).
struct Livros {
  Currency VALORISENTO;
  Currency VALOROUTROS;
  bool operator==(const Livros&) const = default;
};
std::optional<Livros> CalculaLivrosFiscais(int cst, Currency total, Currency baseIcms, Currency percentualRedBc);

// The totals of an invoice's header, or the same sums over its items (products: the items whose
// INDICADORTOTAL is 1).
struct TotaisNota {
  Currency produtos, st, fcpSt, frete, seguro, outras, ipi, desconto, desoneracao;
  Currency bcIcms, icms, bcIcmsSt, fcp, nota;
};
// products + ST + FCP-ST + freight + insurance + other + IPI − (discount + relief).
Currency ComposicaoTotal(const TotaisNota& t);
// The composition against the invoice total, exact at four decimals.
bool ComparaTotalNota(const TotaisNota& t);

// A header total that differs from its items' sum: the row of the totals dialog.
struct Divergencia {
  std::string DESCRICAO;
  Currency VALOR;
  Currency VALORITEM;
  bool operator==(const Divergencia&) const = default;
};
std::vector<Divergencia> ComparaTotaisItens(const TotaisNota& cabecalho, const TotaisNota& itens);

// The lines of the negative header totals, each ending in CR LF; empty when none is negative.
std::string ValoresNegativos(const TotaisNota& t);

// Instalment k (0 = the row itself) of a payable: the due date k months on, the day clamped to the
// month's last, the value repeated.
std::chrono::year_month_day VencimentoParcela(std::chrono::year_month_day primeiro, int k);

// An entry date is refused while the month of the company's last stock closing ends on or after the
// month of the entry.
bool MesFechado(std::chrono::year_month_day ultimoFechamento, std::chrono::year_month_day entrada);

// The CFOP register key under which the company books an entry, from the key on the supplier's
// document (exits become entries and entries exits); 0 for a key outside the register's 1 to 528.
int ConverteCfopEntrada(int codigoCfop);

// A stored link of a supplier's product code (and the barcode it had) to a product of the company.
struct VinculoFornecedor {
  std::string CODPRODUTOFORNECEDOR;
  std::string CODIGOBARRASVINCULO;
};
// The first link of an item of the supplier's file, or -1. With `comparaCodigoBarras` and a barcode
// on the item, the pair supplier code and barcode must both be equal; otherwise the supplier code
// alone. Equal means the whole text, case included: a code that only begins another's is another
// product.
int LocalizaVinculo(const std::vector<VinculoFornecedor>& vinculos, std::string_view codigoFornecedor,
                    std::string_view codigoBarras, bool comparaCodigoBarras);

// ---- items of a supplier's NF-e ----

// The supplier's four-digit CFOP as the register writes it: "5102" -> "5.102"; other texts as they are.
std::string CfopComPonto(std::string_view cfop);

// The origin the company records for the supplier's origin: outside Simples Nacional (regime 3) goods
// imported directly (1) or without a national similar imported directly (6) are, for the buyer,
// bought in the domestic market (2, 7).
int OrigemEntrada(int origemFornecedor, int tipoImposto);

// The IPI of a supplier's item: kept apart by companies of Simples Nacional and by industries, taken
// into the cost by everyone else (unit value, gross and net totals grow, the IPI fields empty).
struct IpiEntrada {
  Currency valorUnitario;  // added to VALORUNITARIO
  Currency total;          // added to VALORTOTAL and VALORTOTALLIQUIDO
  Currency ipi;            // IPI and VALORIPI of the item
  bool operator==(const IpiEntrada&) const = default;
};
IpiEntrada IpiXml(Currency vIpi, Currency quantidade, int tipoImposto, int tipoEmpresa);

// The ST a supplier's item brings as already retained, by the CST register key of the item: key 9
// (60) the supplier's retained group; key 2 (10) the ST charged on this sale, the own ICMS staying in
// its own field; other keys nothing.
struct StRetidoXml {
  Currency VALORBCICMSSTRETIDO, PERCENTUALST, VALORICMSSUBSTITUTO, VALORICMSSTRETIDO, VALORBCICMSSTRETIDODEST,
      VALORICMSSTRETIDODEST;
  bool operator==(const StRetidoXml&) const = default;
};
struct GrupoIcmsXml {
  Currency vBCST, vICMSST, vBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCSTDest, vICMSSTDest;
};
std::optional<StRetidoXml> StRetido(int cst, const GrupoIcmsXml& icms);

// The credit a Simples supplier grants (pCredSN), booked by a company of regime 2 in Espírito Santo
// as the item's C197 adjustment ES10000107 (register key 116); nothing otherwise.
struct AjusteCreditoSimples {
  int CODAJUSTEAPURACAO = 0;
  std::string CODIGOEXAJAAPURACAO;
  Currency VALORBCICMSAJUSTEAPURACAO, ALIQUOTAICMSAJUSTEAPURACAO, VALORICMSAJUSTEAPURACAO, VALOROUTROSAJUSTEAPURACAO;
  bool operator==(const AjusteCreditoSimples&) const = default;
};
std::optional<AjusteCreditoSimples> CreditoSimplesES(int tipoImposto, std::string_view ufEmpresa, Currency pCredSN,
                                                     Currency vCredICMSSN, Currency liquido);

// One sphere's IBS or CBS of a typed line (the state's, the municipality's, the CBS), figured as the
// supplier's note must have it: the effective rate is the rate less the reduction, to four decimals;
// the deferred part is the deferral percentage of the tax, the value what is left less the tax given
// back, each rounded once to the cent.
struct ParteIbsCbs {
  Currency aliquota, reducao, efetiva, percDiferimento, diferimento, devolvido, valor;
  bool operator==(const ParteIbsCbs&) const = default;
};
ParteIbsCbs CalculaParteIbsCbs(Currency base, ParteIbsCbs parte);

}  // namespace qv::compras::calc
