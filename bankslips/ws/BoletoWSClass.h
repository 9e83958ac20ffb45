#pragma once
// The bases of the banks' web-service clients: a request builder (TBoletoWSClass) and an answer reader
// (TRetornoEnvioClass) per bank, the HTTP client they share (THTTPSend, the platform's HTTPS), and the
// web-service error. A bank without a client of its own gets these bases, which refuse every operation with
// their class name.

#include <memory>
#include <string>
#include <vector>

#include "bankslips/CodigoBarras.h"
#include "platform/http/HttpClient.h"

namespace qv::boleto {

class TBoletoWS;
class TOAuth;
class TMotorBoleto;
class TBoletoRetornoWS;
class TTitulo;

class EBoletoWSException : public EBoletoException {
 public:
  using EBoletoException::EBoletoException;
};

// One HTTP exchange at a time: the request as a client builds it, then the answer. Certificate and host-name
// checks stay on; the trust anchors are the fiscal engine's (TDFeHttpCurl::ArquivoCA) or the system's.
class THTTPSend {
 public:
  std::vector<std::string> Headers;  // whole lines, sent in this order
  std::string MimeType;
  std::string Document;  // the request body
  qv::platform::HttpProxy Proxy;
  long Timeout = 0;  // ms; 0 leaves the platform's default
  qv::platform::HttpClientCertificate Certificado;

  int ResultCode = 0;
  std::string ResultString;
  std::string Protocol;
  std::vector<std::string> ResponseHeaders;
  std::vector<std::string> Cookies;
  std::string Response;  // the answer's bytes as they came
  int SocketError = 0;   // the transport's error number, 0 when the exchange worked
  std::string ErroTransporte;

  // False when no answer came (the socket error says why).
  bool HTTPMethod(const std::string& metodo, const std::string& url);
};

class TBoletoWSClass {
 public:
  explicit TBoletoWSClass(TBoletoWS& ABoletoWS);
  virtual ~TBoletoWSClass();
  TBoletoWSClass(const TBoletoWSClass&) = delete;
  TBoletoWSClass& operator=(const TBoletoWSClass&) = delete;

  virtual std::string GerarRemessa();
  virtual bool Enviar();
  virtual std::string ClassName() const { return "TBoletoWSClass"; }

  TMotorBoleto* FBoleto = nullptr;
  TTitulo* FTitulo = nullptr;
  std::string FRetornoWS;
  std::string FPDadosMsg;
  std::string FTipoRegistro = "xml";

  THTTPSend& HTTPSend() { return FHTTPSend; }
  TOAuth& OAuth() { return *FOAuth; }

 protected:
  // "<class>Metodo <operation> nao Implementado ".
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;
  // "<class>Operação <code of the configured operation> nao Implementado para este Banco".
  [[noreturn]] void OperacaoNaoImplementada() const;
  // The bank's own address with its scheme, host and port replaced by the settings' server when one is set.
  std::string Endereco(const std::string& proprio) const;
  TBoletoWS& FBoletoWS;
  THTTPSend FHTTPSend;
  std::unique_ptr<TOAuth> FOAuth;
};

class TRetornoEnvioClass {
 public:
  explicit TRetornoEnvioClass(TMotorBoleto& ABoleto) : FMotorBoleto(ABoleto) {}
  virtual ~TRetornoEnvioClass() = default;
  TRetornoEnvioClass(const TRetornoEnvioClass&) = delete;
  TRetornoEnvioClass& operator=(const TRetornoEnvioClass&) = delete;

  virtual bool LerListaRetorno();
  virtual bool LerRetorno(TBoletoRetornoWS& ARetornoWS);
  virtual bool RetornoEnvio(int AIndex);
  virtual std::string ClassName() const { return "TRetornoEnvioClass"; }

  std::string FRetWS;
  std::string FEnvWS;
  int CodRetorno = 0;
  std::string Msg;
  int HTTPResultCode = 0;

 protected:
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;
  // What every answer record keeps of its exchange: the status, the request text and the operation.
  void RegistrarEnvio(TBoletoRetornoWS& r) const;
  TMotorBoleto& FMotorBoleto;
};

// A value of a form body (application/x-www-form-urlencoded): letters, digits and "-._~" as they are, the
// blank as "+", any other byte as "%" and two upper-case hexadecimal digits.
std::string CodificarFormulario(std::string_view valor);

// A private key or certificate as a client gives it: PEM text becomes DER (the Base64 between its BEGIN and
// END lines), anything else is taken as DER already.
std::string PemParaDer(const std::string& texto);
// The certificate and key of the component's web-service settings onto `destino`: text (PEM or DER) wins over
// the files.
void AplicarCertificado(const TMotorBoleto& boleto, qv::platform::HttpClientCertificate& destino);

}  // namespace qv::boleto
