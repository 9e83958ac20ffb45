#include "app/abertura/Entrada.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <exception>
#include <memory>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "app/abertura/ControleAbertura.h"
#include "app/abertura/SplashForm.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "platform/os/InstallRoot.h"
#include "platform/os/InstanciaUnica.h"
#include "platform/ui/UiService.h"

namespace qv::app {

namespace detail_entrada {

// Stands in for the main window until it exists: says the opening is complete.
int JanelaAberturaConcluida() {
  QWidget janela;
  janela.setObjectName(QStringLiteral("FormAberturaConcluida"));
  janela.setWindowTitle(QStringLiteral("Quorvane"));
  auto* layout = new QVBoxLayout(&janela);
  auto* texto = new QLabel(QStringLiteral("Abertura do sistema concluída."), &janela);
  texto->setObjectName(QStringLiteral("lblMensagem"));
  layout->addWidget(texto);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), &janela);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  QObject::connect(fechar, &QPushButton::clicked, &janela, &QWidget::close);
  layout->addWidget(fechar);
  janela.show();
  return QApplication::exec();
}

// "usuario=..." and "senha=..." lines, without a section.
std::optional<std::pair<std::string, std::string>> LeCredencial(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo);
  if (!in) return std::nullopt;
  std::pair<std::string, std::string> r;
  std::string linha;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.rfind("usuario=", 0) == 0) r.first = linha.substr(8);
    if (linha.rfind("senha=", 0) == 0) r.second = linha.substr(6);
  }
  if (r.first.empty()) return std::nullopt;
  return r;
}

// Each press of a key or a mouse button by the user starts a new action: settings the session keeps
// are checked again against the version the next request brings.
class MarcaAcoes : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* e) override {
    const auto t = e->type();
    if (e->spontaneous() && (t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick))
      qv::core::TDAOConexao::NovaAcao();
    return QObject::eventFilter(alvo, e);
  }
};

}  // namespace detail_entrada

void CarregaConfiguracaoRede() {
  namespace fs = std::filesystem;
  const fs::path conf = qv::os::InstallRoot::Conf();
  qv::core::ConfiguracaoRede c = qv::core::ConfiguracaoRede::DoArquivo(conf / "Servicos.ini");
  // The deployment's defaults and the key of the configuration's secrets live in the same file.
  SetPadroesConfiguracao(PadroesConfiguracao::DoArquivo(conf / "Servicos.ini"));
  // The local server's set-up writes its credential and certificate apart; a deployment's
  // Servicos.ini takes precedence over both.
  const auto credencial = detail_entrada::LeCredencial(conf / "servidor.credencial");
  if (credencial && c.servidorUsuario.empty()) {
    c.servidorUsuario = credencial->first;
    c.servidorSenha = credencial->second;
    if (c.servidorUrl.empty()) {
      const char* porta = std::getenv("QUORVANE_PORT");
      // No direct address besides: a retry elsewhere could reach another installation's server.
      c.servidorUrl = std::string("https://127.0.0.1:") + (porta && *porta ? porta : "9030");
    }
  }
  std::error_code ec;
  if (c.servidorCaFile.empty() && fs::exists(conf / "servidor-ca.pem", ec)) c.servidorCaFile = (conf / "servidor-ca.pem").string();
  qv::core::SetConfiguracaoRede(std::move(c));
}

int ExecutaEntrada(const OpcoesEntrada& opcoes) {
  // Held for the whole life of the process; a second instance ends here without a word.
  static std::unique_ptr<qv::os::InstanciaUnica> trava;
  trava = std::make_unique<qv::os::InstanciaUnica>("Quorvane", opcoes.pastaTrava);
  if (!trava->Adquire()) return 0;

  QApplication::setApplicationDisplayName(QString());
  static auto* acoes = new detail_entrada::MarcaAcoes(qApp);
  qApp->installEventFilter(acoes);
  std::unique_ptr<TSistema> sessao;
  std::unique_ptr<qv::core::TDAOConexao> dao;
  auto encerra = [&] {
    TDMAuxiliares::LiberaInstancia();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    dao.reset();
    TSistema::SetInstancia(nullptr);
    qv::core::SetSessao(nullptr);
    sessao.reset();
    trava.reset();
  };
  int codigo = 0;
  // Outside the guard: the red bar stays up while the error box explains it.
  std::unique_ptr<TForm_Splash> splash;
  try {
    CarregaConfiguracaoRede();
    splash = std::make_unique<TForm_Splash>();
    dao = std::make_unique<qv::core::TDAOConexao>();
    qv::core::TDAOConexao::SetInstancia(dao.get());
    if (opcoes.aoCriarSplash) opcoes.aoCriarSplash(*splash);
    splash->show();
    splash->SetPosicao(0);
    splash->repaint();

    if (!TControleAbertura::Inicializa_Sistema(*splash, opcoes.argumentos, sessao, opcoes.ganchos)) {
      encerra();
      return 0;
    }
    splash->SetTexto("Criando componentes principais");
    splash->SetPosicao(99);
    splash->repaint();
    splash->hide();
    codigo = opcoes.aposAbertura ? opcoes.aposAbertura() : detail_entrada::JanelaAberturaConcluida();
  } catch (const std::exception& e) {
    qv::ui::service().closeWait();
    qv::ui::service().message(qv::ui::MessageKind::Error, QString::fromStdString(e.what()));
    codigo = 0;
  }
  splash.reset();
  // A tax file still being generated on a worker thread uses the session and the server gate until
  // its answer comes. The user chose to close anyway: the process ends here, neither waiting for the
  // thread nor taking those objects from under it.
  if (sessao && sessao->GeracoesEmAndamento() > 0) {
    std::fflush(nullptr);
    std::_Exit(codigo);
  }
  encerra();
  return codigo;
}

}  // namespace qv::app
