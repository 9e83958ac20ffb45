/*
 * Derives a slip's barcode, digitable line and dynamic Pix payload, with the check digits they
 * need, from plain strings and an amount in cents. codigoBarras comes first; linhaDigitavel only
 * rearranges its 44 digits and adds three field digits, so both always describe the same title.
 * Nothing is kept between calls, and the digit strings passed in must hold digits alone.
 */
#include "standins/FakeBancos.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace qvfakes::bancos {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
long long diasCivis(int a, int m, int d) {
  // January and February count as months of the previous year, so a leap day ends the shifted year
  // and the month formula needs no leap case.
  a -= m <= 2;
  const long long era = (a >= 0 ? a : a - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(a - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

int soma11(const std::string& digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  return soma;
}

}  // namespace

int modulo10(const std::string& digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    const int p = (*it - '0') * peso;
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  // The outer remainder turns 10 into 0: for 19, the 9 doubles to 18 and adds 9, the 1 adds 1, and
  // the sum 10 gives 0.
  return (10 - soma % 10) % 10;
}

namespace {

std::string tlv(const std::string& id, const std::string& valor) {
  char n[8];
  std::snprintf(n, sizeof n, "%02zu", valor.size());
  return id + n + valor;
}

unsigned crc16(const std::string& s) {
  unsigned crc = 0xFFFF;
  for (unsigned char c : s) {
    crc ^= static_cast<unsigned>(c) << 8;
    for (int i = 0; i < 8; ++i) crc = crc & 0x8000 ? (crc << 1 ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  }
  return crc;
}

}  // namespace

int modulo11(const std::string& digitos) {
  const int r = 11 - soma11(digitos) % 11;
  return r > 9 ? 0 : r;
}

std::string codigoBarras(const std::string& banco, const std::string& vencimentoIso, long long cents,
                         const std::string& campoLivre) {
  int a = 0, m = 0, d = 0;
  std::sscanf(vencimentoIso.c_str(), "%d-%d-%d", &a, &m, &d);
  long long dias = diasCivis(a, m, d) - diasCivis(1997, 10, 7);
  // Factors past 9999 restart at 1000 and then repeat every 9000 days: day 10000 gives 1000, day
  // 18999 gives 9999 and day 19000 gives 1000 again.
  if (dias > 9999) dias = (dias - 1000) % 9000 + 1000;
  char meio[32];
  std::snprintf(meio, sizeof meio, "%04lld%010lld", dias, cents);
  const std::string semDv = banco + "9" + meio + campoLivre;
  int dv = 11 - soma11(semDv) % 11;
  // Here 10 and 11 become 1, where modulo11 gives 0, so that function cannot replace this step.
  if (dv == 0 || dv > 9) dv = 1;
  return semDv.substr(0, 4) + std::to_string(dv) + semDv.substr(4);
}

std::string linhaDigitavel(const std::string& cb) {
  const std::string c1 = cb.substr(0, 4) + cb.substr(19, 5);
  const std::string c2 = cb.substr(24, 10);
  const std::string c3 = cb.substr(34, 10);
  return c1 + std::to_string(modulo10(c1)) + c2 + std::to_string(modulo10(c2)) + c3 + std::to_string(modulo10(c3)) +
         cb.substr(4, 1) + cb.substr(5, 14);
}

std::string brCode(const std::string& url, long long cents) {
  char valor[32];
  std::snprintf(valor, sizeof valor, "%lld.%02lld", cents / 100, cents % 100);
  // The closing tag 63 and its length 04 belong to the text the CRC covers, so they are appended
  // before crc16 runs.
  std::string s = tlv("00", "01") + tlv("01", "12") + tlv("26", tlv("00", "br.gov.bcb.pix") + tlv("25", url)) +
                  tlv("52", "0000") + tlv("53", "986") + tlv("54", valor) + tlv("58", "BR") +
                  tlv("59", "BENEFICIARIO") + tlv("60", "BRASILIA") + tlv("62", tlv("05", "***")) + "6304";
  char crc[8];
  std::snprintf(crc, sizeof crc, "%04X", crc16(s));
  return s + crc;
}

long long centavos(const std::string& valor) {
  const auto ponto = valor.find('.');
  const std::string inteiros = valor.substr(0, ponto);
  std::string casas = ponto == std::string::npos ? "" : valor.substr(ponto + 1);
  // Padding and then cutting leaves two decimals: 5 becomes 50, and 509 is truncated to 50, not
  // rounded.
  casas = (casas + "00").substr(0, 2);
  try {
    std::size_t n = 0;
    const long long i = std::stoll(inteiros.empty() ? "0" : inteiros, &n);
    if (n != inteiros.size() && !inteiros.empty()) return -1;
    return i * 100 + std::stoll(casas);
  } catch (const std::exception&) {
    return -1;
  }
}

std::string agora(const char* formato) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[64];
  std::strftime(b, sizeof b, formato, &tm);
  return b;
}

}  // namespace qvfakes::bancos
