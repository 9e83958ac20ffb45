#pragma once

// What the NF-e printouts need of the NF-e component that links them: its loaded notes, its
// event list, its last number voiding, and the few services (contingency key, NFC-e addresses,
// PDF sub-folders) that live in the component, on the source every kind's printouts share (its
// documents are the notes, its voiding InutNFe). The component implements it; TNFeListaImpressao
// is the plain form for callers that hold the documents themselves.
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"

#include "engines/core/dfe/DfeImpressaoFonte.h"
#include "engines/nfe/EventoNFe.h"

#include <memory>
#include <string>
#include <vector>

namespace nfe {
class TNFe;
}

namespace printouts {

// A number voiding confirmed by the tax authority.
struct TInutNFeImpressao {
  std::string IDInutilizacao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  int cUF = 0;
  int ano = 0;
  int mod = 55;
  int serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  std::string xJust;
  int cStat = 0;
  std::string xMotivo;
  std::string nProt;
  dfe::TDateTime dhRecbto = 0;
};

class TNFeImpressaoFonte : public dfe::DfeImpressaoFonte<nfe::TNFe, nfe::TInfEventoCollectionItem, TInutNFeImpressao> {
 public:
  virtual int NotasCount() const = 0;
  virtual const nfe::TNFe& Nota(int i) const = 0;
  virtual const TInutNFeImpressao& InutNFe() const = 0;

  int DocumentosCount() const final { return NotasCount(); }
  const nfe::TNFe& Documento(int i) const final { return Nota(i); }
  const TInutNFeImpressao& Inutilizacao() const final { return InutNFe(); }

  virtual std::string GetURLConsultaNFCe(int /*cUF*/, dfeConversao::TpcnTipoAmbiente, double /*versao*/) const {
    return {};
  }
  std::string GetNomeModeloDFe() const override { return "NFe"; }
};

// Notes, events and a voiding held by the caller.
class TNFeListaImpressao : public TNFeImpressaoFonte {
 public:
  std::vector<const nfe::TNFe*> Notas;
  nfe::TInfEventoCollection Eventos;
  TInutNFeImpressao Inutilizacao;
  std::string URLConsultaNFCe;

  int NotasCount() const override { return static_cast<int>(Notas.size()); }
  const nfe::TNFe& Nota(int i) const override { return *Notas.at(static_cast<std::size_t>(i)); }
  int EventosCount() const override { return Eventos.Count(); }
  const nfe::TInfEventoCollectionItem& Evento(int i) const override { return Eventos[i]; }
  const TInutNFeImpressao& InutNFe() const override { return Inutilizacao; }
  std::string GetURLConsultaNFCe(int, dfeConversao::TpcnTipoAmbiente, double) const override { return URLConsultaNFCe; }
};

}  // namespace printouts
