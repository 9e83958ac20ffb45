#pragma once
// The validation tables of each document, in the order its authority applies them: the NF-e and NFC-e
// (the rules of their layout's guide and of the technical notes in force), the CT-e with the CT-e OS and
// the GTV-e, and the MDF-e. Each names, beside its rules, those the authority applies over registers of
// its own that no document carries.

#include "engines/regras/RegrasDFe.h"

#include <vector>

namespace dfe::regras {

inline constexpr const char* kNsNFe = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kNsCTe = "http://www.portalfiscal.inf.br/cte";
inline constexpr const char* kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";

const std::vector<Regra>& RegrasNFe();
const std::vector<RegraDeCadastro>& RegrasNFeDeCadastro();
const std::vector<Regra>& RegrasCTe();
const std::vector<RegraDeCadastro>& RegrasCTeDeCadastro();
const std::vector<Regra>& RegrasMDFe();
const std::vector<RegraDeCadastro>& RegrasMDFeDeCadastro();

// A document of each kind read for its table: the XML of an NFe (or an nfeProc, a batch's first), a CTe,
// CTeOS or GTVe, an MDFe.
inline Documento DocumentoNFe(std::string_view xml) { return Documento(xml, "infNFe", kNsNFe); }
inline Documento DocumentoCTe(std::string_view xml) { return Documento(xml, "infCte", kNsCTe); }
inline Documento DocumentoMDFe(std::string_view xml) { return Documento(xml, "infMDFe", kNsMDFe); }

}  // namespace dfe::regras
