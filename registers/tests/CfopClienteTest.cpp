// The company's CFOP list on the local server: the national rows merged with the company's
// overrides, the cache file read while the version stands and rebuilt when it changes (or is
// damaged), and never shared between two companies at the same version.
#include "registers/CfopCliente.h"

#include <filesystem>
#include <fstream>

#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::registers {
namespace {

using qv::core::Variant;
using qv::data::DataSet;

class CfopClienteTest : public teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Two national rows of this test's own (high keys), and the company's version 7.
    base_ = static_cast<int>(900000 + empresa_ % 50000 * 2);
    const std::string e = std::to_string(empresa_), b = std::to_string(base_), b1 = std::to_string(base_ + 1);
    Executa({"INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, "
             "cfo_fl_movimenta_estoque, cfo_fl_altera_estoque, cfo_cd_iddest, cfo_fl_tipooperacao) VALUES (" +
                 b + ", '9.901', 'VENDA TESTE', 'S', 'S', 'S', 1, 'N'), (" + b1 +
                 ", '9.902', 'REMESSA TESTE', 'S', 'S', 'S', 1, 'N') ON CONFLICT DO NOTHING",
             "INSERT INTO versaoauxiliares_empresa (vae_cd_empresa, vae_cd_cfop) VALUES (" + e + ", 7)"});
    // The other company's version is written by that company's session, as its workstations do.
    auto outra = TrocaEmpresa(empresa_ + 1);
    Executa({"INSERT INTO versaoauxiliares_empresa (vae_cd_empresa, vae_cd_cfop) VALUES (" +
             std::to_string(empresa_ + 1) + ", 7)"});
  }
  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_), e1 = std::to_string(empresa_ + 1);
      try {
        // Each company's rows through its own session.
        {
          auto outra = TrocaEmpresa(empresa_ + 1);
          Executa({"DELETE FROM cfop_cliente WHERE cfp_cd_empresa = " + e1,
                   "DELETE FROM versaoauxiliares_empresa WHERE vae_cd_empresa = " + e1});
        }
        Executa({"DELETE FROM cfop_cliente WHERE cfp_cd_empresa = " + e,
                 "DELETE FROM versaoauxiliares_empresa WHERE vae_cd_empresa = " + e,
                 "DELETE FROM auxiliares.cfop WHERE cfo_cd_cfop IN (" + std::to_string(base_) + ", " +
                     std::to_string(base_ + 1) + ")"});
      } catch (...) {
      }
    }
    RegistersDbTest::TearDown();
  }
  void Sobrepoe(std::int64_t empresa, const char* movimenta) {
    // The row's key is the column's default: a session writes no key the server did not hand it.
    Executa({"INSERT INTO cfop_cliente (cfp_cd_cfop, cfp_fl_movimenta_estoque, cfp_fl_altera_estoque, "
             "cfp_cd_empresa, cfp_fl_desativa_vl_aprox_tributos, cfp_ds_natureza_operacao) VALUES (" +
             std::to_string(base_) + ", '" + movimenta + "', 'N', " +
             std::to_string(empresa) + ", 'S', 'VENDA DA CASA')"});
  }
  // The merged row of this test's first national CFOP.
  std::string Movimenta(DataSet& ds) {
    if (!ds.Locate("CODIGO", {Variant(base_)})) return "(ausente)";
    return ds.FieldByName("MOVIMENTAESTOQUE").AsString() + "/" + ds.FieldByName("NATUREZAOPERACAO").AsString();
  }
  int base_ = 0;
};

TEST_F(CfopClienteTest, TheListMergesTheOverridesAndIsServedFromTheCacheUntilTheVersionChanges) {
  Sobrepoe(empresa_, "N");
  DataSet lista;
  TCfopCliente::ComboGrid(lista);
  EXPECT_EQ(Movimenta(lista), "N/VENDA DA CASA");
  ASSERT_TRUE(lista.Locate("CODIGO", {Variant(base_ + 1)}));
  EXPECT_EQ(lista.FieldByName("CFOP").AsString(), "9.902");
  EXPECT_EQ(lista.FieldByName("DESATIVAVALORAPROXTRIBUTO").AsString(), "N");
  const auto pasta = qv::os::InstallRoot::Auxiliares() / std::to_string(empresa_);
  EXPECT_TRUE(std::filesystem::exists(pasta / "CFOP.XML"));

  // The override changes without a new version: the cached list stands.
  Executa({"UPDATE cfop_cliente SET cfp_fl_movimenta_estoque = 'S' WHERE cfp_cd_empresa = " + std::to_string(empresa_)});
  DataSet cache;
  TCfopCliente::ComboGrid(cache);
  EXPECT_EQ(Movimenta(cache), "N/VENDA DA CASA");
  // A new version rebuilds it.
  Executa({"UPDATE versaoauxiliares_empresa SET vae_cd_cfop = 8 WHERE vae_cd_empresa = " + std::to_string(empresa_)});
  DataSet nova;
  TCfopCliente::ComboGrid(nova);
  EXPECT_EQ(Movimenta(nova), "S/VENDA DA CASA");
  // A damaged file is rebuilt too.
  std::ofstream(pasta / "CFOP.XML", std::ios::trunc) << "<quebrado";
  DataSet refeita;
  TCfopCliente::ComboGrid(refeita);
  EXPECT_EQ(Movimenta(refeita), "S/VENDA DA CASA");
}

TEST_F(CfopClienteTest, TwoCompaniesAtTheSameVersionKeepTheirOwnLists) {
  Sobrepoe(empresa_, "N");
  DataSet primeira;
  TCfopCliente::ComboGrid(primeira);
  EXPECT_EQ(Movimenta(primeira), "N/VENDA DA CASA");
  auto outra = TrocaEmpresa(empresa_ + 1);
  DataSet segunda;
  TCfopCliente::ComboGrid(segunda);
  EXPECT_EQ(Movimenta(segunda), "S/") << "the national row: the first company's override is not its own";
}

}  // namespace
}  // namespace qv::registers
