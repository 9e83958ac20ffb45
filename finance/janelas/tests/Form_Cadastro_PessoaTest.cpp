// The person window headless on the local server: the search panel, new and edited persons with
// their records, the checks before a save (texts verbatim; a refused save writes nothing), the
// bulk change of fees and screenshots.
#include "core/data/ClasseDeCima.h"
#include "registers/janelas/PapeisPessoa.h"
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "finance/janelas/JanelasFinanceiro.h"
#include "registers/AlteracaoMensalidade.h"
#include "registers/Pessoa.h"
#include "core/net/Configuracao.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/Fakes.h"
#include "tests/support/Rolagem.h"
#include "platform/ui/FocusInView.h"

namespace qv::registers {
namespace {

using qv::core::Variant;
using qv::data::Date;
using qv::data::DataSet;

// Drives the person window as a user would, through its click handlers, datasets and widgets, and
// then judges the outcome by the boxes raised, the datasets and counts read from the database by
// SQL. The helpers split the set-up: Nova starts an insertion, Juridica or Fisica completes it for
// the person's type, and Salva writes a person through the record layer without opening a window.
// The base fixture's network, company and municipality keys and its fake user interface ui_ are
// shared by the tests; a reply has to be queued in ui_ before the call that asks the question.
class Form_Cadastro_PessoaTest : public teste::JanelasDbTest {
 protected:
  TForm_Cadastro_Pessoa& Janela() { return Abre<TForm_Cadastro_Pessoa>(); }
  // Calls Edit() from the browse state alone, so a dataset already inserting or editing keeps its
  // state and several fields can be set in a row on the same record.
  static void Campo(DataSet& ds, const char* campo, Variant v) {
    if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
    ds.FieldByName(campo).SetValue(v);
  }
  // A new person of the given type with a Brazilian principal address, not yet saved.
  void Nova(TForm_Cadastro_Pessoa& j, const char* nome, const char* tipo) {
    j.BT_INSERIRClick();
    // An ASSERT in a helper ends the helper, not the test that called it: if the insertion is
    // refused, Nova stops here with the failure recorded and the caller goes on with no fields
    // filled.
    ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
    Campo(j.cdsDados, "NOME", nome);
    Campo(j.cdsDados, "TIPOPESSOA", tipo);
    Campo(j.cdsEnderecoPrincipal, "LOGRADOURO", "RUA A");
    Campo(j.cdsEnderecoPrincipal, "NUMERO", 0);
    Campo(j.cdsEnderecoPrincipal, "CEP", "29000-000");
    Campo(j.cdsEnderecoPrincipal, "BAIRRO", "CENTRO");
    Campo(j.cdsEnderecoPrincipal, "CODMUNICIPIO", municipio_);
    Campo(j.cdsEnderecoPrincipal, "CODPAIS", 1058);
  }
  // Completes a person that Nova started with type "J". Contributor type "N" lets the save pass
  // without a state registration, while "C" without one is refused. No role is set here, so a test
  // that expects a save must also mark one, such as CLIENTE.
  void Juridica(TForm_Cadastro_Pessoa& j, const char* cnpj) {
    Campo(j.cdsPessoaJuridica, "CNPJ", cnpj);
    Campo(j.cdsPessoaJuridica, "RAZAOSOCIAL", "RAZAO LTDA");
    Campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", "N");
  }
  // The counterpart for a person started with type "F". The name given to Nova is enough, as there
  // is no legal name to fill; the role is again left to the test.
  void Fisica(TForm_Cadastro_Pessoa& j, const char* cpf) {
    Campo(j.cdsPessoaFisica, "CPF", cpf);
    Campo(j.cdsPessoaFisica, "TIPOCONTRIBUINTE", "N");
  }
  // Counts the whole network, persons written by Salva included, so an expected 0 makes sense just
  // in tests that seeded nobody or have deleted whom they seeded.
  std::int64_t Pessoas() { return Conta("pessoa WHERE pes_cd_rede = " + std::to_string(rede_)); }
  // With no box raised it gives "(nenhuma)", so a comparison fails with a readable text instead of
  // following a null pointer.
  std::string Ultima() { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("(nenhuma)"); }
  // A person saved through the record layer, for the searches.
  std::int64_t Salva(const std::string& nome, const char* ativa, const char* cnpj = nullptr, const char* cpf = nullptr,
                     const char* celular = nullptr) {
    TPessoa p;
    p.SetCampo("NOME", nome);
    p.SetCampo("ATIVA", ativa);
    p.SetCampo("CLIENTE", "S");
    // The document given decides the type: a CNPJ makes "J", a CPF alone makes "F" and neither
    // makes "S". A CNPJ comes first if both are passed, though both records would then be added.
    p.SetCampo("TIPOPESSOA", cnpj ? "J" : cpf ? "F" : "S");
    if (celular) p.SetCampo("CELULAR1", celular);
    if (cnpj) {
      auto j = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TPessoaJuridica"));
      j->SetCampo("CNPJ", cnpj);
      j->SetCampo("RAZAOSOCIAL", nome + " LTDA");
      p.AddItem(j);
    }
    if (cpf) {
      auto f = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TPessoaFisica"));
      f->SetCampo("CPF", cpf);
      p.AddItem(f);
    }
    auto c = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TCliente"));
    // Each person saved here is also a client with a monthly fee of 100 due on day 5. The bulk
    // change test relies on these two numbers for the client it leaves unmarked.
    c->SetCampo("VALORMENSALIDADE", 100.0);
    c->SetCampo("DIAMESMENSALIDADE", 5);
    p.AddItem(c);
    // This one insert writes the person together with the records added above, so the AddItem
    // calls have to come before it. No address is among them: a test that edits such a person and
    // saves must first fill the principal address.
    p.Insere("CODIGO", "CODPESSOA");
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }
};

// Opened by its key, as the search opens the row it lists, an inactive person is read as an active
// one is: the window's own edit reads whatever the activity.
TEST_F(Form_Cadastro_PessoaTest, APersonOpenedByItsKeyIsReadWhateverItsActivity) {
  const std::int64_t inativa = Salva("INATIVA", "N", "11.444.777/0001-61");
  auto& j = Janela();
  // No search runs first. The panel starts on "Ativas", so this inactive person could not be
  // reached through the default result list, and the key passed as text is the sole way in.
  ASSERT_NO_THROW(j.EditandoAposPesquisar(std::to_string(inativa))) << Caixas().toStdString();
  EXPECT_EQ(j.cdsDados.FieldByName("NOME").AsString(), "INATIVA");
  EXPECT_EQ(j.cdsDados.FieldByName("ATIVA").AsString(), "N");
  EXPECT_EQ(j.cdsPessoaJuridica.FieldByName("CNPJ").AsString(), "11.444.777/0001-61");
  // False tells that the person was opened for editing, not as a new insertion; a save would then
  // change the existing record.
  EXPECT_FALSE(j.Incluindo);
}

TEST_F(Form_Cadastro_PessoaTest, TheWindowOpensOnThePanelAndSearchesActivePersonsOfTheNetwork) {
  // One active and one inactive person: a default search that ignored activity would count 2 below
  // instead of 1.
  Salva("ATIVA", "S", "11.222.333/0001-81");
  Salva("INATIVA", "N", "11.444.777/0001-61");
  auto& j = Janela();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro de Pessoas");
  EXPECT_TRUE(j.cmbFiltroGeral->isVisibleTo(&j));
  EXPECT_EQ(j.cmbFiltroAtivoInativo->currentText().toStdString(), "Ativas");
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 0) << "no search at opening";
  ASSERT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOME").AsString(), "ATIVA");

  j.cmbFiltroAtivoInativo->setCurrentIndex(2);
  j.cmbFiltroGeral->setCurrentIndex(2);  // DESCRIÇÃO, from the middle of the legal name
  // The text matches regardless of case and inside the name. Both "ATIVA LTDA" and "INATIVA LTDA"
  // contain it, so the text cannot tell the two persons apart and the activity filter set above
  // has to.
  j.edtGeral->setText(QStringLiteral("tiva lt"));
  ASSERT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOME").AsString(), "INATIVA");

  // Texts the panel refuses before any query.
  struct Caso {
    int filtro;
    const char* texto;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{1, "", "Digite o código da pessoa!"}, Caso{1, "12A", "O código da pessoa deve ser um número!"},
                        Caso{2, "  ", "Digite o nome da pessoa!"}, Caso{5, "", "Digite o telefone ou celular da pessoa!"}}) {
    j.cmbFiltroGeral->setCurrentIndex(c.filtro);
    j.edtGeral->setText(QString::fromUtf8(c.texto));
    // Pesquisar refuses by throwing, so the line after it is reached just when nothing was
    // refused. A try block serves better than EXPECT_THROW here because the title and the detail
    // of the error are both compared.
    try {
      j.Pesquisar();
      ADD_FAILURE() << c.mensagem;
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Atenção");
      EXPECT_EQ(e.Detalhe(), c.mensagem);
    }
  }
  // Filter 0 needs no text, as the paging test shows by searching with its editor cleared. The
  // missing tag names are then the one thing left to refuse.
  j.cmbFiltroGeral->setCurrentIndex(0);
  j.cbFiltroTags->setChecked(true);
  try {
    j.Pesquisar();
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Digite o nome das tags!");
  }
}

// More persons than a page: the search shows 500 by code and counts them all; "Mais pessoas"
// reads on after the last person read, the active filter held, each person once and in code order.
TEST_F(Form_Cadastro_PessoaTest, MorePersonsThanAPageAreReadAPageAtATimeByCode) {
  const std::string r = std::to_string(rede_), e = std::to_string(empresa_);
  // Codes 1..1203 shuffled (7919 is prime to 1203); those divisible by 4 inactive: 903 active.
  const std::string codigo = "((g * 7919) % 1203 + 1)";
  // Written by one SQL statement instead of 1203 calls to Salva. Row g = 1 gets code 702 (7919 %
  // 1203 is 701, plus 1) and row g = 1203 gets code 1, so insertion order and code order differ
  // and an ordered result must come from the query's own sort.
  Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente, "
           "pes_fl_tipopessoa, pes_fl_ativo) SELECT 'PESSOA ' || " + codigo + ", " + e + ", " + r + ", " + codigo +
           ", 'S', 'S', CASE WHEN " + codigo + " % 4 = 0 THEN 'N' ELSE 'S' END FROM generate_series(1, 1203) g"});
  auto& j = Janela();
  ASSERT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 500);
  // Of 1203 codes, 300 are divisible by 4 and inactive, which leaves 903. The total in the text is
  // that of the whole search, while the dataset holds just the first 500.
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 500 de 903 pessoas");
  auto* mais = j.findChild<QPushButton*>(QStringLiteral("btnMaisPessoas"));
  ASSERT_NE(mais, nullptr);
  ASSERT_TRUE(mais->isEnabled());
  mais->click();
  // The second page brings the remaining 403 rows and appends them: 500 + 403 = 903. A page that
  // replaced the first one would leave 403 here.
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 903);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 903 de 903 pessoas");
  EXPECT_FALSE(mais->isEnabled());
  std::vector<std::int64_t> lidos, esperado;
  j.cdsPesquisa.SetIndexFieldNames("");
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
    lidos.push_back(j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger());
    EXPECT_EQ(j.cdsPesquisa.FieldByName("ATIVA").AsString(), "S");
  }
  // The expected codes are 1, 2, 3, 5, 6, 7, 9 and so on up to 1203, which is not divisible by 4
  // and so is active.
  for (int c = 1; c <= 1203; ++c)
    if (c % 4 != 0) esperado.push_back(c);
  // Comparing the two lists whole catches a skipped person, one read twice at the seam between
  // pages and a wrong order, which the count of 903 alone would not.
  EXPECT_EQ(lidos, esperado);
  // A refused search leaves nothing to read on.
  j.cmbFiltroGeral->setCurrentIndex(1);
  j.edtGeral->clear();
  EXPECT_THROW(j.Pesquisar(), qv::core::AppError);
  mais->click();
  // The refusal throws and leaves the rows of the previous search in place, so the count is still
  // 903 and not 0.
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 903);

  // Scrolled rather than asked: the bar taken to the list's end reads the next page once; at the
  // end of the search it reads nothing more.
  j.cmbFiltroGeral->setCurrentIndex(0);
  ASSERT_TRUE(j.Pesquisar());
  // A new search starts again from the first page, dropping the 903 rows read before; without that
  // the scroll below would have nothing to fetch.
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 500);
  ASSERT_TRUE(qvtest::RolaAteOFim(*j.Grid()));
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 903);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 903 de 903 pessoas");
  // The list is complete by now, so this second trip to the end checks that reaching the bottom
  // does not read the last page again.
  ASSERT_TRUE(qvtest::RolaAteOFim(*j.Grid()));
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 903);
  // Emptied first, since the loop appends: with the 903 codes of the first walk still there the
  // list would hold 1806 and never equal the expected one.
  lidos.clear();
  j.cdsPesquisa.SetIndexFieldNames("");
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
    lidos.push_back(j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger());
  EXPECT_EQ(lidos, esperado) << "every active person once, in code order";
}

TEST_F(Form_Cadastro_PessoaTest, ANewLegalPersonIsSavedWithItsRecordsAndShownAlone) {
  // A second active person in the network, so that the single row expected after the save proves
  // that the window lists the saved person alone and not the result of a general search.
  Salva("OUTRA", "S", "11.444.777/0001-61");
  const std::string e = std::to_string(empresa_);
  // Inserted before the window opens, so that the supplier's list of terms can offer it by this
  // description.
  Executa({"INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_cd_diasprazo, pra_cd_tipo_data, "
           "pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('FORNECEDOR 28 DIAS', 4, 28, 0, 28, "
           "1, " + e + ")"});
  auto& j = Janela();
  Nova(j, "ACME", "J");
  Juridica(j, "11.222.333/0001-81");
  Campo(j.cdsDados, "CLIENTE", "S");
  Campo(j.cdsDados, "FORNECEDOR", "S");
  Campo(j.cdsDados, "EMAIL", "compras@acme.com.br");
  Campo(j.cdsFornecedor, "NOMEVENDEDOR", "JOSE");
  {  // the term a purchase order from this supplier starts with, among the company's terms
    auto* prazo = j.findChild<QComboBox*>(QStringLiteral("lcbPrazoFornecedor"));
    ASSERT_NE(prazo, nullptr);
    const int i = prazo->findText(QStringLiteral("FORNECEDOR 28 DIAS"));
    // findText gives -1 when the text is missing; stopping here keeps that index from being
    // selected and sent below.
    ASSERT_GE(i, 0);
    prazo->setCurrentIndex(i);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is sent by hand for the window to take the term as chosen.
    emit prazo->activated(i);
  }
  j.btnSalvarClick();
  // Incluindo turning false is the sign that the save went through; a refused save leaves it true.
  // The boxes are printed because they hold the reason.
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOME").AsString(), "ACME");
  const std::string c = j.cdsPesquisa.FieldByName("CODIGO").AsString();
  EXPECT_EQ(Conta("pessoa_juridica WHERE pju_cd_pessoa = " + c + " AND pju_ds_cnpj = '11.222.333/0001-81'"), 1);
  EXPECT_EQ(Conta("pessoa_endereco WHERE end_cd_pessoa = " + c + " AND end_fl_endereco_principal"), 1);
  // The unlimited credit mark is not set anywhere in this test: 'S' is what a new client gets from
  // the window by default.
  EXPECT_EQ(Conta("cliente WHERE cli_cd_pessoa = " + c + " AND cli_fl_creditoilimitado = 'S'"), 1);
  // The subquery finds the key of the term by its description and company, which checks that the
  // supplier record keeps the key of the term picked and not merely some value.
  EXPECT_EQ(Conta("fornecedor WHERE for_cd_pessoa = " + c + " AND for_cd_prazo = (SELECT pra_cd_prazo FROM prazo "
                  "WHERE pra_ds_descricao = 'FORNECEDOR 28 DIAS' AND pra_cd_empresa = " + e + ")"),
            1);

  // Edited: the supplier role taken away deletes its record; the principal address stays one.
  j.BT_EDITARClick();
  ASSERT_FALSE(j.Incluindo);
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("LOGRADOURO").AsString(), "RUA A");
  EXPECT_EQ(j.cdsEndereco.RecordCount(), 0) << "the principal address is not a delivery address";
  Campo(j.cdsDados, "FORNECEDOR", "N");
  j.btnSalvarClick();
  EXPECT_EQ(Conta("fornecedor WHERE for_cd_pessoa = " + c), 0) << Caixas().toStdString();
  // Counts the person's addresses without regard to the principal mark: 1 means the second save
  // updated the existing row and did not insert another beside it.
  EXPECT_EQ(Conta("pessoa_endereco WHERE end_cd_pessoa = " + c), 1);
  // The supplier record that pointed to this term was deleted by the edit above, so no row of this
  // test still refers to it when it goes.
  Executa({"DELETE FROM prazo WHERE pra_cd_empresa = " + e});
}

// At 1024×640 the legal person's page is taller than its tab: the lowest field there (below the fold once
// the page opens at its top), focused as a click on its label or a refusal focuses it, is scrolled into the
// visible part of the tab.
TEST_F(Form_Cadastro_PessoaTest, AFocusedFieldBelowTheFoldIsScrolledIntoView) {
  // Installed on the application object, so it follows focus changes in the windows opened
  // afterwards, this one included.
  qv::ui::keepFocusInView(*qApp);
  auto& j = Janela();
  Nova(j, "ACME", "J");
  // Shorter than the smallest screen, where the person's page shows whole: a window the user made
  // smaller, whose page is taller than its tab.
  j.resize(1024, 520);
  j.show();
  // Qt gives keyboard focus to widgets of the active window, so without this the setFocus below
  // would have no visible effect.
  QApplication::setActiveWindow(&j);
  // The page of the contributor type, which holds the person's fields.
  auto* tipo = j.findChild<QComboBox*>(QStringLiteral("cmbTipoContribuinteJuridica"));
  ASSERT_NE(tipo, nullptr);
  QScrollArea* area = nullptr;
  // Climbs from the list through its parents and stops at the nearest scroll area, the one whose
  // view has to move.
  for (QWidget* w = tipo->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
  ASSERT_NE(area, nullptr);
  for (QWidget* w = tipo; w; w = w->parentWidget()) {
    QWidget* pilha = w->parentWidget();
    // A tab page is a child of the stack inside its QTabWidget, so the tab widget is the page's
    // grandparent. The climb goes on to the top window and so makes the right page current at
    // every level of nested tabs; otherwise the field would stay hidden.
    if (auto* abas = qobject_cast<QTabWidget*>(pilha ? pilha->parentWidget() : nullptr)) abas->setCurrentWidget(w);
  }
  area->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  // The lowest field the user can type in.
  QWidget* campo = nullptr;
  // Fields on tabs that are not current are not visible and drop out. The positions are taken
  // within the scrolled content, so they do not depend on the scroll bar, and of two fields at the
  // same height the first one found is kept.
  for (QWidget* w : area->widget()->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) continue;
    if (!campo || w->mapTo(area->widget(), QPoint(0, 0)).y() > campo->mapTo(area->widget(), QPoint(0, 0)).y())
      campo = w;
  }
  ASSERT_NE(campo, nullptr);
  // True when the whole rectangle of the field lies inside the viewport: a field cut by the lower
  // edge counts as not visible.
  const auto visivel = [&] {
    const QRect noVisor(campo->mapTo(area->viewport(), QPoint(0, 0)), campo->size());
    return area->viewport()->rect().contains(noVisor);
  };
  // Guards the meaning of the test: if the field were in view from the start, the final check
  // would pass without any scrolling.
  ASSERT_FALSE(visivel()) << campo->objectName().toStdString() << " fits above the fold: the page is no longer taller than its tab";
  campo->setFocus(Qt::OtherFocusReason);
  // Lets the focus change and the scrolling it causes be handled before the position is read
  // again.
  QApplication::processEvents();
  EXPECT_TRUE(visivel()) << campo->objectName().toStdString() << " scrolled to " << area->verticalScrollBar()->value();
}

// A natural person saved at 1024×640 without "Tipo de contribuinte": the refusal takes the user to the
// list at the foot of the page, focused and scrolled into sight; the same for a legal person.
TEST_F(Form_Cadastro_PessoaTest, ARefusalForAMissingContributorTypeShowsItsList) {
  qv::ui::keepFocusInView(*qApp);
  auto& j = Janela();
  j.resize(1024, 640);
  j.show();
  QApplication::setActiveWindow(&j);
  // Both types run in one window, one after the other, so each pass has to leave the insertion
  // before the next Nova.
  for (const auto& [tipo, lista] : {std::pair{"F", "cmbTipoContribuinteFisica"}, {"J", "cmbTipoContribuinteJuridica"}}) {
    SCOPED_TRACE(tipo);
    // Drops the boxes of the previous pass: both types expect the same message, and an old box
    // would satisfy the second check even if its save raised none.
    ui_->clear();
    Nova(j, "SEM CONTRIBUINTE", tipo);
    if (std::string(tipo) == "F") {
      Fisica(j, "529.982.247-25");
      Campo(j.cdsPessoaFisica, "TIPOCONTRIBUINTE", "");
    } else {
      Juridica(j, "11.222.333/0001-81");
      Campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", "");
    }
    Campo(j.cdsDados, "CLIENTE", "S");
    QApplication::processEvents();
    auto* caixa = j.findChild<QComboBox*>(QString::fromLatin1(lista));
    ASSERT_NE(caixa, nullptr);
    QScrollArea* area = nullptr;
    for (QWidget* w = caixa->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    // Back to the top just before the save, so that a list seen inside the viewport afterwards was
    // brought there by the refusal.
    area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    j.btnSalvarClick();
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    EXPECT_EQ(Ultima(), "Selecione o tipo de contribuinte!");
    EXPECT_EQ(QApplication::focusWidget(), caixa);
    const QRect noVisor(caixa->mapTo(area->viewport(), QPoint(0, 0)), caixa->size());
    EXPECT_TRUE(caixa->isVisible() && area->viewport()->rect().contains(noVisor))
        << "scrolled to " << area->verticalScrollBar()->value();
    EXPECT_EQ(Pessoas(), 0);
    // The yes is queued before the click, ready for a question raised while the cancel runs. The
    // insertion has to be given up here, or the next pass could not start a new person in the same
    // window.
    ui_->answer(true);
    j.btnCancelarClick();
  }
}

// At 1024x640 a new person's contributor type shows on the opened page, beside the CPF or CNPJ and
// the registration it goes with, with nothing scrolled; the company's shorter identity leaves no gap
// before the address.
TEST_F(Form_Cadastro_PessoaTest, AtTheSmallestScreenTheContributorTypeShowsWithItsRegistration) {
  auto& j = Janela();
  j.resize(1024, 640);
  j.show();
  QApplication::setActiveWindow(&j);
  // The contributor type list has to stay last in each vector: campos.back() is used below to find
  // the scroll area in which the fields are measured.
  for (const auto& [tipo, campos] :
       {std::pair{"F", std::vector<const char*>{"edtCPF", "edtIEFisica", "cmbTipoContribuinteFisica"}},
        {"J", std::vector<const char*>{"edtCNPJ", "edtIEJuridica", "cmbTipoContribuinteJuridica"}}}) {
    SCOPED_TRACE(tipo);
    ui_->clear();
    Nova(j, "NA TELA", tipo);
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    auto* lista = j.findChild<QWidget*>(QString::fromLatin1(campos.back()));
    ASSERT_NE(lista, nullptr);
    QScrollArea* area = nullptr;
    for (QWidget* w = lista->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    // Asserts that nothing has moved the page, since the fields must fit in the view as it opens
    // and not because focus scrolled to them.
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    for (const char* nome : campos) {
      auto* w = j.findChild<QWidget*>(QString::fromLatin1(nome));
      ASSERT_NE(w, nullptr) << nome;
      const QRect noVisor(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(w->isVisible() && area->viewport()->rect().contains(noVisor))
          << nome << " at " << noVisor.y() << ".." << noVisor.bottom() << " of a " << area->viewport()->height()
          << " px view";
    }
    auto* pagina = j.findChild<QWidget*>(std::string(tipo) == "F" ? QStringLiteral("tsFisica") : QStringLiteral("tsJuridica"));
    auto* cep = j.findChild<QWidget*>(QStringLiteral("edtCep"));
    ASSERT_TRUE(pagina && cep);
    const int fimPagina = pagina->mapTo(area->widget(), QPoint(0, pagina->height())).y();
    // Both positions are measured within the scrolled content. If the identity page ended at 300
    // and the postal code box were 24 high, the box would have to start above 324: a gap of one
    // field's height or more fails.
    EXPECT_LT(cep->mapTo(area->widget(), QPoint(0, 0)).y() - fimPagina, cep->height())
        << "a gap between the identity and the address";
    ui_->answer(true);
    j.btnCancelarClick();
  }
}

TEST_F(Form_Cadastro_PessoaTest, RefusedSavesWriteNothingAndSayWhy) {
  auto& j = Janela();
  // prepara builds the faulty person when the case runs, not when the table is made, because each
  // case needs the window free of the previous insertion. A null mensagem stands for a save
  // refused without a box.
  struct Caso {
    const char* descricao;
    std::function<void()> prepara;
    const char* mensagem;
  };
  // Each case is a full person with one thing wrong: Nova supplies a complete address, and the
  // other fields needed by the type are filled. The refusal can then come just from the rule the
  // case names.
  const std::vector<Caso> casos{
      {"no role", [&] { Nova(j, "SEM PAPEL", "J"); Juridica(j, "11.222.333/0001-81"); },
       "Erro de Validação\nInforme o tipo da pessoa: cliente, fornecedor, funcionário, fabricante e/ou transportador."},
      {"e-mail without a dotted domain",
       [&] {
         Nova(j, "EMAIL", "J");
         Juridica(j, "11.222.333/0001-81");
         Campo(j.cdsDados, "CLIENTE", "S");
         Campo(j.cdsDados, "EMAIL", "compras@acme");
       },
       "Email inválido, favor verificar!"},
      {"CNPJ check digits",
       [&] {
         Nova(j, "CNPJ", "J");
         // One digit away from 11.222.333/0001-81, which other tests save: the format is right and
         // the check digits alone give it away. The CPF case does the same, ending in 26 instead
         // of 25.
         Juridica(j, "11.222.333/0001-82");
         Campo(j.cdsDados, "CLIENTE", "S");
       },
       "CNPJ inválido!"},
      {"CPF check digits",
       [&] {
         Nova(j, "CPF", "F");
         Fisica(j, "529.982.247-26");
         Campo(j.cdsDados, "CLIENTE", "S");
       },
       "CPF inválido!"},
      {"birth date before 1900",
       [&] {
         Nova(j, "ANTIGO", "F");
         Fisica(j, "529.982.247-25");
         Campo(j.cdsDados, "CLIENTE", "S");
         // The last day before the limit, so the test sits right at the edge of the rule.
         Campo(j.cdsPessoaFisica, "DATANASCIMENTO", Date(1899, 12, 31));
       },
       "Data(s) informada(s) inválida(s). Favor corrigir para prosseguir:\r - Data Nasc. \n"},
      {"simplified person without a phone",
       [&] {
         Nova(j, "SIMPLES", "S");
         Campo(j.cdsDados, "CLIENTE", "S");
       },
       "Preencha um Telefone ou celular!"},
      {"street missing",
       [&] {
         Nova(j, "SEM RUA", "J");
         Juridica(j, "11.222.333/0001-81");
         Campo(j.cdsDados, "CLIENTE", "S");
         Campo(j.cdsEnderecoPrincipal, "LOGRADOURO", "");
       },
       "Preencha \nLogradouro\n"},
      {"contributor without state registration",
       [&] {
         Nova(j, "CONTRIBUINTE", "J");
         Juridica(j, "11.222.333/0001-81");
         // Overwrites the "N" set by Juridica. As a contributor the person needs a state
         // registration, and none has been filled.
         Campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", "C");
         Campo(j.cdsDados, "CLIENTE", "S");
       },
       nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    ui_->clear();
    c.prepara();
    j.btnSalvarClick();
    // A refusal keeps the insertion open, so the user can correct the person without typing it
    // again.
    EXPECT_TRUE(j.Incluindo);
    if (c.mensagem) EXPECT_EQ(Ultima(), c.mensagem);
    else EXPECT_EQ(ui_->lastBox(), nullptr) << Ultima();
    EXPECT_EQ(Pessoas(), 0);
    ui_->answer(true);
    j.btnCancelarClick();
  }
}

TEST_F(Form_Cadastro_PessoaTest, ATypedAlphanumericCnpjIsUpperCasedAndSavedAsText) {
  auto& j = Janela();
  // The fields are filled one by one instead of through Juridica, which would put a CNPJ into the
  // dataset and leave nothing to type.
  Nova(j, "ALFA", "J");
  Campo(j.cdsPessoaJuridica, "RAZAOSOCIAL", "ALFA LTDA");
  Campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", "N");
  Campo(j.cdsDados, "CLIENTE", "S");
  auto* cnpj = j.findChild<QLineEdit*>(QStringLiteral("edtCNPJ"));
  ASSERT_NE(cnpj, nullptr);
  cnpj->setFocus();
  // The typed characters go in from the cursor, so it has to stand at the start for the first one
  // to fall in the first position of the mask.
  cnpj->setCursorPosition(0);
  // The 14 characters are typed without separators: the editor inserts the points, the slash and
  // the hyphen and turns abc and de into capitals, giving 12.ABC.345/01DE-35.
  QTest::keyClicks(cnpj, QStringLiteral("12abc34501de35"));
  EXPECT_EQ(cnpj->text().toStdString(), "12.ABC.345/01DE-35");
  // Read while the editor still has the focus: the dataset follows the typing and does not wait
  // for the field to be left.
  EXPECT_EQ(j.cdsPessoaJuridica.FieldByName("CNPJ").AsString(), "12.ABC.345/01DE-35");
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  // Kept with its mask, as every CNPJ of the register; its characters are the CNPJ's own.
  EXPECT_EQ(Conta("pessoa_juridica JOIN pessoa ON pes_cd_pessoa = pju_cd_pessoa WHERE pes_cd_rede = " +
                  std::to_string(rede_) + " AND pju_ds_cnpj = '12.ABC.345/01DE-35' AND "
                  "regexp_replace(pju_ds_cnpj, '[./-]', '', 'g') = '12ABC34501DE35'"), 1);

  // Found again by the CNPJ filter, typed in lower case as people do.
  j.cmbFiltroGeral->setCurrentIndex(3);
  // The search editor is shared by the filters; with the CNPJ filter chosen it applies the same
  // mask and capitals, so it is typed into from the start as well.
  j.edtGeral->setFocus();
  j.edtGeral->setCursorPosition(0);
  QTest::keyClicks(j.edtGeral, QStringLiteral("12abc34501de35"));
  EXPECT_EQ(j.edtGeral->text().toStdString(), "12.ABC.345/01DE-35");
  ASSERT_TRUE(j.Pesquisar()) << Caixas().toStdString();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOME").AsString(), "ALFA");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("CNPJ").AsString(), "12.ABC.345/01DE-35");
}

TEST_F(Form_Cadastro_PessoaTest, DuplicatesOfDocumentsAndPhones) {
  Salva("INATIVA CPF", "N", nullptr, "529.982.247-25");
  // Saved second in the network, which gives it the code 2 that the refusal quotes below. Changing
  // the order of these three lines changes the expected message.
  Salva("INATIVA CNPJ", "N", "11.222.333/0001-81");
  Salva("DONO DO CELULAR", "S", nullptr, nullptr, "(27)99999-0000");
  auto& j = Janela();
  // A CPF that only an inactive person has is accepted.
  Nova(j, "NOVA FISICA", "F");
  Fisica(j, "529.982.247-25");
  Campo(j.cdsDados, "CLIENTE", "S");
  j.btnSalvarClick();
  EXPECT_FALSE(j.Incluindo) << Caixas().toStdString();
  // A CNPJ that only an inactive person has is refused, with that person's code and name.
  Nova(j, "NOVA JURIDICA", "J");
  Juridica(j, "11.222.333/0001-81");
  Campo(j.cdsDados, "CLIENTE", "S");
  // Makes sure the box read after the save belongs to this save and not to an earlier one.
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(Ultima(), "Já existe um cadastro para este CNPJ\nCódigo: 2\nNome: INATIVA CNPJ\n");
  // The refusal also clears the repeated CNPJ from the record being edited, while the insertion
  // itself stays open.
  EXPECT_TRUE(j.cdsPessoaJuridica.FieldByName("CNPJ").AsString().empty());
  ui_->answer(true);
  j.btnCancelarClick();
  // A simplified person whose mobile belongs to another person of the network.
  Nova(j, "NOVA SIMPLES", "S");
  Campo(j.cdsDados, "CLIENTE", "S");
  // The same mobile as the third person saved above. The message names its owner, so a match on
  // someone else would show.
  Campo(j.cdsDados, "CELULAR1", "(27)99999-0000");
  j.btnSalvarClick();
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(Ultima(), "Telefone já cadastrado\ncliente: DONO DO CELULAR");
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_PessoaTest, ANaturalPersonBecomesSimplifiedAndAnInactiveOneCanBeDeleted) {
  const auto chave = Salva("FISICA", "N", nullptr, "529.982.247-25");
  auto& j = Janela();
  j.cmbFiltroAtivoInativo->setCurrentIndex(2);
  ASSERT_TRUE(j.Pesquisar());
  j.BT_EDITARClick();
  ASSERT_FALSE(j.Incluindo);
  EXPECT_EQ(j.cdsPessoaFisica.FieldByName("CPF").AsString(), "529.982.247-25");
  // Salva wrote no address for this person, and the save demands one, so the required address
  // fields are filled before the type is changed.
  Campo(j.cdsEnderecoPrincipal, "LOGRADOURO", "RUA B");
  Campo(j.cdsEnderecoPrincipal, "CEP", "29000-000");
  Campo(j.cdsEnderecoPrincipal, "BAIRRO", "B");
  Campo(j.cdsEnderecoPrincipal, "CODMUNICIPIO", municipio_);
  Campo(j.cdsDados, "TIPOPESSOA", "S");
  // A simplified person is refused without a telephone or mobile, so the change of type needs this
  // number too.
  Campo(j.cdsDados, "CELULAR1", "(27)98888-0000");
  j.btnSalvarClick();
  const std::string c = std::to_string(chave);
  EXPECT_EQ(Conta("pessoa_fisica WHERE pfi_cd_pessoa = " + c), 0) << Caixas().toStdString();
  // Simplified persons have a table of their own: the change of type deletes the row in
  // pessoa_fisica and writes one here, both for the same person key.
  EXPECT_EQ(Conta("pessoa_fisica_simples WHERE pfs_cd_pessoa = " + c), 1);

  j.cmbFiltroAtivoInativo->setCurrentIndex(2);
  ASSERT_TRUE(j.Pesquisar());
  // Queued for the question that comes before the deletion. BT_EXCLUIRClick acts on the current
  // row of the search, which is why the search is made again first.
  ui_->answer(true);
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Pessoas(), 0) << Caixas().toStdString();
}

TEST_F(Form_Cadastro_PessoaTest, ClientTermsAndDeliveryAddressesAreEditedAsListsAndSaved) {
  NovoPrazo("30 DIAS");
  NovoPrazo("60 DIAS");
  NovoPrazo("90 DIAS");
  auto& j = Janela();
  Nova(j, "CLIENTE COM PRAZOS", "J");
  Juridica(j, "11.222.333/0001-81");
  Campo(j.cdsDados, "CLIENTE", "S");
  j.IncluiPrazoCliente();
  ASSERT_TRUE(j.IncluindoPrazo);
  EXPECT_EQ(j.cdsprazo.RecordCount(), 3);
  // Locate moves the offered list to this term, and AdicionaPrazoCliente takes the row the list
  // stands on; without the move another term could be chosen.
  ASSERT_TRUE(j.cdsprazo.Locate("DESCRICAO", {Variant("60 DIAS")}));
  j.AdicionaPrazoCliente();
  // Both lists of the group name each term's payment form (form 4 of the reference table, "CREDIÁRIO").
  for (const char* nome : {"grdPrazosCliente", "grdPrazosDisponiveis"}) {
    auto* m = j.findChild<QTableView*>(QString::fromLatin1(nome))->model();
    // The column is looked up by its heading, so the check does not depend on the order of the
    // columns; -1 remains if the heading is missing and stops the test.
    int coluna = -1;
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Forma Pagamento")) coluna = c;
    ASSERT_GE(coluna, 0) << nome;
    ASSERT_GT(m->rowCount(), 0) << nome;
    EXPECT_EQ(m->index(0, coluna).data().toString().toStdString(), "CREDIÁRIO") << nome;
  }
  EXPECT_EQ(j.cdsprazo.RecordCount(), 2) << "a chosen term leaves the offer";
  EXPECT_EQ(j.cdsClientePrazoTemp.RecordCount(), 1);
  // Moves the choice from the temporary list to the client's own list in memory. The database
  // receives it later, with the save of the whole person.
  j.SalvaPrazoCliente();
  EXPECT_EQ(j.cdsClientePrazo.RecordCount(), 1);

  // A delivery address: the required fields first.
  j.IncluiEndereco();
  Campo(j.cdsEndereco, "DESCRICAO", "DEPOSITO");
  // With the description alone this is refused, and the panel staying open is how the refusal
  // shows. isVisibleTo answers for the panel itself even if the window has not been shown on the
  // screen.
  j.SalvaEndereco();
  EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("gbEnderecoEntrega"))->isVisibleTo(&j)) << "still open";
  Campo(j.cdsEndereco, "LOGRADOURO", "RUA DO DEPOSITO");
  Campo(j.cdsEndereco, "CEP", "29000-100");
  Campo(j.cdsEndereco, "BAIRRO", "PORTO");
  Campo(j.cdsEndereco, "CODMUNICIPIO", municipio_);
  j.SalvaEndereco();
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("gbEnderecoEntrega"))->isVisibleTo(&j));
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  const std::string c = j.cdsPesquisa.FieldByName("CODIGO").AsString();
  // The link table holds the client's key and not the person's, so the count has to pass through
  // cliente to reach the person.
  EXPECT_EQ(Conta("cliente_prazo JOIN cliente ON cli_cd_cliente = clp_cd_cliente WHERE cli_cd_pessoa = " + c), 1);
  EXPECT_EQ(Conta("pessoa_endereco WHERE end_cd_pessoa = " + c + " AND NOT end_fl_endereco_principal AND "
                  "end_ds_descricao = 'DEPOSITO'"),
            1);

  // Edited again: the linked term is never offered.
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsClientePrazo.RecordCount(), 1);
  j.cxPageControl4->setCurrentIndex(2);
  j.IncluiPrazoCliente();
  // Three terms less the one already linked leaves 2, this time with the link read back from the
  // database and not chosen in the same session.
  EXPECT_EQ(j.cdsprazo.RecordCount(), 2);
  EXPECT_FALSE(j.cdsprazo.Locate("DESCRICAO", {Variant("60 DIAS")}));
  j.CancelaPrazoCliente();
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_PessoaTest, PostalCodesMunicipalitiesAndCountriesFillTheAddress) {
  qvfakes::FakeCep cep;
  cep.add("29050410", "Vitória", "ES", "3205309", "Avenida Vitória", "Jucutuquara");
  cep.add("29000000", "Vitória", "ES", "3205309");
  cep.add("99999999", "Lisboa", "EX", "9999999", "Rua Augusta", "Baixa");
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  // start() returns the port the fake service listens on, so the address can be built just after
  // it runs. The configuration is copied and one field replaced, which leaves its other settings
  // as they were.
  cfg.cepUrl = "http://127.0.0.1:" + std::to_string(cep.start()) + "/ws/";
  qv::core::SetConfiguracaoRede(cfg);
  auto& j = Janela();
  // The insertion is started directly instead of through Nova, whose address would already hold a
  // street and municipality before the look-up.
  j.BT_INSERIRClick();
  // Found with a street: the principal address is filled and marked, the country is Brazil.
  Campo(j.cdsEnderecoPrincipal, "CEP", "29050-410");
  ui_->answer(true);
  j.PreencheEnderecoCEP(j.cdsEnderecoPrincipal);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Deseja buscar o endereço para o CEP informado?");
  // The service answered "Avenida Vitória"; the window writes names in capitals, accents included.
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("LOGRADOURO").AsString(), "AVENIDA VITÓRIA");
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("MUNICIPIO").AsString(), "VITÓRIA");
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("CODMUNICIPIO").AsInteger(), 3205309);
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("CODPAIS").AsInteger(), 1058);
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("DESCRICAO").AsString(), "PRINCIPAL");
  // A town's general code (no street) gives the municipality and state; the street typed stays, and
  // the street is the next box to type. Abroad ("EX") the country stays.
  Campo(j.cdsEnderecoPrincipal, "MUNICIPIO", "OUTRA");
  // Spoils the municipality found by the first look-up, so that the right values read below can
  // come just from the second one.
  Campo(j.cdsEnderecoPrincipal, "CODMUNICIPIO", 0);
  Campo(j.cdsEnderecoPrincipal, "CEP", "29000-000");
  ui_->answer(true);
  // The boxes are counted before the call so that one more means the question and nothing else: a
  // postal code without a street raises no complaint.
  const auto caixasAntes = ui_->boxes().size();
  j.PreencheEnderecoCEP(j.cdsEnderecoPrincipal);
  EXPECT_EQ(ui_->boxes().size(), caixasAntes + 1) << "the question alone";
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("LOGRADOURO").AsString(), "AVENIDA VITÓRIA");
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("MUNICIPIO").AsString(), "VITÓRIA");
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("CODMUNICIPIO").AsInteger(), 3205309);
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("UF").AsString(), "ES");
  // This code was not added to the fake service, so the look-up fails; the message gives the code
  // and the street already there is kept.
  Campo(j.cdsEnderecoPrincipal, "CEP", "11111-111");
  ui_->answer(true);
  j.PreencheEnderecoCEP(j.cdsEnderecoPrincipal);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "CEP 11111-111 não encontrado, ou o serviço de consulta de CEP não respondeu.\n"
            "Preencha o endereço manualmente.");
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("LOGRADOURO").AsString(), "AVENIDA VITÓRIA");
  // A municipality code typed into its box and left is looked up as Enter does.
  auto* codigo = j.findChild<QLineEdit*>(QStringLiteral("edtCodMunicipio"));
  ASSERT_NE(codigo, nullptr);
  codigo->selectAll();
  QTest::keyClicks(codigo, QString::number(municipio_));
  // Qt emits editingFinished when Enter is pressed or the focus leaves. The typed keys do neither,
  // so the signal is sent by hand to stand for leaving the box.
  emit codigo->editingFinished();
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("MUNICIPIO").AsString(), "MUNICIPIO TESTE");
  j.IncluiEndereco();
  Campo(j.cdsEndereco, "DESCRICAO", "FILIAL");
  // The country is set before the look-up: the service answers with state "EX" for this code, and
  // in that case the window keeps 620 instead of changing it to 1058.
  Campo(j.cdsEndereco, "CODPAIS", 620);
  Campo(j.cdsEndereco, "CEP", "99999-999");
  ui_->answer(true);
  j.PreencheEnderecoCEP(j.cdsEndereco);
  EXPECT_EQ(j.cdsEndereco.FieldByName("LOGRADOURO").AsString(), "RUA AUGUSTA");
  EXPECT_EQ(j.cdsEndereco.FieldByName("CODPAIS").AsInteger(), 620);
  // A municipality picked for a delivery address keeps its description and stays a delivery address.
  Campo(j.cdsEndereco, "CODMUNICIPIO", municipio_);
  j.SelecionaMunicipio(j.cdsEndereco);
  EXPECT_EQ(j.cdsEndereco.FieldByName("MUNICIPIO").AsString(), "MUNICIPIO TESTE");
  EXPECT_EQ(j.cdsEndereco.FieldByName("UF").AsString(), "ES");
  EXPECT_EQ(j.cdsEndereco.FieldByName("DESCRICAO").AsString(), "FILIAL");
  EXPECT_FALSE(j.cdsEndereco.FieldByName("ENDERECOPRINCIPAL").AsBoolean());
  // An unknown code opens the look-up window; cancelling it changes nothing.
  Campo(j.cdsEndereco, "CODMUNICIPIO", 1);
  bool abriu = false;
  // The reply to the dialog has to be arranged before SelecionaMunicipio, which does not return
  // while the look-up window is open. The flag proves that the window did open, since the
  // unchanged name alone would not.
  QuandoDialogo([&](QDialog& d) {
    abriu = true;
    d.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  j.SelecionaMunicipio(j.cdsEndereco);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(j.cdsEndereco.FieldByName("MUNICIPIO").AsString(), "MUNICIPIO TESTE");
  j.CancelaEndereco();
  ui_->answer(true);
  j.btnCancelarClick();
  cep.stop();
}

// A client billed to another shows, read-only beside its own, the billing client's credit limit, balance
// and unlimited mark, as that client's register holds them.
TEST_F(Form_Cadastro_PessoaTest, AClientShowsItsBillingClientsCredit) {
  const auto matriz = Salva("MATRIZ COBRANCA", "S", "11.444.777/0001-61");
  const auto filial = Salva("FILIAL", "S", "11.222.333/0001-81");
  // The billing link holds the person key of the other client, not its client key. The limits
  // differ, 500 for the billing client and 80 for the branch, so a value shown in the wrong box is
  // noticed.
  Executa({"UPDATE cliente SET cli_vl_limitecredito = 500, cli_vl_saldocredito = 120.5, cli_fl_creditoilimitado = "
           "'N' WHERE cli_cd_pessoa = " + std::to_string(matriz),
           "UPDATE cliente SET cli_cd_clientecobranca = " + std::to_string(matriz) + ", cli_vl_limitecredito = 80 "
           "WHERE cli_cd_pessoa = " + std::to_string(filial)});
  auto& j = Janela();
  ASSERT_TRUE(j.Pesquisar());
  // The edit opens the row the search stands on, and two persons were found, so the branch has to
  // be located first.
  ASSERT_TRUE(j.cdsPesquisa.Locate("NOME", {Variant("FILIAL")}));
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Caixas().toStdString();
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edtNomeClienteCobranca"))->text().toStdString(), "MATRIZ COBRANCA");
  for (const auto& [nome, valor] : {std::pair{"edtLimiteCreditoCobranca", "500,00"}, {"edtSaldoCreditoCobranca", "120,50"},
                                    {"edtLimiteCredito", "80,00"}}) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    // Looks for the number inside the text, so other characters around it do not matter: 120.5 has
    // to appear with a comma and two decimals, as 120,50.
    EXPECT_TRUE(e->text().contains(QString::fromLatin1(valor))) << nome << ": " << e->text().toStdString();
    // The client's own limit is the one box of the three that may be typed in; the two of the
    // billing client are read-only.
    EXPECT_EQ(e->isReadOnly(), std::string(nome) != "edtLimiteCredito") << nome;
  }
  auto* ilimitado = j.findChild<QCheckBox*>(QStringLiteral("cbCreditoIlimitadoCobranca"));
  ASSERT_NE(ilimitado, nullptr);
  EXPECT_FALSE(ilimitado->isChecked());
  EXPECT_FALSE(ilimitado->isEnabled());
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_PessoaTest, RoleCodesAreLookedUpByTheirCode) {
  auto funcao = qv::core::TRegistroClasses::CriaOuGenerica("TFuncao");
  funcao->SetCampo("DESCRICAO", "VENDEDOR");
  funcao->Insere();
  const auto vendedor = Salva("JOSE VENDEDOR", "S", nullptr, "529.982.247-25");
  // Salva marks persons as clients, not employees, so the employee mark is added by SQL for the
  // look-up of salespersons.
  Executa({"UPDATE pessoa SET pes_fl_funcionario = 'S' WHERE pes_cd_pessoa = " + std::to_string(vendedor)});
  auto& j = Janela();
  j.BT_INSERIRClick();
  // The commission needs the function first.
  Campo(j.cdsFuncionario, "CODIGOEXTERNOCOMISSAODADOS", 1);
  // No function has been given yet, so the look-up stops at the message before the code 1 is
  // searched for.
  j.SelecionaComissao(false);
  EXPECT_EQ(Ultima(), "Informe a função do funcionário para filtrar as comissões!");
  Campo(j.cdsFuncionario, "CODIGOEXTERNOFUNCAO", 1);
  j.SelecionaFuncao(false);
  EXPECT_EQ(j.cdsFuncionario.FieldByName("NOMEFUNCAO").AsString(), "VENDEDOR");
  // The user gives the external code and the window stores the internal key beside it. The
  // fallback -1 keeps a missing key from matching a field that reads as 0.
  EXPECT_EQ(j.cdsFuncionario.FieldByName("CODFUNCAO").AsInteger(), funcao->GetCampo("CODIGO").TryInt64().value_or(-1));
  // The salesperson by the person's code; Enter with no code clears the three fields.
  Campo(j.cdsCliente, "CODEXVENDEDOR", 1);
  j.SelecionaVendedor(false);
  EXPECT_EQ(j.cdsCliente.FieldByName("NOMEVENDEDOR").AsString(), "JOSE VENDEDOR");
  EXPECT_EQ(j.cdsCliente.FieldByName("CODVENDEDOR").AsInteger(), vendedor);
  Campo(j.cdsCliente, "CODEXVENDEDOR", Variant::Null());
  j.SelecionaVendedor(false);
  EXPECT_EQ(j.cdsCliente.FieldByName("NOMEVENDEDOR").AsString(), "");
  EXPECT_EQ(j.cdsCliente.FieldByName("CODVENDEDOR").AsInteger(), 0);
  ui_->answer(true);
  j.btnCancelarClick();
}

// Every code editor of the role tabs with a name beside it takes a code typed into it, by Enter and
// by Tab, through the keyboard: the name shows, and the function and commission are saved with the
// employee.
TEST_F(Form_Cadastro_PessoaTest, EveryRoleCodeIsTakenByEnterAndByTab) {
  auto funcao = qv::core::TRegistroClasses::CriaOuGenerica("TFuncao");
  funcao->SetCampo("DESCRICAO", "VENDEDOR");
  funcao->Insere();
  // The sales room, above finance, defines the commission class: written through the role the person
  // window reads it by (its mapped record, as nothing installs the class here).
  auto comissao = qv::core::TClasseDeCima<qv::registers::PapelComissao>::Cria();
  comissao->SetCampo("DESCRICAO", "CINCO POR CENTO");
  comissao->SetCampo("CODFUNCAO", funcao->GetCampo("CODIGO"));
  comissao->SetCampo("CODCOMISSAOTIPO", 1);
  comissao->SetCampo("PERCENTCOMISSAOAVISTA", 5.0);
  comissao->SetCampo("PERCENTCOMISSAOAPRAZO", 5.0);
  comissao->Insere();
  auto tabela = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoPreco");
  tabela->SetCampo("DESCRICAO", "ATACADO");
  tabela->Insere();
  const auto vendedor = Salva("JOSE VENDEDOR", "S", nullptr, "529.982.247-25");
  Executa({"UPDATE pessoa SET pes_fl_funcionario = 'S' WHERE pes_cd_pessoa = " + std::to_string(vendedor)});
  // Reads the record again before taking its external code, so the code is the one the database
  // holds after the insert.
  const auto codigo = [](qv::core::TClasseBase& o) {
    o.Read();
    return o.GetCampo("CODIGOEXTERNO").AsString();
  };
  const std::string codVendedor =
      Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + std::to_string(vendedor));
  struct Caso {
    const char* editor;
    std::string codigo;
    DataSet* ds;
    const char* nome;
    const char* esperado;
  };
  // The order matters: the pass with Enter goes on to save the employee, while the pass with Tab
  // cancels and leaves the loop, so Tab has to be the last.
  for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
    auto& j = Janela();
    j.activateWindow();
    Nova(j, "MARIA FUNCIONARIA", "F");
    Fisica(j, "390.533.447-05");
    for (const char* papel : {"cbFuncionario", "cbCliente"}) {
      auto* caixa = j.findChild<QCheckBox*>(QString::fromLatin1(papel));
      ASSERT_NE(caixa, nullptr);
      // A click toggles the box, so one that is already marked is left alone; clicking it would
      // take the role away.
      if (!caixa->isChecked()) caixa->click();
    }
    // Built again in each pass, because the pointers lead to the datasets of the window just
    // opened. The function has to come before the commission, which is refused while no function
    // is given.
    const Caso casos[] = {
        {"edtCodFuncao", codigo(*funcao), &j.cdsFuncionario, "NOMEFUNCAO", "VENDEDOR"},
        {"edtCodComissao", codigo(*comissao), &j.cdsFuncionario, "DESCRICAOCOMISSAODADOS", "CINCO POR CENTO"},
        {"edtCodTabelaPreco", codigo(*tabela), &j.cdsCliente, "NOMEPRODUTOPRECO", "ATACADO"},
        {"edtCodVendedor", codVendedor, &j.cdsCliente, "NOMEVENDEDOR", "JOSE VENDEDOR"},
        {"edtCodClienteCobranca", codVendedor, &j.cdsCliente, "NOMECLIENTECOBRANCA", "JOSE VENDEDOR"},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.editor) + (tecla == Qt::Key_Tab ? " + Tab" : " + Enter"));
      auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(c.editor));
      ASSERT_NE(e, nullptr);
      // The tab that holds the editor, made current as the user clicks it.
      for (QWidget* w = e; w; w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
          abas->setCurrentWidget(w);
      e->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      ASSERT_TRUE(e->hasFocus());
      QTest::keyClicks(e, QString::fromStdString(c.codigo));
      QTest::keyClick(e, tecla);
      QApplication::processEvents();
      // The name is never typed, so finding it in the dataset proves that the key pressed set off
      // the look-up of the code.
      EXPECT_EQ(c.ds->FieldByName(c.nome).AsString(), c.esperado) << Caixas().toStdString();
    }
    if (tecla == Qt::Key_Tab) {
      ui_->answer(true);
      j.btnCancelarClick();
      break;
    }
    // Saved: the employee keeps the function and the commission typed by their codes.
    j.btnSalvarClick();
    const std::string pessoa = Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_ds_nome = 'MARIA FUNCIONARIA'");
    ASSERT_FALSE(pessoa.empty()) << Caixas().toStdString();
    // Joins the two keys into one text, such as "3 7" for function 3 and commission 7, and
    // compares it with the internal keys of the records, not with the external codes typed.
    EXPECT_EQ(Valor("SELECT fun_cd_funcao || ' ' || fun_cd_comissao FROM funcionario WHERE fun_cd_pessoa = " +
                    pessoa),
              funcao->GetCampo("CODIGO").AsString() + " " + comissao->GetCampo("CODIGO").AsString());
    Executa({"DELETE FROM funcionario WHERE fun_cd_pessoa = " + pessoa});
  }
}

TEST_F(Form_Cadastro_PessoaTest, TheSuppliersAccountIsPickedInTheChartWindowOpenedByName) {
  const std::string e = std::to_string(empresa_);
  // Three levels, 2, 2.01 and 2.01.001, so the account to pick lies deep in the tree and not at
  // its root.
  Executa({"INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, plc_fl_tipo, plc_cd_nivel) "
           "VALUES ('2', 'DESPESAS', " + e + ", 'S', 1), ('2.01', 'ADMINISTRATIVAS', " + e + ", 'S', 2), "
           "('2.01.001', 'ALUGUEL', " + e + ", 'S', 3)"});
  auto& j = Janela();
  j.BT_INSERIRClick();

  // Without the chart window in this build the button says so.
  qv::core::gui::TRegistroJanelas::Remove("TForm_Pesquisa_PlanoConta");
  j.PesquisaPlanoConta();
  EXPECT_EQ(Ultima(), qv::core::gui::TRegistroJanelas::kIndisponivel);

  qv::finance::RegistraJanelasFinanceiro();
  // Arranged before the call for the same reason as in the other tests: the chart window holds the
  // caller until it closes.
  QuandoDialogo([](QDialog& d) {
    auto* arvore = d.findChild<QTreeWidget*>(QStringLiteral("tv"));
    ASSERT_NE(arvore, nullptr);
    // The search has to be recursive, as the account is a node of the third level; without that
    // flag just the top level would be compared.
    const auto achados = arvore->findItems(QStringLiteral("2.01.001 - ALUGUEL"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(achados.size(), 1);
    arvore->setCurrentItem(achados.front());
    d.findChild<QPushButton*>(QStringLiteral("btnSelecionar"))->click();
  });
  j.PesquisaPlanoConta();
  EXPECT_GT(j.cdsFornecedor.FieldByName("CODPLANOCONTA").AsInteger(), 0);
  EXPECT_EQ(j.cdsFornecedor.FieldByName("CODIGOPLANO").AsString(), "2.01.001");
  EXPECT_EQ(j.cdsFornecedor.FieldByName("NOMEPLANOCONTA").AsString(), "ALUGUEL");

  auto* abas = j.findChild<QTabWidget*>(QStringLiteral("cxPageControl4"));
  ASSERT_NE(abas, nullptr);
  // This person was not marked as a supplier, so the supplier page is made visible by hand for the
  // picture.
  abas->setTabVisible(3, true);
  abas->setCurrentIndex(3);
  Foto(j, "cadastro_pessoas_fornecedor");
  j.LimpaPlanoConta();
  EXPECT_EQ(j.cdsFornecedor.FieldByName("CODPLANOCONTA").AsInteger(), 0);
  EXPECT_EQ(j.cdsFornecedor.FieldByName("NOMEPLANOCONTA").AsString(), "");
  ui_->answer(true);
  j.btnCancelarClick();
  Executa({"DELETE FROM plano_conta WHERE plc_cd_empresa = " + e});
}

TEST(AlteracaoMensalidade, OperationsAndTheirRounding) {
  struct Caso {
    double antigo, valor, esperado;
    bool percentual;
  };
  // The percentage and the fixed amount agree at 100 and 20, both giving 120; 10 with 12.5 tells
  // them apart, since 12.5% gives 11.25. The last case adds nothing to 10.005 and gets 10.00, so
  // the result is brought to cents even then and does not go up to 10.01.
  for (const Caso& c : {Caso{100, 20, 120, true}, Caso{100, 20, 120, false}, Caso{10, 12.5, 11.25, true},
                        Caso{10.005, 0, 10.0, false}})
    EXPECT_DOUBLE_EQ(c.percentual ? AcrescimoEmPercentual(c.antigo, c.valor) : AcrescimoEmValor(c.antigo, c.valor),
                     c.esperado)
        << c.antigo << " " << c.valor;
}

TEST_F(Form_Cadastro_PessoaTest, FeesChangeOnMarkedClientsOnlyAndAreWrittenOnce) {
  const auto a = Salva("CLIENTE A", "S", "11.222.333/0001-81");
  const auto b = Salva("CLIENTE B", "S", "11.444.777/0001-61");
  auto& j = Janela();
  ASSERT_TRUE(j.Pesquisar());
  j.AlterarDadosMensalidadeAnuidade();
  ASSERT_EQ(j.cdsAlteracaoMensalidadeAnuidade.RecordCount(), 2) << Caixas().toStdString();
  j.cdsAlteracaoMensalidadeAnuidade.Locate("CODPESSOA", {Variant(a)});
  // RecNo counts from 1 and the rows of the grid's model from 0, hence the subtraction.
  const int linhaA = j.cdsAlteracaoMensalidadeAnuidade.RecNo() - 1;
  // Marks the row of client A alone, with the Rows flag extending it to the whole line. The mark
  // lasts through both confirmations below, which is why it is made once.
  j.grdAlteracao->selectionModel()->select(j.grdAlteracao->model()->index(linhaA, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
  j.cmbFiltroMensalidade->setCurrentIndex(4);  // + percentage
  j.edtValorAlteracao->setText(QStringLiteral("20"));
  ui_->answer(true);
  // Applies 20% to the marked line, 100 to 120, in the list held by the window; the database is
  // written by GravaAlteracaoMensalidadeAnuidade further down, with both changes at once.
  j.ConfirmaAlteracaoSelecionados();
  j.cmbFiltroMensalidade->setCurrentIndex(1);  // due day
  j.edtValorAlteracao->setText(QStringLiteral("31"));
  ui_->answer(true);
  j.ConfirmaAlteracaoSelecionados();
  ui_->answer(true);
  ASSERT_TRUE(j.GravaAlteracaoMensalidadeAnuidade()) << Caixas().toStdString();
  EXPECT_EQ(Ultima(), "Cliente(s) atualizado(s) com sucesso!");
  // The cast to two decimals fixes the text, so 120 is printed as 120.00 before the due day is
  // joined to it.
  EXPECT_EQ(Valor("SELECT cli_vl_valormensalidade::numeric(10,2) || '/' || cli_cd_diamesmensalidade FROM cliente "
                  "WHERE cli_cd_pessoa = " + std::to_string(a)),
            "120.00/31");
  // Client B was listed but not marked and keeps the 100 and day 5 that Salva gave it.
  EXPECT_EQ(Valor("SELECT cli_vl_valormensalidade::numeric(10,2) || '/' || cli_cd_diamesmensalidade FROM cliente "
                  "WHERE cli_cd_pessoa = " + std::to_string(b)),
            "100.00/5");
  // Nothing changed: a warning, nothing written.
  ASSERT_TRUE(j.Pesquisar());
  j.AlterarDadosMensalidadeAnuidade();
  // The list was loaded again from the saved values and nothing was confirmed since, so there is
  // no change to write and the call answers false.
  EXPECT_FALSE(j.GravaAlteracaoMensalidadeAnuidade());
  EXPECT_EQ(Ultima(), "Nenhum cliente foi modificado!");
}

TEST_F(Form_Cadastro_PessoaTest, KeyFiltersTagColoursAndFeeHints) {
  // The tag register's names are the tag editors' tokens.
  for (const char* nome : {"VIP", "ATACADO"}) {
    TTags t;
    t.SetCampo("NOME", nome);
    t.Insere();
  }
  auto& j = Janela();
  Nova(j, "PESSOA FILTROS", "J");
  Campo(j.cdsDados, "CLIENTE", "S");
  Campo(j.cdsCliente, "GERAMENSALIDADE", "S");
  Campo(j.cdsCliente, "GERAANUIDADE", "S");
  // What survives typing into each filtered editor.
  struct Tecla {
    const char* editor;
    const char* digitado;
    const char* fica;
  };
  // The filters differ by editor: number boxes keep digits alone, the state registration also
  // keeps points but drops the hyphen, and the e-mail drops the exclamation mark, the space and
  // the slash while keeping +, _ and %.
  for (const auto& c : {Tecla{"edtNumero", "12a-3", "123"}, Tecla{"edtNumeroEntrega", "4 5x", "45"},
                        Tecla{"edtIEJuridica", "12.3a4-5", "12.345"}, Tecla{"edtDiaMensalidade", "1x5", "15"},
                        Tecla{"edtDiaAnuidade", "2,8", "28"}, Tecla{"edtCodTabelaPreco", "7.b9", "79"},
                        Tecla{"edtEmail", "Jo!ao x+_1%@mail.com/", "Joaox+_1%@mail.com"}}) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(c.editor));
    ASSERT_NE(e, nullptr) << c.editor;
    // Nova has left 0 in the number box, and a leftover would be joined to the typed text and
    // spoil the comparison.
    e->clear();
    QTest::keyClicks(e, QString::fromUtf8(c.digitado));
    EXPECT_EQ(e->text().toStdString(), c.fica) << c.editor;
  }

  // Tags write in dark grey; the search's tag editor is tinted while its filter
  // is off.
  const QColor cinza(63, 63, 63), tingido(0, 190, 190);
  auto* tagPessoa = j.findChild<QLineEdit*>(QStringLiteral("tedtTagPessoa"));
  auto* tagPesquisa = j.tedtPesquisaTags;
  ASSERT_NE(tagPessoa, nullptr);
  EXPECT_EQ(tagPessoa->palette().color(QPalette::Text), cinza);
  EXPECT_EQ(tagPesquisa->palette().color(QPalette::Text), cinza);
  EXPECT_EQ(tagPesquisa->palette().color(QPalette::Base), tingido);
  // Turning the filter on does three things at once: the editor becomes white, accepts typing and
  // gets the tag names to suggest. Turning it off below undoes each of them.
  j.cbFiltroTags->setChecked(true);
  EXPECT_EQ(tagPesquisa->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_FALSE(tagPesquisa->isReadOnly());
  EXPECT_TRUE(j.tokensPesquisaTags->stringList().contains(QStringLiteral("ATACADO")));
  j.cbFiltroTags->setChecked(false);
  EXPECT_EQ(tagPesquisa->palette().color(QPalette::Base), tingido);
  EXPECT_TRUE(tagPesquisa->isReadOnly());
  EXPECT_TRUE(j.tokensPesquisaTags->stringList().isEmpty()) << "offered only while the filter is on";
  const QStringList tokens = j.tokensTagPessoa->stringList();
  EXPECT_TRUE(tokens.contains(QStringLiteral("VIP")) && tokens.contains(QStringLiteral("ATACADO"))) <<
      tokens.join(u',').toStdString();

  auto* abas = j.findChild<QTabWidget*>(QStringLiteral("cxPageControl4"));
  ASSERT_NE(abas, nullptr);
  abas->setCurrentIndex(2);
  Foto(j, "cadastro_pessoas_cliente_mensalidade");
  abas->setTabVisible(6, true);
  abas->setCurrentIndex(6);
  // A token picked while typing the second one: the tags stay separated by commas, in the person's TAG.
  tagPessoa->setText(QStringLiteral("VIP, ATA"));
  // setText does not emit textEdited, which Qt keeps for changes made by the user, so it is sent
  // by hand for the completer to see the text as typed.
  emit tagPessoa->textEdited(tagPessoa->text());
  auto* completar = tagPessoa->findChild<QCompleter*>();
  ASSERT_NE(completar, nullptr);
  // Only the piece after the last comma is completed, without its leading space: "VIP, ATA" gives
  // "ATA". With the whole text as prefix no tag name would match.
  EXPECT_EQ(completar->completionPrefix().toStdString(), "ATA");
  // Choosing the token replaces the unfinished piece, keeps the tags before it and adds a comma
  // and a space, ready for the next tag.
  emit completar->activated(QStringLiteral("ATACADO"));
  EXPECT_EQ(tagPessoa->text().toStdString(), "VIP, ATACADO, ");
  EXPECT_EQ(j.cdsDados.FieldByName("TAG").AsString(), "VIP, ATACADO, ");
  Foto(j, "cadastro_pessoas_tags");
  ui_->answer(true);
  j.btnCancelarClick();

  // The bulk change: the information image explains each operation; days and
  // months take digits only.
  struct Dica {
    // tipo picks the fee, 0 for the monthly and 1 for the yearly one, and item the operation
    // within its list. The yearly list has one operation more, the month, so the same index means
    // different things in the two.
    int tipo, item;
    const char* texto;
    const char* digitado;
    const char* fica;
  };
  auto* info = j.findChild<QLabel*>(QStringLiteral("imgInfoAlteracao"));
  ASSERT_NE(info, nullptr);
  for (const auto& c : {Dica{0, 0, "Modifica para sim/não \"todos\" os itens marcados.", nullptr, nullptr},
                        Dica{0, 1,
                             "Dia de vencimento da mensalidade. Exemplo: Ao selecionar dia 01 "
                             "aplicará o dia para \"todos\" "
                             "os itens marcados.",
                             "3a1", "31"},
                        Dica{0, 2,
                             "Valor fixo mensalidade. Exemplo: Valor da mensalidade R$ 100,00 "
                             "aplicará para \"todos\" os "
                             "itens marcados.",
                             "1.234,5", "1.234,5"},
                        Dica{0, 3,
                             "Acréscimo fixo sobre mensalidade em R$. Exemplo: Valor da "
                             "mensalidade R$ 100,00 aplicar R$ 20,00 "
                             "sobre o valor da mensalidade de \"todos\" os itens marcados "
                             "ficará R$ 120,00.",
                             nullptr, nullptr},
                        Dica{0, 4,
                             "Acréscimo sobre a mensalidade em percentual. Exemplo: Valor da "
                             "mensalidade R$ 100,00 aplicar "
                             "20,00(%) sobre o valor da mensalidade de \"todos\" os itens "
                             "marcados ficará R$ 120,00.",
                             nullptr, nullptr},
                        Dica{1, 0, "Modifica para sim/não \"todos\" os itens marcados.", nullptr, nullptr},
                        Dica{1, 1,
                             "Mês de vencimento da anuidade. Exemplo: Ao selecionar mês "
                             "\"Fevereiro\" aplicará o mês para "
                             "\"todos\" os itens marcados.",
                             "1b2", "12"},
                        Dica{1, 2,
                             "Dia de vencimento da anuidade. Exemplo: Ao selecionar dia 01 "
                             "aplicará o dia para \"todos\" os "
                             "itens marcados.",
                             nullptr, nullptr},
                        Dica{1, 3,
                             "Valor fixo anuidade. Exemplo: Valor da anuidade R$ 100,00 "
                             "aplicará para \"todos\" os itens "
                             "marcados.",
                             nullptr, nullptr},
                        Dica{1, 4,
                             "Acréscimo fixo sobre anuidade em R$. Exemplo: Valor da anuidade "
                             "R$ 100,00 aplicar R$ 20,00 sobre "
                             "o valor da anuidade de \"todos\" os itens marcados ficará R$ "
                             "120,00.",
                             nullptr, nullptr},
                        Dica{1, 5,
                             "Acréscimo sobre a anuidade em percentual. Exemplo: Valor da "
                             "anuidade R$ 100,00 aplicar 20,00(%) "
                             "sobre o valor da anuidade de \"todos\" os itens marcados ficará "
                             "R$ 120,00.",
                             nullptr, nullptr}}) {
    // The kind of fee is chosen first and then the operation in the list that belongs to it; the
    // hint has to follow the pair.
    j.cmbTipoDados->setCurrentIndex(c.tipo);
    (c.tipo == 0 ? j.cmbFiltroMensalidade : j.cmbFiltroAnuidade)->setCurrentIndex(c.item);
    EXPECT_EQ(info->toolTip().toStdString(), c.texto) << c.tipo << "/" << c.item;
    // A case without typed text checks the hint alone. The others also check the value box: days
    // and months drop the letter, "3a1" becoming 31, while an amount keeps its point and comma.
    if (!c.digitado) continue;
    j.edtValorAlteracao->clear();
    QTest::keyClicks(j.edtValorAlteracao, QString::fromUtf8(c.digitado));
    EXPECT_EQ(j.edtValorAlteracao->text().toStdString(), c.fica) << c.tipo << "/" << c.item;
  }
}

TEST_F(Form_Cadastro_PessoaTest, Screenshots) {
  Salva("ACME COMERCIO", "S", "11.222.333/0001-81");
  Salva("MARIA DA SILVA", "S", nullptr, "529.982.247-25");
  auto& j = Janela();
  ASSERT_TRUE(j.Pesquisar());
  Foto(j, "cadastro_pessoas_pesquisa");
  j.cdsPesquisa.First();
  j.BT_EDITARClick();
  Foto(j, "cadastro_pessoas_dados");
  ui_->answer(true);
  j.btnCancelarClick();
  // Destroys the first window before the larger one is opened. The reference j is dead from here
  // on, so the rest of the test works through grande.
  janela_.reset();
  auto& grande = Abre<TForm_Cadastro_Pessoa>(1280, 800);
  ASSERT_TRUE(grande.Pesquisar());
  grande.cdsPesquisa.First();
  grande.BT_EDITARClick();
  Foto(grande, "cadastro_pessoas_dados_1280");
  ui_->answer(true);
  grande.btnCancelarClick();
}

}  // namespace
}  // namespace qv::registers
