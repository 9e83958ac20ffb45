// The configuration row through the real gate, the local application server and PostgreSQL: the
// first save inserts the company's one row, texts come back exactly, and a save over a row that
// another workstation changed since it was read is refused.
#include "app/configuracao/EmpresaConfiguracao.h"

#include <gtest/gtest.h>

#include "app/configuracao/PadroesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "tests/support/TestEnv.h"

using namespace qv::app;

namespace {

class EmpresaConfiguracaoServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_cfg_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string&) {
      mensagens_.push_back(m);
    });
    PadroesConfiguracao p;
    p.chaveSegredos = "chave do teste de servidor";
    SetPadroesConfiguracao(p);
    // The next number is left for a company without a row.
    empresa_ = 700000000 + qvtest::uniqueNumber(2);
    // The configuration is its company's: the test acts as that company, as the program does once
    // logged in to it.
    const auto servidor = con_->sessao->Servidor();
    con_->sessao.reset();
    auto sessao = std::make_unique<qvnettest::SessaoEmpresa>(servidor, empresa_);
    sessao_ = sessao.get();
    con_->sessao = std::move(sessao);
  }
  void TearDown() override {
    if (!con_) return;
    try {
      sessao_->empresa = empresa_;
      con_->dao->SQLOpenExecute("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + std::to_string(empresa_),
                                true, nullptr, "Teste");
    } catch (...) {
    }
    SetPadroesConfiguracao({});
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qvnettest::SessaoEmpresa* sessao_ = nullptr;
  std::vector<std::string> mensagens_;
  std::int64_t empresa_ = 0;
};

TEST_F(EmpresaConfiguracaoServidorTest, InsereUmaVezLeIgualERecusaLinhaAlterada) {
  const std::string caminho = "C:\\Mervo\\Quorvane\\DFe\\NFe\\PDF\\";
  const std::string texto = "Linha \"1\"\r\nação é 100% 'ok' \\n";

  TEmpresaConfiguracao a;
  a.Ler(empresa_, tpDocTODOS);
  ASSERT_EQ(a.Codigo(), 0);
  a.NFe().SetCaminhoPDF(caminho);
  a.NFe().Setobservacaogeral(texto);
  a.Certificado().Setsenha("segredo");
  a.MontaJsonSecao("NFE");
  a.MontaJsonSecao("CERTIFICADO");
  a.Salva();
  EXPECT_GT(a.Codigo(), 0);

  TEmpresaConfiguracao b;
  b.Ler(empresa_, tpDocNFE);
  EXPECT_EQ(b.Codigo(), a.Codigo());
  EXPECT_EQ(b.NFe().CaminhoPDF(), caminho);
  EXPECT_EQ(b.NFe().observacaogeral(), texto);
  EXPECT_EQ(b.Certificado().senha(), "segredo");

  // A second first-save of the same company finds the row there and is refused.
  TEmpresaConfiguracao semLinha;
  semLinha.Ler(empresa_ + 1, tpDocTODOS);
  EXPECT_EQ(semLinha.Codigo(), 0);

  // a saves again: the row is as a read it, so the save goes through.
  a.NFe().Setambiente(2);
  a.MontaJsonSecao("NFE");
  a.Salva();

  // b read before that save: its save over NFE is refused and nothing is written.
  b.NFe().Setambiente(1);
  b.MontaJsonSecao("NFE");
  EXPECT_THROW(b.Salva(), qv::core::SilentAbort);
  ASSERT_FALSE(mensagens_.empty());
  EXPECT_NE(mensagens_.back().find("alterada em outra estação"), std::string::npos) << mensagens_.back();

  TEmpresaConfiguracao c;
  c.Ler(empresa_, tpDocNFE);
  EXPECT_EQ(c.NFe().ambiente(), 2);

  // b reads again (which drops its refused text) and saves a column a did not touch.
  b.Ler(empresa_, tpDocTODOS);
  EXPECT_TRUE(b.ColunasPendentes().empty());
  b.Pedido().Setobservacaopadrao("de b");
  b.MontaJsonSecao("PEDIDO");
  b.Salva();
  c.Ler(empresa_, tpDocTODOS);
  EXPECT_EQ(c.Pedido().observacaopadrao(), "de b");
  EXPECT_EQ(c.NFe().ambiente(), 2);

  // A company's first save when another workstation inserted its row meanwhile is refused too.
  sessao_->empresa = empresa_ + 1;
  TEmpresaConfiguracao tardia;
  tardia.Ler(empresa_ + 1, tpDocTODOS);
  TEmpresaConfiguracao primeira;
  primeira.Ler(empresa_ + 1, tpDocTODOS);
  primeira.MontaJsonSecao("ROMANEIO");
  primeira.Salva();
  tardia.MontaJsonSecao("ROMANEIO");
  EXPECT_THROW(tardia.Salva(), qv::core::SilentAbort);
  con_->dao->SQLOpenExecute("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + std::to_string(empresa_ + 1),
                            true, nullptr, "Teste");
}

}  // namespace
