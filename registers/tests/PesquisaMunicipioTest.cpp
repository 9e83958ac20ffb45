// The municipality look-up the register and company windows open, over the server's table as the
// program ships it: a chosen state lists its own municipalities, with their IBGE codes.
#include "core/gui/Pesquisa.h"
#include "registers/tests/JanelasTeste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs `passo` once the modal look-up is open and its opening search has answered.
void QuandoListada(std::function<void(qv::core::gui::TForm_Pesquisa_v2&, QTableView&)> passo) {
  // Held through a shared pointer so the closure can pass a copy of itself to the next timer after
  // this function has returned.
  auto tentativa = std::make_shared<std::function<void()>>();
  *tentativa = [passo, tentativa] {
    auto* janela = qobject_cast<qv::core::gui::TForm_Pesquisa_v2*>(QApplication::activeModalWidget());
    auto* grid = janela ? janela->findChild<QTableView*>(QStringLiteral("cxGrid1")) : nullptr;
    // A grid without rows counts as not answered yet and is tried again 10 ms later, so the search
    // must be one that finds at least one row.
    if (!grid || !grid->model() || grid->model()->rowCount() == 0) {
      QTimer::singleShot(10, *tentativa);
      return;
    }
    passo(*janela, *grid);
  };
  // The first try waits for the event loop, which the modal look-up runs, so this function has to
  // be called before the one that opens the window.
  QTimer::singleShot(0, *tentativa);
}

// Finds a column by its exact header text, so the test does not depend on the order of the
// columns; -1 when no header matches.
int Coluna(const QAbstractItemModel& m, const QString& titulo) {
  for (int c = 0; c < m.columnCount(); ++c)
    if (m.headerData(c, Qt::Horizontal).toString() == titulo) return c;
  return -1;
}

class PesquisaMunicipioTest : public qv::registers::teste::JanelasDbTest {};

TEST_F(PesquisaMunicipioTest, AChosenStateListsItsMunicipalities) {
  int linhas = 0;
  QStringList outrosEstados;
  bool vitoria = false;
  QuandoListada([&](qv::core::gui::TForm_Pesquisa_v2& janela, QTableView& grid) {
    const auto& m = *grid.model();
    const int uf = Coluna(m, QStringLiteral("UF")), nome = Coluna(m, QStringLiteral("Nome"));
    ASSERT_GE(uf, 0);
    ASSERT_GE(nome, 0);
    linhas = m.rowCount();
    // If "Vitória" is not listed, row 0 is confirmed instead: the window still closes and the
    // expectations after the call report the failure.
    int escolhida = 0;
    for (int r = 0; r < linhas; ++r) {
      // The foreign states are collected rather than counted, so a failure message can name them.
      if (m.index(r, uf).data().toString() != QStringLiteral("ES")) outrosEstados << m.index(r, uf).data().toString();
      if (m.index(r, nome).data().toString() == QStringLiteral("Vitória")) {
        vitoria = true;
        escolhida = r;
      }
    }
    QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
    janela.grab().save(QStringLiteral(QV_REGISTERS_ARTEFACTS "/pesquisa-municipio-es.png"));
    janela.resize(1024, 640);
    // Lets the resize and its layout take effect before the second picture is taken.
    QApplication::processEvents();
    janela.grab().save(QStringLiteral(QV_REGISTERS_ARTEFACTS "/pesquisa-municipio-es-1024x640.png"));
    grid.setCurrentIndex(m.index(escolhida, 0));
    janela.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
  });
  // Lower case with spaces around it, while the rows must read "ES": the look-up has to accept a
  // state written loosely. The call returns once the step above has confirmed a row.
  auto escolhido = qv::core::gui::TPesquisa::PesquisaMunicipio(" es ");

  EXPECT_GE(linhas, 78) << "Espírito Santo has 78 municipalities";
  EXPECT_TRUE(outrosEstados.isEmpty()) << outrosEstados.join(',').toStdString();
  EXPECT_TRUE(vitoria);
  ASSERT_NE(escolhido, nullptr);
  // The row was selected by its name, so matching the code shows that the object returned is that
  // same municipality.
  EXPECT_EQ(escolhido->GetCampo("CODIGO").AsString(), "3205309");
  EXPECT_EQ(escolhido->GetCampo("UF").AsString(), "ES");
}

}  // namespace
