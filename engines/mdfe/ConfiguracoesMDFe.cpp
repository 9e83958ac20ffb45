/*
 * Builds the MDF-e branch of the configuration tree and moves its settings to and from an INI
 * file. Each settings class extends a common one: its Assign, GravarIni and LerIni run the base
 * version first and then handle the MDF-e fields. The web service settings also generate the
 * service address table as INI text from the three configured hosts. The file settings work out
 * the folders where manifests and events are stored.
 */
#include "engines/mdfe/ConfiguracoesMDFe.h"

#include "engines/core/comp/MemIniFile.h"

#include <filesystem>

namespace mdfe {

// "MDFe" names the INI section, which the settings classes reach through
// fpConfiguracoes.SessaoIni.
TConfiguracoesMDFe::TConfiguracoesMDFe(TMotorDFe* AOwner) : TConfiguracoes(AOwner, "MDFe") {}

// This and the two other Criar methods decide the concrete types that Geral(), WebServices() and
// Arquivos() static_cast to. Creating another type here would make those casts undefined
// behaviour.
std::unique_ptr<TGeralConf> TConfiguracoesMDFe::CriarGeralConf() { return std::make_unique<TGeralConfMDFe>(*this); }

std::unique_ptr<TWebServicesConf> TConfiguracoesMDFe::CriarWebServicesConf() {
  return std::make_unique<TWebServicesConfMDFe>(*this);
}

// Returns one section per state and environment that only points to a shared one, for example
// [MDFe_SP_P] with Usar=MDFe_SVRS_P, followed by the two shared sections with the addresses. P
// sections take the production host, H sections the homologation host.
std::string ServicosMDFe(const std::string& hostProducao, const std::string& hostHomologacao,
                         const std::string& hostPortal) {
  static constexpr const char* kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RS", "RR", "SC", "SP", "SE", "TO"};
  // v100 tells whether the service also gets a 1.00 key. MDFeRecepcaoSinc is listed under 3.00
  // only.
  struct Caminho {
    const char* servico;
    const char* caminho;
    bool v100;
  };
  static constexpr Caminho kCaminhos[] = {
      {"RecepcaoEvento", "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx", true},
      {"MDFeRecepcao", "/ws/mdferecepcao/MDFeRecepcao.asmx", true},
      {"MDFeRetRecepcao", "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx", true},
      {"MDFeConsultaProtocolo", "/ws/mdfeconsulta/MDFeConsulta.asmx", true},
      {"MDFeStatusServico", "/ws/mdfestatusservico/MDFeStatusServico.asmx", true},
      {"MDFeConsNaoEnc", "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx", true},
      {"MDFeDistDFeInt", "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx", true},
      {"MDFeRecepcaoSinc", "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx", false},
  };
  std::string ini;
  for (const char* amb : {"P", "H"})
    for (const char* uf : kUFs) ini += std::string("[MDFe_") + uf + "_" + amb + "]\nUsar=MDFe_SVRS_" + amb + "\n";
  for (const char* amb : {"P", "H"}) {
    const std::string& host = *amb == 'P' ? hostProducao : hostHomologacao;
    ini += std::string("[MDFe_SVRS_") + amb + "]\n";
    if (!host.empty())
      for (const Caminho& c : kCaminhos) {
        if (c.v100) ini += std::string(c.servico) + "_1.00=https://" + host + c.caminho + "\n";
        ini += std::string(c.servico) + "_3.00=https://" + host + c.caminho + "\n";
      }
    // There is a single portal host, so both environments receive the same QR code and
    // consultation addresses.
    if (!hostPortal.empty())
      ini += "URL-QRCode=https://" + hostPortal + "/mdfe/qrCode\nURL-ConsultaMDFe=https://" + hostPortal +
             "/MDFe/consulta\n";
  }
  return ini;
}

std::string TWebServicesConfMDFe::LerParamsRecurso() {
  return ServicosMDFe(HostSVRSProducao, HostSVRSHomologacao, HostPortalSVRS);
}

void TWebServicesConfMDFe::Assign(const TWebServicesConf& DeWebServicesConf) {
  TWebServicesConf::Assign(DeWebServicesConf);
  // A source of another settings class passes on just the common part; the hosts here then stay as
  // they were.
  if (const auto* m = dynamic_cast<const TWebServicesConfMDFe*>(&DeWebServicesConf)) {
    HostSVRSProducao = m->HostSVRSProducao;
    HostSVRSHomologacao = m->HostSVRSHomologacao;
    HostPortalSVRS = m->HostPortalSVRS;
  }
}

void TWebServicesConfMDFe::GravarIni(TMemIniFile& AIni) const {
  TWebServicesConf::GravarIni(AIni);
  AIni.WriteString("MDFe", "HostSVRSProducao", HostSVRSProducao);
  AIni.WriteString("MDFe", "HostSVRSHomologacao", HostSVRSHomologacao);
  AIni.WriteString("MDFe", "HostPortalSVRS", HostPortalSVRS);
}

// The current value serves as the default of each read, so a key absent from the file leaves the
// setting unchanged. The keys must match those of GravarIni.
void TWebServicesConfMDFe::LerIni(const TMemIniFile& AIni) {
  TWebServicesConf::LerIni(AIni);
  HostSVRSProducao = AIni.ReadString("MDFe", "HostSVRSProducao", HostSVRSProducao);
  HostSVRSHomologacao = AIni.ReadString("MDFe", "HostSVRSHomologacao", HostSVRSHomologacao);
  HostPortalSVRS = AIni.ReadString("MDFe", "HostPortalSVRS", HostPortalSVRS);
}

std::unique_ptr<TArquivosConf> TConfiguracoesMDFe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfMDFe>(*this);
}

void TGeralConfMDFe::Assign(const TGeralConf& DeGeralConf) {
  TGeralConf::Assign(DeGeralConf);
  if (const auto* m = dynamic_cast<const TGeralConfMDFe*>(&DeGeralConf)) VersaoDF = m->VersaoDF;
}

void TGeralConfMDFe::GravarIni(TMemIniFile& AIni) const {
  TGeralConf::GravarIni(AIni);
  // The version is stored by its position in TVersaoMDFe, so reordering that enum would change the
  // meaning of files already saved.
  AIni.WriteInteger(fpConfiguracoes.SessaoIni, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfMDFe::LerIni(const TMemIniFile& AIni) {
  TGeralConf::LerIni(AIni);
  VersaoDF = static_cast<TVersaoMDFe>(AIni.ReadInteger(fpConfiguracoes.SessaoIni, "VersaoDF", VersaoDF));
}

void TArquivosConfMDFe::Assign(const TArquivosConf& DeArquivosConf) {
  TArquivosConf::Assign(DeArquivosConf);
  if (const auto* m = dynamic_cast<const TArquivosConfMDFe*>(&DeArquivosConf)) {
    EmissaoPathMDFe = m->EmissaoPathMDFe;
    SalvarApenasMDFeProcessados = m->SalvarApenasMDFeProcessados;
    NormatizarMunicipios = m->NormatizarMunicipios;
    PathMDFe = m->PathMDFe;
    PathEvento = m->PathEvento;
    PathArquivoMunicipios = m->PathArquivoMunicipios;
  }
}

void TArquivosConfMDFe::GravarIni(TMemIniFile& AIni) const {
  TArquivosConf::GravarIni(AIni);
  const std::string& s = fpConfiguracoes.SessaoIni;
  AIni.WriteBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  AIni.WriteBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  AIni.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  AIni.WriteString(s, "PathMDFe", PathMDFe);
  AIni.WriteString(s, "PathEvento", PathEvento);
  AIni.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

// As with the hosts, a missing key keeps the present value, so a partial file can be loaded over
// existing settings.
void TArquivosConfMDFe::LerIni(const TMemIniFile& AIni) {
  TArquivosConf::LerIni(AIni);
  const std::string& s = fpConfiguracoes.SessaoIni;
  SalvarApenasMDFeProcessados = AIni.ReadBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  EmissaoPathMDFe = AIni.ReadBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  NormatizarMunicipios = AIni.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathMDFe = AIni.ReadString(s, "PathMDFe", PathMDFe);
  PathEvento = AIni.ReadString(s, "PathEvento", PathEvento);
  PathArquivoMunicipios = AIni.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

std::string TArquivosConfMDFe::GetPathMDFe(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return GetPath(PathMDFe, "MDFe", CNPJ, IE, Data, "MDFe");
}

std::string TArquivosConfMDFe::GetPathEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& CNPJ,
                                             const std::string& IE, dfe::TDateTime Data) {
  // The date comes last in this method's parameters but before the folder name in GetPath, so the
  // arguments aren't passed in the order received.
  std::string dir = GetPath(PathEvento, "Evento", CNPJ, IE, Data);
  if (AdicionarLiteral) {
    const std::string desc = dfeConversao::TpEventoToDescStr(tipoEvento);
    // Adds a slash only where one is needed: "/ev" and "/ev/" both lead to "/ev/" plus the
    // description, and an empty dir gives the description alone, not a path from the root.
    if (!desc.empty()) dir += (dir.empty() || dir.back() == '/' ? "" : "/") + desc;
  }
  // The error_code overload doesn't throw. If the folder can't be created the path is returned all
  // the same, and the failure shows when a file is written there.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace mdfe
