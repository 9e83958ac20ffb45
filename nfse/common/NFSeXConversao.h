#pragma once
// NFSeXConversao: the provider NFS-e engine's municipality and country conversions. The municipality
// ones are views over the shared table of nfse/common, every municipality included; the country table is
// the engine's own. Nothing here keeps state: any thread may call.

#include <cstdint>
#include <string>
#include <string_view>

namespace NFSeXConversao {

// The four-digit federal code with its leading zeros ("0033" for 1100015); a code without one gives its own
// decimal text from 1 to 9999 ("33"), else the empty text (0 and negative codes included).
std::string CodigoIBGEToCodigo4(std::int32_t codigo);
// The IBGE code of a four-digit federal code given as text, "-1" when it has none. Raises dfe::EConversao
// "'<codigo>' is not a valid integer value" for a text that is no whole number.
std::string Codigo4ToCodigoIBGE(std::string_view codigo);
// The ISO 3166-1 two letters of a country by its central bank code (1058 gives "BR"); "ZZ" when none.
std::string CodigoPaisToSiglaISO2(int codigo);
// The central bank code of a country by its two letters, compared exactly ("br" and "BR " are none); 0 when
// none.
int SiglaISO2ToCodigoPais(std::string_view sigla);

}  // namespace NFSeXConversao
