// The promotion register on the "db" fixture: the overlap table against stored promotions, the
// value and percentage checks in their order, the clone, and the promotional value of the list.
#include "registers/janelas/Form_Cadastro_Preco_Promocional.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "registers/tests/JanelasTeste.h"
#include "platform/text/Numero.h"

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::Date;
using qv::data::Time;

// Days of March 2026, first and last, then the daily window from h1:m1 to h2:m2. The end may be
// earlier than the start, as in 22:00 to 02:00, which runs past midnight.
struct Periodo {
  int d1, d2, h1, m1, h2, m2;
};

// Fixture with two products of known price. Grava puts a promotion straight into the table, Digita
// types one into the window, and Promocoes tells whether a save added a row.
class Form_Cadastro_Preco_PromocionalTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Executa({"INSERT INTO produto (pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, pro_vl_preco, pro_vl_custo) "
             "VALUES ('CAFE', 'S', " + r + ", " + e + ", 100.00, 50), ('SUCO', 'S', " + r + ", " + e + ", 9.99, 5)"});
    // The table numbers the products, so their keys are read back. The external code is kept as
    // well, because that is what Digita enters in the product search.
    cafe_ = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'CAFE' AND pro_cd_rede = " + r);
    codCafe_ = Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_ds_nome = 'CAFE' AND pro_cd_rede = " + r);
    suco_ = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SUCO' AND pro_cd_rede = " + r);
  }
  // Promotions go before the products they point to. Errors are swallowed so that the base
  // TearDown still runs, and nothing is deleted when there is no database access object.
  void TearDown() override {
    if (dao_) {
      const std::string r = std::to_string(rede_);
      try {
        Executa({"DELETE FROM produto_precopromocional WHERE ppr_cd_rede = " + r,
                 "DELETE FROM produto WHERE pro_cd_rede = " + r});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }

  static std::string Hora(int h, int m) {
    char b[6];
    std::snprintf(b, sizeof b, "%02d:%02d", h, m);
    return b;
  }
  // Bypasses the window's checks, so a case can store whatever period it needs. With percentual
  // "S", valor is a percentage rather than a price.
  void Grava(const std::string& produto, Periodo p, double valor, const char* percentual) {
    Executa({"INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, "
             "prp_vl_valor, prp_fl_descpercentpromocional, prp_tm_horainiciopromocao, prp_tm_horafinalpromocao, "
             "prp_cd_empresa, ppr_cd_rede) VALUES (" + produto + ", '2026-03-" + std::to_string(p.d1) + "', '2026-03-" +
             std::to_string(p.d2) + "', " + qv::text::NumeroGeral(valor) + ", '" + percentual + "', '" + Hora(p.h1, p.m1) +
             "', '" + Hora(p.h2, p.m2) + "', " + std::to_string(empresa_) + ", " + std::to_string(rede_) + ")"});
  }
  int Promocoes() {
    return std::stoi(Valor("SELECT count(*) FROM produto_precopromocional WHERE ppr_cd_rede = " + std::to_string(rede_)));
  }
  // A new promotion of CAFE typed in the window: the period, then a value or a percentage.
  void Digita(TForm_Cadastro_Preco_Promocional& j, Periodo p, bool percentual, const char* valor) {
    j.NovaPromocao();
    j.edtbtnCodexProduto->setText(QString::fromStdString(codCafe_));
    j.PesquisaProduto(j.edtbtnCodexProduto->text(), false);
    auto& d = j.cdsDados;
    d.FieldByName("DATAINICIO").SetValue(Variant(Date(2026, 3, p.d1)));
    d.FieldByName("DATAFINAL").SetValue(Variant(Date(2026, 3, p.d2)));
    d.FieldByName("HORAINICIO").SetValue(Variant(Time(p.h1, p.m1)));
    d.FieldByName("HORAFIM").SetValue(Variant(Time(p.h2, p.m2)));
    // click() runs the box's click handling, which setChecked() would not. It also toggles, so it
    // is used only when the state differs from the one wanted.
    if (percentual != j.cbDescPercentPromocional->isChecked()) j.cbDescPercentPromocional->click();
    if (percentual) {
      j.edtPercDescPromocional->setText(QString::fromUtf8(valor));
    } else {
      // Text that cannot be read as a number becomes 0, the value the window refuses as not filled
      // in.
      d.FieldByName("VALORPROMOCIONAL").SetValue(Variant(qv::text::LeNumero(valor).value_or(0)));
    }
  }
  std::string cafe_, codCafe_, suco_;
};

TEST_F(Form_Cadastro_Preco_PromocionalTest, SavingFollowsTheOverlapAndValueRules) {
  auto& j = Abre<TForm_Cadastro_Preco_Promocional>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Preço Promocional");
  struct Caso {
    const char* nome;
    Periodo gravado;
    Periodo novo;
    bool percentual;
    const char* valor;
    int respostas;          // -1: no question expected; 0/1: the answer to it
    const char* mensagem;   // nullptr: saved
  };
  // A clash needs both the days and the hours to meet. Days 15 to 25 share 15 to 20 with the
  // stored 10 to 20, and 09:00 to 12:00 lies within 08:00 to 18:00, so the first case is refused;
  // 19:00 to 22:00 on the same days is accepted. A stored 22:00 to 02:00 meets 01:00 to 05:00
  // between 01:00 and 02:00. The value cases use days apart from the stored 1 to 2, so only the
  // value rule decides.
  const Caso casos[] = {
      {"first day and start inside", {10, 20, 8, 0, 18, 0}, {15, 25, 9, 0, 12, 0}, false, "50", -1,
       "Período já lançado em um valor promocional!"},
      {"days after", {10, 20, 8, 0, 18, 0}, {21, 25, 0, 0, 23, 59}, false, "50", -1, nullptr},
      {"other hours", {10, 20, 8, 0, 18, 0}, {15, 25, 19, 0, 22, 0}, false, "50", -1, nullptr},
      {"holds the stored one whole", {10, 20, 0, 0, 23, 59}, {5, 25, 0, 0, 23, 59}, false, "50", -1,
       "Período já lançado em um valor promocional!"},
      {"stored window past midnight", {10, 20, 22, 0, 2, 0}, {10, 20, 1, 0, 5, 0}, false, "50", -1,
       "Período já lançado em um valor promocional!"},
      {"percentage 100", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, true, "100", -1,
       "Desconto promocional deve ser menor que 100%!"},
      {"percentage 0", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, true, "0", -1, "Preencha o desconto promocional!"},
      {"percentage 99,99", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, true, "99,99", -1, nullptr},
      {"value 0", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, false, "0", -1, "Preencha o valor promocional!"},
      {"value equal to the price", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, false, "100", -1, nullptr},
      {"one cent above, declined", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, false, "100.01", 0,
       "Preço promocional maior que preço atual do produto\nDeseja realmente incluir?"},
      {"one cent above, accepted", {1, 2, 0, 0, 1, 0}, {10, 12, 0, 0, 23, 59}, false, "100.01", 1, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from exactly one stored promotion, so the count afterwards is 1 when
    // refused and 2 when saved.
    Executa({"DELETE FROM produto_precopromocional WHERE ppr_cd_rede = " + std::to_string(rede_)});
    Grava(cafe_, c.gravado, 10, "N");
    ui_->clear();
    Digita(j, c.novo, c.percentual, c.valor);
    // An answer is queued only where a question is expected.
    if (c.respostas >= 0) ui_->answer(c.respostas == 1);
    j.SalvarPromocao();
    EXPECT_EQ(Promocoes(), c.mensagem ? 1 : 2) << Caixas().toStdString();
    if (c.mensagem) {
      ASSERT_NE(ui_->lastBox(), nullptr);
      EXPECT_EQ(ui_->lastBox()->text.toStdString(), c.mensagem);
      EXPECT_TRUE(j.Incluindo) << "a refused save keeps the typed promotion";
      // The refused promotion is dropped and the insert state cleared, because the next case types
      // into the same window.
      j.CancelaEdicao();
      j.Incluindo = false;
    } else {
      EXPECT_FALSE(j.Incluindo);
    }
  }
  // The stored promotion has the value 10, so the filter leaves only the row saved by the last
  // case, the accepted 100.01.
  EXPECT_EQ(Valor("SELECT prp_vl_valor || prp_fl_descpercentpromocional FROM produto_precopromocional WHERE "
                  "ppr_cd_rede = " + std::to_string(rede_) + " AND prp_vl_valor > 10"),
            "100.01N");

  // Without a product.
  ui_->clear();
  // A value is filled in so that the missing product is the only thing left to refuse.
  j.NovaPromocao();
  j.cdsDados.FieldByName("VALORPROMOCIONAL").SetValue(Variant(5.0));
  j.SalvarPromocao();
  EXPECT_EQ(Caixas().toStdString(), "Nenhum produto filtrado para preço promocional!|");
}

TEST_F(Form_Cadastro_Preco_PromocionalTest, TheListShowsThePromotionalValueAndACloneIsRefusedUnchanged) {
  Grava(suco_, {1, 28, 0, 0, 23, 59}, 10, "S");
  Grava(cafe_, {1, 28, 8, 0, 18, 0}, 99.99, "S");
  auto& j = Abre<TForm_Cadastro_Preco_Promocional>();
  // With the date filter off, the list does not depend on the dates it would filter by.
  j.cbFiltrarData->setChecked(false);
  ASSERT_TRUE(j.Pesquisar());
  std::map<std::string, std::string> calculado;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
    calculado[j.cdsPesquisa.FieldByName("DESCRICAOPRODUTO").AsString()] =
        j.cdsPesquisa.FieldByName("VALORCALCULADO").AsString();
  // 99.99% off 100.00 leaves 0.01; 10% off 9.99 is 8.991, shown as 8.99.
  EXPECT_EQ(calculado, (std::map<std::string, std::string>{{"CAFE", "0.01"}, {"SUCO", "8.99"}}));
  Foto(j, "preco_promocional");

  // The product filter needs a product.
  j.cbFiltrarProduto->setChecked(true);
  ui_->clear();
  EXPECT_FALSE(j.Pesquisar());
  EXPECT_EQ(Caixas().toStdString(), "Informe o produto!|");
  j.cbFiltrarProduto->setChecked(false);
  ASSERT_TRUE(j.Pesquisar());

  // A clone saved as it came meets its own original.
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAOPRODUTO", {Variant("CAFE")}));
  // The clone is taken from the row Locate has just made current, so the search must come first.
  j.ClonarPromocao();
  EXPECT_TRUE(j.Incluindo);
  EXPECT_TRUE(j.cbDescPercentPromocional->isChecked());
  EXPECT_EQ(j.edtPercDescPromocional->text().toStdString(), "99,99");
  Foto(j, "preco_promocional_dados");
  ui_->clear();
  j.SalvarPromocao();
  EXPECT_EQ(Caixas().toStdString(), "Período já lançado em um valor promocional!|");
  EXPECT_EQ(Promocoes(), 2);
  // Moved to other days it is saved as a new promotion.
  j.cdsDados.FieldByName("DATAINICIO").SetValue(Variant(Date(2026, 4, 1)));
  // The refused save left the clone in edit, so changing its two dates is enough to save it.
  j.cdsDados.FieldByName("DATAFINAL").SetValue(Variant(Date(2026, 4, 5)));
  j.SalvarPromocao();
  EXPECT_EQ(Promocoes(), 3);
  // The percentage and its flag must come through the clone unchanged, with only the period moved.
  EXPECT_EQ(Valor("SELECT prp_vl_valor || prp_fl_descpercentpromocional FROM produto_precopromocional WHERE "
                  "prp_dt_iniciopromocao = '2026-04-01' AND ppr_cd_rede = " + std::to_string(rede_)),
            "99.99S");
}

}  // namespace
}  // namespace qv::registers
