// The ABRASF v1 reader: a returned NFS-e in either wrapping, an RPS, the documents and amounts it completes,
// the cancellation dates it falls back to, and the texts it refuses.
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"

#include "engines/core/DFeException.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"

#include <gtest/gtest.h>

namespace {

using namespace abrasf2_teste;

// Reads xml into n and returns the kind of document recognised. Exceptions pass through to the
// caller, which the refused texts below rely on.
TtpXML Ler(Ambiente& a, const std::string& xml, TNFSe& n) {
  TNFSeR_ABRASFv1 r(*a.prov, n);
  r.Arquivo = xml;
  r.LerXml();
  return r.tpXML;
}

// Builds a returned note around three pieces of markup, inserted as they are, so they must be well
// formed. The provider and taker elements are present even when their content is empty. LinkPdf is
// escaped twice on purpose: the parser undoes one level and the reader has to undo the other.
std::string InfNfse(const std::string& valores, const std::string& prestador = {}, const std::string& tomador = {}) {
  return "<Nfse><InfNfse Id=\"N9\"><Numero>9</Numero><CodigoVerificacao>ABC</CodigoVerificacao>"
         "<DataEmissao>2026-01-05T10:30:00</DataEmissao><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie>"
         "<Tipo>1</Tipo></IdentificacaoRps><OptanteSimplesNacional>1</OptanteSimplesNacional>"
         "<OutrasInformacoes>um|dois</OutrasInformacoes><LinkPdf>https://x/?a=1&amp;amp;b=2</LinkPdf>"
         "<Servico><Valores>" + valores + "</Valores><ItemListaServico>105</ItemListaServico>"
         "<Discriminacao>A|B</Discriminacao><CodigoMunicipio>3163201</CodigoMunicipio></Servico>"
         "<PrestadorServico>" + prestador + "</PrestadorServico><TomadorServico>" + tomador +
         "</TomadorServico></InfNfse></Nfse>";
}

// The extra tcCompNfse level must make no difference, so both texts go through the same
// expectations.
TEST(LeitorAbrasf1, ReturnedNoteInEitherWrappingReadsTheSame) {
  const std::string inf =
      InfNfse("<ValorServicos>1000</ValorServicos><ValorIss>50</ValorIss><Aliquota>0.05</Aliquota>"
              "<IssRetido>1</IssRetido>",
              "<IdentificacaoPrestador><Cnpj>1222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
              "</IdentificacaoPrestador><RazaoSocial>A &amp;amp; B</RazaoSocial><Endereco><EnderecoDescricao>Rua A"
              "</EnderecoDescricao><Cidade>3163201</Cidade><Estado>MG</Estado><CodigoPais>1058</CodigoPais>"
              "</Endereco>",
              "<IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></IdentificacaoTomador>");
  for (const std::string& xml : {"<CompNfse>" + inf + "</CompNfse>",
                                 "<CompNfse><tcCompNfse>" + inf + "</tcCompNfse></CompNfse>"}) {
    // The note is new in each round; otherwise values from the first wrapping could hide something
    // not read in the second.
    Ambiente a;
    TNFSe n;
    EXPECT_EQ(Ler(a, xml, n), txmlNFSe);
    EXPECT_EQ(n.infNFSe.ID, "N9");
    EXPECT_EQ(n.Numero, "9");
    EXPECT_EQ(n.CodigoVerificacao, "ABC");
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(n.OptanteSimplesNacional, snSim);
    EXPECT_EQ(n.OutrasInformacoes, "um\r\ndois");
    EXPECT_EQ(n.Servico.Discriminacao, "A\r\nB");
    // Parsing turns the doubly escaped text into a single &amp;, and the reader's own decoding
    // leaves the plain ampersand.
    EXPECT_EQ(n.Link, "https://x/?a=1&b=2");
    // The item arrives as 105 and is brought to the four-digit form 01.05.
    EXPECT_EQ(n.Servico.ItemListaServico, "01.05");
    const auto& v = n.Servico.Valores;
    // A rate of 0.05 is taken as a fraction and becomes 5 percent; the next test shows that a
    // stated 5 stays 5.
    EXPECT_DOUBLE_EQ(v.Aliquota, 5);
    EXPECT_EQ(v.IssRetido, stRetencao);
    // The text says the ISS is retained but gives no retained amount, so the reader takes
    // ValorIss, 50. The net, also absent, becomes 1000 - 50 = 950.
    EXPECT_EQ(v.ValorIssRetido, Currency::FromInt(50));
    EXPECT_EQ(v.ValorLiquidoNfse, Currency::FromInt(950));
    // 13 digits get their leading zero; a CPF stays as read.
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "01222333000181");
    EXPECT_EQ(n.Prestador.RazaoSocial, "A & B");
    // The address uses the alternative names EnderecoDescricao, Cidade and Estado, which must land
    // in the usual fields.
    EXPECT_EQ(n.Prestador.Endereco.Endereco, "Rua A");
    EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, "3163201");
    EXPECT_EQ(n.Prestador.Endereco.UF, "MG");
    EXPECT_EQ(n.Prestador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
  }
}

// Covers the amounts filled in by the reader: the retained ISS comes from ValorIss only when
// IssRetido is 1, and the net is computed when missing or when the stated one is above the
// computed one.
TEST(LeitorAbrasf1, AmountsTheReaderCompletes) {
  struct Caso {
    const char* nome;
    const char* valores;
    // Whole currency units, turned into Currency by FromInt. With PIS of 10 the computed net is
    // 1000 - 10 = 990, so a stated 1000 gives way, while a stated 900 is lower and stays.
    int issRetido, liquido;
  } casos[] = {
      {"retained, no retained amount", "<ValorServicos>1000</ValorServicos><ValorIss>50</ValorIss><IssRetido>1</IssRetido>", 50, 950},
      {"not retained", "<ValorServicos>1000</ValorServicos><ValorIss>50</ValorIss><IssRetido>2</IssRetido>", 0, 1000},
      {"a lower stated net stays", "<ValorServicos>1000</ValorServicos><ValorLiquidoNfse>900</ValorLiquidoNfse>"
       "<IssRetido>2</IssRetido>", 0, 900},
      {"a higher stated net is replaced", "<ValorServicos>1000</ValorServicos><ValorPis>10</ValorPis>"
       "<ValorLiquidoNfse>1000</ValorLiquidoNfse><IssRetido>2</IssRetido>", 0, 990},
  };
  for (const auto& c : casos) {
    Ambiente a;
    TNFSe n;
    Ler(a, "<CompNfse>" + InfNfse(c.valores) + "</CompNfse>", n);
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency::FromInt(c.issRetido)) << c.nome;
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(c.liquido)) << c.nome;
  }
  Ambiente a;
  TNFSe n;
  // The CNPJ sits directly under the provider here, without IdentificacaoPrestador, and has 15
  // digits; only the first 14 are kept.
  Ler(a, "<CompNfse>" + InfNfse("<Aliquota>5</Aliquota>", "<Cnpj>112223330001810</Cnpj>") + "</CompNfse>", n);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
}

// DataHora is present but empty, so the date has to come from DataHoraCancelamento, one level up
// in Confirmacao.
TEST(LeitorAbrasf1, CancellationDateFallsBackToTheConfirmation) {
  Ambiente a;
  TNFSe n;
  // The cancellation is a sibling of Nfse inside CompNfse, not part of the note's own information.
  Ler(a, "<CompNfse>" + InfNfse("") +
             "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>9</Numero>"
             "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
             "<InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora></DataHora></InfConfirmacaoCancelamento>"
             "<DataHoraCancelamento>2026-01-06T08:00:00</DataHoraCancelamento></Confirmacao></NfseCancelamento>"
             "</CompNfse>",
      n);
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_TRUE(n.NfseCancelamento.Sucesso);
  EXPECT_EQ(n.NfseCancelamento.Pedido.CodigoCancelamento, "2");
  EXPECT_EQ(n.NfseCancelamento.Pedido.IdentificacaoNfse.Numero, "9");
  // Only checks that some date was read; a date left unset would be zero.
  EXPECT_GT(n.NfseCancelamento.DataHora, 0);
}

// The first half reads an RPS, where Status 2 means cancelled and the provider's CNPJ stands
// directly under Prestador. The second half reuses the note filled there.
TEST(LeitorAbrasf1, RpsAndRefusedTexts) {
  Ambiente a;
  TNFSe n;
  EXPECT_EQ(Ler(a,
                "<Rps><InfRps Id=\"R15\"><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                "</IdentificacaoRps><DataEmissao>2026-01-05T10:30:00</DataEmissao><Status>2</Status>"
                "<Prestador><Cnpj>11222333000181</Cnpj></Prestador><Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>"
                "11444777000161</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Cliente</RazaoSocial></Tomador>"
                "</InfRps></Rps>",
                n),
            txmlRPS);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(n.StatusRps, srCancelado);
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Cliente");

  // A text that cannot be read leaves the note as it was.
  for (const auto& [xml, mensagem] : {std::pair<const char*, const char*>{"", "Arquivo xml não carregado."},
                                      {"   ", "Arquivo xml vazio."}}) {
    // ADD_FAILURE is reached only if the reading returns normally. It records the failure without
    // throwing, so the loop still goes on to the next text.
    try {
      Ler(a, xml, n);
      ADD_FAILURE() << "no exception for '" << xml << "'";
    } catch (const dfe::EDFeException& e) {
      // The exact message is compared because the two texts are refused for different reasons,
      // each with its own wording.
      EXPECT_STREQ(e.what(), mensagem);
    }
    // The 15 comes from the RPS read above, so it would be lost if the reader cleared or partly
    // filled the note before refusing the text.
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
  }
}

}  // namespace
