// "Relação Produtos Por Pedido": the products sold in the company's orders over a period, per order
// and group, per day, per group alone, per recipient, per brand or per tag.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/ProdutosPorPedido.h"

#include <algorithm>

namespace qv::reports {

namespace produto_pedido {

using namespace produtos_pedido;
using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// These five filters are declared for this report; the others it uses, such as kGrupo, kProduto
// and kAgrupar, come from produtos_pedido. Each name is used for the filter, its binding and its
// check, so it must be the same in all three.
constexpr const char* kSubGrupo = "cbFiltraSubGrupo";
constexpr const char* kFabricante = "cbFiltraFabricante";
constexpr const char* kReferencia = "cbFiltraProdutoReferencia";
constexpr const char* kMarca = "cbFiltraMarca";
constexpr const char* kTags = "cbFiltroTags";

// Stands above the column constants because they are initialised from it, and those in one file
// are set up from top to bottom.
const auto kDireita = report::Align::Right;

// The columns after the product's name, as most groupings print them.
std::vector<TColuna> ColunasProduto(std::vector<TColuna> antes, bool comReferencia = true) {
  // The reference follows the caller's columns and precedes the amounts. Only LayoutTag leaves it
  // out, since the rows per tag carry no REFERENCIAPRODUTO.
  if (comReferencia) antes.push_back({"Referência", "REFERENCIAPRODUTO", 1.2});
  // Five amount columns are always added at the end. LayoutData passes two columns and gets 2 + 1
  // + 5 = 8; LayoutTag passes three without the reference and also gets 8.
  for (TColuna c : std::vector<TColuna>{{"Quant.", "QUANTIDADE", 0.9, kQuant3, kDireita},
                                        {"Vl.Unit", "VALORUNITARIO", 1.1, kMoeda, kDireita},
                                        {"Valor Bruto", "VALORTOTAL", 1.2, kMoeda, kDireita},
                                        {"Desconto", "DESCONTO", 1.1, kMoeda, kDireita},
                                        {"Valor Líquido", "VALORLIQUIDO", 1.2, kMoeda, kDireita}})
    antes.push_back(std::move(c));
  // antes is the function's own copy, so the caller's list is not changed and the result is moved
  // out.
  return antes;
}

// Widths that keep the headings apart ("Pedido" and "Cód Prod." met at 0.8 and 0.9).
const TColuna kCodigo{"Cód Prod.", "CODEXPRODUTO", 1.1, {}, kDireita};
const TColuna kDescricao{"Descrição", "NOMEPRODUTO", 2.6};
// The group footer of the order, day, simplified and brand layouts. The recipient and tag layouts
// write their own, with slightly different captions.
const Totais kRodape = {{"Total Registros:", ""}, {"Quant. Total", "QUANTIDADE"}, {"Total Líquido", "VALORLIQUIDO"}};

// The layout of grouping 0. Its rows keep the order number, so the same product can appear once
// for each order within a group.
report::DataReport LayoutGrupo() {
  OpcoesLayout o;
  o.colunas = ColunasProduto({{"Pedido", "NUMEROPEDIDO", 1, {}, kDireita}, kCodigo, kDescricao});
  // Grouping by the code and printing the name keeps apart two groups that share a name.
  o.campoGrupo = "CODGRUPO";
  o.mostra = "NOMEGRUPO";
  o.rodape = kRodape;
  o.resumo = Totais{{"Total Registros:", ""}, {"Total Geral Líquido", "VALORLIQUIDO"}};
  return Layout(o);
}

// The layout of grouping 1, whose rows have no order number, so the columns begin with the
// product's code.
report::DataReport LayoutData() {
  OpcoesLayout o;
  o.colunas = ColunasProduto({kCodigo, kDescricao});
  // One field serves as key and heading, and the variant for grouping 1 must go on listing it.
  o.campoGrupo = o.mostra = "DATAEMISSAO";
  o.rodape = kRodape;
  // Day totals and the grand total use the quantity column's own format, so their decimals match
  // the rows.
  o.formatoQuantidadeGrupo = o.formatoQuantidadeResumo = kQuant3;
  o.resumo = Totais{{"Total Registros:", ""}, {"Quant. Total", "QUANTIDADE"}, {"Total Geral Líquido", "VALORLIQUIDO"}};
  return Layout(o);
}

report::DataReport LayoutGrupoSimplificado() {
  OpcoesLayout o;
  o.colunas = ColunasProduto({kCodigo, kDescricao});
  // The rows of grouping 2 hold CODEXGRUPO but not CODGRUPO, so the key differs from the one in
  // LayoutGrupo.
  o.campoGrupo = "CODEXGRUPO";
  o.mostra = "NOMEGRUPO";
  o.rodape = kRodape;
  // Only the group's quantity gets a format, with two decimals; the summary below prints no
  // quantity.
  o.formatoQuantidadeGrupo = "#,0.00;-#,0.00";
  o.resumo = Totais{{"Total Registros:", ""}, {"Total Geral Líquido", "VALORLIQUIDO"}};
  return Layout(o);
}

// The layout of grouping 3 and the only one set to landscape. It writes out all eleven columns
// instead of calling ColunasProduto, as the group's name goes between description and reference,
// and the headings and widths differ.
report::DataReport LayoutDestinatario() {
  OpcoesLayout o;
  o.titulo = "Relação de Produtos por Pedido";
  o.paisagem = true;
  o.colunas = {{"Nº Pedido", "NUMEROPEDIDO", 0.8, {}, kDireita},
               {"Emissão", "DATAEMISSAO", 0.9, {}, report::Align::Center},
               {"Cód. Prod.", "CODEXPRODUTO", 0.8, {}, kDireita},
               {"Descrição", "NOMEPRODUTO", 2.6},
               {"Grupo", "NOMEGRUPO", 1.4},
               {"Referência", "REFERENCIAPRODUTO", 1},
               {"Quant.", "QUANTIDADE", 0.8, {}, kDireita},
               {"Val. Unit.", "VALORUNITARIO", 1, kMoeda, kDireita},
               {"Valor Total", "VALORTOTAL", 1.1, kMoeda, kDireita},
               {"Desconto", "DESCONTO", 1, kMoeda, kDireita},
               {"Val. Líquido", "VALORLIQUIDO", 1.1, kMoeda, kDireita}};
  // The rows are grouped by the recipient's name but headed by TITULODESTINATARIO. Both fields are
  // added for grouping 3 alone, so the other variants can't use this layout.
  o.campoGrupo = "NOMEDESTINATARIO";
  o.mostra = "TITULODESTINATARIO";
  o.junto = true;
  o.rodape = {{"Total Registros: ", ""}, {"Quantidade Total:", "QUANTIDADE"}, {"Total Líquido:", "VALORLIQUIDO"}};
  // Copies the footer's list, so it has to come after that is filled. A later change to rodape
  // alone would not reach the summary.
  o.resumo = o.rodape;
  return Layout(o);
}

// The layout of grouping 4. The variant also loads the order number, but it isn't printed, so a
// product sold in two orders may show rows that look alike.
report::DataReport LayoutMarca() {
  OpcoesLayout o;
  o.colunas = ColunasProduto({{"Cód Produto", "CODEXPRODUTO", 1.1, {}, kDireita}, kDescricao});
  // The brand's name is key and heading at once, as the rows carry no brand code.
  o.campoGrupo = o.mostra = "NOMEMARCA";
  o.junto = true;
  o.rodape = kRodape;
  o.formatoQuantidadeGrupo = o.formatoQuantidadeResumo = kQuant3;
  o.resumo = Totais{{"Total Registros:", ""}, {"Quant. Total", "QUANTIDADE"}, {"Total Geral Líquido", "VALORLIQUIDO"}};
  return Layout(o);
}

// An item is listed under each of its tags, so no grand total is printed, and the title says why.
report::DataReport LayoutTag() {
  OpcoesLayout o;
  // The final false drops the reference column, which this variant's field list could not fill.
  o.colunas = ColunasProduto({{"Pedido", "NUMEROPEDIDO", 1, {}, kDireita},
                       {"Cód Produto", "CODEXPRODUTO", 1.1, {}, kDireita},
                       kDescricao},
                      false);
  o.campoGrupo = o.mostra = "TAG";
  o.junto = true;
  // Sums are right within one tag only: an item of 50 with two tags adds 50 to each, and a grand
  // total would show 100. So resumo is left unset here.
  o.rodape = {{"Total Registros:", ""}, {"Quant. Total:", "QUANTIDADE"}, {"Total Líquido:", "VALORLIQUIDO"}};
  // The report has to be built first, because the notice is added to the title band that Layout
  // creates.
  report::DataReport r = Layout(o);
  // Without a title band the notice is skipped and the report is still returned.
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // The notice keeps 30 mm free on each side: on a content width of 190 mm it gets 190 - 60 =
    // 130 mm, centred.
    const double w = r.frame.ContentWidth();
    const report::Font nota{"Segoe UI Symbol", 7, false, false};
    // The band only ever grows: one of 80 becomes 100, one of 120 stays. The second line of the
    // notice ends at 87 + 10 = 97, so 100 holds both.
    t->height = std::max(t->height, 100.0);
    t->Label("ppLabelAvisoTag1", report::MmToPx(30), 76, w - 2 * report::MmToPx(30), 10,
             "Ao utilizar o agrupamento por TAG, pode haver duplicidade de valor. ", nota, report::Align::Center);
    // Starts one unit below the first line, which ends at 76 + 10 = 86.
    t->Label("ppLabelAvisoTag2", report::MmToPx(30), 87, w - 2 * report::MmToPx(30), 10,
             "A soma total do Valor Líquido não representa o valor final dos pedidos ", nota, report::Align::Center);
  }
  return r;
}

// Extends the bindings of Ligacoes() with this report's own five filters. Each takes effect only
// while its box is ticked. The field may also be an SQL expression: string_to_array(TAG,',') makes
// the two elements a and b out of "a,b", which are then compared with the tags chosen on the form.
std::vector<Ligacao> LigacoesProduto() {
  using qv::core::tcIgual;
  std::vector<Ligacao> l = Ligacoes();
  l.push_back({Marcado(kFabricante), "CODFABRICANTE", ftInteger, tcIgual, Chave(kFabricante), {}});
  // The reference is free text with no lookup behind it, so what was typed is compared by LIKE,
  // where the neighbouring filters compare a key for equality.
  l.push_back({Marcado(kReferencia), "REFERENCIAPRODUTO", ftString, qv::core::tcLike, TextoDigitado(kReferencia), {}});
  // Ticked with a code typed and never looked up finds nothing.
  l.push_back({Marcado(kSubGrupo), "SUBGRUPOPRODUTO", ftInteger, tcIgual, Chave(kSubGrupo), {}});
  // Compares the key found by the brand lookup, not the code typed in the box.
  l.push_back({Marcado(kMarca), "CODMARCA", ftInteger, tcIgual, Chave(kMarca), {}});
  // The items whose tag list shares a tag with the chosen ones.
  l.push_back({Marcado(kTags), "string_to_array(TAG,',')", qv::data::ftString, qv::core::tcinArray,
               [](Estado e) { return Variant(ListaTags(e.TextoFiltro(kTags))); }, {}});
  return l;
}

// All six groupings pass through here, so each gets the same bindings, title and caption. Fields,
// query and layout must be chosen to fit one another, as the layout finds its columns by field
// name.
VarianteDef Variante(int agrupar, std::vector<CampoDef> campos, Membro membro, const char* layout) {
  VarianteDef v;
  // agrupar is matched with the option's value in the kAgrupar radio, so each value from 0 to 5
  // picks one variant.
  v.quando = RadioIgual(kAgrupar, agrupar);
  // Binds this report's extended list; plain Ligacoes() would ignore the subgroup, manufacturer,
  // reference, brand and tag filters.
  v.ligacoes = LigacoesProduto();
  v.campos = std::move(campos);
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = "Produtos Por Pedido";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

// True only for a ticked filter whose code box is empty. An unticked one passes whatever it holds.
// A typed code such as 12 passes too, even if no record was looked up for it; the binding on the
// key then decides what is found.
bool CodigoVazio(Estado e, const char* filtro) { return e.Marcado(filtro) && e.Codigo(filtro).empty(); }

}  // namespace produto_pedido

ReportDef DefRelProdutoPorPedido() {
  using namespace produto_pedido;
  // The subgroup names its text and code columns itself, while manufacturer and brand below give
  // only the text column and leave the code column to Pesquisa.
  FiltroDef subgrupo = Pesquisa(kSubGrupo, "Filtrar Sub Grupo", "edtbtnCodExSubGrupo", "edtSubNomeGrupo", "TSubGrupo",
                                "DESCRICAO", "CODEXSUBGRUPO");
  FiltroDef fabricante = Pesquisa(kFabricante, "Filtrar Fabricante", "edtbtnCodExFabricante", "edtNomeFabricante",
                                  "TFabricante", "DESCRICAO");
  FiltroDef marca = Pesquisa(kMarca, "Filtrar Marca", "edtbtnCodExMarca", "edtNomeMarca", "TMarca", "DESCRICAO");

  // The order, product and group fields that groupings 0 and 3 share. Both layouts print the
  // reference, so REFERENCIAPRODUTO has to stay.
  const std::vector<CampoDef> pedido = {{"NUMEROPEDIDO", ftInteger}, {"VINCULODOCUMENTO", ftInteger},
                                        {"CODEMPRESA", ftInteger},   {"CODPRODUTO", ftInteger},
                                        {"CODEXPRODUTO", ftInteger}, {"NOMEPRODUTO", ftString, 120},
                                        {"CODGRUPO", ftInteger},     {"CODEXGRUPO", ftInteger},
                                        {"NOMEGRUPO", ftString, 60}, {"VALORUNITARIO", ftFloat},
                                        {"STATUS", ftString, 15},    {"REFERENCIAPRODUTO", ftString, 20}};
  // Used twice below, as it is for grouping 0 and extended for grouping 3, so it is copied and
  // must not be moved from.
  const std::vector<CampoDef> porPedido = Junta(pedido, Valores());

  // A new grouping needs an option in the kAgrupar radio, a Variante with the same value, and a
  // layout registered under the name that variant gives. The checks come in two kinds: recipient,
  // PDV and manufacturer are tested with ChaveInvalida on the filter's key, while group, product,
  // seller, subgroup and brand only need a code to be typed. Reference and tags have no code, so
  // their text is tested. Each check lets an unticked text or code filter through.
  return DefRelatorio("TForm_Rel_ProdutoPorPedido", "Relação Produtos Por Pedido")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão Pedido", 0}, {"Abertura Turno", 1}}, 0, 2))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      .filtro(Radio(kAgrupar, "Agrupar",
                    {{"Grupo", 0}, {"Data", 1}, {"Grupo (Simplificado)", 2}, {"Destinatário", 3}, {"Marca", 4},
                     {"Tag", 5}},
                    0, 2))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3))
      .filtro(Destinatario())
      .filtro(Grupo())
      .filtro(std::move(subgrupo))
      .filtro(Produto())
      // Opens unticked: the status filter then leaves the cancelled lines out.
      .filtro(Opcao(kCancelados, "Incluir Produtos Cancelados"))
      .filtro(Pdv())
      .filtro(Vendedor())
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(std::move(fabricante))
      .filtro(TextoLike(kReferencia, "Filtrar Referência Produto", "edtFiltraProdutoReferencia"))
      .filtro(std::move(marca))
      .filtro(Tags(kTags, "Filtrar Tags", "tedtPesquisaTags"))
      .checa(ChaveInvalida(kDestinatario, "").falha, "Digite o código do destinatário!")
      .checa([](Estado e) { return CodigoVazio(e, kGrupo); }, "Digite o código do grupo!")
      .checa([](Estado e) { return CodigoVazio(e, kProduto); }, "Digite o código do produto!")
      .checa(ChaveInvalida(kPdv, "").falha, "Digite o código do PDV!")
      .checa([](Estado e) { return CodigoVazio(e, kVendedor); }, "Digite o código do Vendedor!")
      .checa(ChaveInvalida(kFabricante, "").falha, "Digite o código do Fabricante!")
      .checa([](Estado e) { return e.Marcado(kReferencia) && e.TextoFiltro(kReferencia).empty(); },
             "Digite a referência do produto!")
      .checa([](Estado e) { return CodigoVazio(e, kSubGrupo); }, "Digite o código do Sub Grupo!")
      .checa([](Estado e) { return CodigoVazio(e, kMarca); }, "Digite o código da Marca!")
      .checa([](Estado e) { return e.Marcado(kTags) && e.TextoFiltro(kTags).empty(); }, "Digite o nome das tags!")
      .layout("ppRelatorioProdutoPedidoGrupo", LayoutGrupo)
      .layout("ppRelatorioProdutoPedidoData", LayoutData)
      .layout("ppRelatorioProdutoPedidoGrupoSimplificado", LayoutGrupoSimplificado)
      .layout("ppRelatorioProdutoPedidoDestinatario", LayoutDestinatario)
      .layout("ppRelatorioMarca", LayoutMarca)
      .layout("ppRelatorioTag", LayoutTag)
      .variante(Variante(0, porPedido,
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoPorPedidoGrupo(cds); },
                         "ppRelatorioProdutoPedidoGrupo"))
      .variante(Variante(1,
                         Junta({{"CODEMPRESA", ftInteger},
                                {"CODPRODUTO", ftInteger},
                                {"CODEXPRODUTO", ftInteger},
                                {"NOMEPRODUTO", ftString, 120},
                                {"DATAEMISSAO", ftDate},
                                {"VALORUNITARIO", ftFloat},
                                {"STATUS", ftString, 15},
                                {"REFERENCIAPRODUTO", ftString, 20}},
                               Valores()),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoPorPedidoData(cds); },
                         "ppRelatorioProdutoPedidoData"))
      .variante(Variante(2,
                         Junta({{"CODEXPRODUTO", ftInteger},
                                {"NOMEPRODUTO", ftString, 120},
                                {"CODEXGRUPO", ftInteger},
                                {"NOMEGRUPO", ftString, 60},
                                {"VALORUNITARIO", ftFloat},
                                {"STATUS", ftString, 15},
                                {"REFERENCIAPRODUTO", ftString, 20}},
                               Valores()),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           // Fills the rows of grouping 2. They have no order number or date, and
                           // the field list above must name each column LayoutGrupoSimplificado
                           // prints, including the amounts that Valores() brings.
                           return q.Rel_ProdutoPorPedidoGrupoSimplificado(cds);
                         },
                         "ppRelatorioProdutoPedidoGrupoSimplificado"))
      .variante(Variante(3,
                         Junta(porPedido, {{"NOMEDESTINATARIO", ftString, 60},
                                           {"DATAEMISSAO", ftDate},
                                           {"TITULODESTINATARIO", ftString, 60}}),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                           // Fills the rows of grouping 3: those of porPedido plus the recipient's
                           // name, the issue date and the heading. LayoutDestinatario needs all
                           // three, the name to group by, the date as a column and the heading to
                           // print.
                           return q.Rel_ProdutoPorPedidoDestinatario(cds);
                         },
                         "ppRelatorioProdutoPedidoDestinatario"))
      .variante(Variante(4,
                         Junta({{"NUMEROPEDIDO", ftInteger},
                                {"VINCULODOCUMENTO", ftInteger},
                                {"CODPRODUTO", ftInteger},
                                {"CODEXPRODUTO", ftInteger},
                                {"NOMEPRODUTO", ftString, 120},
                                {"NOMEMARCA", ftString, 60},
                                {"VALORUNITARIO", ftFloat},
                                {"STATUS", ftString, 15},
                                {"REFERENCIAPRODUTO", ftString, 20}},
                               Valores()),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoPorMarca(cds); },
                         "ppRelatorioMarca"))
      .variante(Variante(5,
                         Junta({{"CODEXPRODUTO", ftInteger},
                                {"NUMEROPEDIDO", ftInteger},
                                {"NOMEPRODUTO", ftString, 120},
                                {"CODEXGRUPO", ftInteger},
                                {"NOMEGRUPO", ftString, 100},
                                {"VALORUNITARIO", ftFloat},
                                {"STATUS", ftString, 15},
                                {"TAG", ftString, 200}},
                               Valores()),
                         [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoPorTag(cds); },
                         "ppRelatorioTag"))
      .build();
}

}  // namespace qv::reports
