// "Demonstrativo de Locação" headless against the local application server, as a new user tries
// it: rentals picked by period and by number (no row twice, marks by card and wallet), their
// amounts in their own columns, a statement saved, edited (one removed, one added), printed with
// its totals and deleted; a number not found and a failing save leave nothing stored.
#include "sales/janelas/Form_Cadastro_DemonstrativoLocacao.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/report/ReportRenderer.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Currency;
using qv::data::Variant;
using teste::TextoPdf;

// Sets up a company's rentals directly in the database, works the window through its own buttons
// and boxes, and checks the window's datasets as well as the stored rows. The tests know the
// rentals by the numbers 1 to 5, so the order of the Aluguel calls in SetUp matters. Numeros
// condenses a dataset into one string, while Demonstrativos and Itens read back what was saved for
// the test's company. The long test is a single sequence in which a step starts from what the
// previous ones left in the window and the tables, so its steps cannot be reordered.
class Form_Cadastro_DemonstrativoLocacaoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    // A skip or fatal failure in the base SetUp ends just that function, so it has to be tested
    // here before rows are inserted.
    if (IsSkipped() || HasFatalFailure()) return;
    vendedor_ = Pessoa("LUCIA VENDEDORA", base_ + 1, "pes_fl_funcionario");
    const auto ana = Pessoa("ANA NOIVA", base_ + 2, "pes_fl_cliente");
    const auto bia = Pessoa("BEATRIZ MADRINHA", base_ + 3, "pes_fl_cliente");
    // ANA alone gets a CPF; it must come out in the item's CPFDESTINATARIO and on the printout.
    Owner("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + ana + ", '11144477735')");
    // An SQL expression for the first day of the current month. Adding 0 to 3 days stays inside
    // any month and taking 5 off falls in the previous one, so the period filter sees four rentals
    // whatever the day of the run.
    const std::string mes = "date_trunc('month', current_date)::date";
    // 1: every payment form; 2: a wallet only; 3 and 4: cheques only; 5: last month's.
    Aluguel(ana, mes, {{"01", "10"}, {"03", "20"}, {"15", "5"}, {"18", "1"}, {"17", "0.5"}, {"02", "100"}});
    Aluguel(bia, mes + " + 1", {{"18", "2"}});
    Aluguel(bia, mes + " + 2", {{"02", "50"}});
    Aluguel(ana, mes + " + 3", {{"02", "30"}});
    // Left out by the period filter but still reachable by its number; the failing save at the end
    // of the long test uses it.
    Aluguel(ana, mes + " - 5", {{"01", "7"}});
    // Questions are answered Yes unless a test says otherwise, so the confirmations need no answer
    // of their own here.
    ui_->defaultAnswer = true;
  }
  void TearDown() override {
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    // The window goes before the base class takes down its own setup. After a skip, or if the
    // window is already gone, the pointer is null and the delete does nothing.
    delete janela_.data();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_; }

  // Inserts one rental and a payment row for each pair of type code and amount. `emissao` is
  // pasted in as an SQL expression, not as a quoted date, which is what lets SetUp pass the month
  // start plus some days. Gross and net are fixed at 100 whatever the payments add up to.
  void Aluguel(const std::string& cliente, const std::string& emissao,
               std::vector<std::pair<const char*, const char*>> pagamentos) {
    const std::string e = std::to_string(empresa_);
    // The insert gives no con_cd_numeroconsignacao; the tests count on the rentals being numbered
    // from 1 in the order they are inserted. The returned key ties the payment rows to the rental.
    const auto chave = Owner("INSERT INTO consignacao (con_cd_empresa, con_cd_destinatario, con_cd_vendedor, "
                             "con_dt_emissao, con_cd_operador, con_vl_valorbruto, con_vl_valorliquido, "
                             "con_fl_tipoconsignacao, con_fl_status, con_fl_statusfinanceiro) VALUES (" + e + ", " +
                             cliente + ", " + vendedor_ + ", " + emissao + ", 1, 100, 100, 'A', 'F', 'F') "
                             "RETURNING con_cd_consignacao");
    for (const auto& [tipo, valor] : pagamentos)
      Owner("INSERT INTO consignacao_pagamento (cop_cd_consignacao, cop_vl_valor, cop_ds_tipopagamento) VALUES (" +
            chave + ", " + valor + ", '" + tipo + "')");
  }
  TForm_Cadastro_DemonstrativoLocacao& Abre() {
    janela_ = new TForm_Cadastro_DemonstrativoLocacao();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // The numbers of the dataset's consignments, with "*" on the marked ones.
  static std::string Numeros(qv::data::DataSet& ds) {
    std::string r;
    // A closed dataset gives the same empty string as one without rows.
    if (!ds.Active()) return r;
    // The walk leaves the cursor past the last row, so a caller that reads fields afterwards must
    // Locate its row first.
    for (ds.First(); !ds.Eof(); ds.Next()) {
      r += (r.empty() ? "" : " ") + ds.FieldByName("NUMEROCONSIGNACAO").AsString();
      // A dataset without a MARCADO field lists plain numbers.
      if (const auto* m = ds.FindField("MARCADO"); m && m->AsBoolean()) r += "*";
    }
    return r;
  }
  // Types a number, confirms it with Enter and filters. setText does not emit returnPressed, so
  // the signal is sent by hand; without it the window has no key for the number and the filter
  // refuses it.
  void PorNumero(const char* numero) {
    Filho<QLineEdit>("edtbtnNumeroConsignacao")->setText(QString::fromLatin1(numero));
    emit Filho<QLineEdit>("edtbtnNumeroConsignacao")->returnPressed();
    Clica("btnFiltrarIndividualExportaConsignacao");
  }
  // Looks for a piece of text in all the boxes recorded so far, so a message from an earlier step
  // counts too unless ui_->clear() ran in between.
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString().find(texto) != std::string::npos) return true;
    return false;
  }
  std::string Demonstrativos() {
    return Valor("SELECT count(*) FROM demonstrativo_locacao WHERE dem_cd_empresa = " + std::to_string(empresa_));
  }
  // The rental numbers in the company's stored statements, sorted and joined by spaces, such as "1
  // 2 3". Statements are not told apart, which is enough while a single one is stored.
  std::string Itens() {
    return Valor("SELECT string_agg(c.con_cd_numeroconsignacao::text, ' ' ORDER BY c.con_cd_numeroconsignacao) "
                 "FROM demonstrativo_locacao_item i JOIN demonstrativo_locacao d ON d.dem_cd_demonstrativo_locacao = "
                 "i.dei_cd_demonstrativo_locacao JOIN consignacao c ON c.con_cd_consignacao = i.dei_cd_consignacao "
                 "WHERE d.dem_cd_empresa = " + std::to_string(empresa_));
  }

  QPointer<TForm_Cadastro_DemonstrativoLocacao> janela_;
};

// A user's grants are stored under the window's name as the permission register lists it
// (Form_Cadastro_DemonstrativoLocacao): Inserir asks by that name, so a user granted it inserts.
// It asked by the class name before, and the administrator of a fresh install was refused.
TEST_F(Form_Cadastro_DemonstrativoLocacaoTest, InserirAsksTheGrantByTheWindowsRegisteredName) {
  // Grants any action as long as the form name matches, and keeps each request as "form/action" so
  // the test can see the name that was used.
  struct SoPelaJanela : qv::core::gui::IPermissao {
    std::vector<std::string> pedidos;
    bool VerificaPermissao(std::string_view form, std::string_view acao, bool) override {
      pedidos.push_back(std::string(form) + "/" + std::string(acao));
      return form == "Form_Cadastro_DemonstrativoLocacao";
    }
  };
  auto permissao = std::make_shared<SoPelaJanela>();
  // The permission object is shared by the whole process: it is replaced before the window opens
  // and the previous one is put back straight after the click.
  auto anterior = qv::core::gui::SetPermissao(permissao);
  auto& j = Abre();
  Clica("BT_INSERIR");
  qv::core::gui::SetPermissao(anterior);
  EXPECT_EQ(j.Paginas()->currentWidget(), j.AbaDados());
  EXPECT_TRUE(j.Incluindo);
  EXPECT_NE(std::find(permissao->pedidos.begin(), permissao->pedidos.end(), "Form_Cadastro_DemonstrativoLocacao/Inserir"),
            permissao->pedidos.end());
  j.btnCancelarClick();
}

// The stored items go from "1 2 3" after the first save to "1 3 4" after the edit, stay so through
// the failing save, and are gone after the deletion.
TEST_F(Form_Cadastro_DemonstrativoLocacaoTest, RentalsArePickedSavedEditedPrintedAndDeleted) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_DemonstrativoLocacao"));
  auto& j = Abre();
  EXPECT_EQ(j.Paginas()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 0);
  Foto("Form_Cadastro_DemonstrativoLocacao-pesquisa");

  // Printing with nothing listed finds no statement.
  Clica("dxBarLargeButton1");
  EXPECT_TRUE(Disse("Dados Insuficientes!"));

  Clica("BT_INSERIR");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaDados());
  // The period offered is the whole current month: the first day plus one month less one day, so
  // in February 2024 it runs from the 1st to the 29th.
  const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
  EXPECT_EQ(Filho<QDateEdit>("dtImpressaoInicio")->date(), primeiro);
  EXPECT_EQ(Filho<QDateEdit>("dtImpressaoFim")->date(), primeiro.addMonths(1).addDays(-1));
  auto* descricao = Filho<QLineEdit>("edtDescricao");
  descricao->setText(QStringLiteral("festa junina"));
  // setText emits textChanged but not textEdited, which is the signal sent here to get the text
  // put in capitals.
  emit descricao->textEdited(descricao->text());
  EXPECT_EQ(descricao->text(), QStringLiteral("FESTA JUNINA"));

  // The period: this month's four, the wallet and the card marked; filtering again adds none.
  Clica("btnIncluirConsignacao");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaExportar());
  Clica("btnFiltrarPeriodoExportaConsignacao");
  EXPECT_EQ(Numeros(j.cdsExportarConsignacao), "1* 2* 3 4");
  Clica("btnFiltrarPeriodoExportaConsignacao");
  EXPECT_EQ(Numeros(j.cdsExportarConsignacao), "1* 2* 3 4");
  // Rentals 1 and 2; the second filtering must not count them again.
  EXPECT_EQ(j.QtdSelecionados, 2);
  Foto("Form_Cadastro_DemonstrativoLocacao-exportar");
  Clica("btnEnviarExportarConsignacao");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaDados());
  EXPECT_EQ(Numeros(j.cdsItens), "1 2");
  // Numeros left the cursor at the end, so the row of rental 1 is found again before its fields
  // are read.
  ASSERT_TRUE(j.cdsItens.Locate("NUMEROCONSIGNACAO", {Variant(std::int64_t{1})}));
  struct Coluna {
    const char* campo;
    const char* valor;
  };
  // Rental 1 was paid with codes 01 (10), 03 (20), 15 (5), 02 (100), 18 (1) and 17 (0.5). The last
  // two share the wallet column, hence 1.5.
  for (const auto& c : {Coluna{"VALORDINHEIRO", "10"}, Coluna{"VALORCARTAO", "20"}, Coluna{"VALORNOTAS", "5"},
                        Coluna{"VALORCHEQUE", "100"}, Coluna{"VALORCARTEIRADIGITAL", "1.5"}})
    EXPECT_EQ(j.cdsItens.FieldByName(c.campo).AsCurrency(), *Currency::Parse(c.valor)) << c.campo;
  EXPECT_EQ(j.cdsItens.FieldByName("CPFDESTINATARIO").AsString(), "11144477735");

  // By number: one not found, one confirmed with Enter; the wallet-only rental is listed unmarked.
  Clica("btnIncluirConsignacao");
  Clica("rbIndividual");
  PorNumero("999");
  EXPECT_TRUE(Disse("Consignação não encontrada"));
  Filho<QLineEdit>("edtbtnNumeroConsignacao")->setText(QStringLiteral("3"));
  Clica("btnFiltrarIndividualExportaConsignacao");
  EXPECT_TRUE(Disse("Consignação não pode ser pesquisada!")) << "typed without Enter, it has no key";
  PorNumero("2");
  // The box's button: the search window over the company's consignments.
  bool aberta = false;
  // The pick is arranged before the click, because the chosen rental is expected in the boxes as
  // soon as Clica returns. `aberta` tells that the search window really came up.
  EscolheNaPesquisa(QStringLiteral("3"), aberta);
  Clica("btnPesquisaConsignacao");
  EXPECT_TRUE(aberta);
  EXPECT_EQ(Filho<QLineEdit>("edtbtnNumeroConsignacao")->text(), QStringLiteral("3"));
  EXPECT_EQ(Filho<QLineEdit>("edtNomeDestinatario")->text(), QStringLiteral("BEATRIZ MADRINHA"));
  // A rental picked in the search is accepted without Enter; typing 3 again afterwards is what
  // meets the duplicate check.
  Clica("btnFiltrarIndividualExportaConsignacao");
  PorNumero("3");
  EXPECT_TRUE(Disse("Consignação já consta na lista para exportação!"));
  // The four rentals of the earlier period are no longer listed, and rental 2 comes unmarked here
  // although the period filter had marked it.
  EXPECT_EQ(Numeros(j.cdsExportarConsignacao), "2 3");
  // The space bar marks both; exporting a consignment already among the items adds nothing.
  auto* grade = Filho<QTableView>("grExportarConsignacao");
  // The key acts on the current row. Two presses end with both rows marked, so the first one must
  // also step down to the next row.
  grade->setCurrentIndex(grade->model()->index(0, 1));
  for (int i = 0; i < 2; ++i) {
    QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(grade, &espaco);
  }
  EXPECT_EQ(Numeros(j.cdsExportarConsignacao), "2* 3*");
  Clica("btnEnviarExportarConsignacao");
  // Items held 1 and 2 and the list sent 2 and 3, so just 3 is new.
  EXPECT_EQ(Numeros(j.cdsItens), "1 2 3");
  Foto("Form_Cadastro_DemonstrativoLocacao-dados");

  Clica("btnSalvar");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Demonstrativos(), "1");
  EXPECT_EQ(Itens(), "1 2 3");
  // In SQL a null in a concatenation makes the whole result null, so this one comparison also
  // shows that none of the four columns was left empty.
  EXPECT_EQ(Valor("SELECT dem_cd_codigo_externo || '/' || dem_ds_descricao || '/' || dem_dt_datainicio_impressao || "
                  "'/' || dem_dt_datafim_impressao FROM demonstrativo_locacao WHERE dem_cd_empresa = " +
                  std::to_string(empresa_)),
            "1/FESTA JUNINA/" + primeiro.toString(Qt::ISODate).toStdString() + "/" +
                primeiro.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString());
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);

  // Edited: the wallet rental removed, the last cheque added.
  Clica("BT_EDITAR");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaDados());
  EXPECT_EQ(Numeros(j.cdsItens), "1 2 3");
  ASSERT_TRUE(j.cdsItens.Locate("NUMEROCONSIGNACAO", {Variant(std::int64_t{2})}));
  // RecNo counts from 1 and the grid's rows from 0: rental 2 is record 2 and sits in row 1. The
  // grid's current row is set as well, so that the removal hits this item.
  Filho<QTableView>("grItens")->setCurrentIndex(Filho<QTableView>("grItens")->model()->index(j.cdsItens.RecNo() - 1, 0));
  Clica("btnExcluirItem");
  Clica("btnIncluirConsignacao");
  Clica("rbIndividual");
  PorNumero("4");
  // Rentals found by number arrive unmarked, and only marked ones are sent to the items.
  Clica("btnMarcarTodos");
  Clica("btnEnviarExportarConsignacao");
  Clica("btnSalvar");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Itens(), "1 3 4");

  // The printout: the period, each row's forms and the sum without cheques, 36.50.
  QTemporaryDir dir;
  // The print hooks are shared by the process, and the one set below refers to local variables, so
  // the old hooks are kept here and put back before the test ends.
  const auto saidaAnterior = SaidaImpressaoPedido();
  std::string mostrado;
  SaidaImpressaoPedido().mostra = [&](const std::vector<const report::Report*>& r, const std::string&) {
    mostrado = dir.filePath("demonstrativo.pdf").toStdString();
    report::RenderPdf(r, mostrado);
    report::RenderImages(*r.front(), 96).front().save(QStringLiteral(QV_SALES_ARTEFACTS "/DemonstrativoLocacao-impressao.png"));
  };
  Clica("dxBarLargeButton1");
  const auto texto = TextoPdf(mostrado);
  const std::string periodo = "Período: " + primeiro.toString(QStringLiteral("dd/MM/yyyy")).toStdString() + " até " +
                              primeiro.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  // With rental 2 removed, the sum is rental 1's 10 + 20 + 5 + 1.5 = 36.50; rentals 3 and 4 were
  // paid by cheque alone and add nothing.
  for (const std::string t : {std::string("Demonstrativo de Locação"), periodo, std::string("Vr Dinheiro"),
                              std::string("Cart. Digitais"), std::string("11144477735"), std::string("ANA NOIVA"),
                              std::string("Total Geral:"), std::string("Soma Formas Pagamentos:"), std::string("36,50"),
                              std::string("Página 1 de 1")})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  // Rental 1 has a cheque of 100 and also a gross value of 100, so neither may appear in the text.
  EXPECT_EQ(texto.find("100,00"), std::string::npos) << "cheques are not printed";
  SaidaImpressaoPedido() = saidaAnterior;

  // A rental in a statement cannot be deleted.
  EXPECT_THROW(Owner("DELETE FROM consignacao WHERE con_cd_empresa = " + std::to_string(empresa_) +
                     " AND con_cd_numeroconsignacao = 1"),
               std::exception);

  // A failing save: the rental picked is deleted meanwhile; the error is told, nothing is stored
  // and the window keeps what was typed.
  Clica("BT_INSERIR");
  Filho<QLineEdit>("edtDescricao")->setText(QStringLiteral("OUTRO"));
  Clica("btnIncluirConsignacao");
  Clica("rbIndividual");
  PorNumero("5");
  Clica("btnMarcarTodos");
  Clica("btnEnviarExportarConsignacao");
  // Rental 5 is already among the window's items but in no stored statement, so the database lets
  // it go and the save is left with a key that no longer exists.
  Owner("DELETE FROM consignacao WHERE con_cd_empresa = " + std::to_string(empresa_) +
        " AND con_cd_numeroconsignacao = 5");
  // Old messages are dropped so that a box found below must come from this save.
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_EQ(j.Paginas()->currentWidget(), j.AbaDados());
  EXPECT_FALSE(ui_->boxes().empty());
  // The one counted is the statement saved earlier.
  EXPECT_EQ(Demonstrativos(), "1");
  EXPECT_EQ(Numeros(j.cdsItens), "5");
  Clica("btnExcluirTodosItens");
  Clica("btnSalvar");
  EXPECT_TRUE(Disse("Demonstrativo de locação sem itens!"));
  Clica("btnCancelar");
  ASSERT_EQ(j.Paginas()->currentWidget(), j.AbaPesquisa());

  // Deleted, with its items.
  Clica("BT_EXCLUIR");
  EXPECT_EQ(Demonstrativos(), "0");
  // Counts from the item rows and the rentals, without joining the statement as Itens does, so
  // items left behind by a deleted statement would still show.
  EXPECT_EQ(Valor("SELECT count(*) FROM demonstrativo_locacao_item i JOIN consignacao c ON c.con_cd_consignacao = "
                  "i.dei_cd_consignacao WHERE c.con_cd_empresa = " + std::to_string(empresa_)),
            "0");
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 0);
}

}  // namespace
}  // namespace qv::vendas
