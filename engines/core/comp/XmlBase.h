#pragma once
// Value helpers of the XML document tree: typed contents, code tables and text clean-up.

#include "engines/core/DFeVariant.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dfe {

class TXmlNode;
class TXmlAttribute;

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TXmlNode;
using dfe::TXmlAttribute;

// Value helpers of the document tree: typed node contents, code tables and text clean-up.
namespace XmlBase {

enum class TTipoCampo : std::uint8_t {
  tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10, tcHor,
  tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig, tcNumStr, tcDatUSA
};
enum class TTipoAmbiente : std::uint8_t { taProducao, taHomologacao };
enum class TTagAssinatura : std::uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

// Scoped, as the text writer's field kinds share their names; `using enum` brings them in.

// Text kinds give text, integers Integer, decimals exact Decimal, dates and times DateTime,
// tcBool Boolean. The node may be null (empty content).
dfe::Variant ObterConteudoTag(const TXmlNode* node, TTipoCampo Tipo);
std::string ObterConteudoAtributo(const TXmlAttribute* atributo);

// The date parser of the tree: pattern "YYYY/MM/DD", "DD/MM/YYYY" or "MM/DD/YYYY"; an ISO date
// with "-", a time after "T" or a blank, a trailing "Z" or offset and fractional seconds, and the
// compact "YYYYMMDD" and "YYYYMM" forms are read; year 0000 gives 0. Raises dfe::EConversao.
dfe::TDateTime LerDataHora(std::string_view texto, std::string_view padrao = "YYYY/MM/DD");

int StrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> codigos,
                   std::span<const int> valores);
std::string EnumeradoToStr(int t, std::span<const std::string_view> codigos, std::span<const int> valores);
std::string TipoAmbienteToStr(TTipoAmbiente t);
TTipoAmbiente StrToTipoAmbiente(bool& ok, std::string_view s);
std::string NormalizarBoolStr(std::string_view s);
std::string RemoverEspacosEntreTags(std::string_view s);
std::string EscaparTags(std::string_view s);
std::string RestaurarTags(std::string_view s);
std::string IncluirCDATA(std::string_view s);
std::string RemoverCDATA(std::string_view s);
std::string RemoverPrefixos(std::string_view s, std::span<const std::string_view> prefixos);
std::string RemoverPrefixosDesnecessarios(std::string_view s);
std::string RemoverCaracteresDesnecessarios(std::string_view s);
std::string FiltrarTexto(bool RetirarEspacos, std::string_view texto, bool RetirarAcentos = true,
                         bool SubstituirQuebrasLinha = true, std::string_view QuebraDeLinha = "|");

}  // namespace XmlBase
