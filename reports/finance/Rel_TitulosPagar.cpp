// "Títulos a Pagar": the company's payable titles of a period by issue, due or payment date, all,
// open, paid or written off, for one supplier, cost centre and set of accounts; synthetic (one line
// a title, optionally with its description and the period's cheques payable and a grand total of
// both) or analytic (two lines a title, grouped by supplier or by date, with group totals).
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace qv::reports {

namespace titulos_pagar {

using qv::data::Currency;
using qv::data::Variant;

// These names join the parts of the window: the filter definitions, the Estado lookups in the
// conditions, and the findChild calls. A radio button is found as its group's name, an underscore
// and its index, so the third movement button is rgmovimento_2.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kMovimento = "rgmovimento";
constexpr const char* kConta = "rgconta";
constexpr const char* kFornecedor = "ckFornecedor";
constexpr const char* kCentro = "ckcentrocusto";
constexpr const char* kPlano = "ckPlanocontas";
constexpr const char* kOrdem = "rgOrderData";
constexpr const char* kTipo = "rgtipo";
constexpr const char* kCheques = "cbFiltrarChequesPagar";
constexpr const char* kDescricao = "cbExibeDescricaoTituloSintetico";
// Positive and negative patterns, parted by the semicolon. It is the format of the money columns
// unless a layout passes its own for VALOR.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The values equal the button positions of the rgconta radio, because they are compared with
// Indice(kConta) directly: 0 Todas, 1 à Pagar, 2 Pagas, 3 Baixadas. Reordering either side alone
// would pair the statuses with the wrong layouts and filters.
enum Status { Todas, APagar, Pagas, Baixadas };

// One movement and status row of the layout matrix: both kinds, both orders. Columns are captions,
// each naming its field through the caption table unless written "Caption=FIELD".
struct LinhaMatriz {
  // Position of the button in rgmovimento: 0 issue date, 1 due date, 2 payment or write-off date.
  // It also indexes the text table in Periodo and the group keys in LayoutAnalitico.
  int movimento;
  Status status;
  // In each pair, index 0 is the order by date and 1 the order by supplier, the same numbers as
  // Indice(kOrdem). The id is used as it stands for the layout without descriptions; Define
  // appends "_Com_Descricao" for the one with them.
  std::array<const char*, 2> sintetico;  // layout ids: Data, Fornecedor
  std::array<const char*, 2> subtitulo;
  std::array<const char*, 2> subtituloAnalitico;
  const char* subRelatorio;              // the cheque sub-report's movement and status
  // Captions parted by '|', split by Partes and turned into columns by Coluna. A caption missing
  // from Coluna's table must carry its field after '='.
  std::array<const char*, 2> colunasSinteticas;
  // The "Total:" field; empty: none. It adds the amount column shown above it, paid lists their
  // paid amounts.
  const char* somaSintetica;
  // Plain field names, not captions: LayoutSintetico puts them under the titles' columns by
  // position, so their order has to follow colunasSinteticas.
  const char* colunasCheques;
  std::array<const char*, 2> analitico;  // layout ids: Data, Fornecedor
  std::array<const char*, 2> colunasAnaliticas;
  // It also gives the analytic summary its second row, "Total Geral Pago:".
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
   {"Titulo|Fornecedor|Origem Documento|Plano Contas|Vencimento|Pagamento|Valor|Valor Pago",
    "Titulo|Movimento|Vencimento|Origem Documento|Pagamento|Plano de Contas|Valor|Valor Pago"}, true},
  {0, APagar, {"ppRel_Sintetico_Data_Movimento_Apagar", "ppRel_Sintetico_For_Movimento_Apagar"},
   {"Movimento - À Pagar - Data", "Movimento - À Pagar - Fornecedor"},
   {"Movimento - À Pagar - Data", "Movimento - À Pagar - Fornecedor"}, "MovApagar",
   {"Movimento|Vencimento|Número Título|Fornecedor|Valor", "Movimento|Vencimento|Número Título|Fornecedor|Valor"},
   "VALOR", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Movimento_Apagar", "ppRel_Analitico_For_Movimento_Apagar"},
   {"Titulo|Movimento|Vencimento|Origem Documento|Fornecedor|Plano de Contas|Valor",
    "Titulo|Movimento|Vencimento|Origem Documento|Plano de Contas|Valor"}, false},
  {0, Pagas, {"ppRel_Sintetico_Data_Movimento_Pagas", "ppRel_Sintetico_For_Movimento_Pagas"},
   {"Movimento - Pagas - Data", "Movimento - Pagas - Fornecedor"},
   {"Movimento - Pagas  - Data", "Movimento - Pagas - Fornecedor"}, "MovPagas",
   {"Movimento|Vencimento|Número Título|Fornecedor|Valor Pago", "Movimento|Vencimento|Número Título|Fornecedor|Valor=VALORPAGO"},
   "VALORPAGO", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Movimento_Pagas", "ppRel_Analitico_For_Movimento_Pagas"},
   {"Titulo|Fornecedor|Origem Documento|Plano Contas|Vencimento|Pagamento|Valor|Valor Pago",
    "Titulo|Movimento|Vencimento|Pagamento|Origem Documento|Plano de Contas|Valor|Valor Pago"}, true},
  {0, Baixadas, {"ppRel_Sintetico_Data_Movimento_Baixada", "ppRel_Sintetico_For_Movimento_Baixada"},
   {"Movimento - Baixadas - Data", "Movimento - Baixadas - Fornecedor"},
   {"Movimento - Baixadas  - Data", "Movimento - Baixadas - Fornecedor"}, "MovBaixadas",
   {"Movimento|Vencimento|Número Título|Fornecedor", "Movimento|Vencimento|Número Título|Fornecedor"},
   "", "MOVIMENTO|BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO",
   {"ppRel_Analitico_Data_Movimento_Baixadas", "ppRel_Analitico_For_Movimento_Baixadas"},
   {"Titulo|Fornecedor|Origem Documento|Vencimento|Pagamento|Valor|Motivo Baixa",
    "Titulo|Movimento|Vencimento|Pagamento|Origem Documento|Valor|Motivo Baixa"}, false},
  {1, APagar, {"ppRel_Sintetico_Data_Vencimento_Apagar", "ppRel_Sintetico_For_Vencimento_Apagar"},
   {"Vencimento - À Pagar - Data", "Vencimento - À Pagar - Fornecedor"},
   {"Vencimento - À Pagar - Data", "Vencimento - À Pagar - Fornecedor"}, "VencApagar",
   {"Vencimento|Número Título|Fornecedor|Valor", "Vencimento|Número Título|Fornecedor|Valor"},
   "VALOR", "BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Vencimento_Apagar", "ppRel_Analitico_For_Vencimento_Apagar"},
   {"Titulo|Movimento|Fornecedor|Origem Documento|Plano de Contas|Valor",
    "Titulo|Movimento|Vencimento|Origem Documento|Plano de Contas=CODIGOPLANO|Valor"}, false},
  {1, Pagas, {"ppRel_Sintetico_Data_Vencimento_Pagas", "ppRel_Sintetico_For_Vencimento_Pagar"},
   {"Vencimento - Pagas - Data", "Vencimento - Pagas - Fornecedor"},
   {"Vencimento - Pagas - Data", "Vencimento - Pagas - Fornecedor"}, "VencPagas",
   {"Vencimento|Número Título|Fornecedor|Valor Pago", "Vencimento|Número Título|Fornecedor|Valor Pago"},
   "VALORPAGO", "BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Vencimento_Pagas", "ppRel_Analitico_For_Vencimento_Pagas"},
   {"Titulo|Fornecedor|Origem Documento|Plano Contas|Movimento|Pagamento|Valor|Valor Pago",
    "Titulo|Movimento|Vencimento|Origem Documento|Pagamento|Plano de Contas|Valor|Valor Pago"}, true},
  {1, Baixadas, {"ppRel_Sintetico_Data_Vencimento_Baixada", "ppRel_Sintetico_For_Vencimento_Baixada"},
   {"Vencimento - Baixadas - Data", "Vencimento -Baixadas - Fornecedor"},
   {"Vencimento - Baixadas - Data", "Vencimento -Baixadas - Fornecedor"}, "VencBaixadas",
   {"Vencimento|Número Título|Fornecedor", "Vencimento|Número Título|Fornecedor"},
   "", "BOMPARA|NUMEROCHEQUE|NOMEFAVORECIDO",
   {"ppRel_Analitico_Data_Vencimento_Baixadas", "ppRel_Analitico_For_Vencimento_Baixadas"},
   {"Titulo|Fornecedor|Origem Documento|Movimento|Pagamento|Valor|Motivo Baixa",
    "Titulo|Movimento|Vencimento|Pagamento|Origem Documento|Valor|Motivo Baixa"}, false},
  {2, Pagas, {"ppRel_Sintetico_Data_Pagamento_Pagas", "ppRel_Sintetico_For_Pagamento_Pagas"},
   {"Pagamento - Pagas - Data", "Pagamento - Pagas - Fornecedor"},
   {"Pagamento - Pagas - Data", "Pagamento - Pagas - Fornecedor"}, "PagamPagas",
   {"Pagamento|Número Título|Fornecedor|Valor Pago", "Pagamento|Número Título|Fornecedor|Valor Pago"},
   "VALORPAGO", "PAGAMENTO|NUMEROCHEQUE|NOMEFAVORECIDO|VALOR",
   {"ppRel_Analitico_Data_Pagamento_Pagas", "ppRel_Analitico_For_Pagamento_Pagas"},
   {"Titulo|Fornecedor|Origem Documento|Plano Contas|Movimento|Vencimento|Valor Pg=VALORPAGO|Valor",
    "Titulo|Movimento|Vencimento|Pagamento|Origem Documento|Plano de Contas|Valor|Valor Pago"}, true},
  {2, Baixadas, {"ppRel_Sintetico_Data_Pagamento_Baixada", "ppRel_Sintetico_For_DataBaixa_Baixada"},
   {"Baixa - Baixadas - Data", "Baixa -Baixadas - Fornecedor"},
   {"Baixa - Baixadas - Data", "Baixa - Baixadas - Fornecedor"}, "PagamBaixadas",
   {"Pagamento|Número Título|Fornecedor", "Data Baixa=PAGAMENTO|Número Título|Fornecedor"},
   "", "PAGAMENTO|NUMEROCHEQUE|NOMEFAVORECIDO",
   {"ppRel_Analitico_Data_Pagamento_Baixadas", "ppRel_Analitico_For_Pagamento_Baixadas"},
   {"Titulo|Fornecedor|Origem Documento|Movimento|Vencimento|Valor|Motivo Baixa",
    "Titulo|Movimento|Vencimento|Pagamento|Origem Documento|Valor|Motivo Baixa"}, false},
}};
// clang-format on

std::vector<std::string> Partes(const std::string& s) {
  // Cuts at each '|' and keeps what follows the last one. "BOMPARA|VALOR" finds the bar at 7,
  // stores the first 7 characters, goes on from 8 and stores "VALOR" after the loop. An empty text
  // gives an empty list, and a bar at the very end adds no empty part.
  std::vector<std::string> r;
  std::size_t i = 0;
  for (std::size_t j; (j = s.find('|', i)) != std::string::npos; i = j + 1) r.push_back(s.substr(i, j - i));
  if (i < s.size()) r.push_back(s.substr(i));
  return r;
}

// Fields treated as money: they get a currency format, right alignment and a middle width. Both
// titles and cheques use VALOR.
bool Moeda(const std::string& campo) { return campo == "VALOR" || campo == "VALORPAGO"; }
// Fields centred as dates. The names come from two datasets: DATATITULO and VENCIMENTO are the
// titles', MOVIMENTO and BOMPARA the cheques', and PAGAMENTO occurs in both.
bool Data(const std::string& campo) {
  return campo == "DATATITULO" || campo == "VENCIMENTO" || campo == "PAGAMENTO" || campo == "MOVIMENTO" ||
         campo == "BOMPARA";
}

// Builds one column from a matrix entry. formatoValor reaches VALOR alone; VALORPAGO keeps kMoeda
// whatever the caller passes.
TColuna Coluna(const std::string& parte, const std::string& formatoValor = kMoeda) {
  // Captions are matched exactly, accents included. Two captions may share a field, as "Plano
  // Contas" and "Plano de Contas" both give DESCRICAOPLANO.
  static const std::map<std::string, std::string> campos = {
      {"Titulo", "NUMEROTITULO"},     {"Número Título", "NUMEROTITULO"},     {"Movimento", "DATATITULO"},
      {"Vencimento", "VENCIMENTO"},   {"Pagamento", "PAGAMENTO"},            {"Fornecedor", "RAZAO"},
      {"Origem Documento", "ORIGEMDOCUMENTO"}, {"Plano Contas", "DESCRICAOPLANO"}, {"Plano de Contas", "DESCRICAOPLANO"},
      {"Valor", "VALOR"},             {"Valor Pago", "VALORPAGO"},           {"Motivo Baixa", "MOTIVOBAIXADO"}};
  const auto igual = parte.find('=');
  TColuna c;
  // Without '=' the position is npos, and substr then takes the whole entry as the caption. "Valor
  // Pg=VALORPAGO" gives the caption "Valor Pg" and the field VALORPAGO.
  c.legenda = parte.substr(0, igual);
  // at() throws std::out_of_range for a caption that is neither in the table nor written with '=',
  // so a misspelt matrix entry fails when its layout is built.
  c.campo = igual != std::string::npos ? parte.substr(igual + 1) : campos.at(parte);
  const bool nome = c.campo == "RAZAO" || c.campo == "NOMEFAVORECIDO" || c.campo == "DESCRICAOPLANO" ||
                    c.campo == "MOTIVOBAIXADO";
  // Relative widths: 3 for names and long texts, 1.4 for money, 1.2 for the rest.
  // "Vencimento|Número Título|Fornecedor|Valor" gives 1.2, 1.2, 3 and 1.4, which is 6.8 in all.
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

// Adds a sum to the band, placed exactly under the detail column of the same field and with that
// column's format. Colunas must have run on the report first, since the column is looked up by the
// name "ppDBText" plus the field. If it isn't found, the sum goes to the right edge, 116 wide, in
// kMoeda. The height is taken from the bottom of the band, so the band's height must be set before
// the call; the caller may move the returned element.
report::Element& Soma(report::Band& b, const report::DataReport& r, const std::string& nome, const std::string& campo,
                      report::Element::Scope escopo) {
  const report::Element* coluna = r.detail.Find("ppDBText" + campo);
  const double w = r.frame.ContentWidth();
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
    // The cost-centre line starts at 93 and is 14 high, so it ends at 107; a title band lower than
    // 110 would cut it or leave it without a margin.
    t->height = std::max(t->height, 110.0);
    t->Label("ppLabelSubtitulo", 160, 62, w - 320, 14, subtitulo, report::Font{"Segoe UI", 10, true, false},
             report::Align::Center);
    // This label and the next start blank and are filled at run time by the captions of
    // LinhaPeriodo and LinhaCentroCusto, which find them by name. Renaming a label here means
    // renaming it there.
    t->Label("ppLabelPeriodo", 160, 78, w - 320, 14, " ").align = report::Align::Center;
    t->Label("ppLabelCentroCusto", 160, 93, w - 320, 14, " ").align = report::Align::Center;
  }
  return r;
}

// A detail line "Descrição:" and the title's description under the columns.
void LinhaDescricao(report::DataReport& r) {
  // Call it after Colunas: it makes the finished detail band one row taller and stretches the
  // background shape to match, so that the shading covers both rows of a title.
  const double linha = report::MmToPx(4.5);
  r.detail.height += linha;
  if (report::Element* fundo = r.detail.Find("ppShapeDetalhe")) fundo->h = r.detail.height;
  r.detail.Label("ppLabelDescricao", 4, linha + 1, 70, linha - 2, "Descrição:", kNegrito);
  r.detail.Label("ppDBTextDESCRICAO", 76, linha + 1, r.frame.ContentWidth() - 80, linha - 2, "").field = "DESCRICAO";
}

// Builds one synthetic layout: the titles with their total, then a sub-report of cheques aligned
// with the same columns. The sub-report and its combined total start hidden, and the cheque
// subquery set up in Define reveals the total once it has rows.
report::DataReport LayoutSintetico(const LinhaMatriz& m, int ordem, bool descricao) {
  report::DataReport r = Quadro("Contas à Pagar - Sintético ", m.subtitulo[ordem], false);
  std::vector<TColuna> colunas;
  for (const auto& p : Partes(m.colunasSinteticas[ordem])) colunas.push_back(Coluna(p));
  Colunas(r, colunas);
  if (descricao) LinhaDescricao(r);
  // Written-off rows name no field to total, so the summary gets neither a sum nor the "Total:"
  // caption.
  const std::string soma = m.somaSintetica;
  ResumoTotais(r, soma.empty() ? std::vector<std::string>{} : std::vector<std::string>{soma}, soma.empty() ? "" : "Total:");
  // The cheques of the period, under the titles' columns; hidden until cheques come.
  std::vector<TColuna> cheques;
  const auto partes = Partes(m.colunasCheques);
  for (std::size_t i = 0; i < partes.size(); ++i) {
    // Each cheque column starts as a copy of the title column in the same position, to inherit its
    // width. Caption, field, format and alignment are then set again from the cheque's own field,
    // since those of the title column describe another value.
    TColuna c = i < colunas.size() ? colunas[i] : TColuna{};
    c.legenda.clear();
    c.campo = partes[i];
    c.formato = Moeda(c.campo) ? kMoeda : "";
    c.alinhamento = Moeda(c.campo) ? report::Align::Right : Data(c.campo) ? report::Align::Center : report::Align::Left;
    // With fewer cheque columns than title columns, the last one also takes the weights to its
    // right, so both tables keep the same total. Three cheque columns under weights 1.2, 1.2, 3
    // and 1.4 would leave the last with 3 + 1.4 = 4.4.
    if (i + 1 == partes.size() && partes.size() < colunas.size())  // the payee stretches over the rest
      for (std::size_t k = i + 1; k < colunas.size(); ++k) c.peso += colunas[k].peso;
    cheques.push_back(c);
  }
  report::DataReport& sub = SubRelatorio(r, "Cheques à Pagar - Sintético ", cheques);
  // The cheques continue under the titles' headings, so the sub-report's own header, whose
  // captions were cleared above, isn't shown.
  if (report::Band* h = sub.frame.FindBand("ppHeaderBand")) h->visible = false;
  const bool baixadas = m.status == Baixadas;
  // The cheques are totalled by VALOR even where the titles are totalled by VALORPAGO; the cheque
  // dataset has no paid amount of its own.
  ResumoTotais(sub, baixadas ? std::vector<std::string>{} : std::vector<std::string>{"VALOR"}, baixadas ? "" : "Total:");
  if (!baixadas) {
    report::Band& s = *sub.summary;
    // Makes room below the cheques' total for the line that adds titles and cheques. The position
    // is taken from the new height, so the band must grow before y is computed.
    s.height += report::MmToPx(5);
    const double w = r.frame.ContentWidth();
    const double y = s.height - 16;
    // Both labels stay hidden until the cheque subquery returns rows. Define finds them by these
    // names, and it does so under the same condition, a status other than Baixadas.
    s.Label("ppLabelTotalTitulosCheques", w - 360, y, 200, 14, "Total Titulos e Cheques:", kNegrito,
            report::Align::Right).visible = false;
    s.Label("ppLabelValorTotalTitulosCheques", w - 156, y, 152, 14, "R$ 0,00", kNegrito, report::Align::Right)
        .visible = false;
  }
  report::SubReport& s = r.subreports.back();
  s.visible = false;
  // Composes an identifier from the movement, the order and the description choice. Order by
  // supplier is written "For" for the status Todas and "Forn" for the others: MovTodas with
  // descriptions ends in "MovTodasForComDescricao", VencPagas without them in "VencPagasForn".
  s.report->frame.title = std::string("srChequePagarSintetico") + m.subRelatorio +
                          (ordem == 0 ? "Data" : m.status == Todas ? "For" : "Forn") + (descricao ? "ComDescricao" : "");
  return r;
}

// Builds one analytic layout: two rows a title, a group by date or supplier with its totals, and a
// summary for the whole report. The steps depend on each other: the columns must exist before the
// totals, which copy their positions and formats from them.
report::DataReport LayoutAnalitico(const LinhaMatriz& m, int ordem) {
  const bool baixadas = m.status == Baixadas;
  // Written-off layouts are upright; the others are landscape.
  report::DataReport r = Quadro("Contas à Pagar - Analítico ", m.subtituloAnalitico[ordem], !baixadas);
  const std::string id = m.analitico[ordem];
  // One layout shows VALOR with "R$". Its group and general totals follow, because Soma copies the
  // format from the detail column.
  const std::string formatoValor =
      id == "ppRel_Analitico_Data_Vencimento_Baixadas" ? "R$ #,0.00;-R$ #,0.00" : kMoeda;
  std::vector<TColuna> colunas;
  for (const auto& p : Partes(m.colunasAnaliticas[ordem])) colunas.push_back(Coluna(p, formatoValor));
  Colunas(r, colunas);
  LinhaDescricao(r);
  static const char* const datas[] = {"DATATITULO", "VENCIMENTO", "PAGAMENTO"};
  // By date, the group key is the date the user filtered on: movement 1 groups on VENCIMENTO. By
  // supplier it is the name, RAZAO. The query receives the same order and movement, and rows with
  // equal keys must come together for a group to have a single total.
  const std::string chave = ordem == 0 ? datas[m.movimento] : "RAZAO";
  report::Group& g = AdicionaGrupo(r, chave, "");
  // Replaces whatever AdicionaGrupo put in the footer with this report's own caption and sums. The
  // band's height stays, and Soma places the sums by it.
  g.footer.elements.clear();
  const double w = r.frame.ContentWidth();
  const std::vector<std::string> somas = m.somaPago ? std::vector<std::string>{"VALOR", "VALORPAGO"}
                                                    : std::vector<std::string>{"VALOR"};
  const report::Element* primeira = r.detail.Find("ppDBText" + somas.front());
  // Finds the leftmost of the summed columns, so that the total captions end 4 units before it.
  // The first sum isn't enough: the payment layout by date has "Valor Pg=VALORPAGO" to the left of
  // "Valor", and a caption placed by VALOR would run over the paid total.
  double x = primeira ? primeira->x : w - 120;
  for (const auto& c : somas)
    if (const report::Element* e = r.detail.Find("ppDBText" + c)) x = std::min(x, e->x);
  g.footer.Label("ppLabelTotalGrupo", x - 164, 2, 160, 14, ordem == 0 ? "Total Diário:" : "Total do Fornecedor:",
                 kNegrito, report::Align::Right);
  for (const auto& c : somas) Soma(g.footer, r, "ppDBCalcGrupo" + c, c, report::Element::Scope::Group);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  // One 5 mm row for each sum, plus 4 units for the line on top and the margin.
  s.height = report::MmToPx(5) * static_cast<double>(somas.size()) + 4;
  s.Line(0, 1, w, 1);
  s.Label("ppLabelTotalGeral", x - 164, 5, 160, 14,
          id == "ppRel_Analitico_Data_Vencimento_Apagar" ? "Totais Gerais:" : "Total Geral:", kNegrito,
          report::Align::Right);
  report::Element& valor = Soma(s, r, "ppDBCalcTotalGeralVALOR", "VALOR", report::Element::Scope::Report);
  // Soma puts the element at the bottom of the band, which is the second row when there are two
  // sums; the general total belongs beside its caption at 5.
  valor.y = 5;
  if (m.somaPago) {
    const double y = 5 + report::MmToPx(5);
    s.Label("ppLabelTotalGeralPago", x - 164, y, 160, 14, "Total Geral Pago:", kNegrito, report::Align::Right);
    Soma(s, r, "ppDBCalcTotalGeralVALORPAGO", "VALORPAGO", report::Element::Scope::Report).y = y;
  }
  r.summary = std::move(s);
  return r;
}

// The caption of the period line. The table covers movements 0 and 1 only, so movement 2 must be
// told apart before it is indexed; there the status decides between payment and write-off.
const char* Periodo(const LinhaMatriz& m) {
  static const char* const textos[] = {"Período Movimento: ", "Período Vencimento: "};
  if (m.movimento < 2) return textos[m.movimento];
  return m.status == Baixadas ? "Período Baixa: " : "Período Pagamento: ";
}

// The titles' column the chosen layout totals, plus every cheque, in fixed point.
Currency TotalTitulosECheques(qv::data::DataSet& titulos, qv::data::DataSet& cheques, const std::string& campo) {
  // Walks both datasets from the first row. campo is VALOR or VALORPAGO for the titles, while the
  // cheques count by VALOR. Titles of 100.10 and 200.20 with a cheque of 50.00 give 350.30.
  // Converting each amount before adding keeps binary rounding errors from building up over many
  // rows.
  Currency total;
  for (titulos.First(); !titulos.Eof(); titulos.Next())
    total += Currency::FromDouble(titulos.FieldByName(campo).AsFloat());
  for (cheques.First(); !cheques.Eof(); cheques.Next()) total += Currency::FromDouble(cheques.FieldByName("VALOR").AsFloat());
  // The loops leave both cursors past the last row; they go back to the first so that later
  // readers find the rows again.
  titulos.First();
  cheques.First();
  return total;
}

// Raw() is the amount multiplied by kEscala, so dividing gives reais. The Brazilian locale writes
// a point for thousands and a comma for decimals: 1234.56 becomes "R$ 1.234,56", in the style of
// the label's initial "R$ 0,00".
std::string FormataReais(Currency valor) {
  const double reais = static_cast<double>(valor.Raw()) / static_cast<double>(Currency::kEscala);
  return "R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(reais, 'f', 2).toStdString();
}

std::vector<Ligacao> FiltrosTitulos() {
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::data::ftDate;
  using qv::data::ftInteger;
  using qv::data::ftString;
  // Each entry holds its condition, field, type, comparison and one or two values; the company
  // entry has no condition. One of the three date ranges applies, according to the movement. The
  // status Todas has no entry, so it leaves STATUS unfiltered. The account filter also asks for at
  // least one marked account: ticking the box and marking none brings the titles of all accounts
  // rather than an empty list.
  return {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioIgual(kMovimento, 0), "DATATITULO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kMovimento, 1), "DATAVENCIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kMovimento, 2), "DATAPAGAMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kConta, APagar), "STATUS", ftString, tcIgual, Literal(Variant("A")), {}},
      {RadioIgual(kConta, Pagas), "STATUS", ftString, tcIgual, Literal(Variant("P")), {}},
      {RadioIgual(kConta, Baixadas), "STATUS", ftString, tcIgual, Literal(Variant("B")), {}},
      // The view's CODFORNECEDOR is the supplier's external code; the picked key is CODPESSOA.
      {Marcado(kFornecedor), "CODPESSOA", ftInteger, tcIgual, Chave(kFornecedor), {}},
      {Marcado(kCentro), "CODCENTROCUSTO", ftInteger, tcIgual, ChaveCombo(kCentro), {}},
      {[](Estado e) { return e.Marcado(kPlano) && !e.Marcados(kPlano).empty(); }, "CODPLANOCONTA", ftInteger,
       qv::core::tcIn, ListaMarcados(kPlano), {}},
  };
}

// Mirrors FiltrosTitulos with the cheques' own field names, so that both lists cover the same
// period, status and supplier. Cost centre and accounts have no entry here: with those filters on,
// the titles are narrowed and the cheques are not, which also shows in the combined total.
std::vector<Ligacao> FiltrosCheques() {
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::data::ftDate;
  using qv::data::ftInteger;
  using qv::data::ftString;
  return {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioIgual(kMovimento, 0), "MOVIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kMovimento, 1), "BOMPARA", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kMovimento, 2), "PAGAMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kConta, APagar), "STATUS", ftString, tcIgual, Literal(Variant("A")), {}},
      {RadioIgual(kConta, Pagas), "STATUS", ftString, tcIgual, Literal(Variant("P")), {}},
      {RadioIgual(kConta, Baixadas), "STATUS", ftString, tcIgual, Literal(Variant("B")), {}},
      {Marcado(kFornecedor), "CODFAVORECIDO", ftInteger, tcIgual, Chave(kFornecedor), {}},
  };
}

std::vector<CampoDef> CamposCheques() {
  using namespace qv::data;
  // The names must agree with colunasCheques in the matrix, which the layouts print, and with
  // VALOR, which TotalTitulosECheques reads.
  return {{"CODIGO", ftInteger},       {"CODEMPRESA", ftInteger},     {"STATUS", ftString, 1},
          {"CODFAVORECIDO", ftInteger}, {"NOMEFAVORECIDO", ftString, 60}, {"CODBANCO", ftInteger},
          {"NOMEBANCO", ftString, 60}, {"AGENCIA", ftString, 8},      {"CONTACHEQUE", ftString, 10},
          {"NUMEROCHEQUE", ftString, 10}, {"MOVIMENTO", ftDate},        {"BOMPARA", ftDate},
          {"PAGAMENTO", ftDate},       {"OBSERVACAO", ftMemo},        {"VALOR", ftFloat},
          {"MOTIVOBAIXA", ftString, 120}, {"DESCRICAOCONTAMOV", ftString, 80}};
}

Legenda LinhaPeriodo(const LinhaMatriz& m) {
  // Copied into a string that the lambda captures by value, since the text is put together later,
  // when the report runs with the dates then chosen.
  const std::string rotulo = Periodo(m);
  return {"ppLabelPeriodo",
          {Peca([rotulo](Estado e) { return rotulo + DataCurta(e.Inicio(kPeriodo)) + " até " + DataCurta(e.Fim(kPeriodo)); })},
          ""};
}

Legenda LinhaCentroCusto() {
  // The piece has its own condition, so the cost centre is named only while its box is ticked.
  return {"ppLabelCentroCusto",
          {Peca([](Estado e) { return "Centro de Custo: " + e.Nome(kCentro); }, Marcado(kCentro))},
          ""};
}

// The buttons the movement allows, and the status it selects.
void AcoplaMovimento(TForm_Rel_Declarativo& d) {
  // Looks a status button up by its name, such as rgconta_2 for Pagas.
  auto conta = [&d](int i) { return d.findChild<QRadioButton*>(QString("%1_%2").arg(kConta).arg(i)); };
  const int movimento = d.Indice(kMovimento);
  // The caption of the third movement button serves as memory: the handler in Define sets it to
  // "Pagamento" when Pagas is chosen and to "Baixa" when Baixadas is. The text must therefore
  // match that handler's letter for letter.
  const bool baixa = d.findChild<QRadioButton*>(QString("%1_2").arg(kMovimento))->text() == QStringLiteral("Baixa");
  // The enabled pairs are the nine rows of kMatriz: four statuses by issue date, three by due date
  // without Todas, two by payment date. A pair enabled here without a matrix row would match no
  // variant.
  const std::array<bool, 4> ligados = movimento == 0   ? std::array<bool, 4>{true, true, true, true}
                                      : movimento == 1 ? std::array<bool, 4>{false, true, true, true}
                                                       : std::array<bool, 4>{false, false, true, true};
  for (int i = 0; i < 4; ++i) conta(i)->setEnabled(ligados[static_cast<std::size_t>(i)]);
  // Changing the movement discards the earlier status. After Pagas by issue date, moving to due
  // date selects APagar but leaves the caption "Pagamento", so moving on to the third button
  // selects Pagas again.
  const int escolha = movimento == 0 ? Todas : movimento == 1 ? APagar : baixa ? Baixadas : Pagas;
  conta(escolha)->setChecked(true);
}

// Puts the whole definition together: the filters of the window, the dataset's fields, a variant
// and a layout for each combination of choices, and the handler that keeps the buttons consistent.
ReportDef Define() {
  DefRelatorio def("TForm_Rel_TitulosPagar", "Títulos a Pagar");
  FiltroDef fornecedor = Pesquisa(kFornecedor, "Fornecedor", "edtCodFornecedor", "edtNomeFornecedor", "TPessoa");
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  fornecedor.limpaAntes = true;
  fornecedor.limpaAoCancelar = true;
  // The grid's marked rows feed the CODPLANOCONTA filter; the two fixed conditions below limit
  // which accounts are offered.
  FiltroDef plano = Grade(kPlano, "Plano de Contas", "grPlanoContas", "TPlanoConta");
  plano.fixos = {{"NIVEL", Variant(3)}, {"TIPO", Variant("S")}};
  plano.colunaCodigo = "CODIGOPLANO";
  plano.ocultaGrupo = true;
  // The company's own accounts and cost centres: another company's would only find nothing.
  plano.filtraEmpresa = true;
  FiltroDef centro = ComboClasse(kCentro, "Centro de Custo", "dblcbcentrocusto", "TCentroCusto");
  centro.filtraEmpresa = true;
  centro.padrao = 0;  // ticking it picks the first cost centre
  // The order of the options in each radio is part of the contract, because the rest of the code
  // reads positions: movement and status select the matrix row, Data is order 0, and Sintético is
  // kind 0. A new option goes at the end or needs the matrix and the conditions changed with it.
  def.espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(::qv::reports::Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      // Two columns each: three or four captions side by side overflow the filter panel.
      .filtro(Radio(kMovimento, "Tipo Movimento",
                    {{"Movimento", Variant(0)}, {"Vencimento", Variant(1)}, {"Pagamento", Variant(2)}}, 0, 2))
      .filtro(Radio(kConta, "Conta", {{"Todas", {}}, {"à Pagar", "A"}, {"Pagas", "P"}, {"Baixadas", "B"}}, 0, 2))
      .filtro(std::move(fornecedor))
      .filtro(std::move(centro))
      .filtro(std::move(plano))
      .filtro(Radio(kOrdem, "Ordenar por", {{"Data", Variant(0)}, {"Fornecedor", Variant(1)}}, 0, 2))
      .filtro(Radio(kTipo, "Tipo", {{"Sintético", Variant(0)}, {"Analitico", Variant(1)}}, 0, 2))
      .filtro(Opcao(kCheques, "Incluir Cheques Pagar do Periodo"))
      .filtro(Opcao(kDescricao, "Exibir Descrição do Título Relatório Sintético"));
  using namespace qv::data;
  // One set of fields serves both the synthetic and the analytic query. The fields named by the
  // caption table and by the matrix entries with '=' have to be here, as does DESCRICAO for the
  // second row of a title.
  def.campos({{"VENCIMENTO", ftDate},
              {"DATATITULO", ftDate},
              {"NUMEROTITULO", ftString, 20},
              {"CODFORNECEDOR", ftInteger},
              {"RAZAO", ftString, 60},
              {"CODIGOPLANO", ftString, 10},
              {"VALOR", ftFloat},
              {"DESCRICAO", ftString, 60},
              {"CODPLANOCONTA", ftInteger},
              {"PAGAMENTO", ftDate},
              {"VALORPAGO", ftFloat},
              {"MOTIVOBAIXADO", ftString, 120},
              {"ORIGEMDOCUMENTO", ftString, 30},
              {"DESCRICAOPLANO", ftString, 60}});

  // One variant a layout: analytic first, then synthetic with and without the description.
  for (const LinhaMatriz& m : kMatriz) {
    // The lambdas below outlive this loop. They keep a pointer to the row, which stays valid
    // because kMatriz lives as long as the program.
    const LinhaMatriz* pm = &m;
    auto linha = [pm](Estado e) { return e.Indice(kMovimento) == pm->movimento && e.Indice(kConta) == pm->status; };
    // Nine rows, two orders and three layouts each (one analytic, two synthetic) make 54 variants.
    for (int ordem = 0; ordem < 2; ++ordem) {
      VarianteDef a;
      // The conditions exclude one another: row, kind, order and, for the synthetic kind, the
      // description box each differ in some choice, so no state matches two variants.
      a.quando = [linha, ordem](Estado e) { return linha(e) && e.Indice(kTipo) == 1 && e.Indice(kOrdem) == ordem; };
      a.ligacoes = FiltrosTitulos();
      a.membro = [](TConsulta& q, DataSet& cds, Estado e) {
        return q.Rel_TitulosPagarAnalitico(e.Indice(kOrdem), e.Indice(kMovimento), cds);
      };
      a.layout = m.analitico[ordem];
      a.titulo = "Relação de Títulos a pagar";
      a.legendas = {LinhaPeriodo(m), LinhaCentroCusto()};
      // The layout is registered under the name the variant refers to, and before the variant is
      // moved away, since a.layout is still read here. The lambda copies ordem, which changes with
      // the loop.
      def.layout(a.layout, [pm, ordem] { return LayoutAnalitico(*pm, ordem); });
      def.variante(std::move(a));
      for (bool descricao : {false, true}) {
        VarianteDef s;
        s.quando = [linha, ordem, descricao](Estado e) {
          return linha(e) && e.Indice(kTipo) == 0 && e.Indice(kOrdem) == ordem && e.Marcado(kDescricao) == descricao;
        };
        s.ligacoes = FiltrosTitulos();
        s.membro = [](TConsulta& q, DataSet& cds, Estado e) {
          return q.Rel_TitulosPagarSintetico(e.Indice(kOrdem), e.Indice(kMovimento), cds);
        };
        SubconsultaDef cheques;
        // The cheques are queried only when their box is ticked, and only synthetic variants have
        // this subquery.
        cheques.quando = Marcado(kCheques);
        cheques.campos = CamposCheques();
        cheques.ligacoes = FiltrosCheques();
        cheques.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_Relacao_Cheque_Pagar(cds); };
        // The same condition as in LayoutSintetico: written-off layouts have no amount to total
        // and no labels for it.
        if (m.status != Baixadas) {
          const std::string campo = m.somaSintetica;
          cheques.depois = [campo](ExecucaoRelatorio& x, DataSet& linhas) {
            // Without cheques the combined line stays hidden, as it would only repeat the titles'
            // total.
            if (linhas.IsEmpty() || x.layout.subreports.empty()) return;
            const Currency total = TotalTitulosECheques(x.dados, linhas, campo);
            report::DataReport& sub = *x.layout.subreports.front().report;
            for (auto& e : sub.summary->elements)
              if (e.name == "ppLabelTotalTitulosCheques" || e.name == "ppLabelValorTotalTitulosCheques") e.visible = true;
            // Replaces the label's initial text with the computed sum; this total spans two
            // datasets, so no aggregate of a single band could give it.
            sub.labels["ppLabelValorTotalTitulosCheques"] = FormataReais(total);
          };
        }
        s.subconsultas = {std::move(cheques)};
        // The suffix keeps the two synthetic layouts of one row and order under different names.
        s.layout = std::string(m.sintetico[ordem]) + (descricao ? "_Com_Descricao" : "");
        s.titulo = "Relação de Títulos a pagar";
        s.legendas = {LinhaPeriodo(m), LinhaCentroCusto()};
        def.layout(s.layout, [pm, ordem, descricao] { return LayoutSintetico(*pm, ordem, descricao); });
        def.variante(std::move(s));
      }
    }
  }
  return def
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Renames the third movement button to suit the status. Todas and à Pagar leave the
        // caption as it was, so the last choice between paid and written off is remembered for
        // AcoplaMovimento.
        if (filtro == kConta) {
          auto* terceiro = d.findChild<QRadioButton*>(QString("%1_2").arg(kMovimento));
          if (d.Indice(kConta) == Pagas) terceiro->setText(QStringLiteral("Pagamento"));
          if (d.Indice(kConta) == Baixadas) terceiro->setText(QStringLiteral("Baixa"));
        } else if (filtro == kMovimento) {
          AcoplaMovimento(d);
        } else if (filtro == kTipo) {
          auto* cheques = d.findChild<QCheckBox*>(kCheques);
          // Unticked on each change of kind, not just hidden: a tick left on an invisible box
          // would still count as marked. Going back to synthetic therefore starts without cheques.
          cheques->setChecked(false);
          cheques->setVisible(d.Indice(kTipo) == 0);
        }
      })
      .build();
}

}  // namespace titulos_pagar

// The entry point outside the inner namespace; each call builds a new definition.
ReportDef DefRelTitulosPagar() { return titulos_pagar::Define(); }

}  // namespace qv::reports
