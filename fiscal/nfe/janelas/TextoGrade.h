#pragma once
// A grid's cells shown through a function of the model and the cell (codes named, numbers taken
// out of keys), the stored values left as they are; and a "S"/"N" column drawn as a check box.

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <functional>
#include <string>

#include "core/gui/DataSetTableModel.h"

namespace qv::nfe {

class TTextoGrade : public QStyledItemDelegate {
 public:
  using Texto = std::function<QString(const qv::core::gui::DataSetTableModel&, const QModelIndex&)>;
  TTextoGrade(Texto texto, QObject* pai) : QStyledItemDelegate(pai), texto_(std::move(texto)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (const auto* m = qobject_cast<const qv::core::gui::DataSetTableModel*>(indice.model()))
      opcao->text = texto_(*m, indice);
  }

 private:
  Texto texto_;
};

class TMarcaGrade : public QStyledItemDelegate {
 public:
  TMarcaGrade(std::string campo, QObject* pai) : QStyledItemDelegate(pai), campo_(std::move(campo)) {}

  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    const auto* m = qobject_cast<const qv::core::gui::DataSetTableModel*>(indice.model());
    if (!m || m->CampoDaColuna(indice.column()) != campo_) return QStyledItemDelegate::paint(p, opcao, indice);
    QStyleOptionViewItem fundo(opcao);
    initStyleOption(&fundo, indice);
    fundo.text.clear();
    const QWidget* w = opcao.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, p, w);
    const auto v = m->Valor(indice.row(), campo_);
    QStyleOptionButton caixa;
    caixa.state = QStyle::State_Enabled | (!v.IsEmptyOrNull() && v.AsString() == "S" ? QStyle::State_On : QStyle::State_Off);
    const QRect r = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, w);
    caixa.rect = QRect(opcao.rect.center() - QPoint(r.width() / 2, r.height() / 2), r.size());
    estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, w);
  }

 private:
  std::string campo_;
};

}  // namespace qv::nfe
