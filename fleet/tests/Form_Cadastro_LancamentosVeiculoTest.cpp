// The fuelling, oil-change, toll and fine windows on a fresh company, through the windows: the
// lower-km question, the maintenance notice, the look-ups and the fine's place; pictures of each.
#include "fleet/janelas/Form_Cadastro_LancamentosVeiculo.h"
#include "fleet/records/LancamentosVeiculo.h"

#include <QDialog>
#include <QLineEdit>

#include "core/gui/ButtonEdit.h"
#include "core/net/Configuracao.h"
#include "fleet/tests/FrotaJanelasTeste.h"
#include "standins/Fakes.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;

// Each test starts from one vehicle, opens one of the four windows through Abre and drives it by
// calling its click handlers and look-ups directly. The helpers work on TForm_LancamentoVeiculo,
// which all four windows can be passed as, so the same steps serve fuellings, oil changes, tolls
// and fines. Results are read from the window's dataset, from the message boxes and from the
// tables.
class Form_Cadastro_LancamentosVeiculoTest : public FrotaJanelasTest {
 protected:
  void SetUp() override {
    FrotaJanelasTest::SetUp();
    // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
    // checked here; otherwise Veiculo would run on a fixture that was never set up.
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("QJL-2B22", "TRUCK JANELAS");
  }
  // The vehicle at `km`, from a fuelling there.
  void VeiculoEm(double km) {
    // The km is not written on the vehicle's row: the tests read it back as KMVEICULOATUAL from
    // this fuelling. A test that needs a known current km must therefore call this before it looks
    // the plate up.
    Executa({"INSERT INTO abastecimento (aba_cd_veiculo, aba_dt_abastecimento, aba_dt_lancamento, aba_vl_valortotal, "
             "aba_vl_kmveiculo, aba_vl_litragem, aba_cd_empresa) VALUES (" + std::to_string(veiculo_) +
             ", CURRENT_DATE, CURRENT_DATE, 10, " + std::to_string(km) + ", 1, " + std::to_string(empresa_) + ")"});
  }
  // Runs the look-up by a direct call once the plate is in the edit. A plate that matches nothing
  // ends differently by window: the oil change throws, while the toll opens the look-up dialog.
  void Placa(TForm_LancamentoVeiculo& j, const char* placa) {
    j.edtPlaca->setText(QString::fromLatin1(placa));
    j.PesquisaVeiculo(false);
  }
  // Writes straight to the dataset, past the edits, so it tests what a save does with the values
  // and not how they are typed.
  void Campo(TForm_LancamentoVeiculo& j, const char* campo, const Variant& v) {
    j.cdsDados.FieldByName(campo).SetValue(v);
  }
  std::int64_t veiculo_ = 0;
};

TEST_F(Form_Cadastro_LancamentosVeiculoTest, AnOilChangeBelowTheVehiclesKmIsAskedAndNoKeepsItOpen) {
  VeiculoEm(29000);
  auto& j = Abre<TForm_Cadastro_TrocaOleo>();
  Foto(j, "175-troca-oleo-pesquisa");
  j.BT_INSERIRClick();
  Placa(j, "QJL-2B22");
  // The look-up brings in the 29000 of the fuelling. The 28000 entered next lies below it, which
  // is what raises the question on saving.
  EXPECT_EQ(j.cdsDados.FieldByName("KMVEICULOATUAL").AsFloat(), 29000);
  Campo(j, "KMVEICULO", Variant(28000.0));
  Campo(j, "TIPOOLEO", Variant("15W40"));
  Foto(j, "175-troca-oleo-dados");
  // The answer is set before the click because the question is raised, and answered, inside
  // btnSalvarClick.
  ui_->answer(false);
  j.btnSalvarClick();
  EXPECT_EQ(Ultima().toStdString(), std::string(kPerguntaKmMenor));
  EXPECT_TRUE(j.Incluindo) << "No keeps the window editing";
  EXPECT_EQ(Conta("troca_oleo WHERE tro_cd_veiculo = " + std::to_string(veiculo_)), 0);

  ui_->answer(true);
  // The same data is saved again, still at 28000 km; only the answer has changed, so the one row
  // comes from the Yes.
  j.btnSalvarClick();
  EXPECT_EQ(Conta("troca_oleo WHERE tro_cd_veiculo = " + std::to_string(veiculo_)), 1) << Caixas().toStdString();
  EXPECT_EQ(Conta("movimentacao_pneu WHERE mvp_cd_veiculo = " + std::to_string(veiculo_)), 0);

  // A plate nobody has fails naming it and leaves no vehicle.
  j.BT_INSERIRClick();
  EXPECT_ANY_THROW(Placa(j, "ZZZ-9Z99"));
  EXPECT_TRUE(j.cdsDados.FieldByName("CODVEICULO").IsNull());
}

TEST_F(Form_Cadastro_LancamentosVeiculoTest, AFuellingAtTheNextMaintenanceKmShowsTheNotice) {
  Executa({"UPDATE veiculo SET vei_vl_km_proxima_manutencao = 20000 WHERE vei_cd_veiculo = " +
           std::to_string(veiculo_)});
  auto& j = Abre<TForm_Cadastro_Abastecimento>();
  // The search period opens as the seven days up to its end date: an end of the 15th gives a start
  // of the 8th.
  EXPECT_EQ(j.dtFim->date().addDays(-7), j.dtInicio->date());
  j.BT_INSERIRClick();
  Placa(j, "QJL-2B22");
  // Exactly the next-maintenance km, so this pins the boundary: 20000 against 20000 already shows
  // the notice.
  Campo(j, "KMVEICULO", Variant(20000.0));
  Campo(j, "LITRAGEM", Variant(150.0));
  Campo(j, "VALOTOTAL", Variant(900.0));
  Foto(j, "175-abastecimento-dados");
  j.btnSalvarClick();
  // The notice is looked for among all the boxes shown, since it need not be the last one. The
  // text is built from pointer and length, which does not rely on a terminating zero.
  EXPECT_TRUE(Caixas().contains(QString::fromUtf8(kAvisoManutencao.data(), kAvisoManutencao.size())));
  EXPECT_EQ(Conta("abastecimento WHERE aba_vl_kmveiculo = 20000 AND aba_cd_veiculo = " + std::to_string(veiculo_)), 1)
      << Caixas().toStdString();

  // Drops the first fuelling's boxes; its notice would otherwise still be found by the check at
  // the end.
  ui_->clear();
  j.BT_INSERIRClick();
  Placa(j, "QJL-2B22");
  Campo(j, "KMVEICULO", Variant(20001.0));
  Campo(j, "LITRAGEM", Variant(1.0));
  Campo(j, "VALOTOTAL", Variant(5.0));
  // The first fuelling, just saved, is now the vehicle's current km, and 20001 lies above it.
  EXPECT_EQ(j.cdsDados.FieldByName("KMVEICULOATUAL").AsFloat(), 20000);
  Executa({"UPDATE veiculo SET vei_vl_km_proxima_manutencao = 0 WHERE vei_cd_veiculo = " + std::to_string(veiculo_)});
  // The window's own field is zeroed along with the vehicle's row, so no next-maintenance km is
  // left in either place when the save runs.
  Campo(j, "KMPROXMANUTENCAO", Variant(0.0));
  j.btnSalvarClick();
  EXPECT_FALSE(Caixas().contains(QStringLiteral("manutenção"))) << "no notice without a next-maintenance km";
}

TEST_F(Form_Cadastro_LancamentosVeiculoTest, ATollsUnknownPlateOpensTheLookUp) {
  auto& j = Abre<TForm_Cadastro_Pedagio>();
  j.BT_INSERIRClick();
  EXPECT_EQ(j.cdsDados.FieldByName("DATA").AsDate(), Date::Hoje());
  bool abriu = false;
  // The handler has to be in place before the look-up, because the dialog opens and closes within
  // Placa. Rejecting it stands for a user who picks nothing.
  QuandoDialogo([&](QDialog& d) {
    abriu = true;
    d.reject();
  });
  Placa(j, "ZZZ-9Z99");
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODVEICULO").IsNull());
  // The cancelled look-up leaves the window inserting, so a known plate can be entered on the same
  // toll.
  Placa(j, "QJL-2B22");
  Campo(j, "VALORTOTAL", Variant(17.4));
  Foto(j, "175-pedagio-dados");
  j.btnSalvarClick();
  EXPECT_EQ(Conta("pedagio WHERE pea_cd_veiculo = " + std::to_string(veiculo_)), 1) << Caixas().toStdString();
}

TEST_F(Form_Cadastro_LancamentosVeiculoTest, AFinesPlaceComesFromThePostalCodeOrTheMunicipalityTable) {
  // Declared in the test body so that the postal-code service goes on answering for as long as the
  // window makes requests; codes can still be added to it later on.
  qvfakes::FakeCep cep;
  cep.start();
  cep.add("29100-010", "Vila Velha", "ES", "3205200", "Avenida Champagnat", "Centro");
  // A copy of the current settings in which only the postal-code address changes. The address is
  // built after start() because it contains the port the service listens on.
  auto rede = qv::core::ConfiguracaoRedeAtual();
  rede.cepUrl = "http://127.0.0.1:" + std::to_string(cep.port()) + "/ws/";
  qv::core::SetConfiguracaoRede(rede);

  auto& j = Abre<TForm_Cadastro_Multa>();
  j.BT_INSERIRClick();
  EXPECT_EQ(j.cdsDados.FieldByName("DATAMULTA").AsDate(), Date::Hoje());
  EXPECT_EQ(j.cdsDados.FieldByName("VENCIMENTOMULTA").AsDate(), Date::Hoje());
  // Only its presence is checked: the time moves on between opening the window and this line.
  EXPECT_FALSE(j.cdsDados.FieldByName("HORAMULTA").IsNull());

  // Unknown postal code: the address stays as it was.
  Campo(j, "BAIRROLOCALMULTA", Variant("ANTES"));
  // This code was not added to the service, so the search finds nothing, and the district ANTES
  // would show any overwriting.
  j.edtCep->setText(QStringLiteral("01001-999"));
  ui_->answer(true);
  j.PesquisaCep(false);
  EXPECT_EQ(j.cdsDados.FieldByName("BAIRROLOCALMULTA").AsString(), "ANTES");
  j.edtCep->setText(QStringLiteral("29100-010"));
  ui_->answer(true);
  j.PesquisaCep(false);
  // In upper case, as every address of the registers is kept.
  EXPECT_EQ(j.cdsDados.FieldByName("ENDERECOLOCALMULTA").AsString(), "AVENIDA CHAMPAGNAT");
  EXPECT_EQ(j.cdsDados.FieldByName("BAIRROLOCALMULTA").AsString(), "CENTRO");
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEMUNICIPIOLOCALMULTA").AsString(), "VILA VELHA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNICIPIOLOCALMULTA").AsInteger(), 3205200);
  EXPECT_EQ(j.cdsDados.FieldByName("UFMUNICIPIOLOCALMULTA").AsString(), "ES");
  // A town's general code gives its municipality; the street and district typed stay.
  cep.add("29000-000", "Vitória", "ES", "3205309");
  // Replaces the avenue from the previous search. The entry for 29000-000 has no street or
  // district, so RUA SETE and CENTRO must both survive while the municipality changes.
  Campo(j, "ENDERECOLOCALMULTA", Variant("RUA SETE"));
  j.edtCep->setText(QStringLiteral("29000-000"));
  ui_->answer(true);
  j.PesquisaCep(false);
  EXPECT_EQ(j.cdsDados.FieldByName("ENDERECOLOCALMULTA").AsString(), "RUA SETE");
  EXPECT_EQ(j.cdsDados.FieldByName("BAIRROLOCALMULTA").AsString(), "CENTRO");
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEMUNICIPIOLOCALMULTA").AsString(), "VITÓRIA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNICIPIOLOCALMULTA").AsInteger(), 3205309);

  // An IBGE code the table lacks opens the look-up; cancelled, the place has no municipality.
  bool abriu = false;
  QuandoDialogo([&](QDialog& d) {
    abriu = true;
    d.reject();
  });
  j.edtCodMunicipio->setText(QStringLiteral("9999999"));
  j.PesquisaMunicipio(false);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNICIPIOLOCALMULTA").AsInteger(), 0);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEMUNICIPIOLOCALMULTA").AsString(), "");

  // Drivers are employees: a supplier's code is no driver's.
  const auto fornecedor = Pessoa("POSTO FORNECEDOR", "pes_fl_fornecedor");
  // The edit takes the person's external code, not the key that Pessoa returns, so the code is
  // read from the table first.
  const auto codigo = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + fornecedor);
  // Reset because the municipality look-up has already left it true.
  abriu = false;
  QuandoDialogo([&](QDialog& d) {
    abriu = true;
    d.reject();
  });
  j.edtCodMotorista->setText(QString::fromStdString(codigo));
  j.PesquisaMotorista(false);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODMOTORISTA").IsNull());
  const auto motorista = Pessoa("MOTORISTA MULTA", "pes_fl_funcionario");
  j.edtCodMotorista->setText(
      QString::fromStdString(Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + motorista)));
  j.PesquisaMotorista(false);
  // What is typed is the external code, but what the field stores is the person's key.
  EXPECT_EQ(j.cdsDados.FieldByName("CODMOTORISTA").AsString(), motorista);
  Foto(j, "175-multa-dados");
}

}  // namespace
}  // namespace qv::frota::teste
