// The vehicle record against the local application server and PostgreSQL: a vehicle saved with
// two linked vehicles in one batch and read back with them, the owner an own vehicle loses, the
// logged company's vehicles only, the user codes per company, and vehicles written in the first,
// smaller shape of the table carried over.
#include "fleet/records/Veiculo.h"

#include <fstream>
#include <sstream>

#include "fleet/records/tests/FrotaTeste.h"

namespace qv::frota::teste {
namespace {

using qv::data::Variant;

class VeiculoTest : public FrotaDbTest {};

TEST_F(VeiculoTest, AVehicleIsSavedWithTwoLinkedVehiclesInOneBatchAndReadBackWithThem) {
  const auto carreta1 = Veiculo("QVA-1B11", "CARRETA 1");
  const auto carreta2 = Veiculo("QVA-2B22", "CARRETA 2");

  TVeiculo cavalo;
  Preenche(cavalo, "QVA-0A00", "CAVALO MECANICO SCANIA", "P", 0);
  for (auto v : {carreta1, carreta2}) {
    auto link = std::make_shared<TVeiculosVinculados>();
    link->SetCampo("CODVEICULOV", v);
    cavalo.AddItem(link);
  }
  {
    ContaLotes gw;
    cavalo.Insere();
    EXPECT_EQ(gw.lotes, 1);
    ASSERT_EQ(gw.escritas.size(), 3u);
  }
  const auto codigo = cavalo.GetCampo("CODIGO").AsString();

  TVeiculo lido;
  ASSERT_TRUE(lido.Read(codigo));
  EXPECT_EQ(lido.GetCampo("DESCRICAO").AsString(), "CAVALO MECANICO SCANIA");
  EXPECT_EQ(lido.GetCampo("UF").AsString(), "PR");
  EXPECT_EQ(lido.GetCampo("KM").AsDouble(), 0.0) << "no reading yet";
  ASSERT_EQ(lido.ListItem().size(), 2u);
  std::set<std::string> vistos;
  for (const auto& l : lido.ListItem()) {
    EXPECT_EQ(l->GetCampo("CODVEICULO").AsString(), codigo);
    vistos.insert(l->GetCampo("PLACA").AsString() + " " + l->GetCampo("DESCRICAO").AsString());
  }
  EXPECT_EQ(vistos, (std::set<std::string>{"QVA-1B11 CARRETA 1", "QVA-2B22 CARRETA 2"}));

  // A linked vehicle cannot be deleted while it is linked; the vehicle that owns the links can,
  // and its links go with it.
  TVeiculo c1;
  ASSERT_TRUE(c1.Read(std::to_string(carreta1)));
  EXPECT_ANY_THROW(c1.Apagar());
  ASSERT_TRUE(lido.Apagar());
  EXPECT_EQ(Conta("veiculo_vinculado WHERE vvi_cd_veiculo = " + codigo), 0);
}

TEST_F(VeiculoTest, AnOwnVehicleLosesItsOwnerOnEverySaveAThirdPartysKeepsIt) {
  const auto dono = std::stoll(Pessoa("TRANSPORTES DONO"));
  const auto proprio = Veiculo("QVB-1A11", "PROPRIO", "P", dono);
  const auto terceiro = Veiculo("QVB-2A22", "TERCEIRO", "T", dono);
  auto dono_de = [&](std::int64_t v) {
    return Valor("SELECT vei_cd_proprietario FROM veiculo WHERE vei_cd_veiculo = " + std::to_string(v));
  };
  EXPECT_EQ(dono_de(proprio), "0");
  EXPECT_EQ(dono_de(terceiro), std::to_string(dono));

  TVeiculo t;
  ASSERT_TRUE(t.Read(std::to_string(terceiro)));
  EXPECT_EQ(t.GetCampo("NOMEPROPRIETARIO").AsString(), "TRANSPORTES DONO");
  // Switched to own: the owner goes at the next save.
  t.SetCampo("PROPRIO", "P");
  t.Atualiza();
  EXPECT_EQ(dono_de(terceiro), "0");
}

TEST_F(VeiculoTest, SearchesFindTheLoggedCompanysVehiclesOnlyAndCodesGrowPerCompany) {
  const auto a1 = Veiculo("QVC-1A11", "DA EMPRESA");
  const auto a2 = Veiculo("QVC-2A22", "DA EMPRESA 2");
  OutraEmpresa();
  auto codigoExterno = [&](std::int64_t v) {
    return Valor("SELECT vei_cd_codigo_externo FROM veiculo WHERE vei_cd_veiculo = " + std::to_string(v));
  };
  std::int64_t b1 = 0;
  {
    auto troca = TrocaEmpresa(empresa_ + 1);
    b1 = Veiculo("QVC-1A11", "DA OUTRA");
    EXPECT_EQ(codigoExterno(b1), "1") << "numbered within its own company";
  }
  EXPECT_EQ(codigoExterno(a1), "1");
  EXPECT_EQ(codigoExterno(a2), "2");
  EXPECT_EQ(codigoExterno(b1), "") << "the other company's vehicle is not there to read";

  TVeiculo busca;
  busca.SetFiltro("PLACA", qv::core::tcIgual, Variant("QVC-1A11"), {}, true);
  const auto achados = busca.BDToList();
  ASSERT_EQ(achados.size(), 1u);
  EXPECT_EQ(achados.front()->GetCampo("DESCRICAO").AsString(), "DA EMPRESA");
}

// The part of the fleet's schema file that carries vehicles over, run again over a row written in
// the table's first shape (the columns that shape had are added back for it).
TEST_F(VeiculoTest, AVehicleOfTheFirstShapeKeepsPlateStateAndOwner) {
  std::ifstream f(std::string(QV_SERVER_SCHEMA_DIR) + "/pos/0430_frota_registros.sql");
  std::stringstream texto;
  texto << f.rdbuf();
  const std::string sql = texto.str();
  const auto fim = sql.find("-- ---- user codes");
  ASSERT_NE(fim, std::string::npos);

  const auto dono = Pessoa("TRANSPORTES ANTIGO");
  qvtest::ownerSql(*env_, "ALTER TABLE veiculo ADD COLUMN IF NOT EXISTS vei_ds_uf varchar(2), "
                          "ADD COLUMN IF NOT EXISTS vei_fl_proprio varchar(1), "
                          "ADD COLUMN IF NOT EXISTS vei_nr_ano_fabricacao integer, "
                          "ADD COLUMN IF NOT EXISTS vei_nr_ano_modelo integer, "
                          "ADD COLUMN IF NOT EXISTS vei_dt_vencimento_renavam date");
  qvtest::ownerSql(*env_, "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_ds_uf, vei_fl_proprio, "
                          "vei_cd_proprietario, vei_nr_ano_fabricacao) VALUES ('QVD-1A11', 'ANTIGO', 'pr', 'T', " +
                              dono + ", 2019), ('QVD-2A22', 'ANTIGO PROPRIO', 'SP', 'X', " + dono + ", NULL)");
  qvtest::ownerSql(*env_, sql.substr(0, fim));

  TVeiculo v;
  v.SetFiltro("PLACA", qv::core::tcIgual, Variant("QVD-1A11"), {}, true);
  ASSERT_TRUE(v.Read());
  EXPECT_EQ(v.GetCampo("PLACA").AsString(), "QVD-1A11");
  EXPECT_EQ(v.GetCampo("UF").AsString(), "PR");
  EXPECT_EQ(v.GetCampo("CODUF").AsString(), "41");
  EXPECT_EQ(v.GetCampo("PROPRIO").AsString(), "T");
  EXPECT_EQ(v.GetCampo("CODPROPRIETARIO").AsString(), dono);
  EXPECT_EQ(v.GetCampo("NOMEPROPRIETARIO").AsString(), "TRANSPORTES ANTIGO");
  EXPECT_EQ(v.GetCampo("ANOFAB").AsString(), "2019");
  EXPECT_GT(v.GetCampo("CODIGOEXTERNO").TryInt64().value_or(0), 0);
  // The codes the register requires and the first shape lacked stay empty: the register asks for them.
  EXPECT_EQ(Valor("SELECT count(*) FROM veiculo WHERE vei_ds_placa = 'QVD-1A11' AND vei_cd_tprod IS NULL"), "1");

  TVeiculo outro;
  outro.SetFiltro("PLACA", qv::core::tcIgual, Variant("QVD-2A22"), {}, true);
  ASSERT_TRUE(outro.Read());
  EXPECT_EQ(outro.GetCampo("PROPRIO").AsString(), "P") << "anything but \"T\" was the company's own";
  EXPECT_EQ(outro.GetCampo("UF").AsString(), "SP");
}

}  // namespace
}  // namespace qv::frota::teste
