// The tax-file windows and the period checks, headless, on a fresh company of the "db" fixture: the
// checks' questions as the tax-file rules word them, "Sintegra" and "Fechamento Mensal" opened on a
// given day with their defaults and reactions, a Sintegra asked through the window and written by the
// local server under the company's folder, and each window's picture at 1024×640.
#include "taxfiles/janelas/Form_Cadastro_PlanoContaContabil.h"
#include "taxfiles/janelas/Form_Cadastro_Sintegra.h"
#include "taxfiles/janelas/Form_Exportar_Dados.h"
#include "taxfiles/janelas/Form_FechamentoMensal.h"
#include "taxfiles/janelas/Form_cadastro_SpedContruibuicao.h"
#include "taxfiles/janelas/Form_cadastro_SpedFiscal.h"
#include "taxfiles/janelas/Form_Input_Unificador_Sped_Contribuicoes.h"
#include "taxfiles/janelas/Form_Input_ExportaArquivoContabil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/sessao/Sistema.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/Planilha.h"
#include "platform/report/tests/LivroMinimo.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "taxfiles/accounting/ExportaDados.h"
#include "taxfiles/accounting/IntegracaoAlterdata.h"
#include "taxfiles/accounting/PlanoContaContabilService.h"
#include "platform/report/Export.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include <QTableView>
#include <QToolButton>
#include <regex>
#include "taxfiles/janelas/JanelasArquivosFiscais.h"
#include "taxfiles/requests/VerificacoesPeriodo.h"
#include "tests/support/TestEnv.h"

namespace qv::arquivosfiscais {
namespace {

using qv::data::Date;
using qv::data::Variant;

// The checks' screen: every wait text and question kept; questions answered from a list (No once
// it is used up).
class TelaGravada : public TInterfaceVerificacao {
 public:
  // The text and the on-top flag go into one string, " (topo)" marking the flag, so a single
  // vector comparison checks wording, order and placement of the waits at once.
  void MostraEspera(const std::string& texto, bool noTopo) override { esperas.push_back(texto + (noTopo ? " (topo)" : "")); }
  void FechaEspera() override { ++fechadas; }
  bool Pergunta(const std::string& texto) override {
    perguntas.push_back(texto);
    if (respostas.empty()) return false;
    const bool r = respostas.front();
    respostas.erase(respostas.begin());
    return r;
  }
  std::vector<std::string> esperas, perguntas;
  std::vector<bool> respostas;
  // Counted apart from `esperas`, so a test can tell that each wait shown was also closed, even
  // when the check stopped at a No.
  int fechadas = 0;
};

// Each test gets its own company on the test server, a fake UI service that records boxes,
// balloons and waits, and a fixed logged-company row. Several of these are process-wide
// registrations pointing at objects this fixture owns, so SetUp and TearDown have to be kept in
// step: whatever is registered here by raw pointer or by a lambda over `this` must be withdrawn
// before its object goes.
class JanelasArquivosFiscais : public ::testing::Test {
 protected:
  void SetUp() override {
    // When no server can be used this may leave SetUp early with the test marked as skipped; the
    // members below are then still null, which is why a derived fixture checks IsSkipped() before
    // using them.
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_taxfiles_db");
    // A raw pointer into con_: TearDown sets it back to null before releasing the connection.
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(1651000);
    // The company number as text, ready to be joined into SQL. Nearly every row the tests write
    // carries it, and that keeps one test's rows apart from another's.
    e_ = std::to_string(empresa_);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    // The network row goes in before the company row, which names the same number in emp_cd_rede.
    Owner(qvnettest::InsereRede(empresa_));
    // The tests lean on several of these values: the CNPJ's digits name the output folders, and
    // emp_ts_consulta_mde (1 March 2024) is the last manifest query that the monthly checks
    // compare with the end of their period.
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
          "emp_cd_municipio, emp_ds_inscricaoestadual, emp_ds_email, emp_ts_consulta_mde) VALUES (" + e_ +
          ", 'Padaria São João Ltda', 'PADARIA', '12.345.678/0001-95', " + e_ +
          ", 3550308, '123456785016', 'padaria@exemplo.com.br', '2024-03-01') ON CONFLICT (emp_cd_empresa) DO NOTHING");
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // The plain pointer is taken before the move, since setService receives the ownership. It
    // returns the service that was there, which TearDown puts back.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasArquivosFiscais();
    // Every kind of document answers environment 1, production, so what a test finds does not
    // depend on a setting of the machine it runs on.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 1; });
    sistema_ = std::make_unique<qv::app::TSistema>();
    qv::app::TSistema::SetInstancia(sistema_.get());
    // A notice is stored as "(erro) " for an error, then the text, then " @" and the path when
    // there is one. Tests cut the path out at the last " @". Notices can come in while the test's
    // own thread is blocked in EsperaAviso, so the list is written under the lock and the waiter
    // is woken.
    qv::core::SetExibidorBalao([this](qv::core::TMensagem t, const std::string& m, const std::string& p) {
      std::lock_guard l(m_);
      avisos_.push_back((t == qv::core::TmErro ? "(erro) " : "") + m + (p.empty() ? "" : " @" + p));
      chegou_.notify_all();
    });
    // The default company: back office yes, carrier no, tax kind 3. A test that needs another kind
    // calls Empresa again before it opens its window.
    Empresa("S", "N", "3");
    // Foto saves into this folder and asserts that the save worked, so the folder must exist
    // first.
    QDir().mkpath(QStringLiteral(QV_TAXFILES_ARTEFACTS));
  }
  void TearDown() override {
    // First of all the callback that captures `this` is withdrawn, so that no late notice reaches
    // a fixture being taken apart. The instance pointers are then cleared before the objects
    // behind them are released, and the session goes before the connection it was made from.
    qv::core::SetExibidorBalao({});
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    // Null when SetUp stopped before the service was exchanged; there is nothing to put back in
    // that case.
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  // Runs the statement through env_ rather than through the session's connection, so a test can
  // also write rows of another company. It returns the first cell of the first row, or an empty
  // text when no row comes back; with RETURNING that cell is the new key. Values are joined in as
  // they are, so quotes are the caller's business.
  std::string Owner(const std::string& sql) {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? std::string() : l[0][0];
  }
  // The logged company's row as the login leaves it on the connection.
  void Empresa(const char* retaguarda, const char* transportadora, const char* tipoImposto) {
    auto& e = con_->dao->cdsEmpresa;
    // Closing the dataset and clearing its field definitions lets this run again in the middle of
    // a test. The result is one posted row. The name and the state come from razao_ and uf_, so a
    // test changes the member first and then calls this; changing the member alone leaves the old
    // row in place.
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"CODIGO", "CNPJ", "RAZAO", "EMAIL", "RETAGUARDA", "TRANSPORTADORA", "TIPOIMPOSTO", "UF"})
      e.AddFieldDef(c, qv::core::ftString, 60);
    e.CreateDataSet();
    e.Append();
    const std::pair<const char*, std::string> valores[] = {
        {"CODIGO", e_}, {"CNPJ", "12.345.678/0001-95"}, {"RAZAO", razao_},
        {"EMAIL", "padaria@exemplo.com.br"}, {"RETAGUARDA", retaguarda}, {"TRANSPORTADORA", transportadora},
        {"TIPOIMPOSTO", tipoImposto}, {"UF", uf_}};
    for (const auto& [campo, valor] : valores) e.FieldByName(campo).SetValue(Variant(valor));
    e.Post();
  }
  // An NF-e (or NFC-e, CT-e) of the company in March 2024 not yet sent.
  void NaoEnviada(const char* tabela, const char* prefixo, const char* emissao, const std::string& dia) {
    // Status 'G' is what the checks count as not sent; a test takes a document out of that count
    // by updating it to 'A' or 'C'. The day is pasted into the date, so it is given with two
    // digits ("05"). Each table has its own prefix and its own name for the issue column, which is
    // why both are passed.
    Owner(std::string("INSERT INTO public.") + tabela + " (" + prefixo + "_cd_empresa, " + prefixo + "_fl_status, " +
          emissao + ") VALUES (" + e_ + ", 'G', '2024-03-" + dia + " 09:00')");
  }
  // The company's accountant, whom the SPED Fiscal window asks for before its questions; gone with the guard.
  struct ContadorGuardado {
    // Points at the fixture and not at a copy, so the guard has to end before the fixture does. A
    // local variable in the test body does that, also when an ASSERT returns early.
    JanelasArquivosFiscais* t;
    ~ContadorGuardado() { t->Owner("DELETE FROM public.contador WHERE con_cd_empresa = " + t->e_); }
  };
  // A result thrown away would run the destructor at once and delete the accountant before the
  // window looks for it, hence nodiscard. The guard is built directly in the caller's variable, so
  // the DELETE runs once, at the end of the test.
  [[nodiscard]] ContadorGuardado Contador() {
    Owner("INSERT INTO public.contador (con_cd_empresa, con_ds_responsavel, con_ds_cpf, con_ds_crc) VALUES (" + e_ +
          ", 'MARIA CONTADORA', '52998224725', 'SP123456')");
    return {this};
  }
  // Returns a copy made under the lock, so the caller can walk it while further notices arrive.
  std::vector<std::string> Avisos() {
    std::lock_guard l(m_);
    return avisos_;
  }
  // Waits up to 120 seconds for the list to hold something and returns its newest entry, or an
  // empty text after the time limit. The list is not emptied between calls, so a second call in
  // the same test returns at once with what is already there.
  std::string EsperaAviso() {
    std::unique_lock l(m_);
    chegou_.wait_for(l, std::chrono::seconds(120), [this] { return !avisos_.empty(); });
    return avisos_.empty() ? std::string() : avisos_.back();
  }
  // Windows are driven through the object names of their widgets, so those names are part of what
  // the tests hold fixed: a renamed button or editor shows up here as a failure giving the name
  // that was looked for.
  template <class W>
  static W* Filho(QWidget& w, const char* nome) {
    auto* f = w.findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
  }
  static void Foto(QWidget& w, const char* nome) {
    // Lets pending layout and paint events run, so that the picture shows the window as it stands
    // after the last change.
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_TAXFILES_ARTEFACTS "/") + QString::fromLatin1(nome);
    // An ASSERT inside this helper leaves the helper only: a picture that cannot be saved fails
    // the test, but the steps after it still run.
    ASSERT_TRUE(w.grab().save(caminho));
  }
  // Empty when no box was shown, so comparing it with an expected message fails plainly instead of
  // reading past an empty list.
  std::string UltimaCaixa() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  // Not owned: valid from setService in SetUp until TearDown puts the former service back.
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::int64_t empresa_ = 0;
  std::string e_;
  // Guards avisos_, which chegou_ announces.
  std::mutex m_;
  std::condition_variable chegou_;
  std::string uf_ = "SP";  // the logged company's state
  std::string razao_ = "Padaria São João Ltda";
  std::vector<std::string> avisos_;
};

// The tax-file form: the month's counts in the order NFC-e, MD-e, NF-e, CT-e, each question with the
// month's own days, and a No stops the rest.
TEST_F(JanelasArquivosFiscais, TheTaxFileChecksAskWithTheMonthsDaysAndStopAtANo) {
  // Days 01 and 31 are the two ends of the period. The one of the 31st is issued at 09:00 and
  // still has to be counted, so the last day is taken whole and not only up to its midnight.
  for (const char* dia : {"01", "15", "31"}) NaoEnviada("nfe", "nfe", "nfe_dt_dhemi", dia);
  NaoEnviada("nfe", "nfe", "nfe_dt_dhemi", "30");
  TelaGravada tela;
  // Three NF-e of March unsent (the fourth sent): the question, answered No.
  Owner("UPDATE public.nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + e_ + " AND nfe_dt_dhemi::date = '2024-03-30'");
  // The screen has no answers queued, so the first question gets a No and the check returns false.
  EXPECT_FALSE(VerificaPeriodoArquivoFiscal(tela, Date(2024, 3, 1), Date(2024, 3, 31)));
  EXPECT_EQ(tela.perguntas, std::vector<std::string>{"Existe(m) 3 NF-e não enviadas para o sefaz.\nPeríodo "
                                                     "verificado entre 01/03/2024 e 31/03/2024\nDeseja continuar?"});
  // No wait for CT-e: the No to the NF-e question came before it. The NFC-e and MD-e checks showed
  // their waits, found nothing and asked nothing.
  EXPECT_EQ(tela.esperas, (std::vector<std::string>{"Verificando NFC-e. (topo)", "Verificando MD-e. (topo)",
                                                    "Verificando NF-e. (topo)"}));
  // Three waits shown and three closed, the last one too, although its check ended in a No.
  EXPECT_EQ(tela.fechadas, 3);
  // An unsent NFC-e comes first; No there skips the MD-e, NF-e and CT-e.
  NaoEnviada("nfce", "nfc", "nfc_dh_emissao", "10");
  TelaGravada outra;
  EXPECT_FALSE(VerificaPeriodoArquivoFiscal(outra, Date(2024, 3, 1), Date(2024, 3, 31)));
  ASSERT_EQ(outra.perguntas.size(), 1u);
  EXPECT_EQ(outra.perguntas[0].rfind("Existe(m) 1 NFC-e em contingências e/ou não enviadas para o sefaz.", 0), 0u);
  EXPECT_EQ(outra.esperas.size(), 1u);
}

// The monthly form: singular and plural texts, and the recipient manifest's check from the same day
// one month before, brought up to date once when its last query is older than the period's end.
TEST_F(JanelasArquivosFiscais, TheMonthlyChecksUseTheirOwnTextsAndRefreshTheManifestOnce) {
  // The 16th lies inside the checked period of 15 to 20 March. The manifest note of 20 February
  // lies outside it, but inside the manifest's own period, which starts a month earlier, on 15
  // February.
  NaoEnviada("cte", "cte", "cte_dt_dhemi", "16");
  Owner("INSERT INTO public.manifesto_nfe (mnf_cd_empresa, mnf_ds_chaveacesso, mnf_dt_emissao) VALUES (" + e_ +
        ", '35240299999999000199550010000000011000000019', '2024-02-20')");
  int atualizacoes = 0;
  TelaGravada tela;
  // One Yes, spent on the manifest question. The CT-e question then finds the list used up and
  // gets a No, so the call returns false after both questions were asked.
  tela.respostas = {true};
  EXPECT_FALSE(VerificaPeriodoFechamentoMensal(tela, Date(2024, 3, 15), Date(2024, 3, 20), [&] { ++atualizacoes; }));
  EXPECT_EQ(atualizacoes, 1) << "the manifest's last query (01/03) is older than 20/03: one refresh, not two";
  EXPECT_EQ(tela.perguntas,
            (std::vector<std::string>{"Existe(m) 1 nota(s) no manifesto destinatário que não foram dada entradas."
                                      "\nPeríodo verificado entre 15/02/2024 e 20/03/2024\nDeseja continuar o "
                                      "Fechamento mensal?",
                                      "Existe 1 CTe em contingência e/ou não enviado para o sefaz.\r\nDeseja continuar?"}));
  // The second wait belongs to the refresh of the manifest. Neither text carries " (topo)", so the
  // monthly form does not ask for its waits on top.
  EXPECT_EQ(tela.esperas, (std::vector<std::string>{"Verificando nfce.", "Verificando notas de entrada."}));

  NaoEnviada("cte", "cte", "cte_dt_dhemi", "17");
  // 25 March is later than the period's end on the 20th, so the last query now covers the period.
  // The second CT-e added just above moves the question from its singular to its plural text.
  Owner("UPDATE public.empresa SET emp_ts_consulta_mde = '2024-03-25' WHERE emp_cd_empresa = " + e_);
  TelaGravada segunda;
  segunda.respostas = {true};
  EXPECT_FALSE(VerificaPeriodoFechamentoMensal(segunda, Date(2024, 3, 15), Date(2024, 3, 20), [&] { ++atualizacoes; }));
  EXPECT_EQ(atualizacoes, 1) << "up to date: no refresh and no wait screen";
  EXPECT_EQ(segunda.perguntas.back(), "Existem 2 CTe em contingência e/ou não enviados para o sefaz.\r\nDeseja continuar?");
  EXPECT_EQ(segunda.esperas, std::vector<std::string>{"Verificando nfce."});
}

// The window's day is passed to its constructor, and that keeps the defaults testable: 15/01/2025
// opens on December 2024, going back over the turn of the year. The month list counts from 0, so
// index 11 is December and index 0 January.
TEST_F(JanelasArquivosFiscais, SintegraOpensOnTheMonthBeforeAndFollowsTheMonth) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Sintegra"));
  // The only inventory closing of the company, dated 31/12/2023. January of 2024 finds it; January
  // of 2025 needs 31/12/2024 and does not.
  Owner("INSERT INTO public.estoque_inventario (esi_dt_inclusao, esi_dt_data, esi_cd_empresa) VALUES "
        "('2024-01-02', '2023-12-31', " + e_ + ")");
  auto* w = new TForm_Cadastro_Sintegra(nullptr, Date(2025, 1, 15));
  w->resize(w->sizeHint());
  w->show();
  auto* mes = Filho<QComboBox>(*w, "cbMes");
  auto* ano = Filho<QSpinBox>(*w, "sedAno");
  auto* registro74 = Filho<QGroupBox>(*w, "ckRegistro74");
  EXPECT_EQ(mes->currentText().toStdString(), "Dezembro");
  EXPECT_EQ(ano->value(), 2024);
  EXPECT_EQ(w->TituloAnterior(), "Sintegra Anterior") << "no earlier file";
  // Moving to June first unticks register 74, so the tick seen next comes from choosing December
  // and not from the state the window opened in.
  mes->setCurrentIndex(5);
  EXPECT_FALSE(registro74->isChecked());
  mes->setCurrentIndex(11);
  EXPECT_TRUE(registro74->isChecked()) << "December ticks register 74";
  // January of 2025 looks for the closing of 31/12/2024, which the company has not.
  ano->setValue(2025);
  // Cleared after the year was changed and before the month is, so the box read next can only come
  // from choosing January.
  ui_->clear();
  mes->setCurrentIndex(0);
  EXPECT_EQ(UltimaCaixa(), "Nenhum fechamento localizado para o mês de dezembro!");
  // January of 2024 finds the closing of 31/12/2023.
  ui_->clear();
  ano->setValue(2024);
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_NE(w->FechamentoEscolhido(), 0);
  // The closing chosen in the window and the closing sent are two things: the choice above is
  // still there, but with the group unticked Fechamento() answers 0.
  registro74->setChecked(false);
  EXPECT_EQ(w->Fechamento(), 0) << "register 74 unchecked sends no closing";
  Filho<QRadioButton>(*w, "rbFinalidade4")->click();
  EXPECT_EQ(w->Finalidade(), 4) << "\"5-Desfazimento\" sends 4";

  // A second Sintegra while one runs asks first; No starts nothing and keeps the window.
  sistema_->GeracaoIniciada(qv::app::TSistema::TArquivoFiscal::Sintegra);
  ui_->clear();
  // The answer is queued before the click because the question is asked, and answered, while
  // click() runs.
  ui_->answer(false);
  Filho<QPushButton>(*w, "cxButton1")->click();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(),
            "Já existe um Sintegra sendo gerado.\r\nDeseja realmente iniciar o processamento de outro?");
  EXPECT_TRUE(w->isVisible());
  // The count raised by hand above stands for a generation under way. Still 1 here means the No
  // started no second one; GeracaoTerminada then takes the count back down.
  EXPECT_EQ(sistema_->Geracoes(qv::app::TSistema::TArquivoFiscal::Sintegra), 1);
  sistema_->GeracaoTerminada(qv::app::TSistema::TArquivoFiscal::Sintegra);
  w->close();
  QApplication::processEvents();
}

// January of a year whose December has no closing: changing the year says so beside the closing, with
// no box to take the next click, and the first "Gerar" asks the file.
TEST_F(JanelasArquivosFiscais, SintegrasFirstGerarAfterChangingTheYearIsNotTakenByTheWarning) {
  auto* w = new TForm_Cadastro_Sintegra(nullptr, Date(2024, 2, 10));
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(Filho<QComboBox>(*w, "cbMes")->currentText().toStdString(), "Janeiro");
  auto* ano = Filho<QSpinBox>(*w, "sedAno");
  // Without tracking, the spin box reports the year only when the typing is finished. With it,
  // typing 2023 would also report 2, 20 and 202 on the way, and the window would look for a
  // closing for each of them.
  EXPECT_FALSE(ano->keyboardTracking()) << "the year is taken once typed";
  ui_->clear();
  // January 2023 needs the closing of 31/12/2022, and this test gave the company none.
  ano->setValue(2023);
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_TRUE(Filho<QLabel>(*w, "lblSemFechamento")->isVisibleTo(w));
  EXPECT_EQ(Filho<QLabel>(*w, "lblSemFechamento")->text().toStdString(), kSemFechamentoDezembro);
  Filho<QPushButton>(*w, "cxButton1")->click();
  EXPECT_FALSE(w->isVisible()) << "the click asked the file";
  // Besides checking the text, this holds the test until the generation has ended, so that
  // TearDown does not take the connection away from a request still running.
  EXPECT_NE(EsperaAviso().find("Sintegra"), std::string::npos);
  QApplication::processEvents();
}

// A company without an accountant is refused by the window on "Gerar", before the questions, in a box
// that names where the accountant is typed (register 0100 is owed by every file); the window stays
// open on the month chosen and nothing starts. With the accountant typed, the same click goes on to
// the questions.
TEST_F(JanelasArquivosFiscais, SpedFiscalWithoutAnAccountantIsRefusedInTheWindowKeepingTheMonth) {
  // The test depends on there being no accountant at first, so any row for this company is removed
  // beforehand.
  Owner("DELETE FROM public.contador WHERE con_cd_empresa = " + e_);
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 4, 10));
  w->show();
  Filho<QComboBox>(*w, "cbMes")->setCurrentIndex(0);  // January: a late month, which would be asked
  ui_->clear();
  Filho<QPushButton>(*w, "cxButton1")->click();
  // All the texts are collected, not only the last one: a single entry proves that the late-month
  // question did not come before the refusal.
  std::vector<std::string> textos;
  for (const auto& b : ui_->boxes()) textos.push_back(b.text.toStdString());
  ASSERT_EQ(textos.size(), 1u) << "no question before the refusal";
  EXPECT_EQ(textos[0], kSemContador);
  for (const char* parte : {"registro 0100", "Utilitários › Configurações › Empresa", "Dados do Contador"})
    EXPECT_NE(textos[0].find(parte), std::string::npos) << parte;
  EXPECT_EQ(ui_->boxes().back().kind, qv::ui::MessageKind::Warning);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Filho<QComboBox>(*w, "cbMes")->currentIndex(), 0) << "the month chosen is kept";
  EXPECT_EQ(Filho<QSpinBox>(*w, "sedAno")->value(), 2024);
  EXPECT_FALSE(sistema_->GerandoSpedFiscal());
  EXPECT_TRUE(ui_->balloons().empty());
  EXPECT_TRUE(Avisos().empty()) << "no corner notice";

  // The accountant as the company window's tab stores it: the next click asks the late month.
  Owner("INSERT INTO public.contador (con_cd_empresa, con_ds_responsavel, con_ds_cpf, con_ds_crc) VALUES (" + e_ +
        ", 'MARIA CONTADORA', '52998224725', 'SP123456')");
  ui_->clear();
  // A No to the first question is enough here. It shows that the click got past the accountant
  // check, and it keeps a file from being generated.
  ui_->answer(false);
  Filho<QPushButton>(*w, "cxButton1")->click();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().front().text.toStdString(), "Deseja realmente gerar um Sped com mês retroativo?");
  EXPECT_TRUE(w->isVisible());
  w->close();
  QApplication::processEvents();
  Owner("DELETE FROM public.contador WHERE con_cd_empresa = " + e_);
}

// "Gerar": the request goes to the local server, whose file lands under the company's folder.
TEST_F(JanelasArquivosFiscais, ASintegraAskedThroughTheWindowLandsInTheCompanysFolder) {
  // 10 April opens on March 2024, the month that the file's name and the history below refer to.
  auto* w = new TForm_Cadastro_Sintegra(nullptr, Date(2024, 4, 10));
  w->show();
  QApplication::processEvents();
  Foto(*w, "Form_Cadastro_Sintegra.png");
  Filho<QPushButton>(*w, "cxButton1")->click();
  const std::string aviso = EsperaAviso();
  // How the path is built: the CNPJ loses its punctuation (12.345.678/0001-95 becomes
  // 12345678000195), the company name loses its accents and has underscores for spaces, and the
  // month is in capitals without the cedilla.
  const auto arquivo = qv::os::InstallRoot::Arquivos() / "Sintegra/12345678000195/Padaria_Sao_Joao_Ltda_MARCO_2024.txt";
  // The path appears twice: once inside the text the user reads, and once after " @", where the
  // fixture puts the path that came with the notice.
  EXPECT_EQ(aviso, "Sintegra gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.\r\n\r\n" +
                       arquivo.string() + " @" + arquivo.string());
  const auto texto = qv::text::LeArquivo(arquivo);
  ASSERT_TRUE(texto.has_value());
  EXPECT_EQ(texto->substr(0, 2), "10");
  EXPECT_EQ(texto->substr(texto->size() - 2), "\r\n");
  ASSERT_FALSE(ui_->balloons().empty());
  EXPECT_EQ(ui_->balloons().front().text.toStdString(),
            "Não feche o sistema.\r\n\r\nO arquivo do Sintegra está sendo gerado.\r\n\r\nQuando a geração estiver "
            "completa, você será notificado.");
  // The history the window shows next time.
  auto* outra = new TForm_Cadastro_Sintegra(nullptr, Date(2024, 4, 10));
  // A new window for the same day reads the history just written: the title carries the first day
  // of the month the file covers, not the day on which it was made.
  EXPECT_EQ(outra->TituloAnterior(), "Sintegra Anterior - 01/03/2024");
  // Its day of generation and the month before today's, as a user reopening the window reads them.
  EXPECT_FALSE(Filho<QLineEdit>(*outra, "DATAGERADO")->text().isEmpty());
  EXPECT_EQ(Filho<QSpinBox>(*outra, "sedAno")->value(), 2024);
  EXPECT_EQ(Filho<QComboBox>(*outra, "cbMes")->currentIndex(), 2);
  outra->close();
  QApplication::processEvents();
}

// A company name of 60 characters: register 10's name is 35 characters wide in the Sintegra layout
// (Convênio ICMS 57/95, field 04 "Nome do contribuinte", positions 31 to 65), so the file keeps the
// first 35, in capitals without accents, and the user is told so, naming the field and its width,
// before the file is asked for. A name that fits is told nothing.
TEST_F(JanelasArquivosFiscais, SintegraTellsBeforeWritingThatALongCompanyNameIsCutTo35) {
  const std::string longo = "Comércio de Alimentos e Bebidas do Vale do Paraíba Ltda - ME";
  // Measured as a QString, which counts the accented letters as one character each; in the UTF-8
  // std::string they take two bytes, and size() would give more than 60.
  ASSERT_EQ(QString::fromStdString(longo).size(), 60);
  EXPECT_EQ(AvisoNomeCortadoSintegra("Padaria São João Ltda"), "");
  EXPECT_EQ(AvisoNomeCortadoSintegra(std::string(35, 'A')), "") << "35 fit";
  EXPECT_NE(AvisoNomeCortadoSintegra(std::string(36, 'A')), "") << "36 do not";
  // The name is changed in the company's row on the server and, through razao_ and Empresa, in the
  // logged company's dataset, so the two agree whichever of them is read.
  Owner("UPDATE public.empresa SET emp_ds_razao = '" + longo + "' WHERE emp_cd_empresa = " + e_);
  razao_ = longo;
  Empresa("S", "N", "3");
  auto* w = new TForm_Cadastro_Sintegra(nullptr, Date(2024, 4, 10));
  w->show();
  QApplication::processEvents();
  ui_->clear();
  Filho<QPushButton>(*w, "cxButton1")->click();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(),
            "A razão social da empresa tem 60 caracteres, e o campo Nome do contribuinte do registro 10 do Sintegra "
            "leva 35 (leiaute do Convênio ICMS 57/95).\r\nO arquivo sai com os 35 primeiros: \"COMERCIO DE "
            "ALIMENTOS E BEBIDAS DO\".");
  // The company's old name is put back only after this wait; done earlier, the generation could
  // still read the short name.
  const std::string aviso = EsperaAviso();
  Owner("UPDATE public.empresa SET emp_ds_razao = 'Padaria São João Ltda' WHERE emp_cd_empresa = " + e_);
  razao_ = "Padaria São João Ltda";
  Empresa("S", "N", "3");
  // A notice without a path, such as an error, has no " @", and the cut in the next step would
  // give nonsense.
  ASSERT_NE(aviso.find(" @"), std::string::npos) << aviso;
  const auto texto = qv::text::LeArquivo(aviso.substr(aviso.rfind(" @") + 2));
  ASSERT_TRUE(texto.has_value()) << aviso;
  // Register 10 fills 126 positions, so this length makes the substr calls below valid.
  ASSERT_GE(texto->size(), 126u);
  EXPECT_EQ(texto->substr(0, 2), "10");
  // substr counts from 0, so position 31 of the layout is offset 30. The first 35 characters end
  // in a blank: "COMERCIO DE ALIMENTOS E BEBIDAS DO" has 34, and the blank after it is the 35th.
  // The message shown to the user leaves that blank out.
  EXPECT_EQ(texto->substr(30, 35), "COMERCIO DE ALIMENTOS E BEBIDAS DO ") << "positions 31 to 65";
  EXPECT_EQ(texto->substr(65, 30).substr(0, 9), "SAO PAULO") << "the municipality starts at 66";
  QApplication::processEvents();
}

// "Sped Contribuições": January opens on December of the year before; "Substituto" sends 2; a second
// generation while one runs asks first, and No keeps the window without a notice.
TEST_F(JanelasArquivosFiscais, SpedContribuicoesOpensOnTheMonthBeforeAndAsksBeforeASecondRun) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_cadastro_SpedContruibuicao"));
  // The same day as in the Sintegra test, with the same turn of the year: January 2025 opens on
  // December 2024.
  auto* w = new TForm_cadastro_SpedContruibuicao(nullptr, Date(2025, 1, 15));
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(Filho<QComboBox>(*w, "cxComboBox1")->currentText().toStdString(), "Dezembro");
  EXPECT_EQ(Filho<QSpinBox>(*w, "sedAno")->value(), 2024);
  EXPECT_EQ(w->TituloAnterior(), "Sped Anterior") << "no earlier file";
  EXPECT_EQ(w->Finalidade(), 1);
  Filho<QRadioButton>(*w, "rbFinalidade2")->click();
  EXPECT_EQ(w->Finalidade(), 2) << "\"Substituto\" sends 2";
  Foto(*w, "../167-sped-contribuicoes.png");

  // Stands for a generation already under way, so the click below has something to ask about. The
  // empty balloon list afterwards shows that the No also left out the "do not close the system"
  // notice.
  sistema_->GeracaoIniciada(qv::app::TSistema::TArquivoFiscal::SpedContribuicao);
  ui_->clear();
  ui_->answer(false);
  Filho<QPushButton>(*w, "cxButton1")->click();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(),
            "Já existe um Sped Contribuições sendo gerado.\r\nDeseja realmente iniciar o processamento de outro?");
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(ui_->balloons().empty());
  sistema_->GeracaoTerminada(qv::app::TSistema::TArquivoFiscal::SpedContribuicao);
  w->close();
  QApplication::processEvents();
}

// The unifier window: empty paths are named, a cancelled choice keeps the path, and the worked
// filing of a head office and its branch is joined through the window into the company's folder.
TEST_F(JanelasArquivosFiscais, TheUnifierWindowChecksChoosesAndSavesTheJoinedFiling) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Input_Unificador_Sped_Contribuicoes"));
  auto* w = new TForm_Input_Unificador_Sped_Contribuicoes;
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(Filho<QCheckBox>(*w, "cbSpedContribuicoesGerarApuracaoBlocoM")->isChecked());
  EXPECT_FALSE(Filho<QCheckBox>(*w, "cbSpedContribuicoesRetificado")->isChecked());
  auto* matriz = Filho<QLineEdit>(*w, "edtbtnArquivoSpedContribuicoesMatriz");
  auto* filial = Filho<QLineEdit>(*w, "edtbtnArquivoSpedContribuicoesFilial");
  // The paths cannot be typed; they come from the buttons through EscolheArquivo, which is
  // replaced below so that no file dialog opens.
  EXPECT_TRUE(matriz->isReadOnly());

  ui_->clear();
  Filho<QPushButton>(*w, "btnUnificaSpedContribuicoes")->click();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, qv::ui::MessageKind::Warning);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(),
            "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Arquivo da Matriz. \r\n - Arquivo "
            "da Filial. \r\n");

  const std::filesystem::path dados = QV_UNIFICADOR_DADOS;
  // Three choices in the order of the clicks: head office, branch, and an empty name, which is how
  // a cancelled dialog answers. The lambda takes one from the front at each call, so the test must
  // ask for three at most.
  std::vector<QString> escolhas = {QString::fromStdString((dados / "matriz.txt").string()),
                                   QString::fromStdString((dados / "filial.txt").string()), QString()};
  w->EscolheArquivo = [&](const QString&) {
    const QString n = escolhas.front();
    escolhas.erase(escolhas.begin());
    return n;
  };
  // A fixed clock, since the file name carries the time. In std::tm the month counts from 0 and
  // the year from 1900: tm_mon 2 and tm_year 124 are March 2024, giving 15_03_2024_14_05_33.
  w->Agora = [] {
    std::tm t{};
    t.tm_mday = 15;
    t.tm_mon = 2;
    t.tm_year = 124;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 33;
    return t;
  };
  Filho<QToolButton>(*w, "edtbtnArquivoSpedContribuicoesMatrizBotao")->click();
  Filho<QToolButton>(*w, "edtbtnArquivoSpedContribuicoesFilialBotao")->click();
  EXPECT_TRUE(ui_->waitLog().contains(QStringLiteral("show:Obtendo Arquivo da Filial. ")));
  ui_->clear();
  // Called directly, with the list now down to its empty entry. The path already in the field has
  // to survive the cancelled choice.
  w->edtbtnArquivoSpedContribuicoesFilialPropertiesButtonClick();  // cancelled
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(), "Arquivo não selecionado");
  EXPECT_EQ(filial->text().toStdString(), (dados / "filial.txt").string());
  Foto(*w, "../167-unificador-sped-contribuicoes.png");

  QString aberto;
  // Catches the folder the window wants to open, so no file manager starts. The lambda writes to a
  // local variable, so it is withdrawn right after the click.
  qv::ui::setUrlOpener([&](const QUrl& u) {
    aberto = u.toLocalFile();
    return true;
  });
  ui_->clear();
  ui_->answer(true);
  Filho<QPushButton>(*w, "btnUnificaSpedContribuicoes")->click();
  qv::ui::setUrlOpener({});
  // The answer queued above is for the second box, the question about opening the folder; the
  // first one only reports success.
  ASSERT_EQ(ui_->boxes().size(), 2u) << UltimaCaixa();
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(), "Sped Unificado com sucesso!");
  EXPECT_EQ(ui_->boxes()[1].text.toStdString(), "Deseja abrir o caminho do arquivo?");
  EXPECT_EQ(ui_->waitLog().front().toStdString(), "show:Unificando Sped.");
  EXPECT_TRUE(ui_->waitOnTop());
  EXPECT_FALSE(ui_->waitVisible());
  const auto pasta = qv::os::InstallRoot::Arquivos() / "SpedContribuicao" / "12345678000195";
  // The two escaped bytes are the UTF-8 form of the small letter ç: the expected month reads
  // MARçO, with the ç left as it is among the capitals.
  const auto arquivo = pasta / "SPEDPISCOFINS_UNIFICADO_MAR\xC3\xA7O_2024_MATRIZ LTDA_15_03_2024_14_05_33.txt";
  EXPECT_EQ(w->UltimoArquivo().toStdString(), arquivo.string());
  const auto feito = qv::text::LeArquivo(arquivo);
  ASSERT_TRUE(feito.has_value());
  EXPECT_EQ(*feito, *qv::text::LeArquivo(dados / "unificado.txt"));
  EXPECT_EQ(std::filesystem::path(aberto.toStdString()).lexically_normal().string() + "/",
            pasta.lexically_normal().string() + "/");
  // The same run with the block M settlement off gives the same filing.
  Filho<QCheckBox>(*w, "cbSpedContribuicoesGerarApuracaoBlocoM")->setChecked(false);
  // The clock still gives the same second, so this run writes under the same name and `arquivo` is
  // the path to compare again.
  ui_->clear();
  Filho<QPushButton>(*w, "btnUnificaSpedContribuicoes")->click();
  EXPECT_EQ(*qv::text::LeArquivo(arquivo), *qv::text::LeArquivo(dados / "unificado.txt"));
  w->close();
  QApplication::processEvents();
}

// One window taken through its opening state, the e-mail refusals and the period refusals. Each
// "Gerar" here is expected to stop at validation; the counter in AtualizaMDe stays at 0 to show
// that no click got as far as the manifest check.
TEST_F(JanelasArquivosFiscais, FechamentoMensalOpensOnTheMonthBeforeAndChecksWhatItSends) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_FechamentoMensal"));
  auto* w = new TForm_FechamentoMensal(nullptr, Date(2024, 3, 10));
  int atualizacoes = 0;
  w->AtualizaMDe = [&] { ++atualizacoes; };
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(Filho<QComboBox>(*w, "cbMes")->currentText().toStdString(), "Fevereiro");
  EXPECT_EQ(Filho<QSpinBox>(*w, "sedAno")->value(), 2024);
  EXPECT_EQ(Filho<QDateEdit>(*w, "dtpDataInicial")->date(), QDate(2024, 2, 1));
  // The period is the whole month before, to its real last day: 2024 is a leap year, so it ends on
  // the 29th.
  EXPECT_EQ(Filho<QDateEdit>(*w, "dtpDataFinal")->date(), QDate(2024, 2, 29));
  // Ticked by the company's kinds: back office (NF-e, NFC-e, inbound), the simple regime (Sintegra).
  std::vector<bool> marcados;
  for (int i = 0; i < 8; ++i) marcados.push_back(w->Marcado(i));
  // The ticks stand at 0, 1, 4 and 5. Item 5 is "Sintegra": unticking it below hides the inventory
  // group with it.
  EXPECT_EQ(marcados, (std::vector<bool>{true, true, false, false, true, true, false, false}));
  EXPECT_TRUE(Filho<QGroupBox>(*w, "ckRegistro74")->isVisibleTo(w)) << "\"Inventário\" with \"Sintegra\"";
  Filho<QListWidget>(*w, "clbTipo")->item(5)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(Filho<QGroupBox>(*w, "ckRegistro74")->isVisibleTo(w));
  EXPECT_EQ(w->TipoSeparacao(), 1);
  Filho<QCheckBox>(*w, "cbXmlPorDia")->setChecked(true);
  EXPECT_EQ(w->TipoSeparacao(), 0) << "\"Separar Xml's por dia\" sends 0";
  Foto(*w, "Form_FechamentoMensal.png");

  // By e-mail to the accountant the company has not: an empty address.
  Filho<QRadioButton>(*w, "rgRetorno0")->click();
  Filho<QRadioButton>(*w, "rgEmail1")->click();
  EXPECT_EQ(Filho<QLineEdit>(*w, "edtEmail")->text().toStdString(), "");
  // The address is taken from the company's accountant, and there is none. The window accepts the
  // choice and leaves the field empty, and the refusal comes only on "Gerar".
  ui_->clear();
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Email Inválido");
  Filho<QRadioButton>(*w, "rgEmail2")->click();
  Filho<QLineEdit>(*w, "edtEmail")->setText(QStringLiteral("sem arroba"));
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Email Inválido");
  // A range across months, or across years in the same month, is refused.
  Filho<QRadioButton>(*w, "rgRetorno1")->click();
  Filho<QRadioButton>(*w, "rgTipodeData1")->click();
  // The second pair has January at both ends but in different years; comparing the month numbers
  // alone would let it through.
  for (const auto& [inicio, fim] : {std::pair{QDate(2024, 1, 15), QDate(2024, 2, 10)},
                                   std::pair{QDate(2023, 1, 15), QDate(2024, 1, 10)}}) {
    Filho<QDateEdit>(*w, "dtpDataInicial")->setDate(inicio);
    Filho<QDateEdit>(*w, "dtpDataFinal")->setDate(fim);
    ui_->clear();
    Filho<QPushButton>(*w, "btnGerar")->click();
    EXPECT_EQ(UltimaCaixa(), "Selecione um período do mesmo mês!") << inicio.toString().toStdString();
    EXPECT_TRUE(w->isVisible());
  }
  EXPECT_EQ(atualizacoes, 0) << "the checks never ran";
  w->close();
  QApplication::processEvents();
}

TEST_F(JanelasArquivosFiscais, TheAccountantsAddressIsTheOneOfTheCompany) {
  Owner("INSERT INTO public.contador (con_cd_empresa, con_ds_fantasia, con_ds_email) VALUES (" + e_ +
        ", 'CONTABIL', 'contador@exemplo.com.br')");
  // No back office, a carrier, tax kind 1: this swaps the ticks of the test before, leaving items
  // 2 and 3 on, and "Sintegra" off. It has to come before the window is built, which reads the row
  // when it opens.
  Empresa("N", "S", "1");
  auto* w = new TForm_FechamentoMensal(nullptr, Date(2024, 3, 10));
  EXPECT_EQ(w->EmailContador(), "contador@exemplo.com.br");
  std::vector<bool> marcados;
  for (int i = 0; i < 8; ++i) marcados.push_back(w->Marcado(i));
  EXPECT_EQ(marcados, (std::vector<bool>{false, false, true, true, false, false, false, false})) << "a carrier only";
  Filho<QRadioButton>(*w, "rgRetorno0")->click();
  Filho<QRadioButton>(*w, "rgEmail1")->click();
  EXPECT_EQ(Filho<QLineEdit>(*w, "edtEmail")->text().toStdString(), "contador@exemplo.com.br");
  // The accountant's address is shown but cannot be edited there.
  EXPECT_TRUE(Filho<QLineEdit>(*w, "edtEmail")->isReadOnly());
  w->close();
  QApplication::processEvents();
  Owner("DELETE FROM public.contador WHERE con_cd_empresa = " + e_);
}

// ---- "Sped Fiscal" ----
// "Registro H" follows the inventory months of the company's option: February alone, or the four
// quarterly months.
TEST_F(JanelasArquivosFiscais, SpedFiscalTicksRegistroHInTheInventoryMonths) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_cadastro_SpedFiscal"));
  // Stores the option, opens a new window on it, walks through the twelve months and returns
  // those, counted from 1, in which "Registro H" got ticked by itself. The upsert lets the same
  // company be tried with one option after another.
  const auto marcados = [&](const char* json) {
    Owner("INSERT INTO public.empresa_configuracao (emc_cd_empresa, emc_tx_spedfiscal) VALUES (" + e_ + ", '" + json +
          "') ON CONFLICT (emc_cd_empresa) DO UPDATE SET emc_tx_spedfiscal = EXCLUDED.emc_tx_spedfiscal");
    auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
    EXPECT_EQ(Filho<QComboBox>(*w, "cbMes")->currentText().toStdString(), "Fevereiro");
    std::vector<int> meses;
    // The window opens on February, index 1, so starting at 0 makes every step a real change of
    // month. Setting the index a combo box already has would signal nothing, and the tick would
    // not be worked out again.
    for (int m = 0; m < 12; ++m) {
      Filho<QComboBox>(*w, "cbMes")->setCurrentIndex(m);
      if (w->RegistroH()) meses.push_back(m + 1);
    }
    w->close();
    QApplication::processEvents();
    return meses;
  };
  EXPECT_EQ(marcados("{\"trimestral\": 0}"), (std::vector<int>{2}));
  EXPECT_EQ(marcados("{\"trimestral\": 1}"), (std::vector<int>{2, 5, 8, 11}));
  EXPECT_EQ(marcados("{\"trimestral\": \"1\"}"), (std::vector<int>{2, 5, 8, 11})) << "the flag stored as text";
}

// "Gerar" asks about a month two or more behind and about an inventory month without block H; a
// second SPED while one runs is asked last, and No there starts nothing.
// The tax files take the documents of production only (environment 1): the SPED Fiscal window tells
// how many of the month's processed documents were issued in homologation and are left out (an NF-e
// authorised and an NFC-e cancelled there, a CT-e kept without an environment, as the files read it;
// not the NF-e of production), after the other checks and before anything starts; a No stops there.
TEST_F(JanelasArquivosFiscais, TheSpedFiscalWindowTellsTheHomologationDocumentsLeftOut) {
  // Without an accountant the window refuses before any question, so this comes first.
  const auto contador = Contador();
  NaoEnviada("nfe", "nfe", "nfe_dt_dhemi", "05");
  NaoEnviada("nfe", "nfe", "nfe_dt_dhemi", "06");
  NaoEnviada("nfce", "nfc", "nfc_dh_emissao", "07");
  NaoEnviada("cte", "cte", "cte_dt_dhemi", "08");
  // Each document leaves status 'G' here. The count of 3 comes from the NF-e of the 5th
  // (environment 2), the cancelled NFC-e (2) and the CT-e with no environment; the NF-e of the 6th
  // gets environment 1 and is not counted.
  Owner("UPDATE public.nfe SET nfe_fl_status = 'A', nfe_fl_ambiente = CASE WHEN nfe_dt_dhemi::date = '2024-03-05' "
        "THEN 2 ELSE 1 END WHERE nfe_cd_empresa = " + e_);
  Owner("UPDATE public.nfce SET nfc_fl_status = 'C', nfc_cd_ambiente = 2 WHERE nfc_cd_empresa = " + e_);
  Owner("UPDATE public.cte SET cte_fl_status = 'A', cte_fl_ambiente = NULL WHERE cte_cd_empresa = " + e_);
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 4, 10));
  w->show();
  // March seen from 10 April is one month behind, so the late-month question does not come up and
  // the homologation one is the only box.
  Filho<QComboBox>(*w, "cbMes")->setCurrentIndex(2);
  ui_->clear();
  ui_->answer(false);
  Filho<QPushButton>(*w, "cxButton1")->click();
  std::vector<std::string> textos;
  for (const auto& b : ui_->boxes()) textos.push_back(b.text.toStdString());
  EXPECT_EQ(textos, std::vector<std::string>{"Existe(m) 3 documento(s) do mês emitido(s) em homologação (ambiente de "
                                             "testes), que ficam fora do arquivo: ele leva só os documentos emitidos em "
                                             "produção.\nPeríodo verificado entre 01/03/2024 e 31/03/2024\n"
                                             "Deseja continuar?"});
  EXPECT_TRUE(w->isVisible()) << "a No stops the generation";
  EXPECT_FALSE(sistema_->GerandoSpedFiscal());
  w->close();
  QApplication::processEvents();
}

// Each case presses "Gerar" once and compares the whole list of boxes, so both the questions asked
// and their order are fixed. Since one generation is marked as running, a case that passes the
// window's own checks ends at the question about a second SPED, and the No given there keeps a
// file from being made.
TEST_F(JanelasArquivosFiscais, SpedFiscalAsksAboutLateMonthsAndAMissingInventory) {
  const auto contador = Contador();
  sistema_->GeracaoIniciada(qv::app::TSistema::TArquivoFiscal::SpedFiscal);
  // The window's own questions are answered Yes (`sim` of them), the one of the SPED running No.
  const auto perguntas = [&](Date hoje, int mes, bool registroH, int sim = 0) {
    auto* w = new TForm_cadastro_SpedFiscal(nullptr, hoje);
    w->show();
    // The cases pass the month as people count it, from 1; the list counts from 0.
    Filho<QComboBox>(*w, "cbMes")->setCurrentIndex(mes - 1);
    Filho<QGroupBox>(*w, "ckRegistroH")->setChecked(registroH);
    ui_->clear();
    // Answers are used in the order queued: `sim` times Yes for the window's own questions, then
    // one No. With too few Yes the No falls on an earlier question, and the list ends there.
    for (int i = 0; i < sim; ++i) ui_->answer(true);
    ui_->answer(false);
    Filho<QPushButton>(*w, "cxButton1")->click();
    std::vector<std::string> textos;
    for (const auto& b : ui_->boxes()) textos.push_back(b.text.toStdString());
    EXPECT_TRUE(w->isVisible());
    w->close();
    QApplication::processEvents();
    return textos;
  };
  const std::string retroativo = "Deseja realmente gerar um Sped com mês retroativo?";
  const std::string semInventario = "Deseja realmente gerar um Sped sem inventário?";
  const std::string outro = "Já existe um Sped Fiscal sendo gerado.\r\nDeseja realmente iniciar o processamento de outro?";
  // Without the revenue code of E116, in the company's options or the program's table of its state
  // (São Paulo's is there), the user is told before anything starts, and a No stops there.
  EXPECT_EQ(perguntas(Date(2024, 5, 10), 4, false), (std::vector<std::string>{outro})) << "São Paulo's code";
  // The window reads the state from the logged company's dataset, so uf_ has effect only once
  // Empresa has rebuilt the row. The state is put back as soon as the list of boxes is taken.
  uf_ = "RJ";
  Empresa("S", "N", "3");
  const auto semCodigo = perguntas(Date(2024, 5, 10), 4, false);
  uf_ = "SP";
  Empresa("S", "N", "3");
  // One box only: the single No was spent on the warning about the code, so the question about a
  // second SPED was not reached.
  ASSERT_EQ(semCodigo.size(), 1u);
  EXPECT_EQ(semCodigo[0], kSemCodigoReceita);
  EXPECT_NE(semCodigo[0].find("COD_REC do registro E116"), std::string::npos);
  EXPECT_NE(semCodigo[0].find("informe o código de receita no registro E116 pelo Programa Validador"), std::string::npos)
      << "where the code can be given";
  Owner("INSERT INTO public.empresa_configuracao (emc_cd_empresa, emc_tx_spedfiscal) VALUES (" + e_ +
        ", '{\"codreceita\":\"046-2\"}') ON CONFLICT (emc_cd_empresa) DO UPDATE SET emc_tx_spedfiscal = "
        "EXCLUDED.emc_tx_spedfiscal");
  // May less March is two months, which counts as late; April, in the next case, is one month
  // behind and goes without that question.
  EXPECT_EQ(perguntas(Date(2024, 5, 10), 3, false, 1), (std::vector<std::string>{retroativo, outro})) << "March, in May";
  EXPECT_EQ(perguntas(Date(2024, 5, 10), 4, false), (std::vector<std::string>{outro})) << "April, in May";
  // February is an inventory month, and block H is off, so the missing inventory is asked about.
  // The next case is March, no inventory month, with block H off as well and nothing to ask.
  EXPECT_EQ(perguntas(Date(2024, 3, 10), 2, false, 1), (std::vector<std::string>{semInventario, outro}));
  EXPECT_EQ(perguntas(Date(2024, 3, 10), 3, false), (std::vector<std::string>{outro}));
  // Block H asked with no closing to take is refused before anything.
  const auto recusa = perguntas(Date(2024, 3, 10), 2, true);
  // No inventory closing was inserted for this company. The refusal is the only box, so it comes
  // ahead of the question about a second SPED.
  ASSERT_EQ(recusa.size(), 1u);
  EXPECT_NE(recusa[0].find("fechamento de inventário"), std::string::npos) << recusa[0];
  sistema_->GeracaoTerminada(qv::app::TSistema::TArquivoFiscal::SpedFiscal);
}

// The keys of the section that the window has no editor for (the profile, the activity, the revenue
// code and due day of E116) survive a save of the options.
TEST_F(JanelasArquivosFiscais, SpedFiscalOptionsKeepTheKeysTheWindowDoesNotEdit) {
  // rK is an option the window shows; the other four keys have no editor there. The save must
  // merge the edited options into the stored object, since writing only what the window shows
  // would lose those four.
  Owner("INSERT INTO public.empresa_configuracao (emc_cd_empresa, emc_tx_spedfiscal) VALUES (" + e_ +
        ", '{\"rK\":1,\"perfil\":\"B\",\"indativ\":\"0\",\"codreceita\":\"046-2\",\"diavencimento\":9}') "
        "ON CONFLICT (emc_cd_empresa) DO UPDATE SET emc_tx_spedfiscal = EXCLUDED.emc_tx_spedfiscal");
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  w->show();
  Filho<QTabWidget>(*w, "cxPageControl1")->setCurrentIndex(1);
  // cxButton8 opens the options for editing and cxButton6, below, saves them.
  Filho<QPushButton>(*w, "cxButton8")->click();
  Filho<QCheckBox>(*w, "r1700")->setChecked(true);
  Filho<QPushButton>(*w, "cxButton6")->click();
  w->close();
  QApplication::processEvents();
  // Parsing with exceptions off gives a discarded value for a text that is not JSON, and
  // is_object() then fails the test cleanly instead of throwing.
  const auto j = nlohmann::json::parse(
      Owner("SELECT emc_tx_spedfiscal FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_), nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.at("r1700"), 1);
  EXPECT_EQ(j.at("rK"), 1);
  EXPECT_EQ(j.at("perfil"), "B");
  EXPECT_EQ(j.at("indativ"), "0");
  EXPECT_EQ(j.at("codreceita"), "046-2");
  EXPECT_EQ(j.at("diavencimento"), 9);
}

// The carried balance of a company without history is typed for the month before the chosen one;
// saving it unchanged writes nothing.
TEST_F(JanelasArquivosFiscais, SpedFiscalBalanceIsTypedForTheMonthBefore) {
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  // Sums up the company's rows in one text: the count, then the date, the balance and the manual
  // flag. With no rows max() is null, the joined part becomes null and coalesce turns it into
  // nothing, so the result is just "0".
  const auto linhas = [&] {
    return Owner("SELECT count(*) || coalesce(' ' || max(spd_dt_sped) || ' ' || max(spd_vl_saldocredor)::numeric(18,2) || "
                 "' ' || max(spd_fl_modificadomanualmente), '') FROM public.spedfiscal WHERE spd_cd_empresa = " + e_);
  };
  // cxButton3 opens the balance for typing and cxButton4 saves it; while it is open the options
  // tab is locked.
  Filho<QPushButton>(*w, "cxButton3")->click();
  ASSERT_EQ(w->cdsSped.RecordCount(), 1);
  EXPECT_EQ(w->cdsSped.FieldByName("DATASPED").AsDate(), Date(2024, 1, 1)) << "February's file starts from January";
  EXPECT_EQ(w->cdsSped.FieldByName("MODIFICADOMANUAL").AsInteger(), 1);
  EXPECT_FALSE(Filho<QTabWidget>(*w, "cxPageControl1")->isTabEnabled(1));
  Filho<QPushButton>(*w, "cxButton4")->click();
  EXPECT_EQ(linhas(), "0") << "an unchanged balance writes nothing";
  // Opened a second time: the unchanged save before it closed the edit without leaving a row.
  Filho<QPushButton>(*w, "cxButton3")->click();
  Filho<QDoubleSpinBox>(*w, "SALDOCREDOR")->setValue(1500.25);
  Filho<QPushButton>(*w, "cxButton4")->click();
  // One row, dated on the first day of January, with the typed balance and the flag for a balance
  // typed by hand.
  EXPECT_EQ(linhas(), "1 2024-01-01 1500.25 1");
  w->close();
  QApplication::processEvents();
}

// The options go to the configuration row as JSON numbers and come back; a code editor takes the
// published codes (the state's letters, upper-cased, then digits), a code the table lacks opens the
// search, and a code out of the published form is refused on saving, naming its editor.
TEST_F(JanelasArquivosFiscais, SpedFiscalOptionsAreStoredAsNumbersAndReadBack) {
  // The code the search gives is one of the adjustment table's.
  Owner("INSERT INTO auxiliares.ajuste_apuracao (aap_cd_aap, aap_ds_codigo, aap_ds_descricao) VALUES (" + e_ +
        ", 'SP019999', 'ESTORNO DE CRÉDITO DOS TESTES') ON CONFLICT DO NOTHING");
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  w->resize(1024, 640);
  w->show();
  Foto(*w, "../166-spedfiscal-parametros.png");
  Filho<QTabWidget>(*w, "cxPageControl1")->setCurrentIndex(1);
  EXPECT_EQ(Filho<QCheckBox>(*w, "r1600")->text().toStdString(), "Gera Registro 1601");
  Filho<QPushButton>(*w, "cxButton8")->click();
  Filho<QCheckBox>(*w, "rK")->setChecked(true);
  Filho<QCheckBox>(*w, "r1700")->setChecked(true);
  // The code editors are disabled until this option is ticked.
  Filho<QCheckBox>(*w, "ckgeraestornoicmsse111")->setChecked(true);
  auto* ajuste = Filho<QLineEdit>(*w, "dbajuste");
  EXPECT_TRUE(ajuste->isEnabled());
  int pesquisas = 0;
  // Stands in for the search window and counts its calls, so the test can tell that Return on an
  // unknown code opened the search exactly once.
  w->PesquisaAjuste = [&] {
    ++pesquisas;
    return std::string("SP019999");
  };
  ajuste->setFocus();
  for (const char* t : {"s", "p", "0", "2", "x"}) {
    // The key numbers are only roughly right; the character typed travels in the event's text. The
    // five keys must give SP02: two letters made capitals, two digits, and the x refused.
    QKeyEvent k(QEvent::KeyPress, t[0] >= 'a' ? Qt::Key_S : Qt::Key_0, Qt::NoModifier, QString::fromLatin1(t));
    QApplication::sendEvent(ajuste, &k);
  }
  EXPECT_EQ(ajuste->text().toStdString(), "SP02") << "the state's letters upper-cased, a letter after the digits refused";
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(ajuste, &enter);
  EXPECT_EQ(pesquisas, 1) << "a code not in the table opens the search";
  EXPECT_EQ(ajuste->text().toStdString(), "SP019999");
  // The ellipsis empties the field first: a search cancelled leaves it empty.
  auto* estorno = Filho<QLineEdit>(*w, "dbestorno");
  // setText goes past the check on each key, so the field can hold something to be emptied.
  estorno->setText(QStringLiteral("12"));
  w->PesquisaAjuste = [&] {
    ++pesquisas;
    return std::string();
  };
  Filho<QToolButton>(*w, "dbestornoPesquisa")->click();
  EXPECT_EQ(pesquisas, 2);
  EXPECT_EQ(estorno->text().toStdString(), "");
  Foto(*w, "../166-spedfiscal-configuracoes.png");
  auto* equilibrioCodigo = Filho<QLineEdit>(*w, "dbequilibrio");
  // Two letters and five digits, one digit short. Put in with setText, it gets past the typing
  // rules, and only the check made on saving can refuse it.
  equilibrioCodigo->setText(QStringLiteral("SP12345"));
  ui_->clear();
  Filho<QPushButton>(*w, "cxButton6")->click();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(),
            "O código de ajuste SP12345 (Cód. de Ajuste de apuração Equilíbrio) não tem a forma dos códigos publicados: a "
            "sigla do estado e seis dígitos, como SP020001.");
  // The refusal concerns one field, but nothing of the other options is written either: the
  // company still has no row.
  EXPECT_EQ(Owner("SELECT count(*) FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_), "0") << "not saved";
  // An empty code is allowed; only a filled one has to follow the form.
  equilibrioCodigo->clear();
  Filho<QPushButton>(*w, "cxButton6")->click();
  const auto j = nlohmann::json::parse(
      Owner("SELECT emc_tx_spedfiscal FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_), nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.at("rK"), 1);
  EXPECT_EQ(j.at("r1700"), 1);
  // An option left unticked is written as 0, not left out.
  EXPECT_EQ(j.at("rB"), 0);
  EXPECT_TRUE(j.at("rPercentualICMSEstorno").is_number());
  // This one is stored as the text "1", unlike the options checked above, which are numbers. A
  // reader of the section has to accept both forms.
  EXPECT_EQ(j.at("rEstornoICMS"), "1");
  EXPECT_EQ(j.at("rCodigoAjusteEstorno"), "SP019999");
  EXPECT_EQ(Owner("SELECT count(*) FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_), "1");
  w->close();
  QApplication::processEvents();
  auto* outra = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  EXPECT_TRUE(Filho<QCheckBox>(*outra, "rK")->isChecked());
  EXPECT_FALSE(Filho<QCheckBox>(*outra, "rB")->isChecked());
  EXPECT_EQ(Filho<QLineEdit>(*outra, "dbajuste")->text().toStdString(), "SP019999");
  // Escape from a code field closes the window as from any other field.
  outra->show();
  Filho<QTabWidget>(*outra, "cxPageControl1")->setCurrentIndex(1);
  Filho<QPushButton>(*outra, "cxButton8")->click();
  Filho<QCheckBox>(*outra, "ckgeraestornoicmsse111")->setChecked(true);
  auto* equilibrio = Filho<QLineEdit>(*outra, "dbequilibrio");
  ASSERT_TRUE(equilibrio->isEnabled());
  // The key goes to the code field itself, whose own key handling refuses characters, so this
  // shows that it still lets Escape through to the window.
  equilibrio->setFocus();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(equilibrio, &escape);
  EXPECT_FALSE(outra->isVisible());
  outra->close();
  QApplication::processEvents();
}


// The accountant's chart, an account, a payment movement and two titles of the company in March 2024.
class ArquivosContabeis : public JanelasArquivosFiscais {
 protected:
  void SetUp() override {
    JanelasArquivosFiscais::SetUp();
    // A skip in the base SetUp only returns from that function. Without this check the inserts
    // below would run with no server behind them.
    if (IsSkipped()) return;
    pasta_ = qvnettest::Scratch("qv_contabil");
    const std::string pessoa = Owner("INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES "
                                     "('FORNECEDOR ABC LTDA', " + e_ + ", " + e_ + ") RETURNING pes_cd_pessoa");
    Owner("INSERT INTO public.pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj) VALUES (" + pessoa + ", '11.222.333/0001-81')");
    // Adds one account to the accountant's chart and returns its key. The last argument is the
    // accountant's own number for the account, the one that the text file prints.
    auto contabil = [&](const char* codigo, const char* nome, int contador) {
      return Owner(std::string("INSERT INTO public.plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, "
                               "pcc_cd_plano_conta_pai, pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, "
                               "pcc_fl_permite_excluir, pcc_ds_natureza_operacao, pcc_cd_empresa, pcc_fl_ind_tipo, "
                               "pcc_cd_codigo_contador) VALUES ('") +
                   codigo + "', '" + nome + "', 1, 3, 'D', '2024-01-02', 'S', '01', " + e_ + ", 'A', " +
                   std::to_string(contador) + ") RETURNING pcc_cd_pcc");
    };
    // These two numbers come back in the expected text lines: 1105 as the credit account, 3110 as
    // the debit one.
    const std::string caixa = contabil("1.01.001", "CAIXA", 1105), fornecedores = contabil("2.01.001", "FORNECEDORES", 3110);
    conta_ = Owner("INSERT INTO public.conta (con_ds_conta, con_fl_ativo, con_vl_saldo_atual, con_cd_empresa, "
                   "con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_planocontascontabil) VALUES ('CAIXA LOJA', 'S', 0, " +
                   e_ + ", 'N', 'N', " + caixa + ") RETURNING con_cd_conta");
    // The plan ties a movement to its two accounting accounts: debit FORNECEDORES, credit CAIXA.
    // With the credit printed first, a payment reads "1105","3110".
    const std::string plano =
        Owner("INSERT INTO public.plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_fl_tipo, plc_cd_nivel, "
              "plc_cd_plano_conta_pai, plc_fl_apura_dre, plc_fl_permite_excluir, plc_cd_empresa, plc_cd_pc_debito, "
              "plc_cd_pc_credito, plc_fl_usa_plano_conta) VALUES ('2.01', 'FORNECEDORES', 'A', 2, 0, 'N', 'N', " + e_ +
              ", " + fornecedores + ", " + caixa + ", 'N') RETURNING plc_cd_plano_conta");
    // Each movement is an outgoing payment of 1234.5 from the same account and under the same
    // plan, so the expected lines differ only in date and text.
    auto movimento = [&](const std::string& descricao, const char* data) {
      Owner("INSERT INTO public.conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, "
            "com_cd_conta, com_cd_plano_contas, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa) VALUES ('" +
            descricao + "', 'D', 1234.5, " + conta_ + ", " + plano + ", 'N', '" + data + "', " + e_ + ")");
    };
    // Two movements fall in March and one on 1 April, the day after the period the tests ask for,
    // which must stay out. The second carries quotes, which the text file cannot hold as they are.
    movimento("PAGTO FORNECEDOR", "2024-03-05");
    movimento("PAGTO \"X\"", "2024-03-06");
    movimento("PAGTO DE ABRIL", "2024-04-01");
    // Issued on 1 March and paid on the 5th, so it belongs to the titles of the month and also to
    // the settlements.
    Owner("INSERT INTO public.titulo_pagar (tpg_cd_empresa, tpg_cd_fornecedor, tpg_dt_vencimento, tpg_vl_titulo_pagar, "
          "tpg_ds_numero_titulo, tpg_ds_titulo_pagar, tpg_fl_pago, tpg_dt_titulo_pagar, tpg_dt_pagamento, tpg_vl_pago, "
          "tpg_cd_conta_pagamento, tpg_fl_status) VALUES (" + e_ + ", " + pessoa + ", '2024-03-05', 1234.5, 'NF123/1', "
          "'COMPRA', 'S', '2024-03-01', '2024-03-05', 1234.5, " + conta_ + ", 'P')");
    // Issued in March but still open: it counts among the month's titles and not among the
    // settlements. That difference gives the two sheets different row counts.
    Owner("INSERT INTO public.titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
          "tre_ds_numero_titulo, tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber) VALUES (" + e_ + ", " +
          pessoa + ", '2024-04-10', 500, 'T-9', 'VENDA', 'A', '2024-03-10')");
  }
  void TearDown() override {
    // The files go first, then the base fixture takes the connection and the services down.
    std::filesystem::remove_all(pasta_);
    JanelasArquivosFiscais::TearDown();
  }
  // The account defaults to 0, which means no filter for the two sheets. The text file needs a
  // real account and refuses 0.
  std::string Gera(TTipoArquivoContabil tipo, Date inicio, Date fim, std::int64_t conta = 0) {
    return GeraArquivoContabil(tipo, pasta_.string(), inicio, fim, conta);
  }
  // The first row as plain texts, or an empty list for a sheet with no rows, so the comparison
  // with the layout's columns fails without reading out of range.
  static std::vector<std::string> Cabecalho(const std::vector<std::vector<report::CelulaPlanilha>>& folha) {
    std::vector<std::string> out;
    if (!folha.empty())
      for (const auto& c : folha[0]) out.push_back(c.texto);
    return out;
  }
  std::filesystem::path pasta_;
  std::string conta_;
};

// Both sheets read back through FreeXL with the layout's header row and columns, numbers and dates
// typed, and an earlier file never replaced: "(1)", then "(2)".
TEST_F(ArquivosContabeis, TheMarchSheetsReadBackWithTheirColumnsAndAreNumberedWhenTaken) {
  const Date inicio(2024, 3, 1), fim(2024, 3, 31);
  const std::string duplicatas = Gera(TTipoArquivoContabil::Duplicatas, inicio, fim);
  // The name holds the two ends of the period as day, month and two-digit year: 010324 and 310324.
  EXPECT_EQ(std::filesystem::path(duplicatas).filename(), "ArquivoContabilDuplicatas_010324_310324.xls");
  const auto d = report::LePlanilha(duplicatas);
  EXPECT_EQ(Cabecalho(d), ColunasArquivoContabil(TTipoArquivoContabil::Duplicatas));
  ASSERT_EQ(d.size(), 3u) << "the payable and the receivable of March";
  ASSERT_EQ(d[1].size(), 13u);
  // The test does not fix the order of the two titles, so it first finds which row is the payable
  // one and reads the cells from that row.
  int paga = d[1][3].texto == "NF123/1" ? 1 : 2;
  EXPECT_EQ(d[paga][3].texto, "NF123/1");
  // The type is checked beside the text: a date written as plain text could show the same
  // characters and still not be a date to the accountant's program.
  EXPECT_EQ(d[paga][1].tipo, report::CelulaPlanilha::Tipo::Data);
  EXPECT_EQ(d[paga][1].texto, "2024-03-01");
  EXPECT_EQ(d[paga][4].tipo, report::CelulaPlanilha::Tipo::Numero);
  EXPECT_DOUBLE_EQ(d[paga][4].numero, 1234.5);
  EXPECT_EQ(d[paga][6].texto, "2024-03-05");
  EXPECT_EQ(d[paga][7].texto, "11.222.333/0001-81");
  EXPECT_EQ(d[paga][8].texto, "FORNECEDOR ABC LTDA");
  for (int c : {10, 11, 12}) EXPECT_EQ(d[paga][c].tipo, report::CelulaPlanilha::Tipo::Vazia) << c;

  const std::string automatico = Gera(TTipoArquivoContabil::LancamentoAutomatico, inicio, fim);
  EXPECT_EQ(std::filesystem::path(automatico).filename(), "ArquivoContabil_LancamentoAutomatico_010324_310324.xls");
  const auto a = report::LePlanilha(automatico);
  EXPECT_EQ(Cabecalho(a), ColunasArquivoContabil(TTipoArquivoContabil::LancamentoAutomatico));
  ASSERT_EQ(a.size(), 2u) << "only the title settled in March";
  ASSERT_EQ(a[1].size(), 20u);
  EXPECT_EQ(a[1][1].texto, "NF123/1");
  EXPECT_DOUBLE_EQ(a[1][2].numero, 1234.5);
  EXPECT_EQ(a[1][7].texto, "2024-03-05");
  EXPECT_EQ(a[1][9].tipo, report::CelulaPlanilha::Tipo::Numero);
  EXPECT_DOUBLE_EQ(a[1][9].numero, 1234.5);

  EXPECT_EQ(std::filesystem::path(Gera(TTipoArquivoContabil::Duplicatas, inicio, fim)).filename(),
            "ArquivoContabilDuplicatas_010324_310324(1).xls");
  EXPECT_EQ(std::filesystem::path(Gera(TTipoArquivoContabil::Duplicatas, inicio, fim)).filename(),
            "ArquivoContabilDuplicatas_010324_310324(2).xls");
  EXPECT_EQ(report::LePlanilha(duplicatas).size(), 3u) << "the first file is as it was";

  // Another account: the sheets filtered by it hold the header only.
  const auto outra = Gera(TTipoArquivoContabil::LancamentoAutomatico, inicio, fim, std::stoll(conta_) + 1000000);
  // One row, the header. The account asked for is the fixture's own key plus 1,000,000, so that no
  // settled title points to it.
  EXPECT_EQ(report::LePlanilha(outra).size(), 1u);
  const auto vazio = report::LePlanilha(Gera(TTipoArquivoContabil::Duplicatas, Date(2024, 2, 1), Date(2024, 2, 29)));
  ASSERT_EQ(vazio.size(), 1u) << "a period without titles: the header row only";
  EXPECT_EQ(vazio[0].size(), 13u);
}

// The text file: one quoted line per movement, credit before debit; a quote in a description
// becomes an apostrophe; a second generation goes to "(1)" instead of doubling the postings.
TEST_F(ArquivosContabeis, TheAccountPostingsTextHoldsOneLinePerMovementAndIsNeverAppendedTo) {
  const Date inicio(2024, 3, 1), fim(2024, 3, 31);
  const std::int64_t conta = std::stoll(conta_);
  // The postings belong to one account, so asking for the text without one is an error and not an
  // empty file.
  EXPECT_THROW(Gera(TTipoArquivoContabil::PlanoContas, inicio, fim, 0), qv::core::AppError);
  const std::string texto = Gera(TTipoArquivoContabil::PlanoContas, inicio, fim, conta);
  EXPECT_EQ(std::filesystem::path(texto).filename(), "ArquivoContabil_Duplicatas_010324_310324.txt");
  const auto lido = qv::text::LeArquivo(texto);
  ASSERT_TRUE(lido.has_value());
  // Two lines for March, the one of 1 April left out, each ending in CR LF, and then one more CR
  // LF. That closing empty line is all that remains in the file of a period without movements,
  // checked below.
  EXPECT_EQ(*lido,
            "\"\",\"1105\",\"3110\",\"05/03/2024\",\"1234,5\",\"\",\"PAGTO FORNECEDOR\",\"\"\r\n"
            "\"\",\"1105\",\"3110\",\"06/03/2024\",\"1234,5\",\"\",\"PAGTO 'X'\",\"\"\r\n\r\n");
  const std::string segundo = Gera(TTipoArquivoContabil::PlanoContas, inicio, fim, conta);
  EXPECT_EQ(std::filesystem::path(segundo).filename(), "ArquivoContabil_Duplicatas_010324_310324(1).txt");
  EXPECT_EQ(qv::text::LeArquivo(texto), lido) << "the first file keeps its lines once";
  EXPECT_EQ(qv::text::LeArquivo(Gera(TTipoArquivoContabil::PlanoContas, Date(2024, 2, 1), Date(2024, 2, 29), conta)),
            std::optional<std::string>("\r\n"))
      << "a period without movements: one empty line";
  // A folder that does not exist is refused and not created.
  EXPECT_THROW(GeraArquivoContabil(TTipoArquivoContabil::Duplicatas, (pasta_ / "nao-existe").string(), inicio, fim, 0),
               qv::core::AppError);
}

// Follows a user through the window: the text file needs an account, the account list opens only
// with its box ticked, and a folder that does not exist is turned down with its own message.
TEST_F(ArquivosContabeis, TheWindowAsksForTheAccountForTheTextAndWritesUnderTheTypedFolder) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Input_ExportaArquivoContabil"));
  auto* w = new TForm_Input_ExportaArquivoContabil(nullptr, Date(2024, 3, 31));
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(Filho<QDateEdit>(*w, "dtpDataInicial")->date(), QDate(2024, 3, 31));
  EXPECT_EQ(Filho<QComboBox>(*w, "lcbConta")->currentText().toStdString(), "CAIXA LOJA");
  EXPECT_FALSE(Filho<QComboBox>(*w, "lcbConta")->isEnabled());
  // The window opens with the start on the day it was given, 31 March; moved back to the 1st, the
  // period covers the fixture's movements.
  Filho<QDateEdit>(*w, "dtpDataInicial")->setDate(QDate(2024, 3, 1));
  Filho<QLineEdit>(*w, "edtCaminho")->setText(QString::fromStdString(pasta_.string()));
  Foto(*w, "Form_Input_ExportaArquivoContabil.png");

  Filho<QRadioButton>(*w, "rbTipo2")->click();
  ui_->clear();
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Selecione a conta");
  // Still empty after the refusal, so no file was written without an account.
  EXPECT_TRUE(w->UltimoArquivo().empty());
  Filho<QCheckBox>(*w, "ckConta")->setChecked(true);
  EXPECT_TRUE(Filho<QComboBox>(*w, "lcbConta")->isEnabled());
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Arquivo Gerado com Sucesso!\r\n\r\n" + w->UltimoArquivo()) << "the file saved is named";
  EXPECT_EQ(std::filesystem::path(w->UltimoArquivo()).filename(), "ArquivoContabil_Duplicatas_010324_310324.txt");

  // The last click changes only the folder, so the message can be put down to the path alone.
  Filho<QLineEdit>(*w, "edtCaminho")->setText(QString::fromStdString((pasta_ / "nao-existe").string()));
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Caminho Inválido");
  w->close();
  QApplication::processEvents();
}

// This uses the base fixture on purpose, since it creates no financial account. The window then
// has nothing to offer in its list, and asking for the text names the missing account instead of
// saying "Selecione a conta".
TEST_F(JanelasArquivosFiscais, TheExportWindowSaysWhenTheCompanyHasNoAccount) {
  ui_->clear();
  auto* w = new TForm_Input_ExportaArquivoContabil(nullptr, Date(2024, 3, 31));
  // The window opens with no message over it; the account list says it, and there is none to tick.
  EXPECT_TRUE(ui_->boxes().empty());
  auto* contas = Filho<QComboBox>(*w, "lcbConta");
  EXPECT_EQ(contas->currentText(), QString());
  EXPECT_EQ(contas->placeholderText(), QStringLiteral("Não há conta cadastrada!"));
  EXPECT_FALSE(Filho<QCheckBox>(*w, "ckConta")->isEnabled());
  Filho<QRadioButton>(*w, "rbTipo2")->click();
  ui_->clear();
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Não há conta cadastrada!");
  w->close();
  QApplication::processEvents();
}

// A workbook of accounts as an accountant fills the template: lower-case headers, a valid row, one
// the company has, malformed codes, levels, dates and options, and a code repeated further down.
class ImportacaoPlanos : public ArquivosContabeis {
 protected:
  std::string Planilha() {
    using report::Value;
    // Eight rows, of which two survive: 1.01.003 and 1.01.004. The others fall out one by one:
    // 1.01.001 is already the company's, 10.01 and A.1 are malformed, 1.01.005 has options outside
    // the lists, 1.01.006 has a day that does not exist, and the last row repeats the first one's
    // code.
    report::TableSource linhas({"codigoplano", "nivel", "descricao", "datainclusao", "tipo", "ind_tipo",
                                "naturezaoperacao", "codigocontador"});
    auto linha = [&](const char* codigo, const char* nivel, const char* descricao, const char* data, const char* tipo,
                     const char* indTipo) {
      // The same nature and accountant's number in every row, so neither of them is ever the
      // reason for a refusal.
      linhas.Add({Value::Text(codigo), Value::Text(nivel), Value::Text(descricao), Value::Text(data), Value::Text(tipo),
                  Value::Text(indTipo), Value::Text("01 - Contas de ativo"), Value::Text("105")});
    };
    linha("1.01.003", "1", "Bancos", "5/3/24", "D", "S - Sintético");
    linha("1.01.001", "3", "CAIXA GERAL", "05/03/2024", "D", "A");
    linha("10.01", "1", "DEZ", "05/03/2024", "D", "A");
    linha("A.1", "1", "LETRA", "05/03/2024", "D", "A");
    linha("1.01.004", "10", "Aplicações", "05.03.2024", "C-Crédito", "A");
    linha("1.01.005", "2", "SEM TIPO", "05 03 2024", "X", "s");
    linha("1.01.006", "2", "DIA ERRADO", "31/02/2024", "X", "A");
    linha("1.01.003", "1", "BANCOS DE NOVO", "05/03/2024", "D", "A");
    std::vector<report::ExportColumn> colunas;
    for (const char* c : {"codigoplano", "nivel", "descricao", "datainclusao", "tipo", "ind_tipo", "naturezaoperacao",
                          "codigocontador"})
      colunas.push_back({c, ""});
    // A first sheet with nothing of use in it: the import has to find "Planos" by its name, since
    // taking the first sheet would give no accounts.
    report::TableSource outra({"X"});
    const std::string arquivo = (pasta_ / "planos.xlsx").string();
    report::WriteXlsxSheets({{"Leia-me", {{"X", ""}}, &outra}, {"Planos", colunas, &linhas}}, arquivo);
    return arquivo;
  }
  std::string Planos() {
    // One entry per account, sorted by code, so a whole chart compares as one text. The coalesce
    // matters: joining a null gives null and string_agg leaves nulls out, so an account without
    // the accountant's number would vanish from the list.
    return Owner("SELECT string_agg(pcc_ds_codigo_plano || ':' || pcc_cd_nivel || ':' || pcc_ds_plano_conta || ':' || "
                 "coalesce(pcc_cd_codigo_contador, 0) || ':' || pcc_dt_inclusao || ':' || pcc_fl_ind_tipo, ' ' ORDER BY "
                 "pcc_ds_codigo_plano) FROM public.plano_contas_contabil WHERE pcc_cd_empresa = " + e_);
  }
  // The day's import log, on whichever clock the test's process keeps (no login set a company's).
  std::string Log() {
    const std::string dia = "ERRO_IMPORTACAO_" + qv::data::Date::Hoje().Formata("dd_mm_yyyy");
    std::string texto;
    // Both possible names are read and joined; a file that is not there adds nothing.
    for (const char* sufixo : {".txt", "_MAQUINA.txt"})
      texto += qv::text::LeArquivo(qv::os::InstallRoot::Log() / (dia + sufixo)).value_or("");
    return texto;
  }
};

TEST_F(ImportacaoPlanos, ValidRowsAreSavedInOneBatchAfterTheQuestionAndTheRestLogged) {
  // A snapshot of the chart, compared again after the reading: ImportarExcel only returns the
  // accounts, and GravaPlanosContabeis is the step that writes them.
  const std::string antes = Planos();
  // The name goes into each line of the log, and the pattern at the end of this test looks for it.
  qv::core::Log::SetUsuario("ADMIN");
  std::vector<std::string> perguntas;
  auto planos = TPlanoContaContabilService::ImportarExcel(Planilha(), [&](const std::string& t) {
    perguntas.push_back(t);
    return true;
  });
  ASSERT_EQ(perguntas.size(), 1u);
  // Only the beginning is compared, as the path of the log follows the bracket.
  EXPECT_EQ(perguntas[0].rfind("A importação possui erro(s). Deseja continuar?\r\nVerifique o log (", 0), 0u);
  ASSERT_EQ(planos.size(), 2u);
  EXPECT_EQ(Planos(), antes) << "nothing is saved by the reading";
  GravaPlanosContabeis(planos);
  // What the import did to the two new rows: names in capitals with their accents kept, 5/3/24 and
  // 05.03.2024 both read as 2024-03-05, and the options cut down to their letter. CAIXA keeps its
  // old name, so the repeated code did not overwrite it.
  EXPECT_EQ(Planos(), "1.01.001:3:CAIXA:1105:2024-01-02:A 1.01.003:1:BANCOS:105:2024-03-05:S "
                      "1.01.004:10:APLICAÇÕES:105:2024-03-05:A 2.01.001:3:FORNECEDORES:3110:2024-01-02:A");

  const std::string log = Log();
  for (const char* trecho :
       {"Plano de Conta Contábil CAIXA GERAL duplicado", "======================================= 10.01 "
        "========================================", "======================================= A.1 ",
        "Plano de Conta Contábil BANCOS DE NOVO duplicado", "'31/02/2024' não é uma data válida"})
    EXPECT_NE(log.find(trecho), std::string::npos) << trecho << "\n" << log;
  std::size_t invalidos = 0;
  // Counts the occurrences by searching again from one past the last hit.
  for (std::size_t p = log.find("Campos Inválidos: Código Plano"); p != std::string::npos;
       p = log.find("Campos Inválidos: Código Plano", p + 1))
    ++invalidos;
  EXPECT_EQ(invalidos, 2u) << "10.01 and A.1";
  EXPECT_NE(log.find("Campos Inválidos: Tipo Indicador"), std::string::npos) << "\"s\" is no kind";
  // Every line: [dd/mm/yyyy][hh:mm:ss:zzz][user] and the text.
  qv::core::Log::SetUsuario("");
  static const std::regex linha(R"(^\[\d\d/\d\d/\d{4}\]\[\d\d:\d\d:\d\d:\d{3}\]\[ADMIN\][^\[])");
  std::size_t inicio = 0;
  // Takes the log one line feed at a time, so a rest without one is not looked at. The pattern
  // also wants a character after the user's name, so a line with the prefix and no text would
  // fail.
  for (std::size_t fim = log.find('\n'); fim != std::string::npos; inicio = fim + 1, fim = log.find('\n', inicio))
    EXPECT_TRUE(std::regex_search(log.substr(inicio, fim - inicio), linha)) << log.substr(inicio, fim - inicio);
}

TEST_F(ImportacaoPlanos, NoSavesNothingAndAFailingRowInTheBatchSavesNoneOfThem) {
  const std::string antes = Planos();
  // A No ends the import with the silent abort, which asks for no message, as the user chose to
  // stop.
  EXPECT_THROW(TPlanoContaContabilService::ImportarExcel(Planilha(), [](const std::string&) { return false; }),
               qv::core::SilentAbort);
  EXPECT_EQ(Planos(), antes);

  auto planos = TPlanoContaContabilService::ImportarExcel(Planilha(), [](const std::string&) { return true; });
  ASSERT_EQ(planos.size(), 2u);
  // Another workstation saves the second code meanwhile: the server refuses the batch whole.
  Owner("INSERT INTO public.plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, pcc_cd_plano_conta_pai, "
        "pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, pcc_ds_natureza_operacao, pcc_cd_empresa, "
        "pcc_fl_ind_tipo) VALUES ('1.01.004', 'OUTRA ESTAÇÃO', 1, 3, 'D', '2024-01-02', 'S', '01', " + e_ + ", 'A')");
  // Taken after the other workstation's row went in, so it is the state the refused batch must
  // leave behind. The colliding code is the second of the two: had the rows been saved one at a
  // time, 1.01.003 would already be there.
  const std::string meio = Planos();
  EXPECT_ANY_THROW(GravaPlanosContabeis(planos));
  EXPECT_EQ(Planos(), meio) << "1.01.003 is not saved alone";
}

// The refusals tested here come from the server, by its unique index and by the rows that use an
// account. The test therefore checks both the message the user sees and that the table is
// unchanged.
TEST_F(ArquivosContabeis, TheChartWindowRefusesARepeatedCodeAndAnAccountInUseAndOpensTheTemplate) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_PlanoContaContabil"));
  auto* w = new TForm_Cadastro_PlanoContaContabil;
  QString aberto;
  // Keeps the address instead of opening a browser.
  w->AbreEndereco = [&](const QString& e) { aberto = e; };
  w->resize(1024, 640);
  w->show();
  QApplication::processEvents();
  w->Pesquisar();
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 2);
  Foto(*w, "Form_Cadastro_PlanoContaContabil.png");

  Filho<QToolButton>(*w, "btnBaixarModelo")->click();
  EXPECT_EQ(aberto.toStdString(),
            "https://arquivos.quorvane.com.br/Quorvane/Templates/Exemplo+Importacao+Plano+Contas+Contabil.xlsx");

  // Editing FORNECEDORES to CAIXA's code: the server's index refuses it with the window's text.
  for (w->cdsPesquisa.First(); w->cdsPesquisa.FieldByName("CODIGOPLANO").AsString() != "2.01.001";) w->cdsPesquisa.Next();
  // The loop above stops on the wanted account and has no other end, so the account must be in the
  // list; the record count checked after the search sees to that.
  ui_->clear();
  Filho<QToolButton>(*w, "BT_EDITAR")->click();
  ASSERT_EQ(w->PageControl()->currentWidget(), w->AbaDados());
  auto* codigo = Filho<QLineEdit>(*w, "edtCodigoPlano");
  codigo->setText(QStringLiteral("1.01.001"));
  // setText does not raise textEdited, which Qt keeps for the user's own typing, so the signal is
  // sent by hand to make the window treat the code as typed.
  emit codigo->textEdited(codigo->text());
  std::vector<std::string> erros;
  // Errors are caught here while the save runs; the lambda writes to a local list, so it is
  // withdrawn straight after the click.
  qv::core::SetNotificador([&](qv::core::TMensagem, const std::string& m, const std::string&) { erros.push_back(m); });
  Filho<QToolButton>(*w, "btnSalvar")->click();
  qv::core::SetNotificador({});
  EXPECT_EQ(erros, std::vector<std::string>{"Código já utilizado, selecione outro código!"});
  EXPECT_EQ(w->PageControl()->currentWidget(), w->AbaDados()) << "the edit stays open";
  EXPECT_EQ(Owner("SELECT count(*) FROM public.plano_contas_contabil WHERE pcc_cd_empresa = " + e_ +
                  " AND pcc_ds_codigo_plano = '1.01.001'"),
            "1");
  // Yes to leaving the edit without saving, so that the window is back on its list for the next
  // part.
  ui_->answer(true);
  Filho<QToolButton>(*w, "btnCancelar")->click();

  // CAIXA is the financial account's accounting account: it stays.
  w->Pesquisar();
  for (w->cdsPesquisa.First(); w->cdsPesquisa.FieldByName("CODIGOPLANO").AsString() != "1.01.001";) w->cdsPesquisa.Next();
  ui_->clear();
  // Yes to the deletion itself, so that it gets as far as the check for use; the refusal is then
  // the last box shown.
  ui_->answer(true);
  Filho<QToolButton>(*w, "BT_EXCLUIR")->click();
  EXPECT_EQ(UltimaCaixa().rfind("Registro já utilizado, não é possível excluir esse registro", 0), 0u) << UltimaCaixa();
  EXPECT_EQ(Owner("SELECT count(*) FROM public.plano_contas_contabil WHERE pcc_cd_empresa = " + e_), "2");

  // An account only a CIAP entry uses stays as well.
  const std::string ativo = Owner(
      "INSERT INTO public.plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, pcc_cd_plano_conta_pai, "
      "pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, pcc_ds_natureza_operacao, pcc_cd_empresa, "
      "pcc_fl_ind_tipo, pcc_cd_codigo_contador) VALUES ('1.02.001', 'IMOBILIZADO', 1, 3, 'D', '2024-01-02', 'S', '01', " +
      e_ + ", 'A', 1201) RETURNING pcc_cd_pcc");
  // The new account is used by this entry alone, with no financial account or plan behind it, so a
  // refusal can only come from the CIAP.
  const std::string ciap = Owner("INSERT INTO public.ciap (cia_cd_empresa, cia_dt_movimento, cia_cd_plano_contabil) VALUES (" +
                                 e_ + ", '2024-03-01', " + ativo + ") RETURNING cia_cd_ciap");
  // The list was read before this account existed, so it is searched again for the walk to find
  // it.
  w->Pesquisar();
  for (w->cdsPesquisa.First(); w->cdsPesquisa.FieldByName("CODIGOPLANO").AsString() != "1.02.001";) w->cdsPesquisa.Next();
  ui_->clear();
  ui_->answer(true);
  Filho<QToolButton>(*w, "BT_EXCLUIR")->click();
  EXPECT_EQ(UltimaCaixa().rfind("Registro já utilizado, não é possível excluir esse registro", 0), 0u) << UltimaCaixa();
  EXPECT_EQ(Owner("SELECT count(*) FROM public.plano_contas_contabil WHERE pcc_cd_pcc = " + ativo), "1");
  Owner("DELETE FROM public.ciap WHERE cia_cd_ciap = " + ciap);
  w->close();
  QApplication::processEvents();
}

// The view reads as the session: another company's titles never reach the sheets, even unfiltered.
TEST_F(ArquivosContabeis, AnotherCompanysTitlesStayOutOfTheAccountingView) {
  const int outra = qvnettest::NovaEmpresa(1652000);
  const std::string o = std::to_string(outra);
  Owner(qvnettest::InsereRede(outra));
  Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + o + ", 'OUTRA LTDA', " + o +
        ") ON CONFLICT (emp_cd_empresa) DO NOTHING");
  // The other company's title deliberately names a person of this company, so the company of the
  // title itself is the one thing that tells the two apart.
  const std::string pessoa = Owner("SELECT min(pes_cd_pessoa) FROM public.pessoa WHERE pes_cd_empresa = " + e_);
  Owner("INSERT INTO public.titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
        "tre_ds_numero_titulo, tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber) VALUES (" + o + ", " +
        pessoa + ", '2024-04-10', 99, 'OUTRA-1', 'DE OUTRA', 'A', '2024-03-11')");
  qv::data::DataSet cds;
  qv::reports::TConsulta q;
  // Read over the session's connection, unlike the inserts, and with no condition on the company:
  // whatever keeps OUTRA-1 out is in the view or the session, not in this query.
  q.ExecutaRelatorio(cds, "SELECT duplicata_numero FROM public.alterdatalacamentomanual ORDER BY 1");
  std::vector<std::string> numeros;
  for (cds.First(); !cds.Eof(); cds.Next()) numeros.push_back(cds.Fields(0).AsString());
  EXPECT_EQ(numeros, (std::vector<std::string>{"NF123/1", "T-9"}));
}

// "Importar Arquivo" on the chart window: the workbook chosen, the question answered, the valid rows
// in the list.
TEST_F(ImportacaoPlanos, TheChartWindowImportsTheWorkbookAndListsTheSavedAccounts) {
  auto* w = new TForm_Cadastro_PlanoContaContabil;
  const QString arquivo = QString::fromStdString(Planilha());
  // The file choice and the question are replaced so that no dialog waits for a user.
  w->EscolheArquivo = [&] { return arquivo; };
  std::vector<std::string> perguntas;
  w->PerguntaImportacao = [&](const std::string& t) {
    perguntas.push_back(t);
    return true;
  };
  w->show();
  QApplication::processEvents();
  Filho<QToolButton>(*w, "btnImportarArquivo")->click();
  EXPECT_EQ(perguntas.size(), 1u);
  // The list was not searched by the test, so the window refreshed it by itself after saving.
  EXPECT_EQ(w->cdsPesquisa.RecordCount(), 4) << "the two of the fixture and the two valid rows";
  std::vector<std::string> codigos;
  for (w->cdsPesquisa.First(); !w->cdsPesquisa.Eof(); w->cdsPesquisa.Next())
    codigos.push_back(w->cdsPesquisa.FieldByName("CODIGOPLANO").AsString());
  // Sorted because the test fixes which accounts are listed and not their order.
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::string>{"1.01.001", "1.01.003", "1.01.004", "2.01.001"}));
  // Cancelling the file choice does nothing.
  w->EscolheArquivo = [] { return QString(); };
  Filho<QToolButton>(*w, "btnImportarArquivo")->click();
  // Still one: with no file chosen the import is not started, so it has nothing to ask.
  EXPECT_EQ(perguntas.size(), 1u);
  w->close();
  QApplication::processEvents();
}

// A workbook whose "Planos" sheet has a number in the last cell Excel allows: the block from A1 to it passes
// what the import lays out, and the window shows the refusal in the user's words, nothing saved.
TEST_F(ImportacaoPlanos, AWorkbookPastTheImportsBoundsIsRefusedWithItsMessage) {
  const std::string antes = Planos();
  const std::string arquivo = (pasta_ / "enorme.xlsx").string();
  // Two cells are enough. The block from A1 to XFD1048576 is 1,048,576 rows by 16,384 columns,
  // some 17 thousand million cells, from a tiny file; the limit has to be applied to the extent
  // before room is made for it.
  qv::text::GravaArquivo(arquivo, qvtest::LivroXlsx(qvtest::FolhaXlsx(
                                      R"(<row r="1"><c r="A1" t="inlineStr"><is><t>CODIGOPLANO</t></is></c></row>)"
                                      R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)")));
  auto* w = new TForm_Cadastro_PlanoContaContabil;
  w->EscolheArquivo = [&] { return QString::fromStdString(arquivo); };
  w->PerguntaImportacao = [](const std::string&) { return true; };
  std::vector<std::string> mostrados;
  // The import's exception arrives here through the window's error guard. AppError is caught first
  // to read its user message; anything else is stored with a mark that makes the comparison below
  // fail and show what came.
  qv::ui::setErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const qv::core::AppError& a) {
      mostrados.push_back(a.Mensagem());
    } catch (const std::exception& x) {
      mostrados.push_back(std::string("(not an AppError) ") + x.what());
    }
  });
  w->show();
  QApplication::processEvents();
  Filho<QToolButton>(*w, "btnImportarArquivo")->click();
  // Withdrawn because the handler writes to a list local to this test.
  qv::ui::setErrorHandler({});
  ASSERT_EQ(mostrados.size(), 1u);
  EXPECT_EQ(mostrados[0], "A planilha " + arquivo + " ocupa 1048576 linhas de 16384 colunas, mais que as 2000000 "
                          "células que esta importação lê.");
  EXPECT_EQ(Planos(), antes);
  w->close();
  QApplication::processEvents();
}

// The register workbook: the network's active products with a group, in pages by key.
class ExportacaoCadastro : public ArquivosContabeis {
 protected:
  // `n` active products of a group of the network, numbered from `primeiro`.
  void Produtos(int primeiro, int n) {
    // The external codes run from `primeiro` without gaps, so a test can check them by counting.
    // Price 10 and cost 5 give a markup of 100. The group is joined in from grupo_, which the test
    // has to fill first.
    Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_cd_codigo_externo, pro_fl_ativo, "
          "pro_cd_grupo, pro_vl_preco, pro_vl_custo) SELECT 'PRODUTO ' || i, " + e_ + ", " + e_ + ", i, 'S', " + grupo_ +
          ", 10, 5 FROM generate_series(" + std::to_string(primeiro) + ", " + std::to_string(primeiro + n - 1) + ") i");
  }
  std::string Exporta(const TOpcoesExportacaoDados& o, const std::function<void(const std::string&)>& p = {}) {
    return ExportaDados(o, pasta_.string(), p);
  }
  std::string grupo_;
};

// With every option at its default the workbook still has all its sheets, each with its header row
// alone. A program reading the workbook can therefore rely on the sheets and their columns being
// there whatever was asked for.
TEST_F(ExportacaoCadastro, EightSheetsInOrderEachWithItsHeaderAndTheLastOneSelected) {
  const std::string arquivo = Exporta({});
  EXPECT_EQ(std::filesystem::path(arquivo).parent_path(), pasta_);
  static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.xlsx$");
  EXPECT_TRUE(std::regex_match(std::filesystem::path(arquivo).filename().string(), guid)) << arquivo;
  EXPECT_EQ(report::FolhasPlanilha(arquivo),
            (std::vector<std::string>{"Grupo", "Setor", "Produto", "ProdutoSetor", "ProdutoInsumo", "Pessoa",
                                      "TituloReceber", "TituloPagar"}));
  // Counted from 0, so 7 is the eighth and last sheet.
  EXPECT_EQ(report::FolhaAtivaPlanilha(arquivo), 7) << "\"TituloPagar\" opens";
  const std::pair<const char*, std::size_t> larguras[] = {{"Grupo", 2}, {"Produto", 50}, {"ProdutoInsumo", 5},
                                                          {"Pessoa", 38}, {"TituloReceber", 13}, {"TituloPagar", 14}};
  for (const auto& [folha, colunas] : larguras) {
    const auto f = report::LePlanilha(arquivo, folha);
    ASSERT_EQ(f.size(), 1u) << folha << ": the header only with its option off";
    EXPECT_EQ(f[0].size(), colunas) << folha;
  }
  // Fixes the place of the markup column, which the product test below reads by its number.
  EXPECT_EQ(report::LePlanilha(arquivo, "Produto")[0][24].texto, "MARKUP");
}

// Pages go by key and not by offset. While rows are being added in between, an offset can repeat
// or skip products; going on from the last key read cannot, and the count of each code below
// checks that.
TEST_F(ExportacaoCadastro, ProductsComePageByPageEachOnceWhileAnotherWorkstationInserts) {
  grupo_ = Owner("INSERT INTO public.grupo (gru_ds_grupo, gru_cd_rede, gru_cd_codigo_externo) VALUES ('BEBIDAS', " + e_ +
                 ", 7) RETURNING gru_cd_grupo");
  // Added only if the code is missing, since the table is shared by all companies and may hold it
  // already. The key is then read back by the code, whichever row it came from.
  Owner("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) SELECT 995102, '5102', 'VENDA DE "
        "MERCADORIA ADQUIRIDA' WHERE NOT EXISTS (SELECT 1 FROM auxiliares.cfop WHERE cfo_ds_cfop = '5102')");
  const std::string cfop = Owner("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '5102' LIMIT 1");
  const std::string cst = Owner("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '00' LIMIT 1");
  ASSERT_FALSE(cfop.empty());
  ASSERT_FALSE(cst.empty());
  Produtos(1, 2000);
  // A product without a group and an inactive one stay out.
  Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_cd_codigo_externo, pro_fl_ativo) "
        "VALUES ('SEM GRUPO', " + e_ + ", " + e_ + ", 90001, 'S')");
  Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_cd_codigo_externo, pro_fl_ativo, "
        "pro_cd_grupo) VALUES ('INATIVO', " + e_ + ", " + e_ + ", 90002, 'N', " + grupo_ + ")");
  TOpcoesExportacaoDados o;
  o.produto = true;
  auto produtos = [&](const std::string& arquivo) {
    std::vector<std::vector<report::CelulaPlanilha>> f = report::LePlanilha(arquivo, "Produto");
    return f;
  };
  const auto exatos = produtos(Exporta(o));
  // The header and 2000 products. A full page cannot tell whether more follow, so an exact
  // multiple of the page size must still end properly.
  ASSERT_EQ(exatos.size(), 2001u) << "exactly 2000: two pages, the second empty";

  // The 2001st has cost 0 and no markup, a CFOP and a CST whose text must stay as typed.
  Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_cd_codigo_externo, pro_fl_ativo, "
        "pro_cd_grupo, pro_vl_preco, pro_vl_custo, pro_cd_cfopsaida, pro_cd_cstsaida) VALUES ('SEM CUSTO', " + e_ + ", " +
        e_ + ", 2001, 'S', " + grupo_ + ", 10, 0, " + cfop + ", " + cst + ")");
  int paginas = 0;
  // The progress callback is the test's way in between two pages: the first message about products
  // adds codes 5001 to 5003 from outside, while the export is under way.
  const auto f = produtos(Exporta(o, [&](const std::string& t) {
    if (t.rfind("Exportando dados de Produto: registro", 0) != 0) return;
    // Between the pages another workstation adds products.
    if (++paginas == 1) Produtos(5001, 3);
  }));
  EXPECT_EQ(paginas, 2) << "2001 products (and the three added) in two pages";
  std::map<long long, int> vistos;
  std::size_t semCusto = 0;
  // Starts after the header. That also makes row 0 free to mean "not found" for semCusto.
  for (std::size_t r = 1; r < f.size(); ++r) {
    ++vistos[static_cast<long long>(f[r][0].numero)];
    if (f[r][1].texto == "SEM CUSTO") semCusto = r;
  }
  for (long long c = 1; c <= 2001; ++c) EXPECT_EQ(vistos[c], 1) << c;
  // Covers the three products added meanwhile: whichever of them got into the file must be there
  // once. The loop above requires the first 2001 to be there.
  for (const auto& [c, n] : vistos) EXPECT_EQ(n, 1) << c;
  EXPECT_EQ(vistos.count(90001), 0u) << "no group";
  EXPECT_EQ(vistos.count(90002), 0u) << "inactive";
  ASSERT_NE(semCusto, 0u);
  EXPECT_EQ(f[0][10].texto, "CODGRUPO");
  // The sheet gives the group's external code, 7, and not its key in the table.
  EXPECT_DOUBLE_EQ(f[semCusto][10].numero, 7);
  EXPECT_DOUBLE_EQ(f[semCusto][24].numero, 100) << "cost 0 without markup";
  EXPECT_DOUBLE_EQ(f[1][24].numero, 100) << "(10 / 5 - 1) x 100";
  // As a number the CST "00" would turn into 0 and lose a digit, so both codes have to be text
  // cells.
  EXPECT_EQ(f[semCusto][13].tipo, report::CelulaPlanilha::Tipo::Texto);
  EXPECT_EQ(f[semCusto][13].texto, "5102");
  EXPECT_EQ(f[semCusto][17].tipo, report::CelulaPlanilha::Tipo::Texto);
  EXPECT_EQ(f[semCusto][17].texto, "00");
  EXPECT_EQ(f[semCusto][44].texto, "PRODUTO");
  // Only the product option is on, yet the group sheet has its header and one group: the products
  // refer to it by code and would otherwise point to nothing.
  EXPECT_EQ(report::LePlanilha(Exporta(o), "Grupo").size(), 2u) << "the product's group with the products";
}

TEST_F(ExportacaoCadastro, TheWindowMovesGroupWithProductAndExportsTheTitles) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Exportar_Dados"));
  auto* w = new TForm_Exportar_Dados;
  // Gives the test's folder in place of the folder dialog.
  w->EscolhePasta = [&](const QString&) { return QString::fromStdString(pasta_.string()); };
  w->show();
  QApplication::processEvents();
  // The two boxes are tied in both directions: ticking the product ticks its group, and unticking
  // the group unticks the product, so products cannot be asked for without their group.
  Filho<QCheckBox>(*w, "ckProduto")->setChecked(true);
  EXPECT_TRUE(Filho<QCheckBox>(*w, "ckGrupo")->isChecked());
  Filho<QCheckBox>(*w, "ckGrupo")->setChecked(false);
  EXPECT_FALSE(Filho<QCheckBox>(*w, "ckProduto")->isChecked());
  Filho<QCheckBox>(*w, "ckReceber")->setChecked(true);
  Filho<QCheckBox>(*w, "ckPagar")->setChecked(true);
  Foto(*w, "Form_Exportar_Dados.png");
  ui_->clear();
  // Answers the question that may follow the export; the last box must still be the one naming the
  // file.
  ui_->answer(true);
  Filho<QPushButton>(*w, "btnExportar")->click();
  EXPECT_EQ(UltimaCaixa(), "Arquivo gerado com sucesso!\r\n\r\n" + w->UltimoArquivo()) << "the file saved is named";
  ASSERT_FALSE(w->UltimoArquivo().empty());
  const auto receber = report::LePlanilha(w->UltimoArquivo(), "TituloReceber");
  // The header and T-9, the open receivable. The fixture's payable is already settled, so its
  // sheet keeps the header alone.
  ASSERT_EQ(receber.size(), 2u);
  EXPECT_EQ(receber[1][1].texto, "11.222.333/0001-81");
  EXPECT_EQ(receber[1][4].texto, "T-9");
  EXPECT_EQ(report::LePlanilha(w->UltimoArquivo(), "TituloPagar").size(), 1u) << "the one payable is paid, not open";
  w->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::arquivosfiscais
