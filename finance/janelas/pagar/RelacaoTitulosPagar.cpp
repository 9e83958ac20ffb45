/*
 * Lays the rows of payable titles out as a banded report and writes that report to a PDF.
 * MontaRelacaoTitulosPagar reads the dataset once, adding a detail band and summing the value for
 * each row, so the summary band can only be built after the loop. The finished report goes to
 * SalvaRelacaoTitulosPagarPdf, which falls back on the dated path of ArquivoPdfRelacaoTitulosPagar
 * when the caller gives none.
 */
#include "finance/janelas/pagar/RelacaoTitulosPagar.h"

#include "core/base/Erros.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"

namespace qv::finance {

using qv::data::Currency;
using qv::data::DateTime;

namespace {

std::string Dinheiro(Currency v) { return "$" + v.Formata(2); }

}  // namespace

// Moves the dataset's own cursor from First to Eof and leaves it at the end. With no rows the list
// still has its title, header and footer, with a zero total and "Total Registros: 0".
report::Report MontaRelacaoTitulosPagar(qv::data::DataSet& titulos) {
  using report::Align;
  report::Report r;
  r.title = "Relação de Títulos a Pagar";
  r.margins.top = r.margins.bottom = r.margins.left = r.margins.right = 6.35;
  const double w = r.ContentWidth();
  const report::Font normal{"Arial", 9};
  const report::Font negrito{"Arial", 9, true};
  auto& titulo = r.AddBand("ppTitulo", report::BandKind::Title, 70);
  // All positions in the title band are fixed, so without a logo the title text stays where it is.
  if (const std::string logo = LogoRelatorio(); !logo.empty()) {
    auto& img = titulo.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppLogo";
    img.w = 110;
    img.h = 60;
    img.imageData = logo;
  }
  titulo.Label("ppTituloTexto", 120, 10, w - 240, 24, "Relação de Títulos a Pagar", report::Font{"Arial", 14, true},
               Align::Center);
  titulo.Label("ppImpressao", w - 200, 10, 200, 16, DateTime::Agora().ToString(), normal, Align::Right);
  // Starts and widths are parallel arrays with a gap of 5 between columns: 230 + 325 ends at 555
  // and the next starts at 560. The last column takes what is left after 650, so the content width
  // must be greater than that.
  const double cols[] = {0, 90, 230, 560, 650};
  const double larguras[] = {85, 135, 325, 85, w - 650};
  auto& cabeca = r.AddBand("ppCabecalho", report::BandKind::PageHeader, 20);
  const char* const nomes[] = {"Movimento", "Número Título", "Fornecedor", "Vencimento", "Valor"};
  for (int c = 0; c < 5; ++c)
    cabeca.Label(std::string("ppCab") + std::to_string(c), cols[c], 2, larguras[c], 16, nomes[c], negrito,
                 c == 4 ? Align::Right : Align::Left);
  cabeca.Line(0, 19, w, 19, 0.5);
  Currency total;
  int linhas = 0;
  for (titulos.First(); !titulos.Eof(); titulos.Next()) {
    auto& linha = r.AddBand("ppLinha" + std::to_string(++linhas), report::BandKind::Detail, 16);
    // The counter was already raised for this row, so rows 1, 3, 5 are shaded.
    if (linhas % 2 == 1) linha.Box(0, 0, w, 16, 0xEEEEEE, 0);
    const Currency valor = titulos.FieldByName("VALOR").AsCurrency();
    total += valor;
    const std::string textos[] = {titulos.FieldByName("DATAMOVIMENTO").AsDate().ToString(),
                                  titulos.FieldByName("NUMEROTITULO").AsString(),
                                  titulos.FieldByName("NOMEFORNECEDOR").AsString(),
                                  titulos.FieldByName("DATAVENCIMENTO").AsDate().ToString(), Dinheiro(valor)};
    for (int c = 0; c < 5; ++c)
      linha.Label("ppCampo" + std::to_string(c), cols[c], 1, larguras[c], 14, textos[c], normal,
                  c == 4 ? Align::Right : Align::Left);
  }
  auto& resumo = r.AddBand("ppResumo", report::BandKind::Summary, 40);
  resumo.Line(0, 2, w, 2, 0.5);
  resumo.Label("ppTotal", w - 300, 6, 300, 16, "Total: " + Dinheiro(total), negrito, Align::Right);
  resumo.Label("ppRegistros", 0, 6, 300, 16, "Total Registros: " + std::to_string(linhas), negrito);
  auto& rodape = r.AddBand("ppRodape", report::BandKind::PageFooter, 20);
  rodape.Label("ppPagina", w - 200, 2, 200, 16, "Página {PAGE} de {PAGES}", normal, Align::Right);
  return r;
}

std::filesystem::path PastaPdfOrcamento() { return qv::os::InstallRoot::Arquivos() / "Orçamento" / "PDF"; }

std::filesystem::path ArquivoPdfRelacaoTitulosPagar() {
  // The name carries the day but no time, so two lists saved on one day are given the same name.
  return PastaPdfOrcamento() / ("Relação Títulos a Pagar." + DateTime::Agora().GetDate().Formata("dd-mm-yyyy") + ".pdf");
}

std::filesystem::path SalvaRelacaoTitulosPagarPdf(const report::Report& relacao, std::filesystem::path arquivo) {
  if (arquivo.empty()) arquivo = ArquivoPdfRelacaoTitulosPagar();
  // The error_code overload reports failure without throwing, so the user gets an AppError naming
  // the folder. A folder that already exists is no error, and a bare file name has no folder to
  // make.
  std::error_code erro;
  if (arquivo.has_parent_path()) std::filesystem::create_directories(arquivo.parent_path(), erro);
  if (erro) throw qv::core::AppError("Não foi possível criar a pasta " + arquivo.parent_path().string() + ".");
  report::RenderPdf({&relacao}, arquivo.string());
  return arquivo;
}

}  // namespace qv::finance
