#pragma once
// What the MDF-e printouts need of the MDF-e component that links them, on the source every kind's
// printouts share: its manifests, its events and the PDF sub-folders. A manifest has no number
// voiding. TMDFeListaImpressao is the plain form for callers that hold the manifests themselves.

#include "engines/core/dfe/DfeImpressaoFonte.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"

#include <string>
#include <vector>

namespace printouts {

struct TSemInutilizacaoMDFe {};

using TMDFeImpressaoFonte =
    dfe::DfeImpressaoFonte<pmdfeMDFe::TMDFe, mdfe::TInfEventoCollectionItem, TSemInutilizacaoMDFe>;

class TMDFeListaImpressao : public TMDFeImpressaoFonte {
 public:
  std::vector<const pmdfeMDFe::TMDFe*> Manifestos;
  mdfe::TInfEventoCollection Eventos;

  int DocumentosCount() const override { return static_cast<int>(Manifestos.size()); }
  const pmdfeMDFe::TMDFe& Documento(int i) const override { return *Manifestos.at(static_cast<std::size_t>(i)); }
  int EventosCount() const override { return Eventos.Count(); }
  const mdfe::TInfEventoCollectionItem& Evento(int i) const override { return Eventos[i]; }
  const TSemInutilizacaoMDFe& Inutilizacao() const override { return inut_; }
  std::string GetNomeModeloDFe() const override { return "MDFe"; }

 private:
  TSemInutilizacaoMDFe inut_;
};

}  // namespace printouts
