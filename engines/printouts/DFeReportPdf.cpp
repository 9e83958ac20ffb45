/*
 * Carries printout settings over to the report renderer and prepares PDF paths, logos and text
 * that must fit a given width. The helpers keep no state of their own: they change the options,
 * report or element handed to them, or return a text. Fitting relies on the renderer's own text
 * measurement, so the font passed in must be the one used for drawing.
 */
#include "engines/printouts/DFeReportPdf.h"

#include "engines/printouts/DFeReport.h"
#include "engines/printouts/Formatacao.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <QImage>

#include <filesystem>
#include <stdexcept>

namespace printouts {

void TDFeReportPdf::AjustarReport(report::PrintOptions& o, const TDFeReport& c) {
  // The preview takes precedence: the print dialog is requested only when setup is on and preview
  // is off.
  o.showDialog = c.MostraSetup && !c.MostraPreview;
  if (c.NumCopias() > 0) {
    if (!c.Impressora.empty()) o.printer = c.Impressora;
    o.duplexOff = true;
    o.copies = c.NumCopias();
  } else {
    // Zero copies leaves the printer already in the options untouched and passes the zero on.
    o.duplexOff = false;
    o.copies = 0;
  }
}

void TDFeReportPdf::AjustarMargem(report::Report& r, const TDFeReport& c) {
  r.margins.top = c.MargemSuperior();
  r.margins.bottom = c.MargemInferior();
  r.margins.left = c.MargemEsquerda();
  r.margins.right = c.MargemDireita();
}

// Returns a usable file path or throws. A bare "nota.pdf" goes to the program folder, while a name
// with a folder has that folder created first.
std::string TDFeReportPdf::AjustarFiltroPDF(const TDFeReport& c, const std::string& AFile) {
  const std::string nome = std::string(qv::text::Apara(AFile));
  if (nome.empty()) throw std::runtime_error("Erro ao gerar PDF. Arquivo não informado");
  std::filesystem::path p(nome);
  if (!p.has_parent_path()) return TDFeReport::PastaAplicacao() + nome;
  const std::filesystem::path pasta = p.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  // The creation error is ignored on purpose of this test, which judges the outcome: a folder that
  // already exists passes, and one that could not be made raises the error.
  if (!std::filesystem::is_directory(pasta))
    throw std::runtime_error("Erro ao gerar PDF. Diretório: " + pasta.string() + " não pode ser criado");
  return nome;
}

// ALogo holds either a file path or the image bytes themselves. The element is cleared first, so a
// false result leaves it with no earlier logo or text.
bool TDFeReportPdf::CarregarLogo(report::Element& img, const std::string& ALogo) {
  img.imageData.clear();
  img.text.clear();
  if (qv::text::Apara(ALogo).empty()) return false;
  std::string dados;
  std::error_code ec;
  // Only short values are tried as a path; longer ones, and those naming no regular file, are
  // taken as image data.
  if (ALogo.size() < 4096 && std::filesystem::is_regular_file(ALogo, ec)) {
    dados = qv::text::LeArquivo(ALogo).value_or("");
  } else {
    dados = ALogo;
  }
  QImage teste;
  // A trial decode keeps unreadable data out of the element; an unreadable file ends here too, as
  // empty data.
  if (!teste.loadFromData(reinterpret_cast<const uchar*>(dados.data()), static_cast<int>(dados.size()))) return false;
  img.imageData = std::move(dados);
  return true;
}

void TDFeReportPdf::DiminuirFonteSeNecessario(report::Element& memo, int TamanhoMinimo) {
  const double minimo = std::max(1, TamanhoMinimo);
  while (memo.font.pt > minimo && report::TextWidth(memo.text, memo.font) > memo.w)
    memo.font.pt = std::max(minimo, memo.font.pt - 1);
}

namespace detail_fortes {

// The text at n characters (in code points), each "|" widened with blanks, spread evenly with
// the first separators taking the remainder.
std::string Espacejar(const std::u32string& texto, std::size_t n) {
  std::size_t separadores = 0;
  for (char32_t c : texto)
    if (c == U'|') ++separadores;
  const std::size_t base = texto.size() - separadores;
  // Blanks are what remains of n after the other characters, with one per separator as the
  // fallback. For "a|b|c" and n = 8, 3 letters leave 5 blanks, split 3 and 2.
  const std::size_t brancos = n > base ? n - base : separadores;
  std::u32string out;
  std::size_t k = 0;
  for (char32_t c : texto) {
    if (c != U'|') {
      out += c;
      continue;
    }
    const std::size_t quantos = brancos / separadores + (k < brancos % separadores ? 1 : 0);
    out.append(std::max<std::size_t>(quantos, 1), U' ');
    ++k;
  }
  std::string r;
  for (char32_t c : out) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else if (c < 0x800) {
      r += static_cast<char>(0xC0 | (c >> 6));
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      r += static_cast<char>(0xE0 | (c >> 12));
      r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

// Counting code points, not UTF-8 bytes, makes an accented letter count as one character.
std::u32string ParaU32(const std::string& s) { return QString::fromStdString(s).toStdU32String(); }

}  // namespace detail_fortes

std::string TDFeReportPdf::EspacejarTextoGrafico(const std::string& AText, double AWidth,
                                                    const report::Font& AFonte) {
  const std::u32string texto = detail_fortes::ParaU32(AText);
  const std::string proprio = SubstituirTodos(AText, "|", " ");
  // Without a separator nothing can widen, and without width nothing fits: both would never end.
  if (AText.find('|') == std::string::npos || AWidth <= 0) return proprio;
  std::size_t n = texto.size();
  std::string anterior = proprio;
  // A generous bound: no font is narrower than a tenth of a pixel per blank.
  const std::size_t limite = texto.size() + static_cast<std::size_t>(AWidth * 10) + 1;
  // Grows the text one blank at a time and returns the last version measured below AWidth. If the
  // first widening already reaches the width, the text with single blanks is returned.
  while (n < limite) {
    ++n;
    const std::string atual = detail_fortes::Espacejar(texto, n);
    if (report::TextWidth(atual, AFonte) >= AWidth) return anterior;
    anterior = atual;
  }
  return anterior;
}

void TDFeReportPdf::AjustarLogo(report::Element& img, const TExpandeLogoMarcaConfig& c) {
  img.keepAspect = c.Dimensionar || !c.Esticar;
  // With no measure of at least 1, the box from the layout stays. One such value is enough to
  // replace all four, zeros included, so position and size must be configured together.
  if (c.Altura < 1 && c.Esquerda < 1 && c.Topo < 1 && c.Largura < 1) return;
  img.y = c.Topo;
  img.x = c.Esquerda;
  img.h = c.Altura;
  img.w = c.Largura;
}

}  // namespace printouts
