#include "bankslips/ArquivoRetorno.h"

#include "bankslips/Banco.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using teste::LeArquivo;
using teste::Registros;

// A bank's golden return and the titles it holds: one per detail record, as the layouts define them (a record
// of type 1, or 7 where the bank numbers on a seven-digit agreement, in CNAB 400; a segment T in CNAB 240).
struct Caso {
  TTipoCobranca banco;
  const char* arquivo;
  std::size_t titulos;
  // The bank's number put at the header's columns, where the file is another's of the same layout; the
  // beneficiary's agreement and account where its reader checks the file against them.
  const char* numero = nullptr;
  const char* convenio = "";
  const char* conta = "";
};

constexpr Caso kCasos[] = {
    {TTipoCobranca::cobBancoABCBrasil, "abc-240.ret", 3},
    {TTipoCobranca::cobBancoABCBrasil, "abc-400.ret", 2},
    {TTipoCobranca::cobBancoAlfa, "alfa-400.ret", 4},
    {TTipoCobranca::cobBancoDaAmazonia, "amazonia-240.ret", 1},
    {TTipoCobranca::cobBanese, "banese-240.ret", 2},
    {TTipoCobranca::cobBanese, "banese-400.ret", 2},
    {TTipoCobranca::cobBanestes, "banestes-240.ret", 1},
    {TTipoCobranca::cobBanestes, "banestes-400.ret", 3},
    {TTipoCobranca::cobBanrisul, "banrisul-240.ret", 2},
    {TTipoCobranca::cobBanrisul, "banrisul-400.ret", 3},
    {TTipoCobranca::cobBancoDoBrasil, "bb-240.ret", 2},
    {TTipoCobranca::cobBancoDoBrasil, "bb-400.ret", 2},
    {TTipoCobranca::cobPenseBankAPI, "bb-400.ret", 2},
    {TTipoCobranca::cobBancoDoBrasilSICOOB, "bbsicoob-240.ret", 2},
    {TTipoCobranca::cobBradesco, "bradesco-240.ret", 2},
    {TTipoCobranca::cobBradesco, "bradesco-400.ret", 3},
    {TTipoCobranca::cobBancoAthenaBradesco, "bradesco-400.ret", 3},
    {TTipoCobranca::cobBancoQITechSCD, "bradesco-400.ret", 3, "329"},
    {TTipoCobranca::cobBancoUY3, "bradesco-400.ret", 3, "457"},
    // BOCOM BBM's returns come from the correspondent 107 in Bradesco's layout.
    {TTipoCobranca::cobBancoBocomBBM, "bradesco-400.ret", 3, "107"},
    {TTipoCobranca::cobBradescoSICOOB, "bradesco-sicoob-400.ret", 5},
    {TTipoCobranca::cobBRB, "brb.ret", 3},
    {TTipoCobranca::cobBS2, "bs2-400.ret", 1},
    {TTipoCobranca::cobBTGPactual, "btg-240.ret", 3},
    {TTipoCobranca::cobBancoC6, "c6-400.ret", 3},
    {TTipoCobranca::cobCaixaEconomica, "caixa-240.ret", 3},
    {TTipoCobranca::cobCaixaEconomica, "caixa-400.ret", 2},
    {TTipoCobranca::cobCaixaSicob, "sicob-400.ret", 2},
    {TTipoCobranca::cobBancoCECRED, "cecred-240.ret", 1, nullptr, "123456", "12345"},
    {TTipoCobranca::cobBancoCECRED, "cecred-400.ret", 2},
    {TTipoCobranca::cobCrediSIS, "credisis-400.ret", 2},
    {TTipoCobranca::cobCrediSIS, "credisis-400-7.ret", 2, nullptr, "1234567", "0012345"},
    {TTipoCobranca::cobBancoCresolSCRS, "cresol-scrs-400.ret", 3},
    {TTipoCobranca::cobDaycoval, "daycoval-400.ret", 3},
    {TTipoCobranca::cobBancoFibra, "fibra-400.ret", 1},
    {TTipoCobranca::cobHSBC, "hsbc-240.ret", 2},
    {TTipoCobranca::cobHSBC, "hsbc.ret", 4},
    {TTipoCobranca::cobBancoIndustrialBrasil, "industrial-400.ret", 1},
    {TTipoCobranca::cobBancoInter, "inter-400.ret", 2},
    {TTipoCobranca::cobItau, "itau-240.ret", 1},
    {TTipoCobranca::cobItau, "itau-400.ret", 3},
    {TTipoCobranca::cobBancoSofisaItau, "sofisa-itau-400.ret", 1},
    {TTipoCobranca::cobBancoMercantil, "mercantil-400.ret", 2},
    {TTipoCobranca::cobMoneyPlus, "moneyplus-400.ret", 3},
    {TTipoCobranca::cobBancoDoNordeste, "nordeste.ret", 2},
    {TTipoCobranca::cobBancoOriginal, "original-400.ret", 1},
    {TTipoCobranca::cobBancoPefisa, "pefisa-400.ret", 3},
    {TTipoCobranca::cobBancoPine, "pine-400.ret", 3},
    {TTipoCobranca::cobBancoRendimento, "rendimento-400.ret", 5},
    {TTipoCobranca::cobBancoSafra, "safra-240.ret", 2},
    {TTipoCobranca::cobBancoSafra, "safra-400.ret", 2},
    {TTipoCobranca::cobSafraBradesco, "safra-bradesco-400.ret", 3},
    {TTipoCobranca::cobSantander, "santander-240.ret", 4},
    {TTipoCobranca::cobSantander, "santander-400.ret", 2},
    {TTipoCobranca::cobBancoSofisaSantander, "sofisa-santander-400.ret", 1},
    {TTipoCobranca::cobBancoob, "sicoob-240.ret", 2},
    {TTipoCobranca::cobBancoob, "sicoob-400.ret", 1},
    {TTipoCobranca::cobSicred, "sicredi-240.ret", 1},
    {TTipoCobranca::cobSicred, "sicredi-400.ret", 4},
    {TTipoCobranca::cobUniprimeNortePR, "sisprime-400.ret", 5},
    {TTipoCobranca::cobUnicredES, "unicred-es-240.ret", 1},
    {TTipoCobranca::cobUnicredES, "unicred-es-400.ret", 1},
    {TTipoCobranca::cobUnicredRS, "unicred-400.ret", 2},
    {TTipoCobranca::cobUniprime, "uniprime-400.ret", 6},
    {TTipoCobranca::cobBancoVotorantim, "votorantim-400.ret", 1},
};

// The record `tipo` of a CNAB 240 file (column 8) or 400 file (column 1).
std::size_t Registro(const std::vector<std::string>& linhas, char tipo) {
  for (std::size_t i = 0; i < linhas.size(); ++i)
    if (linhas[i][linhas[i].size() == 240 ? 7 : 0] == tipo) return i;
  ADD_FAILURE() << "sem registro " << tipo;
  return 0;
}

// `linha` with the number at `de`-`ate` one more.
void MaisUm(std::string& linha, int de, int ate) {
  const auto largura = static_cast<std::size_t>(ate - de + 1);
  std::string n = std::to_string(std::stoll(linha.substr(static_cast<std::size_t>(de - 1), largura)) + 1);
  n.insert(0, largura - n.size(), '0');
  linha.replace(static_cast<std::size_t>(de - 1), largura, n);
}

class ArquivoRetornoTest : public ::testing::TestWithParam<Caso> {
 protected:
  ArquivoRetornoTest() {
    boletos.Banco().SetTipoCobranca(GetParam().banco);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Convenio = GetParam().convenio;
    // The file names its beneficiary: what is shown here is the file, not the beneficiary's check.
    if (*GetParam().conta)
      boletos.Cedente().SetConta(GetParam().conta);
    else
      boletos.LeCedenteRetorno = true;
    boletos.NomeArqRetorno = GetParam().arquivo;
  }

  std::string Le(const std::vector<std::string>& linhas) {
    return teste::Erro([&] {
      if (linhas.front().size() == 240)
        boletos.Banco().LerRetorno240(linhas);
      else
        boletos.Banco().LerRetorno400(linhas);
    });
  }

  TMotorBoleto boletos;
};

TEST_P(ArquivoRetornoTest, OnlyAWholeFileGivesItsTitles) {
  std::vector<std::string> inteiro = Registros(LeArquivo(GetParam().arquivo));
  ASSERT_GE(inteiro.size(), 3u);
  if (GetParam().numero) inteiro.front().replace(76, 3, GetParam().numero);
  const std::size_t largura = inteiro.front().size();
  const int ultima = static_cast<int>(inteiro.size());

  ASSERT_EQ(Le(inteiro), "(nenhum)");
  EXPECT_EQ(boletos.ListadeBoletos().size(), GetParam().titulos);

  std::vector<std::string> semTrailer(inteiro.begin(), inteiro.end() - 1);
  EXPECT_EQ(Le(semTrailer), "Arquivo de retorno incompleto: o arquivo termina na linha " + std::to_string(ultima - 1) +
                                " sem o trailer (registro 9)");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());

  ASSERT_EQ(Le(inteiro), "(nenhum)");
  std::vector<std::string> cortado(inteiro.begin(), inteiro.begin() + 3);
  cortado[2].resize(150);
  EXPECT_EQ(Le(cortado), "Arquivo de retorno incompleto: linha 3 tem 150 caracteres, esperado " +
                             std::to_string(largura));
  EXPECT_TRUE(boletos.ListadeBoletos().empty());

  ASSERT_EQ(Le(inteiro), "(nenhum)");
  // The trailer's total: a CNAB 240 batch sums the face value of its titles at 30-46; Bradesco's CNAB 400
  // trailer counts the settlements (06) at 087-091; every other CNAB 400 trailer gives the file's number of
  // records at 395-400.
  std::vector<std::string> outroTotal = inteiro;
  if (largura == 240)
    MaisUm(outroTotal[Registro(outroTotal, '5')], 30, 46);
  else if (outroTotal.front().substr(76, 3) == "237" && GetParam().banco == TTipoCobranca::cobBradesco)
    MaisUm(outroTotal.back(), 87, 91);
  else
    MaisUm(outroTotal.back(), 395, 400);
  const std::string erro = Le(outroTotal);
  EXPECT_TRUE(erro.starts_with("Arquivo de retorno inconsistente, nenhum título foi lido: ") ||
              erro.starts_with("Arquivo de retorno incompleto: o trailer do arquivo (linha " + std::to_string(ultima) +
                               ") é o registro " + std::to_string(ultima + 1)))
      << erro;
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
}

INSTANTIATE_TEST_SUITE_P(CadaBanco, ArquivoRetornoTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           std::string nome;
                           for (const char c : std::string(i.param.arquivo))
                             if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
                           return nome + "_" + std::to_string(i.index);
                         });

// The differences a refused file names, worked from the layouts: FEBRABAN's CNAB 240 batch trailer counts its
// records at 18-23 and its titles at 24-29 with their face value at 30-46; the file trailer counts batches at
// 18-23 and records at 24-29.
// A return past the engine's bound is refused naming the file and the bound, before a byte of it is held (a
// sparse file holds none on disk), read from a file or from memory alike.
TEST(ArquivoRetorno, AReturnPastItsBoundIsRefusedBeforeItIsHeld) {
  const std::filesystem::path esparso =
      std::filesystem::temp_directory_path() / ("qv_retorno_grande_" + std::to_string(::getpid()) + ".ret");
  { std::ofstream(esparso, std::ios::binary); }
  std::filesystem::resize_file(esparso, kRetornoMaximo + 1);
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  boletos.NomeArqRetorno = esparso.string();
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(); }),
            "O arquivo " + esparso.string() + " tem mais de 64 MiB, o máximo que se lê de um arquivo de retorno.");
  std::filesystem::remove(esparso);
  const std::string grande(kRetornoMaximo + 1, ' ');
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(grande); }),
            "O retorno tem mais de 64 MiB, o máximo que se lê de um arquivo de retorno.");
}

TEST(ArquivoRetorno, Cnab240NamesEveryDifference) {
  const auto linha = [](std::string_view inicio) {
    std::string l(inicio);
    l.resize(240, ' ');
    return l;
  };
  std::vector<std::string> arquivo = {
      linha("00100000"),
      linha("00100011T01"),
      linha("0010001300001T 06"),
      linha("0010001300002U 06"),
      linha("00100015         000004000001000000000000000325"),
      linha("00199999         000001000006"),
  };
  EXPECT_NO_THROW(TArquivoRetorno::Cnab240(arquivo));
  arquivo[4].replace(17, 6, "000009");
  arquivo[5].replace(23, 6, "000007");
  EXPECT_EQ(teste::Erro([&] { TArquivoRetorno::Cnab240(arquivo); }),
            "Arquivo de retorno incompleto:\n- o trailer do lote (linha 5) conta 9 registros, o lote tem 4\n"
            "- o trailer do arquivo (linha 6) conta 7 registros, o arquivo tem 6");
  std::vector<std::string> semLote = {arquivo[0], arquivo[2], arquivo[5]};
  EXPECT_EQ(teste::Erro([&] { TArquivoRetorno::Cnab240(semLote); }),
            "Arquivo de retorno incompleto:\n- linha 2 é um detalhe fora de lote\n"
            "- o trailer do arquivo (linha 3) conta 1 lotes, o arquivo tem 0\n"
            "- o trailer do arquivo (linha 3) conta 7 registros, o arquivo tem 3");
}

// Bradesco's CNAB 400 return trailer: entries confirmed (02) counted at 058-062 and their face value summed at
// 063-074; settlements (06) counted at 087-091.
TEST(ArquivoRetorno, BradescoTrailerCountsEachOccurrence) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  boletos.LeCedenteRetorno = true;
  std::vector<std::string> linhas = Registros(LeArquivo("bradesco-400.ret"));
  std::string& trailer = linhas.back();
  trailer.replace(57, 5, "00001");
  trailer.replace(62, 12, "000000010000");
  EXPECT_EQ(teste::Erro([&] { boletos.Banco().LerRetorno400(linhas); }),
            "Arquivo de retorno inconsistente, nenhum título foi lido: o trailer do arquivo (linha 5) dá entradas "
            "confirmadas (02): 1 título de R$ 100,00; os detalhes, 0 títulos de R$ 0,00");
  trailer.replace(57, 17, std::string(17, ' '));
  EXPECT_EQ(teste::Erro([&] { boletos.Banco().LerRetorno400(linhas); }), "(nenhum)");
  EXPECT_EQ(boletos.ListadeBoletos().size(), 3u);
}

// FEBRABAN's CNAB 240 batch trailer sums its simple titles' face value in cents at 30-46: 17 digits, more than
// an amount holds. The input the fuzzing found (Bradesco's golden return with that sum all nines, kept in the
// fuzz corpus after the byte that picks its reader there) is refused naming its line and columns, and leaves
// no title.
TEST(ArquivoRetorno, ASumPastTheLargestAmountIsRefusedNamingItsLineAndColumns) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  boletos.LeCedenteRetorno = true;
  const std::string arquivo = LeArquivo("../fuzz/retorno/crash-f7bdd6f404092e6f9f89ebcd0c371e2030329e91").substr(1);
  ASSERT_EQ(Registros(arquivo).size(), 8u);
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "Arquivo de retorno recusado: linha 7, colunas 30-46: o número 99999999999999999 não cabe num valor");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
}

// The amounts of Bradesco's trailer (arquivo retorno, registro 9) beside its counts: the settlements (06)
// counted at 087-091 and their face values summed at 092-103, as the entries (02) at 063-074. A detail whose
// amount was raised after the bank summed it refuses the whole file; an amount left blank is not compared.
// Itaú's trailer counts its details at 213-220 and sums their face values at 221-234.
TEST(ArquivoRetorno, TrailerAmountsMustBeTheDetailsSums) {
  const auto centavos = [](std::string& linha, int de, int ate, long long valor) {
    std::string texto = std::to_string(valor);
    texto.insert(0, static_cast<std::size_t>(ate - de + 1) - texto.size(), '0');
    linha.replace(static_cast<std::size_t>(de - 1), texto.size(), texto);
  };
  {
    TMotorBoleto boletos;
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
    boletos.LeCedenteRetorno = true;
    std::vector<std::string> linhas = Registros(LeArquivo("bradesco-400.ret"));
    // The fixture's three settlements: 100,00 + 50,25 + 1.234,56.
    centavos(linhas.back(), 92, 103, 138481);
    EXPECT_EQ(teste::Erro([&] { boletos.Banco().LerRetorno400(linhas); }), "(nenhum)");
    EXPECT_EQ(boletos.ListadeBoletos().size(), 3u);
    centavos(linhas[2], 153, 165, 5125);
    EXPECT_EQ(teste::Erro([&] { boletos.Banco().LerRetorno400(linhas); }),
              "Arquivo de retorno inconsistente, nenhum título foi lido: o trailer do arquivo (linha 5) dá "
              "liquidações (06): 3 títulos de R$ 1.384,81; os detalhes, 3 títulos de R$ 1.385,81");
    EXPECT_TRUE(boletos.ListadeBoletos().empty());
  }
  {
    TMotorBoleto boletos;
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
    boletos.LeCedenteRetorno = true;
    std::vector<std::string> linhas = Registros(LeArquivo("itau-400.ret"));
    const std::string ultima = std::to_string(linhas.size());
    // Three transaction records of 100,00 each.
    centavos(linhas.back(), 213, 220, 3);
    centavos(linhas.back(), 221, 234, 30000);
    EXPECT_EQ(teste::Erro([&] { boletos.Banco().LerRetorno400(linhas); }), "(nenhum)");
    centavos(linhas.back(), 221, 234, 20000);
    EXPECT_EQ(teste::Erro([&] { boletos.Banco().LerRetorno400(linhas); }),
              "Arquivo de retorno inconsistente, nenhum título foi lido: o trailer do arquivo (linha " + ultima +
                  ") dá detalhes: 3 títulos de R$ 200,00; os detalhes, 3 títulos de R$ 300,00");
    EXPECT_TRUE(boletos.ListadeBoletos().empty());
  }
}

// What follows a file's trailer in copies made by old tools is not a line of it.
TEST(ArquivoRetorno, BlankLinesAndTheEndOfFileMarkAfterTheTrailerAreNoLines) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(LeArquivo("bradesco-400.ret") + "\r\n   \r\n\x1a");
  EXPECT_EQ(boletos.ListadeBoletos().size(), 3u);
}

}  // namespace
