#pragma once
// A registered window opened as the menu opens it (a user's new action), with no window of an earlier
// test left open to be taken for it, and the requests its opening sent, the search it runs once
// shown included.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdint>

#include "core/gui/APIJanelas.h"
#include "platform/http/HttpClient.h"

namespace qv::core::gui::teste {

template <class W = QWidget>
QPointer<W> AbreDoMenu(const char* nome, std::uint64_t& requisicoes) {
  API::FechaAllForms();
  QApplication::processEvents();
  const auto antes = qv::platform::httpTrafego();
  QWidget* w = nullptr;
  if (!API::CriaForm(w, nome)) w = nullptr;
  QPointer<W> janela(qobject_cast<W*>(w));
  QApplication::processEvents();
  requisicoes = (qv::platform::httpTrafego() - antes).requisicoes;
  return janela;
}

}  // namespace qv::core::gui::teste
