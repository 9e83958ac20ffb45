#pragma once
// TConfiguracoesMDFe: the engine's configuration tree for the MDF-e component, under the INI
// section "MDFe": the layout version and the MDF-e file settings with their folders.

#include "engines/core/comp/Configuracoes.h"
#include "engines/mdfe/ConversaoMDFe.h"

#include <memory>
#include <string>

namespace mdfe {

class TGeralConfMDFe : public TGeralConf {
 public:
  explicit TGeralConfMDFe(TConfiguracoes& AConfiguracoes) : TGeralConf(AConfiguracoes) {}
  TVersaoMDFe VersaoDF = ve300;

  void Assign(const TGeralConf& DeGeralConf) override;
  // The common keys, then "VersaoDF" as its ordinal (0 for 1.00, 1 for 3.00).
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;
};

class TArquivosConfMDFe : public TArquivosConf {
 public:
  explicit TArquivosConfMDFe(TConfiguracoes& AConfiguracoes) : TArquivosConf(AConfiguracoes) {}
  bool EmissaoPathMDFe = false;
  bool SalvarApenasMDFeProcessados = false;
  bool NormatizarMunicipios = false;
  std::string PathMDFe;
  std::string PathEvento;
  std::string PathArquivoMunicipios;

  void Assign(const TArquivosConf& DeArquivosConf) override;
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;
  // The folder of a manifest's XML (created when missing); a date of 0 means now.
  std::string GetPathMDFe(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});
  // The folder of an event's XML, with a folder per event type when literals are added.
  std::string GetPathEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& CNPJ = {},
                            const std::string& IE = {}, dfe::TDateTime Data = 0);
};

// The web services of the MDF-e: the built-in service table "MDFeServicos" sends every
// state to the SVRS, under the three hosts the installation gives (the MDF-e services in
// production and in homologation, and the portal of the QR code and consultation pages). A
// host left empty leaves its addresses out, so a call to it stops with the table's message.
class TWebServicesConfMDFe : public TWebServicesConf {
 public:
  explicit TWebServicesConfMDFe(TConfiguracoes& AConfiguracoes) : TWebServicesConf(AConfiguracoes) {}
  std::string HostSVRSProducao, HostSVRSHomologacao, HostPortalSVRS;

  std::string LerParamsRecurso() override;
  void Assign(const TWebServicesConf& DeWebServicesConf) override;
  // The common keys, then the hosts under the "MDFe" section.
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;
};

// The text of the service table for the three hosts.
std::string ServicosMDFe(const std::string& hostProducao, const std::string& hostHomologacao,
                         const std::string& hostPortal);

class TConfiguracoesMDFe : public TConfiguracoes {
 public:
  explicit TConfiguracoesMDFe(TMotorDFe* AOwner = nullptr);
  std::string ResourceName = "MDFeServicos";

  TGeralConfMDFe& Geral() { return static_cast<TGeralConfMDFe&>(TConfiguracoes::Geral()); }
  TArquivosConfMDFe& Arquivos() { return static_cast<TArquivosConfMDFe&>(TConfiguracoes::Arquivos()); }
  TWebServicesConfMDFe& WebServices() {
    return static_cast<TWebServicesConfMDFe&>(TConfiguracoes::WebServices());
  }

 protected:
  std::unique_ptr<TGeralConf> CriarGeralConf() override;
  std::unique_ptr<TWebServicesConf> CriarWebServicesConf() override;
  std::unique_ptr<TArquivosConf> CriarArquivosConf() override;
};

}  // namespace mdfe
