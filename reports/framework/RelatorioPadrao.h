#pragma once
// The frame every client report inherits (`ppRelatorio`) and the house style (`AlteraCorShape`):
// A4 with 6.35 mm margins; a title band with the logo, the title, the filter caption, the page
// number and the printing date; a teal page header with the column captions; a zebra detail; a
// page summary rule; a footer with the company's name and CNPJ and "Página n de m".
#include "platform/report/DataReport.h"

#include <string>
#include <vector>

namespace qv::reports {

struct TColuna {
  std::string legenda;
  std::string campo;
  double peso = 1;  // share of the printable width
  std::string formato;
  report::Align alinhamento = report::Align::Left;
};

struct TOpcoesQuadro {
  bool paisagem = false;
  std::string impressoEm;  // the printing date and time; empty: now
  std::string logo;        // the logo file; empty: Imagens/Logo.png under the install root
};

report::DataReport ppRelatorio(const std::string& titulo, const TOpcoesQuadro& opcoes = {});
// Captions into the page header and fields into the detail, spread by weight.
void Colunas(report::DataReport& r, const std::vector<TColuna>& colunas);
// A group on `campo`: its header shows `legenda` and the value; its footer counts the records.
report::Group& AdicionaGrupo(report::DataReport& r, const std::string& campo, const std::string& legenda);
// The house style over every band, sub-reports included: fonts, colours by band and group level,
// the zebra shape of the detail, the logo shown only when its file exists. A report whose `styled`
// is false is left as it is.
void AlteraCorShape(report::DataReport& r);

// Colours of the style (RGB).
constexpr std::uint32_t kTeal = 0x008080;
constexpr std::uint32_t kGrupoNivel0 = 0x81C0C0;
constexpr std::uint32_t kGrupoNivel2 = 0x5FAFAF;
constexpr std::uint32_t kZebra = 0xF2F2F2;

}  // namespace qv::reports
