/*
 * Keeps a failure count and a wait deadline per key: failed() raises them, succeeded() drops them,
 * and wait() tells how long is left without counting an attempt. With a database each call becomes
 * one statement on the hashed key and returns early; otherwise the calls share one map under
 * mutex_.
 */
#include "server/GuessGuard.h"

#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/LoginResource.h"

#include <algorithm>

namespace qvserver {

namespace {
const std::size_t kMaxKeys = 200000;
}  // namespace

// Call with mutex_ held. An entry goes only when it is both quiet for longer than lockTime and
// past its wait, so a sweep never shortens a wait.
void GuessGuard::forgetQuiet(std::chrono::steady_clock::time_point now) {
  // Swept at most once a minute, so the map stays small without a scan per request.
  if (now - swept_ < std::chrono::minutes(1)) return;
  swept_ = now;
  for (auto it = entries_.begin(); it != entries_.end();)
    it = now - it->second.last > rules_.lockTime && now > it->second.until ? entries_.erase(it) : std::next(it);
}

std::string GuessGuard::stored(const std::string& key) const {
  // The newline keeps kind "ab" with key "c" apart from kind "a" with key "bc".
  return sqlLiteral(qv::text::Sha256Hex(kind_ + '\n' + key));
}

std::chrono::seconds GuessGuard::wait(const std::string& key) {
  if (db_) {
    const auto r = db_->consulta({{"SELECT sigilo.tentativa_espera(" + stored(key) + ")", false}});
    return std::chrono::seconds(r[0]["linhas"].at(0).at(0).get<std::int64_t>());
  }
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  forgetQuiet(now);
  auto it = entries_.find(key);
  if (it == entries_.end() || now >= it->second.until) return std::chrono::seconds(0);
  // Rounded up: 200 ms left gives 1 s, as zero would mean the key may try now.
  return std::chrono::ceil<std::chrono::seconds>(it->second.until - now);
}

void GuessGuard::failed(const std::string& key) {
  if (db_) {
    WriteContext ctx;
    ctx.modulo = "login/tentativas";
    db_->chama({"SELECT sigilo.tentativa_falhou(" + stored(key) + ", " + std::to_string(rules_.free) + ", " +
                    std::to_string(rules_.lockAfter) + ", " + std::to_string(rules_.firstWait.count()) + ", " +
                    std::to_string(rules_.longestWait.count()) + ", " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(rules_.lockTime).count()) + ")",
                false},
               ctx);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // Bounded however many keys are tried: the quiet ones go first, then any.
  if (entries_.size() >= kMaxKeys && !entries_.count(key)) {
    // Lets this sweep run even if the last was under a minute ago.
    swept_ = {};
    forgetQuiet(now);
    if (entries_.size() >= kMaxKeys) entries_.erase(entries_.begin());
  }
  Entry& e = entries_[key];
  if (now - e.last > rules_.lockTime) e.failures = 0;
  e.last = now;
  ++e.failures;
  if (e.failures >= rules_.lockAfter) {
    e.until = now + rules_.lockTime;
  } else if (e.failures >= rules_.free) {
    // With the default rules, failure 5 waits 1 s, failure 6 waits 2 s and failure 9 waits 16 s;
    // failure 10 locks. The limit of 16 keeps the shift within int.
    const int doublings = std::min(e.failures - rules_.free, 16);
    e.until = now + std::min<std::chrono::seconds>(rules_.firstWait * (1 << doublings), rules_.longestWait);
  }
}

void GuessGuard::succeeded(const std::string& key) {
  if (db_) {
    WriteContext ctx;
    ctx.modulo = "login/tentativas";
    db_->executa({{"DELETE FROM sigilo.tentativa WHERE ten_ds_chave = " + stored(key), false}}, ctx);
    return;
  }
  std::lock_guard lock(mutex_);
  entries_.erase(key);
}

std::string waitMessage(std::chrono::seconds wait) {
  const auto s = wait.count();
  // Minutes round up: 121 s reads as 3 minutes, 119 s stays in seconds.
  return "muitas tentativas com senha errada; tente de novo em " +
         (s >= 120 ? std::to_string((s + 59) / 60) + " minutos" : std::to_string(s) + " segundos");
}

}  // namespace qvserver
