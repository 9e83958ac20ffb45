#include "platform/ui/MenuSections.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace qv::ui {

namespace {

class SecoesInteiras final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& conteudo,
                         const QWidget* w) const override {
    QSize r = QProxyStyle::sizeFromContents(tipo, opcao, conteudo, w);
    if (tipo != CT_MenuItem) return r;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao);
    if (!item || item->menuItemType != QStyleOptionMenuItem::Separator || item->text.isEmpty()) return r;
    // The title between the margins the styles draw it within, and the start of the rule after it.
    const int margens = 2 * item->fontMetrics.averageCharWidth() + 12;
    r.setWidth(std::max(r.width(), item->fontMetrics.horizontalAdvance(item->text) + margens));
    return r;
  }
};

}  // namespace

void menuSectionsShowWhole(QApplication& app) {
  if (dynamic_cast<SecoesInteiras*>(app.style())) return;
  // Over the style the application runs with, so its look stays the same.
  app.setStyle(new SecoesInteiras(QStyleFactory::create(app.style()->name())));
}

}  // namespace qv::ui
