#pragma once
// The alert balloon: a small frameless notice at the screen corner titled with the product name.

#include "platform/ui/UiService.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace qv::ui {

class Balloon : public QWidget {
  Q_OBJECT

 public:
  // It hides itself after `autoHideMs`; with a path a click before that opens the path's folder. A
  // failure stays until clicked: its reason is what the user must read to mend it. Its icon is the
  // kind's, as a message box's.
  Balloon(const QString& text, const QString& path, int autoHideMs = 6000, MessageKind kind = MessageKind::Information);

  // How long a notice shows: a plain one, and one whose click opens a folder (time to reach it).
  static constexpr int kAutoHideMs = 6000;
  static constexpr int kAutoHideWithPathMs = 20000;

  QString text() const;
  QString path() const { return path_; }
  bool pinned() const { return kind_ == MessageKind::Error; }
  // The time it shows before hiding itself; 0 for a pinned one.
  int autoHideMs() const;
  // Shows it in the bottom-right corner of the screen's free area.
  void popUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString path_;
  MessageKind kind_;
  QLabel* texto_;
  QTimer* timer_ = nullptr;
};

}  // namespace qv::ui
