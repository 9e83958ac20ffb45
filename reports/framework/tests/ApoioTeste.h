#pragma once
// Small readers the report tests share.
#include <QFile>
#include <QProcess>
#include <QString>

#include <string>

namespace qv::reports::teste {

inline std::string Ler(const QString& caminho) {
  QFile f(caminho);
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

// The text of a PDF as poppler's pdftotext lays it out.
inline std::string PdfTexto(const QString& caminho) {
  QProcess p;
  p.start("pdftotext", {"-layout", caminho, "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

}  // namespace qv::reports::teste
