// The IPM system's note reader, on the municipal sample both engines share and on the fallbacks and
// codes of its fields.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_ipm_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;
using classic_leitor_test::Amostra;
using classic_leitor_test::Ler;

namespace {

// Checks how a rich IPM note is turned into XML and how IPM XML is turned back into a note. The
// writing tests go through EscreverIpm, which fills a note with Rica, lets the case change it and
// only then generates the text. One test passes that text on to the reader and compares the two
// notes, so a change on either side shows up there. The reading tests start from a sample file or
// from a short inline document and check padding, fallbacks and computed totals.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Adds one service line with quantity 1, so unit value and total are equal. The ISS is 2% of valor
// whatever aliquota says: 100.00 gives 2.00, and the 50.00 line gets 1.00 although its rate is
// passed as 0.
void Item(TNFSe& n, const char* item, const char* descricao, double aliquota, const char* valor) {
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.ItemListaServico = item;
  i.Descricao = descricao;
  i.Aliquota = aliquota;
  i.TipoUnidade = tuQtde;
  i.Quantidade = C("1");
  i.ValorUnitario = C(valor);
  i.ValorServicos = C(valor);
  i.ValorIss = C(valor) * C("0.02");
}

// Two items (one without its own text and rate), withheld ISS, a foreign taker and two parcels.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "41";
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissaoRps = dfe::EncodeDateTime(2024, 5, 9, 8, 15, 0);
  n.Producao = snNao;
  n.Numero = "123";
  n.OutrasInformacoes = "Pedido 99";
  n.Prestador.Cnpj = "11.222.333/0001-81";
  n.PrestadorServico.Endereco.CodigoMunicipio = "8357";
  n.Servico.CodigoMunicipio = "8357";
  n.Servico.MunicipioIncidencia = 8357;
  n.Servico.Discriminacao = "Servico geral";
  n.NaturezaOperacao = no1;
  TValores& v = n.Servico.Valores;
  v.ValorServicos = C("150.00");
  v.ValorIssRetido = C("3.00");
  v.Aliquota = 2;
  v.ValorPis = C("0.98");
  v.ValorCofins = C("4.50");
  TDadosTomador& t = n.Tomador;
  // The blanks around the identifier must not reach the XML, where the golden test expects
  // P-998877 between the tags.
  t.IdentificacaoTomador.DocTomadorEstrangeiro = "  P-998877  ";
  t.RazaoSocial = "Juan Perez";
  t.Endereco.EnderecoInformado = true;
  t.Endereco.Endereco = "Calle Mayor";
  t.Endereco.Numero = "7";
  t.Endereco.UF = "Buenos Aires";
  t.Endereco.xPais = "Argentina";
  t.Contato.Email = "juan@exemplo.ar";
  Item(n, "07.02", "Pintura", 2, "100.00");
  // The empty text and zero rate make the writer fall back on the note's own values, so this line
  // goes out with "Servico geral" and 2,0000.
  Item(n, "14.01", "", 0, "50.00");
  TCondicaoPagamento& c = n.CondicaoPagamento;
  c.Condicao = cpAPrazo;
  c.QtdParcela = 2;
  for (int k = 1; k <= 2; ++k) {
    TParcelasCollectionItem& p = c.Parcelas.New();
    p.Parcela = k;
    // 5 + k gives months 6 and 7, so the parcels fall due on 10 June and 10 July.
    p.DataVencimento = dfe::EncodeDate(2024, 5 + k, 10);
    p.Valor = k == 1 ? C("1234.5") : C("15.5");
  }
}

// Returns the whole Escrita, so a test can compare the XML with the note it came from. The change
// has to run before Gerar to have an effect on the text. As ajuste is a plain function pointer,
// only lambdas without captures fit.
std::unique_ptr<Escrita> EscreverIpm(void (*ajuste)(TNFSe&) = nullptr) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(Tracos(proIPM).layout);
  e->c().Provedor = proIPM;
  // The attribute IPM's schema (nfse.xsd) gives the root.
  e->c().Identificador = "Id";
  e->Gerar();
  return e;
}

}  // namespace

TEST(IpmEscrita, RpsRicoIgualAoGolden) {
  auto e = EscreverIpm();
  EXPECT_EQ(Tracos(proIPM).layout, loIPM);
  ConfereGolden("ipm-rps.xml", e->xml());
  // IPM's schema: a foreign taker's kind, then its identifier, state and country in place of the Brazilian
  // document and state registration; the IR withheld written even at zero.
  EXPECT_TRUE(e->c().Gerador.ListaDeAlertas.empty()) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  // Rica never sets InfID; it is filled from the RPS number while the XML is generated.
  EXPECT_EQ(e->nfse->InfID.ID, "41");
  const std::string x = e->xml();
  // Searching backwards from position 0 can only match at the very start, so this pins the root,
  // its attribute and the first group. The nfse_teste mark is there because Producao is snNao.
  EXPECT_EQ(x.rfind("<nfse Id=\"41\"><nfse_teste>1</nfse_teste><rps>", 0), 0u) << x;
  EXPECT_TRUE(Tem(x, "<tipo>E</tipo><identificador>P-998877</identificador><estado>Buenos Aires</estado>"
                     "<pais>Argentina</pais><nome_razao_social>"));
  // Rica gives no IR, so the 0,00 shows that this tag is written even for an unset amount.
  EXPECT_TRUE(Tem(x, "<valor_total>150,00</valor_total><valor_ir>0,00</valor_ir>"));
  EXPECT_TRUE(Tem(x, "<descritivo>Servico geral</descritivo><aliquota_item_lista_servico>2,0000<"));
  EXPECT_TRUE(Tem(x, "<numero>1</numero><valor>1234,50</valor><data_vencimento>10/06/2024</data_vencimento>"));
  EXPECT_EQ(Entre(x, "tipo_pagamento"), "2");
}

TEST(IpmEscrita, CanceladaProducaoEItensSemRetencao) {
  const std::string x = EscreverIpm([](TNFSe& n) {
    n.Status = srCancelado;
    n.Producao = snSim;
    // A zero withheld amount drops the valor_issrf tag, unlike the IR, which is written at zero.
    n.Servico.Valores.ValorIssRetido = Currency();
    n.IdentificacaoRps.Numero = "RPS";
    // An identifier of blanks counts as none, so the taker is written by CNPJ: type J and the
    // digits without punctuation.
    n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = " ";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  })->xml();
  EXPECT_FALSE(Tem(x, "nfse_teste"));
  EXPECT_FALSE(Tem(x, "<rps>")) << "a number that is no number has no RPS group";
  EXPECT_TRUE(Tem(x, "<nf><numero>123</numero><situacao>C</situacao><valor_total>"));
  EXPECT_FALSE(Tem(x, "endereco_informado"));
  // The note still holds its two parcels from Rica, yet this document must carry no payment group.
  EXPECT_FALSE(Tem(x, "forma_pagamento"));
  EXPECT_FALSE(Tem(x, "valor_issrf"));
  EXPECT_TRUE(Tem(x, "<tomador><tipo>J</tipo><cpfcnpj>44555666000199</cpfcnpj>"));
  // Only the count is set to 0 while the collection keeps two parcels. The writer goes by
  // QtdParcela, so the group is left with its type alone.
  const std::string semParcelas = EscreverIpm([](TNFSe& n) { n.CondicaoPagamento.QtdParcela = 0; })->xml();
  EXPECT_TRUE(Tem(semParcelas, "<forma_pagamento><tipo_pagamento>2</tipo_pagamento></forma_pagamento>"));
}

TEST(IpmEscrita, EscritoELidoDeVolta) {
  auto e = EscreverIpm([](TNFSe& n) {
    // The foreign identifier has to go, as the writer would otherwise prefer it to the CPF that is
    // compared below.
    n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro.clear();
    n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909";
  });
  auto l = Ler(e->xml(), proIPM);
  ASSERT_TRUE(l.lido);
  const TNFSe& a = *e->nfse;
  const TNFSe& b = *l.nfse;
  EXPECT_EQ(b.IdentificacaoRps.Numero, a.IdentificacaoRps.Numero);
  EXPECT_EQ(b.IdentificacaoRps.Serie, a.IdentificacaoRps.Serie);
  EXPECT_DOUBLE_EQ(b.DataEmissaoRps, a.DataEmissaoRps);
  EXPECT_EQ(b.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
  EXPECT_EQ(b.Tomador.RazaoSocial, a.Tomador.RazaoSocial);
  EXPECT_EQ(b.Servico.Valores.ValorPis, a.Servico.Valores.ValorPis);
  EXPECT_EQ(b.Servico.Valores.ValorCofins, a.Servico.Valores.ValorCofins);
  EXPECT_EQ(b.OutrasInformacoes, a.OutrasInformacoes);
  ASSERT_EQ(b.Servico.ItemServico.Count(), 2);
  // The code was given as 07.02 and comes back without its dot.
  EXPECT_EQ(b.Servico.ItemServico.Items(0).ItemListaServico, "0702");
  EXPECT_EQ(b.Servico.ItemServico.Items(1).Descricao, "Servico geral") << "the note's text filled in";
  EXPECT_EQ(b.Servico.ItemServico.Items(0).ValorServicos, C("100.00"));
  // Rica sets no BaseCalculo, so the 150.00 arises on the way back and matches the lines, 100.00 +
  // 50.00.
  EXPECT_EQ(b.Servico.Valores.BaseCalculo, C("150.00"));
  // The amounts go out with a comma, which the reader's decimals take as they come.
  EXPECT_EQ(b.Servico.Valores.ValorServicos, a.Servico.Valores.ValorServicos);
}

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
  // Two provider fields receive the same document differently: this one is padded with zeros to
  // the 14 digits of a CNPJ, while Prestador keeps the 13 as they came. The taker's CPF is padded
  // to 11.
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
  // The totals follow the lines: ISS 2.00 + 2.50 = 4.50, with 2.50 of it withheld. The net of
  // 142.02 does not contain that withholding; taking it off would give 139.52.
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

  // A root the reader does not know is still reported as read. The preset number proves that the
  // note is left untouched, while the version is set all the same.
  TNFSe nota;
  nota.Numero = "antes";
  TNFSeR leitor(nota);
  leitor.Leitor.Arquivo = "<outro/>";
  EXPECT_TRUE(leitor.LerNFSe_IPM());
  EXPECT_EQ(nota.Numero, "antes");
  EXPECT_EQ(leitor.VersaoXML, "1");
}

}  // namespace classic_ipm_test
