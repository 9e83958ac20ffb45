#pragma once
// An MDF-e record (TMDFe with its item lists) filled into the engine's manifest, group by group, in
// the order the driver sends it. The company's row, the engine's settings that shape the XML and the
// register reads come in a context, so a record fills the same document wherever it is read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/mdfe/ConversaoMDFe.h"
#include "fiscal/cte/modelo/ConversoesPreenchimento.h"

namespace pmdfeMDFe {
class TMDFe;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::mdfe {

class TMDFe;

// Every setting of the MDF-e engine that changes the manifest it writes: the environment and the
// emission form the identification carries, the layout's version, what the writer does to the
// texts (accents, repeated blanks, indentation), the towns' names put right from the code table and
// the clock the times carry their offset from. The driver that signs and sends and a program that
// writes the XML with no window set the engine from these same values, so both write one manifest.
struct OpcoesXmlMDFe {
  dfeConversao::TpcnTipoAmbiente ambiente = dfeConversao::taHomologacao;
  dfeConversao::TpcnTipoEmissao formaEmissao = dfeConversao::teNormal;
  ::mdfe::TVersaoMDFe versao = ::mdfe::ve300;
  bool retirarAcentos = true;
  bool retirarEspacos = true;
  bool identarXML = false;
  bool normatizarMunicipios = false;
  dfeAuxiliar::TTimeZoneModoDeteccao fuso = dfeAuxiliar::tzSistema;
};

struct TContextoMDFe {
  // A field of the logged company's row (CODMUNICIPIO, CNPJ, RAZAO, RNTRC...).
  std::function<std::string(std::string_view)> empresa;
  OpcoesXmlMDFe xml;
  qv::cte::TResponsavelTecnico respTec;
  // One row of a register class whose field holds the value (municipality, vehicle, person,
  // natural person); none when there is none. The default reads the register.
  std::function<std::unique_ptr<qv::core::TClasseBase>(std::string_view classe, std::string_view campo,
                                                       std::int64_t valor)>
      registro;
};

// The record into `documento`: identification, issuer, technical responsible, the modal group by
// TIPOMODALIDATE (3 waterway, 2 and 4 none, any other road), predominant product, documents under
// the final municipality, additional information, insurance and totals. A register row that is
// missing or a value the document cannot take (an empty CEP) raises naming it.
void PreencheMDFe(const TMDFe& registro, pmdfeMDFe::TMDFe& documento, const TContextoMDFe& ctx);

// The insurance lines of the additional information (empty without insurance).
std::string MontaTextoSeguros(const TMDFe& registro);

}  // namespace qv::mdfe
