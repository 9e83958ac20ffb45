#pragma once
// What the DANFSe tests of both engines read a PDF back with: pdftotext for its texts, pdfinfo for its pages,
// and zbarimg on a page rendered by pdftoppm into the artefacts folder (kept there to be looked at).
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <string>

namespace nfse::danfse::teste {

inline std::string Executar(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// The text of the whole file, or of one page (from 1).
inline std::string TextoPDF(const std::string& arquivo, int pagina = 0) {
  QStringList a{"-layout"};
  if (pagina > 0) a << "-f" << QString::number(pagina) << "-l" << QString::number(pagina);
  return Executar("pdftotext", a << QString::fromStdString(arquivo) << "-");
}

inline int Paginas(const std::string& arquivo) {
  const std::string info = Executar("pdfinfo", {QString::fromStdString(arquivo)});
  const auto p = info.find("Pages:");
  return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
}

// The codes decoded from the first page rendered at 300 dpi as `pasta`/`nome`.png.
inline std::string CodigosPDF(const std::string& arquivo, const std::string& pasta, const std::string& nome) {
  QDir().mkpath(QString::fromStdString(pasta));
  const QString base = QString::fromStdString(pasta + "/" + nome);
  Executar("pdftoppm", {"-png", "-r", "300", "-singlefile", QString::fromStdString(arquivo), base});
  return Executar("zbarimg", {"-q", "--raw", base + ".png"});
}

inline std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace nfse::danfse::teste
