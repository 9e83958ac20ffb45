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

constexpr void EscritaAbrasfV1(Tabela& t) {
  Marca(t, {proProdemge, proBHISS, proNatal, proPronim, proNFSeBrasil, proTinus},
        &ProvedorTracos::defTiposDoServicoEnviarV1);
  Marca(t, {proWebISS}, &ProvedorTracos::semDefTiposV1);
  Marca(t, {proBetha, proNFSeBrasil}, &ProvedorTracos::rpsSemAtributoV1);
  Marca(t, {proRecife, proSalvador, proSmarAPDv1}, &ProvedorTracos::idRpsComPrefixoV1);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::idInfRpsPeloNumeroV1);
  Marca(t, {proPublica, proDBSeller}, &ProvedorTracos::semRegimeEspecialV1);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::semOptanteEIncentivadorV1);
  Marca(t, {proBetha, proSimplISS, proFISSLex}, &ProvedorTracos::outrasInformacoesV1);
  Marca(t, {proISSNet, proGINFES, proRecife, proThema, proPronim, proNFSeBrasil, proDSFSJC},
        &ProvedorTracos::valoresObrigatoriosV1);
  Marca(t, {proRecife}, &ProvedorTracos::valorTotalRecebidoV1);
  Poe(t, {proBetha, proGovBR, proPronim}, &ProvedorTracos::issRetidoV1, PosicaoIssRetido::AposLiquido);
  Poe(t, {proNFSeBrasil}, &ProvedorTracos::issRetidoV1, PosicaoIssRetido::Ausente);
  Marca(t, {proPronim, proNFSeBrasil}, &ProvedorTracos::outrasRetencoesObrigatoriasV1);
  Poe(t, {proNatal, proPronim}, &ProvedorTracos::baseCalculoV1, Presenca::Obrigatorio);
  Poe(t, {proNFSeBrasil}, &ProvedorTracos::baseCalculoV1, Presenca::Ausente);
  Poe(t, {proISSNet, proWebISS, proGovBR, proPronim, proMetropolisWeb, proDSFSJC, proThema, proNFSeBrasil},
      &ProvedorTracos::aliquotaObrigatoriaV1, QuandoObrigatorio::Sempre);
  Poe(t, {proGINFES}, &ProvedorTracos::aliquotaObrigatoriaV1, QuandoObrigatorio::SeOptanteSN);
  Poe(t, {proRecife}, &ProvedorTracos::aliquotaObrigatoriaV1, QuandoObrigatorio::SeNaoOptanteSN);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::aliquotaDuasCasasV1);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::semValorLiquidoV1);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::descontosObrigatoriosV1);
  Poe(t, {proISSNet, proWebISS, proAbaco, proBetha, proRecife, proIssCuritiba}, &ProvedorTracos::itemListaV1,
      ItemListaEscrito::Digitos);
  Poe(t, {proSimplISS}, &ProvedorTracos::itemListaV1, ItemListaEscrito::SemZeroInicial);
  Poe(t, {proNFSeBrasil}, &ProvedorTracos::itemListaV1, ItemListaEscrito::Ausente);
  Poe(t, {proNFSeBrasil}, &ProvedorTracos::codigosServicoV1, CodigosServico::TributacaoECnaeAntesDaDiscriminacao);
  Poe(t, {proPublica}, &ProvedorTracos::codigosServicoV1, CodigosServico::Nenhum);
  Marca(t, {proPublica}, &ProvedorTracos::informacoesComplementaresV1);
  Marca(t, {proISSNet, proActcon}, &ProvedorTracos::prestadorPorCpfCnpjV1);
  Marca(t, {proBetha, proSimplISS, proFISSLex}, &ProvedorTracos::inscricaoEstadualTomadorV1);
  Marca(t, {proISSNet, proSimplISS, proFISSLex, proPronim, proLexsom}, &ProvedorTracos::identificacaoTomadorSempreV1);
  Marca(t, {proISSNet}, &ProvedorTracos::cidadeEstadoV1);
  Marca(t, {proNFSeBrasil}, &ProvedorTracos::contatoSemGrupoV1);
  Poe(t, {proBetha}, &ProvedorTracos::condicaoPagamentoV1, CondicaoPagamentoEscrita::ComCondicao);
  Poe(t, {proPublica}, &ProvedorTracos::condicaoPagamentoV1, CondicaoPagamentoEscrita::SoParcelas);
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

constexpr void EscritaAbrasfV2Declaracao(Tabela& t) {
  using T = ProvedorTracos;
  Marca(t,
        {proDigifred, proSaatri, proGoiania, proISSDigital, pro4R, proGovDigital, proFiorilli, proCoplan, proProdata,
         proVirtual, proPVH, proLink3, proVitoria, ProTecnos, proSisPMJP, proSystemPro, proNEAInformatica,
         proNotaInteligente, proABase, proSH3, proSIAPNet, proAdm},
        &T::defTiposDoServicoEnviarV2);
  Marca(t, {proISSDigital}, &T::raizIdPeloLoteV2);
  Marca(t, {proNotaInteligente, proPronimv2, proTiplanv2, proElotech, proiiBrasilv2}, &T::rpsSemAtributoV2);
  Poe(t, {proDigifred, proISSe, proFiorilli, proPVH, proMitra, proSisPMJP, proNEAInformatica}, &T::idRpsV2,
      IdRpsV2::rpsNumeroSerie);
  Poe(t, {proISSDigital}, &T::idRpsV2, IdRpsV2::CnpjImLoteNumero);
  Poe(t, {ProTecnos}, &T::idRpsV2, IdRpsV2::Tecnos);
  Poe(t, {proSaatri}, &T::idRpsV2, IdRpsV2::RPSNumeroSerieTipo);
  Poe(t, {proGovDigital, proABase, proSiam}, &T::idRpsV2, IdRpsV2::RpsNumero);
  Poe(t, {proBethav2, proSIAPNet, proMegaSoft}, &T::idRpsV2, IdRpsV2::rpsNumero);
  Poe(t, {proNotaInteligente}, &T::idRpsV2, IdRpsV2::Numero);
  Poe(t, {proVirtual, proPronimv2, proSigep}, &T::idRpsV2, IdRpsV2::Vazio);
  Marca(t, {proPronimv2}, &T::suprimirDecimaisV2);

  Poe(t,
      {proWebISSv2, proDigifred, proISSe, proGovDigital, proFiorilli, proCoplan, proPVH, proVitoria, proMitra,
       proSisPMJP, proSystemPro, proEReceita, proNEAInformatica, proNotaInteligente, proABase, proBethav2,
       proActconv204, proSIAPNet, proBelford, proISSJoinville, proDesenvolve, proMegaSoft, proModernizacaoPublica,
       proSiapSistemas, proAbacov2},
      &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::Id);
  Poe(t, {proiiBrasilv2}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::IdDigitosEm3550704);
  Poe(t, {proDeISS, proRLZ, proSigCorp, proSimplISSv2}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::IdDec);
  Poe(t, {proISSDigital, ProTecnos}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::IdENamespace);
  Poe(t, {proSaatri, proSiam}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::IdDeclaracaoCnpj);
  Poe(t, {proVirtual}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::IdVazio);
  Poe(t, {proSmarAPDABRASF, proSmarAPDv23}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::IdDeclaracaoMinusculo);
  Poe(t, {proTiplanv2}, &T::atributoDeclaracaoV2, AtributoDeclaracaoV2::NamespaceEId);
  Marca(t, {proSiapSistemas}, &T::campoIdNaDeclaracaoV2);

  Poe(t,
      {proDigifred, proISSe, proGovDigital, proFiorilli, proCoplan, proPVH, proVitoria, proMitra, ProTecnos,
       proSisPMJP, proSystemPro, proEReceita, proNEAInformatica, proNotaInteligente, proPronimv2, proABase,
       proBethav2, proSigep, proSIAPNet, proTiplanv2, proDesenvolve, proCenti, proElotech, proMegaSoft,
       proSiapSistemas, proAbacov2},
      &T::atributoRpsV2, AtributoRpsV2::Nenhum);
  Poe(t, {proISSDigital}, &T::atributoRpsV2, AtributoRpsV2::IdLoteNumero);
  Poe(t, {proSaatri, proSiam}, &T::atributoRpsV2, AtributoRpsV2::IdDoRps);
  Poe(t, {proVirtual}, &T::atributoRpsV2, AtributoRpsV2::IdVazio);
  Poe(t, {proSigep}, &T::identificacaoRpsV2, IdentificacaoRpsV2::TipoEStatusFixos);
  Poe(t, {proMegaSoft}, &T::identificacaoRpsV2, IdentificacaoRpsV2::SoNumero);

  Poe(t,
      {proDigifred, proGoiania, pro4R, proLink3, ProTecnos, proABRASFv2, proSigep, proSafeWeb, proCenti, proMegaSoft,
       proDSFv2},
      &T::dataEmissaoV2, DataEmissaoV2::DataHora);
  Poe(t, {proActconv202}, &T::dataEmissaoV2, DataEmissaoV2::DataHoraEm3101508);
  Poe(t, {profintelISS}, &T::dataEmissaoV2, DataEmissaoV2::DataEm3136702);

  Poe(t, {proISSDigital, proVirtual, proPVH, proMitra, proSisPMJP, proSystemPro, proEReceita, proNEAInformatica},
      &T::competenciaV2, CompetenciaV2::Texto10);
  Poe(t, {proDigifred, ProTecnos, proCenti}, &T::competenciaV2, CompetenciaV2::DataHoraOpcional);
  Poe(t, {proGoiania, proSigep, proMegaSoft}, &T::competenciaV2, CompetenciaV2::Ausente);
  Poe(t, {profintelISS}, &T::competenciaV2, CompetenciaV2::Fintel);
  Poe(t,
      {proSaatri, proISSe, pro4R, proFiorilli, proCoplan, proProdata, proLink3, proVitoria, proABRASFv2, proSiam,
       proActconv2, proActconv201, proSafeWeb, proAEG, proDSFv2},
      &T::competenciaV2, CompetenciaV2::Texto19);
  Poe(t, {proGoiania, proSigep, proMegaSoft}, &T::competenciaVaziaV2, CompetenciaVaziaV2::Ausente);
  Poe(t, {proDigifred, pro4R, ProTecnos, proActconv2, proSafeWeb, proCenti}, &T::competenciaVaziaV2,
      CompetenciaVaziaV2::DataHoraOpcional);
  Poe(t, {profintelISS}, &T::competenciaVaziaV2, CompetenciaVaziaV2::Fintel);

  Marca(t, {ProTecnos}, &T::extensaoTecnosV2);
  Marca(t, {profintelISS}, &T::listaServicosForaDe3136702V2);
  Marca(t, {proSystemPro}, &T::servicoPorItemV2);
  Marca(t, {proAdm}, &T::naturezaNaDeclaracaoV2);
  Marca(t, {proSigep, proiiBrasilv2, proMegaSoft, proSiapSistemas}, &T::semRegimeEspecialV2);
  Marca(t, {proiiBrasilv2}, &T::regimeEOptanteFixosEm3550704V2);
  Poe(t, {proGoiania, ProTecnos, proSigep, proiiBrasilv2, proMegaSoft}, &T::optanteIncentivoV2,
      OptanteIncentivoV2::Nenhum);
  Poe(t, {proAdm}, &T::optanteIncentivoV2, OptanteIncentivoV2::Invertidos);
  Poe(t, {proElotech}, &T::optanteIncentivoV2, OptanteIncentivoV2::SoIncentivo);
  Marca(t, {proSmarAPDABRASF, proActconv204, proISSJoinville, proELv2, proSmarAPDv23}, &T::informacoesComplementaresV2);
  Marca(t, {proISSDigital}, &T::producaoV2);
  Marca(t, {proiiBrasilv2}, &T::quartosV2);
}

constexpr void EscritaAbrasfV2Servico(Tabela& t) {
  using T = ProvedorTracos;
  Poe(t, {proCoplan, proVirtual, proPronimv2, proABase, proVersaTecnologia, proDeISS, proSigCorp, proAdm},
      &T::valoresV2, ValoresV2::SeteObrigatorios);
  Poe(t, {ProTecnos}, &T::valoresV2, ValoresV2::SeteEIssObrigatorios);
  Marca(t, {proSimplISSv2}, &T::deducoesObrigatoriasV2);
  Poe(t, {proISSe, proProdata, proVitoria, proSystemPro, proNEAInformatica}, &T::tributosV2, TributosV2::Obrigatorios);
  Poe(t, {proSimplISSv2, proMegaSoft}, &T::tributosV2, TributosV2::ObrigatoriosSemOutrasRetencoes);
  Poe(t, {proGoiania, proProdata, proSigep, proCenti, proiiBrasilv2, proSimplISSv2, proMegaSoft}, &T::valorIssV2,
      Presenca::Ausente);
  Poe(t, {proSaatri, proISSDigital, proISSe, pro4R, proFiorilli, proLink3, proSystemPro, proNEAInformatica, proSH3},
      &T::valorIssV2, Presenca::Obrigatorio);
  Marca(t, {proSimplISSv2}, &T::outrasRetencoesETotalTributosV2);
  Marca(t, {proDeISS}, &T::totalTributosV2);
  Poe(t, {proVirtual, proPronimv2, proABase, proVersaTecnologia, proSimplISSv2, proAdm}, &T::valorIssAposTributosV2,
      Presenca::Obrigatorio);
  Poe(t, {proCoplan, proDeISS}, &T::valorIssAposTributosV2, Presenca::Opcional);

  Marca(t,
        {proDigifred, proCoplan, proVitoria, ProTecnos, proSisPMJP, proNEAInformatica, proNotaInteligente,
         proFriburgo, proSmarAPDABRASF, proISSJoinville, proELv2, proGiss, proDeISS, proTcheInfov2, proCenti, proRLZ,
         proSigCorp, proiiBrasilv2, proSiapSistemas, proSmarAPDv23, proAbacov2, proProdata, proEReceita, proABase,
         proSafeWeb, proDesenvolve, proSimplISSv2, proModernizacaoPublica},
        &T::aliquotaDuasCasasV2);
  Poe(t,
      {proProdata, proEReceita, proABase, proSafeWeb, proDesenvolve, proSimplISSv2, proSaatri, proISSDigital, proISSe,
       pro4R, proVirtual, proLink3, proSystemPro, proVersaTecnologia, proSH3, proAdm},
      &T::aliquotaObrigatoriaV2, QuandoObrigatorio::Sempre);
  Poe(t, {proGoiania, proModernizacaoPublica}, &T::aliquotaObrigatoriaV2, QuandoObrigatorio::SeNaoOptanteSN);
  Poe(t, {proPronimv2}, &T::aliquotaObrigatoriaV2, QuandoObrigatorio::SeOptanteSN);

  Poe(t,
      {proCoplan, proVirtual, ProTecnos, proPronimv2, proABase, proVersaTecnologia, proDeISS, proSigCorp,
       proSimplISSv2, proAdm},
      &T::descontosV2, DescontosV2::AmbosObrigatorios);
  Poe(t,
      {proSaatri, proGoiania, proISSDigital, proISSe, pro4R, proFiorilli, proPVH, proLink3, proVitoria, proSystemPro,
       proNEAInformatica, proNotaInteligente, proSH3, proSIAPNet},
      &T::descontosV2, DescontosV2::AmbosOpcionais);
  Poe(t, {proCenti}, &T::descontosV2, DescontosV2::SoIncondicionado);
  Poe(t, {proProdata, proMegaSoft}, &T::descontosV2, DescontosV2::SoIncondicionadoObrigatorio);

  Marca(t, {proGoiania, proSigep}, &T::semIssRetidoV2);
  Poe(t, {proGoiania, proSigep, proElotech, proMegaSoft}, &T::responsavelRetencaoV2, ResponsavelRetencaoV2::Nunca);
  Poe(t, {proProdata, proVirtual, ProTecnos, proVersaTecnologia, proAdm}, &T::responsavelRetencaoV2,
      ResponsavelRetencaoV2::Sempre);
  Poe(t, {proVirtual, proSisPMJP, proBethav2}, &T::itemListaV2, ItemListaV2::Digitos);
  Poe(t, {proNotaInteligente}, &T::itemListaV2, ItemListaV2::ComoObrigatorio);
  Poe(t, {proVitoria, proISSJoinville}, &T::itemListaV2, ItemListaV2::SemZeroInicial);
  Poe(t, {proGoiania, proElotech, proMegaSoft}, &T::itemListaV2, ItemListaV2::Ausente);
  Marca(t, {proVersaTecnologia, proDesenvolve, proAdm}, &T::cnaeObrigatorioV2);
  Poe(t, {proGoiania, proVirtual, proVersaTecnologia, proAdm}, &T::codigoTributacaoV2,
      CodigoTributacaoV2::DigitosObrigatorio);
  Poe(t, {proSIAPNet, proSimplISSv2, proElotech, proMegaSoft}, &T::codigoTributacaoV2, CodigoTributacaoV2::Como);
  Poe(t, {proElotech}, &T::ordemServicoV2, OrdemServicoV2::DiscriminacaoPrimeiro);
  Poe(t, {proMegaSoft}, &T::ordemServicoV2, OrdemServicoV2::MunicipioPrimeiro);
  Poe(t, {proDigifred, proSigep, proMegaSoft, proSiapSistemas}, &T::codigoPaisV2, CodigoPaisV2::Ausente);
  Poe(t, {proVirtual, proVersaTecnologia, proSimplISSv2, proAdm}, &T::codigoPaisV2, CodigoPaisV2::Obrigatorio);
  Poe(t, {proAbacov2}, &T::codigoPaisV2, CodigoPaisV2::SoExportacao);
  Poe(t, {proSigep}, &T::exigibilidadeV2, ExigibilidadeV2::ZeroECodigo);
  Poe(t, {proGoiania, proMegaSoft, proiiBrasilv2}, &T::exigibilidadeV2, ExigibilidadeV2::Ausente);
  Poe(t, {proGoiania, proMegaSoft, proSigep, proiiBrasilv2}, &T::municipioIncidenciaV2, Presenca::Ausente);
  Poe(t, {proProdata, proVirtual}, &T::municipioIncidenciaV2, Presenca::Obrigatorio);
  Marca(t, {proElotech}, &T::listaItensServicoV2);
}

constexpr void EscritaAbrasfV2Partes(Tabela& t) {
  using T = ProvedorTracos;
  Poe(t, {proAsten}, &T::credenciaisV2, CredenciaisV2::Token);
  Poe(t, {proISSDigital}, &T::credenciaisV2, CredenciaisV2::SenhaEFrase);
  Poe(t, {proAdm}, &T::credenciaisV2, CredenciaisV2::KeyAuthRequestId);
  Poe(t, {proVersaTecnologia, proSmarAPDABRASF, proAdm, proSmarAPDv23}, &T::tomadorVazioV2,
      NomeTomadorV2::TomadorServico);
  Poe(t, {proGiss}, &T::tomadorVazioV2, NomeTomadorV2::Nenhum);
  Poe(t,
      {proNotaInteligente, proSmarAPDABRASF, proActconv204, proISSJoinville, proELv2, proGiss, proTcheInfov2,
       proiiBrasilv2, proSiapSistemas, proAdm, proAbacov2},
      &T::nomeTomadorV2, NomeTomadorV2::TomadorServico);
  Poe(t, {proActconv2, proActconv201}, &T::nomeTomadorV2, NomeTomadorV2::TomadorServicoEm201);
  Poe(t, {profintelISS}, &T::nomeTomadorV2, NomeTomadorV2::TomadorServicoForaDe3136702);
  Poe(t, {proVersaTecnologia}, &T::nomeTomadorV2, NomeTomadorV2::TomadorServicoForaDe3115300);
  Marca(t, {proCoplan}, &T::inscricaoEstadualTomadorV2);
  Marca(t, {proSmarAPDABRASF, proISSJoinville}, &T::tomadorExteriorV2);
  Marca(t, {proGoiania, proMegaSoft}, &T::identificacaoSemUfV2);
  Marca(t, {proiiBrasilv2}, &T::atualizaTomadorV2);
  Marca(t, {proSigep}, &T::tipoLogradouroV2);
  Marca(t, {proMegaSoft}, &T::cepAposBairroV2);
  Poe(t,
      {proDigifred, proSmarAPDABRASF, proActconv204, proSigep, proISSJoinville, proELv2, proGiss, proTcheInfov2,
       proiiBrasilv2, proMegaSoft, proSiapSistemas, proSmarAPDv23, proAbacov2},
      &T::paisEnderecoV2, PaisEnderecoV2::Nunca);
  Poe(t, {proPronimv2, proElotech, proModernizacaoPublica}, &T::paisEnderecoV2, PaisEnderecoV2::SoExterior);
  Marca(t, {proActconv204, proELv2}, &T::cepObrigatorioV2);
  Poe(t, {ProTecnos}, &T::contatoV2, ContatoV2::Sempre);
  Poe(t, {proMegaSoft}, &T::contatoV2, ContatoV2::Nunca);
  Marca(t, {proSigep}, &T::dddETipoTelefoneV2);
  Marca(t, {proVirtual}, &T::intermediarioCpfECnpjV2);
  Marca(t, {proVirtual, proVersaTecnologia, proAdm}, &T::razaoIntermediarioObrigatoriaV2);
}

constexpr Tabela Montar() {
  Tabela t{};
  Familias(t);
  Conversoes(t);
  Cabecalho(t);
  AbrasfV1(t);
  EscritaAbrasfV1(t);
  AbrasfV2(t);
  EscritaAbrasfV2Declaracao(t);
  EscritaAbrasfV2Servico(t);
  EscritaAbrasfV2Partes(t);
  return t;
}

constexpr Tabela kTracos = Montar();

}  // namespace

const ProvedorTracos& Tracos(TnfseProvedor p) {
  static const ProvedorTracos kForaDaLista{};
  return p < kQuantidadeProvedores ? kTracos[p] : kForaDaLista;
}

}  // namespace nfse::classic
