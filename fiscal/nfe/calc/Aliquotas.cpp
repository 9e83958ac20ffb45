#include "fiscal/nfe/calc/Aliquotas.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <initializer_list>
#include <utility>

namespace qv::nfe::calc {

namespace {

struct AliquotaUF {
  std::string_view uf;
  std::int64_t centesimos;
};

constexpr AliquotaUF kInternas[] = {
    {"AL", 1800}, {"AM", 1800}, {"AP", 1800}, {"BA", 1800}, {"CE", 1800}, {"DF", 1800}, {"MA", 1800},
    {"MG", 1800}, {"PB", 1800}, {"PE", 1800}, {"PI", 1800}, {"RN", 1800}, {"RS", 1800}, {"SP", 1800},
    {"SE", 1800}, {"TO", 1800}, {"RJ", 2000}, {"RO", 1750},
};
constexpr std::int64_t kInternaPadrao = 1700;

constexpr std::string_view kSulSudeste[] = {"RS", "SC", "PR", "SP", "MG", "RJ"};
constexpr std::string_view kNorteNordesteCentroOesteES[] = {"AC", "AM", "RR", "RO", "PA", "AP", "TO",
                                                            "MS", "MT", "GO", "DF", "MA", "PI", "CE",
                                                            "BA", "RN", "PB", "PE", "AL", "SE", "ES"};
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

Currency Centesimos(std::int64_t c) { return Currency::FromRaw(c * (Currency::kEscala / 100)); }

using Faixas = std::initializer_list<std::pair<int, int>>;

class Conjunto {
 public:
  Conjunto(Faixas faixas, std::initializer_list<int> fora = {}) {
    for (const auto& [de, ate] : faixas)
      for (int k = de; k <= ate; ++k) bits_.set(k);
    for (int k : fora) bits_.reset(k);
  }
  bool operator()(int k) const { return k > 0 && k < static_cast<int>(bits_.size()) && bits_.test(k); }

 private:
  std::bitset<600> bits_;
};

const Faixas kReferenciados = {
    {18, 21},   {45, 45},   {52, 53},   {60, 60},   {75, 77},   {97, 98},   {127, 130}, {134, 135}, {161, 162},
    {170, 170}, {181, 183}, {203, 204}, {219, 220}, {224, 224}, {233, 233}, {269, 270}, {274, 276}, {306, 309},
    {315, 315}, {318, 318}, {320, 321}, {337, 339}, {361, 362}, {364, 364}, {372, 372}, {406, 407}, {411, 413},
    {443, 446}, {451, 451}, {454, 454}, {456, 457}, {469, 471}, {493, 494}, {496, 496}, {501, 501}, {511, 512},
    {516, 517}, {521, 521}, {523, 524}};

const Conjunto& Referenciados() {
  static const Conjunto c(kReferenciados);
  return c;
}

}  // namespace

Currency SelecionaAliquotaInternaDestinatario(std::string_view uf) {
  uf = Apara(uf);
  for (const auto& a : kInternas)
    if (a.uf == uf) return Centesimos(a.centesimos);
  return Centesimos(kInternaPadrao);
}

Currency SelecionaAliquotaInterEstadual(int origem, std::string_view ufOrigem, std::string_view ufDestino) {
  ufOrigem = Apara(ufOrigem);
  ufDestino = Apara(ufDestino);
  if (Contem(kOrigensImportadas, origem)) return Centesimos(400);
  if (ufOrigem == ufDestino) return SelecionaAliquotaInternaDestinatario(ufOrigem);
  if (Contem(kSulSudeste, ufOrigem) && Contem(kNorteNordesteCentroOesteES, ufDestino)) return Centesimos(700);
  return Centesimos(1200);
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

bool CfopEspecialSimples(int codCfop) {
  static const Conjunto c(kReferenciados, {372, 454, 501, 521});
  return c(codCfop);
}

}  // namespace qv::nfe::calc
