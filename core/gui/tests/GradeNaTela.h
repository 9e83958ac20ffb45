#pragma once
// What a user reads in a grid on a small screen, measured by Qt's own drawing rules rather than by
// the grid's fit: every shown column inside the viewport, its caption whole within the header's
// margins (bold, as the header draws the columns of a selected row), and every cell's text whole
// within the item delegate's margins. The faults, one per column naming it, joined by "; "; empty when the grid reads whole.

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

namespace qv::core::gui::teste {

inline std::string ColunasQueNaoSeLeem(QTableView& grade) {
  std::vector<std::string> faltas;
  QHeaderView* h = grade.horizontalHeader();
  QAbstractItemModel* modelo = grade.model();
  if (!modelo) return "the grid has no model";
  QFont negrito = h->font();
  negrito.setBold(true);
  const QFontMetrics legendas(negrito), celulas(grade.font());
  const int margemLegenda = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  // QStyledItemDelegate leaves the focus frame's margin and one pixel on each side of a cell's text.
  const int margemCelula = 2 * (grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1);
  for (int c = 0; c < modelo->columnCount(); ++c) {
    if (h->isSectionHidden(c)) continue;
    const QString legenda = modelo->headerData(c, Qt::Horizontal).toString();
    const std::string nome = legenda.toStdString();
    const int largura = h->sectionSize(c);
    if (h->sectionViewportPosition(c) < 0 || h->sectionViewportPosition(c) + largura > grade.viewport()->width())
      faltas.push_back(nome + ": passes the grid's edge");
    if (largura < legendas.size(0, legenda).width() + margemLegenda) faltas.push_back(nome + ": caption cut");
    int texto = 0;
    for (int r = 0; r < modelo->rowCount(); ++r)
      texto = std::max(texto, celulas.horizontalAdvance(modelo->index(r, c).data().toString()));
    if (texto && largura < texto + margemCelula) faltas.push_back(nome + ": a cell's text cut");
  }
  std::string todas;
  for (const std::string& f : faltas) todas += (todas.empty() ? "" : "; ") + f;
  return todas;
}

}  // namespace qv::core::gui::teste
