// The cash closing report and the look-ups of the report dialogs against the local server and
// PostgreSQL: which shifts count, each filter, each caption piece, every look-up variant, and the
// time from "Confirmar" to the first page over 20,000 shifts.
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/report/DataReport.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reports/janelas/RelatoriosJanelas.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>

using namespace qv::reports;

namespace {

// A session whose company number is a plain field, so that SetUp can give each test a company of
// its own.
class Sessao : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  std::int64_t IDEmpresa() const override { return empresa; }
  std::int64_t empresa = 0;
};

struct PermiteTudo : qv::core::gui::IPermissao {
  bool VerificaPermissao(std::string_view, std::string_view, bool) override { return true; }
};

// Cancels every search window that opens while it lives, and counts them.
struct CancelaPesquisa {
  // A modal window holds the test inside its own event loop. The timer keeps firing there, which
  // is how the window gets cancelled from the same thread, so an instance must exist before the
  // look-up starts.
  CancelaPesquisa() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      // With no modal window, or one of another type, the cast gives null and the tick does
      // nothing.
      if (auto* j = qobject_cast<qv::core::gui::TForm_Pesquisa_v2*>(QApplication::activeModalWidget())) {
        ++abertas;
        j->Cancelar();
      }
    });
    timer.start();
  }
  QTimer timer;
  int abertas = 0;
};

}  // namespace

class RelatoriosServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_reports_janelas_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    static std::atomic<int> n{0};
    // Keeps the rows of parallel runs apart: each process gets a block of 20 numbers and n counts
    // the tests within it. Process id 12345 gives 900000 + 12345 * 20 + 1 = 1146901 for its first
    // test. A block holds 20 tests before it runs into the next, and ids that are 20000 apart
    // share one.
    empresa_ = 900000 + static_cast<std::int64_t>(getpid() % 20000) * 20 + (++n);
    // Works on the server object of con_'s session, which is why TearDown releases it before con_.
    sessao_ = std::make_unique<Sessao>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    qv::core::gui::SetPermissao(std::make_shared<PermiteTudo>());
    RegistraRelatorios();
    hub_ = std::make_unique<TForm_Base_Relatorio>();
    hub_->resize(1280, 800);
    hub_->show();
  }
  void TearDown() override {
    // env_ is still null if SetUp ended before a server was obtained; Sql would dereference it,
    // and there are no rows to remove.
    if (!env_) return;
    // Points at a dialog inside the hub's widget tree, so it is dropped before the hub is
    // destroyed.
    dialogo_ = nullptr;
    hub_.reset();
    const std::string e = std::to_string(empresa_);
    // A failing delete ends the cleaning but must not leave TearDown, since the releases below
    // still have to run.
    try {
      // The closings are found through their shifts, so they have to go first; once the shifts are
      // deleted, this subquery would match nothing.
      Sql("DELETE FROM caixa.fechamento_caixa WHERE fec_cd_caixa IN (SELECT cai_cd_caixa FROM caixa.caixa WHERE "
          "cai_cd_empresa = " + e + ")");
      Sql("DELETE FROM caixa.conferencia WHERE cnf_cd_empresa = " + e);
      Sql("DELETE FROM caixa.caixa WHERE cai_cd_empresa = " + e);
      Sql("DELETE FROM centro_custo WHERE cec_cd_empresa = " + e);
      // Terminals are inserted without a company, so they are recognised by the description prefix
      // that Pdv gives them, for example "T1146901".
      Sql("DELETE FROM pdv WHERE pdv_ds_pdv LIKE 'T" + e + "%'");
    } catch (...) {
    }
    sessao_.reset();
    // con_ owns the dao behind this pointer, so the pointer is cleared before con_ is released.
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Returns the first column of the first row, which is how the insert helpers read the key from
  // RETURNING. A statement that yields no rows gives an empty string.
  std::string Sql(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  // A terminal whose external code is unique to this test run.
  std::pair<std::string, std::string> Pdv(int n) {
    // The last digit numbers the terminal: company 1146901 with n = 1 gives 11469011. n has to
    // stay between 0 and 9, or the code would fall into the range of the next company.
    const std::string codigo = std::to_string(empresa_ * 10 + n);
    const std::string descricao = "T" + std::to_string(empresa_) + " CAIXA " + std::to_string(n);
    const std::string chave = Sql("INSERT INTO pdv (pdv_cd_codigo_externo, pdv_ds_pdv) VALUES (" + codigo + ", '" +
                                  descricao + "') RETURNING pdv_cd_pdv");
    // The key is for rows that refer to the terminal, the external code for what a user would type
    // into the dialog.
    return {chave, codigo};
  }
  // Each centre gets external code 1, so tests tell the centres apart by the key returned here.
  std::string Centro(const char* nome) {
    return Sql("INSERT INTO centro_custo (cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
               "cec_fl_fixo) VALUES (1, '" + std::string(nome) + "', 'S', " + std::to_string(empresa_) +
               ", 'N') RETURNING cec_cd_centro_custo");
  }
  // A closed shift with its stored closing (dinheiro, cheque, cartão, notas, despesas, sangrias,
  // suprimentos, espécie, carteira, transferência) and its conference's cost centre.
  void Turno(const std::string& pdv, int turno, const char* abertura, const char* fechamento, const char* consolidado,
             const std::string& valores, const std::string& centro) {
    // The shift goes in first because the two rows below need its key. consolidado, "S" or "N", is
    // written to all three rows, so they agree on whether the shift was consolidated.
    const std::string caixa =
        Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_ts_fechamento, "
            "cai_fl_status, cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '" + abertura + "', " +
            std::to_string(turno) + ", 1, '" + fechamento + "', 'F', '" + consolidado + "', " +
            std::to_string(empresa_) + ") RETURNING cai_cd_caixa");
    // valores is pasted in as a ready list and must hold ten numbers in the order of the columns
    // from fec_vl_dinheiro to fec_vl_transferencia_bancaria.
    Sql("INSERT INTO caixa.fechamento_caixa (fec_cd_caixa, fec_cd_operador, fec_vl_dinheiro, fec_vl_cheque, "
        "fec_vl_cartao, fec_vl_notas, fec_vl_despesas, fec_vl_sangrias, fec_vl_suprimentos, fec_vl_especie, "
        "fec_vl_carteira_digital, fec_vl_transferencia_bancaria, fec_fl_conferido) VALUES (" + caixa + ", 1, " +
        valores + ", '" + consolidado + "')");
    // This row is what ties the shift to a cost centre; neither of the other two carries one.
    Sql("INSERT INTO caixa.conferencia (cnf_cd_caixa, cnf_dt_edicao, cnf_cd_centro_custo, cnf_cd_empresa, "
        "cnf_fl_conferido, cnf_cd_operador) VALUES (" + caixa + ", now(), " + centro + ", " + std::to_string(empresa_) +
        ", '" + consolidado + "', 1)");
  }

  // Opens the dialog the way a user does, through the hub's bar. The result is null if no dialog
  // appeared, so callers assert on it before using Periodo, Marca or Confirma, which dereference
  // dialogo_.
  TForm_Rel_Declarativo* AbreFechamento() {
    hub_->findChild<QPushButton*>("nbiForm_Rel_FechamentoCaixa")->click();
    dialogo_ = hub_->findChild<TForm_Rel_Declarativo*>("Form_Rel_FechamentoCaixa");
    return dialogo_;
  }
  // Sets the closing period unless the names of another pair of date edits are given. Dates must
  // be written as dd/MM/yyyy: other text makes an invalid QDate, which setDate ignores, leaving
  // the earlier date in place.
  void Periodo(const char* inicio, const char* fim, const char* i = "dedtDataInicial", const char* f = "dedtDataFinal") {
    dialogo_->findChild<QDateEdit*>(i)->setDate(QDate::fromString(inicio, "dd/MM/yyyy"));
    dialogo_->findChild<QDateEdit*>(f)->setDate(QDate::fromString(fim, "dd/MM/yyyy"));
  }
  // Reads the report as soon as click() returns, so the hub must hold the new one by then. In the
  // text, cells are parted by " | ". If the hub shows no viewer of this type the result is empty,
  // and the searches for expected lines fail.
  std::string Confirma() {
    dialogo_->findChild<QPushButton*>("cxButton2")->click();
    auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub_->Report());
    return v ? report::LaidOutText(v->Relatorio().Montado()) : std::string();
  }
  void Marca(const char* caixa, bool on = true) { dialogo_->findChild<QCheckBox*>(caixa)->setChecked(on); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<Sessao> sessao_;
  // Records message boxes and waiting messages, which the look-up test reads back.
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<TForm_Base_Relatorio> hub_;
  TForm_Rel_Declarativo* dialogo_ = nullptr;
  std::int64_t empresa_ = 0;
};

TEST_F(RelatoriosServidorTest, CashClosingSumsTheConsolidatedShiftsOfThePeriodUnderEachFilter) {
  const auto [pdv1, codigo1] = Pdv(1);
  const auto [pdv2, codigo2] = Pdv(2);
  const std::string loja = Centro("LOJA"), deposito = Centro("DEPOSITO");
  Turno(pdv1, 1, "2024-05-10", "2024-05-10 18:00", "S", "100, 10, 20, 5, 3, 7, 2, 92, 4, 6", loja);
  // Opened the day before the period, closed at 23:30 of its last day.
  Turno(pdv2, 2, "2024-04-30", "2024-05-31 23:30", "S", "50, 1, 2, 3, 4, 5, 6, 47, 0.5, 0.25", deposito);
  // Inside the period but not consolidated: if it counted, Dinheiro would read 1150 instead of
  // 150.
  Turno(pdv1, 3, "2024-05-15", "2024-05-15 18:00", "N", "1000, 0, 0, 0, 0, 0, 0, 1000, 0, 0", loja);
  // Closed ten minutes after the period ends. Together with the shift closed at 23:30 on 31 May it
  // pins the limit: the whole last day counts and nothing after it.
  Turno(pdv1, 1, "2024-06-01", "2024-06-01 00:10", "S", "2000, 0, 0, 0, 0, 0, 0, 2000, 0, 0", loja);

  ASSERT_NE(AbreFechamento(), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  // Each line is the sum of the first two shifts, such as Dinheiro 100 + 50 = 150 and Total em
  // Espécie 92 + 47 = 139. Total em Documentos is 11 + 22 + 8 + 4.50 + 6.25 = 51.75, and adding
  // the 150 in cash gives the 201.75 of Total de Vendas.
  for (const char* linha :
       {"Movimento 01/05/2024 à 31/05/2024", "Dinheiro: | R$150,00", "Cheques: | R$11,00", "Cartão: | R$22,00",
        "Notas: | R$8,00", "Carteira Digital: | R$4,50", "Transf. Bancária: | R$6,25", "Total de Vendas : | R$201,75",
        "Sangria: | R$12,00", "Despesas: | R$7,00", "Suprimentos: | R$8,00", "Total em Espécie: | R$139,00",
        "Total em Documentos: | R$51,75"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // One terminal, looked up by its typed code.
  Marca("chkFiltrarPDV");
  // The last argument says whether the search button was used; false stands for a typed code.
  dialogo_->Pesquisa("chkFiltrarPDV", codigo1, false);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtPDV")->text().toStdString(), "T" + std::to_string(empresa_) + " CAIXA 1");
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento 01/05/2024 à 31/05/2024- PDV : T" + std::to_string(empresa_) + " CAIXA 1 "),
            std::string::npos)
      << t;
  // "0" looks nothing up and leaves the box empty, without a window.
  CancelaPesquisa janelas;
  dialogo_->Pesquisa("chkFiltrarPDV", "0", false);
  EXPECT_EQ(janelas.abertas, 0);
  EXPECT_EQ(dialogo_->Chave("chkFiltrarPDV"), 0);
  // Each filter is unticked before the next one is tried, so every expected sum comes from a
  // single filter.
  Marca("chkFiltrarPDV", false);

  Marca("chkFiltrarTurno");
  // Only the second terminal's shift has number 2, which leaves its 50 in cash.
  dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(2);
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$50,00"), std::string::npos) << "the sale at 23:30 of the last day counts\n" << t;
  EXPECT_NE(t.find("- Turno : 2 "), std::string::npos) << t;
  Marca("chkFiltrarTurno", false);

  Marca("cbFiltroCentroCusto");
  auto* centros = dialogo_->findChild<QComboBox*>("lcbCentroCusto");
  // The item is picked by its key, not its caption. findData gives -1 for an unknown key, which
  // would leave the combo without a selection.
  centros->setCurrentIndex(centros->findData(QVariant::fromValue(std::stoll(loja))));
  t = Confirma();
  // Three shifts belong to LOJA, but one is not consolidated and one closed in June, so only the
  // 100 of the first remains.
  EXPECT_NE(t.find("Dinheiro: | R$100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("- C.Custo : LOJA "), std::string::npos) << t;
  Marca("cbFiltroCentroCusto", false);

  // By the shift's opening day instead of its closing day.
  Marca("chkFiltraDataAberturaPdv");
  // The second shift opened on 30 April and closed on 31 May, so it is found by its opening day;
  // the first opened on 10 May and drops out.
  Periodo("01/04/2024", "30/04/2024", "dedtAberturaTurnoInicio", "dedtAberturaTurnoFinal");
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$50,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento 01/04/2024 à 30/04/2024 - (Abertura Turno)"), std::string::npos) << t;
  Marca("chkFiltraDataAberturaPdv", false);

  // A period without closings still prints its line of zeros.
  Periodo("01/01/2020", "31/01/2020");
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento 01/01/2020 à 31/01/2020"), std::string::npos) << t;
}

TEST_F(RelatoriosServidorTest, LookUpVariantsAsOneTable) {
  const auto [chave, codigo] = Pdv(1);
  const std::string nome = "T" + std::to_string(empresa_) + " CAIXA 1";
  // Ends in 9, while the only terminal this test creates ends in 1, so the code belongs to no
  // terminal of this run.
  const std::string ausente = std::to_string(empresa_ * 10 + 9);
  // This is the function that builds a filter definition, not the dialog's method of the same
  // name. Its first argument names the tick box, by which the dialog is later asked for key, code
  // and name. This variant keeps the defaults: a code that is not found opens the search window.
  auto busca = Pesquisa("cbBusca", "Filtrar Pdv", "edtBusca", "edtNomeBusca", "TPdv", "DESCRICAO");
  auto erro = Pesquisa("cbErro", "Filtrar Pdv", "edtErro", "edtNomeErro", "TPdv", "DESCRICAO");
  // Raises an AppError with the text below instead of opening the search window.
  erro.falha = FalhaPesquisa::ErroAtencao;
  erro.textoNaoEncontrado = "PDV não encontrado";
  auto limpa = Pesquisa("cbLimpa", "Filtrar Pdv", "edtLimpa", "edtNomeLimpa", "TPdv", "DESCRICAO");
  limpa.limpaAoCancelar = true;
  auto saida = Pesquisa("cbSaida", "Filtrar Pdv", "edtSaida", "edtNomeSaida", "TPdv", "DESCRICAO");
  // Looks up when the focus leaves the code edit, showing one text while it searches and another
  // when nothing is found.
  saida.porSaidaFoco = true;
  saida.textoNaoLocalizado = "PDV não localizado!";
  saida.textoEspera = "Pesquisando PDV...";
  auto mantem = Pesquisa("cbMantem", "Filtrar Pdv", "edtMantem", "edtNomeMantem", "TPdv", "DESCRICAO");
  mantem.mantemAoDesmarcar = true;
  const ReportDef def = DefRelatorio("TForm_Rel_TestePesquisa", "Teste")
                            .filtro(busca)
                            .filtro(erro)
                            .filtro(limpa)
                            .filtro(saida)
                            .filtro(mantem)
                            .build();
  // Built straight from the definition, without the hub or the registry.
  TForm_Rel_Declarativo d(def);

  // One row is one look-up: the state before it, how it was started, and what must be left
  // afterwards.
  struct Caso {
    const char* filtro;
    std::string texto;
    bool porBotao;
    bool antesPreenchido;  // the group holds the terminal before the look-up
    int janelas;           // search windows opened (and cancelled)
    bool erro;
    bool achado;           // the group holds the terminal after it
  };
  const std::vector<Caso> casos = {
      {"cbBusca", codigo, false, false, 0, false, true},   // found by its code
      {"cbBusca", ausente, false, false, 1, false, false}, // not found: the search window, cancelled
      {"cbBusca", "", true, true, 1, false, true},         // the button, cancelled: kept
      {"cbLimpa", "", true, true, 1, false, false},        // the button, cancelled: cleared
      {"cbErro", ausente, false, true, 0, true, false},    // not found: "Atenção", emptied
      {"cbErro", codigo, false, false, 0, false, true},
      {"cbBusca", "0", false, true, 0, false, false},      // "0": nothing, emptied
      {"cbBusca", "12a", false, true, 0, false, false},    // letters: nothing, emptied
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.filtro) + " '" + c.texto + "'");
    d.findChild<QCheckBox*>(c.filtro)->setChecked(true);
    // Filled before the window canceller exists; the code is a known one, so no search window
    // should open here.
    if (c.antesPreenchido) d.Pesquisa(c.filtro, codigo, false);
    // Created afresh for each case, so its count covers just the look-up under test.
    CancelaPesquisa janelas;
    // After the expected error the checks below still run, so they also show that the group was
    // emptied although the call threw.
    if (c.erro) {
      try {
        d.Pesquisa(c.filtro, c.texto, c.porBotao);
        ADD_FAILURE() << "no error";
      } catch (const qv::core::AppError& e) {
        EXPECT_NE(std::string(e.what()).find("PDV não encontrado"), std::string::npos) << e.what();
      }
    } else {
      d.Pesquisa(c.filtro, c.texto, c.porBotao);
    }
    EXPECT_EQ(janelas.abertas, c.janelas);
    // Key, code and name have to change together: either all three describe the terminal, or they
    // are 0 and two empty strings.
    EXPECT_EQ(d.Chave(c.filtro), c.achado ? std::stoll(chave) : 0);
    EXPECT_EQ(d.Codigo(c.filtro), c.achado ? codigo : "");
    EXPECT_EQ(d.Nome(c.filtro), c.achado ? nome : "");
    // Unticking clears code, name and key.
    d.findChild<QCheckBox*>(c.filtro)->setChecked(false);
    // Besides checking the clearing, this leaves the group blank, so the next case on the same
    // filter starts from nothing.
    EXPECT_EQ(d.Chave(c.filtro), 0);
    EXPECT_EQ(d.Codigo(c.filtro), "");
    EXPECT_EQ(d.Nome(c.filtro), "");
  }

  // Looked up as the focus leaves the code edit: found, or told so with the code kept and selected.
  d.show();
  // Widgets get and lose the keyboard focus only within the active window, and this look-up
  // depends on the focus leaving the edit.
  QApplication::setActiveWindow(&d);
  auto* edit = d.findChild<QLineEdit*>("edtSaida");
  d.findChild<QCheckBox*>("cbSaida")->setChecked(true);
  // Both codes go through the same edit, the known one first, so the second pass also shows that a
  // failed look-up drops the key found before.
  for (const auto& [texto, achou] : {std::pair{codigo, true}, std::pair{ausente, false}}) {
    // Forgets the waiting messages and boxes of the previous pass, so that the first log entry
    // read below belongs to this one.
    ui_->clear();
    CancelaPesquisa janelas;
    edit->setFocus();
    edit->setText(QString::fromStdString(texto));
    // Moving to another control is what starts the look-up; setting the text above does not take
    // the focus away.
    d.findChild<QCheckBox*>("cbBusca")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janelas.abertas, 0);
    EXPECT_EQ(d.Chave("cbSaida"), achou ? std::stoll(chave) : 0) << texto;
    EXPECT_EQ(ui_->waitLog().value(0), "show:Pesquisando PDV...");
    // The waiting message must be gone again whether the terminal was found or not.
    EXPECT_FALSE(ui_->waitVisible());
    if (!achou) {
      ASSERT_NE(ui_->lastBox(), nullptr);
      EXPECT_EQ(ui_->lastBox()->text, "PDV não localizado!");
      EXPECT_EQ(edit->text().toStdString(), ausente);
      EXPECT_EQ(QApplication::focusWidget(), edit);
    }
  }
  // Enter in the code edit looks the typed code up (the dialog lets the edit have it).
  d.findChild<QCheckBox*>("cbBusca")->setChecked(true);
  auto* editBusca = d.findChild<QLineEdit*>("edtBusca");
  editBusca->setFocus();
  editBusca->setText(QString::fromStdString(codigo));
  QTest::keyClick(editBusca, Qt::Key_Return);
  EXPECT_EQ(d.Chave("cbBusca"), std::stoll(chave));
  EXPECT_EQ(d.Nome("cbBusca"), nome);

  // Unticking keeps the choice where the dialog says so.
  d.findChild<QCheckBox*>("cbMantem")->setChecked(true);
  d.Pesquisa("cbMantem", codigo, false);
  // Unlike the filters in the table above, this one must still hold its key after being unticked.
  d.findChild<QCheckBox*>("cbMantem")->setChecked(false);
  EXPECT_EQ(d.Chave("cbMantem"), std::stoll(chave));
}

TEST_F(RelatoriosServidorTest, BenchmarkConfirmToFirstPageOver20000Shifts) {
  const auto [pdv, codigo] = Pdv(1);
  const std::string centro = Centro("LOJA");
  const std::string e = std::to_string(empresa_);
  // i % 31 spreads the shifts over 1 to 31 May and i % 3 + 1 over shift numbers 1 to 3: i = 30
  // gives 31 May and shift 1. Opening and closing use the same remainder, so each shift closes at
  // 18:00 on the day it opened and lies inside the period.
  Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_ts_fechamento, "
      "cai_fl_status, cai_fl_conferido, cai_cd_empresa) SELECT " + pdv + ", DATE '2024-05-01' + (i % 31), i % 3 + 1, "
      "1, TIMESTAMP '2024-05-01 18:00' + (i % 31) * INTERVAL '1 day', 'F', 'S', " + e +
      " FROM generate_series(1, 20000) i");
  // Selecting from the shifts just inserted gives each exactly one closing, with 1 in cash. One
  // statement per table replaces the 60,000 that Turno would need.
  Sql("INSERT INTO caixa.fechamento_caixa (fec_cd_caixa, fec_cd_operador, fec_vl_dinheiro, fec_vl_cheque, "
      "fec_vl_cartao, fec_vl_notas, fec_vl_despesas, fec_vl_sangrias, fec_vl_suprimentos, fec_vl_especie, "
      "fec_vl_carteira_digital, fec_vl_transferencia_bancaria, fec_fl_conferido) SELECT cai_cd_caixa, 1, 1, 1, 1, 1, "
      "0, 0, 0, 1, 0, 0, 'S' FROM caixa.caixa WHERE cai_cd_empresa = " + e);
  Sql("INSERT INTO caixa.conferencia (cnf_cd_caixa, cnf_dt_edicao, cnf_cd_centro_custo, cnf_cd_empresa, "
      "cnf_fl_conferido, cnf_cd_operador) SELECT cai_cd_caixa, now(), " + centro + ", " + e +
      ", 'S', 1 FROM caixa.caixa WHERE cai_cd_empresa = " + e);
  ASSERT_NE(AbreFechamento(), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::vector<qint64> tempos;
  std::string t;
  // Each time covers the click, the building of the report and the reading of its text, since
  // Confirma does all three.
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer relogio;
    relogio.start();
    t = Confirma();
    tempos.push_back(relogio.elapsed());
  }
  // 20,000 shifts with 1 in cash each: a lower sum would mean shifts left out, a higher one shifts
  // counted twice.
  EXPECT_NE(t.find("Dinheiro: | R$20.000,00"), std::string::npos) << t;
  // Once sorted, the third of the five times is the median, so a single slow run does not decide
  // the result: 900, 210, 200, 220 and 205 ms would give 210.
  std::sort(tempos.begin(), tempos.end());
  std::printf("Relação Caixa Consolidado, 20000 turnos: Confirmar até a primeira página, mediana %lld ms\n",
              static_cast<long long>(tempos[2]));
  EXPECT_LT(tempos[2], 3000);
}
