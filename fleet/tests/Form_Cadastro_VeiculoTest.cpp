// The vehicle register through its window, headless: the missing-data list, the questions about
// plates already registered, the year checks, linked vehicles added once and saved with the
// vehicle, and pictures of its pages.
#include "fleet/janelas/Form_Cadastro_Veiculo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QTest>

#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "fleet/janelas/PainelPneus.h"
#include "fleet/tests/FrotaJanelasTeste.h"

namespace qv::frota::teste {
namespace {

using qv::data::Variant;

class Form_Cadastro_VeiculoTest : public FrotaJanelasTest {
 protected:
  void SetUp() override {
    FrotaJanelasTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    motorista_ = Pessoa("MOTORISTA JOAO", "pes_fl_funcionario");
    motoristaExterno_ = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + motorista_);
  }

  // A new vehicle typed in the window, with everything the save asks for unless the case says.
  TForm_Cadastro_Veiculo& NovoNaJanela(const std::string& placa, const std::string& descricao = "CAMINHAO",
                                       const std::string& renavam = "123456789", bool comUF = true,
                                       bool comMotorista = true) {
    auto& j = Abre<TForm_Cadastro_Veiculo>();
    j.BT_INSERIRClick();
    auto& d = j.cdsDados;
    d.FieldByName("PLACA").SetValue(Variant(placa));
    d.FieldByName("DESCRICAO").SetValue(Variant(descricao));
    d.FieldByName("RENAVAM").SetValue(Variant(renavam));
    if (comUF) {
      j.edtUF->setText(QStringLiteral("es"));
      j.PesquisaUF(false);
    }
    if (comMotorista) {
      j.edtCodMotorista->setText(QString::fromStdString(motoristaExterno_));
      j.PesquisaMotorista(false);
    }
    return j;
  }

  std::string motorista_, motoristaExterno_;
};

TEST_F(Form_Cadastro_VeiculoTest, TheSaveListsWhatIsMissing) {
  const struct {
    std::string placa, descricao, renavam;
    bool uf, motorista;
    const char* faltam;
  } casos[] = {
      {"-", "CAMINHAO", "123456789", true, true, " - Dados da Placa. \n"},
      {"", "CAMINHAO", "123456789", true, true, " - Dados da Placa. \n"},
      {"QVJ-1A11", "", " ", false, false,
       " - Dados da UF. \n - Dados do RENAVAM. \n - Dados da Descrição. \n - Dados do Motorista. \n"},
  };
  for (const auto& c : casos) {
    auto& j = NovoNaJanela(c.placa, c.descricao, c.renavam, c.uf, c.motorista);
    j.btnSalvarClick();
    EXPECT_EQ(Ultima().toStdString(),
              std::string("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r") + c.faltam);
    EXPECT_TRUE(j.Incluindo) << "still editing, as typed";
    EXPECT_EQ(j.cdsDados.FieldByName("DESCRICAO").AsString(), c.descricao);
  }
  EXPECT_EQ(Conta("veiculo WHERE vei_cd_empresa = " + std::to_string(empresa_)), 0);
}

// A driver made inactive in the register since is still found by the code the vehicle shows, and
// listed by the driver search, now that the look-up reads the register's own person class (whose own
// reading is of active persons: the user window's employee look-up does not find him). A person who
// is no employee is offered as driver neither by code nor in the search.
TEST_F(Form_Cadastro_VeiculoTest, AnInactiveDriverIsStillFoundByCodeAndInTheSearch) {
  const std::string cliente = Pessoa("CLIENTE SEM CARTEIRA", "pes_fl_cliente");
  Executa({"UPDATE pessoa SET pes_fl_ativo = 'N' WHERE pes_cd_pessoa IN (" + motorista_ + ", " + cliente + ")"});
  auto& j = NovoNaJanela("QVJ-7C77");
  EXPECT_EQ(j.cdsDados.FieldByName("CODMOTORISTA").AsString(), motorista_);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEMOTORISTA").AsString(), "MOTORISTA JOAO");
  Foto(j, "veiculo-motorista-inativo");
  using qv::core::gui::TPesquisa;
  const auto achada = TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", std::stoll(motoristaExterno_), false);
  ASSERT_TRUE(achada);
  EXPECT_NE(typeid(*achada), typeid(qv::core::TClasseBase)) << "the register's class, not a plain record";

  const auto ativas = qv::core::TClasseDeCima<qv::app::PapelPessoa>::Cria();
  ativas->SetFiltro("CODIGO", qv::core::tcIgual, Variant(std::stoll(motorista_)));
  EXPECT_TRUE(ativas->BDToList().empty()) << "the register's own reading is of active persons";

  // The client's code typed as a driver's opens the search, over employees only, inactive ones too.
  std::vector<std::string> listadas;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& pesquisa) {
    pesquisa.Pesquisar();
    auto& d = pesquisa.cdsPesquisa();
    for (d.First(); !d.Eof(); d.Next()) listadas.push_back(d.FieldByName("CODIGO").AsString());
    pesquisa.reject();
  });
  const std::string externoCliente = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + cliente);
  EXPECT_EQ(TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", std::stoll(externoCliente), false), nullptr);
  EXPECT_NE(std::find(listadas.begin(), listadas.end(), motorista_), listadas.end());
  EXPECT_EQ(std::find(listadas.begin(), listadas.end(), cliente), listadas.end());
}

// The km is what fuellings and maintenance record: shown shut, out of the Tab order, with the reason
// as its hint. The tyres page is there from the start and says what it waits for.
TEST_F(Form_Cadastro_VeiculoTest, TheKmLooksReadOnlyAndTheTyresPageSaysWhatItWaitsFor) {
  auto& j = NovoNaJanela("QVJ1A11");
  EXPECT_TRUE(j.edtKm->isReadOnly());
  EXPECT_EQ(j.edtKm->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(j.edtKm->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
  EXPECT_FALSE(j.edtKm->toolTip().isEmpty());
  auto* paginas = j.PaginasDados();
  ASSERT_TRUE(paginas->isTabEnabled(paginas->indexOf(j.tsPneus)));
  paginas->setCurrentWidget(j.tsPneus);
  EXPECT_EQ(j.pnlPneus->Aviso().toStdString(), "Salve o veículo para montar os seus pneus.");
  j.pnlPneus->SetVeiculo(1, 0);
  j.pnlPneus->Desenha();
  EXPECT_EQ(j.pnlPneus->Aviso().toStdString(),
            "Informe o Tipo Veículo e salve o veículo: as posições dos pneus são as dos eixos do tipo.");
  j.pnlPneus->SetVeiculo(1, 7, true);
  EXPECT_EQ(j.pnlPneus->Aviso().toStdString(),
            "O Tipo Veículo foi trocado: salve o veículo para montar os pneus nas posições do novo tipo.");
}

// Today's RENAVAM has eleven digits (the older nine-digit ones took two leading zeros), and the MDF-e
// layout carries nine to eleven: all eleven typed are kept, where the editor used to cut them to nine.
TEST_F(Form_Cadastro_VeiculoTest, AnElevenDigitRenavamTypedIsSavedWhole) {
  auto& j = NovoNaJanela("QVR-1A11", "CAMINHAO", "");
  auto* renavam = j.findChild<QLineEdit*>(QStringLiteral("edtRenavam"));
  ASSERT_NE(renavam, nullptr);
  // 0063925034-3: the last digit by DENATRAN's modulo-11 rule over the first ten.
  QTest::keyClicks(renavam, QStringLiteral("00639250343"));
  EXPECT_EQ(renavam->text().toStdString(), "00639250343");
  j.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT vei_ds_renavam FROM veiculo WHERE vei_ds_placa = 'QVR-1A11' AND vei_cd_empresa = " +
                  std::to_string(empresa_)),
            "00639250343");
}

TEST_F(Form_Cadastro_VeiculoTest, ANewVehicleWhosePlateIsTakenAsksListingAtMostFour) {
  for (int i = 1; i <= 6; ++i) Veiculo("QVK-1A11", "USADO " + std::to_string(i));
  Veiculo("QVK-2B22", "UM");
  Veiculo("QVK-2B22", "DOIS");
  Veiculo("QVK-2B22", "TRES");

  // Three with the plate: three lines; "No" saves nothing.
  {
    auto& j = NovoNaJanela("QVK-2B22");
    j.btnSalvarClick();
    const std::string texto = Ultima().toStdString();
    EXPECT_EQ(texto.rfind("Existem 3 veículos com a mesma placa\nCod: ", 0), 0u) << texto;
    EXPECT_NE(texto.find(" - UM\nCod: "), std::string::npos) << texto;
    EXPECT_NE(texto.find(" - TRES\nDeseja realmente gravar com a(s) placa(s) duplicada(s)?"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("ETC..."), std::string::npos);
    EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Question);
  }
  // Six: four lines, then "ETC...".
  {
    auto& j = NovoNaJanela("QVK-1A11", "NOVO", "987654321");
    j.btnSalvarClick();
    const std::string texto = Ultima().toStdString();
    EXPECT_EQ(texto.rfind("Existem 6 veículos com a mesma placa", 0), 0u) << texto;
    int linhas = 0;
    for (auto p = texto.find("\nCod: "); p != std::string::npos; p = texto.find("\nCod: ", p + 1)) ++linhas;
    EXPECT_EQ(linhas, 4);
    EXPECT_NE(texto.find("\nETC...\nDeseja realmente gravar"), std::string::npos) << texto;
  }
  EXPECT_EQ(Conta("veiculo WHERE vei_ds_descricao = 'NOVO'"), 0);
  // "Yes" to both questions saves it.
  auto& j = NovoNaJanela("QVK-1A11", "NOVO", "987654321");
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_EQ(Conta("veiculo WHERE vei_ds_descricao = 'NOVO' AND vei_cd_empresa = " + std::to_string(empresa_)), 1)
      << Ultima().toStdString();
}

TEST_F(Form_Cadastro_VeiculoTest, YearsAheadAreRefusedWhenTheEditorIsLeft) {
  auto& j = NovoNaJanela("QVL-1A11");
  const struct {
    QLineEdit* editor;
    bool (TForm_Cadastro_Veiculo::*confere)();
    int ano;
    bool aceito;
    std::string texto;
  } casos[] = {
      {j.edtAnoMod, &TForm_Cadastro_Veiculo::ValidaAnoModelo, Ano() + 1, true, ""},
      {j.edtAnoMod, &TForm_Cadastro_Veiculo::ValidaAnoModelo, Ano() + 2, false,
       "Ano superior ao ano:" + std::to_string(Ano() + 1) + " !"},
      {j.edtAnoFab, &TForm_Cadastro_Veiculo::ValidaAnoFabricacao, Ano(), true, ""},
      {j.edtAnoFab, &TForm_Cadastro_Veiculo::ValidaAnoFabricacao, Ano() + 1, false,
       "Ano superior ao ano atual:" + std::to_string(Ano()) + "!"},
  };
  for (const auto& c : casos) {
    ui_->clear();
    c.editor->setText(QString::number(c.ano));
    EXPECT_EQ((j.*c.confere)(), c.aceito) << c.ano;
    EXPECT_EQ(Ultima().toStdString(), c.texto);
  }
}

TEST_F(Form_Cadastro_VeiculoTest, LinkedVehiclesAreAddedOnceAndSavedWithTheVehicle) {
  Veiculo("QVM-1A11", "CARRETA 1");
  Veiculo("QVM-2B22", "CARRETA 2");
  auto& j = NovoNaJanela("QVM-0A00", "CAVALO");
  Foto(j, "veiculo-novo");
  j.PaginasDados()->setCurrentWidget(j.tsVinculados);
  for (const char* placa : {"QVM-1A11", "QVM-2B22", "QVM-1A11"}) {
    j.AdicionarVinculo();
    j.edtPlacaVinculo->setText(QString::fromLatin1(placa));
    j.PesquisaVinculo(false);
    j.GravarVinculo();
  }
  EXPECT_EQ(Ultima().toStdString(), "Escolha um veículo ou use o botão cancelar!")
      << "the repeated plate left an empty row to choose again";
  EXPECT_TRUE(std::any_of(ui_->boxes().begin(), ui_->boxes().end(),
                          [](const auto& b) { return b.text == QStringLiteral("Este veículo já foi vinculado "); }));
  j.CancelarVinculo();
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);
  Foto(j, "veiculo-vinculados");
  j.btnSalvarClick();
  const std::string codigo = Valor("SELECT vei_cd_veiculo FROM veiculo WHERE vei_ds_placa = 'QVM-0A00' AND "
                                   "vei_cd_empresa = " + std::to_string(empresa_));
  ASSERT_FALSE(codigo.empty()) << Ultima().toStdString();
  EXPECT_EQ(Conta("veiculo_vinculado WHERE vvi_cd_veiculo = " + codigo), 2);
  EXPECT_EQ(Valor("SELECT vei_fl_tpprop || vei_cd_tpveic || vei_cd_tprod || vei_cd_tpcar || vei_cd_uf FROM veiculo "
                  "WHERE vei_cd_veiculo = " + codigo),
            "P01032") << "own, traction unit, Truck, no body, Espírito Santo";

  // Edited: the links are read into the list; removing one deletes it alone.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  Foto(j, "veiculo-pesquisa");
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  EXPECT_EQ(j.edtCodMotorista->text().toStdString(), motoristaExterno_);
  j.PaginasDados()->setCurrentWidget(j.PaginaDados());
  Foto(j, "veiculo-dados");
  j.PaginasDados()->setCurrentWidget(j.tsVinculados);
  j.cdsItens.First();
  j.ExcluirVinculo();
  // Another vehicle takes the plate meanwhile: an existing vehicle's save asks nothing about it
  // (the question's default, No, would stop it).
  Veiculo("QVM-0A00", "OUTRO");
  j.btnSalvarClick();
  EXPECT_EQ(Conta("veiculo_vinculado WHERE vvi_cd_veiculo = " + codigo), 1) << Ultima().toStdString();
}

TEST_F(Form_Cadastro_VeiculoTest, TheOwnerGroupShowsForAThirdPartysVehicleOnly) {
  auto& j = NovoNaJanela("QVN-1A11");
  EXPECT_TRUE(j.chkProprio->isChecked());
  EXPECT_FALSE(j.grpProprietario->isVisible());
  j.chkProprio->click();
  EXPECT_TRUE(j.grpProprietario->isVisible());
  EXPECT_EQ(j.cdsDados.FieldByName("PROPRIO").AsString(), "T");
  j.chkTracionado->click();
  EXPECT_EQ(j.cdsDados.FieldByName("TRACIONADO").AsString(), "1") << "unchecked: not a traction unit";
  j.chkProprio->click();
  EXPECT_FALSE(j.grpProprietario->isVisible());
}

}  // namespace
}  // namespace qv::frota::teste
