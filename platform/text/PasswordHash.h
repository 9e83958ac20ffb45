#pragma once

#include <string>

namespace qv::text {

// Salted PBKDF2-HMAC-SHA256, stored as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hashPassword(const std::string& password, int iterations = 200000);
bool verifyPassword(const std::string& password, const std::string& stored);

// Compares in time independent of where the texts differ.
bool constantTimeEquals(const std::string& a, const std::string& b);

}  // namespace qv::text
