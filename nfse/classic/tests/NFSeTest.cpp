#include "nfse/classic/NFSe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace classic_nfse_test {

using namespace nfse::classic;

TEST(TNFSeClassico, NotaNovaComOsPadroesDoModelo) {
  const TNFSe n;
  EXPECT_EQ(n.NaturezaOperacao, no1);
  EXPECT_EQ(n.ModeloNFSe, "55");
  EXPECT_EQ(n.Cancelada, snNao);
  EXPECT_EQ(n.EmpreitadaGlobal, EgOutros);
  EXPECT_EQ(n.Status, srNormal);
  EXPECT_EQ(n.Producao, snSim);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.IncentivadorCultural, snNao);
  EXPECT_EQ(n.DeducaoMateriais, snSim);
  EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(n.RpsSubstituido.Tipo, trRPS);
  EXPECT_TRUE(n.IdentificacaoRps.Numero.empty());
  EXPECT_EQ(n.NfseCancelamento.DataHora, 0);
  EXPECT_EQ(n.Tomador.AtualizaTomador, snSim);
  EXPECT_EQ(n.Tomador.TomadorExterior, snSim);
  EXPECT_EQ(n.IntermediarioServico.IssRetido, stRetencao);
  EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(n.Servico.ExigibilidadeISS, exiExigivel);
  EXPECT_EQ(n.Servico.ResponsavelRetencao, ptTomador);
  EXPECT_EQ(n.Servico.Operacao, toSemDeducao);
  EXPECT_EQ(n.Servico.Tributacao, ttIsentaISS);
  EXPECT_EQ(n.Servico.Valores.ValorServicos, 0);
  for (int c : {n.Servico.ItemServico.Count(), n.Servico.Deducao.Count(), n.CondicaoPagamento.Parcelas.Count(),
                n.email.Count(), n.Despesa.Count(), n.AssinaComChaveParams.Count(), n.Quartos.Count()})
    EXPECT_EQ(c, 0);
  // Money is the fixed-point type.
  static_assert(std::is_same_v<decltype(n.Servico.Valores.ValorLiquidoNfse), qv::data::Currency>);
  static_assert(std::is_same_v<decltype(n.Servico.Valores.Aliquota), double>);
}

TEST(TNFSeClassico, ListasCriamItensComPadroesEProtegemOsLimites) {
  TNFSe n;
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  EXPECT_EQ(i.Unidade, "UN");
  EXPECT_EQ(i.Tributavel, snSim);
  EXPECT_EQ(i.Quantidade, 0);
  EXPECT_EQ(i.TipoUnidade, tuHora);
  i.Descricao = "primeiro";
  n.Servico.ItemServico.Add().Descricao = "segundo";
  EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico.Items(1).Descricao, "segundo");
  EXPECT_THROW(n.Servico.ItemServico.Items(2), std::out_of_range);
  EXPECT_THROW(n.Servico.ItemServico.Items(-1), std::out_of_range);

  TItemServicoCollectionItem outro;
  outro.Descricao = "trocado";
  n.Servico.ItemServico.SetItems(0, outro);
  EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, "trocado");
  EXPECT_THROW(n.Servico.ItemServico.SetItems(2, outro), std::out_of_range);

  EXPECT_EQ(n.Servico.Deducao.New().DeducaoPor, dpNenhum);
  EXPECT_EQ(n.Quartos.New().QtdDiarias, 0);
  EXPECT_EQ(n.Quartos.Count(), 1);
  n.CondicaoPagamento.Parcelas.New();
  n.CondicaoPagamento.Parcelas.Clear();
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 0);

  // A copy of a note owns copies of its items, never the same ones.
  TNFSe copia = n;
  copia.Servico.ItemServico.Items(0).Descricao = "na copia";
  EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, "trocado");
}

}  // namespace classic_nfse_test
