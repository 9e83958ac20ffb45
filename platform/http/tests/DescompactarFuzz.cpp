// Fuzz target of the unpacking of compressed answers: gzip and zlib streams and a zip archive's first entry,
// with the cap on what they may inflate to. The first byte picks the reader and how the rest reaches it: as
// bytes of its own (a damaged or forged stream), or as a document the harness compresses first, so that the
// inflating runs to its end, and damaged in one byte at a place the input gives (none for a zero mask).
// The second byte sets the cap, from 1 byte to 8 MB. A damaged stream or one past its cap is refused by
// exception; crashing, reading out of bounds, hanging or leaking is not.
#include "platform/http/Descompactar.h"
#include "tests/support/FuzzCompacta.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string Estraga(std::string compactado, const std::string& entrada) {
  if (entrada.size() < 3 || compactado.empty() || entrada[2] == 0) return compactado;
  const std::size_t pos =
      (static_cast<unsigned char>(entrada[0]) | static_cast<std::size_t>(static_cast<unsigned char>(entrada[1])) << 8) %
      compactado.size();
  compactado[pos] = static_cast<char>(compactado[pos] ^ entrada[2]);
  return compactado;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  qvfuzz::Escolha e;
  if (!qvfuzz::Escolhe(dados, tamanho, 9, e) || e.texto.empty()) return 0;
  const std::size_t limite = std::size_t{1} << (static_cast<unsigned char>(e.texto[0]) % 24);
  const std::string resto = e.texto.substr(1);
  // The damage's place and mask lead a document to be compressed; the document follows them.
  const std::string documento = resto.size() > 3 ? resto.substr(3) : std::string();
  qvfuzz::Tenta([&] {
    switch (e.leitor) {
      case 0: qv::platform::DescompactarGZip(resto, limite); break;
      case 1: qv::platform::DescompactarZip(resto, limite); break;
      case 2: qv::platform::DescompactarSeCompactado(resto, limite); break;
      case 3: qv::platform::DescompactarGZip(Estraga(qvfuzz::Gzip(documento), resto), limite); break;
      case 4: qv::platform::DescompactarGZip(Estraga(qvfuzz::Zlib(documento), resto), limite); break;
      case 5: qv::platform::DescompactarZip(Estraga(qvfuzz::Zip(documento, true), resto), limite); break;
      case 6: qv::platform::DescompactarZip(Estraga(qvfuzz::Zip(documento, false), resto), limite); break;
      case 7: qv::platform::DescompactarSeCompactado(Estraga(qvfuzz::Zip(documento, true), resto), limite); break;
      default: qv::platform::DescompactarGZip(qv::platform::CompactarGZip(documento, 1 + static_cast<unsigned char>(resto.empty() ? 0 : resto[0]) % 9), limite); break;
    }
  });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
