#include "platform/ui/MenuSections.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// The room a section's title has in its menu: the section's row less the margins the style draws the
// title within (Fusion's 5 px a side).
int Espaco(QMenu& menu, QAction* secao) { return menu.actionGeometry(secao).width() - 10; }

TEST(MenuSectionsTest, ATitleLongerThanEveryItemWidensItsMenuAndAShortOneLeavesItAsItsItemsMakeIt) {
  menuSectionsShowWhole(*qApp);
  menuSectionsShowWhole(*qApp);  // a second call changes nothing
  QMenu longa;
  longa.addSection(QStringLiteral("Impressão"));
  longa.addAction(QStringLiteral("Imprimir"));
  QAction* faturamento = longa.addSection(QStringLiteral("Faturamento de Consignação"));
  longa.addAction(QStringLiteral("Faturar"));
  longa.addAction(QStringLiteral("Estornar Fatura"));
  EXPECT_GE(Espaco(longa, faturamento), longa.fontMetrics().horizontalAdvance(faturamento->text()));

  QMenu curta, soItens;
  QAction* fatura = curta.addSection(QStringLiteral("Fatura"));
  curta.addAction(QStringLiteral("Estornar Fatura"));
  soItens.addAction(QStringLiteral("Estornar Fatura"));
  EXPECT_GE(Espaco(curta, fatura), curta.fontMetrics().horizontalAdvance(fatura->text()));
  EXPECT_EQ(curta.sizeHint().width(), soItens.sizeHint().width());
}

}  // namespace
}  // namespace qv::ui
