// The tyres through their windows, headless, on the "db" fixture: the vehicle window's "Pneus" tab
// (its axles and positions, fitting, removal and repair, and the type that cannot change while
// tyres are fitted), the tyre register (new tyres, inactivation, the history) and the maintenance
// register (a sending from the vehicle window, "Retornar", its search panel), with pictures of them.
#include "fleet/janelas/PainelPneus.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <set>

#include "core/gui/ButtonEdit.h"
#include "core/gui/Pesquisa.h"
#include "fleet/janelas/Form_Cadastro_Manutencao_Pneu.h"
#include "fleet/janelas/Form_Cadastro_Pneu.h"
#include "fleet/janelas/Form_Cadastro_Veiculo.h"
#include "fleet/records/ManutencaoPneu.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/TipoVeiculo.h"
#include "fleet/tests/FrotaJanelasTeste.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/os/InstallRoot.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;

// The fixture behind the tyre window tests. It puts types, vehicles and tyres in the database
// first and opens a window on them afterwards, so a window sees a later change only once it is
// read again or opened anew. Two kinds of code run side by side: rows are joined by the internal
// code that the helpers return, while the windows' editors take the external code, which is why
// the tests look that one up before typing it.
class PainelPneusTest : public FrotaJanelasTest {
 protected:
  void SetUp() override {
    // A fatal failure or a skip in the base set-up ends only that function, so it is asked about
    // here before a person is written.
    FrotaJanelasTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    motorista_ = Pessoa("MOTORISTA PAINEL", "pes_fl_funcionario");
  }

  // A type of the company with its axles (order, kind, driven).
  std::int64_t Tipo(const std::string& descricao, std::initializer_list<std::tuple<int, int, bool>> eixos) {
    // The axles are added to the type before its one Insere, which writes them with it. The tuple
    // {2, 2, true} becomes order 2, kind 2 and TRACAO "S". If no code comes back the result is 0,
    // which the expectations of the calling test then have to catch.
    TTipoVeiculo t;
    t.SetCampo("DESCRICAO", descricao);
    for (auto [ordem, tipo, tracao] : eixos) {
      auto e = std::make_shared<TEixoVeiculo>();
      e->SetCampo("ORDEM", ordem);
      e->SetCampo("CODEIXO", tipo);
      e->SetCampo("TRACAO", std::string(tracao ? "S" : "N"));
      t.AddItem(e);
    }
    t.Insere("CODIGO", "CODTIPOVEICULO");
    return t.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  std::int64_t VeiculoDoTipo(const std::string& placa, std::int64_t tipo) {
    const auto v = Veiculo(placa, "VEICULO " + placa);
    // The type is set by SQL, past the window and its rule about fitted tyres. RENAVAM and driver
    // are filled in as well because the vehicle window's save refuses a vehicle without them, and
    // a test that saves must get as far as the tyre rule.
    Executa({"UPDATE veiculo SET vei_cd_tipo_veiculo = " + std::to_string(tipo) + ", vei_ds_renavam = '123456789', vei_cd_motorista = " + motorista_ +
             " WHERE vei_cd_veiculo = " + std::to_string(v)});
    return v;
  }
  // The vehicle opened for change in its window, on the "Pneus" tab.
  TForm_Cadastro_Veiculo& AbreNosPneus(std::int64_t veiculo) {
    auto& j = Abre<TForm_Cadastro_Veiculo>();
    j.EditandoAposPesquisar(std::to_string(veiculo));
    j.PaginasDados()->setCurrentWidget(j.tsPneus);
    // The events queued by the change of page run here, before the caller looks at the panel.
    QApplication::processEvents();
    return j;
  }
  // The next look-up window picks the tyre.
  void EscolheNaPesquisa(std::int64_t pneu) {
    // Call this before the action that opens the look-up: the window holds the caller until it is
    // closed, so the choice has to be waiting for it. The tyre's code is captured by value because
    // the handler runs after this function has returned. A tyre that is not listed cancels the
    // window instead of leaving it open, and any other kind of dialog makes the cast throw.
    QuandoDialogo([pneu](QDialog& d) {
      auto& p = dynamic_cast<qv::core::gui::TForm_Pesquisa_v2&>(d);
      p.Pesquisar();
      if (p.cdsPesquisa().Locate("CODIGO", {Variant(pneu)})) p.Confirmar();
      else p.Cancelar();
    });
  }
  std::int64_t Movimentos(std::int64_t pneu) {
    return Conta("movimentacao_pneu WHERE mvp_cd_pneu = " + std::to_string(pneu));
  }
  double Km(std::int64_t pneu) {
    // An empty result makes stod throw, so a tyre that is not found fails the test instead of
    // passing for one with 0 km.
    return std::stod(Valor("SELECT pne_vl_km_pneu FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu)));
  }

  std::string motorista_;
};

TEST_F(PainelPneusTest, TheTabDrawsEachAxleKindsPositionsInOrderAndFindsAxleTen) {
  // One axle of each kind used here: kind 1 gives two positions, kind 2 four and kind 3 two, so
  // the panel has to show 2 + 4 + 2 = 8, listed by axle order and then across the axle.
  const auto tipo = Tipo("TRUCK 3 EIXOS", {{1, 1, false}, {2, 2, true}, {3, 3, false}});
  const auto v = VeiculoDoTipo("QPP-1A11", tipo);
  auto& j = AbreNosPneus(v);
  EXPECT_TRUE(j.PaginasDados()->isTabEnabled(j.PaginasDados()->indexOf(j.tsPneus)));
  EXPECT_EQ(j.pnlPneus->Posicoes(),
            (std::vector<std::string>{"1EE", "1DE", "2EE", "2EI", "2DI", "2DE", "3EI", "3DI"}));
  for (const auto& p : j.pnlPneus->Posicoes()) {
    EXPECT_NE(j.pnlPneus->findChild<QWidget*>(QString::fromStdString("codigo_" + p)), nullptr) << p;
    // The first character is the whole axle order only because this type stops at axle 3; a
    // position such as "10DE" would read as axle 1 here.
    EXPECT_EQ(j.pnlPneus->ImagemDaPosicao(p), p[0] == '3' ? "estepeNull.png" : "pneuNull.png") << p;
  }
  EXPECT_NE(j.pnlPneus->findChild<QWidget*>(QStringLiteral("eixo_1")), nullptr);
  EXPECT_NE(j.pnlPneus->findChild<QWidget*>(QStringLiteral("eixo_2")), nullptr);
  EXPECT_EQ(j.pnlPneus->findChild<QWidget*>(QStringLiteral("eixo_3")), nullptr) << "a spare carrier has no axle";
  for (const char* f : {"pneu.png", "pneuNull.png", "pneuSelecionado.png", "estepe.png", "estepeNull.png",
                        "estepeSelecionado.png", "eixo.png", "eixo_tracao.png"})
    EXPECT_TRUE(std::filesystem::exists(qv::os::InstallRoot::Imagens() / f)) << f;

  // A tyre on the spare carrier and one on the driven axle.
  const auto estepe = Pneu("PN-ESTEPE"), tracao = Pneu("PN-TRACAO");
  ColocaPneu(v, estepe, "3EI", 5000, Date::Hoje());
  ColocaPneu(v, tracao, "2EE", 5000, Date::Hoje());
  // Both tyres were fitted behind the open window, so the panel has to look them up and draw
  // itself again before its pictures can show them.
  j.pnlPneus->PesquisaPneu();
  j.pnlPneus->Desenha();
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("3EI"), "estepe.png");
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("2EE"), "pneu.png");
  j.pnlPneus->ClicaPosicao("3EI");
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("3EI"), "estepeSelecionado.png");
  // Only one position is selected at a time: choosing the second puts the first back to its plain
  // picture, still with its tyre.
  j.pnlPneus->ClicaPosicao("2EE");
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("3EI"), "estepe.png");
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("2EE"), "pneuSelecionado.png");
  Foto(j, "174-veiculo-pneus");

  // Axle 10 is found as 10, not as 1.
  const auto longo = Tipo("BITREM", {{1, 1, false}, {2, 2, false}, {3, 2, false}, {4, 2, false}, {5, 2, false},
                                     {6, 2, false}, {7, 2, false}, {8, 2, false}, {9, 2, false}, {10, 2, true}});
  const auto bitrem = VeiculoDoTipo("QPP-2B22", longo);
  const auto dez = Pneu("PN-DEZ");
  ColocaPneu(bitrem, dez, "10DE", 100, Date::Hoje());
  auto& b = AbreNosPneus(bitrem);
  b.pnlPneus->ClicaPosicao("10DE");
  EXPECT_EQ(b.pnlPneus->Selecionada(), "10DE");
  // The data set must stand on the selected axle too. This type also has an axle 1, so an order
  // cut to its first digit would land on a real axle and raise no error; only the comparison with
  // 10 shows the difference.
  EXPECT_EQ(b.pnlPneus->cdsEixos.FieldByName("ORDEM").AsInteger(), 10);
}

TEST_F(PainelPneusTest, ATypeCannotChangeWhileTyresAreFittedTypedOrSaved) {
  const auto tipo = Tipo("TOCO", {{1, 1, false}, {2, 2, true}});
  const auto outro = Tipo("CARRETA", {{1, 2, false}, {2, 2, false}});
  const auto v = VeiculoDoTipo("QPQ-1A11", tipo);
  const auto p = Pneu("PN-TIPO");
  ColocaPneu(v, p, "1EE", 1000, Date::Hoje());
  const std::string texto = "Há Pneus vinculados a este veículo. Para prosseguir remova os Pneus que foram associados.";
  // The editor takes the external code while CODTIPO holds the internal one, so both are needed
  // for the same type.
  const auto codigoOutro = Valor("SELECT tpv_cd_codigo_externo FROM tipo_veiculo WHERE tpv_cd_tipo_veiculo = " +
                                 std::to_string(outro));

  auto& j = AbreNosPneus(v);
  j.PaginasDados()->setCurrentIndex(0);
  j.edtCodTipo->setText(QString::fromStdString(codigoOutro));
  // Setting the text from code does not press Enter, so the signal is emitted by hand to run the
  // editor's look-up.
  emit j.edtCodTipo->returnPressed();
  EXPECT_TRUE(Ultima().contains(QString::fromStdString(texto))) << Ultima().toStdString();
  // The refusal also leaves the record on its old type, not just the message on the screen.
  EXPECT_EQ(j.cdsDados.FieldByName("CODTIPO").AsInteger(), tipo);
  // Changed on the data page some other way, the save refuses it too.
  j.cdsDados.FieldByName("CODTIPO").SetValue(Variant(outro));
  // The value written straight to the data set went past the editor's check, so this save is the
  // last place that can stop it. The query below reads the table to prove that nothing was stored.
  j.btnSalvarClick();
  EXPECT_TRUE(Ultima().contains(QString::fromStdString(texto))) << Ultima().toStdString();
  EXPECT_EQ(Valor("SELECT vei_cd_tipo_veiculo FROM veiculo WHERE vei_cd_veiculo = " + std::to_string(v)),
            std::to_string(tipo));
  // The answer is queued before the cancel, which has the unsaved type to give up.
  ui_->answer(true);
  j.btnCancelarClick();

  // Without tyres the type changes.
  RetiraPneu(p, 1000, false, Date::Hoje());
  // The vehicle is opened again after the removal, so that the window reads it without tyres.
  auto& k = AbreNosPneus(v);
  k.PaginasDados()->setCurrentIndex(0);
  k.edtCodTipo->setText(QString::fromStdString(codigoOutro));
  emit k.edtCodTipo->returnPressed();
  EXPECT_EQ(k.cdsDados.FieldByName("CODTIPO").AsInteger(), outro);
}

TEST_F(PainelPneusTest, FittingAndRepairThroughTheTabAreOneBatchEachAndACancelledPromptWritesNothing) {
  const auto tipo = Tipo("TOCO", {{1, 1, false}, {2, 2, true}});
  const auto v = VeiculoDoTipo("QPR-1A11", tipo);
  // Tyre A starts with 1,000 km of its own and is fitted at vehicle km 10,000. The later readings
  // are measured from there: 10,500 brings it to 1,500 and 12,500 to 3,500.
  const auto a = Pneu("PN-A", 1000), b = Pneu("PN-B", 0);
  ColocaPneu(v, a, "1EE", 10000, Date::Hoje());
  auto& j = AbreNosPneus(v);

  // Below the vehicle's km: refused before the look-up, nothing written.
  ui_->answer(true);
  ui_->answerText(QStringLiteral("9.000"));
  // No choice is queued for the look-up, since the km must be refused before that window opens.
  // The text "9.000" is nine thousand, the point marking thousands, and so lies below the 10,000
  // of the last record. The guard lets the refusal be read among the message boxes.
  qv::ui::guarded([&] { j.pnlPneus->ClicaPosicao("1DE"); });
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Último registro: 10.000,00"))) << Caixas().toStdString();
  EXPECT_EQ(Movimentos(b), 0);

  {
    // The counter lives in a block of its own so that it covers this fitting alone. The new tyre's
    // movement and the km pass of tyre A must go in the same batch.
    ContaLotes gw;
    ui_->answer(true);
    ui_->answerText(QStringLiteral("10.500"));
    // Queued ahead of the click, which opens the look-up and returns only when it is closed.
    EscolheNaPesquisa(b);
    j.pnlPneus->ClicaPosicao("1DE");
    EXPECT_EQ(gw.lotes, 1);
  }
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("1DE"), "pneuSelecionado.png");
  EXPECT_EQ(Km(a), 1500) << "the km pass of the tyre already fitted";
  EXPECT_EQ(Movimentos(b), 1);

  // "Enviar para Reparo" with the prompt cancelled: nothing written, nothing opened.
  int aberturas = 0;
  std::string reparo;
  // This stands in for opening the maintenance window. It copies the row's values to text during
  // the call rather than keeping a reference to the data set. It returns 0, and the tyre is still
  // expected off the vehicle below, so the removal does not depend on what the maintenance gives
  // back.
  j.pnlPneus->AbreManutencaoEmInsercao = [&](const qv::data::DataSet& cds) -> std::int64_t {
    ++aberturas;
    reparo = cds.FieldByName("CODPNEU").AsString() + "|" + cds.FieldByName("TIPOMOVIMENTACAO").AsString() + "|" +
             cds.FieldByName("KMPNEU").AsString();
    return 0;
  };
  // The position is occupied now, so the click selects it and asks for no km; the repair then
  // works on the selected position.
  j.pnlPneus->ClicaPosicao("1DE");
  j.pnlPneus->EnviarParaReparo();  // no text queued: the prompt is cancelled
  EXPECT_EQ(aberturas, 0);
  EXPECT_EQ(Movimentos(b), 1);

  ui_->answerText(QStringLiteral("12500"));
  j.pnlPneus->EnviarParaReparo();
  EXPECT_EQ(aberturas, 1);
  // Tyre B was fitted at 10,500 with 0 km and leaves at 12,500, so the maintenance receives 2,000.
  EXPECT_EQ(reparo, std::to_string(b) + "|S|2000");
  // Each column has its own COALESCE because in SQL a null joined to a text gives null: without
  // them, a value left in one column would be hidden by a null in the other.
  EXPECT_EQ(Valor("SELECT COALESCE(pne_cd_veiculo::text, '') || COALESCE(pne_ds_posicao, '') FROM pneu WHERE "
                  "pne_cd_pneu = " + std::to_string(b)),
            "")
      << "off the vehicle before the maintenance opens";
  EXPECT_EQ(j.pnlPneus->ImagemDaPosicao("1DE"), "pneuNull.png");
  EXPECT_EQ(Km(a), 3500);
}

TEST_F(PainelPneusTest, TheTyreRegisterStartsActiveTogglesInactivityAndShowsTheHistory) {
  auto& j = Abre<TForm_Cadastro_Pneu>();
  j.BT_INSERIRClick();
  EXPECT_EQ(j.cdsDados.FieldByName("ATIVO").AsString(), "S");
  EXPECT_EQ(j.cdsDados.FieldByName("TRACAO").AsString(), "N");
  j.cdsDados.FieldByName("REFERENCIA").SetValue(Variant("PN-JANELA"));
  j.cdsDados.FieldByName("AQUISICAO").SetValue(Variant(Date(2026, 3, 1)));
  j.cdsDados.FieldByName("STATUS").SetValue(Variant("N"));
  const auto fornecedor = Pessoa("FORNECEDOR JANELA", "pes_fl_fornecedor");
  j.edtCodFornecedor->setText(
      QString::fromStdString(Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + fornecedor)));
  j.PesquisaFornecedor(false);
  Foto(j, "174-pneu-dados");
  j.btnSalvarClick();
  const auto p = std::stoll(Valor("SELECT pne_cd_pneu FROM pneu WHERE pne_ds_referencia = 'PN-JANELA'"));
  EXPECT_EQ(Valor("SELECT pne_fl_ativo || pne_fl_tracao FROM pneu WHERE pne_cd_pneu = " + std::to_string(p)), "SN");

  // Flag and date are read together, since they must change together: inactivating gives "N|" and
  // today's date, reactivating gives "S|" with the date cleared.
  auto inativacao = [&] {
    return Valor("SELECT pne_fl_ativo || '|' || COALESCE(to_char(pne_dt_inativacao, 'YYYY-MM-DD'), '') FROM pneu "
                 "WHERE pne_cd_pneu = " + std::to_string(p));
  };
  // The list shows the condition's text, a code outside the list as stored.
  const auto estranho = Pneu("PN-ESTRANHO");
  Executa({"UPDATE pneu SET pne_fl_status = 'Z' WHERE pne_cd_pneu = " + std::to_string(estranho)});
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(estranho)}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Z");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(p)}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Novo");
  Foto(j, "174-pneu-pesquisa");
  EXPECT_TRUE(j.btnInativarReativar->isEnabled());
  j.btnInativarReativar->click();
  EXPECT_EQ(inativacao(), "N|" + Date::Hoje().ToIso());
  // The button acts on the list's current row, so the tyre is located again before the second
  // click.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(p)}));
  j.btnInativarReativar->click();
  EXPECT_EQ(inativacao(), "S|");

  // Fitted: neither inactivated nor deleted; with movements only, still not deleted.
  const auto tipo = Tipo("TOCO", {{1, 1, false}, {2, 1, true}});
  const auto v = VeiculoDoTipo("QPS-1A11", tipo);
  // These calls build the history checked at the end: fitted at 100, passed to 300 after running
  // 200, taken off at 400 and fitted again elsewhere. The removal at 500 further down completes
  // the five movements.
  ColocaPneu(v, p, "1EE", 100, Date::Hoje());
  TVeiculo::AtualizaKMPneus(v, 300, 200);
  RetiraPneu(p, 400, false, Date::Hoje());
  ColocaPneu(v, p, "1DE", 400, Date::Hoje());
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(p)}));
  EXPECT_FALSE(j.btnInativarReativar->isEnabled());
  EXPECT_FALSE(j.findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))->isEnabled());
  RetiraPneu(p, 500, false, Date::Hoje());
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(p)}));
  // Two rules guard the delete. The button is shut only while the tyre is fitted; once it is off,
  // the click itself refuses because of the movements, and the row must still be there.
  EXPECT_TRUE(j.findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))->isEnabled());
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Ultima().toStdString(), "Este pneu possui movimentação! Não é possível exclui-lo");
  EXPECT_EQ(Conta("pneu WHERE pne_cd_pneu = " + std::to_string(p)), 1);

  // The history in the order the movements were written; the fitting date is never shown.
  j.EditandoAposPesquisar(std::to_string(p));
  EXPECT_FALSE(j.edtColocacao->isVisibleTo(&j));
  EXPECT_FALSE(j.lblColocacao->isVisibleTo(&j));
  j.PaginasDados()->setCurrentWidget(j.tsHistorico);
  QApplication::processEvents();
  std::vector<std::string> tipos;
  for (j.cdsHistorico.First(); !j.cdsHistorico.Eof(); j.cdsHistorico.Next())
    tipos.push_back(j.cdsHistorico.FieldByName("TIPOTEXTO").AsString());
  // The data set is walked in its own order and compared as a list, so a movement missing,
  // repeated or out of place fails.
  EXPECT_EQ(tipos, (std::vector<std::string>{"Inclusão", "Atualização", "Remoção", "Inclusão", "Remoção"}));
  Foto(j, "174-pneu-historico");
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(PainelPneusTest, AMaintenanceOpenedWithTheTyreSendsItAndRetornarOnlyOpensOpenOnes) {
  const auto p = Pneu("PN-REPARO", 777.5);
  const auto fornecedor = Pessoa("RECAPAGEM", "pes_fl_fornecedor");
  // A hand-made copy of the row that the tyre panel passes on, so the maintenance window can be
  // tested without a vehicle. The fields are defined before CreateDataSet, and the row is posted
  // before it is handed over.
  qv::data::DataSet reparo;
  reparo.AddFieldDef("CODPNEU", qv::core::ftInteger);
  reparo.AddFieldDef("CODEXPNEU", qv::core::ftInteger);
  reparo.AddFieldDef("REFERENCIAPNEU", qv::core::ftString, 60);
  reparo.AddFieldDef("KMPNEU", qv::core::ftFloat);
  reparo.AddFieldDef("TIPOMOVIMENTACAO", qv::core::ftString, 1);
  reparo.CreateDataSet();
  reparo.Append();
  reparo.FieldByName("CODPNEU").SetValue(Variant(p));
  reparo.FieldByName("REFERENCIAPNEU").SetValue(Variant("PN-REPARO"));
  reparo.FieldByName("CODEXPNEU").SetValue(
      Variant(std::stoll(Valor("SELECT pne_cd_codigo_externo FROM pneu WHERE pne_cd_pneu = " + std::to_string(p)))));
  reparo.FieldByName("KMPNEU").SetValue(Variant(777.5));
  reparo.FieldByName("TIPOMOVIMENTACAO").SetValue(Variant("S"));
  reparo.Post();

  auto* janela = new TForm_Cadastro_Manutencao_Pneu;
  janela->resize(1024, 640);
  // Queued before AbreFormEmInsercao, which does not return until the window is done; the timer
  // fires inside that wait, fills in the supplier and saves. Capturing locals by reference is
  // sound because this function is still waiting when the handler runs.
  QTimer::singleShot(0, janela, [&, janela] {
    janela->edtCodFornecedor->setText(
        QString::fromStdString(Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + fornecedor)));
    janela->PesquisaFornecedor(false);
    Foto(*janela, "174-manutencao-envio");
    janela->btnSalvarClick();
  });
  EXPECT_GT(janela->AbreFormEmInsercao(reparo), 0);
  // The sending writes a movement with the tyre's km, fraction included, and a fixed remark.
  EXPECT_EQ(Valor("SELECT mvp_vl_km_pneu || '|' || mvp_ds_obs FROM movimentacao_pneu WHERE mvp_cd_pneu = " +
                  std::to_string(p)),
            "777.5|Saída para manutenção");

  auto& j = Abre<TForm_Cadastro_Manutencao_Pneu>();
  j.Pesquisar();
  ASSERT_FALSE(j.cdsPesquisa.IsEmpty());
  EXPECT_TRUE(j.btnRetornar->isEnabled());
  Foto(j, "174-manutencao-pesquisa");
  // The last argument is true here, and the tyre's 777.5 km are expected to be 0 afterwards.
  RetornaManutencaoPneu(j.cdsPesquisa.Fields(0).AsString(), "RECAPADO", 150, true);
  // The return was written behind the window, so the list is read again before the button is
  // checked.
  j.Pesquisar();
  EXPECT_FALSE(j.btnRetornar->isEnabled()) << "a delivered row";
  EXPECT_EQ(Km(p), 0);
}

// The register's panel in place of the quick filter: supplier and tyre by their codes, the period
// (starting on the server's day) and "Entregue" (starting at "Não"), each while its box is ticked.
TEST_F(PainelPneusTest, TheMaintenanceListIsSearchedBySupplierTyrePeriodAndDelivery) {
  const auto p1 = Pneu("PN-FILTRO-A", 10), p2 = Pneu("PN-FILTRO-B", 20);
  const auto a = Pessoa("RECAPAGEM ALFA", "pes_fl_fornecedor"), b = Pessoa("RECAPAGEM BETA", "pes_fl_fornecedor");
  // Each maintenance gets a delivery date equal to its movement date, yet only the one returned
  // below counts as delivered: the "Entregue" filter must not go by that date being filled in.
  auto envia = [&](std::int64_t pneu, const std::string& fornecedor, Date data) {
    TManutencaoPneu m;
    m.SetCodigoPneu(std::to_string(pneu));
    m.SetCodigoFornecedor(fornecedor);
    m.SetDataMovimento(data);
    m.SetDataEntrega(data);
    m.SetKmPneu("0");
    m.Insere();
    return m.GetCodigo();
  };
  const auto m1 = envia(p1, a, Date::Hoje().AddDias(-10));
  const auto m2 = envia(p2, b, Date::Hoje());
  RetornaManutencaoPneu(m2, "PRONTO", 100, false);

  auto& j = Abre<TForm_Cadastro_Manutencao_Pneu>();
  EXPECT_FALSE(j.FiltroRapido()->isVisibleTo(&j));
  EXPECT_EQ(j.cmbEntregue->currentText(), QStringLiteral("Não"));
  EXPECT_EQ(j.edtPeriodoInicio->date(), QDate::currentDate());
  auto lista = [&] {
    j.Pesquisar();
    std::set<std::string> r;
    // Gathering the codes in a set makes the comparison independent of the list's order, though a
    // row listed twice would go unnoticed.
    for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) r.insert(j.cdsPesquisa.Fields(0).AsString());
    return r;
  };
  using Codigos = std::set<std::string>;
  // The delivery box already shows "Não" and the period already starts today, but with nothing
  // ticked neither may narrow the list, so both maintenances come.
  EXPECT_EQ(lista(), (Codigos{m1, m2}));

  j.filtroFornecedor.marca->setChecked(true);
  j.filtroFornecedor.codigo->setText(
      QString::fromStdString(Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + a)));
  j.PesquisaFiltroFornecedor(false);
  EXPECT_EQ(j.filtroFornecedor.nome->text(), QStringLiteral("RECAPAGEM ALFA"));
  EXPECT_EQ(lista(), (Codigos{m1}));
  j.filtroFornecedor.codigo->setText(QStringLiteral("999999"));
  j.PesquisaFiltroFornecedor(false);
  // An unknown code must also clear the name found before, or the panel would go on showing a
  // supplier that no longer matches the code.
  EXPECT_EQ(Ultima().toStdString(), "Fornecedor não localizado!");
  EXPECT_EQ(j.filtroFornecedor.nome->text(), QString());
  j.filtroFornecedor.marca->setChecked(false);

  j.filtroPneu.marca->setChecked(true);
  j.filtroPneu.codigo->setText(
      QString::fromStdString(Valor("SELECT pne_cd_codigo_externo FROM pneu WHERE pne_cd_pneu = " + std::to_string(p2))));
  j.PesquisaFiltroPneu(false);
  EXPECT_EQ(j.filtroPneu.nome->text(), QStringLiteral("PN-FILTRO-B"));
  EXPECT_EQ(lista(), (Codigos{m2}));
  j.filtroPneu.marca->setChecked(false);

  j.chkEntregue->setChecked(true);
  EXPECT_EQ(lista(), (Codigos{m1}));
  // Index 0 is the delivered choice, so the list turns from the maintenance still open to the one
  // returned.
  j.cmbEntregue->setCurrentIndex(0);
  EXPECT_EQ(lista(), (Codigos{m2}));
  j.chkEntregue->setChecked(false);

  j.chkPeriodo->setChecked(true);
  // With the period still starting today, the maintenance of ten days ago is left out. Moving the
  // start back exactly ten days brings it in, so the first day belongs to the period.
  EXPECT_EQ(lista(), (Codigos{m2}));
  j.edtPeriodoInicio->setDate(QDate::currentDate().addDays(-10));
  EXPECT_EQ(lista(), (Codigos{m1, m2}));
  j.PainelPesquisa()->show();
  Foto(j, "174-manutencao-filtros");
}

}  // namespace
}  // namespace qv::frota::teste
