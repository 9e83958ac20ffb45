#pragma once

// Helpers shared by the NF-e writer's source files; not for use outside the writer.
#include <string>
#include <string_view>

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/nfe/NFeTipos.h"
#include "platform/text/Texto.h"

namespace nfe {

using DFeUtil::CalcularHashCSRT;
using DFeUtil::GerarChaveAcesso;
using DFeUtil::ObterCidadeUFPorCodigo;
using DFeUtil::ObterCodigoMunicipio;
using DFeUtil::ValidarAAMM;
using DFeUtil::ValidarChave;
using DFeUtil::ValidarCodigoPais;
using DFeUtil::ValidarCodigoUF;
using DFeUtil::ValidarModeloRefNF;
using DFeUtil::ValidarMunicipio;
using DFeUtil::ValidarNDraw;
using DFeUtil::ValidarNRE;
using DFeUtil::ValidarNVE;
using DFeUtil::ValidarRECOPI;
using DFeUtil::ValidarUF;

inline constexpr const char* kMsgInvalido = "Conteúdo inválido";

inline dfe::Variant Moeda(Currency v) { return dfe::Escalado(v.Raw(), 4); }
inline std::string Trim(std::string_view s) { return std::string(qv::text::Apara(s)); }
inline std::string SomenteDigitos(std::string_view s) { return qv::text::SoDigitos(s); }
inline std::string EscaparTexto(std::string_view s) { return dfeAuxiliar::EscaparXML(s); }
inline std::string EscaparAtributo(std::string_view s) { return dfeAuxiliar::EscaparXML(s); }

// A CDATA section holding the text as it stands; a "]]>" inside is split across two sections.
inline std::string SecaoCDATA(std::string_view s) {
  std::string texto(s);
  for (std::size_t pos = texto.find("]]>"); pos != std::string::npos; pos = texto.find("]]>", pos + 15))
    texto.replace(pos, 3, "]]]]><![CDATA[>");
  return "<![CDATA[" + texto + "]]>";
}

// The text read as an integer; 0 when it is not one.
inline int ParaInteiro(std::string_view s) {
  try {
    return static_cast<int>(dfe::ParaInt64(dfe::Variant(s)));
  } catch (const dfe::EConversao&) {
    return 0;
  }
}

// A GTIN that the check-digit rule refuses: empty when the code is fine.
inline std::string ValidarGTIN(std::string_view gtin) {
  return DFeUtil::ValidarGTIN(gtin) ? std::string() : std::string("GTIN inválido");
}

}  // namespace nfe
