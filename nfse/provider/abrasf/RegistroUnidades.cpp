// The provider engine's municipal units hooked into the manager's rows. It names every unit, so it stands
// above them all and the descriptions and steps they share.
#include "nfse/provider/abrasf/Unidades.h"

#include "nfse/provider/abrasf/Ginfes.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"
#include "nfse/provider/core/ProviderManager.h"

namespace nfse::provider::unidades {

namespace {

// Gives the manager's row named by the unit's provider class a factory of that unit, for any version.
template <const TDescricaoUnidade& Descricao>
void RegistrarUnidadePlana() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(Descricao.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    if (Descricao.NovoProvedor) return Descricao.NovoProvedor(o, Descricao);
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(&o, Descricao);
  });
}

}  // namespace

IZIRoNFSeXProviderRef CriarUnidade(dfe::TZIRoDFe& AOwner, TnfseProvedor Provedor, TVersaoNFSe Versao) {
  const TDescricaoUnidade* d = nullptr;
  if (Provedor == proFuturize) d = &kFuturize202;
  if (Provedor == proSmarAPD && Versao == ve203) d = &kSmarAPD203;
  if (Provedor == proSmarAPD && Versao == ve204) d = &kSmarAPD204;
  if (Provedor == proSaatri && Versao == ve201) d = &kSaatri201;
  if (Provedor == proSaatri && Versao == ve203) d = &kSaatri203;
  if (Provedor == proSSInformatica) d = &kSSInformatica203;
  if (Provedor == proSH3) d = &kSH3200;
  if (Provedor == proSisPMJP) d = &kSisPMJP202;
  if (Provedor == proVirtual) d = &kVirtual202;
  if (Provedor == proPRODAUB) d = &kPRODAUB204;
  if (Provedor == proISSLegal) d = &kISSLegal203;
  if (Provedor == proISSPortoVelho) d = &kISSPortoVelho200;
  if (Provedor == proISSVitoria) d = &kISSVitoria200;
  if (Provedor == proISSe) d = &kISSe201;
  if (Provedor == proSysISS) d = &kSysISS202;
  if (!d) return {};
  return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(&AOwner, *d);
}

void RegistrarUnidades() {
  using M = TZIRoNFSeXProviderManager;
  M::RegistrarFabrica(kFuturize202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proFuturize, ve202); });
  M::RegistrarFabrica(kSmarAPD203.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSmarAPD, ve203); });
  M::RegistrarFabrica(kSmarAPD204.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSmarAPD, ve204); });
  RegistrarGinfes();
  RegistrarUnidadePlana<kADPM203>();
  RegistrarUnidadePlana<kAdm201>();
  RegistrarUnidadePlana<kAEG202>();
  RegistrarUnidadePlana<kDigifred200>();
  RegistrarUnidadePlana<kElmar202>();
  RegistrarUnidadePlana<keReceita202>();
  RegistrarUnidadePlana<kGestaoISS202>();
  RegistrarUnidadePlana<kISSCamacari201>();
  RegistrarUnidadePlana<kGovDigital200>();
  RegistrarUnidadePlana<kGovDigital201>();
  RegistrarUnidadePlana<kCitta203>();
  RegistrarUnidadePlana<kDeISS203>();
  RegistrarUnidadePlana<kDesenvolve203>();
  RegistrarUnidadePlana<kEtherium203>();
  RegistrarUnidadePlana<kEtherium204>();
  RegistrarUnidadePlana<kFiorilli200>();
  RegistrarUnidadePlana<kFisco203>();
  RegistrarUnidadePlana<kGiss204>();
  RegistrarUnidadePlana<kCoplan201>();
  RegistrarUnidadePlana<kABase201>();
  RegistrarUnidadePlana<kActcon201>();
  RegistrarUnidadePlana<kActcon202>();
  RegistrarUnidadePlana<kAsten202>();
  RegistrarUnidadePlana<kiiBrasil204>();
  RegistrarUnidadePlana<kIsaneto203>();
  RegistrarUnidadePlana<kfintelISS200>();
  RegistrarUnidadePlana<kfintelISS202>();
  RegistrarUnidadePlana<kEloTech203>();
  RegistrarUnidadePlana<kDataSmart202>();
  RegistrarUnidadePlana<kCenti202>();
  RegistrarUnidadePlana<kISSDigital200>();
  RegistrarUnidadePlana<kISSNet204>();
  RegistrarUnidadePlana<kISSGoiania200>();
  RegistrarUnidadePlana<kISSJoinville204>();
  RegistrarUnidadePlana<kLink3200>();
  RegistrarUnidadePlana<kMitra200>();
  RegistrarUnidadePlana<kMegaSoft200>();
  RegistrarUnidadePlana<kTributus204>();
  RegistrarUnidadePlana<kTiplan203>();
  RegistrarUnidadePlana<kBetha202>();
  RegistrarUnidadePlana<kDSF200>();
  RegistrarUnidadePlana<kDSF203>();
  RegistrarUnidadePlana<kAbaco204>();
  RegistrarUnidadePlana<kDBSeller204>();
  RegistrarUnidadePlana<kSilTecnologia203>();
  RegistrarUnidadePlana<kSimplISS203>();
  RegistrarUnidadePlana<kWebISS202>();
  RegistrarUnidadePlana<kPronim202>();
  RegistrarUnidadePlana<kPronim203>();
  RegistrarUnidadePlana<kRLZ203>();
  RegistrarUnidadePlana<kEL204>();
  M::RegistrarFabrica(kSaatri201.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSaatri, ve201); });
  M::RegistrarFabrica(kSaatri203.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSaatri, ve203); });
  M::RegistrarFabrica(kSSInformatica203.Provedor,
                      [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSSInformatica, ve203); });
  M::RegistrarFabrica(kSH3200.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSH3, ve200); });
  M::RegistrarFabrica(kSisPMJP202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSisPMJP, ve202); });
  M::RegistrarFabrica(kVirtual202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proVirtual, ve202); });
  M::RegistrarFabrica(kPRODAUB204.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proPRODAUB, ve204); });
  M::RegistrarFabrica(kISSLegal203.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSLegal, ve203); });
  M::RegistrarFabrica(kISSPortoVelho200.Provedor,
                      [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSPortoVelho, ve200); });
  M::RegistrarFabrica(kISSVitoria200.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSVitoria, ve200); });
  M::RegistrarFabrica(kISSe201.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSe, ve201); });
  M::RegistrarFabrica(kSysISS202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSysISS, ve202); });
  RegistrarUnidadesV1();
  RegistrarUnidadePlana<kPublicSoft203>();
  RegistrarUnidadePlana<kTecnos201>();
  RegistrarUnidadePlana<kSigCorp203>();
  RegistrarUnidadePlana<kSigCorp204>();
  RegistrarUnidadePlana<kSigep200>();
  RegistrarUnidadePlana<kTcheInfo204>();
  RegistrarUnidadePlana<kModernizacaoPublica202>();
  RegistrarUnidadePlana<kLibre204>();
  RegistrarUnidadePlana<kSystemPro201>();
  RegistrarUnidadePlana<kSintese204>();
  RegistrarUnidadePlana<kSudoeste202>();
  RegistrarUnidadePlana<kSistemas4R200>();
  RegistrarUnidadePlana<kInfisc201>();
  RegistrarUnidadePlana<kInfisc203>();
  RegistrarUnidadePlana<kIPM204>();
  RegistrarUnidadePlana<kSiapSistemas203>();
  RegistrarUnidadePlana<kVersaTecnologia200>();
  RegistrarUnidadePlana<kVersaTecnologia201>();
  RegistrarUnidadePlana<kVersaTecnologia202>();
  RegistrarUnidadePlana<kProdata201>();
  RegistrarUnidadePlana<kSiapNet200>();
  RegistrarUnidadePlana<kNEAInformatica200>();
  RegistrarUnidadePlana<kSiam200>();
  RegistrarUnidadePlana<kNotaInteligente200>();
  RegistrarUnidadePlana<kSafeWeb200>();
}

void RegistrarUnidadesV1() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kGeNFe.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kGeNFe);
  });
  RegistrarCIGA();
  RegistrarBHISS();
  RegistrarDBSeller();
  RegistrarFISSLex();
  RegistrarGovBr();
  RegistrarHorus();
  RegistrarISSCuritiba();
  RegistrarISSIntel();
  RegistrarISSNatal();
  RegistrarISSRecifeERio();
  RegistrarISSSalvador();
  RegistrarLexsom();
  RegistrarMetropolisWeb();
  RegistrarThema();
  RegistrarSpeedGov();
  RegistrarTinus();
  RegistrarDSF();
  RegistrarAbaco();
  RegistrarSilTecnologia();
  RegistrarTiplan();
  RegistrarSimplISS();
  RegistrarBetha();
  RegistrarPronim();
  RegistrarPublica();
  RegistrarISSNet();
  RegistrarWebISS();
  RegistrarISSSJP();
  RegistrarISSFortaleza();
  RegistrarNFSeBrasil();
}

}  // namespace nfse::provider::unidades
