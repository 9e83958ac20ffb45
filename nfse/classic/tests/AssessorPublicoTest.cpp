// The Assessor Público system: its RPS record written from a rich note and checked against the system's
// field list, read back by this engine's reader, and the system's record read from the shared sample.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classic_assessor_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;
using classic_leitor_test::Amostra;
using classic_leitor_test::Leitura;

namespace {

// A rich note is written as the system's NOTA record, checked against a golden and a schema, and
// then read back. Writing and reading do not mirror each other, so the round trip states which
// fields return, which change place and which stay empty. The remaining tests read the shared
// sample and minimal records, to fix what happens when the note, the date or the withheld flag is
// absent.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// No total is set on the item, only quantity, unit price and discount.
void Item(TNFSe& n, const char* descricao, const char* quantidade, const char* unitario, const char* desconto) {
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.Descricao = descricao;
  i.Quantidade = C(quantidade);
  i.ValorUnitario = C(unitario);
  i.DescontoIncondicionado = C(desconto);
}

// A service rendered in another municipality, with withheld PIS and CSLL and two items.
void Rica(TNFSe& n) {
  n.NumeroLote = "77";
  n.IdentificacaoRps.Numero = "41";
  n.DataEmissao = dfe::EncodeDateTime(2019, 6, 13, 10, 22, 33);
  n.Situacao = "1";  // the situation's numeric code, as the system takes it
  // This code is compared with the municipality of incidence on the next line: when they differ,
  // the service counts as rendered elsewhere and the state and municipality are written too.
  n.Servico.CodigoMunicipio = "4119905";
  n.Servico.MunicipioIncidencia = 4106902;
  n.Servico.UFPrestacao = "PR";
  n.Servico.ItemListaServico = "0107";
  n.Servico.Discriminacao = "Suporte e deslocamento";
  TValores& v = n.Servico.Valores;
  v.IssRetido = stRetencao;
  v.Aliquota = 2;
  v.ValorDeducoes = C("1.00");
  // The 0.54 is 2% of the items' 20.00 + 7.00 = 27.00.
  v.valorOutrasRetencoes = C("0.54");
  v.ValorIssRetido = C("0.54");
  // PIS and CSLL have amounts and COFINS has none, so one record shows the withholding flag both
  // written and left out.
  v.ValorPis = C("0.18");
  v.ValorCsll = C("0.27");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44555666000199";
  t.IdentificacaoTomador.InscricaoEstadual = "9012345";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.CodigoMunicipio = "4106902";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CEP = "80010-000";
  t.Endereco.Endereco = "Rua das Flores";
  t.Endereco.Complemento = "Sala 2";
  t.Endereco.Numero = "10";
  t.Contato.Email = "compras@tomadora.com.br";
  Item(n, "Suporte", "2", "10.00", "0");
  Item(n, "Deslocamento", "1", "7.00", "0.50");
}

// The adjustment, when given, changes the rich note before it is written.
std::unique_ptr<Escrita> EscreverAssessor(void (*ajuste)(TNFSe&) = nullptr) {
  return Escrever(proAssessorPublico, Rica, ajuste);
}

// The caller supplies the Leitura, so a test can preset fields of the note and see whether reading
// leaves them alone.
bool LerRps(Leitura& l, const std::string& texto) {
  l.leitor->Leitor.Arquivo = texto;
  l.leitor->Provedor = proAssessorPublico;
  // The record carries none of the markers by which the frame tells documents apart: the RPS path is
  // taken directly, as the component does for a document it knows to be an RPS.
  return l.leitor->LerRPS();
}

}  // namespace

TEST(AssessorPublicoEscrita, RegistroRicoIgualAoGoldenEValidoNoSchema) {
  auto e = EscreverAssessor();
  EXPECT_EQ(Tracos(proAssessorPublico).layout, loAssessorPublico);
  ConfereGolden("assessorpublico-rps.xml", e->xml());
  // The layout's sizes: a real note is written without an alert.
  EXPECT_TRUE(e->ok) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  EXPECT_TRUE(e->c().Gerador.ListaDeAlertas.empty()) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  const std::string schema = EsquemaProprio("AssessorPublico/assessorpublico-nota.xsd");
  EXPECT_TRUE(AceitoPeloValidarLote(e->xml(), schema));
  // A note without items still needs the SERVICOS element; either way of writing it empty is
  // accepted, and the schema must accept it as well.
  auto semItens = EscreverAssessor([](TNFSe& n) { n.Servico.ItemServico.Clear(); });
  EXPECT_TRUE(Tem(semItens->xml(), "<SERVICOS></SERVICOS></NOTA>") || Tem(semItens->xml(), "<SERVICOS/></NOTA>"))
      << semItens->xml();
  EXPECT_TRUE(AceitoPeloValidarLote(semItens->xml(), schema));
  // This check comes last, so a machine without xmllint still runs all the others.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(e->xml(), schema));
}

TEST(AssessorPublicoEscrita, LocalERetencoes) {
  const std::string fora = EscreverAssessor()->xml();
  EXPECT_TRUE(Tem(fora, "<LOCAL>F</LOCAL><UFFORA>PR</UFFORA><MUNICIPIOFORA>4106902</MUNICIPIOFORA><SITUACAO>"));
  // The zero COFINS is followed directly by INSS, with no flag between them, while the 0.18 of PIS
  // brings its S.
  EXPECT_TRUE(Tem(fora, "<PIS>0.18</PIS><RETPIS>S</RETPIS><COFINS>0.00</COFINS><INSS>"));
  EXPECT_TRUE(Tem(fora, "<CSLL>0.27</CSLL><RETCSLL>S</RETCSLL><SERVICOS>"));
  EXPECT_EQ(Entre(fora, "HORAEMISSAO"), "10:22:33");
  EXPECT_EQ(Entre(fora, "RETIDO"), "S");
  // Incidence now equals the service's municipality, so the place becomes D and UFFORA disappears,
  // although the note still has its state filled.
  const std::string dentro = EscreverAssessor([](TNFSe& n) { n.Servico.MunicipioIncidencia = 4119905; })->xml();
  EXPECT_TRUE(Tem(dentro, "<LOCAL>D</LOCAL><SITUACAO>"));
  EXPECT_FALSE(Tem(dentro, "UFFORA"));
}

TEST(AssessorPublicoEscrita, EscritoELidoDeVolta) {
  auto e = EscreverAssessor();
  Leitura l;
  ASSERT_TRUE(LerRps(l, e->xml()));
  // The source note is compared with the one read, so these checks follow the rich note if its
  // amounts change.
  const TNFSe& a = *e->nfse;
  const TNFSe& b = *l.nfse;
  EXPECT_EQ(b.NumeroLote, a.NumeroLote);
  // The description is in the source note, but the reader does not recover it from the written
  // record.
  EXPECT_EQ(b.Servico.Discriminacao, "");
  EXPECT_EQ(b.Tomador.RazaoSocial, "") << "the record's taker fields have other names than the system's answer";
  const TValores& va = a.Servico.Valores;
  const TValores& vb = b.Servico.Valores;
  // Pointers to members let one check cover the four amounts that return under the same meaning;
  // COFINS is zero on both sides.
  for (auto campo : {&TValores::ValorDeducoes, &TValores::ValorPis, &TValores::ValorCsll, &TValores::ValorCofins})
    EXPECT_EQ(vb.*campo, va.*campo);
  // What the record's names carry back otherwise: "IMPOSTO" is written from the other withholdings and
  // read as the ISS, "RETENCAO" the other way round; the items' unit price is "VALORUNIT" out and
  // "VALOR" back.
  EXPECT_EQ(vb.ValorIss, va.valorOutrasRetencoes);
  EXPECT_EQ(vb.valorOutrasRetencoes, va.ValorIssRetido);
  ASSERT_EQ(b.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(b.Servico.ItemServico.Items(1).Descricao, "Deslocamento");
  EXPECT_EQ(b.Servico.ItemServico.Items(1).Quantidade, C("1"));
  EXPECT_EQ(b.Servico.ItemServico.Items(1).DescontoIncondicionado, C("0.50"));
  // The price was written as 7.00 but returns as zero, because the reader looks for it under the
  // other name.
  EXPECT_EQ(b.Servico.ItemServico.Items(1).ValorUnitario, Currency());
}

TEST(AssessorPublicoLeitura, RegistroDaAmostraComum) {
  Leitura l;
  ASSERT_TRUE(LerRps(l, Amostra("assessorpublico-nfse.xml")));
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(n.Numero, "8821");
  EXPECT_EQ(n.Link, "https://nfse.assessorpublico.com.br/nota/8821");
  EXPECT_EQ(n.NumeroLote, "77");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "41");
  // The verification code comes out equal to the RPS number.
  EXPECT_EQ(n.CodigoVerificacao, "41");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "1");
  EXPECT_EQ(n.Competencia, "06/2019");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2019, 6, 13, 10, 22, 33));
  EXPECT_EQ(n.Servico.xItemListaServico, "Suporte tecnico em informatica");
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 4119905);
  // The address is joined from its parts into one text, with a comma before the number.
  EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "RUA Sete de Setembro, 90");
  EXPECT_EQ(n.PrestadorServico.NomeFantasia, "Prestadora de Servicos Ltda");
  EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.OptanteSimplesNacional, snSim);
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, C("27.00"));
  EXPECT_EQ(v.ValorIss, C("0.54"));
  EXPECT_EQ(v.OutrasRetencoes, C("3.50"));
  EXPECT_DOUBLE_EQ(v.Aliquota, 2);
  EXPECT_EQ(v.ValorLiquidoNfse, C("27.00"));
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  // The two totals, 20.00 and 7.00, add up to the 27.00 of the services.
  EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, C("20.00"));
  EXPECT_EQ(n.Servico.ItemServico.Items(1).ValorTotal, C("7.00"));
}

TEST(AssessorPublicoLeitura, SemNotaERetidoEDatas) {
  Leitura vazio;
  // Set before reading, to show that a record without RETIDO leaves the flag as it was.
  vazio.nfse->Servico.Valores.IssRetido = stRetencao;
  ASSERT_TRUE(LerRps(vazio, "<Outro/>"));
  // Texts joined from parts keep their separators when the parts are missing: a lone slash here,
  // and a comma between spaces for the address.
  EXPECT_EQ(vazio.nfse->Competencia, "/");
  EXPECT_EQ(vazio.nfse->PrestadorServico.Endereco.Endereco, " , ");
  EXPECT_EQ(vazio.nfse->OptanteSimplesNacional, snNao);
  EXPECT_EQ(vazio.nfse->Servico.Valores.IssRetido, stRetencao) << "only \"N\" changes it";
  EXPECT_DOUBLE_EQ(vazio.nfse->DataEmissao, 0);

  Leitura n;
  n.nfse->Servico.Valores.IssRetido = stRetencao;
  ASSERT_TRUE(LerRps(n, "<NOTA><RETIDO>N</RETIDO><DATA>13/06/2019</DATA></NOTA>"));
  EXPECT_EQ(n.nfse->Servico.Valores.IssRetido, stNormal);
  // A date without an hour is accepted and stands for midnight.
  EXPECT_DOUBLE_EQ(n.nfse->DataEmissao, dfe::EncodeDate(2019, 6, 13));

  Leitura soHora;
  // An hour without a date is refused with a conversion error, whereas a record with neither of
  // them gives the zero date.
  EXPECT_THROW(LerRps(soHora, "<NOTA><HORA>10:22:33</HORA></NOTA>"), dfe::EConversao);
}

}  // namespace classic_assessor_test
