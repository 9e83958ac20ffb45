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
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

// The site flag changes the text for status 0 alone: "SITE" instead of "Não Processado". A
// cancelled note reads the same with or without it, and status 4 falls to the "Não Processado"
// text.
TEST(RegrasNFSeTest, StatusTextOfEachNote) {
  struct Caso {
    int situacao, site;
    const char* texto;
  } casos[] = {{1, 0, "Enviado"}, {2, 0, "Autorizado"}, {3, 0, "Cancelado"}, {3, 1, "Cancelado"},
               {0, 1, "SITE"},    {0, 0, "Não Processado"}, {4, 0, "Não Processado"}};
  // A failure prints status and site run together, so "31" means status 3 with site 1.
  for (const auto& c : casos) EXPECT_EQ(TextoStatusNFSe(c.situacao, c.site), c.texto) << c.situacao << c.site;
}

// Changing and deleting follow different rules. Statuses 1 and 4 may be changed but not deleted
// until the note is queried, and a cancelled note is locked with site 0 yet free with site 1.
TEST(RegrasNFSeTest, WhichNotesMayBeChangedOrDeleted) {
  // The texts are compared whole, so the space that ends the authorised message is part of the
  // expected value.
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
    // The rules return an optional text; no value is read here as the empty string that the table
    // uses for allowed.
    EXPECT_EQ(std::string(BloqueioAlteracaoNFSe(c.situacao, c.site).value_or("")), c.alterar);
    EXPECT_EQ(std::string(BloqueioExclusaoNFSe(c.situacao, c.site).value_or("")), c.excluir);
  }
}

// Gives each test its own connection, session and new company, so the lists searched hold just the
// rows that the test inserts. Both tests write their rows straight with SQL and read them back
// through TNFSe.
class RegrasNFSeServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fills env_, which the lines below dereference, so it has to stay first.
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfse_regras_db");
    // The DAO instance is a bare pointer into con_; TearDown must take it back before con_ is
    // destroyed.
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(961000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_));
  }
  // Undoes SetUp in reverse: the session was built on con_'s server session, and the global DAO
  // pointer points into con_, so con_ goes last. Googletest calls this even if SetUp stops early,
  // and resetting an empty pointer does nothing.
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

// Choice 0 lists the unprocessed note 10 but not the site note 14, which has its own choice 4.
// Note 15, with status 4, turns up under -1 alone, the choice that lists everything.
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
    // The set sorts by text, which equals numeric order here because each number has two digits.
    // Keep new rows at two digits or the expected strings will not match.
    for (ds.First(); !ds.Eof(); ds.Next()) lidos.insert(ds.FieldByName("NUMERO").AsString());
    std::string numeros;
    for (const auto& n : lidos) numeros += n + " ";
    EXPECT_EQ(numeros, c.numeros) << c.escolha;
  }
}

// Each case fills one filter and expects either the numbers found or the warning that stops the
// search. Note 23 belongs to environment 1 and must stay out of every list, though it shares its
// NFS-e number with note 20 and its date with note 22.
TEST_F(RegrasNFSeServidorTest, EachSearchFilterAsACase) {
  // The environment source is shared by all of TConsulta, so it is fixed at 2 for this test and
  // emptied again at the end.
  qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
  const std::string e = std::to_string(empresa_);
  // number, NFS-e number, RPS, issue day of June 2024, type, environment
  struct Nota {
    int numero;
    const char* nfse;
    int rps, dia, tipo, ambiente;
  } notas[] = {{20, "2024000000001", 120, 10, 0, 2}, {21, "2024000000002", 121, 20, 1, 2},
               {22, "", 122, 25, 0, 2}, {23, "2024000000001", 123, 25, 0, 1}};
  // The day is appended without padding, so the days in the table must have two digits to make a
  // valid date.
  for (const auto& n : notas)
    qvtest::ownerSql(*env_, "INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, "
                            "nfs_ds_numero_nfs, nfs_cd_numero_rps, nfs_dt_emissao, nfs_cd_tpnfse, nfs_cd_situacao) "
                            "VALUES (" + e + ", " + std::to_string(n.ambiente) + ", '1', " + std::to_string(n.numero) +
                                ", '" + n.nfse + "', " + std::to_string(n.rps) + ", '2024-06-" + std::to_string(n.dia) +
                                "', " + std::to_string(n.tipo) + ", 0)");
  using qv::data::Date;
  // Starts from default filters and lets the lambda set one field, so each case differs from the
  // first row by that field alone.
  auto com = [](auto f) {
    FiltrosPesquisaNFSe filtros;
    f(filtros);
    return filtros;
  };
  struct Caso {
    const char* nome;
    FiltrosPesquisaNFSe filtros;
    std::string numeros;  // or the warning
  } casos[] = {
      {"none: the environment only", {}, "20 21 22 "},
      {"issue dates, both days included",
       com([](auto& f) { f.emissao = std::pair{Date(2024, 6, 20), Date(2024, 6, 25)}; }), "21 22 "},
      {"type substitution", com([](auto& f) { f.tipo = 1; }), "21 "},
      {"type normal", com([](auto& f) { f.tipo = 0; }), "20 22 "},
      {"number", com([](auto& f) { f.numero = "22"; }), "22 "},
      {"NFS-e number as text", com([](auto& f) { f.numeroNFSe = "2024000000001"; }), "20 "},
      {"RPS number", com([](auto& f) { f.numeroRps = "121"; }), "21 "},
      {"empty number", com([](auto& f) { f.numero = ""; }), "Preenchimento do Número da Nota obrigatório!"},
      {"NFS-e number 0", com([](auto& f) { f.numeroNFSe = "0"; }), "Preenchimento do Número da NFS-e obrigatório!"},
      {"RPS not a number", com([](auto& f) { f.numeroRps = "1' OR '1'='1"; }),
       "Preenchimento do Número do RPS obrigatório!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe pesquisa;
    // A refused filter must leave the search object with no condition at all, even for the text
    // with quotes, which is turned down because it is not a number.
    if (auto aviso = FiltraPesquisaNFSe(pesquisa, c.filtros)) {
      EXPECT_EQ(std::string(*aviso), c.numeros);
      EXPECT_TRUE(pesquisa.FiltrosView().empty()) << "no search is run";
      continue;
    }
    qv::data::DataSet ds;
    pesquisa.PesquisaDadosPrincipais(ds);
    std::set<std::string> lidos;
    for (ds.First(); !ds.Eof(); ds.Next()) lidos.insert(ds.FieldByName("NUMERO").AsString());
    std::string numeros;
    for (const auto& n : lidos) numeros += n + " ";
    EXPECT_EQ(numeros, c.numeros) << pesquisa.SqlPesquisa();
  }
  qv::reports::TConsulta::SetFonteAmbiente({});
}

}  // namespace
}  // namespace qv::servicos
