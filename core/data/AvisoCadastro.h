#pragma once
// Which registers this program wrote: a class's rows inserted, changed or deleted. A list read from a
// register when its window opened subscribes to the register's class and is read again, so a row
// added in another window while that one is open shows up in it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv::core {

using AssinaturaCadastro = std::uint64_t;

// `aoMudar` runs after each write of class `classe` (its statements sent), on the writing thread.
AssinaturaCadastro AssinaCadastro(std::string classe, std::function<void()> aoMudar);
void CancelaAssinaturaCadastro(AssinaturaCadastro id);
// Called by the record layer after a write of `classe`.
void AvisaCadastro(std::string_view classe);

}  // namespace qv::core
