// The text routines of the engine's vocabulary that belong to no enumeration: the service description of
// TabServicos.txt, the identifier of a note's files and the plain-text cut of an XML element.
#include "nfse/provider/core/NFSeXConversao.h"

#include "engines/core/DFeAuxiliar.h"
#include "platform/data/Utf8.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace nfse::provider::NFSeXConversao {

namespace detail_textos_nfsex {

// Blanks and control characters at both ends.
std::string_view AparaControle(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// UTF-16 code units (little or big endian) after their byte-order mark, as UTF-8.
std::string Utf16ParaUtf8(std::string_view bytes, bool bigEndian) {
  std::string r;
  const auto unidade = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unidade(i);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t baixo = unidade(i + 2);
      if (baixo >= 0xDC00 && baixo < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
        i += 2;
      }
    }
    qv::data::utf8::Append(r, cp);
  }
  return r;
}

// The file as UTF-8 text: a byte-order mark tells UTF-8 or UTF-16; without one, bytes that are no UTF-8
// are read as the Windows ANSI code page the file was written in.
std::string LerTexto(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw std::runtime_error("Não foi possível ler o arquivo: " + arquivo);
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string texto = ss.str();
  if (texto.starts_with("\xEF\xBB\xBF")) return texto.substr(3);
  if (texto.starts_with("\xFF\xFE")) return Utf16ParaUtf8(std::string_view(texto).substr(2), false);
  if (texto.starts_with("\xFE\xFF")) return Utf16ParaUtf8(std::string_view(texto).substr(2), true);
  return qv::text::Utf8Valido(texto) ? texto : qv::text::Windows1252ParaUtf8(texto);
}

std::size_t Procura(std::string_view texto, std::string_view sub, std::size_t de, bool semCaixa) {
  if (!semCaixa) return texto.find(sub, de);
  const std::string t = qv::text::Minusculas(texto), s = qv::text::Minusculas(sub);
  return t.find(s, de);
}

// The cut of steps 2 to 6 on 0-based positions. With `exato` the start tag must be the name followed by a
// blank or ">" (the prefixed look-up), letter case ignored.
std::string Cortar(std::string_view xml, std::string_view nome, bool inteiro, bool exato) {
  const std::string abre = "<" + std::string(nome);
  std::size_t inicio = Procura(xml, abre, 0, exato);
  if (exato) {
    while (inicio != std::string_view::npos) {
      const std::size_t depois = inicio + abre.size();
      if (depois < xml.size() && (xml[depois] == ' ' || xml[depois] == '>')) break;
      inicio = Procura(xml, abre, inicio + 1, true);
    }
  }
  if (inicio == std::string_view::npos) return {};
  std::size_t fim;
  if (inteiro) {
    const std::size_t fecha = Procura(xml, "/" + std::string(nome), 0, exato);
    // No end tag: nothing to cut, whatever the arithmetic of the position would select.
    if (fecha == std::string_view::npos || fecha < inicio) return {};
    fim = fecha + nome.size() + 2;  // just past the end tag's ">"
  } else {
    const std::size_t maior = xml.find('>', inicio);
    if (maior == std::string_view::npos) return {};
    inicio = maior + 1;
    const std::size_t fecha = Procura(xml, "/" + std::string(nome) + ">", 0, exato);
    if (fecha == std::string_view::npos) return {};
    fim = fecha - 1;  // the end tag's "<"
  }
  if (fim <= inicio) return {};
  return std::string(xml.substr(inicio, fim - inicio));
}

}  // namespace detail_textos_nfsex

std::string DescricaoServicoDoArquivoTab(std::string_view codigo) {
  if (codigo.empty()) return {};
  return DescricaoServicoDoArquivoTab(codigo, (qv::os::InstallRoot::PastaPrograma() / "TabServicos.txt").string());
}

std::string DescricaoServicoDoArquivoTab(std::string_view codigo, const std::string& arquivo) {
  std::error_code ec;
  if (codigo.empty() || !std::filesystem::is_regular_file(arquivo, ec)) return {};
  std::istringstream linhas(detail_textos_nfsex::LerTexto(arquivo));
  std::string linha;
  while (std::getline(linhas, linha)) {
    const std::size_t p = linha.find(codigo);
    if (p == std::string::npos) continue;
    linha.erase(p, codigo.size());
    if (const std::string_view r = detail_textos_nfsex::AparaControle(linha); !r.empty()) return std::string(r);
  }
  return {};
}

std::string MontarIdArquivoNota(int codigoUF, std::string_view cnpj, int numero2, dfe::TDateTime data,
                                std::int64_t numeroNota) {
  using dfeAuxiliar::PoeZeros;
  return PoeZeros(std::to_string(codigoUF), 2) + dfe::FormatDateTime("yymm", data) + std::string(cnpj) +
         PoeZeros(std::to_string(numero2), 2) + PoeZeros(std::to_string(numeroNota), 15);
}

std::string ExtrairTextoDoElemento(std::string_view xml, std::string_view nome, bool elementoInteiro,
                                   bool permitirPrefixo) {
  const std::string abre = "<" + std::string(nome);
  const bool achou = xml.find(abre) != std::string_view::npos;
  // Content mode needs the end tag as well before it gives up on the name as written.
  const bool fechado = elementoInteiro ? achou
                                       : achou && xml.find("/" + std::string(nome) + ">") != std::string_view::npos;
  if (fechado || !permitirPrefixo) return detail_textos_nfsex::Cortar(xml, nome, elementoInteiro, false);

  const std::size_t doisPontos = xml.find(":" + std::string(nome));
  if (doisPontos == std::string_view::npos || doisPontos == 0) return {};
  const std::size_t menor = xml.rfind('<', doisPontos);
  const std::size_t de = menor == std::string_view::npos ? 0 : menor + 1;
  const std::string prefixado = std::string(xml.substr(de, doisPontos - de)) + ":" + std::string(nome);
  return detail_textos_nfsex::Cortar(xml, prefixado, elementoInteiro, true);
}

}  // namespace nfse::provider::NFSeXConversao
