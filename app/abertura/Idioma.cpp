#include "app/abertura/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv::app {
namespace {

// The kinds of file Qt's file dialogs list beside each name, which Qt's pt_BR file leaves in English
// (its translations predate their move to this context): a folder read "Folder".
class TiposDeArquivo : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* texto, const char* /*desambiguacao*/,
                    int /*n*/) const override {
    if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
    static const struct {
      const char* ingles;
      const char* portugues;
    } tabela[] = {{"Folder", "Pasta"}, {"File Folder", "Pasta de arquivos"}, {"Drive", "Unidade"},
                  {"Alias", "Atalho"}, {"Shortcut", "Atalho"}, {"Unknown", "Desconhecido"}};
    for (const auto& t : tabela)
      if (qstrcmp(texto, t.ingles) == 0) return QString::fromUtf8(t.portugues);
    return {};
  }
};

}  // namespace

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
  app.installTranslator(new TiposDeArquivo(&app));
  return true;
}

}  // namespace qv::app
