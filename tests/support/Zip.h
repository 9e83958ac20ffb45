#pragma once
// Reading a zip file back in tests, without a tool: workbooks are zips of XML parts.

#include <zlib.h>

#include <map>
#include <string>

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

}  // namespace qvtest
