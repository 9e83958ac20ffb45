#pragma once
// The titles windows show their search one page at a time (kTitulosPorPagina titles); the footer
// and totals count the whole search, and "Mais títulos" reads the next page onto the list.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "core/forms/BarraPagina.h"
#include "finance/Financeiro.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace qv::finance {

// The titles' page footer: "Exibindo 500 de 75.000 títulos", "Mais títulos".
class TBarraPaginaTitulos : public qv::core::forms::TBarraPagina {
  Q_OBJECT
 public:
  TBarraPaginaTitulos(QWidget* abaPesquisa, std::function<void()> mais);
};

// A code box of a filter panel (a customer's, a bank's): digits only, wide enough for nine.
QLineEdit* CaixaCodigoFiltro(const QString& nome);

// The period filter of a titles window: one check box per date field ("Filtra por Data de
// Vencimento" …), one at a time, and the dates "Início" and "Fim" (today by default), enabled while
// one is checked. Each check box is named after its field.
class TFiltroPeriodoTitulos : public QWidget {
  Q_OBJECT
 public:
  // (field, check box caption, caption of the period in the filter captions: "Vencimento")
  struct Periodo {
    std::string campo;
    QString caixa;
    QString legenda;
  };
  explicit TFiltroPeriodoTitulos(std::vector<Periodo> periodos, QWidget* pai = nullptr);
  // The field checked; empty when none.
  std::string Campo() const;
  QDate Inicio() const;
  QDate Fim() const;
  // `campo` empty turns the filter off.
  void SetPeriodo(const std::string& campo, const QDate& inicio, const QDate& fim);
  // "Vencimento: 01/05/2025 à 31/05/2025"; empty when off.
  QString Legenda() const;

 private:
  std::vector<Periodo> periodos_;
  std::vector<QCheckBox*> caixas_;
  QDateEdit* inicio_ = nullptr;
  QDateEdit* fim_ = nullptr;
};

}  // namespace qv::finance
