/*
 * Builds the pages of a step-by-step window and the rows of its scrolling list from plain Qt
 * widgets. The page helpers parent the labels they make to the page, then arrange them in layouts.
 * A list is refilled by Limpa, then Adiciona for the rows, then Conclui, because the widget
 * holding the rows stays hidden in between. A row declares its cells with Rotulo and fills them
 * with DefineTexto; painting, tooltips and Visivel then read the same items and the same pair of
 * half-visibility flags.
 */
#include "finance/janelas/consolidacao/PaginasConsolidacao.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <cstring>

#include "finance/janelas/consolidacao/RecursosConsolidacao.h"

namespace qv::finance {

QLabel* TituloPagina(const QString& texto, QWidget* pai, double escala) {
  auto* l = new QLabel(texto, pai);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * escala);
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The layout comes back without a parent, so the caller must add it to a layout of the page; the
// labels already belong to `pagina`.
QVBoxLayout* CabecalhoPagina(QWidget* pagina, const QString& titulo, const QString& passo) {
  auto* c = new QVBoxLayout;
  c->addWidget(TituloPagina(titulo, pagina));
  c->addWidget(new QLabel(passo, pagina));
  return c;
}

QToolButton* FiguraPagina(const char* nome, const QString& texto, QStyle::StandardPixmap icone, QWidget* pai,
                          int tamanho) {
  auto* b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(texto);
  b->setIcon(pai->style()->standardIcon(icone));
  b->setIconSize(QSize(tamanho, tamanho));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  return b;
}

PaginaPasso NovaPagina(const char* nome) {
  PaginaPasso p;
  p.pagina = new QWidget;
  p.pagina->setObjectName(QString::fromLatin1(nome));
  p.layout = new QVBoxLayout(p.pagina);
  return p;
}

void TopoPagina(PaginaPasso& p, QWidget* voltar, const QString& titulo, const QString& passo, QWidget* avancar) {
  auto* topo = new QHBoxLayout;
  if (voltar) topo->addWidget(voltar);
  // The stretch of 1 gives the heading the spare width, which keeps the buttons at the two edges.
  topo->addLayout(CabecalhoPagina(p.pagina, titulo, passo), 1);
  if (avancar) topo->addWidget(avancar);
  p.layout->addLayout(topo);
}

QAbstractButton* PaginaDeArquivo(PaginaPasso& p, const QString& titulo, const QString& passo,
                                 const QString& explicacao, const char* nomeBotao, const QString& figura,
                                 const QString& nota) {
  p.layout->addLayout(CabecalhoPagina(p.pagina, titulo, passo));
  // This stretch and the one after the note share the spare height, so the button and its texts
  // sit midway below the heading.
  p.layout->addStretch();
  p.layout->addWidget(new QLabel(explicacao, p.pagina), 0, Qt::AlignHCenter);
  auto* botao = BotaoImagem(nomeBotao, figura, QStringLiteral("Carregar arquivo"), p.pagina);
  p.layout->addWidget(botao, 0, Qt::AlignHCenter);
  p.layout->addWidget(new QLabel(nota, p.pagina), 0, Qt::AlignHCenter);
  p.layout->addStretch();
  return botao;
}

ListaDeLinhas MontaListaDeLinhas(QVBoxLayout* pagina, QWidget* pai, const char* nomeTotalEsquerda,
                                 const char* nomeTotalDireita) {
  ListaDeLinhas l;
  l.ScrollBox1 = new QScrollArea(pai);
  l.ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  l.ScrollBox1->setWidgetResizable(true);
  // Limpa also does the first set-up: it needs ScrollBox1 to exist and creates `conteudo` and
  // `linhas`. Conclui then shows the empty list.
  l.Limpa();
  l.Conclui();
  pagina->addWidget(l.ScrollBox1, 1);
  auto* totais = new QHBoxLayout;
  l.totalEsquerda = new QLabel(pai);
  l.totalEsquerda->setObjectName(QString::fromLatin1(nomeTotalEsquerda));
  l.totalDireita = new QLabel(pai);
  l.totalDireita->setObjectName(QString::fromLatin1(nomeTotalDireita));
  totais->addWidget(l.totalEsquerda);
  totais->addStretch();
  totais->addWidget(l.totalDireita);
  pagina->addLayout(totais);
  return l;
}

void ListaDeLinhas::Adiciona(QWidget* linha) {
  // The last item of the layout is the stretch from Limpa, so a row goes just before it: with no
  // rows count() is 1 and the row lands at 0, the next one at 1. The stretch keeps a short list at
  // the top.
  linhas->insertWidget(linhas->count() - 1, linha);
  // Each new row posts its layout requests, and Qt looks through every pending event before it
  // posts one more: on a statement of thousands of lines that search, not the rows, would take
  // the time. Delivering them every few rows keeps the queue short.
  if (linhas->count() % 256 == 0) QCoreApplication::sendPostedEvents();
}

void ListaDeLinhas::Limpa() {
  // takeWidget hands ownership back, so this delete destroys the holder and its rows, and pointers
  // to old rows dangle from here on. On the first call it returns null and nothing is deleted.
  delete ScrollBox1->takeWidget();
  conteudo = new QWidget;
  linhas = new QVBoxLayout(conteudo);
  linhas->setContentsMargins(0, 0, 0, 0);
  linhas->setSpacing(0);
  linhas->addStretch();
  ScrollBox1->setWidget(conteudo);
  // The hide is explicit and comes after setWidget, so showing the window does not bring the
  // holder up before Conclui.
  conteudo->hide();
}

void ListaDeLinhas::Conclui() { conteudo->show(); }

TLinhaConsolidacao::TLinhaConsolidacao(int altura, QWidget* pai) : QFrame(pai) {
  setObjectName(QStringLiteral("ITEM_") +
                QUuid::createUuid().toString(QUuid::WithoutBraces).replace(QLatin1Char('-'), QLatin1Char('_')));
  setFixedHeight(altura);
}

void TLinhaConsolidacao::Rotulo(const char* nome, int metade, int linha, int coluna, int colunas) {
  // The item keeps the pointer `nome`, not a copy, so the name must outlive the row, as a literal
  // does. With a repeated name Acha finds the first one.
  itens_.push_back({nome, metade, linha, coluna, colunas, {}, {}, true});
}

TLinhaConsolidacao::Item* TLinhaConsolidacao::Acha(const char* nome) {
  for (auto& i : itens_)
    if (std::strcmp(i.nome, nome) == 0) return &i;
  return nullptr;
}

const TLinhaConsolidacao::Item* TLinhaConsolidacao::Acha(const char* nome) const {
  return const_cast<TLinhaConsolidacao*>(this)->Acha(nome);
}

void TLinhaConsolidacao::DefineTexto(const char* nome, const QString& texto, const QColor& cor) {
  // An unknown name changes nothing and raises nothing. A colour left out is stored as invalid,
  // which Cor and paintEvent read as the palette's text colour.
  if (auto* i = Acha(nome)) {
    i->texto = texto;
    i->cor = cor;
  }
  update();
}

void TLinhaConsolidacao::MostraRotulo(const char* nome, bool visivel) {
  if (auto* i = Acha(nome)) i->visivel = visivel;
  update();
}

void TLinhaConsolidacao::MostraMetade(int metade, bool visivel) {
  // `metade` indexes an array of two without a check, so it must be 0 or 1. Before Posiciona there
  // is no right-hand widget yet: the flag is just kept, and Posiciona applies it.
  metadeVisivel_[metade] = visivel;
  if (direita_ && metade == 1) direita_->setVisible(!visivel);
  update();
}

QString TLinhaConsolidacao::Texto(const char* nome) const {
  const auto* i = Acha(nome);
  return i ? i->texto : QString();
}

QColor TLinhaConsolidacao::Cor(const char* nome) const {
  const auto* i = Acha(nome);
  return i && i->cor.isValid() ? i->cor : palette().color(QPalette::WindowText);
}

bool TLinhaConsolidacao::Visivel(const char* nome) const {
  const auto* i = Acha(nome);
  // An item whose text is empty still counts as visible here, although paintEvent draws nothing
  // for it.
  return i && i->visivel && metadeVisivel_[i->metade];
}

void TLinhaConsolidacao::Posiciona(QWidget* centro, QWidget* direita) {
  // The two widgets are not reparented, and their geometry is set in the row's coordinates, so
  // they must already be children of this row.
  centro_ = centro;
  direita_ = direita;
  if (direita_) direita_->setVisible(!metadeVisivel_[1]);
  Reposiciona();
}

// The middle 70 pixels hold the check; each half is two columns of lines as tall as the font's.
QRect TLinhaConsolidacao::Celula(const Item& i) const {
  const int meio = 70, margem = 8;
  // For a row 1000 wide: largura = 930 / 2 - 8 = 457 and coluna = 228. The left half starts at 8
  // and the right one at 535; a cell of one column is 224 wide and one of two columns 452, the 4
  // being the gap to its neighbour.
  const int largura = (width() - meio) / 2 - margem;
  const int x0 = i.metade == 0 ? margem : width() / 2 + meio / 2;
  const int linha = fontMetrics().height() + 2;
  const int coluna = largura / 2;
  return QRect(x0 + i.coluna * coluna, 3 + i.linha * linha, coluna * i.colunas - 4, linha);
}

void TLinhaConsolidacao::Reposiciona() {
  if (centro_) {
    const QSize s = centro_->sizeHint();
    centro_->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
  }
  if (direita_) {
    const QSize s = direita_->sizeHint();
    // The same right half as in Celula: 35 is half of the middle 70, and 43 adds the margin of 8.
    // At width 1000 this gives 535 and 457 again, so these numbers must change together with
    // those.
    const int x0 = width() / 2 + 35, largura = width() / 2 - 43;
    direita_->setGeometry(x0 + (largura - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
  }
}

void TLinhaConsolidacao::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Reposiciona();
}

void TLinhaConsolidacao::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  const QColor padrao = palette().color(QPalette::WindowText);
  for (const auto& i : itens_) {
    // The same conditions as in event(), so a tooltip appears just where a text is painted.
    if (!i.visivel || !metadeVisivel_[i.metade] || i.texto.isEmpty()) continue;
    const QRect r = Celula(i);
    p.setPen(i.cor.isValid() ? i.cor : padrao);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(i.texto, Qt::ElideRight, r.width()));
  }
  p.setPen(QColor(208, 208, 208));
  p.drawLine(0, height() - 1, width(), height() - 1);
}

// A text cut short shows whole under the pointer.
bool TLinhaConsolidacao::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const QPoint pos = static_cast<QHelpEvent*>(e)->pos();
    for (const auto& i : itens_)
      if (i.visivel && metadeVisivel_[i.metade] && Celula(i).contains(pos) && !i.texto.isEmpty()) {
        // The whole text is shown whether or not it was cut.
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), i.texto, this);
        return true;
      }
    QToolTip::hideText();
    // Ignoring the event lets Qt offer the tooltip to the parent widget.
    e->ignore();
    return true;
  }
  return QFrame::event(e);
}

}  // namespace qv::finance
