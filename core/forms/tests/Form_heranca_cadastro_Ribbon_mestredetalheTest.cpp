// The master-detail register window over the sample class and its items: item rows typed with the
// item bar, written with the record in one batch, loaded again when the record is edited, and
// changed, removed and added against the loaded copy.
#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"
#include "core/forms/tests/CadastroTeste.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

namespace qv::core::forms {
namespace {

using namespace teste;
using qv::data::DataSetState;

class TForm_Cadastro_AmostraItens : public TForm_heranca_cadastro_Ribbon_mestredetalhe {
 public:
  explicit TForm_Cadastro_AmostraItens(QWidget* parent = nullptr) : TForm_heranca_cadastro_Ribbon_mestredetalhe(parent) {
    setObjectName(QStringLiteral("Form_Cadastro_AmostraItens"));
    NomeClasse = kClasse;
    NomeClasseItem = kClasseItem;
    CampoLigacaoMaster = "CODIGO";
    CampoLigacaoDetalhe = "CODAMOSTRA";
    auto* nome = new gui::DbEdit;
    nome->SetDataBinding(&cdsDados, "NOME");
    (new QFormLayout(PaginaDados()))->addRow(QStringLiteral("Nome"), nome);
    descricao = new gui::DbEdit;
    descricao->SetDataBinding(&cdsItens, "DESCRICAO");
    (new QFormLayout(AbaDadosItem()))->addRow(QStringLiteral("Descrição"), descricao);
  }
  ~TForm_Cadastro_AmostraItens() override { gui::DesligaEditores(this); }
  gui::DbEdit* descricao;
};

class MestreDetalheTest : public CadastroTeste {
 protected:
  TForm_Cadastro_AmostraItens& Abre() { return CadastroTeste::Abre<TForm_Cadastro_AmostraItens>(); }
  static bool Ativo(TForm_Cadastro_AmostraItens& j, int botao) {
    return j.BarraItens()->findChild<QToolButton*>(QStringLiteral("dxBarLargeButton%1").arg(botao))->isEnabled();
  }
  static void NovoItem(TForm_Cadastro_AmostraItens& j, const char* texto) {
    j.dxBarLargeButton1Click();
    j.descricao->setText(QString::fromUtf8(texto));
    j.descricao->textEdited(j.descricao->text());
    j.dxBarLargeButton4Click();
  }
  std::set<std::string> Itens(std::int64_t chave) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT ami_ds FROM " + tabelaItem_ + " WHERE ami_cd_amo = " + std::to_string(chave), ds,
                         "Teste");
    std::set<std::string> r;
    for (ds.First(); !ds.Eof(); ds.Next()) r.insert(ds.Fields(0).AsString());
    return r;
  }
};

TEST_F(MestreDetalheTest, ItemsAreTypedSavedWithTheRecordAndChangedAgainstTheLoadedCopy) {
  auto& j = Abre();
  EXPECT_FALSE(j.BarraItens()->isVisible());  // only on the data tab
  j.BT_INSERIRClick();
  EXPECT_TRUE(j.BarraItens()->isVisible());
  j.cdsDados.FieldByName("NOME").SetValue("Com itens");

  j.dxBarLargeButton1Click();
  EXPECT_EQ(j.PaginasItens()->currentWidget(), j.AbaDadosItem());
  EXPECT_EQ(j.cdsItens.State(), DataSetState::dsInsert);
  EXPECT_FALSE(Ativo(j, 1));
  EXPECT_TRUE(Ativo(j, 4));
  j.dxBarLargeButton5Click();  // "Cancelar Item"
  EXPECT_TRUE(j.cdsItens.IsEmpty());
  EXPECT_EQ(j.PaginasItens()->currentWidget(), j.AbaItens());
  EXPECT_TRUE(Ativo(j, 1));
  NovoItem(j, "Eixo 1");
  NovoItem(j, "Eixo 2");
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);

  j.btnSalvarClick();
  ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  const std::int64_t chave = j.cdsPesquisa.Fields(0).AsInteger();
  EXPECT_EQ(Itens(chave), (std::set<std::string>{"Eixo 1", "Eixo 2"}));

  // Editing loads the items and their copy.
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsItens.RecordCount(), 2);
  EXPECT_EQ(j.cdsItensOld.RecordCount(), 2);
  EXPECT_EQ(j.cdsItens.FieldByName("CODAMOSTRA").AsInteger(), chave);

  ASSERT_TRUE(j.cdsItens.Locate("DESCRICAO", {Variant("Eixo 1")}));
  j.dxBarLargeButton3Click();  // answered No
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Confirma Exclusão do Item"));
  ui_->answer(true);
  j.dxBarLargeButton3Click();
  EXPECT_EQ(j.cdsItens.RecordCount(), 1);

  j.cdsItens.First();
  j.dxBarLargeButton2Click();  // "Alterar Item"
  EXPECT_EQ(j.cdsItens.State(), DataSetState::dsEdit);
  j.descricao->setText(QStringLiteral("Eixo 2b"));
  j.descricao->textEdited(j.descricao->text());
  j.dxBarLargeButton4Click();
  NovoItem(j, "Eixo 3");
  ui_->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  EXPECT_EQ(Itens(chave), (std::set<std::string>{"Eixo 2b", "Eixo 3"}));
  EXPECT_EQ(Conta("true", true), 2);

  // A new record starts with no items.
  j.BT_INSERIRClick();
  EXPECT_TRUE(j.cdsItens.IsEmpty());
  EXPECT_TRUE(j.cdsItensOld.IsEmpty());
}

}  // namespace
}  // namespace qv::core::forms
