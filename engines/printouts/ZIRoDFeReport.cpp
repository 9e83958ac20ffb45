/*
 * Keeps the settings the printouts share and turns them into output paths and formatted numbers.
 * The setters limit or clean values on entry, while PathPDF() fills in the default folder on
 * reading. SetPathPDF and SetNomeDocumento split a full path between the same two fields, folder
 * and file name, so either call may change both. The Formatar methods choose between a custom mask
 * and one built from the number of decimals.
 */
#include "engines/printouts/ZIRoDFeReport.h"

#include "engines/printouts/Formatacao.h"
#include "platform/text/Texto.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace printouts {

const char* const TZIRoDFeReport::kSistemaPadrao = "Quorvane - Documentos Fiscais Eletrônicos";

// Counts outside the range are pulled to the nearest limit rather than refused: SetqCom(7) stores
// 4.
void TCasasDecimais::SetqCom(int v) { qCom_ = std::clamp(v, 0, 4); }
void TCasasDecimais::SetvUnCom(int v) { vUnCom_ = std::clamp(v, 0, 10); }
void TCasasDecimais::SetAliquota(int v) { aliquota_ = std::clamp(v, 0, 4); }

TZIRoDFeReport::TZIRoDFeReport() : Sistema(kSistemaPadrao) {}
TZIRoDFeReport::~TZIRoDFeReport() = default;

void TZIRoDFeReport::SetNumCopias(int v) {
  if (v >= 0) numCopias_ = v;
}

std::string IncluirDelimitador(const std::string& pasta) {
  if (pasta.empty() || pasta.back() == '/') return pasta;
  return pasta + "/";
}

std::string TZIRoDFeReport::PastaAplicacao() {
  if (QCoreApplication::instance()) return IncluirDelimitador(QCoreApplication::applicationDirPath().toStdString());
  // Without a Qt application object the executable's folder is read from /proc, with the current
  // directory as the last resort.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return IncluirDelimitador(ec ? std::filesystem::current_path().string() : exe.parent_path().string());
}

std::string TZIRoDFeReport::PathPDF() const {
  std::string p = std::string(qv::text::Apara(pathPDF_));
  if (p.empty()) p = PastaAplicacao() + "pdf/";
  if (UsaSeparadorPathPDF) p = IncluirDelimitador(GetSeparadorPathPDF(p));
  return IncluirDelimitador(p);
}

void TZIRoDFeReport::SetPathPDF(const std::string& valor) {
  if (valor == pathPDF_) return;
  std::filesystem::path p(std::string(qv::text::Apara(valor)));
  std::string arquivo;
  // A last component with an extension is taken as the file name: "/a/b/nota.pdf" gives folder
  // "/a/b/" and name "nota.pdf", while "nota.pdf" alone leaves the folder as it was.
  if (p.has_extension()) {
    arquivo = p.filename().string();
    p = p.parent_path();
  }
  if (!p.empty()) pathPDF_ = IncluirDelimitador(p.string());
  if (!arquivo.empty()) SetNomeDocumento(arquivo);
}

void TZIRoDFeReport::SetNomeDocumento(const std::string& valor) {
  if (valor == nomeDocumento_) return;
  std::filesystem::path p(std::string(qv::text::Apara(valor)));
  if (p.has_parent_path()) {
    pathPDF_ = IncluirDelimitador(p.parent_path().string());
    p = p.filename();
  }
  std::string nome = p.string();
  if (nome.empty()) return;
  if (!p.has_extension()) nome += ".pdf";
  nomeDocumento_ = nome;
}

std::string TZIRoDFeReport::GetSeparadorPathPDF(const std::string& aPath) const { return aPath; }

std::string TZIRoDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) const {
  double inteira = 0;
  // A whole number skips even the custom mask unless decimals are forced: 3.0 prints as "3", while
  // 2.5 goes on to the masks below.
  if (!(std::fabs(std::modf(dValor, &inteira)) > 0) && !dForcarDecimais)
    return FormatarFloat("0", dValor);
  if (casasDecimais_.Formato == dfeConversao::tdetMascara) return FormatarFloat(casasDecimais_.MaskqCom, dValor);
  return FormatarFloat(MascaraDecimais(casasDecimais_.qCom()), dValor);
}

std::string TZIRoDFeReport::FormatarValorUnitario(double dValor) const {
  if (casasDecimais_.Formato == dfeConversao::tdetMascara) return FormatarFloat(casasDecimais_.MaskvUnCom, dValor);
  return FormatarFloat(MascaraDecimais(casasDecimais_.vUnCom()), dValor);
}

std::string TZIRoDFeReport::FormatarAliquota(double dValor) const {
  if (casasDecimais_.Formato == dfeConversao::tdetMascara) return FormatarFloat(casasDecimais_.MaskAliquota, dValor);
  return FormatarFloat(MascaraDecimais(casasDecimais_.Aliquota()), dValor);
}

}  // namespace printouts
