#pragma once
// pnfsConversao of the classic NFS-e engine: its enumerations, the code texts the municipal layouts
// carry, the provider → layout and version tables, the cleaning of returned XML and the texts of the
// printed note. Every conversion is a free function without state; any thread may call. The
// municipality and service-list look-ups live with the shared tables (nfse/common) and are named here
// too, so the engine's code reaches all of its unit through one name.

#include "engines/core/DFeDateTime.h"
#include "nfse/common/pnfsConversao.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nfse::classic {

enum TStatusMotorNFSeClassico : std::uint8_t {
  stNFSeIdle, stNFSeRecepcao, stNFSeConsulta, stNFSeConsultaSituacao, stNFSeCancelamento, stNFSeEmail,
  stNFSeAguardaProcesso, stNFSeSubstituicao, stNFSeAbrirSessao, stNFSeFecharSessao, stNFSeEnvioWebService
};
enum TLayOutNFSe : std::uint8_t {
  LayNfseRecepcaoLote, LayNfseConsultaLote, LayNfseConsultaNfseRps, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse,
  LayNfseCancelaNfse, LayNfseGerar, LayNfseRecepcaoLoteSincrono, LayNfseSubstituiNfse, LayNfseAbrirSessao,
  LayNfseFecharSessao, LayNfseConsultaURL
};
enum TSchemaNFSe : std::uint8_t {
  schErro, schNFSe, schConsNFSe, schCancNFSe, schSubNFSe, schAbrirSessao, schFecharSessao
};
enum TVersaoNFSe : std::uint8_t { ve100, ve110, ve200 };
enum TnfseTagAssinatura : std::uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TnfseStatusRPS : std::uint8_t { srNormal, srCancelado };

#define QV_NFSE_NATUREZAS(X)                                                                                    \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(17) X(18) X(50) X(51) \
  X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69)  \
  X(70) X(71) X(72) X(78) X(79) X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) X(110) X(111)  \
  X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(121) X(201) X(301) X(501) X(511) X(512) X(515) X(521)    \
  X(522) X(539) X(541) X(549) X(551) X(601) X(611) X(612) X(613) X(615) X(621) X(622) X(701) X(711) X(712)    \
  X(901) X(902) X(911) X(912) X(921) X(931) X(951) X(952) X(971) X(981) X(991)
// The value names carry the code the layouts write: no17 (ordinal 16) is "17"; there is no 16.
enum TnfseNaturezaOperacao : std::uint8_t {
#define QV_NFSE_NATUREZA_MEMBRO(n) no##n,
  QV_NFSE_NATUREZAS(QV_NFSE_NATUREZA_MEMBRO)
#undef QV_NFSE_NATUREZA_MEMBRO
};
enum TnfseExigibilidadeISS : std::uint8_t {
  exiExigivel, exiNaoIncidencia, exiIsencao, exiExportacao, exiImunidade, exiSuspensaDecisaoJudicial,
  exiSuspensaProcessoAdministrativo, exiISSFixo
};
enum TnfseRegimeEspecialTributacao : std::uint8_t {
  retNenhum, retMicroempresaMunicipal, retEstimativa, retSociedadeProfissionais, retCooperativa,
  retMicroempresarioIndividual, retMicroempresarioEmpresaPP, retLucroReal, retLucroPresumido, retSimplesNacional,
  retImune, retEmpresaIndividualRELI, retEmpresaPP, retMicroEmpresario, retOutros
};
enum TnfseSimNao : std::uint8_t { snSim, snNao };
enum TnfseCondicaoPagamento : std::uint8_t { cpAVista, cpNaApresentacao, cpAPrazo, cpCartaoCredito, cpCartaoDebito };
enum TnfseTipoRPS : std::uint8_t { trRPS, trNFConjugada, trCupom, trNone };
enum TnfseDeducaoPor : std::uint8_t { dpNenhum, dpPercentual, dpValor };
enum TnfseTipoDeducao : std::uint8_t { tdNenhum, tdMateriais, tdSubEmpreitada, tdValor };

// The municipal systems, in the engine's order. The code of each in the municipality file is its name
// without the three-letter prefix, but for the five that StrToProvedor lists apart.
#define QV_NFSE_PROVEDORES_CLASSICOS(X)                                                                                  \
  X(proNenhum) X(proTiplan) X(proISSNet) X(proWebISS) X(proWebISSv2) X(proGINFES) X(proIssDSF) X(proProdemge)  \
  X(proAbaco) X(proBetha) X(proEquiplano) X(proISSIntel) X(proProdam) X(proGovBR) X(proRecife) X(proSimplISS)  \
  X(proThema) X(proRJ) X(proPublica) X(profintelISS) X(proDigifred) X(proBetim) X(proSaatri) X(proFISSLex)     \
  X(proGoiania) X(proIssCuritiba) X(proBHISS) X(proNatal) X(proISSDigital) X(proISSe) X(pro4R) X(proGovDigital) \
  X(proFiorilli) X(proCoplan) X(proProdata) X(proAgili) X(proVirtual) X(proPVH) X(proFreire) X(proLink3)       \
  X(proSpeedGov) X(proVitoria) X(proMitra) X(ProTecnos) X(proPronim) X(proActcon) X(proEL) X(proEgoverneISS)   \
  X(proSisPMJP) X(proSystemPro) X(proInfisc) X(proSalvador) X(proDBSeller) X(proLexsom) X(proABRASFv1)         \
  X(proABRASFv2) X(proNFSeBrasil) X(proTinus) X(proSJP) X(proCONAM) X(proEReceita) X(proGoverna)               \
  X(proNEAInformatica) X(proNotaInteligente) X(proSP) X(proPronimv2) X(proABase) X(proVersaTecnologia)         \
  X(proCIGA) X(proSiam) X(proAgiliv2) X(proBethav2) X(proActconv2) X(proInfiscv11) X(proFriburgo) X(proCTA)    \
  X(proNotaBlu) X(proSMARAPD) X(proSmarAPDABRASF) X(proActconv201) X(proActconv202) X(proActconv204)           \
  X(proSigep) X(proSafeWeb) X(proSH3) X(proSIAPNet) X(proIPM) X(proBelford) X(proISSJoinville) X(proAsten)     \
  X(proELv2) X(proTiplanv2) X(proGiss) X(proDeISS) X(proTcheInfov2) X(proDataSmart) X(proMetropolisWeb)        \
  X(proDesenvolve) X(proCenti) X(proRLZ) X(proSigCorp) X(proGiap) X(proAssessorPublico) X(proSigIss)           \
  X(proElotech) X(proSilTecnologia) X(proiiBrasilv2) X(proWebFisco) X(proDSFSJC) X(proSimplISSv2) X(proLencois) \
  X(progeNFe) X(proMegaSoft) X(proModernizacaoPublica) X(proSiat) X(proSmarAPDv1) X(proFuturize) X(proGeisWeb)  \
  X(proAEG) X(proSiapSistemas) X(proDSFv2) X(proAdm) X(proSmarAPDv23) X(proAbacov2)
enum TnfseProvedor : std::uint8_t {
#define QV_NFSE_PROVEDOR_MEMBRO(p) p,
  QV_NFSE_PROVEDORES_CLASSICOS(QV_NFSE_PROVEDOR_MEMBRO)
#undef QV_NFSE_PROVEDOR_MEMBRO
};
inline constexpr int kQuantidadeProvedores = proAbacov2 + 1;

enum TnfseSituacaoTributaria : std::uint8_t { stRetencao, stNormal, stSubstituicao };
enum TnfseResponsavelRetencao : std::uint8_t { ptTomador, rtPrestador, rtIntermediario };
enum TnfseTEmissao : std::uint8_t { teNormalNFSe, teContigenciaNFSe };
enum TnfseTEmpreitadaGlobal : std::uint8_t { EgConstrucaoCivil, EgOutros };
enum TTipoDANFSE : std::uint8_t { tpPadrao, tpIssDSF, tpFiorilli, tpAdm };
enum TLayOutXML : std::uint8_t {
  loNone, loABRASFv1, loABRASFv2, loEGoverneISS, loEL, loEquiplano, loInfisc, loISSDSF, loGoverna, loSP, loCONAM,
  loAgili, loSMARAPD, loIPM, loGiap, loAssessorPublico, loSigIss, loElotech, loWebFisco, loLencois, loSiat, loGeisWeb
};
enum TnfseFrete : std::uint8_t { tfPrestador, tfTomador };
enum TnfseTTributacaoRPS : std::uint8_t {
  ttTribnoMun, ttTribforaMun, ttTribnoMunIsento, ttTribforaMunIsento, ttTribnoMunImune, ttTribforaMunImune,
  ttTribnoMunSuspensa, ttTribforaMunSuspensa, ttExpServicos
};
enum TnfseLogradouroLocalPrestacaoServico : std::uint8_t { llpTomador, llpPrestador };
enum TnfseCanhoto : std::uint8_t { tcNenhum, tcCabecalho, tcRodape };
enum TnfseRegRec : std::uint8_t {
  regNenhum, regMovimento, regCancelado, regIsento, regImune, regNaoIncidencia, regEstimativa, regSocLiberal,
  regSimplesNacional, regMEI
};
enum TnfseFrmRec : std::uint8_t {
  frmNenhum, frmNormal, frmRetidoNaFonte, frmSimplesNacional, frmFixoAnual, frmSemRecolhimento,
  frmDevidoOutroMunicipio, frmFixoMensal
};
// The ISSDSF and Siat operation kind; not the stock writers' type of the same name.
enum TOperacao : std::uint8_t {
  toSemDeducao, toComDeducaoMateriais, toImuneIsenta, toDevolucaoSimplesRemessa, toIntermediacao
};
enum TTributacao : std::uint8_t {
  ttIsentaISS, ttNaoIncidencianoMunic, ttImune, ttExigibilidadeSusp, ttNaoTributavel, ttTributavel,
  ttTributavelFixo, ttTributavelSN, ttMEI
};
enum TUnidade : std::uint8_t { tuHora, tuQtde };
enum TSituacaoLoteRps : std::uint8_t {
  sLoteNaoRecibo, sLoteNaoProcessado, sLoteProcessadoErro, sLoteProcessadoSucesso, sLoteProcessadoAviso,
  sLoteEmProcessamento, sLoteValidado, sLoteImportado
};

namespace pnfsConversao {

// The shared municipality and service-list look-ups.
using ::pnfsConversao::Codigo4ToCodigoIBGE;
using ::pnfsConversao::CodigoIBGEToCodigo4;
using ::pnfsConversao::CodigoIBGEToNomeUF;
using ::pnfsConversao::CodigoItemServicoToDescricao;

// Text to value: the code compared ignoring letter case and nothing else (" 1", "01" match no "1"); the
// last matching code wins; without one, ok is false and the first value of the list is answered. Value
// to text: the value's code, the empty text for a value without one.
std::string StatusRPSToStr(TnfseStatusRPS t);
TnfseStatusRPS StrToStatusRPS(bool& ok, std::string_view s);
std::string NaturezaOperacaoToStr(TnfseNaturezaOperacao t);
TnfseNaturezaOperacao StrToNaturezaOperacao(bool& ok, std::string_view s);
std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t);
TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s);
std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t);
TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s);
std::string SimNaoToStr(TnfseSimNao t);
TnfseSimNao StrToSimNao(bool& ok, std::string_view s);
std::string SimNaoInFiscToStr(TnfseSimNao t);
TnfseSimNao StrToSimNaoInFisc(bool& ok, std::string_view s);
std::string TipoRPSToStr(TnfseTipoRPS t);
TnfseTipoRPS StrToTipoRPS(bool& ok, std::string_view s);
TSituacaoLoteRps StrToSituacaoLoteRPS(bool& ok, std::string_view s);
// "Ginfes", "ISSCuritiba", "Infisc-v11", "Smarapd" and "WEBFISCO" for those five; no "ISSFortaleza".
TnfseProvedor StrToProvedor(bool& ok, std::string_view s);
// The code StrToProvedor reads for a provider.
std::string ProvedorToStr(TnfseProvedor t);
std::string CondicaoPagamentoToStr(TnfseCondicaoPagamento t);
TnfseCondicaoPagamento StrToCondicaoPagamento(bool& ok, std::string_view s);
// The instalment codes: the debit card is "4", the credit card "5".
std::string CondicaoPagamentoToCodigo(TnfseCondicaoPagamento t);

// The withheld-ISS flag: proAdm writes "1"/"0"; proCenti and proAdm read their own lists.
std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t, TnfseProvedor provedor);
TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s, TnfseProvedor provedor);
// Reading also takes the empty text as rtPrestador; rtIntermediario has no code.
std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t);
TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s);
std::string TipoEmissaoToStr(TnfseTEmissao t);
std::string EmpreitadaGlobalToStr(TnfseTEmpreitadaGlobal t);
std::string FreteToStr(TnfseFrete t);
std::string CanhotoToStr(TnfseCanhoto t);
std::string TTributacaoRPSToStr(TnfseTTributacaoRPS t);
TnfseTTributacaoRPS StrToTTributacaoRPS(bool& ok, std::string_view s);
std::string RegRecToStr(TnfseRegRec t);
std::string FrmRecToStr(TnfseFrmRec t);
std::string OperacaoToStr(TOperacao t);
TOperacao StrToOperacao(bool& ok, std::string_view s);
std::string TributacaoToStr(TTributacao t);
TTributacao StrToTributacao(bool& ok, std::string_view s);
std::string UnidadeToStr(TUnidade t);
TUnidade StrToUnidade(bool& ok, std::string_view s);

std::string LayOutNFSeToServico(TLayOutNFSe t);
std::string LayOutNFSeToDescricao(TLayOutNFSe t);
TSchemaNFSe LayOutNFSeToSchemaNFSe(TLayOutNFSe t);
TLayOutNFSe ServicoToLayOutNFSe(bool& ok, std::string_view s);
std::string SchemaNFSeToStr(TSchemaNFSe t);
TVersaoNFSe StrToVersaoNFSe(bool& ok, std::string_view s);
double VersaoNFSeToNumero(TVersaoNFSe t);

// A value outside the enumeration gives loNone and ve100.
TLayOutXML ProvedorToLayOutXML(TnfseProvedor p);
TVersaoNFSe ProvedorToVersaoNFSe(TnfseProvedor p);

// The description of an item code from "TabServicos.txt" beside the program, read anew on every call:
// the first line holding the code, less that first occurrence, trimmed; empty when no line gives one.
std::string DescricaoServicoDoArquivoTab(std::string_view codigo);
// The same look-up in a given file (the program's folder is what the readers use).
std::string DescricaoServicoDoArquivoTab(std::string_view codigo, const std::string& arquivo);
std::string RemoverPrefixoDasTags(std::string_view xml, std::string_view prefixo);
std::string RemoverPrefixosDoProvedor(std::string_view xml, TnfseProvedor provedor);
std::string RemoverDeclaracoesXmlns(std::string_view xml);
std::string RemoverAtributoXmlLang(std::string_view xml, TnfseProvedor provedor = proNenhum);
// Blanks and carriage returns right before "<" or right after ">" go; line feeds and tabs stay.
std::string CompactarEspacosEntreTags(std::string_view xml);
// "1" when the list carries a "<Cidade>" group, else "2".
std::string TipoRetornoCidade(std::string_view xml);
// State (2) + YYMM + CNPJ + model (2) + number (15), each number cut to its width.
std::string MontarIdArquivoNota(int codigoUF, std::string_view CNPJ, int modelo, dfe::TDateTime data,
                                std::int64_t numero);

std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t, TnfseProvedor provedor);
std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t);
std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t);
std::string SimNaoDescricao(TnfseSimNao t);

}  // namespace pnfsConversao

}  // namespace nfse::classic
