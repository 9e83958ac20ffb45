#include "platform/text/PasswordHash.h"

#include "platform/text/Texto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace qv::text {

namespace pwdetail {

std::string toHex(const unsigned char* p, size_t n) {
  return Hex(std::string_view(reinterpret_cast<const char*>(p), n));
}

bool fromHex(const std::string& hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = hex[i + k];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else return false;
    }
    out.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

std::string derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
  unsigned char key[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof key, key) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return toHex(key, sizeof key);
}

}  // namespace pwdetail

std::string hashPassword(const std::string& password, int iterations) {
  std::vector<unsigned char> salt(16);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("RAND_bytes failed");
  std::ostringstream out;
  out << "pbkdf2-sha256$" << iterations << '$' << pwdetail::toHex(salt.data(), salt.size()) << '$'
      << pwdetail::derive(password, salt, iterations);
  return out.str();
}

bool verifyPassword(const std::string& password, const std::string& stored) {
  std::vector<std::string> parts;
  std::stringstream ss(stored);
  for (std::string p; std::getline(ss, p, '$');) parts.push_back(p);
  if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
  int iterations = 0;
  try {
    iterations = std::stoi(parts[1]);
  } catch (...) {
    return false;
  }
  std::vector<unsigned char> salt;
  if (iterations < 1 || !pwdetail::fromHex(parts[2], salt)) return false;
  return constantTimeEquals(pwdetail::derive(password, salt, iterations), parts[3]);
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qv::text
