// The label list's sources on the "db" fixture: one product by barcode (with its promotion), a
// barcode shared by several products (the search window over them; declined, the row stays), a
// range of codes with an inactive product inside, the checks of an entry and of a range word for
// word, the items of an inbound invoice (one label per unit or one per item), and the nutrition
// facts that keep the previous rows when a product has none.
#include "registers/janelas/ControleEtiqueta.h"

#include <QTableView>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/JanelasCadastro.h"
#include "registers/tests/ProdutoTeste.h"

namespace qv::registers {
namespace {

using qv::core::AppError;
using qv::core::Variant;

// Fills one in-memory label list from database rows and reads it back by field name. SetUp gives
// lista_ its columns; the barcode, range and invoice tests then pass that same list from call to
// call, so posted rows, and a row still open from Append, carry over within a test. The nutrition
// test uses a list of its own. Where a call opens the search window, the answer to that window is
// set up beforehand, because the window is handled inside the call.
class ControleEtiquetaTest : public teste::ProdutoDbTest {
 protected:
  void SetUp() override {
    ProdutoDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // asked for here; otherwise the steps below would run on a fixture that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    RegistraJanelasCadastros();
    // The tests append rows and look fields up by name without defining any, so the columns must
    // exist before a test body starts.
    TControleEtiqueta::CriaListaEtiqueta(lista_);
  }

  // A product of the network numbered `externo`.
  std::string Produto(std::int64_t externo, const std::string& nome, const char* barras, const char* ativo = "S",
                      double preco = 10.0) {
    TProduto p;
    Preenche(p, nome, "N", preco);
    p.SetCampo("CODIGOBARRAS", Variant(barras));
    p.Insere();
    const std::string codigo = p.GetCampo("CODIGO").AsString();
    // The insert comes first because this update finds the row by the key the insert produced. It
    // then fixes the external code and the active flag at the values the test asked for.
    Executa({"UPDATE produto SET pro_cd_codigo_externo = " + std::to_string(externo) + ", pro_fl_ativo = '" + ativo +
             "' WHERE pro_cd_produto = " + codigo});
    // This is the internal key, not `externo`: Produto(101, ...) stores 101 as the external code
    // and returns pro_cd_produto, which is what the SQL of the tests needs for its product
    // columns.
    return codigo;
  }

  qv::data::DataSet lista_;
  qv::ui::ScopedFakeUi ui_;
};

TEST_F(ControleEtiquetaTest, ABarcodeFillsTheCurrentRowAndASharedOneAsksWhichProduct) {
  const std::string leite = Produto(101, "LEITE INTEGRAL", "7891000100103", "S", 5.49);
  // The promotion runs from today to tomorrow by the server's date, so it is in force on whatever
  // day the test runs.
  Executa({"INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, "
           "prp_vl_valor, prp_fl_descpercentpromocional, ppr_cd_rede) VALUES (" + leite +
           ", CURRENT_DATE, CURRENT_DATE + 1, 4.99, 'N', " + std::to_string(rede_) + ")"});
  // The list is empty here and the test appends nothing itself. After the call it sets the
  // quantity and posts directly, so the call has to leave a row open for writing.
  ASSERT_TRUE(TControleEtiqueta::PesquisaProdutoEtiqueta("7891000100103", lista_, 0, false));
  EXPECT_EQ(lista_.FieldByName("CODIGOEXTERNO").AsInteger(), 101);
  EXPECT_EQ(lista_.FieldByName("DESCRICAO").AsString(), "LEITE INTEGRAL");
  // The promotion does not replace the price: 5.49 stays in PRECO and 4.99 goes to its own column.
  EXPECT_DOUBLE_EQ(lista_.FieldByName("PRECO").AsFloat(), 5.49);
  EXPECT_DOUBLE_EQ(lista_.FieldByName("VALORPROMOCIONAL").AsFloat(), 4.99);
  lista_.FieldByName("QUANTIDADETIQUETA").SetValue(Variant(2.0));
  lista_.Post();

  // Three products on one barcode: the search window lists exactly them; declining leaves the list.
  for (int i = 0; i < 3; ++i) Produto(201 + i, "SABONETE " + std::to_string(i), "7890000000017");
  // Stays at -1 if the window never opens or has no table, so the 3 expected below proves both
  // that it opened and how many rows it held.
  int linhasNaPesquisa = -1;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    if (auto* grade = d.findChild<QTableView*>(); grade && grade->model()) linhasNaPesquisa = grade->model()->rowCount();
    d.reject();
  });
  // A fresh row, so that the lookup does not write over the posted milk row. It is still open
  // after the declined search, and the second lookup fills it without another Append.
  lista_.Append();
  EXPECT_FALSE(TControleEtiqueta::PesquisaProdutoEtiqueta("7890000000017", lista_, 0, false));
  EXPECT_EQ(linhasNaPesquisa, 3);
  EXPECT_TRUE(lista_.FieldByName("CODIGO").IsNull()) << "a declined choice leaves the new row empty";

  // Choosing the second of them (listed by their codes) fills the row with that product.
  qv::core::gui::teste::QuandoAberta([](qv::core::gui::TForm_Pesquisa_v2& d) {
    auto* grade = d.findChild<QTableView*>();
    // Model rows count from 0: with the codes 201, 202 and 203 in order, index 1 is 202, which the
    // loop above named "SABONETE 1".
    grade->setCurrentIndex(grade->model()->index(1, 0));
    d.Confirmar();
  });
  ASSERT_TRUE(TControleEtiqueta::PesquisaProdutoEtiqueta("7890000000017", lista_, 0, false));
  EXPECT_EQ(lista_.FieldByName("CODIGOEXTERNO").AsInteger(), 202);
  EXPECT_EQ(lista_.FieldByName("DESCRICAO").AsString(), "SABONETE 1");
  // The filled row was never posted, so Cancel drops it and only the milk row remains.
  lista_.Cancel();
  EXPECT_EQ(lista_.RecordCount(), 1);
}

TEST_F(ControleEtiquetaTest, ARangeAppendsItsActiveProductsAndItsChecksReadAsTheWindowShowsThem) {
  Produto(10, "PRODUTO DEZ", "");
  Produto(11, "PRODUTO ONZE", "", "N");
  Produto(12, "PRODUTO DOZE", "");
  // The last argument is the label quantity given to each row added, here 3.
  TControleEtiqueta::PesquisaProdutoFaixa(10, 12, lista_, 3);
  ASSERT_EQ(lista_.RecordCount(), 2) << "the inactive 11 is left out";
  std::vector<std::int64_t> codigos;
  for (lista_.First(); !lista_.Eof(); lista_.Next()) {
    codigos.push_back(lista_.FieldByName("CODIGOEXTERNO").AsInteger());
    EXPECT_DOUBLE_EQ(lista_.FieldByName("QUANTIDADETIQUETA").AsFloat(), 3.0);
  }
  // Sorted first, so the check holds for whatever order the range search returns.
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::int64_t>{10, 12}));

  struct Caso {
    std::int64_t inicial, final;
    double quantidade;
    const char* texto;
  };
  // Each broken rule adds its own line, in a fixed order and with its own line end; an empty text
  // means the range is accepted. For 0, 0 and quantity 0 all four lines appear, the third because
  // 0 is not greater than 0.
  for (const Caso& c : {
           Caso{100, 105, 1, ""},
           Caso{105, 100, 1, " - Faixa final deve ser maior que a faixa inicial \n"},
           Caso{100, 100, 1, " - Faixa final deve ser maior que a faixa inicial \n"},
           Caso{0, 0, 0,
                " - Faixa inicial deve ser maior que 0 \n - Faixa final deve ser maior que 0 \n - Faixa final deve ser "
                "maior que a faixa inicial \n - Quantidade deve ser maior que 0 \n"},
           Caso{1, 10000, 1, ""},
           Caso{1, 10001, 1, " - Faixa deve ter no máximo 10000 códigos \n"},
           Caso{1, 10000000, 1, " - Faixa deve ter no máximo 10000 códigos \n"},
       }) {
    SCOPED_TRACE(std::to_string(c.inicial) + ".." + std::to_string(c.final));
    EXPECT_EQ(TControleEtiqueta::ValidaFaixa(c.inicial, c.final, c.quantidade), c.texto);
  }
  // The search refuses what the check refuses, before it reads anything.
  EXPECT_THROW(TControleEtiqueta::PesquisaProdutoFaixa(1, 10000000, lista_, 1), AppError);
  EXPECT_THROW(TControleEtiqueta::PesquisaProdutoFaixa(12, 10, lista_, 1), AppError);
  // Still the two rows of the first search: a refused range neither empties the list nor adds to
  // it.
  EXPECT_EQ(lista_.RecordCount(), 2);

  EXPECT_EQ(TControleEtiqueta::ValidaItem(true, 1), "");
  // Both faults are reported together, the product before the quantity.
  EXPECT_EQ(TControleEtiqueta::ValidaItem(false, 0), " - Produto. \n - Quantidade Etiquetas. \n");
}

TEST_F(ControleEtiquetaTest, NutritionFactsReplaceTheListOnlyWhenTheProductsHaveThem) {
  const std::string com = Produto(301, "IOGURTE", ""), sem = Produto(302, "AGUA", "");
  // Both facts belong to the first product; the second has none, which the later call relies on.
  Executa({"INSERT INTO produto_tabela_nutricional (ptn_cd_produto, ptn_ds_descricao, ptn_ds_valor_nutricional, "
           "ptn_vl_percentual_nutricional) VALUES (" + com + ", 'PROTEINAS', '3 G', 4), (" + com +
           ", 'SODIO', '50 MG', 2)"});
  qv::data::DataSet nutricional;
  // The products go in as one parenthesised list of internal keys, separated by commas.
  TControleEtiqueta::PesquisaProdutoTabelaNutricionalEtiqueta("(" + com + ", " + sem + ")", nutricional);
  ASSERT_EQ(nutricional.RecordCount(), 2);
  TControleEtiqueta::PesquisaProdutoTabelaNutricionalEtiqueta("(" + sem + ")", nutricional);
  EXPECT_EQ(nutricional.RecordCount(), 2) << "a product without facts keeps the rows there were";
  // Text that is more than one such list of keys raises AppError.
  EXPECT_THROW(TControleEtiqueta::PesquisaProdutoTabelaNutricionalEtiqueta("(1) OR (1=1)", nutricional), AppError);
}

TEST_F(ControleEtiquetaTest, AnInboundInvoiceListsItsItemsInOrderWithOneLabelPerUnitOrPerItem) {
  const std::string leite = Produto(401, "LEITE", ""), cafe = Produto(402, "CAFE", "");
  const std::string r = std::to_string(rede_), e = std::to_string(empresa_);
  Executa({"INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
           "pes_fl_cliente, pes_fl_fornecedor, pes_fl_tipopessoa) VALUES (9902, 'LATICINIOS NORTE', " + r + ", " + e +
           ", 'S', 'N', 'S', 'J')"});
  // The insert hands back no key, so the supplier is found again by the external code and company
  // just written.
  const std::string fornecedor =
      Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_codigo_externo = 9902 AND pes_cd_empresa = " + e);
  Executa({"INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_fornecedor, nen_dt_entrada, nen_cd_modelo, "
           "nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque, nen_cd_usuario, "
           "nen_vl_fcpstret) VALUES (" + e + ", 777, " + fornecedor + ", DATE '2026-12-10', 55, 0, DATE '2026-12-08', "
           "1102, 9, 'N', 1, 0)"});
  // The company alone is enough to find the note, as this test writes only one for it. A second
  // note here would need a narrower condition.
  const std::string nota = Valor("SELECT nen_cd_nota_entrada FROM nota_entrada WHERE nen_cd_empresa = " + e);
  // The same quantity goes into both the invoiced and the received column, so the test does not
  // tell which of them the list reads.
  auto item = [&](int controle, const std::string& produto, const char* quantidade, const char* codigoFornecedor) {
    Executa({"INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, "
             "nei_ds_codprodfornecedor, nei_cd_cfop, nei_cd_unidade, nei_qt_quantidade, nei_qt_entrada, "
             "nei_vl_unitario, nei_vl_totalliquido, nei_cd_cstorigem, nei_pc_icms) VALUES (" + nota + ", " +
             std::to_string(controle) + ", " + produto + ", '" + codigoFornecedor + "', 1102, 1, " + quantidade +
             ", " + quantidade + ", 5, 5, 0, 0)"});
  };
  // Typed out of order: the list follows the invoice's item numbers.
  item(2, cafe, "2.6", "CF-9");
  item(1, leite, "6", "LT-1");

  const std::int64_t codigo = std::stoll(nota);
  // Puts the whole list into one text, so a single comparison covers row count, order and values.
  // The inner `r` is this text, not the network number outside, and the walk leaves the cursor at
  // the end.
  auto linhas = [&] {
    std::string r;
    for (lista_.First(); !lista_.Eof(); lista_.Next())
      r += lista_.FieldByName("DESCRICAO").AsString() + ":" + lista_.FieldByName("QUANTIDADETIQUETA").AsString() +
           ":" + lista_.FieldByName("CODIGOFORNECEDOR").AsString() + ":" +
           lista_.FieldByName("DATA_ENTRADA").AsString() + ";";
    return r;
  };
  // With true the label quantity is the item's own: 6 for the milk and 2.6 for the coffee, the
  // fraction kept. The date shown is the entry date, 10 December, not the issue date two days
  // earlier.
  TControleEtiqueta::PesquisaProdutoNotaEntrada(codigo, lista_, true);
  EXPECT_EQ(linhas(), "LEITE:6:LT-1:10/12/2026;CAFE:2.6:CF-9:10/12/2026;");
  TControleEtiqueta::PesquisaProdutoNotaEntrada(codigo, lista_, false);
  EXPECT_EQ(linhas(), "LEITE:1:LT-1:10/12/2026;CAFE:1:CF-9:10/12/2026;") << "the list is replaced, one label per item";
}

}  // namespace
}  // namespace qv::registers
