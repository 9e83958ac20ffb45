#pragma once
// The slip printout's base: every setting of the printed slip, the bank logo and output file names, the checks
// of each output and the exports (PDF, HTML, JPEG) as one print with the right filter. It draws nothing: the
// printout on the report renderer (BoletoFCPdf.h) does. Qt-free, so the slip component calls it.

#include <functional>
#include <iosfwd>
#include <string>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

class TMotorBoleto;
class TTitulo;

enum class TBoletoFCFiltro : std::uint8_t { fiNenhum, fiPDF, fiHTML, fiJPG };

// Fills `PictureLogo` with the encoded image (PNG, BMP, ...) of the bank `NumeroBanco`.
using TBoletoFCOnObterLogo = std::function<void(std::string& PictureLogo, int NumeroBanco)>;

class TBoletoFCClass {
 public:
  TBoletoFCClass() = default;
  virtual ~TBoletoFCClass();
  TBoletoFCClass(const TBoletoFCClass&) = delete;
  TBoletoFCClass& operator=(const TBoletoFCClass&) = delete;

  // Linked both ways: the component's printout is this one while it is linked.
  TMotorBoleto* MotorBoleto() const { return fMotorBoleto; }
  void SetMotorBoleto(TMotorBoleto* componente);

  TBolLayOut LayOut = TBolLayOut::lPadrao;
  bool MostrarPreview = true;
  bool MostrarSetup = true;
  bool MostrarProgresso = true;
  int NumCopias() const { return fNumCopias; }
  // 0 leaves the printer's own count.
  void SetNumCopias(int v) { fNumCopias = v < 0 ? 0 : v; }
  TBoletoFCFiltro Filtro = TBoletoFCFiltro::fiNenhum;
  std::string SoftwareHouse;
  std::string PrinterName;
  // The install root's "Logos" while empty; trailing "\" and "/" are dropped.
  const std::string& DirLogo() const;
  void SetDirLogo(std::string_view v);
  // The full output name: the folder given (else the install root) and the file given (else "boleto").
  const std::string& NomeArquivo() const;
  void SetNomeArquivo(std::string_view v);
  bool CalcularNomeArquivoPDFIndividual = true;
  // Kept for the callers that set it; the PDFs are written without a password.
  std::string PdfSenha;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;
  std::string TituloPreview;
  double MargemSuperior = 0, MargemInferior = 0, MargemEsquerda = 0, MargemDireita = 0;
  int IndiceImprimirIndividual = -1;
  TBoletoFCOnObterLogo OnObterLogo;

  // DirLogo + the bank number in three digits + ".png" when that file exists, else + ".bmp".
  std::string ArquivoLogo() const;

  virtual void Imprimir();
  virtual void Imprimir(std::ostream* AStream);
  std::string GerarPDF();
  std::string GerarPDF(int AIndex);
  void GerarPDF(std::ostream* AStream);
  void GerarPDF(int AIndex, std::ostream* AStream);
  void GerarHTML();
  void GerarJPG();

  // The bank logo into `picture` (encoded bytes): the event's answer when set, else the logo file when it
  // exists; otherwise `picture` stays as it was.
  void CarregaLogo(std::string& picture, int NumeroBanco) const;
  std::string DefineAceiteImpressao(const TTitulo& titulo) const;
  std::string MontarTituloRelatorio() const;
  // base "C:\out\boleto.pdf" and document "NF-123/1" give "C:\out\boleto_1231.pdf".
  std::string NomeArquivoPDFIndividual(const std::string& NomeBase, int AIndex) const;

 protected:
  TMotorBoleto& Componente() const;

 private:
  void ChecarImpressao() const;
  void Exportar(TBoletoFCFiltro filtro, const char* extensao);

  TMotorBoleto* fMotorBoleto = nullptr;
  int fNumCopias = 1;
  mutable std::string fDirLogo;
  std::string fNomeArquivo;
  mutable std::string fPathNomeArquivo;
};

}  // namespace qv::boleto
