#pragma once
// TForm_Atualizacao: the small beta update dialog the main window shows at its top right when the
// opening found a newer beta build. It downloads the beta installer on a worker thread and, once
// the installer matched the digest published for it, hands it to the desktop and ends the program.

#include "app/abertura/Versao.h"

#include <QFrame>
#include <QThread>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace qv::app {

class TForm_Atualizacao;

class TDownloadThread : public QThread {
  Q_OBJECT
 public:
  explicit TDownloadThread(TForm_Atualizacao* pForm);
  TForm_Atualizacao* Form;

 protected:
  void run() override;
};

class TForm_Atualizacao : public QFrame {
  Q_OBJECT
 public:
  explicit TForm_Atualizacao(QWidget* parent = nullptr);
  ~TForm_Atualizacao() override;

  // Hands the checked installer over; true when it started. Default: the desktop's opener.
  std::function<bool(const std::filesystem::path&)> Abre;
  // Ends the program after the hand-over. Default: quits the event loop.
  std::function<void()> Encerra;

  void btnAtualizarClick();
  // Worker-thread side (touches no member): removes a leftover installer, then downloads the
  // published one and checks it; the entry it matched. Raises with the reason otherwise.
  TVersao BaixaVersaoBeta() const;
  bool Atualizou() const { return FAtualizou; }
  // Waits for a running download (tests and shutdown).
  void AguardaDownload();

  static std::filesystem::path ArquivoInstalador();

 private:
  friend class TDownloadThread;
  // GUI side of the end of the download: the installable state, or the error and the first state.
  void FimDownload(std::exception_ptr erro, std::shared_ptr<const TVersao> versao);

  QLabel* lblVersaoAtual = nullptr;
  QLabel* lblVersaoUltima = nullptr;
  QPushButton* btnAtualizar = nullptr;
  bool FAtualizou = false;
  TDownloadThread* FThread = nullptr;
  // The entry whose digest the downloaded file matched; checked again before the hand-over.
  std::shared_ptr<const TVersao> FVersaoBaixada;
};

}  // namespace qv::app
