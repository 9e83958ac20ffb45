// "Relação Produto Grade Por Pedido": the order lines of products sold by size and colour, summed
// per order and group, per issue day, or per group alone.
#include "reports/Consulta.h"
#include "reports/finance/LinhaTotais.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace produto_grade {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using Totais = std::vector<std::pair<std::string, std::string>>;

// Chooses which date the period is compared with. Its items are 0 for the issue date and 1 for the
// opening date, and Ligacoes has one row for each.
constexpr const char* kTipoData = "rgTipoData";
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kVinculo = "rgDocumentoVinculado";
// Its values 0, 1 and 2 are the first argument given to the three Variante calls; a new way of
// grouping needs an item here, a variant and a layout.
constexpr const char* kAgrupar = "rgAgrupar";
constexpr const char* kFinanceiro = "rgStatusFinanceiro";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kPdv = "cbFiltraPdv";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kTurno = "chkFiltraTurno";
constexpr const char* kCancelados = "chkIncluirProdutoCancelados";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuant3 = "#,0.000;-#,0.000";

// A total line whose quantity sum prints in its own format (empty: as the number comes).
void TotaisComQuantidade(report::Band& b, const report::DataReport& r, const Totais& totais,
                         report::Element::Scope escopo, const std::string& formatoQuantidade) {
  // The format is changed after LinhaTotais has made the elements, since there is nothing to find
  // before that.
  LinhaTotais(b, r, totais, escopo);
  // Finding nothing is a normal case: the summaries of both group layouts have no quantity total,
  // and the function then leaves the line as it was built.
  if (report::Element* q = b.Find("ppDBCalcTotalQUANTIDADE")) q->format = formatoQuantidade;
}

// One builder for the three layouts. Rows are grouped by campoGrupo but the header prints mostra,
// so two groups with the same name and different codes stay apart. The two format strings apply to
// the quantity totals alone, and quantResumo decides whether the summary has one.
report::DataReport Layout(bool comPedido, const std::string& campoGrupo, const std::string& mostra,
                          const std::string& formatoGrupo, const std::string& formatoResumo, bool quantResumo) {
  report::DataReport r = ppRelatorio("Relação Produtos Por Pedido");
  const auto d = report::Align::Right;
  // The list is put together before Colunas is called, so the optional order number takes its
  // place as the first column and the others follow it.
  std::vector<TColuna> colunas;
  if (comPedido) colunas.push_back({"Pedido", "NUMEROPEDIDO", 0.8, {}, d});
  for (TColuna c : std::vector<TColuna>{{"Cód Produto", "CODEXPRODUTO", 0.9, {}, d},
                                        {"Descrição", "NOMEPRODUTO", 3},
                                        {"Status", "STATUS", 1},
                                        {"Quant.", "QUANTIDADE", 0.9, kQuant3, d},
                                        {"Vl.Unit", "VALORUNITARIO", 1.1, kMoeda, d},
                                        {"Valor Bruto", "VALORTOTAL", 1.2, kMoeda, d},
                                        {"Desconto", "DESCONTO", 1.1, kMoeda, d},
                                        {"Valor Liquido", "VALORLIQUIDO", 1.2, kMoeda, d}})
    colunas.push_back(std::move(c));
  Colunas(r, colunas);
  report::Group& g = AdicionaGrupo(r, campoGrupo, "");
  // The element keeps the name made from the grouping field and only the field it prints changes.
  // With "CODGRUPO" and "NOMEGRUPO", ppDBTextGrupoCODGRUPO shows the group's name.
  if (report::Element* nome = g.header.Find("ppDBTextGrupo" + campoGrupo)) nome->field = mostra;
  // Clears the framework's default footer so that its elements do not print beside the three
  // totals added next.
  g.footer.elements.clear();
  TotaisComQuantidade(g.footer, r,
                      {{"Total Registros:", ""}, {"Quant. Total", "QUANTIDADE"}, {"Total Liquido", "VALORLIQUIDO"}},
                      report::Element::Scope::Group, formatoGrupo);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // An empty field marks the line that has no column to sum, the record count.
  Totais resumo = {{"Total Registros:", ""}};
  // Goes between the count and the net total, so the order of the summary matches that of the
  // group footer.
  if (quantResumo) resumo.push_back({"Quant. Total", "QUANTIDADE"});
  resumo.push_back({"Total Geral Liquido", "VALORLIQUIDO"});
  TotaisComQuantidade(s, r, resumo, report::Element::Scope::Report, formatoResumo);
  r.summary = std::move(s);
  return r;
}

// The summary format is empty and has no effect here, because the last argument leaves the
// quantity out of the summary. The group's quantity total prints without a format of its own.
report::DataReport LayoutGrupo() { return Layout(true, "CODGRUPO", "NOMEGRUPO", "", "", false); }
// The day is both the grouping field and the text shown. This is the one layout with a quantity
// total in the summary, in the same three decimals as its column.
report::DataReport LayoutData() { return Layout(false, "DATAEMISSAO", "DATAEMISSAO", kQuant3, kQuant3, true); }
report::DataReport LayoutGrupoSimplificado() {
  // Groups by the external code because the simplified variant's fields do not include CODGRUPO.
  // Quantities have three decimals in the rows and two in the group total: 1.250 there is 1.25
  // here.
  return Layout(false, "CODEXGRUPO", "NOMEGRUPO", "#,0.00;-#,0.00", "", false);
}

std::vector<Ligacao> Ligacoes() {
  using qv::core::tcIgual;
  // The issue date and the cash desk's opening date are days: the whole last day counts.
  return {
      {RadioIgual(kTipoData, 0), "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {RadioIgual(kTipoData, 1), "DATAABERTURA", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioMaior(kVinculo, 0), "VINCULODOCUMENTO", ftInteger, tcIgual, IndiceRadio(kVinculo, -1), {}},
      {RadioMaior(kFinanceiro, 0), "STATUSFINANCEIRO", ftString, tcIgual, ValorRadio(kFinanceiro), {}},
      // Ticked with nobody chosen filters on key 0 and finds nothing.
      {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, tcIgual, Chave(kDestinatario), {}},
      // A code typed and never looked up still filters by that code.
      {Marcado(kGrupo), "CODEXGRUPO", ftInteger, tcIgual, CodigoDigitado(kGrupo), {}},
      {Marcado(kProduto), "CODEXPRODUTO", ftInteger, tcIgual, CodigoDigitado(kProduto), {}},
      {Marcado(kPdv), "CODPDV", ftInteger, tcIgual, Chave(kPdv), {}},
      {Marcado(kVendedor), "CODEXVENDEDOR", ftInteger, tcIgual, CodigoDigitado(kVendedor), {}},
      {Marcado(kTurno), "TURNOPDV", ftInteger, tcIgual, Inteiro(kTurno), {}},
      {NaoMarcado(kCancelados), "STATUS", ftString, qv::core::tcDiferente, Literal(Variant("Cancelado")), {}},
  };
}

// Holds what the three groupings have in common, so a change to the filters, title or period
// caption is made once. The layout name has to equal one registered with .layout, and agrupar one
// of the values of the grouping radio.
VarianteDef Variante(int agrupar, std::vector<CampoDef> campos, Membro membro, const char* layout) {
  VarianteDef v;
  v.quando = RadioIgual(kAgrupar, agrupar);
  v.ligacoes = Ligacoes();
  v.campos = std::move(campos);
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = "Produtos Por Pedido";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

// The four amounts that end the field list of each variant. QUANTIDADE and VALORLIQUIDO are also
// the ones the total lines sum, so dropping either breaks the totals as well as its column.
std::vector<CampoDef> Valores() {
  return {{"QUANTIDADE", ftFloat}, {"VALORTOTAL", ftFloat}, {"DESCONTO", ftFloat}, {"VALORLIQUIDO", ftFloat}};
}

// Takes the first list by value and appends to that copy, so neither of the caller's lists changes
// and calls can be nested. For the first variant the nested call gives 3 + 8 + 4 = 15 fields in
// that order.
std::vector<CampoDef> Junta(std::vector<CampoDef> a, const std::vector<CampoDef>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace produto_grade

// The search filters are built first as variables because some need further settings, and are then
// moved into the chain, after which the variables must not be used again.
ReportDef DefRelProdutoGradePorPedido() {
  using namespace produto_grade;
  FiltroDef destinatario = Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario",
                                    "edtNomeDestinatario", "TPessoa");
  // The search runs over TPessoa, which also serves the seller filter below; this fixed condition
  // narrows it to persons marked as customers.
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "edtbtnCodexPdv", "edtNomePdv", "TPdv", "DESCRICAO");
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodexVendedor", "edtNomeVendedor", "TPessoa");
  // The same class as the addressee search, narrowed to employees instead. Without it the two
  // searches would offer the same persons.
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  // Only the seller search replaces the default reaction to a code that is not found, with the
  // message set on the next line.
  vendedor.falha = FalhaPesquisa::ErroAtencao;
  vendedor.textoNaoEncontrado = "Vendedor não encontrado";

  // The product and group fields of the first variant. CODGRUPO is needed because that layout
  // groups by it, even though it prints NOMEGRUPO.
  const std::vector<CampoDef> produtoGrupo = {{"CODPRODUTO", ftInteger},      {"CODEXPRODUTO", ftInteger},
                                              {"NOMEPRODUTO", ftString, 120}, {"CODGRUPO", ftInteger},
                                              {"CODEXGRUPO", ftInteger},      {"NOMEGRUPO", ftString, 60},
                                              {"VALORUNITARIO", ftFloat},     {"STATUS", ftString, 15}};
  // Order lines under their group. It is the only variant with NUMEROPEDIDO, and so the only one
  // whose layout has the order column.
  VarianteDef porGrupo = Variante(
      0,
      Junta(Junta({{"NUMEROPEDIDO", ftInteger}, {"VINCULODOCUMENTO", ftInteger}, {"CODEMPRESA", ftInteger}},
                  produtoGrupo),
            Valores()),
      [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoGradePorPedidoGrupo(cds); },
      "ppRelatorioProdutoPedidoGrupo");
  // No group fields here, as this layout groups by DATAEMISSAO. The field is declared as a date,
  // so the header shows a day.
  VarianteDef porData = Variante(
      1,
      Junta({{"CODEMPRESA", ftInteger},
             {"CODPRODUTO", ftInteger},
             {"CODEXPRODUTO", ftInteger},
             {"NOMEPRODUTO", ftString, 120},
             {"DATAEMISSAO", ftDate},
             {"VALORUNITARIO", ftFloat},
             {"STATUS", ftString, 15}},
            Valores()),
      [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoGradePorPedidoData(cds); },
      "ppRelatorioProdutoPedidoData");
  // Without the order number and the internal keys: products appear by external code, and the
  // layout has to group by CODEXGRUPO.
  VarianteDef simplificado = Variante(
      2,
      Junta({{"CODEXPRODUTO", ftInteger},
             {"NOMEPRODUTO", ftString, 120},
             {"CODEXGRUPO", ftInteger},
             {"NOMEGRUPO", ftString, 60},
             {"VALORUNITARIO", ftFloat},
             {"STATUS", ftString, 15}},
            Valores()),
      [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoGradePorPedidoGrupoSimplificado(cds); },
      "ppRelatorioProdutoPedidoGrupoSimplificado");

  // Ties the pieces together. Group, product and seller filter by the code typed in the box and
  // therefore have a check for an empty one, while addressee and cash desk filter by the key found
  // and have none.
  return DefRelatorio("TForm_Rel_ProdutoGradePorPedido", "Relação Produtos Grade Por Pedido")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão Pedido", 0}, {"Abertura Turno", 1}}, 0, 2))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      .filtro(Radio(kAgrupar, "Agrupar", {{"Grupo", 0}, {"Data", 1}, {"Grupo (Simplificado)", 2}}, 0, 3))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3))
      .filtro(std::move(destinatario))
      .filtro(std::move(grupo))
      .filtro(std::move(produto))
      .filtro(std::move(pdv))
      .filtro(std::move(vendedor))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      // Opens unticked: the status filter then leaves the cancelled lines out.
      .filtro(Opcao(kCancelados, "Incluir Produtos Cancelados"))
      // A ticked code box with no code would send an empty value to a number column.
      .checa(CodigoInvalido(kGrupo, "").falha, "Código do Grupo inválido!")
      .checa(CodigoInvalido(kProduto, "").falha, "Código do Produto inválido!")
      .checa(CodigoInvalido(kVendedor, "").falha, "Código do Vendedor inválido!")
      .layout("ppRelatorioProdutoPedidoGrupo", LayoutGrupo)
      .layout("ppRelatorioProdutoPedidoData", LayoutData)
      .layout("ppRelatorioProdutoPedidoGrupoSimplificado", LayoutGrupoSimplificado)
      .variante(std::move(porGrupo))
      .variante(std::move(porData))
      .variante(std::move(simplificado))
      .build();
}

}  // namespace qv::reports
