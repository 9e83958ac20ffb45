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

using namespace qv::app;

namespace {

bool Texto(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w);
}

struct Rotulo {
  const QWidget* w;
  QRect r;  // in the window's coordinates, cut to what the ancestors show
};

std::vector<Rotulo> Rotulos(const QWidget* janela) {
  std::vector<Rotulo> out;
  for (const QWidget* w : janela->findChildren<QWidget*>()) {
    if (!Texto(w) || !w->isVisibleTo(janela)) continue;
    // Parts of a composite (a combo box's edit box, a tab bar's scroll arrows) belong to it.
    bool parte = false;
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
      if (Texto(p) || qobject_cast<const QTabBar*>(p)) parte = true;
    if (parte) continue;
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
      r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    if (!r.isEmpty()) out.push_back({w, r});
  }
  return out;
}

QString Nome(const QWidget* w) {
  QString t;
  if (auto* l = qobject_cast<const QLabel*>(w)) t = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) t = b->text();
  return w->objectName() + " \"" + t.left(30) + "\"";
}

// The faults of one layout, one line each.
QStringList Falhas(QWidget* janela, const QString& onde) {
  QApplication::processEvents();
  QStringList falhas;
  const auto rotulos = Rotulos(janela);
  for (std::size_t i = 0; i < rotulos.size(); ++i) {
    const QWidget* w = rotulos[i].w;
    const QSize precisa = w->minimumSizeHint();
    const auto* l = qobject_cast<const QLabel*>(w);
    const bool quebra = l && l->wordWrap();
    if ((!quebra && w->width() < precisa.width()) || w->height() < precisa.height())
      falhas << onde + ": " + Nome(w) + QStringLiteral(" squeezed to %1x%2, needs %3x%4")
                                           .arg(w->width()).arg(w->height()).arg(precisa.width()).arg(precisa.height());
    for (std::size_t j = i + 1; j < rotulos.size(); ++j)
      if (rotulos[i].r.intersects(rotulos[j].r))
        falhas << onde + ": " + Nome(w) + " overlaps " + Nome(rotulos[j].w);
  }
  const QString png = QStringLiteral(QV_PASTA_BUILD "/layout-") + onde + QStringLiteral(".png");
  janela->grab().save(png);
  return falhas;
}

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

QString Tamanho(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

TEST_F(LayoutTest, MainWindowEveryTabAndTheReportHub) {
  TForm_Principal p;
  p.show();
  QStringList falhas;
  for (QSize tamanho : kTamanhos) {
    p.resize(tamanho);
    for (int i = 0; i < p.ribbon()->count(); ++i) {
      p.ribbon()->setCurrentIndex(i);
      falhas << Falhas(&p, "principal-" + p.ribbon()->widget(i)->objectName() + "-" + Tamanho(tamanho));
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

TEST_F(LayoutTest, LoginWindowEveryPage) {
  TForm_Tela_Login tela;
  tela.show();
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
    for (QSize tamanho : kTamanhos) {
      chaves.resize(tamanho);
      falhas << Falhas(&chaves, "apikeys-" + Tamanho(tamanho));
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

}  // namespace
