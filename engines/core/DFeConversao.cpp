#include "engines/core/DFeConversao.h"

#include "engines/core/DFeTabela.h"
#include "platform/text/Texto.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace dfeConversao {

namespace detail_conversao {

using dfeTabela::Par;
using dfeTabela::DeTexto;
using dfeTabela::ParaTexto;

template <typename E>
int Ord(E e) {
  return static_cast<int>(e);
}

}  // namespace detail_conversao

using detail_conversao::Par;

int StrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> textos,
                   std::span<const int> valores) {
  int r = -1;
  const std::size_t n = std::min(textos.size(), valores.size());
  for (std::size_t i = 0; i < n; ++i)
    if (qv::text::IguaisSemCaixa(s, textos[i])) r = valores[i];
  ok = r != -1;
  if (!ok) r = valores.empty() ? 0 : valores[0];
  return r;
}

std::string EnumeradoToStr(int t, std::span<const std::string_view> textos, std::span<const int> valores) {
  std::string_view r;
  const std::size_t n = std::min(textos.size(), valores.size());
  for (std::size_t i = 0; i < n; ++i)
    if (valores[i] == t) r = textos[i];
  return std::string(r);
}

int StrToIndice(bool& ok, std::string_view s, std::span<const std::string_view> textos) {
  ok = false;
  for (std::size_t i = 0; i < textos.size(); ++i)
    if (qv::text::IguaisSemCaixa(s, textos[i])) {
      ok = true;
      return static_cast<int>(i);
    }
  return 0;
}

std::string IndiceToStr(int t, std::span<const std::string_view> textos) {
  if (t < 0 || static_cast<std::size_t>(t) >= textos.size()) return {};
  return std::string(textos[static_cast<std::size_t>(t)]);
}

const UFLinha TabelaUF[27] = {
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
    {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};

int UFtoCUF(std::string_view UF) {
  for (const UFLinha& l : TabelaUF)
    if (l.sigla == UF) return l.codigo;
  return -1;
}

std::string CUFtoUF(int cUF) {
  for (const UFLinha& l : TabelaUF)
    if (l.codigo == cUF) return std::string(l.sigla);
  return {};
}

// A typed pair over one table: the member-to-code and code-to-member routines of an enumeration.
#define DFE_PAR(Enum, ParaTexto_, DeTexto_, tabela)                                                  \
  std::string ParaTexto_(Enum t) { return detail_conversao::ParaTexto(static_cast<int>(t), tabela); } \
  Enum DeTexto_(bool& ok, std::string_view s) { return static_cast<Enum>(detail_conversao::DeTexto(ok, s, tabela)); }

// ---- Identification, operation and party codes ----

namespace detail_conversao {
const Par kTpAmb[] = {{"1", taProducao}, {"2", taHomologacao}};
const Par kTpEmis[] = {{"1", teNormal}, {"2", teContingencia}, {"3", teSCAN}, {"4", teDPEC}, {"5", teFSDA},
                       {"6", teSVCAN},  {"7", teSVCRS},        {"8", teSVCSP}, {"9", teOffLine}};
const Par kProcEmi[] = {{"0", peAplicativoContribuinte}, {"1", peAvulsaFisco}, {"2", peAvulsaContribuinte},
                        {"3", peContribuinteAplicativoFisco}};
const Par kTpImp[] = {{"0", tiSemGeracao}, {"1", tiRetrato}, {"2", tiPaisagem},
                      {"3", tiSimplificado}, {"4", tiNFCe},  {"5", tiMsgEletronica}};
const Par kTpNF[] = {{"0", tnEntrada}, {"1", tnSaida}};
const Par kIdDest[] = {{"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};
const Par kIndFinal[] = {{"0", cfNao}, {"1", cfConsumidorFinal}};
const Par kIndPres[] = {{"0", pcNao},         {"1", pcPresencial}, {"2", pcInternet},
                        {"3", pcTeleatendimento}, {"4", pcEntregaDomicilio}, {"5", pcPresencialForaEstabelecimento},
                        {"9", pcOutros}};
const Par kIndTot[] = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};
const Par kECFModRef[] = {{"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C}, {"2D", ECFModRef2D}};
const Par kIndProc[] = {{"0", ipSEFAZ},    {"1", ipJusticaFederal}, {"2", ipJusticaEstadual},
                        {"3", ipSecexRFB}, {"4", ipCONFAZ},         {"9", ipOutros}};
const Par kIndProcDescr[] = {{"SEFAZ", ipSEFAZ},         {"JUSTIÇA FEDERAL", ipJusticaFederal},
                             {"JUSTIÇA ESTADUAL", ipJusticaEstadual}, {"SECEX / RFB", ipSecexRFB},
                             {"CONFAZ", ipCONFAZ},       {"OUTROS", ipOutros}};
const Par kIndIEDest[] = {{"1", inContribuinte}, {"2", inIsento}, {"9", inNaoContribuinte}};
const Par kCRT[] = {{"", crtRegimeNormal}, {"1", crtSimplesNacional}, {"2", crtSimplesExcessoReceita},
                    {"3", crtRegimeNormal}, {"4", crtMEI}};
const Par kViaTransp[] = {{"1", tvMaritima},       {"2", tvFluvial},   {"3", tvLacustre},  {"4", tvAerea},
                          {"5", tvPostal},         {"6", tvFerroviaria}, {"7", tvRodoviaria}, {"8", tvConduto},
                          {"9", tvMeiosProprios},  {"10", tvEntradaSaidaFicta}, {"11", tvCourier}, {"12", tvEmMaos},
                          {"13", tvPorReboque}};
const Par kIntermedio[] = {{"1", tiContaPropria}, {"2", tiContaOrdem}, {"3", tiEncomenda}};
const Par kIndicador[] = {{"1", tiSim}, {"0", tiNao}};
const Par kIndicadorEx[] = {{"", tieNenhum}, {"1", tieSim}, {"0", tieNao}};
const Par kIndOp[] = {{"1", ioConsultaCSC}, {"2", ioNovoCSC}, {"3", ioRevogaCSC}};
const Par kSitDFe[] = {{"1", snAutorizado}, {"2", snDenegado}, {"3", snCancelado}, {"4", snEncerrado}};
const std::string_view kSchemaDFe[] = {"schresNFe",         "schresEvento",  "schprocNFe",    "schprocEventoNFe",
                                       "schresCTe",         "schprocCTe",    "schprocCTeOS",  "schprocEventoCTe",
                                       "schresMDFe",        "schprocMDFe",   "schprocEventoMDFe", "schresBPe",
                                       "schprocBPe",        "schprocEventoBPe", "schprocGTVe"};
}  // namespace detail_conversao

DFE_PAR(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb, detail_conversao::kTpAmb)
DFE_PAR(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis, detail_conversao::kTpEmis)
DFE_PAR(TpcnProcessoEmissao, procEmiToStr, StrToprocEmi, detail_conversao::kProcEmi)
DFE_PAR(TpcnTipoImpressao, TpImpToStr, StrToTpImp, detail_conversao::kTpImp)
DFE_PAR(TpcnTipoNFe, tpNFToStr, StrTotpNF, detail_conversao::kTpNF)
DFE_PAR(TpcnDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao, detail_conversao::kIdDest)
DFE_PAR(TpcnConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal, detail_conversao::kIndFinal)
DFE_PAR(TpcnPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador, detail_conversao::kIndPres)
DFE_PAR(TpcnIndicadorTotal, indTotToStr, StrToindTot, detail_conversao::kIndTot)
DFE_PAR(TpcnECFModRef, ECFModRefToStr, StrToECFModRef, detail_conversao::kECFModRef)
DFE_PAR(TpcnIndicadorProcesso, indProcToStr, StrToindProc, detail_conversao::kIndProc)
DFE_PAR(TpcnindIEDest, indIEDestToStr, StrToindIEDest, detail_conversao::kIndIEDest)
DFE_PAR(TpcnCRT, CRTToStr, StrToCRT, detail_conversao::kCRT)
DFE_PAR(TpcnTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp, detail_conversao::kViaTransp)
DFE_PAR(TpcnTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio, detail_conversao::kIntermedio)
DFE_PAR(TIndicador, TIndicadorToStr, StrToTIndicador, detail_conversao::kIndicador)
DFE_PAR(TIndicadorEx, TIndicadorExToStr, StrToTIndicadorEx, detail_conversao::kIndicadorEx)
DFE_PAR(TpcnIndOperacao, IndOperacaoToStr, StrToIndOperacao, detail_conversao::kIndOp)
DFE_PAR(TSituacaoDFe, SituacaoDFeToStr, StrToSituacaoDFe, detail_conversao::kSitDFe)

std::string indProcToDescrStr(TpcnIndicadorProcesso t) {
  return detail_conversao::ParaTexto(t, detail_conversao::kIndProcDescr);
}

TSchemaDFe StrToSchemaDFe(std::string_view s) {
  std::string nome(s.substr(0, s.find('_')));
  if (nome.rfind("sch", 0) != 0) nome = "sch" + nome;
  for (std::size_t i = 0; i < std::size(detail_conversao::kSchemaDFe); ++i)
    if (qv::text::IguaisSemCaixa(nome, detail_conversao::kSchemaDFe[i])) return static_cast<TSchemaDFe>(i);
  throw std::runtime_error("\"" + nome + "\" não é um valor TSchemaDFe válido.");
}

// ---- ICMS situation codes ----

namespace detail_conversao {
const Par kOrig[] = {{"0", oeNacional},
                     {"1", oeEstrangeiraImportacaoDireta},
                     {"2", oeEstrangeiraAdquiridaBrasil},
                     {"3", oeNacionalConteudoImportacaoSuperior40},
                     {"4", oeNacionalProcessosBasicos},
                     {"5", oeNacionalConteudoImportacaoInferiorIgual40},
                     {"6", oeEstrangeiraImportacaoDiretaSemSimilar},
                     {"7", oeEstrangeiraAdquiridaBrasilSemSimilar},
                     {"8", oeNacionalConteudoImportacaoSuperior70},
                     {"9", oeReservadoParaUsoFuturo},
                     {"", oeVazio}};
const Par kCSOSN[] = {{"", csosnVazio},    {"101", csosn101}, {"102", csosn102}, {"103", csosn103},
                      {"201", csosn201},   {"202", csosn202}, {"203", csosn203}, {"300", csosn300},
                      {"400", csosn400},   {"500", csosn500}, {"900", csosn900}};
const Par kCSOSNGrupo[] = {{"101", csosn101}, {"102", csosn102}, {"102", csosn103}, {"102", csosn300},
                           {"102", csosn400}, {"201", csosn201}, {"202", csosn202}, {"202", csosn203},
                           {"500", csosn500}, {"900", csosn900}};
const Par kCSOSNPos[] = {{"10c", csosn101}, {"10d", csosn102}, {"10d", csosn103}, {"10d", csosn300},
                         {"10d", csosn400}, {"10e", csosn201}, {"10f", csosn202}, {"10f", csosn203},
                         {"10g", csosn500}, {"10h", csosn900}};
const Par kModBC[] = {{"0", dbiMargemValorAgregado}, {"1", dbiPauta}, {"2", dbiPrecoTabelado},
                      {"3", dbiValorOperacao},       {"", dbiNenhum}};
const Par kModBCST[] = {{"0", dbisPrecoTabelado},  {"1", dbisListaNegativa}, {"2", dbisListaPositiva},
                        {"3", dbisListaNeutra},    {"4", dbisMargemValorAgregado}, {"5", dbisPauta},
                        {"6", dbisValordaOperacao}, {"", ValorNaoInformado}};
const Par kMotDes[] = {{"1", mdiTaxi},
                       {"2", mdiDeficienteFisico},
                       {"3", mdiProdutorAgropecuario},
                       {"4", mdiFrotistaLocadora},
                       {"5", mdiDiplomaticoConsular},
                       {"6", mdiAmazoniaLivreComercio},
                       {"7", mdiSuframa},
                       {"8", mdiVendaOrgaosPublicos},
                       {"9", mdiOutros},
                       {"10", mdiDeficienteCondutor},
                       {"11", mdiDeficienteNaoCondutor},
                       {"12", mdiOrgaoFomento},
                       {"16", mdiOlimpiadaRio2016},
                       {"90", mdiSolicitadoFisco},
                       {"", ValorNaoInformado}};
// Reading: the sharing and transfer members come from suffixed texts, "91" from the other-state ICMS.
const Par kCSTLer[] = {{"", cstVazio},    {"00", cst00},   {"10", cst10},     {"20", cst20},      {"30", cst30},
                       {"40", cst40},     {"41", cst41},   {"45", cst45},     {"50", cst50},      {"51", cst51},
                       {"60", cst60},     {"70", cst70},   {"80", cst80},     {"81", cst81},      {"90", cst90},
                       {"91", cstICMSOutraUF}, {"SN", cstICMSSN}, {"10part", cstPart10}, {"90part", cstPart90},
                       {"41rep", cstRep41}, {"60rep", cstRep60}, {"02", cst02}, {"15", cst15}, {"53", cst53},
                       {"61", cst61}};
const Par kCSTEscrever[] = {{"", cstVazio},   {"00", cst00},  {"10", cst10},    {"20", cst20},     {"30", cst30},
                            {"40", cst40},    {"41", cst41},  {"45", cst45},    {"50", cst50},     {"51", cst51},
                            {"60", cst60},    {"70", cst70},  {"80", cst80},    {"81", cst81},     {"90", cst90},
                            {"90", cstICMSOutraUF}, {"SN", cstICMSSN}, {"10", cstPart10}, {"90", cstPart90},
                            {"41", cstRep41}, {"60", cstRep60}, {"02", cst02}, {"15", cst15}, {"53", cst53},
                            {"61", cst61}};
const Par kCSTPos[] = {{"02", cst00},      {"03", cst10},      {"04", cst20},      {"05", cst30},  {"06", cst40},
                       {"06", cst41},      {"06", cst50},      {"07", cst51},      {"08", cst60},  {"09", cst70},
                       {"10", cst80},      {"11", cst81},      {"12", cst90},      {"10a", cstPart10},
                       {"10a", cstPart90}, {"10b", cstRep41},  {"10b", cstRep60},  {"13", cst02},  {"14", cst15},
                       {"15", cst53},      {"16", cst61}};
const Par kCSTDesc[] = {
    {"00 - TRIBUTAÇÃO NORMAL DO ICMS", cst00},
    {"10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cst10},
    {"20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS", cst20},
    {"30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cst30},
    {"40 - ICMS ISENÇÃO", cst40},
    {"41 - ICMS NÃO TRIBUTADO", cst41},
    {"45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO", cst45},
    {"50 - ICMS SUSPENSÃO", cst50},
    {"51 - ICMS DIFERIDO", cst51},
    {"60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", cst60},
    {"70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cst70},
    {"80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST", cst80},
    {"81 - ICMS DEVIDO À OUTRA UF", cst81},
    {"90 - ICMS OUTROS", cst90},
    {"10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA", cstPart10},
    {"90 - OUTROS - PARTILHA", cstPart90},
    {"41 - NÃO TRIBUTADO - REPASSE", cstRep41},
    {"VAZIO", cstVazio},
    {"90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTAÇÃO, QUANDO DIFERENTE DA UF DO EMITENTE", cstICMSOutraUF},
    {"90 - SIMPLES NACIONAL", cstICMSSN},
    {"60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE", cstRep60},
    {"02 - Tributação monofásica própria sobre combustíveis", cst02},
    {"15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis", cst15},
    {"53 - Tributação monofásica sobre combustíveis com recolhimento diferido", cst53},
    {"61 - Tributação monofásica sobre combustíveis cobrada anteriormente", cst61}};
}  // namespace detail_conversao

DFE_PAR(TpcnOrigemMercadoria, OrigToStr, StrToOrig, detail_conversao::kOrig)
DFE_PAR(TpcnCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms, detail_conversao::kCSOSN)
DFE_PAR(TpcnDeterminacaoBaseIcms, modBCToStr, StrTomodBC, detail_conversao::kModBC)
DFE_PAR(TpcnDeterminacaoBaseIcmsST, modBCSTToStr, StrTomodBCST, detail_conversao::kModBCST)
DFE_PAR(TpcnMotivoDesoneracaoICMS, motDesICMSToStr, StrTomotDesICMS, detail_conversao::kMotDes)

std::string CSOSNIcmsToGrupoStr(TpcnCSOSNIcms t) { return detail_conversao::ParaTexto(t, detail_conversao::kCSOSNGrupo); }
std::string CSOSNIcmsToTagPosStr(TpcnCSOSNIcms t) { return detail_conversao::ParaTexto(t, detail_conversao::kCSOSNPos); }
std::string CSTICMSToStr(TpcnCSTIcms t) { return detail_conversao::ParaTexto(t, detail_conversao::kCSTEscrever); }
TpcnCSTIcms StrToCSTICMS(bool& ok, std::string_view s) {
  return static_cast<TpcnCSTIcms>(detail_conversao::DeTexto(ok, s, detail_conversao::kCSTLer));
}
std::string CSTICMSToTagPosStr(TpcnCSTIcms t) { return detail_conversao::ParaTexto(t, detail_conversao::kCSTPos); }
std::string CSTICMSToDescStr(TpcnCSTIcms t) { return detail_conversao::ParaTexto(t, detail_conversao::kCSTDesc); }

// ---- IPI, PIS, COFINS, ISSQN and tax-regime codes ----

namespace detail_conversao {
const Par kCstIpi[] = {{"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01},
                       {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51},
                       {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};
// PIS and COFINS share their 33 codes, member by member in the same order.
constexpr std::string_view kCodigosPisCofins[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                                  "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                                  "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
const std::vector<Par>& TabelaPisCofins() {
  static const std::vector<Par> tabela = [] {
    std::vector<Par> t;
    for (std::size_t i = 0; i < std::size(kCodigosPisCofins); ++i)
      t.push_back({kCodigosPisCofins[i], static_cast<int>(i)});
    return t;
  }();
  return tabela;
}
const Par kIndSomaPISST[] = {{"", ispNenhum}, {"0", ispPISSTNaoCompoe}, {"1", ispPISSTCompoe}};
const Par kIndSomaCOFINSST[] = {{"", iscNenhum}, {"0", iscCOFINSSTNaoCompoe}, {"1", iscCOFINSSTCompoe}};
const Par kSitTrib[] = {{"", ISSQNcSitTribVazio}, {"N", ISSQNcSitTribNORMAL}, {"R", ISSQNcSitTribRETIDA},
                        {"S", ISSQNcSitTribSUBSTITUTA}, {"I", ISSQNcSitTribISENTA}};
const Par kIndISS[] = {{"1", iiExigivel},   {"2", iiNaoIncidencia}, {"3", iiIsencao},
                       {"4", iiExportacao}, {"5", iiImunidade},     {"6", iiExigSuspDecisaoJudicial},
                       {"7", iiExigSuspProcessoAdm}};
const Par kIndIncentivo[] = {{"1", iiSim}, {"2", iiNao}};
const Par kRegTrib[] = {{"0", RTRegimeNormal}, {"1", RTSimplesNacional}, {"3", RTRegimeNormal}};
const Par kRegTribISSQN[] = {{"0", RTISSNenhum},
                             {"1", RTISSMicroempresaMunicipal},
                             {"2", RTISSEstimativa},
                             {"3", RTISSSociedadeProfissionais},
                             {"4", RTISSCooperativa},
                             {"5", RTISSMEI},
                             {"6", RTISSMEEPP}};
const Par kIndRatISSQN[] = {{"S", irSim}, {"N", irNao}};
const Par kIndRegra[] = {{"A", irArredondamento}, {"T", irTruncamento}};
}  // namespace detail_conversao

DFE_PAR(TpcnCstIpi, CSTIPIToStr, StrToCSTIPI, detail_conversao::kCstIpi)
DFE_PAR(TpcnCstPis, CSTPISToStr, StrToCSTPIS, detail_conversao::TabelaPisCofins())
DFE_PAR(TpcnCstCofins, CSTCOFINSToStr, StrToCSTCOFINS, detail_conversao::TabelaPisCofins())
DFE_PAR(TIndSomaPISST, indSomaPISSTToStr, StrToindSomaPISST, detail_conversao::kIndSomaPISST)
DFE_PAR(TIndSomaCOFINSST, indSomaCOFINSSTToStr, StrToindSomaCOFINSST, detail_conversao::kIndSomaCOFINSST)
DFE_PAR(TpcnISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib, detail_conversao::kSitTrib)
DFE_PAR(TpcnindISS, indISSToStr, StrToindISS, detail_conversao::kIndISS)
DFE_PAR(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo, detail_conversao::kIndIncentivo)
DFE_PAR(TpcnRegTrib, RegTribToStr, StrToRegTrib, detail_conversao::kRegTrib)
DFE_PAR(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN, detail_conversao::kRegTribISSQN)
DFE_PAR(TpcnindRatISSQN, indRatISSQNToStr, StrToindRatISSQN, detail_conversao::kIndRatISSQN)
DFE_PAR(TpcnindRegra, indRegraToStr, StrToindRegra, detail_conversao::kIndRegra)

// ---- Payment codes ----

namespace detail_conversao {
const Par kIndPag[] = {{"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum}};
const Par kTpIntegra[] = {{"", tiNaoInformado}, {"1", tiPagIntegrado}, {"2", tiPagNaoIntegrado}};
const Par kFormaPag[] = {{"01", fpDinheiro},         {"02", fpCheque},          {"03", fpCartaoCredito},
                         {"04", fpCartaoDebito},     {"05", fpCreditoLoja},     {"10", fpValeAlimentacao},
                         {"11", fpValeRefeicao},     {"12", fpValePresente},    {"13", fpValeCombustivel},
                         {"14", fpDuplicataMercantil}, {"15", fpBoletoBancario}, {"16", fpDepositoBancario},
                         {"17", fpPagamentoInstantaneo}, {"18", fpTransfBancario}, {"19", fpProgramaFidelidade},
                         {"90", fpSemPagamento},     {"98", fpRegimeEspecial},  {"99", fpOutro},
                         {"20", fpPagamentoInstantaneoEstatico}, {"21", fpCreditoEmLojaPorDevolucao},
                         {"22", fpFalhaHardware}};
const Par kFormaPagDesc[] = {{"Dinheiro", fpDinheiro},
                             {"Cheque", fpCheque},
                             {"Cartão de Crédito", fpCartaoCredito},
                             {"Cartão de Débito", fpCartaoDebito},
                             {"Private Label", fpCreditoLoja},
                             {"Vale Alimentação", fpValeAlimentacao},
                             {"Vale Refeição", fpValeRefeicao},
                             {"Vale Presente", fpValePresente},
                             {"Vale Combustível", fpValeCombustivel},
                             {"Duplicata Mercantil", fpDuplicataMercantil},
                             {"Boleto Bancário", fpBoletoBancario},
                             {"Depósito Bancário", fpDepositoBancario},
                             {"Pagamento Instantâneo (PIX) - Dinâmico", fpPagamentoInstantaneo},
                             {"Transferência Bancária", fpTransfBancario},
                             {"Programa Fidelidade", fpProgramaFidelidade},
                             {"Sem Pagamento", fpSemPagamento},
                             {"Regime Especial NFF", fpRegimeEspecial},
                             {"Outro", fpOutro},
                             {"Pagamento Instantâneo (PIX) - Estático", fpPagamentoInstantaneoEstatico},
                             {"Crédito em Loja", fpCreditoEmLojaPorDevolucao},
                             {"Falha de hardware do sistema emissor", fpFalhaHardware}};
constexpr std::string_view kBandeiraDesc[] = {
    "Visa",     "MasterCard", "AmericanExpress", "Sorocred", "Diners Club", "Elo",        "Hipercard",
    "Aura",     "Cabal",      "Alelo",           "BanesCard", "CalCard",    "Credz",      "Discover",
    "GoodCard", "GreenCard",  "Hiper",           "JcB",      "Mais",        "MaxVan",     "Policard",
    "RedeCompras", "Sodexo",  "ValeCard",        "Verocheque", "VR",        "Ticket",     "Outros"};
const std::vector<Par>& TabelaBandeira() {
  // Member n of the first 27 is the two-digit n+1; "Outros" is 99; the empty text is "not informed".
  static const std::vector<std::string> codigos = [] {
    std::vector<std::string> c;
    for (int i = 1; i <= 27; ++i) c.push_back((i < 10 ? "0" : "") + std::to_string(i));
    c.push_back("99");
    return c;
  }();
  static const std::vector<Par> tabela = [] {
    std::vector<Par> t;
    for (std::size_t i = 0; i < codigos.size(); ++i) t.push_back({codigos[i], static_cast<int>(i)});
    t.push_back({"", ValorNaoInformado});
    return t;
  }();
  return tabela;
}
const Par kCodigoMP[] = {{"01", mpDinheiro},         {"02", mpCheque},         {"03", mpCartaodeCredito},
                         {"04", mpCartaodeDebito},   {"05", mpCreditoLoja},    {"10", mpValeAlimentacao},
                         {"11", mpValeRefeicao},     {"12", mpValePresente},   {"13", mpValeCombustivel},
                         {"15", mpBoletoBancario},   {"16", mpDepositoBancario}, {"17", mpPagamentoInstantaneo},
                         {"18", mpTransfBancario},   {"19", mpProgramaFidelidade}, {"90", mpSemPagamento},
                         {"99", mpOutros}};
const Par kCodigoMPDesc[] = {{"Dinheiro", mpDinheiro},
                             {"Cheque", mpCheque},
                             {"Cartão de Crédito", mpCartaodeCredito},
                             {"Cartão de Débito", mpCartaodeDebito},
                             {"Crédito Loja", mpCreditoLoja},
                             {"Vale Alimentação", mpValeAlimentacao},
                             {"Vale Refeição", mpValeRefeicao},
                             {"Vale Presente", mpValePresente},
                             {"Vale Combustível", mpValeCombustivel},
                             {"Boleto Bancário", mpBoletoBancario},
                             {"Depósito Bancário", mpDepositoBancario},
                             {"Pagamento Instantâneo (PIX)", mpPagamentoInstantaneo},
                             {"Transferência Bancária", mpTransfBancario},
                             {"Programa de Fidelidade", mpProgramaFidelidade},
                             {"Sem Pagamento", mpSemPagamento},
                             {"Outros", mpOutros}};
}  // namespace detail_conversao

DFE_PAR(TpcnIndicadorPagamento, IndpagToStr, StrToIndpag, detail_conversao::kIndPag)
DFE_PAR(TtpIntegra, tpIntegraToStr, StrTotpIntegra, detail_conversao::kTpIntegra)
DFE_PAR(TpcnFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento, detail_conversao::kFormaPag)
DFE_PAR(TpcnBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao, detail_conversao::TabelaBandeira())
DFE_PAR(TpcnCodigoMP, CodigoMPToStr, StrToCodigoMP, detail_conversao::kCodigoMP)

std::string FormaPagamentoToDescricao(TpcnFormaPagamento t, std::string_view xPag) {
  if (t == fpOutro && !xPag.empty()) return std::string(xPag);
  return detail_conversao::ParaTexto(t, detail_conversao::kFormaPagDesc);
}

std::string BandeiraCartaoToDescStr(TpcnBandeiraCartao t) {
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(detail_conversao::kBandeiraDesc) ? std::string(detail_conversao::kBandeiraDesc[i]) : "";
}

std::string CodigoMPToDescricao(TpcnCodigoMP t) {
  return detail_conversao::ParaTexto(t, detail_conversao::kCodigoMPDesc);
}

// ---- Transport, vehicle and cargo codes ----

namespace detail_conversao {
const Par kModal[] = {{"01", mdRodoviario}, {"02", mdAereo}, {"03", mdAquaviario},
                      {"04", mdFerroviario}, {"05", mdDutoviario}, {"06", mdMultimodal}};
const Par kModalTexto[] = {{"RODOVIÁRIO", mdRodoviario}, {"AÉREO", mdAereo}, {"AQUAVIÁRIO", mdAquaviario},
                           {"FERROVIÁRIO", mdFerroviario}, {"DUTOVIÁRIO", mdDutoviario}, {"MULTIMODAL", mdMultimodal}};
const Par kUnidMed[] = {{"00", uM3}, {"01", uKG}, {"02", uTON}, {"03", uUNIDADE}, {"04", uLITROS}, {"05", uMMBTU}};
const Par kUnidMedDesc[] = {{"M3", uM3}, {"KG", uKG}, {"TON", uTON}, {"UND", uUNIDADE}, {"LT", uLITROS},
                            {"MMBTU", uMMBTU}};
const Par kTpRodado[] = {{"00", trNaoAplicavel}, {"01", trTruck}, {"02", trToco}, {"03", trCavaloMecanico},
                         {"04", trVAN}, {"05", trUtilitario}, {"06", trOutros}};
const Par kTpCar[] = {{"00", tcNaoAplicavel}, {"01", tcAberta}, {"02", tcFechada}, {"03", tcGraneleira},
                      {"04", tcPortaContainer}, {"05", tcSider}};
const Par kTpProp[] = {{"0", tpTACAgregado}, {"1", tpTACIndependente}, {"2", tpOutros}};
const Par kModeloNF[] = {{"01", moNF011AAvulsa}, {"04", moNFProdutor}};
const Par kUnidTransp[] = {{"1", utRodoTracao}, {"2", utRodoReboque}, {"3", utNavio}, {"4", utBalsa},
                           {"5", utAeronave},   {"6", utVagao},       {"7", utOutros}};
const Par kUnidCarga[] = {{"1", ucContainer}, {"2", ucULD}, {"3", ucPallet}, {"4", ucOutros}};
const Par kTpNav[] = {{"0", tnInterior}, {"1", tnCabotagem}};
}  // namespace detail_conversao

DFE_PAR(TpcteModal, TpModalToStr, StrToTpModal, detail_conversao::kModal)
DFE_PAR(TUnidMed, UnidMedToStr, StrToUnidMed, detail_conversao::kUnidMed)
DFE_PAR(TpcteTipoRodado, TpRodadoToStr, StrToTpRodado, detail_conversao::kTpRodado)
DFE_PAR(TpcteTipoCarroceria, TpCarroceriaToStr, StrToTpCarroceria, detail_conversao::kTpCar)
DFE_PAR(TpcteProp, TpPropToStr, StrToTpProp, detail_conversao::kTpProp)
DFE_PAR(TpcteModeloNF, ModeloNFToStr, StrToModeloNF, detail_conversao::kModeloNF)
DFE_PAR(TpcnUnidTransp, UnidTranspToStr, StrToUnidTransp, detail_conversao::kUnidTransp)
DFE_PAR(TpcnUnidCarga, UnidCargaToStr, StrToUnidCarga, detail_conversao::kUnidCarga)
DFE_PAR(TTipoNavegacao, TpNavegacaoToStr, StrToTpNavegacao, detail_conversao::kTpNav)

std::string TpModalToStrText(TpcteModal t) { return detail_conversao::ParaTexto(t, detail_conversao::kModalTexto); }

std::string UnidMedToDescricaoStr(TUnidMed t) {
  std::string r = detail_conversao::ParaTexto(t, detail_conversao::kUnidMedDesc);
  return r.empty() ? "NÃO DEFINIDO" : r;
}

// ---- Fiscal event types ----

const std::string_view TabelaCodigoEvento[84] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114",
    "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900",
    "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910",
    "000000", "610610", "610110", "110170", "310610", "110115", "310611", "610614", "610510", "610514",
    "610554", "610615", "790700", "240130", "240131", "240140", "240150", "240160", "240170", "440130",
    "440140", "440150", "440160", "110112", "110116", "110180", "110181", "110115", "240140", "240150",
    "240170", "110116", "110117", "310112", "110130", "110131", "110150", "610130", "610131", "110117",
    "110118", "610111", "110190", "110191", "110192", "110193", "112110", "112130", "112140", "211110",
    "211120", "211124", "211128", "211130"};
static_assert(teImobilizacaoItem == 83, "one event code per member");

namespace detail_conversao {
// Short names, in member order; the empty text where a member has none.
constexpr std::string_view kNomeEvento[84] = {
    "NaoMapeado", "CCe", "Cancelamento", "ManifDestConfirmacao", "ManifDestCiencia", "ManifDestDesconhecimento",
    "ManifDestOperNaoRealizada", "Encerramento", "EPEC", "InclusaoCondutor", "MultiModal", "RegistroPassagem",
    "RegistroPassagemBRId", "EPECNFe", "RegistroCTe", "RegistroPassagemNFeCancelado", "RegistroPassagemNFeRFID",
    "CTeCancelado", "MDFeCancelado", "VistoriaSuframa", "PedProrrog1", "PedProrrog2", "CanPedProrrog1",
    "CanPedProrrog2", "EventoFiscoPP1", "EventoFiscoPP2", "EventoFiscoCPP1", "EventoFiscoCPP2",
    "RegistroPassagemNFe", "ConfInternalizacao", "CTeAutorizado", "MDFeAutorizado", "PrestDesacordo", "GTV",
    "MDFeAutorizado2", "NaoEmbarque", "MDFeCancelado2", "MDFeAutorizadoComCTe", "RegPasNfeProMDFe",
    "RegPasNfeProMDFeCte", "RegPasAutMDFeComCte", "CancelamentoMDFeAutComCTe", "AverbacaoExportacao",
    "AutCteComplementar", "CancCteComplementar", "CTeSubstituicao", "CTeAnulacao", "LiberacaoEPEC",
    "LiberacaoPrazoCanc", "AutorizadoRedespacho", "AutorizadoRedespIntermed", "AutorizadoSubcontratacao",
    "AutorizadoServMultimodal", "CancelamentoPorSubstituicao", "AlteracaoPoltrona", "", "", "", "", "", "", "",
    "ExcessoBagagem", "EncerramentoFisco", "ComprEntregaNFe", "CancComprEntregaNFe", "AtorInteressadoNFe",
    "ComprEntregaCTe", "CancComprEntregaCTe", "", "", "CancPrestDesacordo", "InsucessoEntregaCTe",
    "CancInsucessoEntregaCTe", "", "", "PagamentoIntegralIbsCbs", "PerecimentoFornecedor",
    "FornecimentoNaoRealizado", "ApropriacaoCredPres", "ConsumoPessoal", "PerecimentoAdquirente",
    "AceiteDebitoCredito", "ImobilizacaoItem"};

const Par kTipoAutor[] = {{"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria}, {"3", taEmpresa},
                          {"5", taFisco},           {"6", taRFB},                  {"9", taOutros}};

struct RegistroEventos {
  std::mutex trava;
  std::vector<TStrToTpEventoDFe> entradas;
};
RegistroEventos& ConversoresEventoDFe() {
  static RegistroEventos registro;
  return registro;
}
}  // namespace detail_conversao

TpcnTpEvento StrToTpEvento(bool& ok, std::string_view s) {
  const int i = StrToIndice(ok, s, TabelaCodigoEvento);
  return ok ? static_cast<TpcnTpEvento>(i) : teNaoMapeado;
}

std::string TpEventoToStr(TpcnTpEvento t) { return IndiceToStr(t, TabelaCodigoEvento); }

std::string TpEventoToDescStr(TpcnTpEvento t) {
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(detail_conversao::kNomeEvento) ? std::string(detail_conversao::kNomeEvento[i]) : "";
}

DFE_PAR(TpcnTipoAutor, TipoAutorToStr, StrToTipoAutor, detail_conversao::kTipoAutor)

void RegisterStrToTpEventoDFe(TStrToTpEvento conversor, std::string_view DFe) {
  auto& reg = detail_conversao::ConversoresEventoDFe();
  const std::string nome = qv::text::Maiusculas(DFe);
  std::lock_guard<std::mutex> guarda(reg.trava);
  for (const auto& e : reg.entradas)
    if (e.NomeDFe == nome) return;
  reg.entradas.push_back({conversor, nome});
}

TpcnTpEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view DFe) {
  auto& reg = detail_conversao::ConversoresEventoDFe();
  const std::string nome = qv::text::Maiusculas(DFe);
  ok = false;
  TpcnTpEvento r = teNaoMapeado;
  std::lock_guard<std::mutex> guarda(reg.trava);
  for (const auto& e : reg.entradas)
    if (e.NomeDFe == nome && e.StrToTpEventoMethod) r = e.StrToTpEventoMethod(ok, s);
  return r;
}

#undef DFE_PAR

}  // namespace dfeConversao
