#pragma once
// The UI service over Qt Widgets: QMessageBox boxes kept on top, the frameless wait window and
// the corner balloon.

#include <QPointer>

#include "platform/ui/UiService.h"

class QWidget;

namespace qv::ui {

class Balloon;

class QtUiService : public UiService {
 public:
  QtUiService();
  ~QtUiService() override;

  bool message(MessageKind kind, const QString& text) override;
  bool input(const QString& caption, const QString& label, QString& value) override;
  bool inputSecret(const QString& caption, const QString& label, QString& value) override;
  int choice(MessageKind kind, const QString& caption, const QString& text, const QStringList& buttons) override;
  void showWait(const QString& text, bool stayOnTop) override;
  void closeWait() override;
  bool waitVisible() const override;
  void balloon(const QString& text, const QString& path, MessageKind kind = MessageKind::Information) override;

  // For tests and screenshots: the wait window and the current balloon, or nullptr.
  QWidget* waitWidget() const;
  Balloon* currentBalloon() const;

 private:
  // A box must be seen above the stay-on-top windows, so they drop that flag while it is up.
  class WaitLowered;
  bool inputText(const QString& caption, const QString& label, QString& value, bool secret);
  QPointer<QWidget> wait_;
  bool waitOnTop_ = false;
  QPointer<Balloon> balloon_;
};

// Makes the Qt service the default of service(): a program with windows calls it once at start.
void useQtServiceByDefault();

}  // namespace qv::ui
