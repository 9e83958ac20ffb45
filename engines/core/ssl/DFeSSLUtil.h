#pragma once
// Small helpers of the signing layer (Base64, CNPJ messages, certificate texts).

#include "engines/core/ssl/DFeSSLTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// Small helpers of the signing layer; the document utilities (DFeUtil) hold the rest.
namespace DFeSSLUtil {

inline constexpr const char* NAMESPACE_DSIG = "http://www.w3.org/2000/09/xmldsig#";

// Empty when the CNPJ is valid, otherwise why not.
std::string MensagemCNPJInvalido(const std::string& s);

std::string EncodeBase64(const std::string& bytes);
// Ignores blanks and line breaks; invalid input gives an empty result.
std::string DecodeBase64(const std::string& text);
std::string ToHexUpper(const std::string& bytes);

// What tells one state of a file from another.
struct TIdentidadeArquivo {
  std::int64_t quando = 0;  // modification time, in the file clock's ticks
  std::uintmax_t tamanho = 0;
  bool operator==(const TIdentidadeArquivo&) const = default;
};
// The file's identity, read from disk at most once a second per file: validating a batch of
// documents against one schema makes no system call for it. nullopt when the file is missing.
std::optional<TIdentidadeArquivo> IdentidadeArquivo(const std::string& arquivo);

}  // namespace DFeSSLUtil
