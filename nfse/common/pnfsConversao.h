#pragma once
// pnfsConversao: the classic NFS-e engine's municipality and service-list conversions, views over the
// shared tables of nfse/common. The classic view of the four-digit codes leaves out the five
// municipalities it never knew (Mojuí dos Campos, Nazária, Pescaria Brava, Balneário Rincão and Pinto
// Bandeira); its names follow the engine's written form. Nothing here keeps state: any thread may call.

#include <cstdint>
#include <string>
#include <string_view>

namespace pnfsConversao {

// "Porto Velho/RO" for 1100205: the name without accents, every word capitalised, "/" and the state; the
// empty text for a code without a row.
std::string CodigoIBGEToNomeUF(std::int32_t codigo);
// The four-digit federal code with its leading zeros ("0003" for 1100205); a code without one gives its
// own decimal text when it is at most 9999 ("33", "-1"), else the empty text.
std::string CodigoIBGEToCodigo4(std::int32_t codigo);
// The IBGE code of a four-digit federal code given as text ("0033", "33", "$21"), "-1" when it has none.
// Raises dfe::EConversao "'<codigo>' is not a valid integer value" for a text that is no whole number: the
// readers that call it catch that and take the code as not found.
std::string Codigo4ToCodigoIBGE(std::string_view codigo);
// The service-list wording of an item code ("0101", "101"), as Windows-1252 bytes; the empty text when no
// item has it (the callers drop the item's dot first: "01.01" gives the empty text).
std::string CodigoItemServicoToDescricao(std::string_view codigo);

}  // namespace pnfsConversao
