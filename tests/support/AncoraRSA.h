#pragma once
// The anchor of the fiscal benchmarks: one RSA-2048 PKCS#1 signature of a SHA-256 digest by OpenSSL,
// in this process, the raw cost that signing a document can never go below.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace qvbench {

struct AssinaturaRSA {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave{EVP_RSA_gen(2048), EVP_PKEY_free};
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx{nullptr, EVP_PKEY_CTX_free};
  unsigned char digest[SHA256_DIGEST_LENGTH] = {};
  unsigned char assinatura[512] = {};

  AssinaturaRSA() {
    if (!chave) throw std::runtime_error("EVP_RSA_gen");
    ctx.reset(EVP_PKEY_CTX_new(chave.get(), nullptr));
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha256()) <= 0)
      throw std::runtime_error("EVP_PKEY_sign_init");
    const char texto[] = "infNFe";
    SHA256(reinterpret_cast<const unsigned char*>(texto), sizeof texto, digest);
  }
  void Assinar() {
    std::size_t n = sizeof assinatura;
    if (EVP_PKEY_sign(ctx.get(), assinatura, &n, digest, sizeof digest) <= 0) throw std::runtime_error("EVP_PKEY_sign");
    benchmark::DoNotOptimize(assinatura[0]);
  }
};

inline AssinaturaRSA& Rsa() {
  static AssinaturaRSA rsa;
  return rsa;
}

// The anchor's one signature, as a call to time, its key made before: made inside the first timed
// call, the key's generation (a fifth of a second, a random prime search) was the anchor's first
// iteration.
inline auto AssinaturaAncora() {
  Rsa();
  return [] { Rsa().Assinar(); };
}

}  // namespace qvbench
