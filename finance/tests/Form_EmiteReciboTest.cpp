// Receipts saved as PDF and read back as text.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/tests/FinanceiroTeste.h"
#include "platform/os/InstallRoot.h"

namespace qv::finance::teste {
namespace {

// Drives the receipt window, saves its receipts as PDF and checks them through the output of
// external commands. The fixture first fills the company dataset that supplies the printed
// heading, then each test hands a TRecibo to the window and saves into a folder of its own
// connection. The pdftotext and pdfimages tools must be on the path: a command that can't run
// yields no output, which shows up as missing text. Counting how often a name occurs tells who
// signs, because the signer's name is printed once more than the other party's.
std::string Comando(const std::string& comando) {
  std::string saida;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(comando.c_str(), "r"), pclose);
  if (!p) return saida;
  char buf[4096];
  while (auto n = fread(buf, 1, sizeof buf, p.get())) saida.append(buf, n);
  return saida;
}

// The search resumes one character after each hit, so overlapping matches count too: "AA" is found
// twice in "AAA".
int Ocorrencias(const std::string& texto, const std::string& trecho) {
  int n = 0;
  for (auto i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++n;
  return n;
}

class Form_EmiteReciboTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip raised in the base SetUp ends only that call. Without this check the code below would
    // go on to use dao_, which stays null until the connection is made.
    if (IsSkipped()) return;
    auto& e = dao_->cdsEmpresa;
    // The dataset is closed and its field definitions dropped, so that it can be rebuilt with just
    // the columns given here. The fields have to be defined before CreateDataSet.
    e.Close();
    e.ClearFieldDefs();
    for (const char* campo : {"RAZAO", "CNPJ", "IE", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF"})
      e.AddFieldDef(campo, qv::data::ftString, 80);
    e.CreateDataSet();
    e.Append();
    const std::pair<const char*, const char*> valores[] = {
        {"RAZAO", "PADARIA BOM GOSTO LTDA"}, {"CNPJ", "11.222.333/0001-81"}, {"IE", "123456789"},
        {"ENDERECO", "RUA DAS FLORES"},      {"NUMERO", "100"},              {"BAIRRO", "CENTRO"},
        {"CIDADE", "VITORIA"},               {"UF", "ES"}};
    for (const auto& [campo, valor] : valores) e.FieldByName(campo).SetAsString(valor);
    e.Post();
    pasta_ = con_->root / "recibos";
    std::filesystem::create_directories(pasta_);
  }

  // The receipt saved as PDF, read back as text.
  std::string Pdf(TForm_EmiteRecibo& j, const char* nome) {
    const auto arquivo = (pasta_ / nome).string();
    j.SalvaPdf(arquivo);
    // The -layout option keeps text of one printed line together, so a label and its amount can be
    // searched as one string, such as "Valor R$ 150,00". The final dash sends the text to standard
    // output, where Comando reads it.
    return Comando("pdftotext -layout '" + arquivo + "' -");
  }

  std::filesystem::path pasta_;
};

TEST_F(Form_EmiteReciboTest, AReceiptOfMoneyReceivedIsSignedByTheCompanyAndCarriesTheWords) {
  TForm_EmiteRecibo j;
  TRecibo r;
  r.Valor = *qv::data::Currency::Parse("150");
  r.NomeCliente = "JOSE DA SILVA";
  r.Descricao = "PAGAMENTO DO TITULO 4512-1/3";
  r.Numero = 4512;
  // The receipt is left at its default direction, money received, which gives the label checked
  // next and puts the company in the signature.
  j.SetRecibo(r);
  EXPECT_EQ(j.RotuloNome()->text().toStdString(), "Recebemos de");
  EXPECT_EQ(j.ValorExtenso()->text().toStdString(), "CENTO E CINQUENTA REAIS");

  const std::string uma = Pdf(j, "recibo.pdf");
  EXPECT_NE(uma.find("Recebemos de"), std::string::npos) << uma;
  EXPECT_NE(uma.find("CENTO E CINQUENTA REAIS"), std::string::npos);
  EXPECT_NE(uma.find("Recibo 4512"), std::string::npos);
  EXPECT_NE(uma.find("Valor R$ 150,00"), std::string::npos);
  EXPECT_NE(uma.find("RUA DAS FLORES Nº 100, CENTRO, VITORIA, ES"), std::string::npos);
  EXPECT_EQ(Ocorrencias(uma, "PADARIA BOM GOSTO LTDA"), 2);  // header and signature
  EXPECT_EQ(Ocorrencias(uma, "JOSE DA SILVA"), 1);
  EXPECT_EQ(uma.find("VIA DO CLIENTE"), std::string::npos);

  j.ViaCliente()->setChecked(true);
  const std::string duas = Pdf(j, "recibo_via.pdf");
  // The second copy repeats the whole receipt, so the amount in words occurs twice, but only one
  // of the two is labelled as the customer's.
  EXPECT_EQ(Ocorrencias(duas, "VIA DO CLIENTE"), 1);
  EXPECT_EQ(Ocorrencias(duas, "CENTO E CINQUENTA REAIS"), 2);
  // Printing again without changes gives the same receipt.
  EXPECT_EQ(Pdf(j, "recibo_via2.pdf"), duas);
}

TEST_F(Form_EmiteReciboTest, APaymentReceiptIsSignedByWhoeverReceivedTheMoney) {
  TForm_EmiteRecibo j;
  TRecibo r;
  r.Valor = *qv::data::Currency::Parse("1234.56");
  r.NomeCliente = "FORNECEDOR ABC";
  r.Descricao = "PAGAMENTO DE FRETE";
  r.Numero = 7;
  // Switching the direction changes the label and also swaps the signature: the supplier's name
  // now occurs twice and the company's once, in the heading.
  r.SetRecebimento(false);
  j.SetRecibo(r);
  EXPECT_EQ(j.RotuloNome()->text().toStdString(), "Pagamos à");
  const std::string t = Pdf(j, "pagamento.pdf");
  EXPECT_NE(t.find("Pagamos à"), std::string::npos) << t;
  EXPECT_EQ(Ocorrencias(t, "FORNECEDOR ABC"), 2);  // name and signature
  EXPECT_EQ(Ocorrencias(t, "PADARIA BOM GOSTO LTDA"), 1);
  EXPECT_NE(t.find("MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"), std::string::npos);
}

TEST_F(Form_EmiteReciboTest, AmountsOutOfRangeHaveNoWordsAndANumberMustBeWhole) {
  TForm_EmiteRecibo j;
  TRecibo r;
  // The amounts sit on and beyond both ends of the range: zero, a negative, one million, and
  // 999999.995, which is half a cent above the largest amount that still has words.
  for (const char* valor : {"0", "-10", "1000000", "999999.995"}) {
    r.Valor = *qv::data::Currency::Parse(valor);
    j.SetRecibo(r);
    EXPECT_TRUE(j.ValorExtenso()->text().isEmpty()) << valor;
  }
  r.Valor = *qv::data::Currency::Parse("999999.99");
  j.SetRecibo(r);
  EXPECT_FALSE(j.ValorExtenso()->text().isEmpty());
  for (const char* numero : {"4512-1/3", "", "12a"}) {
    j.Numero()->setText(QString::fromUtf8(numero));
    // The number is checked before anything is written, so a refused receipt leaves no file
    // behind, as the check after the loop confirms.
    EXPECT_THROW(j.SalvaPdf((pasta_ / "nada.pdf").string()), qv::core::AppError) << numero;
  }
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "nada.pdf"));
}

TEST_F(Form_EmiteReciboTest, AConsignmentReceiptListsItsProductsAndTotals) {
  TForm_EmiteRecibo j;
  // This is the window's own dataset. Once it holds rows, the same SetRecibo and SalvaPdf calls
  // print a consignment with its product list.
  auto& c = j.cdsReciboConsignacao;
  for (const char* campo : {"NUMEROCONSIGNACAO", "DATAEMISSAO", "STATUS", "CODEXDEST", "NOMEDEST", "NOMEVENDEDOR",
                            "ORDEM", "CODEXPROD", "DESCRICAOPROD", "OBSERVACAO"})
    c.AddFieldDef(campo, qv::data::ftString, 60);
  for (const char* campo : {"QUANTIDADE", "VALOR", "VALORTOTAL", "VALORBRUTO", "VALORDESCONTO", "VALOROUTROS",
                            "VALORLIQUIDO"})
    c.AddFieldDef(campo, qv::data::ftCurrency);
  c.CreateDataSet();
  // Each row repeats the consignment's heading and totals beside its own product. The totals fit
  // the two products added below: 20 + 10 = 30 gross, less 5 discount, plus 0 of other amounts,
  // gives 25 net, the same as the receipt's value.
  auto produto = [&](const char* ordem, const char* codigo, const char* nome, const char* qtd, const char* valor,
                     const char* total) {
    c.Append();
    const std::pair<const char*, const char*> textos[] = {
        {"NUMEROCONSIGNACAO", "881"}, {"DATAEMISSAO", "10/12/2026"}, {"STATUS", "ABERTA"}, {"CODEXDEST", "12"},
        {"NOMEDEST", "LOJA DA MARIA"}, {"NOMEVENDEDOR", "PEDRO"},   {"ORDEM", ordem},      {"CODEXPROD", codigo},
        {"DESCRICAOPROD", nome}};
    // Inside this loop valor hides the lambda's parameter of that name; the list that follows uses
    // the parameter, the unit price, again.
    for (const auto& [campo, valor] : textos) c.FieldByName(campo).SetAsString(valor);
    const std::pair<const char*, const char*> valores[] = {{"QUANTIDADE", qtd},    {"VALOR", valor},
                                                           {"VALORTOTAL", total},  {"VALORBRUTO", "30"},
                                                           {"VALORDESCONTO", "5"}, {"VALOROUTROS", "0"},
                                                           {"VALORLIQUIDO", "25"}};
    for (const auto& [campo, v] : valores)
      c.FieldByName(campo).SetValue(qv::core::Variant(*qv::data::Currency::Parse(v)));
    c.Post();
  };
  produto("1", "501", "CAMISA POLO", "2", "10", "20");
  produto("2", "502", "BERMUDA", "1", "10", "10");
  TRecibo r;
  r.Valor = *qv::data::Currency::Parse("25");
  r.NomeCliente = "LOJA DA MARIA";
  r.Descricao = "ACERTO DA CONSIGNACAO 881";
  r.Numero = 45;
  j.SetRecibo(r);
  const std::string t = Pdf(j, "consignacao.pdf");
  // The quantity 2 is printed with three decimals, hence "2,000".
  for (const char* trecho : {"Recibo 45", "Nº Consignação:", "881", "Relação de Produtos", "CAMISA POLO",
                             "BERMUDA",
                             "Valor Total Produtos: R$ 30,00", "Valor Líquido:", "R$ 25,00", "Recebemos de",
                             "VINTE E CINCO REAIS", "ACERTO DA CONSIGNACAO 881", "2,000"})
    EXPECT_NE(t.find(trecho), std::string::npos) << trecho << "\n" << t;
  // No row has an observation yet, so its label is left out altogether.
  EXPECT_EQ(t.find("Observação"), std::string::npos);
  EXPECT_EQ(t.find("VIA DO CLIENTE"), std::string::npos);
  EXPECT_EQ(c.RecordCount(), 2) << "the caller's rows stay as they were";

  // Only the first product receives an observation. With two copies printed, it is expected twice,
  // once in each.
  c.First();
  c.Edit();
  c.FieldByName("OBSERVACAO").SetAsString("ENTREGAR NA SEXTA");
  c.Post();
  j.ViaCliente()->setChecked(true);
  const std::string duas = Pdf(j, "consignacao_via.pdf");
  EXPECT_EQ(Ocorrencias(duas, "VIA DO CLIENTE"), 1);
  EXPECT_EQ(Ocorrencias(duas, "CAMISA POLO"), 2);
  EXPECT_EQ(Ocorrencias(duas, "ENTREGAR NA SEXTA"), 2);
  std::filesystem::create_directories(QV_FINANCE_ARTEFACTS);
  // Overwriting lets the test run again over the file left by an earlier run.
  std::filesystem::copy_file(pasta_ / "consignacao_via.pdf", QV_FINANCE_ARTEFACTS "/recibo_consignacao.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Form_EmiteReciboTest, TheLogoPrintsWhenTheInstallRootHasOne) {
  TForm_EmiteRecibo j;
  TRecibo r;
  r.Valor = *qv::data::Currency::Parse("10");
  r.NomeCliente = "CLIENTE";
  r.Numero = 1;
  j.SetRecibo(r);
  const auto sem = pasta_ / "sem_logo.pdf";
  // The receipt without a logo has to be saved before the image is created. The same window then
  // prints the logo, so the image is looked up when saving, not when the window is built.
  j.SalvaPdf(sem.string());
  const auto imagens = qv::os::InstallRoot::Imagens();
  std::filesystem::create_directories(imagens);
  QImage logo(120, 60, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(QString::fromStdString((imagens / "Logo.png").string())));
  const auto com = pasta_ / "com_logo.pdf";
  j.SalvaPdf(com.string());
  // pdfimages lists one line for each picture, with "image" as its type, so a receipt without
  // pictures gives no match.
  EXPECT_EQ(Ocorrencias(Comando("pdfimages -list '" + sem.string() + "'"), "image"), 0);
  EXPECT_GE(Ocorrencias(Comando("pdfimages -list '" + com.string() + "'"), "image"), 1);
  EXPECT_NE(Comando("pdftotext '" + com.string() + "' -").find("Recebemos de"), std::string::npos);
  // The image is removed so that receipts saved later from this install root don't carry it.
  std::filesystem::remove(imagens / "Logo.png");

  j.resize(640, 420);
  j.show();
  QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  // Pending events are handled first, so the window is laid out and painted before it is grabbed.
  QApplication::processEvents();
  ASSERT_TRUE(j.grab().save(QStringLiteral(QV_FINANCE_ARTEFACTS "/emite_recibo.png")));
  std::filesystem::copy_file(com, QV_FINANCE_ARTEFACTS "/recibo_com_logo.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace qv::finance::teste
