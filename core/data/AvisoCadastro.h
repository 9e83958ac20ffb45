#pragma once
// Which registers this program wrote: a class's rows inserted, changed or deleted. A list read from a
// register, however it was read, keeps the register's version at the read and is read again once the
// register is written, so a row added in another window while that one is open shows up in it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::core {

// Called by the record layer after a write of `classe`.
void AvisaCadastro(std::string_view classe);

// How many writes of `classe` this program made: a list read at one count is stale at a higher one.
std::uint64_t VersaoCadastro(std::string_view classe);
// How many writes of any register: no list is stale while it stays the same.
std::uint64_t VersaoCadastros();
// Every list read from a register into a dataset (TClasseBase::BDToList, the windows' look-up lists)
// whose register was written since, read again with its own query; the look-ups over it follow the
// new rows. Answers the lists read.
std::vector<qv::data::DataSet*> ReleListasVelhas();

// A list a window puts together itself from the rows of `classe` (`enche` empties `ds` and fills it,
// from objects, several reads or the record being written): filled now, and filled again by
// ReleListasVelhas once the register is written, as a list read straight from it is.
void ListaDoCadastro(qv::data::DataSet& ds, std::string classe, std::function<void(qv::data::DataSet&)> enche);

}  // namespace qv::core
