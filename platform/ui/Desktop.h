#pragma once
// Opening folders, files and pages through the desktop service. Paths never go through a shell.

#include <QString>
#include <QUrl>

#include <functional>

namespace qv::ui {

// The folder to show for a path: the path itself when it is a folder, else the folder holding it;
// absolute and cleaned. Empty for an empty path.
QString folderOf(const QString& path);

// The opener used below; tests replace it. An empty function restores QDesktopServices.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);

bool openUrl(const QUrl& url);
bool openPath(const QString& path);       // a file or folder, with its default application
bool openFolderOf(const QString& path);   // the folder holding the path

}  // namespace qv::ui
