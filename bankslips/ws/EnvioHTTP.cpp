// A web service's HTTP exchange and the client certificate it carries: the request the clients and the token
// requests send. Below both.

#include "bankslips/ws/BoletoWSClass.h"

#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/WebService.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "platform/data/Base64.h"
#include "platform/text/Texto.h"

#include <sstream>

namespace qv::boleto {

bool THTTPSend::HTTPMethod(const std::string& metodo, const std::string& url) {
  qv::platform::HttpRequest req;
  req.method = metodo;
  req.url = url;
  req.headerLines = Headers;
  if (!MimeType.empty()) req.headerLines.push_back("Content-Type: " + MimeType);
  req.body = Document;
  req.proxy = Proxy;
  if (Timeout > 0) req.timeoutMs = req.connectTimeoutMs = Timeout;
  req.clientCertificate = Certificado;
  req.caFile = dfe::TDFeHttpCurl::ArquivoCA();
  const qv::platform::HttpResponse r = qv::platform::httpPerform(req);
  ResultCode = static_cast<int>(r.status);
  ResultString = r.statusText;
  Protocol = r.protocol;
  ResponseHeaders.clear();
  Cookies.clear();
  for (const auto& [nome, valor] : r.headers) {
    ResponseHeaders.push_back(nome + ": " + valor);
    if (qv::text::IguaisSemCaixa(nome, "Set-Cookie")) Cookies.push_back(valor);
  }
  Response = r.body;
  SocketError = r.failure == qv::platform::HttpFailure::None ? 0 : (r.code != 0 ? r.code : -1);
  ErroTransporte = r.error;
  return r.failure == qv::platform::HttpFailure::None;
}

std::string PemParaDer(const std::string& texto) {
  const auto inicio = texto.find("BEGIN");
  if (inicio == std::string::npos || texto.find("END", inicio + 5) == std::string::npos) return texto;
  std::istringstream in(texto);
  std::string linha, base64;
  bool dentro = false;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (!dentro) {
      if (linha.find("BEGIN PRIVATE") != std::string::npos || linha.find("BEGIN RSA") != std::string::npos ||
          linha.find("BEGIN CERTIFICATE") != std::string::npos)
        dentro = true;
      continue;
    }
    // Only the armour line ends the block: "END" can be three letters of the Base64 itself.
    if (linha.rfind("-----END", 0) == 0) break;
    base64 += std::string(qv::text::Apara(linha));
  }
  return qv::data::base64::Decode(base64).value_or(std::string());
}

void AplicarCertificado(const TMotorBoleto& boleto, qv::platform::HttpClientCertificate& destino) {
  const TWebService& ws = boleto.Configuracoes().WebService;
  destino = {};
  destino.dataIsDer = true;
  if (!ws.ChavePrivada().empty()) destino.keyData = PemParaDer(ws.ChavePrivada());
  else destino.keyFile = ws.ArquivoKEY;
  if (!ws.Certificado().empty()) destino.certificateData = PemParaDer(ws.Certificado());
  else destino.certificateFile = ws.ArquivoCRT;
}

}  // namespace qv::boleto
