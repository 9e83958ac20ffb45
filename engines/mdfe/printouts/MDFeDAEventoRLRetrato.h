#pragma once
// The printout of one MDF-e event on the event printout every kind shares: title lines and
// description by the event's type, the manifest and its issuer when the manifest is known.

#include <string>

namespace pmdfeMDFe {
class TMDFe;
}
namespace mdfe {
class TInfEventoCollectionItem;
}
namespace report {
struct Report;
}

namespace printouts {

class TMDFeDAMDFeRL;

class TfrmMDFeDAEventoRLRetrato {
 public:
  static report::Report Montar(const TMDFeDAMDFeRL& d, const mdfe::TInfEventoCollectionItem& ev,
                               const pmdfeMDFe::TMDFe* m);
  static void SalvarPDF(const TMDFeDAMDFeRL& d, const mdfe::TInfEventoCollectionItem& ev,
                        const pmdfeMDFe::TMDFe* m, const std::string& arquivo);
};

}  // namespace printouts
