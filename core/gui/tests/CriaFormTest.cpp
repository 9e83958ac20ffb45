/*
 * Exercises opening and closing windows by registered class name through API::CriaForm and
 * API::FechaAllForms, plus the name helper NomeJanela. The fixture registers a builder for a small
 * counting widget and installs a main window; each CriaForm call then passes a permission check,
 * reuses an open window or runs the builder, and reports success as a bool. The registry, the main
 * window pointer and the creation counter are static state, so SetUp sets them and TearDown undoes
 * the registrations and the pointer. Tests judge results by the counter, the recorded permission
 * requests, the log and the message boxes.
 */
#include "core/gui/APIJanelas.h"

#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/GuiTeste.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace qv::core::gui {
namespace {

class TForm_Teste_Simples : public QWidget {
 public:
  explicit TForm_Teste_Simples(QWidget* dono) : QWidget(dono) { ++criadas; }
  static inline int criadas = 0;
};

class CriaFormTest : public teste::GuiTeste {
 protected:
  void SetUp() override {
    GuiTeste::SetUp();
    principal_ = std::make_unique<QWidget>();
    API::SetJanelaPrincipal(principal_.get());
    TForm_Teste_Simples::criadas = 0;
    TRegistroJanelas::Registra<TForm_Teste_Simples>("TForm_Teste_Simples");
  }
  void TearDown() override {
    TRegistroJanelas::Remove("TForm_Teste_Simples");
    // Only one test registers this name, and its builder refers to that test's locals, so it must
    // not outlive the test.
    TRegistroJanelas::Remove("TForm_Teste_Instavel");
    // Cleared before the reset so that the API is not left pointing at a destroyed widget.
    API::SetJanelaPrincipal(nullptr);
    principal_.reset();
    GuiTeste::TearDown();
  }
  std::unique_ptr<QWidget> principal_;
};

TEST_F(CriaFormTest, RefusedWithoutConsultarOnTheNameWithoutT) {
  permissao_->negadas.insert("Form_Teste_Simples/Consultar");
  QWidget* janela = nullptr;
  EXPECT_FALSE(API::CriaForm(janela, "TForm_Teste_Simples"));
  EXPECT_EQ(janela, nullptr);
  EXPECT_EQ(TForm_Teste_Simples::criadas, 0);
  // Exactly one request is made, and its "/msg" suffix is not part of the denied key.
  EXPECT_EQ(permissao_->pedidos, std::vector<std::string>{"Form_Teste_Simples/Consultar/msg"});
}

TEST_F(CriaFormTest, NoPermissionCheckInstalledRefusesEverything) {
  SetPermissao(nullptr);
  QWidget* janela = nullptr;
  EXPECT_FALSE(API::CriaForm(janela, "TForm_Teste_Simples"));
  EXPECT_EQ(TForm_Teste_Simples::criadas, 0);
}

TEST_F(CriaFormTest, CreatesOwnedByTheMainWindowAndShowsTheOpenOneAgain) {
  TForm_Teste_Simples* janela = nullptr;
  ASSERT_TRUE(API::CriaForm(janela, "TForm_Teste_Simples"));
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->parentWidget(), principal_.get());
  // A QWidget with a parent is normally embedded in it; this one must be a top-level window
  // although the main window owns it.
  EXPECT_TRUE(janela->isWindow());
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(janela->objectName(), QStringLiteral("Form_Teste_Simples"));

  janela->hide();
  TForm_Teste_Simples* outra = nullptr;
  ASSERT_TRUE(API::CriaForm(outra, "TForm_Teste_Simples"));
  EXPECT_EQ(outra, janela);
  EXPECT_TRUE(outra->isVisible());
  EXPECT_EQ(TForm_Teste_Simples::criadas, 1);

  // Closed windows free themselves, so the next call builds a new one.
  QPointer<QWidget> fechada = janela;
  janela->close();
  // No event loop runs here, so the pending deletion has to be delivered by hand before the
  // pointer can read null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fechada.isNull());
  ASSERT_TRUE(API::CriaForm(outra, "TForm_Teste_Simples"));
  EXPECT_EQ(TForm_Teste_Simples::criadas, 2);
}

TEST_F(CriaFormTest, BuildingIsRetriedOnceThenLoggedAndRefused) {
  int chamadas = 0;
  int falhas = 1;
  TRegistroJanelas::Registra("TForm_Teste_Instavel", [&](QWidget* dono) -> QWidget* {
    ++chamadas;
    // With falhas at 1, the first call throws and leaves 0, so the second builds; with 2, both
    // attempts throw.
    if (falhas-- > 0) throw std::runtime_error("falha ao montar");
    return new QWidget(dono);
  });
  QWidget* janela = nullptr;
  EXPECT_TRUE(API::CriaForm(janela, "TForm_Teste_Instavel"));
  EXPECT_EQ(chamadas, 2);
  ASSERT_NE(janela, nullptr);
  // An open window would be shown again instead of built, and the second half needs the builder to
  // run.
  delete janela;

  chamadas = 0;
  falhas = 2;
  janela = nullptr;
  EXPECT_FALSE(API::CriaForm(janela, "TForm_Teste_Instavel"));
  EXPECT_EQ(chamadas, 2);
  EXPECT_EQ(janela, nullptr);
  EXPECT_NE(LeLog("ERROSQL_05_03_2024.txt").find("falha ao montar"), std::string::npos);
  // The user is told why, not only the log.
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Error);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Não foi possível abrir a janela.\nfalha ao montar");

  EXPECT_FALSE(API::CriaForm(janela, "TForm_Nao_Registrado"));
  EXPECT_NE(LeLog("ERROSQL_05_03_2024.txt").find("TForm_Nao_Registrado"), std::string::npos);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Não foi possível abrir a janela.\nJanela não registrada");

  // A window that stopped its own building has said why already.
  ui_->clear();
  TRegistroJanelas::Registra("TForm_Teste_Interrompida", [](QWidget*) -> QWidget* { throw SilentAbort(); });
  EXPECT_FALSE(API::CriaForm(janela, "TForm_Teste_Interrompida"));
  EXPECT_TRUE(ui_->boxes().empty());
}

TEST_F(CriaFormTest, FechaAllFormsKeepsOnlyTheMainWindow) {
  principal_->show();
  QWidget* a = nullptr;
  ASSERT_TRUE(API::CriaForm(a, "TForm_Teste_Simples"));
  // Has no parent and was not opened by CriaForm, yet must be closed too.
  QPointer<QWidget> solta = new QWidget;
  solta->setAttribute(Qt::WA_DeleteOnClose);
  solta->show();
  QPointer<QWidget> pa = a;
  EXPECT_TRUE(API::FechaAllForms());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pa.isNull());
  EXPECT_TRUE(solta.isNull());
  EXPECT_TRUE(principal_->isVisible());

  // A window that keeps its unsaved work stays, and the caller is told.
  struct Guarda : QWidget {
    // Ignoring the event makes close() fail, which is how a window refuses to go.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
  } guarda;
  guarda.show();
  EXPECT_FALSE(API::FechaAllForms());
  EXPECT_TRUE(guarda.isVisible());
}

TEST(NomeJanela, DropsTheLeadingT) {
  EXPECT_EQ(NomeJanela("TForm_Cadastro_Pessoa"), "Form_Cadastro_Pessoa");
  EXPECT_EQ(NomeJanela("Form_Sem_T"), "Form_Sem_T");
  EXPECT_EQ(NomeJanela(""), "");
}

}  // namespace
}  // namespace qv::core::gui
