/*
 * Turns a MailMessage into one blocking libcurl SMTP transfer and maps its outcome to an
 * SmtpResult. Messages that break a rule are refused before libcurl is touched; then the envelope,
 * the headers and the MIME tree are built and sent. Each call has a handle of its own. libcurl
 * keeps pointers to the lists, the tree and the error buffer, so these locals must outlive
 * curl_easy_perform.
 */
#include "platform/http/Smtp.h"

#include "platform/data/Base64.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>

namespace qv::platform {

namespace smtpdetail {

// Header values must not carry line breaks: one would start a new header.
std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// One deleter for the three libcurl types: the pointer's type picks the overload, so each
// unique_ptr below calls the right release function.
struct Free {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
  void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// Returning 0 tells libcurl the data has ended. Its default read function would take input from
// stdin.
size_t readNothing(char*, size_t, size_t, void*) { return 0; }

}  // namespace smtpdetail

std::string mimeHeaderWord(const std::string& text) {
  bool ascii = true;
  // The bytes are read as unsigned, since a signed char would make those from 0x80 up negative.
  // Control characters also force the encoding. "Olá" becomes "=?UTF-8?B?T2zDoQ==?=".
  for (unsigned char c : text)
    if (c >= 0x80 || c < 0x20) ascii = false;
  return ascii ? text : "=?UTF-8?B?" + qv::data::base64::Encode(text) + "?=";
}

SmtpSettings::Security smtpSecurity(const std::string& name) {
  // The match is exact, so "TLS" or an empty name gives StartTls, which still demands encryption.
  return name == "tls" ? SmtpSettings::Security::Tls : name == "none" ? SmtpSettings::Security::None : SmtpSettings::Security::StartTls;
}

SmtpResult smtpSend(const SmtpSettings& s, const MailMessage& m) {
  using namespace smtpdetail;
  SmtpResult r;
  if (s.security == SmtpSettings::Security::None && !isLoopbackHost(s.host)) {
    r.failure = HttpFailure::Refused;
    r.error = "SMTP sem TLS só é permitido na própria máquina";
    return r;
  }
  // Only `to` counts here: a message with nothing but cc or bcc recipients is refused.
  if (m.to.empty()) {
    r.failure = HttpFailure::Refused;
    r.error = "mensagem sem destinatário";
    return r;
  }
  // A typed address with a line break could add headers or recipients of its own: refused whole
  // rather than mended, and before any connection.
  for (const auto* lista : {&m.to, &m.cc, &m.bcc, &m.replyTo})
    for (const auto& a : *lista)
      if (a.find_first_of("\r\n") != std::string::npos) {
        r.failure = HttpFailure::Refused;
        r.error = "endereço de e-mail com quebra de linha";
        return r;
      }
  if (m.fromAddress.find_first_of("\r\n") != std::string::npos) {
    r.failure = HttpFailure::Refused;
    r.error = "endereço de e-mail com quebra de linha";
    return r;
  }
  httpGlobalInit();
  // Declared before the lists and the MIME tree, so it is destroyed after them.
  std::unique_ptr<CURL, Free> curl(curl_easy_init());
  CURL* c = curl.get();
  const std::string scheme = s.security == SmtpSettings::Security::Tls ? "smtps://" : "smtp://";
  const std::string url = scheme + s.host + ":" + std::to_string(s.port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, s.timeoutMs);
  // CURLUSESSL_ALL fails the transfer when the server does not offer STARTTLS, so the password and
  // the message never go on in the clear.
  if (s.security == SmtpSettings::Security::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to carry the host's name.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, s.caFile.c_str());
  // Without a user no login is set up, and a password given alone is ignored.
  if (!s.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
  }
  const std::string from = "<" + oneLine(m.fromAddress) + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  std::unique_ptr<curl_slist, Free> rcpt;
  curl_slist* rl = nullptr;
  // Does two jobs: adds each address to the shared recipient list and returns the text for a
  // header. For a@x and b@x it appends "<a@x>" and "<b@x>" and returns "a@x, b@x".
  auto envelope = [&](const std::vector<std::string>& list) {
    std::string header;
    for (const auto& a : list) {
      rl = curl_slist_append(rl, ("<" + oneLine(a) + ">").c_str());
      header += (header.empty() ? "" : ", ") + oneLine(a);
    }
    return header;
  };
  const std::string toHeader = envelope(m.to);
  const std::string ccHeader = envelope(m.cc);
  // The returned text is dropped on purpose: these recipients get the message, but no header shows
  // them.
  envelope(m.bcc);
  // Ownership is taken only now because the first append turns the null head into a real one.
  rcpt.reset(rl);
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rl);

  std::unique_ptr<curl_slist, Free> headers;
  curl_slist* hl = nullptr;
  hl = curl_slist_append(hl, ("From: " + mimeHeaderWord(oneLine(m.fromName)) + " " + from).c_str());
  hl = curl_slist_append(hl, ("To: " + toHeader).c_str());
  if (!ccHeader.empty()) hl = curl_slist_append(hl, ("Cc: " + ccHeader).c_str());
  std::string replyTo;
  for (const auto& a : m.replyTo) replyTo += (replyTo.empty() ? "" : ", ") + oneLine(a);
  if (!replyTo.empty()) hl = curl_slist_append(hl, ("Reply-To: " + replyTo).c_str());
  hl = curl_slist_append(hl, ("Subject: " + mimeHeaderWord(oneLine(m.subject))).c_str());
  headers.reset(hl);
  // With a MIME body, libcurl writes this list as the mail's own top headers.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, hl);

  std::unique_ptr<curl_mime, Free> mime(curl_mime_init(c));
  curl_mimepart* body = curl_mime_addpart(mime.get());
  if (m.text.empty()) {
    curl_mime_data(body, m.html.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(body, "text/html; charset=UTF-8");
    // Quoted-printable keeps the lines short and the bytes plain ASCII, as mail servers may
    // require.
    curl_mime_encoder(body, "quoted-printable");
  } else {
    // The two forms of the body as one multipart/alternative part, the plain one first.
    curl_mime* alt = curl_mime_init(c);
    curl_mimepart* plain = curl_mime_addpart(alt);
    curl_mime_data(plain, m.text.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(plain, "text/plain; charset=UTF-8");
    curl_mime_encoder(plain, "quoted-printable");
    // In multipart/alternative the last form a reader can show is the preferred one, so HTML must
    // follow the plain text.
    curl_mimepart* html = curl_mime_addpart(alt);
    curl_mime_data(html, m.html.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(html, "text/html; charset=UTF-8");
    curl_mime_encoder(html, "quoted-printable");
    curl_mime_subparts(body, alt);  // the body part owns `alt` from here
    curl_mime_type(body, "multipart/alternative");
  }
  // Keeps each part's header list alive until the transfer ends, since curl_mime_headers is called
  // with 0 and so does not take ownership.
  std::vector<std::unique_ptr<curl_slist, Free>> partHeaders;
  for (const auto& a : m.attachments) {
    curl_mimepart* part = curl_mime_addpart(mime.get());
    if (!a.path.empty()) {
      // An unreadable file is caught here, before any connection; its content is read during the
      // transfer.
      if (curl_mime_filedata(part, a.path.c_str()) != CURLE_OK) {
        r.failure = HttpFailure::Refused;
        r.error = "anexo ilegível: " + a.path;
        return r;
      }
    } else {
      // The explicit length lets the data hold zero bytes.
      curl_mime_data(part, a.data.data(), a.data.size());
    }
    // Must come after curl_mime_filedata, which sets the file name from the path; the given name
    // then replaces it.
    if (!a.name.empty()) curl_mime_filename(part, oneLine(a.name).c_str());
    curl_mime_encoder(part, "base64");
    curl_slist* ph = nullptr;
    if (!a.description.empty()) ph = curl_slist_append(ph, ("Content-Description: " + oneLine(a.description)).c_str());
    // libcurl writes a disposition of its own unless the part brings one. With no name, the path
    // supplies it: "/tmp/logo.png" gives filename="logo.png".
    if (a.inlineDisposition) {
      std::string name = !a.name.empty() ? a.name : std::filesystem::path(a.path).filename().string();
      ph = curl_slist_append(ph, ("Content-Disposition: inline; filename=\"" + oneLine(name) + "\"").c_str());
    }
    if (!a.contentId.empty()) ph = curl_slist_append(ph, ("Content-ID: <" + oneLine(a.contentId) + ">").c_str());
    if (ph) {
      partHeaders.emplace_back(ph);
      curl_mime_headers(part, ph, 0);
    }
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readNothing);

  // Starts empty so that the end of the function can tell whether libcurl wrote a message; if not,
  // the code's general text is used.
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) {
    r.ok = true;
    return r;
  }
  // TLS errors, a refused login and a rejected recipient all come back as Other, told apart only
  // by the error text.
  r.failure = rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST ? HttpFailure::Unreachable
              : rc == CURLE_OPERATION_TIMEDOUT                               ? HttpFailure::Timeout
                                                                             : HttpFailure::Other;
  r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  return r;
}

}  // namespace qv::platform
