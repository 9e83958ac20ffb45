#pragma once
// TSignature: the XML-DSig Signature element of the document models.

#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"

#include <string>

namespace dfe {

// The values of a document's XML-DSig Signature element, as the document models carry them. It
// writes the element with its own writer; signing itself is the facade's.
class TSignature {
 public:
  TGerador Gerador;
  std::string URI;  // with its leading "#"
  std::string DigestValue;
  std::string SignatureValue;
  std::string X509Certificate;
  // The digest the document was signed with: the block names the algorithms that were used.
  DFeUtil::TSSLDgst Digest = DFeUtil::dgstSHA1;

  void Clear();
  // Copies the values, not the writer.
  void Assign(const TSignature& Source);
  // Writes the block into Gerador.ArquivoFormatoXML; true when the writer recorded no alert.
  bool GerarXML();
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TSignature;
