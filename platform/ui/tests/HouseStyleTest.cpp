#include "platform/ui/HouseStyle.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qv::ui {
namespace {

// The room a section's title has in its menu: the section's row less the margins the style draws the
// title within (Fusion's 5 px a side).
int Espaco(QMenu& menu, QAction* secao) { return menu.actionGeometry(secao).width() - 10; }

TEST(HouseStyleTest, ATitleLongerThanEveryItemWidensItsMenuAndAShortOneLeavesItAsItsItemsMakeIt) {
  houseStyle(*qApp);
  houseStyle(*qApp);  // a second call changes nothing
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

// The capitals' accents and the cedilla drawn whole in their rows, in every kind of view that sizes its rows
// by their contents: the glyphs of each row's text, centred in it as the style draws them, lie inside the
// row's rectangle.
TEST(HouseStyleTest, EveryViewsRowsShowTheirCapitalAccentsWhole) {
  houseStyle(*qApp);
  const QString texto = QStringLiteral("ÁÉÍÓÚ ÇÃÕ");
  QTreeWidget arvore;
  arvore.setHeaderHidden(true);
  auto* pai = new QTreeWidgetItem(&arvore, {QStringLiteral("RECEITAS")});
  new QTreeWidgetItem(pai, {texto});
  arvore.expandAll();
  QListWidget lista;
  lista.addItems({QStringLiteral("DESPESAS"), texto});
  QTableWidget tabela(2, 1);
  tabela.setItem(0, 0, new QTableWidgetItem(QStringLiteral("RECEITAS")));
  tabela.setItem(1, 0, new QTableWidgetItem(texto));
  const std::vector<std::pair<const char*, QAbstractItemView*>> vistas = {
      {"a tree", &arvore}, {"a list", &lista}, {"a table sized to its rows", &tabela}};
  for (const auto& [qual, vista] : vistas) {
    vista->resize(400, 200);
    vista->show();
    if (auto* t = qobject_cast<QTableWidget*>(vista)) t->resizeRowsToContents();
    QApplication::processEvents();
    const QFontMetrics fm = vista->fontMetrics();
    const QRect glifos = fm.tightBoundingRect(texto);
    QModelIndex onde;
    for (int i = 0; i < vista->model()->rowCount() && !onde.isValid(); ++i) {
      const QModelIndex k = vista->model()->index(i, 0);
      if (k.data().toString() == texto) onde = k;
      for (int j = 0; j < vista->model()->rowCount(k) && !onde.isValid(); ++j)
        if (vista->model()->index(j, 0, k).data().toString() == texto) onde = vista->model()->index(j, 0, k);
    }
    ASSERT_TRUE(onde.isValid()) << qual;
    const QRect linha = vista->visualRect(onde);
    const int base = linha.top() + (linha.height() - fm.height()) / 2 + fm.ascent();
    EXPECT_GE(base + glifos.top(), linha.top()) << qual << ": row " << linha.height() << " px";
    EXPECT_LE(base + glifos.bottom(), linha.bottom()) << qual << ": row " << linha.height() << " px";
  }
}

}  // namespace
}  // namespace qv::ui
