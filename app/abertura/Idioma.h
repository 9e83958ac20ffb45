#pragma once
// The program speaks Brazilian Portuguese: Qt's own texts (file dialogs, message-box buttons,
// context menus) from Qt's pt_BR translations, and pt-BR as the default QLocale for what Qt formats
// for people (dates in calendars, numbers in spin boxes). The C library's numeric locale is not
// touched: texts for machines stay locale-free.

class QCoreApplication;

namespace qv::app {

// Installs the translations on `app` and sets the default locale; false when Qt's pt_BR
// translation files are not installed (the program then runs with Qt's English texts).
bool AplicaIdiomaPortugues(QCoreApplication& app);

}  // namespace qv::app
