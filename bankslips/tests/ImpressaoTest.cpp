// The slip printout read back as users and banks read it: pdftotext for the captions and values, pdftoppm and
// zbarimg for the I2of5 and the Pix QR code, the files each export leaves, and the slips mailed to a local SMTP
// sink.
#include "bankslips/impressao/BoletoFCPdf.h"

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "engines/core/comp/RIDoVizaSmtp.h"
#include "bankslips/Titulo.h"
#include "bankslips/impressao/BoletoFCPdfFr.h"
#include "bankslips/tests/BancoTeste.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/Report.h"
#include "platform/text/Arquivo.h"
#include "standins/Fakes.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
namespace fs = std::filesystem;
using L = TBolLayOut;

// The adjacent literals join into one BR Code text, in which each field is an id, a two-digit
// length and a value: 54 07 1234.50 is the amount, 59 18 EMPRESA TESTE LTDA the name. Whoever
// changes a value has to change its length and the checksum that ends the text. The amount agrees
// with the 1.234,50 of the titles below.
const std::string kEmv =
    "00020101021226830014br.gov.bcb.pix2561qrpix.bradesco.com.br/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25"
    "5204000053039865407"
    "1234.505802BR5918EMPRESA TESTE LTDA6009SAO PAULO62070503***63041D3D";

// Runs a tool and hands back its standard output. A tool that does not start, or is still running
// after 60 seconds, gives an empty text, the same as one that found nothing, so a check that
// something is absent needs a check beside it that something is present.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

// pdftotext keeps one blank of a run: the captions are compared the same way.
std::string UmBranco(std::string s) {
  // Only blanks are merged: "A   B" becomes "A B", while line breaks stay, so a caption matches
  // only when it is printed on one line.
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// The -layout option keeps words of one printed line together, and the last "-" sends the text to
// standard output, where Roda collects it.
std::string Texto(const std::string& pdf) {
  return UmBranco(Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}));
}

// Cuts the text right after the six characters of "Pages:" and lets stoi skip the blanks before
// the number. A file pdfinfo can't read gives -1, which no test expects, so the comparison fails
// instead of stoi throwing.
int Paginas(const std::string& pdf) {
  const std::string info = Roda("pdfinfo", {QString::fromStdString(pdf)});
  const auto p = info.find("Pages:");
  return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
}

// "595.276 x 841.89 pts (A4)" as whole points.
std::string Papel(const std::string& pdf) {
  const std::string info = Roda("pdfinfo", {QString::fromStdString(pdf)});
  const auto p = info.find("Page size:");
  if (p == std::string::npos) return {};
  // Reads width, the "x" and height in turn, then rounds by adding a half and cutting: 595.276
  // gives 595 and 841.89 gives 842, hence "595x842".
  std::istringstream in(info.substr(p + 10));
  double w = 0, h = 0;
  std::string x;
  in >> w >> x >> h;
  return std::to_string(static_cast<int>(w + 0.5)) + "x" + std::to_string(static_cast<int>(h + 0.5));
}

// The enum's value is the index into the table, so the names must stay in the order of TBolLayOut
// and a new layout needs its entry here. There is no range check.
std::string NomeLayout(L l) {
  static const char* nomes[] = {"lPadrao",      "lCarne",       "lFatura",    "lPadraoEntrega",
                                "lReciboTopo",  "lPadraoEntrega2", "lFaturaDetal", "lTermica80mm",
                                "lPadraoPIX",   "lPrestaServicos", "lCarneA5"};
  return nomes[static_cast<int>(l)];
}

// The page images go to a folder set at build time rather than to the temporary one, so they
// outlast the test. An existing folder is accepted as it is.
std::string Artefatos() {
  const std::string d = QV_BOLETO_ARTEFACTS;
  fs::create_directories(d);
  return d;
}

// One engine with a Bradesco beneficiary, tied to one PDF printer whose files land in a temporary
// folder. The title list starts empty: each test adds what it needs, and the index given to Barras
// and Linha follows the order of those additions.
class ImpressaoTest : public ::testing::Test {
 protected:
  ImpressaoTest() {
    raiz = dir.path().toStdString();
    // The root is shared by the whole process. Pointing it at the temporary folder makes bare file
    // names and the default logo folder resolve there, as the name and logo tests expect.
    qv::os::InstallRoot::SetCaminho(raiz);
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.Logradouro = "Av. Paulista";
    c.NumeroRes = "1000";
    c.Bairro = "Bela Vista";
    c.Cidade = "São Paulo";
    c.UF = "SP";
    c.CEP = "01310-100";
    c.Telefone = "(11) 3333-4444";
    c.FantasiaCedente = "Empresa Teste";
    fc.SetMotorBoleto(&boletos);
    fc.SoftwareHouse = "Quorvane";
  }
  // Clears the shared root, so that later tests don't resolve names against a folder that is about
  // to be removed.
  ~ImpressaoTest() override { qv::os::InstallRoot::SetCaminho({}); }

  // Adds a complete title and returns it for the test to alter. The values are chosen for what the
  // printout shows: the CPF is given as bare digits and must come out as 123.456.789-09,
  // instalment 2 of 10 as "002 /" and "010" on the carnê, and the fine of 2 from the day after the
  // due date yields the "Cobrar multa" line.
  TTitulo& Titulo(std::string_view nosso, std::string_view documento, Currency valor, bool pix = false) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("09");
    t.SetNossoNumero(nosso);
    t.NumeroDocumento = std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.DataProcessamento = Date(2025, 2, 21);
    t.SetValorDocumento(valor);
    t.LocalPagamento = "Pagável preferencialmente na rede Bradesco ou Bradesco Expresso";
    t.Sacado.Pessoa = TPessoaBoleto::pFisica;
    t.Sacado.CNPJCPF = "12345678909";
    t.Sacado.NomeSacado = "João da Silva";
    t.Sacado.Logradouro = "Rua das Flores";
    t.Sacado.Numero = "100";
    t.Sacado.Complemento = "Ap 12";
    t.Sacado.Bairro = "Centro";
    t.Sacado.Cidade = "Campinas";
    t.Sacado.UF = "SP";
    t.Sacado.CEP = "13010-000";
    t.PercentualMulta = 2;
    t.DataMulta = Date(2025, 3, 11);
    t.Mensagem = {"Não receber após 30 dias"};
    t.Detalhamento = {"Mensalidade de março", "Taxa de manutenção"};
    t.Competencia = "03/2025";
    t.SetTotalParcelas(10);
    t.SetParcela(2);
    // The text is set directly instead of being built from the title, so what the scanner reads
    // can be compared with kEmv character for character.
    if (pix) t.QrCode().emv = kEmv;
    return t;
  }

  // Raw currency has four decimals: 123450 * 100 is 12345000, or 1,234.50. Only the first title
  // carries a Pix text, which is why the QR code is looked for on page one.
  void DoisTitulos() {
    Titulo("1", "NF-123/1", Currency::FromRaw(123450 * 100), true);
    Titulo("2", "NF-124/1", Currency::FromRaw(123450 * 100));
  }

  // The expected code comes from the engine itself, for the title at this zero-based position. The
  // printing tests therefore check that the paper carries the engine's digits, not that the digits
  // are right.
  std::string Barras(int i) {
    return boletos.Banco().MontarCodigoBarras(*boletos.ListadeBoletos()[static_cast<std::size_t>(i)]);
  }
  std::string Linha(int i) { return boletos.Banco().MontarLinhaDigitavel(Barras(i), nullptr); }

  // The members are destroyed in reverse order: the printer goes before the engine it points to,
  // and the folder goes last, with the files in it.
  QTemporaryDir dir;
  std::string raiz;
  TMotorBoleto boletos;
  TBoletoFCPdf fc;
};

// What one layout must show for the pair made by DoisTitulos. Two pages mean a page per title, one
// page means both share the sheet. The captions are looked for as substrings, in no particular
// order.
struct CasoLayout {
  L layout;
  std::string papel;  // pdfinfo points
  int paginas;        // two titles
  bool qr;            // the first title's Pix QR shows
  std::vector<std::string> legendas;
};

// 595x842 is A4 upright and 595x420 is A5 on its side. On the roll, 227 points are 80 mm (80 /
// 25.4 * 72 = 226.8). It is also the one layout where no QR code is expected.
const std::vector<CasoLayout> kLayouts = {
    {L::lPadrao, "595x842", 2, true,
     {"Recibo do Pagador", "Local de Pagamento", "Vencimento", "Beneficiário", "Agência / Código Beneficiário",
      "Número do Documento", "Espécie Doc.", "Aceite", "Data do Processamento",
      "Nosso Número", "Uso do Banco", "Carteira", "Espécie Moeda", "Quantidade", "( = ) Valor do Documento",
      "Instruções (Texto de responsabilidade do beneficiário.)", "( - ) Outras Deduções / Abatimento",
      "( + ) Mora / Multa / Juros", "( + ) Outros Acréscimos", "( = ) Valor Cobrado", "Pagador:", "CPF / CNPJ",
      "Código de Baixa", "Autenticação Mecânica - Ficha de Compensação", "CIP"}},
    {L::lFatura, "595x842", 2, true, {"Recibo do Pagador", "Autenticação Mecânica - Ficha de Compensação"}},
    {L::lPadraoEntrega, "595x842", 2, true,
     {"Comprovante de Entrega", "Agência / Código Beneficiário", "Recebemos o Título", "com as características acima",
      "Assinatura", "Motivo de não entrega. (Para uso da empresa entregadora)", "[   ] Mudou-se",
      "[   ] Não existe nº. indicado", "[   ] Outros (anotar no verso)", "Recibo do Pagador"}},
    {L::lPadraoEntrega2, "595x842", 2, true,
     {"Comprovante de Entrega", "Valor do Documento", "( - ) Desconto / Abatimento", "[   ] Endereço insuficiente",
      "Recibo do Pagador"}},
    {L::lPadraoPIX, "595x842", 2, true, {"Pague esta cobrança com PIX", "EMPRESA TESTE LTDA", "Recibo do Pagador"}},
    {L::lReciboTopo, "595x842", 1, true,
     {"Recibo do pagador", "Para uso do banco", "Recebemos o Título / Ausente", "com as características acima",
      "Motivo de não entrega. (Para uso da empresa entregadora)",
      "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)",
      "( + ) Juros / Multa", "Beneficiário Final:"}},
    {L::lCarne, "595x842", 1, true,
     {"Parcela", "002 /", "010", "Número Documento", "Agência / Código Beneficiário", "CPF / CNPJ do Sacado",
      "Recibo do Pagador", "Autenticar no Verso", "Ficha de Compensação", "( + ) Mora / Multa"}},
    {L::lCarneA5, "595x420", 2, true,
     {"Recibo do Pagador", "( = ) Valor Pago", "Número do Documento", "Autenticação Mecânica - Ficha de Compensação"}},
    {L::lFaturaDetal, "595x842", 2, true,
     {"Detalhamento do Boleto:", "Mensalidade de março", "Competência", "03/2025", "Agência / Código Cedente",
      "Instruções - Texto de responsabilidade do beneficiário.", "Recibo do Pagador"}},
    {L::lPrestaServicos, "595x842", 2, true,
     {"Recibo do Pagador", "Logo da Empresa", "Linha Digitável", "Detalhamento do Boleto:",
      "Autenticação - Ficha de Compensação", "Agência / Código Cedente"}},
    {L::lTermica80mm, "765x227", 2, false,
     {"Ag./Cód. Ben.", "Esp.", "(=)Valor do Doc.", "(-)Desc./Abat.", "(+)Mora/Multa", "Núm. Doc.", "Nosso Núm.",
      "Moeda", "( - ) Outras Deduções", "Autent. Mecânica - Ficha de Compensação", "Recibo do Pagador"}},
};

// Every layout to PDF: the captions, the bank's fields as people read them, the paper and titles per page;
// then the page image, whose I2of5 decodes to the title's 44 digits and whose QR to the Pix text.
TEST_F(ImpressaoTest, CadaLayoutImprimeLegendasCamposCodigoDeBarrasEQrCode) {
  DoisTitulos();
  boletos.Banco().SetOrientacoesBanco({"Orientação do banco"});
  // Worked out once, before the loop, because the layout has no part in the digits.
  const std::string linha = Linha(0);
  for (const CasoLayout& caso : kLayouts) {
    SCOPED_TRACE(NomeLayout(caso.layout));
    fc.LayOut = caso.layout;
    // Set again on each pass, without an extension: GerarPDF is to return this name with ".pdf"
    // added, and each layout gets a file of its own.
    fc.SetNomeArquivo(raiz + "/" + NomeLayout(caso.layout));
    const std::string pdf = fc.GerarPDF();
    EXPECT_EQ(pdf, raiz + "/" + NomeLayout(caso.layout) + ".pdf");
    EXPECT_EQ(Paginas(pdf), caso.paginas);
    EXPECT_EQ(Papel(pdf), caso.papel);
    const std::string texto = Texto(pdf);
    for (const std::string& s : caso.legendas) EXPECT_NE(texto.find(UmBranco(s)), std::string::npos) << s;
    // All four belong to the first title or its bank, in printed form: bank 237 with its digit,
    // the typed line, the amount and the document number.
    for (const std::string& s : {std::string("237-2"), linha, std::string("1.234,50"), std::string("NF-123/1")})
      EXPECT_NE(texto.find(s), std::string::npos) << s;
    if (caso.layout != L::lPadraoPIX)  // the Pix band has no payer
      EXPECT_NE(texto.find("123.456.789-09"), std::string::npos);
    EXPECT_NE(texto.find("Cobrar multa"), std::string::npos);

    // The first page as users see it, kept for a look, and as a scanner reads it.
    const std::string png = Artefatos() + "/" + NomeLayout(caso.layout);
    // Page one at 300 dpi, fine enough for the bars to be decoded. With -singlefile the output is
    // the given name plus ".png", without a page number, and that is the name zbarimg opens next.
    Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-singlefile", "-png", QString::fromStdString(pdf),
                      QString::fromStdString(png)});
    // --raw leaves out the symbol type and prints just the data. Where two titles share the sheet
    // both barcodes may be listed, so the first one is searched for rather than compared with the
    // whole output.
    const std::string lido = Roda("zbarimg", {"--raw", "-q", QString::fromStdString(png + ".png")});
    EXPECT_NE(lido.find(Barras(0)), std::string::npos) << lido;
    // The check works both ways: a missing QR code fails where one is due, and a QR code on the
    // roll fails too.
    EXPECT_EQ(lido.find(kEmv) != std::string::npos, caso.qr) << lido;
  }
}

// A beneficiary whose register holds only its city and state, and a payer without complement or district:
// every layout prints the parts filled, with no separator or label left over ("Fone:" without a phone,
// ", ," where the street and number would be), and the beneficiary's address reads "São José do Alegre/MG".
TEST_F(ImpressaoTest, AnAddressPrintsOnlyItsFilledParts) {
  // These fields were filled by the fixture, so each is emptied here, before any layout is built.
  TCedente& c = boletos.Cedente();
  c.Logradouro.clear();
  c.NumeroRes.clear();
  c.Complemento.clear();
  c.Bairro.clear();
  c.CEP.clear();
  c.Telefone.clear();
  c.Cidade = "São José do Alegre";
  c.UF = "MG";
  TTitulo& t = Titulo("1", "NF-123/1", Currency::FromRaw(123450 * 100));
  t.Sacado.Complemento.clear();
  t.Sacado.Bairro.clear();
  // Not every layout has to print the beneficiary's address, so the flag gathers over the loop and
  // is tested once after it: at least one layout must show the city and state joined by a slash.
  bool cidade = false;
  for (const CasoLayout& caso : kLayouts) {
    SCOPED_TRACE(NomeLayout(caso.layout));
    fc.LayOut = caso.layout;
    fc.SetNomeArquivo(raiz + "/endereco-" + NomeLayout(caso.layout));
    const std::string texto = Texto(fc.GerarPDF());
    // Each piece is what remains when a separator or label is printed although the part beside it
    // is empty.
    for (const char* sobra : {", ,", ",,", "Fone:", "CEP: ,", " - ,", "/ -"})
      EXPECT_EQ(texto.find(sobra), std::string::npos) << sobra << "\n" << texto;
    // With street, number and district gone the city comes first, so a comma in front of it would
    // be a leftover.
    EXPECT_EQ(texto.find(", São José do Alegre"), std::string::npos) << texto;
    cidade = cidade || texto.find("São José do Alegre/MG") != std::string::npos;
    // The payer's street is still filled. Finding it shows that the page was produced and read,
    // since an empty text would pass every absence check above.
    EXPECT_NE(texto.find("Rua das Flores"), std::string::npos) << texto;
  }
  EXPECT_TRUE(cidade) << "no layout prints the beneficiary's address";
}

// The second title has no Pix text: no QR on its pages.
TEST_F(ImpressaoTest, SemTextoPixNaoHaQrCode) {
  // This is the only title in the list, so its barcode is Barras(0) although its number is 2.
  Titulo("2", "NF-124/1", Currency::FromRaw(123450 * 100));
  // The Pix layout is among them because it is built around the code and must still print a slip
  // when there is none.
  for (L layout : {L::lPadrao, L::lPadraoPIX, L::lCarne}) {
    fc.LayOut = layout;
    fc.SetNomeArquivo(raiz + "/sempix");
    const std::string pdf = fc.GerarPDF();
    Roda("pdftoppm", {"-r", "300", "-singlefile", "-png", QString::fromStdString(pdf),
                      QString::fromStdString(raiz + "/sempix")});
    // Without --raw each symbol is preceded by its type, so the test can rule out any QR code,
    // whatever its text. The "I2/5:" line proves that the scan itself worked.
    const std::string lido = Roda("zbarimg", {"-q", QString::fromStdString(raiz + "/sempix.png")});
    EXPECT_EQ(lido.find("QR-Code"), std::string::npos) << NomeLayout(layout);
    EXPECT_NE(lido.find("I2/5:" + Barras(0)), std::string::npos) << NomeLayout(layout);
  }
}

// A slip the bank gave a Pix location to, whose beneficiary has no city (a mandatory field of the BR Code),
// is not printed without its code: the refusal names the field and the title.
TEST_F(ImpressaoTest, ASlipWhosePixCodeLacksAFieldIsNotPrinted) {
  boletos.Cedente().Cidade.clear();
  TTitulo& t = Titulo("2", "NF-124/1", Currency::FromRaw(123450 * 100));
  // Only GerarPDF runs inside Erro, so the missing city is expected to surface at printing and not
  // here. The document number set by Titulo is what the message quotes in brackets.
  t.QrCode().PIXQRCodeDinamico("https://qrpix.example/qr/v2/3f1c", "TXID0001ABCDEFGHIJKLMNOPQRSTUV", t);
  fc.SetNomeArquivo(raiz + "/semcidade");
  EXPECT_EQ(teste::Erro([&] { fc.GerarPDF(); }),
            "Cidade do beneficiário é obrigatória para o Pix do boleto (título NF-124/1)");
}

// The I2of5 is 103 mm of bars with 1 mm of white each side and 13 mm high, on every layout but the roll.
TEST_F(ImpressaoTest, CodigoDeBarrasTem103Por13mm) {
  Titulo("1", "1", Currency::FromRaw(123450 * 100));
  for (L layout : {L::lPadrao, L::lReciboTopo, L::lCarne, L::lCarneA5, L::lFaturaDetal, L::lPrestaServicos}) {
    fc.LayOut = layout;
    // Builds the page model without writing a file, so the sizes are compared in the report's own
    // pixels and don't depend on how a PDF reader rounds them.
    const report::Report r = fc.MontarRelatorio();
    const report::Element* e = r.Find("imgCodigoBarras");
    ASSERT_NE(e, nullptr) << NomeLayout(layout);
    // The element's width takes in the white margins: 103 mm of bars plus 1 mm on each side is 105
    // mm.
    EXPECT_NEAR(e->w, report::MmToPx(105), 0.01);
    EXPECT_NEAR(e->h, report::MmToPx(13), 0.01);
    EXPECT_DOUBLE_EQ(e->barQuietMm, 1);
    EXPECT_EQ(e->text, Barras(0));
  }
  fc.LayOut = L::lTermica80mm;
  const report::Element* e = fc.MontarRelatorio().Find("imgCodigoBarras");
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->w, report::MmToPx(103.0 * 641 / 432 + 2), 0.01);
}

// Two titles on this layout take a page each, and only the second asks for its back, hence three
// pages. The captions looked for are those of the back.
TEST_F(ImpressaoTest, VersoSoQuandoOTituloPede) {
  Titulo("1", "1", Currency::FromRaw(123450 * 100));
  Titulo("2", "2", Currency::FromRaw(123450 * 100)).Verso = true;
  fc.LayOut = L::lFaturaDetal;
  fc.SetNomeArquivo(raiz + "/verso");
  const std::string pdf = fc.GerarPDF();
  EXPECT_EQ(Paginas(pdf), 3);
  const std::string texto = Texto(pdf);
  EXPECT_NE(texto.find("Para uso dos Correios"), std::string::npos);
  EXPECT_NE(texto.find("Reintegrado ao Serviço Postal em:"), std::string::npos);
  EXPECT_NE(texto.find("Remetente"), std::string::npos);
}

TEST(CamposBoleto, RegrasDosCampos) {
  EXPECT_EQ(campos::CodigoBanco(237, 2), "237-2");
  EXPECT_EQ(campos::CodigoBanco(1, 9), "001-9");
  // A check digit of 10 has no single figure and prints as X. The bank number is padded to three
  // figures.
  EXPECT_EQ(campos::CodigoBanco(1, 10), "001-X");
  EXPECT_EQ(campos::Valor(Currency::FromRaw(123450 * 100), true), "1.234,50");
  // The flag decides what an empty value looks like: with true a zero amount prints as nothing,
  // with false as 0,00. An empty date given with true is blank too.
  EXPECT_EQ(campos::Valor(Currency(), true), "");
  EXPECT_EQ(campos::Valor(Currency(), false), "0,00");
  EXPECT_EQ(campos::Data(Date(), true), "");
  EXPECT_EQ(campos::Data(Date(2025, 3, 10), true), "10/03/2025");
  // Only the digits count. Fourteen take the CNPJ mask, while a short number is filled with zeros
  // to the eleven of a CPF: 1234 becomes 00000001234 and prints as 000.000.012-34. With no digits
  // at all the result is empty, not a bare mask.
  const std::pair<const char*, const char*> docs[] = {{"123.456.789-09", "123.456.789-09"},
                                                      {"11222333000181", "11.222.333/0001-81"},
                                                      {"1234", "000.000.012-34"},
                                                      {"--", ""}};
  for (auto [doc, impresso] : docs) EXPECT_EQ(campos::DocumentoMascarado(doc), impresso) << doc;
}

TEST_F(ImpressaoTest, BancoComDigito10ImprimeX) {
  Titulo("1", "1", Currency::FromRaw(123450 * 100));
  // The digit is changed on the bank object after the title exists, so the test also shows that
  // the printout reads it at export time.
  boletos.Banco().BancoClass().Digito = 10;
  fc.SetNomeArquivo(raiz + "/x");
  EXPECT_NE(Texto(fc.GerarPDF()).find("237-X"), std::string::npos);
}

// Names of the outputs: one title's PDF by its document digits, JPEG pages numbered, the extension changed,
// a PDF into a stream.
TEST_F(ImpressaoTest, NomesDosArquivosGerados) {
  Titulo("1", "NF-9/9", Currency::FromRaw(100 * 100));
  Titulo("2", "NF-123/1", Currency::FromRaw(123450 * 100));
  fc.SetNomeArquivo(raiz + "/saida/boleto.pdf");
  fs::create_directories(raiz + "/saida");
  // Index 1 is the second title. The digits of NF-123/1 give 1231, placed between the base name
  // and the extension.
  EXPECT_EQ(fc.GerarPDF(1), raiz + "/saida/boleto_1231.pdf");
  EXPECT_TRUE(fs::exists(raiz + "/saida/boleto_1231.pdf"));
  // The name for one title holds for that call alone: the base name and the index of -1 are back
  // afterwards, so a later export covers the whole list again.
  EXPECT_EQ(fc.NomeArquivo(), raiz + "/saida/boleto.pdf");
  EXPECT_EQ(fc.IndiceImprimirIndividual, -1);
  EXPECT_EQ(Paginas(raiz + "/saida/boleto_1231.pdf"), 1);
  // With the flag off, the single title is written under the base name itself.
  fc.CalcularNomeArquivoPDFIndividual = false;
  EXPECT_EQ(fc.GerarPDF(1), raiz + "/saida/boleto.pdf");

  fc.SetNomeArquivo(raiz + "/saida/boleto.jpg");
  fc.GerarJPG();
  // Pages are numbered from 001 with three figures. Two titles make two pages, so a third file
  // would be a stray one.
  EXPECT_TRUE(fs::exists(raiz + "/saida/boleto001.jpeg"));
  EXPECT_TRUE(fs::exists(raiz + "/saida/boleto002.jpeg"));
  EXPECT_FALSE(fs::exists(raiz + "/saida/boleto003.jpeg"));
  EXPECT_EQ(fc.NomeArquivo(), raiz + "/saida/boleto");
  // Loading the picture proves that it holds a real image, which the existence check can't.
  EXPECT_FALSE(QImage(QString::fromStdString(raiz + "/saida/boleto001.jpeg")).isNull());

  // A name without a folder is placed under the install root, here the temporary folder.
  fc.SetNomeArquivo("carta.txt");
  EXPECT_EQ(fc.NomeArquivo(), raiz + "/carta.txt");
  fc.GerarHTML();
  // After the HTML export the stored name keeps the new extension, unlike the name used for a
  // single title's PDF.
  EXPECT_EQ(fc.NomeArquivo(), raiz + "/carta.html");
  const std::string html = qv::text::LeArquivo(raiz + "/carta.html").value_or("");
  EXPECT_NE(html.find("Autenticação Mecânica - Ficha de Compensação"), std::string::npos);
  EXPECT_NE(html.find("data:image/png;base64,"), std::string::npos);
  EXPECT_LT(html.find("NF-9/9"), html.find("NF-123/1"));  // pages in order
  EXPECT_EQ(fc.Filtro, TBoletoFCFiltro::fiNenhum);
  EXPECT_TRUE(fc.MostrarPreview);

  // An empty name falls back to "boleto" under the root, and a path ending in a slash gets the
  // same base name inside that folder.
  fc.SetNomeArquivo("");
  EXPECT_EQ(fc.NomeArquivo(), raiz + "/boleto");
  fc.SetNomeArquivo(raiz + "/saida/");
  EXPECT_EQ(fc.NomeArquivo(), raiz + "/saida/boleto");

  std::ostringstream pdf;
  boletos.GerarPDF(pdf);
  // rfind with position 0 tests only the start of the text, so 0 means that the stream begins with
  // the PDF signature.
  EXPECT_EQ(pdf.str().rfind("%PDF", 0), 0u);
  fc.Filtro = TBoletoFCFiltro::fiHTML;
  std::ostringstream html2;
  EXPECT_EQ(teste::Erro([&] { fc.Imprimir(&html2); }), "Impressão em fluxo de saída apenas para o Filtro PDF.");
  EXPECT_TRUE(html2.str().empty());
}

// The bank logo: PNG before BMP, the event before the folder, none without a file.
TEST_F(ImpressaoTest, LogoDoBanco) {
  Titulo("1", "1", Currency::FromRaw(100 * 100));
  // Trailing separators of both kinds are dropped, however many there are.
  fc.SetDirLogo(raiz + "/Logos//\\/");
  EXPECT_EQ(fc.DirLogo(), raiz + "/Logos");
  std::string logo = "antes";
  fc.CarregaLogo(logo, 237);
  EXPECT_EQ(logo, "antes");  // missing: left as it was, no error
  fs::create_directories(raiz + "/Logos");
  // Logos are found by bank number. The files hold plain words because the loader hands the bytes
  // over undecoded, which lets the test tell them apart.
  std::ofstream(raiz + "/Logos/237.bmp") << "bmp";
  EXPECT_EQ(fc.ArquivoLogo(), raiz + "/Logos/237.bmp");
  std::ofstream(raiz + "/Logos/237.png") << "png";
  EXPECT_EQ(fc.ArquivoLogo(), raiz + "/Logos/237.png");
  fc.CarregaLogo(logo, 237);
  EXPECT_EQ(logo, "png");
  int pedido = 0;
  // Once the event is set it supplies the picture, even though 237.png exists, and it receives the
  // bank number asked for.
  fc.OnObterLogo = [&](std::string& picture, int numero) {
    pedido = numero;
    picture = "evento";
  };
  fc.CarregaLogo(logo, 237);
  EXPECT_EQ(pedido, 237);
  EXPECT_EQ(logo, "evento");
  fc.SetDirLogo("");
  EXPECT_EQ(fc.DirLogo(), raiz + "/Logos");
}

// An unpayable title stops the output with the engine's message: no file, no temporary, settings back.
TEST_F(ImpressaoTest, SaidaQueFalhaNaoDeixaArquivo) {
  Titulo("1", "1", Currency::FromRaw(100 * 100));
  Titulo("2", "2", Currency::FromRaw(100 * 100));
  // Only the second title is made unpayable, so the first one is good and the export still has to
  // leave nothing of it behind.
  boletos.ListadeBoletos()[1]->SetValorDocumento(Currency::FromRaw(-100 * 100));
  fs::create_directories(raiz + "/falha");
  fc.SetNomeArquivo(raiz + "/falha/boleto");
  // The plus sign turns each lambda into a plain function pointer. Without it the three would have
  // different types and could not share one list.
  for (auto saida : {+[](TBoletoFCPdf& f) { f.GerarPDF(); }, +[](TBoletoFCPdf& f) { f.GerarHTML(); },
                     +[](TBoletoFCPdf& f) { f.GerarJPG(); }}) {
    const std::string erro = teste::Erro([&] { saida(fc); });
    EXPECT_NE(erro.find("código de barras inválido"), std::string::npos) << erro;
  }
  // Looking at the whole folder catches a leftover under any name, not just the expected outputs.
  EXPECT_TRUE(fs::is_empty(raiz + "/falha"));
  EXPECT_EQ(fc.Filtro, TBoletoFCFiltro::fiNenhum);
  EXPECT_TRUE(fc.MostrarSetup);
}

TEST_F(ImpressaoTest, EntradasRecusadas) {
  TMotorBoleto semImpressao;
  EXPECT_EQ(teste::Erro([&] { semImpressao.Imprimir(); }), "Nenhum componente \"BoletoFC\" associado");
  EXPECT_EQ(teste::Erro([&] { semImpressao.GerarPDF(); }), "Nenhum componente \"BoletoFC\" associado");
  EXPECT_EQ(teste::Erro([&] { semImpressao.EnviarEmail("a@b.test", "x", nullptr, true); }),
            "Componente RIDoViza não associado");
  // With a printer attached the first refusal no longer applies, and the next one, the missing
  // bank, comes up.
  TBoletoFCPdf outro;
  outro.SetMotorBoleto(&semImpressao);
  EXPECT_EQ(teste::Erro([&] { semImpressao.Imprimir(); }), "Banco não definido, impossível listar boleto");

  // GerarPDF needs settings of its own while it runs. These values differ from them, so finding
  // them unchanged after the refusal shows that they are put back on failure as well.
  fc.Filtro = TBoletoFCFiltro::fiHTML;
  fc.PrinterName = "laser";
  EXPECT_EQ(teste::Erro([&] { boletos.GerarPDF(); }), "Lista de Boletos está vazia");
  EXPECT_EQ(fc.Filtro, TBoletoFCFiltro::fiHTML);
  EXPECT_EQ(fc.PrinterName, "laser");
  EXPECT_TRUE(fc.MostrarPreview);

  TBoletoFCPdf solto;
  EXPECT_EQ(teste::Erro([&] { solto.GerarPDF(); }), "Componente não está associado a MotorBoleto");
  std::ostringstream s;
  // The list is still empty and the filter still HTML, yet the null stream is what gets reported,
  // so it is checked before both.
  EXPECT_EQ(teste::Erro([&] { fc.Imprimir(nullptr); }), "O fluxo de saída não pode ser nulo");
  fc.SetNumCopias(-3);
  EXPECT_EQ(fc.NumCopias(), 0);
}

// One separator serves the whole text: a semicolon if there is one, otherwise the comma. In the
// third case the comma therefore stays inside the first recipient. Quotes shield a comma and are
// then removed, blanks after a separator go, and a trailing separator yields an empty last entry.
TEST(EnviarEmailBoleto, DestinatariosSeparados) {
  const std::pair<const char*, std::vector<std::string>> casos[] = {
      {"a@x.test;b@x.test", {"a@x.test", "b@x.test"}},
      {"a@x.test,b@x.test", {"a@x.test", "b@x.test"}},
      {"a@x.test, b@x.test;c@x.test", {"a@x.test, b@x.test", "c@x.test"}},
      {"a@x.test;  b@x.test", {"a@x.test", "b@x.test"}},
      {"\"Silva, J\" <j@x.test>,b@x.test", {"Silva, J <j@x.test>", "b@x.test"}},
      {"a@x.test;", {"a@x.test", ""}},
      {"a@x.test", {"a@x.test"}},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(TMotorBoleto::SepararDestinatarios(texto), esperado) << texto;
}

// The slips as a PDF to a local SMTP sink: both recipients, the copy, the PDF inline, the plain alternative.
TEST_F(ImpressaoTest, EnviarEmailComPdfAnexado) {
  Titulo("1", "NF-123/1", Currency::FromRaw(123450 * 100));
  // The sink chooses its port on start, so it has to be running before the mail settings are
  // filled in.
  qvfakes::FakeSmtp smtp(raiz + "/caixa");
  const int porta = smtp.start();
  TRIDoVizaSmtp mail;
  mail.Servidor.host = "127.0.0.1";
  mail.Servidor.port = porta;
  mail.Servidor.security = qv::platform::SmtpSettings::Security::None;
  mail.From = "cobranca@empresa.test";
  mail.FromName = "Empresa Teste";
  boletos.SetMAIL(&mail);
  fc.SetNomeArquivo(raiz + "/boleto");
  const std::vector<std::string> mensagem = {"<p>Segue o <b>boleto</b></p>"};
  const std::vector<std::string> cc = {"copia@x.test"};
  boletos.EnviarEmail("a@x.test; b@x.test", "Boleto de março", &mensagem, true, &cc);
  // Three recipients share one message. The test stops here if none arrived, because the next line
  // opens the first.
  ASSERT_EQ(smtp.messages().size(), 1u);
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  // The stored file holds the envelope commands as well as the message. "Segue o boleto" can only
  // come from the plain part, since in the HTML the word stands inside a tag.
  for (const char* parte : {"RCPT TO:<a@x.test>", "RCPT TO:<b@x.test>", "RCPT TO:<copia@x.test>",
                            "Cc: copia@x.test", "multipart/alternative", "text/plain", "Segue o boleto",
                            "Content-Disposition: inline; filename=\"boleto.pdf\"", "Content-Description: boleto.pdf"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  // The PDF made for the attachment stays on disk after sending.
  EXPECT_TRUE(fs::exists(raiz + "/boleto.pdf"));
  smtp.stop();
}

}  // namespace
