#include "platform/ui/ScreenFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <set>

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

// Shrinks the grid's widest columns until they fit its viewport, none below what it must show; with
// room to spare, a text column narrower than what it shows (a long name) widens into it. The columns
// in `doUsuario` keep their widths; a last column that stretches takes what is left, as before.
void fitColumns(QAbstractItemView* grade, QHeaderView* h, const std::set<int>& doUsuario) {
  const int largura = grade->viewport()->width();
  QAbstractItemModel* modelo = grade->model();
  if (largura <= 0 || !modelo || h->count() == 0) return;
  struct Coluna {
    int indice, tamanho, minimo;
    bool texto;
  };
  int ultima = -1;
  for (int v = h->count() - 1; v >= 0 && ultima < 0; --v)
    if (!h->isSectionHidden(h->logicalIndex(v))) ultima = h->logicalIndex(v);
  const bool estica = h->stretchLastSection();
  std::vector<Coluna> colunas;
  int total = 0;
  std::pair<int, int> estreita{-1, 0};
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i)) continue;
    // Its caption whole, as the header draws it: the sort arrow's room only where the arrow is.
    int minimo = h->sectionSizeHint(i);
    if (!h->isSortIndicatorShown() || h->sortIndicatorSection() != i) {
      int texto = 0;
      for (const QString& linha : modelo->headerData(i, Qt::Horizontal).toString().split(QLatin1Char('\n')))
        texto = std::max(texto, h->fontMetrics().horizontalAdvance(linha));
      minimo = texto + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
    }
    minimo = std::max(minimo, h->minimumSectionSize());
    const QVariant alinha = modelo->rowCount() ? modelo->index(0, i).data(Qt::TextAlignmentRole) : QVariant();
    const bool numero = alinha.isValid() && (alinha.toInt() & Qt::AlignRight);
    if (numero) minimo = std::max(minimo, grade->sizeHintForColumn(i));
    if (estica && i == ultima) {
      // It stretches over whatever the others leave, but no narrower than the width it was last
      // given: it is given its least, and the stretch does the rest.
      total += minimo;
      estreita = {i, minimo};
      continue;
    }
    if (h->sectionResizeMode(i) != QHeaderView::Interactive || doUsuario.count(i)) {
      total += h->sectionSize(i);
      continue;
    }
    // A number column narrower than its values grows to them: an amount cut reads as another.
    const int tamanho = std::max(h->sectionSize(i), minimo);
    total += tamanho;
    colunas.push_back({i, tamanho, minimo, !numero});
  }
  int sobra = total - largura;
  while (sobra > 0) {
    // The widest column that can still give, down to the next widest (so the widest give alike),
    // never below what it must keep, no more than is needed.
    Coluna* maior = nullptr;
    for (Coluna& c : colunas)
      if (c.tamanho > c.minimo && (!maior || c.tamanho > maior->tamanho)) maior = &c;
    if (!maior) break;
    int segundo = 0;
    for (const Coluna& c : colunas)
      if (&c != maior && c.tamanho > c.minimo) segundo = std::max(segundo, c.tamanho);
    int alvo = std::max({maior->minimo, segundo, maior->tamanho - sobra});
    if (alvo == maior->tamanho) alvo = std::max(maior->minimo, alvo - 1);
    sobra -= maior->tamanho - alvo;
    maior->tamanho = alvo;
  }
  // A name cut short widens into the room to spare, then into what the other columns can give above
  // what they must keep (an amount's column wider than its amounts): never past the grid's edge.
  if (modelo->rowCount() && sobra <= 0) {
    int cede = 0;
    for (const Coluna& c : colunas) cede += c.tamanho - c.minimo;
    for (Coluna& c : colunas) {
      if (!c.texto) continue;
      const int falta = grade->sizeHintForColumn(c.indice) - c.tamanho;
      if (falta <= 0) continue;
      // What the others can give, not counting its own room above its caption, which it keeps.
      cede -= c.tamanho - c.minimo;
      const int da = std::max(0, std::min(falta, -sobra + cede));
      c.tamanho += da;
      c.minimo = c.tamanho;
      sobra += da;
    }
    while (sobra > 0) {
      Coluna* maior = nullptr;
      for (Coluna& c : colunas)
        if (c.tamanho > c.minimo && (!maior || c.tamanho - c.minimo > maior->tamanho - maior->minimo)) maior = &c;
      if (!maior) break;
      const int da = std::min(sobra, maior->tamanho - maior->minimo);
      maior->tamanho -= da;
      sobra -= da;
    }
  }
  for (const Coluna& c : colunas)
    if (h->sectionSize(c.indice) != c.tamanho) h->resizeSection(c.indice, c.tamanho);
  if (estreita.first >= 0 && h->sectionSize(estreita.first) > estreita.second + std::max(0, -sobra))
    h->resizeSection(estreita.first, estreita.second);
}

// A width the user dragged is theirs, and stays (the header tells of every other resize alike: a new
// set of rows, the window's own widths).
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QAbstractItemView* grade, QHeaderView* h) : QObject(h), grade_(grade), h_(h) {
    connect(h, &QHeaderView::sectionResized, this, [this](int i) {
      if (!ajustando_ && h_->isVisible() && (QGuiApplication::mouseButtons() & Qt::LeftButton)) doUsuario_.insert(i);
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
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) pede();
    return QObject::eventFilter(o, e);
  }

 private:
  QPointer<QAbstractItemView> grade_;
  QPointer<QHeaderView> h_;
  std::set<int> doUsuario_;
  bool pendente_ = false;
  bool ajustando_ = false;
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
    if (lista->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon) continue;
    if (lista->sizeHint().width() <= area.width() / 3) continue;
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
  }
  ajuste->pede();
}

void keepSectionWidths(QHeaderView* header) {
  if (auto* ajuste = dynamic_cast<detail_screenfit::ColumnFitter*>(header->property("qvAjusteColunas").value<QObject*>()))
    ajuste->doUsuario();
}

}  // namespace qv::ui
