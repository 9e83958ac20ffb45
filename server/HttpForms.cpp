#include "server/HttpForms.h"

#include "platform/data/Base64.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qvserver {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

RequestHead readRequestHead(const std::string& buf, std::size_t end, std::size_t maxBody) {
  RequestHead h;
  h.end = end;
  bool chunked = false, lengthOk = false, conflicting = false;
  int lengths = 0;
  std::uint64_t length = 0;
  std::size_t pos = 0;
  bool first = true;
  while (pos < end) {
    std::size_t eol = buf.find('\n', pos);
    if (eol == std::string::npos || eol >= end) eol = end;
    const std::string_view line(buf.data() + pos, std::min(eol + 1, end) - pos);
    pos = std::min(eol + 1, end);
    if (!first) {
      const auto colon = line.find(':');
      if (colon != std::string_view::npos) {
        const std::string name = lower(trim(line.substr(0, colon)));
        const std::string_view value = trim(line.substr(colon + 1));
        if (name == "expect") {
          h.expectContinue = lower(value) == "100-continue";
          continue;
        }
        if (name == "transfer-encoding") chunked = true;
        if (name == "content-length") {
          std::uint64_t n = 0;
          auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
          const bool ok = ec == std::errc() && p == value.data() + value.size();
          // Two lengths that differ frame no body (RFC 9112 6.3): none is read, and the worker
          // refuses the request from its headers.
          if (lengths++ > 0 && (!ok || !lengthOk || n != length)) conflicting = true;
          lengthOk = ok;
          length = n;
        }
      }
    }
    first = false;
    h.withoutExpect.append(line);
  }
  if (lengthOk && !chunked && !conflicting && length <= maxBody) h.body = length;
  else h.expectContinue = false;
  return h;
}

Coding chosenCoding(std::string_view value) {
  // Weights in thousandths; -1 while not listed.
  int zstd = -1, gzip = -1, any = -1;
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find(',', start), value.size());
    std::string item(value.substr(start, end - start));
    start = end + 1;
    std::string weight;
    if (const auto semi = item.find(';'); semi != std::string::npos) {
      weight = item.substr(semi + 1);
      item.resize(semi);
    }
    const auto trimmed = [](std::string& t) {
      t.erase(0, t.find_first_not_of(" \t"));
      t.erase(t.find_last_not_of(" \t") + 1);
    };
    trimmed(item);
    trimmed(weight);
    item = lower(item);
    // "q=0.5" is 500; "q=1", no weight or one we cannot read, 1000; "q=0", "q=0.000" refuse.
    int q = 1000;
    if (weight.size() >= 3 && (weight[0] == 'q' || weight[0] == 'Q') && weight[1] == '=') {
      const std::string n = weight.substr(2);
      if (!n.empty() && n[0] == '0') {
        q = 0;
        int scale = 100;
        for (std::size_t i = 2; i < n.size() && i < 5 && n[1] == '.' && std::isdigit(static_cast<unsigned char>(n[i]));
             ++i, scale /= 10)
          q += (n[i] - '0') * scale;
      }
    }
    if (item == "zstd") zstd = q;
    else if (item == "gzip") gzip = q;
    else if (item == "*") any = q;
  }
  if (zstd < 0) zstd = any;
  if (gzip < 0) gzip = any;
  if (zstd <= 0 && gzip <= 0) return Coding::None;
  return zstd >= gzip ? Coding::Zstd : Coding::Gzip;
}

std::optional<BasicCredential> basicCredential(std::string_view authorization) {
  if (authorization.rfind("Basic ", 0) != 0) return std::nullopt;
  const auto decoded = qv::data::base64::Decode(authorization.substr(6));
  if (!decoded) return std::nullopt;
  const auto colon = decoded->find(':');
  if (colon == std::string::npos) return std::nullopt;
  return BasicCredential{decoded->substr(0, colon), decoded->substr(colon + 1), *decoded};
}

}  // namespace qvserver
