// Fuellings, oil changes and tolls against the local application server and PostgreSQL. The tyre
// kms expected follow the movement rule: a fitted tyre runs what its vehicle ran since the
// vehicle's greatest recorded reading, and a reading at or below it moves no tyre.
#include "fleet/records/LancamentosVeiculo.h"

#include "fleet/records/tests/FrotaTeste.h"
#include "platform/data/DateTime.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;

class LancamentosVeiculoTest : public FrotaDbTest {
 protected:
  void SetUp() override {
    FrotaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("QLV-1A11", "CAVALO LANCAMENTOS");
    a_ = Pneu("LV-A", 1000);
    b_ = Pneu("LV-B", 0);
  }

  // The vehicle at `km`, read from a fitting of both tyres there (one batch per fitting).
  void VeiculoEm(double km) {
    ColocaPneu(veiculo_, a_, "1EE", km, Date::Hoje());
    ColocaPneu(veiculo_, b_, "1DE", km, Date::Hoje());
  }
  double Km(std::int64_t pneu) {
    return std::stod(Valor("SELECT COALESCE(pne_vl_km_pneu, 0) FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu)));
  }
  // The km-update movements written at a reading, with their tyre km.
  std::int64_t Atualizacoes(double kmVeiculo) {
    return Conta("movimentacao_pneu WHERE mvp_fl_tipo_movimentacao = 'A' AND mvp_cd_veiculo = " +
                 std::to_string(veiculo_) + " AND mvp_vl_km_veiculo = " + std::to_string(kmVeiculo));
  }

  void PreencheAbastecimento(TAbastecimento& a, double km) {
    a.SetCampo("CODVEICULO", veiculo_);
    a.SetCampo("DTABASTEC", Date::Hoje());
    a.SetCampo("DTLANCAMENTO", Date::Hoje());
    a.SetCampo("VALOTOTAL", 350.0);
    a.SetCampo("KMVEICULO", km);
    a.SetCampo("LITRAGEM", 60.5);
    a.SetCampo("COMBUSTIVEL", 4);
  }
  std::int64_t Abastece(double km, int* lotes = nullptr) {
    ContaLotes gw;
    TAbastecimento a;
    PreencheAbastecimento(a, km);
    a.Insere();
    if (lotes) *lotes = gw.lotes;
    return a.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  std::int64_t TrocaOleo(double km, const Date& lancamento = Date::Hoje()) {
    TTrocaOleo t;
    t.SetCampo("CODVEICULO", veiculo_);
    t.SetCampo("DTTROCA", Date::Hoje());
    t.SetCampo("DTLANCAMENTO", lancamento);
    t.SetCampo("KMVEICULO", km);
    t.SetCampo("TIPOOLEO", "15W40");
    t.Insere();
    return t.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  std::int64_t veiculo_ = 0, a_ = 0, b_ = 0;
};

TEST_F(LancamentosVeiculoTest, AFuellingAboveTheVehiclesKmMovesEachFittedTyreInItsOwnBatch) {
  VeiculoEm(10000);
  int lotes = 0;
  const auto codigo = Abastece(10500, &lotes);
  ASSERT_GT(codigo, 0);
  EXPECT_EQ(lotes, 1) << "the fuelling and its tyre movements are one batch";
  EXPECT_EQ(Atualizacoes(10500), 2);
  EXPECT_DOUBLE_EQ(Km(a_), 1500);
  EXPECT_DOUBLE_EQ(Km(b_), 500);

  // At the current km, or below it: nothing moves.
  Abastece(10500);
  Abastece(10200);
  EXPECT_EQ(Conta("movimentacao_pneu WHERE mvp_fl_tipo_movimentacao = 'A' AND mvp_cd_veiculo = " +
                  std::to_string(veiculo_)),
            2);
  EXPECT_DOUBLE_EQ(Km(a_), 1500);

  // An edit that changes no column writes nothing; raising the km moves the tyres by what the
  // vehicle ran since its greatest reading, read at the save.
  TAbastecimento e;
  ASSERT_TRUE(e.Read(std::to_string(codigo)));
  {
    ContaLotes gw;
    e.Atualiza();
    EXPECT_TRUE(gw.escritas.empty());
  }
  ASSERT_TRUE(e.Read(std::to_string(codigo)));
  e.SetCampo("KMVEICULO", 10800.0);
  e.Atualiza();
  EXPECT_EQ(Atualizacoes(10800), 2);
  EXPECT_DOUBLE_EQ(Km(a_), 1800);
  EXPECT_DOUBLE_EQ(Km(b_), 800);
}

TEST_F(LancamentosVeiculoTest, AFailingTyreMovementLeavesNoFuelling) {
  VeiculoEm(10000);
  const std::string nome = "recusa_lancamento_" + std::to_string(b_);
  qvtest::ownerSql(*env_, "ALTER TABLE movimentacao_pneu ADD CONSTRAINT " + nome + " CHECK (mvp_cd_pneu <> " +
                              std::to_string(b_) + " OR mvp_fl_tipo_movimentacao <> 'A') NOT VALID");
  EXPECT_ANY_THROW(Abastece(10700));
  qvtest::ownerSql(*env_, "ALTER TABLE movimentacao_pneu DROP CONSTRAINT IF EXISTS " + nome);
  EXPECT_EQ(Conta("abastecimento WHERE aba_vl_kmveiculo = 10700"), 0);
  EXPECT_EQ(Atualizacoes(10700), 0);
  EXPECT_DOUBLE_EQ(Km(a_), 1000);
}

TEST_F(LancamentosVeiculoTest, TheMaintenanceNoticeStartsAtTheNextMaintenanceKm) {
  struct Caso {
    double km, proxima;
    bool aviso;
  } casos[] = {{20000, 20000, true}, {19999, 20000, false}, {25000, 20000, true}, {50000, 0, false}};
  for (const auto& c : casos) EXPECT_EQ(EmPeriodoManutencao(c.km, c.proxima), c.aviso) << c.km << " / " << c.proxima;
}

TEST_F(LancamentosVeiculoTest, AnOilChangeMovesTyresOnlyWhenInsertedAboveTheVehiclesKm) {
  VeiculoEm(29000);
  const auto troca = TrocaOleo(30000);
  EXPECT_EQ(Atualizacoes(30000), 2);
  EXPECT_DOUBLE_EQ(Km(a_), 2000);
  EXPECT_DOUBLE_EQ(Km(b_), 1000);
  EXPECT_EQ(Valor("SELECT km FROM veiculo_max_km WHERE codigo_veiculo = " + std::to_string(veiculo_)), "30000")
      << "the oil change's reading counts in the vehicle's km";

  // Below the current km (confirmed in the window): the tyres keep their km.
  TrocaOleo(28000);
  EXPECT_EQ(Atualizacoes(28000), 0);
  EXPECT_DOUBLE_EQ(Km(a_), 2000);

  // An update never moves tyres.
  TTrocaOleo t;
  ASSERT_TRUE(t.Read(std::to_string(troca)));
  t.SetCampo("KMVEICULO", 31000.0);
  t.Atualiza();
  EXPECT_EQ(Atualizacoes(31000), 0);
  EXPECT_DOUBLE_EQ(Km(a_), 2000);
}

TEST_F(LancamentosVeiculoTest, AnOilChangeIsEnteredOnTheServersDateAndOnlyItsVehiclesCompanySeesIt) {
  const auto troca = TrocaOleo(100, Date::Hoje().AddDias(-1));
  EXPECT_EQ(Valor("SELECT to_char(tro_dt_lancamento, 'YYYY-MM-DD') FROM troca_oleo WHERE tro_cd_trocaoleo = " +
                  std::to_string(troca)),
            Valor("SELECT to_char(current_date, 'YYYY-MM-DD')"));

  OutraEmpresa();
  auto outra = TrocaEmpresa(empresa_ + 1);
  EXPECT_EQ(Conta("troca_oleo"), 0);
  TTrocaOleo t;
  EXPECT_FALSE(t.Read(std::to_string(troca)));
  EXPECT_EQ(Conta("abastecimento"), 0);
  EXPECT_EQ(Conta("pedagio"), 0);
}

// Two workstations saving tolls at once each draw their own key from the table's sequence.
TEST_F(LancamentosVeiculoTest, TollsSavedTogetherGetTheirOwnKeys) {
  auto pedagio = [&] {
    auto p = std::make_unique<TPedagio>();
    p->SetCampo("CODVEICULO", veiculo_);
    p->SetCampo("DATA", Date::Hoje());
    p->SetCampo("VALORTOTAL", 12.9);
    return p;
  };
  auto p1 = pedagio(), p2 = pedagio();
  dao_->AbreTransacaoWeb();
  p1->Insere();
  p2->Insere();
  ASSERT_TRUE(dao_->ComiteWeb("TPedagio"));
  EXPECT_NE(p1->GetCampo("CODIGO").AsString(), p2->GetCampo("CODIGO").AsString());
  EXPECT_EQ(Conta("pedagio WHERE pea_cd_veiculo = " + std::to_string(veiculo_)), 2);
}

}  // namespace
}  // namespace qv::frota::teste
