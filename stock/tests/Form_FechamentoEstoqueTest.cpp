// "Fechamento de Estoque Mensal", headless, against the local application server: the first closing
// generated for the previous month with its initial quantity typed and saved with its adjustment, the
// next month refused before it ends, a saved closing opened for its costs only, and only the latest
// closing deletable.
#include "stock/janelas/Form_Cadastro_Fechamento_Estoque.h"

#include <QTableView>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "stock/tests/JanelaEstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Date;

using Form_FechamentoEstoqueTest = JanelaEstoqueDbTest;

TEST_F(Form_FechamentoEstoqueTest, TheFirstClosingIsGeneratedTypedAndSavedThenOnlyTheLatestIsDeleted) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Fechamento_Estoque"));
  const auto p = NovoProduto("PARAFUSO");
  Owner("UPDATE produto SET pro_cd_codigo_externo = 501, pro_vl_custo = 2.5 WHERE pro_cd_produto = " +
        std::to_string(p));
  const Date mesPassado = Date::Hoje().AddMeses(-1);
  Lancamento(p, 10, mesPassado.AddMeses(-1));
  Lancamento(p, 5, Date(mesPassado.Ano(), mesPassado.Mes(), 1));
  Lancamento(p, -3, Date(mesPassado.Ano(), mesPassado.Mes(), 2));
  Lancamento(p, 2, Date::Hoje());

  auto* w = new TForm_Cadastro_Fechamento_Estoque;
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle().toStdString(), "Fechamento de Estoque Mensal");
  Clica(*w, "BT_INSERIR");
  EXPECT_TRUE(w->PermiteAlterarInicial());
  EXPECT_EQ(w->Mes().Mes(), mesPassado.Mes());
  auto& itens = w->cdsItens;
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(p)}));
  EXPECT_EQ(itens.FieldByName("ESTOQUEMENSAL").AsFloat(), 12);
  EXPECT_EQ(itens.FieldByName("APURADA").AsFloat(), 14);
  EXPECT_EQ(itens.FieldByName("AJUSTADA").AsFloat(), 0);

  // The initial quantity typed in the grid recomputes the line: 12 where the ledger says 10.
  auto* grade = w->findChild<QTableView*>(QStringLiteral("cxGrid2"));
  auto* modelo = static_cast<qv::core::gui::DataSetTableModel*>(grade->model());
  const int linha = itens.RecNo() - 1;
  ASSERT_TRUE(modelo->setData(modelo->index(linha, modelo->ColunaDoCampo("INICIAL")), 12.0, Qt::EditRole));
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(p)}));
  EXPECT_EQ(itens.FieldByName("AJUSTADA").AsFloat(), 2);
  EXPECT_EQ(w->CustoTotal().toStdString(), "35,00");
  Foto(*w, "Form_Cadastro_Fechamento_Estoque.png");
  w->resize(1024, 640);
  Foto(*w, "Form_Cadastro_Fechamento_Estoque-1024x640.png");

  // This month has not ended: "Gerar" refuses it and keeps the lines.
  w->SetMes(Date::Hoje());
  Clica(*w, "cxgerar");
  EXPECT_EQ(UltimaMensagem(), "Não é possível gerar fechamento de estoque para esse período");
  w->SetMes(mesPassado);
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(p)}));
  // Back on last month the lines were generated again: the typed quantity went with the other month.
  EXPECT_EQ(itens.FieldByName("AJUSTADA").AsFloat(), 0);
  ASSERT_TRUE(modelo->setData(modelo->index(itens.RecNo() - 1, modelo->ColunaDoCampo("INICIAL")), 12.0, Qt::EditRole));
  Clica(*w, "btnSalvar");
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 4"), "2");
  EXPECT_EQ(w->cdsPesquisa.RecordCount(), 1);
  Foto(*w, "Form_Cadastro_Fechamento_Estoque-pesquisa.png");

  // The next month is this one, not ended yet.
  Clica(*w, "BT_INSERIR");
  EXPECT_EQ(UltimaMensagem(), "Não é possível gerar fechamento de estoque para esse período");
  EXPECT_EQ(w->PageControl()->currentWidget(), w->AbaPesquisa());

  // An existing closing opens for its costs only.
  Clica(*w, "BT_EDITAR");
  EXPECT_EQ(UltimaMensagem(), "Somente será possível Alterar Custo e Valor de venda.");
  EXPECT_FALSE(w->PermiteAlterarInicial());
  EXPECT_EQ(w->cdsItens.RecordCount(), 1);
  Clica(*w, "btnCancelar");

  ui_->answer(true);
  Clica(*w, "BT_EXCLUIR");
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 4"), "2 -2");
  EXPECT_EQ(w->cdsPesquisa.RecordCount(), 0);
  EXPECT_EQ(Diferencas(), "");
  w->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::estoque::teste
