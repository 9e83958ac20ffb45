#pragma once
// What the login resource's handlers share: its text helpers, the user look-up and the guessing
// guard, so that the administrator's forms live in a file of their own.

#include <cstdint>
#include <functional>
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
// company's network.
nlohmann::json findUser(Database& db, std::int64_t empresa, const std::string& login);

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
