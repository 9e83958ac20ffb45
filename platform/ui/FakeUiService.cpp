/*
 * Plays the user's part from queues filled beforehand: each call is recorded, then answered from
 * the front of its queue. Questions and choices share one queue of ints, so answers must be queued
 * in the order the boxes appear.
 */
#include "platform/ui/FakeUiService.h"

namespace qv::ui {

bool FakeUiService::message(MessageKind kind, const QString& text) {
  boxes_.push_back({kind, kTitle, text, {}});
  // The box is already recorded and the queue not yet read, so the callback can look at lastBox()
  // or queue this box's answer.
  if (onBox) onBox(boxes_.back());
  // Other kinds take nothing from the queue.
  if (kind != MessageKind::Question) return true;
  if (answers_.empty()) return defaultAnswer;
  const int r = answers_.front();
  answers_.pop_front();
  return r != 0;
}

int FakeUiService::choice(MessageKind kind, const QString& caption, const QString& text, const QStringList& buttons) {
  boxes_.push_back({kind, caption.isEmpty() ? kTitle : caption, text, buttons});
  if (onBox) onBox(boxes_.back());
  if (answers_.empty()) return -1;
  const int r = answers_.front();
  answers_.pop_front();
  // An index outside the buttons is used up and gives -1: with three buttons, 2 is returned as is
  // and 3 becomes -1.
  return r >= 0 && r < buttons.size() ? r : -1;
}

bool FakeUiService::input(const QString& caption, const QString& label, QString& value) {
  // Recorded before the value is overwritten, so it keeps the proposed text.
  inputs_.push_back({caption, label, value});
  if (textos_.empty()) return false;
  value = textos_.front();
  textos_.pop_front();
  return true;
}

void FakeUiService::showWait(const QString& text, bool stayOnTop) {
  // Only the call that opens the wait screen sets this; later ones change just the text.
  if (!waitVisible_) waitOnTop_ = stayOnTop;
  waitVisible_ = true;
  waitText_ = text;
  waitLog_.append(QStringLiteral("show:") + text);
}

void FakeUiService::closeWait() {
  waitLog_.append(QStringLiteral("close"));
  waitVisible_ = false;
  waitText_.clear();
}

void FakeUiService::balloon(const QString& text, const QString& path, MessageKind kind) {
  balloons_.push_back({text, path, kind});
}

void FakeUiService::clear() {
  answers_.clear();
  textos_.clear();
  inputs_.clear();
  boxes_.clear();
  waitLog_.clear();
  balloons_.clear();
}

ScopedFakeUi::ScopedFakeUi() {
  auto fake = std::make_unique<FakeUiService>();
  // Taken before the move, which leaves the unique_ptr empty.
  fake_ = fake.get();
  anterior_ = setService(std::move(fake));
}

ScopedFakeUi::~ScopedFakeUi() { setService(std::move(anterior_)); }

}  // namespace qv::ui
