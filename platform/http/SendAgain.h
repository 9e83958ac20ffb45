#pragma once
// When a workstation sends a request to the application server again, and after what wait: the one
// place the program's services (core/net/ServicoBase.h) and every test or load driver that stands for
// workstations take it from, so what they measure is what the program does. Nothing of a request the
// server refused for its network's own budget (429 with Retry-After) ran, and a save that carries its
// identity is answered with its first answer when that one committed already: both go again as they
// are, the same body and the same identity.

#include <chrono>
#include <optional>
#include <string_view>

namespace qv::platform {

// What a request is to the rules of sending again.
enum class ResendKind {
  Read,            // sent again after the wait a 429 asks for
  IdentifiedSave,  // that, and when no answer came (or 502-504), waiting longer each time
  Once,            // never sent again by these rules
};

class SendAgain {
 public:
  static constexpr std::chrono::milliseconds kFirstWait{250};
  static constexpr std::chrono::milliseconds kLongestWait{4000};
  // Long enough for a standby to take over from a lost primary.
  static constexpr std::chrono::milliseconds kWindow{30000};

  // The window runs from now: make it before the request's first send.
  explicit SendAgain(ResendKind kind, std::chrono::milliseconds window = kWindow);

  // The wait before the request goes again after this answer (`status` 0: none came; `retryAfter`
  // the header as it came, empty when absent), or none: the answer is the caller's. None past the
  // window either: the wait would end after it.
  std::optional<std::chrono::milliseconds> after(int status, std::string_view retryAfter);
  // Whether the last wait given was the one the server asked for (a 429), not one for no answer.
  bool askedByServer() const { return asked_; }

 private:
  ResendKind kind_;
  std::chrono::steady_clock::time_point until_;
  std::chrono::milliseconds next_ = kFirstWait;
  bool asked_ = false;
};

// An answer that says the request never reached a server that could answer it (502-504).
bool IsGatewayFailure(int status);
// The wait a 429's Retry-After asks for (delay-seconds, RFC 9110 10.2.3; a date there is of no server
// of ours, and neither is a day or more), or none.
std::optional<std::chrono::milliseconds> RetryAfterWait(int status, std::string_view retryAfter);

}  // namespace qv::platform
