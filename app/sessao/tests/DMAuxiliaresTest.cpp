// The auxiliary-tables module: cache files first, the server for a missing or broken file.
#include "app/sessao/DMAuxiliares.h"

#include <fstream>

#include <gtest/gtest.h>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"

using namespace qv::app;
namespace fs = std::filesystem;

namespace {

// Gives each test its own server connection and an existing "Auxiliares" folder under that
// connection's root, where the tests plant cache files and look for written ones.
class DMAuxiliaresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The macro has to come first: it is what brings env, used on the next line, into scope.
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_dmaux");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    aux_ = con_->root / "Auxiliares";
    fs::create_directories(aux_);
  }
  void TearDown() override {
    // The shared instance is a raw pointer into con_, so it is cleared before con_ is destroyed;
    // the other order would leave it dangling.
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  fs::path aux_;
};

TEST_F(DMAuxiliaresTest, CacheFileFirstServerForAMissingOrBrokenFile) {
  {
    qv::data::DataSet arquivo;
    arquivo.AddFieldDef("CODIGO", qv::data::ftInteger);
    arquivo.AddFieldDef("UNIDADE", qv::data::ftString, 2);
    arquivo.AddFieldDef("DESCRICAO", qv::data::ftString, 100);
    arquivo.CreateDataSet();
    arquivo.Append();
    arquivo.FieldByName("CODIGO").SetValue(99);
    // Code 99 with unit ZZ marks the row as the file's own. The file defines no FRACIONADA, which
    // lets the test see what becomes of a field only the module knows.
    arquivo.FieldByName("UNIDADE").SetValue("ZZ");
    arquivo.Post();
    arquivo.SaveToFile(aux_ / "UNIDADE.XML");
  }
  {
    TDMAuxiliares dm;
    ASSERT_EQ(dm.cdsUnidadeMedida.RecordCount(), 1) << "exactly the file's rows";
    dm.cdsUnidadeMedida.First();
    EXPECT_EQ(dm.cdsUnidadeMedida.FieldByName("UNIDADE").AsString(), "ZZ");
    EXPECT_TRUE(dm.cdsUnidadeMedida.FieldByName("FRACIONADA").IsNull()) << "the module's own fields stay";
    EXPECT_GE(dm.cdsProduto_tipo.RecordCount(), 1) << "PRODUTOTIPO had no file: read from the server";
    EXPECT_TRUE(fs::exists(aux_ / "PRODUTOTIPO.XML"));
  }

  // The roles are now swapped: the file that was there is missing, and the other is cut off in the
  // middle of a tag. The temporary stream closes at the end of its statement, so the text is on
  // disk before the next module is built.
  fs::remove(aux_ / "UNIDADE.XML");
  std::ofstream(aux_ / "PRODUTOTIPO.XML") << "<DATAPACKET><ROWDATA><ROW";
  TDMAuxiliares dm;
  EXPECT_GE(dm.cdsUnidadeMedida.RecordCount(), 5) << "the server's units";
  EXPECT_GE(dm.cdsProduto_tipo.RecordCount(), 1) << "a broken file is replaced from the server";
  // Reading the file back shows that loading from the server also wrote the cache.
  qv::data::DataSet escrito;
  escrito.LoadFromFile(aux_ / "UNIDADE.XML");
  for (const char* campo : {"UNIDADE", "DESCRICAO", "FRACIONADA", "UNIDADE_TRIBUTADA"})
    EXPECT_NE(escrito.FindField(campo), nullptr) << campo << ": the written file holds every field of the class";
  ASSERT_TRUE(escrito.Locate("UNIDADE", {qv::data::Variant(std::string("KG"))}));
  EXPECT_EQ(escrito.FieldByName("FRACIONADA").AsString(), "S") << "kilograms are sold in fractions";
}

TEST_F(DMAuxiliaresTest, TableWithoutFallbackStaysAsItWas) {
  // The data set starts with no fields, and the table has neither a file nor a fallback class, so
  // the call must leave it without rows and write no file.
  qv::data::DataSet ds;
  TDMAuxiliares::CriaClientDataSet(ds, "CLASSERISCO");
  EXPECT_EQ(ds.RecordCount(), 0);
  EXPECT_FALSE(fs::exists(aux_ / "CLASSERISCO.XML"));
  EXPECT_TRUE(TDMAuxiliares::ClasseFallback("unidade").empty()) << "names are matched exactly";
  EXPECT_EQ(TDMAuxiliares::ClasseFallback("NCM"), "TNcm");
}

}  // namespace
