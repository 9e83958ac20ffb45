#pragma once
// Opens a ribbon command's window as its button does, for the tests that walk every window: a window
// the ribbon runs modally is shown instead, so that the test goes on (fitted at its first show as
// every window of the program is). Null where the window could not be made.
#include "app/principal/ComandosPrincipal.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/ui/ErrorGuard.h"

#include <QWidget>

namespace qvtest {

inline QWidget* AbreComoORibbon(const qv::app::TComandoPrincipal& c) {
  QWidget* janela = nullptr;
  if (c.acao == qv::app::TAcaoComando::AbreJanela) {
    qv::ui::guarded([&] { qv::core::gui::API::CriaForm(janela, c.janela, nullptr); });
  } else {
    const auto entrada = qv::core::gui::TRegistroJanelas::Busca(c.janela);
    qv::ui::guarded([&] { janela = entrada->fabrica(nullptr); });
    if (janela) {
      janela->setAttribute(Qt::WA_DeleteOnClose);
      janela->show();
    }
  }
  return janela;
}

}  // namespace qvtest
