/*
 * Runs a two-step button: the first click downloads the beta installer on a worker thread, the
 * second checks the file again, opens it and ends the program. The worker calls BaixaVersaoBeta
 * and posts its result or its exception to FimDownload on the GUI thread, which alone changes the
 * widgets and the FAtualizou state. FVersaoBaixada carries the matched entry from the first step
 * to the second. The destructor waits for the worker, because the worker uses the form.
 */
#include "app/principal/Form_Atualizacao.h"

#include "app/abertura/AtualizacaoVersao.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <system_error>

namespace qv::app {

namespace atualizacao_detail {

QString Texto(const std::string& s) { return QString::fromStdString(s); }

}  // namespace atualizacao_detail

TDownloadThread::TDownloadThread(TForm_Atualizacao* pForm) : QThread(pForm), Form(pForm) {}

// An exception must not leave a thread's run, so it is captured and travels with the result;
// exactly one of erro and versao is set when the call is posted.
void TDownloadThread::run() {
  std::exception_ptr erro;
  std::shared_ptr<const TVersao> versao;
  try {
    versao = std::make_shared<const TVersao>(Form->BaixaVersaoBeta());
  } catch (...) {
    erro = std::current_exception();
  }
  TForm_Atualizacao* form = Form;
  // Queued to the form's own thread, since widgets may be touched only there. With the form as
  // context, Qt drops the call if the form is destroyed first.
  QMetaObject::invokeMethod(form, [form, erro, versao] { form->FimDownload(erro, versao); }, Qt::QueuedConnection);
}

TForm_Atualizacao::TForm_Atualizacao(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Form_Atualizacao"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  // The main window places this panel from its width: in a window 1141 wide it goes to x = 1141 -
  // 183 = 958.
  setFixedSize(183, 94);
  auto* grade = new QGridLayout(this);
  grade->setContentsMargins(8, 6, 8, 6);
  grade->addWidget(new QLabel(QStringLiteral("Versão Atual:"), this), 0, 0);
  grade->addWidget(new QLabel(QStringLiteral("Última Versão:"), this), 1, 0);
  lblVersaoAtual = new QLabel(this);
  lblVersaoAtual->setObjectName(QStringLiteral("lblVersaoAtual"));
  lblVersaoUltima = new QLabel(this);
  lblVersaoUltima->setObjectName(QStringLiteral("lblVersaoUltima"));
  grade->addWidget(lblVersaoAtual, 0, 1);
  grade->addWidget(lblVersaoUltima, 1, 1);
  btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
  btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
  grade->addWidget(btnAtualizar, 2, 0, 1, 2);
  connect(btnAtualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnAtualizarClick(); }); });

  if (auto* s = TSistema::Instancia()) {
    lblVersaoAtual->setText(atualizacao_detail::Texto(s->VersaoEXE()));
    lblVersaoUltima->setText(atualizacao_detail::Texto(s->VersaoEXEDisponivel()));
  }
  Abre = [](const std::filesystem::path& p) {
    return qv::ui::openUrl(QUrl::fromLocalFile(QString::fromStdString(p.string())));
  };
  Encerra = [] { QCoreApplication::quit(); };
}

// The thread is a child object and would be deleted while running, which Qt treats as fatal;
// waiting here also keeps the form whole until BaixaVersaoBeta returns.
TForm_Atualizacao::~TForm_Atualizacao() { AguardaDownload(); }

std::filesystem::path TForm_Atualizacao::ArquivoInstalador() {
  return qv::os::InstallRoot::Atualizacao() / TVersao::create(TTipoVersao::BetaRelease).Nome_Exe;
}

// Returns once run has ended, but FimDownload is still queued then: Atualizou changes only after
// the event loop has delivered it.
void TForm_Atualizacao::AguardaDownload() {
  if (FThread) FThread->wait();
}

void TForm_Atualizacao::btnAtualizarClick() {
  if (!FAtualizou) {
    // The method is public and can be called with the button disabled, so a second call during a
    // download is ignored here as well.
    if (FThread && FThread->isRunning()) return;
    btnAtualizar->setEnabled(false);
    btnAtualizar->setText(QStringLiteral("Baixando Versão"));
    FVersaoBaixada.reset();
    // One thread object serves every attempt; a finished QThread can be started again.
    if (!FThread) FThread = new TDownloadThread(this);
    FThread->start();
    return;
  }
  // The file waited on disk since the download: it is handed over only if it is still the one
  // that matched the published digest.
  const auto arquivo = ArquivoInstalador();
  // A file that cannot be read counts as empty content and goes through the same digest check.
  if (!FVersaoBaixada ||
      !TAtualizacaoVersao::ConfereResumo(*FVersaoBaixada, qv::text::LeArquivo(arquivo).value_or(""))) {
    // Back to the download state with the button still enabled, so the next click fetches the
    // installer again.
    FAtualizou = false;
    btnAtualizar->setText(QStringLiteral("Atualizar"));
    throw qv::core::AppError("O instalador baixado foi alterado e não será executado. Baixe a versão novamente.");
  }
  // When the opener fails the state stays installable: the next click repeats the check and the
  // hand-over without a new download.
  if (!Abre(arquivo)) throw qv::core::AppError("Não foi possível iniciar o instalador " + arquivo.string());
  Encerra();
}

TVersao TForm_Atualizacao::BaixaVersaoBeta() const {
  std::error_code ec;
  std::filesystem::create_directories(qv::os::InstallRoot::Atualizacao(), ec);
  // A leftover installer still locked by a running copy cannot be replaced: that raises.
  const TVersao padrao = TVersao::create(TTipoVersao::BetaRelease);
  padrao.Deleta_Executavel_Antigo();

  TAtualizacaoVersao atualizacao({});
  const auto* sistema = TSistema::Instancia();
  // Without a session the running version is passed as an empty string.
  const auto publicada = atualizacao.VersaoBetaNova(sistema ? sistema->VersaoEXE() : std::string());
  if (!publicada) throw qv::core::AppError("Nenhuma versão beta publicada no servidor de atualizações.");
  atualizacao.GravaInstalador(*publicada, ArquivoInstalador());
  return *publicada;
}

void TForm_Atualizacao::FimDownload(std::exception_ptr erro, std::shared_ptr<const TVersao> versao) {
  std::error_code ec;
  // A download that raised nothing still fails if the file is not on disk; the error_code form
  // keeps exists from throwing inside the posted call.
  if (erro || !versao || !std::filesystem::exists(ArquivoInstalador(), ec)) {
    // Back to the first state, so the user can try again.
    btnAtualizar->setText(QStringLiteral("Atualizar"));
    btnAtualizar->setEnabled(true);
    qv::ui::handleError(erro ? erro
                             : std::make_exception_ptr(qv::core::AppError("A versão beta não pôde ser baixada.")));
    return;
  }
  FVersaoBaixada = std::move(versao);
  FAtualizou = true;
  btnAtualizar->setText(QStringLiteral("Instalar Atualização"));
  btnAtualizar->setEnabled(true);
  repaint();
  show();
}

}  // namespace qv::app
