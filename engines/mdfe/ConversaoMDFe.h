#pragma once
// ConversaoMDFe: the enumerations of the MDF-e engine and their conversions to the codes the
// MDF-e XML carries, to service and schema names and to the texts of the printouts. Reading a
// code ignores letter case; an unknown code gives the enumeration's first value with ok false.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoMDFe.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mdfe {

enum TVersaoMDFe : std::uint8_t { ve100, ve300 };
enum TTpEmitenteMDFe : std::uint8_t { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
enum TModalMDFe : std::uint8_t { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum TTransportadorMDFe : std::uint8_t { ttNenhum, ttETC, ttTAC, ttCTC };
enum TRspSegMDFe : std::uint8_t { rsEmitente, rsTomadorServico };
enum TCarga : std::uint8_t {
  tcGranelSolido, tcGranelLiquido, tcFrigorificada, tcConteinerizada, tcCargaGeral, tcNeogranel,
  tcPerigosaGranelSolido, tcPerigosaGranelLiquido, tcPerigosaCargaFrigorificada, tcPerigosaConteinerizada,
  tcPerigosaCargaGeral, tcGranelPressurizada
};
enum TIndPag : std::uint8_t { ipVista, ipPrazo };
enum TComp : std::uint8_t { tcValePedagio, tcImpostos, tcDespesas, tcOutros, tcFrete };
// Cupom (02) and cartão (03) are read from the documents of before the MDF-e's technical note 2025.001
// v1.03, whose schema takes TAG (01) and the reading of the plate (04) alone.
enum TtpValePed : std::uint8_t { tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca };
enum TcategCombVeic : std::uint8_t {
  tcNenhum, tcVeicCom2Eixos, tcVeicCom3Eixos, tcVeicCom4Eixos, tcVeicCom5Eixos, tcVeicCom6Eixos, tcVeicCom7Eixos,
  tcVeicCom8Eixos, tcVeicCom9Eixos, tcVeicCom10Eixos, tcVeicComAcima10Eixos
};
enum TtpAntecip : std::uint8_t { taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao };

enum TStatusMotorMDFe : std::uint8_t {
  stMDFeIdle, stMDFeStatusServico, stMDFeRecepcao, stMDFeRetRecepcao, stMDFeConsulta, stMDFeRecibo, stMDFeEmail,
  stMDFeEvento, stMDFeDistDFeInt, stMDFeEnvioWebService
};
enum TLayOutMDFe : std::uint8_t {
  LayMDFeRecepcao, LayMDFeRetRecepcao, LayMDFeConsulta, LayMDFeStatusServico, LayMDFeEvento, LayMDFeConsNaoEnc,
  LayMDFeDistDFeInt, LayMDFeRecepcaoSinc, LayMDFeURLQRCode, LayURLConsultaMDFe
};
enum TSchemaMDFe : std::uint8_t {
  schErro, schMDFe, schEventoMDFe, schconsReciMDFe, schconsSitMDFe, schconsStatServMDFe, schmdfeModalAereo,
  schmdfeModalAquaviario, schmdfeModalFerroviario, schmdfeModalRodoviario, schevCancMDFe, schevEncMDFe,
  schevIncCondutorMDFe, schdistDFeInt, schconsMDFeNaoEnc, schevInclusaoDFeMDFe, schevPagtoOperMDFe,
  schevConfirmaServMDFe, schevAlteracaoPagtoServMDFe
};

std::string TpEmitenteToStr(TTpEmitenteMDFe t);
TTpEmitenteMDFe StrToTpEmitente(bool& ok, std::string_view s);
std::string ModalToStr(TModalMDFe t);
TModalMDFe StrToModal(bool& ok, std::string_view s);
std::string TransportadorToStr(TTransportadorMDFe t);
TTransportadorMDFe StrToTransportador(bool& ok, std::string_view s);
std::string RspSegMDFeToStr(TRspSegMDFe t);
TRspSegMDFe StrToRspSegMDFe(bool& ok, std::string_view s);
std::string RspSegMDFeToDescricao(TRspSegMDFe t);
std::string TCargaToStr(TCarga t);
TCarga StrToTCarga(bool& ok, std::string_view s);
std::string TIndPagToStr(TIndPag t);
TIndPag StrToTIndPag(bool& ok, std::string_view s);
std::string TCompToStr(TComp t);
TComp StrToTComp(bool& ok, std::string_view s);
// `indAltoDesemp`: "1" for tiSim, nothing for tiNao.
std::string IndAltoDesempToStr(dfeConversao::TIndicador t);
dfeConversao::TIndicador StrToIndAltoDesemp(bool& ok, std::string_view s);
std::string TpValePedToStr(TtpValePed t);
TtpValePed StrToTpValePed(bool& ok, std::string_view s);
std::string CategCombVeicToStr(TcategCombVeic t);
TcategCombVeic StrToCategCombVeic(bool& ok, std::string_view s);
std::string TpAntecipToStr(TtpAntecip t);
TtpAntecip StrToTpAntecip(bool& ok, std::string_view s);

std::string VersaoMDFeToStr(TVersaoMDFe t);
double VersaoMDFeToDbl(TVersaoMDFe t);
// Exactly 1.0 or 3.0; anything else gives ve100 with ok false.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
std::string VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe modal);

std::string LayOutToServico(TLayOutMDFe t);
TLayOutMDFe ServicoToLayOut(bool& ok, std::string_view s);
TSchemaMDFe LayOutToSchema(TLayOutMDFe t);
// The stem of the schema file: the member's name without "sch".
std::string SchemaMDFeToStr(TSchemaMDFe t);

using dfeConversaoMDFe::StrToTpEventoMDFe;

}  // namespace mdfe
