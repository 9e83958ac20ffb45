// The payment-term window: the new term's defaults, the form and rule that show the instalment
// fields, the one default per form and kind, the stored normal form, the hint and a screenshot.
#include "registers/janelas/Form_Cadastro_Prazo.h"

#include <QGroupBox>

#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using qv::core::Variant;
using qv::data::Date;

// Fixture for the payment-term window. Tests set fields through the window's own dataset, so the
// window reacts as it would to typing, and then read either what is visible or what the table
// holds.
class Form_Cadastro_PrazoTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that call, so it is checked here
    // before SQL runs without a ready database.
    if (HasFatalFailure() || IsSkipped()) return;
    // The keys are fixed because the tests name forms of payment by number; rows that already
    // exist are left alone.
    Executa({"INSERT INTO formapagamento (for_cd_formapagamento, for_ds_descricao) VALUES (1, 'DINHEIRO'), "
             "(2, 'CHEQUE'), (3, 'CARTAO DEBITO'), (4, 'BOLETO'), (5, 'CARTAO CREDITO') ON CONFLICT DO NOTHING"});
  }
  // Asks whether the widget would show once the window itself is shown, so a hidden parent also
  // gives false. A name that finds no widget gives false as well.
  bool Visivel(TForm_Cadastro_Prazo& j, const char* nome) {
    auto* w = j.findChild<QWidget*>(QString::fromLatin1(nome));
    return w && w->isVisibleTo(&j);
  }
  void Campo(TForm_Cadastro_Prazo& j, const char* campo, Variant v) { j.cdsDados.FieldByName(campo).SetValue(v); }
  // Casting to text and replacing null with the word NULL lets a test tell an empty column from a
  // stored 0. The description must be unique within the company.
  std::string Gravado(const std::string& descricao, const char* coluna) {
    return Valor(std::string("SELECT COALESCE(") + coluna + "::text, 'NULL') FROM prazo WHERE pra_ds_descricao = '" +
                 descricao + "' AND pra_cd_empresa = " + std::to_string(empresa_));
  }
};

TEST_F(Form_Cadastro_PrazoTest, ANewTermStartsAsOneInstalmentFromTheIssueDate) {
  auto& j = Abre<TForm_Cadastro_Prazo>();
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(j.cdsDados.FieldByName("CODFORMAPAGAMENTO").AsInteger(), 4);
  EXPECT_EQ(j.cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("PARCELASPERMITIDAS").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("PREVISAOPRIMEIRA").AsInteger(), 0);
  EXPECT_EQ(j.cdsDados.FieldByName("PADRAO").AsString(), "N");
  EXPECT_TRUE(Visivel(j, "gbParcelas"));
  EXPECT_FALSE(Visivel(j, "rgAvistaAprazo"));
  EXPECT_TRUE(Visivel(j, "edtDiasPrimeira"));
  EXPECT_FALSE(Visivel(j, "edtDiasPrazo")) << "one instalment has no interval";
  EXPECT_FALSE(Visivel(j, "edtDiaMesEspecifico"));

  // The form, the kind, the count and the rule decide what shows.
  struct Caso {
    int forma, aPrazo, parcelas, regra;
    bool grupo, intervalo, primeira, diaMes;
  };
  // All cases run on the same unsaved record, so each one starts from the values the last one
  // left. With form 5, three instalments and rule 1, the interval and the fixed day show and the
  // days to the first are hidden; with one instalment the interval goes too.
  for (const Caso& c : {Caso{2, 1, 3, 0, false, false, false, false}, Caso{1, 0, 1, 0, false, false, false, false},
                        Caso{5, 1, 3, 1, true, true, false, true}, Caso{4, 1, 1, 1, true, false, false, true}}) {
    SCOPED_TRACE(c.forma);
    Campo(j, "CODFORMAPAGAMENTO", c.forma);
    // The test does not write this field: its value has to follow from the form just set, 0 for
    // form 1 and 1 for forms 2, 4 and 5.
    EXPECT_EQ(j.cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), c.aPrazo);
    Campo(j, "PARCELASPERMITIDAS", c.parcelas);
    Campo(j, "PREVISAOPRIMEIRA", c.regra);
    EXPECT_EQ(Visivel(j, "gbParcelas"), c.grupo);
    EXPECT_EQ(Visivel(j, "edtDiasPrazo"), c.intervalo);
    EXPECT_EQ(Visivel(j, "edtDiasPrimeira"), c.primeira);
    EXPECT_EQ(Visivel(j, "edtDiaMesEspecifico"), c.diaMes);
  }
}

// Each term is given values its kind does not use, and the stored row shows which of them saving
// dropped. The second and third terms keep the default form 4.
TEST_F(Form_Cadastro_PrazoTest, SavedTermsKeepOnlyTheFieldsTheirKindUses) {
  auto& j = Abre<TForm_Cadastro_Prazo>();
  j.BT_INSERIRClick();
  Campo(j, "DESCRICAO", "A VISTA");
  Campo(j, "CODFORMAPAGAMENTO", 1);
  Campo(j, "DIASPRAZO", 30);
  Campo(j, "DIAMESPESPECIFICO", 10);
  j.btnSalvarClick();
  EXPECT_EQ(Gravado("A VISTA", "pra_cd_parcelaspermitidas"), "NULL") << Caixas().toStdString();
  EXPECT_EQ(Gravado("A VISTA", "pra_cd_diasprazo"), "NULL");
  EXPECT_EQ(Gravado("A VISTA", "pra_cd_diamesespecifico"), "NULL");

  j.BT_INSERIRClick();
  Campo(j, "DESCRICAO", "UMA PARCELA");
  Campo(j, "DIASPRAZO", 30);
  Campo(j, "DIASPRIMEIRA", 15);
  Campo(j, "DIAMESPESPECIFICO", 10);
  j.btnSalvarClick();
  EXPECT_EQ(Gravado("UMA PARCELA", "pra_cd_diasprazo"), "NULL");
  EXPECT_EQ(Gravado("UMA PARCELA", "pra_cd_diamesespecifico"), "NULL");
  EXPECT_EQ(Gravado("UMA PARCELA", "pra_cd_diasprimeira"), "15");

  j.BT_INSERIRClick();
  Campo(j, "DESCRICAO", "DIA FIXO");
  Campo(j, "PARCELASPERMITIDAS", 3);
  Campo(j, "PREVISAOPRIMEIRA", 1);
  Campo(j, "DIASPRIMEIRA", 15);
  Campo(j, "DIAMESPESPECIFICO", 10);
  Campo(j, "DIASPRAZO", 30);
  j.btnSalvarClick();
  // Under the fixed-day rule the typed 15 is stored as 0, not as null like the other unused
  // fields.
  EXPECT_EQ(Gravado("DIA FIXO", "pra_cd_diasprimeira"), "0");
  EXPECT_EQ(Gravado("DIA FIXO", "pra_cd_diamesespecifico"), "10");
  EXPECT_EQ(Gravado("DIA FIXO", "pra_cd_diasprazo"), "30");
}

TEST_F(Form_Cadastro_PrazoTest, ASecondDefaultIsRefusedWithTheFirstsNameAndLeavingOneIsAsked) {
  NovoPrazo("BOLETO 30", 4, 1, "S");
  auto& j = Abre<TForm_Cadastro_Prazo>();
  j.BT_INSERIRClick();
  Campo(j, "DESCRICAO", "BOLETO 60");
  Campo(j, "PADRAO", "S");
  // A new term already has form 4 and kind 1, the same pair as the stored default, so marking it
  // as default is enough to collide.
  j.btnSalvarClick();
  EXPECT_TRUE(j.Incluindo) << "stays in edit";
  EXPECT_EQ(Conta("prazo WHERE pra_cd_empresa = " + std::to_string(empresa_)), 1);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Já existe um prazo marcado como padrão para essa forma e tipo de pagamento \n"
            "Favor desmarcar a opção do prazo abaixo:\nDescrição: BOLETO 30");
  // Another form of payment may have its own default.
  Campo(j, "CODFORMAPAGAMENTO", 5);
  j.btnSalvarClick();
  EXPECT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Gravado("BOLETO 60", "pra_fl_padrao"), "S");

  // Leaving the default: "no" saves nothing, "yes" saves.
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("BOLETO 60")}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("PADRAOTEXTO").AsString(), "SIM");
  j.BT_EDITARClick();
  Campo(j, "PADRAO", "N");
  // The answer is queued before the save because the question is put during that call. After "no"
  // the record is still in edit with PADRAO at N, so the second save needs no new edit.
  ui_->answer(false);
  j.btnSalvarClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Deseja realmente desmarcar padrão para este prazo ?");
  EXPECT_EQ(Gravado("BOLETO 60", "pra_fl_padrao"), "S");
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_EQ(Gravado("BOLETO 60", "pra_fl_padrao"), "N");
}

TEST(Form_Cadastro_Prazo, TheHintCountsItsExampleFromToday) {
  // 18/12/2026 plus 15 days is 02/01/2027; steps of 30 days then give 01/02 and 03/03.
  const std::string regra0 = TForm_Cadastro_Prazo::HintPrevisaoPrimeira(0, Date(2026, 12, 18));
  EXPECT_NE(regra0.find("documento emitido dia 18/12/2026 com \n 15 \"Dias primeira\""), std::string::npos);
  EXPECT_NE(regra0.find("primeira parcela 02/01/2027 e a data das próximas serão 01/02/2027, 03/03/2027."),
            std::string::npos);
  struct Caso {
    Date hoje;
    const char* datas;
  };
  // Rule 1 takes the next day 5 strictly after today, then steps of 15 days. On 4 March that is
  // 05/03, followed by 20/03 and 04/04; on 5 March itself it moves on to 05/04.
  for (const Caso& c : {Caso{Date(2026, 12, 18), "será 05/01/2027 e a data das próximas serão 20/01/2027, 04/02/2027."},
                        Caso{Date(2026, 3, 4), "será 05/03/2026 e a data das próximas serão 20/03/2026, 04/04/2026."},
                        Caso{Date(2026, 3, 5), "será 05/04/2026 e a data das próximas serão 20/04/2026, 05/05/2026."}}) {
    const std::string t = TForm_Cadastro_Prazo::HintPrevisaoPrimeira(1, c.hoje);
    EXPECT_NE(t.find(c.datas), std::string::npos) << t;
  }
}

TEST_F(Form_Cadastro_PrazoTest, Screenshots) {
  NovoPrazo("BOLETO 30/60/90", 4, 1, "S");
  NovoPrazo("A VISTA", 1, 0);
  auto& j = Abre<TForm_Cadastro_Prazo>();
  j.ExibeAbaPesquisa(true);
  Foto(j, "cadastro_prazos_pesquisa");
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("BOLETO 30/60/90")}));
  j.BT_EDITARClick();
  Campo(j, "PARCELASPERMITIDAS", 3);
  // Three instalments are set first so that the picture can include the interval field, which a
  // single instalment hides.
  Foto(j, "cadastro_prazos_dados");
  ui_->answer(true);
  j.btnCancelarClick();
}

}  // namespace
}  // namespace qv::registers
