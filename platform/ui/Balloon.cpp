/*
 * Builds the notice as an icon beside a bold title and wrapped text, then lets it end in one of
 * two ways. The constructor starts the countdown for kinds that hide themselves, and popUp()
 * sizes, places and shows the widget. Timeout and click both end in close(), which also frees the
 * balloon.
 */
#include "platform/ui/Balloon.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace qv::ui {

Balloon::Balloon(const QString& text, const QString& path, int autoHideMs, MessageKind kind)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), path_(path), kind_(kind) {
  setObjectName(QStringLiteral("Balao"));
  // The balloon has no parent to delete it, so it must be created with new, and a pointer kept to
  // it goes stale once it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  // Showing it must not take the keyboard focus from the window the user is typing in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);

  auto* icone = new QLabel(this);
  icone->setObjectName(QStringLiteral("lblIcone"));
  const QStyle::StandardPixmap marca = kind == MessageKind::Error     ? QStyle::SP_MessageBoxCritical
                                       : kind == MessageKind::Warning ? QStyle::SP_MessageBoxWarning
                                                                      : QStyle::SP_MessageBoxInformation;
  icone->setPixmap(style()->standardIcon(marca).pixmap(32, 32));
  // A screen reader tells the kind the icon shows.
  icone->setAccessibleName(kind == MessageKind::Error     ? QStringLiteral("Erro")
                           : kind == MessageKind::Warning ? QStringLiteral("Atenção")
                                                          : QStringLiteral("Informação"));
  auto* titulo = new QLabel(kTitle, this);
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);
  // A path has no blanks to break its line at: it may break after each "/" and "_", so a long one
  // shows whole inside the balloon's width.
  QString mostrado = displayText(text);
  // U+200B is a zero-width space, an invisible place to wrap: "a/b_c" gets one after "/" and one
  // after "_". text() strips them again.
  mostrado.replace(QLatin1Char('/'), QStringLiteral("/\u200B")).replace(QLatin1Char('_'), QStringLiteral("_\u200B"));
  texto_ = new QLabel(mostrado, this);
  texto_->setObjectName(QStringLiteral("lblMensagem"));
  texto_->setWordWrap(true);
  texto_->setMaximumWidth(320);

  auto* colunaTexto = new QVBoxLayout;
  colunaTexto->addWidget(titulo);
  colunaTexto->addWidget(texto_);
  auto* linha = new QHBoxLayout(this);
  linha->addWidget(icone, 0, Qt::AlignTop);
  linha->addLayout(colunaTexto, 1);

  // An error gets no timer, so timer_ stays null and autoHideMs() answers 0. For the rest the time
  // runs from construction, not from popUp().
  if (!pinned()) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    timer_->start(autoHideMs);
  }
}

int Balloon::autoHideMs() const { return timer_ ? timer_->interval() : 0; }

QString Balloon::text() const { return QString(texto_->text()).remove(QChar(0x200B)); }

void Balloon::popUp() {
  // The size must be settled first, since the position is computed from width() and height(). With
  // a free area of 1920x1040 at the origin, a 300x80 balloon goes to x = 1919 - 300 - 12 = 1607, y
  // = 1039 - 80 - 12 = 947.
  adjustSize();
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect livre = tela->availableGeometry();
    move(livre.right() - width() - 12, livre.bottom() - height() - 12);
  }
  show();
}

void Balloon::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (!path_.isEmpty()) openFolderOf(path_);
  close();
}

}  // namespace qv::ui
