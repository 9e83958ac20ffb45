// ISSCambe's declaration and service: the declaration written from its table (rates as percent with four
// places, the values never left out, the optional taker fields left out when empty) and the returned mirror
// read; then, on HTTPS against the local service, a note issued with the login in the SOAP header (a password
// with markup in it arrives intact) and queried by number range; the service's refusal and the range checks.
#include "nfse/provider/proprio/ISSCambe.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeISSCambe.h"

#include <gmock/gmock.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

namespace isscambe_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A single declaration is written, read back as the service's mirror, and then issued and queried
// on a local service. NotaCb supplies the base note, and Escrita wraps the provider for the tests
// that need only text. ISSCambeHttps starts one service for the suite, with an accepting and a
// rejecting route; its Preparar sets the login and adds the note, so a test can issue or query
// straight away.
TNFSe NotaCb(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4567";
  n.Tomador.IdentificacaoTomador.Tipo = tpPF;
  n.Tomador.RazaoSocial = "Ana";
  n.Tomador.Endereco.CEP = "86.180-000";
  n.Servico.ItemListaServico = "14.01";
  n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = Currency::FromInt(100);
  n.Servico.Valores.Aliquota = 0.05;
  n.SituacaoTrib = tsImune;
  return n;
}

// Fetches the provider as the tests' only way in: Escrever gives the written declaration without
// the XML declaration, and Ler passes a text to the provider's own reader. The units are
// registered before the provider is asked for. prov is null if the cast fails, which the test
// checks first.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  Escrita() {
    proprias::RegistrarUnidadesProprias();
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(TNFSeXProviderManager::GetProvider(comp, proISSCambe, ve100));
  }
  std::string Escrever(TNFSe& n) {
    std::string xml, alertas;
    prov->GerarXml(n, xml, alertas);
    return qv::text::SemDeclaracaoXml(xml);
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::LidoPeloProvedor(*prov, xml); }
};

TEST(EscritorISSCambe, DeclarationWrittenAndMirrorRead) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  TNFSe n = NotaCb();
  const std::string xml = e.Escrever(n);
  // One unbroken piece of text, so it also fixes the order of the elements and shows that nothing
  // stands between them. The rate 0.05 is written as 5.0000 percent, the ISS due is 100 x 0.05 =
  // 5, and the postal code and service code lose their punctuation.
  EXPECT_THAT(xml, HasSubstr("<declaracaoPrestacaoServico><RPS><RPSNumero>123</RPSNumero><RPSDataEmissao>2026-01-05"
                             "</RPSDataEmissao></RPS><dadosPrestador><prestadorCMC>4567</prestadorCMC></dadosPrestador>"
                             "<dadosTomador><tipoTomador>3</tipoTomador><tomadorRazaoSocial>Ana</tomadorRazaoSocial>"
                             "<tomadorCEP>86180000</tomadorCEP></dadosTomador><demaisDados><servicoISS>1401</servicoISS>"
                             "<incentivoFiscal>false</incentivoFiscal><optanteSimplesNacional>false</optanteSimplesNacional>"
                             "<aliquota>5.0000</aliquota><ISSDevido>5</ISSDevido>"));
  EXPECT_THAT(xml, HasSubstr("<valorDeducao>0.00</valorDeducao><valorIR>0.00</valorIR><valorPIS>0.00</valorPIS>"
                             "<valorCOFINS>0.00</valorCOFINS><valorCSLL>0.00</valorCSLL><valorINSS>0.00</valorINSS>"
                             "</demaisDados>"));
  EXPECT_THAT(xml, Not(HasSubstr("tomadorPais")));
  {  // no RPS number: the declaration starts with the provider
    // Without a number the whole RPS group goes, its date included, although the note still has
    // one.
    TNFSe m = NotaCb("");
    EXPECT_THAT(e.Escrever(m), HasSubstr("<declaracaoPrestacaoServico><dadosPrestador>"));
  }
  const TNFSe lida = e.Ler(
      "<r><ListaDadosNFSeInfo><DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>7</numero><linkImpressao>"
      "https://c/n?a=1&amp;b=2</linkImpressao><dataEmissao>2024-03-05T10:00:00</dataEmissao><anoCompetencia>2024"
      "</anoCompetencia><mesCompetencia>3</mesCompetencia></identificacaoNFSe><dadosNFSe><dadosTomador><tipoTomador>5"
      "</tipoTomador><tomadorMunicipio>9100263</tomadorMunicipio></dadosTomador></dadosNFSe><demaisDados><aliquota>0.02"
      "</aliquota><ISSDevido>5</ISSDevido></demaisDados></NFSe></EspelhoXML></DadosNFSe></ListaDadosNFSeInfo></r>");
  EXPECT_EQ(lida.Numero, "7");
  EXPECT_EQ(lida.Link, "https://c/n?a=1&b=2");
  // Built from the mirror's year 2024 and month 3, with day 1; the issue date of 5 March is not
  // used.
  EXPECT_EQ(lida.Competencia, dfe::EncodeDateTime(2024, 3, 1, 0, 0, 0));
  // The mirror gives the rate as a fraction, 0.02, and the note holds it as percent, 2. For
  // writing, NotaCb gives a fraction.
  EXPECT_EQ(lida.Servico.Valores.Aliquota, 2);
  EXPECT_EQ(lida.Servico.Valores.IssRetido, stRetencao);
  EXPECT_EQ(lida.SituacaoTrib, tsImune);
  EXPECT_EQ(lida.Tomador.IdentificacaoTomador.Tipo, tpPJforaPais);
  // With demaisDados but no municipioPrestacao the service's municipality is emptied.
  EXPECT_EQ(lida.Servico.CodigoMunicipio, "");
}

// ---- The service -------------------------------------------------------------------------------------------

class ISSCambeHttps : public proprio_teste::SuiteProprio {
 public:
  // Both routes share the block c with the same login. The password contains <, & and >,
  // characters that would break the SOAP header if written as they are.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-isscambe");
    const std::string c = "estilo=soap11\ncertificado=0\nisscambe=1\nusuario=ana\nsenha=s<e&h>a\ncnpj=11222333000181\n";
    servico.Iniciar(*pasta, 9135, {{"municipio.ini", "[/cb/ok]\n" + c + "[/cb/rejeita]\ndesfecho=rejeicao\nmensagem=Aliquota invalida\n" + c}});
  }
  // The default password is the one the service is set up with; a test passes another to be
  // refused.
  void Preparar(TMotorNFSeX& c, const std::string& rota, int municipio, const std::string& senha = "s<e&h>a") {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Cambe\r\nUF=PR\r\nProvedor=ISSCambe\r\n"
                                     "HomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      // CNPJ and registration are given with punctuation on purpose: the service is set up with
      // the plain digits of the CNPJ, and the query test expects 45-67 to be sent as 4567.
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.WSUser = "ana";
      conf.Geral().Emitente.WSSenha = senha;
      conf.Geral().Emitente.InscMun = "45-67";
    });
    c.NotasFiscais().New().NFSe() = NotaCb();
  }
};

TEST_F(ISSCambeHttps, NoteIssuedWithTheHeaderLoginAndQueriedByRange) {
  TMotorNFSeX c;
  Preparar(c, "/cb/ok", 9100263);
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.Link, "https://cambe.example.test/nfse?n=1&c=CB1");
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 1u);
  // Escaped exactly once: a second pass would turn &lt; into &amp;lt; and the service would see
  // another password.
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<auth:password>s&lt;e&amp;h&gt;a</auth:password>"));

  TInfConsultaNFSe inf;
  inf.tpConsulta = tcPorFaixa;
  inf.NumeroIniNFSe = "1";
  inf.NumeroFinNFSe = "5";
  c.ConsultarNFSeGenerico(inf);
  const auto& q = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(q.Sucesso) << Erros(q);
  // The range 1 to 5 covers the note just issued on this route, so the query depends on the issue
  // before it.
  EXPECT_EQ(q.NumeroNota, "1");
  EXPECT_THAT(q.ArquivoEnvio, HasSubstr("<prestadorCMC>4567</prestadorCMC>"));
  // The exact list: the RPS number of the issue, then both ends of the range.
  EXPECT_THAT(servico.fake->servicoISSCambe("/cb/ok")->Eventos(), ElementsAre("nota 123", "consulta 1 5"));
}

TEST_F(ISSCambeHttps, RefusalsAndRangeChecks) {
  {
    TMotorNFSeX c;
    Preparar(c, "/cb/rejeita", 9100264);
    c.Emitir("2", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    // The service's own message is passed on unchanged as the error's description.
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  }
  {
    TMotorNFSeX c;
    Preparar(c, "/cb/ok", 9100265, "errada");
    c.Emitir("3", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Usuario ou senha invalidos");
  }
  {  // a range without its end: only X106, nothing sent
    // The service is shared by the suite, so requests left by other tests are cleared first.
    // Otherwise the check for no requests at the end would count them.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "/cb/ok", 9100266);
    TInfConsultaNFSe inf;
    inf.tpConsulta = tcPorFaixa;
    inf.NumeroIniNFSe = "1";
    c.ConsultarNFSeGenerico(inf);
    ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X106");
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

TEST_F(ISSCambeHttps, NoSavedFileHoldsTheHeaderPassword) {
  TMotorNFSeX c;
  Preparar(c, "/cb/ok", 9100267);
  // Saving is switched on before the issue, so that the files of this issue are written to the
  // folder read below.
  const std::string salvos = SalvarTudo(c, "salvos");
  c.Emitir("4", meUnitario);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    // Both forms are looked for: the password as typed and as it is escaped in the SOAP header,
    // since a saved envelope would hold the second.
    EXPECT_THAT(texto, Not(HasSubstr("s<e&h>a"))) << arquivo;
    EXPECT_THAT(texto, Not(HasSubstr("s&lt;e&amp;h&gt;a"))) << arquivo;
  }
  // With no file saved the loop above would pass without checking anything.
  EXPECT_GT(arquivos.size(), 0u);
}

}  // namespace isscambe_teste
