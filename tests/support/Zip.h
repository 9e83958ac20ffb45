#pragma once
// Reading a zip file back in tests, without a tool, and writing one of given members: workbooks are zips
// of XML parts.

#include <zlib.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// The members of a zip file by name, inflated: enough to read a workbook back.
inline std::map<std::string, std::string> MembrosZip(const std::string& z) {
  auto u16 = [&](std::size_t p) {
    return static_cast<unsigned>(static_cast<unsigned char>(z[p]) | static_cast<unsigned char>(z[p + 1]) << 8);
  };
  auto u32 = [&](std::size_t p) { return u16(p) | u16(p + 2) << 16; };
  std::map<std::string, std::string> out;
  const std::size_t fim = z.rfind(std::string("PK\x05\x06", 4));
  if (fim == std::string::npos) return out;
  std::size_t p = u32(fim + 16);
  for (unsigned n = u16(fim + 10); n > 0; --n) {
    const unsigned metodo = u16(p + 10), tamanho = u32(p + 20), real = u32(p + 24);
    const unsigned nome = u16(p + 28), extra = u16(p + 30), comentario = u16(p + 32), local = u32(p + 42);
    const std::string arquivo = z.substr(p + 46, nome);
    const std::size_t dados = local + 30 + u16(local + 26) + u16(local + 28);
    std::string conteudo(real, '\0');
    if (metodo == 0) {
      conteudo = z.substr(dados, tamanho);
    } else {
      z_stream s{};
      inflateInit2(&s, -15);
      s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + dados));
      s.avail_in = tamanho;
      s.next_out = reinterpret_cast<Bytef*>(conteudo.data());
      s.avail_out = real;
      inflate(&s, Z_FINISH);
      inflateEnd(&s);
    }
    out[arquivo] = conteudo;
    p += 46 + nome + extra + comentario;
  }
  return out;
}

// A zip of these members, in order, stored without compression (the format's method 0, its local headers,
// central directory and end record) or deflated (method 8): what a test, a benchmark or a fuzz target hands a
// reader of packages, the deflated one as small as a bomb comes.
inline std::string ZipDeMembros(const std::vector<std::pair<std::string, std::string>>& membros, bool deflado) {
  std::string z, central;
  auto u16 = [](std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::string& s, unsigned long v) {
    u16(s, static_cast<unsigned>(v & 0xFFFF));
    u16(s, static_cast<unsigned>((v >> 16) & 0xFFFF));
  };
  for (const auto& membro : membros) {
    const std::string& nome = membro.first;
    const std::string& original = membro.second;
    std::string dados = original;
    if (deflado) {
      // Raw deflate (no zlib header), as a zip member holds it.
      z_stream zs{};
      deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
      dados.assign(deflateBound(&zs, static_cast<uLong>(original.size())) + 16, '\0');
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(original.data()));
      zs.avail_in = static_cast<uInt>(original.size());
      zs.next_out = reinterpret_cast<Bytef*>(dados.data());
      zs.avail_out = static_cast<uInt>(dados.size());
      deflate(&zs, Z_FINISH);
      dados.resize(zs.total_out);
      deflateEnd(&zs);
    }
    const unsigned long crc =
        crc32(0, reinterpret_cast<const Bytef*>(original.data()), static_cast<uInt>(original.size()));
    const unsigned long local = z.size();
    auto cabecalho = [&](std::string& s, bool noCentral) {
      u32(s, noCentral ? 0x02014b50 : 0x04034b50);
      if (noCentral) u16(s, 20);  // made by
      u16(s, 20);                 // needed to extract
      u16(s, 0);                  // flags
      u16(s, deflado ? 8 : 0);    // deflated or stored
      u16(s, 0);                  // time
      u16(s, 0x21);               // date: 1980-01-01
      u32(s, crc);
      u32(s, dados.size());
      u32(s, original.size());
      u16(s, static_cast<unsigned>(nome.size()));
      u16(s, 0);  // extra
      if (noCentral) {
        u16(s, 0);  // comment
        u16(s, 0);  // disk
        u16(s, 0);  // internal attributes
        u32(s, 0);  // external attributes
        u32(s, local);
      }
      s += nome;
    };
    cabecalho(z, false);
    z += dados;
    cabecalho(central, true);
  }
  const unsigned long inicio = z.size();
  z += central;
  u32(z, 0x06054b50);
  u16(z, 0);
  u16(z, 0);
  u16(z, static_cast<unsigned>(membros.size()));
  u16(z, static_cast<unsigned>(membros.size()));
  u32(z, central.size());
  u32(z, inicio);
  u16(z, 0);
  return z;
}

inline std::string ZipArmazenado(const std::vector<std::pair<std::string, std::string>>& membros) {
  return ZipDeMembros(membros, false);
}
inline std::string ZipDeflado(const std::vector<std::pair<std::string, std::string>>& membros) {
  return ZipDeMembros(membros, true);
}

}  // namespace qvtest
