// "Cadastro de Comissão" headless against the local application server: a kind-1 table with its two
// percentages, a kind-2 table with a row per listed product, replication over a group, percentages
// typed in the grid kept, a product listed without a row inserted on an edit, and the refusals.
#include "sales/janelas/Form_Cadastro_Comissao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <clocale>

#include "core/gui/DataSetTableModel.h"
#include "platform/text/Numero.h"
#include "tests/support/LocaleBrasil.h"
#include "platform/text/Texto.h"
#include "sales/Comissao.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;

// Fixture for the window tests: SetUp fills the database, Abre opens the window, the typing
// helpers drive it, and the helpers over Valor read back what was stored. janela_ owns the window.
class Form_Cadastro_ComissaoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    // A skip or fatal failure in the base leaves just that function, so it is checked again here
    // before empresa_ and sessao_ are used.
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_), rede = std::to_string(sessao_->IDRede());
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) "
          "VALUES (" + e + ", 'LOJA COMISSAO', 'LOJA', '11222333000181', " + rede + ")");
    // The company number in the name lets Escolhe find this run's own entry by its exact text,
    // even beside entries of other runs.
    funcao_ = Owner("INSERT INTO funcao (fuc_ds_nome, fuc_cd_empresa, fuc_cd_rede) VALUES ('VENDEDOR " + e + "', " + e +
                    ", " + rede + ") RETURNING fuc_cd_funcao");
    grupoA_ = Owner("INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('PAPELARIA " + e + "', " + e + ", " +
                    rede + ") RETURNING gru_cd_grupo");
    grupoB_ = Owner("INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('INFORMATICA " + e + "', " + e + ", " +
                    rede + ") RETURNING gru_cd_grupo");
    // Two products share one group and the third is alone in the other, so a replication over a
    // group has rows to change and a row to leave.
    p1_ = Produto("CADERNO", 1, grupoA_);
    p2_ = Produto("LAPIS", 2, grupoA_);
    p3_ = Produto("MOUSE", 3, grupoB_);
    // Rede products that other tests left behind are listed too; these are counted by their keys.
  }
  void TearDown() override {
    // ui_ can still be null when SetUp ended early, hence the test before its boxes are listed.
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    if (HasFailure()) std::cerr << "mensagens: " << mensagens_ << "\n";
    // Without this reset the window would live on through the base's TearDown, since a member is
    // destroyed later, with the fixture itself.
    janela_.reset();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.get(); }

  // Returns the generated key as text. The name and group key are pasted into the SQL, so the name
  // must hold no quote and the group must already exist; each call in a test needs its own n,
  // which makes the external code.
  std::string Produto(const char* nome, int n, const std::string& grupo) {
    return Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, "
                             "pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_grupo) "
                             "VALUES ('") + nome + "', " + std::to_string(base_ + n) + ", 10, 5, " +
                 std::to_string(sessao_->IDRede()) + ", 'S', 0, 'N', " + grupo + ") RETURNING pro_cd_produto");
  }
  TForm_Cadastro_Comissao& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_Comissao>();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // As typed: bound text editors write on each edit, number editors when left.
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    // setText emits no textEdited and clears the modified flag, so the flag and both signals are
    // supplied by hand to look like a user's typing.
    e->setText(texto);
    e->setModified(true);
    emit e->textEdited(texto);
    emit e->editingFinished();
  }
  void Escolhe(const char* combo, const std::string& texto) {
    auto* c = Filho<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(texto));
    // findText gives -1 for a missing entry. The assertion then leaves this helper but not the
    // calling test, which goes on with the failure recorded.
    ASSERT_GE(i, 0) << texto;
    c->setCurrentIndex(i);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so handlers tied to that
    // signal need it sent here.
    emit c->activated(i);
  }
  // A new table: description, function, kind.
  void Nova(const char* descricao, const char* tipo) {
    Clica("BT_INSERIR");
    Digita("edtDescricao", QString::fromUtf8(descricao));
    Escolhe("cmbFuncao", "VENDEDOR " + std::to_string(empresa_));
    Escolhe("cmbTipoComissao", tipo);
  }
  // Rows of the test's products in the table: "product:cash/term" by product key.
  std::string Linhas(const std::string& tabela) {
    // trim_scale drops trailing zeros, so a stored 5.00 reads as 5. The filter on the three keys
    // keeps out rows of products left by other tests, and the order by key makes the text
    // comparable with Esperado.
    return Valor("SELECT string_agg(c.cdp_cd_produto || ':' || trim_scale(c.cdp_vl_percent_avista) || '/' || "
                 "trim_scale(c.cdp_vl_percent_aprazo), ' ' ORDER BY c.cdp_cd_produto) FROM comissao_dados_produto c "
                 "WHERE c.cdp_cd_comissao_dados = " + tabela + " AND c.cdp_cd_produto IN (" + p1_ + ", " + p2_ +
                 ", " + p3_ + ")");
  }
  // Joins the pairs in the order given, so callers list products by ascending key to match Linhas.
  // Keys 7 and 8, both with "5/0", give "7:5/0 8:5/0".
  std::string Esperado(std::initializer_list<std::pair<std::string, const char*>> l) {
    std::string r;
    for (const auto& [p, v] : l) r += (r.empty() ? "" : " ") + p + ":" + v;
    return r;
  }
  // Finds the key by description within the test's company. Once a table is renamed its old
  // description no longer finds it, so a test keeps the key it got first.
  std::string Tabela(const char* descricao) {
    return Valor("SELECT cod_cd_comissao_dados FROM comissao_dados WHERE cod_cd_empresa = " + std::to_string(empresa_) +
                 " AND cod_ds_descricao = '" + descricao + "'");
  }
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString() == texto) return true;
    return false;
  }
  // Moves the product list to the product `p` (its key).
  void Linha(const std::string& p) {
    // Locate moves the dataset's cursor, and the FieldByName and RecNo reads that follow a call to
    // Linha depend on that position.
    ASSERT_TRUE(janela_->cdsProdutos.Locate("CODPRODUTOCOMISSAODADOS", {Variant(std::stoll(p))}));
  }

  std::unique_ptr<TForm_Cadastro_Comissao> janela_;
  // Database keys are kept as text, ready to join into SQL; std::stoll converts them where a
  // dataset wants a number.
  std::string funcao_, grupoA_, grupoB_, p1_, p2_, p3_;
};

TEST_F(Form_Cadastro_ComissaoTest, KindOneStoresItsTwoPercentagesAndNoRows) {
  Abre();
  Nova("TABELA GERAL", "Geral");
  EXPECT_TRUE(Filho<QWidget>("pnlPercentuais")->isVisible());
  EXPECT_FALSE(Filho<QWidget>("pcProdutoIndividual")->isVisible());
  // Typed with a decimal comma, the value must come back from the database as 3.5.
  Digita("edtPercentualAVista", QStringLiteral("3,5"));
  Digita("edtPercentualAPrazo", QStringLiteral("2"));
  Clica("btnSalvar");
  const auto t = Tabela("TABELA GERAL");
  ASSERT_FALSE(t.empty()) << testing::PrintToString(ui_->boxes().size());
  EXPECT_EQ(Valor("SELECT trim_scale(cod_vl_percent_avista) || '/' || trim_scale(cod_vl_percent_prazo) || '/' || "
                  "cod_cd_comissao_tipo FROM comissao_dados WHERE cod_cd_comissao_dados = " + t),
            "3.5/2/1");
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_dados_produto WHERE cdp_cd_comissao_dados = " + t), "0");
  // The list opens on the table with the highest code, and the code filter wants a code.
  EXPECT_EQ(janela_->cdsPesquisa.FieldByName("DESCRICAO").AsString(), "TABELA GERAL");
}

// One table is carried through a first save and three edits, so each expected text builds on the
// values the step before left behind.
TEST_F(Form_Cadastro_ComissaoTest, KindTwoReplicatesOverAGroupAndAnEditKeepsTypedAndNewRows) {
  Abre();
  Nova("POR PRODUTO", "Produto Individual");
  EXPECT_FALSE(Filho<QWidget>("pnlPercentuais")->isVisible());
  EXPECT_TRUE(Filho<QWidget>("pcProdutoIndividual")->isVisible());
  Clica("btnPesquisarProdutos");
  // A minimum, not an exact count, because products of the same rede from other tests may be
  // listed as well.
  ASSERT_GE(janela_->cdsProdutos.RecordCount(), 3);
  // 5 % cash over the group only.
  janela_->cbFiltrarGrupo->setChecked(true);
  Escolhe("cmbGrupo", "PAPELARIA " + std::to_string(empresa_));
  janela_->edtReplicaAVista->setText(QStringLiteral("5"));
  janela_->edtReplicaAPrazo->setText(QStringLiteral("0,00"));
  Clica("btnReplicar");
  EXPECT_TRUE(Disse("Comissões replicadas com sucesso."));
  Linha(p1_);
  EXPECT_EQ(janela_->cdsProdutos.FieldByName("ALTERADO").AsString(), "S");
  EXPECT_EQ(janela_->cdsProdutos.FieldByName("PERCENTCOMISSAOAVISTA").AsFloat(), 5);
  // The mouse belongs to the other group, so its mark must stay "N".
  Linha(p3_);
  EXPECT_EQ(janela_->cdsProdutos.FieldByName("ALTERADO").AsString(), "N");
  Clica("btnSalvar");
  const auto t = Tabela("POR PRODUTO");
  ASSERT_FALSE(t.empty());
  // The first save also writes a 0/0 row for the mouse, although replication never marked it.
  EXPECT_EQ(Linhas(t), Esperado({{p1_, "5/0"}, {p2_, "5/0"}, {p3_, "0/0"}})) << "one row per listed product";

  // A product created since has no row yet; an edit lists it and stores it once marked.
  const auto p4 = Produto("TECLADO", 4, grupoB_);
  ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(t))}));
  Clica("BT_EDITAR");
  ASSERT_EQ(janela_->PageControl()->currentWidget(), janela_->AbaDados());
  Linha(p4);
  // A null CODIGO shows that this product has no stored row in the table yet, so the later save
  // has to insert one.
  EXPECT_TRUE(janela_->cdsProdutos.FieldByName("CODIGO").IsNull());
  Digita("edtDescricao", QStringLiteral("POR PRODUTO 2"));
  // A percentage typed in the grid marks its row.
  Linha(p1_);
  auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(janela_->gridProdutos->model());
  // RecNo counts from 1 and model rows from 0: record 1 is row 0.
  const int linha = janela_->cdsProdutos.RecNo() - 1;
  ASSERT_TRUE(modelo->setData(modelo->index(linha, modelo->ColunaDoCampo("PERCENTCOMISSAOAVISTA")), 7.25));
  // 2.5 % term over every product, with the C library's numbers in the pt-BR form: what goes into the SQL
  // must not depend on the process's locale.
  {
    // Under this locale the C library prints 2.5 as "2,5", which SQL would read as two separate
    // items. The block limits how long the object lives.
    const qvtest::LocaleBrasil brasil(LC_NUMERIC);
    ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
    // The cash editor is emptied so that the replication changes the term alone and the 7.25 just
    // typed survives.
    janela_->edtReplicaAVista->clear();
    janela_->edtReplicaAPrazo->setText(QStringLiteral("2,5"));
    Clica("btnReplicar");
    EXPECT_TRUE(Filho<QToolButton>("btnSalvar")->isEnabled());
    Clica("btnSalvar");
    EXPECT_EQ(janela_->PageControl()->currentWidget(), janela_->AbaPesquisa());
  }
  // Only the term moved: 7.25 comes from the grid, 5 from the first replication and 0 from the
  // first save, each now with 2.5.
  EXPECT_EQ(Linhas(t), Esperado({{p1_, "7.25/2.5"}, {p2_, "5/2.5"}, {p3_, "0/2.5"}}));
  // Linhas reads just the first three products, so the row inserted for the fourth is checked on
  // its own.
  EXPECT_EQ(Valor("SELECT trim_scale(cdp_vl_percent_aprazo) FROM comissao_dados_produto WHERE cdp_cd_produto = " + p4 +
                  " AND cdp_cd_comissao_dados = " + t),
            "2.5");
  EXPECT_EQ(Valor("SELECT cod_ds_descricao FROM comissao_dados WHERE cod_cd_comissao_dados = " + t), "POR PRODUTO 2");

  // An edit that changes no row stores no row.
  ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(t))}));
  EXPECT_FALSE(janela_->cdsPesquisa.FieldByName("CODEXTERNO").IsNull()) << "numbered by the database";
  Clica("BT_EDITAR");
  Foto("Form_Cadastro_Comissao");
  Clica("btnSalvar");
  EXPECT_EQ(Linhas(t), Esperado({{p1_, "7.25/2.5"}, {p2_, "5/2.5"}, {p3_, "0/2.5"}}));

  // Cash over one group in an edit, the term of one of its rows typed after: the server repeats the
  // replication over that group's rows, and the typed row keeps both its values.
  ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(t))}));
  Clica("BT_EDITAR");
  janela_->cbFiltrarGrupo->setChecked(true);
  Escolhe("cmbGrupo", "INFORMATICA " + std::to_string(empresa_));
  janela_->edtReplicaAVista->setText(QStringLiteral("9"));
  // C number parsing accepts "inf" as infinity, so this text checks that it is not taken as a
  // percentage; the stored 2.5 must remain.
  janela_->edtReplicaAPrazo->setText(QStringLiteral("inf"));  // no number: left alone
  Clica("btnReplicar");
  EXPECT_TRUE(Disse("Comissões replicadas com sucesso."));
  Linha(p1_);
  EXPECT_EQ(janela_->cdsProdutos.FieldByName("PERCENTCOMISSAOAVISTA").AsFloat(), 7.25) << "another group";
  Linha(p3_);
  EXPECT_EQ(janela_->cdsProdutos.FieldByName("PERCENTCOMISSAOAVISTA").AsFloat(), 9);
  const int l3 = janela_->cdsProdutos.RecNo() - 1;
  auto* m = qobject_cast<qv::core::gui::DataSetTableModel*>(janela_->gridProdutos->model());
  // Typed after the replication on purpose: the save must not let the group's values undo this
  // 1.5.
  ASSERT_TRUE(m->setData(m->index(l3, m->ColunaDoCampo("PERCENTCOMISSAOAPRAZO")), 1.5));
  Clica("btnSalvar");
  EXPECT_EQ(janela_->PageControl()->currentWidget(), janela_->AbaPesquisa());
  EXPECT_EQ(Linhas(t), Esperado({{p1_, "7.25/2.5"}, {p2_, "5/2.5"}, {p3_, "9/1.5"}}));
  // The keyboard is in the replicated group but was not typed over, so it takes the 9 and keeps
  // its earlier term of 2.5.
  EXPECT_EQ(Valor("SELECT trim_scale(cdp_vl_percent_avista) || '/' || trim_scale(cdp_vl_percent_aprazo) FROM "
                  "comissao_dados_produto WHERE cdp_cd_produto = " + p4 + " AND cdp_cd_comissao_dados = " + t),
            "9/2.5");
}

// Calls ReplicaComissoes directly on a dataset in memory, then checks one refusal in the window.
TEST_F(Form_Cadastro_ComissaoTest, ReplicationCasesAndRefusals) {
  qv::data::DataSet cds;
  cds.AddFieldDef("CODIGOEXTERNOPRODUTO", qv::data::ftInteger);
  cds.AddFieldDef("PERCENTCOMISSAOAVISTA", qv::data::ftFloat);
  cds.AddFieldDef("PERCENTCOMISSAOAPRAZO", qv::data::ftFloat);
  cds.AddFieldDef("CODGRUPO", qv::data::ftInteger);
  cds.AddFieldDef("ALTERADO", qv::data::ftString, 1);
  cds.CreateDataSet();
  // With no rows the call is refused even though 5 is a usable percentage.
  EXPECT_EQ(ReplicaComissoes(cds, 5, 0, {}).mensagem, "Sem produtos para continuar!");
  auto linha = [&](int codigo, int grupo) {
    cds.Append();
    cds.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(Variant(codigo));
    cds.FieldByName("PERCENTCOMISSAOAVISTA").SetValue(Variant(1.0));
    cds.FieldByName("PERCENTCOMISSAOAPRAZO").SetValue(Variant(1.0));
    cds.FieldByName("CODGRUPO").SetValue(Variant(grupo));
    cds.FieldByName("ALTERADO").SetValue(Variant("N"));
    cds.Post();
  };
  // Code 2 goes in before code 1 so that the later check on ordering can tell a sorted dataset
  // from an untouched one.
  linha(2, 10);
  linha(1, 20);
  struct Caso {
    double a, b;
    const char* esperado;  // cash/term of both rows after
  } casos[] = {{0, 0, "1/1 1/1"}, {4, 0, "4/1 4/1"}, {0, 6, "4/6 4/6"}, {-1, 3, "-1/3 -1/3"}};
  for (const auto& c : casos) {
    const auto r = ReplicaComissoes(cds, c.a, c.b, {});
    std::string obtido;
    for (cds.First(); !cds.Eof(); cds.Next())
      obtido += (obtido.empty() ? "" : " ") + qv::text::NumeroGeral(cds.FieldByName("PERCENTCOMISSAOAVISTA").AsFloat()) + "/" +
                qv::text::NumeroGeral(cds.FieldByName("PERCENTCOMISSAOAPRAZO").AsFloat());
    EXPECT_EQ(obtido, c.esperado) << c.a << " " << c.b;
    // The warning is expected just for the case with both percentages zero, where nothing could be
    // replicated.
    EXPECT_EQ(r.aviso, c.a == 0 && c.b == 0) << r.mensagem;
  }
  EXPECT_EQ(ReplicaComissoes(cds, 0, 0, {}).mensagem, " Valores da comissão são inválido!");
  // The rows belong to groups 10 and 20, so group 30 matches none of them.
  EXPECT_EQ(ReplicaComissoes(cds, 9, 0, std::int64_t{30}).mensagem, "Não existe produtos para esse grupo!");
  cds.First();
  EXPECT_EQ(cds.FieldByName("CODIGOEXTERNOPRODUTO").AsInteger(), 1) << "ordered by product code after";
  EXPECT_EQ(qv::text::NumeroGeral(2.5), "2.5");
  // One third comes out with fifteen digits and a decimal point.
  EXPECT_EQ(qv::text::NumeroGeral(1.0 / 3), "0.333333333333333");

  Abre();
  janela_->cbFiltraCodigoComissao->setChecked(true);
  Clica("btnNovaPesquisa");
  // Must be fatal, because calling back() on an empty list is undefined.
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_NE(ui_->boxes().back().text.toStdString().find("Digite o código da comissão!"), std::string::npos);
}

}  // namespace
}  // namespace qv::vendas
