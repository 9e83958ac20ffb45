// The GeisWeb and e-Governe ISS systems, which have no note reader of their own: their RPS written from a
// rich note, byte for byte, with the alerts their field lists give.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/tests/EscritaDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_geisweb_egoverne_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// The parse result is dereferenced without a test, so every literal passed here must be a
// well-formed amount with a dot before the cents.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The base note of both layouts in these tests. A per-case adjustment runs after it and overrides
// single fields, so a value changed here can move both golden files as well as the literals the
// tests compare.
void Rica(TNFSe& n) {
  // The leading zeros are deliberate: GeisWeb writes this number as 41, while e-Governe's ID keeps
  // them and becomes 00041A.
  n.IdentificacaoRps.Numero = "00041";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  // e-Governe writes the opposite of this flag in Homologacao: snNao gives true, snSim gives
  // false.
  n.Producao = snNao;
  n.OutrasInformacoes = "Pedido 99";
  n.Prestador.ChaveAcesso = "CHAVE-DE-TESTE-0001";
  n.PrestadorServico.IdentificacaoPrestador.Cnpj = "11222333000181";
  n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = "3344";
  n.PrestadorServico.Endereco.Endereco = "Rua Direita";
  n.PrestadorServico.Endereco.xMunicipio = "Franca";
  n.PrestadorServico.Endereco.UF = "SP";
  n.PrestadorServico.Endereco.CEP = "14400-000";
  n.Servico.CodigoMunicipio = "3516200";
  n.Servico.UFPrestacao = "SP";
  n.Servico.ItemListaServico = "0107";
  n.Servico.CodigoTributacaoMunicipio = "010701";
  // The semicolon is there to show that GeisWeb writes the text untouched, where other layouts put
  // a line-break marker in its place.
  n.Servico.Discriminacao = "Suporte;mensal";
  TValores& v = n.Servico.Valores;
  v.ValorServicos = C("1000.00");
  v.BaseCalculo = C("900.00");
  v.ValorDeducoes = C("100.00");
  v.Aliquota = 2.5;
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  v.ValorCsll = C("10.00");
  v.ValorIr = C("15.00");
  v.ValorInss = C("0");
  v.OutrasRetencoes = C("1.10");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44555666000199";
  t.IdentificacaoTomador.InscricaoMunicipal = "778899";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.TipoLogradouro = "Calle";
  t.Endereco.Endereco = "Calle Mayor";
  t.Endereco.Numero = "7";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "9999999";
  t.Endereco.xMunicipio = "Madrid";
  t.Endereco.UF = "EX";
  // For e-Governe the country name decides whether the taker is foreign. With BRASIL or blanks
  // here the flag turns false, even though the municipality 9999999 and the state EX stay as they
  // are.
  t.Endereco.xPais = "ESPANHA";
  t.Endereco.CEP = "28013";
  t.Contato.Telefone = "(11) 98765-4321";
  t.Contato.Email = "compras@tomadora.es";
}

}  // namespace

// Besides the golden file, single fields are compared by value, so that a golden refreshed with a
// wrong number or date still fails here.
TEST(GeisWebEscrita, RpsRicoIgualAoGoldenEValidoNoSchema) {
  auto e = Escrever(proGeisWeb, Rica);
  EXPECT_EQ(Tracos(proGeisWeb).layout, loGeisWeb);
  ConfereGolden("geisweb-rps.xml", e->xml());
  EXPECT_TRUE(e->ok) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  EXPECT_EQ(Entre(e->xml(), "NumeroRps"), "41") << "leading zeros dropped";
  EXPECT_EQ(Entre(e->xml(), "DataEmissao"), "10/05/2024");
  EXPECT_EQ(Entre(e->xml(), "Discriminacao"), "Suporte;mensal") << "no marker replacement in this layout";
  // A second Gerar on the same writer must give the same bytes, which shows that the document is
  // started anew and not appended to the first.
  const std::string primeira = e->xml();
  e->Gerar();
  EXPECT_EQ(e->xml(), primeira);
  const std::string schema = EsquemaProprio("GeisWeb/1.00/envio_lote_rps.xsd");
  EXPECT_TRUE(AceitoPeloValidarLote(e->xml(), schema));
  // GTEST_SKIP leaves the test at once, so the xmllint check has to stay last; everything above
  // has already been judged when the tool is absent.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(e->xml(), schema));
}

// The writer is assembled by hand because Escrever returns a note already generated, while the
// layout and the prefixes must be in place before Gerar runs. Two different prefixes make it
// visible which one each element takes.
TEST(GeisWebEscrita, PrefixoDoConteudoDesdeOServico) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  e->w->SetLayOutXML(loGeisWeb);
  e->c().Prefixo4 = "g:";
  e->c().Prefixo3 = "c:";
  e->Gerar();
  const std::string x = e->xml();
  // Searching backwards from position 0 can match only at the very start, so this is a test of how
  // the document begins.
  EXPECT_EQ(x.rfind("<g:Rps xmlns=", 0), 0u) << x;
  EXPECT_TRUE(Tem(x, "<g:IdentificacaoRps><g:NumeroRps>41</g:NumeroRps></g:IdentificacaoRps><g:DataEmissao>"));
  EXPECT_TRUE(Tem(x, "<g:Servico><c:Valores>"));
  EXPECT_TRUE(Tem(x, "</c:Servico><c:PrestadorServico>"));
  EXPECT_TRUE(Tem(x, "</c:OutrosImpostos></c:Rps>"));
}

// The golden file fixes the whole note; the checks after it name the rules a maintainer is most
// likely to disturb: the ID, the namespaces, the taker's document and telephone, and the two
// flags.
TEST(EGoverneEscrita, NotaRicaIgualAoGoldenComOsAlertas) {
  auto e = Escrever(proEgoverneISS, Rica);
  EXPECT_EQ(Tracos(proEgoverneISS).layout, loEGoverneISS);
  ConfereGolden("egoverne-nota.xml", e->xml());
  // The ID is the RPS number followed by its series, 00041 and A, with the zeros kept.
  EXPECT_EQ(e->nfse->InfID.ID, "00041A");
  // The contract takes the taker's CNPJ or its CPF: a company taker's CPF is not written.
  EXPECT_TRUE(e->c().Gerador.ListaDeAlertas.empty()) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  const std::string x = e->xml();
  // The data contract's namespaces, as the schemas eGoverneISS ships name them, declared on the note: the RPS
  // saved is a document by itself.
  EXPECT_EQ(x.rfind("<rgm:NotaFiscal xmlns:rgm=\"http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices."
                    "Mensagem\" xmlns:rgm1=\"http://schemas.datacontract.org/2004/07/Eissnfe.Dominio.DataTransferObject."
                    "Prestador\" xmlns:rgm2=\"http://schemas.datacontract.org/2004/07/Eissnfe.Dominio.DataTransferObject."
                    "Contribuinte\"><rgm1:Aliquota>2.5000</rgm1:Aliquota>",
                    0),
            0u)
      << x;
  // The telephone (11) 98765-4321 is reduced to its eleven digits and split into area code 11 and
  // number 987654321.
  EXPECT_TRUE(Tem(x, "<rgm1:Tomador><rgm2:CNPJ>44555666000199</rgm2:CNPJ><rgm2:DDD>11</rgm2:DDD>"));
  EXPECT_TRUE(Tem(x, "<rgm2:Telefone>987654321</rgm2:Telefone></rgm1:Tomador><rgm1:TomadorEstrangeiro>true<"));
  EXPECT_EQ(Entre(x, "rgm1:Homologacao"), "true");
  // True because the taker has an e-mail address; clearing it turns the flag false.
  EXPECT_EQ(Entre(x, "rgm1:NotificarTomadorPorEmail"), "true");
}

// Each case adjusts a fresh rich note and looks at one tag, so cases do not affect one another and
// their order is free.
TEST(EGoverneEscrita, TomadorTelefoneEPais) {
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
  };
  // "(ausente)" is expected where the tag must not be written at all, and an empty string where it
  // is written without content, as the area code of an eight-digit telephone. The digit count
  // alone does not settle the split: 16998765432 and 01633334444 both have eleven digits, but the
  // leading zero of the second makes its area code 016 and leaves eight digits for the number.
  const Caso casos[] = {
      {"sem documento, sem tomador", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, "rgm1:Tomador",
       "(ausente)"},
      {"sem documento, estrangeiro ainda", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
       "rgm1:TomadorEstrangeiro", "true"},
      {"BRASIL", [](TNFSe& n) { n.Tomador.Endereco.xPais = "BRASIL"; }, "rgm1:TomadorEstrangeiro", "false"},
      {"país vazio", [](TNFSe& n) { n.Tomador.Endereco.xPais = "  "; }, "rgm1:TomadorEstrangeiro", "false"},
      {"dez dígitos", [](TNFSe& n) { n.Tomador.Contato.Telefone = "1633334444"; }, "rgm2:DDD", "16"},
      {"oito dígitos", [](TNFSe& n) { n.Tomador.Contato.Telefone = "33334444"; }, "rgm2:DDD", ""},
      // A mobile: two-digit area code and nine digits; the old long-distance "0" keeps three.
      {"celular", [](TNFSe& n) { n.Tomador.Contato.Telefone = "(16) 99876-5432"; }, "rgm2:DDD", "16"},
      {"celular: número", [](TNFSe& n) { n.Tomador.Contato.Telefone = "(16) 99876-5432"; }, "rgm2:Telefone",
       "998765432"},
      {"zero e área", [](TNFSe& n) { n.Tomador.Contato.Telefone = "016 3333-4444"; }, "rgm2:DDD", "016"},
      {"zero e área: número", [](TNFSe& n) { n.Tomador.Contato.Telefone = "016 3333-4444"; }, "rgm2:Telefone",
       "33334444"},
      {"CPF", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909"; }, "rgm2:CPF", "12345678909"},
      {"CPF: sem CNPJ", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909"; }, "rgm2:CNPJ",
       "(ausente)"},
      {"sem e-mail", [](TNFSe& n) { n.Tomador.Contato.Email.clear(); }, "rgm1:NotificarTomadorPorEmail", "false"},
      {"produção", [](TNFSe& n) { n.Producao = snSim; }, "rgm1:Homologacao", "false"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(Entre(Escrever(proEgoverneISS, Rica, caso.ajuste)->xml(), caso.tag), caso.esperado) << caso.nome;
  // Only the telephone differs from the rich note here. Without an area code DDD is empty, and
  // that must not add an alert.
  auto semEmail = Escrever(proEgoverneISS, Rica, [](TNFSe& n) { n.Tomador.Contato.Telefone = "33334444"; });
  EXPECT_TRUE(semEmail->c().Gerador.ListaDeAlertas.empty()) << "an empty area code passes without alert";
}

}  // namespace classic_geisweb_egoverne_test
