#pragma once
// The footer of a search shown one page at a time: it counts the whole search ("Exibindo 500 de
// 75.000 títulos") and "Mais títulos" reads the next page onto the list. Each window names what it
// lists; the reading and appending of a page stay with the window's query. The list's scroll bar
// taken to its end reads the next page as the button does.

#include <cstdint>
#include <functional>

#include <QString>
#include <QWidget>

class QAbstractItemView;
class QLabel;
class QPushButton;

namespace qv::data {
class DataSet;
}

namespace qv::core::forms {

class TBarraPagina : public QWidget {
  Q_OBJECT
 public:
  // What the search lists, as the footer words it; `sufixo` ends the widgets' object names
  // ("pnlPagina" + sufixo, "lblPagina" + sufixo, "btnMais" + sufixo).
  struct Nomes {
    QString singular;  // "título"
    QString plural;    // "títulos"
    QString sufixo;    // "Titulos"
  };
  // Laid out under the grid when `abaPesquisa` has a layout; `mais` reads the next page.
  TBarraPagina(QWidget* abaPesquisa, Nomes nomes, std::function<void()> mais);
  // "Mais …" enabled while some are left to read. `parcial`: the search was counted only up to
  // `total` and has more ("Exibindo 500 de mais de 10.000 produtos").
  void Mostra(int exibidos, std::int64_t total, bool parcial = false);
  QString Texto() const;
  QPushButton* BotaoMais() const { return mais_; }
  // The user taking `grade`'s scroll bar to its end (dragging it, the wheel, its arrows or pages)
  // reads the next page, as "Mais …" does, while some are left to read and `podeLer` (when given)
  // allows. Only the user's moves count: the list also scrolls by itself as rows come and the
  // current row moves, and that must read nothing.
  void LeAoRolar(QAbstractItemView* grade, std::function<bool()> podeLer = {});

 private:
  // One page at a time: a move of the bar while a page is being read reads nothing more.
  void LeMais();
  Nomes nomes_;
  std::function<void()> lerMais_;
  bool lendo_ = false;
  QLabel* texto_ = nullptr;
  QPushButton* mais_ = nullptr;
};

// Appends the rows of a page read into `pagina` (the fields of `lista`, in its order; the first
// one the key) to `lista` and leaves `lista` on the first of them; false when the page is empty.
bool AcrescentaPagina(qv::data::DataSet& lista, qv::data::DataSet& pagina);

}  // namespace qv::core::forms
