#pragma once
// Which registers this program wrote: a class's rows inserted, changed or deleted. A list read from a
// register when its window opened subscribes to the register's class and is read again, so a row
// added in another window while that one is open shows up in it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::core {

using AssinaturaCadastro = std::uint64_t;

// `aoMudar` runs after each write of class `classe` (its statements sent), on the writing thread.
AssinaturaCadastro AssinaCadastro(std::string classe, std::function<void()> aoMudar);
void CancelaAssinaturaCadastro(AssinaturaCadastro id);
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

}  // namespace qv::core
