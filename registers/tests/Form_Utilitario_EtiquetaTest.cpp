// The label window: scanning products one after the other, a range refused on the Enter path as
// on "Salvar", the marked rows removed, an empty list refused at print, the period dialog's
// month, and screenshots.
#include "registers/janelas/Form_Utilitario_Etiqueta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "registers/janelas/Form_Designer_Etiqueta.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "registers/janelas/ImpressaoEtiqueta.h"
#include "registers/tests/JanelasTeste.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/Visualizador.h"

namespace qv::registers {
namespace {

using qv::core::Variant;

// Fixture for the window tests. The base supplies the database connection dao_, the ids empresa_
// and rede_, the scripted answers ui_, and the helpers Abre, Foto and Caixas. Rows inserted here
// carry rede_, and TearDown finds them again by it.
class Form_Utilitario_EtiquetaTest : public teste::JanelasDbTest {
 protected:
  // The products go before the groups because each product row names its group in pro_cd_grupo.
  // The base teardown comes last, since the deletes still need its connection. With no dao_ the
  // deletes are skipped.
  void TearDown() override {
    if (dao_) Executa({"DELETE FROM produto WHERE pro_cd_rede = " + std::to_string(rede_),
                       "DELETE FROM grupo WHERE gru_cd_rede = " + std::to_string(rede_)});
    JanelasDbTest::TearDown();
  }

  // Inserts one product at a price of 3.5 for this test's rede_ and empresa_. By default it is
  // active and has no variants; ativo "N" makes it one the window must refuse, and grade "S" makes
  // the scan open the variant picker.
  void Produto(int externo, const char* nome, const char* barras, const char* ativo = "S", const char* grade = "N") {
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    const std::string unidade = "(SELECT uni_cd_unidade FROM auxiliares.unidade_medida WHERE uni_ds_unidade = 'UN')";
    // NOT EXISTS makes this safe to repeat: the first call adds the group GERAL and later calls
    // add nothing. The product insert after it can then pick its group by MAX(gru_cd_grupo) within
    // the same rede.
    Executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) SELECT 'GERAL', " + e + ", " + r +
                 " WHERE NOT EXISTS (SELECT 1 FROM grupo WHERE gru_cd_rede = " + r + ")",
             std::string("INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_ds_codigobarras, pro_vl_preco, "
                         "pro_vl_custo, pro_fl_ativo, pro_dt_cadastro, pro_cd_unidademedidaentrada, "
                         "pro_cd_unidademedidasaida, pro_cd_grupo, pro_vl_fator, pro_cd_cfopentrada, "
                         "pro_cd_cfopsaida, pro_cd_origemcstentrada, pro_cd_origemcstsaida, pro_cd_cstentrada, "
                         "pro_vl_aliquotaicms, pro_cd_ncm, pro_cd_rede, pro_cd_empresa, pro_fl_fatormultdiv, "
                         "pro_vl_percentreducaobc, pro_cd_tipo, pro_fl_producaoautomatica, pro_fl_grade) VALUES (") +
                 std::to_string(externo) + ", '" + nome + "', '" + barras + "', 3.5, 1, '" + ativo +
                 "', CURRENT_DATE, " + unidade + ", " + unidade + ", (SELECT MAX(gru_cd_grupo) FROM grupo WHERE "
                 "gru_cd_rede = " + r + "), 1, 1, 242, 1, 1, 1, 18, 1, " + r + ", " + e +
                 ", 'M', 0, 1, 'N', '" + grade + "')"});
  }

  // Sends the key press straight to the widget, so it needs no keyboard focus. sendEvent is
  // synchronous: the window's reaction, including any dialog it opens, has finished when this
  // returns.
  static void Enter(QWidget* w) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

// One window carries its list through the whole test, so each count depends on the steps before
// it: two scans give 2 rows, the range 1-3 brings them to 4, and the deletion leaves 2.
TEST_F(Form_Utilitario_EtiquetaTest, ScannedProductsAreSavedOneAfterTheOtherAndRangesAreCheckedOnEveryPath) {
  Produto(1, "CAFE TORRADO 500G", "7891000100103");
  Produto(2, "ACUCAR CRISTAL 1KG", "7896000000017");
  Produto(3, "ARROZ INATIVO", "7896000000024", "N");
  auto& j = Abre<TForm_Utilitario_Etiqueta>(900, 560);
  EXPECT_FALSE(j.gbDadosProduto->isVisible());
  j.btnAdicionarClick();
  ASSERT_TRUE(j.Incluindo());
  EXPECT_TRUE(j.gbDadosProduto->isVisible());
  EXPECT_TRUE(j.cbSalvarQuantidadeUnica->isChecked());
  // With the single-quantity box checked, Enter in the search field both finds the product and
  // saves its row, so the next code can follow without touching another control.
  for (const char* barras : {"7891000100103", "7896000000017"}) {
    j.edtFaixaInicialPesquisa->setText(QString::fromLatin1(barras));
    Enter(j.edtFaixaInicialPesquisa);
  }
  // Two saved rows while the dataset is in insert state: the row waiting for the next scan is not
  // counted until it is posted.
  EXPECT_EQ(j.cdsprodutosetiqueta.RecordCount(), 2);
  EXPECT_EQ(j.cdsprodutosetiqueta.State(), qv::data::DataSetState::dsInsert) << "a new row waits for the next scan";
  EXPECT_TRUE(j.Incluindo());
  Foto(j, "Form_Utilitario_Etiqueta_Inclusao");

  // Product 3 exists with this barcode but was inserted with ativo "N", so the refusal comes from
  // its status and not from an unknown code.
  j.edtFaixaInicialPesquisa->setText(QStringLiteral("7896000000024"));
  Enter(j.edtFaixaInicialPesquisa);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Produto inválido ou inativo!"))) << Caixas().toStdString();

  // "Salvar" without a product: the entry check, word for word.
  j.SalvaItem();
  EXPECT_TRUE(Caixas().contains(
      QStringLiteral("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\n - Produto. \n")));

  // A reversed range is refused on the Enter path too, and searches nothing.
  j.rgTipo->button(3)->click();
  j.edtFaixaInicialPesquisa->setText(QStringLiteral("12"));
  j.edtFaixaFinalPesquisa->setText(QStringLiteral("10"));
  Enter(j.edtFaixaFinalPesquisa);
  EXPECT_TRUE(Caixas().contains(QStringLiteral(" - Faixa final deve ser maior que a faixa inicial \n")));
  // Codes 1 to 3 cover three products, of which number 3 is inactive. Products 1 and 2 are added
  // although the scans already listed them, so the list accepts duplicates: 2 + 2 = 4 rows.
  j.edtFaixaInicialPesquisa->setText(QStringLiteral("1"));
  j.edtFaixaFinalPesquisa->setText(QStringLiteral("3"));
  Enter(j.edtFaixaFinalPesquisa);
  // Leaves insert mode and drops the row that was still waiting, so the count that follows covers
  // saved rows alone.
  j.btnCancelarClick();
  EXPECT_FALSE(j.Incluindo());
  EXPECT_EQ(j.cdsprodutosetiqueta.RecordCount(), 4) << "the range 1-3 added its two active products";
  Foto(j, "Form_Utilitario_Etiqueta");
  {
    const QSize antes = j.size();
    j.resize(1024, 640);
    Foto(j, "Form_Utilitario_Etiqueta_1024x640");
    j.resize(antes);
  }

  // Two rows marked with Space: both go, the unmarked ones stay.
  j.cdsprodutosetiqueta.First();
  j.MarcaLinha();
  j.MarcaLinha();
  // The answer is queued before the click because the confirmation is asked, and must be answered,
  // while btnExcluirClick is still running.
  ui_->answer(true);
  j.btnExcluirClick();
  EXPECT_EQ(j.cdsprodutosetiqueta.RecordCount(), 2);
  for (j.cdsprodutosetiqueta.First(); !j.cdsprodutosetiqueta.Eof(); j.cdsprodutosetiqueta.Next())
    EXPECT_FALSE(j.cdsprodutosetiqueta.FieldByName("MARCADO").AsBoolean());

  // The labels print in the grid's order: by description, descending.
  j.grProdutosEtiqueta->model()->sort(2, Qt::DescendingOrder);
  qv::data::DataSet impressao;
  MontaDadosImpressao(j.cdsprodutosetiqueta, impressao);
  std::vector<std::string> ordem;
  for (impressao.First(); !impressao.Eof(); impressao.Next()) ordem.push_back(impressao.FieldByName("DESCRICAO").AsString());
  EXPECT_EQ(ordem, (std::vector<std::string>{"CAFE TORRADO 500G", "ACUCAR CRISTAL 1KG"}));
}

// Product 7 has variants, so the scan opens the picker. The expected path is picker, question,
// yes; picker, question, yes; picker, question, no: three closings and three questions.
TEST_F(Form_Utilitario_EtiquetaTest, AVariantPickerClosedTwiceThenDeclinedKeepsTheRowWithoutAVariant) {
  Produto(7, "CAMISETA", "7891000100103", "S", "S");
  auto& j = Abre<TForm_Utilitario_Etiqueta>(900, 560);
  j.btnAdicionarClick();
  int fechadas = 0;
  QTimer relogio;
  // Enter does not return while the picker is open, so the test cannot close it with a following
  // statement. The timer fires inside the dialog's own event loop and rejects it from there.
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    // The picker is looked up among the top-level widgets because the test holds no pointer to it.
    // The visibility check keeps a closed dialog that still exists from being counted again.
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TForm_input_ProdutoGrade*>(w); d && d->isVisible()) {
        ++fechadas;
        d->reject();
      }
  });
  relogio.start(10);
  // Answers to the retry question, in order: two reopen the picker and the third gives up. They
  // must be queued before Enter, which runs the whole exchange.
  ui_->answer(true);
  ui_->answer(true);
  ui_->answer(false);
  j.edtFaixaInicialPesquisa->setText(QStringLiteral("7891000100103"));
  Enter(j.edtFaixaInicialPesquisa);
  relogio.stop();
  EXPECT_EQ(fechadas, 3);
  EXPECT_EQ(Caixas().count(QStringLiteral("Nenhuma grade foi selecionada\nDeseja tentar novamente?")), 3);
  // The fields are read from the row still being inserted: it holds product 7 with a null
  // CODGRADE. RecordCount stays 0 because that row was not posted.
  EXPECT_EQ(j.cdsprodutosetiqueta.FieldByName("CODIGOEXTERNO").AsInteger(), 7) << "the product stays";
  EXPECT_TRUE(j.cdsprodutosetiqueta.FieldByName("CODGRADE").IsNull());
  EXPECT_EQ(j.cdsprodutosetiqueta.RecordCount(), 0) << "nothing saved without a variant";
}

// Stands in for the report hub: keeps what the window hands it.
class HubTeste : public qv::reports::IHubRelatorio {
 public:
  // Keeps the name and the number of rows and nothing else of the report. A report without a row
  // source gives -1, which tells it apart from one whose source is empty, 0.
  void PrintReport(const std::string& nome, qv::reports::TRelatorio r) override {
    this->nome = nome;
    linhas = r.linhas ? r.linhas->Count() : -1;
  }
  void PrintReportPdf(const std::string&, const QByteArray&) override {}
  void LimpaReport() override {}
  bool MostraRelatorio() const override { return true; }
  bool Gerando() const override { return false; }
  std::string nome;
  int linhas = 0;
};

// Follows one product from the scan to the report hub, then repeats the print with a template that
// cannot be read.
TEST_F(Form_Utilitario_EtiquetaTest, PrintingHandsTheViewerOneRowPerLabel) {
  Produto(1, "CAFE TORRADO 500G", "7891000100103");
  auto& j = Abre<TForm_Utilitario_Etiqueta>(900, 560);
  j.btnAdicionarClick();
  // Unchecked, the scan does not save the row at once but leaves it open for a quantity. Enter in
  // the quantity field then saves it.
  j.cbSalvarQuantidadeUnica->setChecked(false);
  j.edtFaixaInicialPesquisa->setText(QStringLiteral("7891000100103"));
  Enter(j.edtFaixaInicialPesquisa);
  // The quantity is typed with a decimal comma and must reach the dataset as 2.6. The fraction is
  // kept in the list; it is rounded up to whole labels at print.
  j.edtQuantidadeProduto->setText(QStringLiteral("2,6"));
  Enter(j.edtQuantidadeProduto);
  j.btnCancelarClick();
  ASSERT_EQ(j.cdsprodutosetiqueta.RecordCount(), 1) << Caixas().toStdString();
  EXPECT_DOUBLE_EQ(j.cdsprodutosetiqueta.FieldByName("QUANTIDADETIQUETA").AsFloat(), 2.6);
  HubTeste hub;
  // The registered pointer refers to a local object, so it must not outlive this test: it is set
  // back to null below, after the second print.
  qv::reports::SetHubRelatorio(&hub);
  j.btnImprimirClick();
  EXPECT_EQ(hub.nome, "Etiqueta");
  EXPECT_EQ(hub.linhas, 3) << "2.6 labels print as 3";

  // A template of another program ends the print with its reason; the list stays.
  const QString rtm = QDir::temp().filePath(QStringLiteral("qv_etiqueta_%1.rtm").arg(getpid()));
  {
    QFile f(rtm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TPF0");
  }
  j.SelecionaModelo(rtm.toStdString());
  // Cleared so that the name left by the first print cannot be mistaken for a second one. An empty
  // name at the end means that the refused template stopped the print before the hub was reached.
  hub.nome.clear();
  j.findChild<QPushButton*>(QStringLiteral("btnImprimirEtiqueta"))->click();
  qv::reports::SetHubRelatorio(nullptr);
  QFile::remove(rtm);
  EXPECT_TRUE(hub.nome.empty());
  EXPECT_TRUE(Caixas().contains(QStringLiteral("não é um modelo de etiqueta deste sistema"))) << Caixas().toStdString();
  EXPECT_EQ(j.cdsprodutosetiqueta.RecordCount(), 1);
}

// Follows a template through its whole round: edited in a new designer, saved to a file, selected
// in the label window and opened again in a second designer.
TEST_F(Form_Utilitario_EtiquetaTest, TheDesignerMovesAnElementPreviewsItOnTestDataAndSavesATemplate) {
  auto& j = Abre<TForm_Utilitario_Etiqueta>(900, 560);
  auto* modificar = j.findChild<QPushButton*>(QStringLiteral("btnModificarEtiqueta"));
  EXPECT_FALSE(modificar->isEnabled()) << "nothing to modify without a template";
  // The caller owns the designer, hence the unique_ptr. False starts without a selected template;
  // true, used further down, opens the one chosen by SelecionaModelo.
  std::unique_ptr<TForm_Designer_Etiqueta> designer(j.CriaDesigner(false));
  designer->resize(1024, 640);
  designer->show();
  QApplication::processEvents();
  // The row is searched by its text, so the test does not depend on the order of the elements. The
  // -1 for a missing element is caught by the assertion before it can be used as a row.
  const int preco = [&] {
    for (int i = 0; i < designer->lstElementos->count(); ++i)
      if (designer->lstElementos->item(i)->text() == QStringLiteral("Preco")) return i;
    return -1;
  }();
  ASSERT_GE(preco, 0);
  designer->lstElementos->setCurrentRow(preco);
  EXPECT_EQ(designer->edtCampo->text(), QStringLiteral("PRECO"));
  // The field is in millimetres while the model holds pixels, so the comparison goes through
  // MmToPx, with a small tolerance for rounding.
  designer->edtY->setValue(40);
  EXPECT_NEAR(designer->Modelo().detail.Find("Preco")->y, report::MmToPx(40), 0.01);
  ASSERT_FALSE(designer->lblPrevia->pixmap().isNull()) << "the preview over the test data";
  Foto(*designer, "Form_Designer_Etiqueta");

  const QString arquivo = QDir::temp().filePath(QStringLiteral("qv_modelo_%1.json").arg(getpid()));
  designer->SalvaComo(arquivo.toStdString());
  // The first designer is destroyed before the file is selected, so the 40 mm seen by the second
  // one can come only from the saved template.
  designer.reset();
  j.SelecionaModelo(arquivo.toStdString());
  EXPECT_TRUE(modificar->isEnabled());
  std::unique_ptr<TForm_Designer_Etiqueta> deNovo(j.CriaDesigner(true));
  EXPECT_NEAR(deNovo->Modelo().detail.Find("Preco")->y, report::MmToPx(40), 0.01) << "the saved template read back";
  QFile::remove(arquivo);

  // The preview's sample data is checked directly, without the designer. "TESTE 1, TESTE 2" is 16
  // characters long, which is the length of the prefix compared.
  qv::data::DataSet teste, nutricional;
  DadosTesteProduto(teste);
  DadosTesteNutricional(nutricional);
  EXPECT_EQ(teste.FieldByName("DESCRICAO").AsString(), "NOME TESTE PRODUTO");
  EXPECT_EQ(teste.FieldByName("INGREDIENTES").AsString().substr(0, 16), "TESTE 1, TESTE 2");
  EXPECT_EQ(nutricional.RecordCount(), 4);
}

TEST_F(Form_Utilitario_EtiquetaTest, AnEmptyListIsNotPrintedAndThePeriodStartsAsTheCurrentMonth) {
  auto& j = Abre<TForm_Utilitario_Etiqueta>(900, 560);
  j.btnImprimirClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Etiqueta sem itens. Impressão não permitida!")));
  TForm_Input_Periodo_Alteracao_Preco periodo;
  // The expected period runs from day 1 to daysInMonth(), so it holds for months of 28 to 31 days
  // alike.
  const QDate hoje = QDate::currentDate();
  EXPECT_EQ(periodo.edtInicio->date(), QDate(hoje.year(), hoje.month(), 1));
  EXPECT_EQ(periodo.edtFim->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  // Filtering is what sets FiltraDados and copies the start date into DataInicioFiltro, where the
  // caller reads the result.
  periodo.btnFiltrarClick();
  EXPECT_TRUE(periodo.FiltraDados);
  EXPECT_EQ(periodo.DataInicioFiltro.Dia(), 1);
}

}  // namespace
}  // namespace qv::registers
