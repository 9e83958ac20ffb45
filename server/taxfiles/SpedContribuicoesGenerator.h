#pragma once
// The EFD-Contribuições file (PIS/COFINS) of a company's month, by the Guia Prático of the layout in
// force for the period, holding only what the head office's and the branches' unifier carries: block
// 0 (the company as its one establishment, its accountant, its regime in 0110, the participants,
// units and items the documents name), A as an empty opening, C (C010, NF-e issued and inbound notes
// as C100 + C170, NFC-e as C100 model 65 + C175 by CFOP and tax situation), D (CT-e and CT-e OS issued
// as D200 + D201 + D205), F empty, M (the contributions on the month's revenue: M200/M205/M210 and
// M600/M605/M610), P and 1 as empty openings, and 9.
//
// The regime comes from the company's register: lucro real is non-cumulative, lucro presumido
// cumulative; a Simples Nacional company files no EFD-Contribuições and is refused.

#include "server/taxfiles/TaxFileGenerator.h"

#include <string>

namespace qvserver {

// The layout version of the guide's table for a period; empty before the versions this writer knows.
std::string SpedContribuicoesVersao(int ano, int mes);

class SpedContribuicoesGenerator : public TaxFileGenerator {
 public:
  void generate(const TaxFileRequest& request, Snapshot& snapshot, std::string& out) override;
};

}  // namespace qvserver
