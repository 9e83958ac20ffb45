// The vehicle-type register through its window, headless: axles numbered as they are added, only
// the last one removable, at least two per type, and pictures of its pages.
#include "fleet/janelas/Form_Cadastro_TipoVeiculo.h"

#include "core/gui/ButtonEdit.h"
#include "fleet/tests/FrotaJanelasTeste.h"

namespace qv::frota::teste {
namespace {

using qv::data::Variant;

// Axles are added through Eixo and read back through Ordens; both work on cdsItens, the window's
// own list, which reaches the eixo_veiculo table when the type is saved.
class Form_Cadastro_TipoVeiculoTest : public FrotaJanelasTest {
 protected:
  // The look-up has to run between typing the code and saving, since it fills in the axle's kind.
  // No number is passed: the window gives the axle its order.
  void Eixo(TForm_Cadastro_TipoVeiculo& j, int tipo) {
    j.InserirEixo();
    j.edtCodEixo->setText(QString::number(tipo));
    j.PesquisaTipoEixo(false);
    j.SalvarEixo();
  }
  // Joins order, traction and name, so the first axle reads 1NSIMPLES. The walk leaves the dataset
  // at its end, so a caller that needs a given row must position it again.
  std::vector<std::string> Ordens(TForm_Cadastro_TipoVeiculo& j) {
    std::vector<std::string> r;
    for (j.cdsItens.First(); !j.cdsItens.Eof(); j.cdsItens.Next())
      r.push_back(j.cdsItens.FieldByName("ORDEM").AsString() + j.cdsItens.FieldByName("TRACAO").AsString() +
                  j.cdsItens.FieldByName("NOMEEIXO").AsString());
    return r;
  }
};

TEST_F(Form_Cadastro_TipoVeiculoTest, AxlesAreNumberedInOrderOnlyTheLastIsRemovedAndATypeNeedsTwo) {
  auto& j = Abre<TForm_Cadastro_TipoVeiculo>();
  Foto(j, "tipo-veiculo-pesquisa");
  j.BT_INSERIRClick();
  j.cdsDados.FieldByName("DESCRICAO").SetValue(Variant("CAVALO 6X2"));

  Eixo(j, 1);
  // One axle is below the minimum of two. The refused save keeps that axle in the window, and the
  // next ones are numbered from 2.
  j.btnSalvarClick();
  EXPECT_EQ(Ultima(), QStringLiteral("Os Tipos de Veículo devem conter no mínimo 2 eixos !"));
  EXPECT_TRUE(j.Incluindo);

  Eixo(j, 2);
  Eixo(j, 3);
  EXPECT_EQ(Ordens(j), (std::vector<std::string>{"1NSIMPLES", "2NDUPLO", "3NESTEPE"}));
  Foto(j, "tipo-veiculo-dados");

  // Axle 2 of 3 stays; axle 3 goes, and the next one added takes its number again.
  j.cdsItens.First();
  j.cdsItens.Next();
  j.ExcluirEixo();
  EXPECT_EQ(Ultima(), QStringLiteral("Só é possível remover o último registro"));
  EXPECT_EQ(j.cdsItens.RecordCount(), 3);
  j.cdsItens.Last();
  // Only the last axle's removal is answered here, as its deletion asks for confirmation.
  ui_->answer(true);
  j.ExcluirEixo();
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);
  Eixo(j, 2);
  EXPECT_EQ(Ordens(j).back(), "3NDUPLO");

  j.btnSalvarClick();
  const std::string tipo =
      Valor("SELECT tpv_cd_tipo_veiculo FROM tipo_veiculo WHERE tpv_cd_empresa = " + std::to_string(empresa_));
  // The key is put into the queries below, so the test stops here if nothing was saved.
  ASSERT_FALSE(tipo.empty()) << Ultima().toStdString();
  // Each pair is order and axle kind. The third axle is stored with kind 2, so the removed one of
  // kind 3 left nothing behind.
  EXPECT_EQ(Valor("SELECT string_agg(eix_cd_ordem || ':' || eix_cd_tipo_eixo, ',' ORDER BY eix_cd_ordem) FROM "
                  "eixo_veiculo WHERE eix_cd_tipo_veiculo = " + tipo),
            "1:1,2:2,3:2");
  EXPECT_EQ(Valor("SELECT tpv_cd_codigo_externo FROM tipo_veiculo WHERE tpv_cd_tipo_veiculo = " + tipo), "1");
}

TEST_F(Form_Cadastro_TipoVeiculoTest, AnUnknownAxleKindOpensTheLookUp) {
  auto& j = Abre<TForm_Cadastro_TipoVeiculo>();
  j.BT_INSERIRClick();
  j.InserirEixo();
  bool abriu = false;
  QuandoDialogo([&](QDialog& d) {
    abriu = true;
    d.reject();
  });
  j.edtCodEixo->setText(QStringLiteral("77"));
  j.PesquisaTipoEixo(false);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(j.cdsItens.FieldByName("CODEIXO").IsNull()) << "nothing chosen clears the kind";
}

}  // namespace
}  // namespace qv::frota::teste
