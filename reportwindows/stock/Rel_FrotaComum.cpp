// Pieces the fleet reports share.
#include "reportwindows/stock/Rel_FrotaComum.h"

#include "platform/report/ReportRenderer.h"
#include "reports/framework/RelatorioPadrao.h"
#include "platform/ui/Masks.h"

#include "reports/framework/Form_Rel_Declarativo.h"

#include <QDateEdit>
#include <QString>

#include <algorithm>

namespace qv::reports::frota {

// Works in two passes: the first counts full places and unit places, the second sets the elements
// from left to right, with x moving on by the place each one took.
void LinhaTotais(report::Band& b, double largura, const std::vector<Total>& totais, report::Element::Scope escopo,
                 const std::string& sufixo, double y) {
  const report::Font negrito{"Segoe UI", 8, true, false};
  // A bare field after a total is its unit: it sits right after the value, in a narrow place.
  const auto unidade = [&](std::size_t i) {
    // The test on i keeps the look at the previous entry in range, so the first entry is never a
    // unit. Of two bare fields after a total, only the first is a unit.
    return i > 0 && totais[i].legenda.empty() && totais[i].agregado == report::Element::Aggregate::None &&
           totais[i - 1].agregado != report::Element::Aggregate::None;
  };
  constexpr double kUnidade = 40;
  std::size_t lugares = 0, unidades = 0;
  for (std::size_t i = 0; i < totais.size(); ++i) unidade(i) ? ++unidades : ++lugares;
  // Units take 40 each and the other entries share the rest equally: a width of 700 with three
  // totals and one unit gives (700 - 40) / 3 = 220. An empty list has no places, and the test
  // avoids dividing by zero.
  const double passo =
      lugares == 0 ? largura : (largura - kUnidade * static_cast<double>(unidades)) / static_cast<double>(lugares);
  double x = 4;
  for (std::size_t i = 0; i < totais.size(); ++i) {
    const Total& t = totais[i];
    const bool antesDaUnidade = i + 1 < totais.size() && unidade(i + 1);
    const double lw = t.legenda.empty() ? 0 : report::TextWidth(t.legenda, negrito) + 6;
    // A total before a unit is cut to its caption plus 110, so the unit stays close to the number.
    // With a step of 220 and lw of 60 it takes 170.
    const double lugar = unidade(i) ? kUnidade : antesDaUnidade ? std::min(passo, lw + 110) : passo;
    if (lw > 0) b.Label("ppLabel" + t.campo + sufixo, x, y, lw, 14, t.legenda, negrito);
    report::Element& e = b.Label("ppDBCalc" + t.campo + sufixo, x + lw, y, lugar - lw - 4, 14, "", negrito,
                                 antesDaUnidade ? report::Align::Right : report::Align::Left);
    e.field = t.campo;
    e.format = t.formato;
    e.aggregate = t.agregado;
    e.scope = escopo;
    x += lugar;
  }
  // Grows the band, never shrinks it: a line at y 4 needs a height of 22.
  b.height = std::max(b.height, y + 18);
}

Total Campo(std::string legenda, std::string campo, std::string formato) {
  // The aggregate has to be given, because Total defaults to Sum.
  return {std::move(legenda), std::move(campo), report::Element::Aggregate::None, std::move(formato)};
}

report::Group& Grupo(report::DataReport& r, const std::string& campo, const std::vector<Total>& cabecalho,
                     const std::vector<Total>& rodape) {
  report::Group& g = AdicionaGrupo(r, campo, "");
  g.keepTogether = true;
  // The shape of the group's band stays; its caption and value give way to the fields asked.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  LinhaTotais(g.header, r.frame.ContentWidth(), cabecalho, report::Element::Scope::Group, "Grupo" + campo, 2);
  g.footer.elements.clear();
  // Without footer totals this height remains as a gap; with them, LinhaTotais raises it to 22.
  g.footer.height = 4;
  if (!rodape.empty())
    LinhaTotais(g.footer, r.frame.ContentWidth(), rodape, report::Element::Scope::Group, "Grupo" + campo);
  return g;
}

void Resumo(report::DataReport& r, const std::vector<Total>& totais) {
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  LinhaTotais(s, r.frame.ContentWidth(), totais, report::Element::Scope::Report, "Resumo");
  // Replaces the summary the report had, if any.
  r.summary = std::move(s);
}

FiltroDef PesquisaPlaca(std::string caixa, std::string legenda, std::string placa, std::string descricao) {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(placa), std::move(descricao), "TVeiculo",
                         "DESCRICAO", "PLACA");
  // Stored as typed in the mask, the hyphen included: the look-up compares it that way.
  f.mascara = qv::ui::translateEditMask(QStringLiteral("LLL-9A99;1")).mask.toStdString();
  f.limpaAoCancelar = true;
  return f;
}

FiltroDef PesquisaPessoa(std::string caixa, std::string legenda, std::string codigo, std::string nome,
                         const char* papel) {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome), "TPessoa");
  // With papel "CLIENTE", the look-up carries the fixed pair CLIENTE = "S".
  f.fixos = {{papel, qv::data::Variant("S")}};
  return f;
}

void FinalSegueInicial(TForm_Rel_Declarativo& d, const char* inicio, const char* fim) {
  auto* i = d.findChild<QDateEdit*>(QString::fromLatin1(inicio));
  auto* f = d.findChild<QDateEdit*>(QString::fromLatin1(fim));
  // Does nothing if either name finds no date editor, so call it once the dialog has its widgets.
  if (!i || !f) return;
  // Having f as context ends the connection when f is destroyed, so the lambda can't use a dead
  // editor.
  QObject::connect(i, &QDateEdit::dateChanged, f, [f](const QDate& dia) { f->setMinimumDate(dia); });
  // The signal comes only on a change, so the starting date is applied here.
  f->setMinimumDate(i->date());
}

}  // namespace qv::reports::frota
