/*
 * Keeps the settings shared by the printouts and turns them into a PDF folder, a document name and
 * formatted numbers. The folder and name setters feed each other: a path with a file name sets
 * both, and a name with a folder also replaces the folder. PathPDF works out the final folder on
 * each call and lets a derived class extend it through GetSeparadorPathPDF.
 */
#include "engines/printouts/DFeReport.h"

#include "engines/printouts/Formatacao.h"
#include "platform/text/Texto.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace printouts {

const char* const TDFeReport::kSistemaPadrao = "Quorvane - Documentos Fiscais Eletrônicos";

// Out-of-range settings are pulled to the nearest limit, not rejected: 7 becomes 4 and -1 becomes
// 0.
void TCasasDecimais::SetqCom(int v) { qCom_ = std::clamp(v, 0, 4); }
void TCasasDecimais::SetvUnCom(int v) { vUnCom_ = std::clamp(v, 0, 10); }
void TCasasDecimais::SetAliquota(int v) { aliquota_ = std::clamp(v, 0, 4); }

TDFeReport::TDFeReport() : Sistema(kSistemaPadrao) {}
TDFeReport::~TDFeReport() = default;

void TDFeReport::SetNumCopias(int v) {
  if (v >= 0) numCopias_ = v;
}

std::string IncluirDelimitador(const std::string& pasta) {
  // An empty folder stays empty, since adding "/" would turn it into the root directory.
  if (pasta.empty() || pasta.back() == '/') return pasta;
  return pasta + "/";
}

std::string TDFeReport::PastaAplicacao() {
  // Qt can give the program folder only once an application object exists. Without one, the Linux
  // link to the running executable is read, and if that fails the current directory is used.
  if (QCoreApplication::instance()) return IncluirDelimitador(QCoreApplication::applicationDirPath().toStdString());
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return IncluirDelimitador(ec ? std::filesystem::current_path().string() : exe.parent_path().string());
}

std::string TDFeReport::PathPDF() const {
  std::string p = std::string(qv::text::Apara(pathPDF_));
  if (p.empty()) p = PastaAplicacao() + "pdf/";
  // The virtual call may return a path without its final "/", so the delimiter is put back.
  if (UsaSeparadorPathPDF) p = IncluirDelimitador(GetSeparadorPathPDF(p));
  return IncluirDelimitador(p);
}

void TDFeReport::SetPathPDF(const std::string& valor) {
  if (valor == pathPDF_) return;
  std::filesystem::path p(std::string(qv::text::Apara(valor)));
  std::string arquivo;
  // An extension marks the last part as a file name: "/tmp/out/nota.pdf" stores "/tmp/out/" and
  // "nota.pdf". A folder whose last part contains a dot, as in "/tmp/v1.2", is therefore split the
  // same way.
  if (p.has_extension()) {
    arquivo = p.filename().string();
    p = p.parent_path();
  }
  // A bare file name or a blank value leaves the stored folder as it was.
  if (!p.empty()) pathPDF_ = IncluirDelimitador(p.string());
  if (!arquivo.empty()) SetNomeDocumento(arquivo);
}

void TDFeReport::SetNomeDocumento(const std::string& valor) {
  if (valor == nomeDocumento_) return;
  std::filesystem::path p(std::string(qv::text::Apara(valor)));
  // A folder in the name overrides the stored one: "/tmp/a/nota" sets the folder "/tmp/a/" and the
  // name "nota.pdf". SetPathPDF passes a bare file name, so its folder is not overwritten here.
  if (p.has_parent_path()) {
    pathPDF_ = IncluirDelimitador(p.parent_path().string());
    p = p.filename();
  }
  std::string nome = p.string();
  if (nome.empty()) return;
  if (!p.has_extension()) nome += ".pdf";
  nomeDocumento_ = nome;
}

std::string TDFeReport::GetSeparadorPathPDF(const std::string& aPath) const { return aPath; }

std::string TDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) const {
  double inteira = 0;
  // A whole number drops its decimals only when the caller does not force them; this test comes
  // before the mask, so the mask is skipped too.
  if (!(std::fabs(std::modf(dValor, &inteira)) > 0) && !dForcarDecimais)
    return FormatarFloat("0", dValor);
  if (casasDecimais_.Formato == dfeConversao::tdetMascara) return FormatarFloat(casasDecimais_.MaskqCom, dValor);
  return FormatarFloat(MascaraDecimais(casasDecimais_.qCom()), dValor);
}

std::string TDFeReport::FormatarValorUnitario(double dValor) const {
  if (casasDecimais_.Formato == dfeConversao::tdetMascara) return FormatarFloat(casasDecimais_.MaskvUnCom, dValor);
  return FormatarFloat(MascaraDecimais(casasDecimais_.vUnCom()), dValor);
}

std::string TDFeReport::FormatarAliquota(double dValor) const {
  if (casasDecimais_.Formato == dfeConversao::tdetMascara) return FormatarFloat(casasDecimais_.MaskAliquota, dValor);
  return FormatarFloat(MascaraDecimais(casasDecimais_.Aliquota()), dValor);
}

}  // namespace printouts
