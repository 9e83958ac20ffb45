/*
 * Holds the CF-e model's life cycle: clearing it, reading it from XML or a file, and writing it
 * back. Reading and generating both store the text in FXMLOriginal, which AsXMLString and
 * SaveToFile then reuse, so the fields and the stored text can differ after an edit.
 */
#include "fiscal/sat/engine/CFe.h"

#include "fiscal/engine/DFeException.h"
#include "fiscal/sat/engine/CFeR.h"
#include "fiscal/sat/engine/CFeW.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sat {

// The whole part of dhEmi is the day and the fraction is the time: 45000.75 is day 45000 at 18:00.
// Each setter replaces its own half and keeps the other, so they can be called in either order.
dfe::TDateTime Tide::dEmi() const { return std::floor(dhEmi); }
dfe::TDateTime Tide::hEmi() const { return dhEmi - std::floor(dhEmi); }
void Tide::SetdEmi(dfe::TDateTime data) { dhEmi = std::floor(data) + hEmi(); }
void Tide::SethEmi(dfe::TDateTime hora) { dhEmi = dEmi() + (hora - std::floor(hora)); }

void Tide::ClearSessao() {
  cNF = 0;
  nCFe = 0;
  dhEmi = 0;
  cDV = 0;
  assinaturaQRCODE.clear();
}

void TCFe::Clear() {
  infCFe.Clear();
  ide.Clear();
  Emit.Clear();
  ClearSessao();
}

// Prepares for the next sale. The issuer, infCFe and the ide fields that Tide::ClearSessao leaves
// alone survive, so they need not be set again.
void TCFe::ClearSessao() {
  FXMLOriginal.clear();
  NomeArquivo.clear();
  ide.ClearSessao();
  Dest = TDest();
  Entrega = TEntrega();
  Det.Clear();
  Total = TTotal();
  Pagto.Clear();
  InfAdic.infCpl.clear();
  InfAdic.obsFisco.Clear();
  obsFisco.Clear();
  signature.Clear();
}

// Returns the stored text while there is one; after changing fields, call GerarXML to have them
// written.
std::string TCFe::AsXMLString() { return FXMLOriginal.empty() ? GerarXML(false) : FXMLOriginal; }

namespace {

bool Utf8Valido(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte calls for, and 9 marks a byte that
    // cannot start a character.
    std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    if (n == 9 || i + n >= s.size() + (n == 0)) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

// The device and older tools send either UTF-8 (declared at the top) or Windows-1252 text; the
// model always holds UTF-8. The code page is fixed: the process locale never decides it.
void TCFe::SetXMLString(std::string_view AValue) {
  // The declaration alone is not trusted. A Windows-1252 "é" is the single byte E9, which in UTF-8
  // calls for two continuation bytes; followed by "<" it fails the check and the text is converted
  // instead.
  std::string texto = qv::text::DeclaraUtf8(AValue) && Utf8Valido(AValue) ? qv::text::SemDeclaracaoXml(AValue)
                                                                         : qv::text::Windows1252ParaUtf8(AValue);
  TCFeR leitor(*this);
  leitor.Leitor.Arquivo = std::move(texto);
  leitor.LerXml();
  // Keeps the caller's exact bytes, not the converted text, and only once reading has succeeded.
  FXMLOriginal = std::string(AValue);
}

std::string TCFe::GerarXML(bool ApenasTagsAplicacao) {
  TCFeW escritor(*this);
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.Opcoes.AjustarTagNro = AjustarTagNro;
  escritor.GerarXml(ApenasTagsAplicacao);
  FXMLOriginal = qv::text::ComDeclaracaoXml(escritor.Gerador.ArquivoFormatoXML);
  return FXMLOriginal;
}

bool TCFe::LoadFromFile(const std::string& AFileName) {
  std::ifstream in(AFileName, std::ios::binary);
  if (!in) throw dfe::EArquivo("Arquivo: " + AFileName + " não encontrado.");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The byte order mark goes first, so that the XML declaration is at the very start when it is
  // looked for.
  SetXMLString(qv::text::SemBom(bytes));
  NomeArquivo = AFileName;
  return true;
}

bool TCFe::SaveToFile(const std::string& AFileName) {
  if (AFileName.empty()) return true;
  std::string texto = AsXMLString();
  if (!texto.empty()) {
    std::ofstream out(AFileName, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(texto.data(), static_cast<std::streamsize>(texto.size())))
      throw dfe::EArquivo("Não foi possível gravar o arquivo: " + AFileName);
  }
  NomeArquivo = AFileName;
  return true;
}

}  // namespace sat
