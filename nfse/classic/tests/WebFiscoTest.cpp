// The WebFisco system, which has no note reader of its own: its flat call written from a rich note, byte
// for byte, and the login, municipality and Simples Nacional rules as cases.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSeW_WebFisco.h"
#include "nfse/classic/tests/EscritaDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_webfisco_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// The amount must be a valid literal, as the parsed result is used without a check.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The starting note of every case: a provider outside Simples Nacional, taxed in its own
// municipality, with nothing withheld. Cases without an adjustment rely on exactly these choices.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "57";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  n.OptanteSimplesNacional = snNao;
  // The user is a number but the password is text, which is why leading zeros can survive in the
  // password.
  n.Prestador.Usuario = 123456;
  n.Prestador.Senha = "654321";
  n.Prestador.CNPJ_Prefeitura = "01.612.092/0001-23";
  n.Prestador.Cnpj = "11.222.333/0001-81";
  // Revenue and start of activity are filled although the provider is not in Simples Nacional. The
  // cases can then show that the writer holds them back, giving 0.00 and an empty date, until the
  // option is set.
  n.Prestador.ValorReceitaBruta = C("180000.00");
  n.Prestador.DataInicioAtividade = dfe::EncodeDateTime(2019, 3, 1, 0, 0, 0);
  n.PrestadorServico.Endereco.CodigoMunicipio = "2927408";
  // The place of incidence is a number and the provider's municipality a text. They name the same
  // city, so loc is written as 0000; any difference would write the code itself.
  n.Servico.MunicipioIncidencia = 2927408;
  n.Servico.CodigoMunicipio = "2910800";
  n.Servico.ItemListaServico = "0107";
  TValores& v = n.Servico.Valores;
  v.ValorServicos = C("1000.00");
  v.Aliquota = 2.5;
  v.ValorIss = C("25.00");
  v.IssRetido = stNormal;
  v.DescontoIncondicionado = C("5.00");
  v.ValorInss = C("11.00");
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  // The second item exists to be left out: this layout takes the value and description of the
  // first one.
  TItemServicoCollectionItem& a = n.Servico.ItemServico.New();
  a.Descricao = "Suporte técnico";
  a.ValorUnitario = C("600.00");
  TItemServicoCollectionItem& b = n.Servico.ItemServico.New();
  b.Descricao = "Treinamento";
  b.ValorUnitario = C("400.00");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  t.IdentificacaoTomador.InscricaoEstadual = "123456789";
  t.IdentificacaoTomador.InscricaoMunicipal = "778899";
  t.RazaoSocial = "Tomadora Ltda";
  t.Endereco.Endereco = "Rua das Flores";
  t.Endereco.Numero = "77";
  t.Endereco.Complemento = "Sala 2";
  t.Endereco.Bairro = "Centro";
  t.Endereco.xMunicipio = "Salvador";
  t.Endereco.UF = "BA";
  t.Endereco.CEP = "40000000";
  t.Contato.Telefone = "7133334444";
  t.Contato.Email = "compras@tomadora.com.br";
}

// Fills, adjusts, configures and writes a note in one go. The adjustment runs after Rica so that
// it can override a value, and everything has to be set before Gerar.
std::unique_ptr<Escrita> EscreverWebFisco(void (*ajuste)(TNFSe&) = nullptr,
                                          TpcnTipoAmbiente ambiente = dfeConversao::taProducao) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(Tracos(proWebFisco).layout);
  // Choosing the layout comes first, because the cast relies on the writer it selects. Cast to a
  // reference, a writer of another type would throw instead of giving null.
  auto& w = dynamic_cast<TNFSeW_WebFisco&>(e->c());
  w.Provedor = proWebFisco;
  w.Ambiente = ambiente;
  // The two test logins differ in user, password and last document, so a written value tells which
  // of them was picked.
  w.TesteOptante = {111111, "222222", "00.000.000/0000-00", "99.888.777/0001-66"};
  w.TesteNaoOptante = {333333, "444444", "00.000.000/0000-00", "55.444.333/0001-22"};
  e->Gerar();
  return e;
}

// Returns the text of the first element with this name and string type. An absent element gives a
// marker instead of an empty text, so that a case expecting an empty value cannot pass because the
// element is missing.
std::string Campo(const std::string& xml, const std::string& tag) {
  const std::string abre = "<" + tag + " xsi:type=\"xsd:string\">";
  const std::size_t a = xml.find(abre);
  if (a == std::string::npos) return "(ausente)";
  const std::size_t ini = a + abre.size();
  return xml.substr(ini, xml.find("</" + tag + ">", ini) - ini);
}

}  // namespace

// Pairs the golden text with the alerts: the call is written completely even though the write
// reports failure.
TEST(WebFiscoEscrita, NotaRicaIgualAoGoldenComOsAlertas) {
  auto e = EscreverWebFisco();
  EXPECT_EQ(Tracos(proWebFisco).layout, loWebFisco);
  ConfereGolden("webfisco-rps.xml", e->xml());
  const std::string x = e->xml();
  EXPECT_EQ(x.rfind("<EnvNfe><usuario xsi:type=\"xsd:string\">123456</usuario>", 0), 0u) << x;
  EXPECT_TRUE(Tem(x, "<f1n xsi:type=\"xsd:string\"></f1n>")) << "empty elements in long form";
  EXPECT_FALSE(Tem(x, "/>"));
  EXPECT_EQ(Campo(x, "val1"), "600.00") << "only the first item";
  EXPECT_EQ(Campo(x, "txt"), "Suporte tecnico");
  EXPECT_FALSE(Tem(x, "Treinamento"));
  EXPECT_EQ(Campo(x, "f6v"), "0.00") << "a zero amount is written with its decimals";
  EXPECT_TRUE(Tem(x, "</f12v></EnvNfe>"));
  // The list's always-empty positions are required: the write reports them and fails, the XML in full.
  EXPECT_FALSE(e->ok);
  const auto& alertas = e->c().Gerador.ListaDeAlertas;
  ASSERT_FALSE(alertas.empty());
  // Each alert must be about a missing value, so an alert about a size or format would fail here.
  for (const std::string& a : alertas) EXPECT_TRUE(Tem(a, "Nenhum valor informado")) << a;
  // The slash and parenthesis enclose the element's name, so f1n cannot match as part of a longer
  // name.
  EXPECT_TRUE(Tem(testing::PrintToString(alertas), "/f1n(")) << testing::PrintToString(alertas);
  EXPECT_FALSE(Tem(testing::PrintToString(alertas), "/txt(")) << "the filled fields draw none";
}

// Each row names the adjustment, the environment, the element to look at and its expected text.
// The login comes from the provider in production and from one of the two test logins otherwise,
// chosen by the Simples Nacional option.
TEST(WebFiscoEscrita, LoginMunicipioESimples) {
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    TpcnTipoAmbiente ambiente;
    const char* tag;
    const char* esperado;
  };
  const auto prod = dfeConversao::taProducao;
  const auto homo = dfeConversao::taHomologacao;
  // Changes the option alone; the revenue and date it brings into the call are already in the rich
  // note.
  const auto simples = [](TNFSe& n) { n.OptanteSimplesNacional = snSim; };
  const Caso casos[] = {
      {"produção: senha do prestador", nullptr, prod, "pass", "654321"},
      {"produção: prefeitura", nullptr, prod, "prf", "01.612.092/0001-23"},
      {"produção: usuário com máscara", nullptr, prod, "usr", "11.222.333/0001-81"},
      // The password is text: as typed, leading zeros and letters kept.
      {"senha com zeros à esquerda", [](TNFSe& n) { n.Prestador.Senha = "002468"; }, prod, "pass", "002468"},
      {"senha que não é número", [](TNFSe& n) { n.Prestador.Senha = "abc123"; }, prod, "pass", "abc123"},
      {"teste, não optante: usuário", nullptr, homo, "usuario", "333333"},
      {"teste, não optante: senha", nullptr, homo, "pass", "444444"},
      {"teste, não optante: cnpj", nullptr, homo, "usr", "55.444.333/0001-22"},
      {"teste, optante: usuário", simples, homo, "usuario", "111111"},
      {"teste, optante: prefeitura", simples, homo, "prf", "00.000.000/0000-00"},
      {"incidência no município do prestador", nullptr, prod, "loc", "0000"},
      {"incidência em outro", [](TNFSe& n) { n.Servico.MunicipioIncidencia = 2910800; }, prod, "loc", "2910800"},
      {"retido", [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, prod, "ret", "SIM"},
      {"não retido", nullptr, prod, "ret", "NAO"},
      {"optante: receita bruta", simples, prod, "ssrecbr", "180000.00"},
      {"optante: início de atividade", simples, prod, "ssdtini", "01/03/2019"},
      {"não optante: receita zero", nullptr, prod, "ssrecbr", "0.00"},
      {"não optante: início vazio", nullptr, prod, "ssdtini", ""},
      {"data", nullptr, prod, "dat", "10/05/2024"},
      {"sem itens: valor zero", [](TNFSe& n) { n.Servico.ItemServico.Clear(); }, prod, "val1", "0.00"},
      {"sem itens: descrição vazia", [](TNFSe& n) { n.Servico.ItemServico.Clear(); }, prod, "txt", ""},
  };
  // Each row gets a writer of its own, so no alerts or values carry over from one to the next.
  for (const Caso& caso : casos)
    EXPECT_EQ(Campo(EscreverWebFisco(caso.ajuste, caso.ambiente)->xml(), caso.tag), caso.esperado) << caso.nome;
  auto semItens = EscreverWebFisco([](TNFSe& n) { n.Servico.ItemServico.Clear(); });
  EXPECT_TRUE(Tem(semItens->xml(), "</f12v></EnvNfe>")) << "written in full";
  // The counterpart of the rich note's check: without an item the description is empty, and now
  // txt draws its alert.
  EXPECT_TRUE(Tem(testing::PrintToString(semItens->c().Gerador.ListaDeAlertas), "/txt("));
}

}  // namespace classic_webfisco_test
