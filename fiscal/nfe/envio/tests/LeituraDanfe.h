#pragma once
// A DANFE PDF read back as a person's tools read it: its text laid out by pdftotext, and the Code 128
// bar codes of its first page rendered by pdftoppm and decoded by zbarimg.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

namespace qvenviotest {

inline std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

struct DanfeLido {
  std::string texto;   // the whole text
  std::string barras;  // the decoded bar codes of page 1, one a line
  std::filesystem::path pagina;  // page 1 as PNG, beside the PDF
};

inline DanfeLido LeDanfe(const std::filesystem::path& pdf) {
  const QString arquivo = QString::fromStdString(pdf.string());
  const QString png = QString::fromStdString((pdf.parent_path() / (pdf.stem().string() + "-pagina")).string());
  DanfeLido d;
  d.texto = Roda("pdftotext", {"-layout", arquivo, "-"});
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", arquivo, png});
  d.pagina = (png + "-1.png").toStdString();
  d.barras = Roda("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode128.enable", png + "-1.png"});
  return d;
}

// The note's number as the DANFE prints it: nine digits in groups of three ("000.000.011").
inline std::string NumeroNoDanfe(const std::string& numero) {
  const std::string nove = std::string(numero.size() < 9 ? 9 - numero.size() : 0, '0') + numero;
  return nove.substr(0, 3) + "." + nove.substr(3, 3) + "." + nove.substr(6, 3);
}

}  // namespace qvenviotest
