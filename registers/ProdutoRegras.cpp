/*
 * Answers fiscal and price questions about a product through free functions that keep no state, so
 * the calls need no order among them. The effect functions match an auxiliary-table key against
 * inclusive ranges and describe what the caller should change; an empty optional means there is
 * nothing to change. The save checks return a message, with the empty string as acceptance. Price,
 * reference and NCM helpers work on plain numbers and text, and two of them leave padding and
 * EAN-13 encoding to the shared API class.
 */
#include "registers/ProdutoRegras.h"

#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "core/base/API.h"

namespace qv::registers::produto_regras {

namespace {

// Key ranges written as [first, last] pairs.
using Faixas = std::initializer_list<std::pair<std::int64_t, std::int64_t>>;

// Both ends of a pair count, so a single key is written as a pair of equal numbers: {45, 45}
// matches 45 alone. The scan is linear and needs no sorting of the ranges.
bool Em(std::int64_t chave, Faixas faixas) {
  return std::any_of(faixas.begin(), faixas.end(),
                     [chave](const auto& f) { return chave >= f.first && chave <= f.second; });
}

// Exit CFOP keys under which a CSOSN decides the ICMS rate itself (the CFOPs of operations with
// ICMS charged by the seller in the Simples Nacional).
constexpr Faixas kCfopCsosnComAliquota = {
    {18, 21},   {45, 45},   {52, 53},   {60, 60},   {75, 77},   {97, 98},   {127, 130}, {134, 135}, {161, 162},
    {170, 170}, {181, 183}, {203, 204}, {219, 220}, {224, 224}, {233, 233}, {269, 270}, {274, 276}, {306, 309},
    {315, 315}, {318, 318}, {320, 321}, {337, 339}, {361, 362}, {364, 364}, {406, 407}, {411, 413}, {443, 446},
    {451, 451}, {456, 457}, {469, 471}, {493, 494}, {496, 496}, {511, 512}, {516, 517}, {523, 524}};

// Lucro Real entry CFOP keys: fixed assets, use and consumption, and the two that only set the
// PIS/COFINS entry CST.
constexpr Faixas kCfopAtivoImobilizado = {{48, 48},   {58, 62},   {68, 68},   {157, 157},
                                          {168, 172}, {234, 235}};
constexpr Faixas kCfopUsoConsumo = {{49, 49},   {63, 64},   {158, 158}, {173, 174}, {236, 236}, {309, 309},
                                    {321, 322}, {446, 446}, {457, 458}, {524, 524}};
constexpr Faixas kCfopSoPisCofins = {{89, 89}, {195, 195}};

constexpr int kCstEntradaSemCredito = 11;
constexpr int kCstPisCofinsSemCredito = 26;

}  // namespace

// A fresh EfeitoIcms already means an editable rate and a read-only reduction, so each branch sets
// only what departs from that. Returning nullopt differs from returning the defaults, which would
// reopen the rate editor: keys 7 and 12, for example, fall in no range and leave the fields as
// they are.
std::optional<EfeitoIcms> EfeitoCstSaida(std::int64_t cst) {
  EfeitoIcms e;
  if (Em(cst, {{1, 2}})) {
    e.zeraReducao = true;
    return e;
  }
  if (Em(cst, {{3, 3}, {10, 11}})) {
    e.reducaoZeroHabilitada = true;
    e.reducaoSeguiReducaoZero = true;
    return e;
  }
  if (Em(cst, {{4, 6}, {8, 9}})) {
    e.aliquotaEditavel = false;
    e.zeraAliquota = true;
    e.zeraReducao = true;
    return e;
  }
  return std::nullopt;
}

// The CFOP is tested first because it changes what the same CSOSN means. With CFOP key 45, which
// is in the table, CSOSN key 4 closes and zeroes the rate and clears the reduction; with CFOP key
// 46, which is not, the same CSOSN also closes the rate but enables the zero-reduction choice and
// leaves the reduction uncleared.
EfeitoIcms EfeitoCsosn(std::int64_t cfopSaida, std::int64_t csosn) {
  EfeitoIcms e;
  if (Em(cfopSaida, kCfopCsosnComAliquota)) {
    e.aliquotaEditavel = csosn == 10;
    e.zeraAliquota = csosn != 10;
    e.zeraReducao = true;
    return e;
  }
  e.aliquotaEditavel = false;
  e.zeraAliquota = true;
  if (csosn == 4 || csosn == 5) {
    e.reducaoZeroHabilitada = true;
    e.reducaoSeguiReducaoZero = true;
  } else {
    e.zeraReducao = true;
  }
  return e;
}

// The PIS/COFINS CST is filled in before the key is classified, since every accepted key shares
// it; for an unlisted key the half-filled object is dropped. Key 60 gives type 8, entry CST 11 and
// PIS/COFINS CST 26, key 89 gives only the 26, and key 50 gives nullopt. The three tables have no
// key in common, so the order of the tests does not affect the result.
std::optional<EfeitoCfopEntrada> EfeitoCfopEntradaLucroReal(std::int64_t cfop) {
  EfeitoCfopEntrada e;
  e.cstPisCofinsEntrada = kCstPisCofinsSemCredito;
  if (Em(cfop, kCfopAtivoImobilizado)) {
    e.tipo = 8;
    e.cstEntrada = kCstEntradaSemCredito;
  } else if (Em(cfop, kCfopUsoConsumo)) {
    e.tipo = 7;
    e.cstEntrada = kCstEntradaSemCredito;
  } else if (!Em(cfop, kCfopSoPisCofins)) {
    return std::nullopt;
  }
  return e;
}

bool UsaCsosn(int regime) { return regime == kSimplesNacional || regime == kMei; }
// Regime 6 answers false here and in UsaCsosn, so its goods show the exit CST without the nature
// of revenue.
bool EscrituraPisCofins(int regime) { return !UsaCsosn(regime) && regime != kSimplesExcessoSublimite; }

// For goods exactly one of cstSaida and csosn is true, and for a service neither is. The nature of
// revenue depends on the regime alone, so a service can show it too.
Visibilidade VisibilidadePorTipo(int tipo, int regime) {
  Visibilidade v;
  const bool servico = tipo == kTipoServico;
  v.cstSaida = !servico && !UsaCsosn(regime);
  v.csosn = !servico && UsaCsosn(regime);
  v.naturezaReceita = EscrituraPisCofins(regime);
  v.icms = !servico;
  v.servico = servico;
  v.baixaAutomatica = tipo == kTipoComposto;
  v.composicao = tipo == kTipoComposto || tipo == kTipoCombo;
  v.vendaFracionada = tipo == kTipoCombo;
  return v;
}

namespace {
// "Combinação entre CFOP 5.101 ou 5.102 com CTS 60 inválida" in the product window, "Combinação
// entre CFOP 5.101 e 5.102 e CTS 60 inválida" in the bulk registration.
std::string TextoRecusa(const char* cfops, const char* par, const char* fiscal, TextoCombinacao texto) {
  const bool lote = texto == TextoCombinacao::CadastroLote;
  return std::string("Combinação entre CFOP ") + cfops + (lote ? " e " : " ou ") + par + (lote ? " e " : " com ") +
         fiscal + " inválida";
}
}  // namespace

std::string CombinacaoCfopSaida(int regime, std::int64_t cfop, std::int64_t csosn, std::int64_t cst,
                                TextoCombinacao texto) {
  const bool simples = regime == kSimplesNacional;
  if (cfop == 242 || cfop == 243) {
    if (simples && csosn == 9) return TextoRecusa("5.101", "5.102", "csosn 500", texto);
    if (!simples && cst == 9) return TextoRecusa("5.101", "5.102", "CTS 60", texto);
  }
  // These two messages are fixed text, so `texto` has no influence on them.
  if (cfop == 302 || cfop == 303) {
    if (simples && csosn == 2) return "Combinação entre CFOP 5.403 e 5.405 e CSOSN 102 inválida";
    if (!simples && cst == 1) return "Combinação entre CFOP 5.403 e 5.405 e CST 00 inválida";
  }
  return {};
}

std::string CombinacaoCfopEntrada(std::string_view alteraDadosEntrada, std::int64_t cfop, std::int64_t cst,
                                  TextoCombinacao texto) {
  // Any value other than exactly "S", the empty string included, skips both checks.
  if (alteraDadosEntrada != "S") return {};
  if ((cfop == 1 || cfop == 2) && cst == 9) return TextoRecusa("1.101", "1.102", "CTS 60", texto);
  if ((cfop == 46 || cfop == 47) && cst == 1) return TextoRecusa("1.401", "1.403", "CTS 00", texto);
  return {};
}

bool CstPedeNaturezaReceita(std::int64_t cst) { return cst >= 2 && cst <= 9; }

bool CstComReducao(std::int64_t cst) { return cst == 3 || cst == 10; }

// The accepted range is 0 up to but not including 100. Zero passes unless the flag is "N": a
// reduction of 0 then has to be declared on purpose.
bool ReducaoValida(double percentual, std::string_view reducaoZerada) {
  if (percentual < 0 || percentual >= 100) return false;
  return percentual != 0 || reducaoZerada != "N";
}

// The negated condition also turns away NaN, which a plain "<= 0" test would let through. Cost 80
// and price 100 give (100 / 80 - 1) * 100 = 25.
std::optional<double> MarkupPorPreco(double custo, double preco) {
  if (!(custo > 0 && preco > 0)) return std::nullopt;
  return (preco / custo - 1) * 100;
}

// Inverse of MarkupPorPreco for positive markups: cost 80 and markup 25 give 100 again. A price at
// or below cost has a markup of 0 or less, which is not converted back.
std::optional<double> PrecoPorMarkup(double custo, double markup) {
  if (!(custo > 0 && markup > 0)) return std::nullopt;
  return (markup / 100 + 1) * custo;
}

std::string GeraReferencia(int dia, int mes, int ano, int minuto, int segundo, int milesimo) {
  char base[32];
  // The widths are minimums: 45 milliseconds take two digits and 123 take three, so the text has
  // 12 or 13 digits. Day 5, month 3, year 2024, minute 7, second 9 and millisecond 45 give
  // "050324070945", which becomes "450324070945" below.
  std::snprintf(base, sizeof base, "%02d%02d%02d%02d%02d%02d", dia, mes, ano % 100, minuto, segundo, milesimo);
  std::string texto(base);
  if (texto[0] == '0' || texto[0] == '2') texto[0] = '4';
  return qv::core::API::CalculaEAN13(texto);
}

std::string NcmPesquisa(std::string_view ncm) { return qv::core::API::strzero(ncm, 8); }

std::string PrefixoCest(std::string_view ncm, const std::function<bool(const std::string&)>& existe) {
  std::string prefixo(ncm);
  // `existe` is asked from the full text downwards and the first yes wins. If only "3918" is
  // known, "39181000" is found on the fifth question. An empty or one-character NCM is never asked
  // about.
  while (prefixo.size() > 1) {
    if (existe(prefixo)) return prefixo;
    prefixo.pop_back();
  }
  return {};
}

bool CestCobre(std::string_view lista, std::string_view ncm) {
  // Without this an empty NCM would match an empty entry, such as the one between two adjacent
  // commas.
  if (ncm.empty()) return false;
  // Entries are compared whole: in "3917,39181000" the text "3917" is found and "39181" is not.
  // When no comma is left, `find` gives npos and std::min turns it into the end of the list; `de`
  // then becomes size + 1, which ends the loop.
  for (std::size_t de = 0; de <= lista.size();) {
    const auto ate = std::min(lista.find(',', de), lista.size());
    if (qv::text::Apara(lista.substr(de, ate - de)) == ncm) return true;
    de = ate + 1;
  }
  return false;
}

}  // namespace qv::registers::produto_regras
