// "Curva Abc Produto": the products of the company's normal orders of a period ranked by their share
// of the period's net sales or profit, or the same measures split by group, issue day, recipient,
// brand or tag list; one query per measure and grouping.
#include "core/net/Sessao.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace curva_abc_produto {

using qv::data::ftCurrency;
using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// These keys are used twice, once when the window's filters are registered and once when
// `Argumentos` and the variant conditions read them. Keep their spelling as it is, including
// `ckFiltraProtuto`, and go through the constants rather than repeating the text.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kVinculo = "rgDocumentoVinculado";
constexpr const char* kCurva = "rgTipoCurva";
constexpr const char* kProduto = "ckFiltraProtuto";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kTags = "cbFiltroTags";
constexpr const char* kAgrupar = "rgAgrupar";
constexpr const char* kMarca = "cbFiltraMarca";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kPercentual = "0.00 %";
constexpr const char* kTitulo = "Curva Abc Produtos";

// Labels and sums of the measures, each under its column, in a footer or the summary.
void SomasSobColunas(report::Band& b, const report::DataReport& r, const std::vector<std::string>& campos,
                     report::Element::Scope escopo, double y) {
  const report::Font negrito{"Segoe UI", 8, true, false};
  for (const std::string& campo : campos) {
    // The sum takes its place from the detail column of the same field, so `Colunas` must have
    // filled the detail band before this is called. `Layout` keeps that order.
    const report::Element* coluna = r.detail.Find("ppDBText" + campo);
    // A field without a column is skipped silently: a misspelled name gives a missing total, not
    // an error.
    if (!coluna) continue;
    // The band's name is part of the element's name, so the same field can be summed in a group
    // footer and in the summary without a clash; in the summary it becomes
    // "ppDBCalcTOTALLIQUIDOppSummaryBand".
    report::Element& e = b.Label("ppDBCalc" + campo + b.name, coluna->x, y, coluna->w, 14, "", negrito,
                                 report::Align::Right);
    e.field = campo;
    // Taking the column's own format keeps a sum of money printed as money and a sum of
    // percentages as a percentage.
    e.format = coluna->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = escopo;
  }
}

// Adds a caption and a row count side by side: the caption covers 4 to 104 and the count starts at
// 104. `nome` only makes the two element names distinct, while `escopo` decides whether the count
// restarts with each group or runs over the whole report.
report::Element& Contagem(report::Band& b, const std::string& nome, report::Element::Scope escopo) {
  const report::Font negrito{"Segoe UI", 8, true, false};
  b.Label("ppLabelRegistros" + nome, 4, 3, 100, 14, "Total Registros:", negrito);
  report::Element& n = b.Label("ppDBCalcRegistros" + nome, 104, 3, 60, 14, "", negrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = escopo;
  return n;
}

// `campo` breaks the groups, `mostra` is what their header prints; none: the plain ranking.
report::DataReport Layout(const std::string& campo = {}, const std::string& mostra = {}) {
  // The columns go in first, because the group footer and the summary below both look up detail
  // elements by name to line up with them.
  report::DataReport r = ppRelatorio(kTitulo);
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód Produto", "CODIEXPRODUTO", 1.3, {}, d},
              {"Descrição", "NOMEPRODUTO", 2.9},
              {"Quantidade", "QUANTIDADE", 1.1, "#,0.000;-#,0.000", d},
              {"Valor Médio", "VALORMEDIO", 1.1, kMoeda, d},
              {"Total Líquido", "TOTALLIQUIDO", 1.3, kMoeda, d},
              {"Lucro", "LUCRO", 1.2, kMoeda, d},
              {"Percentual", "PORCENTAGEM", 1, kPercentual, d}});
  // With the default empty `campo` no group is made, which is the layout of the ungrouped
  // variants.
  if (!campo.empty()) {
    report::Group& g = AdicionaGrupo(r, campo, "");
    g.keepTogether = true;
    // Break and caption may use different fields. For product groups the break is on CODIGOGRUPO
    // and the header prints NOMEGRUPO, so two groups that share a name still stay apart. The other
    // groupings pass the same field for both.
    if (report::Element* nome = g.header.Find("ppDBTextGrupo" + campo)) nome->field = mostra;
    // Whatever the framework put in the footer is dropped first, so that its elements do not
    // overlap the count and sums added next on the same row.
    g.footer.elements.clear();
    Contagem(g.footer, g.footer.name, report::Element::Scope::Group);
    // Summing PORCENTAGEM here gives the group's share: products at 5 %, 3 % and 2 % make a footer
    // of 10 %. The report summary leaves the percentage out.
    SomasSobColunas(g.footer, r, {"TOTALLIQUIDO", "LUCRO", "PORCENTAGEM"}, report::Element::Scope::Group, 3);
  }
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  // The band has to hold two rows of totals; the second starts at 20 and is 14 high, so it reaches
  // down to 34.
  s.height = report::MmToPx(11);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  Contagem(s, "Resumo", report::Element::Scope::Report);
  const report::Element* liquido = r.detail.Find("ppDBTextTOTALLIQUIDO");
  const report::Font negrito{"Segoe UI", 8, true, false};
  const double x = liquido ? liquido->x : 0;
  // The captions start 104 to the left of the net column and are 100 wide, which leaves a gap of 4
  // before the value.
  s.Label("ppLabelTotalLiquido", x - 104, 3, 100, 14, "Total Líquido:", negrito, report::Align::Right);
  s.Label("ppLabelLucroTotal", x - 104, 20, 100, 14, "Lucro Total:", negrito, report::Align::Right);
  SomasSobColunas(s, r, {"TOTALLIQUIDO"}, report::Element::Scope::Report, 3);
  // The profit's total sits under the net total, as its second line.
  if (const report::Element* lucro = r.detail.Find("ppDBTextLUCRO"); lucro && liquido) {
    // Written by hand rather than through `SomasSobColunas`, which would place the sum under the
    // LUCRO column instead of under the net total. Only the format comes from the profit column.
    report::Element& e = s.Label("ppDBCalcLucroTotal", liquido->x, 20, liquido->w, 14, "", negrito,
                                 report::Align::Right);
    e.field = "LUCRO";
    e.format = lucro->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = report::Element::Scope::Report;
  }
  // The band is moved into the report once it is complete; `s` must not be used after this.
  r.summary = std::move(s);
  return r;
}

// The product columns, the grouping's columns after the name, then the measures.
std::vector<CampoDef> Campos(std::vector<CampoDef> grupo) {
  // CODIPRODUTO is kept in the data set although no layout prints it; the column shown as the
  // product's code is CODIEXPRODUTO.
  std::vector<CampoDef> c = {{"CODIPRODUTO", ftInteger}, {"CODIEXPRODUTO", ftInteger}, {"NOMEPRODUTO", ftString, 120}};
  // The grouping's fields go between the product's and the measures. For the ungrouped variants
  // `grupo` is empty and nothing is inserted.
  c.insert(c.end(), grupo.begin(), grupo.end());
  for (CampoDef m : std::vector<CampoDef>{{"VALORMEDIO", ftCurrency},
                                          {"QUANTIDADE", ftFloat},
                                          {"TOTALLIQUIDO", ftCurrency},
                                          {"TOTALGERAL", ftCurrency},
                                          {"LUCRO", ftCurrency},
                                          {"PORCENTAGEM", ftFloat}})
    c.push_back(m);
  return c;
}

// A look-up's key when its box is ticked; 0 filters nothing.
std::int64_t Chave(Estado e, const char* filtro) { return e.Marcado(filtro) ? e.Chave(filtro) : 0; }

// The arguments every curve takes, from the filters.
struct Argumentos {
  // Reads every filter in one go, so build it inside the query lambda, when the user has made the
  // choices. The initializers follow the order in which the fields are declared; keep the two in
  // step.
  explicit Argumentos(Estado e)
      : inicio(e.Inicio(kPeriodo).AsDate()),
        fim(e.Fim(kPeriodo).AsDate()),
        vinculo(qv::text::Estreito<int>(e.ValorItem(kVinculo).AsInteger(), "e")),
        produto(Chave(e, kProduto)),
        grupo(Chave(e, kGrupo)),
        vendedor(Chave(e, kVendedor)),
        destinatario(Chave(e, kDestinatario)),
        marca(Chave(e, kMarca)),
        tags(e.Marcado(kTags) ? e.TextoFiltro(kTags) : std::string()),
        agrupar(e.Indice(kAgrupar)) {}
  qv::data::Date inicio, fim;
  int vinculo;
  // Keys of the picked records, with 0 where the box is not ticked.
  std::int64_t produto, grupo, vendedor, destinatario, marca;
  // Empty when the tag box is not ticked.
  std::string tags;
  // The position in the grouping radio. It equals the item's value there, since the items run from
  // 0 to 5 in order, and reordering them would break the variants' conditions.
  int agrupar;
};

using Curva = bool (TConsulta::*)(qv::data::DataSet&, qv::data::Date, qv::data::Date, int, std::int64_t, std::int64_t,
                                  std::int64_t, std::int64_t, std::int64_t, const std::string&, std::int64_t);
using CurvaAgrupada = bool (TConsulta::*)(qv::data::DataSet&, qv::data::Date, qv::data::Date, int, std::int64_t,
                                          std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                                          const std::string&, int, std::int64_t);

// Builds what the ungrouped and grouped variants share. `layout` must be one of the names
// registered with `.layout` in the definition, and `grupo` must bring the fields on which that
// layout breaks.
VarianteDef Variante(Condicao quando, std::vector<CampoDef> grupo, Membro membro, const char* layout) {
  VarianteDef v;
  v.quando = std::move(quando);
  v.campos = Campos(std::move(grupo));
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = kTitulo;
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

// Matches when no grouping is chosen and the curve radio stands at `curva`. Together with
// `Agrupada` this leaves one variant for each state of the window: two for the plain ranking, one
// for each of the five groupings.
VarianteDef Simples(int curva, Curva membro) {
  return Variante(
      [curva](Estado e) { return e.Indice(kAgrupar) == 0 && e.Indice(kCurva) == curva; }, {},
      [membro](TConsulta& q, qv::data::DataSet& cds, Estado e) {
        const Argumentos a(e);
        // Several neighbouring arguments are 64-bit integers, so the compiler will not notice two
        // of them swapped. The order differs from the fields of `Argumentos`: the seller comes
        // before the recipient, as there, but the brand goes last, after the tags.
        return (q.*membro)(cds, a.inicio, a.fim, a.vinculo, qv::core::SessaoAtiva().IDEmpresa(), a.produto, a.grupo,
                           a.vendedor, a.destinatario, a.tags, a.marca);
      },
      "ppRelatorio");
}

// The condition looks at the grouping alone, so the choice between revenue and margin does not
// select among the grouped variants. The grouping's number is both the condition and, through
// `a.agrupar`, an argument of the query.
VarianteDef Agrupada(int agrupar, std::vector<CampoDef> grupo, CurvaAgrupada membro, const char* layout) {
  return Variante(RadioIgual(kAgrupar, agrupar), std::move(grupo),
                  [membro](TConsulta& q, qv::data::DataSet& cds, Estado e) {
                    const Argumentos a(e);
                    return (q.*membro)(cds, a.inicio, a.fim, a.vinculo, qv::core::SessaoAtiva().IDEmpresa(),
                                       a.produto, a.grupo, a.vendedor, a.destinatario, a.tags, a.agrupar, a.marca);
                  },
                  layout);
}

}  // namespace curva_abc_produto

ReportDef DefRelCurvaAbcProduto() {
  using namespace curva_abc_produto;
  FiltroDef produto = Pesquisa(kProduto, "Filtra Produto", "btnProduto", "editProduto", "TProduto", "DESCRICAO");
  // Restricts the look-up to products whose ATIVO is "S".
  produto.fixos = {{"ATIVO", Variant("S")}};
  FiltroDef grupo = Pesquisa(kGrupo, "Filtra Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  FiltroDef destinatario = Pesquisa(kDestinatario, "Filtra Destinatário", "edtbtnCodExDestinatario",
                                    "edtNomeDestinatario", "TPessoa");
  // Recipients and sellers are both looked up in TPessoa; the CLIENTE condition here and the
  // FUNCIONARIO one below are what tell the two lists apart.
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  FiltroDef vendedor =
      Pesquisa(kVendedor, "Filtra Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  FiltroDef marca = Pesquisa(kMarca, "Filtrar Marca", "edtbtnCodExMarca", "edtNomeMarca", "TMarca", "DESCRICAO");

  // Kept in a named variable instead of one chained return, because the check's type is changed
  // through `def.def()` after the chain.
  DefRelatorio def("TForm_Rel_CurvaAcbProdutoPedido", kTitulo);
  def.vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kVinculo, "Documento Vinculado", {{"Todos", -1}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}},
                    0, 2))
      .filtro(Radio(kCurva, "Curva por", {{"Receita Total", 0}, {"Margem Lucro", 1}}, 0, 2))
      .filtro(std::move(produto))
      .filtro(std::move(grupo))
      .filtro(std::move(destinatario))
      .filtro(std::move(vendedor))
      .filtro(Tags(kTags, "Filtrar por Tags", "tedtPesquisaTags"))
      .filtro(Radio(kAgrupar, "Agrupar",
                    {{"Sem Agrupamento", 0}, {"Grupo", 1}, {"Data", 2}, {"Destinatário", 3}, {"Marca", 4}, {"Tag", 5}},
                    0, 3))
      .filtro(std::move(marca))
      .checa(ChaveInvalida(kProduto, "").falha, "Código do produto inválido")
      .layout("ppRelatorio", [] { return Layout(); })
      .layout("ppAgrupaPorGrupo", [] { return Layout("CODIGOGRUPO", "NOMEGRUPO"); })
      .layout("ppAgrupaData", [] { return Layout("DATAPEDIDOEMISSAO", "DATAPEDIDOEMISSAO"); })
      .layout("ppAgrupaDestinatario", [] { return Layout("NOMEDESTINATARIO", "NOMEDESTINATARIO"); })
      .layout("ppAgrupaMarca", [] { return Layout("DESCRICAOMARCA", "DESCRICAOMARCA"); })
      .layout("ppAgrupaTag", [] { return Layout("PRODUTOTAGS", "PRODUTOTAGS"); })
      .variante(Simples(0, &TConsulta::Rel_CurvaAbcProdutoPedidoReceitaTotal))
      .variante(Simples(1, &TConsulta::Rel_CurvaAbcProdutoPedidoMargemLucro))
      .variante(Agrupada(1, {{"NOMEGRUPO", ftString, 60}, {"CODIGOGRUPO", ftInteger}}, &TConsulta::Rel_AgrupadoPorGrupo,
                         "ppAgrupaPorGrupo"))
      .variante(Agrupada(2, {{"DATAPEDIDOEMISSAO", ftDate}}, &TConsulta::Rel_AgrupadoPorData, "ppAgrupaData"))
      .variante(Agrupada(3, {{"NOMEDESTINATARIO", ftString, 60}}, &TConsulta::Rel_AgrupadoPorDestinatario,
                         "ppAgrupaDestinatario"))
      .variante(Agrupada(4, {{"DESCRICAOMARCA", ftString, 60}}, &TConsulta::Rel_AgrupadoPorMarca, "ppAgrupaMarca"))
      .variante(Agrupada(5, {{"PRODUTOTAGS", ftString, 200}}, &TConsulta::Rel_AgrupadoPorTags, "ppAgrupaTag"));
  // A product box ticked with no product picked is told, not refused.
  def.def().checagem.tipo = qv::core::TmAviso;
  // Building comes last, so that the changed message type is part of the finished definition.
  return def.build();
}

}  // namespace qv::reports
