#include "fiscal/engine/ssl/DFeSSLUtil.h"

#include "fiscal/engine/DFeAuxiliar.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace DFeSSLUtil {

namespace {
bool allSame(const std::string& d) { return std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; }); }

int mod11Digit(const std::string& digits, const std::vector<int>& weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) sum += (digits[i] - '0') * weights[i];
  int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}
}  // namespace

std::string MensagemCNPJInvalido(const std::string& s) {
  const std::string d = dfeAuxiliar::SomenteNumeros(s);
  if (d.size() != 14 || d.size() != Trim(s).size()) return "CNPJ deve ter 14 dígitos. (Apenas números)";
  if (allSame(d)) return "CNPJ inválido.";
  const int d1 = mod11Digit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  const int d2 = mod11Digit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  if (d[12] - '0' != d1 || d[13] - '0' != d2) return "Dígito verificador inválido.";
  return {};
}

std::string EncodeBase64(const std::string& bytes) {
  if (bytes.empty()) return {};
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::string DecodeBase64(const std::string& text) {
  std::string clean;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
  if (clean.empty() || clean.size() % 4 != 0) return {};
  std::string out(clean.size() / 4 * 3 + 1, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) return {};
  size_t len = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (clean.size() >= 1 && clean[clean.size() - 1] == '=') --len;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') --len;
  out.resize(len);
  return out;
}

std::string ToHexUpper(const std::string& bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  r.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    r += hex[c >> 4];
    r += hex[c & 15];
  }
  return r;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string LowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string UpperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::optional<TIdentidadeArquivo> IdentidadeArquivo(const std::string& arquivo) {
  using Relogio = std::chrono::steady_clock;
  struct Lida {
    Relogio::time_point em;
    std::optional<TIdentidadeArquivo> identidade;
  };
  static std::mutex mutex;
  static std::map<std::string, Lida, std::less<>> lidas;
  const auto agora = Relogio::now();
  std::lock_guard lock(mutex);
  auto it = lidas.find(arquivo);
  if (it != lidas.end() && agora - it->second.em < std::chrono::seconds(1)) return it->second.identidade;
  std::error_code ec;
  std::optional<TIdentidadeArquivo> identidade;
  const auto quando = std::filesystem::last_write_time(arquivo, ec);
  const auto tamanho = ec ? 0 : std::filesystem::file_size(arquivo, ec);
  if (!ec) identidade = TIdentidadeArquivo{quando.time_since_epoch().count(), tamanho};
  lidas[arquivo] = Lida{agora, identidade};
  return identidade;
}

}  // namespace DFeSSLUtil
