/*
 * Gives window tests a logged-in administrator in a company of their own, on a real database.
 * SetUp installs the process-wide services, clears what an earlier run may have left, inserts the
 * network, company, user and grants, then logs in and loads the permissions. TearDown closes the
 * window, deletes the rows and takes the services away. Tests reach the database through Sql and
 * the message boxes through the scripted UI. A derived fixture that overrides SetUp must call this
 * one first, and closes its window in Fecha.
 */
#pragma once
// The set-up of the session's register windows on the "db" fixture: a company of their own with
// an administrator (login "ADM", password "MINHA") who may change users, logged in; the scripted
// UI service; every window action allowed.

#include <QApplication>

#include <gtest/gtest.h>

#include "app/login/ControleLogin.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/tests/CatalogoDeHoje.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

namespace qv::app::teste {

// Answers with the keys held in its public members, which the fixture fills in. The network's key
// is the company's, since SetUp creates both under one number.
class SessaoUsuario : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  std::int64_t IDEmpresa() const override { return empresa; }
  std::int64_t IDRede() const override { return empresa; }
  std::int64_t IDUsuario() const override { return usuario; }
  std::int64_t empresa = 0, usuario = 0;
};

using Linhas = std::vector<std::vector<std::string>>;

class CadastrosDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_cadastros_sistema");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::app::teste::RegistraCatalogoDeHoje();
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    // The next number is left for another company of the network.
    empresa_ = 900000 + qvtest::uniqueNumber(2);
    // Leaves ten keys for each company: company 900010 has the administrator 9000101, and tests
    // number their own rows from the same base without meeting another company's.
    adm_ = empresa_ * 10 + 1;
    sessao_ = std::make_unique<SessaoUsuario>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    sessao_->usuario = adm_;
    // Rows left by a run that broke off would collide with the inserts below.
    Limpa();
    const std::string e = std::to_string(empresa_);
    Sql(qvnettest::InsereRede(empresa_, "R"));
    Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'EMPRESA', " + e + ")");
    Sql("INSERT INTO public.usuario (usu_cd_usuario, usu_cd_codigo_externo, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
        "usu_fl_status, usu_fl_excluido) VALUES (" + std::to_string(adm_) + ", 1, 'ADMINISTRADOR', 'ADM', " + e +
        ", 'S', 'N')");
    for (int acao : {1, 2, 3})
      Sql("INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
          "spe_fl_permissao) VALUES (nextval('public.sistema_permissao_spe_cd_permissao_seq'), " +
          std::to_string(adm_) + ", 603, " + std::to_string(acao) + ", 1)");
    // The user row has to exist before its password is set, and the password before the login that
    // follows.
    qvtest::definePassword(*env_, empresa_, "ADM", "MINHA");
    EntraComoAdministrador();
    qv::app::TCarregadorSessao::CarregaPermissao(con_->dao->cdsPermissao, adm_);
  }
  // The server's session becomes the administrator's, as the program's is past its login: the
  // server takes the administrator of its forms from the session.
  void EntraComoAdministrador() {
    ASSERT_EQ(qv::app::TControleLogin::Verifica(empresa_, "ADM", "MINHA").resultado,
              qv::app::TVerificacaoLogin::Resultado::Aceito);
  }
  void TearDown() override {
    // The window goes first, while the connection and the services it works with are still there.
    Fecha();
    // Still null when SetUp ended before connecting; then there is nothing to delete or take away.
    if (con_) {
      Limpa();
      qv::core::gui::SetPermissao(nullptr);
      qv::ui::setErrorHandler({});
      // The session was built on the connection's server session, so it goes first. The shared
      // instance pointer is cleared before the object it points to is freed.
      sessao_.reset();
      qv::core::TDAOConexao::SetInstancia(nullptr);
      con_.reset();
    }
  }

  virtual void Fecha() {}
  // The order matters: the grants are found through the user rows, so they go before the users,
  // and the company row goes last.
  void Limpa() {
    const std::string e = std::to_string(empresa_);
    Sql("DELETE FROM public.sistema_permissao WHERE spe_cd_usuario IN (SELECT usu_cd_usuario FROM public.usuario "
        "WHERE usu_cd_empresa = " + e + ")");
    Sql("DELETE FROM public.usuario WHERE usu_cd_empresa = " + e);
    Sql("DELETE FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e);
    Sql("DELETE FROM public.pessoa WHERE pes_cd_rede = " + e);
    Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + e);
  }
  Linhas Sql(const std::string& sql) { return qvtest::ownerSql(*env_, sql); }
  // An empty text means that there is no grant row, which differs from a row that refuses.
  std::string Grant(std::int64_t usuario, int form, int acao) {
    auto r = Sql("SELECT spe_fl_permissao FROM public.sistema_permissao WHERE spe_cd_usuario = " +
                 std::to_string(usuario) + " AND spe_cd_modulo = " + std::to_string(form) +
                 " AND spe_cd_rotina = " + std::to_string(acao));
    return r.empty() ? "" : r[0][0];
  }
  // Gives 0 when the company has no user with that login.
  std::int64_t CodigoDe(const std::string& login) {
    auto r = Sql("SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa = " + std::to_string(empresa_) +
                 " AND usu_ds_login = '" + login + "'");
    return r.empty() ? 0 : std::stoll(r[0][0]);
  }
  // Each text is followed by "|", so one box gives "text|" and no box gives an empty string. Tests
  // can thereby check the number of boxes along with their texts.
  QString Caixas() {
    QString r;
    for (const auto& b : ui_->boxes()) r += b.text + u'|';
    return r;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<SessaoUsuario> sessao_;
  qv::ui::ScopedFakeUi ui_;
  std::int64_t empresa_ = 0, adm_ = 0;
};

}  // namespace qv::app::teste
