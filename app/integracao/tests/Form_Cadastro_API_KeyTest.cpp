// The access keys window against the web API fake: list, create (the key shown once and copied
// only through the button), delete with its question, session renewal and error texts.
#include "app/integracao/Form_Cadastro_API_Key.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Authorization.h"
#include "platform/ui/FakeUiService.h"
#include "standins/Fakes.h"

using qv::app::TForm_Cadastro_API_Key;

// Each test gets its own fake server, session and message box. The members are declared in the
// order they depend on each other: C++ destroys them in reverse, so the session goes away while
// the fake server it talks to still exists.
class ApiKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    porta_ = api_.start();
    // The session needs the port that start() has just returned, so it is built here and not in
    // the member list.
    sessao_ = std::make_unique<qv::core::TAuthorization>("http://127.0.0.1:" + std::to_string(porta_));
    sessao_->CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    // A known text in the clipboard lets a test tell "left alone" from "overwritten".
    QGuiApplication::clipboard()->setText("anterior");
  }
  // Runs f and gives the message of the AppError it raised, or "(nenhum)" when it raised nothing.
  // An exception of another type passes through and fails the test.
  std::string Erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const qv::core::AppError& e) {
      return e.Mensagem();
    }
    return "(nenhum)";
  }
  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  int porta_ = 0;
  std::unique_ptr<qv::core::TAuthorization> sessao_;
  qv::ui::ScopedFakeUi ui_;
};

TEST_F(ApiKeyTest, IsRegistered) {
  // Removed first, so the check below proves that RegistraJanelasIntegracao does the registering,
  // whatever had been registered earlier.
  qv::core::gui::TRegistroJanelas::Remove("TForm_Cadastro_API_Key");
  qv::app::RegistraJanelasIntegracao();
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_API_Key"));
}

TEST_F(ApiKeyTest, NewKeyIsShownOnceCopiedAndListedByPrefix) {
  TForm_Cadastro_API_Key janela(nullptr, *sessao_);
  janela.show();  // lists on show
  EXPECT_EQ(janela.Grade()->rowCount(), 0);

  // The answer is set before NovaChave, because the box is opened and answered inside that call.
  ui_->answerChoice(0);  // "Copiar e fechar"
  janela.NovaChave();
  const auto chaves = api_.apiKeys();
  ASSERT_EQ(chaves.size(), 1u);
  EXPECT_EQ(chaves[0].scopes, std::vector<std::string>{"integra"});
  ASSERT_NE(ui_->lastBox(), nullptr);
  const auto box = *ui_->lastBox();
  EXPECT_EQ(box.kind, qv::ui::MessageKind::Warning);
  EXPECT_EQ(box.caption.toStdString(), "Guarde essa chave!!\r\nAo fechar não será mais possível vê-la");
  EXPECT_EQ(box.buttons, QStringList{"Copiar e fechar"});
  // Shown in lines short enough for the box to fit a 1024 px screen; copied whole.
  for (const QString& linha : box.text.split(u'\n')) EXPECT_LE(linha.size(), 48) << linha.toStdString();
  // The line breaks exist only for display. Without them the text must parse as JSON and equal the
  // clipboard exactly.
  const QString inteira = QString(box.text).remove(u'\n');
  const auto mostrada = nlohmann::json::parse(inteira.toStdString());
  EXPECT_EQ(mostrada["key"], chaves[0].key);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), inteira);

  ASSERT_EQ(janela.Grade()->rowCount(), 1);
  EXPECT_EQ(janela.Grade()->item(0, 1)->text().toStdString(), chaves[0].prefix);
  // The grid may show the prefix, but none of these three columns may contain the whole key.
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(janela.Grade()->item(0, c)->text().toStdString().find(chaves[0].key), std::string::npos);
}

TEST_F(ApiKeyTest, ClosingTheBoxOtherwiseLeavesTheClipboard) {
  TForm_Cadastro_API_Key janela(nullptr, *sessao_);
  janela.NovaChave();  // the fake closes the box without a button
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "anterior");
  EXPECT_EQ(janela.Chaves().size(), 1u);
}

TEST_F(ApiKeyTest, RemoveAsksFirst) {
  TForm_Cadastro_API_Key janela(nullptr, *sessao_);
  janela.CriaChave();
  janela.CriaChave();
  // The window was not shown in this test, so the list is loaded by hand.
  janela.ListaChaves();
  ASSERT_EQ(janela.Chaves().size(), 2u);
  janela.Grade()->setCurrentCell(1, 0);
  // Read from the same index as the selected grid row, so the test also relies on Chaves() and the
  // grid sharing one order.
  const std::string alvo = janela.Chaves()[1].prefix;

  // A refusal must leave both keys on the server and in the window's list.
  ui_->answer(false);
  janela.RemoverChave();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Deseja realmente apagar a chave de API?");
  EXPECT_EQ(api_.apiKeys().size(), 2u);
  EXPECT_EQ(janela.Chaves().size(), 2u);

  ui_->answer(true);
  janela.RemoverChave();
  ASSERT_EQ(api_.apiKeys().size(), 1u);
  EXPECT_NE(api_.apiKeys()[0].prefix, alvo);
  ASSERT_EQ(janela.Chaves().size(), 1u);
  EXPECT_NE(janela.Chaves()[0].prefix, alvo);
}

TEST_F(ApiKeyTest, AnExpiredTokenIsRenewedAndTheCallRepeated) {
  TForm_Cadastro_API_Key janela(nullptr, *sessao_);
  janela.CriaChave();
  api_.expireAccessTokens();
  const int antes = api_.apiKeyRequests();
  janela.ListaChaves();
  EXPECT_EQ(janela.Chaves().size(), 1u);
  EXPECT_EQ(api_.refreshCount(), 1);
  // Two requests: the one refused for the expired token and its repeat after the renewal.
  EXPECT_EQ(api_.apiKeyRequests() - antes, 2);

  // A 403 is renewed like an expired token. Two refusals bring two renewals, so the count goes
  // from 1 to 3, and the third attempt removes the key.
  api_.failApiKeys(403, 2);
  janela.RemoveChave(janela.Chaves()[0].prefix);
  EXPECT_TRUE(api_.apiKeys().empty());
  EXPECT_EQ(api_.refreshCount(), 3);
}

TEST_F(ApiKeyTest, FailuresRaiseTheErrorTextAndKeepTheList) {
  TForm_Cadastro_API_Key janela(nullptr, *sessao_);
  janela.CriaChave();
  janela.ListaChaves();

  // Five attempts in all, renewing between them.
  int antes = api_.apiKeyRequests();
  // 99 failures outlast the attempts, so it is the window's own limit that ends the loop: 5
  // requests with 4 renewals between them.
  api_.failApiKeys(401, 99);
  EXPECT_EQ(Erro([&] { janela.ListaChaves(); }), "401 - Falha simulada");
  EXPECT_EQ(api_.apiKeyRequests() - antes, 5);
  EXPECT_EQ(api_.refreshCount(), 4);

  // Any other status stops at once.
  antes = api_.apiKeyRequests();
  api_.failApiKeys(500, 1);
  EXPECT_EQ(Erro([&] { janela.ListaChaves(); }), "500 - Falha simulada");
  EXPECT_EQ(api_.apiKeyRequests() - antes, 1);
  // The key listed before the failures is still there: a failed listing does not clear what the
  // window holds.
  EXPECT_EQ(janela.Chaves().size(), 1u);

  EXPECT_EQ(Erro([&] { janela.RemoveChave("naoexiste"); }), "404 - Chave não encontrada");

  // The window's own buttons show the failure instead of throwing.
  api_.failApiKeys(500, 1);
  // Unlike ListaChaves and RemoveChave above, this call must not let the exception out, so it is
  // made without Erro.
  janela.NovaChave();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Error);
  EXPECT_NE(ui_->lastBox()->text.toStdString().find("500 - Falha simulada"), std::string::npos);
}
