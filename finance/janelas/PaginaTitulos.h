#pragma once
// The titles windows show their search one page at a time (kTitulosPorPagina titles); the footer
// and totals count the whole search, and "Mais títulos" reads the next page onto the list.

#include <cstdint>
#include <functional>

#include <QWidget>

#include "finance/Financeiro.h"

class QLabel;
class QPushButton;

namespace qv::finance {

class TBarraPaginaTitulos : public QWidget {
  Q_OBJECT
 public:
  // Laid out under the search tab's grid; `mais` reads the next page.
  TBarraPaginaTitulos(QWidget* abaPesquisa, std::function<void()> mais);
  // "Exibindo 500 de 75.000 títulos"; "Mais títulos" enabled while some are left to read.
  void Mostra(int exibidos, std::int64_t total);
  QString Texto() const;
  QPushButton* BotaoMais() const { return mais_; }

 private:
  QLabel* texto_ = nullptr;
  QPushButton* mais_ = nullptr;
};

}  // namespace qv::finance
