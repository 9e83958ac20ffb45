#include "bankslips/ws/BoletoWSClass.h"

#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/RetornoWS.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/OAuth.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "platform/data/Base64.h"
#include "platform/text/Texto.h"

#include <sstream>

namespace qv::boleto {

namespace {

std::string Mensagem(const std::string& classe, const std::string& operacao) {
  return classe + "Metodo " + operacao + " nao Implementado ";
}

}  // namespace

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

TBoletoWSClass::TBoletoWSClass(TBoletoWS& ABoletoWS)
    : FBoleto(&ABoletoWS.Boleto()), FBoletoWS(ABoletoWS), FOAuth(std::make_unique<TOAuth>(FHTTPSend, *FBoleto)) {}

TBoletoWSClass::~TBoletoWSClass() = default;

std::string TBoletoWSClass::GerarRemessa() { NaoImplementado("Gerar Remessa"); }
bool TBoletoWSClass::Enviar() { NaoImplementado("Enviar"); }

void TBoletoWSClass::NaoImplementado(const std::string& operacao) const {
  throw EREVuRirovuWSException(Mensagem(ClassName(), operacao));
}

void TBoletoWSClass::OperacaoNaoImplementada() const {
  throw EREVuRirovuWSException(ClassName() + "Operação " + OperacaoToStr(FBoleto->Configuracoes().WebService.Operacao) +
                               " nao Implementado para este Banco");
}

std::string TBoletoWSClass::Endereco(const std::string& proprio) const {
  std::string servidor = FBoleto->Configuracoes().WebService.URLServidor;
  if (servidor.empty()) return proprio;
  while (!servidor.empty() && servidor.back() == '/') servidor.pop_back();
  const auto esquema = proprio.find("://");
  const auto caminho = esquema == std::string::npos ? std::string::npos : proprio.find('/', esquema + 3);
  return servidor + (caminho == std::string::npos ? std::string() : proprio.substr(caminho));
}

bool TRetornoEnvioClass::LerListaRetorno() { NaoImplementado("LerListaRetorno"); }
bool TRetornoEnvioClass::LerRetorno(TREVuRirovuRetornoWS&) { NaoImplementado("LerRetorno"); }
bool TRetornoEnvioClass::RetornoEnvio(int) { NaoImplementado("Retorno Envio"); }

void TRetornoEnvioClass::NaoImplementado(const std::string& operacao) const {
  throw EREVuRirovuWSException(Mensagem(ClassName(), operacao));
}

void TRetornoEnvioClass::RegistrarEnvio(TREVuRirovuRetornoWS& r) const {
  r.HTTPResultCode = HTTPResultCode;
  r.JSONEnvio = FEnvWS;
  r.Header.Operacao = FREVuRirovu.Configuracoes().WebService.Operacao;
}

std::string CodificarFormulario(std::string_view valor) {
  static const char* kHex = "0123456789ABCDEF";
  std::string r;
  for (const char ch : valor) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~')
      r += ch;
    else if (c == ' ')
      r += '+';
    else
      r += {'%', kHex[c >> 4], kHex[c & 15]};
  }
  return r;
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

void AplicarCertificado(const TREVuRirovu& boleto, qv::platform::HttpClientCertificate& destino) {
  const TZIRoWebService& ws = boleto.Configuracoes().WebService;
  destino = {};
  destino.dataIsDer = true;
  if (!ws.ChavePrivada().empty()) destino.keyData = PemParaDer(ws.ChavePrivada());
  else destino.keyFile = ws.ArquivoKEY;
  if (!ws.Certificado().empty()) destino.certificateData = PemParaDer(ws.Certificado());
  else destino.certificateFile = ws.ArquivoCRT;
}

}  // namespace qv::boleto
