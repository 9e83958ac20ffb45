/*
 * Turns the CT-e enumerations into their layout codes and back by looking them up in constant
 * tables of text and value pairs. The macro CTE_PAR makes a writer and a reader over one table, so
 * the two directions cannot drift apart. Descriptions for people and the event codes have tables
 * of their own that serve one direction. Schemas are found another way: the enumerator's number is
 * an index into an array, so the order of the array and the order of the enum must change
 * together. Nothing here keeps state; one function hands the event converter to dfeConversao.
 */
#include "engines/cte/ConversaoCTe.h"

#include "engines/core/DFeTabela.h"

#include <iterator>

namespace pcteConversaoCTe {

namespace detail_conversao_cte {

using dfeTabela::Par;

// Row order matters for reading: the first row is the answer to an unknown text, so "5.00" gives
// ve200 with ok false. Keep the intended fallback on top when adding rows, here and in the tables
// below.
const Par kVersao[] = {{"2.00", ve200}, {"3.00", ve300}, {"4.00", ve400}};
// The codes are not the enum numbers: moGTVe is 1 in the enum and "64" in the text.
const Par kModelo[] = {{"57", moCTe}, {"64", moGTVe}, {"67", moCTeOS}};
const Par kTipoCTe[] = {
    {"0", tcNormal}, {"1", tcComplemento}, {"2", tcAnulacao}, {"3", tcSubstituto}, {"4", tcGTVe}};
// Serves TipoCTeToDescricao, which goes one way. StrToTipoCTe reads kTipoCTe, so these texts are
// not accepted as codes.
const Par kTipoCTeDesc[] = {{"NORMAL", tcNormal},
                            {"COMPLEMENTO", tcComplemento},
                            {"ANULAÇÃO", tcAnulacao},
                            {"SUBSTITUTO", tcSubstituto},
                            {"GTVe", tcGTVe}};
const Par kFormaPagamento[] = {{"0", fpPago}, {"1", fpAPagar}, {"2", fpOutros}};
const Par kFormaPagamentoDesc[] = {{"PAGO", fpPago}, {"A PAGAR", fpAPagar}, {"OUTROS", fpOutros}};
// "5" has no service: CT-e OS codes start at 6.
const Par kTipoServico[] = {{"0", tsNormal},        {"1", tsSubcontratacao}, {"2", tsRedespacho},
                            {"3", tsIntermediario}, {"4", tsMultimodal},     {"6", tsTranspPessoas},
                            {"7", tsTranspValores}, {"8", tsExcessoBagagem}, {"9", tsGTV}};
// Needs a row for each service of kTipoServico: a service added there but not here would get an
// empty description.
const Par kTipoServicoDesc[] = {{"NORMAL", tsNormal},
                                {"SUBCONTRATAÇÃO", tsSubcontratacao},
                                {"REDESPACHO", tsRedespacho},
                                {"REDESP. INTERMEDIÁRIO", tsIntermediario},
                                {"VINC. A MULTIMODAL", tsMultimodal},
                                {"TRANSP. PESSOAS", tsTranspPessoas},
                                {"TRANSP. VALORES", tsTranspValores},
                                {"EXCESSO BAGAGEM", tsExcessoBagagem},
                                {"GTV", tsGTV}};
const Par kTomador[] = {
    {"0", tmRemetente}, {"1", tmExpedidor}, {"2", tmRecebedor}, {"3", tmDestinatario}, {"4", tmOutros}};
const Par kTomadorDesc[] = {{"REMETENTE", tmRemetente},
                            {"EXPEDIDOR", tmExpedidor},
                            {"RECEBEDOR", tmRecebedor},
                            {"DESTINATÁRIO", tmDestinatario},
                            {"OUTROS", tmOutros}};
// The first four codes name the same parties as kTomador, but from "4" on they part: "4" is the
// issuer here and "others" there. The two tables cannot stand in for each other.
const Par kRspSeg[] = {{"0", rsRemetente},    {"1", rsExpedidor},    {"2", rsRecebedor},
                       {"3", rsDestinatario}, {"4", rsEmitenteCTe}, {"5", rsTomadorServico}};
const Par kRspSegDesc[] = {{"REMETENTE", rsRemetente},       {"EXPEDIDOR", rsExpedidor},
                           {"RECEBEDOR", rsRecebedor},       {"DESTINATÁRIO", rsDestinatario},
                           {"EMITENTE", rsEmitenteCTe},      {"TOMADOR SERVIÇO", rsTomadorServico}};
// Here "0" is yes and "1" is no, the reverse of kLotacao on the next line.
const Par kRetira[] = {{"0", rtSim}, {"1", rtNao}};
const Par kLotacao[] = {{"0", ltNao}, {"1", ltSim}};
const Par kDirecao[] = {{"N", drNorte}, {"L", drLeste}, {"S", drSul}, {"O", drOeste}};
const Par kTipoTrafego[] = {{"0", ttProprio}, {"1", ttMutuo}, {"2", ttRodoferroviario}, {"3", ttRodoviario}};
// The last code is the letter "N", while tdNaoInformado is 5 in the enum, so the field has to be
// handled as text and not as a number. The time table below follows the same pattern.
const Par kTipoDataPeriodo[] = {{"0", tdSemData},     {"1", tdNaData},    {"2", tdAteData},
                                {"3", tdApartirData}, {"4", tdNoPeriodo}, {"N", tdNaoInformado}};
const Par kTipoHorarioIntervalo[] = {{"0", thSemHorario},     {"1", thNoHorario},   {"2", thAteHorario},
                                     {"3", thApartirHorario}, {"4", thNoIntervalo}, {"N", thNaoInformado}};
const Par kTipoDocumento[] = {
    {"00", tdDeclaracao}, {"10", tdDutoviario}, {"59", tdCFeSAT}, {"65", tdNFCe}, {"99", tdOutros}};
// Codes "00" to "13" agree with the enum positions, but "99" does not: daOutros is 14. A cast in
// place of the lookup would work until that last row.
const Par kTipoDocumentoAnterior[] = {{"00", daCTRC}, {"01", daCTAC}, {"02", daACT}, {"03", daNF7},  {"04", daNF27},
                                      {"05", daCAN},  {"06", daCTMC}, {"07", daATRE}, {"08", daDTA}, {"09", daCAI},
                                      {"10", daCCPI}, {"11", daCA},   {"12", daTIF},  {"13", daBL},  {"99", daOutros}};
const Par kTipoPropriedade[] = {{"P", tpProprio}, {"T", tpTerceiro}};
const Par kTrafegoMutuo[] = {{"1", tmOrigem}, {"2", tmDestino}};
const Par kIndNegociavel[] = {{"0", inNaoNegociavel}, {"1", inNegociavel}};
const Par kTipoVeiculo[] = {{"0", tvTracao}, {"1", tvReboque}};
// Codes start at "1" and the enum at 0, so teNumerario (0) is written "1" and teOutros (3) is
// written "4".
const Par kEspecie[] = {{"1", teNumerario}, {"2", teCheque}, {"3", teMoeda}, {"4", teOutros}};
const Par kInfManu[] = {{"01", imCEEAV}, {"02", imAPCDEA}, {"03", imSAC},   {"04", imAPDENR}, {"05", imAPQI},
                        {"06", imGSR},   {"07", imNR},     {"08", imAPCC},  {"09", imAAGA},   {"10", imPI965},
                        {"11", imPI966}, {"12", imPI967},  {"13", imPI968}, {"14", imPI969},  {"15", imPI970},
                        {"99", imOUTRO}};
// The same values as kInfManu without the leading zero: imSAC is "3" here and "03" there. The
// values imPI965 to imPI970 have no row, so InfManuV2ToStr gives an empty text for them.
const Par kInfManuV2[] = {{"1", imCEEAV}, {"2", imAPCDEA}, {"3", imSAC}, {"4", imAPDENR}, {"5", imAPQI},
                          {"6", imGSR},   {"7", imNR},     {"8", imAPCC}, {"9", imAAGA},  {"99", imOUTRO}};
const Par kUniMed[] = {{"1", umKG}, {"2", umKGG}, {"3", umLitros}, {"4", umTI}, {"5", umUnidades}};
// tfNenhum is written as an empty text. Being first, it is also what an unknown code is read as,
// with ok false.
const Par kTpFretamento[] = {{"", tfNenhum}, {"1", tfEventual}, {"2", tpContinuo}};
const Par kTpComp[] = {{"1", tcCustodia}, {"2", tcEmbarque},   {"3", tcTempodeespera},
                       {"4", tcMalote},   {"5", tcAdValorem}, {"6", tcOutros}};
const Par kTpNumerario[] = {{"1", tnNacional}, {"2", tnEstrangeiro}};
const Par kCRT[] = {{"", crtNenhum},
                    {"1", crtSimplesNacional},
                    {"2", crtSimplesExcessoReceita},
                    {"3", crtRegimeNormal},
                    {"4", crtSimplesNacionalMEI}};
const Par kTpMotivo[] = {{"1", tmNaoEncontrado}, {"2", tmRecusa}, {"3", tmInexistente}, {"4", tmOutro}};
// Some service names differ from their enumerators, such as "CTeConsultaProtocolo" for
// LayCTeConsulta. LayCTeURLQRCode and LayURLConsultaCTe have no row, so LayOutToServico gives an
// empty text for them.
const Par kLayOut[] = {{"CTeRecepcao", LayCTeRecepcao},
                       {"CTeRetRecepcao", LayCTeRetRecepcao},
                       {"CTeCancelamento", LayCTeCancelamento},
                       {"CTeInutilizacao", LayCTeInutilizacao},
                       {"CTeConsultaProtocolo", LayCTeConsulta},
                       {"CTeStatusServico", LayCTeStatusServico},
                       {"CTeConsultaCadastro", LayCTeCadastro},
                       {"RecepcaoEvento", LayCTeEvento},
                       {"RecepcaoEventoAN", LayCTeEventoAN},
                       {"CTeDistribuicaoDFe", LayCTeDistDFeInt},
                       {"CTeRecepcaoOS", LayCTeRecepcaoOS},
                       {"CTeRecepcaoSinc", LayCTeRecepcaoSinc},
                       {"CTeRecepcaoGTVe", LayCTeRecepcaoGTVe}};
// Used for reading. teNaoMapeado stands first so that an event code not listed here is read as
// that value with ok false, and not as a real event such as a cancellation.
const Par kEventoCTe[] = {{"-99999", dfeConversao::teNaoMapeado},
                          {"110110", dfeConversao::teCCe},
                          {"110111", dfeConversao::teCancelamento},
                          {"110113", dfeConversao::teEPEC},
                          {"110160", dfeConversao::teMultiModal},
                          {"110170", dfeConversao::teGTV},
                          {"110180", dfeConversao::teComprEntrega},
                          {"110181", dfeConversao::teCancComprEntrega},
                          {"610110", dfeConversao::tePrestDesacordo},
                          {"310610", dfeConversao::teMDFeAutorizado2},
                          {"310611", dfeConversao::teMDFeCancelado2},
                          {"610111", dfeConversao::teCancPrestDesacordo},
                          {"110190", dfeConversao::teInsucessoEntregaCTe},
                          {"110191", dfeConversao::teCancInsucessoEntregaCTe}};

// Indexed by TSchemaCTe, so the names must stay in the enum's order: a name inserted in the middle
// of one list and not the other would shift the names after it. Each entry keeps its three-letter
// prefix because SchemaCTeToStr cuts three characters off.
constexpr std::string_view kNomeSchema[] = {
    "schErro", "schCTe", "schCTeOS", "schGTVe", "schcancCTe", "schInutCTe", "schEventoCTe", "schconsReciCTe",
    "schconsSitCTe", "schconsStatServCTe", "schconsCad", "schcteModalAereo", "schcteModalAquaviario",
    "schcteModalDutoviario", "schcteModalFerroviario", "schcteModalRodoviario", "schcteMultiModal",
    "schevEPECCTe", "schevCancCTe", "schevRegMultimodal", "schevCCeCTe", "schdistDFeInt",
    "schcteModalRodoviarioOS", "schevPrestDesacordo", "schevGTV", "schevCECTe", "schevCancCECTe",
    "schevCancPrestDesacordo", "schevIECTe", "schevCancIECTe"};

// Indexed by TLayOutCTe, one entry for each layout up to LayCTeRecepcaoGTVe (12). LayCTeEvento and
// LayCTeEventoAN share schEventoCTe, and LayCTeRecepcao and LayCTeRecepcaoSinc share schCTe. The
// two layouts after 12 fall outside the array, which LayOutToSchema answers with schErro.
constexpr TSchemaCTe kSchemaDoLayOut[] = {schCTe,        schconsReciCTe, schcancCTe, schInutCTe, schconsSitCTe,
                                          schconsStatServCTe, schconsCad, schEventoCTe, schEventoCTe,
                                          schdistDFeInt, schCTeOS,       schCTe,     schGTVe};

}  // namespace detail_conversao_cte

// Defines both functions of a pair. The values pass through int, so nothing in the macro checks
// that the table belongs to the enum: a wrong table name would compile and give codes of another
// field.
#define CTE_PAR(Enum, ParaTexto_, DeTexto_, tabela)                                                      \
  std::string ParaTexto_(Enum t) { return dfeTabela::ParaTexto(static_cast<int>(t), detail_conversao_cte::tabela); } \
  Enum DeTexto_(bool& ok, std::string_view s) {                                                          \
    return static_cast<Enum>(dfeTabela::DeTexto(ok, s, detail_conversao_cte::tabela));                   \
  }

// A new enumeration needs its table above, a line in this list and both declarations in the
// header.
CTE_PAR(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe, kVersao)
CTE_PAR(TModeloCTe, ModeloCTeToStr, StrToModeloCTe, kModelo)
CTE_PAR(TpcteTipoCTe, TipoCTeToStr, StrToTipoCTe, kTipoCTe)
CTE_PAR(TpcteFormaPagamento, FormaPagamentoCTeToStr, StrToFormaPagamentoCTe, kFormaPagamento)
CTE_PAR(TpcteTipoServico, TipoServicoToStr, StrToTipoServico, kTipoServico)
CTE_PAR(TpcteRetira, RetiraToStr, StrToRetira, kRetira)
CTE_PAR(TpcteTomador, TomadorToStr, StrToTomador, kTomador)
CTE_PAR(TpcteLotacao, LotacaoToStr, StrToLotacao, kLotacao)
CTE_PAR(TpcteDirecao, DirecaoToStr, StrToDirecao, kDirecao)
CTE_PAR(TpcteTipoTrafego, TipoTrafegoToStr, StrToTipoTrafego, kTipoTrafego)
CTE_PAR(TpcteTipoDataPeriodo, TipoDataPeriodoToStr, StrToTipoDataPeriodo, kTipoDataPeriodo)
CTE_PAR(TpcteTipoHorarioIntervalo, TipoHorarioIntervaloToStr, StrToTipoHorarioIntervalo, kTipoHorarioIntervalo)
CTE_PAR(TpcteTipoDocumento, TipoDocumentoToStr, StrToTipoDocumento, kTipoDocumento)
CTE_PAR(TpcteTipoDocumentoAnterior, TipoDocumentoAnteriorToStr, StrToTipoDocumentoAnterior, kTipoDocumentoAnterior)
CTE_PAR(TpcteTipoPropriedade, TipoPropriedadeToStr, StrToTipoPropriedade, kTipoPropriedade)
CTE_PAR(TpcteTrafegoMutuo, TrafegoMutuoToStr, StrToTrafegoMutuo, kTrafegoMutuo)
CTE_PAR(TpcnindNegociavel, indNegociavelToStr, StrToindNegociavel, kIndNegociavel)
CTE_PAR(TpcteTipoVeiculo, TipoVeiculoToStr, StrToTipoVeiculo, kTipoVeiculo)
CTE_PAR(TpcteRspSeg, RspSegToStr, StrToRspSeg, kRspSeg)
CTE_PAR(TEspecie, EspecieToStr, StrToEspecie, kEspecie)
CTE_PAR(TpInfManu, InfManuToStr, StrToInfManu, kInfManu)
CTE_PAR(TpInfManu, InfManuV2ToStr, StrToInfManuV2, kInfManuV2)
CTE_PAR(TpUniMed, UniMedToStr, StrToUniMed, kUniMed)
CTE_PAR(TtpFretamento, TpFretamentoToStr, StrToTpFretamento, kTpFretamento)
CTE_PAR(TtpComp, TpCompToStr, StrToTpComp, kTpComp)
CTE_PAR(TtpNumerario, TpNumerarioToStr, StrToTpNumerario, kTpNumerario)
CTE_PAR(TCRT, CRTCTeToStr, StrToCRTCTe, kCRT)
CTE_PAR(TtpMotivo, TpMotivoToStr, StrToTpMotivo, kTpMotivo)
CTE_PAR(TLayOutCTe, LayOutToServico, ServicoToLayOut, kLayOut)

#undef CTE_PAR

dfeConversao::TpcnTpEvento StrToTpEventoCTe(bool& ok, std::string_view s) {
  // Has no writer beside it, which is why CTE_PAR is not used.
  return static_cast<dfeConversao::TpcnTpEvento>(dfeTabela::DeTexto(ok, s, detail_conversao_cte::kEventoCTe));
}

// Passes the function's address, so StrToTpEventoCTe must keep a signature that
// RegisterStrToTpEventoDFe accepts.
void RegistrarConversorEventoCTe() { dfeConversao::RegisterStrToTpEventoDFe(&StrToTpEventoCTe, "CTe"); }

// This and the other description functions give an empty text for a value their table lacks.
std::string TipoCTeToDescricao(TpcteTipoCTe t) { return dfeTabela::ParaTexto(t, detail_conversao_cte::kTipoCTeDesc); }
std::string FormaPagamentoToDescricao(TpcteFormaPagamento t) {
  return dfeTabela::ParaTexto(t, detail_conversao_cte::kFormaPagamentoDesc);
}
std::string TipoServicoToDescricao(TpcteTipoServico t) {
  return dfeTabela::ParaTexto(t, detail_conversao_cte::kTipoServicoDesc);
}
std::string TomadorToDescricao(TpcteTomador t) { return dfeTabela::ParaTexto(t, detail_conversao_cte::kTomadorDesc); }
std::string RspSegToDescricao(TpcteRspSeg t) { return dfeTabela::ParaTexto(t, detail_conversao_cte::kRspSegDesc); }

TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
  ok = true;
  if (d == 2.0) return ve200;
  if (d == 3.0) return ve300;
  if (d == 4.0) return ve400;
  ok = false;
  return ve200;
}

// The 0 is reached by a number outside the enum, such as one that was cast. DblToVersaoCTe turns
// that 0 down in its turn with ok false.
double VersaoCTeToDbl(TVersaoCTe t) {
  switch (t) {
    case ve200: return 2;
    case ve300: return 3;
    case ve400: return 4;
  }
  return 0;
}

// The modal is checked but does not change the result: ve300 gives "3.00" for modals 0 to 5, and
// an empty text for -1 or 6.
std::string VersaoModalToStr(TVersaoCTe t, int modal) {
  if (modal < 0 || modal > 5) return {};
  return VersaoCTeToStr(t);
}

// moCTe and a number outside the enum share the last return, so the prefix is never empty.
std::string ModeloCTeToPrefixo(TModeloCTe t) {
  switch (t) {
    case moGTVe: return "GTVe";
    case moCTeOS: return "CTeOS";
    case moCTe: break;
  }
  return "CTe";
}

// The cast to an unsigned type lets one comparison guard the array. LayCTeEvento is 7 and gives
// schEventoCTe; LayCTeURLQRCode is 13, past the 13 entries, and gives schErro.
TSchemaCTe LayOutToSchema(TLayOutCTe t) {
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(detail_conversao_cte::kSchemaDoLayOut) ? detail_conversao_cte::kSchemaDoLayOut[i] : schErro;
}

// schevCCeCTe is 20, and entry 20 without its first three letters is "evCCeCTe". schErro is a
// valid index too and gives "Erro"; the empty text is left for numbers past the end.
std::string SchemaCTeToStr(TSchemaCTe t) {
  const auto i = static_cast<std::size_t>(t);
  if (i >= std::size(detail_conversao_cte::kNomeSchema)) return {};
  return std::string(detail_conversao_cte::kNomeSchema[i].substr(3));
}

}  // namespace pcteConversaoCTe
