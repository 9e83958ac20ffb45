#pragma once
// Detached signatures checked against a public key in PEM: Ed25519 over the bytes themselves, or
// RSA and ECDSA over their SHA-256, as `openssl pkeyutl -sign -rawin` and `openssl dgst -sha256
// -sign` write them. Answers yes or no; an unreadable key or signature is a no.

#include <string_view>

namespace qv::text {

bool ConfereAssinatura(std::string_view chavePublicaPem, std::string_view dados, std::string_view assinatura);

}  // namespace qv::text
