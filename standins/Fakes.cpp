#include "standins/Fakes.h"
#include "standins/FakeWebApiTovanel.h"
#include "standins/FakeWebApiFidelidade.h"

#include "platform/data/Base64.h"
#include "platform/data/Variant.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "server/HttpServers.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <qrencode.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace qvfakes {

namespace fakedetail {

std::string hex(const unsigned char* p, size_t n) {
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(p), n));
}

std::string randomToken() {
  // 24 random bytes become 48 hex digits, which need no escaping in a header, a JSON text or a
  // URL.
  unsigned char b[24];
  RAND_bytes(b, sizeof b);
  return hex(b, sizeof b);
}

void jsonAnswer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void s3Error(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  res.status = status;
  res.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>" + code + "</Code><Message>" + message +
                      "</Message></Error>",
                  "application/xml");
}

// Used on signed headers, whose canonical form has no outer blanks and no runs of spaces: "  a   b
// " becomes "a b". Tabs are removed at the ends but kept inside. Text made of blanks alone gives
// an empty string.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t");
  std::string out;
  bool space = false;
  for (char c : s.substr(b, e - b + 1)) {  // sequential spaces fold to one
    if (c == ' ') {
      if (!space) out += c;
      space = true;
    } else {
      out += c;
      space = false;
    }
  }
  return out;
}

}  // namespace fakedetail

std::string sha256Hex(const std::string& data) { return qv::text::Sha256Hex(data); }

// Returns the 32 raw bytes and not hex, because the signature's key derivation feeds each result
// in as the next key.
std::string hmacSha256(const std::string& key, const std::string& data) {
  unsigned char md[32];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), md, &len);
  return std::string(reinterpret_cast<char*>(md), len);
}

// Works byte by byte, so UTF-8 letters become one escape for each byte: "a b/ç" gives
// "a%20b%2F%C3%A7", or keeps the slash when keepSlash is set. The hex digits are upper case, as
// the signature's canonical form requires.
std::string awsUriEncode(const std::string& text, bool keepSlash) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char passed to isalnum is undefined, and the shifts
  // below need a value from 0 to 255.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += d[c >> 4];
      out += d[c & 15];
    }
  }
  return out;
}

HttpFake::HttpFake() : http_(std::make_unique<qvserver::PlainHttpServer>()) {}
HttpFake::~HttpFake() { stop(); }

int HttpFake::start(const std::string& host, int port) {
  // Port 0 lets the system choose a free one, and port_ then holds the number chosen. Both
  // branches give a value that is not positive when binding fails, which the next line turns into
  // an exception.
  port_ = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) throw std::runtime_error("fake cannot listen on " + host + ":" + std::to_string(port));
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // A stop() before the loop starts would be lost; return only once it accepts.
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void HttpFake::stop() {
  // A joinable thread means the server was started and not yet stopped, so a repeated stop, such
  // as an explicit one followed by the destructor's, does nothing.
  if (thread_.joinable()) {
    http_->stop();
    thread_.join();
  }
}

namespace fakedetail {

namespace {
// A PDF string of `line`: ASCII, or with `latin1` the UTF-8 letters of Latin-1 as WinAnsi bytes.
std::string TextoPdf(const std::string& line, bool latin1 = false) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == '(' || c == ')' || c == '\\') text += '\\';
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (latin1 && (c == 0xC2 || c == 0xC3) && i + 1 < line.size()) {
      // Rebuilds the Latin-1 code from the two UTF-8 bytes: é is C3 A9, so (3 << 6) | 0x29 gives
      // 0xE9. Lead bytes C2 and C3 cover the codes from 0x80 to 0xFF.
      text += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(line[++i]) & 0x3F));
    } else {
      // Any other character becomes a single question mark; the loop then skips its continuation
      // bytes, so a three-byte character does not print three marks.
      text += '?';
      while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return text;
}

// The objects numbered from 1 in order, with a correct cross-reference table.
std::string Pdf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, because the cross-reference table needs the byte where
    // "N 0 obj" begins.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // The table counts one entry more than there are objects, since entry 0 is the head of the free
  // list.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t o : offsets) {
    char entry[32];
    // Each entry must be exactly 20 bytes long, because readers find entry n by multiplication.
    // The space before the line feed makes up the last byte.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}
}  // namespace

// A one-page PDF whose text is `line` (ASCII).
std::string tinyPdf(const std::string& line) {
  // The text is placed by a content stream of its own. The Length entry below counts these bytes
  // alone, without the line feed before endstream.
  const std::string stream = "BT /F1 10 Tf 40 800 Td (" + TextoPdf(line) + ") Tj ET";
  return Pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
  });
}

// Pages of A4 with the title at the top of each and the lines below it, 64 a page, in Helvetica
// with WinAnsi's accented letters.
std::string textPdf(const std::string& title, const std::vector<std::string>& lines) {
  constexpr std::size_t porPagina = 64;
  // Rounds up and keeps at least one page: 0 lines give 1 page, 64 give 1 and 65 give 2, so an
  // empty list still shows the title.
  const std::size_t paginas = std::max<std::size_t>(1, (lines.size() + porPagina - 1) / porPagina);
  // Object 2 is left empty for now: the page tree lists the pages' object numbers, which are known
  // only after the loop.
  std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                   "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  std::string kids;
  for (std::size_t p = 0; p < paginas; ++p) {
    // The title sits at height 800 and the lines start 22 points lower, 11 apart. The 64th line is
    // then at 778 - 63 × 11 = 85, still on the page of 842.
    std::string stream = "BT /F1 12 Tf 40 800 Td (" + TextoPdf(title, true) + ") Tj /F1 9 Tf 0 -22 Td 11 TL";
    for (std::size_t i = p * porPagina; i < std::min(lines.size(), (p + 1) * porPagina); ++i)
      stream += " (" + TextoPdf(lines[i], true) + ") Tj T*";
    stream += " ET";
    // The number the next object will get. With three objects present, the first page becomes 4
    // and its contents 5, which is why the page refers to size + 2 before it is itself added.
    kids += (kids.empty() ? "" : " ") + std::to_string(objects.size() + 1) + " 0 R";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
                      "/Contents " + std::to_string(objects.size() + 2) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(paginas) + " >>";
  return Pdf(objects);
}

// Builds an 8-bit greyscale PNG from one byte per pixel, row after row. The buffer must hold
// largura × altura bytes, as each row is cut from it by its offset.
std::string pngGray(const std::string& cinza, int largura, int altura) {
  std::string cru;
  cru.reserve(static_cast<std::size_t>(altura) * (largura + 1));
  for (int y = 0; y < altura; ++y) {
    cru += '\0';  // no filter
    cru.append(cinza, static_cast<std::size_t>(y) * largura, static_cast<std::size_t>(largura));
  }
  // compressBound gives the worst case for the buffer; compress then sets tamanho to the bytes
  // really written, and the string is cut to that.
  uLongf tamanho = compressBound(cru.size());
  std::string comprimido(tamanho, '\0');
  compress(reinterpret_cast<Bytef*>(comprimido.data()), &tamanho, reinterpret_cast<const Bytef*>(cru.data()), cru.size());
  comprimido.resize(tamanho);
  // PNG stores its numbers with the highest byte first, so the bytes are taken by shifts and do
  // not depend on the machine's order.
  const auto u32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  // The length counts the data alone, while the checksum covers the four-letter type and the data.
  // Mixing up the two ranges would make decoders reject the chunk.
  const auto bloco = [&](const char* tipo, const std::string& dados) {
    const std::string corpo = tipo + dados;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(corpo.data()), static_cast<uInt>(corpo.size()));
    return u32(static_cast<std::uint32_t>(dados.size())) + corpo + u32(static_cast<std::uint32_t>(crc));
  };
  // After the width and height come bit depth 8, colour type 0 for grey, and zeros for the
  // standard compression, the standard filtering and no interlacing.
  const std::string ihdr = u32(static_cast<std::uint32_t>(largura)) + u32(static_cast<std::uint32_t>(altura)) +
                           std::string{8, 0, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + bloco("IHDR", ihdr) + bloco("IDAT", comprimido) + bloco("IEND", "");
}

// The captcha's text drawn in a 5×7 dot font, `escala` pixels a dot, dark on white with a light
// pattern behind; only the letters and digits the stand-in's texts use.
std::string captchaGray(const std::string& texto, int escala, int& largura, int& altura) {
  static const std::map<char, std::array<const char*, 7>> fonte = {
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}}};
  // A character takes 6 columns, 5 of dots and 1 of gap, and the last needs no gap. Five
  // characters give 5 × 6 - 1 + 4 = 33 columns; at scale 4 the image is 132 pixels wide and (7 +
  // 4) × 4 = 44 high.
  const int margem = 2, colunas = static_cast<int>(texto.size()) * 6 - 1 + 2 * margem;
  largura = colunas * escala;
  altura = (7 + 2 * margem) * escala;
  std::string cru(static_cast<std::size_t>(largura) * altura, '\xff');
  for (int y = 0; y < altura; ++y)
    for (int x = 0; x < largura; ++x)
      if ((x + 2 * y) % 9 == 0) cru[static_cast<std::size_t>(y) * largura + x] = '\xc0';
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto g = fonte.find(texto[i]);
    // A character outside the font leaves its cell blank, and the ones after it keep their places.
    if (g == fonte.end()) continue;
    for (int ly = 0; ly < 7; ++ly)
      for (int lx = 0; lx < 5; ++lx) {
        if (g->second[ly][lx] != '#') continue;
        const int x0 = (margem + static_cast<int>(i) * 6 + lx) * escala, y0 = (margem + ly) * escala;
        for (int dy = 0; dy < escala; ++dy)
          for (int dx = 0; dx < escala; ++dx) cru[static_cast<std::size_t>(y0 + dy) * largura + x0 + dx] = '\x20';
      }
  }
  return cru;
}

// Renders the text as a QR code, one byte per pixel, and gives the side of the square in lado.
// With a scale of 4, a code of 21 modules measures (21 + 8) × 4 = 116 pixels.
std::string qrGray(const std::string& texto, int escala, int& lado) {
  // The length is passed along with the bytes, so the text may hold any byte. Version 0 lets the
  // library pick the smallest code that fits.
  QRcode* qr = QRcode_encodeData(static_cast<int>(texto.size()), reinterpret_cast<const unsigned char*>(texto.data()),
                                 0, QR_ECLEVEL_M);
  lado = 0;
  // When the library cannot encode the text the result is empty and lado stays 0.
  if (!qr) return {};
  // Four light modules on each side are the quiet zone the QR standard asks for; readers may miss
  // a code without it.
  constexpr int margem = 4;
  lado = (qr->width + 2 * margem) * escala;
  std::string cru;
  cru.reserve(static_cast<std::size_t>(lado) * lado);
  for (int y = 0; y < lado; ++y) {
    const int my = y / escala - margem;
    for (int x = 0; x < lado; ++x) {
      const int mx = x / escala - margem;
      // The margin gives coordinates below 0 or past the width, which must be ruled out before
      // data is indexed. The lowest bit of a module tells dark from light; the other bits are the
      // library's own marks.
      const bool escuro = mx >= 0 && my >= 0 && mx < qr->width && my < qr->width && (qr->data[my * qr->width + mx] & 1);
      cru += escuro ? '\0' : '\xff';
    }
  }
  QRcode_free(qr);
  return cru;
}

std::string pdfWithQrCodes(const std::vector<std::pair<std::string, std::string>>& pages) {
  // 1 catalogue, 2 pages, 3 font; then per page: the page, its contents, its QR image.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string kids;
  for (const auto& [line, payload] : pages) {
    // Each page adds three objects in a fixed order: the first is page 4, contents 5 and image 6.
    // The references to page + 1 and page + 2 depend on that order.
    const int page = static_cast<int>(objects.size()) + 1;
    kids += std::to_string(page) + " 0 R ";
    int lado = 0;
    const std::string pixels = qrGray(payload, 4, lado);
    // The matrix scales the image to one point per pixel and places its top edge at height 780,
    // just below the text. A side of 116 starts at 780 - 116 = 664.
    const std::string stream = "BT /F1 10 Tf 40 800 Td (" + TextoPdf(line) + ") Tj ET q " + std::to_string(lado) +
                               " 0 0 " + std::to_string(lado) + " 40 " + std::to_string(780 - lado) + " cm /Qr Do Q";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> "
                      "/XObject << /Qr " + std::to_string(page + 2) + " 0 R >> >> /Contents " +
                      std::to_string(page + 1) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
    objects.push_back("<< /Type /XObject /Subtype /Image /Width " + std::to_string(lado) + " /Height " +
                      std::to_string(lado) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
                      std::to_string(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  return Pdf(objects);
}

}  // namespace fakedetail

void FakeWebApi::acceptEveryLogin() {
  std::lock_guard lock(mutex_);
  acceptEvery_ = true;
}

FakeWebApi::FakeWebApi(std::vector<Login> accepted)
    : tovanel_(std::make_unique<TovanelWeb>()),
      fidelidade_(std::make_unique<FidelidadeWeb>()),
      accepted_(std::move(accepted)) {
  using fakedetail::jsonAnswer;
  installTovanel();
  installFidelidade();
  // Makes a new pair of tokens, both tied to the company. It writes the token maps without
  // locking, so the handlers take mutex_ before they call it.
  auto issue = [this](httplib::Response& res, const std::string& empresa) {
    std::string access = fakedetail::randomToken(), refresh = fakedetail::randomToken();
    access_[access] = true;
    refresh_[refresh] = true;
    company_[access] = company_[refresh] = empresa;
    jsonAnswer(res, 200, {{"accessToken", access}, {"refreshToken", refresh}});
  };
  http_->Post("/sessions", [this, issue](const httplib::Request& req, httplib::Response& res) {
    // Parsing without exceptions turns malformed JSON into a value that is not an object, so
    // broken text and a plain array get the same 400.
    auto j = nlohmann::json::parse(req.body, nullptr, false);
    if (!j.is_object()) return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Requisição inválida"}});
    std::lock_guard lock(mutex_);
    // With any login accepted, the three fields must still be filled in. A request with an empty
    // one falls through to the list of known logins.
    if (acceptEvery_ && !j.value("Empresa", "").empty() && !j.value("Login", "").empty() &&
        !j.value("Senha", "").empty())
      return issue(res, j.value("Empresa", ""));
    for (const auto& a : accepted_)
      if (j.value("Empresa", "") == a.empresa && j.value("Login", "") == a.login && j.value("Senha", "") == a.senha)
        return issue(res, a.empresa);
    jsonAnswer(res, 401, {{"code", "401"}, {"message", "Usuário ou senha inválidos"}});
  });
  http_->Post("/refresh", [this, issue](const httplib::Request& req, httplib::Response& res) {
    auto j = nlohmann::json::parse(req.body, nullptr, false);
    std::lock_guard lock(mutex_);
    std::string token = j.is_object() ? j.value("token", "") : "";
    auto it = refresh_.find(token);
    if (it == refresh_.end() || !it->second)
      return jsonAnswer(res, 401, {{"code", "401"}, {"message", "Sessão expirada"}});
    // A refresh token works once: it is marked as used here, and a second request with it is
    // answered 401. The new pair keeps the company of the old one.
    it->second = false;
    ++refreshes_;
    issue(res, company_[token]);
  });
  http_->Get("/ping", [this](const httplib::Request& req, httplib::Response& res) {
    std::string auth = req.get_header_value("Authorization");
    std::lock_guard lock(mutex_);
    // The same test as bearerValid: the token must have been issued here and not have been expired
    // since.
    auto it = auth.rfind("Bearer ", 0) == 0 ? access_.find(auth.substr(7)) : access_.end();
    if (it == access_.end() || !it->second) return jsonAnswer(res, 401, {{"code", "401"}, {"message", "Token inválido"}});
    jsonAnswer(res, 200, {{"ok", true}});
  });

  http_->Get(R"(/product/image/barcode/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    // The target is kept as it came on the request line, before decoding, so a test can check how
    // the client escaped the code. The image itself is looked up by the decoded path.
    lastBarcodeTarget_ = req.target;
    auto it = barcodeImages_.find(req.matches[1]);
    if (it == barcodeImages_.end()) return jsonAnswer(res, 404, {{"message", "Imagem não encontrada"}});
    res.status = it->second.first;
    res.set_content(it->second.second, "image/png");
  });

  // The sources of an answer are tried in turn: queued answers, then a drawer set for this report,
  // then the document stamps, and last a small default PDF. An invalid token is refused before any
  // of them, so it uses up no queued answer.
  http_->Get(R"(/report/(birthdays|consumed-again|cteos|customer-credit|customer-relationship|digital-wallet|latest-purchases|relation-sat|return-by-seller|sales-last-3months))",
             [this](const httplib::Request& req, httplib::Response& res) {
               ++reportRequests_;
               std::lock_guard lock(mutex_);
               const auto q = req.target.find('?');
               lastReportTarget_ = req.target;
               if (!bearerValid(req.get_header_value("Authorization")))
                 return jsonAnswer(res, 401, {{"statusCode", 401}, {"message", "Token inválido"}});
               if (!reportAnswers_.empty()) {
                 // Copied before the erase, which destroys the element. Each request takes one
                 // answer, so a test can script a failure followed by a success.
                 const ReportAnswer a = reportAnswers_.front();
                 reportAnswers_.erase(reportAnswers_.begin());
                 res.status = a.status;
                 // A 204 has no body, so none is set even if the scripted answer carries one.
                 if (a.status != 204) res.set_content(a.body, a.contentType);
                 return;
               }
               if (const auto drawer = reportDrawers_.find(req.matches[1]); drawer != reportDrawers_.end()) {
                 // The header already passed bearerValid, so removing the 7 characters of "Bearer
                 // " leaves a token known to company_.
                 ReportRequest pedido{req.matches[1], company_[req.get_header_value("Authorization").substr(7)], {}};
                 std::stringstream query(q == std::string::npos ? std::string() : req.target.substr(q + 1));
                 for (std::string pair; std::getline(query, pair, '&');) {
                   const auto eq = pair.find('=');
                   // Only the first "=" separates name from value, so "date=gte=10" gives "date"
                   // and "gte=10". Decoding comes after the split, so an escaped "&" or "=" stays
                   // inside its value.
                   pedido.params.emplace_back(
                       httplib::detail::decode_url(pair.substr(0, eq), false),
                       eq == std::string::npos ? std::string() : httplib::detail::decode_url(pair.substr(eq + 1), false));
                 }
                 // The drawer runs while mutex_ is held, so a slow one keeps back the other
                 // handlers that need the lock.
                 const ReportPage pagina = drawer->second(pedido);
                 // A drawer says that there is nothing to report by returning no lines; the title
                 // is then ignored.
                 if (pagina.lines.empty()) {
                   res.status = 204;
                   return;
                 }
                 res.status = 200;
                 res.set_content(fakedetail::textPdf(pagina.title, pagina.lines), "application/pdf");
                 return;
               }
               // With stamps set, the report has content only if at least one stamp lies within
               // all the bounds of the query. With none set, this test is skipped and the default
               // PDF is sent.
               if (!reportDocuments_.empty()) {
                 bool any = false;
                 for (const auto& stamp : reportDocuments_) {
                   bool in = true;
                   // Split by hand: the operators carry an "=" of their own after the name's.
                   std::stringstream query(q == std::string::npos ? std::string() : req.target.substr(q + 1));
                   for (std::string pair; std::getline(query, pair, '&');) {
                     const auto eq = pair.find('=');
                     const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
                     // Drops the four characters of the operator. The minimum protects values
                     // shorter than that, for which substr would otherwise throw.
                     const std::string bound = httplib::detail::decode_url(value.substr(std::min<std::size_t>(4, value.size())), false);
                     // Stamps and bounds are compared as text, which follows time order only while
                     // both are written in the same ISO form. Parameters without one of these
                     // operators do not filter.
                     if (value.rfind("gte=", 0) == 0) in = in && stamp >= bound;
                     if (value.rfind("lte=", 0) == 0) in = in && stamp <= bound;
                   }
                   any = any || in;
                 }
                 if (!any) {
                   res.status = 204;
                   return;
                 }
               }
               res.status = 200;
               // The report's name and its raw query are printed in the PDF, so a test can read
               // from the document itself which filters were sent.
               res.set_content(fakedetail::tinyPdf("Relatorio " + std::string(req.matches[1]) +
                                                   (q == std::string::npos ? "" : " " + req.target.substr(q + 1))),
                               "application/pdf");
             });

  // Access keys. A failure forced by a test comes before the token check, as a gateway's would.
  auto keyGate = [this](const httplib::Request& req, httplib::Response& res) {
    ++apiKeyRequests_;
    if (apiKeyFailCount_ > 0) {
      // Each forced failure uses up one of the count, so after failApiKeys(503, 2) the third
      // request is handled normally.
      --apiKeyFailCount_;
      jsonAnswer(res, apiKeyFailStatus_,
                 {{"code", std::to_string(apiKeyFailStatus_)}, {"formatted", nullptr}, {"message", "Falha simulada"},
                  {"value", nullptr}});
      return false;
    }
    if (!bearerValid(req.get_header_value("Authorization"))) {
      jsonAnswer(res, 401, {{"code", "401"}, {"formatted", nullptr}, {"message", "Token inválido"}, {"value", nullptr}});
      return false;
    }
    return true;
  };
  auto keyJson = [](const ApiKey& k, bool withKey) {
    nlohmann::json j{{"id", k.id}, {"clientId", 1}, {"prefix", k.prefix}, {"createdAt", k.createdAt},
                     {"updatedAt", k.createdAt}, {"scopes", k.scopes}};
    // The whole key is only handed out when it is made; lists carry a masked one.
    j["key"] = withKey ? k.key : k.prefix + ".****";
    return j;
  };
  http_->Get("/api-key", [this, keyGate, keyJson](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    if (!keyGate(req, res)) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& k : apiKeys_) list.push_back(keyJson(k, false));
    jsonAnswer(res, 200, list);
  });
  http_->Post("/api-key", [this, keyGate, keyJson](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    if (!keyGate(req, res)) return;
    auto j = nlohmann::json::parse(req.body, nullptr, false);
    // The array must exist and hold at least one scope. The tests run from left to right, so the
    // subscripts are reached only when the field is there.
    if (!j.is_object() || !j.contains("scopes") || !j["scopes"].is_array() || j["scopes"].empty())
      return jsonAnswer(res, 400, {{"code", "400"}, {"formatted", nullptr}, {"message", "scopes obrigatório"},
                                   {"value", nullptr}});
    ApiKey k;
    k.id = fakedetail::randomToken();
    // The first 8 digits of a random token serve as the public part. Lists show it and the delete
    // route finds the key by it, not by id.
    k.prefix = fakedetail::randomToken().substr(0, 8);
    k.key = k.prefix + "." + fakedetail::randomToken();
    // A fixed time keeps the answers the same from run to run.
    k.createdAt = "2026-12-17T10:00:00.000Z";
    // A scope that is not text is kept as its JSON form, so the number 3 becomes "3".
    for (const auto& s : j["scopes"]) k.scopes.push_back(s.is_string() ? s.get<std::string>() : s.dump());
    apiKeys_.push_back(k);
    jsonAnswer(res, 201, keyJson(k, true));
  });
  http_->Delete(R"(/api-key/([^/]+))", [this, keyGate](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    if (!keyGate(req, res)) return;
    const std::string prefix = req.matches[1];
    auto it = std::find_if(apiKeys_.begin(), apiKeys_.end(), [&](const ApiKey& k) { return k.prefix == prefix; });
    if (it == apiKeys_.end())
      return jsonAnswer(res, 404, {{"code", "404"}, {"formatted", nullptr}, {"message", "Chave não encontrada"},
                                   {"value", prefix}});
    apiKeys_.erase(it);
    res.status = 204;
  });

  // Titles imported from a workbook.
  registerConsolidation();
  http_->Post("/import-titles", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    ++importRequests_;
    if (!bearerValid(req.get_header_value("Authorization")))
      return jsonAnswer(res, 401, {{"code", "401"}, {"message", "Token inválido"}});
    if (!nlohmann::json::parse(req.body, nullptr, false).is_array())
      return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Lista de títulos inválida"}});
    // One scripted status is used by each request that has a valid token and a JSON array; the
    // ones refused earlier leave the queue untouched. A scripted 201 falls through and is stored
    // like a normal import.
    if (!importStatuses_.empty()) {
      const int status = importStatuses_.front();
      importStatuses_.erase(importStatuses_.begin());
      if (status != 201)
        return jsonAnswer(res, status, {{"code", std::to_string(status)}, {"message", "Títulos recusados pela API"}});
    }
    imported_.push_back(req.body);
    jsonAnswer(res, 201, {{"status", 201}});
  });

  // Accounting integration.
  auto integration = [this](const httplib::Request& req, httplib::Response& res, bool moved,
                            const std::function<void()>& record) {
    std::lock_guard lock(mutex_);
    ++integrationRequests_;
    if (!bearerValid(req.get_header_value("Authorization")))
      return jsonAnswer(res, 401, {{"code", "401"}, {"message", "Token inválido"}});
    // The redirect is given on the original path only. The copies under /moved pass moved as true
    // and answer in full, which keeps a client from being redirected in a loop.
    if (integrationRedirect_ && !moved) {
      res.status = 302;
      res.set_header("Location", "/moved" + req.path);
      return;
    }
    // A document or id is recorded only when the scripted status is a success, so the lists hold
    // what a client may consider accepted.
    if (integrationStatus_ == 200 || integrationStatus_ == 201) record();
    jsonAnswer(res, integrationStatus_, {{"status", integrationStatus_}});
  };
  // Each route is registered twice, plain and under /moved, so that a client following the
  // redirect finds the same behaviour there.
  for (const std::string prefix : {"", "/moved"}) {
    const bool moved = !prefix.empty();
    http_->Post(prefix + "/integration/fiscal/create-key",
                [integration, moved](const httplib::Request& req, httplib::Response& res) {
                  integration(req, res, moved, [] {});
                });
    http_->Post(prefix + "/integration/fiscal/send",
                [this, integration, moved](const httplib::Request& req, httplib::Response& res) {
                  auto j = nlohmann::json::parse(req.body, nullptr, false);
                  // The shape is checked before the token, so a malformed document gets 400 even
                  // without a valid login and is not counted in integrationRequests_.
                  if (!j.is_object() || !j.contains("module") || !j["module"].is_number_integer() ||
                      !j.contains("document") || !j["document"].is_number_integer() || !j.contains("xml") ||
                      !j["xml"].is_string())
                    return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Documento inválido"}});
                  {
                    // The block ends the lock before integration takes the same mutex. A document
                    // refused here is answered before the token check and is neither counted nor
                    // recorded.
                    std::lock_guard lock(mutex_);
                    const auto recusa = refusedDocuments_.find(j["document"].get<long long>());
                    if (recusa != refusedDocuments_.end())
                      return jsonAnswer(res, recusa->second,
                                        {{"code", std::to_string(recusa->second)}, {"message", "Documento recusado"}});
                  }
                  integration(req, res, moved, [&] {
                    sent_.push_back({j["module"].get<long long>(), j["document"].get<long long>(),
                                     j["xml"].get<std::string>()});
                  });
                });
    http_->Patch(prefix + R"(/integration/fiscal/sync/([^/]+))",
                 [this, integration, moved](const httplib::Request& req, httplib::Response& res) {
                   const std::string id = req.matches[1];
                   integration(req, res, moved, [&] { synced_.push_back(id); });
                 });
  }
}

// The handlers use members of this class, which are destroyed before the base destructor runs.
// Stopping here ends the server thread while those members still exist.
FakeWebApi::~FakeWebApi() { stop(); }

void FakeWebApi::queueReportAnswers(std::vector<ReportAnswer> answers) {
  std::lock_guard lock(mutex_);
  // Adds to the answers already waiting, unlike queueImportStatuses, which replaces its queue.
  for (auto& a : answers) reportAnswers_.push_back(std::move(a));
}

void FakeWebApi::setReportDrawer(const std::string& name, std::function<ReportPage(const ReportRequest&)> drawer) {
  std::lock_guard lock(mutex_);
  reportDrawers_[name] = std::move(drawer);
}

void FakeWebApi::setReportDocuments(std::vector<std::string> isoStamps) {
  std::lock_guard lock(mutex_);
  reportDocuments_ = std::move(isoStamps);
}

void FakeWebApi::setBarcodeImage(const std::string& code, int status, std::string png) {
  std::lock_guard lock(mutex_);
  barcodeImages_[code] = {status, std::move(png)};
}

void FakeWebApi::queueImportStatuses(std::vector<int> statuses) {
  std::lock_guard lock(mutex_);
  // Replaces whatever was still queued, so an empty list returns the imports to normal.
  importStatuses_ = std::move(statuses);
}

std::vector<std::string> FakeWebApi::importedBodies() const {
  std::lock_guard lock(mutex_);
  return imported_;
}

std::string FakeWebApi::lastBarcodeTarget() const {
  std::lock_guard lock(mutex_);
  return lastBarcodeTarget_;
}

std::string FakeWebApi::lastReportTarget() const {
  std::lock_guard lock(mutex_);
  return lastReportTarget_;
}

// Takes no lock, because the handlers call it with mutex_ already held. Anything that does not
// start with "Bearer " is refused without a lookup in the map.
bool FakeWebApi::bearerValid(const std::string& auth) {
  auto it = auth.rfind("Bearer ", 0) == 0 ? access_.find(auth.substr(7)) : access_.end();
  return it != access_.end() && it->second;
}

std::vector<FakeWebApi::ApiKey> FakeWebApi::apiKeys() const {
  std::lock_guard lock(mutex_);
  return apiKeys_;
}

// Affects the next count requests to the key routes, whatever their method; a count of 0 cancels
// failures still pending.
void FakeWebApi::failApiKeys(int status, int count) {
  std::lock_guard lock(mutex_);
  apiKeyFailStatus_ = status;
  apiKeyFailCount_ = count;
}

void FakeWebApi::setIntegrationStatus(int status, bool redirect) {
  std::lock_guard lock(mutex_);
  integrationStatus_ = status;
  integrationRedirect_ = redirect;
}

void FakeWebApi::refuseDocument(long long document, int status) {
  std::lock_guard lock(mutex_);
  // A success status lifts an earlier refusal, so a test can refuse a document and later let the
  // same number through.
  if (status >= 200 && status < 300) refusedDocuments_.erase(document);
  else refusedDocuments_[document] = status;
}

std::vector<FakeWebApi::SentDocument> FakeWebApi::sentDocuments() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<std::string> FakeWebApi::syncedIds() const {
  std::lock_guard lock(mutex_);
  return synced_;
}

void FakeWebApi::expireAccessTokens() {
  std::lock_guard lock(mutex_);
  // The tokens stay in the map but stop being valid. Refresh tokens are untouched, so a client can
  // still obtain a new pair, which is the path this lets a test exercise.
  for (auto& [token, valid] : access_) valid = false;
}

namespace fakedetail {

// Checks the request's AWS Signature V4 the way S3 does: rebuild the canonical request from what
// arrived and compare the signature computed with the shared secret.
bool signatureValid(const httplib::Request& req, const std::string& accessKey, const std::string& secretKey,
                    const std::string& region, std::string& why) {
  // The header has the form "AWS4-HMAC-SHA256 Credential=..., SignedHeaders=..., Signature=...".
  // Each failed check puts its reason in why, which FakeS3 sends back as the error message.
  std::string auth = req.get_header_value("Authorization");
  const std::string algo = "AWS4-HMAC-SHA256 ";
  if (auth.rfind(algo, 0) != 0) return why = "no SigV4 authorization", false;
  std::map<std::string, std::string> parts;
  std::stringstream ss(auth.substr(algo.size()));
  for (std::string item; std::getline(ss, item, ',');) {
    item = trim(item);
    auto eq = item.find('=');
    // Splits at the first "=" only. A part that is absent reads as empty text further down and
    // fails the check that uses it.
    if (eq != std::string::npos) parts[item.substr(0, eq)] = item.substr(eq + 1);
  }
  const std::string credential = parts["Credential"], signedHeaders = parts["SignedHeaders"];
  std::vector<std::string> scope;
  std::stringstream cs(credential);
  for (std::string s; std::getline(cs, s, '/');) scope.push_back(s);
  // The credential must have exactly five pieces: key, day, region, service and the closing word.
  // The size test comes first, so the indexes that follow exist.
  if (scope.size() != 5 || scope[0] != accessKey || scope[2] != region || scope[3] != "s3" || scope[4] != "aws4_request")
    return why = "bad credential scope", false;
  const std::string amzDate = req.get_header_value("x-amz-date");
  // The compact form is 8 digits of date, a T, 6 digits of time and a Z, 16 characters in all. Its
  // day must equal the one in the credential, since the signing key is derived from that day.
  if (amzDate.size() != 16 || amzDate.substr(0, 8) != scope[1]) return why = "bad x-amz-date", false;
  std::tm tm{};
  if (!strptime(amzDate.c_str(), "%Y%m%dT%H%M%SZ", &tm)) return why = "bad x-amz-date", false;
  // The time is read as UTC, and a difference of more than 15 minutes is refused in either
  // direction, so a clock running ahead fails too.
  if (std::abs(std::difftime(std::time(nullptr), timegm(&tm))) > 15 * 60) return why = "request too old", false;

  std::string payloadHash = req.get_header_value("x-amz-content-sha256");
  const std::string bodyHash = sha256Hex(req.body);
  // Without the header, the hash of the body received takes its place. The literal
  // UNSIGNED-PAYLOAD is accepted and enters the canonical request as that word, so the signature
  // then does not cover the body.
  if (payloadHash.empty()) payloadHash = bodyHash;
  else if (payloadHash != "UNSIGNED-PAYLOAD" && payloadHash != bodyHash) return why = "payload hash mismatch", false;

  std::string canonicalHeaders;
  std::stringstream hs(signedHeaders);
  // The headers are joined in the order and spelling the client listed, since it signed that exact
  // text. One that is named but did not arrive ends the check.
  for (std::string h; std::getline(hs, h, ';');) {
    if (!req.has_header(h.c_str())) return why = "signed header missing: " + h, false;
    canonicalHeaders += h + ":" + trim(req.get_header_value(h.c_str())) + "\n";
  }
  if (signedHeaders.find("host") == std::string::npos) return why = "host not signed", false;

  // From the request target itself: a form-typed body must not pass for query parameters.
  std::vector<std::pair<std::string, std::string>> query;
  if (auto q = req.target.find('?'); q != std::string::npos) {
    std::stringstream qs(req.target.substr(q + 1));
    for (std::string item; std::getline(qs, item, '&');) {
      auto eq = item.find('=');
      query.emplace_back(httplib::detail::decode_url(item.substr(0, eq), true),
                         eq == std::string::npos ? "" : httplib::detail::decode_url(item.substr(eq + 1), true));
    }
  }
  // The values were decoded first and are encoded again here, so different spellings of the same
  // text agree: both "+" and "%20" end as "%20".
  for (auto& [k, v] : query) k = awsUriEncode(k, false), v = awsUriEncode(v, false);
  // The canonical form orders the parameters by encoded name and then by value, so sorting must
  // follow the encoding and the client's own order does not matter.
  std::sort(query.begin(), query.end());
  std::string canonicalQuery;
  for (const auto& [k, v] : query) canonicalQuery += (canonicalQuery.empty() ? "" : "&") + k + "=" + v;

  // The path arrives decoded, so it is encoded once here with its slashes kept. The line feeds are
  // part of the format: the headers already end in one, and the extra one leaves the required
  // empty line.
  const std::string canonical = req.method + "\n" + awsUriEncode(req.path, true) + "\n" + canonicalQuery + "\n" +
                                canonicalHeaders + "\n" + signedHeaders + "\n" + payloadHash;
  const std::string scopeText = scope[1] + "/" + region + "/s3/aws4_request";
  const std::string toSign = "AWS4-HMAC-SHA256\n" + amzDate + "\n" + scopeText + "\n" + sha256Hex(canonical);
  // The signing key is a chain of HMACs over day, region, service and closing word. Another order,
  // or hex in place of raw bytes between the steps, would give a different key.
  std::string key = hmacSha256("AWS4" + secretKey, scope[1]);
  key = hmacSha256(key, region);
  key = hmacSha256(key, "s3");
  key = hmacSha256(key, "aws4_request");
  const std::string sig = hmacSha256(key, toSign);
  if (hex(reinterpret_cast<const unsigned char*>(sig.data()), sig.size()) != parts["Signature"])
    return why = "signature mismatch", false;
  return true;
}

}  // namespace fakedetail

FakeS3::FakeS3(std::string folder, std::string accessKey, std::string secretKey, std::string region)
    : folder_(std::move(folder)), accessKey_(std::move(accessKey)), secretKey_(std::move(secretKey)),
      region_(std::move(region)) {
  namespace fs = std::filesystem;
  // The folder also holds objects from earlier runs, since nothing here clears it.
  fs::create_directories(folder_);
  // The object's file: bucket folder plus the key encoded whole, so no key can leave the folder.
  auto objectPath = [this](const httplib::Request& req, fs::path& file) {
    const std::string bucket = req.matches[1].str(), key = req.matches[2].str();
    if (bucket.empty() || key.empty() || bucket.find("..") != std::string::npos) return false;
    // With its slashes escaped, a key becomes one file name: "a/b.txt" is stored as "a%2Fb.txt"
    // directly in the bucket's folder.
    file = fs::path(folder_) / bucket / awsUriEncode(key, false);
    return true;
  };
  // Writes the 403 itself and counts it, so a handler that gets false simply returns.
  auto authorised = [this](const httplib::Request& req, httplib::Response& res) {
    std::string why;
    if (fakedetail::signatureValid(req, accessKey_, secretKey_, region_, why)) return true;
    ++rejected_;
    fakedetail::s3Error(res, 403, "SignatureDoesNotMatch", why);
    return false;
  };
  const std::string pattern = R"(/([a-z0-9.\-]+)/(.+))";
  http_->Put(pattern, [=](const httplib::Request& req, httplib::Response& res) {
    fs::path file;
    // The path is checked before the signature, so a bad key is reported as 400 and does not count
    // as a rejected signature.
    if (!objectPath(req, file)) return fakedetail::s3Error(res, 400, "InvalidRequest", "bad key");
    if (!authorised(req, res)) return;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << req.body;
    // The content type, the access rule and the custom headers are kept beside the object in a
    // file with ".meta" added to its name. Without an ACL header the object is private.
    nlohmann::json meta = {{"content-type", req.get_header_value("Content-Type")},
                           {"acl", req.has_header("x-amz-acl") ? req.get_header_value("x-amz-acl") : "private"}};
    for (const auto& [name, value] : req.headers) {
      // Header names do not depend on case, so they are stored in lower case and the prefix test
      // catches each spelling.
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      if (lower.rfind("x-amz-meta-", 0) == 0) meta["meta"][lower] = value;
    }
    std::ofstream(file.string() + ".meta") << meta.dump();
    // The tag is the first 32 hex digits of the body's SHA-256. It changes with the content and
    // has the length of an MD5, but a client that compares it with the body's MD5 will find a
    // difference.
    res.set_header("ETag", "\"" + sha256Hex(req.body).substr(0, 32) + "\"");
    res.status = 200;
  });
  http_->Get(pattern, [=](const httplib::Request& req, httplib::Response& res) {
    fs::path file;
    if (!objectPath(req, file)) return fakedetail::s3Error(res, 400, "InvalidRequest", "bad key");
    nlohmann::json meta = nlohmann::json::object();
    if (fs::exists(file.string() + ".meta")) meta = nlohmann::json::parse(std::ifstream(file.string() + ".meta"));
    const bool anonymous = !req.has_header("Authorization");
    // Without a signature, a missing object and a private one get the same 403, so the answer does
    // not reveal which keys exist. A signed request for a missing key gets the 404 below.
    if (anonymous) {
      if (!fs::exists(file) || meta.value("acl", "private") != "public-read")
        return fakedetail::s3Error(res, 403, "AccessDenied", "Access Denied");
    } else if (!authorised(req, res)) {
      return;
    }
    if (!fs::exists(file)) return fakedetail::s3Error(res, 404, "NoSuchKey", "The specified key does not exist.");
    const std::string body = qv::text::LeArquivo(file).value_or("");
    std::string type = meta.value("content-type", "");
    // An object stored without a content type is served as plain bytes.
    res.set_content(body, type.empty() ? "binary/octet-stream" : type);
    if (meta.contains("meta"))
      for (auto& [k, v] : meta["meta"].items()) res.set_header(k.c_str(), v.get<std::string>());
  });
  http_->Delete(pattern, [=](const httplib::Request& req, httplib::Response& res) {
    fs::path file;
    if (!objectPath(req, file)) return fakedetail::s3Error(res, 400, "InvalidRequest", "bad key");
    if (!authorised(req, res)) return;
    // Removing a file that is not there is no error, so deleting the same key twice answers 204
    // both times.
    fs::remove(file);
    fs::remove(file.string() + ".meta");
    res.status = 204;
  });
}

FakeSmtp::FakeSmtp(std::string folder) : folder_(std::move(folder)) { std::filesystem::create_directories(folder_); }
FakeSmtp::~FakeSmtp() { stop(); }

int FakeSmtp::start(int port) {
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  // Lets a test start again on a port whose earlier connections are still being closed by the
  // system.
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Listens on the loopback address only, so other machines cannot connect.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0)
    throw std::runtime_error("SMTP fake cannot listen");
  socklen_t len = sizeof addr;
  // With port 0 the system chooses one; it is read back here so that the caller learns the real
  // number.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Set before the thread starts, because serve tests it at once and would otherwise end without
  // accepting anything.
  running_ = true;
  thread_ = std::thread([this] { serve(); });
  return port_;
}

void FakeSmtp::stop() {
  // The exchange lets one caller through. A second stop, or one on a server that was not started,
  // returns at once.
  if (!running_.exchange(false)) return;
  // The shutdown wakes the thread blocked in accept, which then gets an error and leaves its loop.
  // Joining it before the sessions are collected ensures that no new one is added.
  shutdown(listenFd_, SHUT_RDWR);
  close(listenFd_);
  if (thread_.joinable()) thread_.join();
  std::vector<std::thread> s;
  {
    std::lock_guard lock(mutex_);
    // The threads are moved out under the lock but joined without it: a session needs mutex_ to
    // record its message, so joining while holding it could wait forever.
    s.swap(sessions_);
  }
  for (auto& t : s)
    if (t.joinable()) t.join();
}

std::vector<std::string> FakeSmtp::messages() const {
  std::lock_guard lock(mutex_);
  return saved_;
}

void FakeSmtp::serve() {
  while (running_) {
    int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) break;
    // A client silent for 30 seconds makes recv fail, which ends its session. This also bounds how
    // long stop waits for an idle connection.
    timeval tv{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // The thread is added under the lock because stop swaps the same list.
    std::lock_guard lock(mutex_);
    sessions_.emplace_back([this, fd] { session(fd); });
  }
}

void FakeSmtp::session(int fd) {
  auto say = [fd](const std::string& line) {
    std::string l = line + "\r\n";
    // MSG_NOSIGNAL makes a write to a closed connection return an error; without it the signal
    // could end the whole test process.
    return send(fd, l.data(), l.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(l.size());
  };
  std::string buffer;
  // Returns one line without its CRLF and keeps any further bytes in buffer, so commands sent
  // together are still read one by one. It returns false when the client closes, on an error or on
  // the timeout.
  auto readLine = [&](std::string& line) {
    for (;;) {
      auto pos = buffer.find("\r\n");
      if (pos != std::string::npos) {
        line = buffer.substr(0, pos);
        buffer.erase(0, pos + 2);
        return true;
      }
      char chunk[4096];
      ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer.append(chunk, static_cast<size_t>(n));
    }
  };
  say("220 localhost ESMTP fake");
  std::string line, envelope;
  while (readLine(line)) {
    // With no space in the line, find gives npos and substr takes it whole, so "QUIT" and "MAIL
    // FROM:..." are both handled.
    std::string verb = line.substr(0, line.find(' '));
    std::transform(verb.begin(), verb.end(), verb.begin(), ::toupper);
    if (verb == "EHLO") {
      say("250-localhost");
      say("250-AUTH PLAIN LOGIN");
      say("250 8BITMIME");
    } else if (verb == "HELO" || verb == "NOOP" || verb == "RSET") {
      say("250 OK");
    } else if (verb == "AUTH") {
      // Any login is taken, through the exchange the mechanism asks (RFC 4954): PLAIN with its
      // credentials on the line or after an empty challenge, LOGIN with the user's name and then the
      // password each after its own challenge.
      std::string mecanismo = line.size() > 5 ? line.substr(5) : std::string();
      const auto espaco = mecanismo.find(' ');
      const bool inicial = espaco != std::string::npos;
      mecanismo = mecanismo.substr(0, espaco);
      std::transform(mecanismo.begin(), mecanismo.end(), mecanismo.begin(), ::toupper);
      std::string resposta;
      bool lido = true;
      if (mecanismo == "LOGIN") {
        // When the user's name came on the AUTH line, the first challenge is skipped and only the
        // second one is sent.
        if (!inicial) {
          say("334 VXNlcm5hbWU6");
          lido = readLine(resposta);
        }
        if (lido) {
          say("334 UGFzc3dvcmQ6");
          lido = readLine(resposta);
        }
      } else if (!inicial) {
        say("334 ");
        lido = readLine(resposta);
      }
      if (!lido) break;
      say("235 Authentication successful");
    } else if (verb == "MAIL" || verb == "RCPT") {
      envelope += line + "\n";
      say("250 OK");
    } else if (verb == "DATA") {
      say("354 End data with <CR><LF>.<CR><LF>");
      std::string data;
      while (readLine(line) && line != ".") data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
      const std::string file = folder_ + "/" + std::to_string(++count_) + ".eml";
      std::ofstream out(file, std::ios::binary);
      std::stringstream lines(envelope);
      // The MAIL and RCPT lines go in front of the message as X-Envelope headers, which lets a
      // test compare the real sender and recipients with the ones written in the message.
      for (std::string e; std::getline(lines, e);) out << "X-Envelope: " << e << "\r\n";
      out << data;
      // Cleared so that a second message on the same connection does not inherit these recipients.
      envelope.clear();
      {
        std::lock_guard lock(mutex_);
        saved_.push_back(file);
      }
      say("250 OK queued");
    } else if (verb == "QUIT") {
      say("221 Bye");
      break;
    } else {
      say("502 Command not implemented");
    }
  }
  close(fd);
}

namespace fakecadastrodetail {

// A carriage return is written as a reference because an XML parser turns a bare one into a line
// feed. Each character is looked at once, so the ampersands added here are not escaped again.
std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string xmlUnescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    // An ampersand without a semicolon after it throws. The SOAP handler catches that and answers
    // with a fault.
    const auto end = s.find(';', i);
    if (end == std::string::npos) throw std::runtime_error("bad entity");
    const std::string name = s.substr(i + 1, end - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      // Reads both forms of reference: "&#65;" and "&#x41;" each give A. Codes from 0x80 up would
      // need UTF-8 encoding and are refused.
      const unsigned long cp = name[1] == 'x' ? std::stoul(name.substr(2), nullptr, 16) : std::stoul(name.substr(1));
      if (cp >= 0x80) throw std::runtime_error("only ASCII character references here");
      out += static_cast<char>(cp);
    } else {
      throw std::runtime_error("unknown entity " + name);
    }
    // Moves to the semicolon; the loop's own increment then steps past it.
    i = end;
  }
  return out;
}

// The text of the one element of this local name (any prefix); nullopt when absent.
std::optional<std::string> element(const std::string& xml, const std::string& local) {
  // Finds the element by its local name with any prefix or attributes, so "<a:pTipo
  // x=\"1\">N</a:pTipo>" gives N. The match stops at the first closing tag of that name, so an
  // element nested in another of the same name is cut short.
  const std::regex re("<(?:[A-Za-z_][\\w.-]*:)?" + local + "(?:\\s[^>]*)?>([\\s\\S]*?)</(?:[A-Za-z_][\\w.-]*:)?" +
                      local + ">");
  std::smatch m;
  if (!std::regex_search(xml, m, re)) return std::nullopt;
  return xmlUnescape(m[1].str());
}

// The inner text is XML and goes in unchanged; callers escape the data they put inside it.
void soapAnswer(httplib::Response& res, int status, const std::string& inner) {
  res.status = status;
  res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
                      inner + "</soap:Body></soap:Envelope>",
                  "text/xml; charset=utf-8");
}

void soapFault(httplib::Response& res, const std::string& why) {
  // SOAP 1.1 over HTTP sends faults with status 500, even when the error is the client's.
  soapAnswer(res, 500, "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>" + xmlEscape(why) +
                           "</faultstring></soap:Fault>");
}

struct Select {
  std::vector<std::string> columns;
  std::vector<std::pair<std::string, std::string>> where;  // column = literal
};

// Reads the one statement shape this register accepts; a value pasted without quotes fails here.
std::optional<Select> parseSelect(const std::string& sql) {
  Select s;
  size_t p = 0;
  // Moves the position forward only on a match. A failed attempt leaves it in place, so the next
  // alternative is tried from the same point.
  auto word = [&](const std::string& w) {
    if (sql.compare(p, w.size(), w) != 0) return false;
    p += w.size();
    return true;
  };
  auto ident = [&](std::string& out) {
    size_t b = p;
    while (p < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[p])) || sql[p] == '_')) ++p;
    out = sql.substr(b, p - b);
    return !out.empty();
  };
  if (!word("SELECT ")) return std::nullopt;
  for (;;) {
    std::string c;
    if (!ident(c)) return std::nullopt;
    s.columns.push_back(c);
    // The separator is exactly a comma and one space; other spacing makes the statement fail
    // further on.
    if (word(", ")) continue;
    break;
  }
  std::string table;
  if (!word(" FROM ") || !ident(table) || table != "cliente" || !word(" WHERE ")) return std::nullopt;
  for (;;) {
    std::string c, lit;
    if (!ident(c) || !word(" = '")) return std::nullopt;
    for (;;) {
      if (p >= sql.size()) return std::nullopt;
      if (sql[p] == '\'') {
        // A doubled quote inside the literal stands for one: 'd''agua' reads as d'agua. A single
        // quote ends the literal, and text that runs out before one is refused.
        if (p + 1 < sql.size() && sql[p + 1] == '\'') {
          lit += '\'';
          p += 2;
          continue;
        }
        ++p;
        break;
      }
      lit += sql[p++];
    }
    s.where.emplace_back(c, lit);
    if (word(" AND ")) continue;
    break;
  }
  std::string order;
  // The ordering column is accepted but not kept, so the rows come back in the order given to
  // setRows.
  if (word(" ORDER BY ") && !ident(order)) return std::nullopt;
  // The whole text must have been used. Whatever follows the statement, such as the rest of a
  // value whose quote was not doubled, makes it invalid.
  if (p != sql.size()) return std::nullopt;
  return s;
}

}  // namespace fakecadastrodetail

FakeCadastroClientes::FakeCadastroClientes() {
  using namespace fakecadastrodetail;
  http_->Post("/", [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    // The header is compared with its quotes included, so a client that sends the bare action gets
    // a fault.
    if (req.get_header_value("SOAPAction") != "\"urn:quorvane:administracao#executaFuncao\"")
      return soapFault(res, "SOAPAction desconhecida");
    if (req.get_header_value("Content-Type").rfind("text/xml", 0) != 0) return soapFault(res, "Content-Type inválido");
    std::optional<std::string> tipo, requisicao, log;
    try {
      // The result of element is used only to see that the operation is there, yet its content is
      // unescaped on the way, so a bad entity anywhere inside already throws here.
      if (req.body.find("urn:quorvane:administracao") == std::string::npos || !element(req.body, "executaFuncao"))
        return soapFault(res, "Operação desconhecida");
      tipo = element(req.body, "pTipo");
      requisicao = element(req.body, "pRequisicao");
      log = element(req.body, "pLog");
    } catch (const std::exception& e) {
      return soapFault(res, e.what());
    }
    if (!tipo || !requisicao || !log) return soapFault(res, "Parâmetros ausentes");

    nlohmann::json reply;
    std::lock_guard lock(mutex_);
    const auto pedido = nlohmann::json::parse(*requisicao, nullptr, false);
    // The request must be an array with a single object whose SQL is text. Any other shape leaves
    // sql empty, which ends in the invalid-request reply.
    const std::string sql = pedido.is_array() && pedido.size() == 1 && pedido[0].is_object() && pedido[0].contains("SQL") &&
                                    pedido[0]["SQL"].is_string()
                                ? pedido[0]["SQL"].get<std::string>()
                                : std::string();
    const auto select = sql.empty() ? std::nullopt : parseSelect(sql);
    // A scripted failure takes precedence over the checks of the request. It travels as RET "1" in
    // a normal 200 answer and not as a SOAP fault.
    if (!failMsg_.empty() || !failDad_.empty()) {
      reply = {{"RET", "1"}, {"MSG", failMsg_}, {"DAD", failDad_}};
    } else if (*tipo != "N" || !nlohmann::json::parse(*log, nullptr, false).is_object() || !select) {
      reply = {{"RET", "1"}, {"MSG", "Requisição inválida"}, {"DAD", nullptr}};
    } else {
      // Recorded only for accepted requests, so after a refusal the getters still return the
      // previous one.
      lastTipo_ = *tipo;
      lastStatement_ = sql;
      lastLog_ = *log;
      nlohmann::json found = nlohmann::json::array();
      for (const auto& row : nlohmann::json::parse(rows_)) {
        bool match = true;
        for (const auto& [column, literal] : select->where) {
          // All conditions must hold, and the column must be text: a number in a row does not
          // match a literal with the same digits.
          const auto it = row.find(column);
          match = match && it != row.end() && it->is_string() && it->get<std::string>() == literal;
        }
        if (!match) continue;
        if (forma_ == Forma::DAD) {
          nlohmann::json values = nlohmann::json::array();
          // In this form the values are known by position alone, so a missing column must still
          // fill its place with null. The object form below can leave it out.
          for (const auto& c : select->columns) values.push_back(row.contains(c) ? row[c] : nlohmann::json());
          found.push_back(values);
        } else {
          nlohmann::json values = nlohmann::json::object();
          for (const auto& c : select->columns)
            if (row.contains(c)) values[c] = row[c];
          found.push_back(values);
        }
      }
      // Rows go in DAD or in OBJ according to forma_, and the other field is sent as null.
      reply = {{"RET", "0"}, {"MSG", ""}, {"DAD", forma_ == Forma::DAD ? found : nlohmann::json()},
               {"OBJ", forma_ == Forma::OBJ ? found : nlohmann::json()}};
    }
    // The JSON is carried as text inside the XML element, so it is escaped whole and the client
    // must unescape it before parsing.
    soapAnswer(res, 200, "<adm:executaFuncaoResponse xmlns:adm=\"urn:quorvane:administracao\"><adm:return>" +
                             xmlEscape(reply.dump()) + "</adm:return></adm:executaFuncaoResponse>");
  });
}

void FakeCadastroClientes::setRows(const std::string& jsonRows) {
  // Parsed before the lock is taken, so malformed JSON throws to the test and the earlier rows
  // stay in place.
  const auto rows = nlohmann::json::parse(jsonRows);
  if (!rows.is_array()) throw std::invalid_argument("rows must be a JSON array");
  std::lock_guard lock(mutex_);
  rows_ = rows.dump();
}

void FakeCadastroClientes::setForma(Forma forma) {
  std::lock_guard lock(mutex_);
  forma_ = forma;
}

void FakeCadastroClientes::failWith(std::string msg, std::string dad) {
  std::lock_guard lock(mutex_);
  // Either text alone is enough to switch the failure on; setting both to empty restores normal
  // answers.
  failMsg_ = std::move(msg);
  failDad_ = std::move(dad);
}

std::string FakeCadastroClientes::lastTipo() const {
  std::lock_guard lock(mutex_);
  return lastTipo_;
}

std::string FakeCadastroClientes::lastStatement() const {
  std::lock_guard lock(mutex_);
  return lastStatement_;
}

std::string FakeCadastroClientes::lastLog() const {
  std::lock_guard lock(mutex_);
  return lastLog_;
}

FakeCep::FakeCep() {
  http_->Get(R"(/ws/(\d{8})/json/)", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    const std::string digits = req.matches[1].str();
    // The route lets through exactly eight digits, so the split is fixed: "01001000" becomes
    // "01001-000".
    const std::string cep = digits.substr(0, 5) + "-" + digits.substr(5);
    // An exact address wins over a range. Its values are stored as town, state, town code, street
    // and district, which explains the order of the indexes.
    if (const auto it = enderecos_.find(digits); it != enderecos_.end())
      return fakedetail::jsonAnswer(res, 200,
                                    {{"cep", cep}, {"logradouro", it->second[3]}, {"complemento", ""},
                                     {"bairro", it->second[4]}, {"localidade", it->second[0]},
                                     {"uf", it->second[1]}, {"ibge", it->second[2]}});
    // Comparing text gives numeric order here because both sides have eight digits. When ranges
    // overlap, the one added first answers.
    for (const Faixa& f : faixas_)
      if (f.inicio <= digits && digits <= f.fim)
        return fakedetail::jsonAnswer(res, 200,
                                      {{"cep", cep}, {"logradouro", ""}, {"complemento", ""}, {"bairro", ""},
                                       {"localidade", f.municipio}, {"uf", f.uf}, {"ibge", f.ibge}});
    // An unknown code is still answered with status 200, so a client has to look at the erro
    // field.
    fakedetail::jsonAnswer(res, 200, {{"erro", true}});
  });
  // The search by state, town and street: the stand-in knows no streets.
  http_->Get(R"(/ws/([A-Za-z]{2})/([^/]+)/([^/]+)/json/)",
             [](const httplib::Request&, httplib::Response& res) { fakedetail::jsonAnswer(res, 200, nlohmann::json::array()); });
}

void FakeCep::add(const std::string& cep, const std::string& municipio, const std::string& uf, const std::string& ibge,
                  const std::string& logradouro, const std::string& bairro) {
  std::string digits;
  // Keeps the digits alone, so "01001-000" is stored under "01001000", the form the route looks
  // up. Adding the same code again replaces its address.
  for (char c : cep)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  std::lock_guard lock(mutex_);
  enderecos_[digits] = {municipio, uf, ibge, logradouro, bairro};
}

void FakeCep::addFaixa(const std::string& inicio, const std::string& fim, const std::string& municipio,
                       const std::string& uf, const std::string& ibge) {
  std::lock_guard lock(mutex_);
  // Unlike add, this stores the limits unchanged, so they must already be eight digits without a
  // hyphen.
  faixas_.push_back({inicio, fim, municipio, uf, ibge});
}

int FakeCep::carregaFaixas(const std::string& faixasCsv, const std::string& municipiosCsv) {
  const auto campos = [](const std::string& linha) {
    std::vector<std::string> out;
    std::stringstream ss(linha);
    // A last field that is empty is not returned by getline, so "a;b;" gives two fields. The size
    // checks below depend on this count.
    for (std::string c; std::getline(ss, c, ';');) out.push_back(fakedetail::trim(c));
    return out;
  };
  const auto linhas = [](const std::string& arquivo) {
    std::ifstream in(arquivo);
    if (!in) throw std::runtime_error("cannot read " + arquivo);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
      // Files with Windows line ends would otherwise leave a carriage return on the last field,
      // which trim does not remove.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  };
  std::map<std::string, std::pair<std::string, std::string>> municipios;  // code -> name, state
  const auto tabela = linhas(municipiosCsv);
  // Row 0 is the header. Rows with fewer than three fields are passed over here, while a bad row
  // among the ranges throws.
  for (std::size_t i = 1; i < tabela.size(); ++i)
    if (const auto c = campos(tabela[i]); c.size() >= 3) municipios[c[0]] = {c[1], c[2]};
  int lidas = 0;
  const auto faixas = linhas(faixasCsv);
  for (std::size_t i = 1; i < faixas.size(); ++i) {
    const auto c = campos(faixas[i]);
    if (c.empty() || c[0].empty() || c[0][0] == '#') continue;
    // A row with fewer than three fields is treated as an unknown town. That makes the first test
    // below true, so c[1] is not read when it does not exist.
    const auto m = c.size() >= 3 ? municipios.find(c[2]) : municipios.end();
    if (m == municipios.end() || c[0].size() != 8 || c[1].size() != 8)
      throw std::runtime_error(faixasCsv + ", line " + std::to_string(i + 1) + ": not a range of a known municipality");
    // Ranges are added as they are read, so if a later row throws, the ones before it stay loaded.
    addFaixa(c[0], c[1], m->second.first, m->second.second, c[2]);
    ++lidas;
  }
  return lidas;
}

FakeCnpj::FakeCnpj(std::string folder) : folder_(std::move(folder)) {
  http_->Get(R"(/v1/cnpj/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    const std::string cnpj = req.matches[1].str();
    int status = 200, delay = 0;
    std::string destino;
    {
      // The settings are copied under the lock and used after it, so a scripted delay does not
      // hold up other requests or the setters.
      std::lock_guard lock(mutex_);
      lastHeaders_.clear();
      for (const auto& [nome, valor] : req.headers) lastHeaders_ += nome + ": " + valor + "\n";
      if (auto it = status_.find(cnpj); it != status_.end()) status = it->second;
      if (auto it = redirect_.find(cnpj); it != redirect_.end()) destino = it->second;
      if (auto it = delay_.find(cnpj); it != delay_.end()) delay = it->second;
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    // The redirect comes after the delay and before the file is read, so the number redirected
    // needs no file. The client's next request then uses the settings of destino.
    if (!destino.empty()) {
      res.status = 302;
      res.set_header("Location", "/v1/cnpj/" + destino);
      return;
    }
    const auto corpo = qv::text::LeArquivo(std::filesystem::path(folder_) / (cnpj + ".json"));
    // A number without a file is answered 404, whatever status was set for it.
    if (!corpo) {
      res.status = 404;
      res.set_content(R"({"status":"ERROR","message":"not found"})", "application/json");
      return;
    }
    // A scripted status goes out together with the file's normal body, so an error answer here
    // still carries company data.
    res.status = status;
    res.set_content(*corpo, "application/json");
  });
  // The Receita Federal's enquiry: a captcha picture with its token, then the enquiry with the text read.
  http_->Get("/receita/captcha", [this](const httplib::Request&, httplib::Response& res) {
    int largura = 0, altura = 0;
    const std::string cinza = fakedetail::captchaGray(kTextoCaptcha, 4, largura, altura);
    std::string token;
    {
      std::lock_guard lock(mutex_);
      // The token is the running count of pictures issued: the first is "1". The enquiry checks it
      // against that count, so no list of tokens is needed.
      token = std::to_string(++captchas_);
    }
    res.set_content(nlohmann::json{{"token", token},
                                   {"imagem", qv::data::base64::Encode(fakedetail::pngGray(cinza, largura, altura))}}
                        .dump(),
                    "application/json");
  });
  http_->Post("/receita/consulta", [this](const httplib::Request& req, httplib::Response& res) {
    const auto j = nlohmann::json::parse(req.body, nullptr, false);
    // A missing field, one of another type and a body that is not an object all read as empty
    // text, so the checks below need no cases of their own.
    const auto texto = [&j](const char* n) { return j.is_object() && j.contains(n) && j[n].is_string() ? j[n].get<std::string>() : std::string(); };
    const auto recusa = [&res](const char* mensagem) {
      res.status = 400;
      res.set_content(nlohmann::json{{"mensagem", mensagem}}.dump(), "application/json");
    };
    int emitidos = 0;
    {
      std::lock_guard lock(mutex_);
      emitidos = captchas_;
    }
    const auto token = qv::data::ParseInteiro(texto("token"));
    // With three pictures issued, tokens 1 to 3 are accepted. They are not used up, so the same
    // token may serve for several enquiries.
    if (!token || *token < 1 || *token > emitidos) return recusa("Imagem de verificação expirada.");
    if (qv::text::Maiusculas(texto("captcha")) != kTextoCaptcha) return recusa("Texto da imagem não confere.");
    const std::string cnpj = texto("cnpj");
    // The Receita knows companies the public web service does not (its folder "receita"): there the
    // enquiry goes on to the captcha and finds them.
    auto corpo = cnpj.find_first_of("/.") == std::string::npos
                     ? qv::text::LeArquivo(std::filesystem::path(folder_) / "receita" / (cnpj + ".json"))
                     : std::nullopt;
    // When the receita folder has no file, the public one is tried, so a company known to the web
    // service is found here as well.
    if (!corpo && cnpj.find_first_of("/.") == std::string::npos)
      corpo = qv::text::LeArquivo(std::filesystem::path(folder_) / (cnpj + ".json"));
    if (!corpo) {
      res.status = 404;
      res.set_content(R"({"status":"ERROR","message":"not found"})", "application/json");
      return;
    }
    res.set_content(*corpo, "application/json");
  });
}

void FakeCnpj::setStatus(const std::string& cnpj, int status) {
  std::lock_guard lock(mutex_);
  // Used only by the public route and kept until it is changed; the captcha enquiry does not read
  // it.
  status_[cnpj] = status;
}

void FakeCnpj::setRedirect(const std::string& cnpj, const std::string& destino) {
  std::lock_guard lock(mutex_);
  // The destination is another CNPJ and not an address; the handler builds the path from it.
  redirect_[cnpj] = destino;
}

void FakeCnpj::setDelay(const std::string& cnpj, int ms) {
  std::lock_guard lock(mutex_);
  delay_[cnpj] = ms;
}

std::string FakeCnpj::lastHeaders() const {
  std::lock_guard lock(mutex_);
  return lastHeaders_;
}

}  // namespace qvfakes
