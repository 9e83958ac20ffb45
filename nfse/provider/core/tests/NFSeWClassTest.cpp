// The writer base: the forms of the service-list code and of rates, and the folding of a note's items into
// its totals and description, through the writer of the test provider.
#include "nfse/provider/core/NFSeWClass.h"

#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <gtest/gtest.h>

namespace nfsex_escritor_test {

using namespace nfse::provider;
using qv::data::Currency;

// The padded forms keep the digits, fill them to four on the left and put a point after the
// second: "702" becomes "0702", then "07.02". Extra digits are cut ("12345" gives "12.34"), and a
// text without digits gives "00.00". An empty code stays empty and does not turn into zeros.
TEST(EscritorBase, ServiceCodeForms) {
  struct Caso {
    const char* codigo;
    TFormatoItemListaServico formato;
    const char* esperado;
  } casos[] = {
      {"12345", filsComFormatacao, "12.34"},   {"abc", filsComFormatacao, "00.00"},
      {"1401", filsComFormatacao, "14.01"},    {"14.01", filsComFormatacao, "14.01"},
      {"702", filsComFormatacao, "07.02"},     {"14.01.01", filsComFormatacao, "14.01.01"},
      {"702", filsSemFormatacao, "0702"},      {"702", filsComFormatacaoSemZeroEsquerda, "7.02"},
      {"702", filsSemFormatacaoSemZeroEsquerda, "702"}, {"7-02x", filsNaoSeAplica, "7-02x"},
      {"", filsComFormatacao, ""},          {"", filsSemFormatacao, ""},
      {"", filsComFormatacaoSemZeroEsquerda, ""}, {"", filsSemFormatacaoSemZeroEsquerda, ""},
  };
  nfsex_base::ComponenteBase comp;
  auto& p = comp.Selecionar();
  TNFSe nota;
  nfsex_base::EscritorDeTeste w(p, nota);
  for (const auto& c : casos) EXPECT_EQ(w.AplicarFormatoItemServico(c.codigo, c.formato), c.esperado) << c.codigo;
  // With false as first argument a rate below 1 is taken as a fraction and multiplied by 100: 0.05
  // becomes 5. From 1 upwards it is taken as a percentage already, so 1 stays 1. With true the
  // fraction is kept.
  EXPECT_DOUBLE_EQ(TNFSeWClass::AjustarAliquota(false, 0.05), 5);
  EXPECT_DOUBLE_EQ(TNFSeWClass::AjustarAliquota(false, 5), 5);
  EXPECT_DOUBLE_EQ(TNFSeWClass::AjustarAliquota(true, 0.05), 0.05);
  EXPECT_DOUBLE_EQ(TNFSeWClass::AjustarAliquota(false, 1), 1);
}

TEST(EscritorBase, ParametersOfTheMunicipalityChooseTheForms) {
  nfsex_base::ComponenteBase comp;
  auto& p = comp.Selecionar();
  // The parameters go in before the writer is built, because its fields are checked right after
  // construction. Names are split by "|" and count as present even with nothing after the colon.
  // Both item-code parameters are given, and filsNaoSeAplica is the one that wins.
  p.ConfigGeral().Params().SetAsString("NaoFormatarItemServico:|FormatarItemServicoNaoSeAplica:|Aliquota2Casas:");
  TNFSe nota;
  nfsex_base::EscritorDeTeste w(p, nota);
  EXPECT_EQ(w.FormatoItemListaServico, filsNaoSeAplica);
  EXPECT_EQ(w.FormatoAliq, XmlBase::TTipoCampo::tcDe2);
  EXPECT_FALSE(w.DivAliq100);
  EXPECT_EQ(w.Opcoes().QuebraLinha, ";");
}

// The writer works on the note itself, not on a copy: items added after its construction are
// folded, and the results are read from nota.
TEST(EscritorBase, ItemsFoldIntoTotalsAndDescription) {
  nfsex_base::ComponenteBase comp;
  auto& p = comp.Selecionar();
  TNFSe nota;
  nfsex_base::EscritorDeTeste w(p, nota);
  w.FormatoDiscriminacao = fdConsolidado;
  w.ConsolidarItensServico();  // no items: the note stays as it was
  EXPECT_EQ(nota.Servico.Discriminacao, "");
  // The tax is a tenth of the total in whole numbers, and the unit value is half the total because
  // the quantity is 2.
  const auto item = [&](const char* d, int valor, const char* codigo, double aliq) {
    auto& i = nota.Servico.ItemServico.New();
    i.Descricao = d;
    i.ValorTotal = Currency::FromInt(valor);
    i.ValorISS = Currency::FromInt(valor / 10);
    i.ItemListaServico = codigo;
    i.Aliquota = aliq;
    i.Quantidade = 2;
    i.ValorUnitario = Currency::FromDouble(valor / 2.0);
  };
  item("a", 100, "01.01", 2);
  item("b", 50, "01.02", 5);
  w.ConsolidarItensServico();
  // Totals are sums over the items: 100 + 50 = 150, and tax 10 + 5 = 15.
  EXPECT_EQ(nota.Servico.Valores.ValorServicos, Currency::FromInt(150));
  EXPECT_EQ(nota.Servico.Valores.ValorIss, Currency::FromInt(15));
  // The line-break text, here ";", is put before each description, which is why the result starts
  // with one.
  EXPECT_EQ(nota.Servico.Discriminacao, ";a;b");
  // Code and rate cannot be added up; with these two items the note ends with those of the second.
  EXPECT_EQ(nota.Servico.ItemListaServico, "01.02");
  EXPECT_DOUBLE_EQ(nota.Servico.Valores.Aliquota, 5);

  w.FormatoDiscriminacao = fdTabulado;
  // Folding the same note again replaces the description instead of adding to it.
  w.ConsolidarItensServico();
  EXPECT_EQ(nota.Servico.Discriminacao,
            "{[[Descricao=a][ItemServico=01.01][Quantidade=2][ValorUnitario=50][ValorServico=100]"
            "[ValorBaseCalculo=0][Aliquota=2]][[Descricao=b][ItemServico=01.02][Quantidade=2][ValorUnitario=25]"
            "[ValorServico=50][ValorBaseCalculo=0][Aliquota=5]]}");
  // The JSON form carries four fields per item and writes whole numbers with a decimal, 50.0,
  // where the tabulated form writes 50.
  w.FormatoDiscriminacao = fdJson;
  w.ConsolidarItensServico();
  EXPECT_EQ(nota.Servico.Discriminacao,
            "{[{\"Descricao\":\"a\",\"ValorUnitario\":50.0,\"Quantidade\":2.0,\"ValorServico\":100.0},"
            "{\"Descricao\":\"b\",\"ValorUnitario\":25.0,\"Quantidade\":2.0,\"ValorServico\":50.0}]}");
}

TEST(EscritorBase, CpfOrCnpjElement) {
  nfsex_base::ComponenteBase comp;
  auto& p = comp.Selecionar();
  TNFSe nota;
  nfsex_base::EscritorDeTeste w(p, nota);
  // Punctuation is removed first; then the number of digits picks the element, 11 for Cpf and 14
  // for Cnpj.
  EXPECT_EQ(w.EscreverCpfCnpj("123.456.789-09")->OuterXml(), "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>");
  EXPECT_EQ(w.EscreverCpfCnpj("11222333000181")->OuterXml(), "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>");
  // The base class has no document of its own, so GerarXml called on it raises; a provider's
  // writer has to override it.
  EXPECT_THROW(TNFSeWClass(p, nota).GerarXml(), dfe::EDFeException);
}

}  // namespace nfsex_escritor_test
