// The instalment window of a new receivable title against the real server, with screenshots.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

#include "core/gui/APIJanelas.h"
#include "finance/janelas/Form_Financeiro_Renegociar_Titulo.h"
#include "finance/janelas/Form_ParcelamentoTituloReceber.h"
#include <QLineEdit>
#include <QSpinBox>
#include "finance/janelas/Form_SerieTitulos.h"
#include <QComboBox>
#include "finance/receber/Parcelamento.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

// These tests call the windows' handlers directly and read back the grid, the recorded message
// boxes and the database, so the screen and the stored rows are checked together.
class JanelasReceberTest : public ReceberDbTest {
 protected:
  // A skip in the base SetUp only returns from that function, so it must be tested here before
  // going on. The screenshot directory has to exist before a test saves a picture.
  void SetUp() override {
    ReceberDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
  static void Foto(QWidget& w, const char* nome) { FotoJanela(w, nome); }
};

TEST_F(JanelasReceberTest, InstalmentsShowWhatIsLeftAndAreWrittenOnlyWhenTheyAddUp) {
  const auto pessoa = NovaPessoa("JOANA PEREIRA");
  TTituloReceber t;
  // The title is read from a real row and the row is then deleted. `t` keeps its fields in memory,
  // so the later counts and listings see only what the window writes.
  ASSERT_TRUE(t.Read(std::to_string(NovoTitulo(pessoa, "100", "4512"))));
  Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + E()});
  t.SetCampo("NUMPARCELAS", 3);
  t.SetCampo("VENCIMENTO", qv::data::Date(2025, 1, 10));
  TForm_ParcelamentoTituloReceber j;
  j.GeraParcelas(t, false);
  j.show();
  auto* g = j.Grade();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->item(2, 0)->text().toStdString(), "4512-3/3");
  // 30 days after the title's own due date of 10/01/2025, not the same day of the next month.
  EXPECT_EQ(g->item(1, 1)->text().toStdString(), "09/02/2025");
  // 100 / 3 does not divide evenly: two instalments get 33.33 and the last takes the odd cent, so
  // nothing is left over.
  EXPECT_EQ(g->item(2, 2)->text().toStdString(), "33,34");
  EXPECT_EQ(j.ValorRestante(), QStringLiteral("R$ 0,00"));
  // Editing a cell must refresh the remainder without any other call: 100 - (30.00 + 33.33 +
  // 33.34) = 3.33.
  g->item(0, 2)->setText(QStringLiteral("30,00"));
  EXPECT_EQ(j.ValorRestante(), QStringLiteral("R$ 3,33"));
  Foto(j, "parcelamento_titulo_receber.png");
  j.resize(1024, 640);
  Foto(j, "parcelamento_titulo_receber_1024x640.png");
  j.cxButton1Click();
  // Stops the test here if no box was shown, because the next line dereferences it.
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Erro ao gravar\nValor dos títulos difere do valor total");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + E()), "0");
  // The refusal leaves the window and its grid in use, so correcting the cell and confirming again
  // is enough.
  g->item(0, 2)->setText(QStringLiteral("33,33"));
  j.cxButton1Click();
  EXPECT_EQ(j.RespostaForm, qv::core::TRespostaForm::rfConfirma);
  EXPECT_EQ(Linhas("SELECT tre_ds_numero_titulo || ' ' || tre_vl_titulo_receber::numeric(9,2) FROM titulo_receber "
                   "WHERE tre_cd_empresa = " + E() + " ORDER BY tre_cd_parcela"),
            "4512-1/3 33.33\n4512-2/3 33.33\n4512-3/3 33.34");
}

TEST_F(JanelasReceberTest, MonthlyFeesAreGeneratedMarkedAndWrittenForTheMarkedRows) {
  NovoCliente("BRUNO ALVES", 77, 5, "80", 0, 0, "0");
  NovoCliente("D'AVILA", 1234, 31, "1234.5", 0, 0, "0");
  TForm_Cadastro_MensalidadeTituloReceber j;
  j.show();
  j.Confirmar();  // nothing generated yet
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Sem mensalidades para continuar!");
  // The month can be typed, so a misspelt name has to be rejected by Gerar instead of falling back
  // to some month.
  j.Mes()->setEditText(QStringLiteral("Abrill"));
  j.Gerar();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Mês inválido para gerar mensalidades!");
  // The list counts from zero, so index 3 is April, month 4 in the expected number below.
  j.Mes()->setCurrentIndex(3);  // "Abril"
  j.Mes()->setEditText(QStringLiteral("Abril"));
  j.Gerar();
  // An ASSERT, because the rows are indexed below. Both clients come marked from the start.
  ASSERT_EQ(j.Grade()->rowCount(), 2);
  EXPECT_EQ(j.QtdSelecionados(), 2);
  EXPECT_EQ(j.Grade()->item(1, 2)->text().toStdString(), "D'AVILA");
  FotoJanela(j, "mensalidades.png");
  j.resize(1024, 640);
  FotoJanela(j, "mensalidades_1024x640.png");
  j.DesmarcarTodos();
  EXPECT_EQ(j.QtdSelecionados(), 0);
  // Column 0 holds the check mark and column 2 the name, so only D'AVILA is marked again and a
  // single title may be written.
  j.Grade()->item(1, 0)->setCheckState(Qt::Checked);
  // The answer has to be prepared before Confirmar, which asks its question and finishes within
  // the call.
  ui_->answer(true);
  j.Confirmar();
  EXPECT_EQ(j.RespostaForm, qv::core::TRespostaForm::rfConfirma);
  // The window works from today's date, so the year is computed with AnoMensalidade; a fixed year
  // would make the test expire.
  EXPECT_EQ(Linhas("SELECT tre_ds_numero_titulo || ' ' || tre_vl_titulo_receber::numeric(9,2) FROM titulo_receber "
                   "WHERE tre_cd_empresa = " + E()),
            "1234-04/" + std::to_string(receber::AnoMensalidade(4, qv::data::Date::Hoje())) + " 1234.50");
}

// The second window repeats the same month to show that the check is made on confirming, not while
// the list is built.
TEST_F(JanelasReceberTest, AnnuitiesSkipClientsAlreadyGenerated) {
  NovoCliente("CARLA", 10, 0, "0", 3, 10, "50");
  TForm_Cadastro_Anuidade_Titulo_Receber j;
  j.show();
  // CARLA's annuity month is 3, so February finds nobody and the window must say so.
  j.Mes()->setCurrentIndex(1);  // "Fevereiro": nobody
  j.Gerar();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Nenhum cliente encontrado com a opção de gerar anuidade para o mês de vencimento selecionado.");
  j.Mes()->setCurrentIndex(2);  // "Março"
  j.Gerar();
  ASSERT_EQ(j.Grade()->rowCount(), 1);
  FotoJanela(j, "anuidades.png");
  j.resize(1024, 640);
  FotoJanela(j, "anuidades_1024x640.png");
  ui_->answer(true);
  j.Confirmar();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Títulos da anuidade incluídos com sucesso!");
  // One client gives twelve titles, told apart from other documents by type "U".
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_fl_tipodocumento = 'U' AND tre_cd_empresa = " + E()),
            "12");
  TForm_Cadastro_Anuidade_Titulo_Receber outra;
  // The client is listed again even though her titles exist; the refusal comes only from
  // Confirmar.
  outra.Mes()->setCurrentIndex(2);
  outra.Gerar();
  ui_->answer(true);
  outra.Confirmar();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Os clientes foram desmarcados. Anuidade já gerada anteriormente!");
  // After the refusal the mark is gone from the grid too, and the window does not report a
  // confirmation.
  EXPECT_EQ(outra.QtdSelecionados(), 0);
  EXPECT_NE(outra.RespostaForm, qv::core::TRespostaForm::rfConfirma);
}

TEST_F(JanelasReceberTest, RenegotiationAddsTheSurchargeAndReplacesTheOpenTitles) {
  const auto pessoa = NovaPessoa("MARCOS LIMA");
  const auto a = NovoTitulo(pessoa, "600", "501"), b = NovoTitulo(pessoa, "400", "502");
  TForm_Financeiro_Renegociar_Titulo j;
  // The caller fills these fields before FormShow, and the labels are checked against them. The
  // total with interest and fine is given ready-made, 1000 + 15 + 5 = 1020, so the caller must
  // keep the four amounts consistent.
  j.CodCliente = pessoa;
  j.NomeCliente = "MARCOS LIMA";
  j.Titulos = {a, b};
  j.TotalTitulos = *qv::data::Currency::Parse("1000");
  j.TotalJuros = *qv::data::Currency::Parse("15");
  j.TotalMulta = *qv::data::Currency::Parse("5");
  j.TotalTitulosComJurosMulta = *qv::data::Currency::Parse("1020");
  j.FormShow();
  j.show();
  std::string totais;
  // The labels are found by object name. A renamed one is skipped, which leaves the text short and
  // fails the comparison instead of dereferencing null.
  for (const char* nome : {"lblCliente", "lblTotalComMultaJuros", "lblTotalTitulos", "lblMulta", "lblJuros"})
    if (auto* l = j.findChild<QLabel*>(QString::fromLatin1(nome))) totais += l->text().toStdString() + " | ";
  EXPECT_EQ(totais, "MARCOS LIMA | R$ 1.020,00 | R$ 1.000,00 | R$ 5,00 | R$ 15,00 | ");
  // The named groups still fit the smallest screen the program is laid out for.
  EXPECT_LE(j.minimumSizeHint().width(), 1024);
  EXPECT_LE(j.minimumSizeHint().height(), 640);
  // The titles being renegotiated: number, description, dates and value of each.
  ASSERT_EQ(j.GradeTitulos()->rowCount(), 2);
  EXPECT_EQ(j.GradeTitulos()->columnCount(), 6);
  EXPECT_EQ(j.GradeTitulos()->item(0, 1)->text().toStdString() + " " + j.GradeTitulos()->item(0, 5)->text().toStdString(),
            Valor("SELECT tre_ds_numero_titulo FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(a)) +
                " R$ 600,00");
  // The percentage applies to the titles alone: 1000 + 20% = 1200. Taken on the total with
  // interest and fine it would give 1224.
  j.EdtAcrescimo()->setText(QStringLiteral("20%"));
  j.CalculaAcrescimo();
  EXPECT_EQ(j.TotalRenegociacao(), QStringLiteral("R$ 1.200,00"));
  // Without the percent sign it is an amount, and the field is rewritten as money. The result,
  // 1000 + 20, merely equals the 1020 of the total with interest and fine; the 20% case is what
  // tells the two bases apart.
  j.EdtAcrescimo()->setText(QStringLiteral("20"));
  j.CalculaAcrescimo();
  EXPECT_EQ(j.EdtAcrescimo()->text(), QStringLiteral("20,00"));
  EXPECT_EQ(j.TotalRenegociacao(), QStringLiteral("R$ 1.020,00"));
  // 1020 over three instalments gives 340.00 each, the value put back in the grid further down.
  j.Parcelas()->setValue(3);
  FotoJanela(j, "renegociar_titulos_dados.png");
  j.GeraParcelasRenegociacao();
  ASSERT_EQ(j.Grade()->rowCount(), 3);
  // Number, description, due date, instalment, of how many, value.
  ASSERT_EQ(j.Grade()->columnCount(), 6);
  constexpr int kValor = 5;
  EXPECT_EQ(j.Grade()->item(2, 0)->text().toStdString(), "RENEG.-3/3");
  EXPECT_EQ(j.Grade()->item(2, 3)->text().toStdString() + "/" + j.Grade()->item(2, 4)->text().toStdString(), "3/3");
  EXPECT_EQ(j.Grade()->item(2, 1)->text().toStdString(), "RENEGOCIAÇÃO DE TÍTULOS CLIENTE: MARCOS LIMA");
  EXPECT_EQ(j.TotalParcelas(), QStringLiteral("R$ 1.020,00"));
  j.resize(1024, 640);
  FotoJanela(j, "renegociar_titulos_parcelas_1024x640.png");
  // One cent more makes the instalments 1020.01 against 1020.00, and even that must stop the
  // renegotiation.
  j.Grade()->item(0, kValor)->setText(QStringLiteral("340,01"));
  j.Renegociar();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Valor da renegociação difere do somatório das parcelas. Favor verificar!");
  j.Grade()->item(0, kValor)->setText(QStringLiteral("340,00"));
  ui_->answer(true);
  j.Renegociar();
  EXPECT_TRUE(j.Renegociado);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Títulos negociados com sucesso!");
  // In key order the two old titles come first, written off, followed by the three new open ones.
  // Had the refused attempt written anything, the string would be longer.
  EXPECT_EQ(Valor("SELECT string_agg(tre_fl_status, '' ORDER BY tre_cd_titulo_receber) FROM titulo_receber WHERE "
                  "tre_cd_empresa = " + E()),
            "BBAAA");
}

}  // namespace
}  // namespace qv::finance::teste
