// What the NF-e window's actions ask of the driver, against the local state authority, the local
// application server, PostgreSQL and an SMTP sink: cancellation and correction-letter events,
// voiding a range, the exports named by key, number and series, the DANFE PDF read back (text
// and bar code), and the mail of one note or of a batch grouped by recipient.
#include "core/data/ClasseDeCima.h"
#include "reports/PapeisConsulta.h"
#include "fiscal/nfe/envio/EnviarEmailUseCase.h"
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"
#include "fiscal/nfe/registro/CartaCorrecaoNFe.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"

#include "engines/nfe/MotorNFe.h"
#include "engines/printouts/NFeDANFeRL.h"

#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "core/net/Email.h"
#include "platform/text/Arquivo.h"
#include "standins/FakeSeguros.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/seguros/Seguro.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QString>

#include <filesystem>

using namespace qvenviotest;
using qv::nfe::TNFeUtils;

namespace {

// Notes each status change as "old>new" and each deletion as "excluida" plus the number. The new
// status is read from the record itself, so a cancellation gives "A>C" only if the row already
// holds C when the effect is called. Tests keep their own shared pointer, so they can empty the
// list while the object stays registered.
struct Transicoes : qv::nfe::IEfeitosNFe {
  std::vector<std::string> vistas;
  void NaTransicao(qv::nfe::TNFe& n, std::string_view anterior) override {
    vistas.push_back(std::string(anterior) + ">" + n.GetCampo("STATUS").AsString());
  }
  void NaExclusao(qv::nfe::TNFe& n) override { vistas.push_back("excluida " + n.GetCampo("NUMERONFE").AsString()); }
};

// Joins the boxes in the order they were shown, a line break after each. Tests search this text
// and also print it when a check fails, so a failed action shows what the user was told.
std::string Caixas(const qv::ui::FakeUiService& ui) {
  std::string t;
  for (const auto& b : ui.boxes()) t += b.text.toStdString() + "\n";
  return t;
}

// Waits up to a minute and returns standard output only. The exit code is not looked at: a tool
// that is absent or fails gives an empty or partial text, and the check on that text is what
// fails.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// Moves on one character after each hit, so overlapping hits count too: "aa" in "aaa" gives 2. The
// parts searched for below cannot overlap themselves.
int Conta(const std::string& texto, const std::string& parte) {
  int n = 0;
  for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
  return n;
}

// Adds to the sending fixture what the actions start from: an authorised note, a count of voided
// numbers and a scripted voiding dialog. The dialog and folder hooks are static members of
// TNFeUtils, so what one test sets stays set until TearDown clears it.
class NFeAcoesTest : public NFeEnvioTest {
 protected:
  // A note sent and authorised by the authority.
  std::unique_ptr<TNFe> Autorizada(int numero = 0, Variant destinatario = {}) {
    auto n = NovaNota(1, numero);
    // A given recipient replaces the one NovaNota chose, and the change is saved before the send.
    if (!destinatario.IsEmptyOrNull()) {
      n->SetCampo("CODDESTINATARIO", destinatario);
      n->Atualiza();
    }
    // The outcome is judged by the row read again from the database, not by the object that was
    // sent. The check on it does not stop the test, so a caller that depends on status A has to
    // assert it again.
    TNFeUtils(false, false).Enviar(*n, false, false);
    auto lida = Rele(*n);
    EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A") << Caixas(*ui_);
    return lida;
  }

  // One row is stored per voided number, not per range: voiding 10 to 12 makes this return 3. The
  // filters keep out other companies and series.
  int Inutilizadas(int serie) {
    qv::core::TClasseBase r("TNFeInutilizada");
    r.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(empresa_), {}, true);
    r.SetFiltro("SERIE", qv::core::tcIgual, Variant(serie), {}, true);
    return static_cast<int>(r.BDToList().size());
  }

  // The voiding dialog answers this range of series 1.
  void Faixa(int inicial, int final_) {
    // The limits are captured by value because the dialog runs after this method has returned.
    // Returning true stands for the user confirming; false is the dialog left without confirming.
    TNFeUtils::SetDialogoInutilizacao([inicial, final_](qv::nfe::TFaixaInutilizacao& f) {
      f.serie = 1;
      f.inicial = inicial;
      f.final_ = final_;
      f.justificativa = "Numeração pulada por falha do sistema";
      return true;
    });
  }

  // The folder pickers set by the tests capture a local path of the test body by reference, and
  // that path is gone by now. Clearing the hooks here keeps a later test from calling them.
  void TearDown() override {
    TNFeUtils::SetDialogoInutilizacao({});
    TNFeUtils::SetEscolhePasta({});
    NFeEnvioTest::TearDown();
  }
};

TEST_F(NFeAcoesTest, CancellationAsksAJustificationOfFifteenCharactersAndEndsCancelledOnRegisteredOrDuplicate) {
  auto efeitos = std::make_shared<Transicoes>();
  // Registered under a name so that the end of the test can remove this same entry; the voiding
  // test uses the same name for its own recorder.
  qv::nfe::RegistraEfeitosNFe("teste-acoes", efeitos);
  // Both answers must end in a cancelled note: 135, the event registered now, and 573, the
  // authority saying it already has that event.
  for (int cStat : {135, 573}) {
    SCOPED_TRACE(cStat);
    auto nota = Autorizada();
    const std::string chave = nota->GetCampo("CHAVEACESSO").AsString();
    // Drops the boxes and inputs of the send, so that the two inputs counted below belong to the
    // cancellation alone.
    ui_->clear();
    // The send has transitions of its own; without this the list could not equal the single "A>C".
    efeitos->vistas.clear();
    // Fourteen characters once trimmed: warned and asked again.
    ui_->answerText(QStringLiteral("   Erro de 14 car   "));
    // 26 characters once trimmed, so this second answer is accepted. The spaces around it and its
    // accents must be gone in the text the authority receives, checked below as "Erro de digitacao
    // no valor".
    ui_->answerText(QStringLiteral("  Erro de digitação no valor  "));
    // The 135 round relies on the answer the local authority gives by itself; only the 573 round
    // has to ask for another.
    if (cStat == 573) Sefaz().sefaz->defineResultadoEvento(573);
    EXPECT_TRUE(TNFeUtils(false, false).Cancelar(*nota)) << Caixas(*ui_);
    EXPECT_NE(Caixas(*ui_).find("É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento"),
              std::string::npos);
    EXPECT_EQ(ui_->inputs().size(), 2u);
    EXPECT_EQ(Sefaz().sefaz->ultimoTextoEvento("110111"), "Erro de digitacao no valor");
    EXPECT_NE(Caixas(*ui_).find("Status: " + std::to_string(cStat)), std::string::npos);
    auto lida = Rele(*nota);
    EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "C");
    EXPECT_FALSE(lida->GetCampo("PROTOCOLO").AsString().empty());
    // The authority's own record of the key has to agree with the local row: 101 is its status for
    // a cancelled note.
    EXPECT_EQ(Sefaz().sefaz->statusDaChave(chave), 101);
    EXPECT_EQ(efeitos->vistas, std::vector<std::string>{"A>C"});
    if (cStat == 135) {
      EXPECT_NE(lida->GetCampo("XMLEVENTO").AsString().find("procEventoNFe"), std::string::npos);
      // The event file the insurers need, named by the key.
      std::string pasta;
      // The method writes the folder it used into pasta, with its final separator, which is why
      // the key can be appended to it directly below.
      TNFeUtils(false, false).ExportarXMLEvento(lida->GetCampo("CODIGO").AsInt64(), pasta, false);
      EXPECT_TRUE(fs::exists(pasta + chave + "-procEventoNFe.xml")) << pasta;
    }
  }
  // A refused event and a user who gives up leave the note authorised.
  auto nota = Autorizada();
  // A single text is queued for two calls. The first uses it and meets the refused event; the
  // second finds none and stands for the user giving up. Queuing another text here would change
  // what the second call tests.
  Sefaz().sefaz->defineResultadoEvento(580);
  ui_->answerText(QStringLiteral("Cancelamento recusado pela SEFAZ"));
  EXPECT_FALSE(TNFeUtils(false, false).Cancelar(*nota));
  EXPECT_FALSE(TNFeUtils(false, false).Cancelar(*nota));  // no text: the input box is left
  EXPECT_EQ(Rele(*nota)->GetCampo("STATUS").AsString(), "A");
  // The registry outlives the test, so the recorder has to be taken out or later tests' notes
  // would go on reporting to it.
  qv::nfe::RemoveEfeitosNFe("teste-acoes");
}

// With integrated insurance on, the registered cancellation is passed to the configured insurer
// (ATM gets the stored event XML, Porto Seguro the exported event file) and its text heads the report.
TEST_F(NFeAcoesTest, ACancellationWithIntegratedInsuranceTellsTheInsurerAndShowsItsReturn) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  const std::string base = "http://127.0.0.1:" + std::to_string(seguros.start());
  auto rede = qv::core::ConfiguracaoRedeAtual();
  // The network configuration belongs to the whole process. This copy, taken before the insurers'
  // addresses are changed, is put back at the end, when the local insurer server is about to go.
  const auto redeAntes = rede;
  rede.seguroAtmUrl = base + "/rest";
  rede.seguroPortoUrl = base + "/porto";
  qv::core::SetConfiguracaoRede(rede);
  // One round per insurer: its code in the configuration, its login, the server side that should
  // be called, and the text the first message box must begin with. The two texts differ in
  // spacing, and Porto's starts with a blank.
  struct Caso {
    int codigo;
    const char* login;
    const char* senha;
    FakeSeguros::Seguradora seguradora;
    const char* inicio;
  } casos[] = {{2, FakeSeguros::kAtmUsuario, FakeSeguros::kAtmSenha, FakeSeguros::Seguradora::ATM,
                "Seguro: ATM\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: ATMCANC"},
               {1, FakeSeguros::kPortoUsuario, FakeSeguros::kPortoSenha, FakeSeguros::Seguradora::Porto,
                " Seguro: Porto Seguros\r\n Status:Cancelamento realizado com Sucesso!\r\n Protocolo:PS"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    qv::app::TEmpresaConfiguracao cfg;
    // Reads the stored configuration first so that saving it keeps the other settings. The
    // insurer's settings live in the MDF-e section even though the document cancelled here is an
    // NF-e.
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.MDFe().Setsegurointegrado(true);
    cfg.MDFe().Setcodigoseguradora(c.codigo);
    cfg.MDFe().Setloginseguro(c.login);
    cfg.MDFe().Setsenhaseguro(c.senha);
    cfg.MDFe().Setcodigoatm(FakeSeguros::kAtmCodigo);
    cfg.MontaJsonSecao("MDFE");
    cfg.Salva();
    auto nota = Autorizada();
    const std::string chave = nota->GetCampo("CHAVEACESSO").AsString();
    // Needed for the check at position 0 below: any box left from the send would come before the
    // insurer's text.
    ui_->clear();
    ui_->answerText(QStringLiteral("Mercadoria devolvida pelo cliente"));
    ASSERT_TRUE(TNFeUtils(false, false).Cancelar(*nota)) << Caixas(*ui_);
    const std::string caixas = Caixas(*ui_);
    EXPECT_EQ(caixas.find(c.inicio), 0u) << caixas;
    // The insurer's text comes first, then a blank line and the authority's answer under
    // "Retorno:".
    EXPECT_NE(caixas.find("\n\nRetorno:\nStatus: 135"), std::string::npos) << caixas;
    // The count covers the whole round, the send included: authorising the note calls no insurer,
    // and the cancellation calls it once. Counts are kept per insurer, so the second round is not
    // disturbed by the first.
    EXPECT_EQ(seguros.requests(c.seguradora), 1);
    const std::string enviado = seguros.lastBody(c.seguradora);
    EXPECT_NE(enviado.find(chave), std::string::npos);
    EXPECT_NE(enviado.find("110111"), std::string::npos) << "the cancellation event goes to the insurer";
  }
  // The frame every driver shares tells the insurer a CT-e's cancellation as a CT-e's.
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    // The loop ended on insurer 1, so the code and login go back to ATM's. Integrated insurance
    // and the ATM code are still stored from the loop and are not set again.
    cfg.MDFe().Setcodigoseguradora(2);
    cfg.MDFe().Setloginseguro(FakeSeguros::kAtmUsuario);
    cfg.MDFe().Setsenhaseguro(FakeSeguros::kAtmSenha);
    cfg.MontaJsonSecao("MDFE");
    cfg.Salva();
  }
  // Built by hand, without sending a CT-e: the shared function needs just the kind, the key, the
  // event XML and a way to export the event file. ATM takes the XML, so the exporter may return an
  // empty path.
  qv::nfe::driver::DocumentoAverbado cte;
  cte.tipo = qv::seguros::TDocumento::tdCte;
  cte.chave = std::string(44, '5');
  cte.xmlEvento = "<procEventoCTe><tpEvento>110111</tpEvento></procEventoCTe>";
  cte.exportaEvento = [] { return std::string(); };
  EXPECT_EQ(qv::nfe::driver::CancelaAverbacao(cte).find("Seguro: ATM"), 0u);
  // The document's kind chooses the last part of the address: the configured base "/rest" followed
  // by "/CTE".
  EXPECT_EQ(seguros.lastPath(FakeSeguros::Seguradora::ATM), "/rest/CTE");
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::ATM).find("procEventoCTe"), std::string::npos);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  // The setting is stored in the database, so it would outlast this test's objects; it is switched
  // off for whatever runs next with this company.
  cfg.MDFe().Setsegurointegrado(false);
  cfg.MontaJsonSecao("MDFE");
  cfg.Salva();
  qv::core::SetConfiguracaoRede(redeAntes);
}

TEST_F(NFeAcoesTest, CorrectionLettersAreNumberedAndLinkedWhenRegistered) {
  auto nota = Autorizada();
  // Inserts a letter with just the note's code and the text, then reads it into a second object.
  // The sequence number and the note's key checked below therefore come from the insertion and the
  // database, not from values set here.
  auto carta = [&](const char* texto) {
    auto c = std::make_unique<qv::nfe::TCartaCorrecaoNFe>();
    c->SetCampo("CODIGONFE", nota->GetCampo("CODIGO"));
    c->SetCampo("CORRECAO", Variant(texto));
    c->Insere();
    auto lida = std::make_unique<qv::nfe::TCartaCorrecaoNFe>();
    EXPECT_TRUE(lida->Read(c->GetCampo("CODIGO").AsString()));
    return lida;
  };
  auto primeira = carta("Endereço de entrega: Rua B, 20");
  EXPECT_EQ(primeira->GetCampo("SEQUENCIAEVENTO").AsString(), "1");
  EXPECT_EQ(primeira->GetCampo("CHAVENFE").AsString(), nota->GetCampo("CHAVEACESSO").AsString());
  // A stored letter is not linked yet; it becomes so when the authority registers its event, as
  // the fresh reading after GerarCartaCorrecao shows.
  EXPECT_FALSE(primeira->Vinculada());
  EXPECT_TRUE(TNFeUtils(false, false).GerarCartaCorrecao(*primeira)) << Caixas(*ui_);
  qv::nfe::TCartaCorrecaoNFe lida;
  ASSERT_TRUE(lida.Read(primeira->GetCampo("CODIGO").AsString()));
  EXPECT_TRUE(lida.Vinculada());
  EXPECT_NE(lida.GetCampo("XML").AsString().find("procEventoNFe"), std::string::npos);
  EXPECT_EQ(Sefaz().sefaz->ultimoTextoEvento("110110"), "Endereco de entrega: Rua B, 20");
  EXPECT_NE(Caixas(*ui_).find(" Status da resposta: 135"), std::string::npos);
  // The number is given on insertion, before any send: the note's second letter reads 2 although
  // it is not sent in this test.
  EXPECT_EQ(carta("Peso bruto: 12,5 kg no total")->GetCampo("SEQUENCIAEVENTO").AsString(), "2");

  // The registered letter's printout, as a PDF.
  TNFeUtils u(false, false);
  // The folder is set before printing because the printout writes there; ArquivoPDF gives the
  // file's name once ImprimirEventoPDF has run.
  u.Danfe().SetPathPDF((con_->root / "cce").string());
  fs::create_directories(con_->root / "cce");
  u.CarregaCartaDeCorrecao(lida);
  u.NFe().ImprimirEventoPDF();
  const std::string pdf = u.Danfe().ArquivoPDF();
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  const std::string texto = Roda("pdftotext", {QString::fromStdString(pdf), "-"});
  EXPECT_NE(texto.find("Rua B, 20"), std::string::npos) << texto;

  // A letter stored by the older program as Base64 text of its Windows-1252 bytes prints the same.
  std::string xml = lida.GetCampo("XML").AsString();
  // Cuts the XML declaration, if there is one, so that the text begins with its root element. The
  // assertion on the first Base64 characters depends on that beginning.
  if (xml.rfind("<?xml", 0) == 0) xml.erase(0, xml.find("?>") + 2);
  // Latin-1 and Windows-1252 use the same bytes for the accented letters of Portuguese, so
  // toLatin1 yields the older program's bytes for this text.
  const std::string base64 = QString::fromStdString(xml).toLatin1().toBase64().toStdString();
  ASSERT_EQ(base64.rfind("PHBy", 0), 0u);
  qv::nfe::TCartaCorrecaoNFe antiga;
  ASSERT_TRUE(antiga.Read(lida.GetCampo("CODIGO").AsString()));
  // Changed in memory only, without saving: the stored letter keeps its plain XML, and the
  // printout has to recognise the Base64 text by itself.
  antiga.SetCampo("XML", Variant(base64));
  TNFeUtils v(false, false);
  // A folder of its own, so that the PDF printed before cannot satisfy the checks of this one.
  v.Danfe().SetPathPDF((con_->root / "cce-base64").string());
  fs::create_directories(con_->root / "cce-base64");
  v.CarregaCartaDeCorrecao(antiga);
  v.NFe().ImprimirEventoPDF();
  const std::string pdfAntiga = v.Danfe().ArquivoPDF();
  ASSERT_TRUE(fs::exists(pdfAntiga)) << pdfAntiga;
  EXPECT_NE(Roda("pdftotext", {QString::fromStdString(pdfAntiga), "-"}).find("Rua B, 20"), std::string::npos);
}

TEST_F(NFeAcoesTest, VoidingARangeDeletesTheUnsentNotesAndStoresEveryNumberOrRefusesAsTheRangeSays) {
  auto efeitos = std::make_shared<Transicoes>();
  qv::nfe::RegistraEfeitosNFe("teste-acoes", efeitos);
  // The range 10 to 12 has one existing note, number 11, not sent yet. The voiding must delete
  // that note and still store all three numbers, so 10 and 12 are voided without ever having had a
  // record.
  auto onze = NovaNota(1, 11);
  Faixa(10, 12);
  // With number and series zero, the range comes from the dialog.
  EXPECT_TRUE(TNFeUtils(false, false).Inutilizar(0, 0)) << Caixas(*ui_);
  EXPECT_FALSE(TNFe().Read(onze->GetCampo("CODIGO").AsString()));
  // The deletion effect is called for the one note that existed, not for the numbers without a
  // record.
  EXPECT_EQ(efeitos->vistas, std::vector<std::string>{"excluida 11"});
  EXPECT_EQ(Inutilizadas(1), 3);
  const auto faixas = Sefaz().sefaz->inutilizadas();
  ASSERT_FALSE(faixas.empty());
  EXPECT_EQ(faixas.back().inicial, 10);
  EXPECT_EQ(faixas.back().final_, 12);
  qv::nfe::RemoveEfeitosNFe("teste-acoes");

  // Refusals: the range holds an authorised, cancelled or annulled note, or earlier voided numbers,
  // or the single number lies beyond the series' next one. Nothing is stored.
  auto vinte = NovaNota(1, 20);
  // Number 21 falls inside the range 20 to 22 tried below, beside the unsent 20. The refusal has
  // to come before any deletion, or note 20 would be lost.
  Autorizada(21);
  // The statuses are written straight to the table, because here just the stored letter matters: C
  // is reported as "Cancelado" and X as "Anulado".
  for (auto [numero, status] : {std::pair{30, "C"}, std::pair{31, "X"}})
    dao_->SQLOpenExecute("UPDATE nfe SET nfe_fl_status = '" + std::string(status) + "' WHERE nfe_cd_nfe = " +
                             NovaNota(1, numero)->GetCampo("CODIGO").AsString(),
                         true, nullptr, "Teste");
  // The messages are compared whole, spaces included. For 9 to 11 the earlier voiding of 10 to 12
  // leaves 9 free, so the text names 10 and 11, each followed by a comma and a blank; a range of
  // one number uses the singular wording.
  const std::pair<std::pair<int, int>, std::string> casos[] = {
      {{20, 22}, "O NF-e de número 21 está Autorizado não é possível inutilizá-la. "},
      {{30, 30}, "O NF-e de número 30 está Cancelado não é possível inutilizá-la."},
      {{31, 31}, "O NF-e de número 31 está Anulado não é possível inutilizá-la. "},
      {{9, 11},
       "Os números de NF-e 10, 11,  da Faixa de Inutilização atual pertence a uma Faixa de Inutilização anterior. "},
      {{12, 12}, "O número de NF-e 12  da Faixa de Inutilização atual pertence a uma Faixa de Inutilização anterior. "}};
  for (const auto& [faixa, mensagem] : casos) {
    ui_->clear();
    Faixa(faixa.first, faixa.second);
    EXPECT_FALSE(TNFeUtils(false, false).Inutilizar(0, 0));
    ASSERT_FALSE(ui_->boxes().empty());
    EXPECT_EQ(ui_->boxes().back().text.toStdString(), mensagem);
    // A later save of this workstation would otherwise join a batch nobody sends.
    EXPECT_FALSE(dao_->EmTransacao()) << "a refused range leaves no batch open: " << mensagem;
  }
  EXPECT_TRUE(TNFe().Read(vinte->GetCampo("CODIGO").AsString())) << "a refused range deletes nothing";
  ui_->clear();
  // A number and series passed in are used instead of the dialog: the one set last would still
  // answer 12 to 12, yet the message speaks of 57, which lies beyond the next number of the
  // series.
  EXPECT_FALSE(TNFeUtils(false, false).Inutilizar(57, 1));
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "A NF-e de número 57 não é valida para inutilização. ");
  // The dialog left without confirming ends silently.
  TNFeUtils::SetDialogoInutilizacao([](qv::nfe::TFaixaInutilizacao&) { return false; });
  ui_->clear();
  EXPECT_FALSE(TNFeUtils(false, false).Inutilizar(0, 0));
  EXPECT_TRUE(ui_->boxes().empty());
  // Still the three rows of the first voiding, after every refusal and the abandoned dialog.
  EXPECT_EQ(Inutilizadas(1), 3);
}

TEST_F(NFeAcoesTest, ExportsAreNamedByKeyNumberAndSeriesAndTheDanfeReadsBack) {
  auto nota = Autorizada();
  const std::string chave = nota->GetCampo("CHAVEACESSO").AsString();
  const std::int64_t codigo = nota->GetCampo("CODIGO").AsInt64();
  const std::string numero = nota->GetCampo("NUMERONFE").AsString();
  const fs::path pasta = con_->root / "exportadas";
  fs::create_directories(pasta);
  // The picker returns the folder with its final separator. An empty text, as set near the end of
  // this test, means the user cancelled the choice.
  TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });

  std::string caminho;
  // Answers no to the question whether to open the folder, so no file window is started by the
  // test.
  ui_->answer(false);
  TNFeUtils(false, false).ExportarXML(codigo, true, caminho, true);
  // Key, "-NFE" with the number, then the series: number 11 of series 1 ends in "-NFE11-1.xml".
  const std::string xml = pasta.string() + "/" + chave + "-NFE" + numero + "-1.xml";
  EXPECT_TRUE(fs::exists(xml)) << caminho;
  EXPECT_NE(Caixas(*ui_).find("Deseja abrir a pasta do arquivo?"), std::string::npos);
  // The exported file must hold the authority's protocol as well as the note.
  EXPECT_NE(qv::text::LeArquivo(xml).value_or("").find("<protNFe"), std::string::npos);

  // Without picking (the MDF-e window's use): the engine's name in the component's folder, quietly.
  ui_->clear();
  TNFeUtils(false, false).ExportarXML(codigo, false, caminho, false);
  EXPECT_TRUE(fs::exists(caminho + chave + "-nfe.xml")) << caminho;
  EXPECT_TRUE(ui_->boxes().empty());

  ui_->answer(false);
  TNFeUtils(false, false).ExportarPDF(codigo);
  const std::string pdf = pasta.string() + "/" + chave + "-NFE" + numero + "-1.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // The protocol is read from the stored row, so this also proves that the printout is of the
  // authorised note and not of an earlier state.
  for (const std::string& parte : {std::string("11.444.777/0001-61"), std::string("SÉRIE"), std::string("100,00"),
                                   nota->GetCampo("PROTOCOLO").AsString()})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  // This is a prefix, not a file name: pdftoppm adds the page number and extension, which gives
  // "danfe-1.png" here.
  const QString png = QString::fromStdString((pasta / "danfe").string());
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf), png});
  // All symbologies are switched off and Code 128 alone is switched on again, so the key found
  // below can only come from that kind of bar code.
  const std::string codigos = Roda("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode128.enable", png + "-1.png"});
  EXPECT_NE(codigos.find(chave), std::string::npos) << codigos;

  // A cancelled pick writes nothing and says nothing.
  TNFeUtils::SetEscolhePasta([](const std::string&) { return std::string(); });
  ui_->clear();
  // The PDF of the earlier export has the same name; unless it is removed, its presence would say
  // nothing about the cancelled pick.
  fs::remove(pdf);
  TNFeUtils(false, false).ExportarPDF(codigo);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_TRUE(ui_->boxes().empty());
}

// A recipient of the person register whose CNPJ holds letters: the note carries the CNPJ without
// its mask, the local authority authorises it, and its DANFE prints it with its letters.
TEST_F(NFeAcoesTest, ARecipientWithAnAlphanumericCnpjIsAuthorisedAndPrintedWithItsLetters) {
  const Variant cliente = PessoaDoCadastro("MERCADO ALFA", "12.ABC.345/01DE-35");
  // Parties are completed from the person register, while product code, name and NCM are given by
  // hand for each line. The values are kept by the address of the row, so they have to be defined
  // on the rows of the very note passed in.
  TNFeUtils::SetComplementador([](const TNFe& n, qv::nfe::TComplementosNFe& c) {
    TNFeUtils::ComplementaPessoas(n, c);
    for (const auto& i : n.ListItem) {
      c.Define(*i, "CODIGOEXTERNOPRODUTO", Variant("1001"));
      c.Define(*i, "NOMEPRODUTO", Variant("PRODUTO"));
      c.Define(*i, "NCMPRODUTO", Variant("61091000"));
    }
  });
  auto nota = Autorizada(0, cliente);
  ASSERT_EQ(nota->GetCampo("STATUS").AsString(), "A");
  // The mask's dots, slash and hyphen go and the letters stay: "12.ABC.345/01DE-35" becomes the 14
  // characters "12ABC34501DE35". The printed DANFE is checked for the masked form again.
  EXPECT_NE(nota->GetCampo("XML").AsString().find("<dest><CNPJ>12ABC34501DE35</CNPJ>"), std::string::npos);
  const fs::path pasta = con_->root / "alfanumerico";
  fs::create_directories(pasta);
  TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
  ui_->answer(false);
  TNFeUtils(false, false).ExportarPDF(nota->GetCampo("CODIGO").AsInt64());
  const std::string pdf = (pasta / (nota->GetCampo("CHAVEACESSO").AsString() + "-NFE" +
                                    nota->GetCampo("NUMERONFE").AsString() + "-1.pdf")).string();
  ASSERT_TRUE(fs::exists(pdf)) << Caixas(*ui_);
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_NE(texto.find("12.ABC.345/01DE-35"), std::string::npos) << texto;
}

// A buyer abroad as the person window saves one (a country and a ZIP code, no state, municipality or
// CNPJ): the export note, CFOP 7.102 and idDest 3, is authorised with the place the layout gives abroad
// (cMun 9999999, xMun EXTERIOR, UF EX, its country, no CEP); with the in-state sale's 5.102 it is refused
// before it leaves, naming the published rule (733: "CFOP de operação interna e idDest <> 1").
TEST_F(NFeAcoesTest, ANoteToABuyerAbroadCarriesThePlaceTheLayoutGivesAndAnInStateCfopIsRefused) {
  qv::core::TClasseBase pessoa("TPessoa");
  for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NOME", Variant("ACME IMPORTS INC")}, {"CODEMPRESA", Variant(empresa_)}, {"REDE", Variant(empresa_)},
           {"TIPOPESSOA", Variant("J")}, {"CLIENTE", Variant("S")}})
    pessoa.SetCampo(k, v);
  pessoa.Insere();
  // The code exists once the person is inserted, so the company and address rows that refer to it
  // have to come after.
  const Variant comprador = pessoa.GetCampo("CODIGO");
  qv::core::TClasseBase pj("TPessoaJuridica");
  pj.SetCampo("CODPESSOA", comprador);
  pj.SetCampo("RAZAOSOCIAL", Variant("ACME IMPORTS INC"));
  pj.SetCampo("TIPOCONTRIBUINTE", Variant("N"));
  pj.Insere();
  qv::core::TClasseBase end("TPessoaEndereco");
  for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODPESSOA", comprador}, {"DESCRICAO", Variant("PRINCIPAL")}, {"LOGRADOURO", Variant("FIFTH AVENUE")},
           {"NUMERO", Variant(350)}, {"BAIRRO", Variant("MANHATTAN")}, {"CEP", Variant("10118")},
           {"CODPAIS", Variant(2496)}})
    end.SetCampo(k, v);
  end.Insere();
  TNFeUtils::SetComplementador([](const TNFe& n, qv::nfe::TComplementosNFe& c) {
    TNFeUtils::ComplementaPessoas(n, c);
    for (const auto& i : n.ListItem) {
      c.Define(*i, "CODIGOEXTERNOPRODUTO", Variant("1001"));
      c.Define(*i, "NOMEPRODUTO", Variant("PRODUTO"));
      c.Define(*i, "NCMPRODUTO", Variant("61091000"));
    }
  });
  // Finds the table's internal code for a CFOP written with its dot. A CFOP absent from the table
  // gives an empty value, which would leave the note without one.
  auto cfop = [this](const char* texto) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(std::string("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '") + texto + "'", ds,
                         "Teste");
    return ds.IsEmpty() ? Variant() : ds.Fields(0).Value();
  };
  auto nota = [&](const char* texto, int idDest) {
    auto n = NovaNota();
    n->SetCampo("CODDESTINATARIO", comprador);
    n->SetCampo("CODCFOP", cfop(texto));
    n->SetCampo("INDICACAODESTINO", Variant(idDest));
    // The lines carry a CFOP of their own, so note and lines are changed together; otherwise the
    // lines would keep the one NovaNota gave them.
    for (auto& i : n->ListItem) i->SetCampo("CODCFOP", cfop(texto));
    n->Atualiza();
    return Rele(*n);  // with the CFOP's code as its table names it
  };

  // A contradictory pair: 5.102 is a sale inside the state, while destination 3 says the buyer is
  // abroad.
  auto recusada = nota("5.102", 3);
  {
    TNFeUtils envio(false, false);
    // The refusal does not throw; it is told by the status left in the database and by the report,
    // which is read from the same object that made the send.
    envio.Enviar(*recusada, false, false);
    EXPECT_NE(Rele(*recusada)->GetCampo("STATUS").AsString(), "A");
    EXPECT_NE(envio.Relatorio().find("733"), std::string::npos) << envio.Relatorio();
    EXPECT_NE(envio.Relatorio().find("CFOP de operação interna e idDest <> 1"), std::string::npos) << envio.Relatorio();
  }

  auto exportacao = nota("7.102", 3);
  TNFeUtils envio(false, false);
  envio.Enviar(*exportacao, false, false);
  const auto lida = Rele(*exportacao);
  ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "A") << envio.Relatorio();
  const std::string xml = lida->GetCampo("XML").AsString();
  for (const char* parte : {"<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF><cPais>2496</cPais>",
                            "<idDest>3</idDest>", "<CFOP>7102</CFOP>", "<indIEDest>9</indIEDest>"})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
  // The search is limited to the recipient's block because the issuer's address in the same XML
  // may have a CEP of its own.
  const auto dest = xml.substr(xml.find("<dest>"), xml.find("</dest>") - xml.find("<dest>"));
  EXPECT_EQ(dest.find("<CEP>"), std::string::npos) << dest;
}

TEST_F(NFeAcoesTest, MailOfOneNoteCarriesXmlAndPdfAndABatchGoesOneMessagePerRecipient) {
  QTemporaryDir dir;
  qvfakes::FakeSmtp smtp(dir.filePath("caixa").toStdString());
  const int porta = smtp.start();
  // The account is asked for through a function, so the port is captured by value. No encryption,
  // since the receiving server is a plain local one.
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "nfe@empresa.test";
    return c;
  });
  // Registers the person and then writes the e-mail address directly to its row; the address may
  // be invalid on purpose, as the third one, which has no at sign.
  auto pessoa = [&](const char* nome, const char* email) {
    const Variant p = PessoaDoCadastro(nome);
    dao_->SQLOpenExecute("UPDATE pessoa SET pes_ds_email = '" + std::string(email) +
                             "' WHERE pes_cd_pessoa = " + p.AsString(),
                         true, nullptr, "Teste");
    return p;
  };
  const Variant a = pessoa("CLIENTE A", "a@cliente.test");
  const Variant b = pessoa("CLIENTE B", "b@cliente.test");
  const Variant semEmail = pessoa("CLIENTE C", "sem-arroba");

  auto uma = Autorizada(0, a);
  ui_->answerText(QStringLiteral("a@cliente.test"));
  EXPECT_TRUE(TNFeUtils(false, false).EnviaEmail(*uma)) << Caixas(*ui_);
  ASSERT_EQ(ui_->inputs().size(), 1u);
  // The box already offers the address of the note's recipient as stored in the register.
  EXPECT_EQ(ui_->inputs().back().proposto.toStdString(), "a@cliente.test") << "the recipient's address proposed";
  ASSERT_EQ(smtp.messages().size(), 1u);
  const std::string chave = uma->GetCampo("CHAVEACESSO").AsString();
  // messages() lists files, one per message, and each file holds the envelope too, so the real
  // recipient can be checked by its RCPT TO line.
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  for (const std::string& parte : {std::string("RCPT TO:<a@cliente.test>"), chave + "-nfe.xml", chave + "-nfe.pdf",
                                   std::string("formato de arquivo PDF"), std::string("color:#FF5729")})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;

  // Four notes of two recipients (and one whose address is no address, and one not authorised).
  std::vector<std::int64_t> codigos;
  for (const Variant& d : {a, a, a, b, semEmail})
    codigos.push_back(std::stoll(Autorizada(0, d)->GetCampo("CODIGO").AsString()));
  // Belongs to recipient A but is not sent, so A's message must carry three attachments and not
  // four.
  auto gerada = NovaNota();
  gerada->SetCampo("CODDESTINATARIO", a);
  gerada->Atualiza();
  codigos.push_back(std::stoll(gerada->GetCampo("CODIGO").AsString()));
  EXPECT_TRUE(qv::nfe::TEnviarEmailUseCase::executar(codigos));
  // One message from the single send plus two from the batch: A's three notes share one message,
  // B's note has its own, and the person without a valid address gets none. The batch still
  // returns true.
  ASSERT_EQ(smtp.messages().size(), 3u);
  std::map<std::string, int> anexos;
  for (std::size_t i = 1; i < 3; ++i) {
    const std::string m = qv::text::LeArquivo(smtp.messages()[i]).value_or("");
    const std::string para = m.find("RCPT TO:<a@cliente.test>") != std::string::npos ? "a" : "b";
    // Each attachment has one such description line, so counting them counts the files. The batch
    // attaches no PDF, unlike the mail of a single note.
    anexos[para] = Conta(m, "Content-Description: Arquivo Anexo:");
    EXPECT_EQ(Conta(m, "-nfe.pdf"), 0);
  }
  EXPECT_EQ(anexos["a"], 3);
  EXPECT_EQ(anexos["b"], 1);
  // An empty selection returns false and builds no SQL text at all.
  EXPECT_FALSE(qv::nfe::TEnviarEmailUseCase::executar(std::vector<std::int64_t>{}));
  EXPECT_EQ(qv::nfe::TEnviarEmailUseCase::MontaSQL({}), "");
  smtp.stop();
  // The account function holds the port of the server just stopped, so it is cleared for the tests
  // that follow.
  qv::core::SetContaEmailEmpresa({});
}

TEST_F(NFeAcoesTest, ACancellationOrAVoidingInAClosedStockMonthIsRefused) {
  auto nota = Autorizada();
  // Both notes are made before the closing is stored, so the refusals below are those of the
  // cancellation and the voiding, not of creating or sending a note.
  auto gerada = NovaNota(1, 40);
  // Through the role the fiscal side reads the closings by: this program registers no stock room.
  auto fechamento = qv::core::TClasseDeCima<qv::reports::PapelFechamentoEstoque>::Cria();
  fechamento->SetCampo("CODEMPRESA", Variant(empresa_));
  fechamento->SetCampo("DATA", Variant(qv::data::Date::Hoje()));
  fechamento->SetCampo("DATAINCLUSAO", Variant(qv::data::Date::Hoje()));
  fechamento->Insere();
  // Long enough to pass the 15-character rule, so the length cannot be the reason for the refusal.
  ui_->answerText(QStringLiteral("Justificativa longa o bastante"));
  EXPECT_FALSE(TNFeUtils(false, false).Cancelar(*nota));
  EXPECT_EQ(ui_->boxes().back().text.toStdString(),
            "Não é possível cancelar a nota.\nCaso necessário desfaça o fechamento de estoque!");
  EXPECT_EQ(Rele(*nota)->GetCampo("STATUS").AsString(), "A");
  Faixa(40, 40);
  EXPECT_FALSE(TNFeUtils(false, false).Inutilizar(0, 0));
  // Number 40 is unsent and would have been deleted by an accepted voiding; it must survive, and
  // no voided number may be stored.
  EXPECT_TRUE(TNFe().Read(gerada->GetCampo("CODIGO").AsString()));
  EXPECT_EQ(Inutilizadas(1), 0);
}

// The send's stock check: an exit that would leave a product's location negative is refused with
// the product and location, counted by the server (consultaestoquenfe).
TEST_F(NFeAcoesTest, AnExitThatWouldLeaveStockNegativeIsNamedByTheServer) {
  const std::string e = std::to_string(empresa_);
  const auto produto = ProdutoDoCadastro();
  dao_->SQLOpenExecute("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                       "VALUES ('DEPOSITO', 'S', " + e + ", 'S')",
                       true, nullptr, "Teste");
  qv::data::DataSet ds;
  dao_->SQLOpenExecute("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e, ds, "Teste");
  const std::string local = ds.Fields(0).AsString();
  dao_->SQLOpenExecute("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" +
                           produto.AsString() + ", " + local + ", 1)",
                       true, nullptr, "Teste");
  // The location starts with 1 unit and the refusal below reports -1, so the note takes out 2. The
  // lines are tied to the product and location and marked as changing stock before the note is
  // saved, because the server counts from the stored rows.
  auto nota = NovaNota();
  for (auto& i : nota->ListItem) {
    i->SetCampo("CODPRODUTO", produto);
    i->SetCampo("LOCALESTOQUE", Variant(std::stoll(local)));
    i->SetCampo("ALTERAESTOQUE", Variant("S"));
  }
  nota->Atualiza();
  // Caught by hand instead of with a throw macro, because the whole message is compared: product,
  // location and the quantity that would remain.
  try {
    qv::reports::TConsulta().ProdutoEstoqueNfe(nota->GetCampo("CODIGO").AsInt64());
    ADD_FAILURE() << "not refused";
  } catch (const qv::core::AppError& erro) {
    EXPECT_EQ(erro.Mensagem(), "Nota não pode ser emitida, pois estoque ficará negativo\nProduto: " + produto.AsString() +
                                   " Local: DEPOSITO Quantidade: -1");
  }
  // With 2 units the same exit leaves exactly 0, which is accepted: just a balance below zero is
  // refused.
  dao_->SQLOpenExecute("UPDATE estoque SET est_vl_quantidade = 2 WHERE est_cd_produto = " + produto.AsString(), true,
                       nullptr, "Teste");
  EXPECT_NO_THROW(qv::reports::TConsulta().ProdutoEstoqueNfe(nota->GetCampo("CODIGO").AsInt64()));
}

}  // namespace
