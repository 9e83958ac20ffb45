#pragma once

#include <memory>
#include <string>

class TGerador;

namespace nfe {

// The values of a document's XML-DSig Signature element and the writer of that element.
// Stand-in for the engine's shared signature block until it exists; same values and output.
class TSignature {
 public:
  TSignature();
  TSignature(const TSignature&) = delete;
  TSignature& operator=(const TSignature&) = delete;
  ~TSignature();

  std::string URI;
  std::string DigestValue;
  std::string SignatureValue;
  std::string X509Certificate;

  TGerador& Gerador() { return *gerador_; }

  void Clear();
  // Copies the four values, not the writer.
  void Assign(const TSignature& source);
  // Writes the block into Gerador().ArquivoFormatoXML; true when no alert was recorded.
  bool GerarXML();

 private:
  std::unique_ptr<TGerador> gerador_;
};

}  // namespace nfe
