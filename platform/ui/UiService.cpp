#include "platform/ui/UiService.h"

#include "platform/ui/QtUiService.h"

namespace qv::ui {

namespace detail_service {
std::unique_ptr<UiService>& installed() {
  static std::unique_ptr<UiService> s;
  return s;
}
}  // namespace detail_service

UiService& service() {
  auto& s = detail_service::installed();
  if (!s) s = std::make_unique<QtUiService>();
  return *s;
}

std::unique_ptr<UiService> setService(std::unique_ptr<UiService> s) {
  auto& atual = detail_service::installed();
  std::unique_ptr<UiService> anterior = std::move(atual);
  atual = std::move(s);
  return anterior;
}

}  // namespace qv::ui
