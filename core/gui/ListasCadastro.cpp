#include "core/gui/ListasCadastro.h"

#include "core/data/AvisoCadastro.h"
#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"
#include "platform/data/OrigemDados.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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

constexpr const char* kListaVazia = "Nada cadastrado nesta lista ainda: clique nela para incluir um cadastro.";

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
  // An empty list says what to do: a click on it offers to register the first row.
  caixa->setToolTip(caixa->count() > c.fixos ? QString() : QString::fromUtf8(kListaVazia));
}

// The register a box's list was read from, where its window can start a new record; empty otherwise.
std::string CadastroDaLista(const qv::data::DataSet* lista) {
  for (const auto& o : qv::data::Origens())
    if (o.dados == lista && !TForm_Pesquisa_v2::JanelaCadastro(o.fonte).empty()) return o.fonte;
  return {};
}

// A press that opens an empty box's list, on a list read from a register with a window: the user is
// asked to register a row, which the box then holds chosen. A list empty on a fresh install gave the
// user nothing to choose and no word of where its rows come from.
bool OfereceCadastro(QComboBox* caixa) {
  const auto& caixas = Caixas();
  const auto it = std::find_if(caixas.begin(), caixas.end(), [caixa](const auto& e) { return e.second.caixa == caixa; });
  if (it == caixas.end() || caixa->count() > it->second.fixos) return false;
  qv::data::DataSet* lista = const_cast<qv::data::DataSet*>(it->first);
  const std::string classe = CadastroDaLista(lista);
  if (classe.empty()) return false;
  const Caixa c = it->second;
  qv::ui::guarded([&] {
    if (!qv::ui::service().message(qv::ui::MessageKind::Question,
                                   QStringLiteral("Esta lista está vazia: nada foi cadastrado nela ainda. Deseja incluir "
                                                  "um cadastro agora?")))
      return;
    const qlonglong chave = TPesquisa::IncluiNoCadastro(classe, caixa->window());
    if (chave <= 0 || !caixa) return;
    qv::data::ReleOrigem(*lista);
    Enche(c, *lista, true);
    if (const int i = caixa->findData(QVariant::fromValue<qlonglong>(chave)); i >= 0) {
      caixa->setCurrentIndex(i);
      emit caixa->activated(i);
    }
  });
  return true;
}

class Vigia : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    // Focus comes before the click that opens a list, and a window is activated when the user comes
    // back to it from the window where the row was made.
    if (auto* caixa = qobject_cast<QComboBox*>(alvo); caixa && caixa->isEnabled()) {
      const auto* tecla = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr;
      const bool abre =
          (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) ||
          (tecla && (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers() & Qt::AltModifier)));
      if (abre && OfereceCadastro(caixa)) return true;
    }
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
