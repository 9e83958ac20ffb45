#pragma once
// The label-overlap check of the layout tests: no two visible texts (labels, buttons, edit boxes)
// of a window overlap, and none is squeezed below the size its text needs; the layout is also
// rendered to a PNG in the build folder.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace qv::app::teste {

inline bool Texto(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w);
}

struct Rotulo {
  const QWidget* w;
  QRect r;  // in the window's coordinates, cut to what the ancestors show
};

inline std::vector<Rotulo> Rotulos(const QWidget* janela) {
  std::vector<Rotulo> out;
  for (const QWidget* w : janela->findChildren<QWidget*>()) {
    if (!Texto(w) || !w->isVisibleTo(janela)) continue;
    // Parts of a composite (a combo box's or a date box's edit box, a tab bar's scroll arrows)
    // belong to it.
    bool parte = false;
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
      if (Texto(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
          qobject_cast<const QComboBox*>(p))
        parte = true;
    if (parte) continue;
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
      r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    if (!r.isEmpty()) out.push_back({w, r});
  }
  return out;
}

inline QString Nome(const QWidget* w) {
  QString t;
  if (auto* l = qobject_cast<const QLabel*>(w)) t = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) t = b->text();
  return w->objectName() + " \"" + t.left(30) + "\"";
}

// The faults of one layout, one line each.
inline QStringList Falhas(QWidget* janela, const QString& onde) {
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

}  // namespace qv::app::teste
