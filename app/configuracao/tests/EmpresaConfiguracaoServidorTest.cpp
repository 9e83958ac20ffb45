// The configuration row through the real gate, the local application server and PostgreSQL: the
// first save inserts the company's one row, texts come back exactly, and a save over a row that
// another workstation changed since it was read is refused.
#include "app/configuracao/EmpresaConfiguracao.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/configuracao/PadroesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"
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

// Two workstations of one company, interleaved: each keeps the row it read for its session, sends
// nothing more for it while the version that rides on its other reads says it is unchanged (an action
// whose only read is the row sends none), and its first read after the other's save (an insert first,
// then an update) brings the change, which its next use of the row reads.
TEST_F(EmpresaConfiguracaoServidorTest, KeptForTheSessionAndSeenOnceAnAnswerBringsTheOthersChange) {
  qv::core::TDAOConexao& estacaoA = *con_->dao;
  qv::core::TDAOConexao estacaoB;
  const auto requisicoes = [](const std::function<void()>& f) {
    const auto antes = qv::platform::httpTrafego();
    f();
    return (qv::platform::httpTrafego() - antes).requisicoes;
  };
  // The workstation's ordinary first read of an action, which the version rides on.
  const auto leituraQualquer = [](qv::core::TDAOConexao& estacao) {
    qv::data::DataSet ds;
    estacao.SQLOpenExecute("SELECT 1", false, ds, "Teste");
  };
  const auto ambienteEm = [this](qv::core::TDAOConexao& estacao, TpDoc doc) {
    qv::core::TDAOConexao::SetInstancia(&estacao);
    TEmpresaConfiguracao c;
    c.Ler(empresa_, doc);
    return c.Codigo() == 0 ? -1 : c.NFe().ambiente();
  };
  const auto salvaEm = [this](qv::core::TDAOConexao& estacao, int ambiente) {
    qv::core::TDAOConexao::SetInstancia(&estacao);
    TEmpresaConfiguracao c;
    c.Ler(empresa_, tpDocTODOS);
    c.NFe().Setambiente(ambiente);
    c.MontaJsonSecao("NFE");
    c.Salva();
  };

  // B's action: the company has no row yet; one request reads that, the next reads send nothing.
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes([&] { EXPECT_EQ(ambienteEm(estacaoB, tpDocNFE), -1); }), 1u);
  EXPECT_EQ(requisicoes([&] { EXPECT_EQ(ambienteEm(estacaoB, tpDocTODOS), -1); }), 0u);

  // A inserts the row; B's next read brings the new version, and B's next use reads the row.
  qv::core::TDAOConexao::NovaAcao();
  salvaEm(estacaoA, 2);
  qv::core::TDAOConexao::NovaAcao();
  leituraQualquer(estacaoB);
  EXPECT_EQ(ambienteEm(estacaoB, tpDocNFE), 2);

  // B's next action without a change: its first read brings the version, the row is not read again.
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes([&] {
              leituraQualquer(estacaoB);
              EXPECT_EQ(ambienteEm(estacaoB, tpDocNFE), 2);
              EXPECT_EQ(ambienteEm(estacaoB, tpDocTODOS), 2);
            }),
            1u);

  // An action of B whose only read is the row sends nothing: the last answer's version stands for it.
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes([&] { EXPECT_EQ(ambienteEm(estacaoB, tpDocNFE), 2); }), 0u);

  // A changes the row; B's next action reads it again and sees the change.
  qv::core::TDAOConexao::NovaAcao();
  salvaEm(estacaoA, 1);
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes([&] {
              leituraQualquer(estacaoB);
              EXPECT_EQ(ambienteEm(estacaoB, tpDocNFE), 1);
            }),
            2u);

  // B's own save is seen by its own next read at once, in the same action.
  salvaEm(estacaoB, 2);
  EXPECT_EQ(ambienteEm(estacaoB, tpDocNFE), 2);
  qv::core::TDAOConexao::SetInstancia(&estacaoA);
}

// A version the session can no longer read (back at the login, under other rules) never costs the
// user's read: the read goes alone and the versions are forgotten.
TEST_F(EmpresaConfiguracaoServidorTest, AVersionTheServerRefusesLeavesTheReadAlone) {
  qv::core::TDAOConexao& dao = *con_->dao;
  dao.AcompanhaVersao("recusada", "SELECT 1 FROM tabela_que_nao_existe");
  qv::data::DataSet ds;
  ASSERT_NO_THROW(dao.SQLOpenExecute("SELECT 42", false, ds, "Teste"));
  ASSERT_FALSE(ds.IsEmpty());
  EXPECT_EQ(ds.Fields(0).AsInteger(), 42);
  EXPECT_FALSE(dao.VersaoConhecida("recusada").has_value());
}

}  // namespace

// A single value followed for the action (the main stock place, the last stock closing): asked once
// per action, at no request of its own once another read came first; another workstation's change is
// seen at the next action, this workstation's own write batch over its table at its next ask.
TEST_F(EmpresaConfiguracaoServidorTest, AFollowedValueIsReadOncePerActionAndSeenAfterAnyWrite) {
  qv::core::TDAOConexao& estacaoA = *con_->dao;
  qv::core::TDAOConexao estacaoB;
  const std::string e = std::to_string(empresa_);
  estacaoA.SQLOpenExecute("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_romaneio) VALUES (" + e + ", 'um')",
                          true, nullptr, "Teste");
  const std::string nome = "romaneio:" + e;
  const std::string sql = "SELECT coalesce((SELECT emc_tx_romaneio FROM empresa_configuracao WHERE emc_cd_empresa = " +
                          e + "), '')";
  const auto requisicoes = [](const std::function<void()>& f) {
    const auto antes = qv::platform::httpTrafego();
    f();
    return (qv::platform::httpTrafego() - antes).requisicoes;
  };
  std::string lido;
  const auto pergunta = [&](qv::core::TDAOConexao& estacao) { lido = estacao.ValorAcompanhado(nome, sql, "Teste"); };

  // The first ask of an action costs one request; the second none.
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes([&] { pergunta(estacaoB); }), 1u);
  EXPECT_EQ(lido, "um");
  EXPECT_EQ(requisicoes([&] { pergunta(estacaoB); }), 0u);

  // The next action: it rides on the action's first read.
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes([&] {
              qv::data::DataSet ds;
              estacaoB.SQLOpenExecute("SELECT 1", false, ds, "Teste");
              pergunta(estacaoB);
            }),
            1u);
  EXPECT_EQ(lido, "um");

  // A changes it between B's actions: B's next action sees the change.
  estacaoA.SQLOpenExecute("UPDATE empresa_configuracao SET emc_tx_romaneio = 'dois' WHERE emc_cd_empresa = " + e, true,
                          nullptr, "Teste");
  pergunta(estacaoB);
  EXPECT_EQ(lido, "um") << "within the action the value learned stands";
  qv::core::TDAOConexao::NovaAcao();
  pergunta(estacaoB);
  EXPECT_EQ(lido, "dois");

  // B's own write batch, in the same action, is seen at B's next ask.
  estacaoB.AbreTransacaoWeb();
  estacaoB.SQLOpenExecute("UPDATE empresa_configuracao SET emc_tx_romaneio = 'tres' WHERE emc_cd_empresa = " + e, true,
                          nullptr, "Teste");
  estacaoB.ComiteWeb("Teste");
  pergunta(estacaoB);
  EXPECT_EQ(lido, "tres");
  // A write batch over other tables leaves it known: no request.
  estacaoB.AbreTransacaoWeb();
  estacaoB.SQLOpenExecute("DELETE FROM pessoa WHERE pes_cd_pessoa = -1", true, nullptr, "Teste");
  estacaoB.ComiteWeb("Teste");
  EXPECT_EQ(requisicoes([&] { pergunta(estacaoB); }), 0u);
  EXPECT_EQ(lido, "tres");
}

// A followed value kept for the session (the auxiliary tables' version): once learned, an action that
// asks only it sends nothing; another workstation's change is seen once an answer of this one brought
// it, and this workstation's own write batch over its table makes it asked again.
TEST_F(EmpresaConfiguracaoServidorTest, AValueKeptForTheSessionIsAskedOnlyAfterAWriteOverItsTable) {
  qv::core::TDAOConexao& estacaoA = *con_->dao;
  qv::core::TDAOConexao estacaoB;
  const std::string e = std::to_string(empresa_);
  estacaoA.SQLOpenExecute("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_romaneio) VALUES (" + e + ", 'um')",
                          true, nullptr, "Teste");
  const std::string nome = "romaneio_sessao:" + e;
  const std::string sql = "SELECT coalesce((SELECT emc_tx_romaneio FROM empresa_configuracao WHERE emc_cd_empresa = " +
                          e + "), '')";
  const auto requisicoes = [](const std::function<void()>& f) {
    const auto antes = qv::platform::httpTrafego();
    f();
    return (qv::platform::httpTrafego() - antes).requisicoes;
  };
  std::string lido;
  const auto pergunta = [&] { lido = estacaoB.ValorGuardado(nome, sql, "Teste"); };

  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes(pergunta), 1u);
  EXPECT_EQ(lido, "um");
  // The next action asks nothing of its own.
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes(pergunta), 0u);
  EXPECT_EQ(lido, "um");

  // A changes it: B's next read brings it.
  estacaoA.SQLOpenExecute("UPDATE empresa_configuracao SET emc_tx_romaneio = 'dois' WHERE emc_cd_empresa = " + e, true,
                          nullptr, "Teste");
  qv::core::TDAOConexao::NovaAcao();
  qv::data::DataSet ds;
  estacaoB.SQLOpenExecute("SELECT 1", false, ds, "Teste");
  EXPECT_EQ(requisicoes(pergunta), 0u);
  EXPECT_EQ(lido, "dois");

  // B's own write batch over its table: asked again.
  estacaoB.AbreTransacaoWeb();
  estacaoB.SQLOpenExecute("UPDATE empresa_configuracao SET emc_tx_romaneio = 'tres' WHERE emc_cd_empresa = " + e, true,
                          nullptr, "Teste");
  estacaoB.ComiteWeb("Teste");
  qv::core::TDAOConexao::NovaAcao();
  EXPECT_EQ(requisicoes(pergunta), 1u);
  EXPECT_EQ(lido, "tres");
}
