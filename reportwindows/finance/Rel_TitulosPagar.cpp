// "Títulos a Pagar": the company's payable titles of a period by issue, due or payment date, all,
// open, paid or written off, for one supplier, cost centre and set of accounts; synthetic (one line
// a title, optionally with its description and the period's cheques payable and a grand total of
// both) or analytic (two lines a title, grouped by supplier or by date, with group totals). The
// same report over several companies of the network groups every list by company first.
#include "core/net/Sessao.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace qv::reports {

namespace titulos_pagar {

using qv::data::Currency;
using qv::data::Variant;

// The part before the semicolon formats positive amounts and the part after it negative ones, both
// with thousands grouping and two decimals. It is also the fallback for a sum that has no column
// to copy a format from.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The numbers matter: they are the positions of the status radio's options, the indexes into the
// status letters of FiltrosComuns, and the lower bound AcoplaMovimento compares with. A new status
// must be added in all those places, in the same position.
enum Status { Todas, APagar, Pagas, Baixadas };

// One movement and status row of the layout matrix: both kinds, both orders. Columns are captions,
// each naming its field through the caption table unless written "Caption=FIELD".
struct LinhaMatriz {
  // 0 is issue, 1 due and 2 payment or write-off: the index of the movement radio. It also picks
  // the group field in LayoutAnalitico and the period caption in Periodo.
  int movimento;
  Status status;
  // In each pair, entry 0 is the order by date and entry 1 the order by supplier, so the order
  // radio's index selects directly. The ids are compared as literal text further down to pick
  // exceptions in captions and formats, so changing one here can silently switch such an exception
  // off.
  std::array<const char*, 2> sintetico;  // layout ids: Data, Fornecedor
  std::array<const char*, 2> subtitulo;
  // Kept apart from the synthetic subtitles because some rows differ in spacing, as in "Movimento
  // - Pagas  - Data".
  std::array<const char*, 2> subtituloAnalitico;
  // The middle part of the sub-report's title, which LayoutSintetico completes with the order and
  // the description suffix.
  const char* subRelatorio;              // the cheque sub-report's movement and status
  // Captions separated by "|". "Número=NUMEROTITULO" prints "Número" over that field, while plain
  // "Fornecedor" takes its field from the table in Coluna. A caption absent from that table must
  // be written with "=".
  std::array<const char*, 2> colunasSinteticas;
  // The "Total:" field; empty: none. It adds the amount column shown above it, paid lists their
  // paid amounts.
  const char* somaSintetica;
  // Unlike the title columns these are field names, not captions, and they are set out in the
  // order of the synthetic columns, whose widths they borrow.
  const char* colunasCheques;
  std::array<const char*, 2> analitico;  // layout ids: Data, Fornecedor
  std::array<const char*, 2> colunasAnaliticas;
  // True only on rows whose analytic columns include VALORPAGO in both orders, so the second total
  // finds a column to stand under.
  bool somaPago;                         // the analytic totals add VALORPAGO too
};

// clang-format off
const std::array<LinhaMatriz, 9> kMatriz{{
  {0, Todas, {"ppRel_Sintetico_Data_MovimentoTodas", "ppRel_Sintetico_For_MovimentoTodas"},
   {"Movimento - Todas - Data", "Movimento - Todas - Fornecedor"},
   {"Movimento - Todas - Data", "Movimento - Todas - Fornecedor"}, "MovTodas",
   {"Movimento|Vencimento|Número=NUMEROTITULO|Fornecedor|Valor", "Movimento|Vencimento|Número Título|Fornecedor|Valor"},
   "VALOR", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_MovimentoTodas", "ppRel_Analitico_For_MovimentoTodas"},
   {"Título|Fornecedor|Origem Documento|Plano Contas|Vencimento|Pagamento|Valor|Valor Pago",
    "Título|Movimento|Vencimento|Origem Documento|Pagamento|Plano de Contas|Valor|Valor Pago"}, true},
  {0, APagar, {"ppRel_Sintetico_Data_Movimento_Apagar", "ppRel_Sintetico_For_Movimento_Apagar"},
   {"Movimento - A Pagar - Data", "Movimento - A Pagar - Fornecedor"},
   {"Movimento - A Pagar - Data", "Movimento - A Pagar - Fornecedor"}, "MovApagar",
   {"Movimento|Vencimento|Número Título|Fornecedor|Valor", "Movimento|Vencimento|Número Título|Fornecedor|Valor"},
   "VALOR", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Movimento_Apagar", "ppRel_Analitico_For_Movimento_Apagar"},
   {"Título|Movimento|Vencimento|Origem Documento|Fornecedor|Plano de Contas|Valor",
    "Título|Movimento|Vencimento|Origem Documento|Plano de Contas|Valor"}, false},
  {0, Pagas, {"ppRel_Sintetico_Data_Movimento_Pagas", "ppRel_Sintetico_For_Movimento_Pagas"},
   {"Movimento - Pagas - Data", "Movimento - Pagas - Fornecedor"},
   {"Movimento - Pagas  - Data", "Movimento - Pagas - Fornecedor"}, "MovPagas",
   {"Movimento|Vencimento|Número Título|Fornecedor|Valor Pago", "Movimento|Vencimento|Número Título|Fornecedor|Valor=VALORPAGO"},
   "VALORPAGO", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Movimento_Pagas", "ppRel_Analitico_For_Movimento_Pagas"},
   {"Título|Fornecedor|Origem Documento|Plano Contas|Vencimento|Pagamento|Valor|Valor Pago",
    "Título|Movimento|Vencimento|Pagamento|Origem Documento|Plano de Contas|Valor|Valor Pago"}, true},
  {0, Baixadas, {"ppRel_Sintetico_Data_Movimento_Baixada", "ppRel_Sintetico_For_Movimento_Baixada"},
   {"Movimento - Baixadas - Data", "Movimento - Baixadas - Fornecedor"},
   {"Movimento - Baixadas  - Data", "Movimento - Baixadas - Fornecedor"}, "MovBaixadas",
   {"Movimento|Vencimento|Número Título|Fornecedor", "Movimento|Vencimento|Número Título|Fornecedor"},
   "", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO",
   {"ppRel_Analitico_Data_Movimento_Baixadas", "ppRel_Analitico_For_Movimento_Baixadas"},
   {"Título|Fornecedor|Origem Documento|Vencimento|Pagamento|Valor|Motivo Baixa",
    "Título|Movimento|Vencimento|Pagamento|Origem Documento|Valor|Motivo Baixa"}, false},
  {1, APagar, {"ppRel_Sintetico_Data_Vencimento_Apagar", "ppRel_Sintetico_For_Vencimento_Apagar"},
   {"Vencimento - A Pagar - Data", "Vencimento - A Pagar - Fornecedor"},
   {"Vencimento - A Pagar - Data", "Vencimento - A Pagar - Fornecedor"}, "VencApagar",
   {"Vencimento|Número Título|Fornecedor|Valor", "Vencimento|Número Título|Fornecedor|Valor"},
   "VALOR", "BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Vencimento_Apagar", "ppRel_Analitico_For_Vencimento_Apagar"},
   {"Título|Movimento|Fornecedor|Origem Documento|Plano de Contas|Valor",
    "Título|Movimento|Vencimento|Origem Documento|Plano de Contas=CODIGOPLANO|Valor"}, false},
  {1, Pagas, {"ppRel_Sintetico_Data_Vencimento_Pagas", "ppRel_Sintetico_For_Vencimento_Pagar"},
   {"Vencimento - Pagas - Data", "Vencimento - Pagas - Fornecedor"},
   {"Vencimento - Pagas - Data", "Vencimento - Pagas - Fornecedor"}, "VencPagas",
   {"Vencimento|Número Título|Fornecedor|Valor Pago", "Vencimento|Número Título|Fornecedor|Valor Pago"},
   "VALORPAGO", "BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Vencimento_Pagas", "ppRel_Analitico_For_Vencimento_Pagas"},
   {"Título|Fornecedor|Origem Documento|Plano Contas|Movimento|Pagamento|Valor|Valor Pago",
    "Título|Movimento|Vencimento|Origem Documento|Pagamento|Plano de Contas|Valor|Valor Pago"}, true},
  {1, Baixadas, {"ppRel_Sintetico_Data_Vencimento_Baixada", "ppRel_Sintetico_For_Vencimento_Baixada"},
   {"Vencimento - Baixadas - Data", "Vencimento -Baixadas - Fornecedor"},
   {"Vencimento - Baixadas - Data", "Vencimento -Baixadas - Fornecedor"}, "VencBaixadas",
   {"Vencimento|Número Título|Fornecedor", "Vencimento|Número Título|Fornecedor"},
   "", "BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO",
   {"ppRel_Analitico_Data_Vencimento_Baixadas", "ppRel_Analitico_For_Vencimento_Baixadas"},
   {"Título|Fornecedor|Origem Documento|Movimento|Pagamento|Valor|Motivo Baixa",
    "Título|Movimento|Vencimento|Pagamento|Origem Documento|Valor|Motivo Baixa"}, false},
  {2, Pagas, {"ppRel_Sintetico_Data_Pagamento_Pagas", "ppRel_Sintetico_For_Pagamento_Pagas"},
   {"Pagamento - Pagas - Data", "Pagamento - Pagas - Fornecedor"},
   {"Pagamento - Pagas - Data", "Pagamento - Pagas - Fornecedor"}, "PagamPagas",
   {"Pagamento|Número Título|Fornecedor|Valor Pago", "Pagamento|Número Título|Fornecedor|Valor Pago"},
   "VALORPAGO", "PAGAMENTO|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Pagamento_Pagas", "ppRel_Analitico_For_Pagamento_Pagas"},
   {"Título|Fornecedor|Origem Documento|Plano Contas|Movimento|Vencimento|Valor Pg=VALORPAGO|Valor",
    "Título|Movimento|Vencimento|Pagamento|Origem Documento|Plano de Contas|Valor|Valor Pago"}, true},
  {2, Baixadas, {"ppRel_Sintetico_Data_Pagamento_Baixada", "ppRel_Sintetico_For_DataBaixa_Baixada"},
   {"Baixa - Baixadas - Data", "Baixa -Baixadas - Fornecedor"},
   {"Baixa - Baixadas - Data", "Baixa - Baixadas - Fornecedor"}, "PagamBaixadas",
   {"Pagamento|Número Título|Fornecedor", "Data Baixa=PAGAMENTO|Número Título|Fornecedor"},
   "", "PAGAMENTO|NUMEROCHEQUE|NOMEFAVORECIDO",
   {"ppRel_Analitico_Data_Pagamento_Baixadas", "ppRel_Analitico_For_Pagamento_Baixadas"},
   {"Título|Fornecedor|Origem Documento|Movimento|Vencimento|Valor|Motivo Baixa",
    "Título|Movimento|Vencimento|Pagamento|Origem Documento|Valor|Motivo Baixa"}, false},
}};
// clang-format on

std::vector<std::string> Partes(const std::string& s) {
  // Splits on "|" without trimming: "Vencimento|Valor Pago" gives two parts, the space inside the
  // second kept. An empty string gives no parts, and a trailing separator adds none, because the
  // rest is pushed only when something is left.
  std::vector<std::string> r;
  std::size_t i = 0;
  for (std::size_t j; (j = s.find('|', i)) != std::string::npos; i = j + 1) r.push_back(s.substr(i, j - i));
  if (i < s.size()) r.push_back(s.substr(i));
  return r;
}

// Moeda and Data classify a field by name alone and so decide width, alignment and format. An
// amount or date under a new name has to be added here, or it is laid out as plain text.
bool Moeda(const std::string& campo) { return campo == "VALOR" || campo == "VALORPAGO"; }
bool Data(const std::string& campo) {
  // The list covers three sets of names: the titles' own, the cheques' MOVIMENTO and BOMPARA, and
  // DATAPAGAMENTO, the name the company list uses for the payment date.
  return campo == "DATATITULO" || campo == "VENCIMENTO" || campo == "PAGAMENTO" || campo == "MOVIMENTO" ||
         campo == "BOMPARA" || campo == "DATAPAGAMENTO";
}

// The company list's answer names three title fields its own way.
std::string CampoEmpresas(const std::string& campo) {
  // Any other field has the same name in both answers and passes through unchanged. The new names
  // must agree with the fields declared in DefineEmpresas.
  if (campo == "RAZAO") return "NOMEFORNECEDOR";
  if (campo == "PAGAMENTO") return "DATAPAGAMENTO";
  if (campo == "MOTIVOBAIXADO") return "MOTIVOBAIXA";
  return campo;
}

// Turns one matrix entry into a column. "Valor Pg=VALORPAGO" gives the caption "Valor Pg" over
// VALORPAGO; "Motivo Baixa" has no "=" and gets MOTIVOBAIXADO from the table, which becomes
// MOTIVOBAIXA when `empresas` is set.
TColuna Coluna(const std::string& parte, const std::string& formatoValor, bool empresas) {
  static const std::map<std::string, std::string> campos = {
      {"Título", "NUMEROTITULO"},     {"Número Título", "NUMEROTITULO"},     {"Movimento", "DATATITULO"},
      {"Vencimento", "VENCIMENTO"},   {"Pagamento", "PAGAMENTO"},            {"Fornecedor", "RAZAO"},
      {"Origem Documento", "ORIGEMDOCUMENTO"}, {"Plano Contas", "DESCRICAOPLANO"}, {"Plano de Contas", "DESCRICAOPLANO"},
      {"Valor", "VALOR"},             {"Valor Pago", "VALORPAGO"},           {"Motivo Baixa", "MOTIVOBAIXADO"}};
  const auto igual = parte.find('=');
  TColuna c;
  c.legenda = parte.substr(0, igual);
  // at() throws for a caption missing from the table, so a misspelt matrix entry fails when the
  // layout is built instead of printing an empty column.
  c.campo = igual != std::string::npos ? parte.substr(igual + 1) : campos.at(parte);
  // The renaming comes before the tests below, which is why the list of text fields holds both
  // spellings, RAZAO and NOMEFORNECEDOR.
  if (empresas) c.campo = CampoEmpresas(c.campo);
  const bool nome = c.campo == "RAZAO" || c.campo == "NOMEFAVORECIDO" || c.campo == "DESCRICAOPLANO" ||
                    c.campo == "MOTIVOBAIXADO" || c.campo == "NOMEFORNECEDOR" || c.campo == "MOTIVOBAIXA";
  // Relative widths: names and descriptions get 3, amounts 1.4 and the remaining fields 1.2. For
  // "Vencimento|Número Título|Fornecedor|Valor" that is 1.2, 1.2, 3 and 1.4, so the supplier takes
  // 3 parts of 6.8.
  c.peso = nome ? 3 : Moeda(c.campo) ? 1.4 : 1.2;
  if (Moeda(c.campo)) {
    c.formato = c.campo == "VALOR" ? formatoValor : kMoeda;
    c.alinhamento = report::Align::Right;
  } else if (Data(c.campo)) {
    c.alinhamento = report::Align::Center;
  }
  return c;
}

const report::Font kNegrito{"Segoe UI", 8, true, false};

// Puts a sum under the detail column of the same field, copying its position, width and format so
// the figures line up. The columns must therefore already be in r.detail. When the field has no
// column, the sum goes 120 from the right edge in the kMoeda format. The element is returned so
// that the caller can still move it.
report::Element& Soma(report::Band& b, const report::DataReport& r, const std::string& nome, const std::string& campo,
                      report::Element::Scope escopo) {
  const report::Element* coluna = r.detail.Find("ppDBText" + campo);
  const double w = r.frame.ContentWidth();
  // The sum is 14 high and starts 16 above the band's bottom, so the band's height has to be final
  // before the call unless the caller sets y afterwards.
  report::Element& e = b.Label(nome, coluna ? coluna->x : w - 120, b.height - 16, coluna ? coluna->w : 116, 14, "",
                               kNegrito, report::Align::Right);
  e.field = campo;
  e.format = coluna ? coluna->format : kMoeda;
  e.aggregate = report::Element::Aggregate::Sum;
  e.scope = escopo;
  return e;
}

// The frame shared by both kinds: title, subtitle, the period line and the cost-centre line.
report::DataReport Quadro(const std::string& titulo, const std::string& subtitulo, bool paisagem) {
  TOpcoesQuadro o;
  o.paisagem = paisagem;
  report::DataReport r = ppRelatorio(titulo, o);
  const double w = r.frame.ContentWidth();
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // The last line added below starts at 93 and is 14 high, ending at 107, so the title band
    // needs at least 110. A taller band is left as it is.
    t->height = std::max(t->height, 110.0);
    t->Label("ppLabelSubtitulo", 160, 62, w - 320, 14, subtitulo, report::Font{"Segoe UI", 10, true, false},
             report::Align::Center);
    // Both lines start blank; their text depends on the choices made in the dialog and comes from
    // the entries Linhas builds under these same label names.
    t->Label("ppLabelPeriodo", 160, 78, w - 320, 14, " ").align = report::Align::Center;
    t->Label("ppLabelCentroCusto", 160, 93, w - 320, 14, " ").align = report::Align::Center;
  }
  return r;
}

// A detail line "Descrição:" and the title's description under the columns.
void LinhaDescricao(report::DataReport& r) {
  // Adds 4.5 mm to the detail band for a second line. It must follow Colunas: the background shape
  // is looked up by name and stretched to the new height, and the new labels start below the
  // original line.
  const double linha = report::MmToPx(4.5);
  r.detail.height += linha;
  if (report::Element* fundo = r.detail.Find("ppShapeDetalhe")) fundo->h = r.detail.height;
  r.detail.Label("ppLabelDescricao", 4, linha + 1, 70, linha - 2, "Descrição:", kNegrito);
  r.detail.Label("ppDBTextDESCRICAO", 76, linha + 1, r.frame.ContentWidth() - 80, linha - 2, "").field = "DESCRICAO";
}

// The left edge of the leftmost of the summed columns: totals' captions end there.
double InicioSomas(const report::DataReport& r, const std::vector<std::string>& somas) {
  // Starts from the position Soma falls back to, so a field without a column still gets its
  // caption in the right place. With a content width of 700 and sums at 520 and 610, the start is
  // 580 and the result 520.
  double x = r.frame.ContentWidth() - 120;
  for (const auto& c : somas)
    if (const report::Element* e = r.detail.Find("ppDBText" + c)) x = std::min(x, e->x);
  return x;
}

// A group whose footer holds `legenda` and the sums of `somas`, restarting with each group.
report::Group& GrupoComSomas(report::DataReport& r, const std::string& campo, const std::string& legenda,
                             const std::vector<std::string>& somas) {
  // The default footer is emptied and filled again with one caption and one sum per field. Element
  // names include `campo`, which keeps the company group's totals distinct from those of the date
  // or supplier group in the same report.
  report::Group& g = AdicionaGrupo(r, campo, "");
  g.footer.elements.clear();
  const double x = InicioSomas(r, somas);
  // The caption is 160 wide and starts 164 left of the first sum, which leaves a gap of 4 between
  // text and figure.
  g.footer.Label("ppLabelTotalGrupo" + campo, x - 164, 2, 160, 14, legenda, kNegrito, report::Align::Right);
  for (const auto& c : somas) Soma(g.footer, r, "ppDBCalcGrupo" + campo + c, c, report::Element::Scope::Group);
  return g;
}

// Builds the one-line layout in a fixed order: columns first, because the description line, the
// group totals and the cheque sub-report all take positions or widths from them. `ordem` selects
// the half of each matrix pair, and `empresas` adds a company level to both the titles and the
// cheques.
report::DataReport LayoutSintetico(const LinhaMatriz& m, int ordem, bool descricao, bool empresas) {
  report::DataReport r = Quadro("Contas a Pagar - Sintético ", m.subtitulo[ordem], false);
  std::vector<TColuna> colunas;
  for (const auto& p : Partes(m.colunasSinteticas[ordem])) colunas.push_back(Coluna(p, kMoeda, empresas));
  Colunas(r, colunas);
  if (descricao) LinhaDescricao(r);
  const std::string soma = m.somaSintetica;
  // Written-off rows have no total field and no amount column. The company footer then sums VALOR
  // all the same, at the fallback position of Soma, while the report's own "Total:" is left out.
  if (empresas) GrupoComSomas(r, "NOMEFANTASIA", "Total Empresa:", {soma.empty() ? "VALOR" : soma});
  ResumoTotais(r, soma.empty() ? std::vector<std::string>{} : std::vector<std::string>{soma}, soma.empty() ? "" : "Total:");
  // The cheques of the period, under the titles' columns; hidden until cheques come.
  std::vector<TColuna> cheques;
  const auto partes = Partes(m.colunasCheques);
  for (std::size_t i = 0; i < partes.size(); ++i) {
    // Copying the title column keeps its weight, so each cheque field falls under the matching
    // title field: BOMPARA under "Vencimento", NOMEFAVORECIDO under "Fornecedor". Caption, field,
    // format and alignment are then replaced, since they belong to the title.
    TColuna c = i < colunas.size() ? colunas[i] : TColuna{};
    c.legenda.clear();
    c.campo = partes[i];
    c.formato = Moeda(c.campo) ? kMoeda : "";
    c.alinhamento = Moeda(c.campo) ? report::Align::Right : Data(c.campo) ? report::Align::Center : report::Align::Left;
    if (i + 1 == partes.size() && partes.size() < colunas.size())  // the payee stretches over the rest
      for (std::size_t k = i + 1; k < colunas.size(); ++k) c.peso += colunas[k].peso;
    cheques.push_back(c);
  }
  report::DataReport& sub = SubRelatorio(r, "Cheques a Pagar - Sintético ", cheques);
  // The cheques stand under the titles' own captions, so the sub-report's page header would only
  // interrupt the list.
  if (report::Band* h = sub.frame.FindBand("ppHeaderBand")) h->visible = false;
  const bool baixadas = m.status == Baixadas;
  ResumoTotais(sub, baixadas ? std::vector<std::string>{} : std::vector<std::string>{"VALOR"}, baixadas ? "" : "Total:");
  if (!baixadas) {
    report::Band& s = *sub.summary;
    // The summary grows by 5 mm for a second total line below "Total:". ResumoTotais has to come
    // first, since the summary is dereferenced here. Both labels stay hidden, with a zero amount,
    // until the `depois` step set in Variantes has a total to show.
    s.height += report::MmToPx(5);
    const double w = r.frame.ContentWidth();
    const double y = s.height - 16;
    s.Label("ppLabelTotalTitulosCheques", w - 360, y, 200, 14, "Total Títulos e Cheques:", kNegrito,
            report::Align::Right).visible = false;
    s.Label("ppLabelValorTotalTitulosCheques", w - 156, y, 152, 14, "R$ 0,00", kNegrito, report::Align::Right)
        .visible = false;
  }
  if (empresas) {
    // Each company's cheques under its trade name.
    report::Group& g = AdicionaGrupo(sub, "CODEMPRESA", "");
    // Grouping is by CODEMPRESA, so two companies sharing a trade name stay apart, while the
    // heading prints NOMEFANTASIA.
    g.header.Find("ppDBTextGrupoCODEMPRESA")->field = "NOMEFANTASIA";
    g.footer.elements.clear();
    g.footer.visible = false;
  }
  report::SubReport& s = r.subreports.back();
  s.visible = false;
  // The name is put together from the row, the order and the description flag. The first matrix
  // row by supplier with descriptions gives "srChequePagarSinteticoMovTodasForComDescricao"; every
  // other status uses "Forn" for that order.
  s.report->frame.title = std::string("srChequePagarSintetico") + m.subRelatorio +
                          (ordem == 0 ? "Data" : m.status == Todas ? "For" : "Forn") + (descricao ? "ComDescricao" : "");
  return r;
}

// Builds the two-line layout: columns, description line, an optional company group, then the date
// or supplier group, then the grand totals. The company group is added first so that it encloses
// the other. Write-offs are printed in portrait and the other statuses in landscape.
report::DataReport LayoutAnalitico(const LinhaMatriz& m, int ordem, bool empresas) {
  const bool baixadas = m.status == Baixadas;
  report::DataReport r = Quadro("Contas a Pagar - Analítico ", m.subtituloAnalitico[ordem], !baixadas);
  const std::string id = m.analitico[ordem];
  const std::string formatoValor =
      id == "ppRel_Analitico_Data_Vencimento_Baixadas" ? "R$ #,0.00;-R$ #,0.00" : kMoeda;
  // By company, the supplier's write-offs show their day in the supplier's heading instead.
  const bool diaNoGrupo = empresas && id == "ppRel_Analitico_For_Pagamento_Baixadas";
  std::vector<TColuna> colunas;
  // The payment column is dropped before the widths are shared out, so the remaining columns take
  // up its space; its date goes into the group heading further down.
  for (const auto& p : Partes(m.colunasAnaliticas[ordem]))
    if (!(diaNoGrupo && p == "Pagamento")) colunas.push_back(Coluna(p, formatoValor, empresas));
  Colunas(r, colunas);
  LinhaDescricao(r);
  const double w = r.frame.ContentWidth();
  // One list drives the company footer, the group footer and the height of the summary, so the
  // three keep the same totals.
  const std::vector<std::string> somas = m.somaPago ? std::vector<std::string>{"VALOR", "VALORPAGO"}
                                                    : std::vector<std::string>{"VALOR"};
  if (empresas)
    GrupoComSomas(r, "NOMEFANTASIA", id == "ppRel_Analitico_For_Movimento_Apagar" ? "Total do Empresa:" : "Total Empresa:",
                  somas);
  static const char* const datas[] = {"DATATITULO", "VENCIMENTO", "PAGAMENTO"};
  // By date the group key is the date the user filtered on: movement 1 groups by VENCIMENTO. By
  // company the key goes through CampoEmpresas like the columns, so movement 2 groups by
  // DATAPAGAMENTO, the name that answer uses.
  std::string chave = ordem == 0 ? datas[m.movimento] : "RAZAO";
  if (empresas) chave = CampoEmpresas(chave);
  std::string legenda = ordem == 0 ? "Total Diário:" : "Total do Fornecedor:";
  if (empresas) {
    // Captions that differ by layout when several companies are listed; a layout without an entry
    // keeps the general caption chosen above.
    static const std::map<std::string, std::string> proprias = {
        {"ppRel_Analitico_For_Movimento_Apagar", "Total Fornecedor:"},
        {"ppRel_Analitico_For_Movimento_Pagas", "Total Fornecedor:"},
        {"ppRel_Analitico_Data_Movimento_Baixadas", "Total Título:"},
        {"ppRel_Analitico_Data_Vencimento_Baixadas", "Total Título:"},
        {"ppRel_Analitico_Data_Pagamento_Baixadas", "Total Data Pagamento:"}};
    if (auto it = proprias.find(id); it != proprias.end()) legenda = it->second;
  }
  report::Group& g = GrupoComSomas(r, chave, legenda, somas);
  if (diaNoGrupo) g.header.Label("ppDBTextGrupoDATAPAGAMENTO", w - 120, 2, 116, 14, "").field = "DATAPAGAMENTO";
  const double x = InicioSomas(r, somas);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  // Leaves 5 mm for each total plus 4 for the rule and its margin, so the band fits one or two
  // lines.
  s.height = report::MmToPx(5) * static_cast<double>(somas.size()) + 4;
  s.Line(0, 1, w, 1);
  s.Label("ppLabelTotalGeral", x - 164, 5, 160, 14,
          id == "ppRel_Analitico_Data_Vencimento_Apagar" ? "Totais Gerais:" : "Total Geral:", kNegrito,
          report::Align::Right);
  report::Element& valor = Soma(s, r, "ppDBCalcTotalGeralVALOR", "VALOR", report::Element::Scope::Report);
  // Soma aligns to the bottom of the band, which would put both totals on one line when there are
  // two. Setting y by hand puts VALOR on the first line and VALORPAGO 5 mm below it.
  valor.y = 5;
  if (m.somaPago) {
    const double y = 5 + report::MmToPx(5);
    s.Label("ppLabelTotalGeralPago", x - 164, y, 160, 14, "Total Geral Pago:", kNegrito, report::Align::Right);
    Soma(s, r, "ppDBCalcTotalGeralVALORPAGO", "VALORPAGO", report::Element::Scope::Report).y = y;
  }
  r.summary = std::move(s);
  return r;
}

// Inside this namespace the name hides the filter builder qv::reports::Periodo, which is why the
// two dialog definitions call that one with its full qualification.
const char* Periodo(const LinhaMatriz& m) {
  static const char* const textos[] = {"Período Movimento: ", "Período Vencimento: "};
  // Only the first two movements have a fixed caption. The third covers two different dates, so
  // there the status decides between "Período Baixa: " and "Período Pagamento: ".
  if (m.movimento < 2) return textos[m.movimento];
  return m.status == Baixadas ? "Período Baixa: " : "Período Pagamento: ";
}

// The titles' column the chosen layout totals, plus every cheque, in fixed point.
Currency TotalTitulosECheques(qv::data::DataSet& titulos, qv::data::DataSet& cheques, const std::string& campo) {
  // Each value is converted to Currency before it is added, so binary rounding errors do not pile
  // up over a long list. `campo` must be an amount field of the titles; cheques always count with
  // VALOR.
  Currency total;
  for (titulos.First(); !titulos.Eof(); titulos.Next())
    total += Currency::FromDouble(titulos.FieldByName(campo).AsFloat());
  for (cheques.First(); !cheques.Eof(); cheques.Next()) total += Currency::FromDouble(cheques.FieldByName("VALOR").AsFloat());
  // Both cursors have been read to the end by now. They go back to the first row so that whoever
  // reads the datasets next starts from the top.
  titulos.First();
  cheques.First();
  return total;
}

std::string FormataReais(Currency valor) {
  // Raw holds the scaled integer, so dividing by kEscala gives back reais. The locale is fixed to
  // Brazil rather than taken from the machine: 1234.5 prints as "R$ 1.234,50".
  const double reais = static_cast<double>(valor.Raw()) / static_cast<double>(Currency::kEscala);
  return "R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(reais, 'f', 2).toStdString();
}

// The controls of one of the two dialogs.
struct Nomes {
  // Both dialogs fill this struct by position and every member is a string, so swapping two names
  // compiles and merely binds the wrong control. The last two also act as switches: an empty
  // `descricao` drops the description variants, and a non-empty `cnpj` selects the
  // several-companies behaviour.
  std::string periodo, movimento, conta, fornecedor, centro, plano, ordem, tipo, cheques;
  std::string descricao;  // the description box; empty: none
  std::string cnpj;       // the companies grid; empty: the logged company only
};

// The company filter: the marked companies, or the logged one.
void FiltroEmpresa(std::vector<Ligacao>& l, const Nomes& n) {
  // With no companies grid there is a single unconditional binding to the logged company. With
  // one, two bindings carry opposite conditions, so exactly one applies: ticked gives CODEMPRESA
  // in the marked keys, unticked gives the logged company.
  if (n.cnpj.empty()) {
    l.push_back({{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}});
    return;
  }
  l.push_back({Marcado(n.cnpj), "CODEMPRESA", qv::data::ftInteger, qv::core::tcIn, ListaMarcados(n.cnpj), {}});
  l.push_back({NaoMarcado(n.cnpj), "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}});
}

// Date, status, supplier: the title and cheque filters differ only in their columns.
void FiltrosComuns(std::vector<Ligacao>& l, const Nomes& n, const std::array<const char*, 3>& datas,
                   const char* pessoa) {
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::data::ftString;
  // One date binding per movement button, each conditional on its button, so the period is applied
  // to a single column. Choosing "Vencimento" filters titles on DATAVENCIMENTO and cheques on
  // BOMPARA.
  for (int i = 0; i < 3; ++i)
    l.push_back({RadioIgual(n.movimento, i), datas[static_cast<std::size_t>(i)], qv::data::ftDate, tcBetween,
                 Inicio(n.periodo), Fim(n.periodo)});
  static const char* const letras[] = {"", "A", "P", "B"};
  // Starts at APagar because "Todas" means no status condition at all. Status 2, "Pagas", binds
  // STATUS = "P".
  for (int i = APagar; i <= Baixadas; ++i)
    l.push_back({RadioIgual(n.conta, i), "STATUS", ftString, tcIgual, Literal(Variant(letras[i])), {}});
  l.push_back({Marcado(n.fornecedor), pessoa, qv::data::ftInteger, tcIgual, Chave(n.fornecedor), {}});
}

std::vector<Ligacao> FiltrosTitulos(const Nomes& n) {
  std::vector<Ligacao> l;
  if (n.cnpj.empty()) FiltroEmpresa(l, n);
  // By company the title date's column is TITULO.
  FiltrosComuns(l, n, {n.cnpj.empty() ? "DATATITULO" : "TITULO", "DATAVENCIMENTO", "DATAPAGAMENTO"},
                // The views' CODFORNECEDOR is the supplier's external code; the picked key is CODPESSOA.
                "CODPESSOA");
  l.push_back({Marcado(n.centro), "CODCENTROCUSTO", qv::data::ftInteger, qv::core::tcIgual, ChaveCombo(n.centro), {}});
  const std::string plano = n.plano;
  // A ticked box with no account marked adds no condition, so the report covers all accounts
  // instead of asking for a match in an empty list.
  l.push_back({[plano](Estado e) { return e.Marcado(plano) && !e.Marcados(plano).empty(); }, "CODPLANOCONTA",
               qv::data::ftInteger, qv::core::tcIn, ListaMarcados(plano), {}});
  if (!n.cnpj.empty()) FiltroEmpresa(l, n);
  return l;
}

std::vector<Ligacao> FiltrosCheques(const Nomes& n) {
  std::vector<Ligacao> l;
  FiltroEmpresa(l, n);
  // The cheques follow the same period, status and person as the titles, under their own column
  // names. Cost centre and account plan are not applied to them.
  FiltrosComuns(l, n, {"MOVIMENTO", "BOMPARA", "PAGAMENTO"}, "CODFAVORECIDO");
  return l;
}

std::vector<CampoDef> CamposCheques() {
  using namespace qv::data;
  // These names have to cover what the cheque sub-report prints and groups by: the fields in
  // colunasCheques, plus CODEMPRESA and NOMEFANTASIA for the heading of each company.
  return {{"CODIGO", ftInteger},       {"CODEMPRESA", ftInteger},     {"STATUS", ftString, 1},
          {"CODFAVORECIDO", ftInteger}, {"NOMEFAVORECIDO", ftString, 60}, {"CODBANCO", ftInteger},
          {"NOMEBANCO", ftString, 60}, {"AGENCIA", ftString, 8},      {"CONTACHEQUE", ftString, 10},
          {"NUMEROCHEQUE", ftString, 10}, {"MOVIMENTO", ftDate},        {"BOMPARA", ftDate},
          {"PAGAMENTO", ftDate},       {"OBSERVACAO", ftMemo},        {"VALOR", ftFloat},
          {"MOTIVOBAIXA", ftString, 120}, {"DESCRICAOCONTAMOV", ftString, 80}, {"NOMEFANTASIA", ftString, 120}};
}

std::vector<Legenda> Linhas(const LinhaMatriz& m, const Nomes& n) {
  // The strings are copied because the lambdas run later, when the report is produced, and a
  // reference to the caller's Nomes might no longer be valid then.
  const std::string rotulo = Periodo(m), periodo = n.periodo, centro = n.centro;
  // The cost-centre text is tied to its box being ticked, so the heading names a centre only when
  // the titles were filtered by one.
  return {{"ppLabelPeriodo",
           {Peca([rotulo, periodo](Estado e) {
             return rotulo + DataCurta(e.Inicio(periodo)) + " até " + DataCurta(e.Fim(periodo));
           })},
           ""},
          {"ppLabelCentroCusto",
           {Peca([centro](Estado e) { return "Centro de Custo: " + e.Nome(centro); }, Marcado(centro))},
           ""}};
}

QRadioButton* Botao(TForm_Rel_Declarativo& d, const std::string& radio, int i) {
  // The buttons are found by the pattern name_index: "rgconta" and 2 look for "rgconta_2", the
  // "Pagas" option. Callers use the result directly, so the radio must exist with more than i
  // options.
  return d.findChild<QRadioButton*>(QString::fromStdString(radio + "_" + std::to_string(i)));
}

// The buttons the movement allows, and the status it selects.
void AcoplaMovimento(TForm_Rel_Declarativo& d, const Nomes& n) {
  // The third movement button serves as both "Pagamento" and "Baixa", and its caption is the only
  // record of which one is meant. It is read before any button is changed.
  const int movimento = d.Indice(n.movimento);
  const bool baixa = Botao(d, n.movimento, 2)->text() == QStringLiteral("Baixa");
  // Movimento: every status; Vencimento: all but "Todas"; the third: "Pagas" and "Baixadas".
  for (int i = 0; i < 4; ++i) Botao(d, n.conta, i)->setEnabled(i >= movimento);
  // Each change of movement moves the status to the first one allowed, except that the third
  // movement follows its caption. If "Baixadas" was picked earlier, the caption reads "Baixa" and
  // switching to that button selects "Baixadas" again rather than "Pagas".
  const int escolha = movimento == 0 ? Todas : movimento == 1 ? APagar : baixa ? Baixadas : Pagas;
  Botao(d, n.conta, escolha)->setChecked(true);
}

void AoMudar(TForm_Rel_Declarativo& d, const std::string& filtro, const Nomes& n) {
  if (filtro == n.conta) {
    // Only these two statuses rename the third movement button; "Todas" and "a Pagar" leave the
    // last caption standing.
    if (d.Indice(n.conta) == Pagas) Botao(d, n.movimento, 2)->setText(QStringLiteral("Pagamento"));
    if (d.Indice(n.conta) == Baixadas) Botao(d, n.movimento, 2)->setText(QStringLiteral("Baixa"));
  } else if (filtro == n.movimento) {
    AcoplaMovimento(d, n);
  } else if (filtro == n.tipo) {
    auto* cheques = d.findChild<QCheckBox*>(QString::fromStdString(n.cheques));
    // Cheques belong to the synthetic kind only. The box is cleared on every change of kind, so a
    // tick made earlier does not remain in force while the box is hidden.
    cheques->setChecked(false);
    cheques->setVisible(d.Indice(n.tipo) == 0);
  }
}

// One variant a layout of the matrix: analytic, then synthetic (with and without the description
// where the dialog has that box).
void Variantes(DefRelatorio& def, const Nomes& n) {
  using qv::data::DataSet;
  // Each matrix row yields one analytic and one or two synthetic variants for each order. With
  // nine rows and two orders that makes 54 variants for the dialog with the description box and 36
  // for the other. Their conditions exclude each other, so one set of choices matches at most one
  // variant.
  const bool empresas = !n.cnpj.empty();
  for (const LinhaMatriz& m : kMatriz) {
    // The lambdas keep this pointer after the loop ends. That holds because kMatriz is a constant
    // with static lifetime; a row copied into a local would not survive.
    const LinhaMatriz* pm = &m;
    auto linha = [pm, n](Estado e) { return e.Indice(n.movimento) == pm->movimento && e.Indice(n.conta) == pm->status; };
    auto membro = [n, empresas](bool analitico) -> Membro {
      return [n, empresas, analitico](TConsulta& q, DataSet& cds, Estado e) {
        const int ordem = e.Indice(n.ordem), movimento = e.Indice(n.movimento);
        // By company the same query serves both kinds, and only the layout tells them apart. For a
        // single company the analytic and synthetic kinds have a query each.
        if (empresas) return q.Rel_TitulosPagarEmpresas(ordem, movimento, cds);
        return analitico ? q.Rel_TitulosPagarAnalitico(ordem, movimento, cds)
                         : q.Rel_TitulosPagarSintetico(ordem, movimento, cds);
      };
    };
    for (int ordem = 0; ordem < 2; ++ordem) {
      VarianteDef a;
      a.quando = [linha, ordem, n](Estado e) { return linha(e) && e.Indice(n.tipo) == 1 && e.Indice(n.ordem) == ordem; };
      a.ligacoes = FiltrosTitulos(n);
      a.membro = membro(true);
      a.layout = m.analitico[ordem];
      a.titulo = "Relação de Títulos a pagar";
      a.legendas = Linhas(m, n);
      // The layout is registered under its id before the variant is moved away, because a.layout
      // is still read here. The factory builds the report when it is called, not while the dialog
      // is being defined.
      def.layout(a.layout, [pm, ordem, empresas] { return LayoutAnalitico(*pm, ordem, empresas); });
      def.variante(std::move(a));
      // A dialog without the box goes through this loop once, with `descricao` false, and the
      // condition below then skips the test of the box.
      for (bool descricao : n.descricao.empty() ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        VarianteDef s;
        s.quando = [linha, ordem, descricao, n](Estado e) {
          return linha(e) && e.Indice(n.tipo) == 0 && e.Indice(n.ordem) == ordem &&
                 (n.descricao.empty() || e.Marcado(n.descricao) == descricao);
        };
        s.ligacoes = FiltrosTitulos(n);
        s.membro = membro(false);
        SubconsultaDef cheques;
        // The cheque query is tied to its box, so an unticked box leaves the titles alone in the
        // report.
        cheques.quando = Marcado(n.cheques);
        cheques.campos = CamposCheques();
        cheques.ligacoes = FiltrosCheques(n);
        cheques.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_Relacao_Cheque_Pagar(cds); };
        // Write-offs have no amount to add: their somaSintetica is empty and their cheque list has
        // no VALOR column. Skipping them also means `campo` always names a real field.
        if (m.status != Baixadas) {
          const std::string campo = m.somaSintetica;
          cheques.depois = [campo](ExecucaoRelatorio& x, DataSet& linhas) {
            // With no cheques the combined total would only repeat the titles' total, so its two
            // labels stay hidden.
            if (linhas.IsEmpty() || x.layout.subreports.empty()) return;
            const Currency total = TotalTitulosECheques(x.dados, linhas, campo);
            report::DataReport& sub = *x.layout.subreports.front().report;
            for (auto& e : sub.summary->elements)
              if (e.name == "ppLabelTotalTitulosCheques" || e.name == "ppLabelValorTotalTitulosCheques") e.visible = true;
            // The amount is handed over through the sub-report's label values and replaces the
            // zero text the layout started with.
            sub.labels["ppLabelValorTotalTitulosCheques"] = FormataReais(total);
          };
        }
        s.subconsultas = {std::move(cheques)};
        // The suffix keeps the two synthetic layouts of one matrix row under separate ids;
        // otherwise both would be registered under the same one.
        s.layout = std::string(m.sintetico[ordem]) + (descricao ? "_Com_Descricao" : "");
        // By company, one layout keeps the single-company title: payments by date.
        s.titulo = empresas && s.layout != "ppRel_Sintetico_Data_Pagamento_Pagas" ? "Relação de Títulos a pagar Empresas"
                                                                                 : "Relação de Títulos a pagar";
        s.legendas = Linhas(m, n);
        def.layout(s.layout,
                   [pm, ordem, descricao, empresas] { return LayoutSintetico(*pm, ordem, descricao, empresas); });
        def.variante(std::move(s));
      }
    }
  }
}

// Shared by both dialogs, which differ only in the box, its caption and the code field. The lookup
// accepts only people whose FORNECEDOR flag is "S".
FiltroDef Fornecedor(const std::string& caixa, const std::string& legenda, const std::string& codigo) {
  FiltroDef f = Pesquisa(caixa, legenda, codigo, "edtNomeFornecedor", "TPessoa");
  f.fixos = {{"FORNECEDOR", Variant("S")}};
  f.limpaAntes = true;
  f.limpaAoCancelar = true;
  return f;
}

// The company's own accounts and cost centres: another company's would only find nothing.
FiltroDef Contas(const std::string& caixa, const std::string& legenda) {
  // Limited to third-level accounts of type "S". CODIGOPLANO is the code column of the grid,
  // whereas the query filters CODPLANOCONTA by the keys of the marked rows.
  FiltroDef f = Grade(caixa, legenda, "grPlanoContas", "TPlanoConta");
  f.fixos = {{"NIVEL", Variant(3)}, {"TIPO", Variant("S")}};
  f.colunaCodigo = "CODIGOPLANO";
  f.ocultaGrupo = true;
  f.filtraEmpresa = true;
  return f;
}

FiltroDef Centros(const std::string& caixa, const std::string& legenda) {
  FiltroDef f = ComboClasse(caixa, legenda, "dblcbcentrocusto", "TCentroCusto");
  f.filtraEmpresa = true;
  f.padrao = 0;  // ticking it picks the first cost centre
  return f;
}

// Two columns each: three or four captions side by side overflow the filter panel.
FiltroDef Movimentos(const std::string& nome) {
  // The positions are the movement numbers used by kMatriz and by the date columns in
  // FiltrosComuns, so the options cannot be reordered on their own.
  return Radio(nome, "Tipo Movimento", {{"Movimento", Variant(0)}, {"Vencimento", Variant(1)}, {"Pagamento", Variant(2)}},
               0, 2);
}
// From here on the plain name Status means this function, so code below that needs the type has to
// write `enum Status`. The options must stay in the order of that enum, because the rest of the
// code works with their index.
FiltroDef Status(const std::string& nome, const std::string& legenda) {
  return Radio(nome, legenda, {{"Todas", {}}, {"a Pagar", "A"}, {"Pagas", "P"}, {"Baixadas", "B"}}, 0, 2);
}

ReportDef DefineUmaEmpresa() {
  // The last name is empty, which puts every shared helper into single-company mode: an
  // unconditional company filter, no company group and the titles' own field names.
  const Nomes n{"gbPeriodo",  "rgmovimento", "rgconta", "ckFornecedor", "ckcentrocusto", "ckPlanocontas",
                "rgOrderData", "rgtipo",     "cbFiltrarChequesPagar", "cbExibeDescricaoTituloSintetico", ""};
  DefRelatorio def("TForm_Rel_TitulosPagar", "Títulos a Pagar");
  def.espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(::qv::reports::Periodo(n.periodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Movimentos(n.movimento))
      .filtro(Status(n.conta, "Conta"))
      .filtro(Fornecedor(n.fornecedor, "Fornecedor", "edtCodFornecedor"))
      .filtro(Centros(n.centro, "Centro de Custo"))
      .filtro(Contas(n.plano, "Plano de Contas"))
      .filtro(Radio(n.ordem, "Ordenar por", {{"Data", Variant(0)}, {"Fornecedor", Variant(1)}}, 0, 2))
      .filtro(Radio(n.tipo, "Tipo", {{"Sintético", Variant(0)}, {"Analítico", Variant(1)}}, 0, 2))
      .filtro(Opcao(n.cheques, "Incluir Cheques Pagar do Período"))
      .filtro(Opcao(n.descricao, "Exibir Descrição do Título Relatório Sintético"));
  using namespace qv::data;
  // Field names as Coluna produces them without renaming, with RAZAO, PAGAMENTO and MOTIVOBAIXADO
  // among them. A new caption in the matrix needs its field here as well.
  def.campos({{"VENCIMENTO", ftDate},         {"DATATITULO", ftDate},       {"NUMEROTITULO", ftString, 20},
              {"CODFORNECEDOR", ftInteger},   {"RAZAO", ftString, 60},      {"CODIGOPLANO", ftString, 10},
              {"VALOR", ftFloat},             {"DESCRICAO", ftString, 60},  {"CODPLANOCONTA", ftInteger},
              {"PAGAMENTO", ftDate},          {"VALORPAGO", ftFloat},       {"MOTIVOBAIXADO", ftString, 120},
              {"ORIGEMDOCUMENTO", ftString, 30}, {"DESCRICAOPLANO", ftString, 60}});
  Variantes(def, n);
  // `n` is captured by value because the handler outlives this function.
  return def.aoMudar([n](TForm_Rel_Declarativo& d, const std::string& filtro) { AoMudar(d, filtro, n); }).build();
}

// The network's companies by CNPJ, keyed by company.
std::vector<ItemLista> EmpresasDaRede() {
  qv::data::DataSet ds;
  // Only companies whose REDE equals the logged session's network are listed.
  TForm_Heranca_Diag::ComboGrid("TEmpresa", ds, std::vector<std::string>{"REDE"},
                                std::vector<Variant>{Variant(qv::core::SessaoAtiva().IDRede())});
  std::vector<std::pair<std::string, ItemLista>> linhas;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const std::string cnpj = ds.FieldByName("CNPJ").AsString();
    // The CNPJ is kept beside the item as a sort key because the caption starts with the company
    // code; sorting by caption would order the list by code. The integer CODIGO is the key that
    // later fills the CODEMPRESA filter.
    linhas.push_back({cnpj, {ds.FieldByName("CODIGO").AsString() + "  " + cnpj, Variant(ds.FieldByName("CODIGO").AsInteger())}});
  }
  std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ItemLista> r;
  for (auto& [_, item] : linhas) r.push_back(std::move(item));
  return r;
}

ReportDef DefineEmpresas() {
  // An empty description name and a filled companies name: the synthetic kind gets one variant per
  // order here, and the helpers switch to the several-companies field names and groups.
  const Nomes n{"gbPeriodo",     "rdgMovimento", "rdgConta", "chkFiltraFornecedor", "chkCentroCusto",
                "chkFiltraPlanoContas", "rdgOrderData", "rdgtipo", "chkFiltrarChequesPagar", "", "chkFiltraCnpj"};
  FiltroDef cnpj = Grade(n.cnpj, "Filtrar CNPJ", "grCnpj", "");
  // The grid is given no class name, so its rows come from this function instead of from a
  // register.
  cnpj.fonte = EmpresasDaRede;
  cnpj.ocultaGrupo = true;
  DefRelatorio def("TForm_Rel_TitulosPagarEmpresas", "Títulos a Pagar por Empresas");
  // The check added at the end of this chain refuses to go on when its condition is true, that is,
  // when the company box is ticked with nothing marked. That keeps FiltroEmpresa from binding an
  // empty list.
  def.espera("Gerando relatório ...", true)
      .vazio(SemResultado::Advertencia)
      .filtro(Opcao(n.cheques, "Incluir Cheques a Pagar do Período"))
      .filtro(::qv::reports::Periodo(n.periodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Movimentos(n.movimento))
      .filtro(Radio(n.ordem, "Ordenar por", {{"Data", Variant(0)}, {"Fornecedor", Variant(1)}}, 0, 2))
      .filtro(Radio(n.tipo, "Tipo", {{"Sintético", Variant(0)}, {"Analítico", Variant(1)}}, 0, 2))
      .filtro(Status(n.conta, "Tipo Conta"))
      .filtro(Fornecedor(n.fornecedor, "Filtrar Fornecedor", "edtbtnCodExFornecedor"))
      .filtro(Centros(n.centro, "Filtrar Centro Custo"))
      .filtro(Contas(n.plano, "Filtrar Plano de Contas"))
      .filtro(std::move(cnpj))
      .checa([n](Estado e) { return e.Marcado(n.cnpj) && e.Marcados(n.cnpj).empty(); },
             "Selecione algum CNPJ para continuar!");
  using namespace qv::data;
  // The counterpart of CampoEmpresas: NOMEFORNECEDOR, DATAPAGAMENTO and MOTIVOBAIXA stand where
  // the single-company report has RAZAO, PAGAMENTO and MOTIVOBAIXADO. NOMEFANTASIA and CODEMPRESA
  // are added for the grouping by company.
  def.campos({{"VENCIMENTO", ftDate},          {"DATATITULO", ftDate},          {"NUMEROTITULO", ftString, 20},
              {"CODFORNECEDOR", ftInteger},    {"NOMEFORNECEDOR", ftString, 120}, {"CODIGOPLANO", ftString, 60},
              {"VALOR", ftFloat},              {"DESCRICAO", ftString, 60},     {"CODPLANOCONTA", ftInteger},
              {"DATAPAGAMENTO", ftDate},       {"VALORPAGO", ftFloat},          {"MOTIVOBAIXA", ftString, 120},
              {"ORIGEMDOCUMENTO", ftString, 120}, {"DESCRICAOPLANO", ftString, 120}, {"NOMEFANTASIA", ftString, 80},
              {"CODEMPRESA", ftInteger}});
  Variantes(def, n);
  return def
      .aoMudar([n](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // The shared handler runs first for every filter; what follows concerns only the companies
        // box, which the other dialog does not have.
        AoMudar(d, filtro, n);
        // Ticked, the companies list marks the logged company when it is the current row.
        if (filtro == n.cnpj && d.Marcado(n.cnpj))
          if (auto* grade = d.findChild<QListWidget*>("grCnpj")) {
            // With no current row the first one is taken, and item(0) is null for an empty list,
            // hence the test below. The row is marked only when its stored key is the logged
            // company's id; any other row is left as it was.
            QListWidgetItem* atual = grade->currentItem() ? grade->currentItem() : grade->item(0);
            if (atual && atual->data(Qt::UserRole).toLongLong() == qv::core::SessaoAtiva().IDEmpresa())
              atual->setCheckState(Qt::Checked);
          }
      })
      .aoCriar([n](TForm_Rel_Declarativo& d) {
        // A network of one company has nothing to choose.
        auto* grade = d.findChild<QListWidget*>("grCnpj");
        auto* caixa = d.findChild<QCheckBox*>(QString::fromStdString(n.cnpj));
        // The whole parent panel is hidden, not just the box. With the box unticked, FiltroEmpresa
        // keeps to the logged company, so the report still works without the choice.
        if (grade && caixa && grade->count() < 2) caixa->parentWidget()->setVisible(false);
      })
      .build();
}

}  // namespace titulos_pagar

ReportDef DefRelTitulosPagar() { return titulos_pagar::DefineUmaEmpresa(); }
ReportDef DefRelTitulosPagarEmpresas() { return titulos_pagar::DefineEmpresas(); }

}  // namespace qv::reports
