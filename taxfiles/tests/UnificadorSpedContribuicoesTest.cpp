// The unifier from outside: two files on disk in, one file out. Expected lines follow the
// EFD-Contribuições layout (Guia Prático: "|" around every field, X990 counting its block's lines,
// block 9 listing each register once in the order it first appears) and the joining rules: "AA"
// before the head office's codes, "BB" before the branch's, documents grouped by establishment,
// block M summed and settled in exact two-place amounts.

#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace qv::taxfiles::unifier;

// The build has to define QV_UNIFICADOR_DADOS as something a path can be made from; the folder
// holds the two worked input files and the unified file expected from them.
const fs::path kDados = QV_UNIFICADOR_DADOS;

// Takes calendar numbers and shifts them to what std::tm counts: months from 0 and years from
// 1900, so 15, 3, 2024 becomes tm_mday 15, tm_mon 2, tm_year 124. The remaining fields, weekday
// included, stay zero.
std::tm Quando(int dia, int mes, int ano, int h, int m, int s) {
  std::tm t{};
  t.tm_mday = dia;
  t.tm_mon = mes - 1;
  t.tm_year = ano - 1900;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

// Gives a test its own folder and its own unifier. That unifier serves all the runs inside the
// test, so records left behind by one run would show up in the next one's lines.
class Unificador : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run in parallel processes out of each
    // other's folder. An id can come round again, so what an interrupted run left under the same
    // name is removed before the folder is made.
    pasta_ = fs::temp_directory_path() /
             ("unificador-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
  }
  void TearDown() override { fs::remove_all(pasta_); }

  // The literals in these tests are UTF-8, while the file is written in Windows-1252 with CRLF
  // after each line, so a run through Unifica also goes through the reader's decoding.
  fs::path Grava(const std::string& nome, const std::vector<std::string>& linhas) {
    std::string t;
    for (const auto& l : linhas) t += qv::text::Utf8ParaWindows1252(l) + "\r\n";
    qv::text::GravaArquivo(pasta_ / nome, t);
    return pasta_ / nome;
  }

  // A run over two files made of `m` and `f` behind their 0000 (unless they bring one); the
  // unified lines, or the run's message in `erro`.
  std::vector<std::string> Unifica(std::vector<std::string> m, std::vector<std::string> f,
                                   TOpcoesUnificacao opcoes = {false, false, {}}, bool confirma = true) {
    // rfind from position 0 can match only at the start, so this is a prefix test; empty() goes
    // first because m[0] must not be read from an empty vector. The two default headers share the
    // root 11111111 and the month of March 2024 but differ in establishment, which is what the
    // origin check asks for.
    if (m.empty() || m[0].rfind("|0000|", 0) != 0)
      m.insert(m.begin(), "|0000|006|0|||01032024|31032024|MATRIZ LTDA|11111111000100|SP|3550308||00|2|");
    if (f.empty() || f[0].rfind("|0000|", 0) != 0)
      f.insert(f.begin(), "|0000|006|0|||01032024|31032024|FILIAL LTDA|11111111000280|SP|3550308||00|2|");
    TExecucaoUnificacao x;
    x.arquivoMatriz = Grava("m.txt", m);
    x.arquivoFilial = Grava("f.txt", f);
    // The output folder is not created here, so a refused run may leave it absent; SemArquivo
    // allows for that.
    x.pasta = pasta_ / "saida";
    x.opcoes = opcoes;
    x.agora = Quando(15, 3, 2024, 14, 5, 33);
    // Keeps the question for the test to look at and gives the answer chosen by the caller. It
    // captures the parameter by reference, which holds because x does not outlive this call.
    x.confirma = [&](const std::string& p) {
      pergunta = p;
      return confirma;
    };
    x.registraLog = [&](const std::string& t) { log = t; };
    // Only erro is reset between runs. pergunta and log keep their last text, so a test that makes
    // two runs and looks at them again has to clear them itself.
    erro.clear();
    try {
      const auto arquivo = UnificaSped(u, x);
      // An empty path means the run ended without a file and without an exception, as when the
      // question is answered no. The caller then gets no lines and an empty erro, whereas a
      // refusal gives no lines and a message.
      if (arquivo.empty()) return {};
      return LinhasDoArquivo(*qv::text::LeArquivo(arquivo));
    } catch (const EUnificacao& e) {
      // Only the unifier's own refusals become text; an exception of another type leaves Unifica
      // and fails the test.
      erro = e.what();
    }
    return {};
  }

  // Keeps the order of the lines and drops the block's opening and closing registers. In "|C010|"
  // the character at 1 is the block, C, and the three from 2 are "010", so it stays; "|C001|" and
  // "|C990|" go.
  static std::vector<std::string> DoBloco(const std::vector<std::string>& linhas, char bloco) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
      if (l.size() > 1 && l[1] == bloco && l.substr(2, 3) != "001" && l.substr(2, 3) != "990") r.push_back(l);
    return r;
  }

  // The existence test must come first, since is_empty throws on a path that does not exist.
  bool SemArquivo() const { return !fs::exists(pasta_ / "saida") || fs::is_empty(pasta_ / "saida"); }

  fs::path pasta_;
  TUnificadorSpedContribuicoes u;
  std::string pergunta, log, erro;
};

// Runs the same pair with and without the recomputation of block M and expects identical bytes, so
// the amounts in the expected file must already agree with what the settlement computes.
TEST_F(Unificador, TheWorkedFilingComesOutByteForByteWithOneUnitRecord) {
  const auto esperado = qv::text::LeArquivo(kDados / "unificado.txt");
  ASSERT_TRUE(esperado);
  for (bool apuracao : {false, true}) {
    // Without this the first pass's file would still be in the folder during the second pass,
    // under the very same name, because both passes use the same moment.
    fs::remove_all(pasta_ / "saida");
    fs::create_directories(pasta_);
    TExecucaoUnificacao x;
    x.arquivoMatriz = kDados / "matriz.txt";
    x.arquivoFilial = kDados / "filial.txt";
    x.pasta = pasta_ / "saida";
    x.opcoes.gerarApuracaoBlocoM = apuracao;
    x.agora = Quando(15, 3, 2024, 14, 5, 33);
    // Answering no makes an unexpected question visible: the run would return an empty path and
    // the name check below would fail.
    x.confirma = [](const std::string&) { return false; };
    const auto arquivo = UnificaSped(u, x);
    // The name carries the month and year of the filing, the head office's name, then the day and
    // time of agora. The ç stays lower case among the capitals, written here as its two UTF-8
    // bytes.
    EXPECT_EQ(arquivo.filename().string(),
              "SPEDPISCOFINS_UNIFICADO_MAR\xC3\xA7O_2024_MATRIZ LTDA_15_03_2024_14_05_33.txt");
    // The comparison is on raw bytes, so encoding and line ends count as well as the text.
    const auto feito = qv::text::LeArquivo(arquivo);
    ASSERT_TRUE(feito);
    EXPECT_EQ(*feito, *esperado) << "apuração " << apuracao;
    // Nothing of the run stays for the next.
    EXPECT_TRUE(u.Tabela("0150", 'M').Registros().empty());
    EXPECT_TRUE(u.Grupos("C100PorCnpj").empty());
  }
}

// The cases are Windows-1252 without a mark, UTF-8 with one, UTF-16 in both byte orders, and bare
// CR. The UTF-16 ones need an explicit length (12 and 10 bytes) because a plain literal would end
// at its first NUL. A final line end adds no empty line, but two CRs in a row give one.
TEST_F(Unificador, LinesAreReadInEveryCodePageAndLineEndTheyCome) {
  struct Caso {
    std::string bytes;
    std::vector<std::string> linhas;
  } casos[] = {
      {"|0190|UN|Ra\xE7\xE3o|\r\n|0001|0|\r\n", {"|0190|UN|Ra\xC3\xA7\xC3\xA3o|", "|0001|0|"}},
      {"\xEF\xBB\xBF|0190|UN|Ra\xC3\xA7\xC3\xA3o|\n|0001|0|", {"|0190|UN|Ra\xC3\xA7\xC3\xA3o|", "|0001|0|"}},
      {std::string("\xFF\xFE|\0A\0|\0\r\0\n\0", 12), {"|A|"}},
      {std::string("\xFE\xFF\0|\0\xE7\0|\0\r", 10), {"|\xC3\xA7|"}},
      {"|A|\r|B|\r\r|C|", {"|A|", "|B|", "", "|C|"}},
  };
  for (const auto& c : casos) EXPECT_EQ(LinhasDoArquivo(c.bytes), c.linhas) << c.bytes;
}

// Covers the codes that get a prefix and those that do not: a document whose situation is 02 or 05
// keeps its bare participant code, and an empty code stays empty instead of becoming "AA". The
// item code in C170 is prefixed too.
TEST_F(Unificador, CodesTakeTheirOriginPrefixUnlessTheDocumentCarriesNone) {
  const std::string longo(59, 'X');
  const auto linhas = Unifica(
      {"|0150|" + longo + "|LONGO|01058|22222222000100|||||||||", "|C001|0|", "|C010|11111111000100|2|",
       "|C100|1|0|" + longo + "|55|00|1|10||05032024|05032024|100|", "|C100|1|0|P2|55|02|1|11||05032024|05032024|0|",
       "|C100|1|0||65|00|1|12||05032024|05032024|9|", "|C170|1|P1||1|UN|100|"},
      {"|C001|0|", "|C010|11111111000280|2|", "|C100|0|1|P3|55|00|1|13||05032024|05032024|5|",
       "|C100|0|1|P3|55|05|1|14||05032024|05032024|5|"});
  ASSERT_EQ(erro, "");
  // A code is limited to 60 characters with its prefix. The 59 X's would make 61, so the last one
  // is cut and 58 remain after "AA". The participant register and the document must be cut alike,
  // or the document would point to nobody.
  const std::string aa = "AA" + longo.substr(0, 58);
  EXPECT_EQ(linhas[2], "|0150|" + aa + "|LONGO|01058|22222222000100|||||||||");
  const std::vector<std::string> esperado = {
      "|C010|11111111000100|2|",
      "|C100|1|0|" + aa + "|55|00|1|10||05032024|05032024|100|",
      "|C100|1|0|P2|55|02|1|11||05032024|05032024|0|",
      "|C100|1|0||65|00|1|12||05032024|05032024|9|",
      "|C170|1|AAP1||1|UN|100|",
      "|C010|11111111000280|2|",
      "|C100|0|1|BBP3|55|00|1|13||05032024|05032024|5|",
      "|C100|0|1|P3|55|05|1|14||05032024|05032024|5|"};
  EXPECT_EQ(DoBloco(linhas, 'C'), esperado);
}

// Checks three groupings: a C010 present in both files, block A's establishment, and transport
// documents.
TEST_F(Unificador, EstablishmentsGroupTheirDocumentsAcrossBothFiles) {
  // A branch that repeats the head office's C010 joins its group, after the head office's lines.
  auto linhas = Unifica({"|C001|0|", "|C010|11111111000100|2|", "|C100|1|0||55|00|1|1||05032024|05032024|1|"},
                        {"|C001|0|", "|C010|11111111000100|2|", "|C100|1|0||55|00|1|2||05032024|05032024|2|",
                         "|C175|5102|2|||01|2|1,65|2|||01|2|7,6|0||"});
  ASSERT_EQ(erro, "");
  EXPECT_EQ(DoBloco(linhas, 'C'),
            (std::vector<std::string>{"|C010|11111111000100|2|", "|C100|1|0||55|00|1|1||05032024|05032024|1|",
                                      "|C100|1|0||55|00|1|2||05032024|05032024|2|",
                                      "|C175|5102|2|||01|2|1,65|2|||01|2|7,6|0||"}));

  // Block A takes the establishment of the file's last 0140, whatever its A010 says.
  u.LeArquivoSped({"|0140||UM|11111111000100|SP||3550308|||", "|0140||DOIS|11111111000399|SP||3550308|||",
                   "|A001|0|", "|A010|11111111000100|", "|A100|1|0|P1|00|||1|05032024|05032024|10|"},
                  'M');
  // Two 0140 lines were read and the last one, ending in 399, gives the group its key, although
  // the A010 names the one ending in 100. The key is the origin prefix followed by that CNPJ.
  ASSERT_EQ(u.Grupos("A100PorCnpj").size(), 1u);
  EXPECT_EQ(u.Grupos("A100PorCnpj").begin()->first, "AA11111111000399");
  EXPECT_EQ(u.Grupos("A100PorCnpj").begin()->second.back(), "|A100|1|0|AAP1|00|||1|05032024|05032024|10|");
  // The lines above were read straight into u, outside UnificaSped, so they are emptied here to
  // keep them out of the transport run that follows.
  u.LimpaDataSets();

  // Transport: the carrier's issued documents join each establishment's taken ones.
  linhas = Unifica({"|D001|0|", "|D010|11111111000100|", "|D100|0|1|T1|57|00|||1||05032024|05032024|0||10|0|10|0||",
                    "|D200|57|00||1|1|1|05032024|100|", "|D201|01|100|1,65|1,65||"},
                   {});
  ASSERT_EQ(erro, "");
  // The carrier's D200 and D201 come out after the D100 under the same D010. Only the D100 has a
  // participant, so T1 becomes AAT1 and the other two lines are unchanged.
  EXPECT_EQ(DoBloco(linhas, 'D'),
            (std::vector<std::string>{"|D010|11111111000100|",
                                      "|D100|0|1|AAT1|57|00|||1||05032024|05032024|0||10|0|10|0||",
                                      "|D200|57|00||1|1|1|05032024|100|", "|D201|01|100|1,65|1,65||"}));
}

// In an opening register "0" means the block has data and "1" that it has none, so the joined
// indicator is "0" as soon as one file says "0".
TEST_F(Unificador, ABlockHoldsDataWhenEitherFileCarriesSome) {
  struct Caso {
    std::string matriz, filial, esperado;
  } casos[] = {{"1", "0", "|A001|0|"}, {"0", "1", "|A001|0|"}, {"1", "1", "|A001|1|"}};
  for (const auto& c : casos) {
    auto bloco = [](const std::string& ind, const char* cnpj) {
      std::vector<std::string> l = {"|0140||X|" + std::string(cnpj) + "|SP||3550308|||", "|A001|" + ind + "|"};
      // An A010 is added only to a file that claims data, which makes the expected line count
      // depend on the indicators.
      if (ind == "0") l.push_back("|A010|" + std::string(cnpj) + "|");
      return l;
    };
    const auto linhas = Unifica(bloco(c.matriz, "11111111000100"), bloco(c.filial, "11111111000280"));
    ASSERT_EQ(erro, "");
    std::string a001, a990;
    for (const auto& l : linhas) {
      if (l.rfind("|A001|", 0) == 0) a001 = l;
      if (l.rfind("|A990|", 0) == 0) a990 = l;
    }
    EXPECT_EQ(a001, c.esperado) << c.matriz << c.filial;
    // The closing register counts itself and the opening one: 2 for an empty block, 3 when one
    // A010 stands between them.
    EXPECT_EQ(a990, c.esperado == "|A001|1|" ? "|A990|2|" : "|A990|3|");
  }
  // Neither file opens block A, block F holds only an F001 "0": both still open and close right.
  const auto linhas = Unifica({"|F001|0|"}, {});
  ASSERT_EQ(erro, "");
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "|A001|1|"), linhas.end());
  // The input says "0", but no register follows its F001, so the output has to say "1": the
  // indicator follows what is really written.
  const auto f = std::find(linhas.begin(), linhas.end(), "|F001|1|");
  ASSERT_NE(f, linhas.end());
  EXPECT_EQ(*(f + 1), "|F990|2|");
}

// The 120 characters are cut to 100, and the fields after the description must stay in their
// places.
TEST_F(Unificador, AnItemDescriptionIsKeptToItsWidth) {
  const std::string descricao(120, 'D');
  const auto linhas = Unifica({"|0200|P1|" + descricao + "||||00|22030000||||18|"}, {});
  ASSERT_EQ(erro, "");
  EXPECT_EQ(linhas[2], "|0200|AAP1|" + descricao.substr(0, 100) + "||||00|22030000||||18|");
}

// Reads both sides and merges block M without writing a file, so the merged tables, those under
// 'U', can be examined field by field.
TEST_F(Unificador, CreditsAndSettlementsOfBothFilesMerge) {
  u.LeArquivoSped({"|M100|101|0|1000|1,65|||1000,00|0|0|0|1000|0|0|0|", "|M105|01|50|1000|0|1000|1000|||X|",
                   "|M100|201|0|500|1,65|||8,25|0|0|0|8,25|0|0|0|",
                   "|M500|101|0|1000|7,6|12||76|0|0|0|76|0|0|0|",
                   "|M210|51|1000|1000|0|0|1000|1,65|||16,5|0|0|0|0|16,5|"},
                  'M');
  u.LeArquivoSped({"|M100|101|0|500|1,65|||500,00|0|0|0|500|0|0|0|", "|M105|01|50|200|0|200|200|||Y|",
                   "|M500|101|1|500|7,6|||38|0|0|0|38|0|0|0|",
                   "|M210|01|200|200|0|0|200|1,65|||3,3|0|0|0|0|3,3|"},
                  'F');
  u.UnificaBlocoM();
  // Credit 101 exists in both files and becomes one record of 1000,00 + 500,00 = 1500; credit 201
  // comes from the head office alone and stays apart, which makes two.
  const auto& m100 = u.Tabela("M100", 'U');
  ASSERT_EQ(m100.Registros().size(), 2u);
  EXPECT_EQ(m100.Valor(0, "VL_CRED"), "1500");
  EXPECT_EQ(m100.Valor(0, "ALIQ_PIS"), "1,65");
  // The branch's detail sums into the head office's detail of the same credit.
  const auto& m105 = u.Tabela("M105", 'U');
  ASSERT_EQ(m105.Registros().size(), 1u);
  // The bases add up, 1000 + 200 = 1200, while the description is not joined: the head office's X
  // stays and the branch's Y is dropped.
  EXPECT_EQ(m105.Valor(0, "VL_BC_PIS"), "1200");
  EXPECT_EQ(m105.Valor(0, "DESC_CRED"), "X");
  const auto& m500 = u.Tabela("M500", 'U');
  // Here the two credits differ in origin indicator, 0 and 1, and still merge: 76 + 38 = 114,
  // keeping the head office's 0.
  ASSERT_EQ(m500.Registros().size(), 1u);
  EXPECT_EQ(m500.Valor(0, "VL_CRED"), "114");
  EXPECT_EQ(m500.Valor(0, "IND_CRED_ORI"), "0");
  const auto& m210 = u.Tabela("M210", 'U');
  // Contribution codes 51 and 01 do not match, so nothing is summed and the branch's record
  // follows the head office's.
  ASSERT_EQ(m210.Registros().size(), 2u);
  EXPECT_EQ(m210.Valor(1, "COD_CONT"), "01");
}

// Both details carry the same codes, 01 and 50, but belong to credits 101 and 201. Matching them
// by code alone would add the branch's 100 to the head office's 1000 under the wrong credit.
// Credit 201 itself does merge: 1000 + 100 = 1100 and 16,5 + 1,65 = 18,15.
TEST_F(Unificador, AReceiptDetailWithTheSameCodeOfAnotherCreditStaysUnderItsOwn) {
  const auto linhas =
      Unifica({"|M001|0|", "|M100|101|0|1000|1,65|||16,5|0|0|0|16,5|0|0|0|", "|M105|01|50|1000|0|1000|1000|||A|",
               "|M100|201|0|1000|1,65|||16,5|0|0|0|16,5|0|0|0|",
               "|M200|10|0|0|0|0|0|0|0|0|0|0|0|"},
              {"|M001|0|", "|M100|201|0|100|1,65|||1,65|0|0|0|1,65|0|0|0|", "|M105|01|50|100|0|100|100|||B|"},
              {false, true, {}});
  ASSERT_EQ(erro, "");
  // Two credits: no settlement, each detail written under its own credit.
  const std::vector<std::string> esperado = {
      "|M100|101|0|1000|1,65|||16,5|0|0|0|16,5|0|0|0|", "|M105|01|50|1000|0|1000|1000|||A|",
      "|M100|201|0|1100|1,65|||18,15|0|0|0|18,15|0|0|0|", "|M105|01|50|100|0|100|100|||B|",
      "|M200|10|0|0|0|0|0|0|0|0|0|0|0|"};
  EXPECT_EQ(DoBloco(linhas, 'M'), esperado);
}

// The credit used is the smaller of what is available and what is due. With 80 against 100, 80 is
// used, 20 remains due and a withholding of 5 leaves 15 to pay. With 120 against 100, 100 is used
// and 20 is carried over, which sets the indicator to 1. The 33,33 case must leave exactly 66,67.
TEST_F(Unificador, TheSettlementIsRecomputedOnExactCents) {
  struct Caso {
    const char *disponivel, *periodo, *retencao;
    const char *usado, *saldo, *indicador, *devido, *recolher;  // recolher empty: M205 removed
  } casos[] = {
      {"80", "100", "5", "80", "0", "0", "20", "15"},
      {"120", "100", "0", "100", "20", "1", "0", ""},
      {"33,33", "100", "0", "33,33", "0", "0", "66,67", "66,67"},
  };
  for (const auto& c : casos) {
    const std::string disp = c.disponivel;
    const auto linhas = Unifica(
        {"|M001|0|", "|M100|101|0|1000|1,65||1|" + disp + "|0|0|0|" + disp + "|0|0|0|",
         "|M200|" + std::string(c.periodo) + "|0|0|0|" + c.retencao + "|0|0|0|0|0|0|0|", "|M205|08|691201|1|",
         "|M600|0|0|0|0|0|0|0|0|0|0|0|0|"},
        {}, {false, true, {}});
    ASSERT_EQ(erro, "") << disp;
    const auto m = DoBloco(linhas, 'M');
    // An empty recolher says two things: M200 shows "0", and no M205 is expected.
    const std::string rec = *c.recolher ? c.recolher : "0";
    EXPECT_EQ(m[0], "|M100|101|0|1000|1,65|||" + disp + "|0|0|0|" + disp + "|" + c.indicador + "|" + c.usado + "|" +
                        c.saldo + "|");
    // The amount to pay appears twice, as the non-cumulative part and as the total, because the
    // cumulative fields between them are zero.
    EXPECT_EQ(m[1], "|M200|" + std::string(c.periodo) + "|" + c.usado + "|0|" + c.devido + "|" + c.retencao +
                        "|0|" + rec + "|0|0|0|0|" + rec + "|");
    if (*c.recolher) {
      ASSERT_GE(m.size(), 3u);
      // The input M205 carries 1, so this passes only if its amount is replaced by the recomputed
      // one.
      EXPECT_EQ(m[2], "|M205|08|691201|" + rec + "|");
    } else {
      // With nothing to pay the M205 is gone and the M600 follows the M200 directly.
      EXPECT_EQ(m[2].substr(0, 6), "|M600|");
    }
  }
}

// Runs all the refusals through one unifier, so a case that left records behind could disturb the
// next. In the repeated code case, "AA" and 58 C's already fill 60 characters, and the final 1 and
// 2 that told the codes apart are cut. In the withholding case 100 - 80 leaves 20 due, less than
// the 30 withheld.
TEST_F(Unificador, EachRefusalNamesItsCauseAndWritesNothing) {
  // The same header Unifica gives the head office by default; passed as the branch's, it makes
  // both files belong to one establishment.
  const std::string m0000 = "|0000|006|0|||01032024|31032024|MATRIZ LTDA|11111111000100|SP|3550308||00|2|";
  const std::string origens =
      "Os arquivos da matriz e da filial devem ser diferentes, da mesma empresa e do mesmo período.";
  struct Caso {
    const char* nome;
    std::vector<std::string> m, f;
    std::string erro;
    TOpcoesUnificacao opcoes{false, false, {}};
  } casos[] = {
      {"unidade diferente", {"|0190|UN|UNIDADE|"}, {"|0190|UN|UNIDADES|"},
       "O registro 0190 de código \"UN\" tem conteúdos diferentes nos arquivos da matriz e da filial; corrija um "
       "deles para unificar."},
      {"M410 primeiro", {}, {"|M001|0|", "|M410|999|1|4.1.01||", "|M400|06|1|4.1.01||"},
       "O registro M410 do arquivo da filial vem antes de qualquer registro M400 do arquivo."},
      {"outra empresa", {},
       {"|0000|006|0|||01032024|31032024|OUTRA|22222222000100|SP|3550308||00|2|"}, origens},
      {"outro mês", {}, {"|0000|006|0|||01042024|30042024|FILIAL|11111111000280|SP|3550308||00|2|"}, origens},
      {"mesmo estabelecimento", {}, {m0000}, origens},
      {"data inválida", {"|0000|006|0|||31022024|29022024|MATRIZ LTDA|11111111000100|SP|3550308||00|2|"}, {},
       "Data inicial inválida no registro 0000 do arquivo da matriz."},
      {"código repetido", {"|0150|" + std::string(58, 'C') + "1|A|01058||||||||||",
                           "|0150|" + std::string(58, 'C') + "2|B|01058||||||||||"},
       {}, "O código de participante \"AA" + std::string(58, 'C') +
               "\" repete-se no arquivo da matriz depois de receber o prefixo da origem e ser limitado a 60 caracteres."},
      {"retenção acima do devido",
       {"|M100|101|0|1000|1,65|||80|0|0|0|80|0|0|0|", "|M200|100|0|0|0|30|0|0|0|0|0|0|0|",
        "|M600|0|0|0|0|0|0|0|0|0|0|0|0|"},
       {},
       "As retenções e deduções do PIS/Pasep (VL_RET_NC e VL_OUT_DED_NC) somam mais que a contribuição devida "
       "(VL_TOT_CONT_NC_DEV 20). Revise-as nos arquivos da matriz e da filial.",
       {false, true, {}}},
      {"retificador sem recibo", {}, {},
       "Informe o número do recibo da escrituração anterior: o arquivo unificado é retificador.", {true, false, {}}},
  };
  for (const auto& c : casos) {
    Unifica(c.m, c.f, c.opcoes);
    EXPECT_EQ(erro, c.erro) << c.nome;
    EXPECT_TRUE(SemArquivo()) << c.nome;
    // A refused run must empty the unifier just as a finished one does.
    EXPECT_TRUE(u.Tabela("0000", 'M').Registros().empty()) << c.nome;
  }

  // The same file chosen twice.
  TExecucaoUnificacao x;
  // One path on both sides, with no confirma set: the refusal has to come without a question.
  x.arquivoMatriz = x.arquivoFilial = kDados / "matriz.txt";
  x.pasta = pasta_ / "saida";
  try {
    UnificaSped(u, x);
    ADD_FAILURE() << "o mesmo arquivo duas vezes foi aceito";
  } catch (const EUnificacao& e) {
    EXPECT_EQ(std::string(e.what()), origens);
  }
  EXPECT_TRUE(SemArquivo());
}

// Answers the same question first with no, then with yes. The counts cover the three C190 and two
// F100 lines; the opening, closing and total registers are not listed, since the output has its
// own.
TEST_F(Unificador, RegistersTheFileCannotCarryAreAskedAboutFirst) {
  const std::vector<std::string> m = {"|C001|0|", "|C010|11111111000100|2|", "|C190|01|5102|0|1|", "|C190|01|5405|0|1|",
                                      "|C190|01|5949|0|1|", "|F001|0|", "|F100|0|1||||1|",
                                      "|F100|0|1||||2|", "|C990|5|", "|9999|10|"};
  EXPECT_TRUE(Unifica(m, {}, {false, false, {}}, false).empty());
  // Declining is not an error: there is no message and no file, but the log still has the list,
  // without the question.
  EXPECT_EQ(erro, "");
  EXPECT_EQ(pergunta, "Registros não unificados: C190 (3), F100 (2)\r\nDeseja gerar o arquivo sem eles?");
  EXPECT_EQ(log, "Registros não unificados: C190 (3), F100 (2)");
  EXPECT_TRUE(SemArquivo());

  // Unifica does not reset pergunta, so without this the check below would pass on the first run's
  // text.
  pergunta.clear();
  const auto linhas = Unifica(m, {}, {false, false, {}}, true);
  EXPECT_FALSE(pergunta.empty());
  // The establishment's C010 is kept even though all the registers under it were left out.
  EXPECT_EQ(DoBloco(linhas, 'C'), std::vector<std::string>{"|C010|11111111000100|2|"});
  EXPECT_EQ(DoBloco(linhas, 'F'), std::vector<std::string>{});
}

// First a rectifying run, which puts 1 and the given receipt in the header; then an ordinary one,
// which must not carry over the receipt 99 found in the head office's file.
TEST_F(Unificador, ARectifyingFileNamesTheFilingItReplaces) {
  auto linhas = Unifica({}, {}, {true, false, "1234567890"});
  ASSERT_EQ(erro, "");
  EXPECT_EQ(linhas[0], "|0000|006|1||1234567890|01032024|31032024|MATRIZ LTDA|11111111000100|SP|3550308||00|2|");
  linhas = Unifica({"|0000|006|0||99|15032024|31032024|MATRIZ LTDA|11111111000100|SP|3550308||00|2|"}, {},
                   {false, false, {}});
  ASSERT_EQ(erro, "");
  // The head office's period starts on 15032024 and the branch's on 01032024. The two are accepted
  // as the same month, and the unified header has the earlier date.
  EXPECT_EQ(linhas[0], "|0000|006|0|||01032024|31032024|MATRIZ LTDA|11111111000100|SP|3550308||00|2|");
}

}  // namespace
