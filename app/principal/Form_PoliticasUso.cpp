/*
 * Decides whether the logged user still owes an acceptance, shows the policy and stores the
 * answer. On first show Carrega fetches the page on a detached thread and posts the reply to
 * Mostra; VerificaRolagem then enables the accept button once the text has been scrolled to its
 * end, and Aceita writes the database row and the session's user. FLido decides in done whether
 * the window may close without a question. The policy's address doubles as its version, so
 * acceptance is tied to the address.
 */
#include "app/principal/Form_PoliticasUso.h"

#include "app/sessao/Sistema.h"
#include "core/data/ClasseBase.h"
#include "core/data/Dao.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

namespace qv::app {

namespace politica_detail {

// No session, no user, an unknown field and a null value all come back as an empty string, so
// callers compare without further checks.
std::string CampoUsuario(const char* nome) {
  auto* s = TSistema::Instancia();
  if (!s || !s->Usuario() || !s->Usuario()->CampoExiste(nome)) return {};
  const auto v = s->Usuario()->GetCampo(nome);
  return v.IsEmptyOrNull() ? std::string() : v.AsString();
}

// The user's row, for the class-level update of the three reading fields.
struct TUsuarioPolitica : qv::core::TClasseBase {
  TUsuarioPolitica() : TClasseBase("TUsuario") {}
};

}  // namespace politica_detail

std::string TForm_PoliticasUso::UrlPolitica() {
  return qv::os::IniFile(qv::os::InstallRoot::Conf() / "Sistema.ini").ReadString("Politica", "Url");
}

int TForm_PoliticasUso::TempoLimite() {
  const std::string t =
      qv::os::IniFile(qv::os::InstallRoot::Conf() / "Sistema.ini").ReadString("Politica", "TempoLimite", "20");
  // Clamped to 1..600 seconds: "0" gives 1 and "900" gives 600, while text that is not an integer
  // falls to the default.
  if (const auto v = qv::text::LeInteiro<int>(t)) return std::clamp(*v, 1, 600);
  return 20;
}

bool TForm_PoliticasUso::Necessaria() {
  auto* s = TSistema::Instancia();
  if (!s || !s->Usuario() || s->IDUsuario() == 0) return false;
  const std::string url = UrlPolitica();
  if (url.empty()) return false;
  // A new address asks every user again, but new text under the same address does not. A user who
  // never answered has an empty field, which differs from "S".
  return politica_detail::CampoUsuario("POLITICA_LIDA") != "S" ||
         politica_detail::CampoUsuario("VERSAO_POLITICA_LIDA") != url;
}

TForm_PoliticasUso::TForm_PoliticasUso(QWidget* owner, bool somenteLeitura)
    : QDialog(owner), FSomenteLeitura(somenteLeitura) {
  setObjectName(QStringLiteral("Form_PoliticasUso"));
  setWindowTitle(QStringLiteral("Quorvane"));
  resize(867, 425);
  auto* l = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Política de Privacidade "), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  wbPolitica = new QTextBrowser(this);
  wbPolitica->setObjectName(QStringLiteral("wbPolitica"));
  wbPolitica->setMinimumSize(848, 335);
  // A clicked link must not replace the policy in the browser, or the scroll check would measure
  // another page.
  wbPolitica->setOpenLinks(false);
  btnAceito = new QPushButton(QStringLiteral("Para prosseguir leia contrato até o final"), this);
  btnAceito->setObjectName(QStringLiteral("btnAceito"));
  btnAceito->setEnabled(false);
  btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnAceito);
  botoes->addWidget(btnFechar);
  l->addWidget(titulo);
  l->addWidget(wbPolitica);
  l->addLayout(botoes);
  connect(wbPolitica->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { VerificaRolagem(); });
  // A resize can bring the end of the text into view without moving the bar, so a change of range
  // is checked too.
  connect(wbPolitica->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { VerificaRolagem(); });
  connect(btnAceito, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { Aceita(); }); });
  connect(btnFechar, &QPushButton::clicked, this, [this] {
    FLido = true;
    close();
  });
}

void TForm_PoliticasUso::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  btnAceito->setVisible(!FSomenteLeitura);
  btnFechar->setVisible(FSomenteLeitura);
  // Read-only viewing counts as read from the start, so done never asks there; otherwise each
  // showing begins unaccepted.
  FLido = FSomenteLeitura;
  if (!FCarregado) {
    // Set before loading, so showing this same window again does not fetch twice, even after a
    // failure.
    FCarregado = true;
    Carrega();
  }
}

void TForm_PoliticasUso::Carrega() {
  const std::string url = UrlPolitica();
  if (url.empty()) {
    // Nothing to wait for: the window says so rather than showing "Carregando..." for ever.
    Mostra(false, {});
    return;
  }
  wbPolitica->setPlainText(QStringLiteral("Carregando..."));
  // The document is fetched off the GUI thread with a time-out, so a policy server that does not
  // answer never freezes the window; the window then says so and the accept button stays off.
  const long limite = TempoLimite() * 1000L;
  // The window may be closed and destroyed before the reply arrives. The pointer is tested in the
  // posted call, on the GUI thread that also destroys the window, so it cannot vanish between test
  // and use.
  QPointer<TForm_PoliticasUso> janela(this);
  std::thread([janela, url, limite] {
    qv::platform::HttpRequest req;
    req.url = url;
    req.timeoutMs = limite;
    // Connecting gets at most 10 seconds of the whole: a limit of 20 s gives 20000 and 10000 ms, a
    // limit of 5 s gives 5000 for both.
    req.connectTimeoutMs = std::min(limite, 10000L);
    qv::platform::HttpResponse r;
    try {
      r = qv::platform::httpPerform(req);
    } catch (const std::exception&) {
      // Status 0 lies outside 200..299, so a failed request takes the same path as an error reply.
      r.status = 0;
    }
    QMetaObject::invokeMethod(qApp, [janela, r] {
      if (janela) janela->Mostra(r.status >= 200 && r.status < 300, QString::fromStdString(r.body));
    }, Qt::QueuedConnection);
  }).detach();
}

void TForm_PoliticasUso::Mostra(bool carregou, const QString& html) {
  if (carregou) {
    wbPolitica->setHtml(html);
    // Set after setHtml, so scroll signals raised while the text is being replaced cannot enable
    // the button. The check is then put off to the next event loop turn, because a short text may
    // raise no further signal.
    FDocumento = true;
    QTimer::singleShot(0, this, [this] { VerificaRolagem(); });
  } else if (UrlPolitica().empty()) {
    wbPolitica->setPlainText(QStringLiteral("Nenhuma Política de Privacidade foi publicada para esta instalação "
                                            "(Conf/Sistema.ini, seção Politica, chave Url)."));
  } else {
    wbPolitica->setPlainText(QStringLiteral("Não foi possível carregar a Política de Privacidade. "
                                            "Verifique sua conexão e entre novamente no sistema."));
  }
}

void TForm_PoliticasUso::VerificaRolagem() {
  if (!FDocumento) return;
  auto* barra = wbPolitica->verticalScrollBar();
  // A text that fits has maximum 0 and value 0, so it enables at once. Scrolling back up does not
  // disable the button again.
  if (barra->value() >= barra->maximum()) {
    btnAceito->setEnabled(true);
    btnAceito->setText(QStringLiteral("Li e Concordo com a Política de Privacidade"));
  }
}

void TForm_PoliticasUso::Aceita() {
  if (!btnAceito->isEnabled()) return;
  auto* s = TSistema::Instancia();
  if (!s) throw std::runtime_error("Sessão não iniciada.");
  using qv::core::Variant;
  // Names and values pair by index, here and in the session loop below, so both lists must keep
  // the same order.
  const std::vector<std::string> campos{"POLITICA_LIDA", "DATA_POLITICA_LIDA", "VERSAO_POLITICA_LIDA"};
  const std::vector<Variant> valores{Variant(std::string("S")), Variant(qv::data::DateTime::Agora()),
                                     Variant(UrlPolitica())};
  // The database comes first: if the update throws, the session's user stays unchanged, FLido
  // stays false and the window remains open.
  qv::core::TDao<politica_detail::TUsuarioPolitica>::Update(campos, valores, {"CODIGO"},
                                                            {static_cast<int>(qv::core::tcIgual)},
                                                            {Variant(s->IDUsuario())}, true);
  // The session's copy is updated as well, since Necessaria reads it and would otherwise ask again
  // before the next login.
  if (s->Usuario()) {
    for (std::size_t i = 0; i < campos.size(); ++i)
      if (s->Usuario()->CampoExiste(campos[i])) s->Usuario()->SetCampo(campos[i], valores[i]);
  }
  FLido = true;
  close();
}

// The buttons, Esc and the title bar's close all end here, so the question cannot be bypassed.
// Returning without the base call keeps the dialog open; after a Yes, the main window reads
// FEncerra once exec returns.
void TForm_PoliticasUso::done(int r) {
  if (!FLido) {
    if (!qv::ui::service().message(qv::ui::MessageKind::Question,
                                   QStringLiteral("O fechamento desse formulário sem a confirmação de leitura acarretará "
                                                  "o fechamento do sistema.\r\nDeseja realmente fechar ?")))
      return;
    FEncerra = true;
  }
  QDialog::done(r);
}

}  // namespace qv::app
