// "Emissão de Pedido", headless against the local application server, tried as a new user would:
// the recipient's look-ups, items by code with the stock shown, "10%" and an order discount, the
// save in one batch, reopening, an items-only edit, deleting; and the refusals with their texts.
#include "sales/janelas/Form_Cadastro_Pedido.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <tuple>

#include "core/base/Erros.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/os/InstallRoot.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "sales/Pedido.h"
#include "sales/tests/JanelaVendaTeste.h"
#include "stock/ControleEstoque.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;

class Form_Cadastro_PedidoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_);
    const std::string rede = std::to_string(sessao_->IDRede());
    rotaNorte_ = Owner("INSERT INTO rota (rot_ds_rota, rot_cd_empresa, rot_cd_rede) VALUES ('NORTE', " + e + ", " +
                       rede + ") RETURNING rot_cd_rota");
    rotaSul_ = Owner("INSERT INTO rota (rot_ds_rota, rot_cd_empresa, rot_cd_rede) VALUES ('SUL', " + e + ", " + rede +
                     ") RETURNING rot_cd_rota");
    vendedor_ = Pessoa("JOAO VENDEDOR", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("MERCADO BOA VISTA LTDA", base_ + 2, "pes_fl_cliente");
    Owner("INSERT INTO cliente (cli_cd_pessoa, cli_cd_vendedor) VALUES (" + cliente_ + ", " + vendedor_ + ")");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_cd_rota, end_fl_endereco_principal) VALUES (" + cliente_ + ", 'RUA DAS FLORES', 100, 'CENTRO', 'SP', " +
          rotaNorte_ + ", true)");
    // Products of the network, with the external codes the user types.
    caneta_ = Produto("CANETA AZUL", base_ + 3, "50.00");
    caderno_ = Produto("CADERNO", base_ + 4, "33.33");
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{caneta_, principal_, 10});
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{caderno_, principal_, 10});
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido) VALUES (" + e +
          ", '{\"validatituloreceberaberto\":\"S\",\"permitevendaestoqnegativo\":\"N\"}')");
    // An overdue open title of the client.
    Owner("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
          "tre_ds_numero_titulo, tre_fl_status) VALUES (" + e + ", " + cliente_ + ", current_date - 10, 100, 'T1', 'A')");
  }
  void TearDown() override {
    janela_.reset();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.get(); }

  std::int64_t Produto(const char* nome, std::int64_t codigo, const char* preco) {
    return std::stoll(Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, ") +
                            "pro_vl_custo, pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, "
                            "pro_vl_percdescontomaximo) VALUES ('" + nome + "', " + std::to_string(codigo) + ", " +
                            preco + ", 10, " + std::to_string(sessao_->IDRede()) +
                            ", 'S', 0, 'N', 30) RETURNING pro_cd_produto"));
  }

  TForm_Cadastro_Pedido& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_Pedido>();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // One item by code: quantity, and the discount as typed (empty: none).
  void Item(std::int64_t codigo, double quantidade, const QString& desconto = {}) {
    Clica("btnIncluirItem");
    Filho<QLineEdit>("edtCodProduto")->setText(QString::number(codigo));
    emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
    Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(quantidade);
    emit Filho<QDoubleSpinBox>("edtQtdProduto")->editingFinished();
    if (!desconto.isEmpty()) {
      auto* d = Filho<QLineEdit>("edtDescontoItem");
      d->setEnabled(true);
      d->setText(desconto);
      emit d->editingFinished();
    }
    Clica("btnSalvarItem");
  }
  std::vector<std::string> Mensagens() {
    std::vector<std::string> r;
    for (const auto& b : ui_->boxes()) r.push_back(b.text.toStdString());
    return r;
  }
  bool Disse(const std::string& texto) {
    const auto m = Mensagens();
    return std::find(m.begin(), m.end(), texto) != m.end();
  }
  std::string Pedido(const std::string& coluna) {
    return Valor("SELECT " + coluna + " FROM pedido WHERE ped_cd_empresa = " + std::to_string(empresa_) +
                 " ORDER BY ped_cd_pedido DESC LIMIT 1");
  }
  std::unique_ptr<TForm_Cadastro_Pedido> janela_;
  std::int64_t caneta_ = 0, caderno_ = 0;
  std::string rotaNorte_, rotaSul_;
};

TEST_F(Form_Cadastro_PedidoTest, ANewUserTakesAnOrderSavesReopensEditsAndDeletesIt) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Pedido"));
  auto& w = Abre();
  EXPECT_EQ(w.windowTitle().toStdString(), "Emissão de Pedido");
  Clica("BT_INSERIR");
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaDados());

  // Items need a recipient first.
  Clica("btnIncluirItem");
  EXPECT_TRUE(Disse("Informe o cliente para Continuar!"));

  // A code that is not a number clears; an unknown one is reported; the client fills seller and route
  // and warns about the overdue title.
  Digita("edtbtnCodDestinatarioPedido", QStringLiteral("abc"));
  EXPECT_EQ(w.cdsDados.FieldByName("CODDESTINATARIO").AsInteger(), 0);
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 9));
  EXPECT_TRUE(Disse("Destinatário não encontrado"));
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEVENDEDOR").AsString(), "JOAO VENDEDOR");
  EXPECT_EQ(w.cdsDados.FieldByName("CODROTA").AsString(), rotaNorte_);
  EXPECT_TRUE(Disse("Cliente apresenta títulos financeiros em atraso!"));
  // Another route on the order: the client's route is offered back.
  w.cdsDados.FieldByName("CODROTA").SetValue(Variant(std::stoll(rotaSul_)));
  ui_->answer(true);
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  EXPECT_TRUE(Disse("A rota atual diverge da rota do destinatário. Deseja alterá-la?"));
  EXPECT_EQ(w.cdsDados.FieldByName("CODROTA").AsString(), rotaNorte_);

  // The carrier by code; Enter on an empty editor clears it.
  Pessoa("TRANSPORTES RAPIDO", base_ + 5, "pes_fl_transportador");
  Filho<QLineEdit>("edtbtnCodTransportadorPedido")->setText(QString::number(base_ + 5));
  emit Filho<QLineEdit>("edtbtnCodTransportadorPedido")->returnPressed();
  EXPECT_EQ(w.cdsDados.FieldByName("NOMETRANSPORTADOR").AsString(), "TRANSPORTES RAPIDO");

  // Items by code; the stock shown is the principal location's less what the order holds.
  Item(base_ + 3, 3, QStringLiteral("10%"));
  ASSERT_EQ(w.cdsItens.RecordCount(), 1);
  w.cdsItens.First();
  EXPECT_EQ(w.cdsItens.FieldByName("DESCONTO").AsCurrency().ToString(), "15");
  EXPECT_EQ(w.cdsItens.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "135");
  Item(base_ + 3, 2);
  EXPECT_EQ(w.cdsDados.FieldByName("VALORBRUTO").AsCurrency().ToString(), "250");
  EXPECT_EQ(w.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "235");
  Clica("btnIncluirItem");
  Filho<QLineEdit>("edtCodProduto")->setText(QString::number(base_ + 3));
  emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
  EXPECT_EQ(w.TextoEstoque().toStdString(), "5,00");
  const auto inf = w.InfProduto();
  ASSERT_EQ(inf.size(), 13u);
  EXPECT_EQ(inf[3], std::make_pair(std::string("Valor Venda"), std::string("50,00")));
  EXPECT_EQ(inf[5], std::make_pair(std::string("Desconto Máximo"), std::string("30,00 % ")));
  Foto("Form_Cadastro_Pedido-item");
  // More than the stock shown is refused while the company forbids negative stock.
  Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(6);
  Clica("btnSalvarItem");
  EXPECT_TRUE(Disse("Sistema bloqueado para venda de produtos com estoque negativo.\r\nEstoque Atual do produto 5,00"));
  // Saving the order while the item panel is open is refused.
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Existe um item em edição confirme ou cancele para continuar!"));
  Clica("btnCancelarItem");
  EXPECT_EQ(w.QuantidadeProdutoPedido(caneta_), 5);
  Item(base_ + 4, 2);
  // Altering a row and cancelling leaves the running quantity as it was.
  Filho<QTableView>("cxGridItens")->setCurrentIndex(Filho<QTableView>("cxGridItens")->model()->index(1, 0));
  Clica("btnAlterarItem");
  EXPECT_EQ(w.QuantidadeProdutoPedido(caneta_), 3);
  Clica("btnCancelarItem");
  EXPECT_EQ(w.QuantidadeProdutoPedido(caneta_), 5);

  // The order discount spreads over the items; more than the gross is refused.
  Digita("edtDescontoPedido", QStringLiteral("1000"));
  EXPECT_TRUE(Disse("Valor de desconto maior que o valor bruto do pedido!"));
  EXPECT_EQ(w.cdsDados.FieldByName("DESCONTO").AsCurrency(), 0);
  Digita("edtDescontoPedido", QStringLiteral("10"));
  EXPECT_EQ(w.cdsDados.FieldByName("VALORBRUTO").AsCurrency().ToString(), "316.66");
  EXPECT_EQ(w.cdsDados.FieldByName("DESCONTOITEM").AsCurrency().ToString(), "15");
  EXPECT_EQ(w.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "291.66");
  EXPECT_EQ(qv::data::Currency::Parse(w.cdsItens.Soma("DESCONTOPEDIDOITEM").AsString())->ToString(), "10");
  Foto("Form_Cadastro_Pedido-dados");

  Clica("btnSalvar");
  EXPECT_EQ(w.PageControl()->currentWidget(), w.AbaPesquisa());
  EXPECT_EQ(Pedido("ped_vl_valorliquido::text"), "291.66");
  EXPECT_EQ(Pedido("(SELECT count(*) FROM pedido_item WHERE pei_cd_pedido = ped_cd_pedido)"), "3");
  EXPECT_EQ(Pedido("(SELECT sum(pei_vl_valorliquido) FROM pedido_item WHERE pei_cd_pedido = ped_cd_pedido)::text"),
            "291.66");
  ASSERT_EQ(w.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(w.cdsPesquisa.FieldByName("STATUSANDAMENTO_STR").AsString(), "Aguardando Pagamento");
  EXPECT_EQ(w.cdsPesquisa.FieldByName("DOCUMENTO_STR").AsString(), "Sem Vínculo");
  Foto("Form_Cadastro_Pedido-pesquisa");

  // Reopened equal; an items-only change writes the item and moves no stock or reserve. The order's
  // freight (billing writes it) is among the totals.
  Owner("UPDATE pedido SET ped_vl_frete = 12.5 WHERE ped_cd_empresa = " + std::to_string(empresa_));
  Clica("BT_EDITAR");
  ASSERT_EQ(w.cdsItens.RecordCount(), 3);
  EXPECT_EQ(Filho<QLineEdit>("edtTotalFrete")->text().toStdString(), "R$ 12,50");
  EXPECT_EQ(Filho<QLineEdit>("edtTotalLiquido")->text().toStdString(), "R$ 291,66");
  EXPECT_EQ(Filho<QLineEdit>("edtTotalLiquidoST")->text().toStdString(), "R$ 291,66");
  EXPECT_EQ(w.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "291.66");
  w.cdsItens.Last();
  Filho<QTableView>("cxGridItens")->setCurrentIndex(Filho<QTableView>("cxGridItens")->model()->index(2, 0));
  Clica("btnAlterarItem");
  Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(1);
  Clica("btnSalvarItem");
  Clica("btnSalvar");
  EXPECT_EQ(Pedido("(SELECT trim_scale(pei_vl_quantidade)::text FROM pedido_item WHERE pei_cd_pedido = ped_cd_pedido "
                   "AND pei_cd_ordem = 3)"),
            "1");
  EXPECT_EQ(Linhas("estoque_movimento_reserva", "emr", caneta_), "");

  // Received, it opens to be read: it says why, once (its reserve, taken at saving, is its invoice's, not one
  // "sem faturamento"), cannot be saved, does not claim to be altered and takes nothing typed: the discount
  // box is shut and the total stays as read.
  Owner("UPDATE pedido SET ped_fl_statusfinanceiro = 'R', ped_fl_gerar_estoque_ao_salvar = 'S' WHERE ped_cd_empresa = " +
        std::to_string(empresa_));
  w.Pesquisar();
  ui_->clear();
  Clica("BT_EDITAR");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Pedido já recebido.\r\nAlteração não permitida."});
  EXPECT_FALSE(Filho<QAbstractButton>("btnSalvar")->isEnabled());
  EXPECT_FALSE(Filho<QTableView>("cxGridItens")->isEnabled());
  EXPECT_EQ(w.Status().toStdString(), "Somente Consulta");
  auto* desconto = Filho<QLineEdit>("edtDescontoPedido");
  EXPECT_TRUE(desconto->isReadOnly());
  const QString descontoLido = desconto->text();
  desconto->setFocus();
  QTest::keyClicks(desconto, "99");
  EXPECT_EQ(desconto->text(), descontoLido);
  EXPECT_FALSE(Filho<QAbstractButton>("btnIncluirItem")->isEnabled());
  ui_->answer(true);
  Clica("btnCancelar");
  // Left, the editors are the window's again.
  EXPECT_FALSE(desconto->isReadOnly());
  Owner("UPDATE pedido SET ped_fl_gerar_estoque_ao_salvar = 'N' WHERE ped_cd_empresa = " + std::to_string(empresa_));
  Owner("UPDATE pedido SET ped_fl_statusfinanceiro = 'N' WHERE ped_cd_empresa = " + std::to_string(empresa_));
  w.Pesquisar();

  // Deleting asks first.
  ui_->answer(true);
  Clica("BT_EXCLUIR");
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido WHERE ped_cd_empresa = " + std::to_string(empresa_)), "0");
}

// An order's number is drawn by its save: inserts and a clone the user cancels use none up, so on a
// fresh company the first order saved is number 1 (numbers run on from the highest stored) and the
// next one 2.
TEST_F(Form_Cadastro_PedidoTest, CancelledInsertsUseUpNoOrderNumber) {
  const std::string e = std::to_string(empresa_);
  auto& w = Abre();
  for (int i = 0; i < 2; ++i) {
    Clica("BT_INSERIR");
    EXPECT_TRUE(w.cdsDados.FieldByName("NUMEROPEDIDO").IsNull());
    EXPECT_EQ(Filho<QLineEdit>("edtNumeroPedido")->placeholderText().toStdString(), "Gerado ao salvar");
    Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
    Item(base_ + 3, 1);
    ui_->answer(true);
    Clica("btnCancelar");
  }
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  Item(base_ + 3, 1);
  Clica("btnSalvar");
  EXPECT_EQ(Pedido("ped_cd_numeropedido::text"), "1");

  // A clone cancelled, then another insert saved: number 2.
  w.Pesquisar();
  ASSERT_EQ(w.cdsPesquisa.RecordCount(), 1);
  auto* clonar = w.findChild<QAction*>(QStringLiteral("dxBarLargeButton4"));
  ASSERT_NE(clonar, nullptr);
  clonar->trigger();
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaDados());
  ui_->answer(true);
  Clica("btnCancelar");
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  Item(base_ + 3, 1);
  Clica("btnSalvar");
  EXPECT_EQ(Valor("SELECT string_agg(ped_cd_numeropedido::text, ' ' ORDER BY ped_cd_numeropedido) FROM pedido "
                  "WHERE ped_cd_empresa = " + e),
            "1 2");
}

// The hints of the recipient, seller and route images tell what the look-ups found, and again when
// the order is reopened; the delivery text joins the address's six parts, empty ones kept.
// Escape and closing over an order being typed ask Cancelar's question: No keeps the order and its
// items, Yes discards it and nothing is saved. Escape walks the order's fields back, as Shift+Tab, and
// asks from the first one.
TEST_F(Form_Cadastro_PedidoTest, EscapeAndCloseAskBeforeDiscardingATypedOrder) {
  auto& w = Abre();
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  Item(base_ + 3, 2);
  ASSERT_EQ(w.cdsItens.RecordCount(), 1);
  for (const bool escape : {true, false}) {
    ui_->clear();
    if (escape) {
      w.activateWindow();
      for (int i = 0; i < 200 && Mensagens().empty() && w.isVisible(); ++i) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && w.isAncestorOf(foco) ? foco : static_cast<QWidget*>(&w), Qt::Key_Escape);
      }
    } else {
      EXPECT_FALSE(w.close());
    }
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Deseja cancelar a operação?"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl()->currentWidget(), w.AbaDados());
    EXPECT_EQ(w.cdsItens.RecordCount(), 1);
    EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  }
  ui_->clear();
  ui_->answer(true);
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM pedido WHERE ped_cd_empresa = " + std::to_string(empresa_)), "0");
}

// A code being typed when the user presses Escape: the question over the window takes the focus, and
// the recipient's look-up must not answer it with "Destinatário não encontrado" before the question
// is read. Back in the window, leaving the field looks the code up as ever.
TEST_F(Form_Cadastro_PedidoTest, AnotherWindowTakingTheFocusDoesNotLookUpTheCodeBeingTyped) {
  auto& w = Abre();
  w.activateWindow();
  Clica("BT_INSERIR");
  auto* codigo = Filho<QLineEdit>("edtbtnCodDestinatarioPedido");
  codigo->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(codigo, QString::number(base_ + 9));
  ui_->clear();
  QWidget pergunta;
  pergunta.show();
  pergunta.activateWindow();
  QTest::qWait(50);
  ASSERT_EQ(QApplication::activeWindow(), &pergunta);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
  pergunta.close();
  w.activateWindow();
  QTest::qWait(50);
  codigo->setFocus();
  QApplication::processEvents();
  Filho<QLineEdit>("edtbtnCodFuncionarioPedido")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Destinatário não encontrado"});
}

TEST_F(Form_Cadastro_PedidoTest, TheRecipientSellerAndRouteHintsFollowTheLookUps) {
  Owner("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_suframa) VALUES (" +
        cliente_ + ", '12345678000199', '110042490114', '')");
  Owner("UPDATE pessoa SET pes_ds_telefone1 = '1133334444' WHERE pes_cd_pessoa = " + cliente_);
  Owner("UPDATE pessoa_endereco SET end_cd_municipio = 3550308, end_cd_pais = 1058, end_ds_cep = '01001000' "
        "WHERE end_cd_pessoa = " + cliente_);
  Owner("UPDATE rota SET rot_tx_descricao = 'ZONA NORTE, TERÇAS' WHERE rot_cd_rota = " + rotaNorte_);
  auto& w = Abre();
  Clica("BT_INSERIR");
  // Delivered today: shown as a date and kept when picked again, not taken for "no date".
  auto* entrega = Filho<QDateEdit>("edtDataEntrega");
  EXPECT_EQ(entrega->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  entrega->setDate(QDate::currentDate().addDays(1));
  entrega->setDate(QDate::currentDate());
  EXPECT_EQ(w.cdsDados.FieldByName("DATAENTREGA").AsDate(), qv::data::Date::Hoje());
  EXPECT_EQ(w.HintDestinatario(), "");
  EXPECT_EQ(w.HintFuncionario(), "");
  EXPECT_EQ(w.HintRota(), "");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  // Reopened, the country code is not read again.
  auto dados = [](const char* pais) {
    return " Dados do Destinatário:\r\n - CNPJ: 12345678000199\r\n - IE: 110042490114\r\n - Suframa: \r\n"
           " - Fone: 1133334444\r\n - CEP: 01001000\r\n - Logradouro: RUA DAS FLORES\r\n - Complemento: \r\n"
           " - Número: 100\r\n - Bairro: CENTRO\r\n - Código Município: 3550308\r\n - Município: São Paulo\r\n"
           " - UF: SP\r\n - Código País: " + std::string(pais) + "\r\n - País: BRASIL\r\n - Rota: NORTE";
  };
  const std::string destinatario = dados("1058");
  EXPECT_EQ(w.HintDestinatario(), destinatario);
  EXPECT_EQ(Filho<QLabel>("edtDescricaoEndereco")->text().toStdString(), "RUA DAS FLORES, 100, CENTRO, 01001000, São Paulo, SP");
  EXPECT_EQ(w.HintRota(), "ZONA NORTE, TERÇAS");
  // The seller the client brought, and the one typed.
  EXPECT_EQ(w.HintFuncionario().substr(0, 9), " - CPF: \r");
  Digita("edtbtnCodFuncionarioPedido", QString::number(base_ + 1));
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEVENDEDOR").AsString(), "JOAO VENDEDOR");
  EXPECT_EQ(w.HintFuncionario().find(" - Rota"), std::string::npos);
  EXPECT_NE(w.HintFuncionario().find("\r\n - País: "), std::string::npos);
  // Shown when the mouse rests on the recipient's name.
  auto* nome = Filho<QWidget>("edtNomeDestinatario");
  QHelpEvent dica(QEvent::ToolTip, QPoint(2, 2), nome->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(nome, &dica);
  EXPECT_EQ(nome->toolTip().toStdString(), destinatario);

  Item(base_ + 3, 1);
  Clica("btnSalvar");
  Clica("BT_EDITAR");
  EXPECT_EQ(w.HintDestinatario(), dados(""));
  EXPECT_EQ(w.HintRota(), "ZONA NORTE, TERÇAS");
  EXPECT_EQ(Filho<QLabel>("edtDescricaoEndereco")->text().toStdString(), "RUA DAS FLORES, 100, CENTRO, 01001000, São Paulo, SP");
  ui_->answer(true);
  Clica("btnCancelar");
  // A code that is no whole number above zero clears the recipient and its hint, saying nothing.
  Clica("BT_INSERIR");
  const auto antes = ui_->boxes().size();
  Digita("edtbtnCodDestinatarioPedido", QStringLiteral("-3"));
  EXPECT_EQ(w.HintDestinatario(), "");
  EXPECT_EQ(ui_->boxes().size(), antes);
}

// The sale unit decides what the quantity takes: whole numbers from 1, or fractions from 0,01.
TEST_F(Form_Cadastro_PedidoTest, TheQuantityFollowsTheProductsSaleUnit) {
  QTemporaryDir dir;
  const auto raizAnterior = qv::os::InstallRoot::Caminho();
  qv::os::InstallRoot::SetCaminho(dir.path().toStdString());
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  {
    qv::data::DataSet unidades;
    unidades.AddFieldDef("CODIGO", qv::data::ftInteger);
    unidades.AddFieldDef("UNIDADE", qv::data::ftString, 6);
    unidades.AddFieldDef("FRACIONADA", qv::data::ftString, 1);
    unidades.CreateDataSet();
    for (const auto& [codigo, sigla, fracionada] :
         {std::tuple{501, "UN", "N"}, std::tuple{502, "KG", "S"}}) {
      unidades.Append();
      unidades.FieldByName("CODIGO").SetValue(Variant(codigo));
      unidades.FieldByName("UNIDADE").SetValue(Variant(sigla));
      unidades.FieldByName("FRACIONADA").SetValue(Variant(fracionada));
      unidades.Post();
    }
    unidades.SaveToFile(qv::os::InstallRoot::Auxiliares() / "UNIDADE.XML");
  }
  Owner("UPDATE produto SET pro_cd_unidademedidasaida = 501 WHERE pro_cd_produto = " + std::to_string(caneta_));
  Owner("UPDATE produto SET pro_cd_unidademedidasaida = 502 WHERE pro_cd_produto = " + std::to_string(caderno_));
  auto& w = Abre();
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  auto* quantidade = Filho<QDoubleSpinBox>("edtQtdProduto");
  for (const auto& [codigo, casas, minimo] : {std::tuple{base_ + 3, 0, 1.0}, std::tuple{base_ + 4, 3, 0.01}}) {
    Clica("btnIncluirItem");
    Filho<QLineEdit>("edtCodProduto")->setText(QString::number(codigo));
    emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
    EXPECT_EQ(quantidade->decimals(), casas) << codigo;
    EXPECT_DOUBLE_EQ(quantidade->minimum(), minimo) << codigo;
    EXPECT_DOUBLE_EQ(quantidade->value(), 1);
    Clica("btnCancelarItem");
  }
  EXPECT_EQ(w.cdsItens.RecordCount(), 0);
  qv::os::InstallRoot::SetCaminho(raizAnterior);
}

// Price, quantity and discount typed into the items grid pass the panel's checks; a refusal puts
// the cell back, an accepted value prices the order again.
TEST_F(Form_Cadastro_PedidoTest, CellsOfTheItemsGridAreTypedIntoWithTheItemsChecks) {
  auto& w = Abre();
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  Item(base_ + 3, 3);
  auto* grade = Filho<QTableView>("cxGridItens");
  auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
  ASSERT_NE(modelo, nullptr);
  auto digita = [&](const char* campo, const char* valor) {
    const auto i = modelo->index(0, modelo->ColunaDoCampo(campo));
    EXPECT_TRUE(modelo->flags(i) & Qt::ItemIsEditable) << campo;
    modelo->setData(i, QString::fromLatin1(valor), Qt::EditRole);
    w.cdsItens.First();
  };
  auto linha = [&](const char* campo) { return w.cdsItens.FieldByName(campo).AsCurrency().ToString(); };
  EXPECT_FALSE(modelo->flags(modelo->index(0, modelo->ColunaDoCampo("NOMEPRODUTO"))) & Qt::ItemIsEditable);

  digita("QUANTIDADE", "4");
  EXPECT_EQ(linha("VALORLIQUIDO"), "200");
  EXPECT_EQ(w.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "200");
  EXPECT_EQ(w.QuantidadeProdutoPedido(caneta_), 4);
  // Ten in stock: eleven is refused and the cell keeps four.
  digita("QUANTIDADE", "11");
  EXPECT_TRUE(Disse("Sistema bloqueado para venda de produtos com estoque negativo.\r\nEstoque Atual do produto 10,00"));
  EXPECT_DOUBLE_EQ(w.cdsItens.FieldByName("QUANTIDADE").AsFloat(), 4);
  EXPECT_EQ(w.QuantidadeProdutoPedido(caneta_), 4);
  // A discount within the product's 30 % is taken; beyond it refused.
  digita("DESCONTO", "20");
  EXPECT_EQ(linha("VALORLIQUIDO"), "180");
  EXPECT_EQ(w.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "180");
  digita("DESCONTO", "70");
  EXPECT_TRUE(Disse("Desconto do Item maior que o permitido, desconto máximo é de: 30,00 % "));
  EXPECT_EQ(linha("DESCONTO"), "20");
  EXPECT_EQ(linha("VALORLIQUIDO"), "180");
  // A price of zero is refused.
  digita("VALORUNITARIO", "0");
  EXPECT_EQ(linha("VALORUNITARIO"), "50");

  Clica("btnSalvar");
  EXPECT_EQ(Pedido("(SELECT trim_scale(pei_vl_quantidade)::text || ':' || trim_scale(pei_vl_valorliquido)::text "
                   "FROM pedido_item WHERE pei_cd_pedido = ped_cd_pedido)"),
            "4:180");
}

// An order made from a consignment marks it in the order's own batch; a hand-over the user
// cancelled marks nothing when a later order is saved.
TEST_F(Form_Cadastro_PedidoTest, AConsignmentHandedOverIsMarkedByTheOrdersSaveOnly) {
  auto consignacao = [&] {
    return Owner("INSERT INTO consignacao (con_cd_empresa, con_cd_destinatario, con_cd_vendedor, con_cd_operador, "
                 "con_dt_emissao, con_fl_status, con_fl_statusfinanceiro, con_vl_valorbruto, con_vl_valorliquido) VALUES (" +
                 std::to_string(empresa_) + ", " + cliente_ + ", " + cliente_ +
                 ", 1, current_date, 'N', 'A', 50, 50) RETURNING con_cd_consignacao");
  };
  auto marca = [&](const std::string& k) {
    return Valor("SELECT coalesce(con_fl_geroupedido, '-') || ':' || coalesce(con_cd_pedido::text, '-') FROM consignacao "
                 "WHERE con_cd_consignacao = " + k);
  };
  const auto cancelada = consignacao();
  auto& w = Abre();
  Clica("BT_INSERIR");
  w.IncluindoViaConsignacao = true;
  w.vCodigoConsignacao = std::stoll(cancelada);
  ui_->answer(true);
  Clica("btnCancelar");
  EXPECT_FALSE(w.IncluindoViaConsignacao);

  const auto levada = consignacao();
  Clica("BT_INSERIR");
  w.IncluindoViaConsignacao = true;
  w.vCodigoConsignacao = std::stoll(levada);
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  Item(base_ + 3, 1);
  Clica("btnSalvar");
  EXPECT_EQ(marca(levada), "S:" + Pedido("ped_cd_pedido::text"));
  EXPECT_EQ(marca(cancelada), "-:-");

  // A consignment's hand-over cancelled: closing reopens the consignments, not the quotations.
  qv::core::gui::TRegistroJanelas::Registra<QWidget>("TForm_Cadastro_Consignacao");
  Clica("BT_INSERIR");
  w.IncluindoViaConsignacao = true;
  w.vCodigoConsignacao = std::stoll(cancelada);
  w.ReabreOrigem = true;
  ui_->answer(true);
  Clica("btnCancelar");
  janela_->setAttribute(Qt::WA_DeleteOnClose, false);
  janela_->close();
  bool reaberta = false;
  for (auto* j : QApplication::allWidgets())
    if (j->objectName() == QStringLiteral("Form_Cadastro_Consignacao")) {
      reaberta = true;
      j->close();
    }
  EXPECT_TRUE(reaberta);
}

// A product sold by grade: the picker opens for it, the grade chosen prices the row.
TEST_F(Form_Cadastro_PedidoTest, AnItemByGradeTakesTheChosenGradesPrice) {
  qv::core::gui::TRegistroJanelas::Registra<qv::registers::TForm_input_ProdutoGrade>("TForm_input_ProdutoGrade", false);
  const auto camiseta = Produto("CAMISETA", base_ + 6, "40.00");
  const auto grande = GradesPequenaGrande(camiseta);
  auto& w = Abre();
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  int abertas = 0;
  QTimer relogio;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    for (auto* j : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<qv::registers::TForm_input_ProdutoGrade*>(j); d && d->isVisible()) {
        ++abertas;
        ASSERT_TRUE(d->cdsProduto_Grade.Locate("DESCRICAO", {Variant("G")}));
        d->Selecionar();
      }
  });
  relogio.start(10);
  Clica("btnIncluirItem");
  Filho<QLineEdit>("edtCodProduto")->setText(QString::number(base_ + 6));
  emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
  relogio.stop();
  EXPECT_EQ(abertas, 1);
  EXPECT_EQ(w.cdsItens.FieldByName("GRADE").AsString(), grande);
  EXPECT_EQ(w.cdsItens.FieldByName("GRADEDESCRICAO").AsString(), "G");
  EXPECT_EQ(w.cdsItens.FieldByName("VALORUNITARIO").AsCurrency().ToString(), "52");
  EXPECT_EQ(w.cdsItens.FieldByName("CUSTOUNITARIO").AsCurrency().ToString(), "15");
  Clica("btnCancelarItem");
}

TEST_F(Form_Cadastro_PedidoTest, RefusalsKeepTheirTexts) {
  auto& w = Abre();
  w.ExibeAbaPesquisa(true);
  Foto("Form_Cadastro_Pedido-filtros");
  // The number filter needs a number.
  w.findChild<QCheckBox*>(QStringLiteral("chkFiltraNumeroPedido"))->setChecked(true);
  Clica("btnNovaPesquisa");
  EXPECT_NE(std::find_if(ui_->boxes().begin(), ui_->boxes().end(),
                         [](const auto& b) { return b.text.contains(QStringLiteral("Digite o número do pedido!")); }),
            ui_->boxes().end());
  // The locator filter needs a text too.
  w.findChild<QCheckBox*>(QStringLiteral("chkFiltrarLocalizador"))->setChecked(true);
  EXPECT_FALSE(w.findChild<QCheckBox*>(QStringLiteral("chkFiltraNumeroPedido"))->isChecked());
  Clica("btnNovaPesquisa");
  EXPECT_NE(std::find_if(ui_->boxes().begin(), ui_->boxes().end(),
                         [](const auto& b) { return b.text.contains(QStringLiteral("Digite o localizador do pedido!")); }),
            ui_->boxes().end());
  // An order without items is not saved; a new order is delivered from today on.
  Clica("BT_INSERIR");
  // (the editor's lowest date marks "no date": it is the day before, so no earlier date is taken)
  EXPECT_EQ(Filho<QDateEdit>("edtDataEntrega")->minimumDate(), QDate::currentDate().addDays(-1));
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Pedido sem itens!"));
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido WHERE ped_cd_empresa = " + std::to_string(empresa_)), "0");
  // A recipient change while an item carries its own discount is refused and the code returns.
  Item(base_ + 4, 1, QStringLiteral("1"));
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 9));
  EXPECT_TRUE(Disse("Existe um ou mais produtos com descontos individuais, alteração não permitida,  pois poderá "
                    "influenciar no valor final do item. Remova o desconto para efetuar a operação!"));
  EXPECT_EQ(w.cdsDados.FieldByName("CODIGOEXTERNO").AsInteger(), base_ + 2);
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");

  // Deleting the second of three rows renumbers the third as 2.
  Item(base_ + 3, 1);
  Item(base_ + 4, 1);
  ASSERT_EQ(w.cdsItens.RecordCount(), 3);
  Filho<QTableView>("cxGridItens")->setCurrentIndex(Filho<QTableView>("cxGridItens")->model()->index(1, 0));
  ui_->answer(true);
  Clica("btnExcluirItem");
  ASSERT_EQ(w.cdsItens.RecordCount(), 2);
  std::string ordens;
  for (w.cdsItens.First(); !w.cdsItens.Eof(); w.cdsItens.Next())
    ordens += w.cdsItens.FieldByName("ORDEMITEM").AsString() + w.cdsItens.FieldByName("NOMEPRODUTO").AsString() + " ";
  EXPECT_EQ(ordens, "1CADERNO 2CADERNO ");
  EXPECT_EQ(w.QuantidadeProdutoPedido(caneta_), 0);
}

TEST_F(Form_Cadastro_PedidoTest, TheLinkFilterNarrowsTheListAndTheStatusIsColoured) {
  const std::string e = std::to_string(empresa_);
  // Three orders: without link, with an NF-e and with an NFC-e, at progress statuses 2, 4 and 7.
  Owner("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_dt_emissao, ped_fl_status, "
        "ped_fl_statusfinanceiro, ped_vl_valorbruto, ped_vl_valorliquido, ped_cd_tipodocumento, ped_cd_status_andamento) "
        "SELECT " + e + ", n, " + cliente_ + ", current_date, 'N', 'N', 1, 1, n - 1, (ARRAY[2, 4, 7])[n] "
        "FROM generate_series(1, 3) n");
  auto& w = Abre();
  auto* vinculo = Filho<QComboBox>("rgVinculo");
  struct Caso {
    int indice;
    std::string numeros;
  };
  for (const auto& c : {Caso{0, "1 2 3 "}, Caso{1, "1 "}, Caso{2, "2 "}, Caso{3, "3 "}}) {
    vinculo->setCurrentIndex(c.indice);
    w.Pesquisar();
    std::string numeros;
    for (w.cdsPesquisa.First(); !w.cdsPesquisa.Eof(); w.cdsPesquisa.Next())
      numeros += w.cdsPesquisa.FieldByName("NUMEROPEDIDO").AsString() + " ";
    EXPECT_EQ(numeros, c.numeros) << vinculo->currentText().toStdString();
  }
  // A single recipient: refused while not looked up; by its code, its orders only.
  vinculo->setCurrentIndex(0);
  Owner("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_dt_emissao, ped_fl_status, "
        "ped_fl_statusfinanceiro, ped_vl_valorbruto, ped_vl_valorliquido) VALUES (" + e + ", 9, " + vendedor_ +
        ", current_date, 'N', 'N', 1, 1)");
  Filho<QCheckBox>("chkFiltrarDestinatarioUnico")->setChecked(true);
  EXPECT_THROW(w.Pesquisar(), qv::core::AppError);
  auto* unico = Filho<QLineEdit>("edtbtnCodExDestUnicoPesquisa");
  unico->setText(QString::number(base_ + 2));
  emit unico->returnPressed();
  EXPECT_EQ(Filho<QLineEdit>("edtNomeDestUnicoPesquisa")->text().toStdString(), "MERCADO BOA VISTA LTDA");
  w.Pesquisar();
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 3) << "order 9 is another person's";
  Filho<QCheckBox>("chkFiltraNumeroPedido")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("chkFiltrarDestinatarioUnico")->isChecked());
  EXPECT_TRUE(Filho<QLineEdit>("edtNomeDestUnicoPesquisa")->text().isEmpty());
  Filho<QCheckBox>("chkFiltraNumeroPedido")->setChecked(false);

  EXPECT_EQ(CorStatusAndamento(2), QColor(Qt::red));
  EXPECT_EQ(CorStatusAndamento(3), QColor(Qt::darkCyan));
  EXPECT_EQ(CorStatusAndamento(4), QColor(Qt::darkGreen));
  EXPECT_EQ(CorStatusAndamento(5), QColor(Qt::blue));
  EXPECT_FALSE(CorStatusAndamento(7).isValid());
  // The search grid paints through the colour rule.
  vinculo->setCurrentIndex(0);
  w.Pesquisar();
  EXPECT_NE(dynamic_cast<qv::core::gui::TCoresGrade*>(w.Grid()->itemDelegate()), nullptr);
  Foto("Form_Cadastro_Pedido-pesquisa-cores");

  // "Clonar" on the NF-e order: a new open order, unlinked, with the next number, not yet written.
  ASSERT_TRUE(w.cdsPesquisa.Locate("NUMEROPEDIDO", {Variant(2)}));
  auto* clonar = w.findChild<QAction*>(QStringLiteral("dxBarLargeButton4"));
  ASSERT_NE(clonar, nullptr);
  EXPECT_EQ(clonar->text().toStdString(), "Clonar");
  clonar->trigger();
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaDados());
  EXPECT_TRUE(w.cdsDados.FieldByName("NUMEROPEDIDO").IsNull()) << "the save draws it";
  EXPECT_TRUE(w.cdsDados.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(w.cdsDados.FieldByName("STATUSFINANCEIRO").AsString(), "N");
  EXPECT_EQ(w.cdsDados.FieldByName("GERARESTOQUEAOSALVAR").AsString(), "N");
  EXPECT_TRUE(w.cdsDados.FieldByName("TIPODOCUMENTO").IsNull());
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido WHERE ped_cd_empresa = " + e), "4");
}

// What the item code editor gets is the product's code or, when no product has it (or it is too long
// for a code), the barcode a scanner types: a 13-digit EAN and an 8-digit one both find their product.
TEST_F(Form_Cadastro_PedidoTest, AnItemIsEnteredByItsBarcode) {
  Owner("UPDATE produto SET pro_ds_codigobarras = '7891000315507' WHERE pro_cd_produto = " + std::to_string(caneta_));
  Owner("UPDATE produto SET pro_ds_codigobarras = '12345678' WHERE pro_cd_produto = " + std::to_string(caderno_));
  auto& w = Abre();
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioPedido", QString::number(base_ + 2));
  auto entra = [&](const QString& lido) {
    Clica("btnIncluirItem");
    Filho<QLineEdit>("edtCodProduto")->setText(lido);
    emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
  };
  struct Caso {
    const char* lido;
    std::int64_t produto;
    const char* nome;
  };
  for (const Caso& c : {Caso{"7891000315507", caneta_, "CANETA AZUL"}, Caso{"12345678", caderno_, "CADERNO"}}) {
    SCOPED_TRACE(c.lido);
    entra(QString::fromLatin1(c.lido));
    EXPECT_EQ(w.cdsItens.FieldByName("CODPRODUTO").AsInteger(), c.produto);
    EXPECT_EQ(w.cdsItens.FieldByName("NOMEPRODUTO").AsString(), c.nome);
    EXPECT_EQ(w.cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsInteger(), c.produto == caneta_ ? base_ + 3 : base_ + 4);
    Clica("btnSalvarItem");
  }
  ASSERT_EQ(w.cdsItens.RecordCount(), 2);
  // The product's own code still wins over a barcode made of the same digits.
  Owner("UPDATE produto SET pro_ds_codigobarras = '" + std::to_string(base_ + 3) + "' WHERE pro_cd_produto = " +
        std::to_string(caderno_));
  entra(QString::number(base_ + 3));
  EXPECT_EQ(w.cdsItens.FieldByName("CODPRODUTO").AsInteger(), caneta_);
  Foto("pedido_item_codigo_barras");
  Clica("btnCancelarItem");
  ui_->clear();
  entra(QStringLiteral("7890000000000"));
  EXPECT_TRUE(Disse("Produto não encontrado"));
  EXPECT_EQ(w.cdsItens.FieldByName("CODPRODUTO").AsInteger(), 0);
}

TEST_F(Form_Cadastro_PedidoTest, TheRecipientButtonPicksFromTheLookUp) {
  auto& w = Abre();
  Clica("BT_INSERIR");
  bool aberta = false;
  EscolheNaPesquisa(QStringLiteral("MERCADO BOA VISTA LTDA"), aberta);
  auto* botao = w.findChild<QAction*>(QStringLiteral("btnPesquisaDestinatario"));
  ASSERT_NE(botao, nullptr);
  botao->trigger();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MERCADO BOA VISTA LTDA");
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEVENDEDOR").AsString(), "JOAO VENDEDOR") << "the client's seller comes along";
  EXPECT_NE(w.findChild<QAction*>(QStringLiteral("btnPesquisaTransportador")), nullptr);
}

}  // namespace
}  // namespace qv::vendas
