/*
 * Turns paths into absolute, cleaned file URLs and sends them through openUrl(), which uses the
 * installed opener or else QDesktopServices.
 */
#include "platform/ui/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace qv::ui {

namespace detail_desktop {
UrlOpener& opener() {
  // Built on first use, so it is ready whenever setUrlOpener() is called.
  static UrlOpener o;
  return o;
}
}  // namespace detail_desktop

QString folderOf(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  QFileInfo info(path);
  const QString absolute = info.absoluteFilePath();
  // The disk decides: an existing folder "/a/b" gives "/a/b", but if nothing is there "b" counts
  // as a file name and the result is "/a".
  if (info.isDir()) return QDir::cleanPath(absolute);
  return QDir::cleanPath(QFileInfo(absolute).absolutePath());
}

void setUrlOpener(UrlOpener opener) { detail_desktop::opener() = std::move(opener); }

bool openUrl(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return false;
  if (const auto& o = detail_desktop::opener()) return o(url);
  return QDesktopServices::openUrl(url);
}

bool openPath(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  return openUrl(QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
}

bool openFolderOf(const QString& path) {
  const QString folder = folderOf(path);
  if (folder.isEmpty()) return false;
  return openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace qv::ui
