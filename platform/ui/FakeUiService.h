#pragma once
// A scripted stand-in for the UI service: it records every box, wait-screen call and balloon, and
// answers questions from a queue, so window code runs in tests without anyone at the screen.

#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/UiService.h"

namespace qv::ui {

class FakeUiService : public UiService {
 public:
  struct Box {
    MessageKind kind;
    QString caption;
    QString text;
    QStringList buttons;  // empty for the standard boxes
  };
  struct Notice {
    QString text;
    QString path;
    MessageKind kind = MessageKind::Information;  // a balloon's icon
  };

  // Answers for the next questions (true = Yes) and choices (button index), in order. When the
  // queue is empty a question gets `defaultAnswer` (No, the default button) and a choice -1.
  void answer(bool yes) { answers_.push_back(yes ? 1 : 0); }
  void answerChoice(int index) { answers_.push_back(index); }
  bool defaultAnswer = false;
  // Texts for the next input boxes, in order; with none left an input box is cancelled.
  void answerText(const QString& texto) { textos_.push_back(texto); }
  struct Input {
    QString caption, label, proposto;
  };
  const std::vector<Input>& inputs() const { return inputs_; }
  // Runs inside every message() or choice() call, before it returns (e.g. to check what the
  // window looks like while the box is up).
  std::function<void(const Box&)> onBox;

  bool message(MessageKind kind, const QString& text) override;
  int choice(MessageKind kind, const QString& caption, const QString& text, const QStringList& buttons) override;
  bool input(const QString& caption, const QString& label, QString& value) override;
  void showWait(const QString& text, bool stayOnTop) override;
  void closeWait() override;
  bool waitVisible() const override { return waitVisible_; }
  void balloon(const QString& text, const QString& path, MessageKind kind = MessageKind::Information) override;

  const std::vector<Box>& boxes() const { return boxes_; }
  const Box* lastBox() const { return boxes_.empty() ? nullptr : &boxes_.back(); }
  // Every wait-screen call in order: "show:<text>" or "close".
  const QStringList& waitLog() const { return waitLog_; }
  QString waitText() const { return waitText_; }
  bool waitOnTop() const { return waitOnTop_; }
  const std::vector<Notice>& balloons() const { return balloons_; }
  int pendingAnswers() const { return static_cast<int>(answers_.size()); }
  void clear();

 private:
  std::deque<int> answers_;
  std::deque<QString> textos_;
  std::vector<Input> inputs_;
  std::vector<Box> boxes_;
  QStringList waitLog_;
  QString waitText_;
  bool waitVisible_ = false;
  bool waitOnTop_ = false;
  std::vector<Notice> balloons_;
};

// Installs a fake for the life of a test and puts the previous service back afterwards.
class ScopedFakeUi {
 public:
  ScopedFakeUi();
  ~ScopedFakeUi();
  ScopedFakeUi(const ScopedFakeUi&) = delete;
  ScopedFakeUi& operator=(const ScopedFakeUi&) = delete;
  FakeUiService& operator*() { return *fake_; }
  FakeUiService* operator->() { return fake_; }

 private:
  FakeUiService* fake_;
  std::unique_ptr<UiService> anterior_;
};

}  // namespace qv::ui
