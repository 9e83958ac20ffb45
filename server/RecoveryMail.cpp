#include "server/RecoveryMail.h"

#include "platform/http/Smtp.h"

#include <cstdio>

namespace qvserver {

namespace recoverymaildetail {

void logLine(const std::string& text) {
  const std::string line = text + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

qv::platform::SmtpSettings smtpOf(const MailSettings& m) {
  qv::platform::SmtpSettings s;
  s.host = m.host;
  s.port = m.port;
  s.user = m.user;
  s.password = m.password;
  s.caFile = m.caFile;
  s.security = qv::platform::smtpSecurity(m.security);
  s.timeoutMs = 30000;
  return s;
}

}  // namespace recoverymaildetail

std::string recoveryMailBody(const std::string& code) {
  return "<html><body><p>Prezado(a) usuário:</p>"
         "<p><b>Aqui está o código que você precisa para recuperar a senha de acesso.</b></p>"
         "<p><b><strong><center>CODIGO</center></strong></b></p>"
         "<p><b><strong><center><font size=\"16\">" + code + "</font></center></strong></b></p>"
         "<p>Este e-mail foi gerado na tentativa de recuperar a senha de login. O código vale por 15 minutos e "
         "serve uma só vez; se não foi você quem pediu, ignore esta mensagem.</p></body></html>";
}

RecoveryMail::RecoveryMail(MailSettings settings) : settings_(std::move(settings)) {
  if (!settings_.host.empty()) worker_ = std::thread([this] { run(); });
}

RecoveryMail::~RecoveryMail() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RecoveryMail::send(const std::string& to, const std::string& code) {
  if (settings_.host.empty()) {
    recoverymaildetail::logLine("recuperação de senha pedida, mas o servidor não tem conta de e-mail (smtp)");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // A flood of requests cannot grow the queue without end; the limits per login and per address
    // keep it far below this.
    if (queue_.size() >= 1000) return;
    queue_.emplace_back(to, code);
  }
  wake_.notify_one();
}

void RecoveryMail::run() {
  const auto smtp = recoverymaildetail::smtpOf(settings_);
  for (;;) {
    std::pair<std::string, std::string> next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    qv::platform::MailMessage m;
    m.fromAddress = settings_.from;
    m.fromName = settings_.fromName;
    m.to = {next.first};
    m.subject = "Recuperação de senha";
    m.html = recoveryMailBody(next.second);
    const auto r = qv::platform::smtpSend(smtp, m);
    if (!r.ok) recoverymaildetail::logLine("recuperação de senha: o e-mail não foi enviado: " + r.error);
  }
}

}  // namespace qvserver
