/*
 * Builds a multipart/form-data body in memory and hands it to the request with the header that
 * names its boundary. The boundary has to be settled first, because it separates the parts, closes
 * the body and stands in the header, and the three must agree.
 */
#include "platform/http/Multipart.h"

#include <random>

#include "platform/http/HttpClient.h"

namespace qv::platform {

namespace {

std::string ParametroCabecalho(const std::string& valor) {
  std::string out;
  for (const char c : valor) {
    if (c == '"') out += "%22";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

std::string FronteiraAleatoria() {
  static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device rd;
  std::mt19937_64 gerador(rd());
  // sizeof counts the closing NUL, and both ends of the range are inclusive: 62 letters give
  // sizeof 63, so the highest index is 61.
  std::uniform_int_distribution<int> d(0, static_cast<int>(sizeof kLetras) - 2);
  std::string b = "----QuorvaneFormBoundary";
  for (int i = 0; i < 24; ++i) b += kLetras[d(gerador)];
  return b;
}

}  // namespace

void SetMultipartBody(HttpRequest& request, const std::vector<MultipartPart>& parts) {
  std::string fronteira;
  for (bool livre = false; !livre;) {
    fronteira = FronteiraAleatoria();
    livre = true;
    for (const auto& p : parts) livre = livre && p.bytes.find(fronteira) == std::string::npos;
  }
  std::string corpo;
  for (const auto& p : parts) {
    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + ParametroCabecalho(p.name) + "\"";
    if (!p.fileName.empty()) corpo += "; filename=\"" + ParametroCabecalho(p.fileName) + "\"";
    corpo += "\r\n";
    if (!p.contentType.empty()) corpo += "Content-Type: " + ParametroCabecalho(p.contentType) + "\r\n";
    corpo += "\r\n";
    corpo += p.bytes;
    corpo += "\r\n";
  }
  corpo += "--" + fronteira + "--\r\n";
  request.body = std::move(corpo);
  // HttpHeaders is a multimap, so emplace alone would leave a caller's earlier Content-Type beside
  // the new one.
  request.headers.erase("Content-Type");
  request.headers.emplace("Content-Type", "multipart/form-data; boundary=" + fronteira);
}

}  // namespace qv::platform
