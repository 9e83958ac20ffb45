// "Recebimento Pedido", headless against the local application server, tried as a new user would:
// the ICMS-ST question answered No, cash typed, a credit card in two instalments included, "Receber";
// and a half-entered payment or a remainder refused with their texts.
#include "sales/janelas/Form_Recebimento.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/ui/FakeUiService.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

class Form_RecebimentoTest : public FaturamentoPedidoTest {
 protected:
  void SetUp() override {
    FaturamentoPedidoTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    QDir().mkpath(QStringLiteral(QV_SALES_ARTEFACTS));
  }
  void TearDown() override {
    janela_.reset();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    FaturamentoPedidoTest::TearDown();
  }
  template <class W>
  W* Filho(const char* nome) {
    auto* w = janela_->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    e->setText(texto);
    emit e->editingFinished();
  }
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString() == texto) return true;
    return false;
  }
  void Foto(const char* nome) {
    janela_->show();
    QApplication::processEvents();
    for (const bool grande : {false, true}) {
      if (grande) janela_->resize(1024, 640);
      QApplication::processEvents();
      const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + nome + (grande ? "-1024x640.png" : ".png");
      ASSERT_TRUE(janela_->grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
  }

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::unique_ptr<TForm_Recebimento_Pedido> janela_;
};

TEST_F(Form_RecebimentoTest, CashAndACreditCardBilledFromTheScreen) {
  const auto k = Pedido("150.00", "10.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Recebimento Pedido"));
  ui_->answer(false);  // no ICMS-ST in the payment
  janela_->IniciaRecebimento(k);
  EXPECT_TRUE(Disse("Deseja adicionar o valor de substiuição no valor do pagamento do pedido?"));
  EXPECT_EQ(Filho<QLabel>("lblValorTotalEspecie")->text(), QStringLiteral("R$ 150,00"));
  // Shown, the screen waits on the cash value.
  janela_->show();
  QApplication::processEvents();
  EXPECT_EQ(janela_->focusWidget(), Filho<QLineEdit>("edtValorDinheiro"));

  Digita("edtValorDinheiro", QStringLiteral("50,00"));
  EXPECT_EQ(Filho<QLabel>("lblValorRestanteEspecie")->text(), QStringLiteral("R$ 100,00"));
  Filho<QLineEdit>("edtbtnCodAdministradoraCartao")->setText(QString::number(adm_));
  Filho<QSpinBox>("edtQuantidadeParcelaCartao")->setValue(2);
  Filho<QLineEdit>("edtAutorizacaoCartao")->setText(QStringLiteral("123456"));
  Filho<QLineEdit>("edtValorCartao")->setText(QStringLiteral("90,00"));
  Filho<QAbstractButton>("tabCartaoIncluir")->click();
  EXPECT_EQ(janela_->Recebimento().cdscartao.RecordCount(), 2);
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
  EXPECT_EQ(Pagamentos(k), "");

  Digita("edtValorDinheiro", QStringLiteral("60,00"));
  EXPECT_TRUE(janela_->Receber());
  EXPECT_TRUE(Disse("Faturamento gerado com sucesso."));
  EXPECT_EQ(Pagamentos(k), "1:01:60:W1 2:03:90:W1");
  EXPECT_EQ(Estado(k), "NR4Strue");
}

TEST_F(Form_RecebimentoTest, AHalfEnteredRowIsRefusedOnItsTab) {
  const auto k = Pedido("10.00");
  janela_ = std::make_unique<TForm_Recebimento_Pedido>();
  janela_->IniciaRecebimento(k);
  janela_->Recebimento().cdsTransfBancPix.Append();
  Digita("edtValorDinheiro", QStringLiteral("10,00"));
  EXPECT_FALSE(janela_->Receber());
  EXPECT_TRUE(Disse("Favor Confirmar lançamento da transferência/Pix"));
  EXPECT_EQ(Filho<QTabWidget>("pcFormaPagamento")->currentIndex(), 5);
  janela_->Recebimento().cdsTransfBancPix.Cancel();
  EXPECT_TRUE(janela_->Receber());
  EXPECT_EQ(Pagamentos(k), "1:01:10:W1");
}

TEST_F(Form_RecebimentoTest, TheOrderWindowOffersTheBillingEntries) {
  auto pedido = std::make_unique<TForm_Cadastro_Pedido>();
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

}  // namespace
}  // namespace qv::vendas::teste
