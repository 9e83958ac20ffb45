// "Relação Produto Por Documento Fiscal", "Relação Produtos Grade em Nfe" and "Relação Vendas
// Insumo": the products of the company's NF-e and NFC-e per group, day, group name or recipient;
// the graded items of its NF-e per note; the inputs its composite products consumed.
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QLineEdit>
#include <QString>

#include <deque>
#include <map>
#include <tuple>

namespace qv::reports {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

namespace produtos_documentos {

constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
// These names do double duty: the form registers each filter under its name, and the bindings,
// legends and rules read its state back by the same one. kPdv and kTurno are also looked up as the
// object names of check boxes in RegraNfce.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kDocumento = "rgTipoDocumento";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kAgrupar = "rgAgrupar";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kSubGrupo = "cbFiltraSubGrupo";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kMarca = "cbFiltraMarca";
constexpr const char* kFabricante = "cbFiltraFabricante";
constexpr const char* kFornecedor = "cbFiltraFornecedor";
constexpr const char* kPdv = "cbFiltraPdv";
constexpr const char* kTurno = "cbFiltraTurnoPdv";
constexpr const char* kTitulo = "Relação Produtos por Documentos Fiscais";

// Used to draw the totals and also to measure their captions, so a change of face or size moves
// the captions and the points where rows wrap. The two other reports below share it.
const report::Font kNegrito{"Segoe UI", 8, true, false};

// `legenda` and the sum of `campo` under its column, over `escopo`, on the row at `y`. Returns the
// left edge of the caption, so the next sum can tell whether it fits beside it.
double Soma(report::DataReport& r, report::Band& b, const std::string& campo, const std::string& legenda,
            report::Element::Scope escopo, const std::string& sufixo, double y) {
  // campo must name a column that Colunas has already laid out; its cell supplies place, width and
  // format.
  const report::Element* coluna = r.detail.Find("ppDBText" + campo);
  // Of the 8 added, 4 give the caption's box some slack and 4 part it from the column: a text 60
  // wide gives lw 68, a box of 64 starting 68 left of the column. An empty caption takes no room
  // and no label is made.
  const double lw = legenda.empty() ? 0 : report::TextWidth(legenda, kNegrito) + 8;
  if (lw > 0)
    b.Label("ppLabelSoma" + campo + sufixo, coluna->x - lw, y, lw - 4, 14, legenda, kNegrito, report::Align::Right);
  report::Element& e =
      b.Label("ppDBCalcSoma" + campo + sufixo, coluna->x, y, coluna->w, 14, "", kNegrito, report::Align::Right);
  e.field = campo;
  e.format = coluna->format;
  e.aggregate = report::Element::Aggregate::Sum;
  e.scope = escopo;
  return coluna->x - lw;
}

// "Total Registros:" with the count, then the sums, over the group or the whole report; a sum whose
// caption would run into the sum before it goes on a row of its own.
void Totais(report::DataReport& r, report::Band& b, report::Element::Scope escopo,
            const std::vector<std::pair<std::string, std::string>>& somas, const std::string& sufixo) {
  b.elements.clear();
  b.Line(0, 1, r.frame.ContentWidth(), 1);
  b.Label("ppLabelTotalRegistros" + sufixo, 4, 5, 110, 14, "Total Registros:", kNegrito);
  report::Element& n = b.Label("ppDBCalcTotalRegistros" + sufixo, 114, 5, 60, 14, "", kNegrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = escopo;
  // 174 is where the count's cell ends, 114 plus 60; from here on ocupado is the right edge of the
  // last cell placed.
  double y = 5, ocupado = 174;
  for (const auto& [campo, legenda] : somas) {
    const report::Element* coluna = r.detail.Find("ppDBText" + campo);
    const double lw = legenda.empty() ? 0 : report::TextWidth(legenda, kNegrito) + 8;
    // With ocupado at 350, a column at 400 and a caption of 80 would start at 320, so y steps from
    // 5 to 19. A sum listed out of column order also lands left of ocupado and takes a new row.
    if (coluna->x - lw < ocupado) y += 14;
    Soma(r, b, campo, legenda, escopo, sufixo, y);
    ocupado = coluna->x + coluna->w;
  }
  b.height = y + 18;
}

// The supplier's line under the period, in the title band.
void RotuloFornecedor(report::DataReport& r, const std::string& nome) {
  // The text stays blank until the variant's legend of the same name fills it, and that legend has
  // text just when the supplier box is ticked.
  const double w = r.frame.ContentWidth();
  r.frame.FindBand("ppTitleBand")
      ->Label(nome, report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 16, "", report::Font{"Segoe UI", 9, false, false},
              report::Align::Center);
}

// One layout of the four: its columns, the group that breaks on `quebra` and prints `mostra`.
report::DataReport Layout(const std::vector<TColuna>& colunas, const std::string& quebra, const std::string& mostra,
                          const std::string& rotuloFornecedor) {
  // The steps build on each other: Colunas fills the detail band, AdicionaGrupo makes the header
  // whose cell is altered below, and Totais reads the detail cells, so the columns come first.
  report::DataReport r = ppRelatorio(kTitulo);
  RotuloFornecedor(r, rotuloFornecedor);
  Colunas(r, colunas);
  report::Group& g = AdicionaGrupo(r, quebra, "");
  g.keepTogether = true;
  // Breaking on one field and printing another keeps apart two groups that share a name: codes 3
  // and 7, both called BEBIDAS, get a header each. With quebra equal to mostra just the placing
  // changes.
  for (report::Element& e : g.header.elements)
    if (e.field == quebra) {
      e.field = mostra;
      e.x = 4;
      e.w = r.frame.ContentWidth() - 8;
      e.align = report::Align::Center;
    }
  // The tax sums go without captions, as each stands right under its own column; with no caption
  // to make room for, they can share a row.
  Totais(r, g.footer, report::Element::Scope::Group,
         {{"QUANTIDADE", "Quant. Total"}, {"VALORTOTAL", "Valor Total"}, {"VALORIBS", ""}, {"VALORCBS", ""},
          {"VALORIS", ""}},
         "Grupo");
  // The summary is filled on its own and moved in last; Totais takes the column places from the
  // detail band of r. Quantity is summed per group and left out here.
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  Totais(r, s, report::Element::Scope::Report,
         {{"VALORTOTAL", "Total Geral"}, {"VALORIBS", ""}, {"VALORCBS", ""}, {"VALORIS", ""}}, "");
  r.summary = std::move(s);
  return r;
}

const auto kDireita = report::Align::Right;

// The lines' IBS, CBS and IS of the reform after their value, as the documents carry them.
std::vector<TColuna> ComReforma(std::vector<TColuna> colunas) {
  // Cutting five characters takes VALOR off the field name, so VALORIBS is headed IBS; a field
  // added here must have that prefix too. They are appended, so the caller's columns keep their
  // order in front.
  for (const char* c : {"VALORIBS", "VALORCBS", "VALORIS"})
    colunas.push_back({std::string(c).substr(5), c, 0.7, kMoeda, kDireita});
  return colunas;
}

// The one layout of the four with the document number. It breaks on the group's code and prints
// its name; ppLabel55 must be the label its variant fills.
report::DataReport LayoutGrupo() {
  return Layout(ComReforma({{"Número", "NUMERODOCUMENTO", 0.8, {}, report::Align::Center},
                            {"Código", "CODEXPRODUTO", 0.8, {}, report::Align::Center},
                            {"Descrição", "NOMEPRODUTO", 3},
                            {"Quantidade", "QUANTIDADE", 1, kQuantidade, kDireita},
                            {"Vl. Unitário", "VALORUNITARIO", 1, kMoeda, kDireita},
                            {"Desconto", "DESCONTO", 1, kMoeda, kDireita},
                            {"Valor Total", "VALORTOTAL", 1.1, kMoeda, kDireita}}),
                "CODEXGRUPO", "NOMEGRUPO", "ppLabel55");
}

// Built while the program loads, by ComReforma above, so what it uses from this file must stand
// before it. Shared by the layouts per day and per recipient.
const std::vector<TColuna> kColunasPorProduto = ComReforma({{"Código", "CODEXPRODUTO", 0.8, {}, kDireita},
                                                            {"Descrição", "NOMEPRODUTO", 3},
                                                            {"Quantidade", "QUANTIDADE", 1, kQuantidade, kDireita},
                                                            {"Vl. Unitário", "VALORUNITARIO", 1, kMoeda, kDireita},
                                                            {"Desconto", "DESCONTO", 1, kMoeda, kDireita},
                                                            {"Valor Total", "VALORTOTAL", 1.1, kMoeda, kDireita}});

report::DataReport LayoutData() { return Layout(kColunasPorProduto, "DATAEMISSAO", "DATAEMISSAO", "ppLabel54"); }

// Breaks on the name, as the fields of its variant carry no group code; they lack unit price and
// discount too, hence the shorter column list.
report::DataReport LayoutGrupoSimplificado() {
  return Layout(ComReforma({{"Código", "CODEXPRODUTO", 0.8, {}, kDireita},
                            {"Descrição", "NOMEPRODUTO", 4},
                            {"Quantidade", "QUANTIDADE", 1, kQuantidade, kDireita},
                            {"Valor Total", "VALORTOTAL", 1.1, kMoeda, kDireita}}),
                "NOMEGRUPO", "NOMEGRUPO", "ppLabel53");
}

// Recipients are told apart by name alone here, so two of the same name on adjoining rows fall
// under one header.
report::DataReport LayoutDestinatario() {
  return Layout(kColunasPorProduto, "NOMEDESTINATARIO", "NOMEDESTINATARIO", "ppLabel52");
}

using MembroFornecedor = bool (TConsulta::*)(qv::data::DataSet&, std::int64_t);

// Builds one of the four variants, which differ in grouping position, query, fields and layout but
// share the conditions. The layout name must be one registered with the report, and
// rotuloFornecedor the label which that layout creates.
VarianteDef Variante(int agrupar, MembroFornecedor membro, std::vector<CampoDef> campos, const char* layout,
                     const char* rotuloFornecedor) {
  // Copied into the two conditions below, which outlive this call. Point of sale and shift limit
  // the query just when NFC-e is chosen and their box is ticked.
  const Condicao nfce = RadioIgual(kDocumento, 2);
  VarianteDef v;
  v.quando = RadioIgual(kAgrupar, agrupar);
  v.campos = std::move(campos);
  v.ligacoes = {
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "STATUS", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
      {RadioMaior(kDocumento, 0), "TIPODOCUMENTOFISCAL", ftInteger, qv::core::tcIgual, ValorRadio(kDocumento), {}},
      {[nfce](Estado e) { return nfce(e) && e.Marcado(kPdv); }, "CODPDV", ftInteger, qv::core::tcIgual, Chave(kPdv), {}},
      {[nfce](Estado e) { return nfce(e) && e.Marcado(kTurno); }, "TURNOPDV", ftInteger, qv::core::tcIgual,
       Inteiro(kTurno), {}},
      // A ticked box with nothing picked finds nothing.
      {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, qv::core::tcIgual, Chave(kDestinatario), {}},
      {Marcado(kGrupo), "CODGRUPO", ftInteger, qv::core::tcIgual, Chave(kGrupo), {}},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      {Marcado(kFabricante), "CODFABRICANTE", ftInteger, qv::core::tcIgual, Chave(kFabricante), {}},
      {Marcado(kSubGrupo), "CODSUBGRUPO", ftInteger, qv::core::tcIgual, Chave(kSubGrupo), {}},
      {Marcado(kMarca), "CODMARCA", ftInteger, qv::core::tcIgual, Chave(kMarca), {}},
  };
  // The supplier is the function's argument, not a condition.
  v.membro = [membro](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    // The member pointer picks the query for this grouping. An unticked supplier box passes 0,
    // whatever is still picked in it.
    return (q.*membro)(cds, e.Marcado(kFornecedor) ? e.Chave(kFornecedor) : 0);
  };
  v.layout = layout;
  v.titulo = kTitulo;
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
                {rotuloFornecedor,
                 {Peca([](Estado e) { return "Fornecedor: " + e.Nome(kFornecedor); }, Marcado(kFornecedor))},
                 ""}};
  return v;
}

// Point of sale and shift belong to the NFC-e: another kind unticks and disables them.
void RegraNfce(TForm_Rel_Declarativo& d) {
  // Position 2 is NFC-e in the radio defined below; a button added before it would shift this test
  // and the one in Variante.
  const bool nfce = d.Indice(kDocumento) == 2;
  for (const char* caixa : {kPdv, kTurno})
    if (auto* c = d.findChild<QCheckBox*>(caixa)) {
      // Unticking comes with disabling, so a greyed box cannot go on looking like a filter in
      // force. Going back to NFC-e enables the boxes but does not tick them again.
      if (!nfce) c->setChecked(false);
      c->setEnabled(nfce);
    }
}

}  // namespace produtos_documentos

ReportDef DefRelProdutoPorDocumentoFiscal() {
  using namespace produtos_documentos;
  FiltroDef destinatario =
      Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa");
  // Recipients and suppliers are both searched in TPessoa; the fixed condition on CLIENTE narrows
  // this search, the one on FORNECEDOR the other.
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  FiltroDef subgrupo = Pesquisa(kSubGrupo, "Filtrar Sub Grupo", "edtbtnCodExSubGrupo", "edtNomeSubGrupo", "TSubGrupo",
                                "DESCRICAO", "CODEXSUBGRUPO");
  FiltroDef fornecedor =
      Pesquisa(kFornecedor, "Filtrar Fornecedor", "edtbtnCodExFornecedor", "edtNomeFornecedor", "TPessoa");
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "edtbtnCodExPdv", "edtDescricaoPdv", "TPdv", "DESCRICAO");
  pdv.limpaAntes = true;
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  grupo.enterVazioIgnora = true;
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  // The flags must be set before the filters are moved into the builder below, since the builder
  // gets the objects as they are then.
  for (FiltroDef* f : {&destinatario, &subgrupo, &fornecedor, &pdv}) f->enterVazioIgnora = true;
  // The positions in the Agrupar radio, 0 to 3, are the first argument of the four variants, and
  // each variant names a layout registered above it, so these lists change together. The group
  // variant passes no fields: its columns are those of the report's own list.
  return DefRelatorio("TForm_Rel_ProdutoPorDocumentoFiscal", "Relação Produtos Por Documentos Fiscais")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kDocumento, "Documento Vinculado", {{"Todos", {}}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 3))
      .filtro(Radio(kStatus, "Status", {{"Autorizadas", Variant("A")}, {"Canceladas", Variant("C")}}, 0, 3))
      .filtro(Radio(kAgrupar, "Agrupar",
                    {{"Grupo", 0}, {"Data", 1}, {"Grupo (Simplificado)", 2}, {"Cliente", 3}}, 0, 2))
      .filtro(std::move(destinatario))
      .filtro(std::move(grupo))
      .filtro(std::move(subgrupo))
      .filtro(std::move(produto))
      .filtro(Pesquisa(kMarca, "Filtrar Marca", "edtbtnCodExMarca", "edtNomeMarca", "TMarca", "DESCRICAO"))
      .filtro(Pesquisa(kFabricante, "Filtrar Fabricante", "edtbtnCodExFabricante", "edtNomeFabricante", "TFabricante",
                       "DESCRICAO"))
      .filtro(std::move(fornecedor))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurnoPdv"))
      .campos({{"NUMERODOCUMENTO", ftInteger},
               {"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CODEXGRUPO", ftInteger},
               {"NOMEGRUPO", ftString, 60},
               {"VALORUNITARIO", ftFloat},
               {"QUANTIDADE", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"DESCONTO", ftFloat},
               {"VALORIBS", ftFloat},
               {"VALORCBS", ftFloat},
               {"VALORIS", ftFloat}})
      .layout("ppRelatorioProdutoDocumentoFiscalGrupo", LayoutGrupo)
      .layout("ppRelatorioProdutoDocumentoFiscalData", LayoutData)
      .layout("ppRelatorioProdutoDocumentoFiscalGrupoSimplificado", LayoutGrupoSimplificado)
      .layout("ppRelatorioProdutoDocumentoFiscalDestinatario", LayoutDestinatario)
      .variante(Variante(0, &TConsulta::Rel_Relacao_Produto_DocumentoFiscalGrupo, {},
                         "ppRelatorioProdutoDocumentoFiscalGrupo", "ppLabel55"))
      .variante(Variante(1, &TConsulta::Rel_Relacao_Produto_DocumentoFiscalData,
                         {{"CODEXPRODUTO", ftInteger},
                          {"NOMEPRODUTO", ftString, 120},
                          {"DATAEMISSAO", ftDate},
                          {"VALORUNITARIO", ftFloat},
                          {"QUANTIDADE", ftFloat},
                          {"VALORTOTAL", ftFloat},
                          {"DESCONTO", ftFloat},
                          {"VALORIBS", ftFloat},
                          {"VALORCBS", ftFloat},
                          {"VALORIS", ftFloat}},
                         "ppRelatorioProdutoDocumentoFiscalData", "ppLabel54"))
      .variante(Variante(2, &TConsulta::Rel_Relacao_Produto_DocumentoFiscalGrupoSimplificado,
                         {{"CODEXPRODUTO", ftInteger},
                          {"NOMEPRODUTO", ftString, 120},
                          {"NOMEGRUPO", ftString, 60},
                          {"QUANTIDADE", ftFloat},
                          {"VALORTOTAL", ftFloat},
                          {"VALORIBS", ftFloat},
                          {"VALORCBS", ftFloat},
                          {"VALORIS", ftFloat}},
                         "ppRelatorioProdutoDocumentoFiscalGrupoSimplificado", "ppLabel53"))
      .variante(Variante(3, &TConsulta::Rel_Relacao_Produto_DocumentoFiscalDestinatario,
                         {{"CODEXPRODUTO", ftInteger},
                          {"NOMEPRODUTO", ftString, 120},
                          {"NOMEDESTINATARIO", ftString, 60},
                          {"VALORUNITARIO", ftFloat},
                          {"QUANTIDADE", ftFloat},
                          {"VALORTOTAL", ftFloat},
                          {"DESCONTO", ftFloat},
                          {"VALORIBS", ftFloat},
                          {"VALORCBS", ftFloat},
                          {"VALORIS", ftFloat}},
                         "ppRelatorioProdutoDocumentoFiscalDestinatario", "ppLabel52"))
      .aoCriar(RegraNfce)
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Changes of other filters leave the two boxes alone; aoCriar has already applied the rule
        // to the initial choice.
        if (filtro == kDocumento) RegraNfce(d);
      })
      .build();
}

namespace produtos_grade {

using produtos_documentos::kNegrito;

constexpr const char* kPeriodo = "grpPeriodoEmissao";
constexpr const char* kProduto = "chkFiltraProduto";
constexpr const char* kNumero = "cbFiltraNumeroNfe";
constexpr const char* kStatus = "rgStatus";
constexpr int kTodos = 7;

// The status letter spelt out; a note never processed arrives blank.
Variant StatusStr(const qv::data::DataSet& ds) {
  // A status of one space trims to nothing and so reads NÃO GERADO, matching the Não processado
  // choice, which searches for that space.
  const std::string s = QString::fromStdString(ds.FieldByName("STATUS").AsString()).trimmed().toStdString();
  if (s.empty()) return Variant("NÃO GERADO");
  static const std::map<std::string, std::string> nomes = {{"A", "AUTORIZADO"}, {"C", "CANCELADO"},
                                                          {"G", "AGUARDANDO AUTORIZAÇÃO"}, {"D", "DENEGADO"},
                                                          {"O", "CONTIGENCIA"}, {"I", "INUTILIZADA"}};
  const auto i = nomes.find(s);
  return Variant(i == nomes.end() ? std::string() : i->second);
}

// The typed NF-e number; an empty box is number 0.
Valor Numero() {
  // Returns a function, so the box is read when the condition is evaluated and not when the report
  // is defined. toLongLong gives 0 for text it cannot read, the same as for an empty box.
  return [](Estado e) {
    const QString t = QString::fromStdString(e.TextoFiltro(kNumero)).trimmed();
    return Variant(static_cast<std::int64_t>(t.isEmpty() ? 0 : t.toLongLong()));
  };
}

// Under the note's count, the sums of its columns, the unit price left as a mask.
void Somas(report::DataReport& r, report::Band& b, const std::string& contagem, const std::string& totais,
           report::Element::Scope escopo, const std::string& sufixo) {
  // Two rows at fixed heights, the count at 4 and the sums at 22, inside a band of 11 mm. Called
  // for the note's footer and for the summary, with sufixo keeping the element names apart.
  b.elements.clear();
  b.height = report::MmToPx(11);
  const double w = r.frame.ContentWidth();
  b.Line(0, 1, w, 1);
  // The caption is measured, as the two callers pass texts of different length; the count follows
  // right after it.
  const double cw = report::TextWidth(contagem, kNegrito) + 8;
  b.Label("ppLabelRegistros" + sufixo, 4, 4, cw, 14, contagem, kNegrito);
  report::Element& n = b.Label("ppDBCalcRegistros" + sufixo, 4 + cw, 4, 60, 14, "", kNegrito);
  n.field = "CODEXPRODUTO";
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = escopo;
  const report::Element* quantidade = r.detail.Find("ppDBTextQUANTIDADE");
  b.Label("ppLabelTotais" + sufixo, quantidade->x - 124, 22, 120, 14, totais, kNegrito, report::Align::Right);
  const report::Element* unitario = r.detail.Find("ppDBTextVALORUNITARIO");
  for (const char* campo : {"QUANTIDADE", "VALORUNITARIO", "VALORDESCONTO", "VALORTOTAL"}) {
    const report::Element* c = r.detail.Find(std::string("ppDBText") + campo);
    // Both pointers come from the same search of the detail band, so equal addresses mean the unit
    // price column. Unit prices added together give no useful figure, so a fixed text stands there
    // instead of a sum.
    if (c == unitario) {
      b.Label("ppLabelMascara" + sufixo, c->x, 22, c->w, 14, "R$ **,**", kNegrito, report::Align::Right);
      continue;
    }
    report::Element& e = b.Label(std::string("ppDBCalc") + campo + sufixo, c->x, 22, c->w, 14, "", kNegrito,
                                 report::Align::Right);
    e.field = campo;
    e.format = c->format;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = escopo;
  }
}

// Two groups break together on the note number: the outer one prints the note's line and its
// totals, the inner one repeats the column captions under that line.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Relação de Produtos de Grade por NF-e");
  const char* moeda = "$ #,0.00;-$ #,0.00";
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód.", "CODEXPRODUTO", 0.7, {}, report::Align::Center},
              {"Descrição", "DESCRICAO", 3},
              {"Grade", "DESCRGRADE", 0.8, {}, report::Align::Center},
              {"Quantidade", "QUANTIDADE", 1, "#,0.000;- #,0.000", d},
              {"Valor Unitário", "VALORUNITARIO", 1.1, moeda, d},
              {"Valor Desconto", "VALORDESCONTO", 1.1, moeda, d},
              {"Valor Total", "VALORTOTAL", 1.1, moeda, d}});
  // The captions go under each note's line; the page header keeps its bar alone.
  report::Band* cabecalho = r.frame.FindBand("ppHeaderBand");
  // Holds copies of the captions, in order and with the places Colunas gave them, until the inner
  // group takes them over.
  std::deque<report::Element> legendas;
  for (auto it = cabecalho->elements.begin(); it != cabecalho->elements.end();)
    if (it->kind == report::ElementKind::Label) {
      // The copy must be taken before erase destroys the element; erase hands back the next
      // position, so the iterator is advanced just in the other branch.
      legendas.push_back(*it);
      it = cabecalho->elements.erase(it);
    } else {
      ++it;
    }
  report::Group& nota = AdicionaGrupo(r, "NUMERONFE", "");
  nota.keepTogether = true;
  // Keeps the first element, which is stretched below to the height of the note's rows, and drops
  // the rest. The header must hold at least that one element.
  nota.header.elements.erase(nota.header.elements.begin() + 1, nota.header.elements.end());
  // The note's line: each value as wide as its longest form in the group's type; what does not fit
  // the page goes on to a second line.
  const double largura = r.frame.ContentWidth();
  double x = 4, y = 2;
  for (const auto& [legenda, campo, amostra] :
       std::vector<std::tuple<const char*, const char*, std::string>>{{"Número:", "NUMERONFE", "999999999"},
                                                                      {"Modelo:", "MODELO", "65"},
                                                                      {"Emissão:", "DATAEMISSAO", "31/05/2024"},
                                                                      {"Série:", "SERIE", "999"},
                                                                      {"Status:", "STATUS_STR", "AGUARDANDO AUTORIZAÇÃO"},
                                                                      {"Chave:", "CHAVEACESSO", std::string(44, '9')}}) {
    const double lw = report::TextWidth(legenda, kNegrito) + 4;
    // The sample stands for the longest value, the access key being 44 digits; a longer status
    // text in StatusStr needs a longer sample here.
    const double vw = report::TextWidth(amostra, kNegrito) + 6;
    // With 700 available, a pair starting at 500 and needing 290 would end at 790, so it moves to
    // x 4 one row down, y going from 2 to 16.
    if (x + lw + vw > largura) x = 4, y += 14;
    nota.header.Label(std::string("ppLabelNota") + campo, x, y, lw, 14, legenda, kNegrito);
    nota.header.Label(std::string("ppDBTextNota") + campo, x + lw, y, vw, 14, "", kNegrito).field = campo;
    x += lw + vw + 6;
  }
  // One row gives 18 and two give 32. The height is known just after the loop, and the first
  // element is then stretched to cover it.
  nota.header.height = y + 16;
  nota.header.elements.front().h = nota.header.height;
  // Breaking on the same field makes this group open together with the note, inside it. The
  // reference nota must not be used from here on.
  AdicionaGrupo(r, "NUMERONFE", "");
  // The second group grows the list: the first is reached again by its place.
  report::Group& colunas = r.groups.at(1);
  colunas.keepTogether = true;
  // The captions keep their horizontal places, so they stay over the columns of the detail rows.
  colunas.header.elements = std::move(legendas);
  colunas.footer.elements.clear();
  colunas.footer.height = 0;
  Somas(r, r.groups.at(0).footer, "Quantidade de registros:", "Totais da nota:", report::Element::Scope::Group, "Nota");
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  Somas(r, s, "Totais de Registros:", "Totais:", report::Element::Scope::Report, "");
  r.summary = std::move(s);
  return r;
}

}  // namespace produtos_grade

ReportDef DefRelRelacaoProdutosGradeNfe() {
  using namespace produtos_grade;
  VarianteDef v;
  // DATE drops a time of day, so a note issued at 15:00 on the last day still falls within the
  // period. A ticked product or number box adds its condition even when left empty, the number
  // then being 0.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATE(DATAEMISSAO)", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      {Marcado(kNumero), "NUMERONFE", ftInteger, qv::core::tcIgual, Numero(), {}},
      {[](Estado e) { return e.Indice(kStatus) != kTodos; }, "STATUS", ftString, qv::core::tcIgual,
       ValorRadio(kStatus), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoProdutosGradeNfe(cds); };
  v.layout = "ppRelacaoProdutosGradeNfe";
  v.titulo = "Relação de Produtos com Grade em Nfe";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   return "Período Emissão: " + DataCurta(e.Inicio(kPeriodo)) + " até " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  // The status values are the letters StatusStr spells out, plus the blank for notes not
  // processed. STATUS_STR stands in the field list but is filled by that function, not by the
  // query.
  return DefRelatorio("TForm_Rel_RelacaoProdutosGradeNfe", "Produtos de Grade por NF-e")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(std::move(produto))
      .filtro(TextoLike(kNumero, "Filtrar Número NF-e", "edtNumeroNfe", false))
      .filtro(Radio(kStatus, "Status",
                    {{"Autorizado", Variant("A")},
                     {"Cancelado", Variant("C")},
                     {"Aguardando autorização", Variant("G")},
                     {"Não processado", Variant(" ")},
                     {"Contingência", Variant("O")},
                     {"Denegada", Variant("D")},
                     {"Inutilizada", Variant("I")},
                     {"Todos", {}}},
                    kTodos, 2))
      .campos({{"NUMERONFE", ftInteger},
               {"MODELO", ftInteger},
               {"SERIE", ftInteger},
               {"CHAVEACESSO", ftString, 44},
               {"DATAEMISSAO", ftDate},
               {"CODPRODUTO", ftInteger},
               {"CODEXPRODUTO", ftInteger},
               {"DESCRICAO", ftString, 120},
               {"DESCRGRADE", ftString, 30},
               {"QUANTIDADE", ftFloat},
               {"VALORUNITARIO", ftFloat},
               {"VALORDESCONTO", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"STATUS", ftString, 1},
               {"STATUS_STR", ftString, 25}})
      .calculado("STATUS_STR", StatusStr)
      .layout("ppRelacaoProdutosGradeNfe", Layout)
      .variante(std::move(v))
      // The number is a whole number: nothing else can be typed.
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // Nine digits fit a 32-bit integer. The pattern also accepts an empty box, which Numero
        // turns into 0. The line edit is the validator's parent and deletes it with itself.
        if (auto* e = d.findChild<QLineEdit*>("edtNumeroNfe"))
          e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
      })
      .build();
}

namespace vendas_insumo {

using produtos_documentos::kNegrito;

constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kDocumento = "rgDocumentoVinculado";
constexpr const char* kComposto = "chbFiltraProdutoComposto";
constexpr const char* kGrupo = "chbFiltraGrupo";
// This is the input consumed, bound to CODPRODUTO; the composite product has its own box, bound to
// CODPRODUTOCOMPOSTO.
constexpr const char* kInsumo = "chbFiltraProduto";
constexpr const char* kAgrupar = "rdgAgrupamento";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00 ";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";

// The layout as designed: no house style, no shaded rows; the logo only where its file is.
report::DataReport Layout(const std::string& grupo, bool comQuantidade) {
  report::DataReport r = ppRelatorio("Relação de Vendas Produto Insumo");
  r.styled = false;
  report::Band* t = r.frame.FindBand("ppTitleBand");
  // The image element's text is the path of its file; when that file is missing the logo is hidden
  // and the rest of the title band stays as it is.
  if (report::Element* logo = t->Find("ppImage1")) logo->visible = QFile::exists(QString::fromStdString(logo->text));
  // Blank unless the variant grouped by Grupo runs with NF-e or NFC-e chosen, as no other legend
  // names this label.
  t->Label("ppLabelTipoDocumento", report::MmToPx(30), 62, r.frame.ContentWidth() - 2 * report::MmToPx(30), 16, "",
           report::Font{"Segoe UI", 9, false, false}, report::Align::Center);
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód. Prod", "CODEXPRODUTO", 0.8, {}, d},
              {"Produto", "NOMEPRODUTO", 4},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, d},
              {"Valor Total", "VALORTOTAL", 1.2, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, grupo, "");
  g.keepTogether = true;
  // Totais clears the footer and writes its own caption, so the rename below has to follow it;
  // that rename finds the label by the suffix Grupo given here.
  produtos_documentos::Totais(r, g.footer, report::Element::Scope::Group,
                              {{"QUANTIDADE", "Totais:"}, {"VALORTOTAL", ""}}, "Grupo");
  for (report::Element& e : g.footer.elements)
    if (e.name == "ppLabelTotalRegistrosGrupo") e.text = "Registros:";
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  std::vector<std::pair<std::string, std::string>> somas;
  // The quantity goes in first, as its column stands left of the value; the other way round Totais
  // would push it to a second row.
  if (comQuantidade) somas.push_back({"QUANTIDADE", "Quant. Total Geral:"});
  somas.push_back({"VALORTOTAL", "Valor Total Geral:"});
  produtos_documentos::Totais(r, s, report::Element::Scope::Report, somas, "");
  r.summary = std::move(s);
  return r;
}

// ordem is kept as a pointer inside the query's lambda, so the text must outlive the report
// definition; the callers pass literals.
VarianteDef Variante(int agrupar, const char* ordem, const char* layout) {
  VarianteDef v;
  v.quando = [agrupar](Estado e) { return e.Indice(kAgrupar) == agrupar; };
  v.ligacoes = {
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioMaior(kStatus, 0), "STATUS", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
      {RadioMaior(kDocumento, 0), "TIPODOCUMENTOFISCAL", ftInteger, qv::core::tcIgual, ValorRadio(kDocumento), {}},
      // A ticked box with nothing picked finds nothing.
      {Marcado(kComposto), "CODPRODUTOCOMPOSTO", ftInteger, qv::core::tcIgual, Chave(kComposto), {}},
      {Marcado(kGrupo), "CODGRUPO", ftInteger, qv::core::tcIgual, Chave(kGrupo), {}},
      {Marcado(kInsumo), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kInsumo), {}},
  };
  // The ordinals in ordem count the query's output columns. By the field list below, 8 is
  // NOMECOMPOSTO, 4 is NOMEGRUPO and 1 is CODEXPRODUTO, so rows arrive with each group in one
  // block and sorted by product code inside it.
  v.membro = [ordem](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Vendas_Insumo(cds, ordem); };
  v.layout = layout;
  v.titulo = "Relação Vendas Insumo";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // The composite layout's document line stays blank.
  if (agrupar == 1)
    v.legendas.push_back({"ppLabelTipoDocumento",
                          {Fixo("Relação de NF-e", RadioIgual(kDocumento, 1)),
                           Fixo("Relação de NFC-e", RadioIgual(kDocumento, 2))},
                          ""});
  return v;
}

}  // namespace vendas_insumo

ReportDef DefRelRelacaoVendasInsumo() {
  using namespace vendas_insumo;
  FiltroDef composto = Pesquisa(kComposto, "Filtrar Produto Composto", "edtbtnCodExProdutoComposto",
                                "edtNomeProdutoComposto", "TProduto", "DESCRICAO");
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  FiltroDef insumo =
      Pesquisa(kInsumo, "Filtrar Produto Insumo", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  for (FiltroDef* f : {&composto, &grupo, &insumo}) f->enterVazioIgnora = true;
  return DefRelatorio("TForm_Rel_RelacaoVendasInsumo", "Venda Produto Insumo")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status", {{"Todas", {}}, {"Autorizadas", Variant("A")}, {"Canceladas", Variant("C")}},
                    0, 3))
      .filtro(Radio(kDocumento, "Documento Vinculado", {{"Todos", {}}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 3))
      .filtro(std::move(composto))
      .filtro(std::move(grupo))
      .filtro(std::move(insumo))
      .filtro(Radio(kAgrupar, "Agrupar", {{"Produto Composto", 0}, {"Grupo", 1}}, 0, 2))
      // Group names are kept whole.
      .campos({{"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CODEXGRUPO", ftInteger},
               {"NOMEGRUPO", ftString, 60},
               {"QUANTIDADE", ftFloat},
               {"VALORDESCONTO", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"NOMECOMPOSTO", ftString, 120},
               {"CODPRODUTOCOMPOSTO", ftInteger}})
      .layout("ppRelatorioInsumoPorProdutoComposto",
              [] { return Layout("NOMECOMPOSTO", false); })
      .layout("ppRelatorioInsumoPorProdutoCompostoComQuantidade", [] { return Layout("NOMECOMPOSTO", true); })
      .layout("ppRelatorioInsumoPorGrupo", [] { return Layout("NOMEGRUPO", false); })
      .variante([] {
        // With one input chosen its quantities add up: the grand total shows.
        VarianteDef v = Variante(0, " ORDER BY 8,1 ", "ppRelatorioInsumoPorProdutoCompostoComQuantidade");
        // Replaces the condition set by Variante with a narrower one. The condition of the plain
        // composite variant that follows also holds when an input is ticked, so this one has to
        // stand before it.
        v.quando = [](Estado e) { return e.Indice(kAgrupar) == 0 && e.Marcado(kInsumo); };
        return v;
      }())
      .variante(Variante(0, " ORDER BY 8,1 ", "ppRelatorioInsumoPorProdutoComposto"))
      .variante(Variante(1, " ORDER BY 4,1 ", "ppRelatorioInsumoPorGrupo"))
      .build();
}

}  // namespace qv::reports
