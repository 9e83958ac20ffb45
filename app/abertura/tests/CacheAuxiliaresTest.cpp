// The cache of the auxiliary tables against the local application server: what is fetched, how
// NCM comes in key slices, and what VERSAO.XML records.
#include "app/abertura/CacheAuxiliares.h"

#include <gtest/gtest.h>

#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"

using namespace qv::app;
namespace fs = std::filesystem;

namespace qvabrtest {

// 7,000 NCM codes 1 to 7,000 on the server, whoever asks first; every test wants the same rows.
// Reference data, the owner's to write.
inline void GaranteNcm(qv::core::TDAOConexao&) {
  qvtest::ownerSql(*qvtest::serverEnv(),
                   "INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm, ncm_tx_descricao) "
                   "SELECT g, lpad(g::text, 8, '0'), 'NCM ' || g FROM generate_series(1, 7000) g ON CONFLICT DO NOTHING");
}

}  // namespace qvabrtest

namespace {

class CacheAuxiliaresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_cacheaux");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qvabrtest::GaranteNcm(*con_->dao);
    aux_ = con_->root / "Auxiliares";
  }
  void TearDown() override {
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  TCacheAuxiliares Cache(TCacheAuxiliares::ContaNCM conta = {}) {
    textos_.clear();
    return TCacheAuxiliares(
        [this](int, const std::string& t) {
          if (!t.empty()) textos_.push_back(t);
        },
        std::move(conta));
  }
  std::vector<std::string> Com(const std::string& inicio) const {
    std::vector<std::string> r;
    for (const auto& t : textos_)
      if (t.rfind(inicio, 0) == 0) r.push_back(t);
    return r;
  }
  static std::unique_ptr<qv::data::DataSet> Le(const fs::path& p) {
    auto ds = std::make_unique<qv::data::DataSet>();
    ds->LoadFromFile(p);
    ds->First();
    return ds;
  }
  // Read as the owner, by the mapping's column: before a login the session runs no statement.
  static std::int64_t VersaoServidor(const char* tabela) {
    for (const auto& c : qv::core::Mapeamento().GetCamposClasse("TVersaoAuxiliares"))
      if (c.NomeCampo() == tabela)
        return std::stoll(qvtest::ownerSql(*qvtest::serverEnv(), "SELECT coalesce(" + c.NomeBancoDados() +
                                                                    ", 0) FROM " + c.Tabela() + " ORDER BY 1 LIMIT 1")
                              .at(0)
                              .at(0));
    return -1;
  }
  static void GravaVersaoLocal(const fs::path& p, const std::string& campo, qv::data::Variant valor) {
    auto ds = Le(p);
    ds->Edit();
    ds->FieldByName(campo).SetValue(valor);
    ds->Post();
    ds->SaveToFile(p);
  }

  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  fs::path aux_;
  std::vector<std::string> textos_;
};

TEST_F(CacheAuxiliaresTest, NcmComesInSlicesUntilEveryRowIsRead) {
  auto cache = Cache();
  cache.Atualiza();
  // The rows keyed 1 to 7,000 fill three slices; the shipped table, keyed by its codes, comes in
  // the last request. Other tests may add rows meanwhile, so only the shape is fixed.
  const auto textos = Com("Atualizando NCM :");
  ASSERT_GE(textos.size(), 3u);
  EXPECT_EQ(textos.front(), "Atualizando NCM : 0% - 100%");
  int anterior = -1;
  for (const auto& t : textos) {
    const int p = std::stoi(t.substr(std::string("Atualizando NCM : ").size()));
    EXPECT_GT(p, anterior) << t;
    EXPECT_LT(p, 100) << t;
    anterior = p;
  }
  EXPECT_GE(Le(aux_ / "NCM.XML")->RecordCount(), 7000 + 13730);
}

TEST_F(CacheAuxiliaresTest, NcmSliceLoopEndsWhenTheTableHasFewerRowsThanCounted) {
  struct Caso {
    std::int64_t contados;
    std::size_t fatias;
  } casos[] = {{0, 0}, {9000, 4}};
  for (const auto& c : casos) {
    fs::remove_all(aux_);
    auto cache = Cache([&] { return c.contados; });
    cache.Atualiza();
    EXPECT_EQ(Com("Atualizando NCM :").size(), c.fatias) << c.contados;
    EXPECT_GE(Le(aux_ / "NCM.XML")->RecordCount(), 7000 + 13730) << c.contados;
  }
}

TEST_F(CacheAuxiliaresTest, FirstRunFetchesEverythingAndASecondFetchesNothing) {
  auto primeira = Cache();
  primeira.Atualiza();
  EXPECT_EQ(primeira.Atualizadas().size(), CatalogoAuxiliares().size());
  EXPECT_FALSE(fs::exists(aux_ / "CFOP.XML")) << "CFOP is never fetched here";
  for (const auto& t : CatalogoAuxiliares()) EXPECT_TRUE(fs::exists(aux_ / (std::string(t.Nome) + ".XML"))) << t.Nome;
  auto versao = Le(aux_ / "VERSAO.XML");
  EXPECT_EQ(versao->FieldCount(), 29);
  // The server's versions when there was no local one (the shipped tables raised some of them).
  for (const char* tabela : {"CFOP", "NCM", "CST"})
    EXPECT_EQ(versao->FieldByName(tabela).AsInteger(), VersaoServidor(tabela)) << tabela;
  EXPECT_EQ(Com("Verificando versão dos arquivos servidor").size(), 29u);

  auto segunda = Cache();
  segunda.Atualiza();
  EXPECT_TRUE(segunda.Atualizadas().empty());
  EXPECT_TRUE(Com("Atualizando").empty());
  EXPECT_EQ(Com("Verificando versão dos arquivos").size(), 29u);
}

TEST_F(CacheAuxiliaresTest, ChangedVersionMissingFileAndLocalCfopComparedByName) {
  Cache().Atualiza();
  GravaVersaoLocal(aux_ / "VERSAO.XML", "PAIS", qv::data::Variant(0));
  GravaVersaoLocal(aux_ / "VERSAO.XML", "CFOP", qv::data::Variant(5));
  fs::remove(aux_ / "BANCO.XML");

  auto cache = Cache();
  cache.Atualiza();
  EXPECT_EQ(cache.Atualizadas(), (std::vector<std::string>{"PAIS", "BANCO"}));
  EXPECT_TRUE(fs::exists(aux_ / "Backup" / "PAIS_v0.XML")) << "the replaced file is kept under its old version";
  auto versao = Le(aux_ / "VERSAO.XML");
  EXPECT_EQ(versao->FieldByName("PAIS").AsInteger(), VersaoServidor("PAIS"));
  EXPECT_EQ(versao->FieldByName("CFOP").AsInteger(), 5) << "CFOP keeps the local value";
}

TEST_F(CacheAuxiliaresTest, AFailedFetchNeverRecordsTheNewVersion) {
  auto cache = Cache([]() -> std::int64_t { throw std::runtime_error("contagem indisponível"); });
  EXPECT_THROW(cache.Atualiza(), std::runtime_error);
  EXPECT_EQ(cache.Atualizadas(), (std::vector<std::string>{"CEST", "PAIS", "BANCO", "CST"}))
      << "the tables before NCM were fetched";
  auto versao = Le(aux_ / "VERSAO.XML");
  EXPECT_EQ(versao->FieldByName("CST").AsInteger(), 1);
  EXPECT_TRUE(versao->FieldByName("NCM").IsNull()) << "NCM was not written, so it has no version";
  EXPECT_TRUE(versao->FieldByName("CSOSN").IsNull());
  EXPECT_FALSE(fs::exists(aux_ / "NCM.XML"));

  // The next start fetches exactly what is missing.
  auto seguinte = Cache();
  seguinte.Atualiza();
  EXPECT_EQ(seguinte.Atualizadas().size(), CatalogoAuxiliares().size() - 4);
}

}  // namespace
