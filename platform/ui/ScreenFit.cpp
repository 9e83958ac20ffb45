#include "platform/ui/ScreenFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <set>
#include <vector>

namespace qv::ui {

namespace detail_screenfit {

// The window manager's frame around a window: known once the window has a native window that was
// shown; before that the owner's, which the same window manager drew.
QMargins frame(const QWidget* window) {
  for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    if (const QWindow* nativo = w->windowHandle()) {
      const QMargins m = nativo->frameMargins();
      if (!m.isNull()) return m;
    }
  }
  return {};
}

// How much larger the window must be for its scrolled content not to scroll.
QSize shortfall(QWidget* window) {
  QSize falta(0, 0);
  for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
    if (!area->property("qvAjusteTela").toBool() || !area->widget() || !area->isVisibleTo(window)) continue;
    const QSize precisa = area->widget()->minimumSizeHint().expandedTo(area->widget()->minimumSize());
    const QSize tem = area->maximumViewportSize();
    falta = falta.expandedTo({precisa.width() - tem.width(), precisa.height() - tem.height()});
  }
  return falta;
}

// Moves the window so that its own geometry, were it at `g`, lies inside the area on every side it
// can; one larger than the area keeps its top-left edge inside.
void placeInside(QWidget* window, QRect g, const QRect& area) {
  g.moveLeft(std::max(area.left(), std::min(g.left(), area.right() - g.width() + 1)));
  g.moveTop(std::max(area.top(), std::min(g.top(), area.bottom() - g.height() + 1)));
  const QMargins m = frame(window);
  window->move(g.topLeft() - QPoint(m.left(), m.top()));
}

// The size fitToScreen or grow gave the window; once the user gives it another, it is theirs.
constexpr const char* kTamanho = "qvTamanhoTela";

// Grows a window its content outgrew (a page built once it opened), as far as the free area
// allows, and keeps it inside the area.
void grow(QWidget* window) {
  if (!window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
  const QVariant dado = window->property(kTamanho);
  if (!dado.isValid() || dado.toSize() != window->size()) return;
  const QRect area = availableFor(window);
  const QSize novo = (window->size() + shortfall(window)).boundedTo(area.size());
  if (novo == window->size() || area.isEmpty()) return;
  window->resize(novo);
  window->setProperty(kTamanho, novo);
  if (!area.contains(window->geometry())) placeInside(window, window->geometry(), area);
}

// Lays the content out at its own size while there is room and scrolls only when there is not: its
// size hint is the content's, where a plain scroll area would cap it at a few dozen lines. Content
// that grows once the window is open grows the window first.
class FitScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(f, f);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget() && e->type() == QEvent::LayoutRequest && !pendente_) {
      // Once per turn of the event loop, after the content's layout took its new size.
      pendente_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            pendente_ = false;
            grow(window());
          },
          Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(o, e);
  }

 private:
  bool pendente_ = false;
};

// Gives `extra` pixels to columns each asking for `pede[i]` more: every ask is met up to one level, so
// that short asks (a date cut by a few pixels) are met whole and the longest (a long name, a width
// meant for a wide monitor) takes what is left.
std::vector<int> shareOut(const std::vector<int>& pede, int extra) {
  std::vector<int> da(pede.size(), 0);
  std::vector<int> ordem(pede.size());
  for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = static_cast<int>(i);
  std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return pede[a] < pede[b]; });
  int restantes = static_cast<int>(ordem.size());
  for (int i : ordem) {
    const int parte = std::min(pede[i], restantes ? extra / restantes : 0);
    da[i] = parte;
    extra -= parte;
    --restantes;
  }
  return da;
}

// Fits the grid's columns to its viewport. Each column must show its caption whole (as the header
// draws it, bold, the sort arrow's room only on the sorted column) and a number column its widest
// value; a column asks for the width of what it shows. When every column fits as it stands, the
// widths stay (a window's own, a wide monitor's) and a cut name widens into the room to spare; when
// they do not, each asks first for what it shows, then for the width it had, and the room is shared
// out so that the smallest asks are met whole. Where even the captions do not fit, each keeps just
// its caption and the grid scrolls. The columns in `doUsuario` keep their widths; a last column that
// stretches is given its share and takes whatever is left, as before.
void fitColumns(QAbstractItemView* grade, QHeaderView* h, const std::set<int>& doUsuario) {
  const int largura = grade->viewport()->width();
  QAbstractItemModel* modelo = grade->model();
  if (largura <= 0 || !modelo || h->count() == 0) return;
  int ultima = -1;
  for (int v = h->count() - 1; v >= 0 && ultima < 0; --v)
    if (!h->isSectionHidden(h->logicalIndex(v))) ultima = h->logicalIndex(v);
  const bool estica = h->stretchLastSection();
  // Qt's header measures its captions bold (the columns of a selected row are drawn so).
  QFont negrito = h->font();
  negrito.setBold(true);
  const QFontMetrics legenda(negrito);
  const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
  struct Coluna {
    int indice, minimo, mostra, tinha;
  };
  std::vector<Coluna> colunas;
  int fixas = 0;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i)) continue;
    if (!(estica && i == ultima) && (h->sectionResizeMode(i) != QHeaderView::Interactive || doUsuario.count(i))) {
      fixas += h->sectionSize(i);
      continue;
    }
    int minimo = h->sectionSizeHint(i);
    if (!h->isSortIndicatorShown() || h->sortIndicatorSection() != i)
      minimo = legenda.size(0, modelo->headerData(i, Qt::Horizontal).toString()).width() + margem;
    minimo = std::max(minimo, h->minimumSectionSize());
    const QVariant alinha = modelo->rowCount() ? modelo->index(0, i).data(Qt::TextAlignmentRole) : QVariant();
    const bool numero = alinha.isValid() && (alinha.toInt() & Qt::AlignRight);
    // An amount cut reads as another: a number column shows its values whole or scrolls.
    if (numero) minimo = std::max(minimo, grade->sizeHintForColumn(i));
    const int mostra = modelo->rowCount() ? std::max(minimo, grade->sizeHintForColumn(i)) : minimo;
    // The stretching last column takes what the others leave; the width it had was the stretch's.
    const int tinha = estica && i == ultima ? mostra : std::max(mostra, h->sectionSize(i));
    colunas.push_back({i, minimo, mostra, tinha});
  }
  const auto soma = [&](int Coluna::*campo) {
    int total = fixas;
    for (const Coluna& c : colunas) total += c.*campo;
    return total;
  };
  std::vector<int> novo(colunas.size());
  if (soma(&Coluna::tinha) <= largura) {
    for (std::size_t k = 0; k < colunas.size(); ++k) novo[k] = colunas[k].tinha;
  } else {
    // From what each must show, up to what it shows, then up to what it had.
    const bool cabe = soma(&Coluna::mostra) <= largura;
    std::vector<int> pede(colunas.size());
    for (std::size_t k = 0; k < colunas.size(); ++k)
      pede[k] = cabe ? colunas[k].tinha - colunas[k].mostra : colunas[k].mostra - colunas[k].minimo;
    const int base = cabe ? soma(&Coluna::mostra) : soma(&Coluna::minimo);
    const std::vector<int> da = shareOut(pede, std::max(0, largura - base));
    for (std::size_t k = 0; k < colunas.size(); ++k)
      novo[k] = (cabe ? colunas[k].mostra : colunas[k].minimo) + da[k];
  }
  for (std::size_t k = 0; k < colunas.size(); ++k)
    if (h->sectionSize(colunas[k].indice) != novo[k]) h->resizeSection(colunas[k].indice, novo[k]);
}

// A width the user dragged is theirs, and stays (the header tells of every other resize alike: a new
// set of rows, the window's own widths). A drag is a resize while the button pressed on the header
// is held: a press elsewhere (the tab that shows the grid, whose change refills it) drags nothing.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QAbstractItemView* grade, QHeaderView* h) : QObject(h), grade_(grade), h_(h) {
    h->viewport()->installEventFilter(this);
    connect(h, &QHeaderView::sectionResized, this, [this](int i) {
      if (!ajustando_ && arrastando_ && (QGuiApplication::mouseButtons() & Qt::LeftButton)) doUsuario_.insert(i);
    });
    connect(h, &QHeaderView::sectionCountChanged, this, [this] { doUsuario_.clear(); });
  }
  void doUsuario() {
    for (int i = 0; h_ && i < h_->count(); ++i) doUsuario_.insert(i);
  }
  void pede() {
    if (pendente_) return;
    pendente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pendente_ = false;
          if (!grade_ || !h_) return;
          ajustando_ = true;
          fitColumns(grade_, h_, doUsuario_);
          ajustando_ = false;
        },
        Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (h_ && o == h_->viewport()) {
      // A double click on a section's edge sizes it to its contents: the user's too.
      if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) arrastando_ = true;
      if (e->type() == QEvent::MouseButtonRelease) arrastando_ = false;
    } else if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
      pede();
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QPointer<QAbstractItemView> grade_;
  QPointer<QHeaderView> h_;
  std::set<int> doUsuario_;
  bool pendente_ = false;
  bool ajustando_ = false;
  bool arrastando_ = false;
};

}  // namespace detail_screenfit

QRect availableFor(QWidget* window) {
  // The native window answers for its frame as soon as it exists, on platforms that know it then.
  if (!window->windowHandle()) window->winId();
  const QWidget* dono = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* tela = dono && dono->isVisible() ? dono->screen() : window->screen();
  if (!tela) tela = QGuiApplication::primaryScreen();
  if (!tela) return {};
  return tela->availableGeometry().marginsRemoved(detail_screenfit::frame(window));
}

void fitToScreen(QWidget* window) {
  if (!window || !window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  const QRect area = availableFor(window);
  if (area.isEmpty()) return;
  // A list sized to its longest item would widen the window past the screen; it shows the start
  // of the chosen text, and the whole texts when opened.
  for (QComboBox* lista : window->findChildren<QComboBox*>()) {
    // A list its window already sized to twenty characters still keeps, as its minimum, the width of
    // its longest item if that was asked before (its items loaded while its rows were laid out): the
    // minimum holds its whole panel as wide (a service entry's line editor took 2,500 px).
    const bool estreita = lista->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon;
    if (estreita ? lista->minimumSizeHint().width() <= lista->sizeHint().width()
                 : lista->sizeHint().width() <= area.width() / 3)
      continue;
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(std::max(lista->minimumContentsLength(), 20));
    // The list keeps the minimum it computed when the window was first laid out; a minimum width
    // of its own stands in for it.
    if (lista->minimumWidth() == 0) lista->setMinimumWidth(lista->sizeHint().width());
  }
  // Laid out at its present size, so that the scroll areas' room can be read.
  if (QLayout* l = window->layout()) {
    l->invalidate();
    l->activate();
  }
  // A window nobody sized takes its layout's size at the first show; take it now to fit it.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  // A window opened smaller than its content grows as far as the area allows: it scrolls only
  // where the screen is too small for it.
  const QSize tamanho =
      (window->size() + detail_screenfit::shortfall(window)).boundedTo(area.size()).expandedTo(window->minimumSize());
  if (tamanho != window->size()) window->resize(tamanho);

  const QWidget* dono = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  const QRect sobre = dono && dono->isVisible() ? dono->geometry() : area;
  // A window placed by its own code keeps its place as far as the area allows.
  QRect g(QPoint(0, 0), window->size());
  if (window->testAttribute(Qt::WA_Moved))
    g.moveTopLeft(window->geometry().topLeft());
  else
    g.moveCenter(sobre.center());
  detail_screenfit::placeInside(window, g, area);
  window->setProperty(detail_screenfit::kTamanho, window->size());
}

QScrollArea* scrolling(QWidget* content, QWidget* parent) {
  auto* area = new detail_screenfit::FitScrollArea(parent);
  if (!content->objectName().isEmpty()) area->setObjectName(content->objectName() + QStringLiteral("Rolagem"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setProperty("qvAjusteTela", true);
  area->setWidget(content);
  return area;
}

void sizeToCurrentPage(QTabWidget* paginas) {
  const auto soAMostrada = [paginas] {
    for (int i = 0; i < paginas->count(); ++i) {
      QWidget* p = paginas->widget(i);
      const auto politica = p == paginas->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
      p->setSizePolicy(politica, politica);
    }
    paginas->updateGeometry();
  };
  soAMostrada();
  // The pages' own stack, which tells of every change of page, however it was asked for.
  if (auto* pilha = paginas->findChild<QStackedWidget*>())
    QObject::connect(pilha, &QStackedWidget::currentChanged, paginas, soAMostrada);
  QObject::connect(paginas, &QTabWidget::currentChanged, paginas, soAMostrada);
}

void keepRowsInSight(QTableView* grid, int rows) {
  if (!grid) return;
  const QPointer<QTableView> g(grid);
  const auto ajusta = [g, rows] {
    // A grid its window holds to a height of its own (a one-line total) is left so.
    if (!g || g->maximumHeight() < QWIDGETSIZE_MAX) return;
    const QHeaderView* cabecalho = g->horizontalHeader();
    const QScrollBar* barra = g->horizontalScrollBar();
    const int altura = 2 * g->frameWidth() + (cabecalho->isHidden() ? 0 : cabecalho->sizeHint().height()) +
                       rows * g->verticalHeader()->defaultSectionSize() +
                       (barra->isVisibleTo(g) ? barra->sizeHint().height() : 0);
    if (g->minimumHeight() != altura) g->setMinimumHeight(altura);
  };
  ajusta();
  // The bar comes and goes with the columns' widths; the header's height with its captions' font.
  QObject::connect(grid->horizontalScrollBar(), &QScrollBar::rangeChanged, grid, [grid, ajusta] {
    QMetaObject::invokeMethod(grid, ajusta, Qt::QueuedConnection);
  });
  QObject::connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, grid, ajusta);
}

void fitSectionsToCaptions(QHeaderView* header) {
  if (!header) return;
  const auto ajusta = [header] {
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i) || header->sectionResizeMode(i) != QHeaderView::Interactive) continue;
      const int precisa = header->sectionSizeHint(i);
      if (header->sectionSize(i) < precisa) header->resizeSection(i, precisa);
    }
  };
  ajusta();
  // Hooked once per header and model: a later call, after a new model, adds the model's signals.
  if (!header->property("qvLegendas").toBool()) {
    header->setProperty("qvLegendas", true);
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, ajusta);
  }
  QAbstractItemModel* modelo = header->model();
  if (!modelo || header->property("qvLegendasModelo").value<QObject*>() == modelo) return;
  header->setProperty("qvLegendasModelo", QVariant::fromValue<QObject*>(modelo));
  QObject::connect(modelo, &QAbstractItemModel::modelReset, header, ajusta);
  QObject::connect(modelo, &QAbstractItemModel::headerDataChanged, header, ajusta);
  QObject::connect(modelo, &QAbstractItemModel::columnsInserted, header, ajusta);
}

void fitSectionsToViewport(QAbstractItemView* grid, QHeaderView* header) {
  if (!grid || !header) return;
  auto* ajuste = dynamic_cast<detail_screenfit::ColumnFitter*>(header->property("qvAjusteColunas").value<QObject*>());
  if (!ajuste) {
    ajuste = new detail_screenfit::ColumnFitter(grid, header);
    header->setProperty("qvAjusteColunas", QVariant::fromValue<QObject*>(ajuste));
    grid->viewport()->installEventFilter(ajuste);
    QObject::connect(header, &QHeaderView::sectionCountChanged, ajuste, [ajuste] { ajuste->pede(); });
  }
  if (QAbstractItemModel* modelo = grid->model(); modelo && header->property("qvAjusteModelo").value<QObject*>() != modelo) {
    header->setProperty("qvAjusteModelo", QVariant::fromValue<QObject*>(modelo));
    QObject::connect(modelo, &QAbstractItemModel::modelReset, ajuste, [ajuste] { ajuste->pede(); });
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, ajuste, [ajuste] { ajuste->pede(); });
    QObject::connect(modelo, &QAbstractItemModel::columnsInserted, ajuste, [ajuste] { ajuste->pede(); });
    // A row's text changes after it came (an imported item takes its product's own description): the
    // column it widens is fitted again, once for all the changes of a pass of the event loop.
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, ajuste, [ajuste] { ajuste->pede(); });
    QObject::connect(modelo, &QAbstractItemModel::headerDataChanged, ajuste, [ajuste] { ajuste->pede(); });
  }
  ajuste->pede();
}

void keepSectionWidths(QHeaderView* header) {
  if (auto* ajuste = dynamic_cast<detail_screenfit::ColumnFitter*>(header->property("qvAjusteColunas").value<QObject*>()))
    ajuste->doUsuario();
}

void keepTabArrowReachable(QWidget* widget) {
  auto* barra = qobject_cast<QTabBar*>(widget);
  QToolButton* seta = nullptr;
  if (barra) {
    for (QToolButton* b : barra->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b->arrowType() == Qt::RightArrow) seta = b;
  } else if ((seta = qobject_cast<QToolButton*>(widget))) {
    barra = qobject_cast<QTabBar*>(seta->parentWidget());
  }
  if (!barra || !seta || seta->isEnabled() || seta->arrowType() != Qt::RightArrow || !seta->isVisibleTo(barra)) return;
  const auto forma = barra->shape();
  if (forma != QTabBar::RoundedNorth && forma != QTabBar::RoundedSouth && forma != QTabBar::TriangularNorth &&
      forma != QTabBar::TriangularSouth)
    return;
  // Both arrows stand at the bar's right end; the tabs show left of them.
  int borda = seta->x();
  for (const QToolButton* b : barra->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b->arrowType() == Qt::LeftArrow && b->isVisibleTo(barra)) borda = std::min(borda, b->x());
  for (int i = barra->count() - 1; i >= 0; --i) {
    if (!barra->isTabVisible(i)) continue;
    if (barra->tabRect(i).right() >= borda) seta->setEnabled(true);
    return;
  }
}

}  // namespace qv::ui
