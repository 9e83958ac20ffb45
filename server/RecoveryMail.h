#pragma once
// Sends the password recovery codes from the server's own mail account, on a thread of its own:
// the answer to a recovery goes out at once, and takes as long whether a message was queued or not,
// so its timing does not tell which logins exist.

#include "server/ServerConfig.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qvserver {

class RecoveryMail {
 public:
  explicit RecoveryMail(MailSettings settings);
  ~RecoveryMail();
  RecoveryMail(const RecoveryMail&) = delete;
  RecoveryMail& operator=(const RecoveryMail&) = delete;

  // Queues the message with the code to that address. Failures go to the server's log, without the
  // address or the code.
  void send(const std::string& to, const std::string& code);

 private:
  void run();

  MailSettings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::string>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

// The message's HTML body with the code.
std::string recoveryMailBody(const std::string& code);

}  // namespace qvserver
