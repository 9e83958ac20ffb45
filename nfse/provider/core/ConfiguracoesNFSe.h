#pragma once
// TConfiguracoesNFSe: the provider NFS-e engine's settings (INI section "NFSe") and the municipality
// lookup. Setting Geral.CodigoMunicipio reads the municipality's section of the registry
// "NFSeXServicos" (the file Arquivos.IniServicos when it exists, else the one built into the program),
// keeps its provider and version and makes the component select that provider.

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MemIniFile.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

// What the settings ask of the component they configure when the municipality changes: the registry of
// towns it reads, the provider it builds for the town, and that provider. The component implements it, so
// that the settings need nothing of it.
class TComponenteConfiguradoNFSe {
 public:
  virtual void LerCidades() = 0;
  virtual const std::vector<std::string>& TextoCidades() = 0;
  virtual void SetProvider() = 0;
  virtual const INFSeXProviderRef& Provider() const = 0;

 protected:
  ~TComponenteConfiguradoNFSe() = default;
};

// The configuration's mirrors of what the selected provider requires, offers and allows.
using TAutenticacao = TNFSeXAutenticacao;
using TServicosDispobilizados = TNFSeXServicosDispobilizados;
using TParticularidades = TNFSeXParticularidades;

struct TDadosEmitente {
  std::string NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
      CodigoMunicipio, Telefone, Email;
};

struct TEmitenteConfNFSe {
  std::string CNPJ, InscMun, RazSocial, WSUser, WSSenha, WSFraseSecr, WSChaveAcesso, WSChaveAutoriz;
  TDadosEmitente DadosEmitente;
  // The configured credentials, which no saved copy of an exchange and no log line may hold.
  std::vector<std::string> Segredos() const { return {WSSenha, WSChaveAcesso, WSChaveAutoriz, WSFraseSecr}; }
};

class TGeralConfNFSe : public TGeralConf {
 public:
  explicit TGeralConfNFSe(TConfiguracoes& AConfiguracoes);

  const TMemIniFile& PIniParams() const { return FPIniParams; }
  int CodigoMunicipio() const { return FCodigoMunicipio; }
  // A non-zero code runs the lookup; zero changes nothing else.
  void SetCodigoMunicipio(int Value);
  TnfseProvedor Provedor = proNenhum;
  TVersaoNFSe Versao = ve100;
  const std::string& xProvedor() const { return FxProvedor; }
  const std::string& xMunicipio() const { return FxMunicipio; }
  const std::string& xUF() const { return FxUF; }
  std::string CNPJPrefeitura;
  bool ConsultaLoteAposEnvio = true;
  bool ConsultaAposCancelar = true;
  TEmitenteConfNFSe Emitente;
  bool MontarPathSchema = true;
  TLayout Layout() const { return FLayout; }
  TLayoutNFSe LayoutNFSe = lnfsProvedor;
  TAssinaturas Assinaturas = taConfigProvedor;
  TAutenticacao Autenticacao;
  TServicosDispobilizados ServicosDisponibilizados;
  TFormatoDiscriminacao FormatoDiscriminacao = fdNenhum;
  TParticularidades Particularidades;

  // The lookup: raises EDFeException for a municipality without provider or a code the registry lacks.
  void LerParamsMunicipio();

  void Assign(const TGeralConf& DeGeralConf) override;
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;

 private:
  friend class TMotorNFSeX;
  int FCodigoMunicipio = 0;
  std::string FxProvedor, FxMunicipio, FxUF;
  TLayout FLayout = loABRASF;
  TMemIniFile FPIniParams;
  std::vector<std::string> FLinhasLidas;
};

class TArquivosConfNFSe : public TArquivosConf {
 public:
  explicit TArquivosConfNFSe(TConfiguracoes& AConfiguracoes) : TArquivosConf(AConfiguracoes) {}

  bool EmissaoPathNFSe = false;
  std::string PathGer, PathRPS, PathNFSe, PathCan;
  bool NomeLongoNFSe = false;
  bool TabServicosExt() const { return FTabServicosExt; }
  // Also the selected provider's own switch.
  void SetTabServicosExt(bool v);
  // The program's folder and "TabServicos.ini" when none was set.
  std::string IniTabServicos() const;
  void SetIniTabServicos(const std::string& v) { FIniTabServicos = v; }

  // Each returns a folder that exists afterwards.
  std::string GetPathGer(const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);
  std::string GetPathRPS(const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);
  std::string GetPathNFSe(const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);
  std::string GetPathCan(const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);
  std::string GetPathEvento(const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);

  void Assign(const TArquivosConf& DeArquivosConf) override;
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;

 private:
  std::string PastaDe(const std::string& propria, const std::string& literal, const std::string& CNPJ,
                      const std::string& IE, dfe::TDateTime Data);
  bool FTabServicosExt = false;
  mutable std::string FIniTabServicos;
};

class TConfiguracoesNFSe : public TConfiguracoes {
 public:
  explicit TConfiguracoesNFSe(TMotorDFe* AOwner = nullptr);

  TGeralConfNFSe& Geral() { return static_cast<TGeralConfNFSe&>(TConfiguracoes::Geral()); }
  TArquivosConfNFSe& Arquivos() { return static_cast<TArquivosConfNFSe&>(TConfiguracoes::Arquivos()); }

  // Geral, WebServices, Certificados and Arquivos, in that order.
  void Assign(TConfiguracoes& DeConfiguracoes) override;

 protected:
  std::unique_ptr<TGeralConf> CriarGeralConf() override;
  std::unique_ptr<TArquivosConf> CriarArquivosConf() override;
};

// The registry built into the program: one section per IBGE municipality with its name (without accents)
// and state and an empty provider, and the provider and version of the municipalities the program serves.
// Their addresses, and every other provider row, are installation data in the file Arquivos.IniServicos.
const std::string& RegistroEmbutido();

}  // namespace nfse::provider
