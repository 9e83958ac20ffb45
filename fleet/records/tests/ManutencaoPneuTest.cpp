// The per-vehicle tyre entries and the tyre maintenance against the local application server and
// PostgreSQL: an entry fits and removes tyres and keeps each tyre's km run, saving it again adds
// nothing, deleting the last one takes back what it did and one a later entry depends on is
// refused; a maintenance writes its sending into the tyre's history, and its closing writes one
// return (with the km reset, in the same batch) however often it is saved.
#include "fleet/records/ManutencaoPneu.h"
#include "fleet/records/ManutencaoPneuVeiculo.h"

#include "core/base/Erros.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/tests/FrotaTeste.h"
#include "platform/data/DateTime.h"

#include <algorithm>
#include <string>

namespace qv::frota::teste {
namespace {

using qv::core::TListaObjetos;
using qv::data::Date;
using qv::data::Variant;

struct Item {
  std::int64_t pneu;
  bool remocao;
  double valor = 0;
};

class ManutencaoPneuTest : public FrotaDbTest {
 protected:
  void SetUp() override {
    FrotaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("QMP-1A11", "TRUCK");
    motorista_ = std::stoll(Pessoa("MOTORISTA PNEUS", "pes_fl_funcionario"));
  }

  // The items as the window confirms them: the km of each at the entry's km.
  std::shared_ptr<TManutencaoPneuVeiculoItem> NovoItem(const Item& i, int controle, double km) {
    auto item = std::make_shared<TManutencaoPneuVeiculoItem>();
    const auto k = CalculaKmItem(i.remocao, km, i.remocao ? KmInicioRemocao(veiculo_, i.pneu).value_or(0) : 0);
    item->SetCampo("CONTROLE", controle);
    item->SetCampo("REMOCAO", std::string(i.remocao ? "S" : "N"));
    item->SetCampo("CODPNEU", i.pneu);
    item->SetCampo("VALOR", i.valor);
    item->SetCampo("KMINICIOUSO", k.inicio);
    item->SetCampo("KMFIMUSO", k.fim);
    item->SetCampo("KMRODADO", k.rodado);
    return item;
  }
  void Cabecalho(TManutencaoPneuVeiculo& e, double km) {
    e.SetCampo("DATALANCAMENTO", Date::Hoje());
    e.SetCampo("DATAMOVIMENTO", Date::Hoje());
    e.SetCampo("CODVEICULO", veiculo_);
    e.SetCampo("KMATUALVEICULO", km);
    e.SetCampo("CODMOTORISTA", motorista_);
    e.SetCampo("VALORTOTAL", 0.0);
  }
  std::int64_t Entrada(double km, std::initializer_list<Item> itens) {
    TManutencaoPneuVeiculo e;
    Cabecalho(e, km);
    int controle = 0;
    for (const auto& i : itens) e.AddItem(NovoItem(i, ++controle, km));
    e.Insere();
    return e.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  // Saved again as the window saves a change: a fresh header over the stored items as old items;
  // `manter` keeps the stored items with those tyres, `novos` are added.
  void Altera(std::int64_t codigo, std::initializer_list<std::int64_t> manter, std::initializer_list<Item> novos = {}) {
    TManutencaoPneuVeiculo lida;
    ASSERT_TRUE(lida.Read(std::to_string(codigo)));
    TManutencaoPneuVeiculo e;
    for (const auto& c : lida.Campos()) e.SetCampo(c.NomeCampo(), c.Valor());
    e.SetCamposCarregados(true);
    int controle = 0;
    for (const auto& stored : lida.ListItem()) {
      auto old = std::make_shared<TManutencaoPneuVeiculoItem>();
      for (const auto& c : stored->Campos()) old->SetCampo(c.NomeCampo(), c.Valor());
      e.AddItemOld(old);
      if (std::find(manter.begin(), manter.end(), stored->GetCampo("CODPNEU").TryInt64().value_or(0)) == manter.end())
        continue;
      auto atual = std::make_shared<TManutencaoPneuVeiculoItem>();
      for (const auto& c : stored->Campos()) atual->SetCampo(c.NomeCampo(), c.Valor());
      atual->SetCampo("CONTROLE", ++controle);
      e.AddItem(atual);
    }
    for (const auto& i : novos) e.AddItem(NovoItem(i, ++controle, lida.GetCampo("KMATUALVEICULO").AsDouble()));
    e.Atualiza();
  }
  std::string VeiculoDe(std::int64_t pneu) {
    return Valor("SELECT pne_cd_veiculo FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu));
  }
  double Km(std::int64_t pneu) {
    return std::stod(Valor("SELECT pne_vl_km_pneu FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu)));
  }

  std::int64_t veiculo_ = 0;
  std::int64_t motorista_ = 0;
};

TEST_F(ManutencaoPneuTest, AnEntryFitsAndRemovesTyresAndKeepsTheKmRunOnce) {
  const auto a = Pneu("PN-EA", 100), b = Pneu("PN-EB", 500);
  const auto primeira = Entrada(10000, {{b, false, 980.50}});
  EXPECT_EQ(VeiculoDe(b), std::to_string(veiculo_));

  // A removal below the km of the tyre's fitting is refused with that km as people read it.
  try {
    CalculaKmItem(true, 9500, KmInicioRemocao(veiculo_, b).value_or(0));
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(),
              "Km atual do veículo deve ser maior do que o último lançamento do Pneu informado. Último Km: 10.000,00");
  }
  const auto k = CalculaKmItem(true, 12000, KmInicioRemocao(veiculo_, b).value_or(0));
  EXPECT_EQ(k.inicio, 10000);
  EXPECT_EQ(k.fim, 12000);
  EXPECT_EQ(k.rodado, 2000);

  const auto segunda = Entrada(12000, {{a, false, 1200}, {b, true}});
  EXPECT_EQ(VeiculoDe(a), std::to_string(veiculo_));
  EXPECT_EQ(VeiculoDe(b), "");
  EXPECT_EQ(Km(b), 2500);
  EXPECT_EQ(Km(a), 100);
  EXPECT_EQ(Conta("manutencao_pneu_veiculo WHERE mpv_cd_codigo_externo > 0 AND mpv_cd_manutencao_pneu_veiculo = " +
                  std::to_string(segunda)),
            1);

  // Saved again, unchanged: nothing more; with the fitting item taken out: the tyre leaves the vehicle.
  Altera(segunda, {a, b});
  EXPECT_EQ(Km(b), 2500);
  EXPECT_EQ(VeiculoDe(a), std::to_string(veiculo_));
  Altera(segunda, {b});
  EXPECT_EQ(VeiculoDe(a), "");
  EXPECT_EQ(Km(b), 2500);
  Altera(segunda, {b}, {{a, false, 1200}});
  EXPECT_EQ(VeiculoDe(a), std::to_string(veiculo_));

  // The first entry has a later one on the same vehicle: refused; the last one is taken back whole.
  TManutencaoPneuVeiculo e1;
  ASSERT_TRUE(e1.Read(std::to_string(primeira)));
  try {
    e1.Apagar();
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Somente o último registro lançado pode ser excluído!");
  }
  TManutencaoPneuVeiculo e2;
  ASSERT_TRUE(e2.Read(std::to_string(segunda)));
  ASSERT_TRUE(e2.Apagar());
  EXPECT_EQ(VeiculoDe(a), "");
  EXPECT_EQ(Km(b), 500);
  EXPECT_EQ(Conta("manutencao_pneu_veiculo_item WHERE mpi_cd_manutencao_pneu_veiculo = " + std::to_string(segunda)),
            0);
  ASSERT_TRUE(e1.Apagar());
  EXPECT_EQ(VeiculoDe(b), "");
}

TEST_F(ManutencaoPneuTest, ARemovalOfATyreFittedByTheVehicleWindowStartsAtThatFitting) {
  const auto c = Pneu("PN-EC", 0), d = Pneu("PN-ED", 0);
  ColocaPneu(veiculo_, c, "1EE", 11000, Date::Hoje());
  EXPECT_EQ(KmInicioRemocao(veiculo_, c), std::optional<double>(11000));
  EXPECT_EQ(KmInicioRemocao(veiculo_, d), std::nullopt) << "never fitted there: the window asks";
  Entrada(11500, {{c, true}});
  EXPECT_EQ(Km(c), 500);
  EXPECT_EQ(Valor("SELECT COALESCE(pne_ds_posicao, '') || '|' || COALESCE(pne_cd_veiculo::text, '') FROM pneu WHERE "
                  "pne_cd_pneu = " + std::to_string(c)),
            "|")
      << "removed by an entry, the tyre is loose";

  for (double km : {0.0, 0.4})
    try {
      ValidaKmAtualEntrada(veiculo_, km);
      ADD_FAILURE() << km;
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Informe o km atual do veículo para continuar!");
    }
  EXPECT_NO_THROW(ValidaKmAtualEntrada(veiculo_, 0.5));
}

TEST_F(ManutencaoPneuTest, AMaintenanceWritesItsSendingAndOneReturnWithTheKmResetInOneBatch) {
  const auto p = Pneu("PN-MANUT", 1234.5);
  const auto colocado = Pneu("PN-COLOCADO");
  ColocaPneu(veiculo_, colocado, "1EE", 100, Date::Hoje());
  const auto fornecedor = std::stoll(Pessoa("RECAPADORA", "pes_fl_fornecedor"));
  auto nova = [&](std::int64_t pneu) {
    TManutencaoPneu m;
    m.SetCodigoPneu(std::to_string(pneu));
    m.SetCodigoFornecedor(std::to_string(fornecedor));
    m.SetDataMovimento(Date(2026, 12, 1));
    m.SetDataEntrega(Date(2026, 12, 20));
    m.SetKmPneu(Valor("SELECT pne_vl_km_pneu FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu)));
    m.SetObservacao(std::string(95, 'X'));
    m.Insere();
    return m.GetCodigo();
  };
  EXPECT_THROW(nova(colocado), qv::core::AppError) << "a fitted tyre does not go to maintenance";
  EXPECT_EQ(Conta("manutencao_pneu"), 0);

  const auto codigo = nova(p);
  const std::string doPneu = "movimentacao_pneu WHERE mvp_cd_pneu = " + std::to_string(p);
  EXPECT_EQ(Valor("SELECT mvp_vl_km_pneu || '|' || mvp_cd_veiculo || '|' || mvp_ds_obs || '|' || "
                  "mvp_fl_tipo_movimentacao || '|' || to_char(mvp_dt_movimento, 'DD/MM/YYYY') FROM " + doPneu),
            "1234.5|0|Saída para manutenção|A|01/12/2026");
  EXPECT_EQ(Valor("SELECT mnp_fl_entregue || mnp_fl_tipo_movimentacao FROM manutencao_pneu WHERE "
                  "mnp_cd_manutencao_pneu = " + codigo),
            "NS");
  TPneu pneu;
  ASSERT_TRUE(pneu.Read(std::to_string(p)));
  EXPECT_TRUE(pneu.GetHaMovimentacao()) << "its only movement is the sending";

  // The closing dialog writes a fresh object with the row it read, every own field.
  auto fecha = [&](bool zera) { RetornaManutencaoPneu(codigo, std::string(95, 'X'), 350, zera); };
  {
    ContaLotes gw;
    fecha(true);
    EXPECT_EQ(gw.lotes, 1);
  }
  const auto retorno = Valor("SELECT mvp_ds_obs || '|' || to_char(mvp_dt_movimento, 'DD/MM/YYYY') FROM " + doPneu +
                             " AND mvp_ds_obs LIKE 'Retorno%'");
  EXPECT_EQ(retorno, "Retorno da manutenção: " + std::string(100 - 23, 'X') + "|20/12/2026")
      << "the observation cut to the movement's 100 characters";
  EXPECT_EQ(Km(p), 0);
  fecha(false);
  EXPECT_EQ(Conta(doPneu), 2) << "a delivered maintenance writes no second return";
}

// Another company's session, over rows of the company in all five tyre tables: it reads none, its
// changes and deletions reach none, and a row it writes under this company's tyre, entry or
// company is refused by the database.
TEST_F(ManutencaoPneuTest, AnotherCompanyReadsNoTyreRowAndWritesNoneUnderThisCompanys) {
  const auto solto = Pneu("PN-MURO", 300), colocado = Pneu("PN-MURO-B");
  const auto entrada = Entrada(8000, {{colocado, false, 500}});
  TManutencaoPneu m;
  m.SetCodigoPneu(std::to_string(solto));
  m.SetCodigoFornecedor(Pessoa("RECAPADORA MURO", "pes_fl_fornecedor"));
  m.SetDataMovimento(Date::Hoje());
  m.SetDataEntrega(Date::Hoje());
  m.SetKmPneu("300");
  m.Insere();
  const std::string manutencao = m.GetCodigo();
  const std::vector<std::pair<std::string, std::string>> tabelas = {
      {"pneu", "pne_cd_empresa"},
      {"movimentacao_pneu", "mvp_cd_empresa"},
      {"manutencao_pneu", "mnp_cd_empresa"},
      {"manutencao_pneu_veiculo", "mpv_cd_empresa"},
      {"manutencao_pneu_veiculo_item", "mpi_cd_manutencao_pneu_veiculo IN (SELECT mpv_cd_manutencao_pneu_veiculo "
                                       "FROM manutencao_pneu_veiculo WHERE mpv_cd_empresa"}};
  const std::string e = std::to_string(empresa_);
  auto daEmpresa = [&](const std::pair<std::string, std::string>& t) {
    const bool filho = t.second.find(" IN ") != std::string::npos;
    return Conta(t.first + " WHERE " + t.second + " = " + e + (filho ? ")" : ""));
  };
  std::vector<std::int64_t> antes;
  for (const auto& t : tabelas) {
    antes.push_back(daEmpresa(t));
    EXPECT_GT(antes.back(), 0) << t.first;
  }
  const std::string kmAntes = Valor("SELECT pne_vl_km_pneu FROM pneu WHERE pne_cd_pneu = " + std::to_string(solto));

  OutraEmpresa();
  {
    auto troca = TrocaEmpresa(empresa_ + 1);
    for (const auto& t : tabelas) EXPECT_EQ(Conta(t.first), 0) << t.first;
    TPneu lido;
    EXPECT_FALSE(lido.Read(std::to_string(solto)));
    TManutencaoPneuVeiculo lida;
    EXPECT_FALSE(lida.Read(std::to_string(entrada)));
    TManutencaoPneu manut;
    EXPECT_FALSE(manut.Read(manutencao));
    // Changes and deletions find nothing to touch.
    Executa({"UPDATE pneu SET pne_vl_km_pneu = 1 WHERE pne_cd_pneu = " + std::to_string(solto),
             "UPDATE manutencao_pneu SET mnp_fl_entregue = 'S' WHERE mnp_cd_manutencao_pneu = " + manutencao,
             "UPDATE manutencao_pneu_veiculo_item SET mpi_vl_valor = 1",
             "DELETE FROM movimentacao_pneu", "DELETE FROM manutencao_pneu_veiculo_item",
             "DELETE FROM manutencao_pneu_veiculo"});
    // A row in this company's name, or in its own under this company's tyre, entry or vehicle, is refused.
    const std::string outra = std::to_string(empresa_ + 1), pneu = std::to_string(solto),
                      veiculo = std::to_string(veiculo_);
    for (const std::string sql :
         {"INSERT INTO manutencao_pneu_veiculo_item (mpi_cd_manutencao_pneu_veiculo, mpi_cd_controle, mpi_cd_pneu, "
          "mpi_fl_remocao, mpi_vl_valor) VALUES (" + std::to_string(entrada) + ", 9, " + pneu + ", 'N', 1)",
          "INSERT INTO pneu (pne_ds_referencia, pne_cd_empresa, pne_fl_ativo) VALUES ('INTRUSO', " + e + ", 'S')",
          "INSERT INTO pneu (pne_ds_referencia, pne_cd_empresa, pne_fl_ativo, pne_cd_veiculo, pne_ds_posicao) VALUES "
          "('INTRUSO', " + outra + ", 'S', " + veiculo + ", '1EE')",
          "INSERT INTO movimentacao_pneu (mvp_cd_pneu, mvp_cd_empresa, mvp_fl_tipo_movimentacao, mvp_dt_movimento) "
          "VALUES (" + pneu + ", " + outra + ", 'A', current_date)",
          "INSERT INTO manutencao_pneu (mnp_cd_pneu, mnp_cd_empresa, mnp_dt_movimento, mnp_vl_km_pneu) VALUES (" + pneu +
              ", " + outra + ", current_date, 0)",
          "INSERT INTO manutencao_pneu_veiculo (mpv_cd_empresa, mpv_cd_veiculo, mpv_dt_lancamento, "
          "mpv_vl_km_atual_veiculo) VALUES (" + outra + ", " + veiculo + ", current_date, 1)"}) {
      dao_->AbreTransacaoWeb();
      if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
      EXPECT_THROW(dao_->ComiteWeb("Teste"), qv::core::SilentAbort) << sql;
    }
    EXPECT_EQ(Conta("pneu"), 0);
    EXPECT_EQ(Conta("movimentacao_pneu"), 0);
  }
  for (std::size_t i = 0; i < tabelas.size(); ++i) EXPECT_EQ(daEmpresa(tabelas[i]), antes[i]) << tabelas[i].first;
  EXPECT_EQ(Valor("SELECT pne_vl_km_pneu FROM pneu WHERE pne_cd_pneu = " + std::to_string(solto)), kmAntes);
  EXPECT_EQ(Valor("SELECT mnp_fl_entregue FROM manutencao_pneu WHERE mnp_cd_manutencao_pneu = " + manutencao), "N");
  EXPECT_EQ(Conta("pneu WHERE pne_ds_referencia = 'INTRUSO'"), 0);
}

}  // namespace
}  // namespace qv::frota::teste
