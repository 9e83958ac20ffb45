// "Cartões": card receivables of a period by movement, due or receipt date and status, per card
// administrator, with their fees and net values; "Cheques a Pagar": the company's issued cheques of
// a period by movement, good-for or payment date, status and payee, per bank.
#include "core/base/API.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace cartoes_cheques {

using qv::data::Variant;

// Two sections, the second for negative values: the minus sign goes before the money sign.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
// The total lines are measured and drawn with this same font; measuring with another would make
// the caption widths below wrong.
const report::Font kNegrito{"Segoe UI", 8, true, false};

}  // namespace cartoes_cheques

// Gives each pair an equal share of the content width, with the caption right-aligned on the left
// and the value filling the rest. Four pairs across 760 pixels get 190 each, starting at 0, 190,
// 380 and 570. It also sets the band's height, so a caller's own height would be overwritten.
void LinhaTotais(report::Band& b, const report::DataReport& r,
                 const std::vector<std::pair<std::string, std::string>>& totais, report::Element::Scope escopo) {
  using cartoes_cheques::kMoeda;
  using cartoes_cheques::kNegrito;
  const double w = r.frame.ContentWidth();
  const double passo = w / static_cast<double>(totais.size());
  b.height = report::MmToPx(6);
  for (std::size_t i = 0; i < totais.size(); ++i) {
    const auto& [legenda, campo] = totais[i];
    const double x = passo * static_cast<double>(i);
    // The element names are built from the field, so a field should appear once per band; the row
    // count, having none, uses "Registros".
    const std::string id = campo.empty() ? "Registros" : campo;
    // A caption longer than its share pushes its value right rather than losing its first letters, as
    // far as the value keeps room for a six-figure sum; past that the caption takes a smaller size.
    const double valor = report::TextWidth("R$999.999,99", kNegrito);
    // With a share of 190 and a value 70 wide, the caption normally gets 100.5 and at most 110.
    // One measuring 105 takes 109, and one measuring 120 stops at 110. In a share of 100 the room
    // left by the value would be 20, so the outer limit falls back to the normal 51.
    const double lw = std::min(std::max(passo * 0.55 - 4, report::TextWidth(legenda, kNegrito) + 4),
                               std::max(passo * 0.55 - 4, passo - 10 - valor));
    report::Element& l = b.Label("ppLabelTotal" + id, x + 2, 5, lw, 14, legenda, kNegrito, report::Align::Right);
    // True only for captions cut by the limit above, so the others keep their full size.
    if (report::TextWidth(legenda, kNegrito) + 4 > lw) l.minPt = 6;
    // The value starts 6 pixels after the caption and ends 4 before the next share, whatever width
    // the caption took.
    report::Element& e = b.Label("ppDBCalcTotal" + id, x + lw + 6, 5, passo - lw - 10, 14, "", kNegrito,
                                 report::Align::Right);
    e.aggregate = campo.empty() ? report::Element::Aggregate::Count : report::Element::Aggregate::Sum;
    e.field = campo;
    e.format = campo.empty() ? "" : kMoeda;
    // The same elements serve a group's footer or the whole report; the scope alone decides which
    // rows they cover.
    e.scope = escopo;
  }
}

namespace cartoes_cheques {

// Groups the cards by administrator and, within that, by status. The four totals close each
// administrator and appear again at the end of the report.
report::DataReport LayoutCartoes() {
  report::DataReport r = ppRelatorio("Cartões");
  const auto c = report::Align::Center, d = report::Align::Right;
  Colunas(r, {{"Bom Para", "BOMPARA", 1.2, {}, c},
              {"Documento", "NUMERODOCUMENTO", 1.6},
              {"Parcela", "PARCELAS", 0.9, {}, c},
              {"Movimento", "DATAMOVIMENTO", 1.2, {}, c},
              {"Valor", "VALOR", 1.3, kMoeda, d},
              {"Pagamento", "DATAREMESSA", 1.2, {}, c},
              {"Taxa %", "VALORCOMISSAO", 0.9, "#,0.00;-#,0.00", d},
              {"Valor Líquido", "VALORLIQUIDO", 1.4, kMoeda, d}});
  // One list feeds both total lines, so the group's figures and the report's stand in the same
  // positions. TOTALTAXAEMREAL has no column of its own: it is calculated per row and only shown
  // summed.
  const std::vector<std::pair<std::string, std::string>> totais = {{"Total Registros:", ""},
                                                                   {"Total Bruto:", "VALOR"},
                                                                   {"Total Em Taxas:", "TOTALTAXAEMREAL"},
                                                                   {"Total Líquido:", "VALORLIQUIDO"}};
  report::Group& adm = AdicionaGrupo(r, "DESCRICAO", "Administradora:");
  // Emptied first so that nothing AdicionaGrupo may have placed there overlaps the total line.
  adm.footer.elements.clear();
  LinhaTotais(adm.footer, r, totais, report::Element::Scope::Group);
  report::Group& status = AdicionaGrupo(r, "STATUS", "Status:");
  status.footer.elements.clear();
  // The status works as a heading only; its totals are left to the administrator's footer.
  status.footer.visible = false;
  // Built by hand rather than with ResumoTotais, which LayoutCheques uses, because it needs the
  // same four-part line as the groups, under a rule across the band.
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  LinhaTotais(s, r, totais, report::Element::Scope::Report);
  r.summary = std::move(s);
  return r;
}

// Lists the cards by administrator with the reason for each write-off. It has no value column, and
// so no totals in the footer.
report::DataReport LayoutCartoesBaixados() {
  report::DataReport r = ppRelatorio("Cartões Baixados");
  const auto c = report::Align::Center;
  // The card has no authorisation of its own here: the column shows the good-for date.
  Colunas(r, {{"Bom Para", "BOMPARA", 1, {}, c},
              {"Número Documento", "NUMERODOCUMENTO", 1.6},
              {"Autorização", "BOMPARA", 1, {}, c},
              {"Motivo da Baixa", "MOTIVOBAIXA", 4}});
  report::Group& adm = AdicionaGrupo(r, "DESCRICAO", "Administradora:");
  adm.footer.elements.clear();
  adm.footer.visible = false;
  return r;
}

// One function serves both cheque layouts: the written-off form shows the reason where the general
// one shows branch, account and good-for date. Title, bank grouping and grand total are shared, so
// a change to them reaches both.
report::DataReport LayoutCheques(bool baixados) {
  report::DataReport r = ppRelatorio("Cheques a Pagar");
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    const double w = r.frame.ContentWidth();
    // The label sits at 62 and is 14 high, so the band is raised to at least 96 but never shrunk.
    // Leaving 160 free on each side keeps it centred. Its text is a blank that the
    // "ppLabelPeriodoPor" caption of DefineChequesPagar replaces.
    t->height = std::max(t->height, 96.0);
    t->Label("ppLabelPeriodoPor", 160, 62, w - 320, 14, " ").align = report::Align::Center;
  }
  const auto c = report::Align::Center, d = report::Align::Right;
  if (baixados)
    Colunas(r, {{"Nº Cheque", "NUMEROCHEQUE", 1},
                {"Favorecido", "NOMEFAVORECIDO", 3},
                {"Movimento", "MOVIMENTO", 1, {}, c},
                {"Motivo Baixa", "MOTIVOBAIXA", 3},
                {"Valor", "VALOR", 1.2, kMoeda, d}});
  else
    Colunas(r, {{"Agência", "AGENCIA", 0.9},
                {"Conta", "CONTACHEQUE", 1},
                {"Nº Cheque", "NUMEROCHEQUE", 1},
                {"Favorecido", "NOMEFAVORECIDO", 3},
                {"Movimento", "MOVIMENTO", 1, {}, c},
                {"Bom Para", "BOMPARA", 1, {}, c},
                {"Valor", "VALOR", 1.2, kMoeda, d}});
  // Banks are only headed, not totalled; the single sum is the grand total after the last one.
  report::Group& banco = AdicionaGrupo(r, "NOMEBANCO", "Banco:");
  banco.footer.elements.clear();
  banco.footer.visible = false;
  ResumoTotais(r, {"VALOR"}, "Total Geral:");
  return r;
}

// Describes the card report as one base variant and two copies of it, for written-off and
// receivable cards. The base carries no condition and is registered last, behind the two that do.
ReportDef DefineCartoes() {
  constexpr const char* kPeriodo = "gbPeriodo";
  constexpr const char* kAdm = "chbFiltraAdministradora";
  constexpr const char* kData = "RadioGroup1";
  constexpr const char* kStatus = "rdgStatus";
  FiltroDef adm = ComboClasse(kAdm, "Filtra Administradora", "cxLupAdministradora", "TAdministradora");
  adm.padrao = 0;  // ticking it picks the first administrator
  VarianteDef base;
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  // The date option picks which of the three date columns the period applies to. Status option 0
  // matches none of the status conditions, so all statuses come through. The option positions used
  // here must follow the order of the Radio lists below.
  base.ligacoes = {
      {{}, "TCartao.CODEMPRESA", qv::data::ftInteger, tcIgual, Empresa(), {}, true},
      {RadioIgual(kData, 0), "TCartao.DATAMOVIMENTO", qv::data::ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {RadioIgual(kData, 1), "TCartao.BOMPARA", qv::data::ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {RadioIgual(kData, 2), "TCartao.DATAREMESSA", qv::data::ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {RadioIgual(kStatus, 1), "TCartao.STATUS", qv::data::ftString, tcIgual, Literal(Variant("A")), {}, true},
      {RadioIgual(kStatus, 2), "TCartao.STATUS", qv::data::ftString, tcIgual, Literal(Variant("R")), {}, true},
      {RadioIgual(kStatus, 3), "TCartao.STATUS", qv::data::ftString, tcIgual, Literal(Variant("B")), {}, true},
      {Marcado(kAdm), "TCartao.CODADMINISTRADORA", qv::data::ftInteger, tcIgual, ChaveCombo(kAdm), {}, true}};
  base.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_CartoesAReceber(cds); };
  base.layout = "ppPrincipal";
  // Copied only after the conditions, query and layout are in place, so both variants inherit
  // them. The title given to the base further down does not reach the copies.
  VarianteDef baixados = base, aReceber = base;
  baixados.quando = RadioIgual(kStatus, 3);
  // Must match a name registered with .layout below; the other two variants keep "ppPrincipal".
  baixados.layout = "pprCartoesBaixados";
  baixados.titulo = "Relação de Cartões Baixados";
  baixados.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  aReceber.quando = RadioIgual(kStatus, 1);
  aReceber.titulo = "Relação de Cartões a Receber";
  base.titulo = "Relação de Cartões Recebidos";
  using namespace qv::data;
  return DefRelatorio("TForm_Rel_CartoesReceber", "Cartões")
      .vazio(SemResultado::Advertencia)
      .filtro(std::move(adm))
      .filtro(::qv::reports::Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Radio(kData, "Tipo de Data", {{"Movimento", Variant(0)}, {"Vencimento", Variant(1)}, {"Recebimento", Variant(2)}},
                    0, 2))
      .filtro(Radio(kStatus, "Status", {{"Todas", {}}, {"A Receber", "A"}, {"Recebidos", "R"}, {"Baixados", "B"}}, 0, 2))
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"BOMPARA", ftDate},
               {"DATAMOVIMENTO", ftDate},
               {"PARCELA", ftInteger},
               {"PARCELAS", ftString, 10},
               {"QUANTIDADEPARCELA", ftInteger},
               {"VALOR", ftFloat},
               {"DESCRICAO", ftString, 60},
               {"DATAREMESSA", ftDate},
               {"VALORCOMISSAO", ftFloat},
               {"VALORLIQUIDO", ftFloat},
               {"NUMERODOCUMENTO", ftString, 20},
               {"STATUS", ftString, 10},
               {"MOTIVOBAIXA", ftString, 120},
               {"TOTALTAXAEMREAL", ftFloat}})
      .calculado("TOTALTAXAEMREAL",
                 [](const DataSet& d) {
                   // The commission is a percentage: 250.00 at 3.2 gives 8.00. Rounding happens
                   // per card, so the "Total Em Taxas" figure is a sum of rounded fees and can
                   // differ by cents from the rate applied to the total.
                   return Variant(qv::core::API::Arredonda(d.FieldByName("VALOR").AsFloat() *
                                                           d.FieldByName("VALORCOMISSAO").AsFloat() / 100));
                 })
      .layout("ppPrincipal", LayoutCartoes)
      .layout("pprCartoesBaixados", LayoutCartoesBaixados)
      .variante(std::move(baixados))
      .variante(std::move(aReceber))
      .variante(std::move(base))
      .build();
}

// Works like the card report, but its two variants differ only in condition and layout: the
// written-off one and a general one for every other status.
ReportDef DefineChequesPagar() {
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kStatus = "rgStatus";
  constexpr const char* kPor = "rgPeriodoPor";
  constexpr const char* kFavorecido = "cbFiltraFavorecido";
  FiltroDef favorecido = Pesquisa(kFavorecido, "Filtrar Favorecido", "edtbtnCodExFavorecido", "edtNomeFavorecido", "TPessoa");
  // Limits the payee search to people flagged as suppliers.
  favorecido.fixos = {{"FORNECEDOR", Variant("S")}};
  favorecido.limpaAoCancelar = true;
  VarianteDef geral;
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  // Exactly one of the three date conditions applies for a chosen "Período por" option, while
  // status option 0 adds no condition.
  geral.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, tcIgual, Empresa(), {}},
      {RadioIgual(kPor, 0), "MOVIMENTO", qv::data::ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kPor, 1), "BOMPARA", qv::data::ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kPor, 2), "PAGAMENTO", qv::data::ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kStatus, 1), "STATUS", qv::data::ftString, tcIgual, Literal(Variant("A")), {}},
      {RadioIgual(kStatus, 2), "STATUS", qv::data::ftString, tcIgual, Literal(Variant("P")), {}},
      {RadioIgual(kStatus, 3), "STATUS", qv::data::ftString, tcIgual, Literal(Variant("B")), {}},
      // Ticked with nobody chosen: finds nothing.
      {Marcado(kFavorecido), "CODFAVORECIDO", qv::data::ftInteger, tcIgual, Chave(kFavorecido), {}}};
  geral.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Cheque_Pagar(cds); };
  // The cheques come by company and good-for date; each bank prints as one block.
  geral.semOrdem = true;
  geral.titulo = "Relação Cheque a Pagar";
  geral.layout = "pprChequePagarGeral";
  geral.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
                    {"ppLabelPeriodoPor",
                     {Peca([kPor, kStatus](Estado e) {
                       // Both lists follow the order of the radio options defined below, since the
                       // option's index picks the text: period index 1 with status index 2 gives
                       // "Bom Para - Pagos".
                       static const char* const por[] = {"Movimento - ", "Bom Para - ", "Pagamento - "};
                       static const char* const status[] = {"Todos", "Abertos", "Pagos", "Baixados"};
                       const int p = e.Indice(kPor), s = e.Indice(kStatus);
                       // An index outside the list, such as -1 when nothing is selected, falls
                       // back to the first text instead of reading past the array.
                       return std::string(por[p >= 0 && p < 3 ? p : 0]) + status[s >= 0 && s < 4 ? s : 0];
                     })},
                     ""}};
  // Taken after geral is complete, so it shares the query, conditions, captions, title and row
  // order. A setting added to geral below this line would not reach it.
  VarianteDef baixados = geral;
  baixados.quando = RadioIgual(kStatus, 3);
  baixados.layout = "pprChequePagarBaixados";
  using namespace qv::data;
  return DefRelatorio("TForm_Rel_ChequesPagar", "Cheques a Pagar")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Abertos", "A"}, {"Pagos", "P"}, {"Baixados", "B"}}, 0, 2))
      .filtro(Radio(kPor, "Período por", {{"Movimento", Variant(0)}, {"Bom Para", Variant(1)}, {"Pagamento", Variant(2)}},
                    0, 2))
      .filtro(std::move(favorecido))
      .campos({{"CODIGO", ftInteger},       {"CODEMPRESA", ftInteger},     {"STATUS", ftString, 1},
               {"CODFAVORECIDO", ftInteger}, {"NOMEFAVORECIDO", ftString, 60}, {"CODBANCO", ftInteger},
               {"NOMEBANCO", ftString, 60}, {"AGENCIA", ftString, 8},      {"CONTACHEQUE", ftString, 10},
               {"NUMEROCHEQUE", ftString, 10}, {"MOVIMENTO", ftDate},        {"BOMPARA", ftDate},
               {"PAGAMENTO", ftDate},       {"OBSERVACAO", ftMemo},        {"VALOR", ftFloat},
               {"MOTIVOBAIXA", ftString, 120}, {"DESCRICAOCONTAMOV", ftString, 80}})
      .layout("pprChequePagarGeral", [] { return LayoutCheques(false); })
      .layout("pprChequePagarBaixados", [] { return LayoutCheques(true); })
      .variante(std::move(baixados))
      .variante(std::move(geral))
      .build();
}

}  // namespace cartoes_cheques

ReportDef DefRelCartoesReceber() { return cartoes_cheques::DefineCartoes(); }
ReportDef DefRelChequesPagar() { return cartoes_cheques::DefineChequesPagar(); }

}  // namespace qv::reports
