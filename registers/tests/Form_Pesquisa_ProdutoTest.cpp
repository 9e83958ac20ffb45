// The product look-up and the variant picker on the "db" fixture: the filters and their messages,
// tags and groups, inactive products, confirming and cancelling through TPesquisa.
#include "registers/janelas/Form_Pesquisa_Produto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/TokenEdit.h"
#include "registers/tests/JanelasTeste.h"
#include "registers/tests/ProdutoTeste.h"
#include "reports/Consulta.h"

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::core::gui::TPesquisa;

// Seeds two groups and three products. SUCO VELHO is inactive but shares its first word and its
// tags with SUCO DE UVA, so a filter that let inactive products through would show up in both the
// name and the tag cases.
class Form_Pesquisa_ProdutoTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // The groups go in first because the product rows look up their group keys by name. Those
    // subselects also match the network, so a group of the same name elsewhere is not picked up.
    Executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('BEBIDAS', " + e + ", " + r +
                 "), ('LIMPEZA', " + e + ", " + r + ")",
             "INSERT INTO produto (pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, pro_ds_tag, "
             "pro_ds_codigobarras, pro_ds_referencia, pro_cd_grupo, pro_vl_preco) VALUES "
             "('SUCO DE UVA', 'S', " + r + ", " + e + ", 'A,B', '7891000100103', 'REF1', (SELECT gru_cd_grupo FROM grupo "
             "WHERE gru_ds_grupo = 'BEBIDAS' AND gru_cd_rede = " + r + "), 9.99), "
             "('SABAO', 'S', " + r + ", " + e + ", 'D', '7891000200200', 'REF2', (SELECT gru_cd_grupo FROM grupo "
             "WHERE gru_ds_grupo = 'LIMPEZA' AND gru_cd_rede = " + r + "), 3.50), "
             "('SUCO VELHO', 'N', " + r + ", " + e + ", 'A,B', '7891000300300', 'REF3', NULL, 1)"});
    suco_ = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SUCO DE UVA' AND pro_cd_rede = " + r);
    // The group's external code is what a user types; the window turns it into the internal key
    // kept in CodigoGrupo.
    codigoExternoGrupo_ = Valor("SELECT gru_cd_codigo_externo FROM grupo WHERE gru_ds_grupo = 'BEBIDAS' AND gru_cd_rede = " + r);
  }
  void TearDown() override {
    if (dao_) {
      const std::string r = std::to_string(rede_);
      try {
        // Rows are deleted from the dependent side up: variant stock, variants, products, then
        // groups. The inner selects need the product rows, so produto cannot be emptied earlier.
        Executa({"DELETE FROM estoque_grade WHERE esg_cd_produto_grade IN (SELECT pgr_cd_grd FROM produto_grade WHERE "
                 "pgr_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " + r + "))",
                 "DELETE FROM produto_grade WHERE pgr_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM produto WHERE pro_cd_rede = " + r, "DELETE FROM grupo WHERE gru_cd_rede = " + r});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }

  // Walks the result from first to last and keeps its order, so comparing the list also checks the
  // sorting. The cursor is left at the end.
  std::vector<std::string> Nomes(TForm_Pesquisa_Produto& j) {
    std::vector<std::string> r;
    for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
      r.push_back(j.cdsPesquisa.FieldByName("DESCRICAO").AsString());
    return r;
  }

  std::string suco_, codigoExternoGrupo_;
};

TEST_F(Form_Pesquisa_ProdutoTest, FiltersFindActiveProductsOnly) {
  auto& j = Abre<TForm_Pesquisa_Produto>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Pesquisa Produto");
  EXPECT_EQ(j.cmbFiltros->currentText().toStdString(), "DESCRIÇÃO");
  struct Caso {
    // Position in cmbFiltros: 0 is the code, 1 the description, 2 the reference, 3 the barcode and
    // 4 the unit.
    int filtro;
    const char* texto;
    const char* tags;  // nullptr: no tag filter
    std::vector<std::string> esperados;
  };
  // Part of a barcode is enough: 0200 is found inside 7891000200200. The tags B,C match a product
  // tagged A,B through B alone, while C by itself matches none.
  const Caso casos[] = {
      {1, "", nullptr, {"SUCO DE UVA", "SABAO"}},  // every active product, by code
      {1, "suco", nullptr, {"SUCO DE UVA"}},       // upper-cased with the statement, inactive never
      {3, "0200", nullptr, {"SABAO"}},
      {2, "REF1", nullptr, {"SUCO DE UVA"}},
      {1, "", "B,C", {"SUCO DE UVA"}},             // shares one tag
      {1, "", "C", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + "/" + (c.tags ? c.tags : "-"));
    j.cmbFiltros->setCurrentIndex(c.filtro);
    j.edtDescricao->setText(QString::fromUtf8(c.texto));
    // One window serves all the cases, so the box is set or cleared each time. Tag text left from
    // an earlier case has no effect while the box is clear.
    j.cbFiltraTag->setChecked(c.tags != nullptr);
    if (c.tags) j.tedtPesquisaTags->setText(QString::fromUtf8(c.tags));
    j.BuscarDados();
    EXPECT_EQ(Nomes(j), c.esperados);
  }
}

TEST_F(Form_Pesquisa_ProdutoTest, MissingValuesStopTheSearchWithTheirMessage) {
  auto& j = Abre<TForm_Pesquisa_Produto>();
  // Index 1 is left out because an empty description is a valid search that lists every active
  // product.
  const std::pair<int, const char*> casos[] = {{0, "Digite o código do produto!"},
                                               {2, "Digite a referência do produto!"},
                                               {3, "Digite o código de barras do produto!"},
                                               {4, "Digite a UN do produto!"}};
  for (const auto& [filtro, mensagem] : casos) {
    j.cmbFiltros->setCurrentIndex(filtro);
    try {
      j.BuscarDados();
      ADD_FAILURE() << mensagem;
    } catch (const AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Atenção");
      EXPECT_EQ(e.Detalhe(), mensagem);
    }
  }
  j.cmbFiltros->setCurrentIndex(0);
  j.edtDescricao->setText(QStringLiteral("abc"));
  EXPECT_THROW(j.BuscarDados(), AppError) << "a code that is no number is a message, not a conversion error";
  // Back to the description filter, where abc is acceptable text, so only the ticked tag box with
  // nothing typed can stop the search.
  j.cmbFiltros->setCurrentIndex(1);
  j.cbFiltraTag->setChecked(true);
  try {
    j.BuscarDados();
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Digite o nome das tags!");
  }
  // The tag box is cleared before the group is tested, otherwise the missing tags could be
  // reported instead.
  j.cbFiltraTag->setChecked(false);
  j.cbFiltraGrupo->setChecked(true);
  try {
    j.BuscarDados();
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Digite um Grupo!");
  }
}

TEST_F(Form_Pesquisa_ProdutoTest, GroupFilterByCodeAndTheLookUpWhenTheCodeIsUnknown) {
  auto& j = Abre<TForm_Pesquisa_Produto>();
  EXPECT_FALSE(j.btnGrupo->isEnabled());
  j.cbFiltraGrupo->setChecked(true);
  EXPECT_TRUE(j.btnGrupo->isEnabled());
  j.edtbtnCodExGrupo->setFocus();
  // The leading x is typed as a key press because the editor's key handling is under test; setText
  // would bypass it.
  QTest::keyClicks(j.edtbtnCodExGrupo, QStringLiteral("x") + QString::fromStdString(codigoExternoGrupo_));
  EXPECT_EQ(j.edtbtnCodExGrupo->text().toStdString(), codigoExternoGrupo_) << "letters are swallowed";
  QTest::keyClick(j.edtbtnCodExGrupo, Qt::Key_Return);
  EXPECT_EQ(j.edtDescricaoGrupo->text().toStdString(), "BEBIDAS");
  EXPECT_GT(j.CodigoGrupo, 0);
  // Only BEBIDAS is searched, so SABAO drops out although it is active and the description is
  // empty.
  j.BuscarDados();
  EXPECT_EQ(Nomes(j), std::vector<std::string>{"SUCO DE UVA"});

  // An unknown code opens the group look-up; closing it without a pick forgets the group.
  bool abriu = false;
  j.hide();  // the look-up must be the only dialog up
  // The handler is set up before the look-up is called, because that call does not return until
  // the dialog closes.
  QuandoDialogo([&](QDialog& d) {
    abriu = true;
    d.reject();
  });
  j.edtbtnCodExGrupo->setText(QStringLiteral("999999"));
  j.PesquisaGrupo(QStringLiteral("999999"), false);
  EXPECT_TRUE(abriu);
  // CodigoGrupo held the key of BEBIDAS until here, so 0 shows that the failed look-up really
  // cleared it and the old group cannot go on filtering.
  EXPECT_EQ(j.CodigoGrupo, 0);
  EXPECT_TRUE(j.edtDescricaoGrupo->text().isEmpty());
  j.cbFiltraGrupo->setChecked(false);
  EXPECT_FALSE(j.btnGrupo->isEnabled());
}

TEST_F(Form_Pesquisa_ProdutoTest, ConfirmHandsBackTheProductAndCancelHandsBackNothing) {
  {
    // The inner block keeps this reference from being used after janela_.reset() destroys the
    // window.
    auto& j = Abre<TForm_Pesquisa_Produto>();
    j.Confirmar();  // empty grid: nothing happens
    EXPECT_EQ(j.FResposta, rfNenhuma);
    EXPECT_TRUE(j.isVisible());
    Foto(j, "pesquisa_produto_vazia");
    janela_.reset();  // the look-up below must be the only dialog up
  }
  // The handler drives the dialog that PesquisaClasseProduto opens. The cast to a reference throws
  // if some other kind of dialog turns up, instead of carrying on with the wrong one.
  QuandoDialogo([](QDialog& d) {
    auto& j = dynamic_cast<TForm_Pesquisa_Produto&>(d);
    j.edtDescricao->setText(QStringLiteral("uva"));
    j.BuscarDados();
    j.Confirmar();
  });
  auto produto = TPesquisa::PesquisaClasseProduto(TRegistroClasses::CriaOuGenerica("TProduto"));
  ASSERT_TRUE(produto);
  // The record comes back with the internal key, not with the external code shown to users.
  EXPECT_EQ(produto->GetCampo("CODIGO").AsString(), suco_);
  EXPECT_EQ(produto->GetCampo("DESCRICAO").AsString(), "SUCO DE UVA");

  QuandoDialogo([](QDialog& d) { dynamic_cast<TForm_Pesquisa_Produto&>(d).btnCancelarClick(); });
  // Cancelling gives a null pointer rather than a blank record, so callers must test the result
  // before reading its fields.
  EXPECT_EQ(TPesquisa::PesquisaClasseProduto(TRegistroClasses::CriaOuGenerica("TProduto")), nullptr);
}

TEST_F(Form_Pesquisa_ProdutoTest, ScreenshotsWithRows) {
  // The same rows are captured at two window sizes, to show the layout with data in a narrower
  // window as well.
  for (auto [largura, altura, nome] : {std::tuple{1280, 800, "pesquisa_produto"},
                                       std::tuple{1024, 640, "pesquisa_produto_1024"}}) {
    auto& j = Abre<TForm_Pesquisa_Produto>(largura, altura);
    j.BuscarDados();
    Foto(j, nome);
  }
}

// A long search shows its first 100 products and counts them all; "Mais produtos" reads on, and the
// tag filter is kept for the next pages.
TEST_F(Form_Pesquisa_ProdutoTest, LongSearchesAreReadAPageAtATime) {
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  // Adds 300 active products, half tagged PAR and half IMPAR. With the two active ones from SetUp
  // the total is 302; the inactive one is not counted.
  Executa({"INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
           "pro_ds_tag, pro_vl_preco) SELECT 1000 + g, 'ITEM ' || g, 'S', " + r + ", " + e +
           ", CASE WHEN g % 2 = 0 THEN 'PAR' ELSE 'IMPAR' END, 1 FROM generate_series(1, 300) g"});
  auto& j = Abre<TForm_Pesquisa_Produto>();
  j.BuscarDados();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), kProdutosPorPagina);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 100 de 302 produtos");
  EXPECT_EQ(j.cdsPesquisa.RecNo(), 1);
  auto* mais = j.findChild<QPushButton*>(QStringLiteral("btnMaisProdutos"));
  ASSERT_NE(mais, nullptr);
  // A new search starts again from the first page with its own count: 150 of the 300 numbers are
  // even.
  j.cbFiltraTag->setChecked(true);
  j.tedtPesquisaTags->setText(QStringLiteral("PAR"));
  j.BuscarDados();
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 100 de 150 produtos");
  Foto(j, "pesquisa_produto_paginas");
  mais->click();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 150);
  // The first page held the even items 2 to 200, so the 101st product is ITEM 202. The cursor
  // lands on the first row just added rather than back at the top.
  EXPECT_EQ(j.cdsPesquisa.FieldByName("DESCRICAO").AsString(), "ITEM 202") << "on the first product read";
  EXPECT_FALSE(mais->isEnabled());
  // Every row is checked, since a second page read without the tag filter would bring in IMPAR
  // products.
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
    EXPECT_EQ(j.cdsPesquisa.FieldByName("TAGS").AsString(), "PAR");
  // A refused search leaves nothing to read on.
  j.cmbFiltros->setCurrentIndex(0);
  // The code filter is chosen while the text box is still empty, so the search is refused for want
  // of a code.
  EXPECT_THROW(j.BuscarDados(), AppError);
  EXPECT_FALSE(mais->isEnabled());
}

// A search counted only up to its limit says so, and more can be read.
TEST(BarraPaginaTest, APartialCountSaysMoreThan) {
  // The callback for reading more is empty because the button is never clicked here.
  qv::core::forms::TBarraPagina barra(nullptr, {QStringLiteral("produto"), QStringLiteral("produtos"),
                                                QStringLiteral("Produtos")},
                                      [] {});
  // The third argument marks the total as a lower bound, which adds "mais de" to the text.
  barra.Mostra(100, 10000, true);
  EXPECT_EQ(barra.Texto().toStdString(), "Exibindo 100 de mais de 10.000 produtos");
  EXPECT_TRUE(barra.BotaoMais()->isEnabled());
  // Without the third argument the total is exact. A total of 1 takes the singular noun, and with
  // everything shown the button is disabled.
  barra.Mostra(1, 1);
  EXPECT_EQ(barra.Texto().toStdString(), "Exibindo 1 de 1 produto");
  EXPECT_FALSE(barra.BotaoMais()->isEnabled());
}

// Without a filter the statement is not upper-cased and keeps its ordering.
TEST_F(Form_Pesquisa_ProdutoTest, AnUnfilteredListKeepsItsCaseAndOrder) {
  // The recorder is created before the query so that it captures the statement. The query still
  // runs, as the row count at the end shows.
  teste::GatewayGravador gravador;
  qv::data::DataSet ds;
  qv::reports::TConsulta q;
  q.PesquisaProdutoNfe(ds);
  ASSERT_FALSE(gravador.consultas.empty());
  const std::string& sql = gravador.consultas.back();
  // The search is case-sensitive, so an upper-cased statement would fail here.
  EXPECT_NE(sql.find("pesquisaprodutos("), std::string::npos) << sql;
  EXPECT_TRUE(sql.ends_with(" ORDER BY 2,3 ")) << sql;
  // All three seeded products come back, the inactive SUCO VELHO included, unlike in the window's
  // own searches.
  EXPECT_EQ(ds.RecordCount(), 3);
}

TEST_F(Form_Pesquisa_ProdutoTest, TheVariantPickerListsActiveVariantsAndNeedsOneToChoose) {
  const std::string s = suco_;
  // Each excluded variant fails one condition only: M is inactive but not deleted, G is deleted
  // but still active. P alone passes both.
  Executa({"INSERT INTO produto_grade (pgr_cd_produto, pgr_vl_custo, pgr_vl_preco, pgr_ds_descricao, "
           "pgr_ds_referencia, pgr_fl_ativo, pgr_fl_excluido, pgr_ds_descricao_grade) VALUES "
           "(" + s + ", 1, 10, 'P', 'R-P', 'S', 'N', 'PEQUENO'), (" + s + ", 1, 11, 'M', 'R-M', 'N', 'N', 'MEDIO'), "
           "(" + s + ", 1, 12, 'G', 'R-G', 'S', 'S', 'GRANDE')"});
  auto& j = Abre<TForm_input_ProdutoGrade>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Selecione a Grade");
  j.Selecionar();  // nothing loaded yet: no choice
  // Rejected is also the result a dialog starts with, so this shows that Selecionar did not accept
  // an empty list.
  EXPECT_EQ(j.result(), QDialog::Rejected);
  // The product key is set before Carrega, which loads the variants of that product.
  j.CODPRODUTO = std::stoll(s);
  j.Carrega();
  ASSERT_EQ(j.cdsProduto_Grade.RecordCount(), 1);
  EXPECT_EQ(j.cdsProduto_Grade.FieldByName("DESCRICAO").AsString(), "P");
  auto* modelo = j.Grade()->model();
  EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString().toStdString(), "Sigla");
  // No stock row was inserted for this variant, so the column must show 0 rather than stay blank.
  EXPECT_EQ(modelo->data(modelo->index(0, 4)).toString().toStdString(), "0") << "a variant without stock";
  Foto(j, "selecione_grade");
  // With a row loaded, Return on the window chooses it and closes the dialog as accepted, the
  // outcome that was refused above while the list was empty.
  QTest::keyClick(&j, Qt::Key_Return);
  EXPECT_EQ(j.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qv::registers
