#include "fiscal/engine/ssl/DFeHttpCurl.h"

#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/ssl/OpenSSLUtil.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <memory>
#include <mutex>

namespace httpcurl_detail {
std::once_flag initOnce;
std::mutex caLock;
std::string arquivoCA;

struct CurlFree { void operator()(CURL* c) const { curl_easy_cleanup(c); } };
struct SlistFree { void operator()(curl_slist* l) const { curl_slist_free_all(l); } };

size_t GravarCorpo(char* p, size_t size, size_t n, void* ud) {
  static_cast<std::string*>(ud)->append(p, size * n);
  return size * n;
}

size_t GravarCabecalho(char* p, size_t size, size_t n, void* ud) {
  std::string linha(p, size * n);
  while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
  auto* lista = static_cast<THttpHeader*>(ud);
  // A new status line (after a redirect or 100-continue) starts a new set of headers.
  if (linha.rfind("HTTP/", 0) == 0) lista->clear();
  else if (!linha.empty()) lista->push_back(linha);
  return size * n;
}

int Progresso(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(ud)->load() ? 1 : 0;
}

[[noreturn]] void NaoSuporta(TSSLType t) {
  throw EZIRoDFeException(std::string(OpenSSL_version(OPENSSL_VERSION)) + ", não suporta " + NomeSSLType(t));
}

long VersaoExata(TSSLType t) {
  switch (t) {
    case TSSLType::LT_SSLv2:
    case TSSLType::LT_SSLv3: NaoSuporta(t);
    case TSSLType::LT_TLSv1: return static_cast<long>(CURL_SSLVERSION_TLSv1_0) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_0);
    case TSSLType::LT_TLSv1_1: return static_cast<long>(CURL_SSLVERSION_TLSv1_1) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_1);
    case TSSLType::LT_TLSv1_2: return static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2);
    case TSSLType::LT_TLSv1_3: return CURL_SSLVERSION_TLSv1_3;
    default: return CURL_SSLVERSION_DEFAULT;
  }
}
}  // namespace httpcurl_detail

TDFeHttpCurl::TDFeHttpCurl(TDFeSSL& AOwner) : TDFeSSLHttpClass(AOwner) {
  std::call_once(httpcurl_detail::initOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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

long TDFeHttpCurl::VersaoTLS(TSSLType t) const { return httpcurl_detail::VersaoExata(t); }

long TDFeHttpOpenSSL::VersaoTLS(TSSLType t) const {
  // TLS 1.3 and the non-TLS members ask for the highest version both sides support.
  if (t == TSSLType::LT_TLSv1_3 || t == TSSLType::LT_SSHv2 || t == TSSLType::LT_all) return CURL_SSLVERSION_DEFAULT;
  return httpcurl_detail::VersaoExata(t);
}

void TDFeHttpIndy::AposExecutar(int status) {
  HTTPResultCode = DataResp.empty() ? 0 : 200;
  if (status >= 400) {
    FUltimoErro = "HTTP " + std::to_string(status);
    throw EZIRoDFeException(FUltimoErro);
  }
}

void TDFeHttpCurl::Execute() {
  ConfigurarConexao();
  FUltimoErro.clear();
  HeaderResp.clear();
  const TDFeHttpConfig cfg = Config();
  try {
    const long versao = VersaoTLS(cfg.SSLType);

    std::unique_ptr<CURL, httpcurl_detail::CurlFree> curl(curl_easy_init());
    if (!curl) throw EZIRoDFeException("curl_easy_init");
    CURL* c = curl.get();
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_URL, URL.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSLVERSION, versao);
    const std::string ca = ArquivoCA();
    if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    if (cfg.TimeOut > 0) {
      curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg.TimeOut));
      curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(cfg.TimeOut));
    }
    if (!cfg.ProxyHost.empty()) {
      curl_easy_setopt(c, CURLOPT_PROXY, cfg.ProxyHost.c_str());
      if (!cfg.ProxyPort.empty()) {
        const std::string porta = cfg.ProxyPort;
        if (porta.size() > 5 || porta.find_first_not_of("0123456789") != std::string::npos)
          throw EZIRoDFeException("Porta do proxy inválida: " + porta);
        curl_easy_setopt(c, CURLOPT_PROXYPORT, std::stol(porta));
      }
      if (!cfg.ProxyUser.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, cfg.ProxyUser.c_str());
        curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, cfg.ProxyPass.c_str());
      }
    }
    if (cfg.UseCertificateHTTP && !cfg.CertPFXData.empty()) {
      curl_blob blob{const_cast<char*>(cfg.CertPFXData.data()), cfg.CertPFXData.size(), CURL_BLOB_COPY};
      curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blob);
      curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
      curl_easy_setopt(c, CURLOPT_KEYPASSWD, cfg.Senha.c_str());
    }
    const std::string ua = UserAgent();
    if (!ua.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, ua.c_str());

    curl_slist* lista = nullptr;
    auto add = [&](const std::string& h) {
      curl_slist* n = curl_slist_append(lista, h.c_str());
      if (!n) throw EZIRoDFeException("curl_slist_append");
      lista = n;
    };
    std::unique_ptr<curl_slist, httpcurl_detail::SlistFree> guard;
    if (!MimeType.empty()) add("Content-Type: " + MimeType);
    if (!SoapAction.empty()) add("SOAPAction: \"" + SoapAction + "\"");
    for (const auto& h : HeaderReq) add(h);
    add("Expect:");
    guard.reset(lista);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);

    if (Method == "GET" || Method.empty()) {
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
      if (Method == "POST") curl_easy_setopt(c, CURLOPT_POST, 1L);
      else curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, Method.c_str());
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, DataReq.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(DataReq.size()));
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, httpcurl_detail::GravarCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &DataResp);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, httpcurl_detail::GravarCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &HeaderResp);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, httpcurl_detail::Progresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &FAbortar);

    const CURLcode rc = curl_easy_perform(c);
    FAbortar = false;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    HTTPResultCode = static_cast<int>(status);
    InternalErrorCode = static_cast<int>(rc);
    if (rc != CURLE_OK) {
      FUltimoErro = erro[0] ? erro : curl_easy_strerror(rc);
      throw EZIRoDFeException("Erro Interno: " + std::to_string(InternalErrorCode) + "\r\nErro HTTP: " +
                              std::to_string(HTTPResultCode) + "\r\nURL: " + URL + "\n" + FUltimoErro);
    }
    AposExecutar(static_cast<int>(status));
  } catch (const EZIRoDFeException& e) {
    if (FUltimoErro.empty()) FUltimoErro = e.what();
    throw;
  }
}
