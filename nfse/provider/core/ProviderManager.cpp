#include "nfse/provider/core/ProviderManager.h"

#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace nfse::provider {

namespace {

#define Versoes(...) Versoes(__VA_ARGS__)
constexpr std::array kTabela{
    TLinhaProvedor{proPadraoNacional, Versoes(), "TZIRoNFSeProviderPadraoNacional", bpPadraoNacional, nullptr},
    TLinhaProvedor{proAbaco, Versoes(ve100), "TZIRoNFSeProviderAbaco", bpAbrasfV1, nullptr},
    TLinhaProvedor{proAbaco, Versoes(ve101), "TZIRoNFSeProviderAbaco101", bpAbrasfV1, nullptr},
    TLinhaProvedor{proAbaco, Versoes(ve204), "TZIRoNFSeProviderAbaco204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proABase, Versoes(), "TZIRoNFSeProviderABase201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proActcon, Versoes(ve201), "TZIRoNFSeProviderActcon201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proActcon, Versoes(ve202), "TZIRoNFSeProviderActcon202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proAdm, Versoes(), "TZIRoNFSeProviderAdm201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proADPM, Versoes(), "TZIRoNFSeProviderADPM203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proAEG, Versoes(), "TZIRoNFSeProviderAEG202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proAgili, Versoes(), "TZIRoNFSeProviderAgili", bpProprio, nullptr},
    TLinhaProvedor{proAssessorPublico, Versoes(), "TZIRoNFSeProviderAssessorPublico", bpProprio, nullptr},
    TLinhaProvedor{proAsten, Versoes(), "TZIRoNFSeProviderAsten202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proBauhaus, Versoes(), "TZIRoNFSeProviderBauhaus", bpProprio, nullptr},
    TLinhaProvedor{proBetha, Versoes(ve100), "TZIRoNFSeProviderBetha", bpAbrasfV1, nullptr},
    TLinhaProvedor{proBetha, Versoes(ve202), "TZIRoNFSeProviderBetha202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proBHISS, Versoes(), "TZIRoNFSeProviderBHISS", bpAbrasfV1, nullptr},
    TLinhaProvedor{proCenti, Versoes(), "TZIRoNFSeProviderCenti202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proCIGA, Versoes(), "TZIRoNFSeProviderCIGA", bpAbrasfV1, nullptr},
    TLinhaProvedor{proCitta, Versoes(), "TZIRoNFSeProviderCitta203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proConam, Versoes(), "TZIRoNFSeProviderConam", bpProprio, nullptr},
    TLinhaProvedor{proContass, Versoes(), "TZIRoNFSeProviderContass", bpAbrasfV1, nullptr},
    TLinhaProvedor{proCoplan, Versoes(), "TZIRoNFSeProviderCoplan201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proCTA, Versoes(), "TZIRoNFSeProviderCTA200", bpProprio, nullptr},
    TLinhaProvedor{proCTAConsult, Versoes(), "TZIRoNFSeProviderCTAConsult", bpProprio, nullptr},
    TLinhaProvedor{proDataSmart, Versoes(), "TZIRoNFSeProviderDataSmart202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proDBSeller, Versoes(ve100), "TZIRoNFSeProviderDBSeller", bpAbrasfV1, nullptr},
    TLinhaProvedor{proDBSeller, Versoes(ve204), "TZIRoNFSeProviderDBSeller204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proDeISS, Versoes(), "TZIRoNFSeProviderDeISS203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proDesenvolve, Versoes(), "TZIRoNFSeProviderDesenvolve203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proDigifred, Versoes(), "TZIRoNFSeProviderDigifred200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proDSF, Versoes(ve100), "TZIRoNFSeProviderDSF", bpAbrasfV1, nullptr},
    TLinhaProvedor{proDSF, Versoes(ve200), "TZIRoNFSeProviderDSF200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proDSF, Versoes(ve203), "TZIRoNFSeProviderDSF203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proeGoverneISS, Versoes(), "TZIRoNFSeProvidereGoverneISS", bpProprio, nullptr},
    TLinhaProvedor{proeISS, Versoes(), "TZIRoNFSeProvidereISS", bpProprio, nullptr},
    TLinhaProvedor{proEL, Versoes(ve100), "TZIRoNFSeProviderEL", bpProprio, nullptr},
    TLinhaProvedor{proEL, Versoes(ve204), "TZIRoNFSeProviderEL204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proElmar, Versoes(), "TZIRoNFSeProviderElmar202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proEloTech, Versoes(), "TZIRoNFSeProviderEloTech203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proEquiplano, Versoes(), "TZIRoNFSeProviderEquiplano", bpProprio, nullptr},
    TLinhaProvedor{proeReceita, Versoes(), "TZIRoNFSeProvidereReceita202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proEtherium, Versoes(ve203), "TZIRoNFSeProviderEtherium203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proEtherium, Versoes(ve204), "TZIRoNFSeProviderEtherium204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proFacundo, Versoes(), "TZIRoNFSeProviderFacundo", bpProprio, nullptr},
    TLinhaProvedor{proFGMaiss, Versoes(), "TZIRoNFSeProviderFGMaiss", bpProprio, nullptr},
    TLinhaProvedor{profintelISS, Versoes(ve200), "TZIRoNFSeProviderfintelISS200", bpAbrasfV2, nullptr},
    TLinhaProvedor{profintelISS, Versoes(ve202), "TZIRoNFSeProviderfintelISS202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proFiorilli, Versoes(), "TZIRoNFSeProviderFiorilli200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proFisco, Versoes(), "TZIRoNFSeProviderFisco203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proFISSLex, Versoes(), "TZIRoNFSeProviderFISSLex", bpAbrasfV1, nullptr},
    TLinhaProvedor{proFuturize, Versoes(), "TZIRoNFSeProviderFuturize202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proGeisWeb, Versoes(), "TZIRoNFSeProviderGeisWeb", bpProprio, nullptr},
    TLinhaProvedor{progeNFe, Versoes(), "TZIRoNFSeProvidergeNFe", bpAbrasfV1, nullptr},
    TLinhaProvedor{proGestaoISS, Versoes(), "TZIRoNFSeProviderGestaoISS202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proGiap, Versoes(), "TZIRoNFSeProviderGiap", bpProprio, nullptr},
    TLinhaProvedor{proGinfes, Versoes(), "TZIRoNFSeProviderGinfes", bpAbrasfV1, nullptr},
    TLinhaProvedor{proGiss, Versoes(), "TZIRoNFSeProviderGiss204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proGovBR, Versoes(), "TZIRoNFSeProviderGovBr", bpAbrasfV1, nullptr},
    TLinhaProvedor{proGovDigital, Versoes(ve200), "TZIRoNFSeProviderGovDigital200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proGovDigital, Versoes(ve201), "TZIRoNFSeProviderGovDigital201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proGoverna, Versoes(), "TZIRoNFSeProviderGoverna", bpProprio, nullptr},
    TLinhaProvedor{proHorus, Versoes(), "TZIRoNFSeProviderHorus", bpAbrasfV1, nullptr},
    TLinhaProvedor{proiiBrasil, Versoes(), "TZIRoNFSeProvideriiBrasil204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proInfisc, Versoes(ve100), "TZIRoNFSeProviderInfisc", bpProprio, nullptr},
    TLinhaProvedor{proInfisc, Versoes(ve101), "TZIRoNFSeProviderInfisc101", bpProprio, nullptr},
    TLinhaProvedor{proInfisc, Versoes(ve201), "TZIRoNFSeProviderInfisc201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proInfisc, Versoes(ve203), "TZIRoNFSeProviderInfisc203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proIntertec, Versoes(), "TZIRoNFSeProviderIntertec", bpProprio, nullptr},
    TLinhaProvedor{proIPM, Versoes(ve100), "TZIRoNFSeProviderIPM", bpProprio, nullptr},
    TLinhaProvedor{proIPM, Versoes(ve101), "TZIRoNFSeProviderIPM101", bpProprio, nullptr},
    TLinhaProvedor{proIPM, Versoes(ve204), "TZIRoNFSeProviderIPM204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proIsaneto, Versoes(), "TZIRoNFSeProviderIsaneto203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSBarueri, Versoes(), "TZIRoNFSeProviderISSBarueri", bpProprio, nullptr},
    TLinhaProvedor{proISSCamacari, Versoes(), "TZIRoNFSeProviderISSCamacari201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSCambe, Versoes(), "TZIRoNFSeProviderISSCambe", bpProprio, nullptr},
    TLinhaProvedor{proISSCuritiba, Versoes(), "TZIRoNFSeProviderISSCuritiba", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSDigital, Versoes(), "TZIRoNFSeProviderISSDigital200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSDSF, Versoes(), "TZIRoNFSeProviderISSDSF", bpProprio, nullptr},
    TLinhaProvedor{proISSe, Versoes(), "TZIRoNFSeProviderISSe201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSFortaleza, Versoes(), "TZIRoNFSeProviderISSFortaleza", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSGoiania, Versoes(), "TZIRoNFSeProviderISSGoiania200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSIntel, Versoes(), "TZIRoNFSeProviderISSIntel", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSJoinville, Versoes(), "TZIRoNFSeProviderISSJoinville204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSLegal, Versoes(), "TZIRoNFSeProviderISSLegal203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSLencois, Versoes(), "TZIRoNFSeProviderISSLencois", bpProprio, nullptr},
    TLinhaProvedor{proISSNatal, Versoes(), "TZIRoNFSeProviderISSNatal", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSNet, Versoes(ve100), "TZIRoNFSeProviderISSNet", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSNet, Versoes(ve204), "TZIRoNFSeProviderISSNet204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSPortoVelho, Versoes(), "TZIRoNFSeProviderISSPortoVelho200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proISSRecife, Versoes(), "TZIRoNFSeProviderISSRecife", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSRio, Versoes(), "TZIRoNFSeProviderISSRio", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSSalvador, Versoes(), "TZIRoNFSeProviderISSSalvador", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSSaoPaulo, Versoes(), "TZIRoNFSeProviderISSSaoPaulo", bpProprio, nullptr},
    TLinhaProvedor{proISSSJP, Versoes(), "TZIRoNFSeProviderISSSJP", bpAbrasfV1, nullptr},
    TLinhaProvedor{proISSVitoria, Versoes(), "TZIRoNFSeProviderISSVitoria200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proLexsom, Versoes(), "TZIRoNFSeProviderLexsom", bpAbrasfV1, nullptr},
    TLinhaProvedor{proLibre, Versoes(), "TZIRoNFSeProviderLibre204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proLink3, Versoes(), "TZIRoNFSeProviderLink3200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proMegaSoft, Versoes(), "TZIRoNFSeProviderMegaSoft200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proMetropolisWeb, Versoes(), "TZIRoNFSeProviderMetropolisWeb", bpAbrasfV1, nullptr},
    TLinhaProvedor{proMitra, Versoes(), "TZIRoNFSeProviderMitra200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proModernizacaoPublica, Versoes(), "TZIRoNFSeProviderModernizacaoPublica202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proNEAInformatica, Versoes(), "TZIRoNFSeProviderNEAInformatica200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proNFSeBrasil, Versoes(), "TZIRoNFSeProviderNFSeBrasil", bpAbrasfV1, nullptr},
    TLinhaProvedor{proNotaInteligente, Versoes(), "TZIRoNFSeProviderNotaInteligente200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proPrescon, Versoes(), "TZIRoNFSeProviderPrescon", bpProprio, nullptr},
    TLinhaProvedor{proPriMax, Versoes(), "TZIRoNFSeProviderPriMax", bpProprio, nullptr},
    TLinhaProvedor{proProdata, Versoes(), "TZIRoNFSeProviderProdata201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proPRODAUB, Versoes(), "TZIRoNFSeProviderPRODAUB204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proPronim, Versoes(ve100), "TZIRoNFSeProviderPronim", bpAbrasfV1, nullptr},
    TLinhaProvedor{proPronim, Versoes(ve202), "TZIRoNFSeProviderPronim202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proPronim, Versoes(ve203), "TZIRoNFSeProviderPronim203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proPublica, Versoes(), "TZIRoNFSeProviderPublica", bpAbrasfV1, nullptr},
    TLinhaProvedor{proPublicSoft, Versoes(), "TZIRoNFSeProviderPublicSoft203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proRLZ, Versoes(ve100), "TZIRoNFSeProviderRLZ", bpProprio, nullptr},
    TLinhaProvedor{proRLZ, Versoes(ve203), "TZIRoNFSeProviderRLZ203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSam, Versoes(), "TZIRoNFSeProviderSam", bpProprio, nullptr},
    TLinhaProvedor{proSaatri, Versoes(ve201), "TZIRoNFSeProviderSaatri201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSaatri, Versoes(ve203), "TZIRoNFSeProviderSaatri203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSafeWeb, Versoes(), "TZIRoNFSeProviderSafeWeb200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSH3, Versoes(), "TZIRoNFSeProviderSH3200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSiam, Versoes(), "TZIRoNFSeProviderSiam200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSiapNet, Versoes(), "TZIRoNFSeProviderSiapNet200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSiappa, Versoes(), "TZIRoNFSeProviderSiappa", bpProprio, nullptr},
    TLinhaProvedor{proSiapSistemas, Versoes(), "TZIRoNFSeProviderSiapSistemas203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSiat, Versoes(), "TZIRoNFSeProviderSiat", bpProprio, nullptr},
    TLinhaProvedor{proSigCorp, Versoes(ve203), "TZIRoNFSeProviderSigCorp203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSigCorp, Versoes(ve204), "TZIRoNFSeProviderSigCorp204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSigep, Versoes(), "TZIRoNFSeProviderSigep200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSigISS, Versoes(ve100), "TZIRoNFSeProviderSigISS", bpProprio, nullptr},
    TLinhaProvedor{proSigISS, Versoes(ve101), "TZIRoNFSeProviderSigISS101", bpProprio, nullptr},
    TLinhaProvedor{proSigISS, Versoes(ve103), "TZIRoNFSeProviderSigISS103", bpProprio, nullptr},
    TLinhaProvedor{proSigISSWeb, Versoes(), "TZIRoNFSeProviderSigISSWeb", bpProprio, nullptr},
    TLinhaProvedor{proSilTecnologia, Versoes(ve100), "TZIRoNFSeProviderSilTecnologia", bpAbrasfV1, nullptr},
    TLinhaProvedor{proSilTecnologia, Versoes(ve203), "TZIRoNFSeProviderSilTecnologia203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSimple, Versoes(), "TZIRoNFSeProviderSimple", bpProprio, nullptr},
    TLinhaProvedor{proSimplISS, Versoes(ve100), "TZIRoNFSeProviderSimplISS", bpAbrasfV1, nullptr},
    TLinhaProvedor{proSimplISS, Versoes(ve203), "TZIRoNFSeProviderSimplISS203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSintese, Versoes(), "TZIRoNFSeProviderSintese204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSisPMJP, Versoes(), "TZIRoNFSeProviderSisPMJP202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSistemas4R, Versoes(), "TZIRoNFSeProvider4R200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSmarAPD, Versoes(ve100), "TZIRoNFSeProviderSmarAPD", bpProprio, nullptr},
    TLinhaProvedor{proSmarAPD, Versoes(ve203), "TZIRoNFSeProviderSmarAPD203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSmarAPD, Versoes(ve204), "TZIRoNFSeProviderSmarAPD204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSoftPlan, Versoes(), "TZIRoNFSeProviderSoftPlan", bpProprio, nullptr},
    TLinhaProvedor{proSpeedGov, Versoes(), "TZIRoNFSeProviderSpeedGov", bpAbrasfV1, nullptr},
    TLinhaProvedor{proSSInformatica, Versoes(), "TZIRoNFSeProviderSSInformatica203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSudoeste, Versoes(), "TZIRoNFSeProviderSudoeste202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSysISS, Versoes(), "TZIRoNFSeProviderSysISS202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proSystemPro, Versoes(), "TZIRoNFSeProviderSystemPro201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proTcheInfo, Versoes(), "TZIRoNFSeProviderTcheInfo204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proTecnos, Versoes(), "TZIRoNFSeProviderTecnos201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proThema, Versoes(), "TZIRoNFSeProviderThema", bpAbrasfV1, nullptr},
    TLinhaProvedor{proTinus, Versoes(ve100, ve101), "TZIRoNFSeProviderTinus", bpAbrasfV1, nullptr},
    TLinhaProvedor{proTinus, Versoes(ve102), "TZIRoNFSeProviderTinus102", bpAbrasfV1, nullptr},
    TLinhaProvedor{proTiplan, Versoes(ve100), "TZIRoNFSeProviderTiplan", bpAbrasfV1, nullptr},
    TLinhaProvedor{proTiplan, Versoes(ve203), "TZIRoNFSeProviderTiplan203", bpAbrasfV2, nullptr},
    TLinhaProvedor{proTributus, Versoes(), "TZIRoNFSeProviderTributus204", bpAbrasfV2, nullptr},
    TLinhaProvedor{proVersaTecnologia, Versoes(ve200), "TZIRoNFSeProviderVersaTecnologia200", bpAbrasfV2, nullptr},
    TLinhaProvedor{proVersaTecnologia, Versoes(ve201), "TZIRoNFSeProviderVersaTecnologia201", bpAbrasfV2, nullptr},
    TLinhaProvedor{proVersaTecnologia, Versoes(ve202), "TZIRoNFSeProviderVersaTecnologia202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proVirtual, Versoes(), "TZIRoNFSeProviderVirtual202", bpAbrasfV2, nullptr},
    TLinhaProvedor{proWebFisco, Versoes(), "TZIRoNFSeProviderWebFisco", bpProprio, nullptr},
    TLinhaProvedor{proWebISS, Versoes(ve100), "TZIRoNFSeProviderWebISS", bpAbrasfV1, nullptr},
    TLinhaProvedor{proWebISS, Versoes(ve202), "TZIRoNFSeProviderWebISS202", bpAbrasfV2, nullptr},
};

struct Registradas {
  std::mutex trava;
  std::map<std::string, TFabricaProvedor, std::less<>> fabricas;
};
Registradas& Registro() {
  static Registradas r;
  return r;
}

}  // namespace

void TZIRoNFSeXProviderManager::RegistrarFabrica(std::string_view Classe, TFabricaProvedor Fabrica) {
  bool existe = false;
  for (const auto& linha : kTabela) existe = existe || Classe == linha.Classe;
  if (!existe) throw std::invalid_argument("Classe de provedor desconhecida: " + std::string(Classe));
  auto& r = Registro();
  std::lock_guard<std::mutex> g(r.trava);
  r.fabricas[std::string(Classe)] = Fabrica;
}

std::span<const TLinhaProvedor> TZIRoNFSeXProviderManager::Tabela() { return kTabela; }

const TLinhaProvedor* TZIRoNFSeXProviderManager::Linha(TnfseProvedor Provedor, TVersaoNFSe Versao) {
  if (Provedor == proNenhum) return nullptr;
  for (const auto& linha : kTabela)
    if (linha.Provedor == Provedor && linha.Serve(Versao)) return &linha;
  return nullptr;
}

IZIRoNFSeXProviderRef TZIRoNFSeXProviderManager::GetProvider(dfe::TZIRoDFe& AOwner, TnfseProvedor Provedor,
                                                            TVersaoNFSe Versao) {
  const TLinhaProvedor* linha = Linha(Provedor, Versao);
  if (linha == nullptr) return {};
  TFabricaProvedor fabrica = linha->Fabrica;
  if (!fabrica) {
    auto& r = Registro();
    std::lock_guard<std::mutex> g(r.trava);
    const auto i = r.fabricas.find(linha->Classe);
    if (i != r.fabricas.end()) fabrica = i->second;
  }
  return fabrica ? fabrica(AOwner) : IZIRoNFSeXProviderRef{};
}

}  // namespace nfse::provider
