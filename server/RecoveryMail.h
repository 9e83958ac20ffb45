#pragma once
// Sends the password recovery codes from the server's own mail account, on a thread of its own:
// the answer to a recovery goes out at once, and takes as long whether a message was queued or not,
// so its timing does not tell which logins exist. Each code is one of the company's network's mails
// of the day (ServerMail), reserved before it goes.

#include "server/ServerConfig.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qvserver {

class Database;

class RecoveryMail {
 public:
  // `db`: the schema owner's, where the network's mails are counted.
  RecoveryMail(MailSettings settings, Database& db);
  ~RecoveryMail();
  RecoveryMail(const RecoveryMail&) = delete;
  RecoveryMail& operator=(const RecoveryMail&) = delete;

  // Queues the message with the code to that address of the company `empresa`. Failures go to the
  // server's log, without the address or the code. `anonymous`: asked by a request without its user's
  // token (ServerMail's reserveMail): such messages wait 1000 at most, past which they are dropped,
  // and never take the place of another.
  void send(std::int64_t empresa, const std::string& to, const std::string& code, bool anonymous = false);

 private:
  void run();

  struct Pending {
    std::int64_t empresa;
    std::string to, code;
    bool anonymous = false;
  };
  std::size_t anonymousQueued_ = 0;
  MailSettings settings_;
  Database& db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

// The message's HTML body with the code.
std::string recoveryMailBody(const std::string& code);

}  // namespace qvserver
