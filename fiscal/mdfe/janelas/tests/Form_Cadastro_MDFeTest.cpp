// The manifest window on a company that never issued one, against the local application server,
// PostgreSQL and the local authority: a road manifest typed on the window (numbering confirmed in
// its dialog, vehicle, driver, a third party's NF-e, insurance with its endorsement) is checked,
// saved with its items and sent from the list by "Envio Simplificado".
#include "fiscal/mdfe/janelas/Form_Cadastro_MDFe.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QProcess>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/forms/ModeloMontado.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "fiscal/cte/envio/tests/InstalacaoCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "fiscal/cte/janelas/tests/JanelaCTeTeste.h"
#include "fiscal/mdfe/envio/tests/MDFeEnvioFixture.h"
#include "fiscal/mdfe/envio/MDFeUtils.h"
#include "standins/FakeSefazCTe.h"
#include "fiscal/mdfe/janelas/Form_ConsultaMDFe.h"
#include "fiscal/mdfe/janelas/Form_Input_AdicionaNFeMDFe.h"
#include "fiscal/mdfe/janelas/Form_Input_Atualizar_Xml_Mdfe.h"
#include "fiscal/mdfe/janelas/JanelasMDFe.h"
#include "fiscal/mdfe/registro/PapeisMDFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "platform/text/Documentos.h"
#include "platform/text/Arquivo.h"
#include "platform/text/tests/PastaRecusada.h"
#include "platform/os/InstallRoot.h"
#include "core/net/tests/ContaEmailLocal.h"
#include "standins/Fakes.h"
#include "fiscal/seguros/tests/SeguroAtmDaEmpresa.h"
#include "fiscal/mdfe/modelo/tests/MDFeEmTexto.h"
#include "tests/support/DocumentoEmTexto.h"
#include "tests/support/Rolagem.h"

namespace qv::mdfe::teste {
namespace {

// Gives back what the program wrote to its standard output. A program that is not installed, or
// one still running after 60 seconds, yields an empty or partial text, so the caller's search
// fails instead of the test hanging.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// The CT-e services beside the MDF-e ones on the process's one local authority, for the CT-e the
// company issues before its manifest.
qvfakes::AutoridadeCTe& AutoridadeCTe() {
  // Built at the first call and kept until the process ends, so tests share its memory of issued
  // CT-e; CTeEmitidoNaJanela clears that memory before it issues one.
  static qvfakes::AutoridadeCTe a(QV_CTE_SCHEMAS);
  // The comma operator turns the call into an initialiser of a static, so the CT-e services are
  // installed on the shared authority at the first call and not again.
  static const bool instalada = (a.instala(*qvenviotest::Sefaz().sefaz), true);
  (void)instalada;
  return a;
}

// Works the real window through its children's object names: the helpers type, click and pick as a
// user would, ui_ supplies the queued answers and records what was said, and Valor and Executa
// look at or prepare the database beside it. The window is created at first use and dropped in
// TearDown; a test that changes permissions or settings resets janela_ to have it built again
// under them.
class Form_Cadastro_MDFeTest : public MDFeEnvioTest {
 protected:
  void SetUp() override {
    MDFeEnvioTest::SetUp();
    // A fatal failure or a skip in the base only leaves the base's own function, so it must be
    // tested here before con_ and the services are used.
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    // The permission object is process-wide, so it is set for each test; the one test that
    // replaces it puts this one back.
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    // Registered by hand beside the MDF-e windows, because the first manifest of a company opens
    // this dialog and ConfirmaNumeracao looks for it by type.
    qv::core::gui::TRegistroJanelas::Registra<qv::nfe::TForm_NumeroSerie>("TForm_NumeroSerie", false);
    RegistraJanelasMDFe();
    // ctest runs these in any order: whichever test saves a picture first finds the folder there.
    QDir().mkpath(QStringLiteral(QV_MDFE_ARTEFACTS));
    // Where the installation keeps the cached code tables, the municipalities among them.
    fs::create_directories(con_->root / "Auxiliares");
  }
  void TearDown() override {
    // The window goes first, while the connection and the services it was built on still stand.
    janela_.reset();
    MDFeEnvioTest::TearDown();
  }
  TForm_Cadastro_MDFe& Janela() {
    if (!janela_) {
      janela_ = std::make_unique<TForm_Cadastro_MDFe>();
      // The unique_ptr owns the window. With the attribute on, closing it would delete the object
      // and the pointer would delete it a second time.
      janela_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *janela_;
  }
  template <class W>
  W* Filho(const char* nome) {
    // The search is by type and name together. A miss is recorded with the name, yet the null is
    // still returned, so the calling line is where the test then breaks.
    auto* w = Janela().findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Digita(const char* editor, const QString& texto) {
    auto* e = Filho<QLineEdit>(editor);
    // Keys are sent instead of setting the text, so masks, length limits and edit signals act as
    // they do for a user. Selecting first makes the typing replace what was there.
    e->selectAll();
    // Typing nothing sends no key, so an empty text needs the Delete key to clear the selection.
    if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
  }
  // A button, or an item of the "Opções MDF-e" drop-down (enabled, as the user finds it).
  void Clica(const char* botao) {
    // Menu items are looked for first, then push buttons, then tool buttons, so one helper serves
    // the three kinds and a test only has to know the name.
    if (auto* a = Janela().findChild<QAction*>(QString::fromLatin1(botao))) {
      EXPECT_TRUE(a->isEnabled()) << botao;
      a->trigger();
    } else if (auto* b = Janela().findChild<QPushButton*>(QString::fromLatin1(botao))) {
      // Qt ignores a click on a disabled button without a word, so a test that presses one sees no
      // message and no change instead of a failure here.
      b->click();
    } else {
      Filho<QToolButton>(botao)->click();
    }
  }
  // A new manifest (the company's first confirmed in the numbering dialog), typed up to its driver.
  void NovoNaJanela(bool primeiro = true, bool nfeDeTerceiros = true) {
    // The dialog's handler has to be waiting before the insert, since the insert blocks while the
    // dialog is open.
    if (primeiro) ConfirmaNumeracao();
    Janela().BT_INSERIRClick();
    // Own cargo is the emitter type that lists NF-e, which the third party's key added below
    // needs.
    Escolhe("cmbTipoEmitente", "Transporte Carga Própria");
    // The pairs are the town of loading and the town of unloading. Enter after each code makes the
    // window look the town up, as leaving the digits alone would not.
    for (auto [local, codigo] : {std::pair{"dbedtCODMUNINI", "3550308"}, std::pair{"dbedtCODMUNFIM", "4106902"}}) {
      Digita(local, QString::fromLatin1(codigo));
      QTest::keyClick(Filho<QLineEdit>(local), Qt::Key_Return);
    }
    // Value and weight are typed because a third party's NF-e is known by its key alone and brings
    // neither; with both at zero the send is refused.
    Digita("edtValorCarga", QStringLiteral("5000,00"));
    Digita("edtPesoCarga", QStringLiteral("150"));
    // The driver is left out on purpose: tests that go on to save call MotoristaNaJanela
    // themselves, and one of them checks the refusal without it.
    EXPECT_EQ(VeiculoNaJanela("ABC1D23"), "");
    // Tests of CT-e, of the picker or of the company's own NF-e pass false and start from an empty
    // document list.
    if (nfeDeTerceiros) {
      EXPECT_EQ(NFeDeTerceiros("41261204252011000110550010000004561000004564"), "");
    }
    // A road manifest needs at least one insurance, and the insurance an endorsement, so the
    // helper adds both.
    Seguro(kAverbacao);
  }
  // The numbering dialog the next new document opens, confirmed at series 1, number 1.
  void ConfirmaNumeracao() {
    // A zero timer fires from the event loop the modal dialog starts, when the click that opened
    // it is already blocked. Hence this is called before that click, and not after.
    QTimer::singleShot(0, [this] {
      // With no such dialog on top the assertion leaves the lambda alone; the failure is recorded
      // and the test body goes on.
      auto* d = qobject_cast<qv::nfe::TForm_NumeroSerie*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->EdSerie()->setText(QStringLiteral("1"));
      d->EdNumero()->setText(QStringLiteral("1"));
      // Two yeses are queued for the questions the confirmation may put; the dialog must report
      // success for the numbering to be taken.
      ui_->answer(true);
      ui_->answer(true);
      EXPECT_TRUE(d->btConfirmarClick()) << Textos();
    });
  }
  // An insurance row added on its page with one endorsement; what the window said.
  std::string Seguro(const char* averbacao) {
    // The order is the window's own: the endorsement is saved into the open insurance first,
    // because the insurance is refused while it has none.
    Clica("btnAdicionarSeguroMdfe");
    Digita("edtNomeSeguradora", QStringLiteral("SEGURADORA BOA"));
    Digita("edtCnpjSeguradora", QStringLiteral("33.164.021/0001-00"));
    Digita("edtApoliceSeguradora", QStringLiteral("APOL-77"));
    Clica("btnAdicionarAverbSergMdfe");
    Digita("edtNumeroAverbacao", QString::fromLatin1(averbacao));
    // The two messages are joined, so an empty result means that both the endorsement and the
    // insurance were accepted.
    const std::string dito = Aperta("btnGravarAverbSergMdfe");
    return dito + Aperta("btnGravarSeguroMdfe");
  }
  // The endorsement of the insurance every NovoNaJanela adds; tests look for this number in the
  // stored XML and in the endorsement list.
  static constexpr const char* kAverbacao = "0000000000000000000000000000000000770001";
  // A vehicle added by its plate typed and Enter, then saved; what the window said.
  std::string VeiculoNaJanela(const char* placa, bool aceitaMotorista = false) {
    Clica("btnAdicionarVeiculo");
    Digita("edtPlacaVeiculo", QString::fromLatin1(placa));
    // Cleared so that the first text holds just what the plate's look-up said.
    ui_->clear();
    QTest::keyClick(Filho<QLineEdit>("edtPlacaVeiculo"), Qt::Key_Return);
    const std::string dito = Textos();
    // Cleared again once the look-up's words are kept, or they would come back a second time in
    // the returned text.
    ui_->clear();
    // The offer of the vehicle's usual driver comes when the row is saved, so the yes is queued
    // right before that click.
    if (aceitaMotorista) ui_->answer(true);
    Clica("btnGravarVeiculo");
    return dito + Textos();
  }
  // The fixture's driver, an employee, added by the code the user knows him by.
  std::string MotoristaNaJanela() {
    // The person is marked as an employee in the database before the code is typed, since the
    // window reads the register at that moment.
    Executa("UPDATE pessoa SET pes_fl_funcionario = 'S' WHERE pes_cd_pessoa = " + motorista_.AsString());
    Clica("btnAdicionarMotorista");
    // The external code is what users type; the primary key held in motorista_ is used only to
    // find it.
    Digita("edtCodMotorista", QString::fromStdString(
                                  Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " +
                                        motorista_.AsString())));
    ui_->clear();
    QTest::keyClick(Filho<QLineEdit>("edtCodMotorista"), Qt::Key_Return);
    // Kept before Aperta clears the record, so a refusal at the look-up and one at the save both
    // reach the caller.
    const std::string dito = Textos();
    return dito + Aperta("btnGravarMotorista");
  }
  // A third party's NF-e added by its key; what the window said.
  std::string NFeDeTerceiros(const std::string& chave) {
    Clica("btnAdicionarNFe");
    // A new row starts as the company's own NF-e with the key editor hidden, so the third-party
    // choice has to come before the key is typed.
    Filho<QRadioButton>("rbNFeTerceiros")->click();
    Digita("edtChaveNFeTerceiros", QString::fromStdString(chave));
    return Aperta("btnGravarNFe");
  }
  // The editor painted as one the user left empty.
  bool Pintado(const char* editor) {
    // The colour must match exactly; the window marks a field left empty with this light red base.
    return Filho<QWidget>(editor)->palette().color(QPalette::Base) == QColor(255, 210, 210);
  }
  // The button pressed; what the window said.
  std::string Aperta(const char* botao) {
    // Earlier messages are dropped, so the returned text belongs to this press alone and can be
    // compared whole.
    ui_->clear();
    Clica(botao);
    return Textos();
  }
  // The item of this text picked in the list, as a click on it does.
  void Escolhe(const char* lista, const char* texto) {
    auto* c = Filho<QComboBox>(lista);
    // The text is looked up and not assumed, so a renamed or missing item fails by its name. The
    // file's literals are UTF-8, hence the conversion.
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    c->setCurrentIndex(i);
    // setCurrentIndex does not raise activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand for handlers connected to it.
    emit c->activated(i);
  }
  // The list's last manifest sent by "Envio Simplificado"; the XML kept for it.
  std::string EnviaOUltimo() {
    Janela().Pesquisar();
    // The list is in number order, so its last row is the manifest saved most recently in these
    // tests.
    Janela().cdsPesquisa.Last();
    ui_->clear();
    Clica("btnEnvioSimplificado");
    // The key is read from the current row after the send, so the helper relies on the list
    // standing on the same manifest when it is refreshed.
    return Valor("SELECT mdf_tx_xml FROM mdfe WHERE mdf_cd_mdf = " + Janela().cdsPesquisa.FieldByName("CODIGO").AsString());
  }
  // A manifest typed whole, saved and sent from the list; its key.
  std::string EnviadoPelaJanela(bool primeiro) {
    // primeiro must be true just for the company's first manifest: with it the numbering handler
    // is armed, and with no dialog to find it would record a failure.
    NovoNaJanela(primeiro);
    MotoristaNaJanela();
    // The save's outcome is not checked here; a refusal shows as a missing or wrong key, which is
    // why callers assert its 44 digits.
    Clica("btnSalvar");
    Janela().Pesquisar();
    Janela().cdsPesquisa.Last();
    Clica("btnEnvioSimplificado");
    return Janela().cdsPesquisa.FieldByName("CHAVEACESSO").AsString();
  }
  std::string StatusNaLista() {
    auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
    // RecNo counts from 1 and the model's rows from 0. The text is taken from the grid's model, so
    // it is what the user reads and not the stored letter.
    const int linha = Janela().cdsPesquisa.RecNo() - 1;
    return m->data(m->index(linha, m->ColunaDoCampo("STATUS_STR"))).toString().toStdString();
  }
  std::string Conta(const std::string& tabela, const std::string& campo) {
    // campo is the child table's column pointing at the manifest, so the count covers the lines of
    // this company's manifests and leaves other tests' rows out.
    return Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + campo +
                 " IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_) + ")");
  }
  // A key of the company's NF-e of this number, with its check digit.
  static std::string ChaveNFe(int numero) {
    // Pads to eight digits: number 1 gives "00000001".
    auto oito = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')).toStdString(); };
    // The access key's first 43 digits: state, year and month, CNPJ, model 55, series, nine-digit
    // number, emission type and an eight-digit code. Number 1 puts 000000001 as the number and
    // 00070001 as the code.
    const std::string corpo = "35261204252011000110550010" + oito(numero) + "1" + oito(70000 + numero);
    // The check digit completes the 44; the window refuses a key whose digit does not hold, so it
    // is computed and not invented.
    return corpo + std::to_string(qv::text::DigitoModulo11(corpo));
  }
  // A stored NF-e of the company issued `dias` days ago.
  void NFe(int numero, int dias) {
    // Written straight to the table as an authorised NF-e of series 1. The age goes into the
    // emission date, which is what the picker's period filters on.
    Executa("INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_modelo, nfe_cd_numeronfe, "
            "nfe_dt_dhemi, nfe_dt_dhsaient, nfe_fl_status, nfe_cd_finalidadenf, nfe_cd_tipooperacaonf, "
            "nfe_vl_totalnota, nfe_ds_chaveacesso) VALUES (" + std::to_string(empresa_) + ", 2, 1, 55, " +
            std::to_string(numero) + ", LOCALTIMESTAMP - interval '" + std::to_string(dias) +
            " days', LOCALTIMESTAMP, 'A', 1, 1, 100, '" + ChaveNFe(numero) + "')");
  }
  // A manifest of the company in this status carrying the NF-e of this number.
  void Carrega(const char* status, int numero) {
    const std::string e = std::to_string(empresa_);
    // Its line written while it was a draft, then the authority's answer.
    const std::string doManifesto = "mdf_cd_empresa = " + e + " AND mdf_cd_serie = 9 AND mdf_cd_nmdfe = " +
                                    std::to_string(numero);
    // Series 9 keeps these apart from the series 1 the window numbers, and thirty days of age keep
    // them out of the list's default search.
    Executa("INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_cd_serie, mdf_cd_nmdfe, mdf_fl_status, "
            "mdf_dt_dhemi) VALUES (" + e + ", 2, 9, " + std::to_string(numero) +
            ", 'N', LOCALTIMESTAMP - interval '30 days')");
    Executa("INSERT INTO mdfe_nfe (mde_cd_mdfe, mde_cd_nfe, mde_fl_emissor) VALUES ((SELECT mdf_cd_mdf FROM mdfe "
            "WHERE " + doManifesto + "), (SELECT nfe_cd_nfe FROM nfe WHERE nfe_cd_empresa = " + e +
            " AND nfe_cd_numeronfe = " + std::to_string(numero) + "), 1)");
    Executa("UPDATE mdfe SET mdf_fl_status = '" + std::string(status) + "' WHERE " + doManifesto);
  }
  static std::string Numeros(qv::data::DataSet& ds, const char* campo) {
    // Each value is followed by a space, the last one too, so expected texts end in a space and an
    // empty dataset gives an empty string. The cursor is left past the last row.
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += ds.FieldByName(campo).AsString() + " ";
    return r;
  }
  // "Adicionar Várias NF-e's" of the window with the picker driven by `usa`, which leaves it closed.
  void PeloSeletor(std::function<void(TForm_Input_AdicionaNFeMDFe&)> usa) {
    // The function is copied into the timer, which fires inside the picker's own event loop once
    // the click below has opened it.
    QTimer::singleShot(0, [usa] {
      auto* p = qobject_cast<TForm_Input_AdicionaNFeMDFe*>(QApplication::activeModalWidget());
      ASSERT_NE(p, nullptr);
      usa(*p);
      // A picker left open would keep the click from returning and hang the test, so it is closed
      // whatever the function did.
      if (p->isVisible()) p->reject();
    });
    Clica("btnAdicionarVariasNFe");
  }
  // A trailer of the company registered in the fleet; its key.
  Variant Reboque(const char* placa, const char* renavam) {
    // Made through the register's class and not by SQL, so the new key can be read back from the
    // object. The fleet outlives the test, so callers delete the trailer at the end.
    const auto v = qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria();
    for (const auto& [k, x] : std::initializer_list<std::pair<const char*, Variant>>{
             {"PLACA", Variant(placa)}, {"RENAVAM", Variant(renavam)}, {"TARA", Variant(6000)},
             {"CAPACIDADEKG", Variant(30000)}, {"CAPACIDADEM3", Variant(80)}, {"PROPRIO", Variant("P")},
             {"TIPORODADO", Variant(3)}, {"TIPOCARROCERIA", Variant(2)}, {"CODUF", Variant(35)},
             {"TRACIONADO", Variant(0)}, {"CODEMPRESA", Variant(empresa_)}})
      v->SetCampo(k, x);
    v->Insere();
    return v->GetCampo("CODIGO");
  }
  // The list's last manifest opened for edit.
  void Reabre() {
    Janela().Pesquisar();
    Janela().cdsPesquisa.Last();
    ui_->clear();
    Janela().BT_EDITARClick();
    // The switch to the data page is the sign that the edit was allowed; otherwise what the window
    // said is shown.
    ASSERT_EQ(Janela().PageControl()->currentWidget(), Janela().AbaDados()) << Textos();
  }
  // What the grid shows in this row (0-based) and field.
  std::string Mostrado(const char* grade, int linha, const char* campo) {
    auto* g = Filho<QTableView>(grade);
    auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(g->model());
    // Looked up by field name, so the helper does not depend on the order of the columns.
    const int coluna = m->ColunaDoCampo(campo);
    EXPECT_GE(coluna, 0) << campo;
    const QVariant valor = m->data(m->index(linha, coluna));
    auto* d = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForColumn(coluna));
    // A column's delegate is what turns a code into words, so the text is taken through it:
    // terminal type 1 reads "Descarregamento" where the model alone gives the number.
    return (d ? d->displayText(valor, QLocale()) : valor.toString()).toStdString();
  }
  // The company's first CT-e, typed in the CT-e window from its customer's NF-e file and sent from
  // that window's list against the local authority; its key, empty when it was not authorised.
  // What issuing needs comes as the user sets it: the CT-e section in homologation with the
  // company's freight CFOP, and the sender and recipient in the person register.
  std::string CTeEmitidoNaJanela() {
    qv::cte::RegistraClassesCte();
    qv::cte::RegistraJanelasCTe();
    // The authority is shared by the process; forgetting earlier CT-e lets this one be judged by
    // itself.
    AutoridadeCTe().esquece();
    // The CT-e services are pointed at the port of the MDF-e authority, because one local server
    // answers for both.
    qv::cte::teste::InstalaServicosCTe(con_->root, Sefaz().porta, QV_CTE_SCHEMAS);
    qv::cte::teste::PessoaContribuinte(empresa_, "REMETENTE", "04.252.011/0001-10", 3550308, "SP");
    qv::cte::teste::PessoaContribuinte(empresa_, "DESTINATARIO", "11.444.777/0001-61", 4106902, "PR");
    // Reference data, the owner's to write.
    qvtest::ownerSql(*qvtest::serverEnv(), "INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (" +
                                               std::to_string(empresa_) +
                                               ", '6.353', 'PRESTACAO DE SERVICO DE TRANSPORTE') ON CONFLICT DO NOTHING");
    // The configuration is read whole, changed in memory, turned back into its section's JSON and
    // then saved; skipping the JSON step would save the section as it was read.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTe().Setambiente(2);
    cfg.CTe().Setcodcfop(static_cast<int>(empresa_));
    cfg.MontaJsonSecao("CTE");
    cfg.Salva();
    // The customer's NF-e the CT-e is typed from: the sender and the goods come out of this file.
    const fs::path nota = con_->root / "nfe-do-cliente.xml";
    std::ofstream(nota) << qv::cte::teste::XmlNFe("35261204252011000110550010000000011000000014", 1, "04252011000110",
                                                  "MESA", "KG", "10.0000", "100.00");
    // The chooser keeps a reference to the local path, so it must be taken down before this
    // function returns.
    qv::cte::TCTeXML::SetEscolheArquivos([&nota](bool) { return std::vector<std::string>{nota.string()}; });
    // An empty shared_ptr with a deleter runs it on leaving the scope, the early return included.
    // Declared after the path, it is destroyed before it.
    const std::shared_ptr<void> semArquivos(nullptr, [](void*) { qv::cte::TCTeXML::SetEscolheArquivos({}); });

    qv::cte::TForm_Cadastro_CTe j;
    // This window lives on the stack; deleting itself on close would free memory it does not own.
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    // The CT-e has a numbering of its own, so its first document opens the same dialog.
    ConfirmaNumeracao();
    j.BT_INSERIRClick();
    // A refused insert stays on the list; the empty key returned makes the caller's length check
    // fail and show the messages.
    if (j.PageControl()->currentWidget() != j.AbaDados()) return {};
    qv::cte::teste::Clica(j, "btnAdicionarViaXML");
    qv::cte::teste::Escolhe(j, "lcbTomador", QStringLiteral("Remetente"));
    qv::cte::teste::Digita(j, "edtValorFrete", QStringLiteral("1000,00"));
    qv::cte::teste::Clica(j, "btn1");
    j.btnSalvarClick();
    j.Pesquisar();
    j.cdsPesquisa.Last();
    j.findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
    // Read from the list after the send: a CT-e in another status than authorised gives no key.
    return j.cdsPesquisa.FieldByName("STATUS").AsString() == "A" ? j.cdsPesquisa.FieldByName("CHAVE").AsString()
                                                                 : std::string();
  }
  // "Adicionar" on the CT-e sheet and its look-up opened by the number's button: the CT-e whose key
  // is `chave` picked when it is listed, the look-up given up otherwise; how many it listed.
  int CTePelaPesquisa(const std::string& chave) {
    // A row already open is used again, so a test can search, change the filter and search once
    // more within the same row.
    if (Filho<QWidget>("gbDadosCte")->isHidden()) Clica("btnAdicionarCte");
    // Stays -1 when the look-up did not open, which tells that apart from a look-up that listed
    // nothing.
    int listados = -1;
    // Armed before the button is triggered, because the look-up is modal; the references stay
    // valid as this function waits for it to close.
    qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& p) {
      qv::core::gui::teste::Filho<QPushButton>(p, "btnPesquisar")->click();
      auto* grade = qv::core::gui::teste::Filho<QTableView>(p, "cxGrid1");
      auto* m = grade->model();
      listados = m->rowCount();
      // The key is searched in every cell, so the helper does not need to know which column shows
      // it.
      for (int l = 0; l < m->rowCount(); ++l)
        for (int c = 0; c < m->columnCount(); ++c)
          if (m->index(l, c).data().toString().toStdString() == chave) {
            grade->setCurrentIndex(m->index(l, 0));
            qv::core::gui::teste::Filho<QPushButton>(p, "btnConfirmar")->click();
            // Leaves before the cancel below, which is meant for the case where the key was not
            // listed.
            return;
          }
      p.Cancelar();
    });
    // The button inside the editor is a QAction child named after it with "Botao" at the end.
    Filho<QLineEdit>("edtCTeNumero")->findChild<QAction*>(QStringLiteral("edtCTeNumeroBotao"))->trigger();
    return listados;
  }
  std::unique_ptr<TForm_Cadastro_MDFe> janela_;
};

// Follows one manifest from the first keystroke to the authority's answer: a save refused for want
// of a driver, the rows it leaves in each table once accepted, then the send, the stored XML and
// what the list shows.
TEST_F(Form_Cadastro_MDFeTest, AManifestTypedOnTheWindowIsSavedAndSentOnAFreshCompany) {
  NovoNaJanela();
  // Without its driver the save stops on the road page, and nothing is written.
  ui_->clear();
  // NovoNaJanela leaves the driver out, so this is the one rule still broken.
  Clica("btnSalvar");
  EXPECT_NE(Textos().find("Favor informar o motorista"), std::string::npos) << Textos();
  // The window opens the page the validation named, which carries the same title as the tab.
  EXPECT_EQ(Janela().PaginasDados()->tabText(Janela().PaginasDados()->currentIndex()).toStdString(),
            "Dados Veículo/Motorista");
  // Checked before the driver is added, so a header written ahead of the validation would be seen
  // here.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)), "0");

  MotoristaNaJanela();
  // Each page as the user sees it on the smallest screen.
  Janela().resize(1024, 640);
  Janela().show();
  for (int i = 0; i < Janela().PaginasDados()->count(); ++i) {
    Janela().PaginasDados()->setCurrentIndex(i);
    // The page is laid out and painted only when events run; without this the picture would be of
    // the page before.
    QApplication::processEvents();
    EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-pagina-%1.png").arg(i)));
  }
  ui_->clear();
  Clica("btnSalvar");
  // Fatal, because the checks that follow read this one manifest.
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)), "1") << Textos();
  // Series, number and status in one text: the 1 and 1 confirmed in the numbering dialog, and N
  // for a manifest not yet processed.
  EXPECT_EQ(Valor("SELECT mdf_cd_serie || '/' || mdf_cd_nmdfe || '/' || mdf_fl_status FROM mdfe WHERE "
                  "mdf_cd_empresa = " + std::to_string(empresa_)),
            "1/1/N");
  EXPECT_EQ(Conta("mdfe_veiculo", "mdv_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_motorista", "mdm_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_nfe", "mde_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_seguro", "mds_cd_mdfe"), "1");
  // Endorsements point at their insurance and not at the manifest, so they are reached through it.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe_seguro_averbacao WHERE mda_cd_seguro IN (SELECT mds_cd_seguro FROM "
                  "mdfe_seguro WHERE mds_cd_mdfe IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " +
                  std::to_string(empresa_) + "))"),
            "1");

  // Sent from the list.
  Janela().Pesquisar();
  // A single row leaves the cursor on the manifest to send.
  ASSERT_EQ(Janela().cdsPesquisa.RecordCount(), 1);
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-pesquisa.png")));
  ui_->clear();
  Clica("btnEnvioSimplificado");
  EXPECT_EQ(Valor("SELECT mdf_fl_status FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)), "A")
      << Textos();
  const std::string xml = Valor("SELECT mdf_tx_xml FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_));
  // The pieces come from different pages: document, vehicle, driver and insurance. The cStat of
  // 100 shows that the authority's protocol was stored with the manifest and not just the XML that
  // was sent.
  for (const char* trecho : {"<chNFe>41261204252011000110550010000004561000004564</chNFe>", "<placa>ABC1D23</placa>",
                             "<xNome>JOAO DA ESTRADA</xNome>", "<nAver>0000000000000000000000000000000000770001</nAver>", "<cStat>100</cStat>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho;
  auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->data(m->index(0, m->ColunaDoCampo("STATUS_STR"))).toString().toStdString(), "Autorizado");
  {  // the list shows the key whole, its emission and its driver too, on the smallest screen (they were cut)
    // The narrow size matters: a column wide enough on a large screen proves nothing.
    Janela().resize(1024, 640);
    for (const char* campo : {"CHAVEACESSO", "DATAHORAEMISSAO", "NOMEMOTORISTA", "STATUS_STR"}) {
      SCOPED_TRACE(campo);
      const int coluna = m->ColunaDoCampo(campo);
      ASSERT_GE(coluna, 0);
      const QString texto = m->data(m->index(0, coluna)).toString();
      EXPECT_FALSE(texto.isEmpty());
      // The column must be at least as wide as the text drawn in the grid's own font, or the value
      // would be cut.
      EXPECT_GE(Janela().Grid()->columnWidth(coluna), Janela().Grid()->fontMetrics().horizontalAdvance(texto));
    }
  }
  // Authorised, it is no longer sent nor changed.
  ui_->clear();
  // The same button on the same row: the refusal comes from the manifest's status, with no request
  // needed from the test.
  Clica("btnEnvioSimplificado");
  EXPECT_NE(Textos().find("Este MDF-e está Autorizado, não é possível realizar alterações. "), std::string::npos)
      << Textos();
}

// The manifest's actions sit in the "Opções MDF-e" drop-down, in the order of what they do, beside
// "Envio Simplificado" and "Imprimir MDF-e"; without the grant of "Opções Fiscais" all three are there,
// disabled.
TEST_F(Form_Cadastro_MDFeTest, TheManifestsActionsSitInItsOptionsDropDownAndWaitForTheFiscalGrant) {
  // Reads the drop-down as one text so that a moved, missing or renamed item shows in a single
  // comparison, then builds the window anew without one permission.
  auto* opcoes = Filho<QToolButton>("btnOpcoesMDFe");
  ASSERT_NE(opcoes, nullptr);
  ASSERT_NE(opcoes->menu(), nullptr);
  EXPECT_EQ(opcoes->text().toStdString(), "Opções MDF-e");
  std::string itens;
  // Group titles are separators with a text; the brackets tell them from items that can be
  // clicked.
  for (QAction* a : opcoes->menu()->actions()) itens += (a->isSeparator() ? "[" + a->text() + "]" : a->text()).toStdString() + "|";
  EXPECT_EQ(itens, "[Operações]|Gerar e Validar (Sem envio)|Imprimir MDF-e|Salvar PDF|Salvar XML|Enviar Email|"
                   "Enviar Email (Vários XMLs)|[Contingência]|Enviar em Contingência|[Cancelar]|Cancelar|[Encerrar]|"
                   "Encerrar|Consultar Não encerrados|Verificar Status do MDF-e|Atualizar Xml MDF-e|");
  for (const char* b : {"btnEnvioSimplificado", "btnImprimirMDFe", "btnOpcoesMDFe"})
    EXPECT_TRUE(Filho<QToolButton>(b)->isEnabled()) << b;

  class SemOpcoesFiscais : public qv::core::gui::IPermissao {
   public:
    // Refuses that one action and grants the others, so what ends up disabled hangs on this
    // permission.
    bool VerificaPermissao(std::string_view, std::string_view acao, bool) override { return acao != "Opções Fiscais"; }
  };
  qv::core::gui::SetPermissao(std::make_shared<SemOpcoesFiscais>());
  // The next Janela() builds a new window under the new permission; the old one was built with
  // everything allowed.
  janela_.reset();
  for (const char* b : {"btnEnvioSimplificado", "btnImprimirMDFe", "btnOpcoesMDFe"})
    EXPECT_FALSE(Filho<QToolButton>(b)->isEnabled()) << b;
  // Put back because the setting outlives the window and this test.
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
}

// One set of manifests is searched under several filters, each starting from the defaults, and the
// numbers found are compared as text.
TEST_F(Form_Cadastro_MDFeTest, TheListFiltersByNumberStatusAndTheLastDays) {
  const std::string e = std::to_string(empresa_);
  // Number, status and age in days. The ages straddle the default period: 2 days is inside it and
  // 10 days is not.
  for (const char* linha : {"1, 'A', 0", "2, 'C', 0", "3, 'N', 10", "4, 'E', 1", "5, 'G', 2"})
    Executa("INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_cd_serie, mdf_cd_nmdfe, mdf_fl_status, mdf_dt_dhemi) "
            "SELECT " + e + ", 2, 1, n, s, LOCALTIMESTAMP - d * interval '1 day' FROM (VALUES (" + linha +
            ")) v(n, s, d)");
  // Searches with the filters as they stand and joins the numbers in list order.
  auto numeros = [this] {
    Janela().Pesquisar();
    std::string r;
    for (Janela().cdsPesquisa.First(); !Janela().cdsPesquisa.Eof(); Janela().cdsPesquisa.Next())
      r += Janela().cdsPesquisa.FieldByName("NUMERO").AsString() + " ";
    return r;
  };
  struct Caso {
    const char* nome;
    std::function<void(TForm_Cadastro_MDFe&)> filtra;
    const char* numeros;
  };
  // Number 3 is ten days old, so it appears where the date is switched off or the number filter
  // rules. "Não Processado" finds both N and G, a manifest generated but not sent counting as not
  // processed.
  const std::vector<Caso> casos = {
      {"the last two days and today", [](TForm_Cadastro_MDFe&) {}, "1 2 4 5 "},
      {"authorised", [](TForm_Cadastro_MDFe& j) { j.StatusFiltro()->setCurrentText("Autorizado"); }, "1 "},
      {"not processed, any date",
       [](TForm_Cadastro_MDFe& j) {
         j.StatusFiltro()->setCurrentText("Não Processado");
         j.FiltroData()->setChecked(false);
       },
       "3 5 "},
      {"closed", [](TForm_Cadastro_MDFe& j) { j.StatusFiltro()->setCurrentText("Encerrado"); }, "4 "},
      {"a number alone, whatever its date", [](TForm_Cadastro_MDFe& j) {
         j.FiltroNumero()->setChecked(true);
         j.NumeroFiltro()->setText("3");
       },
       "3 "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Back to the defaults before each case, or the filter set by the one before would still
    // apply.
    Janela().IniciaFiltros();
    c.filtra(Janela());
    EXPECT_EQ(numeros(), c.numeros);
  }
  Janela().IniciaFiltros();
  Janela().FiltroNumero()->setChecked(true);
  EXPECT_FALSE(Janela().StatusFiltro()->isEnabled());
  Janela().NumeroFiltro()->clear();
  ui_->clear();
  // The window tells the user and then aborts the search by an exception that carries no message
  // of its own; the text is checked apart.
  EXPECT_THROW(Janela().Pesquisar(), qv::core::SilentAbort);
  // Compared whole, so a second message would show.
  EXPECT_EQ(Textos(), "Preenchimento do Número da Nota obrigatório!\n");
}

// Takes two manifests through their ends: the first is printed, closed and saved as XML, the
// second cancelled and saved as the printout of its event.
TEST_F(Form_Cadastro_MDFeTest, AnAuthorisedManifestIsPrintedClosedAndAnotherCancelledWithItsEventPrinted) {
  const std::string chave = EnviadoPelaJanela(true);
  ASSERT_EQ(chave.size(), 44u) << Textos();
  const auto codigo = Janela().cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const fs::path pasta = con_->root / "pdf-mdfe";
  fs::create_directories(pasta);
  // TMDFeUtils is used without the window here; the folder is handed over with its slash at the
  // end, and the name of the file written comes back.
  const std::string pdf = TMDFeUtils(false).ExportarPDF(codigo, pasta.string() + "/");
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  // The PDF is read back as text to see what is printed: the plate with its dash, the CPF with its
  // mask and the NF-e key in groups of four.
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  for (const char* parte : {"ABC-1D23 - SP", "123.456.789-09", "JOAO DA ESTRADA", "SEGURADORA BOA",
                            "4126 1204 2520 1100 0110 5500 1000 0004 5610 0000 4564"})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  // Rendered at 300 dots per inch so that the bars can be read; the tool adds "-1.png" for the
  // first page.
  const QString png = QString::fromStdString((pasta / "damdfe").string());
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf), png});
  const std::string codigos = Roda("zbarimg", {"--raw", "-q", png + "-1.png"});
  EXPECT_NE(codigos.find(chave), std::string::npos) << "the Code 128 of the key: " << codigos;
  // The QR code holds an address with chMDFe= before the key, which tells it from the bare key of
  // the bar code.
  EXPECT_NE(codigos.find("chMDFe=" + chave), std::string::npos) << "the QR code's address: " << codigos;

  // The yes to the closing question is queued before the click that asks it.
  ui_->answer(true);
  Clica("btnEncerrar");
  EXPECT_EQ(StatusNaLista(), "Encerrado") << Textos();
  // The authority's own record: 132 is its code for a closed manifest, so the list did not change
  // alone.
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 132);
  // Printed from the list: a closed manifest gives its DAMDFE and its closing's printout.
  std::vector<std::string> impressos;
  // Printing is diverted into a list of file names, so no printer is needed and the number of
  // printouts can be counted.
  TMDFeUtils::SetDestinoImpressao([&impressos](const std::string& f) { impressos.push_back(f); },
                                  (pasta / "impressos").string() + "/");
  fs::create_directories(pasta / "impressos");
  Clica("btnImprimirMDFe");
  // Undone before the assertion: a failure there leaves the test, and the diversion would go on
  // holding a reference to a list that is gone.
  TMDFeUtils::SetDestinoImpressao({}, {});
  ASSERT_EQ(impressos.size(), 2u) << Textos();
  EXPECT_NE(Roda("pdftotext", {"-layout", QString::fromStdString(impressos[0]), "-"}).find("JOAO DA ESTRADA"),
            std::string::npos);
  // The second printout is named after the event, so it is the closing's and not another copy of
  // the manifest.
  EXPECT_NE(impressos[1].find("procEventoMDFe.pdf"), std::string::npos) << impressos[1];
  // Saved into the folder the user picks, who is then asked about opening it.
  auto salva = [this](const char* botao, const fs::path& destino) {
    fs::create_directories(destino);
    // Runs inside the folder dialog. The path is copied, since the timer may still be pending when
    // this call has returned.
    QTimer::singleShot(0, [destino] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // Returning quietly covers the case where nothing is offered, as with the XML of a cancelled
      // manifest below.
      if (!d) return;
      // The dialog is moved to the parent folder first, and then the target is selected in it.
      d->setDirectory(QString::fromStdString(destino.parent_path().string()));
      d->selectFile(QString::fromStdString(destino.string()));
      // QFileDialog keeps accept protected while QDialog has it public; the cast gets at it, and
      // the virtual call still runs the file dialog's own version.
      static_cast<QDialog*>(d)->accept();
    });
    ui_->clear();
    // No to opening the folder, which would start a program outside the test.
    ui_->answer(false);
    Clica(botao);
    return Textos();
  };
  const fs::path xmls = pasta / "xmls";
  // The message repeats the folder with its slash, so the path the user reads is where the file
  // went.
  EXPECT_EQ(salva("btnSalvarXML", xmls),
            "Salvo com sucesso na pasta:\r\n" + xmls.string() + "/\r\nDeseja abrir a pasta do arquivo?\n");
  // The file is named by the manifest's key, which makes it findable without opening it.
  std::ifstream gravado(xmls / (chave + "-mdfe.xml"));
  const std::string conteudo((std::istreambuf_iterator<char>(gravado)), std::istreambuf_iterator<char>());
  EXPECT_NE(conteudo.find("<chMDFe>" + chave + "</chMDFe>"), std::string::npos) << conteudo.substr(0, 300);

  // False, as the numbering was settled by the first manifest.
  const std::string outra = EnviadoPelaJanela(false);
  ASSERT_EQ(outra.size(), 44u) << Textos();
  ASSERT_NE(outra, chave);
  // Two answers for two prompts: a yes to the question and a text for the reason.
  ui_->answer(true);
  ui_->answerText("CARGA DEVOLVIDA AO REMETENTE");
  Clica("btnCancelarMDFe");
  EXPECT_EQ(StatusNaLista(), "Cancelado") << Textos();
  // 101 is the authority's code for a cancelled manifest.
  EXPECT_EQ(Sefaz().mdfe.situacao(outra), 101);
  // A cancelled manifest's PDF is its cancellation's; its XML is not offered.
  const fs::path pdfs = pasta / "pdfs";
  EXPECT_NE(salva("btnSalvarPDF", pdfs).find("Salvo com sucesso na pasta:"), std::string::npos);
  // The folder is walked because the file's full name is not returned through the window; the
  // event's ending is enough to know it.
  bool eventoSalvo = false;
  for (const auto& f : fs::directory_iterator(pdfs))
    eventoSalvo = eventoSalvo || f.path().string().find("procEventoMDFe.pdf") != std::string::npos;
  EXPECT_TRUE(eventoSalvo);
  // No text means no folder was asked for and nothing was saved.
  EXPECT_EQ(salva("btnSalvarXML", pasta / "nada"), "");
  const auto cancelado = Janela().cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string evento = TMDFeUtils(false).ExportarPDFEvento(cancelado, pasta.string() + "/");
  ASSERT_TRUE(fs::exists(evento)) << evento;
  const std::string textoEvento = Roda("pdftotext", {"-layout", QString::fromStdString(evento), "-"});
  // The reason typed by the user is printed, so the document is made from the event and not from
  // the manifest.
  EXPECT_NE(textoEvento.find("CARGA DEVOLVIDA AO REMETENTE"), std::string::npos) << textoEvento;
}

// "Enviar Email" proposes the first driver's address and mails the manifest's XML and DAMDFE, a
// cancelled one as its cancellation; "Enviar Email (Vários XMLs)" lists the authorised and closed
// manifests with their ticks, and one mail carries every ticked one's XML, kept in the XML folder.
// More manifests than a page: the list shows 500 by number and counts them all; "Mais MDF-e" reads
// on after the last one read; "Marcar Todos" marks the whole search, the pages not read yet too,
// each manifest once and in number order.
TEST_F(Form_Cadastro_MDFeTest, MoreManifestsThanAPageAreReadAPageAtATimeAndAllMarksTheWholeSearch) {
  const std::string e = std::to_string(empresa_);
  // Numbers are inserted from 1203 down to 1, the reverse of the order expected, so a list ordered
  // by key or by arrival would fail.
  Executa("INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_cd_serie, mdf_cd_nmdfe, mdf_fl_status, mdf_dt_dhemi) "
          "SELECT " + e + ", 2, 1, 1204 - g, 'A', LOCALTIMESTAMP FROM generate_series(1, 1203) g");
  auto& j = Janela();
  j.Pesquisar();
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 500);
  // The first figure is what was read and the second what the search found, with the thousands
  // separated.
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 500 de 1.203 MDF-e");
  auto* mais = j.findChild<QPushButton*>(QStringLiteral("btnMaisMDFe"));
  ASSERT_NE(mais, nullptr);
  // The second page is added to the first and does not replace it: 500 and 500 make 1000.
  mais->click();
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1000);
  // With 1000 rows read, marking must first bring the 203 that are left, or they would go unmarked
  // without the user knowing.
  j.MarcaTodos(true);
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1203);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 1.203 de 1.203 MDF-e");
  // Nothing is left to read, so the button is off.
  EXPECT_FALSE(mais->isEnabled());
  std::vector<std::int64_t> lidos, esperado;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
    // Numbers and ticks are gathered in one pass; the comparison with 1 to 1203 then catches a
    // gap, a repeat and a wrong order alike.
    lidos.push_back(j.cdsPesquisa.FieldByName("NUMERO").AsInteger());
    EXPECT_TRUE(j.cdsPesquisa.FieldByName("MARCADO").AsBoolean());
  }
  for (int n = 1; n <= 1203; ++n) esperado.push_back(n);
  EXPECT_EQ(lidos, esperado);

  // Scrolled rather than asked, on the window at the small screen's size: each time the bar
  // reaches the list's end one page more is read, and none once the search is read whole.
  j.resize(1024, 640);
  j.show();
  // A new search starts again from one page, whatever had been read before.
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 500);
  // Three scrolls to the end: 500 becomes 1000, then 1203, and the third brings nothing more.
  EXPECT_EQ(qvtest::LinhasAoRolar(*j.Grid(), 3, [&j] { return j.cdsPesquisa.RecordCount(); }),
            (std::vector<int>{1000, 1203, 1203}));
  lidos.clear();
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
    lidos.push_back(j.cdsPesquisa.FieldByName("NUMERO").AsInteger());
  EXPECT_EQ(lidos, esperado) << "every manifest once, in number order";
}

// Sends mail to a local server that keeps what it receives: one manifest, a cancelled one, several
// in a single mail, and one the server is no longer there to take.
TEST_F(Form_Cadastro_MDFeTest, AManifestIsMailedAloneOrWithOthersAsOneMailOfTheirXMLs) {
  const std::string caixa = (con_->root / "caixa-mdfe").string();
  qvfakes::FakeSmtp smtp(caixa);
  qvnettest::ContaEmailLocal(smtp.start(), "mdfe@empresa.test");
  // Takes the company's account away on leaving, after a failed assertion too, so later tests do
  // not mail through a server that is gone.
  const std::shared_ptr<void> semConta(nullptr, [](void*) { qv::core::SetContaEmailEmpresa({}); });
  auto mensagem = [&](std::size_t i) {
    const auto m = smtp.messages();
    // An index past the end gives an empty text, so a missing mail fails the search that follows
    // and does not read outside the list.
    return i < m.size() ? qv::text::LeArquivo(m[i]).value_or("") : std::string();
  };
  auto envia = [this](const char* botao, const char* destino) {
    ui_->clear();
    // A null address queues no answer, which stands for the user giving the box up.
    if (destino) ui_->answerText(QString::fromLatin1(destino));
    Clica(botao);
    return Textos();
  };

  const std::string primeira = EnviadoPelaJanela(true);
  ASSERT_EQ(primeira.size(), 44u) << Textos();
  // The address is written after the manifest was sent, so the proposal below shows it is read
  // from the register at mailing time and not from the manifest.
  Executa("UPDATE pessoa SET pes_ds_email = 'joao@estrada.test' WHERE pes_cd_pessoa = " + motorista_.AsString());
  EXPECT_NE(envia("btnEnviarEmail", "frete@cliente.test").find("Email enviado com sucesso!"), std::string::npos)
      << Textos();
  // One question and no more; its proposed text is checked apart from the address actually typed.
  ASSERT_EQ(ui_->inputs().size(), 1u);
  EXPECT_EQ(ui_->inputs()[0].proposto.toStdString(), "joao@estrada.test") << "the first driver's address";
  ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
  const std::string eml = mensagem(0);
  // The subject has the key right after "MDF-e" with no space between them, and the mail goes to
  // the typed address and not to the proposed one.
  for (const std::string parte : {std::string("RCPT TO:<frete@cliente.test>"), "Subject: Envio de MDF-e" + primeira,
                                  primeira + "-mdfe.xml", std::string(".pdf")})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  EXPECT_EQ(envia("btnEnviarEmail", nullptr), "") << "the address box given up";
  // Still one message: giving up the address sends nothing.
  EXPECT_EQ(smtp.messages().size(), 1u);
  ui_->answer(true);
  Clica("btnEncerrar");
  ASSERT_EQ(StatusNaLista(), "Encerrado") << Textos();

  const std::string cancelada = EnviadoPelaJanela(false);
  ui_->answer(true);
  ui_->answerText("CARGA DEVOLVIDA AO REMETENTE");
  Clica("btnCancelarMDFe");
  ASSERT_EQ(StatusNaLista(), "Cancelado") << Textos();
  // Read into an object of its own to compare the mail's body with the record's fields, without
  // using the window.
  auto m = std::make_unique<TMDFe>();
  ASSERT_TRUE(m->Read(Janela().cdsPesquisa.FieldByName("CODIGO").AsString()));
  envia("btnEnviarEmail", "frete@cliente.test");
  ASSERT_EQ(smtp.messages().size(), 2u) << Textos();
  EXPECT_NE(mensagem(1).find(cancelada + "-procEventoMDFe.xml"), std::string::npos) << "mailed as its cancellation";
  // The authorised XML is left out, since sending it would present the manifest as still valid.
  EXPECT_EQ(mensagem(1).find(cancelada + "-mdfe.xml"), std::string::npos);
  // The cancelled manifest's body still tells its number, emission and key, and the PDF it carries.
  std::string corpo;
  // The body comes as separate lines and is joined, so a piece is found wherever it stands.
  for (const auto& l : TMDFeUtils::CorpoEmail(*m)) corpo += l;
  for (const std::string parte :
       {"Número da MDF-e: <b>" + m->GetCampo("NUMERO").AsString() + "</b>",
        "Data de Emissão: <b>" + m->GetCampo("DATAHORAEMISSAO").AsString() + "</b>", "<b>" + cancelada + "</b>",
        std::string("formato de arquivo PDF")})
    EXPECT_NE(corpo.find(parte), std::string::npos) << parte << "\n" << corpo;

  const std::string terceira = EnviadoPelaJanela(false);
  ASSERT_EQ(terceira.size(), 44u) << Textos();
  Clica("btnEnviarEmailVarios");
  ASSERT_TRUE(Janela().EmModoEnvioEmail());
  // The ordinary toolbar gives way to the one for mailing, so the other actions are out of reach
  // while rows are being ticked.
  EXPECT_TRUE(Filho<QWidget>("dxBarManager1Bar1")->isHidden());
  EXPECT_FALSE(Filho<QWidget>("dxBarManager1Bar5")->isHidden());
  EXPECT_EQ(Numeros(Janela().cdsPesquisa, "CHAVEACESSO"), primeira + " " + terceira + " ")
      << "the closed and the authorised one, not the cancelled";
  Janela().cdsPesquisa.First();
  // The space goes to the grid with the cursor on the first row; ticking and moving on lets a user
  // go down the list with one key.
  QTest::keyClick(Janela().Grid(), Qt::Key_Space);
  EXPECT_EQ(Janela().cdsPesquisa.RecNo(), 2) << "the space moves on to the next row";
  Janela().cdsPesquisa.First();
  EXPECT_TRUE(Janela().cdsPesquisa.FieldByName("MARCADO").AsBoolean()) << "the space ticks the row";
  Janela().cdsPesquisa.Next();
  EXPECT_FALSE(Janela().cdsPesquisa.FieldByName("MARCADO").AsBoolean());
  // Brought back to no tick, to see the refusal first.
  Clica("btnDesmarcarTodos");
  EXPECT_NE(envia("btnEmailEnviar", "frete@cliente.test").find("É necessário selecionar ao menos um MDF-e"),
            std::string::npos);
  // The refusal keeps the mode, so the user can tick and press again.
  EXPECT_TRUE(Janela().EmModoEnvioEmail());
  Clica("btnMarcarTodos");
  EXPECT_NE(envia("btnEmailEnviar", "frete@cliente.test").find("Email enviado com Sucesso!"), std::string::npos)
      << Textos();
  ASSERT_EQ(smtp.messages().size(), 3u);
  const std::string varios = mensagem(2);
  const auto assunto = varios.find("Subject: Envio de MDF-e");
  ASSERT_NE(assunto, std::string::npos);
  // The fixed part of the subject is 23 characters long, so this looks at what comes right after
  // it, where a single manifest has its key.
  EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(varios[assunto + 23]))) << "no key in the subject";
  for (const auto& chave : {primeira, terceira}) {
    EXPECT_NE(varios.find(chave + "-mdfe.xml"), std::string::npos) << chave;
    // Attaching is not enough: each XML must also be left in the installation's folder under its
    // key.
    EXPECT_TRUE(fs::exists(qv::os::InstallRoot::DFe() / "MDFe" / "XML" / (chave + "-mdfe.xml"))) << chave;
  }
  EXPECT_FALSE(Janela().EmModoEnvioEmail()) << "a mail sent ends the mode";
  EXPECT_FALSE(Filho<QWidget>("dxBarManager1Bar1")->isHidden());
  EXPECT_TRUE(Filho<QWidget>("dxBarManager1Bar5")->isHidden());
  // The cancelled manifest counts again among the three, so the filter of the mailing mode was
  // lifted.
  EXPECT_EQ(Janela().cdsPesquisa.RecordCount(), 3) << "the ordinary list back";

  // A mail server that does not answer is told, not taken for a mail sent.
  smtp.stop();
  // The last row is an authorised manifest that could be mailed, so the stopped server is the one
  // reason for the failure.
  Janela().cdsPesquisa.Last();
  EXPECT_NE(envia("btnEnviarEmail", "frete@cliente.test").find("Não foi possível enviar o email para frete@cliente.test"),
            std::string::npos)
      << Textos();
}

// Five NF-e of known age and use are searched under the picker's filters; then the window takes
// them from the picker, alone, all at once, twice and not at all.
TEST_F(Form_Cadastro_MDFeTest, ThePickerListsTheCompanysNFeAndTheManifestCarriesTheTickedOnesOnce) {
  // Ages of 0, 10 and 40 days set 3 outside the fifteen-day period; 4 and 5 are new and differ by
  // the manifest that carries them.
  NFe(1, 0);
  NFe(2, 10);
  NFe(3, 40);
  NFe(4, 0);
  NFe(5, 0);
  Carrega("C", 4);  // only a cancelled manifest carries it: free again
  // An authorised manifest holds its NF-e, so 5 is the one hidden by "not carried".
  Carrega("A", 5);

  // Opened by itself, with no window around it, to read its initial state.
  TForm_Input_AdicionaNFeMDFe p;
  p.show();
  EXPECT_TRUE(p.FiltroPeriodo()->isChecked());
  EXPECT_TRUE(p.SomenteNaoEmitidas()->isChecked());
  EXPECT_EQ(p.Inicio()->date(), QDate::currentDate().addDays(-15));
  EXPECT_EQ(p.Fim()->date(), QDate::currentDate());
  EXPECT_FALSE(p.BotaoMarcarTodos()->isEnabled()) << "no search runs on show";
  ui_->clear();
  // With no search done there are no rows; each direction has a message of its own.
  p.MarcarTodos(true);
  p.MarcarTodos(false);
  EXPECT_EQ(Textos(), "Não há registro para seleção!\nNão há registro para remoção!\n");

  struct Caso {
    const char* nome;
    bool periodo, naoEmitidas;
    const char* numeros;
  };
  // Number 3 comes and goes with the period and number 5 with the not-carried box, so each case
  // moves one filter and shows its effect.
  for (const Caso& c : {Caso{"the last fifteen days, not carried", true, true, "1 2 4 "},
                        Caso{"any date, not carried", false, true, "1 2 3 4 "},
                        Caso{"the last fifteen days, carried or not", true, false, "1 2 4 5 "}}) {
    SCOPED_TRACE(c.nome);
    p.FiltroPeriodo()->setChecked(c.periodo);
    p.SomenteNaoEmitidas()->setChecked(c.naoEmitidas);
    p.Pesquisar();
    EXPECT_EQ(Numeros(p.cdsNFe, "NUMERONFE"), c.numeros);
    EXPECT_TRUE(p.BotaoMarcarTodos()->isEnabled());
    EXPECT_EQ(p.Inicio()->isEnabled(), c.periodo);
    // Unticking the period puts the start back to today, so the fifteen days are not kept behind
    // the disabled editor.
    if (!c.periodo) EXPECT_EQ(p.Inicio()->date(), QDate::currentDate());
  }
  EXPECT_TRUE(p.grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-seletor-nfe.png")));
  // Rows but none ticked: a warning, and the picker stays open.
  ui_->clear();
  p.Exportar();
  EXPECT_EQ(Textos(), "Nenhuma NF-e filtrada ou selecionada!\n");
  // This flag is how the window knows whether to take the rows, so it stays down after the
  // warning.
  EXPECT_FALSE(p.ExportaDados);
  EXPECT_TRUE(p.isVisible());

  // Through the window the space bar ticks the first row, and the manifest is sent carrying it.
  NovoNaJanela(false, false);
  // No numbering dialog is awaited for this manifest, as those written by Carrega came before it.
  PeloSeletor([](TForm_Input_AdicionaNFeMDFe& s) {
    s.Pesquisar();
    s.Grade()->setFocus();
    // The current index decides which row the space acts on, so it is set and not left to the
    // search.
    s.Grade()->setCurrentIndex(s.Grade()->model()->index(0, 0));
    QTest::keyClick(s.Grade(), Qt::Key_Space);
    EXPECT_EQ(s.cdsNFe.RecNo(), 2) << "the next row becomes current";
    // Export closes the picker; rows not ticked stay behind.
    s.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
  });
  auto chaves = [this] {
    auto& nfes = Janela().cdsNFe;
    std::string r;
    // EMISSAO 1 marks the company's own NF-e, which are the ones the picker brings.
    for (nfes.First(); !nfes.Eof(); nfes.Next())
      if (nfes.FieldByName("EMISSAO").AsInteger() == 1) r += nfes.FieldByName("CHAVENFE").AsString() + " ";
    return r;
  };
  EXPECT_EQ(chaves(), ChaveNFe(1) + " ");
  MotoristaNaJanela();
  ui_->clear();
  Clica("btnSalvar");
  Janela().Pesquisar();
  Janela().cdsPesquisa.Last();
  // Sent to the authority, because that is what makes the NF-e carried for the next search.
  Clica("btnEnvioSimplificado");
  EXPECT_EQ(StatusNaLista(), "Autorizado") << Textos();
  const std::string xml = Valor("SELECT mdf_tx_xml FROM mdfe WHERE mdf_cd_mdf = " +
                                Janela().cdsPesquisa.FieldByName("CODIGO").AsString());
  EXPECT_NE(xml.find("<chNFe>" + ChaveNFe(1) + "</chNFe>"), std::string::npos) << xml;

  // The next manifest is no longer offered the one now carried; ticking all twice takes each once,
  // and a cancelled picker adds nothing.
  NovoNaJanela(false, false);
  PeloSeletor([](TForm_Input_AdicionaNFeMDFe& s) {
    s.Pesquisar();
    // Number 1 now travels in the manifest just sent and 3 is too old, which leaves 2 and 4.
    EXPECT_EQ(Numeros(s.cdsNFe, "NUMERONFE"), "2 4 ");
    s.findChild<QPushButton*>(QStringLiteral("btnMarcarTodos"))->click();
    s.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
  });
  // With the filter off the list is 1, 2, 4 and 5, and every row is ticked; 2 and 4 are in the
  // manifest already and must not come twice.
  PeloSeletor([](TForm_Input_AdicionaNFeMDFe& s) {
    s.SomenteNaoEmitidas()->setChecked(false);
    s.Pesquisar();
    s.findChild<QPushButton*>(QStringLiteral("btnMarcarTodos"))->click();
    s.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
  });
  // Rows ticked and then cancelled: the ticks are not what carries the rows over.
  PeloSeletor([](TForm_Input_AdicionaNFeMDFe& s) {
    s.Pesquisar();
    s.findChild<QPushButton*>(QStringLiteral("btnMarcarTodos"))->click();
    s.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  // The order tells the story: 2 and 4 from the first round, then 1 and 5 as the only new ones of
  // the second.
  EXPECT_EQ(chaves(), ChaveNFe(2) + " " + ChaveNFe(4) + " " + ChaveNFe(1) + " " + ChaveNFe(5) + " ");
}

// A second NF-e makes the product compulsory. The test goes through the box that shows it, the
// minimum description and the places of a lotação before the save is accepted.
TEST_F(Form_Cadastro_MDFeTest, AManifestOfSeveralNFeIsSavedAndSentWithItsPredominantProduct) {
  NovoNaJanela();
  EXPECT_EQ(NFeDeTerceiros("41261204252011000110550010000004571000004570"), "");
  MotoristaNaJanela();
  const std::string e = std::to_string(empresa_);
  // The title of the page on show, to see where a refused save takes the user.
  auto pagina = [this] {
    return Janela().PaginasDados()->tabText(Janela().PaginasDados()->currentIndex()).toStdString();
  };
  // Two NF-e need the product; the page shows it, and nothing is written.
  EXPECT_EQ(Aperta("btnSalvar"), "Favor informar o tipo de carga\r\nFavor informar o produto predominante\r\n\n");
  // The page opens even though own cargo hides the product's group, so the user lands beside the
  // box that brings it back.
  EXPECT_EQ(pagina(), "Produto Predominante");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "0");
  // Own cargo leaves the product out until the box is ticked; with no CT-e that makes a lotação.
  EXPECT_TRUE(Filho<QGroupBox>("gbProdutoPredominante")->isHidden());
  EXPECT_EQ(Filho<QCheckBox>("cbProdutoPredominante")->text().toStdString(), "Incluir Produto Predominante");
  // Ticking the box shows the group and, with no CT-e listed, sets the lotação to yes.
  Filho<QCheckBox>("cbProdutoPredominante")->click();
  EXPECT_FALSE(Filho<QGroupBox>("gbProdutoPredominante")->isHidden());
  EXPECT_TRUE(Janela().LotacaoSim()->isChecked());
  Janela().LotacaoNao()->click();
  // The places belong to a lotação, so a no hides their group.
  EXPECT_TRUE(Filho<QGroupBox>("gbCarregamentoLotacao")->isHidden());

  // The layout's twelve kinds of cargo (the MDF-e's technical note 2025.001 v1.03 added 12, granel
  // pressurizada).
  ASSERT_EQ(Filho<QComboBox>("lcbTipoCarga")->count(), 12);
  EXPECT_EQ(Filho<QComboBox>("lcbTipoCarga")->itemText(11).toStdString(), "Granel pressurizada");
  Escolhe("lcbTipoCarga", "Carga Geral");
  // Four letters and a space: short of six characters whether or not the space counts.
  Digita("edtDescricaoProduto", QStringLiteral("CAFE "));
  const std::string cabeca =
      "Dados do Produto Predominante. Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r";
  // The line ends in its own break, and the record of messages adds one more after each message.
  EXPECT_EQ(Aperta("btnSalvar"), cabeca + " - Descrição do Produto (Mínimo 6 dígitos). \r\n\n");
  // The accent is kept on purpose: it is stored as typed and dropped in the XML, which both
  // comparisons below show.
  Digita("edtDescricaoProduto", QStringLiteral("CAFÉ TORRADO"));
  Digita("edtbtnNcmProduto", QStringLiteral("09012100"));

  // A lotação asks for both places; "Não" hides them and forgets what was typed.
  Janela().LotacaoSim()->click();
  EXPECT_FALSE(Filho<QGroupBox>("gbCarregamentoLotacao")->isHidden());
  Digita("edtCEPCARREGAMENTO", QStringLiteral("01310100"));
  Janela().LotacaoNao()->click();
  EXPECT_TRUE(Filho<QGroupBox>("gbDescarregamentoLotacao")->isHidden());
  // Hiding the field is not enough; the value must go too, or a CEP the user can no longer see
  // would be saved.
  EXPECT_TRUE(Janela().cdsProdPredominante.FieldByName("CEPCARREGAMENTO").IsNull());
  Janela().LotacaoSim()->click();
  Digita("edtCEPCARREGAMENTO", QStringLiteral("01310100"));
  EXPECT_EQ(Aperta("btnSalvar"), cabeca + " - Preencha o CEP ou Latitude e Longitude de Descarregamento do MDF-e. \r\n\n");
  Digita("edtCEPDESCARREGAMENTO", QStringLiteral("80010000"));
  // Unticking the box while editing hides the group; the product is still asked for two NF-e.
  Filho<QCheckBox>("cbProdutoPredominante")->click();
  EXPECT_TRUE(Filho<QGroupBox>("gbProdutoPredominante")->isHidden());
  Filho<QCheckBox>("cbProdutoPredominante")->click();
  // Ticked again, the group is back and the save below still finds the product typed before.
  EXPECT_FALSE(Filho<QGroupBox>("gbProdutoPredominante")->isHidden());
  EXPECT_TRUE(Janela().LotacaoSim()->isChecked()) << "no CT-e: the box sets a lotação";
  Janela().show();
  // The product's page is the last one, so it is reached by the count.
  Janela().PaginasDados()->setCurrentIndex(Janela().PaginasDados()->count() - 1);
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-produto-predominante.png")));

  EXPECT_EQ(Aperta("btnSalvar"), "");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "1");
  EXPECT_EQ(Conta("mdfe_nfe", "mde_cd_mdfe"), "2");
  // Cargo type 5 is "Carga Geral", and both CEPs are there, the loading one having been typed
  // again after the no that cleared it.
  EXPECT_EQ(Valor("SELECT mpp_cd_tipo_carga || '/' || mpp_ds_descricao_produto || '/' || mpp_ds_ncm || '/' || "
                  "mpp_fl_lotacao || '/' || mpp_ds_cep_local_carregamento || '/' || mpp_ds_cep_local_descarregamento "
                  "FROM mdfe_produto_predominante WHERE mpp_cd_mdfe IN (SELECT mdf_cd_mdf FROM mdfe WHERE "
                  "mdf_cd_empresa = " + e + ")"),
            "5/CAFÉ TORRADO/09012100/S/01310100/80010000");

  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  // In the XML the type has two digits and the accent is gone: 5 becomes 05 and CAFÉ becomes CAFE.
  // The product comes as one unbroken piece, so its order is checked as well.
  for (const char* trecho : {"<chNFe>41261204252011000110550010000004571000004570</chNFe>",
                             "<prodPred><tpCarga>05</tpCarga><xProd>CAFE TORRADO</xProd><NCM>09012100</NCM>"
                             "<infLotacao><infLocalCarrega><CEP>01310100</CEP></infLocalCarrega><infLocalDescarrega>"
                             "<CEP>80010000</CEP></infLocalDescarrega></infLotacao></prodPred>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
}

// Builds a payment group with its component and instalment, tries the refusals of each, then the
// toll vouchers, and finds the whole in the XML sent.
TEST_F(Form_Cadastro_MDFeTest, TheFreightPaymentAndTheTollVouchersTypedOnTheirPagesTravelInTheManifest) {
  NovoNaJanela();
  MotoristaNaJanela();
  // The page is found by its title, as its position depends on the pages before it.
  for (int i = 0; i < Janela().PaginasDados()->count(); ++i)
    if (Janela().PaginasDados()->tabText(i) == QStringLiteral("Forma Pagamento Frete"))
      Janela().PaginasDados()->setCurrentIndex(i);
  // The opening sentence the checks share, so that each expectation shows just its title and
  // lines.
  auto cabeca = [](const char* titulo) {
    return std::string(titulo) + ". Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r";
  };
  Clica("btnAdicionarFormaPagamentoFrete");
  EXPECT_FALSE(Filho<QWidget>("gbDadosFormaPagamentoFrete")->isHidden());
  EXPECT_TRUE(Filho<QWidget>("edtCpfRespPagFrete")->isHidden()) << "a company pays: its CNPJ only";
  Digita("edtbtnNomeRespPagamentoFrete", QStringLiteral("CONTRATANTE SA"));
  Digita("edtCnpjRespPagFrete", QStringLiteral("11.444.777/0001-61"));
  // Name and CNPJ are filled and the pix is blank, so the missing component is the one line left.
  EXPECT_EQ(Aperta("btnGravarFormaPagamentoFrete"),
            cabeca("Forma de Pagamento Frete") + " - Componente de Pagamento. \r\n\n");

  Clica("btnAdicionarComponentePagamento");
  // "Outros" is type 99, the one that must be described, which the refusal below shows.
  Escolhe("lcbTipoComponente", "Outros");
  Digita("edtValorComponente", QStringLiteral("3000,00"));
  Digita("edtValorContrato", QStringLiteral("3000,00"));
  EXPECT_EQ(Aperta("btnGravarComponentePagamento"),
            cabeca("Componente Forma de Pagamento Frete") + " - Descrição do Componente. \r\n\n");
  Digita("edtDescricaoComponente", QStringLiteral("FRETE"));
  Escolhe("rgTipoPagamentoComponente", "A prazo");
  // Paying in instalments is what opens the advance for typing.
  EXPECT_FALSE(Filho<QLineEdit>("edtValorAdiantamento")->isReadOnly());
  // The figures fit together: 1000 in advance and one instalment of 2000 make the contract's 3000.
  Digita("edtValorAdiantamento", QStringLiteral("1000,00"));
  EXPECT_EQ(Aperta("btnGravarComponentePagamento"), "");

  Clica("btnAdicionarPrazoPagamento");
  // One day late, so the days until it is due are -1 and the date is refused.
  Filho<QDateEdit>("edtVencimentoParcela")->setDate(QDate::currentDate().addDays(-1));
  Digita("edtValorParcela", QStringLiteral("2000,00"));
  EXPECT_EQ(Aperta("btnGravarPrazoPagamento"),
            cabeca("Dados do Prazo de Pagamento") + " - Vencimento da Parcela. \r\n\n");
  Filho<QDateEdit>("edtVencimentoParcela")->setDate(QDate::currentDate());
  EXPECT_EQ(Aperta("btnGravarPrazoPagamento"), "") << "due today is taken";
  Digita("edtCnpjInstPagamento", QStringLiteral("11444777000161"));
  EXPECT_EQ(Aperta("btnGravarFormaPagamentoFrete"), "");
  // The three lists now hold one row each: the group, its component and its instalment were moved
  // to the manifest together.
  EXPECT_EQ(Janela().cdsFormaPagamentoFrete.RecordCount(), 1);
  EXPECT_EQ(Janela().cdsCompPagFrete.RecordCount(), 1);
  EXPECT_EQ(Janela().cdsPrazoPagamento.RecordCount(), 1);
  // Components are edited in a working copy that is emptied when the group is saved, so leftovers
  // cannot enter the next group.
  EXPECT_TRUE(Janela().cdsCompPagFreteEdicao.IsEmpty());

  // Changing the group and cancelling leaves its children as they were.
  Clica("btnAlterarFormaPagamentoFrete");
  // Opening the group fills the working copy with its component; the second one is then added
  // there and not to the manifest.
  EXPECT_EQ(Janela().cdsCompPagFreteEdicao.RecordCount(), 1);
  Clica("btnAdicionarComponentePagamento");
  Escolhe("lcbTipoComponente", "Vale Pedágio");
  Digita("edtValorComponente", QStringLiteral("50,00"));
  Digita("edtValorContrato", QStringLiteral("3000,00"));
  EXPECT_EQ(Aperta("btnGravarComponentePagamento"), "") << "another type needs no description";
  Janela().show();
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-pagamento-frete.png")));
  Clica("btnCancelarFormaPagamentoFrete");
  // The toll component accepted a moment ago is gone with the working copy, and the manifest still
  // has the first one.
  EXPECT_EQ(Janela().cdsCompPagFrete.RecordCount(), 1);
  EXPECT_TRUE(Janela().cdsCompPagFreteEdicao.IsEmpty());

  // Toll vouchers: each CNPJ checked in turn, the same voucher once.
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabValepedagio"));
  EXPECT_EQ(Janela().PaginasDados()->tabText(Janela().PaginasDados()->currentIndex()).toStdString(),
            "Vale Pedágio/Observações");
  // Fills the four fields and presses the add button; the number and value stay the same, which
  // makes the last call a repeat.
  auto vale = [this](const char* fornecedor, const char* responsavel) {
    Digita("edtCnpjFornecedorVale", QString::fromLatin1(fornecedor));
    Digita("edtCnpjResponsavelVale", QString::fromLatin1(responsavel));
    Digita("edtnumerovale", QStringLiteral("998877"));
    Digita("edtValorVale", QStringLiteral("85,40"));
    ui_->clear();
    Clica("btnAdicionarValePedagio");
    return Textos();
  };
  // The window points at a wrong field by giving it a style sheet; a field that is right has none.
  auto destacado = [this](const char* nome) { return !Filho<QLineEdit>(nome)->styleSheet().isEmpty(); };
  // The kinds the layout takes (NT 2025.001 v1.03: TAG and the reading of the plate; no more coupon or card).
  {
    QStringList tipos;
    for (int i = 0; i < Filho<QComboBox>("cbTipoValePedagio")->count(); ++i) tipos << Filho<QComboBox>("cbTipoValePedagio")->itemText(i);
    EXPECT_EQ(tipos.join('|').toStdString(), "Nenhum|TAG|Leitura de placa");
  }
  Filho<QComboBox>("cbTipoValePedagio")->setCurrentText(QStringLiteral("TAG"));
  // The supplier's check digits are wrong and the payer's are right, so the first field alone is
  // marked.
  vale("11.111.111/1111-11", "11.444.777/0001-61");
  EXPECT_TRUE(destacado("edtCnpjFornecedorVale"));
  EXPECT_FALSE(destacado("edtCnpjResponsavelVale"));
  // The mark on the supplier must go away once it is corrected, and the blank payer takes it.
  vale("04.252.011/0001-10", "");
  EXPECT_FALSE(destacado("edtCnpjFornecedorVale"));
  EXPECT_TRUE(destacado("edtCnpjResponsavelVale"));
  EXPECT_TRUE(Janela().cdsValePedagio.IsEmpty());
  EXPECT_EQ(vale("04.252.011/0001-10", "11.444.777/0001-61"), "");
  // Cleared after a voucher is taken, ready for the next.
  EXPECT_TRUE(Filho<QLineEdit>("edtCnpjFornecedorVale")->text().isEmpty());
  EXPECT_EQ(vale("04.252.011/0001-10", "11.444.777/0001-61"), "Este vale pedágio já foi lançado no MDF-e.\n");
  // The repeat was refused, so there is still one voucher.
  EXPECT_EQ(Janela().cdsValePedagio.RecordCount(), 1);
  Escolhe("lcbCategoriaCombinacaoVeicular", "Veículo Comercial 2 eixos");

  const std::string e = std::to_string(empresa_);
  EXPECT_EQ(Aperta("btnSalvar"), "");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "1");
  // Components and instalments hang from the payment group, so they are counted through its key.
  const std::string doPagamento = " IN (SELECT mfp_cd_forma_pag_frete FROM mdfe_forma_pagamento_frete WHERE mfp_cd_mdfe IN "
                                  "(SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + e + "))";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe_form_pag_frete_componente WHERE mff_cd_forma_pag_frete" + doPagamento), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe_forma_pagamento_prazo WHERE mfp_cd_forma_pag_frete" + doPagamento), "1");
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  // The instalment falls due today, so the date expected in the XML is worked out and not written
  // down.
  const std::string vence = QDate::currentDate().toString(Qt::ISODate).toStdString();
  // The codes are the stored forms of what was picked: 99 for "Outros", 1 for paying in
  // instalments, 001 for the first instalment, 01 for TAG and 02 for the two-axle category.
  for (const std::string& trecho :
       {std::string("<infPag><xNome>CONTRATANTE SA</xNome><CNPJ>11444777000161</CNPJ><Comp><tpComp>99</tpComp>"
                    "<vComp>3000.00</vComp><xComp>FRETE</xComp></Comp><vContrato>3000.00</vContrato><indPag>1</indPag>"
                    "<vAdiant>1000.00</vAdiant><infPrazo><nParcela>001</nParcela><dVenc>") + vence +
            "</dVenc><vParcela>2000.00</vParcela></infPrazo>",
        std::string("<infBanc><CNPJIPEF>11444777000161</CNPJIPEF></infBanc></infPag>"),
        std::string("<valePed><disp><CNPJForn>04252011000110</CNPJForn><CNPJPg>11444777000161</CNPJPg>"
                    "<nCompra>998877</nCompra><vValePed>85.40</vValePed><tpValePed>01</tpValePed></disp>"
                    "<categCombVeic>02</categCombVeic></valePed>")})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
}

// A carrier's manifest is filled from the company's CT-e with their units, seals and dangerous
// goods; one is removed from the middle, and the rest must keep their children, both in memory and
// in the tables.
TEST_F(Form_Cadastro_MDFeTest, ACarriersManifestTakesItsAuthorisedCTeWithUnitsSealsAndDangerousGoods) {
  // The company's authorised CT-e of these numbers, each carrying R$ 1.000,00 and 100 kg per number.
  auto chave = [](int numero) {
    // Built like an NF-e's key but with model 57, the CT-e's.
    const std::string corpo = "35261204252011000110570010" + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')).toStdString() +
                              "1" + QStringLiteral("%1").arg(80000 + numero, 8, 10, QLatin1Char('0')).toStdString();
    return corpo + std::to_string(qv::text::DigitoModulo11(corpo));
  };
  // Numbers 11 to 13 are worth 11000, 12000 and 13000, so any sum tells which CT-e are in it.
  for (int n : {11, 12, 13})
    qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct, cte_ds_chave, cte_fl_status, cte_cd_tpcte, "
                            "cte_cd_cminini, cte_cd_cmunfim, cte_vl_vcarga, cte_vl_qcarga) VALUES (" +
                                std::to_string(empresa_) + ", " + std::to_string(n) + ", '" + chave(n) + "', 'A', 0, "
                                "3550308, 4106902, " + std::to_string(n * 1000) + ", " + std::to_string(n * 100) + ")");
  NovoNaJanela(true, false);
  // The totals come from the CT-e once they are no longer typed.
  Filho<QCheckBox>("cbTotalizadorManual")->click();
  EXPECT_TRUE(Filho<QLineEdit>("edtValorCarga")->isReadOnly());
  // With the totals no longer typed, the 5000 entered before gives way to the sum of the CT-e,
  // which is zero while none is listed.
  EXPECT_EQ(Janela().cdsDados.FieldByName("VALORCARGA").AsCurrency(), qv::data::Currency());
  Escolhe("cmbTipoEmitente", "Transportadora");
  // A carrier always insures its cargo.
  Janela().cdsSeguro.First();
  Clica("btnAlterarSeguroMdfe");
  // The choice of no insurance is closed to a carrier, while the contracting party stays open.
  EXPECT_FALSE(Filho<QRadioButton>("rgResponsavelSeguroMdfe0")->isEnabled());
  EXPECT_TRUE(Filho<QRadioButton>("rgResponsavelSeguroMdfe2")->isEnabled());
  Clica("btnCancelarSeguroMdfe");
  MotoristaNaJanela();
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabdocumentos"));
  EXPECT_EQ(Filho<QTabWidget>("pcDocumentos")->currentWidget(), Filho<QWidget>("tabCTe")) << "a carrier lists CT-e";
  // Adds a row, types a number or a key and presses Enter; the row is left open for the caller to
  // fill, save or cancel.
  auto cte = [this](const char* numero) {
    Clica("btnAdicionarCte");
    Digita("edtCTeNumero", QString::fromLatin1(numero));
    ui_->clear();
    QTest::keyClick(Filho<QLineEdit>("edtCTeNumero"), Qt::Key_Return);
    return Textos();
  };
  // No CT-e chosen yet: no units nor goods, and no save.
  Clica("btnAdicionarCte");
  // Units and goods hang from a CT-e, so they are refused until the row has one.
  EXPECT_EQ(Aperta("btnAdicionarInfUniTransp"), "Insira um Cte para adicionar as Informações de Unidade de Transporte!\n");
  EXPECT_EQ(Aperta("btnAdicionarProdPerigosos"), "Insira um Cte para adicionar as Informações de Produtos Perigosos!\n");
  EXPECT_EQ(Aperta("btnGravarCte"), "Nenhum CT-e foi escolhido: informe o número ou a chave de um CT-e autorizado da "
                                    "empresa e tecle Enter, ou escolha-o na pesquisa.\n");
  EXPECT_FALSE(Filho<QLineEdit>("edtCTeNumero")->styleSheet().isEmpty()) << "the number is pointed at";
  Clica("btnCancelarCte");
  // A key typed where the number goes: the company's CT-e of that key, or a word on why not.
  std::string outra = chave(13);
  // One digit changed makes a key that none of the company's CT-e has; its length is still right,
  // so it is taken for a key and looked up.
  outra.replace(20, 1, "9");  // another issuer's CT-e
  EXPECT_EQ(cte(outra.c_str()), "Nenhum CT-e autorizado desta empresa tem a chave " + outra +
                                    ".\r\nO MDF-e da empresa lista os CT-e que ela emitiu: informe o número de um "
                                    "deles ou escolha-o na pesquisa.\n");
  Clica("btnCancelarCte");
  // Ten digits are too many for a number and too few for a key, so nothing is looked up.
  EXPECT_EQ(cte("1234567890"), "Número de CT-e inválido: informe o número (até 9 dígitos) ou a chave de acesso (44 "
                               "dígitos).\n");
  Clica("btnCancelarCte");
  EXPECT_EQ(cte(chave(13).c_str()), "");
  // The key leads to the same CT-e that its number would.
  EXPECT_EQ(Janela().cdsCTe.FieldByName("NUMEROCTE").AsString(), "13");
  // Cancelled so that the list is still empty when number 11 comes as the first.
  Clica("btnCancelarCte");

  EXPECT_EQ(cte("11"), "");
  EXPECT_EQ(Janela().cdsCTe.FieldByName("CHAVECTE").AsString(), chave(11));
  Clica("btnAdicionarInfUniTransp");
  // Nothing filled in yet, so the unit is refused as a whole.
  EXPECT_EQ(Aperta("btnGravarInfUniTransp"), "Preencha todos os dados para poder gravar as Inf. Unidade Transporte!\n");
  Escolhe("lcbTipoUnidadeTransporte", "Rodoviário Reboque");
  Digita("edtIndicadorUnidTransp", QStringLiteral("XYZ9876"));
  Clica("btnAdicionarLacreUnidTransp");
  EXPECT_EQ(Aperta("btnGravarLacreUnidTransp"), "Preencha o lacre para continuar!\n");
  Digita("edtNumeroLacre", QStringLiteral("LAC-1"));
  // The seal is saved inside the open unit, and the unit after it inside the open CT-e: each level
  // is closed before the one that holds it.
  EXPECT_EQ(Aperta("btnGravarLacreUnidTransp"), "");
  EXPECT_EQ(Aperta("btnGravarInfUniTransp"), "");
  Clica("btnAdicionarProdPerigosos");
  Digita("edtNUMEROONU", QStringLiteral("1203"));
  // Goods need the ONU number and the total quantity; with the number alone the row stays open.
  EXPECT_EQ(Aperta("btnGravarProdPerigosos"), "Preencha número ONU e a quantidade total produto!\n");
  Digita("edtQUANTTOTALPROD", QStringLiteral("200 L"));
  Digita("edtNOMEPRODEMBARQUE", QStringLiteral("GASOLINA"));
  Digita("edtCLASSERISCO", QStringLiteral("3"));
  EXPECT_EQ(Aperta("btnGravarProdPerigosos"), "");
  EXPECT_EQ(Aperta("btnGravarCte"), "");
  // The total changes when the row is saved: CT-e 11 alone is worth 11000.
  EXPECT_EQ(Janela().cdsDados.FieldByName("VALORCARGA").AsCurrency(), qv::data::Currency::FromInt(11000));
  EXPECT_EQ(Janela().cdsProdPredominante.FieldByName("INFORMALOTACAO").AsString(), "S") << "one CT-e: a lotação";

  // A carrier's manifest with CT-e listed stays a carrier's.
  ui_->clear();
  Escolhe("cmbTipoEmitente", "Transporte Carga Própria");
  EXPECT_EQ(Textos(), "Existem um ou mais documentos lançados do tipo CTe\n");
  // The combo box had moved; the record is put back to the carrier, so the two do not disagree.
  EXPECT_EQ(Janela().cdsDados.FieldByName("TIPOEMITENTE").AsInteger(), 0);
  // The repeat is noticed at the look-up, before the row can be saved.
  EXPECT_EQ(cte("11"), "Cte já incluso no MDF-e\n");
  Clica("btnCancelarCte");
  EXPECT_EQ(cte("12"), "");
  EXPECT_EQ(Aperta("btnGravarCte"), "");
  EXPECT_EQ(cte("13"), "");
  Clica("btnAdicionarProdPerigosos");
  Digita("edtNUMEROONU", QStringLiteral("1863"));
  Digita("edtQUANTTOTALPROD", QStringLiteral("50 L"));
  Digita("edtNOMEPRODEMBARQUE", QStringLiteral("QUEROSENE"));
  Digita("edtCLASSERISCO", QStringLiteral("3"));
  EXPECT_EQ(Aperta("btnGravarProdPerigosos"), "");
  EXPECT_EQ(Aperta("btnGravarCte"), "");
  // The second goes; the third becomes number 2 and keeps its goods.
  Janela().cdsCTe.SetRecNo(2);
  // The cursor is on number 12, which has no children; removing the middle row is what makes the
  // one after it change its number.
  Clica("btnExcluirCte");
  ASSERT_EQ(Janela().cdsCTe.RecordCount(), 2);
  Janela().cdsCTe.Last();
  EXPECT_EQ(Janela().cdsCTe.FieldByName("NUMEROCTE").AsInteger(), 13);
  EXPECT_EQ(Janela().cdsCTe.FieldByName("CONTROLE").AsInteger(), 2);
  ASSERT_TRUE(Janela().cdsProdPerigosos.Locate("NUMEROONU", {qv::data::Variant("1863")}));
  // The goods of CT-e 13 are tied to it by this number and must follow from 3 to 2, or they would
  // be left with no CT-e.
  EXPECT_EQ(Janela().cdsProdPerigosos.FieldByName("CONTROLE").AsInteger(), 2);
  // 11000 and 13000, with number 12's share taken out.
  EXPECT_EQ(Janela().cdsDados.FieldByName("VALORCARGA").AsCurrency(), qv::data::Currency::FromInt(24000));
  // Two CT-e are not a lotação, so the flag set with the first one is taken back.
  EXPECT_EQ(Janela().cdsProdPredominante.FieldByName("INFORMALOTACAO").AsString(), "N");

  // Two CT-e need the product.
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabProdutoPredominante"));
  Escolhe("lcbTipoCarga", "Perigosa (granel líquido)");
  Digita("edtDescricaoProduto", QStringLiteral("COMBUSTIVEIS"));
  Janela().show();
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabdocumentos"));
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-documentos-cte.png")));
  EXPECT_EQ(Aperta("btnSalvar"), "");
  const std::string e = std::to_string(empresa_);
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "1");
  EXPECT_EQ(Conta("mdfe_cte", "mde_cd_mdfe"), "2");
  // Opened again and saved unchanged, the CT-e keep their units, seals and dangerous goods as the same rows.
  const std::string doCTe = " IN (SELECT mde_cd_mcte FROM mdfe_cte WHERE mde_cd_mdfe IN (SELECT mdf_cd_mdf FROM mdfe "
                            "WHERE mdf_cd_empresa = " + e + "))";
  // Joins the primary keys of the units, the seals and the goods into one text, so that rows
  // deleted and inserted again would show even with the same contents.
  const std::string arvore =
      "SELECT (SELECT string_agg(mut_cd_munitransp::text, ',' ORDER BY 1) FROM mdfe_cte_infunitransp WHERE mut_cd_mcte" +
      doCTe + ") || '/' || (SELECT string_agg(mul_cd_munitransplacre::text, ',' ORDER BY 1) FROM "
      "mdfe_cte_infunitransp_lacre WHERE mul_cd_munitransp IN (SELECT mut_cd_munitransp FROM mdfe_cte_infunitransp "
      "WHERE mut_cd_mcte" + doCTe + ")) || '/' || (SELECT string_agg(mpp_cd_mprodperigosos::text, ',' ORDER BY 1) "
      "FROM mdfe_cte_prodperigosos WHERE mpp_cd_mcte" + doCTe + ")";
  const std::string antes = Valor(arvore);
  // In SQL a null in any of the three parts makes the whole null, so a text here means that each
  // kind of child was saved.
  ASSERT_FALSE(antes.empty());
  Reabre();
  EXPECT_EQ(Janela().cdsCTe.RecordCount(), 2);
  EXPECT_EQ(Janela().cdsProdPerigosos.RecordCount(), 2);
  EXPECT_EQ(Aperta("btnSalvar"), "");
  EXPECT_EQ(Conta("mdfe_cte", "mde_cd_mdfe"), "2");
  // The same keys as before: the save updated what was there.
  EXPECT_EQ(Valor(arvore), antes);
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  // The unit with its seal and the goods stand inside the CT-e they were typed under, in the
  // layout's order, and the value is the sum of the two that stayed.
  for (const std::string& trecho :
       {"<infCTe><chCTe>" + chave(11) + "</chCTe><infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>XYZ9876"
        "</idUnidTransp><lacUnidTransp><nLacre>LAC-1</nLacre></lacUnidTransp></infUnidTransp><peri><nONU>1203</nONU>"
        "<xNomeAE>GASOLINA</xNomeAE><xClaRisco>3</xClaRisco><qTotProd>200 L</qTotProd></peri></infCTe>",
        "<infCTe><chCTe>" + chave(13) + "</chCTe><peri><nONU>1863</nONU><xNomeAE>QUEROSENE</xNomeAE><xClaRisco>3</xClaRisco><qTotProd>50 L"
        "</qTotProd></peri></infCTe>",
        std::string("<vCarga>24000.00</vCarga>")})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
  EXPECT_EQ(xml.find(chave(12)), std::string::npos);
}

// Changes a manifest begun as a road one to the waterway, fills the vessel and its four lists, and
// follows them through a refused save, the tables, a reopening and the XML.
TEST_F(Form_Cadastro_MDFeTest, AWaterwayManifestNeedsItsVesselAndCarriesItsTerminalsConvoyAndEmptyUnits) {
  NovoNaJanela();
  auto* abas = Janela().PaginasDados();
  auto* aquaviario = Filho<QWidget>("tabAquaviario");
  EXPECT_FALSE(abas->isTabVisible(abas->indexOf(aquaviario))) << "a road manifest has no waterway page";
  // The vehicle typed by NovoNaJanela stays in its list while the page is hidden, which is what
  // the count of vehicles checks later.
  Escolhe("cbModal", "Aquaviário");
  EXPECT_TRUE(abas->isTabVisible(abas->indexOf(aquaviario)));
  EXPECT_FALSE(abas->isTabVisible(abas->indexOf(Filho<QWidget>("tabVeiculos"))));
  // Toll vouchers belong to the road, so the page keeps its notes and changes its title.
  EXPECT_EQ(abas->tabText(abas->indexOf(Filho<QWidget>("tabValepedagio"))).toStdString(), "Observações");
  // Terminals: the first loads, the next unloads.
  Clica("btnAdicionarTerminais");
  // No message here; the window paints the empty field instead, so the text is empty though the
  // save was refused.
  EXPECT_EQ(Aperta("btnGravarTerminais"), "");
  EXPECT_FALSE(Filho<QWidget>("gbDadosTerminais")->isHidden()) << "a terminal without its name stays open";
  EXPECT_TRUE(Pintado("edtNomeTerminal"));
  Digita("edtCodigoTerminal", QStringLiteral("T01"));
  Digita("edtNomeTerminal", QStringLiteral("TERMINAL SANTOS"));
  EXPECT_EQ(Aperta("btnGravarTerminais"), "");
  Clica("btnAdicionarTerminais");
  // The second terminal comes proposed as type 1, unloading, without being picked.
  EXPECT_EQ(Janela().cdsTerminais.FieldByName("TIPO").AsInteger(), 1);
  Digita("edtCodigoTerminal", QStringLiteral("T02"));
  Digita("edtNomeTerminal", QStringLiteral("TERMINAL PARANAGUA"));
  Aperta("btnGravarTerminais");
  Clica("btnAdicionarComboio");
  Digita("edtIdentificacaoComboio", QStringLiteral("7"));
  Digita("edtBalsa", QStringLiteral("BALSA UM"));
  Aperta("btnGravarComboio");
  Clica("btnAdicionarUnidadesCargas");
  Digita("edtIdentificacaoUnidadeCarga", QStringLiteral("MSKU-1234567"));
  // The dash typed is left out as it is typed, so the stored value needs no clean-up.
  EXPECT_EQ(Filho<QLineEdit>("edtIdentificacaoUnidadeCarga")->text().toStdString(), "MSKU1234567")
      << "letters and digits only";
  Aperta("btnGravarUnidadesCargas");
  Clica("btnAdicionarUnidadesTransportes");
  Digita("edtIdentificacaoUnidadeTransporte", QStringLiteral("BAL02"));
  Escolhe("lcbTipoUnidadeTransporteVazia", "Rodoviário reboque do tipo carreta");
  Aperta("btnGravarUnidadesTransportes");
  // The grids show the types by their texts.
  EXPECT_EQ(Mostrado("grdTerminais", 0, "TIPO") + "/" + Mostrado("grdTerminais", 1, "TIPO"),
            "Carregamento/Descarregamento");
  EXPECT_EQ(Mostrado("grdUnidadesTransportes", 0, "TIPO"), "Rodoviário reboque do tipo carreta");

  // Without its vessel the manifest is not saved and the empty fields are painted.
  abas->setCurrentIndex(0);
  EXPECT_EQ(Aperta("btnSalvar"), "");
  EXPECT_EQ(abas->currentWidget(), aquaviario);
  EXPECT_TRUE(Pintado("edtIrin"));
  const std::string e = std::to_string(empresa_);
  // The road's validation no longer applies, so what stopped this save is the vessel.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "0");
  // Filled by name from a table of pairs: the seven fields that are typed. The kind of navigation
  // is picked from its list after them.
  for (const auto& [editor, texto] : std::initializer_list<std::pair<const char*, const char*>>{
           {"edtIrin", "PP1234"}, {"edtTipoEmbarcacao", "1"}, {"edtCodigoEmbarcacao", "EMB01"},
           {"edtNomeEmbarcacao", "NAVIO ESCOLA"}, {"edtNumeroViagem", "42"}, {"edtPortoEmbarque", "BRSSZ"},
           {"edtPortoDesembarque", "BRPNG"}})
    Digita(editor, QString::fromLatin1(texto));
  Escolhe("lcbTipoNavegacao", "Cabotagem");
  // A row still open stops the save with its own text.
  Clica("btnAdicionarComboio");
  EXPECT_EQ(Aperta("btnSalvar"), "Favor Confirmar lançamento das Embarcações de Comboio\r\n\n");
  // Cancelled and not saved, so the convoy still has one vessel.
  Clica("btnCancelarComboio");
  Janela().show();
  abas->setCurrentWidget(aquaviario);
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-aquaviario.png")));
  EXPECT_EQ(Aperta("btnSalvar"), "");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "1");
  EXPECT_EQ(Conta("mdfe_veiculo", "mdv_cd_mdfe"), "0") << "the road lists stay out";
  EXPECT_EQ(Conta("mdfe_terminais", "mdt_cd_mdfe"), "2");
  // Opened again, the vessel and its lists are back on the page, and saved as they were.
  Reabre();
  EXPECT_EQ(Janela().cdsAquaviario.FieldByName("NOMEEMBARCACAO").AsString(), "NAVIO ESCOLA");
  // Both terminals come back in the order they were typed, which is what decides the first as
  // loading.
  EXPECT_EQ(Numeros(Janela().cdsTerminais, "NOME"), "TERMINAL SANTOS TERMINAL PARANAGUA ");
  for (auto* ds : {&Janela().cdsComboio, &Janela().cdsUnidadeCarga, &Janela().cdsUnidadeTransporte})
    EXPECT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(Aperta("btnSalvar"), "");
  // Still two after the second save, so the lines were not added again.
  EXPECT_EQ(Conta("mdfe_terminais", "mdt_cd_mdfe"), "2");
  EXPECT_EQ(Conta("mdfe_aquaviario", "mda_cd_mfe"), "1");
  EXPECT_EQ(Conta("mdfe_embarcacao_comboio", "mdc_cd_mdfe"), "1");
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  // One unbroken piece, so the order of the layout is checked with the values: type 1 is written
  // as 01, "Cabotagem" as 1, and the first terminal loads where the second unloads.
  EXPECT_NE(xml.find("<aquav><irin>PP1234</irin><tpEmb>01</tpEmb><cEmbar>EMB01</cEmbar><xEmbar>NAVIO ESCOLA</xEmbar>"
                     "<nViag>42</nViag><cPrtEmb>BRSSZ</cPrtEmb><cPrtDest>BRPNG</cPrtDest><tpNav>1</tpNav><infTermCarreg>"
                     "<cTermCarreg>T01</cTermCarreg><xTermCarreg>TERMINAL SANTOS</xTermCarreg></infTermCarreg>"
                     "<infTermDescarreg><cTermDescarreg>T02</cTermDescarreg><xTermDescarreg>TERMINAL PARANAGUA"
                     "</xTermDescarreg></infTermDescarreg><infEmbComb><cEmbComb>7</cEmbComb><xBalsa>BALSA UM</xBalsa>"
                     "</infEmbComb><infUnidCargaVazia><idUnidCargaVazia>MSKU1234567</idUnidCargaVazia>"
                     "<tpUnidCargaVazia>1</tpUnidCargaVazia></infUnidCargaVazia><infUnidTranspVazia><idUnidTranspVazia>"
                     "BAL02</idUnidTranspVazia><tpUnidTranspVazia>2</tpUnidTranspVazia></infUnidTranspVazia></aquav>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("<rodo>"), std::string::npos);

  // The list's columns follow the company's default modal: the road's main plate and driver, or the
  // waterway's trip number and vessel.
  const auto cabecalhos = [this] {
    // Joins the column titles in the order shown.
    auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
    std::string r;
    for (int c = 0; c < m->columnCount(); ++c) r += m->headerData(c, Qt::Horizontal).toString().toStdString() + "|";
    return r;
  };
  EXPECT_EQ(cabecalhos(), "Série|Número|Data Hora Emissão|Placa Principal|Motorista|Forma Emissão|Status|Chave de Acesso|");
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    // Modal 3 is the waterway, as in the validation; the setting is the company's and not this
    // manifest's.
    cfg.MDFe().Setmodal(3);
    cfg.MontaJsonSecao("MDFE");
    cfg.Salva();
  }
  // The columns are decided when the window is built, so a new one is needed to see the setting.
  janela_.reset();
  Janela().Pesquisar();
  Janela().cdsPesquisa.Last();
  EXPECT_EQ(cabecalhos(), "Série|Número|Data Hora Emissão|Número da viagem|Tipo de Embarcação|Nome Embarcação|"
                          "Forma Emissão|Status|Chave de Acesso|");
  auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
  // The row and column are asked of the new window's model; the earlier one went with its window.
  const int linha = Janela().cdsPesquisa.RecNo() - 1;
  EXPECT_EQ(m->data(m->index(linha, m->ColunaDoCampo("NUMEROVIAGEM"))).toString().toStdString(), "42");
  EXPECT_EQ(m->data(m->index(linha, m->ColunaDoCampo("NOMEEMBARCACAO"))).toString().toStdString(), "NAVIO ESCOLA");
  EXPECT_FALSE(m->data(m->index(linha, m->ColunaDoCampo("TIPOEMBARCACAO"))).toString().isEmpty());
}

// Puts an authorised manifest back to the state of one whose answer was lost, then offers the
// window wrong files and the right one.
TEST_F(Form_Cadastro_MDFeTest, AManifestWhoseOutcomeWasNotRecordedIsUpdatedFromItsAuthorisedFileOnly) {
  // Two manifests, so that a file can be valid and authorised and still be another record's.
  const std::string chave = EnviadoPelaJanela(true);
  const std::string outra = EnviadoPelaJanela(false);
  ASSERT_EQ(Sefaz().mdfe.situacao(outra), 100) << Textos();
  const fs::path pasta = con_->root / "xml-mdfe";
  fs::create_directories(pasta);
  auto grava = [&](const std::string& nome, const std::string& conteudo) {
    const fs::path a = pasta / nome;
    // Binary, so the bytes are the stored ones; the XML kept at the end is compared with them
    // exactly.
    std::ofstream(a, std::ios::binary) << conteudo;
    return a.string();
  };
  const std::string doChave = " WHERE mdf_ds_chave = '" + chave + "'";
  const std::string xml = Valor("SELECT mdf_tx_xml FROM mdfe" + doChave);
  const std::string proprio = grava("proprio.xml", xml);
  const std::string alheio = grava("alheio.xml", Valor("SELECT mdf_tx_xml FROM mdfe WHERE mdf_ds_chave = '" + outra + "'"));
  // Well-formed XML that is not a manifest, to be refused for what it holds and not for its
  // syntax.
  const std::string invalido = grava("invalido.xml", "<nota>nada</nota>");
  // The send whose answer never reached the record.
  qvtest::ownerSqlSemGuarda(*env_, "UPDATE mdfe SET mdf_fl_status = 'N', mdfe_ds_protocolo = NULL, mdf_tx_xml = NULL" +
                                       doChave);
  Janela().Pesquisar();
  ASSERT_TRUE(Janela().cdsPesquisa.Locate("CHAVEACESSO", {qv::data::Variant(chave)}));

  std::vector<std::string> escolhidos;
  // The chooser reads the variable each time, so the steps below change what the user picks
  // without setting it again.
  TForm_Input_Atualizar_Xml_Mdfe::SetEscolheArquivos([&] { return escolhidos; });
  ui_->clear();
  // Local variables are captured by reference, which holds because the click further down does not
  // return until the window is closed.
  QTimer::singleShot(0, [&] {
    auto* j = qobject_cast<TForm_Input_Atualizar_Xml_Mdfe*>(QApplication::activeModalWidget());
    ASSERT_NE(j, nullptr);
    auto escolhe = [&](std::vector<std::string> arquivos) {
      escolhidos = std::move(arquivos);
      ui_->clear();
      // The button inside the path editor, with the files given here standing for what the user
      // picked.
      j->findChild<QAction*>(QStringLiteral("edtCaminhoXmlBotao"))->trigger();
      return Textos();
    };
    EXPECT_EQ(escolhe({}), "Arquivo não selecionado\n");
    j->findChild<QPushButton*>(QStringLiteral("btnAtualizar"))->click();
    // The update without a file adds its own message after the one from the empty choice.
    EXPECT_EQ(Textos(), "Arquivo não selecionado\nSelecione um arquivo xml para continuar.\n");
    EXPECT_EQ(escolhe({invalido}), "Xml inválido. Favor verificar o arquivo!\n");
    EXPECT_TRUE(j->Caminho()->text().isEmpty());
    EXPECT_EQ(escolhe({alheio}), "A chave do arquivo (" + outra + ") não é a deste MDF-e.\n");
    // A refused file leaves no path, so pressing update afterwards could not take it.
    EXPECT_TRUE(j->Caminho()->text().isEmpty());
    // Several picked: the first one is read.
    EXPECT_EQ(escolhe({proprio, alheio}), "");
    EXPECT_EQ(j->Chave()->text().toStdString(), chave);
    // The protocol's 15 digits come from the file, as the record has none at this point.
    EXPECT_EQ(j->Protocolo()->text().size(), 15);
    EXPECT_EQ(j->StatusMDFe, 100);
    // Cancelling asks first; the no shows that the chosen file is still held and can be used by
    // the update below.
    ui_->answer(false);
    j->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
    EXPECT_TRUE(j->isVisible()) << "a no keeps the window";
    ui_->clear();
    j->findChild<QPushButton*>(QStringLiteral("btnAtualizar"))->click();
    EXPECT_EQ(Textos(), "Dados atualizados com sucesso\n");
    EXPECT_FALSE(j->isVisible());
  });
  Clica("btnAtualizarXml");
  // Removed as soon as the window is closed, because it refers to a variable of this test.
  TForm_Input_Atualizar_Xml_Mdfe::SetEscolheArquivos({});
  EXPECT_EQ(Valor("SELECT mdf_fl_status FROM mdfe" + doChave), "A");
  // The text is the very one read before the record was emptied, with nothing reformatted on the
  // way.
  EXPECT_EQ(Valor("SELECT mdf_tx_xml FROM mdfe" + doChave), xml) << "the file as it was read";
  EXPECT_EQ(Valor("SELECT length(mdfe_ds_protocolo) FROM mdfe" + doChave), "15");
  EXPECT_EQ(StatusNaLista(), "Autorizado") << "the list is searched again";
}

// Three actions on the list: generating without sending, asking the authority about a manifest
// whose answer was lost, and emitting in contingency, each watched through the requests the
// authority received.
TEST_F(Form_Cadastro_MDFeTest, TheListsManifestIsGeneratedWithoutSendingCheckedAtTheAuthorityAndSentInContingency) {
  NovoNaJanela();
  MotoristaNaJanela();
  ASSERT_EQ(Aperta("btnSalvar"), "");
  const std::string e = std::to_string(empresa_);
  const std::string doManifesto = " FROM mdfe WHERE mdf_cd_empresa = " + e;
  Janela().Pesquisar();
  Janela().cdsPesquisa.Last();
  // Generated and validated, not sent.
  std::string mostrado;
  // The generated XML is caught here and not shown in a viewer.
  TMDFeUtils::SetMostraXML([&mostrado](const std::string& x) { mostrado = x; });
  // Earlier requests are forgotten, so those listed below belong to this click.
  Sefaz().mdfe.esquece();
  ui_->clear();
  ui_->answer(true);
  Clica("btnGerarValidar");
  TMDFeUtils::SetMostraXML({});
  EXPECT_EQ(Valor("SELECT mdf_fl_status" + doManifesto), "G") << Textos();
  // Signed although not sent: the validation is done on the document as it would go.
  EXPECT_NE(mostrado.find("<Signature"), std::string::npos);
  // Asking whether the service is up is allowed; a reception request would mean that the manifest
  // had been sent.
  for (const auto& p : Sefaz().mdfe.pedidos()) EXPECT_EQ(p.servico, "MDFeStatusServico");
  // The manifest the window's path generates; the model builds the same with no window
  // (MDFeSemJanelaTest holds it to this file).
  qvtest::ComparaComGolden(QV_MDFE_MODELO_DATA, "mdfe-da-janela.txt", MDFeEmTexto(mostrado));

  // Sent, then its answer lost: the check at the authority brings the record up to date.
  Clica("btnEnvioSimplificado");
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  // (Put back by the owner: no workstation takes a processed manifest back.)
  qvtest::ownerSqlSemGuarda(*env_, "UPDATE mdfe SET mdf_fl_status = 'N' WHERE mdf_cd_empresa = " + e);
  Janela().Pesquisar();
  Janela().cdsPesquisa.Last();
  // The user is told the authority's code, and the record follows it without a new send.
  EXPECT_NE(Aperta("btnVerificarStatus").find("Status: 100"), std::string::npos) << Textos();
  EXPECT_EQ(StatusNaLista(), "Autorizado");

  // Contingency, on a manifest never sent: one already generated in contingency asks first.
  NovoNaJanela(false);
  MotoristaNaJanela();
  ASSERT_EQ(Aperta("btnSalvar"), "");
  // The first manifest is authorised again, so status N picks out the second.
  const std::string doOutro = doManifesto + " AND mdf_fl_status = 'N'";
  // Emission form 2 is contingency; set by SQL, it stands for a manifest that went through this
  // once.
  Executa("UPDATE mdfe SET mdf_cd_formaemissao = 2 WHERE mdf_cd_empresa = " + e + " AND mdf_fl_status = 'N'");
  Janela().Pesquisar();
  Janela().cdsPesquisa.Last();
  Sefaz().mdfe.esquece();
  auto contingencia = [this](bool sim) {
    ui_->clear();
    // The answer is queued before the click, and the returned text shows whether the question was
    // really put.
    ui_->answer(sim);
    Clica("btnEnviarContingencia");
    return Textos();
  };
  EXPECT_EQ(contingencia(false), "MDF-e já gerado em contingência. Deseja realmente gerar novamente?\n");
  // After a no not even the service's status is asked.
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
  // The form stays 2 and the length is 0, which stands for no XML at all.
  EXPECT_EQ(Valor("SELECT mdf_cd_formaemissao || '/' || coalesce(length(mdf_tx_xml), 0)" + doOutro), "2/0")
      << "a no leaves it as it was";
  // A yes signs and keeps it without calling the authority, and prints it.
  std::vector<std::string> impressos;
  const fs::path pasta = con_->root / "contingencia";
  fs::create_directories(pasta);
  TMDFeUtils::SetDestinoImpressao([&impressos](const std::string& f) { impressos.push_back(f); }, pasta.string() + "/");
  const std::string dito = contingencia(true);
  // Undone before the checks, because it refers to the local list of files.
  TMDFeUtils::SetDestinoImpressao({}, {});
  // Contingency is for when the authority cannot be reached, so the reception service must not be
  // among the requests.
  for (const auto& p : Sefaz().mdfe.pedidos()) EXPECT_NE(p.servico, "MDFeRecepcaoSinc") << dito;
  // Found by its emission form, as the status may have changed with the signing.
  const std::string xml = Valor("SELECT mdf_tx_xml" + doManifesto + " AND mdf_cd_formaemissao = 2");
  EXPECT_NE(xml.find("<tpEmis>2</tpEmis>"), std::string::npos) << dito << xml;
  EXPECT_NE(xml.find("<Signature"), std::string::npos);
  ASSERT_EQ(impressos.size(), 1u) << dito;
  EXPECT_NE(Roda("pdftotext", {"-layout", QString::fromStdString(impressos[0]), "-"}).find("ABC-1D23"),
            std::string::npos);
  auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->data(m->index(Janela().cdsPesquisa.RecNo() - 1, m->ColunaDoCampo("FORMAEMISSAO_STR"))).toString(),
            QStringLiteral("Contingência"));
}

// The list of open manifests comes from the authority and not from the database, so it also shows
// one that this installation does not keep. Each is closed from the window, and the town sent is
// read in the request.
TEST_F(Form_Cadastro_MDFeTest, TheOpenManifestsAreListedWithTheirEndAndClosedOneByOne) {
  // Opens the window from the menu and hands it to the function; what was said before is cleared
  // first.
  auto consulta = [this](std::function<void(TForm_ConsultaMDFe&)> usa) {
    ui_->clear();
    QTimer::singleShot(0, [usa] {
      auto* c = qobject_cast<TForm_ConsultaMDFe*>(QApplication::activeModalWidget());
      // With nothing open the window does not appear, and the timer then has nothing to do.
      if (!c) return;
      usa(*c);
      // The window closes itself after a closing; in the other cases it is closed here so that the
      // click returns.
      if (c->isVisible()) c->reject();
    });
    Clica("btnConsultarNaoEncerrados");
  };
  // The row of this key made current; the text and colour of its municipality cell.
  auto linha = [](TForm_ConsultaMDFe& c, const std::string& chave) {
    EXPECT_TRUE(c.cdsDados.Locate("CHAVE", {qv::data::Variant(chave)})) << chave;
    // Column 2 is a widget and not plain text, so the row's widget is fetched from the grid. RecNo
    // counts from 1.
    auto* celula = c.Grade()->indexWidget(c.Grade()->model()->index(c.cdsDados.RecNo() - 1, 2));
    EXPECT_NE(celula, nullptr);
    if (!celula) return std::string();
    // The background is read from the picture near the corner, away from the letters.
    const QColor cor = celula->grab().toImage().pixelColor(1, 1);
    return celula->findChild<QLabel*>()->text().toStdString() + (cor == QColor(255, 0, 0) ? " red" : "") +
           (cor == QColor(211, 240, 224) ? " green" : "");
  };
  fs::create_directories(con_->root / "Auxiliares");
  // The municipality of the last closing sent to the authority.
  auto municipioEnviado = [this] {
    std::string r;
    for (const auto& p : Sefaz().mdfe.pedidos())
      if (p.servico == "MDFeRecepcaoEvento" && p.corpo.find("<cMun>") != std::string::npos) {
        // Skips the six characters of the opening tag. The loop runs on, so the last closing's
        // town is the one returned.
        const auto i = p.corpo.find("<cMun>") + 6;
        r = p.corpo.substr(i, p.corpo.find("</cMun>", i) - i);
      }
    return r;
  };
  // Set by the function, so it stays false if the window did not open.
  bool aberta = false;
  consulta([&](TForm_ConsultaMDFe&) { aberta = true; });
  EXPECT_FALSE(aberta);
  EXPECT_EQ(Textos(), "Não existe MDFe não encerrado na Sefaz!\n");

  const std::string guardado = EnviadoPelaJanela(true);
  const std::string alheio = EnviadoPelaJanela(false);
  ASSERT_EQ(Sefaz().mdfe.situacao(alheio), 100) << Textos();
  // Authorised from another installation: this one keeps no row of it.
  const std::string doAlheio = " IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_ds_chave = '" + alheio + "')";
  // (Taken away by the owner, its lines with it: no workstation deletes an authorised manifest.)
  qvtest::ownerSqlSemGuarda(*env_, "DELETE FROM mdfe WHERE mdf_cd_mdf" + doAlheio);
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_ds_chave = '" + alheio + "'"), "0");

  consulta([&](TForm_ConsultaMDFe& c) {
    // Two rows although the database has one: the second is known to the authority alone.
    EXPECT_EQ(c.cdsDados.RecordCount(), 2);
    EXPECT_TRUE(c.grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-nao-encerrados.png")));
    const std::string curitiba = c.NomeMunicipio(4106902);
    EXPECT_EQ(curitiba, "Curitiba") << "the municipalities the program ships";
    // The end town is known from the stored record, hence the name and the green; the other has
    // none and is red.
    EXPECT_EQ(linha(c, guardado), curitiba + " green") << "the stored record's end";
    EXPECT_EQ(linha(c, alheio), " red");
    // It comes from the authority's answer, as there is no local record to take it from.
    EXPECT_EQ(c.cdsDados.FieldByName("PROTOCOLO").AsString().size(), 15u) << "the authority's protocol";
    // Without a municipality only the message.
    c.findChild<QPushButton*>(QStringLiteral("btnEncerrar"))->click();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(Textos(), "Favor inserir o Município de encerramento!\n");
    // Sets the town of the current row, which is the foreign manifest since linha moved there.
    c.DefineMunicipio(3550308);
    EXPECT_EQ(linha(c, alheio), c.NomeMunicipio(3550308) + " green");
    c.findChild<QPushButton*>(QStringLiteral("btnEncerrar"))->click();
    EXPECT_FALSE(c.isVisible()) << "the window closes after the closing";
  });
  EXPECT_EQ(Sefaz().mdfe.situacao(alheio), 132) << Textos();
  // The town chosen in the window is the one sent, since no stored record gives another.
  EXPECT_EQ(municipioEnviado(), "3550308");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_ds_chave = '" + alheio + "'"), "0")
      << "nothing written for a manifest not kept here";

  consulta([&](TForm_ConsultaMDFe& c) {
    ASSERT_EQ(c.cdsDados.RecordCount(), 1);
    // A code the cache lacks: no name, yet chosen. The stored record still closes at its own end.
    c.DefineMunicipio(9999999);
    // The colour follows the code and the text follows the name, so an unknown code is green with
    // nothing written.
    EXPECT_EQ(linha(c, guardado), " green");
    c.findChild<QPushButton*>(QStringLiteral("btnEncerrar"))->click();
  });
  EXPECT_EQ(Sefaz().mdfe.situacao(guardado), 132) << Textos();
  // The chosen 9999999 was not sent: for a manifest kept here the record's own end wins.
  EXPECT_EQ(municipioEnviado(), "4106902") << "the stored manifest's own end, not the row's";
  EXPECT_EQ(Valor("SELECT mdf_fl_status FROM mdfe WHERE mdf_ds_chave = '" + guardado + "'"), "E");
  EXPECT_EQ(StatusNaLista(), "Encerrado") << "the list is searched again";

  consulta([&](TForm_ConsultaMDFe&) { aberta = true; });
  // Both manifests are closed by now, so the window has nothing to show and does not open.
  EXPECT_FALSE(aberta);
  EXPECT_EQ(Textos(), "Não existe MDFe não encerrado na Sefaz!\n");
}

}  // namespace
// Saves a manifest with a payment and a toll voucher, reopens it unchanged and then changed, and
// follows the primary keys to see which rows were updated and which replaced.
TEST_F(Form_Cadastro_MDFeTest, ASavedManifestReopenedShowsItsListsAndSavesOnlyItsChanges) {
  NovoNaJanela();
  MotoristaNaJanela();
  Clica("btnAdicionarFormaPagamentoFrete");
  Digita("edtbtnNomeRespPagamentoFrete", QStringLiteral("CONTRATANTE SA"));
  Digita("edtCnpjRespPagFrete", QStringLiteral("11.444.777/0001-61"));
  Clica("btnAdicionarComponentePagamento");
  Escolhe("lcbTipoComponente", "Outros");
  Digita("edtValorComponente", QStringLiteral("3000,00"));
  Digita("edtValorContrato", QStringLiteral("3000,00"));
  Digita("edtDescricaoComponente", QStringLiteral("FRETE"));
  ASSERT_EQ(Aperta("btnGravarComponentePagamento"), "");
  Digita("edtCnpjInstPagamento", QStringLiteral("11444777000161"));
  ASSERT_EQ(Aperta("btnGravarFormaPagamentoFrete"), "");
  // The kind of voucher is left as the form proposes it; the voucher is here to be deleted later.
  Digita("edtCnpjFornecedorVale", QStringLiteral("04.252.011/0001-10"));
  Digita("edtCnpjResponsavelVale", QStringLiteral("11.444.777/0001-61"));
  Digita("edtnumerovale", QStringLiteral("998877"));
  Digita("edtValorVale", QStringLiteral("85,40"));
  ASSERT_EQ(Aperta("btnAdicionarValePedagio"), "");
  ASSERT_EQ(Aperta("btnSalvar"), "");

  const std::string e = std::to_string(empresa_);
  const std::string doMDFe = " IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + e + ")";
  // Gives the vehicle's key, a slash, the component's key, an equals sign and its value, so the
  // part before the equals sign is identity and the part after is content.
  const std::string chaves =
      "SELECT (SELECT string_agg(mdv_cd_mdv::text, ',') FROM mdfe_veiculo WHERE mdv_cd_mdfe" + doMDFe +
      ") || '/' || (SELECT string_agg(mff_cd_form_pag_frete_comp::text || '=' || mff_vl_componente::text, ',') FROM "
      "mdfe_form_pag_frete_componente WHERE mff_cd_forma_pag_frete IN (SELECT mfp_cd_forma_pag_frete FROM "
      "mdfe_forma_pagamento_frete WHERE mfp_cd_mdfe" + doMDFe + "))";
  const std::string antes = Valor(chaves);
  // Every list of the saved manifest is back on its page.
  Reabre();
  auto& j = Janela();
  // One list of names and datasets, so that a list that fails to come back is reported by its
  // name.
  const std::pair<const char*, qv::data::DataSet*> carregadas[] = {
      {"veículos", &j.cdsVeiculo},       {"motoristas", &j.cdsMotorista},      {"NF-e", &j.cdsNFe},
      {"seguros", &j.cdsSeguro},         {"averbações", &j.cdsSeguroAverbacao}, {"vales", &j.cdsValePedagio},
      {"pagamentos", &j.cdsFormaPagamentoFrete}, {"componentes", &j.cdsCompPagFrete}};
  for (auto [nome, ds] : carregadas) EXPECT_EQ(ds->RecordCount(), 1) << nome;

  // A saved manifest saved unchanged keeps its rows and their keys.
  ASSERT_EQ(Aperta("btnSalvar"), "");
  // Same keys and same value: the unchanged save neither inserted the rows again nor altered them.
  EXPECT_EQ(Valor(chaves), antes);
  EXPECT_EQ(Conta("mdfe_nfe", "mde_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_seguro", "mds_cd_mdfe"), "1");

  // Another NF-e, the toll voucher deleted, the payer and its component's value changed.
  Reabre();
  // The company's number range is used for a third party's key; what matters is a key with a valid
  // check digit, different from the first.
  EXPECT_EQ(NFeDeTerceiros(ChaveNFe(321)), "");
  // Two NF-e need the predominant product.
  Escolhe("lcbTipoCarga", "Carga Geral");
  Digita("edtDescricaoProduto", QStringLiteral("CAFÉ TORRADO"));
  Digita("edtbtnNcmProduto", QStringLiteral("09012100"));
  Clica("btnExcluirValePedagio");
  EXPECT_TRUE(j.cdsValePedagio.IsEmpty());
  Clica("btnAlterarFormaPagamentoFrete");
  // The types are stored as codes; the grid of the reopened group must show them in words.
  EXPECT_EQ(Mostrado("grComponentePagamento", 0, "TIPOCOMPONENTE") + "/" +
                Mostrado("grComponentePagamento", 0, "FORMAPAGAMENTOCOMPONENTE"),
            "Outros/À vista");
  // The group's own field is changed first and its component after it, both within one edit of the
  // group.
  Digita("edtbtnNomeRespPagamentoFrete", QStringLiteral("CONTRATANTE LTDA"));
  Clica("btnAlterarComponentePagamento");
  Digita("edtValorComponente", QStringLiteral("2800,00"));
  Digita("edtValorContrato", QStringLiteral("2800,00"));
  // The component goes back to the working copy, then the group to the manifest, and the manifest
  // to the database: each save hands on to the next.
  ASSERT_EQ(Aperta("btnGravarComponentePagamento"), "");
  ASSERT_EQ(Aperta("btnGravarFormaPagamentoFrete"), "");
  ASSERT_EQ(Aperta("btnSalvar"), "");

  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + e), "1");
  EXPECT_EQ(Conta("mdfe_nfe", "mde_cd_mdfe"), "2");
  // The deleted voucher is gone from the table and not just from the page.
  EXPECT_EQ(Conta("mdfe_valepedagio", "mvp_cd_mfde"), "0");
  EXPECT_EQ(Conta("mdfe_motorista", "mdm_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_produto_predominante", "mpp_cd_mdfe"), "1");
  EXPECT_EQ(Valor("SELECT string_agg(mfp_ds_responsavel, ',') FROM mdfe_forma_pagamento_frete WHERE mfp_cd_mdfe" +
                  doMDFe),
            "CONTRATANTE LTDA");
  // The vehicle and the component are the same rows, the component with its new value.
  const std::string depois = Valor(chaves);
  // Up to the equals sign there are only keys, so equality there means the same vehicle and
  // component rows.
  EXPECT_EQ(depois.substr(0, depois.find('=')), antes.substr(0, antes.find('=')));
  EXPECT_NE(depois.find("=2800"), std::string::npos) << depois;

  Reabre();
  // The first NF-e stays ahead of the one added later.
  EXPECT_EQ(Numeros(j.cdsNFe, "CHAVENFETERCEIROS"),
            "41261204252011000110550010000004561000004564 " + ChaveNFe(321) + " ");
  EXPECT_TRUE(j.cdsValePedagio.IsEmpty());
  EXPECT_EQ(Numeros(j.cdsProdPredominante, "DESCRICAOPRODUTO"), "CAFÉ TORRADO ");
  EXPECT_EQ(j.cdsFormaPagamentoFrete.FieldByName("NOMERESPONSAVELPAGFRETE").AsString(), "CONTRATANTE LTDA");
  // Editing did not change its status, so it can still be sent.
  EXPECT_EQ(j.cdsDados.FieldByName("STATUS").AsString(), "N");
}

}  // namespace qv::mdfe::teste

namespace qv::mdfe::teste {
namespace {

// What is typed once must come back right: town names from their codes, two insurances with
// different responsibles, and whether the totals were typed or computed.
TEST_F(Form_Cadastro_MDFeTest, ASavedManifestReopenedShowsItsPlacesInsuranceResponsibleAndTypedTotals) {
  NovoNaJanela();
  // The name is taken from the table the window reads, so the expectation holds for whatever
  // spelling it has.
  auto nome = [this](int codigo) {
    return Valor("SELECT mun_ds_municipio FROM auxiliares.municipio WHERE mun_cd_municipio = " + std::to_string(codigo));
  };
  // Enter on a code shows its municipality; a code the table lacks opens the look-up, and nothing
  // chosen there clears both.
  bool olhou = false;
  auto enter = [&](const char* editor) {
    olhou = false;
    // Notes that a window opened and closes it at once; without one, the flag stays down.
    QTimer::singleShot(0, [&olhou] {
      if (auto* w = QApplication::activeModalWidget()) {
        olhou = true;
        w->close();
      }
    });
    QTest::keyClick(Filho<QLineEdit>(editor), Qt::Key_Return);
  };
  enter("dbedtCODMUNINI");
  // A known code is settled in place, with no window in between.
  EXPECT_FALSE(olhou);
  EXPECT_EQ(Filho<QLineEdit>("edtNOMEMUNINI")->text().toStdString(), nome(3550308));
  Digita("dbedtCODMUNFIM", QStringLiteral("9999999"));
  enter("dbedtCODMUNFIM");
  EXPECT_TRUE(olhou);
  // The unknown code is not kept beside an empty name; zero stands for no town.
  EXPECT_EQ(Janela().cdsDados.FieldByName("CODMUNFIM").AsInteger(), 0);
  EXPECT_TRUE(Filho<QLineEdit>("edtNOMEMUNFIM")->text().isEmpty());
  // Typed again, as the manifest needs its end to be saved.
  Digita("dbedtCODMUNFIM", QStringLiteral("4106902"));
  // A second insurance, the contracting party's, a person with a CPF.
  Clica("btnAdicionarSeguroMdfe");
  Filho<QRadioButton>("rgResponsavelSeguroMdfe2")->click();
  // The person type decides which document is asked for, so the CNPJ's editor goes and the CPF's
  // comes.
  Filho<QRadioButton>("rgTipoPessoaRespSeguro1")->click();
  EXPECT_TRUE(Filho<QWidget>("edtCnpjRespSeguro")->isHidden());
  Digita("edtCpfRespSeguro", QStringLiteral("123.456.789-09"));
  Digita("edtNomeSeguradora", QStringLiteral("OUTRA SEGURADORA"));
  Digita("edtCnpjSeguradora", QStringLiteral("11.444.777/0001-61"));
  Digita("edtApoliceSeguradora", QStringLiteral("AP-2"));
  Clica("btnAdicionarAverbSergMdfe");
  // Forty characters, the longest number the endorsement check accepts.
  Digita("edtNumeroAverbacao", QStringLiteral("1234567890123456789012345678901234567890"));
  ASSERT_EQ(Aperta("btnGravarAverbSergMdfe"), "");
  ASSERT_EQ(Aperta("btnGravarSeguroMdfe"), "");
  MotoristaNaJanela();
  ASSERT_EQ(Aperta("btnSalvar"), "");
  const std::string e = std::to_string(empresa_);
  // Responsible, person type, CPF and insurer's CNPJ of each insurance. The first is the company
  // itself, with no CPF, shown as a dash; the masks are gone from both.
  EXPECT_EQ(Valor("SELECT string_agg(mds_cd_responsavelseguro || ':' || mds_cd_tipopessoarespseguro || ':' || "
                  "COALESCE(mds_ds_cpfrespseguro, '-') || ':' || mds_ds_cnpjseguradora, ',' ORDER BY mds_cd_controle) "
                  "FROM mdfe_seguro WHERE mds_cd_mdfe IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + e + ")"),
            "1:0:-:33164021000100,2:1:12345678909:11444777000161");

  Reabre();
  EXPECT_EQ(Filho<QLineEdit>("edtNOMEMUNINI")->text().toStdString(), nome(3550308));
  // The names are not stored with the manifest's codes alone in mind: after reopening they must be
  // on the page without Enter being pressed.
  EXPECT_EQ(Filho<QLineEdit>("edtNOMEMUNFIM")->text().toStdString(), nome(4106902));
  EXPECT_TRUE(Filho<QCheckBox>("cbTotalizadorManual")->isChecked());
  // The totals were typed, so they can be typed again.
  EXPECT_FALSE(Filho<QLineEdit>("edtValorCarga")->isReadOnly());
  EXPECT_EQ(Mostrado("grdSeguro", 1, "RESPONSAVELSEGURO") + "/" + Mostrado("grdSeguro", 1, "TIPOPESSOARESPSEGURO"),
            "Contratante/Física");
  // Each insurance opens with its own responsible, person type and endorsements.
  auto& j = Janela();
  // The second insurance is opened first, so that the first one has to replace what the second
  // left on the page.
  j.cdsSeguro.Last();
  Clica("btnAlterarSeguroMdfe");
  EXPECT_TRUE(Filho<QRadioButton>("rgResponsavelSeguroMdfe2")->isChecked());
  EXPECT_TRUE(Filho<QRadioButton>("rgTipoPessoaRespSeguro1")->isChecked());
  EXPECT_FALSE(Filho<QWidget>("edtCpfRespSeguro")->isHidden());
  EXPECT_TRUE(Filho<QWidget>("edtCnpjRespSeguro")->isHidden());
  EXPECT_EQ(Filho<QLineEdit>("edtCpfRespSeguro")->text().toStdString(), "12345678909");
  // The working copy holds the endorsement of the open insurance and not that of the other.
  EXPECT_EQ(Numeros(j.cdsSeguroAverbacaoEdicao, "NUMEROAVERBACAO"), "1234567890123456789012345678901234567890 ");
  Clica("btnCancelarSeguroMdfe");
  j.cdsSeguro.First();
  Clica("btnAlterarSeguroMdfe");
  // The emitter and a company again: nothing of the second insurance remained in the radio
  // buttons.
  EXPECT_TRUE(Filho<QRadioButton>("rgResponsavelSeguroMdfe1")->isChecked());
  EXPECT_TRUE(Filho<QRadioButton>("rgTipoPessoaRespSeguro0")->isChecked());
  EXPECT_EQ(Numeros(j.cdsSeguroAverbacaoEdicao, "NUMEROAVERBACAO"), std::string(kAverbacao) + " ");
  // Cancelling the manifest's edit closes the insurance left open.
  Clica("btnAlterarSeguroMdfe");
  ui_->clear();
  // One yes for the question of cancelling the whole edit.
  ui_->answer(true);
  Clica("btnCancelar");
  EXPECT_EQ(Textos(), "Deseja cancelar a operação?\n");
  EXPECT_TRUE(Filho<QWidget>("gbDadosSeguroMdfe")->isHidden());
  Reabre();
  // Saved unchanged: the endorsements of both insurances stay.
  ASSERT_EQ(Aperta("btnSalvar"), "");
  // One for each insurance, counted through the insurances' keys.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe_seguro_averbacao WHERE mda_cd_seguro IN (SELECT mds_cd_seguro FROM "
                  "mdfe_seguro WHERE mds_cd_mdfe IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + e + "))"),
            "2");

  // Totals computed from the CT-e: the box stays as saved and the figures read only.
  Executa("UPDATE mdfe SET mdf_fl_totalizadormanual = 'N' WHERE mdf_cd_empresa = " + e);
  Reabre();
  EXPECT_FALSE(Filho<QCheckBox>("cbTotalizadorManual")->isChecked());
  EXPECT_TRUE(Filho<QLineEdit>("edtValorCarga")->isReadOnly());
  Clica("btnCancelar");
  // A manifest kept without the flag had its totals typed.
  Executa("UPDATE mdfe SET mdf_fl_totalizadormanual = NULL WHERE mdf_cd_empresa = " + e);
  Reabre();
  EXPECT_TRUE(Filho<QCheckBox>("cbTotalizadorManual")->isChecked());
  // The default is put into the record as well, so the next save writes it.
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALIZADORMANUAL").AsString(), "S");
}

// Presses save on an insurance as its fields are filled one after the other, and checks which
// refusal comes at each step, down to the row that has no insurance at all.
TEST_F(Form_Cadastro_MDFeTest, AnInsuranceIsSavedOnlyWithWhatItsResponsibleNeeds) {
  NovoNaJanela();
  auto& j = Janela();
  Janela().show();
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabDadosSeguro"));
  Clica("btnAlterarSeguroMdfe");
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-seguro.png")));
  Clica("btnCancelarSeguroMdfe");
  // An endorsement number is the layout's nAver: 1 to 40 characters, the insurer's own number.
  Clica("btnAdicionarSeguroMdfe");
  // The endorsement opens as a row within the open insurance.
  Clica("btnAdicionarAverbSergMdfe");
  EXPECT_FALSE(Filho<QWidget>("edtNomeSeguradora")->isEnabled()) << "the insurance waits for its endorsement";
  EXPECT_EQ(Aperta("btnGravarAverbSergMdfe"), "Preencha o número de averbação para continuar!\n");
  Clica("btnCancelarAverbSergMdfe");
  // Giving up the endorsement hands the insurance's fields back.
  EXPECT_TRUE(Filho<QWidget>("edtNomeSeguradora")->isEnabled());
  // Insurer, CNPJ and policy are blank as well, yet the missing endorsement is the one reported:
  // it is checked before them.
  EXPECT_EQ(Aperta("btnGravarSeguroMdfe"), "Não é possível gravar seguro sem averbação!\n");
  Clica("btnAdicionarAverbSergMdfe");
  // The insurer's number keeps its letters: the layout takes any characters.
  Digita("edtNumeroAverbacao", QStringLiteral("AVB0001"));
  ASSERT_EQ(Aperta("btnGravarAverbSergMdfe"), "");
  EXPECT_EQ(Numeros(j.cdsSeguroAverbacaoEdicao, "NUMEROAVERBACAO"), "AVB0001 ");
  // The responsible's CNPJ is not among the lines, so a new row already comes with one.
  EXPECT_EQ(Aperta("btnGravarSeguroMdfe"),
            "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r"
            " - Nome seguradora. \r\n - Cnpj seguradora. \r\n - Apólice seguradora. \r\n\n");
  Digita("edtNomeSeguradora", QStringLiteral("SEGURADORA"));
  // The check digits are wrong on purpose: the field is filled, which passes the first check, and
  // fails the second.
  Digita("edtCnpjSeguradora", QStringLiteral("11.444.777/0001-00"));
  Digita("edtApoliceSeguradora", QStringLiteral("AP-9"));
  // The responsible's document is judged before the insurer's, so with both wrong the CPF must be
  // the one reported.
  Filho<QRadioButton>("rgTipoPessoaRespSeguro1")->click();
  Digita("edtCpfRespSeguro", QStringLiteral("123.456.789-00"));
  EXPECT_EQ(Aperta("btnGravarSeguroMdfe"), "CPF do responsável do seguro inválido!\n");
  // The CPF put right lets the insurer's CNPJ be reached.
  Digita("edtCpfRespSeguro", QStringLiteral("123.456.789-09"));
  EXPECT_EQ(Aperta("btnGravarSeguroMdfe"), "Cnpj da seguradora Inválido!\n");
  EXPECT_FALSE(Filho<QWidget>("gbDadosSeguroMdfe")->isHidden()) << "the row stays open";
  Clica("btnCancelarSeguroMdfe");
  // The cancelled row left nothing; the insurance of NovoNaJanela is the one remaining.
  EXPECT_EQ(j.cdsSeguro.RecordCount(), 1);

  // Own cargo may go without insurance: no endorsement, and the insurer named so, but its CNPJ checked.
  Clica("btnAdicionarSeguroMdfe");
  EXPECT_TRUE(Filho<QRadioButton>("rgResponsavelSeguroMdfe0")->isEnabled());
  // Typed before the choice of no insurance, because that choice disables the insurer's fields
  // while its CNPJ is still checked.
  Digita("edtCnpjSeguradora", QStringLiteral("11.444.777/0001-61"));
  Filho<QRadioButton>("rgResponsavelSeguroMdfe0")->click();
  EXPECT_FALSE(Filho<QWidget>("edtNomeSeguradora")->isEnabled());
  EXPECT_FALSE(Filho<QPushButton>("btnAdicionarAverbSergMdfe")->isEnabled());
  ASSERT_EQ(Aperta("btnGravarSeguroMdfe"), "");
  j.cdsSeguro.Last();
  // The name is filled in by the window, with a space in front.
  EXPECT_EQ(j.cdsSeguro.FieldByName("NOMESEGURADORA").AsString(), " Sem Seguro");
  EXPECT_EQ(Mostrado("grdSeguro", 1, "RESPONSAVELSEGURO"), "Sem Seguro");
  // Deleted after the user's yes, the other insurance keeps its endorsement.
  ui_->answer(true);
  Clica("btnExcluirSeguroMdfe");
  EXPECT_EQ(j.cdsSeguro.RecordCount(), 1);
  // The other insurance's endorsement must survive, so the deletion goes by the insurance it
  // belongs to.
  EXPECT_EQ(j.cdsSeguroAverbacao.RecordCount(), 1);

  // Saving the open insurance is asked for first.
  Clica("btnAlterarSeguroMdfe");
  // The driver is added so that the open insurance is what stops the save.
  MotoristaNaJanela();
  EXPECT_NE(Aperta("btnSalvar").find("Favor confirmar dados do seguro"), std::string::npos);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)), "0");
}

// Starts from a company with a configured insurer and checks what a new manifest takes from it,
// what changing the emitter type and the modal does, and how the CIOT travels.
TEST_F(Form_Cadastro_MDFeTest, TheEmitterTypeFollowsTheListedDocumentsAndTheRoadCarriesItsCIOT) {
  // The insurer the company always uses comes with every new manifest.
  qv::app::TEmpresaConfiguracao cfg;
  // Read, changed, turned into the section's JSON and saved, so that the window built afterwards
  // finds the insurer in the company's settings.
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  cfg.MDFe().Setnomeseguradora("SEGURADORA PADRAO");
  cfg.MDFe().Setcnpjseguradora("33.164.021/0001-00");
  cfg.MDFe().Setnumeroapolice("AP-PADRAO");
  cfg.MDFe().Setresponsavelseguro(2);
  cfg.MDFe().Settipopessoarespseguro(1);
  cfg.MDFe().Setdocumentorespseguro("123.456.789-09");
  cfg.MontaJsonSecao("MDFE");
  cfg.Salva();
  NovoNaJanela();
  auto& j = Janela();
  // The configured insurance and the one NovoNaJanela types.
  ASSERT_EQ(j.cdsSeguro.RecordCount(), 2);
  j.cdsSeguro.First();
  // Responsible 2 and person type 1 as configured, both documents without their masks, and number
  // 1 because it came before the typed one.
  EXPECT_EQ(j.cdsSeguro.FieldByName("NOMESEGURADORA").AsString() + "/" + j.cdsSeguro.FieldByName("CNPJSEGURADORA").AsString() +
                "/" + j.cdsSeguro.FieldByName("RESPONSAVELSEGURO").AsString() + "/" +
                j.cdsSeguro.FieldByName("TIPOPESSOARESPSEGURO").AsString() + "/" +
                j.cdsSeguro.FieldByName("CPFRESPSEGURO").AsString() + "/" + j.cdsSeguro.FieldByName("CONTROLE").AsString(),
            "SEGURADORA PADRAO/33164021000100/2/1/12345678909/1");
  j.cdsSeguro.Last();
  EXPECT_EQ(j.cdsSeguro.FieldByName("CONTROLE").AsInteger(), 2);
  // "CNPJ/CPF Resp." shows the document of the responsible's person type.
  EXPECT_EQ(Mostrado("grdSeguro", 0, "CNPJRESPSEGURO"), "12345678909");
  // Row 1 is a company, so the same column shows its CNPJ where row 0 shows a CPF.
  EXPECT_EQ(Mostrado("grdSeguro", 1, "CNPJRESPSEGURO"), j.cdsSeguro.FieldByName("CNPJRESPSEGURO").AsString());
  EXPECT_FALSE(j.cdsSeguro.FieldByName("CNPJRESPSEGURO").IsNull());

  // Own cargo: the totals typed and no predominant product asked for.
  EXPECT_TRUE(Filho<QCheckBox>("cbTotalizadorManual")->isChecked());
  // Own cargo turns the product off and the typed totals on.
  EXPECT_EQ(j.cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE").AsString(), "N");
  // With an NF-e listed the manifest cannot become a carrier's.
  ui_->clear();
  Escolhe("cmbTipoEmitente", "Transportadora");
  EXPECT_EQ(Textos(), "Existem um ou mais documentos lançados do tipo NFe\n");
  // The type goes back to own cargo, whose value is 1.
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOEMITENTE").AsInteger(), 1);
  // The totals had switched to computed with the attempt and stay so after the type is put back,
  // which is why the box is ticked and the value typed again.
  EXPECT_EQ(j.cdsDados.FieldByName("TOTALIZADORMANUAL").AsString(), "N");
  EXPECT_TRUE(Filho<QLineEdit>("edtValorCarga")->isReadOnly());
  Filho<QCheckBox>("cbTotalizadorManual")->click();
  Digita("edtValorCarga", QStringLiteral("5000,00"));

  // The CIOT belongs to the road: digits only, twelve at most.
  EXPECT_FALSE(Filho<QWidget>("edtCIOT")->isHidden());
  Escolhe("cbModal", "Aquaviário");
  // The waterway has no CIOT, so its editor is hidden and comes back with the road.
  EXPECT_TRUE(Filho<QWidget>("edtCIOT")->isHidden());
  EXPECT_TRUE(j.PaginasDados()->isTabVisible(j.PaginasDados()->indexOf(Filho<QWidget>("tabAquaviario"))));
  Escolhe("cbModal", "Rodoviário");
  EXPECT_FALSE(Filho<QWidget>("edtCIOT")->isHidden());
  // Without the letters there are 13 digits, and the last one does not fit: 1234567890123 becomes
  // 123456789012.
  Digita("edtCIOT", QStringLiteral("12AB34567890123"));
  EXPECT_EQ(Filho<QLineEdit>("edtCIOT")->text().toStdString(), "123456789012");
  // Its own cargo on its own vehicle: no kind of carrier (the layout refuses one, rule 458).
  Escolhe("cmbTipoTransportador", "Nenhum");
  Escolhe("cmbUnidade", "Tonelada(s)");
  MotoristaNaJanela();
  // The configured insurance still needs its endorsement.
  EXPECT_NE(Aperta("btnSalvar").find("Existe(m) seguro(s) no MDF-e sem averbação!);"), std::string::npos);
  // The first insurance is the configured one, which came without an endorsement.
  j.cdsSeguro.First();
  Clica("btnAlterarSeguroMdfe");
  Clica("btnAdicionarAverbSergMdfe");
  Digita("edtNumeroAverbacao", QStringLiteral("5555555555555555555555555555555555555555"));
  ASSERT_EQ(Aperta("btnGravarAverbSergMdfe"), "");
  ASSERT_EQ(Aperta("btnGravarSeguroMdfe"), "");
  ASSERT_EQ(Aperta("btnSalvar"), "");
  // CIOT, kind of carrier 0 for "Nenhum", unit 2 for tonnes and emitter type 1 for own cargo.
  EXPECT_EQ(Valor("SELECT mdf_cd_ciot || '/' || mdf_cd_tipotransportador || '/' || mdf_cd_unidade || '/' || "
                  "mdf_cd_tipoemitente FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)),
            "123456789012/0/2/1");
  Reabre();
  EXPECT_EQ(Filho<QComboBox>("cmbTipoEmitente")->currentText().toStdString(), "Transporte Carga Própria");
  EXPECT_EQ(Filho<QComboBox>("cbModal")->currentText().toStdString(), "Rodoviário");
  EXPECT_EQ(Filho<QLineEdit>("edtCIOT")->text().toStdString(), "123456789012");
  // Sent, the CIOT travels beside the contracting person who answers for the insurance.
  ui_->answer(true);
  // Leaves the edit, so that the list can be searched and the manifest sent.
  Clica("btnCancelar");
  const std::string xml = EnviaOUltimo();
  EXPECT_EQ(StatusNaLista(), "Autorizado") << Textos();
  EXPECT_NE(xml.find("<infANTT><RNTRC>"), std::string::npos) << xml;
  // The CPF is the one configured for the insurance's responsible.
  EXPECT_NE(xml.find("</RNTRC><infCIOT><CIOT>123456789012</CIOT><CPF>12345678909</CPF></infCIOT>"), std::string::npos)
      << xml;
}

// The CT-e the company issues in the CT-e window reaches its manifest through the look-up of the
// CT-e sheet: the manifest is sent carrying it where its cargo is unloaded, printed and closed.
// While a manifest carries it, the next one is offered it only with the filter off; that one is
// sent and cancelled.
TEST_F(Form_Cadastro_MDFeTest, ACTeIssuedInItsWindowIsPickedInTheManifestWhichIsSentClosedAndAnotherCancelled) {
  // Issued first, because the company must have an authorised CT-e before its manifest can list
  // one.
  const std::string cte = CTeEmitidoNaJanela();
  ASSERT_EQ(cte.size(), 44u) << Textos();
  EXPECT_EQ(AutoridadeCTe().situacao(cte), 100);
  const std::string doCTe = " FROM cte WHERE cte_ds_chave = '" + cte + "'";
  // The typed totals are switched off before the type is changed, so that the cargo's value comes
  // from the CT-e.
  auto carregador = [this] {
    Filho<QCheckBox>("cbTotalizadorManual")->click();
    Escolhe("cmbTipoEmitente", "Transportadora");
    MotoristaNaJanela();
  };
  NovoNaJanela(true, false);
  carregador();
  // The number listed is checked as well as the pick: one means that nothing else is offered.
  EXPECT_EQ(CTePelaPesquisa(cte), 1) << "the company's one authorised CT-e";
  auto& j = Janela();
  EXPECT_EQ(j.cdsCTe.FieldByName("CHAVECTE").AsString(), cte);
  // The number was not typed; it comes with the CT-e that was picked.
  EXPECT_EQ(j.cdsCTe.FieldByName("NUMEROCTE").AsString(), Valor("SELECT cte_cd_nct" + doCTe));
  ASSERT_EQ(Aperta("btnGravarCte"), "");
  // Compared as stored text, so the value is carried over without rounding.
  EXPECT_EQ(j.cdsDados.FieldByName("VALORCARGA").AsString(), Valor("SELECT cte_vl_vcarga" + doCTe))
      << "the totals come from the CT-e";
  ASSERT_EQ(Aperta("btnSalvar"), "");
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  const std::string chave = Janela().cdsPesquisa.FieldByName("CHAVEACESSO").AsString();
  // The town of unloading is the CT-e's own end, read from its record, and not a town typed for it
  // on the manifest.
  EXPECT_NE(xml.find("<infMunDescarga><cMunDescarga>" + Valor("SELECT cte_cd_cmunfim" + doCTe) +
                     "</cMunDescarga><xMunDescarga>"),
            std::string::npos)
      << xml;
  // The CT-e stands right before the end of that town's group, so it is listed where its cargo is
  // unloaded.
  EXPECT_NE(xml.find("<infCTe><chCTe>" + cte + "</chCTe></infCTe></infMunDescarga>"), std::string::npos) << xml;
  const fs::path pasta = con_->root / "pdf-mdfe-cte";
  fs::create_directories(pasta);
  const std::string pdf =
      TMDFeUtils(false).ExportarPDF(j.cdsPesquisa.FieldByName("CODIGO").AsInteger(), pasta.string() + "/");
  std::string agrupada;
  // Splits the 44 digits into eleven groups of four with a space between them, as the key is
  // printed.
  for (std::size_t i = 0; i < cte.size(); i += 4) agrupada += (i ? " " : "") + cte.substr(i, 4);
  EXPECT_NE(Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}).find(agrupada), std::string::npos)
      << "the DAMDFE lists the CT-e by its key";
  ui_->answer(true);
  Clica("btnEncerrar");
  EXPECT_EQ(StatusNaLista(), "Encerrado") << Textos();
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 132);

  NovoNaJanela(false, false);
  carregador();
  // A closed manifest still holds its CT-e, unlike a cancelled one, so nothing is offered.
  EXPECT_EQ(CTePelaPesquisa(cte), 0) << "carried by the closed manifest";
  EXPECT_TRUE(j.cdsCTe.FieldByName("CHAVECTE").IsNull());
  ui_->clear();
  // Turning the filter off is allowed, but the window first says who answers for it.
  Filho<QCheckBox>("cbFiltroCte")->click();
  EXPECT_EQ(Textos(), "Vincular CTe já referenciado em outro MDF-e é de total responsabilidade do Emitente\n");
  // The same open row is searched again, this time with the CT-e in the list.
  EXPECT_EQ(CTePelaPesquisa(cte), 1);
  ASSERT_EQ(Aperta("btnGravarCte"), "");
  ASSERT_EQ(Aperta("btnSalvar"), "");
  EXPECT_NE(EnviaOUltimo().find("<chCTe>" + cte + "</chCTe>"), std::string::npos);
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  const std::string outra = Janela().cdsPesquisa.FieldByName("CHAVEACESSO").AsString();
  // A yes and then the reason, in the order the cancellation asks for them.
  ui_->answer(true);
  ui_->answerText("CARGA DEVOLVIDA AO REMETENTE");
  Clica("btnCancelarMDFe");
  EXPECT_EQ(StatusNaLista(), "Cancelado") << Textos();
  EXPECT_EQ(Sefaz().mdfe.situacao(outra), 101);
  // Cancelling the manifest touches the manifest alone.
  EXPECT_EQ(Valor("SELECT cte_fl_status" + doCTe), "A") << "the CT-e stays as it was";
}

// Brings a vehicle with its linked trailer and usual driver by one plate, refuses repeats, and
// moves the main mark between the rows in the grid.
TEST_F(Form_Cadastro_MDFeTest, AVehicleComesByItsPlateWithItsTrailerAndOffersItsUsualDriver) {
  NovoNaJanela();
  auto& j = Janela();
  // A trailer linked to the tractor, whose usual driver is the fixture's employee.
  const auto reboque = Reboque("REB1A23", "987654321");
  // The link says which trailer goes with the tractor; the first vehicle field is the tractor's
  // and the second the trailer's.
  const auto vinculo = qv::core::TClasseDeCima<qv::mdfe::PapelVeiculosVinculados>::Cria();
  vinculo->SetCampo("CODVEICULO", veiculo_);
  vinculo->SetCampo("CODVEICULOV", reboque);
  vinculo->Insere();
  // The usual driver is a field of the vehicle, and the window asks before taking him.
  Executa("UPDATE veiculo SET vei_cd_motorista = " + motorista_.AsString() + " WHERE vei_cd_veiculo = " +
          veiculo_.AsString());
  // Marked as an employee here, because the offer comes before MotoristaNaJanela would do it.
  Executa("UPDATE pessoa SET pes_fl_funcionario = 'S' WHERE pes_cd_pessoa = " + motorista_.AsString());

  // The vehicle of NovoNaJanela was taken before the trailer was linked, so it is removed and
  // brought again.
  Clica("btnExcluirVeiculo");
  ASSERT_TRUE(j.cdsVeiculo.IsEmpty()) << "deleted without a question";
  Clica("btnAdicionarVeiculo");
  EXPECT_EQ(Aperta("btnGravarVeiculo"), "Escolha um veículo ou use o botão cancelar!\n");
  Clica("btnCancelarVeiculo");
  // Typed in small letters: the plate is found all the same and kept in capitals.
  EXPECT_EQ(VeiculoNaJanela("abc1d23", true),
            "O Motorista: JOAO DA ESTRADA está vinculado ao veículo!\r\nDeseja adicioná-lo ao MDF-e?\n");
  // The trailer came without being typed.
  EXPECT_EQ(Numeros(j.cdsVeiculo, "PLACA"), "ABC1D23 REB1A23 ");
  // The tractor is the main one and the trailer is not, so there is one main vehicle.
  EXPECT_EQ(Numeros(j.cdsVeiculo, "PRINCIPAL"), "S N ");
  EXPECT_EQ(Numeros(j.cdsMotorista, "NOMEMOTORISTA"), "JOAO DA ESTRADA ");
  // Each vehicle and driver once.
  EXPECT_EQ(VeiculoNaJanela("ABC1D23"), "Veículo já incluso no MDF-e\nEscolha um veículo ou use o botão cancelar!\n");
  Clica("btnCancelarVeiculo");
  // Two refusals for one attempt: the look-up says that the driver is there, and the save finds no
  // driver chosen.
  EXPECT_EQ(MotoristaNaJanela(), "Motorista já incluso no MDF-e\nEscolha um Motorista ou use o botão cancelar!\n");
  Clica("btnCancelarMotorista");
  EXPECT_EQ(j.cdsVeiculo.RecordCount(), 2);
  EXPECT_EQ(j.cdsMotorista.RecordCount(), 1);
  // The main vehicle is changed in its grid cell: one main at a time, the cursor kept on the row.
  auto* grade = Filho<QTableView>("grdVeiculo");
  auto* modelo = grade->model();
  const int principal = dynamic_cast<qv::core::gui::DataSetTableModel*>(modelo)->ColunaDoCampo("PRINCIPAL");
  // Row, text typed and marks expected after it. A small s counts as S and moves the mark; x is no
  // mark and changes nothing; S on the first row takes it back.
  const struct {
    int linha;
    const char* digitado;
    const char* principais;
  } trocas[] = {{1, "s", "N S "}, {0, "x", "N S "}, {0, "S", "S N "}};
  for (const auto& t : trocas) {
    EXPECT_TRUE(modelo->setData(modelo->index(t.linha, principal), QString::fromLatin1(t.digitado), Qt::EditRole));
    // The record moves with the edited row, so what the user does next acts on the vehicle just
    // touched.
    EXPECT_EQ(j.cdsVeiculo.RecNo(), t.linha + 1) << t.digitado;
    EXPECT_EQ(Numeros(j.cdsVeiculo, "PRINCIPAL"), t.principais) << t.digitado;
  }
  // Not while a vehicle row is open: the half-typed row stays as it is.
  Clica("btnAdicionarVeiculo");
  // Moving the mark changes other rows and would have to leave the open one, so the edit is
  // refused.
  EXPECT_FALSE(modelo->setData(modelo->index(1, principal), QStringLiteral("S"), Qt::EditRole));
  Clica("btnCancelarVeiculo");
  EXPECT_EQ(Numeros(j.cdsVeiculo, "PRINCIPAL"), "S N ");

  ASSERT_EQ(Aperta("btnSalvar"), "");
  EXPECT_EQ(Conta("mdfe_veiculo", "mdv_cd_mdfe"), "2");
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  EXPECT_NE(xml.find("<veicReboque>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<placa>REB1A23</placa>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<xNome>JOAO DA ESTRADA</xNome>"), std::string::npos);
  // The link points at the trailer, so it is deleted before the vehicle.
  Executa("DELETE FROM veiculo_vinculado WHERE vvi_cd_veiculo = " + veiculo_.AsString());
  Executa("DELETE FROM veiculo WHERE vei_cd_veiculo = " + reboque.AsString());
}

// A saved manifest not yet sent, opened again: a vehicle, a driver, an NF-e and an insurance typed by
// mistake are removed and the save deletes them (an insurance with its endorsement); what stays is
// sent. A vehicle's description keeps the register's 50 characters.
// The fleet register keeps a plate as its mask writes it ("LLL-9A99" with its dash kept); the plate
// typed on the manifest's vehicle line, with or without the dash, finds that vehicle by itself, and
// the manifest carries the plate without the dash as the MDF-e layout has it.
TEST_F(Form_Cadastro_MDFeTest, APlateTypedWithOrWithoutItsDashFindsTheVehicleAsTheFleetRegisterKeepsIt) {
  Executa("UPDATE veiculo SET vei_ds_placa = 'ABC-1D23' WHERE vei_cd_veiculo = " + veiculo_.AsString());
  // NovoNaJanela is not used: it adds the vehicle by itself, before the look-up below could be
  // watched.
  ConfirmaNumeracao();
  auto& j = Janela();
  j.BT_INSERIRClick();
  // Were a plate not found, the look-up window over the whole fleet would open: given up and counted.
  int procuras = 0;
  // Armed for a window that should not appear; if it does, it is counted and closed, and the test
  // fails instead of waiting for a user.
  qv::core::gui::teste::QuandoAberta([&procuras](qv::core::gui::TForm_Pesquisa_v2& p) {
    ++procuras;
    p.Cancelar();
  });
  // Without the dash and in capitals, then with it and in small letters; the register has
  // "ABC-1D23".
  for (const char* digitada : {"ABC1D23", "abc-1d23"}) {
    SCOPED_TRACE(digitada);
    // On the second turn it removes the vehicle found on the first, which would otherwise be
    // refused as a repeat.
    Clica("btnExcluirVeiculo");
    ASSERT_EQ(VeiculoNaJanela(digitada), "");
    EXPECT_EQ(procuras, 0) << "the look-up window opened for a registered plate";
    ASSERT_EQ(j.cdsVeiculo.RecordCount(), 1);
    // The key is compared, so it is the registered vehicle and not another of a similar plate.
    EXPECT_EQ(j.cdsVeiculo.FieldByName("CODVEICULO").AsString(), veiculo_.AsString());
  }
}

TEST_F(Form_Cadastro_MDFeTest, ASavedManifestNotYetSentLosesTheRowsRemovedFromIt) {
  // A description of 43 characters, near the register's limit, to see it come back whole after the
  // save.
  Executa("UPDATE veiculo SET vei_ds_descricao = 'CAVALO MECANICO SCANIA R450 6X2 BRANCO 2024' WHERE vei_cd_veiculo = " +
          veiculo_.AsString());
  // A second vehicle of the company, added to the manifest only to be removed from it.
  const auto errado = Reboque("ERR0A00", "123123123");
  NovoNaJanela();
  auto& j = Janela();
  EXPECT_EQ(VeiculoNaJanela("ERR0A00"), "");
  EXPECT_EQ(NFeDeTerceiros("41261204252011000110550010000004571000004570"), "");
  // The insurance to be removed has an endorsement of its own, so the deletion has something to
  // take with it.
  EXPECT_EQ(Seguro("0000000000000000000000000000000000770002"), "");
  MotoristaNaJanela();
  // Two NF-e need the product.
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabProdutoPredominante"));
  Escolhe("lcbTipoCarga", "Perigosa (granel líquido)");
  Digita("edtDescricaoProduto", QStringLiteral("COMBUSTIVEIS"));
  ASSERT_EQ(Aperta("btnSalvar"), "");
  // The counts before the removal; each falls by one at the end, except the driver's, who is
  // replaced.
  EXPECT_EQ(Conta("mdfe_veiculo", "mdv_cd_mdfe"), "2");
  EXPECT_EQ(Conta("mdfe_nfe", "mde_cd_mdfe"), "2");
  EXPECT_EQ(Conta("mdfe_seguro", "mds_cd_mdfe"), "2");
  EXPECT_EQ(Conta("mdfe_motorista", "mdm_cd_mdfe"), "1");

  Reabre();
  ASSERT_TRUE(j.cdsVeiculo.Locate("PLACA", {Variant("ABC1D23")}));
  // Read from the reopened manifest, so it went through its table and back.
  EXPECT_EQ(j.cdsVeiculo.FieldByName("DESCRICAO").AsString(), "CAVALO MECANICO SCANIA R450 6X2 BRANCO 2024");
  for (const char* botao : {"btnExcluirVeiculo", "btnExcluirNFe", "btnExcluirSeguroMdfe", "btnExcluirMotorista"}) {
    auto* b = Filho<QPushButton>(botao);
    EXPECT_TRUE(b->isEnabled() && !b->isHidden()) << botao << " is offered on a manifest not yet sent";
    // A button can be enabled and still be dead inside a disabled panel, so each parent up to the
    // window is looked at.
    for (QWidget* w = b->parentWidget(); w && w != &j; w = w->parentWidget())
      EXPECT_TRUE(w->isEnabled()) << botao << " inside " << w->objectName().toStdString();
  }
  // Vehicles, drivers and NF-e go without a question; an insurance after the user's yes.
  ASSERT_TRUE(j.cdsVeiculo.Locate("PLACA", {Variant("ERR0A00")}));
  Clica("btnExcluirVeiculo");
  // Found by key and not by position, so that the other NF-e is not the one removed.
  ASSERT_TRUE(j.cdsNFe.Locate("CHAVENFETERCEIROS", {Variant("41261204252011000110550010000004571000004570")}));
  Clica("btnExcluirNFe");
  j.cdsSeguro.Last();
  ui_->answer(true);
  Clica("btnExcluirSeguroMdfe");
  // The queued yes was used, so the question was really asked.
  EXPECT_EQ(ui_->pendingAnswers(), 0);
  Clica("btnExcluirMotorista");
  EXPECT_EQ(j.cdsMotorista.RecordCount(), 0);
  // A road manifest is not saved without a driver; the removal is checked above, and a new line
  // takes his place.
  MotoristaNaJanela();
  ASSERT_EQ(Aperta("btnSalvar"), "");
  EXPECT_EQ(Conta("mdfe_veiculo", "mdv_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_nfe", "mde_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_seguro", "mds_cd_mdfe"), "1");
  // The count covers the insurances that remain, one of which had one endorsement.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mdfe_seguro_averbacao WHERE mda_cd_seguro IN (SELECT mds_cd_seguro FROM "
                  "mdfe_seguro WHERE mds_cd_mdfe IN (SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " +
                  std::to_string(empresa_) + "))"),
            "1");
  EXPECT_EQ(Conta("mdfe_motorista", "mdm_cd_mdfe"), "1");
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  // The removed plate and key are looked for in the XML, since that is what the authority
  // receives.
  EXPECT_EQ(xml.find("ERR0A00"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("41261204252011000110550010000004571000004570"), std::string::npos) << xml;
  // The manifest's lines of this vehicle go before the vehicle, as they point at it.
  Executa("DELETE FROM mdfe_veiculo WHERE mdv_cd_veiculo = " + errado.AsString());
  Executa("DELETE FROM veiculo WHERE vei_cd_veiculo = " + errado.AsString());
}

// The two ways of listing an NF-e, by number for the company's own and by key for another's, with
// the refusals of each.
TEST_F(Form_Cadastro_MDFeTest, AnNFeIsTheCompanysByItsNumberOrAThirdPartysByAValidKey) {
  // Yesterday's NF-e, which no manifest carries, so the look-up offers it with the filter on.
  NFe(501, 1);
  NovoNaJanela(true, false);
  auto& j = Janela();
  auto destacado = [this](const char* editor) { return !Filho<QLineEdit>(editor)->styleSheet().isEmpty(); };
  Clica("btnAdicionarNFe");
  EXPECT_TRUE(Filho<QRadioButton>("rbNFePropria")->isChecked());
  EXPECT_TRUE(Filho<QWidget>("edtChaveNFeTerceiros")->isHidden());
  EXPECT_TRUE(Filho<QWidget>("btnAdicionarVariasNFe")->isHidden()) << "while a row is open";
  // Nothing is said; the field is marked instead.
  EXPECT_EQ(Aperta("btnGravarNFe"), "");
  EXPECT_TRUE(destacado("edtNFeNumero")) << "an own NF-e needs its number";
  Digita("edtNFeNumero", QStringLiteral("501"));
  QTest::keyClick(Filho<QLineEdit>("edtNFeNumero"), Qt::Key_Return);
  // The key comes from the stored NF-e, so the number alone was enough.
  EXPECT_EQ(Filho<QLineEdit>("edtChaveNFe")->text().toStdString(), ChaveNFe(501));
  ASSERT_EQ(Aperta("btnGravarNFe"), "");
  EXPECT_FALSE(Filho<QWidget>("btnAdicionarVariasNFe")->isHidden());
  // The same NF-e once, even with the filter off.
  Clica("btnAdicionarNFe");
  ui_->clear();
  // The filter is about other manifests, so turning it off does not let this one carry an NF-e
  // twice.
  Filho<QCheckBox>("cbFiltroNFe")->click();
  EXPECT_EQ(Textos(), "Vincular NFe já referenciado em outro MDF-e é de total responsabilidade do Emitente\n");
  Digita("edtNFeNumero", QStringLiteral("501"));
  ui_->clear();
  QTest::keyClick(Filho<QLineEdit>("edtNFeNumero"), Qt::Key_Return);
  EXPECT_EQ(Textos(), "Nfe já incluso no MDF-e\n");
  Clica("btnCancelarNFe");
  // Another issuer's NF-e by its key, whose check digit must hold.
  EXPECT_EQ(NFeDeTerceiros("41261204252011000110550010000004561000004561"), "");
  EXPECT_TRUE(destacado("edtChaveNFeTerceiros"));
  EXPECT_FALSE(Filho<QWidget>("gbDadosNFe")->isHidden());
  // The row is still open, so correcting the key is enough.
  Digita("edtChaveNFeTerceiros", QStringLiteral("41261204252011000110550010000004561000004564"));
  ASSERT_EQ(Aperta("btnGravarNFe"), "");
  // The company's own NF-e is 1 and the third party's is 2.
  EXPECT_EQ(Numeros(j.cdsNFe, "EMISSAO"), "1 2 ");
  MotoristaNaJanela();
  // Two NF-e, so the product is needed for the save.
  Escolhe("lcbTipoCarga", "Carga Geral");
  Digita("edtDescricaoProduto", QStringLiteral("CAFÉ TORRADO"));
  ASSERT_EQ(Aperta("btnSalvar"), "");
  const std::string xml = EnviaOUltimo();
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  for (const std::string& chave : {ChaveNFe(501), std::string("41261204252011000110550010000004561000004564")})
    EXPECT_NE(xml.find("<chNFe>" + chave + "</chNFe>"), std::string::npos) << chave;
}

// A third party's NF-e key brings no value nor weight: a manifest whose cargo totals stay at zero is
// not sent, and the user is told which fields and how to type them.
TEST_F(Form_Cadastro_MDFeTest, AManifestOfCargoWithNoValueNorWeightIsNotSentAndSaysWhy) {
  // NovoNaJanela typed a value and a weight; both are put to zero over it.
  NovoNaJanela();
  Digita("edtValorCarga", QStringLiteral("0,00"));
  Digita("edtPesoCarga", QStringLiteral("0"));
  MotoristaNaJanela();
  // The save accepts the zeros; the refusal belongs to the send, so a draft can be kept and
  // completed later.
  ASSERT_EQ(Aperta("btnSalvar"), "");
  const std::string xml = EnviaOUltimo();
  EXPECT_NE(Textos().find("O MDF-e não foi enviado: \"Valor Carga\" e \"Peso Carga\" estão em zero"), std::string::npos)
      << Textos();
  // The message names the box that lets the totals be typed, so the user knows where to go.
  EXPECT_NE(Textos().find("\"Informar Valores Manualmente\""), std::string::npos) << Textos();
  EXPECT_EQ(StatusNaLista(), "Não Processado");
  // A cStat would be part of an answer, and none was received.
  EXPECT_EQ(xml.find("<cStat>"), std::string::npos) << "nothing went to the authority";
}

// Endorses the manifest's NF-e at a local insurer: what has to be configured and listed first,
// what is sent, and an answer repeated.
TEST_F(Form_Cadastro_MDFeTest, TheManifestsNFeAreEndorsedOnlineAtTheInsurerOnceEach) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  NFe(701, 1);
  // The XML holds just the Id, which is enough to recognise the NF-e in what the insurer receives.
  Executa("UPDATE nfe SET nfe_tx_xml = '<nfeProc><NFe><infNFe Id=\"NFe" + ChaveNFe(701) +
          "\"/></NFe></nfeProc>' WHERE nfe_cd_empresa = " + std::to_string(empresa_));
  NovoNaJanela(true, false);
  auto& j = Janela();
  auto online = [this] {
    ui_->clear();
    Clica("btnAverbacaoonline");
    return Textos();
  };
  Clica("btnAdicionarSeguroMdfe");
  // The first thing missing is the service's configuration, reported before the documents are
  // looked at.
  EXPECT_EQ(online(), "Seguro integrado não configurado\n");
  // Sets the service up and points the network at the local insurer; the earlier settings come
  // back and are kept for the end.
  const auto redeAntes = qvsegurostest::SeguroAtm(empresa_, seguros);
  EXPECT_EQ(online(), "Favor realizar lançamento de um NF-e\n");
  // Cancelled so that the NF-e can be listed first; the insurance is opened again after it.
  Clica("btnCancelarSeguroMdfe");
  Clica("btnAdicionarNFe");
  Digita("edtNFeNumero", QStringLiteral("701"));
  QTest::keyClick(Filho<QLineEdit>("edtNFeNumero"), Qt::Key_Return);
  ASSERT_EQ(Aperta("btnGravarNFe"), "");
  Clica("btnAdicionarSeguroMdfe");
  Digita("edtNomeSeguradora", QStringLiteral("SEGURADORA ATM"));
  Digita("edtCnpjSeguradora", QStringLiteral("33.164.021/0001-00"));
  Digita("edtApoliceSeguradora", QStringLiteral("AP-ATM"));
  EXPECT_EQ(online(), "");
  ASSERT_EQ(j.cdsSeguroAverbacaoEdicao.RecordCount(), 1) << Textos();
  // The number is the insurer's, so it is read and not known beforehand.
  const std::string protocolo = j.cdsSeguroAverbacaoEdicao.FieldByName("NUMEROAVERBACAO").AsString();
  EXPECT_FALSE(protocolo.empty());
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::ATM).find(ChaveNFe(701)), std::string::npos);
  // The address tells the kind of document, as NF-e and CT-e are endorsed apart.
  EXPECT_NE(seguros.lastPath(FakeSeguros::Seguradora::ATM).find("/NFE"), std::string::npos);
  // The same protocol answered again is not added twice.
  seguros.queueAnswer(FakeSeguros::Seguradora::ATM, 201,
                      "{\"Averbado\":{\"DadosSeguro\":[{\"NumeroAverbacao\":\"" + protocolo + "\"}]}}");
  EXPECT_EQ(online(), "");
  // The second request did go out, so the single row below comes from comparing the numbers and
  // not from skipping the call.
  EXPECT_EQ(seguros.requests(FakeSeguros::Seguradora::ATM), 2);
  EXPECT_EQ(j.cdsSeguroAverbacaoEdicao.RecordCount(), 1);
  ASSERT_EQ(Aperta("btnGravarSeguroMdfe"), "");
  // The first is from the insurance of NovoNaJanela, and the second arrived online.
  EXPECT_EQ(Numeros(j.cdsSeguroAverbacao, "NUMEROAVERBACAO"), std::string(kAverbacao) + " " + protocolo + " ");
  // The network settings are process-wide, so the earlier ones are put back.
  qv::core::SetConfiguracaoRede(redeAntes);
}

// Porto Seguro's client sends the NF-e file as it reads it back: on a full disk the file is not
// written, nothing goes to the insurer, and the user is told which file and why.
TEST_F(Form_Cadastro_MDFeTest, AnEndorsementWhoseFileCannotBeWrittenSendsNothingAndSaysWhy) {
  using qv::text::teste::PastaRecusada;
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  NFe(702, 1);
  Executa("UPDATE nfe SET nfe_tx_xml = '<nfeProc><NFe><infNFe Id=\"NFe" + ChaveNFe(702) +
          "\"/></NFe></nfeProc>' WHERE nfe_cd_empresa = " + std::to_string(empresa_));
  // Another insurer's integration, chosen by its number; the settings before it are kept to be
  // restored.
  const auto redeAntes = qvsegurostest::SeguroIntegrado(empresa_, seguros, 1);
  NovoNaJanela(true, false);
  auto& j = Janela();
  Clica("btnAdicionarNFe");
  Digita("edtNFeNumero", QStringLiteral("702"));
  QTest::keyClick(Filho<QLineEdit>("edtNFeNumero"), Qt::Key_Return);
  ASSERT_EQ(Aperta("btnGravarNFe"), "");
  Clica("btnAdicionarSeguroMdfe");
  Digita("edtNomeSeguradora", QStringLiteral("PORTO SEGURO"));
  Digita("edtCnpjSeguradora", QStringLiteral("61.198.164/0001-60"));
  Digita("edtApoliceSeguradora", QStringLiteral("AP-PORTO"));
  // The folder where the NF-e file is written before it is sent.
  const auto pasta = qv::os::InstallRoot::DFe() / "NFe" / "XML";
  {
    // The full disk lasts as long as this block, so the second attempt finds room.
    PastaRecusada cheia(pasta, PastaRecusada::Tipo::DiscoCheio);
    if (!cheia.Pronta()) {
      // Restored here too, because the skip leaves the test before its last line.
      qv::core::SetConfiguracaoRede(redeAntes);
      GTEST_SKIP() << "this machine cannot mount a full folder";
    }
    ui_->clear();
    Clica("btnAverbacaoonline");
    EXPECT_EQ(seguros.requests(FakeSeguros::Seguradora::Porto), 0) << "nothing sent";
    EXPECT_EQ(Textos(), "Não foi possível gravar o arquivo " + (pasta / (ChaveNFe(702) + "-nfe.xml")).string() +
                            ": disco cheio.\n");
    // A file cut short would later be taken for a whole one, so nothing may remain.
    EXPECT_EQ(cheia.Sobras(), "") << "no file half written";
    // No number was received, so no endorsement is invented for the user.
    EXPECT_EQ(j.cdsSeguroAverbacaoEdicao.RecordCount(), 0);
  }
  // With room on the disk, the same endorsement goes whole.
  ui_->clear();
  Clica("btnAverbacaoonline");
  // One request in total, which also confirms that the first attempt sent none.
  EXPECT_EQ(seguros.requests(FakeSeguros::Seguradora::Porto), 1) << Textos();
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::Porto).find("NFe" + ChaveNFe(702)), std::string::npos);
  // Left as the test found them, as the settings outlive it.
  qv::core::SetConfiguracaoRede(redeAntes);
}

// A draft manifest deleted from the list takes every line it has, and theirs: its lists are found
// from the tables the database ties to it (directly or through a line), and no row of them is left
// pointing at a manifest, or a line, that is gone. Before, only the header went.
TEST_F(Form_Cadastro_MDFeTest, ADraftManifestDeletedFromTheListLeavesNoneOfItsLinesBehind) {
  // Starts from the tables registered as children of mdfe and goes down to children of those.
  // UNION drops repeats, so the recursion ends. For each table a count is built as text and run
  // through query_to_xml, giving the lines whose parent no longer exists.
  const std::string orfaos = R"sql(
    WITH RECURSIVE linhas AS (
      SELECT tet_ds_tabela AS t, tet_ds_coluna AS c, tet_ds_pai AS p, tet_ds_chave_pai AS k FROM public.tenancia_tabela
       WHERE tet_fl_escopo = 'P' AND tet_ds_pai = 'public.mdfe'
      UNION
      SELECT f.tet_ds_tabela, f.tet_ds_coluna, f.tet_ds_pai, f.tet_ds_chave_pai FROM public.tenancia_tabela f
        JOIN linhas l ON f.tet_ds_pai = l.t WHERE f.tet_fl_escopo = 'P')
    SELECT t, (xpath('/row/n/text()', query_to_xml(format(
             'SELECT count(*) AS n FROM %s x WHERE %I IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %s y WHERE y.%I = x.%I)',
             t, c, p, k, c), false, true, '')))[1]::text::int
      FROM linhas ORDER BY 1)sql";
  // Taken before the test writes anything, because the shared database may already have such
  // lines; what is compared is the change and not zero.
  std::map<std::string, int> antes;
  for (const auto& r : qvtest::ownerSql(*env_, orfaos)) antes[r[0]] = std::stoi(r[1]);
  // Guards the query itself: with the tables not found, there would be nothing to compare and the
  // test would pass for nothing.
  ASSERT_GE(antes.size(), 20u) << "the manifest's lists, found from the database";

  NovoNaJanela();
  // A second insurance, so that more than one line of a kind has to go.
  EXPECT_EQ(Seguro("0000000000000000000000000000000000770003"), "");
  MotoristaNaJanela();
  Janela().PaginasDados()->setCurrentWidget(Filho<QWidget>("tabProdutoPredominante"));
  Escolhe("lcbTipoCarga", "Perigosa (granel líquido)");
  Digita("edtDescricaoProduto", QStringLiteral("COMBUSTIVEIS"));
  ASSERT_EQ(Aperta("btnSalvar"), "");
  Janela().Pesquisar();
  Janela().cdsPesquisa.Last();
  const std::string codigo = Janela().cdsPesquisa.FieldByName("CODIGO").AsString();
  // Shows that there is something to delete in the direct lists, or finding nothing afterwards
  // would mean little.
  for (const auto& [tabela, coluna] : std::vector<std::pair<std::string, std::string>>{
           {"mdfe_veiculo", "mdv_cd_mdfe"}, {"mdfe_nfe", "mde_cd_mdfe"}, {"mdfe_seguro", "mds_cd_mdfe"},
           {"mdfe_motorista", "mdm_cd_mdfe"}, {"mdfe_produto_predominante", "mpp_cd_mdfe"}})
    EXPECT_NE(Valor("SELECT count(*) FROM " + tabela + " WHERE " + coluna + " = " + codigo), "0") << tabela;
  // A line of a line, which the deletion has to reach through the insurance.
  EXPECT_NE(Valor("SELECT count(*) FROM mdfe_seguro_averbacao WHERE mda_cd_seguro IN (SELECT mds_cd_seguro FROM "
                  "mdfe_seguro WHERE mds_cd_mdfe = " + codigo + ")"),
            "0");

  ui_->clear();
  ui_->answer(true);  // "Confirma Exclusão?"
  Janela().BT_EXCLUIRClick();
  EXPECT_NE(Textos().find("Registro excluído com Sucesso!"), std::string::npos) << Textos();
  EXPECT_EQ(Valor("SELECT count(*) FROM mdfe WHERE mdf_cd_mdf = " + codigo), "0");
  // Table by table against the first count; a rise names the table that was left with lines.
  for (const auto& r : qvtest::ownerSql(*env_, orfaos))
    EXPECT_EQ(std::stoi(r[1]), antes[r[0]]) << r[0] << ": lines of the deleted manifest left behind";

  // An authorised manifest is a fiscal document: its delete is refused and it stays whole. With the
  // draft gone the company has no manifest again, so its first number is asked once more.
  const std::string chave = EnviadoPelaJanela(true);
  ASSERT_EQ(StatusNaLista(), "Autorizado") << Textos();
  const std::string enviado = Janela().cdsPesquisa.FieldByName("CODIGO").AsString();
  const std::string motoristas = "SELECT count(*) FROM mdfe_motorista WHERE mdm_cd_mdfe = " + enviado;
  // One driver now, to be compared after the refusal.
  ASSERT_EQ(Valor(motoristas), "1");
  ui_->clear();
  // No yes is queued: the refusal must come before the question.
  Janela().BT_EXCLUIRClick();
  EXPECT_NE(Textos().find("Este MDF-e está Autorizado"), std::string::npos) << Textos();
  EXPECT_EQ(Textos().find("Registro excluído com Sucesso!"), std::string::npos) << Textos();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-exclusao-recusada.png")));
  // The key is the same, so the header is untouched, and the driver's line below stands for the
  // rest.
  EXPECT_EQ(Valor("SELECT mdf_ds_chave FROM mdfe WHERE mdf_cd_mdf = " + enviado), chave);
  EXPECT_EQ(Valor(motoristas), "1");
}

// The manifest the window edits is the object it holds: one built with no window (header, towns,
// totals and an NF-e) and handed over whole is the window's own, neither moved nor copied; "Inserir"
// over it keeps what the builder set, what is typed in the window lands in that object, and the
// save stores the builder's towns and NF-e beside the vehicle, driver and insurance typed there and
// the value retyped.
TEST_F(Form_Cadastro_MDFeTest, ABuiltManifestHandedOverIsTheWindowsOwnAndWhatIsTypedThereIsItsModels) {
  // Made without a window: the header's dataset and the lists are created first, as the row and
  // its defaults go into them.
  auto mdfe = std::make_unique<TDadosMDFe>();
  mdfe->CriaCabecalho();
  mdfe->CriaListas();
  auto& dados = mdfe->cdsDados;
  dados.Append();
  // The function stands for the numbering dialog and answers with series 1 and number 1, so no
  // window is needed for the defaults.
  IniciaNovoMDFe(dados, mdfe->Listas(),
                 LePadroesNovoMDFe([](int) { return std::optional<std::pair<int, int>>(std::pair{1, 1}); }));
  // Set after the defaults, so these values replace them: own cargo, the two towns and the typed
  // totals.
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
           {"TIPOEMITENTE", Variant(1)},
           {"CODMUNINI", Variant(3550308)},
           {"CODMUNFIM", Variant(4106902)},
           {"VALORCARGA", Variant(5000.0)},
           {"QUANTIDADECARGA", Variant(150.0)},
           {"TOTALIZADORMANUAL", Variant("S")},
           {"POSSUEPRODUTOPREDOMINANTE", Variant("N")}})
    dados.FieldByName(campo).SetValue(valor);
  dados.Post();
  const char* chave = "41261204252011000110550010000004561000004564";
  // One NF-e known by its key alone, with its other fields left unset.
  Acrescenta(mdfe->cdsNFe, {{"EMISSAO", Variant(0)}, {"CHAVENFETERCEIROS", Variant(chave)}});
  // The pointer is kept to look at the same object after its ownership has passed to the window.
  TDadosMDFe* const modelo = mdfe.get();

  auto* aberta = qv::core::forms::AbreComModelo<TForm_Cadastro_MDFe>(std::move(mdfe), "TForm_Cadastro_MDFe");
  ASSERT_NE(aberta, nullptr) << Textos();
  // Once in janela_ the window is deleted by the pointer, so it must not delete itself on closing.
  aberta->setAttribute(Qt::WA_DeleteOnClose, false);
  janela_.reset(aberta);
  EXPECT_FALSE(mdfe) << "the window took it";
  // Addresses are compared and not contents, since a copy would have equal contents and go its own
  // way later.
  EXPECT_EQ(&Janela().cdsDados, &modelo->cdsDados);
  // Lists of several levels, among them endorsements, a CT-e's units and instalments, so that none
  // of these was created again by the window.
  for (auto [naJanela, noModelo] : {std::pair{&Janela().cdsNFe, &modelo->cdsNFe},
                                    {&Janela().cdsVeiculo, &modelo->cdsVeiculo},
                                    {&Janela().cdsMotorista, &modelo->cdsMotorista},
                                    {&Janela().cdsSeguro, &modelo->cdsSeguro},
                                    {&Janela().cdsSeguroAverbacao, &modelo->cdsSeguroAverbacao},
                                    {&Janela().cdsInfUniTranspCTe, &modelo->cdsInfUniTranspCTe},
                                    {&Janela().cdsPrazoPagamento, &modelo->cdsPrazoPagamento},
                                    {&Janela().cdsUnidadeTransporte, &modelo->cdsUnidadeTransporte}})
    EXPECT_EQ(naJanela, noModelo);

  // Used in place of the insert button, as that would begin with an empty row.
  Janela().InsereMontado();
  ASSERT_TRUE(Janela().Incluindo);
  // One row and no more: inserting took up the built one.
  EXPECT_EQ(Janela().cdsDados.RecordCount(), 1) << "the built row is the new manifest, no other beside it";
  EXPECT_EQ(Janela().cdsDados.FieldByName("CODMUNFIM").AsInteger(), 4106902) << "kept as built";
  ASSERT_EQ(modelo->cdsNFe.RecordCount(), 1) << "the built NF-e kept";
  EXPECT_EQ(VeiculoNaJanela("ABC1D23"), "");
  EXPECT_EQ(MotoristaNaJanela(), "");
  EXPECT_EQ(Seguro(kAverbacao), "");
  // Typed over the builder's 5000, so the two can be told apart in the model and in the database.
  Digita("edtValorCarga", QStringLiteral("6000,00"));
  // Read through the model and not through the window, so what was typed there did reach the
  // object.
  EXPECT_EQ(modelo->cdsVeiculo.RecordCount(), 1);
  EXPECT_EQ(modelo->cdsMotorista.RecordCount(), 1);
  EXPECT_EQ(modelo->cdsSeguroAverbacao.RecordCount(), 1);
  EXPECT_EQ(modelo->cdsDados.FieldByName("VALORCARGA").AsCurrency(), qv::data::Currency::FromInt(6000));
  Janela().resize(1024, 640);
  Janela().show();
  // The first two pages, with the built data and the typed vehicle on them.
  for (int pagina : {0, 1}) {
    Janela().PaginasDados()->setCurrentIndex(pagina);
    QApplication::processEvents();
    EXPECT_TRUE(Janela().grab().save(
        QStringLiteral(QV_MDFE_ARTEFACTS "/mdfe-modelo-entregue-pagina-%1-1024x640.png").arg(pagina)));
  }

  ui_->clear();
  Clica("btnSalvar");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)), "1") << Textos();
  // The towns are the builder's and the value is the one typed; series and number are those handed
  // to the defaults, with no dialog shown.
  EXPECT_EQ(Valor("SELECT mdf_cd_serie || '/' || mdf_cd_nmdfe || ' ' || mdf_cd_munini || ' ' || mdf_cd_munfim || "
                  "' ' || mdf_vl_carga FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)),
            "1/1 3550308 4106902 6000");
  // The key given to the builder reached the table through the window's save.
  EXPECT_EQ(Valor("SELECT string_agg(mde_ds_chave, ',') FROM mdfe_nfe WHERE mde_cd_mdfe IN (SELECT "
                  "mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_) + ")"),
            chave);
  EXPECT_EQ(Conta("mdfe_veiculo", "mdv_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_motorista", "mdm_cd_mdfe"), "1");
  EXPECT_EQ(Conta("mdfe_seguro", "mds_cd_mdfe"), "1");
}

}  // namespace
}  // namespace qv::mdfe::teste
