// "Recebimento Pedido", headless against the local application server, tried as a new user would:
// the ICMS-ST question answered No, cash typed, a credit card in two instalments included, "Receber";
// and a half-entered payment or a remainder refused with their texts.
#include "sales/janelas/Form_Recebimento.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/data/RegistroClasses.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/ui/FakeUiService.h"
#include "sales/janelas/Form_Cadastro_Consignacao.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

// Swaps a fake UI service in for the whole life of each test, so a question the payment screen
// asks is recorded and answered by the test instead of blocking it. Each test puts the screen it
// needs in janela_, and the helpers act on whatever window is there at that moment.
class Form_RecebimentoTest : public FaturamentoPedidoTest {
 protected:
  void SetUp() override {
    FaturamentoPedidoTest::SetUp();
    // A skip or a fatal failure in the base set-up only returns from that function, so it has to
    // be checked here. Returning now leaves ui_ and uiAnterior_ null, which TearDown relies on.
    if (IsSkipped() || HasFatalFailure()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // The raw pointer is taken before the move, because the service takes over ownership on the
    // next line. The tests use it to queue answers and read the recorded boxes.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    QDir().mkpath(QStringLiteral(QV_SALES_ARTEFACTS));
  }
  void TearDown() override {
    // The window goes first, while the fake service and the base fixture's set-up are still in
    // place, so nothing it does on destruction meets a half-dismantled environment.
    janela_.reset();
    // Null when SetUp returned early; the installed service is then not ours to replace. After the
    // swap ui_ must not be used.
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    FaturamentoPedidoTest::TearDown();
  }
  template <class W>
  W* Filho(const char* nome) {
    // findChild searches the whole widget tree and matches both object name and type, so a base
    // class such as QAbstractButton finds whichever kind of button carries the name.
    auto* w = janela_->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    e->setText(texto);
    // setText does not raise editingFinished; Qt sends it on Enter or loss of focus. It is emitted
    // by hand so that the screen takes in the value and recalculates as it would after real
    // typing.
    emit e->editingFinished();
  }
  // Compares the whole text, not a part of it, and looks through every box recorded since the last
  // clear(). A test that expects the same question twice must clear in between, or the first one
  // satisfies both checks.
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString() == texto) return true;
    return false;
  }
  // Saves two pictures, one at the window's current size and one after resizing: "X" gives X.png
  // and X-1024x640.png. The window keeps the larger request afterwards, so a later call on the
  // same window starts from that size.
  void Foto(const char* nome) {
    janela_->show();
    QApplication::processEvents();
    for (const bool grande : {false, true}) {
      if (grande) janela_->resize(1024, 640);
      // Lets the layout settle after showing or resizing; grab() would otherwise risk picturing
      // the old geometry.
      QApplication::processEvents();
      const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + nome + (grande ? "-1024x640.png" : ".png");
      // A failed ASSERT leaves this helper but not the test that called it.
      ASSERT_TRUE(janela_->grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
  }

  // Not owned: it points into the service installed by SetUp and is valid until TearDown swaps the
  // previous one back.
  qv::ui::FakeUiService* ui_ = nullptr;
  // Keeps the replaced service alive during the test; being null also means that no swap took
  // place.
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  // Held by the common base type, so the order, consignment and service order screens can all be
  // driven by the same helpers. Assigning a new screen destroys the previous one and every child
  // pointer taken from it.
  std::unique_ptr<TForm_Recebimento> janela_;
};

TEST_F(Form_RecebimentoTest, CashAndACreditCardBilledFromTheScreen) {
  const auto k = Pedido("150.00", "10.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Recebimento Pedido"));
  // Has to be set before IniciaRecebimento, which asks the question while it loads the order.
  ui_->answer(false);  // no ICMS-ST in the payment
  janela_->IniciaRecebimento(k);
  EXPECT_TRUE(Disse("Deseja adicionar o valor de substituição no valor do pagamento do pedido?"));
  EXPECT_EQ(Filho<QLabel>("lblValorTotalEspecie")->text(), QStringLiteral("R$ 150,00"));
  // Shown, the screen waits on the cash value.
  janela_->show();
  QApplication::processEvents();
  EXPECT_EQ(janela_->focusWidget(), Filho<QLineEdit>("edtValorDinheiro"));

  Digita("edtValorDinheiro", QStringLiteral("50,00"));
  // 150,00 of the order less 50,00 in cash leaves 100,00.
  EXPECT_EQ(Filho<QLabel>("lblValorRestanteEspecie")->text(), QStringLiteral("R$ 100,00"));
  Filho<QLineEdit>("edtbtnCodAdministradoraCartao")->setText(QString::number(adm_));
  // The card fields are filled with plain setText and setValue: the click on "tabCartaoIncluir"
  // reads them, so no editingFinished is needed here.
  Filho<QSpinBox>("edtQuantidadeParcelaCartao")->setValue(2);
  Filho<QLineEdit>("edtAutorizacaoCartao")->setText(QStringLiteral("123456"));
  Filho<QLineEdit>("edtValorCartao")->setText(QStringLiteral("90,00"));
  Filho<QAbstractButton>("tabCartaoIncluir")->click();
  // One record per instalment, although both belong to a single card payment of 90,00.
  EXPECT_EQ(janela_->Recebimento().cdscartao.RecordCount(), 2);
  // 150,00 - 50,00 - 90,00 = 10,00, the remainder that makes the first Receber fail.
  EXPECT_EQ(Filho<QLabel>("lblValorRestanteEspecie")->text(), QStringLiteral("R$ 10,00"));
  Foto("Form_Recebimento_Pedido");
  Filho<QTabWidget>("pcFormaPagamento")->setCurrentIndex(2);
  Foto("Form_Recebimento_Pedido-cheque");
  Filho<QTabWidget>("pcFormaPagamento")->setCurrentIndex(1);
  Foto("Form_Recebimento_Pedido-crediario");
  Filho<QTabWidget>("pcFormaPagamento")->setCurrentIndex(0);

  // A remainder is refused and nothing is written.
  EXPECT_FALSE(janela_->Receber());
  EXPECT_TRUE(Disse("Existem valores restantes. Não é possível receber pedido!"));
  // An empty string means that no payment line exists for the order.
  EXPECT_EQ(Pagamentos(k), "");

  // Retyping replaces the 50,00 rather than adding to it: 60,00 + 90,00 reaches exactly 150,00.
  Digita("edtValorDinheiro", QStringLiteral("60,00"));
  EXPECT_TRUE(janela_->Receber());
  EXPECT_TRUE(Disse("Faturamento gerado com sucesso."));
  // One line per form of payment: form 01 with the cash and form 03 with the card, whose two
  // instalments are written as one line of 90.
  EXPECT_EQ(Pagamentos(k), "1:01:60:W1 2:03:90:W1");
  EXPECT_EQ(Estado(k), "NR4Strue");
}

// An account and a cost centre registered while the payment screen is open are in its Pix
// transfer's lists once the user comes back to the screen, what was chosen there kept.
TEST_F(Form_RecebimentoTest, AnAccountAndACostCentreRegisteredWhileOpenCanBeChosen) {
  const auto k = Pedido("150.00", "10.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  ui_->answer(false);
  janela_->IniciaRecebimento(k);
  auto* contas = Filho<QComboBox>("lcbContaDestino");
  auto* centros = Filho<QComboBox>("lcbCentroCusto");
  // The lists may already hold entries, so the counts are taken as a baseline and the test checks
  // growth by one, not a fixed total.
  const int contasAntes = contas->count(), centrosAntes = centros->count();
  // Picking the last entry rather than the first makes a reload that falls back to the top of the
  // list visible. With an empty list nothing is chosen and the remembered text is empty.
  if (contasAntes > 0) contas->setCurrentIndex(contasAntes - 1);
  const QString escolhida = contas->currentText();
  for (const auto& [classe, nome] : {std::pair{"TConta", "CONTA ABERTA DEPOIS"}, std::pair{"TCentroCusto", "CENTRO DEPOIS"}}) {
    auto novo = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    novo->SetCampo("DESCRICAO", nome);
    novo->SetCampo("ATIVO", "S");
    // These two flags are set on the account alone; the cost centre is inserted with just its
    // description and active flag.
    if (std::string(classe) == "TConta")
      for (const char* c : {"CONTABANCARIA", "GERABOLETO"}) novo->SetCampo(c, "N");
    novo->Insere();
  }
  // Without a real window manager nobody activates the window, so the event is delivered by hand.
  // sendEvent is synchronous and does not take ownership, which is why a local event object will
  // do.
  QEvent volta(QEvent::WindowActivate);
  QApplication::sendEvent(janela_.get(), &volta);
  QApplication::processEvents();
  EXPECT_EQ(contas->count(), contasAntes + 1);
  EXPECT_GE(contas->findText(QStringLiteral("CONTA ABERTA DEPOIS")), 0);
  // Compared by text, not by index, since the new entry may have shifted the positions.
  EXPECT_EQ(contas->currentText(), escolhida);
  EXPECT_EQ(centros->count(), centrosAntes + 1);
  EXPECT_GE(centros->findText(QStringLiteral("CENTRO DEPOIS")), 0);
}

// Escape over a receipt with a payment entered asks Cancelar's question of the register windows: No
// keeps the screen and what was typed. Untouched, it closes without a word.
TEST_F(Form_RecebimentoTest, EscapeAsksBeforeDroppingAnEnteredPayment) {
  const auto k = Pedido("150.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  janela_->IniciaRecebimento(k);
  janela_->show();
  QApplication::processEvents();
  // Drops whatever was recorded while the receipt was opened, so the check below concerns Escape
  // alone.
  ui_->clear();
  QTest::keyClick(janela_.get(), Qt::Key_Escape);
  EXPECT_TRUE(ui_->boxes().empty()) << "nothing entered, nothing asked";
  // Escape hides the window but janela_ still owns it, so the same receipt can be shown again
  // below.
  EXPECT_FALSE(janela_->isVisible());

  janela_->show();
  QApplication::processEvents();
  Digita("edtValorDinheiro", QStringLiteral("50,00"));
  ui_->answer(false);
  QTest::keyClick(janela_.get(), Qt::Key_Escape);
  EXPECT_TRUE(Disse("Deseja cancelar a operação?"));
  EXPECT_TRUE(janela_->isVisible());
  EXPECT_EQ(Filho<QLineEdit>("edtValorDinheiro")->text(), QStringLiteral("50,00"));
  // Needed because Disse searches earlier boxes too: the question asked by Escape would otherwise
  // pass for the one BtnCancelar must ask.
  ui_->clear();
  ui_->answer(true);
  Filho<QAbstractButton>("BtnCancelar")->click();
  EXPECT_TRUE(Disse("Deseja cancelar a operação?"));
  EXPECT_FALSE(janela_->isVisible());
  EXPECT_EQ(Pagamentos(k), "");
}

// A company without a crediário term hears where to register one.
TEST_F(Form_RecebimentoTest, CrediarioWithoutATermSaysWhereToRegisterIt) {
  const auto k = Pedido("80.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  janela_->IniciaRecebimento(k);
  ui_->clear();
  Filho<QAbstractButton>("tabCrediarioIncluir")->click();
  // Fatal on purpose, as the box is dereferenced on the next line.
  ASSERT_NE(ui_->lastBox(), nullptr);
  const std::string texto = ui_->lastBox()->text.toStdString();
  // Position 0 means that the message starts with the constant; the rest of the text is checked
  // separately below.
  EXPECT_EQ(texto.find(kSemPrazoCrediario), 0u) << texto;
  EXPECT_NE(texto.find("\"Usar como padrão do Sistema\""), std::string::npos) << texto;
  EXPECT_EQ(janela_->Recebimento().cdscrediario.RecordCount(), 0);
}

TEST_F(Form_RecebimentoTest, AHalfEnteredRowIsRefusedOnItsTab) {
  const auto k = Pedido("10.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  janela_->IniciaRecebimento(k);
  // Append without a Post leaves the row pending, the state of a transfer that was begun on its
  // tab and not confirmed.
  janela_->Recebimento().cdsTransfBancPix.Append();
  // Cash covers the full 10,00, so the refusal that follows can come from the pending row and not
  // from a remainder.
  Digita("edtValorDinheiro", QStringLiteral("10,00"));
  EXPECT_FALSE(janela_->Receber());
  EXPECT_TRUE(Disse("Favor Confirmar lançamento da transferência/Pix"));
  // The refusal also brings the transfer tab forward, taking the user to the row that needs
  // attention.
  EXPECT_EQ(Filho<QTabWidget>("pcFormaPagamento")->currentIndex(), 5);
  // Discarding the pending row is enough: the cash typed earlier still stands and the second
  // Receber succeeds with it.
  janela_->Recebimento().cdsTransfBancPix.Cancel();
  EXPECT_TRUE(janela_->Receber());
  EXPECT_EQ(Pagamentos(k), "1:01:10:W1");
}

TEST_F(Form_RecebimentoTest, TheOrderWindowOffersTheBillingEntries) {
  auto pedido = std::make_unique<TForm_Cadastro_Pedido>();
  // The unique_ptr owns the window; with the attribute on, closing it would delete it a second
  // time.
  pedido->setAttribute(Qt::WA_DeleteOnClose, false);
  for (const char* nome : {"dxBarLargeButton3", "dxBarLargeButton6", "dxBarLargeButton2", "dxBarLargeButton7",
                           "dxBarLargeGerarReserva", "dxBarLargeButton9", "dxBarLargeButton16"}) {
    auto* a = pedido->findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    EXPECT_TRUE(a->isEnabled());
  }
  // Nothing selected: each refuses with its text and writes nothing.
  pedido->findChild<QAction*>(QStringLiteral("dxBarLargeButton3"))->trigger();
  EXPECT_TRUE(Disse("Informe pedido para continuar!"));
}


// The twins: the consignment's six tabs with a crediário of its own (no bank slips) and the receipt
// of the money taken now; the service order's four tabs. Each is billed from its screen.
TEST_F(Form_RecebimentoTest, TheConsignmentAndServiceOrderScreensAreTheOrdersWithTheirOwnTable) {
  const std::string e = std::to_string(empresa_);
  // Including a crediário needs a default term for the company. This one has 30 days to the first
  // instalment, 30 between them and at most 3 instalments, so the 2 used below fit.
  Owner("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, pra_cd_tipo_data, "
        "pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('30 DIAS " + e + "', 4, 'S', 30, 0, 30, 3, " +
        e + ")");
  Owner("UPDATE pessoa SET pes_vl_credito_uso = 15 WHERE pes_cd_pessoa = " + std::to_string(cliente_));
  const auto c = Consignacao("120.00", 5120);
  janela_ = std::make_unique<TForm_Recebimento_Consignacao>();
  EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Recebimento Consignação"));
  janela_->IniciaRecebimento(c);
  EXPECT_TRUE(ui_->boxes().empty()) << "no ICMS-ST question, no pre-payments";
  auto* abas = Filho<QTabWidget>("pcFormaPagamento");
  ASSERT_EQ(abas->count(), 6);
  EXPECT_EQ(abas->tabText(1), QStringLiteral("Crediário"));
  EXPECT_TRUE(Filho<QComboBox>("rgTipoCrediario")->isHidden());
  // The 15.00 comes from the client's row updated above, before the screen was opened.
  EXPECT_EQ(janela_->Recebimento().CreditoDisponivel(), R("15.00")) << "read apart from the record";
  EXPECT_EQ(janela_->IndiceAba(AbaPagamento::Transferencia), 5);

  Digita("edtValorDinheiro", QStringLiteral("30,00"));
  Filho<QLineEdit>("edtbtnCodAdministradoraCartao")->setText(QString::number(adm_));
  Filho<QLineEdit>("edtAutorizacaoCartao")->setText(QStringLiteral("778"));
  Filho<QLineEdit>("edtValorCartao")->setText(QStringLiteral("50,00"));
  Filho<QAbstractButton>("tabCartaoIncluir")->click();
  Filho<QLineEdit>("edtValorCrediario")->setText(QStringLiteral("40,00"));
  Filho<QSpinBox>("sedtQuantidadeParcelaCrediario")->setValue(2);
  Filho<QAbstractButton>("tabCrediarioIncluir")->click();
  EXPECT_EQ(janela_->Recebimento().cdscrediario.RecordCount(), 2);
  // 30,00 cash + 50,00 card + 40,00 crediário = 120,00, the whole consignment.
  EXPECT_EQ(Filho<QLabel>("lblValorRestanteEspecie")->text(), QStringLiteral("R$ 0,00"));
  EXPECT_EQ(Filho<QLabel>("lblValorTotalPagDigital")->text(), QStringLiteral("0,00"));
  janela_->show();  // showing brings the first tab forward
  abas->setCurrentIndex(1);
  Foto("Form_Recebimento_Consignacao");
  abas->setCurrentIndex(0);

  // The receipt covers cash and cards and names the crediário left to pay.
  const auto recibo = ReciboConsignacao(janela_->Recebimento());
  ASSERT_TRUE(recibo);
  // Cash 30 plus card 50; the 40,00 of crediário is money still to come and appears in the
  // description instead.
  EXPECT_EQ(recibo->Valor, R("80.00"));
  EXPECT_EQ(recibo->Numero, 5120);
  EXPECT_EQ(recibo->NomeCliente, "CLIENTE FATURAMENTO");
  // A consignment is no rental contract: its receipt names it for what it is, the money with its "R$ ".
  EXPECT_EQ(recibo->Descricao, "REFERENTE À CONSIGNAÇÃO Nº: 5120\r\rValor Restante a ser pago: R$ 40,00");
  ui_->answer(true);
  EXPECT_TRUE(janela_->Receber());
  EXPECT_TRUE(Disse("Deseja gerar recibo com totais de dinheiro/cartões/Pix?"));
  EXPECT_TRUE(Disse("Faturamento gerado com sucesso."));
  qv::finance::TForm_EmiteRecibo* aberto = nullptr;
  // The receipt stays open after Receber returns, so it is looked for among the application's
  // top-level widgets.
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<qv::finance::TForm_EmiteRecibo*>(w)) aberto = r;
  ASSERT_NE(aberto, nullptr);
  EXPECT_EQ(aberto->Recibo()->Valor, R("80.00"));
  // Removed here so that it does not outlive the test or turn up in a later search.
  delete aberto;
  // The crediário is form 15 in this table, and its two instalments are again one line, 40 in
  // total.
  EXPECT_EQ(LinhasConsignacao(c), "01:30 03:50 15:40");
  EXPECT_EQ(Valor("SELECT con_fl_statusfinanceiro FROM consignacao WHERE con_cd_consignacao = " + std::to_string(c)), "F");

  // Paid only by crediário: nothing to give a receipt for.
  const auto c2 = Consignacao("10.00", 5121);
  janela_ = std::make_unique<TForm_Recebimento_Consignacao>();
  janela_->IniciaRecebimento(c2);
  // Put straight into the record, bypassing the tab: one instalment for the full 10.00 leaves
  // neither cash nor card to receipt.
  janela_->Recebimento().IncluiCrediario(R("10.00"), 1, 30, qv::data::Date(2027, 1, 17), 0, qv::data::Date(2026, 12, 18));
  EXPECT_FALSE(ReciboConsignacao(janela_->Recebimento()));

  // A rental's receipt (of goods or of clothes) refers to its contract.
  for (const char* tipo : {"L", "A"}) {
    // Each pass needs its own document number: "L" takes 5122 and "A" takes 5123.
    const auto l = Consignacao("25.00", tipo[0] == 'L' ? 5122 : 5123);
    Owner(std::string("UPDATE consignacao SET con_fl_tipoconsignacao = '") + tipo + "' WHERE con_cd_consignacao = " +
          std::to_string(l));
    janela_ = std::make_unique<TForm_Recebimento_Consignacao>();
    janela_->IniciaRecebimento(l);
    Digita("edtValorDinheiro", QStringLiteral("25,00"));
    const auto aluguel = ReciboConsignacao(janela_->Recebimento());
    ASSERT_TRUE(aluguel) << tipo;
    // Rentals add the date promised in the contract to the remainder sentence, which is printed
    // even at R$ 0,00, as here where cash pays the full 25,00.
    EXPECT_EQ(aluguel->Descricao, std::string("REFERENTE AO CONTRATO DE LOCAÇÃO Nº: ") + (tipo[0] == 'L' ? "5122" : "5123") +
                                      "\r\rValor Restante a ser pago até a data prevista em contrato: R$ 0,00")
        << tipo;
  }

  const auto o = OrdemServico("45.00", 816);
  janela_ = std::make_unique<TForm_Recebimento_OrdemServico>();
  EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Recebimento Ordem Serviço"));
  janela_->IniciaRecebimento(o);
  // Must be fetched again: the earlier pointer belonged to the consignment screen, destroyed when
  // janela_ was reassigned.
  abas = Filho<QTabWidget>("pcFormaPagamento");
  ASSERT_EQ(abas->count(), 4);
  EXPECT_EQ(abas->tabText(3), QStringLiteral("Crédito"));
  // Calls findChild directly because Filho would record a failure for a missing widget, and here
  // its absence is what is expected.
  EXPECT_EQ(janela_->findChild<QLabel*>(QStringLiteral("lblValorTotalPagDigital")), nullptr);
  // -1 stands for a form of payment that this screen has no tab for.
  EXPECT_EQ(janela_->IndiceAba(AbaPagamento::Carteira), -1);
  Digita("edtValorDinheiro", QStringLiteral("45,00"));
  Foto("Form_Recebimento_OrdemServico");
  ui_->answer(true);
  EXPECT_TRUE(janela_->Receber());
  EXPECT_EQ(LinhasOrdemServico(o), "1:01:45");
  EXPECT_EQ(EstadoOrdemServico(o), "FRtrue");
}

// "Faturar" in "Consignação" opens "Recebimento Consignação" on the selected document; the user pays
// it with cash, a card, a crediário and a Pix typed in their tabs and clicks "Receber": one payment
// line per form, the document billed, and the list shows it "Faturado".
TEST_F(Form_RecebimentoTest, AConsignmentIsBilledFromItsWindowWithCashCardCrediarioAndPix) {
  const std::string e = std::to_string(empresa_);
  Owner("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, pra_cd_tipo_data, "
        "pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('30 DIAS " + e + "', 4, 'S', 30, 0, 30, 3, " +
        e + ")");
  // RETURNING hands the new key back as text; it is used in the configuration below and later to
  // pick the centre on the screen.
  const auto centro = std::stoll(Owner("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                       "cec_fl_fixo) VALUES ('GERAL', 'S', " + e + ", 'N') RETURNING cec_cd_centro_custo"));
  // Any existing row goes first, so the company ends up with just the configuration inserted next.
  Owner("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e);
  Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_consignacao) VALUES (" + e +
        ", '{\"codcontarecdinheiro\":" + std::to_string(conta_) + ",\"codplanocontarecdinheiro\":11,"
        "\"codcentrocustorecdinheiro\":" + std::to_string(centro) + "}')");
  const auto c = Consignacao("200.00", 5130);

  auto janela = std::make_unique<TForm_Cadastro_Consignacao>();
  janela->show();
  QApplication::processEvents();
  // The search must find the document whatever its issue date.
  janela->findChild<QCheckBox*>(QStringLiteral("chkFiltraDataEmissao"))->setChecked(false);
  ASSERT_TRUE(janela->Pesquisar());
  ASSERT_TRUE(janela->cdsPesquisa.Locate("NUMEROCONSIGNACAO", {Variant(5130)}));
  // "Faturar" works on the selected document, so the grid is moved to the located record. RecNo
  // counts from 1 and model rows from 0: record 1 is row 0.
  janela->Grid()->setCurrentIndex(janela->Grid()->model()->index(janela->cdsPesquisa.RecNo() - 1, 0));

  bool aberta = false;
  // Queued before the action is triggered, because the payment screen runs modally and trigger()
  // does not return until it closes. The zero timer fires inside that nested event loop and plays
  // the user. Capturing by reference works since these locals outlive the loop.
  QTimer::singleShot(0, [&] {
    TForm_Recebimento_Consignacao* tela = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TForm_Recebimento_Consignacao*>(w); t && t->isVisible()) tela = t;
    // Leaves aberta false, so the assertion after the trigger reports that the screen did not
    // open.
    if (!tela) return;
    aberta = true;
    // The first argument is a null pointer whose value is ignored; it exists so that W can be
    // deduced, as a lambda's template argument cannot be given conveniently at the call.
    auto filho = [&]<class W>(W*, const char* nome) {
      auto* w = tela->findChild<W*>(QString::fromLatin1(nome));
      EXPECT_NE(w, nullptr) << nome;
      return w;
    };
    auto* dinheiro = filho((QLineEdit*)nullptr, "edtValorDinheiro");
    dinheiro->setText(QStringLiteral("20,00"));
    emit dinheiro->editingFinished();
    filho((QLineEdit*)nullptr, "edtbtnCodAdministradoraCartao")->setText(QString::number(adm_));
    filho((QLineEdit*)nullptr, "edtAutorizacaoCartao")->setText(QStringLiteral("991"));
    filho((QLineEdit*)nullptr, "edtValorCartao")->setText(QStringLiteral("30,00"));
    filho((QAbstractButton*)nullptr, "tabCartaoIncluir")->click();
    filho((QLineEdit*)nullptr, "edtValorCrediario")->setText(QStringLiteral("50,00"));
    filho((QSpinBox*)nullptr, "sedtQuantidadeParcelaCrediario")->setValue(2);
    filho((QAbstractButton*)nullptr, "tabCrediarioIncluir")->click();
    filho((QComboBox*)nullptr, "rgTipoTransferencia")->setCurrentText(QStringLiteral("Pix"));
    filho((QLineEdit*)nullptr, "edtValorTransferencia")->setText(QStringLiteral("100,00"));
    auto* conta = filho((QComboBox*)nullptr, "lcbContaDestino");
    // Selected by the stored key rather than by the visible text, so the entry's description does
    // not matter.
    conta->setCurrentIndex(conta->findData(QVariant::fromValue<qlonglong>(contaBanco_)));
    auto* centros = filho((QComboBox*)nullptr, "lcbCentroCusto");
    centros->setCurrentIndex(centros->findData(QVariant::fromValue<qlonglong>(centro)));
    filho((QLineEdit*)nullptr, "edtCodPlanoConta")->setText(QStringLiteral("11"));
    filho((QAbstractButton*)nullptr, "tabTransfBancPixIncluir")->click();
    // 20,00 + 30,00 + 50,00 + 100,00 = 200,00, so nothing is left to refuse.
    EXPECT_EQ(filho((QLabel*)nullptr, "lblValorRestanteEspecie")->text(), QStringLiteral("R$ 0,00"));
    ui_->answer(false);  // no receipt printed
    filho((QAbstractButton*)nullptr, "BtnReceber")->click();
    if (tela->isVisible()) tela->done(QDialog::Rejected);  // a refusal is reported below, not left waiting
  });
  janela->findChild<QAction*>(QStringLiteral("dxBarLargeButton12"))->trigger();
  ASSERT_TRUE(aberta) << "\"Recebimento Consignação\" was not opened";
  EXPECT_TRUE(Disse("Faturamento gerado com sucesso."));
  // Cash 01, card 03, crediário 15 and Pix 17, each with the amount typed in its tab.
  EXPECT_EQ(LinhasConsignacao(c), "01:20 03:30 15:50 17:100");
  EXPECT_EQ(Valor("SELECT con_fl_statusfinanceiro FROM consignacao WHERE con_cd_consignacao = " + std::to_string(c)), "F");
  // One title to receive for each of the two crediário instalments; the other forms create none
  // for this document.
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE " + DaEmpresa("tre_cd_documentogerador", c)), "2");
  // trim_scale drops trailing zeros, so the amount compares as 100 whatever scale the column has.
  EXPECT_EQ(Valor("SELECT trb_cd_tipo || ':' || trim_scale(trb_vl_transferencia_bancaria) FROM transferencia_bancaria WHERE " +
                  DaEmpresa("trb_cd_documento", c)),
            "1:100");
  // No new search is made by the test: the window itself must have brought its list up to date
  // after billing. The record is located again because the cursor may have moved meanwhile.
  ASSERT_TRUE(janela->cdsPesquisa.Locate("NUMEROCONSIGNACAO", {Variant(5130)}));
  EXPECT_EQ(janela->cdsPesquisa.FieldByName("FINANCEIRO_STR").AsString(), "Faturado");
}

}  // namespace
}  // namespace qv::vendas::teste
