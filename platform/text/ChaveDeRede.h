#pragma once
// Whether a number is a key the server drew for a network's record. A network's keys are of its key
// space, space × 2^32 + n with a space of 2 or more (the server's layout of the keys), so every one is
// 2^33 or more; the keys below are the owner's own numbering, and the codes and numbers a company's
// records are known by (numbered per company, in 32-bit columns) lie far below. A key is what no user
// reads: the house's grids, read-only boxes, printouts and receipts show nothing in its place.

#include <cstdint>

namespace qv::text {

inline constexpr std::int64_t kMenorChaveDeRede = std::int64_t{1} << 33;

inline constexpr bool ChaveDeRede(std::int64_t valor) { return valor >= kMenorChaveDeRede; }

}  // namespace qv::text
