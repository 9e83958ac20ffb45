// The INI text form of a provider note through the test provider's codes: a rich note survives the round
// trip byte for byte; the reader's edge cases, its two refusals of the argument, and the limits of the
// numbered sections, which leave the note as it was.
#include "nfse/provider/core/NotasFiscais.h"

#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace nfsex_ini_test {

using namespace nfse::provider;
using qv::data::Currency;

void NotaRica(TNFSe& n) {
  n.Numero = "1001";
  n.IdentificacaoRps.Numero = "55";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDate(2026, 3, 15);
  n.Competencia = dfe::EncodeDate(2026, 3, 1);
  n.OutrasInformacoes = "Obra da escola";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.RazaoSocial = "Prestadora Ltda";
  n.Prestador.Endereco.UF = "ES";
  n.Prestador.Endereco.CodigoMunicipio = "3205002";
  n.Tomador.IdentificacaoTomador.Nif = "DE123";
  n.Tomador.RazaoSocial = "Kunde GmbH";
  n.Tomador.Endereco.CodigoPais = 23;
  n.Tomador.Endereco.xPais = "Alemanha";
  n.Tomador.TomadorExterior = snSim;
  n.Intermediario.Identificacao.CpfCnpj = "12345678909";
  n.Intermediario.RazaoSocial = "Corretor";
  n.Intermediario.Endereco.Endereco = "Rua B";
  n.Intermediario.Endereco.CEP = "29000000";
  n.ConstrucaoCivil.CodigoObra = "OB-7";
  n.ConstrucaoCivil.Art = "ART1";
  n.ConstrucaoCivil.Endereco.CEP = "29100000";
  n.Servico.ItemListaServico = "07.02";
  n.Servico.Discriminacao = "Construção; etapa 1";
  for (int i = 1; i <= 3; ++i) {
    auto& it = n.Servico.ItemServico.New();
    it.Descricao = "Item " + std::to_string(i);
    it.Quantidade = 1.5 * i;
    it.ValorUnitario = Currency::FromDouble(10.25 * i);
    it.ValorTotal = Currency::FromDouble(15.375 * i * i);
    it.Aliquota = 2.5;
  }
  n.Servico.Valores.ValorServicos = Currency::FromDouble(1234.56);
  n.Servico.Valores.ValorIss = Currency::FromDouble(30.86);
  n.Servico.Valores.Aliquota = 2.5;
  for (int i = 1; i <= 2; ++i) {
    auto& d = n.Servico.Valores.DocDeducao.New();
    d.nDoc = "D" + std::to_string(i);
    d.dtEmiDoc = dfe::EncodeDate(2026, 2, i);
    d.vDeducaoReducao = Currency::FromInt(10 * i);
    d.fornec.Identificacao.CpfCnpj = "9988877700010" + std::to_string(i);
    d.fornec.Endereco.UF = "RJ";
  }
  n.CondicaoPagamento.QtdParcela = 2;
  n.CondicaoPagamento.Condicao = cpAPrazo;
  for (int i = 1; i <= 2; ++i) {
    auto& p = n.CondicaoPagamento.Parcelas.New();
    p.Parcela = std::to_string(i);
    p.DataVencimento = dfe::EncodeDate(2026, 4 + i, 10);
    p.Valor = Currency::FromDouble(617.28);
  }
}

class FormaIni : public ::testing::Test {
 public:
  void SetUp() override { comp.Selecionar(); }
  TNotaFiscal& Nova() { return comp.NotasFiscais().New(); }
  nfsex_base::ComponenteBase comp;
};

TEST_F(FormaIni, RichNoteSurvivesTheRoundTripByteForByte) {
  auto& a = Nova();
  NotaRica(a.NFSe());
  const std::string texto = a.GerarNFSeIni();
  auto& b = Nova();
  ASSERT_TRUE(b.LerArqIni(texto));
  EXPECT_EQ(b.GerarNFSeIni(), texto);
  EXPECT_EQ(b.NFSe().Servico.ItemServico.Count(), 3);
  EXPECT_EQ(b.NFSe().Servico.Valores.DocDeducao[1].fornec.Identificacao.CpfCnpj, "99888777000102");
  EXPECT_EQ(b.NFSe().CondicaoPagamento.Parcelas[1].DataVencimento, dfe::EncodeDate(2026, 6, 10));
  EXPECT_EQ(b.NFSe().Servico.Valores.ValorServicos, Currency::FromDouble(1234.56));
  EXPECT_EQ(b.NFSe().Servico.Discriminacao, "Construção; etapa 1");
  EXPECT_EQ(b.NFSe().Prestador.cUF, 32);
  EXPECT_NE(texto.find("[Intermediario]\r\nCNPJCPF=12345678909\r\n"), std::string::npos);
  EXPECT_NE(texto.find("Logradouro=Rua B"), std::string::npos);
  EXPECT_NE(texto.find("[DocumentosDeducoes002]\r\n"), std::string::npos);
  EXPECT_LT(texto.find("[DocumentosDeducoes001]"), texto.find("[DocumentosDeducoesFornecedor001]"));
  EXPECT_LT(texto.find("[DocumentosDeducoesFornecedor001]"), texto.find("[DocumentosDeducoes002]"));
  EXPECT_NE(texto.find("TipoTributacaoRps="), std::string::npos);
  EXPECT_NE(texto.find("ValorDeducoes=0\r\nValorIss=0\r\nAliquota=2,5"), std::string::npos)
      << "the item's ISS key as the writer names it";
  EXPECT_NE(texto.find("ValorServicos=1234,56\r\n"), std::string::npos);
  EXPECT_NE(texto.find("DataEmissao=15/03/2026\r\n"), std::string::npos);
  EXPECT_EQ(texto.find("\r\n\r\n"), std::string::npos);
  EXPECT_TRUE(texto.ends_with("Valor=617,28\r\n"));
}

TEST_F(FormaIni, ReaderEdgeCases) {
  auto& n = Nova();
  n.NFSe().Servico.Valores.AliquotaInss = 3;
  ASSERT_TRUE(n.LerArqIni("[Itens001]\nDescricao=Um\nValorTotal=1.234,56\n[Itens003]\nDescricao=Tres\n"
                          "[prestador]\nuf=RJ\n[Valores]\nValorServicos=1234.56\nValorIss=abc\n"
                          "[Parcelas01]\nParcela=1\n[DocumentosDeducoes001]\nnDoc=1\n[DocumentosDeducoes003]\nnDoc=3\n"));
  const auto& m = n.NFSe();
  ASSERT_EQ(m.Servico.ItemServico.Count(), 1);
  EXPECT_EQ(m.Servico.ItemServico[0].ValorTotal, Currency::FromDouble(1234.56));
  EXPECT_EQ(m.Servico.Valores.ValorServicos, Currency::FromDouble(1234.56));
  EXPECT_EQ(m.Servico.Valores.ValorIss, Currency{});
  EXPECT_EQ(m.Prestador.cUF, 33);
  EXPECT_EQ(m.Prestador.Endereco.UF, "RJ");
  EXPECT_EQ(m.CondicaoPagamento.Parcelas.Count(), 1) << "read without the payment section";
  EXPECT_EQ(m.Servico.Valores.DocDeducao.Count(), 1);
  // Written back: no instalments without QtdParcela, and the rates the writer does not know are gone.
  const std::string texto = n.GerarNFSeIni();
  EXPECT_EQ(texto.find("[Parcelas01]"), std::string::npos);
  EXPECT_EQ(texto.find("[Intermediario]"), std::string::npos);
  auto& volta = Nova();
  volta.LerArqIni(texto);
  EXPECT_DOUBLE_EQ(volta.NFSe().Servico.Valores.AliquotaInss, 0);

  auto& s = Nova();
  s.NFSe().Servico.Discriminacao = "antes";
  s.LerArqIni("[IdentificacaoNFSe]\nNumero=12\n[Prestador]\nRazaoSocial=X\n[Itens001]\nDescricao=FIM\n");
  EXPECT_EQ(s.NFSe().Numero, "12");
  EXPECT_GE(s.NFSe().cNFSe, 0);
  EXPECT_LT(s.NFSe().cNFSe, 100000000);
  EXPECT_NE(s.NFSe().cNFSe, 12);
  EXPECT_EQ(s.NFSe().Servico.Discriminacao, "antes");
  EXPECT_EQ(s.NFSe().Prestador.cUF, 35) << "no UF: São Paulo's code";
  EXPECT_EQ(s.NFSe().Servico.ItemServico.Count(), 0);
  // The verification code is written, never read back.
  s.NFSe().CodigoVerificacao = "AB12";
  EXPECT_NE(s.GerarNFSeIni().find("NumeroLote=\r\nCodigoVerificacao=AB12\r\n"), std::string::npos);
  // An intermediary without CPF/CNPJ is not written, whatever else it holds.
  s.NFSe().Intermediario.RazaoSocial = "Sem documento";
  EXPECT_EQ(s.GerarNFSeIni().find("[Intermediario]"), std::string::npos);

  // Present and empty is the empty text; absent is the default.
  auto& t = Nova();
  t.LerArqIni("[IdentificacaoRps]\nTipo=\nSerie=\n");
  EXPECT_EQ(t.NFSe().IdentificacaoRps.Serie, "");
  EXPECT_EQ(t.NFSe().IdentificacaoRps.Numero, "0");
}

TEST_F(FormaIni, ArgumentRefusalsAndMissingProvider) {
  auto& n = Nova();
  EXPECT_EQ(ssltest::Mensagem([&] { n.LerArqIni(""); }), "Texto INI informado não é válido.");
  EXPECT_EQ(ssltest::Mensagem([&] { n.LerArqIni("<Rps>x</Rps>"); }), "Texto INI informado não é válido.");
  EXPECT_EQ(ssltest::Mensagem([&] { n.LerArqIni("/nao/existe.ini"); }), "Arquivo: /nao/existe.ini não encontrado.");
  TMotorNFSeX semProvedor;
  auto& m = semProvedor.NotasFiscais().New();
  EXPECT_EQ(ssltest::Mensagem([&] { m.LerArqIni("[A]\nb=1\n"); }), "Nenhum provedor selecionado");
  EXPECT_EQ(ssltest::Mensagem([&] { m.GerarNFSeIni(); }), "Nenhum provedor selecionado");
  EXPECT_EQ(comp.NotasFiscais().GerarIni(), comp.NotasFiscais()[0].GerarNFSeIni());
}

TEST_F(FormaIni, NumberedSectionsBeyondTheirWidthAreRefused) {
  std::string texto = "[IdentificacaoNFSe]\nNumero=9\n";
  for (int i = 1; i <= 1000; ++i) texto += "[Itens" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") +
                                           std::to_string(i) + "]\nDescricao=I" + std::to_string(i) + "\n";
  auto& n = Nova();
  n.NFSe().Numero = "antes";
  EXPECT_EQ(ssltest::Mensagem([&] { n.LerArqIni(texto); }),
            "Seção Itens1000 recusada: a nota admite no máximo 999 itens.");
  EXPECT_EQ(n.NFSe().Numero, "antes");
  EXPECT_EQ(n.NFSe().Servico.ItemServico.Count(), 0);
  const auto antes = comp.NotasFiscais().Count();
  EXPECT_THROW(comp.NotasFiscais().LoadFromIni(texto), ENFSeException);
  EXPECT_EQ(comp.NotasFiscais().Count(), antes);

  auto& m = Nova();
  for (int i = 0; i < 1000; ++i) m.NFSe().Servico.ItemServico.New().Descricao = "x";
  EXPECT_EQ(ssltest::Mensagem([&] { m.GerarNFSeIni(); }),
            "Seção Itens1000 recusada: a nota admite no máximo 999 itens.");
  auto& p = Nova();
  p.NFSe().CondicaoPagamento.QtdParcela = 100;
  for (int i = 0; i < 100; ++i) p.NFSe().CondicaoPagamento.Parcelas.New().Parcela = "1";
  EXPECT_EQ(ssltest::Mensagem([&] { p.GerarNFSeIni(); }),
            "Seção Parcelas100 recusada: a nota admite no máximo 99 parcelas.");
}

}  // namespace nfsex_ini_test
