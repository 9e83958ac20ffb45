#pragma once
// TConfiguracoesNFe: the NF-e sections of the engine's configuration.

#include <string>

#include "engines/core/comp/Configuracoes.h"
#include "engines/nfe/NFeTipos.h"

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
class TGeralConfNFe : public TGeralConf {
 public:
  explicit TGeralConfNFe(TConfiguracoes& AConfiguracoes) : TGeralConf(AConfiguracoes) {}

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
  void Assign(const TGeralConf& DeGeralConf) override;
  // The tree's own INI: the common keys and then these, the CSC under the tree's protector.
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;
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
class TArquivosConfNFe : public TArquivosConf {
 public:
  explicit TArquivosConfNFe(TConfiguracoes& AConfiguracoes) : TArquivosConf(AConfiguracoes) {}

  bool EmissaoPathNFe = false;
  bool SalvarEvento = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  std::string PathNFe;
  std::string PathInu;
  std::string PathEvento;
  std::string PathArquivoMunicipios;

  void Assign(const TArquivosConfNFe& origem);
  void Assign(const TArquivosConf& DeArquivosConf) override;
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;
  // The folder of the NF-e files: PathNFe (or the save folder) with the configured levels.
  std::string GetPathNFe(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {},
                         int Modelo = 0);
  std::string GetPathEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& CNPJ = {},
                            const std::string& IE = {}, dfe::TDateTime Data = 0);
  std::string GetPathInu(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});
  void GravarIni(IIniConfiguracao& ini, const std::string& secao) const;
  void LerIni(IIniConfiguracao& ini, const std::string& secao);
};

// The NF-e component's configuration tree: the engine's tree with the NF-e general and file
// sections, under the INI section "NFe".
class TConfiguracoesNFe : public TConfiguracoes {
 public:
  explicit TConfiguracoesNFe(TMotorDFe* AOwner = nullptr);

  std::string ResourceName = "NFeServicos";
  // Protects the CSC in the tree's INI; without one the CSC is not written there.
  IProtecaoSegredo* Protecao = nullptr;

  TGeralConfNFe& Geral() { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
  const TGeralConfNFe& Geral() const { return const_cast<TConfiguracoesNFe*>(this)->Geral(); }
  TArquivosConfNFe& Arquivos() { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }
  const TArquivosConfNFe& Arquivos() const { return const_cast<TConfiguracoesNFe*>(this)->Arquivos(); }

  using TConfiguracoes::Assign;
  using TConfiguracoes::GravarIni;
  using TConfiguracoes::LerIni;
  void Assign(const TConfiguracoesNFe& origem);
  // Only the NF-e sections, through any INI.
  void GravarIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao) const;
  void LerIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao);

 protected:
  std::unique_ptr<TGeralConf> CriarGeralConf() override;
  std::unique_ptr<TArquivosConf> CriarArquivosConf() override;
};

}  // namespace nfe
