#pragma once
// The HTTPS back-ends of the signing and transport facade.

#include "engines/core/ssl/DFeSSLHttpClass.h"

#include <atomic>
#include <string>

namespace qv::platform {
enum class HttpTls;
}

namespace dfe {

// HTTPS transport of the back-ends on the platform's client: client certificate from the PKCS#12
// content of the crypto back-end, proxy with credentials, time-outs, TLS version and abort from
// another thread. The three back-ends of the configuration are this transport with their small
// differences.
class TDFeHttpCurl : public TDFeSSLHttpClass {
 public:
  explicit TDFeHttpCurl(TDonoSSL& AOwner);
  ~TDFeHttpCurl() override;

  void Execute() override;
  void Abortar() override { FAbortar = true; }

  // File of trusted root certificates for the servers (PEM). Empty means the system's roots; fiscal
  // web services use ICP-Brasil roots, which a system may lack.
  static void SetArquivoCA(const std::string& arquivo);
  static std::string ArquivoCA();

 protected:
  std::string GetLastErrorDesc() override { return FUltimoErro; }
  virtual std::string UserAgent() const { return {}; }
  // The TLS version asked; raises when this transport cannot offer it.
  virtual qv::platform::HttpTls VersaoTLS(TSSLType t) const;
  // What the back-end makes of a finished transfer (status and body already stored).
  virtual void AposExecutar(int status) { HTTPResultCode = status; }

  std::string FUltimoErro;

 private:
  std::atomic<bool> FAbortar{false};
};

class TDFeHttpWinHttp : public TDFeHttpCurl {
 public:
  using TDFeHttpCurl::TDFeHttpCurl;
  std::string ClassName() const override { return "TDFeHttpWinHttp"; }
};

class TDFeHttpOpenSSL : public TDFeHttpCurl {
 public:
  using TDFeHttpCurl::TDFeHttpCurl;
  std::string ClassName() const override { return "TDFeHttpOpenSSL"; }

 protected:
  std::string UserAgent() const override { return "Synapse OpenSSL Quorvane/1.0"; }
  qv::platform::HttpTls VersaoTLS(TSSLType t) const override;
};

// Its transport raises on HTTP errors and reports 200 for any answer with a body.
class TDFeHttpIndy : public TDFeHttpCurl {
 public:
  using TDFeHttpCurl::TDFeHttpCurl;
  std::string ClassName() const override { return "TDFeHttpIndy"; }

 protected:
  void AposExecutar(int status) override;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeHttpCurl;
using dfe::TDFeHttpWinHttp;
using dfe::TDFeHttpOpenSSL;
using dfe::TDFeHttpIndy;
