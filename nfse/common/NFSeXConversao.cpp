/*
 * Converts municipality codes between their IBGE and four-digit forms, and country codes between
 * numbers and two letters. The municipality functions hold no data of their own: they look up the
 * shared table and only format or parse the text around it. The country functions scan one
 * constant array in either direction. An unknown code has its own answer in each function, and
 * those answers differ: empty text or the number itself, "-1", "ZZ" or 0.
 */
#include "nfse/common/NFSeXConversao.h"

#include "nfse/common/Inteiro.h"
#include "nfse/common/Municipios.h"

#include <array>
#include <utility>

namespace NFSeXConversao {

namespace {

// One row serves both directions, so a new row must repeat neither a number nor a pair of letters,
// or the later row would be hidden by the earlier one.
struct Pais {
  int codigo;  // the central bank's country table
  std::string_view sigla;
};

// Every ISO 3166-1 alpha-2 code but AX, in the engine's order (three neighbouring pairs out of numeric order,
// which changes no answer: neither column repeats).
constexpr std::array<Pais, 248> kPaises{{
    {132, "AF"}, {175, "AL"}, {200, "CW"}, {230, "DE"}, {310, "BF"}, {370, "AD"}, {400, "AO"}, {418, "AI"},
    {420, "AQ"}, {434, "AG"}, {531, "SA"}, {590, "DZ"}, {639, "AR"}, {647, "AM"}, {655, "AW"}, {698, "AU"},
    {728, "AT"}, {736, "AZ"}, {779, "BS"}, {809, "BH"}, {817, "BD"}, {833, "BB"}, {850, "BY"}, {876, "BE"},
    {884, "BZ"}, {906, "BM"}, {930, "MM"}, {973, "BO"}, {990, "BQ"}, {981, "BA"}, {1015, "BW"}, {1023, "BV"},
    {1058, "BR"}, {1082, "BN"}, {1112, "BG"}, {1155, "BI"}, {1198, "BT"}, {1279, "CV"}, {1376, "KY"}, {1414, "KH"},
    {1457, "CM"}, {1490, "CA"}, {1538, "KZ"}, {1546, "QA"}, {1589, "CL"}, {1600, "CN"}, {1619, "TW"}, {1635, "CY"},
    {1651, "CC"}, {1694, "CO"}, {1732, "KM"}, {1775, "CG"}, {1830, "CK"}, {1872, "KP"}, {1902, "KR"}, {1937, "CI"},
    {1953, "HR"}, {1961, "CR"}, {1988, "KW"}, {1996, "CU"}, {2291, "BJ"}, {2321, "DK"}, {2356, "DM"}, {2399, "EC"},
    {2402, "EG"}, {2437, "ER"}, {2445, "AE"}, {2453, "ES"}, {2461, "SI"}, {2470, "SK"}, {2496, "US"}, {2518, "EE"},
    {2534, "ET"}, {2550, "FK"}, {2593, "FO"}, {2674, "PH"}, {2712, "FI"}, {2755, "FR"}, {2810, "GA"}, {2852, "GM"},
    {2895, "GH"}, {2917, "GE"}, {2925, "GS"}, {2933, "GI"}, {2976, "GD"}, {3018, "GR"}, {3050, "GL"}, {3093, "GP"},
    {3131, "GU"}, {3174, "GT"}, {3212, "GG"}, {3255, "GF"}, {3298, "GN"}, {3310, "GQ"}, {3344, "GW"}, {3379, "GY"},
    {3417, "HT"}, {3433, "HM"}, {3450, "HN"}, {3514, "HK"}, {3557, "HU"}, {3573, "YE"}, {3595, "IM"}, {3611, "IN"},
    {3654, "ID"}, {3697, "IQ"}, {3727, "IR"}, {3751, "IE"}, {3794, "IS"}, {3832, "IL"}, {3867, "IT"}, {3913, "JM"},
    {3930, "JE"}, {3999, "JP"}, {4030, "JO"}, {4111, "KI"}, {4200, "LA"}, {4260, "LS"}, {4278, "LV"}, {4316, "LB"},
    {4340, "LR"}, {4383, "LY"}, {4405, "LI"}, {4421, "LT"}, {4456, "LU"}, {4472, "MO"}, {4499, "MK"}, {4502, "MG"},
    {4553, "MY"}, {4588, "MW"}, {4618, "MV"}, {4642, "ML"}, {4677, "MT"}, {4723, "MP"}, {4740, "MA"}, {4766, "MH"},
    {4774, "MQ"}, {4855, "MU"}, {4880, "MR"}, {4898, "YT"}, {4936, "MX"}, {4944, "MD"}, {4952, "MC"}, {4979, "MN"},
    {4985, "ME"}, {4995, "FM"}, {5010, "MS"}, {5053, "MZ"}, {5070, "NA"}, {5088, "NR"}, {5118, "CX"}, {5177, "NP"},
    {5215, "NI"}, {5258, "NE"}, {5282, "NG"}, {5312, "NU"}, {5355, "NF"}, {5380, "NO"}, {5428, "NC"}, {5452, "PG"},
    {5487, "NZ"}, {5517, "VU"}, {5568, "OM"}, {5665, "UM"}, {5738, "NL"}, {5754, "PW"}, {5762, "PK"}, {5780, "PS"},
    {5800, "PA"}, {5860, "PY"}, {5894, "PE"}, {5932, "PN"}, {5991, "PF"}, {6033, "PL"}, {6076, "PT"}, {6114, "PR"},
    {6238, "KE"}, {6254, "KG"}, {6289, "GB"}, {6408, "CF"}, {6475, "DO"}, {6602, "RE"}, {6653, "ZW"}, {6700, "RO"},
    {6750, "RW"}, {6769, "RU"}, {6777, "SB"}, {6858, "EH"}, {6874, "SV"}, {6904, "WS"}, {6912, "AS"}, {6939, "BL"},
    {6955, "KN"}, {6980, "SX"}, {6971, "SM"}, {6998, "MF"}, {7005, "PM"}, {7056, "VC"}, {7102, "SH"}, {7153, "LC"},
    {7200, "ST"}, {7285, "SN"}, {7315, "SC"}, {7358, "SL"}, {7370, "RS"}, {7412, "SG"}, {7447, "SY"}, {7480, "SO"},
    {7501, "LK"}, {7544, "SZ"}, {7552, "SJ"}, {7560, "ZA"}, {7595, "SD"}, {7600, "SS"}, {7641, "SE"}, {7676, "CH"},
    {7706, "SR"}, {7722, "TJ"}, {7765, "TH"}, {7803, "TZ"}, {7811, "TF"}, {7820, "IO"}, {7838, "DJ"}, {7889, "TD"},
    {7919, "CZ"}, {7951, "TL"}, {8001, "TG"}, {8052, "TK"}, {8109, "TO"}, {8150, "TT"}, {8206, "TN"}, {8230, "TC"},
    {8249, "TM"}, {8273, "TR"}, {8281, "TV"}, {8311, "UA"}, {8338, "UG"}, {8451, "UY"}, {8478, "UZ"}, {8486, "VA"},
    {8508, "VE"}, {8583, "VN"}, {8630, "VG"}, {8664, "VI"}, {8753, "WF"}, {8702, "FJ"}, {8885, "CD"}, {8907, "ZM"},
}};

}  // namespace

std::string CodigoIBGEToCodigo4(std::int32_t codigo) {
  // A municipality found but holding codigo4 0 has no federal code and goes on to the fallback
  // instead of being written as "0000".
  if (const nfse::common::Municipio* m = nfse::common::MunicipioPorIBGE(codigo); m && m->codigo4 > 0)
    return nfse::common::Codigo4Texto(m->codigo4);
  // The fallback is not padded: 33, which is no IBGE code, gives "33", while 1100015 gives "0033"
  // through the table. A seven-digit code without a federal one gives the empty text.
  return codigo >= 1 && codigo <= 9999 ? std::to_string(codigo) : std::string();
}

std::string Codigo4ToCodigoIBGE(std::string_view codigo) {
  // The text goes through the integer reader, so "0033", "33" and "$21" all find 1100015. Empty
  // text or "33 " throws from StrToInt64 before any lookup.
  const nfse::common::Municipio* m = nfse::common::MunicipioPorCodigo4(nfse::common::StrToInt64(codigo));
  // "0" and numbers above 9997 are valid integers that match no municipality, so they give "-1"
  // and not an exception.
  return m ? std::to_string(m->codigoIBGE) : std::string("-1");
}

std::string CodigoPaisToSiglaISO2(int codigo) {
  // The scan is linear because the rows are not strictly ascending: 990 stands before 981, so a
  // binary search could miss a row. The array's declared size must match its rows, since a spare
  // element would hold code 0 with no letters and make 0 answer with empty text instead of "ZZ".
  for (const Pais& p : kPaises)
    if (p.codigo == codigo) return std::string(p.sigla);
  return "ZZ";
}

int SiglaISO2ToCodigoPais(std::string_view sigla) {
  for (const Pais& p : kPaises)
    if (p.sigla == sigla) return p.codigo;
  // No row has the code 0, so it cannot be mistaken for a country. "ZZ" also ends here, so an
  // unknown number turned into letters and back becomes 0 and not the number it was.
  return 0;
}

}  // namespace NFSeXConversao
