// "Fechamento de Inventário", headless, against the local application server: last month's inventory generated
// from the ledger, a cost typed, saved at the month's end and refused a second time; reopened with only its
// lines of the month, a total cost proposed and saved again; its book P7 written as a PDF.
#include "stock/janelas/Form_Cadastro_Fechamento_Inventario.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <QTableView>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "stock/tests/JanelaEstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Date;

using Form_FechamentoInventarioTest = JanelaEstoqueDbTest;

std::string TextoPdf(const std::string& arquivo) {
  std::string texto;
  if (FILE* p = popen(("pdftotext -layout '" + arquivo + "' -").c_str(), "r")) {
    char buf[4096];
    while (const std::size_t n = fread(buf, 1, sizeof buf, p)) texto.append(buf, n);
    pclose(p);
  }
  return texto;
}

TEST_F(Form_FechamentoInventarioTest, AMonthIsGeneratedCorrectedSavedReopenedProposedAndPrintedAsBookP7) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Fechamento_Inventario"));
  const auto a = NovoProduto("PARAFUSO"), b = NovoProduto("PORCA");
  Owner("UPDATE produto SET pro_cd_codigo_externo = 701, pro_vl_custo = 2.5 WHERE pro_cd_produto = " + std::to_string(a));
  Owner("UPDATE produto SET pro_cd_codigo_externo = 702, pro_vl_custo = 1 WHERE pro_cd_produto = " + std::to_string(b));
  const Date hoje = Date::Hoje();
  const Date fimMesPassado = Date(hoje.Ano(), hoje.Mes(), 1).AddDias(-1);
  Lancamento(a, 10, fimMesPassado.AddDias(-3));
  Lancamento(b, -2, fimMesPassado.AddDias(-3));
  Lancamento(a, 99, fimMesPassado.AddDias(1));  // after the month: not in it

  auto* w = new TForm_Cadastro_Fechamento_Inventario;
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle().toStdString(), "Fechamento de Inventário");
  Clica(*w, "BT_INSERIR");
  EXPECT_EQ(w->Data(), fimMesPassado);
  Clica(*w, "cxgerar");
  auto& itens = w->cdsItens;
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(a)}));
  EXPECT_EQ(itens.FieldByName("ESTOQUEMENSAL").AsFloat(), 10);
  EXPECT_EQ(w->CustoTotal().toStdString(), "23,00");  // 10 x 2.50 - 2 x 1.00

  // A negative quantity blocks the save until zeroed; zeroing takes its total out.
  Clica(*w, "btnSalvar");
  EXPECT_EQ(UltimaMensagem().find("Existe(m) produto(s) com o estoque mensal negativo. Favor Verificar!"), 0u);
  w->FiltrarSomenteNegativos(true);
  EXPECT_EQ(itens.RecordCount(), 1);
  w->AtualizarParaZero();
  EXPECT_EQ(w->CustoTotal().toStdString(), "25,00");
  // A cost typed in the grid recomputes its line and the total.
  auto* grade = w->findChild<QTableView*>(QStringLiteral("cxGrid2"));
  auto* modelo = static_cast<qv::core::gui::DataSetTableModel*>(grade->model());
  ASSERT_TRUE(itens.Locate("CODPRODUTO", {qv::data::Variant(a)}));
  ASSERT_TRUE(modelo->setData(modelo->index(itens.RecNo() - 1, modelo->ColunaDoCampo("VALORCUSTO")), 3.0, Qt::EditRole));
  EXPECT_EQ(w->CustoTotal().toStdString(), "30,00");
  Foto(*w, "Form_Cadastro_Fechamento_Inventario.png");
  w->resize(1024, 640);
  Foto(*w, "Form_Cadastro_Fechamento_Inventario-1024x640.png");
  Clica(*w, "btnSalvar");
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(Valor("SELECT esi_dt_data || ' ' || esi_vl_custototal::numeric::float8 FROM estoque_inventario WHERE "
                  "esi_cd_empresa = " + std::to_string(empresa_)),
            fimMesPassado.ToIso() + " 30");
  Foto(*w, "Form_Cadastro_Fechamento_Inventario-pesquisa.png");

  // The same month again is refused.
  Clica(*w, "BT_INSERIR");
  w->SetData(fimMesPassado.AddDias(-5));
  Clica(*w, "cxgerar");
  EXPECT_EQ(UltimaMensagem(), "Fechamento inventário para esse mês já existente\rFavor selecionar outro data");
  EXPECT_TRUE(itens.IsEmpty());
  ui_->answer(true);
  Clica(*w, "btnCancelar");
  ASSERT_EQ(w->PageControl()->currentWidget(), w->AbaPesquisa());

  // Reopened: only the lines of the month show; a total of 40 scales the one cost to 4.00.
  Clica(*w, "BT_EDITAR");
  EXPECT_EQ(itens.RecordCount(), 1);
  w->AtualizarCustoTotalProposto(40);
  EXPECT_EQ(w->CustoTotal().toStdString(), "40,00");
  Clica(*w, "btnSalvar");
  EXPECT_EQ(Valor("SELECT string_agg(efi_cd_produto || ':' || efi_vl_custo::numeric::float8 || ':' || "
                  "efi_vl_quantidadeperiodo::numeric::float8, ' ' ORDER BY efi_cd_produto) FROM estoque_inventario_item"
                  " i JOIN estoque_inventario e ON e.esi_cd_estoque_inventario = i.efi_cd_estoque_inventario WHERE "
                  "e.esi_cd_empresa = " + std::to_string(empresa_)),
            std::to_string(a) + ":4:10 " + std::to_string(b) + ":1:0");

  // The book P7, its sheets numbered from 5.
  const std::string pasta = QStringLiteral(QV_STOCK_ARTEFACTS).toStdString() + "/p7/";
  std::filesystem::remove_all(pasta);
  w->ImprimeSalvaPDFEstoqueInventarioP7("S", 5, "3", pasta);
  std::string pdf;
  for (const auto& f : std::filesystem::directory_iterator(pasta)) pdf = f.path().string();
  ASSERT_NE(pdf.find("Inventário referente a "), std::string::npos) << pdf;
  const std::string texto = TextoPdf(pdf);
  for (const char* esperado : {"Livro de Registro de Inventário Modelo P7", "Livro:", "Folha:", "PARAFUSO",
                               "10,000", "4,00", "40,00", "Total Geral:"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  const auto folha = texto.find("Folha:");
  ASSERT_NE(folha, std::string::npos);
  EXPECT_EQ(texto.substr(texto.find_first_not_of(' ', folha + 6), 1), "5") << texto;
  EXPECT_EQ(texto.find("PORCA"), std::string::npos) << texto;  // no quantity in the month
  w->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::estoque::teste
