#pragma once

// The documents of an NF-e component: each holds its model, writer and reader, the XML as
// generated or loaded and the signed XML, and the texts of its last failed checks.
#include "fiscal/nfe/engine/ZIRoNFeException.h"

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
class TZIRoNFe;
class TConfiguracoesNFe;
class TNotasFiscais;

class NotaFiscal {
 public:
  explicit NotaFiscal(TNotasFiscais& Collection);
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;
  ~NotaFiscal();

  TNFe& NFe() { return *FNFe; }
  const TNFe& NFe() const { return *FNFe; }
  TNFeW& NFeW() { return *FNFeW; }

  std::string GerarXML();
  std::string GerarTXT();
  // Generates, signs and, for an NFC-e, adds the QR code without touching the signed bytes.
  void Assinar();
  // Raises EZIRoNFeException with the validator's messages on failure.
  void Validar();
  bool VerificarAssinatura();
  bool ValidarRegrasdeNegocios();
  bool LerXML(const std::string& AXML);
  bool LerArqIni(const std::string& AIniString);
  std::string GerarNFeIni();
  bool GravarXML(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  bool GravarTXT(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  bool GravarStream(std::ostream& AStream);
  std::string CalcularNomeArquivoCompleto(std::string NomeArquivo = {}, std::string PathArquivo = {});

  void Imprimir();
  void ImprimirPDF();
  bool ImprimirPDF(std::ostream& AStream);
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::vector<std::string>& sMensagem,
                   bool EnviaPDF = true, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr,
                   const std::vector<std::string>* sReplyTo = nullptr);

  const std::string& XML() const { return FXMLOriginal; }
  void SetXML(const std::string& AValue) { LerXML(AValue); }
  const std::string& XMLOriginal() const { return FXMLOriginal; }
  void SetXMLOriginal(const std::string& AValue);
  // Signs first when not signed yet.
  const std::string& XMLAssinado();
  void SetXMLAssinado(const std::string& AValue) { FXMLAssinado = AValue; }
  // Signed (or loaded signed) without signing now.
  bool EstaAssinada() const { return !FXMLAssinado.empty(); }

  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;
  int cStat() const;
  std::string Msg() const;
  std::string NumID() const;

  const std::string& Alertas() const { return FAlertas; }
  const std::string& ErroValidacao() const { return FErroValidacao; }
  const std::string& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
  const std::string& ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }
  const std::string& NomeArq() const { return FNomeArq; }
  void SetNomeArq(const std::string& AValue) { FNomeArq = AValue; }

 private:
  friend class TNotasFiscais;
  TZIRoNFe& Componente() const;
  TConfiguracoesNFe& Configuracoes() const;
  const std::string& XMLParaConferir() const;
  void AdicionarSuplementoNFCe(TDFeXmlAssinado& assinado);
  // The signed tree when the text to check is still the one it was written as.
  const TDFeXmlAssinado* AssinadoParaConferir() const;
  // Writes the document (and its TXT form when asked) without handing a copy back.
  void Gerar(bool ComTXT);
  // The text becomes the note's, and its signed one too when `assinado`.
  void GuardarXML(const std::string& AValue, bool assinado);

  TNotasFiscais& FColecao;
  std::unique_ptr<TNFe> FNFe;
  std::unique_ptr<TNFeW> FNFeW;
  std::unique_ptr<TNFeR> FNFeR;
  std::string FXMLAssinado;
  std::string FXMLOriginal;
  std::string FAlertas;
  std::string FErroValidacao;
  std::string FErroValidacaoCompleto;
  std::string FErroRegrasdeNegocios;
  std::string FNomeArq;
  std::unique_ptr<TDFeXmlAssinado> FAssinado;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TZIRoNFe& AOwner);
  TNotasFiscais(const TNotasFiscais&) = delete;
  TNotasFiscais& operator=(const TNotasFiscais&) = delete;
  ~TNotasFiscais();

  TZIRoNFe& ZIRoNFe() const { return FZIRoNFe; }

  int Count() const { return static_cast<int>(FItens.size()); }
  NotaFiscal& Items(int i) { return *FItens.at(static_cast<std::size_t>(i)); }
  const NotaFiscal& Items(int i) const { return *FItens.at(static_cast<std::size_t>(i)); }
  NotaFiscal& operator[](int i) { return Items(i); }
  const NotaFiscal& operator[](int i) const { return Items(i); }
  NotaFiscal& Add();
  NotaFiscal& Insert(int Index);
  void Delete(int Index);
  void Clear() { FItens.clear(); }

  void GerarNFe();
  void Assinar();
  void Validar();
  bool VerificarAssinatura(std::string& Erros);
  bool ValidarRegrasdeNegocios(std::string& Erros);

  bool LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFe = false);
  bool LoadFromStream(std::istream& AStream, bool AGerarNFe = false);
  bool LoadFromString(std::string AXMLString, bool AGerarNFe = false);
  bool LoadFromIni(const std::string& AIniString);
  std::string GerarIni();

  // With a file name in the argument every document goes to a file of its own: the second and
  // later get "-2", "-3"... before the extension.
  bool GravarXML(const std::string& APathNomeArquivo = {});
  bool GravarTXT(const std::string& APathNomeArquivo = {});

  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirPDF(std::ostream& AStream);
  void ImprimirResumidoPDF();
  void ImprimirResumidoPDF(std::ostream& AStream);

 private:
  TZIRoNFe& FZIRoNFe;
  std::vector<std::unique_ptr<NotaFiscal>> FItens;
};

}  // namespace nfe
