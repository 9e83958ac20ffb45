#include "app/principal/MenuAplicacao.h"

#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/Desktop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

namespace qv::app {

namespace menu_detail {

// A picture that opens a web address in the browser when clicked. Only web addresses are opened:
// the setting names a page, never a program or a local file.
class LinkImagem : public QLabel {
 public:
  LinkImagem(const QString& url, QWidget* pai) : QLabel(pai), url_(url) {
    const QUrl u(url_);
    valida_ = u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http"));
    if (valida_) {
      setCursor(Qt::PointingHandCursor);
      setToolTip(url_);
    }
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && valida_) qv::ui::openUrl(QUrl(url_));
    QLabel::mouseReleaseEvent(e);
  }

 private:
  QString url_;
  bool valida_ = false;
};

struct Imagem {
  const char* nome;
  const char* chave;   // key of [Splash]
  const char* figura;  // picture under Imagens, without ".png"
};

// One picture per address: the old splash's three map pictures and two site pictures opened the same
// two addresses, and a menu of the same word three times tells the user nothing more.
constexpr Imagem kImagens[] = {
    {"imgMapa", "Mapa", "GoogleMaps"}, {"imgSite", "Site", "Linkd"}, {"imgRedeSocial", "Facebook", "Facebook"}};

}  // namespace menu_detail

QWidget* CriaMenuAplicacao(std::function<void()> sair) {
  using namespace menu_detail;
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("pgMenuAplicacao"));
  QPalette pal = pagina->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pagina->setPalette(pal);
  auto* coluna = new QVBoxLayout(pagina);
  coluna->setContentsMargins(24, 24, 24, 24);

  auto* fabricante = new QLabel(QStringLiteral("Mervo"), pagina);
  fabricante->setObjectName(QStringLiteral("lblFabricante"));
  QFont f = fabricante->font();
  f.setPixelSize(28);
  f.setBold(true);
  fabricante->setFont(f);
  fabricante->setStyleSheet(QStringLiteral("color: rgb(255,128,0);"));
  coluna->addWidget(fabricante);

  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  auto* grade = new QGridLayout;
  grade->setHorizontalSpacing(16);
  int i = 0;
  for (const auto& img : kImagens) {
    const QString url = QString::fromStdString(ini.ReadString("Splash", img.chave));
    auto* link = new LinkImagem(url, pagina);
    link->setObjectName(QString::fromLatin1(img.nome));
    link->setAccessibleName(QString::fromLatin1(img.chave));
    link->setFixedSize(64, 64);
    link->setAlignment(Qt::AlignCenter);
    const QPixmap figura(
        QString::fromStdString((qv::os::InstallRoot::Imagens() / (std::string(img.figura) + ".png")).string()));
    if (!figura.isNull())
      link->setPixmap(figura.scaled(link->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
      link->setText(QString::fromLatin1(img.chave));
    grade->addWidget(link, 0, i++);
  }
  grade->setColumnStretch(i, 1);
  coluna->addLayout(grade);
  coluna->addStretch(1);
  auto* botaoSair = new QPushButton(QStringLiteral("Sair"), pagina);
  botaoSair->setObjectName(QStringLiteral("btnSair"));
  QObject::connect(botaoSair, &QPushButton::clicked, pagina, [sair = std::move(sair)] {
    if (sair) sair();
  });
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(botaoSair);
  rodape->addStretch(1);
  coluna->addLayout(rodape);
  return pagina;
}

}  // namespace qv::app
