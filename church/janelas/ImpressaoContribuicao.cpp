/*
 * Builds the printed contribution report in two steps. ImprimeContribuicao reads one contribution
 * into a data set and sums its lines by offering type, then hands those totals to
 * LayoutContribuicao, which returns the page definition. Layout, data set and totals table are
 * tied together by field names alone, so a field renamed in one place must be renamed in the
 * others. Definition, rows, company line and totals source are gathered in one TRelatorio, which
 * goes to a PDF file or to the preview.
 */
#include "church/janelas/ImpressaoContribuicao.h"

#include <map>
#include <memory>

#include "church/records/Contribuicao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"

namespace qv::igreja::impressao {

namespace {

// The part after the semicolon formats negative amounts, putting the minus ahead of the currency
// sign.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kTitulo = "Relação de Contribuição por Membro";

}  // namespace

// Keeps only a pointer to `totais` inside the returned report, so the source must outlive every
// use of that report.
report::DataReport LayoutContribuicao(const report::IRowSource& totais) {
  report::DataReport r = qv::reports::ppRelatorio(kTitulo);
  // The numbers are relative column widths: the member's name gets three shares for each one the
  // code gets.
  qv::reports::Colunas(r, {{"Código", "CODEXMEMBRO", 1},
                           {"Nome do Membro", "NOMEMEMBRO", 3},
                           {"Tipo Oferta", "TIPOOFERTA", 2},
                           {"Valor Contribuição", "VALORCONTRIBUICAO", 1.5, kMoeda, report::Align::Right}});
  const double largura = r.frame.ContentWidth();
  const report::Font negrito{"Segoe UI", 8, true, false};
  const report::Font normal{"Segoe UI", 8, false, false};
  // The contribution's data above its rows, once: every row carries it.
  report::Group& g = qv::reports::AdicionaGrupo(r, "CODIGO", "");
  // The group helper's own header content is dropped so that the block below can be placed from
  // the top of the band.
  g.header.elements.clear();
  double y = 2;
  g.header.Label("ppLabelDadosContribuicao", 0, y, largura, 16, "Dados da Contribuição",
                 report::Font{"Segoe UI", 10, true, false});
  y += 20;
  const std::pair<const char*, const char*> dados[] = {{"Código:", "CODEXCONTRIBUICAO"},
                                                       {"Data Contribuição:", "DATACONTRIBUICAO"},
                                                       {"Situação:", "SITUACAO"},
                                                       {"Responsável:", "NOMERESPONSAVEL"},
                                                       {"Descrição:", "DESCRICAO"},
                                                       {"Valor Apresentado:", "VALORAPRESENTADO"},
                                                       {"Valor Apurado:", "VALORAPURADO"}};
  // Each pair gives a caption in a 120-wide column and a bound field beside it, starting at 124.
  // Adding a pair needs no other change here, since y moves on by 16 per row.
  for (const auto& [legenda, campo] : dados) {
    g.header.Label(std::string("ppLabel") + campo, 0, y, 120, 14, legenda, negrito);
    auto& e = g.header.Label(std::string("ppDBText") + campo, 124, y, largura - 124, 14, "", normal);
    e.field = campo;
    // Formats are chosen by field name: both amounts start with VALOR, and the date is the one
    // other field that needs a format.
    if (std::string_view(campo).starts_with("VALOR")) e.format = kMoeda;
    if (std::string_view(campo) == "DATACONTRIBUICAO") e.format = "dd/mm/yyyy";
    y += 16;
  }
  // With seven rows y runs from 22 to 134, so the band is 138 high and follows the table when rows
  // are added.
  g.header.height = y + 4;
  // The signatures after the rows.
  g.footer.elements.clear();
  const double coluna = largura / 3;
  const std::pair<const char*, const char*> assinaturas[] = {
      {"1ª Testemunha", "TESTEMUNHA1"}, {"2ª Testemunha", "TESTEMUNHA2"}, {"Responsável", "NOMERESPONSAVEL"}};
  for (int i = 0; i < 3; ++i) {
    // Each signature sits in a third of the width with a margin of 8 on both sides: at a width of
    // 720 the lines run 8 to 232, 248 to 472 and 488 to 712.
    const double x = i * coluna + 8;
    g.footer.Line(x, 48, x + coluna - 16, 48);
    auto& nome = g.footer.Label(std::string("ppAssinatura") + assinaturas[i].second, x, 52, coluna - 16, 14, "",
                                normal, report::Align::Center);
    // The signer's name is read from the rows, while the role printed under it is fixed text.
    nome.field = assinaturas[i].second;
    g.footer.Label(std::string("ppLabelAssinatura") + std::to_string(i), x, 68, coluna - 16, 14, assinaturas[i].first,
                   negrito, report::Align::Center);
  }
  // The lowest label ends at 82, which leaves a little room below the roles.
  g.footer.height = 88;
  // The totals, when there are any.
  if (totais.Count() > 0) {
    auto sub = std::make_shared<report::DataReport>();
    sub->frame.AddBand("ppTotalizadorTitulo", report::BandKind::Title, 36)
        .Label("ppLabelTotalizador", 0, 14, largura, 16, "Totalizador por Tipo de Oferta",
               report::Font{"Segoe UI", 10, true, false});
    auto& cab = sub->frame.AddBand("ppTotalizadorColunas", report::BandKind::ColumnHeader, 16);
    cab.Label("ppLabelTotalDescricao", 0, 0, largura * 0.7, 14, "Descrição", negrito);
    cab.Label("ppLabelTotalValor", largura * 0.7, 0, largura * 0.3, 14, "Valor", negrito, report::Align::Right);
    sub->detail.name = "ppTotalizadorDetalhe";
    sub->detail.height = 16;
    // Drawn before the labels so that it lies behind them; the zebra setting below finds it by
    // this name.
    sub->detail.Box(0, 0, largura, 16, qv::reports::kZebra, 0).name = "ppShapeTotal";
    sub->zebra = "ppShapeTotal";
    sub->detail.Label("ppTotalDescricao", 0, 1, largura * 0.7, 14, "", normal).field = "TIPOOFERTA";
    auto& v = sub->detail.Label("ppTotalValor", largura * 0.7, 1, largura * 0.3, 14, "", normal, report::Align::Right);
    v.field = "VALOR";
    v.format = kMoeda;
    // Placed in the summary, so the totals come once, after the contribution's rows.
    r.subreports.push_back({sub, &totais, report::SubReport::Place::Summary, 0, "", "", true});
  }
  return r;
}

// Returns false before anything is rendered when the query fails or yields no rows, so no empty
// file or preview appears.
bool ImprimeContribuicao(std::int64_t codigo, bool comLinhas, const std::string& arquivoPdf) {
  qv::reports::TConsulta q;
  q.SetFiltroView("CODIGO", qv::core::ftInteger, qv::core::tcIgual, qv::data::Variant(codigo));
  // The report's fields by name, as the layout reads them.
  qv::data::DataSet cds;
  using qv::data::TFieldType;
  const std::pair<const char*, TFieldType> campos[] = {
      {"CODIGO", TFieldType::ftInteger},           {"CODEXCONTRIBUICAO", TFieldType::ftInteger},
      {"DATACONTRIBUICAO", TFieldType::ftDate},    {"NOMERESPONSAVEL", TFieldType::ftString},
      {"SITUACAO", TFieldType::ftString},          {"DESCRICAO", TFieldType::ftString},
      {"VALORAPRESENTADO", TFieldType::ftFloat},   {"VALORAPURADO", TFieldType::ftFloat},
      {"TESTEMUNHA1", TFieldType::ftString},       {"TESTEMUNHA2", TFieldType::ftString},
      {"CODEXMEMBRO", TFieldType::ftInteger},      {"NOMEMEMBRO", TFieldType::ftString},
      {"TIPOOFERTA", TFieldType::ftString},        {"VALORCONTRIBUICAO", TFieldType::ftFloat},
      {"CODLINHA", TFieldType::ftInteger}};
  for (const auto& [nome, tipo] : campos) {
    // The order of the table matters: CODEXMEMBRO is the first line field, and stopping there
    // leaves just the ten header fields. A new header field must go above it.
    if (!comLinhas && std::string_view(nome) == "CODEXMEMBRO") break;
    // Text fields need a size, here 100 characters; the other types take none.
    cds.AddFieldDef(nome, tipo, tipo == TFieldType::ftString ? 100 : 0);
  }
  cds.CreateDataSet();
  if (!q.ImprimirContribuicao(cds, comLinhas) || cds.IsEmpty()) return false;
  // The print totals, by offering type and identification, in the order of their descriptions.
  std::map<std::string, qv::data::Currency> totais;
  if (comLinhas)
    for (cds.First(); !cds.Eof(); cds.Next()) {
      // A row without an offering type belongs to no total.
      if (cds.FieldByName("TIPOOFERTA").AsString().empty()) continue;
      std::string chave = cds.FieldByName("TIPOOFERTA").AsString();
      // Gifts without a member get a total of their own: DÍZIMO with 50 from a member and 30 from
      // nobody gives two totals, 50 and 30, the second with the suffix.
      // contribuicao::TotaisTipoOferta builds its key the same way, so keep both in step.
      if (cds.FieldByName("CODEXMEMBRO").AsInteger() == 0) chave += " - " + std::string(contribuicao::kNaoIdentificado);
      chave = std::string(qv::text::Apara(chave));
      // A key seen for the first time starts from an empty amount. Adding up in Currency keeps the
      // cents exact; the value becomes a double only when handed to the report.
      totais[chave] = totais[chave] + cds.FieldByName("VALORCONTRIBUICAO").AsCurrency();
    }
  auto fonte = std::make_shared<report::TableSource>(std::vector<std::string>{"TIPOOFERTA", "VALOR"});
  for (const auto& [t, v] : totais) fonte->Add({report::Value::Text(t), report::Value::Number(v.ToDouble())});
  qv::reports::TRelatorio rel;
  // The totals must already be in the source, because the layout asks for its count to decide
  // whether to add the totals section.
  rel.def = LayoutContribuicao(*fonte);
  qv::reports::AlteraCorShape(rel.def);
  rel.linhas = qv::reports::LinhasDe(cds);
  rel.empresa = qv::reports::LinhaEmpresa();
  // Shares ownership of the totals source with the report, whose definition points to it without
  // owning it.
  rel.fontes = {fonte};
  if (!arquivoPdf.empty()) {
    report::RenderPdf({&rel.Montado()}, arquivoPdf);
    return true;
  }
  // Over the contributions window that asked for it: the report hub's tab lies behind that window.
  report::Preview({&rel.Montado()}, kTitulo);
  return true;
}

}  // namespace qv::igreja::impressao
