/*
 * Joins fixed-width parts into 35 characters, checks their shape as a whole and appends the check
 * digit.
 */
#include "engines/core/dfe/ContingencyKey.h"

#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Documentos.h"

#include <cstdint>

namespace dfe {

std::string ContingencyKey(const ContingencyKeyParts& p) {
  std::string r = p.abroad ? std::string("99") : dfeAuxiliar::PreencherZeros(p.cMun, 7).substr(0, 2);
  r += p.emissionDigit;
  if (p.abroad) {
    r += std::string(14, '0');
  } else {
    // Unmasked, then left-padded: an 11-digit CPF gets three leading zeros.
    std::string doc = qv::text::SemMascaraDocumento(p.document);
    if (doc.size() > 14) doc = doc.substr(0, 14);
    r += std::string(14 - doc.size(), '0') + doc;
  }
  const std::int64_t centavos = p.value.Arredonda(2).Raw() / 100;
  r += dfeAuxiliar::PreencherZeros(centavos, 14);
  r += p.ownTax ? '1' : '2';
  r += p.otherTax ? '1' : '2';
  r += dfeAuxiliar::PreencherZeros(p.day, 2);

  // 2+1+14+14+1+1+2 = 35, so a part wider than its slot is refused; letters pass only at positions
  // 3 to 16, the document.
  bool forma = r.size() == 35;
  for (std::size_t i = 0; forma && i < r.size(); ++i)
    forma = i >= 3 && i < 17 ? qv::text::CaractereCNPJ(r[i]) : r[i] >= '0' && r[i] <= '9';
  if (!forma) return {};
  return r + static_cast<char>('0' + qv::text::DigitoModulo11(r));
}

}  // namespace dfe
