// Company tenancy and self-registration against the real server: the tenant search, and a
// registration that commits its whole batch or nothing.
#include "app/login/ControleEmpresa.h"
#include "app/sessao/Sistema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "server/tests/Loopback.h"
#include "platform/ui/FakeUiService.h"

using qv::app::TControleEmpresa;

class ControleEmpresaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_controle_empresa");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    // The registration writes the new network and company into the session, as the login window's.
    sistema_ = std::make_unique<qv::app::TSistema>();
    sistema_->SetServidor(con_->sessao->Servidor());
    qv::app::TSistema::SetInstancia(sistema_.get());
    qv::core::SetSessao(sistema_.get());
    // The fixture's one server stands for tenant 1; any other tenant is unknown.
    TControleEmpresa::SetSelecaoServidor([](int t) { return t == 1; }, [this] {
      ++recargas_;
      return true;
    });
    // A CNPJ no other test uses, with its check digits: the company register checks them.
    char base[16];
    std::snprintf(base, sizeof base, "92%06d0001", static_cast<int>(qvtest::uniqueNumber() % 1000000));
    std::string d = base;
    for (int k = 0; k < 2; ++k) {
      int soma = 0, peso = static_cast<int>(d.size()) - 7;
      for (char c : d) {
        soma += (c - '0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
      }
      d += static_cast<char>('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
    }
    cnpj_ = d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
    rede_ = qvtest::uniqueName("REDE");
  }
  void TearDown() override {
    TControleEmpresa::SetSelecaoServidor({}, {});
    sistema_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Counted by the test itself, as the owner: the registering session, not logged in, reads no more
  // than the login window needs.
  std::int64_t Conta(const std::string& sql) { return std::stoll(qvtest::ownerSql(*env_, sql).at(0).at(0)); }

  void Linhas(qv::data::DataSet& empresa, qv::data::DataSet& rede, std::int64_t tenante) {
    TControleEmpresa::CriaCamposCadastro(empresa);
    TControleEmpresa::CriaCamposRede(rede);
    empresa.Append();
    empresa.FieldByName("RAZAO").SetAsString("NOVA EMPRESA LTDA");
    empresa.FieldByName("FANTASIA").SetAsString("NOVA");
    empresa.FieldByName("CNPJ").SetAsString(cnpj_);
    empresa.FieldByName("UF").SetAsString("SP");
    empresa.FieldByName("TIPOIMPOSTO").SetValue(qv::data::Variant(std::int64_t{3}));
    empresa.FieldByName("TENANTE").SetValue(qv::data::Variant(tenante));
    empresa.FieldByName("NOVA").SetAsString("S");
    empresa.Post();
  }

  std::int64_t Empresas() { return Conta("SELECT count(*) FROM public.empresa WHERE emp_ds_cnpj = '" + cnpj_ + "'"); }
  std::int64_t Redes() { return Conta("SELECT count(*) FROM public.rede WHERE red_ds_descricao = '" + rede_ + "'"); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  std::string cnpj_, rede_;
  int recargas_ = 0;
};

TEST_F(ControleEmpresaTest, RegistersTheCompanyWithItsFirstDayRecordsAndAUserWhoCanLogIn) {
  qv::ui::ScopedFakeUi ui;
  qv::data::DataSet empresa, rede;
  Linhas(empresa, rede, 0);  // no tenant yet: the central server hands one out
  std::vector<std::string> passos;
  TControleEmpresa controle;
  ASSERT_TRUE(controle.Cadastrar(empresa, rede, [&](const std::string& t, bool) { passos.push_back(t); }, "SEGREDO",
                                 "ADMIN", "ADMINISTRADOR", rede_));
  const std::int64_t codigo = empresa.FieldByName("CODIGO").AsInteger();
  ASSERT_GT(codigo, 0);
  EXPECT_EQ(empresa.FieldByName("TENANTE").AsInteger(), 1);
  EXPECT_EQ(sistema_->IDEmpresa(), codigo);
  EXPECT_EQ(empresa.FieldByName("REDE").AsInteger(), sistema_->IDRede());
  EXPECT_EQ(Empresas(), 1);
  EXPECT_EQ(Redes(), 1);
  const std::string c = std::to_string(codigo);
  EXPECT_EQ(Conta("SELECT count(*) FROM public.plano_conta WHERE plc_cd_empresa = " + c), 20);
  EXPECT_EQ(Conta("SELECT count(*) FROM public.prazo WHERE pra_cd_empresa = " + c), 4);
  EXPECT_EQ(Conta("SELECT count(*) FROM public.local_estoque WHERE loe_cd_empresa = " + c), 1);
  EXPECT_EQ(Conta("SELECT count(*) FROM public.conta WHERE con_cd_empresa = " + c +
                  " AND con_fl_conta_bancaria = 'N' AND con_fl_gera_boleto = 'N'"),
            1);
  EXPECT_EQ(Conta("SELECT count(*) FROM public.centro_custo WHERE cec_cd_empresa = " + c +
                  " AND cec_ds_centro_custo = 'GERAL' AND cec_fl_fixo = 'N'"),
            1);
  EXPECT_EQ(qv::app::TControleLogin::Verifica(codigo, "ADMIN", "SEGREDO").resultado,
            qv::app::TVerificacaoLogin::Resultado::Aceito);
  EXPECT_EQ(passos.front(), "Cadastrando Rede!");
  EXPECT_EQ(passos.back(), "Confirmando cadastro da empresa...!");

  TControleEmpresa pesquisa;
  EXPECT_EQ(pesquisa.PesquisaTenantePorDocumento(cnpj_), 1);
  EXPECT_EQ(pesquisa.PesquisaTenantePorDocumento(cnpj_.substr(0, 10)), 1) << "the group's root";
  EXPECT_EQ(pesquisa.PesquisaTenantePorDocumento("93.000.000/0001-00"), 0) << "not found: a new company";
  EXPECT_THROW(pesquisa.PesquisaTenantePorDocumento("ABC"), std::exception) << "any other failure stops";

  // A farmer by CPF and rural inscription, on tenant 1 of this server.
  const std::string cpf = "9" + cnpj_.substr(3, 3) + cnpj_.substr(7, 3) + "0000";
  const std::string e = std::to_string(codigo + 1000000);
  // Another network's company (of none here) is the fixture's, written as the owner: the session now
  // logged in to the new company writes its own network's companies only.
  qvtest::ownerSql(*env_, "DELETE FROM public.empresa WHERE emp_cd_empresa = " + e +
                              "; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_cnpj, "
                              "emp_ds_inscricao_rural, emp_cd_grupo_tenante) VALUES (" + e + ", 'F', '" + cpf +
                              "', '12.345/6', 1)");
  EXPECT_EQ(pesquisa.PesquisaTenantePorDocumento(cpf, "12.345/6"), 1) << "the inscription travels unmasked";
  EXPECT_EQ(pesquisa.PesquisaTenantePorDocumento(cpf, "999"), 0);
}

TEST_F(ControleEmpresaTest, AFailureAtTheFirstUserLeavesNothingBehind) {
  qv::ui::ScopedFakeUi ui;
  qv::data::DataSet empresa, rede;
  Linhas(empresa, rede, 1);
  TControleEmpresa controle;
  // A login longer than its column: the first user cannot be written, after the network, the company
  // and the chart of accounts went into the batch.
  std::vector<std::string> passos;
  EXPECT_THROW(controle.Cadastrar(empresa, rede, [&](const std::string& t, bool) { passos.push_back(t); }, "SEGREDO",
                                  std::string(80, 'L'), "ADMINISTRADOR", rede_),
               std::runtime_error);
  ASSERT_FALSE(passos.empty());
  EXPECT_EQ(passos.back(), "Cadastrando usuário!") << "the network, company and chart were in the batch already";
  EXPECT_EQ(Empresas(), 0);
  EXPECT_EQ(Redes(), 0);
  EXPECT_EQ(con_->dao->TamanhoTransacaoWeb(), 0u);
}

TEST_F(ControleEmpresaTest, AnUnknownTenantIsReloadedOnceAndThenAbortsTheRegistration) {
  qv::data::DataSet empresa, rede;
  Linhas(empresa, rede, 99);
  TControleEmpresa controle;
  try {
    controle.Cadastrar(empresa, rede, {}, "SEGREDO", "ADMIN", "ADMINISTRADOR", rede_);
    FAIL() << "registered on an unknown tenant";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), std::string(TControleEmpresa::kMsgServidorTenante) + "99");
  }
  EXPECT_EQ(recargas_, 1);
  EXPECT_EQ(Empresas(), 0);
  EXPECT_THROW(controle.Cadastrar(empresa, rede, {}, "  ", "ADMIN", "ADMINISTRADOR", rede_), std::runtime_error)
      << "a blank password is refused before anything is written";
}

TEST(TipoImpostoDoRegime, MapsTheUpperCaseRegimeAndDefaultsToTwo) {
  const std::pair<const char*, int> casos[] = {{"Lucro Presumido", 1}, {"LUCRO REAL", 2}, {"simples nacional", 3},
                                               {"Mei", 4},             {"PRODUTOR RURAL", 5}, {"OUTRO", 2},
                                               {"", 2}};
  for (const auto& [regime, tipo] : casos) EXPECT_EQ(TControleEmpresa::TipoImpostoDoRegime(regime), tipo) << regime;
}

// The workstation keeps the token the server gives it at a login, in its install root, readable by
// its owner only, and sends it with that login's next one: once guesses from many addresses have
// spent what a login may take, this workstation still enters while the others are held up.
TEST_F(ControleEmpresaTest, TheWorkstationsTokenLetsItEnterALoginGuessedFromManyAddresses) {
  qv::ui::ScopedFakeUi ui;
  qv::data::DataSet empresa, rede;
  Linhas(empresa, rede, 1);
  TControleEmpresa controle;
  ASSERT_TRUE(controle.Cadastrar(empresa, rede, [](const std::string&, bool) {}, "SEGREDO", "ADMIN", "ADMINISTRADOR", rede_));
  const std::int64_t codigo = empresa.FieldByName("CODIGO").AsInteger();
  using R = qv::app::TVerificacaoLogin::Resultado;
  ASSERT_EQ(qv::app::TControleLogin::Verifica(codigo, "ADMIN", "SEGREDO").resultado, R::Aceito);
  const auto arquivo = qv::os::InstallRoot::Conf() / "FichasLogin.ini";
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_EQ(std::filesystem::status(arquivo).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const auto login = [&](std::int64_t k, const std::string& senha) {
    return qvtest::postFrom(env_->port, qvtest::loopbackAddress(85, codigo % 1000 * 40 + k), env_->prefix() + "login/verifica",
                            nlohmann::json{{"empresa", codigo}, {"login", "ADMIN"}, {"senha", senha}}.dump(),
                            env_->user + ":" + env_->password);
  };
  int k = 0, status = 200;
  for (; k < 40 && status == 200; ++k) status = login(k, "PALPITE").status;
  if (status == 0) GTEST_SKIP() << "no other loopback address";
  EXPECT_EQ(status, 429) << "past the guesses of a login from all addresses";
  EXPECT_EQ(login(k, "SEGREDO").status, 429) << "another workstation, even with the right password";
  EXPECT_EQ(qv::app::TControleLogin::Verifica(codigo, "ADMIN", "SEGREDO").resultado, R::Aceito)
      << "this workstation, with its token";
}
