// "Resultado Econômico": the logged company's half-year result, one column per month of the chosen
// semester, pivoted on the client from the server's monthly amounts, with the net revenue, the
// operating and the net profit computed as single header lines.
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/ResultadoEconomico.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QString>

#include <memory>

namespace qv::reports {

namespace resultado {

using qv::data::Currency;

bool Calculada(int codigo) { return codigo == 3 || codigo == 6 || codigo == 8; }

// Turns one row per account and month into one line per account with six month amounts. Rows
// belong to the same line when code, operation, parent and account agree, and repeated months add
// up: 100 and 50 for the same account in March give 150 in the third column. Lines keep the order
// of their first row.
std::vector<Linha> Pivota(const std::vector<Resposta>& resposta) {
  std::vector<Linha> linhas;
  // An empty answer must stay empty: with the three computed lines added, Prepara could no longer
  // tell that there is nothing to print.
  if (resposta.empty()) return linhas;
  // Names that differ only in case count as the same account; comparing through QString makes this
  // hold for accented letters too.
  const auto igual = [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
  };
  for (const Resposta& r : resposta) {
    auto it = std::find_if(linhas.begin(), linhas.end(), [&](const Linha& l) {
      return l.codigo == r.codigo && l.operacao == r.operacao && igual(l.pai, r.pai) && igual(l.conta, r.conta);
    });
    // Inserting can move the vector's storage, so the iterator is taken again from the insert
    // call.
    if (it == linhas.end()) it = linhas.insert(linhas.end(), Linha{});
    // The texts are set again on each matching row, so the spelling of the last one stays. The
    // result name is not part of the key and follows the same rule.
    it->codigo = r.codigo;
    it->resultado = r.resultado;
    it->pai = r.pai;
    it->operacao = r.operacao;
    it->conta = r.conta;
    // Maps a month to its place in the semester: March gives (3 - 1) % 6 = 2 and September (9 - 1)
    // % 6 = 2, the same column. The two halves would therefore mix if the query did not limit the
    // months to one semester. A month outside 1 to 12 adds no amount, though its line remains.
    if (r.mes >= 1 && r.mes <= 12) it->meses[static_cast<std::size_t>((r.mes - 1) % 6)] += r.valor;
  }
  // The computed lines go in with zero months, only so that each has a row to print its header
  // from; the index set in Prepara later moves them to their place by code.
  linhas.push_back({3, "RECEITA LIQUIDA", {}, 0, {}, {}});
  linhas.push_back({6, "LUCRO OPERACIONAL", {}, 0, {}, {}});
  linhas.push_back({8, "LUCRO LÍQUIDO", {}, 0, {}, {}});
  return linhas;
}

// Sums the accounts into a table indexed by code minus one and by month. Codes outside 1 to 8 are
// left out, as they have no row in it.
Totais Totaliza(const std::vector<Linha>& linhas) {
  Totais t{};
  for (const Linha& l : linhas)
    if (l.codigo >= 1 && l.codigo <= 8 && !Calculada(l.codigo))
      for (std::size_t m = 0; m < 6; ++m) t[static_cast<std::size_t>(l.codigo - 1)][m] += l.meses[m];
  for (std::size_t m = 0; m < 6; ++m) {
    // The order matters, because each result uses the one before. With 1000, 100, 300, 200 and 50
    // in codes 1, 2, 4, 5 and 7, code 3 is 1000 - 100 = 900, code 6 is 900 - 500 = 400 and code 8
    // is 400 - 50 = 350. Deductions are subtracted as they come, so a positive amount lowers the
    // result.
    t[2][m] = t[0][m] - t[1][m];
    t[5][m] = t[2][m] - (t[3][m] + t[4][m]);
    t[7][m] = t[5][m] - t[6][m];
  }
  return t;
}

namespace {

constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kAnswer = "cdsDadosConsulta";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Index 1 is the second semester and any other index counts as the first. The month binding and
// the month captions make the same test and must agree with this one.
std::string Semestre(Estado e) { return e.Indice(kPeriodo) == 1 ? "2º Semestre" : "1º Semestre"; }

report::DataReport Layout() {
  TOpcoesQuadro opcoes;
  opcoes.paisagem = true;
  report::DataReport r = ppRelatorio("Resultado Econômico", opcoes);
  // The filter label gets the name under which the definition supplies the semester caption.
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = "ppLabel2";
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas = {{"", "DESCICAOPLANOCONTAS", 3}};
  for (int m = 1; m <= 6; ++m) colunas.push_back({"", "MES" + std::to_string(m) + "SEMESTRE", 1.3, kMoeda, d});
  Colunas(r, colunas);
  // The month captions are the semester's, set at run time.
  report::Band& cabecalho = *r.frame.FindBand("ppHeaderBand");
  // The header labels are renamed to the names Prepara looks for when it writes the months.
  for (int m = 1; m <= 6; ++m)
    if (report::Element* c = cabecalho.Find("ppLabelMES" + std::to_string(m) + "SEMESTRE"))
      c->name = "pplMes" + std::to_string(m) + "Semestre";
  // This group must be added before the parent account's, because Prepara reaches them as groups 0
  // and 1.
  report::Group& linha = AdicionaGrupo(r, "RESULTADOECONOMICO", "");
  linha.keepTogether = true;
  linha.footer.visible = false;
  linha.footer.elements.clear();
  report::Element& nome = *linha.header.Find("ppDBTextGrupoRESULTADOECONOMICO");
  const report::Element* primeira = r.detail.Find("ppDBTextMES1SEMESTRE");
  // The group name is narrowed to end 4 before the first month column, so that it does not run
  // into the totals placed on the same row.
  nome.w = primeira ? primeira->x - nome.x - 4 : nome.w;
  for (int m = 1; m <= 6; ++m) {
    const report::Element* coluna = r.detail.Find("ppDBTextMES" + std::to_string(m) + "SEMESTRE");
    if (!coluna) continue;
    // One empty label per month, lined up with the detail column below it; the header callback set
    // in Prepara fills in the text.
    linha.header.Label("pplTotalResultadoEconomicoMes" + std::to_string(m), coluna->x, nome.y, coluna->w, nome.h, "",
                       nome.font, d);
  }
  linha.header.height += 2;
  // The band has just grown by 2, which leaves room for the line under the texts. It is named so
  // that the callback can hide it on computed lines.
  linha.header.Line(0, linha.header.height - 1, r.frame.ContentWidth(), linha.header.height - 1).name =
      "ppLineResultado";
  report::Group& pai = AdicionaGrupo(r, "DESCRICAOPLANOPAI", "");
  pai.keepTogether = true;
  pai.footer.visible = false;
  pai.footer.elements.clear();
  return r;
}

// Resposta is filled by position, so the order of the values here must follow its fields and not
// the order of the columns in the answer.
std::vector<Resposta> LeResposta(qv::data::DataSet& d) {
  std::vector<Resposta> r;
  for (d.First(); !d.Eof(); d.Next())
    r.push_back({qv::text::Estreito<int>(d.FieldByName("CODRESULTADOECONOMICO").AsInteger(), "CODRESULTADOECONOMICO"),
                 d.FieldByName("RESULTADOECONOMICO").AsString(), d.FieldByName("DESCRICAOPLANOPAI").AsString(),
                 d.FieldByName("CODOPERACAO").AsInteger(),
                 qv::text::Estreito<int>(d.FieldByName("MESOPERACAO").AsInteger(), "MESOPERACAO"),
                 d.FieldByName("DESCICAOPLANOCONTAS").AsString(), d.FieldByName("VALOR").AsCurrency()});
  return r;
}

// A computed line gets only its code and name. Its months stay unset, since its amounts are
// printed from the totals table in the group header.
void Escreve(const std::vector<Linha>& linhas, qv::data::DataSet& d) {
  using qv::data::Variant;
  for (const Linha& l : linhas) {
    d.Append();
    d.FieldByName("CODRESULTADOECONOMICO").SetValue(Variant(l.codigo));
    d.FieldByName("RESULTADOECONOMICO").SetAsString(l.resultado);
    if (!Calculada(l.codigo)) {
      d.FieldByName("DESCRICAOPLANOPAI").SetAsString(l.pai);
      d.FieldByName("CODOPERACAO").SetValue(Variant(l.operacao));
      d.FieldByName("DESCICAOPLANOCONTAS").SetAsString(l.conta);
      for (std::size_t m = 0; m < 6; ++m)
        d.FieldByName("MES" + std::to_string(m + 1) + "SEMESTRE").SetValue(Variant(l.meses[m].ToDouble()));
    }
    d.Post();
  }
}

// Reads the line code of the row being printed; the callbacks in Prepara decide by it what to
// show.
int Codigo(const report::IRowSource& rows, int row) {
  return qv::text::Estreito<int>(rows.At(row, "CODRESULTADOECONOMICO").number, "CODRESULTADOECONOMICO");
}

// Pivots the answer, sorts the lines, totals them and sets the run-time captions.
void Prepara(ExecucaoRelatorio& x) {
  // Escreve appends, so rows left from an earlier run have to go first or they would be printed
  // again.
  if (x.dados.Active()) x.dados.EmptyDataSet();
  const std::vector<Linha> linhas = Pivota(LeResposta(x.Alvo(kAnswer)));
  if (linhas.empty()) return;
  // The rows are written with the computed lines last; sorting by code then puts 3 between 2 and
  // 4, and so on.
  Escreve(linhas, x.dados);
  // Each parent account once under its line, whatever the answer's order.
  x.dados.SetIndexFieldNames("CODRESULTADOECONOMICO;DESCRICAOPLANOPAI");
  // In the second semester the first column takes kMeses[6 + 1 - 1], which is "Julho"; in the
  // first it takes kMeses[0], "Janeiro".
  const int deslocamento = x.dialogo.Indice(kPeriodo) == 1 ? 6 : 0;
  report::Band& cabecalho = *x.layout.frame.FindBand("ppHeaderBand");
  for (int m = 1; m <= 6; ++m)
    if (report::Element* c = cabecalho.Find("pplMes" + std::to_string(m) + "Semestre"))
      c->text = kMeses[deslocamento + m - 1];
  // The callback stored in the layout is used after this function has returned, so it shares
  // ownership of the totals and does not refer to a local.
  auto totais = std::make_shared<const Totais>(Totaliza(linhas));
  report::Group& linha = x.layout.groups[0];
  linha.headerStyle = [totais](report::Band& b, const report::IRowSource& rows, int row) {
    const int codigo = Codigo(rows, row);
    // Visibility is set on each call, not just switched off, so a header that follows a computed
    // line gets its separator back.
    if (report::Element* separador = b.Find("ppLineResultado")) separador->visible = !Calculada(codigo);
    if (codigo < 1 || codigo > 8) return;  // no totals of a line the report does not know
    for (std::size_t m = 0; m < 6; ++m)
      if (report::Element* e = b.Find("pplTotalResultadoEconomicoMes" + std::to_string(m + 1)))
        e->text = "R$ " + report::FormatNumber((*totais)[static_cast<std::size_t>(codigo - 1)][m].ToDouble(),
                                               "###,###,##0.00");
  };
  // One test hides both the parent header and the detail row, so a computed line prints as its
  // group header alone.
  const auto detalhada = [](const report::IRowSource& rows, int row) { return !Calculada(Codigo(rows, row)); };
  x.layout.groups[1].headerVisible = detalhada;
  x.layout.rowVisible = detalhada;
}

}  // namespace

}  // namespace resultado

ReportDef DefRelResultadoEconomico() {
  using namespace resultado;
  using namespace qv::data;
  using qv::core::tcIgual;
  VarianteDef v;
  v.ligacoes = {{{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                {{}, "MESOPERACAO", ftInteger, qv::core::tcIn,
                 [](Estado e) {
                   return Variant(e.Indice(kPeriodo) == 1 ? "( 7 , 8 , 9 , 10 , 11 , 12 )" : "( 1 , 2 , 3 , 4 , 5 , 6 )");
                 },
                 {}},
                {{}, "ANOOPERACAO", ftInteger, tcIgual, Inteiro(kPeriodo), {}}};
  // The monthly answer goes into a dataset of its own, because its rows have one month each while
  // the report's rows have six; Prepara reads from this one and writes to the other.
  v.alvos = {{kAnswer,
              {{"CODRESULTADOECONOMICO", ftInteger},
               {"RESULTADOECONOMICO", ftString, 30},
               {"DESCRICAOPLANOPAI", ftString, 60},
               {"CODOPERACAO", ftInteger},
               {"MESOPERACAO", ftInteger},
               {"ANOOPERACAO", ftInteger},
               {"DESCICAOPLANOCONTAS", ftString, 60},
               {"VALOR", ftFloat}},
              -1,
              {}}};
  v.membroAlvos = [](TConsulta& q, ExecucaoRelatorio& x) { return q.Rel_Resultado_Economico(x.Alvo(kAnswer)); };
  v.titulo = "Resultado Econômico";
  // For the second semester of 2020 this reads "2º Semestre do Ano de: 2020".
  v.legendas = {{"ppLabel2",
                 {Peca([](Estado e) { return Semestre(e) + " do Ano de: " + std::to_string(e.Inteiro(kPeriodo)); })},
                 ""}};
  std::vector<CampoDef> campos = {{"CODRESULTADOECONOMICO", ftInteger},
                                  {"RESULTADOECONOMICO", ftString, 30},
                                  {"DESCRICAOPLANOPAI", ftString, 60},
                                  {"CODOPERACAO", ftInteger},
                                  {"DESCICAOPLANOCONTAS", ftString, 60}};
  // The names built here must match those in Layout and Escreve: MES1SEMESTRE to MES6SEMESTRE.
  for (int m = 1; m <= 6; ++m) campos.push_back({"MES" + std::to_string(m) + "SEMESTRE", ftFloat});
  // Prepara is attached to run after the query, since it needs the monthly answer; until then the
  // report's own dataset has no lines and the month headings are blank.
  return DefRelatorio("TForm_Rel_Resultado_Economico", "Resultado Econômico")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(ComRotulos(SemestreAno(kPeriodo, "Período", "cbSemestre", "sedtAno"), "Semestre", "Ano"))
      .campos(std::move(campos))
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .depoisConsulta(Prepara)
      .build();
}

}  // namespace qv::reports
