/*
 * Turns a configuration secret into a marked, storable text and back, using AES-256-GCM. Both
 * directions derive the key from the setting in force at the time of the call, so a value can be
 * read only under the setting that wrote it. What follows the marker is the base64 of the IV, the
 * ciphertext and the tag, in that order.
 */
#include "app/configuracao/SegredoConfiguracao.h"

#include <array>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "app/configuracao/PadroesConfiguracao.h"
#include "core/base/Erros.h"
#include "platform/data/Base64.h"

namespace qv::app::segredo {

namespace detail_segredo {

// Stored values are recognised by this prefix alone: if it changed, those already written would
// pass for old clear text.
constexpr std::string_view kMarca = "qvcif1:";
// 12 bytes is the IV length OpenSSL assumes for GCM, so neither direction sets it.
constexpr std::size_t kIv = 12;
constexpr std::size_t kTag = 16;
constexpr std::string_view kContexto = "quorvane-configuracao-empresa\n";

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::array<unsigned char, 32> Chave() {
  const std::string texto = PadroesConfiguracaoAtual().chaveSegredos;
  if (texto.empty())
    throw qv::core::AppError("Chave de proteção da configuração não definida",
                             "Defina ChaveSegredos na seção [Configuracao] de Conf/Servicos.ini.");
  const std::string material = std::string(kContexto) + texto;
  // A SHA-256 digest is 32 bytes, exactly an AES-256 key.
  std::array<unsigned char, 32> chave{};
  SHA256(reinterpret_cast<const unsigned char*>(material.data()), material.size(), chave.data());
  return chave;
}

[[noreturn]] void Falha(std::string_view detalhe) {
  throw qv::core::AppError("Não foi possível ler uma senha da configuração da empresa", std::string(detalhe));
}

}  // namespace detail_segredo

bool Cifrado(std::string_view texto) { return texto.starts_with(detail_segredo::kMarca); }

std::string Cifra(std::string_view claro) {
  using namespace detail_segredo;
  // Returns before Chave(), so a section with blank secrets needs no key.
  if (claro.empty()) return {};
  const auto chave = Chave();
  // A 5-byte text takes 12 + 5 + 16 = 33 bytes here.
  std::string saida(kIv + claro.size() + kTag, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(saida.data());
  // A fresh IV for each call: GCM must not repeat one under the same key, and equal texts give
  // different results.
  if (RAND_bytes(bytes, static_cast<int>(kIv)) != 1) Falha("gerador aleatório indisponível");
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0, fim = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, chave.data(), bytes) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes + kIv, &n, reinterpret_cast<const unsigned char*>(claro.data()),
                        static_cast<int>(claro.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes + kIv + n, &fim) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag), bytes + kIv + claro.size()) != 1)
    Falha("falha ao cifrar");
  return std::string(kMarca) + qv::data::base64::Encode(saida);
}

std::string Decifra(std::string_view cifrado) {
  using namespace detail_segredo;
  if (!Cifrado(cifrado)) return std::string(cifrado);
  const auto bruto = qv::data::base64::Decode(cifrado.substr(kMarca.size()));
  // Also keeps the unsigned subtraction below from wrapping.
  if (!bruto || bruto->size() < kIv + kTag) Falha("valor cifrado danificado");
  const auto chave = Chave();
  const auto* bytes = reinterpret_cast<const unsigned char*>(bruto->data());
  const std::size_t tamanho = bruto->size() - kIv - kTag;
  std::string claro(tamanho, '\0');
  std::array<unsigned char, kTag> tag{};
  std::copy(bytes + kIv + tamanho, bytes + bruto->size(), tag.begin());
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0, fim = 0;
  // The tag must be set before the final call, which verifies it; until that returns 1 the text in
  // claro is unverified and must not be returned.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, chave.data(), bytes) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n, bytes + kIv,
                        static_cast<int>(tamanho)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fim) != 1)
    Falha("a chave de proteção não confere com a que gravou o valor");
  return claro;
}

}  // namespace qv::app::segredo
