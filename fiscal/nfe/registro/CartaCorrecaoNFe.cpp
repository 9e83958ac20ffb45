/*
 * Gives a new correction letter its sequence and creation time just before insertion, and tells
 * from its EVENTO field whether it is linked.
 */
#include "fiscal/nfe/registro/CartaCorrecaoNFe.h"

#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::data::Variant;

TCartaCorrecaoNFe::TCartaCorrecaoNFe() : TClasseBase("TCartaCorrecaoNFe") {}

// An EVENTO of blanks alone counts as not linked.
bool TCartaCorrecaoNFe::Vinculada() const { return !std::string(qv::text::Apara(GetCampo("EVENTO").AsString())).empty(); }

void TCartaCorrecaoNFe::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto nfe = GetCampo("CODIGONFE").TryInt64().value_or(0);
  SetCampo("SEQUENCIAEVENTO", Variant(qv::reports::TConsulta().GetProximaSequenciaCCe(nfe) + 1));
  SetCampo("DATAHORAEVENTO", Variant(qv::data::DateTime::Agora()));
}

}  // namespace qv::nfe
