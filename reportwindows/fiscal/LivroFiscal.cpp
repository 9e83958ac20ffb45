// Tax-book reports: "Relação Registro 1400" (a period's outbound notes per municipality), "Registro
// Modelo P3" (the production and stock control book, one page run per product), "Relação NFe Por
// Estado" (a period's outbound notes per recipient's state), "Relação Produto Devolvido Por
// Vendedor" (the products brought back of NF-e and NFC-e, per seller) and "Relação Compara Data
// Pedido com NFCe" (each order beside the NFC-e issued for it).
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace livro_fiscal {

using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;
using report::Element;
using report::Font;

// Unlike the other money formats here, this one leaves a blank after the symbol. The part after
// the semicolon is for negative amounts.
constexpr const char* kMoeda1400 = "$ #,0.00;-$ #,0.00";
constexpr const char* kData = "grpData";
// These names are keys: a filter is declared under one, and the bindings, queries and captions
// read its state by the same one. The filter and its readers have to change together.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kProduto = "chkFiltrarProdutos";

// Places an aggregate at a fixed height in the band. An empty field name makes it count rows; a
// named field is summed. The scope decides what it covers, a group or the running total. The
// element is right-aligned and returned by reference, so a caller can still adjust it, as the
// counts that follow a caption do with align.
Element& Soma(report::Band& b, const std::string& nome, double x, double w, const std::string& campo,
              Element::Scope escopo, const char* formato) {
  Element& e = b.Label(nome, x, 2, w, 14, "", {}, Align::Right);
  e.field = campo;
  e.aggregate = campo.empty() ? Element::Aggregate::Count : Element::Aggregate::Sum;
  e.scope = escopo;
  e.format = formato;
  return e;
}

// Builds the municipality group by hand rather than through AdicionaGrupo, with a boxed heading
// and a footer holding the count and the value.
report::DataReport Layout1400() {
  report::DataReport r = ppRelatorio("Relação Registro 1400");
  Colunas(r, {{"Número", "NUMERO", 1},
              {"Data", "DATAEMISSAO", 1.2, "dd/mm/yyyy"},
              {"Destinatário", "DESTINATARIO", 4},
              {"Valor", "VALOR", 1.4, kMoeda1400, Align::Right}});
  const double w = r.frame.ContentWidth();
  report::Group g;
  // The group breaks on the code while the heading prints the name, so two municipalities with the
  // same name stay apart. The query's ORDER BY puts the code right after the name to keep each
  // one's notes together.
  g.field = "CODMUNICIPIO";
  g.header.name = "ppGroupHeaderBand1";
  g.header.height = report::MmToPx(5);
  g.header.Box(0, 0, w, g.header.height).name = "ppShapeGrupo1";
  g.header.Label("ppDBTextMunicipio", 4, 2, w - 8, 14, "", {}, Align::Center).field = "MUNICIPIO";
  g.footer.name = "ppGroupFooterBand1";
  g.footer.height = report::MmToPx(5);
  // Positions are shares of the content width. With a width of 700 the quantity caption starts at
  // 315 and its count at 397; the value caption starts at 476 and its sum at 538, 158 wide, ending
  // at 696, 4 short of the edge.
  g.footer.Label("ppLabelQuantidade", w * 0.45, 2, 80, 14, "Quantidade:", {}, Align::Right);
  Soma(g.footer, "ppDBCalcQuantidade", w * 0.45 + 82, 60, "", Element::Scope::Group, "0");
  g.footer.Label("ppLabelValor", w * 0.68, 2, 60, 14, "Valor:", {}, Align::Right);
  Soma(g.footer, "ppDBCalcValor", w * 0.68 + 62, w * 0.32 - 66, "VALOR", Element::Scope::Group, kMoeda1400);
  r.groups.push_back(std::move(g));
  // The page summary closes each page with the totals so far: the last page's are the report's.
  r.pageSummary->height = report::MmToPx(5);
  // Uses the same horizontal positions as the group footer, so the running totals stand under the
  // municipality's figures.
  r.pageSummary->Label("ppLabelQuantTotal", w * 0.45, 3, 80, 14, "Quant Total:", {}, Align::Right);
  Soma(*r.pageSummary, "ppDBCalcQuantTotal", w * 0.45 + 82, 60, "", Element::Scope::Running, "0");
  r.pageSummary->Label("ppLabelValorTotal", w * 0.68, 3, 60, 14, "Valor Total:", {}, Align::Right);
  Soma(*r.pageSummary, "ppDBCalcValorTotal", w * 0.68 + 62, w * 0.32 - 66, "VALOR", Element::Scope::Running,
       kMoeda1400);
  return r;
}

// Serves both the printed captions and the date parameters of the 1400 query, so a change of
// pattern here also changes what that query receives. In Qt's patterns "MM" is the month and "mm"
// the minutes.
std::string DiaMesAno(const QDate& d) { return d.toString("dd/MM/yyyy").toStdString(); }

// The book's sheet numbers start at 2 and turn back to 2 after sheet 499, in every run.
constexpr int kPrimeiraFolha = 2;
// Both ends are used sheets, so a run has 499 - 2 + 1 = 498 of them. Page 498 of the report is
// sheet 499, and page 499 is sheet 2 again.
constexpr int kUltimaFolha = 499;

// Quantities carry three decimals and money two; in both, the part after the semicolon is for
// negative values.
constexpr const char* kQuantidadeP3 = "#,0.000;-#,0.000";
constexpr const char* kMoedaP3 = "$#,0.00;-$#,0.00";

// One entry drives a column's heading, its position and its detail field, so these can't drift
// apart. The width is a share of the sum of all widths, not pixels. The field is tested by its
// first character, so a blank column needs an empty string and not a null pointer.
struct ColunaP3 {
  const char* legenda;
  const char* campo;  // empty: a column the book keeps blank
  double largura;
  const char* formato;
  Align alinhamento;
};

// The book's own look: plain black text on white, the headings framed, the records shaded every
// other line as every report is.
report::DataReport LayoutP3() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("LIVRO DE REGISTRO DE CONTROLE DE PRODUÇÃO E DO ESTOQUE - RCPE - MODELO P3", o);
  r.styled = false;
  r.frame.firstPage = kPrimeiraFolha;
  // The cycle is the number of sheets in a run, 498, not the last sheet's number.
  r.frame.pageCycle = kUltimaFolha - kPrimeiraFolha + 1;
  const double w = r.frame.ContentWidth();
  const Font normal{"Arial", 8, false, false};
  const Font negrito{"Arial", 8, true, false};

  report::Band* titulo = r.frame.FindBand("ppTitleBand");
  // The standard title elements are hidden, not removed. Find's result is used without a test, so
  // these four names have to exist in the title band that ppRelatorio builds.
  for (const char* oculto : {"ppImage1", "ppLabelFiltrosRelatorio", "ppSystemVariablePagina", "ppSystemVariableData"})
    titulo->Find(oculto)->visible = false;
  titulo->height = 40;
  for (Element& e : titulo->elements)
    if (e.kind == report::ElementKind::Line) e.visible = false;
  // With the picture and the side texts hidden, the title takes the whole width of the band.
  Element* t = titulo->Find("ppLabelTituloRelatorio");
  t->x = 0;
  t->w = w;
  t->h = 30;
  t->font = Font{"Arial", 13, true, false};
  // The standard page header and footer give way to the bands built below, and the column headings
  // are drawn in the product group's header instead.
  r.frame.FindBand("ppFooterBand")->visible = false;
  r.frame.FindBand("ppHeaderBand")->visible = false;

  // The book's page header, on every page: the firm, its sheet and period, the legend of code (a),
  // a band a line so the text exports keep its lines.
  std::size_t antes = 0;
  // Each call inserts its band after those from earlier calls and ahead of the ones ppRelatorio
  // made, so the calls' order is the printed order. An insertion can move the bands already in the
  // list, so a returned reference holds only until the next call: fill each band before asking for
  // another.
  auto faixa = [&](const char* nome, double altura) -> report::Band& {
    report::Band& b = *r.frame.bands.insert(r.frame.bands.begin() + static_cast<std::ptrdiff_t>(antes++), report::Band{});
    b.name = nome;
    b.kind = report::BandKind::PageHeader;
    b.height = altura;
    // The left and right edges of the frame. Each band draws its own piece, and together they form
    // continuous sides down the header.
    b.Line(0, 0, 0, altura).toBandBottom = true;
    b.Line(w, 0, w, altura).toBandBottom = true;
    return b;
  };
  // Adds a bold caption and its value beside it, named "ppLabel" and "ppDBText" plus the same
  // suffix, the pair of names LegendaAntesDoValor is given.
  auto campo = [&](report::Band& b, const std::string& nome, double x, const std::string& legenda, double lw,
                   double vw, const std::string& fonte) {
    b.Label("ppLabel" + nome, x, 1, lw, 14, legenda, negrito);
    Element& v = b.Label("ppDBText" + nome, x + lw, 1, vw, 14, "", normal);
    // "INSCRIÇÃO ESTADUAL:" is longer than its box.
    LegendaAntesDoValor(b, "ppLabel" + nome, "ppDBText" + nome);
    v.field = fonte;
    // The value comes from the company's data, not from the report's rows: RAZAO, IE and CNPJ are
    // not among the fields this report declares.
    v.companyField = true;
  };
  report::Band& livro = faixa("ppHeaderBandLivro", 22);
  // The top edge of the frame; the line across the legend band closes it at the bottom.
  livro.Line(0, 0, w, 0);
  livro.Label("ppLabelRegistro", 0, 4, w, 16, "REGISTRO DE CONTROLE DE PRODUÇÃO E DO ESTOQUE",
              Font{"Arial", 10, true, false}, Align::Center);
  report::Band& firma = faixa("ppHeaderBandFirma", 16);
  campo(firma, "Firma", 6, "FIRMA:", 44, w * 0.45, "RAZAO");
  campo(firma, "IE", w * 0.55, "INSCRIÇÃO ESTADUAL:", 124, 140, "IE");
  report::Band& folha = faixa("ppHeaderBandFolha", 16);
  campo(folha, "CNPJ", 6, "CNPJ:", 44, 160, "CNPJ");
  folha.Label("ppLabelFolha", w * 0.55, 1, 124, 14, "FOLHA:", negrito);
  // The placeholder stands for the sheet number, which follows firstPage and pageCycle and so runs
  // from 2 to 499.
  folha.Label("ppLabelNumeroFolha", w * 0.55 + 124, 1, 60, 14, "{PAGE}", normal);
  report::Band& periodo = faixa("ppHeaderBandPeriodo", 16);
  periodo.Label("ppLabelMesPeriodo", 6, 1, 130, 14, "MÊS OU PERÍODO/ANO:", negrito);
  // Left empty here: the report's caption entry of the same name fills in the chosen period when
  // it runs.
  periodo.Label("ppLabelPeriodo", 136, 1, 200, 14, "", normal);
  periodo.Label("ppLabelLegenda", w * 0.55, 1, w * 0.45 - 6, 14, "(a) CÓDIGO DE ENTRADAS E SAÍDAS", negrito);
  report::Band& legenda = faixa("ppHeaderBandLegenda", 20);
  // The three texts sit side by side from 45% of the width and end 520 further on, so they need a
  // content width of about 946 or more. A narrower page would need other offsets.
  legenda.Label("ppLabelLegenda1", w * 0.45, 1, 215, 14, "1 - NO PRÓPRIO ESTABELECIMENTO", normal);
  legenda.Label("ppLabelLegenda2", w * 0.45 + 215, 1, 205, 14, "2 - EM OUTRO ESTABELECIMENTO", normal);
  legenda.Label("ppLabelLegenda3", w * 0.45 + 420, 1, 100, 14, "3 - DIVERSAS", normal);
  legenda.Line(0, 18, w, 18);

  // The order matters beyond print order: the spanning headings and the two columns without a
  // second heading refer to these entries by index, 0 to 13. Inserting or moving a column means
  // adjusting those numbers as well.
  static const ColunaP3 colunas[] = {
      {"ESPÉCIE", "ESPECIE", 0.8, "", Align::Left},
      {"SÉRIE/SUB-SÉRIE", "SERIE", 1.3, "", Align::Left},
      {"NÚMERO", "NUMERO", 0.9, "", Align::Left},
      {"DATA", "DATA", 1, "dd/mm/yyyy", Align::Left},
      {"DIA", "DIA", 1.1, "", Align::Left},
      {"CONTÁBIL", "CONTABIL", 0.9, "", Align::Left},
      {"FISCAL", "CODCFOP", 0.7, "", Align::Left},
      {"E/S", "TIPO", 0.45, "", Align::Center},
      {"CÓD. (a)", "CODIGO", 0.7, "", Align::Center},
      {"QUANTIDADE", "QUANTIDADE", 1.1, kQuantidadeP3, Align::Right},
      {"VALOR", "VALOR", 1.2, kMoedaP3, Align::Right},
      {"IPI", "VALORIPI", 1, kMoedaP3, Align::Right},
      {"ESTOQUE", "QUANTATUAL", 1.1, kQuantidadeP3, Align::Right},
      {"OBSERVAÇÕES", "", 1.6, "", Align::Left},
  };
  // The widths add up to 13.85, and each column gets its share of the page. At a content width of
  // 1385 one unit is 100: ESPÉCIE takes 80, SÉRIE/SUB-SÉRIE starts at 80 and NÚMERO at 210.
  // Changing one width therefore rescales all the columns.
  double total = 0;
  for (const auto& col : colunas) total += col.largura;
  std::vector<double> xs;
  for (double x = 0; const auto& col : colunas) {
    xs.push_back(x);
    x += w * col.largura / total;
  }
  // Closes the list with the right edge, making 15 positions for 14 columns, so that xs[i + 1] is
  // valid for the last column too. Using the width itself keeps rounding in the running sum out of
  // the edge.
  xs.push_back(w);

  // Each product from a new page, its name, unit and NCM and the headings at the top of every page of it.
  report::Group g;
  g.field = "CODEXTPRODUTO";
  g.newPage = true;
  g.reprintHeader = true;
  // An alias into the local group, valid for building the header until the group is moved into the
  // report.
  report::Band& p = g.header;
  p.name = "ppGroupHeaderBandProduto";
  p.height = 58;
  p.Label("ppLabelProduto", 6, 4, 60, 14, "PRODUTO:", negrito);
  p.Label("ppDBTextProduto", 66, 4, w * 0.5 - 66, 14, "", normal).field = "DESCRICAO";
  p.Label("ppLabelUnidade", w * 0.5, 4, 60, 14, "UNIDADE:", negrito);
  p.Label("ppDBTextUnidade", w * 0.5 + 60, 4, 60, 14, "", normal).field = "UNI";
  p.Label("ppLabelClassificacao", w * 0.65, 4, 140, 14, "CLASSIFICAÇÃO FISCAL:", negrito);
  p.Label("ppDBTextClassificacao", w * 0.65 + 140, 4, w * 0.35 - 146, 14, "", normal).field = "CODNCM";
  // The heading box runs from 22 to 58, the band's full height, and the line at 40 splits it into
  // two rows of 18.
  p.Box(0, 22, w, 36, report::kNoColor, 1);
  p.Line(0, 40, w, 40);
  // The first row of headings spans the columns it heads.
  auto grupo = [&](const char* nome, const char* legenda, int de, int ate) {
    // The first index is included and the last is not: 0 to 4 covers columns 0, 1, 2 and 3. The
    // vertical line is drawn at the right end only, since the group before it has already drawn
    // the left one.
    p.Label(nome, xs[de], 25, xs[ate] - xs[de], 14, legenda, negrito, Align::Center);
    p.Line(xs[ate], 22, xs[ate], 58);
  };
  grupo("ppLabelDocumento", "DOCUMENTO", 0, 4);
  grupo("ppLabelLancamento", "LANÇAMENTO", 4, 5);
  grupo("ppLabelCodificacao", "CODIFICAÇÃO", 5, 7);
  grupo("ppLabelEntradasSaidas", "ENTRADAS E SAÍDAS", 7, 12);
  grupo("ppLabelEstoque", "ESTOQUE", 12, 13);
  // Written directly, because its right end is the edge of the box and needs no further line.
  p.Label("ppLabelObservacoes", xs[13], 25, xs[14] - xs[13], 14, "OBSERVAÇÕES", negrito, Align::Center);
  for (std::size_t i = 0; i < std::size(colunas); ++i) {
    const ColunaP3& col = colunas[i];
    const double cw = xs[i + 1] - xs[i];
    // The stock and remarks columns have a single heading, already set in the upper row, so their
    // lower row stays blank.
    if (i != 12 && i != 13)
      p.Label(std::string("ppLabel") + (col.campo[0] ? col.campo : "OBS"), xs[i] + 2, 42, cw - 4, 14, col.legenda,
              negrito, col.alinhamento);
    // A column without a field gets a heading but no detail element, which leaves its space blank
    // on every record.
    if (col.campo[0]) {
      Element& e = r.detail.Label(std::string("ppDBText") + col.campo, xs[i] + 2, 1, cw - 4, r.detail.height - 2, "",
                                  normal, col.alinhamento);
      e.field = col.campo;
      e.format = col.formato;
    }
  }
  // Nothing is printed at the end of a product; the group serves for the page break and the
  // repeated header.
  g.footer.name = "ppGroupFooterBandProduto";
  g.footer.height = 0;
  // The group is complete at this point. After the move, neither g nor the alias p may be used to
  // change it.
  r.groups.push_back(std::move(g));
  // Shading on odd records, the one part of the house style the book keeps.
  Element* zebra = r.detail.Find("ppShapeDetalhe");
  zebra->fill = zebra->color = kZebra;
  // The report finds the element to shade by name, so this has to be the name of an element in the
  // detail band.
  r.zebra = zebra->name;
  // The book carries no page totals.
  r.pageSummary->visible = false;
  return r;
}

}  // namespace livro_fiscal

// The report reads a server view through SQL pieces, unlike the others here, which call a method
// of TConsulta. The period filter feeds both the query and the caption.
ReportDef DefRelRegistro1400() {
  using namespace livro_fiscal;
  // Makes the reader for one end of the period. The flag is captured by value because the returned
  // function runs later, when the filter's state is known and this call is long over.
  auto data = [](bool fim) {
    return [fim](Estado e) { return Variant(DiaMesAno(fim ? e.DataFim(kData) : e.DataInicio(kData))); };
  };
  VarianteDef v;
  // The pieces join into one statement in this order, so the blanks at their edges matter: the
  // second begins with one before AND and ends with one before ORDER BY. Placeholder numbers
  // restart at {0} in each piece and refer to that piece's own parameters. The alias DATAEMISSAO
  // is the name the field list and the layout use.
  v.sql = {{{}, "SELECT NUMERO, DATA_EMISSAO as DATAEMISSAO, CODMUNICIPIO, MUNICIPIO, VALOR, DESTINATARIO "
                "FROM RELATORIO.RELACAO_REGISTRO_1400 WHERE CODEMPRESA = {0}",
            {{Empresa(), ftInteger}}},
           {{}, " AND DATA_EMISSAO BETWEEN {0} and {1} ", {{data(false), ftString}, {data(true), ftString}}},
           // One block per municipality, its notes by day and number.
           {{}, "ORDER BY MUNICIPIO, CODMUNICIPIO, DATA_EMISSAO, NUMERO", {}}};
  v.titulo = "Relação Registro 1400";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   return "COM MOVIMENTO ENTRE " + DiaMesAno(e.DataInicio(kData)) + " E " + DiaMesAno(e.DataFim(kData));
                 })},
                 ""}};
  return DefRelatorio("TForm_Rel_Registro_1400", "Relação Registro 1400")
      .filtro(Periodo(kData, "dtpInicial", "dtpFinal", "Data", RegraPeriodo::Hoje))
      .campos({{"NUMERO", ftInteger},
               {"DATAEMISSAO", qv::data::ftDateTime},
               {"CODMUNICIPIO", ftInteger},
               {"MUNICIPIO", ftString, 150},
               {"VALOR", qv::data::ftCurrency},
               {"DESTINATARIO", ftString, 80}})
      .layout("ppRelatorio", Layout1400)
      .variante(std::move(v))
      .build();
}

// The period goes to the server method as arguments, while the product reaches it as a binding,
// present only when its box is ticked. The same period fills the empty label of the page header.
ReportDef DefRelRegistroModeloP3() {
  using namespace livro_fiscal;
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produtos", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioAbre = true;
  produto.mantemAoDesmarcar = true;
  VarianteDef v;
  // Compares the code as typed with CODEXTPRODUTO, the field that also breaks the pages. With the
  // box clear there is no such condition, and the book is not narrowed to one product.
  v.ligacoes = {{Marcado(kProduto), "CODEXTPRODUTO", ftInteger, qv::core::tcIgual, CodigoDigitado(kProduto), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RegistroModeloP(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate());
  };
  v.titulo = "Registro Modelo P3";
  // The name has to match the empty label LayoutP3 puts in its period band.
  v.legendas = {{"ppLabelPeriodo",
                 {Peca([](Estado e) {
                   return DiaMesAno(e.DataInicio(kPeriodo)) + " A " + DiaMesAno(e.DataFim(kPeriodo));
                 })},
                 ""}};
  return DefRelatorio("TForm_Rel_RegistroModeloP3", "Registro Modelo P3")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(produto))
      // A ticked box with a blank code would compare the code with nothing.
      .checa(CodigoInvalido(kProduto, "").falha, "Código do Produto inválido!")
      .campos({{"CODEXTPRODUTO", ftInteger},
               {"DESCRICAO", ftString, 120},
               {"UNI", ftString, 6},
               {"CODNCM", ftString, 12},
               {"QUANTATUAL", qv::data::ftFloat},
               {"ESPECIE", ftString, 10},
               {"SERIE", ftInteger},
               {"NUMERO", ftInteger},
               {"DATA", qv::data::ftDate},
               {"DIA", ftInteger},
               {"CODCFOP", ftString, 5},
               {"TIPO", ftString, 1},
               {"CODIGO", ftString, 1},
               {"QUANTIDADE", qv::data::ftFloat},
               {"VALOR", qv::data::ftFloat},
               {"VALORIPI", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutP3)
      .variante(std::move(v))
      .build();
}

// Company and period go straight to the server method as arguments, so this variant has no
// bindings. The layout groups the recipients by state and closes each state with a count and a
// sum.
ReportDef DefRelNFePorEstado() {
  using namespace livro_fiscal;
  constexpr const char* kEmissao = "grpDataEmissao";
  VarianteDef v;
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    // The company is read from the session when the query runs, not when this definition is built.
    return q.Rel_RelacaoNfePorEstado(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()),
                                     e.Inicio(kEmissao).AsDate(), e.Fim(kEmissao).AsDate());
  };
  v.titulo = "Relação NFe Por Estado";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kEmissao)}, ""}};
  return DefRelatorio("TForm_Rel_NFe_Por_Estado", "Relação NFe Por Estado")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kEmissao, "dedtDataInicial", "dedtDataFinal", "Data Emissão"))
      .campos({{"ESTADO", ftString, 60},
               {"CODIGOEXPESSOA", ftInteger},
               {"NOME", ftString, 120},
               {"QUANTIDADENOTA", ftInteger},
               {"TOTALCOMPRA", qv::data::ftFloat},
               {"ULTIMACOMPRA", qv::data::ftDate}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação NFe Por Estado");
                constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
                Colunas(r, {{"Código", "CODIGOEXPESSOA", 0.9},
                            {"Destinatário", "NOME", 3.2},
                            {"Quantidade de NFe", "QUANTIDADENOTA", 1.3, "#,0.000;-#,0.000", Align::Right},
                            {"Total de Compras", "TOTALCOMPRA", 1.3, kMoeda, Align::Right},
                            {"Última Compra", "ULTIMACOMPRA", 1.1, "dd/mm/yyyy", Align::Right}});
                const double w = r.frame.ContentWidth();
                report::Group& g = AdicionaGrupo(r, "ESTADO", "");
                g.footer.elements.clear();
                g.footer.Label("ppLabelQuantidadeEstado", 4, 2, 200, 14, "Quantidade Registro Por Estado:");
                // The caption fills 4 to 204 and the count starts at 204. Left alignment sets the
                // number right after its caption instead of at the far end of its box.
                Soma(g.footer, "ppDBCalcQuantidadeEstado", 204, 50, "", Element::Scope::Group, "0").align = Align::Left;
                // Taken from the detail so that the state's sum stands under its column. The
                // pointer is used untested, so the TOTALCOMPRA column has to be created first. The
                // caption starts 184 to the left and is 180 wide, which leaves a gap of 4.
                const Element* total = r.detail.Find("ppDBTextTOTALCOMPRA");
                g.footer.Label("ppLabelTotalEstado", total->x - 184, 2, 180, 14, "Total de Compras Por Estado:", {},
                               Align::Right);
                Soma(g.footer, "ppDBCalcTotalEstado", total->x, total->w, "TOTALCOMPRA", Element::Scope::Group, kMoeda);
                ResumoTotais(r, {"TOTALCOMPRA"}, "Total de Compras:", kMoeda);
                LegendaDaContagem(r, "Total de Registros:");
                (void)w;
                return r;
              })
      .variante(std::move(v))
      .build();
}

// All the conditions, the period and company included, travel as bindings, and the server method
// receives nothing but the data set to fill. The product and the seller narrow the result when
// their boxes are ticked, the document type when a single one is chosen.
ReportDef DefRelProdutoDevolvidoVendedor() {
  using namespace livro_fiscal;
  using qv::data::ftDate;
  using qv::data::ftFloat;
  constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
  constexpr const char* kQuantidade = "#,0.000;-#,0.000";
  constexpr const char* kFiltraProduto = "cbFiltraProduto";
  // Hides the constant of the same name in livro_fiscal: within this function the period filter is
  // "grpPeriodoDevolucao", not "grpPeriodo".
  constexpr const char* kPeriodo = "grpPeriodoDevolucao";
  constexpr const char* kDocumento = "rgDocumentoVinculado";
  constexpr const char* kVendedor = "cbFiltraVendedor";
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  // Restricts the seller search to people marked as employees, since TPessoa is the general
  // register of people.
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  VarianteDef v;
  v.ligacoes = {
      {{}, "DATADEVOLUCAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {RadioMaior(kDocumento, 0), "TIPODOCUMENTO", ftInteger, qv::core::tcIgual, ValorRadio(kDocumento), {}},
      {Marcado(kFiltraProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kFiltraProduto), {}},
      {Marcado(kVendedor), "CODVENDEDOR", ftInteger, qv::core::tcIgual, Chave(kVendedor), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
    return q.Rel_Relacao_Produto_Devolvido_Vendedor(cds);
  };
  v.titulo = "Relação de Produto Devolvido Por Vendedor";
  // The three fixed texts depend on different positions of the same radio, so one of them shows at
  // a time. Their label is not a standard one: the layout adds it to the title band.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
                {"ppLabelDocumentos",
                 {Fixo("Dados de NF-e e NFC-e", RadioIgual(kDocumento, 0)),
                  Fixo("Dados Somente de NF-e", RadioIgual(kDocumento, 1)),
                  Fixo("Dados Somente de NFC-e", RadioIgual(kDocumento, 2))},
                 ""}};
  return DefRelatorio("TForm_Rel_Produto_Devolvido_Vendedor", "Produto Devolvido Por Vendedor")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Devolução"))
      .filtro(Radio(kDocumento, "Documento Vinculado", {{"Todos", {}}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 3))
      .filtro(Pesquisa(kFiltraProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO"))
      .filtro(std::move(vendedor))
      .campos({{"TIPODOCUMENTO", ftInteger},
               {"NUMERODOCUMENTO", ftString, 30},
               {"DATADEVOLUCAO", ftDate},
               {"CODEXPRODUTO", ftInteger},
               {"DESCRICAOPRODUTO", ftString, 120},
               {"NOMEVENDEDOR", ftString, 60},
               {"QUANTIDADEDEVOLVIDA", ftFloat},
               {"VALORUNITARIO", ftFloat},
               {"VALORTOTAL", ftFloat}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação de Produto Devolvido Por Vendedor");
                const double w = r.frame.ContentWidth();
                if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
                  // The added label starts at 62 and is 14 tall, so it ends at 76. The band is
                  // raised to at least 96 to hold it, and a band that is already taller keeps its
                  // height.
                  t->height = std::max(t->height, 96.0);
                  t->Label("ppLabelDocumentos", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, "",
                           report::Font{"Segoe UI", 10, false, false}, Align::Center);
                }
                const auto d = Align::Right;
                Colunas(r, {{"Número Documento", "NUMERODOCUMENTO", 1.5},
                            {"Data Dev.", "DATADEVOLUCAO", 0.9, "dd/mm/yyyy"},
                            {"Cód Prod.", "CODEXPRODUTO", 0.8},
                            {"Descrição", "DESCRICAOPRODUTO", 2.3},
                            {"Quant.", "QUANTIDADEDEVOLVIDA", 0.9, kQuantidade, d},
                            {"Vl. Unit. Dev.", "VALORUNITARIO", 1.1, kMoeda, d},
                            {"Vl Total Dev.", "VALORTOTAL", 1.1, kMoeda, d}});
                report::Group& g = AdicionaGrupo(r, "NOMEVENDEDOR", "");
                // Centres the seller's name over the whole width, with 4 left free on each side.
                if (Element* e = g.header.Find("ppDBTextGrupoNOMEVENDEDOR"))
                  e->x = 4, e->w = w - 8, e->align = Align::Center;
                g.footer.elements.clear();
                g.footer.Label("ppLabelTotalRegistroVendedor", 4, 2, 100, 14, "Total Registro:");
                // The caption ends at 104, where the count begins; left alignment keeps the two
                // together.
                Soma(g.footer, "ppDBCalcTotalRegistroVendedor", 104, 50, "", Element::Scope::Group, "0")
                    .align = Align::Left;
                // The seller's sum takes the place and width of the VALORTOTAL column, which must
                // already exist because the pointer is used untested. The caption ends 4 before
                // it.
                const Element* total = r.detail.Find("ppDBTextVALORTOTAL");
                g.footer.Label("ppLabelTotalDevolvidoVendedor", total->x - 124, 2, 120, 14, "Total Devolvido:", {},
                               Align::Right);
                Soma(g.footer, "ppDBCalcTotalDevolvidoVendedor", total->x, total->w, "VALORTOTAL",
                     Element::Scope::Group, kMoeda);
                ResumoTotais(r, {"VALORTOTAL"}, "Total Geral Devolvido:", kMoeda);
                // The longer caption needs a wider box, so the count beside it moves to 144 as
                // well. These two changes belong together: widening the caption alone could run it
                // into the number.
                if (Element* n = r.summary->Find("ppLabelTotalRegistros")) n->text = "Total Geral Registros:", n->w = 140;
                if (Element* n = r.summary->Find("ppDBCalcTotalRegistros")) n->x = 144;
                return r;
              })
      .variante(std::move(v))
      .build();
}

// The report has two variants with the same filters, fields, caption and layout. The radio for the
// report type picks between them, and they differ in the server method that supplies the rows.
ReportDef DefRelPedidoNfceDataEmissao() {
  using namespace livro_fiscal;
  using qv::data::ftDate;
  using qv::data::ftFloat;
  constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
  constexpr const char* kPedido = "grpDataPedido";
  constexpr const char* kStatus = "rgStatusPedido";
  constexpr const char* kTipo = "rgTipoRelatorio";
  // Called twice, at the end of this function. Whatever the stored functions need is captured by
  // value, because they run after this function has returned.
  auto variante = [&](bool diferenca) {
    VarianteDef v;
    // The conditions exclude each other: index 0 selects the full list and index 1 the one of
    // differing dates.
    v.quando = [diferenca, kTipo](Estado e) { return e.Indice(kTipo) == (diferenca ? 1 : 0); };
    // All three conditions apply in both variants. The status has no choice for all orders: one of
    // the letters "N" or "C" is bound each time.
    v.ligacoes = {
        {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
        {{}, "DATAPEDIDO", ftDate, qv::core::tcBetween, Inicio(kPedido), Fim(kPedido)},
        {{}, "STATUSPEDIDO", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
    };
    // Only the reading changes here. Both methods fill the same data set, so both have to deliver
    // the fields declared below.
    if (diferenca)
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
        return q.Rel_RelacaoComparaDataPeidoComNfceDiferencaEntreDatas(cds);
      };
    else
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoComparaDataPeidoComNfce(cds); };
    v.titulo = "Relação Pedido Nfce por data emissão";
    v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPedido)}, ""}};
    return v;
  };
  return DefRelatorio("TForm_Rel_RelacaoPedidoNfceDataEmissao", "Pedido Nfce por data emissão")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPedido, "dedtDataInicial", "dedtDataFinal", "Data Pedido"))
      .filtro(Radio(kStatus, "Status Pedido", {{"Normal", Variant("N")}, {"Cancelado", Variant("C")}}, 0, 2))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Todos", 0}, {"Diferença entre Datas", 1}}, 0, 2))
      .campos({{"NUMERONFCE", ftInteger},
               {"DATAPEDIDO", ftDate},
               {"DATANFCE", ftDate},
               {"VALORPEDIDO", ftFloat},
               {"STATUSPEDIDO", ftString, 1},
               {"VALORNFCE", ftFloat},
               {"CODEMPRESA", ftInteger},
               {"CODIGOEXTERNOPEDIDO", ftInteger},
               {"NUMEROEXTERNOPDV", ftInteger},
               {"DESCRICAOPDV", ftString, 20}})
      .layout("ppRelatorio",
              [] {
                // A plain list without groups; the order's and the NFC-e's dates and values stand
                // side by side for comparison. The status, the company and NUMEROEXTERNOPDV are
                // declared as fields but not printed.
                report::DataReport r = ppRelatorio("Relação Compara Data Pedido com NFCe");
                const auto d = Align::Right;
                Colunas(r, {{"Nr. Pedido", "CODIGOEXTERNOPEDIDO", 0.9},
                            {"Nr. Nfce", "NUMERONFCE", 0.9},
                            {"Pdv", "DESCRICAOPDV", 1.6},
                            {"Data Pedido", "DATAPEDIDO", 1, "dd/mm/yyyy", d},
                            {"Data Nfce", "DATANFCE", 1, "dd/mm/yyyy", d},
                            {"Valor Pedido", "VALORPEDIDO", 1.1, kMoeda, d},
                            {"Valor Nfce", "VALORNFCE", 1.1, kMoeda, d}});
                // Both value columns are totalled, so the closing line lets the orders' sum be
                // compared with that of the NFC-e.
                ResumoTotais(r, {"VALORPEDIDO", "VALORNFCE"}, "Total:", kMoeda);
                return r;
              })
      .variante(variante(false))
      .variante(variante(true))
      .build();
}

}  // namespace qv::reports
