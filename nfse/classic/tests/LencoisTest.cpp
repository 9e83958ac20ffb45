// The Lencois system, which has no note reader of its own: its note written from a rich note, byte for
// byte, valid against the layout's written schema, and the taker, rate and collection rules as cases.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/tests/EscritaDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_lencois_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// The parse result is dereferenced unchecked, so pass a literal that parses. Starting from text
// keeps the cents as written, with no binary rounding.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The baseline that every case starts from. Its figures reappear in the golden and in the literals
// below, such as "120A" from number and series, so a change here means changing those too.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "120";
  n.IdentificacaoRps.Serie = "A";
  n.Numero = "318";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  n.Prestador.Cnpj = "11.222.333/0001-81";
  n.Prestador.InscricaoMunicipal = "3344";
  // With snNao the note's own PIS and COFINS are written; the cases with snSim expect both tags
  // gone while RetencaoPIS keeps its 6.50.
  n.OptanteSimplesNacional = snNao;
  n.Servico.CodigoMunicipio = "3526902";
  // The tax falls due in another city than the one of the service (3526902), which brings in the
  // RecolhimentoFora group. A zero here leaves the group out, as a case below shows.
  n.Servico.MunicipioIncidencia = 3550308;
  n.Servico.ResponsavelRetencao = ptTomador;
  n.Servico.Descricao = "Manutenção de máquinas & ajustes";
  TValores& v = n.Servico.Valores;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("100.00");
  v.Aliquota = 5;
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  v.ValorCsll = C("10.00");
  v.ValorIr = C("15.00");
  v.ValorInss = C("11.00");
  TDadosTomador& t = n.Tomador;
  // Punctuated on purpose: the written tag must hold the fourteen digits alone, 44555666000199.
  t.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  t.RazaoSocial = "Tomadora Ltda";
  t.Endereco.Endereco = "Rua das Flores";
  t.Endereco.Numero = "77";
  t.Endereco.Complemento = "Sala 2";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3526902";
  t.Endereco.UF = "SP";
  t.Contato.Telefone = "(14) 3264-0000";
  t.Contato.Email = "compras@tomadora.com.br";
}

// The provider's parameters as the installation's files give them.
std::unique_ptr<Escrita> EscreverLencois(void (*ajuste)(TNFSe&) = nullptr, const char* prefixo = "") {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  // The adjustment runs after the rich filling and before the writing, so a case states just what
  // differs from the baseline.
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(Tracos(proLencois).layout);
  e->c().Provedor = proLencois;
  e->c().URL = "http://nfse.lencois.test";
  e->c().ServicoEnviar = "nfse.xsd";
  // The prefix carries its own colon, as in "ns1:"; an empty one gives the default namespace.
  e->c().Prefixo4 = prefixo;
  e->Gerar();
  return e;
}

std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

}  // namespace

TEST(LencoisEscrita, NotaRicaIgualAoGoldenEValidaNoSchema) {
  auto e = EscreverLencois();
  EXPECT_EQ(Tracos(proLencois).layout, loLencois);
  ConfereGolden("lencois-nota.xml", e->xml());
  EXPECT_TRUE(e->ok) << Alertas(*e);
  // The identifier joins number and series, while the file name below takes the number alone.
  EXPECT_EQ(e->nfse->InfID.ID, "120A");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "120.xml");
  const std::string x = e->xml();
  // Finding the text at position 0 with rfind tests that the note begins with it, without
  // searching the rest.
  EXPECT_EQ(x.rfind("<Nota xmlns=\"http://nfse.lencois.test/nfse.xsd\"><Versao>1.1</Versao>", 0), 0u) << x;
  EXPECT_EQ(Entre(x, "CPF_CNPJ"), "44555666000199");
  EXPECT_EQ(Entre(x, "Particular"), "0") << "the provider has a CNPJ";
  EXPECT_FALSE(Tem(x, "3264")) << "the telephone is never written";
  EXPECT_TRUE(Tem(x, "<RecolhimentoFora><Aliquota>5.000000</Aliquota><Obrigacao>1</Obrigacao></RecolhimentoFora></Nota>"));
  const std::string primeira = x;
  e->Gerar();
  EXPECT_EQ(e->xml(), primeira) << "a second write starts afresh";
  // The namespace is the installation's setting; the schema is the system's, in its own namespace.
  const std::string schema = EsquemaProprio("ISSLencois/1.00/NotaFiscal-Geracao.xsd");
  // The note is moved to the schema's own namespace before validation, since the one written comes
  // from the test's URL and would match no declaration.
  const auto noSistema = [](const std::string& nota) { return NoEspaco(nota, "NotaFiscal-Geracao.xsd"); };
  EXPECT_TRUE(AceitoPeloValidarLote(noSistema(x), schema));
  auto semTomador = EscreverLencois([](TNFSe& n) { n.Tomador = TDadosTomador{}; });
  EXPECT_TRUE(AceitoPeloValidarLote(noSistema(semTomador->xml()), schema));
  // The system takes no more than three integer digits.
  auto taxaAlta = EscreverLencois([](TNFSe& n) { n.Servico.Valores.Aliquota = 1250; });
  EXPECT_FALSE(AceitoPeloValidarLote(noSistema(taxaAlta->xml()), schema));
  // The skip leaves the test at this point, so a check that does not need xmllint belongs above
  // it.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(noSistema(x), schema));
  EXPECT_FALSE(AceitoPeloXmllint(noSistema(taxaAlta->xml()), schema));
}

TEST(LencoisEscrita, PrefixoDeclaradoNaRaiz) {
  const std::string x = EscreverLencois(nullptr, "ns1:")->xml();
  EXPECT_EQ(x.rfind("<ns1:Nota xmlns:ns1=\"http://nfse.lencois.test/nfse.xsd\"><ns1:Versao>1.1</ns1:Versao>", 0), 0u)
      << x;
  EXPECT_TRUE(Tem(x, "</ns1:RecolhimentoFora></ns1:Nota>"));
}

// Each case writes a fresh rich note with one adjustment and looks at a single tag, so no case
// depends on the one before.
TEST(LencoisEscrita, TomadorTaxaERecolhimento) {
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* tag;
    // An empty text expects a tag without content; "(ausente)" expects the tag not to be written
    // at all.
    const char* esperado;
    const char* alerta;  // a piece of the one alert expected, or nullptr for none
  };
  const Caso casos[] = {
      {"tomador vazio", [](TNFSe& n) { n.Tomador = TDadosTomador{}; }, "Tomador", "", nullptr},
      {"só telefone: grupo inteiro sem o telefone",
       [](TNFSe& n) {
         n.Tomador = TDadosTomador{};
         n.Tomador.Contato.Telefone = "1432640000";
       },
       "Particular", "0", "Logradouro"},
      {"estrangeiro sem documento",
       [](TNFSe& n) {
         // The taker's CNPJ from the baseline is still filled in, yet UF "EX" with city 9999999
         // must keep CPF_CNPJ out of the note.
         n.Tomador.Endereco.UF = "EX";
         n.Tomador.Endereco.CodigoMunicipio = "9999999";
       },
       "CPF_CNPJ", "(ausente)", nullptr},
      {"prestador pessoa física", [](TNFSe& n) { n.Prestador.Cnpj = "123.456.789-09"; }, "Particular", "1", nullptr},
      {"simples: sem PIS da nota", [](TNFSe& n) { n.OptanteSimplesNacional = snSim; }, "ValorPIS", "(ausente)",
       nullptr},
      {"simples: retenção de PIS escrita", [](TNFSe& n) { n.OptanteSimplesNacional = snSim; }, "RetencaoPIS", "6.50",
       nullptr},
      {"simples: sem COFINS da nota", [](TNFSe& n) { n.OptanteSimplesNacional = snSim; }, "ValorCOFINS", "(ausente)",
       nullptr},
      {"imposto no município", [](TNFSe& n) { n.Servico.MunicipioIncidencia = 0; }, "RecolhimentoFora", "(ausente)",
       nullptr},
      {"retido pelo prestador", [](TNFSe& n) { n.Servico.ResponsavelRetencao = rtPrestador; }, "Obrigacao", "0",
       nullptr},
      {"retido pelo intermediário", [](TNFSe& n) { n.Servico.ResponsavelRetencao = rtIntermediario; }, "Obrigacao",
       "0", nullptr},
      {"sem cidade de execução", [](TNFSe& n) { n.Servico.CodigoMunicipio.clear(); }, "CidadeExecucao", "(ausente)",
       nullptr},
      // A rate of two integer digits fits the percentage's size, and so does a registration of six digits.
      {"taxa de dois dígitos", [](TNFSe& n) { n.Servico.Valores.Aliquota = 12.5; }, "Aliquota", "12.500000",
       nullptr},
      {"inscrição de seis dígitos", [](TNFSe& n) { n.Prestador.InscricaoMunicipal = "123456"; }, "InscricaoMunicipal",
       "123456", nullptr},
  };
  for (const Caso& caso : casos) {
    auto e = EscreverLencois(caso.ajuste);
    EXPECT_EQ(Entre(e->xml(), caso.tag), caso.esperado) << caso.nome << "\n" << e->xml();
    const auto& alertas = e->c().Gerador.ListaDeAlertas;
    // Without an expected alert the list must be empty and the writing must succeed; with one, the
    // writing must report failure and the alert must name the field.
    if (!caso.alerta) {
      EXPECT_TRUE(alertas.empty()) << caso.nome << ": " << Alertas(*e);
      EXPECT_TRUE(e->ok) << caso.nome;
      continue;
    }
    EXPECT_FALSE(e->ok) << caso.nome;
    EXPECT_TRUE(Tem(Alertas(*e), caso.alerta)) << caso.nome << ": " << Alertas(*e);
  }
  // Repeated outside the table because the shape of the group matters here: a telephone alone
  // opens the taker group with its required tags empty, and the number itself still stays out.
  auto soTelefone = EscreverLencois([](TNFSe& n) {
    n.Tomador = TDadosTomador{};
    n.Tomador.Contato.Telefone = "1432640000";
  });
  EXPECT_TRUE(Tem(soTelefone->xml(), "<Tomador><CPF_CNPJ/><Endereco><Logradouro/>")) << soTelefone->xml();
  EXPECT_FALSE(Tem(soTelefone->xml(), "1432640000"));
}

}  // namespace classic_lencois_test
