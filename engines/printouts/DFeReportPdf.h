#pragma once

// Applies a printout's settings to a report of the renderer: printer and copies, margins, PDF
// target, logo loading and text fitting. The same for every fiscal printout.
#include "platform/report/Report.h"

#include <string>

namespace report {
struct PrintOptions;
}

namespace printouts {

class TDFeReport;
struct TExpandeLogoMarcaConfig;

class TDFeReportPdf {
 public:
  TDFeReportPdf() = delete;

  static void AjustarReport(report::PrintOptions& opcoes, const TDFeReport& config);
  static void AjustarMargem(report::Report& relatorio, const TDFeReport& config);
  // The full PDF file name for AFile, its folder created. Raises std::runtime_error with
  // "Erro ao gerar PDF. Arquivo não informado" or "Erro ao gerar PDF. Diretório: " + folder +
  // " não pode ser criado".
  static std::string AjustarFiltroPDF(const TDFeReport& config, const std::string& AFile);
  // Loads the logo (a file name, or the image bytes themselves) into an image element; false
  // and an empty image when there is none or it cannot be read.
  static bool CarregarLogo(report::Element& ALogoImage, const std::string& ALogo);
  // Shrinks the memo's font one point at a time, not below the minimum (at least 1), until its
  // text fits the memo's width.
  static void DiminuirFonteSeNecessario(report::Element& memo, int TamanhoMinimo);
  // Widens a "|"-separated text with blanks in place of the separators to the widest form still
  // narrower than AWidth pixels.
  static std::string EspacejarTextoGrafico(const std::string& AText, double AWidth, const report::Font& AFonte);
  static void AjustarLogo(report::Element& ALogoImage, const TExpandeLogoMarcaConfig& config);
};

}  // namespace printouts
