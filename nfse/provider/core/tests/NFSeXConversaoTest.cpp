/*
 * Pins the conversions between the enums and their text codes in both directions. De and Para wrap
 * each conversion function into one common signature on int, so that tables of many different
 * enums can sit in one vector and be walked by the same loops. Some tests walk whole tables by
 * ordinal, which ties them to the order in which the enum members are declared. Others give single
 * texts at the edge of a table, where a miss must clear the ok flag and return ordinal 0. The last
 * test does the same for provider names, where a miss returns proNenhum.
 */
#include "nfse/provider/core/NFSeXConversao.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace nfsex_conversao_test {

using namespace nfse::provider;
using namespace nfse::provider::NFSeXConversao;

using DeTexto = std::function<int(bool&, std::string_view)>;
using ParaTexto = std::function<std::string(int)>;

// Turns a text-to-enum function into one that returns the ordinal. E is deduced from the function
// passed, so a call needs no type argument.
template <typename E>
DeTexto De(E (*f)(bool&, std::string_view)) {
  // The function pointer is captured by value, because f is a parameter and is gone once De
  // returns.
  return [f](bool& ok, std::string_view s) { return static_cast<int>(f(ok, s)); };
}
// The reverse wrapper: it casts the ordinal to E before the call. This also lets a test pass an
// ordinal just past the last coded member, to see what the function gives for a value without a
// code.
template <typename E>
ParaTexto Para(std::string (*f)(E)) {
  return [f](int v) { return f(static_cast<E>(v)); };
}

// One enum's pair of conversions with the number of members that have a code. The coded members
// must be the first ones without a gap, as the test counts up from 0.
struct Tabela {
  const char* nome;
  int comCodigo;  // the members 0 .. comCodigo - 1 have a code; the ones after it none
  ParaTexto paraTexto;
  DeTexto deTexto;
};

// Every member of every pair to its code and back; the codes of a table never repeat, and a value past the
// members that have one gives the empty text.
TEST(NFSeXConversaoTabelas, CadaMembroVaiAoCodigoEVolta) {
  // Adding a member with a code to one of these enums means raising its count here. Otherwise the
  // check just past the end gets a code where it expects the empty text.
  const std::vector<Tabela> tabelas{
      {"VersaoNFSe", 9, Para(VersaoNFSeToStr), De(StrToVersaoNFSe)},
      {"NaturezaOperacao", 101, Para(NaturezaOperacaoToStr), De(StrToNaturezaOperacao)},
      {"Frete", 2, Para(FreteToStr), De(StrToFrete)},
      {"RegRec", 10, Para(RegRecToStr), De(StrToRegRec)},
      {"FrmRec", 8, Para(FrmRecToStr), De(StrToFrmRec)},
      {"Operacao", 5, Para(OperacaoToStr), De(StrToOperacao)},
      {"Unidade", 7, Para(UnidadeToStr), De(StrToUnidade)},
      {"tpConsulta", 7, Para(tpConsultaToStr), De(StrTotpConsulta)},
      {"TipoLancamento", 5, Para(TipoLancamentoToStr), De(StrToTipoLancamento)},
      {"tpEmit", 3, Para(tpEmitToStr), De(StrTotpEmit)},
      {"NaoNIF", 3, Para(NaoNIFToStr), De(StrToNaoNIF)},
      {"OptanteSN", 3, Para(OptanteSNToStr), De(StrToOptanteSN)},
      {"RegimeApuracaoSN", 3, Para(RegimeApuracaoSNToStr), De(StrToRegimeApuracaoSN)},
      {"cMotivo", 6, Para(cMotivoToStr), De(StrTocMotivo)},
      {"mdPrestacao", 5, Para(mdPrestacaoToStr), De(StrTomdPrestacao)},
      {"vincPrest", 7, Para(vincPrestToStr), De(StrTovincPrest)},
      {"mecAFComexP", 9, Para(mecAFComexPToStr), De(StrTomecAFComexP)},
      {"mecAFComexT", 27, Para(mecAFComexTToStr), De(StrTomecAFComexT)},
      {"MovTempBens", 4, Para(MovTempBensToStr), De(StrToMovTempBens)},
      {"categ", 5, Para(categToStr), De(StrTocateg)},
      {"objeto", 6, Para(objetoToStr), De(StrToobjeto)},
      {"categVeic", 11, Para(categVeicToStr), De(StrTocategVeic)},
      {"rodagem", 2, Para(rodagemToStr), De(StrTorodagem)},
      {"tpDedRed", 9, Para(tpDedRedToStr), De(StrTotpDedRed)},
      {"tribISSQN", 4, Para(tribISSQNToStr), De(StrTotribISSQN)},
      {"tpImunidade", 7, Para(tpImunidadeToStr), De(StrTotpImunidade)},
      {"tpRetISSQN", 3, Para(tpRetISSQNToStr), De(StrTotpRetISSQN)},
      {"tpBM", 3, Para(tpBMToStr), De(StrTotpBM)},
      {"tpSusp", 3, Para(tpSuspToStr), De(StrTotpSusp)},
      {"CST", 10, Para(CSTToStr), De(StrToCST)},
      {"tpRetPisCofins", 3, Para(tpRetPisCofinsToStr), De(StrTotpRetPisCofins)},
      {"indTotTrib", 2, Para(indTotTribToStr), De(StrToindTotTrib)},
      {"tpEvento", 16, Para(tpEventoToStr), De(StrTotpEvento)},
  };
  for (const Tabela& t : tabelas) {
    std::set<std::string> codigos;
    // Each ordinal makes the round trip: to its code, then back to the same ordinal.
    for (int v = 0; v < t.comCodigo; ++v) {
      const std::string codigo = t.paraTexto(v);
      // insert reports false for a code already in the set. The empty text counts as a code too,
      // so at most one coded member of a table may have it, as regNenhum has.
      EXPECT_TRUE(codigos.insert(codigo).second) << t.nome << " repete " << codigo;
      // The flag starts false, so a conversion that finds the code but forgets to set it fails
      // here.
      bool ok = false;
      EXPECT_EQ(t.deTexto(ok, codigo), v) << t.nome << " " << codigo;
      EXPECT_TRUE(ok) << t.nome << " " << codigo;
    }
    // The first ordinal without a code must give the empty text. In a table where a member has the
    // empty text as its code, the two cases look alike to the caller.
    EXPECT_EQ(t.paraTexto(t.comCodigo), "") << t.nome;
  }
  // The two "Nenhum" members are checked by name, as the loop above stops before them. For events
  // both the code and the description are empty.
  EXPECT_EQ(NaturezaOperacaoToStr(noNenhum), "");
  EXPECT_EQ(NaturezaOperacaoToStr(no991), "991");
  EXPECT_EQ(tpEventoToStr(teNenhum), "");
  EXPECT_EQ(tpEventoToDesc(teNenhum), "");
}

// The tables that go one way only, whole.
TEST(NFSeXConversaoTabelas, AsDeUmSoSentido) {
  // The position in each list is the ordinal of the member. The closing empty text stands for the
  // first value without a code, so the end of the table is checked as well.
  const std::vector<std::pair<ParaTexto, std::vector<std::string>>> paraTexto{
      {Para(TipoEmissaoToStr), {"N", "C", ""}},
      {Para(EmpreitadaGlobalToStr), {"1", "2", ""}},
      {Para(CanhotoToStr), {"0", "1", "2", ""}},
      {Para(ParamMunicToStr),
       {"Aliquota", "HistoricoAliquota", "Convenio", "RegimesEspeciais", "Retencoes", "Beneficios", ""}},
      {Para(OptanteSNToDesc), {"Não", "MEI", "ME/EPP", ""}}};
  for (const auto& [f, codigos] : paraTexto)
    for (std::size_t v = 0; v < codigos.size(); ++v) EXPECT_EQ(f(static_cast<int>(v)), codigos[v]) << v;

  // These are read from text and have no member for the empty text, so "" must be a miss in each
  // of them.
  const std::vector<std::pair<DeTexto, std::vector<std::string>>> deTexto{
      {De(StrTotpPeriodo), {"1", "2"}}, {De(StrTotpRetorno), {"XML", "PDF"}},
      {De(StrToStatusNFSe), {"1", "2", "3"}}, {De(StrToambGer), {"1", "2"}},
      {De(StrTotpEmis), {"1", "2"}},     {De(StrToprocEmi), {"1", "2", "3"}}};
  for (const auto& [f, codigos] : deTexto) {
    for (std::size_t v = 0; v < codigos.size(); ++v) {
      bool ok = false;
      EXPECT_EQ(f(ok, codigos[v]), static_cast<int>(v)) << codigos[v];
      EXPECT_TRUE(ok) << codigos[v];
    }
    // Here the flag starts true, so a conversion that leaves it untouched on a miss is caught.
    bool ok = true;
    EXPECT_EQ(f(ok, ""), 0);
    EXPECT_FALSE(ok);
  }
}

// One text given to one conversion, with the ordinal and the flag expected. rotina is there for
// the failure message.
struct Caso {
  const char* rotina;
  DeTexto f;
  std::string texto;
  int esperado;
  bool ok;
};

// Texts compared whole, letter case ignored, nothing trimmed; a miss falls back to ordinal 0.
TEST(NFSeXConversaoTabelas, TextosNoLimiteDasTabelas) {
  // The rows sit close to valid codes to show that nothing is matched by prefix or by number.
  // "2.0" misses although "2.00" exists, "017" misses although "17" exists, and "9" and "09" miss
  // although "99" is found. The empty text is a hit only where a member has it as its code:
  // regNenhum is found with ok true, while an empty VersaoNFSe gives ve100 with ok false. Since a
  // miss also returns a real member, the flag is what tells the two apart.
  const std::vector<Caso> casos{
      {"VersaoNFSe", De(StrToVersaoNFSe), "2.00", ve200, true},
      {"VersaoNFSe", De(StrToVersaoNFSe), "2.0", ve100, false},
      {"VersaoNFSe", De(StrToVersaoNFSe), "2,00", ve100, false},
      {"VersaoNFSe", De(StrToVersaoNFSe), "3.00", ve100, false},
      {"VersaoNFSe", De(StrToVersaoNFSe), "", ve100, false},
      {"RegRec", De(StrToRegRec), "", regNenhum, true},
      {"RegRec", De(StrToRegRec), "01", regNenhum, false},
      {"RegRec", De(StrToRegRec), "11", regSimplesNacional, true},
      {"FrmRec", De(StrToFrmRec), "02", frmNenhum, false},
      {"Operacao", De(StrToOperacao), "a", toSemDeducao, true},
      {"tpRetorno", De(StrTotpRetorno), "pdf", trPDF, true},
      {"TipoLancamento", De(StrToTipoLancamento), "X", tlDevidoNoMunicPrestador, false},
      {"NaturezaOperacao", De(StrToNaturezaOperacao), "16", no0, false},
      {"NaturezaOperacao", De(StrToNaturezaOperacao), "017", no0, false},
      {"NaturezaOperacao", De(StrToNaturezaOperacao), "17", no17, true},
      {"NaturezaOperacao", De(StrToNaturezaOperacao), "", no0, false},
      {"StatusNFSe", De(StrToStatusNFSe), "4", snNormal, false},
      {"cMotivo", De(StrTocMotivo), "1", cmDesenquadramento, false},
      {"tpDedRed", De(StrTotpDedRed), "9", drAlimentacao, false},
      {"tpDedRed", De(StrTotpDedRed), "09", drAlimentacao, false},
      {"tpDedRed", De(StrTotpDedRed), "99", drOutrasDeducoes, true},
      {"tpImunidade", De(StrTotpImunidade), "", timNenhum, true},
      {"tpImunidade", De(StrTotpImunidade), "6", timNenhum, false},
      {"tpRetPisCofins", De(StrTotpRetPisCofins), "", trpcNenhum, true},
      {"tpRetPisCofins", De(StrTotpRetPisCofins), "3", trpcRetido, false},
      {"tpSusp", De(StrTotpSusp), "", tsNenhum, true},
      {"mecAFComexT", De(StrTomecAFComexT), "26", matsZPE, true},
      {"mecAFComexT", De(StrTomecAFComexT), "27", matsDesconhecido, false},
      {"CST", De(StrToCST), " 01", cst00, false},
      {"CST", De(StrToCST), "01 ", cst00, false},
      {"ambGer", De(StrToambGer), "", agPrefeitura, false},
      {"tpEvento", De(StrTotpEvento), "E305103", teDesbloqueioPorOficio, true},
      {"tpEvento", De(StrTotpEvento), "305103", teCancelamento, false},
      {"tpEvento", De(StrTotpEvento), "e305103 ", teCancelamento, false},
      {"tpEvento", De(StrTotpEvento), "", teCancelamento, false},
  };
  for (const Caso& c : casos) {
    // Starting from the opposite of the expected flag shows that the conversion writes it on a hit
    // and on a miss alike.
    bool ok = !c.ok;
    EXPECT_EQ(c.f(ok, c.texto), c.esperado) << c.rotina << " \"" << c.texto << '"';
    EXPECT_EQ(ok, c.ok) << c.rotina << " \"" << c.texto << '"';
  }
  // "0" is a code of its own here, distinct from timNenhum, which is written as the empty text.
  // Treating the two as one would lose a value that was given.
  EXPECT_EQ(tpImunidadeToStr(timImunidade), "0");
  EXPECT_EQ(tpImunidadeToStr(timNenhum), "");
  EXPECT_EQ(RegRecToStr(regNenhum), "");
  EXPECT_EQ(ParamMunicToStr(pmRegimesEspeciais), "RegimesEspeciais");
}

// The descriptions are compared byte for byte, accents included, so a change of spelling or of the
// source file's encoding shows up here.
TEST(NFSeXConversaoEventos, DescricoesLetraPorLetra) {
  const std::vector<std::pair<TtpEvento, std::string>> eventos{
      {teCancelamento, "Cancelamento de NFS-e"},
      {teCancelamentoSubstituicao, "Cancelamento de NFS-e por Substituição"},
      {teAnaliseParaCancelamento, "Solicitação de Análise Fiscal para Cancelamento de NFS-e"},
      {teCancelamentoDeferido, "Cancelamento de NFS-e Deferido por Análise Fiscal"},
      {teCancelamentoIndeferido, "Cancelamento de NFS-e Indeferido por Análise Fiscal"},
      {teConfirmacaoPrestador, "Confirmação do Prestador"},
      {teConfirmacaoTomador, "Confirmação do Tomador"},
      {teConfirmacaoIntermediario, "Confirmação do Intermediário"},
      {teConfirmacaoTacita, "Confirmação Tácita"},
      {teRejeicaoPrestador, "Rejeição do Prestador"},
      {teRejeicaoTomador, "Rejeição do Tomador"},
      {teRejeicaoIntermediario, "Rejeição do Intermediário"},
      {teAnulacaoRejeicao, "Anulação da Rejeição"},
      {teCancelamentoPorOficio, "Cancelamento de NFS-e por Ofício"},
      {teBloqueioPorOficio, "Bloqueio de NFS-e por Ofício"},
      {teDesbloqueioPorOficio, "Desbloqueio de NFS-e por Ofício"}};
  // Paired with the events by position, so the two lists must have the same length and the same
  // order.
  const std::vector<std::string> codigos{"e101101", "e105102", "e101103", "e105104", "e105105", "e202201",
                                         "e203202", "e204203", "e205204", "e202205", "e203206", "e204207",
                                         "e205208", "e305101", "e305102", "e305103"};
  for (std::size_t i = 0; i < eventos.size(); ++i) {
    // Ties the list to the enum's order: a member inserted in the middle shifts the ordinals after
    // it and fails here.
    EXPECT_EQ(eventos[i].first, static_cast<TtpEvento>(i));
    EXPECT_EQ(tpEventoToDesc(eventos[i].first), eventos[i].second);
    EXPECT_EQ(tpEventoToStr(eventos[i].first), codigos[i]);
  }
}

// A provider is looked up by its member name without the leading "pro", in any letter case and as
// a whole: "SigISS" and "SigISSWeb" stay apart. Spaces, an accent or the prefix itself make it a
// miss. A miss and the name "Nenhum" both give proNenhum, so the caller cannot tell them apart.
TEST(NFSeXStrToProvedor, NomeComPrefixoSemCaixaSemAparar) {
  const std::vector<std::pair<std::string, TnfseProvedor>> casos{
      {"Betha", proBetha},       {"betha", proBetha},        {"BETHA", proBetha},  {"bEtHa", proBetha},
      {"SigIss", proSigISS},     {"fintelISS", profintelISS}, {"geNFe", progeNFe}, {"Nenhum", proNenhum},
      {"PadraoNacional", proPadraoNacional}, {"WebISS", proWebISS}, {"SigISSWeb", proSigISSWeb},
      {" Betha", proNenhum},     {"Betha ", proNenhum},      {"proBetha", proNenhum}, {"", proNenhum},
      {"Betah", proNenhum},      {"12", proNenhum},          {"Bétha", proNenhum}};
  for (const auto& [nome, esperado] : casos) EXPECT_EQ(StrToProvedor(nome), esperado) << '"' << nome << '"';
  EXPECT_EQ(ProvedorToNome(proWebISS), "proWebISS");
  // Pins the ordinal of proWebISS, which is also the bound of the loop below. A provider inserted
  // before it changes this number; one added after it would not be visited by the loop.
  EXPECT_EQ(static_cast<int>(proWebISS), 133);
  // Every member is found by its own name.
  for (int i = 0; i <= proWebISS; ++i) {
    const auto p = static_cast<TnfseProvedor>(i);
    // substr(3) cuts the "pro" that ProvedorToNome puts in front, as StrToProvedor expects the
    // name without it.
    EXPECT_EQ(StrToProvedor(ProvedorToNome(p).substr(3)), p) << ProvedorToNome(p);
  }
}

}  // namespace nfsex_conversao_test
