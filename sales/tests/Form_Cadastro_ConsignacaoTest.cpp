// "Consignação" headless against the local application server, as a new user tries it: a clothes
// rental of two dresses (one at a price table's term price), a third piece refused by the stock
// check, "10%" off, saved under the server's number and reopened with its dates as stored; a dress
// refused to an overlapping rental that starts earlier until the first is cancelled; the window's
// rules one by one; the status walk of "Opções Consignação" with its texts, and a clone.
#include "sales/janelas/Form_Cadastro_Consignacao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "core/base/API.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/S3.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "standins/Fakes.h"
#include "sales/Consignacao.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Movimento_ExportaConsignacaoPedido.h"
#include "registers/Prazo.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/tests/ProdutoNaJanela.h"
#include "sales/tests/JanelaVendaTeste.h"
#include "stock/ControleEstoque.h"

namespace qv::vendas {
namespace {

using teste::TextoPdf;

using qv::data::Variant;

// Fixture that drives the real window by its widgets' object names and checks the outcome in three
// places: the window's datasets, the message boxes kept by ui_, and the rows in the database.
// SetUp seeds one company, its people, three products and a price table; a test then opens the
// window with Abre, fills it with Cabecalho and Item, and reads the saved rows with Consignacao.
// The configuration has to be in place before a new document is inserted, because the document
// takes its kind from it.
class Form_Cadastro_ConsignacaoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // here; otherwise the inserts below would run without the session they need.
    if (IsSkipped() || HasFatalFailure()) return;
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) VALUES (" +
          std::to_string(empresa_) + ", 'NOIVAS E CIA', 'NOIVAS', '11222333000181', " +
          std::to_string(sessao_->IDRede()) + ")");
    // Two numbers identify a person: the code typed in the window (base_ + 1, base_ + 2, base_ +
    // 3) and the database key that Pessoa returns. cliente_ holds the key, which is what
    // con_cd_destinatario is compared with later.
    vendedor_ = Pessoa("LUCIA VENDEDORA", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("ANA NOIVA", base_ + 2, "pes_fl_cliente");
    Pessoa("BEATRIZ MADRINHA", base_ + 3, "pes_fl_cliente");
    azul_ = Produto("VESTIDO AZUL LONGO", base_ + 4, "150.00");
    rosa_ = Produto("VESTIDO ROSA CURTO", base_ + 5, "80.00");
    casaco_ = Produto("CASACO DE PELE", base_ + 6, "60.00");
    // Leaves one unit of each piece in stock. The stock check rests on this figure: a rental of 1
    // takes the last unit and a request for 2 is refused.
    for (const auto p : {azul_, rosa_, casaco_})
      qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{p, principal_, 1});
    const std::string e = std::to_string(empresa_), r = std::to_string(sessao_->IDRede());
    // The table prices the pink dress alone, at 90 cash and 100 term against 80 in its register.
    // Three different figures make it plain which source a price in the window came from. The new
    // key comes back as text and goes straight into the next INSERT.
    const std::string tabela = Owner("INSERT INTO produto_preco (prp_ds_descricao, prp_cd_empresa, prp_cd_rede) VALUES "
                                     "('TABELA FESTA', " + e + ", " + r + ") RETURNING prp_cd_produto_preco");
    Owner("INSERT INTO produto_preco_item (pri_cd_produto_preco, pri_cd_produto, pri_vl_valoravista, "
          "pri_vl_valoraprazo) VALUES (" + tabela + ", " + std::to_string(rosa_) + ", 90, 100)");
    // The starting point for each test is a clothes rental with the stock check on. A test that
    // needs something else calls Configura again, which replaces this row.
    Configura("A", "S");
  }
  void TearDown() override {
    // ui_ can still be null when SetUp stopped early. The boxes are printed on failure because an
    // unexpected refusal by the window usually explains the assertion that failed after it.
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    delete janela_.data();
    // The order windows are gathered first and deleted afterwards. Deleting one may destroy
    // another with it; its QPointer then reads null, and deleting null does nothing. The base
    // TearDown comes last, so these windows do not outlive what it takes down.
    std::vector<QPointer<QWidget>> abertas;
    for (auto* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm_Cadastro_Pedido*>(w)) abertas.emplace_back(w);
    for (auto& w : abertas) delete w.data();
    JanelaVendaTeste::TearDown();
  }
  // Aciona searches this window for its actions. It follows janela_, so it turns null once the
  // window is destroyed or the test lets go of it.
  QWidget* Janela() const override { return janela_; }

  // Replaces the company's consignment settings by deleting the row and inserting a new one, so
  // repeated calls in a test leave a single row. The kind is "A", "L" or "C"; an empty one is
  // stored as an empty text, for which the window falls back to "C". The last argument limits
  // items to products ticked for consignment.
  void Configura(const char* tipo, const char* validaEstoque, const char* somenteConsignacao = "N") {
    const std::string e = std::to_string(empresa_);
    Owner("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e);
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_consignacao) VALUES (" + e +
          ", '{\"tipoconsignacao\":\"" + tipo + "\",\"validaestoqueconsignacao\":\"" + validaEstoque +
          "\",\"somenteprodutoconsignacao\":\"" + somenteConsignacao + "\"}')");
    VeMudancaDeOutraEstacao();
  }
  // Another workstation's change of the configuration is seen once an answer of this one has brought
  // its version: the user's next action, and a read in it, as the window's opening or a search makes.
  static void VeMudancaDeOutraEstacao() {
    // The new action has to begin before the read. The result of the query does not matter: the
    // round trip to the server is what brings the configuration's version.
    qv::core::TDAOConexao::NovaAcao();
    qv::data::DataSet ds;
    qv::core::TDAOConexao::Instancia()->SQLOpenExecute("SELECT 1", false, ds, "Teste");
  }
  // Inserts a product and returns its database key, while the overload with one argument types a
  // product's code in the window. The price goes into the SQL as written, so it takes a decimal
  // point. Cost 40 and weight 0.8 are the same for all products made here, and the saved items are
  // checked against them.
  std::int64_t Produto(const char* nome, std::int64_t codigo, const char* preco) {
    return std::stoll(Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, ") +
                            "pro_vl_custo, pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, "
                            "pro_vl_peso) VALUES ('" + nome + "', " + std::to_string(codigo) + ", " + preco + ", 40, " +
                            std::to_string(sessao_->IDRede()) + ", 'S', 0, 'N', 0.8) RETURNING pro_cd_produto"));
  }
  // Opens a window and makes it the one the fixture follows. A second call makes janela_ forget
  // the first window, so a test that opens two must be done with the earlier one. Events are
  // processed so that the window is shown before its children are used.
  TForm_Cadastro_Consignacao& Abre() {
    janela_ = new TForm_Cadastro_Consignacao();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  void Data(const char* editor, const QDate& d) { Filho<QDateEdit>(editor)->setDate(d); }
  // Starts a new document with LUCIA as seller. Emitting returnPressed stands for Enter and runs
  // the lookup of the typed code. The pick-up is set before the return because the window moves a
  // return that is earlier than the pick-up up to that date.
  void Cabecalho(std::int64_t cliente, const QDate& retirada, const QDate& retorno) {
    Clica("BT_INSERIR");
    Digita("edtbtnCodDestinatarioConsignacao", QString::number(cliente));
    emit Filho<QLineEdit>("edtbtnCodDestinatarioConsignacao")->returnPressed();
    Digita("edtbtnCodVendedorConsignacao", QString::number(base_ + 1));
    emit Filho<QLineEdit>("edtbtnCodVendedorConsignacao")->returnPressed();
    Data("dedtDataRetirada", retirada);
    Data("dedtDataRetornoConsignacao", retorno);
  }
  // Opens an item and looks up its code, leaving the item unsaved so that a test can inspect or
  // change price and quantity. The caller must end it with btnSalvarItem or btnCancelarItem.
  void Produto(std::int64_t codigo) {
    Clica("btnIncluirItem");
    Filho<QLineEdit>("edtCodProduto")->setText(QString::number(codigo));
    emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
  }
  void Item(std::int64_t codigo, double quantidade) {
    Produto(codigo);
    Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(quantidade);
    // setValue does not emit editingFinished, so the signal is sent by hand to stand for leaving
    // the field. When the save below is refused the item stays open, and the caller has to cancel
    // it.
    emit Filho<QDoubleSpinBox>("edtQtdProduto")->editingFinished();
    Clica("btnSalvarItem");
  }
  void Desconto(const QString& texto) { Digita("edtDescontoConsignacao", texto); }
  // Looks through the boxes gathered since the last ui_->clear(), not just the newest. Where the
  // same text may have appeared earlier, the list must be cleared before the action or an old box
  // would satisfy the check. The text has to match whole, apart from the trailing "\r".
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      // An error raised shows its detail after a line break.
      if (b.text.toStdString() == texto || b.text.toStdString() == texto + "\r") return true;
    return false;
  }
  // Reads a document by its number within the company, not by its key. colunas is any SQL select
  // expression; when several columns are joined with ||, one null makes the whole result null,
  // which is why nullable columns are wrapped in coalesce.
  std::string Consignacao(const std::string& colunas, std::int64_t numero) {
    return Valor("SELECT " + colunas + " FROM consignacao WHERE con_cd_empresa = " + std::to_string(empresa_) +
                 " AND con_cd_numeroconsignacao = " + std::to_string(numero));
  }
  void Aciona(const char* nome) {
    auto* a = Janela()->findChild<QAction*>(QString::fromLatin1(nome));
    // The assertion leaves this helper only, so the test goes on after it. trigger() has no effect
    // on a disabled action, which would show up as a missing message or an unchanged status.
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  // The search with every filter off, on the row of document `numero`.
  void Seleciona(TForm_Cadastro_Consignacao& j, int numero) {
    Filho<QCheckBox>("chkFiltraDataEmissao")->setChecked(false);
    // Searching again matters as much as the selection: it brings in rows that the test changed
    // directly in the database. A test that wants a stale list must therefore make its change
    // after this call.
    j.Pesquisar();
    ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROCONSIGNACAO", {Variant(numero)}));
    // RecNo counts from 1 and the model's rows from 0, so the record at RecNo 1 is row 0. The
    // current row of the grid is the document that the option actions then work on.
    j.Grid()->setCurrentIndex(j.Grid()->model()->index(j.cdsPesquisa.RecNo() - 1, 0));
  }
  // Gives dates as 2030-12-31, the form in which the database writes a date joined into text, so
  // both sides can be compared as strings.
  static std::string Iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

  // Becomes null by itself if the window is destroyed during a test, so the delete in TearDown
  // cannot hit it twice.
  QPointer<TForm_Cadastro_Consignacao> janela_;
  // Database keys, used for stock and in SQL. The codes typed in the window are base_ + 4, base_ +
  // 5 and base_ + 6 in the same order.
  std::int64_t azul_ = 0, rosa_ = 0, casaco_ = 0;
};

// Follows one rental from entry to cancellation with the settings SetUp left: kind "A", stock
// check on. The steps depend on each other: the refusal of the second bride needs the first rental
// saved, and her later success needs it cancelled.
TEST_F(Form_Cadastro_ConsignacaoTest, AClothesRentalOfTwoDressesIsSavedReopenedAndGuardsItsPeriod) {
  // Movimento → "Consignação" opens it by name.
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Consignacao"));
  auto& j = Abre();
  // The first rental takes days 10 to 12 from today. The second one tried further down takes days
  // 8 to 11, so it starts earlier yet shares days 10 and 11; a check that looked only at the start
  // of the new period would miss it.
  const QDate hoje = QDate::currentDate(), retirada = hoje.addDays(10), retorno = hoje.addDays(12);
  Cabecalho(base_ + 2, retirada, retorno);
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOCONSIGNACAO").AsString(), "A") << "the configured kind";
  EXPECT_EQ(j.cdsDados.FieldByName("STATUS").AsString(), "N");
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "ANA NOIVA");
  EXPECT_TRUE(Filho<QWidget>("dedtDataProva")->isVisibleTo(&j));
  // A rental's totals are the rental's, not a consignment's.
  EXPECT_EQ(Filho<QLabel>("lblTotalConsignacao")->text(), QStringLiteral("Total Locação"));
  EXPECT_EQ(Filho<QLabel>("lblDescontoConsignacao")->text(), QStringLiteral("Desconto Locação"));
  {
    // Switches the kind to consignment and back to see the captions follow. setCurrentIndex does
    // not emit activated, which Qt keeps for a choice made by the user, so the test emits it after
    // each change. The positions are found by caption, and findText gives -1 when a caption is
    // missing.
    auto* tipo = Filho<QComboBox>("lcbTipoConsiginacao");
    const int consignacao = tipo->findText(QStringLiteral("Consignação"));
    ASSERT_GE(consignacao, 0);
    EXPECT_GE(tipo->findText(QStringLiteral("Aluguéis Roupa")), 0);
    tipo->setCurrentIndex(consignacao);
    emit tipo->activated(consignacao);
    EXPECT_EQ(Filho<QLabel>("lblTotalConsignacao")->text(), QStringLiteral("Total Consignação"));
    const int aluguel = tipo->findText(QStringLiteral("Aluguéis Roupa"));
    tipo->setCurrentIndex(aluguel);
    emit tipo->activated(aluguel);
    EXPECT_EQ(Filho<QLabel>("lblTotalConsignacao")->text(), QStringLiteral("Total Locação"));
    // Passing through the consignment kind empties the pick-up date, so both dates are entered
    // again before the rental goes on.
    Data("dedtDataRetirada", retirada);
    Data("dedtDataRetornoConsignacao", retorno);
  }

  Item(base_ + 4, 1);
  // The pink dress at the party table's term price.
  Produto(base_ + 5);
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text(), QStringLiteral("1,00"));
  auto* tabela = Filho<QComboBox>("lcbTabelaPreco");
  // Index 0 is the register's price and index 1 the party table. The count is asserted because the
  // selection of index 1 below means nothing without it.
  ASSERT_EQ(tabela->count(), 2);
  EXPECT_EQ(tabela->itemText(0), QStringLiteral("PREÇO CADASTRO"));
  EXPECT_FALSE(Filho<QRadioButton>("rbValorAprazo")->isEnabled()) << "the register's price has one value";
  // The cash price of the table, 90, comes first; the click on the term button then gives 100. The
  // register's 80 must not survive either step.
  tabela->setCurrentIndex(1);
  EXPECT_EQ(Filho<QLineEdit>("edtPrecoProduto")->text(), QStringLiteral("90,00"));
  Filho<QRadioButton>("rbValorAprazo")->click();
  EXPECT_EQ(Filho<QLineEdit>("edtPrecoProduto")->text(), QStringLiteral("100,00"));
  Foto("Form_Cadastro_Consignacao-item");
  Clica("btnSalvarItem");
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  // 150 for the blue dress plus the term price 100 for the pink one.
  EXPECT_EQ(j.cdsDados.FieldByName("VALORBRUTO").AsCurrency(), qv::data::Currency::FromInt(250));
  // The item grid's captions, as the user reads them.
  auto* itens = Filho<QTableView>("cxGridItens");
  QStringList legendas;
  // Hidden columns are skipped, and the visible captions are joined into one text so that a single
  // comparison checks wording, order and number.
  for (int c = 0; c < itens->model()->columnCount(); ++c)
    if (!itens->isColumnHidden(c)) legendas << itens->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(legendas.join(QStringLiteral("|")),
            QStringLiteral("Ordem|Código|Descrição Produto|Quantidade|Valor Unitário|Valor Total"));

  // One coat in stock: two are refused.
  Item(base_ + 6, 2);
  EXPECT_TRUE(Disse("Não é possível gravar item, pois o estoque está ou ficará negativo.\r\nEstoque Atual do produto 1,00"));
  // The refused coat is still open for editing. Cancelling it returns the document to its two
  // saved items.
  Clica("btnCancelarItem");
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);

  Desconto(QStringLiteral("10%"));
  // The percentage is turned into an amount at once: 10% of 250 is 25,00, which leaves 225. From
  // then on the field holds the amount, and it reopens as 25,00 and not as "10%".
  EXPECT_EQ(Filho<QLineEdit>("edtDescontoConsignacao")->text(), QStringLiteral("25,00"));
  EXPECT_EQ(j.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency(), qv::data::Currency::FromInt(225));
  Foto("Form_Cadastro_Consignacao-dados");
  Clica("btnSalvar");
  // A successful save takes the window back to the search tab, while a refused one stays on the
  // data tab. The tests use this as their sign that the document was stored.
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  // trim_scale drops trailing zeros, so 250.00 reads "250" whatever the scale of the column. Kind,
  // both statuses, amounts and dates are compared as one text.
  EXPECT_EQ(Consignacao("con_fl_tipoconsignacao || '/' || con_fl_status || '/' || con_fl_statusfinanceiro || '/' || "
                        "trim_scale(con_vl_valorbruto) || '/' || trim_scale(con_vl_desconto) || '/' || "
                        "trim_scale(con_vl_valorliquido) || '/' || con_dt_dataretirada || '/' || con_dt_retorno",
                        1),
            "A/N/A/250/25/225/" + Iso(retirada) + "/" + Iso(retorno));
  // Each item reads order:price:cost:weight. The second carries the table's 100 as its price,
  // while cost 40 and weight 0.8 still come from the product's register.
  EXPECT_EQ(Valor("SELECT string_agg(coi_cd_ordem || ':' || trim_scale(coi_vl_valorunitario) || ':' || "
                  "trim_scale(coi_vl_custounitario) || ':' || trim_scale(coi_vl_peso), ' ' ORDER BY coi_cd_ordem) FROM "
                  "consignacao_item JOIN consignacao ON con_cd_consignacao = coi_cd_consignacao WHERE con_cd_empresa = " +
                  std::to_string(empresa_)),
            "1:150:40:0.8 2:100:40:0.8");

  // Reopened, it keeps the dates it was saved with.
  Seleciona(j, 1);
  Foto("Form_Cadastro_Consignacao-pesquisa");
  Clica("BT_EDITAR");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.cdsDados.FieldByName("DATARETIRADA").AsDate().ToIso(), Iso(retirada));
  EXPECT_EQ(j.cdsDados.FieldByName("DATARETORNO").AsDate().ToIso(), Iso(retorno));
  EXPECT_EQ(Filho<QLineEdit>("edtDescontoConsignacao")->text(), QStringLiteral("25,00"));
  // Its own dress shows the stock it already holds as free for it: nothing is counted twice.
  Produto(base_ + 4);
  // One unit in stock less the one this rental already holds gives 0,00. Subtracting the same
  // reservation a second time would give -1,00.
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text(), QStringLiteral("0,00"));
  Clica("btnCancelarItem");
  // Replies are set before the click, because the confirmation is asked and answered inside it.
  ui_->answer(true);
  Clica("btnCancelar");

  // Another bride, two days earlier and overlapping: the blue dress is taken.
  Cabecalho(base_ + 3, hoje.addDays(8), hoje.addDays(11));
  Produto(base_ + 4);
  // The period is checked during the lookup of the product, before a quantity is given, and the
  // code field is emptied so the refused dress cannot be saved by mistake.
  EXPECT_TRUE(Disse("Produto Pesquisado já apresenta consignação no intervalo de retirada e retorno apresentado"));
  EXPECT_EQ(Filho<QLineEdit>("edtCodProduto")->text(), QString());
  Clica("btnCancelarItem");
  ui_->answer(true);
  Clica("btnCancelar");

  // Cancelled, the first rental holds nothing.
  Seleciona(j, 1);
  Aciona("dxBarLargeButton15");
  EXPECT_EQ(Consignacao("con_fl_status", 1), "C");
  Cabecalho(base_ + 3, hoje.addDays(8), hoje.addDays(11));
  Item(base_ + 4, 1);
  EXPECT_EQ(j.cdsItens.RecordCount(), 1);
  Clica("btnSalvar");
  // The attempt given up with btnCancelar took no number, so this second saved document is number
  // 2.
  EXPECT_EQ(Consignacao("con_fl_status || '/' || con_cd_numeroconsignacao", 2), "N/2");
}

// A single document is carried through all the rules, so each block starts from the state the
// previous one left: items, totals, kind and dates. Moving a block changes the figures expected
// after it.
TEST_F(Form_Cadastro_ConsignacaoTest, TheWindowsRulesOneByOne) {
  Configura("", "N");
  auto& j = Abre();
  Clica("BT_INSERIR");
  // A new document.
  EXPECT_EQ(j.cdsDados.FieldByName("STATUS").AsString(), "N");
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOCONSIGNACAO").AsString(), "C") << "an empty setting gives a consignment";
  EXPECT_EQ(j.cdsDados.FieldByName("STATUSFINANCEIRO").AsString(), "A");
  EXPECT_EQ(j.cdsDados.FieldByName("GEROUPEDIDO").AsString() + j.cdsDados.FieldByName("GEROUNFE").AsString(), "NN");

  // The kind lays out the dates.
  struct Tipo {
    // The stored letter of a kind, and whether the fitting date, the pick-up date and the event
    // are shown for it.
    const char* tipo;
    bool prova, retirada, evento;
  };
  auto* tipo = Filho<QComboBox>("lcbTipoConsiginacao");
  for (const auto& t : {Tipo{"A", true, true, true}, Tipo{"L", false, true, false}, Tipo{"C", false, false, false}}) {
    // Positions in the kind box: 0 is "C", 1 is "A" and 2 is "L". The loop ends with "C", and the
    // check after it reads the return date in that state.
    const int i = t.tipo[0] == 'C' ? 0 : t.tipo[0] == 'A' ? 1 : 2;
    tipo->setCurrentIndex(i);
    emit tipo->activated(i);
    SCOPED_TRACE(t.tipo);
    EXPECT_EQ(j.cdsDados.FieldByName("TIPOCONSIGNACAO").AsString(), t.tipo);
    EXPECT_EQ(Filho<QWidget>("dedtDataProva")->isVisibleTo(&j), t.prova);
    EXPECT_EQ(Filho<QWidget>("dedtDataRetirada")->isVisibleTo(&j), t.retirada);
    EXPECT_EQ(Filho<QWidget>("edtEvento")->isVisibleTo(&j), t.evento);
    // A date the kind does not use is null in the document, not merely hidden, and one it does use
    // is filled in as soon as the kind is chosen.
    EXPECT_EQ(j.cdsDados.FieldByName("DATAPROVA").IsNull(), !t.prova);
    EXPECT_EQ(j.cdsDados.FieldByName("DATARETIRADA").IsNull(), !t.retirada);
  }
  EXPECT_EQ(j.cdsDados.FieldByName("DATARETORNO").AsDate(), j.cdsDados.FieldByName("DATAEMISSAO").AsDate());

  // Items: the customer first, then value × quantity, numbered in order.
  Clica("btnIncluirItem");
  EXPECT_TRUE(Disse("Informe o Destinatário para Continuar!"));
  Digita("edtbtnCodDestinatarioConsignacao", QString::number(base_ + 2));
  emit Filho<QLineEdit>("edtbtnCodDestinatarioConsignacao")->returnPressed();
  Produto(base_ + 5);
  // The price found by the lookup is typed over. 3 × 12,50 makes the item worth 37,50, while its
  // unit cost stays at the register's 40.
  Filho<QLineEdit>("edtPrecoProduto")->setText(QStringLiteral("12,50"));
  Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(3);
  Clica("btnSalvarItem");
  Item(base_ + 4, 1);
  Item(base_ + 6, 1);
  ASSERT_EQ(j.cdsItens.RecordCount(), 3);
  j.cdsItens.First();
  EXPECT_EQ(j.cdsItens.FieldByName("VALORLIQUIDO").AsCurrency(), *qv::data::Currency::Parse("37.50"));
  EXPECT_EQ(j.cdsItens.FieldByName("CUSTOUNITARIO").AsCurrency(), qv::data::Currency::FromInt(40));
  // 37,50 + 150,00 + 60,00.
  EXPECT_EQ(j.cdsDados.FieldByName("VALORBRUTO").AsCurrency(), *qv::data::Currency::Parse("247.50"));
  // Removing the second renumbers the third.
  j.Grid();
  // Model row 1 is the second item, the blue dress. Without it the total falls by 150,00 to 97,50,
  // and the coat moves from position 3 to 2.
  Filho<QTableView>("cxGridItens")->setCurrentIndex(Filho<QTableView>("cxGridItens")->model()->index(1, 0));
  ui_->answer(true);
  Clica("btnExcluirItem");
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  j.cdsItens.Last();
  EXPECT_EQ(j.cdsItens.FieldByName("ORDEMITEM").AsInteger(), 2);
  EXPECT_EQ(j.cdsItens.FieldByName("CODPRODUTO").AsInteger(), casaco_);
  EXPECT_EQ(j.cdsDados.FieldByName("VALORBRUTO").AsCurrency(), *qv::data::Currency::Parse("97.50"));

  // The discount, typed as the user types it (gross 97,50, other charges 2,50).
  j.cdsDados.FieldByName("OUTROSVALORES").SetValue(Variant(qv::data::Currency::Parse("2.50").value()));
  // The limit is gross plus other charges, 97,50 + 2,50 = 100,00, but a percentage is taken of the
  // gross alone: "10%" gives 9,75 and a net of 100,00 - 9,75 = 90,25. Exactly 100 is accepted and
  // 100,01 is not; "150%" comes to 146,25 and is refused too. A refused discount becomes 0,00 with
  // a warning, whereas "abc" becomes 0,00 without one.
  struct Caso {
    const char* digitado;
    const char* desconto;
    const char* liquido;
    const char* aviso;
  };
  for (const auto& c : {Caso{"10%", "9,75", "90,25", nullptr}, Caso{"7,5", "7,50", "92,50", nullptr},
                        Caso{"abc", "0,00", "100,00", nullptr}, Caso{"100", "100,00", "0,00", nullptr},
                        Caso{"100,01", "0,00", "100,00", "Valor de desconto maior que o valor bruto da consignação!"},
                        Caso{"150%", "0,00", "100,00", "Valor de desconto maior que o valor bruto da consignação!"},
                        Caso{"-5", "0,00", "100,00", "Valor de desconto maior que o valor bruto da consignação!"}}) {
    SCOPED_TRACE(c.digitado);
    // Both checks at the end of the loop need an empty list: Disse would otherwise find the
    // warning of the previous case, and a case without a warning expects no box at all.
    ui_->clear();
    Desconto(QString::fromUtf8(c.digitado));
    EXPECT_EQ(Filho<QLineEdit>("edtDescontoConsignacao")->text().toStdString(), c.desconto);
    EXPECT_EQ(j.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency().Formata(2), c.liquido);
    if (c.aviso) EXPECT_TRUE(Disse(c.aviso));
    else EXPECT_TRUE(ui_->boxes().empty());
  }

  // A clothes rental without its fitting and pick-up dates is not saved.
  tipo->setCurrentIndex(1);
  emit tipo->activated(1);
  // Choosing the kind has just filled these two dates, so they have to be emptied by hand to reach
  // the refusal.
  j.cdsDados.FieldByName("DATAPROVA").Clear();
  j.cdsDados.FieldByName("DATARETIRADA").Clear();
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Data da Prova. \r\n"
                    " - Data da Retirada. \r\n"));
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  // A return typed digit by digit passes through dates before the pick-up ("02/12/2030" on the way to
  // "02/01/2031"): the date typed is the one kept once the user leaves the field.
  Data("dedtDataRetirada", QDate(2030, 12, 31));
  auto* retorno = Filho<QDateEdit>("dedtDataRetornoConsignacao");
  // Typed keys and focus changes behave as they do for a user only in the active window, so the
  // test waits for it before typing.
  j.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
  retorno->setFocus();
  // Home puts the cursor at the day, so the digits run through day, month and year. Return ends
  // the editing, after which the date is read.
  QTest::keyClick(retorno, Qt::Key_Home);
  QTest::keyClicks(retorno, "02/01/2031");
  QTest::keyClick(retorno, Qt::Key_Return);
  EXPECT_EQ(j.cdsDados.FieldByName("DATARETORNO").AsDate(), qv::data::Date(2031, 1, 2));
  // A return before the pick-up moves to the pick-up.
  Data("dedtDataRetirada", QDate::currentDate().addDays(5));
  // Day 3 is earlier than the pick-up on day 5, so the return becomes day 5. The field is set
  // without being typed in here, and the correction applies at once.
  Data("dedtDataRetornoConsignacao", QDate::currentDate().addDays(3));
  EXPECT_EQ(j.cdsDados.FieldByName("DATARETORNO").AsDate(), j.cdsDados.FieldByName("DATARETIRADA").AsDate());
  Data("dedtDataProva", QDate::currentDate().addDays(1));
  Digita("edtbtnCodVendedorConsignacao", QString::number(base_ + 1));
  emit Filho<QLineEdit>("edtbtnCodVendedorConsignacao")->returnPressed();
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());

  // The status box lists only its status; the number excludes every other filter.
  AlteraStatusConsignacao(std::stoll(Consignacao("con_cd_consignacao", 1)), AcaoStatusConsignacao::AguardandoRetirada);
  // With the date filter off, the status box alone decides which rows are listed. The one document
  // is now waiting for pick-up, so its own status and "Todas" list it and "Normal" does not.
  Filho<QCheckBox>("chkFiltraDataEmissao")->setChecked(false);
  auto* status = Filho<QComboBox>("cmbStatus");
  for (const auto& [texto, linhas] : {std::pair{"Aguardando Retirada", 1}, {"Normal", 0}, {"Todas", 1}}) {
    status->setCurrentText(QString::fromUtf8(texto));
    j.Pesquisar();
    EXPECT_EQ(j.cdsPesquisa.RecordCount(), linhas) << texto;
  }
  // "Normal" was just seen to give no row for this document. Leaving it selected while searching
  // by number shows that the number sets the status filter aside.
  status->setCurrentText(QStringLiteral("Normal"));
  Filho<QCheckBox>("cbFiltroNumeroConsignacao")->setChecked(true);
  Filho<QLineEdit>("edtNumeroConsignacaoPesquisa")->setText(QStringLiteral("1"));
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Aguardando Retirada");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FINANCEIRO_STR").AsString(), "Aberto");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("PEDIDO_STR").AsString(), " - ");
  // The number filter stays ticked with an empty field, and the search button then asks for the
  // number.
  Filho<QLineEdit>("edtNumeroConsignacaoPesquisa")->clear();
  ui_->clear();
  Clica("btnNovaPesquisa");
  EXPECT_TRUE(Disse("Atenção\rDigite o número da consignação!"));
}

// The list draws "Retorno" in red while goods due back before today are still out; a finished
// document, or one due back today, keeps the grid's colour.
TEST_F(Form_Cadastro_ConsignacaoTest, AnOverdueReturnIsDrawnInRed) {
  // Works on one rental whose return date and status are rewritten in the database, and judges the
  // list by its pixels, since the colour exists only in what is painted.
  auto& j = Abre();
  const QDate hoje = QDate::currentDate();
  Cabecalho(base_ + 2, hoje, hoje.addDays(2));
  Item(base_ + 4, 1);
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  // The "Retorno" column must lie inside the grabbed image. Pixels outside it would not count as
  // red, and an overdue date would look as if it were drawn normally.
  j.resize(1024, 640);
  // Red pixels of the first row's "Retorno" cell, as the user sees the list.
  const auto vermelhos = [&] {
    // Searches again on each call, so the count reflects the values the loop below has just
    // written.
    Seleciona(j, 1);
    auto* grade = j.Grid();
    int coluna = 0;
    while (coluna < grade->model()->columnCount() &&
           grade->model()->headerData(coluna, Qt::Horizontal).toString() != QStringLiteral("Retorno"))
      ++coluna;
    grade->setCurrentIndex(grade->model()->index(0, 0));
    // The highlight of a selected row changes the colours of its cells, so the selection is
    // removed and the grid repainted before the picture is taken.
    grade->clearSelection();
    QApplication::processEvents();
    const QImage imagem = grade->viewport()->grab().toImage();
    // visualRect is given in viewport coordinates, which is why the viewport is grabbed and not
    // the whole grid: the two then share the same origin.
    const QRect celula = grade->visualRect(grade->model()->index(0, coluna));
    int n = 0;
    for (int y = celula.top(); y <= celula.bottom(); ++y)
      for (int x = celula.left(); x <= celula.right(); ++x) {
        const QColor p = imagem.pixelColor(x, y);
        // Counts strongly red pixels. Black, white and grey have equal channels and never pass,
        // and the margins leave room for the softened edges of the letters.
        if (p.red() > 150 && p.green() < 90 && p.blue() < 90) ++n;
      }
    return n;
  };
  EXPECT_EQ(vermelhos(), 0) << "due back in two days";
  struct Caso {
    const char* retorno;
    const char* status;
    bool vermelho;
  };
  // Yesterday is overdue for status "N", "A" and "C" alike. Today is not yet overdue, and a
  // finished document stays uncoloured even 30 days late.
  for (const auto& c : {Caso{"current_date - 1", "N", true}, Caso{"current_date - 1", "A", true},
                        Caso{"current_date - 1", "C", true}, Caso{"current_date", "N", false},
                        Caso{"current_date - 30", "F", false}}) {
    // The return date is an SQL expression, so the database works out yesterday and today.
    Owner(std::string("UPDATE consignacao SET con_dt_retorno = ") + c.retorno + ", con_fl_status = '" + c.status +
          "' WHERE con_cd_empresa = " + std::to_string(empresa_));
    if (c.vermelho) {
      EXPECT_GT(vermelhos(), 5) << c.retorno << " " << c.status;
      // The comparison goes through string_view because two const char* would be compared by
      // address and not by content.
      if (std::string_view(c.status) == "N") Foto("Form_Cadastro_Consignacao-retorno-atrasado");
    } else {
      EXPECT_EQ(vermelhos(), 0) << c.retorno << " " << c.status;
    }
  }
  // The rule itself takes today's date as an argument, so fixed dates can be used: the 1st is late
  // on the 2nd, and an empty date is never late.
  EXPECT_TRUE(RetornoAtrasado(qv::data::Date(2026, 12, 1), "N", qv::data::Date(2026, 12, 2)));
  EXPECT_FALSE(RetornoAtrasado(qv::data::Date(), "N", qv::data::Date(2026, 12, 2))) << "no return date";
}

// Takes one consignment through its statuses, then clones, bills and reverses it. Besides the
// status, the reserved quantity of the blue dress is followed, because each change of status must
// keep, release or take back the goods.
TEST_F(Form_Cadastro_ConsignacaoTest, OptionsWalkTheStatusWithTheirTextsAndCloneADocument) {
  Configura("C", "N");
  auto& j = Abre();
  // The header is filled here and not through Cabecalho, which would set a pick-up date. With none
  // entered, the date found after the walk can be credited to the change of status.
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioConsignacao", QString::number(base_ + 2));
  emit Filho<QLineEdit>("edtbtnCodDestinatarioConsignacao")->returnPressed();
  Digita("edtbtnCodVendedorConsignacao", QString::number(base_ + 1));
  emit Filho<QLineEdit>("edtbtnCodVendedorConsignacao")->returnPressed();
  Item(base_ + 4, 1);
  Clica("btnSalvar");
  // Adds up the reservations of the blue dress over all documents, so it reads 1 for one
  // consignment and 2 after the clone. coalesce turns the missing sum into "0" when nothing is
  // reserved.
  const auto consignado = [&] {
    return Valor("SELECT coalesce(sum(esr_vl_quantidade), 0) FROM estoque_reserva WHERE esr_cd_tipo = 3 AND "
                 "esr_cd_produto = " + std::to_string(azul_));
  };
  EXPECT_EQ(consignado(), "1");

  struct Passo {
    const char* acao;
    const char* status;
    const char* aviso;  // the refusal, or nothing when it runs
    const char* consignado;
  };
  // The rows are one continuous walk, each starting from the status the previous row left, so
  // their order matters. Action 16 sets "A", 17 sets "N", 11 finishes and 15 cancels. Finishing
  // releases the dress (1 to 0). A finished document refuses "N" and a second finish but can be
  // cancelled; a cancelled one refuses a second cancellation but can return to "N", which reserves
  // the dress again (0 to 1).
  const Passo passos[] = {
      {"dxBarLargeButton17", "N", "Consignação já está no status apresentado.", "1"},
      {"dxBarLargeButton16", "A", nullptr, "1"},
      {"dxBarLargeButton16", "A", "Consignação já está no status apresentado.", "1"},
      {"dxBarLargeButton17", "N", nullptr, "1"},
      {"dxBarLargeButton11", "F", nullptr, "0"},
      {"dxBarLargeButton17", "F", "Consignação já finalizada não é possível alterar status.", "0"},
      {"dxBarLargeButton11", "F", "Consignação já finalizada não é possível finalizar novamente.", "0"},
      {"dxBarLargeButton15", "C", nullptr, "0"},
      {"dxBarLargeButton15", "C", "Consignação já cancelada não é possível cancelar novamente.", "0"},
      {"dxBarLargeButton17", "N", nullptr, "1"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(std::string(p.acao) + " -> " + p.status);
    Seleciona(j, 1);
    ui_->clear();
    // A confirmation is answered with yes, so a status that does not change was refused by the
    // rule and not by the user.
    ui_->answer(true);
    Aciona(p.acao);
    EXPECT_EQ(Consignacao("con_fl_status", 1), p.status);
    EXPECT_EQ(consignado(), p.consignado);
    if (p.aviso) EXPECT_TRUE(Disse(p.aviso));
  }
  EXPECT_EQ(Consignacao("con_dt_dataretirada::text", 1), Iso(QDate::currentDate())) << "\"Normal\" records the pick-up";
  EXPECT_EQ(Consignacao("con_dt_dataentrega::text", 1), Iso(QDate::currentDate())) << "the finish records the delivery";

  // A clone is a new document of the same customer and items.
  Seleciona(j, 1);
  Aciona("dxBarLargeButton8");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  // An empty key marks the clone as a new document: it is not stored until the save below, which
  // gives it number 2.
  EXPECT_TRUE(j.cdsDados.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(j.cdsDados.FieldByName("STATUS").AsString(), "N");
  EXPECT_EQ(j.cdsItens.RecordCount(), 1);
  Clica("btnSalvar");
  EXPECT_EQ(Consignacao("con_fl_status || '/' || con_cd_destinatario", 2), "N/" + cliente_);
  // Two items in all, one for each document: the clone copied the item and did not take it from
  // the original.
  EXPECT_EQ(Valor("SELECT count(*) FROM consignacao_item JOIN consignacao ON con_cd_consignacao = coi_cd_consignacao "
                  "WHERE con_cd_empresa = " + std::to_string(empresa_)),
            "2");
  EXPECT_EQ(consignado(), "2") << "both hold the dress";

  // Finished by another workstation after this list was read: the action reads it again and refuses.
  Seleciona(j, 1);
  // The update comes after the selection on purpose. The list still shows "N" while the database
  // already holds "F", and the refusal proves that the action does not rely on the list.
  Owner("UPDATE consignacao SET con_fl_status = 'F' WHERE con_cd_empresa = " + std::to_string(empresa_));
  ui_->clear();
  ui_->answer(true);
  Aciona("dxBarLargeButton16");
  EXPECT_TRUE(Disse("Consignação já finalizada não é possível alterar status."));
  EXPECT_EQ(Consignacao("con_fl_status", 1), "F");

  // Billing needs the consignment's cash receipt set up; a bill is reversed only once it exists.
  Owner("UPDATE consignacao SET con_fl_status = 'N' WHERE con_cd_empresa = " + std::to_string(empresa_));
  Seleciona(j, 1);
  ui_->clear();
  Aciona("dxBarLargeButton12");
  // Guards the call to back() below, which has no meaning on an empty list. The text is compared
  // by its beginning, so what follows it in the box is left open.
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_TRUE(ui_->boxes().back().text.startsWith(QStringLiteral(
      "Configuração de recebimento em dinheiro não preenchida, vá até o caminho (Utilitários - Configurações por "
      "Módulo), altere e na aba consignação preencha os dados de recebimento. ")))
      << ui_->boxes().back().text.toStdString();
  Seleciona(j, 1);
  ui_->clear();
  Aciona("dxBarLargeButton18");
  EXPECT_TRUE(Disse("Consignação ainda não foi faturada. Estorno não permitido."));
  // Marks document 1 as billed straight in the database, so the refusal to bill twice and the
  // reversal can be tried without a configured cash receipt.
  Owner("UPDATE consignacao SET con_fl_statusfinanceiro = 'F' WHERE con_cd_empresa = " + std::to_string(empresa_) +
        " AND con_cd_numeroconsignacao = 1");
  Seleciona(j, 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FINANCEIRO_STR").AsString(), "Faturado");
  ui_->clear();
  Aciona("dxBarLargeButton12");
  EXPECT_TRUE(Disse("Consignação já faturada. Não é possível efetuar o faturamento."));
  ui_->clear();
  ui_->answer(true);
  Aciona("dxBarLargeButton18");
  EXPECT_TRUE(Disse("Consignação estornada com sucesso"));
  // The document stays "N", and its financial status goes back from "F" to "A", that is, open.
  EXPECT_EQ(Consignacao("con_fl_status || con_fl_statusfinanceiro", 1), "NA");
}

// Two items of 2 × 10,00, the first sold once and the second not at all: the order gets one item
// of 1 × 10,00; its save marks the consignment, which then gives no second order.
TEST_F(Form_Cadastro_ConsignacaoTest, SoldItemsBecomeAnOrderThatMarksTheConsignment) {
  // The stock check is off and each product has 5 units, so the quantities refused in the dialog
  // are refused against the 2 consigned and not against the stock.
  Configura("C", "N");
  const auto meia = Produto("MEIA DE SEDA", base_ + 7, "10.00");
  const auto luva = Produto("LUVA DE CETIM", base_ + 8, "10.00");
  for (const auto p : {meia, luva})
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{p, principal_, 5});
  auto& j = Abre();
  Clica("BT_INSERIR");
  Digita("edtbtnCodDestinatarioConsignacao", QString::number(base_ + 2));
  emit Filho<QLineEdit>("edtbtnCodDestinatarioConsignacao")->returnPressed();
  Digita("edtbtnCodVendedorConsignacao", QString::number(base_ + 1));
  emit Filho<QLineEdit>("edtbtnCodVendedorConsignacao")->returnPressed();
  Item(base_ + 7, 2);
  Item(base_ + 8, 2);
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());

  // The dialog as the user fills it: a quantity above the consigned one, a negative one, all at 0,
  // then 1 and 0.
  struct Tentativa {
    double primeira, segunda;
    const char* aviso;
  };
  // The refusals come first because a refused export keeps the dialog open for the next attempt,
  // and the last row closes it. 3 is above the 2 consigned for item 1; -1 is negative; 0 and 0
  // sell nothing. With 1 and 0 the export runs and the item at 0 is left out of the order.
  const Tentativa tentativas[] = {
      {3, 2, "O(s) produto(s) informado(s) apresenta quantidade do pedido maior que a quantidade consignada. Favor "
             "corrigir para prosseguir:\rItem 1: "},
      {-1, 2, "O(s) produto(s) informado(s) apresenta quantidade do pedido negativa. Favor corrigir para prosseguir:\r"},
      {0, 0, "Informe a quantidade de pelo menos um item."},
      {1, 0, nullptr},
  };
  bool viu = false;
  // GerarPedido blocks in the dialog's own event loop, so the work on the dialog is queued
  // beforehand and runs inside it. Nothing between here and that call may process events, or the
  // callback would run before there is a dialog. A failed assertion in the callback leaves only
  // the callback, so viu is checked afterwards to show that the dialog was reached.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TForm_Movimento_ExportaConsignacaoPedido*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    viu = true;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Exporta Produto Pedido"));
    EXPECT_EQ(d->cdsItens.RecordCount(), 2);
    for (const auto& t : tentativas) {
      ui_->clear();
      auto& itens = d->cdsItens;
      const double quantidades[] = {t.primeira, t.segunda};
      for (int linha = 1; linha <= 2; ++linha) {
        // SetRecNo counts from 1 and the array from 0. Both rows are written in each attempt, so
        // no quantity is left over from the one before.
        itens.SetRecNo(linha);
        itens.Edit();
        itens.FieldByName("QUANTIDADEPEDIDO").SetValue(Variant(quantidades[linha - 1]));
        itens.Post();
      }
      // The picture is taken before the click, because the accepted export ends the dialog.
      if (!t.aviso) {
        d->resize(1024, 640);
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Movimento_ExportaConsignacaoPedido-1024x640.png")));
      }
      d->findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
      if (t.aviso) {
        ASSERT_FALSE(ui_->boxes().empty()) << t.primeira;
        EXPECT_TRUE(ui_->boxes().back().text.startsWith(QString::fromUtf8(t.aviso))) << ui_->boxes().back().text.toStdString();
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
      }
    }
  });
  Seleciona(j, 1);
  // Returns the order window already filled from the dialog, or null when no order is made, as the
  // second attempt at the end shows.
  TForm_Cadastro_Pedido* pedido = j.GerarPedido();
  EXPECT_TRUE(viu);
  ASSERT_NE(pedido, nullptr);
  EXPECT_TRUE(pedido->IncluindoViaConsignacao);
  ASSERT_EQ(pedido->cdsItens.RecordCount(), 1);
  pedido->cdsItens.First();
  EXPECT_EQ(pedido->cdsItens.FieldByName("CODPRODUTO").AsInteger(), meia);
  EXPECT_EQ(pedido->cdsItens.FieldByName("QUANTIDADE").AsFloat(), 1);
  EXPECT_EQ(pedido->cdsItens.FieldByName("VALORLIQUIDO").AsCurrency(), qv::data::Currency::FromInt(10));
  EXPECT_EQ(pedido->cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "ANA NOIVA");
  // The fixture stops following the consignment window here. The save button is therefore looked
  // for in the order window itself, and TearDown finds order windows by their type.
  janela_ = nullptr;
  auto* salvar = pedido->findChild<QAbstractButton*>(QStringLiteral("btnSalvar"));
  ASSERT_NE(salvar, nullptr);
  salvar->click();
  // The company belongs to this test and has made one order, so the highest key is that order.
  const std::string codigoPedido = Valor("SELECT max(ped_cd_pedido) FROM pedido WHERE ped_cd_empresa = " +
                                         std::to_string(empresa_));
  ASSERT_FALSE(codigoPedido.empty()) << mensagens_;
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(pei_vl_quantidade) || 'x' || trim_scale(pei_vl_valorunitario), ' ') "
                  "FROM pedido_item WHERE pei_cd_pedido = " + codigoPedido),
            "1x10");
  EXPECT_EQ(Consignacao("con_fl_geroupedido || ' ' || con_cd_pedido", 1), "S " + codigoPedido);

  auto& k = Abre();
  Seleciona(k, 1);
  ui_->clear();
  // No dialog is expected this time and no callback is queued to answer one: the refusal has to
  // come before the dialog would open.
  EXPECT_EQ(k.GerarPedido(), nullptr);
  EXPECT_TRUE(Disse("Consignação já gerou pedido!"));
}

// A billed rental keeps the items, prices and totals its money was recorded for: only its dates,
// times, event and remarks change.
TEST_F(Form_Cadastro_ConsignacaoTest, ABilledRentalChangesOnlyItsDatesEventAndRemarks) {
  // Checks the rule on two levels: the controls are locked, and the save compares the document on
  // its own account.
  auto& j = Abre();
  const QDate hoje = QDate::currentDate();
  Cabecalho(base_ + 2, hoje.addDays(3), hoje.addDays(5));
  Item(base_ + 5, 1);
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  // The billing is written directly to the database, before the search that reads it and before
  // the document is opened for editing.
  Owner("UPDATE consignacao SET con_fl_statusfinanceiro = 'F' WHERE con_cd_empresa = " + std::to_string(empresa_));

  Seleciona(j, 1);
  Clica("BT_EDITAR");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_FALSE(Filho<QWidget>("btnIncluirItem")->isEnabled());
  EXPECT_FALSE(Filho<QWidget>("btnExcluirItem")->isEnabled());
  EXPECT_TRUE(Filho<QLineEdit>("edtDescontoConsignacao")->isReadOnly());
  // Writes to the dataset and not to a widget, so the change gets past the locked controls and it
  // is the save that has to refuse it.
  j.cdsDados.FieldByName("OUTROSVALORES").SetValue(Variant(qv::data::Currency::FromInt(5)));
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Consignação já faturada.\r\nSomente datas, horários, evento e observação podem ser alterados."));
  EXPECT_EQ(Consignacao("trim_scale(coalesce(con_vl_outrosvalores, 0))", 1), "0");

  // Back to zero, the stored amount. Left at 5, it would have the next save refused as well, and
  // the allowed changes could not be seen to pass.
  j.cdsDados.FieldByName("OUTROSVALORES").SetValue(Variant(qv::data::Currency()));
  auto* evento = Filho<QLineEdit>("edtEvento");
  evento->setText(QStringLiteral("CASAMENTO ANA E JOAO"));
  // setText does not emit textEdited, which Qt keeps for typing, so it is sent by hand for the
  // window to take the event into the document.
  emit evento->textEdited(evento->text());
  Data("dedtDataRetornoConsignacao", hoje.addDays(7));
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << "saved";
  EXPECT_EQ(Consignacao("con_ds_descricaoevento || '/' || con_dt_retorno || '/' || con_fl_statusfinanceiro", 1),
            "CASAMENTO ANA E JOAO/" + Iso(hoje.addDays(7)) + "/F");
}

// "Impressão" on rentals read back from their PDFs: the sheet, the receipt (refused while open,
// kind "A" with the value still open), both contracts with their terms filled in one pass (a
// customer named like a placeholder or with markup prints as typed), and the signature from the
// store, without one, and with the store failing.
TEST_F(Form_Cadastro_ConsignacaoTest, TheSheetTheReceiptAndTheContractsPrintWhatTheDocumentHolds) {
  const std::string e = std::to_string(empresa_);
  Configura("A", "N");
  Pessoa("@dataprova", base_ + 7, "pes_fl_cliente");
  Pessoa("<b>Ana & Cia</b>", base_ + 8, "pes_fl_cliente");
  auto& j = Abre();
  const QDate hoje = QDate::currentDate();
  // Saves a rental of the blue dress and the coat, 150 + 60 = 210, with the given kind as the
  // configured one. The same two pieces serve all four documents because their periods lie ten
  // days apart and last two: 10 to 12, 20 to 22, 30 to 32 and 40 to 42.
  const auto aluga = [&](std::int64_t cliente, int dias, const char* tipo) {
    Configura(tipo, "N");
    Cabecalho(cliente, hoje.addDays(dias), hoje.addDays(dias + 2));
    Item(base_ + 4, 1);
    Item(base_ + 6, 1);
    Clica("btnSalvar");
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  };
  aluga(base_ + 2, 10, "A");  // 1: ANA NOIVA, 210.00
  aluga(base_ + 7, 20, "A");  // 2: "@dataprova"
  aluga(base_ + 8, 30, "L");  // 3: "<b>Ana & Cia</b>", a rental
  aluga(base_ + 2, 40, "C");  // 4: a plain consignment

  QTemporaryDir dir;
  // The print output is shared beyond this test, so the present one is kept and put back at the
  // end.
  const auto saidaAnterior = SaidaImpressaoPedido();
  std::string mostrado;
  std::vector<report::Report> paginas;
  // Takes the place of the preview: writes the reports to a PDF whose text can be read, and keeps
  // copies of them so their elements can be inspected after the call has returned.
  SaidaImpressaoPedido().mostra = [&](const std::vector<const report::Report*>& r, const std::string&) {
    mostrado = dir.filePath("mostrado.pdf").toStdString();
    report::RenderPdf(r, mostrado);
    paginas.clear();
    for (const auto* p : r) paginas.push_back(*p);
  };
  // Clears the path first, so it stays empty when printing is refused. paginas is not cleared
  // here: after a refusal it still holds the pages of the last report that was printed.
  const auto imprime = [&](int numero, const char* acao) {
    mostrado.clear();
    ui_->clear();
    Seleciona(j, numero);
    Aciona(acao);
    return TextoPdf(mostrado);
  };

  // The sheet.
  auto texto = imprime(1, "dxBarLargeButtonImprimir");
  for (const char* t : {"Nº Consignação:", "Normal", "ANA NOIVA", "LUCIA VENDEDORA", "Relação de Produtos",
                        "VESTIDO AZUL LONGO", "CASACO DE PELE", "Valor Total Produtos:", "210,00"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  report::RenderImages(paginas.front(), 96).front().save(QStringLiteral(QV_SALES_ARTEFACTS "/Consignacao-impressao.png"));

  // No terms configured: the contract is refused with the way to them.
  texto = imprime(1, "dxBarLargeButtonContrato");
  EXPECT_TRUE(mostrado.empty());
  EXPECT_TRUE(Disse("Configuração termo contrato não preenchida, vá até o caminho (Utilitários - Configurações por "
                    "Módulo), altere e na aba consignação preencha os dados do termo. "));

  // The signature in the store the configuration window uploads to.
  qvfakes::FakeS3 s3((dir.path() + "/s3").toStdString(), "AKIDTESTE", "segredo-s3");
  // The network's settings are shared too. A changed copy points the store at the local server,
  // and the original is restored once the signature cases are done.
  const auto redeAnterior = qv::core::ConfiguracaoRedeAtual();
  auto rede = redeAnterior;
  rede.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3.start());
  rede.s3AccessKey = "AKIDTESTE";
  rede.s3SecretKey = "segredo-s3";
  rede.s3BucketArquivos = "arquivos";
  // Has to come before the upload below, since TS3 is given no address of its own and works with
  // the current settings.
  qv::core::SetConfiguracaoRede(rede);
  QImage assinatura(120, 40, QImage::Format_RGB32);
  assinatura.fill(Qt::darkBlue);
  const QString png = dir.filePath("assinatura.png");
  ASSERT_TRUE(assinatura.save(png));
  ASSERT_TRUE(qv::core::TS3().Enviar(png.toStdString(), e + "/Imagens/Logo/ASSINATURA.png"));
  const std::string termos = "Retirada em @dataretirada; confirmo @dataretirada. Mantido @DATARETIRADA. "
                             "Cliente @nomedestinatario. Valor @valorliquido (@vrextenso). Prova @dataprova.";
  // Changes the terms and the signature's key in the row that Configura left, so that row must
  // exist. The configured kind stays "A" even while document 3 is printed: a contract follows the
  // kind stored in its document.
  const auto termosCom = [&](const std::string& chave) {
    // As the configuration window stores them: the terms compressed, as a JSON text.
    const nlohmann::json secao = {{"tipoconsignacao", "A"},
                                  {"termocontrato", qv::core::API::CompressAndEncodeString(termos)},
                                  {"imagemassinatura", chave}};
    Owner("UPDATE empresa_configuracao SET emc_tx_consignacao = '" + secao.dump() + "' WHERE emc_cd_empresa = " + e);
    VeMudancaDeOutraEstacao();
  };
  // Speaks of the last report printed, so it is to be read right after a successful imprime.
  const auto temAssinatura = [&] {
    return !paginas.empty() && paginas.front().Find("ppImageImagemAssinatura") != nullptr;
  };
  termosCom(e + "/Imagens/Logo/ASSINATURA.png");
  const std::string retirada = hoje.addDays(10).toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  struct Caso {
    int numero;
    std::vector<std::string> presentes, ausentes;
  };
  // Case 1 repeats @dataretirada to show that both places are filled, while the upper-case form
  // stays as typed. In case 2 the customer's name is "@dataprova": a second pass over the text
  // would turn it into a date. Case 3 is of kind "L", whose contract fills the pick-up but leaves
  // @nomedestinatario and @dataprova as they are, and whose title does not mention dresses.
  const Caso casos[] = {
      {1,
       {"Contrato de Locação de Vestidos, Trajes e Acessórios", "Retirada em " + retirada + "; confirmo " + retirada,
        "Mantido @DATARETIRADA", "Cliente ANA NOIVA", "Valor 210,00 (duzentos e dez reais)", "Termos do Contrato",
        "Assinatura da Empresa", "Assinatura do Locatário", "VESTIDO AZUL LONGO"},
       {"Valor Restante", "@dataretirada", "@nomedestinatario"}},
      {2, {"Cliente @dataprova. Valor"}, {"Prova @dataprova"}},
      {3,
       {"Contrato de Locação", "Cliente @nomedestinatario", "@dataprova.", "<b>Ana & Cia</b>",
        "Retirada em " + hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
       {"Vestidos, Trajes"}},
  };
  for (const auto& c : casos) {
    texto = imprime(c.numero, "dxBarLargeButtonContrato");
    for (const auto& t : c.presentes) EXPECT_NE(texto.find(t), std::string::npos) << c.numero << ": " << t << "\n" << texto;
    for (const auto& t : c.ausentes) EXPECT_EQ(texto.find(t), std::string::npos) << c.numero << ": " << t << "\n" << texto;
    EXPECT_TRUE(temAssinatura()) << c.numero;
  }
  report::RenderImages(paginas.front(), 96).front().save(QStringLiteral(QV_SALES_ARTEFACTS "/Consignacao-contrato.png"));
  texto = imprime(4, "dxBarLargeButtonContrato");
  EXPECT_TRUE(mostrado.empty());
  EXPECT_TRUE(Disse("Somente consignações do tipo aluguel e locação tem permissão para imprimir contrato!"));

  // Without a signature, and with the store answering 500: the contract prints without it.
  termosCom("");
  EXPECT_NE(imprime(1, "dxBarLargeButtonContrato").find("Cliente ANA NOIVA"), std::string::npos);
  EXPECT_FALSE(temAssinatura());
  httplib::Server falha;
  falha.Get(".*", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
  // The port is bound before the thread starts, so it is known and open when the settings are
  // changed. listen_after_bind blocks until stop(), hence the thread.
  const int portaFalha = falha.bind_to_any_port("127.0.0.1");
  std::thread servidor([&] { falha.listen_after_bind(); });
  rede.s3Endpoint = "http://127.0.0.1:" + std::to_string(portaFalha);
  qv::core::SetConfiguracaoRede(rede);
  // The key is put back so that the store is asked for the image; with the empty key of the
  // previous case the failure would not be reached.
  termosCom(e + "/Imagens/Logo/ASSINATURA.png");
  EXPECT_NE(imprime(1, "dxBarLargeButtonContrato").find("Cliente ANA NOIVA"), std::string::npos);
  EXPECT_FALSE(temAssinatura());
  // stop() makes the listening call return, and the thread is then joined: destroying a thread
  // that is still joinable ends the program.
  falha.stop();
  servidor.join();
  qv::core::SetConfiguracaoRede(redeAnterior);

  // The receipt: refused while the rental is open; once billed with 60.00 still open in a title,
  // the received part and the remaining value; the contract shows what is open too.
  imprime(1, "dxBarLargeButtonImprimirRecibo");
  EXPECT_TRUE(Disse("Não é permitida a impressão de recibo com consignação em aberto!"));
  const std::string chave = Consignacao("con_cd_consignacao", 1);
  Owner("UPDATE consignacao SET con_fl_statusfinanceiro = 'F' WHERE con_cd_consignacao = " + chave);
  // The title is tied to the rental by the document's key, not its number. With 60 of the 210
  // still open, the receipt is made out for 150,00.
  Owner("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
        "tre_ds_numero_titulo, tre_fl_status, tre_fl_tipodocumento, tre_cd_documentogerador) VALUES (" + e + ", " +
        std::to_string(base_ + 2) + ", current_date + 30, 60, 'C1', 'A', '7', " + chave + ")");
  // Asks for a receipt and returns its number, description and value as one text, together with
  // the text of its PDF. Both are empty when no receipt window was opened, as after a refusal.
  const auto recibo = [&](int numero) -> std::pair<std::string, std::string> {
    imprime(numero, "dxBarLargeButtonImprimirRecibo");
    qv::finance::TForm_EmiteRecibo* janela = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<qv::finance::TForm_EmiteRecibo*>(w)) janela = r;
    if (!janela) return {};
    const auto dados = janela->Dados();
    const std::string pdf = dir.filePath("recibo.pdf").toStdString();
    janela->SalvaPdf(pdf);
    // The data and the PDF are taken before the window is deleted, and it is deleted so that the
    // next call does not find it again among the open windows.
    delete janela;
    return {std::to_string(dados.numero) + "|" + dados.referente + "|" + dados.valor.Formata(2), TextoPdf(pdf)};
  };
  Seleciona(j, 1);
  auto [referente, pdf] = recibo(1);
  // Numbered by the consignment's number, never by its key.
  EXPECT_EQ(referente, "1|RECEBIMENTO DA CONSIGNAÇÃO Nº 1\n\nValor Restante a ser pago até a data prevista em "
                       "contrato: R$ 60,00|150,00");
  for (const char* t : {"Nº Consignação:", "VESTIDO AZUL LONGO", "RECEBIMENTO DA CONSIGNAÇÃO Nº 1", "60,00"})
    EXPECT_NE(pdf.find(t), std::string::npos) << t << "\n" << pdf;
  Owner("UPDATE consignacao SET con_fl_statusfinanceiro = 'F' WHERE con_cd_empresa = " + e);
  // No title is open for document 4, so its receipt carries the full 210,00; the gap between the
  // two bars is the empty description.
  EXPECT_EQ(recibo(4).first, "4||210,00") << "a plain consignment's receipt has no description";
  termosCom("");
  texto = imprime(1, "dxBarLargeButtonContrato");
  EXPECT_NE(texto.find("Valor Restante a ser pago até a data prevista em contrato: R$ 60,00"), std::string::npos)
      << texto;
  // The function set above refers to local variables of this test, so the shared output must let
  // go of it before they are gone.
  SaidaImpressaoPedido() = saidaAnterior;
}

// "Produto Consignação", ticked in the product's register and saved there, is what the company's
// "consignment products only" setting looks for: with it the ticked product is taken and another is
// "not found"; without it both are.
TEST_F(Form_Cadastro_ConsignacaoTest, WithConsignmentProductsOnlyTheOneTickedInItsRegisterIsTaken) {
  qv::registers::RegistraClassesCadastros();
  const std::string r = std::to_string(sessao_->IDRede());
  const std::string grupo = Owner("INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('FESTA', " +
                                  std::to_string(empresa_) + ", " + r + ") RETURNING gru_cd_grupo");
  {
    // The block ends the life of the product window before any consignment window is opened, so
    // the tick is known to have come through the database.
    auto produtos = std::make_unique<qv::registers::TForm_Cadastro_Produto>();
    produtos->RegimeTributario = 1;
    produtos->show();
    QApplication::processEvents();
    ui_->answer(false);  // not a copy of the last product
    produtos->BT_INSERIRClick();
    qv::registers::teste::PreencheProdutoValido(*produtos, "VEU DE NOIVA", std::stoll(grupo));
    auto* marca = produtos->findChild<QCheckBox*>(QStringLiteral("cbProdutoConsignacao"));
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->text().toStdString(), "Produto Consignação");
    marca->click();
    produtos->btnSalvarClick();
    ASSERT_EQ(produtos->PageControl()->currentWidget(), produtos->AbaPesquisa());
  }
  // The code is read back from the database, found by the product's name within the network, and
  // is then typed in the consignment window like any other.
  const std::int64_t veu = std::stoll(Owner("SELECT pro_cd_codigo_externo FROM produto WHERE pro_ds_nome = "
                                            "'VEU DE NOIVA' AND pro_cd_rede = " + r));
  // The blue dress was never ticked, so it is refused with "S" and found with "N". The veil is
  // accepted in both rounds, which shows that the setting narrows the choice and does not swap it.
  for (const auto& [somente, azulAchado] : {std::pair{"S", false}, {"N", true}}) {
    SCOPED_TRACE(somente);
    Configura("C", "N", somente);
    auto& j = Abre();
    Cabecalho(base_ + 2, QDate::currentDate(), QDate::currentDate().addDays(3));
    ui_->clear();
    Produto(base_ + 4);
    // One comparison covers both rounds: the message must be there when the dress is refused and
    // must be absent when it is found. This is why the boxes are cleared just before the lookup.
    EXPECT_EQ(Disse("Produto não encontrado"), !azulAchado);
    Clica("btnCancelarItem");
    Item(veu, 1);
    ASSERT_EQ(j.cdsItens.RecordCount(), 1);
    EXPECT_EQ(j.cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsInteger(), veu);
    // The document is left unsaved. The reply is ready before the window is closed, and events are
    // processed so that the closing is finished before the next round opens its own window.
    ui_->answer(true);
    j.close();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace qv::vendas
