// The Elotech note reader, which no provider reaches through the frame: read directly from the shared
// sample, and its defaults on a note with no sub-groups.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_elotech_test {

using namespace nfse::classic;
using classic_leitor_test::Amostra;
using classic_leitor_test::Leitura;

namespace {

// The parse result is dereferenced without a check, so pass only literals that are valid amounts.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Stands in for the frame: the same text serves as both whole file and current group, and the
// provider is set by hand because nothing detects it here. The result is the reader's own, and
// values a test puts in l.nfse beforehand are still there when the reading starts.
bool LerElotech(Leitura& l, const std::string& texto) {
  l.leitor->Leitor.Arquivo = texto;
  l.leitor->Provedor = proElotech;
  l.leitor->Leitor.Grupo = texto;
  return l.leitor->LerNFSe_Elotech();
}

}  // namespace

TEST(ElotechLeitura, NotaDaAmostraComum) {
  EXPECT_NE(Tracos(proElotech).layout, loElotech) << "the provider's notes go through the ABRASF v2 reader";
  Leitura l;
  ASSERT_TRUE(LerElotech(l, Amostra("elotech-nfse.xml")));
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(n.Numero, "2024000123");
  EXPECT_EQ(n.CodigoVerificacao, "EL0T-3CH1");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDate(2024, 5, 10));
  // A cancelled note shows in two fields, Status and Cancelada, and both must agree.
  EXPECT_EQ(n.Status, srCancelado);
  EXPECT_EQ(n.Cancelada, snSim);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "R-41");
  EXPECT_EQ(n.InfID.ID, "41U");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "RUA B");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Maringa");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda") << "the taker group's name replaces the header's";
  EXPECT_EQ(n.Tomador.Endereco.Endereco, "RUA A");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "4115200");
  EXPECT_EQ(n.Tomador.Contato.Telefone, "4455556666");
  EXPECT_FALSE(n.Servico.xItemListaServico.empty());
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.IssRetido, stNormal);
  EXPECT_EQ(v.ValorServicos, C("1000.00"));
  EXPECT_EQ(v.ValorIss, C("30.00"));
  // Two separate net values: this one is 61.50 below the services' 1000.00, while the one in
  // ValoresNfse stays at the full amount.
  EXPECT_EQ(v.ValorLiquidoNfse, C("938.50"));
  EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, C("1000.00"));
  // The rate is held as a percentage, not a fraction: 3 on 1000.00 gives the ISS of 30.00.
  EXPECT_DOUBLE_EQ(v.Aliquota, 3);
}

TEST(ElotechLeitura, NotaSemSubgruposEIdJaDado) {
  Leitura l;
  // Set before the read to show what it leaves alone: the XML has no note number, and an ID
  // already given stays even though NumeroRPS is 5.
  l.nfse->Numero = "antes";
  l.nfse->InfID.ID = "dado";
  ASSERT_TRUE(LerElotech(l, "<NFe><ValorServicos>10.00</ValorServicos><OpcaoSimples>1</OpcaoSimples>"
                            "<ChaveRPS><NumeroRPS>5</NumeroRPS></ChaveRPS></NFe>"));
  EXPECT_EQ(l.nfse->Numero, "antes");
  EXPECT_EQ(l.nfse->InfID.ID, "dado");
  EXPECT_EQ(l.nfse->Servico.Valores.IssRetido, stRetencao) << "a missing flag is a retention";
  EXPECT_EQ(l.nfse->OptanteSimplesNacional, snSim);
  // The XML gives no net value, so with nothing to deduct it equals ValorServicos.
  EXPECT_EQ(l.nfse->Servico.Valores.ValorLiquidoNfse, C("10.00"));

  // Each case gets a fresh Leitura, so the zero date cannot be hidden by an earlier read.
  Leitura semNota;
  EXPECT_FALSE(LerElotech(semNota, "<Nota/>"));
  EXPECT_DOUBLE_EQ(semNota.nfse->dhRecebimento, 0);
  // One stray character after the date makes the whole read throw instead of falling back to a
  // default.
  Leitura dataRuim;
  EXPECT_THROW(LerElotech(dataRuim, "<NFe><DataEmissao>10/05/2024x</DataEmissao></NFe>"), std::exception);
}

}  // namespace classic_elotech_test
