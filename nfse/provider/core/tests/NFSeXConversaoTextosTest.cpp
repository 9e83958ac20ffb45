/*
 * Checks the text helpers beside the enum tables: looking up a service description in a text file,
 * building the id of a note's file, and cutting an element out of XML as plain text. The lookup
 * tests write a small file into a folder of their own, pass its path to the function and remove
 * the folder afterwards. The other tests work in memory.
 */
#include "nfse/provider/core/NFSeXConversao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nfsex_textos_test {

using namespace nfse::provider::NFSeXConversao;

// Gives each lookup test a temporary folder and a way to write the service file into it.
class TabServicos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder.
    pasta_ = std::filesystem::temp_directory_path() /
             ("tabservicos-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }
  // Writes the text as the service file and returns its path. A second call in the same test
  // replaces the first file.
  std::string Arquivo(const std::string& texto) {
    const auto a = pasta_ / "TabServicos.txt";
    // Binary mode keeps line ends and marks as given. The stream is a temporary, so the file is
    // closed before the path is returned.
    std::ofstream(a, std::ios::binary) << texto;
    return a.string();
  }
  std::filesystem::path pasta_;
};

TEST_F(TabServicos, PrimeiraLinhaQueContemOCodigo) {
  // The code is cut out and the ends are trimmed, but not the inside. For "0103" both bare lines
  // are skipped, and the last one keeps the two spaces that stood around the code. The first
  // line's carriage return does not reach the result.
  const std::string a = Arquivo(
      "0101 Analise e desenvolvimento de sistemas\r\n"
      "0102 - Programacao\n"
      "0103\n"
      "0103   \n"
      "Licenciamento 0103 de programas\n");
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0101", a), "Analise e desenvolvimento de sistemas");
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0102", a), "- Programacao");
  // A line holding only the code is passed over; the next one that holds it decides.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0103", a), "Licenciamento  de programas");
  // The code anywhere in the line, only its first occurrence removed.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("101", a), "0 Analise e desenvolvimento de sistemas");
  EXPECT_EQ(DescricaoServicoDoArquivoTab("9999", a), "");
  // The empty text is contained in any line, so an empty code needs its own answer.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("", a), "");
}

TEST_F(TabServicos, SemArquivoOuComOutraCodificacao) {
  // A missing file gives an empty description, not an exception.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0101", (pasta_ / "nenhum.txt").string()), "");
  // Beside the test program there is no such file.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0101"), "");
  // The literal is split after \xBF because a hex escape would otherwise take the digits of 0701
  // as its own.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0701", Arquivo("\xEF\xBB\xBF" "0701 Engenharia\n")), "Engenharia");
  // The bytes E7 E3 before "o" are not valid UTF-8, so the line is read as single-byte text and
  // returned in UTF-8.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0702", Arquivo("0702 Execu\xE7\xE3o de obras\n")), "Execução de obras");
  // UTF-16 little endian with its mark: "0703 Obra\u00e7" then a line break.
  const std::string utf16("\xFF\xFE" "0\0" "7\0" "0\0" "3\0" " \0" "O\0" "b\0" "r\0" "a\0" "\xE7\0" "\n\0", 24);
  // The length of 24 is given because the zero bytes would end a C string: 2 bytes of mark and 11
  // characters of 2 bytes.
  EXPECT_EQ(DescricaoServicoDoArquivoTab("0703", Arquivo(utf16)), "Obraç");
}

TEST(MontarIdArquivoNota, PartesNasSuasLarguras) {
  const dfe::TDateTime marco2024 = dfe::EncodeDate(2024, 3, 15);
  // The parts are 2 digits, year and month, 14 digits of CNPJ, 2 digits and a number of 15: 37
  // characters in all.
  EXPECT_EQ(MontarIdArquivoNota(35, "12345678000195", 56, marco2024, 123),
            "35" "2403" "12345678000195" "56" "000000000000123");
  const std::string dez1999 = MontarIdArquivoNota(35, "12345678000195", 56, dfe::EncodeDate(1999, 12, 31), 1);
  EXPECT_EQ(dez1999.substr(2, 4), "9912");
  EXPECT_EQ(dez1999.size(), 37u);
  EXPECT_EQ(MontarIdArquivoNota(5, "1", 7, marco2024, 1234567890123456).substr(0, 4), "0524");
  // A number of 16 digits loses its last one, so the width holds; a 7 is filled to "07".
  EXPECT_TRUE(MontarIdArquivoNota(5, "1", 7, marco2024, 1234567890123456).ends_with("07" "123456789012345"));
}

// inteiro asks for the element with its tags instead of its content; prefixo also accepts a name
// with a namespace prefix.
struct Extracao {
  std::string xml, nome;
  bool inteiro, prefixo;
  std::string esperado;
};

TEST(ExtrairTextoDoElemento, ConteudoElementoEPrefixo) {
  // An empty, a self-closed and a missing element all give the empty text when the content is
  // asked for. With inteiro the cut keeps attributes and prefix as they stand in the source.
  const std::vector<Extracao> casos{
      {"<a><Valor>5</Valor></a>", "Valor", false, false, "5"},
      {"<a><Valor id=\"x\">5</Valor></a>", "Valor", false, false, "5"},
      {"<a><Valor></Valor></a>", "Valor", false, false, ""},
      {"<a><Valor/></a>", "Valor", false, true, ""},
      {"<a><Valor id=\"x\">5</Valor></a>", "Valor", true, false, "<Valor id=\"x\">5</Valor>"},
      {"<a><ns2:Valor>5</ns2:Valor></a>", "Valor", false, true, "5"},
      {"<a><ns2:Valor>5</ns2:Valor></a>", "Valor", false, false, ""},
      {"<a><ns2:Valor a=\"1\">5</ns2:Valor></a>", "Valor", true, true, "<ns2:Valor a=\"1\">5</ns2:Valor>"},
      {"<a><Outro>5</Outro></a>", "Valor", false, true, ""},
      {"<a><Outro>5</Outro></a>", "Valor", true, false, ""},
      // The start tag of a longer name matches; the cut runs to the first end tag of the name asked for.
      {"<NumeroLote>1</NumeroLote><Numero>5</Numero>", "Numero", false, false, "1</NumeroLote><Numero>5"},
      // A start tag without its end tag gives nothing, in both modes.
      {"<a><Valor>5</a>", "Valor", true, false, ""},
      {"<a><Valor>5</a>", "Valor", false, false, ""},
      {"Valor:x", "Valor", false, true, ""},
  };
  for (const Extracao& c : casos)
    EXPECT_EQ(ExtrairTextoDoElemento(c.xml, c.nome, c.inteiro, c.prefixo), c.esperado)
        << c.xml << " " << c.nome << " " << c.inteiro << c.prefixo;
}

}  // namespace nfsex_textos_test
