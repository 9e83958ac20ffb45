#pragma once
// TNFeR: the NF-e XML reader.

#include <memory>

namespace dfe {
class TLeitor;
}  // namespace dfe
using dfe::TLeitor;

namespace nfe {

class TNFe;

// Fills an NF-e or NFC-e model from its XML: a bare NFe, an authorised nfeProc, or a larger
// text that holds one NFe. The caller puts the text in Leitor().Arquivo and calls LerXml.
//
// The text is parsed as XML (no network, no DTD, no entity substitution), so a value holding
// "&lt;5mm&gt;" is read back as that text and can never become markup. Groups are looked up
// by local name with letter case ignored, first occurrence first, within the first NFe of the
// text; a missing group leaves its fields alone.
class TNFeR {
 public:
  explicit TNFeR(TNFe& AOwner);
  TNFeR(const TNFeR&) = delete;
  TNFeR& operator=(const TNFeR&) = delete;
  ~TNFeR();

  TLeitor& Leitor() { return *FLeitor; }
  TNFe& NFe() { return FNFe; }

  // Raises EDFeException "Não encontrei o atributo: Id" / "... versao" when the infNFe
  // identification or version is missing, and for a text that is no XML at all; a date or an
  // item number that does not convert ends the reading with dfe::EConversao.
  bool LerXml();

 private:
  std::unique_ptr<TLeitor> FLeitor;
  TNFe& FNFe;
};

}  // namespace nfe
