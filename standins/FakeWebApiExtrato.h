#pragma once
// What the maker's web API does with a bank statement (its tests and the development install's
// stand-in): an OFX file (SGML 1.x or XML 2.x) read into the answer the program gets, each line with
// the movements of the same type and value as its candidates. The program itself never reads OFX.

#include <cstdint>
#include <string>
#include <vector>

#include "standins/Fakes.h"

namespace qvfakes {

struct MovimentoCandidato {
  std::int64_t id = 0;
  std::string date, type, description;
  double value = 0;
  std::int64_t account = 0;
};

// The answer's JSON array; throws std::invalid_argument for a line the reader cannot take.
std::string RespostaDoExtrato(const std::string& ofx, int consolidacao, const std::vector<MovimentoCandidato>& candidatos);
// The same as the stand-in's answer: 200 with the array, or 400 with the reader's complaint.
FakeWebApi::ReportAnswer RespostaDoExtratoNoServico(const std::string& ofx, int consolidacao,
                                                              const std::vector<MovimentoCandidato>& candidatos);

}  // namespace qvfakes
