// IPM's note document read back: the returned note's own fields, the fields the writer derives converted
// back, and the reply cleaning that brings every answer shape to a document the readers take.
#include "nfse/provider/proprio/NFSeProviderIPM.h"
#include "nfse/provider/proprio/NFSeR_IPM.h"
#include "nfse/provider/proprio/NFSeW_IPM.h"

#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;

// Hand-written IPM documents go through the reader and the reply cleaner, and the results are
// compared with exact values. Leitura holds a component and its selected test provider with the
// IPM codes applied; Ler runs one TNFSeR_IPM over a text and hands back the filled note. The two
// reader tests go through Ler. The cleaner test needs no provider and calls TratarRetornoIPM
// directly on a table of input and output pairs.
struct Leitura {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Leitura() {
    prov = &comp.Selecionar();
    AplicarCodigosIPM(*prov);
  }
  // The reader fills n itself, so the note is complete only after LerXml. Its result is not
  // checked here: a failed read shows up as fields that differ from the expected ones.
  TNFSe Ler(const std::string& xml) {
    TNFSe n;
    TNFSeR_IPM r(*prov, n);
    r.Arquivo = xml;
    r.LerXml();
    return n;
  }
};

TEST(LeitorIPM, ReturnedNoteAndWhatTheWriterDerives) {
  Leitura l;
  const TNFSe n = l.Ler(
      "<retorno><nfse><nf><numero_nfse>88</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>02/01/2024</data_nfse>"
      "<hora_nfse>14:05:09-03:00</hora_nfse><link_nfse>https://x/?a=1&amp;b=2</link_nfse>"
      "<cod_verificador_autenticidade>ABC</cod_verificador_autenticidade><situacao_codigo_nfse>2</situacao_codigo_nfse>"
      "<valor_total>1.500,25</valor_total><observacao>linha 1;linha 2</observacao></nf>"
      "<prestador><cpfcnpj>1222333000181</cpfcnpj><cidade>8105</cidade></prestador>"
      "<tomador><tipo>J</tipo><cpfcnpj>1444777000161</cpfcnpj><cidade>8179</cidade>"
      "<ddd_fone_comercial>48</ddd_fone_comercial><fone_comercial>32221111</fone_comercial></tomador>"
      "<itens><lista><codigo_item_lista_servico>702</codigo_item_lista_servico><valor_inss>10,00</valor_inss>"
      "<aliquota_item_lista_servico>2,00</aliquota_item_lista_servico><valor_tributavel>100,00</valor_tributavel>"
      "<descritivo>a;b</descritivo></lista></itens><forma_pagamento><tipo_pagamento>8</tipo_pagamento>"
      "</forma_pagamento></nfse></retorno>");
  EXPECT_EQ(n.Numero, "88");
  EXPECT_EQ(n.SeriePrestacao, "1");
  // Date and time come from two elements and are joined; the -03:00 offset is dropped, not
  // applied, so the hour stays 14.
  EXPECT_EQ(dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", n.DataEmissao), "02/01/2024 14:05:09");
  EXPECT_EQ(n.Link, "https://x/?a=1&b=2");
  EXPECT_EQ(n.CodigoVerificacao, "ABC");
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  // The dot groups thousands and the comma marks the decimals: 1.500,25 reads as 1500.25.
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::Parse("1500.25").value());
  EXPECT_EQ(n.OutrasInformacoes, "linha 1\r\nlinha 2");
  // The document carries 13 digits, the leading zero lost; the reader pads a company's number back
  // to 14.
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "01222333000181");
  // The city code is converted, not copied: 8105 in the document becomes 4205407 in the note.
  EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, "4205407");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "01444777000161");
  // The tipo says only J. The taker's city, 8179, differs from the issuer's, 8105, and the
  // expected type is the company outside the municipality.
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, tpPJforaMunicipio);
  EXPECT_EQ(n.Tomador.Contato.Telefone, "4832221111");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  // 702 is padded to four digits and split in the middle, giving 07.02.
  EXPECT_EQ(n.Servico.ItemServico[0].ItemListaServico, "07.02");
  EXPECT_EQ(n.Servico.ItemServico[0].Descricao, "a\r\nb");
  // No ISS amount is in the item; 2,00 percent of the taxable 100,00 gives 2.
  EXPECT_EQ(n.Servico.ItemServico[0].ValorISS, Currency::FromInt(2));
  // The note's group replaces the items' INSS sum with its own, missing here.
  EXPECT_EQ(n.Servico.Valores.ValorInss, Currency());
  EXPECT_EQ(n.CondicaoPagamento.Condicao, cpPIX);
}

TEST(LeitorIPM, NumberOfTheNoteWinsAndAnRpsReadsBack) {
  Leitura l;
  const TNFSe a = l.Ler("<nfse><nf><numero>5</numero><numero_nfse>9</numero_nfse><serie_nfse>3</serie_nfse></nf></nfse>");
  EXPECT_EQ(a.Numero, "5");
  // serie_nfse is 3 in the document but is not taken, because the number came from numero. In the
  // test above, with numero_nfse alone, the series is read.
  EXPECT_EQ(a.SeriePrestacao, "");
  // A foreign taker reads as a person; an RPS without the issuer's city still reads.
  const TNFSe b = l.Ler("<nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio><serie_recibo_provisorio>1"
                        "</serie_recibo_provisorio></rps><prestador><cpfcnpj>11222333000181</cpfcnpj></prestador>"
                        "<tomador><tipo>E</tipo><cpfcnpj>123</cpfcnpj></tomador></nfse>");
  EXPECT_EQ(b.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(b.Tomador.IdentificacaoTomador.Tipo, tpPF);
  // Read as a person, the taker's 123 is padded to the 11 digits of a CPF, not to 14.
  EXPECT_EQ(b.Tomador.IdentificacaoTomador.CpfCnpj, "00000000123");
  EXPECT_EQ(b.Prestador.Endereco.CodigoMunicipio, "");
}

TEST(RetornoIPM, EveryShapeBecomesADocument) {
  struct {
    const char* nome;
    std::string entrada, saida;
  } casos[] = {
      {"html depois", "<retorno><mensagem><codigo>00001</codigo></mensagem><codigo_html>&lt;p&gt;</codigo_html></retorno>",
       "<retorno><mensagem><codigo>00001</codigo></mensagem></retorno>"},
      {"json", "{\"retorno\":{\"code\":1,\"msg\":\"Ok & pronto\"}}",
       "<retorno><mensagem><codigo>00001</codigo><Mensagem>Ok &amp; pronto</Mensagem><Correcao></Correcao>"
       "</mensagem></retorno>"},
      {"json sem retorno", "{\"erro\":\"x\",\"a\":\"b\"}", ""},
      {"texto", "Falha geral", "<retorno><msg>Falha geral</msg><code>999</code></retorno>"},
      {"link", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<retorno> <link_nfse>a?b=1&c=2</link_nfse> </retorno>",
       "<retorno><link_nfse>a?b=1&amp;c=2</link_nfse></retorno>"},
  };
  // The comparison is exact, so it also covers what is dropped: the XML declaration and the blanks
  // between tags in the link case. A JSON code of 1 becomes 00001, and JSON without a retorno
  // object gives an empty text.
  for (const auto& c : casos) EXPECT_EQ(TratarRetornoIPM(c.entrada), c.saida) << c.nome;
}

}  // namespace
