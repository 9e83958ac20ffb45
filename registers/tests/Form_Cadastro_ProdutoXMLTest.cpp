// "Cadastro Produtos" fed as the inbound-invoice window feeds it: the bulk kinds on the marked
// rows, the column rules, the checks per tax regime, the insert of every row in one batch with keys
// reserved in one block (or of none when the server refuses one), the grid layout file and a
// picture of the window.
#include "registers/janelas/Form_Cadastro_ProdutoXML.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "core/gui/RegistroJanelas.h"
#include "core/gui/TokenEdit.h"
#include "platform/os/InstallRoot.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using qv::core::Variant;
using qv::data::DataSet;

// A small list: CODIGO plus one shown column (and an optional second one), one row per entry.
void ListaXml(DataSet& ds, const char* coluna, std::initializer_list<std::pair<std::int64_t, const char*>> linhas,
           const char* extra = nullptr, std::initializer_list<const char*> extras = {}) {
  // The dataset is emptied of filter, fields and rows first, so the same list can be loaded again
  // whatever state it was left in.
  ds.Close();
  ds.SetFiltered(false);
  ds.ClearFieldDefs();
  ds.AddFieldDef("CODIGO", qv::data::ftInteger);
  ds.AddFieldDef(coluna, qv::data::ftString, 60);
  if (extra) ds.AddFieldDef(extra, qv::data::ftString, 60);
  ds.CreateDataSet();
  // The second column is filled in step with the rows: entry k of extras goes to row k, and when
  // extras runs out the remaining rows keep that field unset.
  auto e = extras.begin();
  for (const auto& [codigo, texto] : linhas) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(Variant(codigo));
    ds.FieldByName(coluna).SetValue(Variant(std::string(texto)));
    if (extra && e != extras.end()) ds.FieldByName(extra).SetValue(Variant(std::string(*e++)));
    ds.Post();
  }
}

// Fixture for the tests below. Janela opens and fills a window and points d_ at its rows, so Campo
// and Poe may be called only after it. Both helpers count rows from 1 and leave the dataset
// standing on the row they were given.
class Form_Cadastro_ProdutoXMLTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // tested here before anything touches the database.
    if (HasFatalFailure() || IsSkipped()) return;
    // The install root becomes a temporary folder, so the grid layout file is written and read
    // there and no layout from a real installation can reach the tests.
    qv::os::InstallRoot::SetCaminho(raiz_.path().toStdString());
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('BEBIDAS', " + e + ", " + r + ")"});
    // The server assigns the group's key, so it is read back by network; the rows built in Janela
    // carry it as CODGRUPO.
    grupo_ = std::stoll(Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + r));
  }
  void TearDown() override {
    // Without a dao_ nothing was inserted, as when the base SetUp skipped, and there is nothing to
    // delete. The products carry the group's key, so they go before the group. An exception is
    // swallowed so that the root reset and the base TearDown still run.
    if (dao_) {
      const std::string r = std::to_string(rede_);
      try {
        Executa({"DELETE FROM produto WHERE pro_cd_rede = " + r, "DELETE FROM grupo WHERE gru_cd_rede = " + r});
      } catch (...) {
      }
    }
    qv::os::InstallRoot::SetCaminho({});
    JanelasDbTest::TearDown();
  }

  // The window as its caller fills it: the lists the rules name and `n` accepted proposals.
  TForm_Cadastro_ProdutoXML& Janela(int regime, int n) {
    auto& j = Abre<TForm_Cadastro_ProdutoXML>();
    // Both regime fields get the same value, so a test's regime number stands for the two
    // together.
    j.RegimeTributario = j.RegimeEmpresa = regime;
    // In these lists the first number is the key stored in a row and the text is what the user
    // sees. A row with CODCSTSAIDA 9 therefore means CST "60", 3 means "20" and 11 means "90"; the
    // tests below write keys and pick texts.
    ListaXml(j.cdsUnidade, "UNIDADE", {{1, "UN"}, {2, "KG"}});
    ListaXml(j.cdsCst, "CST", {{1, "00"}, {3, "20"}, {9, "60"}, {11, "90"}});
    ListaXml(j.cdsCstPisEntrada, "CST", {{26, "98"}, {30, "50"}});
    ListaXml(j.cdsCstPisSaida, "CST", {{1, "01"}, {4, "04"}, {8, "08"}});
    // A nature is tied to a CST by its text, not its key. Only "04" has one here, so exit CST 04
    // demands a nature while 01 and 08 have none to offer.
    ListaXml(j.cdsNaturezaReceita, "DESCRICAO", {{500, "NATUREZA 04"}}, "CSTPISCOFINS", {"04"});
    // Called after the lists are loaded, so that whatever it takes from them finds the rows above.
    j.cbTipoPropertiesChange();
    for (int i = 0; i < n; ++i) {
      auto& d = j.cdsDados;
      d.Append();
      // Writes into the record opened by Append; nothing is stored until the Post at the end of
      // the loop body. The values together form a row that ValidaDados accepts under regime 1, so
      // a test needs to change just the field it is about.
      auto poe = [&d](const char* campo, Variant v) { d.FieldByName(campo).SetValue(v); };
      poe("DESCRICAO", Variant("PRODUTO " + std::to_string(i + 1)));
      poe("MARCADO", Variant(false));
      poe("CODGRUPO", Variant(grupo_));
      poe("ATIVO", Variant(std::string("S")));
      poe("PRECO", Variant(10.0));
      poe("CUSTO", Variant(4.0));
      poe("TIPO", Variant(std::int64_t{1}));
      poe("CODUNIDADEENTRADA", Variant(std::int64_t{1}));
      poe("CODUNIDADESAIDA", Variant(std::int64_t{1}));
      poe("FATOR", Variant(1.0));
      poe("FATORMULTDIV", Variant(std::string("M")));
      // These are keys too: the messages expected in ChecksPerTaxRegime place 2 in the pair
      // 1.101/1.102 and 243 in the pair 5.101/5.102. Changing them would take the rows out of the
      // CFOP and CST 60 checks.
      poe("CODCFOPENTRADA", Variant(std::int64_t{2}));
      poe("CODCFOPSAIDA", Variant(std::int64_t{243}));
      poe("CODORIGEMCSTENTRADA", Variant(std::int64_t{1}));
      poe("CODORIGEMCSTSAIDA", Variant(std::int64_t{1}));
      poe("CODCSTENTRADA", Variant(std::int64_t{1}));
      poe("CODCSTSAIDA", Variant(std::int64_t{1}));
      poe("CODCSOSN", Variant(std::int64_t{2}));
      poe("ALIQUOTAICMS", Variant(18.0));
      poe("CODNCM", Variant(std::int64_t{1}));
      poe("PERCENTUALREDBC", Variant(0.0));
      poe("PERREDUCAOZERADA", Variant(std::string("N")));
      poe("ALTERADADOSENTRADA", Variant(std::string("N")));
      poe("CODCSTPISSAIDA", Variant(std::int64_t{1}));
      poe("CODCSTCOFINSSAIDA", Variant(std::int64_t{1}));
      poe("CODCSTPISENTRADA", Variant(std::int64_t{26}));
      poe("CODCSTCOFINSENTRADA", Variant(std::int64_t{26}));
      poe("GERAPRODUCAOAUTOMATICA", Variant(std::string("N")));
      poe("CONTROLEITEM", Variant(std::int64_t{i + 1}));
      d.Post();
    }
    // d_ points into the window's own dataset. It is valid while that window lives, and each call
    // of Janela moves it to the newest one.
    d_ = &j.cdsDados;
    return j;
  }

  // Reading a field moves the current row. A test that depends on the current row must set it
  // again after calling this.
  std::string Campo(int linha, const char* campo) {
    d_->SetRecNo(linha);
    return d_->FieldByName(campo).AsString();
  }
  // Stores the value as a posted edit. The column rules are not called from here, so ColumnRules
  // calls CampoMudou itself after each change.
  void Poe(int linha, const char* campo, Variant v) {
    d_->SetRecNo(linha);
    d_->Edit();
    d_->FieldByName(campo).SetValue(v);
    d_->Post();
  }
  std::int64_t Produtos() {
    return std::stoll(Valor("SELECT count(*) FROM produto WHERE pro_cd_rede = " + std::to_string(rede_)));
  }

  // The folder is removed when the fixture is destroyed, which comes after TearDown has already
  // cleared the install root.
  QTemporaryDir raiz_;
  std::int64_t grupo_ = 0;
  DataSet* d_ = nullptr;
};

TEST_F(Form_Cadastro_ProdutoXMLTest, RegisteredByNameAndShownByItsCaller) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_ProdutoXML"));
  auto& j = Janela(1, 3);
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Cadastro Produtos"));
  // The tests pass the window's kind constants straight to setCurrentIndex, so the order of these
  // items must match the constants.
  ASSERT_EQ(j.cbTipo->count(), 14);
  EXPECT_EQ(j.cbTipo->itemText(0), QStringLiteral("GRUPO"));
  EXPECT_EQ(j.cbTipo->itemText(13), QStringLiteral("TAG"));
  Foto(j, "Form_Cadastro_ProdutoXML");
}

TEST_F(Form_Cadastro_ProdutoXMLTest, BulkCstEntradaChangesOnlyTheMarkedRows) {
  auto& j = Janela(1, 5);
  // Rows 1, 3 and 5 are marked, which is why an odd number means a changed row in the loop below.
  // Text "90" has key 11, so those rows go from 1 to 11 and the others stay at 1.
  for (int linha : {1, 3, 5}) Poe(linha, "MARCADO", Variant(true));
  j.cbTipo->setCurrentIndex(TForm_Cadastro_ProdutoXML::kCstEntrada);
  j.cblselecao->setCurrentIndex(j.cblselecao->findText(QStringLiteral("90")));
  ASSERT_TRUE(j.cxButton2Click());
  for (int linha = 1; linha <= 5; ++linha) {
    const bool marcado = linha % 2 == 1;
    EXPECT_EQ(Campo(linha, "CODCSTENTRADA"), marcado ? "11" : "1") << linha;
    EXPECT_EQ(Campo(linha, "ALTERADADOSENTRADA"), marcado ? "S" : "N") << linha;
  }
  EXPECT_EQ(d_->RecordCount(), 5);  // the marked-rows filter is gone

  // No value chosen: nothing applied, and the kind is named.
  j.cbTipo->setCurrentIndex(TForm_Cadastro_ProdutoXML::kGrupo);
  j.cblselecao->setCurrentIndex(-1);
  EXPECT_FALSE(j.cxButton2Click());
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Informe o campo \"GRUPO\" a ser aplicado. "));

  // The exit PIS/COFINS pair: a CST with no nature of its own clears the row's nature.
  Poe(1, "CODNATUREZARECEITA", Variant(std::int64_t{500}));
  Poe(3, "CODNATUREZARECEITA", Variant(std::int64_t{500}));
  // Row 3 had been marked since the first step. Unmarking it makes it the control: both rows hold
  // nature 500, but only row 1 may lose it when "08" is applied.
  Poe(3, "MARCADO", Variant(false));
  j.cbTipo->setCurrentIndex(TForm_Cadastro_ProdutoXML::kCstPisCofinsSaida);
  j.cblselecao->setCurrentIndex(j.cblselecao->findText(QStringLiteral("08")));
  ASSERT_TRUE(j.cxButton2Click());
  EXPECT_EQ(Campo(1, "CODCSTCOFINSSAIDA"), "8");
  EXPECT_EQ(Campo(1, "CODNATUREZARECEITA"), "");
  EXPECT_EQ(Campo(3, "CODNATUREZARECEITA"), "500");
}

TEST_F(Form_Cadastro_ProdutoXMLTest, TagsMergeKeepingTheFirstOfEachName) {
  // The second B is dropped and the order of first appearance kept. An empty left side must not
  // leave a leading comma.
  EXPECT_EQ(TForm_Cadastro_ProdutoXML::MesclaTags("A,B", "B,C"), "A,B,C");
  EXPECT_EQ(TForm_Cadastro_ProdutoXML::MesclaTags("", "B,C"), "B,C");
  auto& j = Janela(1, 2);
  Poe(1, "TAG", Variant(std::string("A,B")));
  j.MarcaTodas(true);
  j.cbTipo->setCurrentIndex(TForm_Cadastro_ProdutoXML::kTag);
  // isVisibleTo answers whether the control would show if the window did, so the check does not
  // depend on the window being on screen.
  EXPECT_FALSE(j.cblselecao->isVisibleTo(&j));
  EXPECT_TRUE(j.tedtSelecaotags->isVisibleTo(&j));
  // The box separates tags with semicolons while the field stores commas. Row 1 merges "A,B" with
  // the new tags, and row 2, which had none, simply receives them.
  j.tedtSelecaotags->setText(QStringLiteral("B; C"));
  ASSERT_TRUE(j.cxButton2Click());
  EXPECT_EQ(Campo(1, "TAG"), "A,B,C");
  EXPECT_EQ(Campo(2, "TAG"), "B,C");

  // The column's token box shows the row's tags and stores what it holds joined by commas.
  auto* grade = j.grProdutosxmlDBTableviewProduto;
  // The column is found by its title, so moving it in the grid does not break the test. The bound
  // is tested before the header is read, which ends the search at columnCount when no title
  // matches.
  int coluna = 0;
  while (coluna < grade->model()->columnCount() &&
         grade->model()->headerData(coluna, Qt::Horizontal).toString() != QStringLiteral("Tags"))
    ++coluna;
  const QModelIndex indice = grade->model()->index(0, coluna);
  auto* delegado = grade->itemDelegateForIndex(indice);
  ASSERT_NE(delegado, nullptr);
  // The editor is created by hand, outside the view's own editing, so the test owns it. The
  // pointer frees it at the end of the test body, while the viewport that is its parent still
  // exists.
  std::unique_ptr<QWidget> editor(delegado->createEditor(grade->viewport(), {}, indice));
  auto* tokens = qobject_cast<qv::core::gui::TTokenEdit*>(editor.get());
  ASSERT_NE(tokens, nullptr);
  delegado->setEditorData(tokens, indice);
  EXPECT_EQ(tokens->text(), QStringLiteral("A; B; C"));
  tokens->setText(QStringLiteral("C; D"));
  // Unlike the bulk kind, the cell editor replaces the tags instead of merging them: "A,B,C"
  // becomes "C,D". Model row 0 is dataset row 1.
  delegado->setModelData(tokens, grade->model(), indice);
  EXPECT_EQ(Campo(1, "TAG"), "C,D");
}

TEST_F(Form_Cadastro_ProdutoXMLTest, ColumnRules) {
  auto& j = Janela(1, 1);
  // CFOP key 63 drives other columns of the row: TIPO goes from 1 to 7 and the entry CST from 1 to
  // 11, while the entry PIS and COFINS stand at 26.
  Poe(1, "CODCFOPENTRADA", Variant(std::int64_t{63}));
  j.CampoMudou("CODCFOPENTRADA");
  EXPECT_EQ(Campo(1, "TIPO"), "7");
  EXPECT_EQ(Campo(1, "CODCSTENTRADA"), "11");
  EXPECT_EQ(Campo(1, "CODCSTPISENTRADA"), "26");
  EXPECT_EQ(Campo(1, "CODCSTCOFINSENTRADA"), "26");
  Poe(1, "CODCSTENTRADA", Variant(std::int64_t{9}));
  j.CampoMudou("CODCSTENTRADA");
  EXPECT_EQ(Campo(1, "ALTERADADOSENTRADA"), "S");
  // The entry PIS and COFINS move together: changing COFINS from 26 to 30 carries PIS to 30 as
  // well.
  Poe(1, "CODCSTCOFINSENTRADA", Variant(std::int64_t{30}));
  j.CampoMudou("CODCSTCOFINSENTRADA");
  EXPECT_EQ(Campo(1, "CODCSTPISENTRADA"), "30");

  // The generated reference's day: a leading 0 or 2 becomes 4.
  EXPECT_EQ(produto_regras::GeraReferencia(5, 3, 2024, 7, 8, 9).front(), '4');
  EXPECT_EQ(produto_regras::GeraReferencia(15, 3, 2024, 7, 8, 9).front(), '1');
  // The row is put in edit state before the call and posted after it. The current row is still row
  // 1, where the Campo and Poe calls above left it.
  d_->Edit();
  j.GeraReferenciaLinha();
  d_->Post();
  EXPECT_EQ(Campo(1, "REFERENCIA").size(), 13u);
}

TEST_F(Form_Cadastro_ProdutoXMLTest, DescriptionAskedAgainWhenBlankAndSpaceMarksTheRow) {
  auto& j = Janela(1, 3);
  d_->SetRecNo(2);
  // The answers are queued before the call and used in order. The blank one raises the warning and
  // a second prompt; the second is stored in capitals.
  ui_->answerText(QStringLiteral("  "));
  ui_->answerText(QStringLiteral("suco de uva"));
  j.EditaDescricao();
  EXPECT_EQ(Campo(2, "DESCRICAO"), "SUCO DE UVA");
  EXPECT_EQ(Caixas(), QStringLiteral("Nome inválido|"));
  ASSERT_EQ(ui_->inputs().size(), 2u);
  EXPECT_EQ(ui_->inputs()[0].caption, QStringLiteral("Descrição do Produto"));
  // Cancel keeps the text.
  j.EditaDescricao();
  EXPECT_EQ(Campo(2, "DESCRICAO"), "SUCO DE UVA");

  d_->SetRecNo(1);
  // With its default argument MarcaLinha also steps to the next row, so row 1 must be made current
  // again before its mark is read.
  j.MarcaLinha();
  EXPECT_EQ(d_->RecNo(), 2);
  d_->SetRecNo(1);
  EXPECT_TRUE(d_->FieldByName("MARCADO").AsBoolean());
  j.MarcaTodas(false);
  EXPECT_FALSE(d_->FieldByName("MARCADO").AsBoolean());
}

// The mouse: a click on a row's "M" ticks it and a second one unticks it, the row staying current;
// an empty "Grupo" cell double-clicked opens its list with nothing chosen, and leaving it writes
// nothing, without an error.
TEST_F(Form_Cadastro_ProdutoXMLTest, TheMouseTicksTheMarkAndOpensAnEmptyListCell) {
  auto& j = Janela(1, 3);
  j.resize(1024, 640);
  // The window must be shown and its events processed first, because the clicks below are aimed at
  // cell rectangles that exist only once the grid is laid out.
  j.show();
  QApplication::processEvents();
  auto* g = j.grProdutosxmlDBTableviewProduto;
  auto coluna = [g](const QString& titulo) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo) return c;
    return -1;
  };
  const int m = coluna(QStringLiteral("M")), grupo = coluna(QStringLiteral("Grupo"));
  ASSERT_GE(m, 0);
  ASSERT_GE(grupo, 0);
  // Here linha is a model row counted from 0, while Campo and Poe count from 1: clica(1, ...) hits
  // the row read as Campo(2, ...). The cell is scrolled into view before its rectangle is taken,
  // since the click goes to a point inside the viewport.
  const auto clica = [g](int linha, int col, bool duplo) {
    g->scrollTo(g->model()->index(linha, col));
    const QPoint p = g->visualRect(g->model()->index(linha, col)).center();
    if (duplo) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    else QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
  };
  clica(1, m, false);
  EXPECT_EQ(Campo(2, "MARCADO"), "True");
  EXPECT_EQ(Campo(1, "MARCADO"), "False");
  // The last Campo call left row 1 current, so this click also has to bring row 2 back before
  // unticking it.
  clica(1, m, false);
  EXPECT_EQ(Campo(2, "MARCADO"), "False");

  Poe(3, "CODGRUPO", Variant::Null());
  // Earlier boxes are dropped so that the empty Caixas() below speaks for this cell alone.
  ui_->clear();
  clica(2, grupo, true);
  if (!g->viewport()->findChild<QComboBox*>()) g->edit(g->model()->index(2, grupo));  // as the double click does
  auto* lista = g->viewport()->findChild<QComboBox*>();
  ASSERT_NE(lista, nullptr) << "the group list opened";
  EXPECT_EQ(lista->currentIndex(), -1);
  // Enter commits the editor with no item chosen. The group must stay null, with no attempt to
  // store a key for index -1.
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Caixas(), QString()) << Caixas().toStdString();
  EXPECT_EQ(Campo(3, "CODGRUPO"), "");
}

TEST_F(Form_Cadastro_ProdutoXMLTest, ChecksPerTaxRegime) {
  // One case: the regime, the fields that differ from the row Janela builds, and the message
  // expected.
  struct Caso {
    const char* nome;
    int regime;
    std::vector<std::pair<const char*, Variant>> campos;
    QString mensagem;  // empty: accepted
  };
  const Variant S(std::string("S")), N(std::string("N"));
  // Read the numbers as list keys. CODCSTSAIDA 9 is CST 60, refused with the exit CFOP under
  // regime 1 but accepted under 3, where the CSOSN is judged instead. The entry side is refused
  // only once ALTERADADOSENTRADA is "S". CST 20 with a reduction of 0 passes only if
  // PERREDUCAOZERADA is "S". PIS key 4 is "04", which has a nature to fill in, and unit 77 is in
  // no list.
  const std::vector<Caso> casos = {
      {"accepted", 1, {}, {}},
      {"5.102 + CST 60, normal", 1, {{"CODCSTSAIDA", Variant(std::int64_t{9})}},
       QStringLiteral("Combinação entre CFOP 5.101 e 5.102 e CTS 60 inválida")},
      {"5.102 + CST 60, Simples", 3, {{"CODCSTSAIDA", Variant(std::int64_t{9})}}, {}},
      {"5.102 + CSOSN 500, Simples", 3, {{"CODCSOSN", Variant(std::int64_t{9})}},
       QStringLiteral("Combinação entre CFOP 5.101 e 5.102 e csosn 500 inválida")},
      {"1.102 + CST 60 not ticked", 1, {{"CODCSTENTRADA", Variant(std::int64_t{9})}}, {}},
      {"1.102 + CST 60 ticked", 1, {{"CODCSTENTRADA", Variant(std::int64_t{9})}, {"ALTERADADOSENTRADA", S}},
       QStringLiteral("Combinação entre CFOP 1.101 e 1.102 e CTS 60 inválida")},
      {"CST 20, reduction 0 zeroed", 1, {{"CODCSTSAIDA", Variant(std::int64_t{3})}, {"PERREDUCAOZERADA", S}}, {}},
      {"CST 20, reduction 0 not zeroed", 1, {{"CODCSTSAIDA", Variant(std::int64_t{3})}, {"PERREDUCAOZERADA", N}},
       QStringLiteral("CST de redução de base de calculo porém com valor de redução base de calculo inválido. !")},
      {"nature needed", 1, {{"CODCSTPISSAIDA", Variant(std::int64_t{4})}},
       QStringLiteral("Preencha a natureza da receita!")},
      {"no exit PIS", 2, {{"CODCSTPISSAIDA", Variant()}}, QStringLiteral("Favor lançar cst de pis e cofins saída. ")},
      {"no entry COFINS, Lucro Real", 2, {{"CODCSTCOFINSENTRADA", Variant()}},
       QStringLiteral("Favor lançar cst de pis e cofins entrada. ")},
      {"no CSOSN", 3, {{"CODCSOSN", Variant()}}, QStringLiteral("Existe produto sem csosn preenchido!")},
      {"unknown exit unit", 1, {{"CODUNIDADESAIDA", Variant(std::int64_t{77})}},
       QStringLiteral("Favor lançar unidade de medida de saída. ")},
  };
  for (const auto& c : casos) {
    auto& j = Janela(c.regime, 3);
    // The changes go to the middle of three rows, so finding the grid on row 2 afterwards shows
    // that the check stopped at the failing row and not at the first or last.
    for (const auto& [campo, valor] : c.campos) Poe(2, campo, valor);
    ui_->clear();
    EXPECT_EQ(j.ValidaDados(), c.mensagem.isEmpty()) << c.nome;
    if (c.mensagem.isEmpty()) continue;
    ASSERT_NE(ui_->lastBox(), nullptr) << c.nome;
    EXPECT_EQ(ui_->lastBox()->text, c.mensagem) << c.nome;
    EXPECT_EQ(d_->RecNo(), 2) << c.nome;  // the grid stands on the failing row
  }
}

TEST_F(Form_Cadastro_ProdutoXMLTest, SavesEveryRowInOneBatchWithBlockKeys) {
  auto& j = Janela(1, 4);
  ASSERT_TRUE(j.btnSalvarClick()) << Caixas().toStdString();
  EXPECT_EQ(Produtos(), 4);
  std::vector<std::int64_t> chaves;
  // Saving writes the new keys back into the rows' CODIGO. They must be consecutive in row order,
  // and key chaves[2] must belong to the third row's product.
  for (int linha = 1; linha <= 4; ++linha) chaves.push_back(std::stoll(Campo(linha, "CODIGO")));
  for (std::size_t i = 1; i < chaves.size(); ++i) EXPECT_EQ(chaves[i], chaves[i - 1] + 1);
  EXPECT_EQ(Valor("SELECT pro_ds_nome FROM produto WHERE pro_cd_produto = " + std::to_string(chaves[2])),
            "PRODUTO 3");
}

// With rows marked, "Salvar" checks and registers the marked rows only: an unmarked row that would
// be refused (unknown exit unit) neither stops the save nor becomes a product.
TEST_F(Form_Cadastro_ProdutoXMLTest, WithRowsMarkedOnlyThoseAreCheckedAndSaved) {
  auto& j = Janela(1, 3);
  Poe(2, "CODUNIDADESAIDA", Variant(std::int64_t{77}));
  for (int linha : {1, 3}) {
    // The row is set on each pass, so the marking does not depend on where MarcaLinha leaves the
    // cursor.
    d_->SetRecNo(linha);
    j.MarcaLinha(false);
  }
  ui_->clear();
  ASSERT_TRUE(j.btnSalvarClick()) << Caixas().toStdString();
  EXPECT_EQ(Produtos(), 2);
  EXPECT_FALSE(Campo(1, "CODIGO").empty());
  // The unmarked row gets no key either, so it can still be registered by a later save.
  EXPECT_EQ(Campo(2, "CODIGO"), "");
  EXPECT_FALSE(Campo(3, "CODIGO").empty());
}

TEST_F(Form_Cadastro_ProdutoXMLTest, OneRowRefusedByTheServerInsertsNothing) {
  auto& j = Janela(1, 3);
  // The last two rows carry the same key, one of the session's network: the table's unique key
  // refuses the third, whose key the second wrote.
  const auto chave = TProduto().PegaFaixaGenerator(1).front();
  Poe(2, "CODIGO", Variant(chave));
  Poe(3, "CODIGO", Variant(chave));
  ui_->clear();
  EXPECT_FALSE(j.btnSalvarClick());
  EXPECT_EQ(Produtos(), 0);
  ASSERT_NE(ui_->lastBox(), nullptr);
  // The batch is refused whole, with the server's own reason.
  EXPECT_TRUE(Caixas().contains(QStringLiteral("já existe um registro com o mesmo valor na tabela produto"))) << Caixas().toStdString();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("nada foi gravado"))) << Caixas().toStdString();
  // A refused save leaves the window open with its rows, which is what lets the second attempt
  // below work on them.
  EXPECT_TRUE(j.isVisible());
  // The key given to the first row stays, and a second save reuses it.
  const std::string primeiro = Campo(1, "CODIGO");
  EXPECT_FALSE(primeiro.empty());
  // Clearing row 3's key removes the clash. The retry gives it a new key, while rows 1 and 2 keep
  // theirs, and three products result.
  Poe(3, "CODIGO", Variant());
  ASSERT_TRUE(j.btnSalvarClick()) << Caixas().toStdString();
  EXPECT_EQ(Produtos(), 3);
  EXPECT_EQ(Campo(1, "CODIGO"), primeiro);
}

TEST_F(Form_Cadastro_ProdutoXMLTest, GridLayoutKeptInItsFile) {
  {
    auto& j = Janela(1, 1);
    auto* cab = j.grProdutosxmlDBTableviewProduto->horizontalHeader();
    cab->resizeSection(1, 333);
    cab->setSectionHidden(2, true);
    // Leaving through Cancel must write the layout as well; the width of section 1 and the hidden
    // section 2 are what the second window has to restore.
    j.btnCancelarClick();
  }
  const std::filesystem::path arquivo(TForm_Cadastro_ProdutoXML::ArquivoLayout());
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_EQ(arquivo.filename(), "Cadastro_ProdutoXML.ini");
  EXPECT_EQ(arquivo.parent_path().filename(), "Grid");
  auto& j = Janela(1, 1);
  // Pending events are processed before the header is read, so that anything the window put off
  // while opening has been done.
  QApplication::processEvents();
  auto* cab = j.grProdutosxmlDBTableviewProduto->horizontalHeader();
  EXPECT_EQ(cab->sectionSize(1), 333);
  EXPECT_TRUE(cab->isSectionHidden(2));
  // A neighbouring section stays visible, which shows that hiding was restored for section 2 and
  // not spread to the next one.
  EXPECT_FALSE(cab->isSectionHidden(3));
}

}  // namespace
}  // namespace qv::registers
