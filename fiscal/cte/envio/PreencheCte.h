#pragma once
// A CT-e record (TCte, with its lists) filled into the engine's CT-e 4.00 document, group by group,
// the way the driver sends it. The company's row, the emission form and the print format come in
// a context, so a record fills the same document wherever it is read.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engines/core/DFeConversao.h"
#include "fiscal/cte/modelo/ConversoesPreenchimento.h"

namespace cte {
class TCTe;
}
namespace qv::core {
class TClasseBase;
}
namespace qv::nfe::calc {
class TabelaIbsCbs;
}

namespace qv::cte {

class TCte;

struct TContextoCte {
  // A field of the logged company's row (CODMUNICIPIO, CNPJ, RAZAO, TIPOIMPOSTO, RNTRC...).
  std::function<std::string(std::string_view)> empresa;
  dfeConversao::TpcnTipoEmissao formaEmissao = dfeConversao::teNormal;
  // The CT-e section's print format: 2 prints landscape, any other portrait.
  int formatoImpressao = 1;
  TResponsavelTecnico respTec;
  // A person's address by its key (TPessoaEndereco); none when it does not exist. The default
  // reads the register.
  std::function<std::unique_ptr<qv::core::TClasseBase>(std::int64_t)> endereco;
  // The IBS/CBS tables the record's group was computed with (IbsCbsCTe.h); none: no group is written.
  std::shared_ptr<const qv::nfe::calc::TabelaIbsCbs> ibsCbs;
};

// The record into `documento` (a new one of the component's list): identification, complement,
// issuer, the parties, the technical responsible, values and taxes, then by TIPOCTE the documents,
// cargo and modal (normal and substitute), the complemented CT-e (complement), the annulled one
// (annulment) and the substituted one (substitute). A cargo value that is no number raises.
void PreencheCte(const TCte& registro, ::cte::TCTe& documento, const TContextoCte& ctx);

// The address of the person register, for TContextoCte::endereco.
std::unique_ptr<qv::core::TClasseBase> EnderecoDoCadastro(std::int64_t codigo);

}  // namespace qv::cte
