/*
 * Runs the look-up window from opening to closing and checks which object the caller gets back,
 * which queries were sent and what the user was told. PesquisaClasse takes ownership of a record
 * object and blocks until the window closes, so a test first queues the gateway's rows, then
 * leaves a script with QuandoAberta, and only then makes the call. A pick returns the same object,
 * loaded; a cancel destroys it and returns null, except in search-only mode. The later tests add
 * register windows, found by name in a shared registry, and the separate product search windows.
 */
#include "core/gui/Pesquisa.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Mapeamento.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/GuiTeste.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "platform/data/OrigemDados.h"
#include "platform/ui/TypingFocus.h"
#include "tests/support/DialogoSemResposta.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QWindow>

#include <chrono>
#include <deque>
#include <tuple>
#include <functional>
#include <memory>
#include <string>

namespace qv::core::gui {
namespace {

using teste::Contem;
using teste::Filho;
using teste::GatewayRoteiro;
using teste::QuandoAberta;

// Builds one field of the test class, all in the table "grupo". The property name is also the
// caption, except for DESCRICAO, which gets an accented one that the column list is checked
// against.
TCampos CampoGrupo(const char* prop, const char* coluna, TFieldType tipo, int size, bool chave = false) {
  TCampos c;
  c.SetNomeClasse("TGrupoTeste");
  c.SetNomeCampo(prop);
  // prop is a plain character pointer, so one side is made a std::string to compare the text and
  // not the addresses.
  c.SetDescricao(prop == std::string("DESCRICAO") ? "Descrição" : prop);
  c.SetNomeBancoDados(coluna);
  c.SetTipoCampo(tipo);
  c.SetTabela("grupo");
  c.SetSize(size);
  c.Setkey(chave);
  return c;
}

// The only mapped class is TGrupoTeste. Field order matters to the tests: a row such as {1,
// "Limpeza", 9} is code, description and network, and the code is the first entry in the window's
// column list.
class MapeamentoGrupo : public IMapeamento {
 public:
  std::vector<TCampos> GetCamposClasse(std::string_view nome) const override {
    if (nome != "TGrupoTeste") return {};
    return {CampoGrupo("CODIGO", "gru_cd_grupo", ftInteger, 0, true), CampoGrupo("DESCRICAO", "gru_ds_descricao", ftString, 40),
            CampoGrupo("CODREDE", "gru_cd_rede", ftInteger, 0)};
  }
  TProperty GetGeneratorClasse(std::string_view) const override { return {1, ""}; }
  bool ClasseMapeada(std::string_view nome) const override { return nome == "TGrupoTeste"; }
};

// The record handed to the look-up. Its optional flag turns true on destruction, which is how a
// test sees that a cancelled look-up freed the object it had been given.
class TGrupoTeste : public TClasseBase {
 public:
  explicit TGrupoTeste(bool* liberado = nullptr) : TClasseBase("TGrupoTeste"), liberado_(liberado) {}
  ~TGrupoTeste() override {
    if (liberado_) *liberado_ = true;
  }

 private:
  // Not owned; the flag must outlive the object.
  bool* liberado_;
};


// Puts the mapping and the scripted gateway in place for each test. The gateway is a member passed
// by address, so TearDown takes it out before the fixture goes. A test that wants the network
// filter sets it on its own record.
class PesquisaTest : public teste::GuiTeste {
 protected:
  void SetUp() override {
    GuiTeste::SetUp();
    SetMapeamento(std::make_shared<MapeamentoGrupo>());
    SetGatewaySQL(&gw_);
  }
  void TearDown() override {
    SetGatewaySQL(nullptr);
    SetMapeamento(nullptr);
    GuiTeste::TearDown();
  }
  GatewayRoteiro gw_;
};

TEST_F(PesquisaTest, ConfirmLoadsThePickedRecordAndKeepsFixedFilters) {
  auto grupo = std::make_unique<TGrupoTeste>();
  // Kept to compare addresses later, once ownership has moved into the look-up.
  TClasseBase* dado = grupo.get();
  // The last argument makes this filter fixed: it goes into all three queries. The one on
  // DESCRICAO, set without it, serves only the search made at opening.
  grupo->SetFiltro("CODREDE", tcIgual, Variant(9), {}, true);
  grupo->SetFiltro("DESCRICAO", tcLike, Variant("Limp"));
  // Answers in the order they are used: the search at opening, the search for "Beb", and the read
  // of the chosen row.
  gw_.respostas.push_back({{1, "Limpeza", 9}});
  gw_.respostas.push_back({{2, "Bebidas", 9}, {3, "Bebidas Quentes", 9}});
  gw_.respostas.push_back({{3, "Bebidas Quentes", 9}});
  API::TelaEspera(true, "Carregando");

  QuandoAberta(
      [&](TForm_Pesquisa_v2& janela) {
        EXPECT_FALSE(ui_->waitVisible()) << "the look-up closes the wait window first";
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Grupos"));
        auto* campo = Filho<QComboBox>(janela, "cmbCampo");
        EXPECT_EQ(campo->currentText(), QStringLiteral("Descrição"));
        Filho<QLineEdit>(janela, "edtPesquisa")->setText(QStringLiteral("Beb"));
        Filho<QPushButton>(janela, "btnPesquisar")->click();
        auto* grid = Filho<QTableView>(janela, "cxGrid1");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The second row is taken on purpose: a look-up that always returned the first would load
        // code 2 and not 3.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        Filho<QPushButton>(janela, "btnConfirmar")->click();
      },
      [&] { return gw_.consultas.size() >= 1; });
  // The last two arguments ask for a window that can confirm and for a search as soon as it opens.
  auto escolhido = TPesquisa::PesquisaClasse(std::move(grupo), nullptr, "Grupos", false, true);

  ASSERT_EQ(escolhido.get(), dado) << "the given object comes back, loaded";
  EXPECT_EQ(escolhido->GetCampo("CODIGO").AsString(), "3");
  EXPECT_EQ(escolhido->GetCampo("DESCRICAO").AsString(), "Bebidas Quentes");
  ASSERT_EQ(gw_.consultas.size(), 3u);
  // At opening the caller's filters hold; the window's own search keeps only the fixed one.
  EXPECT_TRUE(Contem(gw_.consultas[0], "%Limp%"));
  EXPECT_TRUE(Contem(gw_.consultas[0], "gru_cd_rede"));
  EXPECT_FALSE(Contem(gw_.consultas[1], "%Limp%"));
  EXPECT_TRUE(Contem(gw_.consultas[1], "%Beb%"));
  EXPECT_TRUE(Contem(gw_.consultas[1], "gru_cd_rede"));
  // The chosen row is read again from the server by its key, so the record is loaded in full and
  // not copied from the grid.
  EXPECT_TRUE(Contem(gw_.consultas[2], "gru_cd_grupo"));
  EXPECT_TRUE(Contem(gw_.consultas[2], "gru_cd_rede")) << "the read of the pick keeps the fixed filter";
}

// A look-up opened from a window's field, a row chosen and confirmed: the window that opened it is active
// again, its field holds the focus, so the keys a person types next (its "Alt+S" for "Salvar", whose context
// is that window) reach it. A screen with no window manager activated nothing once the look-up closed.
TEST_F(PesquisaTest, AfterALookUpClosesTheWindowThatOpenedItTakesTheKeysAgain) {
  // The focus rules the program runs every window under.
  qv::ui::typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  // An ordinary window with a field and a button whose caption gives it the Alt+S shortcut.
  QWidget janela;
  auto* coluna = new QVBoxLayout(&janela);
  auto* campo = new QLineEdit;
  auto* salvar = new QPushButton(QStringLiteral("&Salvar"));
  coluna->addWidget(campo);
  coluna->addWidget(salvar);
  janela.show();
  janela.activateWindow();
  campo->setFocus();
  QApplication::processEvents();
  // The starting state must hold before the look-up opens, otherwise the checks after it would
  // prove nothing.
  ASSERT_EQ(QApplication::activeWindow(), &janela);
  // One row for the search and the same row again for the read of the pick.
  gw_.respostas.push_back({{1, "Limpeza", 9}});
  gw_.respostas.push_back({{1, "Limpeza", 9}});
  QuandoAberta(
      [](TForm_Pesquisa_v2& pesquisa) {
        Filho<QLineEdit>(pesquisa, "edtPesquisa")->setText(QStringLiteral("Limp"));
        Filho<QPushButton>(pesquisa, "btnPesquisar")->click();
        auto* grid = Filho<QTableView>(pesquisa, "cxGrid1");
        ASSERT_EQ(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        Filho<QPushButton>(pesquisa, "btnConfirmar")->click();
      });
  auto escolhido = TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>());
  ASSERT_NE(escolhido, nullptr);
  // Activation and focus changes arrive as events, so they are let through before looking.
  QApplication::processEvents();
  // Where a person's keys go: the window the screen has active, the widget it holds the focus in.
  EXPECT_EQ(QApplication::activeWindow(), &janela);
  EXPECT_EQ(QApplication::focusWidget(), campo);
  // Checked apart from the active window because it is what the platform layer believes, and key
  // presses are sent by it.
  EXPECT_EQ(QGuiApplication::focusWindow(), janela.windowHandle()) << "no window takes the keys";
}

TEST_F(PesquisaTest, CancelFreesTheObjectAndReturnsNothing) {
  bool liberado = false;
  // Closed by its button before any search, so the gateway must have seen nothing.
  QuandoAberta([](TForm_Pesquisa_v2& janela) { Filho<QPushButton>(janela, "btnCancelar")->click(); });
  // The object exists only in this call; the flag is the sole way left to know what became of it.
  auto r = TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>(&liberado));
  EXPECT_EQ(r, nullptr);
  EXPECT_TRUE(liberado);
  EXPECT_TRUE(gw_.consultas.empty()) << "no search at opening unless asked";
}

TEST_F(PesquisaTest, ALookUpNobodyAnswersFailsTheTestNamingItAndIsCancelled) {
  // A window test whose look-up opens a search it does not expect: the test fails and goes on, it does
  // not wait for the search forever.
  const qvtest::PrazoDialogoSemResposta prazo(std::chrono::milliseconds(300));
  bool liberado = false;
  std::unique_ptr<TClasseBase> r;
  // Collects the failures raised inside the call, so that the expected one is checked here instead
  // of failing this test.
  const auto falhas = qvtest::FalhasDurante(
      [&] { r = TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>(&liberado), nullptr, "Grupos"); });
  ASSERT_EQ(falhas.size(), 1u);
  // The message must carry both the window's class and its title, so that whoever reads it knows
  // which look-up was left open.
  EXPECT_NE(falhas[0].find("TForm_Pesquisa_v2 \"Grupos\""), std::string::npos) << falhas[0];
  // After the deadline the window ends as if cancelled: null comes back and the object is freed.
  EXPECT_EQ(r, nullptr);
  EXPECT_TRUE(liberado);
}

TEST_F(PesquisaTest, SearchOnlyHasNoConfirmAndReturnsTheObjectUntouched) {
  auto grupo = std::make_unique<TGrupoTeste>();
  // A value to recognise: had the row "Outro" been loaded into the record, this text would be
  // gone.
  grupo->SetCampo("DESCRICAO", "original");
  TClasseBase* dado = grupo.get();
  gw_.respostas.push_back({{5, "Outro", 9}});
  QuandoAberta([](TForm_Pesquisa_v2& janela) {
    EXPECT_FALSE(Filho<QPushButton>(janela, "btnConfirmar")->isVisible());
    auto* grid = Filho<QTableView>(janela, "cxGrid1");
    Filho<QPushButton>(janela, "btnPesquisar")->click();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    janela.Confirmar();  // ignored in search-only mode
    EXPECT_TRUE(janela.isVisible());
    // In search-only mode closing the window is no cancel: the caller gets its object back.
    janela.reject();
  });
  // Fourth argument true for search only, fifth false for no search at opening.
  auto r = TPesquisa::PesquisaClasse(std::move(grupo), nullptr, {}, true, false);
  ASSERT_EQ(r.get(), dado);
  EXPECT_EQ(r->GetCampo("DESCRICAO").AsString(), "original");
}

TEST_F(PesquisaTest, NumberColumnWithTextFindsNothingWithoutAskingTheServer) {
  QuandoAberta([&](TForm_Pesquisa_v2& janela) {
    // The user picks the code's column, as a click on the list picks it.
    auto* coluna = Filho<QComboBox>(janela, "cmbCampo");
    coluna->setCurrentIndex(0);  // CODIGO
    // Changing the index from code does not send activated, the signal of a choice made by the
    // user, so it is sent here.
    emit coluna->activated(0);
    Filho<QLineEdit>(janela, "edtPesquisa")->setText(QStringLiteral("abc"));
    // Text can match no number, so the search reports false and no query goes out.
    EXPECT_FALSE(janela.Pesquisar());
    EXPECT_TRUE(gw_.consultas.empty());
    Filho<QLineEdit>(janela, "edtPesquisa")->setText(QStringLiteral("12"));
    // Queued only now: the search for "abc" must not need an answer.
    gw_.respostas.push_back({{12, "Doze", 9}});
    EXPECT_TRUE(janela.Pesquisar());
    ASSERT_EQ(gw_.consultas.size(), 1u);
    EXPECT_TRUE(Contem(gw_.consultas[0], "12"));
    EXPECT_FALSE(Contem(gw_.consultas[0], "LIKE")) << "numbers are compared by equality";
    janela.reject();
  });
  TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>());
}

// Until the user picks a column, what was typed tells it: digits search the code, a name the first
// column of text; the list shows the column searched.
TEST_F(PesquisaTest, TheTypedTextTellsTheColumnUntilTheUserPicksOne) {
  // One window, two searches in a row, to show that the column is worked out afresh each time as
  // long as the user has not picked one: "12" leads to CODIGO, then "Beb" to DESCRICAO.
  QuandoAberta([&](TForm_Pesquisa_v2& janela) {
    auto* coluna = Filho<QComboBox>(janela, "cmbCampo");
    auto* texto = Filho<QLineEdit>(janela, "edtPesquisa");
    texto->setText(QStringLiteral("12"));
    gw_.respostas.push_back({{12, "Doze", 9}});
    EXPECT_TRUE(janela.Pesquisar());
    // The entry's data is the property name, which stays the same whatever caption is shown.
    EXPECT_EQ(coluna->currentData().toString(), QStringLiteral("CODIGO"));
    texto->setText(QStringLiteral("Beb"));
    gw_.respostas.push_back({{2, "Bebidas", 9}});
    EXPECT_TRUE(janela.Pesquisar());
    EXPECT_EQ(coluna->currentData().toString(), QStringLiteral("DESCRICAO"));
    ASSERT_EQ(gw_.consultas.size(), 2u);
    EXPECT_FALSE(Contem(gw_.consultas[0], "LIKE")) << "a code is compared by equality";
    EXPECT_TRUE(Contem(gw_.consultas[1], "%Beb%"));
    janela.reject();
  });
  TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>());
}

TEST_F(PesquisaTest, OverACopyOfADatasetFiltersInMemoryAndCopiesThePick) {
  // The rows live in memory; the fields have to be defined before CreateDataSet, and each row is
  // opened with Append and kept with Post.
  qv::data::DataSet origem;
  origem.AddFieldDef("CODIGO", ftInteger);
  origem.AddFieldDef("DESCRICAO", ftString, 40);
  origem.CreateDataSet();
  for (auto [codigo, nome] : {std::pair{1, "Arroz"}, std::pair{2, "Feijão"}, std::pair{3, "Farinha"}}) {
    origem.Append();
    origem.FieldByName("CODIGO").SetValue(codigo);
    origem.FieldByName("DESCRICAO").SetValue(nome);
    origem.Post();
  }
  QuandoAberta([](TForm_Pesquisa_v2& janela) {
    // Lower case on purpose: "fa" must find "Farinha", and neither "Feijão" nor "Arroz" contains
    // it.
    Filho<QLineEdit>(janela, "edtPesquisa")->setText(QStringLiteral("fa"));
    Filho<QPushButton>(janela, "btnPesquisar")->click();
    auto* grid = Filho<QTableView>(janela, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    Filho<QPushButton>(janela, "btnConfirmar")->click();
  });
  // Given a dataset, the look-up searches it instead of the server.
  auto r = TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>(), &origem);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetCampo("DESCRICAO").AsString(), "Farinha");
  // Even the pick is filled from the dataset's row, with no read by key.
  EXPECT_TRUE(gw_.consultas.empty());
  EXPECT_EQ(origem.RecordCount(), 3) << "the caller's dataset is not touched";
}

// A code written as text, digits with its separators ("01.06", the federal list of services' item; a
// CFOP's "1.102") or after a state's letters ("MG029999"), searches the column of text that holds such
// codes, not the name.
TEST_F(PesquisaTest, DigitsWithSeparatorsSearchTheCodeKeptAsText) {
  // Three columns, so that there are two of text to choose between: NUMERO, which holds codes, and
  // DESCRICAO, which holds names.
  qv::data::DataSet origem;
  origem.AddFieldDef("CODIGO", ftInteger);
  origem.AddFieldDef("NUMERO", ftString, 10);
  origem.AddFieldDef("DESCRICAO", ftString, 60);
  origem.CreateDataSet();
  for (auto [codigo, numero, nome] : {std::tuple{1, "01.05", "Licenciamento de programas de computação"},
                                      std::tuple{2, "01.06", "Assessoria e consultoria em informática"},
                                      std::tuple{3, "MG029999", "Outros débitos (ajuste de apuração de Minas Gerais)"}}) {
    origem.Append();
    origem.FieldByName("CODIGO").SetValue(codigo);
    origem.FieldByName("NUMERO").SetValue(numero);
    origem.FieldByName("DESCRICAO").SetValue(nome);
    origem.Post();
  }
  QuandoAberta([](TForm_Pesquisa_v2& janela) {
    // Letters followed by digits could pass for a name; the column shown afterwards tells that it
    // was taken for a code.
    Filho<QLineEdit>(janela, "edtPesquisa")->setText(QStringLiteral("MG029999"));
    Filho<QPushButton>(janela, "btnPesquisar")->click();
    EXPECT_EQ(Filho<QComboBox>(janela, "cmbCampo")->currentData().toString(), QStringLiteral("NUMERO"));
    EXPECT_EQ(Filho<QTableView>(janela, "cxGrid1")->model()->rowCount(), 1);
    Filho<QLineEdit>(janela, "edtPesquisa")->setText(QStringLiteral("01.06"));
    Filho<QPushButton>(janela, "btnPesquisar")->click();
    EXPECT_EQ(Filho<QComboBox>(janela, "cmbCampo")->currentData().toString(), QStringLiteral("NUMERO"));
    auto* grid = Filho<QTableView>(janela, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    Filho<QPushButton>(janela, "btnConfirmar")->click();
  });
  auto r = TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>(), &origem);
  ASSERT_NE(r, nullptr);
  // The row of "01.06" has CODIGO 2, so the right row was picked by its text code.
  EXPECT_EQ(r->GetCampo("CODIGO").AsInteger(), 2);
}

// A register window reduced to what "Incluir Novo" needs from it. It carries Q_OBJECT so that its
// slot can be called by name and findChild can tell its type.
class TForm_Cadastro_GrupoTeste : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_GrupoTeste(QWidget* dono) : QWidget(dono) {}
  // Static because the look-up creates and destroys the window; the count must survive it. Tests
  // set it back to 0 first.
  static inline int inseridos = 0;

 public slots:
  void BT_INSERIRClick() { ++inseridos; }
};

TEST_F(PesquisaTest, IncluirNovoOpensTheRegisterOfTheClassOnANewRecord) {
  // Two registrations are needed: how to create a window of this name, and which window registers
  // records of this class.
  TRegistroJanelas::Registra<TForm_Cadastro_GrupoTeste>("TForm_Cadastro_GrupoTeste");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TGrupoTeste", "TForm_Cadastro_GrupoTeste");
  TForm_Cadastro_GrupoTeste::inseridos = 0;
  QuandoAberta([&](TForm_Pesquisa_v2& janela) {
    auto* incluir = Filho<QPushButton>(janela, "btnIncluir");
    EXPECT_EQ(incluir->text(), QStringLiteral("Incluir Novo"));
    EXPECT_TRUE(incluir->isEnabled());
    incluir->click();
    // The register is created as a child of the look-up, so it goes away with it.
    EXPECT_NE(janela.findChild<TForm_Cadastro_GrupoTeste*>(), nullptr);
    janela.reject();
  });
  TPesquisa::PesquisaClasse(std::make_unique<TGrupoTeste>());
  EXPECT_EQ(TForm_Cadastro_GrupoTeste::inseridos, 1);
  // Opening the register asks leave first, under the window's name without its leading T, and with
  // a message to the user if refused (the "/msg" ending).
  EXPECT_NE(std::find(permissao_->pedidos.begin(), permissao_->pedidos.end(), "Form_Cadastro_GrupoTeste/Consultar/msg"),
            permissao_->pedidos.end());
  // The registry outlives the test, so the entry is taken out for the tests that follow.
  TRegistroJanelas::Remove("TForm_Cadastro_GrupoTeste");
}

// A register window that saves a new row at once, as a user would have typed it.
class TForm_Cadastro_GrupoIncluido : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_GrupoIncluido(QWidget* dono) : QWidget(dono) {}
  // Answers with the code of the row just saved. 77 is then the code the look-up reads back and
  // the code expected in the box in the test of the empty list.
  Q_INVOKABLE qlonglong IncluiNovo() { return 77; }
};

// A look-up narrowed by its caller says what it lists, in it; a row included there that its filters
// do not take is said to be out of it, where the look-up went on listing without it.
TEST_F(PesquisaTest, ANarrowedLookUpSaysWhatItListsAndWhyARowIncludedThereIsNotPicked) {
  TRegistroJanelas::Registra<TForm_Cadastro_GrupoIncluido>("TForm_Cadastro_GrupoIncluido");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TGrupoTeste", "TForm_Cadastro_GrupoIncluido");
  auto grupo = std::make_unique<TGrupoTeste>();
  // The filter that narrows the look-up; the new row, read under it, is not found.
  grupo->SetFiltro("CODREDE", tcIgual, Variant(9), {}, true);
  gw_.respostas.push_back({});  // the read of the new row under the caller's filters: none
  gw_.respostas.push_back({});  // the search that follows
  QuandoAberta([&](TForm_Pesquisa_v2& janela) {
    auto* descricao = Filho<QLabel>(janela, "lblDescricao");
    EXPECT_TRUE(descricao->isVisible());
    // The title passed by the caller is put after "Pesquisa de".
    EXPECT_EQ(descricao->text(), QStringLiteral("Pesquisa de Grupos da rede"));
    // The register answers 77 at once; the read of 77 brings no row, so the look-up stays open and
    // lists again.
    Filho<QPushButton>(janela, "btnIncluir")->click();
    EXPECT_TRUE(janela.isVisible()) << "nothing to pick: the look-up stays";
    janela.reject();
  });
  // The script ends in a reject, so nothing is returned.
  EXPECT_EQ(TPesquisa::PesquisaClasse(std::move(grupo), nullptr, "Grupos da rede"), nullptr);
  ASSERT_NE(ui_->lastBox(), nullptr);
  // The message ends with the caller's title, its first letter made lower case to fit the
  // sentence.
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "O cadastro foi incluído, mas não pode ser escolhido aqui: esta pesquisa lista só grupos da rede.");
  TRegistroJanelas::Remove("TForm_Cadastro_GrupoIncluido");
}

// A box whose register's list is still empty says so and, pressed, offers to register a row in the
// register's window; the row saved is in the box, chosen. Said No, nothing opens; a list of rows opens
// as any list does.
TEST_F(PesquisaTest, AnEmptyListOffersToRegisterItsFirstRowAndChoosesIt) {
  TRegistroJanelas::Registra<TForm_Cadastro_GrupoIncluido>("TForm_Cadastro_GrupoIncluido");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TGrupoTeste", "TForm_Cadastro_GrupoIncluido");
  // The list behind the box starts with its columns and no rows.
  qv::data::DataSet lista;
  lista.AddFieldDef("CODIGO", ftInteger);
  lista.AddFieldDef("DESCRICAO", ftString, 40);
  lista.CreateDataSet();
  int lidas = 0;
  // Tells the dataset where its rows come from. The function is run when the list must be read
  // again, and lidas counts how often that happens.
  qv::data::DefineOrigem(lista, "TGrupoTeste", 0, [&lidas](qv::data::DataSet& d) {
    ++lidas;
    // Emptied first, so that reading again replaces the rows instead of adding to them.
    d.EmptyDataSet();
    d.Append();
    d.FieldByName("CODIGO").SetValue(Variant(77));
    d.FieldByName("DESCRICAO").SetValue(Variant("GRUPO NOVO"));
    d.Post();
  });
  QWidget janela;
  auto* caixa = new QComboBox(&janela);
  // The blank entry means no choice. It is why an empty list counts 1 below and why one registered
  // row makes it 2.
  caixa->addItem(QString());
  ListaNaCaixa(caixa, lista);
  janela.show();
  EXPECT_EQ(caixa->count(), 1);
  EXPECT_EQ(caixa->toolTip(), QStringLiteral("Nada cadastrado nesta lista ainda: clique nela para incluir um cadastro."));
  int escolhas = 0;
  // This signal is for choices by the user; windows that react to it must also hear of the row
  // chosen for them after registering.
  QObject::connect(caixa, &QComboBox::activated, [&escolhas] { ++escolhas; });
  // The answer is set before the click because the question is asked, and answered, during it.
  ui_->answer(false);
  QTest::mouseClick(caixa, Qt::LeftButton);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Question);
  EXPECT_EQ(lidas, 0) << "said No: nothing registered";
  ui_->answer(true);
  // The keyboard's way to open a box, so both the mouse and the keyboard are shown to lead to the
  // offer.
  QTest::keyClick(caixa, Qt::Key_F4);
  EXPECT_EQ(lidas, 1);
  ASSERT_EQ(caixa->count(), 2);
  EXPECT_EQ(caixa->currentText(), QStringLiteral("GRUPO NOVO"));
  EXPECT_EQ(caixa->currentData().toLongLong(), 77);
  EXPECT_EQ(escolhas, 1) << "chosen as a user chooses";
  // With a row in the list the hint no longer applies and is removed.
  EXPECT_EQ(caixa->toolTip(), QString());
  TRegistroJanelas::Remove("TForm_Cadastro_GrupoIncluido");
}

// Plays both product search windows. It implements the interface through which the look-up hands
// over the object and, after closing, reads the answer and the object to return; roteiro decides
// what the user does in it.
class TForm_Pesquisa_Produto_Teste : public QDialog, public IJanelaPesquisaClasse {
 public:
  explicit TForm_Pesquisa_Produto_Teste(QWidget* dono) : QDialog(dono) {}
  void SetObjetoPesquisaClasse(TClasseBase* objeto) override { objeto_ = objeto; }
  TRespostaForm Resposta() const override { return resposta_; }
  TClasseBase* Retorno() const override { return retorno_; }
  // Static because the window is created through the registry, where a test cannot reach it; it
  // must be set before each search.
  static inline std::function<void(TForm_Pesquisa_Produto_Teste&)> roteiro;
  // Fills the given object itself and returns that same pointer. Answer and object are set before
  // accept, since the caller reads them once the window has closed.
  void Escolhe() {
    objeto_->SetCampo("DESCRICAO", "Escolhido");
    retorno_ = objeto_;
    resposta_ = rfConfirma;
    accept();
  }
  void Cancela() {
    resposta_ = rfCancelar;
    reject();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    // Put off until the event loop runs again, as closing the dialog from inside its own show
    // would come before the loop that waits for it. Tied to this window, the timer is dropped if
    // the window is destroyed.
    QTimer::singleShot(0, this, [this] { roteiro(*this); });
  }

 private:
  TClasseBase* objeto_ = nullptr;
  TClasseBase* retorno_ = nullptr;
  // Stays at rfNenhuma when the window is closed with neither Escolhe nor Cancela, the case tried
  // at the end of the test below.
  TRespostaForm resposta_ = rfNenhuma;
};

TEST_F(PesquisaTest, ProductSearchWindowsAnswerTheGivenProductOrNothing) {
  // No product window is registered yet, and that is an error rather than a silent null.
  EXPECT_THROW(TPesquisa::PesquisaClasseProduto(std::make_unique<TGrupoTeste>()), AppError);
  // The same class under both names, one for each of the two search functions.
  for (const char* nome : {"TForm_Pesquisa_Produto", "TForm_Pesquisa_Produto_Ordem_Servico"})
    TRegistroJanelas::Registra<TForm_Pesquisa_Produto_Teste>(nome, false);

  TForm_Pesquisa_Produto_Teste::roteiro = [](TForm_Pesquisa_Produto_Teste& j) { j.Escolhe(); };
  auto produto = std::make_unique<TGrupoTeste>();
  TClasseBase* dado = produto.get();
  auto r = TPesquisa::PesquisaClasseProduto(std::move(produto));
  ASSERT_EQ(r.get(), dado);
  EXPECT_EQ(r->GetCampo("DESCRICAO").AsString(), "Escolhido");

  bool liberado = false;
  TForm_Pesquisa_Produto_Teste::roteiro = [](TForm_Pesquisa_Produto_Teste& j) { j.Cancela(); };
  // The service order variant goes through its own window but follows the same rule: cancelled, it
  // frees the object and returns null.
  EXPECT_EQ(TPesquisa::PesquisaClasseProdutoOs(std::make_unique<TGrupoTeste>(&liberado)), nullptr);
  EXPECT_TRUE(liberado);

  liberado = false;
  // A plain reject, as when the user shuts the window from its frame, without setting any answer.
  TForm_Pesquisa_Produto_Teste::roteiro = [](TForm_Pesquisa_Produto_Teste& j) { j.reject(); };
  EXPECT_EQ(TPesquisa::PesquisaClasseProduto(std::make_unique<TGrupoTeste>(&liberado)), nullptr);
  EXPECT_TRUE(liberado) << "closed without a choice";
  // Needed for more than tidiness: left registered, these names would keep the first check of this
  // test from throwing if it ran again in the same process.
  TRegistroJanelas::Remove("TForm_Pesquisa_Produto");
  TRegistroJanelas::Remove("TForm_Pesquisa_Produto_Ordem_Servico");
}

}  // namespace
}  // namespace qv::core::gui

#include "PesquisaTest.moc"
