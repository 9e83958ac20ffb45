#pragma once
// TDFeSSLHttpClass: base of the HTTP back-ends, one request and its answer.

#include "engines/core/ssl/DFeSSLTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace dfe {

class TDFeSSL;
class TDonoSSL;

// The facade's settings an HTTP back-end reads for one request. A send thread takes a copy when it
// starts, so that it never reads the facade while the caller goes on using it.
struct TDFeHttpConfig {
  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  int TimeOut = kTimeOutPadraoMs;
  TSSLType SSLType = TSSLType::LT_TLSv1_2;
  TSSLHttpLib SSLHttpLib = TSSLHttpLib::httpNone;
  bool UseCertificateHTTP = true;
  std::string CertPFXData;
  std::string Senha;
};

// Header lines "Name: value".
using THttpHeader = std::vector<std::string>;

// Base of the HTTP back-ends: holds one request and its answer and implements the facade's send.
// The base performs no request.
class TDFeSSLHttpClass {
 public:
  explicit TDFeSSLHttpClass(TDonoSSL& AOwner);
  virtual ~TDFeSSLHttpClass();
  TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
  TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

  virtual std::string ClassName() const { return "TDFeSSLHttpClass"; }

  void Clear();
  void HTTPMethod(const std::string& AMethod, const std::string& AURL);
  std::string Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                     const std::string& AMimeType, const std::string& AAuthorizationHeader,
                     bool AValidateReturnCode);

  virtual void Execute();
  // Called from another thread while Execute runs.
  virtual void Abortar() {}

  std::string DataReq;
  THttpHeader HeaderReq;
  std::string DataResp;
  THttpHeader HeaderResp;
  std::string URL, Method, SoapAction, MimeType;
  int HTTPResultCode = 0;
  int InternalErrorCode = 0;
  std::string LastErrorDesc() { return GetLastErrorDesc(); }

  // Fixes the settings for this object's requests (see TDFeHttpConfig).
  void FixarConfig(TDFeHttpConfig cfg) { FConfigFixa = std::move(cfg); }
  // The settings of the current request, read from the facade unless fixed.
  TDFeHttpConfig Config();

 protected:
  virtual void ConfigurarConexao();
  virtual std::string GetLastErrorDesc() { return {}; }
  TDonoSSL& Owner() { return FOwner; }

 private:
  TDonoSSL& FOwner;
  std::optional<TDFeHttpConfig> FConfigFixa;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeSSL;
using dfe::TDFeHttpConfig;
using dfe::THttpHeader;
using dfe::TDFeSSLHttpClass;
