// PIS/COFINS listings: "Relaçao de Compra e Venda de PisCofins por ICMS" (output and input values
// per PIS/COFINS situation and ICMS classification) and "Relação Vendas Monofásico e Não
// Monofásico" (sales per operation and classification, monophasic and not side by side).
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace livro_piscofins {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;

constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kDocumento = "rgDocumentoVinculado";

// A group footer with a caption and the sums of `campos` under their columns.
void RodapeSomas(report::DataReport& r, report::Group& g, const std::string& legenda,
                 const std::vector<std::string>& campos) {
  const double w = r.frame.ContentWidth();
  const report::Font negrito{"Segoe UI", 8, true, false};
  // The group's count, where it has one, moves left of the sums.
  double x = 4;
  // The assignments run left to right as one comma chain, so x is read before it moves on: a first
  // element lands at 4, a second at 114.
  for (report::Element& e : g.footer.elements) e.x = x, e.w = 110, e.align = Align::Left, x += 110;
  g.footer.Label("ppLabelTotais" + g.field, w * 0.3, 2, 120, 14, legenda, negrito, Align::Right);
  for (const std::string& campo : campos) {
    // The detail cell of the same field gives the sum its left edge and width, so Colunas must
    // have filled the detail band before this runs. A field with no such cell is passed over and
    // gets no sum.
    const report::Element* coluna = r.detail.Find("ppDBText" + campo);
    if (!coluna) continue;
    report::Element& e = g.footer.Label("ppDBCalcTotal" + campo, coluna->x, 2, coluna->w, 14, "", negrito, Align::Right);
    e.field = campo;
    e.aggregate = report::Element::Aggregate::Sum;
    e.format = kMoeda;
  }
}

report::DataReport LayoutCompraVenda() {
  report::DataReport r = ppRelatorio("Relação de Compra e Venda de Pis por ICMS");
  Colunas(r, {{"Classificação Fiscal", "CLASSIFICACAO", 4},
              {"Valor de Saída", "VALORSAIDA", 1.5, kMoeda, Align::Right},
              {"Valor de Entrada", "VALORENTRADA", 1.5, kMoeda, Align::Right}});
  report::Group& g = AdicionaGrupo(r, "CSTPISCOFINS", "");
  // The situation's text is widened to the full line less 4 on either side and centred, a width of
  // 700 giving a cell of 692. If the header holds no such cell the layout goes on unchanged.
  if (report::Element* e = g.header.Find("ppDBTextGrupoCSTPISCOFINS")) e->x = 4, e->w = r.frame.ContentWidth() - 8,
                                                                        e->align = Align::Center;
  RodapeSomas(r, g, "Totais", {"VALORSAIDA", "VALORENTRADA"});
  ResumoTotais(r, {"VALORSAIDA", "VALORENTRADA"}, "Total Geral:", kMoeda);
  return r;
}

report::DataReport LayoutMonofasico() {
  report::DataReport r = ppRelatorio("Relação Vendas Monofásico e Não Monofásico");
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    const double w = r.frame.ContentWidth();
    // The label below runs from 62 to 76, so the band is raised to at least 96; a taller one keeps
    // its height.
    t->height = std::max(t->height, 96.0);
    // Left blank here: the variant's legend of the same name supplies the text, so the two names
    // must stay equal.
    t->Label("ppLabelDocumentos", report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, "",
             report::Font{"Segoe UI", 10, false, false}, Align::Center);
  }
  Colunas(r, {{"Classificação", "CLASSIFICACAO", 4},
              {"Monofásico", "VALORMONOFASICO", 1.4, kMoeda, Align::Right},
              {"Não Monofásico", "VALORNAOMONOFASICO", 1.4, kMoeda, Align::Right},
              {"Total", "TOTAL", 1.4, kMoeda, Align::Right}});
  report::Group& g = AdicionaGrupo(r, "OPERACAO", "");
  // With the footer emptied first, RodapeSomas finds no element to shift left and adds just its
  // caption and sums.
  g.footer.elements.clear();
  RodapeSomas(r, g, "Totais Operação", {"VALORMONOFASICO", "VALORNAOMONOFASICO", "TOTAL"});
  ResumoTotais(r, {"VALORMONOFASICO", "VALORNAOMONOFASICO", "TOTAL"}, "Total Geral", kMoeda);
  // The summary shows the sums alone.
  for (const char* fora : {"ppLabelTotalRegistros", "ppDBCalcTotalRegistros"})
    if (report::Element* e = r.summary ? r.summary->Find(fora) : nullptr) e->visible = false;
  return r;
}

void PivotaMonofasico(qv::data::DataSet& linhas, qv::data::DataSet& relatorio) {
  // Rows left from an earlier run would be found by Locate below and added to again.
  relatorio.EmptyDataSet();
  // Two rows for one operation and classification, kind 1 with 100 and kind 2 with 40, end as one
  // row of 100, 40 and 140.
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    const std::string operacao = linhas.FieldByName("OPERACAO").AsString();
    const std::string classificacao = linhas.FieldByName("CLASSIFICACAO").AsString();
    // The same operation and classification in full, whatever the letter case; the row keeps the
    // texts it was first written with, so its operation's group stays one block.
    if (relatorio.Locate("OPERACAO;CLASSIFICACAO", {Variant(operacao), Variant(classificacao)},
                         {.CaseInsensitive = true})) {
      relatorio.Edit();
    } else {
      relatorio.Append();
      relatorio.FieldByName("OPERACAO").SetAsString(operacao);
      relatorio.FieldByName("CLASSIFICACAO").SetAsString(classificacao);
      // A new row starts from zeros because soma reads the field before adding to it.
      for (const char* campo : {"VALORMONOFASICO", "VALORNAOMONOFASICO", "TOTAL"})
        relatorio.FieldByName(campo).SetValue(Variant(0.0));
    }
    const double valor = linhas.FieldByName("VALOR").AsFloat();
    const int tipo = qv::text::Estreito<int>(linhas.FieldByName("MONOFASICONAOMONOFASICO").AsInteger(), "MONOFASICONAOMONOFASICO");
    // Works on the row opened by Edit or Append above, so it must be called before Post.
    auto soma = [&relatorio, valor](const char* campo) {
      qv::data::Field& f = relatorio.FieldByName(campo);
      f.SetValue(Variant(f.AsFloat() + valor));
    };
    if (tipo == 1) soma("VALORMONOFASICO");
    if (tipo == 2) soma("VALORNAOMONOFASICO");
    // A kind other than 1 or 2 still enters the total, which then differs from the two columns
    // added together.
    soma("TOTAL");
    relatorio.Post();
  }
  // The loop leaves the cursor on the row it last wrote; whoever reads the rows next starts from
  // the first.
  relatorio.First();
}

}  // namespace livro_piscofins

ReportDef DefRelRelacaoCompraVendaPisCofinsIcms() {
  using namespace livro_piscofins;
  VarianteDef v;
  // This query takes its limits as arguments, the active company and both ends of the period, so
  // the variant binds no conditions of its own.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoCompraVendaPisCofinsIcms(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()),
                                                 e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate());
  };
  v.titulo = "Relação de Compra e Venda de Pis por ICMS";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Relacao_Compra_Venda_Piscofins_Icms", "Relação de Compra e Venda de PisCofins por ICMS")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .campos({{"CSTPISCOFINS", ftString, 200},
               {"CLASSIFICACAO", ftString, 200},
               {"VALORSAIDA", ftFloat},
               {"VALORENTRADA", ftFloat}})
      .layout("ppRelatorio", LayoutCompraVenda)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelRelacaoVendaMonofasicoNaoMonofasico() {
  using namespace livro_piscofins;
  VarianteDef v;
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATAEMISSAO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioMaior(kDocumento, 0), "TIPODOCUMENTO", ftInteger, qv::core::tcIgual, ValorRadio(kDocumento), {}},
  };
  // The query's rows, one per operation, classification and kind, become one printed row per
  // operation and classification.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
    // A work table for this run, with the kind column that the printed rows lack; its fields must
    // be defined before CreateDataSet.
    qv::data::DataSet linhas;
    linhas.AddFieldDef("OPERACAO", ftString, 120);
    linhas.AddFieldDef("MONOFASICONAOMONOFASICO", ftInteger);
    linhas.AddFieldDef("CLASSIFICACAO", ftString, 60);
    linhas.AddFieldDef("VALOR", ftFloat);
    linhas.CreateDataSet();
    // On failure the printed rows are emptied, so those of an earlier run cannot be shown under
    // the new filter.
    if (!q.Rel_Relacao_Venda_MonofasicoNaoMonofasico(linhas)) {
      cds.EmptyDataSet();
      return false;
    }
    PivotaMonofasico(linhas, cds);
    return true;
  };
  v.titulo = "Relação Vendas Monofásico e Não Monofásico";
  // The texts go by the button's position, not its value: NF-e stands at position 1 though the
  // query receives 2 for it, and NFC-e at position 2 with value 1.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
                {"ppLabelDocumentos",
                 {Fixo("Documentos Fiscais: NFC-e e NF-e ", RadioIgual(kDocumento, 0)),
                  Fixo("Documentos Fiscais: NF-e ", RadioIgual(kDocumento, 1)),
                  Fixo("Documentos Fiscais: NFC-e ", RadioIgual(kDocumento, 2))},
                 ""}};
  // The fields listed here are the ones PivotaMonofasico writes, so the names must match; the kind
  // and VALOR stay behind in the work table.
  return DefRelatorio("TForm_Rel_Relacao_Venda_MonofasicoNaoMonofasico", "Relação Vendas Monofásico e Não Monofásico")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kDocumento, "Documento Vinculado", {{"Todos", {}}, {"NF-e", 2}, {"NFC-e", 1}}, 0, 3))
      .campos({{"OPERACAO", ftString, 120},
               {"CLASSIFICACAO", ftString, 60},
               {"VALORMONOFASICO", ftFloat},
               {"VALORNAOMONOFASICO", ftFloat},
               {"TOTAL", ftFloat}})
      .layout("ppRelatorio", LayoutMonofasico)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
