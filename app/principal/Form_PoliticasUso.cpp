#include "app/principal/Form_PoliticasUso.h"

#include "app/sessao/Sistema.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "platform/http/HttpClient.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QDateTime>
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

std::string CampoUsuario(const char* nome) {
  auto* s = TSistema::Instancia();
  if (!s || !s->Usuario() || !s->Usuario()->CampoExiste(nome)) return {};
  const auto v = s->Usuario()->GetCampo(nome);
  return v.IsEmptyOrNull() ? std::string() : v.AsString();
}

std::string Literal(const std::string& t) {
  std::string out = "'";
  for (char c : t) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

}  // namespace politica_detail

std::string TForm_PoliticasUso::UrlPolitica() {
  return qv::os::IniFile(qv::os::InstallRoot::Conf() / "Sistema.ini").ReadString("Politica", "Url");
}

int TForm_PoliticasUso::TempoLimite() {
  const std::string t =
      qv::os::IniFile(qv::os::InstallRoot::Conf() / "Sistema.ini").ReadString("Politica", "TempoLimite", "20");
  try {
    return std::clamp(std::stoi(t), 1, 600);
  } catch (const std::exception&) {
    return 20;
  }
}

bool TForm_PoliticasUso::Necessaria() {
  auto* s = TSistema::Instancia();
  if (!s || !s->Usuario() || s->IDUsuario() == 0) return false;
  const std::string url = UrlPolitica();
  if (url.empty()) return false;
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
  FLido = FSomenteLeitura;
  if (!FCarregado) {
    FCarregado = true;
    Carrega();
  }
}

void TForm_PoliticasUso::Carrega() {
  const std::string url = UrlPolitica();
  wbPolitica->setPlainText(QStringLiteral("Carregando..."));
  if (url.empty()) return;
  // The document is fetched off the GUI thread with a time-out, so a policy server that does not
  // answer never freezes the window; the window then says so and the accept button stays off.
  const long limite = TempoLimite() * 1000L;
  QPointer<TForm_PoliticasUso> janela(this);
  std::thread([janela, url, limite] {
    qv::platform::HttpRequest req;
    req.url = url;
    req.timeoutMs = limite;
    req.connectTimeoutMs = std::min(limite, 10000L);
    qv::platform::HttpResponse r;
    try {
      r = qv::platform::httpPerform(req);
    } catch (const std::exception&) {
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
    FDocumento = true;
    QTimer::singleShot(0, this, [this] { VerificaRolagem(); });
  } else {
    wbPolitica->setPlainText(QStringLiteral("Não foi possível carregar a Política de Privacidade. "
                                            "Verifique sua conexão e entre novamente no sistema."));
  }
}

void TForm_PoliticasUso::VerificaRolagem() {
  if (!FDocumento) return;
  auto* barra = wbPolitica->verticalScrollBar();
  if (barra->value() >= barra->maximum()) {
    btnAceito->setEnabled(true);
    btnAceito->setText(QStringLiteral("Li e Concordo com a Política de Privacidade"));
  }
}

void TForm_PoliticasUso::Aceita() {
  if (!btnAceito->isEnabled()) return;
  auto* s = TSistema::Instancia();
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!s || !dao) throw std::runtime_error("Sessão não iniciada.");
  const std::string url = UrlPolitica();
  const std::string agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  qv::core::TClasseBase usuario("TUsuario");
  dao->UpdateBD(usuario.ConverteClasseToSQL("UPDATE TUsuario SET POLITICA_LIDA = 'S', DATA_POLITICA_LIDA = " +
                                            politica_detail::Literal(agora) + ", VERSAO_POLITICA_LIDA = " +
                                            politica_detail::Literal(url) +
                                            " WHERE CODIGO = " + std::to_string(s->IDUsuario())),
                "TUsuario");
  if (s->Usuario()) {
    for (auto [campo, valor] : {std::pair<const char*, std::string>{"POLITICA_LIDA", "S"},
                                {"DATA_POLITICA_LIDA", agora}, {"VERSAO_POLITICA_LIDA", url}})
      if (s->Usuario()->CampoExiste(campo)) s->Usuario()->SetCampo(campo, qv::core::Variant(valor));
  }
  FLido = true;
  close();
}

void TForm_PoliticasUso::done(int r) {
  if (!FLido) {
    if (!qv::ui::service().message(qv::ui::MessageKind::Question,
                                   QStringLiteral("O fechamento desse formulario sem a confirmação de leitura acarretará "
                                                  "o fechamento do sistema.\r\nDeseja realmente fechar ?")))
      return;
    FEncerra = true;
  }
  QDialog::done(r);
}

}  // namespace qv::app
