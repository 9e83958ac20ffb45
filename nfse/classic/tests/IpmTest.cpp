// The IPM system's note reader, on the municipal sample both engines share and on the fallbacks and
// codes of its fields.

#include "fiscal/engine/DFeDateTime.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_ipm_test {

using namespace nfse::classic;
using classic_leitor_test::Amostra;
using classic_leitor_test::Ler;

namespace {

Currency C(const char* texto) { return *Currency::Parse(texto); }

}  // namespace

TEST(IpmLeitura, NotaDaAmostraComum) {
  auto l = Ler(Amostra("ipm-nfse.xml"), proIPM);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(l.leitor->VersaoXML, "1");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "41");
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2024, 5, 9, 8, 15, 0));
  // An empty "numero": the note's number, series and date come from the fallback fields.
  EXPECT_EQ(n.Numero, "123");
  EXPECT_EQ(n.SeriePrestacao, "1");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  EXPECT_EQ(n.CodigoVerificacao, "IPM-AUT-77");
  EXPECT_EQ(n.Status, srNormal) << "only an upper-case C cancels";
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "01222333000181");
  EXPECT_EQ(n.Prestador.Cnpj, "1222333000181");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "00345678909");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Joao da Silva");
  EXPECT_EQ(n.Tomador.Contato.Telefone, "4733334444");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  const auto& a = n.Servico.ItemServico.Items(0);
  const auto& b = n.Servico.ItemServico.Items(1);
  EXPECT_EQ(a.ItemListaServico, "0702");
  EXPECT_EQ(b.ItemListaServico, "1401");
  EXPECT_EQ(a.TipoUnidade, tuQtde);
  EXPECT_EQ(b.TipoUnidade, tuHora);
  EXPECT_EQ(b.Quantidade, C("2.5"));
  EXPECT_EQ(a.ValorIss, C("2.00"));
  EXPECT_EQ(b.ValorIss, C("2.50"));
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.BaseCalculo, C("150.00"));
  EXPECT_EQ(v.ValorIss, C("4.50"));
  EXPECT_EQ(v.ValorIssRetido, C("2.50"));
  EXPECT_EQ(v.ValorLiquidoNfse, C("142.02")) << "worked out before the lines' withheld ISS";
  EXPECT_EQ(v.IssRetido, stRetencao) << "the last line's code";
  EXPECT_EQ(n.Servico.CodigoMunicipio, "8179");
  EXPECT_EQ(n.NaturezaOperacao, no2) << "the last line is taxed outside the provider's municipality";
}

TEST(IpmLeitura, NumeroCanceladaCnpjEItensVazios) {
  auto l = Ler("<nfse><nf><numero>9</numero><numero_nfse>123</numero_nfse><data_nfse>10/05/2024</data_nfse>"
               "<situacao>C</situacao></nf><tomador><tipo>J</tipo><cpfcnpj>123</cpfcnpj></tomador>"
               "<itens></itens></nfse>",
               proIPM);
  ASSERT_TRUE(l.lido);
  EXPECT_EQ(l.nfse->Numero, "9");
  EXPECT_DOUBLE_EQ(l.nfse->DataEmissao, 0) << "with a number the fallback date is not read";
  EXPECT_EQ(l.nfse->Status, srCancelado);
  EXPECT_EQ(l.nfse->Cancelada, snSim);
  EXPECT_EQ(l.nfse->Tomador.IdentificacaoTomador.CpfCnpj, "00000000000123");
  EXPECT_EQ(l.nfse->Servico.ItemServico.Count(), 0);
  EXPECT_EQ(l.nfse->Servico.Valores.ValorIss, Currency());

  TNFSe nota;
  nota.Numero = "antes";
  TNFSeR leitor(nota);
  leitor.Leitor.Arquivo = "<outro/>";
  EXPECT_TRUE(leitor.LerNFSe_IPM());
  EXPECT_EQ(nota.Numero, "antes");
  EXPECT_EQ(leitor.VersaoXML, "1");
}

}  // namespace classic_ipm_test
