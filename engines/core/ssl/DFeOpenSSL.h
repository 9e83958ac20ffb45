#pragma once
// TDFeOpenSSL: the crypto back-end over OpenSSL.

#include "engines/core/ssl/DFeSSLCryptClass.h"
#include "engines/core/ssl/DadosCertificado.h"
#include "engines/core/ssl/OpenSSLUtil.h"

#include <optional>

namespace dfe {

// Crypto back-end over OpenSSL 3 working from PKCS#12 content (DadosPFX, a file or a download).
class TDFeOpenSSL : public TDFeSSLCryptClass {
 public:
  explicit TDFeOpenSSL(TDonoSSL& AOwner);
  ~TDFeOpenSSL() override;

  std::string ClassName() const override { return "TDFeOpenSSL"; }

  void* GetCertContextWinApi() override;
  void CarregarCertificadoDeDadosPFX() override;
  void Clear() override;
  std::string Versao() override;
  std::string CalcHash(std::istream& AStream, TSSLDgst Digest, bool Assina) override;
  bool ValidarHash(std::istream& AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) override;
  void DescarregarCertificado() override;
  bool CarregarCertificadoPublico(const std::string& DadosX509Base64) override;

  std::string OpenSSLVersion();
  bool OpenSSLOldVersion();

 protected:
  // Loads certificate and key from PKCS#12 content; raises the load message on failure.
  void CarregarPFX(const std::string& dados, const std::string& senha);
  bool TemChavePrivada() const { return static_cast<bool>(FChave); }

 private:
  // What one opening of PKCS#12 content gave, kept for the process. Opening costs a password-based
  // key derivation per protected bag, and checking a signature unloads the certificate, so each
  // document signed after a check, and each driver made, would pay it again. Only the very same
  // bytes under the same password reuse the result; the password itself is not kept, only a salted
  // digest of it.
  struct TPFXAberto {
    std::string dados;
    std::string senhaDigest;
    DFeOpenSSLUtil::X509Ptr certificado;
    DFeOpenSSLUtil::PKeyPtr chave;
    TDadosCertificado dadosCertificado;
  };
  // The last public certificate read from a signature, by its exact Base64 text: checking a run
  // of documents signed with one certificate decodes it once.
  struct TPublicoAberto {
    std::string base64;
    DFeOpenSSLUtil::X509Ptr certificado;
    TDadosCertificado dadosCertificado;
  };
  std::string DigestSenha(const std::string& senha);

  static std::optional<TPFXAberto>& PFXAberto();
  std::optional<TPublicoAberto> FPublicoAberto;
  DFeOpenSSLUtil::X509Ptr FCertificado;
  DFeOpenSSLUtil::PKeyPtr FChave;
  DFeOpenSSLUtil::PKeyPtr FChavePublica;
  std::string FVersao;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeOpenSSL;
