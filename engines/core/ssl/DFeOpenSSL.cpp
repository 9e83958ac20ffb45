/*
 * Loads a certificate and its private key from PKCS#12 bytes and uses them to hash, sign and check
 * signatures through OpenSSL. A load goes through CarregarPFX, which first looks in one
 * process-wide entry guarded by mutexPFX and opens the content only on a miss. Hashing and
 * checking load the certificate on demand, so unloading it costs the next signing call a reload.
 * The three handles of an object change together: a new certificate must never be paired with the
 * key or the public key of the one before.
 */
#include "engines/core/ssl/DFeOpenSSL.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DonoSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <mutex>

namespace dfe {

TDFeOpenSSL::TDFeOpenSSL(TDonoSSL& AOwner) : TDFeSSLCryptClass(AOwner) { DFeOpenSSLUtil::Inicializar(); }

TDFeOpenSSL::~TDFeOpenSSL() {
  FChave.reset();
  FCertificado.reset();
  FChavePublica.reset();
}

// The pointer is borrowed: the object keeps ownership, and it is valid until the certificate is
// unloaded or replaced.
void* TDFeOpenSSL::GetCertContextWinApi() {
  if (!CertificadoLido()) CarregarCertificado();
  return FCertificado.get();
}

namespace {
// The salt of the password digests and the last PKCS#12 content opened, for the whole process: every
// driver of a session signs with the one certificate, and each would otherwise open it again (a
// password-based key derivation per protected bag) when it is made.
std::mutex mutexPFX;
// Made once, on the first digest, and then kept: a new salt would make the stored digest match no
// password.
std::string salSenha;
}  // namespace

// Takes mutexPFX itself. That mutex is not recursive, so a caller must not hold it already.
std::string TDFeOpenSSL::DigestSenha(const std::string& senha) {
  std::string entrada;
  {
    std::lock_guard g(mutexPFX);
    if (salSenha.empty()) {
      std::string sal(16, '\0');
      if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), static_cast<int>(sal.size())) != 1)
        DFeOpenSSLUtil::Falhar("RAND_bytes");
      salSenha = std::move(sal);
    }
    entrada = salSenha + senha;
  }
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(entrada.data(), entrada.size(), md, &len, EVP_sha256(), nullptr) != 1)
    DFeOpenSSLUtil::Falhar("EVP_Digest");
  // The buffer holds the password in clear next to the salt, so it is wiped before its memory is
  // released.
  OPENSSL_cleanse(entrada.data(), entrada.size());
  return std::string(reinterpret_cast<char*>(md), len);
}

// Gives a reference to the shared entry without locking; hold mutexPFX for as long as the
// reference is used.
std::optional<TDFeOpenSSL::TPFXAberto>& TDFeOpenSSL::PFXAberto() {
  static std::optional<TPFXAberto> aberto;
  return aberto;
}

void TDFeOpenSSL::CarregarPFX(const std::string& dados, const std::string& senha) {
  // The old handles go first, so a load that fails leaves no certificate or key behind, and the
  // cached public key cannot outlive its certificate.
  FChave.reset();
  FCertificado.reset();
  FChavePublica.reset();
  const std::string senhaDigest = DigestSenha(senha);
  {
    std::lock_guard g(mutexPFX);
    const auto& aberto = PFXAberto();
    // Both digests are SHA-256 results of 32 bytes, so comparing the length of one is enough.
    if (aberto && aberto->dados == dados &&
        CRYPTO_memcmp(aberto->senhaDigest.data(), senhaDigest.data(), senhaDigest.size()) == 0) {
      FCertificado = DFeOpenSSLUtil::Compartilhar(aberto->certificado.get());
      FChave = DFeOpenSSLUtil::Compartilhar(aberto->chave.get());
      DadosCertificado() = aberto->dadosCertificado;
      return;
    }
  }
  DFeOpenSSLUtil::TConteudoPFX conteudo;
  // The costly opening runs with the mutex released. Two threads may therefore open the same
  // content at once; each gets its own result and the later one stays in the entry.
  if (!DFeOpenSSLUtil::LerPFX(dados, senha, conteudo)) {
    throw EDFeException("Erro ao ler informações do Certificado.\nProvavelmente a senha está errada\n" +
                        DFeOpenSSLUtil::MotivoPFX());
  }
  FCertificado = std::move(conteudo.Certificado);
  FChave = std::move(conteudo.Chave);
  DFeOpenSSLUtil::PreencherDados(FCertificado.get(), DadosCertificado(), TSSLTipoCertificado::tpcA1);
  std::lock_guard g(mutexPFX);
  // Stored only after a successful opening, so a wrong password never replaces a good entry.
  PFXAberto() = TPFXAberto{dados, senhaDigest, DFeOpenSSLUtil::Compartilhar(FCertificado.get()),
                           DFeOpenSSLUtil::Compartilhar(FChave.get()), DadosCertificado()};
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX() { CarregarPFX(Owner().DadosPFX(), Owner().Senha()); }

void TDFeOpenSSL::Clear() {
  TDFeSSLCryptClass::Clear();
  FVersao.clear();
}

std::string TDFeOpenSSL::Versao() { return OpenSSLVersion(); }

std::string TDFeOpenSSL::OpenSSLVersion() {
  OpenSSLOldVersion();
  return OpenSSL_version(OPENSSL_VERSION);
}

// Fills FVersao as a side effect, from the packed version number: 0x30000020 gives 3, 0 and 2,
// hence "3.0.2".
bool TDFeOpenSSL::OpenSSLOldVersion() {
  // Linked against OpenSSL 3; libraries older than 1.1 are not supported on this platform.
  if (FVersao.empty()) {
    const unsigned long n = OpenSSL_version_num();
    FVersao = std::to_string((n >> 28) & 0xF) + "." + std::to_string((n >> 20) & 0xFF) + "." +
              std::to_string((n >> 4) & 0xFF);
  }
  return false;
}

std::string TDFeOpenSSL::CalcHash(std::istream& AStream, TSSLDgst Digest, bool Assina) {
  // The key can be missing while a certificate is present, as after CarregarCertificadoPublico;
  // loading again brings back the configured one. The second test catches a load that yields no
  // key.
  if (Assina && !FChave) CarregarCertificado();
  if (Assina && !FChave) throw EDFeException("Certificado Digital não Carregado!");
  return DFeOpenSSLUtil::Digerir(AStream, Digest, Assina ? FChave.get() : nullptr);
}

bool TDFeOpenSSL::ValidarHash(std::istream& AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
  // Unsigned hashes are compared byte for byte, so Hash must have the form that Digerir returns,
  // not hexadecimal or Base64 text.
  if (!Assinado) return DFeOpenSSLUtil::Digerir(AStream, Digest, nullptr) == Hash;
  if (!FCertificado) CarregarCertificado();
  // Extracted once per certificate and reused for further checks; whatever replaces FCertificado
  // must reset it.
  if (!FChavePublica) {
    FChavePublica.reset(X509_get_pubkey(FCertificado.get()));
    if (!FChavePublica) DFeOpenSSLUtil::Falhar("X509_get_pubkey");
  }
  return DFeOpenSSLUtil::VerificarAssinatura(AStream, Digest, FChavePublica.get(), Hash);
}

void TDFeOpenSSL::DescarregarCertificado() {
  FChave.reset();
  FCertificado.reset();
  FChavePublica.reset();
  TDFeSSLCryptClass::DescarregarCertificado();
}

// Leaves the object with a certificate but no private key, enough to check a signature. On
// unreadable input it returns false with nothing loaded. FPublicoAberto survives the unloading,
// which is what lets a repeated text skip the decoding.
bool TDFeOpenSSL::CarregarCertificadoPublico(const std::string& DadosX509Base64) {
  DescarregarCertificado();
  if (FPublicoAberto && FPublicoAberto->base64 == DadosX509Base64) {
    FCertificado = DFeOpenSSLUtil::Compartilhar(FPublicoAberto->certificado.get());
    DadosCertificado() = FPublicoAberto->dadosCertificado;
    return true;
  }
  auto cert = DFeOpenSSLUtil::LerCertificadoDER(DFeSSLUtil::DecodeBase64(DadosX509Base64));
  if (!cert) return false;
  FCertificado = std::move(cert);
  DFeOpenSSLUtil::PreencherDados(FCertificado.get(), DadosCertificado(), TSSLTipoCertificado::tpcA1);
  FPublicoAberto = TPublicoAberto{DadosX509Base64, DFeOpenSSLUtil::Compartilhar(FCertificado.get()),
                                  DadosCertificado()};
  return true;
}

}  // namespace dfe
