#pragma once
// The documents the official table of the IBS's and the CBS's tax classification (cClassTrib) names, one
// indicator column each ("1" where a classification may appear in that document): the column as the
// table heads it and the name the program, its pickers and the authorities' rules give the document. The
// server's loader, the tax kernel's file reader and the authorities' rules read the table by this one list.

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

}  // namespace qv::text
