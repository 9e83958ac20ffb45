// "Relação Pré Venda": the pre-sales launched in a period, summed per pre-sale under their launch
// day, or item by item under each pre-sale.
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/RodapeGrupo.h"

#include <tuple>

namespace qv::reports {

namespace pre_venda {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// Pares both measures and draws with this font; measuring with another would leave gaps or let
// captions run into their values.
const report::Font kNegrito{"Segoe UI", 8, true, false};

// "caption value" pairs across a band line; a pair with a format is the sum of its field over
// `escopo`, one without the field's value.
void Pares(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, double>>& pares,
           const std::string& formato = {}, report::Element::Scope escopo = report::Element::Scope::Report) {
  // x is the running left edge of the next pair, so the order of the list is the order across the
  // band.
  double x = 4;
  for (const auto& [legenda, campo, largura] : pares) {
    const double lw = report::TextWidth(legenda, kNegrito) + 6;
    // The band's name is part of the element's name, which lets VALORBRUTO and others stand in
    // more than one band without a clash. The band must therefore have its name before Pares is
    // called.
    b.Label("ppLabel" + campo + b.name, x, y, lw, 14, legenda, kNegrito);
    report::Element& v = b.Label("ppDBText" + campo + b.name, x + lw, y, largura, 14, "", kNegrito);
    v.field = campo;
    // The format settles the kind of the whole call: without one the values print as they are,
    // with one each becomes a sum. Plain values and sums on one band need separate calls.
    if (!formato.empty()) {
      v.format = formato;
      v.aggregate = report::Element::Aggregate::Sum;
      v.scope = escopo;
    }
    // Moves past caption, value and a gap of 10. With a caption taking 66 and a value of 60, the
    // next pair starts at 4 + 66 + 60 + 10 = 140. Nothing wraps, so a line that grows too long
    // must be split by the caller.
    x += lw + largura + 10;
  }
}

// One line per pre-sale under the day it was launched, the day's sums and the period's.
report::DataReport Sintetico() {
  report::DataReport r = ppRelatorio("Relação Pré Venda Sintético");
  const auto d = report::Align::Right;
  Colunas(r, {{"Nº Pré Venda", "CODEXPREVENDA", 0.8, {}, d},
              {"Cliente", "NOMEDESTINATARIO", 3},
              {"Valor Bruto", "VALORBRUTO", 1, kMoeda, d},
              {"Valor Desconto", "VALORDESCONTO", 1, kMoeda, d},
              {"Vl. Acréscimo", "VALORACRESCIMO", 1, kMoeda, d},
              {"Valor LÍquido", "VALORLIQUIDO", 1, kMoeda, d}});
  // The day's footer and the period's totals share this list, so they add up the same fields. A
  // new money column needs an entry here to be totalled in both.
  const std::vector<std::string> somas = {"VALORBRUTO", "VALORDESCONTO", "VALORACRESCIMO", "VALORLIQUIDO"};
  report::Group& g = AdicionaGrupo(r, "DATALANCAMENTO", "");
  g.keepTogether = true;
  RodapeDoResumo(r, 0, somas, "Totais:", false, "PreVenda");
  ResumoTotais(r, somas, "Totais Gerais:");
  return r;
}

// Each pre-sale with its recipient, day and seller, its items and their sums; the period's sums
// last.
report::DataReport Analitico() {
  // Uses the same group and footer helpers as Sintetico, but replaces the header's contents with
  // Pares and builds the summary band by hand, because its totals stand on two lines.
  report::DataReport r = ppRelatorio("Relação Pré Venda Analítico");
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód. Produto", "CODEXPRODUTO", 1.1, {}, d},
              {"Descrição Produto", "NOMEPRODUTO", 2.3},
              {"Quantidade", "QUANTIDADE", 1.1, "#,0.00;-#,0.00", d},
              {"Valor Unitário", "VALORUNITARIO", 1.2, kMoeda, d},
              {"Valor Bruto", "VALORBRUTO", 1, kMoeda, d},
              {"Desconto", "VALORDESCONTO", 1, kMoeda, d},
              {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "CODEXPREVENDA", "");
  g.keepTogether = true;
  // The group's shape stays, grown to the two lines.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  // The second line of pairs starts at 19 and is 14 high, ending at 33, which fits in 36.
  g.header.height = 36;
  // The one element left after the erase is stretched to the new height, so the height has to be
  // set first.
  g.header.elements.front().h = g.header.height;
  // No format is passed, so these print the pre-sale's own values instead of sums.
  Pares(g.header, 3, {{"Nº Pré Venda:", "CODEXPREVENDA", 60}, {"Destinatário:", "NOMEDESTINATARIO", 300}});
  Pares(g.header, 19, {{"Data Lançamento:", "DATALANCAMENTO", 70}, {"Nome Vendedor:", "NOMEVENDEDOR", 300}});
  // The unit values are summed as well, as the pre-sale's footer has always shown them.
  RodapeDoResumo(r, 0, {"QUANTIDADE", "VALORUNITARIO", "VALORBRUTO", "VALORDESCONTO", "VALORLIQUIDO"}, "Totais:",
                 false, "PreVenda");
  report::Band s;
  // Set before the Pares calls below, which build their element names from it.
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // With a format and the default scope, these pairs sum over the whole report, not over one
  // pre-sale.
  Pares(s, 5, {{"Total Bruto:", "VALORBRUTO", 90}, {"Total Desconto:", "VALORDESCONTO", 90}}, kMoeda);
  // The surcharge has no column in this layout, but its total is printed here, so VALORACRESCIMO
  // must stay in the analytic field list of Variante.
  Pares(s, 21, {{"Total Acréscimo:", "VALORACRESCIMO", 90}, {"Total Líquido:", "VALORLIQUIDO", 90}}, kMoeda);
  // The last line ends at 21 + 14 = 35, leaving a small margin below it.
  s.height = 40;
  r.summary = std::move(s);
  return r;
}

// Builds either half of the report: both share the filters and the period caption, and differ in
// query, layout and title. The analytic one brings its own fields; the summary's are those given
// to .campos in DefRelPreVenda.
VarianteDef Variante(bool analitica) {
  VarianteDef v;
  // True when the radio and this variant agree. At index 1 the analytic test is true == true and
  // the summary's true == false; at index 0 it is the reverse, so exactly one variant answers. The
  // flag is captured by value because the lambda outlives this call.
  v.quando = [analitica](Estado e) { return (e.Indice(kTipo) == 1) == analitica; };
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      // The launch date is a day: the whole last day counts.
      {{}, "DATALANCAMENTO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, qv::core::tcIgual, Chave(kDestinatario), {}},
      // A ticked box with nobody chosen finds nothing.
      {Marcado(kVendedor), "CODVENDEDOR", ftInteger, qv::core::tcIgual, Chave(kVendedor), {}},
  };
  if (analitica) {
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_PreVenda_Analitico(cds); };
    // Each field that Analitico prints, groups by or sums must be listed here under the same name.
    v.campos = {{"CODEMPRESA", ftInteger},         {"CODEXPREVENDA", ftInteger},   {"CODEXDESTINATARIO", ftInteger},
                {"NOMEDESTINATARIO", ftString, 60}, {"CODEXVENDEDOR", ftInteger},   {"NOMEVENDEDOR", ftString, 60},
                {"DATALANCAMENTO", ftDate},        {"QUANTIDADE", ftFloat},        {"VALORUNITARIO", ftFloat},
                {"VALORBRUTO", ftFloat},           {"VALORACRESCIMO", ftFloat},    {"VALORDESCONTO", ftFloat},
                {"VALORLIQUIDO", ftFloat},         {"CODEXPRODUTO", ftInteger},    {"NOMEPRODUTO", ftString, 120}};
    // Must equal a name registered with .layout in DefRelPreVenda.
    v.layout = "ppRelatorioPreVendaAnalitico";
    v.titulo = "Relação Pré Venda Analítico";
  } else {
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_PreVenda_Sintetico(cds); };
    v.layout = "ppRelatorioPreVendaSintetico";
    v.titulo = "Relação Pré Venda Sintético";
  }
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace pre_venda

ReportDef DefRelPreVenda() {
  using namespace pre_venda;
  FiltroDef destinatario = Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario",
                                    "edtNomeDestinatario", "TPessoa");
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  // The recipient lookup sets its own failure mode, message and clearing flags, while the seller
  // lookup below keeps what Pesquisa gives it.
  destinatario.falha = FalhaPesquisa::ErroAtencao;
  destinatario.textoNaoEncontrado = "Cliente não encontrado";
  destinatario.limpaAntes = true;
  destinatario.limpaAoCancelar = true;
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  // The radio lists Sintético first and Analítico second, and Variante tests for index 1, so
  // swapping the options would swap the two reports. The variants exclude each other, so their
  // order here doesn't matter. Both lookups are moved into the chain and must not be used after
  // it.
  return DefRelatorio("TForm_Rel_PreVenda", "Relação Pré Venda")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(std::move(destinatario))
      .filtro(std::move(vendedor))
      .campos({{"NOMEDESTINATARIO", ftString, 60},
               {"CODEXPREVENDA", ftInteger},
               {"DATALANCAMENTO", ftDate},
               {"VALORBRUTO", ftFloat},
               {"VALORACRESCIMO", ftFloat},
               {"VALORDESCONTO", ftFloat},
               {"VALORLIQUIDO", ftFloat}})
      .layout("ppRelatorioPreVendaSintetico", Sintetico)
      .layout("ppRelatorioPreVendaAnalitico", Analitico)
      .variante(Variante(false))
      .variante(Variante(true))
      .build();
}

}  // namespace qv::reports
