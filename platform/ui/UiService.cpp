/*
 * Holds the program's single UiService in one slot filled on demand. service() makes the default
 * when the slot is empty, from the registered factory or else the log-only class, and then keeps
 * returning that object. setService() swaps the slot's content, so passing nullptr makes the next
 * service() call build a default afresh.
 */
#include "platform/ui/UiService.h"

#include <QtGlobal>

#include <utility>

namespace qv::ui {

namespace {

// What a program with no screen gets: every text goes to the log, questions are "no", nothing is
// typed and the wait screen is only remembered.
class SemTela : public UiService {
 public:
  bool message(MessageKind kind, const QString& text) override {
    qWarning("%s", qUtf8Printable(displayText(text)));
    return kind != MessageKind::Question;
  }
  int choice(MessageKind, const QString&, const QString& text, const QStringList&) override {
    qWarning("%s", qUtf8Printable(displayText(text)));
    return -1;
  }
  bool input(const QString&, const QString&, QString&) override { return false; }
  void showWait(const QString&, bool) override { espera_ = true; }
  void closeWait() override { espera_ = false; }
  bool waitVisible() const override { return espera_; }
  void balloon(const QString& text, const QString&, MessageKind) override {
    qWarning("%s", qUtf8Printable(displayText(text)));
  }

 private:
  bool espera_ = false;
};

std::function<std::unique_ptr<UiService>()>& fabricaPadrao() {
  static std::function<std::unique_ptr<UiService>()> f;
  return f;
}

}  // namespace

namespace detail_service {
std::unique_ptr<UiService>& installed() {
  static std::unique_ptr<UiService> s;
  return s;
}
}  // namespace detail_service

UiService& service() {
  auto& s = detail_service::installed();
  // A factory registered after this has run changes nothing until the slot is emptied again.
  if (!s) s = fabricaPadrao() ? fabricaPadrao()() : std::make_unique<SemTela>();
  return *s;
}

std::unique_ptr<UiService> setService(std::unique_ptr<UiService> s) {
  auto& atual = detail_service::installed();
  std::unique_ptr<UiService> anterior = std::move(atual);
  atual = std::move(s);
  // Ownership passes to the caller; references obtained earlier from service() point into this
  // object and die with it.
  return anterior;
}

void setDefaultService(std::function<std::unique_ptr<UiService>()> fabrica) { fabricaPadrao() = std::move(fabrica); }

}  // namespace qv::ui
