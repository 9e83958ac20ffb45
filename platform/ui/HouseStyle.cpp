#include "platform/ui/HouseStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace qv::ui {

namespace {

class EstiloDaCasa final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& conteudo,
                         const QWidget* w) const override {
    QSize r = QProxyStyle::sizeFromContents(tipo, opcao, conteudo, w);
    if (tipo == CT_MenuItem) return SecaoInteira(opcao, r);
    if (tipo == CT_ItemViewItem) return LinhaComAcentos(opcao, r);
    return r;
  }

 private:
  static QSize SecaoInteira(const QStyleOption* opcao, QSize r) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao);
    if (!item || item->menuItemType != QStyleOptionMenuItem::Separator || item->text.isEmpty()) return r;
    // The title between the margins the styles draw it within, and the start of the rule after it.
    const int margens = 2 * item->fontMetrics.averageCharWidth() + 12;
    r.setWidth(std::max(r.width(), item->fontMetrics.horizontalAdvance(item->text) + margens));
    return r;
  }

  // What the accented capitals and the descenders of the font reach past its line, on both sides, so the
  // text stays centred as the style draws it. Asked once a font: a long list asks it of every row.
  QSize LinhaComAcentos(const QStyleOption* opcao, QSize r) const {
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(opcao);
    if (!item || !(item->features & QStyleOptionViewItem::HasDisplay)) return r;
    const QString chave = item->font.key();
    auto it = altura_.find(chave);
    if (it == altura_.end()) {
      const QFontMetrics fm(item->font);
      const QRect glifos = fm.tightBoundingRect(QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÀÇgjpqy"));
      const int acima = std::max(0, -glifos.top() - fm.ascent());
      const int abaixo = std::max(0, glifos.bottom() + 1 - fm.descent());
      it = altura_.insert(chave, fm.height() + 2 * std::max(acima, abaixo) + 2);
    }
    r.setHeight(std::max(r.height(), *it));
    return r;
  }

  mutable QHash<QString, int> altura_;
};

}  // namespace

void houseStyle(QApplication& app) {
  if (dynamic_cast<EstiloDaCasa*>(app.style())) return;
  // Over the style the application runs with, so its look stays the same.
  app.setStyle(new EstiloDaCasa(QStyleFactory::create(app.style()->name())));
}

}  // namespace qv::ui
