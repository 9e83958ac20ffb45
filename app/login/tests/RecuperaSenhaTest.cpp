// The password recovery over the real server and a mail caught by the SMTP sink: the controller's
// steps and texts, and the recovery pages of the login window.
#include "app/login/ControleLogin.h"
#include "app/login/Form_Tela_Login.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "app/login/ListaEmpresas.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/data/DataSet.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/FakeUiService.h"
#include "server/fakes/Fakes.h"

#include <regex>

using qv::app::TControleLogin;

class RecuperaSenhaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_recupera_senha");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    smtp_ = std::make_unique<qvfakes::FakeSmtp>((con_->root / "caixa").string());
    auto cfg = qv::core::ConfiguracaoRedeAtual();
    cfg.smtpHost = "127.0.0.1";
    cfg.smtpPorta = smtp_->start();
    cfg.smtpSeguranca = "none";
    cfg.smtpRemetente = "sistema@quorvane.test";
    qv::core::SetConfiguracaoRede(cfg);

    empresa_ = 800000 + qvtest::uniqueNumber();
    const std::string e = std::to_string(empresa_), u = std::to_string(empresa_ * 10 + 1);
    auto& dao = *con_->dao;
    ASSERT_TRUE(dao.DeleteBD("DELETE FROM public.usuario WHERE usu_cd_empresa = " + e, "TUsuario"));
    ASSERT_TRUE(dao.DeleteBD("DELETE FROM public.empresa WHERE emp_cd_empresa = " + e, "TEmpresa"));
    ASSERT_TRUE(dao.InsertBD("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + e + ", 'R')",
                             "TEmpresa"));
    ASSERT_TRUE(dao.InsertBD("INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                             "usu_fl_status, usu_fl_excluido, usu_ds_email) VALUES (" + u + ", 'REC', 'REC', " + e +
                                 ", 'S', 'N', 'Rec@Exemplo.TEST')",
                             "TUsuario"));
    TControleLogin::DefineSenha(empresa_, "REC", "ANTIGA");
  }
  void TearDown() override {
    if (smtp_) smtp_->stop();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The code of the newest message: the body is quoted-printable.
  std::string CodigoRecebido() {
    const auto msgs = smtp_->messages();
    if (msgs.empty()) return {};
    std::string eml = std::regex_replace(qv::text::LeArquivo(msgs.back()).value_or(""), std::regex("=\r?\n"), "");
    eml = std::regex_replace(eml, std::regex("=3D"), "=");
    std::smatch m;
    return std::regex_search(eml, m, std::regex("size=\"16\">(\\d{6})<")) ? m[1].str() : std::string();
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvfakes::FakeSmtp> smtp_;
  std::int64_t empresa_ = 0;
};

TEST_F(RecuperaSenhaTest, CodeMailedToTheUserInLowerCaseResetsThePassword) {
  EXPECT_EQ(TControleLogin::RecuperaSenha(empresa_, "REC@EXEMPLO.TEST"), "rec@exemplo.test");
  ASSERT_EQ(smtp_->messages().size(), 1u);
  const std::string eml = qv::text::LeArquivo(smtp_->messages()[0]).value_or("");
  EXPECT_NE(eml.find("RCPT TO:<rec@exemplo.test>"), std::string::npos);
  const std::string codigo = CodigoRecebido();
  ASSERT_EQ(codigo.size(), 6u);

  const std::string errado = codigo == "000000" ? "111111" : "000000";
  EXPECT_FALSE(TControleLogin::ConfereCodigo(empresa_, "REC", errado));
  EXPECT_TRUE(TControleLogin::ConfereCodigo(empresa_, "REC", codigo));
  EXPECT_THROW(TControleLogin::RedefineSenha(empresa_, "REC", errado, "NOVA"), std::runtime_error);
  TControleLogin::RedefineSenha(empresa_, "REC", codigo, "NOVA");
  using R = qv::app::TVerificacaoLogin::Resultado;
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "NOVA").resultado, R::Aceito);
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "ANTIGA").resultado, R::Incorreta);
  try {
    TControleLogin::RedefineSenha(empresa_, "REC", codigo, "OUTRA");
    FAIL() << "a code serves once";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), TControleLogin::kMsgCodigoInvalido);
  }
}

TEST_F(RecuperaSenhaTest, FailuresGiveTheRecoveryTexts) {
  auto texto = [&](const std::string& usuario) {
    try {
      TControleLogin::RecuperaSenha(empresa_, usuario);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("(sem erro)");
  };
  EXPECT_EQ(texto("NINGUEM"), TControleLogin::kMsgUsuarioInvalido);
  EXPECT_EQ(texto("   "), TControleLogin::kMsgUsuarioInvalido);
  ASSERT_TRUE(con_->dao->UpdateBD("UPDATE public.usuario SET usu_ds_email = NULL WHERE usu_cd_empresa = " +
                                      std::to_string(empresa_),
                                  "TUsuario"));
  EXPECT_EQ(texto("REC"), TControleLogin::kMsgSemEmail);
  ASSERT_TRUE(con_->dao->UpdateBD("UPDATE public.empresa SET emp_ds_email = 'loja@exemplo.test' WHERE emp_cd_empresa = " +
                                      std::to_string(empresa_),
                                  "TEmpresa"));
  smtp_->stop();
  EXPECT_EQ(texto("REC"), TControleLogin::kMsgEmailInvalido) << "the mail server cannot be reached";
  EXPECT_TRUE(smtp_->messages().empty());
}

TEST_F(RecuperaSenhaTest, WindowWalksTheThreePagesBackToTheLogin) {
  qv::ui::ScopedFakeUi ui;
  qv::app::TForm_Tela_Login tela;
  auto& lista = tela.cdsLogin();
  lista.Append();
  lista.FieldByName("EMPRESA").SetValue(qv::data::Variant(empresa_));
  lista.FieldByName("CNPJ").SetAsString("11.222.333/0001-81");
  lista.Post();
  auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
  auto* recupera = tela.findChild<QStackedWidget*>("pgRecupera");
  auto* avancar = tela.findChild<QPushButton*>("btnAvancar");
  auto* voltar = tela.findChild<QPushButton*>("btnVoltarRecupera");
  auto* usuario = tela.findChild<QLineEdit*>("edtRecUsuario");
  auto* codigo = tela.findChild<QLineEdit*>("edtCodigo");
  auto* nova = tela.findChild<QLineEdit*>("edtNovaSenha");
  auto* confirma = tela.findChild<QLineEdit*>("edtConfirmaSenha");
  auto* erroUsuario = tela.findChild<QLabel*>("lblErroRecUsuario");
  auto* codigoInvalido = tela.findChild<QLabel*>("lblCodigoInvalido");
  auto* diferentes = tela.findChild<QLabel*>("lblSenhasDiferentes");

  emit tela.findChild<QLabel*>("lnkEsqueciSenha")->linkActivated(QStringLiteral("#"));
  ASSERT_EQ(paginas->currentWidget()->objectName(), "tabRecuperaSenha");
  ASSERT_EQ(recupera->currentWidget()->objectName(), "tabRecUsuario");

  usuario->insert("ninguem");
  avancar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecUsuario");
  EXPECT_FALSE(erroUsuario->isHidden());
  EXPECT_EQ(erroUsuario->text().toStdString(), TControleLogin::kMsgUsuarioInvalido);

  usuario->clear();
  usuario->insert("rec");
  EXPECT_EQ(usuario->text(), "REC");
  avancar->click();
  ASSERT_EQ(recupera->currentWidget()->objectName(), "tabRecCodigo");
  EXPECT_EQ(tela.findChild<QLabel*>("lblDestino")->text(), "rec@exemplo.test");
  const std::string recebido = CodigoRecebido();
  ASSERT_EQ(recebido.size(), 6u);

  codigo->insert(recebido == "000000" ? "111111" : "000000");
  avancar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecCodigo");
  EXPECT_FALSE(codigoInvalido->isHidden());
  codigo->clear();
  codigo->insert(QStringLiteral("  %1 ").arg(QString::fromStdString(recebido)));
  avancar->click();
  ASSERT_EQ(recupera->currentWidget()->objectName(), "tabRecSenha");

  nova->insert("nova1");
  confirma->insert("NOVA2");
  avancar->click();
  EXPECT_FALSE(diferentes->isHidden());
  EXPECT_EQ(diferentes->text(), "Favor inserir senhas identicas");
  nova->setText("   ");
  confirma->setText(" ");
  avancar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecSenha") << "a blank password is not stored";
  EXPECT_FALSE(diferentes->isHidden());

  voltar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecCodigo");
  EXPECT_TRUE(codigo->text().isEmpty());
  codigo->insert(QString::fromStdString(recebido));
  avancar->click();
  nova->clear();
  nova->insert("nova1 ");  // typed letters are upper-cased
  confirma->clear();
  confirma->insert(" NOVA1");
  avancar->click();
  EXPECT_EQ(paginas->currentWidget()->objectName(), "tabLogin");
  using R = qv::app::TVerificacaoLogin::Resultado;
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "NOVA1").resultado, R::Aceito);
}
