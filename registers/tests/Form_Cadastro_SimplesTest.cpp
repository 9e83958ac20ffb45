// The job-function, sector and tag windows: one table of cases over the family.
#include "registers/janelas/Form_Cadastro_Simples.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

class Form_Cadastro_SimplesTest : public teste::JanelasDbTest {
 protected:
  template <class J>
  void Verifica(const char* titulo, const char* tabela, const char* coluna, const char* escopo, const char* legenda) {
    SCOPED_TRACE(titulo);
    auto& j = Abre<J>();
    EXPECT_EQ(j.windowTitle().toStdString(), titulo);
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), j.EditorNome());
    j.EditorNome()->setFocus();
    QTest::keyClicks(j.EditorNome(), QStringLiteral("acucar"));
    QString acentuado = QStringLiteral("açúcar");
    int pos = 0;
    j.EditorNome()->validator()->validate(acentuado, pos);
    EXPECT_EQ(acentuado.toStdString(), "AÇÚCAR");
    j.btnSalvarClick();
    EXPECT_FALSE(j.Incluindo) << Caixas().toStdString();
    EXPECT_EQ(Valor(std::string("SELECT ") + coluna + " FROM " + tabela + " WHERE " + escopo + " = " +
                    std::to_string(rede_)),
              "ACUCAR");
    // The grid: the user's code and the name, the internal key hidden.
    ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
    EXPECT_EQ(j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger(), 1)
        << Valor(std::string("SELECT count(*) FROM ") + tabela) << " " << j.cdsPesquisa.FieldByName("CODIGO").AsInteger()
        << j.cdsPesquisa.FieldByName("DESCRICAO").AsString();
    auto* modelo = j.Grid()->model();
    ASSERT_EQ(modelo->columnCount(), 2);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString().toStdString(), "Código");
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString().toStdString(), legenda);
    janela_.reset();
  }
};

TEST_F(Form_Cadastro_SimplesTest, EachWindowRegistersAnUpperCaseNameWithADatabaseCode) {
  Verifica<TForm_Cadastro_Funcao>("Cadastro de Funções", "funcao", "fuc_ds_nome", "fuc_cd_rede", "Descrição");
  Verifica<TForm_Cadastro_Setor>("Cadastro de Setor", "setor", "set_ds_nome", "set_cd_codempresa", "Descrição");
  Verifica<TForm_Cadastro_Tags>("Cadastro de Tags", "tags", "tag_ds_nome", "tag_cd_rede", "Nome");
}

// A sector name longer than 12 characters is refused by its field size naming it, never cut; twelve
// are saved whole.
TEST_F(Form_Cadastro_SimplesTest, ASectorNameLongerThanTwelveCharactersIsRefused) {
  auto& j = Abre<TForm_Cadastro_Setor>();
  j.BT_INSERIRClick();
  try {
    j.cdsDados.FieldByName("DESCRICAO").SetAsString("TREZE LETRAS!");
    ADD_FAILURE() << "accepted";
  } catch (const qv::data::DataError& e) {
    EXPECT_EQ(std::string(e.what()), "O campo 'Nome' aceita no máximo 12 caracteres; o valor informado tem 13.");
  }
  EXPECT_TRUE(j.cdsDados.FieldByName("DESCRICAO").IsNull());
  j.cdsDados.FieldByName("DESCRICAO").SetAsString("DOZE LETRAS!");
  j.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT set_ds_nome FROM setor WHERE set_cd_codempresa = " + std::to_string(empresa_)),
            "DOZE LETRAS!");
}

// A new record saved with its name left empty is refused naming the box as the data page captions it,
// whatever the record's own description of the field (a tag's "Nome" is its box's "Descrição").
TEST_F(Form_Cadastro_SimplesTest, AnEmptyNameIsRefusedByItsBoxsCaption) {
  const auto confere = [this](qv::core::forms::TForm_heranca_cadastro_Ribbon& j, const char* legenda) {
    SCOPED_TRACE(j.windowTitle().toStdString());
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
    ui_->clear();
    j.btnSalvarClick();
    EXPECT_TRUE(j.Incluindo);
    EXPECT_EQ(Caixas().toStdString(), std::string("Obrigatório(s) preenchimento do(s) Campo(s):\r") + legenda + "|");
    j.CancelaEdicao();
    janela_.reset();
  };
  confere(Abre<TForm_Cadastro_Tags>(), "Descrição");
  confere(Abre<TForm_Cadastro_Setor>(), "Nome");
  confere(Abre<TForm_Cadastro_Funcao>(), "Descrição");
}

TEST_F(Form_Cadastro_SimplesTest, InsertingNeedsThePermission) {
  permissao_->negadas.insert("Inserir");
  auto& j = Abre<TForm_Cadastro_Tags>();
  j.BT_INSERIRClick();
  EXPECT_FALSE(j.Incluindo);
}

TEST_F(Form_Cadastro_SimplesTest, TheWindowsAreRegistered) {
  for (const char* nome : {"TForm_Cadastro_Funcao", "TForm_Cadastro_Setor", "TForm_Cadastro_Tags",
                           "TForm_Cadastro_Prazo"})
    EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada(nome)) << nome;
}

}  // namespace
}  // namespace qv::registers
