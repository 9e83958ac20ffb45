/*
 * Exercises the import declaration reader and its dollar rate lookup on a fixture file and on
 * short XML texts written inline. Several tests take the fixture's text and replace one fragment
 * before reading it, so they depend on those exact strings being in the file. Refusals are
 * expected as AppError and, where the culprit is a single field, the message must name it. The
 * expected numbers also record the layout's implied decimals, since the XML carries digits without
 * a separator.
 */
#include "fiscal/nfe/registro/ArquivoDI.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "platform/text/Arquivo.h"

namespace qv::nfe {
namespace {

// An unreadable fixture gives empty text. In the tests that edit it, `find` then returns npos and
// `replace` throws std::out_of_range, so a wrong path shows up as that exception.
std::string Fixture() {
  return qv::text::LeArquivo(QV_DI_FIXTURE).value_or("");
}

TEST(ArquivoDI, ReadsTheDeclarationWithRatesTakenFromEachGoodsAddition) {
  const ArquivoDI di = LeArquivoDI(Fixture());
  // The value ties in with the goods listed below: 2 × 30 + 4 × 10 + 1 × 25.5 + 1 × 0.05 = 125.55.
  EXPECT_DOUBLE_EQ(di.fob, 125.55);
  EXPECT_DOUBLE_EQ(di.dolar, 5.1234);
  EXPECT_DOUBLE_EQ(di.pesoLiquido, 12.5);
  EXPECT_DOUBLE_EQ(di.pesoBruto, 15);
  EXPECT_DOUBLE_EQ(di.frete, 20);
  EXPECT_DOUBLE_EQ(di.seguro, 10);
  EXPECT_DOUBLE_EQ(di.aliquotaPis, 2.1);
  EXPECT_DOUBLE_EQ(di.aliquotaCofins, 9.65);
  EXPECT_EQ(di.numeroDI, "2401234567");
  EXPECT_EQ(di.dataRegistro, qv::data::Date(2024, 2, 1));
  EXPECT_EQ(di.localDesembaraco, "PORTO DE SANTOS");
  EXPECT_EQ(di.ufDesembaraco, "SP");
  EXPECT_EQ(di.tipoTransporte, 1);
  EXPECT_EQ(di.nomeEmbalagem, "CAIXAS");
  EXPECT_EQ(di.quantidadeVolume, "3");
  // An ASSERT and not an EXPECT: the loop below indexes four goods and must not run on a shorter
  // list.
  ASSERT_EQ(di.mercadorias.size(), 4u);
  struct Esperado {
    const char* descricao;
    int seq, adicao;
    double qtd, unitario, ii, ipi;
    const char* ncm;
  } esperados[] = {{"NOTEBOOK 14 POLEGADAS", 1, 1, 2, 30, 16, 15, "84713012"},
                   {"CARREGADOR DE NOTEBOOK", 2, 1, 4, 10, 16, 15, "84713012"},
                   {"ROTEADOR SEM FIO", 1, 2, 1, 25.5, 14, 10, "85176277"},
                   {"AMOSTRA DE ETIQUETA", 1, 3, 1, 0.05, 0, 0, "39269090"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& m = di.mercadorias[i];
    const auto& e = esperados[i];
    EXPECT_EQ(m.descricaoMercadoria, e.descricao);
    EXPECT_EQ(m.numeroSequencialItem, e.seq) << i;
    EXPECT_EQ(m.numeroAdicao, e.adicao) << i;
    EXPECT_DOUBLE_EQ(m.quantidade, e.qtd) << i;
    EXPECT_DOUBLE_EQ(m.valorUnitario, e.unitario) << i;
    EXPECT_DOUBLE_EQ(m.II, e.ii) << i << ": the second good of addition 1 keeps its addition's rate";
    EXPECT_DOUBLE_EQ(m.ipi, e.ipi) << i;
    EXPECT_EQ(m.ncm, e.ncm) << i;
  }
}

// The point has two readings: alone it is the decimal mark ("5.25" is 5.25), while with a comma
// present it separates thousands ("1.234,5678" is 1234.5678). A text without a usable rate gives 0
// and no exception.
TEST(ArquivoDI, DollarRateLine) {
  struct Caso {
    const char* texto;
    double taxa;
  } casos[] = {
      {"TAXA DOLAR: R$ 5,1234 DT: 01/02/2024", 5.1234},
      {"linha 1\r\nDOLAR R$ 4,9876 DT 10/05/2024\r\nDOLAR R$ 1,00 DT", 4.9876},
      {"Dolar americano R$ 5.25 DT 01/01/2024", 5.25},
      {"TAXA DÓLAR: R$ 1.234,5678 DT: 01/02/2024", 1234.5678},
      {"Taxa dolar: r$ 5,12 dt: 01/02", 0},  // "R$" and "DT" are looked up as written
      {"TAXA DOLAR: R$ abc DT: x\nDOLAR R$ 3,00 DT", 0},  // the search stops at the first line
      {"SEM TAXA", 0},
      {"", 0},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(TaxaDolarDI(c.texto), c.taxa) << c.texto;
}

// The digits carry implied decimals: two in the rate (00500 is 5) and seven in the unit price
// (10000000 is 1). With no addition around the goods, the first rate in the file goes to the first
// good, and the second good is left with 0.
TEST(ArquivoDI, FileWithoutAdditionsPairsRatesByPositionAndAirWayIsFour) {
  const ArquivoDI di = LeArquivoDI(
      "<d><numeroDI>1</numeroDI><dataRegistro>20240229</dataRegistro><viaTransporteNome>AÉREA</viaTransporteNome>"
      "<ipiAliquotaAdValorem>00500</ipiAliquotaAdValorem><condicaoVendaValorMoeda>100</condicaoVendaValorMoeda>"
      "<mercadoria><descricaoMercadoria>A</descricaoMercadoria><numeroSequencialItem>x</numeroSequencialItem>"
      "<quantidade>100000</quantidade><unidadeMedida>UN</unidadeMedida><valorUnitario>10000000</valorUnitario></mercadoria>"
      "<mercadoria><descricaoMercadoria>B</descricaoMercadoria><numeroSequencialItem>7</numeroSequencialItem>"
      "<quantidade>300000</quantidade><unidadeMedida>UN</unidadeMedida><valorUnitario>10000000</valorUnitario></mercadoria></d>");
  EXPECT_EQ(di.tipoTransporte, 4);
  ASSERT_EQ(di.mercadorias.size(), 2u);
  EXPECT_EQ(di.mercadorias[0].numeroSequencialItem, 1) << "no number: its position";
  EXPECT_EQ(di.mercadorias[1].numeroSequencialItem, 7);
  EXPECT_DOUBLE_EQ(di.mercadorias[0].ipi, 5);
  EXPECT_DOUBLE_EQ(di.mercadorias[1].ipi, 0) << "only the first good has a rate";
  EXPECT_DOUBLE_EQ(di.dolar, 0);
}

TEST(ArquivoDI, RefusesEntitiesAndValuesThatAreNoNumbers) {
  std::string comEntidade = Fixture();
  // A length of 0 makes this an insertion, placing the document type right before the root
  // element.
  comEntidade.replace(comEntidade.find("<ListaDeclaracoes>"), 0,
                      "<!DOCTYPE ListaDeclaracoes [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
  // 15 is the length of "PORTO DE SANTOS"; the field now holds a reference to the entity declared
  // above, and the file must be refused instead of having it expanded.
  comEntidade.replace(comEntidade.find("PORTO DE SANTOS"), 15, "&x;");
  EXPECT_THROW(LeArquivoDI(comEntidade), qv::core::AppError);
  std::string letras = Fixture();
  // The weight is a run of digits with five implied decimals, 1250000 for 12.5, so the same value
  // typed with a comma is not accepted.
  letras.replace(letras.find("000000001250000"), 15, "12,5");
  // A try block in place of EXPECT_THROW because the message is examined too; FAIL covers the case
  // where nothing is thrown.
  try {
    LeArquivoDI(letras);
    FAIL();
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(e.Mensagem().find("cargaPesoLiquido"), std::string::npos) << e.Mensagem();
  }
  EXPECT_THROW(LeArquivoDI("<d><numeroDI>1</numeroDI><dataRegistro>20241301</dataRegistro></d>"), qv::core::AppError);
  // The date is valid this time, which leaves the missing goods as the reason for the refusal.
  EXPECT_THROW(LeArquivoDI("<d><numeroDI>1</numeroDI><dataRegistro>20240101</dataRegistro></d>"), qv::core::AppError)
      << "no goods";
}

// The layout's numbers are fixed-width digit runs: leading zeros past the width still read, a value past what
// its field holds (the addition's number an int, the others 64 bits) is refused naming the field.
TEST(ArquivoDI, DigitRunsReadWithinTheirFieldsAndRefuseWhatOverflows) {
  // Each case swaps the fragment `de` for `para`. The limits are tried from both sides: 2147483647
  // is the largest int and reads even behind forty zeros, 2147483648 is one too many, and
  // 18446744073709551616 is 2 to the 64th, one past the largest unsigned 64-bit value.
  struct {
    const char* de;
    std::string para;
    const char* campo;  // nullptr: read
  } casos[] = {
      {"<numeroAdicao>001</numeroAdicao>", "<numeroAdicao>2147483648</numeroAdicao>", "numeroAdicao"},
      {"<numeroAdicao>001</numeroAdicao>", "<numeroAdicao>" + std::string(40, '9') + "</numeroAdicao>", "numeroAdicao"},
      {"<numeroAdicao>001</numeroAdicao>", "<numeroAdicao>" + std::string(40, '0') + "2147483647</numeroAdicao>", nullptr},
      {"00000000000300000000", std::string(400, '9'), "valorUnitario"},
      {"00000000000300000000", "18446744073709551616", "valorUnitario"},
      {"00000000000300000000", std::string(30, '0') + "300000000", nullptr},
      {"000000001250000", std::string(5000, '7'), "cargaPesoLiquido"},
  };
  for (const auto& c : casos) {
    std::string xml = Fixture();
    // Replaces the first occurrence alone, which is why the checks below look at the first good.
    xml.replace(xml.find(c.de), std::string(c.de).size(), c.para);
    if (!c.campo) {
      const ArquivoDI di = LeArquivoDI(xml);
      // One of the two readable cases changes the addition's number and the other the price, so
      // the expected number depends on the fragment replaced. The price is 30 in both: 300000000
      // with seven implied decimals.
      EXPECT_EQ(di.mercadorias[0].numeroAdicao, std::string(c.de).find("numeroAdicao") != std::string::npos ? 2147483647 : 1);
      EXPECT_DOUBLE_EQ(di.mercadorias[0].valorUnitario, 30) << c.para;
      continue;
    }
    try {
      LeArquivoDI(xml);
      // Unlike FAIL, this records the failure and lets the remaining cases run.
      ADD_FAILURE() << c.para;
    } catch (const qv::core::AppError& e) {
      EXPECT_NE(e.Mensagem().find(c.campo), std::string::npos) << e.Mensagem();
      EXPECT_NE(e.Mensagem().find("Arquivo DI inválido"), std::string::npos) << e.Mensagem();
    }
  }
}

}  // namespace
}  // namespace qv::nfe
