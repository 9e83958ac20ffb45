/*
 * Converts the MDF-e enums to and from the codes used in the XML and in service names. Most
 * conversions are driven by constant tables of text and enum value, and one macro generates the
 * pair of functions for each table. Versions, schemas and descriptions have small functions of
 * their own. Parsing reports success through the ok reference, so callers need to check it before
 * using the returned value.
 */
#include "engines/mdfe/ConversaoMDFe.h"

#include "engines/core/DFeTabela.h"

#include <iterator>

namespace mdfe {

namespace detail_conversao_mdfe {

using dfeTabela::Par;

// Each row pairs the text with its enum value. The enum's ordinal need not equal the code: both
// directions go through the table, so a new value needs a row here and nothing else in this file.
constexpr Par kTpEmitente[] = {{"1", teTransportadora}, {"2", teTranspCargaPropria}, {"3", teTranspCTeGlobalizado}};
constexpr Par kModal[] = {{"1", moRodoviario}, {"2", moAereo}, {"3", moAquaviario}, {"4", moFerroviario}};
constexpr Par kTransportador[] = {{"0", ttNenhum}, {"1", ttETC}, {"2", ttTAC}, {"3", ttCTC}};
constexpr Par kRspSeg[] = {{"1", rsEmitente}, {"2", rsTomadorServico}};
// Codes are text, not numbers: the leading zero is part of them.
constexpr Par kCarga[] = {{"01", tcGranelSolido},
                          {"02", tcGranelLiquido},
                          {"03", tcFrigorificada},
                          {"04", tcConteinerizada},
                          {"05", tcCargaGeral},
                          {"06", tcNeogranel},
                          {"07", tcPerigosaGranelSolido},
                          {"08", tcPerigosaGranelLiquido},
                          {"09", tcPerigosaCargaFrigorificada},
                          {"10", tcPerigosaConteinerizada},
                          {"11", tcPerigosaCargaGeral},
                          {"12", tcGranelPressurizada}};
constexpr Par kIndPag[] = {{"0", ipVista}, {"1", ipPrazo}};
// The codes jump from 04 to 99, so a code can't be worked out from a row's position.
constexpr Par kComp[] = {{"01", tcValePedagio}, {"02", tcImpostos}, {"03", tcDespesas}, {"04", tcFrete}, {"99", tcOutros}};
// Only "yes" has a code; "no" is represented by empty text.
constexpr Par kIndAltoDesemp[] = {{"1", dfeConversao::tiSim}, {"", dfeConversao::tiNao}};
constexpr Par kTpValePed[] = {{"", tvpNenhum}, {"01", tvpTAG}, {"02", tvpCupom}, {"03", tvpCartao}, {"04", tvpLeituraPlaca}};
// The axle categories skip 03, 05 and 09.
constexpr Par kCategCombVeic[] = {{"", tcNenhum},          {"02", tcVeicCom2Eixos}, {"04", tcVeicCom3Eixos},
                                  {"06", tcVeicCom4Eixos}, {"07", tcVeicCom5Eixos}, {"08", tcVeicCom6Eixos},
                                  {"10", tcVeicCom7Eixos}, {"11", tcVeicCom8Eixos}, {"12", tcVeicCom9Eixos},
                                  {"13", tcVeicCom10Eixos}, {"14", tcVeicComAcima10Eixos}};
constexpr Par kTpAntecip[] = {
    {"", taNenhum}, {"0", taNaoPermiteAntecipar}, {"1", taPermiteAntecipar}, {"2", taPermiteAnteciparComConfirmacao}};
// These names are also the key prefixes in the table built by ServicosMDFe, where "_3.00" or
// "_1.00" follows them. Renaming one here without the other would break the match. The two URL
// layouts have no row.
constexpr Par kServico[] = {{"MDFeRecepcao", LayMDFeRecepcao},
                            {"MDFeRetRecepcao", LayMDFeRetRecepcao},
                            {"MDFeConsultaProtocolo", LayMDFeConsulta},
                            {"MDFeStatusServico", LayMDFeStatusServico},
                            {"RecepcaoEvento", LayMDFeEvento},
                            {"MDFeConsNaoEnc", LayMDFeConsNaoEnc},
                            {"MDFeDistDFeInt", LayMDFeDistDFeInt},
                            {"MDFeRecepcaoSinc", LayMDFeRecepcaoSinc}};
// Indexed directly by the TSchemaMDFe value in SchemaMDFeToStr, so the order must follow that enum
// exactly. A name inserted out of place would shift all those after it.
constexpr std::string_view kNomeSchema[] = {"schErro",
                                            "schMDFe",
                                            "schEventoMDFe",
                                            "schconsReciMDFe",
                                            "schconsSitMDFe",
                                            "schconsStatServMDFe",
                                            "schmdfeModalAereo",
                                            "schmdfeModalAquaviario",
                                            "schmdfeModalFerroviario",
                                            "schmdfeModalRodoviario",
                                            "schevCancMDFe",
                                            "schevEncMDFe",
                                            "schevIncCondutorMDFe",
                                            "schdistDFeInt",
                                            "schconsMDFeNaoEnc",
                                            "schevInclusaoDFeMDFe",
                                            "schevPagtoOperMDFe",
                                            "schevConfirmaServMDFe",
                                            "schevAlteracaoPagtoServMDFe"};

// The table lookup works on plain integers; this wrapper casts the result back to the enum asked
// for and passes ok through.
template <class E>
E De(bool& ok, std::string_view s, std::span<const Par> tabela) {
  return static_cast<E>(dfeTabela::DeTexto(ok, s, tabela));
}

}  // namespace detail_conversao_mdfe

namespace dc = detail_conversao_mdfe;

// Generates both directions from one table, so they can't drift apart. The table is named without
// its namespace, since the macro adds dc:: itself.
#define MDFE_PAR(Enum, ParaTexto_, DeTexto_, tabela)                                                      \
  std::string ParaTexto_(Enum t) { return dfeTabela::ParaTexto(static_cast<int>(t), dc::tabela); }        \
  Enum DeTexto_(bool& ok, std::string_view s) { return dc::De<Enum>(ok, s, dc::tabela); }

// Each line gives the enum, the function to text, the function from text and the table. The enum
// and the table must belong together: values are cast to int, so the compiler wouldn't notice a
// mismatch.
MDFE_PAR(TTpEmitenteMDFe, TpEmitenteToStr, StrToTpEmitente, kTpEmitente)
MDFE_PAR(TModalMDFe, ModalToStr, StrToModal, kModal)
MDFE_PAR(TTransportadorMDFe, TransportadorToStr, StrToTransportador, kTransportador)
MDFE_PAR(TRspSegMDFe, RspSegMDFeToStr, StrToRspSegMDFe, kRspSeg)
MDFE_PAR(TCarga, TCargaToStr, StrToTCarga, kCarga)
MDFE_PAR(TIndPag, TIndPagToStr, StrToTIndPag, kIndPag)
MDFE_PAR(TComp, TCompToStr, StrToTComp, kComp)
MDFE_PAR(dfeConversao::TIndicador, IndAltoDesempToStr, StrToIndAltoDesemp, kIndAltoDesemp)
MDFE_PAR(TtpValePed, TpValePedToStr, StrToTpValePed, kTpValePed)
MDFE_PAR(TcategCombVeic, CategCombVeicToStr, StrToCategCombVeic, kCategCombVeic)
MDFE_PAR(TtpAntecip, TpAntecipToStr, StrToTpAntecip, kTpAntecip)

#undef MDFE_PAR

std::string RspSegMDFeToDescricao(TRspSegMDFe t) {
  return t == rsTomadorServico ? "TOMADOR SERVIÇO" : (t == rsEmitente ? "EMITENTE" : "");
}

std::string VersaoMDFeToStr(TVersaoMDFe t) { return t == ve300 ? "3.00" : (t == ve100 ? "1.00" : ""); }

double VersaoMDFeToDbl(TVersaoMDFe t) { return t == ve300 ? 3.0 : (t == ve100 ? 1.0 : 0.0); }

// Exact comparison works because 1.0 and 3.0 have exact binary forms. Any other number, such as
// 2.0, clears ok and still returns ve100.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d) {
  ok = d == 1.0 || d == 3.0;
  return d == 3.0 ? ve300 : ve100;
}

std::string VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe modal) {
  // The modal affects the result only by being valid or not: the version text is the same for all
  // of them. The test relies on moFerroviario being the last modal of the enum.
  if (modal > moFerroviario) return {};
  return VersaoMDFeToStr(t);
}

std::string LayOutToServico(TLayOutMDFe t) { return dfeTabela::ParaTexto(t, dc::kServico); }

TLayOutMDFe ServicoToLayOut(bool& ok, std::string_view s) { return dc::De<TLayOutMDFe>(ok, s, dc::kServico); }

// Synchronous and asynchronous reception share the manifest schema. The URL layouts carry no XML
// to validate, so they leave the switch and give schErro, as does a value outside the enum.
TSchemaMDFe LayOutToSchema(TLayOutMDFe t) {
  switch (t) {
    case LayMDFeRecepcao:
    case LayMDFeRecepcaoSinc: return schMDFe;
    case LayMDFeRetRecepcao: return schconsReciMDFe;
    case LayMDFeConsulta: return schconsSitMDFe;
    case LayMDFeStatusServico: return schconsStatServMDFe;
    case LayMDFeEvento: return schEventoMDFe;
    case LayMDFeConsNaoEnc: return schconsMDFeNaoEnc;
    case LayMDFeDistDFeInt: return schdistDFeInt;
    case LayMDFeURLQRCode:
    case LayURLConsultaMDFe: break;
  }
  return schErro;
}

std::string SchemaMDFeToStr(TSchemaMDFe t) {
  // The cast to an unsigned type turns a negative value into a huge one, so the single upper bound
  // check covers both ends. substr(3) drops the "sch" prefix: schMDFe gives "MDFe".
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(dc::kNomeSchema) ? std::string(dc::kNomeSchema[i].substr(3)) : std::string{};
}

}  // namespace mdfe
