/*
 * Pins the exact results of the API helpers for rounding, text, document checks, tax tables,
 * compression, digests, configuration and errors, mostly by comparing literal inputs with literal
 * outputs. Most cases are independent static calls, but the install root and the CNPJ substitution
 * list are process-wide state, so the tests that set them put them back at the end. Failures come
 * in three forms that callers rely on: an empty or zero result, false, or an exception (AppError,
 * or SilentAbort when there is no message). Files go to the test temp directory under names
 * carrying the process id, so parallel runs do not collide.
 */
#include "core/base/API.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/base/CfopTabela.h"
#include "core/base/Erros.h"
#include "platform/os/InstallRoot.h"

using namespace qv::core;
namespace fs = std::filesystem;

// Arredonda sends an exact half to the even neighbour: 0.125 stays at 0.12 while 0.135 goes up to
// 0.14. Anything above the half rounds up, so 0.1251 gives 0.13, but digits past the sixth decimal
// are dropped first, which turns 0.1250001 back into an exact half.
TEST(APITest, ArredondaFollowsAbnt) {
  struct Caso {
    double entrada, esperado;
  };
  const Caso casos[] = {
      {0.125, 0.12},  {0.135, 0.14},      {0.1251, 0.13},     {0.1249, 0.12},    {0.126, 0.13},
      {-0.125, -0.12}, {-0.135, -0.14},   {-0.1251, -0.13},   {2.5, 2.5},        {7, 7},
      {0.1250001, 0.12},  // only six decimals count
      {0.125001, 0.13},   {1.005, 1.0},   {1.015, 1.02},      {1234567.895, 1234567.9}, {0.00001, 0},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(API::Arredonda(c.entrada), c.esperado) << c.entrada;
  EXPECT_DOUBLE_EQ(API::Trunca(1.999), 1.99);
  EXPECT_DOUBLE_EQ(API::Trunca(-1.999), -1.99);
  // The sum is stored as 0.30000000000000004; the leftover binary noise must not show in the
  // result.
  EXPECT_DOUBLE_EQ(API::Trunca(0.1 + 0.2), 0.3);
  // RoundTo5 takes halves away from zero, so 1.005 gives 1.01 where Arredonda gives 1.0. The
  // second argument is a power of ten: -2 keeps two decimals, 2 rounds to hundreds (1250 becomes
  // 1300).
  EXPECT_DOUBLE_EQ(API::RoundTo5(1.005, -2), 1.01);
  EXPECT_DOUBLE_EQ(API::RoundTo5(-1.005, -2), -1.01);
  EXPECT_DOUBLE_EQ(API::RoundTo5(2.4449, -3), 2.445);
  EXPECT_DOUBLE_EQ(API::RoundTo5(1250, 2), 1300);
}

TEST(APITest, ValorRealExtenso) {
  struct Caso {
    double v;
    const char* texto;
  };
  // Zero, negatives and amounts from one million up give an empty string, and so does 999999.995,
  // which reaches the million once rounded to cents; 999999.99 is the largest amount spelled here.
  // After the thousands, remainders such as 100, 20 and 15 are joined with "e", while 234 and 999
  // take a comma.
  const Caso casos[] = {
      {0, ""},
      {-5, ""},
      {1000000, ""},
      {1000000.5, ""},
      {999999.995, ""},
      {0.01, "um centavo"},
      {0.5, "cinquenta centavos"},
      {1, "um real"},
      {1.01, "um real e um centavo"},
      {2, "dois reais"},
      {100, "cem reais"},
      {101.1, "cento e um reais e dez centavos"},
      {1000, "mil reais"},
      {2000, "dois mil reais"},
      {1100, "mil e cem reais"},
      {1020, "mil e vinte reais"},
      {1234.56, "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
      {15015.15, "quinze mil e quinze reais e quinze centavos"},
      {999999.99, "novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
  };
  for (const auto& c : casos) EXPECT_EQ(API::ValorRealExtenso(c.v), c.texto) << c.v;
}

TEST(APITest, TextHelpers) {
  EXPECT_EQ(API::RemoveMascara(" 529.982.247-25 "), "52998224725");
  // Outer spaces go but an inner one stays, so the result is not necessarily digits only.
  EXPECT_EQ(API::RemoveMascara("(11) 9876_5432\\/"), "11 98765432");
  EXPECT_EQ(API::Mascara("52998224725", "999.999.999-99"), "529.982.247-25");
  // Mascara strips the input before laying it out and stops when the characters run out, so a
  // short value gets no trailing separators. With a CEP-like mask a letter is dropped, as the next
  // case shows.
  EXPECT_EQ(API::Mascara("529.982", "999.999.999-99"), "529.982");
  EXPECT_EQ(API::Mascara("12a345678", "99999-999"), "12345-678");
  // A CNPJ keeps its letters, whatever form it was typed in.
  for (const char* cnpj : {"12ABC34501DE35", "12abc34501de35", "12.ABC.345/01DE-35"})
    EXPECT_EQ(API::Mascara(cnpj, "99.999.999/9999-99"), "12.ABC.345/01DE-35") << cnpj;
  EXPECT_EQ(API::Mascara("11222333000181", "99.999.999/9999-99"), "11.222.333/0001-81");
  EXPECT_EQ(API::strzero(" 42 ", 6), "000042");
  // strzero pads on the left, but a value longer than the width loses its leading digits:
  // "1234567" at width 4 keeps "4567". strzerod pads on the right instead.
  EXPECT_EQ(API::strzero("1234567", 4), "4567");
  EXPECT_EQ(API::strzerod("42", 5), "42000");
  EXPECT_EQ(API::RemoveCaracter(" a-b-c ", "-"), "abc");
  // An empty string counts as numeric, so callers that need a value must test for emptiness
  // themselves. The full-width digit below is refused: only ASCII digits pass.
  EXPECT_TRUE(API::SomenteNumero(""));
  EXPECT_TRUE(API::SomenteNumero("0123"));
  EXPECT_FALSE(API::SomenteNumero("12 3"));
  EXPECT_FALSE(API::SomenteNumero("１"));
  EXPECT_TRUE(API::StrInArray("SP", {"RJ", "SP"}));
  EXPECT_FALSE(API::StrInArray("sp", {"RJ", "SP"}));
  // The lowercase control prefix ("edt", "lbl") is dropped, and a new word starts at each capital
  // and at the digit.
  EXPECT_EQ(API::TrataStringConcatenadaCamelFormat("edtNomeCliente2"), "NOME CLIENTE 2");
  EXPECT_EQ(API::TrataStringConcatenadaCamelFormat("lblValor"), "VALOR");

  const std::string bruto = "a\"b\\c\r\n\t\x01\x7f\b\a\f\vç";
  // Control bytes without a short escape become \x with two hex digits, while the multibyte ç
  // passes through untouched, so the round trip restores the same bytes.
  const std::string escapado = API::StrStringToEscaped(bruto);
  EXPECT_EQ(escapado, "a\\\"b\\\\c\\r\\n\\t\\x01\\x7f\\b\\a\\f\\vç");
  EXPECT_EQ(API::StrEscapedToString(escapado), bruto);
  // An unknown escape and a \x with a single hex digit are copied as they stand instead of
  // raising.
  EXPECT_EQ(API::StrEscapedToString("\\q\\x4"), "\\q\\x4");

  EXPECT_EQ(API::GetMascara(ftInteger), "-?\\d+");
  EXPECT_EQ(API::GetMascara(ftString), "");
}

TEST(APITest, TrocaCaracterEspecialCoversTheWholeTable) {
  EXPECT_EQ(API::TrocaCaracterEspecial("áàãâäéèëêíìîóòöõôúùüûçñ"), "aaaaaeeeeiiiooooouuuucn");
  EXPECT_EQ(API::TrocaCaracterEspecial("ÁÀÃÂÄÉÈËÊÍÌÓÒÖÕÔÚÙÜÛÇÑ"), "AAAAAEEEEIIOOOOOUUUUCN");
  // Î, ï and Ï are not in the table and stay.
  EXPECT_EQ(API::TrocaCaracterEspecial("ÎïÏ"), "ÎïÏ");
  EXPECT_EQ(API::TrocaCaracterEspecial("<>!@#$%¨&*()_+={}[]?;:,|*\"~^´`¨æÆø£Øƒªº°¿®½¼ßµþýÝ"), "");
  // Only the doubled apostrophe is removed; a single one stays. The comma goes while the period
  // stays, so "1.000,00" becomes "1.00000" and must not be read as an amount afterwards.
  EXPECT_EQ(API::TrocaCaracterEspecial("D''Ávila's R$ 1.000,00 - Nº 5/6"), "DAvila's R 1.00000 - N 5/6");
}

TEST(APITest, Validators) {
  for (const char* ok : {"529.982.247-25", "52998224725"}) EXPECT_TRUE(API::validaCPF(ok)) << ok;
  // Eleven equal digits satisfy the check-digit arithmetic, so they need a rejection of their own;
  // the all-zero CNPJ below is the same case.
  for (const char* ruim : {"529.982.247-24", "111.111.111-11", "5299822472", "529982247250", "", "529.982.247-2x"})
    EXPECT_FALSE(API::validaCPF(ruim)) << ruim;
  for (const char* ok : {"11.222.333/0001-81", "11222333000181"}) EXPECT_TRUE(API::validaCNPJ(ok)) << ok;
  for (const char* ruim : {"11.222.333/0001-80", "00.000.000/0000-00", "1122233300018", ""})
    EXPECT_FALSE(API::validaCNPJ(ruim)) << ruim;

  for (const char* ok : {"fulano@empresa.com.br", "a.b-c@x.io"}) EXPECT_TRUE(API::validaEmail(ok)) << ok;
  for (const char* ruim : {"", "fulano", "fulano@empresa", "a@b@c.com", "ful ano@x.com", "a@x.com;b@y.com",
                           "@x.com", "a@.com", "a(b)@x.com"})
    EXPECT_FALSE(API::validaEmail(ruim)) << ruim;

  // The last digit is a modulo 11 check: weights 2 to 9, repeated from the right over the first 43
  // digits, sum to 609; 609 mod 11 is 4, and 11 - 4 gives the final 7.
  const std::string chave = "35240312345678000190550010000000011234567897";
  EXPECT_TRUE(API::ValidaChaveNFE(chave));
  EXPECT_FALSE(API::ValidaChaveNFE(""));
  EXPECT_FALSE(API::ValidaChaveNFE("   "));
  EXPECT_FALSE(API::ValidaChaveNFE("NFe" + chave));
  // Spaces are ignored, dots are not: the same grouping passes with spaces and fails with dots.
  EXPECT_FALSE(API::ValidaChaveNFE("3524.0312.3456.7800.0190.5500.1000.0000.0112.3456.7897"));
  EXPECT_TRUE(API::ValidaChaveNFE("3524 0312 3456 7800 0190 5500 1000 0000 0112 3456 7897"));
  EXPECT_FALSE(API::ValidaChaveNFE(chave.substr(0, 43)));
  EXPECT_FALSE(API::ValidaChaveNFE(chave + "1"));
  EXPECT_FALSE(API::ValidaChaveNFE(chave.substr(0, 43) + "8"));
  EXPECT_FALSE(API::ValidaChaveNFE(std::string(44, '0')));  // weighted sum 0
  EXPECT_FALSE(API::ValidaChaveNFE("A" + chave.substr(1)));
  // With true as second argument a bad key raises instead of returning false, and the message
  // tells a short key from a wrong check digit. FAIL() catches the case where nothing is thrown.
  try {
    API::ValidaChaveNFE(chave.substr(0, 40), true);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "Esta Chave possui menos de 44 caracteres\rVerifique a chave!");
  }
  try {
    API::ValidaChaveNFE(chave.substr(0, 43) + "8", true);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "Chave Inválida\rVerifique a chave!");
  }
  EXPECT_TRUE(API::ValidaChaveNFE(chave, true));

  EXPECT_TRUE(API::validaDatas(Date(2024, 1, 1), Date(2024, 1, 1)));
  EXPECT_FALSE(API::validaDatas(Date(2024, 1, 2), Date(2024, 1, 1)));
  // Weights 1 and 3 alternate over twelve digits: 22 + 3 * 17 = 73, and 7 more reaches 80. Longer
  // input is cut to its first twelve digits, shorter input is padded with zeros on the left, and a
  // letter raises.
  EXPECT_EQ(API::CalculaEAN13("789100031550"), "7891000315507");
  EXPECT_EQ(API::CalculaEAN13("7891000315509999"), "7891000315507");
  EXPECT_EQ(API::CalculaEAN13("123"), "0000000001236");
  EXPECT_THROW(API::CalculaEAN13("12A"), AppError);
}

TEST(APITest, StatesRatesAndCfop) {
  // Origin "2" gives 4 even inside one state, ahead of the 18 that "1" gets for SP to SP. Between
  // states the direction counts: PR to BA is 7, BA to PR is 12.
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInterEstadual(" 2", "SP", "SP"), 4);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInterEstadual("1", "SP", "SP"), 18);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInterEstadual("1 ", "RJ", "RJ"), 20);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInterEstadual("1", "PR", "BA"), 7);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInterEstadual("1", "BA", "PR"), 12);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInterEstadual("1", "SP", "RJ"), 12);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInternaDestinatario("RO"), 17.5);
  EXPECT_DOUBLE_EQ(API::SelecionaAliquotaInternaDestinatario(" PR "), 17);
  EXPECT_EQ(API::UFToInt("SP"), 35);
  EXPECT_EQ(API::UFToInt("DF"), 53);
  // The match is exact: lowercase or a stray space yields 0, unlike the rate lookup above, which
  // trims.
  EXPECT_EQ(API::UFToInt("sp"), 0);
  EXPECT_EQ(API::UFToInt(" SP"), 0);
  EXPECT_TRUE(API::VerificaCidadeNFSeX(3163201));
  EXPECT_TRUE(API::VerificaCidadeNFSeX(3205002));
  EXPECT_TRUE(API::VerificaCidadeNFSeX(4316907));
  EXPECT_FALSE(API::VerificaCidadeNFSeX(3550308));
  EXPECT_FALSE(API::VerificaCidadeNFSeX(0));

  // Every code 1..528 has a partner; nothing outside.
  for (int c = 1; c <= 528; ++c) {
    EXPECT_GT(API::InverteCfop(c), 0) << c;
    EXPECT_LE(API::InverteCfop(c), 528) << c;
  }
  EXPECT_EQ(API::InverteCfop(0), 0);
  EXPECT_EQ(API::InverteCfop(529), 0);
  // The seven codes where the reverse table differs from the entry conversion.
  const std::pair<int, int> diferentes[] = {{47, 303}, {156, 440}, {242, 1}, {300, 46}, {377, 110}, {437, 155}, {521, 216}};
  int iguais = 0;
  // Counting the matches as well as listing the differences makes an accidental change in any
  // other code fail the test.
  for (int c = 1; c <= 528; ++c) iguais += API::InverteCfop(c) == cfop::ConverteCfopEntrada(c);
  EXPECT_EQ(iguais, 528 - 7);
  for (const auto& [de, para] : diferentes) {
    EXPECT_EQ(API::InverteCfop(de), para);
    EXPECT_NE(cfop::ConverteCfopEntrada(de), para);
  }
  EXPECT_EQ(API::InverteCfop(1), 242);
  EXPECT_EQ(API::InverteCfop(80), 344);
  EXPECT_EQ(API::InverteCfop(105), 369);
  EXPECT_EQ(API::InverteCfop(528), 241);

  EXPECT_EQ(API::RetornaCnpjMervo("11.222.333/0001-81"), "11.222.333/0001-81");
  // The first CNPJ replaces any listed one. The list holds bare digits while the lookup receives a
  // masked number, so punctuation must not affect the match; unlisted numbers come back unchanged.
  API::SetCnpjsMervo("99.999.999/0001-91", {"11222333000181"});
  EXPECT_EQ(API::RetornaCnpjMervo("11.222.333/0001-81"), "99.999.999/0001-91");
  EXPECT_EQ(API::RetornaCnpjMervo("22.333.444/0001-81"), "22.333.444/0001-81");
  API::SetCnpjsMervo({}, {});
}

TEST(APITest, CompressionIdsAndDigests) {
  EXPECT_EQ(API::CompressAndEncodeString(""), "");
  EXPECT_EQ(API::DecodeAndDecompressString(""), "");
  EXPECT_EQ(API::CompressAndEncodeString("Olá"), "eJzzzzm8EAAEqwIg");
  EXPECT_EQ(API::DecodeAndDecompressString("eJzzzzm8EAAEqwIg"), "Olá");
  std::string grande;
  // Multiplying by 7919 scrambles the numbers so that the text still needs several Base64 lines
  // after compression.
  for (int i = 0; i < 2000; ++i) grande += "linha " + std::to_string(i * 7919 % 1000) + " ção\n";
  const std::string codificado = API::CompressAndEncodeString(grande);
  std::size_t ini = 0;
  // Every line closed by CRLF must hold exactly 76 characters; only the last may be shorter.
  while (true) {
    const auto fim = codificado.find("\r\n", ini);
    const std::size_t tam = (fim == std::string::npos ? codificado.size() : fim) - ini;
    if (fim == std::string::npos) {
      EXPECT_LE(tam, 76u);
      break;
    }
    EXPECT_EQ(tam, 76u);
    ini = fim + 2;
  }
  EXPECT_EQ(API::DecodeAndDecompressString(codificado), grande);
  EXPECT_THROW(API::DecodeAndDecompressString("não é base64!"), AppError);
  EXPECT_THROW(API::DecodeAndDecompressString("SGVsbG8="), AppError);  // Base64, but not zlib
  // A stream cut in half must raise, not return the part that could be unpacked.
  EXPECT_THROW(API::DecodeAndDecompressString(codificado.substr(0, codificado.size() / 2)), AppError);

  const std::string uid = API::GeraUid();
  // The braces account for two of the 38 characters; GeraUUID returns the 36 without them.
  ASSERT_EQ(uid.size(), 38u);
  EXPECT_EQ(uid.front(), '{');
  EXPECT_EQ(uid.back(), '}');
  EXPECT_EQ(API::GeraUUID().size(), 36u);
  EXPECT_NE(API::GeraUUID(), API::GeraUUID());

  const auto arq = fs::path(testing::TempDir()) / ("qv_md5_" + std::to_string(getpid()) + ".txt");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // digest is taken.
  std::ofstream(arq, std::ios::binary) << "abc";
  EXPECT_EQ(API::MD5DoArquivo(arq), "900150983cd24fb0d6963f7d28e17f72");
  // RFC 1321's test suite: the bytes already read give the file's digest.
  EXPECT_EQ(API::MD5DoTexto("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(API::MD5DoTexto(""), "d41d8cd98f00b204e9800998ecf8427e");
  fs::remove(arq);
  EXPECT_THROW(API::MD5DoArquivo(arq), AppError);
}

TEST(APITest, ConfigurationServerCacheAndErrors) {
  const auto raiz = fs::path(testing::TempDir()) / ("qv_api_root_" + std::to_string(getpid()));
  fs::remove_all(raiz);
  qv::os::InstallRoot::SetCaminho(raiz);
  // A missing configuration file reads as an empty value, not as an error.
  EXPECT_EQ(API::LeArquivoConfiguracao("Sistema", "LOGBANCO"), "");
  fs::create_directories(raiz / "Conf");
  std::ofstream(raiz / "Conf" / "Sistema.ini") << "[Sistema]\nLOGBANCO=1\nMAXIMOITEMSPERMITIDONF=990\n";
  // Section and key are matched regardless of case.
  EXPECT_EQ(API::LeArquivoConfiguracao("SISTEMA", "logbanco"), "1");
  EXPECT_EQ(API::LeArquivoConfiguracao("Sistema", "MAXIMOITEMSPERMITIDONF"), "990");

  // Starting from a dirty value shows that a failed load clears the output parameter.
  std::string lido = "sujo";
  EXPECT_FALSE(API::CarregaServidores(lido));
  EXPECT_EQ(lido, "");
  const std::string lista = R"({"data":[{"codigo":1,"ip":"10.0.0.1"}]})";
  ASSERT_TRUE(API::GravarServidores(lista));
  EXPECT_TRUE(API::CarregaServidores(lido));
  EXPECT_EQ(lido, lista);
  EXPECT_EQ(API::CarregaServidores(), lista);
  // A damaged cache reads as missing.
  std::ofstream(raiz / "Conf" / "Registro.ini") << "[Software\\MV]\nMVS=@@@\n";
  EXPECT_FALSE(API::CarregaServidores(lido));
  EXPECT_EQ(API::CarregaServidores(), "");

  EXPECT_FALSE(API::VersaoEXE("/proc/self/exe").empty());
  EXPECT_EQ(API::VersaoEXE(raiz / "nada.exe"), "");

  try {
    API::raiseException("Mensagem", "");
    FAIL();
  } catch (const AppError& e) {
    // Message and detail are joined by a CR.
    EXPECT_STREQ(e.what(), "Mensagem\r");  // the CR stays even without a detail
  }
  // With neither message nor detail there is nothing to show, so a different type is thrown.
  EXPECT_THROW(API::raiseException("", ""), SilentAbort);
  qv::os::InstallRoot::SetCaminho({});
  fs::remove_all(raiz);
}
