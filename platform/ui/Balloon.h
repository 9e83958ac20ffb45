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
  // Without a path it hides itself after `autoHideMs`; with one it stays until clicked, and the
  // click opens the path's folder. Its icon is the kind's, as a message box's.
  Balloon(const QString& text, const QString& path, int autoHideMs = 6000, MessageKind kind = MessageKind::Information);

  QString text() const;
  QString path() const { return path_; }
  bool pinned() const { return !path_.isEmpty(); }
  // Shows it in the bottom-right corner of the screen's free area.
  void popUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString path_;
  QLabel* texto_;
  QTimer* timer_ = nullptr;
};

}  // namespace qv::ui
