// One login's password hash (PBKDF2-HMAC-SHA256, 200,000 iterations, 32 bytes) as the house derives it,
// interleaved with OpenSSL's generic PBKDF2 of the same password and salt as the anchor (the way it was
// derived before): "ratio to anchor" is OpenSSL's time over ours, above 1 where ours is faster. Run on
// one thread and on one per processor, as a burst of logins runs it on the hash pool.
#include "platform/text/PasswordHash.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int kIteracoes = 200000;
const std::string kSenha = "Senha-De-Um-Login 1";
const std::string kSal = "0123456789abcdef";

void BM_HashDeUmLogin(benchmark::State& state) {
  std::string nossa, openssl(32, '\0');
  const auto ancora = [&] {
    if (PKCS5_PBKDF2_HMAC(kSenha.data(), static_cast<int>(kSenha.size()),
                          reinterpret_cast<const unsigned char*>(kSal.data()), static_cast<int>(kSal.size()), kIteracoes,
                          EVP_sha256(), 32, reinterpret_cast<unsigned char*>(openssl.data())) != 1)
      throw std::runtime_error("PKCS5_PBKDF2_HMAC");
  };
  const auto medido = [&] { nossa = qv::text::pbkdf2Sha256(kSenha, kSal, kIteracoes, 32); };
  qvbench::MedirIntercaladoComAncora(state, ancora, medido);
  if (nossa != openssl) state.SkipWithError("the two derivations differ");
}
BENCHMARK(BM_HashDeUmLogin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Threads(1);
BENCHMARK(BM_HashDeUmLogin)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Threads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

}  // namespace
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
