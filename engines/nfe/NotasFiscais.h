#pragma once

// The documents of an NF-e component: each holds its model, writer and reader, the XML as
// generated or loaded and the signed XML, and the texts of its last failed checks.
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeDocumentList.h"
#include "engines/nfe/NFeException.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>


namespace dfe {
struct TDFeXmlAssinado;
}  // namespace dfe
using dfe::TDFeXmlAssinado;

namespace nfe {

class TNFe;
class TNFeW;
class TNFeR;
class TMotorNFe;
class TConfiguracoesNFe;
class TNotasFiscais;

class NotaFiscal : public dfe::DfeDocument {
 public:
  explicit NotaFiscal(TNotasFiscais& Collection);
  ~NotaFiscal() override;

  // NF-e or NFC-e, by the model's `mod`.
  const dfe::DfeKind& Kind() const override;
  std::string IdDocumento() const override;
  int cStat() const override;

  TNFe& NFe() { return *FNFe; }
  const TNFe& NFe() const { return *FNFe; }
  TNFeW& NFeW() { return *FNFeW; }

  std::string GerarXML();
  std::string GerarTXT();
  // Generates, signs and, for an NFC-e, adds the QR code without touching the signed bytes.
  void Assinar();
  // Raises ENFeException with the validator's messages on failure.
  void Validar();
  bool VerificarAssinatura();
  bool ValidarRegrasdeNegocios();
  bool LerXML(const std::string& AXML);
  bool LerArqIni(const std::string& AIniString);
  std::string GerarNFeIni();
  bool GravarXML(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  bool GravarTXT(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  bool GravarStream(std::ostream& AStream);

  void Imprimir();
  void ImprimirPDF();
  bool ImprimirPDF(std::ostream& AStream);
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::vector<std::string>& sMensagem,
                   bool EnviaPDF = true, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr,
                   const std::vector<std::string>* sReplyTo = nullptr);

  void SetXML(const std::string& AValue) { LerXML(AValue); }
  // Signs first when not signed yet.
  const std::string& XMLAssinado();

  std::string Msg() const;

 protected:
  std::string PastaPadrao() override;
  [[noreturn]] void Falhar(const std::string& mensagem) const override;

 private:
  friend class TNotasFiscais;
  TMotorNFe& Componente() const;
  TConfiguracoesNFe& Configuracoes() const;
  void AdicionarSuplementoNFCe(TDFeXmlAssinado& assinado);
  // The signed tree when the text to check is still the one it was written as.
  const TDFeXmlAssinado* AssinadoParaConferir() const;
  // Writes the document (and its TXT form when asked) without handing a copy back.
  void Gerar(bool ComTXT);

  TNotasFiscais& FColecao;
  std::unique_ptr<TNFe> FNFe;
  std::unique_ptr<TNFeW> FNFeW;
  std::unique_ptr<TNFeR> FNFeR;
  std::unique_ptr<TDFeXmlAssinado> FAssinado;
};

class TNotasFiscais : public dfe::DfeDocumentList<TNotasFiscais, NotaFiscal, ENFeException> {
 public:
  explicit TNotasFiscais(TMotorNFe& AOwner);
  ~TNotasFiscais();

  TMotorNFe& MotorNFe() const { return FMotorNFe; }

  void GerarNFe() { GerarXML(); }
  bool VerificarAssinatura(std::string& Erros);

  bool LoadFromIni(const std::string& AIniString);
  std::string GerarIni();

  bool GravarTXT(const std::string& APathNomeArquivo = {});

  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirPDF(std::ostream& AStream);
  void ImprimirResumidoPDF();
  void ImprimirResumidoPDF(std::ostream& AStream);

 private:
  TMotorNFe& FMotorNFe;
};

}  // namespace nfe
