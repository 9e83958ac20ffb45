/*
 * Tells the user how much of a search is listed and asks for the next page. The button and the
 * grid's scroll bar both end in LeMais, which runs the callback given at construction. Mostra sets
 * the button's enabled state, which the scroll route tests too, so it has to be called after each
 * search or page. AcrescentaPagina stands apart and works on the datasets alone.
 */
#include "core/forms/BarraPagina.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <utility>

#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::core::forms {

TBarraPagina::TBarraPagina(QWidget* abaPesquisa, Nomes nomes, std::function<void()> mais)
    : QWidget(abaPesquisa), nomes_(std::move(nomes)), lerMais_(std::move(mais)) {
  setObjectName(QStringLiteral("pnlPagina") + nomes_.sufixo);
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  texto_ = new QLabel;
  texto_->setObjectName(QStringLiteral("lblPagina") + nomes_.sufixo);
  mais_ = new QPushButton(QStringLiteral("Mais ") + nomes_.plural);
  mais_->setObjectName(QStringLiteral("btnMais") + nomes_.sufixo);
  mais_->setEnabled(false);
  linha->addWidget(texto_);
  linha->addStretch(1);
  linha->addWidget(mais_);
  connect(mais_, &QPushButton::clicked, this, [this] { LeMais(); });
  if (abaPesquisa && abaPesquisa->layout()) abaPesquisa->layout()->addWidget(this);
}

void TBarraPagina::Mostra(int exibidos, std::int64_t total, bool parcial) {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  // The singular needs an exact total of 1; 0 of 0 takes the plural.
  texto_->setText(total == 1 && !parcial
                      ? QStringLiteral("Exibindo 1 de 1 ") + nomes_.singular
                      : QStringLiteral("Exibindo %1 de %2%3 %4")
                            .arg(br.toString(exibidos), parcial ? QStringLiteral("mais de ") : QString(),
                                 br.toString(static_cast<qlonglong>(total)), nomes_.plural));
  // A partial count keeps the button on even at 10000 shown of 10000 counted; an exact 500 of 500
  // turns it off.
  mais_->setEnabled(parcial || exibidos < total);
}

QString TBarraPagina::Texto() const { return texto_->text(); }

void TBarraPagina::LeMais() {
  if (lendo_ || !lerMais_) return;
  // Drops back to false however the callback ends, so a page that failed can be asked for again.
  const QScopedValueRollback<bool> lendo(lendo_, true);
  qv::ui::guarded(lerMais_);
}

void TBarraPagina::LeAoRolar(QAbstractItemView* grade, std::function<bool()> podeLer) {
  auto* barra = grade->verticalScrollBar();
  connect(barra, &QAbstractSlider::actionTriggered, this, [this, barra, podeLer = std::move(podeLer)] {
    if (!mais_->isEnabled() || (podeLer && !podeLer())) return;
    // Qt emits actionTriggered before value() changes, so sliderPosition() is what holds the new
    // place. A maximum of 0 means the rows all fit and there is no end to reach.
    if (barra->maximum() > 0 && barra->sliderPosition() >= barra->maximum()) LeMais();
  });
}

bool AcrescentaPagina(qv::data::DataSet& lista, qv::data::DataSet& pagina) {
  if (!pagina.Active() || pagina.IsEmpty()) return false;
  pagina.First();
  // Taken before the append, which moves the rows out of the page.
  const qv::data::Variant chave = pagina.Fields(0).Value();
  // The page's rows move onto the list as they are: the rows already listed are neither copied
  // nor read again.
  lista.AppendRecordsFrom(pagina);
  // Found by its key: a sorted list places the new rows among the old.
  lista.Locate(lista.Fields(0).FieldName(), {chave});
  return true;
}

}  // namespace qv::core::forms
