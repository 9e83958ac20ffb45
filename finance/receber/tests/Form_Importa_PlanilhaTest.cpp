// "Importar Títulos" as a user goes through it: the workbook's rows on step 2 with the side panel
// of the current row, back to step 1, and the valid rows sent on to step 3.
#include "finance/janelas/receber/Form_Importa_Planilha.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTableView>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/net/Authorization.h"
#include "finance/tests/FotoJanela.h"
#include "platform/ui/FakeUiService.h"
#include "standins/Fakes.h"

namespace qv::finance {
namespace {

// Drives the import window against a local fake web API, from the login to the sending. The
// session is opened on the port the fake server returned, and one window is then taken through its
// steps by direct method calls: loading a workbook leads to step 2, Voltar back to step 1 and
// Enviar on to step 3. The fake counts the requests and keeps their bodies, so the last checks
// depend on the declined send having posted nothing.
TEST(Form_Importa_PlanilhaTest, RowsAreReviewedThenOnlyTheValidOnesAreSent) {
  qvfakes::FakeWebApi api{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  const int porta = api.start();
  qv::core::TAuthorization sessao("http://127.0.0.1:" + std::to_string(porta));
  sessao.CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  qv::ui::ScopedFakeUi ui;

  auto* j = new TForm_Importa_Planilha;  // frees itself on close
  // dono owns the window, so deletion on close is turned off; with both in force a close would
  // leave dono with a dangling pointer.
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TForm_Importa_Planilha> dono(j);
  j->UsaSessao(&sessao);
  j->show();
  EXPECT_EQ(j->Passo(), 1);
  teste::FotoJanela(*j, "Form_Importa_Planilha_passo1.png");

  j->CarregaPlanilha(QV_FINANCE_DADOS "/titulos.xls");
  ASSERT_EQ(j->Passo(), 2);
  EXPECT_EQ(j->grade->model()->rowCount(), 2);
  EXPECT_EQ(j->grade->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Status"));
  EXPECT_FALSE(j->PainelAberto());
  // The panel describes the current row, so the row with the address error is made current before
  // it is opened.
  j->cdsDados.Last();
  j->AlternaPainel();
  EXPECT_TRUE(j->PainelAberto());
  const QString painel = j->findChild<QLabel*>(QStringLiteral("lblRegistro"))->text();
  EXPECT_TRUE(painel.contains(QStringLiteral("Erro(s):"))) << painel.toStdString();
  EXPECT_TRUE(painel.contains(QStringLiteral("Endereço Inválido: Verifique o endereço."))) << painel.toStdString();
  teste::FotoJanela(*j, "Form_Importa_Planilha_passo2.png");
  j->resize(1024, 640);
  teste::FotoJanela(*j, "Form_Importa_Planilha_passo2_1024x640.png");
  j->AlternaPainel();
  EXPECT_FALSE(j->PainelAberto());

  j->Voltar();
  EXPECT_EQ(j->Passo(), 1);
  j->CarregaPlanilha(QV_FINANCE_DADOS "/titulos.xls");
  // The No declines EnviarClick's question, while Enviar further down goes straight to the
  // sending.
  ui->answer(false);
  j->EnviarClick();
  EXPECT_EQ(j->Passo(), 2) << "declined: nothing sent";
  EXPECT_EQ(api.importRequests(), 0);
  j->Enviar();
  EXPECT_EQ(j->Passo(), 3);
  ASSERT_EQ(api.importedBodies().size(), 1u);
  const auto lista = nlohmann::json::parse(api.importedBodies()[0]);
  // Two rows were listed and one has an error, so the array sent holds a single object.
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]["cliente"], "ANA LIMA");
  teste::FotoJanela(*j, "Form_Importa_Planilha_passo3.png");
}

}  // namespace
}  // namespace qv::finance
