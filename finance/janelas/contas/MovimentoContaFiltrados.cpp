/*
 * Lays out the statement rows as a landscape report: a title band with the heading texts, a page
 * header with the column names, one detail band per row, then a summary and a page footer.
 * Headings, field names and widths sit in parallel arrays, so a single index ties a column's title
 * to its value and position. The total is printed as the caller supplies it and is not added up
 * from the rows. Reading the rows moves the caller's cursor and leaves it at the end.
 */
#include "finance/janelas/contas/MovimentoContaFiltrados.h"

#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DataSet.h"

namespace qv::finance {

using qv::data::DateTime;

report::Report MontaMovimentoContaFiltrados(qv::data::DataSet& linhas, const CabecalhoMovimentoConta& cabecalho) {
  using report::Align;
  report::Report r;
  r.title = "Movimento de Conta Filtrados";
  // A4 landscape.
  r.pageWidth = 1123;
  r.pageHeight = 794;
  r.margins.top = r.margins.bottom = r.margins.left = r.margins.right = 6.35;
  const double w = r.ContentWidth();
  const report::Font normal{"Arial", 8};
  const report::Font negrito{"Arial", 8, true};
  auto& titulo = r.AddBand("ppTitulo", report::BandKind::Title, 86);
  // Without a logo only the image is left out; the texts keep their offset of 120, so the title
  // looks the same otherwise.
  if (const std::string logo = LogoRelatorio(); !logo.empty()) {
    auto& img = titulo.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppLogo";
    img.w = 110;
    img.h = 60;
    img.imageData = logo;
  }
  titulo.Label("ppTituloTexto", 120, 4, w - 240, 22, "Movimento de Conta Filtrados", report::Font{"Arial", 14, true},
               Align::Center);
  titulo.Label("ppDescricao", 120, 30, 400, 14, cabecalho.descricao, normal);
  titulo.Label("ppConta", 120, 46, 400, 14, cabecalho.conta, normal);
  titulo.Label("ppData", 120, 62, 400, 14, cabecalho.data, normal);
  titulo.Label("ppImpressao", w - 260, 4, 260, 14, "Impressão realizada em: " + DateTime::Agora().ToString(), normal,
               Align::Right);
  const char* const nomes[] = {"Data", "Descrição", "C.Custo", "Cód Plano", "Plano Contas", "Tipo", "Estorno", "Valor"};
  const char* const campos[] = {"DATA",           "DESCRICAO",      "NOMECENTROCUSTO",    "CODIGOPLANO",
                                "NOMEPLANOCONTA", "TIPOIMPRESSAO", "ESTORNADOIMPRESSAO", "VALOR"};
  // The first seven widths add up to 725, so the amount column starts at x = 725 and takes the
  // remaining w - 725. Its 0 here only fills the slot. A new column means changing all three
  // arrays and the 8 and 7 used below.
  const double larguras[] = {60, 230, 120, 60, 160, 50, 45, 0};
  double cols[8];
  double x = 0;
  for (int c = 0; c < 8; ++c) {
    cols[c] = x;
    x += larguras[c];
  }
  const double ultima = w - cols[7];
  auto& cabeca = r.AddBand("ppCabecalho", report::BandKind::PageHeader, 18);
  // Columns other than the last give up 4 units so neighbouring texts keep a gap. The detail
  // labels use the same expressions, which keeps values under their headings.
  for (int c = 0; c < 8; ++c)
    cabeca.Label(std::string("ppCab") + std::to_string(c), cols[c], 2, c == 7 ? ultima : larguras[c] - 4, 14,
                 nomes[c], negrito, c == 7 ? Align::Right : Align::Left);
  cabeca.Line(0, 17, w, 17, 0.5);
  int n = 0;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    // Bands are numbered from 1, so the fourth row is ppLinha4. With no rows there is no detail
    // band, but title, header and total are still produced.
    auto& linha = r.AddBand("ppLinha" + std::to_string(++n), report::BandKind::Detail, 14);
    // Odd rows shaded as the system's menu colour, even ones white.
    if (n % 2 == 1) linha.Box(0, 0, w, 14, 0xF0F0F0, 0);
    for (int c = 0; c < 8; ++c) {
      const auto& f = linhas.FieldByName(campos[c]);
      // The date and the amount are formatted from their typed values; the other columns print the
      // field's text as it stands.
      const std::string texto = c == 0   ? f.AsDate().ToString()
                                : c == 7 ? f.AsCurrency().Formata(2)
                                         : f.AsString();
      linha.Label("ppCampo" + std::to_string(c), cols[c], 1, c == 7 ? ultima : larguras[c] - 4, 12, texto, normal,
                  c == 7 ? Align::Right : Align::Left);
    }
  }
  auto& resumo = r.AddBand("ppResumo", report::BandKind::Summary, 22);
  resumo.Line(0, 2, w, 2, 0.5);
  resumo.Label("ppTotal", w - 300, 5, 300, 14, "Total: " + cabecalho.total, negrito, Align::Right);
  auto& rodape = r.AddBand("ppRodape", report::BandKind::PageFooter, 18);
  rodape.Label("ppPagina", w - 200, 2, 200, 14, "Página {PAGE} de {PAGES}", normal, Align::Right);
  return r;
}

}  // namespace qv::finance
