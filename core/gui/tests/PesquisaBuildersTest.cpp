/*
 * Checks that search fields tied to a check box open, shut and clear with it, and that the use
 * cases behind them find records. The first group of tests runs on a scripted use case that only
 * records its calls, so no SQL is involved. The server group installs a mapping, a scripted
 * gateway and a session: a test queues the rows to be answered, runs the code, then looks at the
 * text of the queries that reached the gateway. Windows that block their caller are driven by a
 * script set up before the call.
 */
#include "core/gui/PesquisaBuilders.h"

#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/TokenEdit.h"
#include "core/gui/tests/GuiTeste.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "platform/ui/Desktop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace qv::core::gui {
namespace {

using teste::Contem;
using teste::Filho;
using teste::GatewayRoteiro;
using teste::QuandoAberta;

// Stands in for a real look-up: it logs each call in order and answers from fields the test fills
// in beforehand, so a test can check both what was asked and in which sequence.
class UseCaseRoteiro : public IPesquisaUseCase {
 public:
  void AbreBusca(TPesquisaOutput& saida) override {
    chamadas.push_back("AbreBusca");
    // Copied even when busca is empty, which is how a cancelled look-up is played: the caller gets
    // a Codigo of 0.
    saida = busca;
  }
  void PesquisaPorCadigo(std::int64_t codigo, TPesquisaOutput& saida) override {
    chamadas.push_back("PesquisaPorCadigo " + std::to_string(codigo));
    // The match is on the external code, the one a user types. Asking for 15 gives the record
    // whose Codigo is 44; asking for 99 leaves saida as it came, which the group takes as not
    // found.
    if (codigo == porCodigo.CodigoExterno) saida = porCodigo;
  }
  std::vector<std::string> chamadas;
  TPesquisaOutput busca;
  TPesquisaOutput porCodigo;
};

class PesquisaBuildersTest : public teste::GuiTeste {};

TEST_F(PesquisaBuildersTest, CodeAndNameGroupFollowsItsBoxAndFillsFromTheUseCase) {
  auto useCase = std::make_shared<UseCaseRoteiro>();
  useCase->porCodigo = {44, 15, "Parafuso"};
  useCase->busca = {70, 700, "Porca"};
  QCheckBox caixa;
  TButtonEdit codigo;
  QLineEdit nome;
  // Leftovers set before Build: finding 0 and an empty text afterwards proves that Build itself
  // clears the fields.
  codigo.Tag = 5;
  codigo.setText(QStringLiteral("lixo"));
  TPesquisaBuilder::New(useCase)->onCheckBox(&caixa)->andButtonEdit(&codigo)->andTextEdit(&nome)->Build();
  EXPECT_FALSE(caixa.isChecked());
  EXPECT_TRUE(codigo.isReadOnly());
  EXPECT_FALSE(codigo.Botao()->isEnabled());
  EXPECT_EQ(codigo.Tag, 0);
  EXPECT_TRUE(codigo.text().isEmpty());
  QTest::keyClick(&codigo, Qt::Key_Return);
  EXPECT_TRUE(useCase->chamadas.empty()) << "a shut field searches nothing";

  caixa.click();
  EXPECT_FALSE(codigo.isReadOnly());
  EXPECT_TRUE(codigo.Botao()->isEnabled());
  codigo.setText(QStringLiteral("15"));
  QTest::keyClick(&codigo, Qt::Key_Return);
  // Tag carries the record's internal code, 44, while the text shows the external one, 15.
  EXPECT_EQ(codigo.Tag, 44);
  EXPECT_EQ(codigo.text(), QStringLiteral("15"));
  EXPECT_EQ(nome.text(), QStringLiteral("Parafuso"));

  codigo.setText(QStringLiteral("99"));  // no such code: the look-up window opens
  QTest::keyClick(&codigo, Qt::Key_Return);
  EXPECT_EQ(codigo.Tag, 70);
  EXPECT_EQ(codigo.text(), QStringLiteral("700"));
  EXPECT_EQ(nome.text(), QStringLiteral("Porca"));

  useCase->busca = {};  // cancelled look-up
  // Text that is no number skips the search by code and goes straight to the look-up, as the call
  // list below shows.
  codigo.setText(QStringLiteral("abc"));
  QTest::keyClick(&codigo, Qt::Key_Return);
  EXPECT_EQ(codigo.Tag, 0);
  EXPECT_EQ(codigo.text(), QStringLiteral("abc")) << "the typed text stays when nothing was chosen";
  EXPECT_TRUE(nome.text().isEmpty());

  // The button opens the look-up without trying the typed text first.
  codigo.Botao()->trigger();
  // One entry for 15, two for 99 (the code, then the window), one for "abc" and one for the
  // button.
  EXPECT_EQ(useCase->chamadas, (std::vector<std::string>{"PesquisaPorCadigo 15", "PesquisaPorCadigo 99", "AbreBusca",
                                                         "AbreBusca", "AbreBusca"}));
  caixa.click();
  EXPECT_TRUE(codigo.isReadOnly());
  EXPECT_TRUE(codigo.text().isEmpty());
}

TEST_F(PesquisaBuildersTest, PeriodGroupStartsTodayAndKeepsTheEndAfterTheStart) {
  const QDate hoje = QDate::currentDate();
  QCheckBox caixa;
  // Past dates, so that today's date in both fields after Build can only come from Build.
  QDateEdit inicio(QDate(2020, 1, 1)), fim(QDate(2020, 1, 2));
  TPesquisaDataBuilder::New(&caixa)->onStartDateEdit(&inicio)->andEndDateEdit(&fim)->Build();
  EXPECT_FALSE(caixa.isChecked());
  EXPECT_TRUE(inicio.isReadOnly());
  EXPECT_TRUE(fim.isReadOnly());
  EXPECT_EQ(inicio.date(), hoje);
  EXPECT_EQ(fim.date(), hoje);
  caixa.click();
  EXPECT_FALSE(inicio.isReadOnly());
  EXPECT_FALSE(fim.isReadOnly());
  // Moving the start past the end pulls the end along, and the start becomes the earliest end
  // allowed.
  inicio.setDate(hoje.addDays(10));
  EXPECT_EQ(fim.date(), hoje.addDays(10));
  EXPECT_EQ(fim.minimumDate(), hoje.addDays(10));
  caixa.click();
  EXPECT_TRUE(fim.isReadOnly());
  EXPECT_EQ(inicio.date(), hoje);
  // For the end to be today again its minimum must also have come down from ten days ahead, since
  // a date edit does not go below its minimum.
  EXPECT_EQ(fim.date(), hoje);
}

// ---- over the scripted server ----

TCampos Campo(const char* classe, const char* prop, const char* coluna, const char* tabela, TFieldType tipo,
              int size = 0, bool chave = false) {
  TCampos c;
  c.SetNomeClasse(classe);
  c.SetNomeCampo(prop);
  c.SetDescricao(prop);
  c.SetNomeBancoDados(coluna);
  c.SetTipoCampo(tipo);
  c.SetTabela(tabela);
  c.SetSize(size);
  c.Setkey(chave);
  return c;
}

// Describes two classes to the data layer. The scripted rows follow the order of these fields:
// {31, 7, "Acme", 9} is CODIGO 31, CODIGOEXTERNO 7, DESCRICAO "Acme" and CODREDE 9.
class MapeamentoBuilders : public IMapeamento {
 public:
  std::vector<TCampos> GetCamposClasse(std::string_view nome) const override {
    if (nome == "TTags")
      return {Campo("TTags", "CODIGO", "tag_cd_tag", "tags", ftInteger, 0, true),
              Campo("TTags", "NOME", "tag_ds_nome", "tags", ftString, 200),
              Campo("TTags", "CODEMPRESA", "tag_cd_empresa", "tags", ftInteger)};
    if (nome == "TMarca")
      return {Campo("TMarca", "CODIGO", "mar_cd_marca", "marca", ftInteger, 0, true),
              Campo("TMarca", "CODIGOEXTERNO", "mar_cd_externo", "marca", ftInteger),
              Campo("TMarca", "DESCRICAO", "mar_ds_descricao", "marca", ftString, 60),
              Campo("TMarca", "CODREDE", "mar_cd_rede", "marca", ftInteger)};
    return {};
  }
  TProperty GetGeneratorClasse(std::string_view) const override { return {2, ""}; }
  // A class without fields counts as unmapped, so the empty list above answers for unknown names
  // too.
  bool ClasseMapeada(std::string_view nome) const override { return !GetCamposClasse(nome).empty(); }
};

class PesquisaServidorTest : public teste::GuiTeste {
 protected:
  void SetUp() override {
    GuiTeste::SetUp();
    SetMapeamento(std::make_shared<MapeamentoBuilders>());
    // The gateway and the session are passed as plain pointers to members of this fixture, so
    // TearDown has to withdraw them before the fixture is destroyed.
    SetGatewaySQL(&gw_);
    SetSessao(&sessao_);
  }
  void TearDown() override {
    SetSessao(nullptr);
    SetGatewaySQL(nullptr);
    SetMapeamento(nullptr);
    GuiTeste::TearDown();
  }
  GatewayRoteiro gw_;
  teste::SessaoTeste sessao_;
};

TEST_F(PesquisaServidorTest, TagGroupListsTheCompanyTagsAndShadesWhileShut) {
  // Queued before Build, because Build is what reads the tags.
  gw_.respostas.push_back({{1, "VIP", 3}, {2, "Atacado", 3}});
  QCheckBox caixa;
  TTokenEdit tags;
  tags.setText(QStringLiteral("velho"));
  TPesquisaTagBuilder::New(&tags)->onCheckBox(&caixa)->Build();
  EXPECT_EQ(tags.Lista(), (QStringList{"VIP", "Atacado"}));
  ASSERT_EQ(gw_.consultas.size(), 1u);
  EXPECT_TRUE(Contem(gw_.consultas[0], "tag_cd_empresa"));
  EXPECT_TRUE(Contem(gw_.consultas[0], "3"));
  EXPECT_TRUE(tags.isReadOnly());
  EXPECT_TRUE(tags.text().isEmpty());
  // The shade is read from the widget rather than written as a colour here, so the test holds
  // under whatever palette the style gives.
  const QColor sombra = tags.palette().color(QPalette::Base);
  caixa.click();
  EXPECT_FALSE(tags.isReadOnly());
  EXPECT_NE(tags.palette().color(QPalette::Base), sombra);
  // The separator at the end must not yield an empty third token.
  tags.setText(QStringLiteral("VIP; Atacado; "));
  EXPECT_EQ(tags.Tokens(), (QStringList{"VIP", "Atacado"}));
  caixa.click();
  EXPECT_TRUE(tags.text().isEmpty());
  EXPECT_EQ(tags.palette().color(QPalette::Base), sombra);
}

TEST_F(PesquisaServidorTest, UseCaseReadsByExternalCodeWithinTheNetwork) {
  auto marcas = TPesquisaMarcaUseCase::New();
  TPesquisaOutput saida;
  // Code 0 is answered without a query.
  marcas->PesquisaPorCadigo(0, saida);
  EXPECT_TRUE(gw_.consultas.empty());

  gw_.respostas.push_back({{31, 7, "Acme", 9}});
  marcas->PesquisaPorCadigo(7, saida);
  ASSERT_EQ(gw_.consultas.size(), 1u);
  EXPECT_TRUE(Contem(gw_.consultas[0], "mar_cd_externo"));
  EXPECT_TRUE(Contem(gw_.consultas[0], "mar_cd_rede"));
  EXPECT_EQ(saida.Codigo, 31);
  EXPECT_EQ(saida.CodigoExterno, 7);
  EXPECT_EQ(saida.Nome, "Acme");

  TPesquisaOutput nada;
  // Nothing is queued for this read, so the output keeps its default values.
  marcas->PesquisaPorCadigo(8, nada);  // no row
  EXPECT_EQ(nada.Codigo, 0);
  EXPECT_TRUE(nada.Nome.empty());
}

TEST_F(PesquisaServidorTest, UseCaseLookUpKeepsTheNetworkFilterAndAnswersThePick) {
  auto marcas = TPesquisaMarcaUseCase::New();
  // Two answers are needed: the first for the search made in the window, the second for the read
  // of the chosen row.
  gw_.respostas.push_back({{31, 7, "Acme", 9}});
  gw_.respostas.push_back({{31, 7, "Acme", 9}});
  // Set before AbreBusca, which returns only once the window has closed.
  QuandoAberta([&](TForm_Pesquisa_v2& janela) {
    Filho<QPushButton>(janela, "btnPesquisar")->click();
    auto* grid = Filho<QTableView>(janela, "cxGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    Filho<QPushButton>(janela, "btnConfirmar")->click();
  });
  TPesquisaOutput saida;
  marcas->AbreBusca(saida);
  EXPECT_EQ(saida.Codigo, 31);
  EXPECT_EQ(saida.Nome, "Acme");
  ASSERT_EQ(gw_.consultas.size(), 2u);
  EXPECT_TRUE(Contem(gw_.consultas[0], "mar_cd_rede")) << "the window's own search keeps the network";
  EXPECT_TRUE(Contem(gw_.consultas[1], "mar_cd_rede"));

  QuandoAberta([](TForm_Pesquisa_v2& janela) { janela.reject(); });
  TPesquisaOutput cancelada;
  marcas->AbreBusca(cancelada);
  EXPECT_EQ(cancelada.Codigo, 0);
}

TEST_F(PesquisaBuildersTest, FolderPickerAnswersWithATrailingSeparatorOrTheDefault) {
  // Cleaned so that the comparison below differs from the answer by the trailing separator alone.
  const QString pasta = QDir::cleanPath(QString::fromStdString(raiz_.string()) + "/Arquivos");
  QDir().mkpath(pasta);
  QString titulo, botao;
  // The picker blocks in its own event loop, so a timer of zero is what gets to run while it is
  // open.
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    titulo = dialogo->windowTitle();
    botao = dialogo->labelText(QFileDialog::Accept);
    dialogo->selectFile(pasta);
    // Called by name because accept is protected in QFileDialog.
    QMetaObject::invokeMethod(dialogo, "accept");
  });
  EXPECT_EQ(TBuscaDiretorioUseCase::executar(raiz_.string(), "padrao"), pasta.toStdString() + "/");
  EXPECT_EQ(titulo, QStringLiteral("Selecione a pasta"));
  EXPECT_EQ(botao, QStringLiteral("Selecionar"));

  // Closing without a choice gives back the default exactly as passed, with no separator added.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(TBuscaDiretorioUseCase::executar(raiz_.string(), "padrao"), "padrao");

  QList<QUrl> abertas;
  // Takes the place of the desktop's opener, so no file manager starts and the requested address
  // can be checked.
  qv::ui::setUrlOpener([&](const QUrl& u) {
    abertas << u;
    return true;
  });
  EXPECT_TRUE(TAbreDiretorioUseCase::executar(pasta.toStdString()));
  // Withdrawn at once, as the function holds a reference to a list local to this test.
  qv::ui::setUrlOpener({});
  ASSERT_EQ(abertas.size(), 1);
  EXPECT_EQ(abertas[0], QUrl::fromLocalFile(pasta));
}

}  // namespace
}  // namespace qv::core::gui
