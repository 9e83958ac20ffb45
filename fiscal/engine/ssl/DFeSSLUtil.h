#pragma once
// Small helpers of the signing layer (Base64, CNPJ messages, certificate texts).

#include "fiscal/engine/ssl/DFeSSLTypes.h"

#include <string>

// Small helpers of the signing layer; the document utilities (ZIRoDFeUtil) hold the rest.
namespace DFeSSLUtil {

inline constexpr const char* NAMESPACE_DSIG = "http://www.w3.org/2000/09/xmldsig#";

// Empty when the CNPJ is valid, otherwise why not.
std::string MensagemCNPJInvalido(const std::string& s);

std::string EncodeBase64(const std::string& bytes);
// Ignores blanks and line breaks; invalid input gives an empty result.
std::string DecodeBase64(const std::string& text);
std::string ToHexUpper(const std::string& bytes);

std::string Trim(const std::string& s);
std::string LowerCase(std::string s);
std::string UpperCase(std::string s);

}  // namespace DFeSSLUtil
