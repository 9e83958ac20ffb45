#pragma once
// The ribbon frame of the main window: tabs of captioned button groups above the working area.
// The tabs themselves (Cadastro, Movimento, ...) are added by the main window.

#include <QFrame>
#include <QIcon>
#include <QMainWindow>
#include <QScrollArea>

class QHBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;

namespace qv::ui {

class RibbonGroup : public QFrame {
  Q_OBJECT

 public:
  RibbonGroup(const QString& caption, QWidget* parent = nullptr);
  // A large button, text under its icon, named so tests and permission code find it.
  QToolButton* addButton(const QString& objectName, const QString& caption, const QIcon& icon = {});
  QString caption() const;

 private:
  QHBoxLayout* botoes_;
  QLabel* legenda_;
};

// The groups of one tab side by side at their natural widths; a window too narrow for them all
// scrolls the strip sideways rather than squeezing buttons and captions over each other.
class RibbonTab : public QScrollArea {
  Q_OBJECT

 public:
  explicit RibbonTab(QWidget* parent = nullptr);
  RibbonGroup* addGroup(const QString& objectName, const QString& caption);
  // Puts a window's own strip of groups (a widget with a horizontal layout) into a tab in its
  // place in the parent's layout, so a narrow window scrolls it sideways. The strip keeps its name
  // and children; the tab is returned. addGroup then adds to the strip's layout (it must be a
  // horizontal box, or none).
  static RibbonTab* wrap(QWidget* strip);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QHBoxLayout* grupos_;
};

class RibbonWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit RibbonWindow(QWidget* parent = nullptr);
  QTabWidget* ribbon() const { return ribbon_; }
  RibbonTab* addTab(const QString& objectName, const QString& caption);
  // nullptr when no tab has that name.
  RibbonTab* tab(const QString& objectName) const;

  // The application menu: a button before the tabs that shows `page` (the backstage view) over
  // the ribbon's groups and the working area. A second click, a tab click or Esc hide it again.
  // The window takes `page`; the button is returned.
  QToolButton* setApplicationMenu(const QString& objectName, const QString& caption, QWidget* page);
  void setApplicationMenuVisible(bool visible);
  bool applicationMenuVisible() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void placeBackstage();

  QTabWidget* ribbon_;
  QWidget* backstage_ = nullptr;
  QToolButton* appButton_ = nullptr;
};

}  // namespace qv::ui
