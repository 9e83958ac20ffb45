// Renders the look-up window and a form of bound editors offscreen into PNG files under the build
// folder's artefacts, so a person can check how they look.

#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/tests/GuiTeste.h"
#include "core/gui/tests/PesquisaTeste.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qv::core::gui {
namespace {

// Describes one property of the mapped class. The column name is the property with "cli_" in
// front, so "NOME" is read from "cli_NOME" of the table cliente.
TCampos CampoCliente(const char* prop, const char* descricao, TFieldType tipo, int size, bool chave = false) {
  TCampos c;
  c.SetNomeClasse("TClienteTela");
  c.SetNomeCampo(prop);
  c.SetDescricao(descricao);
  c.SetNomeBancoDados(std::string("cli_") + prop);
  c.SetTipoCampo(tipo);
  c.SetTabela("cliente");
  c.SetSize(size);
  c.Setkey(chave);
  return c;
}

// An in-memory mapping that knows TClienteTela alone; another name gets an empty field list and
// counts as not mapped.
class MapeamentoTela : public IMapeamento {
 public:
  std::vector<TCampos> GetCamposClasse(std::string_view nome) const override {
    if (nome != "TClienteTela") return {};
    // The order matters: the rows scripted in the look-up test give their values as code, name,
    // city and limit, and a field moved here has to move there too.
    return {CampoCliente("CODIGO", "Código", ftInteger, 0, true), CampoCliente("NOME", "Nome", ftString, 60),
            CampoCliente("CIDADE", "Cidade", ftString, 40), CampoCliente("LIMITE", "Limite", ftFloat, 0)};
  }
  TProperty GetGeneratorClasse(std::string_view) const override { return {2, ""}; }
  bool ClasseMapeada(std::string_view nome) const override { return nome == "TClienteTela"; }
};

QString Artefato(const QString& nome) {
  // mkpath also succeeds when the folder is already there, so each capture can ask for it.
  QDir().mkpath(QStringLiteral(QV_GUI_ARTEFACTS));
  return QStringLiteral(QV_GUI_ARTEFACTS) + u'/' + nome;
}

class CapturaTelaTest : public teste::GuiTeste {};

TEST_F(CapturaTelaTest, LookUpWindow) {
  SetMapeamento(std::make_shared<MapeamentoTela>());
  teste::GatewayRoteiro gw;
  // The gateway is a local passed by address, so it is withdrawn at the end of the test, before gw
  // goes out of scope.
  SetGatewaySQL(&gw);
  gw.respostas.push_back({{1, "Ana Souza", "Curitiba", 1500.0},
                          {2, "Bruno Lima", "São Paulo", 250.5},
                          {3, "Carla Dias", "Recife", 12000.0},
                          {4, "Diego Alves", "Porto Alegre", 0.0}});
  TClasseBase cliente("TClienteTela");
  {
    // The inner block destroys the window while the gateway, the mapping and cliente are still in
    // place.
    TForm_Pesquisa_v2 janela;
    janela.setWindowTitle(QStringLiteral("Pesquisa de Clientes"));
    janela.ObjetoPesquisaClasse = &cliente;
    janela.Prepara();
    // Set between Prepara and Pesquisar, so the field is already marked as currency when the rows
    // arrive.
    janela.cdsPesquisa().FieldByName("LIMITE").Currency = true;
    ASSERT_TRUE(janela.Pesquisar());
    janela.show();
    janela.findChild<QTableView*>(QStringLiteral("cxGrid1"))->selectRow(1);
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    const QString arquivo = Artefato(QStringLiteral("pesquisa_v2.png"));
    ASSERT_TRUE(janela.grab().save(arquivo));
    // Only a sign that an image was written, not a check of how it looks.
    EXPECT_GT(QFileInfo(arquivo).size(), 1000);
  }
  SetGatewaySQL(nullptr);
  SetMapeamento(nullptr);
}

TEST_F(CapturaTelaTest, BoundEditorsWithARequiredFieldMarked) {
  qv::data::DataSet ds;
  // The fields are defined before CreateDataSet, and their masks, tags and formats are set on the
  // fields it has created.
  ds.AddFieldDef("NOME", ftString, 60);
  ds.AddFieldDef("CPF", ftString, 14);
  ds.AddFieldDef("LIMITE", ftFloat);
  ds.AddFieldDef("ATIVO", ftString, 1);
  ds.AddFieldDef("NASCIMENTO", ftDate);
  ds.AddFieldDef("OBS", ftMemo);
  ds.CreateDataSet();
  // The doubled backslashes are C++ escapes: the mask itself holds one before each dot and before
  // the dash, which makes them literal characters.
  ds.FieldByName("CPF").EditMask = "999\\.999\\.999\\-99;1";
  // CPF and NOME carry the same tag, but only NOME gets a value below, so the picture shows a
  // filled and an empty tagged field together.
  ds.FieldByName("CPF").Tag = 99;
  ds.FieldByName("NOME").Tag = 99;
  ds.FieldByName("LIMITE").DisplayFormat = "###,###,##0.00";
  ds.Append();
  ds.FieldByName("NOME").SetValue("Ana Souza");
  ds.FieldByName("LIMITE").SetValue(1500.0);
  ds.FieldByName("ATIVO").SetValue("S");
  ds.FieldByName("NASCIMENTO").SetValue(Date(1990, 5, 3));
  ds.Post();

  // Declared after ds and so destroyed before it: the editors never outlive the dataset they are
  // bound to.
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("Editores"));
  auto* abas = new QTabWidget(&janela);
  auto* dados = new QWidget;
  abas->addTab(dados, QStringLiteral("Dados"));
  auto* form = new QFormLayout(dados);
  // The editors start without a parent. addRow places them on the page and the tab widget owns the
  // page, so they are all freed with janela.
  auto* nome = new DbEdit;
  auto* cpf = new DbEdit;
  auto* limite = new DbNumberEdit;
  auto* ativo = new DbCheckBox(QStringLiteral("Ativo"));
  auto* nascimento = new DbDateEdit;
  auto* obs = new DbMemo;
  // Left without a binding: it is here for its looks alone.
  auto* grupo = new TButtonEdit;
  nome->SetDataBinding(&ds, "NOME");
  cpf->SetDataBinding(&ds, "CPF");
  limite->SetDataBinding(&ds, "LIMITE");
  ativo->SetDataBinding(&ds, "ATIVO");
  nascimento->SetDataBinding(&ds, "NASCIMENTO");
  obs->SetDataBinding(&ds, "OBS");
  form->addRow(QStringLiteral("Nome"), nome);
  form->addRow(QStringLiteral("CPF"), cpf);
  form->addRow(QStringLiteral("Limite"), limite);
  form->addRow(QString(), ativo);
  form->addRow(QStringLiteral("Nascimento"), nascimento);
  form->addRow(QStringLiteral("Grupo"), grupo);
  form->addRow(QStringLiteral("Observação"), obs);
  (new QVBoxLayout(&janela))->addWidget(abas);
  janela.resize(420, 380);
  janela.show();
  // Valida is given the outer window although the editors sit deeper, on a page of the tab widget,
  // so it has to search the nested children. It runs before the grab so that the mark is in the
  // picture.
  EXPECT_FALSE(API::Valida(&janela, ds));  // CPF is empty: painted light red
  QApplication::processEvents();
  ASSERT_TRUE(janela.grab().save(Artefato(QStringLiteral("editores.png"))));
}

}  // namespace
}  // namespace qv::core::gui
