// The receivable titles window against the real server: the list, its marking limits and footer,
// receipts in cash and credit (change, partial receipt, refusals), grouping, write-off and
// reversal, and the hand-over of instalments, with screenshots for a person to look at.
#include <set>
#include <tuple>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QDateEdit>
#include <QTimer>
#include <QToolButton>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/tests/AbreDoMenu.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "finance/janelas/Form_ParcelamentoTituloReceber.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/GeracaoTitulos.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "reports/Consulta.h"
#include "finance/tests/FotoJanela.h"
#include "platform/http/HttpClient.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

// Exercises the receivable titles window against a database: a test seeds titles, drives the
// window through its methods or its child widgets, and reads the tables back. SetUp registers what
// windows need and creates the cash account. Janela opens a searched window and remembers it for
// TearDown, and Recebe marks titles and fills in the payment without saving, so that a test can
// queue an answer or change the data before GravaRecebimento. Messages are read from the last box
// of the fake user interface, so a text is checked right after the action that shows it.
class Form_TituloReceberTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's own SetUp, so it is tested
    // here before anything uses the database.
    if (IsSkipped() || HasFatalFailure()) return;
    // The services, the permissions and the window registration come before any window is built,
    // since the tests create windows both directly and by their registered name.
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    conta_ = NovaConta("CAIXA");
  }

  // Reads the company's stored configuration, changes one setting and saves it back. The read
  // comes first so that the save starts from the stored values, and MontaJsonSecao has to run
  // after the setter and before Salva, as it rebuilds the section that the setter changed.
  void PermiteCredito(bool sim) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTitulosReceber);
    cfg.TituloReceber().Setpermiteinserirestornarcredito(sim ? "S" : "N");
    cfg.MontaJsonSecao("TITULORECEBER");
    cfg.Salva();
  }

  // A window searched over every situation (or the given one).
  TForm_cadastro_TituloReceber* Janela(const std::string& situacao = "") {
    auto* j = new TForm_cadastro_TituloReceber;
    // The pointer clears itself when its window is destroyed, so a test may delete the window on
    // its own and TearDown deletes only one that is still alive.
    guarda_ = j;
    j->resize(1280, 720);
    // The filter has to be in place before Pesquisar runs; "A" lists the open titles.
    j->SetSituacao(situacao);
    j->show();
    // Pending show and layout events run here, so that the window has its final geometry before it
    // is searched and photographed.
    QApplication::processEvents();
    j->Pesquisar();
    return j;
  }

  void TearDown() override {
    // The window goes first, while the base's database and user interface that it works with are
    // still there.
    if (guarda_) delete guarda_.data();
    ReceberDbTest::TearDown();
  }

  // Marks the titles given and opens the receipt with `dinheiro` in cash.
  void Recebe(TForm_cadastro_TituloReceber& j, std::initializer_list<std::int64_t> titulos, const char* dinheiro,
              const char* cartao = "0", const char* credito = "0") {
    // Marking acts on the current row, so each title is located before it is marked. A failed
    // ASSERT leaves this helper only and the calling test goes on, which is why the refusal's text
    // is put into the output.
    for (auto t : titulos) {
      ASSERT_TRUE(j.Posiciona(t));
      ASSERT_TRUE(j.MarcaAtual()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
    }
    j.btnReceberClick();
    // The payment can be filled in only once the receipt is open, and a refused click would leave
    // the window in its list.
    ASSERT_TRUE(j.Recebendo());
    j.SetConta(conta_);
    receber::FormasRecebimento f;
    // Parse's result is dereferenced directly, so the amounts passed in must be well-formed texts
    // with a decimal point, such as "120" or "250.50".
    f.dinheiro = *Currency::Parse(dinheiro);
    f.cartoes = *Currency::Parse(cartao);
    f.credito = *Currency::Parse(credito);
    j.SetFormas(f);
  }

  // One line per title of the company in key order: number, status, value, amount received, cash
  // part and description. Null amounts are turned into 0 because in SQL one null operand makes the
  // whole concatenation null. Key order also puts a title created by a partial receipt after those
  // that were there before.
  std::string Titulos() {
    return Linhas("SELECT tre_ds_numero_titulo || ' ' || tre_fl_status || ' ' || to_char(tre_vl_titulo_receber, "
                  "'FM99990.00') || ' ' || to_char(coalesce(tre_vl_recebido, 0), 'FM99990.00') || ' ' || "
                  "to_char(coalesce(tre_vl_valor_dinheiro, 0), 'FM99990.00') || ' ' || tre_ds_titulo_receber "
                  "FROM titulo_receber WHERE tre_cd_empresa = " + E() + " ORDER BY tre_cd_titulo_receber");
  }

  // Gives an empty text when no box has been shown, so comparing it with "" checks that the window
  // stayed silent.
  std::string UltimaMensagem() const { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : ""; }

  // The account receipts are posted to. Recebe passes it to the window; tests that fill in the
  // payment by hand call SetConta themselves before saving.
  std::int64_t conta_ = 0;
  QPointer<TForm_cadastro_TituloReceber> guarda_;
};

TEST_F(Form_TituloReceberTest, OpensFromTheMenuNameAndListsWithColoursAndFooter) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_cadastro_TituloReceber"));
  QWidget* aberta = nullptr;
  // The window is created by its registered name, the way a menu entry refers to it, so a missing
  // registration shows here and not in the tests that construct the class directly.
  ASSERT_TRUE(qv::core::gui::API::CriaForm(aberta, "TForm_cadastro_TituloReceber"));
  ASSERT_NE(aberta, nullptr);
  EXPECT_EQ(aberta->windowTitle().toStdString(), "Cadastro de Contas a Receber");
  aberta->close();
  QApplication::processEvents();

  const auto maria = NovaPessoa("MARIA SILVA"), joao = NovaPessoa("JOAO SOUZA");
  const auto a = NovoTitulo(maria, "100", "NF-10"), b = NovoTitulo(maria, "250.50", "NF-11");
  const auto c = NovoTitulo(joao, "80", "NF_12");
  const auto recebido = NovoTitulo(maria, "40", "NF-13");
  // The status is set by SQL, so this title has no payment or movement behind it; it serves the
  // listing and the rule of one status at a time.
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_cd_titulo_receber = " +
           std::to_string(recebido)});
  // From the menu again: its lists and its search of the open titles in one request.
  {
    std::uint64_t requisicoes = 0;
    const auto menu =
        qv::core::gui::teste::AbreDoMenu<TForm_cadastro_TituloReceber>("TForm_cadastro_TituloReceber", requisicoes);
    ASSERT_TRUE(menu);
    EXPECT_EQ(requisicoes, 1u);
    // The opening search leaves the received title out: 100 + 250.50 + 80 = 430.50.
    EXPECT_EQ(menu->cdsPesquisa.RecordCount(), 3) << mensagens_;
    EXPECT_EQ(menu->TotalAReceber().toStdString(), "Total a Receber R$ 430,50");
    menu->close();
    QApplication::processEvents();
  }
  auto* j = Janela();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 4) << mensagens_;
  // With no situation filter the received 40 counts too: 430.50 + 40 = 470.50.
  EXPECT_EQ(j->TotalAReceber().toStdString(), "Total a Receber R$ 470,50");

  // One status at a time; two customers disable the receipt.
  ASSERT_TRUE(j->Posiciona(recebido));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Recebido");
  EXPECT_TRUE(j->Habilitado("btnEstornarTituloReceber"));
  ASSERT_TRUE(j->Posiciona(a));
  EXPECT_TRUE(j->MarcaAtual());
  ASSERT_TRUE(j->Posiciona(recebido));
  // An open title is already marked, so the received one is turned down and the selection stays as
  // it was; the next open title can still be added to it.
  EXPECT_FALSE(j->MarcaAtual());
  EXPECT_EQ(UltimaMensagem(),
            "Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente títulos em Aberto");
  ASSERT_TRUE(j->Posiciona(b));
  EXPECT_TRUE(j->MarcaAtual());
  EXPECT_TRUE(j->Habilitado("btnReceber"));
  EXPECT_TRUE(j->Habilitado("btnAgrupar"));
  EXPECT_FALSE(j->Habilitado("BT_EXCLUIR"));
  // 100 + 250.50 = 350.50, which also shows that the refused 40 was not added.
  EXPECT_EQ(j->TotalSelecionado().toStdString(), "Total Selecionado R$ 350,50");
  EXPECT_EQ(j->ItensSelecionados().toStdString(), "Itens Selecionados 2");
  ASSERT_TRUE(j->Posiciona(c));
  EXPECT_TRUE(j->MarcaAtual());
  // The third title belongs to the other customer. Marking it is allowed, but a receipt or a
  // grouping takes titles of one customer, so both buttons go off.
  EXPECT_FALSE(j->Habilitado("btnReceber"));
  EXPECT_FALSE(j->Habilitado("btnAgrupar"));
  FotoJanela(*j, "titulos_receber_lista.png");
  j->resize(1024, 640);
  FotoJanela(*j, "titulos_receber_lista_1024x640.png");
  // Space again takes a title out of the total; clearing all empties it.
  ASSERT_TRUE(j->Posiciona(c));
  // MarcaAtual is a toggle and returns true for unmarking as well: 430.50 less the 80 of this
  // title is 350.50 again.
  EXPECT_TRUE(j->MarcaAtual());
  EXPECT_EQ(j->TotalSelecionado().toStdString(), "Total Selecionado R$ 350,50");
  EXPECT_EQ(j->ItensSelecionados().toStdString(), "Itens Selecionados 2");
  j->DesmarcarTodos();
  EXPECT_EQ(j->ItensSelecionados().toStdString(), "Itens Selecionados 0");
  ASSERT_TRUE(j->Posiciona(b));
  EXPECT_TRUE(j->MarcaAtual());
  // One mark after the clearing counts one, so no earlier mark was kept aside.
  EXPECT_EQ(j->ItensSelecionados().toStdString(), "Itens Selecionados 1");
  EXPECT_NE(j->TotalSelecionado().toStdString(), "Total Selecionado  R$ 350,50");

  // A number filter takes "_" literally.
  j->DesmarcarTodos();
  j->SetFiltroNumero(QStringLiteral("NF_"));
  j->Pesquisar();
  // As an SQL pattern "NF_" would match any character in that place and find NF-10, NF-11 and
  // NF-13 as well; a single row shows that it was not used as a wildcard.
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "NF_12");
}

TEST_F(Form_TituloReceberTest, NoMoreThanTwoHundredTitlesAreMarked) {
  const auto maria = NovaPessoa("MARIA SILVA");
  // One INSERT over generate_series makes 201 open titles of 10.00 each, one more than may be
  // marked.
  Insere("INSERT INTO titulo_receber (tre_dt_vencimento, tre_vl_titulo_receber, tre_cd_cliente, tre_ds_numero_titulo, "
         "tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_cd_empresa) SELECT DATE '2025-03-31', 10, " +
         std::to_string(maria) + ", 'T-' || g, 'VENDA', 'A', DATE '2025-03-01', " + E() +
         " FROM generate_series(1, 201) g");
  auto* j = Janela("A");
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 201);
  j->MarcarTodos();
  // Marking all stops at the limit without an error, which gives the total checked below: 200 x
  // 10.00 = 2,000.00.
  EXPECT_EQ(j->QtdeSelecionados(), 200);
  j->cdsPesquisa.Last();
  // The last row is the one left unmarked. Had it been marked, the toggle would have unmarked it
  // and returned true.
  EXPECT_FALSE(j->MarcaAtual());
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar 200 títulos por vez");
  EXPECT_EQ(j->TotalSelecionado().toStdString(), "Total Selecionado R$ 2.000,00");
}

// The list reads 500 titles at a time by due date; the total and the count are the whole search's,
// and the marks stay while further pages are read.
TEST_F(Form_TituloReceberTest, TheListIsReadAPageAtATimeWithTheWholeSearchTotals) {
  const auto maria = NovaPessoa("MARIA SILVA");
  // The due date falls as g grows (1100 - g days after 1 January), so P-1100 is due first and P-1
  // last, the reverse of the order of insertion; a list read in key order would fail. The value is
  // 10 for an even g and 11 for an odd one: 550 x 10 + 550 x 11 = 11,550.00.
  Insere("INSERT INTO titulo_receber (tre_dt_vencimento, tre_vl_titulo_receber, tre_cd_cliente, tre_ds_numero_titulo, "
         "tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_cd_empresa) SELECT DATE '2025-01-01' + "
         "(1100 - g), 10 + g % 2, " + std::to_string(maria) + ", 'P-' || g, 'VENDA', 'A', DATE '2025-01-01', " + E() +
         " FROM generate_series(1, 1100) g");
  auto* j = Janela("A");
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500) << mensagens_;
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 1.100 títulos");
  EXPECT_EQ(j->TotalAReceber().toStdString(), "Total a Receber R$ 11.550,00");
  j->cdsPesquisa.First();
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "P-1100");  // the earliest due date
  // The first page runs from P-1100 down to P-601. Since 601 is odd, the title marked here is
  // worth 11.00, the total still selected after the next page is read.
  j->cdsPesquisa.Last();
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "P-601");
  ASSERT_TRUE(j->MarcaAtual());
  auto* mais = j->findChild<QPushButton*>(QStringLiteral("btnMaisTitulos"));
  ASSERT_NE(mais, nullptr);
  EXPECT_TRUE(mais->isEnabled());

  // The next page is appended to the rows already there: P-600 to P-101 follow, and the list goes
  // from 500 to 1000 rows.
  mais->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1000);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "P-600");  // focus on the page read
  EXPECT_EQ(j->QtdeSelecionados(), 1);
  EXPECT_EQ(j->TotalSelecionado().toStdString(), "Total Selecionado R$ 11,00");
  mais->click();
  // The third page brings the remaining 100 titles, and with nothing left to read the button goes
  // off.
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1100);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 1.100 de 1.100 títulos");
  EXPECT_FALSE(mais->isEnabled());
  std::set<std::string> numeros;
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next())
    numeros.insert(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString());
  EXPECT_EQ(numeros.size(), 1100u);  // no title read twice, none left out

  // A new search starts again from its first page, with its own figures, both read in one request.
  j->SetFiltroNumero(QStringLiteral("P-10"));
  // The traffic counter keeps running through the whole process, so a reading is taken just before
  // the search and subtracted after it.
  const auto antes = qv::platform::httpTrafego();
  j->Pesquisar();
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  // The titles found are P-10, P-100 to P-109 and P-1000 to P-1099: 1 + 10 + 100 = 111. Of these
  // 56 have an even number and 55 an odd one, so the total is 56 x 10 + 55 x 11 = 1,165.00.
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 111 de 111 títulos");
  EXPECT_EQ(j->TotalAReceber().toStdString(), "Total a Receber R$ 1.165,00");
  EXPECT_FALSE(mais->isEnabled());
}

// The customer, period and bank-slip filters, and the captions of those in use.
TEST_F(Form_TituloReceberTest, CustomerPeriodAndSlipFilters) {
  // The people are inserted with the codes 501 and 502 because the customer filter takes the code
  // users type, not the key. The keys are read back for NovoTitulo, which needs them.
  Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente) "
           "VALUES ('ANA LIMA', " + E() + ", " + E() + ", 501, 'S'), ('BRUNO REIS', " + E() + ", " + E() + ", 502, 'S')"});
  const auto ana = std::stoll(Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_codigo_externo = 501 AND "
                                    "pes_cd_empresa = " + E()));
  const auto bruno = std::stoll(Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_codigo_externo = 502 AND "
                                      "pes_cd_empresa = " + E()));
  NovoTitulo(ana, "10", "A-1");
  const auto maio = NovoTitulo(ana, "20", "A-2");
  NovoTitulo(bruno, "30", "B-1");
  // A-2 alone moves to May; the other two keep the due date NovoTitulo gave them, outside the
  // period searched below.
  Executa({"UPDATE titulo_receber SET tre_dt_vencimento = DATE '2025-05-10' WHERE tre_cd_titulo_receber = " +
           std::to_string(maio)});
  auto* j = Janela("A");
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3) << mensagens_;

  // True means that the code belongs to a customer, whose name then appears in the caption of the
  // filter.
  EXPECT_TRUE(j->SetFiltroCliente(501));
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 2);
  EXPECT_EQ(j->FiltrosAtivos(), (QStringList{QStringLiteral("Situação: Em Aberto"), QStringLiteral("Cliente: ANA LIMA")}));
  // The customer filter stays on, so the two conditions combine: of the two titles of this
  // customer only A-2 is due in May.
  j->SetPeriodo("VENCIMENTO", QDate(2025, 5, 1), QDate(2025, 5, 31));
  j->Pesquisar();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "A-2");
  EXPECT_EQ(j->FiltrosAtivos().last().toStdString(), "Vencimento: 01/05/2025 a 31/05/2025");
  j->PainelPesquisa()->show();
  j->resize(1024, 640);
  FotoJanela(*j, "titulos_receber_filtros_1024x640.png");
  // None of these titles has a bank slip, so "Não" keeps the one row and "Sim" empties the list.
  j->SetFiltroBoleto(QStringLiteral("Não"));
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);
  j->SetFiltroBoleto(QStringLiteral("Sim"));
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 0);
  // The slip and period filters are lifted, so that the empty list that follows comes from the
  // customer code alone.
  j->SetFiltroBoleto(QStringLiteral("Todos"));
  j->SetPeriodo("", QDate(), QDate());

  // A code nobody has returns false, yet the filter stays on and matches no title, so the search
  // does not fall back to listing all customers.
  EXPECT_FALSE(j->SetFiltroCliente(999));
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 0);
  // The filter on with no code is refused.
  j->SetFiltroCliente(0);
  // Code 0 leaves the filter with no customer, and ticking its box by hand switches it on in that
  // state.
  j->findChild<QCheckBox*>(QStringLiteral("CODEXCLIENTE"))->setChecked(true);
  // A try block takes the place of EXPECT_THROW so that the message can be compared; reaching
  // ADD_FAILURE means that nothing was thrown.
  try {
    j->Pesquisar();
    ADD_FAILURE() << "searched with no customer code";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Código do Cliente Inválido!");
  }
}

// A title's "Documento" is the document it came from as the user knows it, the order's number here,
// never the document's key; "Filtra Documento" finds it by that text. A typed title names none.
TEST_F(Form_TituloReceberTest, TheDocumentColumnNamesTheOrderByItsNumber) {
  const auto cliente_ = NovaPessoa("CLIENTE DO PEDIDO");
  Executa({"INSERT INTO pedido (ped_cd_empresa, ped_cd_destinatario, ped_dt_emissao, ped_fl_status, "
           "ped_fl_statusfinanceiro) VALUES (" + E() + ", " + std::to_string(cliente_) + ", DATE '2025-03-01', 'N', 'N')"});
  const std::string pedido = Valor("SELECT max(ped_cd_pedido) FROM pedido WHERE ped_cd_empresa = " + E());
  // The INSERT gives no order number, so the database supplies it. Number and key are both read
  // back, since the test has to tell a search by one from a search by the other.
  const std::string numero = Valor("SELECT ped_cd_numeropedido FROM pedido WHERE ped_cd_pedido = " + pedido);
  ASSERT_FALSE(numero.empty());
  const auto doPedido = NovoTitulo(cliente_, "40", "PED-1");
  // Type '3' together with the order's key is what links a title to an order. The second title
  // gets neither, so it stays without a document.
  Executa({"UPDATE titulo_receber SET tre_fl_tipodocumento = '3', tre_cd_documentogerador = " + pedido +
           " WHERE tre_cd_titulo_receber = " + std::to_string(doPedido)});
  const auto digitado = NovoTitulo(cliente_, "50", "AVULSO-1");
  auto* j = Janela("A");
  // Finds the title's row by its key and returns the text the grid shows for DOCUMENTO, as the
  // model formats it. A title that is not listed gives a marker text, which keeps "not in the
  // list" apart from "listed with no document", where the text is empty.
  const auto texto = [&](std::int64_t titulo) {
    auto* grade = j->findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->Valor(r, "CODIGO").AsInt64() == titulo)
        return m->data(m->index(r, m->ColunaDoCampo("DOCUMENTO"))).toString().toStdString();
    return std::string("<fora da lista>");
  };
  EXPECT_EQ(texto(doPedido), "Pedido " + numero);
  EXPECT_EQ(texto(digitado), "");
  j->SetFiltroDocumento(QString::fromStdString(numero));
  j->Pesquisar();
  EXPECT_EQ(texto(doPedido), "Pedido " + numero);
  EXPECT_EQ(texto(digitado), "<fora da lista>");
  j->SetFiltroDocumento(QString::fromStdString(pedido));
  j->Pesquisar();
  EXPECT_EQ(texto(doPedido), "<fora da lista>") << "the key finds nothing";
  // "Filtra Documento" and "Filtra Número Título" ticked with nothing typed are refused; their boxes take
  // text only while ticked, and unticking empties them.
  for (const auto& [caixa, texto, recusa] :
       {std::tuple{"cbFiltroDocumento", "edtFiltroDocumento", "Digite o documento!"},
        std::tuple{"cbFiltroNumeroTitulo", "edtFiltroNumeroTitulo", "Digite o número do título!"}}) {
    auto* marca = j->findChild<QCheckBox*>(QString::fromLatin1(caixa));
    auto* edit = j->findChild<QLineEdit*>(QString::fromLatin1(texto));
    ASSERT_TRUE(marca && edit) << caixa;
    // The document filter is still ticked and filled from the search above, so unticking it first
    // puts both filters in the same starting state and shows that the text is emptied.
    marca->setChecked(false);
    EXPECT_TRUE(edit->isReadOnly() && edit->text().isEmpty()) << caixa;
    marca->setChecked(true);
    EXPECT_FALSE(edit->isReadOnly()) << caixa;
    try {
      j->Pesquisar();
      ADD_FAILURE() << caixa << " searched with nothing typed";
    } catch (const qv::core::AppError& e) {
      // In these refusals the heading is in Mensagem and the instruction in Detalhe, whereas the
      // refusal of the customer code has its text in Mensagem itself.
      EXPECT_EQ(e.Mensagem(), "Atenção");
      EXPECT_EQ(e.Detalhe(), recusa);
    }
    // Left ticked, this filter would be the one refused in the next round and in the search after
    // the loop.
    marca->setChecked(false);
  }
  // "Filtra por Situação" off lists every situation.
  j->findChild<QCheckBox*>(QStringLiteral("STATUS"))->setChecked(false);
  // The title becomes received although the window was opened on the open ones, so it can be
  // listed below only because the situation filter is off.
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_cd_titulo_receber = " + std::to_string(digitado)});
  j->Pesquisar();
  EXPECT_EQ(texto(digitado), "") << "a received title, listed";
}

// A customer chosen in the editor with past-due titles is pointed out; one without is not.
TEST_F(Form_TituloReceberTest, ACustomerWithPastDueTitlesIsPointedOut) {
  const auto maria = NovaPessoa("MARIA SILVA");
  NovoTitulo(maria, "100", "V-1");  // due 31/03/2025
  const auto joao = NovaPessoa("JOAO SOUZA");
  auto* j = Janela("A");
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->cdsDados.Active());
  // SetValue only fills the field; the check for past-due titles is made by ClienteEscolhido, so
  // it is called after each change.
  j->cdsDados.FieldByName("CODCLIENTE").SetValue(qv::core::Variant(joao));
  j->ClienteEscolhido();
  // The customer without titles comes first, while no box has been shown yet, so the empty text
  // proves that no warning appeared.
  EXPECT_EQ(UltimaMensagem(), "");
  j->cdsDados.FieldByName("CODCLIENTE").SetValue(qv::core::Variant(maria));
  j->ClienteEscolhido();
  EXPECT_EQ(UltimaMensagem(), "Cliente apresenta títulos financeiros em atraso!");
  // The new title is abandoned here, so nothing is stored and no edit is open when the window is
  // destroyed.
  j->CancelaEdicao();
}

// The title's customer by the code users type, or through the person search (its button, or a code
// nobody has); a blocked customer is taken only when the user goes on, and a search left empty
// clears the customer.
TEST_F(Form_TituloReceberTest, TheCustomerComesByCodeOrSearchAndABlockedOneOnlyWhenConfirmed) {
  // Inserts an active customer with the given code and returns its key, read as the company's
  // highest. That holds because the read follows each insert at once.
  auto cliente = [&](const char* nome, int codigo) {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente, "
             "pes_fl_ativo) VALUES (" + qv::core::SqlTexto(nome) + ", " + E() + ", " + E() + ", " +
             std::to_string(codigo) + ", 'S', 'S')"});
    return std::stoll(Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + E()));
  };
  const auto ana = cliente("ANA CLIENTE", 501), beto = cliente("BETO CLIENTE", 502);
  Executa({"UPDATE pessoa SET pes_fl_bloqueado = 'S' WHERE pes_cd_pessoa = " + std::to_string(beto)});
  // The flag is the customer's, not an edit lock: the person still opens for edit elsewhere.
  qv::core::TClasseBase outraEstacao("TPessoa");
  // A separate object reads the person as another workstation would, with its own view of the
  // record.
  outraEstacao.SetFiltro("CODIGO", qv::core::tcIgual, qv::core::Variant(beto));
  ASSERT_TRUE(outraEstacao.Read());
  EXPECT_EQ(outraEstacao.GetCampo("BLOQUEADO").AsString(), "S");
  // The lock is taken and released straight away, so that it does not interfere with the choices
  // made below.
  EXPECT_NO_THROW(outraEstacao.SetBloqueado(true));
  EXPECT_NO_THROW(outraEstacao.SetBloqueado(false));

  auto* j = Janela("A");
  j->BT_INSERIRClick();
  auto* codigo = j->findChild<QLineEdit*>(QStringLiteral("edtbtnCodExClienteEdicao"));
  ASSERT_NE(codigo, nullptr);
  // Fills the box and emits the signal that Enter would give, so the lookup runs without the box
  // having the focus.
  auto digita = [&](const char* texto) {
    codigo->setText(QString::fromLatin1(texto));
    Q_EMIT codigo->returnPressed();
  };
  // Key, code and name in one text, so that one comparison shows the three fields changing
  // together. With no customer it reads "0  ": a key of 0 and two empty texts with the separators
  // between them.
  auto clienteDoTitulo = [&] {
    return std::to_string(j->cdsDados.FieldByName("CODCLIENTE").AsInteger()) + " " +
           j->cdsDados.FieldByName("CODEXCLIENTE").AsString() + " " + j->cdsDados.FieldByName("NOMECLIENTE").AsString();
  };
  digita("501");
  EXPECT_EQ(clienteDoTitulo(), std::to_string(ana) + " 501 ANA CLIENTE");

  ui_->answer(false);
  digita("502");
  EXPECT_EQ(UltimaMensagem(), "Cliente bloqueado! Deseja prosseguir?");
  EXPECT_EQ(clienteDoTitulo(), std::to_string(ana) + " 501 ANA CLIENTE") << "refused: the previous customer stays";
  // The box returns to the code of the customer kept; otherwise it would show 502 while the record
  // still held 501.
  EXPECT_EQ(codigo->text(), QStringLiteral("501"));
  ui_->answer(true);
  digita("502");
  EXPECT_EQ(clienteDoTitulo(), std::to_string(beto) + " 502 BETO CLIENTE");

  // The button opens the person search over customers.
  bool aberta = false;
  // The handler is registered before the action is triggered, because the search keeps the trigger
  // from returning until it is closed. It works the dialog from inside: search, choose the row,
  // confirm.
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    aberta = true;
    d.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    auto* grade = d.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* m = grade->model();
    // Each cell is compared with the name and the row that holds it is made current, so the test
    // does not depend on which column shows the name.
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        if (m->index(r, c).data().toString() == QStringLiteral("ANA CLIENTE")) grade->setCurrentIndex(m->index(r, 0));
    d.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
  });
  j->findChild<QAction*>(QStringLiteral("DBEdit4"))->trigger();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(clienteDoTitulo(), std::to_string(ana) + " 501 ANA CLIENTE");
  j->resize(1024, 640);
  FotoJanela(*j, "titulo_receber_cliente_1024x640.png");

  // A code nobody has falls back to the search; left without a pick, the customer is cleared.
  aberta = false;
  // The flag was reset first, as it was still true from the search opened by the button. This time
  // the dialog is cancelled, which leaves the search without a pick.
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    aberta = true;
    d.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  digita("999");
  EXPECT_TRUE(aberta);
  EXPECT_EQ(clienteDoTitulo(), "0  ");
  EXPECT_EQ(codigo->text(), QString());

  // Typed and left with Tab, as a user moves on to the next field, the code fills the name too.
  j->show();
  // Focus moves between widgets only in an active window, so the window is activated and the box
  // focused before the typing. The Tab then takes the focus away, and leaving the box is what
  // looks the code up.
  QApplication::setActiveWindow(j);
  codigo->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(codigo, QStringLiteral("501"));
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(clienteDoTitulo(), std::to_string(ana) + " 501 ANA CLIENTE");
  EXPECT_NE(QApplication::focusWidget(), codigo) << "the focus went on";
  j->CancelaEdicao();
}

// The blocks build on one another. The 20.00 of credit generated first is what the later credit
// refusals are measured against, and R-3, R-4 and R-5 stay open through all the refusals until
// they are received near the end.
TEST_F(Form_TituloReceberTest, CashReceiptsWithChangeCreditAndPartialReceipt) {
  const auto maria = NovaPessoa("MARIA SILVA");
  // Change as credit where the company allows it.
  PermiteCredito(true);
  {
    const auto t = NovoTitulo(maria, "100", "R-1");
    auto* j = Janela("A");
    // 120 in cash for a title of 100 leaves 20 of change.
    Recebe(*j, {t}, "120");
    EXPECT_EQ(j->Totais().troco, *Currency::Parse("20"));
    FotoJanela(*j, "titulos_receber_recebimento.png");
    j->resize(1024, 640);
    // The layout follows the new size only when the events have run; without this the positions
    // checked below could be those of the wider window.
    QApplication::processEvents();
    // "Salvar" and "Cancelar" of the receipt lie inside the window at 1024 pixels.
    for (const char* botao : {"btnSalvar", "btnCancelar"}) {
      auto* b = j->findChild<QToolButton*>(QString::fromLatin1(botao));
      ASSERT_NE(b, nullptr) << botao;
      EXPECT_TRUE(b->isVisible()) << botao;
      // mapTo gives the button's right edge in the window's coordinates, and that edge must not
      // pass the window's width.
      EXPECT_LE(b->mapTo(j, QPoint(b->width(), 0)).x(), j->width()) << botao;
    }
    FotoJanela(*j, "titulos_receber_recebimento_1024x640.png");
    ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
    EXPECT_EQ(UltimaMensagem(), "Recebimento do título gravado com sucesso!");
    // With credit allowed the whole 120 stays in the account as two movements, 100.00 for the
    // title and 20.00 of credit, and the customer's credit rises by the same 20.00.
    EXPECT_EQ(Movimentos(), "C 100.00 N REC. DO TÍT. R-1 DE MARIA SILVA\n"
                            "C 20.00 N CRÉDITO GERADO REC. DO TÍT. R-1 DE MARIA SILVA");
    EXPECT_EQ(Credito(maria), "20.00");
  }
  // Cleared so that the next check of the movements sees the second receipt alone. The credit is
  // kept on the person and is not touched by this.
  Executa({"DELETE FROM conta_movimento WHERE com_cd_empresa = " + E()});
  // Without it, the change is handed back: the cash posted is what was due.
  PermiteCredito(false);
  {
    const auto t = NovoTitulo(maria, "100", "R-2");
    auto* j = Janela("A");
    Recebe(*j, {t}, "120");
    ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
    // The same 120 is typed, but 100.00 is posted and the title records 0.00 of credit generated.
    EXPECT_EQ(Movimentos(), "C 100.00 N REC. DO TÍT. R-2 DE MARIA SILVA");
    EXPECT_EQ(Valor("SELECT to_char(tre_vl_recebido, 'FM9990.00') || ' ' || to_char(tre_vl_credito_uso_gerado, "
                    "'FM9990.00') FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(t)),
              "100.00 0.00");
  }
  // The titles go as well: R-1 and R-2 are received, and the count of titles that are not open and
  // the final list must start from R-3.
  Executa({"DELETE FROM conta_movimento WHERE com_cd_empresa = " + E(),
           "DELETE FROM titulo_receber WHERE tre_cd_empresa = " + E()});

  // Refusals write nothing.
  const auto adm = NovaAdministradora(conta_, 30);
  // Card lines name the administrator by its external code, not by its key, so a known code is set
  // here for IncluiCartao.
  Executa({"UPDATE administradora SET adm_cd_codigo_externo = 71 WHERE adm_cd_administradora = " + std::to_string(adm)});
  const auto t100 = NovoTitulo(maria, "100", "R-3");
  const auto t60 = NovoTitulo(maria, "60", "R-4"), t40 = NovoTitulo(maria, "40", "R-5");
  // One receipt to be refused: the titles to mark, the cash and card amounts and the exact message
  // expected.
  struct Recusa {
    std::vector<std::int64_t> titulos;
    const char *dinheiro, *cartao, *texto;
  };
  // The four cases are no amount at all; 50 in cash and 70 by card, 120 for a title of 100; 110
  // for two titles worth 60 + 40; and 90 for the same two. Several titles together take neither
  // change nor a partial receipt, so both sums are refused, one above and one below the 100.
  for (const auto& r : std::initializer_list<Recusa>{
           {{t100}, "0", "0", "Não é possível receber os Títulos!\rNenhum valor informado!"},
           {{t100}, "50", "70",
            "Não é possível receber os Títulos!\rO valor informado nos cheques, cartões, PIX e dinheiro são "
            "superiores ao valor dos títulos!"},
           {{t60, t40}, "110", "0", "Não é possível receber os Títulos!\rO valor informado é superior ao valor dos "
                                    "títulos!"},
           {{t60, t40}, "90", "0", "Não é possível receber os Títulos!\rO valor informado é inferior ao valor dos "
                                   "títulos selecionados!"}}) {
    auto* j = Janela("A");
    for (auto t : r.titulos) {
      ASSERT_TRUE(j->Posiciona(t));
      ASSERT_TRUE(j->MarcaAtual());
    }
    j->btnReceberClick();
    j->SetConta(conta_);
    receber::FormasRecebimento f;
    f.dinheiro = *Currency::Parse(r.dinheiro);
    j->SetFormas(f);
    // A card amount is entered as a line of its own after the cash. The 120 exceeds the title by
    // 20, yet no change is shown, since the cash of 50 is itself below the 100.
    if (const auto cartao = *Currency::Parse(r.cartao); cartao > 0) {
      ASSERT_TRUE(j->IncluiCartao(71, 1, cartao));
      EXPECT_EQ(j->Totais().troco, Currency());
    }
    EXPECT_FALSE(j->GravaRecebimento());
    EXPECT_EQ(UltimaMensagem(), r.texto);
    // Each case opens its own window, so this one is removed before the next is created.
    delete j;
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_fl_status <> 'A' AND tre_cd_empresa = " + E()), "0");
  EXPECT_EQ(Movimentos(), "");

  // Titles the list shows with a bank slip in a blocking status are refused by the bank-slip check.
  receber::SetValidaBoletosVinculados([](const std::vector<std::int64_t>&) {
    // The check is replaced by one that refuses whatever titles it is given, so the test depends
    // on the click calling it and not on the rules of the check itself.
    qv::core::API::raiseException("Título com boleto vinculado!");
  });
  // The slip carries the key of t40 as its bol_cd_seu_numero. One of the two titles marked has a
  // slip, and the receipt of both is refused as a whole.
  Executa({"INSERT INTO financeiro.boleto (bol_cd_empresa, bol_cd_seu_numero, bol_ds_nosso_numero, bol_fl_situacao) "
           "VALUES (" + E() + ", " + std::to_string(t40) + ", '00000042', 'A')"});
  {
    auto* j = Janela("A");
    for (auto t : {t60, t40}) {
      ASSERT_TRUE(j->Posiciona(t));
      ASSERT_TRUE(j->MarcaAtual());
    }
    // This refusal leaves the click as an exception, and the window must not be left halfway into
    // a receipt.
    EXPECT_THROW(j->btnReceberClick(), qv::core::AppError);
    EXPECT_FALSE(j->Recebendo());
    delete j;
  }
  // The replacement holds for the whole program and not for one window, so it is removed before
  // the receipts that follow, which it would refuse.
  receber::SetValidaBoletosVinculados(nullptr);
  Executa({"DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + E()});
  // Credit beyond what the customer has is refused.
  {
    auto* j = Janela("A");
    Recebe(*j, {t100}, "0", "0", "30");  // she holds 20.00 of credit
    EXPECT_FALSE(j->GravaRecebimento());
    EXPECT_EQ(UltimaMensagem(), " - Valor maior que o total de crédito do cliente. ");
    delete j;
  }
  // Credit the list showed but another workstation used before the save: refused by the server, nothing
  // written (the title open, no movement, her credit as the other left it).
  {
    auto* j = Janela("A");
    Recebe(*j, {t100}, "85", "0", "15");  // within the 20.00 the list showed
    // 85 + 15 covers the 100 exactly and 15 fits the credit that was listed, so nothing in the
    // window stands in the way. Lowering the credit to 5 after that leaves the refusal to the
    // save.
    Executa({"UPDATE pessoa SET pes_vl_credito_uso = 5 WHERE pes_cd_pessoa = " + std::to_string(maria)});
    EXPECT_FALSE(j->GravaRecebimento());
    EXPECT_NE(UltimaMensagem().find("Crédito do cliente alterado por outra estação depois de listado: disponível "
                                    "R$ 5,00, informado R$ 15,00. Nada foi gravado: pesquise-o novamente."),
              std::string::npos)
        << UltimaMensagem();
    EXPECT_EQ(Valor("SELECT tre_fl_status FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(t100)),
              "A");
    EXPECT_EQ(Movimentos("com_cd_doc_origem = " + std::to_string(t100)), "");
    EXPECT_EQ(Credito(maria), "5.00");
    Executa({"SELECT public.pessoa_credito_uso(" + std::to_string(maria) + ")"});
    delete j;
  }
  // Two titles with their exact total: both received at their nets.
  {
    auto* j = Janela("A");
    // 60 + 40 = 100, the one sum that these two titles accept together.
    Recebe(*j, {t60, t40}, "100");
    ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
  }
  // 30 of 100, confirmed: the title keeps what was paid and the rest is a new open title.
  {
    auto* j = Janela("A");
    Recebe(*j, {t100}, "30");
    // Receiving less than the value of a single title raises a question, so the Yes is queued
    // before the save.
    ui_->answer(true);
    ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
  }
  // One title paid part in cash, part by Pix: both parts stored, each posted once, the transfer kept.
  {
    const auto t = NovoTitulo(maria, "100", "R-6");
    auto* j = Janela("A");
    for (auto c : {t}) {
      ASSERT_TRUE(j->Posiciona(c));
      ASSERT_TRUE(j->MarcaAtual());
    }
    j->btnReceberClick();
    j->SetConta(conta_);
    // Recebe has no Pix argument, so its steps are written out here with both forms: 40 + 60 =
    // 100.
    receber::FormasRecebimento f;
    f.dinheiro = *Currency::Parse("40");
    f.pix = *Currency::Parse("60");
    j->SetFormas(f);
    ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
    EXPECT_EQ(Movimentos("com_cd_doc_origem = " + std::to_string(t)), "C 40.00 N REC. DO TÍT. R-6 DE MARIA SILVA\nC 60.00 N REC. DO TÍT. R-6 DE MARIA SILVA");
    EXPECT_EQ(Valor("SELECT to_char(tre_vl_valor_dinheiro, 'FM990.00') || ' ' || to_char(tre_vl_valor_pix, "
                    "'FM990.00') || ' ' || to_char(tre_vl_recebido, 'FM990.00') FROM titulo_receber WHERE "
                    "tre_cd_titulo_receber = " + std::to_string(t)),
              "40.00 60.00 100.00");
    // One transfer row stands for the Pix part; the cash part has none.
    EXPECT_EQ(Valor("SELECT count(*) FROM transferencia_bancaria WHERE trb_cd_documento = " + std::to_string(t) +
                    " AND trb_cd_empresa = " + E()),
              "1");
    // What this receipt wrote is removed by the title's key, so that R-6 does not appear in the
    // final list.
    Executa({"DELETE FROM conta_movimento WHERE com_cd_doc_origem = " + std::to_string(t),
             "DELETE FROM transferencia_bancaria WHERE trb_cd_documento = " + std::to_string(t) +
                 " AND trb_cd_empresa = " + E(),
             "DELETE FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(t)});
  }
  // R-3 has been cut to the 30.00 paid and its remaining 70.00 is a new open title under the same
  // number, last because it was created last. R-4 and R-5 each keep their own value although one
  // sum of 100 paid for both.
  EXPECT_EQ(Titulos(), "R-3 R 30.00 30.00 30.00 VENDA\n"
                       "R-4 R 60.00 60.00 60.00 VENDA\n"
                       "R-5 R 40.00 40.00 40.00 VENDA\n"
                       "R-3 A 70.00 0.00 0.00 REST. DO PAG. DO TITULO -VENDA");
}

// Escape and closing over a receipt being typed ask Cancelar's question: No keeps the receipt, Yes
// discards it and the title stays open.
TEST_F(Form_TituloReceberTest, EscapeAndCloseAskBeforeDiscardingATypedReceipt) {
  const auto t = NovoTitulo(NovaPessoa("MARIA SILVA"), "100", "R-9");
  auto* j = Janela("A");
  Recebe(*j, {t}, "100");
  // No answer is queued in either round, and the fake user interface then answers No. The receipt
  // therefore survives Escape, and the close is tried from the same state.
  for (const bool escape : {true, false}) {
    // With earlier boxes cleared, the count below shows that the question is asked exactly once
    // per attempt.
    ui_->clear();
    if (escape) QTest::keyClick(j, Qt::Key_Escape);
    else EXPECT_FALSE(j->close());
    EXPECT_EQ(UltimaMensagem(), "Deseja cancelar a operação?");
    EXPECT_EQ(ui_->boxes().size(), 1u);
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->Recebendo());
  }
  ui_->clear();
  // Clearing comes before queueing, so that the Yes is the answer the next question finds.
  ui_->answer(true);
  EXPECT_TRUE(j->close());
  EXPECT_FALSE(j->isVisible());
  EXPECT_EQ(Valor("SELECT tre_fl_status || ' ' || to_char(coalesce(tre_vl_recebido, 0), 'FM99990.00') FROM titulo_receber "
                  "WHERE "
                  "tre_cd_titulo_receber = " + std::to_string(t)),
            "A 0.00");
}

TEST_F(Form_TituloReceberTest, AFailingStatementRollsTheWholeReceiptBack) {
  const auto maria = NovaPessoa("MARIA SILVA");
  const auto t = NovoTitulo(maria, "100", "F-1");
  auto* j = Janela("A");
  // 30 of 100 is chosen because a partial receipt writes several things, the title, the remainder
  // and the movement, so anything left behind by an incomplete rollback would show.
  Recebe(*j, {t}, "30");
  // Received on another workstation meanwhile: nothing of this receipt is written.
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_cd_titulo_receber = " + std::to_string(t)});
  // The Yes accepts the partial receipt, so the failure comes from the save and not from a
  // declined question.
  ui_->answer(true);
  EXPECT_FALSE(j->GravaRecebimento());
  // The message is searched for this sentence and not compared whole, as other text may surround
  // it.
  EXPECT_NE(UltimaMensagem().find("Título F-1 recebido por outra estação depois de listado. Nada foi gravado: "
                                  "pesquise-o novamente."),
            std::string::npos)
      << UltimaMensagem();
  // A count of one shows that no title was left for the remaining 70.
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + E()), "1");
  EXPECT_EQ(Movimentos(), "");
}

TEST_F(Form_TituloReceberTest, GroupingWriteOffAndReversal) {
  const auto maria = NovaPessoa("MARIA SILVA");
  const auto a = NovoTitulo(maria, "60", "G-1"), b = NovoTitulo(maria, "40", "G-2");
  auto* j = Janela("A");
  for (auto t : {a, b}) {
    ASSERT_TRUE(j->Posiciona(t));
    ASSERT_TRUE(j->MarcaAtual());
  }
  // Answers are taken in the order they are queued: Yes to the question, then two due dates and
  // two numbers, as the first of each pair is refused and asked for again.
  ui_->answer(true);
  ui_->answerText(QStringLiteral("01/01/2000"));  // before today: asked again
  // Counted from today, so the date is in the future whenever the test runs.
  ui_->answerText(QString::fromStdString(Date::Hoje().AddDias(30).ToString()));
  ui_->answerText(QStringLiteral("123456789012345678901"));  // 21 characters: asked again
  ui_->answerText(QStringLiteral("agr-1"));
  // Read after the marking and the queueing, so that the difference covers the grouping alone.
  const auto antes = qv::platform::httpTrafego();
  j->btnAgruparClick();
  // The check for linked slips, then the new title, its key and the grouping in one request, then the
  // list read again.
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 3u);
  EXPECT_EQ(UltimaMensagem(), "Títulos agrupados com sucesso!");
  // The originals get status 'C' and point to the new title, worth 60 + 40 = 100.00. The number
  // typed as "agr-1" is stored in capitals. The double space in the first two lines is their empty
  // document type.
  EXPECT_EQ(Linhas("SELECT tre_ds_numero_titulo || ' ' || tre_fl_status || ' ' || to_char(tre_vl_titulo_receber, "
                   "'FM9990.00') || ' ' || coalesce(tre_fl_tipodocumento, '') || ' ' || tre_ds_titulo_receber || ' ' "
                   "|| (tre_cd_titulo_convertido IS NOT NULL) FROM titulo_receber WHERE tre_cd_empresa = " + E() +
                   " ORDER BY tre_cd_titulo_receber"),
            "G-1 C 60.00  VENDA true\nG-2 C 40.00  VENDA true\n"
            "AGR-1 A 100.00 A REFERENTE AO AGRUPAMENTO DE VÁRIOS TÍTULOS false");
  // The grouped title was created last, so it has the highest key of the company.
  const auto novo = std::stoll(Valor("SELECT max(tre_cd_titulo_receber) FROM titulo_receber WHERE tre_cd_empresa = " +
                                     E()));
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_titulo_convertido = " + std::to_string(novo)),
            "2");

  // Receive the grouped title, reverse it: it is open again and its movement reversed.
  Recebe(*j, {novo}, "100");
  ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
  // Once received, the title is no longer among the open ones, so the situation filter is lifted
  // before the title is located.
  j->SetSituacao("");
  j->Pesquisar();
  ASSERT_TRUE(j->Posiciona(novo));
  // Opened in the editor, the received title shows how it was paid and what it replaced, and is not saved.
  j->BT_EDITARClick();
  EXPECT_EQ(j->ListasVisiveis(), (QStringList{QStringLiteral("Formas de pagamento"),
                                              QStringLiteral("Títulos Convertidos")}))
      << mensagens_;
  // The two rows are G-1 and G-2, found through the link that the grouping wrote.
  EXPECT_EQ(j->TitulosConvertidos().RecordCount(), 2);
  ASSERT_EQ(j->FormasPagamento().RecordCount(), 1);
  EXPECT_EQ(j->FormasPagamento().Fields(0).AsString(), "DINHEIRO");
  EXPECT_FALSE(j->Habilitado("btnSalvar"));
  j->CancelaEdicao();
  // Reversal works on the current row, so after leaving the editor the title is located again.
  ASSERT_TRUE(j->Posiciona(novo));
  EXPECT_TRUE(j->Habilitado("btnEstornarTituloReceber"));
  ui_->answer(true);
  j->btnEstornarClick();
  EXPECT_EQ(Valor("SELECT tre_fl_status FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(novo)),
            "A");
  // The receipt put 100.00 into the account and its reversal took the same amount out.
  EXPECT_EQ(Saldo(conta_), "0.00");

  // Write-off with its justification; a title no longer open is refused.
  ASSERT_TRUE(j->Posiciona(novo));
  // The confirmation comes first and the justification second, so they are queued in that order.
  // The text is stored in capitals.
  ui_->answer(true);
  ui_->answerText(QStringLiteral("cliente faleceu"));
  j->BaixarClick();
  EXPECT_EQ(UltimaMensagem(), "Registro baixado com Sucesso!");
  EXPECT_EQ(Valor("SELECT tre_fl_status || ' ' || tre_ds_motivobaixa FROM titulo_receber WHERE "
                  "tre_cd_titulo_receber = " + std::to_string(novo)),
            "B CLIENTE FALECEU");
  // The write-off left the title with status 'B', so the same call is now refused and a message
  // takes the place of the questions.
  ASSERT_TRUE(j->Posiciona(novo));
  j->BaixarClick();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido Excluir títulos em aberto");
}

TEST_F(Form_TituloReceberTest, ATitleOfAPointOfSaleSaleIsNotEdited) {
  const auto maria = NovaPessoa("MARIA SILVA");
  // This order has ped_cd_caixa filled, unlike the orders in the other tests, and the title points
  // to it with type '3'.
  const auto pedido = std::stoll(Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_caixa) VALUES (" +
                                        E() + ", 77, 5) RETURNING ped_cd_pedido"));
  const auto t = NovoTitulo(maria, "100", "PDV-1");
  Executa({"UPDATE titulo_receber SET tre_fl_tipodocumento = '3', tre_cd_documentogerador = " +
           std::to_string(pedido) + " WHERE tre_cd_titulo_receber = " + std::to_string(t)});
  auto* j = Janela("A");
  ASSERT_TRUE(j->Posiciona(t));
  // AntesDeEditar is asked directly: false stops the editing, and the box tells the user why.
  EXPECT_FALSE(j->AntesDeEditar());
  EXPECT_EQ(UltimaMensagem(), "Título gerado a partir de uma venda no Mervo PDV. Alteração não permitida!");
  // The company that allows editing point-of-sale titles edits it.
  {
    // The same read, set, rebuild and save sequence as in PermiteCredito, for another setting of
    // the section.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTitulosReceber);
    cfg.TituloReceber().Setpermiteeditartitulopdv(true);
    cfg.MontaJsonSecao("TITULORECEBER");
    cfg.Salva();
  }
  // The window is the same one and has not searched again, so the new setting takes effect without
  // reopening it.
  EXPECT_TRUE(j->AntesDeEditar());
  // The titles go before the orders they refer to.
  Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + E(), "DELETE FROM pedido WHERE ped_cd_empresa = " + E()});
}

TEST_F(Form_TituloReceberTest, ThreeInstalmentsAreHandedToTheInstalmentWindow) {
  const auto maria = NovaPessoa("MARIA SILVA");
  auto* j = Janela("A");
  j->BT_INSERIRClick();
  auto& d = j->cdsDados;
  // The fields are filled through the dataset behind the editor, with no typing involved.
  d.FieldByName("CODCLIENTE").SetValue(qv::core::Variant(maria));
  d.FieldByName("NUMEROTITULO").SetValue(qv::core::Variant("P-9"));
  d.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VENDA"));
  d.FieldByName("VENCIMENTO").SetValue(qv::core::Variant(Date(2025, 1, 10)));
  d.FieldByName("VALOR").SetValue(qv::core::Variant(*Currency::Parse("100")));
  // More than one instalment makes Incluir open the instalment window in place of storing a single
  // title.
  d.FieldByName("NUMPARCELAS").SetValue(qv::core::Variant(3));
  int linhas = 0;
  // The callback receives the instalment window before it has been confirmed. The confirmation is
  // posted as a zero-delay timer, so it runs once the window is processing events; the rows are
  // counted before that.
  j->SetAoParcelar([&](TForm_ParcelamentoTituloReceber& p) {
    linhas = p.Grade()->rowCount();
    QTimer::singleShot(0, &p, [&p] { p.cxButton1Click(); });
  });
  // Incluir returns after the instalment window has been confirmed, so the row count and the
  // stored titles can be read on the next lines.
  j->Incluir();
  EXPECT_EQ(linhas, 3);
  // 100.00 in three parts gives 33.33 each with 0.01 left over, which goes to the last one: 33.33
  // + 33.33 + 33.34. Each number gets its position and the count appended, as in "P-9-1/3".
  EXPECT_EQ(Linhas("SELECT tre_ds_numero_titulo || ' ' || to_char(tre_vl_titulo_receber, 'FM9990.00') FROM "
                   "titulo_receber WHERE tre_cd_empresa = " + E() + " ORDER BY tre_cd_parcela"),
            "P-9-1/3 33.33\nP-9-2/3 33.33\nP-9-3/3 33.34");
}

// 1.000,00 in three instalments due on a fixed day 10, the count and the day typed on the keyboard:
// the fixed-day box shows once two or more instalments are typed, its day once it is ticked (starting
// at 1), and the three titles fall due on the 10th of three months running, the value split into
// cents with the remainder on the last (333,33 + 333,33 + 333,34 = 1.000,00). With "Valor Parcela"
// the value typed is each instalment's: three of 1.000,00.
TEST_F(Form_TituloReceberTest, AValueSplitIntoInstalmentsDueOnAFixedDay) {
  const auto maria = NovaPessoa("MARIA SILVA");
  // One round of the test: the title number, which also goes into the screenshot's name, whether
  // "Valor Parcela" is ticked, and the titles expected.
  struct Caso {
    const char* numero;
    bool valorParcela;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"F-10", false,
                             "F-10-1/3 2025-01-10 333.33\nF-10-2/3 2025-02-10 333.33\nF-10-3/3 2025-03-10 333.34"},
                        Caso{"V-10", true,
                             "V-10-1/3 2025-01-10 1000.00\nV-10-2/3 2025-02-10 1000.00\nV-10-3/3 2025-03-10 1000.00"}}) {
    SCOPED_TRACE(c.numero);
    auto* j = Janela("A");
    j->BT_INSERIRClick();
    auto& d = j->cdsDados;
    d.FieldByName("CODCLIENTE").SetValue(qv::core::Variant(maria));
    d.FieldByName("NUMEROTITULO").SetValue(qv::core::Variant(c.numero));
    d.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VENDA"));
    // The due date typed is the 5th. The fixed day moves the first instalment to the 10th of that
    // same month, and the others follow one month apart.
    d.FieldByName("VENCIMENTO").SetValue(qv::core::Variant(Date(2025, 1, 5)));
    d.FieldByName("VALOR").SetValue(qv::core::Variant(*Currency::Parse("1000")));
    auto* diaFixo = j->findChild<QCheckBox*>(QStringLiteral("cbParcelaDiaFixo"));
    auto* dia = j->findChild<QSpinBox*>(QStringLiteral("sedtDiaFixo"));
    auto* valorParcela = j->findChild<QCheckBox*>(QStringLiteral("chkValorParcela"));
    auto* parcelas = j->findChild<QLineEdit*>(QStringLiteral("edtNumParcelas"));
    ASSERT_TRUE(diaFixo && dia && valorParcela && parcelas);
    // isVisibleTo tells whether a widget would be shown along with the window, so the checks
    // follow the editor's own showing and hiding.
    EXPECT_TRUE(valorParcela->isVisibleTo(j));
    EXPECT_FALSE(diaFixo->isVisibleTo(j)) << "one instalment has no fixed day";
    parcelas->setFocus();
    // The current text is selected so that the 3 replaces it. The Tab then leaves the box, and
    // after that the fixed-day box is expected to show.
    parcelas->selectAll();
    QTest::keyClicks(parcelas, QStringLiteral("3"));
    QTest::keyClick(parcelas, Qt::Key_Tab);
    ASSERT_TRUE(diaFixo->isVisibleTo(j));
    EXPECT_FALSE(dia->isVisibleTo(j));
    diaFixo->click();
    ASSERT_TRUE(dia->isVisibleTo(j));
    EXPECT_EQ(dia->value(), 1);
    dia->setFocus();
    // Selected as well, so that the 10 replaces the initial 1 and is not added to it.
    dia->selectAll();
    QTest::keyClicks(dia, QStringLiteral("10"));
    EXPECT_EQ(dia->value(), 10);
    if (c.valorParcela) valorParcela->click();
    j->resize(1024, 640);
    FotoJanela(*j, (std::string("titulo_receber_dia_fixo_") + c.numero + ".png").c_str());
    // The instalments are accepted as the window proposes them, so the dates and values stored are
    // its own calculation.
    j->SetAoParcelar([&](TForm_ParcelamentoTituloReceber& p) {
      QTimer::singleShot(0, &p, [&p] { p.cxButton1Click(); });
    });
    j->Incluir();
    // The titles of the first round stay in the table, so each round reads back only those that
    // start with its own number.
    EXPECT_EQ(Linhas("SELECT tre_ds_numero_titulo || ' ' || to_char(tre_dt_vencimento, 'YYYY-MM-DD') || ' ' || "
                     "to_char(tre_vl_titulo_receber, 'FM9990.00') FROM titulo_receber WHERE tre_cd_empresa = " +
                     E() + " AND tre_ds_numero_titulo LIKE '" + c.numero + "-%' ORDER BY tre_cd_parcela"),
              c.esperado);
  }
}

// A new title clears today and falls due a month ahead; the editor's clearing date and note are typed
// and stored; how a received title was paid (received on,
// amount, discount, addition, credit generated) is shown read-only for a received title and not for a
// new one.
TEST_F(Form_TituloReceberTest, TheEditorKeepsTheClearingDateAndNoteAndShowsTheReceiptOfAReceivedTitle) {
  const auto maria = NovaPessoa("MARIA COMPENSA");
  auto* j = Janela("A");
  j->BT_INSERIRClick();
  auto& d = j->cdsDados;
  // Both dates are read before any field is filled, so they are the editor's defaults.
  EXPECT_EQ(d.FieldByName("DATACOMPENSACAO").AsDate(), Date::Hoje()) << "a new title clears today";
  EXPECT_EQ(d.FieldByName("VENCIMENTO").AsDate(), Date::Hoje().AddMeses(1)) << "and falls due a month ahead";
  d.FieldByName("CODCLIENTE").SetValue(qv::core::Variant(maria));
  d.FieldByName("NUMEROTITULO").SetValue(qv::core::Variant("C-1"));
  d.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VENDA"));
  d.FieldByName("VALOR").SetValue(qv::core::Variant(*Currency::Parse("80")));
  // The widgets that describe a receipt. The same list is used twice: hidden here for the new
  // title, shown and read-only for the received one at the end.
  const QStringList recebido{"edtRecebimento", "edtValorRecebido", "edtDesconto", "edtAcrescimo", "edtCreditoGerado"};
  for (const QString& nome : recebido) {
    auto* w = j->findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr) << nome.toStdString();
    EXPECT_FALSE(w->isVisibleTo(j)) << nome.toStdString() << " shown for a new title";
  }
  auto* compensacao = j->findChild<QDateEdit*>(QStringLiteral("edtDataCompensacao"));
  auto* observacao = j->findChild<QLineEdit*>(QStringLiteral("edtObservacao"));
  ASSERT_TRUE(compensacao && observacao);
  compensacao->setFocus();
  // Typing in a date box starts at its current section, so the first one is chosen and the eight
  // digits fill day, month and year in turn.
  compensacao->setCurrentSectionIndex(0);
  QTest::keyClicks(compensacao, QStringLiteral("20032025"));
  observacao->setFocus();
  QTest::keyClicks(observacao, QStringLiteral("PAGAR NO BALCAO"));
  j->resize(1024, 640);
  FotoJanela(*j, "titulo_receber_novo_compensacao.png");
  j->Incluir();
  EXPECT_EQ(Linhas("SELECT to_char(tre_dt_datacompensacao, 'YYYY-MM-DD') || ' ' || tre_tx_observacoes FROM "
                   "titulo_receber WHERE tre_cd_empresa = " + E() + " AND tre_ds_numero_titulo = 'C-1'"),
            "2025-03-20 PAGAR NO BALCAO");

  const auto t = NovoTitulo(maria, "100", "C-2");
  // The window was searched before C-2 existed, so the list is read again before the title can be
  // located.
  j->Pesquisar();
  Recebe(*j, {t}, "100");
  ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
  // The received title has left the list of open ones, so the filter is lifted to find it.
  j->SetSituacao("");
  j->Pesquisar();
  ASSERT_TRUE(j->Posiciona(t));
  j->BT_EDITARClick();
  for (const QString& nome : recebido) {
    auto* w = j->findChild<QWidget*>(nome);
    EXPECT_TRUE(w->isVisibleTo(j)) << nome.toStdString() << " hidden for a received title";
    // The list mixes text boxes with date boxes, so each widget is cast to both kinds and the cast
    // that does not fit gives null and is skipped.
    if (auto* l = qobject_cast<QLineEdit*>(w)) EXPECT_TRUE(l->isReadOnly()) << nome.toStdString();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) EXPECT_TRUE(e->isReadOnly()) << nome.toStdString();
  }
  j->resize(1024, 640);
  FotoJanela(*j, "titulo_receber_recebido.png");
  const QString valorRecebido = j->findChild<QLineEdit*>(QStringLiteral("edtValorRecebido"))->text();
  // The end of the text is compared, so whatever precedes the amount in the box does not matter.
  EXPECT_TRUE(valorRecebido.endsWith(QStringLiteral("100,00"))) << valorRecebido.toStdString();
  EXPECT_EQ(j->findChild<QDateEdit*>(QStringLiteral("edtRecebimento"))->date(), QDate::currentDate());
  j->CancelaEdicao();
}

TEST_F(Form_TituloReceberTest, ReceivableReportsAndRenegotiatedTitles) {
  const auto maria = NovaPessoa("MARIA SILVA");
  const auto a = NovoTitulo(maria, "100", "M-1");
  NovoTitulo(maria, "50", "M-2");
  {
    // One title is received and the other left open, so the reports below can tell the total
    // titled from the total received.
    auto* j = Janela("A");
    Recebe(*j, {a}, "100");
    ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
  }
  // Turns a dataset into text, one line per row with "|" between the fields and none before the
  // first. It moves the dataset's cursor to the end.
  auto linhas = [](qv::data::DataSet& ds) {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (int i = 0; i < ds.FieldCount(); ++i) s += (i ? "|" : "") + ds.Fields(i).AsString();
      s += "\n";
    }
    return s;
  };
  // Builds a new query per report, filtered by the test's company, so that no filter passes from
  // one report to the next.
  auto consulta = [&] {
    auto q = std::make_unique<qv::reports::TConsulta>();
    q->SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
    return q;
  };
  qv::data::DataSet ds;
  // A selector out of range orders as the default.
  ASSERT_TRUE(consulta()->Rel_TitulosAReceber(ds, 7, 3));
  // The received title and the open one are both listed.
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(ds.FieldByName("FUNCIONARIOSOUTROS").AsString(), "OUTROS");
  qv::data::DataSet total;
  ASSERT_TRUE(consulta()->Rel_TituloReceberTotalCliente(total));
  // Read by position: the third column is the sum of the titles, 100 + 50 = 150, and the fourth
  // the amount received, 100.
  EXPECT_EQ(total.Fields(2).AsCurrency(), *Currency::Parse("150"));
  EXPECT_EQ(total.Fields(3).AsCurrency(), *Currency::Parse("100"));
  qv::data::DataSet pagos;
  ASSERT_TRUE(consulta()->Rel_TituloReceberPagosDetalhado(pagos));
  ASSERT_EQ(pagos.RecordCount(), 1);
  EXPECT_EQ(pagos.FieldByName("NUMEROTITULO").AsString(), "M-1");
  EXPECT_EQ(pagos.FieldByName("VALORDINHEIRO").AsCurrency(), *Currency::Parse("100"));
  // A title that was never split counts as instalment one of one.
  EXPECT_EQ(pagos.FieldByName("PARCELAS").AsString(), "1/1");

  // The titles a renegotiation replaced, found from the title it generated.
  const auto b = NovoTitulo(maria, "70", "M-3");
  // The first call works out the instalments, here one of 70, and the second stores them in place
  // of the title b and returns the keys of the titles created.
  const auto novas = GeraParcelasRenegociacao(*Currency::Parse("70"), 1, Date::Hoje(), false, 0, maria, "MARIA SILVA");
  const auto geradas = GravaRenegociacao({b}, novas, Date::Hoje());
  ASSERT_EQ(geradas.size(), 1u);
  qv::data::DataSet renegociados;
  ASSERT_TRUE(qv::reports::TConsulta().PesquisaTitulosRenegociados(renegociados, std::to_string(geradas[0])));
  // The start of the first row is enough: key, number and status 'V'. The length is the digits of
  // the key plus 6, the length of "|M-3|V".
  EXPECT_EQ(linhas(renegociados).substr(0, std::to_string(b).size() + 6), std::to_string(b) + "|M-3|V");
  qv::data::DataSet nada;
  // The keys are passed as text; a text that is not a key makes the search return false.
  EXPECT_FALSE(qv::reports::TConsulta().PesquisaTitulosRenegociados(nada, "x'); DROP TABLE pessoa; --"));
}

// A single title received with a card in two instalments, the customer's own cheque and cash: the
// card split by its administrator's terms and the cheque written open, both linked to the title, so
// that its reversal finds them; the refusals of the card and cheque lines.
TEST_F(Form_TituloReceberTest, CardAndChequeLinesAreWrittenWithTheTitlesReceipt) {
  const auto maria = NovaPessoa("MARIA SILVA");
  // Kind 'F' with a CPF gives the customer what an own cheque needs: name and CPF are taken from
  // here and read back from the stored cheque below.
  Executa({"UPDATE pessoa SET pes_fl_tipopessoa = 'F' WHERE pes_cd_pessoa = " + std::to_string(maria)});
  Insere("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + std::to_string(maria) +
         ", '111.444.777-35')");
  const auto semDocumento = NovaPessoa("SEM CADASTRO");
  Executa({"UPDATE pessoa SET pes_fl_tipopessoa = 'S' WHERE pes_cd_pessoa = " + std::to_string(semDocumento)});
  // The 30 is the administrator's term in days, so two instalments fall due 30 and 60 days from
  // today.
  const auto adm = NovaAdministradora(conta_, 30);
  Executa({"UPDATE administradora SET adm_cd_codigo_externo = 72, adm_fl_parcelado = 'S' WHERE "
           "adm_cd_administradora = " + std::to_string(adm)});
  // The key is kept so that the bank can be removed at the end of the test.
  const std::string banco = Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('97', "
                                   "'BANCO DO CHEQUE') RETURNING ban_cd_banco");
  // The customer's own cheque, with no issuer and no document filled in. The third party's cheque
  // is made from a copy of it.
  receber::LinhaCheque cheque;
  cheque.banco = std::stoll(banco);
  cheque.nomeBanco = "BANCO DO CHEQUE";
  cheque.agencia = "0001";
  cheque.conta = "12345";
  cheque.numero = "000777";
  cheque.bomPara = Date::Hoje().AddDias(10);
  cheque.valor = *Currency::Parse("30");

  // The customer of kind "S" has no own cheque; a third party's needs a valid CPF.
  {
    const auto t = NovoTitulo(semDocumento, "50", "S-1");
    auto* j = Janela("A");
    ASSERT_TRUE(j->Posiciona(t));
    ASSERT_TRUE(j->MarcaAtual());
    j->btnReceberClick();
    EXPECT_THROW(j->IncluiCheque(cheque), qv::core::AppError);
    auto terceiro = cheque;
    terceiro.terceiros = true;
    // The last two digits of a CPF are check digits worked out from the first nine. For
    // 111.444.777 they are 35, so 00 is refused.
    terceiro.cnpjCpf = "111.444.777-00";
    terceiro.emissor = "OUTRO";
    try {
      j->IncluiCheque(terceiro);
      ADD_FAILURE() << "a bad CPF was taken";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "CPF do emissor inválido!");
    }
    // Both refusals came before any line was added.
    EXPECT_EQ(j->GradeCheques()->rowCount(), 0);
    // An administrator that is not found is reported in a box with a false result, while a refused
    // cheque is thrown as an exception.
    EXPECT_FALSE(j->IncluiCartao(999, 1, *Currency::Parse("10")));
    EXPECT_EQ(UltimaMensagem(), "Administradora não localizada!");
    // The card line's own dialog.
    QTimer::singleShot(0, j, [] {
      // This was queued before the button is clicked, because the click does not return while the
      // dialog is open. It runs inside the dialog's own loop, where the dialog is the active modal
      // widget. An ASSERT failing in here leaves only this function.
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->findChild<QLineEdit*>("edtbtnCodAdministradora")->setText(QStringLiteral("72"));
      d->findChild<QLineEdit*>("edtValorCartao")->setText(QStringLiteral("10,00"));
      ASSERT_TRUE(d->grab().save(QStringLiteral(QV_FINANCE_ARTEFACTS "/titulos_receber_cartao_dialogo.png")));
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    j->findChild<QPushButton*>("grpCartoes_incluir")->click();
    EXPECT_EQ(j->GradeCartoes()->rowCount(), 1);
    // The cheque line's dialog: a third party's issuer shows person kind, CPF/CNPJ and issuer; a
    // company's CNPJ takes letters, upper-cased as typed.
    QTimer::singleShot(0, j, [] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      // Found by type alone, which takes the first check box of the dialog; the combo box below is
      // found the same way, so a widget of either type placed ahead of them would be picked
      // instead.
      d->findChild<QCheckBox*>()->setChecked(true);
      auto* tipo = d->findChild<QComboBox*>();
      // The entry is chosen by its stored value, so neither its position nor its caption matters.
      tipo->setCurrentIndex(tipo->findData(QStringLiteral("J")));
      auto* documento = d->findChild<QLineEdit*>("edtCnpjCpf");
      documento->setFocus();
      // The box has a fixed mask, so typing has to start at its beginning for the characters to
      // fall into place: 12abc34501de35 becomes 12.ABC.345/01DE-35.
      documento->setCursorPosition(0);
      QTest::keyClicks(documento, QStringLiteral("12abc34501de35"));
      EXPECT_EQ(documento->text().toStdString(), "12.ABC.345/01DE-35");
      d->adjustSize();
      ASSERT_TRUE(d->grab().save(QStringLiteral(QV_FINANCE_ARTEFACTS "/titulos_receber_cheque_dialogo.png")));
      // The dialog is dismissed without saving, so the cheque grid still has no row after the
      // click.
      d->reject();
    });
    j->findChild<QPushButton*>("grpCheques_incluir")->click();
    EXPECT_EQ(j->GradeCheques()->rowCount(), 0);
    j->CancelaRecebimento();
    delete j;
  }

  const auto t = NovoTitulo(maria, "100", "C-1");
  auto* j = Janela("A");
  ASSERT_TRUE(j->Posiciona(t));
  ASSERT_TRUE(j->MarcaAtual());
  j->btnReceberClick();
  j->SetConta(conta_);
  // The parts are planned to fill the 100: 40 by card and 30 by cheque here, with the last 30
  // first by a second card and then in cash.
  ASSERT_TRUE(j->IncluiCartao(72, 2, *Currency::Parse("40")));
  j->IncluiCheque(cheque);
  // The line was given no issuer, so the name shown is that of the title's customer.
  EXPECT_EQ(j->GradeCheques()->item(0, 0)->text().toStdString(), "MARIA SILVA");
  // Lines already covering the title: nothing more is taken.
  ASSERT_TRUE(j->IncluiCartao(72, 1, *Currency::Parse("30")));
  // 40 + 30 + 30 already make 100, so even 1.00 more is refused and the line is not added.
  EXPECT_FALSE(j->IncluiCartao(72, 1, *Currency::Parse("1")));
  EXPECT_EQ(UltimaMensagem(), "Valor total já recebido.");
  // The removal is confirmed with Yes. Index 1 is the second card line, the 30 just added, and its
  // value is then paid in cash.
  ui_->answer(true);
  j->ExcluiCartao(1);
  EXPECT_EQ(j->GradeCartoes()->rowCount(), 1);
  receber::FormasRecebimento f;
  f.dinheiro = *Currency::Parse("30");
  j->SetFormas(f);
  // 40 by card, 30 by cheque and 30 in cash leave nothing of the 100 to receive.
  EXPECT_EQ(j->Totais().restante, Currency());
  j->resize(1024, 640);
  FotoJanela(*j, "titulos_receber_cartoes_cheques_1024x640.png");
  ASSERT_TRUE(j->GravaRecebimento()) << UltimaMensagem();
  const std::string tt = std::to_string(t);
  // The 40 in two instalments is stored as two rows of 20.00, due after 30 and 60 days. Type '7'
  // with the title's key is what links a card or cheque to the title.
  EXPECT_EQ(Linhas("SELECT car_cd_parcela || ' ' || to_char(car_vl_valor, 'FM990.00') || ' ' || car_fl_status || ' ' || "
                   "(car_dt_bompara - current_date) FROM cartao WHERE car_fl_tipodocumento = '7' AND car_cd_documento = " +
                   tt + " AND car_cd_empresa = " + E() + " ORDER BY car_cd_parcela"),
            "1 20.00 A 30\n2 20.00 A 60");
  EXPECT_EQ(Valor("SELECT chr_ds_numero || ' ' || chr_fl_status || ' ' || chr_ds_emissor || ' ' || chr_ds_cnpj_cpf || ' ' || "
                  "to_char(chr_vl_valor, 'FM990.00') FROM cheque_receber WHERE chr_fl_tipodocumento = '7' AND "
                  "chr_cd_documentogerador = " + tt + " AND chr_cd_empresa = " + E()),
            "000777 A MARIA SILVA 111.444.777-35 30.00");
  EXPECT_EQ(Valor("SELECT tre_fl_status || ' ' || to_char(tre_vl_recebido, 'FM990.00') FROM titulo_receber WHERE "
                  "tre_cd_titulo_receber = " + tt),
            "R 100.00");
  // The reversal finds and reverses them. Other tests' cards and cheques may carry the same document
  // number for a document of another kind: only this company's lines of this title count.
  TTituloReceber::Estorna(t);
  // Two card instalments and one cheque, all three now with status 'B': the reversal changes the
  // status and keeps the rows.
  EXPECT_EQ(Valor("SELECT string_agg(car_fl_status, '' ORDER BY car_cd_parcela) FROM cartao WHERE "
                  "car_fl_tipodocumento = '7' AND car_cd_documento = " + tt + " AND car_cd_empresa = " + E()) +
                " " +
                Valor("SELECT chr_fl_status FROM cheque_receber WHERE chr_fl_tipodocumento = '7' AND "
                      "chr_cd_documentogerador = " + tt + " AND chr_cd_empresa = " + E()),
            "BB B");
  Executa({"DELETE FROM administradora WHERE adm_cd_administradora = " + std::to_string(adm)});
  // The cheque refers to the bank, so it is removed before it.
  Insere("DELETE FROM cheque_receber WHERE chr_cd_empresa = " + E() + " AND chr_cd_banco = " + banco);
  Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco);
}

// "Alterar" of a card, cheque or Pix line: the focused line opens in its dialog filled with what it holds;
// "Salvar" puts the changed line in its place with the checks of a new one, "Cancelar" keeps it as it was.
TEST_F(Form_TituloReceberTest, AlterarOpensTheFocusedLineAndSavesItInPlace) {
  const auto maria = NovaPessoa("MARIA ALTERA");
  Executa({"UPDATE pessoa SET pes_fl_tipopessoa = 'F' WHERE pes_cd_pessoa = " + std::to_string(maria)});
  Insere("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + std::to_string(maria) +
         ", '111.444.777-35')");
  const auto adm = NovaAdministradora(conta_, 30);
  // The code 73 is what the card dialog is expected to show, and the instalment flag allows the
  // line of two instalments.
  Executa({"UPDATE administradora SET adm_cd_codigo_externo = 73, adm_fl_parcelado = 'S' WHERE "
           "adm_cd_administradora = " + std::to_string(adm)});
  const std::string banco = Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('98', "
                                   "'BANCO ALTERADO') RETURNING ban_cd_banco");
  receber::LinhaCheque cheque;
  cheque.banco = std::stoll(banco);
  cheque.numeroBanco = "98";
  cheque.nomeBanco = "BANCO ALTERADO";
  cheque.agencia = "0001";
  cheque.conta = "12345";
  cheque.numero = "000777";
  cheque.bomPara = Date::Hoje().AddDias(10);
  cheque.valor = *Currency::Parse("30");

  const auto t = NovoTitulo(maria, "100", "A-1");
  auto* j = Janela("A");
  ASSERT_TRUE(j->Posiciona(t));
  ASSERT_TRUE(j->MarcaAtual());
  j->btnReceberClick();
  ASSERT_TRUE(j->IncluiCartao(73, 2, *Currency::Parse("40")));
  // With the second card line that follows, 40 + 30 + 30 cover the title of 100, so the changes
  // below are made on a receipt that is already full.
  j->IncluiCheque(cheque);
  // Lines covering the title still open for a change: their own value is not received yet.
  ASSERT_TRUE(j->IncluiCartao(73, 1, *Currency::Parse("30")));

  // The card: the dialog shows the line; the value changed and saved replaces it.
  j->GradeCartoes()->setCurrentCell(0, 0);
  // The handler expects the dialog to hold the focused line, row 0, and lowers its value from 40
  // to 35.
  QTimer::singleShot(0, j, [] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLineEdit*>("edtbtnCodAdministradora")->text().toStdString(), "73");
    EXPECT_EQ(d->findChild<QSpinBox*>("edtParcelas")->value(), 2);
    auto* valor = d->findChild<QLineEdit*>("edtValorCartao");
    EXPECT_EQ(valor->text().toStdString(), "40,00");
    valor->setText(QStringLiteral("35,00"));
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
  });
  j->findChild<QPushButton*>("grpCartoes_alterar")->click();
  // Two rows remain, so the changed line took the place of the old one and was not added as a
  // third. Column 1 holds the instalments and column 3 the value.
  ASSERT_EQ(j->GradeCartoes()->rowCount(), 2);
  EXPECT_EQ(j->GradeCartoes()->item(0, 1)->text().toStdString(), "2");
  EXPECT_TRUE(j->GradeCartoes()->item(0, 3)->text().endsWith(QStringLiteral("35,00"))) << j->GradeCartoes()->item(0, 3)->text().toStdString();
  // Cancelled, the line stays as it was; a refused administrator keeps it too.
  QTimer::singleShot(0, j, [] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>("edtValorCartao")->setText(QStringLiteral("1,00"));
    d->reject();
  });
  j->findChild<QPushButton*>("grpCartoes_alterar")->click();
  // The change is asked for without the dialog, for row 0 and a code nobody has; false means that
  // the row was left alone.
  EXPECT_FALSE(j->AlteraCartao(0, 999, 1, *Currency::Parse("5")));
  EXPECT_EQ(UltimaMensagem(), "Administradora não localizada!");
  EXPECT_TRUE(j->GradeCartoes()->item(0, 3)->text().endsWith(QStringLiteral("35,00"))) << j->GradeCartoes()->item(0, 3)->text().toStdString();

  // The cheque: filled from the line, its number changed in place.
  j->GradeCheques()->setCurrentCell(0, 0);
  // The cheque's number is the one thing changed, so the other values check that the dialog was
  // filled from the line.
  QTimer::singleShot(0, j, [] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLineEdit*>("edtBanco")->text().toStdString(), "98");
    EXPECT_EQ(d->findChild<QLineEdit*>("edtAgencia")->text().toStdString(), "0001");
    EXPECT_EQ(d->findChild<QLineEdit*>("edtValorCheque")->text().toStdString(), "30,00");
    auto* numero = d->findChild<QLineEdit*>("edtNumeroCheque");
    EXPECT_EQ(numero->text().toStdString(), "000777");
    numero->setText(QStringLiteral("000888"));
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
  });
  j->findChild<QPushButton*>("grpCheques_alterar")->click();
  ASSERT_EQ(j->GradeCheques()->rowCount(), 1);
  // Column 2 is the cheque's number. The issuer in column 0 is still the customer, so the change
  // kept the line as an own cheque.
  EXPECT_EQ(j->GradeCheques()->item(0, 2)->text().toStdString(), "000888");
  EXPECT_EQ(j->GradeCheques()->item(0, 0)->text().toStdString(), "MARIA ALTERA");
  // A third party's bad CPF is refused and the line stays.
  auto terceiro = cheque;
  terceiro.terceiros = true;
  terceiro.cnpjCpf = "111.444.777-00";
  terceiro.emissor = "OUTRO";
  // The checks run before the line is replaced. The copy carries the old number 000777, so finding
  // 000888 afterwards shows that nothing of it was taken.
  EXPECT_THROW(j->AlteraCheque(0, terceiro), qv::core::AppError);
  EXPECT_EQ(j->GradeCheques()->item(0, 2)->text().toStdString(), "000888");
  // 35 + 30 by card and 30 by cheque make 95, so the cancelled 1,00 and the refused 5 left no
  // trace in the total.
  EXPECT_EQ(j->Totais().recebido, *Currency::Parse("95"));

  // The plain Pix line is edited where it stands.
  j->show();
  j->findChild<QPushButton*>("btnAlterarPix")->click();
  // No dialog is opened: the button moves the focus to the value box. The window is asked for its
  // own focus widget, which it knows even when it is not the active window.
  EXPECT_EQ(j->focusWidget(), j->findChild<QLineEdit*>("edtPix"));
  j->CancelaRecebimento();
  delete j;
  Executa({"DELETE FROM administradora WHERE adm_cd_administradora = " + std::to_string(adm)});
  Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco);
}

// Titles of sales orders by the order's seller (open ones only), and every title by the client
// charged with the order's recipient beside it.
TEST_F(Form_TituloReceberTest, OrderTitlesBySellerAndByTheClientCharged) {
  // Three people keep the roles apart, the client charged, the seller and the order's recipient,
  // so a report that read the wrong one would show another name.
  const auto maria = NovaPessoa("MARIA SILVA"), vendedor = NovaPessoa("VENDEDOR COM UM NOME BEM COMPRIDO"),
             destino = NovaPessoa("LOJA DESTINATARIA");
  const auto pedido = Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_vendedor, "
                             "ped_cd_destinatario) VALUES (" + E() + ", 4321, " + std::to_string(vendedor) + ", " +
                             std::to_string(destino) + ") RETURNING ped_cd_pedido");
  const auto doPedido = NovoTitulo(maria, "100", "PED-1"), recebido = NovoTitulo(maria, "30", "PED-2");
  NovoTitulo(maria, "50", "AVULSO");
  // Both PED titles point to the same order and PED-2 is then marked received, so PED-1 is the one
  // open title that comes from an order.
  Executa({"UPDATE titulo_receber SET tre_fl_tipodocumento = '3', tre_cd_documentogerador = " + pedido +
               " WHERE tre_cd_titulo_receber IN (" + std::to_string(doPedido) + ", " + std::to_string(recebido) + ")",
           "UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_cd_titulo_receber = " + std::to_string(recebido)});
  // Each field is followed by "|", so an empty value still holds its place, as the missing order
  // number does in "AVULSO||1/1".
  auto linhas = [](qv::data::DataSet& ds, std::initializer_list<const char*> campos) {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (const char* c : campos) s += ds.FieldByName(c).AsString() + "|";
      s += "\n";
    }
    return s;
  };
  qv::reports::TConsulta porVendedor;
  // This report is filtered by table and column names, while the next one takes the name
  // CODEMPRESA. The status filter on the line after is what leaves PED-2 out.
  porVendedor.SetFiltroView("pedido.ped_cd_empresa", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
  porVendedor.SetFiltroView("TITULO_RECEBER.tre_fl_status", qv::core::ftString, qv::core::tcIgual, qv::core::Variant("A"));
  qv::data::DataSet vendas;
  ASSERT_TRUE(porVendedor.Rel_RelacaoTitulosReceberPorVendedor(vendas));
  // AVULSO is absent because it comes from no order. The client shown here is the order's
  // recipient, not the person the title charges.
  EXPECT_EQ(linhas(vendas, {"VENDEDORNOME", "CLIENTENOME", "TITULODESCRICAO", "TITULOVALOR"}),
            "VENDEDOR COM UM NOME BEM COMPRIDO|LOJA DESTINATARIA|PED-1|100|\n");

  qv::reports::TConsulta cobranca;
  cobranca.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
  qv::data::DataSet cobrados;
  ASSERT_TRUE(cobranca.Rel_Cliente_Cobranca(cobrados));
  // With no status filter PED-2 is listed as well, and the title without an order stays in the
  // report with its order number and recipient empty.
  EXPECT_EQ(linhas(cobrados, {"DSTITULO", "CODPEDIDO", "PARCELAS", "NOMECLITITULO", "NOMEDESTINATARIO", "STATUS"}),
            "PED-1|4321|1/1|MARIA SILVA|LOJA DESTINATARIA|A|\n"
            "PED-2|4321|1/1|MARIA SILVA|LOJA DESTINATARIA|R|\n"
            "AVULSO||1/1|MARIA SILVA||A|\n");
  // The titles are deleted before the order they point to.
  Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + E(), "DELETE FROM pedido WHERE ped_cd_empresa = " + E()});
}

}  // namespace
}  // namespace qv::finance::teste
