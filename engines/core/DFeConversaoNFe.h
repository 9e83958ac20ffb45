/*
 * Declares the enumerations of the two document models and the functions that turn them into
 * codes, service and schema names and printout texts, and back. Text enters through the StrTo
 * functions, which report failure in their ok argument, travels through the program as an
 * enumerator, and leaves through the matching ToStr or ToDescricao function. The enumerations are
 * unscoped, so all their enumerators share this namespace and each name has to be unique in it.
 */
#pragma once
// dfeConversaoNFe: the enumerations of the NF-e and NFC-e and their codes.

#include "engines/core/DFeConversao.h"

#include <cstdint>
#include <string>
#include <string_view>

// The enumerations that only the NF-e (model 55) and NFC-e (model 65) need, with their codes,
// service names, schema names and printout texts.
namespace dfeConversaoNFe {

// Enumerators are numbered from 0 in the order written, here and below. Inserting one in the
// middle shifts the number of those after it, which matters wherever the number itself is stored,
// compared or used as an index.
enum TStatusMotorNFe : std::uint8_t {
  stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento, stNFeInutilizacao,
  stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest, stDownloadNFe, stAdmCSCNFCe,
  stDistDFeInt, stEnvioWebService
};
enum TpcnInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };
enum TpcnVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };
enum TSchemaNFe : std::uint8_t {
  schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
  schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
  schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
  schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia, schManifDestDesconhecimento,
  schManifDestOperNaoRealizada, schCompEntrega, schCancCompEntrega, schAtorInteressadoNFe, schInsucessoEntregaNFe,
  schCancInsucessoEntregaNFe, schPagamentoIntegralIbsCbs, schPerecimentoFornecedor, schFornecimentoNaoRealizado,
  schApropriacaoCredPres, schConsumoPessoal, schPerecimentoAdquirente, schAceiteDebitoCredito, schImobilizacaoItem
};
enum TLayOut : std::uint8_t {
  LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta, LayNfeStatusServico,
  LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest, LayNFeDownloadNFe, LayNfeAutorizacao,
  LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC, LayNFeURLQRCode, LayURLConsultaNFe,
  LayURLConsultaNFCe
};
// 5 and 6: the credit and debit notes of the IBS/CBS (Nota Técnica 2025.002-RTC).
enum TpcnFinalidadeNFe : std::uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
// The numbers are 0 and 1, not the models 55 and 65, so a cast to int does not give the code; use
// ModeloDFToStr.
enum TpcnModeloDF : std::uint8_t { moNFe, moNFCe };
enum TpcnVersaoQrCode : std::uint8_t { veqr000, veqr100, veqr200 };
enum TpcnTipoOperacao : std::uint8_t { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum TpcnCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum TpcnTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
enum TpcnIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
enum TpcnModalidadeFrete : std::uint8_t {
  mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};
// The prefix ta is shared with TpcnTipoArma and TtpAto, so it does not tell the type. Passing an
// enumerator of the wrong one to a function does not compile.
enum TAutorizacao : std::uint8_t { taNaoPermite, taPermite };
enum TindIntermed : std::uint8_t { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
enum TtpAto : std::uint8_t {
  taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS
};
enum TindImport : std::uint8_t { iiNacional, iiImportado };
enum TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
enum TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };

// The number of an enumerator is not its code: fnCredito is 4 and fnDebito is 5, while their codes
// are 5 and 6.
std::string FinNFeToStr(TpcnFinalidadeNFe t);
// The enumeration has no member for an unreadable text, so ok is what tells a failed reading from
// a real value. The same holds for TpcnModeloDF and the other enumerations without a "none"
// member.
TpcnFinalidadeNFe StrToFinNFe(bool& ok, std::string_view s);
std::string ModeloDFToStr(TpcnModeloDF t);
TpcnModeloDF StrToModeloDF(bool& ok, std::string_view s);
std::string ModeloDFToPrefixo(TpcnModeloDF t);
std::string VersaoDFToStr(TpcnVersaoDF t);
// The version comes as a number, not as text, so it takes a double; VersaoDFToDbl is the way back.
TpcnVersaoDF NumeroToVersaoDF(bool& ok, double numero);
double VersaoDFToDbl(TpcnVersaoDF t);
std::string VersaoQrCodeToStr(TpcnVersaoQrCode t);
double VersaoQrCodeToDbl(TpcnVersaoQrCode t);
std::string TipoOperacaoToStr(TpcnTipoOperacao t);
TpcnTipoOperacao StrToTipoOperacao(bool& ok, std::string_view s);
std::string CondicaoVeiculoToStr(TpcnCondicaoVeiculo t);
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, std::string_view s);
std::string TipoArmaToStr(TpcnTipoArma t);
TpcnTipoArma StrToTipoArma(bool& ok, std::string_view s);
std::string IndEscalaToStr(TpcnIndEscala t);
TpcnIndEscala StrToIndEscala(bool& ok, std::string_view s);
std::string ModalidadeFreteToStr(TpcnModalidadeFrete t);
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, std::string_view s);
std::string AutorizacaoToStr(TAutorizacao t);
TAutorizacao StrToAutorizacao(bool& ok, std::string_view s);
std::string IndIntermedToStr(TindIntermed t);
TindIntermed StrToIndIntermed(bool& ok, std::string_view s);
std::string TpAtoToStr(TtpAto t);
TtpAto StrToTpAto(bool& ok, std::string_view s);
std::string IndImportToStr(TindImport t);
TindImport StrToIndImport(bool& ok, std::string_view s);
std::string MotRedAdRemToStr(TmotRedAdRem t);
TmotRedAdRem StrToMotRedAdRem(bool& ok, std::string_view s);
std::string TpMotivoToStr(TtpMotivo t);
TtpMotivo StrToTpMotivo(bool& ok, std::string_view s);

std::string LayOutToServico(TLayOut t);
TLayOut ServicoToLayOut(bool& ok, std::string_view s);
// TLayOut is the pivot of this group: from it come the service name and the schema, and the schema
// in turn gives its text through SchemaNFeToStr.
TSchemaNFe LayOutToSchema(TLayOut t);
std::string SchemaNFeToStr(TSchemaNFe t);
std::string SchemaEventoToStr(TSchemaNFe t);

// Reads the shared event codes the NF-e way (for instance "110112" as teCancSubst).
dfeConversao::TpcnTpEvento StrToTpEventoNFe(bool& ok, std::string_view s);
// Registers StrToTpEventoNFe under "NFe"; the program calls it once while it starts.
void RegistrarConversorEventoNFe();

// The text depends on the layout version as well as on the value, so pass the version of the
// document being printed.
std::string ModalidadeFreteToDescricao(TpcnModalidadeFrete t, TpcnVersaoDF versao);
// This and the other functions taking an int or a string_view receive the raw code of the layout,
// with no enumeration in between, so a code outside the known ones can reach them.
std::string RestricaoVeiculoToDescricao(int restricao);
std::string CorVeiculoToDescricao(std::string_view cor);
std::string CondicaoVeiculoToDescricao(TpcnCondicaoVeiculo t);
std::string VinToDescricao(std::string_view vin);
std::string EspecieVeiculoToDescricao(int especie);
std::string TipoVeiculoToDescricao(int tipo);
std::string CombustivelToDescricao(std::string_view combustivel);
std::string TipoOperacaoToDescricao(TpcnTipoOperacao t);
std::string TipoArmaToDescricao(TpcnTipoArma t);

}  // namespace dfeConversaoNFe
