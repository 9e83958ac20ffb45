// "Entrada de Notas de Serviço" on a fresh database, through the window: a CT-e with one freight line
// and three instalments, the CT-e key checked against the number typed, the note, its line and its
// titles saved together; the window photographed with its lines and its titles at 1024×640.
#include "fiscal/services/entrada/Form_Cadastro_NotaServicoEntrada.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <memory>
#include <string>

#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::core::TDAOConexao;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

// Drives the service-note entry window as a user would, against a real database with a company of
// its own, and checks both the window's data sets and the rows written. SetUp connects, swaps in a
// fake message service and permissive rights, adds supplier 77 and opens the window last, because
// the window reads its lists as it opens. Tests put values into the data sets with Poe, press
// controls with Clica, read messages with Disse and read rows back with Valor. TearDown undoes
// this in reverse order, so the window goes before the services and the connection it uses.
class Form_Cadastro_NotaServicoEntradaTest : public ::testing::Test {
 protected:
  // The entry CFOP of a transport code, by key and text. The code table is shared by every test, and
  // another one may have put this code there first under its own key: that row is then taken, so the
  // company's list holds the code once and the window's choice is not left to the rows' order.
  std::pair<std::string, std::string> CfopTransporte(const std::string& chave, const std::string& codigo,
                                                     int destino) {
    // Two guards stand on the insert: NOT EXISTS looks for the code text under whatever key it
    // has, and ON CONFLICT covers a key already in the table. The key passed in is therefore only
    // a proposal, and callers must use the pair returned.
    qvtest::ownerSql(*env_, "INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, "
                            "cfo_cd_iddest) SELECT " + chave + ", '" + codigo + "', 'AQUISIÇÃO DE SERVIÇO DE "
                            "TRANSPORTE', 'E', " + std::to_string(destino) + " WHERE NOT EXISTS (SELECT 1 FROM "
                            "auxiliares.cfop WHERE cfo_ds_cfop = '" + codigo + "') ON CONFLICT DO NOTHING");
    // The lowest key wins when the code is there more than once, so each caller gets the same row.
    // The description is returned too, because an older row may carry another text than the one
    // inserted above.
    const auto r = qvtest::ownerSql(*env_, "SELECT cfo_cd_cfop, cfo_ds_descricao FROM auxiliares.cfop WHERE "
                                           "cfo_ds_cfop = '" + codigo + "' ORDER BY cfo_cd_cfop LIMIT 1");
    return {r[0][0], r[0][1]};
  }
  void SetUp() override {
    // When no server is at hand the macro leaves SetUp here with the members still null. TearDown
    // runs all the same, which is why it tests or tolerates null pointers.
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfsentrada_janela_db");
    // The program reaches the database through this global instance, so it must be set before the
    // window is built and cleared before con_ is destroyed.
    TDAOConexao::SetInstancia(con_->dao.get());
    empresa_ = qvnettest::NovaEmpresa(730000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    // Ownership of the fake passes to setService, so the raw pointer is taken before the move. The
    // service that was active comes back and is kept for TearDown to put in place again.
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    // The chart search the window opens by name, as finance registers it at the program's start.
    qv::core::gui::TRegistroJanelas::Registra<qv::finance::TForm_Pesquisa_PlanoConta>("TForm_Pesquisa_PlanoConta",
                                                                                      false);
    QDir().mkpath(QStringLiteral(QV_ENTRADA_ARTEFACTS));
    e_ = std::to_string(empresa_);
    qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_));
    // The new company's number serves as network and as company. The external code 77 is what
    // tests type as CODEXFORNECEDOR, while the generated key kept in fornecedor_ is what the note
    // must hold as CODFORNECEDOR.
    fornecedor_ = qvtest::ownerSql(*env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                          "pes_cd_empresa, pes_fl_fornecedor) VALUES ('TRANSPORTADORA', 77, " +
                                              e_ + ", " + e_ + ", 'S') RETURNING pes_cd_pessoa")[0][0];
    janela_ = new TForm_Cadastro_NotaServicoEntrada();
    janela_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // A failed test prints the messages the window raised, which usually tell why a save or a
    // look-up was refused. After a skipped SetUp ui_ is null and nothing is printed.
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    // The window goes first, while the message service, session and connection it may use are
    // still alive. Deleting a null QPointer is harmless, so a skipped SetUp passes through here as
    // well.
    delete janela_.data();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    // The global is cleared before the connection is destroyed, so it never points at a dead
    // object.
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  template <class W>
  W* Filho(const char* nome) {
    // Controls are found by object name, so renaming one in the window breaks the tests at run
    // time, not at build time. A missing one is reported with EXPECT, as ASSERT cannot be used in
    // a function that returns a value.
    auto* w = janela_->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Clica(const char* nome) {
    // The name is tried as an action, then as a push button, then as a tool button, and only the
    // last try reports a missing control. Qt ignores click() on a disabled button, so such a press
    // shows up only through the checks that follow it.
    if (auto* a = janela_->findChild<QAction*>(QString::fromLatin1(nome))) return a->trigger();
    if (auto* b = janela_->findChild<QPushButton*>(QString::fromLatin1(nome))) return b->click();
    Filho<QToolButton>(nome)->click();
  }
  static void Poe(DataSet& ds, std::initializer_list<std::pair<const char*, Variant>> valores) {
    // Values go into the current record in the order listed, past the editors on screen. No key or
    // selection signal comes from an editor this way, so tests emit returnPressed or activated
    // themselves, or call the look-up, when they need its effect.
    for (const auto& [campo, v] : valores) ds.FieldByName(campo).SetValue(v);
  }
  bool Disse(const std::string& texto) {
    // Every box held by the fake service is searched, not just the last one. Tests call
    // ui_->clear() first where an older message could be taken for the new one.
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString().find(texto) != std::string::npos) return true;
    return false;
  }
  std::string Valor(const std::string& sql) {
    DataSet ds;
    // The result set becomes one text: fields parted by a blank and each row closed by a
    // semicolon, so two rows of two fields read "1 P;2 B;". No rows give an empty text, while a
    // count of nothing gives "0;".
    con_->dao->SQLOpenExecute(sql, ds, "Teste");
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (int i = 0; i < ds.FieldCount(); ++i) s += (i ? " " : "") + ds.Fields(i).AsString();
      s += ";";
    }
    return s;
  }
  // Service 14.01 of the list, described in more than the 60 characters a line keeps.
  void InsereServico1401() {
    qvtest::ownerSql(*env_, "INSERT INTO auxiliares.servico_tipo (sev_cd_servicotipo, sev_ds_numero, sev_ds_descricao) "
                            "SELECT 91401, '14.01', 'Lubrificação, limpeza, lustração, revisão, carga e recarga, "
                            "conserto, restauração, blindagem e manutenção de máquinas' "
                            // Tests of this binary run side by side: the row is inserted once whoever comes first.
                            "ON CONFLICT (sev_cd_servicotipo) DO NOTHING");
  }
  // Exactly 60 characters, the closing blank included. The five accented letters take two bytes
  // each in UTF-8, so the text has 65 bytes, and a cut made at 60 bytes would end earlier and fail
  // the comparison.
  static constexpr const char* kDescricao1401 = "Lubrificação, limpeza, lustração, revisão, carga e recarga, ";
  // Whether `acao` opened a modal window, which is closed as the user leaving it.
  template <class F>
  static bool AbreEFechaJanela(F acao) {
    // A modal window keeps `acao` from returning until it is closed, so the closing must come from
    // a timer running in that window's own event loop. The flag is declared before the timer
    // because the timer's handler writes to it.
    bool aberta = false;
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
      if (auto* w = QApplication::activeModalWidget()) {
        aberta = true;
        w->close();
      }
    });
    // The timer repeats, so a window that is not up at the first tick is caught at a later one. If
    // `acao` opens nothing it returns by itself and the answer stays false.
    fecha.start(50);
    acao();
    fecha.stop();
    return aberta;
  }
  void Foto(const char* nome) {
    // The events are processed after the resize so that the layout has settled before the picture
    // is taken.
    janela_->resize(1024, 640);
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_ENTRADA_ARTEFACTS "/") + nome + "-1024x640.png";
    // An ASSERT leaves only this helper, and the calling test goes on, marked as failed. The size
    // check below catches a file that was written but holds next to nothing.
    ASSERT_TRUE(janela_->grab().save(caminho));
    EXPECT_GT(QFileInfo(caminho).size(), 1000);
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  // Not owned: the object belongs to the service registry from setService until TearDown swaps it
  // out.
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  // QPointer does not own the window, so whoever replaces it must delete the old one first. It
  // turns null by itself when the window is destroyed.
  QPointer<TForm_Cadastro_NotaServicoEntrada> janela_;
  std::int64_t empresa_ = 0;
  // e_ is the company number as text, ready to be joined into SQL, where it scopes rows in tables
  // that other tests fill too.
  std::string e_, fornecedor_;
};

// One note goes through its whole life: typed, refused for a key that disagrees, saved, found by
// the filters, changed, and deleted with one title paid. Each stage relies on the rows and the
// open tab left by the one before, so the steps cannot be reordered.
TEST_F(Form_Cadastro_NotaServicoEntradaTest, ACteWithItsLineAndThreeInstalmentsIsSavedTogether) {
  auto& j = *janela_;
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Entrada de Notas de Serviço"));
  // A note is entered from the "Inserir" menu.
  auto* inserir = Filho<QToolButton>("BT_INSERIR");
  EXPECT_EQ(inserir->text(), QStringLiteral("Inserir"));
  ASSERT_NE(inserir->menu(), nullptr);
  EXPECT_EQ(inserir->menu()->actions().value(0)->text(), QStringLiteral("Entrada Manual"));
  Foto("nfsentrada-pesquisa");
  Clica("actEntradaManual");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  // The CT-e 1234 of series 1, typed with the zeros its key holds.
  Poe(j.cdsDados, {{"MODELO", 57}, {"NUMERO", "000001234"}, {"SERIE", "001"}, {"CODEXFORNECEDOR", "77"},
                   {"CODCFOP", 1}, {"CODMUNINI", 3550308}, {"CODMUNFIM", 3304557},
                   {"CHAVE", "35240611222333000181570010000012341123456780"}});
  auto* codFornecedor = Filho<QLineEdit>("edtCodFornecedor");
  EXPECT_TRUE(codFornecedor->toolTip().isEmpty()) << "no hint before a supplier is set";
  // The look-up turns the external code 77 into the supplier's key and name. It also fills the
  // hint, whose labels stay there with nothing after them when the supplier has no address.
  j.BuscaFornecedor();
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEFORNECEDOR").AsString(), "TRANSPORTADORA");
  EXPECT_TRUE(codFornecedor->toolTip().startsWith(QStringLiteral(" Dados do Destinatário:\r\n - Fone: ")));
  EXPECT_TRUE(codFornecedor->toolTip().endsWith(QStringLiteral("\r\n - Código Município: \r\n - Município: \r\n - UF: "
                                                                "\r\n - Código País: \r\n - País: ")))
      << "a supplier without an address: " << codFornecedor->toolTip().toStdString();
  // The municipalities by their codes, named beside them.
  qvtest::ownerSql(*env_, "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio) VALUES "
                          "(3550308, 'SP', 'São Paulo'), (3304557, 'RJ', 'Rio de Janeiro') ON CONFLICT DO NOTHING");
  // The expected names are read from the table, because ON CONFLICT may have kept rows that
  // another test wrote with other spellings. Descending order puts 3550308 before 3304557, which
  // is start before end, as NomeMunicipio(false) and NomeMunicipio(true) are joined below.
  const std::string nomes = Valor("SELECT mun_ds_municipio FROM auxiliares.municipio WHERE mun_cd_municipio IN "
                                  "(3550308, 3304557) ORDER BY mun_cd_municipio DESC");
  emit Filho<QLineEdit>("edtMunIni")->returnPressed();
  emit Filho<QLineEdit>("edtMunFim")->returnPressed();
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNINI").AsInteger(), 3550308);
  EXPECT_EQ(j.NomeMunicipio(false).toStdString() + ";" + j.NomeMunicipio(true).toStdString() + ";", nomes);
  // A code of no supplier opens the look-up window; leaving it changes nothing.
  Poe(j.cdsDados, {{"CODEXFORNECEDOR", "5"}});
  // Only the typed code differs afterwards; name and key still belong to supplier 77. The code is
  // therefore set back to 77 below before the test goes on.
  EXPECT_TRUE(AbreEFechaJanela([&] { j.BuscaFornecedor(); }));
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEFORNECEDOR").AsString(), "TRANSPORTADORA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODFORNECEDOR").AsString(), fornecedor_);
  Poe(j.cdsDados, {{"CODEXFORNECEDOR", "77"}});

  // The pages are chosen by position: 0 is the header, 1 the lines and 3 the titles.
  j.PaginasDados()->setCurrentIndex(1);
  Clica("btnAdicionarItem");
  // A CT-e's line is described, or its description picked from the service list.
  EXPECT_TRUE(Filho<QLineEdit>("edtCodigoLst")->isReadOnly());
  EXPECT_FALSE(Filho<QLineEdit>("edtDescricaoItem")->isReadOnly());
  EXPECT_FALSE(Filho<QToolButton>("btnCodigoLst")->isEnabled());
  InsereServico1401();
  bool escolheu = false;
  // The choice is queued before the click, because the click does not return while the search
  // window is open. A delay of zero makes it run as soon as that window's event loop turns.
  QTimer::singleShot(0, [&] {
    auto* p = qobject_cast<qv::core::gui::TForm_Pesquisa_v2*>(QApplication::activeModalWidget());
    if (!p) return;
    p->Pesquisar();
    // The row's key is looked for, not its position, since the shared list may hold other
    // services. When it is missing the window is cancelled, so the test fails on `escolheu` and
    // does not hang in an open dialog.
    if (!(escolheu = p->cdsPesquisa().Locate("CODIGO", {Variant(91401)}))) return p->Cancelar();
    p->Confirmar();
  });
  Clica("btnDescricaoItem");
  EXPECT_TRUE(escolheu);
  EXPECT_EQ(j.cdsItens.FieldByName("DESCRICAO").AsString(), kDescricao1401);
  EXPECT_TRUE(j.cdsItens.FieldByName("CODIGOLST").IsNull()) << "the description only";
  // The gross of the line is 100 + 10 of freight + 5 of other values = 115, and less the discount
  // of 15 the total is 100. The header shows the same three figures as 115, 15 and 100.
  Poe(j.cdsItens, {{"DESCRICAO", "FRETE"}, {"VALORBRUTO", Currency::FromInt(100)}, {"VALORFRETE", Currency::FromInt(10)},
                   {"OUTROSVALORES", Currency::FromInt(5)}, {"DESCONTO", Currency::FromInt(15)}});
  Clica("btnGravarItem");
  ASSERT_EQ(j.cdsItens.RecordCount(), 1) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  EXPECT_EQ(j.cdsItens.FieldByName("VALORTOTAL").AsCurrency(), Currency::FromInt(100));
  EXPECT_EQ(j.cdsItens.FieldByName("BCPIS").AsCurrency(), Currency::FromInt(100)) << "key 11 takes the line total";
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALBRUTOSERVICO").AsCurrency(), Currency::FromInt(115));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALDESCONTO").AsCurrency(), Currency::FromInt(15));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALLIQUIDO").AsCurrency(), Currency::FromInt(100));
  Foto("nfsentrada-itens");

  j.PaginasDados()->setCurrentIndex(3);
  Clica("btnIncluirConta");
  Clica("btnCapturarDados");
  // The due date is the last day of a month on purpose, so the following instalments meet months
  // with fewer days.
  Poe(j.cdsContasPagar, {{"VENCIMENTO", Date(2024, 1, 31)}, {"NUMPARCELAS", 3}});
  Clica("btnSalvarConta");
  std::string titulos;
  for (j.cdsContasPagar.First(); !j.cdsContasPagar.Eof(); j.cdsContasPagar.Next())
    titulos += j.cdsContasPagar.FieldByName("VENCIMENTO").AsDate().ToString() + " " +
               j.cdsContasPagar.FieldByName("PARCELA").AsString() + " " +
               j.cdsContasPagar.FieldByName("VALOR").AsCurrency().Formata(2) + "|";
  // 100,00 in three parts gives 33,33 twice, and the last part takes the odd cent as 33,34.
  // February is cut to the 29th, the last day in 2024, yet March is back on the 31st, so each date
  // is counted from the first one and not from the one before.
  EXPECT_EQ(titulos, "31/01/2024 1 33,33|29/02/2024 2 33,33|31/03/2024 3 33,34|");
  Foto("nfsentrada-titulos");

  // The number and series typed against the key: refused, nothing written.
  Clica("btnSalvar");
  // The key holds series 001 and number 000001234 after the model 57. The typed values equal those
  // digits and are refused all the same, because the window wants them without leading zeros, 1
  // and 1234. Both complaints come in one message.
  EXPECT_TRUE(Disse(" - Número do Ct-e Inválido. Número correto: 1234\r - Série do CT-e Inválido. Série correta: 1\r"));
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_empresa = " + e_), "0;");

  Poe(j.cdsDados, {{"NUMERO", "1234"}, {"SERIE", "1"}});
  Clica("btnSalvar");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa())
      << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  const std::string nota = Valor("SELECT nse_cd_nes FROM nfsentrada WHERE nse_cd_empresa = " + e_);
  // The test must stop here on an empty result, as the next line takes the text's size less one to
  // drop the closing semicolon.
  ASSERT_FALSE(nota.empty());
  const std::string k = nota.substr(0, nota.size() - 1);
  EXPECT_EQ(Valor("SELECT nse_ds_numero, nse_ds_serie, nse_cd_modelo, nse_vl_servico_liquido::numeric(9,2)::text, "
                  "nse_cd_cmunfim, nse_cd_cmunini FROM nfsentrada WHERE nse_cd_nes = " + k),
            "1234 1 57 100.00 3550308 3304557;");
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada_item WHERE nsi_cd_nse = " + k), "1;");
  EXPECT_EQ(Valor("SELECT tpg_vl_titulo_pagar::numeric(9,2)::text, tpg_fl_tipodocumento, tpg_cd_origemdocumento FROM "
                  "titulo_pagar WHERE tpg_cd_documentogerador = " + k + " ORDER BY tpg_cd_parcela"),
            "33.33 4 2;33.33 4 2;33.34 4 2;");
  // The saved note is listed by its entry day, by its supplier's name and by its number.
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);
  auto* fornecedor = Filho<QCheckBox>("chkFiltraFornecedor");
  fornecedor->setChecked(true);
  // Older messages are dropped so that the one looked for below can only come from this filter. A
  // filter that is ticked but left empty is told to the user.
  ui_->clear();
  Clica("btnFiltrar");
  EXPECT_TRUE(Disse("Digite o fornecedor!"));
  // The start of the name is enough to find TRANSPORTADORA.
  Filho<QLineEdit>("edtFornecedor")->setText(QStringLiteral("TRANSP"));
  Clica("btnFiltrar");
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);
  // The supplier filter is switched off again, so the next two searches are decided by the number:
  // 999 finds nothing and 1234 finds the note.
  fornecedor->setChecked(false);
  Filho<QCheckBox>("chkFiltraNumero")->setChecked(true);
  Filho<QLineEdit>("edtNumero")->setText(QStringLiteral("999"));
  Clica("btnFiltrar");
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 0);
  Filho<QLineEdit>("edtNumero")->setText(QStringLiteral("1234"));
  Clica("btnFiltrar");
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);

  // Opened again: its line and titles come back; a changed line and a removed title are saved so.
  Clica("BT_EDITAR");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  ASSERT_EQ(j.cdsItens.RecordCount(), 1);
  ASSERT_EQ(j.cdsContasPagar.RecordCount(), 3);
  EXPECT_EQ(j.NomeMunicipio(false).toStdString() + ";" + j.NomeMunicipio(true).toStdString() + ";", nomes);
  j.PaginasDados()->setCurrentIndex(1);
  Clica("btnAlterarItem");
  // A discount of 25 in place of 15 takes the total from 100 to 90, since the gross stays at 115.
  Poe(j.cdsItens, {{"DESCONTO", Currency::FromInt(25)}});
  Clica("btnGravarItem");
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALLIQUIDO").AsCurrency(), Currency::FromInt(90));
  j.PaginasDados()->setCurrentIndex(3);
  j.cdsContasPagar.Last();
  // The answer is queued before the click because the removal asks for confirmation while the
  // click is running.
  ui_->answer(true);
  Clica("btnExcluirConta");
  ASSERT_EQ(j.cdsContasPagar.RecordCount(), 2);
  // The titles left, 33,33 twice, no longer add up to the note's 90, and the save goes through all
  // the same: removing a title does not share its value among the others.
  Clica("btnSalvar");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa())
      << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT nsi_vl_valortotal::numeric(9,2)::text FROM nfsentrada_item WHERE nsi_cd_nse = " + k),
            "90.00;");
  EXPECT_EQ(Valor("SELECT nse_vl_servico_liquido::numeric(9,2)::text FROM nfsentrada WHERE nse_cd_nes = " + k),
            "90.00;");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_documentogerador = " + k), "2;");

  // Deleted with its first instalment paid: only the open ones are written off.
  qvtest::ownerSql(*env_, "UPDATE titulo_pagar SET tpg_fl_pago = 'S', tpg_fl_status = 'P' WHERE "
                          "tpg_cd_documentogerador = " + k + " AND tpg_cd_parcela = 1");
  ui_->clear();
  ui_->answer(true);
  Clica("BT_EXCLUIR");
  // The wait notice must have been shown during the deletion and be gone after it; one left up
  // would still cover the window.
  EXPECT_TRUE(ui_->waitLog().contains(QStringLiteral("show:Atualizando dados de títulos a pagar, aguarde...")))
      << ui_->waitLog().join(u'|').toStdString();
  EXPECT_FALSE(ui_->waitVisible());
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_nes = " + k), "0;");
  // The paid title keeps its status P and has no reason, which coalesce turns into a visible dash.
  // The open one becomes B with the text of the deletion.
  EXPECT_EQ(Valor("SELECT tpg_cd_parcela, tpg_fl_status, coalesce(tpg_ds_motivobaixa, '-') FROM titulo_pagar WHERE "
                  "tpg_cd_documentogerador = " + k + " ORDER BY tpg_cd_parcela"),
            "1 P -;2 B EXCLUSÃO ENTRADA DE NOTAS - NFSE;");
}

// A service note (model 0): its line is the service of the list number typed, described by the list;
// an unknown number is told; a line without nature is kept open until one is given.
TEST_F(Form_Cadastro_NotaServicoEntradaTest, AServiceNotesLineIsTheListsServiceAndNeedsANature) {
  auto& j = *janela_;
  InsereServico1401();
  Clica("actEntradaManual");
  // The model is not set by the test: a manual entry starts as model 0, the service note.
  EXPECT_EQ(j.cdsDados.FieldByName("MODELO").AsInteger(), 0);
  Poe(j.cdsDados, {{"NUMERO", "55"}, {"SERIE", "A"}, {"CODCFOP", 2}, {"CODEXFORNECEDOR", "77"}});
  j.BuscaFornecedor();
  j.PaginasDados()->setCurrentIndex(1);
  Clica("btnAdicionarItem");
  auto* codigo = Filho<QLineEdit>("edtCodigoLst");
  EXPECT_FALSE(codigo->isReadOnly());
  EXPECT_TRUE(Filho<QLineEdit>("edtDescricaoItem")->isReadOnly());
  // The typed list number goes into CODIGOLSTEX, and Return makes the window look it up and fill
  // CODIGOLST and DESCRICAO. The unknown number comes first, so its message cannot be due to the
  // valid one.
  Poe(j.cdsItens, {{"CODIGOLSTEX", "99.99"}});
  emit codigo->returnPressed();
  EXPECT_TRUE(Disse("Produto não encontrado"));
  Poe(j.cdsItens, {{"CODIGOLSTEX", "14.01"}});
  emit codigo->returnPressed();
  // The installation's federal list holds 14.01 under its number as a number.
  EXPECT_EQ(j.cdsItens.FieldByName("CODIGOLST").AsInteger(), 1401);
  // The list's first 60 characters.
  const std::string descricao = kDescricao1401;
  EXPECT_EQ(j.cdsItens.FieldByName("DESCRICAO").AsString(), descricao);
  Poe(j.cdsItens, {{"VALORBRUTO", Currency::FromInt(50)}});
  ui_->clear();
  Clica("btnGravarItem");
  EXPECT_TRUE(Disse("Favor informar a natureza de operação!"));
  // The button for storing the line being visible is the sign that the line is still being edited.
  // isVisibleTo asks this relative to the window, whatever the state of the window itself.
  EXPECT_TRUE(j.findChild<QPushButton*>(QStringLiteral("btnGravarItem"))->isVisibleTo(&j)) << "the line stays open";
  Poe(j.cdsItens, {{"NATUREZAOPERACAO", 1}});
  Clica("btnGravarItem");
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALLIQUIDO").AsCurrency(), Currency::FromInt(50));
  Clica("btnSalvar");
  EXPECT_EQ(Valor("SELECT nsi_cd_servicotipo, nsi_ds_descricao FROM nfsentrada_item i JOIN nfsentrada n ON "
                  "n.nse_cd_nes = i.nsi_cd_nse WHERE n.nse_cd_empresa = " + e_),
            "1401 " + descricao + ";")
      << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
}


// The header's CFOP list holds the entry CFOPs only; the one chosen brings the accounting plan its
// register names; a new title takes the company's only active cost centre; the natures follow the
// model.
TEST_F(Form_Cadastro_NotaServicoEntradaTest, TheListsBringTheCfopsPlanAndTheOnlyCostCentre) {
  // The plan's key is derived from the company so that tests running together do not meet: company
  // 730012, for one, would get 9730012.
  const std::string plano = std::to_string(9000000 + empresa_ % 1000000);
  // Keys above the shipped table's range: the rows the migrations wrote are checked whole by another test.
  const auto [entrada, textoEntrada] = CfopTransporte("700147", "1.353", 1);
  // An exit CFOP of type S is put in the table so that its absence from the window's list proves
  // the filter, and not just a table without such rows.
  qvtest::ownerSql(*env_, "INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, "
                          "cfo_cd_iddest) VALUES (700330, '5.353', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE', 'S', 1) "
                          "ON CONFLICT DO NOTHING");
  qvtest::ownerSql(*env_, "INSERT INTO auxiliares.natureza_operacao (nop_cd_natureza_operacao, nop_ds_descricao) "
                          "VALUES (1, 'N1'), (3, 'N3'), (13, 'N13') ON CONFLICT DO NOTHING");
  qvtest::ownerSql(*env_, "INSERT INTO plano_contas_contabil (pcc_cd_pcc, pcc_ds_codigo_plano, pcc_ds_plano_conta, "
                          "pcc_cd_plano_conta_pai, pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, "
                          "pcc_ds_natureza_operacao, pcc_cd_empresa) VALUES (" + plano + ", '3.1.02', 'FRETES SOBRE "
                          "COMPRAS', 0, 3, 'A', now(), 'S', '04', " + e_ + ")");
  // This row ties the entry CFOP to the accounting plan for this company alone; choosing the CFOP
  // in the window must bring that plan.
  qvtest::ownerSql(*env_, "INSERT INTO cfop_cliente (cfp_cd_cfop, cfp_fl_movimenta_estoque, cfp_fl_altera_estoque, "
                          "cfp_cd_plano_contas_contabil, cfp_cd_empresa, cfp_fl_desativa_vl_aprox_tributos) VALUES "
                          "(" + entrada + ", 'N', 'N', " + plano + ", " + e_ + ", 'N')");
  // Two centres are inserted but only FROTA is active, so the window has a single one to offer.
  // The first returned row is FROTA, the first in the VALUES list.
  const std::string centro =
      qvtest::ownerSql(*env_, "INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, cec_fl_fixo) "
                              "VALUES ('FROTA', 'S', " + e_ + ", 'N'), ('ANTIGO', 'N', " + e_ + ", 'N') RETURNING "
                              "cec_cd_centro_custo")[0][0];
  delete janela_.data();  // the lists are read as the window opens
  janela_ = new TForm_Cadastro_NotaServicoEntrada();
  janela_->show();
  // The reference is taken only now, because one bound before the window was replaced would point
  // at the deleted object.
  auto& j = *janela_;
  for (j.cdsCfop.First(); !j.cdsCfop.Eof(); j.cdsCfop.Next())
    EXPECT_EQ(j.cdsCfop.FieldByName("TIPO").AsString(), "E") << j.cdsCfop.FieldByName("CFOP").AsString();
  EXPECT_FALSE(j.cdsCfop.Locate("CODIGO", {Variant(700330)})) << "an exit CFOP";
  Clica("actEntradaManual");
  auto* cfop = Filho<QComboBox>("lcbCfop");
  // The entry is sought by the description read back from the table, since the row may have come
  // from another test with another text.
  const int i = cfop->findText(QString::fromStdString("1.353 - " + textoEntrada));
  ASSERT_GE(i, 0);
  cfop->setCurrentIndex(i);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
  // signal is emitted by hand so that the window's handler copies the CFOP and its plan into the
  // note.
  emit cfop->activated(i);
  EXPECT_EQ(j.cdsDados.FieldByName("CODCFOP").AsString(), entrada);
  EXPECT_EQ(j.cdsDados.FieldByName("CODPLANOCONTAS").AsString(), plano);
  EXPECT_EQ(j.cdsDados.FieldByName("PLANOCONTAS").AsString(), "3.1.02");
  EXPECT_EQ(j.cdsDados.FieldByName("DESCPLANOCONTAS").AsString(), "FRETES SOBRE COMPRAS");
  // The plan typed by its code; a code of no account opens the chart's look-up, left empty.
  auto* codigoPlano = Filho<QLineEdit>("edtPlanoContas");
  Poe(j.cdsDados, {{"PLANOCONTAS", "9.9.99"}});
  EXPECT_TRUE(AbreEFechaJanela([&] { emit codigoPlano->returnPressed(); }));
  // Leaving this look-up clears the plan, unlike the supplier's look-up, which keeps the previous
  // supplier when it is closed.
  EXPECT_TRUE(j.cdsDados.FieldByName("CODPLANOCONTAS").IsNull());
  Poe(j.cdsDados, {{"PLANOCONTAS", "3.1.02"}});
  emit codigoPlano->returnPressed();
  EXPECT_EQ(j.cdsDados.FieldByName("CODPLANOCONTAS").AsString(), plano);
  EXPECT_EQ(Filho<QLineEdit>("edtDescPlanoContas")->text(), QStringLiteral("FRETES SOBRE COMPRAS"));
  Foto("nfsentrada-dados");

  // Natures of the Simples Nacional for a service note, of the other regimes for an energy bill.
  auto naturezas = [&] {
    std::string s;
    for (j.cdsNatureza.First(); !j.cdsNatureza.Eof(); j.cdsNatureza.Next())
      if (const auto c = j.cdsNatureza.FieldByName("CODIGO").AsInteger(); c == 1 || c == 3 || c == 13)
        s += std::to_string(c) + ",";
    return s;
  };
  auto* modelo = Filho<QComboBox>("lcbModelo");
  const int servico = modelo->findText(QStringLiteral("0 - Nota Fiscal de Serviço Eletrônica"));
  modelo->setCurrentIndex(servico);
  emit modelo->activated(servico);
  EXPECT_EQ(naturezas(), "3,13,");
  const int energia = modelo->findText(QStringLiteral("6 - Nota Fiscal/Conta de Energia Elétrica"));
  modelo->setCurrentIndex(energia);
  emit modelo->activated(energia);
  EXPECT_EQ(j.cdsDados.FieldByName("MODELO").AsInteger(), 6);
  EXPECT_EQ(naturezas(), "1,13,");

  Poe(j.cdsDados, {{"NUMERO", "88"}});
  j.PaginasDados()->setCurrentIndex(3);
  EXPECT_EQ(j.cdsCentroCusto.RecordCount(), 1) << "the active cost centres";
  // The new title takes its plan from the header and its cost centre from the one-row list, with
  // nothing typed in it.
  Clica("btnIncluirConta");
  EXPECT_EQ(j.cdsContasPagar.FieldByName("CODCENTROCUSTO").AsString(), centro);
  EXPECT_EQ(j.cdsContasPagar.FieldByName("CODPLANOCONTA").AsString(), plano);
  EXPECT_EQ(j.cdsContasPagar.FieldByName("CODIGOPLANO").AsString(), "3.1.02");
  EXPECT_EQ(Filho<QComboBox>("lcbCentroCusto")->currentText(), QStringLiteral("FROTA"));
  Foto("nfsentrada-listas");

  // The title's own plan from the payables' chart: an outflow account chosen, then none.
  qvtest::ownerSql(*env_, "INSERT INTO public.plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_fl_tipo, "
                          "plc_cd_nivel, plc_cd_plano_conta_pai, plc_fl_apura_dre, plc_fl_permite_excluir, "
                          "plc_cd_empresa) VALUES ('2', 'PAGAMENTOS', 'S', 1, 0, 'N', 'N', " + e_ + "), ('2.01', "
                          "'COMPRAS', 'S', 2, 2, 'N', 'N', " + e_ + "), ('2.01.002', 'FRETES', 'S', 3, 2, 'S', 'N', " +
                          e_ + ") ON CONFLICT DO NOTHING");
  // Arms the answer to the next chart search and must be called before the click that opens it. A
  // code selects that account and a null pointer cancels. The code is captured by value, as the
  // timer fires after this function has returned.
  auto escolhe = [](const char* codigo) {
    QTimer::singleShot(0, [codigo] {
      auto* w = qobject_cast<qv::finance::TForm_Pesquisa_PlanoConta*>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "the chart search is not open";
        // Whatever dialog is open in place of the search is rejected, or the click that opened it
        // would never return.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        return;
      }
      // An account that is not found is reported and then falls through to the cancel below, so
      // the search is closed on every path.
      if (codigo && w->SelecionaCodigo(codigo)) return w->btnSelecionarClick();
      if (codigo) ADD_FAILURE() << codigo << " is not in the chart";
      w->btnCancelarClick();
    });
  };
  escolhe("2.01.002");
  Clica("btnPlanoConta");
  // The account's key is generated by the database, so the test can only ask for a positive one
  // and checks code and name exactly.
  EXPECT_GT(j.cdsContasPagar.FieldByName("CODPLANOCONTA").AsInteger(), 0);
  EXPECT_EQ(j.cdsContasPagar.FieldByName("CODIGOPLANO").AsString(), "2.01.002");
  EXPECT_EQ(j.cdsContasPagar.FieldByName("NOMEPLANOCONTA").AsString(), "FRETES");
  escolhe(nullptr);
  Clica("btnPlanoConta");
  // Cancelling the search empties key, code and name together, so no account chosen earlier is
  // left half in place.
  EXPECT_TRUE(j.cdsContasPagar.FieldByName("CODPLANOCONTA").IsNull());
  EXPECT_EQ(j.cdsContasPagar.FieldByName("CODIGOPLANO").AsString(), "");
  EXPECT_EQ(j.cdsContasPagar.FieldByName("NOMEPLANOCONTA").AsString(), "");
}

// ---------------------------------------------------------------- CT-e import

// A carrier's CT-e 4.00 as the layout of the national CT-e package writes it (infCte with its Id
// "CTe" + the 44-digit key, ide, emit with enderEmit, vPrest, imp/ICMS), with the parts the cases vary.
struct CTeArquivo {
  // Digits only, as the XML carries it; the register keeps it punctuated, here as
  // 11.222.333/0001-81, and queries must use that form.
  std::string cnpj = "11222333000181";
  std::string xNome = "TRANSPORTES SAO JOAO LTDA";
  // Lower case with accents on purpose, to show that only a to z are upper-cased: it is stored as
  // "TRANSPORTES SãO JOãO". When it is empty the carrier takes its name from xNome.
  std::string xFant = "transportes são joão";
  std::string fone = "2733334444";
  std::string cep = "01310100";
  std::string uf = "SP";
  std::string cMun = "3550308";
  std::string xLgr = "rua das flores";
  // The whole group is replaceable, as the tag's own name changes with the tax situation. The
  // default is consistent: 12% of 1234.56 is 148.15 when rounded.
  std::string icms = "<ICMS00><CST>00</CST><vBC>1234.56</vBC><pICMS>12.00</pICMS><vICMS>148.15</vICMS></ICMS00>";
  // Only the fields above vary. The Id with its key is fixed, so a case that changes the CNPJ
  // still carries the first carrier's number inside the key. vTPrest and vRec differ so that a
  // test can tell which of them was taken.
  std::string Texto() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">"
           "<infCte versao=\"4.00\" Id=\"CTe35240611222333000181570010000012341123456780\"><ide><cUF>35</cUF>"
           "<cCT>12345678</cCT><CFOP>5353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod>"
           "<serie>1</serie><nCT>1234</nCT><dhEmi>2024-06-10T10:30:00-03:00</dhEmi><tpImp>1</tpImp>"
           "<tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi>"
           "<verProc>TESTE</verProc><cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv>"
           "<modal>01</modal><tpServ>0</tpServ><cMunIni>3550308</cMunIni><xMunIni>SAO PAULO</xMunIni>"
           "<UFIni>SP</UFIni><cMunFim>3304557</cMunFim><xMunFim>RIO DE JANEIRO</xMunFim><UFFim>RJ</UFFim>"
           "<retira>1</retira><indIEToma>1</indIEToma><toma3><toma>0</toma></toma3></ide><emit><CNPJ>" + cnpj +
           "</CNPJ><IE>111222333444</IE><xNome>" + xNome + "</xNome><xFant>" + xFant + "</xFant><enderEmit>"
           "<xLgr>" + xLgr + "</xLgr><nro>10</nro><xCpl>sala 2</xCpl><xBairro>centro</xBairro><cMun>" + cMun +
           "</cMun><xMun>SAO PAULO</xMun><CEP>" + cep + "</CEP><UF>" + uf + "</UF><fone>" + fone +
           "</fone></enderEmit><CRT>3</CRT></emit><vPrest><vTPrest>1300.00</vTPrest><vRec>1234.56</vRec></vPrest>"
           "<imp><ICMS>" + icms + "</ICMS></imp><infCTeNorm><infCarga><vCarga>5000.00</vCarga>"
           "<proPred>ELETRONICOS</proPred></infCarga><infModal versaoModal=\"4.00\"><rodo><RNTRC>123</RNTRC></rodo>"
           "</infModal></infCTeNorm></infCte></CTe>";
  }
};

// Adds to the base fixture what an import needs: a company in São Paulo, the two municipalities
// and both entry CFOPs enabled for the company. Importa then feeds a text to the window through
// its file hook, and the tests compare the note on screen with the persons registered on the way.
class ImportaCTeEntradaTest : public Form_Cadastro_NotaServicoEntradaTest {
 protected:
  std::string cfopDoEstado_, cfopDeFora_;  // the keys of the entry CFOPs 1.353 and 2.353
  void SetUp() override {
    Form_Cadastro_NotaServicoEntradaTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before con_ is used.
    if (IsSkipped()) return;
    // The company is in São Paulo.
    auto& e = con_->dao->cdsEmpresa;
    // The company data set is rebuilt with UF as its single field. The state decides the CFOP: a
    // carrier in SP gets 1.353 and one from elsewhere 2.353.
    e.Close();
    e.ClearFieldDefs();
    e.AddFieldDef("UF", qv::core::ftString, 2);
    e.CreateDataSet();
    e.Append();
    e.FieldByName("UF").SetValue(Variant("SP"));
    e.Post();
    qvtest::ownerSql(*env_, "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio) VALUES "
                            "(3550308, 'SP', 'São Paulo'), (3304557, 'RJ', 'Rio de Janeiro') ON CONFLICT DO NOTHING");
    cfopDoEstado_ = CfopTransporte("700147", "1.353", 1).first;
    cfopDeFora_ = CfopTransporte("700247", "2.353", 2).first;
    // Both CFOPs are enabled for the company, this time with no accounting plan tied to them.
    qvtest::ownerSql(*env_, "INSERT INTO cfop_cliente (cfp_cd_cfop, cfp_fl_movimenta_estoque, cfp_fl_altera_estoque, "
                            "cfp_cd_empresa, cfp_fl_desativa_vl_aprox_tributos) VALUES (" + cfopDoEstado_ +
                            ", 'N', 'N', " + e_ + ", 'N'), (" + cfopDeFora_ + ", 'N', 'N', " + e_ + ", 'N')");
    delete janela_.data();  // the CFOP lists are read as the window opens
    janela_ = new TForm_Cadastro_NotaServicoEntrada();
    janela_->show();
    QApplication::processEvents();
  }
  // Imports `texto` through the menu entry, as the user choosing it in the file dialog.
  void Importa(const std::string& texto, const char* nome = "cte.xml", bool respondeSim = false) {
    const std::string caminho = QDir::tempPath().toStdString() + "/qv-importa-" + e_ + "-" + nome;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the import reads it. Binary mode keeps the bytes as given, and the company number in the
    // name keeps tests running together apart.
    std::ofstream(caminho, std::ios::binary) << texto;
    // Replacing this hook stands in for the file dialog; the path is captured by value because the
    // window keeps the function after Importa returns.
    janela_->EscolheArquivoXml = [caminho] { return QString::fromStdString(caminho); };
    ui_->clear();
    // The answer is queued after the clear and only on request, for the import that asks about a
    // note already saved.
    if (respondeSim) ui_->answer(true);
    Clica("actImportarXml");
  }
  std::string Pessoas(const std::string& cnpj) {
    return Valor("SELECT count(*) FROM pessoa_juridica WHERE pju_ds_cnpj = '" + cnpj + "'" + DaRede());
  }
  // Tests of this binary run side by side on one database: only this company's network is looked at.
  std::string DaRede() const {
    // The text begins with AND, so it can only be added to a query that already has a WHERE and
    // includes pessoa_juridica.
    return " AND pju_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " + e_ + ")";
  }
  // Reads the current record of the lines, so the caller must have placed the data set first.
  std::string Linha(const char* campo) { return janela_->cdsItens.FieldByName(campo).AsString(); }
};

// The import writes the carrier to the database at once, while the note stays on screen until it
// is saved. The test checks both sides, then saves and imports the same file again to see that the
// carrier is found and the note is not doubled.
TEST_F(ImportaCTeEntradaTest, AnUnknownCarriersCteFillsTheNoteAndRegistersItAsSupplier) {
  auto& j = *janela_;
  auto* inserir = Filho<QToolButton>("BT_INSERIR");
  ASSERT_EQ(inserir->menu()->actions().value(1)->text(), QStringLiteral("Importar XML Mod. 57 e 67"));
  Importa(CTeArquivo().Texto());
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  // The carrier: a legal person, supplier and not carrier, with its main address in Brazil (BACEN 1058);
  // the trade name's letters a-z upper-cased, the accented ones as written.
  EXPECT_EQ(Valor("SELECT p.pes_ds_nome, p.pes_fl_tipopessoa, p.pes_fl_fornecedor, p.pes_fl_transportador, "
                  "p.pes_ds_telefone1, j.pju_ds_razaosocial, j.pju_ds_inscricaoestadual FROM pessoa p JOIN "
                  "pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa WHERE j.pju_ds_cnpj = '11.222.333/0001-81'" + DaRede()),
            "TRANSPORTES SãO JOãO J S N (27)3333-4444 TRANSPORTES SAO JOAO LTDA 111222333444;");
  EXPECT_EQ(Valor("SELECT e.end_ds_descricao, e.end_ds_logradouro, e.end_ds_complementoendereco, e.end_ds_cep, "
                  "e.end_cd_numero, e.end_ds_bairro, e.end_cd_municipio, e.end_ds_uf, e.end_cd_pais, "
                  "e.end_fl_endereco_principal FROM pessoa_endereco e JOIN pessoa_juridica j ON j.pju_cd_pessoa = "
                  "e.end_cd_pessoa WHERE j.pju_ds_cnpj = '11.222.333/0001-81'" + DaRede()),
            "PRINCIPAL RUA DAS FLORES SALA 2 01310-100 10 CENTRO 3550308 SP 1058 True;");
  // The header from ide, the key from the Id after its "CTe" prefix, the CFOP 5353 of a carrier of
  // the company's own state as the entry 1.353.
  const std::pair<const char*, const char*> cabecalho[] = {
      {"NUMERO", "1234"}, {"MODELO", "57"}, {"SERIE", "1"}, {"SUBSERIE", "1"}, {"DATAEMISSAO", "10/06/2024"},
      {"CODMUNINI", "3550308"}, {"CODMUNFIM", "3304557"}, {"NOMEFORNECEDOR", "TRANSPORTES SãO JOãO"},
      {"CODCFOP", cfopDoEstado_.c_str()}, {"CHAVE", "35240611222333000181570010000012341123456780"}};
  for (const auto& [campo, esperado] : cabecalho) EXPECT_EQ(j.cdsDados.FieldByName(campo).AsString(), esperado) << campo;
  EXPECT_EQ(j.NomeMunicipio(false), QStringLiteral("São Paulo"));
  EXPECT_TRUE(Filho<QLineEdit>("edtMunIni")->isEnabled()) << "a transport note's places";
  // One freight line worth vRec (not vTPrest), ICMS00 as situation key 1 with the group's values.
  ASSERT_EQ(j.cdsItens.RecordCount(), 1);
  // Placed on the first line because Linha and the checks below read the current record.
  j.cdsItens.First();
  EXPECT_EQ(Linha("DESCRICAO") + " " + Linha("CONTROLE") + " " + Linha("CODCFOP") + " " + Linha("CSTICMSORIGEM") +
                " " + Linha("CSTICMS"),
            "TRANSPORTE 1 " + cfopDoEstado_ + " 1 1");
  // The value is vRec, 1234.56; had vTPrest been taken it would be 1300.00.
  EXPECT_EQ(j.cdsItens.FieldByName("VALORBRUTO").AsCurrency(), Currency::FromDouble(1234.56));
  EXPECT_EQ(j.cdsItens.FieldByName("BCICMS").AsCurrency(), Currency::FromDouble(1234.56));
  EXPECT_DOUBLE_EQ(j.cdsItens.FieldByName("ALIQUOTAICMS").AsFloat(), 12.0);
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALBRUTOSERVICO").AsCurrency(), Currency::FromDouble(1234.56));
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALLIQUIDO").AsCurrency(), Currency::FromDouble(1234.56));
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_empresa = " + e_), "0;") << "nothing of the note saved";
  j.PaginasDados()->setCurrentIndex(1);
  Foto("nfsentrada-importacao-cte");
  j.PaginasDados()->setCurrentIndex(0);
  Foto("nfsentrada-importacao-cte-dados");

  // Saved, the same file again asks; Yes leaves the search tab with nothing inserted.
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  ASSERT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_empresa = " + e_), "1;");
  // The question asks whether to cancel, so the queued Yes means giving up the import, and the
  // window stays on the search tab with the one note.
  Importa(CTeArquivo().Texto(), "cte.xml", true);
  EXPECT_TRUE(Disse("Já existe uma nota com esta série para esse fornecedor!\r\nDeseja cancelar a operação?"));
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_empresa = " + e_), "1;");
  EXPECT_EQ(Pessoas("11.222.333/0001-81"), "1;") << "the carrier found by its CNPJ, not registered twice";
}

TEST_F(ImportaCTeEntradaTest, EachIcmsGroupAndTheCarriersState) {
  auto& j = *janela_;
  // The received notes' ICMS situation keys of the auxiliary table: 1 = 00, 3 = 20, 9 = 60, 11 = 90.
  const struct {
    const char* grupo;
    const char* situacao;
    double base;
  } casos[] = {
      {"<ICMS00><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00>", "1", 100},
      {"<ICMS20><CST>20</CST><pRedBC>50.00</pRedBC><vBC>50.00</vBC><pICMS>12.00</pICMS><vICMS>6.00</vICMS></ICMS20>",
       "3", 50},
      {"<ICMS60><CST>60</CST><vBCSTRet>100.00</vBCSTRet><vICMSSTRet>12.00</vICMSSTRet><pICMSSTRet>12.00</pICMSSTRet>"
       "</ICMS60>", "9", 0},
      {"<ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>12.00</pICMS><vICMS>10.80</vICMS>"
       "<vCred>0.00</vCred></ICMS90>", "11", 90},
      {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>", "11", 0},
      {"<ICMS45><CST>40</CST></ICMS45>", "", 0},
  };
  // The imports follow one another with no save between them, so each must replace the line of the
  // one before: a count of 2 would mean that lines pile up. The carrier is registered by the first
  // round and found by the others.
  for (const auto& c : casos) {
    CTeArquivo a;
    a.icms = c.grupo;
    Importa(a.Texto());
    ASSERT_EQ(j.cdsItens.RecordCount(), 1) << c.grupo;
    j.cdsItens.First();
    EXPECT_EQ(Linha("CSTICMS"), c.situacao) << c.grupo;
    // A base that was never filled counts as zero, so the case passes whether the field is null or
    // holds 0.
    EXPECT_EQ(j.cdsItens.FieldByName("BCICMS").IsNull() ? Currency() : j.cdsItens.FieldByName("BCICMS").AsCurrency(),
              Currency::FromDouble(c.base))
        << c.grupo;
  }
  // A carrier of another state: 2.353; its phone of eleven digits after a trunk 0, its CEP with a leading 0.
  CTeArquivo rio;
  rio.cnpj = "33444555000181";
  rio.uf = "RJ";
  rio.cMun = "3304557";
  // Twelve digits: the trunk 0 is dropped, 21 is the area and nine digits are left, stored as
  // (21)99999-8888.
  rio.fone = "021999998888";
  rio.xFant = "";
  Importa(rio.Texto());
  EXPECT_EQ(j.cdsDados.FieldByName("CODCFOP").AsString(), cfopDeFora_);
  EXPECT_EQ(Linha("CODCFOP"), cfopDeFora_);
  EXPECT_EQ(Valor("SELECT p.pes_ds_nome, p.pes_ds_telefone1 FROM pessoa p JOIN pessoa_juridica j ON j.pju_cd_pessoa = "
                  "p.pes_cd_pessoa WHERE j.pju_ds_cnpj = '33.444.555/0001-81'" + DaRede()),
            "TRANSPORTES SAO JOAO LTDA (21)99999-8888;");
}

TEST_F(ImportaCTeEntradaTest, RefusalsLeaveTheNoteEmptyAndNothingRegistered) {
  auto& j = *janela_;
  // A CT-e cut short, and one declaring an entity (outside input is read with no document type).
  const std::string inteiro = CTeArquivo().Texto();
  // The second text is the complete CT-e from its root element on, with only a document type put
  // before it, so nothing but that declaration can be the cause of the refusal.
  for (const std::string& texto :
       {inteiro.substr(0, inteiro.size() / 2),
        "<?xml version=\"1.0\"?><!DOCTYPE CTe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
            inteiro.substr(inteiro.find("<CTe"))}) {
    Importa(texto, "invalido.xml");
    EXPECT_TRUE(Disse("Arquivo CTe Inválido!")) << texto.substr(0, 60);
    // A refused file still leaves the window on the data tab, but with an empty note: no line and
    // no number.
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    EXPECT_EQ(j.cdsItens.RecordCount(), 0);
    EXPECT_TRUE(j.cdsDados.FieldByName("NUMERO").AsString().empty());
  }
  // A registered carrier that is no supplier stops the import; no person is added.
  const std::string p = qvtest::ownerSql(*env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                                "pes_cd_empresa, pes_fl_fornecedor, pes_fl_tipopessoa) VALUES "
                                                "('SO CLIENTE', 78, " + e_ + ", " + e_ + ", 'N', 'J') RETURNING "
                                                "pes_cd_pessoa")[0][0];
  // The person gets the CNPJ of the default file, punctuated as the register keeps it, so the
  // import finds this person and must not add a second.
  qvtest::ownerSql(*env_, "INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" + p +
                              ", '11.222.333/0001-81', 'SO CLIENTE')");
  Importa(CTeArquivo().Texto());
  EXPECT_TRUE(Disse("Pessoa não habilitada como fornecedor, favor habilitar e capturar o xml novamente."));
  EXPECT_EQ(j.cdsItens.RecordCount(), 0);
  EXPECT_EQ(Pessoas("11.222.333/0001-81"), "1;");
  // A registration refused (a street longer than the register's 60 characters, which the CT-e's 255
  // allow) leaves no half carrier.
  CTeArquivo falha;
  // Another CNPJ, as the first one now belongs to a registered person and the import would stop
  // there before it tried to register anything.
  falha.cnpj = "44555666000181";
  falha.xLgr = std::string(80, 'r');
  Importa(falha.Texto());
  // Only the presence of a message is checked, not its words.
  EXPECT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(Pessoas("44.555.666/0001-81"), "0;");
  // The search by CNPJ cannot see a person left without its legal-person row, so the person table
  // is searched as well, by the name the registration would have stored.
  EXPECT_EQ(Valor("SELECT count(*) FROM pessoa WHERE pes_ds_nome = 'TRANSPORTES SãO JOãO' AND pes_cd_empresa = " + e_),
            "0;");
}

}  // namespace
}  // namespace qv::servicos
