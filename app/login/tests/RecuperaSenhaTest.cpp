// The password recovery over the real server, which mails the code into the fixture's SMTP sink:
// the controller's steps and texts, and the recovery pages of the login window.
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
#include "server/tests/MailSink.h"

#include <cctype>

using qv::app::TControleLogin;

// Gives each test a company of its own with one user, REC, whose password is ANTIGA and whose mail
// address holds the company's number. The tests can therefore change passwords and count mails
// without meeting each other's rows or messages.
class RecuperaSenhaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_recupera_senha");
    // TControleLogin's calls below name no connection; they work over this shared instance.
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    // The user's code is derived from the company's: company 800007 gets user 8000071. A test that
    // writes rows for the user has to repeat the same sum.
    empresa_ = 800000 + qvtest::uniqueNumber();
    const std::string e = std::to_string(empresa_), u = std::to_string(empresa_ * 10 + 1);
    // As the schema owner: the session is the development company's, which reaches no other
    // company's users.
    qvtest::ownerSql(*env_, "DELETE FROM public.usuario WHERE usu_cd_empresa = " + e);
    // The users went first because they carry the company's number; the two deletes make room for
    // the inserts if an earlier run left the same numbers behind.
    qvtest::ownerSql(*env_, "DELETE FROM public.empresa WHERE emp_cd_empresa = " + e);
    qvtest::ownerSql(*env_, "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + e + ", 'R')");
    qvtest::ownerSql(*env_, "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                             "usu_fl_status, usu_fl_excluido, usu_ds_email) VALUES (" + u + ", 'REC', 'REC', " + e +
                                 ", 'S', 'N', 'Rec" + e + "@Exemplo.TEST')");
    qvtest::definePassword(*env_, empresa_, "REC", "ANTIGA");
  }
  void TearDown() override {
    // The shared instance lets go of the connection before con_ destroys it.
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::string Endereco() const { return "rec" + std::to_string(empresa_) + "@exemplo.test"; }
  std::string Caixa() const { return env_->dir + "/correio"; }
  // The code of the next message to the user, after the first `antes`.
  std::string CodigoRecebido(std::size_t antes = 0) { return qvtest::nextCode(Caixa(), Endereco(), antes); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::int64_t empresa_ = 0;
};

TEST_F(RecuperaSenhaTest, CodeMailedToTheUserInLowerCaseResetsThePassword) {
  // The address is typed wholly in upper case, a third spelling beside the stored and the mailed
  // one, so the user must be found whatever the case.
  std::string digitado = Endereco();
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : digitado) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(TControleLogin::RecuperaSenha(empresa_, digitado), TControleLogin::kMsgDestinoRecuperacao);
  const std::string codigo = CodigoRecebido();
  ASSERT_EQ(codigo.size(), 6u);

  // The wrong code must differ from the real one even when that happens to be 000000; then 111111
  // is used.
  const std::string errado = codigo == "000000" ? "111111" : "000000";
  EXPECT_FALSE(TControleLogin::ConfereCodigo(empresa_, "REC", errado));
  // Checking a code does not use it up: the same one still resets the password below, after one
  // wrong check and one wrong reset.
  EXPECT_TRUE(TControleLogin::ConfereCodigo(empresa_, "REC", codigo));
  // The reset checks the code again by itself, so an earlier successful ConfereCodigo does not
  // open the way for another code.
  EXPECT_THROW(TControleLogin::RedefineSenha(empresa_, "REC", errado, "NOVA"), std::runtime_error);
  TControleLogin::RedefineSenha(empresa_, "REC", codigo, "NOVA");
  using R = qv::app::TVerificacaoLogin::Resultado;
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "NOVA").resultado, R::Aceito);
  // The old password must stop working, which shows that it was replaced and not merely joined by
  // the new one.
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "ANTIGA").resultado, R::Incorreta);
  // FAIL() returns from the test instead of throwing, so the handler below sees just what
  // RedefineSenha throws.
  try {
    TControleLogin::RedefineSenha(empresa_, "REC", codigo, "OUTRA");
    FAIL() << "a code serves once";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), TControleLogin::kMsgCodigoInvalido);
  }
}

// The workstation of the user's last login sends its token with the recovery: the server takes the
// request for the owner's own and mails a fresh code even past the hour's mails anyone may ask for.
TEST_F(RecuperaSenhaTest, TheWorkstationOfTheUsersLastLoginGetsAFreshCodePastTheHoursMails) {
  using R = qv::app::TVerificacaoLogin::Resultado;
  // This login must come before the recovery: it is what makes this workstation the one of the
  // user's last login.
  ASSERT_EQ(TControleLogin::Verifica(empresa_, "REC", "ANTIGA").resultado, R::Aceito);
  // Puts the user past the limit without sending anything: a recovery with three mails counted as
  // of now, no attempts and fifteen minutes left. The key is the user's code as SetUp derives it.
  qvtest::ownerSql(*env_, "INSERT INTO sigilo.usuario_recuperacao (usu_cd_usuario, rec_ds_hash, rec_dt_expira, "
                           "rec_nr_tentativas, rec_nr_envios, rec_ts_envios) VALUES (" +
                               std::to_string(empresa_ * 10 + 1) + ", 'x', now() + interval '15 minutes', 0, 3, now())");
  EXPECT_EQ(TControleLogin::RecuperaSenha(empresa_, "REC"), TControleLogin::kMsgDestinoRecuperacao);
  // The row above was written straight into the database and mailed nothing, so the first message
  // found is the one this request caused.
  const std::string codigo = CodigoRecebido();
  ASSERT_EQ(codigo.size(), 6u) << "a fresh code for the owner's workstation";
  TControleLogin::RedefineSenha(empresa_, "REC", codigo, "NOVA");
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "NOVA").resultado, R::Aceito);
}

// The answer is the same whoever is named: an unknown user and one without an address get no
// error and no mail; only a blank entry is refused here.
TEST_F(RecuperaSenhaTest, UnknownUsersAndUsersWithoutAddressGetTheSameAnswer) {
  // Brings both outcomes, the returned text and the text of an exception, to one string, so a
  // refusal and an answer are compared the same way.
  auto texto = [&](const std::string& usuario) {
    try {
      return TControleLogin::RecuperaSenha(empresa_, usuario);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
  };
  EXPECT_EQ(texto("   "), TControleLogin::kMsgUsuarioInvalido);
  EXPECT_EQ(texto("NINGUEM"), TControleLogin::kMsgDestinoRecuperacao);
  // REC exists but now has no address, which is a different case from the unknown NINGUEM and must
  // read the same.
  qvtest::ownerSql(*env_, "UPDATE public.usuario SET usu_ds_email = NULL WHERE usu_cd_empresa = " + std::to_string(empresa_));
  EXPECT_EQ(texto("REC"), TControleLogin::kMsgDestinoRecuperacao);
  // Looks at the address REC had before the update, which SetUp made from this test's own company
  // number.
  EXPECT_TRUE(qvtest::mailsTo(Caixa(), Endereco()).empty());
}

// Goes through the recovery with a wrong entry on each page before the right one, then logs in
// with the new password. Two stacks are watched: pgPrincipal for the window's page, and pgRecupera
// inside it for the user, code and password steps, which one button, btnAvancar, moves forward.
TEST_F(RecuperaSenhaTest, WindowWalksTheThreePagesBackToTheLogin) {
  qv::ui::ScopedFakeUi ui;
  qv::app::TForm_Tela_Login tela;
  // The company is put straight into the window's own dataset, in place of loading a list and
  // choosing from it; the recovery runs for this row.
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

  // Emitting the label's signal stands for a click on its link, which would need a window on the
  // screen.
  emit tela.findChild<QLabel*>("lnkEsqueciSenha")->linkActivated(QStringLiteral("#"));
  ASSERT_EQ(paginas->currentWidget()->objectName(), "tabRecuperaSenha");
  ASSERT_EQ(recupera->currentWidget()->objectName(), "tabRecUsuario");

  usuario->insert("   ");  // blank: refused before the server is asked
  avancar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecUsuario");
  // The window is not shown in this test, so isVisible() would be false for every label;
  // isHidden() tells whether the label itself was hidden.
  EXPECT_FALSE(erroUsuario->isHidden());
  EXPECT_EQ(erroUsuario->text().toStdString(), TControleLogin::kMsgUsuarioInvalido);

  usuario->clear();
  usuario->insert("rec");
  EXPECT_EQ(usuario->text(), "REC");
  avancar->click();
  ASSERT_EQ(recupera->currentWidget()->objectName(), "tabRecCodigo");
  EXPECT_EQ(tela.findChild<QLabel*>("lblDestino")->text(), QString::fromUtf8(TControleLogin::kMsgDestinoRecuperacao));
  const std::string recebido = CodigoRecebido();
  ASSERT_EQ(recebido.size(), 6u);

  // A wrong code keeps the user on the page, and the mailed code must still be good on the next
  // try.
  codigo->insert(recebido == "000000" ? "111111" : "000000");
  avancar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecCodigo");
  EXPECT_FALSE(codigoInvalido->isHidden());
  codigo->clear();
  // Blanks around the code, as a copy from a mail may bring, are dropped before it is checked.
  codigo->insert(QStringLiteral("  %1 ").arg(QString::fromStdString(recebido)));
  avancar->click();
  ASSERT_EQ(recupera->currentWidget()->objectName(), "tabRecSenha");

  // The boxes end up as NOVA1 and NOVA2, so they differ by more than case.
  nova->insert("nova1");
  confirma->insert("NOVA2");
  avancar->click();
  EXPECT_FALSE(diferentes->isHidden());
  EXPECT_EQ(diferentes->text(), "Favor inserir senhas idênticas");
  // Three blanks and one blank are equal once trimmed, so comparing the two boxes is not enough:
  // an empty result has to be refused as well.
  nova->setText("   ");
  confirma->setText(" ");
  avancar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecSenha") << "a blank password is not stored";
  EXPECT_FALSE(diferentes->isHidden());

  // Going back empties the code box, and the code already accepted can be entered again because
  // the check did not consume it.
  voltar->click();
  EXPECT_EQ(recupera->currentWidget()->objectName(), "tabRecCodigo");
  EXPECT_TRUE(codigo->text().isEmpty());
  codigo->insert(QString::fromStdString(recebido));
  avancar->click();
  nova->clear();
  // One box gets NOVA1 with a blank after it and the other NOVA1 with a blank before it; they
  // match once trimmed, and the login below proves that the stored password is plain NOVA1.
  nova->insert("nova1 ");  // typed letters are upper-cased
  confirma->clear();
  confirma->insert(" NOVA1");
  avancar->click();
  EXPECT_EQ(paginas->currentWidget()->objectName(), "tabLogin");
  using R = qv::app::TVerificacaoLogin::Resultado;
  EXPECT_EQ(TControleLogin::Verifica(empresa_, "REC", "NOVA1").resultado, R::Aceito);
}
