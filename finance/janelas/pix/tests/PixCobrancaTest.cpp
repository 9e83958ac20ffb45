// Tovanel bills against the web API's loopback fake: creation with rejections and refusals, PDFs
// printed and saved, e-mails, the listing's pages and ranges, the session renewed once, and the
// "Pix Cobrança" window's marks, buttons and actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "finance/janelas/pix/Form_PixCobranca.h"
#include "finance/janelas/pix/TovanelCobranca.h"
#include "finance/tests/MensagemDeFalha.h"
#include "finance/tests/FotoJanela.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "standins/FakeWebApiTovanel.h"
#include "standins/Fakes.h"

namespace qv::finance::pix {
namespace {

// Drives the Tovanel services and the TForm_PixCobranca window against a loopback fake, and checks
// both what the caller gets back and what the fake recorded: requests, bodies and bill statuses.
// The fixture gives each test its own folder, points the process-wide network settings at the fake
// before it creates the session, and puts those settings back afterwards. The service tests call
// the static methods directly. The window tests send key events to the grid and call the button
// handlers, so that marks, enabled buttons and requests are checked together.
std::string Le(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PixCobrancaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name go into the folder name, so that parallel runs and tests of
    // one process do not share files.
    raiz_ = std::filesystem::temp_directory_path() /
            ("qv-pixcob-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(raiz_ / "saida");
    qv::os::InstallRoot::SetCaminho(raiz_);
    // The settings in force are kept for TearDown; a copy of them is changed in its address alone.
    rede_ = qv::core::ConfiguracaoRedeAtual();
    auto rede = rede_;
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api_.start());
    qv::core::SetConfiguracaoRede(rede);
    qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    // The folder choice and the print target are replaced so that no dialog waits for a user and
    // the output lands where the tests can read it.
    SetEscolhePasta([this](const std::string&) { return (raiz_ / "saida").string() + "/"; });
    SetArquivoImpressao((raiz_ / "impresso.pdf").string());
  }
  void TearDown() override {
    SetEscolhePasta({});
    SetArquivoImpressao({});
    api_.stop();
    qv::core::SetConfiguracaoRede(rede_);
    qv::os::InstallRoot::SetCaminho({});
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(raiz_, ec);
  }
  static std::string Falha(const std::function<void()>& f) { return qv::finance::teste::MensagemDeFalha(f); }
  qvfakes::TovanelWeb& web() { return api_.tovanel(); }
  // A bill of customer `cpf` issued today.
  qvfakes::TovanelBill Conta(const std::string& tx, const std::string& nome, const std::string& cpf,
                             const std::string& status = "Aguardando pagamento") {
    qvfakes::TovanelBill b;
    b.transaction = tx;
    b.name = nome;
    b.identification = cpf;
    b.status = status;
    // The counter goes up here and is read again for the value, so the first bill gets id 1 and
    // value 11, the second id 2 and value 12.
    b.billId = ++ultimo_;
    b.number = "T-" + tx;
    b.value = 10 + ultimo_;
    b.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "T10:00:00";
    b.dueDate = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    return b;
  }

  qv::ui::ScopedFakeUi ui_;
  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  qv::core::ConfiguracaoRede rede_;
  std::filesystem::path raiz_;
  // Last id handed out by Conta. It starts from 0 in each test, because the fixture object is
  // built anew.
  int ultimo_ = 0;
};

TEST_F(PixCobrancaTest, BillsAreCreatedWithTheirRejectionsAndEachRefusalInTheUsersWords) {
  std::vector<std::int64_t> titulos{40, 12, 15};
  EXPECT_EQ(InInteger(titulos), "[ 12 , 15 , 40 ]");
  EXPECT_EQ(InString({"b7", "a3"}), R"(["a3" , "b7"])");
  EXPECT_EQ(InString({"x\"y"}), R"(["x\"y"])");  // an id never breaks the JSON

  qvfakes::TovanelBill b;
  b.name = "MARIA";
  b.number = "15/1";
  // Title 15 gets a known customer and number and is then rejected, so the rejection can be told
  // by its data. Of the three titles asked, the other two become bills.
  web().prepare(15, b);
  web().reject(15);
  const auto rejeitados = TNovaCobrancaTovanel::Executa({40, 12, 15});
  ASSERT_EQ(rejeitados.size(), 1u);
  EXPECT_EQ(rejeitados[0].nome, "MARIA");
  EXPECT_EQ(rejeitados[0].numero, "15/1");
  EXPECT_EQ(web().bills().size(), 2u);
  EXPECT_EQ(web().bodies().back(), "[ 12 , 15 , 40 ]");
  const auto pedidos = web().requests().size();
  EXPECT_TRUE(TNovaCobrancaTovanel::Executa({}).empty());
  EXPECT_EQ(web().requests().size(), pedidos);  // nothing asked for no title

  // The first five rows send a code with an empty body and expect the text that belongs to the
  // code. The last two send a body of their own: the provider's "mensagem" wins when it has text,
  // and an empty one gives way to "message", here "Outra".
  const struct {
    const char* code;
    const char* corpo;
    const char* texto;
  } casos[] = {
      {"INVALID_DUE_DATE", "", "Não é possível gerar Pix Cobrança de títulos vencidos"},
      {"BILL_NOT_FOUND", "", "Título Inválido!\rVerifique se título está preenchido corretamente."},
      {"INVALID_OR_NULL_ADDRESS", "", "Cliente não possui endereço cadastrado!\rCliente 12"},
      {"INVALID_OR_NULL_CPF", "", "Cliente não possui CPF/CNPJ cadastrado!\rCliente 12"},
      {"ERROR_API_TOVANEL", "", "Cliente não possui CPF/CNPJ cadastrado!\rCliente 12"},
      {"", R"({"code":"X","message":"Outra","erro":{"mensagem":"Mensagem do provedor"}})", "Mensagem do provedor"},
      {"", R"({"code":"X","message":"Outra","erro":{"mensagem":""}})", "Outra"},
  };
  for (const auto& c : casos) {
    // The detail "Cliente 12" shows up in the expected text just for the address and CPF/CNPJ
    // refusals, which need to name the customer; the other rows leave it out.
    web().failCreate(400, c.code, "Cliente 12", c.corpo);
    EXPECT_EQ(Falha([] { TNovaCobrancaTovanel::Executa({12}); }), c.texto) << c.code << c.corpo;
  }
}

// The web API's PDF printed under the job title and saved unchanged; a 204 is nothing to print
// for the bills of titles, but a failure for the charges; e-mail outcomes and their log.
TEST_F(PixCobrancaTest, PdfsArePrintedAndSavedAsSentAndEmailFailuresAreLogged) {
  // The charges are created first, so that the fake has bills of titles 12 and 15 to print.
  TNovaCobrancaTovanel::Executa({12, 15});
  TImprimeCobrancaTovanel::Executa({12, 15});
  // A search limited to position 0 is a test of the beginning: 0 means that the file starts with
  // the PDF signature.
  EXPECT_EQ(Le(raiz_ / "impresso.pdf").rfind("%PDF", 0), 0u);
  const auto salvo = raiz_ / "saida" / "cobranca.pdf";
  // The titles go in as 15, 12 and reach the web API sorted, as the body checked below shows.
  TSalvarPdfCobrancaTovanel::Executa(salvo.string(), {15, 12});
  EXPECT_EQ(Le(salvo), web().printed());
  EXPECT_EQ(web().bodies().back(), "[ 12 , 15 ]");

  web().printNothing(true);
  // The earlier file is removed, so that its absence below proves that an empty answer writes
  // nothing.
  std::filesystem::remove(salvo);
  EXPECT_EQ(Falha([&] { TSalvarPdfCobrancaTovanel::Executa(salvo.string(), {12}); }), "(sem falha)");
  EXPECT_EQ(Falha([] { TImprimeCobrancaTovanel::Executa({12}); }), "(sem falha)");
  EXPECT_FALSE(std::filesystem::exists(salvo));
  EXPECT_NE(Falha([] { TServicePix::Imprimir({"tx-12"}); }), "(sem falha)");
  web().printNothing(false);
  const auto pedidos = web().requests().size();
  // A path of blanks counts as no path: the request count stays the same, so the PDF is not even
  // asked for.
  TSalvarPdfCobrancaTovanel::Executa("  ", {12});
  EXPECT_EQ(web().requests().size(), pedidos);

  // The outcomes follow the sorted titles and not the order of the call: index 0 is title 12,
  // which was sent, and index 1 is title 15, which failed.
  web().failEmail(15);
  const auto emails = TEnviarCobrancaPorEmail::Executa({15, 12});
  ASSERT_EQ(emails.size(), 2u);
  EXPECT_TRUE(emails[0].enviado);
  EXPECT_FALSE(emails[1].enviado);
  // The name stops at the minute: 09:07:05 becomes 09h07, so two logs of the same minute get the
  // same name.
  EXPECT_EQ(TEnviarCobrancaPorEmail::NomeLog(qv::data::DateTime(qv::data::Date(2026, 3, 3), qv::data::Time(9, 7, 5))),
            "log_envio_de_email_pix_cobranca_03-03-2026-09h07.txt");
  const auto log = TEnviarCobrancaPorEmail::GerarLog({"15 - MARIA", "16 - JOSE"});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::filesystem::path(log).parent_path(), raiz_ / "saida");
  // Each line ends in CR LF, the last one too.
  EXPECT_EQ(Le(log), "15 - MARIA\r\n16 - JOSE\r\n");
  // An empty folder stands for a choice given up, and the log's path then comes back empty.
  SetEscolhePasta([](const std::string&) { return std::string(); });
  EXPECT_TRUE(TEnviarCobrancaPorEmail::GerarLog({"x"}).empty());
}

// A session the web API stopped taking (401, or 403) is renewed and the request repeated once;
// refused again, the refusal is the user's.
TEST_F(PixCobrancaTest, OneRepeatAfterA401OrA403) {
  // The expired token costs one renewal, and the creation still succeeds on its repeat.
  api_.expireAccessTokens();
  EXPECT_TRUE(TNovaCobrancaTovanel::Executa({12}).empty());
  EXPECT_EQ(api_.refreshCount(), 1);
  web().queueStatuses({403});
  EXPECT_EQ(TServicePix::EnviarEmail({"tx-12"}).size(), 1u);
  EXPECT_EQ(api_.refreshCount(), 2);
  // The 403 meets the first request and brings a renewal; the 401 meets the repeat and is the one
  // reported. That makes two requests and one more renewal, so the count goes from 2 to 3 and no
  // further.
  web().queueStatuses({403, 401});
  const auto antes = web().requests().size();
  EXPECT_EQ(Falha([] { TServicePix::Atualizar("tx-12"); }), "Falha 401");
  EXPECT_EQ(web().requests().size() - antes, 2u);
  EXPECT_EQ(api_.refreshCount(), 3);
}

// First checks the query text that Recurso builds, then lets Consultar collect a December of 450
// bills over several pages.
TEST_F(PixCobrancaTest, TheListingAsksEveryPageAndTheWholeLastDay) {
  TPixFilterModel f;
  f.dategte = "2026-12-01";
  f.datelte = "2026-12-31";
  EXPECT_EQ(TServicePix::Recurso(f, 1),
            "tovanel?date=gte=2026-12-01T00:00:00&date=lte=2026-12-31T23:59:59&limit=200&page=1");
  // Person, status and bill are optional and follow the page number. The filter above left them
  // unset, and its query has none of the three.
  f.status = 99;
  f.personId = 7;
  f.billId = 3;
  EXPECT_EQ(TServicePix::Recurso(f, 2), "tovanel?date=gte=2026-12-01T00:00:00&date=lte=2026-12-31T23:59:59&limit=200"
                                        "&page=2&personId=7&status=99&billId=3");
  TPixFilterModel d;
  d.dueDategte = "2026-12-01";
  d.dueDatelte = "2026-12-02";
  d.dategte = "2026-11-01";
  d.datelte = "2026-11-30";
  // Status 0 is a real value and has to be sent; it must not be taken for an unset status.
  d.status = 0;
  EXPECT_EQ(TServicePix::Recurso(d, 1),
            "tovanel?date=gte=2026-11-01T00:00:00&date=lte=2026-11-30T23:59:59&dueDate=gte=2026-12-01T00:00:00&"
            "dueDate=lte=2026-12-02T23:59:59&limit=200&page=1&status=0");

  for (int i = 0; i < 449; ++i) {
    auto b = Conta("tx" + std::to_string(i), "C", "1");
    // Spreads the bills over days 1 to 28 with two digits each: i = 8 gives "09", i = 9 gives
    // "10", and i = 28 starts again at "01".
    b.date = "2026-12-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + "T08:00:00";
    web().add(b);
  }
  auto tarde = Conta("tarde", "C", "1");
  // Half past eleven on the last day is the 450th bill of the month. An upper bound at the start
  // of that day would lose it.
  tarde.date = "2026-12-31T23:30:00";
  web().add(tarde);
  auto fora = Conta("fora", "C", "1");
  // The first instant of January lies just past the upper bound of 23:59:59 and must stay out.
  fora.date = "2027-01-01T00:00:00";
  web().add(fora);
  TPixFilterModel dez;
  dez.dategte = "2026-12-01";
  dez.datelte = "2026-12-31";
  const auto lista = TServicePix::Consultar(dez);
  EXPECT_EQ(lista.size(), 450u);
  EXPECT_EQ(lista.back().transaction, "tarde");
  int paginas = 0;
  // Adds 1 for each request that begins as a listing. At 200 bills a page, 450 bills take 200 +
  // 200 + 50, hence three pages.
  for (const auto& r : web().requests()) paginas += r.rfind("GET /tovanel?", 0) == 0;
  EXPECT_EQ(paginas, 3);
}

// The window: marks of bills awaiting payment grouped by customer, the buttons they enable, and
// the actions on marked and current bills, each listing the bills again.
TEST_F(PixCobrancaTest, TheChargesWindowMarksByCustomerAndActsOnTheMarkedBills) {
  // ANA LIMA's two bills have another customer's between them, so the grouping has to join rows
  // that are not neighbours. The paid bill is there to be left out of the opening search, which
  // finds 3 of the 4.
  web().add(Conta("a1", "ANA LIMA", "529.982.247-25"));
  web().add(Conta("b1", "BRUNO/SA", "11.222.333/0001-81"));
  web().add(Conta("a2", "ANA LIMA", "529.982.247-25"));
  web().add(Conta("p1", "PAULO", "390.533.447-05", "Pago"));
  auto* w = new TForm_PixCobranca;
  w->show();
  // Opened: the bills awaiting payment issued in the window's period.
  ASSERT_EQ(w->cdsDados.RecordCount(), 3);
  EXPECT_EQ(w->MontaFiltro().dategte, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
                                          .toString(QStringLiteral("yyyy-MM-dd"))
                                          .toStdString());
  EXPECT_FALSE(w->btnImprimir->isEnabled());
  EXPECT_TRUE(w->btnBaixar->isEnabled());

  // The key goes straight to the grid, so the tests pass through the window's own key handling.
  const auto espaco = [w] {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(w->grid, &k);
  };
  w->Posiciona(0);
  espaco();  // a1, the cursor moves on to b1
  espaco();  // b1
  espaco();  // a2
  ASSERT_EQ(w->Marcados().size(), 2u);
  // Marks are grouped by the customer's identification, and each group holds the transactions of
  // its bills.
  EXPECT_EQ(w->Marcados().at("529.982.247-25"), (std::vector<std::string>{"a1", "a2"}));
  w->Posiciona(0);
  EXPECT_TRUE(w->btnImprimir->isEnabled());
  EXPECT_TRUE(w->btnSalvarPdf->isEnabled());
  EXPECT_TRUE(w->btnEnviaEmail->isEnabled());
  // With bills marked, the buttons for marked bills are on and those for the current bill are off;
  // the checks made before marking show the reverse.
  EXPECT_FALSE(w->btnBaixar->isEnabled());
  EXPECT_FALSE(w->btnEstornar->isEnabled());
  qv::finance::teste::FotoJanela(*w, "pix_cobranca_1024x640.png");

  // E-mail keeps the marks; a failed one offers the log.
  ui_->answer(true);
  // Makes the current bill's e-mail fail. The answer given just above is the yes to the question
  // about saving the log.
  web().failEmail(w->cdsDados.FieldByName("billId").AsInteger());
  w->btnEnviaEmailClick();
  EXPECT_EQ(w->Marcados().size(), 2u);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_TRUE(ui_->lastBox()->text.startsWith(QStringLiteral("Observamos falhas no envio")));
  bool comLog = false;
  // The log's name carries the time it was written, so just its fixed beginning can be looked for.
  for (const auto& e : std::filesystem::directory_iterator(raiz_ / "saida"))
    comLog |= e.path().filename().string().rfind("log_envio_de_email_pix_cobranca_", 0) == 0;
  EXPECT_TRUE(comLog);

  // One PDF per customer, named by the customer's name (nothing that leaves the folder) and digits.
  w->btnSalvarPdfClick();
  EXPECT_TRUE(std::filesystem::exists(raiz_ / "saida" / "ANA LIMA-52998224725.pdf"));
  EXPECT_TRUE(std::filesystem::exists(raiz_ / "saida" / "BRUNO_SA-11222333000181.pdf"));
  EXPECT_TRUE(w->Marcados().empty());  // listed again

  // Unmarking the only bill of a customer removes the customer.
  w->Posiciona(1);
  espaco();
  EXPECT_EQ(w->Marcados().size(), 1u);
  // Marking moves the cursor on, so the row is chosen again; the second space then removes the
  // mark instead of marking the next bill.
  w->Posiciona(1);
  espaco();
  EXPECT_TRUE(w->Marcados().empty());
  EXPECT_FALSE(w->btnSalvarPdf->isEnabled());

  // Write-off of the current bill; a paid bill cannot be marked and is refunded.
  w->Posiciona(0);
  // Kept before the write-off: the bill then leaves the list, which drops from 3 rows to 2, and
  // its row can no longer tell the transaction.
  const std::string baixada = w->cdsDados.FieldByName("transaction").AsString();
  ui_->answer(true);
  w->btnBaixarClick();
  EXPECT_EQ(w->cdsDados.RecordCount(), 2);
  // The position in the box is not the status sent: position 4 gives status 3, and position 3,
  // further down, gives 99.
  w->cbStatus->setCurrentIndex(4);  // "Todos"
  EXPECT_EQ(w->MontaFiltro().status, 3);
  w->btnPesquisaClick();
  ASSERT_TRUE(w->cdsDados.Locate("transaction", {qv::data::Variant("p1")}));
  // Earlier boxes are dropped, so that the box found after the key press is the refusal of this
  // mark.
  ui_->clear();
  espaco();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Só é permitido selecionar títulos Aguardando pagamento");
  EXPECT_TRUE(w->Marcados().empty());
  ASSERT_TRUE(w->cdsDados.Locate("transaction", {qv::data::Variant("p1")}));
  // RecNo counts from 1 and Posiciona from 0, hence the minus one.
  w->Posiciona(w->cdsDados.RecNo() - 1);
  EXPECT_TRUE(w->btnEstornar->isEnabled());
  ui_->answer(true);
  w->btnEstornarClick();
  // The statuses are read from the fake's own bills, which shows that the actions reached the web
  // API and did not just change the grid.
  for (const auto& b : web().bills()) {
    if (b.transaction == baixada) {
      EXPECT_EQ(b.status, "Baixado");
    } else if (b.transaction == "p1") {
      EXPECT_EQ(b.status, "Cancelado");
    }
  }
  w->cbStatus->setCurrentIndex(3);  // "Baixado"
  EXPECT_EQ(w->MontaFiltro().status, 99);

  // A checked filter without its code stops the search with its warning; unchecked, it is cleared.
  const auto pedidos = web().requests().size();
  w->cbFiltraTitulo->setChecked(true);
  w->btnPesquisaClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Informe o código do Título!");
  w->edtCodTitulo->setText(QStringLiteral("1001"));
  EXPECT_EQ(w->MontaFiltro().billId, 1001);
  w->cbFiltraTitulo->setChecked(false);
  EXPECT_TRUE(w->edtCodTitulo->text().isEmpty());
  EXPECT_EQ(w->MontaFiltro().billId, 0);
  w->cbFiltraPessoa->setChecked(true);
  w->btnPesquisaClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Informe o código da pessoa!");
  EXPECT_EQ(web().requests().size(), pedidos);
  w->edtCodExPessoa->setText(QStringLiteral("12"));
  w->cbFiltraPessoa->setChecked(false);
  EXPECT_TRUE(w->edtCodExPessoa->text().isEmpty());
  EXPECT_TRUE(w->edtCodExPessoa->isReadOnly());
  EXPECT_EQ(w->MontaFiltro().personId, 0);
  w->close();
}

// "Salvar PDF" asks the bills by their transactions: each customer's file carries the QR code of
// that customer's charge, as zbarimg reads it off the rendered page.
TEST_F(PixCobrancaTest, TheSavedPdfCarriesTheQrCodeOfTheMarkedCharge) {
  auto ana = Conta("tx-ana", "ANA LIMA", "529.982.247-25");
  ana.payload = "00020126360014br.gov.bcb.pix0114112223330001815204000053039865406150.005802BR5908ANA LIMA"
                "6007VITORIA62070503***6304ABCD";
  // The bill has to be there before the window opens, because opening it already runs a search.
  web().add(ana);
  TForm_PixCobranca w;
  w.show();
  ASSERT_EQ(w.cdsDados.RecordCount(), 1);
  w.Posiciona(0);
  QKeyEvent k(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(w.grid, &k);
  ASSERT_EQ(w.Marcados().size(), 1u);
  w.btnSalvarPdfClick();
  const auto pdf = raiz_ / "saida" / "ANA LIMA-52998224725.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const auto png = raiz_ / "pagina";
  // Renders the first page to an image. With -singlefile no page number is added, so the name is
  // exactly "pagina.png". The tool has to be installed, or the test stops here.
  ASSERT_EQ(std::system(("pdftoppm -png -r 100 -singlefile '" + pdf.string() + "' '" + png.string() + "'").c_str()), 0);
  const std::string lido = raiz_ / "lido.txt";
  // Just QR codes are looked for, so another barcode on the page could not add a line, and --raw
  // leaves out the type prefix. If nothing is read, the text stays empty and the comparison fails.
  std::system(("zbarimg -q --raw -Sdisable -Sqrcode.enable '" + png.string() + ".png' > '" + lido + "'").c_str());
  // The tool ends each code it reads with a line feed, which the expected text has to include.
  EXPECT_EQ(Le(lido), ana.payload + "\n");
}

}  // namespace
}  // namespace qv::finance::pix
