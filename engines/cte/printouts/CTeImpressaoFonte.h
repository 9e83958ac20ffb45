#pragma once
// What the CT-e printouts need of the CT-e component that links them, on the source every kind's
// printouts share: its loaded documents, its event batch, its last number voiding, the contingency
// key and the PDF sub-folders. TCTeListaImpressao is the plain form for callers that hold the
// documents themselves.

#include "engines/cte/CTe.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/InutCTe.h"
#include "engines/core/dfe/DfeImpressaoFonte.h"

#include <string>
#include <vector>

namespace printouts {

using TCTeImpressaoFonte = dfe::DfeImpressaoFonte<cte::TCTe, cte::TInfEventoCollectionItem, cte::TinutCTe>;

// The 36 characters of a document printed in contingency, from its taker; raises
// ECTeException when the taker's CNPJ or CPF cannot make one.
std::string ChaveContingenciaCTe(const cte::TCTe& c);

// Documents, events and a voiding held by the caller.
class TCTeListaImpressao : public TCTeImpressaoFonte {
 public:
  std::vector<const cte::TCTe*> Conhecimentos;
  cte::TInfEventoCollection Eventos;
  cte::TinutCTe Inut;
  std::string NomeModelo = "CTe";

  int DocumentosCount() const override { return static_cast<int>(Conhecimentos.size()); }
  const cte::TCTe& Documento(int i) const override { return *Conhecimentos.at(static_cast<std::size_t>(i)); }
  int EventosCount() const override { return Eventos.Count(); }
  const cte::TInfEventoCollectionItem& Evento(int i) const override { return Eventos[i]; }
  const cte::TinutCTe& Inutilizacao() const override { return Inut; }
  std::string GerarChaveContingencia(const cte::TCTe& c) const override { return ChaveContingenciaCTe(c); }
  std::string GetNomeModeloDFe() const override { return NomeModelo; }
};

}  // namespace printouts
