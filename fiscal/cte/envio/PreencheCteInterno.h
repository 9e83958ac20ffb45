#pragma once
// The parts the CT-e and CT-e OS fillers share (not for use outside the drivers); the conversions
// are every transport document's.

#include "fiscal/cte/modelo/ConversoesPreenchimento.h"

namespace cte {
class TCTe;
struct TICMS;
struct TImp;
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
// The IBS and CBS group of the record's computed values (fiscal/cte/modelo/IbsCbsCTe.h) and the
// document's total with them, on a day the issuer owes them; nothing on another, or without tables.
void IbsCbsDoRegistro(const TClasseBase& r, ::cte::TImp& imp, const TContextoCte& ctx);

}  // namespace qv::cte::preenche_detail
