// "Posição de Estoque": one product's stock lines by day with the running balance from the last
// closing, and the quantities per document kind; or, by its check box, the quantities of the
// conversion documents per product.
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>

#include <algorithm>

namespace qv::reports {

namespace {

// Builds one definition with two variants that share a dialog but not their query, fields or
// layout. The conversion variant is claimed by its check box and works through bindings on a plain
// list. The position variant calls PosicaoEstoque, which turns the dialog's dates into a closing
// date and an interval and fills two data sets in one go, the daily lines and the totals per
// document kind. A product is required only for the position, and ticking the transfer box drops
// the dialog back to it.
constexpr const char* kQuantidadePosicao = "#,0.000;-#,0.000";
constexpr const char* kProdutoPosicao = "gbProduto";
constexpr const char* kPeriodoPosicao = "ckFiltraPeriodo";
constexpr const char* kConversao = "cbFiltraSomenteDadosCoversao";
constexpr const char* kTransferencia = "cbFiltraSomenteDadosTransferencia";
constexpr const char* kLocalPosicao = "chkFiltraEstoque";

// Document kinds of the stock ledger the dialog asks for.
constexpr int kDocumentoConversao = 6;
constexpr int kDocumentoTransferencia = 9;

// Carries a Qt date over by its parts, since the query side and the printed texts use the
// application's own date type.
qv::data::Date Dia(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

report::DataReport LayoutPosicao() {
  report::DataReport r = ppRelatorio("Posição de Estoque");
  const double w = r.frame.ContentWidth();
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // Raised when lower than 100: the second row of labels starts at 84 and ends at 98.
    t->height = std::max(t->height, 100.0);
    t->Label("pplblPeriodo", 160, 62, w - 320, 14, "").align = report::Align::Center;
    // The second row is shared. The product runs from 4 to w - 326, the caption from w - 320 to w
    // - 220 and the opening stock from w - 216 to w - 6, so the three do not overlap.
    t->Label("pplblProduto", 4, 84, w - 330, 14, "");
    const report::Font negrito{"Segoe UI", 8, true, false};
    t->Label("ppLabelEstoqueInicial", w - 320, 84, 100, 14, "Estoque Inicial:", negrito, report::Align::Right);
    t->Label("pplblEstoqueInicial", w - 216, 84, 210, 14, "", negrito, report::Align::Right);
  }
  const auto d = report::Align::Right;
  Colunas(r, {{"Descrição", "PDESCRICAO", 4},
              {"Estoque", "PNOMEESTOQUE", 2},
              {"Quantidade", "PQUANTIDADE", 1.3, kQuantidadePosicao, d},
              {"Saldo", "PSALDO", 1.3, kQuantidadePosicao, d}});
  report::Group& g = AdicionaGrupo(r, "PDATADOCUMENTO", "Data:");
  g.keepTogether = true;
  // A day closes without figures, because each line already prints the running balance; the 4 left
  // in height separates the days.
  g.footer.elements.clear();
  g.footer.height = 4;
  // The sub-report lists the second data set, one row per document kind, with its own columns and
  // summary. Its field names repeat two of the main report's, but the rows are different ones.
  report::DataReport& sub = SubRelatorio(r, "Resumo por Tipos de Documentos",
                                         {{"Descrição", "PDESCRICAO", 4}, {"Quantidade", "PQUANTIDADE", 1.3,
                                                                           kQuantidadePosicao, d}});
  ResumoTotais(sub, {"PQUANTIDADE"}, "Total Geral:", kQuantidadePosicao);
  // The summary closes with the sum alone.
  auto& e = sub.summary->elements;
  // Must follow ResumoTotais, which puts the count and its caption in the summary. Both are found
  // by name, so the sum and its caption stay.
  e.erase(std::remove_if(e.begin(), e.end(),
                         [](const report::Element& x) {
                           return x.name == "ppLabelTotalRegistros" || x.name == "ppDBCalcTotalRegistros";
                         }),
          e.end());
  return r;
}

report::DataReport LayoutConversao() {
  report::DataReport r = ppRelatorio("Posição de Estoque");
  const double w = r.frame.ContentWidth();
  if (report::Band* t = r.frame.FindBand("ppTitleBand"))
    t->Label("ppLabel6", 160, 62, w - 320, 14, "").align = report::Align::Center;
  Colunas(r, {{"Código", "CODEXPRODUTO", 1},
              {"Produto", "NOMEPRODUTO", 5},
              {"Quantidade", "QUANTIDADE", 1.5, kQuantidadePosicao, report::Align::Right}});
  // The empty list asks for no sums, so quantities of different products are not added together;
  // the record count remains.
  ResumoTotais(r, {});
  return r;
}

// The dialog's own dates, whether its period box is ticked or not: the printed period shows them.
PecaLegenda PeriodoDosEditores() {
  return {{}, [](Estado e) {
            return "Período: " + Dia(e.DataInicio(kPeriodoPosicao)).ToString() + " até " +
                   Dia(e.DataFim(kPeriodoPosicao)).ToString();
          }};
}

// The position's arguments: from the last closing before the initial date's month, the interval
// the stretch of that month before the initial date; without a period, everything up to now.
bool PosicaoEstoque(TConsulta& q, ExecucaoRelatorio& x) {
  const TForm_Rel_Declarativo& e = x.dialogo;
  // Without a period the closing and initial dates keep their default value, the final date is
  // today and both interval texts stay the word Null.
  qv::data::Date fechamento, inicio, fim = qv::data::Date::Hoje();
  std::string intervaloInicio = "Null", intervaloFim = "Null";
  if (e.Marcado(kPeriodoPosicao)) {
    // For an initial date of 15 March the closing is the last day of February and the interval
    // runs from 1 to 14 March, the movements between the closing and the first printed day. Going
    // back one day from the 1st gives the right month end for months of any length.
    const QDate i = e.DataInicio(kPeriodoPosicao), primeiro(i.year(), i.month(), 1);
    fechamento = Dia(primeiro.addDays(-1));
    inicio = Dia(i);
    fim = Dia(e.DataFim(kPeriodoPosicao));
    // A period starting on the 1st follows directly on the closing, so there is no stretch in
    // between and the interval stays Null.
    if (i.day() != 1) {
      intervaloInicio = Dia(primeiro).ToString();
      intervaloFim = Dia(i.addDays(-1)).ToString();
    }
  }
  // The location's lines travel as a filter; the balances are that location's too.
  const std::int64_t local = e.Marcado(kLocalPosicao) ? e.ValorItem(kLocalPosicao).AsInt64() : 0;
  // One call fills both data sets. The name cdstotais has to match the target declared in the
  // position variant.
  return q.Rel_PosicaoEstoque(x.dados, x.Alvo("cdstotais"), e.Chave(kProdutoPosicao),
                              static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()), fechamento, inicio, fim,
                              intervaloInicio, intervaloFim, local);
}

// The company's stock locations by name.
std::vector<ItemLista> LocaisEstoque() {
  qv::data::DataSet ds;
  // The fields are declared before CreateDataSet, and the names must be those the query answers
  // with.
  ds.AddFieldDef("ESTOQUE", qv::data::ftString, 20);
  ds.AddFieldDef("CODESTOQUE", qv::data::ftInteger);
  ds.CreateDataSet();
  TConsulta().FiltroLocalEstoque(ds);
  // The index puts the rows in name order, so the loop below builds the list already sorted. An
  // empty answer gives an empty list.
  ds.SetIndexFieldNames("ESTOQUE");
  std::vector<ItemLista> itens;
  for (ds.First(); !ds.Eof(); ds.Next())
    itens.push_back({ds.FieldByName("ESTOQUE").AsString(), qv::data::Variant(static_cast<std::int64_t>(ds.FieldByName("CODESTOQUE").AsInteger()))});
  return itens;
}

}  // namespace

ReportDef DefRelPosicaoEstoque() {
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::data::ftInteger;
  FiltroDef produto =
      Pesquisa(kProdutoPosicao, "Produto", "edtbtnProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.semCaixa = true;
  produto.textoEspera = "Pesquisando produto ...";
  FiltroDef local = ComboLista(kLocalPosicao, "Filtrar Local Estoque", "cmbComboEstoque", {});
  // The combo is created with no items and gets them from this function, so the locations come
  // from the query and not from a fixed list.
  local.fonte = LocaisEstoque;

  VarianteDef conversao;
  conversao.quando = Marcado(kConversao);
  conversao.vazio = SemResultado::Advertencia;
  // This variant answers with other columns than the position, so it brings its own field list in
  // place of the one registered on the definition.
  conversao.campos = {{"CODEXPRODUTO", ftInteger}, {"NOMEPRODUTO", qv::data::ftString, 120},
                      {"QUANTIDADE", qv::data::ftFloat}};
  // The product is optional here: its binding applies only when a key above 0 was picked, and
  // otherwise the conversions of all the company's products are listed.
  conversao.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {{}, "TIPODOCUMENTOORIGEM", ftInteger, tcIgual, Literal(kDocumentoConversao), {}},
      {Marcado(kTransferencia), "TIPODOCUMENTOORIGEM", ftInteger, tcIgual, Literal(kDocumentoTransferencia), {}},
      {Marcado(kPeriodoPosicao), "DATADOCUMENTO", qv::data::ftDate, tcBetween, Inicio(kPeriodoPosicao),
       Fim(kPeriodoPosicao)},
      {[](Estado e) { return e.Chave(kProdutoPosicao) > 0; }, "CODPRODUTO", ftInteger, tcIgual,
       Chave(kProdutoPosicao), {}},
  };
  conversao.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_PosicaoEstoque_Conversao(cds); };
  conversao.layout = "ppRRelatorioConversao";
  conversao.titulo = "Posição de Estoque";
  conversao.legendas = {{"ppLabel6",
                         {Peca(PeriodoAte(kPeriodoPosicao).texto, Marcado(kPeriodoPosicao)),
                          Fixo("Período não estipulado", NaoMarcado(kPeriodoPosicao))},
                         ""}};

  VarianteDef posicao;
  // Company, product and dates are missing here because PosicaoEstoque passes them as arguments;
  // what is bound only narrows the lines.
  posicao.ligacoes = {
      {Marcado(kTransferencia), "PTIPODOCORIGEM", ftInteger, tcIgual, Literal(kDocumentoTransferencia), {}},
      {Marcado(kLocalPosicao), "PCODESTOQUE", ftInteger, tcIgual, ChaveCombo(kLocalPosicao), {}},
  };
  posicao.membroAlvos = PosicaoEstoque;
  // Transfers alone leave and arrive in equal parts: their summary is not printed.
  posicao.alvos = {{"cdstotais",
                    {{"PDESCRICAO", qv::data::ftString, 100}, {"PQUANTIDADE", qv::data::ftFloat}},
                    0,
                    NaoMarcado(kTransferencia)}};
  posicao.layout = "pprPosicaoEstoque";
  posicao.titulo = "Posição de Estoque";
  posicao.legendas = {
      {"pplblPeriodo", {PeriodoDosEditores()}, ""},
      {"pplblProduto",
       {Peca([](Estado e) { return "Produto: " + e.Codigo(kProdutoPosicao) + " - " + e.Nome(kProdutoPosicao); })},
       ""},
      {"pplblEstoqueInicial",
       {Peca([](Estado e) {
         // An empty answer has no row to read the opening stock from, so the label is left blank.
         // Otherwise the value comes from the report's current row, in the same format as the
         // columns.
         const qv::data::DataSet& d = e.cdsRelatorio;
         return d.IsEmpty() ? std::string()
                            : report::FormatNumber(d.FieldByName("PSALDOINICIAL").AsFloat(), kQuantidadePosicao);
       })},
       ""}};

  // The product check passes when conversion is ticked, which matches the optional product binding
  // of that variant. The position variant has no condition of its own and is registered after the
  // conversion.
  return DefRelatorio("TForm_Rel_PosicaoEstoque", "Posição de Estoque")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(std::move(produto))
      .filtro(PeriodoMarcado(kPeriodoPosicao, "Filtra Período", "dedtDataInicial", "dedtDataFinal"))
      .filtro(Opcao(kConversao, "Filtrar Somente Dados Conversão"))
      .filtro(Opcao(kTransferencia, "Filtrar Somente Dados de Transferência"))
      .filtro(std::move(local))
      .checa([](Estado e) { return !e.Marcado(kConversao) && e.Chave(kProdutoPosicao) < 1; },
             "Selecione um produto para continuar!")
      .campos({{"PDATADOCUMENTO", qv::data::ftDate},
               {"PDESCRICAO", qv::data::ftString, 100},
               {"PQUANTIDADE", qv::data::ftFloat},
               {"PSALDO", qv::data::ftFloat},
               {"PSALDOINICIAL", qv::data::ftFloat},
               {"PNOMEESTOQUE", qv::data::ftString, 20},
               {"PCODESTOQUE", qv::data::ftInteger}})
      .layout("pprPosicaoEstoque", LayoutPosicao)
      .layout("ppRRelatorioConversao", LayoutConversao)
      .variante(std::move(conversao))
      .variante(std::move(posicao))
      // Ticking transfers goes back to the position; ticking conversion leaves transfers as they are.
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Only the transfer box being ticked goes on. Unticking it changes nothing, and a change
        // reported for the conversion box, such as the one caused by the next line, stops here and
        // cannot loop.
        if (filtro != kTransferencia || !d.Marcado(kTransferencia)) return;
        // The box is found by its Qt object name, which has to be the filter's key.
        if (auto* c = d.findChild<QCheckBox*>(kConversao)) c->setChecked(false);
      })
      .build();
}

}  // namespace qv::reports
