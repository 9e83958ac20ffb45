/*
 * Looks up ICMS rates by state and tests CFOP register keys against fixed sets. State texts are
 * trimmed, packed into a number and turned into an index into a table's rate arrays; texts that
 * match no state get default rates. The table starts from the constants here, and its two setters
 * overwrite single states or pairs. Apart from the receipt-grouping test, the CFOP tests translate
 * the key to the national numbering and look it up in bit sets built on first use.
 */
#include "fiscal/nfe/calc/Aliquotas.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace qv::nfe::calc {

namespace {

// A state as its two letters in one number: the look-ups below run for every item.
constexpr std::uint16_t Uf(std::string_view uf) {
  // "SP" becomes 83 * 256 + 80 = 21328. The casts to unsigned char keep a byte above 127 from
  // turning negative. Any other length gives 0, which matches no state, and case is not folded, so
  // "sp" is unknown.
  return uf.size() == 2
             ? static_cast<std::uint16_t>(static_cast<unsigned char>(uf[0]) << 8 | static_cast<unsigned char>(uf[1]))
             : 0;
}

struct AliquotaUF {
  std::uint16_t uf;
  std::int64_t centesimos;
};

constexpr AliquotaUF kInternas[] = {
    {Uf("AL"), 1800}, {Uf("AM"), 1800}, {Uf("AP"), 1800}, {Uf("BA"), 1800}, {Uf("CE"), 1800}, {Uf("DF"), 1800},
    {Uf("MA"), 1800}, {Uf("MG"), 1800}, {Uf("PB"), 1800}, {Uf("PE"), 1800}, {Uf("PI"), 1800}, {Uf("RN"), 1800},
    {Uf("RS"), 1800}, {Uf("SP"), 1800}, {Uf("SE"), 1800}, {Uf("TO"), 1800}, {Uf("RJ"), 2000}, {Uf("RO"), 1750},
};
// Taken by the nine states that kInternas leaves out and by texts that are no state.
constexpr std::int64_t kInternaPadrao = 1700;

constexpr std::uint16_t kSulSudeste[] = {Uf("RS"), Uf("SC"), Uf("PR"), Uf("SP"), Uf("MG"), Uf("RJ")};
// Together with kSulSudeste this covers the 27 states once each. ES stands here, so MG to ES takes
// 7 and ES to MG takes 12.
constexpr std::uint16_t kNorteNordesteCentroOesteES[] = {
    Uf("AC"), Uf("AM"), Uf("RR"), Uf("RO"), Uf("PA"), Uf("AP"), Uf("TO"), Uf("MS"), Uf("MT"), Uf("GO"), Uf("DF"),
    Uf("MA"), Uf("PI"), Uf("CE"), Uf("BA"), Uf("RN"), Uf("PB"), Uf("PE"), Uf("AL"), Uf("SE"), Uf("ES")};
// Origins whose goods take the 4 % interstate rate: imported, or made here with more than 40 % import content.
constexpr int kOrigensImportadas[] = {1, 2, 3, 8};

std::string_view Apara(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

template <class Lista, class V>
bool Contem(const Lista& lista, const V& v) {
  return std::find(std::begin(lista), std::end(lista), v) != std::end(lista);
}

// c is in hundredths: 1750 stands for 17.50.
Currency Centesimos(std::int64_t c) { return Currency::FromRaw(c * (Currency::kEscala / 100)); }

using Faixas = std::initializer_list<std::pair<int, int>>;

class Conjunto {
 public:
  // Ranges include both ends. The keys in fora are cleared last, so they win over a range that
  // covers them. bitset::set throws for a key of 600 or more, so a larger key needs a wider bits_.
  Conjunto(Faixas faixas, std::initializer_list<int> fora = {}) {
    for (const auto& [de, ate] : faixas)
      for (int k = de; k <= ate; ++k) bits_.set(k);
    for (int k : fora) bits_.reset(k);
  }
  bool operator()(int k) const {
    // Translating first lets the sets list national keys alone: 1202 becomes 19 and is found in
    // {18, 21}. The bounds check follows because an untranslated key such as 1300 lies beyond the
    // bitset, where test would throw.
    k = ChaveNacionalCfop(k);
    return k > 0 && k < static_cast<int>(bits_.size()) && bits_.test(k);
  }

 private:
  std::bitset<600> bits_;
};

const Faixas kReferenciados = {{18, 21},   {45, 45},   {52, 53},   {60, 60},   {75, 77},   {97, 98},   {127, 130},
                               {134, 135}, {161, 162}, {170, 170}, {181, 183}, {203, 204}, {219, 220}, {224, 224},
                               {233, 233}, {269, 270}, {274, 276}, {306, 309}, {315, 315}, {318, 318}, {320, 321},
                               {337, 339}, {361, 362}, {364, 364}, {372, 372}, {406, 407}, {411, 413}, {443, 446},
                               {451, 451}, {454, 454}, {456, 457}, {469, 471}, {493, 494}, {496, 496}, {501, 501},
                               {511, 512}, {516, 517}, {521, 521}, {523, 524}};

const Conjunto& Referenciados() {
  static const Conjunto c(kReferenciados);
  return c;
}

}  // namespace

namespace {

// Index of a state in the table's arrays, or -1.
constexpr std::uint16_t kEstados[] = {
    Uf("AC"), Uf("AL"), Uf("AM"), Uf("AP"), Uf("BA"), Uf("CE"), Uf("DF"), Uf("ES"), Uf("GO"),
    Uf("MA"), Uf("MG"), Uf("MS"), Uf("MT"), Uf("PA"), Uf("PB"), Uf("PE"), Uf("PI"), Uf("PR"),
    Uf("RJ"), Uf("RN"), Uf("RO"), Uf("RR"), Uf("RS"), Uf("SC"), Uf("SE"), Uf("SP"), Uf("TO")};

int IndiceUF(std::string_view uf) {
  const std::uint16_t codigo = Uf(Apara(uf));
  for (int i = 0; i < static_cast<int>(std::size(kEstados)); ++i)
    if (kEstados[i] == codigo) return i;
  return -1;
}

}  // namespace

TabelaAliquotasUF::TabelaAliquotasUF() {
  // Ties the state list to the array sizes, so that an index from IndiceUF stays inside the
  // arrays.
  static_assert(std::size(kEstados) == kNumEstados);
  for (int i = 0; i < kNumEstados; ++i) {
    // The internal rate is settled before the inner loop, since the diagonal cell copies it.
    // Origin is the row and destination the column: SP to BA gives 7, BA to SP gives 12.
    interna_[i] = Centesimos(kInternaPadrao);
    for (const auto& a : kInternas)
      if (a.uf == kEstados[i]) interna_[i] = Centesimos(a.centesimos);
    for (int j = 0; j < kNumEstados; ++j)
      interestadual_[i * kNumEstados + j] =
          i == j ? interna_[i]
                 : Centesimos(Contem(kSulSudeste, kEstados[i]) && Contem(kNorteNordesteCentroOesteES, kEstados[j])
                                  ? 700
                                  : 1200);
  }
}

const TabelaAliquotasUF& TabelaAliquotasUF::Padrao() {
  static const TabelaAliquotasUF t;
  return t;
}

bool TabelaAliquotasUF::DefineEstado(std::string_view uf, Currency interna, Currency fcp) {
  const int i = IndiceUF(uf);
  if (i < 0) return false;
  interna_[i] = interna;
  fcp_[i] = fcp;
  // The diagonal repeats the internal rate, so it has to change together with interna_.
  interestadual_[i * kNumEstados + i] = interna;
  return true;
}

bool TabelaAliquotasUF::DefineInterestadual(std::string_view ufOrigem, std::string_view ufDestino, Currency aliquota) {
  const int i = IndiceUF(ufOrigem), j = IndiceUF(ufDestino);
  // A state paired with itself is refused, as its cell belongs to DefineEstado. One direction is
  // set: SP to BA leaves BA to SP as it was.
  if (i < 0 || j < 0 || i == j) return false;
  interestadual_[i * kNumEstados + j] = aliquota;
  return true;
}

Currency TabelaAliquotasUF::Interna(std::string_view uf) const {
  const int i = IndiceUF(uf);
  return i < 0 ? Centesimos(kInternaPadrao) : interna_[i];
}

Currency TabelaAliquotasUF::Fcp(std::string_view uf) const {
  const int i = IndiceUF(uf);
  return i < 0 ? Currency() : fcp_[i];
}

Currency TabelaAliquotasUF::Interestadual(std::string_view ufOrigem, std::string_view ufDestino) const {
  // Comparing the texts before the indexes matters for unknown states: two blanks give the
  // internal default of 17, while one blank and one state give 12.
  if (Apara(ufOrigem) == Apara(ufDestino)) return Interna(ufOrigem);
  const int i = IndiceUF(ufOrigem), j = IndiceUF(ufDestino);
  return i < 0 || j < 0 ? Centesimos(1200) : interestadual_[i * kNumEstados + j];
}

Currency SelecionaAliquotaInternaDestinatario(std::string_view uf, const TabelaAliquotasUF& tabela) {
  return tabela.Interna(uf);
}

Currency SelecionaAliquotaInterEstadual(int origem, std::string_view ufOrigem, std::string_view ufDestino,
                                        const TabelaAliquotasUF& tabela) {
  // The origin is tested before the states, so origin 1 gives 4 whatever the pair and whatever
  // rate the table holds for it.
  if (Contem(kOrigensImportadas, origem)) return Centesimos(400);
  return tabela.Interestadual(ufOrigem, ufDestino);
}

int ChaveNacionalCfop(int codCfop) {
  // The numbering's keys run in the order of the codes: 1.201 is 18 after 1.101 to 1.117; 2.201 is 127;
  // 1.410 and 1.411 are 52 and 53 after 1.401 (46) to 1.409; 2.410 and 2.411 are 161 and 162.
  static constexpr std::pair<int, int> kProprios[] = {{1201, 18},  {1202, 19},  {1203, 20},  {1204, 21},
                                                      {1410, 52},  {1411, 53},  {2201, 127}, {2202, 128},
                                                      {2203, 129}, {2204, 130}, {2410, 161}, {2411, 162}};
  // No key on the right also stands on the left, so translating twice gives the same result. Keys
  // not listed, 0 included, pass through unchanged.
  for (const auto& [proprio, nacional] : kProprios)
    if (codCfop == proprio) return nacional;
  return codCfop;
}

bool CfopReferenciado(int codCfop, int finalidade) { return finalidade == 3 || Referenciados()(codCfop); }

bool CfopSemPagamento(int codCfop, int finalidade) {
  static const Conjunto c({{83, 83},   {189, 189}, {310, 314}, {319, 319}, {334, 334}, {340, 340}, {343, 344},
                           {347, 348}, {351, 351}, {353, 355}, {357, 358}, {360, 360}, {363, 363}, {366, 367},
                           {447, 450}, {455, 455}, {466, 466}, {472, 472}, {475, 476}, {479, 480}, {483, 483},
                           {485, 487}, {489, 490}, {492, 492}, {495, 495}, {498, 499}});
  return finalidade == 3 || c(codCfop);
}

bool CfopParSemPagamento(int codCfop, int finalidade) {
  static const Conjunto c({{85, 86}, {191, 192}, {349, 350}, {481, 482}});
  return finalidade == 3 || c(codCfop);
}

bool CfopAgrupaCupom(int codCfop) { return codCfop == 372 || codCfop == 501; }

bool CfopDevolucaoNotaEntrada(int codCfop) {
  static const Conjunto c({{18, 21},   {25, 26},   {52, 53},   {75, 77},   {97, 98},   {127, 130}, {134, 135},
                           {161, 162}, {181, 183}, {203, 204}, {219, 220}, {224, 224}, {233, 233}, {269, 270},
                           {274, 276}, {306, 307}, {309, 309}, {315, 315}, {321, 321}, {337, 339}, {361, 362},
                           {364, 364}, {406, 407}, {411, 413}, {443, 444}, {446, 446}, {451, 451}, {457, 457},
                           {469, 471}, {493, 494}, {496, 496}, {511, 512}, {516, 517}, {529, 530}});
  return c(codCfop);
}

// Comparing the untranslated key is enough for the two exceptions, since kProprios translates
// nothing to 309 or 446.
bool CfopDevolucaoNFCe(int codCfop) { return codCfop != 309 && codCfop != 446 && CfopDevolucaoNotaEntrada(codCfop); }

bool CfopEspecialSimples(int codCfop) {
  // The four keys removed include the two that CfopAgrupaCupom accepts, so no key passes both
  // tests.
  static const Conjunto c(kReferenciados, {372, 454, 501, 521});
  return c(codCfop);
}

}  // namespace qv::nfe::calc
