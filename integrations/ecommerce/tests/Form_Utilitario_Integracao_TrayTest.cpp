// The integration window against the platform's stand-in: no window without the platform's
// settings; the first opening creates the company's statuses; the listed orders are imported and
// appear among the integrated ones, and their update is pushed back; groups gathered on the group
// page are refused twice over and published with their subgroups in order; pictures of the pages.
#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"

#include <QApplication>
#include <QTest>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QTabWidget>

#include <nlohmann/json.hpp>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "registers/tests/JanelasTeste.h"
#include "sales/Pedido.h"
#include "core/gui/ButtonEdit.h"
#include "server/fakes/FakeTray.h"

namespace qv::ecommerce {
namespace {

class Form_Utilitario_Integracao_TrayTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesEcommerce();
    qv::vendas::RegistraClassesVendas();
    RegistraJanelasEcommerce();
    qv::app::PadroesConfiguracao padroes;
    padroes.chaveSegredos = "chave da instalacao de teste";
    qv::app::SetPadroesConfiguracao(padroes);
    sistema_ = std::make_unique<qv::app::TSistema>();
    qv::app::TSistema::SetInstancia(sistema_.get());
    fake_.aceitaCredenciais("ck", "cs", "code");
    porta_ = fake_.start();
    sistema_->SetIDFuncionario(std::stoll(qvtest::ownerSql(*env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) "
                                                                  "VALUES ('VENDEDOR', " + std::to_string(rede_) + ", " +
                                                                  std::to_string(empresa_) + ") RETURNING pes_cd_pessoa")[0][0]));
  }
  void TearDown() override {
    janela_.reset();
    fake_.stop();
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      try {
        for (const std::string& sql :
             {"DELETE FROM pedido_tray WHERE ptr_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e + ")",
              "DELETE FROM pedido_item WHERE pei_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e + ")",
              "DELETE FROM pedido WHERE ped_cd_empresa = " + e, "DELETE FROM pessoa_tray WHERE pet_cd_empresa = " + e,
              "DELETE FROM auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " + e,
              "DELETE FROM produto_tray WHERE prt_cd_empresa = " + e,
              "DELETE FROM subgrupo_tray WHERE sut_cd_subgrupo IN (SELECT sub_cd_subgrupo FROM subgrupo WHERE "
              "sub_cd_empresa = " + e + ")",
              "DELETE FROM grupo_tray WHERE grt_cd_empresa = " + e, "DELETE FROM subgrupo WHERE sub_cd_empresa = " + e,
              "DELETE FROM grupo WHERE gru_cd_empresa = " + e, "DELETE FROM produto WHERE pro_cd_empresa = " + e,
              "DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
                  std::to_string(rede_) + ")",
              "DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
                  std::to_string(rede_) + ")",
              "DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e})
          qvtest::ownerSql(*env_, sql);
      } catch (...) {
      }
    }
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    qv::app::SetPadroesConfiguracao({});
    JanelasDbTest::TearDown();
  }

  void Configura(const std::string& segredo) {
    qv::app::TEmpresaConfiguracao c;
    c.Ler(empresa_, qv::app::tpDocTray);
    c.Tray().Seturlapi("http://127.0.0.1:" + std::to_string(porta_) + "/web_api");
    c.Tray().Setconsumerkey("ck");
    c.Tray().Setconsumersecret(segredo);
    c.Tray().Setcodeapi("code");
    c.MontaJsonSecao("TRAY");
    c.Salva();
  }

  static std::string Pedido(int id) {
    using nlohmann::json;
    json o = {{"id", std::to_string(id)}, {"date", "2024-05-20"}, {"hour", "10:00:00"}, {"partial_total", "21.00"},
              {"payment_method", "Pix"}, {"payment_form", "Pix"}, {"taxes", "0"}, {"OrderStatus", {{"id", "1"}}},
              {"shipment_value", "0"}, {"store_note", ""}, {"modified", "2024-05-21 09:00:00"}, {"has_invoice", "0"},
              {"has_payment", "0"}, {"customer_note", ""}, {"has_shipment", "0"}, {"discount", "0"}, {"total", "21.00"},
              {"estimated_delivery_date", "2024-05-31"}, {"customer_id", "4242"}, {"payment_date", "2024-05-20"},
              {"Customer",
               {{"birth_date", "0000-00-00"}, {"rg", ""}, {"cnpj", ""}, {"zip_code", "29050000"}, {"email", ""},
                {"state", "ES"}, {"id", "4242"}, {"cpf", "529.982.247-25"}, {"nickname", ""}, {"gender", "0"},
                {"cellphone", ""}, {"phone", "2733334444"}, {"complement", ""}, {"country", "Brasil"}, {"number", "1"},
                {"neighborhood", "Centro"}, {"city", "Vitória"}, {"address", "Rua A"}, {"state_inscription", ""},
                {"company_name", ""}, {"name", "MARIA DA LOJA"}}},
              {"ProductsSold",
               json::array({{{"ProductsSold",
                              {{"name", "CAFE"}, {"price", "10.50"}, {"ncm", ""}, {"original_name", "CAFE"},
                               {"quantity", "2"}, {"weight", "0.5"}, {"ean", ""}, {"reference", "CAF"},
                               {"product_id", "981"}, {"cost_price", "6"}}}}})},
              {"Payment", json::array()}, {"OrderInvoice", json::array()}};
    return json{{"Order", o}}.dump();
  }

  // Three groups coded 10, 20 and 30; the first has two subgroups, the second one.
  void Grupos() {
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    for (int g : {1, 2, 3}) {
      const auto chave = qvtest::ownerSql(*env_, "INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, "
                                                 "gru_cd_rede) VALUES ('Grupo " + std::to_string(g) + "', " +
                                                 std::to_string(g * 10) + ", " + e + ", " + r + ") RETURNING gru_cd_grupo")[0][0];
      for (int s = 1; s <= 3 - g; ++s)
        qvtest::ownerSql(*env_, "INSERT INTO subgrupo (sub_ds_descricao, sub_cd_codigo_externo, sub_cd_grupo, sub_cd_empresa) "
                                "VALUES ('Sub " + std::to_string(g) + "." + std::to_string(s) + "', " + std::to_string(s) +
                                ", " + chave + ", " + e + ")");
    }
  }
  // Types a group's code and saves it into the list.
  static void AdicionaGrupo(TForm_Utilitario_Integracao_Tray& j, const char* codigo, bool procura = true) {
    // As typed: the pick of the previous code goes with it.
    j.edtCodExGrupo->clear();
    QTest::keyClicks(j.edtCodExGrupo, QString::fromLatin1(codigo));
    if (procura) emit j.edtCodExGrupo->returnPressed();
    j.btnSalvarGrupo->click();
  }
  static std::vector<std::string> Integrados(TForm_Utilitario_Integracao_Tray& j) {
    std::vector<std::string> r;
    for (j.cdsgrupo.First(); !j.cdsgrupo.Eof(); j.cdsgrupo.Next())
      r.push_back(j.cdsgrupo.FieldByName("NOMEGRUPO").AsString() + "=" + j.cdsgrupo.FieldByName("INTEGRADO").AsString());
    return r;
  }

  // The test screen is narrower than 1024: a window shown at that width is cut to the screen, so
  // it is widened once shown, as a user would, before its picture.
  void Foto1024(QWidget& j, const char* nome) {
    j.resize(1024, 640);
    QApplication::processEvents();
    EXPECT_EQ(j.size(), QSize(1024, 640));
    Foto(j, nome);
  }

  qvfakes::FakeTray fake_;
  int porta_ = 0;
  std::unique_ptr<qv::app::TSistema> sistema_;
};

TEST_F(Form_Utilitario_Integracao_TrayTest, WithoutTheSecretTheWarningShowsAndNoWindowIsLeft) {
  Configura("");
  QWidget* janela = nullptr;
  EXPECT_FALSE(qv::core::gui::API::CriaForm(janela, "TForm_Utilitario_Integracao_Tray"));
  EXPECT_EQ(janela, nullptr);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Configuração do Tray não preenchida"))) << Caixas().toStdString();
  for (auto* w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TForm_Utilitario_Integracao_Tray*>(w), nullptr);
  EXPECT_TRUE(fake_.journal().empty()) << "nothing asked of the platform";
}

TEST_F(Form_Utilitario_Integracao_TrayTest, TheOrderPageImportsTheListedOrdersAndPushesThemBack) {
  Configura("cs");
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  const auto produto = qvtest::ownerSql(*env_, "INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, "
                                               "pro_vl_custo, pro_cd_rede, pro_cd_empresa) VALUES ('CAFE', 0, 'N', 0, " +
                                               r + ", " + e + ") RETURNING pro_cd_produto")[0][0];
  qvtest::ownerSql(*env_, "INSERT INTO produto_tray (prt_cd_empresa, prt_cd_produto, prt_cd_idtray, prt_vl_quantidade, "
                          "prt_vl_valorvenda) VALUES (" + e + ", " + produto + ", 981, 10, 10)");
  for (int id : {8101, 8102}) fake_.adicionaPedido(Pedido(id));

  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  EXPECT_EQ(fake_.statuses().size(), 8u) << "the first opening creates the company's statuses";
  EXPECT_EQ(j.cdsStatusPedido.RecordCount(), 8);
  j.pcPrincipal->setCurrentIndex(2);
  j.btnPesquisar->click();
  EXPECT_EQ(j.cdsPedidoPesquisaTray.RecordCount(), 2);
  Foto1024(j, "171-pedido-lista");

  ui_->answer(true);
  j.btnImportar->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Importação realizada com sucesso!"))) << Caixas().toStdString();
  EXPECT_EQ(j.cdsPedidoIntegrado.RecordCount(), 2);
  EXPECT_EQ(j.pcPedido->currentIndex(), 1);
  Foto1024(j, "171-pedido-integrados");

  ui_->answer(true);
  j.btnAtualizar->click();
  int marcados = 0;
  for (j.cdsPedidoIntegrado.First(); !j.cdsPedidoIntegrado.Eof(); j.cdsPedidoIntegrado.Next())
    marcados += j.cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").AsString() == "S";
  EXPECT_EQ(marcados, 2) << Caixas().toStdString();
}

TEST_F(Form_Utilitario_Integracao_TrayTest, GroupsAreGatheredRefusedTwiceAndPublishedInOrderWithTheirSubgroups) {
  Configura("cs");
  Grupos();
  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  EXPECT_EQ(j.pcPrincipal->currentIndex(), 1) << "the group page";
  EXPECT_TRUE(j.cdsgrupo.IsEmpty()) << "nothing published yet";

  j.btnAdicionarGrupo->click();
  EXPECT_TRUE(j.pnDadosGrupo->isVisible());
  EXPECT_FALSE(j.grGrupo->isEnabled());
  AdicionaGrupo(j, "20");
  AdicionaGrupo(j, "10");
  ui_->clear();
  AdicionaGrupo(j, "20");
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Grupo já está na relação abaixo."))) << Caixas().toStdString();
  ui_->clear();
  AdicionaGrupo(j, "999", false);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Grupo não encontrado!"))) << Caixas().toStdString();
  AdicionaGrupo(j, "30");
  j.btnCancelarGrupo->click();
  EXPECT_TRUE(j.grGrupo->isEnabled());
  // Kept in code order, the subgroups of each group pending.
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=N", "Grupo 2=N", "Grupo 3=N"}));
  EXPECT_EQ(j.cdssubgrupo.RecordCount(), 3);
  Foto1024(j, "171-grupo");

  j.btnMarcarTodosGrupo->click();
  ui_->clear();
  ui_->answer(true);
  j.btnCadastrarGrupo->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Grupos cadastrados com sucesso!"))) << Caixas().toStdString();
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 2=S", "Grupo 3=S"}));
  for (j.cdsgrupo.First(); !j.cdsgrupo.Eof(); j.cdsgrupo.Next())
    EXPECT_FALSE(j.cdsgrupo.FieldByName("MARCADO").AsBoolean()) << "no mark is left after the action";
  Foto1024(j, "171-grupo-integrados");
  // The categories in the order of the list (1, 2, 3); the subcategories numbered on across groups.
  std::vector<int> grupos, subgrupos;
  for (const auto& r : fake_.journal()) {
    if (r.metodo != "POST" || r.caminho.find("/categories") == std::string::npos) continue;
    const auto c = nlohmann::json::parse(r.corpo)["Category"];
    const auto ordem = c["order"].is_string() ? std::stoi(c["order"].get<std::string>()) : c["order"].get<int>();
    (c.contains("parent_id") ? subgrupos : grupos).push_back(ordem);
  }
  EXPECT_EQ(grupos, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(subgrupos, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(fake_.categorias().size(), 6u);
  EXPECT_EQ(j.cdssubgrupo.RecordCount(), 3);
  for (j.cdssubgrupo.First(); !j.cdssubgrupo.Eof(); j.cdssubgrupo.Next())
    EXPECT_NE(j.cdssubgrupo.FieldByName("IDTRAY").AsInteger(), 0) << "the reload brings the subcategories' ids";

  // A published group cannot leave the list.
  j.cdsgrupo.First();
  ui_->clear();
  j.btnExcluirGrupo->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Exclusão não permitida!"))) << Caixas().toStdString();
  EXPECT_EQ(j.cdsgrupo.RecordCount(), 3);
}

TEST_F(Form_Utilitario_Integracao_TrayTest, OneOfThreeGroupsRefusedIsNamedInOneWarningAndStaysUnpublished) {
  Configura("cs");
  Grupos();
  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  j.btnAdicionarGrupo->click();
  for (const char* c : {"10", "20", "30"}) AdicionaGrupo(j, c);
  // The first group and its two subgroups go through; the second group is refused.
  fake_.falha("POST /categories", 1, 400, R"({"causes":["Invalid parameter id."],"code":400})", 3);
  j.btnMarcarTodosGrupo->click();
  ui_->clear();
  ui_->answer(true);
  j.btnCadastrarGrupo->click();
  const QString caixas = Caixas();
  EXPECT_EQ(caixas.count(QStringLiteral("Os Grupos abaixo apresentam erro na inclusão.")), 1) << caixas.toStdString();
  EXPECT_TRUE(caixas.contains(QStringLiteral(" - Grupo: Grupo 2\r\n - Causa: ")))
      << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("Grupo 1"))) << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("sucesso"))) << caixas.toStdString();
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 2=N", "Grupo 3=S"}));

  // F5 answered Yes keeps only what the platform has.
  ui_->answer(true);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(&j, &f5);
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 3=S"}));
}

}  // namespace
}  // namespace qv::ecommerce
