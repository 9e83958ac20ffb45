#include "engines/core/ssl/DFeHttpCurl.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/OpenSSLUtil.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Inteiro.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <mutex>

namespace dfe {

namespace httpcurl_detail {
// The longest an authority's address takes to be reached, name look-up included.
constexpr long kConexaoMs = 10000;
std::mutex caLock;
std::string arquivoCA;

using qv::platform::HttpTls;

[[noreturn]] void NaoSuporta(TSSLType t) {
  throw EDFeException(std::string(OpenSSL_version(OPENSSL_VERSION)) + ", não suporta " + NomeSSLType(t));
}

HttpTls VersaoExata(TSSLType t) {
  switch (t) {
    case TSSLType::LT_SSLv2:
    case TSSLType::LT_SSLv3: NaoSuporta(t);
    case TSSLType::LT_TLSv1: return HttpTls::Exactly1_0;
    case TSSLType::LT_TLSv1_1: return HttpTls::Exactly1_1;
    case TSSLType::LT_TLSv1_2: return HttpTls::Exactly1_2;
    case TSSLType::LT_TLSv1_3: return HttpTls::AtLeast1_3;
    default: return HttpTls::Default;
  }
}

// "Name: value" as the back-ends keep their header lines.
void AdicionarLinha(qv::platform::HttpHeaders& cabecalhos, std::string_view linha) {
  const auto doisPontos = linha.find(':');
  if (doisPontos == std::string_view::npos) return;
  std::string_view valor = linha.substr(doisPontos + 1);
  while (!valor.empty() && (valor.front() == ' ' || valor.front() == '\t')) valor.remove_prefix(1);
  cabecalhos.emplace(std::string(linha.substr(0, doisPontos)), std::string(valor));
}
}  // namespace httpcurl_detail

TDFeHttpCurl::TDFeHttpCurl(TDonoSSL& AOwner) : TDFeSSLHttpClass(AOwner) {
  qv::platform::httpGlobalInit();
  // Old PKCS#12 files need the legacy provider in the library context that libcurl uses.
  DFeOpenSSLUtil::Inicializar();
}

TDFeHttpCurl::~TDFeHttpCurl() = default;

void TDFeHttpCurl::SetArquivoCA(const std::string& arquivo) {
  std::lock_guard<std::mutex> g(httpcurl_detail::caLock);
  httpcurl_detail::arquivoCA = arquivo;
}

std::string TDFeHttpCurl::ArquivoCA() {
  std::lock_guard<std::mutex> g(httpcurl_detail::caLock);
  return httpcurl_detail::arquivoCA;
}

qv::platform::HttpTls TDFeHttpCurl::VersaoTLS(TSSLType t) const { return httpcurl_detail::VersaoExata(t); }

qv::platform::HttpTls TDFeHttpOpenSSL::VersaoTLS(TSSLType t) const {
  // TLS 1.3 and the non-TLS members ask for the highest version both sides support.
  if (t == TSSLType::LT_TLSv1_3 || t == TSSLType::LT_SSHv2 || t == TSSLType::LT_all)
    return qv::platform::HttpTls::Default;
  return httpcurl_detail::VersaoExata(t);
}

void TDFeHttpIndy::AposExecutar(int status) {
  HTTPResultCode = DataResp.empty() ? 0 : 200;
  if (status >= 400) {
    FUltimoErro = "HTTP " + std::to_string(status);
    throw EDFeException(FUltimoErro);
  }
}

void TDFeHttpCurl::Execute() {
  ConfigurarConexao();
  FUltimoErro.clear();
  HeaderResp.clear();
  const TDFeHttpConfig cfg = Config();
  try {
    qv::platform::HttpRequest req;
    req.tls = VersaoTLS(cfg.SSLType);
    req.url = URL;
    req.method = Method.empty() ? "GET" : Method;
    if (req.method != "GET") req.body = DataReq;
    req.caFile = ArquivoCA();
    // A time-out of 0 or below is a setting left empty, not a wish to wait for ever: a service that
    // never answers would hold the send (and the facade's send lock) with it.
    const int limite = cfg.TimeOut > 0 ? cfg.TimeOut : kTimeOutPadraoMs;
    req.timeoutMs = limite;
    // An authority's address that does not answer on this network is known within seconds, not at
    // the end of the whole exchange's time: the answer may take the time-out, reaching it may not.
    req.connectTimeoutMs = std::min<long>(httpcurl_detail::kConexaoMs, limite);
    if (!cfg.ProxyHost.empty()) {
      req.proxy.host = cfg.ProxyHost;
      if (!cfg.ProxyPort.empty()) {
        const std::string porta = cfg.ProxyPort;
        if (porta.size() > 5 || porta.find_first_not_of("0123456789") != std::string::npos)
          throw EDFeException("Porta do proxy inválida: " + porta);
        req.proxy.port = qv::text::LeInteiro<int>(porta).value_or(0);
      }
      req.proxy.user = cfg.ProxyUser;
      req.proxy.password = cfg.ProxyPass;
    }
    if (cfg.UseCertificateHTTP && !cfg.CertPFXData.empty()) {
      req.clientCertificate.pkcs12Data = cfg.CertPFXData;
      req.clientCertificate.password = cfg.Senha;
    }
    req.userAgent = UserAgent();
    if (!MimeType.empty()) req.headers.emplace("Content-Type", MimeType);
    if (!SoapAction.empty()) req.headers.emplace("SOAPAction", "\"" + SoapAction + "\"");
    for (const auto& h : HeaderReq) httpcurl_detail::AdicionarLinha(req.headers, h);
    req.cancel = &FAbortar;

    qv::platform::HttpResponse res = qv::platform::httpPerform(req);
    FAbortar = false;
    DataResp = std::move(res.body);
    for (const auto& [nome, valor] : res.headers) HeaderResp.push_back(nome + ": " + valor);
    HTTPResultCode = static_cast<int>(res.status);
    InternalErrorCode = res.code;
    if (res.failure != qv::platform::HttpFailure::None) {
      FUltimoErro = res.error;
      throw EDFeException("Erro Interno: " + std::to_string(InternalErrorCode) + "\r\nErro HTTP: " +
                              std::to_string(HTTPResultCode) + "\r\nURL: " + URL + "\n" + FUltimoErro);
    }
    AposExecutar(HTTPResultCode);
  } catch (const EDFeException& e) {
    if (FUltimoErro.empty()) FUltimoErro = e.what();
    throw;
  }
}

}  // namespace dfe
