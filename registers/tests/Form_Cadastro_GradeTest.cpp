// The grid register on the "db" fixture: values typed one after another in the values panel,
// their required fields, a grid refused without values, and the values list of the search.
#include "registers/janelas/Form_Cadastro_Grade.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using namespace qv::core;

class Form_Cadastro_GradeTest : public teste::JanelasDbTest {
 protected:
  void TearDown() override {
    if (dao_) {
      // Each network's grids through its own session: another's are not there to delete.
      for (auto rede : {rede_, rede_ + 1}) {
        const std::string r = std::to_string(rede);
        auto troca = rede == rede_ ? nullptr : TrocaRede(rede);
        try {
          Executa({"DELETE FROM grade_item WHERE gri_cd_grade IN (SELECT gra_cd_gra FROM grade WHERE gra_cd_rede = " +
                       r + ")",
                   "DELETE FROM grade WHERE gra_cd_rede = " + r});
        } catch (...) {
        }
      }
    }
    JanelasDbTest::TearDown();
  }
  static void Digita(TForm_Cadastro_Grade& j, const char* nome, const char* texto) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
    e->setText(QString::fromUtf8(texto));
    e->textEdited(e->text());
  }
  // A new grid typed with one value, not yet saved.
  static void DigitaGrade(TForm_Cadastro_Grade& j, const char* descricao, const char* valor, const char* sigla) {
    j.BT_INSERIRClick();
    Digita(j, "edtDescricao", descricao);
    j.btnAdicionar->click();
    Digita(j, "edtValorDescricao", valor);
    Digita(j, "edtSigla", sigla);
    j.btnGravarValor->click();
    j.btnCancelarValor->click();
  }
};

TEST_F(Form_Cadastro_GradeTest, ValuesAreTypedOneAfterAnotherAndSavedWithTheGrid) {
  auto& j = Abre<TForm_Cadastro_Grade>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro Grade");
  j.BT_INSERIRClick();
  Digita(j, "edtDescricao", "TAMANHO");

  // A grid with no values is not saved.
  j.btnSalvarClick();
  EXPECT_EQ(Caixas().toStdString(), "Valores da grade não informados!|");
  EXPECT_TRUE(j.Incluindo);

  j.btnAdicionar->click();
  EXPECT_EQ(j.PaginasItens()->currentWidget(), j.AbaDadosItem());
  EXPECT_FALSE(j.btnAdicionar->isEnabled());
  EXPECT_TRUE(j.btnGravarValor->isVisibleTo(&j));

  // Both fields are required.
  ui_->clear();
  j.btnGravarValor->click();
  EXPECT_EQ(Caixas().toStdString(),
            "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Descrição. \n - Sigla. \n|");
  EXPECT_EQ(j.PaginasItens()->currentWidget(), j.AbaDadosItem()) << "the panel stays open";

  // Three values in a row: the panel stays open after each.
  for (auto [descricao, sigla] : {std::pair{"Pequeno", "P"}, {"Médio", "M"}, {"Grande", "GR"}}) {
    Digita(j, "edtValorDescricao", descricao);
    Digita(j, "edtSigla", sigla);
    j.btnGravarValor->click();
    EXPECT_EQ(j.PaginasItens()->currentWidget(), j.AbaDadosItem()) << descricao;
  }
  Foto(j, "cadastro_grade_valores");
  j.btnCancelarValor->click();
  EXPECT_EQ(j.cdsItens.RecordCount(), 3);
  EXPECT_TRUE(j.btnAdicionar->isEnabled());

  ui_->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("DESCRICAO").AsString(), "TAMANHO");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("VALORES").AsString(), "Pequeno, Médio, Grande");
  Foto(j, "cadastro_grade");

  // Editing loads the values; one removed and one changed are saved with the grid.
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsItens.RecordCount(), 3);
  ui_->answer(true);
  j.cdsItens.First();
  j.btnExcluir->click();
  j.btnAlterar->click();
  Digita(j, "edtValorDescricao", "Medio");
  j.btnGravarValor->click();
  EXPECT_EQ(j.PaginasItens()->currentWidget(), j.AbaItens()) << "a changed value closes the panel";
  j.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT string_agg(gri_ds_descricao || '/' || gri_ds_sigla, ',' ORDER BY gri_cd_gri) FROM grade_item "
                  "WHERE gri_cd_grade IN (SELECT gra_cd_gra FROM grade WHERE gra_cd_rede = " + std::to_string(rede_) + ")"),
            "Medio/M,Grande/GR");
}

// Two workstations of two networks register a grid at the same time, and each session sees only
// its own network's grids: both are saved, with keys of their own, and a grid the table numbers
// itself afterwards (as the other paths that write grids do) takes a key no grid has.
TEST_F(Form_Cadastro_GradeTest, GridsOfTwoNetworksSavedAtOnceTakeKeysOfTheirOwn) {
  auto& nossa = Abre<TForm_Cadastro_Grade>();
  DigitaGrade(nossa, "TAMANHO", "Pequeno", "P");
  {
    auto troca = TrocaRede(rede_ + 1);
    TForm_Cadastro_Grade outra;
    outra.show();
    DigitaGrade(outra, "COR", "Azul", "AZ");
    outra.btnSalvarClick();
    ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  }
  nossa.btnSalvarClick();
  ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();

  const std::string r = std::to_string(rede_), s = std::to_string(rede_ + 1);
  const auto chaves = qvtest::ownerSql(
      *env_, "SELECT string_agg(g.gra_ds_grade || '/' || i.gri_ds_sigla, ',' ORDER BY g.gra_cd_rede), "
             "count(DISTINCT g.gra_cd_gra) FROM grade g JOIN grade_item i ON i.gri_cd_grade = g.gra_cd_gra "
             "WHERE g.gra_cd_rede IN (" + r + ", " + s + ")");
  EXPECT_EQ(chaves.at(0).at(0), "TAMANHO/P,COR/AZ");
  EXPECT_EQ(chaves.at(0).at(1), "2");
  EXPECT_EQ(Valor("SELECT count(*) FROM grade WHERE gra_cd_rede = " + s), "0") << "another network's grid is hidden";

  Executa({"INSERT INTO grade (gra_ds_grade, gra_cd_rede) VALUES ('MATERIAL', " + r + ")"});
  EXPECT_EQ(Valor("SELECT count(*) FROM grade WHERE gra_cd_rede = " + r), "2");
}

}  // namespace
}  // namespace qv::registers
