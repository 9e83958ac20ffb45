#pragma once
// The printout of a CT-e number voiding and the authority's answer to it, on the voiding printout
// every kind shares.

namespace cte {
class TCTe;
class TinutCTe;
}  // namespace cte
namespace report {
struct Report;
}

namespace printouts {

class TCTeDACTeRL;

class TfrmCTeDAInutRLRetrato {
 public:
  // With a CT-e, the PDF's title and keywords name it.
  static report::Report Montar(const TCTeDACTeRL& d, const cte::TinutCTe& inut, const cte::TCTe* c);
};

}  // namespace printouts
