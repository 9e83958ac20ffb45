#pragma once

#include "platform/http/HttpClient.h"

#include <string>
#include <vector>

namespace qv::platform {

struct SmtpSettings {
  enum class Security { None, StartTls, Tls };
  std::string host;
  int port = 587;
  std::string user;
  std::string password;  // never logged
  Security security = Security::StartTls;
  std::string caFile;
  long timeoutMs = 60000;
};

struct MailAttachment {
  std::string path;         // a file, read when the message is sent
  std::string description;  // Content-Description
  // Without a path: the bytes themselves, under this file name.
  std::string data;
  std::string name;
  bool inlineDisposition = false;  // "inline" instead of "attachment"
  std::string contentId;           // referred to from the HTML body as "cid:..."
};

struct MailMessage {
  std::string fromAddress;
  std::string fromName;
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::vector<std::string> bcc;  // envelope only, never in the headers
  std::vector<std::string> replyTo;
  std::string subject;
  std::string html;  // the body
  std::string text;  // when not empty, the plain-text alternative of the body
  std::vector<MailAttachment> attachments;
};

struct SmtpResult {
  bool ok = false;
  HttpFailure failure = HttpFailure::None;
  std::string error;
};

// The security a settings text names: "tls" (implicit), "none" (loopback only), anything else STARTTLS.
SmtpSettings::Security smtpSecurity(const std::string& name);

// Sends one message over SMTP with TLS (STARTTLS or implicit). Without TLS only to a loopback
// server, since the password would travel in the clear.
SmtpResult smtpSend(const SmtpSettings& settings, const MailMessage& message);

// "=?UTF-8?B?...?=" when the text is not plain ASCII.
std::string mimeHeaderWord(const std::string& text);

}  // namespace qv::platform
