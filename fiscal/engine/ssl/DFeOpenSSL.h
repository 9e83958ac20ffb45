#pragma once

#include "fiscal/engine/ssl/DFeSSLCryptClass.h"
#include "fiscal/engine/ssl/OpenSSLUtil.h"

// Crypto back-end over OpenSSL 3 working from PKCS#12 content (DadosPFX, a file or a download).
class TDFeOpenSSL : public TDFeSSLCryptClass {
 public:
  explicit TDFeOpenSSL(TDFeSSL& AOwner);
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
  DFeOpenSSLUtil::X509Ptr FCertificado;
  DFeOpenSSLUtil::PKeyPtr FChave;
  DFeOpenSSLUtil::PKeyPtr FChavePublica;
  std::string FVersao;
};
