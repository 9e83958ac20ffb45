// The integration window against the platform's stand-in: no window without the platform's
// settings; the first opening creates the company's statuses; the listed orders are imported and
// appear among the integrated ones, and their update is pushed back; products gathered on the
// product page with their pictures, refused as the save checks say, published, pushed and deleted;
// groups gathered on the group page are refused twice over and published with their subgroups in
// order; pictures of the pages.
#include <map>
#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"

#include <QApplication>
#include <QCheckBox>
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
#include "standins/FakeTray.h"

namespace qv::ecommerce {
namespace {

// Drives the integration window by clicks, keys and dataset reads, with a fake platform listening
// on a local port and the company's rows in a database. Configura must run before the window
// opens, because it stores the address and credentials the window needs. Helpers then insert
// groups, products and orders, and the tests check three sides of each action: the message boxes,
// the window's datasets and the requests in the fake's journal. Answers to questions are queued in
// ui_ before the click that asks them. The walking helpers move a dataset's current row, so tests
// reposition it before reading fields.
class Form_Utilitario_Integracao_TrayTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    // A return inside the base SetUp only leaves that function, so a failure or skip there has to
    // be asked for here. TearDown still runs afterwards, with sistema_ possibly null.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesEcommerce();
    qv::vendas::RegistraClassesVendas();
    RegistraJanelasEcommerce();
    qv::app::PadroesConfiguracao padroes;
    // The key must be in the defaults before Configura saves the settings, which include the
    // consumer secret.
    padroes.chaveSegredos = "chave da instalacao de teste";
    qv::app::SetPadroesConfiguracao(padroes);
    sistema_ = std::make_unique<qv::app::TSistema>();
    // The global instance is a plain pointer to an object this fixture owns, hence the clearing in
    // TearDown before the object goes.
    qv::app::TSistema::SetInstancia(sistema_.get());
    // These three values are the ones Configura writes, so a test that configures "cs" is
    // accepted.
    fake_.aceitaCredenciais("ck", "cs", "code");
    porta_ = fake_.start();
    // The current employee must be an existing person, so one is inserted and its generated key,
    // row 0 and column 0 of the RETURNING result, is used.
    sistema_->SetIDFuncionario(std::stoll(qvtest::ownerSql(*env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) "
                                                                  "VALUES ('VENDEDOR', " + std::to_string(rede_) + ", " +
                                                                  std::to_string(empresa_) + ") RETURNING pes_cd_pessoa")[0][0]));
  }
  void TearDown() override {
    // The window goes first, while the platform it talks to and the TSistema instance still exist.
    janela_.reset();
    fake_.stop();
    // A SetUp that ended early may have left no connection, and then there is nothing to delete.
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      // An exception ends the deletes and is swallowed, so the global state below is still
      // restored.
      try {
        // Dependent rows go first. Several deletes find their rows through a subselect on the
        // parent: were pedido emptied first, the one on pedido_item would match nothing and leave
        // its rows behind.
        for (const std::string& sql :
             {"DELETE FROM pedido_tray WHERE ptr_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e + ")",
              "DELETE FROM pedido_item WHERE pei_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e + ")",
              "DELETE FROM pedido WHERE ped_cd_empresa = " + e, "DELETE FROM pessoa_tray WHERE pet_cd_empresa = " + e,
              "DELETE FROM auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " + e,
              "DELETE FROM produto_tray WHERE prt_cd_empresa = " + e,
              "DELETE FROM subgrupo_tray WHERE sut_cd_subgrupo IN (SELECT sub_cd_subgrupo FROM subgrupo WHERE "
              "sub_cd_empresa = " + e + ")",
              "DELETE FROM grupo_tray WHERE grt_cd_empresa = " + e, "DELETE FROM subgrupo WHERE sub_cd_empresa = " + e,
              "DELETE FROM grupo WHERE gru_cd_empresa = " + e,
              "DELETE FROM produto_imagem WHERE pri_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
              "pro_cd_empresa = " + e + ")",
              "DELETE FROM produto WHERE pro_cd_empresa = " + e,
              "DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
                  std::to_string(rede_) + ")",
              "DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
                  std::to_string(rede_) + ")",
              "DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e})
          qvtest::ownerSql(*env_, sql);
      } catch (...) {
      }
    }
    // Cleared before the reset, so that the global pointer does not outlive its object.
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    // The defaults are shared by the whole process; empty ones keep this test's key from reaching
    // the next test.
    qv::app::SetPadroesConfiguracao({});
    JanelasDbTest::TearDown();
  }

  // Takes the secret as a parameter so that one test can store an empty one; the others pass "cs",
  // which the fake accepts.
  void Configura(const std::string& segredo) {
    qv::app::TEmpresaConfiguracao c;
    // The company's settings are read first and then only the Tray section is changed and saved.
    c.Ler(empresa_, qv::app::tpDocTray);
    // The port is known only once the fake has started, so this cannot be called before SetUp is
    // through.
    c.Tray().Seturlapi("http://127.0.0.1:" + std::to_string(porta_) + "/web_api");
    c.Tray().Setconsumerkey("ck");
    c.Tray().Setconsumersecret(segredo);
    c.Tray().Setcodeapi("code");
    c.MontaJsonSecao("TRAY");
    c.Salva();
  }

  // Builds one order as the platform would answer it, with numbers, flags and ids as text. Only
  // the order id varies.
  static std::string Pedido(int id) {
    using nlohmann::json;
    // The values hang together and tests rely on them: 2 units at 10.50 make the 21.00 total,
    // product 981 is the id the import test links, and customer 4242 stands both in customer_id
    // and inside Customer.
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
    // The key of each group is taken from the insert because its subgroups need it. The external
    // code is g * 10, so codes differ from both the keys and the positions in the list.
    for (int g : {1, 2, 3}) {
      const auto chave = qvtest::ownerSql(*env_, "INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, "
                                                 "gru_cd_rede) VALUES ('Grupo " + std::to_string(g) + "', " +
                                                 std::to_string(g * 10) + ", " + e + ", " + r + ") RETURNING gru_cd_grupo")[0][0];
      // The limit 3 - g gives two subgroups for group 1, one for group 2 and none for group 3.
      // Their codes start again at 1 in each group.
      for (int s = 1; s <= 3 - g; ++s)
        qvtest::ownerSql(*env_, "INSERT INTO subgrupo (sub_ds_descricao, sub_cd_codigo_externo, sub_cd_grupo, sub_cd_empresa) "
                                "VALUES ('Sub " + std::to_string(g) + "." + std::to_string(s) + "', " + std::to_string(s) +
                                ", " + chave + ", " + e + ")");
    }
  }
  // A product of the company coded `codigo`, active, in group `grupo` (0: none); answers its key.
  std::string Produto(int codigo, const std::string& nome, double peso, double estoque, bool online, std::int64_t grupo = 0,
                      int fotos = 0) {
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // Weight is in kilograms and the price is fixed at 10.5, so a test that types another price
    // can tell the two apart. Group 0 is stored as NULL.
    const auto chave = qvtest::ownerSql(
        *env_, "INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, pro_vl_preco, "
               "pro_cd_codigo_externo, pro_vl_peso, pro_vl_quantidadeatual, pro_fl_ativo, pro_fl_produto_venda_online, "
               "pro_ds_referencia, pro_cd_grupo, pro_cd_rede, pro_cd_empresa) VALUES ('" + nome + "', 0, 'N', 6, 10.5, " +
               std::to_string(codigo) + ", " + std::to_string(peso) + ", " + std::to_string(estoque) + ", 'S', '" +
               (online ? "S" : "N") + "', 'REF" + std::to_string(codigo) + "', " +
               (grupo ? std::to_string(grupo) : "NULL") + ", " + r + ", " + e + ") RETURNING pro_cd_produto")[0][0];
    // Picture addresses are numbered from 1 within the product, such as 101-1.jpg, so a test can
    // tell which ones were taken and in what order.
    for (int i = 1; i <= fotos; ++i)
      qvtest::ownerSql(*env_, "INSERT INTO produto_imagem (pri_cd_produto, pri_ds_url) VALUES (" + chave +
                              ", 'https://fotos.example/" + std::to_string(codigo) + "-" + std::to_string(i) + ".jpg')");
    return chave;
  }
  // A group published as category `idtray`; answers its key.
  std::string GrupoPublicado(int idtray) {
    const std::string e = std::to_string(empresa_);
    // The name and code 70 are fixed; only the platform's category id is chosen by the caller.
    const auto g = qvtest::ownerSql(*env_, "INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, "
                                           "gru_cd_rede) VALUES ('BEBIDAS', 70, " + e + ", " + std::to_string(rede_) +
                                           ") RETURNING gru_cd_grupo")[0][0];
    // The row in grupo_tray is what makes the group count as published: it ties the group's key to
    // the platform's id.
    qvtest::ownerSql(*env_, "INSERT INTO grupo_tray (grt_cd_empresa, grt_cd_grupo, grt_cd_idtray) VALUES (" + e + ", " +
                            g + ", " + std::to_string(idtray) + ")");
    return g;
  }
  // Types a product's code, the price and the quantity, and saves.
  static void AdicionaProduto(TForm_Utilitario_Integracao_Tray& j, const char* codigo, const char* valor,
                              const char* quantidade) {
    // Without the clearing, the new digits would be added to the code typed before.
    j.edtCodExProduto->clear();
    QTest::keyClicks(j.edtCodExProduto, QString::fromLatin1(codigo));
    // Emitting the signal runs the lookup directly, whether or not the field has the focus.
    emit j.edtCodExProduto->returnPressed();
    // Price and quantity are filled in after the lookup, because picking a product sets the
    // quantity to 1 and would undo an earlier value.
    j.edtValorVenda->setText(QString::fromLatin1(valor));
    j.edtQuantidade->setText(QString::fromLatin1(quantidade));
    j.btnSalvarProduto->click();
  }
  // Gives each row as code=flag, such as "101=N" before publishing and "101=S" after. The walk
  // leaves the dataset at its end.
  static std::vector<std::string> Produtos(TForm_Utilitario_Integracao_Tray& j) {
    std::vector<std::string> r;
    for (j.cdsproduto.First(); !j.cdsproduto.Eof(); j.cdsproduto.Next())
      r.push_back(j.cdsproduto.FieldByName("CODIGOEXTERNO").AsString() + "=" +
                  j.cdsproduto.FieldByName("INTEGRADO").AsString());
    return r;
  }
  // The product bodies the platform received by method, in order.
  std::vector<nlohmann::json> Corpos(const char* metodo) {
    std::vector<nlohmann::json> r;
    // The journal holds requests of every kind, so both method and path are checked. An empty body
    // becomes a null value instead of going to the parser, which would throw.
    for (const auto& q : fake_.journal())
      if (q.metodo == metodo && q.caminho.find("/products") != std::string::npos)
        r.push_back(q.corpo.empty() ? nlohmann::json() : nlohmann::json::parse(q.corpo)["Product"]);
    return r;
  }
  // Accepts a number sent either as text or as a JSON number, so these tests check the value and
  // leave its written form to the document tests.
  static double Num(const nlohmann::json& v) { return v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>(); }

  // Types a group's code and saves it into the list.
  static void AdicionaGrupo(TForm_Utilitario_Integracao_Tray& j, const char* codigo, bool procura = true) {
    // As typed: the pick of the previous code goes with it.
    j.edtCodExGrupo->clear();
    QTest::keyClicks(j.edtCodExGrupo, QString::fromLatin1(codigo));
    // With procura false the code stays typed but is not looked up, so the save itself must deal
    // with it.
    if (procura) emit j.edtCodExGrupo->returnPressed();
    j.btnSalvarGrupo->click();
  }
  // Reads each row as name=flag in list order, and like Produtos leaves the dataset at its end.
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
    // Lets the resize and the new layout take effect before the size is checked and the picture
    // taken.
    QApplication::processEvents();
    EXPECT_EQ(j.size(), QSize(1024, 640));
    Foto(j, nome);
  }

  // Keeps the requests it received and the categories, products and statuses it now holds, so a
  // test can check what was sent as well as what was left there.
  qvfakes::FakeTray fake_;
  // Zero until SetUp starts the fake.
  int porta_ = 0;
  std::unique_ptr<qv::app::TSistema> sistema_;
};

TEST_F(Form_Utilitario_Integracao_TrayTest, WithoutTheSecretTheWarningShowsAndNoWindowIsLeft) {
  // Only the secret is empty; address, key and code are filled, so one gap in the settings is
  // enough to refuse the window.
  Configura("");
  QWidget* janela = nullptr;
  EXPECT_FALSE(qv::core::gui::API::CriaForm(janela, "TForm_Utilitario_Integracao_Tray"));
  EXPECT_EQ(janela, nullptr);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Configuração do Tray não preenchida"))) << Caixas().toStdString();
  // A null pointer alone would not show a half-built window left alive, so the top-level widgets
  // are searched as well.
  for (auto* w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TForm_Utilitario_Integracao_Tray*>(w), nullptr);
  EXPECT_TRUE(fake_.journal().empty()) << "nothing asked of the platform";
}

TEST_F(Form_Utilitario_Integracao_TrayTest, TheOrderPageImportsTheListedOrdersAndPushesThemBack) {
  Configura("cs");
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  // The product and its link to 981 must exist before the import, as the orders sell an item under
  // that platform id.
  const auto produto = qvtest::ownerSql(*env_, "INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, "
                                               "pro_vl_custo, pro_cd_rede, pro_cd_empresa) VALUES ('CAFE', 0, 'N', 0, " +
                                               r + ", " + e + ") RETURNING pro_cd_produto")[0][0];
  qvtest::ownerSql(*env_, "INSERT INTO produto_tray (prt_cd_empresa, prt_cd_produto, prt_cd_idtray, prt_vl_quantidade, "
                          "prt_vl_valorvenda) VALUES (" + e + ", " + produto + ", 981, 10, 10)");
  for (int id : {8101, 8102}) fake_.adicionaPedido(Pedido(id));

  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  // The fake starts without statuses, so the eight found here were sent during the opening, and
  // the window's own list must hold as many.
  EXPECT_EQ(fake_.statuses().size(), 8u) << "the first opening creates the company's statuses";
  EXPECT_EQ(j.cdsStatusPedido.RecordCount(), 8);
  // Page 2 holds the orders, after products (0) and groups (1).
  j.pcPrincipal->setCurrentIndex(2);
  j.btnPesquisar->click();
  EXPECT_EQ(j.cdsPedidoPesquisaTray.RecordCount(), 2);
  Foto1024(j, "171-pedido-lista");

  // The question is asked and answered inside the click, so the answer has to be waiting
  // beforehand.
  ui_->answer(true);
  j.btnImportar->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Importação realizada com sucesso!"))) << Caixas().toStdString();
  EXPECT_EQ(j.cdsPedidoIntegrado.RecordCount(), 2);
  // After importing, the window turns by itself to the integrated orders.
  EXPECT_EQ(j.pcPedido->currentIndex(), 1);
  // An order whose platform status the company has no link for waits for its payment, told by name.
  EXPECT_EQ(j.grPedidoIntegrado->model()->index(0, 4).data().toString(), QStringLiteral("Aguardando Pagamento"));
  {
    // All titles are joined into one text, so a renamed, moved or absent column shows in a single
    // comparison. The fixed positions used here, 3 for Entrega and 4 for Status Andam., depend on
    // this order.
    QStringList cabecalhos;
    auto* m = j.grPedidoIntegrado->model();
    for (int c = 0; c < m->columnCount(); ++c) cabecalhos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos.join(QStringLiteral("|")).toStdString(),
              "Número|Cliente|Emissão|Entrega|Status Andam.|Vl. Bruto|Vl. Frete.|Vl. Desc.|Vl. Liquid.|Cód. E-commerce|"
              "Atualizado");
    // The platform's estimated delivery date of the order (2024-05-31), as the order was imported.
    EXPECT_EQ(m->index(0, 3).data().toString().toStdString(), "31/05/2024");
  }
  Foto1024(j, "171-pedido-integrados");

  // Counts the orders already pushed: each comparison adds 1 when the flag is "S". It reads the
  // dataset anew on each call.
  auto marcados = [&j] {
    int n = 0;
    for (j.cdsPedidoIntegrado.First(); !j.cdsPedidoIntegrado.Eof(); j.cdsPedidoIntegrado.Next())
      n += j.cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").AsString() == "S";
    return n;
  };
  // The platform refuses the first order's update: the user is told which order and why, as a
  // warning, never a success.
  fake_.falha("PUT /orders", 1, 400, R"({"causes":["Invalid status_id."]})");
  // Drops the earlier boxes. The import ended with a message containing "sucesso", which would
  // otherwise break the check below that no success is told.
  ui_->clear();
  ui_->answer(true);
  j.btnAtualizar->click();
  EXPECT_EQ(marcados(), 1);
  // The lines below dereference the last box, so its absence must end the test here.
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  EXPECT_TRUE(ui_->lastBox()->text.contains(QStringLiteral("Os pedidos abaixo não foram atualizados no E-commerce.")));
  // The warning uses the platform's order number and quotes the platform's own cause after the
  // window's explanation.
  EXPECT_TRUE(ui_->lastBox()->text.contains(
      QStringLiteral(" - Pedido: 8101\r\n - Causa: O E-commerce recusou o andamento e o envio: Invalid status_id.")))
      << ui_->lastBox()->text.toStdString();
  EXPECT_FALSE(Caixas().contains(QStringLiteral("sucesso"))) << Caixas().toStdString();

  // The next push offers the refused order alone, and it goes.
  ui_->clear();
  ui_->answer(true);
  j.btnAtualizar->click();
  // Both orders now carry the flag, and the message changes from a warning to an information.
  EXPECT_EQ(marcados(), 2) << Caixas().toStdString();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Pedidos atualizados no E-commerce com sucesso!"));
}

// "Cliente (Integrados)": ticked, a customer found by its code among the integrated ones narrows the
// platform's order search to that customer's orders (its platform id); a search by order id clears it.
TEST_F(Form_Utilitario_Integracao_TrayTest, TheOrderSearchNarrowsToAnIntegratedCustomer) {
  Configura("cs");
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  // The person must be flagged as a customer and have an external code, since 7711 is what the
  // user types.
  const auto pessoa = qvtest::ownerSql(*env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                              "pes_cd_empresa, pes_fl_cliente) VALUES ('Joana da Loja', 7711, " + r +
                                              ", " + e + ", 'S') RETURNING pes_cd_pessoa")[0][0];
  // The link is what makes the customer integrated: code 7711 leads to this person, and the person
  // to platform id 5151.
  qvtest::ownerSql(*env_, "INSERT INTO pessoa_tray (pet_cd_pessoa, pet_cd_idtray, pet_cd_empresa) VALUES (" + pessoa +
                              ", 5151, " + e + ")");
  fake_.adicionaPedido(Pedido(8101));
  std::string outro = Pedido(8103);
  // Replaces both places where the customer's id stands. Old and new text are six characters with
  // their quotes, and the loop ends because the new one does not contain the old.
  for (std::size_t k; (k = outro.find("\"4242\"")) != std::string::npos;) outro.replace(k, 6, "\"5151\"");
  fake_.adicionaPedido(outro);

  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  j.pcPrincipal->setCurrentIndex(2);
  // The widgets are found by object name, and a wrong name gives null, hence the assertion below
  // before they are used.
  auto* filtro = j.findChild<QCheckBox*>(QStringLiteral("cbFiltraClientePedidoPesquisaTray"));
  auto* codigo = j.findChild<QLineEdit*>(QStringLiteral("edtbtnCodExClientePedidoPesquisaTray"));
  auto* nome = j.findChild<QLineEdit*>(QStringLiteral("edtNomeClientePedidoPesquisaTray"));
  ASSERT_TRUE(filtro && codigo && nome);
  // The code can be typed only while the filter is ticked.
  EXPECT_TRUE(codigo->isReadOnly());
  filtro->click();
  EXPECT_FALSE(codigo->isReadOnly());
  codigo->setText(QStringLiteral("7711"));
  emit codigo->returnPressed();
  // The field shows the name in capitals, while the list further down shows it as stored.
  EXPECT_EQ(nome->text().toStdString(), "JOANA DA LOJA");
  j.btnPesquisar->click();
  // Both orders are on the platform, so a count of one shows that the search was narrowed to
  // customer 5151.
  ASSERT_EQ(j.cdsPedidoPesquisaTray.RecordCount(), 1) << Caixas().toStdString();
  EXPECT_EQ(j.cdsPedidoPesquisaTray.FieldByName("IDTRAY").AsInteger(), 8103);
  // Unticking empties code and name, and the next search finds both orders again.
  filtro->click();
  EXPECT_TRUE(codigo->text().isEmpty() && nome->text().isEmpty());
  j.btnPesquisar->click();
  ASSERT_EQ(j.cdsPedidoPesquisaTray.RecordCount(), 2);
  // The list names the customer: the linked person's name, or that the platform's id has no person.
  auto* m = j.grPedidoPesquisaTray->model();
  // Columns are located by title, so their order may change; a title not found leaves -1 and stops
  // the test at the assertion.
  int colCliente = -1, colId = -1;
  for (int c = 0; c < m->columnCount(); ++c) {
    const QString titulo = m->headerData(c, Qt::Horizontal).toString();
    if (titulo == QStringLiteral("Cliente")) colCliente = c;
    if (titulo == QStringLiteral("Id E-commerce")) colId = c;
    EXPECT_NE(titulo, QStringLiteral("Cliente E-commerce")) << "the platform's id is not shown";
  }
  ASSERT_TRUE(colCliente >= 0 && colId >= 0);
  // Keyed by order id, so the comparison does not depend on the order of the rows.
  std::map<std::string, std::string> clientes;
  for (int l = 0; l < m->rowCount(); ++l)
    clientes[m->index(l, colId).data().toString().toStdString()] = m->index(l, colCliente).data().toString().toStdString();
  // Order 8101 belongs to customer 4242, for whom no pessoa_tray row exists here; order 8103
  // belongs to the linked person.
  EXPECT_EQ(clientes, (std::map<std::string, std::string>{{"8101", "CLIENTE NÃO CADASTRADO"}, {"8103", "Joana da Loja"}}));
}

TEST_F(Form_Utilitario_Integracao_TrayTest, GroupsAreGatheredRefusedTwiceAndPublishedInOrderWithTheirSubgroups) {
  Configura("cs");
  Grupos();
  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  j.pcPrincipal->setCurrentIndex(1);
  EXPECT_TRUE(j.cdsgrupo.IsEmpty()) << "nothing published yet";

  j.btnAdicionarGrupo->click();
  EXPECT_TRUE(j.pnDadosGrupo->isVisible());
  // The grid is locked while groups are being added and is released by the cancel button.
  EXPECT_FALSE(j.grGrupo->isEnabled());
  // 20 goes in before 10 so that the check on the order of the list means something.
  AdicionaGrupo(j, "20");
  AdicionaGrupo(j, "10");
  ui_->clear();
  AdicionaGrupo(j, "20");
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Grupo já está na relação abaixo."))) << Caixas().toStdString();
  ui_->clear();
  // The code is saved without a lookup. The previous pick was cleared with the field, so group 20
  // is not saved again in its place.
  AdicionaGrupo(j, "999", false);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Grupo não encontrado!"))) << Caixas().toStdString();
  AdicionaGrupo(j, "30");
  // Cancelling leaves the adding mode but keeps the groups already gathered.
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
  // The journal goes back to the opening of the window and so holds other requests too; only the
  // created categories count here.
  for (const auto& r : fake_.journal()) {
    if (r.metodo != "POST" || r.caminho.find("/categories") == std::string::npos) continue;
    // The order number is accepted as text or as a number. A category with a parent_id is a
    // subgroup, the others are groups.
    const auto c = nlohmann::json::parse(r.corpo)["Category"];
    const auto ordem = c["order"].is_string() ? std::stoi(c["order"].get<std::string>()) : c["order"].get<int>();
    (c.contains("parent_id") ? subgrupos : grupos).push_back(ordem);
  }
  // The order sent is the position in the list, not the external codes 10, 20 and 30.
  EXPECT_EQ(grupos, (std::vector<int>{1, 2, 3}));
  // Sub 1.1 and Sub 1.2 take 1 and 2, and Sub 2.1 takes 3, although its own code is 1.
  EXPECT_EQ(subgrupos, (std::vector<int>{1, 2, 3}));
  // Three groups plus three subgroups.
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
  j.pcPrincipal->setCurrentIndex(1);
  j.btnAdicionarGrupo->click();
  // All three are gathered before anything is sent, so the refusal falls in the middle of one run.
  for (const char* c : {"10", "20", "30"}) AdicionaGrupo(j, c);
  // The first group and its two subgroups go through; the second group is refused.
  fake_.falha("POST /categories", 1, 400, R"({"causes":["Invalid parameter id."],"code":400})", 3);
  j.btnMarcarTodosGrupo->click();
  ui_->clear();
  ui_->answer(true);
  j.btnCadastrarGrupo->click();
  const QString caixas = Caixas();
  // The count of one shows that the errors are gathered and told together at the end of the run.
  EXPECT_EQ(caixas.count(QStringLiteral("Os Grupos abaixo apresentam erro na inclusão.")), 1) << caixas.toStdString();
  EXPECT_TRUE(caixas.contains(QStringLiteral(" - Grupo: Grupo 2\r\n - Causa: ")))
      << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("Grupo 1"))) << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("sucesso"))) << caixas.toStdString();
  // The refusal does not stop the run: Grupo 3 comes after the refused one and is still published.
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 2=N", "Grupo 3=S"}));

  // F5 answered Yes keeps only what the platform has.
  ui_->answer(true);
  // The event lives on the stack, which suits sendEvent: it delivers at once and does not take
  // ownership.
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(&j, &f5);
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 3=S"}));
}

TEST_F(Form_Utilitario_Integracao_TrayTest, AProductIsCheckedListedWithSixPicturesAndPublishedInGrams) {
  Configura("cs");
  // Category 77 is in place before the window opens, so the coffee can be published under it.
  const auto grupo = GrupoPublicado(77);
  // Eight pictures are stored, two more than the list can hold, and the stock of 5 differs from
  // the quantity 3 typed later.
  Produto(101, "CAFE TORRADO", 1.25, 5, false, std::stoll(grupo), 8);
  // The tea has neither group nor stock, for the cases without a category and without
  // availability.
  Produto(102, "CHA", 0.2, 0, false);
  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  EXPECT_EQ(j.pcPrincipal->currentIndex(), 0) << "the window opens on its product page";
  EXPECT_TRUE(j.cdsproduto.IsEmpty());

  j.btnAdicionarProduto->click();
  EXPECT_TRUE(j.pnDadosProduto->isVisible());
  // Bringing in the online products is not offered while a product is being added by hand.
  EXPECT_FALSE(j.btnInserirProdutoVendaOnline->isVisible());
  QTest::keyClicks(j.edtCodExProduto, QStringLiteral("101"));
  emit j.edtCodExProduto->returnPressed();
  EXPECT_EQ(j.edtNomeProduto->text(), QStringLiteral("CAFE TORRADO"));
  // The stock is shown with three decimals and a comma, and the quantity is proposed as 1.
  EXPECT_EQ(j.edtQtdeEstoque->text(), QStringLiteral("5,000"));
  EXPECT_EQ(j.edtQuantidade->text(), QStringLiteral("1"));
  // Each save check, in its order, names what is wrong; a code found nowhere after a pick leaves
  // nothing of the picked product to save.
  const struct {
    const char* codigo;
    const char* valor;
    const char* quantidade;
    const char* aviso;
  } recusas[] = {{"101", "0", "1", "Valor do Item deve ser maior que zero!"},
                 {"101", "", "1", "Valor do Item deve ser maior que zero!"},
                 {"101", "12,50", "0", "Quantidade inválida!"},
                 {"999", "10", "1", "Produto não encontrado!"}};
  for (const auto& c : recusas) {
    ui_->clear();
    AdicionaProduto(j, c.codigo, c.valor, c.quantidade);
    EXPECT_TRUE(Caixas().contains(QString::fromUtf8(c.aviso))) << c.codigo << " " << c.valor << Caixas().toStdString();
    EXPECT_TRUE(j.cdsproduto.IsEmpty());
  }
  // The comma is the decimal separator: "12,50" must reach the dataset as 12.5.
  AdicionaProduto(j, "101", "12,50", "3");
  AdicionaProduto(j, "102", "4", "2");
  ui_->clear();
  AdicionaProduto(j, "101", "12,50", "3");
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Produto já está na relação abaixo."))) << Caixas().toStdString();
  j.btnCancelarProduto->click();
  EXPECT_TRUE(j.grProduto->isEnabled());
  EXPECT_EQ(Produtos(j), (std::vector<std::string>{"101=N", "102=N"}));
  // Produtos left the dataset at its end, so the coffee has to be made current again.
  j.cdsproduto.First();
  EXPECT_EQ(j.cdsproduto.FieldByName("QUANTIDADE").AsFloat(), 3);
  EXPECT_EQ(j.cdsproduto.FieldByName("VALORVENDA").AsFloat(), 12.5);
  EXPECT_EQ(j.cdsproduto.FieldByName("URLIMAGEM6").AsString(), "https://fotos.example/101-6.jpg")
      << "the first six of eight pictures";
  Foto1024(j, "171-produto");

  j.btnMarcarTodosProduto->click();
  ui_->clear();
  ui_->answer(true);
  j.btnCadastrarProduto->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Produtos cadastrados com sucesso!"))) << Caixas().toStdString();
  EXPECT_EQ(Produtos(j), (std::vector<std::string>{"101=S", "102=S"}));
  const auto enviados = Corpos("POST");
  // The bodies are indexed below, so a wrong count must end the test here.
  ASSERT_EQ(enviados.size(), 2u);
  const auto& cafe = enviados[0];
  EXPECT_EQ(Num(cafe["weight"]), 1250) << "kilograms in the register, grams on the platform";
  EXPECT_EQ(Num(cafe["price"]), 12.5);
  // The typed quantity, 3, is what gets published, not the 5 in stock.
  EXPECT_EQ(Num(cafe["stock"]), 3);
  EXPECT_EQ(Num(cafe["category_id"]), 77);
  EXPECT_EQ(cafe["picture_source_1"], "https://fotos.example/101-1.jpg");
  EXPECT_EQ(cafe["picture_source_6"], "https://fotos.example/101-6.jpg");
  EXPECT_FALSE(enviados[1].contains("category_id")) << "a product of no published group goes without category";
  // The price sent is kept on the link and comes back with the reload.
  j.cdsproduto.First();
  // The register's price is 10.5, so reading 12.5 after the reload shows that it comes from the
  // link.
  EXPECT_EQ(j.cdsproduto.FieldByName("VALORVENDA").AsFloat(), 12.5);
  EXPECT_NE(j.cdsproduto.FieldByName("IDTRAY").AsInteger(), 0);

  // The view: the published only, and the marks go with the change.
  j.btnMarcarTodosProduto->click();
  // Button 2 shows the unpublished, button 1 the published; with both products published, the
  // first view is empty.
  j.rgFiltroProduto->button(2)->click();
  EXPECT_TRUE(j.cdsproduto.IsEmpty()) << "nothing is left unpublished";
  j.rgFiltroProduto->button(1)->click();
  EXPECT_EQ(j.cdsproduto.RecordCount(), 2);
  for (j.cdsproduto.First(); !j.cdsproduto.Eof(); j.cdsproduto.Next())
    EXPECT_FALSE(j.cdsproduto.FieldByName("MARCADO").AsBoolean());
  Foto1024(j, "171-produto-integrados");

  // A price changed in the grid goes with the data update and stays on the link.
  auto* modelo = j.grProduto->model();
  EXPECT_TRUE(modelo->setData(modelo->index(0, 4), QStringLiteral("15,00")));
  EXPECT_FALSE(modelo->flags(modelo->index(0, 2)) & Qt::ItemIsEditable) << "the name is not edited here";
  j.btnMarcarTodosProduto->click();
  // The earlier requests are forgotten, so the two PUT bodies counted below belong to this update
  // alone.
  fake_.limpaJournal();
  ui_->clear();
  ui_->answer(true);
  j.btnAtualizarProduto->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Produtos atualizados com sucesso!"))) << Caixas().toStdString();
  const auto dados = Corpos("PUT");
  ASSERT_EQ(dados.size(), 2u);
  EXPECT_EQ(Num(dados[0]["price"]), 15);
  // The name goes along with the price: this button sends the product's data, unlike the stock
  // button tested next.
  EXPECT_EQ(dados[0]["name"], "CAFE TORRADO");
  j.cdsproduto.First();
  EXPECT_EQ(j.cdsproduto.FieldByName("VALORVENDA").AsFloat(), 15);

  // The current stock alone: 5 of the coffee makes it available, 0 of the tea does not.
  j.btnMarcarTodosProduto->click();
  fake_.limpaJournal();
  ui_->clear();
  ui_->answer(true);
  j.btnAtualizarQtdeAtualProduto->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Produtos atualizados com sucesso!"))) << Caixas().toStdString();
  const auto estoques = Corpos("PUT");
  ASSERT_EQ(estoques.size(), 2u);
  // The stock is now the 5 of the register; the typed 3 was used only for publishing.
  EXPECT_EQ(Num(estoques[0]["stock"]), 5);
  EXPECT_EQ(Num(estoques[0]["available"]), 1);
  EXPECT_EQ(Num(estoques[1]["available"]), 0);
  // A stock update that carried a name or price would overwrite them on the platform.
  for (const auto& c : estoques) {
    EXPECT_FALSE(c.contains("name")) << c.dump();
    EXPECT_FALSE(c.contains("price")) << c.dump();
  }
}

TEST_F(Form_Utilitario_Integracao_TrayTest, OnlineProductsComeInOnceAndADeleteWithTwoOfFiveRefusedKeepsThoseTwo) {
  Configura("cs");
  // All five online products share the group published as category 88.
  const std::int64_t grupo = std::stoll(GrupoPublicado(88));
  for (int c : {201, 202, 203, 204}) Produto(c, "ITEM " + std::to_string(c), 0.5, 4, true, grupo);
  // Also online, but with a stock below zero. Product 206, not sold online, must stay out of the
  // list.
  Produto(205, "ITEM 205", 0.5, -3, true, grupo);
  Produto(206, "FORA DA LOJA", 0.5, 4, false);
  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  // Clicked twice in a row to show that products already listed are not repeated.
  j.btnInserirProdutoVendaOnline->click();
  j.btnInserirProdutoVendaOnline->click();
  EXPECT_EQ(Produtos(j), (std::vector<std::string>{"201=N", "202=N", "203=N", "204=N", "205=N"}))
      << "the second run adds nothing";
  // The field reads that follow use the current row, so a failed search has to stop the test.
  ASSERT_TRUE(j.cdsproduto.Locate("CODIGOEXTERNO", {qv::data::Variant(std::int64_t{205})}));
  EXPECT_EQ(j.cdsproduto.FieldByName("QUANTIDADE").AsFloat(), 0) << "a negative stock is published as none";
  EXPECT_EQ(j.cdsproduto.FieldByName("GRUPOIDTRAY").AsInteger(), 88) << "the category goes with the product";

  j.btnMarcarTodosProduto->click();
  ui_->answer(true);
  j.btnCadastrarProduto->click();
  EXPECT_EQ(Produtos(j), (std::vector<std::string>{"201=S", "202=S", "203=S", "204=S", "205=S"}));

  // The second and third deletes are refused.
  fake_.falha("DELETE /products", 2, 400, R"({"causes":["Produto vinculado a pedidos."],"code":400})", 1);
  j.btnMarcarTodosProduto->click();
  ui_->clear();
  ui_->answer(true);
  j.btnExcluirProdutoEcommerce->click();
  const QString caixas = Caixas();
  EXPECT_EQ(caixas.count(QStringLiteral("Os produtos abaixo apresentam erro na exclusão.")), 1) << caixas.toStdString();
  EXPECT_TRUE(caixas.contains(QStringLiteral(" - Produto: 202 - ITEM 202\r\n - Causa: "))) << caixas.toStdString();
  EXPECT_TRUE(caixas.contains(QStringLiteral(" - Produto: 203 - ITEM 203\r\n - Causa: "))) << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("201"))) << caixas.toStdString();
  // The refused ones stay in the list as published; the other three leave it.
  EXPECT_EQ(Produtos(j), (std::vector<std::string>{"202=S", "203=S"}));
  // The platform and the link table must agree with the list: two products left in each.
  EXPECT_EQ(fake_.produtos().size(), 2u);
  EXPECT_EQ(qvtest::ownerSql(*env_, "SELECT count(*) FROM produto_tray WHERE prt_cd_empresa = " +
                                        std::to_string(empresa_))[0][0],
            "2");

  // F5 answered Yes keeps only what the platform has.
  j.btnInserirProdutoVendaOnline->click();
  EXPECT_EQ(j.cdsproduto.RecordCount(), 5);
  ui_->answer(true);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(&j, &f5);
  EXPECT_EQ(Produtos(j), (std::vector<std::string>{"202=S", "203=S"}));
}

// Starts from a mixed list, two groups published and a third only gathered, so that marks, view
// and update can each treat them differently.
TEST_F(Form_Utilitario_Integracao_TrayTest, SpaceMarksTheViewHidesAndTheUpdateSendsTheMarkedPublishedGroups) {
  Configura("cs");
  Grupos();
  auto& j = Abre<TForm_Utilitario_Integracao_Tray>(1024, 640);
  j.pcPrincipal->setCurrentIndex(1);
  j.btnAdicionarGrupo->click();
  for (const char* c : {"10", "20"}) AdicionaGrupo(j, c);
  j.btnCancelarGrupo->click();
  j.btnMarcarTodosGrupo->click();
  ui_->answer(true);
  j.btnCadastrarGrupo->click();
  // Grupo 3 is gathered only after the publishing run, so it stays at N.
  j.btnAdicionarGrupo->click();
  AdicionaGrupo(j, "30");
  j.btnCancelarGrupo->click();
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 2=S", "Grupo 3=N"}));

  // Space flips the current row's mark and moves on.
  j.grGrupo->setFocus();
  j.cdsgrupo.First();
  // Three presses mark three rows because each one also steps to the next.
  QTest::keyClick(j.grGrupo, Qt::Key_Space);
  QTest::keyClick(j.grGrupo, Qt::Key_Space);
  QTest::keyClick(j.grGrupo, Qt::Key_Space);
  std::vector<bool> marcas;
  for (j.cdsgrupo.First(); !j.cdsgrupo.Eof(); j.cdsgrupo.Next()) marcas.push_back(j.cdsgrupo.FieldByName("MARCADO").AsBoolean());
  EXPECT_EQ(marcas, (std::vector<bool>{true, true, true}));
  // Back on the first row, one more press takes its mark away and leaves the other two alone.
  j.cdsgrupo.First();
  QTest::keyClick(j.grGrupo, Qt::Key_Space);
  marcas.clear();
  for (j.cdsgrupo.First(); !j.cdsgrupo.Eof(); j.cdsgrupo.Next()) marcas.push_back(j.cdsgrupo.FieldByName("MARCADO").AsBoolean());
  EXPECT_EQ(marcas, (std::vector<bool>{false, true, true}));

  // The view shows what is still to publish, and its change takes every mark away.
  j.rgFiltroGrupo->button(2)->click();
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 3=N"}));
  j.rgFiltroGrupo->button(0)->click();
  for (j.cdsgrupo.First(); !j.cdsgrupo.Eof(); j.cdsgrupo.Next()) EXPECT_FALSE(j.cdsgrupo.FieldByName("MARCADO").AsBoolean());

  // An update goes to the marked published groups only: the second, under its category.
  j.cdsgrupo.First();
  j.cdsgrupo.Next();
  QTest::keyClick(j.grGrupo, Qt::Key_Space);
  j.cdsgrupo.Next();
  QTest::keyClick(j.grGrupo, Qt::Key_Space);
  fake_.limpaJournal();
  ui_->clear();
  ui_->answer(true);
  j.btnAtualizarGrupo->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Grupos atualizados com sucesso!"))) << Caixas().toStdString();
  // Gathers the names in the order sent. Grupo 2 goes before its subgroup Sub 2.1, and neither
  // Grupo 1 nor Grupo 3 gets a request.
  std::vector<std::string> nomes;
  for (const auto& r : fake_.journal())
    if (r.metodo == "PUT" && r.caminho.find("/categories") != std::string::npos)
      nomes.push_back(nlohmann::json::parse(r.corpo)["Category"].value("name", ""));
  EXPECT_EQ(nomes, (std::vector<std::string>{"Grupo 2", "Sub 2.1"}));
  // An update changes no flag: the marked but unpublished Grupo 3 is still at N.
  EXPECT_EQ(Integrados(j), (std::vector<std::string>{"Grupo 1=S", "Grupo 2=S", "Grupo 3=N"}));
}

}  // namespace
}  // namespace qv::ecommerce
