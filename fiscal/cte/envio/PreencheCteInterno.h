#pragma once
// The parts the CT-e and CT-e OS fillers share (not for use outside the drivers); the conversions
// are every transport document's.

#include "fiscal/cte/modelo/ConversoesPreenchimento.h"

namespace cte {
class TCTe;
struct TICMS;
struct TEndereco;
}

namespace qv::cte {
struct TContextoCte;
}

namespace qv::cte::preenche_detail {

// An address of the person register (a person's main one or any of its addresses: the fields are
// named alike).
void EnderecoDe(const TClasseBase& e, ::cte::TEndereco& endereco);
// The issuer from the logged company's row, and the software maker.
void Emitente(::cte::TCTe& d, const TContextoCte& ctx);
void ResponsavelTecnico(::cte::TCTe& d, const TContextoCte& ctx);
// The ICMS group of the record's CST code (rounded values); the model's default for a code without one.
void IcmsPorCst(const TClasseBase& r, ::cte::TICMS& icms, bool os);

}  // namespace qv::cte::preenche_detail
