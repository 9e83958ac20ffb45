#pragma once
// The documents the official table of the IBS's and the CBS's tax classification (cClassTrib) names, one
// indicator column each ("1" where a classification may appear in that document): the column as the
// table heads it and the name the program, its pickers and the authorities' rules give the document. The
// server's loader, the tax kernel's file reader and the authorities' rules read the table by this one list.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::text {

struct DocumentoCClassTrib {
  const char* coluna;  // "indNFe"
  const char* nome;    // "NFe"
};

inline constexpr DocumentoCClassTrib kDocumentosCClassTrib[] = {
    {"indNFeABI", "NFeABI"}, {"indNFe", "NFe"},           {"indNFCe", "NFCe"},   {"indCTe", "CTe"},
    {"indCTeOS", "CTeOS"},   {"indBPe", "BPe"},           {"indBPeTA", "BPeTA"}, {"indBPeTM", "BPeTM"},
    {"indNF3e", "NF3e"},     {"indNFSe", "NFSe"},         {"indNFSe Via", "NFSeVia"}, {"indNFCom", "NFCom"},
    {"indNFAg", "NFAg"},     {"indNFGas", "NFGas"},       {"indDERE", "DERE"}};

// A document name the table does not know would find no classification at all, in silence: a caller's
// misspelt name ("NFSE" for "NFSe") is a fault of the program, said at once.
inline void ExigeDocumentoCClassTrib(std::string_view documento) {
  for (const auto& d : kDocumentosCClassTrib)
    if (documento == d.nome) return;
  throw std::logic_error("documento \"" + std::string(documento) + "\" não é um dos da tabela cClassTrib");
}

// Whether a classification whose documents are `lista` (the names above, comma-separated, as the loader
// stores them) may appear in `documento`.
inline bool ClassificacaoPermiteDocumento(std::string_view lista, std::string_view documento) {
  ExigeDocumentoCClassTrib(documento);
  const std::string todos = "," + std::string(lista) + ",";
  return todos.find("," + std::string(documento) + ",") != std::string::npos;
}

}  // namespace qv::text
