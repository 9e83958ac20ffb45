#pragma once
// The pieces both reconciliation windows build their pages from: the headings, a back button, the
// scrolling list of rows with its totals underneath, and the row frame itself.

#include <QColor>
#include <QFrame>
#include <QString>
#include <QStyle>

#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv::finance {

QLabel* TituloPagina(const QString& texto, QWidget* pai, double escala = 1.4);
// The window's title over the step ("Passo 1 de 3").
QVBoxLayout* CabecalhoPagina(QWidget* pagina, const QString& titulo, const QString& passo);
// A flat button of the style's own picture, its text under it.
QToolButton* FiguraPagina(const char* nome, const QString& texto, QStyle::StandardPixmap icone, QWidget* pai,
                          int tamanho);

// A step of the window: a page named `nome` in the window's stack of pages.
struct PaginaPasso {
  QWidget* pagina = nullptr;
  QVBoxLayout* layout = nullptr;
};
PaginaPasso NovaPagina(const char* nome);
// The heading of a step with `voltar` at its left and `avancar` at its right (either may be null).
void TopoPagina(PaginaPasso& p, QWidget* voltar, const QString& titulo, const QString& passo, QWidget* avancar);
// The first step: the heading, the explanation, the picture button that opens the file dialog
// (`nomeBotao`, pictures `figura`1/2) and the note on the file's kind. Answers the button.
QAbstractButton* PaginaDeArquivo(PaginaPasso& p, const QString& titulo, const QString& passo,
                                 const QString& explicacao, const char* nomeBotao, const QString& figura,
                                 const QString& nota);

// The rows stacked top-down in "ScrollBox1", and under them two totals, left and right.
struct ListaDeLinhas {
  QScrollArea* ScrollBox1 = nullptr;
  QWidget* conteudo = nullptr;
  QVBoxLayout* linhas = nullptr;
  QLabel* totalEsquerda = nullptr;
  QLabel* totalDireita = nullptr;
  // A row made without a parent: the list takes it. (Made inside the list, Qt would look for it
  // in every row already there before taking it.)
  void Adiciona(QWidget* linha);
  // Every row goes at once with the widget that holds them; the new one stays hidden, so adding
  // rows lays nothing out, until Conclui shows them all.
  void Limpa();
  void Conclui();
};
ListaDeLinhas MontaListaDeLinhas(QVBoxLayout* pagina, QWidget* pai, const char* nomeTotalEsquerda,
                                 const char* nomeTotalDireita);

// A row of a list: named "ITEM_" and a fresh identifier (no two rows share a name), of a fixed
// height, with a thin line under it. Its texts are painted, not labels: a statement of thousands of
// lines would otherwise be tens of thousands of widgets. Each text has a name, a half of the row
// (0 left, 1 right) and a cell of that half's grid of two columns; `centro` sits between the
// halves and `direita` takes the right half while its texts are hidden.
class TLinhaConsolidacao : public QFrame {
 public:
  TLinhaConsolidacao(int altura, QWidget* pai);

  QString Texto(const char* nome) const;
  QColor Cor(const char* nome) const;
  bool Visivel(const char* nome) const;

 protected:
  void Rotulo(const char* nome, int metade, int linha, int coluna, int colunas = 1);
  void DefineTexto(const char* nome, const QString& texto, const QColor& cor = {});
  void MostraRotulo(const char* nome, bool visivel);
  void MostraMetade(int metade, bool visivel);
  void Posiciona(QWidget* centro, QWidget* direita);

  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  struct Item {
    const char* nome;
    int metade, linha, coluna, colunas;
    QString texto;
    QColor cor;
    bool visivel = true;
  };
  Item* Acha(const char* nome);
  const Item* Acha(const char* nome) const;
  QRect Celula(const Item& i) const;
  void Reposiciona();
  std::vector<Item> itens_;
  bool metadeVisivel_[2] = {true, true};
  QWidget* centro_ = nullptr;
  QWidget* direita_ = nullptr;
};

}  // namespace qv::finance
