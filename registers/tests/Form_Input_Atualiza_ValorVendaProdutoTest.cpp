// The quick sale-price update on the "db" fixture: the look-up by code, barcode and reference, the
// markup and gross profit written from the cost, the price it replaces, and the refusals.
#include "registers/janelas/Form_Input_Atualiza_ValorVendaProduto.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "registers/PrecoVenda.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::Currency;

// CalculaPrecoVenda needs no database, so these cases run outside the fixture. Markup is the
// profit as a percentage of the cost: 7,50 over 5,00 leaves 2,50, and 2,50 / 5,00 is 50. Selling
// below cost turns both figures negative: 4,00 over 5,00 gives -1 and -20.
TEST(PrecoVendaTest, MarkupAndGrossProfitFollowTheCost) {
  struct Caso {
    const char *novo, *custo, *markup, *lucro;
  };
  const Caso casos[] = {
      {"7,50", "5,00", "50", "2,5"},
      {"10,00", "0", "100", "10"},      // no cost: markup 100 and the whole price is profit
      {"10,00", "3,00", "233,3333", "7"},  // four decimals
      {"4,00", "5,00", "-20", "-1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.novo + std::string("/") + c.custo);
    // The literals use a decimal comma and must parse, since each result is dereferenced on the
    // spot.
    const TPrecoVenda p = CalculaPrecoVenda(*Currency::Parse(c.novo), *Currency::Parse(c.custo));
    EXPECT_EQ(p.preco, *Currency::Parse(c.novo));
    EXPECT_EQ(p.markup, *Currency::Parse(c.markup));
    EXPECT_EQ(p.lucroBruto, *Currency::Parse(c.lucro));
  }
}

class Form_Input_Atualiza_ValorVendaProdutoTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    // A fatal failure or a skip in the base only leaves the base's own SetUp, so it is checked
    // here before the company and network codes are used.
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // CAFE has a cost, so its markup is worked out; ACUCAR costs 0 and takes the no-cost branch.
    // Neither row names its codes, which is why they are read back below.
    Executa({"INSERT INTO produto (pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, pro_ds_codigobarras, "
             "pro_ds_referencia, pro_vl_preco, pro_vl_custo) VALUES "
             "('CAFE', 'S', " + r + ", " + e + ", '7891000100103', 'REF-CAFE', 6.00, 5.00), "
             "('ACUCAR', 'S', " + r + ", " + e + ", '7891000200200', 'REF-ACU', 4.00, 0)"});
    cafe_ = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'CAFE' AND pro_cd_rede = " + r);
    // The external code is what gets typed into the code filter; cafe_ holds the internal key that
    // the data set returns as CODIGO.
    codCafe_ = Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_ds_nome = 'CAFE' AND pro_cd_rede = " + r);
  }
  void TearDown() override {
    // dao_ is empty when SetUp stopped early. A failing delete is swallowed so that the base
    // teardown still runs.
    if (dao_) {
      try {
        Executa({"DELETE FROM produto WHERE pro_cd_rede = " + std::to_string(rede_)});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }
  // Joins price, markup, gross profit and previous price, so one comparison covers the whole
  // update. In SQL a NULL operand makes the whole concatenation NULL, hence the '-' for a product
  // whose price was not replaced yet.
  std::string Gravado(const std::string& nome) {
    return Valor("SELECT pro_vl_preco || '|' || pro_vl_markup || '|' || pro_vl_valorlucrobruto || '|' || "
                 "coalesce(pro_vl_valorvendaanterior::text, '-') FROM produto WHERE pro_ds_nome = '" + nome +
                 "' AND pro_cd_rede = " + std::to_string(rede_));
  }
  // The filter is chosen before Return is pressed, because that key starts the look-up with
  // whichever filter is checked.
  void Digita(TForm_Input_Atualiza_ValorVendaProduto& j, QRadioButton* filtro, const char* texto) {
    filtro->setChecked(true);
    j.edtbtnCodexEanProdutoAtualizaPrecoProduto->setText(QString::fromUtf8(texto));
    QTest::keyClick(j.edtbtnCodexEanProdutoAtualizaPrecoProduto, Qt::Key_Return);
  }
  void NovoPreco(TForm_Input_Atualiza_ValorVendaProduto& j, const char* texto) {
    // Selecting everything first makes the typed digits replace the current value instead of
    // joining it. Real key events are sent so that the editor's own input handling takes part.
    j.edtNovoPreco->setFocus();
    j.edtNovoPreco->selectAll();
    QTest::keyClicks(j.edtNovoPreco, QString::fromUtf8(texto));
  }
  std::string cafe_, codCafe_;
};

TEST_F(Form_Input_Atualiza_ValorVendaProdutoTest, EachFilterFindsTheProductAndTheUpdateWritesItsFigures) {
  auto& j = Abre<TForm_Input_Atualiza_ValorVendaProduto>(560, 300);
  EXPECT_EQ(j.windowTitle().toStdString(), "Atualização Rápida de Preço");
  EXPECT_TRUE(j.rbFiltrarCodigo->isChecked());
  auto& ds = j.cdsAtualizaPrecoProduto;
  // The three filters must reach the same product. The first element spells out std::pair so that
  // the braces after it can be deduced.
  for (auto [filtro, texto] : {std::pair{j.rbFiltrarCodigo, codCafe_.c_str()},
                               {j.rbFiltrarEan, "7891000100103"}, {j.rbFiltrarReferencia, "REF-CAFE"}}) {
    SCOPED_TRACE(texto);
    Digita(j, filtro, texto);
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("CODIGO").AsString(), cafe_);
    EXPECT_EQ(ds.FieldByName("DESCRICAO").AsString(), "CAFE");
    EXPECT_EQ(ds.FieldByName("PRECO").AsCurrency(), Currency::FromInt(6));
    EXPECT_EQ(ds.FieldByName("NOVOPRECO").AsCurrency(), Currency());
    // The window's own focusWidget is asked, which does not depend on the window being the active
    // one.
    EXPECT_EQ(j.focusWidget(), j.edtNovoPreco);
  }
  Foto(j, "atualiza_preco_rapida");

  NovoPreco(j, "7,50");
  // The answer is queued before the click because the question is asked and answered inside it; 0
  // confirms and 1 cancels.
  ui_->answerChoice(0);
  j.btnAtualizaPrecoProduto->click();
  // 7,50 over the cost of 5,00 gives markup 50 and profit 2.5; the 6 is the price just replaced.
  EXPECT_EQ(Gravado("CAFE"), "7.5|50|2.5|6") << Caixas().toStdString();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().caption.toStdString(), "CAFE");
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Deseja realmente atualizar o valor de venda?");
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(j.btnAtualizaPrecoProduto->isEnabled());
  EXPECT_TRUE(j.btnSairAtualizaPrecoProduto->isEnabled());

  // Right after an update the dialog is empty.
  ui_->clear();
  j.btnAtualizaPrecoProduto->click();
  EXPECT_EQ(Caixas().toStdString(), "É necessário selecionar um produto para continuar!|");

  // No cost: markup 100; the typed price keeps four decimals.
  Digita(j, j.rbFiltrarEan, "7891000200200");
  NovoPreco(j, "12,345678");
  ui_->answerChoice(0);
  j.btnAtualizaPrecoProduto->click();
  // 12,345678 is rounded to 12.3457, not cut to 12.3456; with no cost the whole price is profit,
  // and 4 is the seeded price.
  EXPECT_EQ(Gravado("ACUCAR"), "12.3457|100|12.3457|4");
}

TEST_F(Form_Input_Atualiza_ValorVendaProdutoTest, RefusalsWriteNothing) {
  auto& j = Abre<TForm_Input_Atualiza_ValorVendaProduto>(560, 300);
  const std::string antes = Gravado("CAFE");

  // Cancelled at the question.
  Digita(j, j.rbFiltrarCodigo, codCafe_.c_str());
  NovoPreco(j, "9,00");
  ui_->answerChoice(1);
  j.btnAtualizaPrecoProduto->click();
  EXPECT_EQ(Gravado("CAFE"), antes);
  EXPECT_EQ(j.cdsAtualizaPrecoProduto.RecordCount(), 1) << "a cancelled question keeps the product";

  // A price of 0 would sell for nothing: refused, and the dialog is emptied as after any update.
  NovoPreco(j, "0");
  // The earlier question is cleared so that the text looked for below can only come from this
  // click.
  ui_->clear();
  ui_->answerChoice(0);
  j.btnAtualizaPrecoProduto->click();
  EXPECT_EQ(Gravado("CAFE"), antes);
  EXPECT_NE(Caixas().indexOf(QStringLiteral("O novo valor de venda deve ser maior que zero!")), -1)
      << Caixas().toStdString();
  EXPECT_TRUE(j.cdsAtualizaPrecoProduto.IsEmpty());
  EXPECT_TRUE(j.btnAtualizaPrecoProduto->isEnabled());

  // A barcode of no product opens the search; closed without a choice, the dialog stays empty.
  bool abriu = false;
  QTimer relogio;
  // The search opens inside the Return key press, which comes back only once the dialog closes.
  // The timer therefore starts beforehand and its ticks are served by the dialog's event loop; it
  // stops itself before cancelling so that it acts once.
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TForm_Pesquisa_Produto*>(w); d && d->isVisible()) {
        relogio.stop();
        abriu = true;
        d->btnCancelarClick();
      }
  });
  relogio.start(20);
  Digita(j, j.rbFiltrarEan, "0000000000000");
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(j.cdsAtualizaPrecoProduto.IsEmpty());

  // Enter on an empty filter empties the dialog.
  Digita(j, j.rbFiltrarCodigo, codCafe_.c_str());
  // The product must be loaded again first, otherwise the empty data set below would prove
  // nothing.
  ASSERT_EQ(j.cdsAtualizaPrecoProduto.RecordCount(), 1);
  Digita(j, j.rbFiltrarCodigo, "");
  EXPECT_TRUE(j.cdsAtualizaPrecoProduto.IsEmpty());
}

}  // namespace
}  // namespace qv::registers
