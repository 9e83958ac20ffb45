#pragma once
// The municipalities whose service invoices go through the provider engine (Santa Maria on the
// national standard), and what differs between them in the driver; every other municipality uses the
// classic engine.

#include <string_view>

namespace qv::core {

struct MunicipioNFSeX {
  int ibge;
  std::string_view nome;
  bool envioUnitario;    // one RPS per request; the others let the engine choose
  bool rpsComAnoNaConsulta;  // the RPS is queried as the issue year and 11 digits
};

inline constexpr MunicipioNFSeX kMunicipiosNFSeX[] = {
    {3163201, "São José do Alegre", true, true},
    {3205002, "Serra", false, false},
    // On the national standard: one DPS a request, found by its key.
    {4316907, "Santa Maria", true, false},
};

inline constexpr const MunicipioNFSeX* MunicipioDoProvedor(int ibge) {
  for (const auto& m : kMunicipiosNFSeX)
    if (m.ibge == ibge) return &m;
  return nullptr;
}

}  // namespace qv::core
