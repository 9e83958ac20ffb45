#pragma once
// Passwords and tokens of the configuration rows are stored encrypted (AES-256-GCM under a key
// derived from the ChaveSegredos setting). A value without the marker is an old clear value: it is
// read as it is and stored encrypted by the next save.

#include <string>
#include <string_view>

namespace qv::app::segredo {

bool Cifrado(std::string_view texto);
// An empty text stays empty. Without a configured key raises AppError: a secret is never stored
// in the clear.
std::string Cifra(std::string_view claro);
// Raises AppError when the key is missing or wrong or the text was damaged.
std::string Decifra(std::string_view cifrado);

}  // namespace qv::app::segredo
