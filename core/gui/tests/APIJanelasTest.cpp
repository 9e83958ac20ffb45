/*
 * Checks the message boxes, wait window, error display, cross-thread notices and calendar of the
 * GUI helpers against a fake UI service. A test queues answers in ui_, calls the helper and reads
 * back the boxes, balloons and wait log recorded there. Where InstalaServicosGui is called, the
 * error handler is cleared at the end so that it does not carry over into later tests.
 */
#include "core/gui/APIJanelas.h"

#include "core/base/Erros.h"
#include "core/gui/tests/GuiTeste.h"
#include "core/net/Notificador.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTimer>

#include <thread>

namespace qv::core::gui {
namespace {

using qv::ui::MessageKind;

class APIJanelasTest : public teste::GuiTeste {};

TEST_F(APIJanelasTest, MensagemKindsAndResults) {
  struct Caso {
    TMensagem tipo;
    MessageKind kind;
  } casos[] = {{TmAviso, MessageKind::Information},
               {TmErro, MessageKind::Error},
               {TmAdvertencia, MessageKind::Warning},
               {TmPerigo, MessageKind::Warning}};
  // Each round queues one answer that must stay unread, so four cases leave four pending. A kind
  // that wrongly took its answer would return false and lower the count.
  for (const Caso& c : casos) {
    ui_->answer(false);  // never read: only questions take answers
    EXPECT_TRUE(API::Mensagem("texto", c.tipo));
    EXPECT_EQ(ui_->lastBox()->kind, c.kind);
  }
  EXPECT_EQ(ui_->pendingAnswers(), 4);
  // The four false answers have to go first, or the question below would take one of them instead
  // of the true.
  ui_->clear();
  ui_->answer(true);
  EXPECT_TRUE(API::Mensagem("Confirma Exclusão?", TmConfirma));
  EXPECT_EQ(ui_->lastBox()->kind, MessageKind::Question);
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Confirma Exclusão?"));
  EXPECT_FALSE(API::Mensagem("Confirma Exclusão?", TmConfirma)) << "no answer: the default No";
  EXPECT_EQ(ui_->lastBox()->caption, QStringLiteral("Quorvane"));
}

TEST_F(APIJanelasTest, CaixaMensagemReturnsTheButtonIndex) {
  ui_->answerChoice(2);
  // The result counts from 0, so 2 is "Referenciar".
  EXPECT_EQ(API::CaixaMensagem("Devolução?", "Atenção", {"Sim", "Não", "Referenciar"}, TmConfirma), 2);
  EXPECT_EQ(ui_->lastBox()->caption, QStringLiteral("Atenção"));
  // The queued choice went to the call above. Without one the result is -1, which cannot be
  // mistaken for the index of a button.
  EXPECT_EQ(API::CaixaMensagem("Devolução?", "Atenção", {"Sim", "Não"}, TmConfirma), -1);
}

TEST_F(APIJanelasTest, TelaEsperaNestsAndTheFirstCloseEndsIt) {
  // Closing with no wait window open does no harm but is still logged, which is why the list at
  // the end starts with "close".
  API::TelaEspera(false, "ignorado");
  API::TelaEspera(true, "Pesquisando, aguarde...", true);
  API::TelaEspera(true, "Gravando, aguarde...");
  EXPECT_EQ(ui_->waitText(), QStringLiteral("Gravando, aguarde..."));
  // One close ends both shows: the calls are not counted, and the second show had just replaced
  // the text of the first.
  API::TelaEspera(false, "ignorado");
  EXPECT_FALSE(ui_->waitVisible());
  EXPECT_EQ(ui_->waitLog(), (QStringList{"close", "show:Pesquisando, aguarde...", "show:Gravando, aguarde...", "close"}));
}

TEST_F(APIJanelasTest, ExecutaProcedimentoEsperaShowsTheErrorThenClosesTheWindow) {
  bool esperaDuranteErro = false;
  // Samples the wait window at the moment the box appears, which proves the order: the error is
  // shown first and the wait window closes after it.
  ui_->onBox = [&](const qv::ui::FakeUiService::Box&) { esperaDuranteErro = ui_->waitVisible(); };
  bool rodou = false;
  API::ExecutaProcedimentoEspera("Processando", [&] {
    rodou = true;
    EXPECT_EQ(ui_->waitText(), QStringLiteral("Processando"));
    // The exception stops inside ExecutaProcedimentoEspera, so the test goes on below. Its two
    // texts reach the box joined by "\r".
    API::raiseException("Falhou", "motivo");
  });
  EXPECT_TRUE(rodou);
  EXPECT_TRUE(esperaDuranteErro);
  EXPECT_FALSE(ui_->waitVisible());
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text, QStringLiteral("Falhou\rmotivo"));

  rodou = false;
  // With false as the last argument the procedure does not run, and the log still holds just the
  // two entries of the first call.
  API::ExecutaProcedimentoEspera("Nada", [&] { rodou = true; }, false);
  EXPECT_FALSE(rodou);
  EXPECT_EQ(ui_->waitLog().size(), 2);
}

TEST_F(APIJanelasTest, ErrorDisplayLogsTranslatesAndDropsSilentAborts) {
  InstalaServicosGui();
  // Matched as a fragment: the error thrown further down has this text in the middle of a longer
  // message.
  API::RegistraTraducaoErro("duplicate key value", "Registro já cadastrado!");
  EXPECT_FALSE(qv::ui::guarded([] { throw SilentAbort(); }));
  // An exception with both texts empty is treated like SilentAbort: no box and no line in the log.
  EXPECT_FALSE(qv::ui::guarded([] { API::raiseException("", ""); }));
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_EQ(LeLog("GERAL_05_03_2024.txt"), "");

  API::TelaEspera(true, "Gravando, aguarde...");
  qv::ui::guarded([] { API::raiseException("Erro ao Incluir", ""); });
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, MessageKind::Error);
  EXPECT_EQ(ui_->boxes()[0].text, QStringLiteral("Erro ao Incluir"));
  EXPECT_TRUE(ui_->waitVisible()) << "the error display leaves the wait window alone";

  // A refusal, which the user mends and tries again, is a warning.
  qv::ui::guarded([] { throw AppError::Recusa("A data '31/02/2025' da linha 3 não é uma data válida."); });
  EXPECT_EQ(ui_->lastBox()->kind, MessageKind::Warning);
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("A data '31/02/2025' da linha 3 não é uma data válida."));

  // A plain std::runtime_error is translated too, so the table is not limited to the application's
  // own exception type.
  qv::ui::guarded([] { throw std::runtime_error("ERROR: duplicate key value violates unique constraint"); });
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Registro já cadastrado!"));
  const std::string log = LeLog("GERAL_05_03_2024.txt");
  EXPECT_NE(log.find("Erro ao Incluir"), std::string::npos);
  EXPECT_NE(log.find("duplicate key value violates"), std::string::npos) << "the log keeps the original text";
  qv::ui::setErrorHandler({});
}

TEST_F(APIJanelasTest, ValidaDatasWarnsOnlyWhenAsked) {
  // Equal dates pass; only a start after the end fails. The third argument decides whether a
  // failure also shows a box, not what is returned.
  EXPECT_TRUE(API::validaDatas(Date(2024, 1, 1), Date(2024, 1, 1), true));
  EXPECT_FALSE(API::validaDatas(Date(2024, 1, 2), Date(2024, 1, 1), false));
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_FALSE(API::validaDatas(Date(2024, 1, 2), Date(2024, 1, 1), true));
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, MessageKind::Warning);
  EXPECT_EQ(ui_->boxes()[0].text, QStringLiteral("A data inicial não pode ser maior que a final"));
  EXPECT_TRUE(API::validaDatas(Date(2024, 1, 1), Date(2024, 1, 2)));  // the core's form stays reachable
}

TEST_F(APIJanelasTest, ServerGateMessagesAndBalloonsReachTheScreenFromAnyThread) {
  InstalaServicosGui();
  Notifica(TmAdvertencia, "Servidor lento", "tente de novo");
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, MessageKind::Warning);
  EXPECT_EQ(ui_->boxes()[0].text, QStringLiteral("Servidor lento\rtente de novo"));

  // From a worker the notices are only queued. After join the count is still 1, and processEvents
  // on the GUI thread then shows the box and the balloon.
  std::thread([] {
    Notifica(TmErro, "Falha no envio");
    ExibeBalao("XML salvo", "/tmp/nfe.xml");
  }).join();
  EXPECT_EQ(ui_->boxes().size(), 1u) << "nothing is shown from the worker itself";
  QCoreApplication::processEvents();
  ASSERT_EQ(ui_->boxes().size(), 2u);
  EXPECT_EQ(ui_->boxes()[1].text, QStringLiteral("Falha no envio"));
  ASSERT_EQ(ui_->balloons().size(), 1u);
  EXPECT_EQ(ui_->balloons()[0].path, QStringLiteral("/tmp/nfe.xml"));
  SetNotificador({});
  SetExibidorBalao({});
  qv::ui::setErrorHandler({});
}

TEST_F(APIJanelasTest, SelecionaDataReturnsTheDateShownWhenClosed) {
  // SelecionaData blocks in its modal loop, so the timer is set beforehand and plays the user from
  // inside that loop.
  QTimer::singleShot(0, [] {
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Vencimento"));
    auto* calendario = dialogo->findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
    EXPECT_EQ(calendario->selectedDate(), QDate(2024, 2, 10));
    calendario->setSelectedDate(QDate(2024, 2, 29));
    // Even a rejected dialog returns the date left on the calendar, the 29th, and not the 10th it
    // was opened with.
    dialogo->reject();
  });
  EXPECT_EQ(API::SelecionaData("Vencimento", "Escolha o dia", Date(2024, 2, 10)), Date(2024, 2, 29));
}

}  // namespace
}  // namespace qv::core::gui
