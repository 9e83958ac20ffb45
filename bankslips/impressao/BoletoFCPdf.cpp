/*
 * Drives one printout of the loaded slips. Both Imprimir overloads run the base class's Imprimir
 * first, then Executar has TBoletoFCPdfFr build the report and sends it where Filtro says: printer
 * or preview, PDF, HTML, or one JPEG per page. The stream overload accepts the PDF filter alone.
 * MontarRelatorio stops after the build and returns the report without output.
 */
#include "bankslips/impressao/BoletoFCPdf.h"

#include "bankslips/Banco.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/impressao/BoletoFCPdfFr.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace qv::boleto {

namespace {

// A slip's JPEG: the page at the density the layout is drawn at, quality 100.
std::string Jpeg(const QImage& pagina) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!pagina.save(&buffer, "JPEG", 100)) throw EBoletoException("Erro ao gerar JPEG do boleto");
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void TBoletoFCPdf::Imprimir() {
  TBoletoFCClass::Imprimir();
  Executar(nullptr);
}

void TBoletoFCPdf::Imprimir(std::ostream* AStream) {
  TBoletoFCClass::Imprimir(AStream);
  // Tested before anything is rendered, so a refused filter leaves the caller's stream untouched.
  if (Filtro != TBoletoFCFiltro::fiPDF)
    throw EBoletoException("Impressão em fluxo de saída apenas para o Filtro PDF.");
  Executar(AStream);
}

report::Report TBoletoFCPdf::MontarRelatorio() {
  TBoletoFCClass::Imprimir();
  TBoletoFCPdfFr fr(*this);
  return fr.Montar(LayOut);
}

void TBoletoFCPdf::Executar(std::ostream* AStream) {
  TBoletoFCPdfFr fr(*this);
  report::Report r = fr.Montar(LayOut);
  const std::vector<const report::Report*> relatorios{&r};
  const std::string titulo = TituloPreview.empty() ? r.title : TituloPreview;
  switch (Filtro) {
    case TBoletoFCFiltro::fiNenhum:
      if (MostrarPreview) {
        report::Preview(relatorios, titulo);
      } else {
        report::PrintOptions o;
        o.printer = PrinterName;
        o.copies = NumCopias();
        o.showDialog = MostrarSetup;
        o.jobTitle = "boleto " + Componente().Banco().Nome();
        report::Print(relatorios, o);
      }
      return;
    case TBoletoFCFiltro::fiPDF:
      if (AStream) {
        // The PDF is completed in memory first: if rendering throws, no part of it has reached the
        // stream.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        report::RenderPdf(relatorios, buffer);
        AStream->write(bytes.constData(), bytes.size());
        if (!*AStream) throw EBoletoException("Erro ao gravar o PDF no fluxo de saída");
      } else {
        report::RenderPdf(relatorios, NomeArquivo());
      }
      return;
    case TBoletoFCFiltro::fiHTML:
      report::WriteHtml(relatorios, NomeArquivo());
      return;
    case TBoletoFCFiltro::fiJPG: {
      // Every page is drawn before the first file is written: a slip that fails leaves no pages behind.
      const int dpi = AlterarEscalaPadrao && NovaEscala > 0 ? NovaEscala : 200;
      std::vector<std::string> paginas;
      for (const QImage& img : report::RenderImages(r, dpi)) paginas.push_back(Jpeg(img));
      // The extension goes because number and ".jpeg" are appended: "boleto.pdf" becomes "boleto",
      // and its pages "boleto001.jpeg", "boleto002.jpeg". The shortened name stays set on the
      // object after the print.
      SetNomeArquivo(std::filesystem::path(NomeArquivo()).replace_extension().string());
      for (std::size_t i = 0; i < paginas.size(); ++i) {
        char numero[16];
        std::snprintf(numero, sizeof numero, "%03zu", i + 1);
        // Pages are written one by one, so a write that fails here leaves the earlier pages on
        // disk.
        qv::text::GravaArquivo(NomeArquivo() + numero + ".jpeg", paginas[i]);
      }
      return;
    }
  }
}

}  // namespace qv::boleto
