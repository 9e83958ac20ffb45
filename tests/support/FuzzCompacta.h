#pragma once
// What the fuzz targets of compressed answers wrap a mutated document in, as a service sends it: a gzip or
// zlib stream, or a zip archive of one entry (deflated or stored), so that the unpacking and the reader
// behind it are both reached by every input.
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvfuzz {

// `janela` 16 + MAX_WBITS writes gzip, MAX_WBITS zlib, -MAX_WBITS raw deflate (a zip entry's data).
inline std::string Deflate(std::string_view dados, int janela) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, janela, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string saida(deflateBound(&z, static_cast<uLong>(dados.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  z.avail_in = static_cast<uInt>(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  const int r = deflate(&z, Z_FINISH);
  saida.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("deflate");
  return saida;
}

inline std::string Gzip(std::string_view dados) { return Deflate(dados, 16 + MAX_WBITS); }
inline std::string Zlib(std::string_view dados) { return Deflate(dados, MAX_WBITS); }

// A zip archive of one entry named `nome`: its local header (APPNOTE 4.3.7), its data, the central directory's
// entry and its end record.
inline std::string Zip(std::string_view dados, bool deflate, std::string_view nome = "documento.xml") {
  const std::string corpo = deflate ? Deflate(dados, -MAX_WBITS) : std::string(dados);
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(dados.data()), static_cast<uInt>(dados.size())));
  auto u16 = [](std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  const unsigned metodo = deflate ? 8 : 0;
  std::string z = "PK\x03\x04";
  u16(z, 20), u16(z, 0), u16(z, metodo), u16(z, 0), u16(z, 0x21);
  u32(z, crc), u32(z, static_cast<std::uint32_t>(corpo.size())), u32(z, static_cast<std::uint32_t>(dados.size()));
  u16(z, static_cast<unsigned>(nome.size())), u16(z, 0);
  z += nome;
  z += corpo;
  const auto central = static_cast<std::uint32_t>(z.size());
  std::string c = "PK\x01\x02";
  u16(c, 20), u16(c, 20), u16(c, 0), u16(c, metodo), u16(c, 0), u16(c, 0x21);
  u32(c, crc), u32(c, static_cast<std::uint32_t>(corpo.size())), u32(c, static_cast<std::uint32_t>(dados.size()));
  u16(c, static_cast<unsigned>(nome.size())), u16(c, 0), u16(c, 0), u16(c, 0), u16(c, 0), u32(c, 0), u32(c, 0);
  c += nome;
  z += c;
  z += "PK\x05\x06";
  u16(z, 0), u16(z, 0), u16(z, 1), u16(z, 1), u32(z, static_cast<std::uint32_t>(c.size())), u32(z, central);
  u16(z, 0);
  return z;
}

}  // namespace qvfuzz
