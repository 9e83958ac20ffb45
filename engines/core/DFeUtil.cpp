/*
 * Composes, checks and takes apart the access key of the fiscal documents, validates the codes
 * their layouts carry, builds the empty Signature element, computes hashes and looks up
 * municipalities. The key functions share one fixed map of positions, so GerarChaveAcesso and the
 * Extrair functions have to change together. The validators are independent of one another and
 * answer false for malformed text. The municipality functions share one table held in the process,
 * loaded at first use and guarded by a mutex that has to be held for as long as a result points
 * into it.
 */
#include "engines/core/DFeUtil.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace DFeUtil {

namespace detail_util {

using dfeAuxiliar::PoeZeros;

// A digit-only text as a number; false for anything else (empty, sign, overflow).
bool LerNumero(std::string_view s, std::int64_t& out) {
  // from_chars alone would accept a leading minus and stop quietly at the first foreign character,
  // hence the digit check before it and the end check after it. On overflow it leaves out
  // unchanged.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// An unreadable text and a real "0" give the same answer; use LerNumero where the difference
// matters.
std::int64_t NumeroOuZero(std::string_view s) {
  std::int64_t v = 0;
  return LerNumero(s, v) ? v : 0;
}

// 1-based substring that never runs past the text.
std::string_view Copiar(std::string_view s, std::size_t pos1, std::size_t n) {
  // substr throws when the start lies past the end, so short keys get an empty view here instead.
  // The view points into s and must not outlive it.
  if (pos1 < 1 || pos1 > s.size()) return {};
  return s.substr(pos1 - 1, n);
}

// Weights 1, 2, 3 ... from the right (the RECOPI rule).
int Modulo11Crescente(std::string_view digitos) {
  // For "12" the sum is 2*1 + 1*2 = 4, so the digit is 11 - 4 = 7. Remainders 0 and 1 would give
  // 11 and 10, which are not single digits, and become 0.
  int soma = 0, peso = 1;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) soma += (*it - '0') * peso++;
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// tm_year counts from 1900: 125 gives 2025 and then 25. localtime_r fills a local structure, so
// threads do not share a buffer.
int AnoCorrente2Digitos() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  return (local.tm_year + 1900) % 100;
}

// Codes whose last digit does not follow DigitoMunicipio: for 220191 the rule gives 1, yet the
// code ends in 9. They have to be looked up before the rule is applied.
constexpr int kMunicipiosExcecao[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                      3152131, 4305871, 5203939, 5203962};

// Takes the first six characters, which must exist and be digits. For 355030 the products are 3,
// 10, 5, 0, 3, 0; the 10 counts as 1 + 0, the sum is 12 and the digit is 10 - 2 = 8, as in
// 3550308.
int DigitoMunicipio(std::string_view seis) {
  static constexpr int pesos[] = {1, 2, 1, 2, 1, 2};
  int soma = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    int p = (seis[i] - '0') * pesos[i];
    if (p > 9) p = p / 10 + p % 10;
    soma += p;
  }
  return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// ValidarCodigoPais searches this with binary_search, so it must stay in ascending order. Codes
// below 1000 are written without their leading zero, which would turn the literal into octal.
constexpr int kPaises[] = {
    132,  175,  230,  310,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  699,  728,  736,  779,
    809,  817,  833,  850,  876,  884,  906,  930,  973,  981,  990,  1015, 1058, 1082, 1112, 1155, 1198, 1279, 1376,
    1414, 1457, 1490, 1504, 1508, 1511, 1538, 1546, 1589, 1600, 1619, 1635, 1651, 1694, 1732, 1775, 1830, 1872, 1902,
    1937, 1953, 1961, 1988, 1996, 2003, 2291, 2321, 2356, 2399, 2402, 2437, 2445, 2453, 2461, 2470, 2496, 2518, 2534,
    2550, 2593, 2674, 2712, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 3255, 3298, 3310,
    3344, 3379, 3417, 3450, 3514, 3557, 3573, 3595, 3611, 3654, 3697, 3727, 3751, 3794, 3832, 3867, 3913, 3964, 3999,
    4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618,
    4642, 4677, 4723, 4740, 4766, 4774, 4855, 4880, 4885, 4901, 4936, 4944, 4952, 4979, 4985, 4995, 5010, 5053, 5070,
    5088, 5118, 5177, 5215, 5258, 5282, 5312, 5355, 5380, 5428, 5452, 5487, 5517, 5568, 5665, 5738, 5754, 5762, 5780,
    5800, 5860, 5894, 5932, 5991, 6033, 6076, 6114, 6238, 6254, 6289, 6408, 6475, 6602, 6653, 6700, 6750, 6769, 6777,
    6781, 6858, 6874, 6904, 6912, 6955, 6971, 6980, 6998, 7005, 7056, 7102, 7153, 7200, 7285, 7315, 7358, 7370, 7412,
    7447, 7480, 7501, 7544, 7560, 7595, 7600, 7641, 7676, 7706, 7722, 7765, 7803, 7820, 7838, 7889, 7919, 7951, 8001,
    8052, 8109, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 8486, 8508, 8583, 8630, 8664, 8702, 8737,
    8885, 8907, 8958, 9903, 9946, 9950, 9970};
// The count catches an entry lost or added by accident; change it together with the table.
static_assert(std::size(kPaises) == 254);

// Also searched with binary_search: keep it ascending. A code in a gap, such as 202, is refused.
constexpr int kListaServicos[] = {
    101,  102,  103,  104,  105,  106,  107,  108,  201,  302,  303,  304,  305,  401,  402,  403,  404,  405,  406,
    407,  408,  409,  410,  411,  412,  413,  414,  415,  416,  417,  418,  419,  420,  421,  422,  423,  501,  502,
    503,  504,  505,  506,  507,  508,  509,  601,  602,  603,  604,  605,  701,  702,  703,  704,  705,  706,  707,
    708,  709,  710,  711,  712,  713,  716,  717,  718,  719,  720,  721,  722,  801,  802,  901,  902,  903,  1001,
    1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1101, 1102, 1103, 1104, 1201, 1202, 1203, 1204, 1205, 1206,
    1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1302, 1303, 1304, 1305, 1401, 1402, 1403, 1404,
    1405, 1406, 1407, 1408, 1409, 1410, 1411, 1412, 1413, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510,
    1511, 1512, 1513, 1514, 1515, 1516, 1517, 1518, 1601, 1701, 1702, 1703, 1704, 1705, 1706, 1708, 1709, 1710, 1711,
    1712, 1713, 1714, 1715, 1716, 1717, 1718, 1719, 1720, 1721, 1722, 1723, 1724, 1801, 1901, 2001, 2002, 2003, 2101,
    2201, 2301, 2401, 2501, 2502, 2503, 2504, 2601, 2701, 2801, 2901, 3001, 3101, 3201, 3301, 3401, 3501, 3601, 3701,
    3801, 3901, 4001};
static_assert(std::size(kListaServicos) == 193);

// GS1 prefixes assigned to member organisations (first three digits of a GTIN-13).
struct Faixa {
  // Both ends belong to the range, so a single prefix is written with the same number twice.
  int de, ate;
};
constexpr Faixa kPrefixosGS1[] = {
    {0, 19},    {30, 39},   {60, 139},  {200, 299}, {300, 379}, {380, 380}, {383, 383}, {385, 385}, {387, 387},
    {389, 389}, {400, 440}, {450, 459}, {460, 469}, {470, 471}, {474, 482}, {484, 489}, {490, 499}, {500, 509},
    {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590}, {594, 594}, {599, 601},
    {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629}, {640, 649}, {690, 709}, {729, 745},
    {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790},
    {800, 839}, {840, 850}, {858, 860}, {865, 865}, {867, 880}, {883, 885}, {888, 888}, {890, 890}, {893, 893},
    {896, 896}, {899, 919}, {930, 955}, {958, 958}, {960, 969}, {977, 984}, {990, 999}};

// Three bytes become four characters, rounded up: 20 bytes give 4 * 7 = 28. EVP_EncodeBlock also
// writes a terminating zero after them, which lands on the string's own terminator.
std::string Base64(const unsigned char* dados, std::size_t n) {
  std::string r(4 * ((n + 2) / 3), '\0');
  const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()), dados, static_cast<int>(n));
  r.resize(static_cast<std::size_t>(len));
  return r;
}

// The 20 raw bytes of the digest are encoded, not their hexadecimal text, so the result has 28
// characters.
std::string Sha1Base64(std::string_view dados) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(dados.data(), dados.size(), md, &len, EVP_sha1(), nullptr);
  return Base64(md, len);
}

}  // namespace detail_util

namespace du = detail_util;

// ---- Access key ----

std::string GerarChaveAcesso(int codigoUF, dfe::TDateTime dataEmissao, std::string_view CNPJCPF, int serie,
                             std::int64_t numero, int tipoEmissao, std::int64_t codigoNumerico, int modelo,
                             int digitoSite) {
  // The issuer enters the key as text: a character the key cannot carry would name another issuer.
  std::string documento;
  // Mask characters are dropped and anything else raises, so the padding below works on bare
  // characters.
  for (char c : CNPJCPF) {
    if (qv::text::CaractereCNPJ(c)) documento += c;
    else if (c != '.' && c != '-' && c != '/' && c != ' ')
      throw EDFeException("CNPJ/CPF \"" + std::string(CNPJCPF) +
                              "\" inválido para a chave de acesso: use somente dígitos e letras maiúsculas.");
  }
  // The order of these three lines matters. Both -1 and 0 ask for a random code, while -2 or less
  // asks for a code of zeros; turning -2 into 0 any earlier would have it replaced by a random
  // one.
  if (codigoNumerico == -1) codigoNumerico = 0;
  if (codigoNumerico == 0) codigoNumerico = GerarCodigoDFe(numero, 8);
  if (codigoNumerico <= -2) codigoNumerico = 0;
  // The widths are 2 + 4 + 14 + 2 + 3 + 9 + 1, which is 35, and the eight characters added next
  // make 43. March 2024 enters as "2403". A CPF gets three zeros in front, so it starts at
  // position 10, where ExtrairCNPJCPFChaveAcesso looks for it.
  std::string chave = du::PoeZeros(std::to_string(codigoUF), 2) + dfe::FormatDateTime("yymm", dataEmissao) +
                      du::PoeZeros(documento, 14) + du::PoeZeros(std::to_string(modelo), 2) +
                      du::PoeZeros(std::to_string(serie), 3) + du::PoeZeros(std::to_string(numero), 9) +
                      du::PoeZeros(std::to_string(tipoEmissao), 1);
  // With digitoSite the same eight positions are split into one for the site and seven for the
  // code, so the total stays 43.
  if (digitoSite == -1)
    chave += du::PoeZeros(std::to_string(codigoNumerico), 8);
  else
    chave += du::PoeZeros(std::to_string(digitoSite), 1) + du::PoeZeros(std::to_string(codigoNumerico), 7);
  int digito = 0;
  if (!CalcularDigitoChave(chave, digito))
    throw EDFeException("Não foi possível compor a chave de acesso \"" + chave + "\".");
  return chave + std::to_string(digito);
}

std::int64_t GerarCodigoDFe(std::int64_t numeroDocumento, int digitos) {
  // 10 to the 18th still fits in 64 signed bits and 10 to the 19th does not, hence the upper
  // bound.
  if (digitos < 1) digitos = 1;
  if (digitos > 18) digitos = 18;
  std::int64_t limite = 1;
  for (int i = 0; i < digitos; ++i) limite *= 10;
  limite -= 1;  // the number made of `digitos` nines, excluded
  // Rejection sampling keeps every code equally likely.
  const std::uint64_t teto = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(limite);
  // Ends at the first draw that ValidarCodigoDFe accepts. A failing random generator raises
  // instead of falling back to a weaker source.
  for (;;) {
    std::uint64_t bruto = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bruto), sizeof bruto) != 1)
      throw EDFeException("Falha ao gerar o código numérico aleatório");
    // teto is a multiple of limite. Draws from teto upwards belong to an incomplete run and would
    // favour the small remainders.
    if (bruto >= teto) continue;
    const auto x = static_cast<std::int64_t>(bruto % static_cast<std::uint64_t>(limite));
    if (ValidarCodigoDFe(x, numeroDocumento, digitos)) return x;
  }
}

// The last entry of each list is the sequence that starts at zero, 0123456 or 01234567, written
// without that zero. For lengths other than 7 and 8 just two things are refused: zero and the
// document's own number.
bool ValidarCodigoDFe(std::int64_t codigo, std::int64_t numeroDocumento, int digitos) {
  static constexpr std::int64_t kProibidos7[] = {0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666,
                                                 7777777, 8888888, 9999999, 1234567, 2345678, 3456789, 4567890,
                                                 5678901, 6789012, 7890123, 8901234, 9012345, 123456};
  static constexpr std::int64_t kProibidos8[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                                 77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                                 56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
  if (codigo == numeroDocumento || codigo == 0) return false;
  if (digitos == 7) return std::find(std::begin(kProibidos7), std::end(kProibidos7), codigo) == std::end(kProibidos7);
  if (digitos == 8) return std::find(std::begin(kProibidos8), std::end(kProibidos8), codigo) == std::end(kProibidos8);
  return true;
}

bool CalcularDigitoChave(std::string_view chave43, int& digito) {
  return qv::text::DigitoChave(qv::text::CaracteresChave(chave43), digito);
}

// The check digit is tested first; the state, the year and month and the document follow on a key
// known to be consistent. The length of the extracted document, 11 or 14, chooses between the CPF
// and the CNPJ rule.
bool ValidarChave(std::string_view chave) {
  const std::string d = qv::text::CaracteresChave(chave);
  if (!qv::text::ChaveConfere(d)) return false;
  if (!ValidarCodigoUF(static_cast<int>(du::NumeroOuZero(std::string_view(d).substr(0, 2))))) return false;
  if (!ValidarAAMM(std::string_view(d).substr(2, 4))) return false;
  const std::string doc = ExtrairCNPJCPFChaveAcesso(d);
  return doc.size() == 11 ? ValidarCPF(doc) : ValidarCNPJ(doc);
}

std::string FormatarChaveAcesso(std::string_view chave) {
  const std::string d = qv::text::CaracteresChave(chave);
  std::string r;
  // Each group brings a blank after it, and the last one is trimmed off: 44 characters give 11
  // groups and 54 characters in all.
  for (std::size_t i = 0; i < d.size(); i += 4) r += d.substr(i, 4) + " ";
  return std::string(qv::text::Apara(r));
}

// Expects at most nine digits: "1234" becomes "000.001.234".
std::string FormatarNumeroDocumentoFiscal(std::string_view numero) {
  const std::string n = du::PoeZeros(std::string(qv::text::Apara(numero)), 9);
  return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3);
}

// Positions here and in the functions below count from 1. A key too short to reach them gives an
// empty text, or 0 where a number is returned.
std::string ExtrairModeloChaveAcesso(std::string_view chave) {
  return std::string(du::Copiar(qv::text::CaracteresChave(chave), 21, 2));
}

int ExtrairUFChaveAcesso(std::string_view chave) {
  return static_cast<int>(du::NumeroOuZero(du::Copiar(qv::text::CaracteresChave(chave), 1, 2)));
}

// The document takes positions 7 to 20. A CPF fills just the last 11 of them, and the key has no
// flag for it, so the model, the series and the emission type have to tell.
std::string ExtrairCNPJCPFChaveAcesso(std::string_view chave) {
  const std::string k = qv::text::CaracteresChave(chave);
  const std::string modelo = ExtrairModeloChaveAcesso(k);
  const std::int64_t serie = ExtrairSerieChaveAcesso(k);
  const int tpEmis = ExtrairTipoEmissaoChaveAcesso(k);
  bool cpf = false;
  if (modelo == "55" || modelo == "65") {
    // With emission type 3 the series is not consulted: position 30, the fifth digit of the
    // document number, decides, and 2 means CPF.
    if (tpEmis == 3)
      cpf = du::NumeroOuZero(du::Copiar(k, 30, 1)) == 2;
    else
      cpf = serie >= 910 && serie <= 969;
  } else if (modelo == "57") {
    cpf = tpEmis == 3;
  } else if (modelo == "58") {
    cpf = serie >= 920 && serie <= 969;
  } else {
    // For the other models the 14 characters are returned whole, with any padding zeros.
    return std::string(du::Copiar(k, 7, 14));
  }
  return std::string(cpf ? du::Copiar(k, 10, 11) : du::Copiar(k, 7, 14));
}

std::int64_t ExtrairSerieChaveAcesso(std::string_view chave) {
  const std::string d = qv::text::CaracteresChave(chave);
  // Model 59 has nine digits here, positions 23 to 31, where the other models have three.
  return du::NumeroOuZero(ExtrairModeloChaveAcesso(chave) == "59" ? du::Copiar(d, 23, 9) : du::Copiar(d, 23, 3));
}

int ExtrairTipoEmissaoChaveAcesso(std::string_view chave) {
  // Model 59 has no emission type at position 35, so 0 is answered instead of a digit of another
  // field.
  if (ExtrairModeloChaveAcesso(chave) == "59") return 0;
  return static_cast<int>(du::NumeroOuZero(du::Copiar(qv::text::CaracteresChave(chave), 35, 1)));
}

std::int64_t ExtrairCodigoChaveAcesso(std::string_view chave) {
  const std::string d = qv::text::CaracteresChave(chave);
  const std::string modelo = ExtrairModeloChaveAcesso(d);
  if (modelo == "59") return du::NumeroOuZero(du::Copiar(d, 38, 6));
  // These models keep the site digit at position 36, the form GerarChaveAcesso writes when given
  // digitoSite, so the code is one digit shorter.
  if (modelo == "62" || modelo == "66" || modelo == "99") return du::NumeroOuZero(du::Copiar(d, 37, 7));
  return du::NumeroOuZero(du::Copiar(d, 36, 8));
}

// Takes whatever character comes last, so the key must be complete. An empty key gives 0.
int ExtrairDigitoChaveAcesso(std::string_view chave) {
  const std::string d = qv::text::CaracteresChave(chave);
  return d.empty() ? 0 : d.back() - '0';
}

// ---- Codes carried by the layouts ----

bool ValidarUF(std::string_view UF) { return UF == "EX" || dfeConversao::UFtoCUF(UF) != -1; }

bool ValidarAAMM(std::string_view AAMM) {
  std::int64_t v = 0;
  // The length is checked apart because LerNumero takes any number of digits. "2412" passes and
  // "2413" is refused for its month; the year is free.
  if (AAMM.size() != 4 || !du::LerNumero(AAMM, v)) return false;
  const int mes = static_cast<int>(v % 100);
  return mes >= 1 && mes <= 12;
}

bool ValidarMunicipio(int codigo) {
  if (codigo == 9999999) return true;
  const std::string c = std::to_string(codigo);
  // The exceptions come before the digit rule and settle the matter for their first six digits:
  // 2201919 is accepted, while 2201911, which the rule would accept, is refused.
  for (int e : du::kMunicipiosExcecao)
    if (c.size() >= 6 && std::to_string(e).substr(0, 6) == c.substr(0, 6)) return codigo == e;
  if (c.size() != 7) return false;
  // The first two digits must be a known state and the next four must not be all zeros, since the
  // digit rule alone would let such codes through.
  if (!ValidarCodigoUF(qv::text::LeInteiro<int>(c.substr(0, 2)).value_or(0))) return false;
  if (c.substr(2, 4) == "0000") return false;
  return du::DigitoMunicipio(c) == c[6] - '0';
}

// Recomputes the seventh digit from the first six: both "355030" and "3550301" give "3550308".
// Failure comes back as the text "Código Inválido", not as an exception, so the caller has to
// compare the result.
std::string AjustarDigitoCodigoMunicipio(std::string_view codigo) {
  if (codigo == "9999999") return std::string(codigo);
  for (int e : du::kMunicipiosExcecao) {
    const std::string s = std::to_string(e);
    if (codigo.size() >= 6 && codigo.substr(0, 6) == std::string_view(s).substr(0, 6)) return s;
  }
  std::int64_t uf = 0;
  std::int64_t corpo = 0;
  if (codigo.size() <= 5 || !du::LerNumero(codigo.substr(0, 2), uf) || !ValidarCodigoUF(static_cast<int>(uf)) ||
      codigo.substr(2, 4) == "0000" || !du::LerNumero(codigo.substr(0, 6), corpo))
    return "Código Inválido";
  return std::string(codigo.substr(0, 6)) + std::to_string(du::DigitoMunicipio(codigo.substr(0, 6)));
}

// Answers 1 for a code in the table, 0 for one outside it whose check digit agrees, and -1
// otherwise, so the result must not be tested as a bool. 19 is not in the table, but as 0019 its
// sum is 1*2 = 2 and its digit 11 - 2 = 9, which gives 0; 18 gives -1.
int ValidarCodigoPais(int codigo) {
  if (codigo < 0) codigo = -codigo;
  const int quatro = codigo % 10000;
  if (std::binary_search(std::begin(du::kPaises), std::end(du::kPaises), quatro)) return 1;
  const std::string d = du::PoeZeros(std::to_string(quatro), 4);
  const int soma = (d[0] - '0') * 4 + (d[1] - '0') * 3 + (d[2] - '0') * 2;
  const int r = soma % 11;
  const int digito = r < 2 ? 0 : 11 - r;
  return digito == d[3] - '0' ? 0 : -1;
}

bool ValidarCNPJ(std::string_view CNPJ) { return qv::text::ValidarCNPJ(CNPJ); }

bool ValidarIE(std::string_view IE, std::string_view UF) { return qv::text::ValidarIE(IE, UF); }

bool ValidarCPF(std::string_view CPF) { return qv::text::ValidarCPF(CPF); }

bool ValidarCNPJouCPF(std::string_view documento) {
  // The length without the mask chooses the rule: up to 11 characters go to the CPF check, which
  // refuses the short ones.
  return qv::text::SemMascaraDocumento(documento).size() > 11 ? ValidarCNPJ(documento) : ValidarCPF(documento);
}

bool ValidarGTIN(std::string_view GTIN) {
  const std::string g = std::string(qv::text::Apara(GTIN));
  std::int64_t v = 0;
  if (!(g.size() == 8 || g.size() == 12 || g.size() == 13 || g.size() == 14) || !du::LerNumero(g, v)) return false;
  // Weights 3 and 1 alternate from the digit next to the check digit, so one loop serves all four
  // lengths. For "12345670" the sum is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60 and the digit is 0; the
  // outer % 10 turns the 10 into that 0.
  int soma = 0, peso = 3;
  for (std::size_t i = g.size() - 1; i-- > 0;) {
    soma += (g[i] - '0') * peso;
    peso = peso == 3 ? 1 : 3;
  }
  return (10 - soma % 10) % 10 == g.back() - '0';
}

bool ValidarPrefixoGTIN(std::string_view GTIN) {
  const std::string g = std::string(qv::text::Apara(GTIN));
  std::int64_t v = 0;
  if (!du::LerNumero(g, v)) return false;
  // Eight-digit codes are accepted without consulting the prefix table.
  if (g.size() == 8) return true;
  // A GTIN-12 is a GTIN-13 with a leading zero; a GTIN-14 carries an indicator digit first.
  std::string g13;
  // All lengths are brought to 13 digits so that the prefix is their first three: a GTIN-12
  // starting with "012" is looked up as "001".
  if (g.size() == 12) g13 = "0" + g;
  else if (g.size() == 13) g13 = g;
  else if (g.size() == 14) g13 = g.substr(1);
  else return false;
  const int prefixo = qv::text::LeInteiro<int>(g13.substr(0, 3)).value_or(0);
  return std::any_of(std::begin(du::kPrefixosGS1), std::end(du::kPrefixosGS1),
                     [&](const du::Faixa& f) { return prefixo >= f.de && prefixo <= f.ate; });
}

bool ValidarISUF(std::string_view ISUF) {
  // Nine digits imply at least nine characters, so the view below has its full length. The check
  // on nove then refuses a mask among them.
  if (qv::text::SoDigitos(ISUF).size() < 9) return false;
  const std::string_view nove = ISUF.substr(0, 9);
  std::int64_t v = 0;
  if (!du::LerNumero(nove, v)) return false;
  int soma = 0;
  // Weights run from 9 down to 2. For "100000002" the sum is 9 and the digit 11 - 9 = 2; results
  // of 10 and 11 become 0.
  for (std::size_t i = 0; i < 8; ++i) soma += (nove[i] - '0') * static_cast<int>(9 - i);
  int d = 11 - soma % 11;
  if (d > 9) d = 0;
  return d == nove[8] - '0';
}

bool ValidarNRE(std::string_view NRE) {
  // An empty text and twelve zeros count as nothing to check.
  if (NRE.empty() || NRE == "000000000000") return true;
  std::int64_t v = 0;
  if (NRE.size() != 12 || !du::LerNumero(NRE, v)) return false;
  const int ano = du::AnoCorrente2Digitos();
  const int inicio = static_cast<int>(du::NumeroOuZero(NRE.substr(0, 2)));
  const int seq = static_cast<int>(du::NumeroOuZero(NRE.substr(9, 3)));
  // The first two digits must be a year within one of the current one, 24 to 26 in 2025, and the
  // last three a sequence other than 000.
  return inicio >= ano - 1 && inicio <= ano + 1 && seq >= 1 && seq <= 999;
}

bool ValidarNDraw(std::string_view nDraw) {
  std::string d = qv::text::SoDigitos(nDraw);
  // In the 11-digit form the first two digits are dropped; the year and the check digit are taken
  // from the other nine.
  if (d.size() == 11) d = d.substr(2);
  if (d.size() != 9) return false;
  const int ano = du::AnoCorrente2Digitos();
  const int inicio = static_cast<int>(du::NumeroOuZero(std::string_view(d).substr(0, 2)));
  if (inicio < ano - 2 || inicio > ano + 2) return false;
  return qv::text::DigitoModulo11(std::string_view(d).substr(0, 8)) == d[8] - '0';
}

bool ValidarRECOPI(std::string_view RECOPI) {
  const std::string d = qv::text::SoDigitos(RECOPI);
  if (d.size() != 20) return false;
  // The 19th digit checks the first 18, and the 20th checks the first 19, the other check digit
  // included.
  return du::Modulo11Crescente(std::string_view(d).substr(0, 18)) == d[18] - '0' &&
         du::Modulo11Crescente(std::string_view(d).substr(0, 19)) == d[19] - '0';
}

bool ValidarNVE(std::string_view NVE) {
  if (NVE.size() != 6) return false;
  auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::int64_t v = 0;
  // Two letters of either case and four digits, as in "AB0001".
  return letra(NVE[0]) && letra(NVE[1]) && du::LerNumero(NVE.substr(2), v);
}

bool ValidarModeloRefNF(int modelo, double versao) {
  // The margin lets in a 4.00 that arithmetic left slightly below 4. From that version on, model 2
  // is accepted beside model 1.
  if (versao >= 4.0 - 1e-9) return modelo == 1 || modelo == 2;
  return modelo == 1;
}

bool ValidarListaServicos(int codigo) {
  return std::binary_search(std::begin(du::kListaServicos), std::end(du::kListaServicos), codigo);
}

bool EhNumero(std::string_view texto) { return qv::text::TodosDigitos(texto); }

std::string FormatarNroEndereco(bool completarZeros, std::string_view numero) {
  std::string n = std::string(qv::text::Apara(numero));
  // Pads to three characters only a number made of digits: "7" becomes "007" and "12" becomes
  // "012", while "12A" and "1500" stay as they are.
  if (completarZeros && EhNumero(n)) {
    if (n.size() == 1) n = "00" + n;
    else if (n.size() == 2) n = "0" + n;
  }
  return n;
}

// ---- Signing and XML helpers ----

AlgoritmosAssinatura Algoritmos(TSSLDgst digest) {
  // The signature and the digest use the same hash. The addresses are identifiers compared
  // character by character, so they must be kept exactly as they are. Any value other than the two
  // named gets SHA-1.
  switch (digest) {
    case dgstSHA256:
      return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"};
    case dgstSHA512:
      return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"};
    default: return {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"};
  }
}

TSSLDgst DigestDoAlgoritmo(std::string_view algoritmo) {
  // Goes through Algoritmos instead of keeping a second list of addresses, so the two directions
  // agree. An unknown address counts as SHA-1.
  for (const TSSLDgst d : {dgstSHA256, dgstSHA512})
    if (algoritmo == Algoritmos(d).assinatura) return d;
  return dgstSHA1;
}

TSSLDgst DigestDaAssinatura(std::string_view XML) {
  // The Signature follows the signed element: the last SignatureMethod is the document's own.
  constexpr std::string_view marca = "SignatureMethod Algorithm=";
  const std::size_t p = XML.rfind(marca);
  if (p == std::string_view::npos || p + marca.size() >= XML.size()) return dgstSHA1;
  // The character after the equals sign is taken as the quote and its next occurrence ends the
  // value, so single and double quotes both work. A text cut short gives SHA-1.
  const char aspas = XML[p + marca.size()];
  const std::size_t fim = XML.find(aspas, p + marca.size() + 1);
  if (fim == std::string_view::npos) return dgstSHA1;
  return DigestDoAlgoritmo(XML.substr(p + marca.size() + 1, fim - p - marca.size() - 1));
}

std::string SignatureElement(std::string_view URI, bool comCertificado, std::string_view atributosSignature,
                             TSSLDgst digest, std::string_view atributosSignatureValue) {
  const AlgoritmosAssinatura nomes = Algoritmos(digest);
  const std::string_view metodo = nomes.assinatura, digestMetodo = nomes.digest;
  constexpr std::string_view c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
  std::string r;
  r += "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"";
  // Both attribute texts are added as they come, unescaped and straight after the preceding text,
  // so they must bring their own leading blank.
  r += atributosSignature;
  r += "><SignedInfo><CanonicalizationMethod Algorithm=\"";
  r += c14n;
  r += "\" /><SignatureMethod Algorithm=\"";
  r += metodo;
  r += "\" /><Reference URI=\"";
  // An empty URI gives URI="", which in XML signatures refers to the whole document.
  if (!URI.empty()) r += "#" + std::string(URI);
  r += "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />";
  r += "<Transform Algorithm=\"";
  r += c14n;
  r += "\" /></Transforms><DigestMethod Algorithm=\"";
  r += digestMetodo;
  // DigestValue, SignatureValue and X509Certificate are left empty, to be filled in when the
  // document is signed.
  r += "\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue";
  r += atributosSignatureValue;
  r += "></SignatureValue><KeyInfo>";
  if (comCertificado) r += "<X509Data><X509Certificate></X509Certificate></X509Data>";
  r += "</KeyInfo></Signature>";
  return r;
}

std::string ExtraiURI(std::string_view XML, std::string_view elemento, std::string_view atributoId) {
  const std::string atributo = std::string(atributoId.empty() ? std::string_view("Id") : atributoId) + "=";
  std::size_t inicio = 0;
  if (!elemento.empty()) {
    inicio = XML.find("<" + std::string(elemento));
    // An element that is not found is no error: the search for the attribute then starts at the
    // beginning of the text.
    if (inicio == std::string_view::npos) inicio = 0;
  }
  const std::size_t pos = XML.find(atributo, inicio);
  // A missing attribute gives an empty text, which SignatureElement takes as a reference to the
  // whole document. An attribute with an unclosed value raises.
  if (pos == std::string_view::npos) return {};
  // pos + atributo.size() - 1 is the equals sign, so the search begins right after the attribute's
  // name.
  const std::size_t aspas1 = XML.find('"', pos + atributo.size() - 1);
  if (aspas1 == std::string_view::npos) throw EDFeException("Não encontrei início do URI: aspas inicial");
  const std::size_t aspas2 = XML.find('"', aspas1 + 1);
  if (aspas2 == std::string_view::npos) throw EDFeException("Não encontrei início do URI: aspas final");
  return std::string(XML.substr(aspas1 + 1, aspas2 - aspas1 - 1));
}

// No closing bracket in the text searched for, so a Signature with attributes is found too.
bool XmlEstaAssinado(std::string_view XML) { return qv::text::ContemSemCaixa(XML, "<signature"); }

std::string ObterDFeXML(std::string_view XML, std::string_view elemento, std::string_view nameSpace) {
  std::string declaracao;
  const std::size_t d1 = XML.find("<?");
  if (d1 != std::string_view::npos) {
    const std::size_t d2 = XML.find("?>", d1);
    if (d2 != std::string_view::npos) declaracao = std::string(XML.substr(d1, d2 + 2 - d1));
  }
  const std::string el(elemento);
  const std::string abertura = "<" + el + " xmlns";
  const std::string fechamento = "</" + el + ">";
  std::string r;
  const std::size_t a = XML.find(abertura);
  // An element that already declares a namespace is copied unchanged. If its closing tag is
  // missing, the rest of the text is taken and the tag added.
  if (a != std::string_view::npos) {
    const std::size_t f = XML.find(fechamento, a);
    r = std::string(XML.substr(a, f == std::string_view::npos ? std::string_view::npos : f - a)) + fechamento;
  } else {
    // The first element of that name, whatever its attributes, given the namespace.
    std::size_t ini = XML.find("<" + el + ">");
    // Looking for the name followed by ">" or a blank keeps out elements whose names merely begin
    // with it.
    if (ini == std::string_view::npos) ini = XML.find("<" + el + " ");
    if (ini != std::string_view::npos) {
      const std::size_t corpo = XML.find('>', ini) + 1;
      const std::size_t f = XML.find(fechamento, corpo);
      // The opening tag is written anew with just the namespace, so any other attributes of the
      // element are left out of the result.
      if (f != std::string_view::npos)
        r = "<" + el + " xmlns=\"" + std::string(nameSpace) + "\">" + std::string(XML.substr(corpo, f - corpo)) +
            fechamento;
    }
  }
  // Without the element the answer is empty, not a lone XML declaration, so the caller can test
  // for empty.
  return r.empty() ? r : declaracao + r;
}

std::string CalcularHashCSRT(std::string_view CSRT, std::string_view chave) {
  // The order of the two parts is part of the hash: the CSRT comes first, then the key.
  return du::Sha1Base64(std::string(CSRT) + std::string(chave));
}

std::string CalcularHashDados(std::string_view dados, std::string_view chave) {
  if (dados.empty()) throw EDFeException("Dados não especificados");
  const std::string b64 = du::Base64(reinterpret_cast<const unsigned char*>(dados.data()), dados.size());
  // The data are hashed in their Base64 form with the key in front, not as raw bytes.
  return du::Sha1Base64(std::string(chave) + b64);
}

std::string CalcularHashArquivo(const std::string& arquivo, std::string_view chave) {
  if (arquivo.empty()) throw EDFeException("Caminho do arquivo não especificado");
  // The file is read whole into memory and hashed as its bytes stand, so a changed line ending
  // changes the result.
  const auto conteudo = qv::text::LeArquivo(arquivo);
  if (!conteudo) throw EDFeException("Arquivo:  " + arquivo + "não encontrado");
  return CalcularHashDados(*conteudo, chave);
}

// ---- Municipalities ----

namespace detail_util {

// Names compared without accents, case and punctuation: "EMBU-GUACU" and "Embu-Guaçu" alike, and
// "SANTA BARBARA D OESTE" as "Santa Bárbara d'Oeste".
std::string ChaveNome(std::string_view nome) {
  // The loop takes bytes as unsigned char because isalnum is undefined for negative values. Bytes
  // from 0x80 up are kept, so a letter that is not plain ASCII still counts in the comparison.
  const std::string m = qv::text::Maiusculas(qv::text::RetirarAcentos(std::string(nome)));
  std::string r;
  for (unsigned char ch : m) {
    if (std::isalnum(ch) || ch >= 0x80) r += static_cast<char>(ch);
    else if (!r.empty() && r.back() != ' ') r += ' ';
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// Writes code;state;name, the order LerCache reads. The shipped table has code;name;state and at
// least one more field, so the two readers are not interchangeable.
std::string Linhas(const std::vector<Municipio>& cidades) {
  std::string texto;
  for (const Municipio& m : cidades) texto += std::to_string(m.codigo) + ';' + m.UF + ';' + m.nome + "\r\n";
  return texto;
}

}  // namespace detail_util

std::vector<std::string> TTabelaIBGE::LocaisTabela() {
  // The order is the order of search: the program's folder first, then the engine's.
  return {(qv::os::InstallRoot::PastaPrograma() / kArquivoTabela).string(),
          (qv::os::InstallRoot::DFe() / kArquivoTabela).string()};
}

bool TTabelaIBGE::LerTabela(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) return false;
  std::vector<Municipio> lidas;
  std::string linha;
  bool cabecalho = true;
  while (std::getline(in, linha)) {
    // The file is opened as binary, so the carriage return of a Windows line ending stays and is
    // removed here.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    // The first line is the header and is skipped whatever it holds.
    if (std::exchange(cabecalho, false)) continue;
    const std::size_t a = linha.find(';');
    const std::size_t b = a == std::string::npos ? a : linha.find(';', a + 1);
    const std::size_t c = b == std::string::npos ? b : linha.find(';', b + 1);
    std::int64_t codigo = 0;
    // A line counts when it has three separators and a numeric code. Once one separator is
    // missing, npos is passed on to the next variables, so testing c covers all three.
    if (c == std::string::npos || !du::LerNumero(linha.substr(0, a), codigo)) continue;
    lidas.push_back({static_cast<int>(codigo), linha.substr(b + 1, c - b - 1), linha.substr(a + 1, b - a - 1)});
  }
  // The table in memory is replaced only when something was read, so a failed attempt leaves the
  // earlier one intact.
  if (lidas.empty()) return false;
  cidades_ = std::move(lidas);
  return true;
}

void TTabelaIBGE::LerCache(const std::string& caminho) {
  // Cleared before the file is opened, so a missing cache leaves an empty table. The cache has no
  // header line.
  cidades_.clear();
  std::ifstream in(caminho, std::ios::binary);
  std::string linha;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const std::size_t a = linha.find(';');
    const std::size_t b = a == std::string::npos ? a : linha.find(';', a + 1);
    if (b == std::string::npos) continue;
    std::int64_t codigo = 0;
    if (!du::LerNumero(linha.substr(0, a), codigo)) continue;
    cidades_.push_back({static_cast<int>(codigo), linha.substr(a + 1, b - a - 1), linha.substr(b + 1)});
  }
}

// The cache only mirrors the shipped table: a folder that cannot be written keeps none.
void TTabelaIBGE::GravarCache() const {
  const std::string texto = du::Linhas(cidades_);
  // An unchanged cache is not written again. A file that cannot be read does not compare equal to
  // the text, so it is written.
  if (qv::text::LeArquivo(arquivo_) == texto) return;
  qv::text::GravaInteiro(arquivo_, texto);
}

void TTabelaIBGE::CarregarArquivo(const std::string& arquivo) {
  // An empty table does not count as loaded, so the next call tries again.
  if (arquivo == arquivo_ && !cidades_.empty()) return;
  arquivo_ = arquivo;
  // The shipped table is read once and then stays in memory: a later call with another folder
  // skips the reading and just writes the cache there. The cache is read only when neither
  // location gave a table.
  if (!daTabela_) {
    for (const std::string& local : LocaisTabela())
      if (LerTabela(local)) {
        daTabela_ = true;
        break;
      }
    if (!daTabela_) LerCache(arquivo);
  }
  if (daTabela_) GravarCache();
}

// Raises both for an empty table and for an unknown code. The reference points into the table and
// is lost when the table is loaded again.
const Municipio& TTabelaIBGE::BuscarPorCodigo(int codigo) const {
  if (cidades_.empty()) throw EDFeException("Tabela de municípios do IBGE não encontrada");
  for (const Municipio& m : cidades_)
    if (m.codigo == codigo) return m;
  throw EDFeException("Município de código " + std::to_string(codigo) + " não encontrado na tabela do IBGE");
}

const Municipio* TTabelaIBGE::BuscarPorNome(std::string_view nome, std::string_view UF) const {
  const std::string uf = qv::text::Maiusculas(std::string(qv::text::Apara(UF)));
  const std::string_view exato = qv::text::Apara(nome);
  // First pass: the name exactly as written, without the cost of normalising every name of the
  // table.
  for (const Municipio& m : cidades_)
    if (m.UF == uf && m.nome == exato) return &m;
  const std::string alvo = du::ChaveNome(nome);
  if (alvo.empty()) return nullptr;
  const Municipio* inicio = nullptr;
  for (const Municipio& m : cidades_) {
    if (m.UF != uf) continue;
    const std::string chave = du::ChaveNome(m.nome);
    // A full match returns at once. A name that merely starts with the text is remembered and used
    // if the whole table holds no full match: "EMBU" finds "EMBU" even when "EMBU GUACU" comes
    // first. The blank test keeps the match on whole words.
    if (chave == alvo) return &m;
    if (!inicio && chave.size() > alvo.size() && chave.starts_with(alvo) && chave[alvo.size()] == ' ') inicio = &m;
  }
  return inicio;
}

namespace detail_util {
// The static inside the function is created at first use, so no other static object can need the
// mutex before it exists.
std::mutex& TravaIBGE() {
  static std::mutex m;
  return m;
}
std::string ArquivoIBGE(const std::string& pasta) {
  const std::filesystem::path base = pasta.empty() ? qv::os::InstallRoot::PastaPrograma() : std::filesystem::path(pasta);
  return (base / "CacheIBGE.txt").string();
}
}  // namespace detail_util

// Takes no lock itself, and each call may load the table again. The two functions below hold
// TravaIBGE both for the call and while they use what it returns.
TTabelaIBGE& ObterIBGE(const std::string& pasta) {
  static TTabelaIBGE tabela;
  tabela.CarregarArquivo(du::ArquivoIBGE(pasta));
  return tabela;
}

void ObterCidadeUFPorCodigo(int codigo, std::string& UF, std::string& cidade, const std::string& pasta,
                            bool gerarErro) {
  UF.clear();
  cidade.clear();
  // The first two of seven digits are the state: 3550308 / 100000 = 35. An unknown state returns
  // quietly with both texts empty, even with gerarErro.
  if (!ValidarCodigoUF(codigo / 100000)) return;
  try {
    std::lock_guard<std::mutex> guarda(du::TravaIBGE());
    const Municipio& m = ObterIBGE(pasta).BuscarPorCodigo(codigo);
    // Copied while the lock is held, since m points into the shared table.
    UF = m.UF;
    cidade = m.nome;
  } catch (const std::exception& e) {
    // Without gerarErro the failure is swallowed, and the sign of it is that UF and cidade stay
    // empty.
    if (gerarErro) throw EDFeException(e.what());
  }
}

int ObterCodigoMunicipio(std::string_view nome, std::string_view UF, const std::string& pasta) {
  std::lock_guard<std::mutex> guarda(du::TravaIBGE());
  const Municipio* m = ObterIBGE(pasta).BuscarPorNome(nome, UF);
  // 0 stands for "not found", and an empty table gives it too, where the search by code would
  // raise.
  return m ? m->codigo : 0;
}

}  // namespace DFeUtil
