// The issued cheques window against the real server: marks of one bank, payment with account,
// cost centre and chart entry required in one batch, the write-off, and printing on the ordinary
// printer (layout written under [Formato] "001", cheques by date and payee, read back from the PDF).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <set>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/cheques/Form_Cadastro_ChequePagar.h"
#include "finance/janelas/cheques/ImpressaoChequePagar.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "finance/pagar/ChequePagar.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"
#include "platform/os/IniFile.h"

namespace qv::finance::teste {
namespace {

using qv::data::Date;

// Each test fills the test company's tables with cheques, drives the window through the same
// methods its buttons and filters use, and then checks both the window's texts and the rows left
// in the database. A step goes in a fixed order: `Pesquisar` loads `cdsPesquisa`, `Vai` moves its
// cursor to a cheque, and `MarcaAtual` acts on the row under that cursor. The message boxes a step
// shows are kept in `ui_`, where `UltimaMensagem` reads the latest; answers to prompts are queued
// there beforehand. `SetUp` and `TearDown` surround this with two banks that the cheques refer to.
class Form_ChequePagarTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // A skip raised in the base `SetUp` only leaves that function, so it is asked for again here
    // before anything touches the server.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    // Two banks of this test's own, removed with it.
    banco1_ = std::stoll(Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('341', 'BANCO A " +
                                E() + "') RETURNING ban_cd_banco"));
    banco2_ = std::stoll(Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('237', 'BANCO B " +
                                E() + "') RETURNING ban_cd_banco"));
  }

  void TearDown() override {
    // The cheques go before the banks they name. A failure here is swallowed so that the base
    // class still does its own clean-up afterwards.
    if (dao_) {
      try {
        Executa({"DELETE FROM cheque_pagar WHERE chp_cd_empresa = " + E()});
        Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco IN (" + std::to_string(banco1_) + ", " +
               std::to_string(banco2_) + ")");
      } catch (...) {
      }
    }
    ReceberDbTest::TearDown();
  }

  // Inserts an open cheque through `TChequePagar` and returns its key, which is read back only
  // after `Insere`. `valor` must be a number `Currency::Parse` accepts, written with a decimal
  // point as in "1234.56", because the result is dereferenced unchecked. The movement date is
  // today whatever `bomPara` says.
  std::int64_t Cheque(const std::string& favorecido, const char* numero, const char* valor, Date bomPara,
                      std::int64_t banco) {
    const auto pessoa = NovaPessoa(favorecido);
    TChequePagar c;
    c.SetCampo("NUMEROCHEQUE", numero);
    c.SetCampo("BOMPARA", bomPara);
    c.SetCampo("MOVIMENTO", Date::Hoje());
    c.SetCampo("CODBANCO", banco);
    c.SetCampo("VALOR", *qv::data::Currency::Parse(valor));
    c.SetCampo("CODFAVORECIDO", pessoa);
    c.SetCampo("TIPOPESSOA", "F");
    c.Insere();
    return c.GetCampo("CODIGO").AsInt64();
  }

  // The status letter as stored on the server, not as the window shows it: "A" open, "P" paid, "B"
  // written off. The number is looked up within this company only, so a test must not give two
  // cheques the same one.
  std::string Status(const char* numero) {
    return Valor("SELECT chp_fl_status FROM cheque_pagar WHERE chp_cd_empresa = " + E() + " AND chp_ds_numero = '" +
                 numero + "'");
  }

  // Reads the company's settings before changing two of them, so the others are saved as they
  // were. The tests use `modelo` 0 for not configured, 2 for the ordinary printer and 3 for a
  // model that is refused; `porta` receives the path of the PDF to be written.
  void ConfiguraImpressao(int modelo, const std::string& porta) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocChequePagar);
    cfg.ChequePagar().Setmodeloimpressao(modelo);
    cfg.ChequePagar().Setporta(porta);
    cfg.MontaJsonSecao("CHEQUEPAGAR");
    cfg.Salva();
  }

  // Looks only among the rows already loaded, so a cheque on a later page is not found until that
  // page has come.
  static bool Vai(TForm_Cadastro_ChequePagar& j, const char* numero) {
    return j.cdsPesquisa.Locate("NUMEROCHEQUE", {qv::core::Variant(numero)});
  }

  // Gives an empty text when no box was shown. Boxes pile up until `ui_->clear()`, so a test
  // clears them first where an older message could be taken for the new one.
  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  // Keys returned by the inserts in `SetUp`; they stay 0 when it stops early.
  std::int64_t banco1_ = 0, banco2_ = 0;
};

TEST_F(Form_ChequePagarTest, PaysTheMarkedChequesOfOneBankInOneBatchWithEveryFieldAndWritesOneOff) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_ChequePagar"));
  const auto conta = NovaConta("BANCO");
  const auto centro = std::stoll(Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                        "cec_fl_fixo) VALUES ('GERAL', 'S', " + E() +
                                        ", 'N') RETURNING cec_cd_centro_custo"));
  Cheque("ACME", "101", "150", Date::Hoje(), banco1_);
  Cheque("ACME", "102", "350", Date::Hoje(), banco1_);
  Cheque("ZETA", "201", "80", Date::Hoje(), banco2_);

  auto* j = new TForm_Cadastro_ChequePagar;
  QPointer<TForm_Cadastro_ChequePagar> guarda(j);
  j->show();
  j->resize(1024, 640);  // after its first show, which fits it to the test's smaller screen
  QApplication::processEvents();
  ASSERT_TRUE(j->Pesquisar());  // open cheques of the last 15 days
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  // 150 + 350 + 80: the total covers the whole list, before any mark.
  EXPECT_EQ(j->TextoTotalPagar().toStdString(), "Total a Pagar: R$ 580,00");
  // The other bank's cheque comes in the middle on purpose: 101 fixes the bank, 201 is refused,
  // and 102 must still be accepted, which leaves 150 + 350 = 500 marked.
  for (const char* n : {"101", "201", "102"}) {
    ASSERT_TRUE(Vai(*j, n));
    j->MarcaAtual();
  }
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar cheques do mesmo banco");
  EXPECT_EQ(j->QtdSelecionado(), 2);
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado: R$ 500,00");
  EXPECT_EQ(j->width(), 1024);  // the filter rows fit the window
  FotoJanela(*j, "cheques_pagar_pesquisa_1024.png");

  j->AbrePagamento();
  EXPECT_EQ(j->ValorTotalPagamento().toStdString(), "R$ 500,00");
  // A cost centre of 0 stands for none chosen, and no chart entry has been given yet.
  j->SetPagamento(QDate(2026, 12, 17), conta, 0);
  FotoJanela(*j, "cheques_pagar_pagamento_1024.png");
  // Without cost centre and chart entry nothing is paid.
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_NE(UltimaMensagem().find("Informe a conta, o centro de custo e o plano de contas do pagamento!"),
            std::string::npos);
  // Both cheques are still open and the account is untouched, so the refusal came before anything
  // was written.
  EXPECT_EQ(Status("101") + Status("102"), "AA");
  EXPECT_EQ(Saldo(conta), "0.00");
  j->SetPagamento(QDate(2026, 12, 17), conta, centro);
  j->SetPlanoContaPagamento(1, QStringLiteral("2.01.001"), QStringLiteral("FORNECEDORES"));
  j->btnSalvarClick();
  EXPECT_FALSE(j->PagarCheque());
  EXPECT_EQ(Status("101") + Status("102"), "PP");
  // One debit for each cheque rather than a single one of 500, dated by the payment date given on
  // the page and not by today.
  EXPECT_EQ(Linhas("SELECT com_fl_tipo || ' ' || to_char(com_vl_conta_movimento, 'FM990.00') || ' ' || "
                   "to_char(com_dt_conta_movimento, 'YYYY-MM-DD') FROM conta_movimento WHERE com_cd_empresa = " + E() +
                   " ORDER BY com_cd_conta_movimento"),
            "D 150.00 2026-12-17\nD 350.00 2026-12-17");
  // Paying them again is refused as a whole.
  std::vector<std::int64_t> pagos;
  // `PagaCheques` takes keys, while the window and this test name cheques by their number.
  for (const char* n : {"101", "102"})
    pagos.push_back(std::stoll(Valor("SELECT chp_cd_chequepagar FROM cheque_pagar WHERE chp_cd_empresa = " + E() +
                                     " AND chp_ds_numero = '" + n + "'")));
  PagamentoCheques p{Date(2026, 12, 18), conta, centro, 1};
  // Called directly, past the window's own check on marks, so the refusal has to come from the
  // payment itself. A second posting would have taken the balance to -1000.00.
  EXPECT_THROW(PagaCheques(pagos, p), qv::core::AppError);
  EXPECT_EQ(Saldo(conta), "-500.00");

  // A paid cheque cannot be marked; the other bank's can be written off.
  j->Status()->setCurrentIndex(0);
  // A new search brings the statuses just changed and drops the earlier marks, so the cheque of
  // the second bank can now be the first one marked.
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "101"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar cheques em aberto!");
  ASSERT_TRUE(Vai(*j, "201"));
  j->MarcaAtual();
  // Both answers are queued before the click, which asks for them while it runs. The text of 121
  // characters is turned down and the reason asked again, which is why the second answer is the
  // one stored.
  ui_->answerText(QString(121, QLatin1Char('x')));
  ui_->answerText(QStringLiteral("DEVOLVIDO"));
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Status("201"), "B");
  // A write-off fills the payment date too, so that date alone does not tell a paid cheque from a
  // written-off one.
  EXPECT_EQ(Valor("SELECT chp_ds_motivobaixa || ' ' || (chp_dt_pagamento IS NOT NULL) FROM cheque_pagar WHERE "
                  "chp_ds_numero = '201' AND chp_cd_empresa = " + E()),
            "DEVOLVIDO true");
  // The two movements are the debits of the payment; the write-off adds none.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "2");
  j->close();
}

TEST_F(Form_ChequePagarTest, PrintsOnTheOrdinaryPrinterByDateAndPayeeWithTheOneLayout) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Sistema.ini"));
  {
    // The block closes the file, so its content is on disk before the printing code opens it.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Geral]\nServidor=local\n");
  }
  const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
  // Created in exactly the reverse of the order expected on paper. The 3rd goes before the 5th,
  // and BETO and ANA, both on the 3rd, are settled by name, so neither creation order nor date
  // alone would pass.
  std::vector<std::int64_t> codigos{Cheque("CARLA", "301", "1234.56", Date(2027, 1, 5), banco2_),
                                    Cheque("BETO", "302", "20", Date(2027, 1, 3), banco2_),
                                    Cheque("ANA", "303", "150", Date(2027, 1, 3), banco2_)};

  // Not configured: said so, nothing printed.
  ConfiguraImpressao(0, pdf.toStdString());
  mensagens_.clear();
  ui_->clear();
  ImprimeChequesContinuo(codigos, ini.toStdString());
  // The notice may arrive by either of two channels, so their texts are joined and searched
  // together.
  EXPECT_NE((mensagens_ + UltimaMensagem()).find("Configurações de Impressão não preenchida em Configurações por Módulo - Cheque a Pagar."),
            std::string::npos);
  EXPECT_FALSE(QFile::exists(pdf));
  // A dedicated cheque printer is not driven: refused with its reason.
  ConfiguraImpressao(3, pdf.toStdString());
  EXPECT_THROW(ImprimeChequesContinuo(codigos, ini.toStdString()), qv::core::AppError);

  ConfiguraImpressao(2, pdf.toStdString());
  ImprimeChequesContinuo(codigos, ini.toStdString());
  // The file began without a [Formato] section: printing adds the layout and, as the next check
  // shows, leaves the existing section alone.
  EXPECT_EQ(qv::os::IniFile(ini.toStdString()).ReadString("Formato", "001"), "70,30,30,26,0,70,76,90,1,3,6,8,11");
  EXPECT_EQ(qv::os::IniFile(ini.toStdString()).ReadString("Geral", "Servidor"), "local");
  // `QFile::copy` does not overwrite, so the copy of an earlier run is removed first.
  QFile::remove(QStringLiteral(QV_FINANCE_ARTEFACTS "/cheques_impressos.pdf"));
  QFile::copy(pdf, QStringLiteral(QV_FINANCE_ARTEFACTS "/cheques_impressos.pdf"));
  QProcess p;
  // Needs `pdftotext` on the path; the final "-" sends the text to standard output. If the program
  // cannot start, the wait below returns false.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const std::string texto = p.readAllStandardOutput().toStdString();
  const auto ana = texto.find("ANA"), beto = texto.find("BETO"), carla = texto.find("CARLA");
  // Each name must be found before positions are compared: `npos` is the largest value, so a
  // missing BETO would otherwise count as coming after ANA.
  ASSERT_NE(ana, std::string::npos) << texto;
  ASSERT_NE(beto, std::string::npos) << texto;
  ASSERT_NE(carla, std::string::npos) << texto;
  EXPECT_LT(ana, beto);
  EXPECT_LT(beto, carla);
  EXPECT_NE(texto.find("#1.234,56#"), std::string::npos) << texto;
  EXPECT_NE(texto.find("mil, duzentos e trinta e quatro reais"), std::string::npos) << texto;
  EXPECT_NE(texto.find("janeiro"), std::string::npos) << texto;
}

TEST_F(Form_ChequePagarTest, MoreChequesThanAPageAreListedByGoodForDateAPageAtATimeWithTheWholeTotal) {
  // 1,203 cheques of one payee issued today: "G0" of 1,00 good for today and G1…G1202 of g reais
  // good for today + (g mod 30) days; every hundredth one (G100…G1200) already paid.
  const auto modelo = Cheque("ACME", "G0", "1", Date::Hoje(), banco1_);
  // One statement copies the first cheque 1,202 times, past `TChequePagar`. For g = 1199 the copy
  // is worth 1199, is good for 29 days later (1199 mod 30) and stays open; for g = 300 it is good
  // for the same day as the first and is paid.
  Insere("INSERT INTO cheque_pagar (chp_cd_empresa, chp_ds_numero, chp_dt_bompara, chp_dt_movimento, chp_cd_banco, "
         "chp_vl_valor, chp_cd_pessoa, chp_fl_tipopessoa, chp_cd_usuario, chp_fl_status) SELECT chp_cd_empresa, "
         "'G' || g, chp_dt_bompara + (g % 30), chp_dt_movimento, chp_cd_banco, g, chp_cd_pessoa, chp_fl_tipopessoa, "
         "chp_cd_usuario, CASE WHEN g % 100 = 0 THEN 'P' ELSE 'A' END FROM cheque_pagar, generate_series(1, 1202) g "
         "WHERE chp_cd_chequepagar = " + std::to_string(modelo));

  auto* j = new TForm_Cadastro_ChequePagar;
  QPointer<TForm_Cadastro_ChequePagar> guarda(j);
  j->show();
  j->resize(1024, 640);
  QApplication::processEvents();
  // The open ones: 1 + 1202 - 12 cheques; 1 + (1 + … + 1202) - (100 + 200 + … + 1200) reais.
  ASSERT_TRUE(j->Pesquisar());
  // Only the first page of 500 is loaded, while the count and the total below speak of all the
  // cheques the search matches.
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 1.191 cheques");
  EXPECT_EQ(j->TextoTotalPagar().toStdString(), "Total a Pagar: R$ 715.204,00");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Aberto");

  // A mark on the first page stays when the user drags the bar to the list's end and the next
  // page comes; a second one, on that page, adds its value alone.
  ASSERT_TRUE(Vai(*j, "G0"));
  j->MarcaAtual();
  QApplication::processEvents();
  auto* barra = j->Grid()->verticalScrollBar();
  // With nothing to scroll the bar could not ask for the next page. The events processed above let
  // the grid settle its range first.
  ASSERT_GT(barra->maximum(), 0);
  // `triggerAction` reports a user's action, which `setValue` would not. The count is read
  // straight afterwards, so the page must be loaded within this call.
  barra->triggerAction(QAbstractSlider::SliderToMaximum);
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1000);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 1.000 de 1.191 cheques");
  ASSERT_TRUE(Vai(*j, "G0"));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("MARCADO").AsString(), "S");
  // G1199 is good for today + 29 days, the last date: it comes with the last page.
  auto* mais = j->findChild<QPushButton*>(QStringLiteral("btnMaisCheques"));
  ASSERT_NE(mais, nullptr);
  // Brings the last 191 rows, 1191 - 1000, after which the button has nothing more to fetch and is
  // disabled.
  mais->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1191);
  EXPECT_FALSE(mais->isEnabled());
  ASSERT_TRUE(Vai(*j, "G1199"));
  j->MarcaAtual();
  EXPECT_EQ(j->QtdSelecionado(), 2);
  // G0 is worth 1 and G1199 is worth 1199.
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado: R$ 1.200,00");
  EXPECT_EQ(j->TextoTotalPagar().toStdString(), "Total a Pagar: R$ 715.204,00");

  // Every open cheque once, by good-for date and then code, each with its status's text.
  qv::data::Date dataAnterior;
  // The first row is compared with these starting values, so a default `Date` has to sort before
  // any real one.
  std::int64_t codigoAnterior = 0;
  std::set<std::string> numeros;
  std::string situacoes;
  j->cdsPesquisa.SetIndexFieldNames("");
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next()) {
    const auto data = j->cdsPesquisa.FieldByName("BOMPARA").AsDate();
    const auto codigo = j->cdsPesquisa.FieldByName("CODIGO").AsInteger();
    // Strict order on date and then code also rules out a row loaded twice where two pages meet.
    EXPECT_TRUE(dataAnterior < data || (dataAnterior == data && codigoAnterior < codigo))
        << j->cdsPesquisa.FieldByName("NUMEROCHEQUE").AsString();
    dataAnterior = data;
    codigoAnterior = codigo;
    // The set drops repeats, so its size of 1191 proves as many different numbers. Rows with an
    // unexpected status text are gathered by number, so that a failure names them.
    numeros.insert(j->cdsPesquisa.FieldByName("NUMEROCHEQUE").AsString());
    if (j->cdsPesquisa.FieldByName("SITUACAO").AsString() != "Aberto") situacoes += j->cdsPesquisa.FieldByName("NUMEROCHEQUE").AsString();
  }
  EXPECT_EQ(numeros.size(), 1191u);
  EXPECT_EQ(numeros.count("G100"), 0u);
  EXPECT_EQ(situacoes, "");

  // All of them: the paid ones' status text comes from the server too.
  j->Status()->setCurrentIndex(0);
  ASSERT_TRUE(j->Pesquisar());
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 1.203 cheques");
  // The 12 paid cheques add 100 + 200 + … + 1200 = 7,800 to the open total of 715,204.
  EXPECT_EQ(j->TextoTotalPagar().toStdString(), "Total a Pagar: R$ 723.004,00");
  EXPECT_EQ(j->QtdSelecionado(), 0);
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado: R$ 0,00");
  // Found on the first page although it is nearly the last created: 1200 mod 30 is 0, so it is
  // good for today, as are only 41 of the 1,203 cheques.
  ASSERT_TRUE(Vai(*j, "G1200"));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Pago");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste

namespace qv::finance::teste {
namespace {

// The payee filter keeps the chosen supplier's key; the number filter, which stands alone,
// unticks and empties it; ticked without a payee the search stops with its message.
TEST_F(Form_ChequePagarTest, PayeeFilterNarrowsTheListAndGivesWayToTheNumber) {
  Cheque("ACME", "101", "150", Date::Hoje(), banco1_);
  const auto zeta = Cheque("ZETA", "201", "80", Date::Hoje(), banco2_);
  // `Cheque` returns the cheque's key, so the payee's own key has to be read from the row.
  const auto pessoa =
      Valor("SELECT chp_cd_pessoa FROM cheque_pagar WHERE chp_cd_chequepagar = " + std::to_string(zeta));
  // The filter chooses among suppliers, so the person must be flagged as one for the typed code to
  // be found.
  Insere("UPDATE pessoa SET pes_fl_fornecedor = 'S' WHERE pes_cd_pessoa = " + pessoa);
  const auto codigo = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + pessoa);

  auto* j = new TForm_Cadastro_ChequePagar;
  QPointer<TForm_Cadastro_ChequePagar> guarda(j);
  j->show();
  j->resize(1024, 640);  // after its first show, which fits it to the test's smaller screen
  QApplication::processEvents();
  auto& favorecido = j->FiltroFavorecido();
  favorecido.Marca()->setChecked(true);
  // An incomplete filter raises an error instead of making `Pesquisar` return false.
  EXPECT_THROW(j->Pesquisar(), qv::core::AppError);
  favorecido.Escolhe(QString::fromStdString(codigo));
  // The typed text is the person's external code; what the filter keeps for the search is the
  // person's key.
  EXPECT_EQ(std::to_string(favorecido.Chave()), pessoa);
  EXPECT_EQ(favorecido.Codigo()->text().toStdString(), codigo);
  EXPECT_EQ(favorecido.Nome()->text().toStdString(), "ZETA");
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROCHEQUE").AsString(), "201");
  // Brings the search panel to the front so that the picture shows the filter filled in.
  j->ExibeAbaPesquisa(true);
  FotoJanela(*j, "cheques_pagar_favorecido_1024.png");

  // `setChecked` emits the toggle signal as a click would, so the window's reaction runs before
  // the next line.
  j->findChild<QCheckBox*>(QStringLiteral("chkNumero"))->setChecked(true);
  EXPECT_FALSE(favorecido.Marca()->isChecked());
  EXPECT_EQ(favorecido.Chave(), 0);
  EXPECT_TRUE(favorecido.Codigo()->text().isEmpty());
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
