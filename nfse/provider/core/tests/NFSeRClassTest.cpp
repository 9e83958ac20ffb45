// The reader base: codes read back into their forms, the item lists packed into the service description,
// the service table and the note's link, through the reader of the test provider.
#include "nfse/provider/core/NFSeRClass.h"

#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <gtest/gtest.h>

namespace nfsex_leitor_test {

using namespace nfse::provider;
using qv::data::Currency;

TEST(LeitorBase, CodesReadBack) {
  // The last two digits are the subitem and the rest is padded to two: "101" gives 01.01. With one
  // or two digits the subitem is missing and becomes 01, so "7" gives 07.01. A code with three
  // parts passes unchanged.
  struct Caso {
    const char* lido;
    const char* esperado;
  } itens[] = {{"1.05", "01.05"}, {"101", "01.01"}, {"1401", "14.01"}, {"7", "07.01"}, {"14", "14.01"},
               {"", "00.01"},     {"14.01.01", "14.01.01"}};
  for (const auto& c : itens) EXPECT_EQ(TNFSeRClass::FormatarCodigoItemLido(c.lido), c.esperado) << c.lido;
  // The first two digits stay in front and the rest is padded to five: 35 + 00123. Seven digits
  // are already complete.
  EXPECT_EQ(TNFSeRClass::CompletarCodigoMunicipio("35123"), "3500123");
  EXPECT_EQ(TNFSeRClass::CompletarCodigoMunicipio("3550308"), "3550308");
  // A rate read as a fraction is turned into a percentage, 0.05 to 5.
  EXPECT_DOUBLE_EQ(TNFSeRClass::AjustarAliquota(0.05), 5);
  EXPECT_TRUE(TNFSeRClass::TemInfNfse("<ns2:Nfse><ns2:InfNfse>1</ns2:InfNfse></ns2:Nfse>"));
  EXPECT_FALSE(TNFSeRClass::TemInfNfse("<Rps><InfRps/></Rps>"));
}

TEST(LeitorBase, ItemsPackedInTheDescription) {
  nfsex_base::ComponenteBase comp;
  auto& p = comp.Selecionar();
  TNFSe nota;
  nfsex_base::LeitorDeTeste r(p, nota);
  // Without the outer braces this is ordinary description text: no item is created and
  // DetalharServico stays off. The same text inside braces yields one item and turns the setting
  // on.
  r.ExtrairItensDaDiscriminacao("[Descricao=Corte][ValorServico=10.5]");
  EXPECT_EQ(nota.Servico.ItemServico.Count(), 0);
  EXPECT_FALSE(p.ConfigGeral().DetalharServico);

  r.ExtrairItensDaDiscriminacao("{[Descricao=Corte][ValorServico=10.5]}");
  ASSERT_EQ(nota.Servico.ItemServico.Count(), 1);
  EXPECT_EQ(nota.Servico.ItemServico[0].Descricao, "Corte");
  EXPECT_EQ(nota.Servico.ItemServico[0].ValorTotal, Currency::FromDouble(10.5));
  EXPECT_TRUE(p.ConfigGeral().DetalharServico);

  // The writer's JSON form reads back item by item.
  nota.Servico.ItemServico.Clear();
  r.ExtrairItensDaDiscriminacao(
      "{[{\"Descricao\":\"a\",\"ValorUnitario\":50.0,\"Quantidade\":2.0,\"ValorTotal\":100.0},{\"Descricao\":\"b\"}]}");
  ASSERT_EQ(nota.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(nota.Servico.ItemServico[0].ValorTotal, Currency::FromInt(100));
  EXPECT_DOUBLE_EQ(nota.Servico.ItemServico[0].Quantidade, 2);
  // The second item carries only a description, so its total stays at zero and does not take over
  // the 100 of the first.
  EXPECT_EQ(nota.Servico.ItemServico[1].ValorTotal, Currency{});
  EXPECT_ANY_THROW(r.ExtrairItensDaDiscriminacao("{[\"x\": 1]}"));
}

TEST(LeitorBase, ServiceTableAndLink) {
  nfsex_base::ComponenteBase comp;
  auto& p = comp.Selecionar();
  TNFSe nota;
  nfsex_base::LeitorDeTeste r(p, nota);
  r.CarregarTabelaServicos(true);
  EXPECT_FALSE(r.DescricaoDoItemServico("01.01").empty());
  EXPECT_EQ(r.DescricaoDoItemServico("99.99"), "");
  // The lines have to be set before the table is loaded again. The section name has no dot, yet
  // the lookup by "01.01" finds it.
  r.SetParamsTab({"[0101]", "Descricao=Da instalacao"});
  r.CarregarTabelaServicos(false);
  EXPECT_EQ(r.DescricaoDoItemServico("01.01"), "Da instalacao");

  // The scheme is recognised in any letter case. The link ends at the first blank and keeps its
  // original capitals.
  nota.OutrasInformacoes = "Veja HTTP://Nota.Exemplo/1?x=2 para conferir";
  r.LerCampoLink();
  EXPECT_EQ(nota.Link, "HTTP://Nota.Exemplo/1?x=2");
  // The base class cannot read a note by itself, so a reader has to override LerXml.
  EXPECT_THROW(TNFSeRClass(p, nota).LerXml(), dfe::EDFeException);
}

}  // namespace nfsex_leitor_test
