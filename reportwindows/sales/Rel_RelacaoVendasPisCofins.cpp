// "Relação Vendas Pis Cofins": the products sold in a period grouped by their PIS/COFINS tax
// situation, with quantity, discount and total per product and a subtotal per situation.
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"


namespace qv::reports {

namespace vendas_piscofins {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kCst = "cbFiltraCstPisCofins";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The output situations, "CST - DESCRIÇÃO" keyed by the CST, in CST order: from the cached
// CSTPIS.XML or the register, whose fields the cache keeps (an output's direction is "S"; a row
// without one tells it by its code: the outputs are 01 to 49 and 99).
std::vector<ItemLista> SituacoesSaida() {
  qv::data::DataSet ds;
  LeAuxiliar(ds, "CSTPIS.XML", "TCstPis", {"CSTPIS", "ENTRADASAIDA", "DESCRICAO"});
  ds.SetIndexFieldNames("CSTPIS");
  std::vector<ItemLista> r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const std::string codigo = ds.FieldByName("CSTPIS").AsString();
    const std::string direcao = ds.FieldByName("ENTRADASAIDA").AsString();
    const bool saida = direcao.empty() ? codigo < "50" || codigo == "99" : direcao == "S";
    if (saida) r.push_back({codigo + " - " + ds.FieldByName("DESCRICAO").AsString(), Variant(codigo)});
  }
  return r;
}

report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Relação Vendas Pis Cofins");
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód Prod", "CODIGOPRODUTO", 0.9, {}, d},
              {"Descrição", "NOMEPRODUTO", 3},
              {"Un", "UNIDADE", 0.5},
              {"Quantidade", "QUANTIDADE", 1, "#,0.000;-#,0.000", d},
              {"V. Unitário", "VALORUNITARIO", 1, kMoeda, d},
              {"Desconto", "DESCONTO", 1, kMoeda, d},
              {"V. Total", "VALORTOTAL", 1.1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "CSTPISCOFINS", "");
  g.keepTogether = true;
  if (report::Element* cst = g.header.Find("ppDBTextGrupoCSTPISCOFINS")) {
    cst->w = 30;
    g.header.Label("ppDBTextGrupoDESCRICAOCSTPISCOFINS", cst->x + 34, cst->y, r.frame.ContentWidth() - cst->x - 40,
                   14, "")
        .field = "DESCRICAOCSTPISCOFINS";
  }
  g.footer.elements.clear();
  const report::Font negrito{"Segoe UI", 8, true, false};
  const report::Element* total = r.detail.Find("ppDBTextVALORTOTAL");
  g.footer.Label("ppLabelSubtotal", total->x - 84, 2, 80, 14, "Subtotal", negrito, report::Align::Right);
  report::Element& s = g.footer.Label("ppDBCalcSubtotal", total->x, 2, total->w, 14, "", negrito, report::Align::Right);
  s.field = "VALORTOTAL";
  s.format = kMoeda;
  s.aggregate = report::Element::Aggregate::Sum;
  s.scope = report::Element::Scope::Group;
  ResumoTotais(r, {"VALORTOTAL"}, "Total Geral");
  return r;
}

}  // namespace vendas_piscofins

ReportDef DefRelRelacaoVendasPisCofins() {
  using namespace vendas_piscofins;
  using qv::core::tcIgual;
  FiltroDef produto =
      Pesquisa(kProduto, "Filtra Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.ocultaGrupo = true;
  produto.grupo = "gbProduto";
  FiltroDef cst = ComboLista(kCst, "Filtra Cst Pis Cofins", "cmbCstPisCofins", {});
  cst.fonte = SituacoesSaida;
  cst.padrao = 0;

  VarianteDef v;
  // The period's bounds are moments: a start moved to another day keeps its time of day.
  v.ligacoes = {{{}, "DATA", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                {Marcado(kProduto), "CODIGOPRODUTO", ftInteger, tcIgual, CodigoDigitado(kProduto), {}},
                {Marcado(kCst), "CSTPISCOFINS", ftString, tcIgual, ChaveCombo(kCst), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoVendasPisCofins(cds); };
  v.layout = "ppReletarioRelacaoVendasPisCofins";
  v.titulo = "Relação de Vendas Pis Cofins";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_RelacaoVendasPisCofins", "Relação Vendas Pis Cofins")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::MesAtual, true))
      .filtro(std::move(produto))
      .filtro(std::move(cst))
      // A ticked box without a code would send an empty value to a number column.
      .checa(CodigoInvalido(kProduto, "").falha, "Código do Produto inválido!")
      .campos({{"CODIGOPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CSTPISCOFINS", ftString, 2},
               {"DESCRICAOCSTPISCOFINS", ftString, 60},
               {"UNIDADE", ftString, 6},
               {"VALORUNITARIO", ftFloat},
               {"QUANTIDADE", ftFloat},
               {"DESCONTO", ftFloat},
               {"VALORTOTAL", ftFloat}})
      .layout("ppReletarioRelacaoVendasPisCofins", Layout)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
