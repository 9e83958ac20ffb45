// The commission window against the real server: a document marked as a whole, the payment of the
// selection as one movement, paid entries refused, and the deletion of open ones; a month's
// generation previewed, recorded and refused the second time.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QDir>
#include <QPointer>
#include <QRadioButton>

#include <memory>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/comissoes/Form_Movimento_ComissaoPagamento.h"
#include "finance/janelas/comissoes/Form_Movimento_ReimpressaoRecibo.h"
#include "finance/pagar/ComissaoPagamento.h"
#include "finance/tests/ComissaoTeste.h"
#include "finance/tests/FotoJanela.h"
#include "reports/Consulta.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

// Adds the desktop side to the database fixture: GUI services, a permission object for the tests
// and the registered finance windows, so the tests can drive the real forms and check the tables
// behind them.
class Form_ComissaoPagamentoTest : public ComissaoDbTest {
 protected:
  void SetUp() override {
    ComissaoDbTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before going on.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    // The photos and the PDF are written here; mkpath also succeeds when the folder already
    // exists.
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
  // Through the class, so its key comes from the same rule as the program's.
  void Comissao(std::int64_t pedido, std::int64_t vendedor, const char* valor) {
    // Records one open entry. The base of 100 and the 5 percent are fixed and `valor` is stored as
    // given, so "2.5" or "7" need not agree with them; the tests' totals depend on `valor` alone.
    TComissaoPagamento c;
    c.SetCampo("CODPEDIDO", pedido);
    c.SetCampo("DATAEMISSAOPEDIDO", Date::Hoje());
    c.SetCampo("CODVENDEDOR", vendedor);
    c.SetCampo("CODPRODUTO", 1);
    c.SetCampo("VALORTOTALLIQUIDO", *Currency::Parse("100"));
    c.SetCampo("PERCENTCOMISSAO", 5.0);
    c.SetCampo("VALORCOMISSAO", *Currency::Parse(valor));
    c.SetCampo("COMISSAOPAGA", "N");
    c.SetCampo("TIPOCOMISSAOGERADA", 0);
    c.Insere();
  }
};

// Follows three entries on two orders: order 15 with 5,00 and 2,50 is marked and paid, order 16
// with 7,00 stays open and is deleted at the end.
TEST_F(Form_ComissaoPagamentoTest, MarksAWholeDocumentPaysTheSelectionOnceAndDeletesOpenEntries) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_ComissaoPagamento"));
  const auto conta = NovaConta("COMISSOES");
  const auto vendedor = std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, "
                                          "pes_fl_funcionario) VALUES ('VENDEDORA', " + E() + ", " + E() +
                                          ", 'S') RETURNING pes_cd_pessoa"));
  const auto p15 = Pedido(15), p16 = Pedido(16);
  Comissao(p15, vendedor, "5");
  Comissao(p15, vendedor, "2.5");
  Comissao(p16, vendedor, "7");
  // The account, plan and cost centre for commission payments are saved in the company's
  // configuration before the window is created.
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocComissao);
  cfg.Comissao().Setcodcontapagcomissao(conta);
  cfg.Comissao().Setcodplanocontapagcomissao(1);
  cfg.Comissao().Setcodcentrocustopagcomissao(1);
  cfg.MontaJsonSecao("COMISSAO");
  cfg.Salva();

  // QPointer turns null if the window is destroyed, so the test does not keep a dangling pointer
  // after close().
  QPointer<TForm_Movimento_ComissaoPagamento> j(new TForm_Movimento_ComissaoPagamento);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  // The combo's items carry the seller's code as data, so the seller is found by code and not by
  // name.
  j->Vendedor()->setCurrentIndex(j->Vendedor()->findData(QVariant::fromValue<qlonglong>(vendedor)));
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  // 5,00 + 2,50 + 7,00.
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 14,50");
  // Focus lands on one row of order 15, and marking it must take the order's other row too: two
  // entries, 5,00 + 2,50 = 7,50.
  ASSERT_TRUE(j->cdsPesquisa.Locate("NUMEROPEDIDO_STR", {qv::core::Variant("Ped - 15")}));
  j->MarcaAtual();
  EXPECT_EQ(j->QtdSelecionados(), 2);
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 7,50");
  FotoJanela(*j, "comissao_pagamento_1024.png");

  ui_->clear();
  // The answer has to be queued before the call, because the question about the receipt is asked
  // while PagarComissao runs.
  ui_->answer(false);  // no receipt
  j->PagarComissao();
  // One line for two paid entries shows that they were added into a single movement.
  EXPECT_EQ(Movimentos(), "D 7.50 N PAG. DE COMISSÃO VENDEDORA");
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);  // the open ones left

  // The payment's receipt again, from the reprint window: the seller, the sum and its words.
  QPointer<TForm_Movimento_ReimpressaoRecibo> r(j->ReimprimeRecibo());
  // The reprint window does not open while entries are marked, so getting one here also shows that
  // the payment cleared the marks.
  ASSERT_TRUE(r);
  // Lets the search queued by the show event run first; otherwise it could reset the dates later,
  // in the middle of the checks.
  QApplication::processEvents();
  ASSERT_TRUE(r->Pesquisar());
  const auto recibos = r->Recibos();
  // Two entries paid together make one receipt, for their sum.
  ASSERT_EQ(recibos.size(), 1u);
  EXPECT_EQ(recibos[0].cliente, "VENDEDORA");
  EXPECT_EQ(recibos[0].valor.Formata(), "7,50");
  EXPECT_EQ(recibos[0].valorExtenso, "SETE REAIS E CINQUENTA CENTAVOS");
  // The receipt's number is the code of the account movement, here the company's latest one.
  EXPECT_EQ(std::to_string(recibos[0].numero),
            Valor("SELECT max(com_cd_conta_movimento) FROM conta_movimento WHERE com_cd_empresa = " + E()));
  EXPECT_FALSE(recibos[0].recebimento);
  r->SalvaPdf(QV_FINANCE_ARTEFACTS "/comissao_recibos.pdf");
  FotoJanela(*r, "comissao_reimpressao_recibo.png");
  r->FiltrarVendedor()->setChecked(true);
  // When no item has this code, findData returns -1 and the search gets no seller filter. The list
  // is then empty because of the dates: the start is tomorrow while the end is still today.
  r->Vendedor()->setCurrentIndex(r->Vendedor()->findData(QVariant::fromValue<qlonglong>(vendedor + 100000)));
  r->Inicio()->setDate(QDate::currentDate().addDays(1));
  EXPECT_FALSE(r->Pesquisar());
  // Clearing first makes sure the box read below comes from this call. With the list empty,
  // Imprimir returns before opening a print dialog, which would block the test.
  ui_->clear();
  r->Imprimir();
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Sem comissões filtradas para impressão");
  r->close();
  QApplication::processEvents();

  // The paid ones cannot be marked; the open one is deleted and frees its order.
  EXPECT_TRUE(j->GrupoPagamento()->isHidden()) << "open entries have no payment date";
  // Index 1 lists the paid entries and index 0 the open ones.
  j->StatusComissao()->setCurrentIndex(1);
  // isHidden reads the widget's own flag, so the result does not depend on whether its parents are
  // on screen.
  EXPECT_FALSE(j->GrupoPagamento()->isHidden());
  EXPECT_FALSE(j->FiltroPagamento()->isChecked());
  // Paid today: a payment period from tomorrow finds none of them, this month's both.
  j->FiltroPagamento()->setChecked(true);
  j->InicioPagamento()->setDate(QDate::currentDate().addDays(1));
  j->FimPagamento()->setDate(QDate::currentDate().addDays(1));
  EXPECT_FALSE(j->Pesquisar());
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 0);
  // A period of one day includes that day: both entries paid today come back, listed separately
  // although one movement paid them.
  j->InicioPagamento()->setDate(QDate::currentDate());
  j->FimPagamento()->setDate(QDate::currentDate());
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 2);
  ui_->clear();
  // Whichever row has the focus is paid, so the mark must be refused with a message.
  j->MarcaAtual();
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Só é permitido selecionar comissões em aberto");
  j->StatusComissao()->setCurrentIndex(0);
  EXPECT_TRUE(j->GrupoPagamento()->isHidden());
  EXPECT_FALSE(j->FiltroPagamento()->isChecked()) << "choosing the open ones clears the payment filter";
  ASSERT_TRUE(j->Pesquisar());
  // Only order 16's entry is still open, so marking all selects that single row.
  j->MarcaTodos();
  j->BT_EXCLUIRClick();
  // Three entries were recorded and one deleted; the two paid ones remain.
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "2");
  // Order 15 keeps its flag because its paid entries still exist, while order 16 goes back to N
  // and can earn commission again.
  EXPECT_EQ(Linhas("SELECT ped_cd_numero || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "15S\n16N");
  j->close();
}

// Covers sales commission for one month: ANA earns 5% on cash sales and 3% on sales on credit, so
// 100,00 in cash gives 5,00 and 250,00 on credit gives 7,50, together 12,50.
TEST_F(Form_ComissaoPagamentoTest, GeneratesAMonthFromItsPreviewAndRefusesItAgain) {
  const auto ana = Vendedor("ANA", 1, "5", "3");
  const auto caneta = Produto("CANETA", 9101);
  Venda(201, ana, "2026-11-03", 0, {{caneta, "100.00"}});
  Venda(202, ana, "2026-11-20", 1, {{caneta, "250.00"}});

  QPointer<TForm_Movimento_ComissaoPagamento> j(new TForm_Movimento_ComissaoPagamento);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  // Each search filter sits in its own captioned group.
  for (const auto& [filtro, grupo] : {std::pair<QWidget*, const char*>{j->Vendedor(), "Filtro Vendedor"},
                                      {j->FiltroEmissao(), "Filtro Data Emissão"},
                                      {j->StatusComissao(), "Filtro Status Comissão"},
                                      {j->FiltroPagamento(), "Filtro Data Pagamento"}}) {
    // The filter must be a direct child of its group box; with any other container in between, the
    // cast gives null and the assertion names the group.
    auto* caixa = qobject_cast<QGroupBox*>(filtro->parentWidget());
    ASSERT_NE(caixa, nullptr) << grupo;
    EXPECT_EQ(caixa->title().toStdString(), grupo);
  }
  // The button is looked up by its object name, so a change of that name breaks the test even if
  // the caption stays.
  auto* gerar = j->findChild<QToolButton*>(QStringLiteral("BT_INSERIR"));
  ASSERT_NE(gerar, nullptr);
  EXPECT_EQ(gerar->text().toStdString(), "&Gerar Comissão");
  EXPECT_TRUE(gerar->isEnabled());

  j->BT_INSERIRClick();
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaDados());
  auto* opcoes = j->findChild<QWidget*>(QStringLiteral("grpOpcoesComissao"));
  auto* gerada = j->findChild<QWidget*>(QStringLiteral("grpComissaoGerada"));
  ASSERT_TRUE(opcoes && gerada);
  // Shown by the window, in the ribbon's strip or in its fold at a narrow screen.
  EXPECT_TRUE(opcoes->isHidden());
  EXPECT_FALSE(gerada->isHidden());

  // Nothing previewed: nothing to save.
  ui_->clear();
  j->btnSalvarClick();
  // back() on an empty list is undefined, so the test stops here if no message was shown.
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Favor gerar comissão antes de salvar!");

  // Monthly mode with 11/2026 covers 1 to 30 November, which takes in both sales, of the 3rd and
  // the 20th.
  j->SetMensal(true);
  j->SetMesAno(11, 2026);
  j->GerarPreview();
  ASSERT_EQ(j->Preview().RecordCount(), 2);
  EXPECT_EQ(j->TextoTotalLiquido().toStdString(), "Total Líquido: R$ 350,00");
  EXPECT_EQ(j->TextoTotalComissao().toStdString(), "Total Comissão: R$ 12,50");
  // The grid's footer sums the same two columns: 100,00 + 250,00 and 5% of 100,00 + 3% of 250,00.
  for (const auto& [nome, texto] : {std::pair{"lblRodapeTotalValorLiquido", "Total Valor Líquido: R$ 350,00"},
                                    std::pair{"lblRodapeTotalComissao", "Total Comissão: R$ 12,50"}}) {
    auto* rodape = j->findChild<QLabel*>(QString::fromLatin1(nome));
    ASSERT_NE(rodape, nullptr) << nome;
    // Unlike isHidden, isVisible also needs every parent to be shown, so this checks that the
    // footer really appears on the generation page.
    EXPECT_TRUE(rodape->isVisible()) << nome;
    EXPECT_EQ(rodape->text().toStdString(), texto);
  }
  // The last row is the sale of the 20th, the one on credit.
  j->Preview().Last();
  EXPECT_EQ(j->Preview().FieldByName("TIPO").AsString(), "À prazo");
  FotoJanela(*j, "comissao_geracao_1024.png");

  j->btnSalvarClick();
  // Saving returns to the search page and swaps the two groups back: the options reappear and the
  // generation group hides.
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaPesquisa());
  EXPECT_FALSE(opcoes->isHidden());
  EXPECT_TRUE(gerada->isHidden());
  EXPECT_EQ(Valor("SELECT to_char(sum(cop_vl_comissao), 'FM990.00') FROM comissao_pagamento WHERE cop_cd_empresa = " +
                  E()),
            "12.50");

  // The same month again: the server's refusal is shown and nothing more is recorded.
  j->BT_INSERIRClick();
  j->SetMensal(true);
  j->SetMesAno(11, 2026);
  j->GerarPreview();
  // Both sales already have entries, so the preview comes back empty and saving stops at the same
  // message as when nothing had been previewed.
  EXPECT_EQ(j->Preview().RecordCount(), 0);
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Favor gerar comissão antes de salvar!");
  // Queued for the question asked when the generation is cancelled.
  ui_->answer(true);
  j->btnCancelarClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "2");

  // A marked entry stops a new generation.
  j->Vendedor()->setCurrentIndex(j->Vendedor()->findData(QVariant::fromValue<qlonglong>(ana)));
  // With the issue date filter off, the November 2026 entries are found whatever period its dates
  // hold.
  j->FiltroEmissao()->setChecked(false);
  ASSERT_TRUE(j->Pesquisar());
  j->MarcaAtual();
  ui_->clear();
  j->BT_INSERIRClick();
  // The refusal comes before the page changes, so the window stays on the search with the mark in
  // place.
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Desmarque todas as comissões para continuar!");
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaPesquisa());
  j->close();
}

// "Aluguel": a billed rental earns its seller the cash percentage of the seller's table on each
// item; saved once, a second generation of the period adds nothing, and deleting the entries frees
// the rental to be generated again.
TEST_F(Form_ComissaoPagamentoTest, ARentalsSellerIsPreviewedSavedOnceAndFreedByDeletion) {
  // BIA's table has 10% for cash and 3% for credit. A rental uses the cash rate, so the 300,00
  // item earns 30,00; the credit rate would give 9,00.
  const auto bia = Vendedor("BIA", 1, "10", "3");
  const auto vestido = Produto("VESTIDO", 9201);
  const auto cliente = Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_fl_cliente) VALUES "
                              "('NOIVA', " + E() + ", " + E() + ", 'S') RETURNING pes_cd_pessoa");
  // Inserts a rental with a single item of 300 and returns its code as text. Only the issue date
  // and the financial status vary, so the status alone decides which of the two rentals below
  // earns commission.
  auto aluguel = [&](const char* emissao, const char* financeiro) {
    const auto c = Insere("INSERT INTO consignacao (con_cd_empresa, con_cd_destinatario, con_cd_vendedor, "
                          "con_dt_emissao, con_cd_operador, con_vl_valorbruto, con_vl_valorliquido, "
                          "con_fl_tipoconsignacao, con_fl_status, con_fl_statusfinanceiro) VALUES (" + E() + ", " +
                          cliente + ", " + std::to_string(bia) + ", '" + emissao + "', 1, 300, 300, 'A', 'F', '" +
                          financeiro + "') RETURNING con_cd_consignacao");
    Insere("INSERT INTO consignacao_item (coi_cd_consignacao, coi_cd_ordem, coi_cd_produto, coi_vl_quantidade, "
           "coi_vl_valorunitario, coi_vl_valorliquido, coi_vl_custounitario, coi_vl_peso) VALUES (" + c + ", 1, " +
           std::to_string(vestido) + ", 1, 300, 300, 0, 0)");
    return c;
  };
  const auto faturado = aluguel("2026-11-10", "F");
  aluguel("2026-11-12", "A");  // not billed yet: earns nothing
  // The rentals go before the fixture removes their seller and customer.
  const std::shared_ptr<void> limpa(nullptr, [this](void*) {
    try {
      Executa({"DELETE FROM comissao_pagamento WHERE cop_cd_empresa = " + E(),
               "DELETE FROM consignacao WHERE con_cd_empresa = " + E()});
    } catch (...) {
    }
  });

  QPointer<TForm_Movimento_ComissaoPagamento> j(new TForm_Movimento_ComissaoPagamento);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  // Repeats the whole path to a preview: open the page, choose rentals, set November 2026 and
  // compute. It saves nothing; each use decides whether to save or cancel.
  auto gera = [&] {
    j->BT_INSERIRClick();
    auto* tipo = j->findChild<QRadioButton*>(QStringLiteral("rbAluguel"));
    EXPECT_TRUE(tipo && tipo->isEnabled());
    tipo->setChecked(true);
    j->SetMensal(true);
    j->SetMesAno(11, 2026);
    j->GerarPreview();
  };
  gera();
  // Both rentals fall in November, but only the billed one is previewed.
  ASSERT_EQ(j->Preview().RecordCount(), 1);
  EXPECT_EQ(j->Preview().FieldByName("NOMEVENDEDOR").AsString(), "BIA");
  EXPECT_EQ(j->TextoTotalComissao().toStdString(), "Total Comissão: R$ 30,00");
  FotoJanela(*j, "comissao_aluguel_1024.png");
  j->btnSalvarClick();
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaPesquisa());
  const std::string entradas = "SELECT cop_cd_pedido || ' ' || cop_cd_tipocomissaogerada || ' ' || "
                               "to_char(cop_vl_comissao, 'FM990.00') FROM comissao_pagamento WHERE cop_cd_empresa = " +
                               E();
  // The order column holds the rental's code, and the 1 after it marks the entry as a rental's;
  // the entries made by Comissao above use 0.
  EXPECT_EQ(Linhas(entradas), faturado + " 1 30.00");
  EXPECT_EQ(Valor("SELECT con_fl_geroucomissao FROM consignacao WHERE con_cd_consignacao = " + faturado), "S");

  // Again: nothing to preview, and the server refuses the period without writing.
  gera();
  EXPECT_EQ(j->Preview().RecordCount(), 0);
  // Calls the server directly because the window would stop at its empty preview, and the refusal
  // by the server itself would go untested.
  EXPECT_THROW(qv::reports::TConsulta().InsereComissaoPagamentoAluguel(empresa_, qv::core::UsuarioLogado(),
                                                                       Date(2026, 11, 1), Date(2026, 11, 30), 0),
               std::exception);
  EXPECT_EQ(Linhas(entradas), faturado + " 1 30.00");
  ui_->answer(true);
  j->btnCancelarClick();

  // Deleted, the rental is free again.
  const auto codigo = std::stoll(Valor("SELECT cop_cd_comissao_pagamento FROM comissao_pagamento WHERE "
                                       "cop_cd_empresa = " + E()));
  // Deletes through the function and not the window, passing the entry's code, the rental's code,
  // type 1, the amount and the seller's name.
  ExcluiComissoes({{codigo, std::stoll(faturado), 1, *Currency::Parse("30"), "BIA"}});
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "0");
  // The flag must return to N together with the deletion, or the rental would stay out of later
  // generations.
  EXPECT_EQ(Valor("SELECT con_fl_geroucomissao FROM consignacao WHERE con_cd_consignacao = " + faturado), "N");
  gera();
  // The rental is offered again, then the generation is cancelled, so no new entry is recorded.
  EXPECT_EQ(j->Preview().RecordCount(), 1);
  ui_->answer(true);
  j->btnCancelarClick();
  // Destroys the window before `limpa` deletes the rows when the scope ends.
  delete j.data();
}

}  // namespace
}  // namespace qv::finance::teste
