// The manual stock change dialog, headless, against the local application server: one line per
// changed location with the difference, sign limits per ledger, an unchanged save that closes as
// saved, and a failed save that keeps the dialog open with the message.
#include "stock/janelas/Form_AlteraEstoque.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

#include "core/gui/RegistroJanelas.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/AlteracaoEstoqueProduto.h"
#include "stock/ControleEstoque.h"
#include "stock/janelas/JanelasEstoque.h"
#include "stock/tests/JanelaEstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

// Every test starts with one product holding 10 in PRINCIPAL and nothing in LOJA.
class Form_AlteraEstoqueTest : public JanelaEstoqueDbTest {
 protected:
  void SetUp() override {
    JanelaEstoqueDbTest::SetUp();
    // A skip in the base set-up only leaves that function, so without this check the lines below
    // would run with no connection.
    if (IsSkipped()) return;
    produto_ = NovoProduto("PARAFUSO");
    loja_ = NovoLocal("LOJA", "N");
    // A positive quantity enters stock, whatever the method's name suggests. This is the leading
    // "10" in the ledgers the tests read.
    TControleEstoque::BaixaEstoque(TEstoqueManual{produto_, principal_, 10});
  }

  // Row 0 is PRINCIPAL and row 1 is LOJA. The starting quantities are handed over by the caller,
  // so the 10 must match what SetUp entered: the line saved is the typed value less this one.
  std::unique_ptr<TForm_AlteraEstoque> Abre(TTipoEstoque tipo) {
    auto w = std::make_unique<TForm_AlteraEstoque>(nullptr, tipo);
    w->AdicionaLocal(produto_, principal_, QStringLiteral("PRINCIPAL"), tipo == TTipoEstoque::teFiscal ? 10 : 0);
    w->AdicionaLocal(produto_, loja_, QStringLiteral("LOJA"), 0);
    w->show();
    QApplication::processEvents();
    return w;
  }
  static void Salva(TForm_AlteraEstoque& w) { w.findChild<QToolButton*>(QStringLiteral("btnSalvar"))->click(); }

  std::int64_t produto_ = 0, loja_ = 0;
};

TEST_F(Form_AlteraEstoqueTest, EachChangedLocationGetsOneLineOfTheDifference) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_AlteraEstoque"));
  auto w = Abre(TTipoEstoque::teFiscal);
  EXPECT_EQ(w->windowTitle().toStdString(), "Altera Estoque");
  w->EditorQuantidade(0)->setValue(7);
  w->EditorQuantidade(1)->setValue(5);
  Foto(*w, "Form_AlteraEstoque.png");
  w->resize(1024, 640);
  Foto(*w, "Form_AlteraEstoque-1024x640.png");
  Salva(*w);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  // Quantity, entry type and document type of each line in the order written: the set-up's 10,
  // then 7 - 10 = -3 and 5 - 0 = 5. The entry type is 0 for what enters and 1 for what leaves.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(esm_vl_quantidade_movimentada) || '/' || esm_cd_tipoentrada || '/' || "
                  "esm_cd_tipo_doc_origem, ' ' ORDER BY esm_cd_movimento) FROM estoque_movimento WHERE esm_cd_produto = " +
                  std::to_string(produto_)),
            "10/0/7 -3/1/7 5/0/7");
  EXPECT_EQ(Fiscal(produto_), 7);
  EXPECT_EQ(Fiscal(produto_, loja_), 5);
  EXPECT_EQ(Diferencas(), "");
}

TEST_F(Form_AlteraEstoqueTest, TheFiscalStockCannotBeTypedNegativeNorTheReservePositive) {
  auto fiscal = Abre(TTipoEstoque::teFiscal);
  // The spin box clamps a value outside its range to the nearest limit, so -4 reads back as 0, as
  // does 4 in the reserve's editor.
  fiscal->EditorQuantidade(0)->setValue(-4);
  EXPECT_EQ(fiscal->EditorQuantidade(0)->value(), 0);
  auto reserva = Abre(TTipoEstoque::teReserva);
  reserva->EditorQuantidade(1)->setValue(4);
  EXPECT_EQ(reserva->EditorQuantidade(1)->value(), 0);
  reserva->EditorQuantidade(1)->setValue(-2);
  Salva(*reserva);
  EXPECT_EQ(reserva->result(), QDialog::Accepted);
  EXPECT_EQ(Saldo("estoque_reserva", "esr", produto_, loja_, " AND esr_cd_tipo = 2"), -2);
}

TEST_F(Form_AlteraEstoqueTest, AnUnchangedSaveClosesAsSavedAndAFailedOneStaysOpenWithItsMessage) {
  auto w = Abre(TTipoEstoque::teFiscal);
  Salva(*w);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  // Still only the set-up's line: an unchanged location writes no line of zero.
  EXPECT_EQ(Movimentos(produto_), "10");

  auto falha = Abre(TTipoEstoque::teFiscal);
  falha->EditorQuantidade(1)->setValue(3);
  // The batch the dialog joins cannot be committed.
  qv::core::GatewaySQL().AbreTransacaoWeb();
  // Queued in the open batch without an error here; it fails when the dialog's save commits.
  qv::core::GatewaySQL().Executa("INSERT INTO tabela_que_nao_existe VALUES (1)", "Teste");
  Salva(*falha);
  EXPECT_TRUE(falha->isVisible());
  EXPECT_NE(falha->result(), QDialog::Accepted);
  EXPECT_FALSE(mensagens_.empty());
  EXPECT_FALSE(ui_->waitVisible());
  // The failed batch must be gone, or the second try would join it and fail again.
  EXPECT_FALSE(qv::core::GatewaySQL().EmTransacao());
  EXPECT_EQ(Movimentos(produto_), "10");
  // Tried again, it saves.
  Salva(*falha);
  // The 3 typed before the failure is still in the editor, so pressing save again is enough.
  EXPECT_EQ(falha->result(), QDialog::Accepted);
  EXPECT_EQ(Fiscal(produto_, loja_), 3);
}

// The product window's "Estoque Fiscal" reaches this dialog through what the stock windows install at
// start: the product's locations with their fiscal stock, and the save answered back.
TEST_F(Form_AlteraEstoqueTest, TheProductWindowsFiscalAdjustmentIsThisDialog) {
  const auto& altera = qv::registers::AlteracaoEstoqueFiscal();
  ASSERT_TRUE(altera);
  bool aberto = false;
  // The call below opens a modal dialog and blocks until it closes, so the steps that drive it are
  // queued first and run inside its event loop.
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<TForm_AlteraEstoque*>(QApplication::activeModalWidget());
    if (!w) {
      ADD_FAILURE() << "the stock adjustment is not open";
      // Closes whatever other dialog is open; left there, it would block the test for good.
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
      return;
    }
    aberto = true;
    auto *principal = w->EditorQuantidade(0), *loja = w->EditorQuantidade(1);
    if (!principal || !loja) {
      ADD_FAILURE() << "the dialog does not list both locations";
      return w->reject();
    }
    EXPECT_EQ(principal->value(), 10);
    loja->setValue(4);
    Salva(*w);
  });
  EXPECT_TRUE(altera(nullptr, {{produto_, principal_, "PRINCIPAL", 10}, {produto_, loja_, "LOJA", 0}}));
  // Shows that the queued steps reached the dialog, not just that the call answered true.
  EXPECT_TRUE(aberto);
  EXPECT_EQ(Fiscal(produto_, loja_), 4);

  // Dismissed this time: the caller must be told that nothing was saved.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  EXPECT_FALSE(altera(nullptr, {{produto_, principal_, "PRINCIPAL", 10}}));
}

}  // namespace
}  // namespace qv::estoque::teste
