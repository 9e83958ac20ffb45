// The slip controller as the windows drive it: titles tied to live slips are refused, only the
// titles without one get slips (the account asked only then), and stored slips print by payer.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <fstream>
#include <thread>

#include "bankslips/Enumeracoes.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/tests/ImpressaoTeste.h"
#include "finance/janelas/Form_Seleciona_Conta.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/boletos/Form_ClientesEmAtraso.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/tests/FotoJanela.h"
#include "finance/receber/RecebimentoTitulos.h"
#include "platform/http/HttpClient.h"

namespace qv::finance::boletos {
namespace {

using Inclusao = TBoletoController::TTipoInclusaoTitulo;

// Answers every modal window that comes up while `acao` runs: the account picker with `conta`
// (counted), any other (the printout's preview) closed.
struct RespondeModais {
  // The counters add up over successive Durante calls on the same object, so a later check
  // compares with the running total.
  std::int64_t conta = 0;
  int contasPedidas = 0;
  int outras = 0;
  void Durante(const std::function<void()>& acao) {
    // A modal window blocks `acao` in its own event loop, where timers still fire, so polling from
    // a timer can answer it. The timer is local: when Durante ends, even by an exception, nothing
    // more is answered.
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [this] {
      auto* w = QApplication::activeModalWidget();
      if (!w) return;
      if (auto* sel = qobject_cast<TForm_Seleciona_Conta*>(w)) {
        ++contasPedidas;
        // The account is looked up by the code stored with the entry, not by its text. An unknown
        // code gives -1, which leaves the picker without a selection.
        const int i = sel->Contas()->findData(QVariant::fromValue<qlonglong>(conta));
        sel->Contas()->setCurrentIndex(i);
        sel->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
      } else if (auto* d = qobject_cast<QDialog*>(w)) {
        ++outras;
        d->reject();
      } else {
        ++outras;
        w->close();
      }
    });
    t.start(10);
    acao();
  }
};

class ControllerBoletoTest : public teste::ImpressaoBoletoDbTest {
 protected:
  void SetUp() override {
    ImpressaoBoletoDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The program's windows, with the test's own message capture left in place.
    RegistraJanelasFinanceiro();
  }
  void TearDown() override {
    // The check is held outside the fixture and would stay active for later tests, so it is
    // removed before the base tears down.
    receber::SetValidaBoletosVinculados(nullptr);
    ImpressaoBoletoDbTest::TearDown();
  }
  // Changes the status directly in the table, for every slip of the title, so it is called while
  // the title has a single slip.
  void Situacao(std::int64_t titulo, const char* status) {
    Executa({"UPDATE financeiro.boleto SET bol_fl_situacao = '" + std::string(status) +
             "' WHERE bol_cd_seu_numero = " + std::to_string(titulo)});
  }
  // Gives the count and then the statuses in order of creation: "2 XA" is a refused slip followed
  // by an open one. A title without slips gives "0 " with the trailing space.
  std::string SlipsDe(std::int64_t titulo) {
    return Valor("SELECT count(*) || ' ' || coalesce(string_agg(bol_fl_situacao, '' ORDER BY bol_cd_boleto), '') FROM "
                 "financeiro.boleto WHERE bol_cd_seu_numero = " + std::to_string(titulo));
  }
  // Lists the print count of each slip, oldest first, with a null shown as 0. "0,1" means that the
  // older slip was never printed and the newer one once.
  std::string Impressoes(std::int64_t titulo) {
    return Valor("SELECT string_agg(coalesce(bol_cd_documento_impresso, 0)::text, ',' ORDER BY bol_cd_boleto) FROM "
                 "financeiro.boleto WHERE bol_cd_seu_numero = " + std::to_string(titulo));
  }
  // Reads the newest slip of the title afresh, so changes made by direct SQL must come before this
  // call to be seen in the object.
  std::shared_ptr<TBoleto> SlipDe(std::int64_t titulo) {
    auto b = std::make_shared<TBoleto>();
    EXPECT_TRUE(b->Read(Valor("SELECT max(bol_cd_boleto) FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                              std::to_string(titulo))))
        << mensagens_;
    return b;
  }
};

TEST_F(ControllerBoletoTest, OpenConfirmedAndSettledSlipsTieTheirTitlesRefusedAndWrittenOffDoNot) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  struct Caso {
    const char* status;
    bool bloqueia;
  };
  // Each status gets a title and a slip of its own, so one case's slip cannot block the next.
  for (const Caso c : {Caso{"A", true}, Caso{"P", true}, Caso{"R", true}, Caso{"X", false}, Caso{"B", false}}) {
    SCOPED_TRACE(c.status);
    const auto t = NovoTitulo(ana, "100");
    auto titulos = Titulos({t});
    TBoletoUtil(conta).GeraBoleto(titulos);
    Situacao(t, c.status);
    // The generation sets the number on the title object it was given, so it can be read here
    // without loading the title again.
    const std::string nosso = titulos[0]->GetCampo("NOSSONUMERO").AsString();
    const auto livre = NovoTitulo(ana, "10");
    if (!c.bloqueia) {
      EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(std::vector<std::int64_t>{t, livre}); }),
                "gerou");
      EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(t, ""); }), "gerou");
      continue;
    }
    // The free title comes first, so the check has to look past it: one tied title is enough to
    // refuse the whole list. An empty motive selects the default text, which says "parcelas" for a
    // list and "títulos" for a single title.
    EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(std::vector<std::int64_t>{livre, t}, ""); }),
              "Atenção Esta operação é permitida apenas para parcelas não vinculadas a boletos");
    EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(t, ""); }),
              "Atenção Esta operação é permitida apenas para títulos não vinculadas a boletos");
    // A motive that is given replaces the default text entirely; "Atenção" stays in front.
    EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(t, "Não pode agrupar."); }),
              "Atenção Não pode agrupar.");
    // The receivables window's check, as installed: the title's live slips listed.
    EXPECT_EQ(Falha([&] { receber::ValidaTitulosComBoletosVinculados({livre, t}); }),
              "Atenção Operações com títulos vinculados a boletos não são permitidas!\nTítulos já vinculados:\n"
              "Título: " + std::to_string(t) + " - BRADESCO Nº " + nosso);
    EXPECT_EQ(Falha([&] { receber::ValidaTitulosComBoletosVinculados({livre}); }), "gerou");
  }
  // Nothing to check: nothing asked of the server, nothing refused.
  EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(std::vector<std::int64_t>{}, ""); }),
            "gerou");
  // Code 0 stands for no title, so it passes like the empty list.
  EXPECT_EQ(Falha([&] { TBoletoController::ValidaTitulosComBoletosVinculados(std::int64_t{0}); }), "gerou");
}

// "Receber" in the receivables window: the list shows each title's live slips, so a title tied to one is
// refused with its slips listed (the one request that lists them) and a free one opens its receipt with
// no request at all (the accounts came with the window, the customer's credit with the list).
TEST_F(ControllerBoletoTest, ReceivingRefusesATitleListedWithASlipAndOpensAFreeOneWithoutARequest) {
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto preso = NovoTitulo(ana, "100", "NF-1"), livre = NovoTitulo(ana, "10", "NF-2");
  // The slip is generated before the window searches, because the click works on what the list
  // brought.
  auto titulos = Titulos({preso});
  TBoletoUtil(conta).GeraBoleto(titulos);
  const std::string nosso = titulos[0]->GetCampo("NOSSONUMERO").AsString();
  TForm_cadastro_TituloReceber janela;
  janela.SetSituacao("A");
  janela.show();
  QApplication::processEvents();
  const auto recebe = [&](std::int64_t titulo, std::uint64_t& pedidos) {
    janela.Pesquisar();
    // The list is searched again for each title. A title that cannot be found or marked returns
    // its own text, so it is not mistaken for a refusal or a success.
    if (!janela.Posiciona(titulo) || !janela.MarcaAtual()) return std::string("não marcou");
    qv::core::TDAOConexao::NovaAcao();
    // The counter is read after the search and the marking, so their requests are left out and the
    // click alone is measured.
    const auto antes = qv::platform::httpTrafego();
    const std::string falha = Falha([&] { janela.btnReceberClick(); });
    pedidos = (qv::platform::httpTrafego() - antes).requisicoes;
    return falha;
  };
  std::uint64_t pedidos = 0;
  EXPECT_EQ(recebe(preso, pedidos),
            "Atenção Operações com títulos vinculados a boletos não são permitidas!\nTítulos já vinculados:\n"
            "Título: " + std::to_string(preso) + " - BRADESCO Nº " + nosso);
  EXPECT_EQ(pedidos, 1u);
  EXPECT_FALSE(janela.Recebendo());
  EXPECT_EQ(recebe(livre, pedidos), "gerou");
  EXPECT_EQ(pedidos, 0u) << "the slips, the accounts and the credit as the window and its list brought them";
  EXPECT_TRUE(janela.Recebendo());
  // The second call left a receipt open, so it is cancelled before the window is destroyed.
  janela.CancelaRecebimento();
}

TEST_F(ControllerBoletoTest, OnlyTitlesWithoutALiveSlipGetOneAndTheAccountIsAskedOnlyThen) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto vivo = NovoTitulo(ana, "100", "NF-1"), recusado = NovoTitulo(ana, "50", "NF-2"),
             novo = NovoTitulo(ana, "10", "NF-3");
  auto antes = Titulos({vivo, recusado});
  TBoletoUtil(conta).GeraBoleto(antes);
  // The three titles now stand for three cases: `vivo` has an open slip, `recusado` a refused one
  // and `novo` none.
  Situacao(recusado, "X");

  RespondeModais r{conta};
  r.Durante([&] { TBoletoController::Imprimir(Inclusao::ttiBoleto, {vivo, recusado, novo}); });
  EXPECT_EQ(r.contasPedidas, 1);
  EXPECT_EQ(SlipsDe(vivo), "1 A");
  // The refused slip is kept and a new one is added beside it, hence "XA" and not a single "A".
  EXPECT_EQ(SlipsDe(recusado), "2 XA");
  EXPECT_EQ(SlipsDe(novo), "1 A");

  // Every title has its live slip: no account is asked and nothing more is stored.
  r.Durante([&] { TBoletoController::Imprimir(Inclusao::ttiBoleto, {vivo, recusado, novo}); });
  EXPECT_EQ(r.contasPedidas, 1);
  // One slip for `vivo`, two for `recusado` and one for `novo` make 4, the same as after the first
  // call.
  EXPECT_EQ(Valor("SELECT count(*) FROM financeiro.boleto WHERE bol_cd_empresa = " + E()), "4");

  // With printing, the live slips print (each counted once) and the refused one does not.
  r.Durante([&] { TBoletoController::Imprimir(Inclusao::ttiBoletoImpresao, {vivo, recusado, novo}, 0); });
  EXPECT_EQ(r.contasPedidas, 1);
  EXPECT_GE(r.outras, 1);  // the printout's preview
  EXPECT_EQ(Impressoes(vivo), "1");
  // The refused slip comes first and stays at 0, while its replacement was printed once.
  EXPECT_EQ(Impressoes(recusado), "0,1");
  EXPECT_EQ(Impressoes(novo), "1");
}

TEST_F(ControllerBoletoTest, CancellingTheAccountPickerStoresNothingAndSaysNothing) {
  ContaBoleto();
  const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "100");
  // The answer is scheduled before the call because Imprimir does not return while the picker is
  // open. If another window is active at that moment, nothing is rejected.
  QTimer::singleShot(20, [] {
    if (auto* w = qobject_cast<TForm_Seleciona_Conta*>(QApplication::activeModalWidget())) w->reject();
  });
  // Cancelling leaves by SilentAbort, which callers must let through so that the operation stops
  // without a message.
  EXPECT_THROW(TBoletoController::Imprimir(Inclusao::ttiBoleto, {t}), qv::core::SilentAbort);
  EXPECT_EQ(SlipsDe(t), "0 ");
}

TEST_F(ControllerBoletoTest, StoredSlipsPrintByPayerThenDueDateEachCountedOnTheServer) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35"), bia = Cliente("BIA", "529.982.247-25");
  const auto b1 = NovoTitulo(bia, "100", "NF-1"), a = NovoTitulo(ana, "50", "NF-2"), b2 = NovoTitulo(bia, "10", "NF-3");
  auto titulos = Titulos({b1, a, b2});
  TBoletoUtil(conta).GeraBoleto(titulos);
  // Moving the due date of b1 behind that of b2 makes the date decide between BIA's two slips. The
  // slips are read after this update so that the objects carry the new date.
  Executa({"UPDATE financeiro.boleto SET bol_dt_vencimento = '2025-04-20' WHERE bol_cd_seu_numero = " +
           std::to_string(b1)});
  qv::core::TListaObjetos lista{SlipDe(b1), SlipDe(a), SlipDe(b2)};

  TBoletoUtil driver;
  RespondeModais r;
  // The list goes in as b1, a, b2 and must come out as a, b2, b1: ANA before BIA, then BIA's
  // earlier due date first. Execute reorders the caller's own list, so both it and the engine's
  // list are compared.
  r.Durante([&] { driver.Execute(TOperacao::ToImpressao, "400", "", lista, 0); });
  std::vector<std::string> ordem, motor;
  for (const auto& b : lista) ordem.push_back(b->GetCampo("SEUNUMERO").AsString());
  for (const auto& t : driver.Motor().ListadeBoletos()) motor.push_back(t->SeuNumero);
  const std::vector<std::string> esperada{std::to_string(a), std::to_string(b2), std::to_string(b1)};
  EXPECT_EQ(ordem, esperada);
  EXPECT_EQ(motor, esperada);
  // The stored fine date is not taken: the fine runs from the day after the due date.
  EXPECT_EQ(driver.Motor().ListadeBoletos()[2]->DataMulta, qv::data::Date(2025, 4, 21));
  for (auto t : {a, b1, b2}) EXPECT_EQ(Impressoes(t), "1");
  // One PDF of all the slips under the install root's Boleto/PDF.
  int pdfs = 0;
  for (const auto& f : std::filesystem::directory_iterator(qv::os::InstallRoot::Boleto() / "PDF"))
    pdfs += f.path().filename().string().rfind("Boleto", 0) == 0;
  EXPECT_EQ(pdfs, 1);
  // What prints stays inside an A4 sheet (210 mm, 595 pt wide) with room each side for a printer's
  // unprintable edge: the slip ran to the sheet's right edge, and its values column was cut. The
  // words' boxes as pdftotext reads them, in points.
  for (const auto& f : std::filesystem::directory_iterator(qv::os::InstallRoot::Boleto() / "PDF")) {
    if (f.path().filename().string().rfind("Boleto", 0) != 0) continue;
    // The page is measured through an external tool, so pdftotext has to be installed and on the
    // path. Page 1 alone is read.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"),
                                          QString::fromStdString(f.path().string()), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString caixas = QString::fromUtf8(p.readAllStandardOutput());
    // A point is 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.83 points.
    const double mm = 72 / 25.4;
    // The start values lie beyond any page, so the first word found replaces both of them.
    double esquerda = 1e9, direita = 0;
    static const QRegularExpression palavra(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
      const auto m = it.next();
      esquerda = std::min(esquerda, m.captured(1).toDouble());
      direita = std::max(direita, m.captured(2).toDouble());
    }
    // Without this stop, a page with no words would pass both limits below with the untouched
    // start values.
    ASSERT_GT(direita, 0) << caixas.toStdString();
    // The margin is 4 mm on each side, about 11.3 points on the left. On the right, 210 - 4 = 206
    // mm is about 583.9 points.
    EXPECT_GE(esquerda, 4 * mm) << esquerda / mm << " mm";
    EXPECT_LE(direita, 206 * mm) << direita / mm << " mm";
  }

  // Two workstations printing the same slip at once both count.
  const auto codigo = lista[0]->GetCampo("CODIGO").AsInt64();
  // The slip already counts 1, and two more make 3. If each caller read the count and wrote it
  // back plus one, both could write 2 and one printing would be lost.
  std::thread x([&] { TBoleto::SomaImpressao(codigo); });
  std::thread y([&] { TBoleto::SomaImpressao(codigo); });
  x.join();
  y.join();
  EXPECT_EQ(Impressoes(a), "3");
}

class RemessaBoletoTest : public ControllerBoletoTest {
 protected:
  // The file name carries today's day and month, and `numero` must come already padded to three
  // digits, as in "007".
  std::filesystem::path Remessa(const char* numero) {
    return qv::os::InstallRoot::Boleto() / "Remessa" /
           ("CBR" + qv::data::Date::Hoje().Formata("ddmm") + "_" + numero + ".txt");
  }
  // Hides the fixture's Linhas, which takes SQL, for code in this class; the base class methods
  // still call their own. The file is opened in binary and cut at the carriage return, so the
  // lengths checked do not include line ends.
  std::vector<std::string> Linhas(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) r.push_back(l.substr(0, l.find('\r')));
    return r;
  }
  // One entry per slip in order of creation. "0012345/400:7S" reads as account, layout, remittance
  // 7, included; "-N" at the end means that the slip is in no remittance.
  std::string Marcas() {
    return Valor("SELECT string_agg(bol_ds_conta || '/' || bol_ds_cnab || ':' || coalesce(bol_ds_remassa, '-') || "
                 "bol_fl_incluso_remessa, ' ' ORDER BY bol_cd_boleto) FROM financeiro.boleto WHERE bol_cd_empresa = " +
                 E());
  }
};

TEST_F(RemessaBoletoTest, TheRemittanceFileAndItsSlipsMarksGoTogetherOrNotAtAll) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(ana, "50", "NF-2");
  auto titulos = Titulos({t1, t2});
  TBoletoUtil(conta).GeraBoleto(titulos);
  qv::core::TListaObjetos lista{SlipDe(t1), SlipDe(t2)};

  TBoletoUtil driver;
  driver.Execute(TOperacao::ToRemessa, "400", "7", lista, 0);
  const auto arquivo = Remessa("007");
  ASSERT_TRUE(std::filesystem::exists(arquivo)) << arquivo;
  const auto linhas = Linhas(arquivo);
  ASSERT_EQ(linhas.size(), 4u);  // header, two slips, trailer
  for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
  // The first two characters of the nosso número are dropped before searching the line, so the
  // check holds for the digits after them.
  EXPECT_NE(linhas[1].find(titulos[0]->GetCampo("NOSSONUMERO").AsString().substr(2)), std::string::npos) << linhas[1];
  EXPECT_EQ(Marcas(), "0012345/400:7S 0012345/400:7S");
  // The object in memory is updated along with the row, so the window can show the number without
  // reading the slip again.
  EXPECT_EQ(lista[0]->GetCampo("REMESSA").AsString(), "7");

  // Another workstation already wrote remittance 7 of this account: the marks are refused and
  // the file this run wrote does not stay for the bank.
  std::filesystem::remove(arquivo);
  const auto t3 = NovoTitulo(ana, "10", "NF-3");
  auto mais = Titulos({t3});
  TBoletoUtil(conta).GeraBoleto(mais);
  qv::core::TListaObjetos outra{SlipDe(t3)};
  const std::string falha = Falha([&] { TBoletoUtil().Execute(TOperacao::ToRemessa, "400", "7", outra, 0); });
  // The refusal may arrive as an exception or as a captured message, so the text is searched in
  // both joined together.
  EXPECT_NE((falha + mensagens_).find("Remessa 7 já gerada para esta conta em outra estação. Gere novamente."),
            std::string::npos)
      << falha << mensagens_;
  mensagens_.clear();
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  // The refused slip keeps "-N", and the two slips of the earlier remittance are unchanged.
  EXPECT_EQ(Marcas(), "0012345/400:7S 0012345/400:7S 0012345/400:-N");
  // A number that is not one never reaches the server.
  EXPECT_NE(Falha([&] { TBoletoUtil().Execute(TOperacao::ToRemessa, "400", "7 OR 1", outra, 0); }), "gerou");
  EXPECT_EQ(Marcas(), "0012345/400:7S 0012345/400:7S 0012345/400:-N");
}

TEST_F(RemessaBoletoTest, EachAccountGetsItsOwnNextNumberAndEachLayoutItsFile) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  // a1 stays in the first account. b1 and b2 move to the second one and wait for a remittance,
  // while b0 moves there too and holds its last number.
  const auto a1 = NovoTitulo(ana, "100", "NF-1"), b1 = NovoTitulo(ana, "50", "NF-2"), b2 = NovoTitulo(ana, "10", "NF-3"),
             b0 = NovoTitulo(ana, "5", "NF-4");
  auto titulos = Titulos({a1, b1, b2, b0});
  TBoletoUtil(conta).GeraBoleto(titulos);
  // A second account of the bank in layout 240, whose last remittance was 9 (10 follows, not 1).
  Executa({"UPDATE financeiro.boleto SET bol_ds_conta = '54321', bol_ds_cnab = '240' WHERE bol_cd_seu_numero IN (" +
               std::to_string(b1) + ", " + std::to_string(b2) + ", " + std::to_string(b0) + ")",
           "UPDATE financeiro.boleto SET bol_ds_remassa = '9', bol_fl_incluso_remessa = 'S' WHERE bol_cd_seu_numero = " +
               std::to_string(b0)});
  // The slips of the two accounts are mixed, so the controller has to separate them before it
  // numbers and writes the files.
  auto lista = qv::core::TListaObjetos{SlipDe(b1), SlipDe(a1), SlipDe(b2)};
  TBoletoController::ProcessarBoleto(static_cast<int>(TOperacao::ToRemessa), lista, 0);
  // The entries follow creation: a1, b1, b2, b0. The first account had no remittance and gets 1.
  // The second follows 9 with a single 10 shared by both its slips, and b0 keeps its 9.
  EXPECT_EQ(Marcas(), "0012345/400:1S 54321/240:10S 54321/240:10S 54321/240:9S");
  const auto de400 = Linhas(Remessa("001")), de240 = Linhas(Remessa("010"));
  // A header, the one slip and a trailer: the other account's slips are not in this file.
  ASSERT_EQ(de400.size(), 3u);
  EXPECT_EQ(de400[0].size(), 400u);
  ASSERT_GE(de240.size(), 5u);  // file and batch headers, the slips' segments, batch and file trailers
  for (const auto& l : de240) EXPECT_EQ(l.size(), 240u);
  // A slip of no known layout is refused naming it: it is in no file and keeps its marks.
  Executa({"UPDATE financeiro.boleto SET bol_ds_cnab = '' WHERE bol_cd_seu_numero = " + std::to_string(a1)});
  // The slip is read again after the update, because the object read earlier still holds layout
  // 400.
  auto sem = qv::core::TListaObjetos{SlipDe(a1)};
  EXPECT_EQ(Falha([&] { TBoletoController::ProcessarBoleto(static_cast<int>(TOperacao::ToRemessa), sem, 0); }),
            "Boleto(s) sem layout CNAB (240 ou 400): " + sem[0]->GetCampo("NOSSONUMERO").AsString() +
                ". Escolha o CNAB na conta do boleto (Cadastro › Contas, aba Inf. Cedente) e gere o boleto novamente.");
  // a1 keeps the 1S of its earlier remittance; just its layout is now empty.
  EXPECT_EQ(Marcas(), "0012345/:1S 54321/240:10S 54321/240:10S 54321/240:9S");
  // The account's next remittance would have been 2, so a file with that number would show that
  // the refused slip was written.
  EXPECT_FALSE(std::filesystem::exists(Remessa("002")));
}

TEST(NomeRemessaTest, ItauNumbersInSixDigitsTheOthersByTheDayInThree) {
  const std::string dia = qv::data::Date::Hoje().Formata("ddmm");
  using qv::boleto::TTipoCobranca;
  EXPECT_EQ(TBoletoUtil::GetNomeArquivoRemessa(TTipoCobranca::cobBradesco, "7"), "CBR" + dia + "_007.txt");
  // Longer numbers keep their last three digits, so 1234 becomes 234, while 7 is padded to 007.
  EXPECT_EQ(TBoletoUtil::GetNomeArquivoRemessa(TTipoCobranca::cobBradesco, "1234"), "CBR" + dia + "_234.txt");
  EXPECT_EQ(TBoletoUtil::GetNomeArquivoRemessa(TTipoCobranca::cobItau, "12"), "000012.txt");
}

using teste::TextoPdf;

TEST_F(ControllerBoletoTest, EachPayerGetsOnePdfOfItsSlipsAndPayersOfOneNameAreKeptApart) {
  const auto conta = ContaBoleto();
  // Two clients share the name ANA with different documents, and BIA's name holds a slash, which
  // cannot be part of a file name.
  const auto ana = Cliente("ANA", "111.444.777-35"), bia = Cliente("BIA/LIMA", "529.982.247-25"),
             outraAna = Cliente("ANA", "390.533.447-05");
  const auto a1 = NovoTitulo(ana, "100", "NF-1"), b = NovoTitulo(bia, "50", "NF-2"), a2 = NovoTitulo(ana, "10", "NF-3"),
             o = NovoTitulo(outraAna, "20", "NF-4");
  auto titulos = Titulos({a1, b, a2, o});
  TBoletoUtil(conta).GeraBoleto(titulos);
  auto nosso = [&](int i) { return titulos[i]->GetCampo("NOSSONUMERO").AsString(); };
  const auto pasta = std::filesystem::path(raiz_.path().toStdString()) / "salvos";
  std::filesystem::create_directories(pasta);
  std::string perguntada;
  // The selector replaces the folder dialog and records the folder it was offered. It refers to
  // local variables, so it must not stay installed after the test.
  TBoletoUtil::SetSeletorPasta([&](const std::string& inicial) {
    perguntada = inicial;
    return pasta.string() + "/";
  });
  qv::core::TListaObjetos lista{SlipDe(b), SlipDe(o), SlipDe(a2), SlipDe(a1)};
  TBoletoUtil().Execute(TOperacao::ToSalvarPDF, "400", "", lista, 0);
  EXPECT_EQ(perguntada, (qv::os::InstallRoot::Boleto() / "PDF").string() + "/");

  std::vector<std::string> nomes;
  for (const auto& f : std::filesystem::directory_iterator(pasta)) nomes.push_back(f.path().stem().string());
  std::sort(nomes.begin(), nomes.end());
  // The slash is dropped from "BIA/LIMA". The second ANA has her document added to the name,
  // without which one file would overwrite the other. She comes before the first ANA in the list,
  // yet it is the first who keeps the plain name.
  EXPECT_EQ(nomes, (std::vector<std::string>{"ANA", "ANA_39053344705", "BIALIMA"}));
  // A missing file gives an empty path.
  auto arquivo = [&](const char* stem) {
    for (const auto& f : std::filesystem::directory_iterator(pasta))
      if (f.path().stem() == stem) return f.path();
    return std::filesystem::path();
  };
  const std::string daAna = TextoPdf(arquivo("ANA")), daOutra = TextoPdf(arquivo("ANA_39053344705"));
  // Positions 0 and 2 are the first ANA's titles and 3 is the other's. Searching each file for the
  // other payer's number as well shows that the slips were not mixed.
  EXPECT_NE(daAna.find(nosso(0)), std::string::npos);
  EXPECT_NE(daAna.find(nosso(2)), std::string::npos);
  EXPECT_EQ(daAna.find(nosso(3)), std::string::npos);
  EXPECT_NE(daOutra.find(nosso(3)), std::string::npos);
  EXPECT_EQ(daOutra.find(nosso(0)), std::string::npos);
  // Saving is not printing.
  EXPECT_EQ(Impressoes(a1), "0");

  // Cancelled at the folder question: nothing written, nothing said.
  std::filesystem::remove_all(pasta);
  TBoletoUtil::SetSeletorPasta([](const std::string&) { return std::string(); });
  // An empty folder name means cancelled. Execute then returns normally, unlike the account
  // picker, which leaves by SilentAbort.
  EXPECT_EQ(Falha([&] { TBoletoUtil().Execute(TOperacao::ToSalvarPDF, "400", "", lista, 0); }), "gerou");
  EXPECT_FALSE(std::filesystem::exists(pasta));
  EXPECT_EQ(mensagens_, "");
  TBoletoUtil::SetSeletorPasta(nullptr);
}

TEST_F(ControllerBoletoTest, ClientsWithOpenOrConfirmedSlipsPastDueAreShownBeforeChargingThem) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35"), bia = Cliente("BIA", "529.982.247-25"),
             caio = Cliente("CAIO", "390.533.447-05");
  const auto a = NovoTitulo(ana, "100", "NF-1"), b = NovoTitulo(bia, "50", "NF-2"), c = NovoTitulo(caio, "10", "NF-3");
  auto titulos = Titulos({a, b, c});
  TBoletoUtil(conta).GeraBoleto(titulos);
  // Sets due date and status together, since a slip counts as overdue by the combination of the
  // two.
  auto vence = [&](std::int64_t t, qv::data::Date d, const char* status) {
    Executa({"UPDATE financeiro.boleto SET bol_dt_vencimento = '" + d.ToIso() + "', bol_fl_situacao = '" + status +
             "' WHERE bol_cd_seu_numero = " + std::to_string(t)});
  };
  const auto ontem = qv::data::Date::Hoje().AddDias(-1);
  vence(a, ontem, "P");
  vence(b, qv::data::Date::Hoje(), "A");  // due today: not overdue

  // Nothing overdue for these clients (settled, refused, written off or due today): no window.
  for (const char* s : {"R", "X", "B"}) {
    vence(c, ontem, s);
    // True means that the charge may go on. ANA's slip is overdue at this point, but she is not
    // among the clients asked about, so no window opens.
    EXPECT_TRUE(TExibeAvisoClientesEmAtraso::execute({caio, bia}));
  }
  vence(c, ontem, "A");
  // An empty list of clients passes even though two slips are overdue: it does not stand for all
  // clients.
  EXPECT_TRUE(TExibeAvisoClientesEmAtraso::execute({}));

  // The window lists each overdue slip once, however often its client is given.
  std::vector<std::vector<std::string>> linhas;
  bool mostrou = false;
  auto responde = [&](const char* botao) {
    // Scheduled before `execute`, which waits in the modal window. If no such window is active
    // when the timer fires, `mostrou` stays false and the test can tell.
    QTimer::singleShot(20, [&, botao] {
      auto* j = qobject_cast<TFormClientesEmAtraso*>(QApplication::activeModalWidget());
      if (!j) return;
      mostrou = true;
      EXPECT_EQ(j->windowTitle().toStdString(), "Clientes em atraso");
      linhas.clear();
      // The cells are copied while the window is open, because the click that follows ends it.
      for (int l = 0; l < j->Grade()->rowCount(); ++l) {
        std::vector<std::string> r;
        for (int col = 0; col < j->Grade()->columnCount(); ++col) r.push_back(j->Grade()->item(l, col)->text().toStdString());
        linhas.push_back(r);
      }
      j->resize(1024, 640);
      if (std::string_view(botao) == "btnCancelar") qv::finance::teste::FotoJanela(*j, "clientes_em_atraso_1024x640.png");
      j->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
    });
  };
  responde("btnCancelar");
  // ANA is given twice and must still appear once, while BIA's slip is due today and is left out.
  // Cancelling returns false, which stops the charge.
  EXPECT_FALSE(TExibeAvisoClientesEmAtraso::execute({ana, caio, ana, bia}));
  EXPECT_TRUE(mostrou);
  // The rows are sorted so that the comparison does not depend on the order in which the window
  // lists them.
  std::sort(linhas.begin(), linhas.end());
  EXPECT_EQ(linhas, (std::vector<std::vector<std::string>>{
                        {"NF-1", ontem.ToString(), "ANA", "Confirmado", "11144477735"},
                        {"NF-3", ontem.ToString(), "CAIO", "Em Aberto", "39053344705"}}));
  responde("btnContinuar");
  EXPECT_TRUE(TExibeAvisoClientesEmAtraso::execute({caio}));
}

TEST_F(ControllerBoletoTest, TheMarkedSlipsCodesGoToTheirOperationAndNoneMarkedIsRefused) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(ana, "50", "NF-2");
  auto titulos = Titulos({t1, t2});
  TBoletoUtil(conta).GeraBoleto(titulos);
  const auto codigo = SlipDe(t2)->GetCampo("CODIGO").AsInt64();
  const int impressao = static_cast<int>(TOperacao::ToImpressao);
  EXPECT_EQ(Falha([&] { TBoletoController::ExecutaOperacaoBoleto(impressao, std::vector<std::int64_t>{}); }),
            "Selecione Título antes de prosseguir ");
  // The layout is asked before printing; cancelling it prints and counts nothing.
  RespondeModais r;
  // The layout window is closed like any other by RespondeModais. The exception is checked inside
  // the action, so it does not travel through Durante.
  r.Durante([&] {
    EXPECT_THROW(TBoletoController::ExecutaOperacaoBoleto(impressao, std::vector<std::int64_t>{codigo}),
                 qv::core::SilentAbort);
  });
  EXPECT_EQ(Impressoes(t2), "0");
  // Chosen, only the marked slip prints.
  QTimer t;
  // RespondeModais would cancel the layout question too, so this timer clicks OK there and closes
  // the other dialogs, such as the preview.
  QObject::connect(&t, &QTimer::timeout, [] {
    auto* w = QApplication::activeModalWidget();
    if (!w) return;
    if (w->objectName() == "SelecionaLayoutBoleto") {
      for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
    } else if (auto* d = qobject_cast<QDialog*>(w)) {
      d->reject();
    }
  });
  t.start(10);
  TBoletoController::ExecutaOperacaoBoleto(impressao, std::vector<std::int64_t>{codigo});
  // One printing, with the other title's slip still at 0, shows that the marked code alone was
  // passed on.
  EXPECT_EQ(Impressoes(t2), "1");
  EXPECT_EQ(Impressoes(t1), "0");
}

}  // namespace
}  // namespace qv::finance::boletos
