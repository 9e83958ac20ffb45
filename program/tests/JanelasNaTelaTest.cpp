// Every window the ribbon opens, opened as the ribbon opens it on the screen the test runs under
// (ctest runs it on a 1024×640 and on a 1366×768 screen): on each page of its tab widgets the
// window lies inside the screen's free area, no caption of a label, button, check box or grid
// header is cut, no title of a menu section is cut, every list a box opens lies on the screen and every tab
// bar shows its current tab. On the window as it opens and on the first page of each of its tab widgets
// (a register window's data page as "Inserir" opens it) every field, button and grid lies in sight: none
// below or beside the part of a scrolled page the window shows, none under the window's status bar, no grid
// shorter than three of its rows; while a record is open the ribbon shows "Salvar" and "Cancelar" in its
// strip, not folded behind "»".
// On every page, a field beside the part of the window shown (past its right edge, where no scroll bar
// brings it) is a fault. The windows show some fields for one tax regime only (a product's CSOSN for the
// Simples Nacional, its exit CST for the others): each window is walked under a company of each.
// Each page is rendered to a PNG in the build folder. The windows are walked in parts that run side by side
// (each a test of its own), every n-th window of the ribbon's list from the i-th.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/login/ControleLogin.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/principal/ComandosPrincipal.h"
#include "app/sessao/Sistema.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <tuple>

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

// What a user types into, chooses, presses or reads a list in: an editor, a box, a mark, a button or a
// grid. The parts of another (a box's own line, a spin box's arrows, a tab bar's arrows, a grid's cell
// editors and headers, a scroll bar) are the other's, and the ribbon's strip folds its own.
bool Campo(const QWidget* w, const QWidget* janela) {
  const bool tipo = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                    qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
                    qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
                    (qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QHeaderView*>(w));
  if (!tipo) return false;
  for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
        qobject_cast<const qv::ui::RibbonTab*>(p) || qobject_cast<const QStatusBar*>(p))
      return false;
    // A scroll area's own corner and bars are no field; its viewport's children are.
    if (auto* rolagem = qobject_cast<const QAbstractScrollArea*>(p); rolagem && w->parentWidget() == p)
      return false;
  }
  return true;
}

// The part of `w` the window shows: its rectangle cut by every ancestor's (a scrolled page's viewport
// among them), in the window's coordinates.
QRect ParteVisivel(const QWidget* w, const QWidget* janela) {
  QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
    r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
  return r & janela->rect();
}

// True when part of `w` lies beside what the window shows, left or right, with no scroll bar to bring it:
// cut by an ancestor's sides (a scrolled page's viewport counts only when its horizontal bar is shown).
bool AoLado(const QWidget* w, const QWidget* janela) {
  const int esquerda = w->mapTo(janela, QPoint(0, 0)).x();
  const int direita = esquerda + w->width();
  int de = esquerda, ate = direita;
  for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
    auto* rolagem = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    if (rolagem && rolagem->viewport() == p && rolagem->horizontalScrollBar()->isVisible()) return false;
    const int x = p->mapTo(janela, QPoint(0, 0)).x();
    de = std::max(de, x);
    ate = std::min(ate, x + p->width());
  }
  de = std::max(de, 0);
  ate = std::min(ate, janela->width());
  return de > esquerda || ate < direita;
}

// The window's status bars: Qt's, and the label the register windows show their state in.
QList<QWidget*> BarrasDeStatus(QWidget* janela) {
  QList<QWidget*> r;
  for (QWidget* w : janela->findChildren<QWidget*>())
    if ((qobject_cast<QStatusBar*>(w) || w->objectName() == QStringLiteral("dxStatusBar1")) && w->isVisibleTo(janela))
      r << w;
  return r;
}

QString Legenda(const QWidget* w) {
  QString t = w->accessibleName();
  if (t.isEmpty())
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) t = SemAtalho(b->text());
  if (t.isEmpty())
    if (auto* l = qobject_cast<const QLineEdit*>(w)) t = l->placeholderText();
  return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                             t.left(40));
}

// True when every tab widget between `w` and the window is on its first page: what a user sees of the
// window before choosing a tab (or a page a list beside a tab widget with no tab bar chooses). A register
// window's switch between its list and its record (cxPageControl1, whose tabs are never shown) is no choice
// of the user's: its record is the page "Inserir" opens.
bool NaPrimeiraAba(const QWidget* w, const QWidget* janela) {
  for (const QWidget* filho = w, *p = w->parentWidget(); p && p != janela; filho = p, p = p->parentWidget()) {
    auto* pilha = qobject_cast<const QStackedWidget*>(p);
    auto* abas = pilha ? qobject_cast<const QTabWidget*>(pilha->parentWidget()) : nullptr;
    if (abas && abas->objectName() != QStringLiteral("cxPageControl1") &&
        abas->indexOf(const_cast<QWidget*>(filho)) > 0)
      return false;
  }
  return true;
}

// The widget whose own minimum width, as its layout takes it, is wider than `largura` while none of its
// children's is: what holds its page that wide (a list sized to its longest item). Null when none.
const QWidget* LarguraMinimaDe(const QWidget* w, int largura) {
  for (const QWidget* filho : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!filho->isVisibleTo(w) || filho->isWindow()) continue;
    if (const QWidget* r = LarguraMinimaDe(filho, largura)) return r;
  }
  const int minima = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
  return minima > largura ? w : nullptr;
}

// The fields of what the window shows now that lie out of sight: below or beside the part of their page
// the window shows (a scroll bar must bring them), or under a status bar. Those on the first page of every
// tab widget around them are returned, and those beside the window on any page; the others of a later page
// go to `outras`. A field wider than the window and a grid that holds a list showing fewer than three of
// its rows are faults on any page, an item editor's too: they go to `sempre` (the returned list when none
// is given). `vistos` gathers the fields looked at.
QStringList ForaDeVista(QWidget* janela, const QString& onde, QSet<const QWidget*>* vistos, QStringList* outras,
                        QStringList* sempre = nullptr) {
  QStringList primeiras;
  QStringList& graves = sempre ? *sempre : primeiras;
  const QList<QWidget*> barras = BarrasDeStatus(janela);
  bool largo = false;
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(janela) || w->isWindow() || !Campo(w, janela)) continue;
    vistos->insert(w);
    const QRect inteiro(w->mapTo(janela, QPoint(0, 0)), w->size());
    QRect visivel = ParteVisivel(w, janela);
    if (inteiro.width() > janela->width() && !largo) {
      // Named once, with what holds it so wide.
      largo = true;
      const QWidget* causa = LarguraMinimaDe(janela, janela->width());
      graves << onde + ": " + Legenda(w) +
                    QStringLiteral(" is %1 px wide, wider than the window's %2 px").arg(inteiro.width()).arg(janela->width()) +
                    (causa ? QStringLiteral(", held so by %1 %2 (%3 px at least)")
                                 .arg(QString::fromLatin1(causa->metaObject()->className()), causa->objectName())
                                 .arg(causa->minimumWidth() > 0 ? causa->minimumWidth() : causa->minimumSizeHint().width())
                           : QString());
    }
    if (AoLado(w, janela)) {
      primeiras << onde + ": " + Legenda(w) +
                       QStringLiteral(" lies beside the window (%1..%2 of %3 px)")
                           .arg(inteiro.left()).arg(inteiro.right()).arg(janela->width());
      continue;
    }
    QStringList& falhas = NaPrimeiraAba(w, janela) ? primeiras : *outras;
    auto* grade = qobject_cast<QAbstractItemView*>(w);
    // Of a grid, the header and its first three rows in sight are enough: the rest it scrolls itself.
    QRect precisa = inteiro;
    auto* tabela = qobject_cast<QTableView*>(w);
    const int linha = tabela ? tabela->verticalHeader()->defaultSectionSize() : w->fontMetrics().height() + 6;
    if (grade) {
      const int cabecalho = tabela && tabela->horizontalHeader()->isVisible() ? tabela->horizontalHeader()->height() : 0;
      precisa.setHeight(std::min(inteiro.height(), cabecalho + 3 * linha + 2 * grade->frameWidth()));
    }
    if (!visivel.contains(precisa)) {
      falhas << onde + ": " + Legenda(w) +
                    QStringLiteral(" lies out of sight (%1,%2 %3x%4; in sight %5,%6 %7x%8)")
                        .arg(inteiro.x()).arg(inteiro.y()).arg(inteiro.width()).arg(inteiro.height())
                        .arg(visivel.x()).arg(visivel.y()).arg(visivel.width()).arg(visivel.height());
      continue;
    }
    for (QWidget* barra : barras) {
      if (barra->isAncestorOf(w)) continue;
      if (visivel.intersects(QRect(barra->mapTo(janela, QPoint(0, 0)), barra->size())))
        falhas << onde + ": " + Legenda(w) + " lies under the status bar " + barra->objectName();
    }
    // A list's grid shows its rows while an editor beside it is open too, greyed as it may be.
    if (tabela && tabela->viewport()->height() < 3 * linha)
      graves << onde + ": " + Legenda(w) +
                    QStringLiteral(" shows %1 px of rows, fewer than three rows of %2 px")
                        .arg(tabela->viewport()->height()).arg(linha);
  }
  return primeiras;
}

// The record's commands in the ribbon's strip while a record is open: "Salvar" and "Cancelar" shown, not
// folded into the "»" button's panel.
QStringList ComandosDoRegistro(QWidget* janela, const QString& onde) {
  QStringList falhas;
  for (const char* nome : {"btnSalvar", "btnCancelar"}) {
    auto* b = janela->findChild<QToolButton*>(QString::fromLatin1(nome));
    if (!b) continue;
    auto* faixa = janela->findChild<qv::ui::RibbonTab*>();
    QWidget* painel = faixa ? faixa->overflowPanel() : nullptr;
    if (painel && painel->isAncestorOf(b))
      falhas << onde + ": \"" + SemAtalho(b->text()) + "\" is folded behind the ribbon's \"»\"";
    else if (!b->isVisibleTo(janela))
      falhas << onde + ": \"" + SemAtalho(b->text()) + "\" is not shown while the record is open";
  }
  return falhas;
}

// What a figure's caption says it is, as the domain writes it: a rate ("%", "Alíquota", "Markup", "MVA",
// "Margem", "Redução"), a quantity ("Quant.", "Qtde", "Estoque", "Peso") or an amount of money ("Valor",
// "Preço", "Custo", "Total", "Base", "Desconto", "Frete"...); nothing for a caption that says none of them
// (a code, a count of days). The rate's words come first: "Desconto %" is a rate, "Valor Desconto" money.
enum class Especie { Nenhuma, Taxa, Quantidade, Dinheiro };
Especie EspecieDaLegenda(QString legenda) {
  legenda = legenda.toLower();
  const auto tem = [&legenda](std::initializer_list<const char*> palavras) {
    for (const char* p : palavras)
      if (legenda.contains(QString::fromUtf8(p))) return true;
    return false;
  };
  // A code or a number of a register ("Tabela Preço", "Cód. Produto") names no figure.
  // nor does a place on a printed form ("Col. Vl. Numérico", "Lin. Vl Numérico").
  if (tem({"código", "codigo", "cód", "cod.", "tabela", "nº", "número", "numero", "col.", "lin."})) return Especie::Nenhuma;
  const bool taxa = tem({"%", "alíq", "aliq", "percent", "perc.", "perc ", "markup", "mark-up", "margem", "mva", "redução", "red. bc", "fator"});
  const bool quantidade = tem({"quant", "qtd", "qtde", "estoque", "peso", "volume", "litros", "km"});
  const bool dinheiro = tem({"valor", "vl.", "vl ", "preço", "preco", "custo", "total", "base", "desconto", "frete",
                             "seguro", "acréscimo", "acrescimo", "juros", "multa", "crédito", "credito", "saldo",
                             "troco", "r$"});
  if (taxa) return Especie::Taxa;
  // A caption of two kinds ("Quant. / Valor Total CTe's") says neither.
  if (quantidade) return dinheiro ? Especie::Nenhuma : Especie::Quantidade;
  return dinheiro ? Especie::Dinheiro : Especie::Nenhuma;
}

// The house's formats, by kind: money as "R$ 1.234,50", a rate or a quantity as a number with no currency.
bool NoFormato(Especie e, const QString& texto) {
  static const QRegularExpression dinheiro(QStringLiteral("^-?R\\$ \\d{1,3}(\\.\\d{3})*,\\d{2}$"));
  static const QRegularExpression numero(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*|\\d+)(,\\d{1,6})?( ?%)?$"));
  switch (e) {
    case Especie::Dinheiro: return dinheiro.match(texto).hasMatch();
    case Especie::Taxa:
    case Especie::Quantidade: return numero.match(texto).hasMatch();
    case Especie::Nenhuma: return true;
  }
  return true;
}

const char* NomeDaEspecie(Especie e) {
  switch (e) {
    case Especie::Dinheiro: return "money";
    case Especie::Taxa: return "a rate";
    case Especie::Quantidade: return "a quantity";
    case Especie::Nenhuma: break;
  }
  return "";
}

// Every figure's box of the window, holding 1234.5 in the record being typed (or shown as money by the
// window itself), read as the user reads it once the cursor has left it: in the house's format of the kind
// its caption names. `vistos` counts the boxes read by kind.
QStringList ValoresPorEspecie(QWidget* janela, const QString& onde, std::map<Especie, int>* vistos) {
  QStringList falhas;
  using qv::data::DataSetState;
  for (auto* linha : janela->findChildren<QLineEdit*>()) {
    // The editor has no meta-object of its own: found as a line edit and told apart by its C++ type.
    auto* e = dynamic_cast<qv::core::gui::DbNumberEdit*>(linha);
    if (!e) continue;
    qv::data::Field* campo = e->Campo();
    qv::data::DataSet* ds = e->DataSet();
    // A whole-number field holds a count, a day or a code, never an amount or a rate of the house.
    if (!campo || !ds || (campo->DataType() != qv::data::ftFloat && campo->DataType() != qv::data::ftCurrency)) continue;
    // The caption the user reads beside the box; a box with none (a grid of boxes under column captions)
    // is left to the grids' own check.
    const Especie especie = EspecieDaLegenda(qv::core::gui::LegendaDoCampo(e, QString()));
    if (especie == Especie::Nenhuma) continue;
    // A line's or a tab's own dataset, browsed, is opened for the figure as its panel opens it, and put
    // back after.
    const bool abre = ds->State() == DataSetState::dsBrowse;
    if (abre && !qv::ui::guarded([&] { ds->IsEmpty() ? ds->Append() : ds->Edit(); })) continue;
    const qv::data::Variant antes = campo->Value();
    QString texto;
    if (qv::ui::guarded([&] { campo->SetValue(qv::data::Variant(1234.5)); })) {
      e->clearFocus();
      e->Atualiza();
      texto = e->text();
    }
    qv::ui::guarded([&] { abre ? ds->Cancel() : campo->SetValue(antes); });
    if (texto.isEmpty()) continue;
    ++(*vistos)[especie];
    if (!NoFormato(especie, texto))
      falhas << onde + QStringLiteral(": %1 \"%2\" (%3) shows 1234.5 as \"%4\", not as %5")
                           .arg(e->objectName(), qv::core::gui::LegendaDoCampo(e, QString()),
                                QString::fromStdString(campo->FieldName()), texto, QString::fromLatin1(NomeDaEspecie(especie)));
  }
  // A box the window marked to show money: its caption must name money, not a rate.
  for (auto* caixa : janela->findChildren<QLineEdit*>()) {
    if (!caixa->property("qvDinheiro").toBool()) continue;
    const Especie especie = EspecieDaLegenda(qv::core::gui::LegendaDoCampo(caixa, QString()));
    if (especie == Especie::Nenhuma) continue;
    ++(*vistos)[especie];
    if (especie != Especie::Dinheiro)
      falhas << onde + QStringLiteral(": %1 \"%2\" shows money, its caption says %3")
                           .arg(caixa->objectName(), qv::core::gui::LegendaDoCampo(caixa, QString()),
                                QString::fromLatin1(NomeDaEspecie(especie)));
  }
  return falhas;
}

// How far the test's screen may offset an opened list by the frame it does not draw.
constexpr int kMolduraLista = 12;

// The faults of what the window shows now, one line each.
QStringList Falhas(const QPointer<QWidget>& janela, const QString& onde, const QString& png) {
  QApplication::processEvents();
  if (!janela) return {onde + ": the window closed itself"};
  QStringList falhas;
  // A window says what it is in its title: the program's name alone (a dialog made with none) says nothing.
  if (const QString titulo = janela->windowTitle().trimmed(); titulo.isEmpty() || titulo == qv::ui::kTitle)
    falhas << onde + ": the window is titled \"" + titulo + "\", the program's name alone";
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
    else if (!area.adjusted(-kMolduraLista, -kMolduraLista, kMolduraLista, kMolduraLista).contains(lista))
      falhas << onde + ": " + caixa->objectName() + QStringLiteral(" opens its list at %1..%2 x %3..%4, past the screen")
                                                       .arg(lista.left()).arg(lista.right()).arg(lista.top()).arg(lista.bottom());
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

// A record's page whose item lists open their editor in the page ("Adicionar" beside the list): each
// opened as the user opens it, and what the page shows then looked at as the page itself. What the open
// editor pushes below the fold is listed in `foraDeVista`, as a later page's fields are, to be rearranged
// (the MDF-e's insurance was the first so mended); the captions it shows cut, a field it makes wider than
// the window and a list's grid it leaves fewer than three rows are faults. `abertos` names the editors
// opened, each rendered to a PNG in `pasta`.
QStringList AbreEditores(const QPointer<QWidget>& janela, QWidget* pagina, const QString& onde,
                         QSet<const QWidget*>* vistos, QStringList* foraDeVista, QStringList* abertos,
                         const QString& pasta) {
  QStringList falhas;
  QList<QPointer<QPushButton>> botoes;
  for (QPushButton* b : pagina->findChildren<QPushButton*>())
    if (b->isVisibleTo(janela) && b->isEnabled() && SemAtalho(b->text()) == QStringLiteral("Adicionar")) botoes << b;
  for (const QPointer<QPushButton>& b : botoes) {
    if (!janela || !b || !b->isVisibleTo(janela) || !b->isEnabled()) continue;
    const QString nome = onde + " (" + b->objectName() + ")";
    qv::ui::guarded([&] { b->click(); });
    for (int passo = 0; passo < 4 && janela; ++passo) QApplication::processEvents();
    if (!janela) break;
    *foraDeVista << ForaDeVista(janela, nome, vistos, foraDeVista, &falhas);
    falhas << Falhas(janela, nome, pasta + "/" + nome + ".png");
    *abertos << nome;
  }
  return falhas;
}

// Each part of the windows, under a company of each regime that shows fields of its own: Lucro Real
// (TIPOIMPOSTO 2) and Simples Nacional (3).
class JanelasNaTelaTest : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  int Parte() const { return std::get<0>(GetParam()); }
  void SetUp() override {
    sistema_ = std::make_unique<qv::app::TSistema>();
    sistema_->SetTipoImposto(std::get<1>(GetParam()));
    qv::app::TSistema::SetInstancia(sistema_.get());
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_janelas_tela");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::core::gui::InstalaServicosGui();
    qv::app::RegistraJanelasPrograma();
    // The company's configuration in force, read as the login reads it: the fiscal windows take their
    // document's environment from it (the MDF-e's "Inserir" asks nothing without it).
    qv::app::TCarregadorSessao::CarregaConfiguracaoEmpresa(configuracao_, 1);
    qv::reports::TConsulta::SetFonteAmbiente([this](qv::reports::TAmbienteDocumento d) {
      return qv::app::TControleLogin::AmbienteDoDocumento(*configuracao_, d);
    });
    // The main window the ribbon's windows belong to, maximised as the program shows it.
    principal_ = std::make_unique<QWidget>();
    principal_->setWindowTitle(QStringLiteral("Quorvane"));
    principal_->showMaximized();
    qv::core::gui::API::SetJanelaPrincipal(principal_.get());
    // A window that asks something modal on opening gets it closed, and the test goes on.
    fechaModais_.setInterval(50);
    // While "Inserir" runs, a dialog it opens first (the first number and series of a document) is
    // answered as a user answers it: Enter, which presses its default button on what it proposes; one
    // that stays up after a few is closed.
    QObject::connect(&fechaModais_, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m == emTeste_) return;
      if (!inserindo_ || (m == respondido_ && ++tentativas_ > 3)) {
        m->close();
        return;
      }
      if (m != respondido_) {
        respondido_ = m;
        tentativas_ = 0;
        // A question of the program's is a message box under its name; a dialog of its own has a title.
        if (const QString t = m->windowTitle().trimmed(); !qobject_cast<QMessageBox*>(m) && (t.isEmpty() || t == qv::ui::kTitle))
          semTitulo_ << (emTeste_ ? QString::fromLatin1(emTeste_->metaObject()->className()) : QString()) + ": the dialog " +
                            m->objectName() + " it opens is titled \"" + t + "\", the program's name alone";
        perguntas_ << (m->windowTitle().isEmpty() ? m->objectName() : m->windowTitle());
      }
      QWidget* foco = m->focusWidget() ? m->focusWidget() : m;
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(foco, &enter);
      QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
      if (m && foco) QApplication::sendEvent(foco, &solta);
    });
    fechaModais_.start();
    tela_ = QApplication::primaryScreen()->size();
    pasta_ = QStringLiteral(QV_PASTA_BUILD "/janelas-na-tela/%1x%2-regime%3").arg(tela_.width()).arg(tela_.height()).arg(std::get<1>(GetParam()));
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
    qv::reports::TConsulta::SetFonteAmbiente({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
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
    falhas << ForaDeVista(janela, nome, &campos_, &outrasPaginas_);
    rolam_ << RolamDeLado(janela, nome);
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela)) {
      Insere(cadastro, nome);
      if (!janela) return falhas;
      // The record's commands as a user who pressed "Inserir" sees them (a window that offers no "Inserir"
      // shows its record through "Alterar" with commands of its own).
      auto* inserir = janela->findChild<QToolButton*>(QStringLiteral("BT_INSERIR"));
      const bool oferece = inserir && !inserir->isHidden() && inserir->isEnabled();
      if (cadastro->PageControl()->currentWidget() == cadastro->AbaDados()) {
        if (oferece) falhas << ComandosDoRegistro(janela, nome + " (Inserir)");
        falhas << ForaDeVista(janela, nome + " (Inserir)", &campos_, &outrasPaginas_);
      }
    }
    auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
    const bool registro = cadastro && cadastro->PageControl()->currentWidget() == cadastro->AbaDados();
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
        if (!janela) break;
        falhas << ForaDeVista(janela, pagina, &campos_, &outrasPaginas_);
        rolam_ << RolamDeLado(janela, pagina);
        if (registro) falhas << AbreEditoresDaPagina(janela, abas->widget(i), pagina);
        if (!janela || !abas) break;
      }
      if (janela && abas) qv::ui::guarded([&] { abas->setCurrentIndex(atual); });
    }
    return falhas;
  }

  QStringList AbreEditoresDaPagina(const QPointer<QWidget>& janela, QWidget* pagina, const QString& onde) {
    return AbreEditores(janela, pagina, onde, &campos_, &editoresForaDeVista_, &editores_, pasta_);
  }

  // "Inserir" pressed as a user presses it: what it asks first is answered, a question yes (a dialog
  // by the timer above), so the record's pages are laid out as the user who answered sees them. A
  // window whose "Inserir" asked and reached its record is listed in `perguntaram_`; one that offers
  // "Inserir", shows no record after it and says nothing is a fault.
  void Insere(qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro, const QString& nome) {
    const QPointer<QWidget> janela(cadastro);
    const std::size_t avisos = ui_->boxes().size();
    auto* inserir = cadastro->findChild<QToolButton*>(QStringLiteral("BT_INSERIR"));
    const bool oferece = inserir && !inserir->isHidden() && inserir->isEnabled();
    perguntas_.clear();
    inserindo_ = true;
    ui_->defaultAnswer = true;
    qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    ui_->defaultAnswer = false;
    inserindo_ = false;
    respondido_ = nullptr;
    for (int passo = 0; passo < 4 && janela; ++passo) QApplication::processEvents();
    if (!janela) return;
    QStringList perguntou = perguntas_;
    for (std::size_t i = avisos; i < ui_->boxes().size(); ++i)
      if (ui_->boxes()[i].kind == qv::ui::MessageKind::Question) perguntou << ui_->boxes()[i].text.left(60);
    const bool noRegistro = cadastro->PageControl()->currentWidget() == cadastro->AbaDados();
    if (!perguntou.isEmpty() && noRegistro) perguntaram_ << nome + ": " + perguntou.join(QStringLiteral(" / "));
    if (oferece && !noRegistro)
      naoAbriram_ << nome + ": " +
                         (ui_->boxes().size() > avisos ? ui_->boxes().back().text.left(100)
                                                       : QStringLiteral("no record and no message"));
  }

  bool inserindo_ = false;
  QPointer<QWidget> respondido_;  // the dialog being answered, and how many times
  int tentativas_ = 0;
  QStringList perguntas_;         // the dialogs the current "Inserir" opened
  QStringList perguntaram_;       // the windows whose "Inserir" asked first and reached their record
  QStringList semTitulo_;         // the dialogs "Inserir" opened titled by the program's name alone
  QStringList editores_;          // the item editors opened in their pages
  QStringList editoresForaDeVista_;  // fields out of sight once an item editor is open
  QStringList naoAbriram_;        // the windows whose "Inserir" opened no record, with what they said
  std::unique_ptr<qv::app::TSistema> sistema_;
  std::unique_ptr<qv::app::TEmpresaConfiguracao> configuracao_;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> principal_;
  QTimer fechaModais_;
  QPointer<QWidget> emTeste_;
  QStringList rolam_;
  QSet<const QWidget*> campos_;   // the fields looked at, for the count
  QStringList outrasPaginas_;     // fields out of sight on a page a tab must be chosen for
  QSize tela_;
  QString pasta_;
};

// The sweep's own checks over windows made to fail them: a field below the part of a scrolled page the
// window shows, a button laid over the status bar, a grid one row high, and a register window that keeps a
// wide group of the list's in its strip while a record is open, folding "Salvar" and "Cancelar" behind "»".
class JanelaPlantada : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
 public:
  explicit JanelaPlantada(bool grupoDoRegistro) {
    auto* faixa = Barra(1)->parentWidget();
    auto* lista = new qv::ui::RibbonGroup(QStringLiteral("Lista"), faixa);
    for (int i = 0; i < 12; ++i)
      lista->addButton(QStringLiteral("btnLista%1").arg(i), QStringLiteral("Comando da Lista %1").arg(i));
    static_cast<QBoxLayout*>(faixa->layout())->insertWidget(1, lista);
    if (grupoDoRegistro) ComandosDoRegistro(lista);
    auto* coluna = new QVBoxLayout(PaginaDados());
    auto* campo = new QLineEdit;
    campo->setObjectName(QStringLiteral("edtAbaixo"));
    coluna->addSpacing(1200);
    coluna->addWidget(campo);
  }
};

TEST(JanelasNaTelaPlantadas, AFieldOutOfSightUnderTheStatusBarAGridOneRowHighAndAFoldedSaveAreRefused) {
  qv::ui::ScopedFakeUi ui;
  QWidget janela;
  janela.resize(600, 400);
  auto* coluna = new QVBoxLayout(&janela);
  auto* pagina = new QWidget;
  auto* linhas = new QVBoxLayout(pagina);
  auto* grade = new QTableView;
  grade->setObjectName(QStringLiteral("grdUmaLinha"));
  grade->setFixedHeight(grade->horizontalHeader()->sizeHint().height() + grade->verticalHeader()->defaultSectionSize());
  linhas->addWidget(grade);
  linhas->addSpacing(900);
  auto* abaixo = new QLineEdit;
  abaixo->setObjectName(QStringLiteral("edtAbaixoDaDobra"));
  linhas->addWidget(abaixo);
  auto* rolagem = new QScrollArea;
  rolagem->setWidgetResizable(true);
  rolagem->setWidget(pagina);
  coluna->addWidget(rolagem, 1);
  auto* status = new QStatusBar;
  coluna->addWidget(status);
  // A button placed by hand over the status bar, as a page laid out past its room draws it.
  auto* sobre = new QPushButton(QStringLiteral("Adicionar"), &janela);
  sobre->setObjectName(QStringLiteral("btnSobreOStatus"));
  janela.show();
  QApplication::processEvents();
  sobre->move(10, status->y());
  sobre->raise();
  QApplication::processEvents();
  QSet<const QWidget*> vistos;
  QStringList outras;
  const QString faltas = ForaDeVista(&janela, QStringLiteral("plantada"), &vistos, &outras).join('\n');
  EXPECT_TRUE(faltas.contains(QStringLiteral("edtAbaixoDaDobra \"\" lies out of sight"))) << faltas.toStdString();
  EXPECT_TRUE(faltas.contains(QStringLiteral("btnSobreOStatus \"Adicionar\" lies under the status bar")))
      << faltas.toStdString();
  EXPECT_TRUE(faltas.contains(QStringLiteral("grdUmaLinha \"\" shows"))) << faltas.toStdString();

  // A list on a later tab whose width pushes it past the window's right edge, as a long list's contents
  // widen their column: refused though its page is not the first.
  {
    QWidget comAbas;
    comAbas.resize(600, 400);
    auto* abas = new QTabWidget(&comAbas);
    abas->setObjectName(QStringLiteral("abas"));
    auto* coluna = new QVBoxLayout(&comAbas);
    // The window keeps its size, as one the screen bounds does, whatever its content asks.
    coluna->setSizeConstraint(QLayout::SetNoConstraint);
    coluna->addWidget(abas);
    abas->addTab(new QWidget, QStringLiteral("Primeira"));
    auto* segunda = new QWidget;
    auto* grade = new QGridLayout(segunda);
    auto* larga = new QComboBox;
    larga->setObjectName(QStringLiteral("lcbLarga"));
    larga->setMinimumWidth(700);
    grade->addWidget(new QLabel(QStringLiteral("CSOSN")), 0, 0);
    grade->addWidget(larga, 0, 1);
    abas->addTab(segunda, QStringLiteral("Segunda"));
    comAbas.show();
    abas->setCurrentIndex(1);
    QApplication::processEvents();
    QStringList depois;
    const QString aoLado = ForaDeVista(&comAbas, QStringLiteral("plantada"), &vistos, &depois).join('\n');
    EXPECT_TRUE(aoLado.contains(QStringLiteral("lcbLarga \"\" lies beside the window"))) << aoLado.toStdString();
  }

  // The register window's record: its own field below the fold, and its strip.
  for (const bool grupoDoRegistro : {false, true}) {
    auto cadastro = std::make_unique<JanelaPlantada>(grupoDoRegistro);
    cadastro->resize(1024, 640);
    cadastro->show();
    QApplication::processEvents();
    cadastro->PageControl()->setCurrentWidget(cadastro->AbaDados());
    for (int passo = 0; passo < 4; ++passo) QApplication::processEvents();
    const QString ribbon = ComandosDoRegistro(cadastro.get(), QStringLiteral("plantada")).join('\n');
    if (grupoDoRegistro) {
      EXPECT_TRUE(ribbon.contains(QStringLiteral("\"Salvar\" is folded behind"))) << ribbon.toStdString();
    } else {
      // The base window takes the list's group off the strip while the record is open, and gives it back.
      EXPECT_TRUE(ribbon.isEmpty()) << ribbon.toStdString();
      EXPECT_FALSE(cadastro->findChild<QToolButton*>(QStringLiteral("btnLista0"))->isVisibleTo(cadastro.get()));
      cadastro->PageControl()->setCurrentWidget(cadastro->AbaPesquisa());
      for (int passo = 0; passo < 4; ++passo) QApplication::processEvents();
      EXPECT_FALSE(cadastro->findChild<QToolButton*>(QStringLiteral("btnLista0"))->isHidden());
      cadastro->PageControl()->setCurrentWidget(cadastro->AbaDados());
      for (int passo = 0; passo < 4; ++passo) QApplication::processEvents();
      QSet<const QWidget*> vistosCadastro;
      const QString campo =
          ForaDeVista(cadastro.get(), QStringLiteral("plantada"), &vistosCadastro, &outras).join('\n');
      EXPECT_TRUE(campo.contains(QStringLiteral("edtAbaixo \"\" lies out of sight"))) << campo.toStdString();
    }
  }
}

// The item editors' check over a page made to fail it: its "Adicionar" opens an editor that holds a list
// whose minimum is its longest item's (2,500 px, as the service entry's CFOP list held its line editor)
// and that leaves the list's grid one row high; the list alone, before the editor opens, passes.
TEST(JanelasNaTelaPlantadas, AnItemEditorWiderThanTheWindowOrLeavingItsListFewerThanThreeRowsIsRefused) {
  qv::ui::ScopedFakeUi ui;
  QWidget janela;
  auto* coluna = new QVBoxLayout(&janela);
  coluna->setSizeConstraint(QLayout::SetNoConstraint);
  auto* pagina = new QWidget;
  coluna->addWidget(pagina);
  auto* linhas = new QVBoxLayout(pagina);
  auto* grade = new QTableView;
  grade->setObjectName(QStringLiteral("grdItens"));
  linhas->addWidget(grade, 1);
  auto* adicionar = new QPushButton(QStringLiteral("Adicionar"));
  adicionar->setObjectName(QStringLiteral("btnAdicionarItem"));
  linhas->addWidget(adicionar);
  auto* editor = new QWidget;
  auto* campos = new QFormLayout(editor);
  auto* larga = new QComboBox;
  larga->setObjectName(QStringLiteral("lcbCfopLarga"));
  larga->setMinimumWidth(2500);
  campos->addRow(QStringLiteral("CFOP"), larga);
  auto* alto = new QWidget;
  alto->setObjectName(QStringLiteral("painelAlto"));
  alto->setFixedHeight(470);
  campos->addRow(alto);
  linhas->addWidget(editor);
  editor->hide();
  QObject::connect(adicionar, &QPushButton::clicked, editor, &QWidget::show);
  janela.resize(1000, 600);
  janela.show();
  QApplication::processEvents();
  QSet<const QWidget*> vistos;
  QStringList foraDeVista, abertos;
  EXPECT_TRUE(ForaDeVista(&janela, QStringLiteral("plantada"), &vistos, &foraDeVista).isEmpty());
  QTemporaryDir pasta;
  const QString falhas = AbreEditores(&janela, pagina, QStringLiteral("plantada"), &vistos, &foraDeVista, &abertos,
                                      pasta.path()).join('\n');
  EXPECT_EQ(abertos, QStringList{QStringLiteral("plantada (btnAdicionarItem)")});
  EXPECT_TRUE(falhas.contains(QStringLiteral("wider than the window's 1000 px, held so by QComboBox lcbCfopLarga (2500 px")))
      << falhas.toStdString();
  EXPECT_TRUE(falhas.contains(QStringLiteral("grdItens \"\" shows"))) << falhas.toStdString();
}

// The titles' check: a dialog made with no title of its own (shown as the program's name) is refused; the
// look-up made with no description is titled as a search.
TEST(JanelasNaTelaPlantadas, AWindowTitledOnlyWithTheProgramsNameIsRefused) {
  qv::ui::ScopedFakeUi ui;
  QDialog semTitulo;
  semTitulo.setWindowTitle(qv::ui::kTitle);
  semTitulo.resize(300, 200);
  semTitulo.show();
  QTemporaryDir pasta;
  const QString falhas = Falhas(&semTitulo, QStringLiteral("plantada"), pasta.filePath(QStringLiteral("a.png"))).join('\n');
  EXPECT_TRUE(falhas.contains(QStringLiteral("plantada: the window is titled \"Quorvane\", the program's name alone")))
      << falhas.toStdString();
  qv::core::gui::TForm_Pesquisa_v2 pesquisa(nullptr);
  pesquisa.show();
  const QString daPesquisa = Falhas(&pesquisa, QStringLiteral("pesquisa"), pasta.filePath(QStringLiteral("b.png"))).join('\n');
  EXPECT_FALSE(daPesquisa.contains(QStringLiteral("the program's name alone"))) << daPesquisa.toStdString();
}

// The figures' check over boxes made to fail it: a markup shown as money, money with three decimals, a rate
// the window shows as money; beside them a price, a rate and a quantity as the house shows them.
TEST(JanelasNaTelaPlantadas, AFigureShownOtherwiseThanItsKindIsRefused) {
  qv::ui::ScopedFakeUi ui;
  qv::data::DataSet ds;
  ds.AddFieldDef("MARKUP", qv::data::ftCurrency);
  ds.AddFieldDef("VALORUNIT", qv::data::ftFloat);
  ds.AddFieldDef("PRECO", qv::data::ftCurrency);
  ds.AddFieldDef("ALIQUOTA", qv::data::ftFloat);
  ds.AddFieldDef("QUANTIDADE", qv::data::ftFloat);
  ds.CreateDataSet();
  ds.FieldByName("VALORUNIT").DisplayFormat = "#,0.000";
  ds.FieldByName("ALIQUOTA").DisplayFormat = "#,0.00";
  ds.FieldByName("QUANTIDADE").DisplayFormat = "#,0.000";
  ds.Append();
  QWidget janela;
  auto* grade = new QGridLayout(&janela);
  int linha = 0;
  const auto caixa = [&](const char* legenda, const char* campo) {
    auto* e = new qv::core::gui::DbNumberEdit;
    e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(campo));
    e->SetDataBinding(&ds, campo);
    auto* rotulo = new QLabel(QString::fromUtf8(legenda));
    rotulo->setBuddy(e);
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(e, linha++, 1);
  };
  caixa("Markup", "MARKUP");
  caixa("Valor Unitário", "VALORUNIT");
  caixa("Preço Venda", "PRECO");
  caixa("Alíquota ICMS", "ALIQUOTA");
  caixa("Quantidade", "QUANTIDADE");
  auto* ipi = new QLineEdit;
  ipi->setObjectName(QStringLiteral("edtIpiPercentual"));
  qv::core::gui::MostraComoDinheiro(ipi);
  auto* rotuloIpi = new QLabel(QStringLiteral("IPI %"));
  rotuloIpi->setBuddy(ipi);
  grade->addWidget(rotuloIpi, linha, 0);
  grade->addWidget(ipi, linha, 1);
  janela.show();
  QApplication::processEvents();
  std::map<Especie, int> vistos;
  const QStringList falhas = ValoresPorEspecie(&janela, QStringLiteral("plantada"), &vistos);
  const QString texto = falhas.join('\n');
  EXPECT_EQ(falhas.size(), 3) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("edtMARKUP \"Markup\" (MARKUP) shows 1234.5 as \"R$ 1.234,50\", not as a rate")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("edtVALORUNIT \"Valor Unitário\" (VALORUNIT) shows 1234.5 as \"1.234,500\", not as money")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("edtIpiPercentual \"IPI %\" shows money, its caption says a rate")))
      << texto.toStdString();
  EXPECT_EQ(vistos[Especie::Dinheiro], 2);
  EXPECT_EQ(vistos[Especie::Taxa], 3);
  EXPECT_EQ(vistos[Especie::Quantidade], 1);
  qv::core::gui::DesligaEditores(&janela);
}

// The parts the windows are walked in, each a test that runs beside the others.
constexpr int kPartes = 4;

TEST_P(JanelasNaTelaTest, EveryWindowOfTheRibbonFitsTheScreenAndShowsItsCaptionsWhole) {
  // Run on a screen no larger than the largest the windows must fit, the check would say nothing.
  ASSERT_LE(tela_.width(), 1366);
  ASSERT_LE(tela_.height(), 768);
  QStringList falhas;
  std::set<std::string> vistas;
  int abertas = 0, daParte = 0;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    if (static_cast<int>(vistas.size() - 1) % kPartes != Parte()) continue;
    ++daParte;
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
  falhas.removeDuplicates();
  outrasPaginas_.removeDuplicates();
  if (!rolam_.isEmpty()) std::cout << "Scrolled sideways:\n" << rolam_.join('\n').toStdString() << "\n";
  if (!outrasPaginas_.isEmpty())
    std::cout << "Out of sight on a later page:\n" << outrasPaginas_.join('\n').toStdString() << "\n";
  std::cout << perguntaram_.size() << " windows asked first on \"Inserir\" and were answered:\n"
            << perguntaram_.join('\n').toStdString() << "\n";
  editoresForaDeVista_.removeDuplicates();
  std::cout << editores_.size() << " item editors opened in their pages\n";
  if (!editoresForaDeVista_.isEmpty())
    std::cout << "Out of sight once an item editor is open:\n" << editoresForaDeVista_.join('\n').toStdString() << "\n";
  if (!naoAbriram_.isEmpty())
    std::cout << "\"Inserir\" opened no record:\n" << naoAbriram_.join('\n').toStdString() << "\n";
  for (const QString& n : naoAbriram_)
    if (n.endsWith(QStringLiteral(": no record and no message"))) falhas << n;
  falhas << semTitulo_;
  std::cout << "Part " << Parte() + 1 << "/" << kPartes << ", regime " << std::get<1>(GetParam()) << ": " << abertas << " of " << daParte
            << " windows opened at " << tela_.width() << "x" << tela_.height() << ", " << campos_.size()
            << " fields looked at\n";
  EXPECT_GT(abertas, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join('\n').toStdString();
}


// Every figure a ribbon window's new record shows, in the house's format of its kind.
TEST_P(JanelasNaTelaTest, EveryFigureOfANewRecordShowsInTheHousesFormatOfItsKind) {
  QStringList falhas;
  std::map<Especie, int> vistos;
  std::set<std::string> vistas;
  int abertas = 0;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    if (static_cast<int>(vistas.size() - 1) % kPartes != Parte()) continue;
    const QString nome = QString::fromLatin1(c.janela);
    const QPointer<QWidget> janela = Abre(c);
    QApplication::processEvents();
    if (!janela || !janela->isVisible()) continue;
    ++abertas;
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data()))
      Insere(cadastro, nome);
    if (janela) falhas << ValoresPorEspecie(janela, nome, &vistos);
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::cout << "Part " << Parte() + 1 << "/" << kPartes << ", regime " << std::get<1>(GetParam()) << ": " << abertas << " windows, figures read: "
            << vistos[Especie::Dinheiro] << " money, " << vistos[Especie::Taxa] << " rates, "
            << vistos[Especie::Quantidade] << " quantities\n";
  EXPECT_GT(abertas, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Parte, JanelasNaTelaTest, ::testing::Combine(::testing::Range(0, kPartes), ::testing::Values(2, 3)));

}  // namespace
