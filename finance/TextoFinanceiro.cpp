/*
 * Cuts UTF-8 text on character boundaries.
 */
#include "finance/TextoFinanceiro.h"

namespace qv::finance {

std::string CortaCaracteres(std::string_view texto, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t contados = 0; i < texto.size() && contados < n; ++contados) {
    // Bytes of the form 10xxxxxx belong to the character before them: "né" cut at 2 keeps 3 bytes.
    ++i;
    while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(texto.substr(0, i));
}

}  // namespace qv::finance
