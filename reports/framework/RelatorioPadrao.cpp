/*
 * Builds a report definition in memory and then dresses it in the house style. A caller makes the
 * frame with ppRelatorio, fills it through Colunas and AdicionaGrupo, and runs AlteraCorShape
 * last, since the styling reaches only the elements present by then. Bands are found again by
 * name, so ppHeaderBand must read the same where it is created and where it is looked up.
 */
#include "reports/framework/RelatorioPadrao.h"

#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"

#include <QDateTime>
#include <QFile>

namespace qv::reports {

namespace padrao_detail {

using report::Align;
using report::BandKind;
using report::Element;
using report::Font;
using report::MmToPx;

Font Segoe(double pt, bool bold = false) { return Font{"Segoe UI", pt, bold, false}; }
Font Semibold(double pt) { return Font{"Segoe UI Semibold", pt, false, false}; }

bool Texto(const Element& e) { return e.kind == report::ElementKind::Label || e.kind == report::ElementKind::Memo; }

// The renderer does not clip a caption to its box: one wider than its column would print over the
// next column's, so its type is made smaller until it fits (no smaller than 6 pt).
void CabeNaColuna(Element& e) {
  while (e.font.pt > 6 && report::TextWidth(e.text, e.font) > e.w) e.font.pt -= 0.5;
}

// The outermost group prints white because Estilo fills its box; deeper groups have no fill and
// need darker text. At level 2 the caption takes kGrupoNivel2 while the value beside it stays
// black.
std::uint32_t CorNivel(int nivel, bool campo) {
  if (nivel == 0) return 0xFFFFFF;
  if (nivel == 1) return kTeal;
  if (nivel == 2 && !campo) return kGrupoNivel2;
  return 0x000000;
}

// Restyles each element by its kind, the band's role and the group level. Text in roles without a
// branch here, such as the title and the group footers, keeps the font it was built with, so that
// font must be set where the element is created.
void Estilo(report::DataReport& r) {
  using Role = report::DataReport::Role;
  r.ForEachBand([&r](report::Band& b, Role papel, int nivel) {
    for (Element& e : b.elements) {
      if (Texto(e)) {
        const bool campo = !e.field.empty();
        if (papel == Role::PageHeader || papel == Role::ColumnHeader) {
          if (!campo) {
            // The size returns to 9 pt before the fitting, so a second styling pass ends where the
            // first did. A caption too wide at 9 tries 8.5, then 8, and stops at 6 even if it is
            // still too wide.
            e.font = Semibold(9), e.font.bold = true, e.color = 0xFFFFFF;
            if (papel == Role::ColumnHeader) CabeNaColuna(e);
          }
        } else if (papel == Role::GroupHeader) {
          e.font = Segoe(8, true);
          e.color = CorNivel(nivel, campo);
        } else if (papel == Role::Detail && campo) {
          e.font = Segoe(8);
        }
      } else if (e.kind == report::ElementKind::Box) {
        if (papel == Role::Title || papel == Role::PageHeader || papel == Role::ColumnHeader ||
            papel == Role::Summary) {
          e.fill = e.color = kTeal;
        } else if (papel == Role::GroupHeader) {
          e.fill = nivel == 0 ? kGrupoNivel0 : report::kNoColor;
          e.color = kGrupoNivel0;
          e.penWidth = nivel == 0 ? 1 : 0;
        } else if (papel == Role::GroupFooter) {
          e.fill = report::kNoColor;
          e.penWidth = 0;
        } else if (papel == Role::Detail) {
          e.fill = e.color = kZebra;
          // The zebra is recorded by element name; with several boxes in the detail, the last one
          // visited is kept.
          r.zebra = e.name;
        }
      } else if (e.kind == report::ElementKind::Image && papel == Role::Title) {
        // Without the file the report prints without a logo, and without an error.
        e.visible = e.imageData.empty() ? !e.text.empty() && QFile::exists(QString::fromStdString(e.text)) : true;
      }
    }
  });
  // Entries that hold no report are skipped; each of the others records its own zebra shape.
  for (auto& s : r.subreports)
    if (s.report) Estilo(*s.report);
}

}  // namespace padrao_detail

report::DataReport ppRelatorio(const std::string& titulo, const TOpcoesQuadro& o) {
  using namespace padrao_detail;
  report::DataReport r;
  report::Report& f = r.frame;
  f.title = titulo;
  f.author = "Quorvane";
  // The swap and the margins come before ContentWidth is read: widths and right-hand positions
  // below derive from w and would otherwise keep the portrait measure.
  if (o.paisagem) std::swap(f.pageWidth, f.pageHeight);
  f.margins = {6.35, 6.35, 6.35, 6.35};
  const double w = f.ContentWidth();

  // Each band is filled before the next AddBand call, so no band reference is used after another
  // band is added.
  report::Band& t = f.AddBand("ppTitleBand", BandKind::Title, MmToPx(23));
  t.Line(0, 0, w, 0);
  // The side rules follow the band's bottom because the filter memo can make the band taller than
  // 23 mm.
  t.Line(0, 0, 0, MmToPx(23)).toBandBottom = true;
  t.Line(w, 0, w, MmToPx(23)).toBandBottom = true;
  Element logo;
  logo.kind = report::ElementKind::Image;
  logo.name = "ppImage1";
  logo.x = 4;
  logo.y = 4;
  logo.w = MmToPx(24);
  logo.h = MmToPx(17);
  logo.keepAspect = false;  // stretched to its box
  logo.text = o.logo.empty() ? (qv::os::InstallRoot::Imagens() / "Logo.png").string() : o.logo;
  t.Add(logo);
  // A title longer than its box shrinks to fit it rather than run under "Página 1" at its right.
  t.Label("ppLabelTituloRelatorio", MmToPx(30), 6, w - 2 * MmToPx(30), 34, titulo, Semibold(20), Align::Center).minPt =
      11;
  // A long filter caption wraps and the title band grows with it.
  t.Memo("ppLabelFiltrosRelatorio", MmToPx(30), 42, w - 2 * MmToPx(30), 18, " ", Segoe(10), Align::Center).autoGrow =
      true;
  t.Label("ppSystemVariablePagina", w - 130, 6, 124, 18, "Página {PAGE}", Segoe(10), Align::Right);
  const std::string quando =
      o.impressoEm.empty() ? QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss").toStdString() : o.impressoEm;
  t.Label("ppSystemVariableData", w - 160, 62, 154, 14, quando, Segoe(8), Align::Right);

  report::Band& h = f.AddBand("ppHeaderBand", BandKind::ColumnHeader, MmToPx(5));
  h.Box(0, 0, w, MmToPx(5)).name = "ppShapeCabecalho";

  report::Band& rodape = f.AddBand("ppFooterBand", BandKind::PageFooter, MmToPx(10.6));
  rodape.Line(0, 2, w, 2);
  rodape.Line(0, 4, w, 4);
  Element& razao = rodape.Label("ppDBTextRazao", 0, 8, w * 0.7, 14, "", Font{"Arial", 8, false, false});
  razao.field = "RAZAO";
  razao.companyField = true;
  Element& cnpj = rodape.Label("ppDBTextCNPJ", 0, 22, w * 0.7, 14, "", Font{"Arial", 8, false, false});
  cnpj.field = "CNPJ";
  cnpj.companyField = true;
  rodape.Label("ppSystemVariablePaginas", w - 200, 8, 200, 14, "Página {PAGE} de {PAGES}", Segoe(8), Align::Right);

  r.detail.name = "ppDetailBand";
  r.detail.height = MmToPx(4.5);
  r.detail.Box(0, 0, w, MmToPx(4.5)).name = "ppShapeDetalhe";
  r.pageSummary = report::Band{};
  r.pageSummary->name = "ppPageSummaryBand";
  r.pageSummary->height = 4;
  r.pageSummary->Line(0, 1, w, 1);
  // The title now stands in the frame, in the label element and in this map; code that changes it
  // later has to keep the three in step.
  r.labels["ppLabelTituloRelatorio"] = titulo;
  return r;
}

// Width is the column's share of the total weight: weights 2, 1 and 1 give a half, a quarter and a
// quarter of the printable width, starting at 0, w/2 and 3w/4. Each call starts again at the left
// edge and removes nothing, so a second call would print over the first.
void Colunas(report::DataReport& r, const std::vector<TColuna>& colunas) {
  report::Band* h = r.frame.FindBand("ppHeaderBand");
  const double w = r.frame.ContentWidth();
  double total = 0;
  for (const auto& c : colunas) total += c.peso;
  double x = 0;
  for (const auto& c : colunas) {
    const double cw = total > 0 ? w * c.peso / total : 0;
    // A frame without ppHeaderBand still gets its detail fields, only no captions.
    if (h) padrao_detail::CabeNaColuna(h->Label("ppLabel" + c.campo, x + 2, 2, cw - 4, h->height - 4, c.legenda, {}, c.alinhamento));
    report::Element& e =
        r.detail.Label("ppDBText" + c.campo, x + 2, 1, cw - 4, r.detail.height - 2, "", {}, c.alinhamento);
    e.field = c.campo;
    e.format = c.formato;
    x += cw;
  }
}

// The number in the names is taken before the group is stored, so the first group gets
// ppGroupHeaderBand1. The result refers to the stored group; do not hold it across another call,
// which may move the groups.
report::Group& AdicionaGrupo(report::DataReport& r, const std::string& campo, const std::string& legenda) {
  const double w = r.frame.ContentWidth();
  report::Group g;
  g.field = campo;
  g.header.name = "ppGroupHeaderBand" + std::to_string(r.groups.size() + 1);
  g.header.height = report::MmToPx(5);
  g.header.Box(0, 0, w, g.header.height).name = "ppShapeGrupo" + std::to_string(r.groups.size() + 1);
  // Measured in the bold 8 pt that Estilo gives group headers, so the value starts just after the
  // caption. It begins at 4 + lw and is w - lw - 8 wide, ending 4 short of the right edge.
  const double lw = report::TextWidth(legenda, padrao_detail::Segoe(8, true)) + 8;
  g.header.Label("ppLabelGrupo" + campo, 4, 2, lw, 14, legenda);
  g.header.Label("ppDBTextGrupo" + campo, 4 + lw, 2, w - lw - 8, 14, "").field = campo;
  g.footer.name = "ppGroupFooterBand" + std::to_string(r.groups.size() + 1);
  g.footer.height = report::MmToPx(5);
  g.footer.Label("ppLabelTotal" + campo, w - 200, 2, 120, 14, "Total Registros:", padrao_detail::Segoe(8, true),
                 report::Align::Right);
  report::Element& n = g.footer.Label("ppDBCalcTotal" + campo, w - 78, 2, 74, 14, "", padrao_detail::Segoe(8, true),
                                      report::Align::Right);
  n.aggregate = report::Element::Aggregate::Count;
  r.groups.push_back(std::move(g));
  return r.groups.back();
}

void AlteraCorShape(report::DataReport& r) {
  if (r.styled) padrao_detail::Estilo(r);
}

}  // namespace qv::reports
