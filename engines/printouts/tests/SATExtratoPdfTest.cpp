// The CF-e receipt of a hand-made device coupon, as PDF files, into a stream and as page images:
// paper width, the texts in their order, the key, the two Code 128C halves and the QR code.
#include "engines/printouts/SATExtratoPdf.h"

#include "engines/core/comp/RIDoVizaSmtp.h"
#include "engines/printouts/NFeDANFCePdf.h"
#include "engines/printouts/tests/Documentos.h"
#include "engines/sat/MotorSAT.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportRenderer.h"
#include "standins/Fakes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using namespace printouts;
using teste::TextoPDF;

// 44 digits: 35, 2406, CNPJ 11222333000181, model 59, device serial 900000102, coupon number
// 000123, random code 456789 and check digit 0. The tests look for the serial as "900.000.102" and
// for the number as "000123".
const std::string kChave = "35240611222333000181599000001020001234567890";
// The QR contents are five fields parted by "|": key, date and time, total with a point and two
// decimals, consumer document and signature. It is built from kChave, which must therefore stay
// declared above it.
const std::string kQR = kChave + "|20240625143005|1234.50|12345678909|S";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// a wrong path shows up only in the checks that follow.
std::string LerExtrato(const std::string& arq) {
  std::ifstream in(arq, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExtratoSAT : public ::testing::Test {
 protected:
  // Loads a sample coupon and then overwrites the fields that the tests compare, so the
  // assignments must come after SetXMLString. The key in the XML ends in 7891, the one set here in
  // 7890, which tells the two sources apart in file names.
  void SetUp() override {
    cfe.SetXMLString(LerExtrato(std::string(QV_SAT_DADOS) + "/cfe-0.07-mercadorias.xml"));
    cfe.infCFe.ID = kChave;
    cfe.ide.dhEmi = dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5);
    cfe.Total.vCFe = *qv::data::Currency::Parse("1234.5");
    // The blanks around the number are intended: kQR holds it without them, so the QR check also
    // covers the trimming.
    cfe.Dest.CNPJCPF = " 12345678909 ";
    cfe.ide.assinaturaQRCODE = "S";
    canc.SetXMLString(LerExtrato(std::string(QV_SAT_DADOS) + "/cfe-canc-0.08.xml"));
    extrato.MostraPreview = false;
    extrato.Filtro = fiPDF;
    extrato.SetPathPDF(dir.path().toStdString() + "/");
  }

  std::string Pdf(const std::function<void()>& imprimir) {
    imprimir();
    return extrato.ArquivoPDF();
  }

  // Cuts the "Page size:" line out of the pdfinfo output. If the tool gives no such line, substr
  // throws std::out_of_range and the test fails.
  static std::string Tamanho(const std::string& pdf) {
    const std::string info = teste::Executar("pdfinfo", {QString::fromStdString(pdf)});
    const std::size_t p = info.find("Page size:");
    return info.substr(p, info.find('\n', p) - p);
  }

  // Each search starts where the previous match ended, so a text that appears only earlier on the
  // page does not count. The ASSERT leaves just this helper; the calling test goes on.
  static void EmOrdem(const std::string& texto, const std::vector<std::string>& partes) {
    std::size_t p = 0;
    for (const auto& s : partes) {
      const std::size_t q = texto.find(s, p);
      ASSERT_NE(q, std::string::npos) << s << "\n" << texto;
      p = q + s.size();
    }
  }

  QTemporaryDir dir;
  sat::TCFe cfe;
  sat::TCFeCanc canc;
  TSATExtratoPdf extrato;
};

TEST_F(ExtratoSAT, ReciboCompletoEmPDFComTextosCodigosEQR) {
  extrato.ImprimeQRCodeLateral = false;
  const std::string pdf = Pdf([&] { extrato.ImprimirExtrato(&cfe); });
  EXPECT_EQ(QFileInfo(QString::fromStdString(pdf)).fileName().toStdString(),
            "CFe-3524_0611_2223_3300_0181_5990_0000_1020_0012_3456_7890.pdf");
  // QFile::copy does not overwrite an existing file, so the copy from an earlier run has to go
  // first.
  QFile::remove(teste::Artefatos() + "/sat-extrato-completo.pdf");
  QFile::copy(QString::fromStdString(pdf), teste::Artefatos() + "/sat-extrato-completo.pdf");
  EXPECT_NE(Tamanho(pdf).find(" 227 x"), std::string::npos) << Tamanho(pdf);  // 80 mm is 226.77 pt
  const std::string t = TextoPDF(pdf);
  // The gross total of 31,00 comes from the sample's items, while 1.234,50 is the total set in
  // SetUp; they are not meant to add up. In the test environment the coupon number prints as
  // 000000.
  EmOrdem(t, {"Boa Vista", "CNPJ:11222333000181 IE:111111111111",
              "EXTRATO N° 000000 do CUPOM FISCAL ELETRÔNICO - SAT", "=TESTE=",
              "CPF/CNPJ Consumidor: 123.456.789-09", "Razão Social/Nome: Maria da Silva", "#|COD|DESC|QTD|UN",
              "001", "Cafe torrado", "desconto sobre item", "-1,00", "Total Bruto de Itens", "31,00",
              "TOTAL R$", "1.234,50", "Troco R$", "20,00", "xCampo1-xTexto1", "OBSERVAÇÕES DO CONTRIBUINTE", "Valor aproximado dos Tributos deste Cupom",
              "SAT N°:", "900.000.102", "25/06/2024 - 14:30:05", "3524 0611 2223 3300 0181 5990 0000 1020 0012 3456 7890",
              "De olho na nota"});
  // pdftotext reads the marker's evenly spaced letters as one word; the layout holds its blanks.
  EXPECT_EQ(extrato.rlVenda(cfe, false).Find("lTeste")->text, "= T E S T E =");
  const std::string codigos = teste::CodigosPDF(pdf, "sat-extrato-completo-pdf");
  // The key is split into two codes of 22 digits. Code 128 C packs digits in pairs, so both halves
  // need an even count.
  EXPECT_NE(codigos.find("CODE-128:3524061122233300018159"), std::string::npos) << codigos;
  EXPECT_NE(codigos.find("CODE-128:9000001020001234567890"), std::string::npos) << codigos;
  EXPECT_NE(codigos.find(kQR), std::string::npos) << codigos;
}

TEST_F(ExtratoSAT, QRComMarcaDeOrdemNivelLENumeroDeProducao) {
  EXPECT_EQ(TSATExtratoClass::CalcularConteudoQRCode(kChave, cfe.Dest.CNPJCPF, "S", 1234.5, cfe.ide.dhEmi), kQR);
  const report::Report r = extrato.rlVenda(cfe, false);
  const report::Element* q = r.Find("imgQRCode");
  ASSERT_TRUE(q);
  // The contents are preceded by the three bytes of the UTF-8 byte-order mark. With them the text
  // is 3 + 44 + 1 + 14 + 1 + 7 + 1 + 11 + 1 + 1 = 84 bytes.
  EXPECT_EQ(q->text, "\xEF\xBB\xBF" + kQR);
  EXPECT_EQ(q->qrLevel, report::QrLevel::L);
  EXPECT_EQ(q->quietZone, 1);
  // 84 bytes: version 5 (37 modules) at level L, whose format bits differ from M's.
  EXPECT_EQ(report::EncodeQr(q->text, q->qrLevel).size, 37);
  // Size cannot tell the levels apart here, as 84 bytes just fit version 5 at level M too. Only
  // the modules differ.
  EXPECT_NE(report::EncodeQr(q->text, q->qrLevel).modules, report::EncodeQr(q->text).modules);
  // The PDF's QR carries the byte-order mark in its bytes.
  const std::string pdf = Pdf([&] { extrato.ImprimirExtrato(&cfe); });
  // Renders the page to an image and decodes it with only QR codes enabled, in binary mode, so
  // that the byte-order mark comes through unchanged and the two linear codes stay out of the
  // output.
  const std::string bin = teste::Executar("sh", {"-c", "pdftoppm -png -r 300 -singlefile '" + QString::fromStdString(pdf) +
                                                         "' " + teste::Artefatos() + "/sat-qr && zbarimg -q --raw "
                                                         "-Sbinary -Sqr.enable -Scode128.disable " +
                                                         teste::Artefatos() + "/sat-qr.png"});
  EXPECT_EQ(bin.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bin.substr(3, kQR.size()), kQR);

  // In production the real coupon number replaces the zeros that the same coupon shows in the test
  // environment.
  cfe.ide.tpAmb = dfeConversao::taProducao;
  const std::string t = TextoPDF(Pdf([&] { extrato.ImprimirExtrato(&cfe); }));
  EXPECT_NE(t.find("EXTRATO N° 000123 do CUPOM FISCAL ELETRÔNICO - SAT"), std::string::npos) << t;
  EXPECT_EQ(t.find("T E S T E"), std::string::npos);
  // The DANFCe's QR keeps level M.
  TNFeDANFCePdf danfce;
  auto n = teste::Documento(65, 2);
  EXPECT_EQ(danfce.MontarVenda(*n, false).Find("imgQRCode")->qrLevel, report::QrLevel::M);
}

TEST_F(ExtratoSAT, ConsumidorNaoIdentificadoSemTotalBrutoELarguraDe60mm) {
  extrato.ImprimeQRCodeLateral = false;
  cfe.Dest.CNPJCPF = "";
  cfe.Dest.xNome = "";
  // A surcharge equal to the discount brings the net adjustment to zero, on the item and in the
  // totals alike. With nothing to adjust, both the gross total line and the adjustment line must
  // be left out.
  cfe.Det[0].Prod.vOutro = cfe.Det[0].Prod.vDesc;
  cfe.Total.ICMSTot.vOutro = cfe.Total.ICMSTot.vDesc;
  const std::string t = TextoPDF(Pdf([&] { extrato.ImprimirExtrato(&cfe); }));
  EXPECT_NE(t.find("CPF/CNPJ Consumidor: CONSUMIDOR NÃO IDENTIFICADO"), std::string::npos) << t;
  EXPECT_EQ(t.find("Total Bruto de Itens"), std::string::npos) << t;
  EXPECT_EQ(t.find("Total de descontos / acréscimos sobre item"), std::string::npos);
  // With this off, a coupon without a consumer loses the whole line instead of showing the "not
  // identified" text.
  extrato.ImprimeCPFNaoInformado = false;
  EXPECT_EQ(TextoPDF(Pdf([&] { extrato.ImprimirExtrato(&cfe); })).find("CPF/CNPJ Consumidor"), std::string::npos);
  extrato.LarguraBobina = 226;
  const std::string pdf = Pdf([&] { extrato.ImprimirExtrato(&cfe); });
  EXPECT_NE(Tamanho(pdf).find(" 170 x"), std::string::npos) << Tamanho(pdf);  // 60 mm is 170.08 pt
}

TEST_F(ExtratoSAT, CancelamentoComOsDoisCuponsENumeroSemZeros) {
  cfe.ide.tpAmb = dfeConversao::taProducao;
  // The cancellation prints its number without leading zeros, 123, unlike the sale's 000123. The
  // file name also follows the cancellation's own key, with the prefix "CFeCan-".
  canc.ide.nCFe = 123;
  const std::string t = TextoPDF(Pdf([&] { extrato.ImprimirExtratoCancelamento(&cfe, &canc); }));
  EmOrdem(t, {"EXTRATO N° 123 do CUPOM FISCAL ELETRÔNICO - SAT", "CANCELAMENTO",
              "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO", "TOTAL R$", "1.234,50",
              "3524 0611 2223 3300 0181 5990 0000 1020 0012 3456 7890",
              "DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO",
              "3524 0711 2223 3300 0181 5990 0000 1020 0012 4000 1239"});
  EXPECT_EQ(QFileInfo(QString::fromStdString(extrato.ArquivoPDF())).fileName().toStdString(),
            "CFeCan-3524_0711_2223_3300_0181_5990_0000_1020_0012_4000_1239.pdf");
}

TEST_F(ExtratoSAT, PDFNumFluxoDevolveOFiltroTambemQuandoFalha) {
  // A filter other than PDF is set on purpose: printing to a stream must still produce a PDF and
  // then give the caller's filter back, also when it throws.
  extrato.Filtro = fiHTML;
  std::ostringstream s;
  extrato.ImprimirExtratoResumido(s, &cfe);
  EXPECT_EQ(s.str().substr(0, 5), "%PDF-");
  EXPECT_EQ(extrato.Filtro, fiHTML);
  std::ostringstream s2;
  EXPECT_THROW(extrato.ImprimirExtrato(s2), sat::ESATErro);  // no SAT component to take the CF-e from
  EXPECT_EQ(extrato.Filtro, fiHTML);
  EXPECT_TRUE(s2.str().empty());
  // HTML: one file with the pages as images; SVG and PNG give nothing.
  extrato.ImprimirExtrato(&cfe);
  EXPECT_NE(LerExtrato(extrato.ArquivoPDF()).find("data:image/png;base64,"), std::string::npos);
  const std::string antes = extrato.ArquivoPDF();
  extrato.Filtro = fiPNG;
  extrato.ImprimirExtrato(&cfe);
  // The recorded path stays that of the HTML print, which shows that the PNG filter wrote no new
  // file.
  EXPECT_EQ(extrato.ArquivoPDF(), antes);
}

TEST_F(ExtratoSAT, PeloComponenteSATComOsDocumentosDele) {
  sat::TMotorSAT sat;
  // The lambda turns the exception into its message, because EXPECT_THROW checks only the type and
  // the wording matters here.
  EXPECT_EQ(std::string([&] {
              try {
                sat.ImprimirExtrato();
              } catch (const std::exception& e) {
                return std::string(e.what());
              }
              return std::string();
            }()),
            "Nenhum componente \"SATExtrato\" associado");
  // Linking from one side sets the other side as well.
  sat.SetExtrato(&extrato);
  EXPECT_EQ(extrato.MotorSAT(), &sat);
  EXPECT_THROW(sat.ImprimirExtrato(), sat::ESATErro);  // nothing loaded yet
  sat.CFe().SetXMLString(LerExtrato(std::string(QV_SAT_DADOS) + "/cfe-0.07-mercadorias.xml"));
  sat.ImprimirExtrato();
  EXPECT_NE(extrato.ArquivoPDF().find("CFe-3524_0611_2223_3300_0181_5990_0000_1020_0012_3456_7891.pdf"),
            std::string::npos);
  {
    TSATExtratoPdf outro;
    // The component has one receipt at a time: linking a second one releases the first, whose
    // pointer becomes null. When outro is destroyed at the end of the block, it must also clear
    // the component's pointer, or that would be left pointing to a dead object.
    outro.SetMotorSAT(&sat);
    EXPECT_EQ(sat.Extrato(), &outro);
    EXPECT_EQ(extrato.MotorSAT(), nullptr);
  }
  EXPECT_EQ(sat.Extrato(), nullptr);
}

// Pages of the three layouts and the lateral QR, for a person to look at.
TEST_F(ExtratoSAT, PaginasEmPNG) {
  extrato.ImprimeQRCodeLateral = false;
  // The direct layout calls below rely on what this print has set up, so it has to come first.
  extrato.ImprimirExtrato(&cfe);  // selects the documents and the app message
  const std::pair<const char*, report::Report> paginas[] = {
      {"sat-extrato-completo", extrato.rlVenda(cfe, false)},
      {"sat-extrato-resumido", extrato.rlVenda(cfe, true)},
      {"sat-extrato-cancelamento", extrato.rlCancelamento(cfe, canc)},
  };
  for (const auto& [nome, r] : paginas) {
    const auto imagens = report::RenderImages(r, 203);
    ASSERT_EQ(imagens.size(), 1u) << nome;
    EXPECT_TRUE(imagens.front().save(teste::Artefatos() + "/" + nome + ".png")) << nome;
  }
  extrato.ImprimeQRCodeLateral = true;
  extrato.ImprimeEmUmaLinha = false;
  const auto lateral = report::RenderImages(extrato.rlVenda(cfe, false), 203);
  EXPECT_TRUE(lateral.front().save(teste::Artefatos() + "/sat-extrato-qr-lateral.png"));
}

TEST(ExtratoSATLinha, DuasLinhasEspalhaOsBrancosComOsDaDireitaMaiores) {
  // 18 characters without the four "|", width 31: 13 blanks as 3, 3, 3, 4.
  EXPECT_EQ(TSATExtratoPdf::JustificarLinha("2|UN X 12,50|(13,45)||", 31),
            "2   UN X 12,50   (13,45)   " + std::string(4, ' '));
  // Blanks at both ends and empty parts between the bars must not upset the count: the result is
  // exactly as wide as asked.
  EXPECT_EQ(TSATExtratoPdf::JustificarLinha(" 1|UN X 1,00||| ", 20).size(), 20u);
}

}  // namespace

namespace {

// The CF-e mailed through the mail component to a local SMTP sink: the receipt's PDF and the
// coupon's XML under the name the receiver knows.
TEST_F(ExtratoSAT, EnviarEmailComPDFEXMLPeloComponenteDeEmail) {
  // The sink stores what it receives in the temporary folder, and start() returns the port it
  // listens on, so the account can only be filled in after it.
  qvfakes::FakeSmtp smtp(dir.path().toStdString() + "/caixa");
  qv::platform::SmtpSettings conta;
  conta.host = "127.0.0.1";
  conta.port = smtp.start();
  conta.security = qv::platform::SmtpSettings::Security::None;
  dfe::TRIDoVizaSmtp mail;
  mail.Servidor = conta;
  mail.From = "loja@exemplo.com.br";
  mail.FromName = "Boa Vista";
  sat::TMotorSAT sat;
  // Sending without a mail component attached must fail before anything else is tried.
  EXPECT_THROW(sat.EnviarEmail("cliente@exemplo.com.br", "Cupom"), sat::ESATErro);
  sat.SetMAIL(&mail);
  sat.SetExtrato(&extrato);
  sat.CFe().SetXMLString(LerExtrato(std::string(QV_SAT_DADOS) + "/cfe-0.07-mercadorias.xml"));
  sat.ConfigArquivos().PrefixoArqCFe = "VENDA";
  // The receipt has to be printed before the attachment list is built, since that list takes the
  // path from ArquivoPDF.
  sat.ImprimirExtrato();
  const std::vector<std::string> corpo{"<p>Segue o <b>cupom</b> da compra.</p>"}, copia{"gerente@exemplo.com.br"},
      anexos{extrato.ArquivoPDF()};
  sat.EnviarEmail("cliente@exemplo.com.br", "Cupom fiscal", &corpo, &copia, &anexos);
  const auto caixa = smtp.messages();
  ASSERT_EQ(caixa.size(), 1u);
  const std::string eml = LerExtrato(caixa[0]);
  // The XML goes out as "AD" plus the key although PrefixoArqCFe is set to "VENDA": the configured
  // prefix must not change the attachment's name. Both attachments carry the key ending in 7891,
  // from the coupon loaded into sat.
  for (const std::string s : {"To: cliente@exemplo.com.br", "Cc: gerente@exemplo.com.br", "Subject: Cupom fiscal",
                              "cupom</b> da compra", "filename=\"AD35240611222333000181599000001020001234567891.xml\"",
                              "filename=\"CFe-3524_0611_2223_3300_0181_5990_0000_1020_0012_3456_7891.pdf\""})
    EXPECT_NE(eml.find(s), std::string::npos) << s << "\n" << eml.substr(0, 2000);
  // A typed address with a line break never reaches the server.
  EXPECT_THROW(sat.EnviarEmail("cliente@exemplo.com.br\r\nBcc: outro@exemplo.com.br", "Cupom"), std::exception);
  // The copy list gets the same check as the main address, even for a single break at the end. The
  // count of one message afterwards shows that neither refused call sent anything.
  const std::vector<std::string> copiaQuebrada{"x@y.com\n"};
  EXPECT_THROW(sat.EnviarEmail("cliente@exemplo.com.br", "Cupom", nullptr, &copiaQuebrada), std::exception);
  EXPECT_EQ(smtp.messages().size(), 1u);
}

}  // namespace
