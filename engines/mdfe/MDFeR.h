#pragma once
// TMDFeR: fills an MDF-e document from the text of a bare MDFe or of an mdfeProc. The text is
// parsed once; each group is looked for among the children of its parent, so a vehicle's state
// is its own `UF` whatever the indentation, and the owner's `UF` never stands in for it.

#include <string>

namespace pmdfeMDFe {
class TMDFe;
struct TinfPagCollectionItem;
}  // namespace pmdfeMDFe
namespace dfe {
class DfeGroup;
}

namespace mdfe {

// One freight-payment group, of a manifest or of a payment event.
void LerInfPag(const dfe::DfeGroup& g, pmdfeMDFe::TinfPagCollectionItem& p);

class TMDFeR {
 public:
  explicit TMDFeR(pmdfeMDFe::TMDFe& mdfe) : FMDFe(mdfe) {}

  // The text to read.
  std::string Arquivo;
  // Raises EDFeException "Não encontrei o atributo: Id" / "...: versao", and the conversion
  // error of a `cMDF` that is no number.
  bool LerXml();

  pmdfeMDFe::TMDFe& MDFe() { return FMDFe; }

 private:
  pmdfeMDFe::TMDFe& FMDFe;
};

}  // namespace mdfe
