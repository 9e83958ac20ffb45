/*
 * Hands recovery codes from the request threads to one worker thread through a queue under a
 * mutex. send only queues and wakes the worker; run takes the messages in order, reserves each
 * against the network's budget and then mails it, with the lock released so that a slow mail
 * server or database holds no caller. Without a mail host there is no worker and nothing is
 * queued.
 */
#include "server/RecoveryMail.h"

#include "server/ServerMail.h"

#include <cstdio>
#include <exception>

namespace qvserver {

namespace recoverymaildetail {

// Written in a single call, newline included, so that lines of other threads do not land inside
// it.
void logLine(const std::string& text) {
  const std::string line = text + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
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

RecoveryMail::RecoveryMail(MailSettings settings, Database& db) : settings_(std::move(settings)), db_(db) {
  if (!settings_.host.empty()) worker_ = std::thread([this] { run(); });
}

RecoveryMail::~RecoveryMail() {
  {
    // Set under the mutex: otherwise the worker could test the flag, miss the notification and
    // then sleep on, and the join would never return.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RecoveryMail::send(std::int64_t empresa, const std::string& to, const std::string& code, bool anonymous) {
  if (settings_.host.empty()) {
    recoverymaildetail::logLine("recuperação de senha pedida, mas o servidor não tem conta de e-mail (smtp)");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // A flood of requests cannot grow the queue without end; the limits per login and per address
    // keep it far below this. The others (a user's own workstation's, a branch's access code) are
    // bounded by their own budgets, and a flood never takes their place.
    if (anonymous && anonymousQueued_ >= 1000) return;
    if (anonymous) ++anonymousQueued_;
    queue_.push_back({empresa, to, code, anonymous});
  }
  wake_.notify_one();
}

void RecoveryMail::run() {
  for (;;) {
    Pending next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Reached empty only when stopping, so messages still queued at shutdown are tried first and
      // the destructor waits for them.
      if (queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
      // Counts only the messages still waiting, so one being sent already leaves its place to
      // another.
      if (next.anonymous) --anonymousQueued_;
    }
    // An exception leaving the thread's function would end the whole process; caught here, it
    // costs this message alone.
    try {
      const MailPermit permit = reserveMail(db_, next.empresa, next.to, next.anonymous);
      if (permit != MailPermit::Send) {
        recoverymaildetail::logLine(permit == MailPermit::OverBudget
                                        ? "recuperação de senha: a rede já enviou os e-mails do dia; o código não foi"
                                          " enviado"
                                        : "recuperação de senha: o endereço não é um dos cadastrados na empresa");
        continue;
      }
      qv::platform::MailMessage m;
      m.to = {next.to};
      m.subject = "Recuperação de senha";
      m.html = recoveryMailBody(next.code);
      const auto r = sendMail(settings_, m, 30000);
      // A message that failed is logged and not queued again; its user has to ask for another
      // code.
      if (!r.ok) recoverymaildetail::logLine("recuperação de senha: o e-mail não foi enviado: " + r.error);
    } catch (const std::exception& e) {
      recoverymaildetail::logLine(std::string("recuperação de senha: o e-mail não foi enviado: ") + e.what());
    }
  }
}

}  // namespace qvserver
