#pragma once

// The NF-e INI text: one complete NF-e or NFC-e as sections of keys and values.
#include <string>

namespace nfe {
class TNFe;
class TMotorNFe;

namespace iniNFe {
// Fills the document from an INI text (or the name of a file that holds one). Bad input raises;
// what was read before stays in the document.
bool LerIni(TNFe& NFe, const std::string& AIniString, TMotorNFe& Componente);
// Raises ENFeException "<NomeModelo> Inconsistente para gerar INI. Chave Inválida." for a
// document whose access key does not check.
std::string GerarIni(const TNFe& NFe, const std::string& NomeModelo);
}  // namespace iniNFe
}  // namespace nfe
