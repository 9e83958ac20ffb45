// Every window the ribbon opens, opened as the ribbon opens it on the screen the test runs under
// (ctest runs it on a 1024×640 and on a 1366×768 screen): on each page of its tab widgets the
// window lies inside the screen's free area, no caption of a label, button, check box or grid
// header is cut, no title of a menu section is cut, every list a box opens lies on the screen and every tab
// bar shows its current tab.
// Each page is rendered to a PNG in the build folder.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/MenuSections.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>

namespace {

using qv::app::TAcaoComando;

// The caption as shown: "&&" is an ampersand, a single "&" marks the shortcut letter.
QString SemAtalho(QString t) {
  return t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

int LarguraTexto(const QFontMetrics& fm, const QString& texto) {
  int largura = 0;
  for (const QString& linha : texto.split('\n')) largura = std::max(largura, fm.horizontalAdvance(linha));
  return largura;
}

// The width and height a caption needs on its widget; empty for a widget that shows no caption.
QSize Precisa(const QWidget* w, QString* texto) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().trimmed().isEmpty()) return {};
    *texto = l->text();
    if (l->wordWrap()) return {0, l->heightForWidth(l->width())};
    return l->sizeHint();
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    auto* b = static_cast<const QAbstractButton*>(w);
    if (b->text().trimmed().isEmpty()) return {};
    *texto = b->text();
    return b->sizeHint();
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->text().trimmed().isEmpty()) return {};
    *texto = b->text();
    const QFontMetrics fm = b->fontMetrics();
    int largura = LarguraTexto(fm, SemAtalho(b->text()));
    int altura = fm.height();
    const auto* t = qobject_cast<const QToolButton*>(w);
    const bool icone = !b->icon().isNull() && (!t || t->toolButtonStyle() != Qt::ToolButtonTextOnly);
    if (icone && t && t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
      largura = std::max(largura, b->iconSize().width());
      altura += b->iconSize().height();
    } else if (icone) {
      largura += b->iconSize().width() + 4;
      altura = std::max(altura, b->iconSize().height());
    }
    // A button's own frame and margin, as the style lays its caption out.
    const int borda = t ? 4 : b->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                                  2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {largura + borda, altura};
  }
  return {};
}

// True when an ancestor hides part of the widget. Past a scroll area's viewport the widget is only
// scrolled out of sight, not cut.
bool Recortado(const QWidget* w, const QWidget* janela) {
  QRect r(QPoint(0, 0), w->size());
  const QWidget* filho = w;
  for (const QWidget* p = w->parentWidget(); p; filho = p, p = p->parentWidget()) {
    r.translate(filho->pos());
    auto* rolagem = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    if (rolagem && rolagem->viewport() == p) return false;
    if (!p->rect().contains(r)) return true;
    if (p == janela) return false;
  }
  return false;
}

// The first shown tab past a horizontal bar's edge that the mouse cannot reach: the arrow towards it
// hidden or grey. Empty when every shown tab is in sight or an arrow brings it.
QString SetaSemAlcance(const QTabBar* barra) {
  if (barra->shape() != QTabBar::RoundedNorth && barra->shape() != QTabBar::RoundedSouth &&
      barra->shape() != QTabBar::TriangularNorth && barra->shape() != QTabBar::TriangularSouth)
    return {};
  // The arrows stand at the bar's right end and cover the tabs under them.
  int direita = barra->width() - 1;
  const QToolButton* paraDireita = nullptr;
  const QToolButton* paraEsquerda = nullptr;
  for (const QToolButton* b : barra->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (b->arrowType() == Qt::RightArrow) paraDireita = b;
    if (b->arrowType() == Qt::LeftArrow) paraEsquerda = b;
    if (b->isVisibleTo(barra) && (b->arrowType() == Qt::RightArrow || b->arrowType() == Qt::LeftArrow))
      direita = std::min(direita, b->x() - 1);
  }
  auto alcanca = [barra](const QToolButton* b) { return b && b->isVisibleTo(barra) && b->isEnabled(); };
  for (int i = 0; i < barra->count(); ++i) {
    if (!barra->isTabVisible(i)) continue;
    const QRect r = barra->tabRect(i);
    if ((r.right() > direita && !alcanca(paraDireita)) || (r.left() < 0 && !alcanca(paraEsquerda)))
      return barra->tabText(i);
  }
  return {};
}

// How far a horizontal bar's first shown tab starts right of the bar's left edge: a bar scrolled past
// its start (Qt 6.4 does so to a bar whose last tab is hidden) shows blank there.
int VazioAntesDaPrimeira(const QTabBar* barra) {
  if (barra->shape() != QTabBar::RoundedNorth && barra->shape() != QTabBar::RoundedSouth &&
      barra->shape() != QTabBar::TriangularNorth && barra->shape() != QTabBar::TriangularSouth)
    return 0;
  for (int i = 0; i < barra->count(); ++i)
    if (barra->isTabVisible(i)) return barra->tabRect(i).left();
  return 0;
}

// The window's menus: those it holds and those its buttons open, with their sub-menus.
QList<QMenu*> Menus(QWidget* janela) {
  QList<QMenu*> menus = janela->findChildren<QMenu*>();
  for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
    QMenu* m = nullptr;
    if (auto* t = qobject_cast<QToolButton*>(b)) m = t->menu();
    if (auto* p = qobject_cast<QPushButton*>(b)) m = p->menu();
    if (m && !menus.contains(m)) menus << m;
  }
  for (int i = 0; i < menus.size(); ++i)
    for (QAction* a : menus[i]->actions())
      if (a->menu() && !menus.contains(a->menu())) menus << a->menu();
  return menus;
}

QString Nome(const QWidget* w, const QString& texto) {
  return QStringLiteral("%1 \"%2\"").arg(w->objectName(), texto.left(40));
}

// The faults of what the window shows now, one line each.
QStringList Falhas(const QPointer<QWidget>& janela, const QString& onde, const QString& png) {
  QApplication::processEvents();
  if (!janela) return {onde + ": the window closed itself"};
  QStringList falhas;
  const QRect area = janela->screen()->availableGeometry();
  if (!area.contains(janela->frameGeometry()))
    falhas << onde + QStringLiteral(": the window (%1,%2 %3x%4) leaves the screen's free area %5x%6")
                         .arg(janela->frameGeometry().x()).arg(janela->frameGeometry().y())
                         .arg(janela->frameGeometry().width()).arg(janela->frameGeometry().height())
                         .arg(area.width()).arg(area.height());
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(janela) || w->isWindow()) continue;
    QString texto;
    const QSize precisa = Precisa(w, &texto);
    if (precisa.isEmpty() && texto.isEmpty()) continue;
    if (w->width() < precisa.width() || w->height() < precisa.height())
      falhas << onde + ": " + Nome(w, texto) + QStringLiteral(" is %1x%2, its caption needs %3x%4")
                                                   .arg(w->width()).arg(w->height())
                                                   .arg(precisa.width()).arg(precisa.height());
    else if (Recortado(w, janela))
      falhas << onde + ": " + Nome(w, texto) + " is cut by its container";
  }
  for (QAbstractItemView* grade : janela->findChildren<QAbstractItemView*>()) {
    if (!grade->isVisibleTo(janela) || !grade->model() || qobject_cast<QHeaderView*>(grade)) continue;
    QHeaderView* cabecalho = grade->findChild<QHeaderView*>();
    for (QHeaderView* h : grade->findChildren<QHeaderView*>())
      if (h->orientation() == Qt::Horizontal) cabecalho = h;
    if (!cabecalho || cabecalho->orientation() != Qt::Horizontal || !cabecalho->isVisibleTo(janela)) continue;
    const int margem = 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int i = 0; i < cabecalho->count(); ++i) {
      if (cabecalho->isSectionHidden(i)) continue;
      const QString legenda = grade->model()->headerData(i, Qt::Horizontal).toString();
      if (legenda.trimmed().isEmpty()) continue;
      const int precisa = LarguraTexto(cabecalho->fontMetrics(), legenda) + margem;
      if (cabecalho->sectionSize(i) < precisa)
        falhas << onde + ": " + grade->objectName() + QStringLiteral(" column \"%1\" is %2 wide, its caption needs %3")
                                                        .arg(legenda).arg(cabecalho->sectionSize(i)).arg(precisa);
    }
  }
  // A list opened from its box lies on the screen whole: an item wider than the screen is cut short in it,
  // not pushed past the edge.
  for (QComboBox* caixa : janela->findChildren<QComboBox*>()) {
    if (!caixa->isVisibleTo(janela) || !caixa->isEnabled() || caixa->count() == 0) continue;
    caixa->showPopup();
    QApplication::processEvents();
    // Qt moves a list that fits to where it shows whole; one larger than the screen has no such place (the
    // test's screen offsets a popup by its frame, which a real screen does not draw: the size is what counts).
    const QRect lista = caixa->view()->window()->geometry();
    caixa->hidePopup();
    if (lista.width() > area.width() || lista.height() > area.height())
      falhas << onde + ": " + caixa->objectName() + QStringLiteral(" opens its list %1x%2, larger than the screen")
                                                       .arg(lista.width()).arg(lista.height());
  }
  // A tab bar lies inside its window and shows its current tab: a bar wider than what holds it has its
  // last tabs out of reach, its arrows never shown.
  for (QTabBar* barra : janela->findChildren<QTabBar*>()) {
    if (!barra->isVisibleTo(janela) || barra->currentIndex() < 0) continue;
    if (Recortado(barra, janela))
      falhas << onde + ": tab bar " + barra->parentWidget()->objectName() + " is cut by its container";
    else if (!barra->rect().contains(barra->tabRect(barra->currentIndex())))
      falhas << onde + ": tab \"" + barra->tabText(barra->currentIndex()) + "\" of " + barra->parentWidget()->objectName() +
                    " lies past its bar";
    else if (const int vazio = VazioAntesDaPrimeira(barra); vazio > 0)
      falhas << onde + ": tab bar " + barra->parentWidget()->objectName() +
                    QStringLiteral(" shows %1 px of nothing before its first tab, its later tabs pushed out").arg(vazio);
    else if (const QString seta = SetaSemAlcance(barra); !seta.isEmpty())
      falhas << onde + ": tab \"" + seta + "\" of " + barra->parentWidget()->objectName() +
                    " lies past the bar's edge and its arrow does not bring it";
  }
  // A menu of the window's buttons shows its sections' titles whole, the style's margins around them.
  for (QMenu* menu : Menus(janela)) {
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator() || !a->isVisible() || a->text().trimmed().isEmpty()) continue;
      const int precisa = menu->fontMetrics().horizontalAdvance(a->text()) + 10;
      if (menu->actionGeometry(a).width() < precisa)
        falhas << onde + QStringLiteral(": menu section \"%1\" is %2 wide, its title needs %3")
                             .arg(a->text()).arg(menu->actionGeometry(a).width()).arg(precisa);
    }
  }
  janela->grab().save(png);
  return falhas;
}

// The pages laid out wider than the screen, which the user scrolls sideways: no fault, as every
// field is still reached, but worth rearranging.
QStringList RolamDeLado(QWidget* janela, const QString& onde) {
  QStringList r;
  for (QScrollArea* area : janela->findChildren<QScrollArea*>())
    if (area->isVisibleTo(janela) && area->horizontalScrollBar()->isVisible() && area->widget())
      r << onde + ": " + area->objectName();
  return r;
}

// Brings forward every page between the widget and the window.
void MostraAte(QWidget* w) {
  for (QWidget* filho = w, *pai = w->parentWidget(); pai && !filho->isWindow(); filho = pai, pai = pai->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) pilha->setCurrentWidget(filho);
}

class JanelasNaTelaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_janelas_tela");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::core::gui::InstalaServicosGui();
    qv::app::RegistraJanelasPrograma();
    // Menus sized as the program sizes them.
    qv::ui::menuSectionsShowWhole(*qApp);
    // The main window the ribbon's windows belong to, maximised as the program shows it.
    principal_ = std::make_unique<QWidget>();
    principal_->setWindowTitle(QStringLiteral("Quorvane"));
    principal_->showMaximized();
    qv::core::gui::API::SetJanelaPrincipal(principal_.get());
    // A window that asks something modal on opening gets it closed, and the test goes on.
    fechaModais_.setInterval(50);
    QObject::connect(&fechaModais_, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget(); m && m != emTeste_) m->close();
    });
    fechaModais_.start();
    tela_ = QApplication::primaryScreen()->size();
    pasta_ = QStringLiteral(QV_PASTA_BUILD "/janelas-na-tela/%1x%2").arg(tela_.width()).arg(tela_.height());
    QDir().mkpath(pasta_);
  }
  void TearDown() override {
    fechaModais_.stop();
    ui_->defaultAnswer = true;
    qv::core::gui::API::FechaAllForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::core::gui::API::SetJanelaPrincipal(nullptr);
    principal_.reset();
    qv::core::gui::SetPermissao(nullptr);
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Opens the window as its ribbon button does.
  QWidget* Abre(const qv::app::TComandoPrincipal& c) {
    emTeste_ = qvtest::AbreComoORibbon(c);
    return emTeste_;
  }

  // The window as opened, then each page of each of its tab widgets; a register window shows its
  // data pages on a new record, as "Inserir" opens them.
  QStringList Confere(const QPointer<QWidget>& janela, const QString& nome) {
    QStringList falhas = Falhas(janela, nome, pasta_ + "/" + nome + ".png");
    if (!janela) return falhas;
    rolam_ << RolamDeLado(janela, nome);
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela))
      qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    for (QPointer<QTabWidget> abas : janela->findChildren<QTabWidget*>()) {
      if (!janela || !abas) break;
      const int atual = abas->currentIndex();
      for (int i = 0; i < abas->count(); ++i) {
        if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) continue;
        MostraAte(abas);
        qv::ui::guarded([&] { abas->setCurrentIndex(i); });
        // A page that changes the form's height (the tab widgets sized to their shown page) is laid out
        // level by level, a turn of the event loop each, as the user sees it a moment later.
        for (int passo = 0; passo < 4 && janela; ++passo) QApplication::processEvents();
        if (!janela || !abas) break;
        if (!abas->isVisibleTo(janela)) continue;
        const QString pagina = nome + "-" + abas->objectName() + "-" + QString::number(i);
        falhas << Falhas(janela, pagina, pasta_ + "/" + pagina + ".png");
        if (janela) rolam_ << RolamDeLado(janela, pagina);
      }
      if (janela && abas) qv::ui::guarded([&] { abas->setCurrentIndex(atual); });
    }
    return falhas;
  }

  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> principal_;
  QTimer fechaModais_;
  QPointer<QWidget> emTeste_;
  QStringList rolam_;
  QSize tela_;
  QString pasta_;
};

TEST_F(JanelasNaTelaTest, EveryWindowOfTheRibbonFitsTheScreenAndShowsItsCaptionsWhole) {
  // Run on a screen no larger than the largest the windows must fit, the check would say nothing.
  ASSERT_LE(tela_.width(), 1366);
  ASSERT_LE(tela_.height(), 768);
  QStringList falhas;
  std::set<std::string> vistas;
  int abertas = 0;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    const QString nome = QString::fromLatin1(c.janela);
    const std::size_t avisos = ui_->boxes().size();
    const QPointer<QWidget> janela = Abre(c);
    QApplication::processEvents();
    if (!janela || !janela->isVisible()) {
      // A window may decline to open and say why (nothing to export on a fresh install): there is
      // nothing on screen to check. Closing without a word is a fault.
      if (ui_->boxes().size() > avisos)
        std::cout << nome.toStdString() << " did not open: " << ui_->boxes().back().text.toStdString() << "\n";
      else
        falhas << nome + ": closed on opening without a message";
      continue;
    }
    ++abertas;
    falhas << Confere(janela, nome);
    // The new record is left unsaved: the question whether to discard it is answered yes.
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (!rolam_.isEmpty()) std::cout << "Scrolled sideways:\n" << rolam_.join('\n').toStdString() << "\n";
  EXPECT_GT(abertas, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join('\n').toStdString();
}

}  // namespace
