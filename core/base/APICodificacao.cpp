/*
 * Packs text into zlib-compressed Base64 and back, makes random identifiers and computes MD5
 * digests. Packing and unpacking are inverses and map empty text to empty text. The identifier
 * methods share one generator, and the digest methods share one helper that runs a callback to
 * feed it bytes. Failures raise through raiseException, except that a failed random source gives
 * an empty identifier.
 */
#include "core/base/API.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "core/base/Erros.h"
#include "platform/data/Base64.h"

namespace qv::core {

namespace detail_apicod {

// Sixteen random bytes with the version and variant bits forced in, printed as 36 characters plus
// the terminator. Empty when the random source fails, so callers must test for it.
std::string Guid() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) return {};
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  char s[40];
  std::snprintf(s, sizeof s, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2],
                b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return s;
}

}  // namespace detail_apicod

std::string API::CompressAndEncodeString(std::string_view texto) {
  if (texto.empty()) return {};
  // compressBound gives the worst-case size; compress2 then overwrites tamanho with the bytes
  // really used, and the resize below drops the unused tail.
  uLongf tamanho = compressBound(static_cast<uLong>(texto.size()));
  std::string comprimido(tamanho, '\0');
  if (compress2(reinterpret_cast<Bytef*>(comprimido.data()), &tamanho, reinterpret_cast<const Bytef*>(texto.data()),
                static_cast<uLong>(texto.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    raiseException("Falha ao compactar o texto", "");
  comprimido.resize(tamanho);
  return qv::data::base64::Encode(comprimido, 76);
}

std::string API::DecodeAndDecompressString(std::string_view texto) {
  // Blank text is what an empty list or text was packed to, so it is no error.
  if (texto.find_first_not_of(" \r\n\t") == std::string_view::npos) return {};
  const auto bruto = qv::data::base64::Decode(texto);
  if (!bruto || bruto->empty()) raiseException("Texto compactado inválido", "Base64 inválido");
  z_stream z{};
  if (inflateInit(&z) != Z_OK) raiseException("Texto compactado inválido", "zlib");
  // raiseException leaves by throwing; the guard runs inflateEnd on that path as well as on the
  // normal return.
  std::unique_ptr<z_stream, int (*)(z_streamp)> guarda(&z, inflateEnd);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bruto->data()));
  z.avail_in = static_cast<uInt>(bruto->size());
  std::string out;
  char buf[16384];
  int rc;
  // The unpacked size is not stored, so the output is drained in 16 KB pieces until zlib reports
  // the end of the stream.
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) raiseException("Texto compactado inválido", "dados zlib corrompidos");
    out.append(buf, sizeof buf - z.avail_out);
    // Input used up while the buffer still has room means the stream stopped before its end mark.
    // A full buffer proves nothing, as more output may be pending, so the loop goes round again.
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) raiseException("Texto compactado inválido", "dados zlib truncados");
  } while (rc != Z_STREAM_END);
  return out;
}

std::string API::GeraUid() {
  const std::string g = detail_apicod::Guid();
  // A failed generation stays empty instead of becoming "{}", which would look like a value.
  return g.empty() ? g : "{" + g + "}";
}

std::string API::GeraUUID() { return detail_apicod::Guid(); }

namespace {

// Lower-case hex MD5 of what `alimenta` hands the digest.
std::string Md5Hex(const std::function<void(EVP_MD_CTX*)>& alimenta) {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) API::raiseException("Falha ao calcular o MD5", "");
  alimenta(ctx.get());
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx.get(), md, &n);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    // High nibble first, so byte 0x3A gives "3a".
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

}  // namespace

std::string API::MD5DoArquivo(const std::filesystem::path& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) raiseException("Não foi possível ler o arquivo", caminho.string());
  return Md5Hex([&](EVP_MD_CTX* ctx) {
    char buf[65536];
    while (in) {
      in.read(buf, sizeof buf);
      // The last read normally comes up short and sets the fail state, yet gcount still holds the
      // tail bytes, which must be hashed before the loop ends.
      if (in.gcount() > 0) EVP_DigestUpdate(ctx, buf, static_cast<std::size_t>(in.gcount()));
    }
    // End of file also ends the loop; only bad() tells a real read error from it.
    if (in.bad()) raiseException("Não foi possível ler o arquivo", caminho.string());
  });
}

std::string API::MD5DoTexto(std::string_view bytes) {
  return Md5Hex([&](EVP_MD_CTX* ctx) { EVP_DigestUpdate(ctx, bytes.data(), bytes.size()); });
}

}  // namespace qv::core
