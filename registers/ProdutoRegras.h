#pragma once
// The product's fiscal and price rules that do not depend on a window: what an exit CST, a CSOSN
// with its exit CFOP or an entry CFOP (Lucro Real) sets in the other fields, which fiscal editors a
// product type and a tax regime show, the CFOP/CST combinations refused on save, the cost-markup-
// price link, the generated reference, the CEST suggested by the longest NCM prefix and the
// combinations of a product's grids. The keys
// are those of the cached auxiliary tables, not the fiscal codes. The product register window and
// the bulk product registration read the same tables.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::registers::produto_regras {

// Company tax regimes (TIPOIMPOSTO).
inline constexpr int kSimplesNacional = 3;
inline constexpr int kMei = 4;
inline constexpr int kSimplesExcessoSublimite = 6;
inline constexpr int kLucroReal = 2;
// Product types (TIPO).
inline constexpr int kTipoComposto = 4;
inline constexpr int kTipoServico = 9;
inline constexpr int kTipoCombo = 100;

// What choosing an ICMS exit CST or a CSOSN does to the ICMS editors and fields.
struct EfeitoIcms {
  bool reducaoZeroHabilitada = false;
  bool aliquotaEditavel = true;
  // Read-only; with `reducaoSeguiReducaoZero` the base reduction is read-only exactly while
  // "Redução a Zero" is ticked instead.
  bool reducaoSomenteLeitura = true;
  bool reducaoSeguiReducaoZero = false;
  bool zeraAliquota = false;
  // PERCENTUALREDBC 0 and PERREDUCAOZERADA "N".
  bool zeraReducao = false;
};

// Exit CST (regimes other than Simples Nacional); nullopt: the key changes nothing.
std::optional<EfeitoIcms> EfeitoCstSaida(std::int64_t cstSaida);
// CSOSN (Simples Nacional), decided by the exit CFOP key and the CSOSN key.
EfeitoIcms EfeitoCsosn(std::int64_t cfopSaida, std::int64_t csosn);

// Entry CFOP in a Lucro Real company: the fields it sets (TIPO only where given).
struct EfeitoCfopEntrada {
  std::optional<int> tipo;
  std::optional<int> cstEntrada;
  int cstPisCofinsEntrada = 0;
};
std::optional<EfeitoCfopEntrada> EfeitoCfopEntradaLucroReal(std::int64_t cfopEntrada);

// Which fiscal editors show for a product type in a tax regime.
// The regimes by what the law asks of their documents: the CSOSN of the Simples Nacional and of the MEI
// (the NF-e's CRT 1 and 4; a company over the sublimit, CRT 2, states the CST), and the nature of revenue
// of the EFD-Contribuições, which no company of the Simples Nacional keeps.
bool UsaCsosn(int regime);
bool EscrituraPisCofins(int regime);

struct Visibilidade {
  bool cstSaida = false;
  bool csosn = false;
  bool icms = false;  // origin, ICMS, ST and interstate rates, base reduction, "Redução a Zero"
  bool servico = false;  // ISS rate and service type
  bool baixaAutomatica = false;
  bool naturezaReceita = false;
  bool composicao = false;
  bool vendaFracionada = false;
};
Visibilidade VisibilidadePorTipo(int tipo, int regime);

// The same refusals are worded differently by the product window and the bulk registration.
enum class TextoCombinacao { CadastroProduto, CadastroLote };
// The CFOP/CST (or CSOSN) combinations refused on save: the message, empty when accepted.
std::string CombinacaoCfopSaida(int regime, std::int64_t cfopSaida, std::int64_t csosn, std::int64_t cstSaida,
                                TextoCombinacao texto = TextoCombinacao::CadastroProduto);
// Only checked when the product lets inbound invoices change its entry CST.
std::string CombinacaoCfopEntrada(std::string_view alteraDadosEntrada, std::int64_t cfopEntrada,
                                  std::int64_t cstEntrada, TextoCombinacao texto = TextoCombinacao::CadastroProduto);

// Exit PIS/COFINS CST keys that need a nature of revenue (regimes other than Simples Nacional).
bool CstPedeNaturezaReceita(std::int64_t cst);
// Exit CST keys with base reduction, and whether their reduction is acceptable.
bool CstComReducao(std::int64_t cst);
bool ReducaoValida(double percentual, std::string_view reducaoZerada);

// The markup of a price over a cost (nullopt when either is not above 0; 0 when the division fails).
std::optional<double> MarkupPorPreco(double custo, double preco);
std::optional<double> PrecoPorMarkup(double custo, double markup);

// "Gerar Ref.": ddmmyy (a leading "0" or "2" becomes "4") + minutes, seconds and milliseconds
// (at least two digits), as an EAN-13.
std::string GeraReferencia(int dia, int mes, int ano, int minuto, int segundo, int milesimo);

// The NCM padded with leading zeros to eight characters, as the cached NCM list holds it.
std::string NcmPesquisa(std::string_view ncm);

// The longest prefix of `ncm` (down to two characters) for which `existe` answers true; empty
// when none.
std::string PrefixoCest(std::string_view ncm, const std::function<bool(const std::string&)>& existe);
// Whether `ncm` (or an NCM prefix) is one of the NCMs a CEST covers, listed comma-separated as the
// convênio's annex gives them ("3917,39181000").
bool CestCobre(std::string_view lista, std::string_view ncm);

// The variants a product's ticked grids make: every item of `grade` in front of every combination
// built so far (the combinations themselves when there are none yet).
template <class Item>
std::vector<std::vector<Item>> CombinaItensGrade(const std::vector<std::vector<Item>>& combinacoes,
                                                 const std::vector<Item>& grade) {
  std::vector<std::vector<Item>> novas;
  if (combinacoes.empty()) {
    for (const auto& item : grade) novas.push_back({item});
    return novas;
  }
  for (const auto& item : grade)
    for (const auto& c : combinacoes) {
      std::vector<Item> n{item};
      n.insert(n.end(), c.begin(), c.end());
      novas.push_back(std::move(n));
    }
  return novas;
}
// Every combination of one item of each grid, in the grids' order; the item of the grid taken last
// stands first. No grids, no combinations.
template <class Item>
std::vector<std::vector<Item>> GeraCombinacoesGrade(const std::vector<std::vector<Item>>& grades) {
  std::vector<std::vector<Item>> combinacoes;
  for (const auto& grade : grades) combinacoes = CombinaItensGrade(combinacoes, grade);
  return combinacoes;
}

}  // namespace qv::registers::produto_regras
