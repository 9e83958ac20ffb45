// The printout base on a kind of its own: one PDF per document of a call, never two under one
// name, and one PDF of every document for a stream.
#include "engines/printouts/dfe/DfePrintoutComponent.h"

#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Smallest concrete printout over the base. The file overload gives GravarPDFs a count and a
// callback that renders document i and returns the path it wrote; the stream overload builds all
// the reports first and hands them over together, which is what makes them one PDF.
class ImpressaoTeste : public printouts::DfePrintoutComponent {
 public:
  std::vector<std::string> chaves;

  void ImprimirPDF() {
    GravarPDFs(chaves.size(), [&](std::size_t i) {
      // The key-based name is only the default: once SetNomeDocumento has been called, that name
      // is used, and the index keeps later documents apart.
      const std::string arquivo = ArquivoPDFDocumento(chaves[i] + "-tste.pdf", static_cast<int>(i));
      const report::Report r = Pagina(chaves[i]);
      report::RenderPdf({&r}, arquivo);
      return arquivo;
    });
  }
  void ImprimirPDF(std::ostream& out) {
    // The vector owns the reports, so it has to stay alive and unchanged until GravarStream
    // returns.
    std::vector<report::Report> rs;
    for (const std::string& c : chaves) rs.push_back(Pagina(c));
    GravarStream(Ponteiros(rs), out);
  }

 private:
  static report::Report Pagina(const std::string& chave) {
    report::Report r;
    r.title = chave;
    report::Element e;
    e.name = "chave";
    e.text = chave;
    e.w = 400;
    e.h = 20;
    r.AddBand("documento", report::BandKind::Detail, 40).Add(e);
    return r;
  }
};

int Paginas(const std::string& pdf) {
  // The [^s] skips the /Type /Pages tree node, which would otherwise be counted as one more page.
  const std::regex pagina("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pagina), std::sregex_iterator()));
}

}  // namespace

TEST(DfePrintoutComponent, OnePdfPerDocumentAndOneForTheStream) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto pasta = std::filesystem::temp_directory_path() / ("qv-dfe-pdf-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  ImpressaoTeste p;
  p.SetPathPDF(pasta.string());
  p.chaves = {"35240411222333000181910010000000011123456780", "35240411222333000181910010000000021123456785"};

  p.ImprimirPDF();
  // ArquivoPDF lists the paths in document order, joined by CR LF with none after the last.
  EXPECT_EQ(p.ArquivoPDF(), (pasta / (p.chaves[0] + "-tste.pdf")).string() + "\r\n" +
                                (pasta / (p.chaves[1] + "-tste.pdf")).string());

  // Under one name the second document gets "-2" rather than replacing the first.
  p.SetNomeDocumento("lote.pdf");
  // The same object prints again, and the list must hold the two new paths only, so each call
  // starts it afresh.
  p.ImprimirPDF();
  const std::string um = (pasta / "lote.pdf").string(), dois = (pasta / "lote-2.pdf").string();
  EXPECT_EQ(p.ArquivoPDF(), um + "\r\n" + dois);
  for (const auto& f : {um, dois}) {
    const auto pdf = qv::text::LeArquivo(f);
    ASSERT_TRUE(pdf) << f;
    EXPECT_EQ(Paginas(*pdf), 1) << f;
  }

  std::ostringstream fluxo;
  p.ImprimirPDF(fluxo);
  EXPECT_TRUE(fluxo.str().starts_with("%PDF"));
  EXPECT_EQ(Paginas(fluxo.str()), 2) << "the stream holds every document, not the last one";
  std::filesystem::remove_all(pasta);
}

TEST(DfePrintoutComponent, EventsPairWithTheDocumentOfTheirKey) {
  struct Evento {
    std::string chave;
  };
  struct Documento {
    std::string id;
  };
  // Key "9" belongs to neither document. Its event must still yield a pair, with a null document,
  // so the result keeps one entry per event.
  const Evento e1{"1"}, e2{"2"}, e3{"9"};
  const Documento d1{"TSTe1"}, d2{"TSTe2"};
  const auto chaveEvento = [](const Evento& e) { return e.chave; };
  // Drops the four-character prefix, so "TSTe1" compares as "1" with the event's key.
  const auto chaveDocumento = [](const Documento& d) { return d.id.substr(4); };
  const auto pares = printouts::DfePrintoutComponent::ParesEventos<Evento, Documento>(
      {&e1, &e2, &e3}, {&d1, &d2}, nullptr, chaveEvento, chaveDocumento);
  ASSERT_EQ(pares.size(), 3u);
  EXPECT_EQ(pares[0].documento, &d1);
  EXPECT_EQ(pares[1].documento, &d2);
  EXPECT_EQ(pares[2].documento, nullptr);
  // A document given is the document of every event.
  const auto dados = printouts::DfePrintoutComponent::ParesEventos<Evento, Documento>(
      {&e1, &e2}, {&d1, &d2}, &d2, chaveEvento, chaveDocumento);
  // By key e1 would pair with d1; the document passed explicitly takes precedence.
  EXPECT_EQ(dados[0].documento, &d2);
}
