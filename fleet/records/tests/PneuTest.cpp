// Tyres and their movements against the local application server and PostgreSQL: the rule each
// movement applies to its tyre, the km pass of a vehicle's fitted tyres inside the caller's batch,
// and the fitting, removal and retirement of the vehicle window, each one batch that either writes
// everything or leaves every tyre as it was. Expected kms follow the movement rule: a tyre runs what
// its vehicle ran since the vehicle's greatest recorded reading, never less than nothing.
#include "fleet/records/Pneu.h"

#include "core/base/Erros.h"
#include "fleet/records/tests/FrotaTeste.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"

#include <set>

namespace qv::frota::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;

class PneuTest : public FrotaDbTest {
 protected:
  void SetUp() override {
    FrotaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("QPN-1A11", "CAVALO PNEUS");
  }

  struct Estado {
    double km = 0;
    std::string veiculo, posicao, ativo, colocacao;
    bool operator==(const Estado&) const = default;
  };
  Estado De(std::int64_t pneu) {
    const std::string w = " FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu);
    return {std::stod(Valor("SELECT COALESCE(pne_vl_km_pneu, 0)" + w)), Valor("SELECT pne_cd_veiculo" + w),
            Valor("SELECT COALESCE(pne_ds_posicao, '')" + w), Valor("SELECT pne_fl_ativo" + w),
            Valor("SELECT to_char(pne_dt_colocacao, 'YYYY-MM-DD')" + w)};
  }
  double Km(std::int64_t pneu) { return De(pneu).km; }
  std::int64_t Movimentos(std::int64_t pneu, const char* tipo = nullptr) {
    return Conta("movimentacao_pneu WHERE mvp_cd_pneu = " + std::to_string(pneu) +
                 (tipo ? std::string(" AND mvp_fl_tipo_movimentacao = '") + tipo + "'" : std::string()));
  }
  void Movimento(std::int64_t pneu, std::int64_t veiculo, double km, const char* tipo, const char* posicao = "") {
    TMovimentacaoPneu m;
    m.SetCampo("CODPNEU", pneu);
    m.SetCampo("CODVEICULO", veiculo);
    m.SetCampo("KMVEICULO", km);
    m.SetCampo("DATAMOVIMENTO", Date::Hoje());
    m.SetCampo("POSICAOPNEU", std::string(posicao));
    m.SetCampo("TIPOMOVIMENTACAO", std::string(tipo));
    m.SetCampo("KMPNEU", 0.0);
    m.Insere();
  }
  // The day the rule stamps; an old date set beforehand shows whether a movement touched the tyre.
  std::string Hoje() { return Date::Hoje().ToIso(); }
  void ColocacaoAntiga(std::int64_t pneu) {
    qvtest::ownerSql(*env_, "UPDATE pneu SET pne_dt_colocacao = '2020-01-01' WHERE pne_cd_pneu = " +
                                std::to_string(pneu));
  }
  // A movement of this tyre the server refuses, as a failure in the middle of a batch.
  struct Recusa {
    const qvtest::ServerEnv* env;
    std::string nome;
    ~Recusa() { qvtest::ownerSql(*env, "ALTER TABLE movimentacao_pneu DROP CONSTRAINT IF EXISTS " + nome); }
  };
  std::unique_ptr<Recusa> RecusaMovimentos(std::int64_t pneu) {
    auto r = std::make_unique<Recusa>(Recusa{env_, "recusa_pneu_" + std::to_string(pneu)});
    qvtest::ownerSql(*env_, "ALTER TABLE movimentacao_pneu ADD CONSTRAINT " + r->nome + " CHECK (mvp_cd_pneu <> " +
                                std::to_string(pneu) + ") NOT VALID");
    return r;
  }

  std::int64_t veiculo_ = 0;
};

// The movement rule, case by case, each on the tyre as the one before left it.
TEST_F(PneuTest, EachMovementMovesItsTyreByTheRule) {
  const auto p = Pneu("PN-REGRA", 1000);
  const auto v = std::to_string(veiculo_);
  ColocacaoAntiga(p);

  // Off any vehicle (a maintenance sending): nothing, not even the fitting date.
  Movimento(p, 0, 0, "A");
  EXPECT_EQ(De(p), (Estado{1000, "", "", "S", "2020-01-01"}));
  // On a loose tyre a km update has no last reading to count from: nothing either.
  Movimento(p, veiculo_, 10000, "A");
  EXPECT_EQ(De(p), (Estado{1000, "", "", "S", "2020-01-01"}));

  struct Caso {
    const char* tipo;
    double kmVeiculo;
    const char* posicao;
    Estado depois;
  };
  const Caso casos[] = {
      {"N", 10000, "1EE", {1000, v, "1EE", "S", Hoje()}},  // fitted: vehicle and position, no km
      {"A", 10500, "1EE", {1500, v, "1EE", "S", Hoje()}},  // the vehicle's greatest reading was 10 000
      {"A", 9800, "1EE", {1500, v, "1EE", "S", Hoje()}},   // below it: unchanged
      {"R", 11000, "1EE", {2000, "", "", "S", Hoje()}},    // removed: + 500, loose, still active
      {"N", 11000, "2DE", {2000, v, "2DE", "S", Hoje()}},  // fitted again: no km
      {"I", 11500, "2DE", {2500, "", "", "N", Hoje()}},    // retired: + 500, loose, inactive
  };
  for (const auto& c : casos) {
    ColocacaoAntiga(p);
    Movimento(p, veiculo_, c.kmVeiculo, c.tipo, c.posicao);
    EXPECT_EQ(De(p), c.depois) << c.tipo << " at " << c.kmVeiculo;
  }
  EXPECT_EQ(Movimentos(p), 8);

  TPneu pneu;
  ASSERT_TRUE(pneu.Read(std::to_string(p)));
  EXPECT_TRUE(pneu.GetHaMovimentacao());
  EXPECT_FALSE(TPneu().GetHaMovimentacao()) << "a tyre not yet stored has none";
}

// The class operation fuellings and oil changes call inside their own save.
TEST_F(PneuTest, TheKmPassWritesOneUpdatePerFittedTyreInsideTheCallersBatch) {
  const auto a = Pneu("PN-A", 20000), b = Pneu("PN-B", 5000), c = Pneu("PN-C", 0);
  const auto solto = Pneu("PN-SOLTO", 700);
  ColocaPneu(veiculo_, a, "1EE", 10250, Date::Hoje());
  ColocaPneu(veiculo_, b, "1DE", 10250, Date::Hoje());
  ColocaPneu(veiculo_, c, "2EE", 10250, Date::Hoje());
  EXPECT_EQ(Movimentos(a, "A") + Movimentos(b, "A") + Movimentos(c, "A"), 0) << "fittings at the same km";
  EXPECT_DOUBLE_EQ(KmAtualVeiculo(veiculo_), 10250);

  // Nothing to carry, or nothing fitted: nothing written.
  TVeiculo::AtualizaKMPneus(veiculo_, 10250, 0);
  const auto outro = Veiculo("QPN-9Z99", "SEM PNEUS");
  TVeiculo::AtualizaKMPneus(outro, 500, 500);
  EXPECT_EQ(Conta("movimentacao_pneu WHERE mvp_fl_tipo_movimentacao = 'A' AND mvp_cd_veiculo IN (" +
                  std::to_string(veiculo_) + ", " + std::to_string(outro) + ")"),
            0);

  {
    ContaLotes gw;
    dao_->AbreTransacaoWeb();
    TVeiculo::AtualizaKMPneus(veiculo_, 10500, 250);
    EXPECT_EQ(gw.lotes, 0) << "nothing is sent before the caller commits";
    EXPECT_EQ(gw.escritas.size(), 6u) << "three movements and their three tyres";
    ASSERT_TRUE(dao_->ComiteWeb("TAbastecimento"));
  }
  auto kmPneuMovimento = [&](std::int64_t p) {
    return Valor("SELECT mvp_vl_km_pneu FROM movimentacao_pneu WHERE mvp_fl_tipo_movimentacao = 'A' AND mvp_cd_pneu = " +
                 std::to_string(p) + " AND mvp_vl_km_veiculo = 10500");
  };
  EXPECT_EQ(std::stod(kmPneuMovimento(a)), 20250);
  EXPECT_EQ(std::stod(kmPneuMovimento(b)), 5250);
  EXPECT_EQ(std::stod(kmPneuMovimento(c)), 250);
  EXPECT_EQ(Km(a), 20250);
  EXPECT_EQ(Km(b), 5250);
  EXPECT_EQ(Km(c), 250);
  EXPECT_EQ(Km(solto), 700);

  // One refused movement rolls back the caller's batch: no tyre moves, no movement stays.
  auto recusa = RecusaMovimentos(b);
  dao_->AbreTransacaoWeb();
  TVeiculo::AtualizaKMPneus(veiculo_, 11000, 500);
  bool gravou = true;
  try {
    gravou = dao_->ComiteWeb("TAbastecimento");
  } catch (...) {
    gravou = false;
  }
  if (dao_->EmTransacao()) dao_->RollbackWeb();
  EXPECT_FALSE(gravou);
  EXPECT_EQ(Km(a), 20250);
  EXPECT_EQ(Km(c), 250);
  EXPECT_EQ(Conta("movimentacao_pneu WHERE mvp_vl_km_veiculo = 11000"), 0);
}

TEST_F(PneuTest, FittingChecksTheKmAndWritesTheKmPassWithTheFittingInOneBatch) {
  const auto a = Pneu("PN-FA", 3000), b = Pneu("PN-FB", 0);
  ColocaPneu(veiculo_, a, "1EE", 10000, Date::Hoje());

  struct Recusado {
    double km;
    const char* detalhe;
  };
  for (const auto& r : {Recusado{9999, "A Km informada é menor do que a registrada no último movimento\rÚltimo "
                                       "registro: 10.000,00"},
                        Recusado{0, "A Km informada é menor do que a registrada no último movimento\rÚltimo registro: "
                                    "10.000,00"}}) {
    try {
      ColocaPneu(veiculo_, b, "1DE", r.km, Date::Hoje());
      ADD_FAILURE() << r.km << " was accepted";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "KM inválido!");
      EXPECT_EQ(e.Detalhe(), r.detalhe);
    }
  }
  // On a vehicle without any reading a km of 0 is the only refusal.
  const auto novo = Veiculo("QPN-2B22", "NOVO");
  try {
    ColocaPneu(novo, b, "1EE", 0, Date::Hoje());
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Informe um valor superior a 0.");
  }
  EXPECT_EQ(Movimentos(b), 0);
  EXPECT_EQ(Movimentos(a), 1);

  {
    ContaLotes gw;
    ColocaPneu(veiculo_, b, "1DE", 10800, Date::Hoje());
    EXPECT_EQ(gw.lotes, 1) << "the km pass and the fitting together";
  }
  EXPECT_EQ(Movimentos(a, "A"), 1);
  EXPECT_EQ(Km(a), 3800);
  EXPECT_EQ(De(b), (Estado{0, std::to_string(veiculo_), "1DE", "S", Hoje()}));
  EXPECT_THROW(ColocaPneu(veiculo_, b, "2EE", 10800, Date::Hoje()), qv::core::AppError) << "already fitted";
}

// The removed tyre gains the distance run once, in its removal; the others through their km pass.
TEST_F(PneuTest, RemovalAndRetirementMoveTheTyresOnceAndAFailureLeavesThemAsTheyWere) {
  const auto a = Pneu("PN-RA", 1000), b = Pneu("PN-RB", 2000), c = Pneu("PN-RC", 3000);
  for (auto [p, pos] : {std::pair{a, "1EE"}, {b, "1DE"}, {c, "2EE"}}) ColocaPneu(veiculo_, p, pos, 10000, Date::Hoje());

  {
    ContaLotes gw;
    RetiraPneu(a, 12000, false, Date::Hoje());
    EXPECT_EQ(gw.lotes, 1);
  }
  EXPECT_EQ(De(a), (Estado{3000, "", "", "S", Hoje()}));
  EXPECT_EQ(Km(b), 4000);
  EXPECT_EQ(Km(c), 5000);
  EXPECT_EQ(Movimentos(a, "A"), 0) << "the removed tyre is left out of the pass";
  EXPECT_EQ(Movimentos(a, "R"), 1);

  EXPECT_THROW(RetiraPneu(b, 11999, true, Date::Hoje()), qv::core::AppError);
  EXPECT_THROW(RetiraPneu(b, 0, true, Date::Hoje()), qv::core::AppError);
  EXPECT_THROW(RetiraPneu(a, 13000, false, Date::Hoje()), qv::core::AppError) << "a loose tyre";

  {
    auto recusa = RecusaMovimentos(b);
    EXPECT_ANY_THROW(RetiraPneu(b, 13000, true, Date::Hoje()));
  }
  EXPECT_EQ(De(b).km, 4000);
  EXPECT_EQ(De(b).posicao, "1DE");
  EXPECT_EQ(Km(c), 5000) << "the km pass went with the failed removal";
  EXPECT_EQ(Conta("movimentacao_pneu WHERE mvp_vl_km_veiculo = 13000"), 0);

  RetiraPneu(b, 13000, true, Date::Hoje());
  EXPECT_EQ(De(b), (Estado{5000, "", "", "N", Hoje()}));
  EXPECT_EQ(Km(c), 6000);
}

// A loose tyre is one on no vehicle and in no position, whichever way it was left.
TEST_F(PneuTest, OnlyActiveLooseTyresAreOfferedForFittingAndMaintenance) {
  const auto solto = Pneu("PN-SOLTO"), nulo = Pneu("PN-NULO"), colocado = Pneu("PN-COLOCADO"),
             soVeiculo = Pneu("PN-SO-VEICULO"), inativo = Pneu("PN-INATIVO");
  ColocaPneu(veiculo_, colocado, "1EE", 100, Date::Hoje());
  const std::string v = std::to_string(veiculo_);
  Executa({"UPDATE pneu SET pne_ds_posicao = NULL, pne_cd_veiculo = NULL WHERE pne_cd_pneu = " + std::to_string(nulo),
           "UPDATE pneu SET pne_cd_veiculo = " + v + " WHERE pne_cd_pneu = " + std::to_string(soVeiculo),
           "UPDATE pneu SET pne_fl_ativo = 'N' WHERE pne_cd_pneu = " + std::to_string(inativo)});
  TPneu busca;
  TPneu::FiltraSoltosAtivos(busca);
  std::set<std::int64_t> achados;
  for (const auto& p : busca.BDToList()) achados.insert(p->GetCampo("CODIGO").TryInt64().value_or(0));
  EXPECT_EQ(achados, (std::set<std::int64_t>{solto, nulo}));
}

TEST_F(PneuTest, AnotherCompanyReachesNoTyreRow) {
  const auto p = Pneu("PN-EMPRESA");
  ColocaPneu(veiculo_, p, "1EE", 100, Date::Hoje());
  OutraEmpresa();
  auto troca = TrocaEmpresa(empresa_ + 1);
  for (const char* tabela : {"pneu", "movimentacao_pneu", "manutencao_pneu", "manutencao_pneu_veiculo",
                             "manutencao_pneu_veiculo_item"})
    EXPECT_EQ(Conta(tabela), 0) << tabela;
  TPneu outro;
  EXPECT_FALSE(outro.Read(std::to_string(p)));
  EXPECT_FALSE(qv::reports::TConsulta().GetHaMovimentacao(p));
}

}  // namespace
}  // namespace qv::frota::teste
