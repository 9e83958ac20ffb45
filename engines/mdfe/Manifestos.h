#pragma once
// TManifesto, TManifestos: the manifests of an MDF-e component. Each holds its document, writer
// and reader, its text as generated, loaded or signed, and the texts of its last failed checks.
// A manifest is signed once: the QR code goes into the text before the signature and the signed
// bytes are never written again.

#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeDocumentList.h"
#include "engines/mdfe/MDFeException.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace pmdfeMDFe {
class TMDFe;
}
namespace dfe {
struct TDFeXmlAssinado;
}

namespace mdfe {

class TMDFeW;
class TMDFeR;
class TMotorMDFe;
class TConfiguracoesMDFe;
class TManifestos;

class TManifesto : public dfe::DfeDocument {
 public:
  explicit TManifesto(TManifestos& Collection);
  ~TManifesto() override;

  const dfe::DfeKind& Kind() const override;
  std::string IdDocumento() const override;
  int cStat() const override;

  pmdfeMDFe::TMDFe& MDFe() { return *FMDFe; }
  TMDFeW& MDFeW() { return *FMDFeW; }

  std::string GerarXML();
  bool LerXML(const std::string& AXML);
  // The INI form of the document; raises "MDFe Inconsistente para gerar INI. Chave Inválida."
  // before its XML was generated or loaded.
  std::string GerarMDFeIni();
  // Reads the INI form (its text, or the name of its file) and generates the XML.
  bool LerArqIni(const std::string& AIniString);
  void SetXML(const std::string& AValue) { LerXML(AValue); }
  // Signs the manifest; with `gravar` (and the configuration's saving of unprocessed manifests) the
  // signed text is also saved. A send signs without saving: only the authority's answer decides
  // whether a file stays.
  void Assinar(bool gravar = true);
  // Raises EMDFeException: the modal fragment is validated first, then the document.
  void Validar();
  bool VerificarAssinatura();
  bool ValidarRegrasdeNegocios();
  bool GravarXML(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  bool GravarStream(std::ostream& AStream);
  // Signs first when not signed yet.
  const std::string& XMLAssinado();

  bool Confirmado() const { return Confirmada(); }
  bool Processado() const { return Processada(); }
  bool Cancelado() const { return Cancelada(); }
  std::string Msg() const;

 protected:
  std::string PastaPadrao() override;
  [[noreturn]] void Falhar(const std::string& mensagem) const override;

 private:
  TMotorMDFe& Componente() const;
  TConfiguracoesMDFe& Configuracoes() const;
  [[noreturn]] void FalharValidacao(const std::string& prefixo, const std::string& msg);
  // The signed tree while the text to check is still the one it was signed as.
  const dfe::TDFeXmlAssinado* AssinadoParaConferir() const;

  TManifestos& FColecao;
  std::unique_ptr<pmdfeMDFe::TMDFe> FMDFe;
  std::unique_ptr<TMDFeW> FMDFeW;
  std::unique_ptr<TMDFeR> FMDFeR;
  std::unique_ptr<dfe::TDFeXmlAssinado> FAssinado;
};

class TManifestos : public dfe::DfeDocumentList<TManifestos, TManifesto, EMDFeException> {
 public:
  explicit TManifestos(TMotorMDFe& AOwner);
  ~TManifestos();

  TMotorMDFe& MotorMDFe() const { return FMotorMDFe; }
  void GerarMDFe() { GerarXML(); }
  // The INI form of the first manifest; empty for an empty list.
  std::string GerarIni();
  // A new manifest read from the INI form.
  bool LoadFromIni(const std::string& AIniString);
  // "Nenhum MDFe carregado" for an empty list.
  bool VerificarAssinatura(std::string& Erros);

 private:
  TMotorMDFe& FMotorMDFe;
};

}  // namespace mdfe
