#include "platform/os/GravacaoInteira.h"

#include <fstream>
#include <system_error>

namespace qv::os {

bool GravaInteiro(const std::filesystem::path& arquivo, std::string_view dados) {
  std::filesystem::path parcial = arquivo;
  parcial += ".part";
  bool ok;
  {
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    out.write(dados.data(), static_cast<std::streamsize>(dados.size()));
    ok = static_cast<bool>(out.flush());
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(parcial, arquivo, ec);
  if (!ok || ec) {
    std::filesystem::remove(parcial, ec);
    return false;
  }
  return true;
}

}  // namespace qv::os
