#include "nfse/classic/ProvedorTracos.h"

#include <array>
#include <initializer_list>

namespace nfse::classic {

namespace {

using Tabela = std::array<ProvedorTracos, kQuantidadeProvedores>;
using Lista = std::initializer_list<TnfseProvedor>;

constexpr void Marca(Tabela& t, Lista provedores, bool ProvedorTracos::*campo) {
  for (TnfseProvedor p : provedores) t[p].*campo = true;
}
template <class V>
constexpr void Poe(Tabela& t, Lista provedores, V ProvedorTracos::*campo, V valor) {
  for (TnfseProvedor p : provedores) t[p].*campo = valor;
}

constexpr void Familias(Tabela& t) {
  Poe(t,
      {proTiplan, proISSNet, proWebISS, proGINFES, proProdemge, proAbaco, proBetha, proISSIntel, proGovBR, proRecife,
       proSimplISS, proThema, proRJ, proPublica, proFISSLex, proIssCuritiba, proBHISS, proNatal, proSpeedGov,
       proPronim, proActcon, proSalvador, proDBSeller, proLexsom, proABRASFv1, proTinus, proSJP, proCIGA,
       proMetropolisWeb, proSilTecnologia, proDSFSJC, progeNFe, proSmarAPDv1, proNFSeBrasil},
      &ProvedorTracos::layout, loABRASFv1);
  Poe(t,
      {proiiBrasilv2, proWebISSv2, profintelISS, proDigifred, proSaatri, proGoiania, proISSDigital, proISSe, pro4R,
       proGovDigital, proFiorilli, proCoplan, proProdata, proVirtual, proPVH, proLink3, proVitoria, proMitra,
       ProTecnos, proSisPMJP, proSystemPro, proABRASFv2, proEReceita, proNEAInformatica, proNotaInteligente,
       proPronimv2, proABase, proVersaTecnologia, proSiam, proBethav2, proActconv2, proFriburgo, proSmarAPDABRASF,
       proActconv201, proActconv202, proActconv204, proSigep, proSafeWeb, proSH3, proSIAPNet, proBelford,
       proISSJoinville, proAsten, proELv2, proTiplanv2, proGiss, proDeISS, proTcheInfov2, proDataSmart,
       proDesenvolve, proCenti, proRLZ, proSigCorp, proElotech, proSimplISSv2, proMegaSoft, proModernizacaoPublica,
       proFuturize, proAEG, proSiapSistemas, proDSFv2, proAdm, proSmarAPDv23, proAbacov2},
      &ProvedorTracos::layout, loABRASFv2);
  Poe(t, {proEgoverneISS}, &ProvedorTracos::layout, loEGoverneISS);
  Poe(t, {proEL}, &ProvedorTracos::layout, loEL);
  Poe(t, {proEquiplano}, &ProvedorTracos::layout, loEquiplano);
  Poe(t, {proInfisc, proInfiscv11}, &ProvedorTracos::layout, loInfisc);
  Poe(t, {proIssDSF, proCTA}, &ProvedorTracos::layout, loISSDSF);
  Poe(t, {proGoverna}, &ProvedorTracos::layout, loGoverna);
  Poe(t, {proSP, proNotaBlu}, &ProvedorTracos::layout, loSP);
  Poe(t, {proCONAM}, &ProvedorTracos::layout, loCONAM);
  Poe(t, {proAgili, proAgiliv2}, &ProvedorTracos::layout, loAgili);
  Poe(t, {proSMARAPD}, &ProvedorTracos::layout, loSMARAPD);
  Poe(t, {proIPM}, &ProvedorTracos::layout, loIPM);
  Poe(t, {proGiap}, &ProvedorTracos::layout, loGiap);
  Poe(t, {proAssessorPublico}, &ProvedorTracos::layout, loAssessorPublico);
  Poe(t, {proSigIss}, &ProvedorTracos::layout, loSigIss);
  Poe(t, {proWebFisco}, &ProvedorTracos::layout, loWebFisco);
  Poe(t, {proLencois}, &ProvedorTracos::layout, loLencois);
  Poe(t, {proSiat}, &ProvedorTracos::layout, loSiat);
  Poe(t, {proGeisWeb}, &ProvedorTracos::layout, loGeisWeb);

  // The version family does not follow the layout: every ABRASF v2 system but iiBrasil is 2.00, and a
  // few of the other layouts are 1.10 or 2.00.
  for (ProvedorTracos& r : t)
    if (r.layout == loABRASFv2) r.versao = ve200;
  Poe(t, {proiiBrasilv2}, &ProvedorTracos::versao, ve100);
  Poe(t, {proNFSeBrasil, proAgiliv2, proGiap}, &ProvedorTracos::versao, ve200);
  Poe(t, {proInfiscv11, proLencois}, &ProvedorTracos::versao, ve110);
}

constexpr void Conversoes(Tabela& t) {
  Poe(t, {proAbaco}, &ProvedorTracos::itemLista, FormaItemLista::Inteiro);
  Poe(t, {proRJ, proSisPMJP}, &ProvedorTracos::itemLista, FormaItemLista::QuatroDigitos);
  Poe(t, {proBHISS, ProTecnos}, &ProvedorTracos::itemLista, FormaItemLista::PontoSemZero);
  Marca(t, {proMegaSoft}, &ProvedorTracos::itemDoCodigoTributacao);
  Poe(t, {proCenti}, &ProvedorTracos::leituraIssRetido, LeituraIssRetido::Centi);
  Poe(t, {proAdm}, &ProvedorTracos::leituraIssRetido, LeituraIssRetido::Adm);
  Poe(t, {proNFSeBrasil, proSigCorp, proMegaSoft}, &ProvedorTracos::limpezaRetorno, LimpezaRetorno::CdataEReais);
  Poe(t, {proGoverna}, &ProvedorTracos::limpezaRetorno, LimpezaRetorno::SemTcTs);
  Poe(t, {proEgoverneISS}, &ProvedorTracos::limpezaRetorno, LimpezaRetorno::Https);
}

constexpr void Cabecalho(Tabela& t) {
  Poe(t, {proPublica}, &ProvedorTracos::tagLink, TagLink::LinkVisualizacaoNfse);
  Poe(t, {ProTecnos, proSigCorp}, &ProvedorTracos::tagLink, TagLink::LinkNota);
  Poe(t, {proSigep}, &ProvedorTracos::tagLink, TagLink::UrlNfse);
  Poe(t, {proFreire, proSpeedGov, proVitoria, proDBSeller, proFriburgo, proTcheInfov2, proElotech},
      &ProvedorTracos::dataEmissao, FormaDataEmissao::Data);
  Poe(t, {proNFSeBrasil, proSilTecnologia}, &ProvedorTracos::dataEmissao, FormaDataEmissao::DiaMesAnoHora);
  Poe(t, {proELv2, proSigCorp}, &ProvedorTracos::dataEmissao, FormaDataEmissao::Variavel);
  Poe(t, {proAdm}, &ProvedorTracos::dataEmissao, FormaDataEmissao::Adm);
  Marca(t, {proVersaTecnologia}, &ProvedorTracos::dhRecebimentoDaEmissao);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::dataEmissaoRpsDiaMesAno);
  Marca(t, {proSigCorp}, &ProvedorTracos::dataEmissaoRpsSistema);
  Poe(t, {ProTecnos}, &ProvedorTracos::competenciaCabecalho, FormaCompetencia::DataHoraTexto);
  Poe(t, {proSimplISSv2}, &ProvedorTracos::competenciaCabecalho, FormaCompetencia::DataTexto);
  Marca(t, {proVitoria}, &ProvedorTracos::incentivoFiscalNoCabecalho);
  Marca(t, {proISSNet}, &ProvedorTracos::semNfseSubstituida);
  Marca(t, {proBetha, proISSIntel}, &ProvedorTracos::cancelamentoExigeData);
  Marca(t, {proSigCorp}, &ProvedorTracos::dataHoraCancelamentoDiaMesAno);
  Marca(t, {proABase}, &ProvedorTracos::statusAposLeitura);
  Marca(t, {proGoverna}, &ProvedorTracos::grupoRetornoConsultaRPS);
}

constexpr void AbrasfV1(Tabela& t) {
  Marca(t, {proGINFES, proAbaco, proThema, proRJ, proPublica, proBHISS}, &ProvedorTracos::aliquotaX100RpsV1);
  Marca(t, {proWebISS, proAbaco, proThema, proRJ, proPublica, proBHISS}, &ProvedorTracos::aliquotaX100NfseV1);
  Marca(t, {proSimplISS}, &ProvedorTracos::itensServicoV1);
  Marca(t, {proBetha}, &ProvedorTracos::parcelasV1);
  Marca(t, {proISSNet}, &ProvedorTracos::municipioPrestacaoNfseV1);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::numeroRpsNoCabecalhoV1);
}

constexpr void AbrasfV2(Tabela& t) {
  Poe(t, {ProTecnos}, &ProvedorTracos::competenciaRpsV2, FormaCompetencia::DataHoraTexto);
  Poe(t, {proSigCorp, proSimplISSv2}, &ProvedorTracos::competenciaRpsV2, FormaCompetencia::DataTexto);
  Poe(t, {proAdm}, &ProvedorTracos::competenciaRpsV2, FormaCompetencia::MesPorExtenso);
  Poe(t, {ProTecnos}, &ProvedorTracos::competenciaNfseV2, FormaCompetencia::DataHoraTexto);
  Poe(t, {proSigCorp}, &ProvedorTracos::competenciaNfseV2, FormaCompetencia::AnoBarraMes);
  Poe(t, {proSimplISSv2}, &ProvedorTracos::competenciaNfseV2, FormaCompetencia::DataTexto);
  Poe(t, {proAdm}, &ProvedorTracos::competenciaNfseV2, FormaCompetencia::MesPorExtenso);
  Marca(t, {proAdm}, &ProvedorTracos::admV2);
  Marca(t, {proCONAM}, &ProvedorTracos::producaoNaDeclaracao);
  Marca(t, {proABase}, &ProvedorTracos::exigibilidadeSemISS);
  Marca(t, {proDigifred}, &ProvedorTracos::prestadorPorCpfCnpjRpsV2);
  Marca(t, {proDigifred, proGoiania, proFiorilli, proVirtual, ProTecnos, proNEAInformatica},
        &ProvedorTracos::prestadorPorCpfCnpjNfseV2);
  Marca(t, {ProTecnos}, &ProvedorTracos::razaoSocialNoPrestadorNfseV2);
  Marca(t, {proISSe, proFiorilli, proEReceita, proNEAInformatica, proPronimv2, proVersaTecnologia, proSigCorp},
        &ProvedorTracos::issRetidoDoValorIssRpsV2);
  Marca(t,
        {profintelISS, proSaatri, proISSe, proGovDigital, proFiorilli, proVitoria, ProTecnos, proNEAInformatica,
         proPronimv2, proVersaTecnologia, proSmarAPDABRASF, proActconv202, proSH3, proDataSmart, proRLZ, proSigCorp},
        &ProvedorTracos::issRetidoDoValorIssNfseV2);
  Marca(t, {proWebISSv2, proCoplan, proSystemPro, proTiplanv2, proCenti, proRLZ},
        &ProvedorTracos::valoresNfseNoServico);
  Marca(t, {proSystemPro}, &ProvedorTracos::itensPorServico);
  Marca(t, {proSystemPro}, &ProvedorTracos::idNaDeclaracao);
  Marca(t, {proABase}, &ProvedorTracos::semGrupoRps);
  Marca(t, {proISSJoinville}, &ProvedorTracos::numeroRpsNoInfNfse);
  Marca(t, {proSigCorp}, &ProvedorTracos::dataEmissaoRpsVariavel);
  Marca(t, {proAEG}, &ProvedorTracos::dataEmissaoRpsDiaMesAnoV2);
  Marca(t, {proSigCorp}, &ProvedorTracos::tipoRpsFixo);
  Marca(t, {proCenti}, &ProvedorTracos::issRetidoNoGrupoProprio);
  Marca(t, {proActconv202}, &ProvedorTracos::aliquotaX100NfseV2);
  Marca(t, {proWebISSv2, proSystemPro, proSafeWeb}, &ProvedorTracos::issRetidoSemValorDoIss);
  Marca(t, {proGoiania}, &ProvedorTracos::issRetidoSemValorCalculado);
}

constexpr Tabela Montar() {
  Tabela t{};
  Familias(t);
  Conversoes(t);
  Cabecalho(t);
  AbrasfV1(t);
  AbrasfV2(t);
  return t;
}

constexpr Tabela kTracos = Montar();

}  // namespace

const ProvedorTracos& Tracos(TnfseProvedor p) {
  static const ProvedorTracos kForaDaLista{};
  return p < kQuantidadeProvedores ? kTracos[p] : kForaDaLista;
}

}  // namespace nfse::classic
