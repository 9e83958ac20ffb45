/*
 * Turns the coded fields of Brazilian electronic fiscal documents into enumeration members and
 * back. A reader passes the text of a field to a StrTo function and tests its ok flag; a writer
 * passes the member to the matching ToStr function, and some types also offer a description for
 * people to read. The generic lookups work either on parallel arrays of texts and values or on one
 * array indexed by ordinal. Event codes have a further path: document kinds such as NF-e and MDF-e
 * register their own converter, and StrToTpEventoDFe picks one by the name of the kind. That
 * registry is state shared by the whole engine.
 */
#pragma once
// dfeConversao: the enumerations every fiscal document shares and their codes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The enumerations that every fiscal document of the engine shares, and their conversions to
// and from the codes that the layouts carry. Every table is the same for all document kinds,
// models and versions. Text-to-member conversions never raise (except StrToSchemaDFe): an
// unknown text gives the table's first value with ok false.
namespace dfeConversao {

// ---- Generic conversions ------------------------------------------------------------------

// Text to value: letter case ignored, the last matching entry wins; no match gives valores[0]
// with ok false. Both arrays have the same length.
int StrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> textos,
                   std::span<const int> valores);
// Value to text: the text of the last entry holding t; the empty text when none does.
std::string EnumeradoToStr(int t, std::span<const std::string_view> textos, std::span<const int> valores);
// Index tables (entry i is the code of the member with ordinal i): the first match wins.
int StrToIndice(bool& ok, std::string_view s, std::span<const std::string_view> textos);
// Relies on the array holding one text per member in declaration order, because t itself is the
// position. Inserting a member in the middle of an enumeration without inserting its text at the
// same place would shift the codes of the members after it.
std::string IndiceToStr(int t, std::span<const std::string_view> textos);

// ---- States -------------------------------------------------------------------------------

struct UFLinha {
  // Neither column is sorted, because the rows follow the full names: AC 12, AL 27, AP 16 and AM
  // 13 come first. A lookup by either column has to walk the rows.
  std::string_view sigla;
  int codigo;
};
// The 26 states and the Federal District with their IBGE codes, in order of the units' names.
extern const UFLinha TabelaUF[27];

// UFtoCUF("SP") gives 35. Test for -1 before using the result, or it travels on as if it were a
// state code.
int UFtoCUF(std::string_view UF);         // -1 when not found (case-sensitive)
// The inverse lookup: 35 gives "SP". A code such as 91, which the layouts use for the national
// environment, belongs to no state and so gives the empty text.
std::string CUFtoUF(int cUF);             // empty when not found

// ---- Option enumerations (no codes) ---------------------------------------------------------

enum TpcnTipoCampo : std::uint8_t {
  // The digits in the names do not follow the ordinals: tcDe2 is 5, tcDe10 is 12, tcDe1 is 22, and
  // there is no tcDe9. Code that needs the number has to switch on the member instead of doing
  // arithmetic on it.
  tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10, tcHor,
  tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr, tcStrOrig, tcNumStr, tcInt64, tcDe1, tcDatBol
};
enum TpcnFormatoGravacao : std::uint8_t { fgXML, fgTXT };
enum TpcnTagAssinatura : std::uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TForcarGeracaoTag : std::uint8_t { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };
enum TDetFormato : std::uint8_t { tdetInteger, tdetMascara };
enum TpcnPercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TPosRecibo : std::uint8_t { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout : std::uint8_t { prlPadrao, prlBarra };
enum TpcnImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum TpcnTamanhoPapel : std::uint8_t { tpA4, tpA4_2vias, tpA5 };
enum TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };

// ---- Identification, operation and party codes ----------------------------------------------

enum TpcnTipoAmbiente : std::uint8_t { taProducao, taHomologacao };
// The ordinals start at 0 while the layout codes start at 1: teNormal is ordinal 0 and code 1,
// teOffLine is ordinal 8 and code 9. A cast to int therefore does not give the code; go through
// TpEmisToStr.
enum TpcnTipoEmissao : std::uint8_t {
  teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
};
enum TpcnProcessoEmissao : std::uint8_t {
  peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco
};
enum TpcnTipoImpressao : std::uint8_t { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
enum TpcnTipoNFe : std::uint8_t { tnEntrada, tnSaida };
enum TpcnDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };
enum TpcnConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };
// Up to pcPresencialForaEstabelecimento the ordinal equals the layout code, 0 to 5, but pcOutros
// has ordinal 6 and code 9. A cast would look right in tests of the common values and fail on the
// last one.
enum TpcnPresencaComprador : std::uint8_t {
  pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros
};
enum TpcnIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
enum TpcnECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum TpcnIndicadorProcesso : std::uint8_t { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros };
enum TpcnindIEDest : std::uint8_t { inContribuinte, inIsento, inNaoContribuinte };
// The second member has Simples in its name, yet CRTSimples returns false for it: a company over
// the revenue limit is taxed on its goods like one under the normal regime. Test with CRTSimples
// rather than with a range of ordinals, since the two accepted members, 0 and 3, are not adjacent.
enum TpcnCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
// The regimes whose goods items carry the Simples Nacional (CSOSN) groups.
inline bool CRTSimples(TpcnCRT t) { return t == crtSimplesNacional || t == crtMEI; }
enum TpcnTipoViaTransp : std::uint8_t {
  tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios,
  tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
enum TpcnTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
// Yes comes first, so a zero-initialised TIndicador means tiSim. Set fields of this type
// explicitly when the default has to be no.
enum TIndicador : std::uint8_t { tiSim, tiNao };
// Adds a third state in front, so a zero-initialised value means that nothing was stated, which
// TIndicador cannot express.
enum TIndicadorEx : std::uint8_t { tieNenhum, tieSim, tieNao };
enum TpcnIndOperacao : std::uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
enum TSituacaoDFe : std::uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };
// Reading one of these differs from the other types: StrToSchemaDFe has no ok parameter and
// throws, so a caller handling received documents must catch std::runtime_error instead of testing
// a flag.
enum TSchemaDFe : std::uint8_t {
  schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
  schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe, schprocGTVe
};

std::string TpAmbToStr(TpcnTipoAmbiente t);
// Shows the pattern that the StrTo functions with an ok parameter share. On failure the result is
// still an ordinary member, indistinguishable from a good reading, so ok is the only sign that the
// text was unknown and has to be tested before the member is used.
TpcnTipoAmbiente StrToTpAmb(bool& ok, std::string_view s);
std::string TpEmisToStr(TpcnTipoEmissao t);
TpcnTipoEmissao StrToTpEmis(bool& ok, std::string_view s);
std::string procEmiToStr(TpcnProcessoEmissao t);
TpcnProcessoEmissao StrToprocEmi(bool& ok, std::string_view s);
std::string TpImpToStr(TpcnTipoImpressao t);
TpcnTipoImpressao StrToTpImp(bool& ok, std::string_view s);
std::string tpNFToStr(TpcnTipoNFe t);
TpcnTipoNFe StrTotpNF(bool& ok, std::string_view s);
std::string DestinoOperacaoToStr(TpcnDestinoOperacao t);
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, std::string_view s);
std::string ConsumidorFinalToStr(TpcnConsumidorFinal t);
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, std::string_view s);
std::string PresencaCompradorToStr(TpcnPresencaComprador t);
TpcnPresencaComprador StrToPresencaComprador(bool& ok, std::string_view s);
std::string indTotToStr(TpcnIndicadorTotal t);
TpcnIndicadorTotal StrToindTot(bool& ok, std::string_view s);
std::string ECFModRefToStr(TpcnECFModRef t);
TpcnECFModRef StrToECFModRef(bool& ok, std::string_view s);
std::string indProcToStr(TpcnIndicadorProcesso t);
TpcnIndicadorProcesso StrToindProc(bool& ok, std::string_view s);
// Goes one way only. The description functions in this header have no counterpart that reads their
// text back, so store or transmit the code and produce the description when it is shown.
std::string indProcToDescrStr(TpcnIndicadorProcesso t);
std::string indIEDestToStr(TpcnindIEDest t);
TpcnindIEDest StrToindIEDest(bool& ok, std::string_view s);
std::string CRTToStr(TpcnCRT t);
TpcnCRT StrToCRT(bool& ok, std::string_view s);
std::string TipoViaTranspToStr(TpcnTipoViaTransp t);
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, std::string_view s);
std::string TipoIntermedioToStr(TpcnTipoIntermedio t);
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, std::string_view s);
std::string TIndicadorToStr(TIndicador t);
TIndicador StrToTIndicador(bool& ok, std::string_view s);
std::string TIndicadorExToStr(TIndicadorEx t);
TIndicadorEx StrToTIndicadorEx(bool& ok, std::string_view s);
std::string IndOperacaoToStr(TpcnIndOperacao t);
TpcnIndOperacao StrToIndOperacao(bool& ok, std::string_view s);
std::string SituacaoDFeToStr(TSituacaoDFe t);
TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s);
// Raises std::runtime_error ("\"schX\" não é um valor TSchemaDFe válido.") for an unknown schema.
TSchemaDFe StrToSchemaDFe(std::string_view s);

// ---- ICMS situation codes --------------------------------------------------------------------

enum TpcnOrigemMercadoria : std::uint8_t {
  // The ordinals 0 to 8 coincide with the layout's origin codes. The last two members, 9 and 10,
  // fall outside that run, and the empty choice is the very last one, so zero-initialisation gives
  // oeNacional and not oeVazio.
  oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40,
  oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo, oeVazio
};
// Here the empty member comes first, so a zero-initialised field means no code. TpcnCSTIcms
// behaves the other way round.
enum TpcnCSOSNIcms : std::uint8_t {
  csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};
// The absent value is a real member, dbiNenhum, unlike the ST enumeration below, which uses a
// number outside its members. A check written for one does not work for the other.
enum TpcnDeterminacaoBaseIcms : std::uint8_t { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
// 255 (no member) stands for a value not informed; it converts to and from the empty text.
enum TpcnDeterminacaoBaseIcmsST : std::uint8_t {
  dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta,
  dbisValordaOperacao
};
enum TpcnMotivoDesoneracaoICMS : std::uint8_t {
  mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
  mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
  mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco
};
// Zero-initialisation gives cst00, a real situation; cstVazio is ordinal 17 and has to be
// assigned. The order is not numeric, cst01 being ordinal 25, so comparing members with less-than
// says nothing about their codes. cstPart10, cstPart90, cstRep41 and cstRep60 are members apart
// from cst10, cst90, cst41 and cst60: a switch needs a case for each one it wants to treat alike.
enum TpcnCSTIcms : std::uint8_t {
  cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90, cstPart10,
  cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN, cstRep60, cst02, cst15, cst53, cst61, cst01, cst12,
  cst13, cst14, cst21, cst72, cst73, cst74
};
// A value of 255 can be held by these enumerations because their underlying type is fixed as
// std::uint8_t, which makes the cast well defined although no member has that number. A switch
// matches no case for it, and an array indexed by ordinal would be read far past its end, so test
// for it first.
constexpr std::uint8_t ValorNaoInformado = 255;

std::string OrigToStr(TpcnOrigemMercadoria t);
TpcnOrigemMercadoria StrToOrig(bool& ok, std::string_view s);
std::string CSOSNIcmsToStr(TpcnCSOSNIcms t);
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, std::string_view s);
// In the NF-e layout several CSOSN codes share one group: ICMSSN102 holds 102, 103, 300 and 400. A
// group name therefore does not identify a code, and no function is declared that reads one back.
std::string CSOSNIcmsToGrupoStr(TpcnCSOSNIcms t);
std::string CSOSNIcmsToTagPosStr(TpcnCSOSNIcms t);
std::string modBCToStr(TpcnDeterminacaoBaseIcms t);
TpcnDeterminacaoBaseIcms StrTomodBC(bool& ok, std::string_view s);
std::string modBCSTToStr(TpcnDeterminacaoBaseIcmsST t);
TpcnDeterminacaoBaseIcmsST StrTomodBCST(bool& ok, std::string_view s);
std::string motDesICMSToStr(TpcnMotivoDesoneracaoICMS t);
TpcnMotivoDesoneracaoICMS StrTomotDesICMS(bool& ok, std::string_view s);
std::string CSTICMSToStr(TpcnCSTIcms t);
TpcnCSTIcms StrToCSTICMS(bool& ok, std::string_view s);
std::string CSTICMSToTagPosStr(TpcnCSTIcms t);
std::string CSTICMSToDescStr(TpcnCSTIcms t);

// ---- IPI, PIS, COFINS, ISSQN and tax-regime codes ----------------------------------------------

enum TpcnCstIpi : std::uint8_t {
  // The order is not numeric: 00, 49, 50 and 99 take ordinals 0 to 3, and 01 follows as ordinal 4.
  // Neither the code nor a range of codes can be worked out from the ordinal.
  ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
enum TpcnCstPis : std::uint8_t {
  pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55,
  pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98,
  pis99
};
// Lists the same 33 codes as TpcnCstPis in the same order, so equal ordinals mean equal codes.
// Keep the two in step when a code is added, or the correspondence is lost.
enum TpcnCstCofins : std::uint8_t {
  cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55,
  cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98,
  cof99
};
enum TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum TpcnISSQNcSitTrib : std::uint8_t {
  ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};
enum TpcnindISS : std::uint8_t {
  iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm
};
// Yes is ordinal 0 here, as it is in TpcnindIncentivo and TpcnindRatISSQN, so a zero-initialised
// field claims the tax is withheld.
enum TpcnindISSRet : std::uint8_t { iirSim, iirNao };
enum TpcnindIncentivo : std::uint8_t { iiSim, iiNao };
enum TpcnRegTrib : std::uint8_t { RTSimplesNacional, RTRegimeNormal };
enum TpcnRegTribISSQN : std::uint8_t {
  // The absent choice, RTISSNenhum, stands last with ordinal 6. Assign it explicitly, because
  // zero-initialisation selects RTISSMicroempresaMunicipal.
  RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP,
  RTISSNenhum
};
enum TpcnindRatISSQN : std::uint8_t { irSim, irNao };
enum TpcnindRegra : std::uint8_t { irArredondamento, irTruncamento };

std::string CSTIPIToStr(TpcnCstIpi t);
TpcnCstIpi StrToCSTIPI(bool& ok, std::string_view s);
std::string CSTPISToStr(TpcnCstPis t);
TpcnCstPis StrToCSTPIS(bool& ok, std::string_view s);
std::string CSTCOFINSToStr(TpcnCstCofins t);
TpcnCstCofins StrToCSTCOFINS(bool& ok, std::string_view s);
std::string indSomaPISSTToStr(TIndSomaPISST t);
TIndSomaPISST StrToindSomaPISST(bool& ok, std::string_view s);
std::string indSomaCOFINSSTToStr(TIndSomaCOFINSST t);
TIndSomaCOFINSST StrToindSomaCOFINSST(bool& ok, std::string_view s);
std::string ISSQNcSitTribToStr(TpcnISSQNcSitTrib t);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, std::string_view s);
std::string indISSToStr(TpcnindISS t);
TpcnindISS StrToindISS(bool& ok, std::string_view s);
std::string indIncentivoToStr(TpcnindIncentivo t);
TpcnindIncentivo StrToindIncentivo(bool& ok, std::string_view s);
std::string RegTribToStr(TpcnRegTrib t);
TpcnRegTrib StrToRegTrib(bool& ok, std::string_view s);
std::string RegTribISSQNToStr(TpcnRegTribISSQN t);
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, std::string_view s);
std::string indRatISSQNToStr(TpcnindRatISSQN t);
TpcnindRatISSQN StrToindRatISSQN(bool& ok, std::string_view s);
std::string indRegraToStr(TpcnindRegra t);
TpcnindRegra StrToindRegra(bool& ok, std::string_view s);

// ---- Payment codes ---------------------------------------------------------------------------

enum TpcnIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
enum TtpIntegra : std::uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum TpcnFormaPagamento : std::uint8_t {
  fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
  fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
  fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpSemPagamento, fpRegimeEspecial, fpOutro,
  fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao, fpFalhaHardware
};
// 255 (no member) stands for a brand not informed.
enum TpcnBandeiraCartao : std::uint8_t {
  // bcOutros means that a brand was given but is not in this list, which is different from 255,
  // where none was given. With bcOutros at ordinal 27 there is ample room for new members before
  // the two could meet.
  bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcAlelo,
  bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais, bcMaxVan, bcPolicard,
  bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros
};
// Resembles TpcnFormaPagamento but is a separate list. It has no entry for fpDuplicataMercantil,
// so from there on the ordinals part: fpBoletoBancario is 10 and mpBoletoBancario is 9. Never cast
// one type to the other.
enum TpcnCodigoMP : std::uint8_t {
  mpDinheiro, mpCheque, mpCartaodeCredito, mpCartaodeDebito, mpCreditoLoja, mpValeAlimentacao, mpValeRefeicao,
  mpValePresente, mpValeCombustivel, mpBoletoBancario, mpDepositoBancario, mpPagamentoInstantaneo, mpTransfBancario,
  mpProgramaFidelidade, mpSemPagamento, mpOutros
};

std::string IndpagToStr(TpcnIndicadorPagamento t);
TpcnIndicadorPagamento StrToIndpag(bool& ok, std::string_view s);
std::string tpIntegraToStr(TtpIntegra t);
TtpIntegra StrTotpIntegra(bool& ok, std::string_view s);
std::string FormaPagamentoToStr(TpcnFormaPagamento t);
TpcnFormaPagamento StrToFormaPagamento(bool& ok, std::string_view s);
// xPag defaults to an empty view, so callers that have only the code can leave it out.
std::string FormaPagamentoToDescricao(TpcnFormaPagamento t, std::string_view xPag = {});
std::string BandeiraCartaoToStr(TpcnBandeiraCartao t);
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, std::string_view s);
std::string BandeiraCartaoToDescStr(TpcnBandeiraCartao t);
std::string CodigoMPToStr(TpcnCodigoMP t);
TpcnCodigoMP StrToCodigoMP(bool& ok, std::string_view s);
std::string CodigoMPToDescricao(TpcnCodigoMP t);

// ---- Transport, vehicle and cargo codes --------------------------------------------------------

enum TpcteModal : std::uint8_t { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum TUnidMed : std::uint8_t { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
enum TpcteTipoRodado : std::uint8_t { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
enum TpcteTipoCarroceria : std::uint8_t { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
enum TpcteProp : std::uint8_t { tpTACAgregado, tpTACIndependente, tpOutros };
enum TpcteModeloNF : std::uint8_t { moNF011AAvulsa, moNFProdutor };
enum TpcnUnidTransp : std::uint8_t { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
enum TpcnUnidCarga : std::uint8_t { ucContainer, ucULD, ucPallet, ucOutros };
enum TTipoNavegacao : std::uint8_t { tnInterior, tnCabotagem };

std::string TpModalToStr(TpcteModal t);
TpcteModal StrToTpModal(bool& ok, std::string_view s);
std::string TpModalToStrText(TpcteModal t);
std::string UnidMedToStr(TUnidMed t);
TUnidMed StrToUnidMed(bool& ok, std::string_view s);
std::string UnidMedToDescricaoStr(TUnidMed t);
std::string TpRodadoToStr(TpcteTipoRodado t);
TpcteTipoRodado StrToTpRodado(bool& ok, std::string_view s);
std::string TpCarroceriaToStr(TpcteTipoCarroceria t);
TpcteTipoCarroceria StrToTpCarroceria(bool& ok, std::string_view s);
std::string TpPropToStr(TpcteProp t);
TpcteProp StrToTpProp(bool& ok, std::string_view s);
std::string ModeloNFToStr(TpcteModeloNF t);
TpcteModeloNF StrToModeloNF(bool& ok, std::string_view s);
std::string UnidTranspToStr(TpcnUnidTransp t);
TpcnUnidTransp StrToUnidTransp(bool& ok, std::string_view s);
std::string UnidCargaToStr(TpcnUnidCarga t);
TpcnUnidCarga StrToUnidCarga(bool& ok, std::string_view s);
std::string TpNavegacaoToStr(TTipoNavegacao t);
TTipoNavegacao StrToTpNavegacao(bool& ok, std::string_view s);

// ---- Fiscal event types --------------------------------------------------------------------------

enum TpcnTpEvento : std::uint8_t {
  // The ordinal is the index into TabelaCodigoEvento, so each new member needs its code at the
  // same position and the array bound raised with it. The 84 members run from 0 to 83. An array
  // defined with that bound but one text short still compiles and leaves an empty view at the end,
  // so the compiler does not report a forgotten code.
  teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
  teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal, teRegistroPassagem,
  teRegistroPassagemBRId, teEPECNFe, teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID,
  teCTeCancelado, teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
  teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2, teRegistroPassagemNFe,
  teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado, tePrestDesacordo, teGTV, teMDFeAutorizado2,
  teNaoEmbarque, teMDFeCancelado2, teMDFeAutorizadoComCTe, teRegPasNfeProMDFe, teRegPasNfeProMDFeCte,
  teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe, teAverbacaoExportacao, teAutCteComplementar,
  teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC, teLiberacaoPrazoCanc,
  teAutorizadoRedespacho, teautorizadoRedespIntermed, teAutorizadoSubcontratacao, teautorizadoServMultimodal,
  teCancSubst, teAlteracaoPoltrona, teComprEntrega, teCancComprEntrega, teInclusaoDFe, teAutorizadoSubstituicao,
  teAutorizadoAjuste, teLiberacaoPrazoCancelado, tePagamentoOperacao, teExcessoBagagem, teEncerramentoFisco,
  teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe, teComprEntregaCTe, teCancComprEntregaCTe,
  teConfirmaServMDFe, teAlteracaoPagtoServMDFe, teCancPrestDesacordo, teInsucessoEntregaCTe,
  teCancInsucessoEntregaCTe, teInsucessoEntregaNFe, teCancInsucessoEntregaNFe,
  // The IBS/CBS events of an NF-e: the issuer's (112110, 112130, 112140) and the recipient's.
  tePagamentoIntegralIbsCbs, tePerecimentoFornecedor, teFornecimentoNaoRealizado, teApropriacaoCredPres,
  teConsumoPessoal, tePerecimentoAdquirente, teAceiteDebitoCredito, teImobilizacaoItem
};
enum TpcnTipoAutor : std::uint8_t { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros };

// One code per member, in member order.
extern const std::string_view TabelaCodigoEvento[84];

// Takes no document kind, although a code can mean different things in different kinds: 110112 is
// teEncerramento in the MDF-e table and teCancSubst in the NF-e table. Where the kind is known,
// StrToTpEventoDFe settles such codes.
TpcnTpEvento StrToTpEvento(bool& ok, std::string_view s);
std::string TpEventoToStr(TpcnTpEvento t);
std::string TpEventoToDescStr(TpcnTpEvento t);
std::string TipoAutorToStr(TpcnTipoAutor t);
TpcnTipoAutor StrToTipoAutor(bool& ok, std::string_view s);

using TStrToTpEvento = TpcnTpEvento (*)(bool& ok, std::string_view s);
// One registry entry, tying the name of a document kind to the function that reads its event
// codes.
struct TStrToTpEventoDFe {
  // A plain function pointer, so a converter has to be a free function with this signature or a
  // lambda without captures; it cannot carry state of its own.
  TStrToTpEvento StrToTpEventoMethod = nullptr;
  // Owns its text, so the entry stays valid after the string behind the view given at registration
  // is gone.
  std::string NomeDFe;
};
// Registrations happen while the program starts; the registry is only read afterwards.
void RegisterStrToTpEventoDFe(TStrToTpEvento conversor, std::string_view DFe);
// DFe is the name used at registration, such as "NFe" or "MDFe", and it decides the meaning of s.
// With "MDFe" the code 110115 gives teInclusaoDFe; the NF-e converter does not know it and answers
// teNaoMapeado with ok false.
TpcnTpEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view DFe);

}  // namespace dfeConversao
