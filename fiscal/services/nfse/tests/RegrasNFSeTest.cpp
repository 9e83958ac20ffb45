// The window's status rules over the search list of a fresh company: the status text of each
// kind of note, each status filter as a case, and which notes may still be changed or deleted.
#include "fiscal/services/nfse/RegrasNFSe.h"

#include <memory>
#include <set>
#include <string>

#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/services/nfse/NFSe.h"
#include "platform/data/DataSet.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

TEST(RegrasNFSeTest, StatusTextOfEachNote) {
  struct Caso {
    int situacao, site;
    const char* texto;
  } casos[] = {{1, 0, "Enviado"}, {2, 0, "Autorizado"}, {3, 0, "Cancelado"}, {3, 1, "Cancelado"},
               {0, 1, "SITE"},    {0, 0, "Não Processado"}, {4, 0, "Não Processado"}};
  for (const auto& c : casos) EXPECT_EQ(TextoStatusNFSe(c.situacao, c.site), c.texto) << c.situacao << c.site;
}

TEST(RegrasNFSeTest, WhichNotesMayBeChangedOrDeleted) {
  const std::string autorizado = "Este NFSe está Autorizado, não é possível realizar alterações. ",
                    cancelado = "Este NFSe está Cancelado, não é possível realizar alterações.",
                    consulte = "Esta NFSe pode estar registrada na Prefeitura. Consulte a NFSe antes de excluí-la.";
  struct Caso {
    int situacao, site;
    std::string alterar, excluir;  // empty: allowed
  } casos[] = {
      {0, 0, "", ""},           {0, 1, "", ""},           {1, 0, "", consulte},
      {2, 0, autorizado, autorizado}, {3, 0, cancelado, cancelado}, {3, 1, "", ""},
      {4, 0, "", consulte},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.situacao) + " site " + std::to_string(c.site));
    EXPECT_EQ(std::string(BloqueioAlteracaoNFSe(c.situacao, c.site).value_or("")), c.alterar);
    EXPECT_EQ(std::string(BloqueioExclusaoNFSe(c.situacao, c.site).value_or("")), c.excluir);
  }
}

class RegrasNFSeServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfse_regras_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(961000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_));
  }
  void TearDown() override {
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::int64_t empresa_ = 0;
};

TEST_F(RegrasNFSeServidorTest, EachStatusFilterListsItsNotes) {
  // One note of each kind, numbered after its kind.
  const std::string e = std::to_string(empresa_);
  struct Nota {
    int numero, situacao, site;
  } notas[] = {{10, 0, 0}, {11, 1, 0}, {12, 2, 0}, {13, 3, 0}, {14, 0, 1}, {15, 4, 0}};
  for (const auto& n : notas)
    qvtest::ownerSql(*env_, "INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, "
                            "nfs_cd_situacao, nfs_cd_emissaosite) VALUES (" + e + ", 2, '1', " +
                                std::to_string(n.numero) + ", " + std::to_string(n.situacao) + ", " +
                                std::to_string(n.site) + ")");
  struct Caso {
    int escolha;
    std::string numeros;
  } casos[] = {{-1, "10 11 12 13 14 15 "}, {1, "11 "}, {2, "12 "}, {3, "13 "}, {0, "10 "}, {4, "14 "}};
  for (const auto& c : casos) {
    TNFSe pesquisa;
    FiltraStatusNFSe(pesquisa, c.escolha);
    qv::data::DataSet ds;
    pesquisa.PesquisaDadosPrincipais(ds);
    // The list comes in no particular order.
    std::set<std::string> lidos;
    for (ds.First(); !ds.Eof(); ds.Next()) lidos.insert(ds.FieldByName("NUMERO").AsString());
    std::string numeros;
    for (const auto& n : lidos) numeros += n + " ";
    EXPECT_EQ(numeros, c.numeros) << c.escolha;
  }
}

}  // namespace
}  // namespace qv::servicos
