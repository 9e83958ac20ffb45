#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

// Case-insensitive header names, as HTTP has them.
struct HeaderLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::multimap<std::string, std::string, HeaderLess>;

struct HttpProxy {
  std::string host;  // empty: no proxy
  int port = 0;
  std::string user;
  std::string password;
};

// A client certificate for TLS: PEM files, or PKCS#12 (a file or its bytes) with its password.
struct HttpClientCertificate {
  std::string certificateFile;
  std::string keyFile;
  // The certificate and the key themselves, in PEM or DER form; they win over the files.
  std::string certificateData;
  std::string keyData;
  bool dataIsDer = false;
  std::string pkcs12File;
  std::string pkcs12Data;
  std::string password;
};

// The TLS versions a request may use. The exact ones pin both ends of the range, for peers that
// fail on anything else.
enum class HttpTls { Default, Exactly1_0, Exactly1_1, Exactly1_2, AtLeast1_3 };

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  // Whole header lines ("Name: value") sent after `headers`, in this order, for peers that read the order.
  std::vector<std::string> headerLines;
  std::string body;
  std::string user;      // basic authentication (or the AWS key id with awsSigV4)
  std::string password;  // never logged
  long timeoutMs = 300000;        // 0: no limit
  // The largest answer body kept, in bytes: a peer that sends more fails the transfer (Other) instead
  // of filling the memory. The default holds the largest answer the application server gives.
  std::size_t maxBodyBytes = std::size_t{512} << 20;
  // Reaching the host, name look-up included; an address that does not answer fails within it.
  long connectTimeoutMs = 10000;  // 0: libcurl's own
  HttpTls tls = HttpTls::Default;
  std::string userAgent;          // none sent when empty
  // Accept-Encoding sent ("gzip"); the answer comes decoded. None sent when empty.
  std::string acceptEncoding;
  std::string caFile;    // extra trust anchor (a private server's certificate); system store otherwise
  // Sends to this address while TLS still checks the URL's host name: the direct-address retry.
  std::string pinnedAddress;
  HttpProxy proxy;
  HttpClientCertificate clientCertificate;
  std::string awsSigV4;  // "aws:amz:<region>:<service>": sign with AWS Signature V4
  // Set from another thread to stop the transfer; it then fails as Cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Each piece of a 2xx answer's body (decoded) as it arrives, with its offset in the body: for a
  // reader that works on an answer while its last bytes are still coming. Offset 0 starts a body.
  // True: the reader has taken the piece and the response's body does not keep it (an answer of
  // megabytes is then never held twice); false: kept. A reader that throws ends the transfer (Other).
  // The transfer may still fail after pieces came: only the response says it ended.
  std::function<bool(std::string_view piece, std::size_t offset)> onBodyPiece;
};

enum class HttpFailure {
  None,
  Unreachable,   // could not resolve or connect: the host is down or there is no network
  Timeout,
  Tls,           // handshake or certificate check failed
  Refused,       // the request was refused before sending (plain HTTP off loopback, bad URL)
  Cancelled,     // the caller's cancel flag stopped it
  Other,
};

struct HttpResponse {
  long status = 0;  // 0 when no answer came
  std::string protocol;    // "HTTP/1.1", from the status line
  std::string statusText;  // the status line's reason: "Multi-Status"
  std::string body;
  HttpHeaders headers;
  HttpFailure failure = HttpFailure::None;
  std::string error;  // the transport's message when failure != None
  int code = 0;       // the transport's own error number (libcurl's), 0 when it finished

  bool ok() const { return failure == HttpFailure::None && status >= 200 && status < 300; }
  std::string header(const std::string& name) const;
};

// HTTPS over libcurl. Certificate and host-name verification are always on; plain HTTP is only
// allowed to a loopback address. Thread-safe: each call uses its own handle. Connections are kept
// between requests: those without a client certificate are shared; one with a client certificate is
// kept for that certificate and origin only, and reused by the next request that presents the same.
HttpResponse httpPerform(const HttpRequest& request);
// As httpPerform, following up to `maxRedirects` redirects (3xx with a Location, resolved against
// the current address) with the same method and body. The Authorization header goes only to the
// first request's origin.
HttpResponse httpPerformFollowing(HttpRequest request, int maxRedirects = 10);
// What this process has sent through httpPerform since it started: requests (each transfer tried, answered
// or not) and bytes each way, headers included. Tests and benchmarks take it before and after an action to
// count the round trips the action costs.
struct HttpTrafego {
  std::uint64_t requisicoes = 0;
  std::uint64_t bytesEnviados = 0;
  std::uint64_t bytesRecebidos = 0;
  // TLS handshakes: HTTPS connections opened. A request on a kept connection opens none.
  std::uint64_t handshakes = 0;
};
HttpTrafego httpTrafego();
HttpTrafego operator-(const HttpTrafego& depois, const HttpTrafego& antes);
// Every origin ("https://127.0.0.1:9030") this process has tried a transfer to through httpPerform,
// answered or not, once each in the order first tried. Tests read it around an action to see that
// the action calls only the services the installation configured, and no address of the outside.
std::vector<std::string> httpDestinos();

// libcurl's one-time initialisation; every entry point here calls it.
void httpGlobalInit();

std::string urlEncode(const std::string& text);
// The failure as told to a Brazilian user ("serviço inacessível", ...); the transport's own message
// (libcurl's, in English) goes to the log, not to the user.
const char* failureTextPt(HttpFailure failure);
bool isLoopbackHost(const std::string& host);

// Splits "scheme://host:port/path" ("host" may be "[v6]"); false when it is not a URL.
struct UrlParts {
  std::string scheme, host, path;
  int port = 0;
};
bool parseUrl(const std::string& url, UrlParts& parts);

}  // namespace qv::platform
