/*
 * Finds pictures by name in the program's resources and puts them on buttons, swapping them as the
 * pointer comes and goes. Every picture goes through Imagem, which fills one shared table on its
 * first call and looks names up in lower case. ImageResource sets icon and icon size together, and
 * the Carrega functions just choose a name for it. BotaoImagem joins both parts: it loads the
 * resting picture, then leaves the swapping to a filter installed by AoPassarPonteiro.
 */
#include "finance/janelas/consolidacao/RecursosConsolidacao.h"

#include <QDir>
#include <QHash>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "core/base/Erros.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

namespace recursos_consolidacao_detail {

// Event filter that turns enter and leave into one callback. Its parent is the watched button, so
// both go together.
class Ponteiro : public QObject {
 public:
  Ponteiro(QObject* pai, std::function<void(bool)> sobre) : QObject(pai), sobre_(std::move(sobre)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // A picture that failed to load leaves the button as it was; an event handler must not throw.
    if (e->type() == QEvent::Enter) qv::ui::guarded([this] { sobre_(true); });
    else if (e->type() == QEvent::Leave) qv::ui::guarded([this] { sobre_(false); });
    // The events are passed on, so the button still does its own enter and leave handling.
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void(bool)> sobre_;
};

}  // namespace recursos_consolidacao_detail

QPixmap TConsolidacaoBancariaResources::Imagem(const QString& nome) {
  // Decoded once: a statement of thousands of lines shows a picture on each of its rows.
  static const QHash<QString, QPixmap> imagens = [] {
    // Filled on the first call, which must come after the application object exists, as QPixmap
    // needs it. chopped(4) drops ".png": "LIMPAR1.png" is kept as "limpar1".
    QHash<QString, QPixmap> h;
    const QDir pasta(QStringLiteral(":/consolidacao"));
    for (const QString& arquivo : pasta.entryList({QStringLiteral("*.png")}, QDir::Files))
      h.insert(arquivo.chopped(4).toLower(), QPixmap(pasta.filePath(arquivo)));
    return h;
  }();
  const auto it = imagens.constFind(nome.toLower());
  // A file that is there but could not be decoded gives a null pixmap and counts as missing.
  if (it == imagens.constEnd() || it->isNull())
    throw qv::core::AppError("Recurso \"" + nome.toStdString() + "\" não encontrado.");
  return *it;
}

void TConsolidacaoBancariaResources::ImageResource(const QString& aRedource, QAbstractButton* aImage) {
  // Looked up before the button is touched, so a throw leaves icon and size as they were.
  const QPixmap p = Imagem(aRedource);
  aImage->setIcon(QIcon(p));
  aImage->setIconSize(p.size());
}

void TConsolidacaoBancariaResources::CarregaAdicionar(QAbstractButton* aImage, bool aSelecionado) {
  ImageResource(aSelecionado ? QStringLiteral("adc2") : QStringLiteral("adc1"), aImage);
}

void TConsolidacaoBancariaResources::CarregaSelecionar(QAbstractButton* aImage, bool aSelecionado) {
  ImageResource(aSelecionado ? QStringLiteral("selecionar2") : QStringLiteral("selecionar1"), aImage);
}

void TConsolidacaoBancariaResources::CarregaCheckBox(QAbstractButton* aImage, bool aMarcado, bool aSelecionado) {
  // The marked pair is numbered the other way round from the unmarked one: selected gives "check1"
  // when marked but "unchecked2" when not.
  if (aMarcado) ImageResource(aSelecionado ? QStringLiteral("check1") : QStringLiteral("check2"), aImage);
  else ImageResource(aSelecionado ? QStringLiteral("unchecked2") : QStringLiteral("unchecked1"), aImage);
}

void TConsolidacaoBancariaResources::CarregaCheckBoxAdicionar(QAbstractButton* aImage) {
  ImageResource(QStringLiteral("checkadd"), aImage);
}

void TConsolidacaoBancariaResources::CarregaCheckBoxInativo(QAbstractButton* aImage) {
  ImageResource(QStringLiteral("selectChecked1"), aImage);
}

void AoPassarPonteiro(QAbstractButton* botao, std::function<void(bool)> sobre) {
  botao->installEventFilter(new recursos_consolidacao_detail::Ponteiro(botao, std::move(sobre)));
}

QAbstractButton* BotaoImagem(const char* objectName, const QString& nome, const QString& texto, QWidget* pai) {
  auto* b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(objectName));
  b->setAutoRaise(true);
  // The picture carries its own caption; the text is for tooltips and screen readers only.
  b->setToolTip(texto);
  b->setAccessibleName(texto);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setCursor(Qt::PointingHandCursor);
  // This may throw; the button already belongs to `pai`, which then deletes it.
  TConsolidacaoBancariaResources::ImageResource(nome + QStringLiteral("1"), b);
  // The lambda may hold the bare pointer because the filter that keeps it is a child of `b`.
  AoPassarPonteiro(b, [b, nome](bool sobre) {
    TConsolidacaoBancariaResources::ImageResource(nome + (sobre ? QStringLiteral("2") : QStringLiteral("1")), b);
  });
  return b;
}

}  // namespace qv::finance
