#pragma once
// The ribbon frame of the main window and of every window with a ribbon: tabs of captioned button
// groups above the working area. A ribbon always fits the width it is given: what does not fit folds
// into a "»" button at the end of the strip, which drops the folded groups below it with their real
// buttons (names, menus, shortcuts and states kept), so every command is still pressed by mouse,
// keyboard or screen reader. The tabs themselves (Cadastro, Movimento, ...) are added by the main
// window.

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;

namespace qv::ui {

namespace detail_ribbon {
class FoldPanel;
class Continuation;
class Watcher;
}  // namespace detail_ribbon

class RibbonGroup : public QFrame {
  Q_OBJECT

 public:
  RibbonGroup(const QString& caption, QWidget* parent = nullptr);
  // A large button, text under its icon, named so tests and permission code find it.
  QToolButton* addButton(const QString& objectName, const QString& caption, const QIcon& icon = {});
  QString caption() const;
  // Its buttons in order, including those a narrow ribbon folded away from it.
  QList<QToolButton*> buttons() const;

 protected:
  // A button given its menu after it came widens to hold the menu's arrow beside its caption.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class RibbonTab;

  QHBoxLayout* botoes_;
  QLabel* legenda_;
  QList<QPointer<QToolButton>> todos_;
};

// The groups of one tab side by side at their natural widths, never squeezed over each other and
// never scrolled: when the width is short, the buttons from the first one that does not fit onwards
// fold into the "»" button's panel (a group cut in the middle keeps its first buttons in the strip and
// shows the rest under its caption in the panel).
class RibbonTab : public QWidget {
  Q_OBJECT

 public:
  explicit RibbonTab(QWidget* parent = nullptr);
  ~RibbonTab() override;
  RibbonGroup* addGroup(const QString& objectName, const QString& caption);
  // Puts a window's own strip of groups (a widget with a horizontal layout) into a tab in its place
  // in the parent's layout, so a narrow window folds it. The strip keeps its name and children; the
  // tab is returned. addGroup then adds to the strip's layout (it must be a horizontal box, or none).
  static RibbonTab* wrap(QWidget* strip);
  // The strip the groups sit in.
  QWidget* widget() const { return faixa_; }
  // The strip's groups and other widgets in their order, those folded into the panel included (the
  // "»" button is none of them).
  std::vector<QWidget*> items() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The "»" button while something is folded, else nullptr; its accessible description lists the
  // folded commands' captions, so a screen reader (or the robot user) knows which fold holds one.
  QToolButton* overflowButton() const;
  void setOverflowVisible(bool visible);
  bool overflowVisible() const;
  // The folded groups' panel the "»" button drops (kept hidden while closed).
  QWidget* overflowPanel() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Moved {
    QPointer<QWidget> widget;
    QPointer<QBoxLayout> layout;  // where it came from
    int index = 0;
  };
  // What folds at a width: the first `keep` items of the strip stay, the item at `keep` (a group) keeps
  // its first `keepButtons` shown buttons, and the rest go to the panel.
  struct Plan {
    std::vector<QWidget*> items;         // the strip's widgets in order (the logical order)
    int keep = -1;                       // -1: nothing folds
    int keepButtons = 0;
    int width = 0;
    // Which widgets and which of each group's buttons were shown. A button the window shows or hides
    // makes another plan even where the cut falls at the same count of shown buttons: the strip would
    // otherwise keep, after a change of rights, buttons it has no room for, laid over one another.
    std::vector<bool> shown;
    bool operator==(const Plan& o) const {
      return items == o.items && keep == o.keep && keepButtons == o.keepButtons && width == o.width &&
             shown == o.shown;
    }
  };

  void adopt(QWidget* strip);
  // A group's shown buttons wherever they are, and its width with the first `n` of them.
  QList<QToolButton*> shown(const RibbonGroup* g) const;
  int groupWidth(const RibbonGroup* g, int n) const;
  int itemWidth(QWidget* w) const;
  Plan plan() const;
  int naturalWidth() const;
  void refold();
  void scheduleRefold();
  void unfold();
  void fold(const Plan& p);
  void watch(QWidget* w);
  void updateDescription();
  void placePanel();
  void closeOverflow();
  bool outside(QObject* o, QEvent* e);
  void closeOn(QToolButton* b);
  void keepOpenOn(QWidget* w);

  QWidget* faixa_ = nullptr;
  QHBoxLayout* grupos_ = nullptr;
  QToolButton* mais_ = nullptr;
  QPointer<detail_ribbon::FoldPanel> painel_;
  detail_ribbon::Watcher* vigia_ = nullptr;
  QPointer<RibbonGroup> cortado_;                 // the group cut in the middle, if any
  std::vector<detail_ribbon::Continuation*> continuacoes_;
  std::vector<Moved> movidos_;                    // in the order they were taken out
  std::vector<Moved> botoesMovidos_;
  Plan atual_;
  bool pendente_ = false;
  bool mexendo_ = false;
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
