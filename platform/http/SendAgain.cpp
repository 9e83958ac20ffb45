/*
 * Decides whether a request goes again and after what wait, from its kind, the answer's status and
 * a deadline fixed at construction. The growing wait is kept in the object, so each request needs
 * its own, asked once per answer.
 */
#include "platform/http/SendAgain.h"

#include "platform/text/Inteiro.h"

#include <algorithm>
#include <cstdint>

namespace qv::platform {

bool IsGatewayFailure(int status) { return status >= 502 && status <= 504; }

std::optional<std::chrono::milliseconds> RetryAfterWait(int status, std::string_view retryAfter) {
  if (status != 429) return std::nullopt;
  const auto seconds = qv::text::LeDigitos<int>(retryAfter);
  if (!seconds || *seconds > 24 * 3600) return std::nullopt;
  return std::chrono::milliseconds(std::int64_t{*seconds} * 1000);
}

SendAgain::SendAgain(ResendKind kind, std::chrono::milliseconds window)
    : kind_(kind), until_(std::chrono::steady_clock::now() + window) {}

std::optional<std::chrono::milliseconds> SendAgain::after(int status, std::string_view retryAfter) {
  if (kind_ == ResendKind::Once) return std::nullopt;
  std::optional<std::chrono::milliseconds> wait;
  const auto asked = RetryAfterWait(status, retryAfter);
  // A Retry-After of 0 would have every workstation of a busy network come back at once.
  if (asked) wait = std::max(*asked, kFirstWait);
  if (!asked && kind_ == ResendKind::IdentifiedSave && (status <= 0 || IsGatewayFailure(status))) {
    wait = next_;
    // Waits run 250, 500, 1000, 2000, then 4000 ms each time. A wait the server asked for does not
    // advance them.
    next_ = std::min(next_ * 2, kLongestWait);
  }
  // A wait that would end exactly at the deadline is refused too.
  if (!wait || std::chrono::steady_clock::now() + *wait >= until_) return std::nullopt;
  asked_ = asked.has_value();
  return wait;
}

}  // namespace qv::platform
