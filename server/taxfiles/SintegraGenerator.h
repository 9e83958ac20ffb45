#pragma once
// The Sintegra file of a company's month (Convênio ICMS 57/95): registers 10 and 11 of the
// establishment, 50 (one line per CFOP and rate of each document), 51 and 53 for the documents with
// IPI and ST, 54 per item, 70 per CT-e, 74 per line of the chosen inventory closing, 75 per product
// the file names and 90 with the counts. Every line is 126 characters and CR LF. NFC-e and CF-e are
// not written: their models are not among the manual's, and only a state's own rule would add them.

#include "server/taxfiles/TaxFileGenerator.h"

namespace qvserver {

class SintegraGenerator : public TaxFileGenerator {
 public:
  void generate(const TaxFileRequest& request, Snapshot& snapshot, std::string& out) override;
};

}  // namespace qvserver
