// "Ordem de Serviço" headless against the local application server. Its search page: every order
// listed at opening, "Filtrar" switching to the open orders of the last 15 days, the filters that
// exclude each other, the message of a filter without its value, and the states as the list shows
// them. Its data page: the look-ups and hints, the line panels with the stock and discount refusals,
// the order's discount shared, save, edit and clone through the window.
#include "sales/janelas/Form_Cadastro_OrdemServico.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <tuple>

#include "core/data/GatewaySQL.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/tests/GradeNaTela.h"
#include "stock/ControleEstoque.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Recebimento.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "platform/report/ReportRenderer.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using teste::TextoPdf;

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

// The list's colour rule, as the grid asks it while painting.
struct CoresDaLista : qv::core::gui::TCoresGrade {
  using TCoresGrade::initStyleOption;
};

// Each test starts from the four orders SetUp stores, numbered 1 to 4 in the order of its Ordem
// calls, and has no window until it calls Abre. Those numbers are written as literals in the
// tests, so adding, dropping or moving an Ordem call changes what they expect. Rows written
// through Owner after Abre reach the database but not the list already loaded, which is how some
// tests play another workstation.
class Form_Cadastro_OrdemServicoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    // A skip or a fatal failure raised in the base's SetUp ends only that function, not this one.
    // Without this return the inserts below would run on a set-up that had already given up.
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_);
    // Pessoa returns the key that the orders store, while base_ + n is the code a user types into
    // a look-up field. base_ + 1 typed as client therefore ends up as cliente_ in CODDESTINATARIO.
    // Two tests add a person of their own with base_ + 4.
    cliente_ = Pessoa("MARIA OFICINA", base_ + 1, "pes_fl_cliente");
    joao_ = Pessoa("JOAO FROTA", base_ + 2, "pes_fl_cliente");
    tecnico_ = Pessoa("PEDRO MECANICO", base_ + 3, "pes_fl_funcionario");
    // This is the service's key. Tests that type the service into its look-up field first turn it
    // into the external code with Ext.
    servico_ = Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_empresa, tse_fl_issretido) VALUES ('REVISAO', " +
                     e + ", 'N') RETURNING tse_cd_servico");
    // Type 1 is the kind the asset hint shows as "Veículo"; the printout test adds an asset of
    // type 0 for the other layout. The owner is passed by key, and the asset's own key comes back,
    // not the code a user types.
    auto bem = [&](const std::string& dono, const char* placa) {
      return Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem, "
                   "bem_ds_placaveiculo) VALUES ('CARRO', " + e + ", " + dono + ", 1, '" + placa +
                   "') RETURNING bem_cd_bem");
    };
    // Dates are relative to today so that the filters give the same answer on whatever day the
    // suite runs. With a period that begins 15 days back, an order issued 30 days ago stays out
    // and one issued 5 days ago is in.
    const auto hoje = Date::Hoje();
    // One vehicle per client keeps the plate and the client filters apart: the first plate finds
    // orders 1 and 3, the second client's name finds orders 2 and 4.
    const std::string carroMaria = bem(cliente_, "MAR1A00"), carroJoao = bem(joao_, "JOA0B11");
    // 1: old and open; 2: recent, open, overdue; 3: recent, finished; 4: recent, billed.
    Ordem(cliente_, carroMaria, hoje.AddDias(-30), hoje.AddDias(-28), "A", "N");
    // Of the two open orders this is the one inside the last 15 days, so it is the single row the
    // default filter leaves. It is also the order that gets finished, reopened, billed and
    // reversed.
    Ordem(joao_, carroJoao, hoje.AddDias(-5), hoje.AddDias(-1), "A", "N");
    Ordem(cliente_, carroMaria, hoje.AddDias(-3), hoje.AddDias(-2), "F", "N");
    // Delivery was due yesterday, as for order 2, but this order is received. The two together
    // show that being received, and not the date, keeps the delivery date from turning red.
    Ordem(joao_, carroJoao, hoje.AddDias(-1), hoje.AddDias(-1), "F", "R");
  }
  void TearDown() override {
    // The window goes first, while what the base set up and the window was opened on still stands.
    janela_.reset();
    JanelaVendaTeste::TearDown();
  }
  // Null until Abre has run and again after TearDown. The fixture keeps ownership; callers only
  // borrow the pointer.
  QWidget* Janela() const override { return janela_.get(); }

  // An order saved as its record saves it: one service line.
  void Ordem(const std::string& cliente, const std::string& bem, Date emissao, Date entrega, const char* status,
             const char* financeiro) {
    DataSet produtos, servicos;
    // The item class itself lays out the fields, so the set matches what the order reads back from
    // it. CriaCamposCDS has to come before CreateDataSet, which builds the set from those fields.
    // The product set stays empty but is still handed to the order.
    qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(produtos, true);
    produtos.CreateDataSet();
    qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(servicos, true);
    servicos.CreateDataSet();
    servicos.Append();
    servicos.FieldByName("ORDEMITEM").SetValue(Variant(1));
    servicos.FieldByName("CODSERVICO").SetValue(Variant(std::stoll(servico_)));
    servicos.FieldByName("DESCRICAOSERVICO").SetValue(Variant("REVISAO"));
    servicos.FieldByName("QUANTIDADE").SetValue(Variant(1.0));
    servicos.FieldByName("VALORUNITARIO").SetValue(Variant(Currency::FromInt(80)));
    // One unit at 80 without discount, so the line's net value equals its price and agrees with
    // the header totals set further down.
    servicos.FieldByName("VALORLIQUIDO").SetValue(Variant(Currency::FromInt(80)));
    servicos.FieldByName("CODRESPSERVICO").SetValue(Variant(std::stoll(tecnico_)));
    servicos.Post();
    TOrdemServico o;
    o.SetCampo("CODDESTINATARIO", std::stoll(cliente));
    o.SetCampo("CODRESPONSAVEL", std::stoll(tecnico_));
    o.SetCampo("CODBEM", std::stoll(bem));
    o.SetCampo("DATAEMISSAO", emissao);
    o.SetCampo("DATAENTREGA", entrega);
    o.SetCampo("STATUS", status);
    o.SetCampo("STATUSFINANCEIRO", financeiro);
    // Gross, net and services are all 80, the value of the one service line, and products are
    // zero. Billing reads the net value from the header, and the receipt test pays exactly this 80
    // as 50 in cash and 30 by card.
    for (const char* v : {"VALORBRUTO", "VALORLIQUIDO", "VALORSERVICOS"}) o.SetCampo(v, Currency::FromInt(80));
    o.SetCampo("VALORPRODUTOS", Currency());
    auto& gw = qv::core::GatewaySQL();
    // Header and lines are written in one transaction. The lines are attached before Insere, which
    // saves them along with the header, and ComiteWeb closes what is opened here.
    gw.AbreTransacaoWeb();
    o.preencheItens("TOrdemServicoProduto", produtos);
    o.preencheItens("TOrdemServicoServico", servicos);
    o.Insere();
    gw.ComiteWeb("TOrdemServico");
  }

  // The reference lasts until TearDown or another Abre, since both destroy the window it points
  // to. Settings that a new order or the first list must show are stored before this call.
  TForm_Cadastro_OrdemServico& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_OrdemServico>();
    janela_->show();
    QApplication::processEvents();  // the search the window posts itself
    return *janela_;
  }
  // The text colour the list paints order `numero`'s delivery date in.
  QColor CorEntrega(int numero) {
    // Locate also moves the list's cursor, and the row asked about below is taken from that
    // cursor. Transparent stands for "could not ask": the order is not listed, the grid has
    // another model or delegate, or the delivery date has no column. A test that expects "not red"
    // must therefore rule out transparent as well.
    auto& p = janela_->cdsPesquisa;
    if (!p.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{numero})})) return Qt::transparent;
    auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(janela_->Grid()->model());
    auto* cores = dynamic_cast<qv::core::gui::TCoresGrade*>(janela_->Grid()->itemDelegate());
    if (!modelo || !cores) return Qt::transparent;
    for (int c = 0; c < modelo->columnCount(); ++c) {
      if (modelo->CampoDaColuna(c) != "DATAENTREGA") continue;
      QStyleOptionViewItem opcao;
      // Text starts as black, so a rule that leaves the option alone gives black, distinct from
      // both red and the transparent failure value. The member pointer is taken through
      // CoresDaLista because initStyleOption is protected in TCoresGrade; it still has the base's
      // type and can be called on the grid's own delegate. RecNo counts from 1 and model rows from
      // 0, hence record 1 is row 0.
      opcao.palette.setColor(QPalette::Text, Qt::black);
      (cores->*(&CoresDaLista::initStyleOption))(&opcao, modelo->index(p.RecNo() - 1, c));
      return opcao.palette.color(QPalette::Text);
    }
    return Qt::transparent;
  }
  // Joins the numbers in list order with single blanks, for example "2 3 4", so one comparison
  // covers both content and order. The walk leaves the cursor past the last row; a test that then
  // acts on an order has to Locate it first.
  std::string Numeros() {
    std::string r;
    auto& p = janela_->cdsPesquisa;
    for (p.First(); !p.Eof(); p.Next()) r += (r.empty() ? "" : " ") + p.FieldByName("NUMEROORDEMSERVICO").AsString();
    return r;
  }
  // Looks at the latest message box only, and at how its text ends. Boxes pile up over the test,
  // so a true result tells what was said last, not that the latest click said it.
  bool Disse(const std::string& texto) {
    return !ui_->boxes().empty() && ui_->boxes().back().text.toStdString().ends_with(texto);
  }
  // A code typed into a look-up field and Enter.
  void Codigo(const char* editor, const std::string& codigo) {
    // setText alone does not start the look-up; the window reacts to Enter, whose signal is
    // emitted directly so that no focus is needed. A code of "0" empties the field's look-up
    // without a message.
    auto* e = Filho<QLineEdit>(editor);
    e->setText(QString::fromStdString(codigo));
    emit e->returnPressed();
  }
  // `botao` clicked; in the search window that opens: `filtro` typed, "Pesquisar", the row showing
  // `texto` chosen and confirmed.
  void Escolhe(const char* botao, const char* texto, const char* filtro = nullptr) {
    bool aberta = false;
    // The timer has to be armed before the click, because the click does not return while the
    // modal search window is open. The lambda then runs inside that window's event loop, and its
    // references to locals stay valid since this function is still waiting. An ASSERT in it leaves
    // only the lambda, so `aberta` carries the outcome out.
    QTimer::singleShot(0, [&] {
      auto* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr) << botao;
      aberta = true;
      if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("edtFiltro")); f && filtro)
        f->setText(QString::fromUtf8(filtro));
      d->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
      auto* grade = d->findChild<QTableView*>();
      auto* m = grade->model();
      // The text must match a cell exactly, in whichever column it stands. `achou` sits in both
      // loop conditions so that the first match ends both loops and a later row with the same text
      // cannot replace it.
      bool achou = false;
      for (int r = 0; r < m->rowCount() && !achou; ++r)
        for (int c = 0; c < m->columnCount() && !achou; ++c)
          if (m->index(r, c).data().toString() == QString::fromUtf8(texto)) {
            grade->setCurrentIndex(m->index(r, 0));
            achou = true;
          }
      EXPECT_TRUE(achou) << botao << ": " << texto;
      // The search windows do not agree on the name of their confirm button, so the second name is
      // tried when the first is absent. The click also comes after a failed match, because EXPECT
      // records the failure and goes on.
      auto* confirma = d->findChild<QPushButton*>(QStringLiteral("btnConfirmar"));
      if (!confirma) confirma = d->findChild<QPushButton*>(QStringLiteral("btnConfirma"));
      confirma->click();
    });
    Clica(botao);
    EXPECT_TRUE(aberta) << botao;
  }
  // Translates between keys and external codes in either direction, depending on which column is
  // asked for and which is the condition. `valor` goes into the SQL without quotes, so `chave` has
  // to be a numeric column.
  std::string Ext(const char* tabela, const char* campo, const char* chave, const std::string& valor) {
    return Valor(std::string("SELECT ") + campo + " FROM " + tabela + " WHERE " + chave + " = " + valor);
  }
  // The external code, which is what the asset field accepts when typed; the key stored in CODBEM
  // is a different value.
  std::string BemMaria() {
    return Valor("SELECT bem_cd_codigo_externo FROM bem WHERE bem_ds_placaveiculo = 'MAR1A00' AND bem_cd_empresa = " +
                 std::to_string(empresa_));
  }
  // Replaces the company's row, so it can be called whether or not one exists. "S" makes the
  // product line check stock; "N" lets tests save lines of products they gave no stock. The remark
  // in it is what a new order opens with, and callers store it before Abre.
  void Configura(const char* validaEstoque) {
    const std::string e = std::to_string(empresa_);
    Owner("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e);
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_ordemservico) VALUES (" + e +
          ", '{\"validaestoque\":\"" + validaEstoque + "\",\"observacao\":\"GARANTIA DE 90 DIAS\"}')");
  }
  // `codigo` is the code typed in the window and the result is the key. Price and maximum discount
  // are pasted into the SQL as numbers, so they take a decimal point and no quotes. The discount
  // limit is a percentage: "10" on a line of 30.00 allows 3.00.
  std::int64_t Produto(const char* nome, std::int64_t codigo, const char* preco, const char* percMaximo) {
    return std::stoll(Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, ") +
                            "pro_vl_custo, pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, "
                            "pro_vl_peso, pro_vl_percdescontomaximo) VALUES ('" + nome + "', " +
                            std::to_string(codigo) + ", " + preco + ", 4, " + std::to_string(sessao_->IDRede()) +
                            ", 'S', 0, 'N', 0.8, " + percMaximo + ") RETURNING pro_cd_produto"));
  }
  // A number typed into a money or quantity editor, as the keyboard does it.
  void Numero(const char* nome, const char* texto) {
    // Qt emits textEdited for a user's typing but not for setText, so it is sent by hand, followed
    // by the signal for leaving the field. With setText alone, handlers tied to those signals
    // would not see the number.
    auto* e = Filho<QLineEdit>(nome);
    const QString t = QString::fromLatin1(texto);
    e->setText(t);
    emit e->textEdited(t);
    emit e->editingFinished();
  }
  // A product line: the code, Enter, the quantity and its discount, "&Salvar".
  void LinhaProduto(std::int64_t codigo, const char* quantidade, const char* desconto = "0") {
    // Expects the product panel to be open already. Code, quantity and discount are all entered
    // again, so after a refusal the next call simply overwrites what the refused one left in the
    // panel. The discount is an amount of money, not a percentage.
    Codigo("edtbtnCodProduto", std::to_string(codigo));
    Numero("edtQuantidadeProduto", quantidade);
    Numero("edtDescontoProduto", desconto);
    Clica("btnSalvarProduto");
  }
  // `expr` is any SQL expression over the order's row, so a test can join several columns in one
  // check, such as both status letters giving "FR". Order numbers repeat between companies, hence
  // the condition on the company.
  std::string DaOrdem(const char* expr, int numero) {
    return Valor(std::string("SELECT ") + expr + " FROM ordem_servico WHERE ors_cd_empresa = " +
                 std::to_string(empresa_) + " AND ors_cd_numero_ordem_servico = " + std::to_string(numero));
  }
  // Describes the stored lines as number:quantity:share of the order's discount, in line order and
  // separated by blanks. One service without a share reads "1:1.00:0.0000". `prefixo` is the
  // column prefix of the table named, "osp" for products and "oss" for services.
  std::string Linhas(const char* tabela, const char* prefixo, int numero) {
    const std::string p(prefixo);
    return Valor("SELECT string_agg(" + p + "_cd_ordem || ':' || " + p + "_vl_quantidade::numeric(12,2) || ':' || " + p +
                 "_vl_desconto_os::numeric(12,4), ' ' ORDER BY " + p + "_cd_ordem) FROM " + tabela +
                 " l JOIN ordem_servico o ON o.ors_cd_ordem_servico = l." + p +
                 "_cd_ordem_servico WHERE o.ors_cd_empresa = " + std::to_string(empresa_) +
                 " AND o.ors_cd_numero_ordem_servico = " + std::to_string(numero));
  }

  std::unique_ptr<TForm_Cadastro_OrdemServico> janela_;
  // Keys are kept as text because they mostly go into SQL or are compared with AsString; where a
  // field needs a number they pass through stoll.
  std::string cliente_, joao_, tecnico_, servico_;
};

TEST_F(Form_Cadastro_OrdemServicoTest, OpensOnEveryOrderAndFiltersAsTheUserAsks) {
  // The whole test uses one window, and every search starts from the boxes and texts the step
  // before left. Moving a step changes the results of those after it.
  auto& j = Abre();
  EXPECT_EQ(j.windowTitle().toStdString(), "Ordem de Serviço");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_FALSE(j.FiltroVisivel());
  EXPECT_EQ(Numeros(), "1 2 3 4") << "every order of the company, whatever its status";
  Foto("Form_Cadastro_OrdemServico-abertura");
  // A delivery date past and not received shows red, finished or not; a received order's does not.
  EXPECT_EQ(CorEntrega(1), QColor(Qt::red));
  EXPECT_EQ(CorEntrega(2), QColor(Qt::red));
  EXPECT_EQ(CorEntrega(3), QColor(Qt::red));
  EXPECT_NE(CorEntrega(4), QColor(Qt::red));
  // CorEntrega answers transparent when it cannot find the cell, which would also pass as "not
  // red". This check proves the colour was really asked for.
  EXPECT_NE(CorEntrega(4), QColor(Qt::transparent));
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{4})}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Finalizada");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR").AsString(), "Recebida");
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{2})}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Aberta");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR").AsString(), "Não Recebida");
  // The options menu in its groups.
  std::string menu;
  // Writes the menu as one string: group titles in brackets, disabled entries marked "(off)". A
  // single comparison then covers the order, the grouping and that the listed entries are enabled.
  for (auto* a : Filho<QToolButton>("btnOpcoesOrdemServico")->menu()->actions())
    menu += (a->isSeparator() ? "[" + a->text().toStdString() + "]" : a->text().toStdString() +
                                                                          (a->isEnabled() ? "" : " (off)")) + "; ";
  EXPECT_EQ(menu, "[Impressão]; Imprimir; Imprimir Via Dupla; Imprimir Via Mecânico; "
                  "Lista de Verificação; [Clonar Ordem de Serviço]; Clonar; [Faturamento de Ordem Serviço]; Faturar; "
                  "Estornar; [Status]; Finalizar Ordem Serviço; Reabrir O.S não Faturadas; [Documentos Fiscais]; "
                  "Gerar NF-e; Gerar NFS-e; ");

  // "Filtrar": open orders issued in the last 15 days.
  Clica("btnNovaPesquisa");
  EXPECT_TRUE(j.FiltroVisivel());
  EXPECT_EQ(Filho<QComboBox>("rgStatus")->currentText().toStdString(), "Abertas");
  EXPECT_TRUE(Filho<QCheckBox>("cbFiltraDataEmissao")->isChecked());
  EXPECT_EQ(Filho<QDateEdit>("dtEmissaoInicio")->date(), QDate::currentDate().addDays(-15));
  Clica("btnPesquisarFiltro");
  // Order 1 is open but was issued 30 days ago, and orders 3 and 4 are recent but finished, so
  // each half of the default filter excludes something.
  EXPECT_EQ(Numeros(), "2");
  Foto("Form_Cadastro_OrdemServico-pesquisa");

  // The number stands alone: it switches the other filters off and ignores the status.
  auto* numero = Filho<QLineEdit>("edtNumeroOrdemServico");
  // A filter's field is locked until its box is ticked, and locked again when another filter
  // switches it off, as the date field shows just below.
  EXPECT_TRUE(numero->isReadOnly());
  Filho<QCheckBox>("cbFiltraNumeroOrdemServico")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraDataEmissao")->isChecked());
  EXPECT_TRUE(Filho<QDateEdit>("dtEmissaoInicio")->isReadOnly());
  Clica("btnPesquisarFiltro");
  EXPECT_TRUE(Disse("Digite o número da ordem de serviço!"));
  EXPECT_EQ(Numeros(), "2") << "the previous list stays";
  numero->setText(QStringLiteral("3"));
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "3") << "a finished order found by number with \"Abertas\" chosen";

  // The client switches the number and the plate off; the plate the client and the number.
  Filho<QCheckBox>("cbFiltraPlacaVeiculo")->setChecked(true);
  Filho<QCheckBox>("cbFiltraDestinatario")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraNumeroOrdemServico")->isChecked());
  EXPECT_TRUE(numero->text().isEmpty());
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraPlacaVeiculo")->isChecked());
  Clica("btnPesquisarFiltro");
  EXPECT_TRUE(Disse("Digite o nome do destinatário!"));
  Filho<QLineEdit>("edtDestinatario")->setText(QStringLiteral("frota"));
  // The first entry of the status list lifts the restriction to open orders; otherwise order 4,
  // which is finished, would be missing from the result. "frota" in lower case also shows that the
  // name is matched as a fragment and without regard to case.
  Filho<QComboBox>("rgStatus")->setCurrentIndex(0);
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "2 4");
  Filho<QCheckBox>("cbFiltraPlacaVeiculo")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraDestinatario")->isChecked());
  Clica("btnPesquisarFiltro");
  EXPECT_TRUE(Disse("Digite a placa do veículo!"));
  Filho<QLineEdit>("edtPlacaVeiculo")->setText(QStringLiteral("mar1"));
  // Order 1 was issued 30 days ago, so the default issue period has to be off for the plate to
  // find both orders of that vehicle.
  Filho<QCheckBox>("cbFiltraDataEmissao")->setChecked(false);
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "1 3");

  // The delivery period; "X" closes the panel.
  Filho<QCheckBox>("cbFiltraPlacaVeiculo")->setChecked(false);
  Filho<QCheckBox>("cbFiltraDataEntrega")->setChecked(true);
  Filho<QDateEdit>("dtEntregaInicio")->setDate(QDate::currentDate().addDays(-2));
  Filho<QDateEdit>("dtEntregaFim")->setDate(QDate::currentDate());
  Clica("btnPesquisarFiltro");
  // Deliveries fall 1, 2 and 1 days ago for orders 2, 3 and 4. Order 3 lies exactly on the first
  // day of the period, so the lower limit counts as inside; order 1, due 28 days ago, stays out.
  EXPECT_EQ(Numeros(), "2 3 4");
  Clica("btnFechaFiltro");
  EXPECT_FALSE(j.FiltroVisivel());
}

// At 1024×640 the list's ten columns lie inside the grid and a customer's long name reads whole: the
// amounts keep their values, the dates theirs, and the name takes what the captions leave.
TEST_F(Form_Cadastro_OrdemServicoTest, AtTheSmallestScreenTheListShowsEveryColumnAndTheWholeName) {
  const char* nome = "OFICINA IRMAOS OLIVEIRA";
  const auto hoje = Date::Hoje();
  // The order names the asset by its key (its external code is the company's own numbering).
  const std::string carro = Valor("SELECT bem_cd_bem FROM bem WHERE bem_ds_placaveiculo = 'MAR1A00' AND bem_cd_empresa = " +
                                  std::to_string(empresa_));
  Ordem(Pessoa(nome, base_ + 4, "pes_fl_cliente"), carro, hoje, hoje.AddDias(7), "A", "N");
  // The amounts are written straight into the row to get wide figures without saving matching
  // lines: 123456.78 in products plus the 80 of the service gives 123536.78. It has to happen
  // before Abre, because the list is read at opening. Number 5 follows the four orders of SetUp.
  Owner("UPDATE ordem_servico SET ors_vl_produtos = 123456.78, ors_vl_valorliquido = 123536.78 WHERE ors_cd_empresa = " +
        std::to_string(empresa_) + " AND ors_cd_numero_ordem_servico = 5");
  auto& j = Abre();
  j.resize(1024, 640);
  QApplication::processEvents();
  Foto("Form_Cadastro_OrdemServico-nome-longo");
  ASSERT_GE(j.Grid()->model()->rowCount(), 5);
  EXPECT_EQ(qv::core::gui::teste::ColunasQueNaoSeLeem(*j.Grid()), "");
  int visiveis = 0;
  // A hidden column adds false, that is 0, so the total counts only the columns the user can see.
  for (int c = 0; c < j.Grid()->model()->columnCount(); ++c) visiveis += !j.Grid()->isColumnHidden(c);
  EXPECT_EQ(visiveis, 10);
}

// On a 1024×640 screen a line's panel opens below the fold: the form scrolls so that its Salvar and
// the code typed first both show, for products and for services.
TEST_F(Form_Cadastro_OrdemServicoTest, AtTheSmallestScreenALinesSalvarShowsWhenItsPanelOpens) {
  auto& j = Abre();
  j.resize(1024, 640);
  QApplication::processEvents();
  Clica("BT_INSERIR");
  // isVisible stays true for a control scrolled out of sight, so its rectangle is also mapped to
  // the viewport of the nearest scroll area and must lie wholly inside it. A control outside any
  // scroll area is measured against the window instead.
  auto visivel = [&](const char* nome) {
    auto* w = Filho<QWidget>(nome);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return w->isVisible() && area->viewport()->rect().contains(r);
      }
    return w->isVisible() && j.rect().contains(QRect(w->mapTo(&j, QPoint(0, 0)), w->size()));
  };
  for (const auto& [incluir, salvar, cancelar, codigo] :
       {std::tuple{"btnIncluirProduto", "btnSalvarProduto", "btnCancelarProduto", "edtbtnCodProduto"},
        std::tuple{"btnIncluirServico", "btnSalvarServico", "btnCancelarServico", "edtbtnCodServico"}}) {
    // The services panel lives on the second tab, and its button has to be showing before it is
    // clicked.
    if (std::string(incluir) == "btnIncluirServico") Filho<QTabWidget>("pgcItens")->setCurrentIndex(1);
    QApplication::processEvents();
    Clica(incluir);
    // Opening the panel, laying out the form again and scrolling to it may each depend on events
    // posted by the step before, so one round of processing need not be enough.
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    EXPECT_TRUE(visivel(salvar)) << salvar;
    EXPECT_TRUE(visivel(codigo)) << codigo;
    Foto((std::string("Form_Cadastro_OrdemServico-") + salvar).c_str());
    // Ends the line just begun, so the next pass does not start with an item still in edit.
    Clica(cancelar);
  }
}

// Finish and reopen from the options menu, the list kept on the order; a finished order is not
// deleted, an open one is after the confirmation.
TEST_F(Form_Cadastro_OrdemServicoTest, FinishReopenAndDeleteFromTheList) {
  auto& j = Abre();
  // Reads the stored status and not the list, so a check here proves the action reached the
  // database and not merely the grid.
  auto estado = [&](int numero) {
    return Valor("SELECT ors_fl_status FROM ordem_servico WHERE ors_cd_empresa = " + std::to_string(empresa_) +
                 " AND ors_cd_numero_ordem_servico = " + std::to_string(numero));
  };
  // The ASSERT returns from the lambda alone: a missing action is reported and not triggered, and
  // the test carries on.
  auto acao = [&](const char* nome) {
    auto* a = j.findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  };
  // The menu actions and the delete button work on the list's current record, so this is how a
  // test chooses the order it acts on.
  auto linha = [&](int numero) {
    return j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{numero})});
  };
  ASSERT_TRUE(linha(2));
  acao("btnFinalizarOrdemServico");
  EXPECT_EQ(estado(2), "F");
  // No Locate comes between the action and these reads. They hold only if the window kept or
  // restored its position after refreshing the row.
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMEROORDEMSERVICO").AsInteger(), 2) << "the list stays on the order";
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Finalizada");
  acao("btnFinalizarOrdemServico");
  EXPECT_TRUE(Disse("Ordem de serviço já finalizada."));
  acao("btnReabrirOrdemServico");
  EXPECT_EQ(estado(2), "A");
  // Order 4 is finished like order 2 was, but also received, and it is the receipt that stops the
  // reopening.
  ASSERT_TRUE(linha(4));
  acao("btnReabrirOrdemServico");
  EXPECT_TRUE(Disse("Ordem de serviço já faturada. Não é possível Reabrir."));
  EXPECT_EQ(estado(4), "F");

  ASSERT_TRUE(linha(3));
  Clica("BT_EXCLUIR");
  EXPECT_TRUE(Disse("Ordem de serviço já finalizada. Exclusão não permitida."));
  EXPECT_EQ(estado(3), "F");
  ASSERT_TRUE(linha(1));
  // The answer has to be set before the click, because the confirmation is asked and answered
  // while the click is being handled.
  ui_->answer(true);
  Clica("BT_EXCLUIR");
  EXPECT_EQ(estado(1), "") << "deleted";
  EXPECT_EQ(Numeros(), "2 3 4");
}

// "Faturar" looks at the order as stored: received, zero and unconfigured are refused before the
// receipt screen opens.
TEST_F(Form_Cadastro_OrdemServicoTest, BillingIsRefusedForAReceivedOrZeroOrderAndWithoutTheCashSettings) {
  auto& j = Abre();
  // Selects the order and triggers the action. No timer waits to serve a receipt screen here,
  // since each of these orders is refused before one opens.
  auto fatura = [&](int numero) {
    ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{numero})}));
    j.findChild<QAction*>(QStringLiteral("btnFaturarOrdemServico"))->trigger();
  };
  fatura(4);
  EXPECT_TRUE(Disse("Ordem serviço já recebido. Não é possível efetuar o faturamento."));
  // Another workstation received order 2 after this list was read.
  Owner("UPDATE ordem_servico SET ors_fl_statusfinanceiro = 'R' WHERE ors_cd_empresa = " + std::to_string(empresa_) +
        " AND ors_cd_numero_ordem_servico = 2");
  // The loaded list still shows order 2 as not received, so this message can come only from a
  // fresh look at the stored order.
  fatura(2);
  EXPECT_TRUE(Disse("Ordem serviço já recebido. Não é possível efetuar o faturamento."));
  // Order 3 is finished but not received, so it passes the first check and the zero net value is
  // what stops it.
  Owner("UPDATE ordem_servico SET ors_vl_valorliquido = 0 WHERE ors_cd_empresa = " + std::to_string(empresa_) +
        " AND ors_cd_numero_ordem_servico = 3");
  fatura(3);
  EXPECT_TRUE(Disse("Ordem serviço está zerada. Não é possível efetuar o faturamento."));
  // A fresh company has no cash receipt settings: the message says where to fill them.
  fatura(1);
  ASSERT_FALSE(ui_->boxes().empty());
  const std::string texto = ui_->boxes().back().text.toStdString();
  // The message goes on past the parts of interest, so they are searched for inside the text
  // instead of being compared with its end as Disse does.
  EXPECT_NE(texto.find("na aba ordem de serviço preencha os dados de recebimento."), std::string::npos) << texto;
  EXPECT_NE(texto.find("Conta Destino Recebimento Dinheiro"), std::string::npos) << texto;
  // After all these attempts no payment row exists for any order of the company: a refusal leaves
  // nothing half written.
  EXPECT_EQ(Valor("SELECT count(*) FROM ordem_servico_pagamento p JOIN ordem_servico o ON "
                  "o.ors_cd_ordem_servico = p.orp_cd_ordem_servico WHERE o.ors_cd_empresa = " +
                  std::to_string(empresa_)),
            "0");
}

// "Faturar" opens "Recebimento Ordem Serviço" on the selected order: cash and a card typed there,
// "Receber", and the list shows it received. "Estornar" asks, undoes both to the cent and opens the
// order again; an order a note was made from is refused with its text and left as it is.
TEST_F(Form_Cadastro_OrdemServicoTest, BilledThroughTheReceiptScreenAndReversedFromTheList) {
  const std::string e = std::to_string(empresa_);
  const std::string conta = Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', "
                                  "'S', " + e + ") RETURNING con_cd_conta");
  const std::string centro = Owner("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                   "cec_fl_fixo) VALUES ('GERAL', 'S', " + e + ", 'N') RETURNING cec_cd_centro_custo");
  const std::string adm = Owner("INSERT INTO administradora (adm_ds_administradora, adm_cd_dias_pagamento, "
                                "adm_fl_parcelado, adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa) VALUES "
                                "('VISA CREDITO', 30, 'S', 'C', 'S', " + e + ") RETURNING adm_cd_administradora");
  Owner("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e);
  // Account and cost centre are the keys just inserted, written into the JSON as plain numbers.
  // Without these cash settings the action stops with the message the previous test expects.
  Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_ordemservico) VALUES (" + e +
        ", '{\"codcontarecdinheiro\":" + conta + ",\"codplanocontarecdinheiro\":11,\"codcentrocustorecdinheiro\":" +
        centro + "}')");
  // Cash movements and cards point to the order by its key and not by the number shown in the
  // list.
  const std::string k = DaOrdem("ors_cd_ordem_servico", 2);
  // Gives type letter, reversed flag and amount per movement, oldest first; trim_scale turns 50.00
  // into 50. "CN:50" is the receipt. After the reversal the text is "CS:50 DS:50": the same entry
  // now flagged, and a counter-entry of the other type for the same amount.
  const auto dinheiro = [&] {
    return Valor("SELECT string_agg(com_fl_tipo || com_fl_estornado || ':' || trim_scale(com_vl_conta_movimento), ' ' "
                 "ORDER BY com_cd_conta_movimento) FROM conta_movimento WHERE com_cd_empresa = " + e +
                 " AND com_fl_doc_origem = 'D' AND com_cd_doc_origem = " + k);
  };
  // The card is not given a second row when reversed: "A:30" becomes "B:30", the same single entry
  // with another status.
  const auto cartoes = [&] {
    return Valor("SELECT string_agg(car_fl_status || ':' || trim_scale(car_vl_valor), ' ' ORDER BY car_cd_cartao) "
                 "FROM cartao WHERE car_cd_empresa = " + e + " AND car_cd_documento = " + k);
  };
  auto& j = Abre();
  auto acao = [&](const char* nome) { j.findChild<QAction*>(QString::fromLatin1(nome))->trigger(); };
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{2})}));

  bool aberta = false;
  // Armed before the action is triggered, because the trigger does not return while the receipt
  // screen is open. The screen is looked for by its type among the top-level windows; if it is not
  // there, `aberta` stays false and the ASSERT after the action reports it.
  QTimer::singleShot(0, [&] {
    QDialog* tela = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TForm_Recebimento_OrdemServico*>(w); t && t->isVisible()) tela = t;
    if (!tela) return;
    aberta = true;
    // `sai` adds the signal for leaving the field, which setText does not send. Here the cash
    // amount is the one entry that asks for it.
    auto texto = [tela](const char* nome, const char* valor, bool sai = false) {
      auto* campo = tela->findChild<QLineEdit*>(QString::fromLatin1(nome));
      ASSERT_NE(campo, nullptr) << nome;
      campo->setText(QString::fromLatin1(valor));
      if (sai) emit campo->editingFinished();
    };
    // 50 in cash and 30 by card together make the order's net value of 80.
    texto("edtValorDinheiro", "50,00", true);
    texto("edtbtnCodAdministradoraCartao", adm.c_str());
    texto("edtAutorizacaoCartao", "771");
    texto("edtValorCartao", "30,00");
    // The typed card must first be added to the receipt's list; "Receber" comes after, so that
    // both payments are there when it runs.
    tela->findChild<QAbstractButton*>(QStringLiteral("tabCartaoIncluir"))->click();
    tela->findChild<QAbstractButton*>(QStringLiteral("BtnReceber"))->click();
    if (tela->isVisible()) tela->done(QDialog::Rejected);  // a refusal is reported below, not left waiting
  });
  acao("btnFaturarOrdemServico");
  ASSERT_TRUE(aberta) << "\"Recebimento Ordem Serviço\" was not opened";
  EXPECT_TRUE(Disse("Faturamento gerado com sucesso.")) << ui_->boxes().back().text.toStdString();
  // Order 2 was open and unreceived, "AN", before this: billing also finishes an order that is
  // still open.
  EXPECT_EQ(DaOrdem("ors_fl_status || ors_fl_statusfinanceiro", 2), "FR");
  EXPECT_EQ(dinheiro(), "CN:50");
  EXPECT_EQ(cartoes(), "A:30");
  ASSERT_EQ(j.cdsPesquisa.FieldByName("NUMEROORDEMSERVICO").AsInteger(), 2) << "the list stays on the order";
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR").AsString(), "Recebida");
  acao("btnFaturarOrdemServico");
  EXPECT_TRUE(Disse("Ordem serviço já recebido. Não é possível efetuar o faturamento."));

  // Asked first: No leaves the billing as it is.
  ui_->answer(false);
  acao("btnEstornarOrdemServico");
  EXPECT_TRUE(Disse("Deseja realmente estornar a Ordem de Serviço? "));
  EXPECT_EQ(DaOrdem("ors_fl_statusfinanceiro", 2), "R");
  ui_->answer(true);
  acao("btnEstornarOrdemServico");
  EXPECT_TRUE(Disse("Ordem de Serviço estornada com sucesso")) << ui_->boxes().back().text.toStdString();
  // The reversal takes back both letters, the receipt and the finishing that came with it, so the
  // order ends exactly as it was before billing.
  EXPECT_EQ(DaOrdem("ors_fl_status || ors_fl_statusfinanceiro", 2), "AN");
  EXPECT_EQ(dinheiro(), "CS:50 DS:50");
  EXPECT_EQ(cartoes(), "B:30");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR").AsString(), "Não Recebida");
  acao("btnEstornarOrdemServico");
  EXPECT_TRUE(Disse("Ordem de Serviço ainda não foi recebida. Estorno não permitido."));

  // Order 4 is received and an NF-e was made from it.
  Owner("UPDATE ordem_servico SET ors_cd_codnfe = 77 WHERE ors_cd_empresa = " + e + " AND ors_cd_numero_ordem_servico = 4");
  // The note's number was stored after the list was loaded. With Yes already set as the answer,
  // the refusal below cannot be mistaken for a reversal the user declined.
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{4})}));
  ui_->answer(true);
  acao("btnEstornarOrdemServico");
  EXPECT_TRUE(Disse("Ordem de Serviço já gerou NF-e ou NFS-e. Estorno não permitido."));
  EXPECT_EQ(DaOrdem("ors_fl_status || ors_fl_statusfinanceiro", 4), "FR");
}

// The look-ups by code and their warnings, an asset chosen before the client, the hints' texts.
TEST_F(Form_Cadastro_OrdemServicoTest, LookUpsFillTheHeaderAndTheirHintsDescribeClientAndAsset) {
  // This company's vehicle only: the other tests of the suite, running beside this one, have one of that plate too.
  Owner("UPDATE bem SET bem_ds_fabricanteveiculo = 'FIAT', bem_ds_modeloveiculo = 'UNO', bem_cd_anoveiculo = 2012, "
        "bem_ds_chassiveiculo = '9BD15802AC6000001' WHERE bem_ds_placaveiculo = 'MAR1A00' AND bem_cd_empresa = " +
        std::to_string(empresa_));
  auto& j = Abre();
  Clica("BT_INSERIR");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.cdsDados.FieldByName("STATUS").AsString(), "A");
  EXPECT_TRUE(j.HintDestinatario().isEmpty());
  EXPECT_TRUE(j.HintBem().isEmpty());

  // The asset first: its owner becomes the client.
  Codigo("edtbtnCodBem", BemMaria());
  EXPECT_EQ(j.cdsDados.FieldByName("DESCRICAOBEM").AsString(), "CARRO");
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsString(), cliente_);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MARIA OFICINA");
  EXPECT_EQ(j.HintDestinatario().toStdString(),
            " Dados do Destinatário:\r\n - CPF: \r\n - IE: \r\n - Fone: \r\n - CEP: \r\n - Logradouro: \r\n"
            " - Complemento: \r\n - Número: 0\r\n - Bairro: \r\n - Código Município: 0\r\n - Município: \r\n - UF: "
            "\r\n - Código País: 0\r\n - País: ")
      << "a client without documents or address";
  EXPECT_EQ(j.HintBem().toStdString(),
            " Dados do Bem:\r\n - Tipo Bem: Veículo\r\n - Placa: MAR1A00\r\n - Fabricante: FIAT\r\n - Modelo: UNO"
            "\r\n - Ano: 2012\r\n - Chassi: 9BD15802AC6000001");
  // The icon beside the asset carries the same text as the window's own hint, so the user sees
  // what the look-up composed.
  EXPECT_EQ(j.findChild<QWidget*>(QStringLiteral("imgInfoBem"))->toolTip(), j.HintBem());

  // With a client, only that client's assets: João's car is not found for Maria.
  const std::string carroJoao = Valor("SELECT bem_cd_codigo_externo FROM bem WHERE bem_ds_placaveiculo = 'JOA0B11'");
  Codigo("edtbtnCodBem", carroJoao);
  EXPECT_TRUE(Disse("Bem não encontrado"));
  EXPECT_TRUE(j.cdsDados.FieldByName("CODBEM").IsNull());
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsString(), cliente_) << "the client stays";
  // Puts the first client's vehicle back, so that the change of client that follows has an asset
  // to remove.
  Codigo("edtbtnCodBem", BemMaria());
  // Another client: Maria's car leaves the order.
  Codigo("edtbtnCodCliente", std::to_string(base_ + 2));
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "JOAO FROTA");
  EXPECT_TRUE(j.cdsDados.FieldByName("CODBEM").IsNull());
  EXPECT_TRUE(j.HintBem().isEmpty());

  // Not found, and 0 clears without a word.
  const auto avisos = ui_->boxes().size();
  // The number of boxes is compared, not the last text: silence can be proved only by showing that
  // no box was added.
  Codigo("edtbtnCodCliente", "0");
  EXPECT_EQ(ui_->boxes().size(), avisos);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODDESTINATARIO").IsNull());
  EXPECT_TRUE(j.HintDestinatario().isEmpty());
  Codigo("edtbtnCodCliente", "987654");
  EXPECT_TRUE(Disse("Destinatário não encontrado"));
  EXPECT_TRUE(j.cdsDados.FieldByName("CODDESTINATARIO").IsNull());
  Codigo("edtbtnCodResponsavel", "987654");
  EXPECT_TRUE(Disse("Responsável não encontrado"));
  Codigo("edtbtnCodResponsavel", std::to_string(base_ + 3));
  EXPECT_EQ(j.cdsDados.FieldByName("NOMERESPONSAVEL").AsString(), "PEDRO MECANICO");

  // By button: each search window, the row chosen there.
  bool aberta = false;
  // This helper of the base only arms the choice, so the button is clicked separately on the next
  // line; Escolhe does both itself.
  EscolheNaPesquisa(QStringLiteral("MARIA OFICINA"), aberta);
  Clica("btnPesquisaCliente");
  EXPECT_TRUE(aberta);
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsString(), cliente_);
  Escolhe("btnPesquisaResponsavel", "PEDRO MECANICO");
  EXPECT_EQ(j.cdsDados.FieldByName("CODRESPONSAVEL").AsString(), tecnico_);
  // Clears the asset first, so the value checked afterwards can come only from the row chosen in
  // the search window.
  Codigo("edtbtnCodBem", "0");
  Escolhe("btnPesquisaBem", "CARRO");
  EXPECT_EQ(j.cdsDados.FieldByName("CODBEM").AsString(), Ext("bem", "bem_cd_bem", "bem_cd_codigo_externo", BemMaria()));

  // The lines' look-ups: a code nobody has leaves the line as it was.
  Clica("btnIncluirServico");
  EXPECT_EQ(j.cdsServicosOS.FieldByName("NOMERESPSERVICO").AsString(), "PEDRO MECANICO") << "the header's technician";
  Codigo("edtbtnCodServico", "987654");
  EXPECT_TRUE(Disse("Serviço não encontrado"));
  Codigo("edtbtnCodRespServico", "987654");
  EXPECT_TRUE(Disse("Responsável pelos Serviços não encontrado"));
  // The line had opened with the header's technician in this field, so the failed look-up emptied
  // it instead of keeping the earlier choice.
  EXPECT_TRUE(j.cdsServicosOS.FieldByName("CODRESPSERVICO").IsNull());
  Escolhe("btnPesquisaServico", "REVISAO");
  EXPECT_EQ(j.cdsServicosOS.FieldByName("CODSERVICO").AsString(), servico_);
  Escolhe("btnPesquisaRespServico", "PEDRO MECANICO");
  EXPECT_EQ(j.cdsServicosOS.FieldByName("CODRESPSERVICO").AsString(), tecnico_);
  // Drops the service line before a product line is begun, so that two items are not in edit at
  // once.
  Clica("btnCancelarServico");
  Clica("btnIncluirProduto");
  Codigo("edtbtnCodProduto", "987654");
  EXPECT_TRUE(Disse("Produto não encontrado"));
  // The product list is the network's of the logged company.
  Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) VALUES (" +
        std::to_string(empresa_) + ", 'OFICINA', 'OFICINA', '11222333000181', " + std::to_string(sessao_->IDRede()) + ")");
  const auto vela = Produto("VELA IGNICAO", base_ + 11, "25.00", "0");
  Escolhe("btnPesquisaProduto", "VELA IGNICAO", "vela");
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger(), vela);
  Escolhe("btnPesquisaRespProduto", "PEDRO MECANICO");
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("CODRESPPRODUTO").AsString(), tecnico_);
  Escolhe("btnPesquisaRecebedor", "PEDRO MECANICO");
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("CODRECEBPRODUTO").AsString(), tecnico_);
  Codigo("edtbtnCodRespProduto", "987654");
  EXPECT_TRUE(Disse("Responsável pelos Produtos não encontrado"));
  Clica("btnCancelarProduto");
  // Cancelling a line that was never saved removes its row altogether, including the product and
  // people already chosen in it.
  EXPECT_TRUE(j.cdsProdutosOS.IsEmpty());
}

// A new order through the window: two lines of one product sharing its stock, the stock and maximum
// discount refusals, a service, the order's discount over the products only; saved, edited, cloned.
TEST_F(Form_Cadastro_OrdemServicoTest, ANewOrderIsFilledSavedEditedAndCloned) {
  Configura("S");
  const auto oleo = Produto("OLEO 5W30", base_ + 10, "10.00", "10");
  // Enters 1234.5 units for the product at `principal_`, the figure the panel later shows as
  // "1.234,50" and the refusal message quotes.
  qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::TEstoqueManual{oleo, principal_, 1234.5});
  const std::string servicoExt = Ext("servico", "tse_cd_codigo_externo", "tse_cd_servico", servico_);
  auto& j = Abre();
  Clica("BT_INSERIR");
  EXPECT_EQ(j.cdsDados.FieldByName("OBSERVACAO").AsString(), "GARANTIA DE 90 DIAS");
  EXPECT_EQ(Filho<QLineEdit>("edtDescontoOS")->text().toStdString(), "0,00");
  Codigo("edtbtnCodCliente", std::to_string(base_ + 1));
  Codigo("edtbtnCodResponsavel", std::to_string(base_ + 3));
  Codigo("edtbtnCodBem", BemMaria());

  Clica("btnIncluirProduto");
  Codigo("edtbtnCodProduto", std::to_string(base_ + 10));
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text().toStdString(), "1.234,50");
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("NOMEPRODUTO").AsString(), "OLEO 5W30");
  // 2000 is more than the 1234.5 in stock. The line is refused and stays open, so the next calls
  // work in the same panel.
  LinhaProduto(base_ + 10, "2000");
  EXPECT_TRUE(Disse("Não é possível gravar item, pois o estoque está ou ficará negativo.\r\nEstoque Atual do produto "
                    "1.234,50"));
  // Three units at 10.00 make 30.00, and the product allows 10 per cent, so 3.00 is the limit and
  // 5.00 is refused.
  LinhaProduto(base_ + 10, "3", "5");
  EXPECT_TRUE(Disse("Desconto do Item maior que o permitido\r\nDesconto item R$ 5,00 e desconto OS R$ 0,00\r\n"
                    "Desconto máximo é de: R$ 3,00"));
  // A discount of 1 on 1000 units is far below the limit, and the quantity fits the stock, so the
  // line is accepted with a net value of 9999.00.
  LinhaProduto(base_ + 10, "1000", "1");
  // The panel goes on with a second line: the stock less what the first takes.
  ASSERT_EQ(j.cdsProdutosOS.FieldByName("ORDEMITEM").AsInteger(), 2);
  Codigo("edtbtnCodProduto", std::to_string(base_ + 10));
  // 1234.5 less the 1000 of the first line, which is not stored yet: the panel takes account of
  // the order's own unsaved lines.
  EXPECT_EQ(Filho<QLineEdit>("edtEstoque")->text().toStdString(), "234,50");
  LinhaProduto(base_ + 10, "200");
  // A quantity typed before the product stays the line's: the product chosen after it does not take it
  // back to 1.
  Numero("edtQuantidadeProduto", "7");
  Codigo("edtbtnCodProduto", std::to_string(base_ + 10));
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("NOMEPRODUTO").AsString(), "OLEO 5W30");
  EXPECT_DOUBLE_EQ(j.cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat(), 7);
  Clica("btnCancelarProduto");
  EXPECT_EQ(j.cdsProdutosOS.RecordCount(), 2);

  Filho<QTabWidget>("pgcItens")->setCurrentIndex(1);
  Clica("btnIncluirServico");
  Codigo("edtbtnCodServico", servicoExt);
  EXPECT_EQ(j.cdsServicosOS.FieldByName("DESCRICAOSERVICO").AsString(), "REVISAO");
  Numero("edtValorUnitarioServico", "80,00");
  Clica("btnSalvarServico");
  // Saving an item opens the next one, so the cancel removes that blank line and leaves the single
  // service counted below.
  Clica("btnCancelarServico");
  EXPECT_EQ(j.cdsServicosOS.RecordCount(), 1);
  // 1000 and 200 units at 10.00 give 12000, plus the service at 80. The item discount of 1 is not
  // taken from the gross value.
  EXPECT_EQ(j.cdsDados.FieldByName("VALORBRUTO").AsCurrency(), Currency::FromInt(12080));

  // 10.00 over the products only.
  ui_->answer(true);
  // Leaving this field raises the question about sharing over the products only. The Yes set just
  // before answers it; the service line must then keep a share of zero.
  Digita("edtDescontoOS", QStringLiteral("10,00"));
  EXPECT_TRUE(Disse("Deseja aplicar desconto rateado somente nos produtos?"));
  // The shares are added up instead of being compared one by one: whatever the split between the
  // two lines, it has to give back exactly 10.00.
  Currency partes;
  for (j.cdsProdutosOS.First(); !j.cdsProdutosOS.Eof(); j.cdsProdutosOS.Next())
    partes += j.cdsProdutosOS.FieldByName("DESCONTOOS").AsCurrency();
  EXPECT_EQ(partes, Currency::FromInt(10));
  EXPECT_EQ(j.cdsServicosOS.FieldByName("DESCONTOOS").AsCurrency(), Currency());
  // 12080 less the 10 of the order and the 1 already given on the first line, hence 12069 in the
  // stored order as well.
  EXPECT_EQ(j.cdsDados.FieldByName("VALORLIQUIDO").AsCurrency(), Currency::FromInt(12080 - 11));
  Filho<QTabWidget>("pgcItens")->setCurrentIndex(0);
  Foto("Form_Cadastro_OrdemServico-dados");

  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << (ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString());
  EXPECT_EQ(DaOrdem("trim_scale(ors_vl_valorliquido)", 5), "12069") << "numbered after the four orders";
  EXPECT_EQ(DaOrdem("ors_tx_observacao", 5), "GARANTIA DE 90 DIAS");
  const std::string produtos = Linhas("ordem_servico_produtos", "osp", 5);
  // Compares the first line's number and quantity; the discount share that follows them in the
  // text is left out of the check.
  EXPECT_EQ(produtos.substr(0, 8), "1:1000.0") << produtos;
  EXPECT_EQ(Linhas("ordem_servico_servico", "oss", 5), "1:1.00:0.0000");

  // Opened again: the first line deleted, the other renumbered.
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{5})}));
  Clica("BT_EDITAR");
  ASSERT_EQ(j.cdsProdutosOS.RecordCount(), 2);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MARIA OFICINA");
  EXPECT_FALSE(j.HintBem().isEmpty());
  // The delete button acts on the current line, so the cursor is placed on the first one, the 1000
  // units, and not left where opening the order put it.
  j.cdsProdutosOS.First();
  ui_->answer(true);
  Clica("btnExcluirProduto");
  ASSERT_EQ(j.cdsProdutosOS.RecordCount(), 1);
  // The remaining line was number 2 and has moved up to 1. The quantity of 200 shows that it is
  // the right one that stayed.
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("ORDEMITEM").AsInteger(), 1);
  EXPECT_EQ(j.cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat(), 200);
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Linhas("ordem_servico_produtos", "osp", 5).substr(0, 7), "1:200.0");

  // Cloned: a new number, the same client, asset and lines, the remarks empty.
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{5})}));
  j.findChild<QAction*>(QStringLiteral("btnClonarOrdemServico"))->trigger();
  EXPECT_TRUE(j.cdsDados.FieldByName("NUMEROORDEMSERVICO").IsNull());
  EXPECT_TRUE(j.cdsDados.FieldByName("OBSERVACAO").IsNull());
  // A cloned line has no key of its own yet, so saving creates new rows for it and does not
  // rewrite those of order 5, as the count at the end confirms.
  EXPECT_TRUE(j.cdsProdutosOS.FieldByName("CODIGO").IsNull());
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(DaOrdem("ors_cd_destinatario", 6), cliente_);
  // The comparison includes the shares of the order's discount, so the clone has to carry these
  // over too and not only products and quantities.
  EXPECT_EQ(Linhas("ordem_servico_produtos", "osp", 6), Linhas("ordem_servico_produtos", "osp", 5));
  EXPECT_EQ(Linhas("ordem_servico_servico", "oss", 6), "1:1.00:0.0000");
  EXPECT_EQ(Valor("SELECT count(*) FROM ordem_servico_produtos l JOIN ordem_servico o ON o.ors_cd_ordem_servico = "
                  "l.osp_cd_ordem_servico WHERE o.ors_cd_empresa = " + std::to_string(empresa_) +
                  " AND o.ors_cd_numero_ordem_servico = 5"),
            "1") << "the original keeps its line";
}

// What an order lacks is said where it is typed: a product line without its technician is refused by
// the line's own Salvar, and a header without technician and asset calls them missing, not invalid.
TEST_F(Form_Cadastro_OrdemServicoTest, WhatTheOrderLacksIsNamedWhereItIsTyped) {
  // With the stock check off and no discount typed, the missing technician is what is left to
  // refuse the line. The header has none yet either, so the new line has nobody to take over.
  Configura("N");
  Produto("OLEO 10W40", base_ + 11, "10.00", "10");
  auto& j = Abre();
  Clica("BT_INSERIR");
  Codigo("edtbtnCodCliente", std::to_string(base_ + 1));
  Clica("btnIncluirProduto");
  LinhaProduto(base_ + 11, "1");
  EXPECT_TRUE(Disse("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Técnico/Responsável do "
                    "produto. \r\n"))
      << (ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString());
  // The refused line is still open; it is cancelled so that the order's own "Salvar" gets as far
  // as checking the header.
  Clica("btnCancelarProduto");
  Clica("btnSalvar");
  // The client was filled in, so the message must name just the two fields left empty.
  EXPECT_TRUE(Disse("Campo(s) não informado(s). Favor informar para prosseguir:\r - Técnico/Responsável. \r\n - "
                    "Bem. \r\n"))
      << (ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString());
  ui_->answer(true);
  Clica("btnCancelar");
}

// An item's "Salvar" opens the next line blank; the order's "Salvar" with that line left untouched drops
// it and saves the order, where it refused the order until the line was cancelled.
TEST_F(Form_Cadastro_OrdemServicoTest, TheBlankLineAnItemsSaveOpensDoesNotHoldTheOrder) {
  Configura("N");
  Produto("OLEO 15W40", base_ + 12, "10.00", "10");
  auto& j = Abre();
  Clica("BT_INSERIR");
  Codigo("edtbtnCodCliente", std::to_string(base_ + 1));
  Codigo("edtbtnCodResponsavel", std::to_string(base_ + 3));
  Codigo("edtbtnCodBem", BemMaria());
  Clica("btnIncluirProduto");
  LinhaProduto(base_ + 12, "2");
  // Confirms the situation under test before saving: had the panel closed after the item was
  // saved, the rest would prove nothing about a blank line.
  ASSERT_TRUE(Filho<QWidget>("btnSalvarProduto")->isVisibleTo(&j)) << "the next line is open";
  Clica("btnSalvar");
  EXPECT_FALSE(Disse("Existe um item em edição confirme ou cancele para continuar!"));
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa())
      << (ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString());
  // The highest number of the company belongs to the order just saved, so the count below looks at
  // that order alone.
  const std::string numero = Valor("SELECT max(ors_cd_numero_ordem_servico) FROM ordem_servico WHERE ors_cd_empresa = " +
                                   std::to_string(empresa_));
  // The line with 2 units is stored and the untouched one is not.
  EXPECT_EQ(Valor("SELECT count(*) FROM ordem_servico_produtos p JOIN ordem_servico o ON o.ors_cd_ordem_servico = "
                  "p.osp_cd_ordem_servico WHERE o.ors_cd_empresa = " + std::to_string(empresa_) +
                  " AND o.ors_cd_numero_ordem_servico = " + numero),
            "1");
}

// A finished order opens read-only; a save the server refuses keeps what was typed in the window.
TEST_F(Form_Cadastro_OrdemServicoTest, AFinishedOrderIsReadOnlyAndAFailedSaveKeepsTheEntries) {
  Configura("N");
  auto& j = Abre();
  // Order 3 is finished but not received, so it is the finished status alone that locks the form.
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{3})}));
  Clica("BT_EDITAR");
  EXPECT_TRUE(Disse("Ordem de serviço já Finalizada.\r\nAlteração não permitida."));
  EXPECT_FALSE(Filho<QToolButton>("btnSalvar")->isEnabled());
  EXPECT_EQ(j.Status().toStdString(), "Somente Consulta");
  EXPECT_FALSE(Filho<QWidget>("cxGridServicos")->isEnabled());
  ui_->answer(true);
  Clica("btnCancelar");

  // Orders 1 and 3 already refer to the client's vehicle, so a separate asset that no order uses
  // is created to be deleted later.
  const std::string moto = Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                                 "VALUES ('MOTO', " + std::to_string(empresa_) + ", " + cliente_ +
                                 ", 1) RETURNING bem_cd_bem");
  Clica("BT_INSERIR");
  // No client is typed: the asset's owner fills it in. The client's name checked after the failed
  // save therefore comes from this look-up.
  Codigo("edtbtnCodBem", Ext("bem", "bem_cd_codigo_externo", "bem_cd_bem", moto));
  Codigo("edtbtnCodResponsavel", std::to_string(base_ + 3));
  Filho<QTabWidget>("pgcItens")->setCurrentIndex(1);
  Clica("btnIncluirServico");
  Codigo("edtbtnCodServico", Ext("servico", "tse_cd_codigo_externo", "tse_cd_servico", servico_));
  Numero("edtValorUnitarioServico", "50,00");
  Clica("btnSalvarServico");
  Clica("btnCancelarServico");
  // Another workstation deletes the asset meanwhile: the server refuses the order.
  Owner("DELETE FROM bem WHERE bem_cd_bem = " + moto);
  Clica("btnSalvar");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "MARIA OFICINA");
  EXPECT_EQ(j.cdsServicosOS.RecordCount(), 1);
  // The line still has no key after the refusal, so the window goes on treating it as new.
  EXPECT_TRUE(j.cdsServicosOS.FieldByName("CODIGO").IsNull());
  // The count is still the four orders of SetUp: the refused save left no header behind.
  EXPECT_EQ(Valor("SELECT count(*) FROM ordem_servico WHERE ors_cd_empresa = " + std::to_string(empresa_)), "4");
}

// The four printouts through the options menu, each read back from its PDF: the case-A order (two
// products by two technicians, one service, a vehicle), an order with only services on an object,
// the workshop's copy without prices, the two copies and the blank check list.
TEST_F(Form_Cadastro_OrdemServicoTest, ThePrintoutsShowTheOrderAsEachCopyNeedsIt) {
  const std::string e = std::to_string(empresa_);
  const auto ana = Pessoa("ANA ELETRICA", base_ + 4, "pes_fl_funcionario");
  Owner("UPDATE bem SET bem_ds_fabricanteveiculo = 'FIAT', bem_ds_corveiculo = 'AZUL' WHERE bem_ds_placaveiculo = "
        "'MAR1A00' AND bem_cd_empresa = " + e);
  const std::string carro = Valor("SELECT bem_cd_bem FROM bem WHERE bem_ds_placaveiculo = 'MAR1A00' AND "
                                  "bem_cd_empresa = " + e);
  // An asset of type 0 has brand, model, serial number and accessories in columns of its own, and
  // these make up its details line in place of plate and chassis.
  const std::string radio = Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem, "
                                  "bem_ds_marcageral, bem_ds_modelogeral, bem_ds_numeroseriegeral, "
                                  "bem_ds_acessoriosgeral) VALUES ('RADIO', " + e + ", " + cliente_ +
                                  ", 0, 'BOSCH', 'X1', 'SN9', 'ANTENA') RETURNING bem_cd_bem");
  const auto p1 = Produto("PASTILHA FREIO", base_ + 20, "50.00", "10");
  const auto p2 = Produto("FILTRO AR", base_ + 21, "30.00", "20");
  DataSet produtos, servicos;
  qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(produtos, true);
  produtos.CreateDataSet();
  qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(servicos, true);
  servicos.CreateDataSet();
  // Amounts with cents come as text and are dereferenced straight from Currency::Parse, so each
  // has to be a valid number with a decimal point.
  auto produto = [&](int ordem, std::int64_t codigo, const char* nome, double q, int unitario, const char* desconto,
                     const char* descontoOs, const char* liquido, const std::string& tecnico) {
    produtos.Append();
    produtos.FieldByName("ORDEMITEM").SetValue(Variant(ordem));
    produtos.FieldByName("CODPRODUTO").SetValue(Variant(codigo));
    produtos.FieldByName("NOMEPRODUTO").SetValue(Variant(nome));
    produtos.FieldByName("QUANTIDADE").SetValue(Variant(q));
    produtos.FieldByName("VALORUNITARIO").SetValue(Variant(Currency::FromInt(unitario)));
    produtos.FieldByName("DESCONTO").SetValue(Variant(*Currency::Parse(desconto)));
    produtos.FieldByName("DESCONTOOS").SetValue(Variant(*Currency::Parse(descontoOs)));
    produtos.FieldByName("VALORLIQUIDO").SetValue(Variant(*Currency::Parse(liquido)));
    produtos.FieldByName("CUSTOUNITARIO").SetValue(Variant(Currency::FromInt(4)));
    produtos.FieldByName("VALORCUSTOTAL").SetValue(Variant(Currency::FromInt(4)));
    produtos.FieldByName("CODRESPPRODUTO").SetValue(Variant(std::stoll(tecnico)));
    produtos.Post();
  };
  // Two units at 50 make 100, less the 7.1440 share of the order's discount: 92.8560, printed as
  // 92,86.
  produto(1, p1, "PASTILHA FREIO", 2, 50, "0", "7.1440", "92.8560", tecnico_);
  // 30 less its own discount of 2 and the share of 2.8560 gives 25.1440. The two shares add up to
  // the order's 10, and the two net values to 118.
  produto(2, p2, "FILTRO AR", 1, 30, "2", "2.8560", "25.1440", ana);
  auto grava = [&](const std::string& bem, int bruto, int liquido, int produtosTotal, int desconto, int descontoItem,
                   bool comProdutos) {
    // The same data set serves both orders, so it is emptied first; otherwise the second order
    // would carry two service lines.
    servicos.EmptyDataSet();
    servicos.Append();
    servicos.FieldByName("ORDEMITEM").SetValue(Variant(1));
    servicos.FieldByName("CODSERVICO").SetValue(Variant(std::stoll(servico_)));
    servicos.FieldByName("DESCRICAOSERVICO").SetValue(Variant("REVISAO"));
    servicos.FieldByName("QUANTIDADE").SetValue(Variant(1.0));
    servicos.FieldByName("VALORUNITARIO").SetValue(Variant(Currency::FromInt(80)));
    servicos.FieldByName("VALORLIQUIDO").SetValue(Variant(Currency::FromInt(80)));
    servicos.FieldByName("CODRESPSERVICO").SetValue(Variant(std::stoll(tecnico_)));
    servicos.Post();
    TOrdemServico o;
    o.SetCampo("CODDESTINATARIO", std::stoll(cliente_));
    o.SetCampo("CODRESPONSAVEL", std::stoll(tecnico_));
    o.SetCampo("CODBEM", std::stoll(bem));
    o.SetCampo("DATAEMISSAO", Date::Hoje());
    o.SetCampo("DATAENTREGA", Date::Hoje());
    o.SetCampo("STATUS", "F");
    o.SetCampo("STATUSFINANCEIRO", "N");
    o.SetCampo("VALORBRUTO", Currency::FromInt(bruto));
    o.SetCampo("VALORLIQUIDO", Currency::FromInt(liquido));
    o.SetCampo("VALORPRODUTOS", Currency::FromInt(produtosTotal));
    o.SetCampo("VALORSERVICOS", Currency::FromInt(80));
    o.SetCampo("VALORDESCONTO", Currency::FromInt(desconto));
    o.SetCampo("VALORDESCONTOITEM", Currency::FromInt(descontoItem));
    o.SetCampo("DEFEITOAPRESENTADO", "FREIO FAZ BARULHO");
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    if (comProdutos) o.preencheItens("TOrdemServicoProduto", produtos);
    o.preencheItens("TOrdemServicoServico", servicos);
    o.Insere();
    gw.ComiteWeb("TOrdemServico");
  };
  // 100 and 30 in products plus 80 in services is 210; less 10 on the order and 2 on an item
  // leaves 198. The header is given these totals ready-made, so they must be kept in step with the
  // lines above.
  grava(carro, 210, 198, 130, 10, 2, true);  // number 5
  grava(radio, 80, 80, 0, 0, 0, false);      // number 6

  // The asset's details on one line by its kind, exactly as the server composes them.
  for (const auto& [numero, detalhes] :
       {std::pair{5, "Placa Veículo:MAR1A00     Fabricante:FIAT     Modelo:     Ano:     Chassi:     Km:     "
                     "Combustível:     Cor:AZUL"},
        std::pair{6, "Marca:BOSCH Modelo:X1 Numero Série:SN9 Acessórios:ANTENA"}}) {
    DataSet d, p, sv;
    ASSERT_TRUE(qv::reports::TConsulta().ImprimirOrdemServico(
        d, p, sv, std::stoll(DaOrdem("ors_cd_ordem_servico", numero))));
    EXPECT_EQ(d.FieldByName("DETALHESBEM").AsString(), detalhes);
    EXPECT_EQ(p.RecordCount(), numero == 5 ? 2 : 0);
    // The overall discount joins both kinds, 10 on the order and 2 on an item, while the items'
    // total shows just the 2.
    EXPECT_EQ(d.FieldByName("TOTALDESCONTOGERAL").AsCurrency(), Currency::FromInt(numero == 5 ? 12 : 0));
    EXPECT_EQ(d.FieldByName("TOTALDESCONTOITENS").AsCurrency(), Currency::FromInt(numero == 5 ? 2 : 0));
  }
  {
    // The printout's heading takes the company from this shared data set, so it is closed, given
    // four fields and filled with one row. The first case looks for that company name in the PDF.
    auto& emp = dao_->cdsEmpresa;
    emp.Close();
    emp.ClearFieldDefs();
    for (const char* c : {"RAZAO", "CNPJ", "CIDADE", "UF"}) emp.AddFieldDef(c, qv::core::ftString, 60);
    emp.CreateDataSet();
    emp.Append();
    emp.FieldByName("RAZAO").SetValue(Variant("OFICINA DO ZE LTDA"));
    emp.FieldByName("CNPJ").SetValue(Variant("11222333000181"));
    emp.Post();
  }

  auto& j = Abre();
  QTemporaryDir dir;
  // The output hook is shared beyond this test, so its earlier value is kept and put back at the
  // end. The replacement refers to local variables and must not stay in place after they are gone.
  const auto saidaAnterior = SaidaImpressaoPedido();
  std::string mostrado;
  std::vector<report::Report> paginas;
  SaidaImpressaoPedido().mostra = [&](const std::vector<const report::Report*>& r, const std::string&) {
    mostrado = dir.filePath("mostrado.pdf").toStdString();
    report::RenderPdf(r, mostrado);
    paginas.clear();
    // The reports arrive as pointers for the length of the call, so copies are kept for the page
    // counts and images taken later.
    for (const auto* p : r) paginas.push_back(*p);
  };
  // `mostrado` is cleared first, so when an action prints nothing the text read back is empty and
  // not that of the printout before.
  auto imprime = [&](int numero, const char* acao) {
    mostrado.clear();
    EXPECT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{numero})})) << numero;
    j.findChild<QAction*>(QString::fromLatin1(acao))->trigger();
    return TextoPdf(mostrado);
  };
  struct Caso {
    int numero;
    const char* acao;
    std::vector<std::string> presentes, ausentes;
  };
  // The order of the cases matters: the full print of order 5 comes again right after the
  // workshop's copy, to show that the prices hidden there are back. Order 6 has no products, so
  // that section must be absent altogether.
  const Caso casos[] = {
      {5, "btnImprimirOrdemServico",
       {"Nº Ordem Serviço:", "Finalizada", "MARIA OFICINA", "OFICINA DO ZE LTDA", "Placa Veículo:MAR1A00", "Fabricante:FIAT", "Cor:AZUL",
        "Relação de Produtos", "Relação de Serviços", "Técnico/Responsável:", "ANA ELETRICA", "PEDRO MECANICO",
        "PASTILHA FREIO", "FILTRO AR", "REVISAO", "Vl Unitário", "Valor Desc Itens / Serv:", "12,00", "2,00",
        "198,00", "FREIO FAZ BARULHO", "Solução Encontrada:"},
       {"Via do Cliente"}},
      {5, "btnImprimirViaMecanicoOrdemServico",
       {"PASTILHA FREIO", "REVISAO", "Técnico/Responsável:", "Quantidade"},
       {"Vl Unitário", "Valor Total", "Valor Produtos:", "Valor Serviço:", "Valor Líquido:", "Valor Desconto Total:",
        "198,00", "92,86", "80,00", "50,00"}},
      {5, "btnImprimirOrdemServico", {"Vl Unitário", "Valor Líquido:", "198,00", "92,86"}, {}},
      {6, "btnImprimirOrdemServico",
       {"Marca:BOSCH Modelo:X1 Numero Série:SN9 Acessórios:ANTENA", "Relação de Serviços", "REVISAO"},
       {"Relação de Produtos", "Placa Veículo:"}},
      {5, "btnImprimirViaDuplaOrdemServico",
       {"Via do Cliente", "Via da Empresa", "Defeito Apresentado:", "Observações Adicionais:", "FIAT"},
       {"Relação de Produtos", "Valor Líquido:", "PASTILHA FREIO"}},
  };
  for (const auto& c : casos) {
    const auto texto = imprime(c.numero, c.acao);
    for (const auto& t : c.presentes) EXPECT_NE(texto.find(t), std::string::npos) << c.acao << ": " << t << "\n" << texto;
    for (const auto& t : c.ausentes) EXPECT_EQ(texto.find(t), std::string::npos) << c.acao << ": " << t << "\n" << texto;
  }
  // The workshop's copy hides the prices and still groups the lines by technician.
  // Both copies of the two-copy receipt sit on one page.
  EXPECT_EQ(paginas.size(), 1u);

  const auto lista = imprime(5, "btnCheckListOrdemServico");
  for (const char* t : {"Ordem de Serviço", "Orçamento", "Autorização", "Mecânico", "Nível do Tanque",
                        "Descrição Produto/Serviço", "Mão de Obra", "Valor Total"})
    EXPECT_NE(lista.find(t), std::string::npos) << t << "\n" << lista;
  ASSERT_EQ(paginas.size(), 1u);
  int linhas = 0;
  // The list is blank, so its lines can be counted only as detail bands on the page, not as text.
  for (const auto& b : paginas.front().bands) linhas += b.name == "ppDetailBand";
  EXPECT_EQ(linhas, 25);

  for (const auto& [numero, acao, nome] :
       {std::tuple{5, "btnImprimirOrdemServico", "OrdemServico-impressao"},
        std::tuple{5, "btnImprimirViaMecanicoOrdemServico", "OrdemServico-via-mecanico"},
        std::tuple{5, "btnImprimirViaDuplaOrdemServico", "OrdemServico-via-dupla"},
        std::tuple{5, "btnCheckListOrdemServico", "OrdemServico-check-list"}}) {
    imprime(numero, acao);
    // Saves the first page of each printout as an image under the artefacts folder, at 96 dots per
    // inch, for a person to look at.
    report::RenderImages(paginas.front(), 96).front().save(QString::fromLatin1(QV_SALES_ARTEFACTS "/") +
                                                           QString::fromLatin1(nome) + ".png");
  }

  // An order deleted meanwhile prints nothing.
  Owner("DELETE FROM ordem_servico WHERE ors_cd_empresa = " + e + " AND ors_cd_numero_ordem_servico = 6");
  // The list was loaded before the deletion, so order 6 can still be selected there; the print
  // action finds no data, shows its message and never reaches the output hook.
  EXPECT_TRUE(imprime(6, "btnImprimirOrdemServico").empty());
  EXPECT_TRUE(Disse("Dados Insuficientes!"));
  SaidaImpressaoPedido() = saidaAnterior;
}

}  // namespace
}  // namespace qv::vendas
