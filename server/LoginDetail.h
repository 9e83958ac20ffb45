#pragma once
// What the login resource's handlers share: its text helpers, the user look-up and the guessing
// guard, so that the administrator's forms live in a file of their own.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace qvserver {

class Database;

namespace logindetail {

std::string trim(const std::string& s);
std::string cell(const nlohmann::json& v);
// A hash that matches nothing, for a login that does not exist.
const std::string& dummyHash();
// The typed password against a stored hash: a blank password or a missing hash never matches, and
// the check takes as long either way (against the dummy hash), so a missing user is not told apart.
bool senhaConfere(const std::string& senha, const std::string& stored);
// Columns: code, name, login, e-mail, status, company, password hash (null when none), the
// company's network, the count of the user's token revocations.
nlohmann::json findUser(Database& db, std::int64_t empresa, const std::string& login);

// The server's own secret (`sigilo.servidor_segredo`), made by the first server that asks for it
// and then the same on every server over the database; read once, then kept.
class ServerSecret {
 public:
  explicit ServerSecret(Database& db) : db_(db) {}
  std::string get();

 private:
  Database& db_;
  std::mutex mutex_;
  std::string secret_;
};

// HMAC-SHA256 of `text` under `key`, as raw bytes.
std::string hmacSha256(const std::string& key, const std::string& text);
// `bytes` random bytes from OpenSSL's source, in hexadecimal.
std::string randomHex(std::size_t bytes);
// The recovery code a seed stands for: six digits of the secret's HMAC of the user and the seed, so
// the code can be mailed again while only its seed and its hash are kept.
std::string codeOfSeed(const std::string& secret, std::int64_t usuario, const std::string& semente);

// The token a workstation gets at a login and keeps: the login it was given for (`key`, the company
// and the login as userKey makes them) and when, signed with the server's secret over the user's
// `binding` (tokenBinding: its password hash and revocations), so a changed password or a
// revocation voids it. Past the guesses a login may take from all addresses together, only a
// workstation holding one of that login's goes on, within a bound of its own. Good for 180 days.
std::string loginToken(const std::string& secret, const std::string& key, const std::string& binding);
bool tokenHolds(const std::string& secret, const std::string& key, const std::string& token,
                const std::string& binding);
// The binding of a findUser row; empty (no token holds) for a user without a password.
std::string tokenBinding(const nlohmann::json& userRow);
// The count of wrong passwords a token keeps for itself: one per token given.
std::string tokenGuessKey(const std::string& token);

// A recovery code: six digits from OpenSSL's random source; kept only as its hash of
// kCodeIterations rounds (a short-lived code under an attempt limit needs no slow hash).
std::string randomCode();
extern const int kCodeIterations;

// True when the caller must wait (the 429 answer already sent); the key is userKey's.
using WaitFn = std::function<bool(const httplib::Request&, httplib::Response&, const std::string&)>;
using FailFn = std::function<void(const httplib::Request&, const std::string&)>;
using UserKeyFn = std::function<std::string(std::int64_t, const std::string&)>;

}  // namespace logindetail
}  // namespace qvserver
