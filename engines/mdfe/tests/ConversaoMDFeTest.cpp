/*
 * Checks the MDF-e conversions between enum values and their texts, then the lookup of event
 * codes. The readers return a value even for text they do not know and report the failure in ok,
 * so value and flag are checked together. One ok serves all the calls, and an expectation on it
 * speaks of the call just before.
 */
#include "engines/mdfe/ConversaoMDFe.h"

#include "engines/core/dfe/DfeKind.h"

#include <gtest/gtest.h>

namespace mdfe {
namespace {

TEST(ConversaoMDFe, CodigosEmTabela) {
  bool ok = true;
  EXPECT_EQ(CategCombVeicToStr(tcVeicCom3Eixos), "04");
  EXPECT_EQ(StrToCategCombVeic(ok, "03"), tcNenhum);
  EXPECT_FALSE(ok);
  // Unknown text does not always fall back to a "none" value: here, and for the modal "5", the
  // fallback is an ordinary one, so only ok tells it from a real match.
  EXPECT_EQ(StrToTCarga(ok, "1"), tcGranelSolido);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTCarga(ok, "11"), tcPerigosaCargaGeral);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToModal(ok, "5"), moRodoviario);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToModal(ok, "3"), moAquaviario);
  for (const std::string& vazio : {TpValePedToStr(tvpNenhum), CategCombVeicToStr(tcNenhum), TpAntecipToStr(taNenhum),
                                   IndAltoDesempToStr(dfeConversao::tiNao)})
    EXPECT_EQ(vazio, "");
  // Empty text is what tvpNenhum is written as, so reading it back is a success.
  EXPECT_EQ(StrToTpValePed(ok, ""), tvpNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToIndAltoDesemp(ok, "9"), dfeConversao::tiSim);
  EXPECT_EQ(DblToVersaoMDFe(ok, 2.0), ve100);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoMDFe(ok, 3.0), ve300);
  EXPECT_EQ(VersaoModalMDFeToStr(ve300, moFerroviario), "3.00");
  EXPECT_EQ(RspSegMDFeToDescricao(rsTomadorServico), "TOMADOR SERVIÇO");
  EXPECT_EQ(ServicoToLayOut(ok, "mdferecepcao"), LayMDFeRecepcao);
  EXPECT_TRUE(ok);
  EXPECT_EQ(LayOutToServico(LayMDFeConsulta), "MDFeConsultaProtocolo");
  // The QR code address is a layout without a service, hence the empty name and the schema "Erro".
  EXPECT_EQ(LayOutToServico(LayMDFeURLQRCode), "");
  EXPECT_EQ(SchemaMDFeToStr(LayOutToSchema(LayMDFeURLQRCode)), "Erro");
  EXPECT_EQ(SchemaMDFeToStr(schconsMDFeNaoEnc), "consMDFeNaoEnc");
  EXPECT_EQ(SchemaMDFeToStr(schmdfeModalRodoviario), "mdfeModalRodoviario");
}

TEST(ConversaoMDFe, EventosPelaLinhaDoTipoERegistro) {
  bool ok = true;
  EXPECT_EQ(StrToTpEventoMDFe(ok, "110113"), dfeConversao::teNaoMapeado);
  EXPECT_FALSE(ok);
  // Same value as for the unknown 110113, but here ok is true: -99999 is a listed code, not a
  // failed lookup.
  EXPECT_EQ(StrToTpEventoMDFe(ok, "-99999"), dfeConversao::teNaoMapeado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoMDFe(ok, "510620"), dfeConversao::teRegistroPassagemBRId);
  EXPECT_EQ(dfe::MDFeKind.eventCode(ok, "110112"), dfeConversao::teEncerramento);
  EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, "110118", "MDFE"), dfeConversao::teAlteracaoPagtoServMDFe);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace mdfe
