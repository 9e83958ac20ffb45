#pragma once
// What a cryptography, transport or signing back-end asks of the facade that made it.

#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/core/ssl/DadosCertificado.h"

#include <string>

namespace dfe {

class TDFeSSLCryptClass;

// The certificate's sources and password, the proxy and TLS settings, the digests and the certificate the
// facade holds, and the one download a certificate kept at an address needs. The facade implements it, so
// that the back-ends it makes need nothing of the facade itself.
class TDonoSSL {
 public:
  virtual const std::string& ArquivoPFX() const = 0;
  virtual const std::string& DadosPFX() const = 0;
  virtual void SetDadosPFX(const std::string& v) = 0;
  virtual const std::string& URLPFX() const = 0;
  virtual const std::string& NumeroSerie() const = 0;
  virtual void SetNumeroSerie(const std::string& v) = 0;
  virtual std::string Senha() const = 0;
  virtual const std::string& StoreName() const = 0;
  virtual TSSLStoreLocation StoreLocation() const = 0;

  virtual const std::string& ProxyHost() const = 0;
  virtual const std::string& ProxyPort() const = 0;
  virtual const std::string& ProxyUser() const = 0;
  virtual const std::string& ProxyPass() const = 0;
  virtual int TimeOut() const = 0;
  virtual TSSLType SSLType() const = 0;
  virtual TSSLHttpLib SSLHttpLib() const = 0;
  virtual TSSLDgst SSLDgst() const = 0;
  virtual bool UseCertificateHTTP() const = 0;
  virtual void SetUseCertificateHTTP(bool v) = 0;
  virtual std::string HTTPGet(const std::string& AURL) = 0;
  virtual int HTTPResultCode() const = 0;

  virtual TDFeSSLCryptClass& SSLCryptClass() = 0;
  virtual bool CertificadoLido() const = 0;
  virtual TDadosCertificado& DadosCertificado() = 0;
  virtual void DescarregarCertificado() = 0;
  virtual bool CarregarCertificadoPublico(const std::string& DadosX509Base64) = 0;
  virtual std::string CalcHash(const std::string& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                               bool Assina) = 0;
  virtual bool ValidarHash(const std::string& SourceString, TSSLDgst Digest, const std::string& Hash,
                           bool Assinado) = 0;

 protected:
  ~TDonoSSL() = default;
};

}  // namespace dfe
