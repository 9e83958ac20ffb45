#include "core/gui/ListasCadastro.h"

#include "core/data/AvisoCadastro.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace qv::core::gui {

namespace {

struct Caixa {
  QPointer<QComboBox> caixa;
  int fixos = 0;  // the box's own items before the list's rows
  std::string texto, chave;
};

// Keyed by the list; a box is looked for only right after its list was read again, so it is alive.
std::multimap<const qv::data::DataSet*, Caixa>& Caixas() {
  static std::multimap<const qv::data::DataSet*, Caixa> c;
  return c;
}

// The first fill is the window's own, as a loop of addItem made it (the first item chosen in an
// empty box); a fill again keeps the user's choice and tells nobody.
void Enche(const Caixa& c, qv::data::DataSet& lista, bool denovo) {
  QComboBox* caixa = c.caixa;
  if (!caixa) return;
  const QVariant escolhido = caixa->currentIndex() >= c.fixos ? caixa->currentData() : QVariant();
  const int indice = caixa->currentIndex();
  QSignalBlocker bloqueio(denovo ? caixa : nullptr);
  while (caixa->count() > c.fixos) caixa->removeItem(caixa->count() - 1);
  if (lista.Active() && lista.FindField(c.texto) && lista.FindField(c.chave)) {
    const int atual = lista.RecNo();
    qv::data::ControlesParados parados(lista);
    for (lista.First(); !lista.Eof(); lista.Next())
      caixa->addItem(QString::fromStdString(lista.FieldByName(c.texto).AsString()),
                     QVariant::fromValue<qlonglong>(lista.FieldByName(c.chave).Value().TryInt64().value_or(0)));
    if (atual > 0) lista.SetRecNo(atual);
  }
  if (denovo) caixa->setCurrentIndex(escolhido.isValid() ? caixa->findData(escolhido) : indice < c.fixos ? indice : -1);
}

class Vigia : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    // Focus comes before the click that opens a list, and a window is activated when the user comes
    // back to it from the window where the row was made.
    const bool janela = e->type() == QEvent::WindowActivate && alvo->isWidgetType();
    const bool lista = e->type() == QEvent::FocusIn && qobject_cast<QComboBox*>(alvo);
    if ((janela || lista) && qv::core::VersaoCadastros() != vista_) {
      vista_ = qv::core::VersaoCadastros();
      qv::ui::guarded([] {
        for (qv::data::DataSet* lida : qv::core::ReleListasVelhas()) {
          const auto [de, ate] = Caixas().equal_range(lida);
          std::vector<Caixa> caixas;
          for (auto it = de; it != ate; ++it) caixas.push_back(it->second);
          for (const auto& c : caixas) Enche(c, *lida, true);
        }
      });
    }
    return false;
  }

 private:
  std::uint64_t vista_ = 0;
};

}  // namespace

void VigiaListasCadastro() {
  static Vigia* vigia = nullptr;
  if (vigia || !qApp) return;
  vigia = new Vigia(qApp);
  qApp->installEventFilter(vigia);
}

void ListaNaCaixa(QComboBox* caixa, qv::data::DataSet& lista, std::string texto, std::string chave) {
  VigiaListasCadastro();
  auto& caixas = Caixas();
  Caixa c{caixa, caixa->count(), std::move(texto), std::move(chave)};
  for (auto it = caixas.begin(); it != caixas.end();)
    if (it->second.caixa == caixa || !it->second.caixa) {
      // Filled again by its window: the box's own items stay those it had then.
      if (it->second.caixa == caixa) c.fixos = std::min(c.fixos, it->second.fixos);
      it = caixas.erase(it);
    } else {
      ++it;
    }
  caixas.emplace(&lista, c);
  Enche(c, lista, false);
  QObject::connect(caixa, &QObject::destroyed, [caixa] {
    auto& todas = Caixas();
    for (auto it = todas.begin(); it != todas.end();)
      it = !it->second.caixa || it->second.caixa == caixa ? todas.erase(it) : std::next(it);
  });
}

}  // namespace qv::core::gui
