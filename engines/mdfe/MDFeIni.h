#pragma once
// The INI form of one MDF-e: one section per group or list item, one key per field. The access
// key, its check digit and the environment are not carried: the writer of the XML computes the
// key and the environment is the configuration's.
//
// The dangerous goods and transport units of the j-th document of an unloading municipality are
// named after the document's kind ([periCTe001001001], [infUnidTranspNFe001001001], ...), so a
// CT-e, an NF-e and an MDF-e at the same position keep their own; sections without the kind
// ([peri001001001], ...), as older files have them, are still read when the named ones are absent.

#include <string>

namespace pmdfeMDFe {
class TMDFe;
}

namespace mdfe {

class TConfiguracoesMDFe;

namespace iniMDFe {

// Raises EMDFeException "MDFe Inconsistente para gerar INI. Chave Inválida." when the
// document's Id holds no valid key.
std::string GerarIni(const pmdfeMDFe::TMDFe& MDFe);
// `AIniString` is the INI text (it holds "[", "]" and "=") or the name of its file. The lists
// read are appended to what the document holds.
void LerIni(pmdfeMDFe::TMDFe& MDFe, const std::string& AIniString, TConfiguracoesMDFe& conf);

}  // namespace iniMDFe
}  // namespace mdfe
