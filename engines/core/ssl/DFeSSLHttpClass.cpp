#include "engines/core/ssl/DFeSSLHttpClass.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DonoSSL.h"
#include "engines/core/ssl/DFeSSLCryptClass.h"

namespace dfe {

TDFeSSLHttpClass::TDFeSSLHttpClass(TDonoSSL& AOwner) : FOwner(AOwner) { Clear(); }

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

void TDFeSSLHttpClass::Clear() {
  DataReq.clear();
  HeaderReq.clear();
  DataResp.clear();
  HeaderResp.clear();
  HTTPResultCode = 0;
  InternalErrorCode = 0;
  URL.clear();
  Method.clear();
  SoapAction.clear();
  MimeType.clear();
}

void TDFeSSLHttpClass::ConfigurarConexao() {
  DataResp.clear();
  HTTPResultCode = 0;
  InternalErrorCode = 0;
}

void TDFeSSLHttpClass::Execute() { ConfigurarConexao(); }

void TDFeSSLHttpClass::HTTPMethod(const std::string& AMethod, const std::string& AURL) {
  Method = AMethod;
  URL = AURL;
  Execute();
}

TDFeHttpConfig TDFeSSLHttpClass::Config() {
  if (FConfigFixa) return *FConfigFixa;
  TDFeHttpConfig c;
  c.ProxyHost = FOwner.ProxyHost();
  c.ProxyPort = FOwner.ProxyPort();
  c.ProxyUser = FOwner.ProxyUser();
  c.ProxyPass = FOwner.ProxyPass();
  c.TimeOut = FOwner.TimeOut();
  c.SSLType = FOwner.SSLType();
  c.SSLHttpLib = FOwner.SSLHttpLib();
  c.UseCertificateHTTP = FOwner.UseCertificateHTTP();
  if (c.UseCertificateHTTP) {
    c.CertPFXData = FOwner.SSLCryptClass().CertPFXData();
    c.Senha = FOwner.Senha();
  }
  return c;
}

std::string TDFeSSLHttpClass::Enviar(const std::string& ConteudoXML, const std::string& AURL,
                                     const std::string& ASoapAction, const std::string& AMimeType,
                                     const std::string& AAuthorizationHeader, bool AValidateReturnCode) {
  DataReq.clear();
  std::string metodo = "GET";
  if (!ConteudoXML.empty()) {
    metodo = "POST";
    DataReq = ConteudoXML;
  }
  HeaderReq.clear();
  if (!AAuthorizationHeader.empty()) HeaderReq.push_back("Authorization: " + AAuthorizationHeader);
  SoapAction = ASoapAction;
  MimeType = AMimeType;
  std::string result;
  try {
    HTTPMethod(metodo, AURL);
    result = DataResp;
    if (AValidateReturnCode && HTTPResultCode != 200 && HTTPResultCode != 201 && HTTPResultCode != 202)
      throw EDFeException("HTTP " + std::to_string(HTTPResultCode));
  } catch (const std::exception&) {
    throw EDFeException("Erro Interno: " + std::to_string(InternalErrorCode) +
                            "\r\nErro HTTP: " + std::to_string(HTTPResultCode) + "\r\nURL: " + URL + "\n" +
                            LastErrorDesc() + "\n" + DataResp);
  }
  return result;
}

}  // namespace dfe
