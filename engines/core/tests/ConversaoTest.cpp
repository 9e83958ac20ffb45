/*
 * Checks the conversions between enumerated values and the codes of fiscal documents, in both
 * directions. Casos lists a pair of functions per enumeration with its codes, and one loop runs
 * the same checks over the whole list. The later tests cover what that table cannot express: codes
 * shared by two members, texts that are read but written differently, display texts, and
 * converters registered by document kind. The table's readers report through a bool whether the
 * text was known and return a fallback when it was not, so callers must look at the bool before
 * using the value.
 */
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoNFe.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace dfeConversao;

namespace conversao_test {

// One typed pair of conversions and the codes its members carry, in member order.
struct CasoPar {
  std::string nome;
  // Members travel as int so that functions over unrelated enumerations fit one type and one
  // vector.
  std::function<std::string(int)> paraTexto;
  std::function<int(bool&, std::string_view)> deTexto;
  std::vector<std::pair<int, std::string>> codigos;
  int padrao;  // what an unknown text gives (with ok false)
};

// Expands to the first three initialisers of a CasoPar: the writer's name as text, then the two
// lambdas that cast from and to int. The codes and the fallback must follow it in the braces, so
// the macro depends on the order of the struct's fields.
#define PAR(Enum, ParaTexto, DeTexto)                                               \
  #ParaTexto, [](int v) { return ParaTexto(static_cast<Enum>(v)); },                \
      [](bool& ok, std::string_view s) { return static_cast<int>(DeTexto(ok, s)); }

// Gives each code its position as member value, so the list "1", "0" says that member 0 is written
// 1 and member 1 is written 0. It fits only enumerations numbered from 0 without gaps; one with a
// value at 255 needs its pairs spelled out.
std::vector<std::pair<int, std::string>> Sequencia(std::vector<std::string> codigos) {
  std::vector<std::pair<int, std::string>> r;
  for (std::size_t i = 0; i < codigos.size(); ++i) r.emplace_back(static_cast<int>(i), codigos[i]);
  return r;
}

std::vector<CasoPar> Casos() {
  using namespace dfeConversaoNFe;
  // Shared by the PIS and COFINS rows, whose situation codes are the same. The codes jump, so
  // position and code differ: 49 is member 9.
  std::vector<std::string> pisCofins = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                        "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                        "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
  std::vector<std::string> bandeiras;
  // Pads to two digits, from 01 to 27. The 99 appended next lands at position 27, so member 27 is
  // written 99.
  for (int i = 1; i <= 27; ++i) bandeiras.push_back((i < 10 ? "0" : "") + std::to_string(i));
  bandeiras.push_back("99");
  std::vector<std::string> vias;
  for (int i = 1; i <= 13; ++i) vias.push_back(std::to_string(i));
  // Codes stand in member order, which need not be numeric order: in the payment forms 20, 21 and
  // 22 come after 99, as members 18 to 20. An empty string in a row is a code too and must be read
  // as known. In the rows that spell out their pairs, 255 goes with the empty text. The last entry
  // of a row is the fallback, and it need not be member 0: RTRegimeNormal is written 3, the second
  // code of its row.
  return {
      {PAR(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb), Sequencia({"1", "2"}), taProducao},
      {PAR(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis), Sequencia({"1", "2", "3", "4", "5", "6", "7", "8", "9"}),
       teNormal},
      {PAR(TpcnProcessoEmissao, procEmiToStr, StrToprocEmi), Sequencia({"0", "1", "2", "3"}),
       peAplicativoContribuinte},
      {PAR(TpcnTipoImpressao, TpImpToStr, StrToTpImp), Sequencia({"0", "1", "2", "3", "4", "5"}), tiSemGeracao},
      {PAR(TpcnTipoNFe, tpNFToStr, StrTotpNF), Sequencia({"0", "1"}), tnEntrada},
      {PAR(TpcnDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao), Sequencia({"1", "2", "3"}), doInterna},
      {PAR(TpcnConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal), Sequencia({"0", "1"}), cfNao},
      {PAR(TpcnPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador),
       Sequencia({"0", "1", "2", "3", "4", "5", "9"}), pcNao},
      {PAR(TpcnIndicadorTotal, indTotToStr, StrToindTot), Sequencia({"1", "0"}), itNaoSomaTotalNFe},
      {PAR(TpcnECFModRef, ECFModRefToStr, StrToECFModRef), Sequencia({"", "2B", "2C", "2D"}), ECFModRefVazio},
      {PAR(TpcnIndicadorProcesso, indProcToStr, StrToindProc), Sequencia({"0", "1", "2", "3", "4", "9"}), ipSEFAZ},
      {PAR(TpcnindIEDest, indIEDestToStr, StrToindIEDest), Sequencia({"1", "2", "9"}), inContribuinte},
      {PAR(TpcnCRT, CRTToStr, StrToCRT), Sequencia({"1", "2", "3", "4"}), crtRegimeNormal},
      {PAR(TpcnTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp), Sequencia(vias), tvMaritima},
      {PAR(TpcnTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio), Sequencia({"1", "2", "3"}), tiContaPropria},
      {PAR(TIndicador, TIndicadorToStr, StrToTIndicador), Sequencia({"1", "0"}), tiSim},
      {PAR(TIndicadorEx, TIndicadorExToStr, StrToTIndicadorEx), Sequencia({"", "1", "0"}), tieNenhum},
      {PAR(TpcnIndOperacao, IndOperacaoToStr, StrToIndOperacao), Sequencia({"1", "2", "3"}), ioConsultaCSC},
      {PAR(TSituacaoDFe, SituacaoDFeToStr, StrToSituacaoDFe), Sequencia({"1", "2", "3", "4"}), snAutorizado},
      {PAR(TpcnOrigemMercadoria, OrigToStr, StrToOrig),
       Sequencia({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""}), oeNacional},
      {PAR(TpcnCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms),
       Sequencia({"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"}), csosnVazio},
      {PAR(TpcnDeterminacaoBaseIcms, modBCToStr, StrTomodBC), Sequencia({"0", "1", "2", "3", ""}),
       dbiMargemValorAgregado},
      {PAR(TpcnDeterminacaoBaseIcmsST, modBCSTToStr, StrTomodBCST),
       {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {255, ""}}, dbisPrecoTabelado},
      {PAR(TpcnMotivoDesoneracaoICMS, motDesICMSToStr, StrTomotDesICMS),
       {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"}, {6, "7"}, {7, "8"}, {8, "9"}, {9, "10"},
        {10, "11"}, {11, "12"}, {12, "16"}, {13, "90"}, {255, ""}},
       mdiTaxi},
      {PAR(TpcnCstIpi, CSTIPIToStr, StrToCSTIPI),
       Sequencia({"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54", "55"}), ipi00},
      {PAR(TpcnCstPis, CSTPISToStr, StrToCSTPIS), Sequencia(pisCofins), pis01},
      {PAR(TpcnCstCofins, CSTCOFINSToStr, StrToCSTCOFINS), Sequencia(pisCofins), cof01},
      {PAR(TIndSomaPISST, indSomaPISSTToStr, StrToindSomaPISST), Sequencia({"", "0", "1"}), ispNenhum},
      {PAR(TIndSomaCOFINSST, indSomaCOFINSSTToStr, StrToindSomaCOFINSST), Sequencia({"", "0", "1"}), iscNenhum},
      {PAR(TpcnISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib), Sequencia({"", "N", "R", "S", "I"}),
       ISSQNcSitTribVazio},
      {PAR(TpcnindISS, indISSToStr, StrToindISS), Sequencia({"1", "2", "3", "4", "5", "6", "7"}), iiExigivel},
      {PAR(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo), Sequencia({"1", "2"}), iiSim},
      {PAR(TpcnRegTrib, RegTribToStr, StrToRegTrib), Sequencia({"1", "3"}), RTRegimeNormal},
      {PAR(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN), Sequencia({"1", "2", "3", "4", "5", "6", "0"}),
       RTISSNenhum},
      {PAR(TpcnindRatISSQN, indRatISSQNToStr, StrToindRatISSQN), Sequencia({"S", "N"}), irSim},
      {PAR(TpcnindRegra, indRegraToStr, StrToindRegra), Sequencia({"A", "T"}), irArredondamento},
      {PAR(TpcnIndicadorPagamento, IndpagToStr, StrToIndpag), Sequencia({"0", "1", "2", ""}), ipVista},
      {PAR(TtpIntegra, tpIntegraToStr, StrTotpIntegra), Sequencia({"", "1", "2"}), tiNaoInformado},
      {PAR(TpcnFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento),
       Sequencia({"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "90",
                  "98", "99", "20", "21", "22"}),
       fpDinheiro},
      {PAR(TpcnBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao), Sequencia(bandeiras), bcVisa},
      {PAR(TpcnCodigoMP, CodigoMPToStr, StrToCodigoMP),
       Sequencia({"01", "02", "03", "04", "05", "10", "11", "12", "13", "15", "16", "17", "18", "19", "90", "99"}),
       mpDinheiro},
      {PAR(TpcteModal, TpModalToStr, StrToTpModal), Sequencia({"01", "02", "03", "04", "05", "06"}), mdRodoviario},
      {PAR(TUnidMed, UnidMedToStr, StrToUnidMed), Sequencia({"00", "01", "02", "03", "04", "05"}), uM3},
      {PAR(TpcteTipoRodado, TpRodadoToStr, StrToTpRodado), Sequencia({"00", "01", "02", "03", "04", "05", "06"}),
       trNaoAplicavel},
      {PAR(TpcteTipoCarroceria, TpCarroceriaToStr, StrToTpCarroceria), Sequencia({"00", "01", "02", "03", "04", "05"}),
       tcNaoAplicavel},
      {PAR(TpcteProp, TpPropToStr, StrToTpProp), Sequencia({"0", "1", "2"}), tpTACAgregado},
      {PAR(TpcteModeloNF, ModeloNFToStr, StrToModeloNF), Sequencia({"01", "04"}), moNF011AAvulsa},
      {PAR(TpcnUnidTransp, UnidTranspToStr, StrToUnidTransp), Sequencia({"1", "2", "3", "4", "5", "6", "7"}),
       utRodoTracao},
      {PAR(TpcnUnidCarga, UnidCargaToStr, StrToUnidCarga), Sequencia({"1", "2", "3", "4"}), ucContainer},
      {PAR(TTipoNavegacao, TpNavegacaoToStr, StrToTpNavegacao), Sequencia({"0", "1"}), tnInterior},
      {PAR(TpcnTipoAutor, TipoAutorToStr, StrToTipoAutor), Sequencia({"1", "2", "3", "5", "6", "9"}),
       taEmpresaEmitente},
      {PAR(TpcnFinalidadeNFe, FinNFeToStr, StrToFinNFe), Sequencia({"1", "2", "3", "4", "5", "6"}), fnNormal},
      {PAR(TpcnModeloDF, ModeloDFToStr, StrToModeloDF), Sequencia({"55", "65"}), moNFe},
      {PAR(TpcnTipoOperacao, TipoOperacaoToStr, StrToTipoOperacao), Sequencia({"1", "2", "3", "0"}),
       toVendaConcessionaria},
      {PAR(TpcnCondicaoVeiculo, CondicaoVeiculoToStr, StrToCondicaoVeiculo), Sequencia({"1", "2", "3"}), cvAcabado},
      {PAR(TpcnTipoArma, TipoArmaToStr, StrToTipoArma), Sequencia({"0", "1"}), taUsoPermitido},
      {PAR(TpcnIndEscala, IndEscalaToStr, StrToIndEscala), Sequencia({"S", "N", ""}), ieRelevante},
      {PAR(TpcnModalidadeFrete, ModalidadeFreteToStr, StrToModalidadeFrete),
       Sequencia({"0", "1", "2", "3", "4", "9"}), mfContaEmitente},
      {PAR(TAutorizacao, AutorizacaoToStr, StrToAutorizacao), Sequencia({"0", "1"}), taNaoPermite},
      {PAR(TindIntermed, IndIntermedToStr, StrToIndIntermed), Sequencia({"", "0", "1"}), iiSemOperacao},
      {PAR(TtpAto, TpAtoToStr, StrToTpAto), Sequencia({"", "08", "10", "12", "14", "15"}), taNenhum},
      {PAR(TindImport, IndImportToStr, StrToIndImport), Sequencia({"0", "1"}), iiNacional},
      {PAR(TmotRedAdRem, MotRedAdRemToStr, StrToMotRedAdRem), Sequencia({"1", "9"}), motTranspColetivo},
      {PAR(TtpMotivo, TpMotivoToStr, StrToTpMotivo), Sequencia({"1", "2", "3", "4"}), tmNaoEncontrado},
  };
}

}  // namespace conversao_test

using namespace conversao_test;

// Runs every row of Casos through four checks: each member writes its code, each code reads back
// to its member, an unknown text gives the fallback, and a leading blank is refused. As reading
// must return the same member, a code that appeared twice in a row could not pass.
TEST(Conversao, EveryTypedPairConvertsBothWaysAndFallsBackToItsFirstValue) {
  for (const CasoPar& c : Casos()) {
    SCOPED_TRACE(c.nome);
    for (const auto& [membro, codigo] : c.codigos) {
      EXPECT_EQ(c.paraTexto(membro), codigo) << "member " << membro;
      // Starts as the opposite of the expected answer, here and below, so a converter that does
      // not set it fails the test.
      bool ok = false;
      EXPECT_EQ(c.deTexto(ok, codigo), membro) << "code '" << codigo << "'";
      EXPECT_TRUE(ok) << "code '" << codigo << "'";
    }
    bool ok = true;
    EXPECT_EQ(c.deTexto(ok, "zz"), c.padrao);
    EXPECT_FALSE(ok);
    // Blanks are significant: " 1" is no code.
    ok = true;
    // Where the first code is empty the text tried is a single blank, which is not the same as the
    // empty text.
    c.deTexto(ok, " " + c.codigos.front().second);
    EXPECT_FALSE(ok);
  }
}

// Covers how the fallback, the empty text and extra accepted texts combine. The value alone cannot
// tell a miss from a hit, because the fallback is also an ordinary member; only ok can.
TEST(Conversao, LastMatchWinsAndTheEmptyTextIsACodeOfItsOwn) {
  bool ok = false;
  // The row for this enumeration in Casos lists no empty code, yet the empty text is accepted and
  // reads as the normal regime.
  EXPECT_EQ(StrToCRT(ok, ""), crtRegimeNormal);
  EXPECT_TRUE(ok);
  // Reading takes 0 as well as 3 for this member, while writing gives 3, so a document read with 0
  // is written back differently.
  EXPECT_EQ(StrToRegTrib(ok, "0"), RTRegimeNormal);
  EXPECT_TRUE(ok);
  EXPECT_EQ(RegTribToStr(RTRegimeNormal), "3");
  EXPECT_EQ(StrToTIndicador(ok, ""), tiSim);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpAmb(ok, ""), taProducao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToindRatISSQN(ok, ""), irSim);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToindSomaPISST(ok, "2"), ispNenhum);
  EXPECT_FALSE(ok);
  // "Not informed" is the value 255, no member, and goes back to the empty text.
  EXPECT_EQ(static_cast<int>(StrToBandeiraCartao(ok, "")), 255);
  EXPECT_TRUE(ok);
  EXPECT_EQ(BandeiraCartaoToStr(static_cast<TpcnBandeiraCartao>(255)), "");
  EXPECT_EQ(BandeiraCartaoToDescStr(static_cast<TpcnBandeiraCartao>(255)), "");
  EXPECT_EQ(static_cast<int>(StrTomodBCST(ok, "")), 255);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTomodBCST(ok, "7"), dbisPrecoTabelado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(static_cast<int>(StrTomotDesICMS(ok, "")), 255);
  EXPECT_TRUE(ok);
  // Code 7 is the member numbered 6: the text is looked up as a code, not taken as a position.
  EXPECT_EQ(StrTomotDesICMS(ok, "7"), mdiSuframa);
  EXPECT_TRUE(ok);
  // Two-digit codes are not read from one digit.
  EXPECT_EQ(StrToUnidMed(ok, "5"), uM3);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpModal(ok, "1"), mdRodoviario);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToFormaPagamento(ok, "06"), fpDinheiro);
  EXPECT_FALSE(ok);
}

// Letter case is folded for these codes, but not for state abbreviations: UFtoCUF refuses sp.
TEST(Conversao, LetterCaseIsIgnoredWithoutTheProcessLocale) {
  bool ok = false;
  EXPECT_EQ(StrToECFModRef(ok, "2c"), ECFModRef2C);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToISSQNcSitTrib(ok, "r"), ISSQNcSitTribRETIDA);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToindRatISSQN(ok, "s"), irSim);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCSTICMS(ok, "10PART"), cstPart10);
  EXPECT_TRUE(ok);
}

TEST(Conversao, GenericRoutinesOverParallelArrays) {
  // A and a are the same text once case is ignored, so this list holds a duplicate at positions 0
  // and 2.
  const std::string_view textos[] = {"A", "B", "a", ""};
  const int valores[] = {4, 5, 6, 7};
  bool ok = false;
  // The duplicate matches both 4 and 6, and the later entry, 6, is the one returned.
  EXPECT_EQ(StrToEnumerado(ok, "a", textos, valores), 6);  // last match
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToEnumerado(ok, "", textos, valores), 7);
  // A miss answers with the first value of the array, so the order of the entries decides the
  // fallback.
  EXPECT_EQ(StrToEnumerado(ok, "x", textos, valores), 4);
  EXPECT_FALSE(ok);
  EXPECT_EQ(EnumeradoToStr(5, textos, valores), "B");
  EXPECT_EQ(EnumeradoToStr(9, textos, valores), "");
  const std::string_view indice[] = {"X", "y", "x"};
  EXPECT_EQ(StrToIndice(ok, "x", indice), 0);  // first match
  EXPECT_TRUE(ok);
  // A miss also gives 0, the index of a real entry; only ok tells the two apart.
  EXPECT_EQ(StrToIndice(ok, "z", indice), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(IndiceToStr(1, indice), "y");
}

TEST(Conversao, StateTable) {
  EXPECT_EQ(UFtoCUF("SP"), 35);
  EXPECT_EQ(UFtoCUF("sp"), -1);
  EXPECT_EQ(UFtoCUF(""), -1);
  EXPECT_EQ(CUFtoUF(53), "DF");
  // 91 is no entry in this table, whereas dfeAuxiliar::CodigoParaUF answers DF for it.
  EXPECT_EQ(CUFtoUF(91), "");
  EXPECT_EQ(CUFtoUF(0), "");
  // Listed in the order of TabelaUF, which the loop compares position by position; reordering
  // either one breaks the test.
  const std::pair<const char*, int> ibge[] = {
      {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
      {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
      {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
  for (std::size_t i = 0; i < 27; ++i) {
    EXPECT_EQ(TabelaUF[i].sigla, ibge[i].first);
    EXPECT_EQ(CUFtoUF(ibge[i].second), ibge[i].first);
  }
}

TEST(Conversao, IcmsSituationCodes) {
  struct Leitura {
    const char* texto;
    TpcnCSTIcms membro;
    bool ok;
  };
  // The empty text and 99 both give cstVazio, the first as a known code and the second as the
  // fallback; only the flag differs. The rep suffix is read in either letter case.
  const Leitura leituras[] = {{"10", cst10, true},         {"10part", cstPart10, true}, {"91", cstICMSOutraUF, true},
                              {"SN", cstICMSSN, true},     {"41rep", cstRep41, true},   {"60REP", cstRep60, true},
                              {"", cstVazio, true},        {"99", cstVazio, false},     {"61", cst61, true}};
  for (const Leitura& l : leituras) {
    bool ok = !l.ok;
    EXPECT_EQ(StrToCSTICMS(ok, l.texto), l.membro) << l.texto;
    EXPECT_EQ(ok, l.ok) << l.texto;
  }
  // Writing does not undo reading here: 91 is read for this member but 90 is written, and the part
  // and rep members lose their suffix. The 10 written for cstPart10 reads back as cst10.
  EXPECT_EQ(CSTICMSToStr(cstICMSOutraUF), "90");
  EXPECT_EQ(CSTICMSToStr(cstPart10), "10");
  EXPECT_EQ(CSTICMSToStr(cstRep60), "60");
  EXPECT_EQ(CSTICMSToStr(cst01), "");
  EXPECT_EQ(CSTICMSToTagPosStr(cst00), "02");
  EXPECT_EQ(CSTICMSToTagPosStr(cst50), "06");
  EXPECT_EQ(CSTICMSToTagPosStr(cstRep41), "10b");
  EXPECT_EQ(CSTICMSToTagPosStr(cst45), "");
  EXPECT_EQ(CSTICMSToDescStr(cst40), "40 - ICMS ISENÇÃO");
  EXPECT_EQ(CSTICMSToDescStr(cstVazio), "VAZIO");
  EXPECT_EQ(CSTICMSToDescStr(cst74), "");
  // CSOSN 300 answers with group 102, so the group name cannot be built from the code itself.
  EXPECT_EQ(CSOSNIcmsToGrupoStr(csosn300), "102");
  EXPECT_EQ(CSOSNIcmsToTagPosStr(csosn300), "10d");
  EXPECT_EQ(CSOSNIcmsToTagPosStr(csosn203), "10f");
  EXPECT_EQ(CSOSNIcmsToGrupoStr(csosnVazio), "");
}

TEST(Conversao, DisplayTexts) {
  // The free description replaces the standard one only for fpOutro and only when it is not empty;
  // for cash, two lines down, it is ignored.
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, "Cashback"), "Cashback");
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, ""), "Outro");
  EXPECT_EQ(FormaPagamentoToDescricao(fpDinheiro, "qualquer"), "Dinheiro");
  EXPECT_EQ(FormaPagamentoToDescricao(fpPagamentoInstantaneo), "Pagamento Instantâneo (PIX) - Dinâmico");
  EXPECT_EQ(BandeiraCartaoToDescStr(bcDinersClub), "Diners Club");
  EXPECT_EQ(BandeiraCartaoToDescStr(bcOutros), "Outros");
  EXPECT_EQ(CodigoMPToDescricao(mpDepositoBancario), "Depósito Bancário");
  EXPECT_EQ(TpModalToStrText(mdAquaviario), "AQUAVIÁRIO");
  EXPECT_EQ(UnidMedToDescricaoStr(uUNIDADE), "UND");
  // Casos numbers the members of this enumeration and of TpcnIndicadorProcesso from 0 to 5, so 9
  // is outside both. The answers differ: this function gives a fixed text, indProcToDescrStr an
  // empty one.
  EXPECT_EQ(UnidMedToDescricaoStr(static_cast<TUnidMed>(9)), "NÃO DEFINIDO");
  EXPECT_EQ(indProcToDescrStr(ipSecexRFB), "SECEX / RFB");
  EXPECT_EQ(indProcToDescrStr(static_cast<TpcnIndicadorProcesso>(9)), "");
}

// The text is cut at the underscore, gets the prefix sch unless it has one, and is then compared
// with the member names ignoring case: resNFe_v1.01.xsd becomes schresNFe. A name that matches no
// member raises an error instead of giving a fallback.
TEST(Conversao, SchemaOfADistributedDocument) {
  EXPECT_EQ(StrToSchemaDFe("resNFe_v1.01.xsd"), schresNFe);
  EXPECT_EQ(StrToSchemaDFe("procEventoNFe_v1.00.xsd"), schprocEventoNFe);
  EXPECT_EQ(StrToSchemaDFe("schprocCTe"), schprocCTe);
  EXPECT_EQ(StrToSchemaDFe("RESNFE_v1.01"), schresNFe);
  try {
    // The prefix test is case-sensitive although the comparison is not, so SCH is not recognised,
    // a second prefix is put in front, and the message shows the doubled name.
    StrToSchemaDFe("SCHresNFe");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "\"schSCHresNFe\" não é um valor TSchemaDFe válido.");
  }
  EXPECT_THROW(StrToSchemaDFe("resXYZ_v1.00"), std::runtime_error);
}

TEST(Conversao, EventCodes) {
  bool ok = false;
  EXPECT_EQ(StrToTpEvento(ok, "110112"), teEncerramento);  // first of the shared pair
  EXPECT_EQ(StrToTpEvento(ok, "110115"), teNaoEmbarque);
  EXPECT_EQ(StrToTpEvento(ok, "110111"), teCancelamento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEvento(ok, "999999"), teNaoMapeado);
  EXPECT_FALSE(ok);
  // Writes the same code that reads as teEncerramento, so this member does not survive a round
  // trip through StrToTpEvento.
  EXPECT_EQ(TpEventoToStr(teCancSubst), "110112");
  EXPECT_EQ(TpEventoToStr(teCTeAutorizado), "000000");
  EXPECT_EQ(TpEventoToStr(teNaoMapeado), "-99999");
  EXPECT_EQ(TpEventoToDescStr(teCCe), "CCe");
  EXPECT_EQ(TpEventoToDescStr(teManifDestCiencia), "ManifDestCiencia");
  EXPECT_EQ(TpEventoToDescStr(teCancSubst), "CancelamentoPorSubstituicao");
  EXPECT_EQ(TpEventoToDescStr(teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
  EXPECT_EQ(TpEventoToDescStr(tePagamentoOperacao), "");
  EXPECT_EQ(TpEventoToDescStr(teCancInsucessoEntregaNFe), "");
}

TEST(Conversao, EventConvertersByDocumentKind) {
  // Must come before the lookups, which use the converters registered so far.
  dfeConversaoNFe::RegistrarConversorEventoNFe();
  bool ok = false;
  // Asking for NF-e settles the shared code: 110112 is teCancSubst here and teEncerramento in the
  // general lookup. The kind is found in lower case too.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "nfe"), teCancSubst);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoDFe(ok, "110113", "NFe"), teNaoMapeado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpEventoDFe(ok, "110110", "BPe"), teNaoMapeado);
  EXPECT_FALSE(ok);
  // The first registration of a kind stays, whatever the letter case of a later one.
  RegisterStrToTpEventoDFe([](bool& k, std::string_view) { k = true; return teEncerramento; }, "MDFe");
  // Returns a different event so that the check below shows which of the two converters answered.
  RegisterStrToTpEventoDFe([](bool& k, std::string_view) { k = true; return teGTV; }, "mdfe");
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "MDFE"), teEncerramento);
  EXPECT_TRUE(ok);
}

TEST(ConversaoNFe, ServicesSchemasAndVersions) {
  using namespace dfeConversaoNFe;
  bool ok = false;
  EXPECT_EQ(ServicoToLayOut(ok, "recepcaoevento"), LayNFeEventoAN);
  EXPECT_TRUE(ok);
  // An unknown service still yields a real layout, LayNfeRecepcao, so ok must be checked.
  EXPECT_EQ(ServicoToLayOut(ok, "Nada"), LayNfeRecepcao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(LayOutToServico(LayNfeConsulta), "NfeConsultaProtocolo");
  // A layout with no service gives empty text, and one with no schema gives schErro.
  EXPECT_EQ(LayOutToServico(LayNFeURLQRCode), "");
  EXPECT_EQ(LayOutToSchema(LayNfeRetAutorizacao), schretEnviNFe);
  EXPECT_EQ(LayOutToSchema(LayURLConsultaNFCe), schErro);
  EXPECT_EQ(SchemaNFeToStr(schEnvEventoCancNFe), "EnvEventoCancNFe");
  EXPECT_EQ(SchemaNFeToStr(schNfe), "Nfe");
  // The two writers cover different schemas: this one gives e and the event code for a single
  // event's schema, and empty text for the envelope.
  EXPECT_EQ(SchemaEventoToStr(schEnvEventoCancNFe), "");
  EXPECT_EQ(SchemaEventoToStr(schcancNFe), "e110111");
  EXPECT_EQ(SchemaEventoToStr(schCancInsucessoEntregaNFe), "e110193");
  EXPECT_EQ(ModeloDFToPrefixo(moNFCe), "NFCe");
  EXPECT_EQ(ModeloDFToPrefixo(moNFe), "NFe");
  EXPECT_EQ(VersaoDFToStr(ve310), "3.10");
  // A number between two versions takes the lower one: 3.05 gives ve300 and 2.5 gives ve200, and
  // 4.01 stays at ve400.
  const std::pair<double, TpcnVersaoDF> versoes[] = {{2.5, ve200}, {3, ve300},   {3.05, ve300},
                                                     {3.1, ve310}, {3.10, ve310}, {4.01, ve400}};
  for (const auto& [numero, versao] : versoes) {
    ok = false;
    EXPECT_EQ(NumeroToVersaoDF(ok, numero), versao) << numero;
    EXPECT_TRUE(ok);
  }
  EXPECT_DOUBLE_EQ(VersaoDFToDbl(ve310), 3.1);
  EXPECT_DOUBLE_EQ(VersaoQrCodeToDbl(veqr200), 2);
  EXPECT_EQ(VersaoQrCodeToStr(veqr100), "1");
  EXPECT_EQ(StrToTpEventoNFe(ok, "110112"), dfeConversao::teCancSubst);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoNFe(ok, "110113"), dfeConversao::teNaoMapeado);
  EXPECT_FALSE(ok);
}

TEST(ConversaoNFe, PrintoutTexts) {
  using namespace dfeConversaoNFe;
  // The same freight member prints differently by layout version, so the version passed must be
  // that of the document printed.
  EXPECT_EQ(ModalidadeFreteToDescricao(mfContaDestinatario, ve310), "1 - DEST/REM");
  EXPECT_EQ(ModalidadeFreteToDescricao(mfContaDestinatario, ve400), "1 - DESTINATARIO");
  EXPECT_EQ(ModalidadeFreteToDescricao(mfContaEmitente, ve400), "0 - REMETENTE");
  EXPECT_EQ(ModalidadeFreteToDescricao(mfSemFrete, ve200), "9 - SEM FRETE");
  // Known codes print as code, dash and text; an unknown one is followed directly by the text,
  // without the dash.
  EXPECT_EQ(RestricaoVeiculoToDescricao(5), "5NÃO DEFINIDO");
  EXPECT_EQ(RestricaoVeiculoToDescricao(9), "9-OUTRAS");
  EXPECT_EQ(CorVeiculoToDescricao("17"), "17NÃO DEFINIDA");
  EXPECT_EQ(CorVeiculoToDescricao("05"), "05-CINZA");
  EXPECT_EQ(CorVeiculoToDescricao("x"), "xNÃO DEFINIDA");
  EXPECT_EQ(VinToDescricao("R"), "R-REMARCADO");
  // This lookup is case-sensitive, and unlike the others here its unknown answer does not repeat
  // the input.
  EXPECT_EQ(VinToDescricao("r"), "NÃO DEFINIDA");
  EXPECT_EQ(EspecieVeiculoToDescricao(5), "05-TRAÇÃO");
  EXPECT_EQ(EspecieVeiculoToDescricao(8), "8NÃO DEFINIDA");
  EXPECT_EQ(TipoVeiculoToDescricao(26), "26-MOTOR-CASA");
  EXPECT_EQ(TipoVeiculoToDescricao(27), "27NÃO DEFINIDO");
  EXPECT_EQ(CombustivelToDescricao("18"), "18-GASOLINA/ELÉTRICO");
  EXPECT_EQ(CombustivelToDescricao("19"), "19NÃO DEFINIDO");
  EXPECT_EQ(CondicaoVeiculoToDescricao(cvSemiAcabado), "3-SEMI-ACABADO");
  EXPECT_EQ(TipoOperacaoToDescricao(toOutros), "0-OUTROS");
  EXPECT_EQ(TipoArmaToDescricao(taUsoRestrito), "1-USO RESTRITO");
}
