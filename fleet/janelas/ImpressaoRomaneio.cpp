/*
 * Builds the two documents of a load list from query rows, as bands laid out by coordinates, and
 * hands back the expanded report without showing it. Values printed once are read from the first
 * row through Primeiro and DataDe and set in the group header by Par, while the rows themselves
 * feed the columns. Agregado puts the totals in the summary band. Expand comes last in both
 * builders, since it works on the header, columns and summary already set in the report.
 * SaidaImpressaoRomaneio is the separate, replaceable step that displays a finished document.
 */
#include "fleet/janelas/ImpressaoRomaneio.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

#include "platform/data/DataSet.h"
#include "platform/report/DataReport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"

namespace qv::frota {

using report::BandKind;
using report::Element;

namespace {

// Height of one text line. The y positions and band heights below are sums of it and small gaps,
// so a change here moves both layouts.
constexpr double kLinha = 14;

// The answer names the columns the select composed in its own case: fields are found whatever it.
const qv::data::Field* CampoDe(const qv::data::DataSet& ds, const char* campo) {
  // The column's name is raised to capitals but the wanted one is not, so campo must be written in
  // capitals: a column "NumeroRomaneio" answers to "NUMEROROMANEIO". A missing column gives null,
  // which the callers turn into empty text.
  for (int i = 0; i < ds.FieldCount(); ++i)
    if (qv::text::Maiusculas(ds.Fields(i).FieldName()) == campo) return &ds.Fields(i);
  return nullptr;
}

// Text of a column in the first row, empty when there are no rows or no such column. The cast is
// there because First moves the cursor: the caller's dataset is left on its first row even though
// it came in as const.
std::string Primeiro(const qv::data::DataSet& ds, const char* campo) {
  auto& d = const_cast<qv::data::DataSet&>(ds);
  if (d.IsEmpty()) return {};
  d.First();
  const auto* f = CampoDe(d, campo);
  return f ? f->AsString() : std::string();
}

// As Primeiro, but for a date: the first ten characters of its text drop the time of day. A null
// date prints as nothing.
std::string DataDe(const qv::data::DataSet& ds, const char* campo) {
  auto& d = const_cast<qv::data::DataSet&>(ds);
  if (d.IsEmpty()) return {};
  d.First();
  const auto* f = CampoDe(d, campo);
  return f && !f->IsNull() ? f->AsDateTime().ToString().substr(0, 10) : std::string();
}

// "Caption value" pairs on one line of a band, spread by weight.
double Par(report::Band& b, double y, double largura, const std::vector<std::pair<std::string, std::string>>& pares) {
  // Pairs share the width equally. A caption takes 6.5 per byte plus 6, up to 45% of its share,
  // and the value gets the rest less a gap of 4. With 600 for two pairs, each has 300: "Tel:"
  // takes 6.5 * 4 + 6 = 32, its value 264.
  const double w = largura / static_cast<double>(pares.size());
  double x = 0;
  for (const auto& [legenda, valor] : pares) {
    const double wl = std::min(w * 0.45, 6.5 * static_cast<double>(legenda.size()) + 6);
    b.Label("lbl" + legenda, x, y, wl, kLinha, legenda, {"Arial", 8, true});
    b.Label("val" + legenda, x + wl, y, w - wl - 4, kLinha, valor, {"Arial", 8});
    x += w;
  }
  // The y of the next line, so that calls can be chained; the caller stores it back in its own y.
  return y + kLinha;
}

// A total is a label with no text of its own: the field, the aggregate and the Report scope make
// it count or sum over the whole document instead of one group.
Element& Agregado(report::Band& b, const std::string& nome, double x, double y, double w, const std::string& campo,
                  Element::Aggregate tipo, const std::string& formato) {
  auto& e = b.Label(nome, x, y, w, kLinha, "", {"Arial", 8, true}, report::Align::Right);
  e.field = campo;
  e.aggregate = tipo;
  e.scope = Element::Scope::Report;
  e.format = formato;
  return e;
}

std::string Agora() {
  return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
}

}  // namespace

// The rows must all be of one load list: the header's values are read from the first row while the
// band is being built, not again for each group.
report::Report ImpressaoRomaneio(const qv::data::DataSet& cds, const std::string& observacao) {
  auto r = qv::reports::ppRelatorio("Romaneio");
  const double w = r.frame.ContentWidth();
  // The list's header once, above its products.
  report::Group g;
  g.field = "NUMEROROMANEIO";
  auto& h = g.header;
  double y = 2;
  y = Par(h, y, w, {{"Nº Romaneio:", Primeiro(cds, "NUMEROROMANEIO")}, {"Data Emissão:", DataDe(cds, "EMISSAO")},
                    {"Impresso em:", Agora()}});
  y = Par(h, y, w, {{"Empresa:", Primeiro(cds, "RAZAO")}, {"Tel:", Primeiro(cds, "TELEFONE")}});
  y = Par(h, y, w, {{"Endereço:", Primeiro(cds, "LOGRADOURO")}, {"Bairro:", Primeiro(cds, "BAIRRO")},
                    {"CEP:", Primeiro(cds, "CEP")}});
  y = Par(h, y, w, {{"Cidade:", Primeiro(cds, "CIDADE")}, {"UF:", Primeiro(cds, "UF")},
                    {"CNPJ:", Primeiro(cds, "CNPJ")}, {"IE:", Primeiro(cds, "IE")}});
  // Any status other than "E", an empty one included, prints as "Aberto".
  const std::string status = Primeiro(cds, "STATUS") == "E" ? "Entregue" : "Aberto";
  const QString peso = QLocale(QLocale::Portuguese, QLocale::Brazil)
                            .toString(QString::fromStdString(Primeiro(cds, "PESOTOTAL")).toDouble(), 'f', 3);
  y = Par(h, y, w, {{"Peso:", peso.toStdString()}, {"Status:", status}});
  y = Par(h, y, w, {{"Descrição", Primeiro(cds, "DESCRICAO")}, {"Motorista", Primeiro(cds, "MOTORISTA")}});
  h.Label("lblClientes", 0, y + 4, w, kLinha, "Clientes Romaneio", {"Arial", 9, true});
  // The memo is laid out one line high and may grow with its text. The y below reserves just that
  // single line.
  h.Memo("memClientes", 0, y + 4 + kLinha, w, kLinha, Primeiro(cds, "CLIENTES"), {"Arial", 8}).autoGrow = true;
  y += 2 * kLinha + 8;
  y = Par(h, y, w, {{"Rota:", Primeiro(cds, "NOMEROTA")}});
  h.Label("lblDescricaoRota", 0, y, w, kLinha, "Descrição Rota", {"Arial", 8, true});
  h.Memo("memDescricaoRota", 0, y + kLinha, w, kLinha, Primeiro(cds, "DESCRICAOROTA"), {"Arial", 8}).autoGrow = true;
  y += 2 * kLinha + 4;
  h.Label("lblPedidos", 0, y, w, kLinha, "Pedidos Referenciados", {"Arial", 9, true});
  h.Memo("memPedidos", 0, y + kLinha, w, kLinha, Primeiro(cds, "PEDIDOREFERENCIA"), {"Arial", 8}).autoGrow = true;
  y += 2 * kLinha + 6;
  h.Label("lblRelacaoProdutos", 0, y, w, kLinha, "Relação de Produtos", {"Arial", 10, true});
  // The height follows from the y carried down the header: six lines of pairs take it from 2 to
  // 86, the clients to 122, the route to 168, the orders to 202, and the last title makes it 220.
  // A block added above must advance y or it overlaps the next one.
  h.height = y + kLinha + 4;
  r.groups.push_back(std::move(g));
  qv::reports::Colunas(r, {{"Item", "CONTROLE", 0.6},
                           {"Código", "CODIGOPRODUTO", 1},
                           {"Descrição", "NOMEPRODUTO", 4},
                           {"Quantidade", "QUANTIDADE", 1.2, "#,##0.000", report::Align::Right},
                           {"Peso Total", "PESOTOTALITEM", 1.2, "#,##0.000", report::Align::Right}});

  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  s.Label("lblTotalItens", 0, 6, 80, kLinha, "Total Itens:", {"Arial", 8, true});
  Agregado(s, "calcTotalItens", 80, 6, 60, "CONTROLE", Element::Aggregate::Count, "");
  s.Label("lblQuantidade", w * 0.5, 6, 80, kLinha, "Quantidade", {"Arial", 8, true});
  Agregado(s, "calcQuantidade", w * 0.5 + 80, 6, 100, "QUANTIDADE", Element::Aggregate::Sum, "#####0.000");
  // Leaves 40 of blank space above the two rules for the signatures.
  double ys = 6 + kLinha + 40;
  s.Line(0, ys, w * 0.45, ys);
  s.Line(w * 0.55, ys, w, ys);
  s.Label("lblAssMotorista", 0, ys + 2, w * 0.45, kLinha, "Ass. Motorista", {"Arial", 8}, report::Align::Center);
  s.Label("lblAssConferente", w * 0.55, ys + 2, w * 0.45, kLinha, "Ass. Conferente de carga", {"Arial", 8},
          report::Align::Center);
  ys += kLinha + 8;
  // Without an observation the band ends at 82 + 4 = 86; with one, its title and memo add 32 and
  // it ends at 118.
  if (!observacao.empty()) {
    s.Label("lblObservacao", 0, ys, w, kLinha, "Observação", {"Arial", 9, true});
    s.Memo("memObservacao", 0, ys + kLinha, w, kLinha, observacao, {"Arial", 8}).autoGrow = true;
    ys += 2 * kLinha + 4;
  }
  s.height = ys + 4;
  r.summary = std::move(s);
  // Both results are held in locals so that they outlive the Expand call, which is given a
  // reference to one and a bare pointer to the other.
  const auto linhas = qv::reports::LinhasEmMaiusculas(cds);
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, *linhas, empresa.get());
}

report::Report ImpressaoConferenciaEntrega(const qv::data::DataSet& cds) {
  auto r = qv::reports::ppRelatorio("Romaneio Conferência de Entrega");
  const double w = r.frame.ContentWidth();
  report::Group g;
  g.field = "NUMEROROMANEIO";
  double y = Par(g.header, 2, w, {{"Nº Romaneio:", Primeiro(cds, "NUMEROROMANEIO")}, {"Impresso em:", Agora()}});
  // This select names the driver's column NOMEMOTORISTA, where the loading list reads MOTORISTA. A
  // wrong name would raise no error, just print an empty value.
  y = Par(g.header, y, w, {{"Rota:", Primeiro(cds, "NOMEROTA")}, {"Motorista:", Primeiro(cds, "NOMEMOTORISTA")}});
  g.header.height = y + 4;
  r.groups.push_back(std::move(g));
  qv::reports::Colunas(r, {{"Código", "CODIGO", 0.8},
                           {"Cliente", "NOMECLIENTE", 3},
                           {"Data Hora Entrega", "ENTREGA", 1.6},
                           {"Pedido", "NUMEROPEDIDO", 0.8},
                           {"Data Emissão", "DATAEMISSAO", 1.1, "dd/mm/yyyy"},
                           {"Valor", "VALOR", 1, "#,##0.00", report::Align::Right},
                           {"Peso", "PESO", 0.9, "#,##0.000", report::Align::Right},
                           {"NF", "NF", 0.8},
                           {"Vendedor", "NOMEVENDEDOR", 2}});
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  s.Label("lblTotalPedidos", 0, 6, 130, kLinha, "Total de Pedido(s):", {"Arial", 8, true});
  Agregado(s, "calcTotalPedidos", 130, 6, 50, "CODIGO", Element::Aggregate::Count, "");
  s.Label("lblValorTotal", 0, 6 + kLinha, 130, kLinha, "Valor Total de Pedido(s):", {"Arial", 8, true});
  Agregado(s, "calcValorTotal", 130, 6 + kLinha, 100, "VALOR", Element::Aggregate::Sum, "#,##0.00");
  s.Label("lblPesoTotal", 0, 6 + 2 * kLinha, 130, kLinha, "Peso Total:", {"Arial", 8, true});
  Agregado(s, "calcPesoTotal", 130, 6 + 2 * kLinha, 100, "PESO", Element::Aggregate::Sum, "#,##0.000");
  // Below the three lines of totals: 6 + 42 + 40 = 88 for the signature rule, which makes the band
  // 108 high.
  const double ys = 6 + 3 * kLinha + 40;
  s.Line(w * 0.55, ys, w, ys);
  s.Label("lblAssConferente", w * 0.55, ys + 2, w * 0.45, kLinha, "Ass. Conferente de carga", {"Arial", 8},
          report::Align::Center);
  s.height = ys + kLinha + 6;
  r.summary = std::move(s);
  const auto linhas = qv::reports::LinhasEmMaiusculas(cds);
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, *linhas, empresa.get());
}

// Returned by reference so that a caller can assign another function; the assignment holds for the
// rest of the process, since the variable is static.
std::function<void(const report::Report&)>& SaidaImpressaoRomaneio() {
  static std::function<void(const report::Report&)> saida = [](const report::Report& r) {
    report::Preview({&r}, r.title);
  };
  return saida;
}

}  // namespace qv::frota
