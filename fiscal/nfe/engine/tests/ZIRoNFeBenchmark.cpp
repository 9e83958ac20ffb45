#include "fiscal/nfe/engine/tests/ZIRoNFeTestUtil.h"
#include "tests/support/BenchAnchor.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace {

// The anchor: one RSA-2048 PKCS#1 signature of a SHA-256 digest by OpenSSL, in this process, the
// raw cost that signing a document can never go below.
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

AssinaturaRSA& Rsa() {
  static AssinaturaRSA rsa;
  return rsa;
}

void AncoraRSA2048(benchmark::State& state) {
  qvbench::MedirIntercaladoComAncora(state, [] { Rsa().Assinar(); }, [] { Rsa().Assinar(); });
}
BENCHMARK(AncoraRSA2048)->Unit(benchmark::kMicrosecond);

// Generate and sign a 20-item NF-e: what issuing costs before validation.
void GerarAssinar(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate once
  qvbench::MedirIntercaladoComAncora(state, [] { Rsa().Assinar(); }, [&] { nota.Assinar(); });
}
BENCHMARK(GerarAssinar)->Arg(20)->Unit(benchmark::kMicrosecond);

// One full pass of what a send does before the network: generate, sign, schema-validate and
// check the signature of a 20-item NF-e.
void GerarAssinarValidarVerificar(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate and the schema once
  qvbench::MedirIntercaladoComAncora(state, [] { Rsa().Assinar(); }, [&] {
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificar)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same steps apart, to see where the time goes.
void EtapaDoEnvio(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, 20);
  nota.Assinar();
  qvbench::MedirIntercaladoComAncora(state, [] { Rsa().Assinar(); }, [&] {
    switch (state.range(0)) {
      case 0: nota.GerarXML(); break;
      case 1: nota.Assinar(); break;
      case 2: nota.Validar(); break;
      default: benchmark::DoNotOptimize(nota.VerificarAssinatura()); break;
    }
  });
}
BENCHMARK(EtapaDoEnvio)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The same pass with another document each time, as in a real run: nothing read for one document
// can serve the next.
void GerarAssinarValidarVerificarNotasDistintas(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();
  int numero = nota.NFe().Ide.nNF;
  qvbench::MedirIntercaladoComAncora(state, [] { Rsa().Assinar(); }, [&] {
    nota.NFe().Ide.nNF = ++numero;
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificarNotasDistintas)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
