// "Emissão de NFC-e" against the local application server, over receipts the point-of-sale program
// stored in every status: the list's filters and their exclusions, the whole last day of a period,
// the status in words, the consumer without registration, the deletion rule, "Salvar XML" into
// month folders and the marking mode; the list and the marking mode photographed at 1024×640.
#include "fiscal/services/receipts/Form_Cadastro_NFCe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableView>
#include <QToolButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "core/net/Email.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/services/receipts/JanelasRecibos.h"
#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/printouts/DFeReport.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/services/receipts/NFCe.h"
#include "fiscal/services/receipts/NFCeUtils.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/FakeUiService.h"
#include "standins/Fakes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::core::TDAOConexao;
using qv::data::Variant;

// "<?xml ...?><NFe>Pão de queijo</NFe>" as the point-of-sale program files some XML: Base64 of its
// UTF-8 bytes, in lines of 76.
const std::string kXmlTexto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>P\xC3\xA3o de queijo</NFe>";

// Standard Base64 with padding, cut into lines joined by a line feed and with none after the last.
// kXmlTexto has 63 bytes, so it gives 84 characters without padding: one line of 76 and one of 8.
std::string Base64(const std::string& s) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  std::size_t i = 0;
  for (; i + 2 < s.size(); i += 3) {
    // The casts matter where char is signed: the byte C3 of "ã" would otherwise become a negative
    // number and spoil the other bits of the group.
    const unsigned v = (unsigned char)s[i] << 16 | (unsigned char)s[i + 1] << 8 | (unsigned char)s[i + 2];
    for (int k = 18; k >= 0; k -= 6) r += t[v >> k & 63];
  }
  // One or two bytes are left over when the size is not a multiple of three. "A" gives "QQ==" and
  // "AB" gives "QUI=": the missing bytes count as zero bits and "=" fills the group up to four
  // characters.
  if (i < s.size()) {
    unsigned v = (unsigned char)s[i] << 16;
    if (i + 1 < s.size()) v |= (unsigned char)s[i + 1] << 8;
    r += t[v >> 18 & 63];
    r += t[v >> 12 & 63];
    r += i + 1 < s.size() ? t[v >> 6 & 63] : '=';
    r += '=';
  }
  std::string linhas;
  for (std::size_t p = 0; p < r.size(); p += 76) linhas += r.substr(p, 76) + (p + 76 < r.size() ? "\n" : "");
  return linhas;
}

// Waits up to 60 seconds and returns the standard output. A program that is not installed gives an
// empty text, so the failure shows up in the caller's comparison.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// Every test gets a company number, a customer and a terminal from SetUp, and writes its receipts
// through the application server before opening the window. The helpers then work the window by
// the object names of its widgets, as a user would by clicking, and read the results from its data
// set and from the messages the fake interface recorded.
class Form_Cadastro_NFCeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_recibos_db");
    dao_ = con_->dao.get();
    TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(700000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // setService takes the ownership, so a plain pointer is kept to script answers and read
    // messages. It is valid until TearDown puts the former service back.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasRecibos();
    QDir().mkpath(QStringLiteral(QV_RECIBOS_ARTEFACTS));
    // The network takes the company's own number, which the customer below names both as its
    // network and as its company.
    Owner(qvnettest::InsereRede(empresa_));
    ana_ = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_cliente) "
                 "VALUES ('ANA CLIENTE', 1, " + E() + ", " + E() + ", 'S') RETURNING pes_cd_pessoa");
    // The code 1 is what the terminal filter's test types, expecting the name CAIXA 1 in return.
    caixa1_ = Owner("INSERT INTO pdv (pdv_cd_codigo_externo, pdv_ds_pdv, pdv_fl_caixa, pdv_cd_empresa, "
                    "pdv_ts_ultima_alteracao) VALUES (1, 'CAIXA 1', 'S', " + E() + ", now()) RETURNING pdv_cd_pdv");
  }
  // GoogleTest calls this even when SetUp stopped early, so what SetUp assigns may still be null;
  // that is why ui_ and uiAnterior_ are tested first.
  void TearDown() override {
    // The messages shown to the user often tell why a test failed, so they are printed before the
    // service that holds them is replaced.
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    // The window goes before the interface service, the session and the connection it works with.
    // Deleting null does nothing, so a test that opened no window needs no special case.
    delete janela_.data();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    // The global instance is dropped before con_ is freed, since it points at the access object
    // con_ owns.
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::string E() const { return std::to_string(empresa_); }
  // Runs the statement directly in the database and returns the first column of the first row,
  // such as the key of an INSERT with RETURNING. A statement that gives no rows returns an empty
  // text.
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  // A receipt as the point-of-sale program stores it, written through the application server.
  std::int64_t Cupom(int numero, const char* status, const QDateTime& emissao, int tipoEmissao = 1,
                     const std::string& destinatario = "0", const std::string& xml = kXmlTexto, int serie = 1,
                     const std::string& pdv = "0") {
    TNFCe c;
    // Forms 44 digits: 4, then 35 zeros, then 5. Adding 10000 keeps the last part at five digits
    // for the small numbers used here, so receipt 7 ends in 10007.
    const std::string chave = "3524" + std::string(35, '0') + std::to_string(10000 + numero);
    c.SetCampo("CODEMPRESA", Variant(empresa_));
    c.SetCampo("AMBIENTE", Variant(2));
    c.SetCampo("STATUS", Variant(status));
    c.SetCampo("SERIENOTA", Variant(serie));
    c.SetCampo("NUMERO", Variant(numero));
    // Seconds are not carried over, so the moments the tests pass are whole minutes.
    c.SetCampo("DATAHORAEMISSAO", Variant(qv::data::DateTime(
                                      qv::data::Date(emissao.date().year(), emissao.date().month(), emissao.date().day()),
                                      qv::data::Time(emissao.time().hour(), emissao.time().minute()))));
    // The key arrives as the text Owner returned; the default "0" stands for a consumer without
    // registration.
    c.SetCampo("CODDESTINATARIO", Variant(std::stoll(destinatario)));
    c.SetCampo("TIPOEMISSAO", Variant(tipoEmissao));
    c.SetCampo("TOTALNOTA", Variant(qv::data::Currency::FromDouble(10.5 * numero)));
    c.SetCampo("CHAVEACESSO", Variant(chave));
    c.SetCampo("XML", Variant(xml));
    c.SetCampo("PDV", Variant(std::stoll(pdv)));
    // Its key is the server's, handed back once saved.
    c.Insere();
    return c.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  // The window belongs to the fixture and is deleted in TearDown. The pending events are run so
  // that the window is shown and ready before the test looks at it.
  TForm_Cadastro_NFCe& Abre() {
    janela_ = new TForm_Cadastro_NFCe();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  template <class W>
  W* Filho(const char* nome) {
    // The search goes through all levels below the window, and a missing widget is reported with
    // the name that was looked for.
    auto* w = janela_->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Pesquisa() { Filho<QToolButton>("btnFiltrar")->click(); }
  // Number, status text and recipient of each listed row, in the list's order.
  std::string Lista() {
    // This walks the window's own data set and leaves its cursor past the last row, so a test that
    // reads a field afterwards calls First() again.
    auto& ds = janela_->cdsPesquisa;
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next())
      r += (r.empty() ? "" : ",") + ds.FieldByName("NUMERO").AsString() + ":" + ds.FieldByName("STATUS_STR").AsString() +
           ":" + ds.FieldByName("NOME_STR").AsString();
    return r;
  }
  std::string Numeros() {
    auto& ds = janela_->cdsPesquisa;
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += (r.empty() ? "" : ",") + ds.FieldByName("NUMERO").AsString();
    return r;
  }
  // Looks for a part of the text in all the messages recorded since the last ui_->clear(). Tests
  // therefore clear before an action whose message they check, or an earlier one could satisfy the
  // check.
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString().find(texto) != std::string::npos) return true;
    return false;
  }
  // The first row in which some cell shows exactly this number is taken, whatever the column. A
  // test's numbers must therefore not appear as the text of another cell in an earlier row.
  void Seleciona(int numero) {
    auto* m = Filho<QTableView>("cxGrid1")->model();
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        if (m->index(r, c).data().toString() == QString::number(numero))
          return Filho<QTableView>("cxGrid1")->setCurrentIndex(m->index(r, 0));
    ADD_FAILURE() << "no row " << numero;
  }
  void Foto(const char* nome) {
    janela_->resize(1024, 640);
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_RECIBOS_ARTEFACTS "/") + nome + "-1024x640.png";
    // Saving can succeed with a picture of no use, so the size is checked as well: a file of 1000
    // bytes or fewer fails.
    ASSERT_TRUE(janela_->grab().save(caminho));
    EXPECT_GT(QFileInfo(caminho).size(), 1000);
  }

  // The company's mail account on a local SMTP sink.
  static void ContaEmail(int porta) {
    // What is installed is a function, called later when a mail is sent. The port is therefore
    // captured by value, as this call has ended by then.
    qv::core::SetContaEmailEmpresa([porta] {
      qv::core::TContaEmail c;
      c.smtp.host = "127.0.0.1";
      c.smtp.port = porta;
      c.smtp.security = qv::platform::SmtpSettings::Security::None;
      c.remetente = "recibos@empresa.test";
      return c;
    });
  }
  void Aciona(const char* nome) {
    auto* a = janela_->findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    // Triggering a disabled action does nothing in Qt, so without this check the test would fail
    // later and less clearly. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
  }
  // Triggers the print action and closes the preview it opens; the preview's title.
  QString Previa() {
    QString titulo;
    QTimer fecha;
    // The print action does not return while the modal preview is open, so the closing has to come
    // from a timer that runs inside the preview's own event loop. Every 50 ms it looks for a modal
    // window, notes its title and closes it. When none appears the title stays empty.
    QObject::connect(&fecha, &QTimer::timeout, [&] {
      if (auto* w = QApplication::activeModalWidget()) {
        titulo = w->windowTitle();
        w->close();
      }
    });
    fecha.start(50);
    Aciona("btnImprimirDanfe");
    return titulo;
  }
  // The codes a reader decodes on the PDF's first page, rendered into the artefacts as `nome`.
  static std::string CodigosPDF(const std::string& pdf, const char* nome) {
    const QString png = QStringLiteral(QV_RECIBOS_ARTEFACTS "/") + QString::fromLatin1(nome);
    // With -singlefile pdftoppm adds only ".png" to the name it is given, hence the bare name here
    // and the extension on the next line. zbarimg writes one line for each symbol, such as
    // "QR-Code:" followed by its content, which is the form the tests look for.
    Roda("pdftoppm", {"-png", "-r", "300", "-singlefile", QString::fromStdString(pdf), png});
    return Roda("zbarimg", {"-q", png + ".png"});
  }
  // The marking mode's mail: refused with `vazio` while nothing is marked (the mode stays), then
  // every listed row to `endereco`, which leaves the mode.
  void EnviaMarcados(const char* vazio, const QString& endereco) {
    Aciona("btnEnviarVariosXml");
    ASSERT_TRUE(janela_->ModoMarcacao());
    // Drops earlier messages, so that the refusal found next comes from this click.
    ui_->clear();
    Filho<QToolButton>("btnEnviarEmailMarcados")->click();
    EXPECT_TRUE(Disse(vazio));
    EXPECT_TRUE(janela_->ModoMarcacao());
    Filho<QToolButton>("btnMarcarTodos")->click();
    // The answer is set before the click, because the address is asked while the click is still
    // being handled.
    ui_->answerText(endereco);
    Filho<QToolButton>("btnEnviarEmailMarcados")->click();
    EXPECT_TRUE(Disse("Email enviado com Sucesso!"));
    EXPECT_FALSE(janela_->ModoMarcacao());
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  // Borrowed from con_, and not to be used once con_ is reset.
  TDAOConexao* dao_ = nullptr;
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  // Turns null by itself if the window is destroyed elsewhere, which keeps the delete in TearDown
  // from freeing it twice.
  QPointer<TForm_Cadastro_NFCe> janela_;
  std::int64_t empresa_ = 0;
  // Keys kept as the text the database returned, ready to be joined into SQL or passed to Cupom.
  std::string ana_, caixa1_;
};

// Receipts 1 to 7 are from yesterday and cover the statuses, 8 is ten days old, and 20 to 22 stand
// around one midnight in 2024. The steps share one window, so each starts from the filters the one
// before left.
TEST_F(Form_Cadastro_NFCeTest, ListsEveryStatusInWordsAndEachFilterWithItsExclusions) {
  const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(10, 0));
  Cupom(1, "A", ontem, 1, ana_, Base64(kXmlTexto), 1, caixa1_);
  Cupom(2, "C", ontem);
  Cupom(3, "G", ontem);
  Cupom(4, "D", ontem);
  Cupom(5, "X", ontem);
  // Differs from receipt 5 in the emission type alone; the list shows both as "Não Enviada".
  Cupom(6, "X", ontem, kTipoEmissaoContingenciaOffline);
  Cupom(7, "I", ontem);
  Cupom(8, "A", QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0)));
  // One day, its last minutes and the first moment of the next.
  Cupom(20, "A", QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  // At 23:30 it is found only if the end date covers the whole day and does not stop at its first
  // moment. Receipt 22, at 00:00 of the next day, checks the other side.
  Cupom(21, "A", QDateTime(QDate(2024, 3, 5), QTime(23, 30)));
  Cupom(22, "A", QDateTime(QDate(2024, 3, 6), QTime(0, 0)));

  auto& j = Abre();
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Emissão de NFC-e"));
  // The first search: the last two days, every status.
  EXPECT_EQ(Lista(),
            "1:Autorizada:ANA CLIENTE,2:Cancelada:CONSUMIDOR FINAL,3:Não processada:CONSUMIDOR FINAL,"
            "4:Denegada:CONSUMIDOR FINAL,5:Não Enviada:CONSUMIDOR FINAL,6:Não Enviada:CONSUMIDOR FINAL,"
            "7:Inutilizada:CONSUMIDOR FINAL");
  // The XML filed as Base64 comes out as text.
  j.cdsPesquisa.First();
  EXPECT_EQ(j.cdsPesquisa.FieldByName("XMLNOTA").AsString(), kXmlTexto);
  Foto("nfce-lista");

  auto* status = Filho<QComboBox>("cmbStatus");
  // The opening period still applies, so "Autorizadas" gives 1 and leaves out 8, 20, 21 and 22,
  // which are authorised but older.
  const std::pair<const char*, const char*> porStatus[] = {{"Autorizadas", "1"}, {"Canceladas", "2"},
                                                          {"Inutilizadas", "7"}, {"Não processadas", "3"},
                                                          {"Denegadas", "4"}};
  for (const auto& [texto, numeros] : porStatus) {
    status->setCurrentText(QString::fromUtf8(texto));
    Pesquisa();
    EXPECT_EQ(Numeros(), numeros) << texto;
  }
  status->setCurrentIndex(0);

  // "Início" = "Fim": the whole of that day, not the next.
  Filho<QDateEdit>("dtInicio")->setDate(QDate(2024, 3, 5));
  Filho<QDateEdit>("dtFim")->setDate(QDate(2024, 3, 5));
  Pesquisa();
  EXPECT_EQ(Numeros(), "20,21");

  // The number drops the date (and any other filter): any status, any day.
  Filho<QCheckBox>("chkFiltraNumero")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("chkFiltraData")->isChecked());
  Filho<QLineEdit>("edtNumero")->setText("8");
  Pesquisa();
  // Receipt 8 is not from 5 March 2024, the period set just before, so finding it shows that the
  // date no longer filters.
  EXPECT_EQ(Numeros(), "8");
  // The second choice is the range, and changing to it empties the single number.
  Filho<QComboBox>("cmbNumero")->setCurrentIndex(1);
  EXPECT_TRUE(Filho<QLineEdit>("edtNumero")->text().isEmpty());
  Filho<QLineEdit>("edtDe")->setText("6");
  Filho<QLineEdit>("edtAte")->setText("20");
  Pesquisa();
  // Both ends belong to the range: 6 and 20 are listed, while 21 and 22 are not. The four receipts
  // differ in status and day.
  EXPECT_EQ(Numeros(), "6,7,8,20");
  // Any other filter unticks the number.
  Filho<QCheckBox>("chkFiltraDestinatario")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("chkFiltraNumero")->isChecked());
  // A piece in lower case has to find "ANA CLIENTE", the recipient of receipt 1 and of no other.
  Filho<QLineEdit>("edtDestinatario")->setText("ana cli");
  Pesquisa();
  EXPECT_EQ(Numeros(), "1");
  Filho<QCheckBox>("chkFiltraDestinatario")->setChecked(false);

  // The terminal by its code.
  Filho<QCheckBox>("chkFiltraPdv")->setChecked(true);
  Filho<QCheckBox>("chkFiltraData")->setChecked(true);
  Filho<QDateEdit>("dtInicio")->setDate(QDate::currentDate().addDays(-30));
  Filho<QDateEdit>("dtFim")->setDate(QDate::currentDate());
  Filho<QLineEdit>("edtbtnPdv")->setText("1");
  // Enter in the code box looks the terminal up. The signal is emitted directly, so no keyboard
  // focus is needed.
  emit Filho<QLineEdit>("edtbtnPdv")->returnPressed();
  EXPECT_EQ(Filho<QLineEdit>("edtDescricaoPdv")->text(), QStringLiteral("CAIXA 1"));
  Pesquisa();
  // Receipts 2 to 8 are also within the 30 days, but only receipt 1 was stored with this terminal.
  EXPECT_EQ(Numeros(), "1");

  // Empty editors of ticked filters stop the search with their texts.
  struct Falta {
    const char* caixa;
    int numero;  // the number combo's choice, -1 when not a number filter
    const char* texto;
  } faltas[] = {{"chkFiltraNumero", 0, "Digite o número da NFCe!"},
                {"chkFiltraNumero", 1, "Digite o número de início!"},
                {"chkFiltraDestinatario", -1, "Digite o nome do destinatário!"},
                {"chkFiltraPdv", -1, "PDV não selecionado!"}};
  for (const auto& f : faltas) {
    // The terminal filter is still ticked from the step above. Its last case expects "PDV não
    // selecionado!", so unticking it must also forget the terminal chosen there.
    Filho<QCheckBox>("chkFiltraPdv")->setChecked(false);
    Filho<QCheckBox>(f.caixa)->setChecked(true);
    if (f.numero >= 0) Filho<QComboBox>("cmbNumero")->setCurrentIndex(f.numero);
    ui_->clear();
    Pesquisa();
    EXPECT_TRUE(Disse(f.texto)) << f.texto;
    Filho<QCheckBox>(f.caixa)->setChecked(false);
  }
}

// Receipts 1 to 4 hold statuses the authority knows, 5 was not processed, and 6 and 7 were not
// sent. Of these only 5 and 7 may go.
TEST_F(Form_Cadastro_NFCeTest, DeletesOnlyReceiptsThatNeverReachedTheAuthority) {
  const QDateTime hoje(QDate::currentDate(), QTime(8, 0));
  for (const auto& [n, st] : {std::pair{1, "A"}, {2, "C"}, {3, "D"}, {4, "I"}, {5, "G"}}) Cupom(n, st, hoje);
  // Receipts 6 and 7 have the same status and differ in the emission type: the one issued off line
  // is still to be sent and must be refused.
  Cupom(6, "X", hoje, kTipoEmissaoContingenciaOffline);
  Cupom(7, "X", hoje);
  Abre();
  for (int n : {1, 2, 3, 4, 6}) {
    // The refusal text is the same for every number, so without clearing the first refusal would
    // pass for the later ones.
    ui_->clear();
    Seleciona(n);
    Filho<QToolButton>("BT_EXCLUIR")->click();
    EXPECT_TRUE(Disse(kRecusaExclusaoNFCe)) << n;
  }
  for (int n : {5, 7}) {
    // The deletion asks for confirmation, so a yes is given for each of the two.
    ui_->answer(true);
    Seleciona(n);
    Filho<QToolButton>("BT_EXCLUIR")->click();
  }
  // No search is made here: the window has to drop the deleted rows from its list by itself. The
  // query below confirms that they left the table too.
  EXPECT_EQ(Numeros(), "1,2,3,4,6");
  EXPECT_EQ(Owner("SELECT string_agg(nfc_cd_numero::text, ',' ORDER BY nfc_cd_numero) FROM nfce WHERE nfc_cd_empresa = " +
                  E()),
            "1,2,3,4,6");
}

TEST_F(Form_Cadastro_NFCeTest, SavesTheXmlOfAuthorisedAndCancelledReceiptsByMonthSeriesAndStatus) {
  const auto pasta = qvnettest::Scratch("qv_recibos_xml");
  Cupom(1, "A", QDateTime(QDate(2024, 3, 5), QTime(11, 0)), 1, "0", Base64(kXmlTexto), 1);
  Cupom(2, "C", QDateTime(QDate(2024, 4, 1), QTime(11, 0)), 1, "0", kXmlTexto, 2);
  // Same month and series as receipt 1, so its status alone keeps it from being saved.
  Cupom(3, "G", QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
  auto& j = Abre();
  Filho<QDateEdit>("dtInicio")->setDate(QDate(2024, 3, 1));
  Filho<QDateEdit>("dtFim")->setDate(QDate(2024, 4, 30));
  Pesquisa();
  ASSERT_EQ(Numeros(), "1,3,2");  // by series, then number
  // Takes the place of the folder dialog, which would otherwise wait for a user.
  j.EscolhePasta = [&](const std::string&) { return pasta.string(); };
  ui_->clear();
  Filho<QAction>("btnSalvarXml")->trigger();
  // The same formula as in Cupom, as the file is named by the receipt's key.
  const auto chave = [](int n) { return "3524" + std::string(35, '0') + std::to_string(10000 + n); };
  // The path is month and year, series, status and key: receipt 1, of 5 March 2024 and series 1,
  // goes to 03-2024/1/A.
  const auto a = pasta / "03-2024" / "1" / "A" / (chave(1) + "-nfe.xml");
  const auto c = pasta / "04-2024" / "2" / "C" / (chave(2) + "-nfe.xml");
  for (const auto& arquivo : {a, c}) {
    // Opened as binary so that the final "\r\n" is compared byte for byte. Both receipts must give
    // the same text, though 1 was stored as Base64 and 2 as plain XML.
    std::ifstream in(arquivo, std::ios::binary);
    ASSERT_TRUE(in) << arquivo;
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The bytes its declaration names: UTF-8.
    EXPECT_EQ(bytes.str(), kXmlTexto + "\r\n") << arquivo;
  }
  EXPECT_FALSE(std::filesystem::exists(pasta / "03-2024" / "1" / "G"));
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Processo concluído!"));
  EXPECT_EQ(ui_->lastBox()->caption, QStringLiteral("Mervo PDV"));

  // Only receipts that are neither authorised nor cancelled: no folder, and still the end message.
  const auto vazia = qvnettest::Scratch("qv_recibos_xml_vazia");
  j.EscolhePasta = [&](const std::string&) { return vazia.string(); };
  Filho<QDateEdit>("dtInicio")->setDate(QDate(2024, 3, 5));
  Filho<QDateEdit>("dtFim")->setDate(QDate(2024, 3, 5));
  // Of 5 March only receipts 1 and 3 exist, and this status leaves 3 alone in the list, with
  // nothing to save.
  Filho<QComboBox>("cmbStatus")->setCurrentText(QStringLiteral("Não processadas"));
  Pesquisa();
  ASSERT_EQ(Numeros(), "3");
  ui_->clear();
  Filho<QAction>("btnSalvarXml")->trigger();
  EXPECT_TRUE(std::filesystem::is_empty(vazia));
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Processo concluído!"));
  std::filesystem::remove_all(pasta);
  std::filesystem::remove_all(vazia);
}

// Receipts 1 and 3 are authorised and 2 is cancelled, so the marking mode has two rows to work
// with.
TEST_F(Form_Cadastro_NFCeTest, MarkingModeListsTheAuthorisedAndMarksEveryRow) {
  const QDateTime hoje(QDate::currentDate(), QTime(8, 0));
  Cupom(1, "A", hoje);
  Cupom(2, "C", hoje);
  Cupom(3, "A", hoje);
  auto& j = Abre();
  Filho<QAction>("btnEnviarVariosXml")->trigger();
  EXPECT_TRUE(j.ModoMarcacao());
  EXPECT_TRUE(Filho<QWidget>("bmEnviarEmail")->isVisible());
  EXPECT_FALSE(Filho<QWidget>("bmOpcoesNFCe")->isVisible());
  // Entering the mode searches again by itself: the cancelled receipt 2, listed until now, is
  // gone.
  EXPECT_EQ(Numeros(), "1,3");
  Filho<QToolButton>("btnMarcarTodos")->click();
  auto marcados = [&] {
    int n = 0;
    // Counts over the data set, which leaves its cursor past the last row.
    for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
      n += j.cdsPesquisa.FieldByName("MARCADO").AsBoolean();
    return n;
  };
  EXPECT_EQ(marcados(), 2);
  Foto("nfce-marcacao");
  Filho<QToolButton>("btnDesmarcarTodos")->click();
  EXPECT_EQ(marcados(), 0);
  // The space key marks the current row and moves on; on the last row it stays there.
  auto* grade = Filho<QTableView>("cxGrid1");
  // Index 1 is the last of the two rows. It is chosen explicitly because counting has just moved
  // the data set's cursor.
  grade->setCurrentIndex(grade->model()->index(1, 0));
  QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  // Sent straight to the grid and handled before the call returns, so the count can be checked at
  // once.
  QApplication::sendEvent(grade, &espaco);
  EXPECT_EQ(marcados(), 1);
  EXPECT_EQ(grade->currentIndex().row(), 1);
  Filho<QToolButton>("btnCancelarMarcacao")->click();
  EXPECT_FALSE(j.ModoMarcacao());
  EXPECT_FALSE(Filho<QWidget>("bmEnviarEmail")->isVisible());
  EXPECT_TRUE(Filho<QWidget>("bmOpcoesNFCe")->isVisible());
}

// Printing and mail of the stored NFC-e: only an authorised one; one mailed with "<key>-nfce.xml" and
// its DANFCe PDF (number, total, key and a QR a reader decodes), the recipient's address proposed; an
// address with a line break refused; several mailed with their XML from the marking mode.
TEST_F(Form_Cadastro_NFCeTest, PrintsAndMailsOnlyAuthorisedReceiptsWithTheirXmlAndDanfce) {
  // The fake mail server keeps each message as a file in this folder and messages() gives their
  // paths, so the tests read the whole message back from disk.
  QTemporaryDir dir;
  qvfakes::FakeSmtp smtp(dir.filePath("caixa").toStdString());
  const int porta = smtp.start();
  ContaEmail(porta);
  const std::string xml = qv::text::LeArquivo(QV_RECIBOS_DADOS "/nfce65.xml").value_or("");
  ASSERT_FALSE(xml.empty());
  // The key written inside the data file, not the one Cupom puts in CHAVEACESSO. The attachment
  // names, the preview's title and the printed key have to follow the XML.
  const std::string chave = "35240511222333000181650010000043211401370570";
  Owner("UPDATE pessoa SET pes_ds_email = 'ana@cliente.test' WHERE pes_cd_pessoa = " + ana_);
  const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(10, 0));
  Cupom(1, "A", ontem, 1, ana_, xml);
  Cupom(2, "C", ontem, 1, "0", xml);
  Cupom(3, "A", ontem, 1, "0", Base64(xml));
  Abre();
  // Receipt 2 is cancelled and has a complete XML, so its status is the only reason to refuse it.
  Seleciona(2);
  Aciona("btnImprimirDanfe");
  EXPECT_TRUE(Disse("Impressão só é permitida para NFC-e autorizadas."));
  Aciona("btnEnviarEmail");
  EXPECT_TRUE(Disse("Envio de Email só é permitido para NFC-e Autorizadas."));
  EXPECT_TRUE(smtp.messages().empty());

  // An authorised one opens the DANFCe's preview, titled by its key.
  Seleciona(1);
  const QString previa = Previa();
  EXPECT_EQ(previa.toStdString(), chave + "-nfe.xml");

  ui_->answerText(QStringLiteral("ana@cliente.test"));
  Aciona("btnEnviarEmail");
  // A fatal check, as the first message is opened right below.
  ASSERT_EQ(smtp.messages().size(), 1u);
  ASSERT_FALSE(ui_->inputs().empty());
  EXPECT_EQ(ui_->inputs().back().proposto.toStdString(), "ana@cliente.test");
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  // The subject carries the record's number, 1, while the PDF checked below shows 4321, the number
  // in the XML. "Consumidor Eletr" stops before the accented letter, whose form in the message
  // depends on the mail's encoding.
  for (const std::string& parte : {std::string("RCPT TO:<ana@cliente.test>"), chave + "-nfce.xml", chave + "-nfe.pdf",
                                   std::string("Subject: NFC-e 1"), std::string("Consumidor Eletr")})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  // The driver leaves the PDF in its mail folder after sending, so it can be examined there.
  const std::string pdf = (qv::os::InstallRoot::DFe() / "NFCe" / "XML" / "Email" / (chave + "-nfe.pdf")).string();
  // -layout keeps the words of one printed line together, so the key in groups of four can be
  // found as one text; "-" sends the result to the standard output.
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  for (const char* parte : {"4321", "200,50", "3524 0511 2223 3300 0181 6500 1000 0043 2114 0137 0570",
                            "Protocolo de Autorização: 135240000012345"})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  EXPECT_NE(CodigosPDF(pdf, "danfce-email").find("QR-Code:https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" +
                                                       chave),
            std::string::npos);

  // A line feed in the typed address is refused before anything is sent.
  ui_->clear();
  ui_->answerText(QStringLiteral("ana@cliente.test\nBcc: outro@cliente.test"));
  Aciona("btnEnviarEmail");
  EXPECT_TRUE(Disse("quebra de linha"));
  // The count is still the one from the mail before, so nothing was sent.
  EXPECT_EQ(smtp.messages().size(), 1u);

  // Several: none marked is refused and the mode stays; then both authorised ones.
  EnviaMarcados("É necessário selecionar ao menos uma NFC-e", QStringLiteral("contador@cliente.test"));
  EXPECT_EQ(Numeros(), "1,3");
  ASSERT_EQ(smtp.messages().size(), 2u);
  const std::string varios = qv::text::LeArquivo(smtp.messages()[1]).value_or("");
  EXPECT_NE(varios.find("Subject: Envio de NFC-e"), std::string::npos);
  // Several receipts go with their XML alone, without a PDF.
  EXPECT_EQ(varios.find("-nfe.pdf"), std::string::npos);
  // Receipts 1 and 3 hold the same XML, one of them as Base64, and so have the same key and the
  // same file name. Counting the attachment headers tells two files from one, which a search by
  // name would not.
  std::size_t anexos = 0;
  for (auto p = varios.find("Content-Description: Arquivo Anexo:"); p != std::string::npos;
       p = varios.find("Content-Description: Arquivo Anexo:", p + 1))
    ++anexos;
  EXPECT_EQ(anexos, 2u);
}

// The print and mail driver's certificate warning: within 720 hours of its end, none once it ended,
// none when the driver is not asked to check.
TEST_F(Form_Cadastro_NFCeTest, TheDriverWarnsOfACertificateEndingWithin720Hours) {
  using namespace std::chrono;
  const auto agora = system_clock::now();
  // 29 days are 696 hours and fall within the 720; 719 and 721 stand on either side of the limit.
  // A negative remainder is a certificate that has already ended, which gives no warning.
  const std::pair<hours, bool> regra[] = {{hours(29 * 24), true}, {hours(719), true}, {hours(721), false},
                                          {hours(-24), false}};
  for (const auto& [faltam, avisa] : regra)
    EXPECT_EQ(qv::nfe::AvisaValidade(agora + faltam, agora), avisa) << faltam.count();

  qv::app::PadroesConfiguracao padroes;
  padroes.chaveSegredos = "chave-dos-testes-de-recibos";
  qv::app::SetPadroesConfiguracao(padroes);
  const std::filesystem::path loja = qv::os::InstallRoot::Caminho() / "certificados";
  std::filesystem::create_directories(loja / "CurrentUser" / "My");
  TDFeWinCrypt::SetPastaRaiz(loja.string());
  // Makes a certificate lasting the given days, files it in the test's store under its serial and
  // points the company's configuration at that serial and password. A second call with another
  // serial changes the certificate in use and leaves the first file in place.
  auto instala = [&](int dias, long serial) {
    ssltest::Opcoes o;
    o.diasValidade = dias;
    o.serial = serial;
    const auto c = ssltest::Gerar(o);
    ssltest::GravarArquivo((loja / "CurrentUser" / "My" / (c.serial + ".pfx")).string(), c.pfx);
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.Certificado().Setserie(c.serial);
    cfg.Certificado().Setsenha(c.senha);
    cfg.MontaJsonSecao("CERTIFICADO");
    cfg.Salva();
  };
  instala(29, 0x5A0001);
  { TNFCeUtils sem(false); }
  // The same certificate is about to end in both cases; only the driver's argument decides whether
  // the user is told.
  EXPECT_FALSE(Disse("Certificado válido até"));
  { TNFCeUtils com(true); }
  const QDate fim = QDate::currentDate().addDays(29);
  EXPECT_TRUE(Disse("Certificado válido até " + fim.toString(QStringLiteral("dd/MM/yyyy")).toStdString()));
  // The warning just checked has to be dropped, or the expired certificate would seem to give one
  // too.
  ui_->clear();
  instala(-1, 0x5A0002);
  { TNFCeUtils vencido(true); }
  EXPECT_FALSE(Disse("Certificado válido até"));
}

// The accounting integration over the listed receipts: only the authorised and cancelled go, as
// module 2 with the receipt's key and the server's Base64 in its lines joined by commas; a refused
// one is told rather than a plain "finished".
TEST_F(Form_Cadastro_NFCeTest, IntegrationHandsTheAuthorisedAndCancelledOverAndTellsTheRefused) {
  // The account given to the fake service is the one the session is opened with further down.
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  qv::core::SetConfiguracaoRede(cfg);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(10, 0));
  // The keys of 1, 2 and 4 are kept to recognise the documents sent. Receipt 3 was not processed
  // and must not go, which makes the total three.
  const auto a = Cupom(1, "A", ontem);
  const auto c = Cupom(2, "C", ontem);
  Cupom(3, "G", ontem);
  const auto outra = Cupom(4, "A", ontem);
  Abre();
  auto* integra = janela_->findChild<QAction*>(QStringLiteral("btnIntegraDominio"));
  ASSERT_NE(integra, nullptr);
  // No accountant is registered yet, so the integration has to stop with its message and send
  // nothing.
  integra->trigger();
  EXPECT_TRUE(Disse(qv::app::kDominioNaoConfigurado));
  EXPECT_TRUE(api.sentDocuments().empty());

  qv::core::TClasseBase contador("TContador");
  qvnettest::ContadorComDominio(contador, empresa_);
  // Makes the service refuse the cancelled receipt alone. The authorised one after it must still
  // be sent, which shows that a refusal does not end the run.
  api.refuseDocument(c, 422);
  ui_->clear();
  ui_->answer(true);
  integra->trigger();
  EXPECT_TRUE(Disse("1 de 3 notas não integradas"));
  EXPECT_FALSE(Disse("Procedimento finalizado"));
  const auto enviados = api.sentDocuments();
  // The refused document is not among these, so the two left are receipts 1 and 4, in the order of
  // the list.
  ASSERT_EQ(enviados.size(), 2u);
  std::string linhas = Base64(kXmlTexto);
  // Guards the fixture: with an XML short enough for one line, the check of the commas would prove
  // nothing. Here the 84 characters break once, after the 76th, and that break becomes the one
  // comma expected.
  ASSERT_NE(linhas.find('\n'), std::string::npos) << "the fixture's XML spans lines";
  for (auto& ch : linhas)
    if (ch == '\n') ch = ',';
  for (std::size_t i = 0; i < enviados.size(); ++i) {
    EXPECT_EQ(enviados[i].module, 2);
    EXPECT_EQ(enviados[i].document, i == 0 ? a : outra);
    EXPECT_EQ(enviados[i].xml, linhas);
  }

  // All of them taken: the plain end.
  api.refuseDocument(c, 201);
  ui_->clear();
  ui_->answer(true);
  integra->trigger();
  EXPECT_TRUE(Disse("Procedimento finalizado"));
  // The second run sends all three again, including the two already taken: 2 + 3 = 5.
  EXPECT_EQ(api.sentDocuments().size(), 5u);
}

}  // namespace
}  // namespace qv::servicos

namespace qv::servicos {
namespace {

// "Emissão de CF-e": the same list over the CF-e the point-of-sale program stored, by its table of
// differences: the key is the CF-e's identifier text, the status I does not exist, an empty recipient
// stays empty, and the deletion is refused with the CF-e's own text.
class Form_Cadastro_CFeTest : public Form_Cadastro_NFCeTest {
 protected:
  void CFe(int numero, const char* status, const std::string& destinatario = "0") {
    qv::core::TClasseBase c("TCFe");
    // A key of this company's own: the table's key is the CF-e's identifier, whatever the company.
    const std::string n = std::to_string(empresa_ * 100 + numero);
    // Fills up to 44 digits with ones. For company 700001 and receipt 3, n is 70000103, so 4 + 32
    // + 8 digits.
    const std::string chave = "3524" + std::string(40 - n.size(), '1') + n;
    c.SetCampo("CODIGO", Variant("CFe" + chave));
    c.SetCampo("CODEMPRESA", Variant(empresa_));
    c.SetCampo("NUMERO", Variant(numero));
    c.SetCampo("SERIENOTA", Variant(1));
    c.SetCampo("STATUS", Variant(status));
    c.SetCampo("CODDESTINATARIO", Variant(std::stoll(destinatario)));
    // Today at 23:30 is usually still ahead when the test runs, so the opening search has to reach
    // the end of the current day to list these receipts.
    c.SetCampo("DATAHORAEMISSAO", Variant(qv::data::DateTime(qv::data::Date::Hoje(), qv::data::Time(23, 30))));
    c.SetCampo("TOTALNOTA", Variant(qv::data::Currency::FromDouble(2.5 * numero)));
    c.SetCampo("CHAVEACESSO", Variant(chave));
    // Receipt 1 is stored as Base64 and the others as plain text, the two forms the list has to
    // return alike.
    c.SetCampo("XML", Variant(numero == 1 ? Base64(kXmlTexto) : kXmlTexto));
    c.Insere();
  }
  void AbreCFe() {
    // The CF-e window derives from the NFC-e one, so it fits the same pointer and the fixture's
    // helpers work on it unchanged.
    janela_ = new TForm_Cadastro_CFe();
    janela_->show();
    QApplication::processEvents();
  }
};

TEST_F(Form_Cadastro_CFeTest, ListsByItsDifferencesAndDeletesOnlyTheNeverAuthorised) {
  CFe(1, "A", ana_);
  CFe(2, "C");
  CFe(3, "G");
  CFe(4, "D");
  CFe(5, "X");
  AbreCFe();
  EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Emissão de CF-e"));
  // The status A reads "Enviada" here, where the NFC-e list says "Autorizada", and a receipt
  // without recipient ends in an empty name.
  EXPECT_EQ(Lista(), "1:Enviada:ANA CLIENTE,2:Cancelada:,3:Não processada:,4:Denegada:,5:Não Enviada:");
  janela_->cdsPesquisa.First();
  EXPECT_EQ(janela_->cdsPesquisa.FieldByName("XMLNOTA").AsString(), kXmlTexto);
  EXPECT_EQ(janela_->cdsPesquisa.FieldByName("CODIGO").AsString().substr(0, 3), "CFe");
  // The CF-e rows carry no emission type, unlike those of the NFC-e.
  EXPECT_EQ(janela_->cdsPesquisa.FindField("TIPOEMISSAO"), nullptr);
  EXPECT_NE(janela_->findChild<QToolButton*>(QStringLiteral("btnOpcoesCFe")), nullptr);
  EXPECT_EQ(janela_->findChild<QAction*>(QStringLiteral("btnIntegraDominio")), nullptr);
  Foto("cfe-lista");

  auto* status = Filho<QComboBox>("cmbStatus");
  EXPECT_EQ(status->findText(QStringLiteral("Inutilizadas")), -1);
  const std::pair<const char*, const char*> porStatus[] = {
      {"Autorizadas", "1"}, {"Canceladas", "2"}, {"Não processadas", "3"}, {"Denegadas", "4"}};
  for (const auto& [texto, numeros] : porStatus) {
    status->setCurrentText(QString::fromUtf8(texto));
    Pesquisa();
    EXPECT_EQ(Numeros(), numeros) << texto;
  }
  // The first entry filters no status, so the rows needed below are listed again by the next full
  // search.
  status->setCurrentIndex(0);
  Filho<QCheckBox>("chkFiltraNumero")->setChecked(true);
  ui_->clear();
  Pesquisa();
  EXPECT_TRUE(Disse("Digite o número da CFe!"));
  Filho<QCheckBox>("chkFiltraNumero")->setChecked(false);
  Pesquisa();

  for (int n : {1, 2, 4}) {
    ui_->clear();
    Seleciona(n);
    Filho<QToolButton>("BT_EXCLUIR")->click();
    EXPECT_TRUE(Disse(kRecusaExclusaoCFe)) << n;
  }
  ui_->answer(true);
  // Receipt 3 was not processed, so it may go once confirmed; 5 remains because the test does not
  // try to delete it.
  Seleciona(3);
  Filho<QToolButton>("BT_EXCLUIR")->click();
  EXPECT_EQ(Owner("SELECT string_agg(sat_cd_numero::text, ',' ORDER BY sat_cd_numero) FROM sat WHERE sat_cd_empresa = " +
                  E()),
            "1,2,4,5");
}

// Printing and mail of the stored CF-e: only an authorised one; one mailed with "AD" + key + ".xml"
// and its receipt as "CFe-<key in fours>.pdf" (number, total, key and a QR a reader decodes); several
// with their XML files, each also filed under the month of sending.
TEST_F(Form_Cadastro_CFeTest, PrintsAndMailsOnlyAuthorisedCFeWithTheirXmlAndReceipt) {
  QTemporaryDir dir;
  qvfakes::FakeSmtp smtp(dir.filePath("caixa").toStdString());
  const int porta = smtp.start();
  ContaEmail(porta);
  const std::string modelo = qv::text::LeArquivo(QV_RECIBOS_DADOS "/cfe.xml").value_or("");
  ASSERT_FALSE(modelo.empty());
  Owner("UPDATE pessoa SET pes_ds_email = 'ana@cliente.test' WHERE pes_cd_pessoa = " + ana_);
  // Each CF-e of this company has a key of its own, the XML's identifier with it.
  auto cfe = [&](int numero, const char* status, const std::string& destinatario, bool base64) {
    std::string chave = std::to_string(empresa_ * 100 + numero);
    // Joins 23 fixed digits and 21 made from the company and the number, padded with zeros, which
    // is again a key of 44.
    chave = "35240611222333000181599" + std::string(21 - chave.size(), '0') + chave;
    std::string xml = modelo;
    // The key occurs more than once in the model, so every occurrence is replaced. Both keys have
    // 44 characters, so the text keeps its length.
    for (auto p = xml.find("35240611222333000181599000001020001234567891"); p != std::string::npos;
         p = xml.find("35240611222333000181599000001020001234567891", p))
      xml.replace(p, 44, chave);
    qv::core::TClasseBase c("TCFe");
    c.SetCampo("CODIGO", Variant("CFe" + chave));
    c.SetCampo("CODEMPRESA", Variant(empresa_));
    c.SetCampo("NUMERO", Variant(numero));
    c.SetCampo("SERIENOTA", Variant(1));
    c.SetCampo("STATUS", Variant(status));
    c.SetCampo("CODDESTINATARIO", Variant(std::stoll(destinatario)));
    c.SetCampo("DATAHORAEMISSAO", Variant(qv::data::DateTime(qv::data::Date::Hoje(), qv::data::Time(9, 0))));
    c.SetCampo("TOTALNOTA", Variant(qv::data::Currency::FromInt(30)));
    c.SetCampo("CHAVEACESSO", Variant(chave));
    c.SetCampo("XML", Variant(base64 ? Base64(xml) : xml));
    c.Insere();
    // The XML returned is the plain one even when Base64 was stored, so a test can compare it with
    // what was sent or filed.
    return std::make_pair(chave, xml);
  };
  const auto [chave, xml] = cfe(123, "A", ana_, false);
  cfe(124, "C", "0", false);
  const auto [chave2, xml2] = cfe(125, "A", "0", true);
  AbreCFe();
  Seleciona(124);
  Aciona("btnImprimirDanfe");
  EXPECT_TRUE(Disse("Impressão só é permitida para CF-e autorizadas."));
  Aciona("btnEnviarEmail");
  EXPECT_TRUE(Disse("Envio de Email só é permitido para CF-e Autorizadas."));

  Seleciona(123);
  const QString previa = Previa();
  // The preview's title is empty if no modal window opened.
  EXPECT_FALSE(previa.isEmpty()) << "the receipt's preview opens";

  std::string grupos;
  // Gives eleven groups joined by underscores, beginning "3524_0611_", as the PDF's name has them.
  // The same groups with spaces, further down, are the key as printed.
  for (std::size_t i = 0; i < 44; i += 4) grupos += (i ? "_" : "") + chave.substr(i, 4);
  ui_->answerText(QStringLiteral("ana@cliente.test"));
  Aciona("btnEnviarEmail");
  ASSERT_EQ(smtp.messages().size(), 1u) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
  EXPECT_EQ(ui_->inputs().back().proposto.toStdString(), "ana@cliente.test");
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  for (const std::string& parte : {"AD" + chave + ".xml", "CFe-" + grupos + ".pdf", std::string("Subject: CF-e 123"),
                                   std::string("a(s) CF-e(s) emitida(s)")})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  const std::string pdf = printouts::TDFeReport::PastaAplicacao() + "pdf/CFe-" + grupos + ".pdf";
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  std::string linha;
  for (std::size_t i = 0; i < 44; i += 4) linha += (i ? " " : "") + chave.substr(i, 4);
  for (const std::string& parte : {std::string("000123"), std::string("30,00"), linha})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  // In the receipt's QR the key comes first and a bar separates it from what follows.
  EXPECT_NE(CodigosPDF(pdf, "cfe-extrato-email").find("QR-Code:" + chave + "|"), std::string::npos);

  // Several: none marked is refused; then both authorised ones, filed by the month of sending.
  EnviaMarcados("É necessário selecionar ao menos uma CF-e", QStringLiteral("contador@cliente.test"));
  ASSERT_EQ(smtp.messages().size(), 2u);
  const std::string varios = qv::text::LeArquivo(smtp.messages()[1]).value_or("");
  EXPECT_NE(varios.find("Subject: Envio de CF-e"), std::string::npos);
  const QDate hoje = QDate::currentDate();
  const auto mes = qv::os::InstallRoot::DFe() / "CFe" / "XML" / hoje.toString(QStringLiteral("yyyy-MM")).toStdString() /
                   "Autorizados";
  for (const auto& [k, conteudo] : {std::pair{chave, xml}, std::pair{chave2, xml2}}) {
    EXPECT_NE(varios.find(k + ".xml"), std::string::npos) << k;
    // The filed copy must equal the plain XML exactly, also for 125, which was stored as Base64.
    EXPECT_EQ(qv::text::LeArquivo(mes / (k + ".xml")).value_or(""), conteudo) << k;
  }
}

}  // namespace
}  // namespace qv::servicos
