/*
 * Checks CNPJ texts, converts between bytes and Base64 or hexadecimal, and reads a file's time and
 * size as its identity. The conversions report failure through an empty result instead of an
 * exception, so empty input and failed input look alike to the caller. Only the file identity
 * keeps state between calls: a map shared by all threads under one mutex.
 */
#include "engines/core/ssl/DFeSSLUtil.h"

#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace DFeSSLUtil {

std::string MensagemCNPJInvalido(const std::string& s) {
  const std::string_view t = qv::text::Apara(s);
  const bool forma = t.size() == 14 && std::all_of(t.begin(), t.begin() + 12, qv::text::CaractereCNPJ) &&
                     qv::text::TodosDigitos(t.substr(12));
  if (!forma) return "CNPJ deve ter 14 caracteres: 12 dígitos ou letras maiúsculas e 2 dígitos verificadores.";
  // The shape test has already ensured 14 characters, so front() is valid here. A single repeated
  // character is refused before the check digits are computed.
  if (t.find_first_not_of(t.front()) == std::string_view::npos) return "CNPJ inválido.";
  if (!qv::text::ValidarCNPJ(t)) return "Dígito verificador inválido.";
  return {};
}

std::string EncodeBase64(const std::string& bytes) {
  if (bytes.empty()) return {};
  // Four characters for each started group of 3 bytes, plus one for the terminating NUL that
  // EVP_EncodeBlock writes. For 5 bytes, 4 * (7 / 3) + 1 gives 9, and the resize leaves 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::string DecodeBase64(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  // The blanks and line breaks of the C locale, without a call for each character.
  for (char c : text)
    if (const auto u = static_cast<unsigned char>(c); u != ' ' && (u < '\t' || u > '\r')) clean += c;
  if (clean.empty() || clean.size() % 4 != 0) return {};
  std::string out(clean.size() / 4 * 3 + 1, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) return {};
  size_t len = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (clean.size() >= 1 && clean[clean.size() - 1] == '=') --len;
  // Each padding sign takes one byte off: "TQ==" decodes to a count of 3, and the two decrements
  // leave the single byte "M".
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
  // A missing file is remembered too, so one that appears or changes can go unnoticed for up to a
  // second after the last read.
  if (it != lidas.end() && agora - it->second.em < std::chrono::seconds(1)) return it->second.identidade;
  std::error_code ec;
  std::optional<TIdentidadeArquivo> identidade;
  const auto quando = std::filesystem::last_write_time(arquivo, ec);
  // The size is asked for only when the time was read: a successful file_size clears ec and would
  // hide the earlier failure.
  const auto tamanho = ec ? 0 : std::filesystem::file_size(arquivo, ec);
  if (!ec) identidade = TIdentidadeArquivo{quando.time_since_epoch().count(), tamanho};
  lidas[arquivo] = Lida{agora, identidade};
  return identidade;
}

}  // namespace DFeSSLUtil
