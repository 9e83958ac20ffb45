#pragma once

#include <string>

#include "fiscal/nfe/engine/NFeTipos.h"

namespace nfe {

// The INI file as the NF-e sections use it. The engine's configuration tree brings the real one;
// until then callers hand in any object that offers these six calls.
class IIniConfiguracao {
 public:
  virtual ~IIniConfiguracao() = default;
  virtual std::string ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) = 0;
  virtual void WriteString(const std::string& secao, const std::string& chave, const std::string& valor) = 0;
  virtual int ReadInteger(const std::string& secao, const std::string& chave, int padrao) = 0;
  virtual void WriteInteger(const std::string& secao, const std::string& chave, int valor) = 0;
  virtual bool ReadBool(const std::string& secao, const std::string& chave, bool padrao) = 0;
  virtual void WriteBool(const std::string& secao, const std::string& chave, bool valor) = 0;
};

// Protects a secret for storage (bound to the user or the machine) and reads it back.
class IProtecaoSegredo {
 public:
  virtual ~IProtecaoSegredo() = default;
  virtual std::string Proteger(const std::string& texto) = 0;
  // Empty when the text is not in the protected form.
  virtual std::string Desproteger(const std::string& protegido) = 0;
};

// General section of the NF-e configuration: model, version, NFC-e CSC and writer switches.
class TGeralConfNFe {
 public:
  TpcnModeloDF ModeloDF() const { return modeloDF_; }
  int ModeloDFCodigo() const { return modeloDFCodigo_; }
  TpcnVersaoDF VersaoDF() const { return versaoDF_; }
  const std::string& IdCSC() const { return idCSC_; }
  const std::string& CSC() const { return csc_; }

  void SetModeloDF(TpcnModeloDF valor);
  void SetVersaoDF(TpcnVersaoDF valor) { versaoDF_ = valor; }
  // Stored as the number it holds, six digits with leading zeros (000000 when it holds none).
  void SetIdCSC(const std::string& valor);
  // Stored trimmed.
  void SetCSC(const std::string& valor);

  bool AtualizarXMLCancelado = false;
  TpcnVersaoQrCode VersaoQrCode = TpcnVersaoQrCode::veqr200;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;

  void Assign(const TGeralConfNFe& origem);
  // The CSC is written only in protected form; without a protector it is not written at all.
  void GravarIni(IIniConfiguracao& ini, const std::string& secao, IProtecaoSegredo* protecao) const;
  // A plain CSC found under the key of an older file is still accepted.
  void LerIni(IIniConfiguracao& ini, const std::string& secao, IProtecaoSegredo* protecao);

 private:
  TpcnModeloDF modeloDF_ = TpcnModeloDF::moNFe;
  int modeloDFCodigo_ = 55;
  TpcnVersaoDF versaoDF_ = TpcnVersaoDF::ve400;
  std::string idCSC_;
  std::string csc_;
};

// File section of the NF-e configuration.
class TArquivosConfNFe {
 public:
  bool EmissaoPathNFe = false;
  bool SalvarEvento = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  std::string PathNFe;
  std::string PathInu;
  std::string PathEvento;
  std::string PathArquivoMunicipios;

  void Assign(const TArquivosConfNFe& origem) { *this = origem; }
  void GravarIni(IIniConfiguracao& ini, const std::string& secao) const;
  void LerIni(IIniConfiguracao& ini, const std::string& secao);
};

// The NF-e component's configuration: the NF-e sections of the engine's configuration tree.
// The common sections (web services, certificates, technical responsible) and the folder
// builders belong to that tree and join here when it exists.
class TConfiguracoesNFe {
 public:
  std::string SessaoIni = "NFe";
  std::string ResourceName = "ZIRoNFeServicos";

  TGeralConfNFe& Geral() { return geral_; }
  const TGeralConfNFe& Geral() const { return geral_; }
  TArquivosConfNFe& Arquivos() { return arquivos_; }
  const TArquivosConfNFe& Arquivos() const { return arquivos_; }

  void Assign(const TConfiguracoesNFe& origem);
  void GravarIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao) const;
  void LerIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao);

 private:
  TGeralConfNFe geral_;
  TArquivosConfNFe arquivos_;
};

}  // namespace nfe
