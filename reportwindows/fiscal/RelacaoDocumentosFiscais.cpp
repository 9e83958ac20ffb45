// The relations of the company's fiscal documents that compose their own statements over the
// server's report objects: "Relação de NF-e" and "Relação de NFC-e" (documents by status, a summary
// by CFOP and CST, items by date or by recipient) and "Relação Entrada de Notas" (the supplier
// notes' items, summary and synthetic lists). One builder makes each statement from the
// relation's table of objects, select lists and conditions; the layouts are shared by shape, their
// captions named after the document, their differences in the same table.
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QListView>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace qv::reports {

namespace relacao_documentos_detail {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// A mask of two sections: positive amounts use the part before the semicolon, negative ones the
// part after it, which puts the minus before the currency sign. Several layouts below use a local
// mask without the space after the sign instead, so a change here does not reach every amount
// printed.
constexpr const char* kMoeda = "$ #,0.00;-$ #,0.00";
constexpr const char* kContagem = "#,0;-#,0";

// A status of the radio: its caption, the letter stored on the document ("" for one never sent)
// and the description the layouts and the caption print.
struct StatusDocumento {
  const char* legenda;
  // Compared with the row's letter after that one is trimmed and put in upper case, so it must be
  // written here in upper case and without blanks.
  const char* letra;
  const char* descricao;
};

// The order of this list is part of the dialog: its entries become the status radio's options in
// the same order, and both the status condition and the caption use the radio's index as an index
// into it. An entry added here gets its button and its description together.
constexpr StatusDocumento kStatusNFe[] = {
    {"Autorizado", "A", "AUTORIZADO"},
    {"Cancelado", "C", "CANCELADO"},
    {"Aguardando autorização", "G", "AGUARDANDO AUTORIZAÇÃO/NÃO PROCESSADO"},
    {"Não processado", "", "NÃO PROCESSADO"},
    {"Contingência", "O", "CONTINGÊNCIA"},
    {"Denegada", "D", "DENEGADA"},
    {"Inutilizada", "I", "INUTILIZADA"},
};
constexpr int kStatusTodos = static_cast<int>(std::size(kStatusNFe));

// A letter outside the list has no description.
std::string DescricaoStatus(const std::string& letra) {
  // A row holding " a " gives "A" and so "AUTORIZADO"; a blank letter is trimmed to the empty
  // string and matches the entry with no letter, "NÃO PROCESSADO".
  const std::string l = qv::text::Maiusculas(qv::text::Apara(letra));
  for (const auto& s : kStatusNFe)
    if (l == s.letra) return s.descricao;
  // Reached by a letter that is not in the list. The group heading fed by this text is then blank,
  // but the row still prints and still counts in the sums.
  return {};
}

// Read from the company's record at each call, so the answer follows the connection at the moment
// of asking. Without a connection object it is false, which leads the callers to the CST layouts,
// lists and captions.
bool SimplesNacional() {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  return dao && dao->CampoEmpresa("TIPOIMPOSTO") == "3";
}

// ---- the relation's table ----

// The shapes of a relation's statements.
enum class Consulta { Sintetico, CstCfop, Detalhada };

// One condition of a statement: its fragment once another condition opened the WHERE clause, its
// value and type. All three fragments (one per shape) for the conditions the shapes share.
struct Fragmento {
  std::string where;  // the first active condition, where the statement opens no WHERE itself
  std::string e;      // every other
};

// A condition reaches the statement only on the shapes where it has a fragment and only while
// `quando` holds for the dialog. The `{0}` of its fragments is `valor`, sent with the type `tipo`;
// a number or key compared without quotes needs its type given, since the default is a string.
struct CondicaoRelacao {
  Condicao quando;
  // Indexed by the value of Consulta, as are `objetos` and `colunas` below: synthetic, CST and
  // CFOP, detailed. Reordering that enumeration without reordering these arrays would pair a
  // statement with another shape's object.
  std::array<Fragmento, 3> fragmentos;  // per shape; an empty one: not on that shape
  Valor valor;
  qv::data::TFieldType tipo = ftString;
};

// The same fragment on the three shapes.
std::array<Fragmento, 3> Em3(const std::string& e) { return {Fragmento{{}, e}, Fragmento{{}, e}, Fragmento{{}, e}}; }

// Everything in which one relation differs from the others: where its rows come from, which
// filters narrow them and how the shared layouts vary. LinhasRelacao reads the first part and the
// layout functions the second. A definition fills it completely before using it, because the
// layouts capture a copy of it.
struct Relacao {
  std::string documento;                      // "NF-e": in the titles and the group captions
  std::array<std::string, 3> objetos;         // the report objects of the three shapes
  // The order matters, not only the names: each list follows the field definitions of the variant
  // it feeds. The NFC-e selects STATUSSTR last, for instance, and its dataset names that last
  // field STATUS_STR.
  std::array<std::vector<std::string>, 3> colunas;  // their select lists, in the datasets' order
  // Also the field on which the detailed layout breaks its note group, so it must be one of the
  // detailed select list's columns.
  std::string colunaNumero;                   // the detailed rows' number column
  TAmbienteDocumento ambiente = adNFe;
  // Server functions of company, environment and period; else views filtered on those columns.
  bool funcao = false;
  bool comAmbiente = true;    // inbound invoices have none
  // The name of the dialog's period filter, not a date. Inicio and Fim take the dates from it when
  // the statement's values are asked for.
  std::string periodo;        // the period filter
  // Its column on views, the first whose condition holds (an empty condition: always).
  std::vector<std::pair<Condicao, std::string>> colunasPeriodo;
  // The order is that of the statement's text. On a function relation it also decides which
  // condition opens the WHERE, so one that has only a `where` fragment has to stand first.
  std::vector<CondicaoRelacao> condicoes;
  // Layout differences.
  std::string campoStatus = "STATUS";        // the status groups break on it
  // Placed between the unit value and the item value in the detailed layout. Their fields must be
  // in the detailed select list and in its field definitions.
  std::vector<TColuna> colunasExtrasItem;    // item columns before "Valor Item"
  std::string rotuloSegundo = "Prot.:";      // after the key on the note's second header line
  std::string campoSegundo = "PROTOCOLO";
  // When false, the detailed layout gives the outer group's footer no height and prints only the
  // note's own total under each note.
  bool somasNota = true;      // quantity and item sums under the note, the day's or recipient's sum
  bool rodapeCsosn = false;   // the CSOSN summary sums each status as the CST one does
  bool reforma = false;       // its readings carry the IBS, CBS and IS (VALORIBS, VALORCBS, VALORIS)
  std::string observacao;     // a note under the detailed reports
};

// Returns a function rather than the environment itself, so that the environment is looked up when
// the statement needs its value and not when the report is defined. The dialog's state plays no
// part in it.
Valor AmbienteDe(TAmbienteDocumento documento) {
  return [documento](Estado) { return Variant(TConsulta::Ambiente(documento)); };
}

// The statement of one shape: the select list, the object, the company, environment and period,
// the active conditions in their order, then `fim` (grouping and order). On views the statement
// opens its WHERE with the company and every condition adds an AND; on functions the first active
// condition opens it.
std::vector<LinhaSql> LinhasRelacao(const Relacao& r, Consulta c, std::vector<std::string> fim,
                                    const std::vector<std::string>* outras = nullptr) {
  // The enumeration's value picks the object, the select list and the fragments of the same shape,
  // all three from arrays kept in the same order.
  const auto forma = static_cast<std::size_t>(c);
  // `outras` replaces the select list alone; the object and the fragments stay those of the shape.
  // The list is needed only during this call, since its texts are copied into the lines.
  const auto& colunas = outras ? *outras : r.colunas[forma];
  const std::string& objeto = r.objetos[forma];
  const std::string p = r.periodo;
  std::vector<LinhaSql> l;
  // Each line carries its own values, so the placeholders start again from `{0}` in every line.
  // Here the four arguments are the company, the environment and the first and last day, in the
  // order the server function takes them.
  if (r.funcao) {
    std::string selecao;
    // The separator goes before every column but the first: "CFOP" and "STATUS" give "CFOP,
    // STATUS", and a list of one column gives no comma.
    for (std::size_t i = 0; i < colunas.size(); ++i) selecao += (i ? ", " : "") + colunas[i];
    // The function takes whole days: it counts the whole of the last one.
    l.push_back({{}, "SELECT " + selecao + " FROM " + objeto + "({0}, {1}, {2}, {3})\n",
                 {{Empresa(), ftInteger}, {AmbienteDe(r.ambiente), ftInteger}, {Inicio(p), ftDate}, {Fim(p), ftDate}}});
  } else {
    l.push_back({{}, "SELECT \n", {}});
    // The comma goes after every column but the last, which gets a blank instead; a comma left
    // before FROM would make the statement invalid.
    for (std::size_t i = 0; i < colunas.size(); ++i)
      l.push_back({{}, "     " + colunas[i] + (i + 1 < colunas.size() ? ", " : " ") + "\n", {}});
    l.push_back({{}, " FROM " + objeto + "\n", {}});
    l.push_back({{}, " WHERE \n", {}});
    // This condition has no condition of its own and so is in every statement on a view. That is
    // why all the fragments after it can begin with AND and why the views never need a fragment's
    // `where` form.
    l.push_back({{}, "  CODEMPRESA = {0} \n", {{Empresa(), ftInteger}}});
    if (r.comAmbiente) l.push_back({{}, "   AND AMBIENTE = {0} \n", {{AmbienteDe(r.ambiente), ftInteger}}});
    // A period of days: the whole of its last day counts, whatever the time of the document.
    std::vector<Condicao> antes;
    // At most one of these lines is active for a given dialog. For the entry notes with "Entrada"
    // chosen, the first entry's condition holds and DATAHORAENTRADA is compared; the second has no
    // condition, which counts as always, but is held back because the first one held. With
    // "Emissão" the first fails and DATAHORAEMISSAO is compared.
    for (const auto& [quando, coluna] : r.colunasPeriodo) {
      // The lambda keeps its own copy of the earlier conditions as they stand at this turn of the
      // loop. Captured by reference, it would see the conditions added later and a vector that no
      // longer exists when the line is evaluated.
      const Condicao esta = [quando, antes](Estado e) {
        return (!quando || quando(e)) &&
               std::none_of(antes.begin(), antes.end(), [&e](const Condicao& q) { return !q || q(e); });
      };
      // The end is open at the day after the last one. For a period ending on 31/01 the test is "<
      // 01/02", so a document of 31/01 at 23:59 is in and one of 01/02 at 00:00 is out.
      l.push_back({esta, "   AND " + coluna + " >= {0} AND " + coluna + " < {1} \n",
                   {{Inicio(p), ftDate}, {[p](Estado e) { return Variant(e.Fim(p).AsDate().AddDias(1)); }, ftDate}}});
      // Added only after the line for this column was made, so that an entry never excludes
      // itself. An entry without a condition excludes all those after it, which makes it the
      // default and means it belongs at the end.
      antes.push_back(quando);
    }
  }
  // The conditions before this one on this shape, to tell whether one already opened the WHERE.
  std::vector<Condicao> antes;
  // Conditions are gone through in the relation's order. On a view each gives one line; on a
  // function each gives up to two, one for the case in which it comes first and one for the case
  // in which another came before it.
  for (const CondicaoRelacao& k : r.condicoes) {
    const Fragmento& f = k.fragmentos[forma];
    // A condition with no fragment for this shape is skipped before it is recorded in `antes`, so
    // it cannot pass for the one that opened the WHERE. A ticked CST box, for example, must not
    // make the next condition of the NFC-e synthetic list start with AND.
    if (f.e.empty() && f.where.empty()) continue;
    // On views only the AND form is used, because the company has already opened the WHERE.
    if (!r.funcao) {
      l.push_back({k.quando, f.e + "\n", {{k.valor, k.tipo}}});
      continue;
    }
    // Evaluated with the dialog's state, since which filter comes first is known only when the
    // user prints. Unlike the period's list, this one calls each condition without testing whether
    // it is set, so every condition of a function relation must have one.
    auto algum = [antes](Estado e) {
      return std::any_of(antes.begin(), antes.end(), [&e](const Condicao& q) { return q(e); });
    };
    const Condicao quando = k.quando;
    // The two lines exclude each other. With terminal and status ticked on the NFC-e synthetic
    // list, the terminal finds nothing active before it and adds " where CODPDV = {0} ", while the
    // status finds the terminal and adds " AND STATUS = {0} ". With the status alone, it is the
    // status that adds its "where" form.
    if (!f.where.empty())
      l.push_back({[quando, algum](Estado e) { return quando(e) && !algum(e); }, f.where, {{k.valor, k.tipo}}});
    if (!f.e.empty())
      l.push_back({[quando, algum](Estado e) { return quando(e) && algum(e); }, f.e, {{k.valor, k.tipo}}});
    // Recorded after its own lines were made, as each condition looks only at those before it.
    antes.push_back(quando);
  }
  // The fragments on a function relation are added without line breaks, so one is needed here to
  // keep the last of them apart from the GROUP BY or ORDER BY that follows.
  if (r.funcao) l.push_back({{}, "\n", {}});
  for (auto& f : fim) l.push_back({{}, std::move(f) + "\n", {}});
  return l;
}

// ---- the CFOP list ----

struct CfopLista {
  // The two lists run in parallel: entry i of `tipos` is the direction of entry i of `itens`.
  // FiltraCfop depends on that when it hides rows of the combo by their index.
  std::vector<ItemLista> itens;
  QStringList tipos;  // "E" inbound, "S" outbound, per item
};

// The cached CFOP table of the auxiliary folder; without it, the server's list. Keyed by the CFOP
// or by its row (`porCodigo`); `tipo` keeps one direction only.
CfopLista ListaCfop(bool porCodigo = false, const QString& somente = {}) {
  // The result can be asked for more than once in a dialog, once for the combo's items and once
  // for their directions. Both calls must use the same arguments, or the two lists would no longer
  // match entry for entry.
  qv::data::DataSet ds;
  // The lambda is the way to fill the table from the server; it must define the same four fields
  // as the list of names after it, because the loop below reads them by those names whichever
  // source served them.
  LeAuxiliar(
      ds, "CFOP.XML",
      [](qv::data::DataSet& d) {
        d.AddFieldDef("CODIGO", ftInteger);
        d.AddFieldDef("TIPO", ftString, 1);
        d.AddFieldDef("CFOP", ftString);
        d.AddFieldDef("DESCRICAO", ftString);
        d.CreateDataSet();
        TConsulta().ListaCfop(d);
      },
      {"CODIGO", "TIPO", "CFOP", "DESCRICAO"}, "TCfop");
  // The order of the combo is that of the codes, and it is the same in every call, which keeps the
  // items and the directions of separate calls aligned.
  ds.SetIndexFieldNames("CFOP");
  CfopLista r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const std::string cfop = ds.FieldByName("CFOP").AsString();
    // A row without its direction has it in the code: 1 to 3 inbound, 5 to 7 outbound.
    std::string tipo = ds.FieldByName("TIPO").AsString();
    // "1102" starts below '5' and is taken as "E", "5102" as "S". A row with neither direction nor
    // code stays without a direction, so it appears in the full list only and drops out when one
    // direction is asked for.
    if (tipo.empty() && !cfop.empty()) tipo = cfop.front() < '5' ? "E" : "S";
    // The row is skipped before either list is touched, so items and directions keep the same
    // length.
    if (!somente.isEmpty() && QString::fromStdString(tipo) != somente) continue;
    // The value sent to the filter has to suit the column it is compared with: the row's key, an
    // integer, for CODCFOP, and the code's text, such as "5102", for CFOP. The caption is the same
    // in both cases.
    r.itens.push_back({qv::text::Maiusculas(cfop + " - " + ds.FieldByName("DESCRICAO").AsString()),
                       porCodigo ? Variant(ds.FieldByName("CODIGO").AsInteger()) : Variant(cfop)});
    r.tipos << QString::fromStdString(tipo);
  }
  return r;
}

// "Tipo" limits the CFOP list to the direction chosen ("" all); a ticked box then shows the first
// CFOP the list keeps.
void FiltraCfop(TForm_Rel_Declarativo& d, const char* combo, const char* caixa, const QString& tipo) {
  // Rows are hidden in the popup list, not removed from the combo, so the indexes still match the
  // directions and choosing "Todas" brings everything back. With the combo missing, or its popup
  // not a list view, the filter does nothing.
  auto* c = d.findChild<QComboBox*>(combo);
  auto* v = c ? qobject_cast<QListView*>(c->view()) : nullptr;
  if (!v) return;
  // Set on the combo when the dialog is created. It has to be there before the first call with a
  // direction, because with no directions no row would match and the whole list would be hidden.
  const QStringList tipos = c->property("tiposCfop").toStringList();
  int primeiro = -1;
  for (int i = 0; i < c->count(); ++i) {
    // QStringList::value gives an empty string for an index past the end, so an item without a
    // recorded direction is hidden when a direction is chosen and shown when none is.
    const bool mostra = tipo.isEmpty() || tipos.value(i) == tipo;
    v->setRowHidden(i, !mostra);
    if (mostra && primeiro < 0) primeiro = i;
  }
  // Moves the selection to the first visible item even when the current one is still visible, so
  // that a hidden CFOP cannot stay chosen. If no row is visible the index is -1 and the combo ends
  // with nothing selected. With the box unticked the selection is left as it is.
  if (d.Marcado(caixa)) c->setCurrentIndex(primeiro);
}

// ---- layouts ----

const report::Font& Negrito() {
  // Built once, on the first call, and shared by the layouts; the reference stays valid for the
  // whole run.
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

// Adds an element with no text of its own, whose content is the aggregate of `campo` over
// `escopo`. It is right aligned at the top of the band, like the figures of the columns above it;
// the element is returned so that a caller can change its alignment or its height on the band.
report::Element& Agrega(report::Band& b, const std::string& nome, double x, double w, const std::string& campo,
                        report::Element::Aggregate a, report::Element::Scope escopo, const std::string& formato) {
  report::Element& e = b.Label(nome, x, 2, w, 14, "", Negrito(), report::Align::Right);
  e.field = campo;
  e.aggregate = a;
  e.scope = escopo;
  e.format = formato;
  return e;
}

// The reform's taxes (Lei Complementar 214/2025) as columns beside the ICMS's, and their sums under
// their columns wherever a layout prints them.
constexpr const char* kTributosReforma[] = {"VALORIBS", "VALORCBS", "VALORIS"};
// The same three fields as kTributosReforma, so each column gets a sum under it from SomasReforma.
// The weight is a parameter because layouts with many columns have to give these less room.
std::vector<TColuna> ColunasReforma(double peso, const std::string& formato = kMoeda) {
  const auto d = report::Align::Right;
  return {{"IBS", "VALORIBS", peso, formato, d}, {"CBS", "VALORCBS", peso, formato, d}, {"IS", "VALORIS", peso, formato, d}};
}
// Looks each tax up among the detail's columns and copies its position, width and format. A layout
// without those columns gets no sum, which is why the callers need no test of `reforma`, but they
// must place the columns in the detail before calling this.
void SomasReforma(const report::DataReport& r, report::Band& b, report::Element::Scope escopo, const std::string& sufixo) {
  for (const char* campo : kTributosReforma)
    if (const report::Element* coluna = r.detail.Find(std::string("ppDBText") + campo))
      Agrega(b, std::string("ppDBCalc") + campo + sufixo, coluna->x, coluna->w, campo, report::Element::Aggregate::Sum,
             escopo, coluna->format);
}

// A band of "caption value" pairs left to right, each value in its own width.
void Pares(report::Band& b, const std::string& sufixo,
           const std::vector<std::tuple<std::string, std::string, double>>& pares, double x = 4) {
  // The position advances by what each pair takes. For a first pair "Mod:" of value width 24,
  // starting at 4, the caption takes its measured text plus 6, the value comes right after it, and
  // the next pair starts 24 + 8 further on. A pair with an empty caption prints only its value.
  for (const auto& [legenda, campo, largura] : pares) {
    if (!legenda.empty()) {
      const double lw = report::TextWidth(legenda, Negrito()) + 6;
      b.Label("ppLabel" + sufixo + campo, x, 2, lw, 14, legenda, Negrito());
      x += lw;
    }
    // The suffix goes into the element's name, so the same field can be printed in the header of
    // more than one group under different names, such as "ppDBTextDiaDATAHORAEMISSAO" and
    // "ppDBTextNotaDATAHORASAIDA".
    b.Label("ppDBText" + sufixo + campo, x, 2, largura, 14, "", Negrito()).field = campo;
    x += largura + 8;
  }
}

// Adds a group and strips what AdicionaGrupo puts into it by default: the header's labels and the
// whole footer. Header elements of other kinds, such as a box, stay. Groups nest in the order of
// the calls, the outermost first, and each layout finishes one group before adding the next.
report::Group& Grupo(report::DataReport& r, const std::string& campo) {
  report::Group& g = AdicionaGrupo(r, campo, "");
  std::erase_if(g.header.elements, [](const report::Element& e) { return e.kind == report::ElementKind::Label; });
  g.footer.elements.clear();
  return g;
}

// Count of the numbers and sum of the values under the value column, as "Quantidade de …" and
// `legendaValor`.
void Totais(report::DataReport& r, report::Band& b, report::Element::Scope escopo, const std::string& sufixo,
            const std::string& legendaQuantidade, const std::string& legendaValor,
            const std::string& campoValor = "VALOR") {
  // The value column gives the sum its place, so Colunas must have run before. If the detail has
  // no such column, the sum goes to the right edge of the content instead: 120 from the end, 116
  // wide.
  const report::Element* valor = r.detail.Find("ppDBText" + campoValor);
  const double x = valor ? valor->x : r.frame.ContentWidth() - 120;
  const double w = valor ? valor->w : 116;
  b.Label("ppLabelQuantidade" + sufixo, 4, 2, 160, 14, legendaQuantidade, Negrito());
  // Counts the NUMERO field, whatever column is being summed, so the rows given to this function
  // must carry that field. The count is aligned to the left to stay close to its caption.
  Agrega(b, "ppDBCalcQuantidade" + sufixo, 164, 60, "NUMERO", report::Element::Aggregate::CountField, escopo,
         kContagem).align = report::Align::Left;
  // A longer document name ("NF-e Total:") ran into the count.
  LegendaAntesDoValor(b, "ppLabelQuantidade" + sufixo, "ppDBCalcQuantidade" + sufixo);
  // The caption is 106 wide and starts 110 before the value, so it ends 4 short of it wherever the
  // column lies.
  b.Label("ppLabelValor" + sufixo, x - 110, 2, 106, 14, legendaValor, Negrito(), report::Align::Right);
  Agrega(b, "ppDBCalcValor" + sufixo, x, w, campoValor, report::Element::Aggregate::Sum, escopo, kMoeda);
}

// The notes grouped on `grupo`, its header `legenda` and `campoLegenda`, with a count and a sum
// under each group and under the report.
report::DataReport LayoutSintetico(const Relacao& rel, const std::vector<TColuna>& colunas, const std::string& grupo,
                                   const std::string& legenda, const std::string& campoLegenda) {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação de " + rel.documento, o);
  Colunas(r, colunas);
  // The report breaks the group whenever this field changes from one row to the next, so the
  // statement must order by it first: STATUS for the NF-e, STATUSSTR or NOMEVENDEDOR for the
  // NFC-e. Rows in another order would print the same heading several times, each with a partial
  // sum.
  report::Group& g = Grupo(r, grupo);
  g.keepTogether = true;
  Pares(g.header, "Grupo", {{legenda, campoLegenda, 400}});
  g.footer.height = report::MmToPx(5);
  Totais(r, g.footer, report::Element::Scope::Group, "Grupo", "Quantidade de " + rel.documento + ":",
         "Total Parcial:");
  SomasReforma(r, g.footer, report::Element::Scope::Group, "Grupo");
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  Totais(r, s, report::Element::Scope::Report, "Total", "Quantidade de " + rel.documento + " Total:", "Total Geral:");
  SomasReforma(r, s, report::Element::Scope::Report, "Total");
  // The band is assembled on its own and handed over at the end, because Totais and SomasReforma
  // need the report's detail columns while they fill it.
  r.summary = std::move(s);
  return r;
}

// One layout for both tax regimes. With `csosn` the code's column changes its caption and the rate
// column is left out; the data is the same, as both codes come in DESCRICAOCSTCSOSN.
report::DataReport LayoutCstCfop(const Relacao& rel, bool csosn) {
  report::DataReport r = ppRelatorio(rel.documento + " por CFOP e " + (csosn ? "CSOSN" : "CST"));
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas = {{"CFOP", "CFOP", 1}, {csosn ? "CSOSN" : "CST", "DESCRICAOCSTCSOSN", 1}};
  if (!csosn) colunas.push_back({"Alíquota", "ALIQUOTA", 1, " #,0.00;- #,0.00", d});
  colunas.push_back({"Valor", "VALOR", 1.2, kMoeda, d});
  if (rel.reforma)
    for (auto& c : ColunasReforma(1)) colunas.push_back(std::move(c));
  Colunas(r, colunas);
  report::Group& g = Grupo(r, rel.campoStatus);
  Pares(g.header, "Grupo", {{"", "STATUS_STR", 400}});
  // Used below without a test, which holds because the VALOR column is added to the list in every
  // case.
  const report::Element* valor = r.detail.Find("ppDBTextVALOR");
  // The CST summary always sums each status; the CSOSN one does it only for a relation that asks
  // for it with `rodapeCsosn`, as the NFC-e does.
  if (!csosn || rel.rodapeCsosn) {
    g.footer.height = report::MmToPx(5);
    Agrega(g.footer, "ppDBCalcValorGrupo", valor->x, valor->w, "VALOR", report::Element::Aggregate::Sum,
           report::Element::Scope::Group, kMoeda);
    SomasReforma(r, g.footer, report::Element::Scope::Group, "Grupo");
  } else {
    // Without height the empty footer takes no space between one status and the next.
    g.footer.height = 0;
  }
  r.pageSummary->height = report::MmToPx(5);
  Agrega(*r.pageSummary, "ppDBCalcValorPagina", valor->x, valor->w, "VALOR", report::Element::Aggregate::Sum,
         report::Element::Scope::Running, kMoeda);
  SomasReforma(r, *r.pageSummary, report::Element::Scope::Running, "Pagina");
  return r;
}

// Item lines under a note, under its status, under the day or the recipient.
report::DataReport LayoutDetalhado(const Relacao& rel, bool csosn, bool porData) {
  // Three nested groups are built from the outside in: day or recipient, then status, then note.
  // The statement's ORDER BY must follow the same order, as in "CODCLIENTE,STATUS,NUMERONFE,
  // CONTROLE", or the headings would repeat.
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação de " + rel.documento + " Detalhada", o);
  if (porData)
    if (report::Band* t = r.frame.FindBand("ppTitleBand"))
      if (report::Element* quando = t->Find("ppSystemVariableData")) quando->visible = false;
  const auto d = report::Align::Right;
  // The third value of each column is its share of the line's width, so adding a column narrows
  // all the others. The sums further down follow by themselves, since they take their position
  // from the finished columns.
  std::vector<TColuna> colunas = {{"Item", "CONTROLE", 0.4, {}, d},
                                  {"Código", "CODPRODUTO", 0.6, {}, d},
                                  {"Produto", "DESCRICAOPRODUTO", 3.4},
                                  {"CFOP", "CFOP", 0.5},
                                  {csosn ? "CSOSN" : "CST", "DESCRICAOCSTCSOSN", 0.5}};
  if (!csosn) colunas.push_back({"Alíquota", "ALIQUOTA", 0.6, " #,0.00;- #,0.00", d});
  colunas.push_back({"Quantidade", "QUANTIDADE", 0.8, "#,0.000;-#,0.000", d});
  colunas.push_back({"Valor Unitário", "VALORUNITARIO", 0.9, kMoeda, d});
  // The extra columns come from the relation, so the NFC-e shows its discount and other expenses
  // here while the NF-e, whose list is empty, goes straight to the item value.
  colunas.insert(colunas.end(), rel.colunasExtrasItem.begin(), rel.colunasExtrasItem.end());
  colunas.push_back({"Valor Item", "VALORTOTAL", 0.9, kMoeda, d});
  if (rel.reforma)
    for (auto& c : ColunasReforma(0.6)) colunas.push_back(std::move(c));
  Colunas(r, colunas);
  // A long product name wraps inside its column and the line grows with it.
  for (report::Element& e : r.detail.elements)
    if (e.field == "DESCRICAOPRODUTO") {
      e.kind = report::ElementKind::Memo;
      e.autoGrow = true;
    }
  // Both columns are added above in every case, so the pointers are used without a test. They are
  // taken after Colunas filled the detail, which receives no element from here on.
  const report::Element* quantidade = r.detail.Find("ppDBTextQUANTIDADE");
  const report::Element* item = r.detail.Find("ppDBTextVALORTOTAL");
  const auto soma = [&](report::Band& b, const std::string& nome, const report::Element* coluna,
                        const std::string& campo, const std::string& formato) {
    Agrega(b, nome, coluna->x, coluna->w, campo, report::Element::Aggregate::Sum, report::Element::Scope::Group,
           formato);
  };

  // By date the group breaks on the issue date, by recipient on CODCLIENTE and not on the name, so
  // two recipients with equal names stay apart.
  report::Group& fora = Grupo(r, porData ? "DATAHORAEMISSAO" : "CODCLIENTE");
  if (porData) {
    Pares(fora.header, "Dia", {{"", "DATAHORAEMISSAO", 120}});
  } else {
    Pares(fora.header, "Destinatário", {{"", "CODCLIENTE", 60}});
    // The recipient's whole name, wrapped when long.
    report::Element& nome = fora.header.Memo("ppDBTextDestinatarioDESTINATARIO", 80, 2, 420, 14, "", Negrito());
    nome.field = "DESTINATARIO";
    nome.autoGrow = true;
    fora.keepTogether = !csosn;
  }
  // With `somasNota` false the footer collapses to nothing; otherwise it holds the sum of the item
  // values of the day or of the recipient.
  fora.footer.height = rel.somasNota ? report::MmToPx(5) : 0;
  if (rel.somasNota) soma(fora.footer, "ppDBCalcValorFora", item, "VALORTOTAL", kMoeda);

  // The field differs by relation: the NF-e breaks on the letter in STATUS, the NFC-e on the text
  // in STATUS_STR. Each one is what that relation's statements order by. The heading prints the
  // description in both.
  report::Group& status = Grupo(r, rel.campoStatus);
  Pares(status.header, "Status", {{"", "STATUS_STR", 400}});
  status.footer.height = 0;
  status.keepTogether = !porData;

  report::Group& nota = Grupo(r, rel.colunaNumero);
  nota.keepTogether = !porData;
  // Room for two lines of 5 mm each: the pairs placed directly here and those of the second line,
  // moved down below.
  nota.header.height = report::MmToPx(10);
  std::vector<std::tuple<std::string, std::string, double>> pares = {
      {"Mod:", "MODELO", 24}, {"Série:", "SERIE", 24}, {"Nº:", rel.colunaNumero, 60}};
  // Each arrangement prints what its outer group does not already show: by date the note gives the
  // recipient, by recipient it gives the issue date.
  if (porData) {
    pares.insert(pares.end(), {{"Saída:", "DATAHORASAIDA", 70}, {"Cli.:", "CODCLIENTE", 50}});
  } else {
    pares.insert(pares.end(), {{"Emissão:", "DATAHORAEMISSAO", 70}, {"Saída:", "DATAHORASAIDA", 70}});
  }
  Pares(nota.header, "Nota", pares);
  if (porData) {
    // The recipient's whole name after the note's header, wrapped when long.
    double x = 4;
    // Finds the right end of the last caption or value and leaves a gap of 8. Only label elements
    // count, so a box drawn across the whole header does not push the name off the page. This has
    // to run before the second line is merged in, because its labels reach further right and would
    // be counted too.
    for (const report::Element& e : nota.header.elements)
      if (e.kind == report::ElementKind::Label) x = std::max(x, e.x + e.w + 8);
    report::Element& nome = nota.header.Memo("ppDBTextNotaDESTINATARIO", x, 2, r.frame.ContentWidth() - x - 4, 14,
                                             "", Negrito());
    nome.field = "DESTINATARIO";
    nome.autoGrow = true;
  }
  // Pares writes at one fixed height, so the second line is built in a band of its own that is
  // never printed. Its elements are then copied into the header, 5 mm lower.
  report::Band linha2;
  // The access key has 44 digits; its width is measured on 44 eights in the bold font, so that a
  // whole key fits. The pair after it is the protocol for the NF-e and the seller for the NFC-e.
  Pares(linha2, "Nota",
        {{"Chave:", "CHAVEACESSO", report::TextWidth(std::string(44, '8'), Negrito()) + 6}, {rel.rotuloSegundo, rel.campoSegundo, 200}});
  for (report::Element e : linha2.elements) {
    e.y += report::MmToPx(5);
    nota.header.elements.push_back(std::move(e));
  }
  nota.footer.height = report::MmToPx(5);
  const double lw = report::TextWidth("Valor da nota:", Negrito()) + 6;
  nota.footer.Label("ppLabelValorNota", 4, 2, lw, 14, "Valor da nota:", Negrito());
  // The note's total comes on its item rows, so it is taken from the last row of the group and not
  // summed. For a note of 100.00 with three items this prints 100.00, where a sum would print
  // 300.00.
  Agrega(nota.footer, "ppDBTextValorNota", 4 + lw, 100, "TOTALNOTA", report::Element::Aggregate::Last,
         report::Element::Scope::Group, kMoeda)
      .align = report::Align::Left;
  // The sums of the items stand under their own columns, beside the note's total at the left. The
  // taxes' sums come out only where the relation has those columns.
  if (rel.somasNota) {
    soma(nota.footer, "ppDBCalcQuantidadeNota", quantidade, "QUANTIDADE", "#,0.000;-#,0.000");
    soma(nota.footer, "ppDBCalcValorNota", item, "VALORTOTAL", kMoeda);
    SomasReforma(r, nota.footer, report::Element::Scope::Group, "Nota");
  }
  // A relation without a remark gets no summary band at all.
  if (!rel.observacao.empty()) {
    report::Band s;
    s.name = "ppSummaryBand";
    s.kind = report::BandKind::Summary;
    s.height = report::MmToPx(6);
    s.Label("ppLabelObservacao", 4, 4, r.frame.ContentWidth() - 8, 14, rel.observacao, Negrito(),
            report::Align::Right);
    r.summary = std::move(s);
  }
  return r;
}

// ---- inbound invoices: gross, discount and net side by side, CSOSN and CST together ----

report::Band Resumo(report::DataReport& r) {
  // Returns the band without attaching it. The caller fills it and then moves it into `r.summary`;
  // until that is done nothing of it prints.
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  return s;
}

// `legenda` and the sum of `campo` under its column.
void SomaComLegenda(report::DataReport& r, report::Band& b, const std::string& nome, const std::string& legenda,
                    const std::string& campo, report::Element::Scope escopo, const std::string& formato = kMoeda) {
  // The sum is placed under the detail column of the same field, or 120 from the right edge when
  // the detail has none, so Colunas must come first.
  const report::Element* coluna = r.detail.Find("ppDBText" + campo);
  const double x = coluna ? coluna->x : r.frame.ContentWidth() - 120;
  const double w = coluna ? coluna->w : 116;
  // The caption, 126 wide, ends 4 before the column. With an empty `legenda` only the sum is
  // added, which suits a footer whose space at the left is taken by another caption.
  if (!legenda.empty())
    b.Label("ppLabel" + nome, x - 130, 2, 126, 14, legenda, Negrito(), report::Align::Right);
  Agrega(b, "ppDBCalc" + nome, x, w, campo, report::Element::Aggregate::Sum, escopo, formato);
}

// A plain list with no groups: the only totals are the count of the notes and the sum of their net
// values at the end. VALORLIQUIDO is passed to Totais because here VALOR is the gross column.
report::DataReport LayoutEntradaSintetico() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação Entrada de Notas", o);
  const auto d = report::Align::Right;
  Colunas(r, {{"Mod.", "MODELO", 0.4},
              {"Série", "SERIE", 0.4},
              {"Número", "NUMERO", 0.6},
              {"Emissão", "DATAHORAEMISSAO", 0.7},
              {"Entrada", "DATAHORAENTRADA", 0.7},
              {"Chave", "CHAVEACESSO", 2.6},
              {"Fornecedor", "NOMEFORNECEDOR", 2},
              {"Valor Bruto", "VALOR", 0.9, kMoeda, d},
              {"Desconto", "DESCONTO", 0.8, kMoeda, d},
              {"Valor", "VALORLIQUIDO", 0.9, kMoeda, d}});
  report::Band s = Resumo(r);
  Totais(r, s, report::Element::Scope::Report, "Total", "Quantidade de NF Total:", "Total Geral:", "VALORLIQUIDO");
  r.summary = std::move(s);
  return r;
}

// CSOSN and CST have a column each, so this one layout serves a company of either tax regime and
// its variant needs no Regime condition.
report::DataReport LayoutEntradaCstCfop() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Entrada de Notas - CFOP e CST", o);
  const auto d = report::Align::Right;
  Colunas(r, {{"CFOP", "CFOP", 1},
              {"CSOSN", "DESCRICAOCSOSN", 1},
              {"CST", "DESCRICAOCST", 1},
              {"Alíquota", "ALIQUOTA", 1, " #,0.00;- #,0.00", d},
              {"Valor Bruto", "VALOR", 1.2, kMoeda, d},
              {"Desconto", "DESCONTO", 1.2, kMoeda, d},
              {"Valor", "VALORLIQUIDO", 1.2, kMoeda, d}});
  r.pageSummary->height = report::MmToPx(5);
  SomaComLegenda(r, *r.pageSummary, "TotalPagina", "Total:", "VALORLIQUIDO", report::Element::Scope::Running);
  return r;
}

// Items under their note, under the day of issue or the supplier.
report::DataReport LayoutEntradaItens(bool porData) {
  // The same nesting as the outbound detailed layout but without a status group: day or supplier
  // outside, the note inside. Amounts under the item value column are net, from VALORLIQUIDO,
  // while VALORTOTAL is the gross item value.
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r =
      ppRelatorio(porData ? "Relação de Entrada de Notas Detalhada" : "Relação Entrada de Notas Detalhada", o);
  const auto d = report::Align::Right;
  const std::string dinheiro = "$#,0.00;-$#,0.00";
  Colunas(r, {{"Item", "CONTROLE", 0.4, {}, d},
              {"Código", "CODPRODUTO", 0.6, {}, d},
              {"Produto", "DESCRICAOPRODUTO", 2.8},
              {"CFOP", "CFOP", 0.5},
              {"CSOSN", "DESCRICAOCSOSN", 0.5},
              {"CST", "DESCRICAOCST", 0.4},
              {"Alíquota", "ALIQUOTA", 0.5, " #,0.00;- #,0.00", d},
              {"Quantidade", "QUANTIDADE", 0.7, "#,0.000;-#,0.000", d},
              {"Valor Unitário", "VALORUNITARIO", 0.8, porData ? std::string() : dinheiro, d},
              {"Valor Bruto", "VALORTOTAL", 0.8, dinheiro, d},
              {"Desconto", "DESCONTO", 0.7, dinheiro, d},
              {"Valor Item", "VALORLIQUIDO", 0.8, dinheiro, d}});
  for (report::Element& e : r.detail.elements)
    if (e.field == "DESCRICAOPRODUTO") {
      e.kind = report::ElementKind::Memo;
      e.autoGrow = true;
    }
  report::Group& fora = Grupo(r, porData ? "DATAHORAEMISSAO" : "NOMEFORNECEDOR");
  if (porData)
    Pares(fora.header, "Dia", {{"", "DATAHORAEMISSAO", 120}});
  else
    Pares(fora.header, "Fornecedor", {{"", "CODFORNECEDOR", 60}, {"", "NOMEFORNECEDOR", 420}});
  // A supplier's or a note's rows are kept together only in the arrangement by supplier; by date
  // both groups may break across pages.
  fora.keepTogether = !porData;
  fora.footer.height = report::MmToPx(5);
  SomaComLegenda(r, fora.footer, "ValorFora", "Valor Total:", "VALORLIQUIDO", report::Element::Scope::Group);

  report::Group& nota = Grupo(r, "NUMERONFE");
  nota.keepTogether = !porData;
  nota.header.height = report::MmToPx(10);
  // The pairs common to both arrangements. By date the entry date and the supplier are added after
  // them; by supplier, whose name is already in the outer heading, the two dates are added
  // instead.
  std::vector<std::tuple<std::string, std::string, double>> pares = {
      {"Mod:", "MODELO", 24}, {"Série:", "SERIE", 24}, {"Nº:", "NUMERONFE", 60}};
  if (porData)
    pares.insert(pares.end(), {{"Entrada:", "DATAHORAENTRADA", 70}, {"Fornecedor:", "CODFORNECEDOR", 50},
                               {"", "NOMEFORNECEDOR", 360}});
  else
    pares.insert(pares.end(), {{"Emissão:", "DATAHORAEMISSAO", 70}, {"Entrada:", "DATAHORAENTRADA", 70}});
  Pares(nota.header, "Nota", pares);
  // Built apart and moved down 5 mm, as Pares has no parameter for the height of a line; the
  // header's 10 mm hold both lines.
  report::Band linha2;
  Pares(linha2, "Nota", {{"Chave:", "CHAVEACESSO", report::TextWidth(std::string(44, '8'), Negrito()) + 6}});
  for (report::Element e : linha2.elements) {
    e.y += report::MmToPx(5);
    nota.header.elements.push_back(std::move(e));
  }
  nota.footer.height = report::MmToPx(5);
  const double lw = report::TextWidth("Valor da nota:", Negrito()) + 6;
  nota.footer.Label("ppLabelValorNota", 4, 2, lw, 14, "Valor da nota:", Negrito());
  // The last row's value and not a sum, since every item row of a note repeats the note's total.
  Agrega(nota.footer, "ppDBTextValorNota", 4 + lw, 100, "TOTALNOTA", report::Element::Aggregate::Last,
         report::Element::Scope::Group, kMoeda)
      .align = report::Align::Left;
  // The QUANTIDADE column is always in the list above, so it is used without a test. Its caption
  // ends 4 before the column.
  const report::Element* quantidade = r.detail.Find("ppDBTextQUANTIDADE");
  nota.footer.Label("ppLabelQuantidadeTotal", quantidade->x - 110, 2, 106, 14, "Quantidade Total:", Negrito(),
                    report::Align::Right);
  Agrega(nota.footer, "ppDBCalcQuantidadeNota", quantidade->x, quantidade->w, "QUANTIDADE",
         report::Element::Aggregate::Sum, report::Element::Scope::Group, "#,0.000;-#,0.000");
  SomaComLegenda(r, nota.footer, "ValorNota", "", "VALORLIQUIDO", report::Element::Scope::Group);
  return r;
}

// One row per CFOP under each note.
report::DataReport LayoutEntradaPorCfop() {
  // The rows are one per note and CFOP, so the note's data would repeat on each of them; the group
  // header takes it out of the lines and prints it once. The statement must therefore order by the
  // number first, as its "order by 3,8,5" does.
  report::DataReport r = ppRelatorio("Relação Entrada de Notas");
  const auto d = report::Align::Right;
  Colunas(r, {{"Cfop", "CFOP", 1},
              {"Valor Bruto", "VALOR", 1, kMoeda, d},
              {"Desconto", "DESCONTO", 1, kMoeda, d},
              {"Valor", "VALORLIQUIDO", 1, kMoeda, d}});
  report::Group& nota = Grupo(r, "NUMERO");
  nota.keepTogether = true;
  nota.header.height = report::MmToPx(10);
  Pares(nota.header, "Nota",
        {{"Fornecedor:", "NOMEFORNECEDOR", 220},
         {"Chave Acesso:", "CHAVEACESSO", report::TextWidth(std::string(44, '8'), Negrito()) + 6}});
  report::Band linha2;
  Pares(linha2, "Nota",
        {{"Modelo:", "MODELO", 24},
         {"Série:", "SERIE", 24},
         {"Número:", "NUMERO", 60},
         {"Data Emissão:", "DATAHORAEMISSAO", 70},
         {"Data Entrada:", "DATAHORAENTRADA", 70}});
  for (report::Element e : linha2.elements) {
    e.y += report::MmToPx(5);
    nota.header.elements.push_back(std::move(e));
  }
  nota.footer.height = report::MmToPx(5);
  SomaComLegenda(r, nota.footer, "TotalCfops", "Total Cfop's:", "VALORLIQUIDO", report::Element::Scope::Group);
  report::Band s = Resumo(r);
  SomaComLegenda(r, s, "TotalGeral", "Total Geral:", "VALOR", report::Element::Scope::Report);
  r.summary = std::move(s);
  return r;
}

// ---- fiscal values per CFOP ----

// The value columns of the CFOP summaries, and the outbound ones' IPI.
std::vector<TColuna> ValoresCfop(bool ipi, bool porCfop) {
  // Called by LayoutPorCfop both for the columns and for their totals, so the two always agree on
  // fields and formats. `ipi` stands for the outbound reports: besides the IPI it brings in the
  // taxes of the reform.
  const auto d = report::Align::Right;
  const std::string m = "$#,0.00;-$#,0.00";
  std::vector<TColuna> c = {{"Vl. Contábil", "VALORCONTABIL", 1, m, d},
                            {"Base (Bc Icms)", "VALORBCICMS", 1, m, d},
                            {"Vl. Crédito(Icms)", "VALORICMS", 1, m, d},
                            {"Vl. Isento", "VALORISENTO", 1, m, d},
                            {"Vl. Outros", "VALOROUTRO", 1, m, d}};
  if (ipi) c.push_back({porCfop ? "Vl. Ipi" : "Vl Ipi", "VALORIPI", 1, m, d});
  // The outbound lines carry the reform's taxes too (the entry notes record none).
  if (ipi)
    for (auto& x : ColunasReforma(0.8, m)) c.push_back(std::move(x));
  return c;
}

// A summary of the invoices' values by day and CFOP, or by CFOP, with their totals.
report::DataReport LayoutPorCfop(const std::string& titulo, bool ipi, bool porData) {
  // Serves the outbound and the inbound reports. With `porData` a date column comes first and the
  // rows are one per day and CFOP; without it there is one row per CFOP.
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio(titulo, o);
  std::vector<TColuna> colunas;
  if (porData) colunas.push_back({"Data Entrada", "DATAEMISSAO", 0.8});
  colunas.push_back({"Cfop", "CFOPCODIGO", 0.5});
  colunas.push_back({"Descrição Cfop", "DESCRICAOCFOP", 3});
  for (auto& c : ValoresCfop(ipi, !porData)) colunas.push_back(std::move(c));
  Colunas(r, colunas);
  for (report::Element& e : r.detail.elements)
    if (e.field == "DESCRICAOCFOP") {
      e.kind = report::ElementKind::Memo;
      e.autoGrow = true;
    }
  report::Band s = Resumo(r);
  s.Label("ppLabelTotais", 4, 4, 80, 14, "Totais:", Negrito());
  // Goes through the same list that made the columns, so each lookup below finds its column and is
  // used without a test. Both calls must keep the same arguments.
  for (const auto& c : ValoresCfop(ipi, !porData)) {
    const report::Element* coluna = r.detail.Find("ppDBText" + c.campo);
    Agrega(s, "ppDBCalcSoma" + c.campo, coluna->x, coluna->w, c.campo, report::Element::Aggregate::Sum,
           report::Element::Scope::Report, c.formato)
        .y = 4;
  }
  r.summary = std::move(s);
  return r;
}

report::DataReport LayoutSaidaDetalhado() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação Saída de Notas Com Informações Por Cfop", o);
  const auto d = report::Align::Right;
  const std::string m = "$#,0.00;-$#,0.00";
  Colunas(r, {{"Dt Mov", "DATAEMISSAO", 0.7},
              {"Cfop", "CFOPCODIGO", 0.45},
              {"Nota", "NUMERONF", 0.5, {}, d},
              {"Série", "SERIENF", 0.35, {}, d},
              {"Cnpj/Cpf", "CPFCNPJ", 1},
              {"Razão Social", "NOMEDESTINATARIO", 1.9},
              {"Vl. Contábil", "VALORCONTABIL", 0.8, m, d},
              {"Aliq.", "ALIQUOTAICMS", 0.4, "#0.00", d},
              {"Vl Icms", "VALORICMS", 0.7, m, d},
              {"Bc Icms", "VALORBCICMS", 0.7, m, d},
              {"Vl Isento", "VALORISENTO", 0.7, m, d},
              {"Vl Outros", "VALOROUTRO", 0.7, m, d},
              {"Vl IBS", "VALORIBS", 0.6, m, d},
              {"Vl CBS", "VALORCBS", 0.6, m, d},
              {"Mod.", "MODELONF", 0.35, "0", d},
              {"Tp Contribuinte", "TIPOCONTRIBUENTESTR", 1}});
  for (report::Element& e : r.detail.elements)
    if (e.field == "NOMEDESTINATARIO") {
      e.kind = report::ElementKind::Memo;
      e.autoGrow = true;
    }
  report::Band s = Resumo(r);
  // The totals are stacked with a caption each, not set under columns, because they read the rows'
  // fields directly. VALORIS can thus have a total here without having a column in the lines.
  const std::pair<const char*, const char*> linhas[] = {{"Valor Total Contábil:", "VALORCONTABIL"},
                                                        {"Valor Total Icms:", "VALORICMS"},
                                                        {"Valor Total Bc Icms:", "VALORBCICMS"},
                                                        {"Valor Total Isento:", "VALORISENTO"},
                                                        {"Valor Total Outros:", "VALOROUTRO"},
                                                        {"Valor Total IBS:", "VALORIBS"},
                                                        {"Valor Total CBS:", "VALORCBS"},
                                                        {"Valor Total IS:", "VALORIS"}};
  // Each line takes 16. The eight lines start at 4, so the last one starts at 116, `y` ends at 132
  // and the band becomes 136 high. Adding a line to the list makes the band grow with it.
  double y = 4;
  for (const auto& [legenda, campo] : linhas) {
    s.Label(std::string("ppLabelTotal") + campo, 4, y, 140, 14, legenda, Negrito());
    Agrega(s, std::string("ppDBCalcTotal") + campo, 144, 120, campo, report::Element::Aggregate::Sum,
           report::Element::Scope::Report, m)
        .y = y;
    y += 16;
  }
  s.height = y + 4;
  r.summary = std::move(s);
  return r;
}

// Every other value, "N" and blank included, reads as a non-contributor.
std::string TipoContribuinte(const std::string& t) {
  if (t == "C") return "Contribuinte";
  if (t == "I") return "Isento";
  return "Não contribuinte";
}

// The contributor type follows the person filter: a picked person fixes it at "Todos".
void TravaContribuinte(TForm_Rel_Declarativo& d, const char* caixa, const char* radio) {
  const bool marcado = d.Marcado(caixa);
  if (auto* r = d.findChild<QRadioButton*>(QString(radio) + "_0"); r && marcado) r->setChecked(true);
  // The buttons of one radio are found by their names, the radio's name followed by "_" and the
  // index. Unticking the person enables them again but does not bring back an earlier choice.
  for (QRadioButton* b : d.findChildren<QRadioButton*>())
    if (b->objectName().startsWith(QString(radio) + "_")) b->setEnabled(!marcado);
}

// ---- the dialog ----

// The layouts of one relation by print type: the CSOSN ones for a company of the Simples Nacional.
VarianteDef Variante(Condicao quando, std::vector<CampoDef> campos, std::vector<LinhaSql> sql, std::string layout,
                     std::string titulo, Legenda legenda) {
  // Gathers one print option: when it applies, its fields, its statement, the name of its layout,
  // its title and a single caption. The order of `campos` must be that of the columns selected in
  // `sql`.
  VarianteDef v;
  v.quando = std::move(quando);
  v.campos = std::move(campos);
  v.sql = std::move(sql);
  v.layout = std::move(layout);
  v.titulo = std::move(titulo);
  v.legendas = {std::move(legenda)};
  return v;
}

// Both conditions are copied into the result, which may outlive the arguments. The second is not
// evaluated when the first fails; both must be set.
Condicao E(Condicao a, Condicao b) {
  return [a, b](Estado e) { return a(e) && b(e); };
}

// The regime is compared when the variant is chosen, not when the report is defined, so a
// definition made before the company is known still picks the right layout.
Condicao Regime(bool csosn) {
  return [csosn](Estado) { return SimplesNacional() == csosn; };
}

}  // namespace relacao_documentos_detail

ReportDef DefRelRelacaoNfe() {
  using namespace relacao_documentos_detail;
  constexpr const char* kPeriodo = "grpData";
  constexpr const char* kDestinatario = "chkFiltrarRemetente";
  constexpr const char* kStatus = "rdgStatus";
  constexpr const char* kTipo = "grpTipo";
  constexpr const char* kImpressao = "rdgTipoImpressao";
  constexpr const char* kCfop = "chkCFOP";
  constexpr const char* kComboCfop = "cmbCfop";

  // A ticked box alone is not enough: without a positive key there is no condition and no name in
  // the caption. The check on ChaveInvalida further down answers that case with its message.
  const Condicao comDestinatario = [](Estado e) { return e.Marcado(kDestinatario) && e.Chave(kDestinatario) > 0; };
  const Condicao comStatus = [](Estado e) { return e.Indice(kStatus) >= 0 && e.Indice(kStatus) < kStatusTodos; };
  Relacao rel;
  rel.documento = "NF-e";
  rel.objetos = {"RELATORIO.RELACAO_NFE_SINTETICO", "RELATORIO.RELACAO_NFE_CST_CFOP",
                 "RELATORIO.RELACAO_NFE_DETALHADA"};
  // Each list matches, position by position, the field definitions `sintetico`, `porCst` and
  // `detalhada` below. STATUS_STR, last in all three, is not selected because the report
  // calculates it from STATUS.
  rel.colunas = {std::vector<std::string>{"MODELO", "SERIE", "NUMERO", "DATAHORAEMISSAO", "DATAHORASAIDA",
                                          "CHAVEACESSO", "PROTOCOLO", "VALOR", "STATUS", "CODCLIENTE", "NOMECLIENTE",
                                          "CFOP", "VALORIBS", "VALORCBS", "VALORIS"},
                 {"CFOP", "DESCRICAOCSTCSOSN", "ALIQUOTA", "STATUS", "SUM( VALOR ) as VALOR",
                  "SUM(VALORIBS) as VALORIBS", "SUM(VALORCBS) as VALORCBS", "SUM(VALORIS) as VALORIS"},
                 {"DATAHORAEMISSAO", "STATUS", "CODCLIENTE", "CFOP", "DESCRICAOCSTCSOSN", "ALIQUOTA",
                  "DESCRICAOPRODUTO", "MODELO", "NUMERONFE", "SERIE", "CHAVEACESSO", "DESTINATARIO", "QUANTIDADE",
                  "VALORUNITARIO", "VALORTOTAL", "CONTROLE", "PROTOCOLO", "TOTALNOTA", "DATAHORASAIDA",
                  "CODPRODUTO", "VALORIBS", "VALORCBS", "VALORIS"}};
  rel.colunaNumero = "NUMERONFE";
  // The IBS, the CBS and the IS of the reform beside the ICMS: the note's totals, the items'.
  rel.reforma = true;
  rel.ambiente = adNFe;
  rel.periodo = kPeriodo;
  // A single column with no condition, so the period always falls on the issue date.
  rel.colunasPeriodo = {{{}, "DATAHORAEMISSAO"}};
  // In the order in which the statement receives them. "Entrada", the radio's option 1, is
  // compared as TIPOOPERACAO "0", and "Saída", option 2, as "1"; option 0, "Todas", matches
  // neither line and adds nothing.
  rel.condicoes = {
      // The synthetic and summary rows carry the recipient's key as CODCLIENTE, the items as IDCLIENTE.
      {comDestinatario,
       {Fragmento{{}, " AND CODCLIENTE = {0} "}, Fragmento{{}, "AND CODCLIENTE = {0}  "},
        Fragmento{{}, "AND IDCLIENTE = {0}  "}},
       Chave(kDestinatario), ftInteger},
      {comStatus, Em3(" AND STATUS = {0} "), ValorRadio(kStatus)},
      {Marcado(kCfop), Em3(" AND CFOP = {0} "), ChaveCombo(kCfop)},
      {RadioIgual(kTipo, 1), Em3(" AND TIPOOPERACAO = {0}"), Literal(Variant("0"))},
      {RadioIgual(kTipo, 2), Em3(" AND TIPOOPERACAO = {0}"), Literal(Variant("1"))},
  };

  Legenda legenda;
  legenda.pecas = {
      Peca([](Estado e) { return e.Nome(kDestinatario) + " - "; }, comDestinatario),
      Peca([](Estado e) {
        return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " E " + DataCurta(e.Fim(kPeriodo));
      }),
      Peca([](Estado e) { return std::string("-") + " STATUS: " + kStatusNFe[e.Indice(kStatus)].descricao + " "; },
           comStatus),
      Peca([](Estado e) { return std::string("-") + " CFOP: " + e.ValorItem(kCfop).AsString() + " "; },
           Marcado(kCfop)),
      Fixo("- NF-e DE ENTRADA ", RadioIgual(kTipo, 1)),
      Fixo("- NF-e DE SAÍDA  ", RadioIgual(kTipo, 2)),
  };

  const std::vector<CampoDef> sintetico = {{"MODELO", ftInteger},       {"SERIE", ftInteger},
                                           {"NUMERO", ftInteger},       {"DATAHORAEMISSAO", ftDate},
                                           {"DATAHORASAIDA", ftDate},   {"CHAVEACESSO", ftString, 44},
                                           {"PROTOCOLO", ftString, 20}, {"VALOR", ftFloat},
                                           {"STATUS", ftString, 1},     {"CODCLIENTE", ftInteger},
                                           {"NOMECLIENTE", ftString, 100}, {"CFOP", ftString, 10},
                                           {"VALORIBS", ftFloat},       {"VALORCBS", ftFloat},
                                           {"VALORIS", ftFloat},        {"STATUS_STR", ftString, 40}};
  const std::vector<CampoDef> porCst = {{"CFOP", ftString, 20}, {"DESCRICAOCSTCSOSN", ftString, 20},
                                        {"ALIQUOTA", ftFloat},  {"STATUS", ftString, 1},
                                        {"VALOR", ftFloat},     {"VALORIBS", ftFloat},
                                        {"VALORCBS", ftFloat},  {"VALORIS", ftFloat},
                                        {"STATUS_STR", ftString, 40}};
  // Product and recipient texts whole: the layouts wrap them.
  const std::vector<CampoDef> detalhada = {
      {"DATAHORAEMISSAO", ftDate},   {"STATUS", ftString, 20},       {"CODCLIENTE", ftInteger},
      {"CFOP", ftString, 20},        {"DESCRICAOCSTCSOSN", ftString, 20}, {"ALIQUOTA", ftFloat},
      {"DESCRICAOPRODUTO", ftString, 120}, {"MODELO", ftInteger},    {"NUMERONFE", ftInteger},
      {"SERIE", ftInteger},          {"CHAVEACESSO", ftString, 44},  {"DESTINATARIO", ftString, 100},
      {"QUANTIDADE", ftFloat},       {"VALORUNITARIO", ftFloat},     {"VALORTOTAL", ftFloat},
      {"CONTROLE", ftInteger},       {"PROTOCOLO", ftString, 20},    {"TOTALNOTA", ftFloat},
      {"DATAHORASAIDA", ftDate},     {"CODPRODUTO", ftInteger},      {"VALORIBS", ftFloat},
      {"VALORCBS", ftFloat},         {"VALORIS", ftFloat},           {"STATUS_STR", ftString, 40}};

  const std::string titulo = "Relação de NF-e";
  // Made once and shared by the CST and the CSOSN variant, which differ in layout and not in data.
  // The GROUP BY must list every selected column that is not a sum, here the status, the CFOP, the
  // code and the rate.
  const auto cstCfop = LinhasRelacao(rel, Consulta::CstCfop,
                                     {" GROUP BY STATUS, CFOP, DESCRICAOCSTCSOSN, ALIQUOTA ",
                                      " ORDER BY STATUS, CFOP, DESCRICAOCSTCSOSN, ALIQUOTA "});
  // By day, not by the moment of issue: a day's notes of one status print under one heading. The
  // view's day column, in the order the view reads the notes: the rows leave in the report's order as
  // they are read, only the items of one day, status and number sorted among themselves.
  const auto porData =
      LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY DATAEMISSAO,STATUS,NUMERONFE,CONTROLE"});
  const auto porCliente =
      LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY CODCLIENTE,STATUS,NUMERONFE, CONTROLE"});

  FiltroDef destinatario =
      Pesquisa(kDestinatario, "Filtrar Destinatário", "btnPesquisaRemetente", "edtRemetente", "TPessoa");
  // Sent along with the search, so that only people marked as clients are offered.
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  destinatario.limpaAntes = true;
  destinatario.limpaAoCancelar = true;
  // Built from kStatusNFe in its own order, because the radio's index is used to read that list
  // again.
  std::vector<ItemLista> status;
  for (const auto& s : kStatusNFe) status.push_back({s.legenda, Variant(std::string(s.letra))});
  // Has no value of its own: comStatus keeps it from ever being sent.
  status.push_back({"Todos", {}});
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", kComboCfop, {});
  // The full list with the code's text as value, as the condition compares the CFOP column. It
  // must be the same call as the one giving the directions when the dialog is created.
  cfop.fonte = [] { return ListaCfop().itens; };
  cfop.padrao = 0;

  // Turns the operation radio into a direction of the CFOP list: 1 gives "E", 2 gives "S" and
  // anything else the whole list.
  auto tipoCfop = [](TForm_Rel_Declarativo& d) {
    const int tipo = d.Indice(kTipo);
    FiltraCfop(d, kComboCfop, kCfop, tipo == 1 ? "E" : tipo == 2 ? "S" : "");
  };
  // For the summary and detailed print types the CSOSN variant stands before the CST one. The CST
  // variant's condition tests the print type only and holds for a Simples Nacional company too, so
  // the order is what gives that company its own layout; the two must not be swapped.
  return DefRelatorio("TForm_Rel_RelacaoNfe", "Relação de NF-e")
      .espera("Aguarde, pesquisando...")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Data Emissão"))
      .filtro(std::move(destinatario))
      // One column each: two or three side by side do not fit the dialog's width.
      .filtro(Radio(kStatus, "Status", std::move(status), kStatusTodos, 1))
      .filtro(Radio(kTipo, "Tipo", {{"Todas", {}}, {"Entrada", Variant("E")}, {"Saída", Variant("S")}}, 0, 1))
      .filtro(Radio(kImpressao, "Tipo Impressão",
                    {{"Sintético", Variant(0)},
                     {"CFOP e CST", Variant(1)},
                     {"Detalhada por Data", Variant(2)},
                     {"Detalhada por Destinatário", Variant(3)}},
                    0, 1))
      .filtro(std::move(cfop))
      .checa(ChaveInvalida(kDestinatario, {}).falha, "Código do Cliente Inválido!")
      .calculado("STATUS_STR", [](const qv::data::DataSet& d) {
        // Runs on the rows' letter, so the groups break on STATUS while the headings print the
        // text.
        return Variant(DescricaoStatus(d.FieldByName("STATUS").AsString()));
      })
      .layout("ppRelatorio",
              [rel] {
                const auto d = report::Align::Right;
                // The columns are specific to the NF-e, with the three taxes after the value. The
                // group breaks on the letter and prints its description.
                return LayoutSintetico(rel,
                                       {{"Mod.", "MODELO", 0.4},
                                        {"Série", "SERIE", 0.4},
                                        {"Número", "NUMERO", 0.6},
                                        {"Emissão", "DATAHORAEMISSAO", 0.7},
                                        {"Saída", "DATAHORASAIDA", 0.7},
                                        {"Chave", "CHAVEACESSO", 3},
                                        {"Cliente", "NOMECLIENTE", 1.2},
                                        {"Cfop", "CFOP", 0.5},
                                        {"Valor", "VALOR", 0.9, kMoeda, d},
                                        {"IBS", "VALORIBS", 0.6, kMoeda, d},
                                        {"CBS", "VALORCBS", 0.6, kMoeda, d},
                                        {"IS", "VALORIS", 0.6, kMoeda, d}},
                                       "STATUS", "NF-e Situação:", "STATUS_STR");
              })
      .layout("ppRelatorioPorCst", [rel] { return LayoutCstCfop(rel, false); })
      .layout("ppRelatorioPorCsosn", [rel] { return LayoutCstCfop(rel, true); })
      .layout("ppRelatorioDetalhadoCstPorData", [rel] { return LayoutDetalhado(rel, false, true); })
      .layout("ppRelatorioDetalhadoCsosnPorData", [rel] { return LayoutDetalhado(rel, true, true); })
      .layout("ppRelatorioDetalhadoCstPorCliente", [rel] { return LayoutDetalhado(rel, false, false); })
      .layout("ppRelatorioDetalhadoCsosnPorCliente", [rel] { return LayoutDetalhado(rel, true, false); })
      .variante(Variante(RadioIgual(kImpressao, 0), sintetico,
                         LinhasRelacao(rel, Consulta::Sintetico, {" ORDER BY STATUS, MODELO, SERIE, NUMERO "}),
                         "ppRelatorio", titulo, legenda))
      .variante(Variante(E(RadioIgual(kImpressao, 1), Regime(true)), porCst, cstCfop, "ppRelatorioPorCsosn", titulo,
                         legenda))
      .variante(Variante(RadioIgual(kImpressao, 1), porCst, cstCfop, "ppRelatorioPorCst", titulo, legenda))
      .variante(Variante(E(RadioIgual(kImpressao, 2), Regime(true)), detalhada, porData,
                         "ppRelatorioDetalhadoCsosnPorData", titulo, legenda))
      .variante(Variante(RadioIgual(kImpressao, 2), detalhada, porData, "ppRelatorioDetalhadoCstPorData", titulo,
                         legenda))
      .variante(Variante(E(RadioIgual(kImpressao, 3), Regime(true)), detalhada, porCliente,
                         "ppRelatorioDetalhadoCsosnPorCliente", titulo, legenda))
      .variante(Variante(RadioIgual(kImpressao, 3), detalhada, porCliente, "ppRelatorioDetalhadoCstPorCliente",
                         titulo, legenda))
      .aoCriar([tipoCfop](TForm_Rel_Declarativo& d) {
        // The directions are stored on the combo before the filter is applied for the first time,
        // since FiltraCfop reads them from there.
        if (auto* c = d.findChild<QComboBox*>(kComboCfop)) c->setProperty("tiposCfop", ListaCfop().tipos);
        tipoCfop(d);
      })
      .aoMudar([tipoCfop](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Applied again when the operation changes and when the CFOP box changes, as ticking the
        // box is what makes the filter select the first CFOP shown.
        if (filtro == kTipo || filtro == kCfop) tipoCfop(d);
      })
      .build();
}

ReportDef DefRelRelacaoNfce() {
  using namespace relacao_documentos_detail;
  constexpr const char* kPeriodo = "groupPeriodo";
  constexpr const char* kStatus = "chkFiltraStatus";
  constexpr const char* kRelacao = "grpRelacao";
  constexpr const char* kCfop = "chkCFOP";
  constexpr const char* kCst = "chkFiltraCst";
  constexpr const char* kCliente = "chkFiltrarClientes";
  constexpr const char* kPdv = "chkFiltraPdv";
  constexpr const char* kVendedor = "chkFiltrarVendedor";
  constexpr const char* kTurno = "chkFiltraTurno";

  // As for the other searches of this file, a ticked box without a positive key adds no condition;
  // the check on the typed code below keeps such a dialog from printing.
  const Condicao comCliente = [](Estado e) { return e.Marcado(kCliente) && e.Chave(kCliente) > 0; };
  const Condicao comPdv = [](Estado e) { return e.Marcado(kPdv) && e.Chave(kPdv) > 0; };
  Relacao rel;
  rel.documento = "NFC-e";
  // From here the rows come from server functions that take company, environment and period as
  // arguments. Their statements have no WHERE of their own, so each condition below needs both a
  // form that opens it and a form that continues it.
  rel.funcao = true;
  rel.objetos = {"RELATORIO.RELACAO_NFCE", "RELATORIO.RELACAO_NFCE_CST_CFOP", "RELATORIO.RELACAO_NFCE_DETALHADA"};
  // STATUSSTR is selected last in each list and lands in the field STATUS_STR, so here the
  // description comes from the server and not from kStatusNFe. The COALESCE gives a receipt
  // without a named client the text "CONSUMIDOR FINAL" in place of a null.
  rel.colunas = {
      std::vector<std::string>{"MODELO", "SERIE", "NUMERO", "DATAHORAEMISSAO", "DATAHORASAIDA", "CHAVEACESSO",
                               "PROTOCOLO", "CODPEDIDO", "VALOR", "STATUS", "CODCLIENTE",
                               "COALESCE(NOMECLIENTE, 'CONSUMIDOR FINAL') AS NOMECLIENTE", "CODVENDEDOR",
                               "NOMEVENDEDOR", "STATUSSTR"},
      {"CFOP", "DESCRICAOCSTCSOSN", "ALIQUOTA", "STATUS", "SUM( VALOR ) as VALOR", "STATUSSTR"},
      {"DATAHORAEMISSAO", "STATUS", "CODCLIENTE", "CFOP", "DESCRICAOCSTCSOSN", "ALIQUOTA", "DESCRICAOPRODUTO",
       "MODELO", "NUMERONFCE", "SERIE", "CHAVEACESSO", "COALESCE(DESTINATARIO, 'CONSUMIDOR FINAL') AS DESTINATARIO",
       "QUANTIDADE", "VALORUNITARIO", "VALORDESCONTO", "VALOROUTRASDESPESAS", "VALORTOTAL", "CONTROLE", "PROTOCOLO",
       "TOTALNOTA", "DATAHORASAIDA", "CODPRODUTO", "CODVENDEDOR", "NOMEVENDEDOR", "STATUSSTR"}};
  rel.colunaNumero = "NUMERONFCE";
  rel.ambiente = adNFCe;
  rel.periodo = kPeriodo;
  const auto f = [](const char* where, const char* e) { return Fragmento{where, e}; };
  const Fragmento nenhum;
  // The client must stay first. It has only an opening form, so with another active condition
  // before it, it would add nothing and the report would list every client. The last three leave
  // out a shape each or in part: the synthetic list has no CFOP and no CST condition, the summary
  // no seller.
  rel.condicoes = {
      // The client is the first condition there is: it has no AND form.
      {comCliente,
       {f(" Where CODCLIENTE = {0}  ", ""), f("Where CODCLIENTE = {0}  ", ""), f(" Where IDCLIENTE = {0}  ", "")},
       Chave(kCliente), ftInteger},
      {comPdv,
       {f(" where CODPDV = {0} ", " AND CODPDV = {0} "), f("Where CODPDV = {0} ", " AND CODPDV = {0} "),
        f(" Where CODPDV =  {0} ", "AND CODPDV =  {0} ")},
       Chave(kPdv), ftInteger},
      // The shift is a number: compared unquoted.
      {Marcado(kTurno),
       {f(" WHERE TURNOPDV = {0}", " AND TURNOPDV = {0} "), f("WHERE TURNOPDV = {0}", " AND TURNOPDV = {0} "),
        f("WHERE TURNOPDV = {0} ", " AND TURNOPDV = {0} ")},
       Inteiro(kTurno), ftInteger},
      {Marcado(kStatus),
       {f(" where STATUS = {0} ", " AND STATUS = {0} "), f("Where STATUS = {0} ", " AND STATUS = {0} "),
        f(" Where STATUS = {0} ", "AND STATUS = {0} ")},
       ChaveCombo(kStatus)},
      // The CFOP's row key, not its number.
      {Marcado(kCfop), {nenhum, f(" Where CODCFOP = {0} ", " AND CODCFOP = {0} "),
                        f(" Where CODCFOP = {0} ", " AND CODCFOP = {0} ")},
       [](Estado e) { return Variant(e.ValorItem(kCfop).AsString()); }},
      {Marcado(kCst), {nenhum, f(" Where DESCRICAOCSTCSOSN = {0} ", " AND DESCRICAOCSTCSOSN = {0} "),
                       f(" Where DESCRICAOCSTCSOSN = {0} ", " AND DESCRICAOCSTCSOSN = {0} ")},
       ChaveCombo(kCst)},
      // A ticked seller box with nobody chosen finds nothing.
      {Marcado(kVendedor), {f(" where CODVENDEDOR = {0} ", " AND CODVENDEDOR = {0} "), nenhum,
                            f(" Where CODVENDEDOR = {0} ", "AND CODVENDEDOR = {0} ")},
       Chave(kVendedor), ftInteger},
  };
  // The groups break on the description, and the statements order by STATUSSTR to match.
  rel.campoStatus = "STATUS_STR";
  const auto dinheiro = std::string("$#,0.00;-$#,0.00");
  rel.colunasExtrasItem = {{"Valor Desconto", "VALORDESCONTO", 0.9, dinheiro, report::Align::Right},
                           {"Valor Outras Desp.", "VALOROUTRASDESPESAS", 1, dinheiro, report::Align::Right}};
  // Puts the seller where the NF-e prints its protocol, after the access key.
  rel.rotuloSegundo = "Vend.:";
  rel.campoSegundo = "NOMEVENDEDOR";
  rel.somasNota = false;
  rel.rodapeCsosn = true;
  rel.observacao = "Obs: Campo Valor Outras Desp. é referente ao acréscimo de complementos e soma de demais acréscimo";

  Legenda legenda;
  // The CFOP, status and CST pieces depend on their boxes alone, while the terminal and the client
  // also need a valid key, the same conditions their filters use. The code's piece is named CSOSN
  // or CST by the company's regime when the report is printed.
  legenda.pecas = {
      MovimentoA(kPeriodo),
      Peca([](Estado e) { return " - " + e.Nome(kStatus) + " "; }, Marcado(kStatus)),
      Peca([](Estado e) { return "- PDV: " + e.Nome(kPdv) + " "; }, comPdv),
      Peca([](Estado e) { return std::string("-") + " CFOP: " + e.ValorItem(kCfop).AsString() + " "; },
           Marcado(kCfop)),
      Peca([](Estado e) { return "- Turno: " + std::to_string(e.Inteiro(kTurno)) + " "; }, Marcado(kTurno)),
      Peca([](Estado e) {
        return std::string("-") + (SimplesNacional() ? " CSOSN: " : " CST: ") + e.ValorItem(kCst).AsString() + " ";
      }, Marcado(kCst)),
      Peca([](Estado e) { return "- Cliente: " + e.Nome(kCliente) + " "; }, comCliente),
  };

  const std::vector<CampoDef> sintetico = {
      {"MODELO", ftInteger},         {"SERIE", ftInteger},          {"NUMERO", ftInteger},
      {"DATAHORAEMISSAO", ftDate},   {"DATAHORASAIDA", ftDate},     {"CHAVEACESSO", ftString, 44},
      {"PROTOCOLO", ftString, 20},   {"CODPEDIDO", ftInteger},      {"VALOR", ftFloat},
      {"STATUS", ftString, 1},       {"CODCLIENTE", ftInteger},     {"NOMECLIENTE", ftString, 100},
      {"CODVENDEDOR", ftInteger},    {"NOMEVENDEDOR", ftString, 60}, {"STATUS_STR", ftString, 30}};
  const std::vector<CampoDef> porCst = {{"CFOP", ftString, 20}, {"DESCRICAOCSTCSOSN", ftString, 20},
                                        {"ALIQUOTA", ftFloat},  {"STATUS", ftString, 1},
                                        {"VALOR", ftFloat},     {"STATUS_STR", ftString, 30}};
  // Product and recipient texts whole: the layouts wrap them.
  const std::vector<CampoDef> detalhada = {
      {"DATAHORAEMISSAO", ftDate},     {"STATUS", ftString, 20},      {"CODCLIENTE", ftInteger},
      {"CFOP", ftString, 20},          {"DESCRICAOCSTCSOSN", ftString, 20}, {"ALIQUOTA", ftFloat},
      {"DESCRICAOPRODUTO", ftString, 120}, {"MODELO", ftInteger},     {"NUMERONFCE", ftInteger},
      {"SERIE", ftInteger},            {"CHAVEACESSO", ftString, 44}, {"DESTINATARIO", ftString, 100},
      {"QUANTIDADE", ftFloat},         {"VALORUNITARIO", ftFloat},    {"VALORDESCONTO", ftFloat},
      {"VALOROUTRASDESPESAS", ftFloat}, {"VALORTOTAL", ftFloat},      {"CONTROLE", ftInteger},
      {"PROTOCOLO", ftString, 20},     {"TOTALNOTA", ftFloat},        {"DATAHORASAIDA", ftDate},
      {"CODPRODUTO", ftInteger},       {"CODVENDEDOR", ftInteger},    {"NOMEVENDEDOR", ftString, 60},
      {"STATUS_STR", ftString, 30}};

  const std::string titulo = "Relação de NFC-e";
  // STATUSSTR is in the GROUP BY because it is selected and is no sum. Ordering by it keeps each
  // status in one group of the layout.
  const auto cstCfop = LinhasRelacao(rel, Consulta::CstCfop,
                                     {" GROUP BY STATUS, STATUSSTR, CFOP, DESCRICAOCSTCSOSN, ALIQUOTA ",
                                      " ORDER BY STATUSSTR, CFOP, DESCRICAOCSTCSOSN, ALIQUOTA "});
  // By day, not by the moment of issue: a day's receipts of one status print under one heading. The
  // function's day column, in the order the function reads the receipts: the rows leave in the report's
  // order as they are read, only the items of one day, status and number sorted among themselves.
  const auto porData =
      LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY DATAEMISSAO,STATUSSTR,NUMERONFCE,CONTROLE"});
  // Follows the layout's nesting of client, status and number, with the series before the number.
  const auto porCliente =
      LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY CODCLIENTE,STATUSSTR,SERIE, NUMERONFCE, CONTROLE"});

  FiltroDef cliente = Pesquisa(kCliente, "Filtrar Clientes", "btnPesquisaClientes", "edtClientes", "TPessoa");
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  cliente.enterVazioAbre = true;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "btnPesquisaPdv", "edtDescricaoPdv", "TPdv", "DESCRICAO");
  pdv.enterVazioIgnora = true;
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "btnPesquisaVendedor", "edtVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  vendedor.enterVazioAbre = true;
  vendedor.limpaAoCancelar = true;
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", "cmbCfop", {});
  // Outbound codes only, as consumer receipts are sales, and the row's key as value, to be
  // compared with CODCFOP.
  cfop.fonte = [] { return ListaCfop(true, "S").itens; };
  cfop.padrao = 0;
  FiltroDef cst = ComboClasse(kCst, "Filtrar CST", "cmbCST", {});
  cst.padrao = 0;
  // A missing cache gives way to the server's list.
  cst.fonte = [] {
    // The regime is tested when the list is loaded, and the source made for it is called at once.
    // Both lists give the code's text as value, which is what DESCRICAOCSTCSOSN is compared with.
    return SimplesNacional() ? FonteAuxiliar("CSOSN.XML", "TCsosn", "CSOSN", {"CSOSN", "DESCRICAO"})()
                             : FonteAuxiliar("CST.XML", "TCst", "CST", {"CST", "DESCRICAO"})();
  };
  // The print type decides which filters apply; one it turns off goes unticked.
  auto porTipo = [](TForm_Rel_Declarativo& d) {
    // Mirrors the empty fragments of the conditions. Types 0 and 1 are synthetic and take no CFOP
    // or CST; type 2, the summary, takes no seller; types 3 and 4, the detailed ones, take all
    // three.
    const int tipo = d.Indice(kRelacao);
    auto liga = [&d](const char* caixa, bool on) {
      if (auto* c = d.findChild<QCheckBox*>(caixa)) {
        // Disabling alone would leave a ticked box ticked, and the caption would then name a
        // filter the statement does not apply.
        if (!on) c->setChecked(false);
        c->setEnabled(on);
      }
    };
    liga(kCfop, tipo >= 2);
    liga(kCst, tipo >= 2);
    liga(kVendedor, tipo != 2);
  };
  const Condicao csosn = Regime(true);
  const auto d = report::Align::Right;
  const std::vector<TColuna> notas = {{"Mod.", "MODELO", 0.4},  {"Série", "SERIE", 0.4},
                                      {"Número", "NUMERO", 0.6}, {"Emissão", "DATAHORAEMISSAO", 0.7},
                                      {"Saída", "DATAHORASAIDA", 0.7}, {"Chave", "CHAVEACESSO", 2.6}};
  // Adds the columns proper to one arrangement and always ends with the value, so both synthetic
  // layouts have the VALOR column under which Totais puts its sums.
  auto comFim = [d](std::vector<TColuna> c, std::vector<TColuna> fim) {
    c.insert(c.end(), fim.begin(), fim.end());
    c.push_back({"Valor", "VALOR", 0.9, kMoeda, d});
    return c;
  };
  // Each arrangement leaves out the field it groups by and shows the other one: by status the
  // lines carry the seller, by seller they carry the status.
  const auto porStatus = comFim(notas, {{"Vendedor", "NOMEVENDEDOR", 1.4}, {"Cliente", "NOMECLIENTE", 1.8},
                                        {"Pedido", "CODPEDIDO", 0.5, {}, d}});
  const auto porVendedor = comFim(notas, {{"Status", "STATUS_STR", 1.2}, {"Cliente", "NOMECLIENTE", 1.8},
                                          {"Pedido", "CODPEDIDO", 0.5, {}, d}});
  return DefRelatorio("TForm_Rel_RelacaoNfce", "Relação de NFC-e")
      .espera("Gerando Relatório, Aguarde ...")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(ComboLista(kStatus, "Filtrar Status", "cmbStatus",
                         {{"Autorizado", Variant("A")},
                          {"Cancelado", Variant("C")},
                          {"Cancelado Substituição", Variant("S")},
                          {"Aguardando autorização", Variant("G")},
                          {"Não processado", Variant(std::string())},
                          {"Contingência", Variant("O")},
                          {"Denegada", Variant("D")},
                          {"Inutilizada", Variant("I")}}))
      .filtro(Radio(kRelacao, "Relação NFC-e:",
                    {{"Sintético por Status", Variant(0)},
                     {"Sintético por Vendedor", Variant(1)},
                     {"CFOP e CST", Variant(2)},
                     {"Detalhada Por Data", Variant(3)},
                     {"Detalhada Por Cliente", Variant(4)}},
                    0, 1))  // one column: two do not fit the dialog's width
      .filtro(std::move(cfop))
      .filtro(std::move(cst))
      .filtro(std::move(cliente))
      .filtro(std::move(pdv))
      .filtro(std::move(vendedor))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtFiltraTurno"))
      .checa([](Estado e) {
        // Tests the typed text and not the key. The report is refused for an empty code, for one
        // with any character that is not a digit, such as "12a", and for one made of zeros only;
        // "0012" passes. The characters go through unsigned char because isdigit is undefined for
        // negative values, which accented letters could give.
        if (!e.Marcado(kCliente)) return false;
        const std::string codigo = e.Codigo(kCliente);
        return codigo.empty() || !std::all_of(codigo.begin(), codigo.end(), [](unsigned char c) {
          return std::isdigit(c);
        }) || codigo.find_first_not_of('0') == std::string::npos;
      }, "Código do cliente inválido!")
      .checa(PeriodoInvertido(kPeriodo, {}).falha, "A data inicial é maior que a data final!")
      .layout("ppRelatorio", [rel, porStatus] {
        return LayoutSintetico(rel, porStatus, "STATUS_STR", "NFC-e Situação:", "STATUS_STR");
      })
      .layout("ppRelatorioVendedor", [rel, porVendedor] {
        // Grouped by the seller's name, with a statement that orders by NOMEVENDEDOR, while the
        // fields are those of the list by status.
        return LayoutSintetico(rel, porVendedor, "NOMEVENDEDOR", "Vendedor", "NOMEVENDEDOR");
      })
      .layout("ppRelatorioPorCst", [rel] { return LayoutCstCfop(rel, false); })
      .layout("ppRelatorioPorCsosn", [rel] { return LayoutCstCfop(rel, true); })
      .layout("ppRelatorioDetalhadoCstPorData", [rel] { return LayoutDetalhado(rel, false, true); })
      .layout("ppRelatorioDetalhadoCsosnPorData", [rel] { return LayoutDetalhado(rel, true, true); })
      .layout("ppRelatorioDetalhadoCstPorCliente", [rel] { return LayoutDetalhado(rel, false, false); })
      .layout("ppRelatorioDetalhadoCsosnPorCliente", [rel] { return LayoutDetalhado(rel, true, false); })
      .variante(Variante(RadioIgual(kRelacao, 0), sintetico,
                         LinhasRelacao(rel, Consulta::Sintetico, {" ORDER BY STATUSSTR, MODELO, SERIE, NUMERO "}),
                         "ppRelatorio", titulo, legenda))
      .variante(Variante(RadioIgual(kRelacao, 1), sintetico,
                         LinhasRelacao(rel, Consulta::Sintetico, {" ORDER BY NOMEVENDEDOR, MODELO, SERIE, NUMERO "}),
                         "ppRelatorioVendedor", titulo, legenda))
      .variante(Variante(E(RadioIgual(kRelacao, 2), csosn), porCst, cstCfop, "ppRelatorioPorCsosn", titulo, legenda))
      .variante(Variante(RadioIgual(kRelacao, 2), porCst, cstCfop, "ppRelatorioPorCst", titulo, legenda))
      .variante(Variante(E(RadioIgual(kRelacao, 3), csosn), detalhada, porData, "ppRelatorioDetalhadoCsosnPorData",
                         titulo, legenda))
      .variante(Variante(RadioIgual(kRelacao, 3), detalhada, porData, "ppRelatorioDetalhadoCstPorData", titulo,
                         legenda))
      .variante(Variante(E(RadioIgual(kRelacao, 4), csosn), detalhada, porCliente,
                         "ppRelatorioDetalhadoCsosnPorCliente", titulo, legenda))
      .variante(Variante(RadioIgual(kRelacao, 4), detalhada, porCliente, "ppRelatorioDetalhadoCstPorCliente",
                         titulo, legenda))
      .aoCriar([porTipo](TForm_Rel_Declarativo& d) {
        // Only captions change for a Simples Nacional company; the filter, its condition and its
        // index stay the same. The third option of the print type is found by its name, ending in
        // the index 2.
        if (SimplesNacional()) {
          if (auto* c = d.findChild<QCheckBox*>(kCst)) c->setText(QStringLiteral("Filtrar CSOSN"));
          if (auto* r = d.findChild<QRadioButton*>(QStringLiteral("grpRelacao_2")))
            r->setText(QStringLiteral("CFOP e CSOSN"));
        }
        // Called once at creation so that the boxes match the print type shown at first; later
        // changes go through aoMudar.
        porTipo(d);
      })
      .aoMudar([porTipo](TForm_Rel_Declarativo& d, const std::string& filtro) {
        if (filtro == kRelacao) porTipo(d);
      })
      .build();
}

ReportDef DefRelRelacaoEntradaNotas() {
  using namespace relacao_documentos_detail;
  constexpr const char* kPeriodo = "grpData";
  constexpr const char* kTipoData = "rgTipoData";
  constexpr const char* kFornecedor = "chkFiltrarFornecedor";
  constexpr const char* kImpressao = "rdgTipoImpressao";
  constexpr const char* kCfop = "chkCFOP";
  constexpr const char* kCst = "ckCST";

  const Condicao comFornecedor = [](Estado e) { return e.Marcado(kFornecedor) && e.Chave(kFornecedor) > 0; };
  Relacao rel;
  rel.documento = "NF";
  // The statements run on views, as `funcao` keeps its default, so the fragments below have only
  // their AND form.
  rel.objetos = {"RELATORIO.RELACAO_NOTA_ENTRADA_SINTETICO", "relatorio.relacao_nota_entrada_cst_cfop",
                 "RELATORIO.RELACAO_NOTA_ENTRADA_DETALHADA"};
  // The order is fixed by the ordinals in the statements below. Positions 1 to 6 are the note's
  // data, 7 is a sum, 8 the supplier, 9 and 10 sums again, which is why the synthetic list ends in
  // "group by 1,2,3,4,5,6,8" and orders by 5, the entry date, and 8. A column moved here changes
  // what those numbers mean.
  const std::vector<std::string> sinteticoColunas = {
      "MODELO", "SERIE", "NUMERO", "DATAHORAEMISSAO", "DATAHORAENTRADA", "CHAVEACESSO", "SUM(VALOR) VALOR",
      "NOMEFORNECEDOR", "SUM(VALORLIQUIDO) AS VALORLIQUIDO", "SUM(DESCONTO) AS DESCONTO"};
  std::vector<std::string> porCfopColunas = sinteticoColunas;
  // Offset 8 makes the CFOP the ninth column, right after the supplier, pushing two sums to 10 and
  // 11. The statement by CFOP therefore groups by 9 as well, and `porCfop` has the field in the
  // same place.
  porCfopColunas.insert(porCfopColunas.begin() + 8, "CFOP");
  rel.colunas = {sinteticoColunas,
                 {"CFOP", "DESCRICAOCSOSN", "DESCRICAOCST", "ALIQUOTA", "SUM( VALOR ) as VALOR",
                  "SUM(VALORLIQUIDO) AS VALORLIQUIDO", "SUM(DESCONTO) AS DESCONTO"},
                 {"DATAHORAEMISSAO", "CODFORNECEDOR", "CFOP", "DESCRICAOCSOSN", "DESCRICAOCST", "ALIQUOTA",
                  "DESCRICAOPRODUTO", "MODELO", "NUMERONFE", "SERIE", "CHAVEACESSO", "NOMEFORNECEDOR", "QUANTIDADE",
                  "VALORUNITARIO", "VALORTOTAL", "CONTROLE", "TOTALNOTA", "DATAHORAENTRADA", "CODPRODUTO",
                  "VALORLIQUIDO", "DESCONTO"}};
  rel.colunaNumero = "NUMERONFE";
  // Leaves the environment line out of the statements on these views.
  rel.comAmbiente = false;
  rel.periodo = kPeriodo;
  // The date radio chooses the column: option 1 compares the entry date, and the entry without a
  // condition serves for everything else. The order matters, since an unconditional entry placed
  // first would shut out the other.
  rel.colunasPeriodo = {{RadioIgual(kTipoData, 1), "DATAHORAENTRADA"}, {{}, "DATAHORAEMISSAO"}};
  const Fragmento nenhum;
  // On the item rows the CST has its own column, DESCRICAOCST, separate from the CSOSN, and the
  // filter compares only that one.
  rel.condicoes = {
      // The item rows carry the supplier's key as IDFORNECEDOR.
      {comFornecedor,
       {Fragmento{{}, "AND CODFORNECEDOR = {0}  "}, Fragmento{{}, "AND CODFORNECEDOR = {0}  "},
        Fragmento{{}, "AND IDFORNECEDOR = {0}  "}},
       Chave(kFornecedor), ftInteger},
      {Marcado(kCfop), Em3("AND CFOP = {0} "), ChaveCombo(kCfop)},
      // The synthetic lists have no CST.
      {Marcado(kCst), {nenhum, Fragmento{{}, "AND DESCRICAOCST = {0} "}, Fragmento{{}, "AND DESCRICAOCST = {0} "}},
       ChaveCombo(kCst)},
  };

  Legenda legenda;
  legenda.pecas = {
      Peca([](Estado e) { return e.Nome(kFornecedor) + " - "; }, comFornecedor),
      Peca([](Estado e) {
        return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " E " + DataCurta(e.Fim(kPeriodo));
      }),
      Peca([](Estado e) { return std::string("-") + " CFOP: " + e.ValorItem(kCfop).AsString() + " "; },
           Marcado(kCfop)),
  };

  const std::vector<CampoDef> itens = {
      {"DATAHORAEMISSAO", ftDate},     {"CODFORNECEDOR", ftInteger},     {"CFOP", ftString, 20},
      {"DESCRICAOCSOSN", ftString, 20}, {"DESCRICAOCST", ftString, 20},  {"ALIQUOTA", ftFloat},
      {"DESCRICAOPRODUTO", ftString, 120}, {"MODELO", ftInteger},        {"NUMERONFE", ftInteger},
      {"SERIE", ftInteger},            {"CHAVEACESSO", ftString, 44},    {"NOMEFORNECEDOR", ftString, 80},
      {"QUANTIDADE", ftFloat},         {"VALORUNITARIO", ftFloat},       {"VALORTOTAL", ftFloat},
      {"CONTROLE", ftInteger},         {"TOTALNOTA", ftFloat},           {"DATAHORAENTRADA", ftDate},
      {"CODPRODUTO", ftInteger},       {"VALORLIQUIDO", ftFloat},        {"DESCONTO", ftFloat}};
  const std::vector<CampoDef> cstCsosn = {{"CFOP", ftString, 20}, {"DESCRICAOCSOSN", ftString, 20},
                                          {"DESCRICAOCST", ftString, 20}, {"ALIQUOTA", ftFloat},
                                          {"VALOR", ftFloat}, {"VALORLIQUIDO", ftFloat}, {"DESCONTO", ftFloat}};
  const std::vector<CampoDef> sintetico = {
      {"MODELO", ftInteger},      {"SERIE", ftInteger},        {"NUMERO", ftString, 20},
      {"DATAHORAEMISSAO", ftDate}, {"DATAHORAENTRADA", ftDate}, {"CHAVEACESSO", ftString, 44},
      {"VALOR", ftFloat},         {"NOMEFORNECEDOR", ftString, 80}, {"VALORLIQUIDO", ftFloat},
      {"DESCONTO", ftFloat}};
  const std::vector<CampoDef> porCfop = {
      {"MODELO", ftInteger},      {"SERIE", ftInteger},        {"NUMERO", ftInteger},
      {"DATAHORAEMISSAO", ftDate}, {"DATAHORAENTRADA", ftDate}, {"CHAVEACESSO", ftString, 44},
      {"VALOR", ftFloat},         {"NOMEFORNECEDOR", ftString, 80}, {"CFOP", ftString, 10},
      {"VALORLIQUIDO", ftFloat},  {"DESCONTO", ftFloat}};

  FiltroDef fornecedor =
      Pesquisa(kFornecedor, "Filtrar Fornecedor", "btnPesquisaFornecedor", "edtFornecedor", "TPessoa");
  // Limits the search to people marked as suppliers.
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  fornecedor.limpaAntes = true;
  fornecedor.limpaAoCancelar = true;
  fornecedor.mantemAoDesmarcar = true;
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", "cmbCfop", {});
  // Inbound codes only, with the code's text as value, to match the CFOP column of these views.
  cfop.fonte = [] { return ListaCfop(false, "E").itens; };
  cfop.padrao = 0;
  FiltroDef cst = ComboClasse(kCst, "Filtrar CST", "cmbCST", {});
  cst.padrao = 0;
  // A missing cache gives way to the server's list.
  cst.fonte = FonteAuxiliar("CST.XML", "TCst", "CST", {"CST"});
  const std::string titulo = "Relação Entrada de Notas";
  auto semCstNoSintetico = [](TForm_Rel_Declarativo& d) {
    if (auto* c = d.findChild<QCheckBox*>(kCst)) {
      const bool on = d.Indice(kImpressao) != 3;
      if (!on) c->setChecked(false);
      c->setEnabled(on);
    }
  };
  return DefRelatorio("TForm_Rel_RelacaoEntradaNotas", "Relação Entrada de Notas")
      .espera("Aguarde, pesquisando...")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Data", RegraPeriodo::Hoje))
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão", Variant(0)}, {"Entrada", Variant(1)}}, 0, 2))
      .filtro(std::move(fornecedor))
      .filtro(Radio(kImpressao, "Tipo Impressão",
                    {{"Analítico por Data", Variant(0)},
                     {"Analítico por Fornecedor", Variant(1)},
                     {"CFOP e CST", Variant(2)},
                     {"Sintético", Variant(3)},
                     {"Sintético Det por Cfop", Variant(4)}},
                    0, 1))  // one column: two do not fit the dialog's width
      .filtro(std::move(cfop))
      .filtro(std::move(cst))
      .checa(ChaveInvalida(kFornecedor, {}).falha, "Código do Fornecedor Inválido!")
      .checa([](Estado e) { return e.Marcado(kCfop) && e.Indice(kCfop) < 0; }, "CFOP Inválido!")
      .layout("ppRelatorioDetalhadoData", [] { return LayoutEntradaItens(true); })
      .layout("ppRelatorioDetalhadoCliente", [] { return LayoutEntradaItens(false); })
      .layout("ppRelatorioCstCsosn", LayoutEntradaCstCfop)
      .layout("ppRelatorio", LayoutEntradaSintetico)
      .layout("ppRSinteticoDetPorCfop", LayoutEntradaPorCfop)
      .variante(Variante(RadioIgual(kImpressao, 0), itens,
                         LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY DATAHORAEMISSAO,NUMERONFE,CONTROLE"}),
                         "ppRelatorioDetalhadoData", titulo, legenda))
      .variante(Variante(RadioIgual(kImpressao, 1), itens,
                         LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY CODFORNECEDOR,NUMERONFE, CONTROLE"}),
                         "ppRelatorioDetalhadoCliente", titulo, legenda))
      .variante(Variante(RadioIgual(kImpressao, 2), cstCsosn,
                         LinhasRelacao(rel, Consulta::CstCfop,
                                       {" GROUP BY  CFOP, DESCRICAOCSOSN,DESCRICAOCST, ALIQUOTA ",
                                        " ORDER BY  CFOP, DESCRICAOCSOSN,DESCRICAOCST, ALIQUOTA "}),
                         "ppRelatorioCstCsosn", titulo, legenda))
      .variante(Variante(RadioIgual(kImpressao, 3), sintetico,
                         LinhasRelacao(rel, Consulta::Sintetico, {" group by 1,2,3,4,5,6,8 order by 5,8"}),
                         "ppRelatorio", titulo, legenda))
      .variante(Variante(RadioIgual(kImpressao, 4), porCfop,
                         LinhasRelacao(rel, Consulta::Sintetico, {" group by 1,2,3,4,5,6,8,9 order by 3,8,5"},
                                       &porCfopColunas),
                         "ppRSinteticoDetPorCfop", titulo, legenda))
      .aoCriar(semCstNoSintetico)
      .aoMudar([semCstNoSintetico](TForm_Rel_Declarativo& d, const std::string& filtro) {
        if (filtro == kImpressao) semCstNoSintetico(d);
      })
      .build();
}

// The fiscal values of outbound or inbound invoices per CFOP.
ReportDef DefRelSaidaNotaInformacaoCfop() {
  using namespace relacao_documentos_detail;
  using qv::core::tcIgual;
  constexpr const char* kPeriodo = "gbPeriodo";
  constexpr const char* kCliente = "cbFiltraDestinatario";
  constexpr const char* kContribuinte = "rgTipoContribuente";
  constexpr const char* kDocumento = "rgTipoDocumento";
  constexpr const char* kCfop = "cbFiltraCfop";
  constexpr const char* kAmbiente = "rgTipoAmbienteFiscal";
  constexpr const char* kImpressao = "rgTipoImpressao";
  const std::string titulo = "Relação Saída de Notas Com Informações Por Cfop";
  FiltroDef cliente =
      Pesquisa(kCliente, "Filtrar Cliente", "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa");
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar Cfop", "lcbCfopSaida", {});
  cfop.fonte = [] { return ListaCfop(true, "S").itens; };
  // With no item selected at first, the check below refuses a ticked box until the user picks a
  // CFOP.
  cfop.padrao = -1;  // ticking chooses nothing
  const std::vector<Ligacao> ligacoes = {
      {Marcado(kCliente), "CODDESTINATARIO", ftInteger, tcIgual, Chave(kCliente), {}},
      {Marcado(kCfop), "CODCFOP", ftInteger, tcIgual, ChaveCombo(kCfop), {}},
      {RadioMaior(kDocumento, 0), "TIPONFENFCE", ftInteger, tcIgual, ValorRadio(kDocumento), {}},
      {RadioMaior(kContribuinte, 0), "TIPOCONTRIBUENTE", ftString, tcIgual, ValorRadio(kContribuinte), {}}};
  const std::vector<CampoDef> valores = {{"VALORCONTABIL", ftFloat}, {"VALORBCICMS", ftFloat}, {"VALORICMS", ftFloat},
                                         {"VALORISENTO", ftFloat},   {"VALOROUTRO", ftFloat},  {"VALORIPI", ftFloat},
                                         {"VALORIBS", ftFloat},      {"VALORCBS", ftFloat},    {"VALORIS", ftFloat}};
  // Fields of the two summaries, which differ only in the leading date. The outbound values
  // include the IPI and the reform's taxes, as the layouts made with `ipi` print them.
  auto campos = [&valores](bool data) {
    std::vector<CampoDef> c;
    if (data) c.push_back({"DATAEMISSAO", ftDate});
    c.push_back({"CFOPCODIGO", ftString, 5});
    c.push_back({"DESCRICAOCFOP", ftString, 500});
    c.insert(c.end(), valores.begin(), valores.end());
    return c;
  };
  using Membro5 = bool (TConsulta::*)(qv::data::DataSet&, int, Date, Date, int);
  auto variante = [&](int tipo, std::vector<CampoDef> c, Membro5 m, const char* layout) {
    VarianteDef v;
    v.quando = RadioIgual(kImpressao, tipo);
    v.campos = std::move(c);
    v.ligacoes = ligacoes;
    // Captures the query's member pointer by value, because this function runs after the
    // definition has returned. The company comes from the active session at that moment, and the
    // dates and the environment from the dialog's state.
    v.membro = [m](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return (q.*m)(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()), e.Inicio(kPeriodo).AsDate(),
                    e.Fim(kPeriodo).AsDate(), qv::text::Estreito<int>(e.ValorItem(kAmbiente).AsInt64(), "e"));
    };
    v.layout = layout;
    v.titulo = titulo;
    v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
    return v;
  };
  return DefRelatorio("TForm_Rel_Saida_Nota_Informacao_Cfop", titulo)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(cliente))
      .filtro(Radio(kContribuinte, "Tipo de Contribuinte",
                    {{"Todos", {}}, {"Contribuinte", Variant("C")}, {"Não contribuinte", Variant("N")},
                     {"Isento", Variant("I")}},
                    -1, 2))
      .filtro(Radio(kDocumento, "Documento Vinculado", {{"Todos", {}}, {"NF-e", Variant(1)}, {"NFC-e", Variant(2)}},
                    0, 3))
      .filtro(std::move(cfop))
      .filtro(Radio(kAmbiente, "Ambiente Fiscal", {{"Produção", Variant(1)}, {"Homologação", Variant(2)}}, 0, 2))
      .filtro(Radio(kImpressao, "Tipo de Impressão",
                    {{"Detalhado", Variant(0)}, {"Data e Cfop", Variant(1)}, {"Por CFOP", Variant(2)}}, 0, 1))
      .checa(CodigoInvalido(kCliente, {}).falha, "Digite o código do cliente!")
      .checa([](Estado e) { return e.Marcado(kCfop) && e.Indice(kCfop) < 0; }, "Digite o Cfop!")
      .layout("ppRelatorio", LayoutSaidaDetalhado)
      .layout("pprPorDataCfop", [titulo] { return LayoutPorCfop("Relação Saída de Notas Com Informações Por Cfop", true, true); })
      .layout("pprPorCfop", [titulo] { return LayoutPorCfop("Relação Saída de Notas Com Informações Por Cfop", true, false); })
      .variante(variante(0,
                         {{"DATAEMISSAO", ftDate},       {"CFOPCODIGO", ftString, 5},  {"NUMERONF", ftInteger},
                          {"SERIENF", ftInteger},        {"CPFCNPJ", ftString, 20},     {"NOMEDESTINATARIO", ftString, 60},
                          {"VALORCONTABIL", ftFloat},    {"ALIQUOTAICMS", ftFloat},     {"VALORICMS", ftFloat},
                          {"VALORBCICMS", ftFloat},      {"VALORISENTO", ftFloat},      {"VALOROUTRO", ftFloat},
                          {"MODELONF", ftFloat},         {"TIPOCONTRIBUENTE", ftString, 1},
                          {"VALORIBS", ftFloat},         {"VALORCBS", ftFloat},         {"VALORIS", ftFloat},
                          {"TIPOCONTRIBUENTESTR", ftString, 60}},
                         &TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopDetalhado, "ppRelatorio"))
      .variante(variante(1, campos(true), &TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopDataCfop, "pprPorDataCfop"))
      .variante(variante(2, campos(false), &TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopCfop, "pprPorCfop"))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // Only the detailed variant has the description field; the two summaries lack it and leave
        // at once. There each row's letter is turned into text and stored, and the dataset is put
        // back on its first row so that the report starts from the beginning.
        qv::data::DataSet& d = x.dados;
        if (!d.FindField("TIPOCONTRIBUENTESTR")) return;
        for (d.First(); !d.Eof(); d.Next()) {
          d.Edit();
          d.FieldByName("TIPOCONTRIBUENTESTR").SetAsString(TipoContribuinte(d.FieldByName("TIPOCONTRIBUENTE").AsString()));
          d.Post();
        }
        d.First();
      })
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Ticking or unticking the client locks or frees the contributor radio.
        if (filtro == kCliente) TravaContribuinte(d, kCliente, kContribuinte);
      })
      .build();
}

ReportDef DefRelEntradaNotaInformacaoCfop() {
  using namespace relacao_documentos_detail;
  using qv::core::tcIgual;
  constexpr const char* kPeriodo = "gbPeriodo";
  constexpr const char* kFornecedor = "cbFiltraFornecedor";
  constexpr const char* kContribuinte = "rgTipoContribuente";
  constexpr const char* kCfop = "cbFiltraCfop";
  constexpr const char* kImpressao = "rgTipoImpressao";
  const std::string titulo = "Relação Entrada de Notas Com Informações Por Cfop";
  FiltroDef fornecedor =
      Pesquisa(kFornecedor, "Filtrar Fornecedor", "edtbtnCodExFornecedor", "edtNomeFornecedor", "TPessoa");
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar Cfop", "lcbCfopEntrada", {});
  cfop.fonte = [] { return ListaCfop(true, "E").itens; };
  cfop.padrao = -1;
  // The period and the company are conditions here, always active, because the two inbound queries
  // take no arguments besides the dataset. The outbound report passes them as arguments instead,
  // so the two lists cannot be exchanged.
  const std::vector<Ligacao> ligacoes = {
      {{}, "DATAENTRADA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {Marcado(kFornecedor), "CODFORNECEDOR", ftInteger, tcIgual, Chave(kFornecedor), {}},
      {RadioMaior(kContribuinte, 0), "TIPOCONTRIBUENTE", ftString, tcIgual, ValorRadio(kContribuinte), {}},
      {Marcado(kCfop), "CODCFOP", ftInteger, tcIgual, ChaveCombo(kCfop), {}}};
  // Must list the fields in the layouts' terms: the five values that ValoresCfop gives with `ipi`
  // false, with neither the IPI nor the reform's taxes.
  auto campos = [](bool data) {
    std::vector<CampoDef> c;
    if (data) c.push_back({"DATAEMISSAO", ftDate});
    for (CampoDef f : std::vector<CampoDef>{{"CFOPCODIGO", ftString, 5}, {"DESCRICAOCFOP", ftString, 500},
                                            {"VALORCONTABIL", ftFloat}, {"VALORBCICMS", ftFloat},
                                            {"VALORICMS", ftFloat}, {"VALORISENTO", ftFloat}, {"VALOROUTRO", ftFloat}})
      c.push_back(std::move(f));
    return c;
  };
  auto variante = [&](int tipo, bool data, bool (TConsulta::*m)(qv::data::DataSet&), const char* layout) {
    VarianteDef v;
    v.quando = RadioIgual(kImpressao, tipo);
    // The entry day prints in the date column the outbound layout shares.
    v.campos = campos(data);
    v.ligacoes = ligacoes;
    // The dialog's state is not used: everything that narrows the rows was already given in
    // `ligacoes`.
    v.membro = [m](TConsulta& q, qv::data::DataSet& cds, Estado) { return (q.*m)(cds); };
    v.layout = layout;
    v.titulo = titulo;
    v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
    return v;
  };
  return DefRelatorio("TForm_Rel_Entrada_Nota_Informacao_Cfop", titulo)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período de Entrada"))
      .filtro(std::move(fornecedor))
      .filtro(Radio(kContribuinte, "Tipo de Contribuinte",
                    {{"Todos", {}}, {"Contribuinte", Variant("C")}, {"Não contribuinte", Variant("N")},
                     {"Isento", Variant("I")}},
                    -1, 2))
      .filtro(std::move(cfop))
      .filtro(Radio(kImpressao, "Tipo de Impressão", {{"Por Data e Cfop", Variant(0)}, {"Por Cfop", Variant(1)}}, 0, 1))
      .checa(CodigoInvalido(kFornecedor, {}).falha, "Digite o código do fornecedor!")
      .checa([](Estado e) { return e.Marcado(kCfop) && e.Indice(kCfop) < 0; }, "Digite o Cfop!")
      .layout("pprPorDataCfop", [titulo] { return LayoutPorCfop(titulo, false, true); })
      .layout("pprPorCfop", [titulo] { return LayoutPorCfop(titulo, false, false); })
      .variante(variante(0, true, &TConsulta::Rel_RelacaoEntradaNotasInformacaoCfopPorDataCfop, "pprPorDataCfop"))
      .variante(variante(1, false, &TConsulta::Rel_RelacaoEntradaNotasInformacaoCfopPorCfop, "pprPorCfop"))
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        if (filtro == kFornecedor) TravaContribuinte(d, kFornecedor, kContribuinte);
      })
      .build();
}

// The payment forms of the entry notes of a period, each note's forms under its heading.
ReportDef DefRelFormaPagamentoPorNotaEntrada() {
  using namespace relacao_documentos_detail;
  constexpr const char* kPeriodo = "gbPeriodo";
  constexpr const char* kForma = "cbFiltraFormaPagamento";
  // The payment codes of the NF-e: 06 to 14 are not offered.
  FiltroDef forma = ComboLista(kForma, "Filtrar Forma de Pagamento", "lcbFormaPagamento",
                               {{"DINHEIRO", Variant("01")},
                                {"CHEQUE", Variant("02")},
                                {"CARTÃO DE CRÉDITO", Variant("03")},
                                {"CARTÃO DE DÉBITO", Variant("04")},
                                {"NOTAS(TÍTULOS RECEBER)", Variant("05")},
                                {"BOLETO BANCÁRIO", Variant("15")},
                                {"DEP. BANCÁRIO", Variant("16")},
                                {"PAG. INST. (PIX)", Variant("17")},
                                {"TRANSF. BANCÁRIA/CART. DIGITAL", Variant("18")},
                                {"CRÉDITO USADO PELO CLIENTE", Variant("19")}});
  forma.padrao = 0;
  VarianteDef v;
  // Compared as a string, which keeps the leading zero of codes such as "01". With the box
  // unticked every payment form is listed.
  v.ligacoes = {{Marcado(kForma), "CODTIPOPAGAMENTO", ftString, qv::core::tcIgual, ChaveCombo(kForma), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoFormaPagamentoPorNotaEntrada(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()),
                                                     e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate());
  };
  v.titulo = "Relação Forma Pagamento Por Nota Fiscal";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_FormaPagamentoPorNotaEntrada", "Relação Forma Pagamento Por Nota de Entrada")
      .vazio(SemResultado::CaixaRelatorio)
      .espera("Gerando relatório ...", false)
      .filtro(Periodo(kPeriodo, "dedtDataInicio", "dedtDataFim", "Período"))
      .filtro(std::move(forma))
      .campos({{"NUMERONF", ftInteger},
               {"NOMEFORNECEDOR", ftString, 120},
               {"CHAVENF", ftString, 44},
               {"TOTALNOTA", ftFloat},
               {"CODTIPOPAGAMENTO", ftString, 2},
               {"NOMETIPOPAGAMENTO", ftString, 120},
               {"VALORFORMAPAGAMENTO", ftFloat}})
      .layout("ppRelatorio",
              [] {
                const std::string m = "$#,0.00;-$#,0.00";
                report::DataReport r = ppRelatorio("Relação Forma Pagamento Por Nota de Entrada");
                Colunas(r, {{"Forma de Pagamento", "NOMETIPOPAGAMENTO", 3},
                            {"Valor", "VALORFORMAPAGAMENTO", 1, m, report::Align::Right}});
                report::Group& g = Grupo(r, "NUMERONF");
                g.keepTogether = true;
                g.header.height = report::MmToPx(10);
                Pares(g.header, "Nota", {{"Número NF:", "NUMERONF", 70}, {"Fornecedor:", "NOMEFORNECEDOR", 320}});
                report::Band linha2;
                Pares(linha2, "Nota",
                      {{"Chave NF:", "CHAVENF", report::TextWidth(std::string(44, '8'), Negrito()) + 6},
                       {"Valor NF:", "TOTALNOTA", 100}});
                for (report::Element e : linha2.elements) {
                  // The second line's elements were placed at the first line's height and are
                  // moved down 5 mm before they are copied. The note's value gets its money mask
                  // here because Pares sets no format.
                  e.y += report::MmToPx(5);
                  if (e.field == "TOTALNOTA") e.format = m;
                  g.header.elements.push_back(std::move(e));
                }
                // The shaded box under both lines: the second line's white texts on it, not on the paper.
                for (report::Element& e : g.header.elements)
                  if (e.kind == report::ElementKind::Box) e.h = g.header.height;
                g.footer.height = report::MmToPx(5);
                SomaComLegenda(r, g.footer, "TotalNota", "Total Forma de Pagamento:", "VALORFORMAPAGAMENTO",
                               report::Element::Scope::Group, m);
                report::Band s = Resumo(r);
                // The summary and the footers sum the payment forms' amounts. The note's own total
                // is printed in the heading only, since it comes again on every payment row and
                // would be counted once per form.
                SomaComLegenda(r, s, "TotalGeral", "Total Geral Forma de Pagamento:", "VALORFORMAPAGAMENTO",
                               report::Element::Scope::Report, m);
                // The caption is longer than the 126 that SomaComLegenda gives it. Moving its left
                // edge back by 80 and widening it by as much makes it 206 wide and keeps its right
                // edge 4 before the column; the footer's caption below gets 60 in the same way.
                for (report::Element& e : s.elements)
                  if (e.name == "ppLabelTotalGeral") {
                    e.x -= 80;
                    e.w += 80;
                  }
                for (report::Element& e : g.footer.elements)
                  if (e.name == "ppLabelTotalNota") {
                    e.x -= 60;
                    e.w += 60;
                  }
                r.summary = std::move(s);
                return r;
              })
      .variante(std::move(v))
      .build();
}


namespace forma_documentos_detail {

using namespace relacao_documentos_detail;

constexpr const char* kTituloFormas = "Forma Pagamento por Documentos Fiscais";
constexpr const char* kMoedaFormas = "$#,0.00;-$#,0.00";
constexpr const char* kPeriodoFormas = "gbPeriodo";
constexpr const char* kDocumento = "rgTipoDocumento";
constexpr const char* kTipoRel = "rgTipoRelatorio";
constexpr const char* kStatusDoc = "rgStatus";
constexpr const char* kAgrupa = "rdgAgrupamento";
constexpr const char* kPdvDoc = "cbFiltraPdv";
constexpr const char* kTurnoDoc = "cbFiltraTurno";

// A payment form: its column, its captions in the synthetic and analytic five-forms layouts and in
// the all-forms layouts. The layouts print them in this order (debit card before credit card).
struct FormaColuna {
  const char* campo;
  // An empty caption here marks a form that the five-forms layouts do not have. The loops over the
  // list stop at the first such entry, so the forms with captions must all come before those
  // without.
  const char* sintetico;
  const char* analitico;
  const char* todas;
};
constexpr FormaColuna kFormasColunas[] = {
    {"VALORDINHEIRO", "Valor Dinheiro", "Dinheiro", "Dinheiro"},
    {"VALORCHEQUE", "Valor Cheque", "Cheque", "Cheque"},
    {"VALORCARTAODEBITO", "Valor Cartão Débito", "Cartão Débito", "Cartão Déb."},
    {"VALORCARTAOCREDITO", "Valor Cartão Crédito", "Cartão Crédito", "Cartão Créd."},
    {"VALORCREDITOLOJA", "Valor Crédito Loja", "Crédito Loja", "Créd. Loja"},
    {"VALORVALEALIMENTACAO", "", "", "Vl. Alimen."},
    {"VALORVALEREFEICAO", "", "", "Vale Refei."},
    {"VALORVALEPRESENTE", "", "", "Vl Presen."},
    {"VALORVALECOMBUSTIVEL", "", "", "Vl. Comb."},
    {"VALORDUPLICATAMERCANTIL", "", "", "Dup. Merc."},
    {"VALORBOLETO", "", "", "Boleto"},
    {"VALORDEPBANCARIO", "", "", "Dep. Banc."},
    {"VALORPIX", "", "", "Valor Pix"},
    {"VALORTRANSFCARTDIGITAL", "", "", "Trans. Banc."},
    {"VALORPROGFIDCASHCRED", "", "", "Créd. Virt."},
    {"VALORAJUSTEDEVOLUCAO", "", "", "Ajus/Dev."},
};

// The datasets' value columns, credit card before debit card, as the queries give them.
std::vector<CampoDef> CamposValores() {
  // The names and their order belong to the query class, so the dataset's fields follow the
  // queries. The layouts find the columns by field name and can therefore print them in the
  // different order of kFormasColunas.
  std::vector<CampoDef> c;
  for (const std::string& n : TConsulta::ColunasFormasPagamentoDocumentoFiscal())
    c.push_back({n, ftFloat});
  return c;
}

enum class Forma { Sintetico, Analitico, Diario };

// The position of the fields matters to the daily report's ordering. With the date first, the
// sixteen values at 2 to 17 and the sales total at 18, the document type is 19, the number used in
// " ORDER BY 19,1 ". A field added before it would shift that number.
std::vector<CampoDef> CamposForma(Forma f) {
  std::vector<CampoDef> c;
  if (f != Forma::Sintetico) c.push_back({"DATAEMISSAO", ftDate});
  if (f == Forma::Analitico)
    for (CampoDef d : std::vector<CampoDef>{{"NUMERONOTA", ftInteger}, {"SERIENOTA", ftInteger},
                                            {"CHAVEACESSO", ftString, 44}})
      c.push_back(std::move(d));
  for (CampoDef d : CamposValores()) c.push_back(std::move(d));
  if (f == Forma::Analitico) c.push_back({"MODELONOTA", ftInteger});
  if (f == Forma::Diario) c.push_back({"TOTALVENDA", ftFloat});
  c.push_back({"NOMETIPODOCUMENTO", ftString, 60});
  return c;
}

// A group of a layout: its field, the header's caption pairs, the footer's caption (none: no footer).
struct GrupoForma {
  std::string campo;
  std::vector<std::tuple<std::string, std::string, double>> cabecalho;
  // No value means that the group has no footer; a text, even an empty one, means a footer with
  // the sums of every form.
  std::optional<std::string> rodape;
};

// LayoutsFormas fills this by position, so the order of the members must not change without
// changing each of its entries.
struct LayoutForma {
  bool todas = false;    // the sixteen forms, else the first five
  bool retrato = false;
  Forma forma = Forma::Sintetico;
  std::vector<TColuna> antes;  // row columns before the values
  std::vector<GrupoForma> grupos;
  std::string resumo;          // the summary's caption of the sums
  std::string totalVenda;      // the summary's caption of the sales total (daily layouts)
  std::string legendaDocumento;  // "NFC-e" or "NF-e" under the title
};

// The sums of the layout's value columns (and of the sales total, in the daily summary) at their
// columns, `legenda` at the band's left.
void SomasFormas(report::DataReport& r, report::Band& b, const std::string& nome, const std::string& legenda,
                 report::Element::Scope escopo, bool todas) {
  // Sets the band's height itself, so a caller that wants another one must set it after the call.
  b.height = report::MmToPx(5);
  b.Label("ppLabel" + nome, 4, 2, 150, 14, legenda, Negrito());
  for (const FormaColuna& f : kFormasColunas) {
    // Stops at the sixth form on the five-forms layouts, by the empty caption, as MontaLayoutForma
    // does when it makes the columns.
    if (!todas && !*f.sintetico) break;
    const report::Element* c = r.detail.Find(std::string("ppDBText") + f.campo);
    if (c) Agrega(b, "ppDBCalc" + nome + f.campo, c->x, c->w, f.campo, report::Element::Aggregate::Sum, escopo,
                  kMoedaFormas);
  }
}

// Builds any of these layouts from its description: first the row columns and the payment forms,
// then the groups from the outside in, then the summary. The forms' columns have to exist before
// the groups, because the footers copy their positions.
report::DataReport MontaLayoutForma(const LayoutForma& l) {
  TOpcoesQuadro o;
  o.paisagem = !l.retrato;
  report::DataReport r = ppRelatorio(kTituloFormas, o);
  std::vector<TColuna> colunas = l.antes;
  // The sums' caption needs room left of the first value.
  if (colunas.empty()) colunas.push_back({"", "", l.todas ? 1.3 : 1.6});
  for (const FormaColuna& f : kFormasColunas) {
    if (!l.todas && !*f.sintetico) break;
    // The caption depends on the layout: the short ones where all sixteen forms must fit, the
    // longest ones in the synthetic report of five, the middle ones in its analytic version.
    colunas.push_back({l.todas ? f.todas : l.forma == Forma::Sintetico ? f.sintetico : f.analitico, f.campo, 1,
                       kMoedaFormas, report::Align::Right});
  }
  Colunas(r, colunas);
  if (!l.legendaDocumento.empty())
    if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
      const double w = r.frame.ContentWidth();
      t->Label("ppLabelDocumento", report::MmToPx(30), 62, w - 2 * report::MmToPx(30) - 170, 14, l.legendaDocumento,
               Negrito(), report::Align::Center);
    }
  int nivel = 0;
  for (const GrupoForma& gf : l.grupos) {
    report::Group& g = Grupo(r, gf.campo);
    g.keepTogether = true;
    // The level is raised here and reused by the footer below, so the first group's elements are
    // named with "Grupo1" and the second's with "Grupo2", and no two groups share a name.
    Pares(g.header, "Grupo" + std::to_string(++nivel), gf.cabecalho);
    for (report::Element& e : g.header.elements)
      if (e.field == "DATAEMISSAO") e.format = "dd/mm/yyyy";
    if (gf.rodape)
      SomasFormas(r, g.footer, "Grupo" + std::to_string(nivel), *gf.rodape, report::Element::Scope::Group, l.todas);
    else
      g.footer.height = 0;
  }
  for (report::Element& e : r.detail.elements)
    if (e.field == "DATAEMISSAO") e.format = "dd/mm/yyyy";
  report::Band s = Resumo(r);
  SomasFormas(r, s, "Total", l.resumo, report::Element::Scope::Report, l.todas);
  // After the call above, which set the height to 5 mm; placed before it, this would be
  // overwritten.
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // Only the daily layouts have this caption. The band grows to 11 mm to hold a second line, 5.5
  // mm down, with the sum of TOTALVENDA, a field that only their rows carry.
  if (!l.totalVenda.empty()) {
    s.height = report::MmToPx(11);
    // Looks for the last of the sixteen forms, to line the sales total up with the right end of
    // the table.
    const report::Element* ultimo = r.detail.Find("ppDBTextVALORAJUSTEDEVOLUCAO");
    const double x = ultimo ? ultimo->x : r.frame.ContentWidth() - 120;
    const double w = ultimo ? ultimo->w : 116;
    s.Label("ppLabelTotalVenda", x - 200, report::MmToPx(5.5), 196, 14, l.totalVenda, Negrito(), report::Align::Right);
    Agrega(s, "ppDBCalcTotalVenda", x, w, "TOTALVENDA", report::Element::Aggregate::Sum, report::Element::Scope::Report,
           kMoedaFormas).y = report::MmToPx(5.5);
  }
  r.summary = std::move(s);
  return r;
}

// The NF-e part printed after the NFC-e part, as a sub-report over its own rows: its title is the
// caption "NF-e", its column captions again above its rows.
void AnexaNFe(report::DataReport& r, LayoutForma nfe) {
  // `nfe` is received as a copy, so the caption can be removed here while the caller's description
  // keeps it for the layout that prints the NF-e alone.
  nfe.legendaDocumento.clear();
  auto sub = std::make_shared<report::DataReport>(MontaLayoutForma(nfe));
  // The title band is reused with a single centred line, so the second part does not repeat the
  // report's heading in the middle of a page.
  if (report::Band* t = sub->frame.FindBand("ppTitleBand")) {
    t->elements.clear();
    t->height = report::MmToPx(7);
    t->Label("ppLabelSubNFe", 0, 4, sub->frame.ContentWidth(), 18, "NF-e", Negrito(), report::Align::Center);
  }
  // The page's foot and the page summary belong to the report that contains this one, so the
  // sub-report gives up its own.
  std::erase_if(sub->frame.bands, [](const report::Band& b) { return b.kind == report::BandKind::PageFooter; });
  sub->pageSummary.reset();
  report::SubReport s;
  s.report = std::move(sub);
  // Placed at the summary, so it comes out once, after all the NFC-e rows.
  s.place = report::SubReport::Place::Summary;
  r.subreports.push_back(std::move(s));
}

const std::vector<TColuna>& ColunasNota(bool comEmissao, const char* serie = "Serie") {
  static const std::vector<TColuna> sem = {{"Número", "NUMERONOTA", 0.8, {}, report::Align::Right},
                                           {"Modelo", "MODELONOTA", 0.6, {}, report::Align::Right},
                                           {"Série", "SERIENOTA", 0.5, {}, report::Align::Right},
                                           {"Chave Acesso", "CHAVEACESSO", 3.4}};
  static const std::vector<TColuna> serieAcento = [] {
    auto c = sem;
    c[2].legenda = "Série";
    return c;
  }();
  static const std::vector<TColuna> com = [] {
    std::vector<TColuna> c = {{"Emissão", "DATAEMISSAO", 0.8}};
    c.insert(c.end(), sem.begin(), sem.end());
    return c;
  }();
  if (comEmissao) return com;
  // The caption is turned into a std::string for the comparison; comparing the two pointers would
  // test addresses, not texts.
  return std::string(serie) == "Série" ? serieAcento : sem;
}

// One heading per document with its number, series and key, used where sixteen value columns leave
// no room for them in the line. It has no footer, as a total of a single document would repeat its
// line.
GrupoForma GrupoNota() {
  return {"NUMERONOTA",
          {{"Número Nota:", "NUMERONOTA", 60}, {"Série:", "SERIENOTA", 40}, {"Chave Acesso:", "CHAVEACESSO", 330}},
          std::nullopt};
}

GrupoForma GrupoTipo(const std::string& rodape) {
  return {"NOMETIPODOCUMENTO", {{"", "NOMETIPODOCUMENTO", 300}}, rodape};
}

GrupoForma GrupoDia(const std::string& prefixo, std::optional<std::string> rodape) {
  return {"DATAEMISSAO", {{prefixo, "DATAEMISSAO", 80}}, std::move(rodape)};
}

// The sixteen layouts by name.
std::map<std::string, std::function<report::DataReport()>> LayoutsFormas() {
  // The map holds functions and not finished layouts, so a layout is built only when its function
  // is called.
  std::map<std::string, std::function<report::DataReport()>> m;
  // Keeps its own copy of the description, as the function stored in the map is called after this
  // one has returned.
  auto simples = [&m](const std::string& nome, LayoutForma l) { m[nome] = [l] { return MontaLayoutForma(l); }; };
  auto comNFe = [&m](const std::string& nome, LayoutForma nfce, LayoutForma nfe) {
    m[nome] = [nfce, nfe] {
      report::DataReport r = MontaLayoutForma(nfce);
      AnexaNFe(r, nfe);
      return r;
    };
  };
  using F = Forma;
  simples("ppRelatorio", {false, true, F::Sintetico, {}, {}, "Totais:", {}, {}});
  simples("ppRelatorioTodasFormasPagamento", {true, false, F::Sintetico, {}, {}, "Totais:", {}, {}});
  simples("ppRelatorioSinteticoPorTipoDoc", {false, true, F::Sintetico, {}, {GrupoTipo("Totais:")}, "Totais:", {}, {}});
  simples("ppSinteticoTodasFormasPagamentoPorTipoDoc",
          {true, false, F::Sintetico, {}, {GrupoTipo("Totais:")}, "Totais:", {}, {}});
  simples("ppRelatorioAnalitico",
          {false, false, F::Analitico, ColunasNota(false), {GrupoDia("", "Total Diário:")}, "Total Geral", {}, {}});
  simples("ppRelatorioAnaliticoTodasFormasPagamento",
          {true, false, F::Analitico, {}, {GrupoDia("", "Totais:"), GrupoNota()}, "Totais:", {}, {}});
  simples("ppRelatorioAnaliticoPorTipoDoc",
          {false, false, F::Analitico, ColunasNota(true), {GrupoTipo("Total Diário:")}, "Total Geral:", {}, {}});
  simples("ppRelatorioAnaliticoTodasFormasPagamentoPorTipoDoc",
          {true, false, F::Analitico, {}, {GrupoTipo("Totais:"), GrupoNota()}, "Totais:", {}, {}});
  const LayoutForma cincoNFCe{false, false, F::Analitico, ColunasNota(false),
                              {GrupoDia("NFC-e -", "Total Diário")}, "Total Geral NFC-e:", {}, "NFC-e"};
  LayoutForma cincoNFe{false, false, F::Analitico, ColunasNota(false, "Série"),
                       {GrupoDia("NF-e   -", "Total Diário")}, "Total Geral NF-e:", {}, "NF-e"};
  comNFe("ppRelatorioAnaliticoTipoDocEDataNFCeNFe", cincoNFCe, cincoNFe);
  // Changed only after the layout of both documents has taken its copy, so that one keeps the
  // caption with the colon and the layout of the NF-e alone gets this one. The order of these
  // statements must be kept.
  cincoNFe.resumo = "Total Geral NF-e";
  simples("ppRelatorioAnaliticoTipoDocEDataNFe", cincoNFe);
  const LayoutForma todasNFCe{true, false, F::Analitico, {}, {GrupoDia("NFC-e    -", "Totais:"), GrupoNota()},
                              "Totais:", {}, "NFC-e"};
  const LayoutForma todasNFe{true, false, F::Analitico, {}, {GrupoDia("NF-e   -", "Totais:"), GrupoNota()},
                             "Totais:", {}, "NF-e"};
  comNFe("ppAnaliticoTodasFormasPagamentoPorTipoDocEDataNFCeNFe", todasNFCe, todasNFe);
  simples("ppAnaliticoTodasFormasPagamentoPorTipoDocEDataNFe", todasNFe);
  const std::vector<TColuna> emissao = {{"Emissão", "DATAEMISSAO", 1.2}};
  simples("ppRAnaliticoValoresDiarios", {true, false, F::Diario, emissao, {}, "Totais:", "Total das Vendas:", {}});
  simples("ppRAnaliticoValoresDiariosPorTipoDoc",
          {true, false, F::Diario, emissao, {GrupoTipo("Totais:")}, "Totais:", "Total do Período:", {}});
  const LayoutForma diaNFCe{true, false, F::Diario, emissao, {GrupoDia("NFC-e  -", std::nullopt)}, "Totais:",
                            "Total do Período NFC-e:", "NFC-e"};
  const LayoutForma diaNFe{true, false, F::Diario, emissao, {GrupoDia("NF-e    -", std::nullopt)}, "Totais:",
                           "Total do Período NF-e:", "NF-e"};
  comNFe("ppRAnaliticoValoresdiariosNFCeENFe", diaNFCe, diaNFe);
  simples("ppRAnaliticoValoresdiariosNFe", diaNFe);
  return m;
}

using MembroForma = bool (TConsulta::*)(qv::data::DataSet&, int, qv::data::Date, qv::data::Date);

int EmpresaSessao() { return static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()); }

// One query into the report's rows.
VarianteDef VarianteForma(Condicao quando, Forma forma, std::function<bool(TConsulta&, qv::data::DataSet&, Estado)> m,
                          std::string layout, const std::vector<Ligacao>& ligacoes) {
  // The forma decides the fields and must be the one the named layout was made with: an analytic
  // layout over synthetic rows would look for a number and a key that are not there.
  VarianteDef v;
  v.quando = std::move(quando);
  v.campos = CamposForma(forma);
  v.ligacoes = ligacoes;
  v.membro = std::move(m);
  v.layout = std::move(layout);
  v.titulo = kTituloFormas;
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodoFormas)}, ""}};
  return v;
}

// "Tipo documento e data": the NFC-e rows are the report's, the NF-e rows its sub-report's; with
// no NFC-e row the NF-e rows are the report's, under the NF-e layout.
VarianteDef VariantePorTipoEData(Condicao quando, Forma forma, MembroForma nfce, MembroForma nfe, std::string ambos,
                                 std::string soNFe, const std::vector<Ligacao>& ligacoes) {
  // Starts without a query of its own, as the one set in `membroAlvos` fills both sets of rows.
  VarianteDef v = VarianteForma(std::move(quando), forma, {}, ambos, ligacoes);
  v.alvos = {{"cdsNFe", CamposForma(forma), 0, {}}};
  v.membroAlvos = [nfce, nfe, soNFe](TConsulta& q, ExecucaoRelatorio& x) {
    const Estado e = x.dialogo;
    const auto i = e.Inicio(kPeriodoFormas).AsDate(), f = e.Fim(kPeriodoFormas).AsDate();
    // Both queries run in every case, each into its own rows, with the same company and dates. If
    // there are only NFC-e documents, the report prints them and the NF-e part has no rows.
    const bool temNFCe = (q.*nfce)(x.dados, EmpresaSessao(), i, f);
    const bool temNFe = (q.*nfe)(x.Alvo("cdsNFe"), EmpresaSessao(), i, f);
    // With NF-e documents only, the main rows would be empty and the report would have nothing to
    // print before its sub-report. The layout is exchanged for that of the NF-e alone and the
    // query runs again, this time into the main rows.
    if (!temNFCe && temNFe) {
      // `at` throws for a name that is not in the map, so `soNFe` must be spelled exactly as in
      // LayoutsFormas, including the lower-case "diarios" of the two daily layouts by document
      // type.
      x.layout = LayoutsFormas().at(soNFe)();
      (q.*nfe)(x.dados, EmpresaSessao(), i, f);
    }
    return temNFCe || temNFe;
  };
  return v;
}

}  // namespace forma_documentos_detail

// How the sales documented by the company's NF-e and NFC-e were paid, per payment form: in total,
// per document or per day, grouped as the user chooses.
ReportDef DefRelFormaPagamentoPorDocumentoFiscal() {
  using namespace forma_documentos_detail;
  using qv::core::tcIgual;
  const Condicao nfce = RadioIgual(kDocumento, 2);
  const std::vector<Ligacao> ligacoes = {
      {RadioIgual(kDocumento, 1), "TIPODOCUMENTO", ftInteger, tcIgual, Literal(Variant(2)), {}},
      {nfce, "TIPODOCUMENTO", ftInteger, tcIgual, Literal(Variant(1)), {}},
      {E(nfce, Marcado(kPdvDoc)), "CODPDV", ftInteger, tcIgual, ChaveOuZero(kPdvDoc), {}},
      {E(nfce, Marcado(kTurnoDoc)), "TURNOPDV", ftInteger, tcIgual, Inteiro(kTurnoDoc), {}},
      {RadioMaior(kStatusDoc, 0), "STATUS", ftString, tcIgual, ValorRadio(kStatusDoc), {}}};
  // Joins a report type and a grouping into one condition. Each pair is used by one variant at
  // most, so at most one variant applies to a dialog.
  auto tipo = [](int t, int g) { return E(RadioIgual(kTipoRel, t), RadioIgual(kAgrupa, g)); };
  auto membro = [](MembroForma m) {
    return [m](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return (q.*m)(cds, EmpresaSessao(), e.Inicio(kPeriodoFormas).AsDate(), e.Fim(kPeriodoFormas).AsDate());
    };
  };
  // The ordering is passed to the query as text and must suit the layout: by date alone, or by
  // document type and then date when the type is the group.
  auto diario = [](const char* ordem) {
    return [ordem](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return q.Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario(
          cds, EmpresaSessao(), e.Inicio(kPeriodoFormas).AsDate(), e.Fim(kPeriodoFormas).AsDate(), ordem);
    };
  };
  const auto sintetico = membro(&TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Sintetico);
  const auto analitico = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico(cds, EmpresaSessao(), e.Inicio(kPeriodoFormas).AsDate(),
                                                                  e.Fim(kPeriodoFormas).AsDate());
  };
  FiltroDef pdv = Pesquisa(kPdvDoc, "Filtrar Pdv", "edtbtnFiltraPdv", "edtFiltraPdv", "TPdv", "DESCRICAO");
  pdv.limpaAntes = true;
  pdv.limpaAoCancelar = true;
  DefRelatorio d("TForm_Rel_FormaPagamentoPorDocumentoFiscal", kTituloFormas);
  d.vazio(SemResultado::CaixaRelatorio)
      .espera("Gerando relatório, processo pode ser demorado ...")
      .filtro(Periodo(kPeriodoFormas, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kDocumento, "Documento Vinculado",
                    {{"Todos", Variant(0)}, {"NF-e", Variant(1)}, {"NFC-e", Variant(2)}}, 0, 3))
      .filtro(Radio(kTipoRel, "Tipo Relatório",
                    {{"Sintético", Variant(0)},
                     {"Sintético todas as formas de pagamento", Variant(1)},
                     {"Analítico", Variant(2)},
                     {"Analítico Todas as formas de pagamento", Variant(3)},
                     {"Analítico Valores Diários", Variant(4)}},
                    0, 1))
      .filtro(Radio(kStatusDoc, "Status",
                    {{"Todos", {}},
                     {"Autorizada", Variant("A")},
                     {"Cancelada", Variant("C")},
                     {"Contingência", Variant("O")},
                     {"Aguardando Autorização", Variant("G")},
                     {"Inutilizada", Variant("I")},
                     {"Denegada", Variant("D")}},
                    0, 2))
      .filtro(Radio(kAgrupa, "Agrupar",
                    {{"Não agrupar", Variant(0)},
                     {"Data", Variant(1)},
                     {"Tipo documento", Variant(2)},
                     {"Tipo documento e data", Variant(3)}},
                    0, 2))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurnoDoc, "Filtra Turno", "edtTurno"));
  // Registers the layouts under the names that the variants below refer to; a name misspelled on
  // either side would leave a variant without its layout.
  for (auto& [nome, f] : LayoutsFormas()) d.layout(nome, f);
  using TC = TConsulta;
  d.variante(VarianteForma(tipo(0, 0), Forma::Sintetico, sintetico, "ppRelatorio", ligacoes))
      .variante(VarianteForma(tipo(1, 0), Forma::Sintetico, sintetico, "ppRelatorioTodasFormasPagamento", ligacoes))
      .variante(VarianteForma(tipo(0, 2), Forma::Sintetico, sintetico, "ppRelatorioSinteticoPorTipoDoc", ligacoes))
      .variante(VarianteForma(tipo(1, 2), Forma::Sintetico, sintetico, "ppSinteticoTodasFormasPagamentoPorTipoDoc",
                              ligacoes))
      .variante(VarianteForma(tipo(2, 1), Forma::Analitico, analitico, "ppRelatorioAnalitico", ligacoes))
      .variante(VarianteForma(tipo(3, 1), Forma::Analitico, analitico, "ppRelatorioAnaliticoTodasFormasPagamento",
                              ligacoes))
      .variante(VarianteForma(tipo(2, 2), Forma::Analitico, analitico, "ppRelatorioAnaliticoPorTipoDoc", ligacoes))
      .variante(VarianteForma(tipo(3, 2), Forma::Analitico, analitico,
                              "ppRelatorioAnaliticoTodasFormasPagamentoPorTipoDoc", ligacoes))
      .variante(VariantePorTipoEData(tipo(2, 3), Forma::Analitico, &TC::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFCe,
                                     &TC::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFe,
                                     "ppRelatorioAnaliticoTipoDocEDataNFCeNFe", "ppRelatorioAnaliticoTipoDocEDataNFe",
                                     ligacoes))
      .variante(VariantePorTipoEData(tipo(3, 3), Forma::Analitico, &TC::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFCe,
                                     &TC::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFe,
                                     "ppAnaliticoTodasFormasPagamentoPorTipoDocEDataNFCeNFe",
                                     "ppAnaliticoTodasFormasPagamentoPorTipoDocEDataNFe", ligacoes))
      .variante(VarianteForma(tipo(4, 0), Forma::Diario, diario(" ORDER BY 1 "), "ppRAnaliticoValoresDiarios", ligacoes))
      .variante(VarianteForma(tipo(4, 2), Forma::Diario, diario(" ORDER BY 19,1 "),
                              "ppRAnaliticoValoresDiariosPorTipoDoc", ligacoes))
      .variante(VariantePorTipoEData(tipo(4, 3), Forma::Diario,
                                     &TC::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario_NFCe,
                                     &TC::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario_NFe,
                                     "ppRAnaliticoValoresdiariosNFCeENFe", "ppRAnaliticoValoresdiariosNFe", ligacoes));
  // Groupings offered per report type; "Tipo documento" always.
  auto porTipo = [](TForm_Rel_Declarativo& j) {
    const int t = j.Indice(kTipoRel);
    const bool analitico = t == 2 || t == 3;
    // The groupings enabled for each report type, which match the variants defined above. The
    // synthetic types 0 and 1 offer none and document type; the analytic 2 and 3 offer date,
    // document type, and type with date; the daily type 4 offers none, document type, and type
    // with date.
    const bool liga[] = {!analitico, analitico, true, t >= 2};
    for (int i = 0; i < 4; ++i)
      if (auto* b = j.findChild<QRadioButton*>(QString::fromStdString(std::string(kAgrupa) + "_" + std::to_string(i))))
        b->setEnabled(liga[i]);
    // Sets the grouping again at every change of type: by date for the analytic types, none for
    // the others. Otherwise a choice that the new type does not offer would stay selected on a
    // disabled button, and no variant would answer to it.
    if (auto* b = j.findChild<QRadioButton*>(
            QString::fromStdString(std::string(kAgrupa) + "_" + std::to_string(analitico ? 1 : 0))))
      b->setChecked(true);
  };
  // The terminal and shift filters are the NFC-e's.
  auto porDocumento = [](TForm_Rel_Declarativo& j) {
    const bool nfce = j.Indice(kDocumento) == 2;
    for (const char* n : {kPdvDoc, kTurnoDoc})
      if (auto* c = j.findChild<QCheckBox*>(n)) {
        // Unticked at every change of document, also when NFC-e is chosen, so a terminal or shift
        // picked earlier never comes back unnoticed.
        c->setChecked(false);
        c->setEnabled(nfce);
      }
  };
  // Both rules are applied once at creation, so that the dialog opens with its buttons and boxes
  // already in accordance with the initial choices.
  d.aoCriar([porTipo, porDocumento](TForm_Rel_Declarativo& j) {
     porTipo(j);
     porDocumento(j);
   })
      .aoMudar([porTipo, porDocumento](TForm_Rel_Declarativo& j, const std::string& filtro) {
        if (filtro == kTipoRel) porTipo(j);
        if (filtro == kDocumento) porDocumento(j);
      });
  return d.build();
}

}  // namespace qv::reports
