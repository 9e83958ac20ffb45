/*
 * Inflates gzip, zlib and zip data and writes gzip, with input and output held whole in memory. A
 * dispatcher reads the leading bytes and picks a path; the zip path first finds where the first
 * entry's body starts. Deflated data from either path ends in one zlib loop, which differs only in
 * the window value passed to it. The caller's cap is tested there as output grows, and for a
 * stored zip entry against the declared size before the copy.
 */
#include "platform/text/Descompactar.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace qv::platform {

namespace {

// `janela`: 32 + MAX_WBITS detects gzip or zlib; -MAX_WBITS is raw deflate (a zip entry).
std::string Inflar(std::string_view dados, std::size_t limite, int janela) {
  z_stream zs{};
  if (inflateInit2(&zs, janela) != Z_OK) throw EDescompactar("Erro ao iniciar a descompactação");
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  zs.avail_in = static_cast<uInt>(dados.size());
  std::string out;
  char buf[16384];
  int ret = Z_OK;
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    // The whole buffer is offered again on each turn, so what zlib left unused gives the number of
    // bytes produced.
    zs.avail_out = sizeof buf;
    ret = inflate(&zs, Z_NO_FLUSH);
    // Empty input ends here too: zlib can make no progress and answers Z_BUF_ERROR, which is
    // neither of the two accepted results.
    if (ret != Z_OK && ret != Z_STREAM_END) {
      inflateEnd(&zs);
      throw EDescompactar("Conteúdo compactado inválido");
    }
    out.append(buf, sizeof buf - zs.avail_out);
    // Tested after each append, so the text passes the cap by at most one buffer (16384 bytes)
    // before the refusal; exactly `limite` bytes are accepted.
    if (out.size() > limite) {
      inflateEnd(&zs);
      throw EDescompactadoGrande("O conteúdo compactado passa de " + std::to_string(limite) +
                                 " bytes quando descompactado, o máximo que se lê: foi recusado.");
    }
    // Input used up with room still left in the buffer means the stream was cut short. With a full
    // buffer zlib may hold more output, so the loop goes on.
    if (ret == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      inflateEnd(&zs);
      throw EDescompactar("Conteúdo compactado incompleto");
    }
  } while (ret != Z_STREAM_END);
  // Bytes after the end of the stream are not looked at. The zip path needs this, because its view
  // runs on past the entry's data.
  inflateEnd(&zs);
  return out;
}

// The casts to unsigned char keep bytes from 0x80 up from turning negative. The caller must make
// sure that p + 1 is inside `d`.
unsigned Le16(std::string_view d, std::size_t p) {
  return static_cast<unsigned char>(d[p]) | static_cast<unsigned>(static_cast<unsigned char>(d[p + 1])) << 8;
}

std::uint32_t Le32(std::string_view d, std::size_t p) { return Le16(d, p) | static_cast<std::uint32_t>(Le16(d, p + 2)) << 16; }

bool Comeca(std::string_view d, std::initializer_list<unsigned char> assinatura) {
  if (d.size() < assinatura.size()) return false;
  std::size_t i = 0;
  for (unsigned char b : assinatura)
    if (static_cast<unsigned char>(d[i++]) != b) return false;
  return true;
}

}  // namespace

std::string DescompactarGZip(std::string_view dados, std::size_t limite) { return Inflar(dados, limite, 32 + MAX_WBITS); }

std::string CompactarGZip(std::string_view dados, int nivel) {
  z_stream z{};
  // 16 + MAX_WBITS writes the gzip header and trailer around the deflate stream.
  if (deflateInit2(&z, nivel, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("Erro ao iniciar a compactação");
  // deflateBound gives the most that a single Z_FINISH call can need, so one call must reach
  // Z_STREAM_END; any other result is raised as an error below.
  std::string saida(deflateBound(&z, static_cast<uLong>(dados.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  z.avail_in = static_cast<uInt>(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  const int r = deflate(&z, Z_FINISH);
  saida.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("Erro ao compactar os dados");
  return saida;
}

std::string DescompactarZip(std::string_view dados, std::size_t limite) {
  // The local header of the first entry: signature, version, flags, method, ..., name and extra lengths.
  if (dados.size() < 30 || !Comeca(dados, {0x50, 0x4B, 0x03, 0x04})) throw EDescompactar("Arquivo zip inválido");
  const unsigned metodo = Le16(dados, 8);
  const std::uint32_t tamanho = Le32(dados, 18);
  // The name and the extra field follow the 30 fixed bytes: a name of 8 and an extra field of 4
  // put the data at 42. Both lengths come from the file, hence the test against the size before
  // the cut.
  const std::size_t inicio = 30 + static_cast<std::size_t>(Le16(dados, 26)) + Le16(dados, 28);
  if (inicio > dados.size()) throw EDescompactar("Arquivo zip inválido");
  const std::string_view corpo = dados.substr(inicio);
  // Stored data has no end mark, so the header's size delimits it; deflated data marks its own end
  // and `tamanho` is not used for it.
  if (metodo == 0) {
    if (tamanho > corpo.size()) throw EDescompactar("Arquivo zip incompleto");
    if (tamanho > limite)
      throw EDescompactadoGrande("O conteúdo compactado passa de " + std::to_string(limite) +
                                 " bytes quando descompactado, o máximo que se lê: foi recusado.");
    return std::string(corpo.substr(0, tamanho));
  }
  if (metodo != 8) throw EDescompactar("Método de compactação do zip não suportado: " + std::to_string(metodo));
  return Inflar(corpo, limite, -MAX_WBITS);
}

std::string DescompactarSeCompactado(std::string_view dados, std::size_t limite) {
  if (Comeca(dados, {0x1F, 0x8B, 0x08}) || Comeca(dados, {0x78, 0x9C})) return DescompactarGZip(dados, limite);
  if (Comeca(dados, {0x50, 0x4B, 0x03, 0x04})) return DescompactarZip(dados, limite);
  // With none of the signatures the bytes are copied whole, and `limite` plays no part.
  return std::string(dados);
}

}  // namespace qv::platform
