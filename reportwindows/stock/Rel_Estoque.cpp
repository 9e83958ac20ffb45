// "Relação de Estoque": the company's stock per location in four prints under one set of filters:
// grouped by location, grouped by product, a counting list per location, and the cash-desk check
// sheet that carries the current shift's operator, date and turn.
#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace qv::reports {

namespace relacao_estoque_detail {

// As with the quantity format below, the part after the semicolon is for negative values; stock
// balances can be negative, so both parts matter here.
constexpr const char* kMoedaEstoque = "$#,0.00;-$#,0.00";
constexpr const char* kQuantEstoque = "#,0.000;-#,0.000";
// These ids are also Qt object names: ExcluiFiltrosProduto finds the check boxes by them, and the
// change handler builds a radio button's name from kQuantidade. Renaming one changes what
// findChild looks for.
constexpr const char* kTipo = "rdgAgrupamento";
constexpr const char* kLocal = "chkFiltrarLocalEstoque";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kQuantidade = "grpFiltroQuantidade";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kOrdem = "rgOrdem";
constexpr const char* kDescricao = "cbFiltraProdutoDescricao";
constexpr const char* kReferencia = "cbFiltraProdutoReferencia";
constexpr const char* kBarras = "cbFiltraProdutoCodBarras";
constexpr const char* kFabricante = "cbFiltraFabricante";
constexpr const char* kSubGrupo = "cbFiltraSubGrupo";
constexpr const char* kMarca = "cbFiltraMarca";
constexpr const char* kStatus = "grpFiltroStatusProduto";
constexpr const char* kTags = "chkFiltraTags";

// The values are the positions of the options in the "Tipo de Impressão" radio, compared by
// RadioIgual: Contagem is 2, the third option. Reorder the enum and the radio together.
enum Tipo { PorLocal, PorProduto, Contagem, ContagemCaixa };
// Follows the options of "Filtrar Estoque" in the same way. The cash-desk query also receives this
// position as a plain number.
enum Quantidade { Todo, Negativo, Zerado, Minimo, Positivos };

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;

// Built on the first call and shared from then on, so callers get a reference that stays valid.
const report::Font& Negrito() {
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

// A tick alone isn't enough: with the box ticked but no location chosen the key isn't positive,
// the condition is false and stock of all locations is listed. The other lookup filters test the
// tick alone.
Condicao ComLocal() {
  return [](Estado e) { return e.Marcado(kLocal) && e.Chave(kLocal) > 0; };
}

// A summed field under its detail column.
void SomaSob(report::DataReport& r, report::Band& b, const std::string& campo, report::Element::Scope escopo,
             const std::string& nome) {
  // The column is found by its element name, so Colunas has to run before this. A field without a
  // column gets no sum and raises no error.
  const report::Element* coluna = r.detail.Find("ppDBText" + campo);
  if (!coluna) return;
  // Position, width and format come from the column, so the total lines up with its figures and
  // reads like them. `b` must be a band other than the detail: `coluna` points into the detail's
  // elements, and adding a label there could invalidate it before its format is read.
  report::Element& s = b.Label(nome + campo, coluna->x, 2, coluna->w, 14, "", Negrito(), report::Align::Right);
  s.field = campo;
  s.format = coluna->format;
  s.aggregate = report::Element::Aggregate::Sum;
  s.scope = escopo;
}

// The group: its header prints `campos`; its footer sums quantity, cost and value totals.
void GrupoEstoque(report::DataReport& r, const std::string& campo, const std::vector<std::string>& campos) {
  report::Group& g = AdicionaGrupo(r, campo, "");
  // Drops the field texts and labels that AdicionaGrupo made but leaves other kinds of element in
  // place.
  std::erase_if(g.header.elements, [](const report::Element& e) { return !e.field.empty() || e.kind == report::ElementKind::Label; });
  double x = 4;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    // Fields before the last get 70 units and the last takes what remains. With a content width of
    // 1000, CODPRODUTO runs from 4 to 74 and NOMEPRODUTO gets 922, ending at 996; a lone
    // LOCALESTOQUE gets 992.
    const double w = i + 1 < campos.size() ? 70 : r.frame.ContentWidth() - x - 4;
    g.header.Label("ppDBTextGrupo" + campos[i], x, 2, w, 14, "", Negrito()).field = campos[i];
    x += w;
  }
  // Emptied so that the three group sums are the footer's sole content.
  g.footer.elements.clear();
  for (const char* c : {"QUANTIDADE", "CUSTOTOTAL", "VALORTOTAL"})
    SomaSob(r, g.footer, c, report::Element::Scope::Group, "ppDBCalcGrupo");
}

// Each page closes with the rows and totals printed so far.
void ResumoPagina(report::DataReport& r) {
  // The report must already have a page summary band, as the pointer is dereferenced straight
  // away.
  report::Band& p = *r.pageSummary;
  // The height has to hold labels that start at 2 and are 14 high.
  p.height = report::MmToPx(6);
  p.Label("ppLabelTotalRegistros", 4, 2, 110, 14, "Total Registros:", Negrito());
  report::Element& n = p.Label("ppDBCalcTotalRegistros", 114, 2, 60, 14, "", Negrito());
  n.field = "CODPRODUTO";
  n.aggregate = report::Element::Aggregate::CountField;
  n.scope = report::Element::Scope::Running;
  // Same columns as the group footer, but with running scope, and a different name prefix that
  // keeps the two sets of sums apart.
  for (const char* c : {"QUANTIDADE", "CUSTOTOTAL", "VALORTOTAL"})
    SomaSob(r, p, c, report::Element::Scope::Running, "ppDBCalcPagina");
}

// Serves the first three values of Tipo; the cash-desk sheet has LayoutContagemCaixa. The order
// matters: the columns come first, because the group and page sums copy their positions from them.
report::DataReport LayoutEstoque(Tipo tipo) {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação de Estoque", o);
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas;
  // The detail shows whatever the group header doesn't: locations under a product, or products
  // under a location.
  if (tipo == PorProduto)
    colunas = {{"Código", "CODLOCALESTOQUE", 0.8}, {"Local Estoque", "LOCALESTOQUE", 2.5}};
  else
    colunas = {{"Código", "CODPRODUTO", 0.8}, {"Produto", "NOMEPRODUTO", 3.5}};
  if (tipo == PorLocal) colunas.push_back({"Cód Barras", "CODIGOBARRAS", 1.4});
  colunas.push_back({"Estoque Min.", "QUANTESTOQUEMINIMO", 1, kQuantEstoque, d});
  colunas.push_back({"Valor", "VALORPRODUTO", 1, kMoedaEstoque, d});
  // The counting list leaves out the unit cost but keeps the total cost, which the group and page
  // sums need as a column.
  if (tipo != Contagem) colunas.push_back({"Custo", "CUSTOPRODUTO", 1, kMoedaEstoque, d});
  colunas.push_back({"Quantidade", "QUANTIDADE", 1, kQuantEstoque, d});
  colunas.push_back({"Custo Total", "CUSTOTOTAL", 1.1, kMoedaEstoque, d});
  colunas.push_back({"Total (Qtde x Valor)", "VALORTOTAL", 1.3, kMoedaEstoque, d});
  Colunas(r, colunas);
  report::Band* titulo = r.frame.FindBand("ppTitleBand");
  if (tipo == PorProduto) {
    GrupoEstoque(r, "CODPRODUTO", {"CODPRODUTO", "NOMEPRODUTO"});
    // `back()` is the group that GrupoEstoque has just added, so this must directly follow that
    // call.
    r.groups.back().keepTogether = true;
    if (report::Element* pagina = titulo ? titulo->Find("ppSystemVariablePagina") : nullptr) pagina->visible = false;
  } else {
    // The names given below must agree with `rotulo` in VarianteEstoque, which fills the caption
    // by name. The product print keeps ppLabelFiltrosRelatorio.
    GrupoEstoque(r, "CODLOCALESTOQUE", {"LOCALESTOQUE"});
    // Each print names its filter caption as its own layout does.
    if (report::Element* filtro = titulo ? titulo->Find("ppLabelFiltrosRelatorio") : nullptr)
      filtro->name = tipo == PorLocal ? "ppLabel2" : "ppLabel19";
  }
  ResumoPagina(r);
  return r;
}

report::DataReport LayoutContagemCaixa() {
  report::DataReport r = ppRelatorio("Conferência de Estoque");
  const auto d = report::Align::Right;
  // QUANTCONTAGEM is no field of the cash-desk data. It is declared as a column to get a heading
  // and a share of the width, and its text element is then replaced by a box.
  Colunas(r, {{"Código", "CODIGOEXTERNO", 0.8},
              {"Nome Produto", "NOMEPRO", 3.4},
              {"Valor Produto", "VALPRO", 1.1, kMoedaEstoque, d},
              {"Quantidade", "QUANTIDADE", 1, kQuantEstoque, d},
              {"Quant. Contag.", "QUANTCONTAGEM", 1},
              {"Total (Qtde x Valor)", "VALORTOTAL", 1.3, kMoedaEstoque, d}});
  // The counted quantity is written by hand into an empty ruled cell.
  if (const report::Element* c = r.detail.Find("ppDBTextQUANTCONTAGEM")) {
    // Copied before the erase, because `c` points to the element that is about to be removed and
    // its position is still needed for the box.
    const report::Element celula = *c;
    std::erase_if(r.detail.elements, [](const report::Element& e) { return e.name == "ppDBTextQUANTCONTAGEM"; });
    // The box is as high as the detail band, so the cells of successive rows meet and form one
    // ruled column.
    r.detail.Box(celula.x, 0, celula.w, r.detail.height).name = "ppShapeQuantContagem";
  }
  // Two caption rows under the title: what the sheet covers and whose shift counts it.
  report::Band& t = *r.frame.FindBand("ppTitleBand");
  // The old height is kept as the starting point for the new rows. The second row ends 34 units
  // below it, which the added 10 mm must cover.
  const double y = t.height;
  t.height += report::MmToPx(10);
  // A quarter of the width, for the four captions of the second row. The first row has three, so
  // it steps by `w * 4 / 3`, a third: with a content width of 960 the steps are 240 and 320.
  const double w = r.frame.ContentWidth() / 4;
  const std::pair<const char*, const char*> linha1[] = {{"Grupo de Produto", "pplblGrupo"},
                                                        {"Local Estoque", "pplblLocalEstoque"},
                                                        {"Responsável(Caixa)", "pplblResponsavel"}};
  const std::pair<const char*, const char*> linha2[] = {
      {"Data Caixa", "pplblDataCaixa"}, {"Hora", "pplblHoraCaixa"}, {"Turno", "pplblTurno"}, {"Status Produto", "lbAtivo"}};
  double x = 4;
  for (const auto& [legenda, rotulo] : linha1) {
    t.Label(std::string("ppLabelLegenda") + rotulo, x, y + 2, 110, 14, legenda, Negrito());
    // The value starts 112 after its caption and stops 4 short of the step: with a step of 320 it
    // runs from 116 to 320 and the next caption starts at 324. The blank is a placeholder that
    // VarianteCaixa's captions replace by label name.
    t.Label(rotulo, x + 112, y + 2, w * 4 / 3 - 116, 14, " ");
    x += w * 4 / 3;
  }
  x = 4;
  for (const auto& [legenda, rotulo] : linha2) {
    t.Label(std::string("ppLabelLegenda") + rotulo, x, y + 20, 90, 14, legenda, Negrito());
    t.Label(rotulo, x + 92, y + 20, w - 96, 14, " ");
    x += w;
  }
  // Creates the summary elements that the code below looks up by name, so it has to come first.
  ResumoTotais(r, {"QUANTIDADE", "VALORTOTAL"});
  report::Band& s = *r.summary;
  if (report::Element* e = s.Find("ppLabelTotalRegistros")) e->text = "Total de Registros:";
  // Each sum follows its caption.
  const std::pair<const char*, const char*> somas[] = {{"ppDBCalcSomaQUANTIDADE", "Quant. Total:"},
                                                       {"ppDBCalcSomaVALORTOTAL", "Valor Total:"}};
  for (const auto& [nome, legenda] : somas) {
    // The name is copied into `n` because, before C++20, a lambda can't capture a structured
    // binding directly.
    auto it = std::find_if(s.elements.begin(), s.elements.end(), [n = nome](const report::Element& e) { return e.name == n; });
    if (it == s.elements.end()) continue;
    if (std::string(nome) == "ppDBCalcSomaQUANTIDADE") it->format = "#,0.00;-#,0.00";  // two decimals on the sheet
    // Starting from a copy of the sum gives the caption the same line and font. Field, format and
    // aggregate are then cleared, so that it prints its text and not the total again.
    report::Element rotulo = *it;
    rotulo.name = std::string("ppLabel") + legenda;
    rotulo.text = legenda;
    rotulo.field.clear();
    rotulo.format.clear();
    rotulo.aggregate = report::Element::Aggregate::None;
    // The caption lies to the left of its sum with a gap of 4: for a sum at 600 it runs from 490
    // to 596.
    rotulo.x -= 110;
    rotulo.w = 106;
    // Inserting may invalidate `it`, which isn't used again; the next round searches afresh.
    s.elements.insert(it, rotulo);
  }
  return r;
}

// The typed text matched as typed anywhere in the column: its own `%`, `_` and backslash are LIKE's
// characters, escaped, so "10%" finds "10%" and not every text starting with 10.
Valor Envolto(const char* filtro) {
  // The lambda keeps the pointer, not a copy of the text, so `filtro` must outlive it; the callers
  // pass the constants above. Typing "10%" gives the pattern "%10\%%". An empty box gives "%%",
  // which matches any text but not a null column.
  return [filtro](Estado e) { return qv::data::Variant("%" + qv::core::EscapaLike(e.TextoFiltro(filtro)) + "%"); };
}

// A line holds its condition, its text and the values for its placeholders. An empty condition
// means the line is always part of the statement, and `{0}` stands for the first value in the list
// beside it.
std::vector<LinhaSql> SqlEstoque(Tipo tipo) {
  std::vector<LinhaSql> l = {{{}, " SELECT \n", {}}};
  // The aliases give the external codes the plain names CODPRODUTO and CODLOCALESTOQUE. PostgreSQL
  // doesn't see aliases in WHERE, so the filters below compare the dialog's keys with the
  // relation's own columns, while ORDER BY uses the external codes. The COALESCE turns a null
  // quantity or price into a total of 0.
  for (const char* c :
       {"     CODPRODUTOEXT AS CODPRODUTO, ", "     NOMEPRODUTO, ", "     CODIGOBARRAS, ", "     REFERENCIA, ",
        "     CODLOCALESTOQUEEXT AS CODLOCALESTOQUE, ", "     LOCALESTOQUE, ", "     QUANTIDADE, ", "     CUSTOPRODUTO, ",
        "     VALORPRODUTO, ", "     CUSTOTOTAL, ", "     QUANTESTOQUEMINIMO, ",
        "     COALESCE(QUANTIDADE * VALORPRODUTO, 0::numeric) AS VALORTOTAL "})
    l.push_back({{}, std::string(c) + "\n", {}});
  l.push_back({{}, " FROM RELATORIO.RELACAO_ESTOQUE \n", {}});
  l.push_back({{}, " WHERE \n", {}});
  // This condition must stay first and unconditional: the optional lines after it begin with AND,
  // and without it the statement could read "WHERE AND".
  l.push_back({{}, " CODEMPRESA = {0} \n", {{Empresa(), ftInteger}}});
  l.push_back({ComLocal(), " AND CODLOCALESTOQUE = {0} \n", {{Chave(kLocal), ftInteger}}});
  l.push_back({Marcado(kProduto), " AND CODPRODUTO = {0} \n", {{Chave(kProduto), ftInteger}}});
  l.push_back({Marcado(kDescricao), " AND NOMEPRODUTO LIKE {0}\n", {{Envolto(kDescricao), ftString}}});
  l.push_back({Marcado(kBarras), " AND CODIGOBARRAS LIKE {0}\n", {{Envolto(kBarras), ftString}}});
  l.push_back({Marcado(kReferencia), " AND REFERENCIA LIKE {0}\n", {{Envolto(kReferencia), ftString}}});
  l.push_back({Marcado(kGrupo), " AND CODGRUPO = {0} \n", {{Chave(kGrupo), ftInteger}}});
  l.push_back({Marcado(kFabricante), " AND CODFABRICANTE = {0} \n", {{Chave(kFabricante), ftInteger}}});
  l.push_back({Marcado(kSubGrupo), " AND CODSUBGRUPO = {0} \n", {{Chave(kSubGrupo), ftInteger}}});
  l.push_back({Marcado(kMarca), " AND CODMARCA = {0} \n", {{Chave(kMarca), ftInteger}}});
  l.push_back({Marcado(kTags), " AND TAG LIKE {0}\n", {{Envolto(kTags), ftString}}});
  l.push_back({RadioIgual(kQuantidade, Negativo), " AND QUANTIDADE < 0 \n", {}});
  // Zero or below: a negative balance needs counting as much as an empty one.
  l.push_back({RadioIgual(kQuantidade, Zerado), " AND QUANTIDADE <= 0 \n", {}});
  // Relies on a flag column of the relation; the quantity isn't compared with QUANTESTOQUEMINIMO
  // here.
  l.push_back({RadioIgual(kQuantidade, Minimo), " AND ESTOQUEMINIMO = 'S' \n", {}});
  l.push_back({RadioIgual(kQuantidade, Positivos), " AND QUANTIDADE > 0 \n", {}});
  l.push_back({RadioIgual(kStatus, 0), "and ativo in ('S', 'N')\n", {}});
  l.push_back({RadioIgual(kStatus, 1), "AND ATIVO = 'S' \n", {}});
  l.push_back({RadioIgual(kStatus, 2), "AND ATIVO = 'N' \n", {}});
  // Location leads both orders, because the print breaks its groups on CODLOCALESTOQUE and needs a
  // location's rows together. The user's choice ranks the products inside it.
  if (tipo == PorLocal) {
    l.push_back({RadioIgual(kOrdem, 0), " ORDER BY   LOCALESTOQUE,CODLOCALESTOQUE, NOMEPRODUTO, CODPRODUTO ", {}});
    l.push_back({RadioIgual(kOrdem, 1), " ORDER BY   LOCALESTOQUE,CODLOCALESTOQUE, QUANTIDADE DESC ", {}});
  } else if (tipo == PorProduto) {
    l.push_back({RadioIgual(kOrdem, 0), " ORDER BY   NOMEPRODUTO, CODPRODUTO, LOCALESTOQUE,CODLOCALESTOQUE", {}});
    l.push_back({RadioIgual(kOrdem, 1),
                 " ORDER BY   QUANTIDADE DESC, NOMEPRODUTO, CODPRODUTO, LOCALESTOQUE,CODLOCALESTOQUE", {}});
  }
  return l;
}

std::string NomeStatus(Estado e) {
  // The positions are those of the "Filtrar Status Produto" radio; `default` covers 0, and also
  // the case of no selection.
  switch (e.Indice(kStatus)) {
    case 1: return "ATIVOS";
    case 2: return "INATIVOS";
    default: return "TODOS";
  }
}

VarianteDef VarianteEstoque(Tipo tipo) {
  VarianteDef v;
  // Ties the variant to one option of the print type. The four variants test four different
  // positions, so at most one of them fits.
  v.quando = RadioIgual(kTipo, tipo);
  v.sql = SqlEstoque(tipo);
  // Must be one of the names registered with `.layout` in DefRelEstoque.
  v.layout = tipo == PorLocal ? "ppRelatorioByEstoque" : tipo == PorProduto ? "ppRelatorio" : "ppReportContagemEstoque";
  v.titulo = "Relação de Estoque";
  const std::string rotulo = tipo == PorLocal ? "ppLabel2" : tipo == PorProduto ? "ppLabelFiltrosRelatorio" : "ppLabel19";
  // The separator stands between the pieces that apply: location "Loja" and product "Arroz" give
  // "Loja - Arroz", and one alone prints without the dash. Other filters narrow the rows but don't
  // show in this caption.
  v.legendas = {{rotulo,
                 {Peca([](Estado e) { return e.Nome(kLocal); }, ComLocal()),
                  Peca([](Estado e) { return e.Nome(kProduto); }, Marcado(kProduto))},
                 " - "}};
  return v;
}

// Works unlike the three stock lists: a query method and column bindings take the place of SQL
// lines, and the variant brings its own fields because its columns have other names than the
// dialog's common list.
VarianteDef VarianteCaixa() {
  using qv::core::tcIgual;
  VarianteDef v;
  v.quando = RadioIgual(kTipo, ContagemCaixa);
  v.campos = {{"CODIGOPRODUTO", ftInteger},
              {"CODIGOEXTERNO", ftInteger},
              {"NOMEPRO", ftString, 120},
              {"CODGRU", ftInteger},
              {"NOMEGRU", ftString, 100},
              {"CODIGOLOCALESTOQUE", ftInteger},
              {"NOMELOCALESTOQUEE", ftString, 100},
              {"VALPRO", ftFloat},
              {"CODIGOLOCALESTOQUEEXTERNO", ftInteger},
              {"CODEMPRESA", ftInteger},
              {"NOMEOPERADOR", ftString, 120},
              {"DATAABERTURA", qv::data::ftDate},
              {"TURNO", ftInteger},
              {"HORAABERTURA", qv::data::ftTime},
              {"QUANTIDADE", ftFloat},
              {"VALORTOTAL", ftFloat}};
  // Wraps an integer equality; the condition is a parameter because the location needs ComLocal
  // where the others need a plain tick.
  auto igual = [](Condicao quando, const char* coluna, Valor valor) {
    return Ligacao{std::move(quando), coluna, ftInteger, tcIgual, std::move(valor), {}};
  };
  auto like = [](const char* filtro, const char* coluna) {
    return Ligacao{Marcado(filtro), coluna, ftString, qv::core::tcLike, TextoDigitado(filtro), {}};
  };
  auto quantidade = [](int indice, qv::core::TComparacao c) {
    return Ligacao{RadioIgual(kQuantidade, indice), "QUANTIDADE", ftInteger, c, Literal(0), {}};
  };
  // No location condition while the box holds no location, as on the stock-list path.
  v.ligacoes = {igual(ComLocal(), "CODIGOLOCALESTOQUE", Chave(kLocal)),
                igual(Marcado(kProduto), "CODIGOPRODUTO", Chave(kProduto)),
                like(kDescricao, "NOMEPRO"),
                like(kBarras, "CODIGOBARRAS"),
                like(kReferencia, "REFERENCIA"),
                igual(Marcado(kGrupo), "CODGRU", Chave(kGrupo)),
                igual(Marcado(kFabricante), "CODFABRICANTE", Chave(kFabricante)),
                igual(Marcado(kSubGrupo), "CODSUBGRUPO", Chave(kSubGrupo)),
                igual(Marcado(kMarca), "CODMARCA", Chave(kMarca)),
                quantidade(Negativo, qv::core::tcMenorQue),
                quantidade(Zerado, qv::core::tcMenorIgualQue),
                quantidade(Positivos, qv::core::tcMaiorQue),
                {RadioIgual(kStatus, 1), "ATIVO", ftString, tcIgual, Literal(qv::data::Variant("S")), {}},
                {RadioIgual(kStatus, 2), "ATIVO", ftString, tcIgual, Literal(qv::data::Variant("N")), {}}};
  // The sort order isn't a condition on a column, so it can't be a binding and goes to the query
  // as the position of the radio option.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.ContagemEstoqueCaixa(cds, e.Indice(kOrdem), e.Indice(kQuantidade));
  };
  v.layout = "pprrelatoriocontagemcaixa";
  v.titulo = "Conferência de Estoque";
  // Makes a caption piece from the report's own rows, so it has data to show only once the query
  // has filled cdsRelatorio. The emptiness test comes first, so no field is read without a row; an
  // empty result or a null gives the same blank as the layout's placeholder. `forma` is a plain
  // function pointer, so the lambdas passed to it can't capture anything.
  auto primeira = [](const char* campo, std::string (*forma)(const qv::data::Field&)) {
    return Peca([campo, forma](Estado e) {
      const qv::data::DataSet& d = e.cdsRelatorio;
      return d.IsEmpty() || d.FieldByName(campo).IsNull() ? std::string(" ") : forma(d.FieldByName(campo));
    });
  };
  // The names are the labels that LayoutContagemCaixa creates in its two caption rows; a rename
  // has to be made in both places.
  v.legendas = {
      {"lbAtivo", {Peca(NomeStatus)}, {}},
      {"pplblLocalEstoque", {Peca([](Estado e) { return e.Marcado(kLocal) ? e.Nome(kLocal) : " TODOS "; })}, {}},
      {"pplblGrupo", {Peca([](Estado e) { return e.Marcado(kGrupo) ? e.Nome(kGrupo) : " TODOS "; })}, {}},
      {"pplblResponsavel", {primeira("NOMEOPERADOR", [](const qv::data::Field& f) { return f.AsString(); })}, {}},
      {"pplblDataCaixa", {primeira("DATAABERTURA", [](const qv::data::Field& f) { return DataCurta(f.Value()); })}, {}},
      {"pplblHoraCaixa", {primeira("HORAABERTURA", [](const qv::data::Field& f) { return f.AsString(); })}, {}},
      {"pplblTurno", {primeira("TURNO", [](const qv::data::Field& f) { return std::to_string(f.AsInteger()); })}, {}}};
  return v;
}

// Fixes DESCRICAO as the column shown and adds the waiting text. The code column comes last
// because the subgroup alone needs a different one; manufacturer and brand leave the waiting text
// empty.
FiltroDef Procura(const char* caixa, const char* legenda, const char* codigo, const char* nome, const char* classe,
                  const char* espera = "", const char* colunaCodigo = "CODIGOEXTERNO") {
  FiltroDef f = Pesquisa(caixa, legenda, codigo, nome, classe, "DESCRICAO", colunaCodigo);
  f.textoEspera = espera;
  return f;
}

// The product filters exclude one another: ticking one unticks the other three.
void ExcluiFiltrosProduto(TForm_Rel_Declarativo& d, const std::string& filtro) {
  static const char* const produto[] = {kProduto, kDescricao, kReferencia, kBarras};
  // Leaves for filters outside the four and for a box that was just unticked. The second test also
  // ends the chain: unticking the others below can report a change for them, which comes back here
  // with the box off and does nothing.
  if (std::find(std::begin(produto), std::end(produto), filtro) == std::end(produto) || !d.Marcado(filtro)) return;
  // `filtro` is a std::string, so the comparison is by text and not by pointer. Unticking a box
  // that is already off changes nothing in Qt.
  for (const char* outro : produto)
    if (filtro != outro)
      if (auto* c = d.findChild<QCheckBox*>(outro)) c->setChecked(false);
}

}  // namespace relacao_estoque_detail

ReportDef DefRelEstoque() {
  using namespace relacao_estoque_detail;
  // This filter and `fabricante` are built ahead of the chain because they need members set that
  // the helpers don't take as arguments; both are then moved into it.
  FiltroDef local = ComboClasse(kLocal, "Filtrar Local Estoque", "cmbLocalEstoque", "TLocalEstoque");
  local.filtraEmpresa = true;
  local.padrao = 0;  // ticking it picks the first location
  FiltroDef fabricante =
      Procura(kFabricante, "Filtrar Fabricante", "edtbtnCodExFabricante", "edtNomeFabricante", "TFabricante");
  fabricante.enterVazioIgnora = true;
  // The common field list serves the three SQL variants, so its names must match the columns and
  // aliases in SqlEstoque. The order of the radio options is tied to the enums and to the
  // positions tested in the SQL and the bindings.
  return DefRelatorio("TForm_Rel_Estoque", "Relação de Estoque")
      .espera("Aguarde, Gerando relatório...")
      .filtro(Radio(kTipo, "Tipo de Impressão",
                    {{"Local de Estoque", {}}, {"Produto", {}}, {"Contagem de Estoque", {}},
                     {"Contagem com Caixa", "C"}},
                    0, 2))
      .filtro(std::move(local))
      .filtro(Procura(kProduto, "Filtrar Produto", "edtbtnCodProduto", "edtNomeProduto", "TProduto",
                      "Pesquisando Produto..."))
      .filtro(Radio(kQuantidade, "Filtrar Estoque",
                    {{"Todo", {}}, {"Negativo", {}}, {"Zerado", {}}, {"Mínimo", {}}, {"Positivos", {}}}, 0, 2))
      .filtro(Procura(kGrupo, "Filtrar Grupo", "edtbtnCodGrupo", "edtNomeGrupo", "TGrupo", "Pesquisando Grupo..."))
      .filtro(Radio(kOrdem, "Ordenar", {{"Nome Produto", {}}, {"Quantidade", {}}}, 0, 2))
      .filtro(TextoLike(kDescricao, "Filtrar Produto por Descrição", "edtFiltroProdutoDescricao", false))
      .filtro(TextoLike(kReferencia, "Filtrar Produto por Referência", "edtFiltroProdutoReferencia", false))
      .filtro(TextoLike(kBarras, "Filtrar Produto por Código Barras", "edtFiltroProdutoCodBarras", false))
      .filtro(std::move(fabricante))
      .filtro(Procura(kSubGrupo, "Filtrar Sub Grupo", "edtbtnCodSubGrupo", "edtNomeSubGrupo", "TSubGrupo",
                      "Pesquisando Sub Grupo...", "CODEXSUBGRUPO"))
      .filtro(Procura(kMarca, "Filtrar Marca", "edtbtnCodExMarca", "edtNomeMarca", "TMarca"))
      .filtro(Radio(kStatus, "Filtrar Status Produto", {{"Todos", {}}, {"Ativos", {}}, {"Inativos", {}}}, 0, 3))
      .filtro(Tags(kTags, "Filtrar Tags", "tedtPesquisaTags"))
      .campos({{"CODPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CODIGOBARRAS", ftString, 15},
               {"REFERENCIA", ftString, 20},
               {"CODLOCALESTOQUE", ftInteger},
               {"LOCALESTOQUE", ftString, 20},
               {"QUANTIDADE", ftFloat},
               {"CUSTOPRODUTO", ftFloat},
               {"VALORPRODUTO", ftFloat},
               {"CUSTOTOTAL", ftFloat},
               {"QUANTESTOQUEMINIMO", ftFloat},
               {"VALORTOTAL", ftFloat}})
      .layout("ppRelatorioByEstoque", [] { return LayoutEstoque(PorLocal); })
      .layout("ppRelatorio", [] { return LayoutEstoque(PorProduto); })
      .layout("ppReportContagemEstoque", [] { return LayoutEstoque(Contagem); })
      .layout("pprrelatoriocontagemcaixa", LayoutContagemCaixa)
      .variante(VarianteEstoque(PorLocal))
      .variante(VarianteEstoque(PorProduto))
      .variante(VarianteEstoque(Contagem))
      .variante(VarianteCaixa())
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Called for any filter that changes, since the function itself ignores those outside its
        // four. The "_3" in the button name below is the position of "Mínimo", equal to the enum
        // value Minimo.
        ExcluiFiltrosProduto(d, filtro);
        // The cash-desk sheet is not limited to the minimum: the choice stays, greyed.
        if (filtro == kTipo)
          if (auto* minimo = d.findChild<QRadioButton*>(QString(kQuantidade) + "_3"))
            minimo->setEnabled(d.Indice(kTipo) != ContagemCaixa);
      })
      .build();
}

}  // namespace qv::reports
