/*
 * Parses the PEM key from memory, lets the key's type choose the digest and verifies in one call;
 * a failure at any step returns the same false as a mismatch, and the unique_ptr deleters free the
 * OpenSSL objects on every return.
 */
#include "platform/text/Assinatura.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace qv::text {

bool ConfereAssinatura(std::string_view chavePublicaPem, std::string_view dados, std::string_view assinatura) {
  if (assinatura.empty()) return false;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(chavePublicaPem.data(), static_cast<int>(chavePublicaPem.size())), BIO_free);
  if (!bio) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                             EVP_PKEY_free);
  if (!chave) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 signs the message itself (no digest of our choosing); the others sign its SHA-256.
  const bool edwards = EVP_PKEY_get_id(chave.get()) == EVP_PKEY_ED25519;
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, edwards ? nullptr : EVP_sha256(), nullptr, chave.get()) != 1)
    return false;
  // EVP_DigestVerify gives 1 for a match, 0 for a mismatch and may give a negative value on other
  // errors, so only a comparison with 1 keeps an error from reading as true.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size(),
                          reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) == 1;
}

}  // namespace qv::text
