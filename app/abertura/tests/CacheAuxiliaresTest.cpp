// The cache of the auxiliary tables against the local application server: what is fetched, how
// the large tables come in slices of rows and are kept compressed, and what VERSAO.XML records.
#include "app/abertura/CacheAuxiliares.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/net/Configuracao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"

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
  // The rows keyed 1 to 7,000 and the shipped table, keyed by its codes, in slices of 3,000 rows.
  // Other tests may add rows meanwhile, so only the shape is fixed.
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

// A count that says too few rows (the table grew since) reads the rest after the last slice; one that
// says too many (it shrank) ends at the first short slice; none reads the table whole.
TEST_F(CacheAuxiliaresTest, NcmSlicesFollowTheTableWhateverTheCountSaid) {
  struct Caso {
    std::int64_t contados;
    std::size_t minimo, maximo;  // the slices' texts
  } casos[] = {{0, 0, 0}, {9000, 3, 3}, {100000, 7, 33}};
  for (const auto& c : casos) {
    fs::remove_all(aux_);
    auto cache = Cache([&] { return c.contados; });
    cache.Atualiza();
    const auto fatias = Com("Atualizando NCM :").size();
    EXPECT_GE(fatias, c.minimo) << c.contados;
    EXPECT_LE(fatias, c.maximo) << c.contados;
    EXPECT_GE(Le(aux_ / "NCM.XML")->RecordCount(), 7000 + 13730) << c.contados;
  }
}

// The large tables' files are their XML compressed (gzip's signature), read as they are; the small
// ones stay plain.
TEST_F(CacheAuxiliaresTest, TheLargeTablesAreKeptCompressed) {
  Cache().Atualiza();
  for (const char* tabela : {"NCM", "CEST", "NBS", "CNAETIPO", "PAIS"}) {
    std::ifstream f(aux_ / (std::string(tabela) + ".XML"), std::ios::binary);
    char assinatura[2] = {};
    f.read(assinatura, 2);
    const bool gzip = static_cast<unsigned char>(assinatura[0]) == 0x1F && static_cast<unsigned char>(assinatura[1]) == 0x8B;
    EXPECT_EQ(gzip, std::string_view(tabela) != "PAIS") << tabela;
  }
  EXPECT_GE(Le(aux_ / "CEST.XML")->RecordCount(), 983);
  EXPECT_GE(Le(aux_ / "NBS.XML")->RecordCount(), 893);
}

// Off loopback (or with ComprimeSempre) the lists come in zstd, each a frame the server keeps once: the
// same rows for a fraction of the bytes.
TEST_F(CacheAuxiliaresTest, TheListsTravelCompressedWhenTheWorkstationTakesIt) {
  const auto inicio = qv::platform::httpTrafego();
  Cache().Atualiza();
  const auto plano = qv::platform::httpTrafego() - inicio;
  const auto linhas = Le(aux_ / "NCM.XML")->RecordCount();
  fs::remove_all(aux_);
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.servidorComprimeSempre = true;
  qv::core::SetConfiguracaoRede(cfg);
  // A connection made under that setting, as a workstation reads it at its start.
  qv::core::TDAOConexao comprime;
  qv::core::TDAOConexao::SetInstancia(&comprime);
  const auto meio = qv::platform::httpTrafego();
  Cache().Atualiza();
  const auto comprimido = qv::platform::httpTrafego() - meio;
  qv::core::TDAOConexao::SetInstancia(con_->dao.get());
  EXPECT_GE(Le(aux_ / "NCM.XML")->RecordCount(), linhas);
  EXPECT_LT(comprimido.bytesRecebidos * 4, plano.bytesRecebidos) << comprimido.bytesRecebidos << " of " << plano.bytesRecebidos;
}

TEST_F(CacheAuxiliaresTest, FirstRunFetchesEverythingAndASecondFetchesNothing) {
  auto primeira = Cache();
  primeira.Atualiza();
  EXPECT_EQ(primeira.Atualizadas().size(), CatalogoAuxiliares().size());
  EXPECT_FALSE(fs::exists(aux_ / "CFOP.XML")) << "CFOP is never fetched here";
  for (const auto& t : CatalogoAuxiliares()) EXPECT_TRUE(fs::exists(aux_ / (std::string(t.Nome) + ".XML"))) << t.Nome;
  auto versao = Le(aux_ / "VERSAO.XML");
  EXPECT_EQ(versao->FieldCount(), 33);
  // The server's versions when there was no local one (the shipped tables raised some of them).
  for (const char* tabela : {"CFOP", "NCM", "CST"})
    EXPECT_EQ(versao->FieldByName(tabela).AsInteger(), VersaoServidor(tabela)) << tabela;
  EXPECT_EQ(Com("Verificando versão dos arquivos servidor").size(), 33u);

  auto segunda = Cache();
  segunda.Atualiza();
  EXPECT_TRUE(segunda.Atualizadas().empty());
  EXPECT_TRUE(Com("Atualizando").empty());
  EXPECT_EQ(Com("Verificando versão dos arquivos").size(), 33u);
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
  // NCM's file cannot be written (a folder holds its name): the tables before it are fetched and
  // recorded, NCM and those after it are not.
  fs::create_directories(aux_ / "NCM.XML");
  auto cache = Cache();
  EXPECT_THROW(cache.Atualiza(), std::exception);
  EXPECT_EQ(cache.Atualizadas(), (std::vector<std::string>{"CEST", "PAIS", "BANCO", "CST"}))
      << "the tables before NCM were fetched";
  auto versao = Le(aux_ / "VERSAO.XML");
  EXPECT_EQ(versao->FieldByName("CST").AsInteger(), VersaoServidor("CST"));
  EXPECT_TRUE(versao->FieldByName("NCM").IsNull()) << "NCM was not written, so it has no version";
  EXPECT_TRUE(versao->FieldByName("CSOSN").IsNull());

  // The next start fetches exactly what is missing.
  fs::remove_all(aux_ / "NCM.XML");
  auto seguinte = Cache();
  seguinte.Atualiza();
  EXPECT_EQ(seguinte.Atualizadas().size(), CatalogoAuxiliares().size() - 4);
}

}  // namespace
