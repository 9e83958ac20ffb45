#pragma once
// An MDF-e record (TMDFe with its item lists) filled into the engine's manifest, group by group, in
// the order the driver sends it. The company's row, the environment, the emission form and the
// register reads come in a context, so a record fills the same document wherever it is read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fiscal/cte/modelo/ConversoesPreenchimento.h"
#include "engines/core/DFeConversao.h"

namespace pmdfeMDFe {
class TMDFe;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::mdfe {

class TMDFe;

struct TContextoMDFe {
  // A field of the logged company's row (CODMUNICIPIO, CNPJ, RAZAO, RNTRC...).
  std::function<std::string(std::string_view)> empresa;
  dfeConversao::TpcnTipoAmbiente ambiente = dfeConversao::taHomologacao;
  dfeConversao::TpcnTipoEmissao formaEmissao = dfeConversao::teNormal;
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
