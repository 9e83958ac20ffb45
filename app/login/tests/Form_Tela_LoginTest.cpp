// The login window's company page: the filter box and what it keeps, and the upper-casing of the
// login boxes.
#include "app/login/Form_Tela_Login.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "app/login/ListaEmpresas.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"

using qv::app::TForm_Tela_Login;

// Each test gets a scratch install root with a saved list of four companies, which the window
// reads when it opens. The rows overlap on purpose: SIMPLES stands in two names, and the digits 11
// and 22 turn up at different places of several CNPJs, so a filter matching at the wrong place
// changes the row count.
class Form_Tela_LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qv_tela_login");
    // The root has to point at the scratch folder before Arquivo() is asked for the list's path at
    // the end of this method.
    qv::os::InstallRoot::SetCaminho(root_);
    std::filesystem::create_directories(root_ / "Conf");
    qv::data::DataSet lista;
    qv::app::TListaEmpresas::CriaCampos(lista);
    const char* linhas[][2] = {{"MERCADO SIMPLES LTDA", "11.222.333/0001-81"},
                               {"PADARIA CENTRAL ME", "22.111.333/0001-10"},
                               {"SIMPLES TRANSPORTES SA", "33.444.555/0001-22"},
                               {"OFICINA 11 LTDA", "44.555.666/0001-33"}};
    int n = 0;
    for (auto& l : linhas) {
      lista.Append();
      // Incremented before use, so the companies are numbered 1 to 4 in the order of the table.
      lista.FieldByName("EMPRESA").SetValue(qv::data::Variant(std::int64_t{++n}));
      lista.FieldByName("RAZAO").SetAsString(l[0]);
      lista.FieldByName("FANTASIA").SetAsString(l[0]);
      lista.FieldByName("CNPJ").SetAsString(l[1]);
      lista.Post();
    }
    lista.SaveToFile(qv::app::TListaEmpresas::Arquivo());
  }
  void TearDown() override {
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(Form_Tela_LoginTest, FourCompaniesShowTheFilterWhichMatchesNamesAnywhereAndCnpjFromItsStart) {
  qv::ui::ScopedFakeUi ui;
  TForm_Tela_Login tela;
  tela.show();
  auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
  QElapsedTimer t;
  t.start();
  // The page changes while events are processed, so the test pumps them for at most five seconds;
  // the assertion below turns a timeout into a failure.
  while (paginas->currentWidget()->objectName() != "tabEmpresa" && t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(paginas->currentWidget()->objectName(), "tabEmpresa");
  auto* filtro = tela.findChild<QLineEdit*>("edtFiltro");
  auto* lista = tela.findChild<QListWidget*>("lstEmpresas");
  auto* proximo = tela.findChild<QPushButton*>("btnProximo");
  EXPECT_TRUE(filtro->isVisible());
  EXPECT_EQ(lista->count(), 4);

  struct Caso {
    QString digitado;
    int linhas;
  } casos[] = {
      {"simples", 2},  // typed lower case, filtered upper case; "SIMPLES" anywhere in the names
      {"11", 2},       // the CNPJ that starts with 11, and a name holding 11; not the CNPJ ending in .../0001-10
      {"22", 1},       // only the CNPJ starting with 22, not the ones holding 22 further on
      {"XYZ", 0},
      {"   ", 4},      // blanks only: no filter
  };
  // One window serves all the cases, so the 4 rows for the blanks, right after the 0 of XYZ, also
  // show that an emptied list fills up again.
  for (const auto& c : casos) {
    filtro->clear();
    filtro->insert(c.digitado);
    EXPECT_EQ(lista->count(), c.linhas) << c.digitado.toStdString();
    // The button follows the list: with no row left there is no company to go on with.
    EXPECT_EQ(proximo->isEnabled(), c.linhas > 0) << c.digitado.toStdString();
  }
  // Blanks count for nothing in the matching, yet they stay in the box as typed.
  EXPECT_EQ(filtro->text(), "   ");
  filtro->clear();
  filtro->insert("pad");
  EXPECT_EQ(filtro->text(), "PAD") << "letters a to z are upper-cased";
  QApplication::clipboard()->setText("çasa");
  filtro->clear();
  filtro->paste();
  EXPECT_EQ(filtro->text(), "çASA") << "pasted text gets the same upper-casing; other letters stay";
}
