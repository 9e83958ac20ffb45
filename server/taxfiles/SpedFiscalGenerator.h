#pragma once
// The EFD ICMS/IPI file (SPED Fiscal) of a company's month, by the Guia Prático of the layout in force
// for the period: block 0 (the establishment, its accountant, the participants, units and items the
// file names, the CIAP goods with their accounts and cost centres), B only for the Federal District
// when asked, C (NF-e issued and inbound notes as C100/C170/C190, NFC-e as C100/C190), D (CT-e and
// CT-e OS as D100/D190), E (the ICMS assessment E110 with the balance carried from the month before,
// E111 of the CIAP appropriation, E116; E500–E520 when asked), G (the CIAP of the month), H (the chosen
// inventory closing), K when asked, 1 (1010 and the registers the options ask for) and 9.
//
// The options come from the company's `SPEDFISCAL` configuration (flags as 1, "1" or true, keys in any
// case); `perfil` and `indativ` give IND_PERFIL (default "A") and IND_ATIV (default "1"), which the
// company's register does not hold.

#include "server/taxfiles/TaxFileGenerator.h"

#include <cstdint>
#include <string>

namespace qvserver {

// The layout version of the guide's table for a period; empty before the versions this writer knows.
std::string SpedFiscalVersao(int ano, int mes);

class SpedFiscalGenerator : public TaxFileGenerator {
 public:
  void generate(const TaxFileRequest& request, Snapshot& snapshot, std::string& out) override;
  // After a generation: E110's VL_SLD_CREDOR_TRANSPORTAR, in cents, which the month carries.
  std::int64_t saldoCredorTransportar() const { return saldoTransportar_; }

 private:
  std::int64_t saldoTransportar_ = 0;
};

}  // namespace qvserver
