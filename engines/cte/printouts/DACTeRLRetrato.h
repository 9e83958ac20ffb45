#pragma once
// The two DACTE layouts: the portrait A4 (CT-e and CT-e OS) and the reduced A5 (CT-e). Each builds
// the report of one document from the printout's settings.

namespace cte {
class TCTe;
}
namespace report {
struct Report;
}

#include <string>

namespace printouts {

class TCTeDACTeRL;

class TfrmDACTeRLRetrato {
 public:
  static report::Report Montar(const TCTeDACTeRL& d, const cte::TCTe& c);
  // Replaces the protocol text of every portrait DACTE printed afterwards; empty restores it.
  static void ProtocoloCTe(const std::string& texto);
};

class TfrmDACTeRLRetratoA5 {
 public:
  static report::Report Montar(const TCTeDACTeRL& d, const cte::TCTe& c);
};

}  // namespace printouts
