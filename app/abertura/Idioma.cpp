#include "app/abertura/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv::app {

bool AplicaIdiomaPortugues(QCoreApplication& app) {
  const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(ptBR);
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // qtbase holds the widgets' texts; the translator lives as long as the application.
  auto* traducao = new QTranslator(&app);
  if (!traducao->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
    delete traducao;
    return false;
  }
  app.installTranslator(traducao);
  return true;
}

}  // namespace qv::app
