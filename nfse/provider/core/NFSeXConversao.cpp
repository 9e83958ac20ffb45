/*
 * Binds the engine's enumerations to the texts that stand for them in requests, replies and
 * configuration. Each list of codes is one constant table of text and member pairs, and the short
 * macro rows near the end turn a table into a ToStr function, a StrTo function or both, all
 * passing through the two shared lookups of dfeTabela. Providers work differently: their names are
 * generated from the same macro list as their enumeration, so a position in the array is the
 * member itself. Nothing here changes after compilation, so the functions can be called in any
 * order.
 */
#include "nfse/provider/core/NFSeXConversao.h"

#include "engines/core/DFeTabela.h"
#include "platform/text/Texto.h"

#include <array>
#include <iterator>

namespace nfse::provider::NFSeXConversao {

namespace detail_conversao_nfsex {

using dfeTabela::Par;

// Turns each entry of the provider list into its own name as a quoted text, so proBetha becomes
// "proBetha". The enumeration expands the same list, which keeps names and ordinals in step
// without a second list to maintain.
#define QV_NFSE_NOME(nome) #nome,
constexpr std::string_view kProvedores[] = {QV_NFSEX_PROVEDORES(QV_NFSE_NOME)};
#undef QV_NFSE_NOME
// Adding or removing a provider stops the build here until the number is changed too. Only the
// length is checked: moving an entry within the list still compiles, yet shifts the ordinals of
// the entries it passes.
static_assert(std::size(kProvedores) == 134);

// ---- Municipal layouts ----

constexpr Par kVersaoNFSe[] = {{"1.00", ve100}, {"1.01", ve101}, {"1.02", ve102}, {"1.03", ve103}, {"2.00", ve200},
                               {"2.01", ve201}, {"2.02", ve202}, {"2.03", ve203}, {"2.04", ve204}};
// The codes have gaps, so a code is not its ordinal: "15" is ordinal 15, but "17" is ordinal 16
// and "50" is ordinal 18. Converting by a numeric cast instead of this table would give the wrong
// nature. An unknown code comes back as no0, itself a real nature, so ok must be read.
constexpr Par kNaturezaOperacao[] = {
    {"0", no0},       {"1", no1},       {"2", no2},       {"3", no3},       {"4", no4},       {"5", no5},
    {"6", no6},       {"7", no7},       {"8", no8},       {"9", no9},       {"10", no10},     {"11", no11},
    {"12", no12},     {"13", no13},     {"14", no14},     {"15", no15},     {"17", no17},     {"18", no18},
    {"50", no50},     {"51", no51},     {"52", no52},     {"53", no53},     {"54", no54},     {"55", no55},
    {"56", no56},     {"57", no57},     {"58", no58},     {"59", no59},     {"60", no60},     {"61", no61},
    {"62", no62},     {"63", no63},     {"64", no64},     {"65", no65},     {"66", no66},     {"67", no67},
    {"68", no68},     {"69", no69},     {"70", no70},     {"71", no71},     {"72", no72},     {"78", no78},
    {"79", no79},     {"81", no81},     {"91", no91},     {"101", no101},   {"102", no102},   {"103", no103},
    {"104", no104},   {"105", no105},   {"106", no106},   {"107", no107},   {"108", no108},   {"109", no109},
    {"110", no110},   {"111", no111},   {"112", no112},   {"113", no113},   {"114", no114},   {"115", no115},
    {"116", no116},   {"117", no117},   {"118", no118},   {"121", no121},   {"200", no200},   {"201", no201},
    {"300", no300},   {"301", no301},   {"400", no400},   {"501", no501},   {"511", no511},   {"512", no512},
    {"515", no515},   {"521", no521},   {"522", no522},   {"539", no539},   {"541", no541},   {"549", no549},
    {"551", no551},   {"601", no601},   {"611", no611},   {"612", no612},   {"613", no613},   {"615", no615},
    {"616", no616},   {"621", no621},   {"622", no622},   {"701", no701},   {"711", no711},   {"712", no712},
    {"901", no901},   {"902", no902},   {"911", no911},   {"912", no912},   {"921", no921},   {"931", no931},
    {"951", no951},   {"952", no952},   {"971", no971},   {"981", no981},   {"991", no991}};
// noNenhum is the last member, so its ordinal equals the number of members that have a code. A
// nature added to the enumeration without a row here, or a row without a member, breaks the build.
// The check counts rows and does not compare them, so a repeated row that hides a forgotten one
// would pass.
static_assert(std::size(kNaturezaOperacao) == noNenhum);
constexpr Par kFrete[] = {{"0", tfPrestador}, {"1", tfTomador}};
// Codes need both digits and skip values: "07" is regNaoIncidencia, whose ordinal is 5, while
// "01", "05", "06" and "10" have no row and give regNenhum with ok false.
constexpr Par kRegRec[] = {{"", regNenhum},           {"00", regMovimento},     {"02", regCancelado},
                           {"03", regIsento},         {"04", regImune},         {"07", regNaoIncidencia},
                           {"08", regEstimativa},     {"09", regSocLiberal},    {"11", regSimplesNacional},
                           {"12", regMEI}};
// There is no row for "02". Codes "00" and "01" lie one below their ordinals (1 and 2), while from
// "03" on code and ordinal agree, so no single offset converts this list.
constexpr Par kFrmRec[] = {{"", frmNenhum},           {"00", frmNormal},          {"01", frmRetidoNaFonte},
                           {"03", frmSimplesNacional}, {"04", frmFixoAnual},      {"05", frmSemRecolhimento},
                           {"06", frmDevidoOutroMunicipio}, {"07", frmFixoMensal}};
// The letters run from A to D and then jump to J. Since letter case is ignored when reading, "j"
// also gives toIntermediacao, while writing gives the capital.
constexpr Par kOperacao[] = {{"A", toSemDeducao},
                             {"B", toComDeducaoMateriais},
                             {"C", toImuneIsenta},
                             {"D", toDevolucaoSimplesRemessa},
                             {"J", toIntermediacao}};
// Codes count from 1 and ordinals from 0: "3" is tuMetroQuadrado, ordinal 2.
constexpr Par kUnidade[] = {{"1", tuHora},  {"2", tuQtde},         {"3", tuMetroQuadrado}, {"4", tuMetro},
                            {"5", tuUnidadeMigrada5}, {"6", tuMetroCubico}, {"7", tuQuilo}};
constexpr Par kTpConsulta[] = {{"1", tcPorNumero},       {"2", tcPorFaixa},
                               {"3", tcPorPeriodo},      {"4", tcServicoPrestado},
                               {"5", tcServicoTomado},   {"6", tcPorCodigoVerificacao},
                               {"7", tcPorChave}};
// The letters are codes, not initials of the member names: "P" is tlSimplesNacional and "R" is
// tlIsentoImune.
constexpr Par kTipoLancamento[] = {{"N", tlDevidoNoMunicPrestador},
                                   {"T", tlDevidoNoMunicTomador},
                                   {"P", tlSimplesNacional},
                                   {"R", tlIsentoImune},
                                   {"C", tlCancelado}};
// Used for writing only, like the next two tables; no function reads these texts back.
constexpr Par kTipoEmissao[] = {{"N", teNormalNFSe}, {"C", teContigenciaNFSe}};
constexpr Par kEmpreitadaGlobal[] = {{"1", EgConstrucaoCivil}, {"2", EgOutros}};
constexpr Par kCanhoto[] = {{"0", tcNenhum}, {"1", tcCabecalho}, {"2", tcRodape}};
// This table and the next two serve reading only, so the engine has no function that writes these
// codes.
constexpr Par kTpPeriodo[] = {{"1", tpEmissao}, {"2", tpCompetencia}};
constexpr Par kTpRetorno[] = {{"XML", trXml}, {"PDF", trPDF}};
// An unknown status reads as snNormal with ok false. A caller that ignores ok would take a note in
// an unrecognised state for a normal one.
constexpr Par kStatusNFSe[] = {{"1", snNormal}, {"2", snCancelado}, {"3", snSubstituido}};

// ---- National standard ----

constexpr Par kTpEmit[] = {{"1", tePrestador}, {"2", teTomador}, {"3", teIntermediario}};
constexpr Par kNaoNIF[] = {{"0", tnnNaoInformado}, {"1", tnnDispensado}, {"2", tnnNaoExigencia}};
constexpr Par kOptanteSN[] = {{"1", osnNaoOptante}, {"2", osnOptanteMEI}, {"3", osnOptanteMEEPP}};
// A second text for the same three members, used only by OptanteSNToDesc. A member added to
// TOptanteSN needs a row in both tables, or its description comes out empty.
constexpr Par kOptanteSNDesc[] = {{"Não", osnNaoOptante}, {"MEI", osnOptanteMEI}, {"ME/EPP", osnOptanteMEEPP}};
// No member stands for an unstated regime: an unknown text yields raFederaisMunicipalpeloSN, the
// first one, and only ok tells it apart from a real "1".
constexpr Par kRegimeApuracaoSN[] = {
    {"1", raFederaisMunicipalpeloSN}, {"2", raFederaisSN}, {"3", raFederaisMunicipalforaSN}};
// The last code jumps to "99", whose member has ordinal 5, so the number cannot be derived from
// the member.
constexpr Par kCMotivo[] = {{"01", cmDesenquadramento}, {"02", cmEnquadramento}, {"03", cmInclusao},
                            {"04", cmExclusao},         {"05", cmRejeicao},      {"99", cmOutros}};
constexpr Par kMdPrestacao[] = {{"0", mpDesconhecido},
                                {"1", mpTransfronteirico},
                                {"2", mpConsumoBrasil},
                                {"3", mpPresencaComercialExterior},
                                {"4", mpMovimentoTempPessoasFisicas}};
constexpr Par kVincPrest[] = {{"0", vpSemVinculo}, {"1", vpControlada}, {"2", vpControladora}, {"3", vpColigada},
                              {"4", vpMatriz},     {"5", vpFilial},     {"6", vpOutro}};
// Shares its two-digit codes with the next table but not their meaning: "02" is mapsACC here and
// matsAdmPublica there. The member prefixes, maps and mats, tell the two sides apart.
constexpr Par kMecAFComexP[] = {{"00", mapsDesconhecido}, {"01", mapsNenhum},      {"02", mapsACC},
                                {"03", mapsACE},          {"04", mapsBNDESPos},    {"05", mapsBNDESPre},
                                {"06", mapsFGE},          {"07", mapsPROEXEqual},  {"08", mapsPROEXFinanc}};
// Code and ordinal agree from "00" to "26", but the text must keep its leading zero: "2" matches
// no row and gives matsDesconhecido with ok false.
constexpr Par kMecAFComexT[] = {
    {"00", matsDesconhecido},      {"01", matsNenhum},
    {"02", matsAdmPublica},        {"03", matsAlugueis},
    {"04", matsArredondamento},    {"05", matsComissao},
    {"06", matsDespesas},          {"07", matsEventosFIFASubsidiaria},
    {"08", matsEventosFIFA},       {"09", matsFretes},
    {"10", matsMaterialAeronautico}, {"11", matsPromocaoBens},
    {"12", matsPromocaoTuristicos}, {"13", matsPromocaoBrasilExt},
    {"14", matsPromocaoServicoExt}, {"15", matsRECINE},
    {"16", matsRECOPA},            {"17", matsPatentes},
    {"18", matsREICOMP},           {"19", matsREIDI},
    {"20", matsREPENEC},           {"21", matsREPES},
    {"22", matsRETAERO},           {"23", matsRETID},
    {"24", matsRoyalties},         {"25", matsServicosAvaliacao},
    {"26", matsZPE}};
constexpr Par kMovTempBens[] = {
    {"0", mtDesconhecido}, {"1", mtNao}, {"2", mtVincDeclImport}, {"3", mtVincDeclExport}};
constexpr Par kCateg[] = {{"1", cLocacao}, {"2", cSubLocacao}, {"3", cArrendamento}, {"4", cDireitoPassagem},
                          {"5", cPermissao}};
constexpr Par kObjeto[] = {{"1", oFerrovia}, {"2", oRodovia}, {"3", oPostes},
                           {"4", oCabos},    {"5", oDutos},   {"6", oCondutos}};
constexpr Par kCategVeic[] = {{"00", cvDesconhecido},
                              {"01", cvAutomovel},
                              {"02", cvCaminhao},
                              {"03", cvAutomovelComSemiReboque},
                              {"04", cvCaminhaoComSemiReboque},
                              {"05", cvAutomovelComReboque},
                              {"06", cvCaminhaoComReboque},
                              {"07", cvCaminhaoTratorComSemiReboque},
                              {"08", cvMotocicleta},
                              {"09", cvVeiculoEspecial},
                              {"10", cvVeiculoIsento}};
constexpr Par kRodagem[] = {{"1", trSimples}, {"2", trDupla}};
// One-digit codes except "99", so "01" is not drAlimentacao by match. It still returns
// drAlimentacao, the member of ordinal 0, with ok false.
constexpr Par kTpDedRed[] = {{"1", drAlimentacao},        {"2", drMateriais},        {"3", drProducaoExt},
                             {"4", drReembolso},          {"5", drRepasseConsorciado}, {"6", drRepassePlanoSaude},
                             {"7", drServicos},           {"8", drSubEmpreitada},    {"99", drOutrasDeducoes}};
// The order differs from TnfseExigibilidadeISS, where ordinal 1 is non-incidence; here "2" is
// immunity and non-incidence is "4". Ordinals of the two enumerations cannot be exchanged.
constexpr Par kTribISSQN[] = {
    {"1", tiOperacaoTributavel}, {"2", tiImunidade}, {"3", tiExportacao}, {"4", tiNaoIncidencia}};
// "0" is a stated kind of immunity, timImunidade with ordinal 1, and is distinct from timNenhum
// with ordinal 0. Each numeric code therefore lies one below its ordinal.
constexpr Par kTpImunidade[] = {{"", timNenhum},  {"0", timImunidade},         {"1", timPatrimonio},
                                {"2", timTemplos}, {"3", timPatrimonioPartidos}, {"4", timLivros},
                                {"5", timFonogramas}};
constexpr Par kTpRetISSQN[] = {
    {"1", trNaoRetido}, {"2", trRetidoPeloTomador}, {"3", trRetidoPeloIntermediario}};
constexpr Par kTpBM[] = {{"1", tbAliquota}, {"2", tbReducaoBC}, {"3", tbIsencao}};
constexpr Par kTpSusp[] = {{"", tsNenhum}, {"1", tsDecisaoJudicial}, {"2", tsProcessoAdm}};
constexpr Par kCST[] = {{"00", cst00}, {"01", cst01}, {"02", cst02}, {"03", cst03}, {"04", cst04},
                        {"05", cst05}, {"06", cst06}, {"07", cst07}, {"08", cst08}, {"09", cst09}};
// trpcNenhum is the last member here, unlike timNenhum and tsNenhum, which come first. An unknown
// text therefore gives trpcRetido, a definite answer, with ok false.
constexpr Par kTpRetPisCofins[] = {{"1", trpcRetido}, {"2", trpcNaoRetido}, {"", trpcNenhum}};
constexpr Par kIndTotTrib[] = {{"0", indNao}, {"1", indSim}};
constexpr Par kAmbGer[] = {{"1", agPrefeitura}, {"2", agSistemaNacional}};
constexpr Par kTpEmis[] = {{"1", tePadraoNacional}, {"2", teProprio}};
constexpr Par kProcEmi[] = {{"1", peWebService}, {"2", peWebFisco}, {"3", peAppFisco}};

// ---- Events and parameter queries ----

constexpr Par kTpEvento[] = {{"e101101", teCancelamento},
                             {"e105102", teCancelamentoSubstituicao},
                             {"e101103", teAnaliseParaCancelamento},
                             {"e105104", teCancelamentoDeferido},
                             {"e105105", teCancelamentoIndeferido},
                             {"e202201", teConfirmacaoPrestador},
                             {"e203202", teConfirmacaoTomador},
                             {"e204203", teConfirmacaoIntermediario},
                             {"e205204", teConfirmacaoTacita},
                             {"e202205", teRejeicaoPrestador},
                             {"e203206", teRejeicaoTomador},
                             {"e204207", teRejeicaoIntermediario},
                             {"e205208", teAnulacaoRejeicao},
                             {"e305101", teCancelamentoPorOficio},
                             {"e305102", teBloqueioPorOficio},
                             {"e305103", teDesbloqueioPorOficio}};
// Descriptions for the same events as the code table above, used only to write. teNenhum has no
// row in either. No build check compares the two, so a new event must be added to both by hand.
constexpr Par kTpEventoDesc[] = {
    {"Cancelamento de NFS-e", teCancelamento},
    {"Cancelamento de NFS-e por Substituição", teCancelamentoSubstituicao},
    {"Solicitação de Análise Fiscal para Cancelamento de NFS-e", teAnaliseParaCancelamento},
    {"Cancelamento de NFS-e Deferido por Análise Fiscal", teCancelamentoDeferido},
    {"Cancelamento de NFS-e Indeferido por Análise Fiscal", teCancelamentoIndeferido},
    {"Confirmação do Prestador", teConfirmacaoPrestador},
    {"Confirmação do Tomador", teConfirmacaoTomador},
    {"Confirmação do Intermediário", teConfirmacaoIntermediario},
    {"Confirmação Tácita", teConfirmacaoTacita},
    {"Rejeição do Prestador", teRejeicaoPrestador},
    {"Rejeição do Tomador", teRejeicaoTomador},
    {"Rejeição do Intermediário", teRejeicaoIntermediario},
    {"Anulação da Rejeição", teAnulacaoRejeicao},
    {"Cancelamento de NFS-e por Ofício", teCancelamentoPorOficio},
    {"Bloqueio de NFS-e por Ofício", teBloqueioPorOficio},
    {"Desbloqueio de NFS-e por Ofício", teDesbloqueioPorOficio}};
// The texts are words rather than numbers, and they are only written, never read back.
constexpr Par kParamMunic[] = {{"Aliquota", pmAliquota},         {"HistoricoAliquota", pmHistoricoAliquota},
                               {"Convenio", pmConvenio},         {"RegimesEspeciais", pmRegimesEspeciais},
                               {"Retencoes", pmRetencoes},       {"Beneficios", pmBeneficios}};

}  // namespace detail_conversao_nfsex

// Returns no success flag, so an unknown name, an empty one and "Nenhum" all give proNenhum and
// the caller cannot tell them apart.
TnfseProvedor StrToProvedor(std::string_view nome) {
  // The prefix goes on the searched name rather than coming off every entry: "betha" becomes
  // "probetha" and equals "proBetha" without regard to case. A name that already has the prefix
  // becomes "proproBetha" and matches nothing.
  const std::string procurado = "pro" + std::string(nome);
  // The first match wins and its index is cast straight to the member; "proBetha" stands at index
  // 12, the ordinal of proBetha. This holds only while array and enumeration expand the same list.
  for (std::size_t i = 0; i < std::size(detail_conversao_nfsex::kProvedores); ++i)
    if (qv::text::IguaisSemCaixa(procurado, detail_conversao_nfsex::kProvedores[i]))
      return static_cast<TnfseProvedor>(i);
  return proNenhum;
}

// The result keeps the "pro" prefix, so it cannot be fed back to StrToProvedor as it is; the
// prefix has to be removed first.
std::string ProvedorToNome(TnfseProvedor t) {
  const auto i = static_cast<std::size_t>(t);
  // The enumeration is stored in one byte and can hold values beyond its last member, for instance
  // after a cast from a number. The bound keeps such a value from reading past the array.
  return i < std::size(detail_conversao_nfsex::kProvedores) ? std::string(detail_conversao_nfsex::kProvedores[i])
                                                             : std::string();
}

// Nome is pasted as written, case included, so tpEmit gives tpEmitToStr. The table is passed by
// its bare name and qualified here.
#define QV_NFSE_PARA_TEXTO(Enum, Nome, tabela) \
  std::string Nome##ToStr(Enum t) { return dfeTabela::ParaTexto(t, detail_conversao_nfsex::tabela); }
// The lookup's result is cast to Enum because all tables share one row type. For the same reason
// the compiler accepts a table that belongs to another enumeration, so the pairing in each row
// below has to be checked by eye.
#define QV_NFSE_DE_TEXTO(Enum, Nome, tabela)                                         \
  Enum StrTo##Nome(bool& ok, std::string_view s) {                                   \
    return static_cast<Enum>(dfeTabela::DeTexto(ok, s, detail_conversao_nfsex::tabela)); \
  }
#define QV_NFSE_PAR(Enum, Nome, tabela)    \
  QV_NFSE_PARA_TEXTO(Enum, Nome, tabela) \
  QV_NFSE_DE_TEXTO(Enum, Nome, tabela)

// Each row must offer at least the directions the header declares under the same name; a declared
// function without its row here fails only at link time. Where ordinal 0 is a real value, ok is
// the sole sign of failure: StrTotpEvento returns teCancelamento for an unknown event code.
QV_NFSE_PAR(TVersaoNFSe, VersaoNFSe, kVersaoNFSe)
QV_NFSE_PAR(TnfseNaturezaOperacao, NaturezaOperacao, kNaturezaOperacao)
QV_NFSE_PAR(TnfseFrete, Frete, kFrete)
QV_NFSE_PAR(TRegRec, RegRec, kRegRec)
QV_NFSE_PAR(TFrmRec, FrmRec, kFrmRec)
QV_NFSE_PAR(TOperacao, Operacao, kOperacao)
QV_NFSE_PAR(TUnidade, Unidade, kUnidade)
QV_NFSE_PAR(TtpConsulta, tpConsulta, kTpConsulta)
QV_NFSE_PAR(TTipoLancamento, TipoLancamento, kTipoLancamento)
QV_NFSE_PARA_TEXTO(TTipoEmissao, TipoEmissao, kTipoEmissao)
QV_NFSE_PARA_TEXTO(TEmpreitadaGlobal, EmpreitadaGlobal, kEmpreitadaGlobal)
QV_NFSE_PARA_TEXTO(TnfseCanhoto, Canhoto, kCanhoto)
QV_NFSE_DE_TEXTO(TtpPeriodo, tpPeriodo, kTpPeriodo)
QV_NFSE_DE_TEXTO(TtpRetorno, tpRetorno, kTpRetorno)
QV_NFSE_DE_TEXTO(TStatusNFSe, StatusNFSe, kStatusNFSe)

QV_NFSE_PAR(TtpEmit, tpEmit, kTpEmit)
QV_NFSE_PAR(TNaoNIF, NaoNIF, kNaoNIF)
QV_NFSE_PAR(TOptanteSN, OptanteSN, kOptanteSN)
QV_NFSE_PAR(TRegimeApuracaoSN, RegimeApuracaoSN, kRegimeApuracaoSN)
QV_NFSE_PAR(TcMotivo, cMotivo, kCMotivo)
QV_NFSE_PAR(TmdPrestacao, mdPrestacao, kMdPrestacao)
QV_NFSE_PAR(TvincPrest, vincPrest, kVincPrest)
QV_NFSE_PAR(TmecAFComexP, mecAFComexP, kMecAFComexP)
QV_NFSE_PAR(TmecAFComexT, mecAFComexT, kMecAFComexT)
QV_NFSE_PAR(TMovTempBens, MovTempBens, kMovTempBens)
QV_NFSE_PAR(Tcateg, categ, kCateg)
QV_NFSE_PAR(Tobjeto, objeto, kObjeto)
QV_NFSE_PAR(TcategVeic, categVeic, kCategVeic)
QV_NFSE_PAR(Trodagem, rodagem, kRodagem)
QV_NFSE_PAR(TtpDedRed, tpDedRed, kTpDedRed)
QV_NFSE_PAR(TtribISSQN, tribISSQN, kTribISSQN)
QV_NFSE_PAR(TtpImunidade, tpImunidade, kTpImunidade)
QV_NFSE_PAR(TtpRetISSQN, tpRetISSQN, kTpRetISSQN)
QV_NFSE_PAR(TtpBM, tpBM, kTpBM)
QV_NFSE_PAR(TtpSusp, tpSusp, kTpSusp)
QV_NFSE_PAR(TCST, CST, kCST)
QV_NFSE_PAR(TtpRetPisCofins, tpRetPisCofins, kTpRetPisCofins)
QV_NFSE_PAR(TindTotTrib, indTotTrib, kIndTotTrib)
QV_NFSE_DE_TEXTO(TambGer, ambGer, kAmbGer)
QV_NFSE_DE_TEXTO(TtpEmis, tpEmis, kTpEmis)
QV_NFSE_DE_TEXTO(TprocEmi, procEmi, kProcEmi)

QV_NFSE_PAR(TtpEvento, tpEvento, kTpEvento)
QV_NFSE_PARA_TEXTO(TParamMunic, ParamMunic, kParamMunic)

#undef QV_NFSE_PAR
#undef QV_NFSE_PARA_TEXTO
#undef QV_NFSE_DE_TEXTO

std::string OptanteSNToDesc(TOptanteSN t) { return dfeTabela::ParaTexto(t, detail_conversao_nfsex::kOptanteSNDesc); }
std::string tpEventoToDesc(TtpEvento t) { return dfeTabela::ParaTexto(t, detail_conversao_nfsex::kTpEventoDesc); }

}  // namespace nfse::provider::NFSeXConversao
