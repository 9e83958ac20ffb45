#include "app/abertura/SplashForm.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/Desktop.h"

#include <algorithm>

namespace qv::app {

namespace detail_splash {

QString Caminho(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// A picture that opens a web address when clicked.
class Link : public QLabel {
 public:
  Link(const QString& url, QWidget* pai) : QLabel(pai), url_(url) {
    if (!url_.isEmpty()) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && !url_.isEmpty()) qv::ui::openUrl(QUrl(url_));
    QLabel::mousePressEvent(e);
  }

 private:
  QString url_;
};

}  // namespace detail_splash

TForm_Splash::TForm_Splash(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TForm_Splash"));
  setFixedSize(506, 465);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  gif_ = new QLabel(this);
  gif_->setObjectName(QStringLiteral("GIF1"));
  gif_->setAlignment(Qt::AlignCenter);
  const auto arquivoGif = qv::os::InstallRoot::Imagens() / "Splash.gif";
  if (QFile::exists(detail_splash::Caminho(arquivoGif))) {
    movie_ = new QMovie(detail_splash::Caminho(arquivoGif), QByteArray(), this);
    if (movie_->isValid()) {
      gif_->setMovie(movie_);
      movie_->start();
    }
  }
  layout->addWidget(gif_, 1);

  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlRodape"));
  painel->setFixedHeight(66);
  auto* rodape = new QHBoxLayout(painel);
  rodape->setContentsMargins(8, 4, 8, 4);
  rodape->addWidget(CriaLink("imgFacebook", QStringLiteral("Facebook"), painel));
  rodape->addWidget(CriaLink("imgLinkd", QStringLiteral("Site"), painel));
  rodape->addWidget(CriaLink("imgTwitter", QStringLiteral("Site"), painel));
  rodape->addWidget(CriaLink("imgGoogleMaps", QStringLiteral("Mapa"), painel));
  rodape->addStretch(1);
  auto* logo = new QLabel(painel);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setFixedSize(105, 57);
  logo->setAlignment(Qt::AlignCenter);
  const QPixmap imagemLogo(detail_splash::Caminho(qv::os::InstallRoot::Imagens() / "Logo.png"));
  if (!imagemLogo.isNull()) {
    logo->setPixmap(imagemLogo.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } else {
    logo->setText(QStringLiteral("Quorvane"));
    QFont f = logo->font();
    f.setBold(true);
    f.setPixelSize(18);
    logo->setFont(f);
    logo->setStyleSheet(QStringLiteral("color: rgb(255,128,0);"));
  }
  rodape->addWidget(logo);
  layout->addWidget(painel);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(true);
  progressBar_->setAlignment(Qt::AlignCenter);
  progressBar_->setFixedHeight(22);
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPixelSize(13);
  progressBar_->setFont(fonte);
  AplicaCores(QStringLiteral("black"), QStringLiteral("rgb(242,242,242)"));
  layout->addWidget(progressBar_);

  if (QScreen* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
}

TForm_Splash::~TForm_Splash() = default;

QLabel* TForm_Splash::CriaLink(const char* nome, const QString& chave, QWidget* pai) {
  // The addresses and pictures are settings of the installation ([Splash] of Conf/Sistema.ini and
  // Imagens/<name>.png); a link without an address does nothing.
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  const QString url = QString::fromStdString(ini.ReadString("Splash", chave.toStdString()));
  auto* link = new detail_splash::Link(url, pai);
  link->setObjectName(QString::fromLatin1(nome));
  link->setFixedSize(40, 40);
  const QPixmap imagem(
      detail_splash::Caminho(qv::os::InstallRoot::Imagens() / (std::string(nome).substr(3) + ".png")));
  if (!imagem.isNull()) link->setPixmap(imagem.scaled(link->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return link;
}

void TForm_Splash::AplicaCores(const QString& texto, const QString& fundo) {
  progressBar_->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; color: %2; }"
                                             "QProgressBar::chunk { background: rgb(255,128,0); }")
                                  .arg(fundo, texto));
}

int TForm_Splash::Posicao() const { return progressBar_->value(); }

void TForm_Splash::SetPosicao(int posicao) { progressBar_->setValue(std::clamp(posicao, 0, 100)); }

void TForm_Splash::SetTexto(const std::string& texto) {
  const QString t = QString::fromStdString(texto);
  progressBar_->setFormat(t);
  textos_.append(t);
}

void TForm_Splash::Repinta() { repaint(); }

void TForm_Splash::MostraErro(const std::string& texto) {
  SetPosicao(0);
  QString t = QString::fromStdString(texto).trimmed();
  AplicaCores(QStringLiteral("rgb(242,242,242)"), QStringLiteral("rgb(225,0,0)"));
  SetTexto(t.toStdString());
  repaint();
}

}  // namespace qv::app
