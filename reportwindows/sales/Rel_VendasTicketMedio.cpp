// "Vendas Por Ticket Médio": for each product sold in a period, how many clients bought it and what
// an average client took of it, in quantity and net value, grouped by product group.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/LegendaVendas.h"

#include <QGroupBox>

namespace qv::reports {

namespace ticket_medio {

using qv::data::ftDate;
using qv::data::ftInteger;
using qv::data::Variant;

// Defines a report with a single variant: the dialog's filters go into the inner query of
// SqlTicketMedio, the outer query works out the averages, and LayoutTicketMedio prints the rows by
// group. The field names have to agree between the statement, the field list and the columns. The
// sort order of the statement also matters to the layout, which starts a group whenever the group
// code changes. The seller's name reaches the title through a label that the layout creates and
// the variant's legend fills.
constexpr const char* kPdv = "chkFiltraPdv";
constexpr const char* kGrupo = "chkFiltrarGrupo";
constexpr const char* kProduto = "chkFiltrarProduto";
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kTipo = "rgTipo";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
// Negative quantities (returns) keep their sign.
constexpr const char* kQuantidade = "#,0.00;-#,0.00";

report::DataReport LayoutTicketMedio() {
  report::DataReport r = ppRelatorio("Vendas Por Ticket Médio");
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    const double w = r.frame.ContentWidth();
    // The extra label ends at 62 + 14 = 76, so the band is raised to at least 96 to hold it; a
    // taller band keeps its height.
    t->height = std::max(t->height, 96.0);
    // Created empty, 30 mm in from each side. The legend for "ppLabel8" finds it by this name.
    t->Label("ppLabel8", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, "",
             report::Font{"Segoe UI", 10, false, false}, report::Align::Center);
  }
  const auto d = report::Align::Right;
  Colunas(r, {{"Código ", "CODPRODUTO", 0.9},
              {"Descrição Produto", "NOMEPRODUTO", 2.2},
              {"Nº Clientes", "NUMCLIENTE", 1, {}, d},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, d},
              {"Valor Líquido", "VALORLIQUIDO", 1.3, kMoeda, d},
              {"Ticket Médio", "QUANTMEDIA", 1.2, kQuantidade, d},
              {"Ticket Médio R$", "VALORMEDIO", 1.4, kMoeda, d}});
  // Breaks on the code and prints the name, so two groups of one name stay apart.
  report::Group& g = AdicionaGrupo(r, "CODGRUPO", "");
  g.keepTogether = true;
  if (report::Element* nome = g.header.Find("ppDBTextGrupoCODGRUPO")) nome->field = "NOMEGRUPO";
  // Without a footer the groups print no subtotals.
  g.footer.elements.clear();
  g.footer.visible = false;
  return r;
}

// The inner query sums each product's rows; the outer one divides by the clients, truncating to
// cents. A product whose clients add up to none shows tickets of 0 rather than failing the run.
std::vector<LinhaSql> SqlTicketMedio() {
  // With a value of 20.00 and 3 clients the ticket is 6.66, not 6.67. With 0 clients NULLIF turns
  // the divisor into null, the division gives null and COALESCE makes it 0. A period of 1 to 31
  // March is asked as from 1 March to before 1 April, so sales at any hour of the 31st are in.
  std::vector<LinhaSql> l;
  l.push_back({{}, "SELECT CODPRODUTO, NOMEPRODUTO, CODGRUPO, NOMEGRUPO, QUANTIDADE, VALORLIQUIDO, NUMCLIENTE, "
                   "COALESCE(TRUNC(QUANTIDADE / NULLIF(NUMCLIENTE, 0), 2), 0) AS QUANTMEDIA, "
                   "COALESCE(TRUNC(VALORLIQUIDO / NULLIF(NUMCLIENTE, 0), 2), 0) AS VALORMEDIO FROM ( "
                   "SELECT CODPRODUTO, NOMEPRODUTO, CODGRUPO, NOMEGRUPO, SUM(QUANTIDADE) AS QUANTIDADE, "
                   "SUM(VALORLIQUIDO) AS VALORLIQUIDO, SUM(NUMCLIENTE) AS NUMCLIENTE "
                   "FROM RELATORIO.VENDAS_TICKET_MEDIO WHERE CODEMPRESA = {0} ",
               {{Empresa(), ftInteger}}});
  // The issue date is a day: the whole last day of the period counts.
  l.push_back({{}, "AND DATAEMISSAO >= {0} AND DATAEMISSAO < {1} ",
               {{Inicio(kPeriodo), ftDate},
                {[](Estado e) { return Variant(e.Fim(kPeriodo).AsDate().AddDias(1)); }, ftDate}}});
  // The optional conditions stand inside the subquery, before its GROUP BY, so they choose which
  // rows are summed. The group goes by its key, unlike the product below.
  l.push_back({Marcado(kGrupo), "AND CODGRUPO = {0} ", {{Chave(kGrupo), ftInteger}}});
  // The product's external code, the one the look-up shows.
  l.push_back({Marcado(kProduto), "AND CODPRODUTO = {0} ", {{CodigoDigitado(kProduto), ftInteger}}});
  l.push_back({Marcado(kPdv), "AND CODPDV = {0} ", {{Chave(kPdv), ftInteger}}});
  l.push_back({Marcado(kTurno), "AND TURNOPDV = {0} ", {{Inteiro(kTurno), ftInteger}}});
  // Leaves only this seller's rows in the sums, so quantities, clients and both averages are the
  // seller's own.
  l.push_back({Marcado(kVendedor), "AND CODVENDEDOR = {0} ", {{Chave(kVendedor), ftInteger}}});
  // Closes the subquery. Sorting by group name and then code keeps the rows of one CODGRUPO
  // together, so the layout opens each group once even when two share a name.
  l.push_back({{}, "GROUP BY CODPRODUTO, NOMEPRODUTO, CODGRUPO, NOMEGRUPO ) T "
                   "ORDER BY NOMEGRUPO, CODGRUPO, CODPRODUTO",
               {}});
  return l;
}

}  // namespace ticket_medio

ReportDef DefRelVendasTicketMedio() {
  using namespace ticket_medio;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "btnPesquisaPdv", "edtDescricaoPdv", "TPdv", "DESCRICAO");
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "btnPesquisaGrupo", "edtDescricaoGrupo", "TGrupo", "DESCRICAO");
  FiltroDef produto =
      Pesquisa(kProduto, "Filtrar Produto", "btnPesquisaProduto", "edtDescricaoProduto", "TProduto", "DESCRICAO");
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodVendedor", "edtNomeVendedor", "TPessoa");
  // Holds the look-up on TPessoa to records with FUNCIONARIO at "S".
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};

  // No condition is set, as there is no other variant to choose from; the kTipo radio has no part
  // in the statement.
  VarianteDef v;
  v.sql = SqlTicketMedio();
  v.titulo = "Vendas Por Ticket Médio";
  // The first legend describes the period and the PDV, shift, group and product filters. The
  // seller has a piece of its own, which appears only while its box is ticked.
  v.legendas = {
      {"ppLabelFiltrosRelatorio", PecasMovimentoPdvTurnoGrupoProduto(kPeriodo, kPdv, kTurno, kGrupo, kProduto), ""},
      {"ppLabel8", {Peca([](Estado e) { return "Vendedor: " + e.Nome(kVendedor); }, Marcado(kVendedor))}, ""},
  };
  return DefRelatorio("TForm_Rel_VendasTicketMedio", "Vendas Por Ticket Médio")
      .espera("Pesquisando ...")
      .filtro(std::move(pdv))
      .filtro(std::move(grupo))
      .filtro(std::move(produto))
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(std::move(vendedor))
      .filtro(Radio(kTipo, "Tipo", {{"Grupo", 0}, {"Vendedor", 1}}, 0, 2))
      .checa(ChaveInvalida(kGrupo, "").falha, "Código do Grupo inválido!")
      .checa(ChaveInvalida(kProduto, "").falha, "Código do Produto inválido!")
      .checa(ChaveInvalida(kPdv, "").falha, "Código do PDV inválido!")
      .checa(ChaveInvalida(kVendedor, "").falha, "Código do Vendedor inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODPRODUTO", ftInteger},
               {"NOMEPRODUTO", qv::data::ftString, 120},
               {"CODGRUPO", ftInteger},
               {"NOMEGRUPO", qv::data::ftString, 60},
               {"QUANTIDADE", qv::data::ftFloat},
               {"VALORLIQUIDO", qv::data::ftCurrency},
               {"NUMCLIENTE", ftInteger},
               {"QUANTMEDIA", qv::data::ftFloat},
               {"VALORMEDIO", qv::data::ftCurrency}})
      .layout("ppRelatorio", LayoutTicketMedio)
      .variante(std::move(v))
      // The grouping is fixed on "Grupo": the choice is shown, not offered.
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // Disabling the group box disables the radio buttons inside it, so the user cannot move
        // the choice from its first option.
        if (auto* tipo = d.findChild<QGroupBox*>(kTipo)) tipo->setEnabled(false);
      })
      .build();
}

}  // namespace qv::reports
