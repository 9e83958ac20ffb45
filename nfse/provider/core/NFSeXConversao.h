#pragma once
// The provider NFS-e engine's vocabulary: the enumerations of its configuration, state, services and note
// model, in the order the model stores them (ordinals are part of each definition), and the conversions
// between them and the text codes of the municipal layouts and of the national standard. Every conversion
// is a plain function over a constant table: no state, any thread may call, nothing raises.
//
// Text to value: compared as a whole text, letter case ignored, nothing trimmed ("1" and "01" differ); an
// unknown text gives the member of ordinal 0 with ok false. Value to text: the empty text for a value
// without a code.

#include "engines/core/DFeDateTime.h"
#include "nfse/common/NFSeXConversao.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nfse::provider {

// ---- Engine settings and states -----------------------------------------------------------------------

enum TStatusMotorNFSeClassico : std::uint8_t {
  stNFSeIdle, stNFSeRecepcao, stNFSeConsultaSituacao, stNFSeConsulta, stNFSeCancelamento, stNFSeSubstituicao,
  stNFSeImprimir, stNFSeEmail, stNFSeAbrirSessao, stNFSeFecharSessao, stNFSeAguardaProcesso,
  stNFSeEnvioWebService, stNFSeGerarToken, stNFSeConsultarEvento, stNFSeConsultarDFe, stNFSeConsultarParam,
  stNFSeConsultarSeqRps, stNFSeConsultarLinkNFSe
};
enum TLayoutNFSe : std::uint8_t { lnfsProvedor, lnfsPadraoNacionalv1 };
enum TLayout : std::uint8_t { loABRASF, loProprio };
enum TAssinaturas : std::uint8_t { taConfigProvedor, taAssinar, taNaoAssinar };
enum TFormatoArq : std::uint8_t { tfaXml, tfaJson, tfaTxt };
enum TmodoEnvio : std::uint8_t { meAutomatico, meLoteAssincrono, meLoteSincrono, meUnitario, meTeste };
enum TMetodo : std::uint8_t {
  tmRecepcionar, tmConsultarSituacao, tmConsultarLote, tmConsultarNFSePorRps, tmConsultarNFSe,
  tmConsultarNFSePorFaixa, tmConsultarNFSeServicoPrestado, tmConsultarNFSeServicoTomado, tmCancelarNFSe, tmGerar,
  tmGerarLote, tmRecepcionarSincrono, tmSubstituirNFSe, tmAbrirSessao, tmFecharSessao, tmTeste, tmTodos,
  tmGerarToken, tmEnviarEvento, tmConsultarEvento, tmConsultarDFe, tmConsultarParam, tmConsultarSeqRps,
  tmConsultarLinkNFSe, tmConsultarNFSePorChave
};
enum TtpXML : std::uint8_t { txmlRPS, txmlNFSe, txmlEspelho };
enum TTipoDANFSE : std::uint8_t { tpPadrao, tpISSDSF, tpFiorilli };
enum TFormatoItemListaServico : std::uint8_t {
  filsComFormatacao, filsSemFormatacao, filsComFormatacaoSemZeroEsquerda, filsSemFormatacaoSemZeroEsquerda,
  filsNaoSeAplica
};
enum TFormatoDiscriminacao : std::uint8_t { fdNenhum, fdConsolidado, fdTabulado, fdJson };

// ---- Note members whose codes each provider gives ----------------------------------------------------

enum TStatusRPS : std::uint8_t { srNormal, srCancelado };
enum TTipoRPS : std::uint8_t { trRPS, trNFConjugada, trCupom, trNone };
enum TSituacaoLoteRps : std::uint8_t {
  sLoteNaoRecibo, sLoteNaoProcessado, sLoteProcessadoErro, sLoteProcessadoSucesso, sLoteProcessadoAviso,
  sLoteEmProcessamento, sLoteValidado, sLoteImportado
};
enum TnfseExigibilidadeISS : std::uint8_t {
  exiExigivel, exiNaoIncidencia, exiIsencao, exiExportacao, exiImunidade, exiSuspensaDecisaoJudicial,
  exiSuspensaProcessoAdministrativo, exiISSFixo
};
enum TnfseRegimeEspecialTributacao : std::uint8_t {
  retNenhum, retMicroempresaMunicipal, retEstimativa, retSociedadeProfissionais, retCooperativa,
  retMicroempresarioIndividual, retMicroempresarioEmpresaPP, retLucroReal, retLucroPresumido, retSimplesNacional,
  retImune, retEmpresaIndividualRELI, retEmpresaPP, retMicroEmpresario, retOutros, retMovimentoMensal,
  retISSQNAutonomos, retISSQNSociedade, retNotarioRegistrador, retTribFaturamentoVariavel, retFixo, retIsencao,
  retExigibSuspensaJudicial, retExigibSuspensaAdm
};
enum TnfseSimNao : std::uint8_t { snSim, snNao };
enum TnfseCondicaoPagamento : std::uint8_t {
  cpAVista, cpNaApresentacao, cpAPrazo, cpCartaoCredito, cpCartaoDebito, cpDeposito, cpCheque, cpPIX
};
enum TnfseResponsavelRetencao : std::uint8_t { rtTomador, rtPrestador, rtIntermediario, rtNenhum };
enum TnfseSituacaoTributaria : std::uint8_t {
  stRetencao, stNormal, stSubstituicao, stNenhum, stRetidoForaMunicipio, stDevidoForaMunicipioNaoRetido
};
enum TTipoTributacaoRPS : std::uint8_t {
  ttTribnoMun, ttTribforaMun, ttTribnoMunIsento, ttTribforaMunIsento, ttTribnoMunImune, ttTribforaMunImune,
  ttTribnoMunSuspensa, ttTribforaMunSuspensa, ttExpServicos, ttSimplesNacional, ttRetidonoMun
};
enum TTributacao : std::uint8_t {
  ttIsentaISS, ttNaoIncidencianoMunic, ttImune, ttExigibilidadeSusp, ttNaoTributavel, ttTributavel,
  ttTributavelFixo, ttTributavelSN, ttMEI
};
// tsTibutadaNoTomador is written so in the layouts' vocabulary.
enum TSituacaoTrib : std::uint8_t {
  tsTributadaNoPrestador, tsTibutadaNoTomador, tsIsenta, tsImune, tsNaoTributada, tsFixo, tsOutroMunicipio
};
enum TTipoPessoa : std::uint8_t { tpPFNaoIdentificada, tpPF, tpPJdoMunicipio, tpPJforaMunicipio, tpPJforaPais };
enum TTipoDeducao : std::uint8_t {
  tdNenhum, tdMateriais, tdSubEmpreitada, tdValor, tdVeiculacao, tdPercentual, tdPercMateriais, tdIntermediacao,
  tdEquipamento
};
enum TDeducaoPor : std::uint8_t { dpNenhum, dpPercentual, dpValor };
enum TLogradouroLocalPrestacaoServico : std::uint8_t { llpTomador, llpPrestador };

// ---- Providers ---------------------------------------------------------------------------------------

// "pro" and the provider's name as the municipality configuration writes it, up to letter case.
#define QV_NFSEX_PROVEDORES(X)                                                                                  \
  X(proNenhum) X(proPadraoNacional) X(proAbaco) X(proABase) X(proActcon) X(proAdm) X(proADPM) X(proAEG)          \
  X(proAgili) X(proAssessorPublico) X(proAsten) X(proBauhaus) X(proBetha) X(proBHISS) X(proCenti) X(proCIGA)     \
  X(proCitta) X(proConam) X(proContass) X(proCoplan) X(proCTA) X(proCTAConsult) X(proDataSmart) X(proDBSeller)   \
  X(proDeISS) X(proDesenvolve) X(proDigifred) X(proDSF) X(proeGoverneISS) X(proeISS) X(proEL) X(proElmar)        \
  X(proEloTech) X(proEquiplano) X(proeReceita) X(proEtherium) X(proFacundo) X(proFGMaiss) X(profintelISS)        \
  X(proFiorilli) X(proFisco) X(proFISSLex) X(proFuturize) X(proGeisWeb) X(progeNFe) X(proGestaoISS) X(proGiap)   \
  X(proGinfes) X(proGiss) X(proGovBR) X(proGovDigital) X(proGoverna) X(proHorus) X(proiiBrasil) X(proInfisc)     \
  X(proIntertec) X(proIPM) X(proIsaneto) X(proISSBarueri) X(proISSCamacari) X(proISSCambe) X(proISSCuritiba)     \
  X(proISSDigital) X(proISSDSF) X(proISSe) X(proISSFortaleza) X(proISSGoiania) X(proISSIntel) X(proISSJoinville) \
  X(proISSLegal) X(proISSLencois) X(proISSNatal) X(proISSNet) X(proISSPortoVelho) X(proISSRecife) X(proISSRio)   \
  X(proISSSalvador) X(proISSSaoPaulo) X(proISSSJP) X(proISSVitoria) X(proLexsom) X(proLibre) X(proLink3)         \
  X(proMegaSoft) X(proMetropolisWeb) X(proMitra) X(proModernizacaoPublica) X(proNEAInformatica)                  \
  X(proNFSeBrasil) X(proNotaInteligente) X(proPrescon) X(proPriMax) X(proProdata) X(proPRODAUB) X(proPronim)     \
  X(proPublica) X(proPublicSoft) X(proRLZ) X(proSam) X(proSaatri) X(proSafeWeb) X(proSH3) X(proSiam)             \
  X(proSiapNet) X(proSiappa) X(proSiapSistemas) X(proSiat) X(proSigCorp) X(proSigep) X(proSigISS)                \
  X(proSigISSWeb) X(proSilTecnologia) X(proSimple) X(proSimplISS) X(proSintese) X(proSisPMJP) X(proSistemas4R)   \
  X(proSmarAPD) X(proSoftPlan) X(proSpeedGov) X(proSSInformatica) X(proSudoeste) X(proSysISS) X(proSystemPro)    \
  X(proTcheInfo) X(proTecnos) X(proThema) X(proTinus) X(proTiplan) X(proTributus) X(proVersaTecnologia)          \
  X(proVirtual) X(proWebFisco) X(proWebISS)

#define QV_NFSE_MEMBRO(nome) nome,
enum TnfseProvedor : std::uint8_t { QV_NFSEX_PROVEDORES(QV_NFSE_MEMBRO) };
#undef QV_NFSE_MEMBRO

// ---- Members with one fixed list of codes: municipal layouts -----------------------------------------

enum TVersaoNFSe : std::uint8_t { ve100, ve101, ve102, ve103, ve200, ve201, ve202, ve203, ve204 };
enum TnfseFrete : std::uint8_t { tfPrestador, tfTomador };
enum TRegRec : std::uint8_t {
  regNenhum, regMovimento, regCancelado, regIsento, regImune, regNaoIncidencia, regEstimativa, regSocLiberal,
  regSimplesNacional, regMEI
};
enum TFrmRec : std::uint8_t {
  frmNenhum, frmNormal, frmRetidoNaFonte, frmSimplesNacional, frmFixoAnual, frmSemRecolhimento,
  frmDevidoOutroMunicipio, frmFixoMensal
};
enum TOperacao : std::uint8_t {
  toSemDeducao, toComDeducaoMateriais, toImuneIsenta, toDevolucaoSimplesRemessa, toIntermediacao
};
enum TUnidade : std::uint8_t { tuHora, tuQtde, tuMetroQuadrado, tuMetro, tuUnidadeMigrada5, tuMetroCubico, tuQuilo };
enum TtpConsulta : std::uint8_t {
  tcPorNumero, tcPorFaixa, tcPorPeriodo, tcServicoPrestado, tcServicoTomado, tcPorCodigoVerificacao, tcPorChave
};
enum TTipoLancamento : std::uint8_t {
  tlDevidoNoMunicPrestador, tlDevidoNoMunicTomador, tlSimplesNacional, tlIsentoImune, tlCancelado
};
enum TTipoEmissao : std::uint8_t { teNormalNFSe, teContigenciaNFSe };
enum TEmpreitadaGlobal : std::uint8_t { EgConstrucaoCivil, EgOutros };
enum TnfseCanhoto : std::uint8_t { tcNenhum, tcCabecalho, tcRodape };
enum TtpPeriodo : std::uint8_t { tpEmissao, tpCompetencia };
enum TtpRetorno : std::uint8_t { trXml, trPDF };
enum TStatusNFSe : std::uint8_t { snNormal, snCancelado, snSubstituido };
// Each member is "no" and its code, except noNenhum (no nature stated), which has no code.
enum TnfseNaturezaOperacao : std::uint8_t {
  no0, no1, no2, no3, no4, no5, no6, no7, no8, no9, no10, no11, no12, no13, no14, no15, no17, no18, no50, no51, no52,
  no53, no54, no55, no56, no57, no58, no59, no60, no61, no62, no63, no64, no65, no66, no67, no68, no69, no70, no71,
  no72, no78, no79, no81, no91, no101, no102, no103, no104, no105, no106, no107, no108, no109, no110, no111, no112,
  no113, no114, no115, no116, no117, no118, no121, no200, no201, no300, no301, no400, no501, no511, no512, no515,
  no521, no522, no539, no541, no549, no551, no601, no611, no612, no613, no615, no616, no621, no622, no701, no711,
  no712, no901, no902, no911, no912, no921, no931, no951, no952, no971, no981, no991, noNenhum
};

// ---- Members with one fixed list of codes: the national standard's DPS and NFS-e ----------------------

enum TtpEmit : std::uint8_t { tePrestador, teTomador, teIntermediario };
enum TNaoNIF : std::uint8_t { tnnNaoInformado, tnnDispensado, tnnNaoExigencia };
enum TOptanteSN : std::uint8_t { osnNaoOptante, osnOptanteMEI, osnOptanteMEEPP };
enum TRegimeApuracaoSN : std::uint8_t { raFederaisMunicipalpeloSN, raFederaisSN, raFederaisMunicipalforaSN };
enum TcMotivo : std::uint8_t { cmDesenquadramento, cmEnquadramento, cmInclusao, cmExclusao, cmRejeicao, cmOutros };
enum TmdPrestacao : std::uint8_t {
  mpDesconhecido, mpTransfronteirico, mpConsumoBrasil, mpPresencaComercialExterior, mpMovimentoTempPessoasFisicas
};
enum TvincPrest : std::uint8_t {
  vpSemVinculo, vpControlada, vpControladora, vpColigada, vpMatriz, vpFilial, vpOutro
};
enum TmecAFComexP : std::uint8_t {
  mapsDesconhecido, mapsNenhum, mapsACC, mapsACE, mapsBNDESPos, mapsBNDESPre, mapsFGE, mapsPROEXEqual,
  mapsPROEXFinanc
};
enum TmecAFComexT : std::uint8_t {
  matsDesconhecido, matsNenhum, matsAdmPublica, matsAlugueis, matsArredondamento, matsComissao, matsDespesas,
  matsEventosFIFASubsidiaria, matsEventosFIFA, matsFretes, matsMaterialAeronautico, matsPromocaoBens,
  matsPromocaoTuristicos, matsPromocaoBrasilExt, matsPromocaoServicoExt, matsRECINE, matsRECOPA, matsPatentes,
  matsREICOMP, matsREIDI, matsREPENEC, matsREPES, matsRETAERO, matsRETID, matsRoyalties, matsServicosAvaliacao,
  matsZPE
};
enum TMovTempBens : std::uint8_t { mtDesconhecido, mtNao, mtVincDeclImport, mtVincDeclExport };
enum Tcateg : std::uint8_t { cLocacao, cSubLocacao, cArrendamento, cDireitoPassagem, cPermissao };
enum Tobjeto : std::uint8_t { oFerrovia, oRodovia, oPostes, oCabos, oDutos, oCondutos };
enum TcategVeic : std::uint8_t {
  cvDesconhecido, cvAutomovel, cvCaminhao, cvAutomovelComSemiReboque, cvCaminhaoComSemiReboque,
  cvAutomovelComReboque, cvCaminhaoComReboque, cvCaminhaoTratorComSemiReboque, cvMotocicleta, cvVeiculoEspecial,
  cvVeiculoIsento
};
enum Trodagem : std::uint8_t { trSimples, trDupla };
enum TtpDedRed : std::uint8_t {
  drAlimentacao, drMateriais, drProducaoExt, drReembolso, drRepasseConsorciado, drRepassePlanoSaude, drServicos,
  drSubEmpreitada, drOutrasDeducoes
};
enum TtribISSQN : std::uint8_t { tiOperacaoTributavel, tiImunidade, tiExportacao, tiNaoIncidencia };
enum TtpImunidade : std::uint8_t {
  timNenhum, timImunidade, timPatrimonio, timTemplos, timPatrimonioPartidos, timLivros, timFonogramas
};
enum TtpRetISSQN : std::uint8_t { trNaoRetido, trRetidoPeloTomador, trRetidoPeloIntermediario };
enum TtpBM : std::uint8_t { tbAliquota, tbReducaoBC, tbIsencao };
enum TtpSusp : std::uint8_t { tsNenhum, tsDecisaoJudicial, tsProcessoAdm };
enum TCST : std::uint8_t { cst00, cst01, cst02, cst03, cst04, cst05, cst06, cst07, cst08, cst09 };
enum TtpRetPisCofins : std::uint8_t { trpcRetido, trpcNaoRetido, trpcNenhum };
enum TindTotTrib : std::uint8_t { indNao, indSim };
enum TambGer : std::uint8_t { agPrefeitura, agSistemaNacional };
enum TtpEmis : std::uint8_t { tePadraoNacional, teProprio };
enum TprocEmi : std::uint8_t { peWebService, peWebFisco, peAppFisco };

// ---- National-standard events and municipal parameter queries -----------------------------------------

enum TtpEvento : std::uint8_t {
  teCancelamento, teCancelamentoSubstituicao, teAnaliseParaCancelamento, teCancelamentoDeferido,
  teCancelamentoIndeferido, teConfirmacaoPrestador, teConfirmacaoTomador, teConfirmacaoIntermediario,
  teConfirmacaoTacita, teRejeicaoPrestador, teRejeicaoTomador, teRejeicaoIntermediario, teAnulacaoRejeicao,
  teCancelamentoPorOficio, teBloqueioPorOficio, teDesbloqueioPorOficio, teNenhum
};
enum TParamMunic : std::uint8_t {
  pmAliquota, pmHistoricoAliquota, pmConvenio, pmRegimesEspeciais, pmRetencoes, pmBeneficios
};

namespace NFSeXConversao {

// The municipality and country conversions the engine shares with the tables of nfse/common.
using ::NFSeXConversao::Codigo4ToCodigoIBGE;
using ::NFSeXConversao::CodigoIBGEToCodigo4;
using ::NFSeXConversao::CodigoPaisToSiglaISO2;
using ::NFSeXConversao::SiglaISO2ToCodigoPais;

// The provider of a municipality's configuration: "pro" and the name, as a whole, against the member names,
// letter case ignored and nothing else (" Betha" and "proBetha" are no name); proNenhum when none matches.
TnfseProvedor StrToProvedor(std::string_view nome);
// The member name of a provider ("proBetha"); the empty text outside the enumeration.
std::string ProvedorToNome(TnfseProvedor t);

#define QV_NFSE_PAR(Enum, Nome)                   \
  std::string Nome##ToStr(Enum t);                \
  Enum StrTo##Nome(bool& ok, std::string_view s);
#define QV_NFSE_PARA_TEXTO(Enum, Nome) std::string Nome##ToStr(Enum t);
#define QV_NFSE_DE_TEXTO(Enum, Nome) Enum StrTo##Nome(bool& ok, std::string_view s);

// Municipal layouts.
QV_NFSE_PAR(TVersaoNFSe, VersaoNFSe)
QV_NFSE_PAR(TnfseNaturezaOperacao, NaturezaOperacao)
QV_NFSE_PAR(TnfseFrete, Frete)
QV_NFSE_PAR(TRegRec, RegRec)
QV_NFSE_PAR(TFrmRec, FrmRec)
QV_NFSE_PAR(TOperacao, Operacao)
QV_NFSE_PAR(TUnidade, Unidade)
QV_NFSE_PAR(TtpConsulta, tpConsulta)
QV_NFSE_PAR(TTipoLancamento, TipoLancamento)
QV_NFSE_PARA_TEXTO(TTipoEmissao, TipoEmissao)
QV_NFSE_PARA_TEXTO(TEmpreitadaGlobal, EmpreitadaGlobal)
QV_NFSE_PARA_TEXTO(TnfseCanhoto, Canhoto)
QV_NFSE_DE_TEXTO(TtpPeriodo, tpPeriodo)
QV_NFSE_DE_TEXTO(TtpRetorno, tpRetorno)
QV_NFSE_DE_TEXTO(TStatusNFSe, StatusNFSe)

// National standard.
QV_NFSE_PAR(TtpEmit, tpEmit)
QV_NFSE_PAR(TNaoNIF, NaoNIF)
QV_NFSE_PAR(TOptanteSN, OptanteSN)
QV_NFSE_PAR(TRegimeApuracaoSN, RegimeApuracaoSN)
QV_NFSE_PAR(TcMotivo, cMotivo)
QV_NFSE_PAR(TmdPrestacao, mdPrestacao)
QV_NFSE_PAR(TvincPrest, vincPrest)
QV_NFSE_PAR(TmecAFComexP, mecAFComexP)
QV_NFSE_PAR(TmecAFComexT, mecAFComexT)
QV_NFSE_PAR(TMovTempBens, MovTempBens)
QV_NFSE_PAR(Tcateg, categ)
QV_NFSE_PAR(Tobjeto, objeto)
QV_NFSE_PAR(TcategVeic, categVeic)
QV_NFSE_PAR(Trodagem, rodagem)
QV_NFSE_PAR(TtpDedRed, tpDedRed)
QV_NFSE_PAR(TtribISSQN, tribISSQN)
QV_NFSE_PAR(TtpImunidade, tpImunidade)
QV_NFSE_PAR(TtpRetISSQN, tpRetISSQN)
QV_NFSE_PAR(TtpBM, tpBM)
QV_NFSE_PAR(TtpSusp, tpSusp)
QV_NFSE_PAR(TCST, CST)
QV_NFSE_PAR(TtpRetPisCofins, tpRetPisCofins)
QV_NFSE_PAR(TindTotTrib, indTotTrib)
QV_NFSE_DE_TEXTO(TambGer, ambGer)
QV_NFSE_DE_TEXTO(TtpEmis, tpEmis)
QV_NFSE_DE_TEXTO(TprocEmi, procEmi)

// Events: the code is "e" and the six digits of the national code; teNenhum has none.
QV_NFSE_PAR(TtpEvento, tpEvento)
QV_NFSE_PARA_TEXTO(TParamMunic, ParamMunic)

#undef QV_NFSE_PAR
#undef QV_NFSE_PARA_TEXTO
#undef QV_NFSE_DE_TEXTO

// The printout's words for the Simples Nacional option ("Não", "MEI", "ME/EPP").
std::string OptanteSNToDesc(TOptanteSN t);
// The event's description as the event request carries it; empty for teNenhum.
std::string tpEventoToDesc(TtpEvento t);

// ---- Text routines ----

// The description of a service code in the optional TabServicos.txt beside the program: the first line that
// holds the code anywhere (case-sensitive), without that first occurrence and trimmed; a line that leaves
// nothing is passed over. Empty for an empty code, a missing file or no such line.
std::string DescricaoServicoDoArquivoTab(std::string_view codigo);
// The same over a file of the caller's choice (the lookup above reads the one beside the program).
std::string DescricaoServicoDoArquivoTab(std::string_view codigo, const std::string& arquivo);
// The identifier of a note's files: the state code in 2, "YYMM" of the date, the CNPJ as given, the two-digit
// number in 2 and the note number in 15 (each zero-filled on the left and cut to its width).
std::string MontarIdArquivoNota(int codigoUF, std::string_view cnpj, int numero2, dfe::TDateTime data,
                                std::int64_t numeroNota);
// The content (or, with elementoInteiro, the whole element) of the first element whose start tag begins with
// "<" and the name, by plain text search; with permitirPrefixo a name not found as written is looked for with
// the namespace prefix the text gives it. Empty when nothing is found or the end tag is missing.
std::string ExtrairTextoDoElemento(std::string_view xml, std::string_view nome, bool elementoInteiro,
                                   bool permitirPrefixo);

}  // namespace NFSeXConversao

}  // namespace nfse::provider
