#pragma once

// The base of every fiscal printout: print, PDF, logo, credit and margin settings, the PDF file
// naming rules and the number formats of item lines.
#include "engines/core/DFeConversao.h"

#include <string>

namespace printouts {

using dfeConversao::TDetFormato;

class TCasasDecimais {
 public:
  TDetFormato Formato = dfeConversao::tdetInteger;
  std::string MaskqCom = ",0.00";
  std::string MaskvUnCom = ",0.00";
  std::string MaskAliquota = ",0.00";

  int qCom() const { return qCom_; }
  void SetqCom(int v);  // 0..4
  int vUnCom() const { return vUnCom_; }
  void SetvUnCom(int v);  // 0..10
  int Aliquota() const { return aliquota_; }
  void SetAliquota(int v);  // 0..4

 private:
  int qCom_ = 2;
  int vUnCom_ = 2;
  int aliquota_ = 2;
};

struct TExpandeLogoMarcaConfig {
  int Altura = 0;
  int Esquerda = 0;
  int Topo = 0;
  int Largura = 0;
  bool Dimensionar = false;
  bool Esticar = true;
};

class TDFeReport {
 public:
  TDFeReport();
  virtual ~TDFeReport();
  TDFeReport(const TDFeReport&) = delete;
  TDFeReport& operator=(const TDFeReport&) = delete;

  static const char* const kSistemaPadrao;

  bool FormularioContinuo = false;
  bool UsaSeparadorPathPDF = false;
  std::string Impressora;
  bool MostraSetup = false;
  bool MostraPreview = true;
  bool MostraStatus = true;
  std::string Logo;
  std::string Sistema;
  std::string Usuario;
  std::string Site;
  std::string Email;
  bool ExpandeLogoMarca = false;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;

  int NumCopias() const { return numCopias_; }
  void SetNumCopias(int v);  // negative values are ignored

  double MargemInferior() const { return margemInferior_; }
  double MargemSuperior() const { return margemSuperior_; }
  double MargemEsquerda() const { return margemEsquerda_; }
  double MargemDireita() const { return margemDireita_; }
  void SetMargemInferior(double v) { margemInferior_ = v; }
  void SetMargemSuperior(double v) { margemSuperior_ = v; }
  void SetMargemEsquerda(double v) { margemEsquerda_ = v; }
  void SetMargemDireita(double v) { margemDireita_ = v; }

  TCasasDecimais& CasasDecimais() { return casasDecimais_; }
  const TCasasDecimais& CasasDecimais() const { return casasDecimais_; }
  TExpandeLogoMarcaConfig& ExpandeLogoMarcaConfig() { return expandeLogoMarcaConfig_; }
  const TExpandeLogoMarcaConfig& ExpandeLogoMarcaConfig() const { return expandeLogoMarcaConfig_; }

  // The PDF folder with a trailing delimiter: the stored folder, or the program folder + "pdf/".
  std::string PathPDF() const;
  void SetPathPDF(const std::string& valor);
  const std::string& NomeDocumento() const { return nomeDocumento_; }
  void SetNomeDocumento(const std::string& valor);
  // The PDF file(s) written by the last PDF operation, one per line.
  const std::string& ArquivoPDF() const { return arquivoPDF_; }

  virtual std::string GetSeparadorPathPDF(const std::string& aPath) const;
  virtual std::string FormatarQuantidade(double dValor, bool dForcarDecimais = true) const;
  virtual std::string FormatarValorUnitario(double dValor) const;
  virtual std::string FormatarAliquota(double dValor) const;

  // The folder of the running program, with a trailing delimiter.
  static std::string PastaAplicacao();

 protected:
  void SetArquivoPDF(const std::string& v) { arquivoPDF_ = v; }

 private:
  std::string pathPDF_;
  std::string nomeDocumento_;
  std::string arquivoPDF_;
  int numCopias_ = 1;
  double margemInferior_ = 8.0;
  double margemSuperior_ = 8.0;
  double margemEsquerda_ = 6.0;
  double margemDireita_ = 5.1;
  TCasasDecimais casasDecimais_;
  TExpandeLogoMarcaConfig expandeLogoMarcaConfig_;
};

// A trailing "/" unless the folder already ends with one.
std::string IncluirDelimitador(const std::string& pasta);

}  // namespace printouts
