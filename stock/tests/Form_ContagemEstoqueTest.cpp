// "Contagem de Estoque", headless, against the local application server: a location counted by barcode
// scans and by typed quantities, the adjustments worked out on save, the initial stock generated once and
// refused afterwards, and a count that generated stock viewed but not changed.
#include "stock/janelas/Form_Movimento_Contagem_Estoque.h"
#include "stock/janelas/PainelItensContagem.h"
#include "stock/janelas/Form_Input_Seleciona_Produto_Contagem_Estoque.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "stock/tests/JanelaEstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Date;
using Form_ContagemEstoqueTest = JanelaEstoqueDbTest;

double Linha(qv::data::DataSet& itens, std::int64_t produto, const char* campo = "QUANTIDADE") {
  EXPECT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(produto)}));
  return itens.FieldByName(campo).AsFloat();
}

TEST_F(Form_ContagemEstoqueTest, ALocationIsCountedByScansAdjustedAndBecomesTheInitialStockOnce) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_Contagem_Estoque"));
  const auto p = NovoProduto("PARAFUSO"), q = NovoProduto("PORCA");
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  // A barcode of the key's last twelve digits: fifteen characters at most, as the column holds.
  Owner("UPDATE produto SET pro_cd_rede = " + rede +
        ", pro_fl_ativo = 'S', pro_ds_codigobarras = '789' || pro_cd_produto % 1000000000000, " + kCodigoDoProduto +
        " WHERE pro_cd_produto IN (" + std::to_string(p) + ", " + std::to_string(q) + ")");
  Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) VALUES "
        "('CONFERENTE', 77, 'S', " + rede + ")");
  Lancamento(p, -3, Date(2026, 12, 1));
  Lancamento(q, 10, Date(2026, 12, 1));

  auto* w = new TForm_Movimento_Contagem_Estoque;
  w->show();
  QApplication::processEvents();
  Clica(*w, "BT_INSERIR");
  auto* descricao = w->findChild<QLineEdit*>(QStringLiteral("edtDescricaoContagem"));
  QTest::keyClicks(descricao, QStringLiteral("balanco loja"));
  EXPECT_EQ(descricao->text().toStdString(), "BALANCO LOJA");
  w->PesquisaResponsavel(QStringLiteral("77"));
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edtNomeResponsavel"))->text().toStdString(), "CONFERENTE");

  // A code typed and Enter adds no line by itself: the quantity comes first, unless the counter ticks
  // "Salvar Quantidade Única" for scanning.
  Clica(*w, "btnAdicionarItem");
  auto* unica = w->findChild<QCheckBox*>(QStringLiteral("chkSalvarQuantidadeUnica"));
  EXPECT_FALSE(unica->isChecked());
  auto* barras = w->findChild<QLineEdit*>(QStringLiteral("edtCodBarrasPesquisa"));
  QTest::keyClicks(barras, QString::fromStdString("789" + std::to_string(p % 1000000000000)));
  QTest::keyClick(barras, Qt::Key_Return);
  EXPECT_EQ(w->cdsItens.RecordCount(), 0);
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edtNomeProduto"))->text().toStdString(), "PARAFUSO");
  EXPECT_EQ(w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"))->value(), 0);
  Clica(*w, "btnCancelarItem");
  // Three scans of the barcode with "Salvar Quantidade Única": the scanner types and presses Enter.
  Clica(*w, "btnAdicionarItem");
  unica->setChecked(true);
  for (int scan = 0; scan < 3; ++scan) {
    barras->clear();
    QTest::keyClicks(barras, QString::fromStdString("789" + std::to_string(p % 1000000000000)));
    QTest::keyClick(barras, Qt::Key_Return);
  }
  EXPECT_EQ(Linha(w->cdsItens, p), 3);
  // Typed quantities add to the product's line: 2 then 3 make 5; altering it to 4 gives 4.
  w->findChild<QCheckBox*>(QStringLiteral("chkSalvarQuantidadeUnica"))->setChecked(false);
  auto* quantidade = w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"));
  for (double typed : {2.0, 3.0}) {
    w->Painel()->PesquisaProduto(QString::number(CodigoDe(q)), 2);
    quantidade->setValue(typed);
    Clica(*w, "btnSalvarItem");
  }
  EXPECT_EQ(Linha(w->cdsItens, q), 5);
  Clica(*w, "btnCancelarItem");
  ASSERT_TRUE(w->cdsItens.Locate("CODPRODUTO", {qv::data::Variant(q)}));
  Clica(*w, "btnAlterarItem");
  quantidade->setValue(4);
  Clica(*w, "btnSalvarItem");
  EXPECT_EQ(Linha(w->cdsItens, q), 4);
  EXPECT_EQ(w->cdsItens.RecordCount(), 2);
  Foto(*w, "Form_Movimento_Contagem_Estoque.png");
  w->resize(1024, 640);
  Foto(*w, "Form_Movimento_Contagem_Estoque-1024x640.png");

  Clica(*w, "btnSalvar");
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1) << UltimaMensagem();
  const auto codigo = std::to_string(w->cdsPesquisa.FieldByName("CODIGO").AsInteger());
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(coi_vl_quantidade) || '/' || trim_scale(coi_vl_quantidade_ajuste), ' ' "
                  "ORDER BY coi_cd_produto) FROM contagem_estoque_item WHERE coi_cd_contagem_estoque = " + codigo),
            "3/6 4/-6");
  Foto(*w, "Form_Movimento_Contagem_Estoque-pesquisa.png");

  // The initial stock adds to what the location holds: asked first, saying so; No generates nothing.
  ui_->answer(false);
  Clica(*w, "btnGerarEstoque");
  EXPECT_EQ(UltimaMensagem(), "Gerar Estoque soma as quantidades contadas ao estoque que o local \"PRINCIPAL\" já "
                                  "tem.\r2 de 2 produto(s) da contagem já têm estoque nesse local (PARAFUSO: -3 "
                                  "no local + 3 contados = 0).\rDeseja gerar o estoque inicial?");
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 11"), "");
  ui_->answer(true);
  Clica(*w, "btnGerarEstoque");
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 11"), "3");
  EXPECT_EQ(Movimentos(q, " AND esm_cd_tipo_doc_origem = 11"), "4");
  EXPECT_EQ(w->cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Gerou Estoque Inicial");
  Clica(*w, "btnGerarEstoque");
  EXPECT_EQ(UltimaMensagem(), "Contagem já gerou estoque inicial. Não é possível gerar novamente!");
  // Nor can it become an adjustment NF-e.
  auto* opcoes = w->findChild<QToolButton*>(QStringLiteral("btnOpcoesContagem"));
  ASSERT_NE(opcoes, nullptr);
  for (QAction* a : opcoes->menu()->actions())
    if (a->text() == QStringLiteral("NF-e Ajuste Entrada")) a->trigger();
  EXPECT_EQ(UltimaMensagem().find("Contagem já gerou estoque inicial!"), 0u) << UltimaMensagem();

  // A count in "G" opens for viewing only and cannot be deleted.
  Clica(*w, "BT_EDITAR");
  EXPECT_EQ(UltimaMensagem(),
            "Contagem já gerou estoque inicial, ajuste de estoque ou está finalizada. Alteração não permitida!");
  EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("btnSalvar"))->isEnabled());
  EXPECT_EQ(w->cdsItens.RecordCount(), 2);
  Clica(*w, "btnCancelar");
  Clica(*w, "BT_EXCLUIR");
  EXPECT_EQ(UltimaMensagem(),
            "Contagem já gerou estoque inicial, ajuste de estoque ou está finalizada. Exclusão não permitida!");
  EXPECT_EQ(Diferencas(), "");
  w->close();
  QApplication::processEvents();
}

// At 1024x640 the counted product's name reads whole in the lines' grid: the name column takes the
// width the quantities leave (the last column, "Ajuste", took it, and the name read "CAFE ...").
TEST_F(Form_ContagemEstoqueTest, TheCountedProductsNameReadsWholeOnTheSmallScreen) {
  const std::string nome = "CAFE TORRADO EM GRAOS ESPECIAL";
  const auto p = NovoProduto(nome);
  Owner("UPDATE produto SET pro_cd_rede = " + std::to_string(qv::core::SessaoAtiva().IDRede()) +
        ", pro_fl_ativo = 'S', " + kCodigoDoProduto + " WHERE pro_cd_produto = " + std::to_string(p));
  auto* w = new TForm_Movimento_Contagem_Estoque;
  w->resize(1024, 640);
  w->show();
  QApplication::processEvents();
  Clica(*w, "BT_INSERIR");
  Clica(*w, "btnAdicionarItem");
  w->Painel()->PesquisaProduto(QString::number(CodigoDe(p)), 2);
  w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"))->setValue(10);
  Clica(*w, "btnSalvarItem");
  Clica(*w, "btnCancelarItem");
  QApplication::processEvents();
  ASSERT_EQ(w->cdsItens.RecordCount(), 1) << UltimaMensagem();
  auto* grade = w->findChild<QTableView*>(QStringLiteral("grItens"));
  ASSERT_NE(grade, nullptr);
  auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
  ASSERT_NE(modelo, nullptr);
  const int coluna = modelo->ColunaDoCampo("NOMEPRODUTO");
  ASSERT_GE(coluna, 0);
  EXPECT_GE(grade->columnWidth(coluna), grade->fontMetrics().horizontalAdvance(QString::fromStdString(nome)));
  Foto(*w, "Form_Movimento_Contagem_Estoque-nome-1024x640.png");
  w->close();
  QApplication::processEvents();
}

TEST_F(Form_ContagemEstoqueTest, ABarcodeOfSeveralProductsLetsTheCounterPickOne) {
  qv::data::DataSet achados;
  for (const char* f : {"CODIGO", "CODIGOEXTERNO"}) achados.AddFieldDef(f, qv::core::TFieldType::ftInteger);
  achados.AddFieldDef("DESCRICAO", qv::core::TFieldType::ftString, 120);
  achados.AddFieldDef("CODIGOBARRAS", qv::core::TFieldType::ftString, 30);
  achados.CreateDataSet();
  for (auto [codigo, nome] : {std::pair{11, "PARAFUSO 3MM"}, {12, "PARAFUSO 4MM"}}) {
    achados.Append();
    achados.FieldByName("CODIGO").SetValue(qv::data::Variant(codigo));
    achados.FieldByName("CODIGOEXTERNO").SetValue(qv::data::Variant(codigo + 100));
    achados.FieldByName("DESCRICAO").SetValue(qv::data::Variant(nome));
    achados.FieldByName("CODIGOBARRAS").SetValue(qv::data::Variant("7890001"));
    achados.Post();
  }
  TForm_Input_Seleciona_Produto_Contagem_Estoque picker;
  picker.Carrega(achados);
  picker.show();
  EXPECT_EQ(picker.windowTitle().toStdString(), "Seleciona Produto");
  Foto(picker, "Form_Input_Seleciona_Produto_Contagem_Estoque.png");
  picker.cdsProduto.Last();
  picker.Confirmar();
  EXPECT_TRUE(picker.ProdutoSelecionado());
  EXPECT_EQ(picker.CodigoProduto(), 12);
  picker.Cancelar();
  EXPECT_FALSE(picker.ProdutoSelecionado());
}

}  // namespace
}  // namespace qv::estoque::teste
