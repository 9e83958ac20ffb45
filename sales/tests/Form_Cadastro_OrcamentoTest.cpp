// "Emissão de Orçamento", headless against the local application server: a quotation entered and
// priced with the quotation's rules, saved, refused where it must be, cloned, and turned into an
// order in the order window; saving that order captures it and deleting the order reopens it.
#include "sales/janelas/Form_Cadastro_Orcamento.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <vector>

#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Email.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "reports/Consulta.h"
#include "standins/Fakes.h"
#include "sales/Orcamento.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/ImpressaoOrcamento.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/tests/JanelaVendaTeste.h"
#include "stock/ControleEstoque.h"

namespace qv::vendas {
namespace {

using teste::TextoPdf;

using qv::data::Variant;

// Types into the quotation window's own controls and checks its datasets, the messages it shows
// and the rows it stores. SetUp gives the company a seller, a client with an address and two
// products in stock; Cabecalho and Item then enter a quotation, and Seleciona puts the search on a
// saved one for cloning, printing, mailing or turning into an order. People and products are typed
// by external code, base_ plus a small number, whereas farinha_ and acucar_ hold database keys for
// SQL and Locate. Messages, rows and stock left by one step of a test are what its later steps
// build on.
class Form_Cadastro_OrcamentoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_);
    vendedor_ = Pessoa("MARIA VENDEDORA", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("PADARIA SOL NASCENTE", base_ + 2, "pes_fl_cliente");
    // Besides the flag on the person, the client needs a row in cliente: the terms test links a
    // payment term to that row's key.
    Owner("INSERT INTO cliente (cli_cd_pessoa) VALUES (" + cliente_ + ")");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + cliente_ + ", 'RUA DO PAO', 7, 'CENTRO', 'SP', true)");
    // The figures serve the sums of the tests: three FARINHA cost 59.97, so ten per cent needs
    // rounding, and weigh 1.5.
    farinha_ = Produto("FARINHA", base_ + 3, "19.99", "0.5");
    acucar_ = Produto("ACUCAR", base_ + 4, "10.00", "1");
    // Leaves 5 FARINHA and 50 ACUCAR at the principal location. The small stock of FARINHA is what
    // the stock checks run into.
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{farinha_, principal_, 5});
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{acucar_, principal_, 50});
    // Two separate settings: the quotation validates stock and has a default note, and the order
    // does not accept negative stock. Some tests replace the quotation's settings and keep the
    // order's.
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_orcamento, emc_tx_pedido) VALUES (" + e +
          ", '{\"observacaopadrao\":\"Validade 10 dias\",\"validaestoqueorcamento\":\"S\"}', "
          "'{\"permitevendaestoqnegativo\":\"N\"}')");
  }
  // Closes all order and quotation windows, not just janela_: a test may call Abre twice, and
  // GerarPedido opens an order window of its own.
  void TearDown() override {
    // Deleting one window can take others with it, so the list is held as guarded pointers first.
    std::vector<QPointer<QWidget>> janelas;
    for (auto* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm_Cadastro_Pedido*>(w) || qobject_cast<TForm_Cadastro_Orcamento*>(w)) janelas.emplace_back(w);
    // A window already destroyed along with another one leaves a null pointer here, and deleting
    // null does nothing.
    for (auto& w : janelas) delete w.data();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_; }

  // Inserts an active product with cost 1 and a maximum discount of 30 per cent, and returns its
  // database key. The overload below shares the name but types an external code into the window.
  std::int64_t Produto(const char* nome, std::int64_t codigo, const char* preco, const char* peso) {
    return std::stoll(Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, ") +
                            "pro_vl_custo, pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, "
                            "pro_vl_percdescontomaximo, pro_vl_peso, pro_vl_percentreducaobc) VALUES ('" + nome +
                            "', " + std::to_string(codigo) + ", " + preco + ", 1, " +
                            std::to_string(sessao_->IDRede()) + ", 'S', 0, 'N', 30, " + peso +
                            ", 0) RETURNING pro_cd_produto"));
  }

  // Opens a new window and makes it the one Janela returns. A window opened earlier in the test
  // stays alive until TearDown.
  TForm_Cadastro_Orcamento& Abre() {
    janela_ = new TForm_Cadastro_Orcamento();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // Opens the item panel and enters the product by external code. The item is not added until
  // btnSalvarItem is clicked.
  void Produto(std::int64_t codigo) {
    Clica("btnIncluirItem");
    Filho<QLineEdit>("edtCodProduto")->setText(QString::number(codigo));
    emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
  }
  // setValue does not emit editingFinished, so leaving the box is signalled by hand, even when the
  // number stays the same; one test needs exactly that case.
  void Quantidade(double q) {
    Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(q);
    emit Filho<QDoubleSpinBox>("edtQtdProduto")->editingFinished();
  }
  // Takes the text as a user would type it, either a percentage such as "10%" or an amount such as
  // "5".
  void Desconto(const QString& d) {
    auto* e = Filho<QLineEdit>("edtDescontoItem");
    e->setText(d);
    emit e->editingFinished();
  }
  // Enters a whole item. The discount comes after the quantity because a change of quantity resets
  // it to zero; with an empty text the discount box is not touched.
  void Item(std::int64_t codigo, double quantidade, const QString& desconto = {}) {
    Produto(codigo);
    Quantidade(quantidade);
    if (!desconto.isEmpty()) Desconto(desconto);
    Clica("btnSalvarItem");
  }
  // Starts a new quotation for the client and seller of SetUp, both typed by external code.
  void Cabecalho() {
    Clica("BT_INSERIR");
    Digita("edtbtnCodDestinatarioOrcamento", QString::number(base_ + 2));
    Digita("edtbtnCodFuncionarioOrcamento", QString::number(base_ + 1));
  }
  // Searches all recorded boxes for the text, whole or as a part, including those from earlier
  // steps of the test.
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString() == texto || b.text.contains(QString::fromStdString(texto))) return true;
    return false;
  }
  // Reads one value from the company's newest quotation. `coluna` may be any SQL expression, even
  // a subquery, and `extra` is appended to the WHERE clause, so it has to begin with " AND".
  std::string Orcamento(const std::string& coluna, const std::string& extra = {}) {
    return Valor("SELECT " + coluna + " FROM orcamento WHERE orc_cd_empresa = " + std::to_string(empresa_) + extra +
                 " ORDER BY orc_cd_orcamento DESC LIMIT 1");
  }
  // Runs an entry of "Opções Orçamento".
  void Aciona(const char* nome) {
    auto* a = Janela()->findChild<QAction*>(QString::fromLatin1(nome));
    // A fatal failure inside a helper returns from the helper alone; the calling test goes on.
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  // Selects the search row of quotation `numero`.
  void Seleciona(TForm_Cadastro_Orcamento& w, int numero) {
    // Searching again first makes sure a quotation saved a moment ago is listed. The row found is
    // the one that cloning, printing, deletion and GerarPedido then work on.
    w.Pesquisar();
    ASSERT_TRUE(w.cdsPesquisa.Locate("NUMEROORCAMENTO", {Variant(numero)}));
  }

  QPointer<TForm_Cadastro_Orcamento> janela_;
  // Database keys, unlike the codes typed in the window, which are base_ + 3 and base_ + 4.
  std::int64_t farinha_ = 0, acucar_ = 0;
};

// The client comes from the person search opened by its button; the client's and the seller's hints
// (on their names) tell contact and address, and are empty while there is nobody.
TEST_F(Form_Cadastro_OrcamentoTest, TheClientIsPickedInTheSearchAndTheHintsTellContactAndAddress) {
  Owner("UPDATE pessoa SET pes_ds_telefone1 = '1133334444' WHERE pes_cd_pessoa = " + cliente_);
  Owner("UPDATE pessoa_endereco SET end_ds_cep = '01001000', end_ds_complementoendereco = 'FUNDOS' "
        "WHERE end_cd_pessoa = " + cliente_);
  // SetUp gives an address to the client alone, so the seller gets one here. No telephone is set
  // for the seller, hence the empty contact in the second hint.
  Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
        "end_ds_cep, end_fl_endereco_principal) VALUES (" + vendedor_ + ", 'AV. BRASIL', 900, 'JARDIM', 'RJ', "
        "'20040002', true)");
  auto& w = Abre();
  Clica("BT_INSERIR");
  EXPECT_EQ(w.HintDestinatario(), "");
  EXPECT_EQ(w.HintFuncionario(), "");
  bool aberta = false;
  // Arranged before the action is triggered, since the chosen client is expected as soon as
  // trigger returns.
  EscolheNaPesquisa(QStringLiteral("PADARIA SOL NASCENTE"), aberta);
  w.findChild<QAction*>(QStringLiteral("btnPesquisaDestinatario"))->trigger();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "PADARIA SOL NASCENTE");
  // Lines are parted by CR and LF with none after the last. The address rows name no town, so that
  // label stays with nothing behind it, and the postal code is shown as stored.
  const std::string cliente =
      "-Contato: 1133334444\r\n-LOGRADOURO: RUA DO PAO\r\n-Número: 7\r\n-Bairro: CENTRO\r\n-Complemento: FUNDOS\r\n"
      "-Municipio: \r\n-CEP: 01001000\r\n-UF: SP";
  EXPECT_EQ(w.HintDestinatario(), cliente);
  EXPECT_EQ(Filho<QWidget>("edtNomeDestinatario")->toolTip().toStdString(), cliente);
  Digita("edtbtnCodFuncionarioOrcamento", QString::number(base_ + 1));
  EXPECT_EQ(w.HintFuncionario(),
            "-Contato: \r\n-LOGRADOURO: AV. BRASIL\r\n-Número: 900\r\n-Bairro: JARDIM\r\n-Complemento: \r\n"
            "-Municipio: \r\n-CEP: 20040002\r\n-UF: RJ");
  EXPECT_EQ(w.HintDestinatario(), cliente) << "the seller's look-up leaves the client's hint";
  Foto("orcamento_cliente_pesquisa");
  ui_->answer(true);
  Clica("btnCancelar");
}

TEST_F(Form_Cadastro_OrcamentoTest, AQuotationIsEnteredPricedAndSaved) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Orcamento"));
  // An existing quotation numbered 41 makes the window propose 42, which tells the company's next
  // number from a plain start at 1.
  Owner("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_fl_status) VALUES (" +
        std::to_string(empresa_) + ", 41, 'A')");
  auto& w = Abre();
  EXPECT_EQ(w.windowTitle().toStdString(), "Emissão de Orçamento");
  Clica("BT_INSERIR");
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaDados());
  EXPECT_EQ(w.cdsDados.FieldByName("NUMEROORCAMENTO").AsInteger(), 42);
  EXPECT_EQ(w.cdsDados.FieldByName("STATUS").AsString(), "A");
  // A new quotation starts on term payment; in the last test choosing "À Vista" turns this value
  // into 0.
  EXPECT_EQ(w.cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), 1);
  EXPECT_EQ(w.cdsDados.FieldByName("OBSERVACAO").AsString(), "Validade 10 dias");
  // Client and seller are still missing too, yet the message is the one about items; the required
  // fields are reported further down, once there are items.
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Orçamento sem itens!"));
  Digita("edtbtnCodDestinatarioOrcamento", QString::number(base_ + 2));
  EXPECT_EQ(w.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "PADARIA SOL NASCENTE");

  // "10%" on 3 × 19.99 is 6.00; a typed value is taken as it is.
  Produto(base_ + 3);
  Quantidade(3);
  Desconto(QStringLiteral("10%"));
  // Ten per cent of 59.97 is 5.997, rounded to 6.00. ToString drops trailing zeros, so it reads
  // "6".
  EXPECT_EQ(w.cdsItens.FieldByName("DESCONTO").AsCurrency().ToString(), "6");
  Desconto(QStringLiteral("5"));
  EXPECT_EQ(w.cdsItens.FieldByName("DESCONTO").AsCurrency().ToString(), "5");
  // A changed quantity drops the discount; a price edit closes the discount editor.
  Quantidade(3);
  EXPECT_EQ(w.cdsItens.FieldByName("DESCONTO").AsCurrency().ToString(), "5");
  Quantidade(2);
  EXPECT_EQ(w.cdsItens.FieldByName("DESCONTO").AsCurrency().ToString(), "0");
  Quantidade(3);
  Digita("edtPrecoProduto", QStringLiteral("18,00"));
  EXPECT_FALSE(Filho<QLineEdit>("edtDescontoItem")->isEnabled());
  // The list price is typed back before the discount is given, because an edited price closes the
  // discount box. The net value after saving the item shows that the percentage was taken.
  Digita("edtPrecoProduto", QStringLiteral("19,99"));
  Desconto(QStringLiteral("10%"));
  EXPECT_EQ(w.cdsItens.FieldByName("VALORUNITARIO").AsCurrency().ToString(), "19.99");
  // The stock shown is the principal location's.
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text().toStdString(), "5,00");
  Clica("btnSalvarItem");
  ASSERT_EQ(w.cdsItens.RecordCount(), 1);
  // 59.97 less the discount of 6.00.
  EXPECT_EQ(w.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "53.97");

  // Validated stock: 5 in stock and 3 already quoted leave 2,00, and 3 more are refused.
  Produto(base_ + 3);
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text().toStdString(), "2,00");
  Quantidade(3);
  Clica("btnSalvarItem");
  EXPECT_TRUE(Disse("Não é possível gravar item, pois o estoque está ou ficará negativo.\r\nEstoque Atual do produto "
                    "2,00"));
  // While the panel is open the quotation is not saved.
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Existe um item em edição confirme ou cancele para continuar!"));
  Clica("btnCancelarItem");
  // A client change is refused while an item carries its own discount.
  Digita("edtbtnCodDestinatarioOrcamento", QString::number(base_ + 9));
  EXPECT_TRUE(Disse("Existe um ou mais produtos com descontos individuais"));
  EXPECT_EQ(w.cdsDados.FieldByName("CODIGOEXTERNO").AsInteger(), base_ + 2);

  // The same product entered twice makes two items, which gives the three counted below.
  Item(base_ + 4, 1);
  Item(base_ + 4, 1);
  // A quotation discount above the gross is refused; 10.00 over three items spreads exactly.
  Digita("edtDescontoOrcamento", QStringLiteral("1000"));
  EXPECT_TRUE(Disse("Valor de desconto maior que o valor bruto do orçamento!"));
  Digita("edtDescontoOrcamento", QStringLiteral("10"));
  // However the shares of the three items are rounded, they must add up to the 10 typed; otherwise
  // the items and the quotation's total would no longer agree.
  EXPECT_EQ(qv::data::Currency::Parse(w.cdsItens.Soma("DESCONTOORCAMENTOITEM").AsString())->ToString(), "10");
  Foto("Form_Cadastro_Orcamento-dados");

  // Without a seller the save is refused and the quotation stays open with its items.
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Obrigatório(s) preenchimento do(s) Campo(s):\r"));
  EXPECT_TRUE(Disse("Código Vendedor"));
  EXPECT_EQ(w.PageControl()->currentWidget(), w.AbaDados());
  EXPECT_EQ(w.cdsItens.RecordCount(), 3);
  Digita("edtbtnCodFuncionarioOrcamento", QString::number(base_ + 1));
  Clica("btnSalvar");
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaPesquisa());
  EXPECT_EQ(Orcamento("orc_cd_numeroorcamento::text || orc_fl_status"), "42A");
  // 59.97 for FARINHA and 20.00 for two ACUCAR make 79.97 gross; less 6.00 on the item and 10.00
  // on the quotation, that leaves 63.97.
  EXPECT_EQ(Orcamento("orc_vl_valorliquido::text"), "63.97");
  EXPECT_EQ(Orcamento("(SELECT count(*) FROM orcamento_item WHERE ori_cd_orcamento = orc_cd_orcamento)"), "3");
  Foto("Form_Cadastro_Orcamento-pesquisa");

  // The next quotation of the window starts with its own stock figures.
  Cabecalho();
  Produto(base_ + 3);
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text().toStdString(), "5,00");
}

TEST_F(Form_Cadastro_OrcamentoTest, GerarPedidoFillsTheOrderWhoseSaveCapturesTheQuotation) {
  auto& w = Abre();
  Cabecalho();
  Item(base_ + 3, 3);
  Item(base_ + 4, 2);
  Clica("btnSalvar");
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaPesquisa());
  // Read before cloning, because Orcamento returns the newest quotation and after the clone is
  // saved that is no longer this one.
  const int numero = std::stoi(Orcamento("orc_cd_numeroorcamento::text"));

  // A clone is a new open quotation with a new number.
  Seleciona(w, numero);
  // The clone opens as an unsaved quotation: it has its number already, but CODIGO stays null
  // until it is stored.
  w.Clonar();
  EXPECT_EQ(w.cdsDados.FieldByName("NUMEROORCAMENTO").AsInteger(), numero + 1);
  EXPECT_TRUE(w.cdsDados.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(w.cdsItens.RecordCount(), 2);
  Clica("btnSalvar");
  // Two items for the original and two for the clone, so the clone copied its items and did not
  // take them over.
  EXPECT_EQ(Valor("SELECT count(*) FROM orcamento_item i JOIN orcamento o ON o.orc_cd_orcamento = i.ori_cd_orcamento "
                  "WHERE o.orc_cd_empresa = " + std::to_string(empresa_)),
            "4");

  // The original is selected again, as the clone is by now the newest in the list.
  Seleciona(w, numero);
  // Returns the order window filled from the quotation, or null when the order is refused, as the
  // captured quotation below shows.
  auto* pedido = w.GerarPedido();
  ASSERT_NE(pedido, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(pedido->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "PADARIA SOL NASCENTE");
  EXPECT_EQ(pedido->cdsDados.FieldByName("NOMEVENDEDOR").AsString(), "MARIA VENDEDORA");
  ASSERT_EQ(pedido->cdsItens.RecordCount(), 2);
  pedido->cdsItens.First();
  // Three FARINHA of 0.5 each. The items are expected in the order they were quoted.
  EXPECT_DOUBLE_EQ(pedido->cdsItens.FieldByName("PESOTOTALITEM").AsFloat(), 1.5);
  EXPECT_EQ(pedido->cdsItens.FieldByName("ALTERA_ESTOQUE").AsString(), "N");
  EXPECT_EQ(pedido->cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "79.97");
  // The order window is not the one Janela returns, so its button is looked up in that window
  // itself.
  pedido->findChild<QAbstractButton*>(QStringLiteral("btnSalvar"))->click();
  // The highest order key of the company is the order saved just above.
  const std::string codPedido = Valor("SELECT max(ped_cd_pedido) FROM pedido WHERE ped_cd_empresa = " +
                                      std::to_string(empresa_));
  // The number is given because the clone is newer than the quotation captured here. The stored
  // row must hold status C and the key of the new order.
  EXPECT_EQ(Orcamento("orc_fl_status || ' ' || orc_cd_codpedido", " AND orc_cd_numeroorcamento = " +
                                                                      std::to_string(numero)),
            "C " + codPedido);

  // Captured: no edit, no delete, no second order.
  auto& w2 = Abre();
  Seleciona(w2, numero);
  EXPECT_EQ(w2.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Capturado");
  EXPECT_GT(w2.cdsPesquisa.FieldByName("NUMEROPEDIDO").AsInteger(), 0);
  // Editing a captured quotation still opens it, but for reading: Save is disabled and the status
  // says so. CancelaEdicao leaves that state before the next search.
  Clica("BT_EDITAR");
  EXPECT_TRUE(Disse("Orçamento já Capturado.\r\nAlteração não permitida."));
  EXPECT_FALSE(Filho<QAbstractButton>("btnSalvar")->isEnabled());
  EXPECT_EQ(w2.Status().toStdString(), "Somente Consulta");
  w2.CancelaEdicao();
  Seleciona(w2, numero);
  EXPECT_FALSE(w2.Excluir());
  EXPECT_TRUE(Disse("Orçamento já capturado. Exclusão não permitida."));
  EXPECT_EQ(w2.GerarPedido(), nullptr);
  EXPECT_TRUE(Disse("Orçamento já capturado. Não é possível gerar pedido."));

  // Deleting the order reopens it.
  TPedido apagar;
  // The order is read by key and deleted through its own class, with no window involved, so the
  // reopening does not depend on the order window.
  ASSERT_TRUE(apagar.Read(codPedido));
  apagar.Apagar();
  // The order key goes back to 0 and not to null; a null would make the whole concatenated text
  // null.
  EXPECT_EQ(Orcamento("orc_fl_status || ' ' || orc_cd_codpedido", " AND orc_cd_numeroorcamento = " +
                                                                      std::to_string(numero)),
            "A 0");
}

// The order made from a quotation keeps the grade an item was quoted in, with its texts; an item
// without grade stays without one.
TEST_F(Form_Cadastro_OrcamentoTest, TheOrderKeepsTheGradeOfEachQuotedItem) {
  // The grade window has to be known by name before an item with grades is entered, because the
  // quotation window opens it while the product is being typed.
  qv::core::gui::TRegistroJanelas::Registra<qv::registers::TForm_input_ProdutoGrade>("TForm_input_ProdutoGrade", false);
  const auto camiseta = Produto("CAMISETA", base_ + 6, "40.00", "0.2");
  const auto grande = GradesPequenaGrande(camiseta);
  // Stock is entered for the large grade itself, not for the product as a whole.
  Owner("INSERT INTO estoque_grade (esg_cd_produto_grade, esg_cd_local_estoque, esg_vl_quantidade) VALUES (" + grande +
        ", " + std::to_string(principal_) + ", 10)");
  auto& w = Abre();
  Cabecalho();
  Item(base_ + 4, 2);
  // Entering the product waits for the grade window to be answered, so nothing after Item could
  // run meanwhile. The timer fires inside that wait, looks for a visible grade window and picks
  // "G" in it.
  QTimer relogio;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    for (auto* j : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<qv::registers::TForm_input_ProdutoGrade*>(j); d && d->isVisible()) {
        ASSERT_TRUE(d->cdsProduto_Grade.Locate("DESCRICAO", {Variant("G")}));
        d->Selecionar();
      }
  });
  // It repeats every 10 milliseconds because the moment the window appears is not known. It is
  // stopped once Item returns so that it does not act on later steps.
  relogio.start(10);
  Item(base_ + 6, 1);
  relogio.stop();
  Clica("btnSalvar");
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaPesquisa()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");

  Seleciona(w, std::stoi(Orcamento("orc_cd_numeroorcamento::text")));
  auto* pedido = w.GerarPedido();
  ASSERT_NE(pedido, nullptr) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  auto& itens = pedido->cdsItens;
  ASSERT_EQ(itens.RecordCount(), 2);
  // Items are located by the product's database key. Without a grade the order's item holds 0 and
  // an empty description.
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {Variant(acucar_)}));
  EXPECT_EQ(itens.FieldByName("GRADE").AsInteger(), 0);
  EXPECT_EQ(itens.FieldByName("GRADEDESCRICAO").AsString(), "");
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {Variant(camiseta)}));
  EXPECT_EQ(itens.FieldByName("GRADE").AsString(), grande);
  EXPECT_EQ(itens.FieldByName("GRADEDESCRICAO").AsString(), "G");
  // The product itself costs 40.00, so 52 can only come from the grade and was carried over with
  // it.
  EXPECT_EQ(itens.FieldByName("VALORUNITARIO").AsCurrency().ToString(), "52");
}

// A Simples Nacional company quoting an item of CSOSN 500 (key 4) with a 40 % MVA to a client of its
// own state (18 % both ways): 100.00 gives an ST base of 140.00 and 7.20 of ICMS-ST; a product with a
// zeroed reduction carries none.
TEST_F(Form_Cadastro_OrcamentoTest, AnItemUnderStCarriesTheEstimatedIcmsSt) {
  Empresa("SP", "3");
  const std::string rede = std::to_string(sessao_->IDRede());
  // The margin hangs on NCM key 9001 for this network and company; the products below are tied to
  // it through pro_cd_ncm.
  Owner("INSERT INTO ncm_mva (ncv_cd_ncm, ncv_vl_mva, ncv_cd_rede, ncv_cd_empresa) VALUES (9001, 40, " + rede + ", " +
        std::to_string(empresa_) + ")");
  // One product to quote: `zerada` goes into its zeroed-reduction flag and `st` is the tax
  // expected on its item.
  struct Caso {
    const char* nome;
    int codigo;
    const char* zerada;
    const char* st;
  };
  auto& w = Abre();
  Cabecalho();
  // For CERVEJA the base is 100.00 × 1.40 = 140.00; 18 per cent of it is 25.20, and less the 18.00
  // of the company's own ICMS that leaves 7.20. REFRIGERANTE differs just in the flag and gives 0.
  for (const Caso& c : {Caso{"CERVEJA", 7, "N", "7.2"}, Caso{"REFRIGERANTE", 8, "S", "0"}}) {
    SCOPED_TRACE(c.nome);
    const auto produto = Produto(c.nome, base_ + c.codigo, "100.00", "1");
    Owner(std::string("UPDATE produto SET pro_cd_csosn = 4, pro_cd_ncm = 9001, pro_fl_perredbczerada = '") + c.zerada +
          "' WHERE pro_cd_produto = " + std::to_string(produto));
    // The quotation's settings validate stock, so without these units the item would be refused
    // before any tax could be checked.
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{produto, principal_, 5});
    Item(base_ + c.codigo, 1);
    ASSERT_TRUE(w.cdsItens.Locate("CODPRODUTO", {Variant(produto)}));
    EXPECT_EQ(w.cdsItens.FieldByName("VALORICMSST").AsCurrency().ToString(), c.st);
  }
  // The quotation's total is the sum over both items, 7.2 + 0.
  EXPECT_EQ(w.cdsDados.FieldByName("VALORICMSST").AsCurrency().ToString(), "7.2");
  Foto("orcamento_icms_st");
}

// An order being typed in the open order window is not cancelled by "Gerar Pedido" without asking:
// No keeps it as it was and nothing is handed over; Yes lets it go and the quotation fills the window.
TEST_F(Form_Cadastro_OrcamentoTest, GerarPedidoAsksBeforeCancellingTheOrderBeingTyped) {
  auto& w = Abre();
  Cabecalho();
  Item(base_ + 4, 2);
  Clica("btnSalvar");
  const int numero = std::stoi(Orcamento("orc_cd_numeroorcamento::text"));
  // A client other than the quotation's, so the name in the order window tells whose data it
  // holds.
  const std::string outro = Pessoa("CLIENTE DO BALCAO", base_ + 5, "pes_fl_cliente");
  Owner("INSERT INTO cliente (cli_cd_pessoa) VALUES (" + outro + ")");

  // Opened by its registered name before the quotation asks for it, so GerarPedido finds an order
  // window already in use.
  QWidget* aberta = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(aberta, "TForm_Cadastro_Pedido"));
  auto* pedido = qobject_cast<TForm_Cadastro_Pedido*>(aberta);
  ASSERT_NE(pedido, nullptr);
  pedido->findChild<QAbstractButton*>(QStringLiteral("BT_INSERIR"))->click();
  auto* destinatario = pedido->findChild<QLineEdit*>(QStringLiteral("edtbtnCodDestinatarioPedido"));
  // Typing done by hand, since this is not the window of Janela. setText clears the box's modified
  // mark, so the mark is set after it and before editingFinished is sent; the other order would
  // leave the box looking untouched.
  destinatario->setText(QString::number(base_ + 5));
  destinatario->setModified(true);
  emit destinatario->editingFinished();
  ASSERT_EQ(pedido->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "CLIENTE DO BALCAO") << mensagens_;
  const QString pergunta =
      QStringLiteral("O pedido em digitação ainda não foi gravado e será perdido.\rDeseja continuar?");

  // Emptied so that the count of one box below covers the question alone, with no further message
  // after the No.
  ui_->clear();
  ui_->answer(false);
  Seleciona(w, numero);
  EXPECT_EQ(w.GerarPedido(), nullptr);
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().front().text, pergunta);
  EXPECT_EQ(ui_->boxes().size(), 1u);
  // After the No the order is still being typed for its own client and not marked as coming from a
  // quotation, and the quotation stays open.
  EXPECT_TRUE(pedido->Incluindo);
  EXPECT_FALSE(pedido->IncluindoViaOrcamento);
  EXPECT_EQ(pedido->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "CLIENTE DO BALCAO");
  EXPECT_EQ(destinatario->text(), QString::number(base_ + 5));
  EXPECT_EQ(Orcamento("orc_fl_status"), "A");
  FotoPergunta(*pedido, ui_->boxes().front(), "orcamento-pedido-pergunta");

  ui_->clear();
  ui_->answer(true);
  Seleciona(w, numero);
  // The window already open is used again; no second order window is made.
  EXPECT_EQ(w.GerarPedido(), pedido);
  // An empty list is handled first because front() on it would be undefined behaviour.
  EXPECT_EQ(ui_->boxes().empty() ? QString() : ui_->boxes().front().text, pergunta);
  EXPECT_TRUE(pedido->IncluindoViaOrcamento);
  EXPECT_EQ(pedido->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "PADARIA SOL NASCENTE");
  EXPECT_EQ(pedido->cdsItens.RecordCount(), 1);
}

TEST_F(Form_Cadastro_OrcamentoTest, TermsOfferedAreTheStandardOnesAndTheClientsOwn) {
  const std::string e = std::to_string(empresa_);
  // Two terms of the same company and payment form: the standard one carries 'S', and the other is
  // 'N' and reaches the client through cliente_prazo.
  const std::string padrao = Owner("INSERT INTO prazo (pra_ds_descricao, pra_fl_padrao, pra_cd_empresa, "
                                   "pra_cd_formapagamento) VALUES ('30 DIAS', 'S', " + e + ", 4) RETURNING pra_cd_prazo");
  const std::string proprio = Owner("INSERT INTO prazo (pra_ds_descricao, pra_fl_padrao, pra_cd_empresa, "
                                    "pra_cd_formapagamento) VALUES ('30/60 PADARIA', 'N', " + e +
                                    ", 4) RETURNING pra_cd_prazo");
  // The link needs the key of the cliente row, which is looked up from the person's key.
  Owner("INSERT INTO cliente_prazo (clp_cd_cliente, clp_cd_prazo) SELECT cli_cd_cliente, " + proprio +
        " FROM cliente WHERE cli_cd_pessoa = " + cliente_);
  auto& w = Abre();
  // Joins description and standard flag with nothing between them, so "30 DIAS" with flag S reads
  // "30 DIASS;".
  auto descricoes = [&] {
    std::string r;
    for (w.cdsPrazo.First(); !w.cdsPrazo.Eof(); w.cdsPrazo.Next())
      r += w.cdsPrazo.FieldByName("DESCRICAO").AsString() + w.cdsPrazo.FieldByName("PADRAO").AsString() + ";";
    return r;
  };
  // No client is chosen yet, so the client's own term must not be offered.
  EXPECT_EQ(descricoes(), "30 DIASS;");
  Cabecalho();
  EXPECT_EQ(descricoes(), "30 DIASS;30/60 PADARIAN;");
  Clica("BT_INSERIR");
  EXPECT_EQ(descricoes(), "30 DIASS;") << "a new quotation drops the last client's terms";
}

TEST_F(Form_Cadastro_OrcamentoTest, NegativeStockBlocksTheOrderAndListsTheProducts) {
  // Empty settings switch off the quotation's stock validation, so 8 FARINHA with 5 in stock can
  // be quoted at all. The order's setting from SetUp still forbids negative stock, and that is
  // what stops the conversion.
  Owner("UPDATE empresa_configuracao SET emc_tx_orcamento = '{}' WHERE emc_cd_empresa = " + std::to_string(empresa_));
  auto& w = Abre();
  Cabecalho();
  Item(base_ + 3, 8);
  Clica("btnSalvar");
  Seleciona(w, std::stoi(Orcamento("orc_cd_numeroorcamento::text")));
  EXPECT_EQ(w.GerarPedido(), nullptr);
  // The product is named by its external code, the one users type, and not by its key.
  EXPECT_TRUE(Disse("O(s) Produto(s) abaixo não apresenta(m) estoque para a conversão. Favor corrigir para "
                    "prosseguir:\r * " + std::to_string(base_ + 3) + " - FARINHA\r"));
}

TEST_F(Form_Cadastro_OrcamentoTest, ThreeLayoutsPrintTheQuotationAndTheChosenOneBecomesAPdf) {
  auto& w = Abre();
  Cabecalho();
  Item(base_ + 3, 3, QStringLiteral("10%"));
  Item(base_ + 4, 2);
  Digita("edtDescontoOrcamento", QStringLiteral("4"));
  Clica("btnSalvar");
  ASSERT_EQ(w.PageControl()->currentWidget(), w.AbaPesquisa());
  const int numero = std::stoi(Orcamento("orc_cd_numeroorcamento::text"));
  Seleciona(w, numero);

  QTemporaryDir dir;
  // The print hooks and the install root are shared by the process; both are kept here and
  // restored at the end of the test.
  const auto saidaAnterior = SaidaImpressaoPedido();
  const auto raizAnterior = qv::os::InstallRoot::Caminho();
  // Points the install root at the temporary folder, so the folder proposed for PDFs lies there
  // too.
  qv::os::InstallRoot::SetCaminho(dir.path().toStdString());
  std::string mostrado, proposto;
  // Takes the place of showing the print and writes a PDF whose text can be searched. The same
  // file is overwritten by each layout.
  SaidaImpressaoPedido().mostra = [&](const std::vector<const report::Report*>& r, const std::string&) {
    mostrado = dir.filePath("mostrado.pdf").toStdString();
    report::RenderPdf(r, mostrado);
  };
  // Takes the place of the save dialog: notes the proposed path and answers with another, so the
  // test can tell the two apart.
  SaidaImpressaoPedido().salvarComo = [&](const std::string& sugestao) {
    proposto = sugestao;
    return dir.filePath("escolhido.pdf").toStdString();
  };
  // An action of the print menu with the texts its layout must contain and those it must leave
  // out.
  struct Caso {
    const char* botao;
    std::vector<std::string> presentes, ausentes;
  };
  const Caso casos[] = {
      {"btnImprimir",
       {"Orçamento", "Nº Orçamento:", "Vendedor:", "MARIA VENDEDORA", "PADARIA SOL NASCENTE", "RUA DO PAO", "FARINHA",
        "Vl Unitário", "Desc Orc Item", "Valor Desconto:", "Aberto", "Validade 10 dias"},
       {"Via da Empresa"}},
      {"btnImprimirViaDupla", {"Via do Cliente", "Via da Empresa", "Form. pag.", "ACUCAR"}, {"Vendedor:"}},
      {"btnImprimirSemValorItem", {"Quantidade", "FARINHA", "Valor Líquido:"}, {"Vl Unitário", "Desc. Item"}},
  };
  for (const auto& c : casos) {
    // Answers the question about writing a PDF, which the print asks within the same call.
    ui_->answer(false);
    Aciona(c.botao);
    const auto texto = TextoPdf(mostrado);
    for (const auto& t : c.presentes) EXPECT_NE(texto.find(t), std::string::npos) << c.botao << ": " << t << "\n" << texto;
    for (const auto& t : c.ausentes) EXPECT_EQ(texto.find(t), std::string::npos) << c.botao << ": " << t;
    EXPECT_TRUE(proposto.empty()) << "No to the PDF question asks no file";
  }
  // Totals of the quotation: 59.97 + 20.00 gross, 6.00 + 4.00 off.
  const auto texto = TextoPdf(mostrado);
  EXPECT_NE(texto.find("79,97"), std::string::npos) << texto;
  EXPECT_NE(texto.find("10,00"), std::string::npos);
  // Yes: the PDF is proposed in the install root's quotation folder and written where chosen.
  ui_->answer(true);
  Aciona("btnImprimir");
  EXPECT_NE(proposto.find("Arquivos/Orçamento/PDF/Orç." + std::to_string(numero) + "-PADARIA SOL NASCENTE.pdf"),
            std::string::npos)
      << proposto;
  // The file is at the path chosen in the dialog, not at the one proposed.
  EXPECT_NE(TextoPdf(dir.filePath("escolhido.pdf").toStdString()).find("FARINHA"), std::string::npos);
  {
    qv::data::DataSet cds;
    // Builds the report from a dataset of its own, without the window; the first field of the
    // search row is the quotation's key.
    ASSERT_TRUE(qv::reports::TConsulta().ImprimirOrcamento(cds, w.cdsPesquisa.Fields(0).AsInteger()));
    report::RenderImages(MontaImpressaoOrcamento(cds, TLayoutOrcamento::pprImpressao).front(), 96)
        .front()
        .save(QStringLiteral(QV_SALES_ARTEFACTS "/Orcamento-impressao.png"));
  }

  // A key that no longer exists prints nothing.
  Owner("DELETE FROM orcamento WHERE orc_cd_empresa = " + std::to_string(empresa_) +
        " AND orc_cd_numeroorcamento = " + std::to_string(numero));
  // Emptied so that the path of an earlier print cannot pass for a new one.
  mostrado.clear();
  Aciona("btnImprimir");
  EXPECT_TRUE(Disse("Dados Insuficientes!"));
  EXPECT_TRUE(mostrado.empty());
  SaidaImpressaoPedido() = saidaAnterior;
  qv::os::InstallRoot::SetCaminho(raizAnterior);
  // The leading dots are dropped and both slashes and the colon become underscores, so "../A/B:C"
  // ends as "_A_B_C" and the name stays a single file name without folders.
  EXPECT_EQ(ArquivoPdfOrcamento(7, "../A/B:C"), "Orç.7-_A_B_C.pdf");
}

TEST_F(Form_Cadastro_OrcamentoTest, TheQuotationIsMailedAsItsPdfFromAPrivateFolder) {
  // A client whose name would climb out of any folder.
  Owner("UPDATE pessoa SET pes_ds_nome = '../../ETC/PADARIA/..', pes_ds_email = 'padaria@cliente.test' "
        "WHERE pes_cd_pessoa = " + cliente_);
  auto& w = Abre();
  Cabecalho();
  Item(base_ + 4, 2);
  Clica("btnSalvar");
  const int numero = std::stoi(Orcamento("orc_cd_numeroorcamento::text"));
  Seleciona(w, numero);

  QTemporaryDir dir;
  const QString trabalho = QDir::currentPath();
  ASSERT_TRUE(QDir().mkpath(dir.filePath("trabalho")));
  // The process works from an empty folder, so a file written by a relative path would show up in
  // it. The old folder is put back at the end.
  QDir::setCurrent(dir.filePath("trabalho"));
  // A mail server inside the test: start gives the port it listens on, and messages lists the
  // files in which received mails are kept.
  qvfakes::FakeSmtp smtp(dir.filePath("caixa").toStdString());
  const int porta = smtp.start();
  // Supplies the company's mail account through a function. The port is captured by value, and
  // encryption is off because the local server speaks plain SMTP.
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "vendas@empresa.test";
    return c;
  });
  // Cancelled at the address: nothing goes.
  EXPECT_FALSE(EnviarOrcamentoPorEmail(w));
  ASSERT_EQ(ui_->inputs().size(), 1u);
  EXPECT_TRUE(smtp.messages().empty());
  // Differs from the address stored for the client, so the RCPT line below shows that the typed
  // one is used.
  ui_->answerText(QStringLiteral("compras@padaria.test"));
  Aciona("btnEnviarEmail");
  EXPECT_TRUE(Disse("Email enviado com sucesso"));
  ASSERT_EQ(smtp.messages().size(), 1u);
  QFile f(QString::fromStdString(smtp.messages()[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string eml = f.readAll().toStdString();
  // The PDF travels base64-encoded: "JVBERi0" is "%PDF-".
  for (const std::string& parte : std::vector<std::string>{"RCPT TO:<compras@padaria.test>",
                                                           "de N=C3=BAmero: " + std::to_string(numero),
                                                           "JVBERi0", "application/pdf"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  // Nothing was written in the working folder or above it, and the temporary copy is gone.
  EXPECT_TRUE(QDir(dir.filePath("trabalho")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("ETC")));
  EXPECT_FALSE(QDir(dir.filePath("trabalho")).exists(QStringLiteral("../ETC")));
  // A server that refuses says so.
  smtp.stop();
  ui_->answerText(QStringLiteral("compras@padaria.test"));
  EXPECT_FALSE(EnviarOrcamentoPorEmail(w));
  EXPECT_TRUE(Disse("Não foi possível enviar o email para compras@padaria.test."));
  // The account function is shared by the process, so it is cleared before the test ends.
  qv::core::SetContaEmailEmpresa({});
  QDir::setCurrent(trabalho);
}

TEST_F(Form_Cadastro_OrcamentoTest, SearchIsPagedNewestFirstAndTheTableAndPaymentTypeReprice) {
  // Even numbers are captured and odd ones open. All have the same date, so newest first has to
  // fall back on something other than the date.
  Owner("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_fl_status, orc_dt_emissao, "
        "orc_vl_valorbruto, orc_vl_valorliquido) SELECT " + std::to_string(empresa_) +
        ", n, CASE WHEN n % 2 = 0 THEN 'C' ELSE 'A' END, CURRENT_DATE, 1, 1 FROM generate_series(1, 1203) n");
  auto& w = Abre();
  w.Pesquisar();
  auto* barra = w.findChild<qv::core::forms::TBarraPagina*>();
  ASSERT_NE(barra, nullptr);
  // The first page holds 500 rows, numbers 1203 down to 704.
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(w.cdsPesquisa.FieldByName("NUMEROORCAMENTO").AsInteger(), 1203) << "newest first, selected";
  EXPECT_EQ(w.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Aberto");
  EXPECT_TRUE(barra->BotaoMais()->isEnabled());
  // The second page brings 703 to 204 and the third the remaining 203, after which there is
  // nothing left to fetch and the button is disabled.
  w.MaisOrcamentos();
  w.MaisOrcamentos();
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 1203);
  EXPECT_FALSE(barra->BotaoMais()->isEnabled());
  // Number 1 comes from the third page and must have its caption as well.
  w.cdsPesquisa.Last();
  EXPECT_EQ(w.cdsPesquisa.FieldByName("NUMEROORCAMENTO").AsInteger(), 1);
  EXPECT_EQ(w.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Aberto");
  ASSERT_TRUE(w.cdsPesquisa.Locate("NUMEROORCAMENTO", {Variant(1000)}));
  EXPECT_EQ(w.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Capturado") << "later pages get their captions";
  // The settings change next, so this window is closed and a new one is opened under the new
  // setting.
  delete janela_.data();

  // The price table: offered under the setting, the client's by default, locked once items exist;
  // a change of payment type prices the items from the table's cash or term price.
  Owner("UPDATE empresa_configuracao SET emc_tx_orcamento = '{\"alteratabelaprecocliente\":\"S\"}' "
        "WHERE emc_cd_empresa = " + std::to_string(empresa_));
  // The company's key in the name makes the entry easy to tell apart in the combo.
  const std::string tabela = Owner("INSERT INTO produto_preco (prp_ds_descricao, prp_cd_empresa, prp_cd_rede) VALUES "
                                   "('ATACADO " + std::to_string(empresa_) + "', " + std::to_string(empresa_) + ", " +
                                   std::to_string(sessao_->IDRede()) + ") RETURNING prp_cd_produto_preco");
  // ACUCAR costs 10.00 in the register, 8 in cash and 9 on term in this table, so the unit price
  // tells which of the three was used.
  Owner("INSERT INTO produto_preco_item (pri_cd_produto_preco, pri_cd_produto, pri_vl_valoravista, pri_vl_valoraprazo) "
        "VALUES (" + tabela + ", " + std::to_string(acucar_) + ", 8, 9)");
  auto& w2 = Abre();
  Cabecalho();
  auto* combo = Filho<QComboBox>("lcbTabelaPreco");
  ASSERT_TRUE(combo->isVisible());
  EXPECT_TRUE(combo->isEnabled());
  const int indice = combo->findText(QStringLiteral("ATACADO ") + QString::number(empresa_));
  ASSERT_GE(indice, 0);
  combo->setCurrentIndex(indice);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
  // it is sent by hand.
  emit combo->activated(indice);
  EXPECT_EQ(w2.cdsDados.FieldByName("CODPRODUTOPRECOORC").AsString(), tabela);
  Item(base_ + 4, 1);
  EXPECT_EQ(w2.cdsItens.FieldByName("VALORUNITARIO").AsCurrency().ToString(), "9") << "term price";
  EXPECT_FALSE(combo->isEnabled());
  // The radio button is found by its caption. Clicking it reprices the item already entered from 9
  // to 8 and the net value follows.
  for (auto* r : w2.findChildren<QRadioButton*>())
    if (r->text() == QStringLiteral("À Vista")) r->click();
  EXPECT_EQ(w2.cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), 0);
  w2.cdsItens.First();
  EXPECT_EQ(w2.cdsItens.FieldByName("VALORUNITARIO").AsCurrency().ToString(), "8") << "cash price";
  EXPECT_EQ(w2.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().ToString(), "8");
  // The Yes is set beforehand for the confirmation that the removal asks.
  ui_->answer(true);
  Clica("btnExcluirItem");
  EXPECT_TRUE(combo->isEnabled()) << "no items, the table may change again";
}

}  // namespace
}  // namespace qv::vendas
