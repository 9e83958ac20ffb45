// The provider engine's municipal units hooked into the manager's rows. It names every unit, so it stands
// above them all and the descriptions and steps they share.
#include "nfse/provider/abrasf/Unidades.h"

#include "nfse/provider/abrasf/Ginfes.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"
#include "nfse/provider/core/ProviderManager.h"

#include <optional>

namespace nfse::provider::unidades {

namespace {

// Gives the manager's row named by the unit's provider class a factory of that unit, for any version.
template <const TDescricaoUnidade& Descricao>
void RegistrarUnidadePlana() {
  // The lambda captures nothing: Descricao is a template argument, so each unit gets a factory
  // type of its own with the description fixed at compile time, which needs a description at
  // namespace scope and not a local one. Registering builds no provider; that happens when the
  // factory is called with its owner. The factory receives no version, because the row's name
  // already settles it: "TNFSeProviderSaatri201" and "TNFSeProviderSaatri203" lead to two
  // descriptions. A unit's own NovoProvedor goes before the common v2 provider.
  TNFSeXProviderManager::RegistrarFabrica(Descricao.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    if (Descricao.NovoProvedor) return Descricao.NovoProvedor(o, Descricao);
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(&o, Descricao);
  });
}

}  // namespace

namespace {

// The units the tests and the older drivers name by provider and version (a unit whose version is
// none serves every version of its provider).
struct TUnidadePorCodigo {
  TnfseProvedor Provedor;
  std::optional<TVersaoNFSe> Versao;
  // A reference, not a copy: filling the table takes only the description's address, so it does
  // not matter whether the source file defining that description has been initialized yet.
  const TDescricaoUnidade& Descricao;
};

// The first matching row wins, so a row without a version must not stand before versioned rows of
// the same provider, or it would hide them. A provider listed by version serves just the versions
// listed: proSmarAPD answers to ve203 and ve204 and to no other.
const TUnidadePorCodigo kUnidadesPorCodigo[] = {
    {proFuturize, std::nullopt, kFuturize202},     {proSmarAPD, ve203, kSmarAPD203},
    {proSmarAPD, ve204, kSmarAPD204},             {proSaatri, ve201, kSaatri201},
    {proSaatri, ve203, kSaatri203},               {proSSInformatica, std::nullopt, kSSInformatica203},
    {proSH3, std::nullopt, kSH3200},              {proSisPMJP, std::nullopt, kSisPMJP202},
    {proVirtual, std::nullopt, kVirtual202},      {proPRODAUB, std::nullopt, kPRODAUB204},
    {proISSLegal, std::nullopt, kISSLegal203},    {proISSPortoVelho, std::nullopt, kISSPortoVelho200},
    {proISSVitoria, std::nullopt, kISSVitoria200}, {proISSe, std::nullopt, kISSe201},
    {proSysISS, std::nullopt, kSysISS202},
};

}  // namespace

// Works from the table alone, without the manager's rows, so it does not depend on
// RegistrarUnidades having run. It builds the common v2 provider directly and does not look at
// NovoProvedor; a unit that sets one gets it through its registered factory.
INFSeXProviderRef CriarUnidade(dfe::TMotorDFe& AOwner, TnfseProvedor Provedor, TVersaoNFSe Versao) {
  // For proSaatri with ve203, the ve201 row matches the provider but fails on the version, and the
  // next row yields kSaatri203. For proSH3 the version is not compared, so ve203 also yields
  // kSH3200.
  for (const auto& u : kUnidadesPorCodigo)
    if (u.Provedor == Provedor && (!u.Versao || *u.Versao == Versao))
      return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(&AOwner, u.Descricao);
  // An unlisted pair gives a default reference, not an exception, so the caller must test the
  // result before using it.
  return {};
}

// Registration happens when this is called, not during static initialization, so it must run
// before a provider is requested through these rows. A new v2 unit needs its line here even if
// kUnidadesPorCodigo lists it, since that table feeds only CriarUnidade.
void RegistrarUnidades() {
  RegistrarUnidadePlana<kFuturize202>();
  RegistrarUnidadePlana<kSmarAPD203>();
  RegistrarUnidadePlana<kSmarAPD204>();
  // Registered by a function of its own, not from a description named here.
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
  // One line per version, as each description carries its own provider class name; the two share
  // form, filter and writer settings and differ in the version they set.
  RegistrarUnidadePlana<kSaatri201>();
  RegistrarUnidadePlana<kSaatri203>();
  RegistrarUnidadePlana<kSSInformatica203>();
  RegistrarUnidadePlana<kSH3200>();
  RegistrarUnidadePlana<kSisPMJP202>();
  RegistrarUnidadePlana<kVirtual202>();
  RegistrarUnidadePlana<kPRODAUB204>();
  RegistrarUnidadePlana<kISSLegal203>();
  RegistrarUnidadePlana<kISSPortoVelho200>();
  RegistrarUnidadePlana<kISSVitoria200>();
  RegistrarUnidadePlana<kISSe201>();
  RegistrarUnidadePlana<kSysISS202>();
  // Brings in the v1 units too, so a single call to RegistrarUnidades covers both layouts.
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
  // The row name sits one level down, in Unidade, so this unit does not go through
  // RegistrarUnidadePlana. The factory hands the v1 provider the whole of kGeNFe, not just that
  // inner part.
  TNFSeXProviderManager::RegistrarFabrica(kGeNFe.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kGeNFe);
  });
  // From here on each unit registers itself through its own function; a new one takes effect only
  // once its call is added to this list.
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
