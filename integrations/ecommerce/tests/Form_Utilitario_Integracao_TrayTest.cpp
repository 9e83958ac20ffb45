// The integration window against the platform's stand-in: no window without the platform's
// settings; the first opening creates the company's statuses; the listed orders are imported and
// appear among the integrated ones, and their update is pushed back; a screenshot of the page.
#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include <nlohmann/json.hpp>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "registers/tests/JanelasTeste.h"
#include "sales/Pedido.h"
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
              "DELETE FROM produto_tray WHERE prt_cd_empresa = " + e, "DELETE FROM produto WHERE pro_cd_empresa = " + e,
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
  j.btnPesquisar->click();
  EXPECT_EQ(j.cdsPedidoPesquisaTray.RecordCount(), 2);
  Foto(j, "171-pedido-lista");

  ui_->answer(true);
  j.btnImportar->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Importação realizada com sucesso!"))) << Caixas().toStdString();
  EXPECT_EQ(j.cdsPedidoIntegrado.RecordCount(), 2);
  EXPECT_EQ(j.pcPedido->currentIndex(), 1);
  Foto(j, "171-pedido-integrados");

  ui_->answer(true);
  j.btnAtualizar->click();
  int marcados = 0;
  for (j.cdsPedidoIntegrado.First(); !j.cdsPedidoIntegrado.Eof(); j.cdsPedidoIntegrado.Next())
    marcados += j.cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").AsString() == "S";
  EXPECT_EQ(marcados, 2) << Caixas().toStdString();
}

}  // namespace
}  // namespace qv::ecommerce
