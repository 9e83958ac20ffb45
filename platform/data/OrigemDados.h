#pragma once
// Where a dataset's rows were read from, for a list its window reads again once its source has
// changed: the source's name (a register's class), the source's version at the read, and how to read
// it again. Kept beside the datasets, not in them: a dataset that dies, or whose rows the program
// itself adds to, edits or deletes (the rows are then its own, no longer a copy of the source),
// loses its origin.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv::data {

class DataSet;

void DefineOrigem(DataSet& ds, std::string fonte, std::uint64_t versao, std::function<void(DataSet&)> releitura);

struct OrigemDados {
  DataSet* dados;
  std::string fonte;
  std::uint64_t versao;
};
// The datasets that have an origin now, in the order their origins were set.
std::vector<OrigemDados> Origens();

// Reads `ds` again from its origin; false (nothing read) where it has none.
bool ReleOrigem(DataSet& ds);

namespace detail_origem {
// The dataset's own hooks: a dataset gone or changed by the program has no origin any more.
void Esquece(const DataSet* ds);
}  // namespace detail_origem

}  // namespace qv::data
