/*
 * Checks the conversions between CT-e codes and enum values, including the value returned for an
 * unknown code. The converters from text report through the ok flag, which each call sets anew, so
 * it has to be read before the next one.
 */
#include "engines/cte/ConversaoCTe.h"

#include <gtest/gtest.h>

namespace cte {
namespace {

using namespace pcteConversaoCTe;

TEST(ConversaoCTe, CodigosComFalhasETabelasDeDoisNiveis) {
  bool ok = true;
  EXPECT_EQ(StrToTipoServico(ok, "5"), tsNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTipoServico(ok, "6"), tsTranspPessoas);
  EXPECT_TRUE(ok);
  // No version 3.1 exists in the table, so ve200 comes back with ok false.
  EXPECT_EQ(DblToVersaoCTe(ok, 3.1), ve200);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoCTe(ok, 3.0), ve300);
  EXPECT_TRUE(ok);
  // The same value has code 13 in the full table and none in the V2 one.
  EXPECT_EQ(InfManuV2ToStr(imPI968), "");
  EXPECT_EQ(InfManuToStr(imPI968), "13");
  EXPECT_EQ(StrToDirecao(ok, "n"), drNorte);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpFretamento(ok, ""), tfNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCRTCTe(ok, "9"), crtNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(CRTCTeToStr(crtNenhum), "");
  EXPECT_EQ(StrToTpEventoCTe(ok, "110110"), dfeConversao::teCCe);
  // "-99999" is itself a known code for teNaoMapeado, so ok stays true; "999999" only falls back
  // to it.
  EXPECT_EQ(StrToTpEventoCTe(ok, "-99999"), dfeConversao::teNaoMapeado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoCTe(ok, "999999"), dfeConversao::teNaoMapeado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(VersaoModalToStr(ve400, 6), "");
  EXPECT_EQ(VersaoModalToStr(ve300, 2), "3.00");
  EXPECT_EQ(ModeloCTeToPrefixo(moCTe), "CTe");
  EXPECT_EQ(ModeloCTeToStr(moCTeOS), "67");
  EXPECT_EQ(LayOutToServico(LayURLConsultaCTe), "");
  EXPECT_EQ(LayOutToSchema(LayURLConsultaCTe), schErro);
  EXPECT_EQ(SchemaCTeToStr(schevCCeCTe), "evCCeCTe");
  EXPECT_EQ(TipoServicoToDescricao(tsIntermediario), "REDESP. INTERMEDIÁRIO");
}

TEST(ConversaoCTe, ConversorDeEventosRegistradoComoCTe) {
  // Registration must come before the lookup under "CTe".
  RegistrarConversorEventoCTe();
  bool ok = false;
  EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, "610110", "CTe"), dfeConversao::tePrestDesacordo);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace cte
