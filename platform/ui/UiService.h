#pragma once
// The one replaceable service through which every message box, the wait screen and the alert
// balloon go. It links no widget library, so the rooms' domain code asks through it and still
// builds into programs with no screen. A program with windows makes the Qt service its default at
// start (GuardedApplication, the test mains); tests install the scripted fake, so questions get
// answers without a display. With no default made, texts go to the log and questions are "no".

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

namespace qv::ui {

enum class MessageKind { Information, Question, Error, Warning };

class UiService {
 public:
  virtual ~UiService() = default;
  // Information, error and warning boxes show OK and return true; a question shows Yes/No with
  // No as the default and returns true only on Yes.
  virtual bool message(MessageKind kind, const QString& text) = 0;
  // A box with one button per caption; the index of the pressed one (0 = first), -1 when closed
  // any other way.
  virtual int choice(MessageKind kind, const QString& caption, const QString& text, const QStringList& buttons) = 0;
  // A one-line text asked of the user, starting from `value`; false when cancelled (`value` is
  // then left as it was).
  virtual bool input(const QString& caption, const QString& label, QString& value) = 0;
  // The same for a secret: what is typed is masked. Services without a screen answer it as input().
  virtual bool inputSecret(const QString& caption, const QString& label, QString& value) {
    return input(caption, label, value);
  }
  // The single program-wide wait screen. A second show only replaces the text; one close ends it
  // however many shows came before; closing when none is shown does nothing.
  virtual void showWait(const QString& text, bool stayOnTop) = 0;
  virtual void closeWait() = 0;
  virtual bool waitVisible() const = 0;
  // A small notice at the screen corner, its icon the kind's (an outcome told as a success, a
  // warning or a failure). With a path it stays until dismissed, and a click opens the folder that
  // holds the path.
  virtual void balloon(const QString& text, const QString& path, MessageKind kind = MessageKind::Information) = 0;
};

// The installed service; the default one unless something else was installed.
UiService& service();

// The wait screen for the life of a scope, closed on every way out.
class EsperaAberta {
 public:
  explicit EsperaAberta(std::string_view texto, bool stayOnTop = false) {
    service().showWait(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())), stayOnTop);
  }
  ~EsperaAberta() { service().closeWait(); }
  EsperaAberta(const EsperaAberta&) = delete;
  EsperaAberta& operator=(const EsperaAberta&) = delete;
};
// Installs `s` and returns the one it replaces; nullptr goes back to the default service.
std::unique_ptr<UiService> setService(std::unique_ptr<UiService> s);
// What service() makes when nothing is installed (the Qt service in a program with windows).
void setDefaultService(std::function<std::unique_ptr<UiService>()> fabrica);

// Box title of every message, the product name.
inline const QString kTitle = QStringLiteral("Quorvane");

// The old texts break lines with a lone CR; Qt needs LF.
inline QString displayText(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace qv::ui
