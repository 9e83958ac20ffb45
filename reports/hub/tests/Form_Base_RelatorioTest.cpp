// The report hub: its navigation bar from the entries table, the filter dialogs docked over it
// (one instance each, behind the permission check) and the report shown on the right.
#include "reports/hub/Form_Base_Relatorio.h"

#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "reports/hub/EntradasRelatorio.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qv::reports;

namespace hubtest {

// Logs each request as "form|action" and answers with permite, so a test can switch the outcome
// between two triggers and compare the exact requests made.
struct Permissoes : qv::core::gui::IPermissao {
  bool permite = true;
  std::vector<std::string> pedidos;
  bool VerificaPermissao(std::string_view form, std::string_view acao, bool) override {
    pedidos.push_back(std::string(form) + "|" + std::string(acao));
    return permite;
  }
};

// Raised by the dialog's constructor. It is global because the hub, not the test, has the dialogs
// built, and SetUp zeroes it so that counts start afresh in each test.
int gDialogosCriados = 0;

class DialogoFalso : public QWidget {
 public:
  explicit DialogoFalso(QWidget* dono) : QWidget(dono) {
    setObjectName(QStringLiteral("Form_Rel_RelacaoFuncionario"));
    // Closing only schedules the deletion, so a closed dialog stays in the widget tree until the
    // deferred delete event is delivered.
    setAttribute(Qt::WA_DeleteOnClose);
    ++gDialogosCriados;
  }
};

// Writes what it receives through pointers owned by the test, so the results stay readable after
// the hub has deleted the viewer.
class VisualizadorFalso : public QWidget, public IVisualizadorRelatorio {
 public:
  std::vector<TAcoesRelatorio>* acoes;
  bool* cancelado;
  VisualizadorFalso(std::vector<TAcoesRelatorio>* a, bool* c) : acoes(a), cancelado(c) {}
  void ExecutaAcao(TAcoesRelatorio pAcao) override { acoes->push_back(pAcao); }
  void CancelaGeracao() override { *cancelado = true; }
};

// Rebuilds the company data set with one record holding only IGREJA, "S" or "N". Close and
// ClearFieldDefs come first because the navigation test calls this twice on the same dao.
void Empresa(qv::core::TDAOConexao& dao, const char* igreja) {
  dao.cdsEmpresa.Close();
  dao.cdsEmpresa.ClearFieldDefs();
  dao.cdsEmpresa.AddFieldDef("IGREJA", qv::data::ftString, 1);
  dao.cdsEmpresa.CreateDataSet();
  dao.cdsEmpresa.Append();
  dao.cdsEmpresa.FieldByName("IGREJA").SetAsString(igreja);
  dao.cdsEmpresa.Post();
}

}  // namespace hubtest

using namespace hubtest;

class Form_Base_RelatorioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::core::gui::TRegistroJanelas::Registra<DialogoFalso>("TForm_Rel_RelacaoFuncionario", false);
    // The previous permission check is kept so that TearDown can put it back.
    anterior_ = qv::core::gui::SetPermissao(permissoes_);
    qv::core::TDAOConexao::SetInstancia(&dao_);
    gDialogosCriados = 0;
  }
  // Runs after the test's own hub has been destroyed, so a hub lives wholly within the
  // registration. The instance pointer is cleared before dao_, a member of the fixture, goes away.
  void TearDown() override {
    qv::core::TDAOConexao::SetInstancia(nullptr);
    qv::core::gui::SetPermissao(anterior_);
    qv::core::gui::TRegistroJanelas::Remove("TForm_Rel_RelacaoFuncionario");
  }

  std::shared_ptr<Permissoes> permissoes_ = std::make_shared<Permissoes>();
  std::shared_ptr<qv::core::gui::IPermissao> anterior_;
  qv::core::TDAOConexao dao_;
};

TEST_F(Form_Base_RelatorioTest, NavigationBarFollowsTheTableAndTheChurchFlag) {
  const auto& grupos = GruposRelatorio();
  // An assertion that stops the test, since front() and back() below need a list that is not
  // empty.
  ASSERT_EQ(grupos.size(), 16u);
  EXPECT_STREQ(grupos.front().legenda, "Pessoa");
  EXPECT_STREQ(grupos.back().legenda, "Pré Venda");
  ASSERT_EQ(EntradasRelatorio().size(), 138u);
  // Every entry's group is one of the bar's, but for the one entry no group shows.
  int semGrupo = 0;
  for (const auto& e : EntradasRelatorio()) {
    // The null group has to be skipped before the comparison below, because comparing a
    // std::string with a null pointer is undefined.
    if (!e.grupo) {
      ++semGrupo;
      continue;
    }
    bool achou = false;
    for (const auto& g : grupos) achou = achou || std::string(g.legenda) == e.grupo;
    EXPECT_TRUE(achou) << e.legenda;
  }
  EXPECT_EQ(semGrupo, 1);

  for (const char* igreja : {"N", "S"}) {
    Empresa(dao_, igreja);
    // Built anew in each pass, after Empresa has set the flag that decides on the church group.
    TForm_Base_Relatorio hub;
    hub.resize(1000, 600);
    hub.show();
    // Asks for visibility relative to the hub and dereferences the result, so a hidden group such
    // as grpIgreja under "N" must still exist as a widget.
    auto visivel = [&](const char* nome) { return hub.findChild<QWidget*>(nome)->isVisibleTo(&hub); };
    EXPECT_TRUE(visivel("grpPessoa"));
    EXPECT_EQ(visivel("grpIgreja"), std::string(igreja) == "S") << igreja;
    EXPECT_FALSE(visivel("grpPreVenda"));
    EXPECT_EQ(hub.findChild<QWidget*>("pnlFiltro")->width(), 304);
    // One action for each of the 138 entries, including the one without a group: it has an action
    // but no button, as the next two checks show.
    EXPECT_EQ(hub.findChild<QObject*>("ActionListRelatorio")->findChildren<QAction*>().size(), 138);
    EXPECT_EQ(hub.findChild<QAction*>("ActionRelacaoNotaServicoEntrada") != nullptr, true);
    EXPECT_EQ(hub.findChild<QPushButton*>("nbiForm_Rel_NotaServicoEntrada"), nullptr) << "no group shows it";
    // A dialog of this build opens; the others are shown disabled with a tooltip.
    auto* cliente = hub.findChild<QPushButton*>("nbiForm_Rel_RelacaoFuncionario");
    auto* estoque = hub.findChild<QPushButton*>("nbiForm_Rel_Estoque");
    EXPECT_TRUE(cliente->isEnabled());
    EXPECT_EQ(cliente->text(), "Relação de Funcionários");
    EXPECT_FALSE(estoque->isEnabled());
    EXPECT_FALSE(estoque->toolTip().isEmpty());
  }
  // Static, and asked when both hubs of the loop are already gone.
  EXPECT_TRUE(TForm_Base_Relatorio::AlgumRelatorioDisponivel());
}

TEST_F(Form_Base_RelatorioTest, DialogDocksOverTheBarOnceAndOnlyWithPermission) {
  TForm_Base_Relatorio hub;
  hub.resize(1000, 600);
  hub.show();
  auto* barra = hub.findChild<QScrollArea*>("dxNavBarRelatorio");
  // The action and the navigation button are two ways to the same dialog; the test goes through
  // both.
  auto* entrada = hub.findChild<QAction*>("actForm_Rel_RelacaoFuncionario");

  permissoes_->permite = false;
  entrada->trigger();
  EXPECT_TRUE(barra->isVisible()) << "a refused permission leaves the bar as it was";
  // The whole log is compared, so one trigger must ask exactly once. The action text is singular
  // here, unlike the plural on the button.
  EXPECT_EQ(permissoes_->pedidos, std::vector<std::string>{"Form_Rel_RelacaoFuncionario|Relação de Funcionário"});

  permissoes_->permite = true;
  hub.findChild<QPushButton*>("nbiForm_Rel_RelacaoFuncionario")->click();
  auto* dialogo = hub.findChild<QWidget*>("Form_Rel_RelacaoFuncionario");
  ASSERT_NE(dialogo, nullptr);
  EXPECT_EQ(dialogo->parentWidget()->objectName(), "pnlFiltro");
  EXPECT_TRUE(dialogo->isVisible());
  EXPECT_FALSE(barra->isVisible());

  // Hiding the hub with another tab keeps the dialog docked.
  hub.hide();
  hub.show();
  EXPECT_TRUE(dialogo->isVisible());
  entrada->trigger();
  EXPECT_EQ(gDialogosCriados, 1) << "the open instance is reused";

  dialogo->close();
  // No event loop is running, so the deletion scheduled by close() has to be delivered by hand;
  // before that, findChild would still return the dialog.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(barra->isVisible()) << "closing the dialog uncovers the bar";
  EXPECT_EQ(hub.findChild<QWidget*>("Form_Rel_RelacaoFuncionario"), nullptr);
  entrada->trigger();
  EXPECT_EQ(gDialogosCriados, 2) << "after closing, a new instance";
}

TEST_F(Form_Base_RelatorioTest, OneReportAtATimeAndActionsGoToIt) {
  TForm_Base_Relatorio hub;
  EXPECT_EQ(TForm_Base_Relatorio::Instancia(), &hub);
  hub.AcoesRelatorio(arZommIn);  // nothing shown: nothing happens
  hub.LimpaReport();

  std::vector<TAcoesRelatorio> acoes1, acoes2;
  bool cancelado1 = false, cancelado2 = false;
  // QPointer turns null when its widget is deleted, which lets the test observe the release
  // without touching a dangling pointer. The viewer has no parent until PrintReport places it in
  // pnlRelatorio.
  QPointer<QWidget> primeiro = new VisualizadorFalso(&acoes1, &cancelado1);
  hub.PrintReport("Relação de Clientes", primeiro);
  EXPECT_EQ(primeiro->parentWidget()->objectName(), "pnlRelatorio");
  hub.AcoesRelatorio(arNext);
  EXPECT_EQ(acoes1, std::vector<TAcoesRelatorio>{arNext});

  QPointer<QWidget> segundo = new VisualizadorFalso(&acoes2, &cancelado2);
  hub.PrintReport("Relação de Estoque", segundo);
  EXPECT_TRUE(primeiro.isNull()) << "the previous report is freed first";
  // The old report is told to cancel as well as being freed; the flag lives outside the viewer and
  // can still be read.
  EXPECT_TRUE(cancelado1);
  EXPECT_EQ(hub.ReportName(), "Relação de Estoque");
  hub.AcoesRelatorio(arPrint);
  EXPECT_EQ(acoes2, std::vector<TAcoesRelatorio>{arPrint});
  EXPECT_EQ(acoes1.size(), 1u);

  // acoes2 and cancelado2 are declared after hub and so are destroyed before it. Freeing the
  // viewer here ends it while the variables it points to still exist.
  hub.LimpaReport();
  EXPECT_TRUE(segundo.isNull());
  EXPECT_EQ(hub.Report(), nullptr);
  hub.AcoesRelatorio(arZommOut);
  EXPECT_EQ(acoes2.size(), 1u);
}
