#pragma once
// The edit lock's pieces that the writes and the release of a workstation's locks at start share: the lock
// column of a class, the condition that names one taking of the lock, and the workstation's notes of the
// locks it holds.

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::core {

class TCampos;
class TClasseBase;

namespace bloqueio_detail {

// The class's lock column; nullptr for a class that takes no lock.
const TCampos* CampoBloqueio(const TClasseBase& objeto);
// The condition that holds while the lock is still the one taken at `marca`.
std::string DaMarca(std::int64_t marca);
// The workstation's notes: one section per class, its locked code and the lock's time.
std::filesystem::path Notas();

}  // namespace bloqueio_detail

}  // namespace qv::core
