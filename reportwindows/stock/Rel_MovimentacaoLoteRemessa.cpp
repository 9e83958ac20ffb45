// One product's movements by what they came on: "Movimentação Remessa" per inbound invoice of
// origin with what each still holds, and "Movimentação Lote" per batch with its balance.
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>
#include <cctype>

namespace qv::reports {

namespace {

// Builds two stock-movement report definitions. Each gathers dialog filters, a check on the
// product, the fields of the answer, a layout and one variant holding the query call and its
// bindings. The pieces meet by name: a filter key registers the filter and is read again by
// conditions and legends, and a legend fills the label of the same name in the layout. The
// remittance report narrows its answer through bindings, while the batch report passes company,
// product and period as call arguments and binds just the lot.
constexpr const char* kQuantidadeMovimento = "#,0.000;-#,0.000";
constexpr const char* kTotalZerado = "cbFiltraTotalZarado";
constexpr const char* kPeriodoLote = "cbFiltraPeriodo";
constexpr const char* kProduto = "gbProduto";  // no check box: the group box
constexpr const char* kLote = "cbFiltraLote";

// Built on the first call and kept for the life of the program, so the reference can be handed to
// several labels.
const report::Font& Negrito() {
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

// `campo` of the group under its detail column: its last row's value or the group's sum.
void SobColuna(report::DataReport& r, report::Band& b, const std::string& coluna, const std::string& campo,
               report::Element::Aggregate a) {
  // The footer element borrows position and width from the detail column, so Colunas must have run
  // on this report first. When the column is not found, the group prints without this figure.
  const report::Element* c = r.detail.Find("ppDBText" + coluna);
  if (!c) return;
  // The name comes from campo and the place from coluna, and the two may differ: QUANTIDADETOTAL
  // prints as ppDBCalcQUANTIDADETOTAL under ppDBTextQUANTIDADE. The text stays empty because the
  // field set next supplies the value.
  report::Element& e = b.Label("ppDBCalc" + campo, c->x, 2, c->w, 14, "", Negrito(), report::Align::Right);
  e.field = campo;
  e.format = kQuantidadeMovimento;
  e.aggregate = a;
}

report::DataReport LayoutRemessa() {
  report::DataReport r = ppRelatorio("Movimentação Remessa");
  Colunas(r, {{"Descrição", "DESCRICAOEVENTO", 5},
              {"Quantidade", "QUANTIDADE", 1.3, kQuantidadeMovimento, report::Align::Right}});
  report::Group& g = AdicionaGrupo(r, "NOTAENTRADAORIGEM", "");
  g.keepTogether = true;
  // The group has no caption, so its label goes and the invoice text moves to the left edge.
  // Erasing comes before the Find below, since removing elements afterwards could move the one its
  // pointer refers to.
  std::erase_if(g.header.elements, [](const report::Element& e) { return e.name == "ppLabelGrupoNOTAENTRADAORIGEM"; });
  if (report::Element* t = g.header.Find("ppDBTextGrupoNOTAENTRADAORIGEM")) {
    t->x = 4;
    t->font = Negrito();
  }
  // What the origin still holds is the same on each of its rows: the last one's is printed.
  g.footer.elements.clear();
  // The caption is 100 wide and starts 104 before the quantity column, so it ends 4 short of it.
  // With the fallback of 300 it runs from 196 to 296.
  const report::Element* q = r.detail.Find("ppDBTextQUANTIDADE");
  g.footer.Label("ppLabelRestante", (q ? q->x : 300) - 104, 2, 100, 14, "Restante:", Negrito(), report::Align::Right);
  SobColuna(r, g.footer, "QUANTIDADE", "QUANTIDADETOTAL", report::Element::Aggregate::Last);
  return r;
}

report::DataReport LayoutLote() {
  report::DataReport r = ppRelatorio("Movimentação Lote");
  const double w = r.frame.ContentWidth();
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // Only ever raises the height: the label added next ends at 80 + 14 = 94 and has to fit in the
    // band.
    t->height = std::max(t->height, 100.0);
    // Starting at 160 and being w - 320 wide leaves 160 free on both sides, which centres the
    // label on the content. Its text is empty here and comes from the legend named ppLabel6.
    t->Label("ppLabel6", 160, 80, w - 320, 14, "").align = report::Align::Center;
  }
  Colunas(r, {{"Descrição", "DESCRICAO", 4},
              {"Status", "STATUSSTR", 1.2},
              {"Quantidade", "QUANTIDADE", 1.2, kQuantidadeMovimento, report::Align::Right},
              {"Data Hora Mov.", "DATA_HORA_MOVIMENTO", 1.8, {}, report::Align::Center}});
  report::Group& g = AdicionaGrupo(r, "LOTE", "Lote:");
  g.keepTogether = true;
  const report::Element* q = r.detail.Find("ppDBTextQUANTIDADE");
  // Without a quantity column the balance caption falls back to the middle of the page.
  const double xq = q ? q->x : w / 2;
  // The footer: the group's row count beside its label, then "Saldo:" and the group's sum.
  for (auto& e : g.footer.elements) {
    if (e.name == "ppLabelTotalLOTE") {
      // Label and count move to the left: the label covers 4 to 104 and the count starts at 108,
      // leaving the right side free for the balance.
      e.x = 4;
      e.w = 100;
      e.align = report::Align::Left;
    }
    if (e.name == "ppDBCalcTotalLOTE") {
      e.x = 108;
      e.align = report::Align::Left;
    }
  }
  g.footer.Label("ppLabelSaldoLOTE", xq - 84, 2, 80, 14, "Saldo:", Negrito(), report::Align::Right);
  // The balance is the plain sum of the group's quantities, whatever status the rows have.
  // LayoutRemessa instead prints a value its rows already carry, hence Last there and Sum here.
  SobColuna(r, g.footer, "QUANTIDADE", "QUANTIDADE", report::Element::Aggregate::Sum);
  ResumoTotais(r, {"QUANTIDADE"}, "Saldo Total:", kQuantidadeMovimento);
  return r;
}

}  // namespace

ReportDef DefRelMovimentacaoRemessa() {
  using qv::data::ftFloat;
  using qv::data::ftInteger;
  FiltroDef produto =
      Pesquisa(kProduto, "Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  // The product has no check box to tick, so its binding below carries no condition and the check
  // on its key is what guarantees a pick.
  produto.semCaixa = true;
  produto.enterVazioIgnora = true;

  VarianteDef v;
  // Each binding reads as condition, field, type, comparison and value, with a last slot for the
  // upper end of a range; an empty condition means it applies in every run. Rows with quantity 0
  // are dropped, and with the box unticked an origin holding 0 or less is dropped too, while one
  // holding 5 stays.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      {{}, "QUANTIDADE", ftFloat, qv::core::tcDiferente, Literal(0.0), {}},
      // Ticking the box brings back the origins nothing is left of.
      {NaoMarcado(kTotalZerado), "QUANTIDADETOTAL", ftFloat, qv::core::tcMaiorQue, Literal(0.0), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Movimentacao_Remessa(cds); };
  // The answer has no order of its own: each origin prints as one block.
  v.semOrdem = true;
  v.titulo = "Movimentação Remessa";
  v.legendas = {
      {"ppLabelFiltrosRelatorio",
       {Peca([](Estado e) { return e.Codigo(kProduto) + " - " + e.Nome(kProduto); })},
       ""}};

  // The predicate given to checa describes the failure: a key below 1 means no product was picked,
  // and the message is shown.
  return DefRelatorio("TForm_Relacao_Movimentacao_Remessa", "Movimentação Remessa")
      .filtro(std::move(produto))
      .filtro(Opcao(kTotalZerado, "Filtrar Total Zerado"))
      .checa([](Estado e) { return e.Chave(kProduto) < 1; }, "Selecione um produto para continuar!")
      .campos({{"NOTAENTRADAORIGEM", qv::data::ftString, 100},
               {"DESCRICAOEVENTO", qv::data::ftString, 100},
               {"QUANTIDADE", ftFloat},
               {"QUANTIDADETOTAL", ftFloat}})
      .layout("ppRelatorio", LayoutRemessa)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelMovimentacaoLote() {
  using qv::data::ftString;
  FiltroDef produto = Pesquisa(kProduto, "Produto", "edtbtnProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.semCaixa = true;
  produto.limpaAntes = true;
  produto.limpaAoCancelar = true;

  VarianteDef v;
  v.ligacoes = {{Marcado(kLote), "LOTE", ftString, qv::core::tcLike, TextoDigitado(kLote), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    // The period travels as text. Without the box ticked both ends stay the word Null; with it
    // ticked both are replaced together, so the query gets either two dates or none.
    std::string inicio = "Null", fim = "Null";
    if (e.Marcado(kPeriodoLote)) {
      inicio = DataCurta(Inicio(kPeriodoLote)(e));
      fim = DataCurta(Fim(kPeriodoLote)(e));
    }
    return q.Rel_Movimentacao_Lote(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()),
                                   e.Chave(kProduto), inicio, fim);
  };
  v.titulo = "Movimentação de Lote";
  // The two pieces of the first legend have opposite conditions, so exactly one prints: the
  // period, or the note that there is none.
  v.legendas = {
      {"ppLabelFiltrosRelatorio",
       {Peca(PeriodoAte(kPeriodoLote).texto, Marcado(kPeriodoLote)),
        Fixo("Sem Período Definido", NaoMarcado(kPeriodoLote))},
       ""},
      {"ppLabel6",
       {Peca([](Estado e) { return "Produto: " + e.Codigo(kProduto) + " - " + e.Nome(kProduto); })},
       ""}};

  // Kept as a named builder, not one chained expression, because the definition is adjusted
  // through b.def() after the chain and before build.
  DefRelatorio b("TForm_Rel_Movimentacao_Lote", "Movimentação Lote");
  b.vazio(SemResultado::CaixaRelatorio)
      .filtro(PeriodoMarcado(kPeriodoLote, "Filtra Período", "dedtDataInicial", "dedtDataFinal"))
      .filtro(std::move(produto))
      .filtro(TextoLike(kLote, "Filtra Lote", "edtNumeroLote", false))
      .checa([](Estado e) { return e.Chave(kProduto) < 1; }, "Favor selecionar o produto!")
      .campos({{"LOTE", ftString, 20},
               {"DATADOCUMENTO", qv::data::ftDate},
               {"DESCRICAO", ftString, 200},
               {"QUANTIDADE", qv::data::ftFloat},
               {"DATA_HORA_MOVIMENTO", qv::data::ftDateTime},
               {"STATUS", ftString, 20},
               {"STATUSSTR", ftString, 20}})
      .calculado("STATUSSTR",
                 [](const qv::data::DataSet& d) {
                   std::string s = d.FieldByName("STATUS").AsString();
                   // The unsigned char parameter matters: std::toupper is undefined for negative
                   // values, which a plain char can hold for accented letters.
                   std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
                   // A stored "a" becomes "A" and prints Produzido, "C" prints Cancelado, and
                   // whatever else comes, an empty status included, prints Aguardando.
                   return qv::data::Variant(s == "C" ? "Cancelado" : s == "A" ? "Produzido" : "Aguardando");
                 })
      .layout("ppRelatorio", LayoutLote)
      .variante(std::move(v));
  // The missing product is an information, not a warning.
  b.def().checagem.tipo = qv::core::TmAviso;
  return b.build();
}

}  // namespace qv::reports
