#pragma once
// The printout of one CT-e event on the event printout every kind shares: its title, line and
// description by the event's type, the document and its parties when the CT-e is known, the
// corrections of a correction letter.

#include <string>

namespace cte {
class TCTe;
class TInfEventoCollectionItem;
}  // namespace cte
namespace report {
struct Report;
}

namespace printouts {

class TCTeDACTeRL;

class TfrmCTeDAEventoRLRetrato {
 public:
  static report::Report Montar(const TCTeDACTeRL& d, const cte::TInfEventoCollectionItem& ev, const cte::TCTe* c);
  // With the CT-e, its title and keywords; without, none.
  static void SalvarPDF(const TCTeDACTeRL& d, const cte::TInfEventoCollectionItem& ev, const std::string& arquivo,
                        const cte::TCTe* c);
  // The first line of the title by the event's type.
  static std::string Titulo(const cte::TInfEventoCollectionItem& ev);
};

}  // namespace printouts
