// Supplier-product links on the local application server: written in the caller's batch, one per
// supplier code (a code linked again replaces its link), found again by the whole code, and
// removed by supplier and supplier code only.
#include "purchases/VinculoProduto.h"

#include "platform/http/HttpClient.h"
#include "purchases/tests/NotaEntradaTeste.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;

class VinculoProdutoTest : public NotaEntradaDbTest {
 protected:
  void SetUp() override {
    NotaEntradaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Owner("UPDATE produto SET pro_fl_ativo = 'S' WHERE pro_cd_produto IN (" + std::to_string(a_) + ", " +
          std::to_string(b_) + ")");
    itens_.Close();
    itens_.AddFieldDef("INSEREVINCULOPRODUTO", qv::core::ftString, 1);
    itens_.AddFieldDef("CODIGOBARRASXML", qv::core::ftString, 15);
    itens_.AddFieldDef("LOCALIZADOVINCULO", qv::core::ftString, 1);
    itens_.CreateDataSet();
  }
  void Linha(std::int64_t produto, const char* codigo, const char* insere, const char* barras = "",
             double fator = 12.0, const char* multdiv = "M") {
    NotaEntradaDbTest::Linha(itens_, {{"CODPRODUTO", produto}, {"CODPRODFORNECEDOR", codigo}, {"FATOR", fator},
                                      {"FATORMULTDIV", multdiv}, {"INSEREVINCULOPRODUTO", insere},
                                      {"CODIGOBARRASXML", barras}, {"LOCALIZADOVINCULO", "S"}});
  }
  void Grava() {
    GatewaySQL().AbreTransacaoWeb();
    TVinculoproduto::GravaVinculos(fornecedor_, itens_);
    GatewaySQL().ComiteWeb("TVinculoproduto");
  }
  std::string Codigos() {
    return Valor("SELECT string_agg(vip_ds_codprodutofornecedor || ':' || vip_cd_produto, ' ' ORDER BY "
                 "vip_ds_codprodutofornecedor) FROM vinculoproduto WHERE vip_cd_pessoa = " + std::to_string(fornecedor_));
  }
};

TEST_F(VinculoProdutoTest, OneLinkPerSupplierCodeFoundByTheWholeCodeAndUnlinkedByIt) {
  Linha(a_, "123", "S", "7891000100103");
  Linha(b_, "12", "S");
  Linha(a_, "999", "N");
  // The supplier's stored links read once, then the new links with their keys: two requests.
  const auto antes = qv::platform::httpTrafego();
  Grava();
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  EXPECT_EQ(Codigos(), "12:" + std::to_string(b_) + " 123:" + std::to_string(a_));
  EXPECT_EQ(Valor("SELECT vip_vl_fatorfornecedor || vip_fl_fatormultdivfornecedor || coalesce(vip_ds_codigobarrasvinculo, '') "
                  "FROM vinculoproduto WHERE vip_ds_codprodutofornecedor = '123' AND vip_cd_pessoa = " +
                  std::to_string(fornecedor_)),
            "12M7891000100103");

  const auto vinculos = TVinculoproduto::VinculosFornecedor(fornecedor_);
  ASSERT_EQ(vinculos.size(), 2u);
  const auto i = calc::LocalizaVinculo(TVinculoproduto::ParaLocalizacao(vinculos), "12", "", false);
  ASSERT_GE(i, 0);
  EXPECT_EQ(vinculos[static_cast<std::size_t>(i)]->GetCampo("CODPRODUTO").AsInt64(), b_);
  // An inactive product's links are not offered.
  Owner("UPDATE produto SET pro_fl_ativo = 'N' WHERE pro_cd_produto = " + std::to_string(b_));
  EXPECT_EQ(TVinculoproduto::VinculosFornecedor(fornecedor_).size(), 1u);

  // "12" linked again to another product takes the new link in place of the old one (the user
  // linked it by hand where the stored one did not match); the same link again writes nothing.
  itens_.EmptyDataSet();
  Linha(a_, "12", "S");
  Linha(a_, "123", "S");
  Grava();
  EXPECT_EQ(Codigos(), "12:" + std::to_string(a_) + " 123:" + std::to_string(a_));
  EXPECT_EQ(Valor("SELECT count(*) FROM vinculoproduto WHERE vip_cd_pessoa = " + std::to_string(fornecedor_)), "2");

  // An item found through the stored link of "123" with another factor writes it back to the link.
  itens_.EmptyDataSet();
  Linha(a_, "123", "N", "", 6.0, "D");
  Grava();
  EXPECT_EQ(Valor("SELECT trim_scale(vip_vl_fatorfornecedor) || vip_fl_fatormultdivfornecedor FROM vinculoproduto "
                  "WHERE vip_ds_codprodutofornecedor = '123' AND vip_cd_pessoa = " + std::to_string(fornecedor_)),
            "6D");

  // Unlinking "12" leaves "123".
  GatewaySQL().AbreTransacaoWeb();
  EXPECT_TRUE(TVinculoproduto::Desvincula(fornecedor_, "12"));
  GatewaySQL().ComiteWeb("TVinculoproduto");
  EXPECT_EQ(Codigos(), "123:" + std::to_string(a_));
  EXPECT_FALSE(TVinculoproduto::Desvincula(fornecedor_, "1"));
}

}  // namespace
}  // namespace qv::compras
