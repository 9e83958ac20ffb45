// "Relação Produto Grade Por Pedido": the order lines of products sold by size and colour, summed
// per order and group, per issue day, or per group alone.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/ProdutosPorPedido.h"

namespace qv::reports {

namespace produto_grade {

using namespace produtos_pedido;
using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// The common base of the three layouts: it fills in the columns, group and totals, and the callers
// then change only what differs before handing the result to Layout.
OpcoesLayout Opcoes(bool comPedido, const std::string& campoGrupo, const std::string& mostra) {
  const auto d = report::Align::Right;
  OpcoesLayout o;
  // Added before the other columns so that it prints first. Only the variant grouped by order and
  // group carries NUMEROPEDIDO, so the other two layouts pass false.
  if (comPedido) o.colunas.push_back({"Pedido", "NUMEROPEDIDO", 0.8, {}, d});
  // The list is a temporary that lives until the loop ends. Each column is copied into c and then
  // moved on, so the move never touches the list itself.
  for (TColuna c : std::vector<TColuna>{{"Cód Produto", "CODEXPRODUTO", 0.9, {}, d},
                                        {"Descrição", "NOMEPRODUTO", 3},
                                        {"Status", "STATUS", 1},
                                        {"Quant.", "QUANTIDADE", 0.9, kQuant3, d},
                                        {"Vl.Unit", "VALORUNITARIO", 1.1, kMoeda, d},
                                        {"Valor Bruto", "VALORTOTAL", 1.2, kMoeda, d},
                                        {"Desconto", "DESCONTO", 1.1, kMoeda, d},
                                        {"Valor Líquido", "VALORLIQUIDO", 1.2, kMoeda, d}})
    o.colunas.push_back(std::move(c));
  // The field that separates the groups and the one printed for them are set apart: grouping by
  // CODGRUPO while showing NOMEGRUPO keeps two groups with the same name from merging.
  o.campoGrupo = campoGrupo;
  o.mostra = mostra;
  o.rodape = {{"Total Registros:", ""}, {"Quant. Total", "QUANTIDADE"}, {"Total Líquido", "VALORLIQUIDO"}};
  // The summary starts without a quantity total; LayoutData puts one in by replacing the whole
  // list.
  o.resumo = Totais{{"Total Registros:", ""}, {"Total Geral Líquido", "VALORLIQUIDO"}};
  return o;
}

report::DataReport LayoutGrupo() { return Layout(Opcoes(true, "CODGRUPO", "NOMEGRUPO")); }
report::DataReport LayoutData() {
  // The day is both the key and the text of its group, so the same field is passed twice.
  OpcoesLayout o = Opcoes(false, "DATAEMISSAO", "DATAEMISSAO");
  // Both quantity totals take the format of the Quant. column, so a day's total reads like the
  // rows above it.
  o.formatoQuantidadeGrupo = o.formatoQuantidadeResumo = kQuant3;
  o.resumo = Totais{{"Total Registros:", ""}, {"Quant. Total", "QUANTIDADE"}, {"Total Geral Líquido", "VALORLIQUIDO"}};
  return Layout(o);
}
report::DataReport LayoutGrupoSimplificado() {
  // This variant's rows have no CODGRUPO, so the group is told apart by CODEXGRUPO instead.
  OpcoesLayout o = Opcoes(false, "CODEXGRUPO", "NOMEGRUPO");
  // The group's quantity is given two decimals here. No summary format is needed, as the summary
  // from Opcoes has no quantity.
  o.formatoQuantidadeGrupo = "#,0.00;-#,0.00";
  return Layout(o);
}

// Holds what the three groupings have in common: the filter bindings, the title and the period
// caption. The caller supplies the radio value, fields, query and layout name that must go
// together.
VarianteDef Variante(int agrupar, std::vector<CampoDef> campos, Membro membro, const char* layout) {
  VarianteDef v;
  // The number must be the value of an option in the kAgrupar radio: 0 for group, 1 for day, 2 for
  // the simplified group.
  v.quando = RadioIgual(kAgrupar, agrupar);
  v.ligacoes = Ligacoes();
  v.campos = std::move(campos);
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = "Produtos Por Pedido";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace produto_grade

ReportDef DefRelProdutoGradePorPedido() {
  using namespace produto_grade;
  // The product and group fields of the first grouping. The other two write out shorter lists,
  // because their rows lack some of these, such as CODGRUPO.
  const std::vector<CampoDef> produtoGrupo = {{"CODPRODUTO", ftInteger},      {"CODEXPRODUTO", ftInteger},
                                              {"NOMEPRODUTO", ftString, 120}, {"CODGRUPO", ftInteger},
                                              {"CODEXGRUPO", ftInteger},      {"NOMEGRUPO", ftString, 60},
                                              {"VALORUNITARIO", ftFloat},     {"STATUS", ftString, 15}};
  // The fields are joined from the order's three, the product's eight and those of Valores().
  // QUANTIDADE and VALORLIQUIDO are in neither written list, so the columns that print them rely
  // on Valores().
  VarianteDef porGrupo = Variante(
      0,
      Junta(Junta({{"NUMEROPEDIDO", ftInteger}, {"VINCULODOCUMENTO", ftInteger}, {"CODEMPRESA", ftInteger}},
                  produtoGrupo),
            Valores()),
      [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ProdutoGradePorPedidoGrupo(cds); },
      "ppRelatorioProdutoPedidoGrupo");
  // These rows belong to a day and not to an order or a group, so DATAEMISSAO takes the place of
  // the order and group fields and must stay, as LayoutData groups by it.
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
  // Carries the group's outer code and name but no order number or issue date, so a column for
  // either can't simply be added to its layout.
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

  return DefRelatorio("TForm_Rel_ProdutoGradePorPedido", "Relação Produtos Grade Por Pedido")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão Pedido", 0}, {"Abertura Turno", 1}}, 0, 2))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      .filtro(Radio(kAgrupar, "Agrupar", {{"Grupo", 0}, {"Data", 1}, {"Grupo (Simplificado)", 2}}, 0, 3))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3))
      .filtro(Destinatario())
      .filtro(Grupo())
      .filtro(Produto())
      .filtro(Pdv())
      .filtro(Vendedor())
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
