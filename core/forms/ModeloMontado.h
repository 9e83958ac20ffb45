#pragma once
// A document built with no window handed over whole to a new register window as the model it edits:
// nothing moved or copied, the built object is the window's. The window registry builds a window from
// its owner alone, so the built model waits here while the registry builds the window, whose
// constructor takes it (ModeloEntregue).

#include <QApplication>
#include <QWidget>

#include <memory>
#include <string_view>

#include "core/gui/APIJanelas.h"

namespace qv::core::forms {

namespace detail_modelo_montado {
template <class Modelo>
std::unique_ptr<Modelo>& AEntregar() {
  static std::unique_ptr<Modelo> modelo;
  return modelo;
}
}  // namespace detail_modelo_montado

// The model a window of `Modelo` being built now holds: the built one handed over, or a new empty one.
template <class Modelo>
std::unique_ptr<Modelo> ModeloEntregue() {
  auto& aEntregar = detail_modelo_montado::AEntregar<Modelo>();
  return aEntregar ? std::move(aEntregar) : std::make_unique<Modelo>();
}

// A window edits one document for its whole life: every shown window of type `Janela` is closed, each
// asked as its closing asks ("Deseja cancelar a operação?" over a document being typed there). False
// when one stayed open.
template <class Janela>
bool FechaAbertas() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<Janela*>(w); aberta && aberta->isVisible() && !aberta->close()) return false;
  return true;
}

// A new window of registered class `classe` holding `modelo` as its own; an open one of the type is
// let go first (FechaAbertas). Null when an open window stayed or the registry built no new window
// that took the model (no right to it, or it found one open and hidden): the model is then dropped.
template <class Janela, class Modelo>
Janela* AbreComModelo(std::unique_ptr<Modelo> modelo, std::string_view classe) {
  if (!modelo || !FechaAbertas<Janela>()) return nullptr;
  auto& aEntregar = detail_modelo_montado::AEntregar<Modelo>();
  aEntregar = std::move(modelo);
  Janela* janela = nullptr;
  // Opened as part of the press that built the document: the reads of that press still hold.
  const bool aberta = qv::core::gui::API::CriaForm(janela, classe, nullptr, /*NovaAcao=*/false);
  const bool tomado = !aEntregar;
  aEntregar.reset();
  return aberta && tomado ? janela : nullptr;
}

}  // namespace qv::core::forms
