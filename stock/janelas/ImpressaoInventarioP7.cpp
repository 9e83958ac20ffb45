/*
 * Builds the inventory book in two halves that meet in one report object: a fixed page layout and
 * the rows of one inventory. Livro draws the layout without touching data, binding each cell to a
 * column name. MontaInventarioP7 queries the rows and joins them to that layout and to the
 * company's row, and SalvaInventarioP7Pdf renders the result. The column names in the layout and
 * in the dataset must therefore stay the same.
 */
#include "stock/janelas/ImpressaoInventarioP7.h"

#include "core/base/Erros.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"

namespace qv::estoque {

namespace {

using report::Align;
using report::BandKind;
using report::Element;
using report::Font;

// Quantities show three decimals and money two; the section after the semicolon carries the minus
// sign.
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
constexpr const char* kValor = "#,0.00;-#,0.00";

// Creates a label with empty text and binds it to a column, so its content comes from the data.
// `empresa` marks the cell as a company field instead of a row field. The reference returned lets
// the caller go on configuring the element, as the grand total does.
Element& Campo(report::Band& b, const char* nome, double x, double y, double w, double h, const char* campo,
               const char* formato = "", Align a = Align::Left, bool empresa = false, Font f = {}) {
  Element& e = b.Label(nome, x, y, w, h, "", f, a);
  e.field = campo;
  e.format = formato;
  e.companyField = empresa;
  return e;
}

// Columns of the book: x and width in px of the printable width.
struct Coluna {
  const char* legenda;
  const char* sublegenda;
  const char* campo;
  // Both are fractions that Livro multiplies by the content width: on a width of 700, x 0.74 and w
  // 0.13 give a column starting at 518 and 91 wide.
  double x, w;
  const char* formato;
  Align a;
};

report::DataReport Livro(const std::string& livro, int primeiraFolha) {
  report::DataReport d;
  auto& r = d.frame;
  r.title = "Livro de Registro de Inventário Modelo P7";
  r.firstPage = primeiraFolha;
  const double w = r.ContentWidth();
  const Font titulo{"Arial", 12, true};
  const Font negrito{"Arial", 8, true};

  auto& cab = r.AddBand("Cabecalho", BandKind::PageHeader, 92);
  cab.Label("lblTitulo", 0, 0, w, 20, "Livro de Registro de Inventário Modelo P7", titulo, Align::Center);
  cab.Label("lblLivro", 0, 24, 60, 14, "Livro:", negrito);
  cab.Label("txtLivro", 60, 24, 120, 14, livro);
  cab.Label("lblFolha", w - 160, 24, 60, 14, "Folha:", negrito);
  cab.Label("txtFolha", w - 100, 24, 100, 14, "{PAGE}");
  cab.Label("lblEmpresa", 0, 40, 60, 14, "Empresa:", negrito);
  Campo(cab, "txtEmpresa", 60, 40, w * 0.55 - 60, 14, "RAZAO", "", Align::Left, true);
  cab.Label("lblCnpj", w * 0.58, 40, 40, 14, "CNPJ:", negrito);
  Campo(cab, "txtCnpj", w * 0.58 + 40, 40, w * 0.42 - 40, 14, "CNPJ", "", Align::Left, true);
  cab.Label("lblIE", 0, 56, 110, 14, "Inscrição Estadual:", negrito);
  Campo(cab, "txtIE", 110, 56, 160, 14, "IE", "", Align::Left, true);
  cab.Label("lblUF", w * 0.58, 56, 50, 14, "Estado:", negrito);
  Campo(cab, "txtUF", w * 0.58 + 50, 56, 40, 14, "UF", "", Align::Left, true);
  cab.Label("lblExistente", 0, 72, 80, 14, "Existente em:", negrito);
  Campo(cab, "txtExistente", 80, 72, 120, 14, "EXISTENTEEM", "dd/mm/yyyy");

  // Each x is the sum of the widths before it, and the widths add up to 1: 0.13 + 0.42 + 0.07 +
  // 0.12 + 0.13 + 0.13. Changing one width means moving every column to its right.
  static const Coluna kColunas[] = {
      {"Classificação", "Fiscal", "CLASSIFICACAOFISCAL", 0, 0.13, "", Align::Left},
      {"Descrição", "", "DESCRICAO", 0.13, 0.42, "", Align::Left},
      {"Unidade", "", "UNIDADE", 0.55, 0.07, "", Align::Center},
      {"Quantidade", "", "QUANTIDADE", 0.62, 0.12, kQuantidade, Align::Right},
      {"Valores", "Unitário", "UNITARIO", 0.74, 0.13, kValor, Align::Right},
      {"", "Total", "TOTAL", 0.87, 0.13, kValor, Align::Right}};
  auto& colunas = r.AddBand("Colunas", BandKind::ColumnHeader, 30);
  colunas.Box(0, 0, w, 30);
  auto& det = d.detail;
  det.name = "Detalhe";
  det.kind = BandKind::Detail;
  det.height = 16;
  // One pass fills both the heading band and the detail band, so a heading and its values cannot
  // drift apart.
  for (const Coluna& c : kColunas) {
    const double x = c.x * w, cw = c.w * w;
    colunas.Label(std::string("cab") + c.campo, x + 2, 2, cw - 4, 12, c.legenda, negrito,
                  c.sublegenda[0] && !c.legenda[0] ? c.a : Align::Center);
    colunas.Label(std::string("sub") + c.campo, x + 2, 15, cw - 4, 12, c.sublegenda, negrito, Align::Center);
    // The first column draws no rule here, because the heading's box and the detail's own left
    // line already cover x = 0.
    if (x > 0) {
      colunas.Line(x, 0, x, 30);
      det.Line(x, 0, x, 16);
    }
    Campo(det, c.campo, x + 3, 2, cw - 6, 12, c.campo, c.formato, c.a);
  }
  // The detail band closes its own sides and bottom on each row, so the grid grows with the number
  // of lines.
  det.Line(0, 0, 0, 16);
  det.Line(w, 0, w, 16);
  det.Line(0, 16, w, 16);

  // The band has to be assigned before the lines below reach into it through the arrow.
  d.summary = report::Band{};
  d.summary->name = "Resumo";
  d.summary->kind = BandKind::Summary;
  d.summary->height = 20;
  // The caption starts at 0.62 and is 0.25 wide, so it ends just short of the Total column at
  // 0.87.
  d.summary->Label("lblTotalGeral", 0.62 * w, 4, 0.25 * w - 4, 14, "Total Geral:", negrito, Align::Right);
  Element& soma = Campo(*d.summary, "txtTotalGeral", 0.87 * w + 3, 4, 0.13 * w - 6, 14, "TOTAL", kValor, Align::Right,
                        false, negrito);
  // Sums TOTAL over the whole report rather than page by page.
  soma.aggregate = Element::Aggregate::Sum;
  soma.scope = Element::Scope::Report;
  return d;
}

}  // namespace

std::unique_ptr<qv::reports::TRelatorio> MontaInventarioP7(std::int64_t inventario, int primeiraFolha,
                                                           const std::string& livro) {
  qv::reports::TConsulta c;
  // Both filters must be set before the query method runs further down. The company filter keeps
  // an inventory code of another company from yielding rows.
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::data::Variant(qv::core::EmpresaLogada()));
  c.SetFiltroView("CODINVENTARIO", qv::core::ftInteger, qv::core::tcIgual, qv::data::Variant(inventario));
  // The view's columns, in its order, under the names the layout binds.
  using qv::core::TFieldType;
  qv::data::DataSet cds;
  cds.AddFieldDef("CODEMPRESA", TFieldType::ftInteger);
  cds.AddFieldDef("CODINVENTARIO", TFieldType::ftInteger);
  cds.AddFieldDef("EXISTENTEEM", TFieldType::ftDate);
  cds.AddFieldDef("CLASSIFICACAOFISCAL", TFieldType::ftString, 12);
  cds.AddFieldDef("DESCRICAO", TFieldType::ftString, 120);
  cds.AddFieldDef("UNIDADE", TFieldType::ftString, 6);
  for (const char* f : {"QUANTIDADE", "UNITARIO", "TOTAL"}) cds.AddFieldDef(f, TFieldType::ftFloat);
  cds.CreateDataSet();
  c.Relacao_Estoque_Inventario_P7(cds);
  // Null is the answer for an inventory without lines; SalvaInventarioP7Pdf turns it into the
  // message for the user.
  if (!cds.Active() || cds.IsEmpty()) return nullptr;
  auto r = std::make_unique<qv::reports::TRelatorio>();
  r->def = Livro(livro, primeiraFolha);
  r->linhas = qv::reports::LinhasDe(cds);
  r->empresa = qv::reports::LinhaEmpresa();
  return r;
}

void SalvaInventarioP7Pdf(std::int64_t inventario, int primeiraFolha, const std::string& livro,
                          const std::filesystem::path& arquivo) {
  const auto r = MontaInventarioP7(inventario, primeiraFolha, livro);
  if (!r) throw qv::core::AppError("Dados Insuficientes!");
  std::error_code erro;
  if (arquivo.has_parent_path()) std::filesystem::create_directories(arquivo.parent_path(), erro);
  if (erro) throw qv::core::AppError("Não foi possível criar a pasta " + arquivo.parent_path().string() + ".");
  // The renderer is handed the address of what Montado returns, so `r` is kept alive until the
  // call ends.
  report::RenderPdf({&r->Montado()}, arquivo.string());
}

}  // namespace qv::estoque
