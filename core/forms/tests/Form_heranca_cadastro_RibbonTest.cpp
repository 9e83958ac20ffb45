// A sample register window over a sample class of its own table, driven headless through the real
// gate, the local application server and PostgreSQL: the order of the steps, the batch and its
// rollback, the record lock, the position after a save, the search panel and a screenshot.
#include "core/forms/tests/CadastroTeste.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace qv::core::forms {
namespace {

using namespace teste;
using qv::data::DataSetState;
using qv::ui::MessageKind;

// Records every step the base calls, then runs the base step.
class TForm_Cadastro_Amostra : public TForm_heranca_cadastro_Ribbon {
 public:
  explicit TForm_Cadastro_Amostra(QWidget* parent = nullptr) : TForm_heranca_cadastro_Ribbon(parent) {
    setObjectName(QStringLiteral("Form_Cadastro_Amostra"));
    setWindowTitle(QStringLiteral("Cadastro de Amostras"));
    NomeClasse = kClasse;

    auto* form = new QFormLayout(PaginaDados());
    auto* nome = new gui::DbEdit;
    nome->setObjectName(QStringLiteral("edtNome"));
    auto* cidade = new gui::DbEdit;
    auto* valor = new gui::DbNumberEdit;
    auto* data = new gui::DbDateEdit;
    nome->SetDataBinding(&cdsDados, "NOME");
    cidade->SetDataBinding(&cdsDados, "CIDADE");
    valor->SetDataBinding(&cdsDados, "VALOR");
    data->SetDataBinding(&cdsDados, "DATA");
    form->addRow(QStringLiteral("Nome"), nome);
    form->addRow(QStringLiteral("Cidade"), cidade);
    form->addRow(QStringLiteral("Valor"), valor);
    form->addRow(QStringLiteral("Data"), data);

    // The panel: a check box named after a property enables its filter.
    auto* linha = new QHBoxLayout;
    auto* painel = PainelPesquisa();
    auto marca = [&](const char* prop, const char* legenda) {
      auto* m = new QCheckBox(QString::fromUtf8(legenda), painel);
      m->setObjectName(QString::fromLatin1(prop));
      linha->addWidget(m);
      return m;
    };
    auto texto = [&](const QString& nomeObj) {
      auto* e = new QLineEdit(painel);
      e->setObjectName(nomeObj);
      linha->addWidget(e);
      return e;
    };
    marca("NOME", "Nome");
    texto(QStringLiteral("NOME_VALOR"));
    marca("CODIGO", "Código");
    texto(QStringLiteral("CODIGO_VALOR"));
    marca("DATA", "Data entre");
    for (const char* n : {"DATA_INICIO", "DATA_FIM"}) {
      auto* d = new QDateEdit(painel);
      d->setObjectName(QString::fromLatin1(n));
      d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
      linha->addWidget(d);
    }
    // Not a property of the class: never becomes SQL.
    marca("NOME; DROP TABLE x", "Estranho");
    texto(QStringLiteral("NOME; DROP TABLE x_VALOR"));
    static_cast<QBoxLayout*>(painel->layout())->addLayout(linha);
  }
  ~TForm_Cadastro_Amostra() override { gui::DesligaEditores(this); }

  std::vector<std::string> passos;
  std::string ultimaCondicao;
  bool comitar = true;

  void Novo() override { passos.push_back("Novo"); TForm_heranca_cadastro_Ribbon::Novo(); }
  void CancelaEdicao() override { passos.push_back("CancelaEdicao"); TForm_heranca_cadastro_Ribbon::CancelaEdicao(); }
  void AposPesquisar() override { passos.push_back("AposPesquisar"); }
  void InsereItem() override { passos.push_back("InsereItem"); TForm_heranca_cadastro_Ribbon::InsereItem(); }
  void AlteraItem() override { passos.push_back("AlteraItem"); TForm_heranca_cadastro_Ribbon::AlteraItem(); }
  void Gravar() override { passos.push_back("Gravar"); TForm_heranca_cadastro_Ribbon::Gravar(); }
  void Incluir() override { passos.push_back("Incluir"); TForm_heranca_cadastro_Ribbon::Incluir(); }
  bool Excluir() override { passos.push_back("Excluir"); return TForm_heranca_cadastro_Ribbon::Excluir(); }
  void Editando() override { passos.push_back("Editando"); TForm_heranca_cadastro_Ribbon::Editando(); }
  void Editar() override { passos.push_back("Editar"); TForm_heranca_cadastro_Ribbon::Editar(); }
  bool AntesDeEditar() override { passos.push_back("AntesDeEditar"); return true; }
  bool DepoisDeDeEditar() override {
    passos.push_back("DepoisDeDeEditar");
    return TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  }
  bool AntesDeComitar() override { passos.push_back("AntesDeComitar"); return comitar; }
  void DepoisDeComitar() override { passos.push_back("DepoisDeComitar"); }
  bool abandonaInclusao = false;  // the user gives up a question "Inserir" asks (a series' first number)
  void Inserindo() override {
    passos.push_back("Inserindo");
    TForm_heranca_cadastro_Ribbon::Inserindo();
    if (abandonaInclusao) throw qv::core::SilentAbort();
  }
  bool Pesquisar() override { passos.push_back("Pesquisar"); return TForm_heranca_cadastro_Ribbon::Pesquisar(); }
  bool AntesDePesquisar() override {
    passos.push_back("AntesDePesquisar");
    if (ObjetoPesquisa) ultimaCondicao = ObjetoPesquisa->MontaCondicao();
    return true;
  }
  bool ValidaStatus() override { passos.push_back("ValidaStatus"); return true; }
  bool VerificaPermissaoAlteracao() override {
    passos.push_back("VerificaPermissaoAlteracao");
    return TForm_heranca_cadastro_Ribbon::VerificaPermissaoAlteracao();
  }
};

class CadastroRibbonTest : public CadastroTeste {
 protected:
  TForm_Cadastro_Amostra& Abre() { return CadastroTeste::Abre<TForm_Cadastro_Amostra>(); }
  std::vector<std::string> Passos(TForm_Cadastro_Amostra& j) {
    auto r = std::move(j.passos);
    j.passos.clear();
    return r;
  }
};

using Lista = std::vector<std::string>;

TEST_F(CadastroRibbonTest, InsertThenUpdateRunTheStepsInOrderAndLandOnTheSavedRow) {
  Insere("Ana", "Curitiba", 10, Date(2024, 1, 10));
  Insere("Bruno", "Recife", 20, Date(2024, 2, 10));
  auto& j = Abre();
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 2);
  Passos(j);

  j.BT_INSERIRClick();
  EXPECT_EQ(Passos(j), (Lista{"Novo", "Inserindo", "DepoisDeDeEditar"}));
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.Status(), QStringLiteral("Inserindo"));
  EXPECT_TRUE(j.Barra(2)->isVisible());
  EXPECT_FALSE(j.Barra(1)->isVisible());
  EXPECT_EQ(j.cdsDados.FieldByName("NOME").Tag, 99);  // required in the mapping

  // Typed into the bound editor, as a user would.
  auto* nome = j.findChild<QLineEdit*>(QStringLiteral("edtNome"));
  ASSERT_NE(nome, nullptr);
  nome->setText(QStringLiteral("Carla O'Neil"));
  nome->textEdited(nome->text());
  j.cdsDados.FieldByName("VALOR").SetValue(30.5);
  j.btnSalvarClick();
  EXPECT_EQ(Passos(j), (Lista{"Incluir", "InsereItem", "AntesDeComitar", "DepoisDeComitar", "Pesquisar",
                              "AntesDePesquisar", "AposPesquisar"}))
      << Caixas().toStdString();
  EXPECT_EQ(Conta("amo_nm = 'Carla O''Neil' AND amo_cd_empresa = 1"), 1);
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 3);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOME").AsString(), "Carla O'Neil");  // on the saved row
  EXPECT_EQ(j.Grid()->currentIndex().row(), j.cdsPesquisa.RecNo() - 1);
  EXPECT_EQ(j.ValorCampoChaveMasterEmEdicao, 0);
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(j.Status(), QStringLiteral("Sem Operação"));
  EXPECT_EQ(dao_->TamanhoTransacaoWeb(), 0u);

  // Update the first row: the grid comes back on it, not on the last row.
  j.cdsPesquisa.First();
  const std::int64_t chave = j.cdsPesquisa.Fields(0).AsInteger();
  j.BT_EDITARClick();
  EXPECT_EQ(Passos(j), (Lista{"VerificaPermissaoAlteracao", "Editar", "AntesDeEditar", "DepoisDeDeEditar",
                              "Editando", "ValidaStatus"}));
  EXPECT_EQ(j.Status(), QStringLiteral("Alterando"));
  EXPECT_EQ(j.cdsDados.State(), DataSetState::dsEdit);
  EXPECT_EQ(Conta("bloqueado = 'S'"), 1);  // locked while edited
  j.cdsDados.FieldByName("CIDADE").SetValue("Londrina");
  j.btnSalvarClick();
  EXPECT_EQ(Passos(j), (Lista{"Gravar", "AlteraItem", "AntesDeComitar", "DepoisDeComitar", "Pesquisar",
                              "AntesDePesquisar", "AposPesquisar"}))
      << Caixas().toStdString();
  EXPECT_EQ(Conta("amo_cidade = 'Londrina' AND amo_cd = " + std::to_string(chave)), 1);
  EXPECT_EQ(Conta("bloqueado = 'S'"), 0);  // released with the save
  EXPECT_EQ(j.cdsPesquisa.Fields(0).AsInteger(), chave);
  EXPECT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  EXPECT_FALSE(ui_->waitVisible());
}

TEST_F(CadastroRibbonTest, DeleteAndCancelRunTheirSteps) {
  const auto a = Insere("Ana", "Curitiba", 10, Date(2024, 1, 10));
  Insere("Bruno", "Recife", 20, Date(2024, 2, 10));
  auto& j = Abre();
  Passos(j);

  // "No" to the question deletes nothing and is a silent abort.
  Seleciona(j, a);
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Passos(j), (Lista{"Excluir"}));
  EXPECT_EQ(Conta("true"), 2);
  ui_->clear();

  ui_->answer(true);
  Seleciona(j, a);
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Passos(j), (Lista{"Excluir", "Pesquisar", "AntesDePesquisar", "AposPesquisar"}));
  EXPECT_EQ(Conta("true"), 1);
  ASSERT_EQ(ui_->boxes().size(), 2u);
  EXPECT_EQ(ui_->boxes()[0].text, QStringLiteral("Confirma Exclusão?"));
  EXPECT_EQ(ui_->boxes()[1].text, QStringLiteral("Registro excluído com Sucesso!"));
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);

  // Cancelling an edit asks, releases the lock and goes back to the search.
  j.BT_EDITARClick();
  EXPECT_EQ(Conta("bloqueado = 'S'"), 1);
  Passos(j);
  ui_->clear();
  j.btnCancelarClick();  // answered No: still editing
  EXPECT_TRUE(j.passos.empty());
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  ui_->answer(true);
  j.btnCancelarClick();
  EXPECT_EQ(Passos(j), (Lista{"CancelaEdicao"}));
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Deseja cancelar a operação?"));
  EXPECT_EQ(Conta("bloqueado = 'S'"), 0);
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(j.Status(), QStringLiteral("Sem Operação"));
  EXPECT_EQ(j.ObjetoEdit, nullptr);
}

// "Inserir" given up halfway (the user cancels a question it asks) leaves the window as it was: no
// record in insertion for "Salvar" to write or refuse, the search shown, and the next "Inserir" whole.
TEST_F(CadastroRibbonTest, AnInsertGivenUpHalfwayLeavesNoRecordInInsertion) {
  Insere("Ana", "Curitiba", 10, Date(2024, 1, 10));
  auto& j = Abre();
  Passos(j);
  j.abandonaInclusao = true;
  j.BT_INSERIRClick();
  EXPECT_EQ(Passos(j), (Lista{"Novo", "Inserindo", "CancelaEdicao"}));
  EXPECT_FALSE(j.Incluindo);
  EXPECT_EQ(j.ObjetoEdit, nullptr);
  EXPECT_NE(j.cdsDados.State(), DataSetState::dsInsert);
  EXPECT_EQ(j.Status(), QStringLiteral("Sem Operação"));
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  j.btnSalvarClick();
  EXPECT_EQ(Conta("true"), 1) << Caixas().toStdString();

  j.abandonaInclusao = false;
  Passos(j);
  j.BT_INSERIRClick();
  EXPECT_EQ(Passos(j), (Lista{"Novo", "Inserindo", "DepoisDeDeEditar"}));
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(j.cdsDados.State(), DataSetState::dsInsert);
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
}

// The ribbon's buttons take no focus: "Salvar" clicked straight after typing a code leaves the box
// still in its editing. A box that takes what is typed when its editing finishes (a look-up's code,
// written into the record when left, as the product's NCM is) must be taken before the record is
// saved, as Tab would take it, or the save refuses or writes without what the box shows.
TEST_F(CadastroRibbonTest, SaveTakesTheEditingOfTheBoxTheUserIsStillIn) {
  auto& j = Abre();
  auto* codigo = new QLineEdit(j.PaginaDados());
  codigo->setObjectName(QStringLiteral("edtCodigoCidade"));
  j.PaginaDados()->layout()->addWidget(codigo);
  QObject::connect(codigo, &QLineEdit::editingFinished, &j, [&j, codigo] {
    if (codigo->text() == QStringLiteral("41")) j.cdsDados.FieldByName("CIDADE").SetValue(Variant("Curitiba"));
  });
  j.BT_INSERIRClick();
  auto* nome = j.findChild<QLineEdit*>(QStringLiteral("edtNome"));
  ASSERT_NE(nome, nullptr);
  j.activateWindow();
  nome->setFocus();
  QTest::keyClicks(nome, QStringLiteral("Dora"));
  codigo->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), codigo);
  QTest::keyClicks(codigo, QStringLiteral("41"));
  auto* salvar = j.findChild<QAbstractButton*>(QStringLiteral("btnSalvar"));
  ASSERT_NE(salvar, nullptr);
  salvar->click();
  QApplication::processEvents();
  EXPECT_EQ(Conta("amo_nm = 'Dora' AND amo_cidade = 'Curitiba'"), 1) << Caixas().toStdString();
}

TEST_F(CadastroRibbonTest, RefusedPermissionsAreSilent) {
  Insere("Ana", "Curitiba", 10, Date(2024, 1, 10));
  auto& j = Abre();
  Passos(j);
  permissao_->negadas = {"Inserir", "Alterar", "Excluir"};
  j.BT_INSERIRClick();
  j.BT_EDITARClick();
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Passos(j), (Lista{"VerificaPermissaoAlteracao"}));
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ((std::vector<std::string>(permissao_->pedidos.end() - 3, permissao_->pedidos.end())),
            (Lista{"Form_Cadastro_Amostra/Inserir", "Form_Cadastro_Amostra/Alterar", "Form_Cadastro_Amostra/Excluir"}));
}

TEST_F(CadastroRibbonTest, FailedSavesRollBackShowTheErrorAndKeepEditing) {
  Insere("Ana", "Curitiba", 10, Date(2024, 1, 10));
  auto& j = Abre();
  Passos(j);

  struct Caso {
    const char* nome;
    double valor;
    bool comitar;
    const char* mostrado;  // part of the error shown; empty when none is shown
  };
  // Missing required name (refused before anything is sent), a value the server's rule refuses at
  // the commit, and a window step that stops the commit.
  for (const Caso& c : {Caso{"", 5, true, "Obrigatório"}, Caso{"Negativo", -5, true, "não passa na verificação"},
                        Caso{"Parado", 5, false, ""}}) {
    SCOPED_TRACE(c.nome);
    ui_->clear();
    j.comitar = c.comitar;
    j.BT_INSERIRClick();
    j.cdsDados.FieldByName("NOME").SetValue(c.nome);
    j.cdsDados.FieldByName("VALOR").SetValue(c.valor);
    j.btnSalvarClick();
    EXPECT_EQ(Conta("true"), 1);
    EXPECT_EQ(dao_->TamanhoTransacaoWeb(), 0u);
    EXPECT_FALSE(dao_->EmTransacao());
    EXPECT_EQ(j.cdsDados.State(), DataSetState::dsEdit);
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    EXPECT_EQ(j.Status(), QStringLiteral("Inserindo"));
    EXPECT_TRUE(j.Incluindo);
    EXPECT_EQ(j.ValorCampoChaveMasterEmEdicao, 0);
    EXPECT_FALSE(ui_->waitVisible());
    if (*c.mostrado) {
      ASSERT_NE(ui_->lastBox(), nullptr);
      EXPECT_EQ(ui_->lastBox()->kind, MessageKind::Error);
      EXPECT_TRUE(ui_->lastBox()->text.contains(QString::fromUtf8(c.mostrado))) << ui_->lastBox()->text.toStdString();
    } else {
      EXPECT_TRUE(ui_->boxes().empty());
    }
    ui_->answer(true);
    j.btnCancelarClick();
  }
  // Fixed and saved again, the record goes in once.
  j.comitar = true;
  j.BT_INSERIRClick();
  j.cdsDados.FieldByName("NOME").SetValue("Corrigido");
  j.cdsDados.FieldByName("VALOR").SetValue(-1.0);
  j.btnSalvarClick();
  j.cdsDados.FieldByName("VALOR").SetValue(1.0);
  j.btnSalvarClick();
  EXPECT_EQ(Conta("amo_nm = 'Corrigido'"), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOME").AsString(), "Corrigido");
}

// A delete the database refuses says the database's cause, once: a guard's words as its trigger wrote
// them, and "already used" for a row another points at (a foreign key) alone.
TEST_F(CadastroRibbonTest, ARefusedDeleteSaysTheDatabasesOwnCause) {
  const auto guardada = Insere("Guardada", "Curitiba", 10, Date(2024, 1, 10));
  const auto usada = Insere("Usada", "Recife", 20, Date(2024, 2, 10));
  qvtest::ownerSql(*qvtest::serverEnv(),
                   "CREATE FUNCTION public." + tabela_ + "_guarda() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "IF OLD.amo_nm = 'Guardada' THEN RAISE EXCEPTION 'Amostra % guardada (status A): não pode ser "
                   "excluída.', OLD.amo_cd USING ERRCODE = 'check_violation'; END IF; RETURN OLD; END $$; "
                   "CREATE TRIGGER guarda BEFORE DELETE ON " + tabela_ + " FOR EACH ROW EXECUTE FUNCTION public." +
                   tabela_ + "_guarda(); "
                   "ALTER TABLE " + tabelaItem_ + " ADD FOREIGN KEY (ami_cd_amo) REFERENCES " + tabela_ + " (amo_cd); "
                   "INSERT INTO " + tabelaItem_ + " (ami_cd, ami_cd_amo, ami_ds) VALUES (1, " + std::to_string(usada) +
                   ", 'Linha')");
  auto& j = Abre();
  struct Caso {
    std::int64_t chave;
    std::string dito;
  };
  for (const Caso& c : {Caso{guardada, "Amostra " + std::to_string(guardada) + " guardada (status A): não pode ser excluída."},
                        Caso{usada, "Registro já utilizado, não é possível excluir esse registro"}}) {
    SCOPED_TRACE(c.dito);
    ui_->clear();
    ui_->answer(true);
    Seleciona(j, c.chave);
    j.BT_EXCLUIRClick();
    EXPECT_EQ(Conta("amo_cd = " + std::to_string(c.chave)), 1);
    // The question, then the one box of the refusal.
    ASSERT_EQ(ui_->boxes().size(), 2u) << Caixas().toStdString();
    EXPECT_EQ(ui_->lastBox()->kind, MessageKind::Error);
    // The cause leads; the details (the class, the step) follow it.
    EXPECT_EQ(ui_->lastBox()->text.toStdString().rfind(c.dito + "\r", 0), 0u) << ui_->lastBox()->text.toStdString();
    EXPECT_EQ(j.Status(), QStringLiteral("Sem Operação"));
  }
  qvtest::ownerSql(*qvtest::serverEnv(), "DROP TABLE " + tabelaItem_ + "; DROP FUNCTION public." + tabela_ +
                                             "_guarda() CASCADE");
}

TEST_F(CadastroRibbonTest, ARecordLockedElsewhereIsRefusedWithItsMessage) {
  const auto a = Insere("Ana", "Curitiba", 10, Date(2024, 1, 10));
  auto& j = Abre();
  TAmostraCadastro outraMaquina;
  ASSERT_TRUE(outraMaquina.Read(std::to_string(a)));
  outraMaquina.SetBloqueado(true);

  Seleciona(j, a);
  Passos(j);
  // A user with the window's "Alterar" grant is told since when and asked; No (the default) leaves
  // the lock where it is.
  j.BT_EDITARClick();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->lastBox()->kind, MessageKind::Question);
  EXPECT_TRUE(ui_->lastBox()->text.contains(QStringLiteral("está em edição em outra máquina desde ")));
  EXPECT_EQ(j.ObjetoEdit, nullptr);
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_FALSE(ui_->waitVisible());

  // Yes: the lock passes to this window in one conditional update and the edit opens; the other
  // machine's late release no longer frees it.
  ui_->clear();
  ui_->answer(true);
  j.BT_EDITARClick();
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  ASSERT_NE(j.ObjetoEdit, nullptr);
  outraMaquina.SetBloqueado(false);
  EXPECT_EQ(Conta("bloqueado = 'S'"), 1);
  ui_->answer(true);
  j.btnCancelarClick();
  EXPECT_EQ(Conta("bloqueado = 'S'"), 0);
}

TEST_F(CadastroRibbonTest, SearchPanelBuildsLikeEqualityAndBetweenFilters) {
  const auto ana = Insere("Ana Souza", "Curitiba", 10, Date(2024, 1, 10));
  const auto bruno = Insere("Bruno Lima", "Recife", 20, Date(2024, 2, 10));
  Insere("Carla Souza", "Natal", 30, Date(2024, 3, 10));
  auto& j = Abre();
  auto* painel = j.PainelPesquisa();
  auto marca = [&](const char* n) { return painel->findChild<QCheckBox*>(QString::fromLatin1(n)); };
  auto texto = [&](const char* n) { return painel->findChild<QLineEdit*>(QString::fromLatin1(n)); };
  auto data = [&](const char* n) { return painel->findChild<QDateEdit*>(QString::fromLatin1(n)); };
  j.FiltroRapido()->setCurrentIndex(j.FiltroRapido()->findData(QStringLiteral("CIDADE")));
  auto codigos = [&] {
    std::set<std::int64_t> r;
    for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) r.insert(j.cdsPesquisa.Fields(0).AsInteger());
    return r;
  };

  // LIKE on a text property, with a quote that stays a literal.
  marca("NOME")->setChecked(true);
  texto("NOME_VALOR")->setText(QStringLiteral("Souza"));
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_NE(j.ultimaCondicao.find("LIKE"), std::string::npos) << j.ultimaCondicao;
  EXPECT_EQ(codigos().size(), 2u);
  texto("NOME_VALOR")->setText(QStringLiteral("O'Brien'; DELETE FROM x; --"));
  EXPECT_FALSE(j.Pesquisar());
  EXPECT_EQ(Conta("true"), 3);

  // Equality on a number property.
  j.LimpaFiltroTela();
  marca("CODIGO")->setChecked(true);
  texto("CODIGO_VALOR")->setText(QString::number(bruno));
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_EQ(codigos(), (std::set<std::int64_t>{bruno}));
  EXPECT_NE(j.ultimaCondicao.find("= " + std::to_string(bruno)), std::string::npos) << j.ultimaCondicao;

  // Between two dates.
  j.LimpaFiltroTela();
  marca("DATA")->setChecked(true);
  data("DATA_INICIO")->setDate(QDate(2024, 1, 1));
  data("DATA_FIM")->setDate(QDate(2024, 2, 15));
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_NE(j.ultimaCondicao.find("BETWEEN"), std::string::npos) << j.ultimaCondicao;
  EXPECT_EQ(codigos(), (std::set<std::int64_t>{ana, bruno}));

  // A ticked box that names no property adds nothing; the quick filter's LIKE applies.
  j.LimpaFiltroTela();
  marca("NOME; DROP TABLE x")->setChecked(true);
  texto("NOME; DROP TABLE x_VALOR")->setText(QStringLiteral("1"));
  j.TextoFiltroRapido()->setText(QStringLiteral("Reci"));
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.ultimaCondicao.find("DROP"), std::string::npos) << j.ultimaCondicao;
  EXPECT_EQ(codigos(), (std::set<std::int64_t>{bruno}));

  // On an integer quick filter an empty text lists every record; zero or no number runs no search.
  j.TextoFiltroRapido()->clear();
  j.FiltroRapido()->addItem(QStringLiteral("Empresa"), QStringLiteral("CODEMPRESA"));
  j.FiltroRapido()->setCurrentIndex(j.FiltroRapido()->count() - 1);
  j.passos.clear();
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 3);
  EXPECT_EQ(j.ultimaCondicao.find("CODEMPRESA"), std::string::npos) << j.ultimaCondicao;
  j.TextoFiltroRapido()->setText(QStringLiteral("   "));
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 3);
  for (const char* t : {"0", "abc"}) {
    j.TextoFiltroRapido()->setText(QString::fromLatin1(t));
    j.passos.clear();
    EXPECT_FALSE(j.Pesquisar()) << t;
    EXPECT_EQ(j.passos, (Lista{"Pesquisar"})) << t;  // stopped before AntesDePesquisar
    EXPECT_TRUE(j.cdsPesquisa.IsEmpty());
  }
  j.TextoFiltroRapido()->setText(QStringLiteral("1"));
  EXPECT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 3);
}

TEST_F(CadastroRibbonTest, OpenedForInsertionStartsFromTheGivenRowAndAnswersTheSavedKey) {
  qv::data::DataSet origem;
  origem.AddFieldDef("NOME", ftString, 40);
  origem.AddFieldDef("CIDADE", ftString, 30);
  origem.CreateDataSet();
  origem.Append();
  origem.FieldByName("NOME").SetValue("Vinda de fora");
  origem.FieldByName("CIDADE").SetValue("Natal");
  origem.Post();

  TForm_Cadastro_Amostra salva;
  QString nomeNaTela;
  QTimer::singleShot(0, &salva, [&] {
    nomeNaTela = QString::fromStdString(salva.cdsDados.FieldByName("NOME").AsString());
    salva.btnSalvarClick();
  });
  const std::int64_t chave = salva.AbreFormEmInsercao(origem);
  EXPECT_EQ(nomeNaTela, QStringLiteral("Vinda de fora"));
  EXPECT_GT(chave, 0) << Caixas().toStdString();
  EXPECT_FALSE(salva.isVisible());
  EXPECT_EQ(Conta("amo_cidade = 'Natal' AND amo_cd = " + std::to_string(chave)), 1);

  TForm_Cadastro_Amostra cancelada;
  ui_->answer(true);
  QTimer::singleShot(0, &cancelada, [&] { cancelada.btnCancelarClick(); });
  EXPECT_EQ(cancelada.AbreFormEmInsercao(origem), 0);
  EXPECT_FALSE(cancelada.isVisible());
  EXPECT_EQ(Conta("true"), 1);
}

// A record page taller than a small screen scrolls on its own; the list keeps the window's height, its
// foot in sight, instead of taking the tallest page's and hiding its last rows below the edge.
TEST_F(CadastroRibbonTest, OnlyTheShownPageSetsTheWindowsScrolledHeight) {
  Insere("Ana Souza", "Curitiba", 1500, Date(2024, 1, 10));
  auto& j = Abre();
  // Layout requests are posted: the scroll bars follow a change after a few rounds.
  const auto assenta = [] {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  };
  auto* alta = new QWidget;
  alta->setMinimumHeight(1200);
  j.PaginaDados()->layout()->addWidget(alta);
  j.resize(1024, 640);
  j.show();
  j.ExibeAbaPesquisa(true);
  assenta();
  auto* rolagem = j.findChild<QScrollArea*>(QStringLiteral("cxPageControl1Rolagem"));
  ASSERT_NE(rolagem, nullptr);
  EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0);
  auto* grade = j.findChild<QTableView*>(QStringLiteral("cxGrid1"));
  EXPECT_LE(grade->mapTo(rolagem->viewport(), QPoint(0, grade->height())).y(), rolagem->viewport()->height());

  j.BT_EDITARClick();
  assenta();
  EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
  ui_->answer(true);
  j.btnCancelarClick();
  j.ExibeAbaPesquisa(true);
  assenta();
  EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0);
}

TEST_F(CadastroRibbonTest, ScreenshotOfTheSampleWindow) {
  Insere("Ana Souza", "Curitiba", 1500, Date(2024, 1, 10));
  Insere("Bruno Lima", "São Paulo", 250.5, Date(2024, 2, 10));
  Insere("Carla Dias", "Recife", 12000, Date(2024, 3, 10));
  auto& j = Abre();
  j.ExibeAbaPesquisa(true);
  j.cdsPesquisa.First();
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(QV_FORMS_ARTEFACTS));
  const QString pesquisa = QStringLiteral(QV_FORMS_ARTEFACTS "/cadastro_pesquisa.png");
  ASSERT_TRUE(j.grab().save(pesquisa));
  EXPECT_GT(QFileInfo(pesquisa).size(), 1000);

  j.BT_EDITARClick();
  QApplication::processEvents();
  const QString dados = QStringLiteral(QV_FORMS_ARTEFACTS "/cadastro_dados.png");
  ASSERT_TRUE(j.grab().save(dados));
  EXPECT_GT(QFileInfo(dados).size(), 1000);
  ui_->answer(true);
  j.btnCancelarClick();
}

}  // namespace
}  // namespace qv::core::forms
