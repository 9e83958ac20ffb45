#pragma once

// The DANFE, event and voiding layouts: each builds the report of one document from the
// printout's settings. The printout component previews, prints or saves what they build.
#include "platform/report/Report.h"

namespace nfe {
class TNFe;
class TInfEventoCollectionItem;
}

namespace printouts {

class TNFeDANFeRL;

struct TInutNFeImpressao;

struct TfrlDANFeRL {
  // fpAuxDiferencaPDF: 10 while saving a PDF, 0 while printing or previewing.
  static report::Report Retrato(const TNFeDANFeRL& danfe, const nfe::TNFe& nota, int auxDiferencaPDF);
  static report::Report Paisagem(const TNFeDANFeRL& danfe, const nfe::TNFe& nota, int auxDiferencaPDF);
  static report::Report Simplificado(const TNFeDANFeRL& danfe, const nfe::TNFe& nota);
  // The layout TipoDANFE chooses: landscape, simplified, or portrait for every other kind.
  static report::Report Montar(const TNFeDANFeRL& danfe, const nfe::TNFe& nota, int auxDiferencaPDF);
};

struct TfrlDANFeEventoRL {
  static report::Report Retrato(const TNFeDANFeRL& danfe, const nfe::TInfEventoCollectionItem& evento, const nfe::TNFe* nota);
};

struct TfrmNFeDAInutRL {
  static report::Report Retrato(const TNFeDANFeRL& danfe, const TInutNFeImpressao& inut, const nfe::TNFe* nota);
};

}  // namespace printouts
