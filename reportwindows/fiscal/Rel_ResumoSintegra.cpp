// "Resumo do Sintegra": for one period, the authorised NF-e issued, the invoices received, the
// NFC-e and service notes issued, the CFOPs used, the totals per ICMS situation and rate with each
// one's share of the output value, the stock by tax classification, the PIS/COFINS relations, the
// monophasic products sold and the IPI totals, one section below the other.
#include "reportwindows/fiscal/Rel_ResumoSintegra.h"

#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <memory>

namespace qv::reports {

namespace resumo_sintegra {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;

// Fills eleven datasets with statements over the server's report objects and prints them as
// sub-reports of a single report. DefRelResumoSintegra declares the filters and the fields of the
// base's dataset, and the constructor creates the other ten. ImprimeRelatorio drives a run: it
// opens the sections, completes status texts and shares in memory, builds the layout and hands
// everything to PrintReport. Datasets and sub-reports are paired by position, so the section order
// in Layout and in ImprimeRelatorio must change together. vImprime and the four totals are members
// that carry results between these steps and are reset on a new run.
constexpr const char* kPeriodo = "grpDataEmissao";
constexpr const char* kTipo = "grpTipo";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kNumero = "0000000";
constexpr const char* kTitulo = "Relatório Resumo do Sintegra";
// These equal the item indices of the "Tipo" radio, where 0 is "Todas". The server's columns count
// from 0 instead, which is why Tipo() subtracts 1.
constexpr int kEntrada = 1, kSaida = 2;

// Defines the fields first and creates the dataset last, because CreateDataSet builds it from the
// definitions present at that moment.
void Campos(qv::data::DataSet& cds, const std::vector<CampoDef>& campos) {
  for (const CampoDef& c : campos) cds.AddFieldDef(c.nome, c.tipo, c.tamanho);
  cds.CreateDataSet();
}

// Shared by the issued NF-e, the received invoices and the NFC-e, which differ just in the name of
// the second date. STATUS_STR comes from no statement: ImprimeRelatorio fills it from STATUS after
// the sections are opened.
std::vector<CampoDef> CamposNota(const char* segundaData) {
  return {{"DATAHORAEMISSAO", ftDate}, {segundaData, ftDate}, {"MODELO", ftInteger}, {"NUMERO", ftInteger},
          {"SERIE", ftInteger},        {"CFOP", ftString, 5},  {"STATUS", ftString, 1}, {"NOME", ftString, 60},
          {"VALOR", ftFloat},          {"STATUS_STR", ftString, 30}};
}

// A function-local static, built on first use, so the returned reference stays valid for the rest
// of the program.
const report::Font& Negrito() {
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

// A label of the summary band under the column of `campo` (or at x), bound to an aggregate.
report::Element& Agregado(report::DataReport& s, report::Band& b, const std::string& campo, const std::string& nome,
                          report::Element::Aggregate a, const std::string& formato, double y = 3) {
  // The column is found by its element name, so the sub-report's columns must exist before its
  // totals are added. A field without a column falls back to x 4 and width 80.
  const report::Element* coluna = s.detail.Find("ppDBText" + campo);
  const double x = coluna ? coluna->x : 4, w = coluna ? coluna->w : 80;
  report::Element& e = b.Label(nome, x, y, w, 14, "", Negrito(), Align::Right);
  e.field = campo;
  e.aggregate = a;
  e.format = formato;
  // Sums over the whole section by default; the CFOP group footer narrows this to the group after
  // the call.
  e.scope = report::Element::Scope::Report;
  return e;
}

// The section's totals: a caption with the row count (or none), then a caption before the sums.
void Totais(report::DataReport& s, int secao, const std::string& legendaContagem, const std::string& legendaSoma,
            const std::vector<std::string>& somas, const std::vector<std::string>& formatos = {}) {
  const double w = s.frame.ContentWidth();
  report::Band b;
  b.name = "ppSummaryBand" + std::to_string(secao);
  b.kind = report::BandKind::Summary;
  b.height = report::MmToPx(6);
  b.Line(0, 1, w, 1);
  // Starts at the right edge and moves to the leftmost summed column, so the caption stands before
  // the first sum whatever the order of `somas`. With no matching column it stays at the edge.
  double xSoma = w;
  for (const std::string& c : somas)
    if (const report::Element* e = s.detail.Find("ppDBText" + c)) xSoma = std::min(xSoma, e->x);
  // An empty count caption leaves out both the caption and the row counter, as "Totais por
  // Alíquota" and the stock section ask.
  if (!legendaContagem.empty()) {
    // The caption's width is measured, not fixed, so the counter follows right after it however
    // long the text is.
    const double lw = report::TextWidth(legendaContagem, Negrito()) + 8;
    b.Label("ppLabelContagem" + std::to_string(secao), 4, 3, lw, 14, legendaContagem, Negrito());
    report::Element& n = b.Label("ppDBCalcContagem" + std::to_string(secao), 4 + lw, 3, 50, 14, "", Negrito());
    n.aggregate = report::Element::Aggregate::Count;
    n.scope = report::Element::Scope::Report;
  }
  // The caption is right-aligned and ends 4 short of the first sum: with that column at x 600 it
  // runs from 490 to 596.
  b.Label("ppLabelSoma" + std::to_string(secao), xSoma - 110, 3, 106, 14, legendaSoma, Negrito(), Align::Right);
  // Formats pair with sums by position, and a sum beyond the end of `formatos` prints as money. A
  // quantity therefore needs its format given at the same index.
  for (std::size_t i = 0; i < somas.size(); ++i)
    Agregado(s, b, somas[i], "ppDBCalcSoma" + somas[i] + std::to_string(secao), report::Element::Aggregate::Sum,
             i < formatos.size() ? formatos[i] : kMoeda);
  // Replaces any summary band the section had. Callers that add lines to the band have to do so
  // after this call.
  s.summary = std::move(b);
}

// The field names have to match those of CamposNota. The caller passes the same second date to
// both, DATAHORASAIDA or DATAHORAENTRADA, or that column finds no field.
std::vector<TColuna> ColunasNota(const char* segunda, const char* segundaData, const char* nome) {
  return {{"Emissão", "DATAHORAEMISSAO", 1},
          {segunda, segundaData, 1},
          {"Modelo", "MODELO", 0.6},
          {"Número NF", "NUMERO", 1.1, kNumero},
          {"Série", "SERIE", 0.5},
          {"CFOP", "CFOP", 0.6},
          {"Situação", "STATUS_STR", 1.1},
          {nome, "NOME", 2.4},
          {"Total NF", "VALOR", 1.1, kMoeda, Align::Right}};
}

// Builds the layout without data; ImprimeRelatorio attaches the rows. The order of the
// SubRelatorio calls sets both the printing order and the index by which a section is later
// reached in `subreports`.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio(kTitulo);
  // The body is the summary alone: the base's captions and detail do not print.
  if (report::Band* h = r.frame.FindBand("ppHeaderBand")) h->visible = false;
  r.detail.visible = false;
  r.zebra.clear();
  const auto d = Align::Right;

  report::DataReport& s1 = SubRelatorio(r, "Notas Fiscais Emitidas (Modelo 55)",
                                        ColunasNota("Saida", "DATAHORASAIDA", "Fornecedor"));
  Totais(s1, 1, "Notas Fiscais Emitidas (Modelo 55)", "Total NF:", {"VALOR"});
  report::DataReport& s2 =
      SubRelatorio(r, "Notas Fiscais Recebidas", ColunasNota("Entrada", "DATAHORAENTRADA", "Fornecedor"));
  Totais(s2, 2, "Notas Fiscais Recebidas:", "Total NF:", {"VALOR"});
  report::DataReport& s3 =
      SubRelatorio(r, "Notas Fiscais Emitidas (Modelo 65)", ColunasNota("Saida", "DATAHORASAIDA", "Cliente"));
  Totais(s3, 3, "Número de notas Próprias (Modelo 65):", "Total NF:", {"VALOR"});
  // The service notes have field names of their own and no CFOP, so they can't share ColunasNota.
  report::DataReport& s4 = SubRelatorio(r, "Notas Fiscais Emitidas de Serviço",
                                        {{"Emissão", "DATAEMISSAO", 1},
                                         {"Saída", "DATASAIDA", 1},
                                         {"Modelo", "MODELO", 0.6},
                                         {"Número NF", "NUMERONFSE", 1.1, kNumero},
                                         {"Série", "SERIENFSE", 0.5},
                                         {"Situação", "STATUS_STR", 1.1},
                                         {"Cliente", "NOMETOMADOR", 3.0},
                                         {"Total NF", "VALORLIQUIDO", 1.1, kMoeda, d}});
  Totais(s4, 4, "Notas Fiscais Próprias de Serviço:", "Total NF:", {"VALORLIQUIDO"});

  report::DataReport& s5 = SubRelatorio(r, "Resumo dos CFOP's usados em NF Emitidas e Recebidas",
                                        {{"Descrição", "DDESCRICAO", 3.4},
                                         {"CFOP", "CCFOP", 0.7},
                                         {"cst/csosn", "CCST", 0.8},
                                         {"Alíquota", "AALIQUOTA", 0.7, "0.00", d},
                                         {"Valor Total", "VVALORTOTAL", 1.2, kMoeda, d},
                                         {"Valor Financ.", "VVALORFINANC", 1.2, kMoeda, d}});
  {
    // Each direction's value centred over its own captions, its totals under its rows.
    report::Group& g = AdicionaGrupo(s5, "TTIPO", "");
    const double w = s5.frame.ContentWidth();
    // The header that AdicionaGrupo prepared is dropped and rebuilt: 10 mm high, with the boxed
    // direction in the upper 5 mm and the column captions in the lower 5 mm.
    g.header.elements.clear();
    g.header.height = report::MmToPx(10);
    g.header.Box(0, 0, w, report::MmToPx(5)).name = "ppShapeGrupo1";
    g.header.Label("ppDBTextGrupoTTIPO", 4, 2, w - 8, 14, "", Negrito(), Align::Center).field = "TTIPO";
    if (report::Band* h = s5.frame.FindBand("ppHeaderBand")) {
      // Takes copies, so moving a caption down 5 mm leaves the page header's own element where it
      // was.
      for (report::Element e : h->elements) {
        e.y += report::MmToPx(5);
        g.header.elements.push_back(std::move(e));
      }
      // The captions now belong to the group header; leaving the page header visible would print
      // them twice.
      h->visible = false;
    }
    g.footer.elements.clear();
    g.footer.Label("ppLabelTotaisTTIPO", w * 0.4, 2, 110, 14, "Totais:", Negrito(), Align::Right);
    for (const char* campo : {"VVALORTOTAL", "VVALORFINANC"}) {
      // The sums find their x and width through the detail columns, so they stay under their
      // figures if the column widths change.
      report::Element& e = Agregado(s5, g.footer, campo, std::string("ppDBCalcGrupo") + campo,
                                    report::Element::Aggregate::Sum, kMoeda, 2);
      // Agregado sets the report scope; without this line the footer of the second TTIPO would
      // also include the amounts of the first.
      e.scope = report::Element::Scope::Group;
    }
  }

  report::DataReport& s6 = SubRelatorio(r, "Totais por Alíquota",
                                        {{"CST/CSOSN", "CCST", 1},
                                         {"Alíquota", "AALIQUOTA", 0.8, "0.00", d},
                                         {"Vlr. ICMS Entrada", "VVALORICMSENTRADA", 1.3, kMoeda, d},
                                         {"Vlr. ICMS Saída", "VVALORICMSSAIDA", 1.3, kMoeda, d},
                                         {"Valor Saída", "VVALORSAIDA", 1.3, kMoeda, d},
                                         {"Percentual", "PERCENTUAL", 1, "0%", d}});
  // The number passed here goes into element names and nothing else: this section is 8 by name but
  // sixth in order, index 5 in `subreports`. PERCENTUAL is summed too, which shows that the shares
  // add up to 100.
  Totais(s6, 8, "", "Totais:", {"VVALORICMSENTRADA", "VVALORICMSSAIDA", "VVALORSAIDA", "PERCENTUAL"},
         {kMoeda, kMoeda, kMoeda, "000%"});
  {
    // The summary exists because Totais has just created it, so this block must stay after that
    // call.
    report::Band& b = *s6.summary;
    const double w = s6.frame.ContentWidth();
    const double linha = report::MmToPx(5);
    // The usual 6 mm for the totals plus three lines of 5 mm, 21 mm in all. A further line below
    // needs the height raised with it.
    b.height = report::MmToPx(6) + 3 * linha;
    b.Label("ppLabelEntradasContabeis", 4, 3 + linha, w * 0.6, 14,
            "Notas Fiscais de Entrada com Valores Contábeis (E):", Negrito());
    // The entry value has no column in this section, so the sum is placed under VVALORSAIDA and
    // then bound to VVALORENTRADA. Passing VVALORENTRADA directly would fall back to x 4, on top
    // of the caption.
    Agregado(s6, b, "VVALORSAIDA", "ppDBCalcValorEntrada", report::Element::Aggregate::Sum, kMoeda, 3 + linha).field =
        "VVALORENTRADA";
    // This label and the next are empty here; ImprimeRelatorio gives them their text by these same
    // names, so a renamed label would print blank.
    b.Label("pplblSaldoFinalTotal", 4, 3 + 2 * linha, w - 8, 14, "", Negrito());
    b.Label("pplblIcms", 4, 3 + 3 * linha, w - 8, 14, "", Negrito());
  }

  report::DataReport& s7 = SubRelatorio(r, "Inventário do estoque",
                                        {{"PIS/COFINS", "PISCOFINS", 1.2},
                                         {"CST/CSOSN", "ICMS", 1.2},
                                         {"Quantidade", "QUANTIDADE", 1.2, "0.00;-0.00", d},
                                         {" Valor de Custo", "VALORCUSTO", 1.4, kMoeda, d},
                                         {"Valor de Venda", "VALORVENDA", 1.4, kMoeda, d}});
  // The quantity comes first with a plain number format, and both money columns follow; the two
  // lists must keep the same order.
  Totais(s7, 7, "", "Total Geral:", {"QUANTIDADE", "VALORCUSTO", "VALORVENDA"}, {"0.00;-0.00", kMoeda, kMoeda});
  report::DataReport& s8 = SubRelatorio(r, "Relação de Compra e Venda de Pis e Cofins por ICMS",
                                        {{"PIS/COFINS", "CSTPISCOFINS", 0.8},
                                         {"Classificação", "CLASSIFICACAO", 4},
                                         {" Valor de Saída", "VALORSAIDA", 1.3, kMoeda, d},
                                         {"Valor de Entrada", "VALORENTRADA", 1.3, kMoeda, d}});
  Totais(s8, 9, "Total Registros:", "Total Geral:", {"VALORSAIDA", "VALORENTRADA"});
  report::DataReport& s9 = SubRelatorio(r, "Lista de Produtos Monofásicos / ST de PIS e Cofins",
                                        {{"Código", "CODPRODUTO", 0.8},
                                         {"Nome", "NOMEPRODUTO", 4},
                                         {"CST", "CSTPIS", 0.5},
                                         {"NCM", "NCM", 1},
                                         {"Total NF", "TOTAL", 1.2, kMoeda, d}});
  Totais(s9, 10, "Total Registros:", "Total Geral:", {"TOTAL"});
  report::DataReport& s10 = SubRelatorio(r, "Relação de Pis e Cofins",
                                         {{"CST", "CSTPISCOFINS", 2.2},
                                          {"Bc. PIS", "BBCPIS", 1, kMoeda, d},
                                          {"Aliq. PIS", "AALIQUOTAPIS", 0.6, "0.00", d},
                                          {"Vlr. PIS", "VVALORPIS", 1, kMoeda, d},
                                          {"Bc. Cofins", "BBCCOFINS", 1, kMoeda, d},
                                          {"Aliq. Cofins", "AALIQUOTACOFINS", 0.7, "0.00", d},
                                          {"Vlr. Cofins", "VVALORCOFINS", 1, kMoeda, d},
                                          {"Vlr de Saída", "VALORSAIDA", 1, kMoeda, d},
                                          {"Vlr de Entrada", "VALORENTRADA", 1.1, kMoeda, d}});
  // The two calculation bases and the two rates are printed per row but not totalled.
  Totais(s10, 11, "Total Reg.:", "T. Geral:", {"VVALORPIS", "VVALORCOFINS", "VALORSAIDA", "VALORENTRADA"});
  report::DataReport& s11 = SubRelatorio(r, "Totais de IPI",
                                         {{"CST IPI", "CSTIPI", 0.8},
                                          {"Descrição do IPI", "DSIPI", 4},
                                          {"Valor de IPI", "VALORIPI", 1.3, kMoeda, d}});
  Totais(s11, 12, "Total de Registros:", "Totais:", {"VALORIPI"});
  // A section longer than a page shows its headings on each page it runs onto.
  for (auto& sub : r.subreports)
    if (sub.report) sub.report->columnHeaderEveryPage = true;
  return r;
}

// Returns the number without a currency sign, because the closing lines write "R$:" themselves.
std::string Numero(double v) { return report::FormatNumber(v, "###,###,###,###,##0.00"); }

}  // namespace resumo_sintegra

// The datasets are created once per dialog and refilled on each run. They have fields even before
// the first statement, so a section that is skipped can still be emptied and bound.
TForm_Rel_ResumoSintegra::TForm_Rel_ResumoSintegra(const ReportDef& def, QWidget* parent)
    : TForm_Rel_Declarativo(def, parent) {
  using namespace resumo_sintegra;
  // FormCreate: every section's dataset, empty (the issued NF-e's are the definition's).
  Campos(cdsNfEntrada, CamposNota("DATAHORAENTRADA"));
  Campos(cdsNfce, CamposNota("DATAHORASAIDA"));
  // MODELO is text here, unlike in CamposNota, because the statement supplies the literal 'NS'.
  // STATUS is a number, read by GetDescricaoStatusNfs and not by GetDescricaoStatus.
  Campos(cdsServico, {{"DATAEMISSAO", ftDate},
                      {"DATASAIDA", ftDate},
                      {"MODELO", ftString, 2},
                      {"NUMERONFSE", ftInteger},
                      {"SERIENFSE", ftInteger},
                      {"STATUS", ftInteger},
                      {"NOMETOMADOR", ftString, 60},
                      {"VALORLIQUIDO", ftFloat},
                      {"STATUS_STR", ftString, 30}});
  Campos(cdsTotalPorCfop, {{"CCFOP", ftString, 5},
                           {"CCST", ftString, 20},
                           {"AALIQUOTA", ftFloat},
                           {"DDESCRICAO", ftString, 80},
                           {"TTIPO", ftString, 20},
                           {"VVALORTOTAL", ftFloat},
                           {"VVALORFINANC", ftFloat}});
  // PERCENTUAL is not selected by the statement: CalculaCurvaAbc writes it, and it stays null on
  // rows without a positive output value. VVALORENTRADA has no column but feeds the sum and the
  // balance line below the section.
  Campos(cdsTotalPorClassificacao, {{"CCST", ftString, 20},
                                    {"AALIQUOTA", ftFloat},
                                    {"VVALORICMSSAIDA", ftFloat},
                                    {"VVALORICMSENTRADA", ftFloat},
                                    {"VVALORSAIDA", ftFloat},
                                    {"VVALORENTRADA", ftFloat},
                                    {"PERCENTUAL", ftFloat}});
  Campos(cdsEstoque, {{"PISCOFINS", ftString, 20},
                      {"ICMS", ftString, 20},
                      {"QUANTIDADE", ftFloat},
                      {"VALORCUSTO", ftFloat},
                      {"VALORVENDA", ftFloat}});
  Campos(cdsPisCofins, {{"CSTPISCOFINS", ftString, 200},
                        {"CLASSIFICACAO", ftString, 200},
                        {"VALORSAIDA", ftFloat},
                        {"VALORENTRADA", ftFloat}});
  Campos(cdsProdutos, {{"CODPRODUTO", ftInteger},
                       {"NOMEPRODUTO", ftString, 80},
                       {"CSTPIS", ftString, 2},
                       {"NCM", ftString, 12},
                       {"TOTAL", ftFloat}});
  Campos(cdsContribuicoes, {{"CSTPISCOFINS", ftString, 200},
                            {"AALIQUOTAPIS", ftFloat},
                            {"AALIQUOTACOFINS", ftFloat},
                            {"BBCPIS", ftFloat},
                            {"BBCCOFINS", ftFloat},
                            {"VVALORPIS", ftFloat},
                            {"VVALORCOFINS", ftFloat},
                            {"VALORSAIDA", ftFloat},
                            {"VALORENTRADA", ftFloat}});
  Campos(cdsTotalIPI, {{"CSTIPI", ftString, 2}, {"DSIPI", ftString, 30}, {"VALORIPI", ftFloat}});
}

// Accepts either letter case, and tells an empty status, "Não processado", from an unknown letter,
// which gives an empty text.
std::string TForm_Rel_ResumoSintegra::GetDescricaoStatus(const std::string& status) {
  std::string s = status;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (s == "A") return "Autorizado";
  if (s == "C") return "Cancelado";
  if (s == "G") return "Aguardando";
  if (s.empty()) return "Não processado";
  if (s == "O") return "Contingência";
  if (s == "D") return "Denegada";
  if (s == "I") return "Inutilizada";
  return {};
}

// The status is the index into the texts, so their order is fixed; anything outside 0 to 4 gives
// an empty text. The service statement keeps 2 and 4, hence "Regular" and "Gerado no Site".
std::string TForm_Rel_ResumoSintegra::GetDescricaoStatusNfs(int status) {
  static const char* const textos[] = {"Não enviado", "Enviado", "Regular", "Cancelado", "Gerado no Site"};
  return status >= 0 && status <= 4 ? textos[status] : std::string();
}

// Gives the first day as a quoted SQL literal, day before month: 5 March 2024 becomes
// '05/03/2024'. The server has to read dates in that order.
std::string TForm_Rel_ResumoSintegra::Inicio() const {
  using namespace resumo_sintegra;
  return "'" + DataInicio(kPeriodo).toString("dd/MM/yyyy").toStdString() + "'";
}
// The quotes are part of the result, as in Inicio(), so callers join it to the statement without
// adding their own.
std::string TForm_Rel_ResumoSintegra::Fim() const {
  using namespace resumo_sintegra;
  return "'" + DataFim(kPeriodo).toString("dd/MM/yyyy").toStdString() + "'";
}
// Returns the first three arguments of the report functions, the company included: for company 3
// and March 2024, "3, '01/03/2024', '31/03/2024'". Callers add the parentheses.
std::string TForm_Rel_ResumoSintegra::Periodo() const {
  return std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + ", " + Inicio() + ", " + Fim();
}
// Turns the radio index into a condition, or into nothing for "Todas". `juncao` is "WHERE" where
// the statement has no condition yet and "AND" where it has: Tipo(2, "TTIPOEMISSAO", "WHERE")
// gives " WHERE TTIPOEMISSAO = 1", and index 1 compares with 0.
std::string TForm_Rel_ResumoSintegra::Tipo(int tipo, const std::string& coluna, const std::string& juncao) const {
  return tipo > 0 ? " " + juncao + " " + coluna + " = " + std::to_string(tipo - 1) : std::string();
}

bool TForm_Rel_ResumoSintegra::Abre(qv::data::DataSet& cds, const std::string& sql) {
  TConsulta q;
  const bool linhas = q.ExecutaRelatorio(cds, sql);
  // Raises the flag and never lowers it, so one section with rows is enough to print, even if
  // later ones come back empty. ImprimeRelatorio clears it before the first section.
  if (linhas) vImprime = true;
  return linhas;
}

// Issue times are kept by the view: the last day counts whole, up to the next day's midnight.
bool TForm_Rel_ResumoSintegra::GeraRelatorioNfSaida(qv::data::DataSet& cds, int tipo) {
  using namespace resumo_sintegra;
  // addDays carries over month and year ends, so 31/12/2024 gives '01/01/2025'. The comparison
  // below is a strict "<", which keeps notes issued at that midnight out.
  const std::string seguinte = "'" + DataFim(kPeriodo).addDays(1).toString("dd/MM/yyyy").toStdString() + "'";
  const bool linhas = Abre(
      cds, "SELECT DATAHORAEMISSAO, DATAHORASAIDA, MODELO, NUMERO, SERIE, CFOP, STATUS, NOMECLIENTE AS NOME, VALOR "
           "FROM RELATORIO.RELACAO_NFE_SINTETICO WHERE CODEMPRESA = " +
               std::to_string(qv::core::SessaoAtiva().IDEmpresa()) +
               " AND AMBIENTE = " + std::to_string(TConsulta::Ambiente(adNFe)) + " AND DATAHORAEMISSAO >= " +
               Inicio() + " AND DATAHORAEMISSAO < " + seguinte + " AND STATUS = 'A'" +
               Tipo(tipo, "TIPOEMISSAO", "AND") + " ORDER BY DATAHORAEMISSAO, DATAHORASAIDA, MODELO, NUMERO");
  return linhas;
}

// Takes no direction, since received invoices are entries by nature; the caller skips it for
// "Saída". The literal 'A' fills STATUS so that the common status loop can describe these rows
// like the others.
bool TForm_Rel_ResumoSintegra::GeraRelatorioNfEntrada(qv::data::DataSet& cds) {
  return Abre(cds,
              "SELECT DATAHORAEMISSAO, DATAHORAENTRADA, MODELO, NUMERO, SERIE, CFOP, 'A' STATUS, "
              "NOMEFORNECEDOR AS NOME, VALOR FROM RELATORIO.RELACAO_NOTA_ENTRADA_SINTETICO WHERE CODEMPRESA = " +
                  std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + " AND DATAHORAEMISSAO BETWEEN " + Inicio() +
                  " AND " + Fim() + " ORDER BY DATAHORAEMISSAO, DATAHORAENTRADA, MODELO, NUMERO");
}

// The house's NFC-e reading is a function of the company, the environment and the period.
bool TForm_Rel_ResumoSintegra::GeraRelatorioNfCe(qv::data::DataSet& cds) {
  // DISTINCT folds rows that are equal in all the selected columns; rows of one note that differ
  // in CFOP, for instance, stay apart. COALESCE names the final consumer where the recipient is
  // null, while an empty name is kept as it is.
  return Abre(cds,
              "SELECT DISTINCT DATAHORAEMISSAO, DATAHORASAIDA, MODELO, NUMERONFCE NUMERO, SERIE, CFOP, STATUS, "
              "COALESCE( DESTINATARIO , 'CONSUMIDOR FINAL')  NOME, TOTALNOTA VALOR FROM "
              "RELATORIO.RELACAO_NFCE_DETALHADA(" +
                  std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + ", " +
                  std::to_string(TConsulta::Ambiente(adNFe)) + ", " + Inicio() + ", " + Fim() +
                  ") WHERE STATUS = 'A' ORDER BY DATAHORAEMISSAO, DATAHORASAIDA, MODELO, NUMERONFCE");
}

// The issue date is selected twice, so the "Saída" column of a service note shows its issue date.
// Statuses other than 2 and 4 are left out.
bool TForm_Rel_ResumoSintegra::GeraRelatorioServico(qv::data::DataSet& cds) {
  return Abre(cds,
              "SELECT DATAEMISSAO, DATAEMISSAO AS DATASAIDA, 'NS' AS MODELO, NUMERONFSE, SERIENFSE, STATUS, "
              "NOMETOMADOR, VALORLIQUIDO FROM RELATORIO.RELACAO_NFS_EMISSAO WHERE CODEMPRESA = " +
                  std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + " AND DATAEMISSAO BETWEEN " + Inicio() +
                  " AND " + Fim() + " AND STATUS IN (2,4) ORDER BY DATAEMISSAO, NUMERONFSE");
}

// The filter can begin with WHERE because the company and the period go in as arguments of the
// function, not as conditions.
bool TForm_Rel_ResumoSintegra::GeraRelatorioTotalPorCfop(qv::data::DataSet& cds, int tipo) {
  return Abre(cds, "SELECT CCFOP, CCST, AALIQUOTA, DDESCRICAO, TTIPO, VVALORTOTAL, VVALORFINANC FROM "
                   "RELATORIO.RELACAORESUMOSINTEGRA(" +
                       Periodo() + ")" + Tipo(tipo, "TTIPOEMISSAO", "WHERE"));
}

// Leaves PERCENTUAL unfilled, so CalculaCurvaAbc has to run after this and before the section is
// printed.
bool TForm_Rel_ResumoSintegra::GeraRelatorioTotalPorClassificacao(qv::data::DataSet& cds, int tipo) {
  return Abre(cds, "select ccst, aaliquota, vvaloricmssaida, vvaloricmsentrada, vvalorsaida, vvalorentrada from "
                   "relatorio.total_nf_entrada_saida(" +
                       Periodo() + ")" + Tipo(tipo, "TTIPOEMISSAO", "WHERE"));
}

// Takes no direction: the stock is read whichever "Tipo" is chosen, and its rows alone are enough
// for the report to print.
bool TForm_Rel_ResumoSintegra::GeraRelatorioEstoqueInventario(qv::data::DataSet& cds) {
  return Abre(cds, "SELECT PISCOFINS, ICMS, QUANTIDADE, VALORCUSTO, VALORVENDA FROM "
                   "RELATORIO.ICMS_PISCOFINS_NO_INVENTARIO(" +
                       Periodo() + ")");
}

// Just the first two characters of the CST are kept, and grouping by position 1 uses that
// shortened value. Rows with the same two characters and the same classification merge into one,
// with both values summed.
bool TForm_Rel_ResumoSintegra::GeraRelatorioPisCofinsIcms(qv::data::DataSet& cds, int tipo) {
  return Abre(cds, "SELECT substring(CSTPISCOFINS from 1 for 2) CSTPISCOFINS, CLASSIFICACAO, SUM(VALORSAIDA) "
                   "VALORSAIDA, SUM(VALORENTRADA) VALORENTRADA FROM RELATORIO.RELACAO_COMPRA_VENDA_PISCOFINS_ICMS(" +
                       Periodo() + ")" + Tipo(tipo, "TTIPOEMISSAO", "WHERE") + " GROUP BY 1,2 ORDER BY 1");
}

// Takes no direction; the caller skips it when entries alone are chosen.
bool TForm_Rel_ResumoSintegra::GeraRelatorioProdutosMonofasicos(qv::data::DataSet& cds) {
  return Abre(cds, "SELECT CODPRODUTO, NOMEPRODUTO, CSTPIS, NCM, TOTAL FROM RELATORIO.SAIDAPRODUTOSPISCOFINS(" +
                       std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + ", 4, " + Inicio() + ", " + Fim() +
                       ")");
}

// Groups by CST and both rates, so one CST taxed at two different rates prints as two rows.
bool TForm_Rel_ResumoSintegra::GeraRelatorioContribuicoesEntradaSaida(qv::data::DataSet& cds, int tipo) {
  return Abre(cds, "select ccstpiscofins, aaliquotapis, aaliquotacofins, sum(bbcpis) bbcpis, sum(bbccofins) "
                   "bbccofins, sum(vvalorpis) vvalorpis, sum(vvalorcofins) vvalorcofins, sum(vvalorsaida) "
                   "vvalorsaida, sum(vvalorentrada) vvalorentrada from relatorio.relacao_piscofins_entrada_saida(" +
                       Periodo() + ")" + Tipo(tipo, "TTIPOEMISSAO", "WHERE") + " group by 1,2,3 order by 1");
}

// Reads from a view or table and not a function, so company and period are conditions here and the
// direction joins them with AND.
bool TForm_Rel_ResumoSintegra::GeraRelatorioIPIEntradaSaida(qv::data::DataSet& cds, int tipo) {
  return Abre(cds, "SELECT CSTIPI, DSIPI, SUM(VALORIPI) VALORIPI FROM RELATORIO.TOTAL_ENTRADASAIDA_IPI WHERE "
                   "CODEMPRESA = " +
                       std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + " AND DATAHORAEMISSAO BETWEEN " +
                       Inicio() + " AND " + Fim() + " AND STATUS = 'A'" + Tipo(tipo, "TIPOEMISSAO", "AND") +
                       " GROUP BY 1,2");
}

void TForm_Rel_ResumoSintegra::CalculaCurvaAbc() {
  using namespace resumo_sintegra;
  qv::data::DataSet& c = cdsTotalPorClassificacao;
  // The totals are members and still hold the previous run's values, so they restart from zero.
  vSomaTotalSaida = vSomaTotalEntrada = vIcmsTotalSaida = vIcmsTotalEntrada = 0;
  // This pass has to finish before any share is worked out, because each share divides by the
  // complete output total.
  for (c.First(); !c.Eof(); c.Next()) {
    vSomaTotalSaida += c.FieldByName("VVALORSAIDA").AsFloat();
    vSomaTotalEntrada += c.FieldByName("VVALORENTRADA").AsFloat();
    vIcmsTotalSaida += c.FieldByName("VVALORICMSSAIDA").AsFloat();
    vIcmsTotalEntrada += c.FieldByName("VVALORICMSENTRADA").AsFloat();
  }
  double soma = 0, maior = 0;
  for (c.First(); !c.Eof(); c.Next()) {
    const double saida = c.FieldByName("VVALORSAIDA").AsFloat();
    // Rows without a positive output value get no share and keep PERCENTUAL null. The second test
    // prevents a division by zero or by a negative total.
    if (saida <= 0 || vSomaTotalSaida <= 0) continue;
    // Three rows of 100.00 give 33.33 each, so `soma` reaches 99.99; the correction below then
    // adds 0.01 and the first row becomes 33.34.
    const double parte = qv::core::API::Arredonda(saida / vSomaTotalSaida * 100);
    c.Edit();
    c.FieldByName("PERCENTUAL").SetValue(Variant(parte));
    c.Post();
    soma += parte;
    // The strict comparison is enough here: on a tie `maior` is the same value, and the loop below
    // picks the first row that holds it.
    if (parte > maior) maior = parte;
  }
  // Rounded shares may miss 100 by a cent or two: the first of the largest takes the difference.
  // The sum is compared in cents, as the shares are, so a binary remainder is no difference.
  const double falta = qv::core::API::Arredonda(100 - soma);
  // With `soma` at 0 no row received a share, and the missing 100 must not be given to anyone.
  if (soma != 0 && falta != 0)
    for (c.First(); !c.Eof(); c.Next()) {
      qv::data::Field& p = c.FieldByName("PERCENTUAL");
      // The null test comes first because skipped rows have no share to compare. Exact comparison
      // works since `maior` is one of the very values stored above, not a recalculated one.
      if (p.IsNull() || p.AsFloat() != maior) continue;
      c.Edit();
      p.SetValue(Variant(qv::core::API::Arredonda(p.AsFloat() + falta)));
      c.Post();
      // One row takes the whole difference; without the break, tied rows would each take it and
      // the sum would miss 100 again.
      break;
    }
  c.First();
}

// Uses the totals left by CalculaCurvaAbc, so it is valid after that call. With an output of
// 1500.00 and an entry of 1000.00 it shows a balance of 500.00 and 150.00 %.
std::string TForm_Rel_ResumoSintegra::SaldoFinalTotal() const {
  using resumo_sintegra::Numero;
  // The percentage is 0 unless both totals are positive, which also avoids dividing by zero in a
  // period without entries.
  const double parte = vSomaTotalSaida > 0 && vSomaTotalEntrada > 0
                           ? qv::core::API::Arredonda(vSomaTotalSaida / vSomaTotalEntrada * 100)
                           : 0;
  return "Saldo Final S-E: R$:" + Numero(vSomaTotalSaida) + " - R$:" + Numero(vSomaTotalEntrada) +
         " = R$:" + Numero(vSomaTotalSaida - vSomaTotalEntrada) + " (S)= " + Numero(parte) + " % de (E) ";
}

// Reads the ICMS totals of CalculaCurvaAbc as well; the difference is negative when the entries
// carry more ICMS than the outputs.
std::string TForm_Rel_ResumoSintegra::LinhaIcms() const {
  using resumo_sintegra::Numero;
  return "ICMS Saída - ICMS Entrada: R$:" + Numero(vIcmsTotalSaida) + " - R$:" + Numero(vIcmsTotalEntrada) +
         " = R$:" + Numero(vIcmsTotalSaida - vIcmsTotalEntrada) + " ";
}

void TForm_Rel_ResumoSintegra::Consultar() { ImprimeRelatorio(); }

void TForm_Rel_ResumoSintegra::ImprimeRelatorio() {
  using namespace resumo_sintegra;
  using qv::core::gui::API;
  API::TelaEspera(true, Definicao().textoEspera);
  // Keeps a second run from starting on the same datasets while this one is still filling them.
  BotaoConfirmar()->setEnabled(false);
  // However the run ends, a failed statement included, the wait screen closes and "Confirmar" comes back.
  struct Fim {
    // The guard needs the dialog to reach its button, as a local struct has no `this` of the
    // enclosing method. Its name hides the member Fim() for the rest of this method.
    TForm_Rel_ResumoSintegra* d;
    ~Fim() {
      API::TelaEspera(false);
      d->BotaoConfirmar()->setEnabled(true);
    }
  } fim{this};
  // Must come before the first section, since Abre can set the flag but not clear it.
  vImprime = false;
  const int tipo = Indice(kTipo);
  // A section the choice leaves out prints no rows, whatever an earlier run left in it.
  const auto fora = [](qv::data::DataSet& cds) {
    cds.EmptyDataSet();
    // Returning false gives both branches of the conditionals below the type bool; vImprime is not
    // touched, so an emptied section does not count as data.
    return false;
  };
  // Runs for all three choices and filters by direction in the statement, because an issued NF-e
  // can be an entry as well as an output.
  GeraRelatorioNfSaida(cdsRelatorio, tipo);
  tipo != kSaida ? GeraRelatorioNfEntrada(cdsNfEntrada) : fora(cdsNfEntrada);
  tipo != kEntrada ? GeraRelatorioNfCe(cdsNfce) : fora(cdsNfce);
  tipo != kEntrada ? GeraRelatorioServico(cdsServico) : fora(cdsServico);
  GeraRelatorioTotalPorCfop(cdsTotalPorCfop, tipo);
  GeraRelatorioTotalPorClassificacao(cdsTotalPorClassificacao, tipo);
  // Depends on the rows just opened, and its totals are read again for the closing lines further
  // down.
  CalculaCurvaAbc();
  GeraRelatorioEstoqueInventario(cdsEstoque);
  GeraRelatorioPisCofinsIcms(cdsPisCofins, tipo);
  tipo != kEntrada ? GeraRelatorioProdutosMonofasicos(cdsProdutos) : fora(cdsProdutos);
  GeraRelatorioContribuicoesEntradaSaida(cdsContribuicoes, tipo);
  GeraRelatorioIPIEntradaSaida(cdsTotalIPI, tipo);

  // These three share the field set of CamposNota, so one loop can describe their letter status.
  for (qv::data::DataSet* cds : {&cdsRelatorio, &cdsNfEntrada, &cdsNfce}) {
    for (cds->First(); !cds->Eof(); cds->Next()) {
      cds->Edit();
      cds->FieldByName("STATUS_STR").SetAsString(GetDescricaoStatus(cds->FieldByName("STATUS").AsString()));
      cds->Post();
    }
  }
  // Kept apart from the loop above because the status of a service note is a number with its own
  // list of texts.
  for (cdsServico.First(); !cdsServico.Eof(); cdsServico.Next()) {
    cdsServico.Edit();
    cdsServico.FieldByName("STATUS_STR").SetAsString(GetDescricaoStatusNfs(cdsServico.FieldByName("STATUS").AsInteger()));
    cdsServico.Post();
  }

  if (!vImprime) {
    // The guard would close the wait screen only on return, after the message had been answered,
    // so it is closed here first. The guard then closes it a second time.
    API::TelaEspera(false);
    API::CaixaMensagem("Dados Insuficientes!", "Relatório", {"OK"}, qv::core::TmAdvertencia);
    return;
  }
  // Built anew for each run, so labels, row pointers and visibility set below never carry over
  // from an earlier one.
  report::DataReport layout = Layout();
  layout.labels["ppLabelFiltrosRelatorio"] = "Período: " + DataInicio(kPeriodo).toString("dd/MM/yyyy").toStdString() +
                                             " até " + DataFim(kPeriodo).toString("dd/MM/yyyy").toStdString();
  // ppSummaryBand8BeforePrint
  layout.subreports[5].report->labels["pplblSaldoFinalTotal"] = SaldoFinalTotal();
  // Index 5 is "Totais por Alíquota", the sixth section; inserting a section before it in Layout
  // means changing this index here and in the line above.
  layout.subreports[5].report->labels["pplblIcms"] = LinhaIcms();
  std::vector<std::shared_ptr<const report::IRowSource>> fontes;
  // The same order as the SubRelatorio calls in Layout. A dataset out of place would be bound to
  // another section's columns.
  const qv::data::DataSet* secoes[] = {&cdsRelatorio,     &cdsNfEntrada,    &cdsNfce,     &cdsServico,
                                       &cdsTotalPorCfop,  &cdsTotalPorClassificacao, &cdsEstoque, &cdsPisCofins,
                                       &cdsProdutos,      &cdsContribuicoes, &cdsTotalIPI};
  for (std::size_t i = 0; i < std::size(secoes); ++i) {
    fontes.push_back(LinhasDe(*secoes[i]));
    // The layout keeps a bare pointer while `fontes` owns the source. The pointer survives the
    // growth and the later move of the vector, because the shared_ptr keeps its object in place.
    layout.subreports[i].rows = fontes.back().get();
    // A section without rows is left out whole, title and totals included.
    layout.subreports[i].visible = !secoes[i]->IsEmpty();
  }
  // The body is one line that prints nothing: the sections hang from the summary.
  qv::data::DataSet corpo;
  corpo.AddFieldDef("CORPO", ftInteger);
  corpo.CreateDataSet();
  corpo.Append();
  corpo.FieldByName("CORPO").SetValue(Variant(1));
  corpo.Post();
  // The row sources travel with the layout that points at them, so they must be passed on
  // together. The guard closes the wait screen after this call returns.
  PrintReport(kTitulo, std::move(layout), corpo, std::move(fontes));
}

// Declares the dialog to the kit. The radio's items must keep their order, as kEntrada, kSaida and
// Tipo() rely on the indices, and the filter names are the constants that the dialog reads them
// back by.
ReportDef DefRelResumoSintegra() {
  using namespace resumo_sintegra;
  VarianteDef v;
  v.titulo = kTitulo;
  // The fields given here are those of cdsRelatorio, which GeraRelatorioNfSaida fills; its second
  // date must therefore stay DATAHORASAIDA, as in that statement and in the first section's
  // columns.
  return DefRelatorio("TForm_Rel_ResumoSintegra", "Resumo do Sintegra")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Data Emissão", RegraPeriodo::Hoje))
      .filtro(Radio(kTipo, "Tipo", {{"Todas", 0}, {"Entrada", 1}, {"Saída", 2}}, 0, 3))
      .campos(CamposNota("DATAHORASAIDA"))
      .variante(std::move(v))
      .janelaPropria<TForm_Rel_ResumoSintegra>()
      .build();
}

}  // namespace qv::reports
