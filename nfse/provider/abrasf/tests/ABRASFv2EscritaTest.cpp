// The ABRASF v2 RPS writer: the tree of a common note with the defaults, and the cases where the layout
// leaves an element out, moves it, or warns about its size.
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the ABRASF v2 writer on the shared base note and holds its XML and size alerts to expected
// text. One test pins the whole default tree, a table changes the note, the layout version or the
// writer's switches and looks for fragments, and the last one checks a prefixed root. Each run
// goes through Ambiente::Escrever, which applies the adjustment before generating and returns the
// XML with the alerts. The writer receives the note by reference and changes it, so each run
// starts from a fresh NotaBase. Alerts are joined one per line, so one substring search covers the
// whole list.
std::string Juntar(const std::vector<std::string>& v) {
  std::string r;
  for (const auto& s : v) r += s + "\n";
  return r;
}

TEST(EscritorAbrasf2, DefaultTreeOfACommonNote) {
  Ambiente a;
  TNFSe n = NotaBase();
  const auto r = a.Escrever(n);
  // The comparison is exact, so an added, missing or moved element fails it. Several values differ
  // from what NotaBase holds: item "105" becomes "01.05", the ";" in the description becomes the
  // "|" that Ambiente sets as line break, and the CNPJ and CEP lose their punctuation.
  EXPECT_EQ(r.xml,
            "<Rps><InfDeclaracaoPrestacaoServico Id=\"Dec_15A\">"
            "<Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
            "<DataEmissao>2026-01-05</DataEmissao><Status>1</Status></Rps>"
            "<Competencia>2026-01-05</Competencia>"
            "<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss>"
            "<Aliquota>5.0000</Aliquota></Valores><IssRetido>2</IssRetido><ItemListaServico>01.05</ItemListaServico>"
            "<Discriminacao>Linha 1|Linha 2</Discriminacao><CodigoMunicipio>3163201</CodigoMunicipio>"
            "<ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
            "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
            "</Prestador>"
            "<Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj></IdentificacaoTomador>"
            "<RazaoSocial>Cliente Ltda</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero>"
            "<Bairro>Centro</Bairro><CodigoMunicipio>3163201</CodigoMunicipio><Uf>MG</Uf><Cep>37000000</Cep>"
            "</Endereco></Tomador>"
            "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
            "</InfDeclaracaoPrestacaoServico></Rps>");
  // The note keeps the RPS identifier (the last one built) and the issue date it was written with.
  EXPECT_EQ(n.InfID.ID, "Rps_15A");
  // The note's issue date carries 10:30 while the XML shows only the day, so the value copied is
  // the full one and not the text written.
  EXPECT_EQ(n.DataEmissaoRps, n.DataEmissao);
  // Date-only forms against the layout's 19 characters: written all the same, with a size alert each.
  const std::string alertas = Juntar(r.alertas);
  EXPECT_THAT(alertas, HasSubstr("DataEmissao(Data e Hora de Emissão) - Tamanho menor que o mínimo permitido"));
  EXPECT_THAT(alertas, HasSubstr("Competencia("));
  // Holding the count shows that no other element of the common note draws an alert; the joined
  // list is printed if one does.
  EXPECT_EQ(r.alertas.size(), 2u) << alertas;
}

TEST(EscritorAbrasf2, CasesOfTheLayout) {
  struct Caso {
    const char* nome;
    TVersaoNFSe versao;
    // Called without a check for every row, so a row that changes nothing still needs an empty
    // lambda.
    std::function<void(TNFSe&)> nota;
    // May be left as {}: Escrever tests it before calling. It runs after the version is set and
    // before the XML is generated.
    std::function<void(TNFSeW_ABRASFv2&)> ajuste;
    // An empty list asserts nothing. The order of elements is checked only inside one fragment,
    // not between two fragments of a list.
    std::vector<const char*> contem, naoContem;
    // Null skips the alert check for the row; it does not claim that the row has no alerts.
    const char* alerta = nullptr;
    bool semIdentificador = false;
  };
  // Shared by the 2.04 and 2.02 rows, so that the different trees come from the version and the
  // switches, not from the note. The whole address is replaced first, otherwise the district,
  // municipality and CEP of the base note would stay in it.
  const auto exterior = [](TNFSe& n) {
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    n.Tomador.IdentificacaoTomador.Nif = "NIF-77";
    n.Tomador.Endereco = {};
    n.Tomador.Endereco.Endereco = "5th Avenue 10, New York";
    n.Tomador.Endereco.UF = "EX";
    n.Tomador.Endereco.CodigoPais = 249;
  };
  // The rows are positional: name, version, note change, writer adjustment, fragments wanted,
  // fragments unwanted, alert, identifier flag. The two last members may be left out, but an empty
  // {} in the middle must stay or the lists after it shift.
  const std::vector<Caso> casos = {
      {"empty RPS number: no inner Rps", ve202, [](TNFSe& n) { n.IdentificacaoRps.Numero.clear(); },
       [](TNFSeW_ABRASFv2& w) { w.GerarTagRps = true; }, {"<InfDeclaracaoPrestacaoServico"},
       {"<Rps><Identificacao", "IdentificacaoRps"}},
      {"2.04 foreign taker: NifTomador and EnderecoExterior", ve204, exterior, {},
       {"<Tomador><NifTomador>NIF-77</NifTomador><RazaoSocial>Cliente Ltda</RazaoSocial><EnderecoExterior>"
        "<CodigoPais>0249</CodigoPais><EnderecoCompletoExterior>5th Avenue 10, New York</EnderecoCompletoExterior>"
        "</EnderecoExterior></Tomador>"},
       {}},
      {"2.02 foreign taker: neither, even when the writer asked", ve202, exterior,
       [](TNFSeW_ABRASFv2& w) { w.GerarTagNifTomador = w.GerarEnderecoExterior = true; },
       {"<Endereco><Endereco>5th Avenue 10, New York</Endereco><Uf>EX</Uf></Endereco>"},
       {"NifTomador", "EnderecoExterior"}},
      {"taker abroad by municipality 9999999: country after Uf", ve202,
       [](TNFSe& n) {
         // The municipality decides whether the country is written: the next row sets the same
         // 1058 with the base municipality, and expects no CodigoPais.
         n.Tomador.Endereco.CodigoMunicipio = "9999999";
         n.Tomador.Endereco.CodigoPais = 1058;
       },
       {}, {"<Uf>MG</Uf><CodigoPais>1058</CodigoPais><Cep>"}, {}},
      {"taker in Brazil: no country", ve202, [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; }, {}, {},
       {"CodigoPais"}},
      {"taker with only an e-mail: contact only", ve202,
       [](TNFSe& n) {
         // Clears the base taker completely, so that identification, name and address have nothing
         // to write.
         n.Tomador = {};
         n.Tomador.Contato.Email = "a@b.com.br";
       },
       {}, {"<Tomador><Contato><Email>a@b.com.br</Email></Contato></Tomador>"}, {}},
      {"no identifier name: no attribute", ve202, [](TNFSe&) {}, {},
       {"<Rps><InfDeclaracaoPrestacaoServico><Rps>"}, {"Id="}, nullptr, true},
      {"rate 10 with four decimals: written, size alert", ve202,
       [](TNFSe& n) { n.Servico.Valores.Aliquota = 10; }, {}, {"<Aliquota>10.0000</Aliquota>"}, {},
       "Aliquota(Alíquota) - Tamanho maior que o máximo permitido [10.0000]"},
      {"rate 0.05 read as a fraction: written as 5", ve202, [](TNFSe& n) { n.Servico.Valores.Aliquota = 0.05; }, {},
       {"<Aliquota>5.0000</Aliquota>"}, {}},
      {"intermediary with a name only, 2.03: name and municipality", ve203,
       [](TNFSe& n) {
         // The accent is there on purpose: the expected fragment has "Agencia", without it.
         n.Intermediario.RazaoSocial = "Agência";
         n.Intermediario.CodigoMunicipio = "3205002";
       },
       {}, {"<Intermediario><RazaoSocial>Agencia</RazaoSocial><CodigoMunicipio>3205002</CodigoMunicipio>"
            "</Intermediario>"},
       {"IdentificacaoIntermediario"}},
      {"intermediary in 2.02: no municipality", ve202,
       [](TNFSe& n) {
         // The wanted fragment closes Intermediario right after the name, which already proves the
         // municipality absent without an unwanted list.
         n.Intermediario.RazaoSocial = "Agencia";
         n.Intermediario.CodigoMunicipio = "3205002";
       },
       {}, {"<Intermediario><RazaoSocial>Agencia</RazaoSocial></Intermediario>"}, {}},
      {"services group off: values only", ve202, [](TNFSe&) {},
       [](TNFSeW_ABRASFv2& w) { w.GerarTagServicos = false; }, {"</Valores></Servico>"}, {"IssRetido"}},
      {"replacement RPS and regime", ve202,
       [](TNFSe& n) {
         // Only number and series are given; the expected fragment still has Tipo 1. The second
         // fragment fixes the place of the regime, between the taker and OptanteSimplesNacional.
         n.RpsSubstituido.Numero = "14";
         n.RpsSubstituido.Serie = "A";
         n.RegimeEspecialTributacao = retMicroempresaMunicipal;
       },
       {}, {"<Status>1</Status><RpsSubstituido><Numero>14</Numero><Serie>A</Serie><Tipo>1</Tipo></RpsSubstituido>",
            "</Tomador><RegimeEspecialTributacao>1</RegimeEspecialTributacao><OptanteSimplesNacional>"},
       {}},
  };
  for (const auto& c : casos) {
    // A new component for each row keeps a cleared identifier name from reaching the rows after
    // it.
    Ambiente a;
    if (c.semIdentificador) a.prov->ConfigGeral().Identificador.clear();
    TNFSe n = NotaBase();
    c.nota(n);
    const auto r = a.Escrever(n, c.versao, c.ajuste);
    for (const char* s : c.contem) EXPECT_THAT(r.xml, HasSubstr(s)) << c.nome;
    for (const char* s : c.naoContem) EXPECT_THAT(r.xml, Not(HasSubstr(s))) << c.nome;
    if (c.alerta) {
      EXPECT_THAT(Juntar(r.alertas), HasSubstr(c.alerta)) << c.nome;
    }
  }
}

TEST(EscritorAbrasf2, NamespaceAndPrefixOnTheRoot) {
  Ambiente a;
  a.prov->ConfigMsgDados().XmlRps.xmlns = "urn:teste:abrasf2";
  TNFSe n = NotaBase();
  // Ambiente starts with an empty RPS namespace, so this test sets one on the provider and the
  // prefix on the writer, both before generation. The root fragment below stops before the
  // attributes of the inner element, leaving its Id out of the check.
  const auto r = a.Escrever(n, ve202, [](TNFSeW_ABRASFv2& w) { w.PrefixoPadrao = "nfse"; });
  EXPECT_THAT(r.xml, HasSubstr("<nfse:Rps xmlns:nfse=\"urn:teste:abrasf2\"><nfse:InfDeclaracaoPrestacaoServico"));
  EXPECT_THAT(r.xml, HasSubstr("<nfse:ValorServicos>1000.00</nfse:ValorServicos>"));
}

}  // namespace
