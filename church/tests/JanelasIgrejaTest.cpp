// The church windows headless on the "db" fixture, through their editors: the two small registers
// with the financial check and the chart search, the member window's tabs, checks, relatives,
// activities and postal code, the contributions window's lines, totals, finalising, printing and
// receipts, and a picture of each at 1024×640 for a person to look at.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

#include "church/janelas/Form_Cadastro_Atividade_Igreja.h"
#include "church/janelas/Form_Cadastro_Membros_Igreja.h"
#include "church/janelas/Form_Cadastro_TipoOferta_Igreja.h"
#include "church/janelas/Form_Movimento_Contribuicao_Igreja.h"
#include "church/janelas/JanelasIgreja.h"
#include "church/records/Contribuicao.h"
#include "church/records/Membro.h"
#include "church/records/tests/IgrejaTeste.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "core/data/tests/GradeTeste.h"
#include "core/net/Configuracao.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "platform/os/InstallRoot.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/Fakes.h"

namespace qv::igreja::teste {
namespace {

using qv::data::DataSet;
using qv::data::Variant;

// Works the church windows as a user would, by calling their handlers, typing into their datasets
// or editors and reading the last message box and the tables afterwards. Answers to questions are
// queued in ui_ before the call that asks them. A modal window blocks that call, so a timer set
// beforehand closes it. JanelasIgrejaTest registers the windows, and ContribuicaoJanelaTest adds
// the settings, offering types and members a contribution needs. The function here runs pdftotext
// and returns the text of a PDF, so a printed report can be searched for its words; when the
// program cannot start, the text is empty and those searches fail.
std::string TextoPdf(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

// Edit is called from the browse state alone. A row already being inserted or edited keeps its
// state, so several fields can be set in a row. Nothing is posted here; the value stays in the
// pending row until the window saves it.
void Campo(DataSet& ds, const char* campo, const Variant& v) {
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  ds.FieldByName(campo).SetValue(v);
}

// The base is the window fixture, which has its own scripted service in ui_, so IgrejaDb does not
// install a second one.
class JanelasIgrejaTest : public IgrejaDb<qv::registers::teste::JanelasDbTest> {
 protected:
  void SetUp() override {
    IgrejaDb::SetUp();
    // A fatal failure or a skip in the base SetUp ends that function alone, so it has to be tested
    // again before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraJanelasIgreja();
  }
  // Gives an empty text when no box has been shown, so a comparison fails with a readable
  // difference instead of reading through a null pointer.
  QString Ultima() { return ui_->lastBox() ? ui_->lastBox()->text : QString(); }
  // findChild returns null for an unknown name, and the callers use the result directly, so the
  // name must match the object name set in the window.
  QLineEdit* Editor(QWidget& j, const char* nome) { return j.findChild<QLineEdit*>(QString::fromLatin1(nome)); }

  // Saves through the record and not through the window, for tests that need a member to exist but
  // do not test how it is typed. The second argument sets board membership, "S" or "N".
  std::int64_t Membro(const std::string& nome, const char* diretoria) {
    TMembro m;
    m.SetCampo("NOME", nome);
    m.SetCampo("CPF", "529.982.247-25");
    m.SetCampo("CELULAR1", "(27)99999-0001");
    m.SetCampo("MEMBRO", "S");
    m.SetCampo("MEMBRODIRETORIA", diretoria);
    auto f = qv::core::teste::GradeDaClasse("TMembroFamiliar", {});
    auto a = qv::core::teste::GradeDaClasse("TMembroAtividade", {});
    return membro::Grava(m, *f, *a, true);
  }
};

TEST_F(JanelasIgrejaTest, TheFourWindowsOfTheChurchTabAreRegistered) {
  for (const char* j : {"TForm_Cadastro_Membros_Igreja", "TForm_Cadastro_Atividade_Igreja",
                        "TForm_Cadastro_TipoOferta_Igreja", "TForm_Movimento_Contribuicao_Igreja"})
    EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada(j)) << j;
}

TEST_F(JanelasIgrejaTest, AnActivityAndAnOfferingTypeAreRegisteredTheLatterOnlyWithItsFinancialSettings) {
  {
    auto& a = Abre<TForm_Cadastro_Atividade_Igreja>();
    a.BT_INSERIRClick();
    Campo(a.cdsDados, "DESCRICAO", Variant("LOUVOR"));
    Foto(a, "173-atividades");
    a.btnSalvarClick();
    // The count is taken on the description as well as the company, so it also shows that the
    // typed text reached the row.
    EXPECT_EQ(Conta("atividade WHERE ati_cd_empresa = " + std::to_string(empresa_) + " AND ati_ds_descricao = 'LOUVOR'"),
              1);
    // The key the database gave the row comes back to the window: the search stands on it, a second
    // "Salvar" writes nothing more, and the record opened by it and saved again is the same row.
    const std::int64_t chave = a.ChaveGravada();
    ASSERT_GT(chave, 0);
    EXPECT_EQ(Valor("SELECT ati_cd_atividade FROM atividade WHERE ati_cd_empresa = " + std::to_string(empresa_) +
                    " AND ati_ds_descricao = 'LOUVOR'"),
              std::to_string(chave));
    EXPECT_EQ(a.cdsPesquisa.Fields(0).AsInteger(), chave);
    a.btnSalvarClick();
    EXPECT_EQ(Conta("atividade WHERE ati_cd_empresa = " + std::to_string(empresa_)), 1);
    // Opens the row by the key read above. After the save the key and the count of 1 are unchanged
    // while the description is new, which tells an update from a second insert.
    a.EditandoAposPesquisar(std::to_string(chave));
    Campo(a.cdsDados, "DESCRICAO", Variant("LOUVOR E ADORACAO"));
    a.btnSalvarClick();
    EXPECT_EQ(a.ChaveGravada(), chave);
    EXPECT_EQ(Conta("atividade WHERE ati_cd_empresa = " + std::to_string(empresa_)), 1);
    EXPECT_EQ(Valor("SELECT ati_ds_descricao FROM atividade WHERE ati_cd_atividade = " + std::to_string(chave)),
              "LOUVOR E ADORACAO");
  }
  const auto fin = Financas();
  auto& t = Abre<TForm_Cadastro_TipoOferta_Igreja>();
  // Read right after opening: the single account and the single cost centre are those of Financas,
  // which therefore has to run before the window opens.
  EXPECT_EQ(t.cdsConta.RecordCount(), 1) << "the accounts offered";
  EXPECT_EQ(t.cdsCentroCusto.RecordCount(), 1);
  t.BT_INSERIRClick();
  Campo(t.cdsDados, "DESCRICAO", Variant("DÍZIMO"));
  t.btnSalvarClick();
  // The heading ends in "\r\n" while the items are parted by "\n", and each item keeps its
  // trailing space. The plan, the centre and the account are all missing, since the description
  // alone was typed.
  EXPECT_EQ(Ultima(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r\n - Plano de Contas. \n"
                      " - Centro de Custo. \n - Conta. ");
  EXPECT_EQ(Conta("tipo_oferta WHERE tip_cd_empresa = " + std::to_string(empresa_)), 0);

  // The chart search: an entry fills the three fields; no choice clears them.
  t.DefinePlanoContas(fin.plano, "1.01", "DIZIMOS E OFERTAS");
  EXPECT_EQ(t.cdsDados.FieldByName("CODIGOPLANO").AsString(), "1.01");
  // The search opens a modal window and does not return until it closes. The timer is set first
  // and fires inside that window's event loop, where it presses Cancel; set after the call, it
  // would never be reached.
  QTimer::singleShot(0, [] {
    if (auto* w = qobject_cast<qv::finance::TForm_Pesquisa_PlanoConta*>(QApplication::activeModalWidget()))
      w->btnCancelarClick();
  });
  t.PesquisaPlanoContas();
  // The plan had been filled just before the search, so 0 and an empty name show that cancelling
  // cleared it and did not merely leave it alone.
  EXPECT_EQ(t.cdsDados.FieldByName("CODPLANOCONTAS").AsInteger(), 0);
  EXPECT_TRUE(t.cdsDados.FieldByName("NOMEPLANOCONTA").AsString().empty());

  // Filled again because the cancelled search emptied the plan's fields, and the save below needs
  // all three settings.
  t.DefinePlanoContas(fin.plano, "1.01", "DIZIMOS E OFERTAS");
  Campo(t.cdsDados, "CODCENTROCUSTO", Variant(fin.centro));
  Campo(t.cdsDados, "CODCONTA", Variant(fin.conta));
  Foto(t, "173-tipo-oferta");
  t.btnSalvarClick();
  // Joining the columns with || gives null as soon as one of them is null, so a setting that was
  // not stored cannot match the expected text.
  EXPECT_EQ(Valor("SELECT tip_cd_plano_conta || '/' || tip_cd_centro_custo || '/' || tip_cd_conta_recebimento FROM "
                  "tipo_oferta WHERE tip_cd_empresa = " + std::to_string(empresa_)),
            std::to_string(fin.plano) + "/" + std::to_string(fin.centro) + "/" + std::to_string(fin.conta));
}

TEST_F(JanelasIgrejaTest, TheMemberWindowChecksPhonesKeepsOneOfEachActivityAndFillsTheAddressFromTheCep) {
  const auto louvor = Atividade("LOUVOR");
  // The window's editor takes the code the user knows, not the table key, so the code is read back
  // from the row.
  const std::string exLouvor = Valor("SELECT ati_cd_codigo_externo FROM atividade WHERE ati_cd_atividade = " +
                                     std::to_string(louvor));
  qvfakes::FakeCep cep;
  cep.add("29050410", "Vitória", "ES", "3205309", "Avenida Vitória", "Jucutuquara");
  cep.add("99999999", "Lisboa", "EX", "9999999", "Rua Augusta", "Baixa");
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.cepUrl = "http://127.0.0.1:" + std::to_string(cep.start()) + "/ws/";
  qv::core::SetConfiguracaoRede(cfg);

  auto& j = Abre<TForm_Cadastro_Membros_Igreja>();
  Foto(j, "173-membros-pesquisa");
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo);
  Campo(j.cdsDados, "NOME", Variant("Maria da Silva"));
  Campo(j.cdsDados, "CPF", Variant("529.982.247-25"));
  // These are the masks as an empty editor leaves them. They contain characters but no digits and
  // must count as no phone at all, so the save is refused with the name and the CPF already filled
  // in.
  for (const char* f : {"TELEFONE1", "TELEFONE2"}) Campo(j.cdsDados, f, Variant("(  )    -"));
  for (const char* f : {"CELULAR1", "CELULAR2"}) Campo(j.cdsDados, f, Variant("(  )     -"));
  j.btnSalvarClick();
  EXPECT_EQ(Ultima(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r\n - Telefone ou Celular. ");
  EXPECT_EQ(Conta("membro WHERE mem_cd_empresa = " + std::to_string(empresa_)), 0);

  // The postal code: found with a street fills the address and the country.
  Campo(j.cdsDados, "CEP", Variant("29050-410"));
  // The answer is queued before the call, since the search asks its question while it runs.
  ui_->answer(true);
  j.PesquisaCEP();
  // The entry was given as "Avenida Vitória"; the window stores it in upper case.
  EXPECT_EQ(j.cdsDados.FieldByName("LOGRADOURO").AsString(), "AVENIDA VITÓRIA");
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEMUNICIPIO").AsString(), "VITÓRIA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNICIPIO").AsInteger(), 3205309);
  // The entry served for this code names no country, so the value is filled in by the search
  // itself.
  EXPECT_EQ(j.cdsDados.FieldByName("CODPAIS").AsInteger(), 1058);
  // Another country is put in before the second search, so the check that follows can tell a
  // country left alone (620) from one filled in again (1058).
  Campo(j.cdsDados, "CODPAIS", Variant(620));
  Campo(j.cdsDados, "NOMEPAIS", Variant("PORTUGAL"));
  Campo(j.cdsDados, "CEP", Variant("99999-999"));
  ui_->answer(true);
  j.PesquisaCEP();
  EXPECT_EQ(j.cdsDados.FieldByName("UF").AsString(), "EX");
  EXPECT_EQ(j.cdsDados.FieldByName("LOGRADOURO").AsString(), "RUA AUGUSTA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODPAIS").AsInteger(), 620) << "abroad keeps the country";
  Foto(j, "173-membros-principal");

  // A relative, then the same activity twice.
  j.AbasDados()->setCurrentIndex(1);
  j.IncluirFamiliar();
  // Tried with the row still blank. The refusal leaves the row open, and the two fields set next
  // go into that same row.
  j.AdicionarFamiliar();
  EXPECT_EQ(Ultima(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r\n - Nome do Familiar. \n"
                      " - Parentesco. ");
  Campo(j.cdsFamiliares, "NOMEFAMILIAR", Variant("JOSE DA SILVA"));
  Campo(j.cdsFamiliares, "PARENTESCO", Variant("R"));
  j.AdicionarFamiliar();
  EXPECT_EQ(j.cdsFamiliares.RecordCount(), 1);
  // The word is derived from the letter stored in PARENTESCO: "R" reads "Marido".
  EXPECT_EQ(j.cdsFamiliares.FieldByName("TEXTOPARENTESCO").AsString(), "Marido");
  Foto(j, "173-membros-familiares");
  j.AbasDados()->setCurrentIndex(2);
  // The first pass keeps the activity and the second is refused. The lookup finds the activity
  // both times, because the duplicate is checked when the row is added and not when the code is
  // read.
  for (int vez = 0; vez < 2; ++vez) {
    j.IncluirAtividade();
    Editor(j, "edtCodAtividade")->setText(QString::fromStdString(exLouvor));
    j.PesquisaAtividade(false);
    EXPECT_EQ(j.cdsAtividades.FieldByName("CODIGOATIVIDADE").AsInteger(), louvor) << "read by the user's code";
    j.AdicionarAtividade();
  }
  EXPECT_EQ(Ultima(), "Atividade já existe no cadastro!");
  // The row in insertion is not counted, so 1 is the activity kept by the first pass.
  EXPECT_EQ(j.cdsAtividades.RecordCount(), 1) << "the kept row";
  EXPECT_EQ(j.cdsAtividades.State(), qv::data::DataSetState::dsInsert) << "a new row started, the editor open";
  // isHidden tells whether the group itself was hidden, without depending on its parents being on
  // screen.
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("grpAtividade"))->isHidden());
  // Drops the row that the refusal left in insertion. The kept activity must survive it, as the
  // save below expects one.
  j.CancelarAtividade();
  EXPECT_EQ(j.cdsAtividades.RecordCount(), 1);
  Foto(j, "173-membros-atividades");

  // A mobile alone passes.
  j.AbasDados()->setCurrentIndex(0);
  // The other three phones still hold their empty masks, so one filled number is enough to let the
  // save through.
  Campo(j.cdsDados, "CELULAR1", Variant("(27)99999-0001"));
  j.btnSalvarClick();
  const std::string e = std::to_string(empresa_);
  ASSERT_EQ(Conta("membro WHERE mem_cd_empresa = " + e), 1) << Caixas().toStdString();
  // The relatives are counted through their member, whose row carries the company; the activities
  // are counted in the same way below.
  EXPECT_EQ(Conta("membro_familiar f JOIN membro m ON m.mem_cd_membro = f.mef_cd_membro WHERE m.mem_cd_empresa = " + e),
            1);
  EXPECT_EQ(Conta("membro_atividade a JOIN membro m ON m.mem_cd_membro = a.mea_cd_membro WHERE m.mem_cd_empresa = " + e),
            1);
  EXPECT_FALSE(j.Alterando);
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOMECOMPLETO").AsString(), "MARIA DA SILVA");

  // Closing with the member open and "No" keeps the window.
  j.BT_EDITARClick();
  ASSERT_TRUE(j.Alterando);
  EXPECT_EQ(j.cdsFamiliares.RecordCount(), 1);
  // False answers the question asked on closing. The window must stay visible and still be
  // editing. The true queued afterwards is for the question of the Cancel button.
  ui_->answer(false);
  j.close();
  EXPECT_TRUE(j.isVisible());
  EXPECT_TRUE(j.Alterando);
  ui_->answer(true);
  j.btnCancelarClick();
  EXPECT_FALSE(j.Alterando);
}

// Prepares what a contribution refers to, in order of dependence: the financial settings, then the
// two offering types that name them, then the members. The pastor is on the board and serves as
// the responsible person; Maria gives the offerings.
class ContribuicaoJanelaTest : public JanelasIgrejaTest {
 protected:
  void SetUp() override {
    JanelasIgrejaTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fin_ = Financas();
    TipoOferta("DÍZIMO", fin_);
    TipoOferta("OFERTA", fin_);
    pastor_ = Membro("PASTOR JOAO", "S");
    maria_ = Membro("MARIA", "N");
  }
  // The windows look members up by the code the user types, so the key returned by the save is
  // turned into that code.
  std::string Externo(std::int64_t membro) {
    return Valor("SELECT mem_cd_codigo_externo FROM membro WHERE mem_cd_membro = " + std::to_string(membro));
  }
  // Types one gift and adds it. A member of 0 leaves the code blank, which makes the gift an
  // unidentified one. The payment fields are not touched, so the form of payment set in the window
  // beforehand applies. IncluirItem must have opened the first line; after that the calls follow
  // one another without it.
  void Linha(TForm_Movimento_Contribuicao_Igreja& j, std::int64_t membro, const char* tipo, double valor) {
    Editor(j, "edtCodMembro")->setText(membro > 0 ? QString::fromStdString(Externo(membro)) : QString());
    j.PesquisaMembro(false);
    auto* tipos = j.findChild<QComboBox*>(QStringLiteral("cmbTipoOferta"));
    tipos->setCurrentIndex(tipos->findText(QString::fromUtf8(tipo)));
    Campo(j.cdsLinha, "VALORCONTRIBUICAO", Variant(valor));
    j.AdicionarItem();
  }
  Financeiro fin_;
  std::int64_t pastor_ = 0, maria_ = 0;
};

// The steps build on one another: the first accepted line stores the contribution, the later lines
// add to its total, and the list, the finalising and the printing then work on that same record
// through its key c.
TEST_F(ContribuicaoJanelaTest, AContributionIsTypedLineByLineFinalisedOncePrintedAndItsReceiptsRead) {
  auto& j = Abre<TForm_Movimento_Contribuicao_Igreja>();
  // "Filtrar Código" with no code.
  j.findChild<QWidget*>(QStringLiteral("pnlFiltro"))->show();
  j.findChild<QCheckBox*>(QStringLiteral("cbFiltraCodigo"))->setChecked(true);
  // guarded turns an error raised by the search into a message box, so the test can go on and read
  // its text.
  qv::ui::guarded([&] { j.PesquisaContribuicoes(); });
  EXPECT_EQ(Ultima(), "Atenção\nDigite o código da contribuição!");
  j.ResetaPainelPesquisa();
  EXPECT_EQ(j.findChild<QDateEdit*>(QStringLiteral("dtInicio"))->date(), QDate::currentDate().addDays(-15));

  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo);
  EXPECT_TRUE(j.BotaoCancelar()->isVisibleTo(&j)) << "a new contribution before its first line";
  Editor(j, "edtCodResponsavel")->setText(QString::fromStdString(Externo(pastor_)));
  j.PesquisaResponsavel(false);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMERESPONSAVEL").AsString(), "PASTOR JOAO");
  Campo(j.cdsDados, "DESCRICAO", Variant("CULTO DE DOMINGO"));
  Foto(j, "173-contribuicoes-cabecalho");
  j.IncluirItem();
  // A value of zero is refused, and since this would have been the first line, the contribution
  // itself is not stored either.
  Linha(j, maria_, "OFERTA", 0.0);
  EXPECT_EQ(Ultima(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r\n - Valor da Contribuição. ");
  EXPECT_EQ(Conta("contribuicao WHERE con_cd_empresa = " + std::to_string(empresa_)), 0) << "nothing stored yet";
  Linha(j, maria_, "DÍZIMO", 100.0);
  // Read only now, because the contribution gets its row with the first accepted line. The key is
  // used for all the checks below.
  const std::string c = j.cdsDados.FieldByName("CODIGO").AsString();
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + c), "A")
      << "the first line stores it";
  EXPECT_FALSE(j.BotaoCancelar()->isVisibleTo(&j));
  Linha(j, 0, "DÍZIMO", 50.0);
  // A negative value is accepted where zero was not; it lowers the total.
  Linha(j, maria_, "OFERTA", -5.0);
  EXPECT_EQ(j.cdsLista.RecordCount(), 3);
  // 100.00 + 50.00 - 5.00 = 145.00. The format keeps two decimals and drops the padding, and its
  // three digits before the point are enough for the amounts of this test.
  EXPECT_EQ(Valor("SELECT to_char(con_vl_apurado, 'FM990.00') FROM contribuicao WHERE con_cd_contribuicao = " + c),
            "145.00");
  // A card gift: the administrator's terms, the card group.
  const auto adm = Owner("INSERT INTO administradora (adm_ds_administradora, adm_cd_dias_pagamento, adm_fl_parcelado, "
                         "adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_conta_credito, adm_cd_empresa, adm_cd_codigo_externo) VALUES "
                         "('VISA', 30, 'S', 'C', 'S', " + std::to_string(fin_.conta) + ", " + std::to_string(empresa_) +
                         ", 7) RETURNING adm_cd_codigo_externo");
  // Set before the line is typed, because Linha leaves the payment alone. Index 1 is the card,
  // which the receipt text confirms further down.
  j.findChild<QComboBox*>(QStringLiteral("cmbTipoPagamento"))->setCurrentIndex(1);
  Editor(j, "edtCodAdministradora")->setText(QString::fromStdString(adm));
  j.PesquisaAdministradora(false);
  Editor(j, "edtAutorizacao")->setText(QStringLiteral("AUT1"));
  Editor(j, "edtParcelas")->setText(QStringLiteral("2"));
  Foto(j, "173-contribuicoes-cartao");
  Linha(j, maria_, "OFERTA", 20.0);
  // The gift of 20.00 in two instalments gives two card rows, not one row for the line.
  EXPECT_EQ(Conta("cartao WHERE car_fl_tipodocumento = '9' AND car_cd_empresa = " + std::to_string(empresa_)), 2)
      << Caixas().toStdString();
  j.CancelarItem();
  // Leaving the lines' page and coming back makes the window work out the totals again with the
  // card line included.
  j.AbasDados()->setCurrentIndex(0);
  j.AbasDados()->setCurrentIndex(1);
  ASSERT_EQ(j.cdsTotais.RecordCount(), 3);
  j.cdsTotais.First();
  EXPECT_EQ(j.cdsTotais.FieldByName("DESCRICAO").AsString(), "DÍZIMO");
  j.cdsTotais.Next();
  EXPECT_EQ(j.cdsTotais.FieldByName("DESCRICAO").AsString(), "DÍZIMO - NÃO IDENTIFICADO");
  j.cdsTotais.Next();
  // The offerings are the negative line and the card one: -5.00 + 20.00 = 15.00. The other two
  // groups hold 100.00 from Maria and 50.00 without a member, so tithes with and without a name
  // are not added together.
  EXPECT_EQ(j.cdsTotais.FieldByName("VALOR").AsCurrency(), *qv::data::Currency::Parse("15.00"));
  // At 1024x640 the unidentified gifts read whole: the member's name and the type's description are as
  // wide as they read (they read "NÃO ..." and "DÍZIMO - NÃ...", the last column stretched over the rest).
  QApplication::processEvents();
  for (const auto& [grade, campo, texto] :
       {std::tuple{"grdLista", "NOMEMEMBRO", "NÃO IDENTIFICADO"}, std::tuple{"grdTotais", "DESCRICAO", "DÍZIMO - NÃO IDENTIFICADO"}}) {
    auto* g = j.findChild<QTableView*>(QString::fromLatin1(grade));
    ASSERT_NE(g, nullptr) << grade;
    auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(g->model());
    ASSERT_NE(modelo, nullptr) << grade;
    // The field name is mapped to its column by the model, so the check does not depend on the
    // column order. The text is measured with the grid's own font.
    EXPECT_GE(g->columnWidth(modelo->ColunaDoCampo(campo)), g->fontMetrics().horizontalAdvance(QString::fromUtf8(texto)))
        << grade;
  }
  Foto(j, "173-contribuicoes-linhas");
  // The receipts of the card and the cash gifts.
  ASSERT_TRUE(j.cdsLista.Locate("FORMAPAGAMENTO", {Variant(1)}));
  EXPECT_EQ(j.DescricaoReciboLinha(), "RECEBIMENTO REFERENTE A OFERTA FORMA DE PAGAMENTO: CARTÃO");
  // The receipt describes the current row of cdsLista, so the cursor is placed first. It stays on
  // this line, and the receipt opened below is expected to carry the same text.
  ASSERT_TRUE(j.cdsLista.Locate("VALORCONTRIBUICAO", {Variant(100.0)}));
  EXPECT_EQ(j.DescricaoReciboLinha(), "RECEBIMENTO REFERENTE A DÍZIMO FORMA DE PAGAMENTO: DINHEIRO");
  // Printed from the window's options as from the lines' menu, numbered by the contribution's code the
  // user reads in its "Código" box, not by the line's key.
  {
    auto* acao = j.findChild<QAction*>(QStringLiteral("actImprimirReciboOpcoes"));
    ASSERT_NE(acao, nullptr);
    // Reached where the lines are: the options' button stays on the data page, the receipt enabled.
    auto* opcoes = j.findChild<QWidget*>(QStringLiteral("btnOpcoesContribuicao"));
    ASSERT_NE(opcoes, nullptr);
    EXPECT_TRUE(opcoes->isVisibleTo(&j));
    EXPECT_TRUE(acao->isEnabled());
    acao->trigger();
    qv::finance::TForm_EmiteRecibo* recibo = nullptr;
    // The action returns nothing, so the receipt window is looked for among the top-level widgets.
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<qv::finance::TForm_EmiteRecibo*>(w)) recibo = r;
    ASSERT_NE(recibo, nullptr) << Caixas().toStdString();
    ASSERT_TRUE(recibo->Recibo());
    EXPECT_EQ(std::to_string(recibo->Recibo()->Numero),
              Valor("SELECT con_cd_codigo_externo FROM contribuicao WHERE con_cd_contribuicao = " + c));
    EXPECT_LT(recibo->Recibo()->Numero, std::int64_t{1} << 33) << "a key is no receipt's number";
    EXPECT_EQ(recibo->Recibo()->Descricao, "RECEBIMENTO REFERENTE A DÍZIMO FORMA DE PAGAMENTO: DINHEIRO");
    delete recibo;
  }

  // Saving the header: the found amount offered as presented, no witnesses accepted.
  ui_->answer(true);
  // The answers are used in the order they were queued, so exchanging these two lines would refuse
  // the amount instead.
  ui_->answer(false);
  j.btnAtualizarClick();
  EXPECT_FALSE(j.Alterando) << Caixas().toStdString();
  // The presented amount was never typed: it is the found amount, 145.00 + 20.00 from the card
  // gift = 165.00.
  EXPECT_EQ(Valor("SELECT to_char(con_vl_apresentado, 'FM990.00') FROM contribuicao WHERE con_cd_contribuicao = " + c),
            "165.00");

  // The list reads the contribution's state as a word, not its letter.
  {
    auto* g = j.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    ASSERT_NE(g, nullptr);
    auto* modelo = dynamic_cast<qv::core::gui::DataSetTableModel*>(g->model());
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
    // RecNo counts from 1 and the model's rows from 0, hence the - 1. The field name is spelled
    // with a double T and has to be used as it stands.
    EXPECT_EQ(modelo->data(modelo->index(j.cdsPesquisa.RecNo() - 1, modelo->ColunaDoCampo("SITTUACAO"))).toString(),
              QStringLiteral("Em Andamento"));
  }

  // Finalising: without "Imprimir" only the permission's refusal.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
  permissao_->negadas = {"Imprimir"};
  const auto caixas = ui_->boxes().size();
  ui_->answer(true);
  qv::ui::guarded([&] { j.Finalizar(); });
  // Counted rather than read, because the refusal shows no box of its own here. The state
  // remaining "A" shows that the permission is checked before the contribution is changed.
  EXPECT_EQ(ui_->boxes().size(), caixas + 1) << "the question only";
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + c), "A");
  permissao_->negadas.clear();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
  // The earlier answer was used up by the question of the refused attempt, so a new one is needed.
  ui_->answer(true);
  qv::ui::guarded([&] { j.Finalizar(); });
  EXPECT_EQ(Ultima(), "Contribuição finalizada com sucesso!");
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + c), "F");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
  // No answer is queued this time: a finalised contribution is turned away before the question is
  // asked.
  qv::ui::guarded([&] { j.Finalizar(); });
  EXPECT_EQ(Ultima(), "Contribuição já finalizada, não é possível finalizar novamente!");

  // A finalised contribution opens for reading only.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
  j.BT_EDITARClick();
  EXPECT_EQ(Ultima(), "Contribuição já finalizada, alteração não permitida!");
  EXPECT_FALSE(j.BotaoAtualizar()->isEnabled());
  // The record was opened even though it cannot be changed, so it has to be left through Cancel
  // before the list is used again.
  ui_->answer(true);
  j.btnCancelarClick();

  // The report as PDF, and the contribution marked printed.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
  // The contribution's key is part of the name, so runs with different contributions do not write
  // to the same file.
  const std::string pdf = (std::filesystem::temp_directory_path() / ("173-contribuicao-" + c + ".pdf")).string();
  ASSERT_TRUE(j.ImprimirPara(pdf));
  const std::string texto = TextoPdf(pdf);
  for (const char* t : {"Dados da Contribuição", "Relação de Contribuição por Membro", "CULTO DE DOMINGO", "PASTOR JOAO",
                        "Nome do Membro", "NÃO IDENTIFICADO", "Totalizador por Tipo de Oferta",
                        "DÍZIMO - NÃO IDENTIFICADO", "1ª Testemunha", "Responsável"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  // ImprimirPara does more than write the file: it also marks the contribution as printed.
  EXPECT_EQ(Valor("SELECT con_fl_impresso FROM contribuicao WHERE con_cd_contribuicao = " + c), "S");
  std::filesystem::remove(pdf);
  // "Opções › Imprimir" shows the report over this window, where it was asked for.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c))}));
  QString aberta;
  // The preview is modal, so the timer has to be waiting before the action is triggered. It notes
  // the title first and then closes the dialog, which lets trigger() return. If no preview
  // appears, aberta stays empty and the comparison fails.
  QTimer::singleShot(0, [&] {
    for (auto* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->inherits("QPrintPreviewDialog")) {
        aberta = w->windowTitle();
        w->close();
      }
  });
  j.findChild<QAction*>(QStringLiteral("actImprimir"))->trigger();
  EXPECT_EQ(aberta, QStringLiteral("Relação de Contribuição por Membro")) << Caixas().toStdString();
}

}  // namespace
}  // namespace qv::igreja::teste
