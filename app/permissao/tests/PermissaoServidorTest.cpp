// The grants of new users written at the same moment from several workstations, against the real
// server: every row gets its own key. Each instance below is a process of its own when the tests
// run in parallel, as two workstations are.
#include "app/permissao/CatalogoPermissao.h"
#include "app/permissao/tests/CatalogoDeHoje.h"
#include "app/permissao/Permissao.h"

#include <gtest/gtest.h>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"

namespace {

class PermissaoServidorTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    qv::datamodel::RegistraMapeamento();
    qv::app::teste::RegistraCatalogoDeHoje();
  }
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_permissao_servidor");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
  }
  void TearDown() override {
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::int64_t Linhas(std::int64_t usuario) {
    qv::data::DataSet ds;
    EXPECT_TRUE(con_->dao->SQLOpenExecute(
        "SELECT count(DISTINCT spe_cd_permissao) FROM sistema_permissao WHERE spe_cd_usuario = " +
            std::to_string(usuario),
        false, ds, "TPermissao"));
    ds.First();
    return ds.Fields(0).AsInteger();
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
};

TEST_P(PermissaoServidorTest, AUserRegisteredWhileOthersAreGetsEveryGrantWithItsOwnKey) {
  for (int vez = 0; vez < 3; ++vez) {
    // A user no other test uses, well above the development seed's.
    const std::int64_t usuario = 900000000 + qvtest::uniqueNumber();
    const std::string u = std::to_string(usuario);
    // A user of the session's company: the grants of another company's user are not its to write.
    qvtest::ownerSql(*env_, "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                            "usu_fl_status, usu_fl_excluido) VALUES (" + u + ", 'PERMISSOES', 'QV.PERM." + u + "', 1, 'S', 'N')");
    // Every grant with its key, one key step for all: one request.
    const auto antes = qv::platform::httpTrafego();
    ASSERT_NO_THROW(qv::app::TPermissao::CriaPermissao(usuario));
    EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
    EXPECT_EQ(Linhas(usuario), static_cast<std::int64_t>(qv::app::CatalogoPermissao().size()));
    qvtest::ownerSql(*env_, "DELETE FROM public.sistema_permissao WHERE spe_cd_usuario = " + u +
                            "; DELETE FROM public.usuario WHERE usu_cd_usuario = " + u);
  }
}

INSTANTIATE_TEST_SUITE_P(Estacoes, PermissaoServidorTest, ::testing::Range(0, 6));

}  // namespace

namespace {

// The development seed's administrator holds the whole catalogue, so a fresh installation's first
// login can open every window, Api Keys included.
TEST(PermissaoSemente, TheSeededAdministratorHoldsEveryGrantOfTheCatalogue) {
  QV_REQUIRE_SERVER(env);
  qv::datamodel::RegistraMapeamento();
  qv::app::teste::RegistraCatalogoDeHoje();
  qvnettest::ConexaoTeste con(*env, "qv_permissao_semente");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::data::DataSet ds;
  qv::app::TPermissao::CriaCamposPermissao(ds);
  qv::app::TPermissao::ControleForm(1, ds);
  qv::app::TPermissao::CarregaPermissao(1, ds);
  int recusadas = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) recusadas += ds.FieldByName("PERMISSAO").AsString() != "1";
  EXPECT_EQ(recusadas, 0);
  EXPECT_TRUE(qv::app::TPermissao::VerificaPermissao(ds, "Form_Cadastro_API_Key", "Consultar", false));
  EXPECT_TRUE(qv::app::TPermissao::VerificaPermissao(ds, "Form_Cadastro_Configuracao_Pdv", "Consultar", false));
  EXPECT_TRUE(qv::app::TPermissao::VerificaPermissao(ds, "Form_Cadastro_Configuracao_Pdv", "Alterar", false));
  qv::core::TDAOConexao::SetInstancia(nullptr);
}

}  // namespace
