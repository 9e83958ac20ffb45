#pragma once
// TCTeR: reads a CT-e, CT-e OS or GTV-e of layout 2.00, 3.00 or 4.00, bare or processed, into a
// TCTe. The text is parsed once; groups are found by their path, so a `seg` of the multimodal
// group is never taken for the cargo insurance of the normal document. The old names of layout
// 2.00 (`toma03`, `tomaTerceiro`, `chave`) are read too.

#include <string>

namespace cte {

class TCTe;

class TCTeR {
 public:
  explicit TCTeR(TCTe& ACTe) : FCTe(ACTe) {}

  std::string Arquivo;
  // Raises EDFeException "Não encontrei o atributo: Id" / "…: versao".
  bool LerXml();

 private:
  TCTe& FCTe;
};

}  // namespace cte
