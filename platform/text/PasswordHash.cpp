#include "platform/text/PasswordHash.h"

#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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
  std::string key = pbkdf2Sha256(
      password, std::string_view(reinterpret_cast<const char*>(salt.data()), salt.size()), iterations, 32);
  std::string hex = toHex(reinterpret_cast<const unsigned char*>(key.data()), key.size());
  OPENSSL_cleanse(key.data(), key.size());
  return hex;
}

}  // namespace pwdetail

// OpenSSL's generic PBKDF2 drives HMAC through its provider objects, which duplicate and free a
// digest context on every iteration: a fifth of a login's processor time went to malloc and free.
// Here the HMAC's two keyed states are made once per password and each of the 200,000 iterations
// is two SHA-256 compressions started from copies of them. After the first, every message the
// compressions see is a 32-byte digest after the 64-byte key block, so one padded block serves
// both the inner and the outer hash, and the states are a few words copied on the stack.
// The low-level SHA-256 calls are the ones whose compression runs on the processor's SHA
// instructions; OpenSSL 3 marks them deprecated in favour of EVP, which is what allocates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
  if (iterations < 1) throw std::invalid_argument("PBKDF2: iterations < 1");
  constexpr std::size_t kBlock = 64, kDigest = SHA256_DIGEST_LENGTH;
  unsigned char key[kBlock] = {};
  if (password.size() > kBlock) SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  else std::memcpy(key, password.data(), password.size());
  unsigned char pad[kBlock];
  SHA256_CTX inner, outer;
  for (std::size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&inner);
  SHA256_Update(&inner, pad, kBlock);
  for (std::size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&outer);
  SHA256_Update(&outer, pad, kBlock);

  // The one block of a 32-byte message after a 64-byte one: the message, 0x80, zeros and the
  // length in bits (96 bytes = 768 bits) big-endian at the end.
  unsigned char block[kBlock] = {};
  block[kDigest] = 0x80;
  block[kBlock - 2] = 0x03;
  auto digestInto = [&](const SHA256_CTX& c) {
    for (std::size_t w = 0; w < 8; ++w) {
      block[4 * w] = static_cast<unsigned char>(c.h[w] >> 24);
      block[4 * w + 1] = static_cast<unsigned char>(c.h[w] >> 16);
      block[4 * w + 2] = static_cast<unsigned char>(c.h[w] >> 8);
      block[4 * w + 3] = static_cast<unsigned char>(c.h[w]);
    }
  };

  std::string out;
  out.reserve(length);
  SHA256_CTX c;
  for (std::uint32_t index = 1; out.size() < length; ++index) {
    // U1 = HMAC(P, S || INT(index)): the only message of variable length.
    const unsigned char be[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                 static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    c = inner;
    SHA256_Update(&c, salt.data(), salt.size());
    SHA256_Update(&c, be, sizeof be);
    SHA256_Final(block, &c);
    c = outer;
    SHA256_Update(&c, block, kDigest);
    SHA256_Final(block, &c);
    std::uint32_t t[8];
    for (std::size_t w = 0; w < 8; ++w) t[w] = c.h[w];
    for (int j = 1; j < iterations; ++j) {
      c = inner;
      SHA256_Transform(&c, block);
      digestInto(c);
      c = outer;
      SHA256_Transform(&c, block);
      digestInto(c);
      for (std::size_t w = 0; w < 8; ++w) t[w] ^= c.h[w];
    }
    unsigned char tb[kDigest];
    for (std::size_t w = 0; w < 8; ++w) {
      tb[4 * w] = static_cast<unsigned char>(t[w] >> 24);
      tb[4 * w + 1] = static_cast<unsigned char>(t[w] >> 16);
      tb[4 * w + 2] = static_cast<unsigned char>(t[w] >> 8);
      tb[4 * w + 3] = static_cast<unsigned char>(t[w]);
    }
    out.append(reinterpret_cast<const char*>(tb), std::min(kDigest, length - out.size()));
    OPENSSL_cleanse(tb, sizeof tb);
    OPENSSL_cleanse(t, sizeof t);
  }
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);
  OPENSSL_cleanse(block, sizeof block);
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
  OPENSSL_cleanse(&c, sizeof c);
  return out;
}
#pragma GCC diagnostic pop

std::string hashPassword(const std::string& password, int iterations) {
  std::vector<unsigned char> salt(16);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("RAND_bytes falhou");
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
  const int iterations = LeDigitos<int>(parts[1]).value_or(0);
  std::vector<unsigned char> salt;
  if (iterations < 1 || !pwdetail::fromHex(parts[2], salt)) return false;
  return constantTimeEquals(pwdetail::derive(password, salt, iterations), parts[3]);
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qv::text
