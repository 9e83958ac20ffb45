// The status marks and protocol caption of a main printout, from a protocol's code and a kind's
// tables alone.
#include "engines/printouts/dfe/DfePrintBlocks.h"

#include "engines/core/dfe/DfeKind.h"
#include "engines/printouts/DFeReport.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only 101 counts as cancelled and only 110 as denied in these tests, whatever codes a real kind
// uses.
inline constexpr int kCancelados[] = {101};
inline constexpr int kDenegados[] = {110};
// Starts from the CT-e kind and replaces its cancelled codes, so changes to that kind's own list
// cannot alter the expected marks. The lambda runs at compile time, which lets the result be
// constexpr.
inline constexpr dfe::DfeKind kKind = [] {
  dfe::DfeKind k = dfe::CTeKind;
  k.cancelledStatus = kCancelados;
  return k;
}();
// All five texts differ, so a mark that lands in the wrong field or comes from the wrong entry is
// caught.
constexpr printouts::DfeTextosStatus kTextos{.cancelado = "TST-e CANCELADO",
                                             .naoEnviado = "TST-E NÃO ENVIADO",
                                             .naoProtocolado = "TST-e NÃO PROTOCOLADO",
                                             .denegado = "TST-e DENEGADO",
                                             .homologacao = "AMBIENTE DE HOMOLOGAÇÃO"};

}  // namespace

TEST(DfePrintBlocks, StatusMarksFromTheProtocol) {
  // One row gives a document's situation and then the expected value of every field of the result,
  // including those that should keep their defaults.
  struct Caso {
    printouts::DfeSituacaoDocumento s;
    const char* texto;
    bool textoVisivel;
    const char* legenda;
    bool protocoloVisivel;
    const char* faixa;
    const char* homologacao;
  };
  // Several rows differ in a single flag to isolate its effect. Code 101 loses its band in
  // landscape, and an unsent homologation document shows the "not protocolled" text in portrait
  // but the homologation text in landscape. A document that needs no protocol before printing
  // shows no status text at all.
  const Caso casos[] = {
      {{.cStat = 100}, "", false, "PROTOCOLO DE AUTORIZAÇÃO DE USO", true, "", ""},
      {{.cStat = 100, .homologacao = true}, "", false, "PROTOCOLO DE AUTORIZAÇÃO DE USO", true, "", "AMBIENTE DE HOMOLOGAÇÃO"},
      {{.cancelado = true, .cStat = 100}, "TST-e CANCELADO", true, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", true,
       "TST-e CANCELADO", ""},
      {{.cStat = 101}, "TST-e CANCELADO", true, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", true, "TST-e CANCELADO", ""},
      {{.cStat = 101, .paisagem = true}, "TST-e CANCELADO", true, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", true, "", ""},
      {{.cStat = 110}, "TST-e DENEGADO", true, "PROTOCOLO DE DENEGAÇÃO DE USO", true, "TST-e DENEGADO", ""},
      {{.cStat = 0, .homologacao = true}, "TST-E NÃO ENVIADO", true, "PROTOCOLO DE AUTORIZAÇÃO DE USO", false, "",
       "TST-e NÃO PROTOCOLADO"},
      {{.cStat = 0, .homologacao = true, .paisagem = true}, "TST-E NÃO ENVIADO", true, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
       false, "", "AMBIENTE DE HOMOLOGAÇÃO"},
      {{.cStat = 0, .deveTerProtocolo = false}, "", false, "PROTOCOLO DE AUTORIZAÇÃO DE USO", true, "", ""},
      {{.cStat = 539, .xMotivo = "Duplicidade & chave"}, "Duplicidade & chave", true, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
       false, "", ""},
  };
  for (const Caso& c : casos) {
    const printouts::DfeStatusImpresso s = printouts::DfeStatusDoDocumento(kKind, kTextos, kDenegados, c.s);
    // Names the row in a failure message by its code and by the cancelled and landscape flags.
    const std::string onde = "cStat " + std::to_string(c.s.cStat) + (c.s.cancelado ? " cancelado" : "") +
                             (c.s.paisagem ? " paisagem" : "");
    EXPECT_EQ(s.texto, c.texto) << onde;
    EXPECT_EQ(s.textoVisivel, c.textoVisivel) << onde;
    EXPECT_EQ(s.legendaProtocolo, c.legenda) << onde;
    EXPECT_EQ(s.protocoloVisivel, c.protocoloVisivel) << onde;
    EXPECT_EQ(s.faixa, c.faixa) << onde;
    EXPECT_EQ(s.homologacao, c.homologacao) << onde;
  }
}

// The last row holds near misses that must survive untouched: a lone "<", the different tag "<B>",
// and "<BR" cut off before its closing bracket.
TEST(DfePrintBlocks, LineBreaksTwoColumnsAndPadding) {
  struct Caso {
    const char* texto;
    bool pontoEVirgula;
    const char* esperado;
  } casos[] = {
      {"a<BR>b<br>c<Br>d", false, "a\nb\nc\nd"},
      {"a;b<bR>c", true, "a\nb\nc"},
      {"a;b", false, "a;b"},
      {"a < b <B> c<BR", false, "a < b <B> c<BR"},
  };
  for (const Caso& k : casos) EXPECT_EQ(printouts::DfeQuebrasDeLinha(k.texto, k.pontoEVirgula), k.esperado) << k.texto;

  const std::vector<std::string> sete{"1", "2", "3", "4", "5", "6", "7"};
  // An odd count leaves "7" on a line of its own, without a trailing separator.
  EXPECT_EQ(printouts::DfeDuasColunas(sete, " | "), (std::vector<std::string>{"1 | 2", "3 | 4", "5 | 6", "7"}));
  EXPECT_TRUE(printouts::DfeDuasColunas({}, " | ").empty());
  // Characters, not bytes: the accented caption takes as much room as a plain one.
  EXPECT_EQ(printouts::DfeCompletar("NÚMERO", 8), "NÚMERO  ");
  // A text longer than the width is returned whole, never cut.
  EXPECT_EQ(printouts::DfeCompletar("LONGO DEMAIS", 4), "LONGO DEMAIS");
}

TEST(DfePrintBlocks, KeyBarcodeAndQrBox) {
  // The key has letters in it and must reach the element unaltered; turning it into bars is left
  // to the renderer.
  const report::Element alfa = printouts::DfeBarrasChave("b", "35240412ABC345000195570010000000011123456789", 0, 0, 300, 30);
  EXPECT_EQ(alfa.kind, report::ElementKind::Barcode128);
  EXPECT_EQ(alfa.text, "35240412ABC345000195570010000000011123456789");
  // Two blanks count as no text, so the box is hidden.
  EXPECT_FALSE(printouts::DfeQrCode("q", "  ", 0, 0, 122, 94).visible);
  EXPECT_TRUE(printouts::DfeQrCode("q", "https://x/qrCode?chCTe=1", 0, 0, 122, 94).visible);
}

// The user's shifts narrow the name and the lines and move the logo wherever it ends: beside the
// texts, over them, or expanded in their place.
TEST(DfePrintBlocks, IssuerBlockShiftsAndLogoPlaces) {
  // An image made in memory gives the block a logo that really loads, without needing a file.
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  printouts::TDFeReport d;
  d.Logo = png.toStdString();
  // The three shifts are 3 for the logo, 5 for the name and 7 for the lines. Being different, they
  // reveal any shift applied to the wrong element.
  printouts::DfeBlocoEmitente g{.x = 10, .y = 12, .w = 200, .h = 100, .logoW = 50, .logoH = 40,
                                .expandido = {10, 14, 190, 90}, .recuo = {3, 5, 7},
                                .logoAcima = {20, 16, 150, 30}, .nomeAbaixo = {20, 50, 150, 20},
                                .linhasAbaixo = {20, 72, 150, 25}};
  const auto caixa = [](const report::Element* e) { return std::vector<double>{e->x, e->y, e->w, e->h}; };
  {
    report::Band b;
    EXPECT_TRUE(printouts::DfeMontarEmitente(b, d, g, "EMPRESA", {"RUA A", "TEL: 1"}));
    // The logo's left is 10 + 2 + 3 = 15. The texts' area starts at 10 + 50 + 6 = 66 and is 10 +
    // 200 - 2 - 66 = 142 wide.
    EXPECT_EQ(caixa(b.Find("rliLogo")), (std::vector<double>{15, 14, 50, 40}));
    // The name's shift moves it to 66 + 5 = 71 and narrows it to 142 - 5 = 137; the height is the
    // default 26.
    EXPECT_EQ(caixa(b.Find("rlmRazaoSocial")), (std::vector<double>{71, 14, 137, 26}));
    // The lines start 30 below the block's top, at 42, and are 100 - 30 - 2 = 68 high, which ends
    // them 2 above its bottom.
    EXPECT_EQ(caixa(b.Find("rlmDadosEmitente")), (std::vector<double>{73, 42, 135, 68}));
    EXPECT_EQ(b.Find("rlmDadosEmitente")->text, "RUA A\nTEL: 1");
  }
  {
    report::Band b;
    g.logoEmCima = true;
    printouts::DfeMontarEmitente(b, d, g, "EMPRESA", {"RUA A"});
    // Only the logo is shifted here, from 20 to 23; the name and the lines keep exactly the boxes
    // they were given.
    EXPECT_EQ(caixa(b.Find("rliLogo")), (std::vector<double>{23, 16, 150, 30}));
    EXPECT_EQ(caixa(b.Find("rlmRazaoSocial")), (std::vector<double>{20, 50, 150, 20}));
    EXPECT_EQ(caixa(b.Find("rlmDadosEmitente")), (std::vector<double>{20, 72, 150, 25}));
  }
  {
    report::Band b;
    // `logoEmCima` is still on from the block before, so this also checks that expanding wins over
    // it. The logo takes the expanded box, moved from 10 to 13.
    d.ExpandeLogoMarca = true;
    printouts::DfeMontarEmitente(b, d, g, "EMPRESA", {"RUA A"});
    EXPECT_EQ(caixa(b.Find("rliLogo")), (std::vector<double>{13, 14, 190, 90}));
    EXPECT_FALSE(b.Find("rlmRazaoSocial")->visible);
    EXPECT_FALSE(b.Find("rlmDadosEmitente")->visible);
  }
}
