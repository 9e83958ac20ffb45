#include "platform/http/HttpClient.h"

#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <strings.h>

namespace qv::platform {

bool HeaderLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::string HttpResponse::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  const std::string literal = host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
  unsigned char buf[16];
  if (inet_pton(AF_INET, literal.c_str(), buf) == 1) return buf[0] == 127;
  if (inet_pton(AF_INET6, literal.c_str(), buf) == 1) {
    in6_addr a;
    std::memcpy(&a, buf, sizeof a);
    return IN6_IS_ADDR_LOOPBACK(&a);
  }
  return false;
}

bool parseUrl(const std::string& url, UrlParts& p) {
  auto sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return false;
  p.scheme = url.substr(0, sep);
  p.scheme = qv::text::Minusculas(p.scheme);
  std::string rest = url.substr(sep + 3);
  auto slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  p.path = slash == std::string::npos ? "/" : rest.substr(slash);
  if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    auto close = authority.find(']');
    if (close == std::string::npos) return false;
    p.host = authority.substr(0, close + 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
  } else {
    auto colon = authority.rfind(':');
    p.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (p.host.empty()) return false;
  if (port.empty()) {
    p.port = p.scheme == "https" ? 443 : p.scheme == "http" ? 80 : 0;
  } else {
    // At most five digits: a port, or a number past the ports that the connection refuses.
    const auto porta = port.size() <= 5 ? qv::text::LeDigitos<int>(port) : std::nullopt;
    if (!porta) return false;
    p.port = *porta;
  }
  return true;
}

const char* failureTextPt(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::Timeout: return "tempo de resposta esgotado";
    case HttpFailure::Unreachable: return "serviço inacessível";
    case HttpFailure::Tls: return "falha na conexão segura (certificado)";
    case HttpFailure::Refused: return "endereço recusado";
    case HttpFailure::Cancelled: return "consulta cancelada";
    default: return "falha de comunicação";
  }
}

std::string urlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void httpGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace httpdetail {

// Where an answer's body goes: kept up to the request's cap; past it the transfer stops.
struct BodySink {
  std::string* body;
  std::size_t max;
  CURL* curl = nullptr;
  bool overflow = false;
  bool sized = false;
  const std::function<bool(std::string_view, std::size_t)>* piece = nullptr;
  long status = -1;  // of the answer the pieces belong to, asked at its first piece
  std::size_t received = 0;  // of the body, kept or not
};

size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t bytes = size * n;
  if (bytes > sink->max - std::min(sink->max, sink->received)) {
    sink->overflow = true;
    return 0;  // fewer bytes taken than given: libcurl ends the transfer with a write error
  }
  const std::size_t offset = sink->received;
  sink->received += bytes;
  if (sink->piece && *sink->piece) {
    if (offset == 0 && sink->curl) curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &sink->status);
    if (sink->status >= 200 && sink->status < 300) {
      // Nothing may be thrown through libcurl: a reader that fails ends the transfer.
      try {
        if ((*sink->piece)(std::string_view(data, bytes), offset)) return bytes;  // the reader keeps it
      } catch (...) {
        return 0;
      }
    }
  }
  // A body of a known length takes its room once: an answer of megabytes grown by doubling is
  // copied again at every step and touches twice its pages. A compressed body's length is its
  // coded one; it grows from there.
  if (!sink->sized && sink->curl) {
    sink->sized = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(sink->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
      sink->body->reserve(std::min(static_cast<std::size_t>(length), sink->max));
  }
  sink->body->append(data, bytes);
  return bytes;
}

size_t onHeader(char* data, size_t size, size_t n, void* user) {
  std::string line(data, size * n);
  auto* res = static_cast<HttpResponse*>(user);
  HttpHeaders* headers = &res->headers;
  if (line.rfind("HTTP/", 0) == 0) {
    headers->clear();  // a new answer (after 100-continue or a redirect) starts over
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const auto sp = line.find(' ');
    res->protocol = line.substr(0, sp);
    const auto sp2 = sp == std::string::npos ? sp : line.find(' ', sp + 1);
    res->statusText = sp2 == std::string::npos ? std::string() : line.substr(sp2 + 1);
    return size * n;
  }
  auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    // An empty value is one: not the line's end.
    auto b = value.find_first_not_of(" \t\r\n");
    auto e = value.find_last_not_of(" \t\r\n");
    headers->emplace(line.substr(0, colon), b == std::string::npos ? "" : value.substr(b, e - b + 1));
  }
  return size * n;
}

HttpFailure classify(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HttpFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return HttpFailure::Tls;
    case CURLE_ABORTED_BY_CALLBACK: return HttpFailure::Cancelled;
    default: return HttpFailure::Other;
  }
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

long tlsVersion(HttpTls tls) {
  const auto exactly = [](long version, long max) { return version | max; };
  switch (tls) {
    case HttpTls::Exactly1_0: return exactly(CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_0);
    case HttpTls::Exactly1_1: return exactly(CURL_SSLVERSION_TLSv1_1, CURL_SSLVERSION_MAX_TLSv1_1);
    case HttpTls::Exactly1_2: return exactly(CURL_SSLVERSION_TLSv1_2, CURL_SSLVERSION_MAX_TLSv1_2);
    case HttpTls::AtLeast1_3: return CURL_SSLVERSION_TLSv1_3;
    default: return CURL_SSLVERSION_DEFAULT;
  }
}

struct CurlFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Plain HTTP carries the credential in clear, so it may only reach this machine: the check is on
// the address each socket is about to connect to (after name resolution, pinning and proxy), not
// on how the host is written.
struct LoopbackGate {
  bool refused = false;
};

bool isLoopbackAddress(const sockaddr* a) {
  if (a->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
  if (a->sa_family == AF_INET6) {
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
  }
  return false;
}

curl_socket_t openLoopbackSocket(void* gate, curlsocktype, curl_sockaddr* address) {
  if (!isLoopbackAddress(&address->addr)) {
    static_cast<LoopbackGate*>(gate)->refused = true;
    return CURL_SOCKET_BAD;
  }
  return socket(address->family, address->socktype, address->protocol);
}

// Connections and name look-ups kept between requests and shared by every thread: the program
// sends the local server many small requests in a row, and a connection of its own for each
// (a TLS handshake on top, off this machine) cost more than the request. Never freed: connections
// still open at exit are the system's to close.
class SharedConnections {
 public:
  static CURLSH* Get() {
    static SharedConnections* shared = new SharedConnections;
    return shared->share_;
  }

 private:
  SharedConnections() : share_(curl_share_init()) {
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, Lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, Unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<SharedConnections*>(self)->mutexes_[data].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* self) { static_cast<SharedConnections*>(self)->mutexes_[data].unlock(); }

  CURLSH* share_;
  std::mutex mutexes_[CURL_LOCK_DATA_LAST];
};

// The handle of the requests that share connections, one per thread and reset for each: making
// a handle, and the private multi handle libcurl makes under it (a socket pair among other things),
// cost a fifth of a small request to the local server. Reset again once a request is done, so it
// keeps no pointer into that request. A request made while the thread's handle is taken (from a
// callback) gets one of its own.
class ThreadHandle {
 public:
  static ThreadHandle& current() {
    thread_local ThreadHandle h;
    return h;
  }
  CURL* take() {
    if (inUse_) return nullptr;
    if (!c_) c_ = curl_easy_init();
    inUse_ = c_ != nullptr;
    return c_;
  }
  void giveBack() {
    curl_easy_reset(c_);
    inUse_ = false;
  }
  ~ThreadHandle() {
    if (c_) curl_easy_cleanup(c_);
  }

 private:
  CURL* c_ = nullptr;
  bool inUse_ = false;
};

// Handles of the requests that present a client certificate, kept by certificate and origin: the
// handle keeps its connection (and the TLS session) once the request is done, so the next request
// with the same certificate to the same place sends on it without a new handshake. A handle only
// ever serves one certificate, so a connection made with one is never offered to a request with
// another. At most a few are kept idle; the oldest goes (its connections closed) past that.
class CertificateHandles {
 public:
  static CertificateHandles& Get() {
    static CertificateHandles* h = new CertificateHandles;
    return *h;
  }
  // What tells a connection apart: the certificate (its files, its bytes, its password), the origin,
  // and what else decides where and how it was made. Hashed, so no secret is kept in the key.
  static std::size_t Key(const HttpRequest& r, const UrlParts& url) {
    const auto& c = r.clientCertificate;
    std::string k;
    for (const std::string* part : {&c.certificateFile, &c.keyFile, &c.certificateData, &c.keyData, &c.pkcs12File,
                                    &c.pkcs12Data, &c.password, &url.scheme, &url.host, &r.caFile, &r.proxy.host,
                                    &r.proxy.user, &r.proxy.password}) {
      k += std::to_string(part->size());
      k += ':';
      k += *part;
    }
    k += std::to_string(url.port) + ':' + std::to_string(r.proxy.port) + ':' + (c.dataIsDer ? "D" : "P") + ':' +
         std::to_string(static_cast<int>(r.tls));
    return std::hash<std::string>{}(k);
  }
  CURL* take(std::size_t key) {
    {
      std::lock_guard lock(mutex_);
      for (auto i = idle_.begin(); i != idle_.end(); ++i)
        if (i->first == key) {
          CURL* c = i->second;
          idle_.erase(i);
          return c;
        }
    }
    return curl_easy_init();
  }
  void giveBack(std::size_t key, CURL* c) {
    // Reset keeps the handle's live connections and TLS sessions, and drops every pointer into the request.
    curl_easy_reset(c);
    CURL* oldest = nullptr;
    {
      std::lock_guard lock(mutex_);
      idle_.emplace_back(key, c);
      if (idle_.size() > kIdle) {
        oldest = idle_.front().second;
        idle_.erase(idle_.begin());
      }
    }
    if (oldest) curl_easy_cleanup(oldest);
  }

 private:
  static constexpr std::size_t kIdle = 16;
  std::mutex mutex_;
  std::vector<std::pair<std::size_t, CURL*>> idle_;  // oldest first
};

}  // namespace httpdetail

namespace redirect_detail {

std::string Origin(const std::string& url) {
  UrlParts p;
  if (!parseUrl(url, p)) return {};
  return p.scheme + "://" + p.host + ":" + std::to_string(p.port);
}

// Where a redirect points: an absolute address as it is, a path on the same origin.
std::string Target(const std::string& current, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  UrlParts p;
  if (!parseUrl(current, p)) return location;
  std::string origin = p.scheme + "://" + p.host + (p.port ? ":" + std::to_string(p.port) : std::string{});
  if (!location.empty() && location.front() == '/') return origin + location;
  const auto slash = p.path.rfind('/');
  return origin + (slash == std::string::npos ? "/" : p.path.substr(0, slash + 1)) + location;
}

}  // namespace redirect_detail

HttpResponse httpPerformFollowing(HttpRequest req, int maxRedirects) {
  HttpResponse r;
  for (int hop = 0;; ++hop) {
    r = httpPerform(req);
    const bool redirect = r.failure == HttpFailure::None && r.status >= 300 && r.status < 400 &&
                          !r.header("Location").empty();
    if (!redirect || hop >= maxRedirects) return r;
    const std::string target = redirect_detail::Target(req.url, r.header("Location"));
    if (redirect_detail::Origin(target) != redirect_detail::Origin(req.url)) req.headers.erase("Authorization");
    req.url = target;
  }
}

namespace httpdetail {

std::atomic<std::uint64_t> requisicoes{0}, enviados{0}, recebidos{0}, handshakes{0};
std::mutex mutexDestinos;
std::vector<std::string> destinos;

void AnotaDestino(const UrlParts& url) {
  const std::string origem = url.scheme + "://" + url.host + ":" + std::to_string(url.port);
  std::lock_guard lock(mutexDestinos);
  if (std::find(destinos.begin(), destinos.end(), origem) == destinos.end()) destinos.push_back(origem);
}

void Conta(CURL* c, bool tls) {
  curl_off_t corpoEnviado = 0, corpoRecebido = 0;
  long cabecalhosEnviados = 0, cabecalhosRecebidos = 0;
  curl_easy_getinfo(c, CURLINFO_REQUEST_SIZE, &cabecalhosEnviados);
  curl_easy_getinfo(c, CURLINFO_HEADER_SIZE, &cabecalhosRecebidos);
  curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &corpoEnviado);
  curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &corpoRecebido);
  long novas = 0;
  curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &novas);
  if (tls) handshakes.fetch_add(static_cast<std::uint64_t>(novas), std::memory_order_relaxed);
  requisicoes.fetch_add(1, std::memory_order_relaxed);
  enviados.fetch_add(static_cast<std::uint64_t>(cabecalhosEnviados + corpoEnviado), std::memory_order_relaxed);
  recebidos.fetch_add(static_cast<std::uint64_t>(cabecalhosRecebidos + corpoRecebido), std::memory_order_relaxed);
}

}  // namespace httpdetail

HttpTrafego httpTrafego() {
  return {httpdetail::requisicoes.load(std::memory_order_relaxed), httpdetail::enviados.load(std::memory_order_relaxed),
          httpdetail::recebidos.load(std::memory_order_relaxed), httpdetail::handshakes.load(std::memory_order_relaxed)};
}

std::vector<std::string> httpDestinos() {
  std::lock_guard lock(httpdetail::mutexDestinos);
  return httpdetail::destinos;
}

HttpTrafego operator-(const HttpTrafego& depois, const HttpTrafego& antes) {
  return {depois.requisicoes - antes.requisicoes, depois.bytesEnviados - antes.bytesEnviados,
          depois.bytesRecebidos - antes.bytesRecebidos, depois.handshakes - antes.handshakes};
}

HttpResponse httpPerform(const HttpRequest& req) {
  using namespace httpdetail;
  HttpResponse res;
  UrlParts url;
  if (!parseUrl(req.url, url) || (url.scheme != "https" && url.scheme != "http")) {
    res.failure = HttpFailure::Refused;
    res.error = "endereço inválido: " + req.url;
    return res;
  }
  if (url.scheme == "http" && !isLoopbackHost(url.host)) {
    res.failure = HttpFailure::Refused;
    res.error = "HTTP sem TLS só é permitido na própria máquina: " + url.host;
    return res;
  }
  httpGlobalInit();
  AnotaDestino(url);
  // A client certificate or a pinned address makes a connection that another request must not
  // take over: such a request has a handle of its own, and no shared connections.
  const auto& cert = req.clientCertificate;
  const bool shared = cert.certificateFile.empty() && cert.keyFile.empty() && cert.certificateData.empty() &&
                      cert.keyData.empty() && cert.pkcs12File.empty() && cert.pkcs12Data.empty() &&
                      req.pinnedAddress.empty();
  ThreadHandle& threadHandle = ThreadHandle::current();
  CURL* c = shared ? threadHandle.take() : nullptr;
  std::unique_ptr<CURL, CurlFree> own;
  struct GiveBack {
    ThreadHandle* h;
    ~GiveBack() {
      if (h) h->giveBack();
    }
  } giveBack{c ? &threadHandle : nullptr};
  // A certificate's connection is kept for the next request with that certificate to that origin.
  // A pinned address (the direct-address retry) is a connection made once, and not kept.
  const bool withCertificate = !shared && req.pinnedAddress.empty();
  const std::size_t certificateKey = withCertificate ? CertificateHandles::Key(req, url) : 0;
  struct GiveBackCertificate {
    CURL* c;
    std::size_t key;
    ~GiveBackCertificate() {
      if (c) CertificateHandles::Get().giveBack(key, c);
    }
  } giveBackCertificate{nullptr, certificateKey};
  if (withCertificate) {
    c = CertificateHandles::Get().take(certificateKey);
    giveBackCertificate.c = c;
    // A kept handle would also offer its TLS session again on the next new connection; a server
    // that asks for the client certificate may refuse that resumption outright (an internal-error
    // alert) where a full handshake passes, so a new connection always makes a full one.
    curl_easy_setopt(c, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  }
  if (!c) {
    own.reset(curl_easy_init());
    c = own.get();
  }
  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, req.timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, req.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TCP_NODELAY, 1L);
  // Set on every transfer: a shared handle keeps what the last one asked.
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, req.acceptEncoding.empty() ? nullptr : req.acceptEncoding.c_str());
  if (shared) curl_easy_setopt(c, CURLOPT_SHARE, SharedConnections::Get());
  LoopbackGate gate;
  if (url.scheme == "http") {
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, openLoopbackSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &gate);
  }
  if (!req.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, req.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_SSLVERSION, tlsVersion(req.tls));
  if (!req.userAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, req.userAgent.c_str());
  if (req.cancel) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, req.cancel);
  }

  if (req.method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else if (req.method == "HEAD") {
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    // A body goes where there is one, or where the method always carries one (an empty POST still
    // says "Content-Length: 0"); a DELETE without a body sends none.
    if (!req.body.empty() || req.method == "POST" || req.method == "PUT" || req.method == "PATCH") {
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    }
  }

  std::unique_ptr<curl_slist, CurlFree> headers;
  curl_slist* list = nullptr;
  for (const auto& [name, value] : req.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
  bool typed = req.headers.count("Content-Type") > 0;
  for (const auto& line : req.headerLines) {
    list = curl_slist_append(list, line.c_str());
    if (qv::text::IguaisSemCaixa(std::string_view(line).substr(0, 13), "Content-Type:")) typed = true;
  }
  // No "Expect: 100-continue" round trip on large bodies. Not with SigV4: libcurl would sign the
  // blanked header, which is never sent, and the store would refuse the signature.
  if (req.awsSigV4.empty()) list = curl_slist_append(list, "Expect:");
  // libcurl labels every body it sends as a web form; a body is what its caller says it is, or
  // carries no type at all. (With SigV4 the label is signed as it goes, so it stays.)
  if (req.awsSigV4.empty() && req.method != "GET" && req.method != "HEAD" && !typed)
    list = curl_slist_append(list, "Content-Type:");
  headers.reset(list);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);

  if (!req.awsSigV4.empty()) {
    curl_easy_setopt(c, CURLOPT_AWS_SIGV4, req.awsSigV4.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, req.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, req.password.c_str());
  } else if (!req.user.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, req.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, req.password.c_str());
  }

  std::unique_ptr<curl_slist, CurlFree> resolve;
  if (!req.pinnedAddress.empty()) {
    std::string entry = url.host + ":" + std::to_string(url.port) + ":" + req.pinnedAddress;
    resolve.reset(curl_slist_append(nullptr, entry.c_str()));
    curl_easy_setopt(c, CURLOPT_RESOLVE, resolve.get());
  }

  if (!req.proxy.host.empty()) {
    curl_easy_setopt(c, CURLOPT_PROXY, req.proxy.host.c_str());
    curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(req.proxy.port));
    if (!req.proxy.user.empty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, req.proxy.user.c_str());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, req.proxy.password.c_str());
    }
  }

  const auto& cc = req.clientCertificate;
  if (!cc.certificateData.empty() || !cc.keyData.empty()) {
    const char* type = cc.dataIsDer ? "DER" : "PEM";
    if (!cc.certificateData.empty()) {
      curl_blob blob{const_cast<char*>(cc.certificateData.data()), cc.certificateData.size(), CURL_BLOB_COPY};
      curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blob);
      curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, type);
    } else if (!cc.certificateFile.empty()) {
      curl_easy_setopt(c, CURLOPT_SSLCERT, cc.certificateFile.c_str());
    }
    if (!cc.keyData.empty()) {
      curl_blob blob{const_cast<char*>(cc.keyData.data()), cc.keyData.size(), CURL_BLOB_COPY};
      curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &blob);
      curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, type);
    } else if (!cc.keyFile.empty()) {
      curl_easy_setopt(c, CURLOPT_SSLKEY, cc.keyFile.c_str());
    }
    if (!cc.password.empty()) curl_easy_setopt(c, CURLOPT_KEYPASSWD, cc.password.c_str());
  } else if (!cc.pkcs12Data.empty()) {
    curl_blob blob{const_cast<char*>(cc.pkcs12Data.data()), cc.pkcs12Data.size(), CURL_BLOB_COPY};
    curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blob);
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(c, CURLOPT_KEYPASSWD, cc.password.c_str());
  } else if (!cc.pkcs12File.empty()) {
    curl_easy_setopt(c, CURLOPT_SSLCERT, cc.pkcs12File.c_str());
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(c, CURLOPT_KEYPASSWD, cc.password.c_str());
  } else if (!cc.certificateFile.empty()) {
    curl_easy_setopt(c, CURLOPT_SSLCERT, cc.certificateFile.c_str());
    curl_easy_setopt(c, CURLOPT_SSLKEY, (cc.keyFile.empty() ? cc.certificateFile : cc.keyFile).c_str());
    if (!cc.password.empty()) curl_easy_setopt(c, CURLOPT_KEYPASSWD, cc.password.c_str());
  }

  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
  BodySink sink{&res.body, req.maxBodyBytes, c};
  sink.piece = &req.onBodyPiece;
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // A declared length past the cap is refused before any byte of the body arrives.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &res);

  CURLcode rc = curl_easy_perform(c);
  httpdetail::Conta(c, url.scheme == "https");
  res.failure = classify(rc);
  res.code = static_cast<int>(rc);
  if (gate.refused) {
    res.failure = HttpFailure::Refused;
    res.error = "HTTP sem TLS só é permitido na própria máquina: " + url.host + " não é um endereço local";
    res.status = 0;
    return res;
  }
  if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    res.failure = HttpFailure::Other;
    res.error = "a resposta passou do limite de " + std::to_string(req.maxBodyBytes) + " bytes";
    res.body.clear();
    res.status = 0;
    return res;
  }
  if (rc != CURLE_OK) {
    res.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    res.status = 0;
    return res;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &res.status);
  return res;
}

}  // namespace qv::platform
