#include "platform/text/Arquivo.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace qv::text {

std::optional<std::string> LeArquivo(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  // The size only saves the growing of the buffer: a file under /proc tells none and a file may
  // grow while it is read, so reading goes on to the end either way.
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
  std::string dados(ec ? 0 : static_cast<std::size_t>(tamanho), '\0');
  in.read(dados.data(), static_cast<std::streamsize>(dados.size()));
  dados.resize(static_cast<std::size_t>(in.gcount()));
  for (std::array<char, 16384> bloco; in;) {
    in.read(bloco.data(), bloco.size());
    dados.append(bloco.data(), static_cast<std::size_t>(in.gcount()));
  }
  // A folder opens on some systems and fails on its first read.
  if (in.bad()) return std::nullopt;
  return dados;
}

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

}  // namespace qv::text
