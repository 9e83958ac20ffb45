// Every window built so far, laid out at 1024×640 and at 1600×1000 (windows of a fixed size at
// their own): no two visible texts (labels, buttons, edit boxes) overlap, and none is squeezed
// below the size its text needs. Each layout is also rendered to a PNG in the build folder.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/integracao/Form_Cadastro_API_Key.h"
#include "app/login/Form_Tela_Login.h"
#include "app/principal/Form_Atualizacao.h"
#include "app/principal/Form_PoliticasUso.h"
#include "app/principal/Form_Principal.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/ui/FakeUiService.h"
#include "app/tests/RotulosSobrepostos.h"

using namespace qv::app;
using qv::app::teste::Falhas;

namespace {

// Sets up an empty install root with its Conf folder for the windows to run on. The fake UI
// service is a member, so it is in place before SetUp and outlives TearDown.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qv_layout");
    qv::os::InstallRoot::SetCaminho(root_);
    std::filesystem::create_directories(root_ / "Conf");
  }
  void TearDown() override {
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  qv::ui::ScopedFakeUi ui_;
};

const QSize kTamanhos[] = {{1024, 640}, {1600, 1000}};

// Gives for instance "1024x640", which becomes part of a picture's file name.
QString Tamanho(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

TEST_F(LayoutTest, MainWindowEveryTabAndTheReportHub) {
  TForm_Principal p;
  p.show();
  // Faults from every tab and size gather in one list that is checked once at the end, so a single
  // run reports them all.
  QStringList falhas;
  for (QSize tamanho : kTamanhos) {
    p.resize(tamanho);
    for (int i = 0; i < p.ribbon()->count(); ++i) {
      p.ribbon()->setCurrentIndex(i);
      // The tab's object name and the size make the label unique; the PNG is named after it, and a
      // repeated label would overwrite an earlier picture.
      falhas << Falhas(&p, "principal-" + p.ribbon()->widget(i)->objectName() + "-" + Tamanho(tamanho));
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

TEST_F(LayoutTest, LoginWindowEveryPage) {
  TForm_Tela_Login tela;
  tela.show();
  // Lets the events raised by showing the window be handled before its pages are switched.
  QApplication::processEvents();
  auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
  auto* recupera = tela.findChild<QStackedWidget*>("pgRecupera");
  QStringList falhas;
  for (int i = 0; i < paginas->count(); ++i) {
    paginas->setCurrentIndex(i);
    const QString nome = paginas->currentWidget()->objectName();
    if (nome == "tabEmpresaCadastro") {
      // The whole form: the network and the first user's groups shown.
      for (const char* grupo : {"grpRede", "grpUsuario"}) tela.findChild<QWidget*>(grupo)->show();
    }
    // One outer page holds a second stack of pages. It is checked once for each inner page, under
    // the inner page's name, as only one of them is visible at a time; the other outer pages are
    // checked once each.
    if (paginas->currentWidget()->isAncestorOf(recupera)) {
      for (int j = 0; j < recupera->count(); ++j) {
        recupera->setCurrentIndex(j);
        falhas << Falhas(&tela, "login-" + recupera->currentWidget()->objectName());
      }
    } else {
      falhas << Falhas(&tela, "login-" + nome);
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

TEST_F(LayoutTest, DialogsAndWindowsOfTheMainWindow) {
  QStringList falhas;
  {
    // Each window lives in its own block and is destroyed before the next is shown. This one and
    // the next are checked at the size they open with.
    TForm_PoliticasUso politica(nullptr, false);
    politica.show();
    falhas << Falhas(&politica, "politica");
  }
  {
    TForm_Atualizacao atualizacao;
    atualizacao.show();
    falhas << Falhas(&atualizacao, "atualizacao");
  }
  {
    TForm_Cadastro_API_Key chaves;
    chaves.show();
    // Only this window of the three is resized, so its label needs the size to keep both pictures.
    for (QSize tamanho : kTamanhos) {
      chaves.resize(tamanho);
      falhas << Falhas(&chaves, "apikeys-" + Tamanho(tamanho));
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

}  // namespace
