/*
 * Checks the access-key functions, the field validators, the XML signing helpers, the hashes and
 * the municipality table of DFeUtil. The key tests build a 44-digit key from its parts, validate
 * it and split it again, sharing kChave as the known good value. Numbers that depend on the
 * current year are built at run time instead of being fixed. The municipality tests write files to
 * temporary folders and the install root and remove them at the end, so the order of copying,
 * looking up and removing matters.
 */
#include "engines/core/DFeUtil.h"
#include "platform/os/InstallRoot.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace DFeUtil;

namespace dfeutil_test {

// Splits as 35 state, 2403 year and month, 11222333000181 issuer, 55 model, 001 series, 000000123
// number, 1 emission form, 12345679 numeric code and 6 check digit.
const std::string kChave = "35240311222333000181550010000001231123456796";

int AnoAtual2Digitos() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  return (local.tm_year + 1900) % 100;
}

std::string DoisDigitos(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace dfeutil_test

using namespace dfeutil_test;

TEST(ChaveAcesso, BuiltFromItsPartsAndValidated) {
  // The issuer may carry punctuation, which is stripped: 11.222.333/0001-81 goes into the key as
  // 14 digits. Series and number are zero-filled to three and nine digits.
  const std::string chave = GerarChaveAcesso(35, dfe::EncodeDate(2024, 3, 15), "11.222.333/0001-81", 1, 123, 1,
                                             12345679, 55);
  EXPECT_EQ(chave, kChave);
  EXPECT_TRUE(ValidarChave(kChave));
  EXPECT_TRUE(ValidarChave("NFe" + kChave));  // an Id holds the key
  int digito = -1;
  // Takes the 43 digits without the check digit and gives the digit through its second argument;
  // one digit fewer is refused.
  EXPECT_TRUE(CalcularDigitoChave(kChave.substr(0, 43), digito));
  EXPECT_EQ(digito, 6);
  EXPECT_FALSE(CalcularDigitoChave(kChave.substr(0, 42), digito));
}

TEST(ChaveAcesso, RefusedWhenAnyPartIsWrong) {
  // Puts a matching check digit on an altered key, so the refusal can only come from the altered
  // part and not from the digit.
  auto comDigito = [](std::string k43) {
    int d = 0;
    CalcularDigitoChave(k43, d);
    return k43 + std::to_string(d);
  };
  const std::string semDigito = kChave.substr(0, 43);
  const std::string casos[] = {
      kChave.substr(0, 43) + "5",                                  // wrong check digit
      comDigito("99" + semDigito.substr(2)),                        // state 99
      comDigito(semDigito.substr(0, 4) + "13" + semDigito.substr(6)),  // month 13
      comDigito(semDigito.substr(0, 6) + "11222333000182" + semDigito.substr(20)),  // CNPJ digits
      kChave.substr(0, 43),                                        // 43 digits
      "",
      "abc"};
  for (const std::string& c : casos) EXPECT_FALSE(ValidarChave(c)) << c;
}

TEST(ChaveAcesso, CheckDigitUsesTheWeightsFromTheLeft) {
  // A contingency key (offline NFC-e, emission form 9); the weights 4329876543... from the left are
  // the same as 2..9 from the right.
  const std::string chave =
      GerarChaveAcesso(41, dfe::EncodeDate(2018, 6, 1), "78393592000146", 890, 604, 9, 2819069, 65);
  EXPECT_EQ(chave, "41180678393592000146658900000006049028190695");
  // One weight per digit. The row opens with 432 because 43 digits hold five full runs of 9 down
  // to 2 and three more.
  const std::string pesos = "4329876543298765432987654329876543298765432";
  int soma = 0;
  for (std::size_t i = 0; i < 43; ++i) soma += (chave[i] - '0') * (pesos[i] - '0');
  // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. For
  // this key the sum is 853, the remainder of 853 by 11 is 6, and the digit is 11 - 6 = 5.
  const int esperado = soma % 11 < 2 ? 0 : 11 - soma % 11;
  EXPECT_EQ(chave[43] - '0', esperado);
  EXPECT_TRUE(ValidarChave(chave));
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(chave), 9);
}

TEST(ChaveAcesso, NumericCode) {
  const auto data = dfe::EncodeDate(2024, 3, 15);
  // With -5 the code field is filled with zeros, while 0 and -1 below have a code drawn.
  EXPECT_EQ(GerarChaveAcesso(35, data, "11222333000181", 1, 123, 1, -5).substr(35, 8), "00000000");
  for (std::int64_t pedido : {0, -1}) {
    const std::string chave = GerarChaveAcesso(35, data, "11222333000181", 1, 123, 1, pedido);
    EXPECT_TRUE(ValidarChave(chave));
    EXPECT_TRUE(ValidarCodigoDFe(ExtrairCodigoChaveAcesso(chave), 123, 8));
  }
  // With a site digit the code keeps seven digits.
  const std::string site = GerarChaveAcesso(35, data, "11222333000181", 1, 123, 1, 1234567, 55, 3);
  // The site digit takes the first place: site 3 and code 1234567 give 31234567.
  EXPECT_EQ(site.substr(35, 8), "31234567");
  // Drawn codes come from a secure source and are never forbidden, nor the document number.
  for (int i = 0; i < 2000; ++i) {
    // With one digit the draw may give 1 to 8 but not 5, the document number. So small a range
    // makes 2000 draws almost certain to show a value that should have been left out.
    const std::int64_t c = GerarCodigoDFe(5, 1);
    EXPECT_NE(c, 5);
    EXPECT_GT(c, 0);
    EXPECT_LT(c, 9);
  }
}

TEST(ChaveAcesso, ForbiddenNumericCodes) {
  // Forbidden are eight equal digits and runs that count upwards, passing from 9 to 0. 1234567 is
  // such a run too once it is padded to 01234567.
  const std::int64_t proibidos8[] = {0,        11111111, 55555555, 99999999, 12345678, 23456789, 34567890,
                                     45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
  const std::int64_t proibidos7[] = {0,       1111111, 9999999, 1234567, 2345678, 3456789, 4567890,
                                     5678901, 6789012, 7890123, 8901234, 9012345, 123456};
  for (std::int64_t c : proibidos8) EXPECT_FALSE(ValidarCodigoDFe(c, 1, 8)) << c;
  // The width decides: 123456 is forbidden as 0123456 but allowed as 00123456.
  for (std::int64_t c : proibidos7) EXPECT_FALSE(ValidarCodigoDFe(c, 1, 7)) << c;
  EXPECT_TRUE(ValidarCodigoDFe(12345679, 1, 8));
  EXPECT_TRUE(ValidarCodigoDFe(123456, 1, 8));  // only forbidden for seven digits
  EXPECT_FALSE(ValidarCodigoDFe(4321, 4321, 8));  // equal to the document number
}

TEST(ChaveAcesso, SplitAndFormatted) {
  EXPECT_EQ(ExtrairModeloChaveAcesso(kChave), "55");
  EXPECT_EQ(ExtrairUFChaveAcesso(kChave), 35);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(kChave), "11222333000181");
  EXPECT_EQ(ExtrairSerieChaveAcesso(kChave), 1);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(kChave), 1);
  EXPECT_EQ(ExtrairCodigoChaveAcesso(kChave), 12345679);
  EXPECT_EQ(ExtrairDigitoChaveAcesso(kChave), 6);
  EXPECT_EQ(ExtrairCodigoChaveAcesso("NFe" + kChave), 12345679);
  EXPECT_EQ(FormatarChaveAcesso(kChave), "3524 0311 2223 3300 0181 5500 1000 0001 2311 2345 6796");
  EXPECT_EQ(FormatarNumeroDocumentoFiscal(" 123 "), "000.000.123");
  // More than nine digits are cut at the end, so 1234567890 loses its final 0; fewer are padded
  // with zeros on the left.
  EXPECT_EQ(FormatarNumeroDocumentoFiscal("1234567890"), "123.456.789");

  // A model-55 key of series 920 with emission form 1 is a CPF issuer; series 900 a CNPJ one.
  const auto data = dfe::EncodeDate(2024, 3, 1);
  // The issuer takes 14 places in the key either way. In series 920 the three leading zeros are
  // dropped on reading and the 11 digits count as a CPF; in series 900 the same 14 digits are read
  // as a CNPJ, which is not a valid one.
  const std::string cpf = GerarChaveAcesso(35, data, "123.456.789-09", 920, 1, 1, 12345679, 55);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(cpf), "12345678909");
  EXPECT_TRUE(ValidarChave(cpf));
  const std::string cnpj = GerarChaveAcesso(35, data, "123.456.789-09", 900, 1, 1, 12345679, 55);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(cnpj), "00012345678909");
  EXPECT_FALSE(ValidarChave(cnpj));

  // Model 59 (SAT): a nine-digit equipment number where the series goes, no emission form.
  const std::string sat = "35240311222333000181599000123451234567890123";
  // The nine digits after the model, 900012345, are read as one number. The numeric code has six
  // digits here, 789012, and stands just before the check digit.
  EXPECT_EQ(ExtrairSerieChaveAcesso(sat), 900012345);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(sat), 0);
  EXPECT_EQ(ExtrairCodigoChaveAcesso(sat), 789012);
}

TEST(Validadores, StatesAndMonths) {
  EXPECT_TRUE(ValidarCodigoUF(35));
  EXPECT_TRUE(ValidarCodigoUF(90));
  EXPECT_TRUE(ValidarCodigoUF(91));
  EXPECT_FALSE(ValidarCodigoUF(10));
  EXPECT_TRUE(ValidarUF("EX"));
  EXPECT_TRUE(ValidarUF("SP"));
  EXPECT_FALSE(ValidarUF("sp"));
  EXPECT_TRUE(ValidarAAMM("2412"));
  EXPECT_FALSE(ValidarAAMM("2413"));
  EXPECT_FALSE(ValidarAAMM("2400"));
  EXPECT_FALSE(ValidarAAMM("24a1"));
  EXPECT_FALSE(ValidarAAMM("241"));
}

TEST(Validadores, Municipalities) {
  EXPECT_TRUE(ValidarMunicipio(9999999));
  EXPECT_TRUE(ValidarMunicipio(3550308));  // São Paulo
  EXPECT_TRUE(ValidarMunicipio(2201919));  // listed exception
  EXPECT_FALSE(ValidarMunicipio(2201910));  // listed prefix, other code
  EXPECT_FALSE(ValidarMunicipio(3500000));  // body "0000"
  EXPECT_FALSE(ValidarMunicipio(3550307));
  EXPECT_FALSE(ValidarMunicipio(1050308));  // no state 10
  EXPECT_FALSE(ValidarMunicipio(355030));
  // Replaces the last digit whatever it was. For the listed exceptions the result is the listed
  // code, not the computed digit.
  EXPECT_EQ(AjustarDigitoCodigoMunicipio("2201910"), "2201919");
  EXPECT_EQ(AjustarDigitoCodigoMunicipio("3550300"), "3550308");
  EXPECT_EQ(AjustarDigitoCodigoMunicipio("9999999"), "9999999");
  // Refused input is answered with this message as the return value, not with an exception, so a
  // caller must compare the result before using it as a code.
  EXPECT_EQ(AjustarDigitoCodigoMunicipio("35503"), "Código Inválido");
  EXPECT_EQ(AjustarDigitoCodigoMunicipio("3500000"), "Código Inválido");
  EXPECT_EQ(AjustarDigitoCodigoMunicipio("xx50300"), "Código Inválido");
}

TEST(Validadores, CountriesAndServiceList) {
  // Three answers: 1 for a listed country, 0 for an unlisted code whose digit fits the rule, -1
  // for neither. A plain truth test would take -1 as valid.
  EXPECT_EQ(ValidarCodigoPais(1058), 1);
  EXPECT_EQ(ValidarCodigoPais(132), 1);
  EXPECT_EQ(ValidarCodigoPais(9950), 1);  // listed although its digit does not follow the rule
  EXPECT_EQ(ValidarCodigoPais(19), 0);    // unlisted, digit rule holds
  EXPECT_EQ(ValidarCodigoPais(11), -1);
  EXPECT_TRUE(ValidarListaServicos(101));
  EXPECT_TRUE(ValidarListaServicos(4001));
  EXPECT_FALSE(ValidarListaServicos(714));
  EXPECT_FALSE(ValidarListaServicos(0));
}

TEST(Validadores, CnpjCpfGtin) {
  EXPECT_TRUE(ValidarCNPJ("11222333000181"));
  EXPECT_TRUE(ValidarCNPJ("11.222.333/0001-81"));
  EXPECT_FALSE(ValidarCNPJ("11222333000182"));
  // Fourteen zeros satisfy the check-digit sums, so they need a refusal of their own; the eleven
  // ones tried as a CPF below are the same case.
  EXPECT_FALSE(ValidarCNPJ("00000000000000"));
  EXPECT_FALSE(ValidarCNPJ(""));
  EXPECT_FALSE(ValidarCNPJ("1122233300018A"));
  EXPECT_TRUE(ValidarCPF("123.456.789-09"));
  EXPECT_FALSE(ValidarCPF("12345678900"));
  EXPECT_FALSE(ValidarCPF("11111111111"));
  EXPECT_TRUE(ValidarCNPJouCPF("11222333000181"));
  EXPECT_TRUE(ValidarCNPJouCPF("12345678909"));
  // Weights 1 and 3 alternate from the left over the first twelve digits: 7, 24, 9, 3, 2, 9, 4,
  // 15, 6, 21, 8 and 27 add up to 135, and 5 completes the next ten.
  EXPECT_TRUE(ValidarGTIN("7891234567895"));
  EXPECT_TRUE(ValidarGTIN("12345670"));
  EXPECT_FALSE(ValidarGTIN("7891234567894"));
  EXPECT_FALSE(ValidarGTIN("SEM GTIN"));
  EXPECT_TRUE(ValidarPrefixoGTIN("7891234567895"));
  EXPECT_FALSE(ValidarPrefixoGTIN("1401234567892"));
}

TEST(Validadores, LayoutCodesNeverRaise) {
  EXPECT_TRUE(ValidarISUF("100000002"));
  EXPECT_FALSE(ValidarISUF("100000003"));
  EXPECT_FALSE(ValidarISUF("1000000x2"));  // a non-digit answers false
  EXPECT_FALSE(ValidarISUF("12345"));
  EXPECT_TRUE(ValidarRECOPI("12345678901234567837"));
  EXPECT_FALSE(ValidarRECOPI("12345678901234567838"));
  EXPECT_FALSE(ValidarRECOPI("123"));
  EXPECT_TRUE(ValidarNVE("AB1234"));
  EXPECT_FALSE(ValidarNVE("A11234"));
  EXPECT_FALSE(ValidarNVE("AB123"));
  EXPECT_TRUE(ValidarModeloRefNF(2, 4.0));
  EXPECT_FALSE(ValidarModeloRefNF(2, 3.1));
  EXPECT_TRUE(ValidarModeloRefNF(1, 3.1));
  EXPECT_TRUE(EhNumero("0123"));
  EXPECT_FALSE(EhNumero(""));
  EXPECT_FALSE(EhNumero("-1"));
  // With the first argument true a numeric text is padded to three digits and other text is kept;
  // with false the text is only trimmed.
  EXPECT_EQ(FormatarNroEndereco(true, "5"), "005");
  EXPECT_EQ(FormatarNroEndereco(true, "12"), "012");
  EXPECT_EQ(FormatarNroEndereco(true, "S/N"), "S/N");
  EXPECT_EQ(FormatarNroEndereco(false, " 5 "), "5");
}

TEST(Validadores, ExportAndDrawbackNumbersFollowTheCurrentYear) {
  const int ano = AnoAtual2Digitos();
  EXPECT_TRUE(ValidarNRE(""));
  EXPECT_TRUE(ValidarNRE("000000000000"));
  EXPECT_TRUE(ValidarNRE(DoisDigitos(ano) + "0000000001"));
  // Adding 97 modulo 100 steps back three years without going negative: 24 gives 21 and 01 gives
  // 98.
  EXPECT_FALSE(ValidarNRE(DoisDigitos((ano + 97) % 100) + "0000000001"));  // three years back
  EXPECT_FALSE(ValidarNRE(DoisDigitos(ano) + "0000000000"));  // sequence 000
  EXPECT_FALSE(ValidarNRE(DoisDigitos(ano) + "00000000x1"));

  const std::string oito = DoisDigitos(ano) + "123456";
  int soma = 0, peso = 2;
  for (auto it = oito.rbegin(); it != oito.rend(); ++it) {
    // Weights run from 2 to 9 from the right, once over the eight digits. For 24123456 the sum is
    // 127, the remainder 6 and the digit 5.
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int digito = soma % 11 < 2 ? 0 : 11 - soma % 11;
  EXPECT_TRUE(ValidarNDraw(oito + std::to_string(digito)));
  // The same number with a four-digit year; the check digit stays the same.
  EXPECT_TRUE(ValidarNDraw("20" + oito + std::to_string(digito)));  // 11 digits
  EXPECT_FALSE(ValidarNDraw(oito + std::to_string((digito + 1) % 10)));
  EXPECT_FALSE(ValidarNDraw("1234"));
}

TEST(XmlAuxiliar, SignatureTemplate) {
  EXPECT_EQ(SignatureElement("NFe" + kChave, true),
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
            "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
            "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
            "<Reference URI=\"#NFe" +
                kChave +
                "\"><Transforms>"
                "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
                "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" /><DigestValue></DigestValue>"
                "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>"
                "</X509Certificate></X509Data></KeyInfo></Signature>");
  // An empty Id gives an empty reference URI, and false leaves KeyInfo without a certificate
  // element. The extra attributes are inserted as given, so each must bring its own leading blank.
  const std::string sha256 = SignatureElement("", false, " Id=\"Ass\"", dgstSHA256, " Id=\"Val\"");
  EXPECT_NE(sha256.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass\">"), std::string::npos);
  EXPECT_NE(sha256.find("xmldsig-more#rsa-sha256"), std::string::npos);
  EXPECT_NE(sha256.find("xmlenc#sha256"), std::string::npos);
  EXPECT_NE(sha256.find("<Reference URI=\"\">"), std::string::npos);
  EXPECT_NE(sha256.find("<SignatureValue Id=\"Val\"></SignatureValue><KeyInfo></KeyInfo>"), std::string::npos);
}

TEST(XmlAuxiliar, SignedElementIdentifier) {
  const std::string xml = "<NFe><infNFe versao=\"4.00\" Id=\"NFe123\"><ide/></infNFe></NFe>";
  // An empty attribute name still finds Id, and the call below does without the element name too.
  EXPECT_EQ(ExtraiURI(xml, "infNFe", ""), "NFe123");
  EXPECT_EQ(ExtraiURI(xml), "NFe123");
  EXPECT_EQ(ExtraiURI("<evento><infEvento Id=\"ID1101\">", "infEvento", "Id"), "ID1101");
  // A missing attribute gives empty text, but an attribute whose closing quote is missing raises
  // an error, as the next case shows.
  EXPECT_EQ(ExtraiURI("<NFe><infNFe versao=\"4.00\"></infNFe></NFe>", "infNFe", "Id"), "");
  try {
    ExtraiURI("<infNFe Id=\"NFe123></infNFe>", "infNFe", "Id");
    FAIL() << "expected an error";
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Não encontrei início do URI: aspas final");
  }
  EXPECT_TRUE(XmlEstaAssinado("<NFe><SIGNATURE/></NFe>"));
  EXPECT_FALSE(XmlEstaAssinado("<NFe/>"));
}

TEST(XmlAuxiliar, DocumentTakenOutOfALargerXml) {
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const std::string comNs =
      decl + "<nfeProc><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe><protNFe/></nfeProc>";
  // The element already declares a namespace, so the x passed as third argument is not used; the
  // XML declaration of the source is kept in front.
  EXPECT_EQ(ObterDFeXML(comNs, "NFe", "x"), decl + "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>");
  const std::string semNs = "<lote><NFe><infNFe/></NFe></lote>";
  // Here the namespace is missing and is added to the opening tag. No declaration is made up, as
  // the source has none.
  EXPECT_EQ(ObterDFeXML(semNs, "NFe", "http://www.portalfiscal.inf.br/nfe"),
            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>");
  EXPECT_EQ(ObterDFeXML(semNs, "CTe", "x"), "");
}

TEST(XmlAuxiliar, Hashes) {
  EXPECT_EQ(CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
            "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
  EXPECT_THROW(CalcularHashDados("", kChave), EDFeException);
  try {
    CalcularHashArquivo("/nao/existe.pdf", kChave);
    FAIL() << "expected an error";
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo:  /nao/existe.pdfnão encontrado");
  }
  try {
    CalcularHashArquivo("", kChave);
    FAIL() << "expected an error";
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Caminho do arquivo não especificado");
  }
  const auto arquivo = std::filesystem::temp_directory_path() / "dfe_hash_test.bin";
  // The unnamed stream is closed at the end of this statement, so the bytes are written out before
  // the file is hashed.
  std::ofstream(arquivo, std::ios::binary) << "abc";
  EXPECT_EQ(CalcularHashArquivo(arquivo.string(), kChave), CalcularHashDados("abc", kChave));
  std::filesystem::remove(arquivo);
}

TEST(Municipios, LookUpsInTheCacheFile) {
  const auto pasta = std::filesystem::temp_directory_path() / "dfe_ibge_test";
  std::filesystem::create_directories(pasta);
  std::ofstream(pasta / "CacheIBGE.txt") << "3550308;SP;São Paulo\r\n4106902;PR;Curitiba\r\n";
  std::string uf, cidade;
  ObterCidadeUFPorCodigo(4106902, uf, cidade, pasta.string());
  EXPECT_EQ(uf, "PR");
  EXPECT_EQ(cidade, "Curitiba");
  ObterCidadeUFPorCodigo(1006902, uf, cidade, pasta.string());
  EXPECT_EQ(uf, "");
  // Accents and case are ignored for the name, but the state must match: Curitiba in SP gives 0.
  EXPECT_EQ(ObterCodigoMunicipio("SAO PAULO", "SP", pasta.string()), 3550308);
  EXPECT_EQ(ObterCodigoMunicipio("Curitiba", "SP", pasta.string()), 0);
  std::filesystem::remove_all(pasta);
}

// The table as it ships: placed in a fresh install root's DFe folder, found on first use, written to
// the caller's cache file.
TEST(Municipios, ShippedTableAnswersByCodeAndByName) {
  namespace fs = std::filesystem;
  fs::create_directories(qv::os::InstallRoot::DFe());
  fs::copy_file(QV_TABELA_MUNICIPIOS, qv::os::InstallRoot::DFe() / TTabelaIBGE::kArquivoTabela,
                fs::copy_options::overwrite_existing);
  const auto pasta = fs::temp_directory_path() / ("dfe_ibge_tabela_" + std::to_string(::getpid()));
  // A cache left by an earlier process with the same id could answer in place of the shipped
  // table.
  fs::remove_all(pasta);
  fs::create_directories(pasta);

  struct PorCodigo {
    int codigo;
    const char* uf;
    const char* nome;
  };
  // 2201919 is one of the nine real codes whose last digit breaks the usual check.
  for (const PorCodigo& c : {PorCodigo{3550308, "SP", "São Paulo"}, PorCodigo{5300108, "DF", "Brasília"},
                             PorCodigo{2201919, "PI", "Bom Princípio do Piauí"},
                             PorCodigo{1100015, "RO", "Alta Floresta D'Oeste"}}) {
    std::string uf, cidade;
    // The last argument turns a failed search into an exception, so a missing code cannot pass as
    // an empty name.
    ObterCidadeUFPorCodigo(c.codigo, uf, cidade, pasta.string(), true);
    EXPECT_EQ(uf, c.uf) << c.codigo;
    EXPECT_EQ(cidade, c.nome) << c.codigo;
    EXPECT_EQ(ObterCodigoMunicipio(cidade, uf, pasta.string()), c.codigo) << cidade;
  }
  EXPECT_EQ(ObterIBGE(pasta.string()).Cidades().size(), 5570u);

  struct PorNome {
    const char* nome;
    const char* uf;
    int codigo;
  };
  // Case, accents and outer blanks do not count in the comparison, and a blank may stand for an
  // apostrophe. A partial name is accepted only from its start: Embu finds Embu das Artes, while
  // Artes alone gives 0.
  for (const PorNome& c : {PorNome{"SAO PAULO", "SP", 3550308}, PorNome{"  são paulo ", "sp", 3550308},
                           PorNome{"BRASILIA", "DF", 5300108}, PorNome{"EMBU-GUACU", "SP", 3515103},
                           PorNome{"Embu das Artes", "SP", 3515004}, PorNome{"ALTA FLORESTA D OESTE", "RO", 1100015},
                           // No municipality is named "Embu": the first one whose name begins so.
                           PorNome{"Embu", "SP", 3515004}, PorNome{"SAO PAULO", "RJ", 0}, PorNome{"", "SP", 0},
                           PorNome{"Artes", "SP", 0}}) {
    EXPECT_EQ(ObterCodigoMunicipio(c.nome, c.uf, pasta.string()), c.codigo) << c.nome << "/" << c.uf;
  }

  // An unknown code of a valid state: empty answers, or the search error when asked for.
  std::string uf = "x", cidade = "x";
  // Both strings start as x, so the empty result shows that a failed search clears them.
  ObterCidadeUFPorCodigo(3550309, uf, cidade, pasta.string(), false);
  EXPECT_EQ(uf + cidade, "");
  EXPECT_THROW(ObterCidadeUFPorCodigo(3550309, uf, cidade, pasta.string(), true), EDFeException);
  // A code whose state part is no state answers empty without searching.
  EXPECT_NO_THROW(ObterCidadeUFPorCodigo(1006902, uf, cidade, pasta.string(), true));

  // The cache file the table keeps in the caller's folder.
  std::ifstream cache(pasta / "CacheIBGE.txt");
  std::string primeira;
  std::getline(cache, primeira);
  // getline removes only the line feed, so the carriage return remains and shows that lines end in
  // both.
  EXPECT_EQ(primeira, "1100015;RO;Alta Floresta D'Oeste\r");
  fs::remove_all(pasta);
  // The table stays out of the shared install root, so the look-ups of other tests keep to their own fixtures.
  fs::remove(qv::os::InstallRoot::DFe() / TTabelaIBGE::kArquivoTabela);
}

TEST(Validadores, StateRegistrationByState) {
  struct Caso {
    const char* uf;
    const char* valida;
  };
  // Several states have more than one accepted form, differing in length or prefix, and
  // punctuation is ignored. For GO the same eight digits are valid with check digit 0 or 1. The
  // word ISENTO passes for SP.
  const Caso validas[] = {
      {"AC", "01.004.823/001-12"}, {"AL", "240000048"},       {"AP", "030123459"},        {"AM", "99.999.999-0"},
      {"BA", "123456-63"},         {"BA", "1000003-06"},      {"CE", "06000001-5"},       {"DF", "07300001001-09"},
      {"ES", "99999999-0"},        {"GO", "10.987.654-7"},    {"GO", "110944021"},        {"GO", "110944020"},
      {"MA", "12000038-5"},        {"MT", "0013000001-9"},    {"MT", "130000019"},        {"MS", "283123451"},
      {"MG", "062.307.904/0081"},  {"PA", "15-999999-5"},     {"PB", "06000001-5"},       {"PR", "123.45678-50"},
      {"PE", "0321418-40"},        {"PE", "18.1.001.0000004-9"}, {"PI", "012345679"},     {"RJ", "99.999.99-3"},
      {"RN", "20.040.040-1"},      {"RN", "20.0.040.040-0"},  {"RS", "224/3658792"},      {"RO", "0000000062521-3"},
      {"RO", "101.62521-3"},       {"RR", "24006628-1"},      {"SC", "251.040.852"},      {"SP", "110.042.490.114"},
      {"SP", "P-01100424.3/002"},  {"SE", "27123456-3"},      {"TO", "29.01.022783-6"},   {"TO", "290227836"},
      {"SP", "ISENTO"}};
  // The table holds state and number, the function takes number and state; both are strings, so a
  // swap would compile.
  for (const Caso& c : validas) EXPECT_TRUE(ValidarIE(c.valida, c.uf)) << c.uf << " " << c.valida;
  // Several are valid samples with one digit changed; XX carries the number that is valid for SC,
  // so there the state alone is wrong. ISENTO is refused for EX.
  const Caso invalidas[] = {{"SP", "110.042.490.115"}, {"MG", "062.307.904/0082"}, {"RJ", "99.999.99-4"},
                            {"PR", "123.45678-51"},    {"BA", "123456-73"},        {"SC", "251.040.853"},
                            {"SP", "11004249011A"},    {"SP", ""},                 {"XX", "251040852"},
                            {"EX", "ISENTO"},          {"RS", "0000000000"},       {"AC", "02.004.823/001-12"}};
  for (const Caso& c : invalidas) EXPECT_FALSE(ValidarIE(c.valida, c.uf)) << c.uf << " " << c.valida;
}
