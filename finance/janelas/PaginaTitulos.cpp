#include "finance/janelas/PaginaTitulos.h"

#include "core/gui/DataSetTableModel.h"
#include "finance/janelas/CoresTitulos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>

#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

TBarraPaginaTitulos::TBarraPaginaTitulos(QWidget* abaPesquisa, std::function<void()> mais) : QWidget(abaPesquisa) {
  setObjectName(QStringLiteral("pnlPaginaTitulos"));
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  texto_ = new QLabel;
  texto_->setObjectName(QStringLiteral("lblPaginaTitulos"));
  mais_ = new QPushButton(QStringLiteral("Mais títulos"));
  mais_->setObjectName(QStringLiteral("btnMaisTitulos"));
  mais_->setEnabled(false);
  linha->addWidget(texto_);
  linha->addStretch(1);
  linha->addWidget(mais_);
  connect(mais_, &QPushButton::clicked, this, [mais = std::move(mais)] { qv::ui::guarded(mais); });
  if (abaPesquisa && abaPesquisa->layout()) abaPesquisa->layout()->addWidget(this);
}

void TBarraPaginaTitulos::Mostra(int exibidos, std::int64_t total) {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  texto_->setText(total == 1 ? QStringLiteral("Exibindo 1 de 1 título")
                             : QStringLiteral("Exibindo %1 de %2 títulos")
                                   .arg(br.toString(exibidos), br.toString(static_cast<qlonglong>(total))));
  mais_->setEnabled(exibidos < total);
}

QString TBarraPaginaTitulos::Texto() const { return texto_->text(); }

void TCoresTitulos::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  QStyledItemDelegate::initStyleOption(opcao, indice);
  const auto* modelo = qobject_cast<const qv::core::gui::DataSetTableModel*>(indice.model());
  if (!modelo || !regra_) return;
  const QColor cor = regra_(modelo->CampoDaColuna(indice.column()), *modelo, indice.row());
  if (cor.isValid()) opcao->palette.setColor(QPalette::Text, cor);
}

}  // namespace qv::finance
