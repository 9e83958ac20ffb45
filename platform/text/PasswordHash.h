#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::text {

// Salted PBKDF2-HMAC-SHA256, stored as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hashPassword(const std::string& password, int iterations = 200000);
bool verifyPassword(const std::string& password, const std::string& stored);

// PBKDF2 with HMAC-SHA256: `length` bytes of key from `password` and `salt`.
std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, std::size_t length);

// Compares in time independent of where the texts differ.
bool constantTimeEquals(const std::string& a, const std::string& b);

}  // namespace qv::text
