/*
 * Declares plain enums, most of them with a pair of functions that write the layout code and read
 * it back. An enumerator's number is a position and often differs from its code, so values should
 * go through the functions and not through casts. Callers of a reading function have to look at
 * ok, because the value returned on failure is a valid enumerator. The enums are unscoped and
 * share one namespace, so enumerator names must be unique across them.
 */
#pragma once
// pcteConversaoCTe: the enumerations of the CT-e, CT-e OS and GTV-e and their codes in the
// published layouts, the layout, model, service and schema tables and the CT-e event codes.
// Text-to-value conversions never raise: an unknown text gives the table's first value with ok
// false; a value without a code gives the empty text.

#include "engines/core/DFeConversao.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pcteConversaoCTe {

// Being first in its table, ve200 is also what an unknown version text is read as.
enum TVersaoCTe : std::uint8_t { ve200, ve300, ve400 };
enum TModeloCTe : std::uint8_t { moCTe, moGTVe, moCTeOS };
// No text conversion is declared here for these states.
enum TStatusMotorCTe : std::uint8_t {
  stCTeIdle, stCTeStatusServico, stCTeRecepcao, stCTeRetRecepcao, stCTeConsulta, stCTeCancelamento,
  stCTeInutilizacao, stCTeRecibo, stCTeCadastro, stCTeEmail, stCTeCCe, stCTeEvento, stCTeDistDFeInt,
  stCTeEnvioWebService
};
// Tied by order to kSchemaDoLayOut, which LayOutToSchema indexes with these numbers. A layout
// inserted in the middle needs its schema at the same place in that array. The last two have
// neither a service name nor a schema.
enum TLayOutCTe : std::uint8_t {
  LayCTeRecepcao, LayCTeRetRecepcao, LayCTeCancelamento, LayCTeInutilizacao, LayCTeConsulta, LayCTeStatusServico,
  LayCTeCadastro, LayCTeEvento, LayCTeEventoAN, LayCTeDistDFeInt, LayCTeRecepcaoOS, LayCTeRecepcaoSinc,
  LayCTeRecepcaoGTVe, LayCTeURLQRCode, LayURLConsultaCTe
};
// Tied by order to kNomeSchema, from which SchemaCTeToStr takes the name.
enum TSchemaCTe : std::uint8_t {
  schErro, schCTe, schCTeOS, schGTVe, schcancCTe, schInutCTe, schEventoCTe, schconsReciCTe, schconsSitCTe,
  schconsStatServCTe, schconsCad, schcteModalAereo, schcteModalAquaviario, schcteModalDutoviario,
  schcteModalFerroviario, schcteModalRodoviario, schcteMultiModal, schevEPECCTe, schevCancCTe, schevRegMultimodal,
  schevCCeCTe, schdistDFeInt, schcteModalRodoviarioOS, schevPrestDesacordo, schevGTV, schevCECTe, schevCancCECTe,
  schevCancPrestDesacordo, schevIECTe, schevCancIECTe
};

// The prefix tc is shared with TtpComp: tcNormal is a document type and tcCustodia a component.
enum TpcteTipoCTe : std::uint8_t { tcNormal, tcComplemento, tcAnulacao, tcSubstituto, tcGTVe };
enum TpcteFormaPagamento : std::uint8_t { fpPago, fpAPagar, fpOutros };
// Positions and codes part after tsMultimodal: tsTranspPessoas is 5 here and "6" in the layout,
// and tsGTV is 8 here and "9" there.
enum TpcteTipoServico : std::uint8_t {
  tsNormal, tsSubcontratacao, tsRedespacho, tsIntermediario, tsMultimodal, tsTranspPessoas, tsTranspValores,
  tsExcessoBagagem, tsGTV
};
// The prefix tm appears in three enums. Mind tmOutros here (code "4" of the service taker) and
// tmOutro in TtpMotivo (code "4" of the reason), which differ by one letter.
enum TpcteTomador : std::uint8_t { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum TpcteRspSeg : std::uint8_t {
  rsRemetente, rsExpedidor, rsRecebedor, rsDestinatario, rsEmitenteCTe, rsTomadorServico
};
// Zero means yes here and no in TpcteLotacao, so a zeroed variable has opposite meanings in the
// two.
enum TpcteRetira : std::uint8_t { rtSim, rtNao };
enum TpcteLotacao : std::uint8_t { ltNao, ltSim };
enum TpcteDirecao : std::uint8_t { drNorte, drLeste, drSul, drOeste };
enum TpcteTipoTrafego : std::uint8_t { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
// tdNaoInformado has the code "N", not "5". The prefix td is also used by TpcteTipoDocumento.
enum TpcteTipoDataPeriodo : std::uint8_t {
  tdSemData, tdNaData, tdAteData, tdApartirData, tdNoPeriodo, tdNaoInformado
};
enum TpcteTipoHorarioIntervalo : std::uint8_t {
  thSemHorario, thNoHorario, thAteHorario, thApartirHorario, thNoIntervalo, thNaoInformado
};
// None of the positions after the first matches its code: tdDutoviario is 1 and "10", tdCFeSAT 2
// and "59", tdNFCe 3 and "65", tdOutros 4 and "99".
enum TpcteTipoDocumento : std::uint8_t { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum TpcteTipoPropriedade : std::uint8_t { tpProprio, tpTerceiro };
enum TpcteTrafegoMutuo : std::uint8_t { tmOrigem, tmDestino };
enum TpcnindNegociavel : std::uint8_t { inNaoNegociavel, inNegociavel };
enum TpcteTipoVeiculo : std::uint8_t { tvTracao, tvReboque };
enum TEspecie : std::uint8_t { teNumerario, teCheque, teMoeda, teOutros };
enum TpUniMed : std::uint8_t { umKG, umKGG, umLitros, umTI, umUnidades };
// tpContinuo belongs here in spite of the prefix tp, which it shares with TpcteTipoPropriedade.
enum TtpFretamento : std::uint8_t { tfNenhum, tfEventual, tpContinuo };
enum TtpComp : std::uint8_t { tcCustodia, tcEmbarque, tcTempodeespera, tcMalote, tcAdValorem, tcOutros };
enum TtpNumerario : std::uint8_t { tnNacional, tnEstrangeiro };
// crtNenhum is written as an empty text; the others have codes equal to their numbers, "1" to "4".
enum TCRT : std::uint8_t {
  crtNenhum, crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtSimplesNacionalMEI
};
enum TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum TpcteTipoDocumentoAnterior : std::uint8_t {
  daCTRC, daCTAC, daACT, daNF7, daNF27, daCAN, daCTMC, daATRE, daDTA, daCAI, daCCPI, daCA, daTIF, daBL, daOutros
};
// Has two code tables. Positions lag the two-digit codes by one: imCEEAV is 0 and "01", imPI970 is
// 14 and "15". imOUTRO is 15 but "99".
enum TpInfManu : std::uint8_t {
  imCEEAV, imAPCDEA, imSAC, imAPDENR, imAPQI, imGSR, imNR, imAPCC, imAAGA, imPI965, imPI966, imPI967, imPI968,
  imPI969, imPI970, imOUTRO
};

// The pairs from here to ServicoToLayOut follow one pattern, and both functions of a pair use the
// same table, so a listed code that is read and written again comes back unchanged.
std::string VersaoCTeToStr(TVersaoCTe t);
TVersaoCTe StrToVersaoCTe(bool& ok, std::string_view s);
std::string ModeloCTeToStr(TModeloCTe t);
TModeloCTe StrToModeloCTe(bool& ok, std::string_view s);
std::string TipoCTeToStr(TpcteTipoCTe t);
TpcteTipoCTe StrToTipoCTe(bool& ok, std::string_view s);
std::string FormaPagamentoCTeToStr(TpcteFormaPagamento t);
TpcteFormaPagamento StrToFormaPagamentoCTe(bool& ok, std::string_view s);
std::string TipoServicoToStr(TpcteTipoServico t);
TpcteTipoServico StrToTipoServico(bool& ok, std::string_view s);
std::string RetiraToStr(TpcteRetira t);
TpcteRetira StrToRetira(bool& ok, std::string_view s);
std::string TomadorToStr(TpcteTomador t);
TpcteTomador StrToTomador(bool& ok, std::string_view s);
std::string LotacaoToStr(TpcteLotacao t);
TpcteLotacao StrToLotacao(bool& ok, std::string_view s);
std::string DirecaoToStr(TpcteDirecao t);
TpcteDirecao StrToDirecao(bool& ok, std::string_view s);
std::string TipoTrafegoToStr(TpcteTipoTrafego t);
TpcteTipoTrafego StrToTipoTrafego(bool& ok, std::string_view s);
std::string TipoDataPeriodoToStr(TpcteTipoDataPeriodo t);
TpcteTipoDataPeriodo StrToTipoDataPeriodo(bool& ok, std::string_view s);
std::string TipoHorarioIntervaloToStr(TpcteTipoHorarioIntervalo t);
TpcteTipoHorarioIntervalo StrToTipoHorarioIntervalo(bool& ok, std::string_view s);
std::string TipoDocumentoToStr(TpcteTipoDocumento t);
TpcteTipoDocumento StrToTipoDocumento(bool& ok, std::string_view s);
std::string TipoDocumentoAnteriorToStr(TpcteTipoDocumentoAnterior t);
TpcteTipoDocumentoAnterior StrToTipoDocumentoAnterior(bool& ok, std::string_view s);
std::string TipoPropriedadeToStr(TpcteTipoPropriedade t);
TpcteTipoPropriedade StrToTipoPropriedade(bool& ok, std::string_view s);
std::string TrafegoMutuoToStr(TpcteTrafegoMutuo t);
TpcteTrafegoMutuo StrToTrafegoMutuo(bool& ok, std::string_view s);
std::string indNegociavelToStr(TpcnindNegociavel t);
TpcnindNegociavel StrToindNegociavel(bool& ok, std::string_view s);
std::string TipoVeiculoToStr(TpcteTipoVeiculo t);
TpcteTipoVeiculo StrToTipoVeiculo(bool& ok, std::string_view s);
std::string RspSegToStr(TpcteRspSeg t);
TpcteRspSeg StrToRspSeg(bool& ok, std::string_view s);
std::string EspecieToStr(TEspecie t);
TEspecie StrToEspecie(bool& ok, std::string_view s);
// Two digits (layouts 3.00 and 4.00) and one digit (layout 2.00, which lacks the PI codes).
std::string InfManuToStr(TpInfManu t);
// Text of one width belongs to one reader: "03" is a code here and "3" is a code for
// StrToInfManuV2. Choose the pair by layout version.
TpInfManu StrToInfManu(bool& ok, std::string_view s);
std::string InfManuV2ToStr(TpInfManu t);
TpInfManu StrToInfManuV2(bool& ok, std::string_view s);
std::string UniMedToStr(TpUniMed t);
TpUniMed StrToUniMed(bool& ok, std::string_view s);
std::string TpFretamentoToStr(TtpFretamento t);
TtpFretamento StrToTpFretamento(bool& ok, std::string_view s);
std::string TpCompToStr(TtpComp t);
TtpComp StrToTpComp(bool& ok, std::string_view s);
std::string TpNumerarioToStr(TtpNumerario t);
TtpNumerario StrToTpNumerario(bool& ok, std::string_view s);
std::string CRTCTeToStr(TCRT t);
TCRT StrToCRTCTe(bool& ok, std::string_view s);
std::string TpMotivoToStr(TtpMotivo t);
TtpMotivo StrToTpMotivo(bool& ok, std::string_view s);
// Gives an empty text for LayCTeURLQRCode and LayURLConsultaCTe, which have no service.
std::string LayOutToServico(TLayOutCTe t);
TLayOutCTe ServicoToLayOut(bool& ok, std::string_view s);
// An unlisted event code gives teNaoMapeado with ok false.
dfeConversao::TpcnTpEvento StrToTpEventoCTe(bool& ok, std::string_view s);
// Registers StrToTpEventoCTe as the event-code converter of "CTe".
void RegistrarConversorEventoCTe();

// The DACTE's upper-case descriptions.
std::string TipoCTeToDescricao(TpcteTipoCTe t);
// The description functions have no reading counterpart; the text cannot be turned back into a
// value here.
std::string FormaPagamentoToDescricao(TpcteFormaPagamento t);
std::string TipoServicoToDescricao(TpcteTipoServico t);
std::string TomadorToDescricao(TpcteTomador t);
std::string RspSegToDescricao(TpcteRspSeg t);

// 2, 3 and 4 by exact equality; anything else is ve200 with ok false.
TVersaoCTe DblToVersaoCTe(bool& ok, double d);
// Returns 0 for a number outside the enum.
double VersaoCTeToDbl(TVersaoCTe t);
// The versaoModal of the modal wrapper: the version's code for the six modals, else empty.
std::string VersaoModalToStr(TVersaoCTe t, int modal);
// "GTVe", "CTeOS" or, for anything else, "CTe".
std::string ModeloCTeToPrefixo(TModeloCTe t);
// schErro is the answer for a layout without a schema, so compare with it before using the result.
TSchemaCTe LayOutToSchema(TLayOutCTe t);
// The schema's name without its "sch" prefix: "evCCeCTe", "cteModalRodoviario".
std::string SchemaCTeToStr(TSchemaCTe t);

}  // namespace pcteConversaoCTe
