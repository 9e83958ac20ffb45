// The purchases windows offscreen against the local server, answering through the UI service:
// "Pedido de Compra" from insert to finish; "Transferência Produto Por Nota Entrada" from the
// invoice items to the transfer NF-e, whose save marks the records; the sale-price dialogs and the
// range insertion of "Entrada de Notas". Screenshots go to the build's artefacts.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/UiService.h"
#include "purchases/janelas/DialogosCompras.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/janelas/Form_Input_Divergencia_PedidoCompra_NotaEntrada.h"
#include "purchases/janelas/Form_Movimento_Pedido_Compra.h"
#include "purchases/janelas/Form_Movimento_Produto_Transferencia_NotaEntrada.h"
#include "purchases/janelas/JanelasCompras.h"
#include "purchases/PedidoCompra.h"
#include "purchases/tests/ComprasTeste.h"
#include "purchases/tests/NotaDigitadaTeste.h"
#include "fiscal/nfe/modelo/tests/NotaEmTexto.h"
#include "reports/Consulta.h"
#include "platform/text/Numero.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;
using qv::nfe::TForm_Cadastro_NFe;

// Permission service for the tests: it grants what it is asked, except Form_Cadastro_Produto while
// negaProduto is on. Requests are kept as "form:acao" in the order they came, granted or not.
// SetUp installs a fresh one per test, so the switch starts off.
class Permissoes : public qv::core::gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view form, std::string_view acao, bool) override {
    pedidas.push_back(std::string(form) + ":" + std::string(acao));
    // The action and the third argument have no say in the answer: with negaProduto on, any action
    // on Form_Cadastro_Produto is refused, and other forms are still granted.
    return !(negaProduto && form == "Form_Cadastro_Produto");
  }
  bool negaProduto = false;
  std::vector<std::string> pedidas;
};

// NF-e window widgets alive, shown or not.
int Vivas() {
  // allWidgets() also covers hidden windows and child widgets, so a window built but not shown is
  // counted. The transfer test compares this count before and after building a note, which a
  // search of visible windows could not replace.
  int n = 0;
  for (auto* w : QApplication::allWidgets()) n += qobject_cast<qv::nfe::TForm_Cadastro_NFe*>(w) != nullptr;
  return n;
}

template <class W>
W* Aberta() {
  // Hidden windows are skipped, and the first visible top-level match is returned, null when there
  // is none. The pointer is borrowed: the window stays with its owner or with TearDown.
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<W*>(w); j && w->isVisible()) return j;
  return nullptr;
}

// Fixture for the window tests on top of the purchases database one. It puts the fake UI service
// and the test permissions in place before registering the windows, so message boxes and questions
// are recorded and answered with no user. A window the test body leaves open is deleted in
// TearDown.
class JanelasComprasTest : public ComprasDbTest {
 protected:
  void SetUp() override {
    ComprasDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function alone, so it has to
    // be asked about here. GoogleTest still runs TearDown afterwards, which is why uiAnterior_ may
    // be null there.
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // The raw pointer is taken before the move, as ownership goes to setService. It serves the
    // test for reading boxes and queuing answers, and must not be used after TearDown puts the
    // earlier service back.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    permissoes_ = std::make_shared<Permissoes>();
    qv::core::gui::SetPermissao(permissoes_);
    RegistraJanelasCompras();
    qv::nfe::RegistraJanelasNFe();
  }
  void TearDown() override {
    // The windows are gathered first because deleting them changes the application's list during
    // the walk. Deleting one may also destroy another it owns: the QPointer of that one turns
    // null, and both the cast and the delete below accept null.
    std::vector<QPointer<QWidget>> abertas;
    for (auto* w : QApplication::topLevelWidgets()) abertas.emplace_back(w);
    for (auto& w : abertas) {
      // A test that stopped halfway may leave an NF-e window inserting or changing. Both flags are
      // dropped so that it is destroyed as an idle window.
      if (auto* n = qobject_cast<TForm_Cadastro_NFe*>(w.data())) n->Incluindo = n->Alterando = false;
      delete w.data();
    }
    // Pending events run while the fake service is still installed, so a late message box lands
    // there and not in the service restored next.
    QApplication::processEvents();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    ComprasDbTest::TearDown();
  }

  // Boxes pile up during a test, so this is the latest text whatever step showed it, or an empty
  // string when there was none. Where the same text could remain from an earlier step, the tests
  // call ui_->clear() first.
  std::string Ultima() const { return ui_->boxes().empty() ? std::string() : ui_->boxes().back().text.toStdString(); }
  bool Mostrou(const char* texto) const {
    for (const auto& b : ui_->boxes())
      if (b.text.contains(QString::fromUtf8(texto))) return true;
    return false;
  }

  // Saves two pictures of the window, one at its present size and one at 1024×640, then gives it
  // its size back so the steps that follow see the layout they had. The ASSERT leaves just this
  // helper: the calling test goes on after a failed save.
  void Foto(QWidget& w, const char* nome) {
    const QString pasta = QStringLiteral(QV_PURCHASES_ARTEFACTS);
    QDir().mkpath(pasta);
    const QSize tamanho = w.size();
    for (const bool pequena : {false, true}) {
      if (pequena) w.resize(1024, 640);
      // The resize reaches the layout through the event loop; grabbed before this, the picture
      // could still show the old arrangement.
      QApplication::processEvents();
      const QString caminho = pasta + "/" + QString::fromLatin1(nome) + (pequena ? "-1024x640.png" : ".png");
      ASSERT_TRUE(w.grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
    w.resize(tamanho);
  }

  // Runs `f` on the next modal dialog of class D once it is up.
  template <class D>
  void NoDialogo(std::function<void(D&)> f) {
    // A modal dialog blocks its caller, so the reply has to be queued before the call that opens
    // it. The zero timer then fires inside the dialog's own event loop. The callback is copied
    // into the timer's lambda, since this function has returned by then.
    QTimer::singleShot(0, [f] {
      // The dialog may need a few turns of the loop to become the active modal one, so up to 50
      // are given. If none of class D shows up, the callback does not run, and the test notices by
      // the missing effect on the data.
      for (int i = 0; i < 50; ++i) {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return f(*d);
        QApplication::processEvents();
      }
    });
  }

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::shared_ptr<Permissoes> permissoes_;
};

// The term the supplier's register names for purchase orders ("Prazo Pagamento Pedido de Compra") is
// the one a new order from that supplier starts with.
TEST_F(JanelasComprasTest, ASupplierBringsItsPurchaseOrderTerm) {
  // Two terms exist for the company and the supplier is tied to the second, so the expected text
  // shows a choice made from the register, not simply the first term of the list.
  std::string prazos[2];
  for (int i = 0; i < 2; ++i)
    prazos[i] = Owner("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_cd_diasprazo, pra_cd_tipo_data, "
                      "pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('" +
                      std::string(i ? "FORNECEDOR 28 DIAS" : "A VISTA") + "', 4, 28, 0, 28, 1, " + e_ +
                      ") RETURNING pra_cd_prazo");
  // Any supplier row the fixture made for this person is removed first, so the one inserted next,
  // with its term, is the one the window finds.
  Owner("DELETE FROM fornecedor WHERE for_cd_pessoa = " + std::to_string(fornecedor_));
  Owner("INSERT INTO fornecedor (for_cd_pessoa, for_cd_prazo) VALUES (" + std::to_string(fornecedor_) + ", " +
        prazos[1] + ")");
  auto* j = new TForm_Movimento_Pedido_Compra;
  j->show();
  QApplication::processEvents();
  j->BT_INSERIRClick();
  auto* prazo = j->findChild<QComboBox*>(QStringLiteral("lcbPrazoPagamento"));
  ASSERT_NE(prazo, nullptr);
  // The window takes the code a user would type, empresa_ % 100000, not the person's key in
  // fornecedor_ that the SQL above uses.
  ASSERT_TRUE(j->InformaFornecedor(QString::number(empresa_ % 100000))) << Ultima();
  EXPECT_EQ(prazo->currentText().toStdString(), "FORNECEDOR 28 DIAS");
}

// One window carries an order through its life, and each refusal is checked by its message before
// the right value is given. The later steps work on the record the earlier ones left current in
// cdsPesquisa, so their order matters.
TEST_F(JanelasComprasTest, AnOrderIsEnteredSavedFinishedAndRefusedOnDelete) {
  auto* j = new TForm_Movimento_Pedido_Compra;
  j->resize(1280, 760);
  j->show();
  QApplication::processEvents();
  j->BT_INSERIRClick();
  EXPECT_EQ(j->TotalPedido(), 0);
  // Neither buyer nor supplier is filled in yet, and still the missing items are what the message
  // names: that check comes first.
  j->btnSalvarClick();
  EXPECT_EQ(Ultima(), "Pedido de Compra sem itens!");
  ASSERT_TRUE(j->InformaResponsavel(QString::number(base_ + 1)));
  ASSERT_TRUE(j->InformaFornecedor(QString::number(empresa_ % 100000)));
  EXPECT_TRUE(j->DicaFornecedor().startsWith(QStringLiteral(" Dados do Fornecedor:")));
  EXPECT_FALSE(j->InformaFornecedor(QStringLiteral("99999999")));
  EXPECT_EQ(Ultima(), "Fornecedor não encontrado");
  // The unknown code above was a deliberate miss; the good one is entered again so that the order
  // is saved with its supplier.
  ASSERT_TRUE(j->InformaFornecedor(QString::number(empresa_ % 100000)));

  j->IncluirItem();
  // The refused item stays open: the product is then given to this same item, with no second
  // IncluirItem.
  EXPECT_FALSE(j->SalvarItem());
  EXPECT_EQ(Ultima(), "Produto não encontrado!");
  ASSERT_TRUE(j->InformaProduto(QString::number(base_ + 2)));
  j->SetValorItem(10.5, 2);
  ASSERT_TRUE(j->SalvarItem());
  j->IncluirItem();
  ASSERT_TRUE(j->InformaProduto(QString::number(base_ + 3)));
  j->SetValorItem(1.333, 3);
  // The unit price reads as money with its cent and the decimals it has, up to four (it keeps ten).
  {
    auto* valor = j->findChild<QDoubleSpinBox*>(QStringLiteral("edtValorItem"));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->text(), QStringLiteral("R$ 1,333"));
    valor->setValue(10);
    EXPECT_EQ(valor->text(), QStringLiteral("R$ 10,00"));
    // The price goes back to 1.333 before the item is saved. Left at 10, the item would come to
    // 30.00 and the order to 51.00 instead of 25.00.
    valor->setValue(1.333);
  }
  ASSERT_TRUE(j->SalvarItem());
  j->IncluirItem();
  ASSERT_TRUE(j->InformaProduto(QString::number(base_ + 2)));
  // The price is fine and the quantity is zero, so the message can come from the quantity alone.
  // CancelarItem then drops the item, and the total below does not count it.
  j->SetValorItem(1, 0);
  EXPECT_FALSE(j->SalvarItem());
  EXPECT_EQ(Ultima(), "Quantidade inválida!");
  j->CancelarItem();
  // The first item is 10.5 × 2 = 21.00. The second is 1.333 × 3 = 3.999, which counts as 4.00 once
  // rounded to the cent.
  EXPECT_DOUBLE_EQ(j->TotalPedido(), 25.0) << "21.00 + 4.00";
  Foto(*j, "pedido_compra_dados");
  j->btnSalvarClick();
  ASSERT_FALSE(j->Alterando) << Ultima();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROPEDIDOCOMPRA").AsInteger(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Aberto");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("EMAIL").AsString(), "vendas@fornecedor.test");
  Foto(*j, "pedido_compra");

  j->Finalizar();
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Finalizado");
  j->Finalizar();
  EXPECT_EQ(Ultima(), "Pedido de compra já finalizado.");
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Ultima(), "Pedido de compra já finalizado. Exclusão não permitida.");
  // The message does not keep the order from opening: it is shown with saving disabled, so the
  // window has to be cancelled before Reabrir can be tried.
  j->BT_EDITARClick();
  EXPECT_EQ(Ultima(), "Pedido de Compra já Finalizado.\r\nAlteração não permitida.");
  EXPECT_FALSE(j->SalvarHabilitado());
  // Cancelar asks for confirmation. The reply is queued beforehand, because the call does not come
  // back to the test until the question is answered.
  ui_->answer(true);
  j->Cancelar();
  j->Reabrir();
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Aberto");

  // Two workstations open the same order for a change at once: the order maps no lock column, so
  // the edit lock refuses neither, and each lets it go on cancel.
  auto* outra = new TForm_Movimento_Pedido_Compra;
  outra->show();
  outra->PesquisaPedidoCompra();
  j->BT_EDITARClick();
  outra->BT_EDITARClick();
  EXPECT_TRUE(j->Alterando && outra->Alterando) << Ultima();
  EXPECT_NE(Ultima(), "Operação não permitida");
  for (auto* w : {j, outra}) {
    ui_->answer(true);
    w->Cancelar();
    EXPECT_FALSE(w->Alterando);
  }
  delete outra;

  // The number filter stands alone; an empty number is asked for.
  j->FiltraNumero(true, {});
  // The search refuses an empty number by raising an error. guarded turns it into a message box
  // that Ultima can read; called bare, the error would leave the test body.
  qv::ui::guarded([j] { j->PesquisaPedidoCompra(); });
  EXPECT_NE(Ultima().find("Digite o número do pedido de compra!"), std::string::npos);
  j->FiltraNumero(true, QStringLiteral("1"));
  j->FiltraStatus(2);
  j->PesquisaPedidoCompra();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1) << "the number ignores the status";

  // The mail input box proposes the supplier's address; cancelling it sends nothing.
  j->FiltraNumero(false);
  // The status filter set for the number search is put back, so that the search without a number
  // lists the order again and EnviarEmail has a current record.
  j->FiltraStatus(0);
  j->PesquisaPedidoCompra();
  // Boxes of earlier steps are still in the list, so silence is proved by an unchanged count, not
  // by an empty list.
  const auto caixas = ui_->boxes().size();
  j->EnviarEmail();
  ASSERT_FALSE(ui_->inputs().empty());
  EXPECT_EQ(ui_->inputs().back().proposto.toStdString(), "vendas@fornecedor.test");
  EXPECT_EQ(ui_->boxes().size(), caixas);
  delete j;
}

// The cells of a window's grid by caption, as the user reads them.
QString Celula(QTableView* grade, int linha, const char* legenda) {
  auto* m = grade->model();
  // The first visible column with the caption wins, and hidden ones are passed over even when
  // their caption matches. A missing caption is reported here by name and yields an empty string,
  // so the caller's comparison does not pass by accident on a real value.
  for (int c = 0; c < m->columnCount(); ++c)
    if (!grade->isColumnHidden(c) && m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(legenda))
      return m->index(linha, c).data().toString();
  ADD_FAILURE() << "no column " << legenda;
  return {};
}

// A child of the window by its object name.
template <class W>
W* Filho(QWidget* janela, const char* nome) {
  auto* w = janela->findChild<W*>(QString::fromLatin1(nome));
  // EXPECT and not ASSERT, since GoogleTest's fatal assertions work only in functions returning
  // void. The failure carries the object name, and the null is handed on to the caller.
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// A purchase order's road to its end, through the window at 1024×640 on the company's fresh rows: an
// order typed with an item and saved is "Aberto"; the goods entered by hand in "Entrada de Notas" do
// not end it (an entry records no order); Opções › Finalizar Pedido Compra does, writing STATUS alone
// and keeping the order selected; a finished order opens read-only, is not deleted nor finished again;
// Reabrir Pedido Compra opens it again, once. Another company's session neither lists nor finishes it.
TEST_F(JanelasComprasTest, AnOrderStaysOpenAfterItsGoodsAreEnteredUntilTheBuyerFinishesIt) {
  auto* j = new TForm_Movimento_Pedido_Compra;
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  auto clica = [&](const char* nome) {
    auto* b = Filho<QToolButton>(j, nome);
    // A click sent to a disabled button does nothing, so the state is checked first and the
    // failure names the button. The ASSERT leaves the lambda, not the test.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome << " cannot be clicked";
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  };
  auto opcao = [&](const char* texto, QWidget* janela = nullptr) {
    auto* opcoes = Filho<QToolButton>(janela ? janela : j, "btnOpcoes");
    ASSERT_TRUE(opcoes->isVisible());
    // The action is found by its caption and triggered directly, without popping the menu up. The
    // optional window lets the second workstation use the same helper.
    for (auto* a : opcoes->menu()->actions())
      if (a->text() == QString::fromUtf8(texto)) {
        a->trigger();
        QApplication::processEvents();
        return;
      }
    FAIL() << "no " << texto << " in Opções";
  };
  auto digita = [&](const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(j, nome);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
    // Return ends the entry, as a user would, so that the window looks the typed code up before
    // the next step reads the result.
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
  };
  // A tab of the order's pages, clicked on its bar.
  auto aba = [&](const char* texto) {
    for (auto* t : j->findChildren<QTabWidget*>())
      for (int i = 0; i < t->count(); ++i)
        if (t->tabText(i) == QString::fromUtf8(texto) && t->tabBar()->isVisible()) {
          QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
          QApplication::processEvents();
          return;
        }
    FAIL() << "no tab " << texto;
  };
  auto* lista = Filho<QTableView>(j, "cxGridPesquisa");
  auto* itens = Filho<QTableView>(j, "cxGridItens");
  const auto brasil = QLocale(QLocale::Portuguese, QLocale::Brazil);

  // The order: the buyer, the supplier, one item of 2 × R$ 10,50.
  clica("BT_INSERIR");
  digita("edtCodResponsavel", QString::number(base_ + 1));
  digita("edtCodFornecedor", QString::number(empresa_ % 100000));
  EXPECT_EQ(Filho<QLineEdit>(j, "edtNomeFornecedor")->text().toStdString(), "FORNECEDOR NE") << Ultima();
  aba("Dados Itens Pedido Compra");
  clica("btnIncluirItem");
  digita("edtCodProduto", QString::number(base_ + 2));
  auto* quantidade = Filho<QDoubleSpinBox>(j, "edtQuantidadeItem");
  quantidade->setFocus();
  // The value already shown is selected so that the typed one replaces it instead of being mixed
  // with it; Tab then leaves the field, which makes the spin box take the text.
  quantidade->selectAll();
  QTest::keyClicks(quantidade, brasil.toString(2.0));
  QTest::keyClick(quantidade, Qt::Key_Tab);
  clica("btnSalvarItem");
  ASSERT_EQ(itens->model()->rowCount(), 1) << Ultima();
  // No price is typed: the 10.50 comes with the product, and 2 × 10.50 makes 21.00.
  EXPECT_EQ(Celula(itens, 0, "Valor Total").toStdString(), "R$ 21,00");
  clica("btnSalvar");
  ASSERT_FALSE(j->Alterando) << Ultima();
  ASSERT_EQ(lista->model()->rowCount(), 1);
  EXPECT_EQ(Celula(lista, 0, "Status").toStdString(), "Aberto");
  // The key is read while the company has a single order. Once the second one is inserted below,
  // this query would match two rows.
  const std::string codigo = Valor("SELECT pdc_cd_pedido_compra FROM pedido_compra WHERE pdc_cd_empresa = " + e_);
  // Starts at FROM so that different column lists can be put before it; the INSERT of the second
  // order copies its row through the same text.
  const std::string onde = " FROM pedido_compra WHERE pdc_cd_pedido_compra = " + codigo;
  EXPECT_EQ(Valor("SELECT pdc_fl_status" + onde), "A");

  // The goods of the order come in by hand, saved as an entry of the same product; the order stays open.
  {
    auto* entrada = new TForm_Cadastro_NotasEntrada;
    entrada->resize(1024, 640);
    entrada->show();
    QApplication::processEvents();
    ASSERT_TRUE(NotaDigitada(*entrada, 951, fornecedor_, "12345678000190", principal_, a_)) << Ultima();
    ui_->answer(true);  // a question the save may ask stays answered Yes
    ASSERT_TRUE(entrada->btnSalvarClick()) << Ultima() << mensagens_;
    delete entrada;
  }
  // Proves that the entry with the ordered product was really saved. Without it, the order still
  // being open would say nothing about entries.
  EXPECT_EQ(Valor("SELECT count(*) FROM notaentrada_item i JOIN nota_entrada n ON n.nen_cd_nota_entrada = "
                  "i.nei_cd_nota_entrada WHERE n.nen_cd_empresa = " + e_ + " AND i.nei_cd_produto = " +
                  std::to_string(a_)),
            "1");
  // The search is run again so that the status read from the grid comes from the database and not
  // from the list loaded before the entry.
  clica("btnPesquisar");
  clica("btnPesquisarFiltro");
  ASSERT_EQ(lista->model()->rowCount(), 1);
  EXPECT_EQ(Celula(lista, 0, "Status").toStdString(), "Aberto");
  EXPECT_EQ(Valor("SELECT pdc_fl_status" + onde), "A");
  clica("btnFecharFiltro");

  // A second order, so that "the same order still selected" is a choice: the first one is picked.
  Owner("INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_numero, pdc_cd_responsavel, pdc_cd_fornecedor, "
        "pdc_cd_empresa_pedido, pdc_dt_emissao, pdc_dt_entrega, pdc_vl_total, pdc_fl_status) SELECT pdc_cd_empresa, 2, "
        "pdc_cd_responsavel, pdc_cd_fornecedor, pdc_cd_empresa_pedido, pdc_dt_emissao, pdc_dt_entrega, 1, 'A'" + onde);
  clica("btnPesquisar");
  clica("btnPesquisarFiltro");
  clica("btnFecharFiltro");
  ASSERT_EQ(lista->model()->rowCount(), 2);
  // The row is found by the order's number, not by a fixed position, so the test does not depend
  // on how the list is sorted; -1 means the order is not listed.
  auto linhaDoPrimeiro = [&](QTableView* grade = nullptr) {
    grade = grade ? grade : lista;
    for (int l = 0; l < grade->model()->rowCount(); ++l)
      if (Celula(grade, l, "Número") == QStringLiteral("1")) return l;
    return -1;
  };
  auto seleciona = [&](QTableView* grade = nullptr) {
    grade = grade ? grade : lista;
    const int l = linhaDoPrimeiro(grade);
    ASSERT_GE(l, 0);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(l, 1)).center());
    ASSERT_EQ(grade->currentIndex().row(), l);
  };
  // A second workstation lists the orders while the first is still open.
  auto* outra = new TForm_Movimento_Pedido_Compra;
  outra->resize(1024, 640);
  outra->show();
  QApplication::processEvents();
  auto* listaOutra = Filho<QTableView>(outra, "cxGridPesquisa");
  // Both windows select the order before it is finished, which leaves the second with an outdated
  // "Aberto" in its list for the refusal checked further down.
  seleciona(listaOutra);
  seleciona();

  // Finished: STATUS alone is written (what changed in the row meanwhile stays), the list shows it.
  Owner("UPDATE pedido_compra SET pdc_tx_observacao = 'MUDADA NO BANCO', pdc_cd_usuario = 424242 WHERE "
        "pdc_cd_pedido_compra = " + codigo);
  ui_->clear();
  opcao("Finalizar Pedido Compra");
  // Status, note, user and total are read together. The note and the user were changed behind the
  // window's back, so a save of the whole row from its own copy would bring the old ones back;
  // trim_scale shows 21.00 as 21.
  EXPECT_EQ(Valor("SELECT pdc_fl_status || ' ' || pdc_tx_observacao || ' ' || pdc_cd_usuario || ' ' || "
                  "trim_scale(pdc_vl_total)" + onde),
            "F MUDADA NO BANCO 424242 21") << Ultima();
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido_compra_item WHERE pci_cd_pedido_compra = " + codigo), "1");
  ASSERT_EQ(lista->model()->rowCount(), 2);
  ASSERT_EQ(lista->currentIndex().row(), linhaDoPrimeiro()) << "the finished order is no longer the one selected";
  EXPECT_EQ(Celula(lista, lista->currentIndex().row(), "Status").toStdString(), "Finalizado");
  // The other workstation, its list still "Aberto", finishes it too: refused by what the order now is,
  // and its list shows it so, the order still selected.
  EXPECT_EQ(Celula(listaOutra, listaOutra->currentIndex().row(), "Status").toStdString(), "Aberto");
  // The list of this window still says "Aberto", so the refusal can come only from reading the
  // order's present state.
  opcao("Finalizar Pedido Compra", outra);
  EXPECT_EQ(Ultima(), "Pedido de compra já finalizado.");
  ASSERT_EQ(listaOutra->currentIndex().row(), linhaDoPrimeiro(listaOutra));
  EXPECT_EQ(Celula(listaOutra, listaOutra->currentIndex().row(), "Status").toStdString(), "Finalizado");
  delete outra;

  // Opened for a change: shown, with "Salvar" and the items closed.
  clica("BT_EDITAR");
  EXPECT_EQ(Ultima(), "Pedido de Compra já Finalizado.\r\nAlteração não permitida.");
  // The finished order does open in changing mode, though read-only, so the window has to be
  // cancelled before any other order is handled.
  ASSERT_TRUE(j->Alterando);
  EXPECT_TRUE(Filho<QToolButton>(j, "btnSalvar")->isVisible());
  EXPECT_FALSE(Filho<QToolButton>(j, "btnSalvar")->isEnabled());
  EXPECT_FALSE(itens->isEnabled());
  EXPECT_FALSE(Filho<QToolButton>(j, "btnIncluirItem")->isEnabled());
  aba("Dados Itens Pedido Compra");
  EXPECT_EQ(itens->model()->rowCount(), 1);
  Foto(*j, "pedido_compra_finalizado_alterar");
  ui_->answer(true);  // "Deseja realmente cancelar a operação?"
  clica("btnCancelar");
  ASSERT_FALSE(j->Alterando);
  // What the finished order closed is open again for the next order typed.
  clica("BT_INSERIR");
  aba("Dados Itens Pedido Compra");
  EXPECT_TRUE(Filho<QToolButton>(j, "btnSalvar")->isEnabled());
  EXPECT_TRUE(itens->isEnabled());
  EXPECT_TRUE(Filho<QToolButton>(j, "btnIncluirItem")->isEnabled()) << "a new order cannot take items";
  ui_->answer(true);
  clica("btnCancelar");
  ASSERT_FALSE(j->Alterando);

  // Delete and finish act on the selected row, and the second order is still open. The first is
  // picked again so that the refusals are about the finished one.
  seleciona();
  clica("BT_EXCLUIR");
  EXPECT_EQ(Ultima(), "Pedido de compra já finalizado. Exclusão não permitida.");
  EXPECT_EQ(Valor("SELECT count(*)" + onde), "1");
  opcao("Finalizar Pedido Compra");
  EXPECT_EQ(Ultima(), "Pedido de compra já finalizado.");
  EXPECT_EQ(Valor("SELECT pdc_fl_status" + onde), "F");

  // Another company's session: the order is not in its list, and finishing or reopening it by its key
  // reaches no row.
  {
    const std::int64_t outra = qv::estoque::teste::NovaEmpresa();
    Owner(qvnettest::InsereRede(outra));
    // Switching the session's company changes what the windows list and also what Valor may read,
    // as the zero count of the existing order shows below. Owner is not held to it.
    sessao_->empresa = outra;
    auto* alheia = new TForm_Movimento_Pedido_Compra;
    alheia->show();
    QApplication::processEvents();
    alheia->PesquisaPedidoCompra();
    EXPECT_EQ(alheia->cdsPesquisa.RecordCount(), 0);
    delete alheia;
    EXPECT_EQ(Valor("SELECT count(*)" + onde), "0");
    // The three operations get the order's key directly, past the list that hides it. Each one
    // finds no row and answers with the message for no order chosen, after a clear() that rules
    // out the text of the previous turn.
    for (auto muda : {&pedidoscompra::Reabre, &pedidoscompra::Finaliza, &pedidoscompra::Exclui}) {
      ui_->clear();
      qv::ui::guarded([&] { muda(std::stoll(codigo)); });
      EXPECT_EQ(Ultima(), "Informe pedido de compra para continuar!");
    }
    // The refusals just provoked were expected, so anything they left in mensagens_ is dropped and
    // later failure messages show their own errors alone.
    mensagens_.clear();
    // The first company comes back before the status is read, as under the other one Valor would
    // find no row. The F that follows shows that none of the three calls touched the order.
    sessao_->empresa = empresa_;
    EXPECT_EQ(Valor("SELECT pdc_fl_status" + onde), "F");
  }

  // Reopened once; a second time is refused.
  seleciona();
  opcao("Reabrir Pedido Compra");
  EXPECT_EQ(Valor("SELECT pdc_fl_status" + onde), "A");
  ASSERT_EQ(lista->currentIndex().row(), linhaDoPrimeiro());
  EXPECT_EQ(Celula(lista, lista->currentIndex().row(), "Status").toStdString(), "Aberto");
  Foto(*j, "pedido_compra_reaberto");
  opcao("Reabrir Pedido Compra");
  EXPECT_EQ(Ultima(), "Pedido de compra já está em aberto.");
  EXPECT_EQ(Valor("SELECT pdc_fl_status" + onde), "A");
  delete j;
}

// Two rounds of quantities use up invoice 4321 and leave three records. A note is built from them
// first on the model alone and then through the window, and saving the window's note writes its
// key on the records. Both builds are held to the same items.
TEST_F(JanelasComprasTest, TransferRecordsBuildTheTransferNFeWhoseSaveMarksThem) {
  TransferenciaPreparada();

  auto* j = new TForm_Movimento_Produto_Transferencia_NotaEntrada;
  j->resize(1280, 760);
  j->show();
  QApplication::processEvents();
  j->MarcarTodos();
  EXPECT_EQ(Ultima(), "Nenhum registro sem nfe encontrado!");
  j->BT_INSERIRClick();
  j->SetNumeroNota(QStringLiteral("4321"));
  j->PesquisaDocumento();
  ASSERT_EQ(j->cdsItem.RecordCount(), 2);
  // The first item has 3 to transfer, as the 2 and the 1 accepted later use it up, so 3.5 is too
  // much. The record is then read back to show that the refused quantity was not kept.
  EXPECT_FALSE(j->SetQuantidadeTransf(0, 3.5));
  EXPECT_EQ(Ultima(), "Quantidade inválida!");
  j->cdsItem.SetRecNo(1);
  EXPECT_EQ(j->cdsItem.FieldByName("QUANTIDADETRANSF").AsFloat(), 0);
  ASSERT_TRUE(j->SetQuantidadeTransf(0, 2));
  Foto(*j, "transferencia_nota_entrada_dados");
  j->btnSalvarClick();
  ASSERT_FALSE(j->Incluindo) << Ultima();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  j->BT_INSERIRClick();
  j->SetNumeroNota(QStringLiteral("4321"));
  j->PesquisaDocumento();
  j->SetQuantidadeTransf(0, 1);
  j->SetQuantidadeTransf(1, 2);
  j->btnSalvarClick();
  // The first save made one record, for the one item with a quantity. The second made two, 1 more
  // of the first item and 2 of the second, which brings the list to three.
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  // Everything of the invoice is now set aside.
  j->BT_INSERIRClick();
  j->SetNumeroNota(QStringLiteral("4321"));
  j->PesquisaDocumento();
  EXPECT_EQ(Ultima(), "Nota de entrada não localizada ou todos os seus produtos já foram transferidos.");
  ui_->answer(true);
  j->Cancelar();
  j->MarcarTodos();
  Foto(*j, "transferencia_nota_entrada");

  // The note is built on the model alone first: no NF-e window made, the same items.
  auto itensDe = [](qv::data::DataSet& i) {
    std::string s;
    for (i.First(); !i.Eof(); i.Next()) {
      for (const char* c : {"CONTROLEITEM", "CODCFOP", "CODCST", "CODCSOSN", "QUANTIDADE", "QUANTIDADETRIBUTADA"})
        s += QString::number(i.FieldByName(c).AsFloat()).toStdString() + " ";
      s += "| ";
    }
    return s;
  };
  {
    std::vector<std::int64_t> marcados;
    for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next())
      marcados.push_back(j->cdsPesquisa.FieldByName("CODIGO").AsInteger());
    const int antes = Vivas();
    // The registered factory is wrapped in one that counts its calls and then does the original
    // work. A window made through the registry shows in criadas, and one made directly shows in
    // Vivas.
    int criadas = 0;
    const auto registro = qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_NFe");
    ASSERT_TRUE(registro);
    qv::core::gui::TRegistroJanelas::Registra(
        "TForm_Cadastro_NFe", [&criadas, f = registro->fabrica](QWidget* dono) { return ++criadas, f(dono); },
        registro->mostraAoCriar);
    qv::nfe::TNFeEmMontagem m;
    const bool montada = MontaNFeTransferenciaNotaEntrada(marcados, m);
    // The original factory goes back before anything is asserted. The counting one holds a
    // reference to a local, and an ASSERT that left the test earlier would keep it registered
    // after that local is gone.
    qv::core::gui::TRegistroJanelas::Registra("TForm_Cadastro_NFe", registro->fabrica, registro->mostraAoCriar);
    ASSERT_TRUE(montada) << Ultima() << mensagens_;
    EXPECT_EQ(criadas, 0);
    EXPECT_EQ(Vivas(), antes);
    EXPECT_EQ(m.cdsDados.FieldByName("NFEVIAPRODUTOTRANSFNOTAENTRADA").AsString(), "S");
    EXPECT_EQ(m.cdsDados.FieldByName("CODCFOP").AsInteger(), 265);
    // One group per record. The first product has factor 12, so its quantities 2 and 1 give
    // taxable quantities 24 and 12; the last product's 2 stays 2.
    EXPECT_EQ(itensDe(m.cdsItens), "1 265 11 10 2 24 | 2 265 11 10 1 12 | 3 265 11 10 2 2 | ");
  }

  // Works on the records MarcarTodos marked earlier. The NF-e window it opens is not returned, so
  // it is looked up among the visible top-level windows.
  j->GerarNFe();
  auto* n = Aberta<TForm_Cadastro_NFe>();
  ASSERT_NE(n, nullptr) << Ultima() << mensagens_;
  // The note as the window holds it once open, before the user types anything: the golden the
  // builder with no window is held to (NFeTransferenciaSemJanelaTest).
  qv::nfe::teste::ComparaComGolden(QV_COMPRAS_NFE_DATA, "transferencia-nota-entrada.txt",
                                   qv::nfe::teste::NotaEmTexto(n->cdsDados, n->cdsItens, n->cdsFormaPagamento,
                                                               n->cdsDuplicata));
  EXPECT_TRUE(n->Incluindo && n->IncluindoVia("NFEVIAPRODUTOTRANSFNOTAENTRADA"));
  EXPECT_EQ(n->cdsDados.FieldByName("NFEVIAPRODUTOTRANSFNOTAENTRADA").AsString(), "S");
  EXPECT_EQ(n->cdsDados.FieldByName("CODCFOP").AsInteger(), 265);
  std::string itens;
  for (n->cdsItens.First(); !n->cdsItens.Eof(); n->cdsItens.Next()) {
    for (const char* c : {"CONTROLEITEM", "CODCFOP", "CODCST", "CODCSOSN", "QUANTIDADE", "QUANTIDADETRIBUTADA"})
      itens += QString::number(n->cdsItens.FieldByName(c).AsFloat()).toStdString() + " ";
    itens += "| ";
  }
  EXPECT_EQ(itens, "1 265 11 10 2 24 | 2 265 11 10 1 12 | 3 265 11 10 2 2 | ") << "factor 12 × 2 → 24";
  ASSERT_TRUE(n->PesquisaDestinatario(base_ + 5));
  // The user completes the note: a transfer is paid by nobody.
  n->cdsFormaPagamento.Append();
  n->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("90"));
  n->cdsFormaPagamento.FieldByName("VALOR").SetValue(Variant(qv::data::Currency()));
  n->cdsFormaPagamento.Post();
  // An error raised by the save becomes a message box under guarded, so the ASSERT that follows
  // can print its text instead of the test ending on an exception.
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Ultima() << mensagens_;
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  // Count, lowest and highest note key in one row: 3 records, with both ends equal to the saved
  // note, so none of them points to another.
  EXPECT_EQ(Valor("SELECT count(*) || ' ' || min(pte_cd_nfe) || ' ' || max(pte_cd_nfe) FROM "
                  "produto_transferencia_notaentrada WHERE pte_cd_empresa = " + e_),
            "3 " + nota + " " + nota);
  EXPECT_EQ(Valor("SELECT nfe_fl_nfeviaprodutotransfnotaentrada FROM nfe WHERE nfe_cd_nfe = " + nota), "S");
}

// The product costs 10 and sells at 15. The price is refused without permission, then goes to 18
// by the button, to 20 by the grid cell and to 12.5 by markup, each step checked against the value
// left by the one before.
TEST_F(JanelasComprasTest, SalePricesOfTheInvoiceItemsNeedTheProductPermission) {
  Owner("UPDATE produto SET pro_vl_custo = 10, pro_vl_preco = 15 WHERE pro_cd_produto IN (" + std::to_string(a_) + ", " +
        std::to_string(b_) + ")");
  {
    TForm_Atualiza_ValoresVenda_EntradaNotas d(0, 10, 15);
    // Price and markup are computed from each other over the cost of 10: a price of 15 reads as
    // (15 − 10) / 10 = 50 %, and a markup of 20 gives a price of 12. The product's row keeps its
    // 15, as checked further down.
    d.VendaAlterada(15);
    EXPECT_EQ(d.findChild<QDoubleSpinBox*>(QStringLiteral("edtMarkup"))->text().toStdString(), "50,00 %");
    d.MarkupAlterado(20);
    d.Atualizar();
    EXPECT_DOUBLE_EQ(d.vValorVenda, 12);
    Foto(d, "atualiza_valor_venda");
  }
  auto* j = new TForm_Cadastro_NotasEntrada;
  j->resize(1280, 760);
  j->show();
  QApplication::processEvents();
  j->EntradaManual();
  j->NovoItemNota();
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODPRODUTO", a_}, {"CODIGOEXTERNOPRODUTO", base_ + 2}, {"NOMEPRODUTO", "ARROZ"},
           {"QUANTIDADE", 1.0}, {"QUANTIDADEENTRADA", 1.0}, {"VALORUNITARIO", Variant(qv::data::Currency::FromDouble(10))},
           {"VALORTOTALLIQUIDO", Variant(qv::data::Currency::FromDouble(10))},
           {"CUSTOITEM", Variant(qv::data::Currency::FromDouble(10))},
           {"VALORVENDAATUAL", Variant(qv::data::Currency::FromDouble(15))}})
    j->cdsItens.FieldByName(c).SetValue(v);
  j->cdsItens.Post();

  // No dialog reply is queued for these two calls: both have to stop at the permission, before a
  // dialog opens and waits.
  permissoes_->negaProduto = true;
  j->AtualizaPrecoVenda();
  j->btnAtualizaValorVendaVariosClick();
  EXPECT_EQ(Valor("SELECT trim_scale(pro_vl_preco) FROM produto WHERE pro_cd_produto = " + std::to_string(a_)), "15")
      << "refused before anything is written";
  permissoes_->negaProduto = false;

  // Queued before the call, which stays inside the dialog until it closes.
  NoDialogo<TForm_Atualiza_ValoresVenda_EntradaNotas>([](auto& d) {
    d.VendaAlterada(18);
    d.Atualizar();
  });
  j->AtualizaPrecoVenda();
  // The new price 18 over cost 10 is a markup of 80 %, and the replaced price 15 is kept as the
  // previous one.
  EXPECT_EQ(Valor("SELECT trim_scale(pro_vl_preco) || ':' || trim_scale(round(pro_vl_markup, 2)) || ':' || "
                  "trim_scale(pro_vl_valorvendaanterior) FROM produto WHERE pro_cd_produto = " + std::to_string(a_)),
            "18:80:15");
  EXPECT_EQ(j->cdsItens.FieldByName("VALORVENDAATUAL").AsFloat(), 18);

  // The same through the ellipsis of the item grid's "Valor Venda" cell; the item is not left in
  // editing.
  j->cdsItens.Post();
  j->CancelaItemNota();
  {
    auto* grade = j->GridItens();
    auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
    ASSERT_NE(modelo, nullptr);
    const int coluna = modelo->ColunaDoCampo("VALORVENDAATUAL");
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(modelo->headerData(coluna, Qt::Horizontal).toString().toStdString(), "Valor Venda");
    const QModelIndex i = modelo->index(0, coluna);
    // The grid sits on one of the data pages, and that page has to be the current one for the grid
    // to be visible and its cell to open an editor.
    for (int t = 0; t < j->PaginasDados()->count(); ++t)
      if (j->PaginasDados()->widget(t)->isAncestorOf(grade)) j->PaginasDados()->setCurrentIndex(t);
    ASSERT_TRUE(grade->isVisible());
    grade->setCurrentIndex(i);
    // The page change and the new current cell are left to settle before the editor is opened.
    for (int n = 0; n < 3; ++n) QApplication::processEvents();
    grade->edit(i);
    QApplication::processEvents();
    // The button belongs to the cell's editor, so it exists as a child of the grid only after
    // edit() has opened one.
    auto* botao = grade->findChild<QToolButton*>(QStringLiteral("btnValorVendaItem"));
    ASSERT_NE(botao, nullptr) << "no ellipsis in the cell";
    Foto(*j, "nota_entrada_valor_venda_grade");
    // The click queues the update; the dialog is answered once it is up.
    botao->click();
    NoDialogo<TForm_Atualiza_ValoresVenda_EntradaNotas>([](auto& d) {
      d.VendaAlterada(20);
      d.Atualizar();
    });
    // These turns run the queued update, whose dialog opens a loop of its own, where the reply
    // queued above is delivered.
    for (int n = 0; n < 5; ++n) QApplication::processEvents();
  }
  // The previous price is now 18, the one set through the button, and no longer the original 15.
  EXPECT_EQ(Valor("SELECT trim_scale(pro_vl_preco) || ':' || trim_scale(pro_vl_valorvendaanterior) FROM produto "
                  "WHERE pro_cd_produto = " + std::to_string(a_)),
            "20:18");
  EXPECT_EQ(j->cdsItens.FieldByName("VALORVENDAATUAL").AsFloat(), 20);
  EXPECT_EQ(j->cdsItens.State(), qv::data::DataSetState::dsBrowse);

  // Several items by markup: 25 % over the item's cost 10.
  ui_->answer(true);
  ui_->answer(true);
  NoDialogo<TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens>([this](auto& d) {
    Foto(d, "atualiza_valor_venda_varios");
    // The checks come in order: first that a row is marked, then that the value is above zero.
    // AplicaAjusteDataSet changes the dialog's rows, and the products are written by Atualizar.
    d.AplicaAjusteDataSet();
    EXPECT_EQ(Ultima(), "É necessário marcar pelo menos um registro para aplicar o ajuste!");
    d.MarcarTodos(true);
    d.AlteraEditTipoAjuste(1);
    d.AplicaAjusteDataSet();
    EXPECT_EQ(Ultima(), "Valor informado deve ser maior que zero para aplicar o ajuste!");
    d.SetValorAjuste(25);
    d.AplicaAjusteDataSet();
    d.Atualizar();
  });
  j->btnAtualizaValorVendaVariosClick();
  // 25 % over the cost of 10 gives 12.5, of which 2.5 is gross profit. The price of 20 has no part
  // in it.
  EXPECT_EQ(Valor("SELECT trim_scale(pro_vl_preco) || ':' || trim_scale(round(pro_vl_markup, 2)) || ':' || "
                  "trim_scale(pro_vl_valorlucrobruto) FROM produto WHERE pro_cd_produto = " + std::to_string(a_)),
            "12.5:25:2.5");
  delete j;
}

TEST_F(JanelasComprasTest, ARangeOfActiveProductsBecomesTypedItems) {
  const auto usuario = qv::core::UsuarioLogado();
  // The inactive product gets the session's network and the external code base_ + 4, inside the
  // range asked for, so that being inactive is what keeps it out.
  const auto c = NovoProduto("INATIVO");
  Owner("UPDATE produto SET pro_fl_ativo = 'N', pro_cd_rede = " + std::to_string(sessao_->IDRede()) +
        ", pro_cd_codigo_externo = " + std::to_string(base_ + 4) +
        " WHERE pro_cd_produto = " + std::to_string(c));
  // The first product carries its own PIS code, a zero factor and a blank factor kind, and is the
  // one registered by the session's user. The item check and the user filter below rest on these
  // values.
  Owner("UPDATE produto SET pro_cd_usuario_cadastrou = " + std::to_string(usuario) + ", pro_cd_cstpisentrada = 5, "
        "pro_vl_fator = 0, pro_fl_fatormultdiv = '' WHERE pro_cd_produto = " + std::to_string(a_));
  {
    TForm_Insere_Produtos_Faixa_NotasEntrada d;
    d.SetCampos(QString::number(100), QString::number(50), -1, -1, QStringLiteral("0"), -1);
    // Valida gathers all its complaints into one text, so a single call can be searched both for
    // the messages that must be there and for the one that must not.
    const std::string erro = d.Valida();
    EXPECT_NE(erro.find(" - Intervalo Inicial maior que final. "), std::string::npos) << erro;
    EXPECT_NE(erro.find(" - Cfop. "), std::string::npos);
    EXPECT_EQ(erro.find(" - Alíquota Icms. "), std::string::npos) << "a rate of 0 is accepted";
    d.FiltraUsuario(true, -5);
    EXPECT_NE(d.Valida().find(" - Usuário que cadastrou a faixa. "), std::string::npos);
  }
  auto* j = new TForm_Cadastro_NotasEntrada;
  j->resize(1280, 760);
  j->show();
  QApplication::processEvents();
  j->EntradaManual();
  j->cdsDados.Edit();
  j->cdsDados.FieldByName("UFFORNECEDOR").SetValue(std::string("RJ"));
  j->cdsDados.Post();
  // The CFOP list depends on the supplier's state, so it is filtered again after the state has
  // been posted.
  j->FiltraCfopFornecedor();
  // The interstate entry CFOP as the code tables hold it.
  if (!j->cdsCfopItens.Locate("CFOP", {Variant("2.102")})) {
    j->cdsCfopItens.Append();
    for (auto [c, v] : {std::pair{"CODIGO", Variant(111)}, {"TIPO", Variant("E")}, {"CFOP", Variant("2.102")},
                        {"IDDESTINO", Variant("2")}, {"ALTERAESTOQUE", Variant("S")}, {"MOVIMENTAESTOQUE", Variant("S")}})
      j->cdsCfopItens.FieldByName(c).SetValue(v);
    j->cdsCfopItens.Post();
  }
  const auto cfop = j->cdsCfopItens.FieldByName("CODIGO").AsString();
  // Three codes are in the range and two become items. The CFOP asked for is "1.102", but both
  // items get the code of "2.102", since the supplier is in RJ.
  EXPECT_EQ(j->InsereProdutosFaixa(base_ + 2, base_ + 4, 1, 1, 18, "1.102", 0), 2) << "the inactive one is skipped";
  std::string itens;
  for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
    itens += j->cdsItens.FieldByName("CONTROLEITEM").AsString() + ":" + j->cdsItens.FieldByName("CODCFOP").AsString() +
             ":" + j->cdsItens.FieldByName("CODCSTPIS").AsString() + ":" + j->cdsItens.FieldByName("CODCSTCOFINS").AsString() +
             ":" + j->cdsItens.FieldByName("FATORMULTDIV").AsString() + " ";
  // The first item shows PIS 5, set on the product above, and its blank factor kind comes out as
  // M.
  EXPECT_EQ(itens, "1:" + cfop + ":5:11:M 2:" + cfop + ":11:11:M ") << "another state's supplier takes \"2.\"";
  // The same range is inserted again with the user filter on: of its products, just the first was
  // registered by this user. The new item is added after the two already there and is numbered 3.
  EXPECT_EQ(j->InsereProdutosFaixa(base_ + 2, base_ + 4, 1, 1, 18, "1.102", usuario), 1)
      << "the registering user's products only";
  j->cdsItens.Last();
  EXPECT_EQ(j->cdsItens.FieldByName("CONTROLEITEM").AsInteger(), 3);
  delete j;
}

// Compares invoice lines with order items with no window or database: the invoice lines come
// first, the order's quantities are then loaded into them, and the result is judged by whether the
// two quantities agree on every line.
TEST(DivergenciaPedidoCompra, MissingOrderItemsAndOtherOrdersMakeTheQuantitiesDiffer) {
  qv::data::DataSet pedido;
  pedido.AddFieldDef("PEDIDOCOMPRA", qv::core::ftInteger);
  pedido.AddFieldDef("CONTROLE", qv::core::ftInteger);
  pedido.AddFieldDef("QUANTIDADE", qv::core::ftFloat);
  pedido.CreateDataSet();
  // Order 12 has three items: 10 of the first, 5 of the second and 4 of the third, which the
  // invoice below does not bring.
  for (auto [c, q] : {std::pair{1, 10.0}, {2, 5.0}, {3, 4.0}}) {
    pedido.Append();
    pedido.FieldByName("PEDIDOCOMPRA").SetValue(12);
    pedido.FieldByName("CONTROLE").SetValue(c);
    pedido.FieldByName("QUANTIDADE").SetValue(q);
    pedido.Post();
  }
  // The line without an order number is dropped, leaving two. They come in another sequence than
  // the order's items, so matching has to go by order and item number, not by position.
  auto linhas = divergencia::LinhasDaNota({{"12", "2", "FEIJAO", 5}, {"", "", "SEM PEDIDO", 1}, {"12", "1", "ARROZ", 10}});
  ASSERT_EQ(linhas.size(), 2u);
  // Items 1 and 2 find their invoice lines. Item 3 finds none and is added as a line with invoice
  // quantity 0 against the 4 ordered, which is what makes the check fail.
  divergencia::CarregaPedido(linhas, pedido);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[2].NOMEPRODNOTA, " Produto Não Localizado ");
  EXPECT_EQ(linhas[2].QUANTNOTA, 0);
  EXPECT_FALSE(divergencia::QuantidadesConferem(linhas));
  // Without the added line, 5 meets 5 and 10 meets 10, and the quantities agree.
  linhas.pop_back();
  EXPECT_TRUE(divergencia::QuantidadesConferem(linhas));
  // Letters in xPed count as order 0, whose rows find no quantity.
  auto outra = divergencia::LinhasDaNota({{"ABC", "1", "X", 2}});
  EXPECT_EQ(outra.front().PEDCOMPRANOTA, 0);
  EXPECT_FALSE(divergencia::QuantidadesConferem(outra));
}

}  // namespace
}  // namespace qv::compras
