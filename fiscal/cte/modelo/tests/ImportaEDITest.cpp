// The shippers' EDI lines read with no server: columns, order, numbers in either form and the
// refusals naming line and field; and a party's phone as the person register writes it.
#include "fiscal/cte/modelo/ImportaEDI.h"
#include "fiscal/cte/modelo/PartesXml.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/Erros.h"

namespace qv::cte {
namespace {

// A shipper's line: "|" separates, a quoted column keeps its "|" and a doubled quote is one quote;
// lines sort by pre-document number, one without a number first, the file's order kept.
TEST(ImportaEDITest, ShippersLinesSplitByBarsAndSortByPreDocument) {
  const struct {
    const char* linha;
    std::vector<std::string> colunas;
  } casos[] = {{"a|b||c", {"a", "b", "", "c"}},
               {"\"x|y\"|z", {"x|y", "z"}},
               {"\"diz \"\"oi\"\"\"|", {"diz \"oi\"", ""}},
               {"", {""}}};
  for (const auto& c : casos) EXPECT_EQ(ColunasEDI(c.linha), c.colunas) << c.linha;
  const std::string pre45(44, '|');
  const auto linhas = LeArquivoEDI("A" + pre45 + "7\r\nB" + pre45 + "3\nC" + pre45 + "\nD" + pre45 + "7\n");
  std::string ordem;
  for (const auto& l : linhas) ordem += l.chaveNFe;
  EXPECT_EQ(ordem, "CBAD");
}

// A shipper's numbers in either form read as the numbers they are; one that cannot be read stops
// the import naming its line and field, before anything is created (a 0 would have been a CT-e
// with no freight or no cargo value).
TEST(ImportaEDITest, ShippersNumbersReadInEitherFormAndAnUnreadableOneIsRefused) {
  // Column n of a line holding `valor`, the others empty.
  const auto linha = [](std::size_t n, const std::string& valor) {
    std::vector<std::string> c(64);
    c[n - 1] = valor;
    std::string l;
    for (std::size_t i = 0; i < c.size(); ++i) l += (i ? "|" : "") + c[i];
    return l;
  };
  const auto lidas = LeArquivoEDI(linha(8, "1.234,56") + "\n" + linha(24, "1234.56") + "\n" + linha(26, " 12,5 ") +
                                  "\n" + linha(30, "3550308") + "\n");
  ASSERT_EQ(lidas.size(), 4u);
  EXPECT_DOUBLE_EQ(lidas[0].bcIcms, 1234.56);
  EXPECT_DOUBLE_EQ(lidas[1].valorNFe, 1234.56);
  EXPECT_DOUBLE_EQ(lidas[2].pesoLiquido, 12.5);
  EXPECT_EQ(lidas[3].cidadeEmitente, 3550308);
  EXPECT_DOUBLE_EQ(lidas[3].bcIcms, 0) << "an empty column is 0";

  const struct {
    std::size_t coluna;
    const char* valor;
    const char* mensagem;
  } recusas[] = {{24, "12,3,4", "Erro na linha: 2, campo VALORNFE\r\nErro: \"12,3,4\" não é um número."},
                 {8, "R$ 10", "Erro na linha: 2, campo BCICMS\r\nErro: \"R$ 10\" não é um número."},
                 {31, "35503,08", "Erro na linha: 2, campo CIDADEDESTNFE\r\nErro: \"35503,08\" não é um número inteiro."},
                 {45, "7A", "Erro na linha: 2, campo NUMEROPRECONHECIMENTO\r\nErro: \"7A\" não é um número."}};
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.valor);
    try {
      LeArquivoEDI(linha(8, "100") + "\r\n" + linha(r.coluna, r.valor) + "\r\n");
      ADD_FAILURE() << "read";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), r.mensagem);
    }
  }

  // Blank lines (a line break doubled, a text editor's empty last lines) hold no NF-e: the file reads as
  // without them, and a refusal still names the line as the file numbers it.
  EXPECT_EQ(LeArquivoEDI("\r\n" + linha(8, "1") + "\n\n" + linha(8, "2") + "\r\n\r\n\n").size(), 2u);
  try {
    LeArquivoEDI(linha(8, "1") + "\n\n\n" + linha(24, "x") + "\n");
    ADD_FAILURE() << "read";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(e.Mensagem().find("Erro na linha: 4, campo VALORNFE"), std::string::npos) << e.Mensagem();
  }
}

// A party's phone from an XML file (TFone, 6 to 14 digits) keeps its area code whatever leads it:
// the country code 55, a trunk 0, a carrier's two digits; landlines have 8 digits, mobiles 9.
TEST(PartesXmlTest, APhoneFromTheXmlKeepsItsAreaCode) {
  const std::pair<const char*, const char*> casos[] = {
      {"1133334444", "(11)3333-4444"},     {"11987654321", "(11)98765-4321"},  {"551133334444", "(11)3333-4444"},
      {"5511987654321", "(11)98765-4321"}, {"011987654321", "(11)98765-4321"}, {"01133334444", "(11)3333-4444"},
      {"0211133334444", "(11)3333-4444"},  {"02111987654321", "(11)98765-4321"}, {"(27) 3333-4444", "(27)3333-4444"},
      {"33334444", "33334444"},            {"", ""}};
  for (const auto& [fone, registro] : casos) EXPECT_EQ(TelefoneXml(fone), registro) << fone;
}

}  // namespace
}  // namespace qv::cte
