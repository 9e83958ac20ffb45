#pragma once

#include <string>

namespace qvserver {

// Salted PBKDF2-HMAC-SHA256, stored as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hashPassword(const std::string& password, int iterations = 200000);
bool verifyPassword(const std::string& password, const std::string& stored);

std::string sha256Hex(const std::string& data);
// Compares in time independent of where the texts differ.
bool constantTimeEquals(const std::string& a, const std::string& b);

}  // namespace qvserver
