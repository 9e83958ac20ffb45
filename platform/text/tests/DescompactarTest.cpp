#include "platform/text/Descompactar.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using qv::platform::CompactarGZip;
using qv::platform::DescompactarGZip;
using qv::platform::DescompactarSeCompactado;
using qv::platform::DescompactarZip;

std::string Recusa(const std::function<std::string()>& f) {
  try {
    f();
  } catch (const qv::platform::EDescompactadoGrande& e) {
    return std::string("grande: ") + e.what();
  } catch (const std::runtime_error& e) {
    return std::string("corrompido: ") + e.what();
  }
  return "(lido)";
}

// A stream past the cap is refused as the readers refuse, a std::runtime_error in Portuguese (it was a
// std::length_error, a logic_error that the readers' handlers of runtime_error let through); so is a damaged
// one. What fits reads.
TEST(Descompactar, RefusalsAreTheReadersOwnInPortuguese) {
  const std::string bomba = CompactarGZip(std::string(1 << 20, 'a'));
  const std::string armazenado = std::string("PK\x03\x04", 4) + std::string(14, '\0') + std::string("\x00\x00\x10\x00", 4) +
                                 std::string(8, '\0');
  EXPECT_EQ(Recusa([&] { return DescompactarGZip(bomba, 4096); }),
            "grande: O conteúdo compactado passa de 4096 bytes quando descompactado, o máximo que se lê: foi recusado.");
  EXPECT_EQ(Recusa([&] { return DescompactarSeCompactado(bomba, 4096); }).rfind("grande: O conteúdo compactado", 0), 0u);
  EXPECT_EQ(Recusa([&] { return DescompactarGZip(bomba.substr(0, bomba.size() / 2), 2 << 20); }),
            "corrompido: Conteúdo compactado incompleto");
  EXPECT_EQ(Recusa([&] { return DescompactarZip(armazenado, 4096); }), "corrompido: Arquivo zip incompleto");
  EXPECT_EQ(DescompactarGZip(bomba, 2 << 20).size(), std::size_t{1} << 20);
}

}  // namespace
