// The relations of the company's fiscal documents that compose their own statements over the
// server's report objects: "Relação de NF-e" (notes, a summary by CFOP and CST, items by date or
// recipient). One builder makes each statement from the relation's table of objects and
// conditions; the layouts are shared by shape, their captions named after the document.
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

#include <QComboBox>
#include <QListView>
#include <QStringList>
#include <QVariant>

#include <filesystem>
#include <tuple>

namespace qv::reports {

namespace relacao_documentos_detail {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// The section after the semicolon formats negative amounts, so the minus sign stands before the
// currency sign.
constexpr const char* kMoeda = "$ #,0.00;-$ #,0.00";
constexpr const char* kContagem = "#,0;-#,0";

// A status of the radio: its caption, the letter stored on the document ("" for one never sent)
// and the description the layouts and the caption print.
struct StatusDocumento {
  // Caption of the radio item; the item list is filled from this table in the same order.
  const char* legenda;
  const char* letra;
  const char* descricao;
};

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
  // Trimming and upper-casing make " a " match "A". A blank status becomes "" and matches the
  // entry with the empty letter, so it prints as NÃO PROCESSADO, not as a missing description.
  const std::string l = qv::text::Maiusculas(qv::text::Apara(letra));
  for (const auto& s : kStatusNFe)
    if (l == s.letra) return s.descricao;
  return {};
}

// Without a connection object the answer is false, so the CST layouts are the ones that apply.
bool SimplesNacional() {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  return dao && dao->CampoEmpresa("TIPOIMPOSTO") == "3";
}

// ---- the relation's table ----

// The shapes of a relation's statements.
enum class Consulta { Sintetico, CstCfop, Detalhada };

// One condition of a statement: its fragment once another condition opened the WHERE clause, its
// value and type. All three fragments (one per shape) for the conditions the shapes share.
struct CondicaoRelacao {
  // Decides, from the state of the dialog, whether the condition enters the statement at all.
  Condicao quando;
  std::string sintetico, cstCfop, detalhada;
  Valor valor;
  // Text unless the condition says otherwise; a numeric column such as the recipient's key has to
  // name its type.
  qv::data::TFieldType tipo = ftString;
};

// Everything in which one document's relation differs from another's. LinhasRelacao reads it to
// write the SQL and the layout functions read it for captions and the number column, so
// colunaNumero has to be both a selected column and a declared field.
struct Relacao {
  std::string documento;      // "NF-e": in the titles and the group captions
  std::string sintetico, cstCfop, detalhada;  // the report objects
  std::string colunaNumero;   // the detailed rows' number column
  TAmbienteDocumento ambiente = adNFe;
  std::string periodo;        // the period filter
  std::string colunaPeriodo;  // its column
  std::vector<CondicaoRelacao> condicoes;
};

Valor AmbienteDe(TAmbienteDocumento documento) {
  // The environment is asked for when the value is evaluated, not when the report is defined; only
  // the kind of document is fixed here.
  return [documento](Estado) { return Variant(TConsulta::Ambiente(documento)); };
}

// The select list for a shape. Its order has to stay equal to that of the field lists in
// DefRelRelacaoNfe: a column added, removed or moved here needs the same change there.
std::vector<std::string> ColunasDe(const Relacao& r, Consulta c) {
  switch (c) {
    case Consulta::Sintetico:
      return {"MODELO", "SERIE", "NUMERO", "DATAHORAEMISSAO", "DATAHORASAIDA", "CHAVEACESSO", "PROTOCOLO", "VALOR",
              "STATUS", "CODCLIENTE", "NOMECLIENTE", "CFOP"};
    case Consulta::CstCfop:
      // The four plain columns are the ones the caller's GROUP BY has to name; another plain
      // column here would make the grouped statement invalid.
      return {"CFOP", "DESCRICAOCSTCSOSN", "ALIQUOTA", "STATUS", "SUM( VALOR ) as VALOR"};
    case Consulta::Detalhada:
      break;
  }
  return {"DATAHORAEMISSAO", "STATUS",        "CODCLIENTE",  "CFOP",       "DESCRICAOCSTCSOSN",
          "ALIQUOTA",        "DESCRICAOPRODUTO", "MODELO",   r.colunaNumero, "SERIE",
          "CHAVEACESSO",     "DESTINATARIO",  "QUANTIDADE",  "VALORUNITARIO", "VALORTOTAL",
          "CONTROLE",        "PROTOCOLO",     "TOTALNOTA",   "DATAHORASAIDA", "CODPRODUTO"};
}

// The statement of one shape: the select list in the dataset's order, the company, environment
// and period, the active conditions in their order, then `fim` (grouping and order).
std::vector<LinhaSql> LinhasRelacao(const Relacao& r, Consulta c, std::vector<std::string> fim) {
  std::vector<LinhaSql> l;
  l.push_back({{}, "SELECT \n", {}});
  const auto colunas = ColunasDe(r, c);
  // The last column is followed by a blank instead of a comma, as FROM comes next.
  for (std::size_t i = 0; i < colunas.size(); ++i)
    l.push_back({{}, "     " + colunas[i] + (i + 1 < colunas.size() ? ", " : " ") + "\n", {}});
  // Each shape reads from its own report object; the columns differ, but CODEMPRESA, AMBIENTE and
  // the period column are expected in each of the three.
  const std::string& objeto = c == Consulta::Sintetico ? r.sintetico : c == Consulta::CstCfop ? r.cstCfop : r.detalhada;
  l.push_back({{}, " FROM " + objeto + "\n", {}});
  l.push_back({{}, " WHERE \n", {}});
  // The company condition is always present and comes first without AND. That is why the period
  // and the optional fragments can open with AND without checking whether they are the first.
  l.push_back({{}, "  CODEMPRESA = {0} \n", {{Empresa(), ftInteger}}});
  l.push_back({{}, "   AND AMBIENTE = {0} \n", {{AmbienteDe(r.ambiente), ftInteger}}});
  // A period of days: the whole of its last day counts, whatever the time of the document.
  const std::string p = r.periodo;
  // The upper bound is the day after the chosen end, compared with a strict "less than". A period
  // from the 1st to the 31st becomes ">= the 1st AND < the 1st of the next month", so a note
  // issued on the 31st at 23:50 is included.
  l.push_back({{}, "   AND " + r.colunaPeriodo + " >= {0} AND " + r.colunaPeriodo + " < {1} \n",
               {{Inicio(p), ftDate}, {[p](Estado e) { return Variant(e.Fim(p).AsDate().AddDias(1)); }, ftDate}}});
  // Each fragment numbers its own placeholder from {0}, since its value travels with its own line
  // and not in a list for the whole statement.
  for (const CondicaoRelacao& k : r.condicoes) {
    const std::string& t = c == Consulta::Sintetico ? k.sintetico : c == Consulta::CstCfop ? k.cstCfop : k.detalhada;
    // An empty fragment leaves the condition out for this shape, whatever the dialog says; that is
    // how a condition can apply to some shapes only.
    if (!t.empty()) l.push_back({k.quando, t + "\n", {{k.valor, k.tipo}}});
  }
  for (auto& f : fim) l.push_back({{}, std::move(f) + "\n", {}});
  return l;
}

// ---- the CFOP list ----

struct CfopLista {
  // Parallel to `tipos`: entry i of both describes the same CFOP, and FiltraCfop relies on this
  // pairing.
  std::vector<ItemLista> itens;
  QStringList tipos;  // "E" inbound, "S" outbound, per item
};

// The cached CFOP table of the auxiliary folder; without it, the server's list.
CfopLista ListaCfop() {
  qv::data::DataSet ds;
  const std::filesystem::path arquivo = qv::os::InstallRoot::Auxiliares() / "CFOP.XML";
  // The error_code overload keeps a failed check from throwing; it counts as "no file" and leads
  // to the server's list.
  std::error_code erro;
  if (std::filesystem::exists(arquivo, erro)) {
    ds.LoadFromFile(arquivo);
  } else {
    // Only the server's branch declares fields, because a file that was loaded brings its own
    // structure.
    ds.AddFieldDef("CODIGO", ftInteger);
    ds.AddFieldDef("TIPO", ftString, 1);
    ds.AddFieldDef("CFOP", ftString);
    ds.AddFieldDef("DESCRICAO", ftString);
    ds.CreateDataSet();
    TConsulta().ListaCfop(ds);
  }
  // Sorting comes before the walk so both sources give items in code order. The order also has to
  // repeat from call to call, as the captions and the directions are taken from separate calls.
  ds.SetIndexFieldNames("CFOP");
  CfopLista r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const std::string cfop = ds.FieldByName("CFOP").AsString();
    // Only the caption is upper-cased and joined with the description; the item's value stays the
    // bare code, which is what the CFOP condition compares.
    r.itens.push_back({qv::text::Maiusculas(cfop + " - " + ds.FieldByName("DESCRICAO").AsString()), Variant(cfop)});
    // A row without its direction has it in the code: 1 to 3 inbound, 5 to 7 outbound.
    std::string tipo = ds.FieldByName("TIPO").AsString();
    // For example "1102" starts below '5' and becomes "E", while "5102" becomes "S". A row with
    // neither direction nor code keeps an empty direction and is shown only when no direction is
    // chosen.
    if (tipo.empty() && !cfop.empty()) tipo = cfop.front() < '5' ? "E" : "S";
    r.tipos << QString::fromStdString(tipo);
  }
  return r;
}

// "Tipo" limits the CFOP list to the direction chosen ("" all); a ticked box then shows the first
// CFOP the list keeps.
void FiltraCfop(TForm_Rel_Declarativo& d, const char* combo, const char* caixa, const QString& tipo) {
  // The combo is found by object name, so the name passed in has to be the one given to the
  // filter.
  auto* c = d.findChild<QComboBox*>(combo);
  auto* v = c ? qobject_cast<QListView*>(c->view()) : nullptr;
  // Rows can be hidden only in a list view; with no such combo or another kind of view, the list
  // is left as it is.
  if (!v) return;
  // The directions were stored on the combo when the dialog was created, so a change of type needs
  // no new reading of the CFOP table.
  const QStringList tipos = c->property("tiposCfop").toStringList();
  int primeiro = -1;
  for (int i = 0; i < c->count(); ++i) {
    // value(i) gives an empty string past the end of the list, so a missing direction hides the
    // row under "E" or "S" instead of reading out of range.
    const bool mostra = tipo.isEmpty() || tipos.value(i) == tipo;
    // Rows are hidden, not removed: the combo's indexes stay the same and keep matching the stored
    // directions.
    v->setRowHidden(i, !mostra);
    if (mostra && primeiro < 0) primeiro = i;
  }
  // When no row is left, `primeiro` is still -1 and the combo ends up with no selection, so no
  // hidden CFOP remains chosen.
  if (d.Marcado(caixa)) c->setCurrentIndex(primeiro);
}

// ---- layouts ----

const report::Font& Negrito() {
  // Built once and shared, so that the widths measured with TextWidth and the labels drawn use the
  // same font.
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

// Adds an aggregate as a right-aligned label with no text of its own: the field, aggregate and
// scope supply the value. The element is returned so that a caller can still change it, as the
// counts do with their alignment.
report::Element& Agrega(report::Band& b, const std::string& nome, double x, double w, const std::string& campo,
                        report::Element::Aggregate a, report::Element::Scope escopo, const std::string& formato) {
  report::Element& e = b.Label(nome, x, 2, w, 14, "", Negrito(), report::Align::Right);
  e.field = campo;
  e.aggregate = a;
  e.scope = escopo;
  e.format = formato;
  return e;
}

// A band of "caption value" pairs left to right, each value in its own width.
void Pares(report::Band& b, const std::string& sufixo,
           const std::vector<std::tuple<std::string, std::string, double>>& pares, double x = 4) {
  for (const auto& [legenda, campo, largura] : pares) {
    if (!legenda.empty()) {
      // The caption takes its measured width plus 6, and the value starts right after it. With no
      // caption the value starts at x itself.
      const double lw = report::TextWidth(legenda, Negrito()) + 6;
      b.Label("ppLabel" + sufixo + campo, x, 2, lw, 14, legenda, Negrito());
      x += lw;
    }
    b.Label("ppDBText" + sufixo + campo, x, 2, largura, 14, "", Negrito()).field = campo;
    // Eight units separate one pair from the next: a value 24 wide starting at 40 puts the next
    // caption at 72.
    x += largura + 8;
  }
}

// Takes the framework's group but strips the labels from its header and everything from its
// footer, so each layout places its own captions and totals. Header elements of other kinds stay.
// The break follows changes in `campo`, so the statement has to be ordered by it.
report::Group& Grupo(report::DataReport& r, const std::string& campo) {
  report::Group& g = AdicionaGrupo(r, campo, "");
  std::erase_if(g.header.elements, [](const report::Element& e) { return e.kind == report::ElementKind::Label; });
  g.footer.elements.clear();
  return g;
}

// Count of the numbers and sum of the values under the value column, as "Quantidade de …" and
// `legendaValor`.
void Totais(report::DataReport& r, report::Band& b, report::Element::Scope escopo, const std::string& sufixo,
            const std::string& legendaQuantidade, const std::string& legendaValor) {
  // The total is placed by the Valor column of the detail band, so the columns have to exist
  // before this is called. Without that column a slot 120 from the right edge is used.
  const report::Element* valor = r.detail.Find("ppDBTextVALOR");
  const double x = valor ? valor->x : r.frame.ContentWidth() - 120;
  const double w = valor ? valor->w : 116;
  b.Label("ppLabelQuantidade" + sufixo, 4, 2, 160, 14, legendaQuantidade, Negrito());
  Agrega(b, "ppDBCalcQuantidade" + sufixo, 164, 60, "NUMERO", report::Element::Aggregate::CountField, escopo,
         kContagem).align = report::Align::Left;
  // The caption ends 4 units before the value: it starts at x - 110 and is 106 wide.
  b.Label("ppLabelValor" + sufixo, x - 110, 2, 106, 14, legendaValor, Negrito(), report::Align::Right);
  Agrega(b, "ppDBCalcValor" + sufixo, x, w, "VALOR", report::Element::Aggregate::Sum, escopo, kMoeda);
}

// Landscape list with one group per status. The group breaks on STATUS, the stored letter, but
// prints STATUS_STR, the calculated description; the ORDER BY starts with STATUS to keep each
// group in one piece.
report::DataReport LayoutSintetico(const Relacao& rel) {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação de " + rel.documento, o);
  const auto d = report::Align::Right;
  Colunas(r, {{"Mod.", "MODELO", 0.4},
              {"Série", "SERIE", 0.4},
              {"Número", "NUMERO", 0.6},
              {"Emissão", "DATAHORAEMISSAO", 0.7},
              {"Saída", "DATAHORASAIDA", 0.7},
              {"Chave", "CHAVEACESSO", 2.6},
              {"Cliente", "NOMECLIENTE", 2.2},
              {"Cfop", "CFOP", 0.5},
              {"Valor", "VALOR", 0.9, kMoeda, d}});
  report::Group& g = Grupo(r, "STATUS");
  g.keepTogether = true;
  Pares(g.header, "Grupo", {{rel.documento + " Situação :", "STATUS_STR", 400}});
  g.footer.height = report::MmToPx(5);
  Totais(r, g.footer, report::Element::Scope::Group, "Grupo", "Quantidade de " + rel.documento + ":",
         "Total Parcial:");
  // The summary band is built apart and moved into the report once complete; its totals use the
  // report scope, where the group footers use the group scope.
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  Totais(r, s, report::Element::Scope::Report, "Total", "Quantidade de " + rel.documento + " Total:", "Total Geral:");
  r.summary = std::move(s);
  return r;
}

// One layout for both tax regimes: `csosn` changes the title and the caption of the code column,
// and drops the rate column and the group total. The code itself comes from the same field,
// DESCRICAOCSTCSOSN, in both cases.
report::DataReport LayoutCstCfop(const Relacao& rel, bool csosn) {
  report::DataReport r = ppRelatorio(rel.documento + " por CFOP e " + (csosn ? "CSOSN" : "CST"));
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas = {{"CFOP", "CFOP", 1}, {csosn ? "CSOSN" : "CST", "DESCRICAOCSTCSOSN", 1}};
  if (!csosn) colunas.push_back({"Alíquota", "ALIQUOTA", 1, " #,0.00;- #,0.00", d});
  colunas.push_back({"Valor", "VALOR", 1.2, kMoeda, d});
  Colunas(r, colunas);
  report::Group& g = Grupo(r, "STATUS");
  Pares(g.header, "Grupo", {{"", "STATUS_STR", 400}});
  // Looked up after Colunas has placed the columns; both totals below take their position and
  // width from it.
  const report::Element* valor = r.detail.Find("ppDBTextVALOR");
  if (!csosn) {
    g.footer.height = report::MmToPx(5);
    Agrega(g.footer, "ppDBCalcValorGrupo", valor->x, valor->w, "VALOR", report::Element::Aggregate::Sum,
           report::Element::Scope::Group, kMoeda);
  } else {
    // A footer of zero height: the CSOSN version prints no total per status, only the one at the
    // foot of the page.
    g.footer.height = 0;
  }
  r.pageSummary->height = report::MmToPx(5);
  Agrega(*r.pageSummary, "ppDBCalcValorPagina", valor->x, valor->w, "VALOR", report::Element::Aggregate::Sum,
         report::Element::Scope::Running, kMoeda);
  return r;
}

// Item lines under a note, under its status, under the day or the recipient.
report::DataReport LayoutDetalhado(const Relacao& rel, bool csosn, bool porData) {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação de " + rel.documento + " Detalhada", o);
  // The statement by day does without the title's system date element; either lookup may find
  // nothing, and then the title stays unchanged.
  if (porData)
    if (report::Band* t = r.frame.FindBand("ppTitleBand"))
      if (report::Element* quando = t->Find("ppSystemVariableData")) quando->visible = false;
  const auto d = report::Align::Right;
  std::vector<TColuna> colunas = {{"Item", "CONTROLE", 0.4, {}, d},
                                  {"Código", "CODPRODUTO", 0.6, {}, d},
                                  {"Produto", "DESCRICAOPRODUTO", 3.4},
                                  {"CFOP", "CFOP", 0.5},
                                  {csosn ? "CSOSN" : "CST", "DESCRICAOCSTCSOSN", 0.5}};
  if (!csosn) colunas.push_back({"Aliquota", "ALIQUOTA", 0.6, " #,0.00;- #,0.00", d});
  colunas.push_back({"Quantidade", "QUANTIDADE", 0.8, "#,0.000;-#,0.000", d});
  colunas.push_back({"Valor Unitário", "VALORUNITARIO", 0.9, kMoeda, d});
  colunas.push_back({"Valor Item", "VALORTOTAL", 0.9, kMoeda, d});
  Colunas(r, colunas);
  // A long product name wraps inside its column and the line grows with it.
  for (report::Element& e : r.detail.elements)
    if (e.field == "DESCRICAOPRODUTO") {
      e.kind = report::ElementKind::Memo;
      e.autoGrow = true;
    }
  // These pointers refer to elements of the detail band, so they are taken after the last column
  // is added; adding a column later could leave them dangling.
  const report::Element* quantidade = r.detail.Find("ppDBTextQUANTIDADE");
  const report::Element* item = r.detail.Find("ppDBTextVALORTOTAL");
  // Adds a group sum exactly under a detail column, so the totals of note and day or recipient
  // line up with the items.
  const auto soma = [&](report::Band& b, const std::string& nome, const report::Element* coluna,
                        const std::string& campo, const std::string& formato) {
    Agrega(b, nome, coluna->x, coluna->w, campo, report::Element::Aggregate::Sum, report::Element::Scope::Group,
           formato);
  };

  // The groups are nested in the order they are added: day or recipient, status, note. The two
  // ORDER BY clauses follow the same nesting. Each group is finished before the next is added, so
  // no reference to a group is used after the report's groups have grown.
  report::Group& fora = Grupo(r, porData ? "DATAHORAEMISSAO" : "CODCLIENTE");
  if (porData) {
    Pares(fora.header, "Dia", {{"", "DATAHORAEMISSAO", 120}});
  } else {
    // The key takes 4 to 64, which leaves the name's memo at 80 clear of it.
    Pares(fora.header, "Destinatario", {{"", "CODCLIENTE", 60}});
    // The recipient's whole name, wrapped when long.
    report::Element& nome = fora.header.Memo("ppDBTextDestinatarioDESTINATARIO", 80, 2, 420, 14, "", Negrito());
    nome.field = "DESTINATARIO";
    nome.autoGrow = true;
    fora.keepTogether = !csosn;
  }
  // The sum of the items for the whole day or recipient, across statuses and notes.
  fora.footer.height = report::MmToPx(5);
  soma(fora.footer, "ppDBCalcValorFora", item, "VALORTOTAL", kMoeda);

  report::Group& status = Grupo(r, "STATUS");
  Pares(status.header, "Status", {{"", "STATUS_STR", 400}});
  status.footer.height = 0;
  // Only the statement by recipient keeps a status and a note on one page; by day, both may split.
  status.keepTogether = !porData;

  // A note breaks on its number only; its items follow each other because the ORDER BY ends with
  // the number and CONTROLE.
  report::Group& nota = Grupo(r, rel.colunaNumero);
  nota.keepTogether = !porData;
  // Room for two lines of 5 mm each: the note's data, then its key and protocol.
  nota.header.height = report::MmToPx(10);
  std::vector<std::tuple<std::string, std::string, double>> pares = {
      {"Mod:", "MODELO", 24}, {"Série:", "SERIE", 24}, {"Nº:", rel.colunaNumero, 60}};
  // The heading leaves out what the outer group already prints: by day the issue date, by
  // recipient the client's key.
  if (porData) {
    pares.insert(pares.end(), {{"Saída:", "DATAHORASAIDA", 70}, {"Cli.:", "CODCLIENTE", 50}});
  } else {
    pares.insert(pares.end(), {{"Emissão:", "DATAHORAEMISSAO", 70}, {"Saída:", "DATAHORASAIDA", 70}});
  }
  Pares(nota.header, "Nota", pares);
  if (porData) {
    // The recipient's whole name after the note's header, wrapped when long.
    double x = 4;
    // Finds the right end of the widest-reaching label and adds a gap of 8. With a last label
    // ending at 500 in a content width of 1000, the name starts at 508 and gets 488. This has to
    // run before the second line is added, or its labels would count too.
    for (const report::Element& e : nota.header.elements)
      if (e.kind == report::ElementKind::Label) x = std::max(x, e.x + e.w + 8);
    report::Element& nome = nota.header.Memo("ppDBTextNotaDESTINATARIO", x, 2, r.frame.ContentWidth() - x - 4, 14,
                                             "", Negrito());
    nome.field = "DESTINATARIO";
    nome.autoGrow = true;
  }
  // The second line is laid out on a temporary band, because Pares always places its elements at
  // the top of a band; they are then moved down one line into the header.
  report::Band linha2;
  Pares(linha2, "Nota",
        {{"Chave:", "CHAVEACESSO", report::TextWidth(std::string(44, '8'), Negrito()) + 6}, {"Prot.:", "PROTOCOLO", 140}});
  // Each element is copied by value, so the shift changes the copy and the copy can be moved into
  // the header.
  for (report::Element e : linha2.elements) {
    e.y += report::MmToPx(5);
    nota.header.elements.push_back(std::move(e));
  }
  nota.footer.height = report::MmToPx(5);
  const double lw = report::TextWidth("Valor da nota :", Negrito()) + 6;
  nota.footer.Label("ppLabelValorNota", 4, 2, lw, 14, "Valor da nota :", Negrito());
  // TOTALNOTA comes with each item row, so the last row's value is taken instead of a sum: three
  // items of a note of 100.00 would otherwise print 300.00.
  Agrega(nota.footer, "ppDBTextValorNota", 4 + lw, 100, "TOTALNOTA", report::Element::Aggregate::Last,
         report::Element::Scope::Group, kMoeda)
      .align = report::Align::Left;
  // The note's own sums stand beside its stored total, so the footer shows both the value of the
  // note and that of its listed items.
  soma(nota.footer, "ppDBCalcQuantidadeNota", quantidade, "QUANTIDADE", "#,0.000;-#,0.000");
  soma(nota.footer, "ppDBCalcValorNota", item, "VALORTOTAL", kMoeda);
  return r;
}

// ---- the dialog ----

// The layouts of one relation by print type: the CSOSN ones for a company of the Simples Nacional.
VarianteDef Variante(Condicao quando, std::vector<CampoDef> campos, std::vector<LinhaSql> sql, std::string layout,
                     std::string titulo, Legenda legenda) {
  VarianteDef v;
  v.quando = std::move(quando);
  v.campos = std::move(campos);
  v.sql = std::move(sql);
  v.layout = std::move(layout);
  v.titulo = std::move(titulo);
  v.legendas = {std::move(legenda)};
  return v;
}

// Holds when both conditions hold; `b` is not evaluated when `a` fails. Both are captured by copy,
// so the result can outlive the arguments.
Condicao E(Condicao a, Condicao b) {
  return [a, b](Estado e) { return a(e) && b(e); };
}

// The company's regime is read each time the condition is evaluated, not when the report is
// defined.
Condicao Regime(bool csosn) {
  return [csosn](Estado) { return SimplesNacional() == csosn; };
}

}  // namespace relacao_documentos_detail

// Defines the whole dialog: filters, statements, layouts and the variants that join them. Four
// print types share three shapes of statement, and two ORDER BY clauses tell the detailed ones
// apart. Values are captured by copy or evaluated from the dialog's state, since the lambdas run
// after this function has returned.
ReportDef DefRelRelacaoNfe() {
  using namespace relacao_documentos_detail;
  // These names tie each filter to the conditions, captions and hooks that read it. Being
  // constexpr, they can be used in the lambdas below without a capture.
  constexpr const char* kPeriodo = "grpData";
  constexpr const char* kDestinatario = "chkFiltrarRemetente";
  constexpr const char* kStatus = "rdgStatus";
  constexpr const char* kTipo = "grpTipo";
  constexpr const char* kImpressao = "rdgTipoImpressao";
  constexpr const char* kCfop = "chkCFOP";
  constexpr const char* kComboCfop = "cmbCfop";

  // The box alone is not enough: a key above zero is needed too, so a ticked box without a chosen
  // recipient adds neither the condition nor the caption.
  const Condicao comDestinatario = [](Estado e) { return e.Marcado(kDestinatario) && e.Chave(kDestinatario) > 0; };
  const Condicao comStatus = [](Estado e) { return e.Indice(kStatus) >= 0 && e.Indice(kStatus) < kStatusTodos; };
  Relacao rel;
  rel.documento = "NF-e";
  rel.sintetico = "RELATORIO.RELACAO_NFE_SINTETICO";
  rel.cstCfop = "RELATORIO.RELACAO_NFE_CST_CFOP";
  rel.detalhada = "RELATORIO.RELACAO_NFE_DETALHADA";
  rel.colunaNumero = "NUMERONFE";
  rel.ambiente = adNFe;
  rel.periodo = kPeriodo;
  rel.colunaPeriodo = "DATAHORAEMISSAO";
  // The operation type is compared with the fixed letters "0" for inbound and "1" for outbound,
  // not with the radio's own "E" and "S"; each direction therefore needs its own entry. "Todas",
  // index 0, matches neither and adds nothing.
  rel.condicoes = {
      // The synthetic and summary rows carry the recipient's key as CODCLIENTE, the items as IDCLIENTE.
      {comDestinatario, " AND CODCLIENTE = {0} ", "AND CODCLIENTE = {0}  ", "AND IDCLIENTE = {0}  ",
       Chave(kDestinatario), ftInteger},
      {comStatus, " AND STATUS = {0} ", " AND STATUS = {0} ", " AND STATUS = {0} ", ValorRadio(kStatus)},
      {Marcado(kCfop), " AND CFOP = {0} ", " AND CFOP = {0} ", " AND CFOP = {0} ", ChaveCombo(kCfop)},
      {RadioIgual(kTipo, 1), " AND TIPOOPERACAO = {0}", " AND TIPOOPERACAO = {0}", " AND TIPOOPERACAO = {0}",
       Literal(Variant("0"))},
      {RadioIgual(kTipo, 2), " AND TIPOOPERACAO = {0}", " AND TIPOOPERACAO = {0}", " AND TIPOOPERACAO = {0}",
       Literal(Variant("1"))},
  };

  Legenda legenda;
  // The caption's optional pieces use the same conditions as the SQL, so the printed text names
  // the filters that were applied. A condition changed in one place has to change in the other.
  legenda.pecas = {
      Peca([](Estado e) { return e.Nome(kDestinatario) + " - "; }, comDestinatario),
      Peca([](Estado e) {
        // Prints the last day as chosen; the extra day exists only in the statement's upper bound.
        return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " À " + DataCurta(e.Fim(kPeriodo));
      }),
      Peca([](Estado e) { return std::string("-") + " STATUS: " + kStatusNFe[e.Indice(kStatus)].descricao + " "; },
           comStatus),
      Peca([](Estado e) { return std::string("-") + " CFOP: " + e.ValorItem(kCfop).AsString() + " "; },
           Marcado(kCfop)),
      Fixo("- NF-e DE ENTRADA ", RadioIgual(kTipo, 1)),
      Fixo("- NF-e DE SAÍDA  ", RadioIgual(kTipo, 2)),
  };

  // The three field lists repeat the select lists of ColunasDe in order and then add STATUS_STR,
  // which no statement selects: it is calculated from STATUS.
  const std::vector<CampoDef> sintetico = {{"MODELO", ftInteger},       {"SERIE", ftInteger},
                                           {"NUMERO", ftInteger},       {"DATAHORAEMISSAO", ftDate},
                                           {"DATAHORASAIDA", ftDate},   {"CHAVEACESSO", ftString, 44},
                                           {"PROTOCOLO", ftString, 20}, {"VALOR", ftFloat},
                                           {"STATUS", ftString, 1},     {"CODCLIENTE", ftInteger},
                                           {"NOMECLIENTE", ftString, 100}, {"CFOP", ftString, 10},
                                           {"STATUS_STR", ftString, 40}};
  const std::vector<CampoDef> porCst = {{"CFOP", ftString, 20}, {"DESCRICAOCSTCSOSN", ftString, 20},
                                        {"ALIQUOTA", ftFloat},  {"STATUS", ftString, 1},
                                        {"VALOR", ftFloat},     {"STATUS_STR", ftString, 40}};
  // Product and recipient texts whole: the layouts wrap them.
  const std::vector<CampoDef> detalhada = {
      {"DATAHORAEMISSAO", ftDate},   {"STATUS", ftString, 20},       {"CODCLIENTE", ftInteger},
      {"CFOP", ftString, 20},        {"DESCRICAOCSTCSOSN", ftString, 20}, {"ALIQUOTA", ftFloat},
      {"DESCRICAOPRODUTO", ftString, 120}, {"MODELO", ftInteger},    {"NUMERONFE", ftInteger},
      {"SERIE", ftInteger},          {"CHAVEACESSO", ftString, 44},  {"DESTINATARIO", ftString, 100},
      {"QUANTIDADE", ftFloat},       {"VALORUNITARIO", ftFloat},     {"VALORTOTAL", ftFloat},
      {"CONTROLE", ftInteger},       {"PROTOCOLO", ftString, 20},    {"TOTALNOTA", ftFloat},
      {"DATAHORASAIDA", ftDate},     {"CODPRODUTO", ftInteger},      {"STATUS_STR", ftString, 40}};

  const std::string titulo = "Relação de NF-e";
  // Grouping and order name the same four columns. STATUS comes first because the layout breaks on
  // it.
  const auto cstCfop = LinhasRelacao(rel, Consulta::CstCfop,
                                     {" GROUP BY STATUS, CFOP, DESCRICAOCSTCSOSN, ALIQUOTA ",
                                      " ORDER BY STATUS, CFOP, DESCRICAOCSTCSOSN, ALIQUOTA "});
  // By day, not by the moment of issue: a day's notes of one status print under one heading.
  const auto porData = LinhasRelacao(rel, Consulta::Detalhada,
                                     {" ORDER BY CAST(DATAHORAEMISSAO AS DATE),STATUS,NUMERONFE,CONTROLE"});
  // The same rows as by day; only the order changes, to match the recipient as the outer group.
  const auto porCliente =
      LinhasRelacao(rel, Consulta::Detalhada, {" ORDER BY CODCLIENTE,STATUS,NUMERONFE, CONTROLE"});

  FiltroDef destinatario =
      Pesquisa(kDestinatario, "Filtrar Destinatário", "btnPesquisaRemetente", "edtRemetente", "TPessoa");
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  destinatario.limpaAntes = true;
  destinatario.limpaAoCancelar = true;
  std::vector<ItemLista> status;
  // The item's value is the stored letter, which the status condition compares; its index leads
  // back to the table for the caption.
  for (const auto& s : kStatusNFe) status.push_back({s.legenda, Variant(std::string(s.letra))});
  status.push_back({"Todos", {}});
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", kComboCfop, {});
  cfop.fonte = [] { return ListaCfop().itens; };
  cfop.padrao = 0;

  // Turns the radio's index into a direction: 1 gives "E", 2 gives "S", and anything else gives
  // "", which shows the whole list.
  auto tipoCfop = [](TForm_Rel_Declarativo& d) {
    const int tipo = d.Indice(kTipo);
    FiltraCfop(d, kComboCfop, kCfop, tipo == 1 ? "E" : tipo == 2 ? "S" : "");
  };
  // For a company of the Simples Nacional, the conditions of both the CSOSN and the CST variant
  // hold for print types 1 to 3, as only the first tests the regime. The narrower variant is
  // therefore listed before the general one; keep that order when adding a print type.
  return DefRelatorio("TForm_Rel_RelacaoNfe", "Relação de NF-e")
      .espera("Aguarde,Pesquisando ....")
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
        // Calculated per row from the stored letter, so the statement needs no description column.
        return Variant(DescricaoStatus(d.FieldByName("STATUS").AsString()));
      })
      .layout("ppRelatorio", [rel] { return LayoutSintetico(rel); })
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
        // The directions go on the combo as a property, in the same CFOP order as the captions
        // loaded by the filter's source.
        if (auto* c = d.findChild<QComboBox*>(kComboCfop)) c->setProperty("tiposCfop", ListaCfop().tipos);
        // Applies the initial type at once; the property has to be set first, since FiltraCfop
        // reads it.
        tipoCfop(d);
      })
      .aoMudar([tipoCfop](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Ticking the CFOP box matters as well as changing the type, because FiltraCfop selects
        // the first visible code only while the box is ticked.
        if (filtro == kTipo || filtro == kCfop) tipoCfop(d);
      })
      .build();
}

}  // namespace qv::reports
