#pragma once
// Pieces the consignment and service-order reports share: "caption value" pairs across a band,
// lines of captions and totals, the look-ups they filter by, a calculated field set after the
// rows came, and the preset periods of the next-exchange report.
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qv::reports::consignacao {

inline constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
inline constexpr const char* kQuantidade = "#,0.000;-#,0.000";
inline const report::Font kNegrito{"Segoe UI", 8, true, false};
inline constexpr auto kDireita = report::Align::Right;

// A key of the look-up while its box is ticked; a ticked box with nothing chosen filters on 0.
inline Ligacao ChaveMarcada(const char* filtro, const char* coluna) {
  return {Marcado(filtro), coluna, qv::data::ftInteger, qv::core::tcIgual, Chave(filtro), {}};
}
// The chosen item's value, unless the first ("Todos") is chosen.
inline Ligacao RadioEscolhido(const char* radio, const char* coluna) {
  return {RadioMaior(radio, 0), coluna, qv::data::ftString, qv::core::tcIgual, ValorRadio(radio), {}};
}

// Each pair's caption then its value `largura` wide, left to right from x 4.
inline void Pares(report::Band& b, double y,
                  const std::vector<std::tuple<std::string, std::string, std::string>>& pares, double largura) {
  double x = 4;
  for (const auto& [legenda, campo, formato] : pares) {
    double lw = 0;
    if (!legenda.empty()) {
      lw = report::TextWidth(legenda, kNegrito) + 6;
      b.Label("ppLabel" + campo + b.name, x, y, lw, 14, legenda, kNegrito);
    }
    report::Element& v = b.Label("ppDBText" + campo + b.name, x + lw, y, largura, 14, "", kNegrito);
    v.field = campo;
    v.format = formato;
    x += lw + largura + 10;
  }
  b.height = std::max(b.height, y + 18);
}

// One total of a line: a caption, then a count of rows (empty field) or a sum of the field.
struct Total {
  std::string legenda;
  std::string campo;  // empty: the row count
  std::string formato = kMoeda;
};

// A line of totals: a sum sits under its column when the detail prints that field, else it follows
// the one before.
inline void LinhaTotais(const report::DataReport& r, report::Band& b, double y, const std::vector<Total>& totais,
                        report::Element::Scope escopo) {
  double x = 4;
  int n = 0;
  for (const Total& t : totais) {
    const std::string id = std::to_string(n++) + b.name;
    const report::Element* coluna = t.campo.empty() ? nullptr : r.detail.Find("ppDBText" + t.campo);
    const double lw = report::TextWidth(t.legenda, kNegrito) + 6;
    double vx = x + lw + 4, vw = t.campo.empty() ? 50 : 100;
    if (coluna && coluna->x >= x + lw) {
      vx = coluna->x;
      vw = coluna->w;
    }
    // A count reads from the left of its box: its caption keeps a gap before it.
    const double gap = t.campo.empty() ? 4 : 0;
    b.Label("ppLabelTotal" + id, vx - lw - gap, y, lw, 14, t.legenda, kNegrito, report::Align::Right);
    report::Element& e = b.Label("ppDBCalcTotal" + id, vx, y, vw, 14, "", kNegrito,
                                 t.campo.empty() ? report::Align::Left : report::Align::Right);
    e.aggregate = t.campo.empty() ? report::Element::Aggregate::Count : report::Element::Aggregate::Sum;
    e.field = t.campo;
    if (!t.campo.empty()) e.format = t.formato;
    e.scope = escopo;
    x = vx + vw + 10;
  }
  b.height = std::max(b.height, y + 18);
}

// The summary band with its rule on top, lines of totals under it.
inline void Resumo(report::DataReport& r, const std::vector<std::vector<Total>>& linhas) {
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = 0;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  double y = 5;
  for (const auto& l : linhas) {
    LinhaTotais(r, s, y, l, report::Element::Scope::Report);
    y += 16;
  }
  r.summary = std::move(s);
}

// A group on `campo` with a header of pairs (one vector per line) and a footer of totals (one per
// line; none: an empty footer that takes no room).
inline report::Group& Grupo(report::DataReport& r, const std::string& campo,
                            const std::vector<std::vector<std::tuple<std::string, std::string, std::string>>>& cabecalho,
                            const std::vector<std::vector<Total>>& rodape, double largura = 90) {
  report::Group& g = AdicionaGrupo(r, campo, "");
  g.keepTogether = true;
  // The shaded box stays behind the header's pairs, grown to their lines.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  g.header.height = 0;
  double y = 2;
  for (const auto& linha : cabecalho) {
    Pares(g.header, y, linha, largura);
    y += 16;
  }
  g.header.elements.front().h = g.header.height;
  g.footer.elements.clear();
  g.footer.height = 0;
  y = 2;
  for (const auto& linha : rodape) {
    LinhaTotais(r, g.footer, y, linha, report::Element::Scope::Group);
    y += 16;
  }
  return g;
}

// A second caption line under the filter caption of the title band, filled by a caption rule.
inline void SegundaLegenda(report::DataReport& r, const std::string& nome) {
  report::Band* t = r.frame.FindBand("ppTitleBand");
  const double w = r.frame.ContentWidth();
  t->Label(nome, report::MmToPx(30), 62, w - 2 * report::MmToPx(30) - 40, 16, " ", report::Font{"Segoe UI", 10},
           report::Align::Center);
}

// An edit that takes digits only, for a number box that is read as a whole number.
inline std::function<void(TForm_Rel_Declarativo&)> SoDigitos(std::string edit) {
  return [edit = std::move(edit)](TForm_Rel_Declarativo& d) {
    if (auto* e = d.findChild<QLineEdit*>(QString::fromStdString(edit)))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
  };
}

// A field the rows carry that is worked out after they came, set where the dataset has it.
inline void Calcula(qv::data::DataSet& d, const std::string& campo,
                    const std::function<qv::data::Variant(const qv::data::DataSet&)>& f) {
  if (!d.FindField(campo)) return;
  for (d.First(); !d.Eof(); d.Next()) {
    d.Edit();
    d.FieldByName(campo).SetValue(f(d));
    d.Post();
  }
  d.First();
}

// A look-up of the kind these reports use: a typed code with no record, 0 included, opens the
// search window, and the editors keep their choice until another one is made.
inline FiltroDef Busca(std::string caixa, std::string legenda, std::string codigo, std::string nome,
                       std::string classe, std::vector<std::pair<std::string, qv::data::Variant>> fixos = {},
                       std::string colunaNome = "NOME") {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome), std::move(classe),
                         std::move(colunaNome));
  f.fixos = std::move(fixos);
  f.zeroPesquisa = true;
  return f;
}

// "Período: d1 até d2" under the layout's title, as "<prefixo>d1 até d2".
inline std::vector<Legenda> LegendaPeriodo(std::string filtro, std::string prefixo = "Período: ") {
  return {{"ppLabelFiltrosRelatorio",
           {Peca([filtro, prefixo](Estado e) {
             return prefixo + DataCurta(e.Inicio(filtro)) + " até " + DataCurta(e.Fim(filtro));
           })},
           ""}};
}

// The preset periods of "Períodos Pré Selecionados" on `hoje`, in the list's order; the first
// (the current month) leaves the dates editable.
inline std::pair<QDate, QDate> PeriodoPreSelecionado(int item, const QDate& hoje) {
  const QDate primeiro(hoje.year(), hoje.month(), 1);
  const QDate ultimo = primeiro.addMonths(1).addDays(-1);
  switch (item) {
    case 1: return {hoje.addDays(-7), hoje};
    case 2: return {primeiro.addMonths(-1), ultimo};
    case 3: return {primeiro.addMonths(-2), ultimo};
    case 4: return {primeiro.addMonths(-3), ultimo};
    case 5: return {primeiro.addMonths(-6), ultimo};
    default: return {primeiro, ultimo};
  }
}

}  // namespace qv::reports::consignacao
